#include "kvwin/specs/KVSPECS.h"
#include "kvwin/common/KVPLANSTATE.h"

basic::Array1<basic::Int16> gSpecYears{{1, 20}};
KV_PLAN_STATE(gSpecYears);
basic::Array1<basic::Int16> gSpecFirstYear{{1, 20}};
KV_PLAN_STATE(gSpecFirstYear);
basic::Array1<std::string> gSpecDescription{{1, 20}};
KV_PLAN_STATE(gSpecDescription);
basic::Int16 gSpecSlot = 0;
KV_PLAN_STATE(gSpecSlot);
basic::Int16 gSpecPrintYears = 0;
KV_WORKING_STATE(gSpecPrintYears);

void Reset_Spec_Globals() {
  gSpecYears.Erase();
  gSpecFirstYear.Erase();
  gSpecDescription.Erase();
  gSpecSlot = 0;
  gSpecPrintYears = 0;
}
