// Stand-in for the IRA deduction, the AGI-dependent exclusions and adjustments and the itemized
// deduction limitation: the least the federal income steps need of them. The limitation follows
// the federal rule in full; the others leave no deduction or exclusion.

#include "kvwin/engine/federal_tax/XKVCALCS3.h"

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

// Weak definitions: the full steps replace them (the tables stay ordinary definitions: a weak
// object with a constructor would be built twice once a full definition joins it).
#define KV_STANDIN __attribute__((weak))

KV_STANDIN double gIraDeductionTaxpayer = 0, gIraDeductionSpouse = 0;
KV_STANDIN Int16 gIraAmtPass = 0;
KV_STANDIN Int16 gEBondsAmtPass = 0;
KV_STANDIN double gAgiFloorPercent = 0;

KV_STANDIN void IRA() {
  KV_STEP_OF("kvcalcs3", "IRA");
  gIraDeductionTaxpayer = 0;
  gIraDeductionSpouse = 0;
}

KV_STANDIN void E_BONDS() {
  KV_STEP_OF("kvcalcs3", "E_BONDS");
  Trap_Void([&] {
    W(98, 6) = 0;
    W(98, 7) = 0;
    Slot(83) = 0;
  });
}

KV_STANDIN void ADOPTION_EXCLUSION() {}

KV_STANDIN void ED_LOAN_INTEREST() {
  KV_STEP_OF("kvcalcs3", "ED_LOAN_INTEREST");
  Trap_Void([&] { W(98, 13) = 0; });
}

KV_STANDIN void HOPE_DEDUCTION() {
  KV_STEP_OF("kvcalcs3", "HOPE_DEDUCTION");
  Trap_Void([&] { W(97, 19) = 0; });
}

KV_STANDIN void DOMESTIC_DEDUCTION() {
  KV_STEP_OF("kvcalcs3", "DOMESTIC_DEDUCTION");
  Trap_Void([&] { W(164, 13) = 0; });
}

KV_STANDIN void COMPUTE_AGI_FLOOR(double& status, double& agi, double& total, double& outside, double& under,
                       double& limitation, double& after, double& allowed) {
  KV_STEP_OF("kvcalcs3", "COMPUTE_AGI_FLOOR");
  Trap_Void([&] {
    int y = Year();
    under = ZIN(total - outside);
    double threshold = gPhaseoutBase2(gCalcColumn);
    if (status == 3) threshold = threshold / 2;
    double rate = agi > threshold ? 3 : 0;
    double reduction = Rnd(0.03 * ZIN(agi - threshold));
    if (reduction > 0.8 * under) {
      rate = 0;
      reduction = Rnd(0.8 * under);
    }
    if (y == 2006 || y == 2007) {
      reduction = Rnd(reduction * 2 / 3);
      rate = rate * 2 / 3;
    } else if (y == 2008 || y == 2009) {
      reduction = Rnd(reduction / 3);
      rate = rate / 3;
    } else if ((y >= 2010 && y <= 2012) || (y >= 2018 && y <= 2025)) {
      reduction = 0;
      rate = 0;
    }
    limitation = -reduction;
    after = ZIN(under + limitation);
    allowed = after + outside;
    gAgiFloorPercent = rate;
  });
}
