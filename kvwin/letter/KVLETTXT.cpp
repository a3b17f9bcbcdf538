// The texts of a letter link's rows.
#include "kvwin/letter/KVLETTXT.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <ctime>

#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVLABELS.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/startup/KVINIT.h"
#include "kvwin/worksheet/KVCLIP.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "platform/grid/Spread.h"

using basic::Int16;

Int16 gPrintingLetterPage = 0;
KV_WORKING_STATE(gPrintingLetterPage);
std::string gPrintPageNumberText;
KV_WORKING_STATE(gPrintPageNumberText);

std::string Letter_Date_Text() {
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return std::string(kMonths[t.tm_mon]) + " " + std::to_string(t.tm_mday) + ", " + std::to_string(t.tm_year + 1900);
}

namespace {

// The address lines: split at each line end; the text after the last one is a line when not empty.
std::vector<std::string> Address_Lines() {
  std::vector<std::string> lines;
  size_t p = 0;
  while (true) {
    const size_t q = gClientAddress.find("\r\n", p);
    if (q == std::string::npos) {
      if (p < gClientAddress.size()) lines.push_back(gClientAddress.substr(p));
      break;
    }
    lines.push_back(gClientAddress.substr(p, q - p));
    p = q + 2;
  }
  return lines;
}

std::string Field_Text(const Letter_Link& l, Int16 row, bool show_links) {
  switch (l.Item) {
    case 1:
      return show_links ? "\\{Date\\}" : Letter_Date_Text();
    case 2:
      return show_links ? "\\{Time\\}" : Time_Stamp_Text();
    case 3:
      if (show_links) return "\\{Page Number\\}";
      if (gPrintingLetterPage) return gPrintPageNumberText;
      return l.Editor >= 3 ? "2" : "1";
    case 4:
      if (show_links) return "\\{Client Name\\}";
      return gClientName.empty() ? "[Client Name from Assumptions Dialog]" : richtext::Escape_Text(gClientName);
    case 5:
      if (show_links) return "\\{Salutation Name\\}";
      return gClientSalutation.empty() ? "[Salutation Name from Assumptions/Client Address Dialog]"
                                       : richtext::Escape_Text(gClientSalutation);
    case 6: {
      if (show_links) return row == l.Top_Row ? "\\{Client Address\\}" : " ";
      const auto lines = Address_Lines();
      const size_t n = static_cast<size_t>(row - l.Top_Row);
      if (n < lines.size()) return richtext::Escape_Text(lines[n]);
      return lines.empty() && row == l.Top_Row ? "[Client Address from Assumptions/Client Address Dialog]" : "";
    }
    default:
      return "";
  }
}

bool Is_Spec_Ws(Int16 w) { return w >= 1 && w <= 190 && (Is_Res_Spec_Ws(w) || Is_Nonres_Spec_Ws(w)); }

// The heading of a display position, as the main worksheet window's heading row shows it.
std::string Heading_Text(Int16 h) {
  Ws_Window* main_window = Ws_Window_Form(1);
  grid::Spread* grid = main_window ? &main_window->Spread() : nullptr;
  std::string text;
  if (h == 0) {
    text = grid ? (grid->set_Col(1), grid->Text()) : std::string();
  } else {
    if (grid) grid->set_Col(h + 1);
    text = Case_Line_Heading(h, basic::Bool(gNumYears > 1 && gNumCases > 1), main_window, {}, 0);
  }
  text = basic::RTrim(Trim_Nul(text));
  text = Replace_All(text, "\r\n", " ");
  if (gMultiNonresident && h > 1 && h < gColumnCount && text.size() >= 6) {
    std::string tail = text.substr(text.size() - 6);
    std::erase(tail, ' ');
    text = text.substr(0, text.size() - 6) + tail;
  }
  if (gMultiNonresident && h == 1) text = Double_Occurrences(text, '&', 0);
  return text;
}

std::string Value_Text(Int16 w, Int16 row, Int16 rt, double value) {
  switch (rt) {
    case 3:
    case 4:
      return " ";
    case 5:
    case 11:
      return Choice_Text(w, row, value);
    case 8:
      return Date_Value_To_Text(value);
    default:
      return Format_Cell_Text(rt, value, gNumberFormat);
  }
}

// The text of a data cell (row r, display position h) of a worksheet link.
std::string Data_Cell(const Letter_Link& l, Int16 r, Int16 h, Int16 rt, Int16 items) {
  const Int16 w = l.Worksheet;
  const Int16 c = gColumnMap(h);
  if (c < 1 || c > 40) return " ";
  if (!gCalcsOn && ((w >= 1 && w <= 190 && Is_First_Year_Only_Cell(w, r, c)) || rt == 1 || rt == 12)) return " ";
  if (w == -3 || w == 0 || w == 44 || Is_Spec_Ws(w)) return "";
  if (w == -1) return r >= 1 && r <= 65 && c <= 40 ? Value_Text(w, r, rt, gSummaryValues(r, c)) : "";
  if (w == 30) {
    if (r < gBatchIndex.LBound() || r > gBatchIndex.UBound()) return " ";
    const Int16 code = gBatchIndex(r);
    const Int16 row = static_cast<Int16>(code / 256), ws = static_cast<Int16>(code % 256);
    if (row == 0 || ws < 1 || ws > 190) return " ";
    Int16 brt = 0;
    Get_Row_Type(ws, row, brt);
    return Value_Text(ws, row, brt, gCellValues(ws, row, c));
  }
  if (w == kK1ItemsWs) {
    if (r == 1) return " ";
    const Int16 block = l.Item >= 1 && l.Item <= 501 ? gActivityK1Block(l.Item) : Int16(0);
    if (block < 1 || r - 1 > 62) return " ";
    return Value_Text(w, r, rt, gK1Blocks(block, c, r - 1));
  }
  if (w == 84) {
    const Int16 slot = static_cast<Int16>(l.Item - 213);
    if (slot < 1 || slot > 501) return " ";
    const Int16 act = gItemActivity(slot);
    const int t = r - 5;
    auto num = [&](double v) { return Format_Cell_Text(rt, v, gNumberFormat); };
    if (r == 1) return num(0);
    if (r == 2 || r == 5) return " ";
    if (r == 3) return act >= 1 && gItemColumnCodes(act, c) == 2 ? "Yes" : "No";
    if (r == 4) return num(gItemStore187(act, gWorksheetRowCount(187), c));  // the activity's own, of the data column
    if (t <= 10 * items) {
      const int k = (t - 1) / 10 + 1, d = (t - 1) % 10 + 1;
      const Int16 s = static_cast<Int16>(slot + k - 1);
      if (d >= 4 && d <= 7) return num(gActivityValues(s, static_cast<Int16>(d - 3), c));
      if (d == 8 || d == 9) return num(gActivityItemAmounts(s, static_cast<Int16>(d - 8), c));
      return " ";
    }
    if (items > 11) return num(gActivityResults(act, Int16(t == 121 ? 0 : 1), c));
    const int e = t - 10 * items;
    if (e >= 1 && e <= 4) return " ";
    if (e == 5 || e == 11) return num(gActivityResults(act, 0, c));
    if (e == 6) return num(gActivityResults(act, 1, c));
    return "";
  }
  if (w >= gFirstCustomWs && w <= gLastCustomWs) {
    const Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(w - gFirstCustomWs + 1));
    if (r > 52 || c > 20) return "";
    return Value_Text(w, r, rt, rec.Value(r, c));
  }
  if (w >= 1 && w <= 190 && r <= 127) return Value_Text(w, r, rt, gCellValues(w, r, c));
  return "";
}

}  // namespace

std::vector<std::string> Link_Row_Texts(const Letter_Link& l, bool show_links) {
  std::vector<std::string> rows;
  // Letter fields.
  if (l.Worksheet == 0) {
    for (Int16 r = l.Top_Row; r <= l.Bottom_Row; ++r) {
      std::string t = Field_Text(l, r, show_links);
      rows.push_back(t.empty() ? " " : t);
    }
    return rows;
  }
  const Int16 w = l.Worksheet;
  const bool spec = Is_Spec_Ws(w);
  Ws_Window* main_window = Ws_Window_Form(1);
  grid::Spread* grid = main_window ? &main_window->Spread() : nullptr;
  // 1.
  if (!show_links && l.Top_Row == 0 && !spec && grid) grid->set_Row(1);
  // 2. The item count of an activity's item worksheet.
  Int16 items = 1;
  if (w == 84) {
    const int slot = l.Item - 213;
    if (slot >= 1 && slot <= 501) {
      items = 0;
      for (int s = slot; s <= 501 && gItemActivity(static_cast<Int16>(s)) == gItemActivity(static_cast<Int16>(slot)); ++s) ++items;
      if (items < 1) items = 1;
    }
  }
  const Int16 first = gColumnDisplayPos(l.Left_Col), last = gColumnDisplayPos(l.Right_Col);
  const bool one_cell = l.Left_Col == l.Right_Col && l.Top_Row == l.Bottom_Row;
  for (Int16 r = l.Top_Row; r <= l.Bottom_Row; ++r) {
    Int16 rt = 0;
    if (!show_links && r >= 1) Get_Row_Type(w, r, rt);
    std::string text;
    for (Int16 h = first; h <= last; ++h) {
      if (h == first && !one_cell) text += '\t';
      std::string cell;
      if (show_links) {
        if (r == l.Top_Row && h == first) {
          cell = "\\{" + richtext::Escape_Text(Cell_Caption(w, l.Item, l.Top_Row, l.Left_Col));
          if (!one_cell) cell += " - " + richtext::Escape_Text(Cell_Caption(w, l.Item, l.Bottom_Row, l.Right_Col));
          cell += "\\}";
        } else {
          cell = " ";
        }
      } else if (r == 0) {
        std::string heading = spec ? std::string() : Heading_Text(h);
        if (h == 0 && l.Bottom_Row == gWorksheetRowCount(w) && last == gColumnCount) {
          const std::string title = basic::RTrim(Trim_Nul(Worksheet_Title_With_Item(w, l.Item)));
          if (!title.empty()) heading = heading.empty() ? title : title + ": " + heading;
        }
        cell = heading.empty() ? " " : richtext::Escape_Text(heading);
      } else if (h == 0) {
        std::string a, b;
        cell = richtext::Escape_Text(Row_Label(w, l.Item, r, a, b));
      } else {
        cell = richtext::Escape_Text(Data_Cell(l, r, h, rt, items));
      }
      text += cell;
      if (h != last) text += '\t';
    }
    rows.push_back(text);
  }
  return rows;
}

void Set_Link_Tabs(richtext::Editor& editor, Int16 first, Int16 last, Int16 first_tab_align) {
  Editor_Bracket bracket(editor);
  const int mask = editor.ChangeEventMask;
  editor.ChangeEventMask = 0;
  // 1. The caret's position and four screen pixels.
  int x = 0, y = 0;
  editor.ATX_CURTOXY(editor.CurPar(), editor.CurChar(), x, y);
  constexpr int kTwipsPerPixel = 15;
  int position = x + 4 * kTwipsPerPixel;
  // 2. Caption and column widths.
  richtext::Char_Format f = editor.Format_At(editor.SelStart());
  const auto& measure = richtext::Text_Measure();
  const int caption = measure(std::string(36, '9'), f);
  int column = measure("-" + gEditMask + gAmountSuffix, f);
  if (gShowParagraphMarks) column += measure("\xb6", f);
  // 3-4.
  const int remembered = editor.TabAlignment(-1);
  for (Int16 i = first; i <= last; ++i) {
    editor.TabAlignment(-1, first_tab_align == 0 && i == 0 ? richtext::tabLeft : richtext::tabRight);
    if (editor.TabAlignment(-1) == richtext::tabRight) {
      if (editor.TabCount() > 0 && editor.TabAlignment(0) == richtext::tabLeft && i == 1) position += caption;
      position += column;
    }
    editor.TabAdd(position / 90 * 90);
  }
  // 5.
  editor.TabAlignment(-1, remembered);
  editor.ChangeEventMask = mask;
}

void Lay_Link_Columns(const Letter_Link& link, Int16 first, Int16 last) {
  if (link.Editor < 0 || link.Editor > 4) return;
  const bool stored = gLetterWindowState == 0;
  if (stored) Letter_Texts_To_Editors();
  richtext::Editor& e = Letter_Atx(link.Editor);
  {
    Editor_Bracket bracket(e);
    const int start = e.SelStart(), length = e.SelLength(), horz = e.ScrollHorz, vert = e.ScrollVert;
    Select_Letter_Tag(e, link.Tag, basic::True);
    if (e.Select()) {
      Select_Link_Rows(e, link);
      e.TabCount(0);
      if (first != last) Set_Link_Tabs(e, first, last, 0);
    }
    e.SelStart(start);
    e.SelLength(length);
    e.ScrollHorz = horz;
    e.ScrollVert = vert;
  }
  if (stored) Letter_Editors_To_Texts();
}
