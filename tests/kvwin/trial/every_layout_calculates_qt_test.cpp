// Every layout of cases and years calculates, with and without a resident state: the real
// program started offscreen, a new plan laid out in the Assumptions dialog (the state chosen
// there first, as a preparer does before the counts), a long-term capital gain typed on the
// Federal Main Worksheet, and the figures the window then shows read back. A plan with fewer
// columns than its resident specification has years (one case of one or two years, two cases of
// one year, the two columns of a minor child, with California, Colorado or Connecticut of three
// years; a plan of one column even with the no-tax specification of a plan without a state) once
// kept showing the figures of before its entries: the engine calculated, but the worksheet
// windows were never filled again.
//
// Reference figures, worked by hand for 2017 (the first column of every layout is the first
// case's 2017), married filing jointly (a new plan's filing status), no exemptions:
//   Long-term capital gain 60,000: adjusted gross income 60,000 (2017 Form 1040 line 13, 37).
//   Standard deduction 12,700 (2017 Form 1040, line 40 margin): taxable income 47,300 (line 43).
//   Line 44 figured as the instructions say for taxable income under 100,000, from the 2017 Tax
//   Table: the line "at least 47,300 but less than 47,350", married filing jointly, is the tax of
//   Tax Rate Schedule Y-1 on the middle of the line, 47,325: 1,865 + 15 % of (47,325 - 18,650)
//   = 1,865 + 4,301.25 = 6,166.25 -> 6,166. (The gain is all taxed at 0 % by the Qualified
//   Dividends and Capital Gain Tax Worksheet: taxable income is below 75,900.)
//   Married filing separately (the taxpayer's column of the Taxpayer & Spouse layout): standard
//   deduction 6,350, taxable income 53,650; Tax Table line 53,650-53,700, Schedule Y-2 on 53,675:
//   932.50 + 15 % of 28,625 + 25 % of (53,675 - 37,950) = 5,226.25 + 3,931.25 = 9,157.50 -> 9,158.
//   Colorado: 4.63 % of Colorado taxable income, which starts from federal taxable income
//   (2017 Colorado Form 104 instructions, line 1; C.R.S. 39-22-104): 47,300 x 4.63 % = 2,189.99
//   -> 2,190; separately 53,650 x 4.63 % = 2,483.995 -> 2,484.
//   California (the 2017 Form 540 booklet's Tax Rate Schedule Y, Schedule X at twice the
//   limits: 1 % to 16,446, 2 % to 38,990, 4 % to 61,538; standard deduction 8,472 for a joint
//   return; personal exemption credit 114 for each of two spouses, well below the phase-out):
//   with 2 federal exemptions claimed, federal taxable income 60,000 - 12,700 - 2 x 4,050
//   = 39,200, 2017 Tax Table line 39,200-39,250 (middle 39,225): 1,865 + 15 % of 20,575
//   = 4,951.25 -> 4,951; California taxable income 60,000 - 8,472 = 51,528; tax 164.46
//   + 2 % of 22,544 + 4 % of 12,538 = 164.46 + 450.88 + 501.52 = 1,116.86, less the credits of
//   228: 888.86 -> 889.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <string>
#include <vector>

#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/Choose_State_Frm.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/trial/preparer.h"

namespace every_layout {

using preparer::Hands;
using preparer::Press;

// Federal Main Worksheet rows.
constexpr int kExemptions = 2, kLongTermGain = 5, kAgi = 6, kStandard = 8, kTaxable = 10, kRegularTax = 13,
              kResidentTax = 22;

struct Layout {
  int option;         // the layout option of the dialog: 0 Years within Cases ... 4 Difference
  int cases, years;   // the counts chosen (the three-group layouts make three cases of their own)
  const char* state;  // the resident state chosen first, or "" for none
};

const char* const kOptionNames[] = {"YearsWithinCases", "CasesWithinYears", "Adjustment", "TaxpayerAndSpouse",
                                    "Difference"};

// Every layout the dialog offers, at one to three cases and years (the three-group layouts at one
// and two years), each with no state and with Colorado.
std::vector<Layout> Every_Layout() {
  std::vector<Layout> all;
  for (const char* state : {"", "co.st"}) {
    for (int cases = 1; cases <= 3; ++cases)
      for (int years = 1; years <= 3; ++years) all.push_back({0, cases, years, state});
    // Cases within years needs more than one case and more than one year (else the dialog takes
    // years within cases).
    for (int cases = 2; cases <= 3; ++cases)
      for (int years = 2; years <= 3; ++years) all.push_back({1, cases, years, state});
    for (int option = 2; option <= 4; ++option)
      for (int years = 1; years <= 2; ++years) all.push_back({option, 3, years, state});
  }
  return all;
}

void PrintTo(const Layout& l, std::ostream* os) {
  *os << kOptionNames[l.option] << ", " << l.cases << " cases, " << l.years << " years, state \"" << l.state << "\"";
}

std::string Layout_Name(const ::testing::TestParamInfo<Layout>& info) {
  const Layout& l = info.param;
  std::string name = std::string(kOptionNames[l.option]) + "_" + std::to_string(l.cases) + "Cases" +
                     std::to_string(l.years) + "Years";
  name += l.state[0] ? "_Colorado" : "_NoState";
  return name;
}

// Ctrl+F1, File > New Client File > Cases & Years: a plan of two cases and three years from the
// program year. A save question on the way (there is nothing to save) is answered No.
void New_Plan(Hands& u) {
  auto question = u.On_Modal([](QWidget* box) {
    if (qobject_cast<QMessageBox*>(box)) Press(box, "No");
  });
  u.Shortcut(Qt::Key_F1, Qt::ControlModifier);
  u.Forget(question);
}

// Assumptions > Resident State...: `file` typed into the chooser's name field and Enter; the box
// that says it is loaded answered OK; then the Assumptions dialog's OK.
void Choose_Resident_State(Hands& u, const std::string& file, bool& loaded) {
  u.On_Modal([&u, file, &loaded](QWidget* modal) {
    auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
    ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
    u.On_Modal(
        [&u, file, &loaded](QWidget* chooser_window) {
          auto* chooser = qobject_cast<Choose_State_Frm*>(chooser_window);
          ASSERT_NE(chooser, nullptr) << chooser_window->windowTitle().toStdString();
          EXPECT_TRUE(QTest::qWaitForWindowActive(chooser, 1000));
          u.On_Modal(
              [&loaded](QWidget* box) {
                loaded = qobject_cast<QMessageBox*>(box) &&
                         qobject_cast<QMessageBox*>(box)->text().contains("state specification is loaded");
                Press(box, "OK");
              },
              chooser);
          QWidget* field = QApplication::focusWidget();
          ASSERT_TRUE(field && chooser->isAncestorOf(field));
          QTest::keyClicks(field, QString::fromStdString(file));
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        },
        dialog);
    QTest::mouseClick(dialog->Res_State_Spec_But, Qt::LeftButton);
    u.Pause(300);
    QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
  });
  u.Menu_Command('A');
  u.Pause(300);
}

// The Assumptions dialog: the layout option clicked, the counts stepped with the arrow keys,
// first year 2017, OK. Whatever the change asks on the way is answered with its first button
// (OK or Yes), as a preparer who goes on with the change does.
void Lay_Out(Hands& u, const Layout& l) {
  QPointer<QTimer> answers;
  u.On_Modal([&](QWidget* modal) {
    auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
    ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
    QTest::mouseClick(dialog->Assump_Opt[static_cast<size_t>(l.option)], Qt::LeftButton);
    for (auto [combo, count] : {std::pair{dialog->Assump_Cmb[1], l.cases}, std::pair{dialog->Assump_Cmb[2], l.years}}) {
      if (!combo->isEnabled()) continue;
      for (int i = 0; i < 25 && combo->currentText().toInt() != count; ++i)
        QTest::keyClick(combo, combo->currentText().toInt() < count ? Qt::Key_Down : Qt::Key_Up);
      EXPECT_EQ(combo->currentText().toInt(), count);
    }
    QComboBox* first_year = dialog->Assump_Cmb[3];
    if (first_year->currentText() != "2017") {
      first_year->lineEdit()->selectAll();
      QTest::keyClicks(first_year->lineEdit(), "2017");
    }
    QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
  });
  u.Menu_Command('A');
  u.Pause(300);
}

// Answers every message box that comes with OK (or Yes) while it runs.
class Box_Answers {
 public:
  explicit Box_Answers(Hands& u) : timer_(new QTimer(&u.Main())) {
    timer_->setInterval(40);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      texts_.push_back(box->text().toStdString());
      for (const char* caption : {"OK", "Yes"})
        for (QPushButton* b : box->findChildren<QPushButton*>())
          if (b->isVisible() && b->text().remove('&') == caption) {
            b->click();
            return;
          }
    });
    timer_->start();
  }
  ~Box_Answers() { delete timer_.data(); }
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  QPointer<QTimer> timer_;
  std::vector<std::string> texts_;
};

void To_Federal_Main(Hands& u) {
  u.Open_From_List("Federal Main Worksheet");
  ASSERT_EQ(u.Title().find("Federal Main Worksheet"), 0u) << u.Title();
}

// The 2017 figures of the gain for each filing status a first column shows (see the top).
struct Return_Figures {
  const char* status;
  double standard, taxable, tax, colorado;
};
const Return_Figures kFigures[] = {
    {"Joint", 12700, 47300, 6166, 2190},
    {"Separate", 6350, 53650, 9158, 2484},
};

struct Shown {
  std::string status, year;
  double agi = -1, standard = -1, taxable = -1, tax = -1, state_tax = -1;
};

Shown Read_First_Column(Hands& u) {
  Shown s;
  s.status = u.Shown(1, 1);
  s.status.erase(s.status.find_last_not_of(' ') + 1);
  s.agi = u.Figure(kAgi, 1);
  s.standard = u.Figure(kStandard, 1);
  s.taxable = u.Figure(kTaxable, 1);
  s.tax = u.Figure(kRegularTax, 1);
  s.state_tax = u.Figure(kResidentTax, 1);
  return s;
}

class EveryLayout : public preparer::Program_Test, public ::testing::WithParamInterface<Layout> {};

TEST_P(EveryLayout, ALongTermGainTypedOnTheFederalMainWorksheetIsTaxed) {
  const Layout l = GetParam();
  bool loaded = false;
  Shown shown;
  int columns = 0, spec_years = 0;
  const int code = Run("", [&](Hands& u) {
    New_Plan(u);
    if (l.state[0]) {
      Choose_Resident_State(u, l.state, loaded);
      ASSERT_TRUE(loaded) << "no box says the specification is loaded";
    }
    {
      Box_Answers answers(u);
      Lay_Out(u, l);
    }
    columns = gColumnCount;
    spec_years = gSpecYears(1);
    To_Federal_Main(u);
    Box_Answers answers(u);  // the notice that a capital gain is taxed at several rates
    u.Go_To(kLongTermGain, 1);
    u.Type("60000");
    u.Pause(200);
    shown = Read_First_Column(u);
    u.Picture(QString::fromStdString("layout-" + Layout_Name({l, 0}) + ".png"));
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(columns, l.option >= 2 ? 3 * l.years : l.cases * l.years);
  if (l.state[0]) {
    EXPECT_EQ(spec_years, 3) << "the Colorado specification holds 2016 to 2018";
  }
  // The Taxpayer & Spouse layout files the taxpayer's column separately.
  const Return_Figures& expected = kFigures[l.option == 3 ? 1 : 0];
  EXPECT_EQ(shown.status, expected.status);
  EXPECT_EQ(shown.agi, 60000);
  EXPECT_EQ(shown.standard, expected.standard);
  EXPECT_EQ(shown.taxable, expected.taxable);
  EXPECT_EQ(shown.tax, expected.tax);
  EXPECT_EQ(shown.state_tax, l.state[0] ? expected.colorado : 0);
}

INSTANTIATE_TEST_SUITE_P(CasesAndYears, EveryLayout, ::testing::ValuesIn(Every_Layout()), Layout_Name);

class FewerColumnsThanStateYears : public preparer::Program_Test {};

// California chosen in a new plan, then one case of two years: the gain and two exemptions typed
// for 2017 are taxed (figures at the top), and so they are again once the plan is saved and
// opened from the Open dialog.
TEST_F(FewerColumnsThanStateYears, OneCaseOfTwoYearsWithCaliforniaIsTaxedAndReopensTaxed) {
  const std::string saved = dir_ + "ONECASE.KV";
  bool loaded = false;
  Shown typed, reopened;
  const int code = Run("", [&](Hands& u) {
    New_Plan(u);
    Choose_Resident_State(u, "ca.st", loaded);
    // From here on the notices (that a capital gain is taxed at several rates, at the entry and
    // again at the calculation of the plan opened) are read and taken.
    Box_Answers answers(u);
    Lay_Out(u, {0, 1, 2, ""});
    ASSERT_EQ(gColumnCount, 2);
    To_Federal_Main(u);
    u.Go_To(kExemptions, 1);
    u.Type("2");
    u.Go_To(kLongTermGain, 1);
    u.Type("60000");
    u.Pause(200);
    typed = Read_First_Column(u);
    u.Picture("one-case-two-years-california.png");
    preparer::Save_As_And_Open(u, saved);
    EXPECT_EQ(gClientFile, saved);
    To_Federal_Main(u);
    reopened = Read_First_Column(u);
    u.Picture("one-case-two-years-california-reopened.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(loaded);
  for (const Shown* s : {&typed, &reopened}) {
    SCOPED_TRACE(s == &typed ? "typed" : "reopened");
    EXPECT_EQ(s->agi, 60000);
    EXPECT_EQ(s->standard, 12700);
    EXPECT_EQ(s->taxable, 39200);
    EXPECT_EQ(s->tax, 4951);
    EXPECT_EQ(s->state_tax, 889);
  }
}

// A minor child's plan (the parent's column and one child's, 2017) given Connecticut through
// Options > Resident State Specifications takes the parent's new entries.
//   Before the state, 150,000 of income and 4 exemptions: taxable income 150,000 - 12,700
//   - 4 x 4,050 = 121,100; 2017 Tax Rate Schedule Y-1 (taxable income of 100,000 or more):
//   10,452.50 + 25 % of (121,100 - 75,900) = 21,752.50 -> 21,753.
//   After it, 160,000 and 5 exemptions: taxable income 160,000 - 12,700 - 20,250 = 127,050; tax
//   10,452.50 + 25 % of 51,150 = 23,240. Connecticut (2017 Form CT-1040 instructions, C.G.S.
//   12-700 to 12-703): Connecticut AGI 160,000 (the federal one); Table A, the joint exemption of
//   24,000 is gone above 71,000; Table B, 3 % of 20,000 + 5 % of 80,000 + 5.5 % of 60,000
//   = 600 + 4,000 + 3,300 = 7,900; Table C, 40 for each 5,000 or part above 100,500, at most 400
//   (C.G.S. 12-700(a)(9)(B)): 400; Table D, no recapture up to 400,000; Table E, no personal tax
//   credit above 100,500: 8,300.
TEST_F(FewerColumnsThanStateYears, AMinorChildPlanGivenConnecticutTakesTheParentsNewEntries) {
  Shown before, after;
  bool loaded = false;
  const int code = Run("", [&](Hands& u) {
    // File > New Client File > Minor Child: the Assumptions dialog with one child of 2017. (Its
    // shortcut Ctrl+F4 is also a worksheet window's Close under the offscreen platform's Windows
    // key scheme, where the key does neither; on the desktop it opens the dialog.)
    auto question = u.On_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      EXPECT_TRUE(dialog->Minor_Child_Chk->isChecked());
      EXPECT_EQ(dialog->Assump_Cmb[7]->currentText(), "1");
      EXPECT_EQ(dialog->Assump_Cmb[8]->currentText(), "2017");
      QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
    });
    u.Menu('F', 'N');
    auto* submenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(submenu, nullptr) << "File > New Client File";
    for (int i = 0; i < 4 && !(submenu->activeAction() && submenu->activeAction()->text().remove('&').startsWith("Minor Child"));
         ++i)
      QTest::keyClick(submenu, Qt::Key_C);
    QTest::keyClick(submenu, Qt::Key_Return);
    u.Pause(300);
    u.Forget(question);
    ASSERT_EQ(gColumnCount, 2);
    To_Federal_Main(u);
    u.Go_To(kExemptions, 1);
    u.Type("4");
    u.Go_To(3, 1);  // Income Less Adjustments
    u.Type("150000");
    before = Read_First_Column(u);
    // Options > Resident State Specifications; Spec File > Choose New Resident State Spec, the
    // file's name typed and Enter; Close, and the box that says it is loaded answered OK.
    u.Menu('O', 'R', "Resident State Specifications");
    u.On_Modal([](QWidget* chooser_window) {
      auto* chooser = qobject_cast<Choose_State_Frm*>(chooser_window);
      ASSERT_NE(chooser, nullptr) << chooser_window->windowTitle().toStdString();
      EXPECT_TRUE(QTest::qWaitForWindowActive(chooser, 1000));
      ASSERT_TRUE(QApplication::focusWidget() && chooser->isAncestorOf(QApplication::focusWidget()));
      QTest::keyClicks(QApplication::focusWidget(), "ct.st");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    u.Menu('F', 'C', "Choose New Resident State Spec");
    u.Pause(300);
    auto box = u.On_Box([&](QMessageBox* b) {
      loaded = b->text().contains("state specification is loaded");
      Press(b, "OK");
    });
    u.Menu_Command('C');
    u.Pause(300);
    u.Forget(box);
    To_Federal_Main(u);
    u.Go_To(kExemptions, 1);
    u.Type("5");
    u.Go_To(3, 1);
    u.Type("160000");
    after = Read_First_Column(u);
    u.Picture("minor-child-connecticut.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(before.agi, 150000);
  EXPECT_EQ(before.taxable, 121100);
  EXPECT_EQ(before.tax, 21753);
  EXPECT_EQ(after.agi, 160000);
  EXPECT_EQ(after.taxable, 127050);
  EXPECT_EQ(after.tax, 23240);
  EXPECT_EQ(after.state_tax, 8300);
}

}  // namespace every_layout
