// Stand-in for the DDE link column routines over the remote link table; the DDE links code
// replaces it. No planner (server) links exist without it.

#include "kvwin/links/KVDDECOLS.h"

#include "kvwin/common/KVMSG.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVLNKSTB.h"
#include "kvwin/plan/KVREMAP.h"

#define KV_STANDIN

KV_STANDIN basic::Array1<basic::Int16> gLinkRemapFlags{{0, 1}};
KV_STANDIN basic::Int16 gLinksChanged = 0;

namespace {
bool Live(const Remote_Link_Stand_In& l) { return !l.Deleted; }
}  // namespace

KV_STANDIN basic::Int16 Delete_Multi_Column_DDE_Test() {
  for (const auto& l : gRemoteLinkTable)
    if (Live(l) && l.Left_Col != l.Right_Col) return basic::True;
  return basic::False;
}

KV_STANDIN void Delete_Multi_Column_DDE_Links() {
  if (gLinkRemapFlags(1) != 0) return;
  for (auto& l : gRemoteLinkTable)
    if (Live(l) && l.Left_Col != l.Right_Col) {
      l.Deleted = true;
      gLinksChanged = basic::True;
    }
}

KV_STANDIN basic::Int16 Delete_DDE_Links_Test_Column(basic::Int16 column) {
  for (const auto& l : gRemoteLinkTable)
    if (Live(l) && (column == -1 || (l.Left_Col <= column && column <= l.Right_Col))) return basic::True;
  return basic::False;
}

KV_STANDIN void Delete_DDE_Links_In_Column(basic::Int16 column) {
  if (gLinkRemapFlags(1) != 0) return;
  for (auto& l : gRemoteLinkTable)
    if (Live(l) && (column == -1 || (l.Left_Col <= column && column <= l.Right_Col))) {
      l.Deleted = true;
      gLinksChanged = basic::True;
    }
}

KV_STANDIN void Remap_DDE_Link_Columns(const basic::Array1<basic::Int16>& old_to_new) {
  if (gLinkRemapFlags(1) != 0) return;
  for (auto& l : gRemoteLinkTable) {
    if (!Live(l)) continue;
    basic::Int16 a = l.Left_Col == 0 ? basic::Int16(0) : old_to_new(l.Left_Col);
    basic::Int16 b = old_to_new(l.Right_Col);
    if ((l.Left_Col != 0 && a == 0) || b == 0) {
      l.Deleted = true;
      gLinksChanged = basic::True;
      continue;
    }
    l.Left_Col = a;
    l.Right_Col = b;
  }
}

// Maps the links by the old-to-new column table of the change: mode 0 returns 1 when a letter link
// and 8 when a DDE link would lose a column; modes 1 and 2 move them and delete those.
KV_STANDIN basic::Int16 Remap_Links_For_Layout(basic::Int16 mode, basic::Int16, basic::Int16, basic::Int16,
                                               basic::Int16) {
  auto lost = [](basic::Int16 left, basic::Int16 right) {
    return (left != 0 && gOldToNewColumn(left) == 0) || gOldToNewColumn(right) == 0;
  };
  if (mode == 0) {
    basic::Int16 flags = 0;
    for (const auto& l : gLetterLinks)
      if (Letter_Link_In_Use(l) && lost(l.Left_Col, l.Right_Col)) flags |= 1;
    for (const auto& l : gRemoteLinkTable)
      if (Live(l) && lost(l.Left_Col, l.Right_Col)) flags |= 8;
    return flags;
  }
  basic::Int16 kept = gLinkRemapFlags(1);
  gLinkRemapFlags(1) = 0;
  Remap_Letter_Link_Columns(gOldToNewColumn);
  Remap_DDE_Link_Columns(gOldToNewColumn);
  gLinkRemapFlags(1) = kept;
  return 0;
}

