// The client letter's links after a client file or letter template was read.
#include "kvwin/letter/KVLETLOAD.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <vector>

#include "kvwin/common/KVMSG.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/plan/KVPLAN.h"
#include "platform/richtext/rtdialect.h"

using basic::Int16;

Int16 gRebuildingLetterLinks = 0;
KV_WORKING_STATE(gRebuildingLetterLinks);

namespace {

// Whether a stored letter text holds a run of the hidden tag.
bool Text_Has_Tag(const std::string& ftext, basic::Int32 tag) {
  if (tag <= 0) return false;
  for (const auto& para : richtext::Read_FText(ftext).paras)
    for (const auto& span : para.spans)
      if (span.fmt.htag == tag) return true;
  return false;
}

// The links the letter held before the read (1 to first - 1) are in the plan's columns already:
// while the file's links are carried over they are out of the remap's sight, and come back after.
class Letter_Links_Set_Aside {
 public:
  explicit Letter_Links_Set_Aside(Int16 first) {
    for (Int16 i = 1; i < first && i <= Letter_Link_Count(); ++i) {
      if (gLetterLinks[i].Deleted != 0) continue;
      gLetterLinks[i].Deleted = basic::True;
      kept_.push_back(i);
    }
  }
  ~Letter_Links_Set_Aside() {
    for (Int16 i : kept_)
      if (i <= Letter_Link_Count()) gLetterLinks[i].Deleted = 0;
  }
  Letter_Links_Set_Aside(const Letter_Links_Set_Aside&) = delete;
  Letter_Links_Set_Aside& operator=(const Letter_Links_Set_Aside&) = delete;

 private:
  std::vector<Int16> kept_;
};

// How the file's links are carried over when some would lose or change their columns: Yes keeps
// them on their column positions (mode 1), anything else by their case and year (mode 2), after a
// warning for each kind of loss; Cancel to a warning asks the question again.
bool Keep_Links_On_Their_Positions(Int16 flags) {
  if (gMultiNonresident != 0) return true;
  const std::string loss = (flags & 15) != 0 ? Remap_Loss_Notice() : std::string();
  for (;;) {
    if (Show_Message(255, "^1letter^2" + loss) == ansYes) return true;
    if ((flags & kRemapLetterLost) != 0 && Show_Message(744, "^1Client letter^2s") == ansCancel) continue;
    if ((flags & kRemapLetterWidth) != 0 && Show_Message(746, "^1Client letter^2s^3columns") == ansCancel) continue;
    return false;
  }
}

}  // namespace

void Rebuild_Letter_After_Load(Int16 link_count, Int16 cases, Int16 years, Int16 layout, Int16 /*kind*/,
                               Int16 first_year) {
  const Int16 size = Letter_Link_Count();
  const Int16 first = static_cast<Int16>(std::max(1, size - std::max<int>(link_count, 0) + 1));
  // 1. The file's links from its columns to the plan's. A file that names no cases or years made
  // its links for the plan's own columns: they stay where they are, and one on a column the plan
  // has not names no figure and goes as it would from a plan's own file (its next save names the
  // plan's cases and years with it). Without a first year the file's years count from the plan's.
  if (cases < 1 || years < 1) {
    cases = gNumCases;
    years = gNumYears;
    layout = gDataLayout;
  }
  if (link_count > 0) {
    const Int16 from_year = first_year > 0 ? first_year : gFirstYear;
    {
      const Letter_Links_Set_Aside own(first);
      gRebuildingLetterLinks = basic::True;
      const Int16 flags = Remap_Links_For_Layout(0, cases, years, from_year, layout);
      if (flags != 0 && gLinkRemapFlags(0) == 0) {
        const bool keep = Keep_Links_On_Their_Positions(flags);
        gLinkRemapFlags(0) = basic::True;
        gLinkRemapFlags(1) = keep ? basic::True : 0;
        // A file read while the program starts: the main worksheet window is there before the
        // links move, as it is for every later read.
        if (gMainLoading) Main_Worksheet_Window();
      }
      Remap_Links_For_Layout(gLinkRemapFlags(1) != 0 ? 1 : 2, cases, years, from_year, layout);
      gRebuildingLetterLinks = 0;
    }
    gLinkRemapFlags(1) = 0;
    gLinkRemapFlags(0) = 0;
  }
  Drop_Replaced_Links(first);
  // 2. With the letter window open its editors show the loaded texts.
  if (gLetterWindowState != 0) Letter_Window_Take_Texts();
  // 3. A link of the file that was dropped, or came deleted, takes its runs out of the texts.
  for (Int16 i = first; i <= size; ++i)
    if (gLetterLinks[i].Deleted != 0) Delete_Letter_Link(i);
  // The read's own question on the template's links is answered: the letter's refresh and the
  // column adjusters work again.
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
