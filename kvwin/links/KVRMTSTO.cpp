#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cctype>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVK1SIGN.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVMSGBOX.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/worksheet/KVCUSCAP.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS3.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVAVAIL.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"

using basic::Int16;

std::array<Int16, kDeferredLinkMessageCount> gDeferredLinkMessages{};
KV_WORKING_STATE(gDeferredLinkMessages);
std::array<Int16, 2> gPasteLinkNotices{};
KV_WORKING_STATE(gPasteLinkNotices);
Int16 gRemoteLinkRetryPending = 0;
KV_WORKING_STATE(gRemoteLinkRetryPending);
Int16 gOverwriteCheckActive = 0;
KV_WORKING_STATE(gOverwriteCheckActive);

namespace {

struct Deferred_Text {
  Int16 number;
  const char* parameter;
};
// In the order Paste Link shows them.
constexpr Deferred_Text kDeferredTexts[kDeferredLinkMessageCount] = {
    {687, "^1 link"}, {-523, "^1paste link"}, {801, ""}, {689, "^1 link"}, {-765, "^1 link"}, {692, "^1 link"},
    {138, ""},        {179, ""},              {351, ""}, {141, ""},        {139, ""},
};

// A custom subworksheet's record: 52 rows of 20 columns, captions of 36 characters.
constexpr Int16 kCustomRows = 52, kCustomColumns = 20;
constexpr size_t kCaptionLength = 36;
bool Is_Custom_Ws(Int16 w) { return w >= gFirstCustomWs && w <= gLastCustomWs; }

bool Pasting_Link() { return gPasteInProgress(1) != 0; }
bool Undoing() { return gUndoRestoring != 0; }
bool Loading() { return gLoadingClientFile != 0; }

void Plan_Changed() {
  gPlanChanged = basic::True;
  gChangedSinceBackup = basic::True;
}

Int16 Display_Pos(Int16 column) {
  return column >= gColumnDisplayPos.LBound() && column <= gColumnDisplayPos.UBound() ? gColumnDisplayPos(column)
                                                                                      : Int16(0);
}

bool Column_Hidden(Int16 column, Int16 worksheet) {
  Int16 c = column, through = 0;
  return Is_Column_Hidden(c, worksheet, through) != 0;
}

std::string Link_Source(Int16 link) { return Remote_Link_Live(link) ? basic::UCase(gRemoteLinks[link].Source) : ""; }

// The partners' own error values: Excel "#...", Lotus 1-2-3 "@...", Quattro Pro "*..." or "NA".
bool Partner_Error_Value(Int16 link, const std::string& text) {
  const std::string s = Link_Source(link);
  auto begins = [&](const char* app) { return s.rfind(app, 0) == 0; };
  if (begins("EXCEL")) return text.rfind('#', 0) == 0;
  if (begins("123W")) return text.rfind('@', 0) == 0;
  if (begins("QPW")) return text.rfind('*', 0) == 0 || text == "NA";
  return false;
}

// Steps shared by the storers: a protected column ends the store (true), a hidden column is told.
bool Refuse_Protected(Int16 worksheet, Int16 row, Int16 column, bool silent_undo) {
  if (Is_Protected_Cell(worksheet, row, column) == 0) return false;
  if (silent_undo && Undoing()) return true;
  if (gSavingAs != 0 || Loading() || Pasting_Link())
    gDeferredLinkMessages[kDeferProtected] = basic::True;
  else
    Show_Message(-765, "^1 link");
  return true;
}

void Tell_Hidden(Int16 column, Int16 worksheet) {
  if (Undoing() || !Column_Hidden(column, worksheet)) return;
  if (Loading() || Pasting_Link())
    gDeferredLinkMessages[kDeferHiddenColumn] = basic::True;
  else
    Show_Message(-523, "^1paste link");
}

// A text that is no number: true when the store ends.
bool Refuse_Non_Numeric(Int16 link, const std::string& text) {
  if (text.empty() || Is_Remote_Number(text) || Undoing()) return false;
  if (Loading()) {
    gRemoteLinkRetryPending = basic::True;
    return true;
  }
  if (Partner_Error_Value(link, text)) return true;
  Show_Or_Defer_Link_Message(kDeferNonNumeric);
  return true;
}

// The third case of each year is the sum of the first two (Adjustment and Taxpayer & Spouse).
template <class Get, class Put>
void Sum_Third_Cases(Get get, Put put) {
  for (Int16 i = 1; i + 2 <= gColumnCount; i = static_cast<Int16>(i + gNumCases))
    put(gColumnMap(static_cast<Int16>(i + 2)), get(gColumnMap(i)) + get(gColumnMap(static_cast<Int16>(i + 1))));
}

void Tell_Sign_Cleared(Int16 sign, const std::string& row_text, const std::string& title) {
  if (Pasting_Link() && gPasteLinkNotices[1] == 0) return;
  gPasteLinkNotices[1] = basic::False;
  const bool negative = sign < 0;
  Show_Message(167, "^1" + row_text + "^2" + title + "^3" + (negative ? "positive" : "negative") + "^4" +
                        (negative ? "negative" : "positive"));
}

void Recalculate_After_Store() {
  if (Loading() || Pasting_Link()) return;
  if (gSpecMode != 0)
    Run_Calculation();
  else
    Refresh_After_Change(Ws_Form(1));
}

// A custom subworksheet's total reaches its parent row through the recalculation of the worksheet
// being worked in: the store recalculates as if the subworksheet were that worksheet, then the
// cell the user was in is the current one again.
void Recalculate_After_Custom_Store(Int16 w) {
  if (Loading() || Pasting_Link()) return;
  const Int16 cell_ws = gCurrentCell.Worksheet, current_ws = gCurrentWorksheet;
  const bool moved = cell_ws != w;
  if (moved) gCurrentCell.Worksheet = gCurrentWorksheet = w;
  Recalculate_After_Store();
  if (!moved) return;
  gCurrentCell.Worksheet = cell_ws;
  gCurrentWorksheet = current_ws;
  if (cell_ws >= gWorksheetRowCount.LBound() && cell_ws <= gWorksheetRowCount.UBound())
    gGridRowCount = gWorksheetRowCount(cell_ws);
}

bool Is_Marker(double v) { return basic::Is_NA(v) || basic::Is_Blank_Mark(v); }

}  // namespace

void Recalculate_After_Remote_Data() { Recalculate_After_Store(); }

// ---- deferred link messages ------------------------------------------------------------------------

void Show_Or_Defer_Link_Message(Deferred_Link_Message which) {
  if (Pasting_Link()) {
    gDeferredLinkMessages[which] = basic::True;
    return;
  }
  Show_Message(kDeferredTexts[which].number, kDeferredTexts[which].parameter);
}

void Show_Deferred_Link_Messages(const std::array<bool, kDeferredLinkMessageCount>& own) {
  for (int k = 0; k < kDeferredLinkMessageCount; ++k) {
    if (!own[k] && gDeferredLinkMessages[k] == 0) continue;
    gDeferredLinkMessages[k] = basic::False;
    Show_Message(kDeferredTexts[k].number, kDeferredTexts[k].parameter);
  }
}

void Reset_Deferred_Link_Messages() {
  gDeferredLinkMessages.fill(0);
  gPasteLinkNotices.fill(0);
  gRemoteLinkRetryPending = 0;
}

// ---- fields -----------------------------------------------------------------------------------------

std::string Trim_Remote_Field(const std::string& text) {
  std::string t = text;
  for (char c : {'\r', '\n', '\r', '\t'})
    if (!t.empty() && t.back() == c) t.pop_back();
  return basic::Trim(t);
}

double Read_Remote_Number(const std::string& text) {
  std::string t;
  for (char c : text)
    if (c != ',') t += c;
  t = basic::Trim(t);
  const double v = basic::Val(t);
  return !t.empty() && t.back() == '-' && v > 0 ? -v : v;
}

bool Is_Remote_Number(const std::string& text) {
  std::string t = basic::Trim(text);
  if (t.empty()) return false;
  if (t.front() == '+' || t.front() == '-') t.erase(0, 1);
  else if (t.back() == '+' || t.back() == '-') t.pop_back();
  size_t i = 0, digits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (std::isdigit(static_cast<unsigned char>(c))) ++digits;
    else if (c == ',' && !point && digits > 0) continue;
    else if (c == '.' && !point) point = true;
    else break;
  }
  if (digits == 0) return false;
  if (i == t.size()) return true;
  // An exponent: E or D, an optional sign, digits.
  if (t[i] != 'e' && t[i] != 'E' && t[i] != 'd' && t[i] != 'D') return false;
  ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  if (i == t.size()) return false;
  for (; i < t.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  return true;
}

// ---- refusals ---------------------------------------------------------------------------------------

Int16 Remote_Entry_Row_Type(Int16 worksheet, Int16 row, Int16 column, Int16 row_type) {
  Int16 t = row_type;
  if (gPostedRows.Contains(worksheet, row)) t = 12;
  if (Is_First_Year_Only_Cell(worksheet, row, column) != 0) t = 1;
  if (worksheet == 28 && row == 1) t = 13;
  if (Is_Row_Unavailable(worksheet, row) != 0) t = 14;
  return t;
}

void Report_Row_Refusal(Int16 worksheet, Int16 row, Int16 row_class) {
  Trap_Void([&] {
    switch (row_class) {
      case 2:
      case 7:
      case 10:
      case 11:
        Show_Or_Defer_Link_Message(kDeferFedRow);
        return;
      case 13:
        Show_Or_Defer_Link_Message(kDeferWs28Row1);
        return;
      case 14: {
        Int16 message = 0;
        Get_Cell_Block_Message(worksheet, row, message);
        switch (message) {
          case 139: Show_Or_Defer_Link_Message(kDeferBlock139); return;
          case 141: Show_Or_Defer_Link_Message(kDeferBlock141); return;
          case 179: Show_Or_Defer_Link_Message(kDeferBlock179); return;
          case 351: Show_Or_Defer_Link_Message(kDeferBlock351); return;
          default: return;
        }
      }
      default:
        Show_Or_Defer_Link_Message(kDeferNotLinkable);
    }
  });
}

// ---- the worksheet storer -------------------------------------------------------------------------

void Store_Remote_Worksheet_Data(const std::string& field, Int16 w, Int16 r, Int16 c, Int16 link) {
  Trap_Void([&] {
    // A row or column the worksheet does not have takes nothing.
    const bool custom = Is_Custom_Ws(w);
    if (r < 1 || c < 1 || c > (custom ? kCustomColumns : gColumnCount) ||
        r > (custom ? kCustomRows : gWorksheetRowCount(w)))
      return;
    std::string text = field;
    // 1.
    Int16 t = 0;
    Get_Row_Type(w, r, t);
    double old = 0;
    Get_Cell_Value(w, r, c, old);
    // 2. A date row reads a month/day/year date; a text that is no date clears the date (0), as the
    // source no longer holds one.
    if (t == 8 && !text.empty() && !Is_Remote_Number(text)) text = basic::CStr(Parse_Date_Entry(text));
    const double raw = Read_Remote_Number(text);
    const double v = t == 8 || t == 9 ? raw : Round_Amount(raw);
    // 3.
    if (v == old) return;
    // 4.-5.
    if (Refuse_Protected(w, r, c, false)) return;
    Tell_Hidden(c, w);
    // 6. Custom rows take no choice or date values.
    t = Remote_Entry_Row_Type(w, r, c, t);
    if (t != 0 && t != 6 && t != 9 && (custom || (t != 5 && t != 8))) {
      Report_Row_Refusal(w, r, t);
      return;
    }
    // 7.
    if (Refuse_Non_Numeric(link, text)) return;
    // 8. A choice row takes only an answer of its list.
    if (t == 5) {
      Int16 base = 0;
      Choice_List_Of_Row(w, r, base);
      if (v < 1 || v > Choice_Count(base)) {
        if (Pasting_Link())
          gDeferredLinkMessages[kDeferChoiceRange] = basic::True;
        else
          Show_Message(801, "");
        return;
      }
    }
    // 9.
    if (w >= gWorksheetInUse.LBound() && w <= gWorksheetInUse.UBound() && gWorksheetInUse(w) >= 0) {
      gWorksheetInUse(w) = basic::True;
      Activate_Worksheet(basic::Str(w));
    }
    // 10. A custom subworksheet takes the value and the layout's sums only; the calculation's
    // notices come with its recalculation below.
    if (!Is_Marker(old)) {
      Put_Cell_Value(w, r, c, v);
      if (r == 1 && (w == 1 || w == 21)) Put_Cell_Value(w == 1 ? Int16(21) : Int16(1), 1, c, v);
      if (!Loading() && !custom) {
        Mark_Changed_Columns(Display_Pos(c));
        Show_Calc_Messages(nullptr);
      }
      if (gDataLayout == 3 && w == 32 && gRowCaptions(gRowStart(32) + r - 1).find("Date") != std::string::npos) t = 1;
      if ((t == 9 && gDataLayout == 2) || ((gDataLayout == 2 || gDataLayout == 3) && (t == 0 || t == 6)))
        Sum_Third_Cases([&](Int16 d) { return Cell_Value(w, r, d); },
                        [&](Int16 d, double x) { Put_Cell_Value(w, r, d, x); });
      if (gDataLayout == 2 && !Loading() && !custom) {
        Int16 sw = w, sr = r, cleared = 0, sign = 0, ignored = 0;
        EXPORT_CHECK_ADJUSTMENT(sw, sr, cleared, sign, ignored);
        if (cleared != 0) {
          Int16 title_ws = w;
          Tell_Sign_Cleared(sign, basic::Trim(gRowCaptions(gRowStart(w) + r - 1)), Ws_Title(title_ws));
        }
      }
    }
    // 11. A K-1 posting target row of an annualization holds one amount for the whole year: every
    // period takes it.
    if (!custom) {
      Int16 whole = 0;
      Is_Whole_Year_Row(w, r, whole);
      if (whole != 0) {
        bool spread = false;
        for (Int16 d = 1; d <= gColumnCount; ++d) {
          const double held = Cell_Value(w, r, d);
          if (held == v || Is_Marker(held)) continue;
          Put_Cell_Value(w, r, d, v);
          spread = true;
        }
        if (spread && (!Pasting_Link() || gPasteLinkNotices[0] != 0)) {
          gPasteLinkNotices[0] = basic::False;
          Show_Message(378, "^1" + basic::Trim(gRowCaptions(gRowStart(w) + r - 1)));
        }
      }
    }
    // 12.-13.
    if (custom)
      Recalculate_After_Custom_Store(w);
    else
      Recalculate_After_Store();
    Plan_Changed();
  });
}

void Store_Remote_Custom_Caption(const std::string& field, Int16 w, Int16 r) {
  Trap_Void([&] {
    if (!Is_Custom_Ws(w) || r < 1 || r > kCustomRows) return;
    Custom_Ws_Record& record = gCustomWsRecords(static_cast<Int16>(w - gFirstCustomWs + 1));
    // 1. The row's mark is the worksheet's own.
    std::string text = field;
    if (text.rfind(gRowBulletDot, 0) == 0 || text.rfind(gRowBulletStar, 0) == 0) text.erase(0, 2);
    text = text.substr(0, kCaptionLength);
    // 2.
    if (text == basic::RTrim(record.Caption(r))) return;
    // 3.
    const Int16 t = record.RowType(r);
    if (t != 0 && t != 6 && t != 9) {
      Report_Row_Refusal(w, r, t);
      return;
    }
    // 4.-6.
    if (text.empty()) text.push_back(' ');
    Int16 slot = 0;
    Find_Ws_Window(w, slot);
    frmWsTemplate* form = slot > 0 ? Ws_Form(slot) : nullptr;
    if (form != nullptr) {
      grid::Spread& g = form->Spread();
      const basic::Int32 row = g.Row(), col = g.Col();
      g.set_Row(r + 1);
      g.set_Col(1);
      g.set_Text(g.Text().substr(0, 2) + text);
      Commit_Custom_Row_Caption(*form, r);
      g.set_Row(row);
      g.set_Col(col);
    } else {
      text.resize(kCaptionLength, ' ');
      record.Caption(r) = text;
    }
    // 7.
    Plan_Changed();
  });
}

// ---- the activity item storer ---------------------------------------------------------------------

void Store_Remote_Activity_Data(const std::string& text, Int16 item, Int16 row, Int16& column, Int16& link) {
  Trap_Void([&] {
    // 1. A field for a row that holds no amount, or outside the tables, has no place.
    const int slot = (row + 2) / 10 + item - 214;
    const Int16 line = static_cast<Int16>((row + 2) % 10);
    if (row < 0 || line < 1 || line > 4 || slot < 1 || slot > kActivityTableTop || column < 1 ||
        column > kActivityColumns)
      return;
    const Int16 s = static_cast<Int16>(slot);
    // 2.-3.
    const double value = Round_Amount(Read_Remote_Number(text));
    if (gActivityValues(s, line, column) == value) return;
    // 4.-5.
    if (Refuse_Protected(0, 0, column, true)) return;
    Tell_Hidden(column, 84);
    // 6.-7.
    Int16 row_class = gItemColumnStates(s, line);
    if (Is_First_Year_Only_Cell(84, line, column) != 0) row_class = 1;
    if (row_class != 0 && row_class != 6 && row_class != 9) {
      Report_Row_Refusal(1, line, row_class);
      return;
    }
    // 8.
    if (Refuse_Non_Numeric(link, text)) return;
    // 9.-11.
    if (!Is_Marker(gActivityValues(s, line, column))) {
      gActivityValues(s, line, column) = value;
      if (!Loading()) {
        Mark_Changed_Columns(Display_Pos(column));
        Show_Calc_Messages(nullptr);
      }
      if ((gDataLayout == 2 || gDataLayout == 3) && (row_class == 0 || row_class == 6))
        Sum_Third_Cases([&](Int16 d) { return gActivityValues(s, line, d); },
                        [&](Int16 d, double x) { gActivityValues(s, line, d) = x; });
      if (gDataLayout == 2 && !Loading()) {
        Int16 sw = 84, ss = s, cleared = 0, sign = 0, ignored = 0;
        EXPORT_CHECK_ADJUSTMENT(sw, ss, cleared, sign, ignored);
        if (cleared != 0)
          Tell_Sign_Cleared(sign, basic::Trim(gRowCaptions(gRowStart(46) + line - 1)),
                            Worksheet_Title_With_Item(84, static_cast<Int16>(s + 213)));
      }
    }
    // 12. The shown activity is calculated again.
    bool recalculated = false;
    if (gItemActivity(s) == gCurrentActivity && (Undoing() || gCurrentCell.Worksheet == 84 || gCurrentCell.Worksheet == 64)) {
      Int16 first = 0;
      for (Int16 k = 1; k <= gActivityItemCount && first == 0; ++k)
        if (gItemActivity(k) == gCurrentActivity) first = k;
      Run_Calculation();
      recalculated = true;
      // The item worksheet's header rows show the activity's stores again.
      if (first != 0) {
        Int16 rows = gWorksheetRowCount(84);
        Fill_Item_Header_Rows(static_cast<Int16>(first + 213), rows, true);
      }
    }
    // 13.
    if (!Loading() && !Pasting_Link()) {
      const Int16 saved = gDontRepeatMsg241;
      if (recalculated) gDontRepeatMsg241 = basic::True;
      Recalculate_After_Store();
      gDontRepeatMsg241 = saved;
    }
    Plan_Changed();
  });
}

// ---- the K-1 storer -------------------------------------------------------------------------------

void Store_Remote_K1_Data(const std::string& field, Int16 activity, Int16 row, Int16& column, Int16& link) {
  Trap_Void([&] {
    // Rows 2 to 63 hold K-1 lines 1 to 62; no other row or column has a place.
    if (row < 2 || row > kK1Lines + 1 || column < 1 || column > kActivityColumns || activity < 1 ||
        activity > kActivityTableTop)
      return;
    const Int16 line = static_cast<Int16>(row - 1);
    std::string text = field;
    // 1.-2. Compared with what the activity last posted.
    const Int16 block = gActivityK1Block(activity);
    double value = Round_Amount(Read_Remote_Number(text));
    if (block >= 1 && gK1Blocks(block, column, line) == value) return;
    // 3.
    if (Refuse_Protected(0, 0, column, true)) return;
    Tell_Hidden(column, 64);
    // 4. A line that an active subworksheet feeds.
    Int16 target = 0;
    Find_Pair_In_List(gItemPaths(activity), row, target);
    if (target != 0 && gWorksheetInUse(target) < 0) {
      Report_Row_Refusal(1, row, 2);
      return;
    }
    // 5.
    if (Refuse_Non_Numeric(link, text)) return;
    // 6.
    const Int16 pos = Display_Pos(column);
    if (Pasting_Link()) {
      const std::string before = text;
      Apply_Row_Sign_Rule(text, row, pos, gPasteLinkNotices[0]);
      if (text != before && gPasteLinkNotices[0] != 0) gPasteLinkNotices[0] = basic::False;
    } else {
      Apply_Row_Sign_Rule(text, row, pos, basic::True);
    }
    value = Round_Amount(Read_Remote_Number(text));
    // 7. The row shows what is posted for the activity before the new value goes in.
    for (Int16 c = 1; c <= gColumnCount; ++c)
      if (!Is_Marker(Cell_Value(64, row, c))) Put_Cell_Value(64, row, c, block >= 1 ? gK1Blocks(block, c, line) : 0.0);
    // 8.-9.
    if (!Is_Marker(Cell_Value(64, row, column))) {
      Put_Cell_Value(64, row, column, value);
      if (!Loading()) Mark_Changed_Columns(pos);
      if (gDataLayout == 2 || gDataLayout == 3)
        Sum_Third_Cases([&](Int16 d) { return Cell_Value(64, row, d); },
                        [&](Int16 d, double x) { Put_Cell_Value(64, row, d, x); });
      if (gDataLayout == 2) {
        Int16 cleared = 0, sign = 0;
        Clear_Wrong_Sign_Values(row, cleared, sign);
        if (cleared != 0) {
          const Int16 m = static_cast<Int16>(407 + row);
          const std::string name = m >= 1 && m <= 1000 ? Trim_Nul(gMessages(m)) : std::string();
          size_t at = 0;
          for (int k = 0; k < 5 && at != std::string::npos; ++k) {
            at = name.find(',', at);
            if (at != std::string::npos) ++at;
          }
          Tell_Sign_Cleared(sign, at == std::string::npos ? std::string() : name.substr(at),
                            Worksheet_Title_With_Item(64, activity));
        }
      }
    }
    // 10. Only the changed line is posted.
    gPostToTargets = basic::True;
    Post_K1_Lines(activity, row, 2);
    gPostToTargets = 0;
    // 11.-12.
    Recalculate_After_Store();
    Plan_Changed();
  });
}

// ---- the question before a linked cell is overwritten ---------------------------------------------

Int16 Confirm_Overwrite_Remote_Link(frmWsTemplate& form, Int16 worksheet, Int16 row, Int16 column) {
  return Trap(Int16(0), [&]() -> Int16 {
    // 1.
    const Int16 slot = form.Slot();
    Int16 item = 0, ws = worksheet, r = row;
    if (slot >= gWindowRecords.LBound() && slot <= gWindowRecords.UBound()) {
      if (worksheet == 84) item = gWindowRecords(slot).Activity_Item;
      if (worksheet == 64) item = gWindowRecords(slot).K1_Item;
    }
    if (worksheet == kBatchWs && row >= gBatchIndex.LBound() && row <= gBatchIndex.UBound()) {
      ws = static_cast<Int16>(gBatchIndex(row) & 0xFF);
      r = static_cast<Int16>((gBatchIndex(row) >> 8) & 0xFF);
      item = 0;
    }
    // 2.
    Int16 c = column;
    Int16 link = Find_Remote_Link_At(ws, item, r, c);
    if (link == 0) return 0;
    const Remote_Link l = gRemoteLinks[link];
    // 3.
    gOverwriteCheckActive = basic::True;
    grid::Spread& g = form.Spread();
    const basic::Int32 saved_row = g.Row(), saved_col = g.Col();
    Commit_Cell_Entry(form);
    // 4. The link's block is selected.
    if (worksheet == kBatchWs) {
      g.set_Row(saved_row);
      g.set_Row2(saved_row);
    } else {
      g.set_Row(l.Top_Row + 1);
      g.set_Row2(l.Bottom_Row + 1);
    }
    g.set_Col(Display_Pos(l.Left_Col) + 1);
    g.set_Col2(Display_Pos(l.Right_Col) + 1);
    g.set_Action(grid::ActionSelectBlock);
    // 5.
    const basic::Int32 back = g.BackColor(), fore = g.ForeColor();
    Int16 gw = form.Worksheet(), gr = static_cast<Int16>(g.Row() - 1), gc = static_cast<Int16>(g.Col() - 1);
    g.set_BackColor(Active_Cell_Back_Color(gw, gr, gc));
    g.set_ForeColor(Active_Cell_Text_Color(gw, gr, gc));
    // 6.
    const bool one_cell = l.Top_Row == l.Bottom_Row && l.Left_Col == l.Right_Col;
    // The program is named as the user sees it ("LibreOffice Calc", not the link's EXCEL).
    std::string source = l.Source;
    const size_t bar = source.find('|');
    if (bar != std::string::npos) source = Partner_Shown_Name(source.substr(0, bar)) + ": " + source.substr(bar + 1);
    const Int16 answer = Show_Message(one_cell ? 727 : 734, "^1" + source + "[" + l.Remote_Item + "]");
    // 7.
    g.set_BackColor(back);
    g.set_ForeColor(fore);
    g.set_Row(saved_row);
    g.set_Col(saved_col);
    const bool pasting = gPasteInProgress(0) != 0 || gPasteInProgress(1) != 0;
    if (!pasting) Prepare_Active_Cell(form);
    // 8.
    if (answer == 6) {
      Int16 remove = basic::True, restore = basic::False;
      if (gColorRemoteLinks != 0) Color_Excel_Links(remove);
      Delete_Remote_Link(link);
      if (gColorRemoteLinks != 0) Color_Excel_Links(restore);
      Apply_Grid_Colors(slot);
    }
    // 9.
    if (!pasting) {
      Int16 cr = gCurrentCell.Row, cc = gCurrentColumn;
      Go_To_Cell(cr, cc);
    }
    // 10.
    gOverwriteCheckActive = 0;
    return answer;
  });
}
