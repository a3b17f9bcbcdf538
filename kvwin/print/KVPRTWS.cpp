#include "kvwin/print/KVPRTWS.h"

#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

basic::Array1<basic::Int16> gPrintingSubws{{0, 1}};
basic::Int16 gPathWs = 0;
std::string gWsTitle;
basic::Array1<basic::Int16> gWsPrintFlags{{0, 814}};

basic::Int16 Is_Ws_Empty(basic::Int16 worksheet, basic::Int16& print_zero) {
  (void)print_zero;
  for (basic::Int16 r = 1; r <= gWorksheetRowCount(worksheet); ++r)
    for (basic::Int16 c = 1; c <= gColumnCount; ++c)
      if (Cell_Value(worksheet, r, c) != 0) return basic::False;
  return basic::True;
}

void Reset_Print_State() {
  gPrintingSubws.Erase();
  gPathWs = 0;
  gWsTitle.clear();
  gWsPrintFlags.Erase();
}
