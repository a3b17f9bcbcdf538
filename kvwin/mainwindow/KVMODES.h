#pragma once
// The main window's state that other areas read: modal count, modes and start-up flags.

#include <functional>

#include "platform/basic/basic.h"

extern basic::Int16 gModalCount;       // open modal windows and message boxes
extern basic::Int16 gSpecMode;         // -1 in state-specifications mode
extern basic::Int16 gMainLoading;      // the main window's Load step is running
extern basic::Int16 gRowNumbersShown;  // View Worksheet Row Numbers
extern basic::Int16 gPreviewToolbarVisible;  // the preview toolbar panel shows (print preview)

// The system beep; the window layer installs it.
std::function<void()>& Beep_Hook();
void Beep();

void Reset_Main_Modes();
