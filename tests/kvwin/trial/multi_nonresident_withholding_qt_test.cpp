// A plan of one nonresident state made multi-nonresident in the Assumptions dialog with the real
// program: the nonresident state withholding typed on Wages and Withholding moves to the state's
// Tax Withheld row of Nonresident State Payments. When a custom subworksheet feeds that row, the
// withholding goes into the subworksheet as its "Merged Amount" row, so that it still reaches the
// row; before, the calculation kept it aside and nothing took it.
//
// Figures: 1,200 typed as Nonresident State Withheld - TP, none for the spouse: 1,200 + 0 = 1,200
// in the Merged Amount row of each state column (California and Arizona). The subworksheet's own
// line of 300 was typed for California, the plan's one nonresident state before: California's
// total is 300 + 1,200 = 1,500, Arizona's 0 + 1,200 = 1,200.
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>

#include <string>
#include <utility>
#include <vector>

#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/specs/Choose_State_Frm.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/Worksheet_Frm.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/multi_nonresident_plan.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

using preparer::Hands;
using preparer::Press;

constexpr int kNonresidentWithheldTp = 25;  // Wages and Withholding
constexpr int kOtherNonresidentPayments = 27;  // Federal Main Worksheet
constexpr int kTaxWithheld = 9;             // Nonresident State Payments

class MultiNonresidentWithholding : public preparer::Program_Test {};

// File > New Client File, one case of one year, 2018.
void New_One_Column_Plan(Hands& u) {
  u.New_Client_File();
  u.On_Modal([&](QWidget* modal) {
    auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
    ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
    for (auto [combo, wanted] : {std::pair{dialog->Assump_Cmb[1], 1}, std::pair{dialog->Assump_Cmb[2], 1},
                                 std::pair{dialog->Assump_Cmb[3], 2018}})
      for (int i = 0; i < 40 && combo->currentText().toInt() != wanted; ++i)
        QTest::keyClick(combo, combo->currentText().toInt() < wanted ? Qt::Key_Down : Qt::Key_Up);
    QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
  });
  u.Menu_Command('A');
  u.Pause(200);
}

// Assumptions > Resident State... or Nonresident State...: the file picked in the chooser's list,
// its notice answered, then the Assumptions dialog's OK.
void Choose_State(Hands& u, bool resident, const QString& file) {
  u.On_Modal([&, resident, file](QWidget* modal) {
    auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
    ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
    u.On_Modal(
        [&, file](QWidget* chooser_window) {
          auto* chooser = qobject_cast<Choose_State_Frm*>(chooser_window);
          ASSERT_NE(chooser, nullptr) << chooser_window->windowTitle().toStdString();
          auto items = chooser->File1->findItems(file, Qt::MatchExactly);
          ASSERT_FALSE(items.isEmpty()) << file.toStdString();
          chooser->File1->scrollToItem(items.first());
          QTest::mouseClick(chooser->File1->viewport(), Qt::LeftButton, {}, chooser->File1->visualItemRect(items.first()).center());
          u.On_Modal([&](QWidget* box) { Press(box, "OK"); }, chooser);
          QTest::mouseClick(chooser->OK_But, Qt::LeftButton);
        },
        dialog);
    QTest::mouseClick(resident ? dialog->Res_State_Spec_But : dialog->Nonres_State_Spec_But, Qt::LeftButton);
    u.Pause(200);
    QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
  });
  u.Menu_Command('A');
  u.Pause(300);
}

TEST_F(MultiNonresidentWithholding, TheWithholdingOfASubworksheetFedTaxWithheldRowGoesIntoTheSubworksheet) {
  Int16 subworksheet = 0;
  std::vector<std::string> captions;
  std::vector<double> merged, total;
  double withheld_before = -1;
  int columns = 0;
  preparer::Boxes boxes;
  const int code = Run("", [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    New_One_Column_Plan(u);
    Choose_State(u, true, "or.st");
    Choose_State(u, false, "ca.nr");
    // Other Nonresident State Payments of the Federal Main Worksheet opens the state's payments.
    u.Open_From_List("Federal Main Worksheet");
    u.Go_To(kOtherNonresidentPayments, 1);
    u.Key(Qt::Key_W);
    u.Pause(300);
    ASSERT_EQ(u.Title().find("Nonresident State Payments"), 0u) << u.Title();
    const Int16 payments = u.Active()->Form().Worksheet();
    u.Go_To(kTaxWithheld, 1);
    u.Key(Qt::Key_W);
    u.Pause(300);
    ASSERT_NE(u.Title().find("Nonresident State Payments"), 0u) << "the new subworksheet is active";
    subworksheet = u.Active()->Form().Worksheet();
    // The new subworksheet's cursor starts on the first row's caption.
    u.Type("Employer Withholding");
    u.Go_To(1, 1);
    u.Type("300");
    u.Key(Qt::Key_Escape);
    u.Pause(300);
    u.Open_From_List("Wages and Withholding");
    ASSERT_EQ(u.Title().find("Wages and Withholding"), 0u) << u.Title();
    u.Go_To(kNonresidentWithheldTp, 1);
    u.Type("1200");
    withheld_before = Cell_Value(9, kNonresidentWithheldTp, 1);
    ASSERT_EQ(gWsFeedPairs(payments).Find_Second(kTaxWithheld), subworksheet);

    multi_nonresident::Take_Minimum_Tax_Notices(u);
    bool chooser_seen = false;
    multi_nonresident::Make_Plan_Multi_Nonresident(u, chooser_seen, {"Ca", "Az"});
    ASSERT_TRUE(chooser_seen);
    ASSERT_NE(gMultiNonresident, 0);
    columns = gColumnCount;
    const Int16 rows = gWorksheetRowCount(subworksheet);
    for (Int16 r = 1; r <= rows; ++r) captions.push_back(basic::Trim(gCustomWsRecords(subworksheet - gFirstCustomWs + 1).Caption(r)));
    Int16 merged_row = 0;
    for (Int16 r = 1; r <= rows; ++r)
      if (captions[r - 1] == "Merged Amount") merged_row = r;
    for (Int16 c = 2; c <= gColumnCount - 1; ++c) {
      if (merged_row != 0) merged.push_back(Cell_Value(subworksheet, merged_row, c));
      total.push_back(Cell_Value(subworksheet, rows, c));
    }
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(withheld_before, 1200);
  ASSERT_EQ(columns, 4) << "Oregon with California and Arizona, and the totals";
  ASSERT_FALSE(captions.empty());
  EXPECT_EQ(captions.back(), "Total");
  EXPECT_EQ(merged, (std::vector<double>{1200, 1200})) << "a Merged Amount row holds the withholding";
  EXPECT_EQ(total, (std::vector<double>{1500, 1200})) << "California keeps its own line; Arizona has none";
}

}  // namespace
