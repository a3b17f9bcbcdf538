#pragma once
// The cell store: every value and row type of the open plan, the worksheet numbering and the two
// cell markers. Other subsystems go through the four accessors; the calculation engine indexes
// gCellValues(worksheet, row, column) directly.

#include <string>

#include "kvwin/common/KVPLANSTATE.h"
#include "platform/basic/basic.h"

using basic::Int16;
using basic::Int32;

// Worksheet numbers.
constexpr Int16 kFederalWs = 1;
constexpr Int16 kDisplaySlotWs = 2;
constexpr Int16 kBatchWs = 30;
constexpr Int16 kNyNonresWs = 35;
constexpr Int16 kActivityListWs = 44;
constexpr Int16 kResidentWs = 48;
constexpr Int16 kK1ItemsWs = 64;
constexpr Int16 kActivityItemsWs = 84;
constexpr Int16 kOtherNonresWs = 148;
constexpr Int16 kLastBuiltInWs = 190;
constexpr Int16 kFirstItemWindow = 214;
constexpr Int16 kSummaryWs = -1;
constexpr Int16 kActivityItemListWs = -3;
constexpr Int16 kWatchListWs = -5;
constexpr Int16 kUndoListWs = -6;

extern Int16 gFirstCustomWs;   // 715
extern Int16 gLastCustomWs;    // 814
extern Int16 gWsNumberLimit;   // 814
extern Int16 gLastItemWindow;  // 713

// Row type codes.
enum Row_Type : Int16 {
  rtInput = 0, rtCalculated = 1, rtFed = 2, rtHeading = 3, rtHeadingNoValue = 4, rtChoice = 5,
  rtFirstYearOnly = 6, rtFirstYearFed = 7, rtDate = 8, rtPlainInput = 9, rtPlainFed = 10,
  rtChoiceFed = 11, rtPlainCalculated = 12, rtCalculated99 = 99
};

// One custom subworksheet.
struct Custom_Ws_Record {
  Int16 InUse = 0;
  basic::Array1<Int16> RowType{{1, 52}};
  basic::Array1<std::string> Caption{{1, 52}};   // 36 characters each
  basic::Array2<double> Value{{1, 52}, {1, 20}};

  Custom_Ws_Record() = default;
  Custom_Ws_Record(const Custom_Ws_Record&) = default;
  Custom_Ws_Record(Custom_Ws_Record&&) noexcept = default;
  Custom_Ws_Record& operator=(Custom_Ws_Record&&) noexcept = default;
  // A record erased and untouched given another such record stays as it is: both hold the same.
  Custom_Ws_Record& operator=(const Custom_Ws_Record& from);
  // True when the record was erased (Erase_Custom_Ws_Record) and nothing of it was reached for
  // writing since: it holds what an erased record holds. Only the erase settles its tables.
  bool Untouched_Erased() const;
};

// The custom subworksheets' table keeps a spare of its own: a record erased and untouched is not
// copied over another such record, so that the reset of a plan read touches only the records used.
namespace plan_state {
template <>
struct Keeps_Spare<basic::Array1<Custom_Ws_Record>> : std::true_type {};
}  // namespace plan_state

extern basic::Array3<double> gCellValues;        // (worksheet 1-190, row 1-127, column 1-40)
extern basic::Array2<Int16> gRowTypes;           // (worksheet 1-190, row 1-127)
extern basic::Array2<double> gSummaryValues;     // (row 1-65, column 1-40)
extern basic::Array1<Int16> gSummaryRowTypes;    // (row 1-65)
extern basic::Array3<double> gItemStore187;      // (activity 0-501, row 0-20, column 0-41)
extern basic::Array3<double> gItemStore188;
extern basic::Array1<Int16> gWorksheetRowCount;  // (-8 to 814)
extern basic::Array1<Int16> gWorksheetInUse;     // (-8 to 814): -1 in use, 1 not, 0 free custom
extern basic::Array2<Int16> gCaseWsInUse;        // (column 0-41, worksheet 0-190)
extern Int16 gCurrentWorksheet;
extern basic::Array1<Custom_Ws_Record> gCustomWsRecords;  // (1-100)
extern Custom_Ws_Record gCustomWsScratch;
extern basic::Array1<Int16> gBatchIndex;         // (1 to number of batch lines)
extern basic::Array1<Int16> gBatchLines;         // (0-1)
extern basic::Array1<Int16> gBatchSlotCells;     // (1-52)

void Get_Cell_Value(Int16 worksheet, Int16 row, Int16 column, double& value);
void Put_Cell_Value(Int16 worksheet, Int16 row, Int16 column, const double& value);
void Get_Row_Type(Int16 worksheet, Int16 row, Int16& row_type);
void Put_Row_Type(Int16 worksheet, Int16 row, Int16 row_type);
// Convenience forms of the accessors.
inline double Cell_Value(Int16 worksheet, Int16 row, Int16 column) {
  double v;
  Get_Cell_Value(worksheet, row, column, v);
  return v;
}
inline Int16 Row_Type_Of(Int16 worksheet, Int16 row) {
  Int16 t;
  Get_Row_Type(worksheet, row, t);
  return t;
}

Int16 Row_Type_Base(Int16 row_type);
void Copy_Row_Values(Int16 from_ws, Int16 from_row, Int16 to_ws, Int16 to_row);
void Ignore_Loaded_Cell(Int16 worksheet, Int16 row, double value);
void Count_Marked_Rows(Int16 worksheet, Int16& count);

// An erased record: not in use, row types and values 0, captions of 36 NUL characters.
void Erase_Custom_Ws_Record(Custom_Ws_Record& record);

// Sizes every table of the store to its shape and empties it (start-up and tests). The batch index
// is left with no lines until the batch index file is read.
void Init_Cell_Store();
