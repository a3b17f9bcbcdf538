#include "kvwin/specs/KVSPECS.h"

basic::Array1<basic::Int16> gSpecYears{{1, 20}};
basic::Array1<basic::Int16> gSpecFirstYear{{1, 20}};
basic::Array1<std::string> gSpecDescription{{1, 20}};
basic::Int16 gSpecSlot = 0;
basic::Int16 gSpecPrintYears = 0;

void Reset_Spec_Globals() {
  gSpecYears.Erase();
  gSpecFirstYear.Erase();
  gSpecDescription.Erase();
  gSpecSlot = 0;
  gSpecPrintYears = 0;
}
