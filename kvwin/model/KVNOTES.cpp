// Cell notes: store, client file form, grid marks, deletion and re-mapping.

#include "kvwin/model/KVNOTES.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNEIGHB.h"

using basic::Int16;
using basic::Int32;

basic::Array1<Note_Record> gNotes;
KV_PLAN_STATE(gNotes);
Int16 gRemappingNotes = 0;
KV_PLAN_STATE(gRemappingNotes);
const std::string Note_Separator = std::string("\r\n") + std::string(10, '-') + "\r\n";
KV_FIXED_TABLE(Note_Separator);

namespace {

const std::string kCrLf = "\r\n";
KV_FIXED_TABLE(kCrLf);
const char kNoteLineBreak = 27;

bool In_Use(Int16 i) { return gNotes(i).In_Use == -1; }

// Applies a mark step to one grid cell, keeping the grid's current cell where it was.
void Mark_Cell(grid::Spread& grid, Int32 grid_row, Int32 grid_col, bool set) {
  Int32 save_row = grid.Row(), save_col = grid.Col();
  grid.set_Row(grid_row);
  grid.set_Col(grid_col);
  if (set)
    Set_Note_Mark(grid);
  else
    Clear_Note_Mark(grid);
  grid.set_Row(save_row);
  grid.set_Col(save_col);
}

grid::Spread* Grid_Of_Slot(Int16 slot) {
  Ws_Window* form = Ws_Window_Form(slot);
  return form == nullptr ? nullptr : &form->Spread();
}

Int32 Note_Grid_Col(const Note_Record& n) { return gColumnDisplayPos(n.Column) + 1; }

// The mark of a note's cell in the window of a slot (0: none).
void Mark_In_Window(Int16 slot, const Note_Record& n, bool set) {
  if (grid::Spread* g = Grid_Of_Slot(slot)) Mark_Cell(*g, n.Row + 1, Note_Grid_Col(n), set);
}

// The mark of a note's cell in the batch-input window, when a line there shows the note's row.
void Mark_In_Batch_Window(Int16 batch_slot, const Note_Record& n, bool set) {
  if (batch_slot == 0 || n.Item != 0) return;
  Int16 ws = n.Worksheet, row = n.Row;
  Int16 line = Batch_Line_Of(ws, row);
  if (line == 0) return;
  if (grid::Spread* g = Grid_Of_Slot(batch_slot)) Mark_Cell(*g, line + 1, Note_Grid_Col(n), set);
}

void Free_Note(Int16 i) {
  gNotes(i).In_Use = 0;
  gNotes(i).Text.clear();
}

Int16 Spread_Extra(Int16 worksheet) {
  Int16 ws = worksheet, annualized = 0, by_period = 0;
  Is_Annualized_Worksheet(ws, annualized, by_period);
  return by_period != 0 ? 2 : 0;
}

// The two-pass pattern: clear the marks of the selected notes in the window of the worksheet,
// then change every selected note.
template <class Select, class Change>
void Two_Pass(Int16 worksheet, Select select, Change change) {
  int n = Notes_Upper();
  if (n == 0) return;
  Int16 slot = Ws_Window_Of(worksheet);
  if (slot != 0) {
    for (int i = 1; i <= n; ++i)
      if (In_Use(i) && select(gNotes(i))) Mark_In_Window(slot, gNotes(i), false);
  }
  for (int i = 1; i <= n; ++i)
    if (In_Use(i) && select(gNotes(i))) change(slot, i);
}

}  // namespace

int Notes_Upper() { return gNotes.size() == 0 ? 0 : static_cast<int>(gNotes.UBound()); }

void Erase_Notes() { gNotes = basic::Array1<Note_Record>(); }

// ---- the store -------------------------------------------------------------------------------

Int16 New_Note_Slot() {
  return Trap<Int16>(0, [] {
    int n = Notes_Upper();
    for (int i = 1; i <= n; ++i) {
      if (gNotes(i).In_Use != -1) {
        gNotes(i) = Note_Record{};
        gNotes(i).In_Use = -1;
        return static_cast<Int16>(i);
      }
    }
    if (n == 0)
      gNotes.ReDim({{1, 1}});
    else
      gNotes.ReDim_Preserve_Last(n + 1);
    Int16 k = basic::I16(n + 1);
    gNotes(k) = Note_Record{};
    return k;
  });
}

Int16 Find_Note(Int16 item, Int16 worksheet, Int16 row, Int16 column) {
  return Trap<Int16>(0, [&] {
    int n = Notes_Upper();
    for (int i = 1; i <= n; ++i) {
      const Note_Record& r = gNotes(i);
      if (r.In_Use == -1 && r.Worksheet == worksheet && r.Item == item && r.Row == row &&
          (column == -1 || r.Column == column))
        return static_cast<Int16>(i);
    }
    return Int16{0};
  });
}

Int16 Has_Notes() {
  int n = Notes_Upper();
  for (int i = 1; i <= n; ++i)
    if (In_Use(i)) return basic::True;
  return basic::False;
}

Int16 Find_Note_In_Columns(Int16 first_column, Int16 last_column) {
  int n = Notes_Upper();
  for (int i = 1; i <= n; ++i)
    if (In_Use(i) && gNotes(i).Column >= first_column && gNotes(i).Column <= last_column) return i;
  return 0;
}

Int16 Note_On_Item_Row(Int16 worksheet, Int16 item, Int16 row) {
  return Trap<Int16>(basic::False, [&] {
    int n = Notes_Upper();
    if (n == 0) return basic::False;
    Int16 block = Row_To_Sub_Item(item, row);
    for (int i = 1; i <= n; ++i) {
      const Note_Record& r = gNotes(i);
      if (r.In_Use == -1 && r.Worksheet == worksheet && r.Item == item && Row_To_Sub_Item(item, r.Row) == block)
        return basic::True;
    }
    return basic::False;
  });
}

void Move_Note(Int16 worksheet, Int16 row, Int16 new_worksheet, Int16 new_row, Int16 column) {
  Trap_Void([&] {
    Int16 src = Find_Note(0, worksheet, row, column);
    if (src == 0) return;
    Int16 dst = Find_Note(0, new_worksheet, new_row, column);
    if (dst == 0 || dst == src) {
      gNotes(src).Worksheet = new_worksheet;
      gNotes(src).Row = new_row;
      return;
    }
    gNotes(dst).Text = gNotes(dst).Text + Note_Separator + gNotes(src).Text;
    Free_Note(src);
  });
}

std::string Encode_Note_Text(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += kNoteLineBreak;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Decode_Note_Text(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char ch : text) {
    if (ch == kNoteLineBreak)
      out += kCrLf;
    else
      out += ch;
  }
  return out;
}

void Merge_Duplicate_Notes(Int16 count) {
  Trap_Void([&] {
    int n = count < Notes_Upper() ? count : Notes_Upper();
    for (int i = 1; i <= n; ++i) {
      Note_Record& a = gNotes(i);
      if (a.In_Use != -1 || a.Worksheet != kK1ItemsWs) continue;
      for (int j = i + 1; j <= n; ++j) {
        Note_Record& b = gNotes(j);
        if (b.In_Use != -1 || b.Worksheet != kK1ItemsWs || b.Item != a.Item || b.Column != a.Column) continue;
        if (basic::Abs(b.Row) != basic::Abs(a.Row)) continue;
        if (b.Row < 0) {
          a.Text = a.Text + Note_Separator + b.Text;
          Free_Note(j);
        } else {
          b.Text = b.Text + Note_Separator + a.Text;
          Free_Note(i);
        }
        break;
      }
    }
    for (int i = 1; i <= n; ++i)
      if (gNotes(i).Row < 0) gNotes(i).Row = basic::I16(-static_cast<long long>(gNotes(i).Row));
  });
}

std::string Note_File_Record(const Note_Record& note) {
  return "NT" + basic::Str(note.Worksheet) + basic::Str(note.Item) + basic::Str(note.Row) +
         basic::Str(note.Column) + " " + Encode_Note_Text(note.Text);
}

bool Parse_Note_File_Record(const std::string& line, Note_Record& note) {
  size_t pos = 0;
  if (line.compare(0, 2, "NT") == 0) pos = 2;
  Int16 keys[4];
  for (int k = 0; k < 4; ++k) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    size_t start = pos;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != ',') ++pos;
    std::string field = line.substr(start, pos - start);
    size_t d = (!field.empty() && field[0] == '-') ? 1 : 0;
    if (d >= field.size()) return false;
    for (size_t i = d; i < field.size(); ++i)
      if (field[i] < '0' || field[i] > '9') return false;
    if (field.size() - d > 5) return false;
    long v = std::stol(field);
    if (v < -32768 || v > 32767) return false;
    keys[k] = static_cast<Int16>(v);
    if (k < 3 && pos < line.size() && line[pos] == ',') ++pos;
  }
  if (pos < line.size()) ++pos;  // the blank (or comma) that ends the fourth field
  note = Note_Record{};
  note.In_Use = -1;
  note.Worksheet = keys[0];
  note.Item = keys[1];
  note.Row = keys[2];
  note.Column = keys[3];
  note.Text = Decode_Note_Text(line.substr(pos));
  return true;
}

Int16 Append_Note_Record(const Note_Record& note) {
  return Trap<Int16>(0, [&] {
    int n = Notes_Upper();
    if (n == 0)
      gNotes.ReDim({{1, 1}});
    else
      gNotes.ReDim_Preserve_Last(n + 1);
    Int16 k = basic::I16(n + 1);
    gNotes(k) = note;
    gNotes(k).In_Use = -1;
    return k;
  });
}

// ---- note marks ----------------------------------------------------------------------------------

void Set_Note_Mark(grid::Spread& grid) {
  if (grid.CellType() == grid::CellTypeOwnerDrawn) {
    grid.set_TypeOwnerDrawStyle(grid.TypeOwnerDrawStyle() | 1);
  } else {
    grid.set_CellType(grid::CellTypeOwnerDrawn);
    grid.set_TypeOwnerDrawStyle(1);
  }
}

void Clear_Note_Mark(grid::Spread& grid) {
  if (grid.CellType() != grid::CellTypeOwnerDrawn) return;
  Int32 style = grid.TypeOwnerDrawStyle() & ~Int32{1};
  grid.set_TypeOwnerDrawStyle(style);
  if (style == 0) {
    grid.set_CellType(grid::CellTypeEdit);
    grid.set_TypeHAlign(grid::HAlignRight);
    grid.set_TypeVAlign(grid::VAlignCenter);
  }
}

void Mark_Note_Cells(grid::Spread& grid, Int16 item, Int16 worksheet) {
  Trap_Void([&] {
    int n = Notes_Upper();
    Int32 save_row = grid.Row(), save_col = grid.Col();
    Int32 max_cols = grid.MaxCols();
    // The grid row of each note this grid shows, 0 for the others.
    std::vector<Int32> grid_rows(static_cast<size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
      const Note_Record& r = gNotes(i);
      if (r.In_Use != -1 || r.Column < 1 || r.Column > max_cols - 1) continue;
      if (worksheet == kBatchWs) {
        if (r.Item != 0) continue;
        Int16 ws = r.Worksheet, row = r.Row;
        Int16 line = Batch_Line_Of(ws, row);
        if (line >= 1 && line <= gWorksheetRowCount(kBatchWs)) grid_rows[i] = line + 1;
      } else if (r.Worksheet == worksheet && r.Item == item && r.Row >= 1 &&
                 r.Row <= gWorksheetRowCount(worksheet)) {
        grid_rows[i] = r.Row + 1;
      }
    }
    for (int i = 1; i <= n; ++i) {
      if (grid_rows[i] == 0) continue;
      grid.set_Row(grid_rows[i]);
      for (Int32 c = 2; c <= max_cols; ++c) {
        grid.set_Col(c);
        Clear_Note_Mark(grid);
      }
    }
    for (int i = 1; i <= n; ++i) {
      if (grid_rows[i] == 0) continue;
      grid.set_Row(grid_rows[i]);
      grid.set_Col(Note_Grid_Col(gNotes(i)));
      Set_Note_Mark(grid);
    }
    grid.set_Row(save_row);
    grid.set_Col(save_col);
  });
}

namespace {
void Mark_Notes_Of(Int16 item, Int16 worksheet, bool set) {
  Trap_Void([&] {
    int n = Notes_Upper();
    if (n == 0) return;
    Int16 slot = Ws_Window_Of(worksheet);
    Int16 batch_slot = Ws_Window_Of(kBatchWs);
    for (int i = 1; i <= n; ++i) {
      const Note_Record& r = gNotes(i);
      if (r.In_Use != -1 || r.Worksheet != worksheet || r.Item != item) continue;
      Mark_In_Window(slot, r, set);
      Mark_In_Batch_Window(batch_slot, r, set);
    }
  });
}
}  // namespace

void Clear_Note_Marks_Of(Int16 item, Int16 worksheet) { Mark_Notes_Of(item, worksheet, false); }

void Set_Note_Marks_Of(Int16 item, Int16 worksheet) { Mark_Notes_Of(item, worksheet, true); }

// ---- deletion and re-mapping -------------------------------------------------------------------

void Delete_Notes(Int16 item, Int16 worksheet, Int16 row, Int16 column) {
  Trap_Void([&] {
    int n = Notes_Upper();
    if (n == 0) return;
    Int16 slot = Ws_Window_Of(worksheet);
    Int16 batch_slot = Ws_Window_Of(kBatchWs);
    for (int i = 1; i <= n; ++i) {
      Note_Record& r = gNotes(i);
      if (r.In_Use != -1 || r.Worksheet != worksheet || r.Item != item) continue;
      if (row != -1 && r.Row != row) continue;
      if (column != -1 && r.Column != column) continue;
      Note_Record old = r;
      Free_Note(i);
      Mark_In_Window(slot, old, false);
      Mark_In_Batch_Window(batch_slot, old, false);
    }
  });
}

void Delete_Column_Notes(Int16 column) {
  Trap_Void([&] {
    int n = Notes_Upper();
    if (n == 0) return;
    Int16 batch_slot = Ws_Window_Of(kBatchWs);
    for (int i = 1; i <= n; ++i) {
      Note_Record& r = gNotes(i);
      if (r.In_Use != -1 || (column != -1 && r.Column != column)) continue;
      Mark_In_Window(Ws_Window_Of(r.Worksheet), r, false);
      Mark_In_Batch_Window(batch_slot, r, false);
      Free_Note(i);
    }
    if (column == -1) Erase_Notes();
  });
}

void Delete_Activity_Notes(Int16 worksheet, Int16 item) {
  Trap_Void([&] {
    Two_Pass(
        worksheet, [&](const Note_Record& r) { return r.Worksheet == worksheet && r.Item == item; },
        [](Int16, Int16 i) { Free_Note(i); });
  });
}

void Delete_Sub_Item_Notes(Int16 worksheet, Int16 item, Int16 row) {
  Trap_Void([&] {
    Int16 block = Row_To_Sub_Item(item, row);
    Two_Pass(
        worksheet,
        [&](const Note_Record& r) {
          return r.Worksheet == worksheet && r.Item == item && Row_To_Sub_Item(item, r.Row) == block;
        },
        [](Int16, Int16 i) { Free_Note(i); });
  });
}

void Update_Note(Int16 window_slot, Int16 batch_slot, Int16 index, Int16 item, Int16 row_change, Int16 new_column) {
  Trap_Void([&] {
    Note_Record& r = gNotes(index);
    r.Item = item;
    if (row_change != 0) {
      if (r.Worksheet == kActivityItemsWs) {
        if ((row_change < 0 && r.Row > 124) || (row_change > 0 && r.Row + row_change > 127))
          r.Row = basic::I16(r.Row + row_change / 2 + row_change / 10);
        else
          r.Row = basic::I16(r.Row + row_change);
      } else if (r.Worksheet >= gFirstCustomWs && r.Worksheet <= gLastCustomWs) {
        Int16 extra = Spread_Extra(r.Worksheet);
        if (r.Row + row_change <= 50 + extra) r.Row = basic::I16(r.Row + row_change);
      } else {
        r.Row = basic::I16(r.Row + row_change);
      }
    }
    if (new_column != 0) r.Column = new_column;
    if (item != 0 && window_slot != 0) {
      bool shows = false;
      if (r.Worksheet == kK1ItemsWs)
        shows = gWindowRecords(window_slot).K1_Item == item;
      else if (r.Worksheet == kActivityItemsWs)
        shows = gItemActivity(item - 213) == gCurrentActivity;
      if (!shows) window_slot = 0;
    }
    if (gRemappingNotes != 0) return;
    Mark_In_Window(window_slot, r, true);
    Mark_In_Batch_Window(batch_slot, r, true);
  });
}

void Renumber_Activity_Notes(Int16 worksheet, Int16 old_item, Int16 new_item) {
  Trap_Void([&] {
    Two_Pass(
        worksheet, [&](const Note_Record& r) { return r.Worksheet == worksheet && r.Item == old_item; },
        [&](Int16 slot, Int16 i) { Update_Note(slot, 0, i, new_item, 0, 0); });
  });
}

void Shift_Note_Rows(Int16 worksheet, Int16 first_row, Int16 change) {
  Trap_Void([&] {
    Int16 extra = Spread_Extra(worksheet);
    bool shifting = gRowsShifting != 0;
    Int16 row_count = gWorksheetRowCount(worksheet);
    Two_Pass(
        worksheet,
        [&](const Note_Record& r) {
          if (r.Worksheet != worksheet || r.Row < first_row) return false;
          if (!shifting) return true;
          return r.Row < 50 && (change > 0 || (change < 0 && row_count > extra + 3));
        },
        [&](Int16 slot, Int16 i) { Update_Note(slot, 0, i, 0, change, 0); });
  });
}

void Shift_Item_Note_Rows(Int16 worksheet, Int16 item, Int16 block_item, Int16 row, Int16 change) {
  Trap_Void([&] {
    Int16 block = Row_To_Sub_Item(block_item, row);
    Two_Pass(
        worksheet,
        [&](const Note_Record& r) {
          return r.Worksheet == worksheet && r.Item == item && Row_To_Sub_Item(block_item, r.Row) >= block;
        },
        [&](Int16 slot, Int16 i) { Update_Note(slot, 0, i, block_item, change, 0); });
  });
}

void Remap_Note_Columns(const basic::Array1<Int16>& move_map, const basic::Array1<Int16>& copy_map) {
  Trap_Void([&] {
    int n = Notes_Upper();
    if (n == 0) return;
    gRemappingNotes = -1;
    Int16 batch_slot = Ws_Window_Of(kBatchWs);
    // Copies into the new columns that take an old column's values. A copy made into a free record
    // inside 1..n is not itself copied again for a later column.
    std::vector<Int16> copies;
    auto is_copy = [&](Int16 j) {
      for (Int16 k : copies)
        if (k == j) return true;
      return false;
    };
    for (Int16 c = 1; c <= 40; ++c) {
      Int16 s = copy_map(c);
      if (s == 0) continue;
      for (int j = 1; j <= n; ++j) {
        if (!In_Use(j) || gNotes(j).Column != s || is_copy(j)) continue;
        Int16 k = New_Note_Slot();
        if (k == 0) continue;
        Note_Record copy = gNotes(j);
        copy.In_Use = -1;
        copy.Column = c;
        gNotes(k) = copy;
        copies.push_back(k);
      }
    }
    for (Int16 k : copies) gNotes(k).In_Use = 0;
    for (int j = 1; j <= n; ++j) {
      if (!In_Use(j)) continue;
      Mark_In_Window(Ws_Window_Of(gNotes(j).Worksheet), gNotes(j), false);
      Mark_In_Batch_Window(batch_slot, gNotes(j), false);
    }
    for (int j = 1; j <= n; ++j) {
      if (!In_Use(j)) continue;
      Int16 to = move_map(gNotes(j).Column);
      if (to != 0) Update_Note(Ws_Window_Of(gNotes(j).Worksheet), batch_slot, j, gNotes(j).Item, 0, to);
    }
    gRemappingNotes = 0;
    for (Int16 c = 1; c <= gOldColumnCount; ++c)
      if (move_map(c) == 0 && copy_map(c) != 0) Delete_Column_Notes(c);
    for (Int16 k : copies) gNotes(k).In_Use = -1;
  });
  gRemappingNotes = 0;
}
