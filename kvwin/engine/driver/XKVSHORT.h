#pragma once
// Short forms the engine's steps share for the cells, work slots and helpers of the column being
// calculated. Each step module pulls them into its own private namespace.

#include <string>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/model/KVCELLS.h"

namespace kveng {

using basic::Int16;

// [W,R] of the column being calculated, [W,R,c] of column c.
inline double& W(int ws, int row) { return gCellValues(ws, row, gCalcColumn); }
inline double& Wc(int ws, int row, int col) { return gCellValues(ws, row, col); }
// Work slot k of the column being calculated, of column c.
inline double& S(int k) { return gColumnWork(gCalcColumn, k); }
inline double& Sc(int col, int k) { return gColumnWork(col, k); }
inline Int16 RowType(int ws, int row) { return gRowTypes(ws, row); }
// A row is fed when its subworksheet is active (row type 2).
inline bool Fed(int ws, int row) { return gRowTypes(ws, row) == rtFed; }
inline int Year() { return gColumnYears(gCalcColumn); }
inline int YearOf(int col) { return gColumnYears(col); }
inline double Status() { return gCellValues(1, 1, gCalcColumn); }
inline bool Trust_Or_Estate() { double s = Status(); return s == 5 || s == 6; }
inline bool NA(double v) { return basic::Is_NA(v); }
inline void Mark_NA(int ws, int row) { W(ws, row) = basic::NotApplicableMark; }
// A not-applicable mark in a row that applies becomes 0.
inline void NA_To_Zero(int ws, int row) { if (NA(W(ws, row))) W(ws, row) = 0; }

inline double Rnd(double x) { return Round_Amount(x); }
inline double ZIN(double x) { return Zero_If_Negative(x); }
inline double Min(double a, double b) { return FNLESSER(a, b); }
inline double Max(double a, double b) { return FNGREATER(a, b); }
// The total of the listed rows of the column (Addem).
inline double Sum(const std::string& list) { double r = 0; ::Addem(list, r); return r; }
inline void Queue(int code) { STACK_MESG(static_cast<Int16>(code)); }
inline bool Flag(const basic::Array1<Int16>& a) { return a(gCalcColumn) != 0; }

}  // namespace kveng
