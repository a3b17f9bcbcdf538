#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/common/KVPLANSTATE.h"

basic::Int16 gCurrentColumn = 1;
KV_WORKING_STATE(gCurrentColumn);

void Reset_Column_Flags() {
  gColumnProtected.Erase();
  gColumnHidden.Erase();
  gColumnNoPrint.Erase();
  gCaseNoPrint.Erase();
  gShowAllNonresColumns = 0;
  gCurrentColumn = 1;
}
