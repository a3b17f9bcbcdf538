#include "kvwin/links/KVLINKTB.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVLNKSTB.h"
#include "kvwin/links/KVRELINK.h"
#include "platform/forms/forms.h"

std::vector<Viruruz_Link> gViruruzLinks;
std::vector<Remote_Link> gRemoteLinks;
basic::Int32 gLastLinkNumber = 0;
std::string gDdeTopic;
std::string gExcelLinkFile, gLotusLinkFile, gQuattroLinkFile, gWordLinkFile, gWordPerfectLinkFile;

void Reset_Link_Tables() {
  gViruruzLinks.clear();
  gRemoteLinks.clear();
  gLastLinkNumber = 0;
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
    // The remote links the worksheet commands still keep in their own table.
    for (const auto& l : gRemoteLinkTable)
      if (!l.Deleted) return basic::True;
    // A remote link owns its block whether or not its conversation lives; a planner link counts
    // once a partner follows it.
    for (size_t i = 1; i < gRemoteLinks.size(); ++i)
      if (gRemoteLinks[i].Deleted == 0) return basic::True;
    for (size_t i = 1; i < gViruruzLinks.size(); ++i)
      if (gViruruzLinks[i].Active != 0) return basic::True;
    return basic::False;
  });
}

void Close_All_DDE_Links() {
  Trap_Void([] {
    // 1. A plan-wide remap that keeps the links carries them instead.
    if (gLinkRemapFlags(1) != 0) return;
    // 2.-3. No remote conversation is opened by this program yet; the remote table is emptied below.
    for (auto& l : gRemoteLinkTable) l.Deleted = true;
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
