// The Adjustment layout chosen in the Assumptions dialog of the sample plan, with the preparer's
// Enter pressed in the dialog's entries before Alt+O: whichever entry Enter left, the plan becomes
// Original | Adjustment | Adjusted for every year, the adjustment the second case less the first.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/common/sample_plan.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

using preparer::Hands;
using preparer::Press;

// Federal Main Worksheet rows.
constexpr int kExemptions = 2, kIncomeLessAdjustments = 3, kLongTermGain = 5;

// Where the preparer puts the focus before pressing Enter (0: no Enter at all).
struct Road {
  const char* name;
  int combo;       // the combo clicked into first (0: the focus stays on the Adjustment option)
  int enters;      // Enter pressed this many times
};

const Road kRoads[] = {
    {"AltOAlone", 0, 0},
    {"EnterOnTheOption", 0, 1},
    {"EnterOnTheOptionTwice", 0, 2},
    {"EnterInTheYears", 2, 1},
    {"EnterInTheFirstYear", 3, 1},
    {"EnterInTheYearsThenTheFirstYear", 2, 2},
};

void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

class AdjustmentLayoutKeys : public preparer::Program_Test, public ::testing::WithParamInterface<Road> {};

}  // namespace

TEST_P(AdjustmentLayoutKeys, TheAdjustmentLayoutHasThreeGroupsAndTheDifferenceOfTheCases) {
  const Road road = GetParam();
  std::vector<std::string> boxes;
  basic::Int16 cases = 0, years = 0, layout = -1;
  std::vector<std::string> headings;
  std::vector<double> exemptions, income, gain;
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    u.On_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      ASSERT_TRUE(u.Wait_Active(dialog));
      QTest::mouseClick(dialog->Assump_Opt[2], Qt::LeftButton);
      u.Pause(100);
      if (road.combo != 0) {
        QComboBox* box = dialog->Assump_Cmb[road.combo];
        QTest::mouseClick(box->isEditable() ? static_cast<QWidget*>(box->lineEdit()) : box, Qt::LeftButton);
        u.Pause(100);
        // A click on a plain combo drops its list: Escape closes it, the focus stays in the box.
        if (QApplication::activePopupWidget()) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        u.Pause(100);
      }
      for (int i = 0; i < road.enters; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        u.Pause(100);
      }
      // The boxes the change shows come one after another: the note on the cases to choose, the
      // chooser of the original and the adjusted case (its OK), then the calculation's notices.
      QTimer answers;
      answers.setInterval(40);
      QObject::connect(&answers, &QTimer::timeout, [&] {
        QWidget* front = QApplication::activeModalWidget();
        if (!front || !front->isVisible() || front == dialog) return;
        if (auto* box = qobject_cast<QMessageBox*>(front)) {
          boxes.push_back(box->text().toStdString());
          Press(box, "OK");
        } else if (front->windowTitle() == "Choose Adjustment Cases") {
          Press(front, "OK");
        }
      });
      answers.start();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
      EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 10000));
      u.Pause(500);
      answers.stop();
    });
    u.Menu_Command('A');
    u.Pause(500);
    cases = gNumCases;
    years = gNumYears;
    layout = gDataLayout;
    u.Open_From_List("Federal Main Worksheet");
    for (int c = 1; c <= 9; ++c) {
      std::string h;
      if (u.Active()) u.Active()->Form().Grid().GetText(c + 1, 1, h);
      headings.push_back(basic::Trim(h));
      exemptions.push_back(u.Figure(kExemptions, c));
      income.push_back(u.Figure(kIncomeLessAdjustments, c));
      gain.push_back(u.Figure(kLongTermGain, c));
    }
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(layout, 2);
  EXPECT_EQ(cases, 3);
  EXPECT_EQ(years, 3);
  // Each year shows the sample's case 1 (As Planned), the adjustment and case 2 (Sell Fund Shares
  // in 2017). From the sample plan: case 1 has income less adjustments 181,878 / 188,876 / 196,379
  // and long-term gains 4,200 / 5,000 / 5,500 in 2016-2018; case 2 the same but a 2017 gain of
  // 38,000. Adjustment = case 2 - case 1: 0, 0 and 33,000 of gain in 2017 (38,000 - 5,000).
  const std::vector<std::string> want_headings = {"Original", "Adjustment", "Adjusted", "Original", "Adjustment",
                                                  "Adjusted", "Original", "Adjustment", "Adjusted"};
  EXPECT_EQ(headings, want_headings);
  EXPECT_EQ(exemptions, (std::vector<double>{4, 0, 4, 4, 0, 4, 4, 0, 4}));
  EXPECT_EQ(income, (std::vector<double>{181878, 0, 181878, 188876, 0, 188876, 196379, 0, 196379}));
  EXPECT_EQ(gain, (std::vector<double>{4200, 0, 4200, 5000, 33000, 38000, 5500, 0, 5500}));
}

INSTANTIATE_TEST_SUITE_P(Roads, AdjustmentLayoutKeys, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });
