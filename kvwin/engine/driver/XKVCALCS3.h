#pragma once
// Entry checks called from outside the engine: spouse rows, the sign rules of the columns after the
// first two blocks of years, the difference blocks of the Adjustment and Difference layouts and two
// warnings shown when a plan is saved, printed or its assumptions change.

#include "platform/basic/basic.h"

using basic::Int16;
using basic::Int32;

// The spouse rows as (worksheet, row) pairs ending with -1,-1, and the sign rules as (worksheet,
// row, code, message) quadruples ending with -1,-1,0,0.
extern const char* const kSpouseRows;
extern const char* const kSignRules;

// result := 1 when (worksheet, row) is a spouse row, else 0.
void EXPORT_CHECK_SPOUSE(Int16& worksheet, Int16& row, Int16& result);
// Applies the sign rule of one entered row to the columns from 2 x years + 1 on.
void EXPORT_CHECK_ADJUSTMENT(Int16& worksheet, Int16& row, Int16& changed, Int16& code, Int16& message);
// Fills the difference block of one worksheet (layouts 2 and 4).
void EXPORT_CALC_ADJDIFF(Int16& layout, Int16& worksheet, Int16& row_count);
// Message 175 and the columns (bit 2^c) whose Roth conversion income is above 100,000.
void EXPORT_CHECK_ROTHMSG(Int16& message, Int16& layout, Int32& columns, Int16& column_count, Int16& years);
// 180 or 293 when a column's state entries need the warning, else 0.
Int16 EXPORT_CHECK_MASSMSG(Int16& layout);
