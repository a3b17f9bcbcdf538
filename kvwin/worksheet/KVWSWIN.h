#pragma once
// The worksheet window's shared state: the active cell, the pending entry and its editor entries,
// the cursor flags, the grid text conventions and the window sizes every worksheet window reads,
// and the title of a window that shows an activity or K-1 item.

#include <string>

#include "kvwin/mainwindow/KVMDI.h"  // gVScrollWidth, gHScrollHeight
#include "platform/basic/basic.h"

// The active cell of the active worksheet window.
struct Cell_Address {
  basic::Int16 Worksheet = 0;
  basic::Int16 Row = 0;
  basic::Int16 Column = 0;
};
extern Cell_Address gCurrentCell;
// The window slot whose grid gCurrentCell was entered in: a window whose grid takes keys while
// another window's cell is the current one enters its own active cell first.
extern basic::Int16 gCurrentCellSlot;

// ---- the pending entry ---------------------------------------------------------------------------
extern std::string gEntryText;            // the active cell's pending entry
extern basic::Int16 gEntryIsStoredValue;  // -1 while gEntryText is still the stored value
extern basic::Int16 gIncrementEntry;      // an "I=" entry is open in the editor
extern std::string gIncrementText;        // its amount (kept as the last increment)
extern basic::Int16 gMenuKeyPending;      // a menu sent the command letter now arriving
extern basic::Int16 gAutoCopyShift;       // auto copy kind: 0 case, 1 same year, 2 all, 3 every Nth
extern basic::Int16 gAutoCopyKind;        // kind a menu asked for: -1 case, 1 year, 2 all; 0 none
extern basic::Int16 gAutoCopyAll;         // an auto copy stored a value: every column recalculates
extern std::string gCalculatorValue;      // the number handed to and from the math calculator
extern basic::Int16 gCalculatorEntered;

// ---- cursor flags --------------------------------------------------------------------------------
extern basic::Int16 gMoveDirection;        // 1 right, 2 down, 3 left, 4 up, 0 not set (right)
extern basic::Int16 gGoToExactCell;        // the next Go_To_Cell lands on the given cell itself
extern basic::Int16 gGridMouseDown;        // a mouse button is down on a grid
extern basic::Int16 gShowingRowSelection;  // a row is shown selected under a question
extern basic::Int16 gSuppressScrollSync;   // the program itself moves the active cell
extern basic::Int16 gRebuildingGrid;       // an open window's grid is rebuilt in place
extern basic::Int16 gCustomCaptionEdit;    // a custom subworksheet's caption is being edited
extern basic::Int16 gNewCustomWs;          // a custom subworksheet was just created
extern std::string gNewCustomWsCaption;
extern basic::Int16 gPendingColumn;        // the column the next got-focus moves to
extern basic::Int16 gPendingRow;
extern basic::Int16 gCloseOrMinimize;      // Escape: 0 stays open, 1 closes, 2 minimizes
extern basic::Int16 gFillMessageActive;    // a grid-load message is on screen
extern basic::Int16 gRecolorPending;       // the colour dialog asked for a recolouring
extern basic::Int16 gChangingFont;         // Change_Screen_Font_Size re-lays out the windows
extern basic::Int16 gChangingFontSize;     // the screen font size changes (no value loads)
extern basic::Int16 gSkipGridFocus, gMessageFocus, gRefreshOnActivate;

// ---- grid text conventions and sizes ------------------------------------------------------------
extern std::string gNumberSuffix;       // follows every number or date in a cell: two blanks
extern std::string gEditMask;           // the entry mask of amount cells
extern basic::Int32 gGridRowHeight;     // one grid row and a pixel, twips

// ---- window opening -------------------------------------------------------------------------------
extern basic::Int16 gLoadingSlot;       // the slot a loading window takes
extern basic::Int16 gOpenWorksheet;     // the window number it shows
extern basic::Int16 gSuspendGridLayout;

// The title of a worksheet window: for the K-1 worksheet 64 the name of the item's activity and
// " - Nonpassive Items"; for the activity worksheet 84 (item: an activity item window number) the
// name of the activity that owns the item; else Ws_Title. A trailing ": " is dropped.
std::string Worksheet_Title_With_Item(basic::Int16 worksheet, basic::Int16 item);

// Everything above back to its start (tests, new plan).
void Reset_Worksheet_Window_State();
