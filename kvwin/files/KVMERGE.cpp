// Merging a client file: the "Merged Amount" row.
#include "kvwin/files/KVMERGE.h"

#include <string>

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILMRG.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/worksheet/KVCUSROW.h"

using basic::Int16;

void Add_Merged_Amount_Row(Int16 worksheet, Int16& row, Int16& refused, Int16 quiet) {
  // 1.
  const Int16 working = gCurrentWorksheet;
  if (worksheet < gFirstCustomWs || worksheet > gLastCustomWs) basic::Raise(basic::errSubscript);
  gCurrentWorksheet = worksheet;
  // 2. The row above the total (above the annualization rows of a subworksheet that has them).
  Int16 ws = worksheet, top_level = 0, annualized = 0;
  Is_Annualized_Worksheet(ws, top_level, annualized);
  row = static_cast<Int16>(gWorksheetRowCount(worksheet) - (annualized != 0 ? 3 : 1));
  Int16 type = -1;
  if (row >= 1 && row <= 52) Get_Row_Type(worksheet, row, type);
  if (type == rtHeading) {
    // 3. A "Merged Amount" row opens there; the blank row and the total move down, and the
    // links and notes of the rows at and below it with them.
    Insert_Custom_Row_Data(worksheet, row, "Merged Amount");
    Shift_Row_References(worksheet, row, 1);
  } else {
    // 4. No room.
    if (quiet == 0) Show_Message(786, "");
    refused = basic::True;
    if (gLoadingClientFile != 0) gLoadFailed = basic::True;  // a merge read stops here
  }
  // 5.
  gCurrentWorksheet = working;
}

namespace {

Custom_Ws_Record& record_of(Int16 s) { return gCustomWsRecords(s - gFirstCustomWs + 1); }

bool is_custom(Int16 w) { return w >= gFirstCustomWs && w <= gLastCustomWs; }

// A caption compared as the merge compares it: NULs dropped, blanks around cut, letters upper-cased.
std::string caption_key(const std::string& c) {
  std::string t;
  for (char ch : c)
    if (ch != '\0') t += ch;
  return basic::UCase(basic::Trim(t));
}

// The worksheet (1 to 814) that has a row opening the subworksheet, 0 when none.
Int16 parent_of(Int16 s) {
  for (Int16 w = 1; w <= gLastCustomWs; ++w)
    if (w != s && gWsFeedPairs(w).Find_First(s) > 0) return w;
  return 0;
}

// Removes row r of custom subworksheet x: the rows below move up, and so do the rows its pairs name
// and everything that stands on them (notes, the planner, remote and letter links), as they moved
// down when the "Merged Amount" row went in.
void remove_custom_row(Int16 x, Int16 r) {
  Custom_Ws_Record& rec = record_of(x);
  const Int16 count = gWorksheetRowCount(x);
  for (Int16 i = r; i < count && i < 52; ++i) {
    rec.RowType(i) = rec.RowType(i + 1);
    rec.Caption(i) = rec.Caption(i + 1);
    for (Int16 c = 1; c <= 20; ++c) rec.Value(i, c) = rec.Value(i + 1, c);
  }
  if (count >= 1 && count <= 52) {
    rec.RowType(count) = 0;
    rec.Caption(count) = std::string(36, ' ');
    for (Int16 c = 1; c <= 20; ++c) rec.Value(count, c) = 0;
  }
  gWorksheetRowCount(x) = static_cast<Int16>(count - 1);
  Pair_List moved;
  for (auto [row, sub] : gWsFeedPairs(x).Pairs()) moved.Append(row > r ? static_cast<Int16>(row - 1) : row, sub);
  gWsFeedPairs(x) = moved;
  Shift_Row_References(x, static_cast<Int16>(r + 1), -1);
}

}  // namespace

basic::Array1<Int16> Merged_Columns() {
  basic::Array1<Int16> take{{0, 40}};
  for (Int16 c = 1; c <= 40; ++c) take(c) = 1;
  // The plan columns that took a merged file's column; those of the cases not chosen to be
  // overwritten keep the open plan's amounts.
  for (Int16 i = 1; i <= 40; ++i) {
    const Int16 to = gLoadColumnMap(i);
    if (to >= 1 && to <= 40 && gLoadSkipColumn(i) == 0) take(to) = 0;
  }
  return take;
}

void Fold_Merged_Subworksheets(const basic::Array1<Int16>& take_column) {
  for (Int16 x = gFirstCustomWs; x <= gLastCustomWs; ++x) {
    if (gWorksheetInUse(x) == 0) continue;
    const Int16 parent = parent_of(x);
    if (parent == 0 || is_custom(parent)) continue;
    for (Int16 y = gFirstCustomWs; y <= gLastCustomWs; ++y) {
      if (y == x || gWorksheetInUse(y) == 0) continue;
      const Int16 x_row = gWsFeedPairs(x).Find_First(y);
      if (x_row < 1 || x_row > 52 || !gWsFeedPairs(y).Is_Empty()) continue;
      Custom_Ws_Record& rx = record_of(x);
      Custom_Ws_Record& ry = record_of(y);
      if (caption_key(rx.Caption(x_row)) != "MERGED AMOUNT") continue;
      // 1. Row for row the same.
      Int16 rows = static_cast<Int16>(gWorksheetRowCount(y) - 1);
      if (rows >= 1 && ry.RowType(rows) == rtHeading) --rows;
      bool same = rows >= 1;
      for (Int16 r = 1; same && r <= rows; ++r) {
        const Int16 tx = rx.RowType(r);
        same = caption_key(rx.Caption(r)) == caption_key(ry.Caption(r)) && tx == ry.RowType(r) && tx != rtFed &&
               tx != rtFirstYearFed && tx != rtPlainFed;
      }
      if (!same) continue;
      // 2. The values of the chosen columns go to x; y is cleared; x's merged-amount row goes.
      for (Int16 r = 1; r <= rows; ++r)
        for (Int16 c = 1; c <= gColumnCount; ++c) {
          const Int16 data = gColumnMap(c);
          if (data < 1 || data > 20 || data > take_column.UBound() || take_column(data) != 0) continue;
          rx.Value(r, data) = ry.Value(r, data);
        }
      // The merged subworksheet's notes go with its amounts to the same cells of x; a cell of x
      // that has a note keeps it, unless the merge overwrote the open plan's cases there.
      for (int i = 1; i <= Notes_Upper(); ++i) {
        const Note_Record note = gNotes(i);
        if (note.In_Use != -1 || note.Item != 0 || note.Worksheet != y || note.Row < 1 || note.Row > rows) continue;
        if (note.Column < 1 || note.Column > 20 || note.Column > take_column.UBound() || take_column(note.Column) != 0)
          continue;
        if (Find_Note(0, x, note.Row, note.Column) != 0) {
          if (!Merge_Overwrote_Cases()) continue;
          Delete_Notes(0, x, note.Row, note.Column);
        }
        gNotes(i).Worksheet = x;
      }
      Delete_Notes(0, y, -1, -1);
      Erase_Custom_Ws_Record(ry);
      gWorksheetInUse(y) = 0;
      gWorksheetRowCount(y) = 0;
      gWsFeedPairs(x).Remove(x_row, y);
      remove_custom_row(x, x_row);
    }
  }
}
