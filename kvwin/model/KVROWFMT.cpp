// The row format class of a cell (kept apart from the other row tests: it follows custom
// subworksheets up the subworksheet tree).
#include "kvwin/activities/KVK1.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVMODEL.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/model/KVWSTREE.h"

void Row_Format_Class(Int16 worksheet, Int16& parent, Int16& row, Int16& format_class) {
  Model_Trap_Void([&] {
    format_class = 0;
    Int16 w = worksheet;
    // A custom subworksheet, also one nested in another, takes the class of the built-in row at
    // the top of its chain. A chain longer than the number of custom subworksheets loops (a
    // damaged pair list) and ends without a class.
    const int most_steps = gLastCustomWs - gFirstCustomWs + 1;
    for (int steps = 0; w >= gFirstCustomWs && w <= gLastCustomWs; ++steps) {
      if (steps == most_steps) return;
      Find_Parent_Row(w, parent, row);
      w = parent;
    }
    const Int16 d = parent;
    Int16 t = 0;
    if (d >= kFirstItemWindow && d <= gLastItemWindow)
      t = gItemColumnStates(d - 213, row);
    else if (d > 0 && !(d >= gFirstCustomWs && d <= gLastCustomWs) && row >= 1 && row <= gWorksheetRowCount(d))
      t = Row_Type_Of(d, row);
    switch (t) {
      case rtChoice:
      case rtChoiceFed: format_class = 5; break;
      case rtFirstYearOnly:
      case rtFirstYearFed: format_class = 6; break;
      case rtPlainInput:
      case rtPlainFed: format_class = 9; break;
      default: break;
    }
  });
}
