#include "kvwin/worksheet/KVCOLS.h"

basic::Int16 gCurrentColumn = 1;

void Reset_Column_Flags() {
  gColumnProtected.Erase();
  gColumnHidden.Erase();
  gColumnNoPrint.Erase();
  gCaseNoPrint.Erase();
  gShowAllNonresColumns = 0;
  gCurrentColumn = 1;
}
