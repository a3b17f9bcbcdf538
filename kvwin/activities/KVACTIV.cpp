// Individual activity state.
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/common/KVPLANSTATE.h"

basic::Int16 gCurrentActivity = 0;
KV_PLAN_STATE(gCurrentActivity);
basic::Int16 gActivityCount = 0;
KV_PLAN_STATE(gActivityCount);
basic::Int16 gActivityItemCount = 0;
KV_PLAN_STATE(gActivityItemCount);

void Reset_Activity_State() {
  gCurrentActivity = 0;
  gActivityCount = 0;
  gActivityItemCount = 0;
}
