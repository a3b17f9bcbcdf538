// The worksheet window's shared state and item titles.
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/files/KVRECORD.h"

#include "kvwin/activities/KVACTTXT.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVTITLES.h"

using basic::Int16;

Cell_Address gCurrentCell;
KV_WORKING_STATE(gCurrentCell);
Int16 gCurrentCellSlot = 0;
KV_WORKING_STATE(gCurrentCellSlot);

std::string gEntryText;
KV_WORKING_STATE(gEntryText);
Int16 gEntryIsStoredValue = basic::True;
KV_WORKING_STATE(gEntryIsStoredValue);
Int16 gIncrementEntry = 0;
KV_WORKING_STATE(gIncrementEntry);
std::string gIncrementText;
KV_WORKING_STATE(gIncrementText);
Int16 gMenuKeyPending = 0;
KV_WORKING_STATE(gMenuKeyPending);
Int16 gAutoCopyShift = 0;
KV_WORKING_STATE(gAutoCopyShift);
Int16 gAutoCopyKind = 0;
KV_WORKING_STATE(gAutoCopyKind);
Int16 gAutoCopyAll = 0;
KV_WORKING_STATE(gAutoCopyAll);
std::string gCalculatorValue;
KV_WORKING_STATE(gCalculatorValue);
Int16 gCalculatorEntered = 0;
KV_WORKING_STATE(gCalculatorEntered);

Int16 gMoveDirection = 1;
KV_WORKING_STATE(gMoveDirection);
Int16 gGoToExactCell = 0;
KV_WORKING_STATE(gGoToExactCell);
Int16 gGridMouseDown = 0;
KV_WORKING_STATE(gGridMouseDown);
Int16 gShowingRowSelection = 0;
KV_WORKING_STATE(gShowingRowSelection);
Int16 gSuppressScrollSync = 0;
KV_WORKING_STATE(gSuppressScrollSync);
Int16 gRebuildingGrid = 0;
KV_WORKING_STATE(gRebuildingGrid);
Int16 gCustomCaptionEdit = 0;
KV_WORKING_STATE(gCustomCaptionEdit);
Int16 gNewCustomWs = 0;
KV_WORKING_STATE(gNewCustomWs);
std::string gNewCustomWsCaption;
KV_WORKING_STATE(gNewCustomWsCaption);
Int16 gPendingColumn = 0;
KV_WORKING_STATE(gPendingColumn);
Int16 gPendingRow = 0;
KV_WORKING_STATE(gPendingRow);
Int16 gCloseOrMinimize = 0;
KV_WORKING_STATE(gCloseOrMinimize);
Int16 gFillMessageActive = 0;
KV_WORKING_STATE(gFillMessageActive);
Int16 gRecolorPending = 0;
KV_WORKING_STATE(gRecolorPending);
Int16 gChangingFont = 0;
KV_WORKING_STATE(gChangingFont);
Int16 gChangingFontSize = 0;
KV_WORKING_STATE(gChangingFontSize);
Int16 gSkipGridFocus = 0, gMessageFocus = 0, gRefreshOnActivate = 0;
KV_WORKING_STATE(gMessageFocus, gRefreshOnActivate, gSkipGridFocus);

std::string gNumberSuffix = "  ";
KV_WORKING_STATE(gNumberSuffix);
std::string gEditMask = "9,999,999";
KV_WORKING_STATE(gEditMask);
basic::Int32 gGridRowHeight = 270;
KV_WORKING_STATE(gGridRowHeight);

Int16 gLoadingSlot = 0;
KV_WORKING_STATE(gLoadingSlot);
Int16 gOpenWorksheet = 0;
KV_WORKING_STATE(gOpenWorksheet);
Int16 gSuspendGridLayout = 0;
KV_WORKING_STATE(gSuspendGridLayout);

void Reset_Worksheet_Window_State() {
  gCurrentCell = Cell_Address{};
  gCurrentCellSlot = 0;
  gEntryText.clear();
  gEntryIsStoredValue = basic::True;
  gIncrementEntry = 0;
  gIncrementText.clear();
  gMenuKeyPending = gAutoCopyShift = gAutoCopyKind = gAutoCopyAll = 0;
  gCalculatorValue.clear();
  gCalculatorEntered = 0;
  gMoveDirection = 1;
  gGoToExactCell = gGridMouseDown = gShowingRowSelection = gSuppressScrollSync = gRebuildingGrid = 0;
  gCustomCaptionEdit = gNewCustomWs = 0;
  gNewCustomWsCaption.clear();
  gPendingColumn = gPendingRow = gCloseOrMinimize = gFillMessageActive = gRecolorPending = 0;
  gChangingFont = gChangingFontSize = gSkipGridFocus = gMessageFocus = gRefreshOnActivate = 0;
  gNumberSuffix = "  ";
  gLoadingSlot = gOpenWorksheet = gSuspendGridLayout = 0;
}

std::string Worksheet_Title_With_Item(Int16 worksheet, Int16 item) {
  auto cut_colon = [](std::string& t) {
    if (t.size() >= 2 && t.compare(t.size() - 2, 2, ": ") == 0) t.resize(t.size() - 2);
  };
  // 1.-3.
  const std::string suffix = worksheet == 64 ? " - Nonpassive Items" : "";
  Int16 activity = item;
  std::string title;
  if (worksheet == 84) {
    if (item >= 214 && item <= 714) activity = gItemActivity(static_cast<Int16>(item - 213));
  } else if (worksheet != 64) {
    Int16 w = worksheet;
    title = Ws_Title(w);
  }
  // 4.
  if (item == 0) return title;
  // 5. The activity's caption, named by its kind when it is passive.
  std::string description;
  Get_Activity_Text(activity, 1, description);
  title = Activity_Caption(activity, description);
  auto flag = [&](Int16 f) {
    if (gActivityFlags.size() == 0 || activity < gActivityFlags.LBound(1) || activity > gActivityFlags.UBound(1)) return Int16(0);
    return gActivityFlags(activity, f);
  };
  if (flag(4) == 2) {
    if (flag(6) == 2) {
      title = basic::Trim(title) + " Material Real Estate";
    } else if (flag(1) == 2) {
      title = basic::Trim(title) + " Active Real Estate";
    } else {
      cut_colon(title);
      const Int32 ptp = activity >= gActivityPtpId.LBound() && activity <= gActivityPtpId.UBound() ? gActivityPtpId(activity) : 0;
      if (ptp != 0) title = "PTP " + basic::Trim(title) + " - " + Encode_Compact_Number(ptp);
    }
  } else {
    cut_colon(title);
  }
  // 6.
  return basic::Trim(title) + suffix;
}
