#pragma once
// The main window's state that the rest of the program reads: the modal count, the start-up flag,
// the measures taken at start-up and the main caption. The window itself (frmMDI) is Qt code; it
// keeps these up to date.

#include <functional>
#include <string>

#include "kvwin/mainwindow/KVMODES.h"  // gModalCount, gMainLoading
#include "platform/basic/basic.h"

// Measures in twips, set by the main window's layout at start-up.
extern basic::Int16 gVScrollWidth;        // width of a vertical scroll bar
extern basic::Int16 gHScrollHeight;       // height of a horizontal scroll bar
extern basic::Int16 gIconWidth;           // the caption bar's icon
extern basic::Int16 gCaptionButtonWidth;  // one caption button
extern basic::Int16 gFrameWidth;          // the window frame
extern basic::Int32 gMainWindowWidth;     // the main window's width

// True while the worksheet list is rebuilt or its current item set.
extern basic::Int16 gListUpdating;

// The main window's caption as the program last set it.
extern std::string gMainCaption;
// Where a new main caption goes; the main window installs it.
std::function<void(const std::string&)>& Main_Caption_Sink();
void Set_Main_Window_Caption(const std::string& caption);
// The width in twips of a text in the system's caption font; the main window installs the real
// measure (the default counts 120 twips a character).
std::function<long(const std::string&)>& Caption_Text_Measure();
long Caption_Text_Width(const std::string& text);

// The main window's outer rectangle in twips (left, top, right, bottom); the main window
// installs it. Without it the rectangle is the primary screen's.
std::function<void(basic::Int32&, basic::Int32&, basic::Int32&, basic::Int32&)>& Main_Window_Frame();
// The width in twips of the monitor that holds the main window.
basic::Int32 Main_Window_Monitor_Width();

// Back to the state before start-up (tests).
void Reset_Main_Window_State();
