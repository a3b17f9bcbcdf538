// The form windows driven with real keys under the offscreen platform: typing into the form
// keeps the text in the plan, the toolbar recomputes the figures, a missing form file closes the
// window with a message. Each test saves a picture of its window in the test's output folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <filesystem>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/forms/ES1040_Frm.h"
#include "kvwin/forms/KVFORMCASES.h"
#include "kvwin/forms/KVFORMDAT.h"
#include "kvwin/forms/W4_Form_Frm.h"
#include "kvwin/forms/X4868_Frm.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"

namespace {

class Form_Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "forms";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
    Init_Cell_Store();
    Reset_Plan_Assumptions();
    Init_Engine_State();
    Reset_Form_Window_Data();
    gRoundScale = 1;
    gNumberFormat = "#,##0";
    gCalcsOn = -1;
    gEsYear = gW4Year = 2017;
    gX4868Year = 2016;
    gProgramDir = std::string(KV_TEST_BIN_DIR) + "/";
    gFirstYear = 2016;
    gNumYears = 3;
    gNumCases = 1;
    Set_Column_Numbering();
    for (basic::Int16 c = 1; c <= 3; ++c) gCellValues(1, 1, c) = 2;
    gWorksheetInUse(32) = gWorksheetInUse(185) = -1;
    gPlanChanged = 0;
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    Message_Ui_Hooks().standard_box = [](const std::string&, const std::string&, basic::Int32) { return basic::Int16{1}; };
  }
  void TearDown() override {
    Record_Shown_Messages(false);
    Message_Ui_Hooks().standard_box = nullptr;
    g1040esWindowState = g4868WindowState = gW4WindowState = 0;
  }
  static void Picture(QWidget& w, const std::string& name) {
    const std::string dir = std::string(KV_TEST_BIN_DIR) + "/../test_pictures";
    std::filesystem::create_directories(dir);
    w.grab().save(QString::fromStdString(dir + "/" + name + ".png"));
  }
};

TEST_F(Form_Windows, TheExtensionTakesTypedNamesAndRecomputesWhenTheBalanceIsOverridden) {
  gCellValues(1, 21, 1) = 9591;
  gCellValues(1, 20, 1) = -21600;
  gCellValues(10, 43, 1) = 21600;
  X4868_Frm w;
  w.resize(1100, 800);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.viewer.Field_Value("BalanceDue"), "9,591");
  auto* name = qobject_cast<QLineEdit*>(w.Form_Pdf->Editor("IdentificationName"));
  ASSERT_NE(name, nullptr);
  name->setFocus();
  QTest::keyClicks(name, "Jordan Whitlock");
  QTest::keyClick(name, Qt::Key_Tab);
  EXPECT_EQ(gX4868Name, "Jordan Whitlock");
  EXPECT_EQ(gPlanChanged, -1);
  QTest::mouseClick(w.Override_Chk, Qt::LeftButton, {}, QPoint(5, w.Override_Chk->height() / 2));
  ASSERT_TRUE(w.Override_Txt->isEnabled());
  w.Override_Txt->setFocus();
  w.Override_Txt->selectAll();
  QTest::keyClicks(w.Override_Txt, "2500");
  QTest::keyClick(w.Override_Txt, Qt::Key_Tab);
  EXPECT_EQ(gX4868OverrideAmount, 2500);
  EXPECT_EQ(w.viewer.Field_Value("BalanceDue"), "2,500");
  Picture(w, "extension_2016");
}

TEST_F(Form_Windows, TheVouchersShowTheInstallmentsAndTheW4TheCertificate) {
  gCellValues(32, 25, 2) = 1953;
  {
    ES1040_Frm w;
    w.resize(1100, 800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.viewer.Field_Value("1040ESDollars_V1"), "$ 1,953");
    QTest::keyClick(&w, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(w.viewer.Page_Shown(), 2);
    EXPECT_FALSE(w.Tool_Bar_But[0]->isEnabled());
    Picture(w, "vouchers_2017");
  }
  gCellValues(185, 8, 2) = 13;
  gCellValues(185, 9, 2) = 4000;
  gCellValues(185, 32, 2) = 2;
  W4_Form_Frm w;
  w.resize(1100, 800);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(w.viewer.Field_Value("taxpayerTotalAllowances_CurrentYear"), "2");
  Picture(w, "w4_2017");
}

TEST_F(Form_Windows, AMissingFormFileGivesAMessageAndTheProgramGoesOn) {
  gProgramDir = "/nonexistent/";
  X4868_Frm w;
  EXPECT_TRUE(w.Failed());
  ASSERT_EQ(Shown_Message_Log().size(), 1u);
  EXPECT_EQ(Shown_Message_Log()[0].first, 660);
  EXPECT_NE(Shown_Message_Log()[0].second.find("IRS4868X.PDF"), std::string::npos);
}

}  // namespace
