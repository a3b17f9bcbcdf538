#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "platform/dde/dde.h"

using basic::Int16;

Int16 gClosingLinks = 0, gOpeningLinks = 0, gSavingPartnerDocument = 0;
KV_WORKING_STATE(gClosingLinks, gOpeningLinks, gSavingPartnerDocument);
std::vector<Int16> gHeldRemoteData;
KV_PLAN_STATE(gHeldRemoteData);

namespace {

// Conversation i belongs to record i of gRemoteLinks (element 0 unused).
std::vector<std::unique_ptr<dde::Link>>& Conversations() {
  static std::vector<std::unique_ptr<dde::Link>> links;
  return links;
}

// Records whose data arrived while the tables were busy; their conversation keeps the last text.
std::vector<Int16>& Held() { return gHeldRemoteData; }

bool Tables_Busy() { return gMovingDdeLinks != 0 || gClosingLinks != 0; }

void Hold(Int16 index) {
  for (Int16 i : Held())
    if (i == index) return;
  Held().push_back(index);
}

void Route_Events(dde::Link& link, Int16 index) {
  link.Change = [index] { Dispatch_Remote_Link_Data(index); };
  link.LinkClose = [index] { Close_Remote_Link_Box(index); };
  link.LinkError = [index](Int16 code) { Report_Remote_Link_Error(index, code); };
}

std::unique_ptr<dde::Link> New_Conversation(Int16 index) {
  auto link = std::make_unique<dde::Link>();
  Route_Events(*link, index);
  return link;
}

// The open plan's conversations while a file that may replace the plan is read, and what they
// bring meanwhile: data (1) and the partner's close (2), by record. Once they are the plan's
// again, what they brought waits in `pending` until the read is over.
struct Set_Aside {
  std::vector<std::unique_ptr<dde::Link>> links;
  std::vector<Int16> events, pending;
  bool held = false;
};

Set_Aside& Aside() {
  static Set_Aside aside;
  return aside;
}

// Ends a conversation no record follows any more; nothing it brings or its close reaches a record.
void End_Conversation(std::unique_ptr<dde::Link> link) {
  if (!link) return;
  link->Change = nullptr;
  link->LinkClose = nullptr;
  try {
    link->set_LinkMode(0);
  } catch (const basic::RuntimeError&) {
  }
  dde::Process_Pending(0);
}

// One field of the received text to the storer of the link's worksheet.
void Store_Field(const Remote_Link& l, Int16 index, const std::string& raw, Int16 row, Int16 position) {
  Int16 w = l.Worksheet;
  if (Is_Res_Spec_Ws(w) != 0 || Is_Nonres_Spec_Ws(w) != 0) return;
  const std::string field = Trim_Remote_Field(raw);
  Int16 column = position >= gColumnMap.LBound() && position <= gColumnMap.UBound() ? gColumnMap(position) : Int16(0);
  Int16 link = index;
  const std::string text = Normalize_Number_Text(field);
  if (w == 64) {
    Store_Remote_K1_Data(text, l.Item, row, column, link);
  } else if (w == 84) {
    Store_Remote_Activity_Data(text, l.Item, row, column, link);
  } else if (w >= 715 && w <= 814 && position == 0) {
    Store_Remote_Custom_Caption(field, w, row);
  } else if (column >= 1) {
    Store_Remote_Worksheet_Data(text, w, row, column, index);
  }
}

}  // namespace

dde::Link* Remote_Link_Conversation(Int16 index) {
  auto& c = Conversations();
  return index >= 1 && index < static_cast<Int16>(c.size()) ? c[index].get() : nullptr;
}

bool Open_Remote_Link_Conversation(Int16 index, bool active) {
  dde::Link* link = Remote_Link_Conversation(index);
  if (link == nullptr || !Remote_Link_Live(index)) return false;
  Remote_Link& r = gRemoteLinks[index];
  // An active link stores the first data, delivered at once; an inactive one stores nothing.
  r.Live = active ? basic::True : Int16(0);
  gOpeningLinks = basic::True;
  bool failed = false;
  try {
    link->set_LinkMode(0);
    link->LinkTopic = Link_Topic_Without_Folder(r.Source);
    link->LinkItem = r.Remote_Item;
    link->set_LinkMode(1);
  } catch (const basic::RuntimeError&) {
    failed = true;  // the partner does not answer or rejects the topic or item
  }
  gOpeningLinks = 0;
  dde::Process_Pending(0);
  // The record may have gone while pending events ran.
  if (index < static_cast<Int16>(gRemoteLinks.size()) && failed) gRemoteLinks[index].Live = 0;
  return !failed;
}

void Add_Remote_Link(Int16 worksheet, Int16 item, Int16 top, Int16 left, Int16 bottom, Int16 right,
                     const std::string& source, const std::string& range) {
  Trap_Void([&] {
    // 1.
    const Int16 n = Remote_Link_Count();
    Int16 i = static_cast<Int16>(n + 1);
    for (Int16 j = 1; j <= n; ++j)
      if (gRemoteLinks[j].Deleted != 0) {
        i = j;
        break;
      }
    if (i == n + 1 && n >= 32767) {
      Show_Message(647, "");
      return;
    }
    // 2.-3. The conversation and the record, both or neither.
    auto& c = Conversations();
    try {
      auto link = New_Conversation(i);
      if (i == n + 1) {
        if (gRemoteLinks.empty()) gRemoteLinks.resize(1);
        gRemoteLinks.emplace_back();
      }
      if (c.size() <= static_cast<size_t>(i)) c.resize(static_cast<size_t>(i) + 1);
      c[i] = std::move(link);
    } catch (const std::bad_alloc&) {
      Show_Message(647, "");
      return;
    }
    // 4.
    Remote_Link& r = gRemoteLinks[i];
    r = Remote_Link{};
    r.Worksheet = worksheet, r.Item = item, r.Top_Row = top, r.Left_Col = left, r.Bottom_Row = bottom,
    r.Right_Col = right, r.Source = source, r.Remote_Item = range, r.Deleted = 0;
    // 5.-6.
    Open_Remote_Link_Conversation(i);
    // 7. A link is the plan's data: a change of cases or years asks before it drops its columns.
    gPlanTouched = basic::True;
    if (gSpecMode == 0) gPlanHasData = basic::True;
    gPlanChanged = basic::True;
    gChangedSinceBackup = basic::True;
  });
}

bool Load_Remote_Link_Box(Int16 index) {
  if (index < 1) return false;
  auto& c = Conversations();
  try {
    if (c.size() <= static_cast<size_t>(index)) c.resize(static_cast<size_t>(index) + 1);
    if (!c[index]) c[index] = New_Conversation(index);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void Close_Remote_Link_Conversation(Int16 index) {
  auto& c = Conversations();
  if (index < 1 || index >= static_cast<Int16>(c.size()) || !c[index]) return;
  std::unique_ptr<dde::Link> link = std::move(c[index]);
  const Int16 saved = gClosingLinks;
  gClosingLinks = basic::True;
  try {
    link->set_LinkMode(0);
  } catch (const basic::RuntimeError&) {
  }
  dde::Process_Pending(0);
  gClosingLinks = saved;
  std::erase(Held(), index);
}

void Close_All_Remote_Link_Conversations() {
  const Int16 saved = gClosingLinks;
  gClosingLinks = basic::True;
  auto& c = Conversations();
  for (size_t i = 1; i < c.size(); ++i) Close_Remote_Link_Conversation(static_cast<Int16>(i));
  c.clear();
  Held().clear();
  gClosingLinks = saved;
}

void Set_Aside_Remote_Link_Conversations() {
  Set_Aside& aside = Aside();
  if (aside.held) End_Remote_Link_Set_Aside(false);
  aside.links = std::move(Conversations());
  Conversations().clear();
  aside.events.assign(aside.links.size(), 0);
  aside.pending.clear();
  aside.held = true;
  for (size_t i = 1; i < aside.links.size(); ++i) {
    if (!aside.links[i]) continue;
    const auto index = static_cast<Int16>(i);
    auto note = [index](Int16 event) {
      std::vector<Int16>& events = Aside().events;
      if (static_cast<size_t>(index) < events.size()) events[index] |= event;
    };
    aside.links[i]->Change = [note] { note(1); };
    aside.links[i]->LinkClose = [note] { note(2); };
  }
}

void End_Remote_Link_Set_Aside(bool plan_stays) {
  Set_Aside& aside = Aside();
  if (!aside.held) {
    // A read that took no conversations aside (a merge, a template, a specification), or whose
    // plan has them back already: one the plan stays after leaves no conversation above its links.
    if (plan_stays) {
      auto& c = Conversations();
      for (size_t i = static_cast<size_t>(std::max<Int16>(Remote_Link_Count(), 0)) + 1; i < c.size(); ++i)
        Close_Remote_Link_Conversation(static_cast<Int16>(i));
    }
    return;
  }
  if (!plan_stays) {
    // The plan read in its place has conversations of its own.
    for (auto& link : aside.links) End_Conversation(std::move(link));
    aside = Set_Aside{};
    return;
  }
  // The read's conversations end (what the plan's bring meanwhile is still noted); the plan's are
  // its links' again, each routed to its record before any of them is heard.
  auto& c = Conversations();
  for (size_t i = 1; i < c.size(); ++i) End_Conversation(std::move(c[i]));
  c = std::move(aside.links);
  for (size_t i = 1; i < c.size(); ++i)
    if (c[i]) Route_Events(*c[i], static_cast<Int16>(i));
  aside.links.clear();
  aside.pending = std::move(aside.events);
  aside.events.clear();
  aside.held = false;
}

void Deliver_Set_Aside_Link_Events() {
  std::vector<Int16> pending = std::move(Aside().pending);
  Aside().pending.clear();
  for (size_t i = 1; i < pending.size(); ++i) {
    const auto index = static_cast<Int16>(i);
    if (pending[i] & 1) Dispatch_Remote_Link_Data(index);
    if (pending[i] & 2) Close_Remote_Link_Box(index);
  }
  // And what the plan's links held while the link tables were busy.
  Deliver_Held_Remote_Data();
}

void Report_DDE_Link_Error(Int16 code) {
  Trap_Void([&] {
    switch (code) {
      case 1: return;
      case 6: Show_Message(723, ""); return;
      case 7: Show_Message(722, ""); return;
      case 8: Show_Message(668, ""); return;
      case 11: Show_Message(647, ""); return;
      default: Show_Message(724, "^1" + std::to_string(code));
    }
  });
}

void Report_Remote_Link_Error(Int16, Int16 code) { Report_DDE_Link_Error(code); }

void Close_Remote_Link_Box(Int16 index) {
  if (gSavingPartnerDocument != 0 || gClosingLinks != 0 || gOpeningLinks != 0) return;
  if (index >= 1 && index <= Remote_Link_Count()) gRemoteLinks[index].Live = 0;
}

void Dispatch_Remote_Link_Data(Int16 index) {
  // 1. Links being moved or closed: the data waits for the tables to be free.
  if (Tables_Busy()) {
    Hold(index);
    return;
  }
  Trap_Void([&] {
    // 2.
    if (index < 1 || index > Remote_Link_Count()) return;
    const Remote_Link l = gRemoteLinks[index];
    if (l.Live == 0 || l.Deleted != 0) return;
    dde::Link* link = Remote_Link_Conversation(index);
    if (link == nullptr) return;
    // 3. The cells are addressed in the plan's own column layout.
    auto spec_layout = [] { return gSpecMode != 0 || gPrintingSubws(0) != 0; };
    if (spec_layout()) Restore_Column_Layout();
    struct Layout_Back {
      decltype(spec_layout)& test;
      ~Layout_Back() {
        if (test()) Set_Spec_Column_Layout();  // 6.
      }
    } layout_back{spec_layout};
    // 4.
    std::string text = link->Text;
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
    // 5. A text with fewer lines or fields than the block repeats them from the first.
    const Int16 first = gColumnDisplayPos(l.Left_Col), last = gColumnDisplayPos(l.Right_Col);
    size_t line_start = 0;
    for (Int16 r = l.Top_Row; r <= l.Bottom_Row; ++r) {
      const size_t end = text.find("\r\n", line_start);
      const std::string line = text.substr(line_start, end - line_start);
      size_t field_start = 0;
      for (Int16 p = first; p <= last; ++p) {
        const size_t tab = line.find('\t', field_start);
        std::string field;
        if (tab == std::string::npos) {
          field = line.substr(field_start);
          field_start = 0;
        } else {
          field = line.substr(field_start, tab - field_start);
          field_start = tab + 1;
        }
        Store_Field(l, index, field, r, p);
        // The record may have been deleted by a question the store asked.
        if (!Remote_Link_Live(index) || gRemoteLinks[index].Live == 0) return;
      }
      line_start = end + 2;
      if (line_start >= text.size()) line_start = 0;
    }
  });
}

void Deliver_Held_Remote_Data() {
  if (Tables_Busy()) return;
  std::vector<Int16> held;
  held.swap(Held());
  for (Int16 i : held) Dispatch_Remote_Link_Data(i);
}
