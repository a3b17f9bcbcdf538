#pragma once
// The link messages shown since the log was cleared, in order; the calculation's own notices about
// the plan are left out.
#include <cstdlib>
#include <set>
#include <vector>

#include "kvwin/common/KVMSG.h"

inline std::vector<basic::Int16> Shown_Link_Messages() {
  static const std::set<int> link_messages{138, 139, 141, 167, 179, 289, 351, 378, 523, 647, 668, 687, 689,
                                           690, 692, 693, 694, 720, 722, 723, 724, 727, 737, 765, 801};
  std::vector<basic::Int16> n;
  for (const auto& m : Shown_Message_Log())
    if (link_messages.count(std::abs(m.first))) n.push_back(m.first);
  return n;
}
