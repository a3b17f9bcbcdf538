// Adoption (worksheet 90): the exclusion of employer-provided adoption benefits from wages, the
// adoption credit with its phase-out and the credits of earlier years, and the carryover of the
// unused credit into the next five years (module XKVCALCS3).

#include "kvwin/engine/federal_tax/KVCREDITS_cells.h"
#include "kvwin/common/KVPLANSTATE.h"

using namespace kvcr;

double gPhaseoutIncome = 0, gAdoptionPhaseoutStart = 0, gPhaseoutFraction = 0;
KV_WORKING_STATE(gAdoptionPhaseoutStart, gPhaseoutFraction, gPhaseoutIncome);
double gAdoptionCarryIn = 0, gAdoptionEarlierCredits = 0;  // gCreditsBefore: the tax benefit step's (XKVCALCS4)
KV_WORKING_STATE(gAdoptionCarryIn, gAdoptionEarlierCredits);

namespace {

// The limit per adoption of the year ([90,11]); a separate return gets it only with [90,3] = 2.
double Adoption_Limit(int y) {
  double limit;
  if (y < 2002)
    limit = Cell(90, 1) == 2 ? 6000 : 5000;
  else if (y == 2010)
    limit = 13170;
  else if (y == 2011)
    limit = Indexed(2009, 13170, 10, 1);
  else if (y == 2002)
    limit = 10000;
  else
    limit = Indexed(2001, 10000, 10, 1);
  if (Status() == 3 && Cell(90, 3) != 2) limit = 0;
  return limit;
}

// The phase-out of the year measured on gPhaseoutIncome.
void Phaseout_Fraction(int y) {
  if (y < 2002)
    gAdoptionPhaseoutStart = 75000;
  else if (y == 2002)
    gAdoptionPhaseoutStart = 150000;
  else
    gAdoptionPhaseoutStart = Indexed(2001, 150000, 10, 1);
  gPhaseoutFraction =
      gPhaseoutIncome > gAdoptionPhaseoutStart ? Min((gPhaseoutIncome - gAdoptionPhaseoutStart) / 40000, 1) : 0;
}

// An amount less its phased-out part.
double Reduced(int y, double amount) {
  Phaseout_Fraction(y);
  if (y == 1997) {
    gPhaseoutFraction = FNROUND2(gPhaseoutFraction);
    return Rnd((1 - gPhaseoutFraction) * amount);
  }
  return Rnd(amount - Rnd(gPhaseoutFraction * amount));
}

bool Final_Adoption() { return Cell(90, 2) == 2; }
bool Full_Limit_Rule(int y) { return y >= 2003 && Cell(90, 1) == 2 && Cell(90, 2) == 2; }

}  // namespace

void ADOPTION_EXCLUSION() {
  KV_CR_STEP("ADOPTION_EXCLUSION");
  Trap_Void([&] {
    const int y = Calc_Year();
    const int c = gCalcColumn;
    // 1.
    For_Rows(90, [&](int r) {
      if (y < 1997)
        Put_NA(90, r);
      else if (NA(Cell(90, r)) || Row_Type_At(90, r) == rtCalculated)
        Cell(90, r) = 0;
    });
    if (y == 1997 && (c == gFromColumn || gNumYears == 1)) Put_NA_Rows(90, {5, 8, 12, 15, 18});
    // 2.
    if (y < 1997) {
      Cell(10, 4) = 0;
      return;
    }
    // 3-5.
    Cell(90, 11) = Adoption_Limit(y);
    double left = ZIN(Cell(90, 11) - Rnd(Cell(90, 8)));
    const double benefits = Cell(90, 7) + Cell(90, 6);
    left = Min(benefits, left);
    if (Full_Limit_Rule(y) && benefits > 0)
      left = ZIN(Cell(90, 11) - Rnd(Cell(90, 8)));
    else
      left = Min(left, Cell(90, 4));
    // 6-7.
    gPhaseoutIncome = gAdoptionAgi;
    const double excluded = Reduced(y, left);
    if (benefits > 0) {
      Cell(90, 9) = Rnd(Cell(90, 6) / benefits * excluded);
      Cell(90, 10) = excluded - Cell(90, 9);
    } else {
      Cell(90, 9) = 0;
      Cell(90, 10) = 0;
    }
    Cell(9, 6) = -Cell(90, 9);
    Cell(9, 12) = -Cell(90, 10);
    // 8.
    if (Next_In_Range()) {
      if (Final_Adoption()) {
        Cell(90, 8, c + 1) = 0;
        Cell(90, 5, c + 1) = 0;
      } else {
        Cell(90, 8, c + 1) = Rnd(Cell(90, 8)) + benefits;
        Cell(90, 5, c + 1) = Rnd(Cell(90, 5)) + Cell(90, 4);
      }
    }
  });
}

void ADOPTION_CREDIT_CALC() {
  KV_CR_STEP("ADOPTION_CREDIT_CALC");
  Trap_Void([&] {
    const int y = Calc_Year();
    const int c = gCalcColumn;
    if (y < 1997) return;
    // The limit of the year also when the exclusion step did not run (no employer benefits).
    Cell(90, 11) = Adoption_Limit(y);
    // 1-3.
    Cell(90, 13) = ZIN(Cell(90, 4) - Cell(90, 6) - Cell(90, 7));
    if (Full_Limit_Rule(y)) Cell(90, 13) = Cell(90, 11);
    if (!Final_Adoption()) Cell(90, 14) = -Cell(90, 13);
    const double a = ZIN(Cell(90, 14) + Cell(90, 13) + Rnd(Cell(90, 15)));
    const double b = ZIN(Rnd(Cell(90, 12)) + Cell(90, 11));
    const double credit = Min(a, b);
    // 4.
    if (Next_In_Range()) {
      if (Final_Adoption()) {
        Cell(90, 15, c + 1) = 0;
        Cell(90, 12, c + 1) = 0;
      } else {
        double deferred = -Cell(90, 14);
        if (y == 2001) deferred = Min(-Cell(90, 14), ZIN(Rnd(Cell(90, 12)) + Cell(90, 11) - Cell(90, 15)));
        Cell(90, 15, c + 1) = deferred;
        Cell(90, 12, c + 1) = Rnd(Cell(90, 12)) - credit;
      }
    }
    // 5.
    gPhaseoutIncome = ZIN(Cell(1, 6) - Cell(3, 9) - Cell(3, 10) + Cell(3, 23) + Cell(3, 24));
    Cell(90, 16) = Reduced(y, credit);
    // 6-7.
    gAdoptionCarryIn = Rnd(Cell(90, 18));
    if (Has_Previous()) gAdoptionCarryIn = Min(gAdoptionCarryIn, Slot(84, c - 1));
    gAdoptionEarlierCredits = 0;
    if (gMultiYearPlan != 0)
      for (int k = c - 1; k >= gFromColumn && k >= c - 5; --k) gAdoptionEarlierCredits += Slot(85, k);
    // 8-9.
    Cell(90, 17) = gAdoptionEarlierCredits;
    Cell(90, 19) = gAdoptionCarryIn + Cell(90, 16) + gAdoptionEarlierCredits;
    if (y == 2010 || y == 2011) {
      Cell(10, 39) = Cell(90, 19);
      Put_NA(10, 4);
    } else {
      Cell(10, 4) = Cell(90, 19);
    }
  });
}

void ADOPTION_CREDIT_CO() {
  KV_CR_STEP("ADOPTION_CREDIT_CO");
  Trap_Void([&] {
    const int y = Calc_Year();
    const int c = gCalcColumn;
    // Without the adoption worksheet there is no credit to carry: the credit step did not set the
    // carry-in amounts of this column.
    if (!Is_Fed(10, 4)) {
      Slot(84) = 0;
      Slot(85) = 0;
      Slot(89) = 0;
      return;
    }
    // 1.
    gCreditsBefore = Sum("10,2,3,5,6,7,8,11,12");
    if (y > 2008) gCreditsBefore += Cell(10, 13);
    if (y >= 1998 && Is_Fed(10, 5))
      gCreditsBefore = gCreditsBefore - Cell(10, 5) + Rnd(Cell(96, 19)) + Rnd(Cell(96, 23)) + Rnd(Cell(96, 24));
    // 2.
    double p = Min(ZIN(Slot(21) - gCreditsBefore), Rnd(Cell(10, 4)));
    Slot(89) = p;
    if (y == 2010 || y == 2011) p = Cell(10, 39);
    // 3-5.
    const double u1 = Min(gAdoptionCarryIn, p);
    Slot(84) = gAdoptionCarryIn - u1;
    p -= u1;
    double u2 = Min(gAdoptionEarlierCredits, p);
    p -= u2;
    const double u3 = Min(p, Cell(90, 16));
    Slot(85) = Cell(90, 16) - u3;
    // 6. The earlier credits used, oldest first.
    if (gMultiYearPlan != 0) {
      for (int k = c - 5; k <= c - 1; ++k) {
        if (k < gFromColumn) continue;
        const double t = Min(Slot(85, k), u2);
        Slot(85, k) -= t;
        u2 -= t;
      }
    }
  });
}
