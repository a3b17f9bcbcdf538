// The activity view flags and title suffix that the worksheet tree, undo and print code read.

#include "kvwin/activities/KVACTSTB.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/files/KVOLDROWS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/startup/KVINIT.h"
#include "kvwin/plan/KVPLAN.h"

#include <algorithm>
#include "kvwin/model/KVTABLES.h"
#include "kvwin/print/KVPRTWS.h"

using basic::Int16;

basic::Array1<Int16> gActivityViewFlags{{0, 1}};
KV_PLAN_STATE(gActivityViewFlags);
std::string gActivityTitleSuffix;
KV_PLAN_STATE(gActivityTitleSuffix);
std::vector<Sign_Rule_Call> gSignRuleCalls;
KV_WORKING_STATE(gSignRuleCalls);

void Reset_Activity_Stand_In() {
  Clear_K1_Posting_Tables();
  gK1Blocks.Erase();
  gCurrentItemWindow = 0;
  gActivityViewFlags.Erase();
  gActivityTitleSuffix.clear();
  gSignRuleCalls.clear();
}
