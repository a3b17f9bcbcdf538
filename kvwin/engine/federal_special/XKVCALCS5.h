#pragma once
// Capital gain netting, section 1231, foreign earned income, dependent care benefits, health
// coverage, sales tax, residence interest and charitable contributions (module XKVCALCS5).

#include <string>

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
// The sales tax table entries a calculation looked up that the utility library does not carry,
// which the calculation tells once a plan (message 995): each state or locality of a year is told
// the first time its table amount stands at 0 for want of the entry, and not at the
// recalculations after. The list of those found and not yet told, one line each, is handed to the
// notice by Take_Sales_Table_Gaps, which counts them told; Drop_Sales_Table_Gaps forgets the ones
// found by a calculation whose notices are not shown, so that a later one tells them.
constexpr Int16 kMsgSalesTableNotCarried = 995;
std::string Take_Sales_Table_Gaps();
void Drop_Sales_Table_Gaps();
// Every state and locality told to the plan is to be told again (an erased plan).
void Forget_Sales_Table_Gaps_Told();
void RESIDENCE_INTEREST();
// Charitable contributions of worksheet 13 (or 40 for the minimum tax) limited by the income base,
// with the used-carryover totals and the carryover layers of the calculation. Each contribution
// class is handed as its current amount and three result cells (carryover entered, carryover
// computed, amount allowed); on worksheet 13 the cells are rows (4, 5, 6, 7), (9, 10, 11, 12),
// (13, 14, 15, 16), (18, 19, 20, 21), (22, 23, 24, 25) and the total row 26.
void CHARITABLE(double& base, Int16& worksheet, basic::Array1<double>& totals, basic::Array2<double>& carryover,
                double& sixty, double& sixty_entered, double& sixty_computed, double& sixty_allowed,
                double& fifty, double& fifty_entered, double& fifty_computed, double& fifty_allowed,
                double& thirty, double& thirty_entered, double& thirty_computed, double& thirty_allowed,
                double& other_thirty, double& other_thirty_entered, double& other_thirty_computed,
                double& other_thirty_allowed,
                double& twenty, double& twenty_entered, double& twenty_computed, double& twenty_allowed,
                double& total);
// The qualified conservation contributions (from 2006): the total CHARITABLE allowed, two classes
// as above (worksheet 13 rows 28-31 and 33-36) and the total with them (row 37).
void CHARITABLE_CONSERVATION(double& base, Int16& worksheet, basic::Array1<double>& totals,
                             basic::Array2<double>& carryover, double& allowed_before,
                             double& first, double& first_entered, double& first_computed, double& first_allowed,
                             double& second, double& second_entered, double& second_computed,
                             double& second_allowed, double& total);
