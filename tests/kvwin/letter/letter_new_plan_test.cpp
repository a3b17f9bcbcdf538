// The letter of one client never reaches the next plan: New Client File starts the new plan with
// the letter a program just started has, and a letter template cut short leaves nothing of itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVNEWCLI.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/letter/KVLETCMD.h"
#include "kvwin/letter/KVLETDEF.h"
#include "kvwin/letter/KVLETTPL.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/letter/letter_fixture.h"

namespace {

using basic::Int16;

class Letter_New_Plan : public Letter_Fixture {
 protected:
  void SetUp() override {
    Letter_Fixture::SetUp();
    saved_dialog_ = File_Name_Dialog_Hook();
    // The texts a program just started has in its letter and its editors.
    for (Int16 i = 0; i <= 4; ++i) {
      fresh_texts_[i] = gLetterTexts(i);
      fresh_editors_[i] = Letter_Atx(i).Text();
    }
  }
  void TearDown() override {
    File_Name_Dialog_Hook() = saved_dialog_;
    Letter_Fixture::TearDown();
  }
  void Answer_Dialogs(const std::string& path) {
    File_Name_Dialog_Hook() = [path](Int16, File_Dialog_Settings& s, Int16, std::string&, Int16& cancelled) {
      s.file_name = path;
      cancelled = path.empty() ? -1 : 0;
      return 0;
    };
  }
  // The sample's couple with a letter of two links in its body and one in its footer.
  void Linked_Letter() {
    Read_Sample();
    Type("Dear ");
    Link(0, 5, 1, 1, 1, 1);
    Type(", your taxable income is ");
    Link(1, 0, 10, 1, 10, 1);
    gActiveLetterEditor = 4;
    Type("Page ");
    Link(0, 3, 1, 1, 1, 1);
    gActiveLetterEditor = 0;
    Store();
    ASSERT_EQ(Letter_Link_Count(), 3);
  }
  // Nothing of a letter: no link, every text and editor as a program just started has them.
  void Expect_The_Fresh_Letter() {
    EXPECT_EQ(Letter_Link_Count(), 0);
    for (Int16 i = 0; i <= 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(gLetterTexts(i), fresh_texts_[i]);
      EXPECT_EQ(Letter_Atx(i).Text(), fresh_editors_[i]);
    }
    EXPECT_EQ(gLetterTemplateName, "");
    EXPECT_EQ(gLetterChanged, 0);
  }
  std::string fresh_texts_[5], fresh_editors_[5];
  File_Name_Dialog saved_dialog_;
};

TEST_F(Letter_New_Plan, NewClientFileStartsWithoutThePreviousClientsLetter) {
  Linked_Letter();
  Shown_Message_Answer() = 7;  // the plan and the letter are not saved
  New_Client_File();
  Expect_The_Fresh_Letter();
  // The links are gone for the program too: a recalculation writes nothing into the new letter.
  Run_Calculation();
  Expect_The_Fresh_Letter();
}

TEST_F(Letter_New_Plan, ALetterTemplateCutShortLeavesNoneOfItsLinks) {
  Linked_Letter();
  Answer_Dialogs(path("CLIENT.KVL"));
  Save_Letter_Template_As();
  ASSERT_TRUE(std::filesystem::exists(path("CLIENT.KVL")));
  std::ifstream in(path("CLIENT.KVL"), std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  in.close();
  const std::string text = all.str();
  const size_t first_link = text.find("\r\nLL "), body = text.find("\r\nL0 ");
  ASSERT_NE(first_link, std::string::npos);
  ASSERT_NE(body, std::string::npos);
  const struct Cut {
    const char* name;
    size_t at;
  } cuts[] = {
      {"after its first letter link", text.find("\r\nLL ", first_link + 2) + 2},
      {"before its end record", text.find("\r\nEF\r\n") + 2},
      {"inside its body", body + 12},
      {"before the last line of its body", text.rfind("\r\n", text.size() - 3) + 2},
  };
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.name);
    std::ofstream(path("SHORT.KVL"), std::ios::binary) << text.substr(0, c.at);
    Clear_Letter();
    Expect_The_Fresh_Letter();
    Answer_Dialogs(path("SHORT.KVL"));
    Shown_Message_Log().clear();
    Open_Letter_Template();
    // The letter is cleared and the default template (none in this data folder) loaded.
    Expect_The_Fresh_Letter();
    // A template refused whole (cut in its links or before its end) is told with the damaged
    // file's message, which says the letter is cleared, not that the open plan is unchanged.
    for (const auto& [number, parameter] : Shown_Message_Log())
      if (number == 600)
        EXPECT_NE(parameter.find("^3The worksheets of the open plan stay as they were; its client letter is cleared."),
                  std::string::npos)
            << parameter;
    Run_Calculation();
    Expect_The_Fresh_Letter();
  }
}

}  // namespace
