#pragma once
// The nonresident withholding follow-up at open: withholding amounts of worksheet 9 for New York
// (rows 24 and 35) and other nonresident states (rows 25 and 36) of a plan that lacks the matching
// nonresident setting are kept across the layout, the setting is asked for, and the amounts are
// put back.

#include <functional>

#include "platform/basic/basic.h"

// Before the layout of an open: keeps the four rows' amounts (every plan column).
void Hold_Nonresident_Withholding();
// After the open: the notice, the New York switch or the nonresident specification, and the
// amounts written back when a setting was taken.
void Nonresident_Withholding_Follow_Up();

// What the follow-up needs of the windows: the choose-specification dialog for slot 2, the row
// caption mark of an open window and the layout of every open window. Installed by the window
// layer; without a dialog no specification is chosen.
struct Withholding_Window_Ops {
  std::function<void()> choose_nonresident_spec;
  std::function<void(basic::Int16 worksheet, basic::Int16 row)> show_row_caption;
  std::function<void()> apply_cases_years_layout;
};
Withholding_Window_Ops& Withholding_Window_Hooks();
void Reset_Nonresident_Withholding();
