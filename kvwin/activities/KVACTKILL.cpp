// Killing activities.

#include "kvwin/activities/KVACTKILL.h"

#include "kvwin/activities/KVACTARR.h"
#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETROWS.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/worksheet/KVACTWIN.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVCLOSESLOT.h"
#include "kvwin/worksheet/KVCLOSEWIN.h"
#include "kvwin/worksheet/KVFREEZE.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/activities/KVACTRULES.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include <cstdlib>

using basic::Int16;

namespace {

constexpr Int16 kK1Ws = 64;
constexpr Int16 kItemWs = 84;
const char* const kRemoteWarning = "  The remote links on this worksheet will also be deleted.";
const char* const kLetterWarning = "  The client letter links on this worksheet will also be deleted.";

bool Refers_To(Int16 worksheet, Int16 item, Int16 activity, bool k1_only) {
  if (worksheet == kK1Ws && item == activity) return true;
  if (k1_only || worksheet != kItemWs) return false;
  const int slot = item - 213;
  return slot >= 1 && slot <= kActivityTableTop && gItemActivity(static_cast<Int16>(slot)) == activity;
}

// The subworksheets opened from the rows of a worksheet's copy go with it.
void Kill_Subworksheets_Of(Int16 worksheet) {
  if (gWsFeedPairs(worksheet).Is_Empty()) return;
  Int16 root = worksheet, mode = -1;
  Kill_Worksheet_Tree(root, mode);
  gWsFeedPairs(worksheet).Clear();
}

// Every K-1 line of the activity posts 0: the targets lose what it posted.
void Take_Back_K1_Postings(Int16 activity) {
  Int16 block = 0;
  Get_K1_Block(activity, block);
  if (block == 0 || gCombining != 0) return;
  gWsFeedPairs(kK1Ws) = gItemPaths(activity);
  Kill_Subworksheets_Of(kK1Ws);
  gItemPaths(activity) = Pair_List{};
  gK1TakeBack = basic::True;
  gPostToTargets = basic::True;
  Post_K1_Lines(activity, 1, 2);
  gPostToTargets = 0;
  gK1TakeBack = 0;
}

}  // namespace

std::string Activity_Link_Warnings(Int16 activity, bool k1_only) {
  bool remote = false;
  for (const Viruruz_Link& l : gViruruzLinks)
    if (!remote && l.Item != 0 && l.Active != 0 && Refers_To(l.Worksheet, l.Item, activity, k1_only)) remote = true;
  for (const Remote_Link& l : gRemoteLinks)
    if (!remote && l.Item != 0 && l.Deleted == 0 && Refers_To(l.Worksheet, l.Item, activity, k1_only)) remote = true;
  bool letter = false;
  for (const Letter_Link& l : gLetterLinks)
    if (!letter && l.Item != 0 && l.Deleted == 0 && Refers_To(l.Worksheet, l.Item, activity, k1_only)) letter = true;
  std::string text;
  if (remote) text += kRemoteWarning;
  if (letter) text += kLetterWarning;
  return text;
}

void Kill_Activity(Int16 activity, Int16& answer) {
  const std::string parameter = "^1" + Activity_Link_Warnings(activity, false);
  Int16 block = 0;
  Get_K1_Block(activity, block);
  answer = 1;
  if (gActivityFlags(activity, 4) == 2) answer = Show_Message(262, parameter);
  else if (gActivityFlags(activity, 4) == 1 && block != 0) answer = Show_Message(263, parameter);
  if (answer != 1 || gActivitiesWindowOpen == 0) return;
  if (gColorRemoteLinks) {
    Int16 remove = basic::True;
    Color_Excel_Links(remove);
  }
  Delete_Activity_Data(activity);
  if (gColorRemoteLinks) {
    Int16 remove = 0;
    Color_Excel_Links(remove);
  }
  gActivitiesChanged = basic::True;
  Fill_Activities_Grid();
}

void Delete_Activity_Data(Int16 activity) {
  gRemovingActivityData = basic::True;
  Find_Item_Of_Activity(activity);
  const Int16 window = gFoundItemWindow;
  gLinksChanged = 0;
  // 3. What points at its worksheets goes; the undo records of both are dropped.
  if (window != 0) {
    Delete_DDE_Links_To_Item(kItemWs, window);
    Delete_DDE_Links_To_Item(kK1Ws, activity);
    Delete_Letter_Links_To_Item(kItemWs, window);
    Delete_Letter_Links_To_Item(kK1Ws, activity);
    Delete_Activity_Notes(kItemWs, window);
    Delete_Activity_Notes(kK1Ws, activity);
    Fix_Undo_Records(kItemWs, window, window, -1, -1);
    Fix_Undo_Records(kK1Ws, activity, activity, -1, -1);
  } else {
    Delete_DDE_Links_To_Item(kK1Ws, activity);
    Delete_Letter_Links_To_Item(kK1Ws, activity);
    Delete_Activity_Notes(kK1Ws, activity);
    Fix_Undo_Records(kK1Ws, activity, activity, -1, -1);
  }
  Take_Back_K1_Postings(activity);
  // Its items go with it, whatever its Passive or MAPRRA answer, so that none is left to the
  // activity below it.
  if (window != 0) {
    Find_Item_Of_Activity(activity);
    Remove_Activity_Items();
  }
  // 4. Its number; the activities above move down one.
  Remove_Activity(activity);
  // A listing of K-1 lines or allowed amounts open meanwhile names the activities by their old
  // numbers (W on a row would open the wrong one or an empty one): it goes, and is opened afresh
  // when it is gone back to.
  for (Int16 listing : {kActivityListWs, kActivityItemListWs}) {
    Int16 slot = 0;
    Find_Ws_Window(listing, slot);
    if (slot != 0) Close_Slot_Window(slot);
  }
  // Every column is calculated again.
  gRemovingActivityData = 0;
  Mark_All_Columns_Changed();
  // Outside the activities window the plan is recalculated at once and its windows refreshed.
  if (gActivitiesWindowOpen == 0) {
    gPlanChanged = basic::True;
    gChangedSinceBackup = basic::True;
    Refresh_After_Change(Ws_Form(1));
  }
  if (gCombining == 0 && gLinksChanged != 0) Viruruz_Links_Message();
}

void Remove_Activity_Items() {
  const Int16 first = gFoundItemSlot;
  if (first == 0) return;
  const Int16 activity = gItemActivity(first);
  // The subworksheets of the item worksheet, gathered as the worksheet shows them.
  gWsFeedPairs(kItemWs).Clear();
  Int16 count = 0;
  for (Int16 s = first; s <= gActivityItemCount && gItemActivity(s) == activity; ++s) {
    Int16 slot = s;
    Int16 ordinal = ++count;
    Copy_Item_Paths(slot, ordinal);
    gWsFeedPairs(static_cast<Int16>(213 + s)).Clear();
  }
  Kill_Subworksheets_Of(kItemWs);
  // The activities worksheet is the working worksheet again, its rows the activities.
  gCurrentWorksheet = 28;
  gGridRowCount = gActivityCount;
  for (Int16 k = 1; k <= count; ++k) Remove_Item_Slot(first);
}

void Delete_K1_Worksheet(Int16 activity, Int16& answer) {
  try {
    // 1-3.
    if (!gItemPaths(activity).Is_Empty()) {
      Show_Message(46, "^1Nonpassive Items");
      answer = 2;
      return;
    }
    answer = Show_Message(263, "^1" + Activity_Link_Warnings(activity, true));
    if (answer != 1) return;
    // 4-5. What points at the K-1 worksheet goes.
    gLinksChanged = 0;
    if (gColorRemoteLinks) {
      Int16 remove = basic::True;
      Color_Excel_Links(remove);
    }
    Delete_DDE_Links_To_Item(kK1Ws, activity);
    if (gColorRemoteLinks) {
      Int16 remove = 0;
      Color_Excel_Links(remove);
    }
    if (gLinksChanged != 0) Viruruz_Links_Message();
    Delete_Letter_Links_To_Item(kK1Ws, activity);
    Delete_Activity_Notes(kK1Ws, activity);
    Fix_Undo_Records(kK1Ws, activity, activity, -1, -1);
    // 6-8. The amounts it posted come back out of their rows, and its block goes.
    gK1TakeBack = basic::True;
    gPostToTargets = basic::True;
    Post_K1_Lines(activity, 1, 2);
    gPostToTargets = 0;
    gK1TakeBack = 0;
    Free_K1_Block(activity);
    for (Int16 r = 1; r <= gWorksheetRowCount(188); ++r)
      for (Int16 c = 1; c <= 20; ++c) gItemStore188(activity, r, c) = 0;
    // 9. The K-1 worksheet leaves the print list and its collapse mark goes.
    Int16 window = static_cast<Int16>(-(213 + activity));
    Clear_Activity_List_Bits(activity, 2);
    // 10. Its entry in the worksheet list shows that it is gone.
    {
      Int16 entry = window;
      const Int16 index = Find_Worksheet_In_List(entry);
      if (index >= 0) Refresh_Worksheet_List_Item(entry, index);
    }
    // 11. The item worksheet's row 1 no longer opens a K-1 worksheet; an open K-1 window closes.
    if (activity == gCurrentActivity) {
      Show_Row_Caption(kItemWs, 1, gRowBulletDot);
      Put_Row_Type(kItemWs, 1, rtInput);
      for (Int16 slot = gWindowRecords.LBound(); slot <= gWindowRecords.UBound(); ++slot) {
        if (gWindowRecords(slot).Free != -1 && gWindowRecords(slot).Kind == 2) {
          Close_Slot_Window(slot);
          break;
        }
      }
    }
    // The plan is recalculated and its windows refreshed.
    gPlanChanged = basic::True;
    gChangedSinceBackup = basic::True;
    Refresh_After_Change(Ws_Form(1));
  } catch (const basic::RuntimeError& e) {
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
}

void Kill_Activity_Item(frmWsTemplate& form, Int16& done) {
  done = 0;
  try {
    // 1-2. The item whose block holds the active row.
    const Int16 row = gCurrentCell.Row;
    const Int16 k = row < 15 ? Int16{0} : static_cast<Int16>((row - 5) / 10);
    Int16 first = 0;
    Find_First_Item_At(first);
    if (first == 0) return;
    const Int16 slot = static_cast<Int16>(first + k);
    if (slot > gActivityItemCount || gItemActivity(slot) != gCurrentActivity) return;
    // 3-5.
    if (!gWsFeedPairs(static_cast<Int16>(213 + slot)).Is_Empty()) {
      Show_Message(125, "");
      return;
    }
    if (gItemFlags(slot, 1) == 0) return;
    if (Show_Message(126, "") == 2) return;
    const Window_Record* rec = form.Slot() >= gWindowRecords.LBound() && form.Slot() <= gWindowRecords.UBound()
                                   ? &gWindowRecords(form.Slot())
                                   : nullptr;
    const Int16 item = rec != nullptr && rec->Activity_Item != 0 ? rec->Activity_Item : static_cast<Int16>(213 + first);
    // 6-7. Links in the item's rows go after a question.
    if (Any_DDE_Links() && Delete_Sub_DDE_Links_Test_Rows(kItemWs, item, row, 0)) {
      if (Ask_About_Item_Links(form, row, "^1This item^2remote") == 2) return;
      gLinksChanged = 0;
      Delete_Sub_DDE_Links_In_Rows(kItemWs, item, row, 0);
      if (gLinksChanged != 0) Viruruz_Links_Message();
    }
    if (Any_Letter_Links() && Delete_Sub_Letter_Links_Test_Rows(kItemWs, item, row, 0)) {
      if (Ask_About_Item_Links(form, row, "^1Client letter^2client letter") == 2) return;
      Delete_Sub_Letter_Links_In_Rows(kItemWs, item, row, 0);
    }
    // 8-9. The notes and undo records of the item's rows.
    if (Note_On_Item_Row(kItemWs, item, row)) {
      const Int16 top = k == 0 ? Int16{1} : static_cast<Int16>(5 + 10 * k);
      const Int16 bottom = static_cast<Int16>(k == 0 ? 14 : top + 9);
      for (int n = 1; n <= Notes_Upper(); ++n) {
        Note_Record& note = gNotes(n);
        if (note.In_Use != 0 && note.Worksheet == kItemWs && note.Item == item && note.Row >= top && note.Row <= bottom)
          note = Note_Record{};
      }
    }
    Fix_Undo_Records(kItemWs, item, item, row, kItemWs);
    // 10-12. The item goes; an activity's only item is emptied and kept.
    gRemovingActivityData = basic::True;
    Refresh_Item_Header_Rows(gCurrentItemWindow, gGridRowCount);
    Int16 count = 0;
    Count_Items_Of_Activity(count);
    const bool another = (slot + 1 <= gActivityItemCount && gItemActivity(static_cast<Int16>(slot + 1)) == gCurrentActivity) || count > 1;
    if (another) {
      Remove_Item_Slot(slot);
    } else {
      Clear_Item_Slot(slot);
      gItemActivity(slot) = gCurrentActivity;
      if (gItemFlags(slot, 1) == 0) {
        gItemFlags(slot, 1) = 2;
        gItemFlags(slot, 2) = 1;
      }
      Count_Items_Of_Activity(count);
    }
    Fill_Item_Header_Rows_With_States(gCurrentItemWindow, gGridRowCount);
    gRemovingActivityData = 0;
    done = basic::True;
  } catch (const basic::RuntimeError& e) {
    gRemovingActivityData = 0;
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
}

void Kill_Activity_Entry(Int16 code) {
  const Int16 activity = static_cast<Int16>(std::abs(code) - 213);
  if (activity < 1 || activity > gActivityCount) return;
  Int16 block = 0, answer = 0;
  Get_K1_Block(activity, block);
  // The K-1 worksheet of a passive activity goes alone; any other entry kills the activity.
  if (code < 0 && gActivityFlags(activity, 4) == 2 && block != 0) {
    Delete_K1_Worksheet(activity, answer);
    return;
  }
  Kill_Activity(activity, answer);
  if (answer != 1) return;
  // The windows of the activity go with it under a frozen screen; those of other activities are
  // kept and shown again, shifted when the killed activity came before the current one.
  Freeze_Screen(0);
  struct Thaw {
    ~Thaw() { Unfreeze_Screen(0); }
  } thaw;
  const Int16 current = gCurrentActivity;
  const bool other = activity != current;
  Int16 main_state = 0, active = 0;
  if (other) {
    Kill_Worksheet_Windows();
    main_state = gMainWindowState;
    active = gActiveWindow;
  }
  Discard_Empty_Subworksheets(0);
  Delete_Activity_Data(activity);
  Reset_Worksheets_From_Activities();
  if (other) {
    gMainWindowState = main_state;
    gActiveWindow = active;
    Show_Hidden_Windows(0, basic::Bool(activity < current));
  }
  Rebuild_Worksheet_List();
}
