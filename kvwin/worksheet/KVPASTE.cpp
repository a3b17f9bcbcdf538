// The one paste routine: clipboard text into a worksheet grid, cell by cell from the active cell
// or over the selected block, and the store of one pasted cell.

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kvwin/activities/KVK1POST.h"
#include "kvwin/activities/KVK1SIGN.h"
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS3.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVAVAIL.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/worksheet/KVCLIP.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVCUSCAP.h"
#include "kvwin/worksheet/KVCUSROW.h"
#include "kvwin/worksheet/KVLETPASTE.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/letter/KVLETFONT.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVENTRYTXT.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "platform/forms/forms.h"

using basic::Int16;
using basic::Int32;

namespace {

bool Marker_Bits(double v) {
  const double na = 0.001, blank = 0.0001;
  return std::memcmp(&v, &na, sizeof v) == 0 || std::memcmp(&v, &blank, sizeof v) == 0;
}

// The forms runtime's number test: blanks, a sign, digits with group commas and one point, an
// optional exponent, blanks.
bool Is_Numeric(const std::string& text) {
  const std::string s = basic::Trim(text);
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (std::isdigit(c)) {
      digits = true;
    } else if (c == ',' && !point && digits) {
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t start = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == start) return false;
  }
  return i == s.size();
}

Int16 Grid_Ws() { return gCurrentCell.Worksheet; }

bool Is_Custom_Ws(Int16 ws) { return ws >= gFirstCustomWs && ws <= gLastCustomWs; }

// Sets State, Source_Ws and Source_Row for the grid row Row.
void Classify_Paste_Row(grid::Spread& g, Paste_Context& p) {
  const Int16 ws = Grid_Ws();
  const Int16 row = static_cast<Int16>(g.Row() - 1);
  // 1.
  p.State = row >= 1 ? Row_Type_Of(ws, row) : Int16(rtHeading);
  if (p.State == 12) p.State = 1;
  // 2. A batch line shows a cell of another worksheet.
  if (ws == kBatchWs && row >= gBatchIndex.LBound() && row <= gBatchIndex.UBound()) {
    const Int16 key = gBatchIndex(row);
    p.Source_Ws = static_cast<Int16>(key & 0xFF);
    p.Source_Row = static_cast<Int16>((key >> 8) & 0xFF);
  } else {
    p.Source_Ws = ws;
    p.Source_Row = row;
  }
  // 3. and 4. Rows filled by posting.
  if (gPostedRows.Contains(p.Source_Ws, p.Source_Row)) p.State = 12;
  if (p.Source_Ws == 84 && p.Source_Row == 1 && p.State == 0) p.State = 12;
  // 5. to 7.
  Int16 unavailable = 0;
  if (p.Source_Row >= 1) unavailable = Is_Row_Unavailable(p.Source_Ws, p.Source_Row, 0);
  if (p.Source_Ws == 28 && p.Source_Row == 1) p.State = 13;
  if (unavailable != 0) p.State = 14;
}

void Note_Refused_Row(grid::Spread& g, Paste_Context& p) {
  switch (p.State) {
    case 2: case 7: case 10: case 11: p.Fed_By_Sub = true; break;
    case 5: p.Choice_Row = true; break;
    case 13: p.First_Row_28 = true; break;
    case 14: {
      Int16 message = 0;
      Get_Cell_Block_Message(Grid_Ws(), static_cast<Int16>(g.Row() - 1), message);
      switch (message) {
        case 179: p.Block_179 = true; break;
        case 351: p.Block_351 = true; break;
        case 141: p.Block_141 = true; break;
        case 139: p.Block_139 = true; break;
        default: break;
      }
      break;
    }
    default: p.Other_Row = true; break;
  }
}

bool Takes_Values(const grid::Spread& g, const Paste_Context& p) {
  return g.Row() > 1 && (p.State == 0 || p.State == 6 || p.State == 8 || p.State == 9);
}

// A date in a common form (month/day/year with "/", "-" or "." between, or year-month-day) as
// "mm/dd/yyyy"; any other text unchanged.
std::string Common_Date_Text(const std::string& text) {
  int a = 0, b = 0, c = 0;
  char s1 = 0, s2 = 0, rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c%d%c", &a, &s1, &b, &s2, &c, &rest) != 5 || s1 != s2 ||
      (s1 != '/' && s1 != '-' && s1 != '.'))
    return text;
  int month = a, day = b, year = c;
  if (a > 31) {
    year = a;
    month = b;
    day = c;
  }
  if (year < 100) year += year <= 29 ? 2000 : 1900;
  if (month < 1 || month > 12 || day < 1 || day > 31 || year > 9999) return text;
  char out[16];
  std::snprintf(out, sizeof out, "%02d/%02d/%04d", month, day, year);
  return out;
}

void Prepare_Paste_Piece(Paste_Context& p) {
  if (p.State == rtDate && !Is_Numeric(p.Piece)) {
    // 1. A date in any common form, read as a date value.
    p.Piece = basic::CStr(Parse_Date_Entry(Common_Date_Text(basic::Trim(p.Piece))));
    return;
  }
  // 2. A leading "$", parentheses and a leading minus all become a plain signed number.
  p.Piece = Normalize_Number_Text(p.Piece);
}

void Paste_Row_Caption(frmWsTemplate& form, Paste_Context& p) {
  grid::Spread& g = form.Spread();
  std::string piece = basic::Trim(p.Piece);
  if (piece.rfind(gRowBulletStar, 0) == 0 || piece.rfind(gRowBulletDot, 0) == 0) piece.erase(0, 2);
  if (piece.empty()) piece = " ";
  const std::string now = g.Text();
  g.set_Text(now.substr(0, std::min<size_t>(2, now.size())) + piece.substr(0, 36));
  Commit_Custom_Row_Caption(form, static_cast<Int16>(g.Row() - 1));
}

// Runs the dispatch of one piece; false when the piece is not a number (the rest of its line is
// left).
bool Dispatch_Piece(frmWsTemplate& form, Paste_Context& p) {
  grid::Spread& g = form.Spread();
  if (g.Col() != 1) Prepare_Paste_Piece(p);
  if (g.Col() == 1) {
    Paste_Row_Caption(form, p);
  } else if (p.State == rtDate) {
    Store_Pasted_Cell(form, p);
  } else if (!Is_Numeric(p.Piece) && !basic::Trim(p.Piece).empty()) {
    p.Not_Number = true;
    return false;
  } else {
    Store_Pasted_Cell(form, p);
  }
  return true;
}

void Note_Entry_Refusal(Paste_Context& p, const Entry_Reading& reading) {
  for (const auto& r : p.Entry_Refusals)
    if (r.first == reading.Message) return;
  p.Entry_Refusals.emplace_back(reading.Message, reading.Parameter);
}

// The amount a pasted piece gives the cell, read as a typed entry is (so no amount the cell cannot
// hold, and none that is not finite, is stored); a date row's piece is a date value, 0 or a real
// date.
Entry_Reading Read_Pasted_Piece(const Paste_Context& p, const std::string& text) {
  if (p.State != rtDate) {
    Entry_Cell cell = Plan_Entry_Cell(p.State);
    cell.Any_Fraction = true;  // amounts with cents keep them, as a paste always has
    return Read_Typed_Entry(cell, text);
  }
  Entry_Cell number = Plan_Entry_Cell(rtPlainInput);
  number.Plain_Width = 12;
  number.Negative_Allowed = false;
  Entry_Reading reading = Read_Typed_Entry(number, text);
  if (reading.Accepted && reading.Value != 0 && Date_Value_To_Text(reading.Value).front() == '_')
    reading.Accepted = false;
  if (!reading.Accepted) {
    reading.Message = 922;
    reading.Parameter = "^1" + basic::Trim(text);
  }
  return reading;
}

void Annualize_Row(grid::Spread& g) {
  const Int16 saved = gCurrentCell.Row;
  gCurrentCell.Row = static_cast<Int16>(g.Row() - 1);
  Update_Annualized_Row();
  gCurrentCell.Row = saved;
}

// Asks before a cell that receives remote data is overwritten; false when the paste is to stop.
bool Remote_Link_Allows(frmWsTemplate& form, Paste_Context& p) {
  grid::Spread& g = form.Spread();
  const Int16 answer = Confirm_Overwrite_Remote_Link(form, Grid_Ws(), static_cast<Int16>(g.Row() - 1),
                                                     gColumnMap(static_cast<Int16>(g.Col() - 1)));
  if (answer != 0) {
    gCurrentCell.Row = static_cast<Int16>(p.Save_Row - 1);
    gCurrentColumn = static_cast<Int16>(p.Save_Col - 1);
  }
  return answer != ansNo;
}

}  // namespace

std::string Crlf_Lines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

// The position (1-based) of the first CR LF at or after pos.
Int32 Line_End_At(const std::string& text, Int32 pos) {
  const size_t at = text.find("\r\n", static_cast<size_t>(pos - 1));
  return at == std::string::npos ? static_cast<Int32>(text.size()) + 1 : static_cast<Int32>(at) + 1;
}

void Block_Mode(frmWsTemplate& form, Paste_Context& p) {
  grid::Spread& g = form.Spread();
  for (;;) {
    // 1.
    p.Line_End = Line_End_At(p.Clip_Text, p.Pos);
    // 2.
    if (!Takes_Values(g, p)) {
      Note_Refused_Row(g, p);
    } else {
      // 3. and 4.
      p.Line = p.Clip_Text.substr(static_cast<size_t>(p.Pos - 1), static_cast<size_t>(p.Line_End - p.Pos));
      p.Cell_Pos = 1;
      for (;;) {
        if (!Remote_Link_Allows(form, p)) return;
        const size_t tab = p.Line.find('\t', static_cast<size_t>(p.Cell_Pos - 1));
        if (tab != std::string::npos) {
          p.Piece = p.Line.substr(static_cast<size_t>(p.Cell_Pos - 1), tab - static_cast<size_t>(p.Cell_Pos - 1));
          if (!Dispatch_Piece(form, p)) break;
          if (g.Col() == p.Last_Col) {
            p.Too_Wide = true;
            break;
          }
          p.Cell_Pos = static_cast<Int32>(tab) + 2;
        } else {
          p.Piece = p.Line.substr(static_cast<size_t>(p.Cell_Pos - 1));
          if (!Dispatch_Piece(form, p)) break;
          p.Cell_Pos = 1;  // the line's pieces repeat across the block
        }
        if (g.Col() >= p.Last_Col) break;
        g.set_Col(g.Col() + 1);
      }
    }
    // 5.
    if (p.Clip_Length > p.Line_End + 1 && g.Row() == p.Last_Row) {
      Show_Message(693, "");
      return;
    }
    // 6. and 7.
    Annualize_Row(g);
    if (g.Row() >= p.Last_Row) return;
    g.set_Row(g.Row() + 1);
    g.set_Col(p.Start_Col);
    Classify_Paste_Row(g, p);
    p.Pos = p.Line_End + 2;
    if (p.Pos > p.Clip_Length) p.Pos = 1;
  }
}

void Single_Start_Mode(frmWsTemplate& form, Paste_Context& p) {
  grid::Spread& g = form.Spread();
  while (p.Pos <= p.Clip_Length) {
    // 1.
    p.Line_End = Line_End_At(p.Clip_Text, p.Pos);
    bool next_piece = false;
    // 2.
    if (!Takes_Values(g, p)) {
      Note_Refused_Row(g, p);
    } else {
      // 3.
      if (!Remote_Link_Allows(form, p)) return;
      // 4. and 5.
      const size_t tab = p.Clip_Text.find('\t', static_cast<size_t>(p.Pos - 1));
      if (tab != std::string::npos && static_cast<Int32>(tab) + 1 < p.Line_End) {
        p.Piece = p.Clip_Text.substr(static_cast<size_t>(p.Pos - 1), tab - static_cast<size_t>(p.Pos - 1));
        if (Dispatch_Piece(form, p)) {
          if (g.Col() == g.MaxCols()) {
            p.Too_Wide = true;
          } else {
            g.set_Col(g.Col() + 1);
            p.Pos = static_cast<Int32>(tab) + 2;
            next_piece = true;
          }
        }
      } else {
        p.Piece = p.Clip_Text.substr(static_cast<size_t>(p.Pos - 1), static_cast<size_t>(p.Line_End - p.Pos));
        Dispatch_Piece(form, p);
      }
    }
    if (next_piece) continue;
    // 6.
    if (p.Clip_Length > p.Line_End + 1) {
      g.set_Col(p.Start_Col);
      if (g.Row() == g.MaxRows()) {
        Show_Message(693, "");
        return;
      }
      Annualize_Row(g);
      g.set_Row(g.Row() + 1);
      Classify_Paste_Row(g, p);
    }
    // 7.
    p.Pos = p.Line_End + 2;
  }
  // The last row pasted gets its annualized amounts too, as every row of a block paste does.
  Annualize_Row(g);
}

void Show_Refusals(const Paste_Context& p) {
  const std::pair<bool, std::pair<Int16, const char*>> kinds[] = {
      {p.Too_Wide, {694, ""}},     {p.Fed_By_Sub, {687, "^1"}}, {p.Choice_Row, {688, "^1"}},
      {p.Other_Row, {689, "^1"}},  {p.Protected, {-765, "^1"}}, {p.Hidden, {-523, "^1paste"}},
      {p.Not_Number, {692, "^1"}}, {p.First_Row_28, {138, ""}}, {p.Block_179, {179, ""}},
      {p.Block_351, {351, ""}},    {p.Block_141, {141, ""}},    {p.Block_139, {139, ""}}};
  for (const auto& k : kinds)
    if (k.first) Show_Message(k.second.first, k.second.second);
  for (const auto& r : p.Entry_Refusals) Show_Message(r.first, r.second);
}

void Grid_Paste(frmWsTemplate& form, std::string text) {
  grid::Spread& g = form.Spread();
  Paste_Context p;
  p.Clip_Length = static_cast<Int32>(text.size());
  // 1.
  if (text.size() < 2 || text.compare(text.size() - 2, 2, gCrLf) != 0) text += gCrLf;
  p.Clip_Text = std::move(text);
  // 2. and 3.
  p.Save_Row = g.Row();
  p.Save_Col = g.Col();
  const bool block = g.IsBlockSelected();
  if (block) {
    g.set_Row(std::max<Int32>(g.SelBlockRow(), 1));
    g.set_Col(std::max<Int32>(g.SelBlockCol(), 1));
    p.Last_Row = g.SelBlockRow2() > g.MaxRows() || g.SelBlockRow2() < 1 ? g.MaxRows() : g.SelBlockRow2();
    p.Last_Col = g.SelBlockCol2() > g.MaxCols() || g.SelBlockCol2() < 1 ? g.MaxCols() : g.SelBlockCol2();
  }
  // 4. and 5.
  p.Start_Col = g.Col();
  if (p.Start_Col == 1 && !Is_Custom_Ws(Grid_Ws())) {
    if (block) g.set_Action(grid::ActionDeselectBlock);
    Show_Message(690, "^1");
    g.set_Row(p.Save_Row);
    g.set_Col(p.Save_Col);
    return;
  }
  // 6. to 9.
  Classify_Paste_Row(g, p);
  Record_Undo_For_Active_Cell(form);
  p.Pos = 1;
  if (block) {
    g.set_Action(grid::ActionDeselectBlock);
    Block_Mode(form, p);
  } else {
    Single_Start_Mode(form, p);
  }
  // The end.
  Show_Refusals(p);
  g.set_Row(p.Save_Row);
  g.set_Col(p.Save_Col);
  gCopyText.clear();
}

}  // namespace

void Paste_From_Clipboard(frmWsTemplate* form) {
  const std::string text = Crlf_Lines(forms::Clipboard_Text());
  if (text.empty()) return;
  if (static_cast<Int32>(text.size()) > kMaxPasteLength) {
    Show_Message(691, "");
    return;
  }
  if (gActiveWindow == -4 && gLetterWindowState == 1) {
    Paste_Into_Letter(text, static_cast<Int32>(text.size()));
    return;
  }
  if (gActiveWindow >= 1 && form != nullptr) Grid_Paste(*form, text);
}

void Copy_Command() {
  if (frmWsTemplate* form = Active_Ws_Form()) Copy_To_Clipboard(*form);
}

void Paste_Command() {
  if (gActiveWindow == -4 && gLetterWindowState == 1) {
    Paste_From_Clipboard(nullptr);
    return;
  }
  if (frmWsTemplate* form = Active_Ws_Form()) Paste_At_Active_Cell(*form);
}

void Paste_At_Active_Cell(frmWsTemplate& form) {
  gPasteInProgress(0) = basic::True;
  Commit_Cell_Entry(form);
  Paste_From_Clipboard(&form);
  Prepare_Active_Cell(form);
  Int16 row = gCurrentCell.Row, column = gCurrentColumn;
  gGoToExactCell = basic::True;
  Go_To_Cell(row, column);
  gPasteInProgress(0) = 0;
  // The commit of that move recalculates what the paste stored when it stores the active cell; when
  // the flag is still set it did not (the caption column, or an active cell whose own text is its
  // stored value), and the paste recalculates every column itself, so the totals follow at once.
  if (gAutoCopyAll != 0) {
    Refresh_After_Change(&form);
    gAutoCopyAll = 0;
  }
}

// ---- storing one pasted cell -------------------------------------------------------------------

void Store_Pasted_Cell(frmWsTemplate& form, Paste_Context& p) {
  grid::Spread& g = form.Spread();
  const Int16 ws = Grid_Ws();
  const Int16 r = static_cast<Int16>(g.Row() - 1);
  Int16 dc = gColumnMap(static_cast<Int16>(g.Col() - 1));
  const Int16 slot = form.Slot();
  const Int16 kind =
      slot >= gWindowRecords.LBound() && slot <= gWindowRecords.UBound() ? gWindowRecords(slot).Kind : Int16(0);
  // 1. to 3.
  if (gColumnYears(dc) <= 1993 && p.Source_Ws == 87 && p.Source_Row == 11) return;
  if (Is_First_Year_Only_Cell(p.Source_Ws, p.Source_Row, dc)) return;
  if (Is_Protected_Cell(p.Source_Ws, p.Source_Row, dc)) {
    p.Protected = true;
    return;
  }
  // 4. A hidden column takes the value all the same (said once the value is stored).
  Int16 through = 0;
  const bool hidden = Is_Column_Hidden(dc, p.Source_Ws, through) != 0;
  // 5. Markers stay on the worksheets that show them.
  if ((p.Source_Ws == 32 || p.Source_Ws == 87 || p.Source_Ws == 88) && Marker_Bits(Cell_Value(ws, r, dc))) return;
  // 6. The K-1 window's sign rule: its notice for the row's first amount, and for later amounts of
  // the row only when the first needed no change.
  if (kind == 2) {
    Int16 row = r, column = static_cast<Int16>(g.Col() - 1);
    const std::string before = p.Piece;
    if (g.Row() > p.Last_Sign_Row) {
      p.Last_Sign_Row = g.Row();
      Int16 notify = basic::True;
      Apply_Row_Sign_Rule(p.Piece, row, column, notify);
      p.First_Sign_Unchanged = p.Piece == before;
    } else {
      Int16 notify = basic::Bool(p.First_Sign_Unchanged);
      Apply_Row_Sign_Rule(p.Piece, row, column, notify);
    }
  }
  // The piece is read as the cell reads a typed entry; one it refuses leaves the cell as it was.
  const Entry_Reading reading = Read_Pasted_Piece(p, p.State == rtDate ? p.Piece : Remove_Commas(p.Piece));
  if (!reading.Accepted) {
    Note_Entry_Refusal(p, reading);
    return;
  }
  if (hidden) p.Hidden = true;
  // 7. The value, its text, and the entry text of the active cell.
  const bool active = r == gCurrentCell.Row && g.Col() - 1 == gCurrentColumn;
  double v = reading.Value;
  if (p.State == rtDate) {
    g.set_Text(Date_Value_To_Text(v) + gNumberSuffix);
    if (active) gEntryText = Date_Value_To_Text(v);
  } else {
    const std::string t = Remove_Commas(p.Piece);
    g.set_Text(Format_Number_Text(p.State, v, gNumberFormat) + gNumberSuffix);
    if (active) gEntryText = basic::RTrim(t);
  }
  Put_Cell_Value(ws, r, dc, v);
  // 8. The activity's header rows and the changed column.
  if (kind == 1) Refresh_Item_Header_Rows(gCurrentItemWindow, r);
  Mark_Changed_Columns(static_cast<Int16>(g.Col() - 1));
  gPlanChanged = basic::True;
  gChangedSinceBackup = basic::True;
  // A pasted figure is data as a typed one is (the filing status alone is not: every plan has it).
  if (gSpecMode == 0 && !(ws == 1 && r == 1)) gPlanHasData = basic::True;
  if (kind == 1) Fill_Item_Header_Rows_With_States(gCurrentItemWindow, r);
  // 9.
  Show_Calc_Messages(nullptr);
  // 10. The third column of each group of the Adjustment and Taxpayer & Spouse layouts.
  const bool date_row_32 = gDataLayout == 3 && ws == 32 &&
                           gRowCaptions(gRowStart(32) + r - 1).find("Date") != std::string::npos;
  if (!date_row_32 && ((p.State == 9 && gDataLayout == 2) || ((gDataLayout == 2 || gDataLayout == 3) &&
                                                              (p.State == 0 || p.State == 6)))) {
    for (Int16 i = 1; i + 2 <= gColumnCount; i = static_cast<Int16>(i + gNumCases))
      Put_Cell_Value(ws, r, gColumnMap(static_cast<Int16>(i + 2)),
                     Cell_Value(ws, r, gColumnMap(i)) + Cell_Value(ws, r, gColumnMap(static_cast<Int16>(i + 1))));
  }
  // 11. The Adjustment layout's sign check.
  if (gDataLayout == 2) {
    Int16 cleared = 0, sign = 0, ignored = 0;
    if (ws == 64) {
      Clear_Wrong_Sign_Values(r, cleared, sign);
    } else if (kind == 1) {
      Refresh_Item_Header_Rows(gCurrentItemWindow, r);
      Int16 sw = ws, item = static_cast<Int16>(gCurrentItemWindow - 213);
      EXPORT_CHECK_ADJUSTMENT(sw, item, cleared, sign, ignored);
      Fill_Item_Header_Rows_With_States(gCurrentItemWindow, r);
    } else {
      Int16 sw = p.Source_Ws, sr = p.Source_Row;
      EXPORT_CHECK_ADJUSTMENT(sw, sr, cleared, sign, ignored);
    }
    if (cleared != 0) {
      std::string row_text, title;
      if (ws == 64) {
        title = Worksheet_Title_With_Item(64, gCurrentActivity);
        const Int16 m = static_cast<Int16>(p.Source_Row + 407);
        std::string text = m >= 1 && m <= 1000 ? Trim_Nul(gMessages(m)) : std::string();
        size_t at = 0;
        for (int k = 0; k < 5 && at != std::string::npos; ++k) {
          at = text.find(',', at);
          if (at != std::string::npos) ++at;
        }
        row_text = at == std::string::npos ? std::string() : text.substr(at);
      } else if (ws == 84) {
        title = Worksheet_Title_With_Item(84, gCurrentItemWindow);
        row_text = basic::Trim(gRowCaptions(gRowStart(46) + (p.Source_Row - 8) % 10));
      } else {
        Int16 title_ws = ws;
        title = Ws_Title(title_ws);
        row_text = basic::Trim(gRowCaptions(gRowStart(p.Source_Ws) + p.Source_Row - 1));
      }
      const bool positive = sign >= 0;
      Show_Message(167, "^1" + row_text + "^2" + title + "^3" + (positive ? "negative" : "positive") + "^4" +
                            (positive ? "positive" : "negative"));
    }
  }
  // 12. A K-1 row posts at once.
  if (kind == 2 && r != gCurrentCell.Row) {
    const Int16 saved = gPostToTargets;
    gPostToTargets = -1;
    Post_K1_Lines(gWindowRecords(slot).K1_Item, r, 2);
    gPostToTargets = saved;
  }
  // 13. The next commit recalculates every column.
  gAutoCopyAll = -1;
  // 14. A batch line brings its worksheet into use.
  if (ws == kBatchWs && r >= gBatchIndex.LBound() && r <= gBatchIndex.UBound()) {
    const Int16 behind = static_cast<Int16>(gBatchIndex(r) & 0xFF);
    if (gWorksheetInUse(behind) > -1) Activate_Worksheet(basic::CStr(behind));
  }
}

// ---- the client letter ----------------------------------------------------------------------------

Letter_Paste_Target& Letter_Paste_Hook() {
  static Letter_Paste_Target target;
  return target;
}

std::string Letter_Block_Text(const std::string& clip) {
  // One paragraph per grid row, each beginning with a tab; cells trimmed, a tab between them.
  std::string out = "\t";
  size_t pos = 0;
  while (pos < clip.size()) {
    size_t end = clip.find("\r\n", pos);
    const bool has_end = end != std::string::npos;
    if (!has_end) end = clip.size();
    const size_t tab = clip.find('\t', pos);
    if (tab != std::string::npos && tab < end) {
      out += basic::Trim(clip.substr(pos, tab - pos)) + "\t";
      pos = tab + 1;
      continue;
    }
    out += basic::Trim(clip.substr(pos, end - pos));
    pos = end + 2;
    if (has_end && end + 2 < clip.size()) out += "\r\n\t";
  }
  return out;
}

void Paste_Into_Letter(const std::string& clip_text, Int32 clip_length) {
  Letter_Paste_Target& target = Letter_Paste_Hook();
  // 1.
  // Without a letter window plugged in there is no editor to paste into: say so, change nothing.
  Letter_Editor* editor = target.editor ? target.editor(gActiveLetterEditor) : nullptr;
  if (!editor) {
    Show_Message(971, "^1Pasting into the client letter");
    return;
  }
  // 2. The edit guard: No leaves the letter as it is.
  Int16 answer = 0, key = 0;
  if (target.check_edit) target.check_edit(editor->SelStart(), editor->SelLength(), answer, key);
  if (answer == ansNo) return;
  // 3. and 4. A block copied here is laid out for the letter.
  const std::string link = forms::Clipboard_Link();
  const size_t bar = link.find('|');
  const std::string application =
      bar != std::string::npos && link.find('!') != std::string::npos ? basic::UCase(link.substr(0, bar)) : std::string();
  bool block = false;
  Int16 first = 0, last = 0;
  if (application == "KVWIN") {
    for (size_t i = 1; i < gViruruzLinks.size(); ++i) {
      const Viruruz_Link& l = gViruruzLinks[i];
      if (l.Active != 0) continue;
      if (Is_Custom_Worksheet_Empty(l.Worksheet)) break;
      first = gColumnDisplayPos(l.Left_Col);
      last = gColumnDisplayPos(l.Right_Col);
      block = first < last || l.Top_Row < l.Bottom_Row;
      if (block) {
        const std::string laid_out = Letter_Block_Text(clip_text);
        clip_length = static_cast<Int32>(laid_out.size());
        forms::Clipboard_Set_Text(laid_out);
      }
      break;
    }
  }
  // 5. The editor's state; write protection and tab stops come back whatever the paste does.
  const Int16 protect = editor->WriteProtect();
  editor->set_WriteProtect(2);
  const Int16 tabs = target.max_selection_tab_count ? target.max_selection_tab_count() : Int16(0);
  std::vector<Int32> positions;
  std::vector<Int16> alignments;
  for (Int16 i = 0; i < tabs; ++i) {
    positions.push_back(editor->TabLocations(i));
    alignments.push_back(editor->TabAlignment(i));
  }
  const Int32 start = editor->SelStart();
  struct Restore {
    Letter_Editor& e;
    Int16 protect;
    ~Restore() {
      e.set_TextFormatted(true);
      e.set_WriteProtect(protect);
    }
  } restore{*editor, protect};
  // 6.
  editor->set_ClipboardAction(3);
  // 7. The pasted text is selected and carries no link tag.
  editor->set_SelStart(start);
  editor->set_SelLength(clip_length);
  editor->set_TagReadSelect(0);
  editor->set_HTag(0);
  // 8. A block becomes one new named run; the clipboard gets the copy's own text back.
  if (block) {
    editor->set_ntag(editor->NewNTag());
    if (target.insert_link_paragraph) target.insert_link_paragraph(first, last, positions, alignments);
    forms::Clipboard_Set_Text(clip_text);
  } else {
    editor->set_Select(1);
  }
  // 9.
  editor->set_TagReadSelect(1);
  // 10. While the marks are shown, the pasted paragraphs get theirs too.
  if (gLetterPanelFlags(0) != 0 && target.show_paragraph_marks) target.show_paragraph_marks(*editor, true);
  // 11. (Restore.)
}
