#pragma once
// What the link tests share: the in-process link layer with no link left from an earlier test, a
// saved workbook for the partner to name, the link messages shown, and a small spreadsheet program
// of its own process.
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "kvwin/common/KVMSG.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/partners/KVXLAUTO.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "platform/dde/dde.h"

// Links over the in-process transport, both link tables empty, messages recorded.
inline void Start_Link_Test() {
  dde::Reset_Links();
  dde::Set_Link_Log([](const std::string&) {});
  dde::Use_Transport(dde::Loopback_Transport());
  Reset_Remote_Links();
  gExcelLinkFile.clear();
  Record_Shown_Messages(true);
  Shown_Message_Log().clear();
}

// A folder of this test run holding the saved workbook Book1.xls; removed with it.
struct Saved_Workbook {
  std::filesystem::path dir;
  std::string book;
  explicit Saved_Workbook(const std::string& prefix)
      : dir(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))),
        book((dir / "Book1.xls").string()) {
    std::filesystem::create_directories(dir);
    std::ofstream(book) << "x";
  }
  ~Saved_Workbook() { std::filesystem::remove_all(dir); }
};

// The link messages shown since the log was cleared, in order; the calculation's own notices about
// the plan are left out.

inline std::vector<basic::Int16> Shown_Link_Messages() {
  static const std::set<int> link_messages{138, 139, 141, 167, 179, 289, 351, 378, 523, 647, 668, 687, 689,
                                           577, 690, 692, 693, 694, 722, 723, 724, 727, 734, 737, 765, 801};
  std::vector<basic::Int16> n;
  for (const auto& m : Shown_Message_Log())
    if (link_messages.count(std::abs(m.first))) n.push_back(m.first);
  return n;
}

// Lets link messages run until the cell holds the value, ten seconds at most.
inline bool Wait_For_Cell_Value(basic::Int16 ws, basic::Int16 row, basic::Int16 column, double value) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (Cell_Value(ws, row, column) != value && std::chrono::steady_clock::now() < deadline)
    dde::Process_Pending(100);
  return Cell_Value(ws, row, column) == value;
}

// The cases-within-years layout set up, and its first display position that stands for another
// data column; 0 when the plan's columns give none.
inline basic::Int16 Moved_Display_Column() {
  gDataLayout = 1;
  Build_Column_Maps();
  basic::Int16 display = 1;
  while (display < gColumnCount && gColumnMap(display) == display) ++display;
  return gColumnMap(display) != display ? display : 0;
}

// The small spreadsheet program (kvlinkpartner) started as a process of its own on the socket
// transport, in a socket folder of this test run that only the user can reach. Commands go to it
// one a line; while it answers, this program's own link messages run, as its event loop would run
// them. What a followed link receives ("value ..." and "closed") is kept in `heard`.
class Spreadsheet_Program {
 public:
  // another_user: the spreadsheet runs as the user "nobody" (the test must run as root). Where the
  // build is in a folder that user cannot enter (a private checkout), the program and its library
  // are run from a copy in a folder of this test run that the user can reach; when even that
  // cannot be made, started() is false and why_not() says why.
  explicit Spreadsheet_Program(const std::filesystem::path& folder, bool another_user = false) {
    // A program that has ended makes a command fail with a message, never end the test by a signal.
    ::signal(SIGPIPE, SIG_IGN);
    dde::Use_Transport(dde::Socket_Transport());
    dde::Set_Socket_Folder(folder.string());
    std::string program = std::string(KV_TEST_BIN_DIR) + "/kvlinkpartner";
    std::string libraries = KV_TEST_BIN_DIR;
    if (another_user && !Runs_As_Nobody(program)) {
      if (!Stage_For_Nobody(program, libraries)) return;
    }
    int to[2], from[2];
    if (::pipe(to) != 0 || ::pipe(from) != 0) {
      why_not_ = "no pipe to the spreadsheet program";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      if (another_user && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(126);
      ::dup2(to[0], STDIN_FILENO);
      ::dup2(from[1], STDOUT_FILENO);
      ::close(to[1]);
      ::close(from[0]);
      ::setenv("LD_LIBRARY_PATH", libraries.c_str(), 1);
      ::execl(program.c_str(), program.c_str(), folder.c_str(), static_cast<char*>(nullptr));
      std::_Exit(127);
    }
    ::close(to[0]);
    ::close(from[1]);
    in_ = to[1];
    out_ = from[0];
  }
  ~Spreadsheet_Program() {
    if (pid_ > 0 && !ended_) {
      ::close(in_);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (out_ >= 0) ::close(out_);
    std::error_code ec;
    if (!staged_.empty()) std::filesystem::remove_all(staged_, ec);
  }
  Spreadsheet_Program(const Spreadsheet_Program&) = delete;
  Spreadsheet_Program& operator=(const Spreadsheet_Program&) = delete;

  bool started() const { return pid_ > 0; }
  const std::string& why_not() const { return why_not_; }
  // Sends one command and returns its answer ("" when none came within ten seconds).
  std::string command(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "";
    std::string answer;
    wait([&] { return take_answer(answer); });
    return answer;
  }
  // Lets link messages of both programs run until `done` holds, a minute at most (a loaded machine).
  template <class F>
  bool wait(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      dde::Process_Pending(10);
      read_lines(10);
    }
    return done();
  }
  bool heard_line(const std::string& line) {
    return wait([&] { return std::find(heard.begin(), heard.end(), line) != heard.end(); });
  }
  // "quit": the spreadsheet ends its conversations and exits.
  bool quit() {
    const bool ok = command("quit") == "ok";
    int status = 0;
    ended_ = ::waitpid(pid_, &status, 0) == pid_;
    ::close(in_);
    return ok && ended_;
  }
  std::vector<std::string> heard;

 private:
  // Whether the user "nobody" can run the program where it is: a process of that user tries.
  static bool Runs_As_Nobody(const std::string& program) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(2);
      std::_Exit(::access(program.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // Copies the program and the core library it loads into a folder of the temporary folder that
  // every user can enter and read; the program then runs from there.
  bool Stage_For_Nobody(std::string& program, std::string& libraries) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path(ec) / ("kvlinkpartner-" + std::to_string(::getpid()));
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    staged_ = dir;
    const fs::path bin(KV_TEST_BIN_DIR);
    for (const char* file : {"kvlinkpartner", "libkvcore.so"}) {
      if (!fs::exists(bin / file)) continue;
      fs::copy_file(bin / file, dir / file, fs::copy_options::overwrite_existing, ec);
      if (ec) break;
      ::chmod((dir / file).c_str(), 0755);
    }
    ::chmod(dir.c_str(), 0755);
    program = (dir / "kvlinkpartner").string();
    libraries = dir.string();
    if (!ec && Runs_As_Nobody(program)) return true;
    why_not_ = "the user nobody can run neither the build's spreadsheet program nor a copy of it in " +
               dir.parent_path().string() + (ec ? ": " + ec.message() : "");
    return false;
  }
  void read_lines(int wait_ms) {
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, wait_ms) <= 0) return;
    char buf[1024];
    const ssize_t n = ::read(out_, buf, sizeof buf);
    if (n > 0) pending_.append(buf, static_cast<size_t>(n));
    size_t eol;
    while ((eol = pending_.find('\n')) != std::string::npos) {
      std::string l = pending_.substr(0, eol);
      pending_.erase(0, eol + 1);
      if (l.rfind("value ", 0) == 0 || l == "closed") heard.push_back(l);
      else answers_.push_back(l);
    }
  }
  bool take_answer(std::string& answer) {
    if (answers_.empty()) return false;
    answer = answers_.front();
    answers_.erase(answers_.begin());
    return true;
  }
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  bool ended_ = false;
  std::string why_not_;
  std::filesystem::path staged_;
  std::string pending_;
  std::vector<std::string> answers_;
};
