// A preparer's day with the real program: it starts without a file, a new plan is laid out in
// the Assumptions dialog, wages, withholding and interest are typed into their worksheets opened
// from the worksheet list, the Federal Main Worksheet shows the tax, and the plan is saved,
// closed and opened again from the Open dialog and from the recent-files entry.
//
// Reference figures, computed by hand for a married couple filing jointly (the filing status of
// a new plan) with no exemptions entered, wages 150,000 and taxable interest 2,000 in 2017 and
// in 2018 (adjusted gross income 152,000 both years):
//   2017: standard deduction 12,700 (2017 Form 1040, line 40 margin, married filing jointly);
//         taxable income 152,000 - 12,700 = 139,300;
//         2017 Form 1040 instructions, Tax Rate Schedule Y-1: over 75,900 but not over 153,100,
//         10,452.50 plus 25% of the excess over 75,900 = 10,452.50 + 15,850 = 26,302.50 -> 26,303;
//         2017 Form 6251: exemption 84,500 (phase-out from 160,900), 26% of
//         (152,000 - 84,500) = 17,550 tentative minimum tax, below the regular tax.
//   2018: standard deduction 24,000 (2018 Form 1040, line 8 margin, married filing jointly);
//         taxable income 152,000 - 24,000 = 128,000;
//         2018 Form 1040 instructions, Tax Rate Schedule Y-1: over 77,400 but not over 165,000,
//         8,907 plus 22% of the excess over 77,400 = 8,907 + 11,132 = 20,039;
//         2018 Form 6251: exemption 109,400, 26% of (152,000 - 109,400) = 11,076.
// Both taxable incomes are 100,000 or more, where the instructions use the schedules rather than
// the Tax Table.
#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QListWidget>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/files/KVBACKUP.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVRETRIEVE.h"
#include "kvwin/mainwindow/KVMDICMD.h"
#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/Choose_State_Frm.h"
#include "kvwin/worksheet/Case_Titles_Frm.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

namespace fs = std::filesystem;
using preparer::Hands;
using preparer::Press;

// Federal Main Worksheet rows.
constexpr int kAgi = 6, kTaxable = 10, kRegularTax = 13, kTentativeMin = 17, kPayments = 20, kFederalDue = 21,
              kResidentTax = 22;
// Wages and Withholding rows.
constexpr int kWagesTaxpayer = 1, kTotalWages = 13, kFederalWithheldTaxpayer = 21;
// Interest and Dividends rows.
constexpr int kOtherInterest = 2, kTotalInterest = 12;

struct Year {
  int column;
  double wages, interest, withheld;
  double agi, taxable, regular_tax, tentative_min;
};
const Year kYears[] = {
    {1, 150000, 2000, 25000, 152000, 139300, 26303, 17550},  // 2017
    {2, 150000, 2000, 21000, 152000, 128000, 20039, 11076},  // 2018
};

class PreparersDay : public preparer::Program_Test {
 protected:
  // File > New Client File > Cases & Years, then the Assumptions dialog: 2 cases, 3 years from
  // 2017. A save question on the way (there is nothing to save) is answered No.
  void New_Two_Cases_Three_Years(Hands& u) {
    u.New_Client_File();
    u.On_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      EXPECT_TRUE(dialog->grab().save(preparer::Pictures() + "02-assumptions.png"));
      // The counts stepped with the arrow keys from what the dialog shows to the number wanted.
      for (auto [combo, count] : {std::pair{dialog->Assump_Cmb[1], 2}, std::pair{dialog->Assump_Cmb[2], 3}})
        for (int i = 0; i < 25 && combo->currentText().toInt() != count; ++i)
          QTest::keyClick(combo, combo->currentText().toInt() < count ? Qt::Key_Down : Qt::Key_Up);
      if (layout_ >= 0) QTest::mouseClick(dialog->Assump_Opt[layout_], Qt::LeftButton);
      QComboBox* first_year = dialog->Assump_Cmb[3];
      if (first_year->currentText() != "2017") {
        first_year->lineEdit()->selectAll();
        QTest::keyClicks(first_year->lineEdit(), "2017");
      }
      EXPECT_EQ(first_year->currentText(), "2017");
      EXPECT_EQ(dialog->Assump_Cmb[1]->currentText(), "2");
      EXPECT_EQ(dialog->Assump_Cmb[2]->currentText(), "3");
      EXPECT_TRUE(dialog->grab().save(preparer::Pictures() + "02b-assumptions-set.png"));
      QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
    });
    u.Menu_Command('A');
    u.Pause(200);
  }
  // Makes and saves a plan with a resident state in a child process, then opens it here.
  // With `at_startup` the file is named on the command line, else opened with File > Open.
  void Reopen(int road, bool at_startup = false);
  int layout_ = -1;  // the layout option clicked in the dialog (-1: as the dialog shows it)
  // The entries of kYears for the first case, each typed into its worksheet.
  void Type_Entries(Hands& u, bool withholding) {
    u.Open_From_List("Wages and Withholding");
    ASSERT_EQ(u.Title(), "Wages and Withholding");
    for (const Year& y : kYears) {
      u.Go_To(kWagesTaxpayer, y.column);
      u.Type(std::to_string(static_cast<long>(y.wages)));
      if (withholding) {
        u.Go_To(kFederalWithheldTaxpayer, y.column);
        u.Type(std::to_string(static_cast<long>(y.withheld)));
      }
    }
    for (const Year& y : kYears) EXPECT_EQ(u.Figure(kTotalWages, y.column), y.wages);
    u.Picture("03-wages-typed.png");
    u.Open_From_List("Interest and Dividends");
    ASSERT_EQ(u.Title(), "Interest and Dividends");
    for (const Year& y : kYears) {
      u.Go_To(kOtherInterest, y.column);
      u.Type(std::to_string(static_cast<long>(y.interest)));
    }
    for (const Year& y : kYears) EXPECT_EQ(u.Figure(kTotalInterest, y.column), y.interest);
    u.Picture("04-interest-typed.png");
  }
  // Assumptions > Resident State...: the file chosen in the list, OK; the box that says it is
  // loaded is answered OK, then the Assumptions dialog's OK.
  void Choose_Resident_State(Hands& u, const QString& file, bool& loaded_box) {
    u.On_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->metaObject()->className() << " "
                                 << modal->windowTitle().toStdString() << ": "
                                 << (qobject_cast<QMessageBox*>(modal) ? qobject_cast<QMessageBox*>(modal)->text().toStdString() : "");
      u.On_Modal(
          [&, dialog](QWidget* chooser_window) {
            auto* chooser = qobject_cast<Choose_State_Frm*>(chooser_window);
            ASSERT_NE(chooser, nullptr) << chooser_window->windowTitle().toStdString();
            auto items = chooser->File1->findItems(file, Qt::MatchExactly);
            ASSERT_FALSE(items.isEmpty());
            chooser->File1->scrollToItem(items.first());
            QTest::mouseClick(chooser->File1->viewport(), Qt::LeftButton, {},
                              chooser->File1->visualItemRect(items.first()).center());
            u.On_Modal(
                [&](QWidget* box) {
                  loaded_box = true;
                  Press(box, "OK");
                },
                chooser);
            QTest::mouseClick(chooser->OK_But, Qt::LeftButton);
          },
          dialog);
      QTest::mouseClick(dialog->Res_State_Spec_But, Qt::LeftButton);
      u.Pause(200);
      QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
    });
    u.Menu_Command('A');
    u.Pause(300);
  }
  // Every cell of a window's case line, each followed by "|".
  static std::string Case_Line_Text(Worksheet_Frm& frm) {
    std::string line;
    grid::SpreadModel& cases = frm.Form().Case_Line();
    for (int r = 0; r <= std::max<int>(1, cases.MaxRows()); ++r)
      for (int c = 0; c <= cases.MaxCols(); ++c) {
        std::string text;
        cases.GetText(c, r, text);
        line += text + "|";
      }
    return line;
  }
  void To_Federal_Main(Hands& u) {
    u.Open_From_List("Federal Main Worksheet");
    ASSERT_EQ(u.Title().find("Federal Main Worksheet"), 0u) << u.Title();
  }
  void Expect_Federal_Figures(Hands& u, const char* when) {
    for (const Year& y : kYears) {
      SCOPED_TRACE(std::string(when) + ", column " + std::to_string(y.column));
      EXPECT_EQ(u.Figure(kAgi, y.column), y.agi);
      EXPECT_EQ(u.Figure(kTaxable, y.column), y.taxable);
      EXPECT_EQ(u.Figure(kRegularTax, y.column), y.regular_tax);
      EXPECT_EQ(u.Figure(kTentativeMin, y.column), y.tentative_min);
    }
  }
};

TEST_F(PreparersDay, ANewPlanIsLaidOutTypedTaxedSavedAndReopened) {
  const std::string saved = dir_ + "BRANDT.KV";
  bool opened_by_dialog = false;
  const int code = Run("", [&](Hands& u) {
    u.Picture("01-started-without-file.png");
    New_Two_Cases_Three_Years(u);
    EXPECT_EQ(gNumCases, 2);
    EXPECT_EQ(gNumYears, 3);
    EXPECT_EQ(gFirstYear, 2017);
    EXPECT_EQ(gDataLayout, 0) << "years within cases";
    Type_Entries(u, false);
    To_Federal_Main(u);
    Expect_Federal_Figures(u, "typed");
    u.Picture("05-federal-main.png");
    // Save As under a new name, typed into the file dialog.
    u.On_Modal([&](QWidget* dialog) { preparer::Type_File_Name(dialog, saved); });
    u.Menu('F', 'A', "Save Client File As");
    u.Pause(200);
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(gClientFile, saved);
    EXPECT_EQ(gPlanChanged, 0);
    // Closed: a new plan (nothing to save, so nothing is asked).
    u.Shortcut(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(gClientFile, "");
    To_Federal_Main(u);
    EXPECT_EQ(u.Figure(kRegularTax, 1), 0);
    u.Picture("06-closed.png");
    // Opened again from the Open dialog.
    u.On_Modal([&](QWidget* dialog) {
      opened_by_dialog = true;
      preparer::Type_File_Name(dialog, saved);
    });
    u.Menu('F', 'O');
    u.Pause(300);
    EXPECT_TRUE(opened_by_dialog);
    EXPECT_EQ(gClientFile, saved);
    To_Federal_Main(u);
    Expect_Federal_Figures(u, "reopened from the Open dialog");
    u.Picture("07-reopened.png");
    // Closed and opened again from the recent-files entry.
    u.Shortcut(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(gClientFile, "");
    u.Menu('F', '1');
    u.Pause(300);
    EXPECT_EQ(gClientFile, saved);
    To_Federal_Main(u);
    Expect_Federal_Figures(u, "reopened from the recent-files entry");
    u.Open_From_List("Wages and Withholding");
    for (const Year& y : kYears) EXPECT_EQ(u.Figure(kWagesTaxpayer, y.column), y.wages);
    u.Picture("08-reopened-recent.png");
  });
  EXPECT_EQ(code, 0);
  // The saved entries, read back and calculated by the engine alone (its notices recorded: the
  // program's windows are gone).
  Record_Shown_Messages(true);
  gFilePath = saved;
  Retrieve_Client_File();
  Reconnect_Worksheets_In_Use();
  Run_Calculation();
  for (const Year& y : kYears) {
    EXPECT_EQ(Cell_Value(9, kWagesTaxpayer, y.column), y.wages);
    EXPECT_EQ(Cell_Value(1, kRegularTax, y.column), y.regular_tax);
  }
}

// Federal withholding typed on Wages and Withholding is a payment: the balance due is the tax
// less the withholding (2017: 26,303 - 25,000 = 1,303; 2018: 20,039 - 21,000 = -961, a refund),
// and Payments and Refundable Credits shows the withholding (2017 Form 1040 line 64).
TEST_F(PreparersDay, WithholdingTypedOnTheWagesWorksheetLowersTheBalanceDue) {
  double due[2] = {0, 0}, paid[2] = {0, 0};
  const int code = Run("", [&](Hands& u) {
    New_Two_Cases_Three_Years(u);
    Type_Entries(u, true);
    To_Federal_Main(u);
    Expect_Federal_Figures(u, "typed");
    due[0] = u.Figure(kFederalDue, 1);
    due[1] = u.Figure(kFederalDue, 2);
    paid[0] = u.Figure(kPayments, 1);
    paid[1] = u.Figure(kPayments, 2);
    u.Picture("09-balance-due.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(paid[0], -25000);
  EXPECT_EQ(paid[1], -21000);
  EXPECT_EQ(due[0], 26303 - 25000);
  EXPECT_EQ(due[1], 20039 - 21000);
}

// Colorado taxes 4.63% of Colorado taxable income, which starts from federal taxable income
// (2017 and 2018 Colorado Form 104 instructions, line 1; C.R.S. 39-22-104):
//   2017: 139,300 x 4.63% = 6,449.59 -> 6,450;  2018: 128,000 x 4.63% = 5,926.40 -> 5,926.
TEST_F(PreparersDay, AColoradoResidentPaysStateTaxOnFederalTaxableIncome) {
  double state_tax[2] = {0, 0};
  bool loaded_box = false;
  const int code = Run("", [&](Hands& u) {
    New_Two_Cases_Three_Years(u);
    Type_Entries(u, false);
    Choose_Resident_State(u, "co.st", loaded_box);
    To_Federal_Main(u);
    state_tax[0] = u.Figure(kResidentTax, 1);
    state_tax[1] = u.Figure(kResidentTax, 2);
    u.Picture("10-colorado.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(loaded_box);
  EXPECT_EQ(state_tax[0], 6450);
  EXPECT_EQ(state_tax[1], 5926);
}

// Arizona chosen for a plan whose first two columns each claim two federal exemptions (the
// married couple above, no dependents): every column's exemptions are counted, and the state
// worksheets in the list are named for Arizona. Arizona Form 140, married filing jointly:
//   2017: Arizona adjusted gross income 152,000 - standard deduction 10,336 - personal exemption
//         4,300 (Form 140 line 17 chart: twice the 2,150 of A.R.S. 43-1043 for a married couple
//         without dependents) = 137,364; Tax Rate Table Y 2017: 535.87 on 20,690 + 2.88 % of
//         31,031 + 3.36 % of 51,719 + 4.24 % of 33,924 = 3,167.32 + 1,438.38 = 4,605.70;
//   2018: 152,000 - 10,613 - 4,400 (twice 2,200, the 2018 notice) = 136,987; Table Y 2018:
//         549.13 on 21,202 + 2.88 % of 31,798 + 3.36 % of 52,998 + 4.24 % of 30,989
//         = 3,245.65 + 1,313.93 = 4,559.58.
TEST_F(PreparersDay, ArizonaChosenCountsTheExemptionsOfEveryColumn) {
  double state_tax[2] = {0, 0}, personal[2] = {0, 0};
  bool loaded_box = false, listed = false;
  const int code = Run("", [&](Hands& u) {
    New_Two_Cases_Three_Years(u);
    Type_Entries(u, false);
    To_Federal_Main(u);
    for (int c = 1; c <= 2; ++c) {
      u.Go_To(2, c);  // Number of Exemptions
      u.Type("2");
    }
    Choose_Resident_State(u, "az.st", loaded_box);
    To_Federal_Main(u);
    state_tax[0] = u.Figure(kResidentTax, 1);
    state_tax[1] = u.Figure(kResidentTax, 2);
    u.Picture("13-arizona.png");
    for (QTreeWidget* tree : u.Main().findChildren<QTreeWidget*>())
      if (!tree->findItems("Resident Exemptions: Arizona resident", Qt::MatchExactly | Qt::MatchRecursive).isEmpty())
        listed = true;
    if (!listed) return;
    u.Open_From_List("Resident Exemptions: Arizona resident");
    personal[0] = u.Figure(1, 1);
    personal[1] = u.Figure(1, 2);
    u.Picture("13b-arizona-exemptions.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(loaded_box);
  EXPECT_TRUE(listed) << "the list does not name the exemptions worksheet for Arizona";
  EXPECT_EQ(personal[0], 2);
  EXPECT_EQ(personal[1], 2);
  EXPECT_NEAR(state_tax[0], 4605.70, 0.5);
  EXPECT_NEAR(state_tax[1], 4559.58, 0.5);
}

// With cases within years the columns run 2017 Case 1, 2017 Case 2, 2018 Case 1, ...: the same
// entries in the first two columns give the same 2017 figures in both (standard deduction 12,700,
// taxable income 139,300, tax 26,303; see the top of this file).
TEST_F(PreparersDay, CasesWithinYearsFiguresEachColumnForTheYearItsHeadingShows) {
  layout_ = 1;
  const std::string saved = dir_ + "CASES.KV";
  double standard[2][2] = {}, taxable[2][2] = {};
  const int code = Run("", [&](Hands& u) {
    New_Two_Cases_Three_Years(u);
    EXPECT_EQ(gDataLayout, 1);
    u.Open_From_List("Wages and Withholding");
    ASSERT_EQ(u.Title(), "Wages and Withholding");
    u.Go_To(kWagesTaxpayer, 1);
    u.Type("150000");
    u.Go_To(kWagesTaxpayer, 2);
    u.Type("150000");
    // [0]: as typed; [1]: saved, closed and opened again from the recent-files entry.
    for (int pass = 0; pass < 2; ++pass) {
      To_Federal_Main(u);
      for (int c = 1; c <= 2; ++c) {
        standard[pass][c - 1] = u.Figure(8, c);
        taxable[pass][c - 1] = u.Figure(kTaxable, c);
      }
      u.Picture(pass == 0 ? "11-cases-within-years.png" : "11b-cases-within-years-reopened.png");
      if (pass == 1) break;
      u.On_Modal([&](QWidget* dialog) { preparer::Type_File_Name(dialog, saved); });
      u.Menu('F', 'A', "Save Client File As");
      u.Pause(200);
      ASSERT_TRUE(fs::exists(saved));
      u.Shortcut(Qt::Key_F1, Qt::ControlModifier);
      EXPECT_EQ(gClientFile, "");
      u.Menu('F', '1');
      u.Pause(300);
      ASSERT_EQ(gClientFile, saved);
      EXPECT_EQ(gDataLayout, 1);
    }
  });
  EXPECT_EQ(code, 0);
  for (int pass = 0; pass < 2; ++pass)
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(standard[pass][c], 12700) << "column " << c + 1 << (pass ? ", reopened" : "");
      EXPECT_EQ(taxable[pass][c], 150000 - 12700) << "column " << c + 1 << (pass ? ", reopened" : "");
    }
}

// A plan with a resident state, saved, opens again in a later run of the program with the same
// state tax. The plan is made and saved in a child process; this process, a fresh start, opens it.
// `road` is what the child does: 0 = New, entries, Colorado, Save As; 1 = New, entries, Save As,
// New, the recent-files entry, Case Titles, Colorado, File > Save.
// The first run must not leave its automatic backup (kv.kvb, written by each Save) behind when it
// ends normally, or the later run starts with the question "... did not end normally ...".
TEST_F(PreparersDay, APlanWithAResidentStateOpensAgainInALaterRun) { Reopen(0); }

TEST_F(PreparersDay, APlanReopenedRetitledGivenAStateAndSavedOpensAgainInALaterRun) {
  Reopen(1);
}

// The same plan named on the command line of the later run.
TEST_F(PreparersDay, APlanWithAResidentStateOpensFromTheCommandLineOfALaterRun) {
  Reopen(0, true);
}

void PreparersDay::Reopen(int road, bool at_startup) {
  const std::string saved = dir_ + "BRANDT.KV";
  const std::string figures = dir_ + "state-tax.txt";
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    bool loaded_box = false;
    Run("", [&](Hands& u) {
      New_Two_Cases_Three_Years(u);
      Type_Entries(u, false);
      if (road == 1) {
        u.On_Modal([&](QWidget* dialog) { preparer::Type_File_Name(dialog, saved); });
        u.Menu('F', 'A', "Save Client File As");
        u.Pause(200);
        u.Shortcut(Qt::Key_F1, Qt::ControlModifier);
        u.Menu('F', '1');
        u.Pause(300);
        EXPECT_EQ(gClientFile, saved);
        u.On_Modal([&](QWidget* modal) {
          auto* titles = qobject_cast<Case_Titles_Frm*>(modal);
          ASSERT_NE(titles, nullptr) << modal->windowTitle().toStdString();
          QTest::keyClicks(titles->case_titles[1], "Current Law");
          QTest::keyClicks(titles->case_titles[2], "Bonus Deferred");
          QTest::mouseClick(titles->OK_But, Qt::LeftButton);
        });
        u.Shortcut(Qt::Key_E, Qt::ControlModifier);
      }
      Choose_Resident_State(u, "co.st", loaded_box);
      To_Federal_Main(u);
      std::ofstream(figures) << u.Figure(kResidentTax, 1) << " " << u.Figure(kResidentTax, 2) << "\n";
      if (road == 1) {
        u.Menu('F', 'S');
      } else {
        u.On_Modal([&](QWidget* dialog) { preparer::Type_File_Name(dialog, saved); });
        u.Menu('F', 'A', "Save Client File As");
      }
      u.Pause(200);
      EXPECT_EQ(gPlanChanged, 0) << "saved";
    });
    _exit(loaded_box && fs::exists(saved) && !::testing::Test::HasFailure() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run that makes and saves the plan";
  double state_tax[2] = {0, 0}, reopened_tax[2] = {-1, -1};
  std::ifstream(figures) >> state_tax[0] >> state_tax[1];
  std::string refused;
  int code = -1;
  auto open_saved = [&] {
    code = Run(at_startup ? saved : "", [&](Hands& u) {
      auto box = u.On_Box([&](QMessageBox* b) {
        refused = b->text().toStdString();
        Press(b, "OK");
      });
      if (at_startup) {
        u.Pause(300);
      } else {
        u.Forget(box);
        New_Two_Cases_Three_Years(u);  // nothing left to save when Open comes
        box = u.On_Box([&](QMessageBox* b) {
          refused = b->text().toStdString();
          Press(b, "OK");
        });
        u.On_Modal([&](QWidget* dialog) { preparer::Type_File_Name(dialog, saved); });
        u.Menu('F', 'O');
        u.Pause(300);
      }
      u.Forget(box);
      EXPECT_EQ(gClientFile, saved);
      To_Federal_Main(u);
      for (int c = 1; c <= 2; ++c) reopened_tax[c - 1] = u.Figure(kResidentTax, c);
      u.Picture("13-state-reopened.png");
    });
  };
  if (!at_startup) {
    open_saved();
  } else {
    // A message shown while the file is read at start-up may come before the script can answer
    // it: that run goes on in a process of its own that an alarm ends.
    const std::string result = dir_ + "reopened.txt";
    const pid_t later = fork();
    ASSERT_NE(later, -1);
    if (later == 0) {
      alarm(45);
      open_saved();
      std::ofstream(result) << code << " " << reopened_tax[0] << " " << reopened_tax[1] << "\n" << refused;
      _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    ASSERT_EQ(waitpid(later, &status, 0), later);
    ASSERT_TRUE(WIFEXITED(status)) << "the later run did not end (a start-up message nobody answered?)";
    std::ifstream in(result);
    in >> code >> reopened_tax[0] >> reopened_tax[1];
    in.ignore();
    std::getline(in, refused);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(refused, "");
  EXPECT_GT(state_tax[0], 0);
  EXPECT_EQ(reopened_tax[0], state_tax[0]);
  EXPECT_EQ(reopened_tax[1], state_tax[1]);
}

// The toolbar's Save writes the plan under its name, as File > Save does.
// Disabled: the toolbar's buttons have no host and do nothing (board, shell, 06:55).
TEST_F(PreparersDay, TheToolbarSaveButtonSavesThePlan) {
  const std::string plan = dir_ + "SAMPLE.KV";
  fs::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan,
                fs::copy_options::overwrite_existing);
  const auto before = [&] {
    std::ifstream in(plan, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  bool saved_clean = false;
  const int code = Run(plan, [&](Hands& u) {
    u.Key(Qt::Key_Down);
    u.Type("5");  // Number of Exemptions, first column
    EXPECT_NE(gPlanChanged, 0);
    QWidget* save = u.Main().findChild<QToolButton*>("Std_Tool_Bar_But_4");
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    u.Pause(300);
    saved_clean = gPlanChanged == 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(saved_clean);
  std::ifstream in(plan, std::ios::binary);
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) != before) << "the file is as it was";
}

// The filing status is a list cell: a typed letter picks its choice, and the plan follows.
// A single filer's 2017 standard deduction is 6,350 (2017 Form 1040, line 40 margin).
// S is Single's key in the list (Separate's is M), so S picks Single, not the first choice that
// begins with S.
TEST_F(PreparersDay, TypingSInTheFilingStatusCellMakesTheFilerSingle) {
  std::string status;
  double standard = 0;
  const int code = Run("", [&](Hands& u) {
    New_Two_Cases_Three_Years(u);
    To_Federal_Main(u);
    u.Go_To(1, 1);
    u.Type("S");
    status = u.Shown(1, 1);
    standard = u.Figure(8, 1);
    u.Picture("12-filing-status.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_NE(status.find("Single"), std::string::npos) << status;
  EXPECT_EQ(standard, 6350);
}

// Case titles typed in Edit > Case Titles reach the case line above the columns whole (each
// case spans three columns here). How the line is drawn is not checked here.
TEST_F(PreparersDay, CaseTitlesTypedInTheDialogReachTheCaseLineWhole) {
  std::string line;
  const int code = Run("", [&](Hands& u) {
    New_Two_Cases_Three_Years(u);
    To_Federal_Main(u);
    u.On_Modal([&](QWidget* modal) {
      auto* titles = qobject_cast<Case_Titles_Frm*>(modal);
      ASSERT_NE(titles, nullptr) << modal->windowTitle().toStdString();
      QTest::keyClicks(titles->case_titles[1], "Current Law");
      QTest::keyClicks(titles->case_titles[2], "Bonus Deferred");
      QTest::mouseClick(titles->OK_But, Qt::LeftButton);
    });
    u.Shortcut(Qt::Key_E, Qt::ControlModifier);
    Worksheet_Frm* frm = u.Active();
    ASSERT_NE(frm, nullptr);
    line = Case_Line_Text(*frm);
    u.Picture("14-case-titles.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_NE(line.find("Current Law"), std::string::npos) << line;
  EXPECT_NE(line.find("Bonus Deferred"), std::string::npos) << line;
}

// Case Titles chosen from the popup menu of a grid cell (the right mouse button) opens the
// Case Titles dialog, and the title typed there reaches the case line, as from the Edit menu.
TEST_F(PreparersDay, CaseTitlesChosenFromAGridCellsPopupOpenTheirDialog) {
  std::string line;
  bool dialog = false, popup = false;
  const int code = Run("", [&](Hands& u) {
    New_Two_Cases_Three_Years(u);
    To_Federal_Main(u);
    Worksheet_Frm* frm = u.Active();
    ASSERT_NE(frm, nullptr);
    u.On_Modal([&](QWidget* modal) {
      auto* titles = qobject_cast<Case_Titles_Frm*>(modal);
      ASSERT_NE(titles, nullptr) << modal->windowTitle().toStdString();
      dialog = true;
      QTest::keyClicks(titles->case_titles[1], "Current Law");
      QTest::mouseClick(titles->OK_But, Qt::LeftButton);
    });
    // The popup comes up under the pointer; its item is chosen with the keyboard.
    QTimer::singleShot(300, &u.Main(), [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      popup = true;
      for (QAction* a : menu->actions())
        if (a->text().remove('&') == "Case Titles...") {
          ASSERT_TRUE(a->isEnabled());
          menu->setActiveAction(a);
          QTest::keyClick(menu, Qt::Key_Return);
          return;
        }
      ADD_FAILURE() << "no Case Titles item";
      menu->close();
    });
    grid::SpreadModel& g = frm->Form().Grid();
    const QPoint at((g.Col_Left(3) + g.Shown_Col_Width(3) / 2) / 15, (g.Row_Top(4) + 60) / 15);
    QTest::mouseClick(frm->Spread, Qt::RightButton, {}, at);
    u.Pause(600);
    line = Case_Line_Text(*frm);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(popup) << "the grid's popup menu came up";
  EXPECT_TRUE(dialog) << "its Case Titles item opened the dialog";
  EXPECT_NE(line.find("Current Law"), std::string::npos) << line;
}

// On the batch input worksheet (B from a worksheet) the G key and the Edit menu's "Go To Batch
// Input Line Number..." each ask for a line number in the Go To Batch Input Line dialog.
TEST_F(PreparersDay, GOnTheBatchInputWorksheetAsksForALineNumber) {
  std::vector<std::string> asked;
  std::string title;
  const int code = Run("", [&](Hands& u) {
    New_Two_Cases_Three_Years(u);
    To_Federal_Main(u);
    Worksheet_Frm* frm = u.Active();
    ASSERT_NE(frm, nullptr);
    QTest::keyClick(frm->Spread, Qt::Key_B);
    u.Pause(300);
    ASSERT_NE(u.Active(), nullptr);
    title = u.Title();
    auto answer = [&](QWidget* modal) {
      asked.push_back(modal->windowTitle().toStdString());
      modal->close();
    };
    u.On_Modal(answer);
    QTest::keyClick(u.Active()->Spread, Qt::Key_G);
    u.Pause(300);
    u.On_Modal(answer);
    u.Menu('e', 'g', "Go To Batch Input Line Number");
    u.Pause(300);
  });
  EXPECT_EQ(code, 0);
  EXPECT_NE(title.find("Batch"), std::string::npos) << title;
  EXPECT_EQ(asked, (std::vector<std::string>{"Go To Batch Input Line Num", "Go To Batch Input Line Num"}));
}

// Started without a file, the program holds a new, unchanged plan: New asks nothing.
// Disabled: New right after the start asks "Do you want to save the changes to analysis?", and
// the start-up plan has one case and columns headed year 0 (board, modes, 06:56).
TEST_F(PreparersDay, NewRightAfterAStartWithoutAFileAsksNothing) {
  bool asked = true, unchanged_at_start = false;
  const int code = Run("", [&](Hands& u) {
    unchanged_at_start = gPlanChanged == 0;
    asked = false;
    auto question = u.On_Modal([&](QWidget* box) {
      asked = true;
      Press(box, "No");
    });
    u.Shortcut(Qt::Key_F1, Qt::ControlModifier);
    u.Pause(200);
    u.Forget(question);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(unchanged_at_start);
  EXPECT_FALSE(asked);
}

// Print preview keeps the worksheet list beside the pages as the list of worksheets to print;
// closing the preview leaves the list where the settings have it, and the settings the program
// writes at its end keep it.
TEST_F(PreparersDay, ClosingPrintPreviewBringsTheWorksheetListBack) {
  std::ofstream(dir_ + "data/KV.INI", std::ios::binary | std::ios::app) << "Dont_Repeat_Print_Style_Msg=-1\r\n";
  bool shown_before = false, shown_in_preview = false, shown_after = false;
  basic::Int16 align_after = 0;
  const int code = Run("", [&](Hands& u) {
    QWidget* list = Main_Window_Shell()->Select_Ws_Pnl;
    shown_before = list->isVisible();
    u.Menu('F', 'v');
    u.Pause(500);
    shown_in_preview = list->isVisible();
    u.Picture("preview-open.png");
    auto* close = Main_Window_Shell()->Prev_Tool_Bar_Pnl->findChild<QAction*>("Prev_Tool_Bar_But_10");
    ASSERT_NE(close, nullptr);
    close->trigger();
    u.Pause(300);
    shown_after = list->isVisible();
    align_after = gWorksheetListAlign;
    u.Picture("preview-closed.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(shown_before);
  EXPECT_TRUE(shown_in_preview);
  EXPECT_TRUE(shown_after);
  EXPECT_EQ(align_after, 3);
  std::ifstream ini(dir_ + "data/KV.INI", std::ios::binary);
  const std::string settings((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
  EXPECT_NE(settings.find("Select_Ws_Visible=3"), std::string::npos) << settings;
}

// A plan whose Number of Exemptions row (federal main worksheet, row 2) is fed by a spreadsheet
// range, opened from the Open dialog with Yes to reconnecting its links: the linked cells of the
// window already open show the linked-input colour, the row below them does not.
TEST_F(PreparersDay, CellsOfARemoteLinkShowTheLinkColourWhenThePlanIsOpened) {
  const std::string plan = dir_ + "LINKED.KV";
  {
    std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t end = text.rfind("\r\nEF\r\n");
    ASSERT_NE(end, std::string::npos);
    text.insert(end, "\r\nDL 1 0 2 1 2 6 EXCEL|[book.xlsx]Sheet1 R1C1:R1C6");
    std::ofstream(plan, std::ios::binary) << text;
  }
  bool asked = false, left_inactive = false;
  std::vector<basic::Int32> linked, below;
  const int code = Run("", [&](Hands& u) {
    // Every box of the open is answered: the link question with Yes, the retry of the link's
    // source (a workbook open nowhere) with Cancel, and the notice that it stays inactive.
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!b || !b->isVisible()) return;
      const auto button = [b](const QString& caption) -> QPushButton* {
        for (QPushButton* p : b->findChildren<QPushButton*>())
          if (p->isVisible() && p->text().remove('&') == caption) return p;
        return nullptr;
      };
      if (QPushButton* cancel = button("Retry") ? button("Cancel") : nullptr) {
        QTest::mouseClick(cancel, Qt::LeftButton);
      } else if (QPushButton* yes = button("Yes")) {
        asked = asked || b->text().contains("link");
        QTest::mouseClick(yes, Qt::LeftButton);
      } else if (QPushButton* ok = button("OK")) {
        left_inactive = true;
        QTest::mouseClick(ok, Qt::LeftButton);
      }
    });
    answer.start();
    u.On_Modal([&](QWidget* dialog) { preparer::Type_File_Name(dialog, plan); });
    u.Menu('F', 'O');
    // The open tries the link's source, which answers nowhere, and says the link stays inactive.
    for (int wait = 0; wait < 100 && !left_inactive; ++wait) u.Pause(200);
    answer.stop();
    EXPECT_TRUE(left_inactive);
    ASSERT_EQ(gClientFile, plan);
    Worksheet_Frm* frm = u.Active();
    ASSERT_NE(frm, nullptr);
    for (int column = 1; column <= 6; ++column) {
      linked.push_back(frm->Form().Grid().CellAt(column + 1, 2 + 1).fore_color);
      below.push_back(frm->Form().Grid().CellAt(column + 1, 3 + 1).fore_color);
    }
    u.Picture("remote-link-colour.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(asked);
  EXPECT_EQ(linked, std::vector<basic::Int32>(6, gColorInputLinkTo));
  for (basic::Int32 c : below) EXPECT_NE(c, gColorInputLinkTo);
}


// The desktop session ends (SIGTERM) while the graph's Graph Data dialog is open on a changed plan:
// the main window's close asks whether to save, and nobody answers. A second end signal ends the
// program as the error reporter does: the plan goes into the automatic backup that the next start
// offers, the shutdown runs, and the plan file is left as it was (the question is not answered).
// Before, every further signal asked the question once more and the process stayed.
TEST_F(PreparersDay, ASecondEndSignalWhileTheSaveQuestionWaitsEndsTheProgramWithItsBackup) {
  const std::string plan = dir_ + "SAMPLE.KV";
  fs::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan,
                fs::copy_options::overwrite_existing);
  const auto file_text = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = file_text(plan);
  std::string asked, backup_path;
  int ends = -1, shut_downs = -1, backups = -1;
  bool backup_written = false;
  const int code = Run(plan, [&](Hands& u) {
    u.Key(Qt::Key_Down);
    u.Type("3");  // Number of Exemptions, first column
    ASSERT_NE(gPlanChanged, 0);
    const int ends_before = Program_End_Requests(), shut_downs_before = gShutDownCalls,
              backups_before = gAutoBackupCalls;
    backup_path = gDataDir + gBackupFile;
    std::filesystem::remove(backup_path);
    // The session's end while the dialog is open; then, with the question still open, again.
    QTimer::singleShot(800, [] { ::kill(::getpid(), SIGTERM); });
    QTimer::singleShot(2500, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) asked = box->windowTitle().toStdString();
      else if (QWidget* modal = QApplication::activeModalWidget()) asked = modal->windowTitle().toStdString();
      ::kill(::getpid(), SIGTERM);
    });
    QTimer::singleShot(3500, [&] {
      ends = Program_End_Requests() - ends_before;
      shut_downs = gShutDownCalls - shut_downs_before;
      backups = gAutoBackupCalls - backups_before;
      backup_written = std::filesystem::exists(backup_path);
      // The test's own end: the question answered No, as the harness answers what is left.
      if (QWidget* box = QApplication::activeModalWidget()) Press(box, "No");
    });
    // The graph of a plan without series opens the Graph Data dialog by itself.
    u.Shortcut(Qt::Key_G, Qt::AltModifier);
    for (int i = 0; i < 50 && ends < 0; ++i) u.Pause(100);
  });
  (void)code;
  EXPECT_EQ(asked, "Save Changes") << "the first signal's close asks whether to save";
  EXPECT_EQ(ends, 1) << "the second signal ends the program";
  EXPECT_EQ(shut_downs, 1);
  EXPECT_EQ(backups, 1);
  EXPECT_TRUE(backup_written) << backup_path;
  EXPECT_EQ(file_text(plan), before) << "the plan file is left as it was";
}

}  // namespace
