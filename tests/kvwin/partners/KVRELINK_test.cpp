// The link follow-ups with partners on the in-process transport: destinations updated, sources
// reconnected and retried, the spreadsheet's links pointed at the open plan, and links renamed
// after Save As; what is refused never reaches a partner.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVLNKUPD.h"
#include "kvwin/partners/KVPARTNR.h"
#include "kvwin/partners/KVRECONN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/partners/fake_partner.h"

namespace {

using basic::Int16;

std::vector<Int16> Shown() {
  std::vector<Int16> n;
  for (const auto& m : Shown_Message_Log()) n.push_back(m.first);
  return n;
}

class Link_Follow_Ups : public ::testing::Test {
 protected:
  void SetUp() override {
    partners_ = std::make_unique<Fake_Partners>();
    Reset_Remote_Links();
    gColorRemoteLinks = 0;
    gOpenedDocuments.Erase();
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = ansCancel;
    book_ = (partners_->dir / "Book1.fods").string();
    std::ofstream(book_) << "x";
    partners_->documents = {"BOOK1.FODS", "[BOOK1.FODS]SHEET1"};
    gClientFile = "/plans/Smith.kv";
  }
  void TearDown() override {
    Reset_Remote_Links();
    gClientFile.clear();
    gFilePath.clear();
    gSavingAs = 0;
    gOnlineMode = 0;
    gAutoBackupWriting = 0;
    gLinkRenameFailed = 0;
    gDdeTopic.clear();
    gExcelLinkFile.clear();
    gWordLinkFile.clear();
    Shown_Message_Answer() = ansOK;
    Record_Shown_Messages(false);
    partners_.reset();
  }
  static Int16 planner(const std::string& destination, Int16 number, Int16 active) {
    if (gViruruzLinks.empty()) gViruruzLinks.resize(1);
    Viruruz_Link l;
    l.Worksheet = 1, l.Top_Row = l.Bottom_Row = 3, l.Left_Col = l.Right_Col = 1;
    l.Link_Number = number, l.Destination = destination, l.Active = active;
    gViruruzLinks.push_back(l);
    return Viruruz_Link_Count();
  }
  static Int16 remote(const std::string& source, Int16 deleted = 0) {
    if (gRemoteLinks.empty()) gRemoteLinks.resize(1);
    gRemoteLinks.push_back({3, 0, 1, 1, 1, 1, source, "R1C1", deleted, 0});
    const Int16 i = Remote_Link_Count();
    Load_Remote_Link_Box(i);
    return i;
  }
  std::unique_ptr<Fake_Partners> partners_;
  std::string book_;
};

// A destination whose update cannot be sent is told once and keeps its state; one that took the
// update is marked updated, and a refused update still has the workbook's macro sheet removed.
// Nothing is sent for a service outside the partner table or a plan path that the partner's
// commands cannot carry.
TEST_F(Link_Follow_Ups, ADestinationIsMarkedUpdatedOnlyWhenItsUpdateWentThrough) {
  struct Case {
    const char* what;
    std::string destination, client_file, fail_on;
    Int16 active_after;
    std::vector<Int16> shown;
    bool sent;
  } cases[] = {
      {"update taken", "EXCEL|" + book_, "/plans/Smith.kv", "FAIL", -1, {}, true},
      {"update refused by the workbook", "EXCEL|" + book_, "/plans/Smith.kv", "Update.Link", 0, {705}, true},
      {"a service no partner plays", "EVIL|" + book_, "/plans/Smith.kv", "FAIL", 0, {733}, false},
      {"a quote in the plan's path", "EXCEL|" + book_, "/plans/Sm\"ith.kv", "FAIL", 0, {705}, false},
      {"a line break in the plan's path", "EXCEL|" + book_, "/plans/Smith\r\n.kv", "FAIL", 0, {705}, false},
      {"the document is gone", "EXCEL|/nowhere/Book1.fods", "/plans/Smith.kv", "FAIL", 0, {735}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Remote_Links();
    gColorRemoteLinks = 0;
    gOpenedDocuments.Erase();
    Shown_Message_Log().clear();
    partners_->taken.clear();
    partners_->fail_on = c.fail_on;
    gClientFile = c.client_file;
    planner(c.destination, 4, 0);
    Int16 index = 0, error_shown = 0, notice = 0;
    Update_DDE_Links(index, error_shown, notice);
    EXPECT_EQ(gViruruzLinks[1].Active, c.active_after);
    EXPECT_EQ(Shown(), c.shown);
    // A failed update names the partner by the program the partner table sets to play it (a stand-in
    // shell here), not by its service name.
    for (const auto& m : Shown_Message_Log())
      if (m.first == 705) {
        EXPECT_EQ(m.second, "^1" + Link_Topic_File(c.destination) + "^2sh^3");
      }
    EXPECT_EQ(!partners_->Taken_With("Update.Link(\"\"KVWIN|" + c.client_file + "!Link(4)\"\"").empty(), c.sent);
    // The macro sheet the update put into the workbook is removed also when the update failed.
    EXPECT_EQ(!partners_->Taken_With("[Workbook.Delete()]").empty(), c.sent);
    EXPECT_EQ(gUpdatingDdeLinks, 0);
  }
}

TEST_F(Link_Follow_Ups, OnlyTheFirstFailureOfAPassIsToldAndTwoLinksOpenTheirDocumentOnce) {
  partners_->fail_on = "Update.Link";
  planner("EXCEL|" + book_, 1, 0);
  planner("EXCEL|" + book_, 2, 0);
  planner("NODEST", 3, 0);  // no destination: skipped
  Int16 index = 0, error_shown = 0, notice = 0;
  Update_DDE_Links(index, error_shown, notice);
  EXPECT_EQ(Shown(), (std::vector<Int16>{705}));
  EXPECT_EQ(partners_->Taken_With("Update.Link").size(), 2u);
  EXPECT_TRUE(partners_->Taken_With("[Open(").empty());  // the workbook answered: not opened again
}

// A source that does not answer ends the attempt and leaves every live link of the plan inactive,
// those that connected before it too. Retrying: the first attempt asks nothing, later ones ask
// (738), and Cancel leaves every live link inactive (707).
TEST_F(Link_Follow_Ups, AnUnreachableSourceStopsEveryLiveLinkOfThePlan) {
  partners_->items["R1C1"] = "5\r\n";
  const Int16 good = remote("EXCEL|" + partners_->dir.string() + "/[Book1.fods]Sheet1");
  const Int16 gone = remote("EXCEL|" + partners_->dir.string() + "/[Gone.fods]Sheet1");
  const Int16 also_good = remote("EXCEL|" + partners_->dir.string() + "/[Book1.fods]Sheet1");
  const Int16 deleted = remote("EXCEL|" + partners_->dir.string() + "/[Gone.fods]Sheet1", -1);
  gRemoteLinks[also_good].Live = basic::True;
  gRemoteLinkRetryPending = basic::True;
  Retry_Remote_Links();
  EXPECT_EQ(gRemoteLinks[good].Live, 0);
  EXPECT_EQ(gRemoteLinks[gone].Live, 0);
  EXPECT_EQ(gRemoteLinks[also_good].Live, 0);
  EXPECT_EQ(gRemoteLinks[deleted].Live, 0);
  EXPECT_EQ(Shown(), (std::vector<Int16>{738, 707}));  // asked again, then cancelled
  EXPECT_EQ(gRemoteLinkRetryPending, 0);
}

// Every source answers: all live links connect in the first attempt, silently.
TEST_F(Link_Follow_Ups, AFirstAttemptThatConnectsEverythingSaysNothing) {
  partners_->items["R1C1"] = "5\r\n";
  const Int16 one = remote("EXCEL|" + partners_->dir.string() + "/[Book1.fods]Sheet1");
  const Int16 two = remote("EXCEL|" + partners_->dir.string() + "/[Book1.fods]Sheet1");
  gRemoteLinkRetryPending = basic::True;
  Retry_Remote_Links();
  EXPECT_EQ(gRemoteLinks[one].Live, -1);
  EXPECT_EQ(gRemoteLinks[two].Live, -1);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(Link_Follow_Ups, ReopeningASourceOfAServiceOutsideThePartnerTableStartsNothing) {
  std::ofstream(partners_->dir / "Evil.fods") << "x";
  const Int16 i = remote("EVIL|" + partners_->dir.string() + "/[Evil.fods]Sheet1");
  Int16 out_of_memory = 0, noted = 0;
  Reopen_Link_Sources(gRemoteLinks[i].Source, "R1C1", i, basic::True, out_of_memory, noted);
  EXPECT_EQ(gRemoteLinks[i].Live, 0);
  EXPECT_EQ(Shown(), (std::vector<Int16>{733}));
  EXPECT_TRUE(partners_->taken.empty());
  // A second link of the same kind is not told again.
  Reopen_Link_Sources(gRemoteLinks[i].Source, "R1C1", i, basic::True, out_of_memory, noted);
  EXPECT_EQ(Shown(), (std::vector<Int16>{733}));
}

// A link reconnected outside a plan's read whose conversation had gone gets a new one and is
// connected; it is never marked connected without one.
TEST_F(Link_Follow_Ups, AReconnectedLinkWithoutItsConversationGetsANewOne) {
  partners_->items["R1C1"] = "5\r\n";
  if (gRemoteLinks.empty()) gRemoteLinks.resize(1);
  gRemoteLinks.push_back({3, 0, 1, 1, 1, 1, "EXCEL|" + partners_->dir.string() + "/[Book1.fods]Sheet1", "R1C1", 0, 0});
  const Int16 i = Remote_Link_Count();
  ASSERT_EQ(Remote_Link_Conversation(i), nullptr);
  Int16 out_of_memory = 0, noted = 0;
  Reopen_Link_Sources(gRemoteLinks[i].Source, "R1C1", i, basic::True, out_of_memory, noted);
  ASSERT_NE(Remote_Link_Conversation(i), nullptr);
  EXPECT_EQ(Remote_Link_Conversation(i)->LinkMode(), 1);
  EXPECT_EQ(gRemoteLinks[i].Live, -1);
  EXPECT_EQ(noted, 0);
}

// The workbooks the plan's links name take the open plan's path whole in their links to this
// program; links to other servers are left alone, and the active workbook is not one of them
// unless a link names it. Nothing reached, nothing changed.
TEST_F(Link_Follow_Ups, RelinkingPointsOnlyThisProgramsLinksInTheNamedWorkbookAtTheOpenPlan) {
  partners_->items["LINKSOURCES"] = "KVWIN|/old/Smith.kv!Link(3)\tOTHER|/x/y!Z\tkvwin|/older/Smith.kv!Link(5)";
  partners_->documents.insert(basic::UCase(book_));
  struct Case {
    const char* what;
    std::string destination;
    std::string topic;  // the conversation the changes went to; "" for none
  } cases[] = {
      {"the workbook a planner link names", "EXCEL|" + book_, book_},
      {"a workbook that is not open", "EXCEL|" + (partners_->dir / "Closed.fods").string(), ""},
      {"no workbook named", "WINWORD|/a/Letter.odt", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Reset_Remote_Links();
    partners_->taken.clear();
    planner(k.destination, 3, -1);
    gPlanChanged = 0;
    Relink_Excel_Workbook();
    const std::vector<std::string> expected =
        k.topic.empty() ? std::vector<std::string>{}
                        : std::vector<std::string>{
                              k.topic + " [Change.Link(\"KVWIN|/old/Smith.kv!Link(3)\",\"KVWIN|/plans/Smith.kv!Link(3)\",2)]",
                              k.topic +
                                  " [Change.Link(\"kvwin|/older/Smith.kv!Link(5)\",\"kvwin|/plans/Smith.kv!Link(5)\",2)]"};
    EXPECT_EQ(partners_->Taken_With("Change.Link"), expected);
    EXPECT_TRUE(partners_->Taken_With("System [Change.Link").empty());  // never the active workbook
    EXPECT_EQ(gPlanChanged, k.topic.empty() ? 0 : -1);
    EXPECT_EQ(gExcelRelinkInProgress, 0);
  }
}

// After a partner saved its document under the new name, its links follow it and keep their
// paths' case; the links of other partners, and deleted ones, are left alone.
TEST_F(Link_Follow_Ups, LinksFollowTheDocumentSavedUnderTheNewName) {
  const Int16 r1 = remote("EXCEL|/a/[Book1.fods]Sheet1");
  const Int16 r2 = remote("EXCEL|/a/[Book1.fods]Sheet1", -1);
  const Int16 r3 = remote("QPW|/a/Book1.wb3");
  const Int16 p1 = planner("EXCEL|/a/Book1.fods", 1, -1);
  const Int16 p2 = planner("WINWORD|/a/Letter.odt", 2, -1);
  Rename_Remote_Link_Sources("EXCEL", "/b/Jones.fods");
  EXPECT_EQ(gRemoteLinks[r1].Source, "EXCEL|/b/[Jones.fods]Sheet1");
  EXPECT_EQ(gRemoteLinks[r2].Source, "EXCEL|/a/[Book1.fods]Sheet1");
  EXPECT_EQ(gRemoteLinks[r3].Source, "QPW|/a/Book1.wb3");
  EXPECT_EQ(gViruruzLinks[p1].Destination, "EXCEL|/b/Jones.fods");
  EXPECT_EQ(gViruruzLinks[p2].Destination, "WINWORD|/a/Letter.odt");
}

// Save As: every new name is checked before anything changes; a kept document stops the save
// with nothing sent. Outside Save As no name is asked about, so someone's file already at the new
// name is never written over: that partner's document and links stay as they are.
TEST_F(Link_Follow_Ups, SaveAsChecksEveryNewNameFirstAndAPlainSaveSavesNoPartnerDocument) {
  planner("EXCEL|" + book_, 1, -1);
  gExcelLinkFile = book_;
  gFilePath = (partners_->dir / "Jones.kv").string();
  std::ofstream(partners_->dir / "Jones.fods") << "someone's workbook";
  gSavingAs = basic::True;
  Shown_Message_Answer() = ansCancel;
  Rename_Links_After_Save_As();
  EXPECT_EQ(gLinkRenameFailed, -1);
  EXPECT_EQ(Shown(), (std::vector<Int16>{637}));
  EXPECT_TRUE(partners_->taken.empty());
  EXPECT_EQ(gExcelLinkFile, book_);
  EXPECT_TRUE(gDdeTopic.empty());

  gLinkRenameFailed = 0;
  gSavingAs = 0;
  Shown_Message_Log().clear();
  Rename_Links_After_Save_As();
  EXPECT_EQ(gLinkRenameFailed, 0);
  EXPECT_TRUE(partners_->taken.empty());
  EXPECT_EQ(gDdeTopic, gFilePath);
  EXPECT_EQ(gViruruzLinks[1].Destination, "EXCEL|" + book_);
}

// In online mode a Save and the automatic backup keep the partner's document beside the plan,
// under the plan's name: the document is saved there and the plan's links follow it. The plan
// keeps its path, so the links inside the document are not changed, and the spreadsheet tells
// nothing (766 and 759 are for Save As).
TEST_F(Link_Follow_Ups, AnOnlineSaveAndBackupSaveThePartnerDocumentBesideThePlan) {
  const std::filesystem::path plans = partners_->dir / "Plans";
  std::filesystem::create_directories(plans);
  gOnlineMode = basic::True;
  gClientFile = gFilePath = (plans / "Jones.kv").string();
  gExcelLinkFile = book_;
  const Int16 p = planner("EXCEL|" + book_, 1, -1);
  partners_->items["R1C1"] = "5\r\n";
  const Int16 r = remote("EXCEL|" + partners_->dir.string() + "/[Book1.fods]Sheet1");
  const std::string target = (plans / "Jones.fods").string();
  // The spreadsheet answers on the workbook's full path too, as it does for the save step.
  partners_->documents.insert(basic::UCase(book_));
  // The spreadsheet writes the document where it is told and then answers under that name.
  partners_->on_execute = [this, target](const std::string&, const std::string& command) {
    if (command.find("Save.As(") == std::string::npos) return;
    std::ofstream(target) << "saved";
    partners_->documents.insert("JONES.FODS");
    partners_->documents.insert("[JONES.FODS]SHEET1");
    partners_->documents.insert(basic::UCase(target));
  };
  Rename_Links_After_Save_As();
  EXPECT_EQ(gLinkRenameFailed, 0);
  ASSERT_EQ(partners_->taken.size(), 1u) << "the save step alone is sent";
  EXPECT_NE(partners_->taken[0].find("Save.As("), std::string::npos);
  EXPECT_NE(partners_->taken[0].find(target), std::string::npos) << partners_->taken[0];
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(gExcelLinkFile, target);
  EXPECT_EQ(gViruruzLinks[p].Destination, "EXCEL|" + target);
  EXPECT_EQ(gRemoteLinks[r].Source, "EXCEL|" + plans.string() + "/[Jones.fods]Sheet1");
  EXPECT_EQ(gRemoteLinks[r].Live, -1);

  // The automatic backup saves the document again in its place.
  gAutoBackupWriting = basic::True;
  Rename_Links_After_Save_As();
  EXPECT_EQ(partners_->Taken_With("Save.As(").size(), 2u);
  EXPECT_EQ(gExcelLinkFile, target);
  EXPECT_TRUE(Shown().empty());
  partners_->on_execute = nullptr;
}

// Save As stops before anything changes only for a document at the new name that is no file to
// write (a folder here); a file there, writable or not, is replaced only when the user agrees.
TEST_F(Link_Follow_Ups, SaveAsRefusesANewNameThatIsNoFileAndAsksBeforeReplacingAFile) {
  struct Case {
    const char* what;
    const char* kind;  // "folder", "file", "read-only file"
    Int16 answer;
    std::vector<Int16> want;
    Int16 stopped;
  };
  const Case cases[] = {
      {"a folder at the new name", "folder", ansOK, {753}, -1},
      {"a file, kept", "file", ansCancel, {637}, -1},
      {"a read-only file, kept", "read-only file", ansCancel, {637}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Remote_Links();
    planner("EXCEL|" + book_, 1, -1);
    gExcelLinkFile = book_;
    gFilePath = (partners_->dir / "Jones.kv").string();
    const std::filesystem::path target = partners_->dir / "Jones.fods";
    std::error_code ec;
    std::filesystem::remove_all(target, ec);
    if (std::string(c.kind) == "folder") {
      std::filesystem::create_directories(target);
    } else {
      std::ofstream(target) << "someone's workbook";
      if (std::string(c.kind) == "read-only file")
        std::filesystem::permissions(target, std::filesystem::perms::owner_read, ec);
    }
    gSavingAs = basic::True;
    gLinkRenameFailed = 0;
    Shown_Message_Log().clear();
    Shown_Message_Answer() = c.answer;
    partners_->taken.clear();
    Rename_Links_After_Save_As();
    EXPECT_EQ(Shown(), c.want);
    EXPECT_EQ(gLinkRenameFailed, c.stopped);
    EXPECT_TRUE(partners_->taken.empty()) << "nothing is sent before every name is checked";
    EXPECT_EQ(gExcelLinkFile, book_);
    std::filesystem::permissions(target, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(target, ec);
  }
}

// A partner that is busy in a step is named (757) after the step, before the step's failure
// message; the spreadsheet's failed save during the automatic backup tells nothing.
TEST_F(Link_Follow_Ups, ABusyPartnerIsNamedAfterTheFailedStepButNotInTheBackup) {
  struct Case {
    const char* what;
    const char* book;  // the workbook's file name; "BUSY" in a command makes the partner busy
    const char* plan;  // the new plan's file name
    bool saving_as, backup;
    std::vector<Int16> want;
  };
  const Case cases[] = {
      {"Save As, busy at the save", "Book1.fods", "BUSY.kv", true, false, {757, 767}},
      {"Save As, busy at the change", "BUSYBOOK.fods", "Jones.kv", true, false, {757, 767}},
      {"online backup, busy at the save", "Book1.fods", "BUSY.kv", false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Remote_Links();
    const std::string book = (partners_->dir / c.book).string();
    std::ofstream(book) << "x";
    const std::string name = basic::UCase(c.book);
    partners_->documents = {name, "[" + name + "]SHEET1", basic::UCase(book)};
    remote("EXCEL|" + partners_->dir.string() + "/[" + c.book + "]Sheet1");
    gExcelLinkFile = book;
    gOnlineMode = c.backup ? basic::True : 0;
    gAutoBackupWriting = c.backup ? basic::True : 0;
    gClientFile = gFilePath = (partners_->dir / c.plan).string();
    if (c.saving_as) gClientFile = "/plans/Smith.kv";
    gSavingAs = c.saving_as ? basic::True : 0;
    gLinkRenameFailed = 0;
    Shown_Message_Log().clear();
    Shown_Message_Answer() = ansOK;
    Rename_Links_After_Save_As();
    EXPECT_EQ(Shown(), c.want);
    EXPECT_EQ(gExcelLinkFile, book) << "a document not saved keeps its name";
    std::error_code ec;
    std::filesystem::remove(book, ec);
  }
}

// A workbook that an office program started outside this program holds open (its lock file
// stands beside it) is neither opened nor waited for: the user is told once a pass who holds it
// and what to do, and its links stay inactive, with no retry question, until an Update.
TEST_F(Link_Follow_Ups, ADocumentAnotherOfficeProgramHoldsOpenIsToldOnceAndNotOpened) {
  const std::string lock = (partners_->dir / ".~lock.Book1.fods#").string();
  std::ofstream(lock) << ",pat,workstation,19.12.2026 21:30,file:///home/pat/.config/libreoffice/4;\n";
  partners_->documents.clear();  // the workbook does not answer in this program's partner
  const std::string source = "EXCEL|" + partners_->dir.string() + "/[Book1.fods]Sheet1";
  const Int16 first = remote(source);
  const Int16 second = remote(source);
  gOpenedDocuments.Erase();
  Int16 out_of_memory = 0, noted = 0;
  for (Int16 i : {first, second}) Reopen_Link_Sources(source, "R1C1", i, basic::True, out_of_memory, noted);
  EXPECT_EQ(Shown_Message_Log(),
            (std::vector<std::pair<Int16, std::string>>{
                {779, "^1" + book_ + "^2pat on workstation, 19.12.2026 21:30^3" + lock}}));
  EXPECT_EQ(gRemoteLinks[first].Live, 0);
  EXPECT_EQ(gRemoteLinks[second].Live, 0);
  EXPECT_EQ(gRemoteLinkRetryPending, 0);
  EXPECT_TRUE(partners_->Taken_With("Open(").empty());
  // Once the other program has closed it, the same pass goes the ordinary way: the running
  // spreadsheet is asked to open the workbook.
  std::filesystem::remove(lock);
  gOpenedDocuments.Erase();
  noted = 0;
  Shown_Message_Log().clear();
  Reopen_Link_Sources(source, "R1C1", first, basic::True, out_of_memory, noted);
  EXPECT_FALSE(partners_->Taken_With("[Open(").empty());
  EXPECT_TRUE(Shown_Message_Log().empty() || Shown_Message_Log().front().first != 779);
}

}  // namespace

#include "kvwin/files/KVSAVE.h"
#include "kvwin/links/KVLNKCNV.h"

namespace {

// A plan whose link sources were moved to its folder when it was opened keeps the spreadsheet's
// document beside it under its own name on File > Save too, as Save As and the online save do: the
// spreadsheet saves the workbook as the plan's name and the plan's links follow it. A plan opened
// without that move leaves the workbook alone on Save.
TEST_F(Link_Follow_Ups, ASaveOfAPlanWhoseLinkSourcesMovedAtOpenKeepsTheWorkbookBesideIt) {
  const std::string target = (partners_->dir / "Jones.fods").string();
  partners_->documents.insert(basic::UCase(book_));
  partners_->on_execute = [this, target](const std::string&, const std::string& command) {
    if (command.find("Save.As(") == std::string::npos) return;
    std::ofstream(target) << "saved";
    partners_->documents.insert("JONES.FODS");
    partners_->documents.insert(basic::UCase(target));
  };
  for (const Int16 moved : {Int16{0}, Int16{-1}}) {
    std::filesystem::remove(target);
    Reset_Remote_Links();
    const Int16 p = planner("EXCEL|" + book_, 1, -1);
    gExcelLinkFile = book_;
    gClientFile = (partners_->dir / "Jones.kv").string();
    gClientFileName = "Jones.kv";
    gLinksInClientFolder = moved;
    partners_->taken.clear();
    Save_Client_File();
    EXPECT_EQ(gLastDevError, 0);
    EXPECT_TRUE(std::filesystem::exists(gClientFile));
    EXPECT_EQ(partners_->Taken_With("Save.As(").size(), moved ? 1u : 0u) << "moved " << moved;
    EXPECT_EQ(gExcelLinkFile, moved ? target : book_) << "moved " << moved;
    EXPECT_EQ(gViruruzLinks[p].Destination, "EXCEL|" + (moved ? target : book_)) << "moved " << moved;
  }
  gLinksInClientFolder = 0;
  partners_->on_execute = nullptr;
}

}  // namespace
