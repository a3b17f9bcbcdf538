#pragma once
// The worksheet window slots and their records, as the child window management keeps them: slot 1
// is the main worksheet window; a form's tag holds its slot, its grid's tag the worksheet shown.

#include "platform/basic/basic.h"

struct Ws_Window_Slot {
  basic::Int16 Tag = 0;      // the slot number
  basic::Int16 GridTag = 0;  // the worksheet number the grid shows
};
struct Window_Record {
  basic::Int16 Hidden = 0;  // -1 hidden
  basic::Int16 Free = -1;   // -1 free
  basic::Int16 Kind = 0;    // 0 ordinary, 1 activities, 2 K-1
  basic::Int16 Activity_Item = 0;
  basic::Int16 K1_Item = 0;
};
extern basic::Array1<Ws_Window_Slot> gWsWindows;    // slots 1 to the upper bound
extern basic::Array1<Window_Record> gWindowRecords;  // parallel to gWsWindows

// Opens slot (growing the tables) for the worksheet, visible (tests and the window opener).
void Register_Ws_Window(basic::Int16 slot, basic::Int16 worksheet);
void Reset_Window_Registry();
