#pragma once
// Worksheet windows as the data model sees them: the window slots and their records, the window
// lookup, the row-caption mark, colours and fitting, and the row helpers of the cell entry.
// A stand-in with the least the data model needs; the worksheet window replaces it. Windows are
// registered by whoever creates them (the window layer, or a test with an in-memory grid).

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/grid/Spread.h"
#include "platform/basic/basic.h"

// One worksheet window slot.
struct Window_Record {
  basic::Int16 Hidden = 0;
  basic::Int16 Free = 0;
  basic::Int16 Kind = 0;           // 0 ordinary, 1 activities, 2 K-1
  basic::Int16 Activity_Item = 0;  // worksheet 84: the first item window of the activity shown
  basic::Int16 K1_Item = 0;        // worksheet 64: the activity whose K-1 lines are shown
};

// A worksheet window: its grid (whose tag holds the worksheet it shows), its case-line grid and
// its text measure.
class Ws_Window {
 public:
  virtual ~Ws_Window() = default;
  virtual grid::Spread& Spread() = 0;
  virtual grid::Spread& CASELINE() = 0;
  // The window's text width of a text, in the unit of the grid's column widths.
  virtual double Text_Width(const std::string& text) = 0;
};

// Window slots 1 and up (element 0 unused); a null entry is a slot without a form.
extern std::vector<Ws_Window*> gWsWindows;
extern std::vector<Window_Record> gWindowRecords;
extern basic::Int16 gActiveWindow;
extern double gDpiFactor;

// Registers a window in the first free slot (or a new one) and returns the slot.
basic::Int16 Register_Ws_Window(Ws_Window* window, const Window_Record& record = {});
// Closes the window of a slot: the slot becomes free.
void Unload_Ws_Window(basic::Int16 slot);
// Forgets every window (tests).
void Reset_Ws_Windows();

// The slot of the open window that shows the worksheet, 0 when none.
basic::Int16 Find_Ws_Window(basic::Int16 worksheet);
// The slot of a window, 0 when it is not registered.
basic::Int16 Ws_Window_Slot(const Ws_Window* window);

// Replaces the row mark (first two characters) of a row's caption in the open window of the
// worksheet; the marks last shown are kept for the worksheet list and tests.
void Show_Row_Caption(basic::Int16 worksheet, basic::Int16 row, const std::string& mark);
extern std::map<std::pair<basic::Int16, basic::Int16>, std::string> gShownRowMarks;
// Recolours a window (0 or less: every window).
void Apply_Grid_Colors(basic::Int16 slot);
extern basic::Int32 gGridColorRequests;
// Sizes a window to its rows and columns.
void Fit_Worksheet_Window(Ws_Window& window, basic::Int16 resize, basic::Int16& result);
// Moves open state windows that no longer apply to the nearest worksheet that does.
void Check_Open_State_Windows(basic::Int16& flag);

// Grid text conventions.
extern basic::Int16 gCellTextWidth;   // characters of an amount cell
extern std::string gCellTextSuffix;   // appended to each value text
extern std::string gNumberFormat;     // the number format last built
// The display text of an amount cell.
std::string Format_Number_Text(basic::Int16 row_type, double value, std::string& number_format);

// The active cell's display column, and the paste in progress (element 0 True during a plain paste).
extern basic::Int16 gCurrentColumn;
extern basic::Array1<basic::Int16> gPasteInProgress;  // (0-1)
// Removes the pair of a row and subworksheet from a worksheet's pair list (index flag 0) or from
// the K-1 pair text of an activity (index flag set); nothing when absent or an argument is 0.
void Unmark_Cell_Reference(basic::Int16 worksheet_or_index, basic::Int16 row, basic::Int16 subworksheet,
                           basic::Int16 index_flag);

// Cell entry helpers.
extern basic::Int16 gRowsShifting;  // -1 while custom rows are renumbered
// The sub-item block (blocks of 10 rows after 4 heading rows) of a row of an activity item window.
basic::Int16 Row_To_Sub_Item(basic::Int16 item_window, basic::Int16 row);
// A stored date as "mm/dd/yyyy".
std::string Date_Value_To_Text(double& date_value);
