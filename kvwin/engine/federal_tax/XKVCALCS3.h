#pragma once
// Social security wage bases, IRA deduction, the AGI-dependent exclusions and adjustments and the
// itemized deduction limitation (module XKVCALCS3).
// STAND-IN: only what the federal income steps call; the full steps replace it.

#include "platform/basic/basic.h"

using basic::Int16;

// IRA deductions of taxpayer and spouse; the minimum tax pass flag.
extern double gIraDeductionTaxpayer, gIraDeductionSpouse;
extern Int16 gIraAmtPass;
void IRA();

// Savings-bond interest exclusion and its minimum tax pass flag.
extern Int16 gEBondsAmtPass;
void E_BONDS();
void ADOPTION_EXCLUSION();
void ED_LOAN_INTEREST();
void HOPE_DEDUCTION();
void DOMESTIC_DEDUCTION();

// The overall limitation of itemized deductions by AGI (federal call); leaves its marginal rate
// in gItemizedLimitRate.
extern double gItemizedLimitRate;
void COMPUTE_AGI_FLOOR(double& status, double& agi, double& total, double& outside, double& under,
                       double& limitation, double& after, double& allowed);
