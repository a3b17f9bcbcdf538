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
  basic::Int16 Worksheet = 0;         // the worksheet (or item window) the slot was opened for
  basic::Int16 Return_Worksheet = 0;  // the window Escape returns to, 0 by the usual rule
  basic::Int16 Redraw_Depth = 0;      // Grid_ReDraw_Off calls not yet matched
  basic::Int16 Fitted = 0;            // fitted with the refit flag; consumed by the next resize
  basic::Int16 Window_State = 0;      // the form's last window state
  double Left = 0, Top = 0, Width = 0, Height = 0;  // the last normal placement, twips
  double Saved_Width = 0, Saved_Height = 0;        // the size the system tile gave, before the refit
  basic::Int16 Size_Rank = 0, Position_Rank = 0;   // places by size and by position while tiling
  basic::Array1<basic::Int16> Row_Marks{{1, 127}};  // 1: the bulk fill leaves the row alone
};
extern basic::Array1<Ws_Window_Slot> gWsWindows;    // slots 1 to the upper bound
extern basic::Array1<Window_Record> gWindowRecords;  // parallel to gWsWindows

// Opens slot (growing the tables) for the worksheet, visible (tests and the window opener).
void Register_Ws_Window(basic::Int16 slot, basic::Int16 worksheet);
void Reset_Window_Registry();
