// The letter links kept valid when the plan's rows, columns, items and activities change. A link
// deleted here loses its runs too, in the editors or in the stored texts.
#include "kvwin/letter/KVLETMNT.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>

#include "kvwin/common/KVERROR.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETLOAD.h"
#include "kvwin/letter/KVLETROWS.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVWSVIEW.h"

using basic::Int16;

std::vector<std::pair<Int16, Int16>> gLetterLinkRowDeletes;
KV_WORKING_STATE(gLetterLinkRowDeletes);

namespace {

bool Live(const Letter_Link& l) { return l.Deleted == 0; }
bool Multi_Cell(const Letter_Link& l) { return l.Left_Col != l.Right_Col || l.Top_Row < l.Bottom_Row; }

// Visits the live links 1 to the bound fixed before the walk; a test stops at the first match.
template <class F>
Int16 Any_Link(F&& match) {
  const Int16 size = Letter_Link_Count();
  for (Int16 i = 1; i <= size; ++i)
    if (Live(gLetterLinks[i]) && match(gLetterLinks[i])) return basic::True;
  return basic::False;
}
template <class F>
void Delete_Links(F&& match) {
  const Int16 size = Letter_Link_Count();
  for (Int16 i = 1; i <= size; ++i)
    if (Live(gLetterLinks[i]) && match(gLetterLinks[i])) Delete_Letter_Link(i);
}

bool Column_Hits(const Letter_Link& l, Int16 c) {
  if (l.Worksheet == 0) return false;
  if (c < 0) return true;
  if (c == 0) return l.Left_Col == 0;
  const Int16 pos = gColumnDisplayPos(c);
  if (pos != 0) return gColumnDisplayPos(l.Left_Col) <= pos && pos <= gColumnDisplayPos(l.Right_Col);
  // A column out of the display order (hidden, or a layout not shown yet): a link on it by its
  // data columns, so that no link is left on a column that goes.
  return l.Left_Col <= c && c <= l.Right_Col;
}

bool Multi_Column(const Letter_Link& l) { return l.Left_Col != l.Right_Col && !(l.Left_Col == 0 && l.Right_Col == 1); }

bool Rows_Hit(const Letter_Link& l, Int16 w, Int16 row, Int16 mode) {
  return l.Worksheet == w && l.Top_Row <= row && row <= l.Bottom_Row && (mode != basic::True || l.Top_Row < row);
}

bool Sub_Rows_Hit(const Letter_Link& l, Int16 w, Int16 item, Int16 row, Int16 mode) {
  if (l.Worksheet != w || l.Item != item) return false;
  const Int16 b1 = Row_To_Sub_Item(item, l.Top_Row), b = Row_To_Sub_Item(item, row), b2 = Row_To_Sub_Item(item, l.Bottom_Row);
  return b1 <= b && b <= b2 && (mode != basic::True || b1 < b);
}

Int16 Spread_By_Period(Int16 w) {
  Int16 ws = w, top = 0, spread = 0;
  Is_Annualized_Worksheet(ws, top, spread);
  return spread;
}

// The stored text without the runs of a link's rows: one run removed per row.
void Cut_Stored_Runs(const Letter_Link& l) {
  std::string& s = gLetterTexts(l.Editor);
  const std::string f = "\\ATXht" + std::to_string(l.Tag) + " ";
  const std::string closer = "\\ATXht0 ";
  for (Int16 row = l.Top_Row; row <= l.Bottom_Row; ++row) {
    const size_t p = s.find(f);
    if (p == std::string::npos) break;
    const size_t from = p + f.size();
    const size_t e = s.find(closer, from), n = s.find("\\ATXht", from);
    size_t end;  // the cut ends before this position
    if (e != std::string::npos && n != std::string::npos && e > n) {
      end = n;  // another run opens before this one closes
    } else if (e != std::string::npos) {
      end = e + closer.size();
      if (row < l.Bottom_Row && s.compare(end, 6, "\\par\r\n") == 0) end += 6;
    } else {
      end = n != std::string::npos ? n : s.size();
    }
    s.erase(p, end - p);
  }
}

}  // namespace

bool Letter_Link_In_Use(const Letter_Link& link) { return link.Worksheet != 0 && link.Deleted == 0; }

Int16 Any_Letter_Links() { return Any_Link([](const Letter_Link& l) { return l.Worksheet != 0; }); }

void Delete_Letter_Link(Int16 index) {
  Trap_Void([&] {
    if (index < 1 || index > Letter_Link_Count()) basic::Raise(basic::errSubscript);
    Letter_Link& l = gLetterLinks[index];
    // While a load carries its links over, a link is only marked: its runs go once the texts are in.
    if (gRebuildingLetterLinks != 0) {
      l.Deleted = basic::True;
      return;
    }
    // 1. In the editors.
    if (gLetterWindowState != 0 && l.Editor >= 0 && l.Editor <= 4) {
      richtext::Editor& e = Letter_Atx(l.Editor);
      const int protect = e.WriteProtect, horz = e.ScrollHorz, vert = e.ScrollVert, start = e.SelStart();
      e.WriteProtect = 2;
      bool tabs_changed = false;
      Select_Letter_Tag(e, l.Tag, basic::True);
      for (Int16 row = l.Top_Row; row <= l.Bottom_Row; ++row) {
        if (!e.Select()) e.FIND_HTAG(l.Tag, 0);
        if (e.HTag() != l.Tag) continue;
        e.HTag(0);
        e.SelFText("");
        if (Multi_Cell(l)) {
          e.TabCount(0);
          tabs_changed = true;
        }
        if (row < l.Bottom_Row) {
          e.SelLength(2);
          if (e.SelText() == "\r\n") e.SelText("");
        }
      }
      e.SelStart(std::min(start, e.TextLength()));
      e.ScrollHorz = horz;
      e.ScrollVert = vert;
      e.UnDoAction(0);
      e.TextFormatted = true;
      e.WriteProtect = protect;
      // 5.
      if (tabs_changed) Redraw_Letter_Ruler_Tabs();
    }
    // 2. In the stored text.
    if ((gLetterWindowState == 0 || gLoadingClientFile != 0) && l.Editor >= 0 && l.Editor <= 4) Cut_Stored_Runs(l);
    // 3.
    l.Deleted = basic::True;
    gLetterChanged = basic::True;
  });
}

Int16 Delete_Letter_Links_Test_Column(Int16 column) {
  return Any_Link([&](const Letter_Link& l) { return Column_Hits(l, column); });
}

void Delete_Letter_Links_In_Column(Int16 column) {
  if (gLinkRemapFlags(1) != 0) return;
  Delete_Links([&](const Letter_Link& l) { return Column_Hits(l, column); });
  if (column == -2) gLetterLinks.clear();
}

Int16 Delete_Multi_Column_Test() { return Any_Link(Multi_Column); }

void Delete_Multi_Column_Letter_Links() {
  if (gLinkRemapFlags(1) != 0) return;
  Delete_Links(Multi_Column);
}

void Remap_Letter_Link_Columns(const basic::Array1<Int16>& map) {
  if (gLinkRemapFlags(1) != 0) return;
  const Int16 size = Letter_Link_Count();
  for (Int16 i = 1; i <= size; ++i) {
    const Letter_Link& l = gLetterLinks[i];
    if (!Live(l) || l.Right_Col == 0) continue;
    // A link whose column has no place in the new layout goes with its text: moved to column 0 it
    // would show the captions.
    if (l.Worksheet != 0 && ((l.Left_Col != 0 && map(l.Left_Col) == 0) || map(l.Right_Col) == 0)) {
      Delete_Letter_Link(i);
      continue;
    }
    if (l.Worksheet == 0) continue;  // a field names no column
    Shift_Letter_Link(i, l.Item, 0, static_cast<Int16>(map(l.Left_Col) - l.Left_Col),
                      static_cast<Int16>(map(l.Right_Col) - l.Right_Col));
  }
}

Int16 Delete_Letter_Links_Test_Rows(Int16 worksheet, Int16 row, Int16 mode) {
  return Any_Link([&](const Letter_Link& l) { return Rows_Hit(l, worksheet, row, mode); });
}

void Delete_Letter_Links_In_Rows(Int16& worksheet, Int16& row, Int16& mode) {
  gLetterLinkRowDeletes.emplace_back(worksheet, row);
  const Int16 w = worksheet, r = row, m = mode;
  Delete_Links([&](const Letter_Link& l) { return Rows_Hit(l, w, r, m); });
}

void Delete_Letter_Links_In_Rows_Of(Int16 worksheet, Int16 row, Int16 mode) {
  Delete_Letter_Links_In_Rows(worksheet, row, mode);
}

Int16 Delete_Sub_Letter_Links_Test_Rows(Int16 worksheet, Int16 item, Int16 row, Int16 mode) {
  return Any_Link([&](const Letter_Link& l) { return Sub_Rows_Hit(l, worksheet, item, row, mode); });
}

void Delete_Sub_Letter_Links_In_Rows(Int16 worksheet, Int16 item, Int16 row, Int16 mode) {
  Delete_Links([&](const Letter_Link& l) { return Sub_Rows_Hit(l, worksheet, item, row, mode); });
}

void Shift_Letter_Link_Rows(Int16 worksheet, Int16 row, Int16 shift) {
  const Int16 m = Spread_By_Period(worksheet) ? Int16(2) : Int16(0);
  const Int16 size = Letter_Link_Count();
  for (Int16 i = 1; i <= size; ++i) {
    const Letter_Link& l = gLetterLinks[i];
    if (!Live(l)) continue;
    if (gRowsShifting && !(l.Top_Row < 50 && (shift > 0 || (shift < 0 && gWorksheetRowCount(worksheet) > m + 3)))) continue;
    if (l.Worksheet == worksheet && l.Top_Row >= row && l.Bottom_Row != 0) Shift_Letter_Link(i, 0, shift, 0, 0);
  }
}

void Shift_Sub_Letter_Link_Rows(Int16 worksheet, Int16 item, Int16 new_item, Int16 row, Int16 shift) {
  const Int16 size = Letter_Link_Count();
  for (Int16 i = 1; i <= size; ++i) {
    const Letter_Link& l = gLetterLinks[i];
    if (!Live(l) || l.Worksheet != worksheet || l.Item != item || l.Bottom_Row == 0) continue;
    if (Row_To_Sub_Item(new_item, l.Top_Row) >= Row_To_Sub_Item(new_item, row)) Shift_Letter_Link(i, new_item, shift, 0, 0);
  }
}

void Delete_Letter_Links_To_Item(Int16 worksheet, Int16 item) {
  Delete_Links([&](const Letter_Link& l) { return l.Worksheet == worksheet && (item == -1 || l.Item == item); });
}

void Delete_Custom_Ws_Letter_Links() {
  Delete_Links([](const Letter_Link& l) { return l.Worksheet >= gFirstCustomWs && l.Worksheet <= gLastCustomWs; });
}

void Delete_State_Letter_Links() {
  Delete_Links([](const Letter_Link& l) {
    const Int16 w = l.Worksheet;
    return w >= 1 && w <= 190 && (Is_Res_State_Ws(w) || Is_Other_Nonres_Ws(w) || Is_NY_Nonres_Ws(w));
  });
}

void Renumber_Letter_Links_Item(Int16 worksheet, Int16 old_item, Int16 new_item) {
  const Int16 size = Letter_Link_Count();
  for (Int16 i = 1; i <= size; ++i) {
    const Letter_Link& l = gLetterLinks[i];
    if (Live(l) && l.Worksheet == worksheet && l.Item == old_item) Shift_Letter_Link(i, new_item, 0, 0, 0);
  }
}

void Shift_Letter_Link(Int16 index, Int16 new_item, Int16 s, Int16 dl, Int16 dr) {
  Letter_Link& l = gLetterLinks.at(index);
  // 1.
  l.Item = new_item;
  // 2.
  if (s != 0) {
    const Int16 h = static_cast<Int16>(l.Bottom_Row - l.Top_Row);
    if (l.Worksheet == 84) {
      auto move = [&](Int16& r) {
        if (r == 0) return;
        if ((s < 0 && r >= 125) || (s > 0 && r + s >= 128)) {
          r = static_cast<Int16>(r + s / 2 + s / 10);
        } else {
          r = static_cast<Int16>(r + s);
        }
      };
      move(l.Top_Row);
      move(l.Bottom_Row);
    } else if (l.Worksheet >= gFirstCustomWs && l.Worksheet <= gLastCustomWs) {
      const Int16 limit = Spread_By_Period(l.Worksheet) ? Int16(52) : Int16(50);
      if (l.Top_Row != 0 && l.Top_Row + s <= limit) l.Top_Row = static_cast<Int16>(l.Top_Row + s);
      if (l.Bottom_Row != 0 && l.Bottom_Row + s <= limit) l.Bottom_Row = static_cast<Int16>(l.Bottom_Row + s);
    } else {
      if (l.Top_Row != 0) l.Top_Row = static_cast<Int16>(l.Top_Row + s);
      if (l.Bottom_Row != 0) l.Bottom_Row = static_cast<Int16>(l.Bottom_Row + s);
    }
    // 5. A block keeps its height, pulled back inside its worksheet.
    if (l.Bottom_Row - l.Top_Row != h) {
      l.Bottom_Row = static_cast<Int16>(l.Top_Row + h);
      const int t = l.Bottom_Row - gWorksheetRowCount(l.Worksheet);
      if (t >= 1) {
        l.Top_Row = static_cast<Int16>(l.Top_Row - t);
        l.Bottom_Row = static_cast<Int16>(l.Bottom_Row - t);
      }
    }
  }
  // 3-4.
  if (dl != 0 && l.Left_Col != 0) l.Left_Col = static_cast<Int16>(l.Left_Col + dl);
  if (dr != 0 && l.Right_Col != 0) l.Right_Col = static_cast<Int16>(l.Right_Col + dr);
}
