// The title index of a print job.
#include "kvwin/print/KVTITLEIX.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"

using basic::Int16;

basic::Array1<Title_Index_Record> gTitleIndex{{1, kTitleIndexSlots}};
KV_WORKING_STATE(gTitleIndex);
Int16 gTitleIndexHead = 0;
KV_WORKING_STATE(gTitleIndexHead);
Int16 gTitleIndexFirst = 0;
KV_WORKING_STATE(gTitleIndexFirst);
Int16 gTitleIndexFree = 1;
KV_WORKING_STATE(gTitleIndexFree);
Int16 gOutlineCount = 0;
KV_WORKING_STATE(gOutlineCount);

void Clear_Title_Index() {
  gTitleIndexFirst = 0;
  gTitleIndexHead = 0;
  gOutlineCount = 0;
  gTitleIndexFree = 1;
  for (int k = 1; k <= kTitleIndexSlots; ++k) {
    Title_Index_Record& r = gTitleIndex(static_cast<Int16>(k));
    r.Title.clear();
    r.Kind = 0;
    r.Page = 0;
    r.Next = static_cast<Int16>(k == kTitleIndexSlots ? 0 : k + 1);
  }
}

void Add_Title_Index_Entry(const std::string& title, Int16 page, Int16 kind) {
  try {
    // 1.-2. The place in title order (byte order); an item already entered keeps its first page.
    Int16 prev = 0;
    Int16 cur = gTitleIndexHead;
    while (cur != 0 && title.compare(gTitleIndex(cur).Title) >= 0) {
      if (title == gTitleIndex(cur).Title && kind == gTitleIndex(cur).Kind) return;
      prev = cur;
      cur = gTitleIndex(cur).Next;
    }
    // 3. A full index loses the entry; the job goes on.
    const Int16 slot = gTitleIndexFree;
    if (slot == 0) {
      Show_Message(698, "");
      return;
    }
    // 4.-6.
    gOutlineCount = basic::I16(gOutlineCount + 1);
    if (gTitleIndexFirst == 0) gTitleIndexFirst = slot;
    Title_Index_Record& r = gTitleIndex(slot);
    gTitleIndexFree = r.Next;
    r.Next = cur;
    r.Title = title;
    r.Kind = kind;
    r.Page = page;
    if (cur == gTitleIndexHead) {
      gTitleIndexHead = slot;
    } else {
      gTitleIndex(prev).Next = slot;
    }
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
  }
}
