// Stand-in for the self-employment tax, the retirement plan deductions and the taxable social
// security benefits: the least the federal income steps need of them (no tax, no deduction, no
// taxable benefits).

#include "kvwin/engine/federal_tax/XKVCALCS4.h"

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

// Weak definitions: the full steps replace them (the tables stay ordinary definitions: a weak
// object with a constructor would be built twice once a full definition joins it).
#define KV_STANDIN __attribute__((weak))

KV_STANDIN double gTaxableBenefits = 0;
KV_STANDIN Int16 gSsAmtPass = 0;

KV_STANDIN void SELF_EMPL() {
  KV_STEP_OF("kvcalcs4", "SELF_EMPL");
  Trap_Void([&] {
    W(3, 19) = 0;
    W(23, 1) = 0;
    W(23, 2) = 0;
    Slot(55) = 0;
    Slot(56) = 0;
  });
}

KV_STANDIN void TAXPAYER_KEOGH() {}
KV_STANDIN void SPOUSE_KEOGH() {}

KV_STANDIN void SOCIAL_SECURITY() {
  KV_STEP_OF("kvcalcs4", "SOCIAL_SECURITY");
  Trap_Void([&] {
    gTaxableBenefits = 0;
    if (gSsAmtPass == 0) Slot(81) = 0;
  });
}
