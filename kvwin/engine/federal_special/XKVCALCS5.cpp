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


KV_STANDIN void TAXPAYER_FOREIGN_INCOME() {}
KV_STANDIN void SPOUSE_FOREIGN_INCOME() {}



// ---- STAND-IN for the foreign earned income recomputation, the credits and the Medicare and
// investment income taxes that the federal tax sequence calls: none computes an amount ----

#include "kvwin/engine/federal_tax/KVFEDTAX_uses.h"

Int16 gAmtTailOnly = 0;
Int16 gChildAmtGiven = 0;

void FOREIGN_EARNED_INCOME_TAX() {}
void AMT_FOREIGN_TENT_MIN_TAX() {}
