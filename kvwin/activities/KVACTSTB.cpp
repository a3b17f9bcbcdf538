// Activity helpers used by the worksheet tree and undo code (stand-in; see the header).

#include "kvwin/activities/KVACTSTB.h"

#include "kvwin/activities/KVK1.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/print/KVPRTWS.h"

using basic::Int16;

basic::Array1<Int16> gActivityViewFlags{{0, 1}};
std::string gActivityTitleSuffix;
std::vector<Sign_Rule_Call> gSignRuleCalls;

void Show_Activity_Items(Int16 item_window) {
  Int16 activity = gActivityViewFlags(1) != 0 ? static_cast<Int16>(item_window - 213)
                                               : gItemActivity(item_window - 213);
  gWsTitle = "Activity" + basic::Str(activity);
  gActivityTitleSuffix.clear();
  gCurrentItemWindow = item_window;
}

void Enforce_Row_Sign_Rules(Int16& worksheet, Int16& row, Int16& worksheet_filter) {
  gSignRuleCalls.push_back({worksheet, row, worksheet_filter});
}

void Reset_Activity_Stand_In() {
  Clear_K1_Posting_Tables();
  gK1Blocks.Erase();
  gCurrentItemWindow = 0;
  gActivityViewFlags.Erase();
  gActivityTitleSuffix.clear();
  gSignRuleCalls.clear();
}
