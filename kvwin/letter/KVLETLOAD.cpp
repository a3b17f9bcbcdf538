// The client letter's links after a letter template was read.
#include "kvwin/letter/KVLETLOAD.h"

#include <algorithm>

#include "kvwin/common/KVMSG.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "platform/richtext/rtdialect.h"

using basic::Int16;

namespace {

// The open plan's column of the template's column c; 0 when the plan has no such case and year.
Int16 Plan_Column(Int16 c, Int16 cases, Int16 years, Int16 first_year) {
  if (c < 1 || c > cases * years) return 0;
  const Int16 k = static_cast<Int16>((c - 1) / years + 1);
  const Int16 i = static_cast<Int16>((c - 1) % years + 1);
  // Without a first year of its own the template's years count from the plan's.
  const Int16 year = static_cast<Int16>((first_year > 0 ? first_year : gFirstYear) + i - 1);
  const Int16 j = static_cast<Int16>(year - gFirstYear + 1);
  if (k > gNumCases || j < 1 || j > gNumYears) return 0;
  return static_cast<Int16>((k - 1) * gNumYears + j);
}

// Whether a stored letter text holds a run of the hidden tag.
bool Text_Has_Tag(const std::string& ftext, basic::Int32 tag) {
  if (tag <= 0) return false;
  for (const auto& para : richtext::Read_FText(ftext).paras)
    for (const auto& span : para.spans)
      if (span.fmt.htag == tag) return true;
  return false;
}

}  // namespace

void Rebuild_Letter_After_Load(Int16 link_count, Int16 cases, Int16 years, Int16 layout, Int16 kind,
                               Int16 first_year) {
  Remap_Loaded_Links(link_count, cases, years, layout, kind, first_year);
  const Int16 size = Letter_Link_Count();
  const Int16 first = static_cast<Int16>(std::max(1, size - std::max<int>(link_count, 0) + 1));
  Drop_Replaced_Links(first);
  // With the letter window open its editors show the loaded texts.
  if (gLetterWindowState != 0) Letter_Window_Take_Texts();
  // A link of the template that was dropped, or came deleted, takes its runs out of the texts.
  for (Int16 i = first; i <= size; ++i)
    if (gLetterLinks[i].Deleted != 0) Delete_Letter_Link(i);
  // The read's question on the template's links is answered and its remap is over: the letter's
  // refresh and the column adjusters work again.
  if (link_count > 0) {
    gLinkRemapFlags(1) = 0;
    gLinkRemapFlags(0) = 0;
  }
}

void Drop_Replaced_Links(Int16 first) {
  const Int16 size = Letter_Link_Count();
  for (Int16 i = 1; i < first && i <= size; ++i) {
    Letter_Link& old = gLetterLinks[i];
    if (old.Deleted != 0) continue;
    bool replaced = old.Editor < 0 || old.Editor > 4 || !Text_Has_Tag(gLetterTexts(old.Editor), old.Tag);
    for (Int16 j = first; j <= size && !replaced; ++j)
      replaced = gLetterLinks[j].Editor == old.Editor && gLetterLinks[j].Tag == old.Tag;
    // Its run is gone, or belongs to the template's link now: the letter's text stays as it is.
    if (replaced) old.Deleted = basic::True;
  }
}

void Remap_Loaded_Links(Int16 link_count, Int16 cases, Int16 years, Int16 /*layout*/, Int16 /*kind*/,
                        Int16 first_year) {
  if (link_count <= 0 || gLetterLinks.size() <= 1) return;
  if (cases < 1 || years < 1) return;  // a template without its shape keeps its links
  // The same shape from the same first year: nothing moves.
  if (cases == gNumCases && years == gNumYears && (first_year == 0 || first_year == gFirstYear)) return;
  bool dropped = false;
  // The links read are the last ones of the table.
  const size_t first = gLetterLinks.size() > static_cast<size_t>(link_count) ? gLetterLinks.size() - link_count : 1;
  for (size_t n = first; n < gLetterLinks.size(); ++n) {
    Letter_Link& l = gLetterLinks[n];
    // A field (worksheet 0) names no column.
    if (l.Deleted != 0 || l.Worksheet == 0 || (l.Left_Col == 0 && l.Right_Col == 0)) continue;
    const Int16 left = Plan_Column(l.Left_Col, cases, years, first_year);
    const Int16 right = Plan_Column(l.Right_Col, cases, years, first_year);
    if (left == 0 || right == 0 || right - left != l.Right_Col - l.Left_Col) {
      l.Deleted = -1;
      dropped = true;
      continue;
    }
    l.Left_Col = left;
    l.Right_Col = right;
  }
  if (dropped) Show_Message(222, "");
}
