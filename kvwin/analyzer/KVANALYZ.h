#pragma once
// Security transaction analyzer state other areas read.
#include <functional>

#include "platform/basic/basic.h"

extern basic::Int16 gAnalyzerWindowOpen;  // -1 while the analyzer window is loaded

// The analyzer window's own menus in the main window's menu bar (Edit, Print, Close, Help, and the
// hidden one whose item is the F2 key) shown or hidden: print preview hides them while it shows,
// so that they neither show nor act on the window hidden behind the pages. The window installs
// what does it while it is open.
std::function<void(bool shown)>& Analyzer_Menus_Hook();
void Show_Analyzer_Menus(bool shown);
