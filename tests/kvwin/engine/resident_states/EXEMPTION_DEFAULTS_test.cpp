// A plan whose state is chosen after the federal entries counts the exemptions of the state
// return from the federal worksheets the way the state's form counts them: the taxpayer and
// spouse, the dependents, the boxes for age 65 and blindness, a head of household's own amount, the
// children of the child tax credit.
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace exemption_defaults {
using namespace households;

class State_Exemption_Defaults : public Household_Plan {};

TEST_F(State_Exemption_Defaults, ANewPlanCountsTheExemptionsAsEachStateFormDoes) {
  struct Defaulted {
    const char* spec;
    int year;
    const char* what;  // the household and the form lines that count it
    Household h;
    double kinds[5];   // worksheet 49 rows 1 to 5 as the plan fills them
  };
  const Household head = low_income_head::Head_Of_Household_Low_Income();
  const Defaulted cases[] = {
      // MO-1040 lines 11 to 13: 2,100 for each spouse, 1,200 for each dependent, 1,400 more for a
      // head of household.
      {"MO.ST", 2017, "family, MO-1040", Married_Couple_Two_Children(), {2, 2, 0, 0, 0}},
      {"MO.ST", 2017, "head of household, MO-1040", head, {1, 1, 1, 0, 0}},
      // Form 80-105: 6,000 each spouse, 1,500 each dependent and each box for age, 2,000 more for a
      // head of family.
      {"MS.ST", 2018, "retired couple, Form 80-105", Retired_Couple(), {2, 0, 2, 0, 0}},
      {"MS.ST", 2018, "head of household, Form 80-105", head, {1, 1, 0, 1, 0}},
      // Form 2 (15-30-2114): one exemption for each person and each box for age or blindness.
      {"MT.ST", 2017, "retired couple, Form 2", Retired_Couple(), {4, 0, 0, 0, 0}},
      // NJ-1040 lines 6 to 8: each spouse, each box for age, each dependent.
      {"NJ.ST", 2018, "family, NJ-1040", Married_Couple_Two_Children(), {2, 2, 0, 0, 0}},
      {"NJ.ST", 2018, "retired couple, NJ-1040", Retired_Couple(), {2, 0, 2, 0, 0}},
      // DP-10 line 7: the taxpayer and the spouse 65 or older.
      {"NH.ST", 2018, "retired couple, DP-10", Retired_Couple(30000), {0, 0, 2, 0, 0}},
      // IT-201 line 36: the dependents.
      {"NY.ST", 2018, "family, IT-201", Married_Couple_Two_Children(), {0, 2, 0, 0, 0}},
      // D-400: the child of the 2017 credit and of the 2018 deduction.
      {"NC.ST", 2017, "head of household, D-400", head, {0, 1, 0, 0, 0}},
      // TC-40 line 11 of 2018: the children of the federal child tax credit.
      {"UT.ST", 2018, "family, TC-40", Married_Couple_Two_Children(), {4, 2, 0, 0, 0}},
      // Form 760 line 12: each federal exemption and each box for age.
      {"VA.ST", 2018, "retired couple, Form 760", Retired_Couple(), {2, 0, 2, 0, 0}},
      // OR-40: an exemption credit for each federal exemption.
      {"OR.ST", 2016, "family, OR-40", Married_Couple_Two_Children(), {4, 0, 0, 0, 0}},
  };
  for (const Defaulted& k : cases) {
    SCOPED_TRACE(std::string(k.spec) + " " + std::to_string(k.year) + ": " + k.what);
    Start(k.year, 1);
    Load_Spec(k.spec);
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    Enter_Household(k.h, 1);
    Setup_State_Worksheets();
    Activate_Worksheet("62");
    Calculate();
    for (Int16 r = 1; r <= 5; ++r) EXPECT_EQ(Cell(49, r), k.kinds[r - 1]) << "kind " << r;
  }
}

// The counts the plan fills carry through to the tax: the New Hampshire couple of 65 with 30,000
// of interest, DP-10 2018: 30,000 - 4,800 - 2 x 1,200 = 22,800 x 5 % = 1,140; the Missouri head of
// household of 2017: 20,000 - 9,350 - (2,100 + 1,200 + 1,400) = 5,950: 125 + 4 % x 910 = 161.
TEST_F(State_Exemption_Defaults, TheCountsThePlanFillsGiveTheFormsTax) {
  struct Taxed {
    const char* spec;
    int year;
    Household h;
    double tax;
  };
  const Taxed cases[] = {{"NH.ST", 2018, Retired_Couple(30000), 1140},
                         {"MO.ST", 2017, low_income_head::Head_Of_Household_Low_Income(), 161}};
  for (const Taxed& k : cases) {
    SCOPED_TRACE(k.spec);
    Start(k.year, 1);
    Load_Spec(k.spec);
    Enter_Household(k.h, 1);
    Setup_State_Worksheets();
    for (const char* ws : {"49", "59", "60", "62"}) Activate_Worksheet(ws);
    Calculate();
    EXPECT_NEAR(Cell(48, 22), k.tax, 0.5);
  }
}

}  // namespace exemption_defaults
