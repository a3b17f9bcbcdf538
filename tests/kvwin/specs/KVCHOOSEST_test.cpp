#include "kvwin/specs/KVCHOOSEST.h"

#include <filesystem>

#include "kvwin/files/KVFILECMD.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "tests/kvwin/specs/spec_fixture.h"

namespace {

class Choose_Spec : public Spec_Fixture {
 protected:
  void SetUp() override {
    Spec_Fixture::SetUp();
    Record_Shown_Messages(true);
    Shown_Message_Answer() = ansOK;
    gSpecSlot = 1;
    gSpecSaveAsMode = 0;
    gSpecMode = 0;
    gNyNonresident = 0;
    gWorkingDir = dir() + "/";
  }
  void TearDown() override {
    Record_Shown_Messages(false);
    Spec_Fixture::TearDown();
  }
  // A specification file of the program folder: resident (".ST") or nonresident (".NR").
  void spec_file(const std::string& name, const std::string& ident, const std::string& description) {
    std::string text = spec_text("SH2018.1S " + ident + " " + name + " " + name + " 1 1 0",
                                 {"SN 1", "YR 2017", "TY 1", "FS 7", "10000 2", "0 5"});
    const size_t at = text.find("SD Test state");
    text.replace(at, std::string("SD Test state").size(), "SD " + description);
    write_file(name, text);
  }
  // The message boxes shown from now on, as the user reads them: each box's text kept, each
  // answered with `answer` (Reset_Message_Ui puts the boxes back).
  static void Show_Boxes_Into(std::vector<std::string>& shown, Int16 answer) {
    Record_Shown_Messages(false);
    Message_Ui_Hooks().standard_box = [&shown, answer](const std::string& text, const std::string&, basic::Int32) -> Int16 {
      shown.push_back(text);
      return answer;
    };
  }
  std::vector<Int16> numbers() const {
    std::vector<Int16> v;
    for (auto& m : Shown_Message_Log()) v.push_back(m.first);
    return v;
  }
  std::string parameter(Int16 n) const { return parameter_of(n); }
  Choose_State_Rules dialog;
};

TEST_F(Choose_Spec, TheListHoldsTheKindsFilesAndNeverTheNewYorkNonresidentOne) {
  spec_file("PA.ST", "PA18.1", "Pennsylvania");
  spec_file("NC.ST", "NC18.1", "North Carolina");
  spec_file("PA.NR", "PA18.1", "Pennsylvania nonresident");
  write_file("ny.nr", "");
  dialog.Load();
  EXPECT_EQ(dialog.list, (std::vector<std::string>{"none", "nc.st", "pa.st"}));
  EXPECT_EQ(dialog.file_text, "none");
  EXPECT_EQ(dialog.caption, "Choose Resident State Spec");
  EXPECT_TRUE(dialog.save_but_visible);
  gSpecSlot = 2;
  Choose_State_Rules nonresident;
  nonresident.Load();
  EXPECT_EQ(nonresident.list, (std::vector<std::string>{"none", "pa.nr"}));
  EXPECT_EQ(nonresident.label1, "Other Spec &Files:");
  EXPECT_TRUE(nonresident.ny_box_visible);
  gSpecSaveAsMode = basic::True;
  Choose_State_Rules altered;
  altered.Load();
  EXPECT_EQ(altered.list, (std::vector<std::string>{"pa.nr"}));
  gSpecSaveAsMode = 0;
}

TEST_F(Choose_Spec, TypedNamesAreCheckedBeforeAnythingIsRead) {
  spec_file("PA.ST", "PA18.1", "Pennsylvania");
  struct Case { const char* typed; Int16 message; const char* parameter; } cases[] = {
      {"", 653, "^1resident"},
      {"sub/pa.st", 670, nullptr},
      {"pa.nr", 284, "^1Resident^2'ST'"},
      {"oh", 654, "^1oh.st"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Shown_Message_Log().clear();
    Choose_State_Rules d;
    d.Load();
    d.file_text = c.typed;
    d.OK();
    EXPECT_FALSE(d.closed);
    ASSERT_EQ(numbers(), std::vector<Int16>{c.message});
    if (c.parameter) EXPECT_EQ(parameter(c.message), c.parameter);
    EXPECT_EQ(gSpecYears(1), 0);
  }
}

TEST_F(Choose_Spec, ALetterPicksTheNextEntryStartingWithIt) {
  for (const char* n : {"CO.ST", "CT.ST", "DE.ST", "PA.ST"}) spec_file(n, std::string(n).substr(0, 2) + "18.1", n);
  dialog.Load();
  char ch = 'C';
  EXPECT_FALSE(dialog.File_Text_Char(ch, true, false));
  EXPECT_EQ(dialog.file_text, "co.st");
  ch = 'c';
  dialog.File_Text_Char(ch, true, false);
  EXPECT_EQ(dialog.file_text, "ct.st");
  ch = 'c';
  dialog.File_Text_Char(ch, true, false);  // wraps to the top
  EXPECT_EQ(dialog.file_text, "co.st");
  ch = 'Q';
  EXPECT_FALSE(dialog.File_Text_Char(ch, true, false));  // no entry: nothing moves, nothing is typed
  EXPECT_EQ(dialog.file_text, "co.st");
  ch = 'P';
  EXPECT_TRUE(dialog.File_Text_Char(ch, false, false));  // part of the text selected: typed, in lower case
  EXPECT_EQ(ch, 'p');
  dialog.File_Text_Arrow(40);
  EXPECT_EQ(dialog.file_text, "ct.st");
}

TEST_F(Choose_Spec, ChoosingAFileLoadsItAndSaysSo) {
  spec_file("PA.ST", "PA18.1", "Pennsylvania");
  dialog.Load();
  dialog.file_text = "pa";  // completed to pa.st
  dialog.OK();
  EXPECT_TRUE(dialog.closed);
  EXPECT_EQ(gSpecYears(1), 2);
  EXPECT_EQ(gSpecDescription(1), "Pennsylvania");
  EXPECT_EQ(gSchedBracketCounts(1, 1), 2);
  EXPECT_EQ(parameter(106), "^1PA^2Resident^3");
}

// The worksheet list names the state worksheets by the specification's description: choosing
// another state renames them there (the list is built again after a load, not only after a removal).
TEST_F(Choose_Spec, ChoosingAnotherStateRenamesTheStateWorksheetsInTheList) {
  spec_file("PA.ST", "PA18.1", "Pennsylvania");
  spec_file("NC.ST", "NC18.1", "North Carolina");
  int rebuilt = 0;
  Choose_State_Ui().rebuild_worksheet_list = [&] { ++rebuilt; };
  for (const char* name : {"pa.st", "nc.st", "none"}) {
    SCOPED_TRACE(name);
    const int before = rebuilt;
    Choose_State_Rules d;
    d.Load();
    d.file_text = name;
    d.OK();
    EXPECT_TRUE(d.closed);
    EXPECT_EQ(rebuilt, before + 1);
  }
  Choose_State_Ui().rebuild_worksheet_list = nullptr;
}

TEST_F(Choose_Spec, NoneRemovesTheSpecificationAfterAskingAndCancelKeepsIt) {
  spec_file("PA.ST", "PA18.1", "Pennsylvania");
  dialog.Load();
  dialog.file_text = "pa.st";
  dialog.OK();
  ASSERT_EQ(gSpecYears(1), 2);
  // Cancel to the question: nothing changes, the loaded entry is selected again.
  Shown_Message_Log().clear();
  Choose_State_Rules again;
  again.Load();
  EXPECT_EQ(again.file_text, "pa.st");
  again.file_text = "none";
  Shown_Message_Answer() = ansCancel;
  again.OK();
  EXPECT_EQ(numbers(), std::vector<Int16>{217});
  EXPECT_EQ(parameter(217).rfind("^1Pennsylvania resident^2", 0), 0u) << parameter(217);
  EXPECT_EQ(again.file_text, "pa.st");
  EXPECT_EQ(gSpecYears(1), 2);
  // OK to it: the slot is emptied and the resident worksheet goes.
  Shown_Message_Answer() = ansOK;
  again.file_text = "none";
  again.OK();
  EXPECT_TRUE(again.closed);
  EXPECT_EQ(gSpecYears(1), 0);
  EXPECT_EQ(gSchedBracketCounts(1, 1), 0);
  EXPECT_EQ(gWorksheetInUse(48), 1);
}

TEST_F(Choose_Spec, SaveAsDefaultWritesTheDefaultFileAndNoneDeletesIt) {
  spec_file("PA.ST", "PA18.1", "Pennsylvania");
  std::filesystem::create_directories(dir() + "/data");
  gDataDir = dir() + "/data/";
  dialog.Load();
  dialog.file_text = "pa.st";
  dialog.Save_As_Default_Click();
  EXPECT_TRUE(dialog.closed);
  ASSERT_TRUE(std::filesystem::exists(gDataDir + "KVDEFAUL.ST"));
  EXPECT_NE(read_all(gDataDir + "KVDEFAUL.ST").find("SD Pennsylvania"), std::string::npos);
  EXPECT_EQ(parameter(626), "^1PA");
  Choose_State_Rules remove;
  remove.Load();
  remove.file_text = "none";
  remove.Save_As_Default_Click();
  EXPECT_FALSE(std::filesystem::exists(gDataDir + "KVDEFAUL.ST"));
}

TEST_F(Choose_Spec, TheResidentStatesOwnNonresidentSpecificationIsRefused) {
  spec_file("PA.ST", "PA18.1", "Pennsylvania");
  spec_file("PA.NR", "PA18.1", "Pennsylvania nonresident");
  dialog.Load();
  dialog.file_text = "pa.st";
  dialog.OK();
  gSpecSlot = 2;
  Shown_Message_Log().clear();
  Choose_State_Rules nonresident;
  nonresident.Load();
  nonresident.file_text = "pa.nr";
  nonresident.OK();
  EXPECT_EQ(numbers(), std::vector<Int16>{258});
  EXPECT_FALSE(nonresident.closed);
  EXPECT_EQ(gSpecYears(2), 0);
}

TEST_F(Choose_Spec, AnEditedSpecificationIsSavedAsTheUsersOwnCopyAndCanBeChosenAgain) {
  std::filesystem::create_directories(dir() + "/data");
  gDataDir = dir() + "/data/";
  spec_file("PA.ST", "PA18.1", "Pennsylvania");
  const std::string issued = read_all(path("PA.ST"));
  dialog.Load();
  dialog.file_text = "pa.st";
  dialog.OK();
  gSchedBrackets(1)(1, 1, 1) = 12000;  // an edited bracket
  gSpecSaveAsMode = basic::True;
  Choose_State_Rules save;
  save.Load();
  save.Set_Caption("File Altered Resident State Spec");
  save.file_text = "mypa";
  save.OK();
  gSpecSaveAsMode = 0;
  EXPECT_TRUE(save.closed);
  EXPECT_EQ(read_all(path("PA.ST")), issued);  // the issued file is as it came
  ASSERT_TRUE(std::filesystem::exists(gDataDir + "MYPA.ST"));
  Choose_State_Rules again;
  again.Load();
  EXPECT_EQ(again.list, (std::vector<std::string>{"none", "mypa.st", "pa.st"}));
  again.file_text = "mypa.st";
  again.OK();
  EXPECT_EQ(gSchedBrackets(1)(1, 1, 1), 12000);
}

// The box that tells a nonresident specification loaded with the New York nonresident box ticked
// says that New York's calculations apply too, in words: the text of that notice, not the type
// and title lines of its entry in the message file ("...is loaded.0" and the rest cut off).
TEST_F(Choose_Spec, TheLoadedNoticeSaysInWordsThatNewYorkApplies) {
  spec_file("PA.ST", "PA18.1", "Pennsylvania");
  spec_file("NC.NR", "NC18.1", "North Carolina nonresident");
  dialog.Load();
  dialog.file_text = "pa.st";
  dialog.OK();
  ASSERT_EQ(gSpecYears(1), 2);
  std::vector<std::string> shown;
  Show_Boxes_Into(shown, ansOK);
  gSpecSlot = 2;
  Choose_State_Rules nonresident;
  nonresident.Load();
  nonresident.NY_Click(true);
  nonresident.file_text = "nc.nr";
  nonresident.OK();
  Reset_Message_Ui();
  ASSERT_TRUE(nonresident.closed);
  ASSERT_NE(gNyNonresident, 0);
  EXPECT_EQ(shown, (std::vector<std::string>{"The NC Nonresident state specification is loaded. New York nonresident calculations apply."}));
}

// The question before a specification is removed ends in the words of what the removal does, not
// in the type and title lines of that text's entry in the message file.
TEST_F(Choose_Spec, TheRemovalQuestionEndsInTheWordsOfWhatTheRemovalDoes) {
  spec_file("PA.ST", "PA18.1", "Pennsylvania");
  dialog.Load();
  dialog.file_text = "pa.st";
  dialog.OK();
  ASSERT_EQ(gSpecYears(1), 2);
  std::vector<std::string> shown;
  Show_Boxes_Into(shown, ansCancel);
  Choose_State_Rules remove;
  remove.Load();
  remove.file_text = "none";
  remove.OK();
  Reset_Message_Ui();
  ASSERT_EQ(shown.size(), 1u);
  const std::string tail =
      "The state worksheets are taken out of the plan, with their entries, and the plan has no state tax until a state "
      "specification is chosen again.";
  EXPECT_EQ(shown[0].rfind("Remove the Pennsylvania resident state specification from this plan?", 0), 0u) << shown[0];
  EXPECT_EQ(shown[0].substr(shown[0].size() - std::min(shown[0].size(), tail.size() + 4)), "\r\n\r\n" + tail) << shown[0];
  EXPECT_EQ(gSpecYears(1), 2);
}

}  // namespace
