#pragma once
// Stand-in for the main window's modes that the worksheet model reads. The main window code
// replaces this file.

#include "platform/basic/basic.h"

extern basic::Int16 gSpecMode;          // -1 while state-specifications mode is on
extern basic::Int16 gRowNumbersShown;   // View Worksheet Row Numbers
