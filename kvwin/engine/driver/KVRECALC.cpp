// The recalculation request and the refresh after a change.

#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVSUMMRY.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"
#include "kvwin/engine/nonresident_states/KVNRSTEPS.h"

Int16 gRefreshInProgress = 0;
KV_WORKING_STATE(gRefreshInProgress);
Int16 gPostToTargets = 0;
KV_WORKING_STATE(gPostToTargets);
basic::Array1<Int16> gYearNoticesShown{{1, 2}};
KV_WORKING_STATE(gYearNoticesShown);
Int16 gFilingCheckPending = 0;
KV_WORKING_STATE(gFilingCheckPending);
Int16 gPostedWorksheet = 0;
KV_WORKING_STATE(gPostedWorksheet);

namespace {

constexpr Int16 kFirstCustomWs = 715;
constexpr Int16 kLastCustomWs = 814;

bool In_Use(Int16 ws) { return gWorksheetInUse(ws) < 0; }

// The 1997 conversion of activity items of types 9 and 5 with amounts in blocks 3 or 4 of a 1997
// column. Returns true when the user chose the conversion.
bool Convert_1997_Items() {
  bool asked = false, chosen = false;
  for (Int16 s = 1; s <= gActivityItemCount; ++s) {
    const Int16 type = gItemFlags(s, 1);
    if (type != 9 && type != 5) continue;
    for (Int16 d = 1; d <= gColumnCount; ++d) {
      if (gColumnYears(d) != 1997) continue;
      if (gActivityValues(s, 3, d) == 0 && gActivityValues(s, 4, d) == 0) continue;
      if (!asked) {
        asked = true;
        gEventGuards(1) = basic::True;
        chosen = Show_Message(241, "") == 1;
        gEventGuards(1) = 0;
      }
      if (chosen) {
        gItemFlags(s, 1) = basic::I16(type - 1);
        std::string text;
        Get_Activity_Text(s, 2, text);
        if (basic::Left(text, 1) != "*") Set_Activity_Text(s, 2, "*" + text);
        break;
      }
    }
    if (asked && !chosen) break;
  }
  return chosen;
}

void Run_Calculation_Body() {
  basic::RoutineScope scope("kvrecalc.Run_Calculation");
  gPostedWorksheet = 0;
  if (gSpecMode != -1) {
    if (gCurrentWorksheet >= kFirstCustomWs && gCurrentWorksheet <= kLastCustomWs) {
      Int16 posted = gCurrentWorksheet;
      Find_Posting_Worksheets(posted);
      gPostedWorksheet = posted;
    }
    for (Int16 i = 1; i <= gColumnCount; ++i) {
      const long r = basic::Mod(i, gNumCases);
      const bool never = (gDataLayout == 2 && r == 2) || (gDataLayout == 4 && r == 0);
      gColumnChanged(gColumnMap(i)) = never ? 0 : 1;
    }
    if (gMinorChildAnalysis && Row_Type_At(3, 2) != rtFed && gColumnYears(1) > 1988) {
      bool elected = false;
      for (Int16 c = 2; c <= gColumnCount; ++c) elected = elected || Cell(12, 1, c) == 2;
      if (elected) {
        Activate_Worksheet(" 6");
        Show_Message(4, "");
      }
    }
  }
  bool converted = false;
  for (;;) {
    Clear_Calc_Messages();
    gSpouseLayout = gDataLayout == 3 ? 1 : 0;
    const Int16 cases = gNumCases, years = gNumYears;
    if (gSpecMode == -1) {
      gNumCases = gSavedCases;
      gNumYears = gSavedYears;
    }
    if (!gAdminMode) {
      try {
        KVCALCS_MAIN();
      } catch (...) {
        gNumCases = cases;
        gNumYears = years;
        throw;
      }
    }
    gNumCases = cases;
    gNumYears = years;
    if (!gPlanTouched) gNrStatesChanged = -1;
    gRebuildSchedules = 0;
    if (gDontRepeatMsg241 || converted) break;
    if (gSpecMode == -1) return;
    if (!Convert_1997_Items()) break;
    converted = true;
  }
  // Specification mode refreshes neither the summary nor the links.
  if (gSpecMode == -1) return;
  FILL_SUMMARY_WS();
  if (!gRefreshInProgress) {
    Post_Link_Advise();
    Refresh_Letter_Links();
  }
}

void Year_Notices() {
  if (gSpecMode == -1 || In_Use(4) || (gYearNoticesShown(1) && gYearNoticesShown(2))) return;
  const Int16 last_year = basic::I16(gFirstYear + gNumYears - 1);
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    if (Cell(1, 4, c) == 0 && Cell(1, 5, c) == 0) continue;
    const Int16 y = gColumnYears(c);
    if (last_year >= 1997 && y >= 1997 && y <= 2002 && gFirstYear < 1998 && !gYearNoticesShown(1)) {
      Show_Message(302, "");
      gYearNoticesShown(1) = basic::True;
    } else if (y > 2002 && !gYearNoticesShown(2)) {
      Show_Message(545, "");
      gYearNoticesShown(2) = basic::True;
    }
  }
}

void Qual_Wid_Check() {
  if (!gFilingCheckPending) return;
  gFilingCheckPending = 0;
  if (!In_Use(31) || !In_Use(48)) return;
  const Int16 n = gSpecMode == -1 ? basic::I16(gSavedYears * gSavedCases) : gColumnCount;
  for (Int16 c = 1; c <= n; ++c) {
    if (Cell(1, 1, c) != 7) continue;
    const Int16 spec_column = Spec_Year_Index(c, 1);
    if (Cell(48, 1, c) != Cell(31, 1, spec_column)) {
      Show_Message(251, "");
      return;
    }
  }
}

void Refresh_Body(Refresh_Window* window, bool show_notices) {
  basic::RoutineScope scope("kvrecalc.Refresh_After_Change");
  if (gCurrentWorksheet < gWorksheetRowCount.LBound() || gCurrentWorksheet > gWorksheetRowCount.UBound())
    gCurrentWorksheet = 1;
  gPostToTargets = -1;
  if (window) {
    if (window->Window_Kind() == 1)
      Refresh_Item_Header_Rows(gCurrentItemWindow, gCurrentCell.Row);
    else if (window->Window_Kind() == 2)
      Post_K1_Lines(window->Window_Activity(), gCurrentCell.Row, 2);
  }
  Run_Calculation_Body();
  if (window && ((basic::Val(window->Tag()) == 187 && gCurrentItemWindow != 0) || window->Window_Item_Flag() == 1))
    Fill_Item_Header_Rows_With_States(gCurrentItemWindow, gCurrentCell.Row);
  else if ((!window || window->Window_Kind() == 0) && gCurrentItemWindow >= 214 && gCurrentItemWindow <= gLastItemWindow) {
    // A calculation from another window gives the items new amounts in their store; worksheet 84,
    // which holds the items of the item window last shown, takes them too, or that window would
    // show (and the plan keep) the amounts of the calculation before.
    Int16 rows = gWorksheetRowCount(kActivityItemsWs);
    Fill_Item_Header_Rows_With_States(gCurrentItemWindow, rows);
  }
  gPostToTargets = 0;
  Int16 flag = gPostedWorksheet == kActivityItemsWs ? -1 : 0;
  Refresh_All_Windows(flag);
  if (show_notices) Show_Calc_Messages(window);
  else Clear_Calc_Messages();
  Year_Notices();
  Qual_Wid_Check();
  gGridRowCount = gWorksheetRowCount(gCurrentWorksheet);
}

}  // namespace

void Run_Calculation() { Trap_Void([] { Run_Calculation_Body(); }); }

void Refresh_After_Change(Refresh_Window* window, bool show_notices) {
  Busy_Cursor_On();
  gRefreshInProgress = -1;
  Trap_Void([window, show_notices] { Refresh_Body(window, show_notices); });
  gRefreshInProgress = 0;
  Busy_Cursor_Off();
}

void Reset_Recalc_State() {
  gRefreshInProgress = 0;
  gPostToTargets = 0;
  gYearNoticesShown(1) = gYearNoticesShown(2) = 0;
  gFilingCheckPending = 0;
  gDontRepeatMsg241 = 0;
  gPostedWorksheet = 0;
}
