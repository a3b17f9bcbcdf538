// STAND-IN for the self-employment tax, the retirement plan deductions and the taxable social
// security benefits: the least the federal income steps need of them (no tax, no deduction, no
// taxable benefits).

#include "kvwin/engine/federal_tax/XKVCALCS4.h"

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

double gTaxableBenefits = 0;
Int16 gSsAmtPass = 0;

void SELF_EMPL() {
  KV_STEP("SELF_EMPL");
  Trap_Void([&] {
    W(3, 19) = 0;
    W(23, 1) = 0;
    W(23, 2) = 0;
    Slot(55) = 0;
    Slot(56) = 0;
  });
}

void TAXPAYER_KEOGH() {}
void SPOUSE_KEOGH() {}

void SOCIAL_SECURITY() {
  KV_STEP("SOCIAL_SECURITY");
  Trap_Void([&] {
    gTaxableBenefits = 0;
    if (gSsAmtPass == 0) Slot(81) = 0;
  });
}
