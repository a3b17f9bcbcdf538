// The routines and tables of neighbouring modules that the worksheet tree, undo and notes tests
// reach, in their simplest specified form, for a tree that does not hold those modules yet. Each
// block stands only while the module's header is missing; once the module is in the tree the
// tests run against it.

#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNEIGHB.h"

using basic::Int16;

#if !__has_include("kvwin/engine/driver/XKVCALCS.h")
Int16 gRebuildSchedules = 0;
#endif

#if !__has_include("kvwin/common/KVTITLES.h")
std::string Ws_Title(Int16& window_number) { return "Worksheet" + basic::Str(window_number); }
Int16 Ws_List_Position(Int16& window_number) {
  return window_number >= 1 && window_number <= 400 ? window_number : 0;
}
#endif

#if !__has_include("kvwin/model/KVCAPTIONS.h")
basic::Array1<std::string> gRowCaptions{{1, 3737}};
basic::Array1<Int16> gRowStart{{1, 214}};
basic::Array1<std::string> gDynamicRowTitles{{1, 127}};
std::string gRowBulletStar = "* ";
std::string gRowBulletDot = std::string(1, static_cast<char>(183)) + " ";
#endif

#if !__has_include("kvwin/worksheet/KVCOLS.h")
Int16 gCurrentColumn = 1;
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

#if !__has_include("kvwin/model/KVROWTST.h")
Int16 Is_First_Year_Only_Cell(const Int16& worksheet, const Int16& row, const Int16& column) {
  Int16 t = Row_Type_Of(worksheet, row);
  if (gNumYears <= 1) return basic::False;
  return basic::Bool((t == 6 || t == 7) && column % gNumYears != 1 && column > 0);
}
#endif

#if !__has_include("kvwin/model/KVBATCH.h")
Int16 Batch_Line_Of(const Int16& worksheet, const Int16& row) {
  if (worksheet > 190) return 0;
  Int16 packed = static_cast<Int16>(row * 256 + worksheet);
  for (Int16 line = 1; line <= gWorksheetRowCount(30); ++line)
    if (gBatchIndex(line) == packed) return line;
  return 0;
}
#endif

#if !__has_include("kvwin/model/KVDEFLT.h")
void Set_Worksheet_Defaults() {}
Int16 Spec_Year_Index(const Int16& column, const Int16& slot) {
  Int16 k = static_cast<Int16>(gColumnYears(column) - gSpecFirstYear(slot) + 1);
  if (k < 1 || k > gSpecYears(slot)) return 1;
  return k;
}
#endif
