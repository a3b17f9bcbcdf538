// What a plan opened with File Open brings, and what it leaves of the plan before it, as a preparer
// meets it in the running program: an amount larger than any worksheet cell holds, the note marks
// of the plan that was open, and Esc in the Calculation Options and address dialogs. Each case
// starts the real program offscreen and drives it through its menus, dialogs and keys.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "kvwin/files/KVFILEST.h"
#include "kvwin/mainwindow/Erase_Frm.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/plan/Address_Frm.h"
#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/plan/Calops_Frm.h"
#include "kvwin/plan/KVCALCLIMITS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/Note_Frm.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

namespace stdfs = std::filesystem;
using preparer::Hands;

std::string Sample_Text() {
  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The sample text with one line put in place of another (the whole line, without its line end).
std::string Replaced(std::string text, const std::string& line, const std::string& by) {
  const size_t at = text.find("\r\n" + line + "\r\n");
  EXPECT_NE(at, std::string::npos) << line;
  if (at != std::string::npos) text.replace(at + 2, line.size(), by);
  return text;
}

// The sample's wage line of the taxpayer (worksheet 9, row 1) and the spouse's (row 7).
const std::string kTaxpayerWages = " 901 98500 101000 104000 98500 101000 104000";
const std::string kSpouseWages = " 907 62000 63500 65000 62000 63500 65000";

class PlanBoundsTrial : public preparer::Program_Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_ + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // File > Open of `path`: a question whether to save the plan before is answered No, the name is
  // typed into the Open dialog, and `then` runs on the first message box the read shows.
  static void Open(Hands& u, const std::string& path, std::function<void(QMessageBox*)> then = {}) {
    When_Open_Dialog(u, path, std::move(then));
    u.Menu('F', 'O');
    u.Pause(600);
  }
  static void When_Open_Dialog(Hands& u, const std::string& path, std::function<void(QMessageBox*)> then,
                               QWidget* over = nullptr) {
    u.On_Modal(
        [&u, path, then](QWidget* modal) {
          if (auto* save = qobject_cast<QMessageBox*>(modal)) {
            When_Open_Dialog(u, path, then, save);
            preparer::Press(save, "No");
            return;
          }
          if (then) u.On_Box(then);
          preparer::Type_File_Name(modal, path);
        },
        over);
  }
  // The Federal Main Worksheet's Adjusted Gross Income (row 6) in the first column (2016).
  static double Agi(Hands& u) { return u.Figure(6, 1); }
};

// A plan whose file holds an amount larger than any worksheet cell holds (more than the 10 dollar
// digits of the widest cells that Calculation Options offers and that typing takes) is not opened
// as it stands: the reader names the line and asks. No keeps the plan that was open, calculated as
// before; Yes opens the plan without that line, and the plan is calculated. An amount of 1E+308
// used to be taken, and the calculation of the plan ended the program with "Overflow" in
// ITEMIZED_DEDUCTIONS; one of 11 digits was taken as well. So is a choice row's answer that its
// list does not have: a filing status of 8 ended the program in the calculation's table lookup.
// Figures by hand from the sample's worked 2016 return (Form 1040 line 37): adjusted gross income
// 186,078 with the taxpayer's wages of 98,500; without them 87,578.
TEST_F(PlanBoundsTrial, AnAmountLargerThanACellHoldsIsRefusedAndTheProgramGoesOn) {
  const char* const kTooLarge = "more than 10 digits before its decimal point";
  const std::string sample = Write("SAMPLE.KV", Sample_Text());
  const std::string custom_rows = "\r\nCW 715 907\r\n 0 1E+308 63500 65000 62000 63500 65000 ,Employer B\r\n 1 ,Total\r\nEF";
  const struct Case {
    const char* what;
    std::string text;
    double agi_after_yes;
    const char* skipped;  // the worksheet the notice of skipped lines names
    const char* why;      // what the question says of the line
  } cases[] = {
      {"1E+308 on a wage line", Replaced(Sample_Text(), kTaxpayerWages, " 901 1E+308 101000 104000 98500 101000 104000"),
       87578, "Wages and Withholding", kTooLarge},
      {"11 digits on a wage line", Replaced(Sample_Text(), kTaxpayerWages, " 901 12345678901 101000 104000 98500 101000 104000"),
       87578, "Wages and Withholding", kTooLarge},
      // A filing status of 8, where the list has 7 answers (Single to Qual-Wid): the columns take
      // the filing status of a plan without one, Joint, as the sample's own.
      {"filing status 8", Replaced(Sample_Text(), "RW 101 2 2 2 2 2 2", "RW 101 8 2 2 2 2 2"), 186078,
       "Federal Main Worksheet", "A choice row holds a value that is none of its answers."},
      // A custom subworksheet row keeps its place without its amounts: the subworksheet holds none
      // and the spouse's wages stay the worksheet's own.
      {"1E+308 on a custom subworksheet row",
       Replaced(Replaced(Sample_Text(), "TP 214 0 0 715 0", "TP 214 0 0 715 1"), "\r\nEF", custom_rows), 186078, "Worksheet 715", kTooLarge},
  };
  std::vector<std::string> asked, asked_yes, told_after_no, told_after_yes;
  std::vector<std::string> plan_after_no, plan_after_yes;
  std::vector<double> agi_after_no, agi_after_yes;
  const int code = preparer::Program_Test::Run(sample, [&](Hands& u) {
    ASSERT_EQ(Agi(u), 186078);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const std::string path = Write("LARGE.KV", c.text);
      const std::string plan_before = gClientFile;
      const double agi_before = Agi(u);
      // Each answer is followed by a message of what came of it.
      Open(u, path, [&](QMessageBox* box) {
        asked.push_back(box->text().toStdString());
        u.On_Box([&](QMessageBox* then) {
          told_after_no.push_back(then->text().toStdString());
          preparer::Press(then, "OK");
        });
        preparer::Press(box, "No");
      });
      plan_after_no.push_back(gClientFile == plan_before ? "kept" : gClientFile);
      agi_after_no.push_back(Agi(u) - agi_before);
      Open(u, path, [&](QMessageBox* box) {
        asked_yes.push_back(box->text().toStdString());
        u.On_Box([&](QMessageBox* then) {
          told_after_yes.push_back(then->text().toStdString());
          preparer::Press(then, "OK");
        });
        preparer::Press(box, "Yes");
      });
      plan_after_yes.push_back(gClientFile == path ? "opened" : gClientFile);
      agi_after_yes.push_back(Agi(u));
      u.Picture(QString("bounds-01-%1.png").arg(asked_yes.size()));
    }
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(asked.size(), std::size(cases));
  ASSERT_EQ(asked_yes.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_NE(asked[i].find(cases[i].why), std::string::npos) << asked[i];
    EXPECT_NE(asked[i].find("Error in line"), std::string::npos) << asked[i];
    ASSERT_EQ(told_after_no.size(), std::size(cases));
    ASSERT_EQ(told_after_yes.size(), std::size(cases));
    EXPECT_NE(told_after_no[i].find("the plan that was open stays open"), std::string::npos) << told_after_no[i];
    EXPECT_NE(told_after_yes[i].find("could not be read and were skipped"), std::string::npos) << told_after_yes[i];
    EXPECT_NE(told_after_yes[i].find(cases[i].skipped), std::string::npos) << told_after_yes[i];
    EXPECT_EQ(plan_after_no[i], "kept");
    EXPECT_EQ(agi_after_no[i], 0);
    EXPECT_EQ(plan_after_yes[i], "opened");
    EXPECT_EQ(agi_after_yes[i], cases[i].agi_after_yes);
  }
}

// The cells of a worksheet window's grid that show a note mark, as (grid column, grid row).
std::vector<std::pair<int, int>> Note_Marks(Hands& u) {
  std::vector<std::pair<int, int>> marks;
  Worksheet_Frm* frm = u.Active();
  if (!frm) return marks;
  const grid::SpreadModel& g = frm->Form().Grid();
  for (int row = 1; row <= g.MaxRows(); ++row)
    for (int col = 1; col <= g.MaxCols(); ++col) {
      const grid::SpreadModel::Cell& cell = g.CellAt(col, row);
      if (cell.cell_type == grid::CellTypeOwnerDrawn && (cell.owner_draw_style & 1) != 0) marks.emplace_back(col, row);
    }
  return marks;
}

// A note typed on the Federal Main Worksheet's Itemized Deductions (row 7) in the first column:
// the cell clicked, Ctrl+N, the text typed into the note editor and OK.
void Note_On_Itemized_Deductions(Hands& u) {
  u.Front();
  u.Click_Cell(2, 8);
  u.On_Modal([&u](QWidget* modal) {
    auto* note = dynamic_cast<Note_Frm*>(modal);
    ASSERT_NE(note, nullptr) << modal->windowTitle().toStdString();
    QTest::keyClicks(QApplication::focusWidget(), "Ask for the receipts");
    u.Pause();
    QTest::mouseClick(note->OK_But, Qt::LeftButton);
  });
  u.Shortcut(Qt::Key_N, Qt::ControlModifier);
  u.Pause(200);
}

// The note mark of a cell goes with its plan: a plan opened with File Open (the sample, which has
// no notes) shows no mark, after any number of opens, and neither does the plan that New Client
// File or Erase (with its custom subworksheets zapped) leaves. A file refused as damaged leaves
// the open plan its note and the mark. The mark used to stay on the cell of the plan before (and
// to spread over the row's columns as plans of other layouts were opened): the open and New
// emptied the note store without taking the marks away.
TEST_F(PlanBoundsTrial, ANoteMarkGoesWithItsPlan) {
  const std::string sample = Write("SAMPLE.KV", Sample_Text());
  // A wage line of a row the worksheet does not have: the file is refused as damaged.
  const std::string damaged = Write("DAMAGED.KV", Replaced(Sample_Text(), kSpouseWages, " 999 1 1 1 1 1 1"));
  using Marks = std::vector<std::pair<int, int>>;
  const Marks itemized{{2, 8}};
  Marks noted, after_refused, after_open, after_opens, noted_again, after_erase, noted_third, after_new;
  std::string refusal;
  int notes_after_refused = -1;
  const int code = preparer::Program_Test::Run(sample, [&](Hands& u) {
    ASSERT_EQ(u.Title(), "Federal Main Worksheet");
    Note_On_Itemized_Deductions(u);
    noted = Note_Marks(u);
    Open(u, damaged, [&](QMessageBox* box) {
      refusal = box->text().toStdString();
      preparer::Press(box, "OK");
    });
    after_refused = Note_Marks(u);
    notes_after_refused = Find_Note(0, kFederalWs, 7, 1) != 0 ? 1 : 0;
    u.Picture("bounds-02-note-after-refused-file.png");
    Open(u, sample);
    after_open = Note_Marks(u);
    u.Picture("bounds-03-sample-opened-after-note.png");
    Open(u, sample);
    Open(u, sample);
    after_opens = Note_Marks(u);
    // Erase, its custom subworksheets zapped.
    Note_On_Itemized_Deductions(u);
    noted_again = Note_Marks(u);
    // A question whether to save the plan first is answered No.
    std::function<void(QWidget*)> erase_step = [&](QWidget* modal) {
      if (auto* save = qobject_cast<QMessageBox*>(modal)) {
        u.On_Modal(erase_step, save);
        preparer::Press(save, "No");
        return;
      }
      auto* erase = dynamic_cast<Erase_Frm*>(modal);
      ASSERT_NE(erase, nullptr) << modal->windowTitle().toStdString();
      QTest::mouseClick(erase->Zap_Opt, Qt::LeftButton);
      u.On_Box([](QMessageBox* confirm) { preparer::Press(confirm, "OK"); });
      QTest::mouseClick(erase->OK_But, Qt::LeftButton);
    };
    u.On_Modal(erase_step);
    u.Menu('F', 'E');
    u.Pause(400);
    after_erase = Note_Marks(u);
    // New Client File, Cases & Years.
    Note_On_Itemized_Deductions(u);
    noted_third = Note_Marks(u);
    auto save = u.On_Box([](QMessageBox* box) { preparer::Press(box, "No"); });
    u.Shortcut(Qt::Key_F1, Qt::ControlModifier);
    u.Pause(400);
    u.Forget(save);
    after_new = Note_Marks(u);
    u.Picture("bounds-04-new-client-after-note.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(noted, itemized);
  EXPECT_NE(refusal.find("damaged"), std::string::npos) << refusal;
  EXPECT_EQ(after_refused, itemized);
  EXPECT_EQ(notes_after_refused, 1);
  EXPECT_EQ(after_open, Marks{});
  EXPECT_EQ(after_opens, Marks{});
  EXPECT_EQ(noted_again, itemized);
  EXPECT_EQ(after_erase, Marks{});
  EXPECT_EQ(noted_third, itemized);
  EXPECT_EQ(after_new, Marks{});
}

// Keys go where the preparer's go: to the widget that has the focus, else the active window.
void Key(Hands& u, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
  ASSERT_NE(to, nullptr);
  QTest::keyClick(to, key, mods);
  u.Pause(80);
}

// Esc in any of the Calculation Options boxes 3 to 8 (the CPI adjustment and the five dollar
// limits) cancels the dialog, as it does in the rest of the dialog; Enter and the down arrow go to
// the next box, the up arrow to the one before. A change typed before Esc is not kept and message
// 666 says so. Esc used to do nothing in those boxes (nor did Enter and the arrows): the boxes'
// key filter took every key.
TEST_F(PlanBoundsTrial, EscInTheCalculationOptionsBoxesCancelsTheDialog) {
  std::vector<std::string> left_open, moves, shown;
  double base_after = 0;
  const int code = preparer::Program_Test::Run("", [&](Hands& u) {
    auto with_dialog = [&](const std::function<void(Calops_Frm*)>& f) {
      u.On_Modal([&u, f](QWidget* modal) {
        auto* d = dynamic_cast<Calops_Frm*>(modal);
        ASSERT_NE(d, nullptr) << modal->windowTitle().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d, 1000));
        f(d);
        u.Pause(100);
        if (d->isVisible()) d->Cancel_But->click();
      });
      u.Menu('O', 'C');
      u.Pause(200);
    };
    auto focus_box = [&u](Calops_Frm* d, int box) {
      for (int i = 0; i < 20 && QApplication::focusWidget() != d->Option_Txt[box]; ++i) Key(u, Qt::Key_Tab);
      return QApplication::focusWidget() == d->Option_Txt[box];
    };
    for (int box = 3; box <= 8; ++box) {
      with_dialog([&, box](Calops_Frm* d) {
        ASSERT_TRUE(focus_box(d, box)) << box;
        Key(u, Qt::Key_Escape);
        if (d->isVisible()) left_open.push_back(std::to_string(box));
      });
    }
    with_dialog([&](Calops_Frm* d) {
      ASSERT_TRUE(focus_box(d, 3));
      auto where = [d] {
        for (int b = 3; b <= 8; ++b)
          if (QApplication::focusWidget() == d->Option_Txt[b]) return std::to_string(b);
        return std::string("elsewhere");
      };
      Key(u, Qt::Key_Return);
      moves.push_back(where());
      Key(u, Qt::Key_Down);
      moves.push_back(where());
      Key(u, Qt::Key_Up);
      moves.push_back(where());
    });
    // A changed OASDI base, then Esc: the change is not kept, and the message says so.
    with_dialog([&](Calops_Frm* d) {
      ASSERT_TRUE(focus_box(d, 4));
      QTest::keyClicks(QApplication::focusWidget(), "130000");
      u.On_Box([&shown](QMessageBox* box) {
        shown.push_back(box->text().toStdString());
        preparer::Press(box, "OK");
      });
      Key(u, Qt::Key_Escape);
      u.Pause(200);
      if (d->isVisible()) left_open.push_back("4 changed");
    });
    base_after = gOasdiBase;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(left_open, std::vector<std::string>{});
  EXPECT_EQ(moves, (std::vector<std::string>{"4", "5", "4"}));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Your changes to the calculation option were not kept.");
  EXPECT_EQ(base_after, 128400);
}

// Esc in the client letter address dialog is its OK (OK is the form's cancel button): the address
// typed is kept, no message comes, the Assumptions dialog's Cancel becomes Close and the focus is
// back in the Assumptions dialog. The close box still cancels, with message 666. Esc used to
// cancel, throw the typed address away with message 666 and leave no widget with the focus.
TEST_F(PlanBoundsTrial, EscInTheAddressDialogKeepsTheAddressAsOkDoes) {
  std::string address_after_esc, address_after_close, cancel_caption;
  std::vector<std::string> shown_on_esc, shown_on_close;
  bool focus_back = false, closed_on_esc = false;
  const int code = preparer::Program_Test::Run("", [&](Hands& u) {
    gClientAddress.clear();
    u.On_Modal([&](QWidget* modal) {
      auto* assumptions = dynamic_cast<Assumptions_Frm*>(modal);
      ASSERT_NE(assumptions, nullptr) << modal->windowTitle().toStdString();
      ASSERT_TRUE(QTest::qWaitForWindowActive(assumptions, 1000));
      auto address_dialog = [&](const std::function<void(Address_Frm*)>& f) {
        u.On_Modal(
            [&u, f](QWidget* inner) {
              auto* address = dynamic_cast<Address_Frm*>(inner);
              ASSERT_NE(address, nullptr) << inner->windowTitle().toStdString();
              ASSERT_TRUE(QTest::qWaitForWindowActive(address, 1000));
              // The dialog opens with the focus in the address.
              for (int i = 0; i < 40 && QApplication::focusWidget() != address->Address_Txt; ++i) u.Pause(25);
              EXPECT_EQ(QApplication::focusWidget(), address->Address_Txt);
              f(address);
              u.Pause(200);
              if (address->isVisible()) address->Cancel_But->click();
            },
            assumptions);
        Key(u, Qt::Key_S, Qt::AltModifier);  // "Client Addre&ss..."
        u.Pause(200);
      };
      address_dialog([&](Address_Frm* address) {
        auto told = u.On_Box([&shown_on_esc](QMessageBox* box) {
          shown_on_esc.push_back(box->text().toStdString());
          preparer::Press(box, "OK");
        });
        QTest::keyClicks(QApplication::focusWidget(), "12 Oak Road");
        Key(u, Qt::Key_Escape);
        // A loaded machine may take a while to close it: up to two seconds.
        for (int i = 0; i < 80 && address->isVisible(); ++i) u.Pause(25);
        u.Pause(100);
        u.Forget(told);
        closed_on_esc = !address->isVisible();
      });
      address_after_esc = gClientAddress;
      // The Assumptions dialog is active again, as the window manager makes it on a desktop (the
      // offscreen platform activates no window when a dialog closes), and the keys reach it.
      assumptions->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(assumptions, 1000));
      for (int i = 0; i < 40 && !(QApplication::focusWidget() && assumptions->isAncestorOf(QApplication::focusWidget())); ++i)
        u.Pause(25);
      QWidget* focus = QApplication::focusWidget();
      focus_back = focus != nullptr && assumptions->isAncestorOf(focus);
      cancel_caption = assumptions->Cancel_But->text().toStdString();
      address_dialog([&](Address_Frm* address) {
        auto told = u.On_Box([&shown_on_close](QMessageBox* box) {
          shown_on_close.push_back(box->text().toStdString());
          preparer::Press(box, "OK");
        });
        QTest::keyClicks(QApplication::focusWidget(), "Apt 4");
        address->close();  // the window's close box
        for (int i = 0; i < 80 && shown_on_close.empty(); ++i) u.Pause(25);
        u.Pause(100);
        u.Forget(told);
      });
      address_after_close = gClientAddress;
      QTest::mouseClick(assumptions->Cancel_But, Qt::LeftButton);
    });
    u.Menu_Command('A');
    u.Pause(200);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(closed_on_esc);
  EXPECT_EQ(shown_on_esc, std::vector<std::string>{});
  EXPECT_EQ(address_after_esc, "12 Oak Road");
  EXPECT_TRUE(focus_back);
  EXPECT_EQ(cancel_caption, "&Close");
  ASSERT_EQ(shown_on_close.size(), 1u);
  EXPECT_EQ(shown_on_close[0], "Your changes to the client address & salutation name were not kept.");
  EXPECT_EQ(address_after_close, "12 Oak Road");
}

}  // namespace
