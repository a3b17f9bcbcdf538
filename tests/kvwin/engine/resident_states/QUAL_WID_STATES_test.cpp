// A qualifying widow(er) on the federal return takes the filing status the state gives a surviving
// spouse, and the schedule of that status: a state without a status of its own for a surviving
// spouse names one (the specification's Filing Status, Qual-Wid), and the others file jointly.
//   New Hampshire (Form DP-10 line 6, RSA 77:5): a surviving spouse is not married and files as an
//     individual: 2,400 of exemption, not the joint 4,800.
//   Tennessee (Form INC 250, Tenn. Code Ann. 67-2-104): the individual exemption of 1,250, not the
//     joint 2,500.
//   Wisconsin (Form 1 instructions, filing status; the Department of Revenue's list of Wisconsin
//     filing statuses: single, married filing jointly, married filing separately, head of
//     household): a federal qualifying widow(er) with a dependent child files as head of household.
//   California (Form 540 Schedule Y, married/RDP filing jointly and qualifying widow(er)), Maine
//     (rate schedule #3, married filing jointly and surviving spouses) and Nebraska (the rate
//     schedule of married filing jointly and qualifying widow(er)): taxed as a joint return.
#include "tests/kvwin/engine/resident_states/households.h"

namespace qual_wid_states {
using namespace households;

class Qualifying_Widow : public Household_Plan {
 protected:
  // The household with the federal filing status given, the state filing status left to the
  // program, as a preparer leaves it; the state's net tax.
  double State_Tax(const std::string& spec, int year, Household h, double federal_status, double* state_status = nullptr) {
    h.status = federal_status;
    Start(year, 1);
    Load_Spec(spec);
    EXPECT_EQ(gLoadFailed, 0) << spec;
    Enter_Household(h, 1);
    Setup_State_Worksheets();
    Calculate();
    if (state_status) *state_status = gCellValues(48, 1, 1);
    return gCellValues(48, 22, 1);
  }
};

TEST_F(Qualifying_Widow, TakesTheStatesFilingStatusForASurvivingSpouse) {
  Household widow = Single_Wage_Earner();
  widow.exemptions = 2;
  widow.children = 1;
  widow.interest = 4000;
  widow.dividends = 6000;
  struct Case {
    const char* spec;
    int year;
    double status;  // the state filing status of a federal qualifying widow(er)
    double tax;     // worked from the form; 0: the tax of the same household filing with that status
  } cases[] = {
      // 4,000 + 6,000 = 10,000 - 2,400 = 7,600 x 5 % = 380 (jointly 5,200 x 5 % = 260).
      {"NH.ST", 2018, 1, 380},
      {"NH.ST", 2016, 1, 380},
      // Dividends 6,000 - 1,250 = 4,750 x 3 % = 142.50 (2018), x 4 % = 190 (2017).
      {"TN.ST", 2018, 1, 143},
      {"TN.ST", 2017, 1, 190},
      {"WI.ST", 2018, 4, 0},
      {"WI.ST", 2016, 4, 0},
      {"CA.ST", 2018, 2, 0},
      {"ME.ST", 2018, 2, 0},
      {"ME.ST", 2017, 2, 0},
      {"NE.ST", 2018, 2, 0},
      {"NE.ST", 2016, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.spec) + " " + std::to_string(c.year));
    double status = 0;
    const double tax = State_Tax(c.spec, c.year, widow, 7, &status);
    EXPECT_EQ(status, c.status);
    EXPECT_GT(tax, 0);
    if (c.tax != 0)
      EXPECT_NEAR(tax, c.tax, 0.005);
    else
      EXPECT_NEAR(tax, State_Tax(c.spec, c.year, widow, c.status), 0.005) << "taxed as the status it files with";
  }
}

}  // namespace qual_wid_states
