#pragma once
// The nonresident state calculation: the driver of one nonresident state's tax for the column
// gCalcColumn, the schedule lookup of the state's specification slot, the source income and the
// income ratio, and the nonresident steps the driver runs in a fixed order.
//
// A specification switch is a cell of a nonresident specification worksheet (108, 124 to 141) at
// the column gNrSpecColumn; it is on when it holds exactly 2. The steps take no arguments: they
// read and write the cell store at gCalcColumn and hand amounts on in cells, work slots and the
// globals below.

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/model/KVCELLS.h"
#include "platform/basic/basic.h"

using basic::Int16;

// While set, the nonresident calculation reports a column without a specification year once.
extern basic::Int16 gNrStatesChanged;

// ---- the driver and its shared routines -----------------------------------------------------------
void NR_STATE_CALCS();
// The totals column of a multi-nonresident plan: rows first to last summed over columns 2 to n-1.
void ADD_ACROSS(Int16 worksheet, Int16 first_row, Int16 last_row);
// 0 unless the cell holds the not-applicable or the blank mark.
void ZERO_CELL(double& cell);
// The calculated and fed rows of the nonresident worksheets of the column become 0.
void CLEAR_NONRES_WORKSHEETS();

// ---- schedule lookup and bracket tax --------------------------------------------------------------
void NR_FIND_ST_COL_(Int16& column);
// The latest schedule of the tax type (1 Regular, 2 Minimum, 3 Credit, 4 Supplementary, 5 Alternate)
// for the nonresident filing status [148,1] and the year; 0 and message 393 + type when none.
void NR_FIND_SCHED(Int16 tax_type, Int16& schedule);
void NR_GET_STATE_TAX(Int16 schedule, double income, double& tax, double& rate);
void NR_CALC_TAX(Int16 bracket, Int16 schedule, double income, double& tax, double& rate);

// ---- source income and the ratio ------------------------------------------------------------------
void NR_SOURCE_INCOME();
void CALC_NR_RATIO();

// ---- the steps ------------------------------------------------------------------------------------
void NR_STATE_AGI_ADJ();
void NR_STATE_AGI_DEDUCTIONS();
void NR_FED_TAX_FOR_STATE();
void NR_STATE_PERS_EX();
void NR_CA_PE_PHASEOUT();
void NR_PE_AMOUNT();
void NR_STATE_ITEM_DED();
void NR_STATE_MED_CAS_MISC(Int16 worksheet, Int16 spec_worksheet, double amount, double deduction, double& result);
void NR_STATE_CONTRIB();
void NR_STATE_TAXES();
void NR_STATE_INTEREST();
void NR_STATE_OTHER();
void NR_STATE_STD_DED();
void NR_STATE_TAXABLE();
void NR_STATE_REG_TAX();
void NR_ALT_STATE_BASE();
void NR_STATE_SUPPL_TAX();
void NR_STATE_CREDITS();
void NR_STATE_MIN_TAX();

// ---- the nonresident twins of the state rules ------------------------------------------------------
void NR_NE_ITDD_FLOOR();
void NR_NE_SUPP_TAX();
void NR_NC_PE_PHASEOUT();
void NR_CAL_MIN_TAX_CREDIT();
void NR_MAINE_CREDIT();
void NR_OHIO_JT_FIL_CR();
void NR_VIRGINIA_CREDIT();

// ---- globals of the nonresident calculation --------------------------------------------------------
extern Int16 gNrStateIndex;      // the column's nonresident state: specification slot gNrStateIndex + 2
extern double gNrRatio;          // the nonresident income ratio of the column
extern Int16 gNrCaMinTaxPass;    // 1 during the California minimum-tax pass
extern double gNrCaMinTaxCredit; // California minimum tax credit allowed
extern basic::Array1<Int16> gNrCapGainTaxUsed;  // (column 0-41) the capital-gain tax replaced the regular tax
extern Int16 gNrAltTaxUsed;      // the net tax was limited to the alternative base
extern Int16 gNrSpecColumn;      // the nonresident specification column of the column
extern Int16 gNoNrStateColumn;   // 1 when no specification column applies
extern Int16 gNrSchedIndex;      // the schedule NR_FIND_SCHED found
extern double gSourceTaxpayerWages, gSourceSpouseWages, gSourceTaxpayerSe, gSourceSpouseSe;
extern Int16 gNrItemizes;        // taxable income subtracted the itemized deductions
extern double gNrDeductionTaken, gNrScheduleTax, gNrScheduleRate, gNrAltRate;
extern double gPeAmount;         // NR_PE_AMOUNT's amount per exemption
extern double gNrContribAmount;  // contributions handed to NR_STATE_CONTRIB by the 2015 rule
extern double gNrNeLimitBase;    // Nebraska threshold of the nonresident calculation

// Message of a column whose year no nonresident specification column covers.
constexpr Int16 kMsgNoNrStateYear = 97;

// True when the nonresident specification switch (worksheet, row) is on at gNrSpecColumn.
bool Nr_Switch(Int16 worksheet, Int16 row);
// The value of a nonresident specification cell at gNrSpecColumn.
double Nr_Spec(Int16 worksheet, Int16 row);
// A step of worksheet 148 row `row` (ordinary plan) or of worksheet `worksheet` (multi-nonresident)
// takes part in the column's calculation.
bool Nr_Active(Int16 row, Int16 worksheet);
// The ratio goes on the tax (rows 148.23, 148.24) rather than on the income (148.7, 148.8).
bool Ratio_On_Tax();
// Wisconsin's capital gain exclusion (switch 128/2 beside the Wisconsin rule of switch 139/6) is
// taken off the state-source income, as Form 1NPR takes it in its Wisconsin column only, and not
// off the income the tax is figured on.
bool Wisconsin_Source_Gain_Rule();
// The nonresident filing status of the column ([148,1]).
inline double Nr_Status() { return Cell(148, 1); }
// The cell emptied as ZERO_CELL empties it.
inline void Nr_Clear(Int16 worksheet, Int16 row) { ZERO_CELL(Cell(worksheet, row)); }
// The worksheet is in use in the column being calculated.
inline bool Nr_Uses(Int16 worksheet) { return gCaseWsInUse(gCalcColumn, worksheet) != 0; }

// ---- per-state rules the nonresident steps call, kept with the New York and per-state rules -------
void NR_MASS_OFFSETS();
void NR_MASS_PARTC();
void KANSAS_NONRESIDENT_SUBTRACTIONS();
void OHIO_NONRESIDENT_SUBTRACTIONS();
void WISCONSIN_NR_ITEMIZED_PHASEOUT();
void NR_WISC_PHASEOUT();
void OHIO_LOW_INCOME_LIMIT(double& limit);
void RHODE_ISLAND_AMT_ALT_CG(double base, double split, double cap);
extern basic::Array1<double> gRiAmtLines;  // (0-30) lines of the Rhode Island capital-gain minimum tax
// The nonresident capital-gain tax, kept with the resident calculation.
void NR_STATE_ALT_CG_TAX();
