#pragma once
// Per-column federal rate schedules (module XKVLUMP).
// STAND-IN: builds only the two thresholds of each column's year and filing status that the
// taxable income and itemized deduction steps read; the bracket tables come with the full step.

#include "platform/basic/basic.h"

using basic::Int16;

extern basic::Array1<double> gPhaseoutBase;   // (column 0-21) exemption phase-out threshold
extern basic::Array1<double> gPhaseoutBase2;  // (column 0-21) itemized limitation threshold
void BUILD_SCHEDULES(Int16& year, double& status);
