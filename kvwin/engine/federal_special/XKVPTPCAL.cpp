// Charitable contribution limits and carryovers: the classes of worksheet 13 (or worksheet 40 for
// the minimum tax) limited in a fixed order by their percentages of the income base, the unused
// amounts of each year kept as layers for the following columns of the case (five years, fifteen
// for conservation contributions) and used oldest first, and the checks of the entered carryovers.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_special/KVSPECIAL.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_special/XKVCALCS5.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

basic::Array1<double> gCharityTotals{{0, 14}}, gAmtCharityTotals{{0, 14}};
KV_WORKING_STATE(gAmtCharityTotals, gCharityTotals);
basic::Array2<double> gCharityCarryover{{0, 14}, {0, kEngineLastColumn}};
KV_PLAN_STATE(gCharityCarryover);
basic::Array2<double> gAmtCharityCarryover{{0, 14}, {0, kEngineLastColumn}};
KV_PLAN_STATE(gAmtCharityCarryover);
basic::Array1<double> gWorkLines{{0, 80}};
KV_WORKING_STATE(gWorkLines);
double gCharitableLimit = 0;
KV_WORKING_STATE(gCharitableLimit);
Int16 gLineFrom = 0, gLineTo = 0, gCarryColumn = 0;
KV_WORKING_STATE(gCarryColumn, gLineFrom, gLineTo);

namespace {

constexpr Int16 kMsgCarryoverAboveLastYear = 15;
constexpr Int16 kMsgCarryoverTooOld = 343;
constexpr Int16 kCarryYears = 5, kConservationCarryYears = 15;

double R(double x) { return Round_Amount(x); }
double Z(double x) { return Zero_If_Negative(x); }
double& Line(int n) { return gWorkLines(static_cast<Int16>(n)); }

// The cells of one contribution class as the caller hands them: the current amount, the
// carryover entered, the carryover computed and the amount allowed.
struct Class_Cells {
  double& current;
  double& entered;
  double& computed;
  double& allowed;
};

bool Later_In_Case() { return gMultiYearPlan != 0 && gCalcColumn > gFromColumn; }

// The entered carryover, no more than what the preceding column left of its layer.
double Capped(double entered, const basic::Array2<double>& layers, Int16 layer) {
  if (Later_In_Case() && entered > layers(layer, static_cast<Int16>(gCalcColumn - 1)))
    return layers(layer, static_cast<Int16>(gCalcColumn - 1));
  return entered;
}

// The sum of a layer over the earlier columns of the case within the years a carryover lives.
double Earlier(const basic::Array2<double>& layers, Int16 layer, Int16 years) {
  double s = 0;
  if (gMultiYearPlan == 0) return 0;
  for (Int16 j = static_cast<Int16>(gCalcColumn - 1); j >= gFromColumn && j >= gCalcColumn - years; --j)
    s += layers(layer, j);
  return s;
}

void Run_l3850(int from, int to) {
  gLineFrom = static_cast<Int16>(from);
  gLineTo = static_cast<Int16>(to);
  l3850();
}
void Run_l3855(int from, int to) {
  gLineFrom = static_cast<Int16>(from);
  gLineTo = static_cast<Int16>(to);
  l3855();
}

}  // namespace

void l3850() {
  basic::RoutineScope scope("kvptpcal.l3850");
  Trap_Void([&] {
    for (int n = gLineFrom; n <= gLineTo; n += 3) {
      Line(n + 1) = FNLESSER(Line(n), Line(n - 1));
      Line(n + 2) = Z(Line(n - 1) - Line(n + 1));
    }
  });
}

void l3855() {
  basic::RoutineScope scope("kvptpcal.l3855");
  Trap_Void([&] {
    for (int n = gLineFrom; n <= gLineTo; n += 4) {
      Line(n + 2) = FNLESSER(FNLESSER(Line(n), Line(n - 1)), Line(n + 1));
      Line(n + 3) = Z(Line(n - 1) - Line(n + 2));
      gCharitableLimit = Z(gCharitableLimit - Line(n + 2));
    }
  });
}

void CHARITABLE(double& base, Int16& worksheet, basic::Array1<double>& used, basic::Array2<double>& layers,
                double& sixty, double& sixty_entered, double& sixty_computed, double& sixty_allowed,
                double& fifty, double& fifty_entered, double& fifty_computed, double& fifty_allowed,
                double& thirty, double& thirty_entered, double& thirty_computed, double& thirty_allowed,
                double& other_thirty, double& other_thirty_entered, double& other_thirty_computed,
                double& other_thirty_allowed,
                double& twenty, double& twenty_entered, double& twenty_computed, double& twenty_allowed,
                double& total) {
  basic::RoutineScope scope("kvptpcal.CHARITABLE");
  Trap_Void([&] {
    (void)worksheet;
    const Int16 c = gCalcColumn;
    const Class_Cells k60{sixty, sixty_entered, sixty_computed, sixty_allowed};
    const Class_Cells k50{fifty, fifty_entered, fifty_computed, fifty_allowed};
    const Class_Cells k30{thirty, thirty_entered, thirty_computed, thirty_allowed};
    const Class_Cells ko{other_thirty, other_thirty_entered, other_thirty_computed, other_thirty_allowed};
    const Class_Cells k20{twenty, twenty_entered, twenty_computed, twenty_allowed};
    // 1.
    for (int n = 1; n <= 80; ++n) Line(n) = 0;
    for (Int16 l = 1; l <= 10; ++l) layers(l, c) = 0;
    // 2. The sixty-percent class (from 2018).
    if (Calc_Year() <= 2017) {
      k60.computed = basic::NotApplicableMark;
      k60.allowed = basic::NotApplicableMark;
    } else {
      Line(71) = R(base * 0.6);
      Line(72) = k60.current;
      Line(75) = Capped(k60.entered, layers, 13);
      Line(78) = Earlier(layers, 14, kCarryYears);
      Run_l3850(72, 78);
      k60.allowed = Line(76) + Line(73) + Line(79);
      k60.computed = Line(78);
    }
    // 3.
    Line(1) = Z(R(base * 0.5) - Line(73) - Line(76) - Line(79));
    gCharitableLimit = R(base * 0.3);
    // 4.
    Line(2) = k50.current;
    Line(5) = k30.current;
    Line(9) = Capped(k50.entered, layers, 1);
    Line(12) = Earlier(layers, 2, kCarryYears);
    Line(19) = Earlier(layers, 4, kCarryYears);
    Line(15) = Capped(k30.entered, layers, 3);
    // 5.
    Run_l3850(2, 2);
    Line(6) = gCharitableLimit;
    Run_l3855(5, 5);
    Line(16) = gCharitableLimit;
    Run_l3850(9, 12);
    Run_l3855(15, 15);
    Line(20) = gCharitableLimit;
    Run_l3855(19, 19);
    // 6.
    k50.allowed = Line(10) + Line(3) + Line(13);
    k50.computed = Line(12);
    k30.computed = Line(19);
    // 7.
    Line(22) = FNLESSER(Z(Line(1) - Line(2) - Line(5) - Line(9) - Line(12) - Line(15) - Line(19)), R(base * 0.3));
    // 8.
    Line(23) = ko.current;
    Line(26) = k20.current;
    Line(30) = Capped(ko.entered, layers, 5);
    Line(33) = Earlier(layers, 6, kCarryYears);
    Line(40) = Earlier(layers, 8, kCarryYears);
    Line(36) = Capped(k20.entered, layers, 7);
    // 9.
    Run_l3850(23, 23);
    gCharitableLimit = FNLESSER(gCharitableLimit, R(base * 0.2));
    Line(27) = gCharitableLimit;
    Run_l3855(26, 26);
    Line(37) = gCharitableLimit;
    Run_l3850(30, 33);
    Run_l3855(36, 36);
    Line(41) = gCharitableLimit;
    Run_l3855(40, 40);
    // 10.
    ko.allowed = Line(31) + Line(24) + Line(34);
    ko.computed = Line(33);
    k20.computed = Line(40);
    k30.allowed = Line(17) + Line(7) + Line(21);
    k20.allowed = Line(38) + Line(28) + Line(42);
    const double sixty = basic::Is_NA(k60.allowed) ? 0.0 : R(k60.allowed);
    total = k50.allowed + k30.allowed + ko.allowed +
                    k20.allowed + sixty;
    // 11. What is left for later years.
    if (gMultiYearPlan != 0) {
      layers(1, c) = Line(9) - Line(10);
      layers(2, c) = Line(2) - Line(3);
      layers(3, c) = Line(15) - Line(17);
      layers(4, c) = Line(5) - Line(7);
      layers(5, c) = Line(30) - Line(31);
      layers(6, c) = Line(23) - Line(24);
      layers(7, c) = Line(36) - Line(38);
      layers(8, c) = Line(26) - Line(28);
      layers(13, c) = Line(75) - Line(76);
      layers(14, c) = Line(72) - Line(73);
      used(1) = Line(13);
      used(2) = Line(21);
      used(3) = Line(34);
      used(4) = Line(42);
      used(7) = Line(79);
    }
  });
}

void CHARITABLE_CONSERVATION(double& base, Int16& worksheet, basic::Array1<double>& used,
                             basic::Array2<double>& layers, double& allowed_before, double& first,
                             double& first_entered, double& first_computed, double& first_allowed,
                             double& second, double& second_entered, double& second_computed,
                             double& second_allowed, double& total) {
  basic::RoutineScope scope("kvptpcal.CHARITABLE_CONSERVATION");
  Trap_Void([&] {
    (void)worksheet;
    const Int16 c = gCalcColumn;
    const Class_Cells k1{first, first_entered, first_computed, first_allowed};
    const Class_Cells k2{second, second_entered, second_computed, second_allowed};
    for (int n = 44; n <= 61; ++n) Line(n) = 0;
    for (Int16 l = 9; l <= 12; ++l) layers(l, c) = 0;
    const double allowed = allowed_before;
    Line(44) = Z(base * 0.5 - allowed);
    Line(45) = R(k1.current);
    Line(48) = R(Capped(k1.entered, layers, 9));
    Line(54) = R(k2.current);
    Line(57) = R(Capped(k2.entered, layers, 11));
    Line(51) = Earlier(layers, 10, kConservationCarryYears);
    Line(60) = Earlier(layers, 12, kConservationCarryYears);
    Run_l3850(45, 48);
    Line(52) = FNLESSER(Line(50), Line(51));
    Line(53) = Z(base - allowed - (Line(49) + Line(46) + Line(52)));
    Run_l3850(54, 57);
    Line(61) = FNLESSER(Line(59), Line(60));
    k1.allowed = Line(49) + Line(46) + Line(52);
    k1.computed = Line(51);
    k2.allowed = Line(58) + Line(55) + Line(61);
    k2.computed = Line(60);
    total =
        k1.allowed + allowed + k2.allowed;
    if (gMultiYearPlan != 0) {
      layers(9, c) = Line(48) - Line(49);
      layers(10, c) = Line(45) - Line(46);
      layers(11, c) = Line(57) - Line(58);
      layers(12, c) = Line(54) - Line(55);
      used(5) = Line(52);
      used(6) = Line(61);
    }
  });
}

void REDUCE(basic::Array2<double>& layers, basic::Array1<double>& used) {
  basic::RoutineScope scope("kvptpcal.REDUCE");
  Trap_Void([&] {
    const double x = FNLESSER(layers(gLineFrom, gCarryColumn), used(gLineTo));
    layers(gLineFrom, gCarryColumn) -= x;
    used(gLineTo) -= x;
  });
}

void CHARITABLE_CO(basic::Array1<double>& used, basic::Array2<double>& layers) {
  basic::RoutineScope scope("kvptpcal.CHARITABLE_CO");
  Trap_Void([&] {
    if (gMultiYearPlan == 0) return;
    const Int16 c = gCalcColumn;
    auto reduce = [&](Int16 layer, Int16 index) {
      gLineFrom = layer;
      gLineTo = index;
      REDUCE(layers, used);
    };
    for (Int16 j = static_cast<Int16>(c - kCarryYears); j <= c - 1; ++j) {
      if (j < gFromColumn || j < 0) continue;
      gCarryColumn = j;
      reduce(2, 1);
      reduce(4, 2);
      reduce(6, 3);
      reduce(8, 4);
      reduce(14, 7);
    }
    for (Int16 j = static_cast<Int16>(c - kConservationCarryYears); j <= c - 1; ++j) {
      if (j < gFromColumn || j < 0) continue;
      gCarryColumn = j;
      reduce(10, 5);
      reduce(12, 6);
    }
  });
}

void CHARITABLE_CHECK(Int16& worksheet) {
  basic::RoutineScope scope("kvptpcal.CHARITABLE_CHECK");
  Trap_Void([&] {
    const bool regular = worksheet == 13;
    const Int16 ws = regular ? 13 : 40;
    const Int16 c = gCalcColumn;
    // 1. Amounts are entered as positive figures.
    RESTORE(regular ? "4,5,9,10,13,14,18,19,22,23,28,29,33,34,-1" : "6,12,17,23,28,35,41,-1");
    for (;;) {
      Int16 r = 0;
      READ(r);
      if (r < 0) break;
      Cell(ws, r) = std::fabs(Cell(ws, r));
    }
    // 2. Entered carryovers of a later year: not too old, and no more than last year left.
    bool too_old = false, above = false;
    if (Later_In_Case()) {
      RESTORE(regular ? "5,10,14,19,23,29,34,-1" : "6,12,17,23,28,35,41,-1");
      for (;;) {
        Int16 r = 0;
        READ(r);
        if (r < 0) break;
        const int age_limit = (regular ? r >= 27 : r >= 32) ? 14 : 4;
        double& v = Cell(ws, r);
        if (c - gFromColumn > age_limit && R(v) != 0) {
          v = 0;
          too_old = true;
        }
        if (v > Cell(ws, r, static_cast<Int16>(c - 1))) {
          v = Cell(ws, r, static_cast<Int16>(c - 1));
          above = true;
        }
      }
    }
    // 3.
    if (above) STACK_MESG(kMsgCarryoverAboveLastYear);
    if (too_old) STACK_MESG(kMsgCarryoverTooOld);
  });
}
