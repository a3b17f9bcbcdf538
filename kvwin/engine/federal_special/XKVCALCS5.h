#pragma once
// Capital gain netting, section 1231, foreign earned income, dependent care benefits, health
// coverage, sales tax, residence interest and charitable contributions (module XKVCALCS5).
// STAND-IN: only what the federal income steps call; the full steps replace it.

#include "platform/basic/basic.h"

using basic::Int16;

// Capital gain and loss netting of gNetShortTermGain and gNetLongTermGain: the results.
extern double gNetCapitalGain, gCapitalGainIncome, gCapitalLossAllowed, gShortTermLossCarryover,
    gLongTermLossCarryover, gCapitalGainDeduction;
void CAP_GAIN_LOSS();
void SEC_1231();
void TAXPAYER_FOREIGN_INCOME();
void SPOUSE_FOREIGN_INCOME();
void DEP_CARE_EXCLUSION();
// Health coverage credit and payment; leaves in gPtcRepaymentLimit the limit of the advance
// payments that the self-employed health insurance deduction takes into account.
extern double gPtcRepaymentLimit;
void HEALTH_CREDIT_AND_PENALTY();
void SALES_TAX();
void RESIDENCE_INTEREST();
// Charitable contributions of worksheet 13 (or 40) with their carryover tables.
void CHARITABLE(double& base, Int16 worksheet, basic::Array1<double>& totals,
                basic::Array2<double>& carryover);
void CHARITABLE_CONSERVATION(double& base, Int16 worksheet, basic::Array1<double>& totals,
                             basic::Array2<double>& carryover);
