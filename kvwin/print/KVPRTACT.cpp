// The activities step of the print job.
#include "kvwin/print/KVPRTACT.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVACTLIST.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPRTDLG.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTSUB.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/print/KVRPTWS.h"

using basic::Int16;

Int16 gPrintingActivities = 0;
KV_WORKING_STATE(gPrintingActivities);
Int16 gPrintingActivitySubws = 0;
KV_WORKING_STATE(gPrintingActivitySubws);
Int16 gUnprintedK1Activity = 0;
KV_WORKING_STATE(gUnprintedK1Activity);
Int16 gK1StartPage = 0;
KV_WORKING_STATE(gK1StartPage);

namespace {

bool Passive(Int16 a) { return gActivityFlags(a, 4) == 2; }

// The first item slot of the activity, 0 when it has none.
Int16 First_Item_Slot_Of(Int16 a) {
  for (Int16 k = 1; k <= gActivityItemCount; ++k)
    if (gItemActivity(k) == a) return k;
  return 0;
}

// The batch-input worksheet is marked in the list: it asks for every activity copy.
bool Batch_Marked() {
  Int16 batch = kBatchWs;
  const Int16 pos = Ws_List_Position(batch);
  return !gPrintSingleItem && pos >= 1 && pos <= gWsPrintFlags.UBound() && gWsPrintFlags(pos) != 0;
}

// Bit 1 of the activity's list entry asks for its item worksheet, bit 2 for its K-1 worksheet.
bool Copy_Marked(Int16 a, Int16 bit) {
  const Int16 entry = static_cast<Int16>(213 + a);
  return entry <= gWsPrintFlags.UBound() && (gWsPrintFlags(entry) & bit) != 0;
}

void Set_View(bool k1) {
  gActivityViewFlags(0) = basic::Bool(k1);
  gActivityViewFlags(1) = basic::Bool(k1);
}

// The subworksheets of the activity copy just printed, outside the activities' own state.
void Print_Copy_Subworksheets(Int16 activity, Int16 skip_when_single) {
  gPrintingActivities = basic::False;
  gCurrentActivity = activity;
  gPrintingActivitySubws = basic::True;
  if (!(gPrintSingleItem && gPrintItem == skip_when_single)) Print_Subworksheets();
  gPrintingActivitySubws = basic::False;
  gPrintingActivities = basic::True;
}

struct Kept_State {
  Pair_List pairs84, pairs64;
  Int16 activity = 0;
};
Kept_State mKept;
KV_WORKING_STATE(mKept);

}  // namespace

void Keep_Activity_State() {
  mKept.pairs84 = gWsFeedPairs(kActivityItemsWs);
  mKept.pairs64 = gWsFeedPairs(kK1ItemsWs);
  mKept.activity = gCurrentActivity;
}

void Restore_Activity_State() {
  gWsFeedPairs(kActivityItemsWs) = mKept.pairs84;
  gWsFeedPairs(kK1ItemsWs) = mKept.pairs64;
  gCurrentActivity = mKept.activity;
  gPrintingActivities = basic::False;
  Set_View(false);
  gK1ListingPrint = basic::False;
}

void Print_Activities() {
  if (gActivityCount == 0 || !Job_Running()) return;
  // 1.
  const Int16 kept_rows = gWorksheetRowCount(kActivityItemsWs);
  gPrintingActivities = basic::True;
  gUnprintedK1Activity = 0;
  gK1StartPage = 0;
  gLastHeadingActivity = 0;
  gActivityHeadingPage = 0;
  // 2. Activity by activity.
  for (Int16 a = 1; a <= gActivityCount && Job_Running(); ++a) {
    if (gPrintSingleItem && a != gPrintItemActivity) continue;
    // 1. A passive activity's items start at its first slot.
    Int16 first = Passive(a) ? First_Item_Slot_Of(a) : Int16{0};
    Set_View(false);
    // The copies of this activity name it to the heading and the notes while they print.
    gCurrentActivity = a;
    // 2. An activity with K-1 values prints its K-1 worksheet; a passive one with items keeps the
    // title of its item worksheet for the heading they share.
    Int16 block = 0;
    Get_K1_Block(a, block);
    if (block != 0) {
      if (first != 0) {
        gItemListingMode = -2;
        gPrintItemState(1) = static_cast<Int16>(first + 213);
        Show_Activity_Items(gPrintItemState(1));
        gItemListingMode = -1;
      }
      Set_View(true);
    }
    // 3. The K-1 worksheet. Its rows open the activity's own subworksheets: the shown K-1 worksheet
    // takes them, so that building it keeps them as they are.
    if (gActivityViewFlags(0)) {
      gWsFeedPairs(kK1ItemsWs) = gItemPaths(a);
      Show_Activity_Items(static_cast<Int16>(a + 213));
      gK1StartPage = gPageNo;
      const bool prints = gPrintSingleItem ? gPrintItem == kK1ItemsWs : Copy_Marked(a, 2) || Batch_Marked();
      if (prints) {
        Int16 ws = gCurrentWorksheet;
        Print_Worksheet(ws, static_cast<Int16>(-(213 + a)));
      } else if (!gPrintSingleItem) {
        gUnprintedK1Activity = a;
      }
      if (!Job_Running()) break;
      Print_Copy_Subworksheets(a, kActivityItemsWs);
      gWsFeedPairs(kK1ItemsWs).Clear();
    }
    // 4.
    Set_View(false);
    // 5. The item worksheet of a passive activity.
    if (first != 0) {
      gPrintItemState(1) = static_cast<Int16>(first + 213);
      Show_Activity_Items(gPrintItemState(1));
      gWorksheetRowCount(kActivityItemsWs) = gGridRowCount;
      const bool prints = gPrintSingleItem ? gPrintItem == kActivityItemsWs : Copy_Marked(a, 1) || Batch_Marked();
      if (prints) {
        Int16 ws = gCurrentWorksheet;
        Print_Worksheet(ws, static_cast<Int16>(213 + a));
      }
      if (!Job_Running()) break;
      Print_Copy_Subworksheets(gItemActivity(first), kK1ItemsWs);
      gWsFeedPairs(kActivityItemsWs).Clear();
    }
  }
  // 3.
  gWorksheetRowCount(kActivityItemsWs) = kept_rows;
  gPrintingActivities = basic::False;
  Set_View(false);
  // 4. A window open on an activity copy shows that activity's rows again, built for the screen.
  const Int16 o = gOpenItemActivity;
  if (o < 1 || o > gActivityCount) return;
  const Int16 listing_mode = gItemListingMode;
  gItemListingMode = 0;
  const Int16 first = Passive(o) ? First_Item_Slot_Of(o) : Int16{0};
  Int16 block = 0;
  Get_K1_Block(o, block);
  if (block != 0) {
    if (first != 0) gCurrentItemWindow = static_cast<Int16>(first + 213);
    Set_View(true);
  }
  if (gActivityViewFlags(0)) {
    gWsFeedPairs(kK1ItemsWs) = gItemPaths(o);
    Show_Activity_Items(static_cast<Int16>(o + 213));
    gCurrentActivity = o;
  }
  Set_View(false);
  if (first != 0) {
    gPrintItemState(1) = static_cast<Int16>(first + 213);
    Show_Activity_Items(gPrintItemState(1));
    gCurrentActivity = gItemActivity(first);
  }
  gItemListingMode = listing_mode;
}
