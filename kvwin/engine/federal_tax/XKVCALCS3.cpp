// STAND-IN for the IRA deduction and the AGI-dependent exclusions and adjustments: the least the
// federal income steps need of them (no deduction, no exclusion).

#include "kvwin/engine/federal_tax/XKVCALCS3.h"

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

double gIraDeductionTaxpayer = 0, gIraDeductionSpouse = 0;
Int16 gIraAmtPass = 0;
Int16 gEBondsAmtPass = 0;

void IRA() {
  KV_STEP("IRA");
  gIraDeductionTaxpayer = 0;
  gIraDeductionSpouse = 0;
}

void E_BONDS() {
  KV_STEP("E_BONDS");
  Trap_Void([&] {
    W(98, 6) = 0;
    W(98, 7) = 0;
    Slot(83) = 0;
  });
}

void ADOPTION_EXCLUSION() {}

void ED_LOAN_INTEREST() {
  KV_STEP("ED_LOAN_INTEREST");
  Trap_Void([&] { W(98, 13) = 0; });
}

void HOPE_DEDUCTION() {
  KV_STEP("HOPE_DEDUCTION");
  Trap_Void([&] { W(97, 19) = 0; });
}

void DOMESTIC_DEDUCTION() {
  KV_STEP("DOMESTIC_DEDUCTION");
  Trap_Void([&] { W(164, 13) = 0; });
}
