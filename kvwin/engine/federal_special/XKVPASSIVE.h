#pragma once
// Passive activity limits: the totals of the individual activities by group and item type, the
// rental real-estate allowance with its phase-out, the allowed and disallowed passive loss spread
// over the loss activities and carried per item into the next year, the postings into the income
// worksheets, the publicly traded partnerships and the qualified deduction per activity.

#include "kvwin/engine/driver/XKVCALCS.h"
#include "platform/basic/basic.h"

using basic::Int16;

extern Int16 gAmtPassiveMode;              // 1: the passive steps work on the AMT amounts
// The partnership totals by item type (1-15) that the postings read: row 1 the sold items of
// partnerships with a net income, row 2 all sold items, row 3 the AMT net incomes by type.
extern basic::Array2<double> gPtpResults;  // (1-3, 0-16)
void PTP_CALCS();
void ACCUMULATE_PTP();
void PASSIVE1();
void INDIV_PASSIVE();
void PASSIVE1_POST();
void PASSIVE2();
void INDIV_PASS_CO();
// The item's total, current-year and prior-year amounts of the pass.
void ACCUM_ITEM_GL(Int16& slot, double& total, double& current, double& prior);
double FNPOSITIVE(const double& x);
// income, base allowance (out), reducing amount, allowance (out).
void CALC_RE_EXEMP(double& income, double& base, double& reduction, double& allowance);

// The work tables of the passes (activities 0-502, item types 0-16).
extern basic::Array1<double> gActivityNet;
extern basic::Array1<Int16> gActivityDisposedLoss, gActivityPriorOnly;
extern basic::Array1<double> gTypePassive, gTypeAllowed, gTypeNonpassive, gTypeRealEstateTrade;
extern double gRePreEnactNet, gReNet, gOtherPreEnactNet, gOtherNet, gRePreEnactCurrent,
    gOtherPreEnactCurrent, gReLossTotal, gReIncomeTotal;
// The item slot being worked on is the driver's item cursor of the item checks.
inline Int16& gPassItemSlot = gItemLoopIndex;
extern Int16 gPassItemFirst, gPassItemLast, gPassItemCount;
