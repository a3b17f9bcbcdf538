#include "kvwin/links/KVLINKTB.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "platform/forms/forms.h"

std::vector<Viruruz_Link> gViruruzLinks;
KV_PLAN_STATE(gViruruzLinks);
std::vector<Remote_Link> gRemoteLinks;
KV_PLAN_STATE(gRemoteLinks);
basic::Int32 gLastLinkNumber = 0;
KV_PLAN_STATE(gLastLinkNumber);
std::string gDdeTopic;
KV_PROGRAM_STATE(gDdeTopic);
std::string gExcelLinkFile, gLotusLinkFile, gQuattroLinkFile, gWordLinkFile, gWordPerfectLinkFile;
KV_PLAN_STATE(gExcelLinkFile, gLotusLinkFile, gQuattroLinkFile, gWordLinkFile, gWordPerfectLinkFile);

void Reset_Link_Tables() {
  // The tables give their buffers back: a plan of many links leaves no memory behind it.
  std::vector<Viruruz_Link>().swap(gViruruzLinks);
  std::vector<Remote_Link>().swap(gRemoteLinks);
  gLastLinkNumber = 0;
}

basic::Int16 Remote_Link_Count() { return static_cast<basic::Int16>(gRemoteLinks.empty() ? 0 : gRemoteLinks.size() - 1); }
basic::Int16 Viruruz_Link_Count() {
  return static_cast<basic::Int16>(gViruruzLinks.empty() ? 0 : gViruruzLinks.size() - 1);
}
bool Remote_Link_Live(basic::Int16 index) {
  return index >= 1 && index <= Remote_Link_Count() && gRemoteLinks[index].Deleted != -1;
}
bool Viruruz_Link_Live(basic::Int16 index) {
  return index >= 1 && index <= Viruruz_Link_Count() && gViruruzLinks[index].Active != 0;
}

bool Block_Covers_Column(basic::Int16 left, basic::Int16 right, basic::Int16 column) {
  auto pos = [](basic::Int16 c) -> basic::Int16 {
    return c >= gColumnDisplayPos.LBound() && c <= gColumnDisplayPos.UBound() ? gColumnDisplayPos(c) : basic::Int16(-1);
  };
  const basic::Int16 p = pos(column);
  return p >= 0 && pos(left) <= p && p <= pos(right);
}

basic::Int16 Find_Remote_Link_At(basic::Int16& worksheet, basic::Int16& item, basic::Int16& row, basic::Int16& column) {
  return Trap(basic::Int16(0), [&]() -> basic::Int16 {
    const basic::Int16 n = Remote_Link_Count();
    for (basic::Int16 i = 1; i <= n; ++i) {
      const Remote_Link& l = gRemoteLinks[i];
      // An inactive remote link still owns its block.
      if (l.Deleted != -1 && l.Worksheet == worksheet && l.Item == item && l.Top_Row <= row && row <= l.Bottom_Row &&
          Block_Covers_Column(l.Left_Col, l.Right_Col, column))
        return i;
    }
    return 0;
  });
}

basic::Int32 Cell_Link_Info(basic::Int16 item, basic::Int16 worksheet, basic::Int16 row, basic::Int16 column,
                            basic::Int32 text_color, basic::Int32, std::string& description, basic::Int16& link) {
  description.clear();
  link = 0;
  // 1.
  if (gColorViruruzLinks == 0) return text_color;
  // The block's columns in display order; `column` is a display column.
  auto holds = [&](const auto& l) {
    auto pos = [](basic::Int16 c) -> int {
      return c >= gColumnDisplayPos.LBound() && c <= gColumnDisplayPos.UBound() ? gColumnDisplayPos(c) : -1;
    };
    return l.Worksheet == worksheet && l.Item == item && l.Top_Row <= row && row <= l.Bottom_Row &&
           pos(l.Left_Col) <= column && column <= pos(l.Right_Col);
  };
  // 2. A remote link owns its block whether or not its conversation lives.
  for (size_t i = 1; i < gRemoteLinks.size(); ++i) {
    const Remote_Link& l = gRemoteLinks[i];
    if (l.Deleted == -1 || !holds(l)) continue;
    description = "To Viruruz: " + l.Source + " " + l.Remote_Item;
    link = static_cast<basic::Int16>(i);
    return gColorInputLinkTo;
  }
  // 3. Provisional planner links are not shown.
  for (size_t i = 1; i < gViruruzLinks.size(); ++i) {
    const Viruruz_Link& l = gViruruzLinks[i];
    if (l.Active == 0 || !holds(l)) continue;
    description = "From Viruruz: " + l.Destination + " Link(" + std::to_string(l.Link_Number) + ")";
    link = static_cast<basic::Int16>(i);
    return text_color == gColorCalcCellText ? gColorCalcLinkFrom : gColorInputLinkFrom;
  }
  // 4.
  return text_color;
}

void Delete_Remote_Link(basic::Int16& index) {
  Trap_Void([&] {
    if (index < 1 || index > Remote_Link_Count()) return;
    // 1. Its conversation ends (errors ignored); data it still sends is not stored.
    Close_Remote_Link_Conversation(index);
    // 2.
    Remote_Link& r = gRemoteLinks[index];
    r.Deleted = -1;
    r.Live = 0;
    // 3.
    const std::string app = basic::UCase(r.Source.substr(0, r.Source.find('|')));
    auto begins = [&](const std::string& s) { return basic::UCase(s).compare(0, app.size(), app) == 0; };
    // 4.-5.
    const basic::Int16 n = Remote_Link_Count();
    for (basic::Int16 j = 1; j <= n; ++j)
      if (j != index && gRemoteLinks[j].Deleted != -1 && begins(gRemoteLinks[j].Source)) return;
    const basic::Int16 m = Viruruz_Link_Count();
    for (basic::Int16 j = 1; j <= m; ++j)
      if (gViruruzLinks[j].Active != 0 && begins(gViruruzLinks[j].Destination)) return;
    // 6. Only the spreadsheets feed remote links.
    if (app == "EXCEL" || app == "123W" || app == "QPW") Clear_Partner_File(app);
  });
  Deliver_Held_Remote_Data();
}

void Clear_Partner_File(const std::string& application) {
  if (application == "EXCEL") gExcelLinkFile.clear();
  if (application == "123W") gLotusLinkFile.clear();
  if (application == "QPW") gQuattroLinkFile.clear();
  if (application == "WINWORD") gWordLinkFile.clear();
  if (application == "WPWIN") gWordPerfectLinkFile.clear();
}

basic::Int16 Any_DDE_Links() {
  return Trap(basic::Int16(0), [] {
    // A remote link owns its block whether or not its conversation lives; a planner link counts
    // once a partner follows it.
    for (size_t i = 1; i < gRemoteLinks.size(); ++i)
      if (gRemoteLinks[i].Deleted != -1) return basic::True;
    for (size_t i = 1; i < gViruruzLinks.size(); ++i)
      if (gViruruzLinks[i].Active != 0) return basic::True;
    return basic::False;
  });
}

void Close_All_DDE_Links() {
  Trap_Void([] {
    // 1. A plan-wide remap that keeps the links carries them instead.
    if (gLinkRemapFlags(1) != 0) return;
    // 2.-3.
    Close_All_Remote_Link_Conversations();
    // 4.
    for (size_t i = 1; i < gViruruzLinks.size(); ++i)
      if (gViruruzLinks[i].Active != 0) gLinksChanged = basic::True;
    // 5.
    Reset_Link_Tables();
    for (std::string* f : {&gExcelLinkFile, &gLotusLinkFile, &gQuattroLinkFile, &gWordLinkFile, &gWordPerfectLinkFile})
      f->clear();
    // 6.
    Reset_Clipboard_Text();
  });
}

void Reset_Clipboard_Text() {
  try {
    // Only the program's own link reference goes; a clipboard without one is left alone, so the
    // user's clipboard is never emptied.
    if (forms::Clipboard_Link().empty()) return;
    const std::string text = forms::Clipboard_Text();
    forms::Clipboard_Clear();
    forms::Clipboard_Set_Text(text);
  } catch (const basic::RuntimeError& e) {
    if (e.number() == 14 || e.number() == 520 || e.number() == 521) return;
    Report_Runtime_Error(e);
  }
}
