#pragma once
// Short forms the income steps use for the cells, work slots and helpers of the column being
// calculated. Private to the income sources of the engine.

#include <cmath>
#include <initializer_list>

#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/KVINCOME_deps.h"

namespace kvinc {

using basic::Int16;

// [W,R] of the column being calculated, [W,R,c] of column c.
inline double& W(int ws, int row) { return gCellValues(ws, row, gCalcColumn); }
inline double& Wc(int ws, int row, int col) { return gCellValues(ws, row, col); }
// Work slot k of the column being calculated, of column c.
inline double& Slot(int k) { return gColumnWork(gCalcColumn, k); }
inline double& SlotOf(int col, int k) { return gColumnWork(col, k); }
inline Int16 RowType(int ws, int row) { return gRowTypes(ws, row); }
// A row is fed when its subworksheet is active (row type 2).
inline bool Fed(int ws, int row) { return gRowTypes(ws, row) == 2; }
inline int Year() { return gColumnYears(gCalcColumn); }
inline int YearOf(int col) { return gColumnYears(col); }
inline double Status() { return gCellValues(1, 1, gCalcColumn); }
inline bool Is_Trust_Or_Estate() { double s = Status(); return s == 5 || s == 6; }
inline void Mark_NA(int ws, int row) { W(ws, row) = basic::NotApplicableMark; }
inline bool Is_NA_Cell(int ws, int row) { return basic::Is_NA(W(ws, row)); }
// A not-applicable mark in a row that applies becomes 0.
inline void NA_To_Zero(int ws, int row) { if (basic::Is_NA(W(ws, row))) W(ws, row) = 0; }
inline void NA_Rows(int ws, std::initializer_list<int> rows) { for (int r : rows) Mark_NA(ws, r); }
inline void NA_To_Zero_Rows(int ws, std::initializer_list<int> rows) { for (int r : rows) NA_To_Zero(ws, r); }

inline double Rnd(double x) { return Round_Amount(x); }
inline double ZIN(double x) { return x >= 0 ? x : 0; }
inline double Min(double a, double b) { return a >= b ? b : a; }  // FNLESSER
inline double Max(double a, double b) { return a > b ? a : b; }   // FNGREATER
inline double Sum(const std::string& list) { double r = 0; ::Addem(list, r); return r; }
inline double Inflated(int base, int target, double amount, double unit) {
  double result = 0;
  INFLATE(static_cast<Int16>(base), static_cast<Int16>(target), amount, unit, 0, result);
  return result;
}
inline void Queue(int code) { STACK_MESG(static_cast<Int16>(code)); }
inline bool Flag(const basic::Array1<Int16>& a) { return a(gCalcColumn) != 0; }

}  // namespace kvinc

// Declares the error context of a routine of this module (module name in lower case, a point
// and the routine name).
#define KV_STEP(name) basic::RoutineScope kv_scope_("kvcalcs." name)
// The same for a routine of another module ("kvcalcs3").
#define KV_STEP_OF(module, name) basic::RoutineScope kv_scope_(module "." name)
