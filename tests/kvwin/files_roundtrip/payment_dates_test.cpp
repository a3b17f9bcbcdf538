// The payment dates of the underpayment worksheet (32) typed in a year other than the column's, as
// a preparer types a payment of the wrong year: the plan saved and opened with File Open in a new
// program holds the dates typed and the due dates as they were saved; the open moves no date.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/plan_generator.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVAPPLY.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/plan/KVSTSPECS.h"
#include "kvwin/worksheet/KVLAYOUT.h"
#include "tests/kvwin/files_roundtrip/new_program.h"
#include "tests/kvwin/files_roundtrip/state_choosers.h"

namespace {

using basic::Int16;

// The Assumptions dialog's OK and the layout the main window applies after it.
void Payment_Plan_OK(Assumptions_Form& f) {
  Assumptions_OK(f);
  if (!f.unloaded) {
    ADD_FAILURE() << "the Assumptions dialog refused its OK";
    Assumptions_Cancel(f);
  }
  Apply_Cases_Years_Layout();
}

// A 2018 plan: one column of one state, or a multi-nonresident analysis of the resident state the
// chooser offers with California and Arizona (four columns, the last the totals).
void Payment_Plan_Of_2018(bool multi_nonresident) {
  Assumptions_Form f;
  Assumptions_Load(f);
  if (multi_nonresident) {
    Set_Multi_Nonresident(f, true);
    state_choosers::Pick(f, 4, "2018");
    state_choosers::Choose_Nonresident_States(f, {"CA.NR", "AZ.NR"});
  } else {
    state_choosers::Pick(f, 2, "1");
    state_choosers::Pick(f, 3, "2018");
  }
  Payment_Plan_OK(f);
}

// Every cell of worksheet 32 that holds a value, a line each: the dates, the payments and the
// penalty of every column.
std::string Underpayment_Cells() {
  std::ostringstream out;
  out.precision(10);
  for (Int16 c = 1; c <= gColumnCount; ++c)
    for (Int16 r = 1; r <= gWorksheetRowCount(32); ++r)
      if (const double v = Cell_Value(32, r, c); v != 0) out << "32." << r << " column " << c << " = " << v << "\n";
  return out.str();
}

// The lines of two listings that differ, "" when none.
std::string Differing_Underpayment_Lines(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string l, m, out;
  while (std::getline(x, l)) {
    if (!std::getline(y, m)) m = "(nothing)";
    if (l != m) out += l + " | " + m + "\n";
  }
  while (std::getline(y, m)) out += "(nothing) | " + m + "\n";
  return out;
}

struct Payment_Date_Case {
  const char* name;
  bool multi_nonresident;
  const char* typed;  // the keys of the date typed in row 27 (estimated payment 1), column 1
  double stored;      // the date stored: year + month / 100 + day / 10000
};

const Payment_Date_Case kPaymentDateCases[] = {
    {"an earlier year, several states", true, "04022011", 2011.0402},
    {"the following year, several states", true, "01152019", 2019.0115},
    {"an earlier year, one state", false, "04022011", 2011.0402},
};

class Payment_Dates_Test : public ::testing::TestWithParam<Payment_Date_Case> {};
void PrintTo(const Payment_Date_Case& c, std::ostream* out) { *out << c.name; }

TEST_P(Payment_Dates_Test, OfAnotherYearAreTheDatesOfThePlanOpened) {
  const Payment_Date_Case& c = GetParam();
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/PAYMENT_DATES.KV";
  const std::string saved = new_program::In_New_Program([&] {
    plan_generator::Open_Window(1);
    Payment_Plan_Of_2018(c.multi_nonresident);
    if (!plan_generator::Open_Window(32)) return std::string("#failed\nworksheet 32 did not open\n");
    plan_generator::Go(27, 1);
    plan_generator::Type(std::string(c.typed) + "{ENTER}");
    plan_generator::Go(38, 1);
    plan_generator::Type("15000{ENTER}");
    const double typed = Cell_Value(32, 27, 1);
    new_program::Save_As(path);
    std::ostringstream head;
    head.precision(10);
    head << "typed " << typed << "\n";
    return head.str() + Underpayment_Cells();
  });
  const std::string opened = new_program::In_New_Program([&] {
    new_program::Open(path);
    return Underpayment_Cells();
  });
  ASSERT_EQ(new_program::Failure_Of(saved), "");
  ASSERT_EQ(new_program::Failure_Of(opened), "");
  std::ostringstream typed;
  typed.precision(10);
  typed << "typed " << c.stored << "\n";
  ASSERT_EQ(saved.substr(0, saved.find('\n') + 1), typed.str());
  EXPECT_EQ(Differing_Underpayment_Lines(saved.substr(saved.find('\n') + 1), opened), "") << "saved | opened";
}

INSTANTIATE_TEST_SUITE_P(Underpayment, Payment_Dates_Test, ::testing::ValuesIn(kPaymentDateCases),
                         [](const auto& info) {
                           std::string n;
                           for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

}  // namespace
