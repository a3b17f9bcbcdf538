// Links of a client file whose linked documents were copied to another folder together with it:
// the question at the first link, the documents looked for in the client file's folder, and the
// link texts pointed there.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "kvwin/common/KVMSG.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVLNKCNV.h"
#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "platform/dde/dde.h"
#include "tests/kvwin/files_read/full_plan.h"
#include "tests/kvwin/files_read/reader_fixture.h"

namespace {

namespace fs = std::filesystem;

class Link_Folder : public Reader_Fixture {
 protected:
  void SetUp() override {
    Reader_Fixture::SetUp();
    gProgramVersion = "2017.4S";
    // The folder the links were made in, and the client file's own folder holding copies.
    old_ = path("old");
    client_ = path("client");
    fs::create_directories(old_);
    fs::create_directories(client_);
    Touch(client_ + "/Book.xls");
    Touch(client_ + "/notes.txt");
    Touch(old_ + "/here.txt");
    gOnlineMode = 0;
  }
  void TearDown() override {
    gOnlineMode = 0;
    Reset_Link_Question();
    Shown_Message_Answer() = ansOK;
    Reader_Fixture::TearDown();
  }
  static void Touch(const std::string& file) { std::ofstream(file) << "x"; }
  std::string client_file() const { return client_ + "/PLAN.KV"; }
  std::string old_, client_;
};

TEST_F(Link_Folder, LinkTextsAreRebasedOntoTheClientFilesFolderOnlyWhereItHoldsTheDocument) {
  const std::string c = client_ + "/";
  struct Case {
    const char* what;
    std::string text;
    basic::Int16 excel;
    bool in_client_folder;
    std::string expected;
  } cases[] = {
      {"a workbook sheet keeps its sheet", "EXCEL|" + old_ + "/[Book.xls]Sheet1", -1, true, "EXCEL|" + c + "[Book.xls]Sheet1"},
      {"the name as the folder holds it", "EXCEL|" + old_ + "/[BOOK.XLS]Sheet1", -1, true, "EXCEL|" + c + "[Book.xls]Sheet1"},
      {"a workbook the folder lacks", "EXCEL|" + old_ + "/[Missing.xls]Sheet1", -1, true, "EXCEL|" + old_ + "/[Missing.xls]Sheet1"},
      {"a planner link is a plain path", "WINWORD|" + old_ + "/notes.txt", 0, true, "WINWORD|" + c + "notes.txt"},
      {"a plain path the folder lacks", "WINWORD|" + old_ + "/other.txt", 0, true, "WINWORD|" + old_ + "/other.txt"},
      {"no program name", old_ + "/notes.txt", 0, true, old_ + "/notes.txt"},
      {"no folder in the text", "WINWORD|notes.txt", 0, true, "WINWORD|notes.txt"},
      {"the user kept the stored places", "WINWORD|" + old_ + "/notes.txt", 0, false, "WINWORD|" + old_ + "/notes.txt"},
  };
  for (const Case& k : cases) {
    gLinksInClientFolder = basic::Bool(k.in_client_folder);
    EXPECT_EQ(Rebase_Link_Topic(k.text, client_file(), k.excel), k.expected) << k.what;
  }
  EXPECT_EQ(Link_Topic_File("EXCEL|/a/b/[Book.xls]Sheet1"), "/a/b/Book.xls");
}

TEST_F(Link_Folder, TheClientFilesFolderIsOfferedOnlyWhenTheDocumentIsMissingAndACopyIsThere) {
  Record_Shown_Messages(true);
  struct Case {
    const char* what;
    std::string text;
    basic::Int16 online;
    basic::Int16 answer;
    bool expected;
    bool asks;
  } cases[] = {
      {"online: at once", "EXCEL|" + old_ + "/[Book.xls]Sheet1", -1, ansNo, true, false},
      {"the document is where the link says", "WINWORD|" + old_ + "/here.txt", 0, ansYes, false, false},
      {"no copy in the client file's folder", "WINWORD|" + old_ + "/other.txt", 0, ansYes, false, false},
      {"a copy, and the user takes it", "EXCEL|" + old_ + "/[Book.xls]Sheet1", 0, ansYes, true, true},
      {"a copy, and the user declines", "EXCEL|" + old_ + "/[Book.xls]Sheet1", 0, ansNo, false, true},
  };
  for (const Case& k : cases) {
    Shown_Message_Log().clear();
    gOnlineMode = k.online;
    Shown_Message_Answer() = k.answer;
    EXPECT_EQ(Check_Link_Source_File(k.text, client_file(), -1), k.expected) << k.what;
    EXPECT_EQ(count_of(704), k.asks ? 1 : 0) << k.what;
  }
  Shown_Message_Log().clear();
  gOnlineMode = 0;
  Shown_Message_Answer() = ansYes;
  Check_Link_Source_File("EXCEL|" + old_ + "/[Book.xls]Sheet1", client_file(), -1);
  EXPECT_EQ(parameter_of(704), "^1" + old_ + "/Book.xls^2" + client_ + "/Book.xls");
}

// The plan file's links, pointed at the old folder; its other records as the full plan has them.
std::vector<std::string> Plan_With_Links(const std::string& old_folder) {
  std::vector<std::string> out;
  for (const std::string& line : Full_Plan()) {
    if (line.rfind("SL ", 0) == 0) {
      out.push_back("SL 3 0 11 1 11 4 2 WINWORD|" + old_folder + "/notes.txt");
      out.push_back("SL 3 0 12 1 12 4 3 WINWORD|" + old_folder + "/here.txt");
    } else if (line.rfind("DL ", 0) == 0) {
      out.push_back("DL 3 0 13 1 13 4 Excel|" + old_folder + "/[Book.xls]Sheet1 R1C1:R1C4");
    } else {
      out.push_back(line);
    }
  }
  return out;
}

TEST_F(Link_Folder, AFileReadAsksOnceAndPointsItsLinksAtTheCopiesBesideIt) {
  // Yes to the question and to taking the documents from the client file's folder.
  Shown_Message_Answer() = ansYes;
  read(lines(Plan_With_Links(old_)), "client/PLAN.KV");
  // The folder as the reader names the file.
  const std::string client = dir() + "/client";
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(count_of(732), 1);
  EXPECT_EQ(parameter_of(732), "^1" + client + "/PLAN.KV^2");
  EXPECT_EQ(gLinkReconnectConfirmed, basic::True);
  EXPECT_EQ(gLinksInClientFolder, basic::True);
  ASSERT_EQ(gViruruzLinks.size(), 3u);
  EXPECT_EQ(gViruruzLinks[1].Destination, "WINWORD|" + client + "/notes.txt");
  // A document the client file's folder does not hold keeps its place.
  EXPECT_EQ(gViruruzLinks[2].Destination, "WINWORD|" + old_ + "/here.txt");
  EXPECT_EQ(gViruruzLinks[1].Active, basic::True);
  EXPECT_EQ(gViruruzLinks[2].Active, basic::True);
  ASSERT_EQ(gRemoteLinks.size(), 2u);
  EXPECT_EQ(gRemoteLinks[1].Source, "Excel|" + client + "/[Book.xls]Sheet1");
  EXPECT_EQ(gRemoteLinks[1].Remote_Item, "R1C1:R1C4");

  // The next read asks again; declined, every link keeps its stored place.
  Shown_Message_Answer() = ansNo;
  read(lines(Plan_With_Links(old_)), "client/PLAN.KV");
  EXPECT_EQ(count_of(732), 1);
  EXPECT_EQ(gLinksInClientFolder, 0);
  ASSERT_EQ(gViruruzLinks.size(), 3u);
  EXPECT_EQ(gViruruzLinks[1].Destination, "WINWORD|" + old_ + "/notes.txt");
  EXPECT_EQ(gRemoteLinks[1].Source, "Excel|" + old_ + "/[Book.xls]Sheet1");
}

// The answer of the plan's open stands for the plan's saves, whatever a later read asks or sets
// afresh: a file refused after its links (answered the other way), or a file merged into the
// plan, with a link or without (answered No: the merged file makes a case of its own).
TEST_F(Link_Folder, TheAnswerOfThePlansOpenStaysOverAReadThatLeavesThePlanOpen) {
  std::vector<std::string> damaged = Plan_With_Links(old_);
  damaged.insert(std::find(damaged.begin(), damaged.end(), "EF"), "ZZ 1");
  // A plan of one case of 2016 to merge, with a link of its own or without.
  const std::vector<std::string> merged = {kFirst, "TP 214 0 0 715 0", "CN Merged Client", "CY 1 1", "DY 0", "SV 1",
                                           "NC 1", "YR 2016", "RW 311 100", "", "EF"};
  std::vector<std::string> merged_with_link = merged;
  merged_with_link.insert(merged_with_link.end() - 1, "SL 3 0 11 1 11 1 2 WINWORD|" + old_ + "/notes.txt");
  const struct {
    const char* what;
    std::vector<std::string> file;
    bool merged;
    basic::Int16 failed;
  } cases[] = {
      {"a file refused after its links", damaged, false, 1},
      {"a merged file with a link", merged_with_link, true, 0},
      {"a merged file without links", merged, true, 0},
  };
  for (basic::Int16 plan_answer : {ansYes, ansNo}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (plan_answer == ansYes ? ", the plan's Yes" : ", the plan's No"));
      Shown_Message_Answer() = plan_answer;
      read(lines(Plan_With_Links(old_)), "client/PLAN.KV");
      ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
      const basic::Int16 in_folder = gLinksInClientFolder;
      EXPECT_EQ(in_folder, plan_answer == ansYes ? basic::True : basic::Int16{0});
      Shown_Message_Answer() = c.merged || plan_answer == ansYes ? ansNo : ansYes;
      gMergeMode = c.merged ? basic::True : basic::Int16{0};
      read(lines(c.file), "client/OTHER.KV");
      gMergeMode = 0;
      EXPECT_EQ(gLoadFailed, c.failed) << parameter_of(600);
      EXPECT_EQ(gLinksInClientFolder, in_folder);
    }
  }
}

// A file read in the plan's place gives its links conversations of their own: refused after its
// links, or merged and refused, it leaves the plan's link following the plan's own source, where
// the file's link had taken the plan's conversation over; a plan read in its place ends them.
TEST_F(Link_Folder, AReadThePlanStaysAfterLeavesItsLinksConversationsTheirOwnSources) {
  const std::string other = "DL 3 0 13 1 13 1 Excel|" + old_ + "/[Other.xls]Sheet1 R9C9:R9C9";
  std::vector<std::string> refused = Plan_With_Links(old_);
  for (std::string& line : refused)
    if (line.rfind("DL ", 0) == 0) line = other;
  refused.insert(std::find(refused.begin(), refused.end(), "EF"), "ZZ 1");
  const std::vector<std::string> merged_refused = {kFirst, "TP 214 0 0 715 0", "CN Merged Client", "CY 1 1", "DY 0",
                                                   "SV 1", "NC 1", "YR 2016", "RW 311 100", other, "ZZ 1", "EF"};
  const struct {
    const char* what;
    std::vector<std::string> file;
    bool merged;
  } cases[] = {
      {"a file refused after a link of its own", refused, false},
      {"a merged file refused after a link of its own", merged_refused, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Shown_Message_Answer() = ansNo;
    read(lines(Plan_With_Links(old_)), "client/PLAN.KV");
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    ASSERT_EQ(gRemoteLinks.size(), 2u);
    ASSERT_NE(Remote_Link_Conversation(1), nullptr);
    const std::string topic = Remote_Link_Conversation(1)->LinkTopic;
    EXPECT_NE(topic.find("Book.xls"), std::string::npos) << topic;
    gMergeMode = c.merged ? basic::True : basic::Int16{0};
    read(lines(c.file), "client/OTHER.KV");
    gMergeMode = 0;
    EXPECT_EQ(gLoadFailed, 1) << parameter_of(600);
    ASSERT_EQ(gRemoteLinks.size(), 2u);
    ASSERT_NE(Remote_Link_Conversation(1), nullptr);
    EXPECT_EQ(Remote_Link_Conversation(1)->LinkTopic, topic);
    EXPECT_EQ(Remote_Link_Conversation(1)->LinkItem, "R1C1:R1C4");
    EXPECT_EQ(Remote_Link_Conversation(2), nullptr);
  }
  // A plan without remote links read in the plan's place: the plan's conversation ends with it.
  std::vector<std::string> no_remote = Plan_With_Links(old_);
  std::erase_if(no_remote, [](const std::string& line) { return line.rfind("DL ", 0) == 0; });
  read(lines(no_remote), "client/PLAN.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(Remote_Link_Conversation(1), nullptr);
}

}  // namespace
