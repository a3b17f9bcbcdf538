// The keys of the Assumptions and Calculation Options dialogs in the real program, each key sent
// to the widget that has the focus: a digit typed into a full year or percent replaces its last
// digit, and Enter in Calculation Options moves on from entry to entry instead of pressing OK.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/plan/Calops_Frm.h"
#include "kvwin/plan/KVCALCLIMITS.h"
#include "kvwin/plan/KVCALCOPT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/common/sample_plan.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace option_keys_trial {

using preparer::Hands;

void Key(Hands& u, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
  ASSERT_NE(to, nullptr);
  QTest::keyClick(to, key, mods);
  u.Pause(80);
}

void Type(Hands& u, const std::string& digits) {
  for (char c : digits) {
    QWidget* to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    QTest::keyClick(to, c);
    u.Pause(40);
  }
}

// Tab until `target` has the focus.
bool Tab_To(Hands& u, QWidget* target) {
  for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i) Key(u, Qt::Key_Tab);
  return QApplication::focusWidget() == target;
}

class Option_Keys : public preparer::Program_Test {};

// The sample plan starts in 2016. In the First Year box the preparer moves to the end of "2016" and
// types 7: the year becomes 2017, as a fifth digit replaces the fourth; with the caret at the start
// a 5 typed gives 2015 the same way. OK (Alt+O) then moves the plan: its first column is 2017 (the
// question whether to drop 2016 answered OK). The box used to refuse any fifth digit, so that the
// year stayed 2016 and the plan was not changed.
TEST_F(Option_Keys, ADigitTypedIntoAFullYearReplacesItsFourthDigit) {
  std::string after_end_7, after_home_5;
  Int16 first_year = 0;
  preparer::Boxes boxes;
  on_main_window_ = [&boxes](frmMDI& w) { preparer::Answer_Boxes(w, boxes); };
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    u.Pause(300);
    u.On_Modal([&](QWidget* modal) {
      auto* d = dynamic_cast<Assumptions_Frm*>(modal);
      ASSERT_NE(d, nullptr) << modal->windowTitle().toStdString();
      ASSERT_TRUE(QTest::qWaitForWindowActive(d, 1000));
      ASSERT_TRUE(Tab_To(u, d->Assump_Cmb[3]));
      Key(u, Qt::Key_Home);
      Type(u, "5");
      after_home_5 = d->Assump_Cmb[3]->currentText().toStdString();
      Key(u, Qt::Key_End);
      Type(u, "7");
      after_end_7 = d->Assump_Cmb[3]->currentText().toStdString();
      Key(u, Qt::Key_O, Qt::AltModifier);
      for (int i = 0; i < 80 && d->isVisible(); ++i) u.Pause(25);
      if (d->isVisible()) d->Cancel_But->click();
    });
    u.Menu_Command('A');
    u.Pause(400);
    first_year = gFirstYear;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(after_home_5, "2015");
  EXPECT_EQ(after_end_7, "2017");
  EXPECT_EQ(first_year, 2017);
}

// Enter in Calculation Options goes on to the next entry, the dialog staying open: from Display
// Cents to the dollar digits, from there to the inflation percent, from there to the CPI
// adjustment, and from the first quarter penalty rate back to Display Cents. The inflation percent
// takes two digits: 1 and 2 typed give 12, a 5 typed behind them 15. OK then stores 15 percent.
// Enter in Display Cents and in the dollar digits used to press OK and close the dialog, and a
// third digit was refused (12 percent).
TEST_F(Option_Keys, EnterMovesOnInCalculationOptionsAndAPercentTakesTwoDigits) {
  struct Step {
    std::string from, to;
    bool open;
  };
  std::vector<Step> steps;
  std::string inflation_text;
  double inflation = -1;
  preparer::Boxes boxes;
  on_main_window_ = [&boxes](frmMDI& w) { preparer::Answer_Boxes(w, boxes); };
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    u.Pause(300);
    auto name = [](Calops_Frm* d, QWidget* w) -> std::string {
      if (w == d->Cents_Chk) return "cents";
      if (w == d->Option_Cmb[1]) return "digits";
      if (w == d->Option_Cmb[2]) return "inflation";
      if (w == d->Option_Cmb[12]) return "penalty";
      for (int b = 3; b <= 8; ++b)
        if (w == d->Option_Txt[b]) return "box " + std::to_string(b);
      return w ? w->metaObject()->className() : "none";
    };
    u.On_Modal([&](QWidget* modal) {
      auto* d = dynamic_cast<Calops_Frm*>(modal);
      ASSERT_NE(d, nullptr) << modal->windowTitle().toStdString();
      ASSERT_TRUE(QTest::qWaitForWindowActive(d, 1000));
      for (QWidget* from : {static_cast<QWidget*>(d->Cents_Chk), static_cast<QWidget*>(d->Option_Cmb[1]),
                            static_cast<QWidget*>(d->Option_Cmb[2]), static_cast<QWidget*>(d->Option_Cmb[12])}) {
        if (!d->isVisible()) break;
        ASSERT_TRUE(Tab_To(u, from)) << name(d, from);
        Key(u, Qt::Key_Return);
        steps.push_back({name(d, from), name(d, QApplication::focusWidget()), d->isVisible()});
      }
      if (d->isVisible()) {
        ASSERT_TRUE(Tab_To(u, d->Option_Cmb[2]));
        Key(u, Qt::Key_A, Qt::ControlModifier);
        Type(u, "12");
        Key(u, Qt::Key_End);
        Type(u, "5");
        inflation_text = d->Option_Cmb[2]->currentText().toStdString();
        QTest::mouseClick(d->OK_But, Qt::LeftButton);
        u.Pause(200);
      }
      if (d->isVisible()) d->Cancel_But->click();
    });
    u.Menu('O', 'C');
    u.Pause(400);
    inflation = gInflationRate;
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(steps.size(), 4u);
  const char* const expected[4][2] = {{"cents", "digits"}, {"digits", "inflation"}, {"inflation", "box 3"},
                                      {"penalty", "cents"}};
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].from, expected[i][0]);
    EXPECT_EQ(steps[i].to, expected[i][1]) << steps[i].from;
    EXPECT_TRUE(steps[i].open) << "Enter in " << steps[i].from << " closed the dialog";
  }
  EXPECT_EQ(inflation_text, "15");
  EXPECT_DOUBLE_EQ(inflation, 0.15);
}

// The inflation percent and the first-quarter penalty rate are whole numbers once the preparer
// leaves them: the text becomes its number rounded half to even, and the list's item of that
// number is chosen. The sample plan holds an inflation of 2.5 percent: Tab into the box and on
// gives 2, and OK (Alt+O) stores 2 percent; 3.5 gives 4. In the penalty rate, "05" typed gives 5,
// the fourth item of 0, 3, 4, 5 ..., and OK stores 5. The box used to keep 2.5 and 3.5 and OK
// stored them so, and "05" stayed as typed.
struct Whole_Rate_Case {
  const char* name;
  const char* plan_inflation;  // the plan's IN line
  int combo;                   // 2 inflation, 12 penalty rate
  const char* typed;           // typed over the whole text; none: the text as the plan gives it
  const char* shown;           // the text after Tab
  int item;                    // the list position chosen
  double stored;               // gInflationRate or gFqRate after OK
};
const Whole_Rate_Case kWholeRateCases[] = {
    {"InflationTwoAndAHalf", "IN 2.5", 2, nullptr, "2", 2, 0.02},
    {"InflationThreeAndAHalf", "IN 3.5", 2, nullptr, "4", 4, 0.04},
    {"PenaltyRateZeroFive", "IN 2.5", 12, "05", "5", 3, 5},
};
void PrintTo(const Whole_Rate_Case& c, std::ostream* out) { *out << c.name; }

class Whole_Rates : public preparer::Program_Test, public ::testing::WithParamInterface<Whole_Rate_Case> {};

TEST_P(Whole_Rates, TheInflationAndPenaltyRatesAreWholeNumbersWhenTheBoxIsLeft) {
  const Whole_Rate_Case& c = GetParam();
  const std::string plan = kvtest::Sample_Plan_Copy();
  {
    std::ifstream in(plan, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\nIN 2.5");
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 1, 6, c.plan_inflation);
    std::ofstream(plan, std::ios::binary | std::ios::trunc) << text;
  }
  std::string shown = "(not reached)";
  int item = -2;
  double stored = -1;
  preparer::Boxes boxes;
  on_main_window_ = [&boxes](frmMDI& w) { preparer::Answer_Boxes(w, boxes); };
  const int code = Run(plan, [&](Hands& u) {
    u.Pause(300);
    u.On_Modal([&](QWidget* modal) {
      auto* d = dynamic_cast<Calops_Frm*>(modal);
      ASSERT_NE(d, nullptr) << modal->windowTitle().toStdString();
      ASSERT_TRUE(u.Wait_Active(d)) << "the dialog did not come to the front";
      QComboBox* combo = d->Option_Cmb[c.combo];
      ASSERT_TRUE(Tab_To(u, combo));
      if (c.typed) {
        Key(u, Qt::Key_A, Qt::ControlModifier);
        Type(u, c.typed);
      }
      Key(u, Qt::Key_Tab);
      shown = combo->currentText().toStdString();
      item = combo->currentIndex();
      Key(u, Qt::Key_O, Qt::AltModifier);
      for (int i = 0; i < 80 && d->isVisible(); ++i) u.Pause(25);
      if (d->isVisible()) d->Cancel_But->click();
    });
    u.Menu('O', 'C');
    u.Pause(400);
    stored = c.combo == 2 ? gInflationRate : gFqRate;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(item, c.item);
  EXPECT_DOUBLE_EQ(stored, c.stored);
}

INSTANTIATE_TEST_SUITE_P(Calculation_Options, Whole_Rates, ::testing::ValuesIn(kWholeRateCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace option_keys_trial
