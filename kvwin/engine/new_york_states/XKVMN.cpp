// Minnesota rule: the personal exemption phase-out of 2011 and 2012.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"

double gMinnExemptionAmount = 0;
KV_WORKING_STATE(gMinnExemptionAmount);

void MINN_PERSONAL_EXEMPTION() {
  basic::RoutineScope scope("XKVMN.MINN_PERSONAL_EXEMPTION");
  Trap_Void([&] {
    gMinnExemptionAmount = kveng::Inflated(1988, Calc_Year(), 2000, 50, 0);
    const double e = Zero_If_Negative(Cell(1, 6) - gPhaseoutBase(gCalcColumn));
    if (!(e > 0)) return;
    const double s = std::ceil(e / (Cell(1, 1) == 3 ? 1250 : 2500));
    const double p = FNLESSER(2 * s, 100);
    gMinnExemptionAmount = (1 - p / 100) * gMinnExemptionAmount;
  });
}
