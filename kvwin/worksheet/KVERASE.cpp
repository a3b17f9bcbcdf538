#include "kvwin/worksheet/KVERASE.h"

#include "kvwin/activities/KVK1.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVRECENT.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/federal_special/XKVCALCS5.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVLOCK.h"
#include "kvwin/letter/KVLETROWS.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVRESET.h"
#include "kvwin/model/KVSTATES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/worksheet/KVCLIP.h"

using basic::Int16;

namespace {

bool Keeps_Its_State(Int16 w) { return w == 66 || w == 123 || (w <= 190 && (Is_Res_Spec_Ws(w) || Is_Nonres_Spec_Ws(w))); }

bool Is_Custom(Int16 w) { return w >= gFirstCustomWs && w <= gLastCustomWs; }

// A kept custom subworksheet that spreads its amounts over the annualization periods carries the
// three annualization rows at its end while the plan is an annualization analysis: an erase that
// leaves that analysis (`analysis`, the analysis type the emptied plan will have) takes its last two
// rows away, one that enters it adds them.
void Fit_Annualization_Rows(Int16 w, Int16 analysis) {
  Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(w - gFirstCustomWs + 1));
  Int16 top = 0, spread = 0, ws = w;
  if (gAnnualizationAnalysis && analysis != 4) {
    Is_Annualized_Worksheet(ws, top, spread);
    if (!spread) return;
    Int16 rows = gWorksheetRowCount(w);
    for (int twice = 0; twice < 2 && rows >= 1 && rows <= 52; ++twice) {
      rec.RowType(rows) = rtHeading;
      for (Int16 c = 1; c <= gColumnCount && c <= 20; ++c) rec.Value(rows, c) = 0;
      rec.Caption(rows) = std::string(36, ' ');
      rows = static_cast<Int16>(rows - 1);
    }
    gWorksheetRowCount(w) = rows;
  } else if (!gAnnualizationAnalysis && analysis == 4) {
    gAnnualizationAnalysis = basic::True;
    Is_Annualized_Worksheet(ws, top, spread);
    Int16 rows = static_cast<Int16>(gWorksheetRowCount(w) + 2);
    if (spread && rows <= 52) {
      gWorksheetRowCount(w) = rows;
      gGridRowCount = rows;
      Setup_Annualization_Rows(w, rows);
    }
    gAnnualizationAnalysis = 0;
  }
}

}  // namespace

void Erase_Plan(Int16 kind, Int16& done, Int16& cancelled, Int16 interactive) {
  try {
    // 1.
    if (interactive) {
      cancelled = 0;
      if (Show_Message(kind == 1 ? 129 : 130, "") == 2) {
        done = 0;
        cancelled = -1;
        return;
      }
    }
    // 2-5.
    Int16 k = kind;
    Set_Custom_Ws_State(k);
    gOldColumnCount = gColumnCount;
    Reset_Plan_For_Erase(kind, interactive);
    done = -1;
  } catch (const basic::RuntimeError& e) {
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
}

void Reset_Plan_For_Erase(Int16 kind, Int16 interactive) {
  Busy_Cursor_On();
  try {
    // 1. The lock file of a plan open on a network installation.
    Release_Lock_File();
    // 2. Links.
    if (kind == 2 && !interactive) {
      // The plan being replaced takes its links with it, without a word: only links that the
      // reading of the next plan takes away are reported.
      Close_All_DDE_Links();
      gLinksChanged = 0;
    } else {
      gLinksChanged = 0;
      if (kind == 2) {
        Delete_State_DDE_Links();
        Delete_State_Letter_Links();
      }
      // The links into activity and K-1 items.
      for (Int16 w : {kActivityItemsWs, kK1ItemsWs}) {
        Delete_DDE_Links_To_Item(w, -1);
        Delete_Letter_Links_To_Item(w, -1);
      }
      Reset_Clipboard_Text();
      if (gLinksChanged) Viruruz_Links_Message();
      // The spreadsheet links the erase leaves stay with the plan, inactive: what their partners
      // send no longer fills the emptied worksheets until the preparer updates them.
      for (Int16 i = 1; i <= Remote_Link_Count(); ++i)
        if (gRemoteLinks[i].Deleted != -1) gRemoteLinks[i].Live = 0;
    }
    // 3-8. The worksheets, the activities, the analyzer's lots and the custom subworksheets.
    const bool discard = gCustomWsState != 0;
    if (gCustomWsState == 2) gCustomWsState = 0;
    if (discard) {
      Reset_Plan_Data();
    } else {
      Reset_Worksheet_Data();
      Reset_Working_Tables();
      // 4. The worksheets opened from the activity items.
      if (kind == 1) {
        for (Int16 w = kFirstItemWindow; w <= gLastItemWindow; ++w) {
          Int16 root = w, mode = -1;
          if (!gWsFeedPairs(w).Is_Empty()) Kill_Worksheet_Tree(root, mode);
        }
      }
      // 5. The subworksheets of every K-1 item.
      for (Int16 i = gItemPaths.LBound(); i <= gItemPaths.UBound(); ++i) {
        if (gItemPaths(i).Is_Empty()) continue;
        gWsFeedPairs(kK1ItemsWs) = gItemPaths(i);
        Int16 root = kK1ItemsWs, mode = -1;
        Kill_Worksheet_Tree(root, mode);
        gItemPaths(i).Clear();
      }
      gWsFeedPairs(kK1ItemsWs).Clear();
      Reset_Activities();
    }
    // 8. The analysis the emptied plan will have, for the custom subworksheets it keeps.
    const Int16 analysis = discard ? Int16(0) : interactive ? gAnalysisType : Ini_Int("Assumptions", "Analysis_Type", 1);
    // 6. The emptied plan is told of the capital gain rates of its years again, once.
    gYearNoticesShown(1) = gYearNoticesShown(2) = 0;
    // So are the sales tax tables this release does not carry.
    Forget_Sales_Table_Gaps_Told();
    gSecurityLots.clear();
    // 7.
    if (!interactive) {
      Reset_Load_Print_State();
      // The next plan is told again when a copy of its cells cannot carry a link.
      gNoLinkFileWarned = 0;
      // The notes go with their marks before the plan's tables take the new plan's values: the
      // first window stays open for the new plan.
      Delete_Notes(0, kFederalWs, -1, -1);
      Reset_Plan_State();
      // The new plan's tables are emptied as a plan read empties them before its first record, so
      // that a plan made here and one read from its file start alike.
      if (discard) Reset_Plan_Data();
    }
    // 9.
    gCustomWsState = 0;
    // 10. Every used worksheet inactive; kept custom subworksheets emptied.
    for (Int16 w = 1; w <= gLastCustomWs; ++w) {
      if (gWorksheetInUse(w) == 0 || Keeps_Its_State(w)) continue;
      if (w > 190 && !Is_Custom(w)) continue;
      gWorksheetInUse(w) = 1;
      if (Is_Custom(w)) {
        Clear_Worksheet_Range(w, 0);
        Fit_Annualization_Rows(w, analysis);
      }
    }
    // 11.
    Setup_State_Worksheets();
  } catch (const basic::RuntimeError& e) {
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
  Busy_Cursor_Off();
}

void Clear_Worksheet_Range(Int16 worksheet, Int16 full) {
  try {
    Int16 w = worksheet;
    const bool custom = Is_Custom(w);
    // 1.
    if (custom) Fetch_Custom_Ws_Record(w);
    // 2.
    const Int16 rows = gWorksheetRowCount(w);
    for (Int16 r = 1; r <= rows; ++r) {
      if (custom && r > 52) break;
      if (full && custom) gCustomWsScratch.Caption(r) = std::string(36, ' ');
      Int16 t = custom ? gCustomWsScratch.RowType(r) : Row_Type_Of(w, r);
      Int16 base = t;
      if (t == rtFed) base = rtInput;
      else if (t == rtFirstYearFed) base = rtFirstYearOnly;
      else if (t == rtPlainFed) base = rtPlainInput;
      else if (t == rtChoiceFed && !custom) base = rtChoice;
      if (base != t) {
        if (custom) gCustomWsScratch.RowType(r) = base;
        else Put_Row_Type(w, r, base);
      }
      if (full) {
        Delete_DDE_Links_In_Rows(w, r, 0, 0);
        Delete_Letter_Links_In_Rows_Of(w, r, 0);
      }
      for (Int16 c = 1; c <= 20; ++c) {
        if (custom) gCustomWsScratch.Value(r, c) = 0;
        else Put_Cell_Value(w, r, c, 0.0);
      }
    }
    // 3. The parent row takes the zero total with the next recalculation.
    if (custom) Store_Custom_Ws_Record(w);
    // 4. A custom subworksheet cleared with its captions is given up: its row no longer opens it,
    // and its number is free for the next one W makes. Cleared without them it only goes out of
    // use. (A subworksheet left in place with blank captions opened again on its row's W with no
    // Total row to show and the cursor on a calculated row.)
    if (custom) {
      Int16 sub = w, release = full;
      Update_Subworksheet_Total(sub, release);
    }
  } catch (const basic::RuntimeError& e) {
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
}
