#pragma once
// The watch list: up to 10 watched cells, each row x 256 + worksheet (0 = empty); shown as
// worksheet -5 in the watch panel at the bottom of the main window.

#include "platform/basic/basic.h"

extern basic::Array1<basic::Int16> gWatchList;  // 1-10
extern basic::Int16 gWatchCount;
extern basic::Int16 gWatchShown;  // -1 while the watch panel with the watch window is shown
extern basic::Int16 gWatchSlot;   // the window slot of the watch window while it is shown
// The watch panel as the main window shows it (twips): the height of its toolbar, over the watch
// window, and of the whole panel; 0 while there is no panel.
extern basic::Int32 gWatchToolbarHeight;
extern basic::Int32 gWatchPanelHeight;

void Reset_Watch_List();
