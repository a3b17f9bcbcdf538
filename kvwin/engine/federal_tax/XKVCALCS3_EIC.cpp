// The earned income credit of a column (worksheet 41): modified AGI, investment income and earned
// income, the law amounts of the year and the number of qualifying children, and the table amount
// figured at the midpoint of the table's brackets (module XKVCALCS3).

#include "kvwin/engine/federal_tax/KVCREDITS_cells.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/common/KVPLANSTATE.h"

using namespace kvcr;

Int16 gEicYear = 0;
KV_WORKING_STATE(gEicYear);
double gEicBracketWidth = 0, gEicIncomeAmount = 0, gEicThreshold = 0, gEicEarnedIncome = 0,
       gEicModifiedAgi = 0, gTempAmount3 = 0, gEicMaxIncome = 0, gEicLastBracket = 0,
       gEicPlateauStart = 0, gEicThresholdUp = 0;
KV_WORKING_STATE(gEicBracketWidth, gEicEarnedIncome, gEicIncomeAmount, gEicLastBracket, gEicMaxIncome, gEicModifiedAgi, gEicPlateauStart, gEicThreshold, gEicThresholdUp, gTempAmount3);

const char* const kEicRates =
    ".167,.1193,.173,.1236,.176,.1257,.184,.1314,.185,.1321,.195,.1393,.263,.1598,.3,.1768,.34,.1598,.36,"
    ".2022,.34,.1598,.40,.2106";

namespace {

constexpr int kMsgForeignExclusion = 829;   // no credit with a foreign exclusion
constexpr int kMsgYoungChildNoChild = 339;  // young child credit without a qualifying child
constexpr int kMsgSeparateReturn = 968;     // a married person filing separately gets no credit

// The phase-out threshold increase of a joint return.
double Joint_Increase(int y) {
  if (y < 2002) return 0;
  if (y <= 2004) return 1000;
  if (y <= 2007) return 2000;
  if (y == 2008) return 3000;
  if (y == 2009) return 5000;
  return Indexed(2008, 5000, 0.01, 1);
}

// The investment income limit of the year (1996 on).
double Investment_Limit(int y, bool rules96) {
  if (!rules96) return 2350;
  if (y == 1996) return 2200;
  return Indexed(1995, 2200, 50, 0);
}

}  // namespace

void EI_TABLE(double& income, double& result, double& credit_rate, double& phaseout_rate) {
  KV_CR_STEP("EI_TABLE");
  Trap_Void([&] {
    const double x = income;
    const double w = gEicBracketWidth, a = gEicIncomeAmount, t = gEicThreshold;
    const bool in_last = gEicLastBracket != 0 && x >= gEicLastBracket;
    if (gEicYear < 1994 && in_last) {
      result = 1;
      return;
    }
    double m;
    if (in_last) {
      m = gEicLastBracket + (gEicMaxIncome - gEicLastBracket) / 2;
    } else if (x >= gEicPlateauStart && x < gEicThresholdUp) {
      result = basic::Int(a * credit_rate + gRoundHalf);
      return;
    } else if (x > 0) {
      m = w * basic::Int(x / w + 1) - w / 2;
    } else {
      m = 0;
    }
    double v;
    if (gEicYear == 1987)
      v = 851.2 - 0.1 * Zero_If_Negative(m - t);
    else if (gEicYear == 1988)
      v = 874 - 0.1 * Zero_If_Negative(m - t);
    else
      v = a * credit_rate - phaseout_rate * Zero_If_Negative(m - t);
    m = FNLESSER(m, a);
    double r = FNLESSER(m * credit_rate, v);
    if (gEicYear >= 1994 && x > 0 && r < 1) r = 1;
    result = basic::Int(r + gRoundHalf);
  });
}

void EI_CR_CALC(double& credit_rate, double& phaseout_rate, double& result) {
  KV_CR_STEP("EI_CR_CALC");
  Trap_Void([&] {
    const double w = gEicBracketWidth, a = gEicIncomeAmount, t = gEicThreshold;
    gEicMaxIncome = basic::Int((a * credit_rate + t * phaseout_rate) / phaseout_rate + 0.5);
    if (gEicYear >= 1991 && gEicYear <= 1993)
      gEicMaxIncome = 10 * basic::Int(((t * 0.0357 + a * 0.05) / 0.0357) / 10 + 0.0000001);
    if (gTempAmount3 >= gEicMaxIncome) {
      result = 0;
      return;
    }
    gEicLastBracket = w * basic::Int(gEicMaxIncome / w);
    if (gEicLastBracket == gEicMaxIncome) gEicLastBracket = 0;
    gEicPlateauStart = w * basic::Int(a / w + 0.00001);
    gEicThresholdUp = w * basic::Int(t / w);
    if (t / w - basic::Int(t / w) > 0) gEicThresholdUp += w;
    double by_earned = 0;
    EI_TABLE(gEicEarnedIncome, by_earned, credit_rate, phaseout_rate);
    if (gEicModifiedAgi < gEicThresholdUp) {
      result = by_earned;
    } else {
      double by_agi = 0;
      EI_TABLE(gEicModifiedAgi, by_agi, credit_rate, phaseout_rate);
      result = FNLESSER(by_earned, by_agi);
    }
  });
}

void EI_CR() {
  KV_CR_STEP("EI_CR");
  Trap_Void([&] {
    // 1. The tax benefit rerun and the state resolve pass leave the credit as it is.
    if (gTaxBenefitPass != 0 || gDeductionRerun != 0) return;
    const int y = Calc_Year();
    // 2.
    for (int r : {5, 6, 7, 8, 10, 11, 13, 14, 15, 16, 18, 20, 21, 22, 23}) Cell(41, r) = 0;
    // 3.
    if (y == 1996)
      NA_To_Zero(41, 4);
    else
      Put_NA(41, 4);
    if (y >= 2002)
      Put_NA_Rows(41, {6, 7, 8, 9});
    else
      NA_To_Zero(41, 9);
    if (y >= 1994)
      Put_NA(41, 19);
    else
      NA_To_Zero(41, 19);
    // 4.
    const bool rules96 = y > 1996 || (y == 1996 && Cell(41, 4) != 2);
    const double children = Cell(41, 2);
    auto finish = [&] { Slot(32) = Cell(41, 21) + Cell(41, 20) + Cell(41, 22); };
    // 5-6.
    if (Cell(41, 1) != 2) return finish();
    // A married person filing a separate return cannot claim the credit.
    if (Status() == 3) {
      Queue(kMsgSeparateReturn);
      return finish();
    }
    if (Cell(3, 9) != 0 || Cell(3, 10) != 0 || Cell(3, 23) != 0 || Cell(3, 24) != 0) {
      Queue(kMsgForeignExclusion);
      return finish();
    }
    // 7-8. Modified adjusted gross income.
    Cell(41, 5) = Cell(1, 6);
    if (y >= 2002) {
      Cell(41, 10) = Cell(41, 5);
    } else {
      if (rules96) {
        Cell(41, 6) = Slot(4);
        const double s = Cell(3, 5) + Cell(3, 3) + Cell(3, 6) + Cell(3, 7) + Cell(5, 20) + Cell(5, 21) + Cell(5, 22) + Cell(5, 23);
        const double share = y > 1997 ? 0.75 : 0.5;
        Cell(41, 7) = ZIN(-Rnd(share * s));
        if (y > 1997 && Is_Fed(3, 2)) Cell(41, 8) = Sum("6,28,29,30,31");
      }
      Cell(41, 10) = 0;
      for (int r : {5, 6, 7, 8, 9}) Cell(41, 10) += Cell(41, r);
    }
    // 9. Investment income.
    double limit = 0;
    if (y >= 1996) {
      const double t = Is_Fed(3, 2) ? Sum("6,28,29,30,31") : 0;
      Cell(41, 14) = Cell(3, 2) + t;
      if (!rules96) Cell(41, 14) += Rnd(Cell(4, 24)) + Cell(4, 23) + Cell(4, 25) + Cell(4, 32);
      if (rules96) {
        Cell(41, 15) = ZIN(Cell(1, 5) + Cell(1, 4));
        if (Is_Fed(1, 4)) Cell(41, 15) = ZIN(Cell(41, 15) - Sum("4,19,20,34,35,36,37") - Sum("92,1,10,11"));
        Cell(41, 16) = ZIN(Cell(15, 24) + Cell(15, 23) - gPassiveCodeTotals(2) - gPassiveCodeTotals(1) + Cell(82, 24) +
                        Cell(82, 25) -
                        (gPtpCodeIncome(2) - gPtpCodeLoss(2) + gPtpCodeIncome(1) - gPtpCodeLoss(1)));
      }
      Cell(41, 18) = Cell(41, 15) + Cell(41, 14) + Cell(41, 16) + Cell(41, 17);
      limit = Investment_Limit(y, rules96);
    }
    // 10.
    if (children < 1 && Cell(41, 3) == 2) {
      Cell(41, 3) = 1;
      Queue(kMsgYoungChildNoChild);
    }
    // 11. Earned income.
    double e = Cell(3, 3) + Cell(3, 1) + Cell(3, 9) + Cell(3, 10) - Slot(55) - Slot(56);
    if (y < 2002) e = e - Cell(9, 2) - Cell(9, 8);
    if (y >= 1997 && y <= 2001) e = e - Cell(9, 6) - Cell(9, 12);
    if (y < 2002 && Is_Fed(9, 5)) e = e - Cell(9, 5) + Cell(91, 6) - Cell(9, 11) + Cell(91, 11);
    if (Is_Fed(3, 3)) e = e - Cell(24, 8) - Cell(24, 17) + Se_Earnings_Adjustments();
    Cell(41, 11) = e;
    Cell(41, 13) = ZIN(Cell(41, 11) + Cell(41, 12));
    // 12. Investment income above the limit: no credit.
    if (Cell(41, 18) > limit) return finish();
    // 13.
    gEicEarnedIncome = Cell(41, 13);
    gEicModifiedAgi = Cell(41, 10);
    gEicYear = static_cast<Int16>(y);
    gEicBracketWidth = y >= 1991 ? 50 : 25;
    if (gEicEarnedIncome < 1) gEicEarnedIncome = 0;
    gTempAmount3 = FNGREATER(gEicEarnedIncome, gEicModifiedAgi);
    // 14. Amounts before 1994; the rates of the year.
    if (y < 1994) {
      if (y == 1987) {
        gEicIncomeAmount = 6080;
        gEicThreshold = 6920;
      } else if (y == 1988) {
        gEicIncomeAmount = 6240;
        gEicThreshold = 9840;
      } else {
        gEicIncomeAmount = Indexed(1984, 5714, 10, 1);
        gEicThreshold = Indexed(1984, 9000, 10, 1);
      }
    }
    double rate1 = 0.14, phase1 = 0.1, rate2 = 0.14, phase2 = 0.1;
    if (y >= 1991) {
      RESTORE(kEicRates);
      const int last = y < 1996 ? y : 1996;
      for (gLoopIndex = 1991; gLoopIndex <= last; ++gLoopIndex) {
        READ(rate1);
        READ(phase1);
        READ(rate2);
        READ(phase2);
      }
    }
    if (y < 1994) {
      // 15.
      const bool early_two = children >= 2 && y >= 1991 && y <= 1993;
      if (children >= 1 && !early_two)
        EI_CR_CALC(rate1, phase1, Cell(41, 20));
      else if (early_two)
        EI_CR_CALC(rate2, phase2, Cell(41, 20));
      if (Cell(41, 3) == 2 && y > 1990 && children >= 1) {
        double r = 0.05, p = 0.0357;
        EI_CR_CALC(r, p, Cell(41, 22));
      } else {
        Cell(41, 22) = 0;
      }
      if (y < 1991) {
        Cell(41, 21) = 0;
      } else if (children >= 1) {
        double r = 0.06, p = 0.04285;
        EI_CR_CALC(r, p, Cell(41, 21));
        Cell(41, 21) = FNLESSER(Cell(41, 21), Cell(41, 19));
      }
    } else {
      // 16.
      const int base = rules96 ? 1995 : 1993;
      const double j = Joint_Increase(y);
      double amount, threshold, rate, phase;
      if (children == 1) {
        amount = rules96 ? 6330 : 6000;
        threshold = rules96 ? 11610 : 11000;
        rate = rate1;
        phase = phase1;
      } else if (children >= 2) {
        amount = rules96 ? 8890 : 8425;
        threshold = rules96 ? 11610 : 11000;
        rate = rate2;
        phase = phase2;
        if (children > 2 && y > 2008) rate = 0.45;
      } else {
        amount = rules96 ? 4220 : 4000;
        threshold = rules96 ? 5280 : 5000;
        rate = 0.0765;
        phase = 0.0765;
      }
      gEicIncomeAmount = Indexed(base, amount, 10, 1);
      gEicThreshold = Indexed(base, threshold, 10, 1);
      if (y == 1994 && children == 1) gEicIncomeAmount = 7750;
      if (y == 1994 && children >= 2) gEicIncomeAmount = 8425;
      if (Status() == 2 && y > 2001) {
        const double u = Indexed(base, threshold, 0.01, 1);
        gEicThreshold = 10 * basic::Int((u + j) / 10 + gRoundHalf);
      }
      EI_CR_CALC(rate, phase, Cell(41, 20));
    }
    // 17.
    finish();
  });
}
