// Help > Web Update..., "Check for Update Now" and OK in the running program, installed as an
// installation lays it out (bin/, share/karvel/, lib/karvel/) with its installation file naming an
// update server on this machine that answers with a newer release. The installation's update
// program "Update.exe" is started in the program folder, and the check is complete; one that
// another user could have changed, or none, is not started and the check is not complete.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSTART.h"
#include "kvwin/startup/KVWEBUPD.h"
#include "kvwin/startup/Web_Update_Frm.h"
#include "tests/common/sample_plan.h"
#include "tests/kvwin/trial/preparer.h"

namespace web_update_program_trial {

namespace fs = std::filesystem;
using preparer::Hands;

// A web server on the loopback address that answers every request with `body`.
class Update_Server {
 public:
  explicit Update_Server(std::string body) : body_(std::move(body)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return;
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~Update_Server() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  int Port() const { return port_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 100) != 1) continue;
      const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      // The connection test only connects; a request is answered once its head is in.
      std::string request;
      char buf[1024];
      for (int i = 0; i < 20 && request.find("\r\n\r\n") == std::string::npos; ++i) {
        pollfd q{c, POLLIN, 0};
        if (::poll(&q, 1, 100) != 1) continue;
        const ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      if (request.find("\r\n\r\n") != std::string::npos) {
        const std::string answer = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body_;
        ssize_t sent = ::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
        (void)sent;
      }
      ::close(c);
    }
  }
  std::string body_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The floating tip's text, empty when none shows.
std::string Shown_Tip() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* label = qobject_cast<QLabel*>(top); label && label->objectName() == "DDE_Macro" && label->isVisible())
      return label->text().toStdString();
  return "";
}

enum class Update_Program { Installed, Writable_By_Group, None };

struct Update_Case {
  const char* name;
  Update_Program program;
  bool started;
  const char* comment;
};

class Web_Update_Program : public preparer::Program_Test, public ::testing::WithParamInterface<Update_Case> {};

TEST_P(Web_Update_Program, ANewerReleaseStartsOnlyTheInstallationsOwnUpdateProgram) {
  const Update_Case c = GetParam();
  Update_Server server("Current release\r\nSTATES=2099.1.0\r\n");
  ASSERT_NE(server.Port(), 0);
  // The installation: the program's files in share/karvel/, its library in lib/karvel/.
  const std::string root = dir_ + "install/", program_dir = root + "share/karvel/";
  fs::create_directories(root + "bin");
  fs::create_directories(program_dir);
  fs::create_directories(root + "lib/karvel");
  fs::permissions(program_dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  for (const auto& entry : fs::directory_iterator(KV_TEST_BIN_DIR))
    fs::create_symlink(entry.path(), program_dir + entry.path().filename().string());
  fs::create_symlink(std::string(KV_TEST_BIN_DIR) + "/libkvutil32.so", root + "lib/karvel/libkvutil32.so");
  std::ofstream(program_dir + "setup.ini", std::ios::binary)
      << "[WindowsInstaller]\nUpdateUrl=http://127.0.0.1:" << server.Port() << "/karvel.txt\n";
  const std::string marker = dir_ + "update-ran";
  if (c.program != Update_Program::None) {
    std::ofstream(program_dir + "Update.exe", std::ios::binary) << "#!/bin/sh\npwd > '" << marker << ".tmp' && mv '"
                                                                 << marker << ".tmp' '" << marker << "'\n";
    fs::permissions(program_dir + "Update.exe", c.program == Update_Program::Writable_By_Group
                                                    ? fs::perms::owner_all | fs::perms::group_all
                                                    : fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  }
  // The program runs from the installation's bin/ folder.
  gExecutableDir = root + "bin/";
  std::string tip, ran_in;
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    u.On_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<Web_Update_Frm*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      ASSERT_TRUE(u.Wait_Active(dialog));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);  // Check for Update Now
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);  // OK
    });
    u.Menu('H', 'W');
    for (int i = 0; i < 50 && Shown_Tip().empty(); ++i) u.Pause(100);
    tip = Shown_Tip();
    if (c.started)
      for (int i = 0; i < 50 && !fs::exists(marker); ++i) u.Pause(100);
    else
      u.Pause(500);
    std::ifstream in(marker, std::ios::binary);
    ran_in = std::string(std::istreambuf_iterator<char>(in), {});
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(tip, std::string("Orv Karvel Auto Web Update:\n") + c.comment) << c.name;
  if (c.started)
    EXPECT_EQ(ran_in, fs::path(program_dir).parent_path().string() + "\n") << c.name << ": run in the program folder";
  else
    EXPECT_EQ(ran_in, "") << c.name << ": started";
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Web_Update_Program,
    ::testing::Values(Update_Case{"installed", Update_Program::Installed, true, kUpdateComment},
                      Update_Case{"writable by the group", Update_Program::Writable_By_Group, false, kFailedComment},
                      Update_Case{"none", Update_Program::None, false, kFailedComment}),
    [](const ::testing::TestParamInfo<Update_Case>& info) {
      switch (info.param.program) {
        case Update_Program::Installed: return std::string("Installed");
        case Update_Program::Writable_By_Group: return std::string("WritableByTheGroup");
        default: return std::string("None");
      }
    });

}  // namespace web_update_program_trial
