#pragma once
// Short forms the federal tax steps use for the cells, work slots and helpers of the column being
// calculated. Private to the federal tax sources of the engine.

#include <cmath>
#include <string>

#include "kvwin/engine/federal_tax/KVFEDTAX_uses.h"
#include "kvwin/engine/federal_tax/XKVCALCS2.h"

#include "kvwin/engine/driver/XKVSHORT.h"

namespace kvfed {

using basic::Int16;
using namespace kveng;

inline bool In_2018_2025(int y) { return y >= 2018 && y <= 2025; }
// A cell's amount, a not-applicable mark counting as 0.
inline double Amount(int ws, int row) { double v = Cell(ws, row); return NA(v) ? 0 : v; }
// The column itemizes: no itemize comparison pending and the deduction taken is not the standard.
inline bool Itemizing() {
  return gColumnFlags(gCalcColumn) == 0 && gStdDeduction(gCalcColumn) <= std::abs(Cell(1, 7));
}
// Limit, rate and constant of bracket b of the column's built schedule.
inline double L(int b) { return gFedSchedules(gCalcColumn, b, 1); }
inline double R(int b) { return gFedSchedules(gCalcColumn, b, 2); }
inline double K(int b) { return gFedSchedules(gCalcColumn, b, 3); }

// Worksheet 10 totals: personal credits, all nonrefundable credits, with the minimum tax credit.
void Credit_Totals();

}  // namespace kvfed

// Declares the routine's error context; the body runs under the error tail.
#define KV_FED_STEP(name) basic::RoutineScope kv_scope_("kvcalcs2." name)
