// The event loop hears the link sockets: an advise posted by a server reaches its link while the
// program only runs its event loop, as a partner's new value reaches a worksheet; a peer that does
// not read what the server sends never holds the window up.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/dde/dde.h"
#include "platform/dde/dde_qt.h"
#include "tests/common/link_frame.h"

namespace {

TEST(Links_In_The_Event_Loop, AnAdviseArrivesWithoutAnyoneAskingForPendingMessages) {
  int argc = 1;
  char name[] = "links";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  dde::Reset_Links();
  dde::Use_Transport(dde::Loopback_Transport());
  dde::Install_Qt_Watcher();
  std::string value = "100";
  long server = dde::Initialize([&](const dde::Transaction& t) {
    dde::Reply r;
    r.result = 1;
    if (t.type == dde::XTYP_REQUEST || t.type == dde::XTYP_ADVREQ) r.data = value;
    return r;
  });
  ASSERT_TRUE(dde::Name_Service_Register(server, "KVWIN"));
  dde::Link link;
  int changes = 0;
  link.Change = [&] { ++changes; };
  link.LinkTopic = "KVWIN|PLAN";
  link.LinkItem = "LINK(1)";
  link.set_LinkMode(1);
  ASSERT_EQ(link.Text, "100");
  value = "250";
  dde::Post_Advise(server, "PLAN", "LINK(1)");
  for (int i = 0; i < 50 && changes < 2; ++i) QTest::qWait(10);
  EXPECT_EQ(link.Text, "250");
  EXPECT_EQ(changes, 2);
  link.set_LinkMode(0);
  dde::Reset_Links();
}

// ---- a peer that does not read -------------------------------------------------------------------
constexpr std::uint8_t kConnectFrame = 1, kRequestFrame = 4;

// The program's server in the event loop of its window, a timer standing for the window's own
// work, and a socket folder of this test run.
class Server_In_The_Event_Loop : public testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<QApplication>(argc_, argv_);
    dde::Reset_Links();
    folder_ = std::filesystem::temp_directory_path() / ("kv-dde-qt-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    dde::Set_Socket_Folder(folder_.string());
    dde::Set_Link_Log([this](const std::string& s) { log_.push_back(s); });
    dde::Install_Qt_Watcher();
    server_ = dde::Initialize([](const dde::Transaction& t) {
      dde::Reply r;
      r.result = 1;
      if (t.type == dde::XTYP_REQUEST || t.type == dde::XTYP_ADVREQ) r.data = std::string(8192, 'x');
      return r;
    });
    ASSERT_TRUE(dde::Name_Service_Register(server_, "KVWIN"));
    for (const auto& e : std::filesystem::directory_iterator(folder_)) socket_ = e.path().string();
  }
  void TearDown() override {
    dde::Reset_Links();
    std::filesystem::remove_all(folder_);
    app_.reset();
  }
  // A process of this user that connects to the server, asks `requests` times (0: until it is cut
  // off, twenty seconds at most) without reading, waits `pause_ms`, then reads and exits with the
  // number of answers it found (at most 250).
  pid_t peer(int requests, int pause_ms) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::signal(SIGPIPE, SIG_IGN);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socket_.c_str(), sizeof addr.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) std::_Exit(255);
    auto send_all = [fd](const std::string& bytes) {
      for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
      }
      return true;
    };
    if (!send_all(kvtest::Link_Frame(kConnectFrame, 1, 0, {"KVWIN", "PLAN", "PEER"}))) std::_Exit(254);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (std::uint32_t i = 0; (requests == 0 || static_cast<int>(i) < requests) && std::chrono::steady_clock::now() < end; ++i)
      if (!send_all(kvtest::Link_Frame(kRequestFrame, i + 2, 1, {"LINK(1)"}))) std::_Exit(253);  // cut off
    ::usleep(static_cast<useconds_t>(pause_ms) * 1000);
    std::string in;
    char buf[65536];
    for (;;) {
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      in.append(buf, static_cast<std::size_t>(n));
      if (in.size() >= 14 + static_cast<std::size_t>(requests) * (14 + 4 + 8192)) break;  // every answer
    }
    int answers = 0;
    for (std::size_t at = 0; at + 4 <= in.size();) {
      std::uint32_t length = 0;
      for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
      if (at + 4 + length > in.size()) break;
      ++answers;
      at += 4 + length;
    }
    std::_Exit(std::min(answers, 250));
  }
  // Runs the event loop until the process ends; the longest the window's timer waited between two
  // ticks, in milliseconds.
  long run_until_ended(pid_t child, int& status) {
    QElapsedTimer since;
    since.start();
    long longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      longest = std::max<long>(longest, since.restart());
    });
    tick.start(20);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (::waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < end) QTest::qWait(20);
    return longest;
  }
  int argc_ = 1;
  char name_[6] = "links";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
  std::filesystem::path folder_;
  std::string socket_;
  std::vector<std::string> log_;
  long server_ = 0;
};

// A program that keeps asking and never reads its answers is cut off without the window waiting
// for it; the server goes on serving others.
TEST_F(Server_In_The_Event_Loop, APeerThatNeverReadsIsCutOffWhileTheWindowGoesOn) {
  int status = 0;
  const pid_t child = peer(0, 0);
  ASSERT_GT(child, 0);
  const long longest = run_until_ended(child, status);
  ASSERT_TRUE(WIFEXITED(status)) << "the peer did not end";
  EXPECT_EQ(WEXITSTATUS(status), 253) << "the peer is cut off";
  EXPECT_LT(longest, 2000) << "the window waited for the peer";
  bool told = false;
  for (const auto& l : log_) told = told || l.find("does not read") != std::string::npos;
  EXPECT_TRUE(told) << testing::PrintToString(log_);
  EXPECT_EQ(dde::Conversation_Count(server_), 0);

  dde::Link link;
  link.LinkTopic = "KVWIN|PLAN";
  link.LinkItem = "LINK(1)";
  link.set_LinkMode(2);
  link.LinkRequest();
  EXPECT_EQ(link.Text.size(), 8192u);
}

// A peer that reads late gets every answer: what its socket could not take waits and goes when it
// reads, while the window goes on.
TEST_F(Server_In_The_Event_Loop, APeerThatReadsLateGetsEveryAnswer) {
  int status = 0;
  const pid_t child = peer(60, 1500);  // about half a megabyte of answers
  ASSERT_GT(child, 0);
  const long longest = run_until_ended(child, status);
  ASSERT_TRUE(WIFEXITED(status)) << "the peer did not end";
  EXPECT_EQ(WEXITSTATUS(status), 61) << "the connect's answer and sixty requests' answers";
  EXPECT_LT(longest, 2000) << "the window waited for the peer";
}

}  // namespace
