// Killing activities.

#include "kvwin/activities/KVACTKILL.h"

#include "kvwin/activities/KVACTARR.h"
#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/letter/KVLETROWS.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVLNKSTB.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"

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
  gRemovingActivityData = 0;
  // 6. Outside the activities window the plan is recalculated at once.
  if (gActivitiesWindowOpen == 0) {
    gPlanChanged = basic::True;
    gChangedSinceBackup = basic::True;
    Run_Calculation();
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
  for (Int16 k = 1; k <= count; ++k) Remove_Item_Slot(first);
}
