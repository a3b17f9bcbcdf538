#pragma once
// The worksheet printer's state that the worksheet model reads: the subworksheet printing flag,
// the custom subworksheet printed through the display slot, the printed title and the print
// selection.

#include <functional>
#include <string>

#include "platform/basic/basic.h"

extern basic::Array1<basic::Int16> gPrintingSubws;  // (0-1) element 0 True while a subworksheet prints
extern basic::Int16 gPathWs;                        // custom subworksheet printed through worksheet 2
extern std::string gWsTitle;                        // title of the worksheet printed or listed
// Selected for printing, by worksheet-list position (0-814): built-in worksheets have positions
// below 200, activity item windows and custom subworksheets their own numbers (214-814).
extern basic::Array1<basic::Int16> gWsPrintFlags;

// True when the item has nothing to print: the letter without text, a form that is not available,
// the graph without series, the activities without data, the analyzer report without lots, a
// heading whose group has no worksheet in use, and a worksheet without an entry (a value other
// than 0, the two markers and its choice row's default) in a printed column, or in any column
// when all_columns is set.
basic::Int16 Is_Ws_Empty(basic::Int16 worksheet, basic::Int16& all_columns);

void Reset_Print_State();

// With 0: the worksheet the first activity with entries prints on, 64 (its K-1 copy) or 84, and 0
// when no activity has any.
basic::Int16 Subws_Has_Data(basic::Int16 subworksheet);
