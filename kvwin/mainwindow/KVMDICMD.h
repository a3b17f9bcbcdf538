#pragma once
// The main window's commands that need no window of their own: closing the program, the file
// commands, the display switches, and the plain word for a feature this build does not have yet.

#include <functional>
#include <string>

#include "platform/basic/basic.h"

// Message 971: the feature (its menu name) is not available in this version.
void Show_Not_Available(const std::string& feature);

// What the close asks of the windows; the main window installs them.
struct Main_Window_Ops {
  std::function<bool()> preview_shown;     // the print preview toolbar shows
  std::function<void()> close_preview;
  std::function<void()> focus_print_dialog;
  std::function<void()> unload_activities;  // the individual activities window
  std::function<void()> unload_analyzer;    // the security transaction analyzer
  std::function<void()> exit_spec_mode;     // Spec mode's own Close command
  std::function<void()> commit_active;      // the active child window's pending entry
  std::function<bool()> start_tip_timer;    // false when the tip timer was running already
};
Main_Window_Ops& Main_Window_Hooks();

#include "kvwin/mainwindow/KVPRINTLIST.h"  // gPrintDialogOpen
// 0 none; -1 or 1 after a worksheet was opened on request: the next tip-timer tick gives its grid
// the focus (1: the request switched the timer on, and the tick switches it off again).
extern basic::Int16 gGridFocusRequest;
extern basic::Int16 gEraseDone;        // the Erase dialog carried out an erase

// The QueryUnload of the main window: unload_mode 0 is the close box, Alt+F4 or Exit. Leaves a
// special mode first (and, for mode 0, goes no further); commits the active cell; asks whether to
// save (Cancel keeps the program running and the plan as it was); then shuts down.
void Main_Window_Query_Unload(basic::Int16& cancel, basic::Int16 unload_mode);

// Send As KV Attachment: the saved client file goes to the desktop's mail program as the
// attachment of a new message. A plan never saved is saved first (message 550, then Save As); a
// changed plan is offered for saving; nothing is sent when no file results or the user cancels.
// `owner` is the main window, the parent of the mail messages.
void Send_KV_Attachment(void* owner);
// Edit > Clear Or Restore Prior Value: the value the active cell held when the Edit menu opened
// (before the menu committed what was typed) goes back into the cell and the plan is calculated
// with it; the grid's C command then offers that value as the entry, or clears the entry when
// nothing had been typed. False when no worksheet window is active.
bool Restore_Prior_Cell_Value();
// After the case titles changed or a case moved: what shows the cases again (the open undo list,
// the graph, the letter's links) is built anew, and an open 4868, 1040-ES or W-4 window, laid out
// for the old cases, is closed; when it was the active window the first worksheet window takes its
// place in the window state it had.
void Redisplay_After_Case_Change();

// New client file (the four New items): false when the user cancelled at the save question, and
// while the state specifications mode is on (nothing happens then).
bool New_Plan();
// A start without a plan to open: the plan New gives, calculated and unchanged.
void Start_With_New_Plan();
// Erase command: the save question, the Erase dialog (the window layer shows it; it returns
// whether the dialog was shown), the clearing of the plan after a completed erase.
void Erase_Command(const std::function<void()>& show_dialog);
// The Erase dialog's OK: kind 1 data, 2 data and custom worksheets; false when its confirmation
// was cancelled (the dialog stays open).
bool Erase_Dialog_OK(basic::Int16 kind);
// A recent-files entry 1-4.
void Open_Recent_File(basic::Int16 entry);
void Menu_File1_Click();
// Opens the plan that waited while the program was busy, once a child window's grid has the
// focus outside state-specifications mode: the name is taken first, then the save question.
void Open_Pending_File();
// After a plan was read: every built-in worksheet in use takes its place in the worksheet tree
// again, so that the rows it feeds count as fed and its values reach the calculation (a plan file
// keeps which worksheets are in use, not the row types of their parents).
void Reconnect_Worksheets_In_Use();
// After the Colors dialog (the gradient setting as it was before it): when anything changed, the
// worksheet list and the grids are drawn again in the new colours and the active cell stays.
void After_Colors_Dialog(basic::Int16 gradient_before);
// Every worksheet window's grid rebuilt in the present colours and row height; the reference
// window (the active worksheet window, else window 1) keeps its active cell.
void Apply_Colors();
// Takes "/GOTOWS(" n ")" out of gCommandLine (n is the result, 0 when absent or not a number),
// then one pair of surrounding quotes and the blanks around the name; the name then takes the
// letter case the file system gives its folders and file (not in the batch conversion).
basic::Int16 Parse_Command_Line();
// A request from outside: message 1024 opens the worksheet wparam; an activation of the program
// (message 28) takes the handed-over command line: a worksheet, or a plan to open now or later.
constexpr basic::Int32 kOpenWorksheetRequest = 1024;
constexpr basic::Int32 kActivateRequest = 28;
void Handle_Form1_Request(basic::Int32 message, basic::Int32& wparam);
// Merge command with its refusals.
void Merge_Command();

// Display switches of the Options menu (the items' checks follow the settings).
void Sync_Option_Checks();
void Toggle_Save_Desktop();
void Toggle_View_Filename();
void Mark_Plan_Changed();

void Reset_Main_Window_Commands();
