// The item worksheets of the activities and their K-1 view: the window title, the rows (titles,
// kinds, help topics, row types) and the transfer of amounts between the worksheet's cells and the
// activity and item stores.
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <string>

#include "kvwin/activities/KVACTTXT.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/frmWsTemplate.h"

using basic::Int16;

Int16 gShownItemCount = 0;
KV_WORKING_STATE(gShownItemCount);
Int16 gShownFirstItemSlot = 0;
KV_WORKING_STATE(gShownFirstItemSlot);
Int16 gItemWsRowCount = 0;
KV_WORKING_STATE(gItemWsRowCount);
basic::Array1<Int16> gItemRowHelpIds{{1, 127}};
KV_WORKING_STATE(gItemRowHelpIds);
Int16 gActivityEntryChanged = 0;
KV_PLAN_STATE(gActivityEntryChanged);
basic::Array1<Int16> gActivityViewFlags{{0, 1}};
KV_PLAN_STATE(gActivityViewFlags);
std::string gActivityTitleSuffix;
KV_PLAN_STATE(gActivityTitleSuffix);

void Reset_Activity_Views() {
  Clear_K1_Posting_Tables();
  gK1Blocks.Erase();
  gCurrentItemWindow = 0;
  gActivityViewFlags.Erase();
  gActivityTitleSuffix.clear();
  gSignRuleCalls.clear();
}

namespace {

constexpr Int16 kItemScratchWs = 46;
constexpr Int16 kWs187 = 187;
constexpr Int16 kTypeChoiceBase = 101;  // the activity-type list: answer n is gChoiceLists(101 + n)
constexpr Int16 kRowsPerItem = 10;

// The data columns an item worksheet carries: 20, or every column of a wider plan.
Int16 Item_Columns() { return std::min<Int16>(40, std::max<Int16>(20, gColumnCount)); }

void Report(const basic::RuntimeError& e) {
  std::string context;
  Report_Error(static_cast<Int16>(e.number()), e.line(), context);
}

Int16 Activity_Of_Window(Int16 window) {
  if (gActivityViewFlags(1) != 0) {
    const Int16 a = static_cast<Int16>(window - 213);
    if (a < 1 || a > 501) basic::Raise(basic::errSubscript);
    return a;
  }
  const Int16 slot = static_cast<Int16>(window - 213);
  if (slot < 1 || slot > 501) basic::Raise(basic::errSubscript);
  return gItemActivity(slot);
}

void Set_Row(Int16 r, const std::string& title, Int16 kind, Int16 help) {
  gDynamicRowTitles(r) = title;
  gListRowKinds(r) = kind;
  gItemRowHelpIds(r) = help;
}

void Copy_Row(Int16 from, Int16 to) {
  gDynamicRowTitles(to) = gDynamicRowTitles(from);
  gListRowKinds(to) = gListRowKinds(from);
  gItemRowHelpIds(to) = gItemRowHelpIds(from);
}

void Clear_Cells(Int16 row) {
  for (Int16 c = 1; c <= Item_Columns(); ++c) gCellValues(kActivityItemsWs, row, c) = 0;
}

std::string Type_Text(Int16 code) {
  const Int16 item = static_cast<Int16>(kTypeChoiceBase + code);
  if (code < 1 || item < gChoiceLists.LBound() || item > gChoiceLists.UBound()) return "";
  const std::string& answer = gChoiceLists(item);
  return answer.substr(0, answer.find('|'));
}

bool Is_Yes(Int16 activity, Int16 flag) { return gActivityFlags(activity, flag) == 2; }

// 1. The window title of the activity, and its real-estate suffix.
void Build_Title(Int16 activity, std::string& mark) {
  std::string description;
  Get_Activity_Text(activity, 1, description);
  gWsTitle = Activity_Caption(activity, description);
  const bool passive = Is_Yes(activity, 4);
  std::string suffix;
  if (passive && Is_Yes(activity, 6)) suffix = " Material Real Estate";
  else if (passive && Is_Yes(activity, 1)) suffix = " Active Real Estate";
  if (suffix.empty()) {
    if (gWsTitle.size() >= 2 && gWsTitle.compare(gWsTitle.size() - 2, 2, ": ") == 0) gWsTitle.resize(gWsTitle.size() - 2);
    if (passive && gActivityPtpId(activity) != 0)
      gWsTitle = "PTP " + basic::Trim(gWsTitle) + " - " + Encode_Compact_Number(gActivityPtpId(activity));
  }
  gActivityTitleSuffix = suffix;
  mark.clear();
  if (gItemListingMode == -1) {
    mark = "!";
  } else if (gItemListingMode != -2) {
    gWsTitle = basic::Trim(gWsTitle) + suffix;
  }
}

// 2. The K-1 view: the activity's 62 K-1 lines.
void Build_K1_View(Int16 activity, const std::string& mark) {
  gWorksheetInUse(kK1ItemsWs) = -1;
  Set_K1_Feed_Pairs(activity);
  Load_K1_Worksheet(gCurrentItemWindow, 2, kK1ItemsWs);
  Init_K1_Row_Titles(2);
  gDynamicRowTitles(1) = mark + "NONPASSIVE ITEMS:";
  Put_Row_Type(kK1ItemsWs, 1, rtHeadingNoValue);
  gListRowKinds(1) = 6;
  gItemWsRowCount = 63;
  gCurrentWorksheet = kK1ItemsWs;
  gGridRowCount = 63;
}

// 3. The item view of a passive activity.
void Build_Item_View(Int16 activity, const std::string& mark) {
  // 3.1. The captions of an item's value rows, from worksheet 46, into the first block's rows.
  gCurrentWorksheet = kItemScratchWs;
  Int16 ws46 = kItemScratchWs;
  Load_Row_Captions(ws46, gDynamicRowTitles);
  const Int16 rows46 = gWorksheetRowCount(kItemScratchWs);
  for (Int16 r = rows46; r >= 1; --r) {
    gItemRowHelpIds(r) = gListRowHelpIds(r);
    Copy_Row(r, static_cast<Int16>(r + 7));
  }
  // 3.2. The header rows.
  Set_Row(1, "Nonpassive Items", 8, 70);
  Set_Row(2, mark + "PASSIVE AND MAPRRA ITEMS:", 106, 0);
  Set_Row(3, "Sold this year (Y/N)", 100, 33);
  Set_Row(4, "Qualified Income Amount", 105, 12366);
  // 3.3-3.4. The items, one block of ten rows each.
  gShownItemCount = 0;
  gShownFirstItemSlot = 0;
  gWsFeedPairs(kActivityItemsWs).Clear();
  Int16 a = 4;
  bool type_changed = false;
  for (Int16 slot = 1; slot <= gActivityItemCount; ++slot) {
    if (gItemActivity(slot) != activity) continue;
    if (gShownFirstItemSlot == 0) gShownFirstItemSlot = slot;
    ++gShownItemCount;
    if (gShownItemCount > kMaxItemsPerActivity) break;
    Int16 s = slot, k = gShownItemCount;
    Copy_Item_Paths(s, k);
    std::string description;
    Get_Activity_Text(slot, 2, description);
    Set_Row(static_cast<Int16>(a + 1), "", gShownItemCount == 1 ? 6 : 8, 0);
    Set_Row(static_cast<Int16>(a + 2), "Item" + Number_Text(gShownItemCount) + ": " + description, 106, 29);
    Int16& code = gItemFlags(slot, 1);
    if (Is_Yes(activity, 5) && code > 11) {
      code = 2;
      type_changed = true;
    }
    Set_Row(static_cast<Int16>(a + 3), "Type: " + Type_Text(code), 106, 32);
    std::string disposition = "Disp G/L: ";
    Int16& disp = gItemFlags(slot, 2);
    if (disp != 0 || code != 0) {
      disposition += disp >= 2 ? "Yes" : " No";
      if (disp < 2) disp = 1;
    }
    Set_Row(static_cast<Int16>(a + 4), disposition, 106, 65);
    if (gShownItemCount > 1)
      for (Int16 r = static_cast<Int16>(a - 5); r <= a; ++r) Copy_Row(r, static_cast<Int16>(r + kRowsPerItem));
    gWorksheetInUse(kActivityItemsWs) = -1;
    a = static_cast<Int16>(a + kRowsPerItem);
  }
  if (type_changed) Show_Message(273, "");
  // 3.5. The placeholder of the next item.
  const Int16 shown = std::min<Int16>(gShownItemCount, kMaxItemsPerActivity);
  if (shown >= 1 && shown < kMaxItemsPerActivity) {
    Set_Row(static_cast<Int16>(a + 1), "", 8, 0);
    Set_Row(static_cast<Int16>(a + 2), "Item" + Number_Text(static_cast<Int16>(shown + 1)) + ": ", 8, 0);
    Set_Row(static_cast<Int16>(a + 3), " ", 8, 0);
    Set_Row(static_cast<Int16>(a + 4), " ", 8, 0);
    a = static_cast<Int16>(a + 4);
  }
  // 3.6. The activity's totals.
  Set_Row(static_cast<Int16>(a + 1), "", 6, 0);
  Set_Row(static_cast<Int16>(a + 2), "Totl Passv & MAPRRA:Reg Tx", 0, 34);
  Set_Row(static_cast<Int16>(a + 3), "Totl Passive & MAPRRA:AMT", 0, 35);
  // 3.7.
  for (Int16 r = 1; r <= gRowBlankWhenZero.UBound(); ++r) gRowBlankWhenZero(r) = 0;
  gItemWsRowCount = static_cast<Int16>(a + 3);
  Fill_Item_Header_Rows(gCurrentItemWindow, gItemWsRowCount, true);
  gCurrentWorksheet = kActivityItemsWs;
  gGridRowCount = gItemWsRowCount;
}

}  // namespace

void Show_Activity_Items(Int16 item_window) {
  try {
    const Int16 activity = Activity_Of_Window(item_window);
    if (activity < 1 || activity > 501) basic::Raise(basic::errSubscript);
    gCurrentItemWindow = item_window;
    std::string mark;
    Build_Title(activity, mark);
    if (gItemListingMode == -2) return;
    if (!Is_Yes(activity, 4) || gActivityViewFlags(0) != 0) Build_K1_View(activity, mark);
    else Build_Item_View(activity, mark);
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}

void Set_K1_Feed_Pairs(Int16 activity) {
  if (activity < 1 || activity > 501) return;
  gWsFeedPairs(kK1ItemsWs) = gItemPaths(activity);
}

void Fill_Item_Header_Rows(Int16 item_window, Int16& row_count, bool states) {
  try {
    const Int16 slot0 = static_cast<Int16>(item_window - 213);
    if (slot0 < 1 || slot0 > 501) basic::Raise(basic::errSubscript);
    const Int16 activity = gItemActivity(slot0);
    if (activity < 1 || activity > 501) return;
    const Int16 columns = Item_Columns();
    const Int16 ws = kActivityItemsWs;
    // 1. The two heading rows.
    if (states) {
      Int16 block = 0;
      Get_K1_Block(activity, block);
      Put_Row_Type(ws, 1, block != 0 ? rtFed : rtInput);
      Put_Row_Type(ws, 2, rtHeadingNoValue);
      Clear_Cells(1);
      Clear_Cells(2);
    }
    // 2. Sold this year.
    if (states) {
      Put_Row_Type(ws, 3, rtChoice);
      for (Int16 c = 1; c <= columns; ++c) gCellValues(ws, 3, c) = gItemColumnCodes(activity, c);
    } else {
      for (Int16 c = 1; c <= columns; ++c) gItemColumnCodes(activity, c) = static_cast<Int16>(basic::CInt(gCellValues(ws, 3, c)));
    }
    // 3. The qualified income amount, from worksheet 187's last row.
    if (states) {
      Put_Row_Type(ws, 4, rtFed);
      const Int16 last = gWorksheetRowCount(kWs187);
      for (Int16 c = 1; c <= columns; ++c) gCellValues(ws, 4, c) = last >= 1 ? gCellValues(kWs187, last, c) : 0.0;
    }
    // 4. The items.
    Int16 a = 4, counted = 0;
    for (Int16 slot = 1; slot <= gActivityItemCount; ++slot) {
      if (gItemActivity(slot) != activity) continue;
      if (++counted > kMaxItemsPerActivity) break;
      if (states) {
        Put_Row_Type(ws, static_cast<Int16>(a + 1), rtHeading);
        for (Int16 r = 2; r <= 4; ++r) {
          Put_Row_Type(ws, static_cast<Int16>(a + r), 99);
          Clear_Cells(static_cast<Int16>(a + r));
        }
        for (Int16 v = 1; v <= 4; ++v) {
          Int16 type = gItemColumnStates(slot, v);
          if (type == 0 && v >= 3) type = 6;
          const Int16 r = static_cast<Int16>(a + 4 + v);
          Put_Row_Type(ws, r, type);
          for (Int16 c = 1; c <= columns; ++c) gCellValues(ws, r, c) = gActivityValues(slot, v, c);
        }
        for (Int16 part = 0; part <= 1; ++part) {
          const Int16 r = static_cast<Int16>(a + 9 + part);
          Put_Row_Type(ws, r, rtCalculated);
          for (Int16 c = 1; c <= columns; ++c) gCellValues(ws, r, c) = gActivityItemAmounts(slot, part, c);
        }
      } else if (row_count > gWorksheetRowCount(kItemScratchWs)) {
        for (Int16 v = 1; v <= 4; ++v) {
          const Int16 r = static_cast<Int16>(a + 4 + v);
          gItemColumnStates(slot, v) = Row_Type_Of(ws, r);
          for (Int16 c = 1; c <= columns; ++c) gActivityValues(slot, v, c) = gCellValues(ws, r, c);
        }
        for (Int16 part = 0; part <= 1; ++part) {
          const Int16 r = static_cast<Int16>(a + 9 + part);
          for (Int16 c = 1; c <= columns; ++c) gActivityItemAmounts(slot, part, c) = gCellValues(ws, r, c);
        }
      }
      a = static_cast<Int16>(a + kRowsPerItem);
    }
    // 5. The placeholder of the next item.
    if (counted >= 1 && counted < kMaxItemsPerActivity) {
      if (states) {
        Put_Row_Type(ws, static_cast<Int16>(a + 1), rtHeading);
        for (Int16 r = 1; r <= 4; ++r) {
          if (r > 1) Put_Row_Type(ws, static_cast<Int16>(a + r), 99);
          Clear_Cells(static_cast<Int16>(a + r));
        }
      }
      a = static_cast<Int16>(a + 4);
    }
    // 6. The activity's totals.
    if (states) {
      Put_Row_Type(ws, static_cast<Int16>(a + 1), rtHeading);
      for (Int16 c = 1; c <= gColumnCount; ++c) gCellValues(ws, static_cast<Int16>(a + 1), c) = 0;
    }
    for (Int16 part = 0; part <= 1; ++part) {
      const Int16 r = static_cast<Int16>(a + 2 + part);
      if (states) {
        Put_Row_Type(ws, r, rtCalculated);
        for (Int16 c = 1; c <= columns; ++c) gCellValues(ws, r, c) = gActivityResults(activity, part, c);
      } else {
        for (Int16 c = 1; c <= columns; ++c) gActivityResults(activity, part, c) = gCellValues(ws, r, c);
      }
    }
    // 7.
    row_count = static_cast<Int16>(a + 3);
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}

void Load_Item_Column(Int16 item_window, Int16 column) {
  const Int16 slot0 = static_cast<Int16>(item_window - 213);
  if (slot0 < 1 || slot0 > 501) return;
  const Int16 activity = gItemActivity(slot0);
  if (activity < 1 || activity > 501 || column < 1 || column > Item_Columns()) return;
  const Int16 ws = kActivityItemsWs;
  gCellValues(ws, 3, column) = gItemColumnCodes(activity, column);
  Int16 a = 4, counted = 0;
  for (Int16 slot = 1; slot <= gActivityItemCount; ++slot) {
    if (gItemActivity(slot) != activity) continue;
    if (++counted > kMaxItemsPerActivity) break;
    for (Int16 v = 1; v <= 4; ++v) gCellValues(ws, static_cast<Int16>(a + 4 + v), column) = gActivityValues(slot, v, column);
    for (Int16 part = 0; part <= 1; ++part)
      gCellValues(ws, static_cast<Int16>(a + 9 + part), column) = gActivityItemAmounts(slot, part, column);
    a = static_cast<Int16>(a + kRowsPerItem);
  }
  if (counted >= 1 && counted < kMaxItemsPerActivity) a = static_cast<Int16>(a + 4);
  for (Int16 part = 0; part <= 1; ++part)
    gCellValues(ws, static_cast<Int16>(a + 2 + part), column) = gActivityResults(activity, part, column);
}

void Fill_Item_Header_Rows_With_States(Int16 item_window, Int16 row) { Fill_Item_Header_Rows(item_window, row, true); }

void Refresh_Item_Header_Rows(Int16 item_window, Int16 row) { Fill_Item_Header_Rows(item_window, row, false); }

void Select_Window_Activity(frmWsTemplate& form) {
  try {
    const Int16 slot = form.Slot();
    if (slot < gWindowRecords.LBound() || slot > gWindowRecords.UBound()) return;
    const Window_Record& rec = gWindowRecords(slot);
    if (rec.Activity_Item < 214 || rec.Activity_Item > gLastItemWindow) return;
    gCurrentItemWindow = rec.Activity_Item;
    gCurrentActivity = rec.K1_Item;
    gActivityViewFlags(0) = basic::Bool(rec.Kind == 2);
    gActivityViewFlags(1) =
        basic::Bool(rec.K1_Item < 1 || rec.K1_Item > 501 || gActivityFlags(rec.K1_Item, 4) != 2);
    Show_Activity_Items(gCurrentItemWindow);
    // The shown copy (the K-1 worksheet or the item worksheet) takes the rows just built.
    const Int16 shown = gCurrentWorksheet == kK1ItemsWs ? kK1ItemsWs : kActivityItemsWs;
    gWorksheetRowCount(shown) = gGridRowCount;
    gCurrentWorksheet = gWsWindows(slot).GridTag != 0 ? gWsWindows(slot).GridTag : shown;
  } catch (const basic::RuntimeError& e) {
    Report(e);
  }
}
