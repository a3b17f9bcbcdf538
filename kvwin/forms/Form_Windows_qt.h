#pragma once
// What the program's start-up installs of the tax form windows: the windows as the contents of
// the main window's 4868, 1040-ES and W-4 windows, the clipboard of their page pictures, and the
// Copy command of an active form window.

// Installs the form windows into the window table's screen (after the main window exists) and the
// page picture clipboard.
void Install_Form_Windows();
// The main window's Copy command while a form window is active: its page goes to the clipboard.
// False when the active window is no form window.
bool Copy_Form_Window_Page();
// Whether a form window's Next Page and Previous Page toolbar buttons are enabled (the 1040-ES
// and W-4 windows); false for any other window.
class QWidget;
bool Form_Window_Page_Buttons(QWidget* content, bool& next, bool& previous);
// The Edit menu's Next and Previous while a 1040-ES or W-4 window is the content: presses that
// window's Next Page (next set) or Previous Page toolbar button when it is enabled, as its Alt
// key does. False when the content is no such window.
bool Press_Form_Window_Page_Button(QWidget* content, bool next);
