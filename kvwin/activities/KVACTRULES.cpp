// Activity type rules and the worksheet states they keep.
#include "kvwin/activities/KVACTRULES.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>

#include "kvwin/activities/KVACTARR.h"
#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/activities/KVPASSFLG.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/mainwindow/KVWATCHLIST.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVCLOSESLOT.h"
#include "kvwin/worksheet/KVKILL.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"

using basic::Int16;

std::string gCurrentActivityTitle;
KV_WORKING_STATE(gCurrentActivityTitle);

namespace {

constexpr Int16 kPassiveWs = 28, kPtpWs = 29, kPassiveLossWs = 15, kRentalAllowanceWs = 86, kPtpResultsWs = 82;
constexpr Int16 kClosingMove = 6;  // gMoveDirection while the activities window closes

void Report(const basic::RuntimeError& e) {
  std::string context;
  Report_Error(static_cast<Int16>(e.number()), e.line(), context);
}

bool Yes(Int16 activity, Int16 flag) { return gActivityFlags(activity, flag) == 2; }

bool Fed(Int16 ws, Int16 row) { return Row_Type_Of(ws, row) == rtFed; }

// Clears a worksheet and closes its window. Outside a read, what it held fed the plan: the
// activities' settling then recalculates (the plan showed the figures of the amounts cleared).
void Clear_With_Window(Int16 ws) {
  Clear_Worksheet_Cells(ws);
  Close_Window_Of_Worksheet(ws);
  if (gLoadingClientFile == 0) gActivitiesChanged = basic::True;
}

Int16 Column_Limit() { return std::min<Int16>(gColumnCount, static_cast<Int16>(gItemColumnCodes.UBound(2))); }

}  // namespace

void Apply_Activity_Type_Rules(Int16& answer) {
  try {
    bool changed = false;
    const Int16 last = std::min<Int16>(static_cast<Int16>(gActivityCount + 1), 501);
    for (Int16 i = 1; i <= last; ++i) {
      if (Yes(i, 5)) {
        // 1. A publicly traded partnership: worksheet 29, and always a < 10% owner.
        if (!Fed(3, 7)) Activate_Worksheet_Keeping_Entries(" 29");
        if (!Yes(i, 3)) {
          changed = true;
          const Int16 old = gActivityFlags(i, 3);
          gActivityFlags(i, 3) = 2;
          Repost_Owner_Change(old, i);
          answer = Show_Message(264, "");
        }
      } else if (Yes(i, 4)) {
        // 2. A passive activity: worksheets 86, 15 (row 7 fed) and 28.
        gWorksheetInUse(kRentalAllowanceWs) = -1;
        Put_Row_Type(kPassiveLossWs, 7, rtFed);
        Show_Row_Caption(kPassiveLossWs, 7, gRowBulletStar);
        if (!Fed(3, 5)) {
          gActivationCheckOnly = basic::True;
          Activate_Worksheet_Keeping_Entries(" 28");
          gActivationCheckOnly = 0;
          if (gAffectedWorksheets.Count() == 0) {
            Activate_Worksheet_Keeping_Entries(" 28");
          } else {
            gAffectedWorksheets.Clear();
            std::string text = "^1 Passive Activities^2";
            if (gRemoteLinksHit != 0) text += "^3  Remote links to these rows will also be deleted.";
            answer = Show_Message(163, text);
            const Int16 move = gMoveDirection;
            if (answer == 2) {
              gActivityFlags(i, 4) = 1;
              changed = true;
            } else {
              Activate_Worksheet_Keeping_Entries(" 28");
              gMoveDirection = move;
            }
          }
        }
      }
      // 3.
      if (Yes(i, 4) && !Fed(kPassiveLossWs, 1)) Activate_Worksheet_Keeping_Entries(" 28");
      if (Yes(i, 5) && !Fed(kPtpResultsWs, 1)) Activate_Worksheet_Keeping_Entries(" 29");
    }
    if (changed && gMoveDirection != kClosingMove) Fill_Activities_Grid();
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}

void Set_Activity_Worksheet_State(Int16 worksheet) {
  try {
    if (worksheet == kPassiveWs) {
      if (gWorksheetInUse(kPassiveLossWs) >= 0) return;
      Clear_With_Window(kPassiveLossWs);
      Clear_With_Window(kRentalAllowanceWs);
      if (gActivityCount < 1) gWorksheetInUse(kPassiveWs) = 1;
    } else if (worksheet == kPtpWs) {
      if (gWorksheetInUse(kPtpResultsWs) >= 0) return;
      Clear_With_Window(kPtpResultsWs);
      // Out of use as a reset or a kill leaves a built-in worksheet (1), not "never used" (0),
      // which only a free custom subworksheet number is: the plan's file does not tell the two
      // apart, so the plan opened from it has 1, and printing and Erase treat 0 otherwise.
      gWorksheetInUse(kPtpWs) = 1;
    } else if (worksheet == 89) {
      Clear_Worksheet_Cells(89);
    }
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}

void Reset_Worksheets_From_Activities() {
  try {
    // 1.
    bool any_ptp = false, any_passive = false;
    for (Int16 a = 1; a <= std::min<Int16>(gActivityCount, kMaxActivities); ++a) {
      if (Yes(a, 5)) any_ptp = true;
      else if (Yes(a, 4)) any_passive = true;
    }
    // 2-3.
    if (!any_passive) {
      Set_Activity_Worksheet_State(kPassiveWs);
      Show_Row_Caption(kPassiveWs, 1, gRowBulletDot);
    }
    if (!any_ptp) Set_Activity_Worksheet_State(kPtpWs);
    // 4-6.
    Clear_Unused_K1_Targets();
    if (!any_passive || !any_ptp) Activate_Standard_Worksheets();
    Int16 list = -5, load = basic::True, feed = 0;
    Load_Watch_List(list, load, feed);
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}

void Sync_Ptp_Item_Codes(Int16 n) {
  try {
    if (n < 1 || n > kMaxActivities) return;
    const Int32 id = gActivityPtpId(n);
    // 1. The run of adjacent activities with n's id.
    Int16 first = n, last = n;
    while (first > 1 && gActivityPtpId(static_cast<Int16>(first - 1)) == id) --first;
    while (last < kMaxActivities && gActivityPtpId(static_cast<Int16>(last + 1)) == id) ++last;
    const Int16 columns = Column_Limit();
    // 2.
    for (Int16 c = 1; c <= columns; ++c)
      gItemColumnCodes(n, c) = static_cast<Int16>(basic::CInt(gCellValues(kActivityItemsWs, 3, c)));
    // 3.
    bool changed = false;
    for (Int16 a = first; a <= last; ++a) {
      for (Int16 c = 1; c <= columns; ++c)
        if (gItemColumnCodes(a, c) == 0) gItemColumnCodes(a, c) = 1;
      if (a == n) continue;
      for (Int16 c = 1; c <= columns; ++c) {
        const Int16 v = static_cast<Int16>(basic::CInt(gCellValues(kActivityItemsWs, 3, c)));
        if (gItemColumnCodes(a, c) != v) {
          gItemColumnCodes(a, c) = v;
          changed = true;
        }
      }
    }
    // 4.
    if (changed) Show_Message(154, "");
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}

void Sync_Ptp_Column_Codes(Int16 n) {
  try {
    if (n < 1 || n > kMaxActivities) return;
    // 1.
    bool has_items = false;
    for (Int16 s = 1; s <= gActivityItemCount && !has_items; ++s) has_items = gItemActivity(s) == n;
    // 2.
    Int16 j = 0;
    for (Int16 a = 1; a <= gActivityCount && j == 0; ++a)
      if (a != n && gActivityPtpId(a) == gActivityPtpId(n)) j = a;
    if (j == 0) return;
    // 3.
    bool told = false;
    for (Int16 c = 1; c <= Column_Limit(); ++c) {
      const Int16 mine = gItemColumnCodes(n, c), theirs = gItemColumnCodes(j, c);
      if (mine + theirs > 1 && mine != theirs) {
        gItemColumnCodes(n, c) = theirs;
        if (!told && has_items) Show_Message(154, "");
        told = true;
      }
    }
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}

void Mark_All_Columns_Changed() {
  for (Int16 c = 1; c <= std::min<Int16>(gColumnCount, 40); ++c) gColumnChanged(c) = basic::True;
}

void Open_Current_Activity() {
  try {
    Get_Activity_Text(gCurrentActivity, 1, gCurrentActivityTitle);
    gActivityViewFlags(0) = 0;
    gActivityViewFlags(1) = 0;
    if (Yes(gCurrentActivity, 4)) {
      Int16 slot = 0;
      Find_First_Item_At(slot);
      gCurrentWorksheet = static_cast<Int16>(213 + slot);
    } else {
      gActivityViewFlags(0) = basic::True;
      gActivityViewFlags(1) = basic::True;
      gCurrentWorksheet = static_cast<Int16>(213 + gCurrentActivity);
    }
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}
