// The completion of a pasted planner link, against a spreadsheet partner made here: its command
// topic copies the cell that holds the pasted link, which tells the workbook; the link records it,
// or is deleted and the paste undone in the partner, with the reason's message.
#include "kvwin/links/KVPLCOMP.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kvwin/common/KVMSG.h"
#include "kvwin/links/KVDDESRV.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "platform/dde/dde.h"
#include "platform/forms/forms.h"
#include "tests/kvwin/links/link_test_support.h"

namespace {

using basic::Int16;

class Paste_Completion : public ::testing::Test {
 protected:
  void SetUp() override {
    Start_Link_Test();
    forms::Reset_Forms_Runtime();
    gClientFile = (dir_ / "SMITH.KV").string();
    // The spreadsheet's command topic: a copy puts the selection's link reference on the clipboard.
    partner_ = dde::Initialize([this](const dde::Transaction& t) {
      dde::Reply r;
      if (t.type == dde::XTYP_CONNECT) r.result = dde::Same_Name(t.hsz1, "System") ? 1 : 0;
      if (t.type == dde::XTYP_EXECUTE) {
        commands_.push_back(t.data);
        if (t.data == "[Copy()]") forms::Clipboard_Set_Link(selection_);
        r.result = dde::DDE_FACK;
      }
      return r;
    });
    ASSERT_TRUE(dde::Name_Service_Register(partner_, "EXCEL"));
    // Link 1, just fetched by the partner.
    Viruruz_Link l;
    l.Worksheet = 1, l.Top_Row = l.Bottom_Row = 3, l.Left_Col = l.Right_Col = 1, l.Link_Number = 1, l.Active = -1;
    gViruruzLinks = {Viruruz_Link{}, l};
    gLastLinkNumber = 1;
  }
  void TearDown() override {
    Reset_Remote_Links();
    dde::Reset_Links();
    gExcelLinkFile.clear();
    gClientFile.clear();
    Record_Shown_Messages(false);
  }
  Saved_Workbook workbook_{"kvplcomp_"};
  const std::filesystem::path& dir_ = workbook_.dir;
  const std::string& book_ = workbook_.book;
  std::string selection_;
  long partner_ = 0;
  std::vector<std::string> commands_;
};

TEST_F(Paste_Completion, TheWorkbookIsRecordedOrThePasteUndoneWithItsReason) {
  const std::string undo = "[Echo(False)][Error(False)][Edit.Delete()][Error(True)][Echo(True)]";
  struct Case {
    const char* name;
    std::string selection, remembered, client_file;
    Int16 message;
  } cases[] = {
      {"a saved workbook", "EXCEL|" + dir_.string() + "/[Book1.xls]Sheet1!R1C1", "", gClientFile, 0},
      {"the workbook already linked", "EXCEL|" + dir_.string() + "/[Book1.xls]Sheet1!R1C1", basic::UCase(book_),
       gClientFile, 0},
      {"a workbook with no folder", "EXCEL|[Book1.xls]Sheet1!R1C1", "", gClientFile, 755},
      {"a second workbook", "EXCEL|" + dir_.string() + "/[Book1.xls]Sheet1!R1C1", "/ELSEWHERE/OTHER.XLS", gClientFile,
       754},
      {"a workbook not on disk", "EXCEL|" + dir_.string() + "/[Gone.xls]Sheet1!R1C1", "", gClientFile, 769},
      {"a plan never saved", "EXCEL|" + dir_.string() + "/[Book1.xls]Sheet1!R1C1", "", "", 728},
  };
  for (const Case& k : cases) {
    gViruruzLinks[1].Active = -1, gViruruzLinks[1].Link_Number = 1, gViruruzLinks[1].Destination.clear();
    gLastLinkNumber = 1;
    gExcelLinkFile = k.remembered;
    gClientFile = k.client_file;
    selection_ = k.selection;
    commands_.clear();
    Shown_Message_Log().clear();
    Complete_Paste_Link(1, "EXCEL");
    const Viruruz_Link& l = gViruruzLinks[1];
    ASSERT_FALSE(commands_.empty()) << k.name;
    EXPECT_EQ(commands_.front(), "[Copy()]") << k.name;
    EXPECT_TRUE(forms::Clipboard_Link().empty()) << k.name << ": the partner's reference is not left on the clipboard";
    if (k.message == 0) {
      EXPECT_TRUE(Shown_Link_Messages().empty()) << k.name;
      EXPECT_EQ(l.Destination, "EXCEL|" + book_) << k.name;
      EXPECT_EQ(gExcelLinkFile, book_) << k.name << ": the path keeps its letters' case";
      EXPECT_EQ(commands_.size(), 1u) << k.name;
      EXPECT_EQ(gLastLinkNumber, 1) << k.name;
      continue;
    }
    EXPECT_EQ(Shown_Message_Log().back().first, k.message) << k.name;
    EXPECT_EQ(l.Active, 0) << k.name;
    EXPECT_EQ(l.Link_Number, 0) << k.name;
    EXPECT_EQ(gLastLinkNumber, 0) << k.name << ": the number is given back";
    EXPECT_EQ(gExcelLinkFile, k.remembered) << k.name << ": the remembered workbook stays";
    EXPECT_EQ(commands_.back(), undo) << k.name;
    // The not-found message names the document and the partner.
    // The partner goes by the program the user sees play it (the default partner table's office).
    if (k.message == 769)
      EXPECT_EQ(Shown_Message_Log().back().second, "^1" + (dir_ / "Gone.xls").string() + "^2LibreOffice Calc");
  }
}

TEST_F(Paste_Completion, ALinkNoRecordCarriesOrAnUnknownPartnerChangesNothing) {
  selection_ = "EXCEL|" + dir_.string() + "/[Book1.xls]Sheet1!R1C1";
  Complete_Paste_Link(9, "EXCEL");
  Complete_Paste_Link(1, "SOMEPROGRAM");
  Complete_Paste_Link(1, "DMGCLIENTCLASS");  // the class name of a word processor that does not run
  EXPECT_TRUE(commands_.empty());
  EXPECT_TRUE(gViruruzLinks[1].Destination.empty());
  EXPECT_EQ(gViruruzLinks[1].Active, -1);
  EXPECT_TRUE(Shown_Link_Messages().empty());
}

// The word processor leaves the document's path as text on its command topic. After each of its
// completions, kept or undone, versions 7 and 8 tell the user that they bring their links up to
// date themselves (message 577); 6, 9 and a program that gives no version say nothing.
TEST_F(Paste_Completion, TheWordProcessorsVersionsSevenAndEightAreToldAboutTheirLinks) {
  long word = dde::Initialize([this](const dde::Transaction& t) {
    dde::Reply r;
    if (t.type == dde::XTYP_CONNECT) r.result = dde::Same_Name(t.hsz1, "System") ? 1 : 0;
    if (t.type == dde::XTYP_EXECUTE) {
      commands_.push_back(t.data);
      if (t.data.find("[Insert FileName$()]") != std::string::npos) forms::Clipboard_Set_Text(book_);
      r.result = dde::DDE_FACK;
    }
    return r;
  });
  ASSERT_TRUE(dde::Name_Service_Register(word, "WINWORD"));
  struct Case {
    const char* version;
    bool saved_plan;
    std::vector<Int16> messages;
  } cases[] = {
      {"8.0", true, {577}},
      {"7.0", true, {577}},
      {"6.0", true, {}},
      {"9.0", true, {}},
      {"", true, {}},
      {"8.0", false, {728, 577}},  // undone for a plan never saved, and told all the same
  };
  for (const Case& k : cases) {
    Completion_Module_Version() = [&k](const std::string& file) { return file == "WINWORD.EXE" ? k.version : "?"; };
    gViruruzLinks[1].Active = -1, gViruruzLinks[1].Link_Number = 1, gViruruzLinks[1].Destination.clear();
    gLastLinkNumber = 1;
    gWordLinkFile.clear();
    gClientFile = k.saved_plan ? (dir_ / "SMITH.KV").string() : std::string();
    Shown_Message_Log().clear();
    Complete_Paste_Link(1, "Microsoft Word - Letter.doc");
    std::vector<Int16> shown;
    for (const auto& m : Shown_Message_Log()) shown.push_back(m.first);
    EXPECT_EQ(shown, k.messages) << k.version << (k.saved_plan ? "" : " unsaved");
    EXPECT_EQ(gViruruzLinks[1].Destination, k.saved_plan ? "WINWORD|" + book_ : "") << k.version;
    EXPECT_EQ(gLastLinkNumber, 1) << "the word processor's failure keeps the number";
  }
  Completion_Module_Version() = Get_Module_Version;
  gWordLinkFile.clear();
}

}  // namespace
