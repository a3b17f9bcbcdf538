#pragma once
// The New York and per-state rules the resident state calculation calls.

#include "platform/basic/basic.h"

using basic::Int16;

// New York schedules of each column (1-20), built by NY_BUILD.
extern basic::Array1<Int16> gNyStateBracketCount, gNyCityBracketCount;
extern basic::Array3<double> gNyStateBrackets, gNyCityBrackets;  // (column, bracket 1-20, value 1-3)
extern basic::Array1<double> gNyStdDeduction;                   // (column 0-21)
extern Int16 gNyBuildPending;
extern double gNySuppTax, gNySuppRate;

extern double gNeItemFloorBase;  // threshold left by NE_ITDD_FLOOR
void NY_BUILD();
void NY_NONRES();
void CALC_NY_SUPP_TAX(double agi, double taxable, double tax, double& supplemental, double& rate);
void MASS_OFFSETS();
void MASS_PARTC();
void CAL_MIN_TAX_CREDIT();
void CONN_PHASEOUT(double filing_status, double income, double& deduction);
void CONN_PHASEOUT_POST10(double filing_status, double agi, double& taxable, double& amount);
void WISC_PHASEOUT();
void ALABAMA_PHASEOUT(double filing_status, double income, double minimum, double maximum, double& deduction);
double MAINE_PHASEOUT(double income, double filing_status);
void ARKANSAS_LOWER_INCOME_SCHEDULE(double income, double& tax, double& reduction, Int16 mode);
void ARKANSAS_TAX_TABLE_POST16(double income, double& tax, Int16 mode);
// Exemption rules.
extern double gMinnExemptionAmount;
void CA_PE_PHASEOUT();
void NC_PE_PHASEOUT();
void ALABAMA_PERS_EX(double exemptions, double dependents, double income, double& result);
void MARYLAND_PERS_EX(double filing_status, double kind1, double kind2, double kind3, double& result);
void HAWAII_PERS_EX(double filing_status, double income, double amount, double second_amount, double count,
                    double second_count, double& result, double& credit);
void OREGON_PERSONAL_EXEMPTION(double amount, double& result);
void MINN_PERSONAL_EXEMPTION();
void DC_PERSONAL_EXEMPTION_PHASEOUT(double income, double addition, double amount, double count, double& result);
void OHIO_PERSONAL_EXEMPTION(double income, double count, double& result);
void ILLINOIS_PE_LIMIT(double income, double filing_status, double& result);
// Adjusted gross income rules.
void KANSAS_SUBTRACTIONS();
void OHIO_SUBTRACTIONS();
// Credit rules.
void CONN_CREDIT(double income, double filing_status, double& percentage);
void OHIO_JT_FIL_CR();
void NYC_SCHOOL_CREDIT(double income, double& credit);
void MAINE_CREDIT();
void VIRGINIA_CREDIT();
void OTHER_NY_CREDIT();
void OTHER_STATE_CREDIT();
// The nonresident state calculation of the column.
void NR_STATE_CALCS();
