// Subworksheet printing (custom subworksheets and the listings of K-1 and allowed-amount target
// rows), and which activity copy has anything to print.
#include "kvwin/print/KVPRTSUB.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVACTLIST.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVALLOWED.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPRTACT.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/print/KVRPTSEL.h"
#include "kvwin/print/KVRPTWS.h"
#include "kvwin/specs/KVSPECS.h"

using basic::Int16;

Int16 gRowSubwsMode = 0;
KV_WORKING_STATE(gRowSubwsMode);
Int16 gPrintingBatchSubws = 0;
KV_WORKING_STATE(gPrintingBatchSubws);

namespace {

bool Is_Custom(Int16 ws) { return ws >= gFirstCustomWs && ws <= gLastCustomWs; }
bool Skipped(Int16 ws) { return gWorksheetInUse(ws) > 0 && !gPrintEmptyWs(0); }

bool Marked(Int16 code) {
  Int16 c = code;
  const Int16 pos = Ws_List_Position(c);
  return pos >= 1 && pos <= gWsPrintFlags.UBound() && gWsPrintFlags(pos) != 0;
}

// The subworksheets a worksheet's rows open and that print after it, in row order (each row's
// first pair): custom subworksheets, the activities listings (44) and the allowed-amount
// listings (-3).
std::vector<std::pair<Int16, Int16>> Subworksheet_Pairs(Int16 ws) {
  std::vector<std::pair<Int16, Int16>> pairs;
  if (ws < gWsFeedPairs.LBound() || ws > gWsFeedPairs.UBound()) return pairs;
  const Pair_List& list = gWsFeedPairs(ws);
  for (Int16 r = 1; r <= 127; ++r) {
    const Int16 s = list.Find_Second(r);
    if (Is_Custom(s) || s == kActivityListWs || s == kActivityItemListWs) pairs.emplace_back(r, s);
  }
  return pairs;
}

// The display slot as it stood before the subworksheets printed, put back afterwards so that a
// subworksheet window open in it keeps its own entries.
struct Display_Slot_Keeper {
  Int16 path = gPathWs;
  Int16 grid_rows = gGridRowCount;
  Int16 rows = gWorksheetRowCount(kDisplaySlotWs);
  Int16 in_use = gWorksheetInUse(kDisplaySlotWs);
  std::vector<double> values;
  std::vector<Int16> types;
  std::vector<std::string> titles;
  std::vector<Int16> kinds, boxed;
  std::string pairs = gWsFeedPairs(kDisplaySlotWs).Text();
  Display_Slot_Keeper() {
    for (Int16 r = 1; r <= 127; ++r) {
      types.push_back(gRowTypes(kDisplaySlotWs, r));
      titles.push_back(gDynamicRowTitles(r));
      kinds.push_back(gListRowKinds(r));
      boxed.push_back(gRowBlankWhenZero(r));
      for (Int16 c = 1; c <= 40; ++c) values.push_back(gCellValues(kDisplaySlotWs, r, c));
    }
  }
  ~Display_Slot_Keeper() {
    std::size_t v = 0;
    for (Int16 r = 1; r <= 127; ++r) {
      const std::size_t i = static_cast<std::size_t>(r - 1);
      gRowTypes(kDisplaySlotWs, r) = types[i];
      gDynamicRowTitles(r) = titles[i];
      gListRowKinds(r) = kinds[i];
      gRowBlankWhenZero(r) = boxed[i];
      for (Int16 c = 1; c <= 40; ++c) gCellValues(kDisplaySlotWs, r, c) = values[v++];
    }
    gPathWs = path;
    gGridRowCount = grid_rows;
    gWorksheetRowCount(kDisplaySlotWs) = rows;
    gWorksheetInUse(kDisplaySlotWs) = in_use;
    gWsFeedPairs(kDisplaySlotWs).Assign(pairs);
  }
};

// The walk's top: the worksheet the job printed (the activities, 28, for an activity's copies),
// which the listings print under and whose selection they follow.
struct Walk_Top {
  Int16 code = 0;
  bool selected = false;
};

// 5. Whether the custom subworksheet prints in this job.
bool Custom_Prints(Int16 s) {
  const bool custom_on = gPrintContents(1) != 0;
  if (gPrintSingleItem) {
    if (gPrintItem == s || (gRowSubwsMode && custom_on)) return true;
    if (!custom_on) return false;
    Int16 child = s;
    for (int guard = 0; guard < 200; ++guard) {
      Int16 parent = 0, row = 0;
      Find_Parent_Row(child, parent, row);
      if (parent == 0) return false;
      if (gPrintItem == parent) return true;
      if (!Is_Custom(parent)) return false;
      child = parent;
    }
    return false;
  }
  if (!custom_on) return false;
  return gRowSubwsMode || (s <= gWsPrintFlags.UBound() && gWsPrintFlags(s) != 0) ||
         (gPrintingActivitySubws && (Marked(28) || Marked(kBatchWs)));
}

// Under its own title, or the one given.
void Print_Custom(Int16 s, const std::string* title = nullptr) {
  gPathWs = s;
  gWsTitle = title ? *title : Ws_Title(s);
  gCurrentWorksheet = kDisplaySlotWs;
  gPrintingPathWs = basic::True;
  gPrintingSubws(0) = basic::True;
  Int16 slot = kDisplaySlotWs;
  Print_Worksheet(slot, s);
  gPrintingPathWs = basic::False;
  gPrintingSubws(0) = basic::False;
}

// 3. The allowed-amount listing of row r of ws, when some item feeds the row; worksheet 82 lists
// its targets once, under the rows of its second run.
void Print_Allowed_Listing_Of(Int16 ws, Int16 r, const Walk_Top& top) {
  if (ws == 82 && r < 23) return;
  Find_Allowed_Target(ws, r, gK1TargetPrinted);
  if (gK1TargetPrinted == 0) return;
  gRowPrintStates.Erase();
  gCurrentWorksheet = kDisplaySlotWs;
  gWsTitle.clear();
  Int16 slot = kDisplaySlotWs;
  if (gPrintSingleItem) {
    Int16 shown = 0;
    if (gPrintItem == kActivityItemListWs) Find_Allowed_Target(gAnalysisTarget(0), gAnalysisTarget(1), shown);
    if (gPrintItem == 15 || gPrintItem == 22 || gPrintItem == 82 || gPrintItem == 83) Print_Worksheet(slot, gPrintItem);
    else if (gPrintItem == kActivityItemListWs && shown == gK1TargetPrinted) Print_Worksheet(slot, top.code);
  } else if (top.selected) {
    Print_Worksheet(slot, top.code);
  }
  gK1TargetPrinted = 0;
}

// The activities view of K-1 target row r of ws, set up in the display slot and, when `prints`,
// printed under `item`; true when the plan has activities for the row's listing.
bool Print_Activities_View(Int16 ws, Int16 r, Int16 item, bool prints) {
  const Int16 kept0 = gAnalysisTarget(0), kept1 = gAnalysisTarget(1);
  gAnalysisTarget(0) = ws;
  gAnalysisTarget(1) = r;
  gK1ListingPrint = basic::False;
  Set_Activity_View_For_Row(ws, r);
  const bool listing = gK1ListingPrint != 0;
  if (listing && prints) {
    gCurrentWorksheet = kDisplaySlotWs;
    Int16 slot = kDisplaySlotWs;
    Print_Worksheet(slot, item);
  }
  // 6.
  gK1ListingPrint = basic::False;
  gAnalysisTarget(0) = kept0;
  gAnalysisTarget(1) = kept1;
  return listing;
}

// 4.-5. The activities listing of K-1 target row r of ws, when the plan has activities; a print of
// the listing alone prints it as its own item.
void Print_Activities_Listing_Of(Int16 ws, Int16 r, const Walk_Top& top) {
  if (Row_Type_Of(ws, r) != rtFed) return;
  if (gPrintSingleItem) Print_Activities_View(ws, r, kActivityListWs, gPrintItem == kActivityListWs);
  else Print_Activities_View(ws, r, top.code, top.selected);
}

// 4.-5. Custom subworksheet s of row r of ws; when the row is a K-1 target of a plan with
// activities, the row's activities view prints in its place (under s).
void Print_Custom_Of_Row(Int16 ws, Int16 r, Int16 s) {
  gPathWs = s;
  if (Find_K1_Line_For_Row(ws, r) != 0 && Print_Activities_View(ws, r, s, true)) return;
  Print_Custom(s);
}

// Depth first: each subworksheet, then its own, before the next row of the parent.
void Walk(Int16 ws, const Walk_Top& top, int depth) {
  if (depth > 110) return;
  for (const auto& [row, s] : Subworksheet_Pairs(ws)) {
    if (!Job_Running()) return;
    if (s == kActivityItemListWs) {
      Print_Allowed_Listing_Of(ws, row, top);
    } else if (s == kActivityListWs) {
      Print_Activities_Listing_Of(ws, row, top);
    } else {
      if (Skipped(s)) continue;
      if (Custom_Prints(s)) Print_Custom_Of_Row(ws, row, s);
      if (!Job_Running()) return;
      Walk(s, top, depth + 1);
    }
    if (!Job_Running()) return;
    // 7.2 Back on an activity's item worksheet, its rows as its printing built them.
    if (ws == kActivityItemsWs && gPrintingActivitySubws)
      Show_Activity_Items(gActivityViewFlags(0) ? static_cast<Int16>(gCurrentActivity + 213) : gPrintItemState(1));
  }
}

}  // namespace

void Print_Subworksheets() {
  if (!Job_Running()) return;
  const Int16 parent = gCurrentWorksheet;
  const Display_Slot_Keeper keep;
  Walk_Top top;
  top.code = gPrintingActivitySubws ? Int16{28} : parent;
  top.selected = Marked(top.code);
  if (gPrintingBatchSubws) {
    const Int16 s = gPathWs;
    if (Is_Custom(s) && !Skipped(s)) Print_Custom(s, &gWsTitle);
  } else if (gRowSubwsMode) {
    // 1. Row mode: the chosen custom subworksheet and its own.
    const Int16 s = gPathWs;
    if (Is_Custom(s) && !Skipped(s)) {
      Print_Custom(s);
      if (Job_Running()) Walk(s, top, 1);
    }
  } else {
    Walk(parent, top, 0);
  }
  gCurrentWorksheet = parent;
}

void Print_Batch_Line_Activities(Int16 worksheet, Int16 row) {
  if (!Job_Running()) return;
  const Int16 current = gCurrentWorksheet;
  const Display_Slot_Keeper keep;
  Walk_Top top;
  top.code = kBatchWs;
  top.selected = Marked(kBatchWs);
  Print_Activities_Listing_Of(worksheet, row, top);
  gCurrentWorksheet = current;
}

Int16 Subws_Has_Data(Int16 n) {
  // While a specification's layout is in force the plan's own cases and years are the columns.
  const bool spec_layout = gSpecMode != 0 || gPrintItemState(0) != 0 || gSpecPrintYears != 0;
  const Int16 columns = spec_layout ? basic::I16(gSavedCases * gSavedYears) : gColumnCount;
  auto k1_test = [&](Int16 a) {
    const Int16 block = gActivityK1Block(a);
    if (block == 0) return false;
    for (Int16 line = 1; line <= 62; ++line)
      for (Int16 c = 1; c <= columns; ++c)
        if (gK1Blocks(block, c, line) != 0) return true;
    return false;
  };
  auto passive = [](Int16 a) { return gActivityFlags(a, 4) == 2; };
  // The item test from slot s on, while the slots belong to the activity.
  auto item_test = [&](Int16 a, Int16& s) {
    for (Int16 c = 1; c <= columns; ++c)
      if (gItemColumnCodes(a, c) == 2) return true;
    for (; s >= 1 && s <= 501 && gItemActivity(s) == a; ++s)
      for (Int16 b = 1; b <= 4; ++b)
        for (Int16 c = 1; c <= columns; ++c)
          if (gActivityValues(s, b, c) != 0) return true;
    return false;
  };
  auto first_slot = [](Int16 a) {
    for (Int16 s = 1; s <= 501; ++s)
      if (gItemActivity(s) == a) return s;
    return Int16{0};
  };
  if (n < 0) {
    const Int16 a = static_cast<Int16>(-n);
    return a <= gActivityCount && k1_test(a) ? Int16{64} : Int16{0};
  }
  if (n > 0) {
    if (n > gActivityCount || !passive(n)) return 0;
    Int16 s = first_slot(n);
    return s != 0 && item_test(n, s) ? Int16{84} : Int16{0};
  }
  for (Int16 a = 1; a <= gActivityCount; ++a) {
    if (k1_test(a)) return 64;
    if (!passive(a)) continue;
    Int16 s = first_slot(a);
    if (s != 0 && item_test(a, s)) return 84;
  }
  return 0;
}
