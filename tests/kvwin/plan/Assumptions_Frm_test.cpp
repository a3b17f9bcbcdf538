// The plan's dialogs on the screen: the Assumptions dialog filled and accepted changes the plan as
// the rules' own test of the same change does; the Calculation Options and address dialogs store
// and keep what their rules say.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "assumptions_change.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/plan/Address_Frm.h"
#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/plan/Calops_Frm.h"
#include "kvwin/plan/KVCALCOPT.h"
#include "kvwin/plan/KVSTSPECS.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/Multi_State_Frm.h"
#include "kvwin/specs/States_Frm.h"
#include "tests/common/temp_dir.h"
#include <QListWidget>
#include <fstream>
#include "kvwin/startup/KVSTART.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/Case_Titles_Frm.h"
#include "kvwin/worksheet/KVCHOOSE.h"

#include <QTest>
#include <QTimer>

namespace {

QApplication* App() {
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return app;
}

void QTest_F1(QWidget& w) {
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(&w, &f1);
}

class Plan_Dialogs : public Plan_Fixture {
 protected:
  void SetUp() override {
    App();
    Plan_Fixture::SetUp();
    gClientName.clear();
  }
  // A picture of the window for a person to look at.
  static void Save_Picture(QWidget& w, const char* name) {
    const QString dir = QString(KV_TEST_BIN_DIR) + "/../test_output";
    QDir().mkpath(dir);
    w.grab().save(dir + "/" + name);
  }
};

TEST_F(Plan_Dialogs, AssumptionsFilledAndAcceptedChangeThePlan) {
  Two_By_Three_Plan::Build();
  Assumptions_Frm w;
  w.Form_Load();
  w.show();
  EXPECT_EQ(w.Assump_Cmb[1]->currentText(), "2");
  EXPECT_EQ(w.Assump_Cmb[3]->currentText(), "2015");
  EXPECT_TRUE(w.Assump_Opt[0]->isChecked());
  EXPECT_FALSE(w.Assump_Cmb[5]->isEnabled());
  w.Assump_Cmb[1]->setCurrentIndex(2);  // 3 cases
  w.Assump_Cmb[2]->setCurrentIndex(1);  // 2 years
  w.CLIENTNAME->setText("Lee Family");
  Save_Picture(w, "Assumptions_Frm.png");
  w.OK_But->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(gClientName, "Lee Family");
  Apply_Cases_Years_Layout();
  Two_By_Three_Plan::Expect_Three_By_Two();
}

TEST_F(Plan_Dialogs, AnAnalysisBoxDisablesTheCasesAndYears) {
  plain_plan(2, 3, 2016);
  Assumptions_Frm w;
  w.Form_Load();
  w.Annualization_Chk->setChecked(true);
  EXPECT_FALSE(w.Assump_Cmb[1]->isEnabled());
  EXPECT_FALSE(w.Assump_Opt[0]->isEnabled());
  EXPECT_TRUE(w.Assump_Cmb[6]->isEnabled());
  EXPECT_EQ(w.Titles_But->isEnabled(), false);
  w.Cancel_But->click();
  EXPECT_EQ(gNumCases, 2);
  EXPECT_EQ(gNumYears, 3);
  EXPECT_EQ(gAnnualizationAnalysis, 0);
}

TEST_F(Plan_Dialogs, CalculationOptionsCentsOffRoundsTheAmounts) {
  gCentsOption = 2;
  gRoundScale = 100;
  gCellValues(kWsA, 1, 1) = 12.56;
  Calops_Frm w;
  w.show();
  EXPECT_TRUE(w.Cents_Chk->isChecked());
  EXPECT_EQ(w.Option_Txt[4]->text(), "128400");
  EXPECT_TRUE(w.Option_Lbl[4]->text().startsWith("2018"));
  Save_Picture(w, "Calops_Frm.png");
  w.Cents_Chk->setChecked(false);
  w.OK_But->click();
  EXPECT_DOUBLE_EQ(gCellValues(kWsA, 1, 1), 13);
  EXPECT_EQ(gCentsOption, 0);
  gRoundScale = 1;
}

// OK is the address dialog's cancel button: Esc presses it and the typed address stays; the
// close box cancels, with message 666.
TEST_F(Plan_Dialogs, EscapeInTheAddressDialogPressesOkAndTheCloseBoxCancels) {
  gClientAddress = "Ann Lee";
  std::string caption = "&Cancel";
  Address_Frm w(caption);
  w.show();
  w.Address_Txt->setPlainText("Bo Lee");
  Shown_Message_Log().clear();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&w, &esc);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(gClientAddress, "Bo Lee");
  EXPECT_EQ(caption, "&Close");
  EXPECT_TRUE(Shown_Message_Log().empty());
  Address_Frm boxed(caption);
  boxed.show();
  boxed.Address_Txt->setPlainText("Cy Lee");
  boxed.close();
  EXPECT_FALSE(boxed.isVisible());
  EXPECT_EQ(gClientAddress, "Bo Lee");
  ASSERT_FALSE(Shown_Message_Log().empty());
  EXPECT_EQ(Shown_Message_Log().back().first, 666);
  // OK stores it, the address in CR LF lines.
  Address_Frm again(caption);
  again.Address_Txt->setPlainText("Bo Lee\n\n9 Oak Rd");
  again.OK_But->click();
  EXPECT_EQ(gClientAddress, "Bo Lee\r\n \r\n9 Oak Rd");
  EXPECT_EQ(caption, "&Close");
}

// Case Titles from the Assumptions dialog with its Minor Child box ticked: the names of the parent
// and the children, a new name kept at once and the dialog's Cancel reading "&Close".
TEST_F(Plan_Dialogs, CaseTitlesFromTheAssumptionsDialogNameTheChildren) {
  plain_plan(2, 1, 2016);
  Assumptions_Frm w;
  w.Form_Load();
  w.show();
  w.Minor_Child_Chk->setChecked(true);
  ASSERT_TRUE(w.Titles_But->isEnabled());
  EXPECT_EQ(w.Titles_But->text(), "Chi&ld Names...");
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* titles = qobject_cast<Case_Titles_Frm*>(QApplication::activeModalWidget());
    ASSERT_NE(titles, nullptr);
    seen = true;
    EXPECT_EQ(titles->windowTitle(), "Child Names");
    EXPECT_EQ(titles->title_label[1]->text(), "&Parent:");
    EXPECT_EQ(gFromAssumptionsDialog, -1);
    EXPECT_TRUE(titles->case_titles[2]->isVisible());
    EXPECT_FALSE(titles->case_titles[3]->isVisible());
    titles->case_titles[2]->setText("Ann");
    Save_Picture(*titles, "Case_Titles_Frm.png");
    titles->OK_But->click();
  });
  w.Titles_But->click();
  EXPECT_TRUE(seen);
  EXPECT_EQ(gCaseTitles(2), "Ann");
  EXPECT_EQ(gFromAssumptionsDialog, 0);
  EXPECT_EQ(w.Cancel_But->text(), "&Cancel");  // the analysis box is a change of the plan
  w.Minor_Child_Chk->setChecked(false);
  QTimer::singleShot(0, [&] {
    auto* titles = qobject_cast<Case_Titles_Frm*>(QApplication::activeModalWidget());
    ASSERT_NE(titles, nullptr);
    titles->case_titles[1]->setText("Base");
    titles->OK_But->click();
  });
  w.Titles_But->click();
  EXPECT_EQ(w.Cancel_But->text(), "&Close");
  // Closing keeps the new titles and says nothing about a change of the assumptions.
  Shown_Message_Log().clear();
  w.Cancel_But->click();
  EXPECT_EQ(gCaseTitles(1), "Base");
  EXPECT_TRUE(Shown_Message_Log().empty()) << Shown_Message_Log().front().first;
}

// Help and F1 open the dialog's page among the program's help pages.
TEST_F(Plan_Dialogs, HelpOpensTheDialogsPage) {
  const std::string saved_dir = gProgramDir;
  gProgramDir = std::string(KV_TEST_BIN_DIR) + "/";
  std::vector<std::string> opened;
  auto saved = Help_Opener();
  Help_Opener() = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  plain_plan(2, 1, 2016);
  Assumptions_Frm w;
  w.Form_Load();
  w.show();
  w.Help_But->click();
  QTest_F1(w);
  std::string caption = "&Cancel";
  Address_Frm address(caption);
  address.show();
  address.Help_But->click();
  Calops_Frm calops;
  calops.show();
  calops.Help_But->click();
  Help_Opener() = saved;
  gProgramDir = saved_dir;
  const std::string help = "file://" + std::string(KV_TEST_BIN_DIR) + "/help/";
  EXPECT_EQ(opened, (std::vector<std::string>{help + "assumptions.html", help + "assumptions.html",
                                              help + "address.html", help + "calcoptions.html"}));
  w.Cancel_But->click();
}

// The analysis boxes' captions run out in dot leaders to the width of the box.
TEST_F(Plan_Dialogs, AnalysisCaptionsEndInDotLeaders) {
  plain_plan(2, 1, 2016);
  Assumptions_Frm w;
  w.Form_Load();
  for (QCheckBox* box : {w.Multi_Nonresident_Chk, w.Annualization_Chk, w.Minor_Child_Chk}) {
    const QString text = box->text();
    EXPECT_TRUE(text.endsWith(" .") || text.endsWith(". ")) << text.toStdString();
    EXPECT_LE(box->fontMetrics().horizontalAdvance(text), box->width() - 19) << text.toStdString();
  }
  EXPECT_TRUE(w.Minor_Child_Chk->text().startsWith("Minor Child Analysis . ."));
  w.Cancel_But->click();
}


// Opened to choose the nonresident state: the choice comes up as the dialog loads, with its help
// topic, and the plan's values at open.
TEST_F(Plan_Dialogs, TheNonresidentChoiceOpensOnLoadWhenAsked) {
  plain_plan(2, 3, 2016);
  gSpecYears(1) = 3;
  std::vector<Int16> shown;
  State_Spec_Chooser_Hooks().single = [&](Int16 help_context) {
    shown.push_back(help_context);
    EXPECT_EQ(gSpecSlot, 2);
    EXPECT_EQ(gColumnCount, 6);
  };
  Assumptions_Frm w;
  w.ShowNonResidentStateDialogOnLoad = true;
  w.Form_Load();
  State_Spec_Chooser_Hooks() = {};
  EXPECT_EQ(shown, (std::vector<Int16>{12290}));
  EXPECT_EQ(gSpecSlot, 0);
  gSpecYears(1) = 0;
  w.Cancel_But->click();
}


// "Nonresident States..." in a multi-nonresident plan opens the program's multi-state chooser: the
// plan's states come checked, and the states ticked there become the plan's columns.
TEST_F(Plan_Dialogs, NonresidentStatesOfAMultiNonresidentPlanAreChosenInTheChooser) {
  const std::string folder = kvtest::Temp_Dir() + "multi-states/";
  std::filesystem::create_directories(folder);
  for (const char* f : {"OHIO.ST", "CALIF.NR", "OREGON.NR", "TEXAS.NR"}) std::ofstream(folder + f) << "spec\r\n";
  const std::string program_dir = gProgramDir;
  gProgramDir = folder;
  plan(4, 1, 2018);
  gMultiNonresident = -1;
  gExtraNonresCount = 2;
  gMultiNonresSpecNames.Erase();
  const char* names[] = {"Ohio", "Texas", "Calif", "Totals"};
  for (long i = 0; i < 4; ++i) gMultiNonresSpecNames(i) = names[i];
  Normalize_Analysis_Layout();
  Keep_Previous_Assumptions();
  State_Spec_Chooser_Hooks() = {};
  Install_Spec_Dialogs();  // as the main window does at start-up
  ASSERT_TRUE(State_Spec_Chooser_Hooks().multi);
  Assumptions_Frm w;
  w.Form_Load();
  ASSERT_EQ(w.Nonres_State_Spec_But->text(), "&Nonresident States...");
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* chooser = qobject_cast<Multi_State_Frm*>(QApplication::activeModalWidget());
    ASSERT_NE(chooser, nullptr);
    seen = true;
    EXPECT_EQ(chooser->Resident_Cmb->currentText(), "Ohio");
    ASSERT_EQ(chooser->States_Lst->count(), 3);
    // Calif, Oregon, Texas: the plan's two come checked.
    const Qt::CheckState expected[] = {Qt::Checked, Qt::Unchecked, Qt::Checked};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(chooser->States_Lst->item(i)->checkState(), expected[i]) << i;
    chooser->States_Lst->item(0)->setCheckState(Qt::Unchecked);  // Calif goes
    chooser->States_Lst->item(1)->setCheckState(Qt::Checked);    // Oregon comes
    QTest::mouseClick(chooser->OK_But, Qt::LeftButton);
  });
  w.Nonres_State_Spec_But->click();
  EXPECT_TRUE(seen);
  EXPECT_EQ(gExtraNonresCount, 2);
  EXPECT_EQ(gMultiNonresSpecNames(0), "Ohio");
  EXPECT_EQ(gMultiNonresSpecNames(1), "Texas");
  EXPECT_EQ(gMultiNonresSpecNames(2), "Oregon");
  EXPECT_EQ(gMultiNonresSpecNames(3), "Totals");
  w.Cancel_But->click();
  State_Spec_Chooser_Hooks() = {};
  gProgramDir = program_dir;
  gMultiNonresident = 0;
  gExtraNonresCount = 0;
  gMultiNonresSpecNames.Erase();
}


// Enter in the client name and on the analysis boxes moves on instead of pressing OK; from the
// Minor Child box it goes to the number of children; Up and Down leave the client name.
TEST_F(Plan_Dialogs, EnterMovesOnFromTheNameAndTheAnalysisBoxes) {
  plain_plan(2, 3, 2016);
  Assumptions_Frm w;
  w.Form_Load();
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.activateWindow();
  w.CLIENTNAME->setFocus();
  w.CLIENTNAME->setText("Lee");
  QTest::keyClick(w.CLIENTNAME, Qt::Key_Return);
  EXPECT_TRUE(w.isVisible());
  EXPECT_NE(QApplication::focusWidget(), w.CLIENTNAME);
  w.CLIENTNAME->setFocus();
  QTest::keyClick(w.CLIENTNAME, Qt::Key_Down);
  EXPECT_NE(QApplication::focusWidget(), w.CLIENTNAME);
  w.Minor_Child_Chk->setChecked(true);
  w.Minor_Child_Chk->setFocus();
  QTest::keyClick(w.Minor_Child_Chk, Qt::Key_Return);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w.Assump_Cmb[7]);
  w.Minor_Child_Chk->setChecked(false);
  w.Minor_Child_Chk->setFocus();
  QTest::keyClick(w.Minor_Child_Chk, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w.CLIENTNAME);
  EXPECT_EQ(gNumCases, 2);  // nothing was applied
  w.Cancel_But->click();
}


// A click on Cancel while a year combo holds an entry it would refuse cancels without the
// refusal.
TEST_F(Plan_Dialogs, CancelDoesNotCheckTheEntryBeingTyped) {
  plain_plan(2, 3, 2016);
  Assumptions_Frm w;
  w.Form_Load();
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.activateWindow();
  w.Assump_Cmb[3]->setFocus();
  w.Assump_Cmb[3]->setEditText("1950");
  Shown_Message_Log().clear();
  QTest::mouseClick(w.Cancel_But, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  for (const auto& m : Shown_Message_Log()) EXPECT_NE(m.first, 624);
  EXPECT_EQ(gFirstYear, 2016);
}


// The same for the Calculation Options dialog: Cancel over a refused limit says only that the
// changes were not kept.
TEST_F(Plan_Dialogs, CalculationOptionsCancelDoesNotCheckTheBoxBeingTyped) {
  Calops_Frm w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.activateWindow();
  w.Option_Txt[4]->setFocus();
  w.Option_Txt[4]->setText("100000");  // under the prior year's base: refused when checked
  Shown_Message_Log().clear();
  QTest::mouseClick(w.Cancel_But, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  for (const auto& m : Shown_Message_Log()) EXPECT_NE(m.first, 243);
}

}  // namespace

// The client name the preparer types stays in its box when Case Titles or Resident State is
// opened and closed before OK, and OK takes it into the plan. The keys go where the user's go:
// Alt+E to the name's label, the name typed into the widget that has the focus, Esc in the dialog
// that opened.
TEST_F(Plan_Dialogs, ATypedClientNameOutlivesCaseTitlesAndResidentState) {
  Install_Spec_Dialogs();  // as the main window does at start-up
  const struct {
    const char* what;
    QPushButton* Assumptions_Frm::*button;
  } cases[] = {{"Case Titles", &Assumptions_Frm::Titles_But}, {"Resident State", &Assumptions_Frm::Res_State_Spec_But}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plain_plan(2, 3, 2016);
    gClientName = "Old Name";
    Assumptions_Frm w;
    w.Form_Load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), w.CLIENTNAME);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "Lee Family");
    // Each dialog the button opens is closed with Esc in the widget that has its focus.
    int opened = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == &w) return;
      ++opened;
      QWidget* focus = QApplication::focusWidget() && modal->isAncestorOf(QApplication::focusWidget())
                           ? QApplication::focusWidget()
                           : modal;
      QTest::keyClick(focus, Qt::Key_Escape);
      if (opened > 5 && modal->isVisible()) modal->close();
    });
    closer.start(50);
    QTest::mouseClick(w.*c.button, Qt::LeftButton);
    closer.stop();
    EXPECT_GE(opened, 1);
    EXPECT_EQ(w.CLIENTNAME->text(), "Lee Family");
    QTest::mouseClick(w.OK_But, Qt::LeftButton);
    EXPECT_EQ(gClientName, "Lee Family");
    if (w.isVisible()) w.Cancel_But->click();
  }
  State_Spec_Chooser_Hooks() = {};
}
