#pragma once
// Which items of the Edit menu fit the active child window: the items shown for its kind, and the
// items enabled, checked and captioned for its active cell each time the menu opens. The rules
// take what they read as plain facts, so that a table of window kinds, row types and flags gives
// the menu state; Set_Edit_Menu gathers the facts from the program's state.

#include <functional>
#include <string>

#include "platform/basic/basic.h"

// The kind of a child window by its form's Tag.
enum class Child_Kind { Worksheet, Letter, Graph, X4868, Es1040, W4, Other };
// numeric: the Tag is a number (a worksheet window; its slot).
Child_Kind Child_Kind_Of_Tag(const std::string& tag, bool& numeric);

// Steps 3 and 4 of the shown-items rule: help topics and visibility by kind.
void Show_Edit_Items_For(Child_Kind kind, bool numeric, bool caption_edit);

// What the enabled-items rules read of the active window and its active cell.
struct Edit_Menu_Facts {
  Child_Kind kind = Child_Kind::Worksheet;
  bool caption_edit = false;      // a custom subworksheet row caption is being edited
  bool minimized = false;         // the active child window
  bool increase_started = false;  // an "I=" entry is being typed
  // The active cell (worksheet and other windows).
  basic::Int16 row_type = 0;      // as read
  bool protected_cell = false;    // protected outside state-specifications mode
  bool first_year_only = false;
  bool custom_fed = false;        // the row opens a custom subworksheet
  bool spread = false;            // values spread over annualization periods
  basic::Int16 worksheet = 1;
  basic::Int16 column = 1;        // display column
  basic::Int16 data_column = 1;   // the plan's column it shows (0: none)
  basic::Int16 data_row = 1;
  bool no_entry_ws = false;
  bool block_selected = false;
  bool clipboard_text = false, clipboard_link = false;
  basic::Int16 undo_head = 0;
  basic::Int16 column_count = 1;
  bool multi_nonresident = false;
  basic::Int16 num_cases = 1, num_years = 1, data_layout = 0;
  bool any_dde_links = false;
  basic::Int16 record_kind = 0;   // 1 for an activities window
  basic::Int32 grid_row_count = 0;
  bool can_edit_case_titles = true, can_move_case = true;
  // Caption-edit state.
  basic::Int32 grid_row = 2, grid_max_rows = 10;
  basic::Int16 worksheet_row_count = 0;
  bool row49_is_title = false;    // row 49 of the custom subworksheet has row type 3
  bool caption_text = false;      // the caption after its two-character mark is not empty
  // 1040-ES and W-4 windows: their Next and Previous buttons.
  bool next_button = false, previous_button = false;
  // Client letter window.
  bool letter_can_undo = false, letter_empty = true, letter_selection = false;
  bool head_foot_down = false, find_text = false, text_after_selection = false, text_before_selection = false;
  bool std_toolbar = true, format_toolbar = true, ruler = true;
  bool bold = false, italic = false, underline = false, paragraph_down = false, links_down = false;
  bool any_letter_links = false;
};

// Steps 2 to 11 of the Edit menu's Click after the commit, on the facts.
void Apply_Edit_Menu_Rules(const Edit_Menu_Facts& f);

// What the menu code reads of the active child window; the main window installs it.
struct Active_Child {
  bool exists = false;
  std::string tag;
  bool minimized = false;
  // A 1040-ES or W-4 window: whether its toolbar's Next Page and Previous Page buttons are enabled.
  bool next_page = false, previous_page = false;
};
std::function<Active_Child()>& Active_Child_Hook();
// The clipboard's formats: 1 text, -16640 the link format; the window layer installs it.
std::function<bool(basic::Int32 format)>& Clipboard_Has_Format_Hook();
// Gives worksheet window 1 the focus (creating it first when its slot is empty).
std::function<void()>& Focus_First_Worksheet_Hook();

extern basic::Int16 gEditMenuOpen;      // -1 while the Edit menu commits the pending entry
extern double Edit_Menu_Cell_Value;     // the active cell's value when the Edit menu last opened
// The cell that value is of (worksheet, row and data column as one key), -1 when the menu's
// opening took none: Clear Or Restore puts the value back only into that cell.
extern basic::Int32 Edit_Menu_Cell_Key;
basic::Int32 Edit_Menu_Key_Of(basic::Int16 worksheet, basic::Int16 row, basic::Int16 data_column);

// The shown items for the active child window (child activation and focus).
void Update_Menus_For_Active_Window();
// The Click of Menu_Edit: commit, then the enabled items for the active window and cell.
void Set_Edit_Menu();
// The Click of Menu_File and Menu_Options: commit unless a caption is being edited.
void Commit_For_Menu();
// The Click of Menu_Help: commit; Help For Current Row and Merge Conflict Log.
void Set_Help_Menu();
// The Send To menu as it opens: in the online client Send As PDF Attachment is offered where the
// online store allows plans to be mailed.
void Set_Send_Menu();
// The Click of Menu_Window: commit; captions, enabled and checked states of the Worksheets menu.
void Set_Window_Menu();

void Reset_Menu_State();
