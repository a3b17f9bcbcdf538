// The row format class of a cell (kept apart from the other row tests: it follows custom
// subworksheets up the subworksheet tree).
#include "kvwin/activities/KVK1.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVMODEL.h"
#include "kvwin/model/KVROWTST.h"

// The worksheet and row whose pair opens a subworksheet (the subworksheet tree).
void Find_Parent_Row(basic::Int16& subworksheet, basic::Int16& parent, basic::Int16& row);

void Row_Format_Class(Int16 worksheet, Int16& parent, Int16& row, Int16& format_class) {
  Model_Trap_Void([&] {
    format_class = 0;
    Int16 w = worksheet;
    // A custom subworksheet, also one nested in another, takes the class of the built-in row at
    // the top of its chain.
    while (w >= gFirstCustomWs && w <= gLastCustomWs) {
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
