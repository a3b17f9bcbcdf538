#pragma once
// Passive activity limits, the rental real-estate allowance and publicly traded partnerships.
// STAND-IN: only what the federal income steps call; the full steps replace it.

#include "platform/basic/basic.h"

using basic::Int16;

extern Int16 gAmtPassiveMode;              // 1: the passive steps work on the AMT amounts
extern basic::Array2<double> gPtpResults;  // (array 1-3, entry 1-15) partnership results
void PTP_CALCS();
void PASSIVE1();
void PASSIVE1_POST();
void PASSIVE2();
void CALC_RE_EXEMP(double& agi, double& maximum, double& amount, double& allowance);
