// The IRA deduction of taxpayer and spouse (worksheet 26): compensation, the dollar limit of the
// year with the catch-up amount, the active-participant phase-out, the joint-return rule and, from
// 1998, the Roth IRA limits (module XKVCALCS3). The minimum tax pass (gIraAmtPass 1) measures
// income with the minimum tax change of AGI and writes neither the slots nor the allowed rows.

#include "kvwin/engine/federal_tax/KVCREDITS_cells.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/common/KVPLANSTATE.h"

using namespace kvcr;

double gIraDeductionTaxpayer = 0, gIraDeductionSpouse = 0;
KV_WORKING_STATE(gIraDeductionSpouse, gIraDeductionTaxpayer);
Int16 gIraAmtPass = 0;
KV_WORKING_STATE(gIraAmtPass);
double gIraCompTp = 0, gIraCompSp = 0, gIraLimit = 0, gIraLimitSp = 0, gIraExcessTp = 0, gIraExcessSp = 0,
       gIraRangeTp = 0, gIraRangeSp = 0, gIraReductionTp = 0, gIraReductionSp = 0, gIraMaxTp = 0, gIraMaxSp = 0,
       gIraDeductLimitTp = 0, gIraDeductLimitSp = 0, gIraAllowedTp = 0, gIraAllowedSp = 0, gIraContribTp = 0,
       gIraContribSp = 0, gIraContribTp2 = 0, gIraContribSp2 = 0, gRothAllowedTp = 0, gRothAllowedSp = 0;
KV_WORKING_STATE(gIraAllowedSp, gIraAllowedTp, gIraCompSp, gIraCompTp, gIraContribSp, gIraContribSp2, gIraContribTp, gIraContribTp2, gIraDeductLimitSp, gIraDeductLimitTp, gIraExcessSp, gIraExcessTp, gIraLimit, gIraLimitSp, gIraMaxSp, gIraMaxTp, gIraRangeSp, gIraRangeTp, gIraReductionSp, gIraReductionTp, gRothAllowedSp, gRothAllowedTp);

namespace {

constexpr int kMsgContributionAboveLimit = 304;

bool Joint_Or_Widow() { const double s = Status(); return s == 2 || s == 7; }
bool Separate_Living_Apart() { return Status() == 3 && Cell(21, 2) == 2; }

double Dollar_Limit(int y) {
  if (y <= 2001) return 2000;
  if (y <= 2004) return 3000;
  if (y <= 2007) return 4000;
  if (y == 2008) return 5000;
  return Indexed(2007, 5000, 500, 0);
}

double Catch_Up(int y) {
  if (y < 2002) return 0;
  if (y <= 2005) return 500;
  return 1000;
}

// The active-participant threshold of the year and filing status.
double Threshold_T1(int y) {
  double t1;
  if (Joint_Or_Widow())
    t1 = 40000;
  else if (Separate_Living_Apart())
    t1 = 0;
  else
    t1 = 25000;
  if (t1 == 0) return 0;
  const bool jw = Joint_Or_Widow();
  double increase = 0;
  if (y >= 1998 && y <= 2002)
    increase = (jw ? 10000 : 5000) + 1000 * (y - 1998);
  else if (y >= 2003 && y <= 2004)
    increase = (jw ? 20000 : 15000) + 5000 * (y - 2003);
  else if (y >= 2005 && y <= 2006)
    increase = jw ? 20000 + 5000 * (y - 2003) : 25000;
  else if (y >= 2007)
    increase = jw ? 40000 : 25000;
  t1 += increase;
  if (y >= 2007) t1 = Indexed(2005, t1, 1000, 1);
  return t1;
}

double Range_T1(int y) { return y >= 2007 && Joint_Or_Widow() ? 20000 : 10000; }

double Threshold_T2(int y) { return y >= 2007 ? Indexed(2005, 150000, 1000, 1) : 150000; }

// The Roth IRA threshold and range.
void Threshold_T3(int y, double& t3, double& range) {
  if (Joint_Or_Widow()) {
    t3 = 150000;
    range = 10000;
  } else if (Separate_Living_Apart()) {
    t3 = 0;
    range = 10000;
  } else {
    t3 = 95000;
    range = 15000;
  }
  if (t3 != 0 && y >= 2007) t3 = Indexed(2005, t3, 1000, 1);
}

// The deduction limit of each person by the rule of step 11: a person whose own limit is not
// subject to the phase-out while the spouse's is takes the limit reduced over T2.
double Choose_Limit_Tp(int y) {
  return (y < 1998 || Cell(26, 5) == 2 || Cell(26, 6) != 2) ? gIraLimit : gIraLimitSp;
}
double Choose_Limit_Sp(int y) {
  return (y < 1998 || Cell(26, 6) == 2 || Cell(26, 5) != 2) ? gIraLimit : gIraLimitSp;
}

bool Phase_Out_Applies() { return Cell(26, 5) == 2 || Cell(26, 6) == 2; }

}  // namespace

void IRA_PHASE_OUT() {
  KV_CR_STEP("IRA_PHASE_OUT");
  Trap_Void([&] {
    gIraReductionTp = 10 * basic::Int(gIraExcessTp * gIraLimit / gIraRangeTp / 10);
    gIraReductionSp = 10 * basic::Int(gIraExcessSp * gIraLimitSp / gIraRangeSp / 10);
    gIraLimit -= gIraReductionTp;
    gIraLimitSp -= gIraReductionSp;
    for (double* limit : {&gIraLimit, &gIraLimitSp}) {
      if (*limit < 0)
        *limit = 0;
      else if (*limit > 0 && *limit < 200)
        *limit = 200;
    }
  });
}

void SPECIAL_JOINT_RULE() {
  KV_CR_STEP("SPECIAL_JOINT_RULE");
  Trap_Void([&] {
    if (gIraCompTp < gIraCompSp) {
      gIraContribSp2 = Min(gIraMaxSp, Min(gIraContribSp, gIraCompSp));
      gIraAllowedTp = Min(gIraDeductLimitTp, ZIN(gIraCompSp + gIraCompTp - gIraContribSp2 - gRothAllowedSp));
    }
    if (gIraCompSp < gIraCompTp) {
      gIraContribTp2 = Min(gIraMaxTp, Min(gIraContribTp, gIraCompTp));
      gIraAllowedSp = Min(gIraDeductLimitSp, ZIN(gIraCompSp + gIraCompTp - gIraContribTp2 - gRothAllowedTp));
    }
  });
}

void IRA() {
  KV_CR_STEP("IRA");
  Trap_Void([&] {
    const int y = Calc_Year();
    const bool regular = gIraAmtPass != 1;
    // 1-2.
    for (gLoopIndex = 16; gLoopIndex <= 20; ++gLoopIndex) {
      if (y <= 1997)
        Put_NA(26, gLoopIndex);
      else
        NA_To_Zero(26, gLoopIndex);
    }
    NA_To_Zero_Rows(26, {7, 8});
    bool catch_up_tp = false, catch_up_sp = false;
    if (y >= 2002) {
      catch_up_tp = Cell(26, 7) == 2;
      catch_up_sp = Cell(26, 8) == 2;
    } else {
      Put_NA_Rows(26, {7, 8});
    }
    // 3-5. Compensation.
    double wages_tp, wages_sp;
    if (!Is_Fed(3, 1)) {
      wages_tp = Cell(3, 1);
      wages_sp = 0;
    } else {
      wages_tp = Sum("9,1,2,3,4,5,6");
      wages_sp = Sum("9,7,8,9,10,11,12");
    }
    double se_tp, se_sp;
    if (Is_Fed(3, 3)) {
      se_tp = ZIN(Cell(24, 9) + Se_Earnings_Adjustment(false) - Slot(55));
      se_sp = ZIN(Cell(24, 18) + Se_Earnings_Adjustment(true) - Slot(56));
    } else {
      se_tp = ZIN(Cell(3, 3) - Slot(55));
      se_sp = 0;
    }
    gIraCompTp = wages_tp + se_tp + Cell(5, 6) - Cell(3, 17);
    gIraCompSp = se_sp + wages_sp + Cell(5, 7) - Cell(3, 18);
    Cell(26, 1) = gIraCompTp;
    Cell(26, 3) = gIraCompSp;
    gIraCompTp = ZIN(gIraCompTp + Cell(26, 2));
    gIraCompSp = ZIN(gIraCompSp + Cell(26, 4));
    // 6-8. Thresholds and excesses.
    const double t1 = Threshold_T1(y);
    if (regular) Slot(80) = Cell(1, 6) - Cell(3, 8);
    const double income = regular ? Cell(1, 6) : gAmtAgiDifference + Slot(80) + Cell(3, 8);
    gIraExcessTp = income - t1;
    gIraExcessSp = gIraExcessTp;
    gIraRangeTp = gIraRangeSp = Range_T1(y);
    const double t2 = Threshold_T2(y);
    if (y >= 1998 && Joint_Or_Widow() && ((Cell(26, 5) == 2) != (Cell(26, 6) == 2))) {
      gIraExcessSp = income - t2;
      gIraRangeSp = 10000;
    }
    gIraExcessTp = ZIN(gIraExcessTp);
    gIraExcessSp = ZIN(gIraExcessSp);
    // 9-11.
    gIraLimit = Dollar_Limit(y);
    const double l0 = gIraLimit;
    gIraLimitSp = y < 1997 ? 2250 : gIraLimit;
    if (Phase_Out_Applies()) IRA_PHASE_OUT();
    gIraDeductLimitTp = Choose_Limit_Tp(y);
    gIraDeductLimitSp = Choose_Limit_Sp(y);
    // 12. The catch-up amount.
    gIraMaxTp = gIraMaxSp = l0;
    if (y >= 2002) {
      const double up = Catch_Up(y);
      if (catch_up_tp) gIraMaxTp = l0 + up;
      if (catch_up_sp) gIraMaxSp = l0 + up;
      gIraLimit = l0 + up;
      gIraLimitSp = gIraLimit;
      if (Phase_Out_Applies()) IRA_PHASE_OUT();
      if (catch_up_tp) gIraDeductLimitTp = Choose_Limit_Tp(y);
      if (catch_up_sp) gIraDeductLimitSp = Choose_Limit_Sp(y);
    }
    // 13.
    gIraAllowedTp = gIraDeductLimitTp;
    gIraAllowedSp = gIraDeductLimitSp;
    gIraContribTp = gIraContribTp2 = Cell(26, 10);
    gIraContribSp = gIraContribSp2 = Cell(26, 12);
    const double l1 = gIraDeductLimitTp, l2 = gIraDeductLimitSp;
    if (y < 1997) {
      // 14. The spousal IRA rules.
      gIraAllowedTp = Min(gIraAllowedTp, gIraCompTp);
      gIraContribTp = Min(gIraContribTp, gIraAllowedTp);
      gIraAllowedSp = Min(gIraAllowedSp, gIraCompSp);
      gIraContribSp = Min(gIraContribSp, gIraAllowedSp);
      double x = Joint() ? gIraLimitSp : 0;
      x = ZIN(Min(x, gIraCompTp) - gIraContribTp);
      x = Min(x, gIraDeductLimitSp);
      gIraContribSp2 = Min(gIraContribSp2, x);
      gIraDeductionSpouse = Max(gIraContribSp2, gIraContribSp);
      if (regular) Cell(26, 11) = Max(x, gIraAllowedSp);
      double yy = Joint() ? gIraLimitSp : 0;
      yy = ZIN(Min(yy, gIraCompSp) - gIraContribSp);
      yy = Min(yy, gIraDeductLimitTp);
      gIraContribTp2 = Min(gIraContribTp2, yy);
      gIraDeductionTaxpayer = Max(gIraContribTp2, gIraContribTp);
      if (regular) Cell(26, 9) = Max(yy, gIraAllowedTp);
    } else {
      // 15. Two passes; the second counts the Roth contributions of the first.
      gRothAllowedTp = gRothAllowedSp = 0;
      for (int pass = 1; pass <= 2; ++pass) {
        gIraDeductLimitTp = l1;
        gIraDeductLimitSp = l2;
        gIraAllowedTp = Min(gIraDeductLimitTp, gIraCompTp);
        gIraAllowedSp = Min(gIraDeductLimitSp, gIraCompSp);
        if (Joint()) SPECIAL_JOINT_RULE();
        if (regular) {
          Cell(26, 9) = gIraAllowedTp;
          Cell(26, 11) = gIraAllowedSp;
        }
        gIraDeductionTaxpayer = Min(gIraAllowedTp, gIraContribTp);
        gIraDeductionSpouse = Min(gIraAllowedSp, gIraContribSp);
        if (y == 1997) break;
        double rt = Min(gIraMaxTp, gIraCompTp), rs = Min(gIraMaxSp, gIraCompSp);
        if (Joint()) {
          gIraDeductLimitTp = gIraMaxTp;
          gIraDeductLimitSp = gIraMaxSp;
          gIraAllowedTp = Min(gIraMaxTp, gIraCompTp);
          gIraAllowedSp = Min(gIraMaxSp, gIraCompSp);
          SPECIAL_JOINT_RULE();
          rt = gIraAllowedTp;
          rs = gIraAllowedSp;
        }
        gIraLimit = rt;
        gIraLimitSp = rs;
        double t3, range3;
        Threshold_T3(y, t3, range3);
        gIraRangeTp = range3;
        gIraExcessTp = ZIN((regular ? Slot(88) : gAmtAgiDifference + Slot(90) + Cell(3, 8)) - t3);
        Cell(26, 16) = Slot(88);
        gIraExcessSp = gIraExcessTp;
        gIraRangeSp = gIraRangeTp;
        IRA_PHASE_OUT();
        Cell(26, 17) = Min(gIraLimit, ZIN(rt - Min(gIraMaxTp, gIraContribTp)));
        Cell(26, 19) = Min(gIraLimitSp, ZIN(rs - Min(gIraMaxSp, gIraContribSp)));
        gRothAllowedTp = Min(Cell(26, 17), Cell(26, 18));
        gRothAllowedSp = Min(Cell(26, 19), Cell(26, 20));
      }
    }
    // 16.
    if (Rnd(Cell(26, 10) + Cell(26, 18)) > gIraMaxTp || Rnd(Cell(26, 20) + Cell(26, 12)) > gIraMaxSp)
      Queue(kMsgContributionAboveLimit);
  });
}
