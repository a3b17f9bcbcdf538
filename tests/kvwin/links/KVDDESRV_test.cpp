// The program as a link server, on the sample plan: what a copied link serves, how a partner's
// paste makes it active, and a partner in its own process that follows a link through a
// recalculation.
#include <gtest/gtest.h>

#include "tests/common/another_user.h"
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "kvwin/activities/KVK1.h"
#include "kvwin/links/KVADVISE.h"
#include "kvwin/links/KVCOPYLINK.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/files/KVBACKUP.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/mainwindow/KVSTARTACT.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/links/KVDDESRV.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVLNKCNV.h"
#include "kvwin/links/KVRMTLNK.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/links/KVVIRLNK.h"
#include "kvwin/partners/KVLNKUPD.h"
#include "kvwin/partners/KVRECONN.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "platform/dde/dde.h"
#include "platform/forms/forms.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"
#include "tests/kvwin/links/link_test_support.h"

namespace {

using basic::Int16;

class Link_Server : public Sample_Plan_Fixture {
 protected:
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    read_sample();
    dde::Reset_Links();
    dde::Set_Link_Log([](const std::string&) {});
    forms::Reset_Forms_Runtime();
    gClientFile = gFilePath;
    Register_DDE_Topic(gClientFile);
    gNumberFormat = "#,##0";
    // An input row of the federal wages worksheet holds the three amounts of the example.
    for (Int16 r = 1; r <= gWorksheetRowCount(kWs) && row_ == 0; ++r)
      if (Row_Type_Of(kWs, r) == 0) row_ = r;
    ASSERT_NE(row_, 0);
    set_amounts(1234, -5, 0);
  }
  void TearDown() override {
    Stop_DDE_Server();
    dde::Reset_Links();
    Sample_Plan_Fixture::TearDown();
  }
  void set_amounts(double a, double b, double c) {
    gCellValues(kWs, row_, gColumnMap(1)) = a;
    gCellValues(kWs, row_, gColumnMap(2)) = b;
    gCellValues(kWs, row_, gColumnMap(3)) = c;
  }
  // A copy with link of display columns 1 to 3 of the row; returns the offered link number.
  Int16 copy_link() {
    Int16 link = 0, failed = 0;
    Add_Viruruz_Link(kWs, 0, row_, gColumnMap(1), row_, gColumnMap(3), link, failed);
    EXPECT_EQ(failed, 0);
    return link;
  }
  static dde::Reply ask(unsigned type, const std::string& topic, const std::string& item) {
    dde::Transaction t;
    t.type = type;
    t.format = dde::CF_TEXT;
    t.hsz1 = topic;
    t.hsz2 = item;
    return DDE_Server_Callback(t);
  }
  static constexpr Int16 kWs = 2;
  Int16 row_ = 0;
};

TEST_F(Link_Server, ACopiedLinkServesNothingUntilThePartnerFollowsIt) {
  const Int16 link = copy_link();
  EXPECT_EQ(link, 1);
  EXPECT_EQ(copy_link(), 1) << "a copy never pasted leaves the number to the next copy";
  EXPECT_FALSE(ask(dde::XTYP_REQUEST, gClientFile, "LINK(1)").data) << "a provisional link serves no data";
  EXPECT_EQ(Any_DDE_Links(), 0);

  EXPECT_EQ(ask(dde::XTYP_ADVSTART, gClientFile, "link(1)").result, 1);
  EXPECT_EQ(gLastLinkNumber, 1);
  EXPECT_EQ(gPlanChanged, -1);
  EXPECT_EQ(ask(dde::XTYP_ADVSTART, gClientFile, "LINK(1)").result, 1);
  EXPECT_EQ(gLastLinkNumber, 1) << "a second advise start does not count the link again";
  EXPECT_EQ(ask(dde::XTYP_ADVSTART, gClientFile, "LINK(9)").result, 1) << "an unknown item is taken and changes nothing";
  EXPECT_EQ(gLastLinkNumber, 1);
  EXPECT_NE(Any_DDE_Links(), 0);
  EXPECT_EQ(copy_link(), 2);

  // The served text: the example's three amounts in the plan's number format, with the NUL the
  // server adds; the same in small letters.
  auto r = ask(dde::XTYP_REQUEST, gClientFile, "link(1)");
  ASSERT_TRUE(r.data);
  EXPECT_EQ(*r.data, std::string("1,234\t-5\t0") + '\0');
  gViruruzLinks[1].Destination = "qpw|Notebook1";  // Quattro Pro takes its numbers without commas
  EXPECT_EQ(Viruruz_Link_Text(1), "1234\t-5\t0");

  // Without a plan file the item serves the NUL alone.
  gClientFile.clear();
  EXPECT_EQ(*ask(dde::XTYP_REQUEST, gDdeTopic, "LINK(1)").data, std::string(1, '\0'));
}

// The link number of an item is the leading number of the text after "LINK(", read as the runtime
// reads numbers: blanks skipped, "&H" a hexadecimal number, a fraction rounded; anything else
// names no link.
TEST_F(Link_Server, AnItemNamesTheLinkOfTheLeadingNumberAfterItsOpeningBracket) {
  ASSERT_EQ(copy_link(), 1);
  ASSERT_EQ(ask(dde::XTYP_ADVSTART, gClientFile, "LINK(1)").result, 1);
  const struct {
    const char* item;
    bool served;
  } cases[] = {
      {"LINK(1)", true},  {"link( 1 )", true}, {"LINK(&H1)", true}, {"LINK(1.4)", true}, {"LINK(01)", true},
      {"LINK(0x1)", false},  // "0" and then a letter: link 0
      {"LINK(2)", false},   {"LINK()", false},  {"LINK(1", false},   {"LINKS(1)", false}, {"LINK(1.6)", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ask(dde::XTYP_REQUEST, gClientFile, c.item).data.has_value(), c.served) << c.item;
}

// An activity item's row 4 serves the amount of the linked column itself, also where the layout
// shows the cases within the years and a display position stands for another data column.
TEST_F(Link_Server, AnActivityItemsRowFourServesTheColumnsOwnAmount) {
  const Int16 display = Moved_Display_Column();
  ASSERT_NE(display, 0) << "the layout must move a column";
  const Int16 c = gColumnMap(display), slot = 7, activity = 3;
  gItemActivity(slot) = activity;
  gItemStore187(activity, gWorksheetRowCount(187), c) = 777;
  gItemStore187(activity, gWorksheetRowCount(187), display) = 111;
  Int16 link = 0, failed = 0;
  Add_Viruruz_Link(84, static_cast<Int16>(213 + slot), 4, c, 4, c, link, failed);
  ASSERT_EQ(failed, 0);
  gViruruzLinks[1].Active = -1;
  EXPECT_EQ(Viruruz_Link_Text(1), "777");
}

TEST_F(Link_Server, TheServerTakesOnlyItsServiceAndThePlansTopic) {
  // While a plan is read, the partners' links are updated or a workbook's links are pointed at the
  // plan, any topic is taken from this program and the partner bridges it started; another
  // program still gets the open plan's topic alone, and its refusal is logged.
  enum Busy { None, Loading, Updating, Relinking };
  struct Case {
    const char* service;
    std::string topic;
    Busy busy;
    bool own;
    Int16 online;
    long accepted;
  } cases[] = {
      {"KVWIN", gClientFile, None, false, 0, 1},
      {"kvwin", basic::UCase(gClientFile), None, false, 0, 1},
      {"EXCEL", gClientFile, None, true, 0, 0},
      {"KVWIN", "/elsewhere/OTHER.KV", None, true, 0, 0},
      {"KVWIN", "/elsewhere/OTHER.KV", Loading, true, 0, 1},
      {"KVWIN", "/elsewhere/OTHER.KV", Updating, true, 0, 1},
      {"KVWIN", "/elsewhere/OTHER.KV", Relinking, true, 0, 1},
      {"KVWIN", "/elsewhere/OTHER.KV", Loading, false, 0, 0},
      {"KVWIN", "/elsewhere/OTHER.KV", Updating, false, 0, 0},
      {"KVWIN", "/elsewhere/OTHER.KV", Relinking, false, 0, 0},
      {"KVWIN", gClientFile, Updating, false, 0, 1},
      {"KVWIN", "C:\\Users\\pat\\Plans\\SAMPLE.KV", None, false, -1, 1},  // online: the same file in another folder
      {"KVWIN", "C:\\Users\\pat\\Plans\\SAMPLE.KV", None, false, 0, 0},
      {"KVWIN", "C:\\Users\\pat\\Plans\\AMPLE.KV", None, false, -1, 0},  // the name must be the file's whole name
      // Nor the beginning of it, nor the name of a folder on the open plan's path: a link to
      // another file is never served this plan's figures.
      {"KVWIN", "C:\\Users\\pat\\Plans\\SAMPLE.K", None, false, -1, 0},
      {"KVWIN", "C:\\Users\\pat\\" + std::filesystem::path(gClientFile).parent_path().filename().string(), None,
       false, -1, 0},
  };
  std::vector<std::string> log;
  dde::Set_Link_Log([&](const std::string& s) { log.push_back(s); });
  for (const auto& c : cases) {
    gLoadingClientFile = c.busy == Loading ? -1 : 0;
    gUpdatingDdeLinks = c.busy == Updating ? -1 : 0;
    gExcelRelinkInProgress = c.busy == Relinking ? -1 : 0;
    gOnlineMode = c.online;
    log.clear();
    dde::Transaction t;
    t.type = dde::XTYP_CONNECT;
    t.hsz1 = c.topic;
    t.hsz2 = c.service;
    t.own_process = c.own;
    const long got = DDE_Server_Callback(t).result;
    EXPECT_EQ(got, c.accepted) << c.service << " " << c.topic << " " << c.busy << " " << c.own;
    if (got == 0 && dde::Same_Name(c.service, "KVWIN")) EXPECT_EQ(log.size(), 1u) << c.topic << ": the refusal is logged";
  }
  gUpdatingDdeLinks = gExcelRelinkInProgress = 0;
  gLoadingClientFile = 0;
  gOnlineMode = 0;
  dde::Transaction execute;
  execute.type = dde::XTYP_EXECUTE;
  execute.hsz1 = gClientFile;
  execute.data = "[RUN()]";
  EXPECT_EQ(DDE_Server_Callback(execute).result, 0) << "the server performs no commands";
}

TEST_F(Link_Server, ClosingEveryLinkEmptiesTheTablesAndTakesOnlyTheLinkOffTheClipboard) {
  copy_link();
  ask(dde::XTYP_ADVSTART, gClientFile, "LINK(1)");
  gExcelLinkFile = "BOOK1.XLSX";
  forms::Clipboard_Set_Text("1,234\t-5\t0\r\n");
  forms::Clipboard_Set_Link("KVWIN|" + gClientFile + "!Link(1)");
  gLinksChanged = 0;
  Close_All_DDE_Links();
  EXPECT_EQ(Any_DDE_Links(), 0);
  EXPECT_NE(gLinksChanged, 0);
  EXPECT_EQ(gLastLinkNumber, 0);
  EXPECT_EQ(gExcelLinkFile, "");
  EXPECT_EQ(forms::Clipboard_Link(), "");
  EXPECT_EQ(forms::Clipboard_Text(), "1,234\t-5\t0\r\n");
  EXPECT_EQ(copy_link(), 1);
}

// The partner: follows LINK(1) of the plan and writes every text it receives, and "closed" when
// the program ends the link, to the pipe.
[[noreturn]] void Run_Partner(const std::string& folder, const std::string& topic, int out) {
  dde::Reset_Links();
  dde::Set_Socket_Folder(folder);
  auto say = [out](const std::string& s) {
    const std::string line = s + "\n";
    (void)!::write(out, line.data(), line.size());
  };
  dde::Link link;
  bool closed = false;
  link.Change = [&] { say(link.Text.substr(0, link.Text.find('\0'))); };
  link.LinkClose = [&] {
    say("closed");
    closed = true;
  };
  link.LinkTopic = "KVWIN|" + topic;
  link.LinkItem = "LINK(1)";
  try {
    link.set_LinkMode(1);
  } catch (const basic::RuntimeError& e) {
    say("error " + std::to_string(e.number()));
    std::_Exit(1);
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!closed && std::chrono::steady_clock::now() < end) dde::Process_Pending(50);
  std::_Exit(0);
}

TEST_F(Link_Server, APartnerInItsOwnProcessFollowsALinkThroughARecalculation) {
  const auto folder = std::filesystem::temp_directory_path() / ("kv-serve-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  dde::Set_Socket_Folder(folder.string());
  // The partner starts as a program of its own, before the server exists, and waits for the word.
  int pipe_fds[2], go[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  ASSERT_EQ(::pipe(go), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char c;
    if (::read(go[0], &c, 1) != 1) std::_Exit(3);
    Run_Partner(folder.string(), gClientFile, pipe_fds[1]);
  }
  ::close(pipe_fds[1]);
  Start_DDE_Server();
  ASSERT_NE(gDdeInstance, 0);
  copy_link();
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  std::string heard;
  auto listen_until = [&](const std::string& expected) {
    for (int i = 0; i < 300 && heard.find(expected) == std::string::npos; ++i) {
      dde::Process_Pending(10);
      pollfd p{pipe_fds[0], POLLIN, 0};
      if (::poll(&p, 1, 10) > 0) {
        char buf[512];
        const ssize_t n = ::read(pipe_fds[0], buf, sizeof buf);
        if (n > 0) heard.append(buf, static_cast<size_t>(n));
      }
    }
    return heard.find(expected) != std::string::npos;
  };
  EXPECT_TRUE(listen_until("1,234\t-5\t0\n")) << heard;
  EXPECT_EQ(gViruruzLinks[1].Active, -1);

  // The preparer changes an amount; the recalculation ends by telling the partner.
  set_amounts(2500, -5, 0);
  Run_Calculation();
  EXPECT_TRUE(listen_until("2,500\t-5\t0\n")) << heard;

  Stop_DDE_Server();
  EXPECT_TRUE(listen_until("closed\n")) << heard;
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ::close(pipe_fds[0]);
  std::filesystem::remove_all(folder);
}

// Both kinds of link with the small spreadsheet program in its own process: a range it offers
// feeds a wages cell, and it follows a copied planner link. The plan saved with both links keeps
// them; closing the plan's links ends the spreadsheet's link to the plan; the plan read again
// connects its remote link to the spreadsheet once the preparer agrees, takes the range's new text,
// and serves its planner link to the spreadsheet when it asks again.
TEST_F(Link_Server, ThePlanSavedWithItsLinksKeepsThemAndConnectsThemAgainWhenItIsRead) {
  Saved_Workbook workbook("kvsrv_");
  const std::filesystem::path sockets = workbook.dir / "sockets";
  std::filesystem::create_directories(sockets);
  std::filesystem::permissions(sockets, std::filesystem::perms::owner_all);
  Spreadsheet_Program book(sockets);
  ASSERT_TRUE(book.started());
  ASSERT_EQ(book.command("offer EXCEL [Book1.xls]Sheet1"), "ok");
  ASSERT_EQ(book.command("set R1C1 777"), "ok");
  Start_DDE_Server();
  ASSERT_NE(gDdeInstance, 0);
  Int16 fed = 0;  // a second input row, fed by the spreadsheet
  for (Int16 r = row_ + 1; r <= gWorksheetRowCount(kWs) && fed == 0; ++r)
    if (Row_Type_Of(kWs, r) == 0) fed = r;
  ASSERT_NE(fed, 0);
  const std::string source = "EXCEL|" + workbook.dir.string() + "/[Book1.xls]Sheet1";
  Add_Remote_Link(kWs, 0, fed, gColumnMap(1), fed, gColumnMap(1), source, "R1C1");
  ASSERT_EQ(Remote_Link_Count(), 1);
  EXPECT_EQ(gCellValues(kWs, fed, gColumnMap(1)), 777);
  ASSERT_EQ(copy_link(), 1);
  ASSERT_EQ(book.command("follow KVWIN|" + gClientFile + "!LINK(1)"), "ok");
  auto heard_value = [&book](const std::string& start) {
    return book.wait([&] {
      for (const std::string& l : book.heard)
        if (l.rfind("value " + start, 0) == 0) return true;
      return false;
    });
  };
  EXPECT_TRUE(heard_value("1,234\\t-5\\t0"));
  EXPECT_EQ(gViruruzLinks[1].Active, -1);

  const std::string saved = Client_File_Text();
  EXPECT_NE(saved.find("\r\nDL "), std::string::npos) << "the remote link is saved";
  EXPECT_NE(saved.find("\r\nSL "), std::string::npos) << "the active planner link is saved";
  Close_All_DDE_Links();
  Stop_DDE_Server();
  EXPECT_TRUE(book.heard_line("closed")) << "the spreadsheet's link to the plan ends with the plan's links";

  // While the plan is closed the range changes; the plan read again takes the new text.
  ASSERT_EQ(book.command("set R1C1 888"), "ok");
  gCellValues(kWs, fed, gColumnMap(1)) = 0;
  const Int16 answer = std::exchange(Shown_Message_Answer(), Int16(ansYes));
  Reset_Link_Question();
  read(saved, "LINKED.KV");
  Shown_Message_Answer() = answer;
  ASSERT_EQ(gLoadFailed, 0);
  EXPECT_GE(count_of(732), 1) << "the preparer is asked to connect the links again";
  ASSERT_EQ(Remote_Link_Count(), 1);
  EXPECT_EQ(gRemoteLinks[1].Source, source);
  EXPECT_EQ(gRemoteLinks[1].Live, -1);
  EXPECT_TRUE(book.wait([&] { return gCellValues(kWs, fed, gColumnMap(1)) == 888; }))
      << gCellValues(kWs, fed, gColumnMap(1));
  ASSERT_EQ(Viruruz_Link_Count(), 1);
  EXPECT_EQ(gViruruzLinks[1].Link_Number, 1);
  EXPECT_EQ(gViruruzLinks[1].Active, -1);

  gClientFile = gFilePath;
  Register_DDE_Topic(gClientFile);
  Start_DDE_Server();
  set_amounts(1234, -5, 0);
  book.heard.clear();
  ASSERT_EQ(book.command("follow KVWIN|" + gClientFile + "!LINK(1)"), "ok");
  EXPECT_TRUE(heard_value("1,234")) << testing::PrintToString(book.heard);
  ASSERT_TRUE(book.quit());
  Close_All_DDE_Links();
}

// After the program ended unexpectedly the preparer restores the automatic backup at the next
// start; a cell copied with link from the restored plan is served to the spreadsheet that follows
// it.
TEST_F(Link_Server, ALinkCopiedFromARestoredBackupIsServed) {
  Saved_Workbook workbook("kvsrv_backup_");
  const std::filesystem::path sockets = workbook.dir / "sockets";
  std::filesystem::create_directories(sockets);
  std::filesystem::permissions(sockets, std::filesystem::perms::owner_all);
  gChangedSinceBackup = basic::True;
  Auto_Backup_Client_File(basic::True);
  ASSERT_TRUE(std::filesystem::is_regular_file(gDataDir + gBackupFile));

  // The next start: no plan open; the leftover backup is restored.
  gClientFile.clear();
  Register_DDE_Topic("");
  set_amounts(0, 0, 0);
  const Int16 answer = std::exchange(Shown_Message_Answer(), Int16(ansYes));
  const bool restored = Recover_Leftover_Backup();
  Shown_Message_Answer() = answer;
  ASSERT_TRUE(restored);
  ASSERT_EQ(gLoadFailed, 0);
  ASSERT_FALSE(gClientFile.empty());
  set_amounts(1234, -5, 0);  // the preparer enters the example's amounts in the restored plan
  Spreadsheet_Program book(sockets);
  ASSERT_TRUE(book.started());
  Start_DDE_Server();
  ASSERT_NE(gDdeInstance, 0);
  ASSERT_EQ(copy_link(), 1);
  std::vector<std::string> log;
  dde::Set_Link_Log([&log](const std::string& s) { log.push_back(s); });
  EXPECT_EQ(book.command("follow KVWIN|" + gClientFile + "!LINK(1)"), "ok") << testing::PrintToString(log);
  EXPECT_TRUE(book.wait([&] {
    return std::find(book.heard.begin(), book.heard.end(), "value 1,234\\t-5\\t0") != book.heard.end();
  })) << testing::PrintToString(book.heard);
  EXPECT_EQ(gViruruzLinks[1].Active, -1);
  EXPECT_TRUE(book.quit());
}

// A program of another user gets no link of the plan. The spreadsheet program run as that user
// gets no answer when it asks for the copied link (its own side will not use a socket of another
// user), so nothing is served and the link stays provisional; a process of that user that connects
// to the socket all the same is cut off at once by the program, which logs the refusal. The socket folder and the server's socket are
// opened up here, so that only the checks of the peers stand in the way.
TEST_F(Link_Server, AProgramOfAnotherUserGetsNoLinkAndTheRefusalIsLogged) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs to start a process of another user";
  Saved_Workbook workbook("kvsrv_user_");
  const std::filesystem::path sockets = workbook.dir / "sockets";
  std::filesystem::create_directories(sockets);
  ::chmod(sockets.c_str(), 0700);
  Spreadsheet_Program stranger(sockets, true);
  if (!stranger.started() && !stranger.why_not().empty()) GTEST_SKIP() << stranger.why_not();
  ASSERT_TRUE(stranger.started());
  Start_DDE_Server();
  ASSERT_NE(gDdeInstance, 0);
  ::chmod(workbook.dir.c_str(), 0711);
  ::chmod(sockets.c_str(), 0711);
  std::string socket;
  for (const auto& e : std::filesystem::directory_iterator(sockets)) {
    socket = e.path().string();
    ::chmod(socket.c_str(), 0666);
  }
  ASSERT_FALSE(socket.empty());
  std::vector<std::string> log;
  dde::Set_Link_Log([&log](const std::string& s) { log.push_back(s); });
  ASSERT_EQ(copy_link(), 1);
  const std::string answer = stranger.command("follow KVWIN|" + gClientFile + "!LINK(1)");
  EXPECT_EQ(answer.rfind("error ", 0), 0u) << answer;
  EXPECT_TRUE(stranger.heard.empty()) << "nothing is served";
  EXPECT_TRUE(stranger.quit());

  // Closed at once, nothing said.
  EXPECT_EQ(kvtest::Another_Users_Connection(socket, 250, [] { dde::Process_Pending(20); }), 0);
  EXPECT_EQ(gViruruzLinks[1].Active, 0);
  EXPECT_EQ(dde::Conversation_Count(gDdeInstance), 0);
  bool logged = false;
  for (const std::string& l : log) logged = logged || l.find("another user") != std::string::npos;
  EXPECT_TRUE(logged) << testing::PrintToString(log);
}

}  // namespace
