#pragma once
// The loops the link deleters and tests share: over the live records of the remote table, then of
// the planner table, each bound read once at the start (a deletion only marks a record free).

#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVVIRLNK.h"

// Deletes the live remote links, then the live planner links, that `hit` picks (either table can
// be left out); a planner link's deletion sets gLinksChanged.
template <class Hit>
void Delete_Links_Where(Hit hit, bool remote = true, bool planner = true) {
  if (remote) {
    const basic::Int16 n = Remote_Link_Count();
    for (basic::Int16 i = 1; i <= n; ++i)
      if (Remote_Link_Live(i) && hit(gRemoteLinks[i])) Delete_Remote_Link(i);
  }
  if (!planner) return;
  const basic::Int16 m = Viruruz_Link_Count();
  for (basic::Int16 i = 1; i <= m; ++i)
    if (Viruruz_Link_Live(i) && hit(gViruruzLinks[i])) {
      Delete_Viruruz_Link(i);
      gLinksChanged = basic::True;
    }
}

// True at the first live link, in the same order, that `hit` picks.
template <class Hit>
bool Any_Link_Where(Hit hit, bool remote = true, bool planner = true) {
  if (remote) {
    const basic::Int16 n = Remote_Link_Count();
    for (basic::Int16 i = 1; i <= n; ++i)
      if (Remote_Link_Live(i) && hit(gRemoteLinks[i])) return true;
  }
  if (!planner) return false;
  const basic::Int16 m = Viruruz_Link_Count();
  for (basic::Int16 i = 1; i <= m; ++i)
    if (Viruruz_Link_Live(i) && hit(gViruruzLinks[i])) return true;
  return false;
}
