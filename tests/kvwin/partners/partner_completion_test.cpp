// The paste-link completion with a partner of another process: its copy cannot reach this
// program's clipboard, so the completion asks it on its command topic; this program's own
// reference, still on the clipboard from the copy, is never taken for the partner's answer.
#include <gtest/gtest.h>

#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVPLCOMP.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "platform/forms/forms.h"
#include "tests/kvwin/links/link_test_support.h"

namespace {

using basic::Int16;

class Completion_With_Bridge : public ::testing::Test {
 protected:
  void SetUp() override {
    Start_Link_Test();
    forms::Reset_Forms_Runtime();
    gClientFile = (workbook_.dir / "SMITH.KV").string();
    std::ofstream(gClientFile) << "plan";
    // A partner whose copy stays in its own process: it answers the item Selection.
    partner_ = dde::Initialize([this](const dde::Transaction& t) {
      dde::Reply r;
      if (t.type == dde::XTYP_CONNECT) r.result = dde::Same_Name(t.hsz1, "System") ? 1 : 0;
      if (t.type == dde::XTYP_EXECUTE) {
        commands_.push_back(t.data);
        r.result = dde::DDE_FACK;
      }
      if (t.type == dde::XTYP_REQUEST && dde::Same_Name(t.hsz2, "Selection") && !selection_.empty()) r.data = selection_;
      return r;
    });
    ASSERT_TRUE(dde::Name_Service_Register(partner_, "EXCEL"));
    ASSERT_TRUE(dde::Name_Service_Register(partner_, "WINWORD"));
  }
  void TearDown() override {
    Reset_Remote_Links();
    dde::Reset_Links();
    gExcelLinkFile.clear();
    gWordLinkFile.clear();
    gClientFile.clear();
    Record_Shown_Messages(false);
  }
  // Link 1, just fetched by the partner, the only planner link.
  static void fetched_link() {
    Viruruz_Link l;
    l.Worksheet = 1, l.Top_Row = l.Bottom_Row = 3, l.Left_Col = l.Right_Col = 1, l.Link_Number = 1, l.Active = -1;
    gViruruzLinks = {Viruruz_Link{}, l};
    gLastLinkNumber = 1;
  }
  Saved_Workbook workbook_{"kvpartner_completion_"};
  long partner_ = 0;
  std::string selection_;
  std::vector<std::string> commands_;
};

TEST_F(Completion_With_Bridge, ThePartnersOwnAnswerIsRecordedNeverTheProgramsReference) {
  const std::string book = workbook_.book;
  struct Case {
    const char* name;
    const char* partner;
    std::string clipboard_text;  // left on the clipboard by the copy with link
    std::string selection;       // what the partner gives on its command topic
    std::string destination;     // "" when the paste is undone
    Int16 message;
  } cases[] = {
      {"a spreadsheet", "EXCEL", "", "EXCEL|" + workbook_.dir.string() + "/[Book1.xls]Sheet1!R3C2", "EXCEL|" + book, 0},
      {"a word processor", "WINWORD", "  1,500", book, "WINWORD|" + book, 0},
      // The partner gives nothing: the program's own plan, or the copied figures, are not taken.
      {"a spreadsheet that gives nothing", "EXCEL", "", "", "", 755},
      {"a word processor that gives nothing", "WINWORD", "  1,500", "", "", 755},
  };
  for (const Case& k : cases) {
    fetched_link();
    gExcelLinkFile.clear();
    gWordLinkFile.clear();
    Shown_Message_Log().clear();
    // The copy with link left the figures and this program's reference on the clipboard.
    forms::Clipboard_Set_Text(k.clipboard_text);
    forms::Clipboard_Set_Link("KVWIN|" + gClientFile + "!Link(1)");
    selection_ = k.selection;
    Complete_Paste_Link(1, k.partner);
    EXPECT_EQ(gViruruzLinks[1].Destination, k.destination) << k.name;
    if (k.message == 0) {
      EXPECT_TRUE(Shown_Link_Messages().empty()) << k.name;
    } else {
      ASSERT_FALSE(Shown_Message_Log().empty()) << k.name;
      EXPECT_EQ(Shown_Message_Log().back().first, k.message) << k.name;
      EXPECT_EQ(gViruruzLinks[1].Link_Number, 0) << k.name << ": the link goes";
    }
  }
}

// The undo of a refused paste names the partner's document and the plan in the word processor's
// strings: a name holding a quote would end its string and run what follows, so no undo is sent.
TEST_F(Completion_With_Bridge, AnUndoThatCannotCarryItsNamesIsNotSent) {
  struct Case {
    const char* name;
    std::string document;  // the partner's answer; not on disk, so the paste is refused (769)
    std::string plan;
    size_t undo_commands;
  } cases[] = {
      {"plain names", workbook_.dir.string() + "/Gone.odt", gClientFile, 2},
      {"a quote in the document", workbook_.dir.string() + "/Gone\"][FileExit][\".odt", gClientFile, 0},
      {"a quote in the plan", workbook_.dir.string() + "/Gone.odt", workbook_.dir.string() + "/a\"][FileExit][\".kv", 0},
  };
  for (const Case& k : cases) {
    fetched_link();
    gWordLinkFile.clear();
    gClientFile = k.plan;
    selection_ = k.document;
    commands_.clear();
    Shown_Message_Log().clear();
    Complete_Paste_Link(1, "WINWORD");
    ASSERT_FALSE(Shown_Message_Log().empty()) << k.name;
    EXPECT_EQ(Shown_Message_Log().back().first, 769) << k.name;
    ASSERT_GE(commands_.size(), 2u) << k.name;  // the two query commands
    EXPECT_EQ(commands_.size() - 2, k.undo_commands) << k.name;
    for (const std::string& c : commands_) EXPECT_EQ(c.find("FileExit"), std::string::npos) << k.name << ": " << c;
  }
}

}  // namespace
