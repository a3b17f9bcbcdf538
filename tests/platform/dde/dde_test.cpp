// Links between programs: conversations over the in-process loopback and over the sockets of the
// user's link folder, across two processes, and connections the server must refuse.
#include "platform/dde/dde.h"

#include <gtest/gtest.h>

#include "tests/common/another_user.h"
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using basic::Int16;

int Raised(const std::function<void()>& f) {
  try {
    f();
  } catch (const basic::RuntimeError& e) {
    return e.number();
  }
  return 0;
}

// A small server as the program's own is: one topic, items "LINK(n)" whose values it keeps.
struct Item_Server {
  long instance = 0;
  std::string topic = "/home/pat/Plans/WHITLOCK.KV";
  std::map<std::string, std::string> values{{"LINK(1)", "186,078"}, {"LINK(2)", "Joint"}};
  std::vector<dde::Transaction> seen;
  long execute_result = dde::DDE_FACK;

  explicit Item_Server(const std::string& service = "KVWIN") {
    instance = dde::Initialize([this](const dde::Transaction& t) {
      seen.push_back(t);
      dde::Reply r;
      switch (t.type) {
        case dde::XTYP_CONNECT:
          r.result = dde::Same_Name(t.hsz1, topic) ? 1 : 0;
          break;
        case dde::XTYP_ADVSTART:
          r.result = values.count(basic::UCase(t.hsz2)) ? 1 : 0;
          break;
        case dde::XTYP_REQUEST:
        case dde::XTYP_ADVREQ:
          if (auto it = values.find(basic::UCase(t.hsz2)); it != values.end()) r.data = it->second;
          break;
        case dde::XTYP_EXECUTE:
        case dde::XTYP_POKE:
          r.result = execute_result;
          break;
      }
      return r;
    });
    std::string why;
    EXPECT_TRUE(dde::Name_Service_Register(instance, service, &why)) << why;
  }
  ~Item_Server() { dde::Uninitialize(instance); }
  int count(unsigned type) const {
    int n = 0;
    for (const auto& t : seen) n += t.type == type;
    return n;
  }
};

class Links : public ::testing::Test {
 protected:
  void SetUp() override {
    dde::Reset_Links();
    dde::Set_Link_Log([this](const std::string& s) { log.push_back(s); });
  }
  void TearDown() override { dde::Reset_Links(); }
  void Pump() {
    for (int i = 0; i < 20 && dde::Process_Pending(10);) ++i;
  }
  std::vector<std::string> log;
};

class Loopback_Links : public Links {
 protected:
  void SetUp() override {
    Links::SetUp();
    dde::Use_Transport(dde::Loopback_Transport());
  }
};

// A wait with no conversation and no server open (the program waiting for a partner it started,
// or to the end of a timeout) sleeps: it leaves the processor to the other programs and to the
// partner it waits for, where it used to spin through the whole wait.
TEST_F(Links, AWaitWithNothingOpenLeavesTheProcessorAlone) {
  auto thread_cpu = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
  };
  const auto wall_before = std::chrono::steady_clock::now();
  const auto cpu_before = thread_cpu();
  dde::Wait_Like_A_Link(400);
  const auto cpu = thread_cpu() - cpu_before;
  const auto wall = std::chrono::steady_clock::now() - wall_before;
  EXPECT_GE(wall, std::chrono::milliseconds(400)) << "the wait lasts its time";
  EXPECT_LT(cpu, std::chrono::milliseconds(100)) << "the processor was used for "
                                                 << std::chrono::duration_cast<std::chrono::milliseconds>(cpu).count()
                                                 << " ms of the wait";
  EXPECT_FALSE(dde::Process_Pending(50)) << "nothing to handle";
}

TEST_F(Loopback_Links, AnAutomaticLinkShowsTheItemAtOnceAndFollowsEveryAdvise) {
  Item_Server server;
  dde::Link link;
  int changes = 0;
  link.Change = [&] { ++changes; };
  link.LinkTopic = "kvwin|/home/pat/plans/whitlock.kv";  // service and topic in other letter cases
  link.LinkItem = "link(1)";
  link.set_LinkMode(1);
  EXPECT_EQ(link.Text, "186,078");
  EXPECT_EQ(changes, 1);

  server.values["LINK(1)"] = "190,000";
  dde::Post_Advise(server.instance, server.topic, "LINK(1)");
  Pump();
  EXPECT_EQ(link.Text, "190,000");
  EXPECT_EQ(changes, 2);

  // An advise of another item or another topic reaches nobody.
  server.values["LINK(2)"] = "Single";
  dde::Post_Advise(server.instance, server.topic, "LINK(2)");
  dde::Post_Advise(server.instance, "/elsewhere/OTHER.KV", "LINK(1)");
  Pump();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(server.count(dde::XTYP_ADVREQ), 1);
}

// A server that must call on the very program that asks it (the requesting partner waits for its
// answer) puts that work off: it runs once the answer has been sent, in the order given, also for
// an advise request; given outside any transaction it runs at once.
TEST_F(Loopback_Links, WorkPutOffByAServerRunsOnceItsAnswerHasGone) {
  std::vector<std::string> order;
  long instance = dde::Initialize([&](const dde::Transaction& t) {
    dde::Reply r;
    if (t.type == dde::XTYP_CONNECT || t.type == dde::XTYP_ADVSTART) r.result = 1;
    if (t.type == dde::XTYP_REQUEST || t.type == dde::XTYP_ADVREQ) {
      const std::string name = t.type == dde::XTYP_REQUEST ? "request" : "advise";
      dde::After_Transaction([&order, name] { order.push_back(name + " work 1"); });
      dde::After_Transaction([&order, name] { order.push_back(name + " work 2"); });
      order.push_back(name + " answered");
      r.data = "1,234";
    }
    return r;
  });
  ASSERT_TRUE(dde::Name_Service_Register(instance, "KVWIN"));
  dde::Link link;
  link.LinkTopic = "KVWIN|/home/pat/Plans/WHITLOCK.KV";
  link.LinkItem = "Link(1)";
  link.set_LinkMode(2);
  link.LinkRequest();
  EXPECT_EQ(link.Text, "1,234");
  EXPECT_EQ(order, (std::vector<std::string>{"request answered", "request work 1", "request work 2"}));

  order.clear();
  link.set_LinkMode(0);
  link.set_LinkMode(1);
  Pump();
  order.clear();
  dde::Post_Advise(instance, "/home/pat/Plans/WHITLOCK.KV", "Link(1)");
  EXPECT_EQ(order, (std::vector<std::string>{"advise answered", "advise work 1", "advise work 2"}));

  order.clear();
  dde::After_Transaction([&order] { order.push_back("at once"); });
  EXPECT_EQ(order, std::vector<std::string>{"at once"});
  link.set_LinkMode(0);
}

TEST_F(Loopback_Links, ManualAndNotifyLinksFetchOnlyWhenAsked) {
  Item_Server server;
  dde::Link manual, notify;
  int notices = 0;
  notify.LinkNotify = [&] { ++notices; };
  for (auto* l : {&manual, &notify}) {
    l->LinkTopic = "KVWIN|" + server.topic;
    l->LinkItem = "LINK(2)";
  }
  manual.set_LinkMode(2);
  notify.set_LinkMode(3);
  EXPECT_EQ(manual.Text, "");
  EXPECT_EQ(notify.Text, "");
  server.values["LINK(2)"] = "Single";
  dde::Post_Advise(server.instance, server.topic, "LINK(2)");
  Pump();
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(notify.Text, "");
  manual.LinkRequest();
  EXPECT_EQ(manual.Text, "Single");
  manual.LinkItem = "LINK(9)";
  EXPECT_EQ(Raised([&] { manual.LinkRequest(); }), dde::errNoData);
}

TEST_F(Loopback_Links, OpeningALinkFailsWithTheErrorItsCallerTraps) {
  Item_Server server;
  struct Case {
    const char* topic;
    const char* item;
    Int16 mode;
    int error;
  } cases[] = {
      {"KVWIN|/home/pat/Plans/OTHER.KV", "LINK(1)", 1, dde::errNoAnswer},  // the server refuses the topic
      {"EXCEL|/home/pat/Plans/WHITLOCK.KV", "LINK(1)", 2, dde::errNoAnswer},  // no such service
      {"KVWIN /home/pat/Plans/WHITLOCK.KV", "LINK(1)", 2, dde::errBadLinkFormat},
      {"|/home/pat/Plans/WHITLOCK.KV", "LINK(1)", 2, dde::errBadLinkFormat},
      {"KVWIN|/home/pat/Plans/WHITLOCK.KV", "LINK(7)", 1, dde::errWontPerform},  // advise refused
      {"KVWIN|/home/pat/Plans/WHITLOCK.KV", "LINK(1)", 4, dde::errBadLinkMode},
  };
  for (const auto& c : cases) {
    dde::Link link;
    link.LinkTopic = c.topic;
    link.LinkItem = c.item;
    EXPECT_EQ(Raised([&] { link.set_LinkMode(c.mode); }), c.error) << c.topic << " " << c.item;
    EXPECT_EQ(link.LinkMode(), 0) << c.topic;
  }
  Pump();
  EXPECT_EQ(dde::Conversation_Count(server.instance), 0);
  dde::Link closed;
  EXPECT_EQ(Raised([&] { closed.LinkExecute("[x]"); }), dde::errNoChannel);
}

TEST_F(Loopback_Links, CommandsAndValuesReachTheServerAndItsAnswerDecides) {
  Item_Server server;
  dde::Link link;
  link.LinkTopic = "KVWIN|" + server.topic;
  link.set_LinkMode(2);
  struct Case {
    long result;
    int error;
  } cases[] = {{dde::DDE_FACK, 0}, {dde::DDE_FBUSY, dde::errBusy}, {dde::DDE_FNOTPROCESSED, dde::errWontPerform}};
  for (const auto& c : cases) {
    server.execute_result = c.result;
    EXPECT_EQ(Raised([&] { link.LinkExecute("[APP.ACTIVATE()]"); }), c.error);
    EXPECT_EQ(server.seen.back().type, dde::XTYP_EXECUTE);
    EXPECT_EQ(server.seen.back().data, "[APP.ACTIVATE()]");
  }
  server.execute_result = dde::DDE_FACK;
  link.LinkItem = "R1C1";
  link.Text = "(500)";
  link.LinkPoke();
  EXPECT_EQ(server.seen.back().type, dde::XTYP_POKE);
  EXPECT_EQ(server.seen.back().hsz2, "R1C1");
  EXPECT_EQ(server.seen.back().data, "(500)");
}

TEST_F(Loopback_Links, EitherSideEndingTheConversationIsSeenByTheOther) {
  Item_Server server;
  {
    dde::Link link;
    link.LinkTopic = "KVWIN|" + server.topic;
    link.LinkItem = "LINK(1)";
    link.set_LinkMode(1);
    EXPECT_EQ(dde::Conversation_Count(server.instance), 1);
    link.set_LinkMode(0);
    Pump();
    EXPECT_EQ(dde::Conversation_Count(server.instance), 0);
    EXPECT_EQ(server.count(dde::XTYP_DISCONNECT), 1);
  }
  dde::Link link;
  int closes = 0;
  link.LinkClose = [&] { ++closes; };
  link.LinkTopic = "KVWIN|" + server.topic;
  link.LinkItem = "LINK(1)";
  link.set_LinkMode(1);
  dde::Uninitialize(server.instance);
  Pump();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(link.LinkMode(), 0);
}

// ---- the socket transport ------------------------------------------------------------------------

class Socket_Links : public Links {
 protected:
  void SetUp() override {
    Links::SetUp();
    folder = std::filesystem::temp_directory_path() / ("kv-links-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    dde::Set_Socket_Folder(folder.string());
  }
  void TearDown() override {
    Links::TearDown();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
};

TEST_F(Socket_Links, TheFolderAndSocketsAreTheUsersAlone) {
  Item_Server server;
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  int sockets = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ++sockets;
  }
  EXPECT_EQ(sockets, 1);
  dde::Uninitialize(server.instance);
  EXPECT_TRUE(std::filesystem::is_empty(folder));

  // A folder others can reach is not used.
  ::chmod(folder.c_str(), 0755);
  long inst = dde::Initialize([](const dde::Transaction&) { return dde::Reply{}; });
  std::string why;
  EXPECT_FALSE(dde::Name_Service_Register(inst, "KVWIN", &why));
  EXPECT_NE(why.find("this user's alone"), std::string::npos) << why;
}

TEST_F(Socket_Links, AMalformedMessageEndsOnlyItsOwnConnection) {
  Item_Server server;
  std::string path;
  for (const auto& e : std::filesystem::directory_iterator(folder)) path = e.path().string();
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  const char junk[] = "\xff\xff\xff\x7f garbage that is not a message";
  ASSERT_GT(::write(fd, junk, sizeof junk), 0);
  Pump();
  EXPECT_EQ(dde::Conversation_Count(server.instance), 0);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("malformed"), std::string::npos);
  char byte;
  EXPECT_EQ(::read(fd, &byte, 1), 0);  // the server closed it
  ::close(fd);

  // The server goes on serving others.
  dde::Link link;
  link.LinkTopic = "KVWIN|" + server.topic;
  link.LinkItem = "LINK(2)";
  link.set_LinkMode(1);
  EXPECT_EQ(link.Text, "Joint");
}

// A partner in a process of its own, as a spreadsheet is: it serves "R1C1" of topic "Book1",
// counts up on the command "[bump]", tells its followers, and ends on "[quit]". "SLOW" answers
// after a second.
[[noreturn]] void Run_Partner(const std::string& folder, int ready_fd) {
  dde::Reset_Links();
  dde::Set_Socket_Folder(folder);
  int counter = 1;
  bool quit = false;
  long inst = 0;
  inst = dde::Initialize([&](const dde::Transaction& t) {
    dde::Reply r;
    if (t.type == dde::XTYP_CONNECT) r.result = dde::Same_Name(t.hsz1, "Book1");
    if (t.type == dde::XTYP_ADVSTART) r.result = 1;
    if (t.type == dde::XTYP_REQUEST || t.type == dde::XTYP_ADVREQ) {
      if (dde::Same_Name(t.hsz2, "SLOW")) std::this_thread::sleep_for(std::chrono::seconds(1));
      r.data = std::to_string(counter);
    }
    if (t.type == dde::XTYP_EXECUTE) {
      r.result = dde::DDE_FACK;
      if (t.data == "[bump]") {
        ++counter;
        dde::Post_Advise(inst, "Book1", "R1C1");
      }
      if (t.data == "[quit]") quit = true;
    }
    return r;
  });
  bool ok = dde::Name_Service_Register(inst, "PARTNER");
  char c = ok ? 'y' : 'n';
  (void)!::write(ready_fd, &c, 1);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!quit && std::chrono::steady_clock::now() < end) dde::Process_Pending(50);
  dde::Uninitialize(inst);
  std::_Exit(0);
}

TEST_F(Socket_Links, APartnerInAnotherProcessServesFollowsAndEnds) {
  std::filesystem::create_directory(folder);
  ::chmod(folder.c_str(), 0700);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) Run_Partner(folder.string(), ready[1]);
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');

  dde::Link link;
  int changes = 0, closes = 0;
  link.Change = [&] { ++changes; };
  link.LinkClose = [&] { ++closes; };
  link.LinkTopic = "PARTNER|Book1";
  link.LinkItem = "R1C1";
  link.set_LinkMode(1);
  EXPECT_EQ(link.Text, "1");
  link.LinkExecute("[bump]");
  for (int i = 0; i < 50 && link.Text != "2"; ++i) dde::Process_Pending(20);
  EXPECT_EQ(link.Text, "2");
  EXPECT_EQ(changes, 2);

  dde::Link slow;
  slow.LinkTopic = "PARTNER|Book1";
  slow.LinkItem = "SLOW";
  slow.LinkTimeout = 2;  // a fifth of a second
  slow.set_LinkMode(2);
  EXPECT_EQ(Raised([&] { slow.LinkRequest(); }), dde::errTimeout);

  link.LinkExecute("[quit]");
  for (int i = 0; i < 100 && closes == 0; ++i) dde::Process_Pending(20);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(link.LinkMode(), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));

  // The partner's socket went with it, and nobody answers any more.
  dde::Link late;
  late.LinkTopic = "PARTNER|Book1";
  late.LinkTimeout = 2;
  EXPECT_EQ(Raised([&] { late.set_LinkMode(2); }), dde::errNoAnswer);
}

TEST_F(Socket_Links, AConnectionFromAnotherUserIsRefusedAndLogged) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs to start a process of another user";
  Item_Server server;
  std::string path;
  for (const auto& e : std::filesystem::directory_iterator(folder)) path = e.path().string();
  // Only the check of the peer stands in the way: the folder and socket are opened up here.
  ::chmod(folder.c_str(), 0711);
  ::chmod(path.c_str(), 0666);
  // Closed at once, nothing said.
  EXPECT_EQ(kvtest::Another_Users_Connection(path, 200, [] { dde::Process_Pending(20); }), 0);
  EXPECT_EQ(dde::Conversation_Count(server.instance), 0);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("another user"), std::string::npos);
}

// The server is told whether a connection comes from this program itself or a program it started
// (its partner bridge), or from any other program of the user: the program widens what it accepts
// for its own connections only.
TEST_F(Socket_Links, TheServerKnowsTheConnectionsOfThisProgramAndItsChildren) {
  std::filesystem::create_directory(folder);
  ::chmod(folder.c_str(), 0700);
  // Each connecting process waits for the server, connects and reports; made before the server
  // exists, so that none holds the server's socket. The stranger is a grandchild whose parent has
  // gone: this program did not start it.
  auto start_client = [&](bool stranger, int go_fd) {
    pid_t child = ::fork();
    if (child != 0) return child;
    if (stranger && ::fork() != 0) std::_Exit(0);
    char c = 0;
    if (::read(go_fd, &c, 1) != 1) std::_Exit(3);
    dde::Link link;
    link.LinkTopic = "KVWIN|/home/pat/Plans/WHITLOCK.KV";
    link.LinkTimeout = 50;
    try {
      link.set_LinkMode(2);
    } catch (const basic::RuntimeError&) {
      std::_Exit(4);
    }
    std::_Exit(0);
  };
  int go_child[2], go_stranger[2];
  ASSERT_EQ(::pipe(go_child), 0);
  ASSERT_EQ(::pipe(go_stranger), 0);
  const pid_t child = start_client(false, go_child[0]);
  const pid_t stranger_parent = start_client(true, go_stranger[0]);
  ASSERT_GT(child, 0);
  ASSERT_GT(stranger_parent, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(stranger_parent, &status, 0), stranger_parent);

  Item_Server server;
  auto connects = [&] {
    std::vector<bool> own;
    for (const auto& t : server.seen)
      if (t.type == dde::XTYP_CONNECT) own.push_back(t.own_process);
    return own;
  };
  dde::Link mine;
  mine.LinkTopic = "KVWIN|/home/pat/Plans/WHITLOCK.KV";
  mine.set_LinkMode(2);
  EXPECT_EQ(connects(), std::vector<bool>{true}) << "this program";

  ASSERT_EQ(::write(go_child[1], "g", 1), 1);
  for (int i = 0; i < 250 && connects().size() < 2; ++i) dde::Process_Pending(20);
  EXPECT_EQ(connects(), (std::vector<bool>{true, true})) << "a program this program started";

  ASSERT_EQ(::write(go_stranger[1], "g", 1), 1);
  for (int i = 0; i < 250 && connects().size() < 3; ++i) dde::Process_Pending(20);
  EXPECT_EQ(connects(), (std::vector<bool>{true, true, false})) << "a program of the user it did not start";
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  mine.set_LinkMode(0);
}

}  // namespace
