#pragma once
// Short forms the credit steps of module XKVCALCS3 use for the cells, work slots and helpers of the
// column being calculated, and what they read of the other engine steps. Private to the
// XKVCALCS3_*.cpp sources.

#include <initializer_list>
#include <string>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"
#include "kvwin/engine/federal_tax/XKVCALCS2_uses.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVCALCOPT.h"
#include "kvwin/plan/KVPLAN.h"

// ---- what the credit steps read of other engine steps -------------------------------------------------
// gTaxBenefitPass (XKVCALCS4.h): 1 while the tax benefit rule reruns the preceding column's tax.
// gAmtAgiDifference (XKVCALCS2_uses.h): the minimum tax change of adjusted gross income.
// gCreditRoomFirstPass (XKVCALCS2.h): the net tax against which the nonrefundable credits are
// limited, from the first minimum tax pass.
// Passive activity totals by passive income code 0-16 (module XKVPASSIVE).
extern basic::Array1<double> gPassiveCodeTotals, gPtpCodeIncome, gPtpCodeLoss;

#include "kvwin/engine/driver/XKVSHORT.h"

namespace kvcr {

using basic::Int16;
using namespace kveng;

inline bool Joint() { return Status() == 2; }
// The column's next year lies in the range being calculated: carryovers are written into it.
inline bool Next_In_Range() { return gMultiYearPlan != 0 && gCalcColumn + 1 <= gToColumn; }
// The column has its preceding year in the range.
inline bool Has_Previous() { return gMultiYearPlan != 0 && gCalcColumn > gFromColumn; }

// INFLATE from the base year to the column's year; round flag 1 to the nearest multiple, 0 down.
inline double Indexed(int base, double amount, double multiple, int round_flag) {
  return Inflated(base, Calc_Year(), amount, multiple, round_flag);
}

// Runs fn for every row 1 to the worksheet's row count with the shared loop counter.
template <class F>
void For_Rows(int ws, F&& fn) {
  for (gLoopIndex = 1; gLoopIndex <= gWorksheetRowCount(ws); ++gLoopIndex) fn(static_cast<int>(gLoopIndex));
}

}  // namespace kvcr

// Declares the routine's error context ("kvcalcs3.NAME"); the body runs under the error tail.
#define KV_CR_STEP(name) basic::RoutineScope kv_scope_("kvcalcs3." name)
