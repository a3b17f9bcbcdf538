#pragma once
// The desktop restore: a plan saved with its desktop opens its windows again in the order they
// were saved, where they were, each grid on its saved cell, and the saved active window current.
// The window work itself is done through the operations below, which the program installs; the
// decisions (which windows still apply, which becomes active, what marks the plan changed) are
// made here.

#include <functional>

#include "kvwin/files/KVFILOAD.h"
#include "platform/basic/basic.h"

struct Desktop_Ops {
  // A special window (0 graph, -2 vouchers, -4 letter, -7 W-4, -8 4868): whether it applies to
  // the plan, and its loading. The letter applies when the plan has one; the others only when
  // the program says so.
  std::function<bool(basic::Int16 window)> special_available;
  std::function<void(basic::Int16 window)> load_special;
  // The first worksheet window: its pending entry committed; moved and sized to the record (its
  // height grown by one grid row when grow is set); given the record's state when `with_state`.
  std::function<void()> commit_first_entry;
  std::function<void(const Window_Placement& record, bool grow, bool with_state)> place_first_window;
  // Opens a worksheet window (or an activity item window, item_window 214 to 713); gives its slot.
  std::function<basic::Int16(basic::Int16 worksheet, basic::Int16 item_window)> open_window;
  // Puts the grid of the window in the slot on the record's cell, with its first visible row and
  // column.
  std::function<void(basic::Int16 slot, const Window_Placement& record)> put_grid_on_cell;
  // The row numbers column hidden (files older than 2004.2).
  std::function<void()> hide_row_numbers;
  // After the restore: the window of gSavedActiveWindow takes the focus, its grid on the cell of
  // the record active_index (0: none).
  std::function<void(basic::Int16 active_index)> activate_saved_window;
  // The watch window, shown again after the other windows when the desktop held it, and closed
  // before another plan is read.
  std::function<void()> show_watch_window, close_watch_window;
};
Desktop_Ops& Desktop_Hooks();

extern basic::Int16 gShowWatchAfterLoad;  // the desktop held the watch window

// Restores gSavedWindowPlacements. active_index: the record of the active worksheet window, 0 when
// none.
void Restore_Desktop(basic::Int16& active_index, float file_version);
