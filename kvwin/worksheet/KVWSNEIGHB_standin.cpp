// KV_STANDIN: least forms of the neighbouring services the worksheet window calls (help topics,
// custom subworksheet rows) until their areas are built.
#include "kvwin/worksheet/KVWSNEIGHB.h"

#include "kvwin/common/KVHELPER.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/worksheet/frmWsTemplate.h"

using basic::Int16;
using basic::Int32;



Int16 Is_Watch_Window(const frmWsTemplate& form) { return basic::Bool(form.Worksheet() == kWatchListWs); }

Int16 gSavedWindowCount = 0;
Int16 gReshowingWindows = 0, gHidingWindows = 0, gArranging = 0;
Int16 gStartupDone = basic::True;
