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

namespace {

QApplication* App() {
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return app;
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

TEST_F(Plan_Dialogs, EscapeInTheAddressDialogCancels) {
  gClientAddress = "Ann Lee";
  std::string caption = "&Cancel";
  Address_Frm w(caption);
  w.show();
  w.Address_Txt->setPlainText("Bo Lee");
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&w, &esc);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(gClientAddress, "Ann Lee");
  EXPECT_EQ(caption, "&Cancel");
  EXPECT_EQ(Shown_Message_Log().back().first, 666);
  // OK stores it, the address in CR LF lines.
  Address_Frm again(caption);
  again.Address_Txt->setPlainText("Bo Lee\n\n9 Oak Rd");
  again.OK_But->click();
  EXPECT_EQ(gClientAddress, "Bo Lee\r\n \r\n9 Oak Rd");
  EXPECT_EQ(caption, "&Close");
}

}  // namespace
