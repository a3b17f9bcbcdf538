#pragma once
// Custom subworksheets (715 to 814): copies between their records, the scratch record and the
// display slot (worksheet 2), the columns a subworksheet inherits as not applicable or greyed from
// the row that opens it, the owner of a subworksheet, merged totals and the state flag of the
// erase code.

#include <functional>
#include <string>

#include "platform/basic/basic.h"

using basic::Int16;

// While True, copying a record into the display slot does not apply inherited marks.
extern Int16 gSkipCustomNaMarks;
// 0, 1 or 2, set by Set_Custom_Ws_State; read by the erase and new-plan code.
extern Int16 gCustomWsState;

void Clear_Custom_Ws_Scratch();
void Scratch_Row_Caption(Int16& row, std::string& caption, Int16& read_flag);
void Scratch_Row_Type(Int16& row, Int16& unused, Int16& row_type, Int16& read_flag);
void Scratch_Cell_Value(Int16& row, Int16& column, double& value, Int16& read_flag);
void Fetch_Custom_Ws_Record(Int16& worksheet);
void Store_Custom_Ws_Record(Int16& worksheet);
// direction True: record to display slot; False: display slot to record.
void Load_Custom_Ws_Slot(Int16& worksheet, Int16& direction);
inline void Load_Custom_Ws_Slot(Int16 worksheet, bool to_slot) {
  Int16 d = to_slot ? basic::True : basic::False;
  Load_Custom_Ws_Slot(worksheet, d);
}
// Flags tables indexed 1 to 20.
// What a subworksheet's record keeps of a cell: a mark becomes 0. The marks of the columns where
// the parent row does not apply are the calculation's, given again from the parent each time the
// subworksheet is shown (a mark the record held shows as 0): kept in the record, such a mark
// would be saved as if typed and stay behind when the column applies again.
double Custom_Record_Amount(double value);
void Custom_Ws_NA_Columns(Int16 worksheet, basic::Array1<Int16>& not_applicable, basic::Array1<Int16>& grey);
void Find_Custom_Ws_Owner(Int16 subworksheet, Int16& owner_ws, Int16& owner_row, Int16& k1_row);
void Set_Custom_Subws_Total(Int16& worksheet, Int16& row, double& value, Int16& refused, Int16& single_column);
void Set_Custom_Ws_State(Int16& flag);

// What Set_Custom_Subws_Total needs of the file commands and the worksheet windows.
struct Custom_Ws_Services {
  // Makes the row before the subworksheet's last row its "Merged Amount" row, or refuses (message
  // 786 unless quiet) and sets refused to -1.
  std::function<void(Int16 worksheet, Int16& row, Int16& refused, Int16 quiet)> add_merged_amount_row;
  // Rebuilds the grid of the window that shows the worksheet, when one does.
  std::function<void(Int16 worksheet)> rebuild_window_of;
};
Custom_Ws_Services& Custom_Ws_Service_Hooks();
// The in-core defaults: the merged-amount row on the custom record and no window.
void Reset_Custom_Ws_Services();
