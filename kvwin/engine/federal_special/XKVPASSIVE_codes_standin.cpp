// STAND-IN for the passive activity totals by passive income code (0-16) that the earned income
// credit reads: they stay 0 until the passive activity steps fill them. The passive activity steps
// replace this file with their own definitions.

#include "platform/basic/basic.h"

basic::Array1<double> gPassiveCodeTotals{{0, 16}};
basic::Array1<double> gPtpCodeIncome{{0, 16}};
basic::Array1<double> gPtpCodeLoss{{0, 16}};
