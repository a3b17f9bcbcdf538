// The resident state payments of a plan of one resident state. The preparer double-clicks the
// Resident State Payments row of the Federal Main Worksheet, which opens the Resident State
// Payments worksheet (47), and types the payments there. The calculation carries them to the
// federal return: the state tax paid in the year (row 15) goes to the Federal Main Worksheet's
// Resident State Payments row (negated, and into the total balance due), the state income taxes
// paid in the year (row 31) become the itemized deduction of state and local income taxes (the row
// of worksheet 7 that worksheet 111 feeds), and the next year sees what was paid for the year
// before. The plan saved and opened in a new program has the same figures.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/plan_generator.h"
#include "kvwin/model/KVCELLS.h"
#include "platform/forms/forms.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

using new_program::In_New_Program;

// One year of the first case as the plan's rows hold it.
struct Resident_Payments_Year {
  long state_tax = 0;        // worksheet 1 row 22, the resident state tax
  long paid_in_year = 0;     // worksheet 47 row 15
  long federal_row = 0;      // worksheet 1 row 23, the resident state payments on the federal return
  long deducted = 0;         // worksheet 7 row 10, state and local income taxes
  long prior_payments = 0;   // worksheet 47 row 20, paid for the year before
  long prior_balance = 0;    // worksheet 47 row 29, the year before's balance due paid
  long balance_less_federal = 0;  // worksheet 1 row 28 less rows 21 and 22
  int feeding_types = 0;     // worksheet 111 rows 2, 7 and 12 that are fed (type 2)
};

long Resident_Payments_Whole(basic::Int16 ws, basic::Int16 row, basic::Int16 column) {
  const double v = Cell_Value(ws, row, column);
  return basic::Is_NA(v) || basic::Is_Blank_Mark(v) ? 0 : std::lround(v);
}

// The three years of the first case, one line each.
std::string Resident_Payments_Text() {
  std::ostringstream out;
  int fed = 0;
  for (basic::Int16 r : {2, 7, 12}) fed += Row_Type_Of(111, r) == 2 ? 1 : 0;
  for (basic::Int16 c = 1; c <= 3; ++c) {
    auto at = [c](basic::Int16 ws, basic::Int16 row) { return Resident_Payments_Whole(ws, row, c); };
    out << at(1, 22) << ' ' << at(47, 15) << ' ' << at(1, 23) << ' ' << at(7, 10) << ' ' << at(47, 20) << ' '
        << at(47, 29) << ' ' << at(1, 28) - at(1, 21) - at(1, 22) << ' ' << fed << '\n';
  }
  return out.str();
}

std::vector<Resident_Payments_Year> Resident_Payments_From(const std::string& text) {
  std::vector<Resident_Payments_Year> years;
  std::istringstream in(text);
  Resident_Payments_Year y;
  while (in >> y.state_tax >> y.paid_in_year >> y.federal_row >> y.deducted >> y.prior_payments >> y.prior_balance >>
         y.balance_less_federal >> y.feeding_types)
    years.push_back(y);
  return years;
}

// The bundled sample (Oregon residents, 2016 to 2018 in each case): 3,000 of Oregon tax withheld
// in 2016 (row 9) and 1,500 of other payments in 2017 (row 14), typed on the Resident State
// Payments worksheet opened from the Federal Main Worksheet.
TEST(Resident_State_Payments, ThePaymentsTypedReachTheFederalReturnAndComeBackFromTheFile) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/RESIDENT_PAID.KV";
  const std::string typed = In_New_Program([&] {
    using namespace plan_generator;
    new_program::Open(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV");
    forms::Do_Events();
    frmWsTemplate* main = Open_Window(1);
    if (!main) return std::string("#failed\nthe Federal Main Worksheet did not open\n");
    main->Double_Click_Grid_Cell(2, 23 + 1);
    frmWsTemplate* payments = Active_Ws_Form();
    if (!payments || payments->Worksheet() != 47)
      return std::string("#failed\nthe Resident State Payments worksheet did not open from row 23\n");
    Go(9, 1);
    Type("3000{ENTER}");
    Commit_Cell_Entry(*payments);
    Go(14, 2);
    Type("1500{ENTER}");
    Commit_Cell_Entry(*payments);
    forms::Do_Events();
    const std::string figures = Resident_Payments_Text();
    new_program::Save_As(path);
    return figures;
  });
  ASSERT_EQ(new_program::Failure_Of(typed), "");
  const std::vector<Resident_Payments_Year> y = Resident_Payments_From(typed);
  ASSERT_EQ(y.size(), 3u) << typed;
  // The state's own tax of each year, from which the balances due follow.
  for (const Resident_Payments_Year& year : y) EXPECT_GT(year.state_tax, 4500) << typed;
  // Worksheet 47 in use feeds its rows of worksheet 111, which the estimate and refund steps fill.
  EXPECT_EQ(y[0].feeding_types, 3) << typed;
  // 2016, no year before: paid in the year 3,000 (row 15 = rows 8, 9, 10, 12, 13 and 14, the 3,000
  // withheld, with no overpayment applied and no balance due paid); the federal return shows -3,000
  // and its total balance due is 3,000 less; the state income taxes of the year are row 31 = row 24
  // (rows 8 + 9 + 10 + 11) = 3,000, the federal deduction.
  EXPECT_EQ(y[0].paid_in_year, 3000);
  EXPECT_EQ(y[0].federal_row, -3000);
  EXPECT_EQ(y[0].balance_less_federal, -3000);
  EXPECT_EQ(y[0].deducted, 3000);
  EXPECT_EQ(y[0].prior_payments, 0);
  EXPECT_EQ(y[0].prior_balance, 0);
  // 2017: paid in the year the 1,500 of row 14. Paid for 2016 (row 20): row 15 of 2016 = 3,000;
  // 2016's balance due paid in 2017 (row 29) = 2016's tax - 3,000, which with row 24 = 0 (row 14
  // is not in it) is row 31, the deduction.
  EXPECT_EQ(y[1].paid_in_year, 1500);
  EXPECT_EQ(y[1].federal_row, -1500);
  EXPECT_EQ(y[1].balance_less_federal, -1500);
  EXPECT_EQ(y[1].prior_payments, 3000);
  EXPECT_EQ(y[1].prior_balance, y[0].state_tax - 3000);
  EXPECT_EQ(y[1].deducted, y[0].state_tax - 3000);
  // 2018: nothing paid in the year; paid for 2017 1,500, and 2017's tax - 1,500 paid in 2018.
  EXPECT_EQ(y[2].paid_in_year, 0);
  EXPECT_EQ(y[2].federal_row, 0);
  EXPECT_EQ(y[2].balance_less_federal, 0);
  EXPECT_EQ(y[2].prior_payments, 1500);
  EXPECT_EQ(y[2].prior_balance, y[1].state_tax - 1500);
  EXPECT_EQ(y[2].deducted, y[1].state_tax - 1500);

  const std::string reopened = In_New_Program([&] {
    new_program::Open(path);
    forms::Do_Events();
    return Resident_Payments_Text();
  });
  EXPECT_EQ(reopened, typed);
}

}  // namespace
