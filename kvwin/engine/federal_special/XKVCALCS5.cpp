// Stand-in for the capital gain netting, section 1231, the foreign earned income exclusion, the
// dependent care benefits, the health coverage credit, the sales tax, the residence interest and
// the charitable contribution limits: the netting and the residence interest follow their rules in
// full, the others leave no amount.

#include "kvwin/engine/federal_special/XKVCALCS5.h"

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

// Stand-in steps: the full steps replace them (delete each one when its full step lands; two
// definitions of one name fail to link).
#define KV_STANDIN

KV_STANDIN double gNetCapitalGain = 0, gCapitalGainIncome = 0, gCapitalLossAllowed = 0,
       gShortTermLossCarryover = 0, gLongTermLossCarryover = 0, gCapitalGainDeduction = 0;
KV_STANDIN double gPtcRepaymentLimit = 0;

KV_STANDIN void CAP_GAIN_LOSS() {
  KV_STEP_OF("kvcalcs5", "CAP_GAIN_LOSS");
  Trap_Void([&] {
    double s = gNetShortTermGain, l = gNetLongTermGain;
    gNetCapitalGain = gCapitalGainIncome = gCapitalGainDeduction = gCapitalLossAllowed = 0;
    gShortTermLossCarryover = gLongTermLossCarryover = 0;
    double t = l + s;
    gCapitalGainIncome = t;
    if (t >= 0) {
      gNetCapitalGain = ZIN(Min(l, t));
      return;
    }
    double limit = Status() == 3 ? 1500 : 3000;
    gCapitalLossAllowed = -t > limit ? limit : -t;
    double a = gCapitalLossAllowed;
    if (s >= 0) {
      gLongTermLossCarryover = ZIN(-t - a);
    } else if (l >= 0) {
      gShortTermLossCarryover = -t - a;
    } else {
      gShortTermLossCarryover = ZIN(-s - a);
      double r = ZIN(s + a);
      gLongTermLossCarryover = ZIN(-l - r);
    }
    gCapitalGainIncome = 0;
  });
}

KV_STANDIN void SEC_1231() {}
KV_STANDIN void TAXPAYER_FOREIGN_INCOME() {}
KV_STANDIN void SPOUSE_FOREIGN_INCOME() {}
KV_STANDIN void DEP_CARE_EXCLUSION() {}

KV_STANDIN void HEALTH_CREDIT_AND_PENALTY() { gPtcRepaymentLimit = 0; }

KV_STANDIN void SALES_TAX() {}

KV_STANDIN void RESIDENCE_INTEREST() {
  KV_STEP_OF("kvcalcs5", "RESIDENCE_INTEREST");
  Trap_Void([&] {
    int y = Calc_Year();
    if (y >= 2007 && y <= 2016) {
      NA_To_Zero(171, 1);
      bool separate = Status() == 3;
      double excess = gFloorAgi(gCalcColumn) - (separate ? 50000 : 100000);
      double percent = 0;
      if (excess > 0) {
        double step = separate ? 500 : 1000;
        double steps = basic::Fix(excess / step);
        if (excess / step - steps > 0) steps += 1;
        percent = Min(steps * 10, 100);
      }
      Cell(171, 2) = Rnd(Cell(171, 1) * (1 - percent / 100));
    } else {
      Put_NA(171, 1);
      Cell(171, 2) = 0;
    }
    Cell(171, 5) = Rnd(Cell(171, 2) + Cell(171, 3) + Cell(171, 4));
    Cell(7, 23) = Cell(171, 5);
  });
}

// No limit is applied: the cells keep what the callers put in them.
KV_STANDIN void CHARITABLE(double&, Int16&, basic::Array1<double>&, basic::Array2<double>&, double&, double&,
                           double&, double&, double&, double&, double&, double&, double&, double&, double&,
                           double&, double&, double&, double&, double&, double&, double&, double&, double&,
                           double&) {}

// No conservation contributions: the total is the one CHARITABLE allowed.
KV_STANDIN void CHARITABLE_CONSERVATION(double&, Int16&, basic::Array1<double>&, basic::Array2<double>&,
                                        double& allowed_before, double&, double&, double&, double&, double&,
                                        double&, double&, double&, double& total) {
  total = allowed_before;
}

// ---- STAND-IN for the foreign earned income recomputation, the credits and the Medicare and
// investment income taxes that the federal tax sequence calls: none computes an amount ----

#include "kvwin/engine/federal_tax/KVFEDTAX_uses.h"

Int16 gAmtTailOnly = 0;
Int16 gChildAmtGiven = 0;

void FOREIGN_EARNED_INCOME_TAX() {}
void AMT_FOREIGN_TENT_MIN_TAX() {}
void DEP_CARE_CREDIT_RTN() {}
void NONBUS_ENERGY_CREDIT_CALC() {}
void RESIDENTIAL_ENERGY_CREDIT_CALC() {}
void HIGH_INCOME_HI_TAX() {}
void MEDICARE_INVESTMENT_TAX() {}
void REBATE_CREDIT() {}
