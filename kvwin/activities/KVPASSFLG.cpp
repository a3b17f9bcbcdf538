// Type flag changes of an activity.

#include "kvwin/activities/KVPASSFLG.h"

#include <algorithm>
#include <cstdlib>

#include "kvwin/activities/KVACTARR.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVACTKILL.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/letter/KVLETROWS.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVUNDO.h"

using basic::Int16;

namespace {

constexpr Int16 kItemWs = 84;

Int16& Flag(Int16 activity, Int16 f) { return gActivityFlags(activity, f); }

bool Has_K1_Block(Int16 activity) {
  Int16 block = 0;
  Get_K1_Block(activity, block);
  return block != 0;
}

// A passive activity stops being one: its items go with what points at its item worksheet.
void Remove_Items_Of(Int16 activity) {
  const Int16 window = gFoundItemWindow;
  Delete_DDE_Links_To_Item(kItemWs, window);
  Delete_Letter_Links_To_Item(kItemWs, window);
  Delete_Activity_Notes(kItemWs, window);
  Fix_Undo_Records(kItemWs, window, window, -1, -1);
  Remove_Activity_Items();
  const Int16 rows = static_cast<Int16>(std::min<long>(gWorksheetRowCount(187), gItemStore187.UBound(2)));
  for (Int16 c = 1; c <= kActivityColumns; ++c) {
    gItemColumnCodes(activity, c) = 0;
    for (Int16 r = 1; r <= rows; ++r) Put_Activity_Value(gItemStore187, activity, r, c, 0);
  }
  // The item worksheet's marks in the worksheet list and the print list.
  Clear_Activity_List_Bits(activity, 1);
}

}  // namespace

void Apply_Passive_Flag_Change(Int16 old, Int16 activity, Int16& done) {
  // 1.
  done = basic::True;
  Find_Item_Of_Activity(activity);
  Note_Flag_Change(old, Flag(activity, 4));
  // 2.
  if (old != 0) {
    if (old == 2 && Flag(activity, 4) != 2 && gFoundItemSlot != 0) {
      if (Show_Message(261, "") == 2) {
        Flag(activity, 4) = old;
        Show_Activity_Row(activity);
        done = 0;
        return;
      }
      Flag(activity, 4) = 2;
      Remove_Items_Of(activity);
      Flag(activity, 4) = 1;
    } else if (Flag(activity, 4) == 2 && old == 1 && Has_K1_Block(activity)) {
      if (gActivityItemCount >= kMaxActivities) {
        Flag(activity, 4) = old;
        Show_Message(151, "");
        Show_Activity_Row(activity);
      } else {
        gCurrentActivity = activity;
        Int16 position = 0;
        Find_First_Item_At(position);
      }
    }
  }
  // 3. and 4.
  if (old == Flag(activity, 4)) return;
  if (old == 0 && Flag(activity, 4) == 2 && gActivityItemCount == kMaxActivities) {
    Flag(activity, 4) = 1;
    Show_Message(148, "");
  }
  // 5. Not passive.
  if (Flag(activity, 4) == 1) {
    for (Int16 f : {1, 2, 5, 6}) Flag(activity, f) = -1;
    gActivityPtpId(activity) = 0;
  }
  // 6. Passive.
  if (Flag(activity, 4) == 2) {
    if (Flag(activity, 5) == 2) {
      Flag(activity, 1) = -1;
      Flag(activity, 6) = -1;
      if (Flag(activity, 2) < 1) Flag(activity, 2) = 1;
      const Int16 owner = Flag(activity, 3);
      Flag(activity, 3) = 2;
      Repost_Owner_Change(owner, activity);
    } else {
      for (Int16 f = 1; f <= 7; ++f) Flag(activity, f) = static_cast<Int16>(std::abs(Flag(activity, f)));
      if (!Has_K1_Block(activity)) Flag(activity, 3) = 2;
    }
  }
  // 7. Trade or Business follows Material Real Estate.
  if (Flag(activity, 6) < 2) Flag(activity, 7) = -1;
  else if (Flag(activity, 7) < 1) Flag(activity, 7) = 2;
  Show_Activity_Row(activity);
}

void Repost_Owner_Change(Int16 old, Int16 activity) {
  const Int16 now = Flag(activity, 3);
  if (old == now) return;
  gActivitiesChanged = basic::True;
  if (!Has_K1_Block(activity)) return;
  // The small-owner totals hold exactly the activities whose flag is Yes.
  if ((old == 2) == (now == 2)) return;
  gOwnerTotalsMode = now == 2 ? 2 : 1;
  Post_K1_Lines(activity, 1, 2);
  gOwnerTotalsMode = 0;
}

void Apply_Ptp_Flag_Rules(Int16 activity) {
  if (Flag(activity, 5) == 2) {
    Flag(activity, 1) = -1;
    Flag(activity, 6) = -1;
  } else {
    Flag(activity, 1) = static_cast<Int16>(std::abs(Flag(activity, 1)));
    Flag(activity, 6) = static_cast<Int16>(std::abs(Flag(activity, 6)));
    gActivityPtpId(activity) = 0;
  }
  Flag(activity, 7) = -1;
  Show_Activity_Row(activity);
}

void Commit_Material_Real_Estate(Int16 old, Int16 activity) {
  Note_Flag_Change(old, Flag(activity, 6));
  if (old == Flag(activity, 6)) return;
  if (Flag(activity, 6) == 2) {
    if (Flag(activity, 7) < 1) Flag(activity, 7) = 2;
  } else {
    Flag(activity, 7) = -1;
  }
  Show_Activity_Row(activity);
}

void Add_Item_To_Activity(Int16 slot, Int16& added) {
  added = 0;
  // What the item worksheet holds goes into the stores, and its subworksheet pairs back to
  // the item worksheets they belong to, before the slots move.
  Refresh_Item_Header_Rows(gCurrentItemWindow, gGridRowCount);
  Find_Current_Item();
  // The item worksheet built again from the stores.
  gItemListingMode = -1;
  Show_Activity_Items(gCurrentItemWindow);
  gItemListingMode = 0;
  // The activity's first item and its items.
  Int16 first = 0, count = 0;
  Find_First_Item_At(first);
  Count_Items_Of_Activity(count);
  if (slot < 1 || slot > kActivityTableTop || gItemActivity(slot) == gCurrentActivity || slot <= first ||
      count >= kMaxItemsPerActivity)
    return;
  Refresh_Item_Header_Rows(gCurrentItemWindow, gItemWsRowCount);
  Int16 done = 0;
  Insert_Activity_Item(slot, done);
  if (done != 0) {
    added = basic::True;
    return;
  }
  // Refused (messages 608 and 151): the worksheet's rows as the window shows them.
  Show_Activity_Items(gCurrentItemWindow);
}
