#pragma once
// The open plan kept before a client file is read and put back when the read fails, so that a
// refused file leaves the plan as it was. What is kept is every variable registered as plan state.
// A plan read (not a merge, a letter template or a specification read on its own) takes the large
// tables whole when it starts from the new plan, instead of copying them before.
#include <memory>

#include "kvwin/common/KVPLANSTATE.h"

// A plan read also sets the open plan's link conversations aside, so that the file's links get
// their own; putting the plan back gives the plan its conversations again.
struct Plan_Snapshot {
  std::shared_ptr<plan_state::Kept_Plan> kept;
  bool conversations_aside = false;
};
Plan_Snapshot Take_Plan_Snapshot();
void Restore_Plan_Snapshot(Plan_Snapshot& snapshot);
// The start of a plan read: every plan variable gets its new-plan value; the open plan's values stay
// with the read's snapshot until the read ends.
void Start_Plan_Read_From_New_Plan();
