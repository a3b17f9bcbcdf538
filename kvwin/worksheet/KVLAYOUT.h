#pragma once
// Applying the cases-by-years configuration to the open worksheet windows.

#include "platform/basic/basic.h"

// Column count, plan-shape flags, column maps and column years from the plan's cases and years;
// rebuilds the open worksheet windows and recalculates.
void Apply_Cases_Years_Layout();
extern int gLayoutApplications;  // calls so far (tests)
