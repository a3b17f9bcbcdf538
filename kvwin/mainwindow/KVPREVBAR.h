#pragma once
// The preview toolbar (twelve buttons under the standard toolbar in print preview), leaving the
// preview, and the checks that run before anything is printed, previewed or sent. While pages are
// still being rendered, Print, Send and Close stop the render and leave their key for the replay.

#include <functional>
#include <string>

#include "platform/basic/basic.h"

// What the toolbar reaches of the main window and its dialogs; the window layer installs it.
struct Preview_Host {
  std::function<void()> show_print_dialog;   // Print_Frm (not waited for)
  std::function<void()> show_analyzer_setup; // Trans_Opts_Frm, modal
  std::function<void()> show_page_setup;     // Print_Options_Frm, modal
  std::function<void()> choose_font;         // the printer and preview font, modal
  std::function<basic::Int32()> preview_width;  // the PREVIEW window's width (0 before its layout)
  std::function<bool(basic::Int16 button)> button_enabled;
  std::function<void(basic::Int16 button)> focus_button;
  std::function<void()> focus_preview;
  std::function<bool()> list_panel_visible;
  // Leaving the preview: Enter and Esc no longer press buttons 0 and 10; the list panel, the
  // preview toolbar and the page-count panel hidden (its label emptied); the PREVIEW window unloaded.
  std::function<void()> leave_preview_window;
  // The list's two caption labels read " Worksheets" again, their panels and Close buttons in the
  // desktop's inactive-caption colour.
  std::function<void()> restore_list_captions;
  std::function<void()> fit_watch_panel;
  std::function<void()> menus_changed;  // the menu bar follows the menu model
  std::function<void()> focus_active_child;
  std::function<void()> print_style_dialog;    // the Page Style dialog after message 147
};
Preview_Host& Preview_Window_Host();

// The page-count label of the panel under the preview ("Page 2 of 5"); the window shows it.
extern std::string gPageCountCaption;

void Preview_Toolbar_Click(basic::Int16 index);
// A key pressed while a preview toolbar button has the focus works as in the preview.
void Preview_Toolbar_Key_Down(basic::Int16 index, basic::Int16& key_code, basic::Int16& shift);
void Close_Preview();
// The checks before printing: the plan recalculated, the messages about the plan, the state
// worksheets, and the page style question.
void Pre_Print_Mesg();
// The state worksheet check alone: the message shown (508, 509) or 0.
basic::Int16 State_Worksheet_Print_Check();
