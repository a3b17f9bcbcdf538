#pragma once
// Short forms the income steps use for the cells, work slots and helpers of the column being
// calculated. Private to the income sources of the engine.

#include <cmath>
#include <initializer_list>

#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/KVINCOME_deps.h"

#include "kvwin/engine/driver/XKVSHORT.h"

namespace kvinc {

using basic::Int16;
using namespace kveng;

inline double& Slot(int k) { return S(k); }
inline double& SlotOf(int col, int k) { return Sc(col, k); }
inline bool Is_Trust_Or_Estate() { return Trust_Or_Estate(); }
inline bool Is_NA_Cell(int ws, int row) { return NA(W(ws, row)); }
inline void NA_Rows(int ws, std::initializer_list<int> rows) { for (int r : rows) Mark_NA(ws, r); }
inline void NA_To_Zero_Rows(int ws, std::initializer_list<int> rows) { for (int r : rows) NA_To_Zero(ws, r); }

inline double Inflated(int base, int target, double amount, double unit) {
  double result = 0;
  INFLATE(static_cast<Int16>(base), static_cast<Int16>(target), amount, unit, 0, result);
  return result;
}

}  // namespace kvinc

// Declares the error context of a routine of this module (module name in lower case, a point
// and the routine name).
#define KV_STEP(name) basic::RoutineScope kv_scope_("kvcalcs." name)
// The same for a routine of another module ("kvcalcs3").
#define KV_STEP_OF(module, name) basic::RoutineScope kv_scope_(module "." name)
