#pragma once
// The security transaction analyzer window's rules, apart from the screen: the grid of lots and
// totals, how a cell is left and entered, how a changed cell is stored into its lot, the lot
// commands (insert, delete, view, print, the calculator, the case chooser), the keys, and the
// window's load, close and unload. The Qt form (Assets_Frm) hosts the grid and the menus and
// hands their events here; tests drive the same rules on a grid without a screen.

#include <functional>
#include <string>

#include "platform/basic/basic.h"
#include "platform/grid/SpreadModel.h"

// Columns of the analyzer grid.
enum Analyzer_Column : int {
  acLabel = 0, acDescription = 1, acInclude = 2, acOwner = 3, acAcquired = 4, acSold = 5, acPrice = 6, acBasis = 7,
  acFirstClass = 8, acLastClass = 15
};

// What the window asks of the program around it.
struct Assets_Window_Hooks {
  std::function<void()> close_window;         // unload the window (after the handler returns)
  std::function<bool(basic::Int16 lot)> lot_dialog;  // the lot dialog; true when it stored a change
  std::function<void()> open_print_dialog;    // the print dialog, analyzer report alone
  std::function<bool(std::string& value)> calculator;  // the math calculator; true when accepted
  std::function<bool(basic::Int32& mask)> choose_cases;  // the case chooser for a lot; true on OK
  std::function<void()> recalculate;          // the plan recalculated and the worksheets shown again
};

extern basic::Int16 gDeleteLotRequest;  // 1: the leave-cell handling deletes the lot; -1 the dialog sent Delete
extern basic::Int16 gLotDialogFromCommit;  // the lot dialog is shown while a cell is stored

class Assets_Window : public grid::Spread_Events {
 public:
  Assets_Window(grid::SpreadModel& grid, Assets_Window_Hooks hooks);
  ~Assets_Window() override;

  grid::SpreadModel& Grid() { return g_; }
  basic::Int16 Totals_Row_Count() const { return totals_rows_; }
  // Rows: lots above the entry row, the totals area below it.
  int Entry_Row() const { return g_.MaxRows() - totals_rows_; }
  bool Is_Lot_Row(int row) const { return row >= 1 && row < Entry_Row(); }

  // False when the window could not be built (out of memory): message 551, and it is unloaded again.
  bool Load();
  // The close request: false keeps the window open.
  bool Query_Unload();
  // Unload: false keeps the window open (an incomplete lot).
  bool Unload();

  // Cell cycle.
  void Commit_Row(int col, int row);
  void Leave(int col, int row, int new_col, int new_row, bool& cancel);
  bool Is_Lot_Row_Empty(int row);
  basic::Int16 Lot_Field_Error(int col, int row);
  bool Lot_Dates_Reversed(int row);

  // Commands.
  void Insert_Lot_Command();
  void Delete_Lot_Command();
  void View_Lot_Command();
  void Print_Analyzer_Command();
  void Choose_Lot_Cases();

  // Layout.
  void Layout_Analyzer_Grid();
  void Fill_Lot_Rows();
  void Renumber_Lot_Rows();
  void Fit_Description_Column();
  // Makes the active cell fully visible.
  void Scroll_Lot_Cell_Into_View();
  // After the window changed size (the grid already has its new size): the active cell is kept in
  // view, and a grid scrolled down scrolls back up into height the window gained.
  void Resize();
  void Fit_Analyzer_Rows_To_Client();
  // A grid scrolled sideways scrolls back to the left into width the window gained.
  void Fit_Analyzer_Columns_To_Client();
  void Rebuild_Totals();
  void Grid_Font_To_All_Rows();

  // Grid events.
  void Key_Down(basic::Int16& key, basic::Int16 shift) override;
  void Key_Press(basic::Int16& key) override;
  void Edit_Mode(basic::Int32 col, basic::Int32 row, basic::Int16 mode, bool change_made) override;
  void Leave_Cell(basic::Int32 col, basic::Int32 row, basic::Int32 new_col, basic::Int32 new_row, bool& cancel) override;
  void Click(basic::Int32 col, basic::Int32 row) override;
  void Dbl_Click(basic::Int32 col, basic::Int32 row) override;
  // F2 ("Edit Cell"): the active cell into edit mode.
  void Edit_Cell_Command();
  // Owner-drawn cells (row labels, descriptions and headings with the gradient background).
  void Draw_Item(basic::Int32 col, basic::Int32 row, grid::Cell_Painter& painter, basic::Int32 left, basic::Int32 top,
                 basic::Int32 right, basic::Int32 bottom, basic::Int32 style) override;
  void Got_Focus() override;
  void Lost_Focus() override;

 private:
  std::string Cell_Text(int col, int row) const;
  std::string Row_Label(int lot) const;
  // The row-label column's width for a number of lots.
  double Label_Width(int lots) const;
  void Fill_Lot_Row(int lot);
  void Quiet_Move_To(int col, int row, int field);
  void Beep();
  double Text_Width(const std::string& text) const;
  void Set_Active(int col, int row);
  void Grid_Date_Key(basic::Int16 key);
  void Prepare_Move(int c, int r);
  void Scroll_Across(bool right);
  void Page_Down(int c, int r);
  // The case chooser for the lot of a row, the modal count raised while it is open.
  void Choose_Cases_Of(int r);
  // What the loaded window changed in the plan's state, given back at its unload.
  void Release_Window_State();

  grid::SpreadModel& g_;
  Assets_Window_Hooks hooks_;
  basic::Int16 totals_rows_ = 0;
  bool inserting_ = false, deleting_ = false, printing_ = false, closing_ = false, quiet_move_ = false;
  bool description_changed_ = false, viewing_ = false, committing_ = false, multiple_shown_ = false;
  bool choosing_cases_ = false;  // the case chooser is about to open for the active cell
  bool refresh_on_focus_ = false;  // the grid is repainted at its next focus (after a dialog or a print)
  // The control character that the command key just handled carries (Ctrl+I a Tab, Ctrl+D 4,
  // Ctrl+V 22): it is no character typed into the cell, which it would otherwise turn from a list
  // into a plain cell (a new lot's Include in Case list then no longer drops down, and the row is
  // left and taken away again). 0 when none is due.
  basic::Int16 command_char_ = 0;
  basic::Int16 saved_print_single_item_ = 0;
};

// The window open now (null when none): the program's commands and the tests reach it here.
Assets_Window* Open_Analyzer_Window();

// The program's own services for the window: the recalculation through worksheet window 1, the
// math calculator and the case chooser. The form adds its close, the lot dialog and the print dialog.
Assets_Window_Hooks Program_Analyzer_Services();

// After the analyzer closes, the child window the preparer worked in before gets the focus back,
// as the active-window number names it: the letter, 4868, 1040-ES or W-4 window while it is
// loaded; else the worksheet window of the current cell's worksheet (or of its parent), or the
// graph window when that was the active one. A minimized window is restored first.
void Focus_Window_Before_Analyzer();
