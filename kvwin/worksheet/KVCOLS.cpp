#include "kvwin/worksheet/KVCOLS.h"

basic::Int16 gRevealHiddenColumns = 0;
basic::Int16 gCurrentColumn = 1;

basic::Int16 Is_Column_Hidden(basic::Int16& column, basic::Int16 worksheet, basic::Array1<basic::Int16>& flags) {
  (void)worksheet;
  (void)flags;
  if (gRevealHiddenColumns) return basic::False;
  return basic::Bool(gColumnHidden(column) != 0);
}

void Reset_Column_Flags() {
  gColumnProtected.Erase();
  gColumnHidden.Erase();
  gColumnNoPrint.Erase();
  gCaseNoPrint.Erase();
  gRevealHiddenColumns = 0;
  gCurrentColumn = 1;
}
