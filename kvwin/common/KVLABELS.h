#pragma once
// Column, case and row labels: one plan names its columns, cases and rows the same way in every
// window, printout, link and message.

#include <functional>
#include <string>

#include "kvwin/model/KVCAPTIONS.h"  // gRowCaptions, gRowStart
#include "platform/basic/basic.h"
#include "platform/grid/Spread.h"

// Set while a case dialog is open on a layout not yet applied.
extern basic::Int16 gCaseDialogFromAssumptions, gCaseDialogFromFileRead, gCaseDialogFromAnalyzer,
    gCaseDialogFromTransfer;
extern basic::Int16 gPendingAnalysisType;

// The heading of a plan column in printed page headings (a case number in layout 0, else a data
// column).
std::string Column_Heading(basic::Int16 index, basic::Int16 cumulative);
// The prefix and offset of numbered column labels (label of column n = prefix + (n + offset)).
void Column_Label_Base(std::string& prefix, basic::Int16& offset, basic::Int16 state_flag);
// The case heading of a column by the column layout. screen_window: drawn on a worksheet window
// (else a print or preview target); text_width measures a text on that target (may be empty);
// screen_grid: the window's grid, set to centred text when a case title is the heading.
std::string Case_Heading(basic::Int16 column, const std::string& prefix, basic::Int16 offset, basic::Int16 year_flag,
                         bool screen_window, basic::Int16 width,
                         const std::function<double(const std::string&)>& text_width = {},
                         grid::Spread* screen_grid = nullptr);
class Ws_Window;
// The text of a display column as the worksheet window's case line shows it. per_case: the text
// is built from the case (else it is the window grid's text at its current cell, which the caller
// has placed on the column's heading cell). window: the worksheet window (may be null: its grid
// texts count as empty). measure: a text width on the measuring object (may be empty). width: a
// positive width cuts the text to it; a negative one keeps only the first line of a case title.
std::string Case_Line_Heading(basic::Int16 column, basic::Int16 per_case, Ws_Window* window,
                              const std::function<double(const std::string&)>& measure, basic::Int32 width);
// The heading of a data column as the main worksheet window's case line shows it ("Captions" for
// column 0); the window's grid has its current cell put back afterwards. fit, when given, takes the
// heading cell's own text and gives the width the heading is cut to, measured with measure.
std::string Main_Column_Label(basic::Int16 column, const std::function<double(const std::string&)>& measure = {},
                              const std::function<basic::Int32(const std::string&)>& fit = {});
// The label of a worksheet row. The item and name parts are set only inside an activity item block.
std::string Row_Label(basic::Int16 worksheet, basic::Int16 item, basic::Int16 row, std::string& item_part,
                      std::string& name_part);
// The full name of a cell: worksheet title, row label and column heading joined by ": " (data
// column 0 is the caption column, "Captions").
std::string Cell_Caption(basic::Int16 worksheet, basic::Int16 item, basic::Int16 row, basic::Int16 column);
// Shows a numbered message; for message 175 the parameter lists the mask's columns by case and year.
basic::Int16 Show_Message_With_Columns(basic::Int16 number, basic::Int32 column_mask);

