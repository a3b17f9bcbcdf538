// Flags of the worksheet window's neighbours and the watch window test; the link colouring of
// cells is the link tables' (KVLINKTB).
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVHELPER.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/worksheet/frmWsTemplate.h"

using basic::Int16;

Int16 gReturnToActivities = 0, gOpenFromList = 0;
KV_PROGRAM_STATE(gOpenFromList, gReturnToActivities);

Int16 Is_Watch_Window(const frmWsTemplate& form) { return basic::Bool(form.Worksheet() == kWatchListWs); }

Int16 gSavedWindowCount = 0;
KV_PROGRAM_STATE(gSavedWindowCount);
Int16 gReshowingWindows = 0, gHidingWindows = 0, gArranging = 0;
KV_PROGRAM_STATE(gArranging, gHidingWindows, gReshowingWindows);
Int16 gStartupDone = basic::True;
KV_PROGRAM_STATE(gStartupDone);
