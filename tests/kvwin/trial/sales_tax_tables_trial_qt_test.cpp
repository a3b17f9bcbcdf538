// The table method of the general sales tax deduction in the real program, on a new plan of one
// case and one year, 2018: Itemized Deductions, W on General Sales Taxes, the Sales Tax Deduction
// worksheet with the income for the tables and the state chosen from its list.
//
// The utility library carries only part of the optional sales tax tables. A state whose table of
// the year it does not carry leaves the table amount at 0; the preparer is told so once (which
// state, which year, and that the taxes paid go on Sales Taxes Actually Paid), not at every
// recalculation after; a plan opened is told afresh. A state and income the library carries are
// told nothing.
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <string>
#include <utility>
#include <vector>

#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace sales_tax_tables {

using preparer::Hands;

constexpr int kSalesTaxWs = 165;
constexpr int kIncomeEntry = 4, kState = 7, kStateTable = 8, kStateRate = 14, kLocalRate = 15, kLocalTax = 16,
              kSalesTaxDeduction = 35;
constexpr int kGeneralSalesTaxes = 16;  // Itemized Deductions
constexpr const char* kNotCarried = "does not carry the optional sales tax table";

// Text to the focused widget, a key at a time.
void Keys(Hands& u, const char* text) {
  for (const char* c = text; *c; ++c) {
    QTest::keyClicks(u.Keyboard(), QString(QChar(*c)));
    u.Pause(30);
  }
  u.Pause(60);
}

// File > New Client File, then Assumptions: one case, one year, the first year given, OK.
void New_Plan_Of(Hands& u, preparer::Boxes& boxes, int year) {
  preparer::Answer_Boxes(u.Main(), boxes);
  u.New_Client_File();
  u.Pause(300);
  u.On_Modal([year](QWidget* modal) {
    auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
    ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
    // The counts and the first year stepped with the arrow keys.
    for (auto [combo, wanted] : {std::pair{dialog->Assump_Cmb[1], 1}, std::pair{dialog->Assump_Cmb[2], 1},
                                 std::pair{dialog->Assump_Cmb[3], year}})
      for (int i = 0; i < 40 && combo->isEnabled() && combo->currentText().toInt() != wanted; ++i)
        QTest::keyClick(combo, combo->currentText().toInt() < wanted ? Qt::Key_Down : Qt::Key_Up);
    QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
  });
  u.Menu_Command('A');
  u.Pause(300);
}

// Until the boxes a calculation put up are answered and the main window is back in front (as the
// last box closes, which may take a moment).
void To_Front(Hands& u) {
  QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000);
  u.Pause(200);
  u.Main().activateWindow();
  EXPECT_TRUE(u.Wait_Active(&u.Main()));
}

// The preparer clicks into a cell of the first column of the active worksheet window to go on
// typing there.
void Back_To_Cell(Hands& u, int data_row) {
  To_Front(u);
  u.Click_Cell(2, data_row + 1);
}

// A new plan of the year with four exemptions on Federal Main; Itemized Deductions, W on
// General Sales Taxes: the Sales Tax Deduction worksheet is the active window.
void Household_Of_Four(Hands& u, preparer::Boxes& boxes, int year) {
  New_Plan_Of(u, boxes, year);
  ASSERT_EQ(gFirstYear, year);
  u.Open_From_List("Federal Main Worksheet");
  ASSERT_EQ(u.Title().find("Federal Main Worksheet"), 0u) << u.Title();
  To_Front(u);
  u.Go_To(2, 1);
  u.Type("4");  // Number of Exemptions
  To_Front(u);
  u.Open_From_List("Itemized Deductions");
  ASSERT_EQ(u.Title().find("Itemized Deductions"), 0u) << u.Title();
  To_Front(u);
  u.Go_To(kGeneralSalesTaxes, 1);
  u.Key(Qt::Key_W);
  u.Pause(400);
}

// The state of the first part of the year chosen as a preparer does: F4 drops the list, the
// arrows walk it to the state, Enter takes it and the next Enter leaves the cell.
void Choose_State(Hands& u, const QString& code) {
  if (u.Row() != kState || u.Column() != 1) u.Go_To(kState, 1);
  QTimer::singleShot(200, [code] {
    auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!list) return;
    for (int i = 0; i < 60; ++i) {
      QAction* at = list->activeAction();
      if (at && at->text().remove('&').trimmed() == code) break;
      QTest::keyClick(list, Qt::Key_Down);
    }
    QTest::keyClick(list, Qt::Key_Return);
  });
  QTest::keyClick(u.Keyboard(), Qt::Key_F4);
  u.Pause(400);
  QTest::keyClick(u.Keyboard(), Qt::Key_Return);
  u.Pause(400);
}


// An entry typed into a cell of the first column, with Enter.
void Enter(Hands& u, int data_row, const char* text) {
  Back_To_Cell(u, data_row);
  Keys(u, text);
  QTest::keyClick(u.Keyboard(), Qt::Key_Return);
  u.Pause(400);
}

size_t Not_Carried_Notices(const preparer::Boxes& boxes, size_t from, const char* naming = "") {
  size_t n = 0;
  for (size_t i = from; i < boxes.notices.size(); ++i)
    if (boxes.notices[i].find(kNotCarried) != std::string::npos && boxes.notices[i].find(naming) != std::string::npos)
      ++n;
  return n;
}

class SalesTaxTables : public preparer::Program_Test {};

// A household of four with 65,000 of income for the tables in 2018. Texas is carried: IRS,
// Instructions for Schedule A (Form 1040) 2018, "2018 Optional State Sales Tax Tables", page 16,
// Texas, income $60,000 to $70,000, family size 4: 951; the deduction is that amount, nothing
// told. New York's 2018 table is not carried by this release: the table amount stands at 0 and
// the preparer is told once, naming New York and 2018, while a new income for the tables and a
// second choice of New York recalculate the plan without telling it again.
TEST_F(SalesTaxTables, AStateWhoseTableIsNotCarriedIsToldOnceAndACarriedOneNothing) {
  struct Step {
    const char* name;
    const char* state;     // chosen on the worksheet, or "" for an income typed
    const char* income;    // typed on Other Income - Entry, or ""
    size_t expected_told, expected_naming;  // notices of tables not carried; those naming New York, 2018
    double table = -1, deduction = -1;
  };
  std::vector<Step> steps = {{"Texas, a carried band", "TX", "65000", 0, 0},
                             {"New York, not carried", "NY", "", 1, 1},
                             {"a new income for the tables", "", "66000", 0, 0},
                             {"New York chosen again", "NY", "", 0, 0}};
  std::vector<size_t> told(steps.size()), told_naming(steps.size());
  double family = -1;
  const std::string saved = dir_ + "HOUSEHOLD.KV";
  std::string reopened;
  size_t open_from = 0, told_after_open = 9;
  double family_after_open[2] = {-1, -1};
  preparer::Boxes boxes;
  const int code = Run("", [&](Hands& u) {
    Household_Of_Four(u, boxes, 2018);
    ASSERT_EQ(u.Title().find("Sales Tax Deduction"), 0u) << u.Title();
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& step = steps[i];
      const size_t before = boxes.notices.size();
      To_Front(u);
      if (*step.income) {
        u.Go_To(kIncomeEntry, 1);
        Keys(u, step.income);
        QTest::keyClick(u.Keyboard(), Qt::Key_Return);
        u.Pause(400);
      }
      if (*step.state) Choose_State(u, step.state);
      told[i] = Not_Carried_Notices(boxes, before);
      told_naming[i] = Not_Carried_Notices(boxes, before, "New York, 2018");
      steps[i].table = Cell_Value(kSalesTaxWs, kStateTable, 1);
      steps[i].deduction = Cell_Value(kSalesTaxWs, kSalesTaxDeduction, 1);
      if (i == 0) u.Picture("sales-tax-texas-2018.png");
    }
    family = Cell_Value(kSalesTaxWs, 6, 1);
    u.Picture("sales-tax-new-york-2018.png");
    open_from = boxes.notices.size();
    // The plan saved and opened again is read afresh: it is told once more, by its open, and not
    // by the recalculations after it.
    To_Front(u);
    preparer::Save_As_And_Open(u, saved);
    reopened = gClientFile;
    // A family of five, then of four again.
    const char* exemptions[2] = {"5", "4"};
    for (int i = 0; i < 2; ++i) {
      To_Front(u);
      u.Open_From_List("Federal Main Worksheet");
      To_Front(u);
      u.Go_To(2, 1);
      u.Type(exemptions[i]);
      To_Front(u);
      family_after_open[i] = Cell_Value(kSalesTaxWs, 6, 1);
    }
    told_after_open = Not_Carried_Notices(boxes, open_from, "New York, 2018");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(family, 4);
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(told[i], steps[i].expected_told) << steps[i].name;
    EXPECT_EQ(told_naming[i], steps[i].expected_naming) << steps[i].name;
  }
  EXPECT_EQ(steps[0].table, 951) << steps[0].name;
  EXPECT_EQ(steps[0].deduction, 951) << steps[0].name;
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i].table, 0) << steps[i].name;
  EXPECT_EQ(reopened, saved);
  EXPECT_EQ(told_after_open, 1u) << "the plan opened again and recalculated twice";
  EXPECT_EQ(family_after_open[0], 5);
  EXPECT_EQ(family_after_open[1], 4);
  EXPECT_TRUE(boxes.errors.empty());
}

// A local rate with no local table is worked from the state's rate (the local tax is the state
// amount times the local rate over the state rate). Alabama, 2015, a household of four with
// 15,000 of income for the tables: the state amount is carried (the 2015 table, income below
// 20,000, family size 4: 306, as the tables' own tests give it), the 2015 Alabama rate is not,
// so a local rate of 4 leaves the local tax at 0: told once, naming Alabama and 2015.
TEST_F(SalesTaxTables, ALocalTaxWorkedFromAStateRateNotCarriedIsTold) {
  size_t told_for_amount = 9, told_for_rate = 9, told_again = 9;
  double table = -1, rate = -1, local_rate = -1, local_tax = -1, income = -1;
  preparer::Boxes boxes;
  const int code = Run("", [&](Hands& u) {
    Household_Of_Four(u, boxes, 2015);
    ASSERT_EQ(u.Title().find("Sales Tax Deduction"), 0u) << u.Title();
    size_t before = boxes.notices.size();
    Enter(u, kIncomeEntry, "15000");
    Back_To_Cell(u, kState);
    Choose_State(u, "AL");
    told_for_amount = Not_Carried_Notices(boxes, before);
    before = boxes.notices.size();
    Enter(u, kLocalRate, "4");
    told_for_rate = Not_Carried_Notices(boxes, before, "Alabama, 2015");
    before = boxes.notices.size();
    Enter(u, kIncomeEntry, "16000");
    told_again = Not_Carried_Notices(boxes, before);
    income = Cell_Value(kSalesTaxWs, 5, 1);
    table = Cell_Value(kSalesTaxWs, kStateTable, 1);
    rate = Cell_Value(kSalesTaxWs, kStateRate, 1);
    local_rate = Cell_Value(kSalesTaxWs, kLocalRate, 1);
    local_tax = Cell_Value(kSalesTaxWs, kLocalTax, 1);
    u.Picture("sales-tax-alabama-2015.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(income, 16000);
  EXPECT_EQ(table, 306);
  EXPECT_EQ(told_for_amount, 0u) << "the state amount is carried";
  EXPECT_EQ(rate, 0);
  EXPECT_EQ(local_rate, 4);
  EXPECT_EQ(local_tax, 0);
  EXPECT_EQ(told_for_rate, 1u) << "the local tax stands at 0 for want of the state rate";
  EXPECT_EQ(told_again, 0u);
  EXPECT_TRUE(boxes.errors.empty());
}

}  // namespace sales_tax_tables
