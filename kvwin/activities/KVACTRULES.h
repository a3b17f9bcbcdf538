#pragma once
// The rules between an activity's type flags and the worksheets of the plan: passive activities
// need worksheets 28, 86 and 15 (row 7 of 15 fed), publicly traded partnerships 29 and 82; the
// worksheets go back out of use when no activity needs them. Also the PTP column codes kept alike
// within a PTP id, and the window number an activity opens on.
#include <string>

#include "platform/basic/basic.h"

extern std::string gCurrentActivityTitle;  // the description of the activity being opened

// answer: the button of the last message shown (264 or 163); unchanged when none was shown.
void Apply_Activity_Type_Rules(basic::Int16& answer);
// Clears worksheet 15 and 86 (28) or 82 (29) when they are active; 89 clears its cells only.
void Set_Activity_Worksheet_State(basic::Int16 worksheet);
void Reset_Worksheets_From_Activities();
void Sync_Ptp_Item_Codes(basic::Int16 activity);
void Sync_Ptp_Column_Codes(basic::Int16 activity);
void Mark_All_Columns_Changed();
// gCurrentWorksheet becomes the window number of the current activity's worksheet.
void Open_Current_Activity();
