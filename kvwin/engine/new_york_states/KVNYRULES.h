#pragma once
// The New York and per-state rules the resident state calculation calls.

#include <string>

#include "platform/basic/basic.h"

using basic::Int16;

// ---- the New York schedule lists (XKVSCHEDULES) ------------------------------------------------------
// Entries 0 to 122 hold the comma lists: a rate set is the State bracket count, its pairs (upper
// limit, rate percent), then the City bracket count and its triples (upper limit, tax at the
// bracket's start, rate percent); a standard-deduction set holds seven amounts, one per filing
// status. Entry 123 stays empty.
extern basic::Array1<std::string> gNySchedLists;  // (0-123)
extern Int16 gNySchedIndex;                       // the selected entry (0-based)
extern Int16 gNySchedPos;                         // 1-based start of the next item
void Initialize_Ny_Brackets();
void Set_NySched_Data_Index(Int16& number);
void Get_NySched_Data(std::string& item);
// The first rate set of a tax year (Single and Separate; +1 Joint, +2 Head of household) and its
// standard-deduction set; 0 before 1987.
Int16 Ny_Rate_Set(Int16 year);
Int16 Ny_Std_Deduction_Set(Int16 year);

// ---- the New York schedules of each column (XKVSTATE3), built by NY_BUILD --------------------------
// Columns 0 to 41, like every per-column table; a plan has up to 40 columns.
extern basic::Array1<Int16> gNyStateBracketCount, gNyCityBracketCount;
extern basic::Array3<double> gNyStateBrackets, gNyCityBrackets;  // (column, bracket 1-20, 1 limit 2 rate 3 base)
extern basic::Array1<double> gNyStdDeduction;                   // (column 0-41)
extern double gNyFilingStatus;                                  // of the column last handled
// 1 while the New York tables must be rebuilt; the driver sets it with each schedule rebuild.
extern Int16 gRebuildNySchedules;
inline Int16& gNyBuildPending = gRebuildNySchedules;
extern double gNySuppTax, gNySuppRate, gNycSuppTax, gNycSuppRate;
void CLEAR_NY();

// ---- New York State and City steps (XKVSTATE2) -------------------------------------------------------
extern double gNyExcessAgi, gNyPhaseFraction;
extern double gNyItemizedDeduction, gNyItemizedReduction, gExemptionAmount;
extern double gTaxpayerWages, gSpouseWages, gTaxpayerSeIncome, gSpouseSeIncome;
extern double gNycExclusionBase, gNycExclusion, gNycEarningsBase;
void CALC_NYC_SUPP_TAX(double agi, double& taxable, double tax, double& supplemental, double& rate);
void NY_PHASEOUT(double filing_status, double income, double amount, double& reduction);
void NYC_EXCLUSION();
double FNROUNDNY(double x);
double FNROUNDPLACE(double x, double places);

// ---- New York unearned-income and mobility taxes (XKVNY) --------------------------------------------
void NY_UNEARNED_TAX();
void NY_MCTMT();

extern double gNeItemFloorBase;  // threshold left by NE_ITDD_FLOOR
// Nebraska: the limitation of itemized deductions (1993 to 2005) and the additional tax.
void NE_ITDD_FLOOR();
void NE_SUPP_TAX();
void NY_BUILD();
void NY_NONRES();
// The caller's taxable income is set to 0 when negative (from 2005).
void CALC_NY_SUPP_TAX(double agi, double& taxable, double tax, double& supplemental, double& rate);
// A gain absorbs as much of a loss as it can (and no more than the limit).
void OFFSET(double& gain, double& loss);
void LIMITED_OFFSET(double& gain, double& loss, double& limit);
void MASS_OFFSETS();
void NR_MASS_OFFSETS();
void MASS_PARTC();
void CAL_MIN_TAX_CREDIT();
void CONN_PHASEOUT(double filing_status, double income, double& deduction);
void CONN_PHASEOUT_POST10(double filing_status, double agi, double& taxable, double& amount);
// The Connecticut rate schedule of the years to 1991 (City tax row of worksheet 61).
void CONN_RATE_SCHED();
// Ceiling; the band walker of the Connecticut credit bands.
double FNROUNDUP(double x);
extern double gBandBottom, gBandTop;
void BOTTOM_TOP();
void WISC_PHASEOUT();
void NR_WISC_PHASEOUT();
// The Wisconsin share of the federal limitation of itemized deductions, from 2013 (52.22; the
// nonresident twin 152.19).
void WISCONSIN_ITEMIZED_PHASEOUT();
void WISCONSIN_NR_ITEMIZED_PHASEOUT();
void ALABAMA_PHASEOUT(double filing_status, double income, double minimum, double maximum, double& deduction);
double MAINE_PHASEOUT(double income, double filing_status);
// The Maine personal exemption deduction after its phase-out from 2018, on the Maine adjusted gross
// income; a trust or an estate keeps the exemption whole.
double MAINE_PE_PHASEOUT(double income, double filing_status, double exemption);
void ARKANSAS_LOWER_INCOME_SCHEDULE(double income, double& tax, double& reduction, Int16 mode);
void ARKANSAS_TAX_TABLE_POST16(double& income, double& tax, Int16 mode);
// Exemption rules.
extern double gMinnExemptionAmount;
void CA_PE_PHASEOUT();
void NC_PE_PHASEOUT();
void ALABAMA_PERS_EX(double exemptions, double dependents, double income, double& result);
void MARYLAND_PERS_EX(double filing_status, double kind1, double kind2, double kind3, double& result);
void HAWAII_PERS_EX(double filing_status, double income, double amount, double second_amount, double count,
                    double second_count, double& result, double& credit);
void OREGON_PERSONAL_EXEMPTION(double amount, double& result);
// Rhode Island worksheets of the capital-gain bands: lines 1-38 of the regular tax worksheet and
// lines 1-28 (29: the marginal rate) of the minimum tax worksheet.
extern basic::Array1<double> gRiCapGainLines;  // (0-41)
extern basic::Array1<double> gRiAmtLines;      // (0-30)
void RHODE_ISLAND_CAP_GAIN(double income, double filing_status);
void RHODE_ISLAND_AMT_ALT_CG(double base, double split, double cap);
void MINN_PERSONAL_EXEMPTION();
void DC_PERSONAL_EXEMPTION_PHASEOUT(double income, double addition, double amount, double count, double& result);
void OHIO_PERSONAL_EXEMPTION(double income, double count, double& result);
void ILLINOIS_PE_LIMIT(double income, double filing_status, double& result);
// Adjusted gross income rules.
void KANSAS_SUBTRACTIONS();
void OHIO_SUBTRACTIONS();
// The nonresident twins (worksheet 180) and the Ohio low-income limit from 2017.
void KANSAS_NONRESIDENT_SUBTRACTIONS();
void OHIO_NONRESIDENT_SUBTRACTIONS();
void OHIO_LOW_INCOME_LIMIT(double& limit);
// Credit rules.
void CONN_CREDIT(double income, double filing_status, double& percentage);
void OHIO_JT_FIL_CR();
// The City school tax credit, a negative amount: the fixed amount when the income for it (the
// federal adjusted gross income) is at most 250,000, and the rate reduction amount on the City
// taxable income `income` when that is at most 500,000; a negative `income` is set to 0.
void NYC_SCHOOL_CREDIT(double& income, double fixed_amount_income, double& credit);
void MAINE_CREDIT();
void VIRGINIA_CREDIT();
void OTHER_NY_CREDIT();
// The credit rules (specification worksheet 106 or 107) of the credit being computed, and the
// resident income and tax the two-layer method reads.
extern basic::Array1<double> gCreditSpecRows;  // (0-50)
extern double gCreditResIncome, gCreditResTax;
void Load_Credit_Rules(Int16 worksheet, Int16 spec_column);
void NEW_YORK_CREDIT_ITEMS(double& income, double& tax);
void RESIDENT_CREDIT_ITEMS(double& income, double& tax);
// The two-layer credit: the larger income base with its tax, then the smaller with its tax.
void CONN_CRED3(double& larger_income, double& larger_tax, double& smaller_income, double& smaller_tax);
void OTHER_STATE_CREDIT();
// Of the nonresident calculation: the nonresident specification column of the column being
// calculated, and 1 when the nonresident state's alternative tax gave its tax.
extern Int16 gNrSpecColumn, gNrAltTaxUsed;
extern Int16 gNrItemizes;  // 1 when the nonresident calculation subtracted the itemized deductions
// The nonresident state calculation of the column.
void NR_STATE_CALCS();
