// The watch list.
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/common/KVPLANSTATE.h"

basic::Array1<basic::Int16> gWatchList{{1, 10}};
KV_PLAN_STATE(gWatchList);
basic::Int16 gWatchCount = 0;
KV_PLAN_STATE(gWatchCount);
basic::Int16 gWatchShown = 0;
KV_PROGRAM_STATE(gWatchShown);
basic::Int16 gWatchSlot = 0;
KV_PROGRAM_STATE(gWatchSlot);
basic::Int32 gWatchToolbarHeight = 0;
KV_PROGRAM_STATE(gWatchToolbarHeight);
basic::Int32 gWatchPanelHeight = 0;
KV_PROGRAM_STATE(gWatchPanelHeight);

void Reset_Watch_List() {
  gWatchList.Erase();
  gWatchCount = 0;
}
