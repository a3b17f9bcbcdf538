#pragma once
// Short forms the federal tax steps use for the cells, work slots and helpers of the column being
// calculated. Private to the federal tax sources of the engine.

#include <cmath>
#include <string>

#include "kvwin/engine/federal_tax/KVFEDTAX_uses.h"
#include "kvwin/engine/federal_tax/XKVCALCS2.h"

namespace kvfed {

using basic::Int16;

// [W,R] of the column being calculated, [W,R,c] of column c.
inline double& W(int ws, int row) { return gCellValues(ws, row, gCalcColumn); }
inline double& Wc(int ws, int row, int col) { return gCellValues(ws, row, col); }
// Work slot k of the column being calculated, of column c.
inline double& S(int k) { return gColumnWork(gCalcColumn, k); }
inline double& Sc(int col, int k) { return gColumnWork(col, k); }
// A row is fed when its subworksheet is active (row type 2).
inline bool Fed(int ws, int row) { return gRowTypes(ws, row) == 2; }
inline int Year() { return gColumnYears(gCalcColumn); }
inline double Status() { return gCellValues(1, 1, gCalcColumn); }
inline bool Trust_Or_Estate() { double s = Status(); return s == 5 || s == 6; }
inline bool In_2018_2025(int y) { return y >= 2018 && y <= 2025; }
inline bool NA(double v) { return basic::Is_NA(v); }
inline void Mark_NA(int ws, int row) { W(ws, row) = basic::NotApplicableMark; }
inline void Mark_NA_Rows(int ws, int first, int last) { for (int r = first; r <= last; ++r) Mark_NA(ws, r); }
// A not-applicable mark becomes 0.
inline void NA_To_Zero(int ws, int row) { if (NA(W(ws, row))) W(ws, row) = 0; }
inline void NA_To_Zero_Rows(int ws, int first, int last) { for (int r = first; r <= last; ++r) NA_To_Zero(ws, r); }
// A cell's amount, a not-applicable mark counting as 0.
inline double Amount(int ws, int row) { double v = W(ws, row); return NA(v) ? 0 : v; }
// The column itemizes: no itemize comparison pending and the deduction taken is not the standard.
inline bool Itemizing() {
  return gColumnFlags(gCalcColumn) == 0 && gStdDeduction(gCalcColumn) <= std::abs(W(1, 7));
}
// Limit, rate and constant of bracket b of the column's built schedule.
inline double L(int b) { return gFedSchedules(gCalcColumn, b, 1); }
inline double R(int b) { return gFedSchedules(gCalcColumn, b, 2); }
inline double K(int b) { return gFedSchedules(gCalcColumn, b, 3); }

inline double Rnd(double x) { return Round_Amount(x); }
inline double ZIN(double x) { return x >= 0 ? x : 0; }
inline double Min(double a, double b) { return a >= b ? b : a; }  // FNLESSER
inline double Max(double a, double b) { return a > b ? a : b; }   // FNGREATER
inline double Sum(const std::string& list) { double r = 0; ::Addem(list, r); return r; }
inline double Inflated(int base, int target, double amount, double unit, int round_flag) {
  double result = 0;
  INFLATE(static_cast<Int16>(base), static_cast<Int16>(target), amount, unit,
          static_cast<Int16>(round_flag), result);
  return result;
}
inline void Queue(int code) { STACK_MESG(static_cast<Int16>(code)); }
inline bool Flag(const basic::Array1<Int16>& a) { return a(gCalcColumn) != 0; }

}  // namespace kvfed

// Declares the routine's error context; the body runs under the error tail.
#define KV_FED_STEP(name) basic::RoutineScope kv_scope_("XKVCALCS2." name)
