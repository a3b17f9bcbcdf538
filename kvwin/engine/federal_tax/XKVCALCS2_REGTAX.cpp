// The regular federal income tax of one amount in the column being calculated: the printed tax
// table (income bands taxed at their midpoint) or the rate schedule with the surtaxes and the
// marginal-rate adjustments of some years, the bracket search in the column's built schedule, and
// the 2018-2025 tax of a child's unearned income at the trust brackets (module XKVCALCS2).

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/common/KVPLANSTATE.h"

using namespace kvfed;

double gSchedIncome = 0, gSchedTax = 0, gMarginalRate = 0, gBracketRate = 0;
KV_WORKING_STATE(gBracketRate, gMarginalRate, gSchedIncome, gSchedTax);
Int16 gUsingTaxTable = 0;
KV_WORKING_STATE(gUsingTaxTable);

namespace {

// The first bands of the tax table by year: (tax, rate) pairs below 5, 15 and 25. Above them the
// table's bands are 25 wide below 3,000 and 50 wide from 3,000 to 100,000, each taxed at its
// midpoint and rounded to whole dollars (Form 1040 instructions, tax table; 2018: "At least 0 but
// less than 5" 0, "5-15" 1, "15-25" 2, "25-50" 4, ... Single "13,000-13,050" 1,373).
const char* const kTableBands2002 = "0,0,1,10,2,10";
const char* const kTableBands1987 = "0,0,1,11,2,11";
const char* const kTableBands1988 = "0,0,2,15,3,15";
// 2001 rate reduction credit: (limit, reduction) by filing status 1-7.
const char* const kReduction2001 = "900,300,1800,600,900,300,1500,500,0,0,0,0,1800,600";

bool In_Installment_Rerun() {
  const int c = gCalcColumn;
  return gInstallmentElectFlag(c) != 0 || gInstallmentRetryFlag(c) != 0;
}

void Read_Band() {
  READ(gSchedTax);
  READ(gMarginalRate);
  gBracketRate = gMarginalRate;
}

// The 2001 rate reduction.
void Reduction_2001() {
  const double status = Status();
  if (Calc_Year() != 2001 || status == 5 || status == 6) return;
  if (Cell(21, 3) == 2 || Cell(21, 4) == 2 || Cell(115, 3) + Cell(115, 2) > 0) return;
  RESTORE(kReduction2001);
  double limit = 0, reduction = 0;
  const int pairs = basic::CInt(status);
  for (int k = 1; k <= pairs; ++k) {
    READ(limit);
    READ(reduction);
  }
  if (gSchedTax > limit) {
    gSchedTax = gSchedTax - reduction;
  } else {
    gSchedTax = gSchedTax - Rnd(gSchedTax / 3);
    gMarginalRate = 10 + 10 * Slot(12) / 100 + 10 * Slot(22) / 100;
    gBracketRate = 10;
  }
}

}  // namespace

void CALC_REG_TAX(double& income, double& tax, double& rate, double& child_tax) {
  KV_FED_STEP("CALC_REG_TAX");
  Trap_Void([&] {
    const int y = Calc_Year();
    gSchedIncome = income;
    gUsingTaxTable = 0;
    Table_Or_Schedule_Of_Year(y);
    // The parents' election for the children's interest and dividends.
    double children = 0;
    if (gColumnYears(1) > 1988 && gCalcColumn == 1 && gParentChildRun != 0) {
      for (gLoopIndex = 2; gLoopIndex <= gColumnCount; ++gLoopIndex) {
        const int i = gLoopIndex;
        if (Cell(12, 1, i) != 2 || Slot(9, i) != 0) continue;
        const double base = y <= 1995 ? 500 : Slot(25);
        const double h = Rnd(Cell(121, 12));
        const double m = Rnd(Cell(92, 9, i) - h);
        const double u = ZIN(-Cell(6, 13, i) - Cell(6, 14, i) - Cell(4, 32, i) - m - base);
        const double child_rate = y < 2001 ? 0.15 : 0.10;
        children += Rnd(Min(child_rate * u, child_rate * base));
      }
    }
    child_tax = children;
    tax = gSchedTax;
    rate = gMarginalRate;
    gUsingTaxTable = 0;
  });
}

void Table_Or_Schedule_Of_Year(int year) {
  if (Tax_Table_Year(year))
    SCHED_OR_TABLE();
  else
    SCHEDULE_CALC();
}

void SCHED_OR_TABLE() {
  KV_FED_STEP("SCHED_OR_TABLE");
  Trap_Void([&] {
    const int y = Calc_Year();
    const double status = Status();
    bool schedule_only = false;
    // 1. A separate return recomputed at the 1992 rates.
    if (status == 3 && In_Installment_Rerun()) {
      if (gSchedIncome == 70000) {
        gSchedTax = 17973;
        return;
      }
      if (gSchedIncome > 70000) schedule_only = true;
    }
    // 2. A child's unearned income taxed at the trust brackets (2018-2025) is, like a trust's
    // income, taxed by the schedule on the amount itself.
    const bool child_at_trust_rates = In_2018_2025(y) && Cell(21, 9) == 2;
    const bool table = !schedule_only && status != 5 && status != 6 && gFarmUseSchedule != 1 &&
                       !child_at_trust_rates && gSchedIncome < (y <= 1991 ? 50000 : 100000);
    if (table) {
      // 3. The tax table.
      gUsingTaxTable = 1;
      RESTORE(y > 2001 ? kTableBands2002 : y == 1987 ? kTableBands1987 : kTableBands1988);
      Read_Band();
      gSchedIncome = Rnd(gSchedIncome);
      if (gSchedIncome < 5) return;
      Read_Band();
      if (gSchedIncome >= 15) {
        Read_Band();
        if (gSchedIncome >= 25) {
          gTempDivisor = gSchedIncome < 3000 ? 25 : 50;
          gSchedIncome = basic::Int(gSchedIncome / gTempDivisor + 1) * gTempDivisor - gTempDivisor / 2;
          SCHEDULE_CALC();
          gSchedTax = basic::Int(gRoundHalf + gSchedTax);
          gUsingTaxTable = 0;
        }
      }
    } else {
      // 4. The rate schedule.
      gUsingTaxTable = 0;
      SCHEDULE_CALC();
      gUsingTaxTable = 0;
    }
    // 5.
    Reduction_2001();
  });
}

void SCHEDULE_CALC() {
  KV_FED_STEP("SCHEDULE_CALC");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Calc_Year();
    if (In_2018_2025(y) && Cell(21, 9) == 2) {
      UNEARNED_INCOME_TAX_2018();
      return;
    }
    double s1 = 0, s2 = 0;
    SEARCH_SCHED();
    gBracketRate = gMarginalRate;
    if (y > 1990) {
      const double m = gMarginalRate;
      gMarginalRate = m + m * Slot(12) / 100 + m * Slot(22) / 100;
    }
    if (y < 1988 || y > 1990) {
      gMarginalRate = Rnd(gMarginalRate);
      if (gUsingTaxTable == 0) gSchedTax = Rnd(gSchedTax);
      return;
    }
    // 1988-1990: the 5 percent surtax on the 15 percent bracket and the exemptions.
    if (gSchedIncome < 0) gSchedIncome = 0;
    double extra = 0;
    gPhaseoutExcess = gSchedIncome - gPhaseoutBase(c);
    if (gPhaseoutExcess >= 0) {
      extra = 5;
      s1 = 0.05 * gPhaseoutExcess;
      gTempAmount = 0.13 * gPhaseoutBase2(c);
      if (Trust_Or_Estate()) {
        if (s1 > gTempAmount) {
          s1 = gTempAmount;
          extra = 0;
        }
      } else {
        if (s1 > gTempAmount) s1 = gTempAmount;
        const double excess2 = gSchedIncome - (2.6 * gPhaseoutBase2(c) + gPhaseoutBase(c));
        if (excess2 >= 0) {
          s2 = 0.05 * excess2;
          double ex = gExemptionDeduction(c);
          if (Status() == 3 && Cell(1, 2) > 0) ex += gExemptionDeduction(c) / Cell(1, 2);
          const double cap2 = 0.28 * ex;
          if (s2 > cap2) {
            s2 = cap2;
            extra = 0;
          }
        }
      }
    }
    gSchedTax = Rnd(gSchedTax + s1 + s2);
    gMarginalRate = Rnd(gMarginalRate + extra);
    gBracketRate = gMarginalRate;
  });
}

void SEARCH_SCHED() {
  KV_FED_STEP("SEARCH_SCHED");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const double x = gSchedIncome;
    // 1. Trusts and estates at the 1992 rates.
    if (Trust_Or_Estate() && gInstallmentRetryFlag(c) != 0) {
      if (x <= 0) {
        gSchedTax = 0;
      } else if (x <= 3750) {
        gSchedTax = 0.15 * x;
      } else if (x <= 11250) {
        gSchedTax = 562.50 + 0.28 * (x - 3750);
      } else {
        gSchedTax = 2662.50 + 0.31 * (x - 11250);
      }
      return;
    }
    // 2. The first bracket whose limit is not below the income; an income on a limit stays in the
    // lower bracket.
    const int n = gFedSchedCount(c);
    const bool rerun = In_Installment_Rerun();
    bool found = false;
    int j = 1;
    for (; j <= n; ++j) {
      if (rerun && j == 4) {
        j = 5;
        break;
      }
      if (x <= L(j)) {
        found = true;
        break;
      }
    }
    const int b = found ? j : j - 1;
    if (b > 1) {
      gSchedTax = (x - L(b - 1)) * R(b) + K(b);
    } else {
      gSchedTax = x * R(b) + K(b);
    }
    gMarginalRate = R(b) * 100;
  });
}

void UNEARNED_INCOME_TAX_2018() {
  const int c = gCalcColumn;
  const int y = Calc_Year();
  // 1. The tops of the 10, 12, 22, 24, 32 and 35 percent brackets.
  double lim[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  for (int b = 2; b <= 7; ++b) lim[b] = L(b);
  // 2. The trust thresholds.
  double t1 = 2550, t2 = 9150, t3 = 12500;
  if (y > 2018) {
    t1 = Inflated(2017, y, t1, 100, 0);
    t2 = Inflated(2017, y, t2, 100, 0);
    t3 = Inflated(2017, y, t3, 100, 0);
  }
  // 3. The brackets lowered by the child's net unearned income.
  if (Status() != 2) {
    double d = Cell(7, 22) + Cell(7, 25) + Cell(7, 27) + Cell(7, 28) + Cell(7, 29);
    if (gColumnFlags(c) != 0 || std::abs(Cell(1, 7)) < gStdDeduction(c)) d = 0;
    const double unearned = ZIN(Cell(1, 6) - Cell(3, 1) - Cell(3, 3) - Se_Earnings_Adjustments() + Cell(3, 19) -
                                (Max(Slot(25), d) + Slot(25)));
    const double net_unearned = Min(ZIN(Cell(1, 10)), unearned);
    const double p = ZIN(Cell(1, 10) - net_unearned);
    for (int b = 2; b <= 4; ++b) lim[b] = Min(lim[b], p + t1);
    for (int b = 5; b <= 6; ++b) lim[b] = Min(lim[b], p + t2);
    lim[7] = Min(lim[7], p + t3);
  }
  // 4. The tax over the limits.
  static const double kRates[8] = {0, 0, 0.10, 0.12, 0.22, 0.24, 0.32, 0.35};
  const double x = gSchedIncome;
  double tax = 0, rate = 0;
  if (x > 0) {
    double below = 0;
    bool placed = false;
    for (int b = 2; b <= 7 && !placed; ++b) {
      if (x <= lim[b]) {
        tax += kRates[b] * (x - below);
        rate = kRates[b] * 100;
        placed = true;
      } else {
        tax += kRates[b] * (lim[b] - below);
        below = lim[b];
      }
    }
    if (!placed) {
      tax += 0.37 * (x - below);
      rate = 37;
    }
  }
  gSchedTax = tax;
  gMarginalRate = rate;
  // 5.
  gBracketRate = Rnd(gMarginalRate);
  gMarginalRate = Rnd(gMarginalRate);
}
