// Row and worksheet commands on the preparer's keys: kills refused while the state
// specifications need the worksheet, the subtotal and title toggles of a custom subworksheet.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/mainwindow/Erase_Frm.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

namespace fs = std::filesystem;
using preparer::Hands;

class RowCommandsTrial : public preparer::Program_Test {
 protected:
  std::string Plan() {
    const std::string plan = dir_ + "SAMPLE.KV";
    fs::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan, fs::copy_options::overwrite_existing);
    return plan;
  }
};

}  // namespace

// The sample's Oregon specification sets up the resident worksheets it needs, among them the one
// that row 4 of the resident state main worksheet opens (worksheet 50). K there is refused
// with the specification's notice, and the worksheet stays in use with its entries.
TEST_F(RowCommandsTrial, KillingAWorksheetTheStateSpecificationNeedsIsRefused) {
  std::vector<std::string> boxes;
  basic::Int16 in_use = 0;
  bool required = false;
  const int code = Run(Plan(), [&](Hands& u) {
    required = (gRequiredWorksheets + " ").find(" 50 ") != std::string::npos;
    u.Open_From_List("Resident State Main Worksheet", Qt::MatchStartsWith);
    ASSERT_EQ(u.Active() ? u.Active()->Form().Worksheet() : 0, 48);
    u.Go_To(4, 1);
    // Every box that comes up is read and answered OK, as a preparer who does not read it would.
    preparer::Ok_To_Boxes answer(boxes);
    u.Shortcut(Qt::Key_K, Qt::NoModifier);
    u.Pause(600);
    answer.stop();
    u.Picture("kill-required-worksheet.png");
    in_use = gWorksheetInUse(50);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(required) << "the Oregon specification needs worksheet 50";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("The loaded state specifications need this worksheet"), std::string::npos) << boxes[0];
  EXPECT_EQ(in_use, -1);
}

namespace {

// Types an amount into the active grid and returns the texts of the boxes it brought, each
// answered OK.
std::vector<std::string> Type_Answering(Hands& u, const std::string& amount) {
  std::vector<std::string> boxes;
  preparer::Ok_To_Boxes answer(boxes);
  u.Type(amount);
  u.Pause(400);
  answer.stop();
  return boxes;
}

}  // namespace

// A new plan's first long-term capital gain brings the notice of the rates after 2002; after
// File > Erase Worksheets the emptied plan is a plan of its own, and its first gain brings the
// notice again, as a new plan's does.
TEST_F(RowCommandsTrial, AfterAnEraseTheFirstCapitalGainBringsTheRatesNoticeAgain) {
  std::vector<std::string> before, after;
  double gain = -1;
  const int code = Run("", [&](Hands& u) {
    u.Front();
    ASSERT_EQ(u.Active() ? u.Active()->Form().Worksheet() : 0, 1);
    u.Go_To(5, 1);
    before = Type_Answering(u, "4000");
    // The question to save the new plan first (No), then the Erase dialog's OK and its question.
    u.On_Modal([&](QWidget* question) {
      preparer::Press(question, "No");
      u.On_Modal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<Erase_Frm*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
        u.On_Box([](QMessageBox* box) { preparer::Press(box, "OK"); });
        QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
      });
    });
    u.Menu('F', 'E');
    u.Pause(600);
    ASSERT_EQ(Cell_Value(1, 5, 1), 0) << "erased";
    u.Front();
    ASSERT_EQ(u.Active() ? u.Active()->Form().Worksheet() : 0, 1);
    u.Go_To(5, 1);
    after = Type_Answering(u, "5000");
    gain = Cell_Value(1, 5, 1);
    u.Picture("erase-then-gain.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(gain, 5000);
  ASSERT_EQ(before.size(), 1u);
  EXPECT_NE(before[0].find("Capital gains after 2002 are taxed at several rates"), std::string::npos) << before[0];
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NE(after[0].find("Capital gains after 2002 are taxed at several rates"), std::string::npos) << after[0];
}
