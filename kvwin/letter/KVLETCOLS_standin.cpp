// Stand-in for the letter link table and its column routines, with the least the plan's column
// changes need; the letter link engine replaces it.

#include "kvwin/letter/KVLETCOLS.h"

#include "kvwin/links/KVDDECOLS.h"

#define KV_STANDIN

KV_STANDIN basic::Int16 gLetterWindowState = 0;

KV_STANDIN bool Letter_Link_In_Use(const Letter_Link& link) { return link.Worksheet != 0 && link.Deleted != -1; }

KV_STANDIN basic::Int16 Any_Letter_Links() {
  for (const auto& l : gLetterLinks)
    if (Letter_Link_In_Use(l)) return basic::True;
  return basic::False;
}

KV_STANDIN void Delete_Letter_Link(basic::Int16 index) {
  if (index < 1 || index > static_cast<long>(gLetterLinks.size())) basic::Raise(basic::errSubscript);
  gLetterLinks[index - 1].Deleted = -1;
}

KV_STANDIN basic::Int16 Delete_Multi_Column_Test() {
  for (const auto& l : gLetterLinks)
    if (Letter_Link_In_Use(l) && l.Left_Col != l.Right_Col) return basic::True;
  return basic::False;
}

KV_STANDIN void Delete_Multi_Column_Letter_Links() {
  if (gLinkRemapFlags(1) != 0) return;
  for (auto& l : gLetterLinks)
    if (Letter_Link_In_Use(l) && l.Left_Col != l.Right_Col) l.Deleted = -1;
}

KV_STANDIN basic::Int16 Delete_Letter_Links_Test_Column(basic::Int16 column) {
  for (const auto& l : gLetterLinks)
    if (Letter_Link_In_Use(l) && (column == -1 || (l.Left_Col <= column && column <= l.Right_Col))) return basic::True;
  return basic::False;
}

KV_STANDIN void Delete_Letter_Links_In_Column(basic::Int16 column) {
  if (gLinkRemapFlags(1) != 0) return;
  for (auto& l : gLetterLinks)
    if (Letter_Link_In_Use(l) && (column == -1 || (l.Left_Col <= column && column <= l.Right_Col))) l.Deleted = -1;
}

KV_STANDIN void Remap_Letter_Link_Columns(const basic::Array1<basic::Int16>& old_to_new) {
  if (gLinkRemapFlags(1) != 0) return;
  for (auto& l : gLetterLinks) {
    if (!Letter_Link_In_Use(l)) continue;
    basic::Int16 a = l.Left_Col == 0 ? basic::Int16(0) : old_to_new(l.Left_Col);
    basic::Int16 b = old_to_new(l.Right_Col);
    if ((l.Left_Col != 0 && a == 0) || b == 0) {
      l.Deleted = -1;
      continue;
    }
    l.Left_Col = a;
    l.Right_Col = b;
  }
}
