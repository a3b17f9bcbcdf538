#pragma once
// Worksheet windows as the data model sees them: the form of each window slot (its grid, its
// case-line grid and its text measure), the row-caption mark, colours and fitting, the grid text
// conventions, and the few row helpers of the cell entry and the clipboard that the model calls.
// The slots and their records are the child window registry's (gWsWindows, gWindowRecords).

#include <map>
#include <string>
#include <utility>

#include "kvwin/worksheet/KVWINREG.h"
#include "platform/basic/basic.h"
#include "platform/grid/Spread.h"

// A worksheet window form.
class Ws_Window {
 public:
  virtual ~Ws_Window() = default;
  virtual grid::Spread& Spread() = 0;
  virtual grid::Spread& CASELINE() = 0;
  // The window's text width of a text, in the unit of the grid's column widths.
  virtual double Text_Width(const std::string& text) = 0;
};

extern basic::Int16 gActiveWindow;  // the active child window's slot
extern double gDpiFactor;           // the screen scale factor

// Registers a form for a worksheet in the first free slot (or a new one) and returns the slot.
basic::Int16 Open_Ws_Window_Form(Ws_Window* form, basic::Int16 worksheet, const Window_Record& record = {});
// Puts a form into a slot that the child window management has already taken for it.
void Attach_Ws_Window_Form(basic::Int16 slot, Ws_Window* form);
// The form of a slot, null when the slot has none.
Ws_Window* Ws_Window_Form(basic::Int16 slot);
// The slot of a form, 0 when it is not registered.
basic::Int16 Ws_Window_Slot(const Ws_Window* form);
// Closes the window of a slot: the slot becomes free.
void Unload_Ws_Window(basic::Int16 slot);
// Forgets every window (tests).
void Reset_Ws_Windows();
// The slot of the open window that shows the worksheet, 0 when none.
basic::Int16 Ws_Window_Of(basic::Int16 worksheet);

// Replaces the row mark (first two characters) of a row's caption in the window that shows the row
// and in the batch input window; the marks last shown are kept (tests).
void Show_Row_Caption(basic::Int16 worksheet, basic::Int16 row, const std::string& mark);
extern std::map<std::pair<basic::Int16, basic::Int16>, std::string> gShownRowMarks;
// Recolours a window (0 or less: every window neither hidden nor free); the calls are counted.
void Apply_Grid_Colors(basic::Int16 slot);
extern basic::Int32 gGridColorRequests;
// Sizes a window to its rows and columns (resize: it may grow to the edges of the room).
void Fit_Worksheet_Window(Ws_Window& window, basic::Int16 resize, basic::Int16& result);
// The same with the fill flag: the whole room is the target (measuring the natural size).
class frmWsTemplate;
void Fit_Window_To_Grid(frmWsTemplate& form, basic::Int16 resize, basic::Int16 fill);
// Moves open state windows that no longer apply to the nearest worksheet that does.
void Check_Open_State_Windows(basic::Int16& flag);

// Grid text conventions.
extern basic::Int16 gCellTextWidth;   // characters of an amount cell
extern std::string gNumberFormat;     // the number format last built
// The display text of an amount cell.
std::string Format_Number_Text(basic::Int16 row_type, double value, std::string& number_format);

// The paste in progress (element 0 True during a plain paste).
extern basic::Array1<basic::Int16> gPasteInProgress;  // (0-1)
// Undoes one subworksheet reference (KVUNMARK): the pair of a row and subworksheet leaves a
// worksheet's pair list (index flag 0) or an activity's saved K-1 list (index flag set); with a
// worksheet list the row goes back to its entry type, the activity tables follow and the row's
// mark goes from the windows that show it. Nothing when absent or an argument is 0.
void Unmark_Cell_Reference(basic::Int16 worksheet_or_index, basic::Int16 row, basic::Int16 subworksheet,
                           basic::Int16 index_flag);

// Cell entry helpers.
extern basic::Int16 gRowsShifting;  // -1 while custom rows are renumbered
// The sub-item block of a row of an activity item window.
basic::Int16 Row_To_Sub_Item(basic::Int16 item_window, basic::Int16 row);
