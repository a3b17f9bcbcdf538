#include "kvwin/worksheet/KVKILL.h"

#include "kvwin/activities/KVACTTXT.h"
#include "kvwin/activities/KVALLOWED.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/forms/KVFORMS.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/mainwindow/KVWATCHLIST.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/specs/KVSPECCLR.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVERASE.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVCLOSESLOT.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"

using basic::Int16;

namespace {

bool Is_Custom(Int16 w) { return w >= gFirstCustomWs && w <= gLastCustomWs; }

Int16 Fed_Rows(Int16 w) {
  if (w < 1 || w > 190) return 0;
  Int16 n = 0;
  Count_Marked_Rows(w, n);
  return n;
}

std::string Title(Int16 w) {
  Int16 n = w;
  return Ws_Title(n);
}

bool In_Number_List(const std::string& list, Int16 w) { return list.find(basic::Str(w) + " ") != std::string::npos; }

// The title of the K-1 line that posts into the current row (on the batch input worksheet, into
// the cell its line shows); "" when none does.
std::string Posting_Line_Title() {
  Int16 w = gCurrentCell.Worksheet, r = gCurrentCell.Row;
  if (w == kBatchWs && r >= gBatchIndex.LBound() && r <= gBatchIndex.UBound()) {
    const Int16 e = gBatchIndex(r);
    w = static_cast<Int16>(e & 255);
    r = static_cast<Int16>(e / 256);
  }
  const Int16 line = Find_K1_Line_For_Row(w, r);
  if (line < 1) return "";
  Int16 index = static_cast<Int16>(line - 1);
  std::string title;
  Get_K1_Line_Title(index, title);
  return basic::Trim(Trim_Nul(title));
}

void Refuse(Int16 message, const std::string& parameter = "") {
  Beep();
  Show_Message(message, parameter);
}

void Unload_Window_Of(Int16 w) { Close_Window_Of_Worksheet(w); }

void Refresh_Through_Slot_1() {
  if (gSpecMode != 0) return;
  frmWsTemplate* f = Ws_Form(1);
  Refresh_After_Change(f);
}

bool Has_Remote_Link(Int16 w) {
  for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r)
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      Int16 ws = w, item = 0, row = r, col = c;
      if (Find_Remote_Link_At(ws, item, row, col)) return true;
    }
  return false;
}

// The question before a kill; cancelled 0 when the answer is OK.
void Confirm_Kill(Int16 w, Int16& cancelled) {
  cancelled = -1;
  // 1.
  std::string warning;
  const bool special = w == -8 || w == -7 || w == -4 || w == -2 || w == 0 || w == 28 || w == 30 || w == 66 || w == 89 || w == 123;
  if (!special && w >= 1 && Has_Remote_Link(w)) warning = "  The links to this worksheet from remote applications will be deactivated.";
  // 2-4.
  if (w == 89) {
    Show_Message(305, "^1" + Title(w));
    return;
  }
  if (w == 28) {
    Show_Message(716, "");
    return;
  }
  if (w == 66 && gWorksheetInUse(123) == -1) {
    Show_Message(514, "");
    return;
  }
  Int16 answer;
  // 5-6.
  if (gWorksheetListAlign != 0) {
    if (w == kSummaryWs) {
      Refuse(213);
      return;
    }
    answer = w == kBatchWs ? 1 : Show_Message(717, "^1" + warning);
  } else {
    answer = Show_Message(49, "^1" + warning);
  }
  // 7.
  cancelled = answer == 1 ? 0 : -1;
}

// The special window of a window number (graph 0, 4868 -8, vouchers -2, W-4 -7, letter -4), -1
// for a worksheet.
int Special_Kind_Of(Int16 w) {
  for (int k = 0; k < kSpecialCount; ++k)
    if (Special_Window_Number(k) == w) return k;
  return -1;
}

// A state specification worksheet gives its specification back: the row that opens it shows the
// unused mark and the state windows that no longer apply close.
void Release_State_Spec(Int16 parent_ws, Int16 parent_row) {
  Show_Row_Caption(parent_ws, parent_row, gRowBulletDot);
  Int16 flag = 0;
  Check_Open_State_Windows(flag);
  Rebuild_Worksheet_List();
}

// The kill itself.
void Kill_Step(Int16 w) {
  // 1.
  if (w == -4) {
    if (gLetterWindowState == 1) Reset_Letter_Document();
    Reset_Load_Print_State();
  } else if (w == -8) {
    Erase_4868_Data();
  } else if (w == -2) {
    Erase_Vouchers_Data();
  } else if (w == -7) {
    Erase_W4_Data();
  } else if (w == 0) {
    Load_Graph_Settings();
  } else if (w == kBatchWs) {
    gWorksheetInUse(kBatchWs) = 1;
  } else if (w == 66) {
    Clear_State_Spec(2, 0);
    Clear_State_Spec(1, 0);
    Release_State_Spec(1, 22);
  } else if (w == 123) {
    Clear_State_Spec(2, 0);
    Release_State_Spec(kResidentWs, 24);
  } else if (w >= 1) {
    Clear_Worksheet_Cells(w);
    Int16 ws = w, load = -1, feed = 0;
    Load_Watch_List(ws, load, feed);
  }
  // 2.
  if (gSpecMode != 0) {
    Mark_Slot_Altered(gSpecSlot);
  } else {
    gPlanChanged = -1;
  }
  gChangedSinceBackup = -1;
  // 3. The window goes; a special window that was active hands the focus to window 1.
  const int kind = Special_Kind_Of(w);
  if (kind >= 0) {
    if (Special_Window_State(kind) == 1) {
      const bool was_active = gActiveWindow == w;
      Unload_Special_Window(kind);
      if (was_active) {
        if (frmWsTemplate* first = Ws_Form(1)) {
          first->Set_Focus_To_Grid();
          if (first->WindowState == 1) {
            first->WindowState = 0;
            if (first->host.window_state) first->host.window_state(0);
          }
        }
      }
    }
  } else {
    Unload_Window_Of(w);
  }
  // 4.
  Int16 number = w;
  const Int16 position = Ws_List_Position(number);
  if (position >= gWsPrintFlags.LBound() && position <= gWsPrintFlags.UBound()) gWsPrintFlags(position) = 0;
  Select_Worksheet_In_List(w);
}

}  // namespace

void Clear_Worksheet_Cells(Int16 worksheet) {
  try {
    const Int16 w = worksheet;
    // 1.
    const Int16 columns = w >= 1 && w <= 190 && (Is_Res_Spec_Ws(w) || Is_Nonres_Spec_Ws(w)) ? 40 : 20;
    // 2.
    if (w >= 1 && (w <= 190 || Is_Custom(w))) {
      const Int16 rows = gWorksheetRowCount(w);
      for (Int16 r = 1; r <= rows && (w <= 190 ? r <= 127 : r <= 52); ++r) {
        Put_Row_Type(w, r, Row_Type_Base(Row_Type_Of(w, r)));
        for (Int16 c = 1; c <= columns; ++c) Put_Cell_Value(w, r, c, 0.0);
      }
    }
    // 3.
    Delete_Notes(0, w, -1, -1);
    Fix_Undo_Records(w, 0, 0, -1, -1);
    // 4.
    gWorksheetInUse(w) = 1;
    Select_Worksheet_In_List(w);
    // 5. The rows that open the worksheet.
    for (Int16 p = 1; p <= gLastCustomWs; ++p) {
      const std::string list = gWsFeedPairs(p).Text() + " ";
      const std::string key = "." + basic::Str(w) + " ";
      for (size_t at = list.find(key); at != std::string::npos; at = list.find(key, at + 1)) {
        size_t b = at;
        while (b > 0 && list[b - 1] != ' ' && list[b - 1] != '-') --b;
        if (b > 0 && list[b - 1] == '-') --b;
        const Int16 r = static_cast<Int16>(basic::Val(list.substr(b, at - b)));
        if (p > 190 && p < gFirstCustomWs) {
          const Int16 slot = static_cast<Int16>(p - 213);
          if (slot >= gItemColumnStates.LBound(1) && slot <= gItemColumnStates.UBound(1) && r >= 1 && r <= gItemColumnStates.UBound(2))
            gItemColumnStates(slot, r) = Row_Type_Base(gItemColumnStates(slot, r));
          return;
        }
        if (r < 1) continue;
        // A calculated row that a multi-nonresident plan fed from the worksheet is calculated
        // again, as the plan read from its file has it, and not an entry row.
        if (p <= 190 && Row_Type_Of(p, r) == rtFed && gRowTypeDefaults(Global_Row(p, r)) == rtCalculated) {
          Put_Row_Type(p, r, rtCalculated);
          Int16 mark_ws = p, mark_row = r;
          std::string mark;
          Row_Bullet(mark_ws, mark_row, mark);
          Show_Row_Caption(p, r, mark);
          continue;
        }
        Put_Row_Type(p, r, Row_Type_Base(Row_Type_Of(p, r)));
        if (gPostedRows.Contains(p, r)) {
          const Int16 cols = p <= 190 && (Is_Res_Spec_Ws(p) || Is_Nonres_Spec_Ws(p)) ? 40 : 20;
          for (Int16 c = 1; c <= cols; ++c) Put_Cell_Value(p, r, c, 0.0);
        }
        Show_Row_Caption(p, r, gRowBulletDot);
        if (Is_Custom(w)) return;
      }
    }
  } catch (const basic::RuntimeError& e) {
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
}

void Kill_Worksheet(Int16 worksheet, Int16& cancelled) {
  cancelled = -1;
  try {
    const Int16 w = worksheet;
    // 1. Refusals.
    if (w == 1) return Refuse(682);
    if (w == kActivityListWs) return Refuse(110, "^1" + Posting_Line_Title());
    if (w == kActivityItemListWs) {
      // The allowed-amount listing is the activities' own: the row it fills is named.
      Int16 position = 0;
      Find_Allowed_Target(gCurrentCell.Worksheet, gCurrentCell.Row, position);
      Beep();
      if (position == 0) return;
      std::string caption;
      Allowed_Target_Caption(caption, position);
      Show_Message(131, "^1" + caption);
      return;
    }
    if (w == 86) return Refuse(361);
    struct Needed {
      Int16 ws, message;
    };
    static const Needed kNeeded[] = {{40, 341}, {88, 393}, {20, 159}, {100, 161}, {92, 145}, {121, 556}};
    for (const Needed& n : kNeeded)
      if (w == n.ws) return Refuse(Fed_Rows(w) ? 47 : n.message, Fed_Rows(w) ? "^1" + Title(w) + " worksheet" : "");
    // 2. Pairs killed together after one question.
    struct Pair {
      Int16 first, fed_rows;
      Int16 others[3];
    };
    static const Pair kPairs[] = {{13, 0, {40, 0, 0}}, {16, 1, {20, 0, 0}},   {4, 3, {92, 121, 0}},
                                  {18, 1, {100, 0, 0}}, {32, 1, {88, -8, -2}}, {185, -1, {-7, 0, 0}}};
    for (const Pair& p : kPairs) {
      if (w != p.first) continue;
      if (w == 13 && Fed_Rows(40) && !Fed_Rows(13)) return Refuse(47, "^1" + Title(40) + " worksheet");
      bool ok = p.fed_rows < 0 || Fed_Rows(w) == p.fed_rows;  // the W-4 worksheet goes with its form always
      for (Int16 o : p.others)
        if (o && Fed_Rows(o)) ok = false;
      if (!ok) break;
      Confirm_Kill(w, cancelled);
      if (cancelled != 0) return;
      Kill_Step(w);
      for (Int16 o : p.others)
        if (o) Kill_Step(o);
      if (w == 32 || w == 185) Rebuild_Worksheet_List();
      Refresh_Through_Slot_1();
      return;
    }
    // 3.
    if (w >= 1 && In_Number_List(gStandardWorksheets, w)) return Refuse(603);
    // The state specifications loaded set these worksheets up: a kill would only be undone by the
    // next recalculation, with the entries gone.
    if (w >= 1 && In_Number_List(gRequiredWorksheets + " ", w)) return Refuse(117);
    // 4.
    if (w == 32 && gAnnualizationAnalysis) return Refuse(377);
    // 5. The resident state.
    if (w == kResidentWs) {
      if (Show_Message(116, gSpecYears(2) != 0 ? "^1Resident and Nonresident" : "^1Resident") == 2) return;
      Kill_Step(w);
      Int16 root = kResidentWs, mode = 0;
      Kill_Worksheet_Tree(root, mode);
      Show_Row_Caption(1, 22, gRowBulletDot);
      Int16 all = -1;
      Check_Open_State_Windows(all);
      cancelled = 0;
      Refresh_Through_Slot_1();
      return;
    }
    // 6. Any other worksheet: not while rows of it are fed by active subworksheets.
    const std::string title = Title(w);
    if (w != kBatchWs && w >= 1 && w <= 190) {
      for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r) {
        const Int16 t = Row_Type_Of(w, r);
        if (t == rtFed || t == rtFirstYearFed || t == rtPlainFed || t == rtChoiceFed)
          return Refuse(47, "^1" + title + (w == 66 || w == 123 ? "" : " worksheet"));
      }
    }
    if (Is_Custom(w)) {
      for (auto [r, s] : gWsFeedPairs(w).Pairs())
        if (s >= 1 && s <= gLastCustomWs && gWorksheetInUse(s) < 0) return Refuse(47, "^1" + title + " worksheet");
    }
    Confirm_Kill(w, cancelled);
    if (cancelled != 0) return;
    Kill_Step(w);
    if (gSpecMode == 0) {
      Int16 ws = w, parent = 0, slot = 0;
      Find_Parent_Window(ws, parent, slot);
      frmWsTemplate* f = Ws_Form(slot > 0 ? slot : 1);
      Refresh_After_Change(f);
      // The summary report shows its rows' marks again.
      Int16 summary = 0;
      Find_Ws_Window(kSummaryWs, summary);
      if (summary > 0) {
        for (Int16 r = 1; r <= gWorksheetRowCount(kSummaryWs); ++r) {
          Int16 sw = kSummaryWs, sr = r;
          std::string mark;
          Row_Bullet(sw, sr, mark);
          if (mark != "  ") Show_Row_Caption(kSummaryWs, r, mark);
        }
      }
    }
  } catch (const basic::RuntimeError& e) {
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
}

void Zap_Custom_Worksheet(Int16 worksheet, const std::string& caption, Int16& cancelled) {
  try {
    const Int16 w = worksheet;
    // 1.
    if (!Is_Custom(w)) {
      Refuse(45);
      cancelled = -1;
      return;
    }
    // 2.
    if (gWsFeedPairs(w).Text().find('.') != std::string::npos) {
      Refuse(46, "^1" + caption);
      cancelled = -1;
      return;
    }
    // 3. What the zap deletes besides.
    bool remote = false, letter = false;
    for (size_t i = 1; i < gRemoteLinks.size(); ++i)
      if (gRemoteLinks[i].Deleted != -1 && gRemoteLinks[i].Worksheet == w) remote = true;
    for (size_t i = 1; i < gLetterLinks.size(); ++i)
      if (Letter_Link_In_Use(gLetterLinks[i]) && gLetterLinks[i].Worksheet == w) letter = true;
    std::string warning;
    if (remote) warning += "  The remote links on this worksheet will also be deleted.";
    if (letter) warning += "  The client letter links on this worksheet will also be deleted.";
    // 4.
    if (Show_Message(48, "^1" + warning) != 1) {
      cancelled = -1;
      return;
    }
    // 5-6.
    gPlanChanged = -1;
    gChangedSinceBackup = -1;
    gLinksChanged = 0;
    Delete_Notes(0, w, -1, -1);
    Fix_Undo_Records(w, 0, 0, -1, -1);
    // 7.
    Int16 off = -1, on = 0;
    // The row the zapped subworksheet feeds gives up its amounts with it: the calculation posts
    // only the subworksheet being shown, and the row kept the amounts it had. (Found before the
    // clear, which takes the subworksheet off its row.)
    {
      Int16 sub = w, parent = 0, row = 0;
      Find_Parent_Row(sub, parent, row);
      const bool built_in = parent >= 1 && parent <= 190 && parent != kActivityItemsWs && parent != kK1ItemsWs;
      if ((built_in || Is_Custom(parent)) && row >= 1 && gFoundActivityItem(0) == 0)
        for (Int16 c = 1; c <= 20; ++c) Put_Cell_Value(parent, row, c, 0.0);
    }
    if (gColorRemoteLinks) Color_Excel_Links(off);
    Clear_Worksheet_Range(w, -1);
    if (gColorRemoteLinks) Color_Excel_Links(on);
    // 8.
    if (gWorksheetListAlign != 0) {
      Int16 n = w;
      Int16 index = Find_Worksheet_In_List(n);
      if (index > 0) Remove_Worksheet_List_Item(index);
    }
    // 9.
    if (gLinksChanged) Viruruz_Links_Message();
    // 10.
    Unload_Window_Of(w);
    Refresh_Through_Slot_1();
  } catch (const basic::RuntimeError& e) {
    std::string context;
    Report_Error(static_cast<Int16>(e.number()), e.line(), context);
  }
}

void Zap_Custom_Subworksheet_Of_Row(frmWsTemplate& form) {
  const Int16 w = gCurrentCell.Worksheet;
  const Int16 sub = gWsFeedPairs(w).Find_Second(gCurrentCell.Row);
  if (sub == 0) {
    Beep();
    return;
  }
  std::string text = form.Spread().Text();
  std::string caption = text.size() > 2 ? text.substr(2) : std::string();
  Int16 cancelled = 0;
  Zap_Custom_Worksheet(sub, caption, cancelled);
  if (cancelled != -1) Show_Message(50, "");
}

void Kill_Worksheet_Command(Int16 worksheet) {
  Int16 cancelled = -1;
  Kill_Worksheet(worksheet, cancelled);
  if (cancelled != -1) Show_Message(51, "");
}

void Zap_Worksheet_Command(Int16 worksheet, const std::string& caption) {
  Int16 cancelled = 0;  // a zap that takes place leaves it as it is
  Zap_Custom_Worksheet(worksheet, caption.empty() ? Title(worksheet) : caption, cancelled);
  if (cancelled != -1) Show_Message(50, "");
}
