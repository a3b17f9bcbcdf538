#pragma once
// Worksheet defaults: filing statuses, exemptions and option cells that must hold a value before
// the first calculation, and the mapping of plan columns to specification years.

#include "platform/basic/basic.h"

using basic::Int16;

// Set by Spec_Year_Index to 1 when a plan column has no matching specification year.
extern Int16 gNoStateColumn;

void Set_New_Plan_Defaults();
// Fills the exemption counts of worksheet `exempt_ws` (49 or 149) of column `c` from the federal
// exemptions and age and blindness boxes, by the state filing status of worksheet `status_ws`.
void Exemptions_By_Status(Int16 status_ws, Int16 exempt_ws, Int16 c);
// The default exemption counts of plan column `c` on the exemption worksheet of the specification
// in `slot` (1 resident: worksheet 49 by worksheet 48's filing status; 2 nonresident: 149 by 148),
// `h` the column's specification year: the counts by filing status the specification asks for,
// else the state form's own kinds counted from the federal worksheets, else the federal
// exemptions where the specification takes them over. With `state_rules` (the defaults of
// worksheets 48 and 148) the federal exemptions are taken over only while the state exemption row
// is fed by the exemption worksheet, and a column nothing fills has kind 1 cleared; the
// availability check of the exemption worksheet takes them whatever that row's type and clears
// nothing.
void State_Exemption_Defaults(Int16 slot, Int16 c, Int16 h, bool state_rules);
// The defaults of gCurrentWorksheet.
void Set_Worksheet_Defaults();
// The year column of the specification in slot `slot` (1 resident, 2 nonresident) for plan
// column `column`.
Int16 Spec_Year_Index(const Int16& column, const Int16& slot);
// Keeps cell (15, 35) of the 1987 column equal to the next column's and sets it back to 1 after
// 1988; with the copy flag, `value` receives the edited cell's new content.
void Align_1987_Option_Cells(Int16& copy_flag, double& value);
