// The program as the client of a spreadsheet link, as it runs (the routine main runs, in this
// test's process, offscreen), beside another program of the same user that offers the spreadsheet
// service and never answers: it takes the connections and reads nothing. While Paste Link waits
// for it the window goes on taking keys, and once a spreadsheet that answers offers the same
// service, Paste Link and the Links dialog's Update are served by that one and the links bring the
// range's figure.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "kvwin/links/KVDDESRV.h"
#include "kvwin/links/Links_Frm.h"
#include "kvwin/mainwindow/KVRUN_qt.h"
#include "kvwin/mainwindow/MDI_Frm.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/Worksheet_Frm.h"
#include "platform/dde/dde.h"
#include "platform/forms/forms.h"
#include "platform/partners/partners.h"
#include "tests/common/main_window_keys.h"
#include "tests/common/program_run.h"
#include "tests/kvwin/links/link_test_support.h"

namespace silent_partner {

namespace fs = std::filesystem;

// A program that offers the spreadsheet service on the link socket folder and never answers: it
// takes every connection and holds it unread until its hold pipe ends. It writes to its report pipe
// "C" for each connection it took and "X" for each the other side closed.
struct Silent_Program {
  pid_t pid = -1;
  int hold = -1;    // the write end of its hold pipe
  int report = -1;  // the read end of its report pipe
  int taken = 0, closed = 0;
  explicit Silent_Program(const std::string& folder) {
    int keep[2], out[2];
    if (::pipe(keep) != 0 || ::pipe(out) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::close(keep[1]);
      ::close(out[0]);
      const std::string path = folder + "/EXCEL@" + std::to_string(::getpid());
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0)
        _exit(1);
      if (::write(out[1], "L", 1) != 1) _exit(1);
      pollfd p[64];
      int n = 2;
      p[0] = {fd, POLLIN, 0};
      p[1] = {keep[0], POLLIN, 0};
      for (;;) {
        if (::poll(p, static_cast<nfds_t>(n), -1) <= 0) continue;
        if (p[1].revents) break;  // the test ended
        if (p[0].revents) {
          const int c = ::accept(fd, nullptr, nullptr);
          if (c >= 0 && n < 64) {
            p[n++] = {c, POLLRDHUP, 0};
            if (::write(out[1], "C", 1) != 1) break;
          }
        }
        for (int i = 2; i < n; ++i) {
          if (!(p[i].revents & (POLLRDHUP | POLLHUP | POLLERR))) continue;
          ::close(p[i].fd);
          p[i--] = p[--n];
          if (::write(out[1], "X", 1) != 1) _exit(0);
        }
      }
      ::unlink(path.c_str());
      _exit(0);
    }
    ::close(keep[0]);
    ::close(out[1]);
    hold = keep[1];
    report = out[0];
    char byte = 0;
    if (::read(report, &byte, 1) != 1 || byte != 'L') pid = -1;
  }
  // Reads what it reported since.
  void Update() {
    pollfd p{report, POLLIN, 0};
    char buf[16];
    while (::poll(&p, 1, 0) > 0) {
      const ssize_t n = ::read(report, buf, sizeof buf);
      if (n <= 0) break;
      for (ssize_t i = 0; i < n; ++i) (buf[i] == 'C' ? taken : closed) += 1;
    }
  }
  int Taken() {
    Update();
    return taken;
  }
  // Connections of the program it holds now.
  int Open() {
    Update();
    return taken - closed;
  }
  // Whether the connections it holds come down to `count` within `ms` milliseconds.
  bool Holds_At_Most_Within(int count, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (Open() > count) {
      if (std::chrono::steady_clock::now() >= end) return false;
      pollfd p{report, POLLIN, 0};
      ::poll(&p, 1, 10);
    }
    return true;
  }
  ~Silent_Program() {
    if (hold >= 0) ::close(hold);
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    if (report >= 0) ::close(report);
  }
};

using kvtest::Menu;

std::string Digits(const std::string& text) {
  std::string d;
  for (char c : text)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// The text the active worksheet's grid shows in a cell.
std::string Cell_Text(frmMDI& w, int col, int row) {
  Worksheet_Frm* frm = kvtest::Active_Worksheet(w);
  if (!frm) return "(no worksheet)";
  std::string text;
  frm->Form().Grid().GetText(col, row, text);
  return text;
}

// Lets the event loop run until `done` holds, a minute at most (a loaded machine).
bool Wait_Until(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done() && std::chrono::steady_clock::now() < end) QTest::qWait(20);
  return done();
}

class Silent_Partner : public kvtest::Unattended_Program_Run_Test {
 protected:
  // The office program the spreadsheet partner starts: none unless a test names one.
  int Run(const std::function<void(frmMDI&)>& script, const std::string& office = "") {
    fs::create_directories(dir_ + "data");
    std::ofstream(dir_ + "data/KV.INI") << "[Partners]\nEXCEL=" << office << "\nWINWORD=\n";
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

TEST_F(Silent_Partner, LinksWaitForASilentSpreadsheetWithoutHoldingTheWindowAndAreServedByOneThatAnswers) {
  bool silent_up = false, live_up = false, typed_while_pasting = false;
  int silent_taken = 0;
  bool dialog_up = false;
  std::string wages, typed, linked, updated, before_update;
  const int code = Run([&](frmMDI& w) {
    // The wages worksheet (through Income Less Adjustments), whose first cells take figures.
    if (Worksheet_Frm* main = kvtest::Active_Worksheet(w)) {
      QTest::keyClick(main->Spread, Qt::Key_Down);
      QTest::keyClick(main->Spread, Qt::Key_Down);
    }
    Menu(w, 'W', 'G');
    Menu(w, 'W', 'G');
    if (QMdiSubWindow* sub = w.Mdi_Area->activeSubWindow()) wages = sub->windowTitle().toStdString();
    Worksheet_Frm* frm = kvtest::Active_Worksheet(w);
    if (!frm) return;
    grid::SpreadModel& g = frm->Form().Grid();
    const int col = g.Col(), row = g.Row();
    // The workbook the range comes from, saved in the plan's folder.
    std::ofstream(dir_ + "Book1.xls") << "x";
    const std::string reference = "EXCEL|" + dir_ + "[Book1.xls]Sheet1!R1C1";

    Silent_Program silent(dde::Socket_Folder());
    silent_up = silent.pid > 0;
    if (!silent_up) return;
    // Paste Link with only the silent program offering the service. As soon as it has taken the
    // program's connection, a figure is typed in the cell below and Enter pressed, as a preparer
    // who goes on working does, while the program waits on that connection.
    // Whether the program still waits on that connection is asked before the keys and after them.
    bool pasting = false;
    QTimer typist;
    typist.setInterval(10);
    QObject::connect(&typist, &QTimer::timeout, [&] {
      if (silent.Taken() == 0) return;
      typist.stop();
      const bool held_before = silent.Open() > 0;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QTest::keyClicks(QApplication::focusWidget(), "4321");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      typed_while_pasting = pasting && held_before && silent.Open() > 0;
    });
    typist.start();
    forms::Clipboard_Set_Link(reference);
    pasting = true;
    Menu(w, 'E', 'L');
    pasting = false;
    Wait_Until([&] { return !typist.isActive(); });
    QTest::qWait(100);
    typed = Digits(Cell_Text(w, col, row + 1));

    // A spreadsheet that answers offers the workbook too; the silent program still holds. Paste
    // Link two cells further down (Enter went on from the typed figure) is served by the
    // spreadsheet that answers.
    Spreadsheet_Program live(dde::Socket_Folder());
    live_up = live.started() && live.command("offer EXCEL [Book1.xls]Sheet1") == "ok" &&
              live.command("set R1C1 1234") == "ok";
    if (!live_up) return;
    w.activateWindow();
    QTest::qWaitForWindowActive(&w, 1000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    const int linked_col = g.Col(), linked_row = g.Row();
    forms::Clipboard_Set_Link(reference);
    Menu(w, 'E', 'L');
    Wait_Until([&] { return Digits(Cell_Text(w, linked_col, linked_row)) == "1234"; });
    linked = Digits(Cell_Text(w, linked_col, linked_row));

    // The Links dialog: the first link, left inactive by the paste the silent program held, chosen
    // and Update pressed; the spreadsheet that answers serves it, and the dialog is closed.
    bool dialog_seen = false;
    QTimer::singleShot(300, &w, [&] {
      auto* dialog = qobject_cast<Links_Frm*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialog_seen = true;
      dialog->To_Lst->setFocus();
      dialog->To_Lst->setCurrentRow(0);
      QTest::mouseClick(dialog->Update_But, Qt::LeftButton);
      QTimer::singleShot(300, dialog, [dialog] { QTest::mouseClick(dialog->Close_But, Qt::LeftButton); });
    });
    before_update = Digits(Cell_Text(w, col, row));
    Menu(w, 'E', 'X');
    Wait_Until([&] { return Digits(Cell_Text(w, col, row)) == "1234"; });
    updated = Digits(Cell_Text(w, col, row));
    dialog_up = dialog_seen;
    silent_taken = silent.Taken();
    live.quit();
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(silent_up);
  ASSERT_TRUE(live_up);
  EXPECT_EQ(wages, "Wages and Withholding");
  EXPECT_TRUE(typed_while_pasting) << "the keys were not taken while Paste Link waited for the silent program";
  EXPECT_EQ(typed, "4321") << "the figure typed while Paste Link waited";
  EXPECT_EQ(linked, "1234") << "the range's figure from the spreadsheet that answers";
  EXPECT_TRUE(dialog_up);
  EXPECT_NE(before_update, "1234") << "the first link brought its figure before the dialog's Update";
  EXPECT_EQ(updated, "1234") << "the link the dialog's Update reconnected";
  EXPECT_GE(silent_taken, 1);
}

// Once the silent program has let a Paste Link's connect go unanswered, the program does not wait
// for it again: the next Paste Link and the Links dialog's Update ask it and end without waiting
// for its answer: when the window's events next run, the connection it took of them is let go
// already. A program that offers the service on a new socket is waited for as before.
TEST_F(Silent_Partner, AProgramThatLeftAConnectUnansweredIsNotWaitedForAgain) {
  bool silent_up = false, first_asked = false, first_waited = false, dialog_seen = false;
  struct Step {
    const char* what;
    bool new_program;  // a second silent program on a socket of its own comes first
    bool dialog;       // the Links dialog's Update, else Paste Link
    bool waits;
    bool asked = false;   // the program took a connection of this step
    bool waited = false;  // a key was typed while it held a connection of this step
  } steps[] = {
      {"Paste Link again", false, false, false},
      {"the Links dialog's Update", false, true, false},
      {"Paste Link beside a program on a new socket", true, false, true},
  };
  const int code = Run([&](frmMDI& w) {
    if (Worksheet_Frm* main = kvtest::Active_Worksheet(w)) {
      QTest::keyClick(main->Spread, Qt::Key_Down);
      QTest::keyClick(main->Spread, Qt::Key_Down);
    }
    Menu(w, 'W', 'G');
    Menu(w, 'W', 'G');
    if (!kvtest::Active_Worksheet(w)) return;
    std::ofstream(dir_ + "Book1.xls") << "x";
    const std::string reference = "EXCEL|" + dir_ + "[Book1.xls]Sheet1!R1C1";
    Silent_Program silent(dde::Socket_Folder());
    silent_up = silent.pid > 0;
    if (!silent_up) return;
    // Runs one step: as soon as the window's events run after `program` took a connection of the
    // step, whether the step still waited on that connection is noted (it is let go at once, or
    // not within a second).
    const auto run = [&](Silent_Program& program, bool dialog, bool& asked, bool& waited) {
      const int before = program.Taken(), held = program.Open();
      bool running = false, typed = false;
      QTimer typist;
      typist.setInterval(5);
      QObject::connect(&typist, &QTimer::timeout, [&] {
        if (program.Taken() == before || typed) return;
        typed = true;
        waited = running && !program.Holds_At_Most_Within(held, 1000);
      });
      typist.start();
      forms::Clipboard_Set_Link(reference);
      if (dialog) {
        QTimer::singleShot(300, &w, [&] {
          auto* links = qobject_cast<Links_Frm*>(QApplication::activeModalWidget());
          if (!links) return;
          dialog_seen = true;
          links->To_Lst->setFocus();
          links->To_Lst->setCurrentRow(0);
          running = true;
          QTest::mouseClick(links->Update_But, Qt::LeftButton);
          running = false;
          QTimer::singleShot(300, links, [links] { QTest::mouseClick(links->Close_But, Qt::LeftButton); });
        });
        Menu(w, 'E', 'X');
      } else {
        // Each paste goes into a cell of its own, the one below the last.
        if (program.Taken() > 0 || &program != &silent) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        running = true;
        Menu(w, 'E', 'L');
        running = false;
      }
      Wait_Until([&] { return typed; });
      asked = typed;
    };
    // The first Paste Link waits for it, the window taking keys meanwhile.
    run(silent, false, first_asked, first_waited);
    for (Step& step : steps) {
      w.activateWindow();
      (void)QTest::qWaitForWindowActive(&w, 1000);
      if (step.new_program) {
        Silent_Program other(dde::Socket_Folder());
        if (other.pid > 0) run(other, step.dialog, step.asked, step.waited);
      } else {
        run(silent, step.dialog, step.asked, step.waited);
      }
    }
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(silent_up);
  EXPECT_TRUE(first_asked);
  EXPECT_TRUE(first_waited) << "the first Paste Link did not wait for the silent program";
  EXPECT_TRUE(dialog_seen);
  for (const Step& step : steps) {
    EXPECT_TRUE(step.asked) << step.what << ": the silent program was not asked";
    EXPECT_EQ(step.waited, step.waits) << step.what;
  }
}

// Paste Link of a range of a workbook no office program has open: the program starts the
// spreadsheet and, while the office comes up, the window goes on taking keys (a figure typed in the
// cell below and Enter); the range's figure then arrives in the linked cell.
TEST_F(Silent_Partner, TheWindowTakesKeysWhileTheSpreadsheetIsStarted) {
  const std::string office = "/usr/bin/soffice";
  if (::access(office.c_str(), X_OK) != 0) GTEST_SKIP() << "no LibreOffice";
  bool typed_while_starting = false, typist_ran = false, served_while_starting = true;
  std::string typed, linked;
  const int code = Run(
      [&](frmMDI& w) {
        if (Worksheet_Frm* main = kvtest::Active_Worksheet(w)) {
          QTest::keyClick(main->Spread, Qt::Key_Down);
          QTest::keyClick(main->Spread, Qt::Key_Down);
        }
        Menu(w, 'W', 'G');
        Menu(w, 'W', 'G');
        Worksheet_Frm* frm = kvtest::Active_Worksheet(w);
        if (!frm) return;
        grid::SpreadModel& g = frm->Form().Grid();
        const int col = g.Col(), row = g.Row();
        std::ofstream(dir_ + "Book1.fods")
            << R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:body><office:spreadsheet><table:table table:name="Sheet1">
  <table:table-row><table:table-cell office:value-type="float" office:value="1234"><text:p>1234</text:p></table:table-cell></table:table-row>
 </table:table></office:spreadsheet></office:body></office:document>
)";
        const std::string reference = "EXCEL|" + dir_ + "[Book1.fods]Sheet1!R1C1";
        // The partner's office is still coming up while its bridge offers no socket yet.
        const auto office_coming_up = [] {
          if (!partners::Session_Starting("EXCEL")) return false;
          std::error_code ec;
          for (const auto& e : fs::directory_iterator(dde::Socket_Folder(), ec))
            if (e.path().filename().string().rfind("EXCEL@", 0) == 0) return false;
          return true;
        };
        // As soon as the partner's session stands and its office is still coming up, the keys.
        bool pasting = false;
        QTimer typist;
        typist.setInterval(10);
        QObject::connect(&typist, &QTimer::timeout, [&] {
          if (!pasting || !office_coming_up()) return;
          typist.stop();
          typist_ran = true;
          // A session still starting serves nothing yet: what asks the partner meanwhile (a save of
          // its documents, a look whether it runs) does not wait on the office coming up.
          served_while_starting = partners::Session_Serves("EXCEL");
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
          QTest::keyClicks(QApplication::focusWidget(), "4321");
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
          typed_while_starting = pasting;
        });
        typist.start();
        forms::Clipboard_Set_Link(reference);
        pasting = true;
        Menu(w, 'E', 'L');
        pasting = false;
        typist.stop();
        Wait_Until([&] { return Digits(Cell_Text(w, col, row)) == "1234"; });
        linked = Digits(Cell_Text(w, col, row));
        typed = Digits(Cell_Text(w, col, row + 1));
        partners::Stop_All_Sessions();
      },
      office);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(typist_ran) << "no key was taken while the spreadsheet was started";
  EXPECT_TRUE(typed_while_starting);
  EXPECT_FALSE(served_while_starting) << "a session still starting counted as serving";
  EXPECT_EQ(typed, "4321");
  EXPECT_EQ(linked, "1234");
}

// The same Paste Link, with the figure typed in the cell below while the office comes up and left
// there without Enter: the paste's end refreshes the window from the plan, yet the cell still reads
// the figure typed, and Enter stores it there.
TEST_F(Silent_Partner, AFigureTypedWithoutEnterWhileTheSpreadsheetIsStartedIsKept) {
  const std::string office = "/usr/bin/soffice";
  if (::access(office.c_str(), X_OK) != 0) GTEST_SKIP() << "no LibreOffice";
  bool typist_ran = false;
  std::string typed, linked, stored;
  const int code = Run(
      [&](frmMDI& w) {
        if (Worksheet_Frm* main = kvtest::Active_Worksheet(w)) {
          QTest::keyClick(main->Spread, Qt::Key_Down);
          QTest::keyClick(main->Spread, Qt::Key_Down);
        }
        Menu(w, 'W', 'G');
        Menu(w, 'W', 'G');
        Worksheet_Frm* frm = kvtest::Active_Worksheet(w);
        if (!frm) return;
        grid::SpreadModel& g = frm->Form().Grid();
        const int col = g.Col(), row = g.Row();
        std::ofstream(dir_ + "Book1.fods")
            << R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:body><office:spreadsheet><table:table table:name="Sheet1">
  <table:table-row><table:table-cell office:value-type="float" office:value="1234"><text:p>1234</text:p></table:table-cell></table:table-row>
 </table:table></office:spreadsheet></office:body></office:document>
)";
        const std::string reference = "EXCEL|" + dir_ + "[Book1.fods]Sheet1!R1C1";
        const auto office_coming_up = [] {
          if (!partners::Session_Starting("EXCEL")) return false;
          std::error_code ec;
          for (const auto& e : fs::directory_iterator(dde::Socket_Folder(), ec))
            if (e.path().filename().string().rfind("EXCEL@", 0) == 0) return false;
          return true;
        };
        bool pasting = false;
        QTimer typist;
        typist.setInterval(10);
        QObject::connect(&typist, &QTimer::timeout, [&] {
          if (!pasting || !office_coming_up()) return;
          typist.stop();
          typist_ran = true;
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
          QTest::keyClicks(QApplication::focusWidget(), "4321");
        });
        typist.start();
        forms::Clipboard_Set_Link(reference);
        pasting = true;
        Menu(w, 'E', 'L');
        pasting = false;
        typist.stop();
        Wait_Until([&] { return Digits(Cell_Text(w, col, row)) == "1234"; });
        linked = Digits(Cell_Text(w, col, row));
        typed = Digits(Cell_Text(w, col, row + 1));
        // Enter stores it: the grid reloaded from the plan shows it still.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        stored = Digits(Cell_Text(w, col, row + 1));
        partners::Stop_All_Sessions();
      },
      office);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(typist_ran) << "no key was taken while the spreadsheet was started";
  EXPECT_EQ(typed, "4321") << "the figure typed without Enter while Paste Link started the spreadsheet";
  EXPECT_EQ(stored, "4321") << "the figure typed, after Enter";
  EXPECT_EQ(linked, "1234");
}

// A linked cell's new figure arrives from the spreadsheet while the preparer is typing a figure in
// the cell below, before Enter: the window refreshed with the new figure still shows the figure
// being typed, and Enter stores it.
TEST_F(Silent_Partner, ALinkUpdateWhileAFigureIsTypedKeepsTheFigure) {
  bool live_up = false;
  std::string linked, typed, stored;
  const int code = Run([&](frmMDI& w) {
    if (Worksheet_Frm* main = kvtest::Active_Worksheet(w)) {
      QTest::keyClick(main->Spread, Qt::Key_Down);
      QTest::keyClick(main->Spread, Qt::Key_Down);
    }
    Menu(w, 'W', 'G');
    Menu(w, 'W', 'G');
    Worksheet_Frm* frm = kvtest::Active_Worksheet(w);
    if (!frm) return;
    grid::SpreadModel& g = frm->Form().Grid();
    const int col = g.Col(), row = g.Row();
    std::ofstream(dir_ + "Book1.xls") << "x";
    const std::string reference = "EXCEL|" + dir_ + "[Book1.xls]Sheet1!R1C1";
    Spreadsheet_Program live(dde::Socket_Folder());
    live_up = live.started() && live.command("offer EXCEL [Book1.xls]Sheet1") == "ok" &&
              live.command("set R1C1 1234") == "ok";
    if (!live_up) return;
    forms::Clipboard_Set_Link(reference);
    Menu(w, 'E', 'L');
    Wait_Until([&] { return Digits(Cell_Text(w, col, row)) == "1234"; });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClicks(QApplication::focusWidget(), "4321");
    live_up = live.command("set R1C1 5678") == "ok";
    Wait_Until([&] { return Digits(Cell_Text(w, col, row)) == "5678"; });
    linked = Digits(Cell_Text(w, col, row));
    typed = Digits(Cell_Text(w, col, row + 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    stored = Digits(Cell_Text(w, col, row + 1));
    live.quit();
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(live_up);
  EXPECT_EQ(linked, "5678") << "the linked cell's new figure";
  EXPECT_EQ(typed, "4321") << "the figure being typed when the new figure arrived";
  EXPECT_EQ(stored, "4321") << "the figure typed, after Enter";
}

}  // namespace silent_partner
