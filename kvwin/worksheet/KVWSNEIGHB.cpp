// Flags of the worksheet window's neighbours and the watch window test; the link colouring of
// cells is the link tables' (KVLINKTB).
#include "kvwin/worksheet/KVWSNEIGHB.h"

#include "kvwin/common/KVHELPER.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/worksheet/frmWsTemplate.h"

using basic::Int16;

Int16 gReturnToActivities = 0, gOpenFromList = 0;

Int16 Is_Watch_Window(const frmWsTemplate& form) { return basic::Bool(form.Worksheet() == kWatchListWs); }

Int16 gSavedWindowCount = 0;
Int16 gReshowingWindows = 0, gHidingWindows = 0, gArranging = 0;
Int16 gStartupDone = basic::True;
