#pragma once
// Self-employment tax, retirement plan deductions and taxable social security benefits
// (module XKVCALCS4).
// STAND-IN: only what the federal income steps call; the full steps replace it.

#include "platform/basic/basic.h"

using basic::Int16;

void SELF_EMPL();        // [3,19], work slots 55 and 56, [23,1], [23,2]
void TAXPAYER_KEOGH();   // [3,17]
void SPOUSE_KEOGH();     // [3,18]
// Taxable social security benefits; the minimum tax pass flag.
extern double gTaxableBenefits;
extern Int16 gSsAmtPass;
void SOCIAL_SECURITY();
