#pragma once
// Cell entry as the worksheet window calls it: dates, the move of the active cell with the commit of
// the pending entry before it, the preparation of the cell entered, and the cell tests of the
// cursor. The dates are this area's; the moves and the commit are least forms until the cell entry
// area is built.
#include <string>

#include "platform/basic/basic.h"

class frmWsTemplate;

// "mm/dd/yyyy", or "mm/dd/yy" when cells are narrow (whole dollars with 7 dollar digits); the
// empty mask when the parts are no valid date.
std::string Date_Value_To_Text(const double& date_value);
// The stored value of a typed date ("mm/dd/yyyy", "mm/dd/yy" with or without the two unfilled mask
// characters); years 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999; 0 when no date.
double Parse_Date_Entry(const std::string& text);
// "mm/dd/yy" (optionally followed by "__") written with its four-digit year; other texts as given.
std::string Expand_Two_Digit_Year(const std::string& text);

// Commits the pending entry, then moves the active cell of the active worksheet window there, or on
// in gMoveDirection to the nearest cell that takes the cursor (column 0 is the caption cell).
void Go_To_Cell(basic::Int16& row, basic::Int16& column);
void Prepare_Active_Cell(frmWsTemplate& form);
// Parses gEntryText, records the undo record, stores the value and recalculates; nothing when the
// entry is still the stored value.
void Commit_Cell_Entry(frmWsTemplate& form);
basic::Int16 Is_Cell_Skipped(frmWsTemplate& form, basic::Int16& row, basic::Int16& column);
void Step_Row_Down(basic::Int16& row);
void Step_Row_Up(basic::Int16& row);
// The active row's values into gEditRowBefore and a new undo record of them.
void Record_Undo_For_Active_Cell(frmWsTemplate& form);
// The active cell takes no entry (calculated, heading, protected).
basic::Int16 Is_Active_Cell_Locked(frmWsTemplate& form);
void Mark_Active_Cell(frmWsTemplate& form);
void Scroll_To_Active_Cell(frmWsTemplate& form);
basic::Int16 Get_Cell_Block_Message(basic::Int16 worksheet, basic::Int16 row);
