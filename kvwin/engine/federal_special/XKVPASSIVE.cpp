// Stand-in for the passive activity limits and the publicly traded partnerships: no passive
// amounts; the rental real-estate allowance follows its rule in full.

#include "kvwin/engine/federal_special/XKVPASSIVE.h"

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

// Stand-in steps: the full steps replace them (delete each one when its full step lands; two
// definitions of one name fail to link).
#define KV_STANDIN

KV_STANDIN Int16 gAmtPassiveMode = 0;
basic::Array2<double> gPtpResults{{1, 3}, {1, 15}};

KV_STANDIN void PTP_CALCS() {}
KV_STANDIN void PASSIVE1() {}
KV_STANDIN void PASSIVE1_POST() { Slot(42) = 0; }
KV_STANDIN void PASSIVE2() {}

KV_STANDIN void CALC_RE_EXEMP(double& agi, double& maximum, double& amount, double& allowance) {
  KV_STEP_OF("kvpassive", "CALC_RE_EXEMP");
  Trap_Void([&] {
    double status = Status();
    double threshold = status == 3 ? 50000 : 100000;
    maximum = status == 3 ? 12500 : 25000;
    if (status == 5 || (status == 3 && Cell(21, 2) == 2)) maximum = 0;
    allowance = Min(maximum - std::abs(amount), maximum) -
                ZIN(Rnd((agi - threshold) * 0.5));
  });
}

// ---- STAND-IN for the AMT passive posting and the AMT rental real-estate allowance: no amounts ----

#include "kvwin/engine/federal_tax/KVFEDTAX_uses.h"

void AMT_PASSIVE1_POST() {}
void AMT_RE_EXEMP() {}
