// The state payments a preparer types count where the plan sums the state income taxes, in the
// running program: the bundled sample opened with File > Open Client File, a nonresident state
// chosen in the Assumptions dialog (New Jersey with the New York Nonresident box ticked, or
// California alone), State Estimates and Refunds opened from the worksheet list and looked at,
// the state's payments worksheet opened with W from its payments row of the Federal Main
// Worksheet and a withholding of 5,000 typed into the first column; the plan then saved with File > Save Client File As and opened with File > Open.
//
// The first column is 2016, the plan's first year: no payment of the year before comes in, and
// nothing is paid in the year beyond what is typed. The payments worksheet's "State Tax Paid in
// the Year" is its estimates, withholding and other payments (8 + 9 + 10 + 12 + 13 + 14): 5,000;
// the amount for the year is the estimates, withholding, other payments and balance due of the
// year (rows 8, 9, 10 and 11): 5,000. State Estimates and Refunds carries both on the state's
// rows: "... Tax Paid in the Year" and "... Tax Paid for the Year".
#include <QApplication>

#include <string>

#include "tests/kvwin/plan_reopen/plan_reopen_trial.h"

namespace {

using preparer::Hands;

constexpr int kWithheldRow = 9;  // of the New York and the nonresident state payments worksheets

struct Payments_Case {
  const char* spec;        // the nonresident specification picked in the chooser
  bool new_york;           // the New York Nonresident box ticked
  int federal_payments_row;  // Federal Main Worksheet: the state's payments, which open the worksheet
  const char* worksheet;   // the payments worksheet, by its window title
  int paid_in_year_row;    // State Estimates and Refunds: the state's tax paid in the year
  int paid_for_year_row;   // and for the year
};

class StatePayments : public plan_reopen::Trial {
 protected:
  // The two figures of State Estimates and Refunds in the first column, after the withholding was
  // typed, and again in the plan saved and opened.
  void Run_Case(const Payments_Case& k) {
    double in_year = -1, for_year = -1, in_year_opened = -1, for_year_opened = -1;
    const std::string saved = dir_ + "PAYMENTS.KV";
    const int code = Run("", [&](Hands& u) {
      const Boxes_Taken_Until_Done taken{*this};
      Take_Boxes(u);
      Open_Sample(u);
      Choose_Nonresident_State(u, k.spec, k.new_york);
      // The state income taxes looked at; then the state's payments worksheet opened with W from
      // its payments row on the Federal Main Worksheet.
      u.Open_From_List("State Estimates and Refunds");
      ASSERT_EQ(u.Title().rfind("State Estimates and Refunds", 0), 0u) << u.Title();
      u.Open_From_List("Federal Main Worksheet");
      u.Go_To(k.federal_payments_row, 1);
      u.Key(Qt::Key_W);
      u.Pause(300);
      ASSERT_EQ(u.Title().rfind(k.worksheet, 0), 0u) << u.Title();
      u.Go_To(kWithheldRow, 1);
      u.Type("5000");
      ASSERT_EQ(u.Figure(kWithheldRow, 1), 5000);
      u.Open_From_List("State Estimates and Refunds");
      in_year = u.Figure(k.paid_in_year_row, 1);
      for_year = u.Figure(k.paid_for_year_row, 1);
      u.Picture(QString("state-payments-%1.png").arg(k.new_york ? "new-york" : "nonresident"));
      preparer::Save_As_And_Open(u, saved);
      ASSERT_EQ(gClientFile, saved);
      u.Open_From_List("State Estimates and Refunds");
      in_year_opened = u.Figure(k.paid_in_year_row, 1);
      for_year_opened = u.Figure(k.paid_for_year_row, 1);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(in_year, 5000) << "tax paid in the year";
    EXPECT_EQ(for_year, 5000) << "tax paid for the year";
    EXPECT_EQ(in_year_opened, 5000) << "tax paid in the year, the plan opened";
    EXPECT_EQ(for_year_opened, 5000) << "tax paid for the year, the plan opened";
  }
};

// New York's withholding reaches State Estimates and Refunds' New York rows (3 and 8).
TEST_F(StatePayments, NewYorkWithholdingTypedAfterTheStateTaxesWereLookedAtCounts) {
  Run_Case({"nj.nr", true, 25, "New York Payments", 3, 8});
}

// The nonresident state's withholding reaches its rows (4 and 9).
TEST_F(StatePayments, NonresidentWithholdingTypedAfterTheStateTaxesWereLookedAtCounts) {
  Run_Case({"ca.nr", false, 27, "Nonresident State Payments", 4, 9});
}

}  // namespace
