// The cell store: tables, the four accessors with their addressing of the special windows, and the
// small row routines.
#include "kvwin/model/KVCELLS.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <string>
#include <utility>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/startup/KVGLOBAL.h"

Int16 gFirstCustomWs = 715;
KV_FIXED_TABLE(gFirstCustomWs);
Int16 gLastCustomWs = 814;
KV_FIXED_TABLE(gLastCustomWs);
Int16 gWsNumberLimit = 814;
KV_FIXED_TABLE(gWsNumberLimit);
Int16 gLastItemWindow = 713;
KV_FIXED_TABLE(gLastItemWindow);

basic::Array3<double> gCellValues;
KV_PLAN_STATE(gCellValues);
basic::Array2<Int16> gRowTypes;
KV_PLAN_STATE(gRowTypes);
basic::Array2<double> gSummaryValues;
KV_PLAN_STATE(gSummaryValues);
basic::Array1<Int16> gSummaryRowTypes;
KV_PLAN_STATE(gSummaryRowTypes);
basic::Array3<double> gItemStore187;
KV_PLAN_STATE(gItemStore187);
basic::Array3<double> gItemStore188;
KV_PLAN_STATE(gItemStore188);
basic::Array1<Int16> gWorksheetRowCount;
KV_PLAN_STATE(gWorksheetRowCount);
basic::Array1<Int16> gWorksheetInUse;
KV_PLAN_STATE(gWorksheetInUse);
basic::Array2<Int16> gCaseWsInUse;
KV_PLAN_STATE(gCaseWsInUse);
Int16 gCurrentWorksheet = 1;
KV_PLAN_STATE(gCurrentWorksheet);
basic::Array1<Custom_Ws_Record> gCustomWsRecords;
KV_PLAN_STATE(gCustomWsRecords);
Custom_Ws_Record gCustomWsScratch;
KV_PLAN_STATE(gCustomWsScratch);
basic::Array1<Int16> gBatchIndex;
KV_FIXED_TABLE(gBatchIndex);
basic::Array1<Int16> gBatchLines;
KV_FIXED_TABLE(gBatchLines);
basic::Array1<Int16> gBatchSlotCells;
KV_FIXED_TABLE(gBatchSlotCells);

namespace {

bool is_custom(Int16 ws) { return ws >= gFirstCustomWs && ws <= gLastCustomWs; }

Custom_Ws_Record& custom_record(Int16 ws) { return gCustomWsRecords(ws - gFirstCustomWs + 1); }

// The text of a number with its leading blank or minus sign.
std::string num(Int16 n) { return basic::Str(n); }

// The error tail of the accessors: the address goes into the error log as one line, then the error
// to the reporter with an empty context.
void report_bad_address(const basic::RuntimeError& e, const std::string& address) {
  Append_Error_Log_Line(address);
  std::string context;
  Report_Error(static_cast<Int16>(e.number()), e.line(), context);
}

// Resolves a batch-input row to the worksheet and row it shows; false when it shows none.
bool resolve_batch(Int16& ws, Int16& row) {
  Int16 e = gBatchIndex(row);
  Int16 w = static_cast<Int16>(e % 256), r = static_cast<Int16>(e / 256);
  if (w == 0 || r == 0) return false;
  ws = w;
  row = r;
  return true;
}

}  // namespace

bool Custom_Ws_Record::Untouched_Erased() const {
  // The shape is checked with the elements held, so that a record whose tables were moved away
  // is never taken for an erased one.
  auto shaped = [](const auto& table, long rows, size_t elements) {
    return table.LBound(1) == 1 && table.UBound(1) == rows && table.size() == elements;
  };
  return InUse == 0 && shaped(RowType, 52, 52) && !RowType.Reached() && shaped(Caption, 52, 52) && !Caption.Reached() &&
         shaped(Value, 52, 52 * 20) && Value.LBound(2) == 1 && Value.UBound(2) == 20 && Value.Tracked() &&
         !Value.Any_Written();
}

Custom_Ws_Record& Custom_Ws_Record::operator=(const Custom_Ws_Record& from) {
  if (this == &from || (Untouched_Erased() && from.Untouched_Erased())) return *this;
  InUse = from.InUse;
  RowType = from.RowType;
  Caption = from.Caption;
  Value = from.Value;
  return *this;
}

void Erase_Custom_Ws_Record(Custom_Ws_Record& record) {
  // A record erased and untouched since holds what the erase would give it.
  if (record.Untouched_Erased()) return;
  record.InUse = 0;
  record.RowType.Erase();
  static const std::string empty_caption(36, '\0');
  for (auto& c : record.Caption.storage())
    if (c != empty_caption) c = empty_caption;
  // The values follow their writes: a record erased again clears only what was written to it.
  if (!record.Value.Tracked()) record.Value.Track_Writes();
  record.Value.Erase();
  record.RowType.Settle();
  record.Caption.Settle();
}

void Get_Cell_Value(Int16 worksheet, Int16 row, Int16 column, double& value) {
  value = 0;
  Int16 ws = worksheet, r = row;
  try {
    if (ws == 0 || r < 1 || column < 1 || ws == kActivityListWs || ws == kActivityItemListWs) return;
    if (ws == kSummaryWs) {
      value = gSummaryValues(r, column);
      return;
    }
    if (ws == kWatchListWs) {
      Int16 e = gWatchList(r);
      Int16 w = static_cast<Int16>(e % 256), wr = static_cast<Int16>(e / 256);
      if (w == 0 || wr == 0) return;
      ws = w;
      r = wr;
      value = std::as_const(gCellValues)(ws, r, column);
      return;
    }
    if (ws < 0) return;
    if (ws == kBatchWs && !resolve_batch(ws, r)) return;
    if (is_custom(ws)) {
      // A custom subworksheet keeps 20 columns; a plan's later columns read as 0 there.
      const Custom_Ws_Record& rec = custom_record(ws);
      if (column > rec.Value.UBound(2)) return;
      value = rec.Value(r, column);
      return;
    }
    value = std::as_const(gCellValues)(ws, r, column);
  } catch (const basic::RuntimeError& e) {
    report_bad_address(e, num(ws) + num(r) + num(column));
  }
}

void Put_Cell_Value(Int16 worksheet, Int16 row, Int16 column, const double& value) {
  Int16 ws = worksheet, r = row;
  try {
    if (ws == 0 || r < 1 || column < 1 || ws == kActivityListWs || ws == kActivityItemListWs ||
        ws == kWatchListWs || ws == kUndoListWs)
      return;
    if (ws == kSummaryWs) {
      gSummaryValues(r, column) = value;
      return;
    }
    if (ws == kBatchWs && !resolve_batch(ws, r)) return;
    if (is_custom(ws)) {
      if (column > custom_record(ws).Value.UBound(2)) return;  // nothing beyond the record's columns
      custom_record(ws).Value(r, column) = value;
      return;
    }
    gCellValues(ws, r, column) = value;
    if (gCurrentActivity > 0) {
      if (ws == 187) gItemStore187(gCurrentActivity, r, column) = value;
      else if (ws == 188) gItemStore188(gCurrentActivity, r, column) = value;
    }
  } catch (const basic::RuntimeError& e) {
    report_bad_address(e, num(ws) + num(r) + num(column));
  }
}

void Get_Row_Type(Int16 worksheet, Int16 row, Int16& row_type) {
  row_type = 0;
  Int16 ws = worksheet, r = row;
  try {
    if (ws == 0 || r < 1) return;
    if (ws == kSummaryWs) {
      row_type = gSummaryRowTypes(r);
      return;
    }
    if (ws == kWatchListWs) {
      row_type = rtCalculated;
      return;
    }
    if (ws == kActivityListWs || ws == kActivityItemListWs) {
      row_type = r < gWorksheetRowCount(ws) ? rtFed : rtCalculated;
      return;
    }
    if (ws < 0) return;
    if (ws == kBatchWs) {
      Int16 e = gBatchIndex(r);
      Int16 w = static_cast<Int16>(e % 256), br = static_cast<Int16>(e / 256);
      if (br == 0) {
        row_type = rtHeadingNoValue;
        return;
      }
      if (w == 0) return;
      ws = w;
      r = br;
    }
    if (is_custom(ws)) {
      row_type = std::as_const(custom_record(ws)).RowType(r);
      return;
    }
    row_type = gRowTypes(ws, r);
  } catch (const basic::RuntimeError& e) {
    report_bad_address(e, num(ws) + num(r));
  }
}

void Put_Row_Type(Int16 worksheet, Int16 row, Int16 row_type) {
  Int16 ws = worksheet, r = row;
  try {
    if (ws == 0 || r < 1 || ws == kWatchListWs || ws == kUndoListWs || ws == kActivityListWs ||
        ws == kActivityItemListWs)
      return;
    if (ws == kSummaryWs) {
      gSummaryRowTypes(r) = row_type;
      return;
    }
    if (ws == kBatchWs && !resolve_batch(ws, r)) return;
    if (is_custom(ws)) {
      custom_record(ws).RowType(r) = row_type;
      return;
    }
    gRowTypes(ws, r) = row_type;
  } catch (const basic::RuntimeError& e) {
    report_bad_address(e, num(ws) + num(r));
  }
}

Int16 Row_Type_Base(Int16 row_type) {
  switch (row_type) {
    case rtFed: return rtInput;
    case rtFirstYearFed: return rtFirstYearOnly;
    case rtPlainFed: return rtPlainInput;
    case rtChoiceFed: return rtChoice;
    default: return row_type;
  }
}

void Copy_Row_Values(Int16 from_ws, Int16 from_row, Int16 to_ws, Int16 to_row) {
  Trap_Void([&] {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      double v;
      Get_Cell_Value(from_ws, from_row, c, v);
      Put_Cell_Value(to_ws, to_row, c, v);
    }
  });
}

void Ignore_Loaded_Cell(Int16 worksheet, Int16 row, double value) {
  (void)worksheet;
  (void)row;
  (void)value;
}

void Count_Marked_Rows(Int16 worksheet, Int16& count) {
  count = 0;
  Trap_Void([&] {
    Int16 rows = gWorksheetRowCount(worksheet);
    for (Int16 r = 1; r <= rows; ++r) {
      Int16 t;
      Get_Row_Type(worksheet, r, t);
      if (t == rtFed || t == rtFirstYearFed || t == rtPlainFed || t == rtChoiceFed) ++count;
    }
  });
}

void Init_Cell_Store() {
  gCellValues.ReDim({{1, 190}, {1, 127}, {1, 40}});
  gRowTypes.ReDim({{1, 190}, {1, 127}});
  gSummaryValues.ReDim({{1, 65}, {1, 40}});
  gSummaryRowTypes.ReDim({{1, 65}});
  gItemStore187.ReDim({{0, 501}, {0, 20}, {0, 41}});
  gItemStore188.ReDim({{0, 501}, {0, 20}, {0, 41}});
  gWorksheetRowCount.ReDim({{-8, 814}});
  gWorksheetInUse.ReDim({{-8, 814}});
  gCaseWsInUse.ReDim({{0, 41}, {0, 190}});
  gCurrentWorksheet = 1;
  gCustomWsRecords.ReDim({{1, 100}});
  for (auto& rec : gCustomWsRecords.storage()) Erase_Custom_Ws_Record(rec);
  Erase_Custom_Ws_Record(gCustomWsScratch);
  gBatchIndex.ReDim({{1, 0}});
  gBatchLines.ReDim({{0, 1}});
  gBatchSlotCells.ReDim({{1, 52}});
}

namespace {
// The store has its shape from the start, so that no access meets an empty table.
const bool kSized = (Init_Cell_Store(), true);
}  // namespace
