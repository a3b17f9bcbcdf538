#pragma once
// Cell entry: dates and help topics, the cell tests of the cursor, entering a cell, moving the
// active cell, and committing the pending entry (storing it and what follows).
#include <string>
#include <vector>

#include "platform/basic/basic.h"

class frmWsTemplate;

// ---- dates ---------------------------------------------------------------------------------------
// "mm/dd/yyyy", or "mm/dd/yy" when cells are narrow (whole dollars with 7 dollar digits); the
// empty mask when the parts are no valid date.
std::string Date_Value_To_Text(const double& date_value);
// The stored value of a typed date ("mm/dd/yyyy", "mm/dd/yy" followed by the two unfilled mask
// characters, or alone in narrow cells); years 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to
// 1999; 0 when no date.
double Parse_Date_Entry(const std::string& text);
// "mm/dd/yy__" (or "mm/dd/yy" in narrow cells) written with its four-digit year; other texts as
// given.
std::string Expand_Two_Digit_Year(const std::string& text);
// x - Int(x): from 0 up to 1 for negative x too.
double Fraction_Part(const double& x);
// The help topic of a window or worksheet row, 0 when none.
basic::Int32 Get_Help_Context_Id(basic::Int16 worksheet, basic::Int16 row);

// ---- worksheet 9 rows that bring other worksheets into the plan ------------------------------------
// An entry into one of the rows puts the target worksheet in use, and the row above the target
// row is then fed from worksheet 9 (a plan read gives that row its fed type again).
struct Ws9_Target {
  basic::Int16 rows[6];
  basic::Int16 target_ws, target_row, source_ws, source_row;
  const char* kind;
};
constexpr Ws9_Target kWs9Targets[] = {
    {{16, 17, 18, 27, 28, 29}, 32, 18, 10, 28, ""},
    {{23, 34, 0, 0, 0, 0}, 47, 9, 1, 23, "state "},
    {{24, 35, 0, 0, 0, 0}, 112, 9, 1, 23, "state "},
    {{25, 36, 0, 0, 0, 0}, 113, 9, 1, 23, "state "},
};
// Whether rows of worksheet 9 still feed the target's row in the given data columns: a row holds
// an amount there, or the custom subworksheet it opens (or one under it) holds an entered amount
// there. The totals of a subworksheet and the row it opens are left out: they are the last
// calculation's. A subworksheet that holds nothing feeds nothing.
bool Ws9_Target_Fed(const Ws9_Target& target, const std::vector<basic::Int16>& columns);
// After a change of the plan's columns: a fed row of a target worksheet that none of its rows of
// worksheet 9 feeds any more (no amount in a plan column, no custom subworksheet) is an entry row
// again, as a plan read gives it.
void Release_Unfed_Ws9_Rows();

// ---- cell tests ----------------------------------------------------------------------------------
void Step_Row_Down(basic::Int16& row);
void Step_Row_Up(basic::Int16& row);
// -1 when the cursor passes over the cell; may move the column (to the caption column of a row
// entered there, or toward the first year of a case) and turn gMoveDirection.
basic::Int16 Is_Cell_Skipped(frmWsTemplate& form, basic::Int16& row, basic::Int16& column);
// The active cell takes no entry (calculated, heading, protected).
basic::Int16 Is_Active_Cell_Locked(frmWsTemplate& form);
// The message that says why the worksheet takes no entries; `message` unchanged when it takes them.
void Get_Cell_Block_Message(basic::Int16 worksheet, basic::Int16 row, basic::Int16& message);
// "A" 1, "Z" 26, "AA" 27; letters are not checked.
basic::Int16 Column_Letters_To_Number(const std::string& letters);
// Automatic calculation off (the summary report and worksheets 93 and 95 close, calculated cells
// blank) or on again (the plan is recalculated).
void Toggle_Calculations();
// The undo subject from the active cell and an undo record of its row's values before the entry.
void Record_Undo_For_Active_Cell(frmWsTemplate& form);

// ---- entering and moving -------------------------------------------------------------------------
// The Edit menu's item commands on an activities window's item rows and its batch line command on
// the batch input worksheet, shown for the active cell and hidden elsewhere.
void Show_Row_Item_Commands(frmWsTemplate& form);
void Prepare_Active_Cell(frmWsTemplate& form);
// With cents shown, the cell being entered shows a whole amount without its ".00": the cell
// (worksheet, data row, display column) and the text it showed before, which it shows again when
// it is left without a change. Worksheet 0 when no cell's text was changed so.
struct Cents_Shown_Cell {
  basic::Int16 Worksheet = 0, Row = 0, Column = 0;
  std::string Text;
};
extern Cents_Shown_Cell gCentsShownCell;
// Commits the pending entry, then moves the active cell of the active worksheet window there, or on
// in gMoveDirection to the nearest cell that takes an entry (column 0 is the caption column).
void Go_To_Cell(basic::Int16& row, basic::Int16& column);
void Scroll_To_Active_Cell(frmWsTemplate& form);
// The item block of an activities window row: 0 for the heading rows, 1 for rows 5 to 14, ...
basic::Int16 Row_To_Sub_Item(basic::Int16 item_window, basic::Int16 row);
extern basic::Int16 gItemInserting, gItemKilling, gItemChanging;

// ---- committing ----------------------------------------------------------------------------------
// Reads the pending entry of the active cell; an entry the cell cannot take is refused with a
// message and the cell keeps its value; a changed value is stored, recorded for undo and
// recalculated.
void Commit_Cell_Entry(frmWsTemplate& form);
// The combo box of a choice cell back to its display form; the chosen item becomes the entry.
void Mark_Active_Cell(frmWsTemplate& form);
// The grid's current cell takes its display form again: owner-drawn with its row kind's
// underline and its note mark where it has either, else a right-aligned edit cell. The pending
// entry is not touched.
void Mark_Cell_Display_Type(frmWsTemplate& form);
// Marks the data columns an entry in the display column changes, and runs the input fixes.
void Mark_Changed_Columns(basic::Int16 column);
// The row held nothing but its default before the entry (a choice row's default counts as empty).
basic::Int16 Row_Empty_Before_Entry(basic::Int16 worksheet, basic::Int16 row, basic::Int16 columns);
// A notice of an obsolete choice on worksheet 85 row 1 (message 390).
void Warn_Obsolete_Choice();
extern std::string gCaptionAtEntry;   // an item description's text when its cell was entered
extern basic::Int16 gSuppressEditType;  // an item caption cell keeps its edit type (a row shown under a question)
extern basic::Int16 gCommitReentry;  // the resident-state re-check commits again
extern basic::Int16 gWs31Changed;    // a store or undo changed worksheet 31 (the recalculation's check)
extern basic::Int16 gPlanStarted;    // the plan holds more than a filing status entry
