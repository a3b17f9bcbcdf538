#pragma once
// A copy of the open plan's tables, taken before a client file is read and put back when the read
// fails, so that a refused file leaves the plan as it was.
#include <functional>
#include <vector>

struct Plan_Snapshot {
  std::vector<std::function<void()>> restore;
};
Plan_Snapshot Take_Plan_Snapshot();
void Restore_Plan_Snapshot(Plan_Snapshot& snapshot);
