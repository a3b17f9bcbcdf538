// Self-employment tax and its deduction, the retirement plan contribution limits of the
// self-employed, and the taxable part of social security benefits.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"
#include <string>

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/federal_tax/XKVCALCS2_uses.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/plan/KVCALCLIMITS.h"

double gTpSeEarnings = 0, gSpSeEarnings = 0, gTpSeDeduction = 0, gSpSeDeduction = 0;
KV_WORKING_STATE(gSpSeDeduction, gSpSeEarnings, gTpSeDeduction, gTpSeEarnings);
double gTaxableBenefits = 0;
KV_WORKING_STATE(gTaxableBenefits);
Int16 gSsAmtPass = 0;
KV_WORKING_STATE(gSsAmtPass);
Int16 gSsAmtIraPass = 0;
KV_WORKING_STATE(gSsAmtIraPass);

namespace {

using kveng::Rnd;
using kveng::ZIN;
using kveng::Min;

// Net earnings of taxpayer and spouse from the self-employment worksheet, or the entered income.
void Net_Earnings() {
  gTpSeEarnings = Net_Se_Earnings(false);
  gSpSeEarnings = Net_Se_Earnings(true);
}

// The self-employment taxes of the two net earnings: the earnings factor, the floor of 400, the
// OASDI tax up to what the wages leave of the base and the Medicare tax (FICA has run).
void Se_Taxes(int y) {
  if (y > 1989) {
    gTpSeEarnings = Rnd((1 - (gHiTaxRate + gSsTaxRate) / 2) * gTpSeEarnings);
    gSpSeEarnings = Rnd((1 - (gHiTaxRate + gSsTaxRate) / 2) * gSpSeEarnings);
  }
  if (gTpSeEarnings < 400) gTpSeEarnings = 0;
  if (gSpSeEarnings < 400) gSpSeEarnings = 0;
  if (gTpSeEarnings == 0 && gSpSeEarnings == 0) {
    gTpFicaTax = gSpFicaTax = gTpSeDeduction = gSpSeDeduction = 0;
    return;
  }
  if (y == 2011 || y == 2012) gSsTaxRate = 0.104;
  auto tax = [&](double ss_wages, double hi_only, double earnings) {
    const double s = Min(ZIN(gSsWageBase - ZIN(ss_wages)), earnings);
    const double h = Min(ZIN(gHiWageBase - ZIN(hi_only + ss_wages)), earnings);
    return h * gHiTaxRate + gSsTaxRate * s;
  };
  gTpFicaTax = tax(gTpSsWages, gTpHiOnlyWages, gTpSeEarnings);
  gSpFicaTax = tax(gSpSsWages, gSpHiOnlyWages, gSpSeEarnings);
  if (y > 1993) {
    if (y == 2011 || y == 2012) {
      gTpSeDeduction = Rnd(gTpSeEarnings * 0.0145 + gTpFicaTax * 0.596);
      gSpSeDeduction = Rnd(gSpSeEarnings * 0.0145 + gSpFicaTax * 0.596);
    }
    gTpFicaTax = gHiTaxRate * gTpSeEarnings + gTpFicaTax;
    gSpFicaTax = gHiTaxRate * gSpSeEarnings + gSpFicaTax;
  }
}

// One value a year from 1987 (compensation and dollar limits), or pairs a year from 2002
// (elective deferral and catch-up limits).
const char* const kCompensationLimits =
    "200000,200000,200000,209220,222220,228860,235840,150000,150000,150000,160000,160000,160000,"
    "170000,170000,200000,200000,205000,210000,220000,225000,230000,245000,245000,245000,250000,"
    "255000,260000,265000,265000,270000";
const char* const kDollarLimits =
    "30000,30000,30000,30000,30000,30000,30000,30000,30000,30000,30000,30000,30000,30000,35000,40000,"
    "40000,41000,42000,44000,45000,46000,49000,49000,49000,50000,51000,52000,53000,53000,54000";
const char* const kDeferralLimits =
    "11000,1000,12000,2000,13000,3000,14000,4000,15000,5000,15500,5000,15500,5000,16500,5500,16500,"
    "5500,16500,5500,17000,5500,17500,5500,17500,5500,18000,6000,18000,6000,18000,6000";

// The limit of the year from a one-value-a-year list starting in 1987 (0 before 1987).
double Yearly_Limit(const char* list, int y) {
  RESTORE(list);
  double v = 0;
  for (gLoopIndex = 1987; gLoopIndex <= y; ++gLoopIndex) READ(v);
  return v;
}

// Later years grow the plan's limit from 2018, or the 2017 amount when the plan gives none.
double Later_Limit(double plan_limit, double amount_2017, int y, double multiple) {
  const Int16 years = static_cast<Int16>(plan_limit != 0 ? y - 2018 : y - 2017);
  return FNINFLATE3(plan_limit != 0 ? plan_limit : amount_2017, years, multiple);
}

}  // namespace

double Net_Se_Earnings(bool spouse) {
  if (!Is_Fed(3, 3)) return spouse ? 0 : Cell(3, 3);
  if (spouse) return Rnd(Cell(24, 12)) + Rnd(Cell(24, 11)) + Cell(24, 13) + Cell(24, 14) + Cell(24, 15) + Cell(24, 22);
  return Rnd(Cell(24, 3)) + Rnd(Cell(24, 2)) + Cell(24, 4) + Cell(24, 5) + Cell(24, 6) + Cell(24, 21);
}

double Se_Earnings_Adjustment(bool spouse) {
  if (!Is_Fed(3, 3)) return 0;
  const double v = Cell(24, spouse ? 22 : 21);
  return basic::Is_NA(v) || basic::Is_Blank_Mark(v) ? 0.0 : v;
}

void SELF_EMPL() {
  basic::RoutineScope scope("kvcalcs4.SELF_EMPL");
  Trap_Void([&] {
    const int y = Calc_Year();
    Net_Earnings();
    Int16 c = gCalcColumn;
    FICA(c);
    Se_Taxes(y);
    Cell(23, 1) = Rnd(gTpFicaTax);
    Cell(23, 2) = Rnd(gSpFicaTax);
    Cell(3, 19) = 0;
    Slot(55) = 0;
    Slot(56) = 0;
    if (y < 1990) return;
    if (y == 2011 || y == 2012) {
      Slot(55) = gTpSeDeduction;
      Slot(56) = gSpSeDeduction;
    } else {
      Slot(55) = Rnd(Cell(23, 1) * 0.5);
      Slot(56) = Rnd(Cell(23, 2) * 0.5);
    }
    Cell(3, 19) = Slot(56) + Slot(55);
  });
}

double FNINFLATE3(const double& amount, const Int16& years, const double& multiple) {
  basic::RoutineScope scope("kvcalcs4.FNINFLATE3");
  return Trap(0.0, [&] {
    if (multiple == 0) basic::Raise(basic::errDivisionByZero);
    return basic::Int(std::pow(1 + gInflationRate, years) * amount / multiple) * multiple;
  });
}

void KEOGH_CALC(Int16& worksheet) {
  basic::RoutineScope scope("kvcalcs4.KEOGH_CALC");
  Trap_Void([&] {
    const Int16 w = worksheet;
    const bool taxpayer = w == 119;
    const int y = Calc_Year();
    auto row = [&](int r) -> double& { return Cell(w, static_cast<Int16>(r)); };
    const std::string saved_list = gDataList;
    const Int16 saved_pos = gDataPos;

    if (y > 2001) {
      if (basic::Is_NA(row(23))) row(23) = 0;
      if (basic::Is_NA(row(24))) row(24) = 0;
    } else {
      row(23) = basic::NotApplicableMark;
      row(24) = basic::NotApplicableMark;
    }
    if (row(23) > 0.001 && (row(19) == 1 || row(19) == 3)) STACK_MESG(kMsgDeferralsPlanType);

    double deferrals = 0, catch_up = 0;
    if (row(2) != 2) {
      for (gLoopIndex = 1; gLoopIndex <= gWorksheetRowCount(w); ++gLoopIndex)
        if (gRowTypes(w, gLoopIndex) == 1) row(gLoopIndex) = 0;
      deferrals = Rnd(row(23));
      catch_up = Rnd(row(24));
    } else {
      Net_Earnings();
      row(3) = taxpayer ? gTpSeEarnings : gSpSeEarnings;
      row(6) = row(4) + row(3) + row(5);
      if (gPreliminaryAgiPass) row(6) = row(6) - row(4);
      row(7) = taxpayer ? Cell(24, 8) + Cell(24, 7) : Cell(24, 17) + Cell(24, 16);
      row(9) = row(8) + row(7);
      row(10) = row(9) + row(6);
      const double d = taxpayer ? Slot(55) : Slot(56);
      if (gPreliminaryAgiPass) {
        row(11) = 0;
      } else if (y == 2010 && row(6) > row(3)) {
        // The deduction for self-employment tax worked out again on row 6.
        gTpSeEarnings = taxpayer ? row(6) : 0;
        gSpSeEarnings = taxpayer ? 0 : row(6);
        Int16 c = gCalcColumn;
        FICA(c);
        Se_Taxes(y);
        row(11) = -Rnd(Rnd(taxpayer ? gTpFicaTax : gSpFicaTax) * 0.5);
      } else if (row(3) > row(6) && row(3) > 0) {
        row(11) = -FNGREATER(0, Rnd(row(6) / row(3) * d));
      } else {
        row(11) = -d;
      }
      row(13) = -row(26);
      row(15) = y > 2017 ? Later_Limit(gCompensationLimit, Published_Limit(2017, "E_Limit"), y, 5000) : Yearly_Limit(kCompensationLimits, y);
      row(17) = ZIN(row(16) + row(15));
      const double base = ZIN(row(11) + row(10) + row(13));
      row(20) = (row(19) != 1 && y <= 2001) ? 15 : 25;
      const double p = row(21) != 2 ? Min(row(20), row(22)) : row(20);
      double limit = y > 2017 ? Later_Limit(gDeductionLimit, Published_Limit(2017, "Keogh_Limit"), y, 1000) : Yearly_Limit(kDollarLimits, y);
      if (y > 2001) limit = ZIN(limit - row(23));
      if (p > 0) {
        const double q = p / 100;
        row(25) = Rnd(q / (q + 1) * base);
        row(25) = Min(row(25), Rnd(p / 100 * row(17)));
        row(25) = Min(row(25), limit);
        row(25) = Min(row(25), Rnd(ZIN(base - row(23)) / 2));
      } else {
        row(25) = 0;
      }
      row(12) = -row(25);
      row(14) = row(11) + row(10) + row(12) + row(13);
      row(18) = Min(row(14), row(17));
      if (y >= 2002) {
        double k = 0, cu = 0;
        if (y > 2017) {
          k = Later_Limit(g401kLimit, Published_Limit(2017, "S401K_Limit"), y, 500);
          cu = Later_Limit(g401kCatchUpLimit, Published_Limit(2017, "S401K_Catch_Up_Limit"), y, 500);
        } else {
          RESTORE(kDeferralLimits);
          for (gLoopIndex = 2002; gLoopIndex <= y; ++gLoopIndex) {
            READ(k);
            READ(cu);
          }
        }
        const double k_allowed = Min(ZIN(row(14)), k);
        const double cu_allowed = Min(cu, ZIN(row(14) - row(23)));
        if ((row(23) > k_allowed || row(24) > cu_allowed) && !gPreliminaryAgiPass) STACK_MESG(kMsgDeferralsOverLimit);
        deferrals = Min(row(23), k_allowed);
        catch_up = Min(row(24), cu_allowed);
      }
    }
    row(27) = catch_up + deferrals + row(25) + row(26);
    gDataList = saved_list;
    gDataPos = saved_pos;
  });
}

void TAXPAYER_KEOGH() {
  basic::RoutineScope scope("kvcalcs4.TAXPAYER_KEOGH");
  Trap_Void([&] {
    Int16 w = 119;
    KEOGH_CALC(w);
    Cell(3, 17) = Cell(119, 27);
  });
}

void SPOUSE_KEOGH() {
  basic::RoutineScope scope("kvcalcs4.SPOUSE_KEOGH");
  Trap_Void([&] {
    Int16 w = 120;
    KEOGH_CALC(w);
    Cell(3, 18) = Cell(120, 27);
  });
}

void SOCIAL_SECURITY() {
  basic::RoutineScope scope("kvcalcs4.SOCIAL_SECURITY");
  Trap_Void([&] {
    const int y = Calc_Year();
    const double s = Cell(1, 1);
    double b1 = 25000, b2 = 34000;
    if (s == 2) {
      b1 = 32000;
      b2 = 44000;
    } else if (s == 3 && Cell(21, 2) == 2) {
      b1 = 0;
      b2 = 0;
    }
    const double benefits = Cell(5, 1);
    const double half = Rnd(benefits / 2);
    double p = Cell(1, 6) - Cell(5, 3) + half + Cell(6, 28) + Cell(6, 29) + Cell(6, 30) + Cell(6, 31);
    if (Is_Fed(3, 15) && gSsSecondPass == 0) p = p + Cell(3, 15) + Cell(3, 16);
    if (gSsAmtPass == 0) {
      if (gSsSecondPass == 0) Slot(78) = p - Cell(3, 8);
      else Slot(79) = p - Cell(3, 8) + Cell(3, 15) + Cell(3, 16);
    } else {
      p = gAmtAgiDifference + (gSsAmtIraPass != 0 ? Slot(79) : Slot(78)) + Cell(3, 8) - Cell(11, 18);
    }
    gTaxableBenefits = Min(Rnd(0.5 * ZIN(p - b1)), Rnd(0.5 * benefits));
    if (y > 1993 && p > b2) {
      const double e = Rnd(0.85 * (p - b2));
      const double sum = Min(gTaxableBenefits, 0.5 * (b2 - b1)) + e;
      gTaxableBenefits = Min(sum, Rnd(0.85 * benefits));
    }
    if (gSsAmtPass == 0 && gSsSecondPass == 0) Slot(81) = gTaxableBenefits;
  });
}

