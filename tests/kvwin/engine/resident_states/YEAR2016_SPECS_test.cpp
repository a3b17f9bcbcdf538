// The issued specifications of Alabama to Michigan carry 2016 beside 2017 and 2018: a plan of 2016
// to 2018, as the bundled sample plan is laid out, computes the state tax of every column, resident
// and nonresident, without the message that a column's tax year has no specification year.
#include <string>

#include "kvwin/engine/nonresident_states/KVNRSTEPS.h"
#include "tests/kvwin/engine/resident_states/state_plan.h"

namespace specs_of_2016 {

const char* const kStates2016[] = {"AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "GA", "HI", "IA",
                                   "ID", "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI"};

class Specifications_Of_2016 : public State_Plan {
 protected:
  // A single filer with 50,000 of wages in each column of the plan.
  static void Single_Wage_Earner_Columns(Int16 columns) {
    for (Int16 c = 1; c <= columns; ++c) {
      Enter(1, 1, c, 1);
      Enter(1, 2, c, 1);
      Enter(9, 1, c, 50000);
      Enter(48, 1, c, 1);
      Enter(49, 1, c, 1);
    }
  }
  bool Queued_Message(Int16 code) const {
    for (int i = 1; i <= 10 && i <= gCalcMessageCount; ++i)
      if (gCalcMessages(i) == code) return true;
    return false;
  }
};

TEST_F(Specifications_Of_2016, EachResidentSpecificationTaxesEveryColumnOfA2016To2018Plan) {
  for (const char* state : kStates2016) {
    const std::string spec = std::string(state) + ".ST";
    SCOPED_TRACE(spec);
    Start(2016, 3);
    Load_Spec(spec);
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    EXPECT_EQ(gSpecFirstYear(1), 2016);
    EXPECT_EQ(gSpecYears(1), 3);
    Setup_State_Worksheets();
    Single_Wage_Earner_Columns(3);
    for (const char* ws : {"59", "62", "51"}) Activate_Worksheet(ws);
    boxes_.clear();
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_.front());
    EXPECT_FALSE(Queued_Message(kMsgNoStateYear));
    for (Int16 c = 1; c <= 3; ++c) {
      EXPECT_GT(gCellValues(48, 22, c), 0) << "column " << c;
      EXPECT_LT(gCellValues(48, 22, c), 50000 * 0.1) << "column " << c;
    }
  }
}

TEST_F(Specifications_Of_2016, EachNonresidentSpecificationTaxesEveryColumnOfA2016To2018Plan) {
  for (const char* state : kStates2016) {
    if (std::string(state) == "DC") continue;  // the District taxes no nonresident
    const std::string spec = std::string(state) + ".NR";
    // A resident of another state of the list, who earned 20,000 of the 50,000 in this one.
    const std::string resident = std::string(state) == "IL" ? "IN.ST" : "IL.ST";
    SCOPED_TRACE(spec);
    Start(2016, 3);
    Load_Spec(resident);
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    Load_Nonresident_Spec_File(std::string(KV_TEST_BIN_DIR) + "/" + spec);
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    EXPECT_EQ(gSpecFirstYear(2), 2016);
    EXPECT_EQ(gSpecYears(2), 3);
    gColumnCount = 3;
    Activate_Specification_Worksheets();
    Single_Wage_Earner_Columns(3);
    for (Int16 c = 1; c <= 3; ++c) {
      Enter(148, 1, c, 1);
      Enter(103, 9, c, 20000);
      Enter(149, 1, c, 1);
    }
    boxes_.clear();
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_.front());
    EXPECT_FALSE(Queued_Message(kMsgNoStateYear));
    EXPECT_FALSE(Queued_Message(kMsgNoNrStateYear));
    for (Int16 c = 1; c <= 3; ++c) EXPECT_GT(gCellValues(148, 30, c), 0) << "column " << c;
  }
}

TEST_F(Specifications_Of_2016, NonresidentReturnsOf2016ComputeThePublishedTax) {
  // 2016 joint returns of an Indiana resident couple, wages 50,000 each (or 30,000 and 50,000), the
  // taxpayer's earned in the nonresident state.
  const struct {
    const char* nonresident;
    double taxpayer_wages, spouse_wages, tax;
    const char* how;
  } cases[] = {
      // Illinois, 2016 Schedule NR: base income 50 % Illinois, the exemption allowance prorated:
      // (100,000 - 2 x 2,175) x 50 % = 47,825 x 3.75 % = 1,793.44.
      {"IL.NR", 50000, 50000, 1793, "47,825 x 3.75 % = 1,793.44"},
      // Michigan, 2016 Schedule NR: 30,000 of 80,000 Michigan income, the exemptions prorated:
      // (80,000 - 2 x 4,000) x 37.5 % = 27,000 x 4.25 % = 1,147.50.
      {"MI.NR", 30000, 50000, 1148, "27,000 x 4.25 % = 1,147.50"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.nonresident);
    Start(2016, 1);
    Load_Spec("IN.ST");
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    Load_Nonresident_Spec_File(std::string(KV_TEST_BIN_DIR) + "/" + k.nonresident);
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    gColumnCount = 1;
    Activate_Specification_Worksheets();
    Enter(1, 1, 1, 2);
    Enter(9, 1, 1, k.taxpayer_wages);
    Enter(9, 7, 1, k.spouse_wages);
    Enter(48, 1, 1, 2);
    Enter(148, 1, 1, 2);
    Enter(103, 2, 1, 2);
    Enter(149, 1, 1, 2);
    boxes_.clear();
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_.front());
    EXPECT_NEAR(gCellValues(148, 30, 1), k.tax, 0.5) << k.how;
  }
}

}  // namespace specs_of_2016
