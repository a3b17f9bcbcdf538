// STAND-IN for the passive activity limits and the publicly traded partnerships: no passive
// amounts; the rental real-estate allowance follows its rule in full.

#include "kvwin/engine/federal_special/XKVPASSIVE.h"

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

Int16 gAmtPassiveMode = 0;
basic::Array2<double> gPtpResults{{1, 3}, {1, 15}};

void PTP_CALCS() {}
void PASSIVE1() {}
void PASSIVE1_POST() { Slot(42) = 0; }
void PASSIVE2() {}

void CALC_RE_EXEMP(double& agi, double& maximum, double& amount, double& allowance) {
  KV_STEP("CALC_RE_EXEMP");
  Trap_Void([&] {
    double status = Status();
    double threshold = status == 3 ? 50000 : 100000;
    maximum = status == 3 ? 12500 : 25000;
    if (status == 5 || (status == 3 && W(21, 2) == 2)) maximum = 0;
    allowance = Min(maximum - std::abs(amount), maximum) -
                ZIN(Rnd((agi - threshold) * 0.5));
  });
}
