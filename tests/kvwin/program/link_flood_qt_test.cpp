// Other programs of the same user on the program's own link socket, as the program runs (the
// routine main runs, in this test's process, offscreen): peer processes that open more
// conversations than the program holds, or leave messages unfinished, are refused or cut off at
// once, the window goes on taking keys, and a peer that comes afterwards is served. The bounds are
// set small through KV.INI [Links] so that a few connections reach them.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kvwin/links/KVDDESRV.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/mainwindow/KVRUN_qt.h"
#include "kvwin/mainwindow/MDI_Frm.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/Worksheet_Frm.h"
#include "platform/dde/dde.h"
#include "tests/common/main_window_keys.h"
#include "tests/common/program_run.h"

namespace fs = std::filesystem;

namespace {

// The bounds this test sets.
constexpr int kConversations = 6;
constexpr int kPerProgram = 4;
constexpr std::size_t kConversationBytes = 32u << 10;
constexpr std::size_t kAllBytes = 64u << 10;

// ---- a peer: frames built before it is forked, then socket calls only ---------------------------
void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// A link message: its length, kind, sequence, code, and its texts.
std::string Message(std::uint8_t kind, std::uint32_t seq, const std::vector<std::string>& texts) {
  std::string body(1, static_cast<char>(kind));
  Put32(body, seq);
  Put32(body, 1);  // the text format
  body.push_back(static_cast<char>(texts.size()));
  for (const auto& t : texts) {
    Put32(body, static_cast<std::uint32_t>(t.size()));
    body += t;
  }
  std::string out;
  Put32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}
constexpr std::uint8_t kConnect = 1, kRequest = 4, kReply = 8;

struct Peer_Plan {
  std::string socket_path;
  std::string connect;      // the connect message
  std::string request;      // a request message, sent after the connect when not empty
  std::string unfinished;   // bytes of a message never finished, sent after the connect
  int connections = 1;
  bool wait_for_cuts = false;  // wait until at least two connections were cut off
  int hold_fd = -1;             // when >= 0: stay until this pipe ends, with the connections open
};

bool Send_All(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// The answer to what was sent: 'A' accepted (a reply of result 1), 'N' a reply refusing, 'X' the
// connection closed by the program, 'T' nothing within ten seconds.
char Answer(int fd) {
  char head[4];
  std::size_t have = 0;
  char body[512];
  std::size_t need = 0, got = 0;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) return 'T';
    if (have < 4) {
      const ssize_t n = ::recv(fd, head + have, 4 - have, 0);
      if (n <= 0) return 'X';
      have += static_cast<std::size_t>(n);
      if (have == 4) {
        need = static_cast<unsigned char>(head[0]) | static_cast<unsigned char>(head[1]) << 8;
        if (need > sizeof body || need < 10) return 'X';
      }
      continue;
    }
    const ssize_t n = ::recv(fd, body + got, need - got, 0);
    if (n <= 0) return 'X';
    got += static_cast<std::size_t>(n);
    if (got < need) continue;
    if (body[0] != static_cast<char>(kReply)) return 'X';
    return body[5] == 1 ? 'A' : 'N';
  }
}

// Whether the program closed the connection (at once, without waiting).
bool Closed_Now(int fd) {
  char byte;
  const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// The peer process: writes one letter a connection to `out` ('A' served, 'X' refused, 'T' no
// answer; after the unfinished message 'C' cut off, 'O' still open; after a request 'R' answered).
[[noreturn]] void Run_Peer(const Peer_Plan& plan, int out) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, plan.socket_path.c_str(), plan.socket_path.size() + 1);
  char result[64] = {};
  int fds[16];
  const int count = plan.connections < 16 ? plan.connections : 16;
  for (int i = 0; i < count; ++i) {
    fds[i] = ::socket(AF_UNIX, SOCK_STREAM, 0);
    char r = 'X';
    if (fds[i] >= 0 && ::connect(fds[i], reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        Send_All(fds[i], plan.connect))
      r = Answer(fds[i]);
    result[i] = r;
    if (r == 'A' && !plan.request.empty()) result[i] = Send_All(fds[i], plan.request) && Answer(fds[i]) != 'X' ? 'R' : 'X';
  }
  if (!plan.unfinished.empty()) {
    for (int i = 0; i < count; ++i)
      if (result[i] == 'A' && !Send_All(fds[i], plan.unfinished)) result[i] = 'C';
    // Until the program has cut off what it must (at most ten seconds).
    const int must = plan.wait_for_cuts ? 2 : count;
    for (int tenth = 0; tenth < 100; ++tenth) {
      int cut = 0;
      for (int i = 0; i < count; ++i) cut += result[i] == 'C' || Closed_Now(fds[i]) ? 1 : 0;
      if (cut >= must) break;
      ::poll(nullptr, 0, 100);
    }
    for (int i = 0; i < count; ++i)
      if (result[i] == 'A') result[i] = Closed_Now(fds[i]) ? 'C' : 'O';
  }
  result[count] = '\n';
  if (::write(out, result, static_cast<std::size_t>(count) + 1) < 0) _exit(2);
  if (plan.hold_fd >= 0) {
    char byte;
    while (::read(plan.hold_fd, &byte, 1) > 0) {
    }
  }
  _exit(0);
}

// A running peer and the line it wrote. It is no child of this process, which would count it as
// one of the program's own partners: it is started by a child that ends at once.
struct Peer {
  int out = -1;
  int hold = -1;  // the write end of its hold pipe
  std::string line;
};

Peer Start_Peer(Peer_Plan plan, bool hold) {
  Peer peer;
  int out[2], keep[2] = {-1, -1};
  if (::pipe(out) != 0) return peer;
  if (hold && ::pipe(keep) != 0) return peer;
  plan.hold_fd = keep[0];
  const pid_t starter = ::fork();
  if (starter == 0) {
    if (::fork() != 0) _exit(0);
    ::close(out[0]);
    if (keep[1] >= 0) ::close(keep[1]);
    Run_Peer(plan, out[1]);
  }
  int status = 0;
  if (starter > 0) ::waitpid(starter, &status, 0);
  ::close(out[1]);
  if (keep[0] >= 0) ::close(keep[0]);
  peer.out = out[0];
  peer.hold = keep[1];
  return peer;
}

// Lets the program's event loop run until the peer has written its line (at most 30 seconds).
void Wait_For_Line(Peer& peer) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{peer.out, POLLIN, 0};
    if (::poll(&p, 1, 0) > 0) {
      char buf[64];
      const ssize_t n = ::read(peer.out, buf, sizeof buf);
      if (n <= 0) break;
      peer.line.append(buf, static_cast<std::size_t>(n));
      if (peer.line.find('\n') != std::string::npos) break;
      continue;
    }
    QTest::qWait(10);
  }
  if (!peer.line.empty() && peer.line.back() == '\n') peer.line.pop_back();
}

// Lets the peer end (its hold pipe closed) and waits until it has (its line pipe ends).
void End_Peer(Peer& peer) {
  if (peer.hold >= 0) ::close(peer.hold);
  peer.hold = -1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (peer.out >= 0 && std::chrono::steady_clock::now() < end) {
    pollfd p{peer.out, POLLIN, 0};
    char buf[64];
    if (::poll(&p, 1, 0) > 0 && ::read(peer.out, buf, sizeof buf) <= 0) break;
    QTest::qWait(10);
  }
  if (peer.out >= 0) ::close(peer.out);
  peer.out = -1;
}

// Lets the event loop run until the program holds no conversation (the peers that ended are
// noticed), at most ten seconds.
void Wait_For_No_Conversation() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (dde::Conversation_Count(gDdeInstance) != 0 && std::chrono::steady_clock::now() < end) QTest::qWait(10);
}

class Link_Flood : public kvtest::Unattended_Program_Run_Test {
 protected:
  int Run(const std::function<void(frmMDI&)>& script) {
    fs::create_directories(dir_ + "data");
    std::ofstream(dir_ + "data/KV.INI") << "[Links]\nMax_Conversations=" << kConversations
                                         << "\nMax_Program_Conversations=" << kPerProgram
                                         << "\nMax_Conversation_KB=" << (kConversationBytes >> 10)
                                         << "\nMax_Buffered_KB=" << (kAllBytes >> 10) << "\n";
    std::string exe = std::string(KV_TEST_BIN_DIR) + "/kvwin";
    char* argv[] = {exe.data(), plan_.data(), nullptr};
    Program_Started_Hook() = [script](frmMDI& w) {
      QTimer::singleShot(300, &w, [&w, script] {
        script(w);
        gPlanChanged = gChangedSinceBackup = 0;
        w.close();
      });
    };
    const int code = Run_Program(2, argv);
    Program_Started_Hook() = nullptr;
    return code;
  }
};

using kvtest::Menu;

// Types a figure into the focused grid's current cell and presses Enter; the text that cell
// shows then.
std::string Type_Into_Grid(frmMDI& w, const QString& figure) {
  w.activateWindow();
  QTest::qWaitForWindowActive(&w, 1000);
  Worksheet_Frm* frm = kvtest::Active_Worksheet(w);
  if (!frm) return "(no worksheet)";
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return "(no focus)";
  grid::SpreadModel& g = frm->Form().Grid();
  const auto col = g.Col(), row = g.Row();
  QTest::keyClicks(focus, figure);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::qWait(100);
  std::string text;
  g.GetText(col, row, text);
  return text;
}

std::string Digits(const std::string& text) {
  std::string d;
  for (char c : text)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

TEST_F(Link_Flood, PeersBeyondTheBoundsAreRefusedAtOnceAndTheWindowAndALaterPeerAreServed) {
  std::string held, beside, cut_alone, cut_in_all, later, typed_during, typed_after;
  bool server_up = false;
  std::string wages;
  const int code = Run([&](frmMDI& w) {
    server_up = gDdeInstance != 0 && !gDdeTopic.empty();
    // The wages worksheet (through Income Less Adjustments), whose first cell takes a figure.
    if (Worksheet_Frm* main = kvtest::Active_Worksheet(w)) {
      QTest::keyClick(main->Spread, Qt::Key_Down);
      QTest::keyClick(main->Spread, Qt::Key_Down);
    }
    Menu(w, 'W', 'G');
    Menu(w, 'W', 'G');
    if (QMdiSubWindow* sub = w.Mdi_Area->activeSubWindow()) wages = sub->windowTitle().toStdString();
    Peer_Plan plan;
    plan.socket_path = dde::Socket_Folder() + "/KVWIN@" + std::to_string(::getpid());
    plan.connect = Message(kConnect, 1, {"KVWIN", gDdeTopic, "FLOOD"});
    // One program opens more conversations than one program may hold: the newest are closed.
    plan.connections = kPerProgram + 2;
    Peer holder = Start_Peer(plan, true);
    Wait_For_Line(holder);
    held = holder.line;
    // While it holds them, the window takes a figure typed into the grid.
    typed_during = Digits(Type_Into_Grid(w, "4321"));
    // A second program finds room for the conversations left in all, and no more.
    plan.connections = 3;
    Peer second = Start_Peer(plan, false);
    Wait_For_Line(second);
    beside = second.line;
    End_Peer(second);
    End_Peer(holder);
    Wait_For_No_Conversation();
    // A message announced as 16 MiB and left unfinished beyond one conversation's bound.
    plan.connections = 1;
    std::string header;
    Put32(header, 16u << 20);
    plan.unfinished = header + std::string(kConversationBytes + (8u << 10), 'x');
    Peer big = Start_Peer(plan, false);
    Wait_For_Line(big);
    cut_alone = big.line;
    End_Peer(big);
    Wait_For_No_Conversation();
    // Four unfinished messages each within one conversation's bound, together beyond all.
    plan.connections = 4;
    plan.unfinished = header + std::string(kAllBytes * 3 / 8, 'x');
    plan.wait_for_cuts = true;
    Peer many = Start_Peer(plan, false);
    Wait_For_Line(many);
    cut_in_all = many.line;
    End_Peer(many);
    Wait_For_No_Conversation();
    // After the flood a peer connects and its request is answered.
    plan.connections = 1;
    plan.unfinished.clear();
    plan.wait_for_cuts = false;
    plan.request = Message(kRequest, 2, {"Link(1)"});
    Peer peer = Start_Peer(plan, false);
    Wait_For_Line(peer);
    later = peer.line;
    End_Peer(peer);
    typed_after = Digits(Type_Into_Grid(w, "8765"));
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(server_up);
  EXPECT_EQ(wages, "Wages and Withholding");
  EXPECT_EQ(held, std::string(kPerProgram, 'A') + "XX") << "one program's conversations";
  EXPECT_EQ(beside, std::string(kConversations - kPerProgram, 'A') + "X") << "conversations in all";
  EXPECT_EQ(cut_alone, "C") << "an unfinished message beyond a conversation's bound";
  // 24 KiB held by each: no more than two fit in 64 KiB.
  int open = 0;
  for (char c : cut_in_all) open += c == 'O' ? 1 : 0;
  EXPECT_EQ(cut_in_all.size(), 4u) << cut_in_all;
  EXPECT_LE(open * static_cast<int>(kAllBytes * 3 / 8), static_cast<int>(kAllBytes)) << cut_in_all;
  EXPECT_GE(open, 1) << cut_in_all;
  EXPECT_EQ(later, "R") << "a peer after the flood";
  EXPECT_EQ(typed_during, "4321");
  EXPECT_EQ(typed_after, "8765");
}

}  // namespace
