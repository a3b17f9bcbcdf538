#pragma once
// The worksheet window form: one instance per window slot, showing one worksheet in its grid
// `Spread` with the case line grid `CASELINE` above it. This class holds the form's properties and
// variables and runs its events in plain C++; the Qt form (Worksheet_Frm) only lays it out on
// screen and hands the toolkit's events to it. Tests drive it without a screen.

#include <functional>
#include <string>

#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/forms/forms.h"
#include "platform/grid/SpreadModel.h"

struct Window_Record;

class frmWsTemplate : public Ws_Window, public Refresh_Window {
 public:
  frmWsTemplate();
  ~frmWsTemplate() override;

  // ---- controls -------------------------------------------------------------------------------
  grid::Spread& Spread() override { return spread_; }
  grid::Spread& CASELINE() override { return caseline_; }
  grid::SpreadModel& Grid() { return spread_; }
  grid::SpreadModel& Case_Line() { return caseline_; }
  // The disabled button at the right end of the case line (twips).
  struct Button {
    bool Visible = false;
    double Left = 5595, Top = 0, Width = 240, Height = 240;
  } Caseline_But;

  // ---- form properties (twips) -------------------------------------------------------------------
  std::string FormTag;        // the slot number as text
  std::string Caption;
  double Left = 120, Top = 450, Width = 5835, Height = 705;
  double Border_Width = 120, Border_Height = 420;  // outer less inner size
  double ScaleWidth() const { return Width - Border_Width; }
  double ScaleHeight() const { return Height - Border_Height; }
  basic::Int16 WindowState = 1;  // 0 normal, 1 minimized, 2 maximized
  forms::Font_Spec Font;
  basic::Int32 HelpContextID = 0;
  bool Loaded = false;

  // ---- form variables ---------------------------------------------------------------------------
  basic::Int16 mFirstFocus = 0, mClearActivity = 0;
  // The data cell this window last drew in the active cell's colours (row -1: none). The program's
  // current cell may be another window's by the time this one takes a cell again.
  basic::Int16 mActiveDrawnRow = -1, mActiveDrawnCol = -1;
  std::string mSavedText;
  basic::Int16 mRestoreText = 0, mSwallowKeyPress = 0, mQuietNextKey = 0;
  basic::Int16 mNumberEdit = 0, mDateEdit = 0, mDateFromBlank = 0;
  basic::Int32 mSavedCellType = 0, mSavedDrawStyle = 0;
  basic::Int16 mIncrementColumns = 0;
  // The key that closed a caption editor and was sent again (Escape, Page Up, Page Down): its
  // release does not open the editor again, so the sent key finds it closed.
  basic::Int16 mResentKey = 0;
  basic::Int16 mPendingDoubleClick = 0, mClickInProgress = 0;
  // The last mouse press held Shift: with block selection on, the grid extended its block to the
  // cell pressed, and the release leaves that block and the active cell as they are.
  bool mShiftPress = false;
  float mMouseDownX = 0, mMouseDownY = 0;

  // ---- what the form measures and where it goes on screen -----------------------------------------
  double Text_Width(const std::string& text) override;
  double Text_Height(const std::string& text);
  basic::Int16 Slot() const;
  basic::Int16 Worksheet() const;  // the grid's Tag as a number
  // The screen side: placing the controls after a layout, the focus, unloading, window state.
  struct Host {
    std::function<void()> layout_changed;
    std::function<void()> focus_grid;
    std::function<void()> unload;
    std::function<void(basic::Int16)> window_state;
    std::function<void()> caption_changed;
  } host;
  void Layout_Changed() const;
  void Keep_Geometry(Window_Record& rec) const;
  void Set_Focus_To_Grid();
  void Move(double left, double top, double width, double height);

  // ---- form events ---------------------------------------------------------------------------------
  // Load_Worksheet_Window runs from the opener after gLoadingSlot and gOpenWorksheet are set; false
  // when the window could not be created (message 551 shown).
  bool Load_Worksheet_Window();
  void Activate_Worksheet_Window();
  void Deactivate_Worksheet_Window();
  void Query_Close_Worksheet_Window(basic::Int16& cancel, basic::Int16 unload_mode);
  void Resize_Worksheet_Window();
  void Unload_Worksheet_Window(basic::Int16& cancel);
  basic::Int16 Caption_Prefix_Length() const;

  // ---- grid events -----------------------------------------------------------------------------------
  void Edit_Worksheet_Grid(basic::Int16& key, basic::Int16 shift);   // key-down
  void Type_In_Worksheet_Grid(basic::Int16& key);                    // key-press
  void End_Grid_Key(basic::Int16& key, basic::Int16& shift);         // key-up
  void Finish_Grid_Edit(basic::Int32 col, basic::Int32 row, basic::Int16 mode, bool change_made);
  void Auto_Copy_Entry();
  void Grid_Got_Focus();
  void Grid_Lost_Focus();
  // Makes the current cell the one this window's grid shows: when another window's cell was
  // entered last (the window came forward with no got-focus of its grid, as when the window in
  // front closes under a message box), the grid's active cell is entered now. The key handlers
  // and the window's commands call it first, so that they work on the cell the preparer sees.
  void Take_Shown_Cell();
  // Shows the entry still being typed in the current cell again after the grid was reloaded from
  // the plan (a refresh that came while the preparer typed: a link's figure arriving, a command
  // that ran the events while it waited), so that the cell reads what its commit will store.
  void Show_Pending_Entry();
  void Leave_Grid_Cell(basic::Int32 col, basic::Int32 row, basic::Int32 new_col, basic::Int32 new_row, bool& cancel);
  void Click_Grid_Cell(basic::Int32 col, basic::Int32 row);
  bool Shift_Click_Extends() const;
  void Double_Click_Grid_Cell(basic::Int32 col, basic::Int32 row);
  bool Ask_About_Row_Links(basic::Int16 row);
  static void Bring_Slot_Forward(basic::Int16 slot, basic::Int16 state);
  void Grid_Mouse_Down(float x, float y);
  void Grid_Mouse_Move(float x, float y);
  void Grid_Mouse_Up(float x, float y);
  void Grid_Right_Click(basic::Int32 col, basic::Int32 row);
  void Case_Line_Right_Click(basic::Int32 col);
  void Grid_Selection_Change();
  void Grid_Text_Tip(basic::Int32 col, basic::Int32 row, std::string& tip, bool& show);
  void Grid_Scrolled(basic::Int32 old_left, basic::Int32 old_top, basic::Int32 new_left, basic::Int32 new_top);
  void Draw_Grid_Cell(basic::Int32 col, basic::Int32 row, grid::Cell_Painter& painter, basic::Int32 left,
                      basic::Int32 top, basic::Int32 right, basic::Int32 bottom, basic::Int32 style);

  // ---- Refresh_Window ------------------------------------------------------------------------------
  std::string Tag() const override { return spread_.Tag(); }
  std::string Caption_Cell_Text(basic::Int16 row) override;
  void Reload_Grid() override;
  basic::Int16 Window_Kind() const override;
  basic::Int16 Window_Activity() const override;
  // 1 for an activity item window: the recalculation writes the item's stores back into it.
  basic::Int16 Window_Item_Flag() const override;

 private:
  // Key steps of the handlers (frmWsTemplate_keys.cpp).
  void Increment_Mask(basic::Int16& key);
  void Number_Mask(basic::Int16& key);
  void Date_Mask(basic::Int16& key);
  void Open_Editor_Entry(basic::Int16& key);
  void Type_Entry(basic::Int16& key);
  void Type_Caption(basic::Int16& key);
  void Entry_Tail(basic::Int16& key);
  void Show_Entry(bool fit_width = true);
  void Protected_Cell_Message(const std::string& key_text, bool opens_subworksheet);
  void Move_On();
  void Clear_Or_Restore(basic::Int16& key);
  void Repeat_Previous(basic::Int16& key);
  void Auto_Copy(basic::Int16& key);
  void Undo_Last_Entry();
  void Leave_Window();
  void Entry_Key(basic::Int16& key, basic::Int16 shift);
  void Put_Back_Cell_Type();
  double Cell_Value_Here() const;
  basic::Int16 Row_Type_Here() const;
  bool Few_Item_Blocks() const;
  bool Custom_Rows_Take_Entries(basic::Int16 row);
  bool First_Letter_Selects_Choice(basic::Int16 key, basic::Int16 shift);

  struct Grid_Events : grid::Spread_Events {
    explicit Grid_Events(frmWsTemplate& f) : form(f) {}
    frmWsTemplate& form;
    void Key_Down(basic::Int16& key, basic::Int16 shift) override;
    void Key_Press(basic::Int16& key) override;
    void Key_Up(basic::Int16& key, basic::Int16 shift) override;
    void Edit_Mode(basic::Int32 col, basic::Int32 row, basic::Int16 mode, bool change_made) override;
    void Leave_Cell(basic::Int32 col, basic::Int32 row, basic::Int32 nc, basic::Int32 nr, bool& cancel) override;
    void Draw_Item(basic::Int32 col, basic::Int32 row, grid::Cell_Painter& p, basic::Int32 l, basic::Int32 t, basic::Int32 r,
                   basic::Int32 b, basic::Int32 style) override;
    void Click(basic::Int32 col, basic::Int32 row) override;
    void Dbl_Click(basic::Int32 col, basic::Int32 row) override;
    void Right_Click(basic::Int32 col, basic::Int32 row) override;
    void Selection_Change() override;
    void Text_Tip_Fetch(basic::Int32 col, basic::Int32 row, std::string& tip, bool& show) override;
    void Top_Left_Change(basic::Int32 ol, basic::Int32 ot, basic::Int32 nl, basic::Int32 nt) override;
    void Mouse_Down(basic::Int16 button, basic::Int16 shift, float x, float y) override;
    void Mouse_Move(basic::Int16 button, basic::Int16 shift, float x, float y) override;
    void Mouse_Up(basic::Int16 button, basic::Int16 shift, float x, float y) override;
    void Got_Focus() override;
    void Lost_Focus() override;
  };
  struct Case_Line_Events : grid::Spread_Events {
    explicit Case_Line_Events(frmWsTemplate& f) : form(f) {}
    frmWsTemplate& form;
    void Got_Focus() override;
    void Right_Click(basic::Int32 col, basic::Int32 row) override;
  };

  grid::SpreadModel spread_{40, 127};
  grid::SpreadModel caseline_{21, 1};
  Grid_Events grid_events_{*this};
  Case_Line_Events case_line_events_{*this};
};

// Gives row r of worksheet w a new custom subworksheet of three rows (two blank rows and "Total")
// that takes the row's values under its caption; returns its number, 0 when every record is in
// use (message 52). grid_row is the grid row clicked (a batch input line stands for row r of w);
// 0 takes row r's own grid row.
basic::Int16 Create_Custom_Subworksheet(frmWsTemplate& form, basic::Int16 w, basic::Int16 r, basic::Int32 grid_row = 0);
// The form of a slot as a worksheet window form (null for a slot without one, or with another
// kind of window).
frmWsTemplate* Ws_Form(basic::Int16 slot);
// The active worksheet window's form (gActiveWindow), null when none.
frmWsTemplate* Active_Ws_Form();
// The opener of windows by number (the child window management's): opens or brings up the window
// of a worksheet or special window. The window layer installs it; tests install their own.
std::function<void(basic::Int16)>& Open_Ws_Window_Hook();
// A type flag of an activity (4: Passive or MAPRRA), 0 outside the table.
basic::Int16 Activity_Flag(basic::Int16 activity, basic::Int16 flag);
// Gives the focus back to the window the preparer works in while it is open: the individual
// activities window (false) or the security analyzer (true); a worksheet window activated or
// focused meanwhile keeps nothing of it. The main window installs it.
std::function<void(bool analyzer)>& Working_Window_Focus_Hook();
// Shows (true) or hides the tab strip of the main window: it comes with the first worksheet
// window (when the settings show tabs) and goes with the last window of the specification mode.
// The main window installs it.
std::function<void(bool shown)>& Tab_Strip_Hook();
// Works the watch window's toolbar button whose Alt shortcut is the letter (W, U, D, S, C or H)
// as that shortcut would. The main window installs it.
std::function<void(char letter)>& Watch_Toolbar_Key_Hook();
// The Go To Batch Input Line dialog, shown modal by G on the batch input worksheet; the main
// window installs it.
std::function<void()>& Batch_Line_Dialog_Hook();
// -1 while a window opened from a line of the batch input worksheet (Escape returns there).
extern basic::Int16 gOpenedFromBatch;
// -1 around the drop of the undo records of a row that a subworksheet takes over.
extern basic::Int16 gDroppingRowUndo;
// Registers a form in the first free slot for a worksheet, loads it and makes it the active
// window; returns the slot (0 when the load failed).
basic::Int16 Load_Ws_Form(frmWsTemplate& form, basic::Int16 worksheet);
// The same for a slot the child window management has taken (its record stays as it set it).
basic::Int16 Load_Ws_Form_In_Slot(frmWsTemplate& form, basic::Int16 slot, basic::Int16 worksheet);
// Where the keys the program sends go: the active worksheet window's grid. A caret or editing key
// sent while its editor is open moves the editor's caret or edits its text directly (the handlers'
// masks place the caret this way); any other key arrives as a key of the grid, handlers first.
void Deliver_Sent_Key(const forms::Key_Stroke& key);
// Types keys into the active worksheet window as the keyboard does, one key at a time (tests and
// the menu commands that type into the grid).
void Type_Into_Active_Window(const std::string& keys);
// Runs a handler at an event boundary: a run-time error goes to the error reporter (out of memory
// shows message 609 where the handler answers it so; the caller decides).
void Guard_Handler(const std::function<void()>& handler);
