// The defaults of a new or reset plan (kept apart from the worksheet defaults: it activates
// worksheets through the access paths).
#include <string>

#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVDEFLT.h"
#include "kvwin/model/KVMODEL.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/plan/KVPLAN.h"

void Set_New_Plan_Defaults() {
  Model_Trap_Void([] {
    if (gWorksheetInUse(12) >= 0) {
      if (gCellValues(1, 1, 1) == 0) gCellValues(1, 1, 1) = 2;
      gCellValues(21, 1, 1) = gCellValues(1, 1, 1);
    }
    Activate_Worksheet(" 12");
    Activate_Worksheet(" 21");
    for (Int16 c = 2; c <= gColumnCount; ++c) {
      gCellValues(21, 1, c) = 1;
      gCellValues(1, 1, c) = 1;
      if (gWorksheetInUse(48) < 0) gCellValues(48, 1, c) = 1;
      if (gWorksheetInUse(35) < 0) gCellValues(35, 1, c) = 1;
      if (gWorksheetInUse(148) < 0) gCellValues(148, 1, c) = 1;
      // Row 3 of worksheet 21 (the taxpayer can be claimed as a dependent) keeps what the user
      // answered: a new plan does not make its later years dependents.
    }
    Copy_Row_Values(21, 1, 1, 1);
  });
}
