// Stand-in for the itemized deduction limitation: the least the federal income steps need of it
// (the federal rule in full). The other steps of the module are in the XKVCALCS3_*.cpp sources.

#include "kvwin/engine/federal_tax/XKVCALCS3.h"

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

// Weak definitions: the full steps replace them (the tables stay ordinary definitions: a weak
// object with a constructor would be built twice once a full definition joins it).
#define KV_STANDIN __attribute__((weak))

KV_STANDIN double gAgiFloorPercent = 0;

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
