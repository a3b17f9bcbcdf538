// Individual activity state.
#include "kvwin/activities/KVACTIV.h"

basic::Int16 gCurrentActivity = 0;
basic::Int16 gActivityCount = 0;
basic::Int16 gActivityItemCount = 0;

void Reset_Activity_State() {
  gCurrentActivity = 0;
  gActivityCount = 0;
  gActivityItemCount = 0;
}
