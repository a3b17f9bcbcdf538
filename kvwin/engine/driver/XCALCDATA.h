#pragma once
// The engine's comma lists: one sequential reader over one list at a time (RESTORE / READ), the
// row sums over "worksheet,row,row,..." lists and the year-ruled not-applicable marking. All of
// them work on the column being calculated (gCalcColumn).

#include <string>

#include "platform/basic/basic.h"

using basic::Int16;

extern std::string gDataList;  // the list being read
extern Int16 gDataPos;         // 1-based position of its next field

// Makes list the list being read, from its start.
void RESTORE(const std::string& list);
// Reads the next number of the list (an empty field reads 0). Reading past the last field is a
// run-time error.
void READ(double& target);
void READ(Int16& target);
// Sum of the listed rows "ws,row,row,..." in the current column; cells holding either marker are
// left out.
void Addem(const std::string& list, double& result);
double Addem(const std::string& list);
// Marks the listed rows not applicable in the current column, or clears their marks, by the year
// rule: 0 the rows apply only after first_year; 1 only up to first_year; any other E: the rows do
// not apply in first_year..E, or, with a negative bound, apply only within |first_year|..|E|.
void NOT_APPLICABLE_M(const std::string& list, const Int16& first_year, const Int16& rule);
// Every not-applicable mark of the worksheet in the current column becomes 0.
void CLEAR_NAS_ON_WS(const Int16& worksheet);
// Every row of the worksheet gets the not-applicable mark in the current column.
void NA_ALL_ROWS(const Int16& worksheet);
