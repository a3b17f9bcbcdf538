// The desktop restore at open.
#include "kvwin/files/KVDESKTOP.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>

#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVAVAIL.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVFREEZE.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"

using basic::Int16;

Int16 gShowWatchAfterLoad = 0;
KV_WORKING_STATE(gShowWatchAfterLoad);

Desktop_Ops& Desktop_Hooks() {
  static Desktop_Ops ops;
  return ops;
}

namespace {

bool Is_Special(Int16 w) { return w == 0 || w == -2 || w == -4 || w == -7 || w == -8; }

bool Worksheet_Unavailable(Int16 w) {
  if (w >= gFirstCustomWs && w <= gLastCustomWs) return gWorksheetInUse(w) == 0 || gWorksheetRowCount(w) == 0;
  if (w < 1 || w > 190) return true;
  return Is_Row_Unavailable(w, 1) != 0;
}

// A K-1 or item window of an activity: the record names its item window and its activity.
bool Activity_Window(Int16 w, const Window_Placement& rec) {
  return (w == kK1ItemsWs || w == kActivityItemsWs) && rec.Item >= kFirstItemWindow && rec.Item <= gLastItemWindow;
}

// Whether the plan still holds the activity (and for an item window the item) the record names: a
// file whose activities did not all come in, or a damaged one, may name others.
bool Activity_Window_Held(Int16 w, const Window_Placement& rec) {
  const Int16 a = rec.Record_Value, n = static_cast<Int16>(rec.Item - kFirstItemWindow + 1);
  if (a < 1 || a > std::min<Int16>(gActivityCount, kMaxActivities)) return false;
  // The K-1 window of a nonpassive activity is numbered by the activity, every other by its item.
  if (w == kK1ItemsWs && gActivityFlags(a, 4) != 2) return n >= 1 && n <= std::min<Int16>(gActivityCount, kMaxActivities);
  return n >= 1 && n <= std::min<Int16>(gActivityItemCount, kMaxActivities) && gItemActivity(n) == a;
}

}  // namespace

void Restore_Desktop(Int16& active_index, float file_version) {
  active_index = 0;
  Desktop_Ops& ops = Desktop_Hooks();
  const Int16 count = static_cast<Int16>(gSavedWindowPlacements.empty() ? 0 : gSavedWindowPlacements.size() - 1);
  if (count <= 0) return;
  // 2-3.
  if (ops.commit_first_entry) ops.commit_first_entry();
  if (file_version < 2004.2f && gRowNumbersShown) {
    gRowNumbersShown = 0;
    if (ops.hide_row_numbers) ops.hide_row_numbers();
  }
  Int16 first_record = 0;
  Int16 remembered_active = 0;
  bool active_seen = false;
  // 4. The records in order.
  for (Int16 i = 1; i <= count; ++i) {
    gSavedWindowCount = i;
    const Window_Placement& rec = gSavedWindowPlacements[static_cast<size_t>(i)];
    const Int16 w = rec.Window;
    const bool is_active = w == gSavedActiveWindow;
    Int16 opened_slot = 0;
    if (Is_Special(w)) {
      const bool available = w == -4 ? Letter_Exists() != 0 : (ops.special_available && ops.special_available(w));
      if (available) {
        if (ops.load_special) ops.load_special(w);
        if (is_active) {
          gMainWindowState = rec.State;
          gActiveWindow = w;
        }
      }
    } else if (w == -5) {
      gShowWatchAfterLoad = basic::True;
    } else if (w == 1) {
      first_record = i;
      if (ops.place_first_window) ops.place_first_window(rec, file_version < 2006.4f, !is_active);
      gLoadingSlot = 1;
      opened_slot = 1;
      if (is_active) {
        gMainWindowState = rec.State;
        gActiveWindow = 1;
        active_index = i;
      }
    } else if (Activity_Window(w, rec) && Activity_Window_Held(w, rec)) {
      // An activity or K-1 item window.
      gCurrentActivity = rec.Record_Value;
      if (w == 64) {
        gActivityViewFlags(0) = basic::True;
        const Int16 a = gCurrentActivity;
        gActivityViewFlags(1) = basic::Bool(a >= 1 && a <= kMaxActivities && gActivityFlags(a, 4) != 2);
      }
      gOpenWorksheet = rec.Item;
      opened_slot = ops.open_window ? ops.open_window(w, rec.Item) : Open_Worksheet_Window(rec.Item);
      gActivityViewFlags(0) = gActivityViewFlags(1) = 0;
    } else if (Worksheet_Unavailable(w) || Activity_Window(w, rec)) {
      // A window that no longer applies is left closed; the plan is then not the one saved.
      gPlanChanged = gChangedSinceBackup = basic::True;
      if (is_active) {
        if (first_record) gMainWindowState = gSavedWindowPlacements[static_cast<size_t>(first_record)].State;
        gActiveWindow = 1;
        active_index = first_record;
      }
    } else {
      if (gWorksheetInUse(w) > 0) {
        gWorksheetInUse(w) = -1;
        Activate_Worksheet(basic::Str(w));
      }
      opened_slot = ops.open_window ? ops.open_window(w, 0) : Open_Window_By_Number(w);
    }
    if (opened_slot > 0) {
      if (opened_slot != 1) gLoadingSlot = opened_slot;
      if (is_active && w != 1) {
        gMainWindowState = rec.State;
        gActiveWindow = opened_slot;
        active_index = i;
      }
      if (ops.put_grid_on_cell) ops.put_grid_on_cell(opened_slot, rec);
    }
    if (is_active) {
      remembered_active = gActiveWindow;
      active_seen = true;
    }
  }
  // 5.
  gSavedWindowCount = 0;
  if (active_seen) gActiveWindow = remembered_active;
}
