// The state the federal special computations share: the passive amounts by income code and the
// area's reset.

#include "kvwin/engine/federal_special/KVSPECIAL.h"

basic::Array1<double> gPassiveCodeAmounts{{0, 16}};
basic::Array1<double> gPassiveCodeTotals{{0, 16}};
basic::Array1<double> gPtpCodeIncome{{0, 16}};
basic::Array1<double> gPtpCodeLoss{{0, 16}};

void Reset_Federal_Special_State() {
  gPassiveCodeAmounts.Erase();
  gPassiveCodeTotals.Erase();
  gPtpCodeIncome.Erase();
  gPtpCodeLoss.Erase();
}
