#pragma once
// Covering the screen during bulk window work: the cover form over the main window (flag non-zero)
// or the main window's bottom panel stretched over the client area (flag zero), which also takes
// the active child window out of the minimized or maximized state for the time and puts it back.

#include <functional>

#include "kvwin/worksheet/KVCHILDWIN.h"
#include "platform/basic/basic.h"

extern basic::Int16 gMainWindowState;  // the active window's state before a panel freeze

struct Freeze_Services {
  std::function<void()> busy_on, busy_off;
  std::function<bool()> menu_file_visible;  // false during print preview
  // The security transaction analyzer window when it is open, else null.
  std::function<Child_Window*()> analyzer_window;
  // Stretches the bottom panel over the client area at this height (twips); hides it again.
  std::function<void(basic::Int32 height)> cover_panel;
  std::function<void()> uncover_panel;
  // Prepare and scroll to the active cell and fit the last columns and rows of a slot's grid.
  std::function<void(basic::Int16 slot)> grid_fix_ups;
};
Freeze_Services& Freeze_Services_In_Use();

void Freeze_Screen(basic::Int16 cover);
void Unfreeze_Screen(basic::Int16 cover);
