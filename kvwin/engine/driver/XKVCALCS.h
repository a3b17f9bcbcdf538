#pragma once
// The calculation engine's shared ground: the module-wide state every step reads and writes, the
// cell notation of the steps, the per-column work slots and the numeric helpers (rounding, lesser
// and greater, price indexing). The steps take no arguments: they work on the column gCalcColumn
// and hand amounts on through the cells, the work slots and these globals.
//
// Cell notation, the one the whole engine uses: Cell(W, R) is worksheet W, row R of the column
// being calculated; Cell(W, R, c) the same row in column c. Slot(k) is work slot k of the column
// being calculated, Slot(k, c) of column c. Put_NA marks a cell not applicable; Is_Fed tells a row
// fed by its subworksheet; Calc_Year and Column_Year give the tax years.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "kvwin/engine/driver/KVDEPS.h"
#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/engine/driver/XKVCALCS5.h"

// ---- sizes ---------------------------------------------------------------------------------------
constexpr Int16 kMaxPlanColumns = 40;    // a plan has at most 40 data columns
constexpr Int16 kEngineLastColumn = 41;  // per-column engine tables run 0..41
constexpr Int16 kLastWorkSlot = 150;     // work slots 0..150 per engine column

// ---- loop and column state -------------------------------------------------------------------------
extern Int16 gCalcColumn;     // the column the engine works on
extern Int16 gFromColumn;     // first column of the case being calculated
extern Int16 gToColumn;       // last column of the case being calculated
extern Int16 gCaseLoop;       // case counter of the case loops
extern Int16 gLoopIndex;      // shared loop counter; no value survives a call into another step
extern Int16 gItemLoopIndex;  // activity item slot of the item checks
extern Int16 gSchedColumn;    // column whose rate schedules are built; also a loop variable

// ---- constants set before every calculation ----------------------------------------------------------
extern double gRoundHalf;                 // 0.500001
extern double gMoneyUnit;                 // Round_Amount(1 / gRoundScale)
extern basic::Array1<double> gCpiChanges; // (0-50) yearly change figures by year - 1991
extern Int16 gCpiLastYear;                // 2017
extern Int16 gSalesTaxEndYear;            // 15000: no end year
extern Int16 gNewestYear;                 // 2018
extern basic::Array1<Int16> gPassiveResultCodes;  // (1-15) the result category numbers 1..15

// ---- pass control -------------------------------------------------------------------------------------
extern Int16 gCalcDone;          // 1 after a completed MAIN_LOOP pass
extern Int16 gCalcAgain;         // 1 asks MAIN_LOOP to repeat its case loop in a minor-child run
extern Int16 gParentChildRun;    // 1 while the minor-child analysis reruns the chain
extern Int16 gRebuildSchedules;  // the federal rate schedules must be rebuilt before the next pass
extern Int16 gSpouseLayout;      // 1 in the Taxpayer & Spouse layout

// ---- scratch amounts (set before read within one step) ----------------------------------------------
extern double gTempAmount;
extern double gTempAmount2;
extern double gTempDivisor;
extern double gPhaseoutExcess;
extern double gPhaseoutSteps;

// ---- per-column work slots ----------------------------------------------------------------------------
extern basic::Array2<double> gColumnWork;  // (column 0-41, slot 0-150)

// ---- per-column flag and amount arrays (column 0-41) --------------------------------------------------
extern basic::Array1<Int16> gColumnFlags;           // 1: under the itemize comparison, standard pending
extern basic::Array1<Int16> gForceItemize;          // 1: itemized deductions forced
extern basic::Array1<Int16> gWs88SubtractFlag;      // the penalty step asks for a recomputation
extern basic::Array1<Int16> gWs88AddFlag;
extern basic::Array1<Int16> gRetryTaxFlag;          // the penalty step asks for the tax again
extern basic::Array1<Int16> gInstallmentRetryFlag;  // the 1993 installment election asks for the tax again
extern basic::Array1<Int16> gInstallmentElectFlag;  // the two later stages of the 1993 election
extern basic::Array1<Int16> gInstallmentPostFlag;
extern basic::Array1<double> gTaxTotalStd;    // tax total with the standard deduction
extern basic::Array1<double> gTaxTotalItm;    // tax total with itemizing forced
extern basic::Array1<double> gWs14Row48Std;   // Round_Amount([14,48]) of the two computations
extern basic::Array1<double> gWs14Row48Itm;
extern basic::Array1<double> gCarryTotalStd;  // credits carried of the two computations
extern basic::Array1<double> gCarryTotalItm;
extern basic::Array1<double> gStateLoopDiff;      // latest difference of the state-tax deduction iteration
extern basic::Array1<double> gStateLoopPrevDiff;  // previous difference

// ---- single values of the column sequence --------------------------------------------------------------
extern Int16 gSpouseDeductionAdjusted;   // 1 once the itemize comparison of the column is decided
extern Int16 gDeductionRerun;            // 1 while the state-tax deduction iteration repeats the deductions
extern Int16 gStateLoopRounds;           // rounds of that iteration
extern Int16 gQualifiedDeductionPending; // -1 while a 2018-2025 column waits for the qualified deductions
extern Int16 gStateLoopNeeded;           // the state-tax deduction iteration is needed for the column
extern double gStateLoopEstimate;        // copy of [111,10]
extern double gStateLoopDeducted;        // copy of [7,10]
extern Int16 gStateLoopProgress;         // 1 when a round shrank some later column's difference
extern Int16 gChildStateLoop;            // a child column holds a state choice of 2
extern basic::Array1<Int16> gFinalPassFlags;  // (0-2) read by the parent/child computation
extern double gMultiNrAmount112;         // multi-nonresident amounts kept for worksheets 112 and 113
extern double gMultiNrAmount113;

// ---- cell notation -----------------------------------------------------------------------------------
inline double& Cell(Int16 ws, Int16 row) { return gCellValues(ws, row, gCalcColumn); }
inline double& Cell(Int16 ws, Int16 row, Int16 col) { return gCellValues(ws, row, col); }
inline double& Slot(Int16 k) { return gColumnWork(gCalcColumn, k); }
inline double& Slot(Int16 k, Int16 col) { return gColumnWork(col, k); }
inline Int16 Row_Type_At(Int16 ws, Int16 row) { return gRowTypes(ws, row); }
// A row is fed when its active subworksheet fills it (row type 2).
inline bool Is_Fed(Int16 ws, Int16 row) { return gRowTypes(ws, row) == rtFed; }
inline bool Is_NA_Cell(Int16 ws, Int16 row) { return basic::Is_NA(Cell(ws, row)); }
inline void Put_NA(Int16 ws, Int16 row) { Cell(ws, row) = basic::NotApplicableMark; }
inline void Put_NA(Int16 ws, Int16 row, Int16 col) { Cell(ws, row, col) = basic::NotApplicableMark; }
inline void Put_Blank(Int16 ws, Int16 row, Int16 col) { Cell(ws, row, col) = basic::BlankMark; }
// The tax year of the column being calculated, and of column c.
inline Int16 Calc_Year() { return gColumnYears(gCalcColumn); }
inline Int16 Column_Year(Int16 col) { return gColumnYears(col); }

// Elements first..last of a one-dimensional table set to a value, as a loop over them sets them:
// when both ends lie inside the table the run is filled at once, otherwise the loop runs and
// raises error 9 where it leaves the table.
template <class T>
void Fill_Elements(basic::Array1<T>& table, long first, long last, T value) {
  if (first <= last && first >= table.LBound() && last <= table.UBound()) {
    T* from = &table(first);
    const size_t count = static_cast<size_t>(last - first + 1);
    // A value of zero bytes (0, +0.0) is cleared as bytes, which the compiler does far faster.
    const auto bytes = std::bit_cast<std::array<unsigned char, sizeof(T)>>(value);
    if (std::all_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b == 0; }))
      std::memset(static_cast<void*>(from), 0, count * sizeof(T));
    else
      std::fill(from, from + count, value);
    return;
  }
  for (long i = first; i <= last; ++i) table(i) = value;
}

// ---- numeric helpers -----------------------------------------------------------------------------------
// x when x >= 0, else 0.
inline double Zero_If_Negative(const double& x) { return x >= 0 ? x : 0.0; }
// x rounded to cents, halves away from zero (with gRoundHalf).
double FNROUND2(const double& x);
// b when a >= b, else a.
inline double FNLESSER(const double& a, const double& b) { return a >= b ? b : a; }
// a when a > b, else b.
inline double FNGREATER(const double& a, const double& b) { return a > b ? a : b; }
// The amount indexed from the base year to the target year in multiples of the unit (round flag 1:
// to the nearest unit, else down), never below the amount. Keeps the caller's comma list.
void INFLATE(const Int16& base_year, const Int16& target_year, const double& amount, const double& unit,
             const Int16& round_flag, double& result);

// ---- the engine entry and its main loop -------------------------------------------------------------------
// Messages of the driver's own checks.
constexpr Int16 kMsgNotSettled = 945;       // a column's reruns did not settle within their bound
constexpr Int16 kMsgNoFilingStatus = 946;   // a column has no filing status: nothing was calculated
// The most times one column is computed again at the request of the penalty step or the 1993
// election within one pass; beyond it the column keeps its last values.
constexpr Int16 kColumnRerunLimit = 25;
// The column named by message 946 (0 when none).
extern Int16 gMissingStatusColumn;

// The one entry of the calculation engine.
void KVCALCS_MAIN();
// One pass of the federal and state calculation over every column.
void MAIN_LOOP();
// Whether the state-tax deduction iteration is needed for the column, and its two amounts.
void SET_UP_STATE_LOOP();
// Closes a column: the 1993 election, the refundable credits, [1,28] and [10,44].
void FINISH_OUT();
// Moves the K-1 amounts of small-interest owners and unsold items between the column and the one
// before it.
void SWAP_WORKSHEET_ROWS();

// The law lists of the engine entry and of INFLATE (read with RESTORE / READ).
extern const char* const kCpiChangeList;   // yearly change figures 1992-2018
extern const char* const kPriceIndexList;  // price-index sums 1984-2016

// Sizes every table of the engine state to its shape and zeroes it, the message queue included
// (start-up and tests).
void Init_Engine_State();
