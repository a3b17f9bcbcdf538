// The watch list.
#include "kvwin/mainwindow/KVWATCH.h"

basic::Array1<basic::Int16> gWatchList{{1, 10}};
basic::Int16 gWatchCount = 0;
basic::Int16 gWatchShown = 0;
basic::Int16 gWatchSlot = 0;
basic::Int32 gWatchToolbarHeight = 0;
basic::Int32 gWatchPanelHeight = 0;

void Reset_Watch_List() {
  gWatchList.Erase();
  gWatchCount = 0;
}
