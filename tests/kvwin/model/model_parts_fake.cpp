// The routines of the first half of the worksheet model (cell tests, custom records, batch input,
// defaults, captions) that the worksheet tree, undo and notes tests call, in their simplest
// specified form, until the model's own modules are in the tree. Each block stands only while the
// module's header is missing.

#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNEIGHB.h"

using basic::Int16;

#if !__has_include("kvwin/model/KVCAPTIONS.h")
basic::Array1<std::string> gRowCaptions{{1, 3737}};
basic::Array1<Int16> gRowStart{{1, 214}};
basic::Array1<std::string> gDynamicRowTitles{{1, 127}};
std::string gRowBulletStar = "* ";
std::string gRowBulletDot = std::string(1, static_cast<char>(183)) + " ";
#endif

#if !__has_include("kvwin/files/KVFILEST.h")
Int16 gLoadingClientFile = 0;
basic::Array1<Int16> gWsDesktopFlags{{-8, 814}};
#endif

#if !__has_include("kvwin/engine/driver/XKVCALCS.h")
Int16 gRebuildSchedules = 0;
#endif

#if !__has_include("kvwin/model/KVCUSTOM.h")
void Load_Custom_Ws_Slot(Int16& worksheet, Int16& direction) {
  Custom_Ws_Record& rec = gCustomWsRecords(worksheet - gFirstCustomWs + 1);
  for (Int16 row = 1; row <= 52; ++row) {
    if (direction != 0) {
      std::string cap = basic::RTrim(rec.Caption(row));
      if (!cap.empty() && cap[0] == '\0') cap.clear();
      gRowTypes(2, row) = rec.RowType(row);
      if (cap.empty() && rec.RowType(row) != 3) cap = " ";
      gDynamicRowTitles(row) = cap;
      for (Int16 c = 1; c <= 20; ++c) {
        double v = rec.Value(row, c);
        gCellValues(2, row, c) = (basic::Is_NA(v) || basic::Is_Blank_Mark(v)) ? 0.0 : v;
      }
    } else {
      std::string cap = gDynamicRowTitles(row);
      cap.resize(36, ' ');
      rec.Caption(row) = cap;
      rec.RowType(row) = gRowTypes(2, row);
      for (Int16 c = 1; c <= 20; ++c) rec.Value(row, c) = gCellValues(2, row, c);
    }
  }
}
#endif

Int16 Is_First_Year_Only_Cell(const Int16& worksheet, const Int16& row, const Int16& column) {
  Int16 t = Row_Type_Of(worksheet, row);
  if (gNumYears <= 1) return basic::False;
  return basic::Bool((t == 6 || t == 7) && column % gNumYears != 1 && column > 0);
}

Int16 Batch_Line_Of(Int16& worksheet, Int16& row) {
  if (worksheet > 190) return 0;
  Int16 packed = static_cast<Int16>(row * 256 + worksheet);
  for (Int16 line = 1; line <= gWorksheetRowCount(30); ++line)
    if (gBatchIndex(line) == packed) return line;
  return 0;
}

int gWorksheetDefaultsCalls = 0;
void Set_Worksheet_Defaults() { ++gWorksheetDefaultsCalls; }

Int16 Spec_Year_Index(Int16 column, Int16 slot) {
  Int16 k = static_cast<Int16>(gColumnYears(column) - gSpecFirstYear(slot) + 1);
  if (k < 1 || k > gSpecYears(slot)) return 1;
  return k;
}
