// Connecticut Form CT-1040 of four households through the whole calculation with the issued
// specification, worked by hand from the 2016, 2017 and 2018 CT-1040 instructions (Tax Calculation
// Schedule and Tables A to E).
#include "tests/kvwin/engine/resident_states/households.h"
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace ct_households {

using namespace households;

class Connecticut : public Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household h;
  double agi;            // Tax Calculation Schedule line 1, Connecticut AGI
  double exemption;      // line 2, Table A
  double tax;            // line 11: Table B tax plus Table C and D amounts, less the Table E credit
};

TEST_F(Connecticut, FormCT1040OfFourHouseholds) {
  const Case cases[] = {
      // Single: Table A, 15,000 less 1,000 for each 1,000 above 30,000: none. 3 % x 10,000 + 5 % x
      // 40,000 = 2,300; no Table C amount below 56,500; Table E: 10 % (33,300 to 60,000): 2,070.
      {"single 2017", 2017, Single_Wage_Earner(), 50000, 0, 2070},
      {"single 2018", 2018, Single_Wage_Earner(), 50000, 0, 2070},
      {"single 2016", 2016, Single_Wage_Earner(), 50000, 0, 2070},
      // Family: Table A, 24,000 gone above 72,000. 600 + 4,000 + 5.5 % x 16,500 = 5,507.50; Table C,
      // 40 for each 5,000 or part above 100,500: 4 x 40 = 160; Table E: none above 100,500:
      // 5,667.50.
      {"family 2017", 2017, Married_Couple_Two_Children(), 116500, 0, 5667.5},
      {"family 2018", 2018, Married_Couple_Two_Children(), 116500, 0, 5667.5},
      {"family 2016", 2016, Married_Couple_Two_Children(), 116500, 0, 5667.5},
      // Retired couple: federal AGI 35,000 below 60,000: Schedule 1 line 41 subtracts all the
      // taxable benefits 5,000: 30,000. Table A: 24,000 (below 48,000): 6,000 x 3 % = 180; Table E: 75 % (24,000 to
      // 30,000): 180 - 135 = 45.
      {"retired 2017", 2017, Retired_Couple(), 30000, 24000, 45},
      {"retired 2018", 2018, Retired_Couple(), 30000, 24000, 45},
      {"retired 2016", 2016, Retired_Couple(), 30000, 24000, 45},
      // Single high earner, wages 250,000 and interest 50,000: Connecticut AGI 300,000; Table A, no
      // exemption above 44,000. Table B: 300 + 2,000 + 2,750 + 6,000 + 3,250 = 14,300 at 250,000, +
      // 6.9 % x 50,000 = 3,450 -> 17,750; Table C, the phase-out of the 3 % bracket, at its most for
      // a single return: 200; Table D, the recapture, 90 for each 5,000 or part above 200,000 (the
      // line more than 295,000, not more than 300,000: 1,800); Table E: no credit above 64,500.
      // 17,750 + 200 + 1,800 = 19,750 (the same schedules and tables in 2016, 2017 and 2018).
      {"high earner 2017", 2017, Single_High_Earner_With_Interest(), 300000, 0, 19750},
      {"high earner 2018", 2018, Single_High_Earner_With_Interest(), 300000, 0, 19750},
      {"high earner 2016", 2016, Single_High_Earner_With_Interest(), 300000, 0, 19750},
  };
  for (const Case& k : cases) {
    Begin("CT.ST", k.year, k.h);
    Activate_Worksheet("62");
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(48, 6), k.agi) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 8), k.exemption) << k.what;
    EXPECT_DOUBLE_EQ(Cell(48, 11), k.agi - k.exemption) << k.what;
    EXPECT_NEAR(Cell(48, 22), k.tax, 0.5) << k.what;
  }
}

// Head of household, wages 20,000, one child under 17, the federal earned income credit computed
// (the Connecticut earned income tax credit is refundable and left out). Tax Calculation Schedule:
// line 1 20,000; line 2, Table A, the head of household exemption 19,000 (not reduced up to
// 38,000); line 3 1,000; line 4, Table B, 3 % x 1,000 = 30; no Table C or D amounts; Table E, head
// of household more than 19,000 and not more than 24,000: .75, 22.50; line 11 7.50. The same
// schedules and tables each year.
TEST_F(Connecticut, HeadOfHouseholdWithLowIncome) {
  for (int year : {2016, 2017, 2018}) {
    const std::string what = "head of household " + std::to_string(year);
    Begin("CT.ST", year, low_income_head::Head_Of_Household_Low_Income());
    Activate_Worksheet("62");
    for (const auto& e : low_income_head::Earned_Income_Credit_Entries()) Enter(e.ws, e.row, 1, e.amount);
    Calculate();
    EXPECT_DOUBLE_EQ(Cell(48, 6), 20000) << what;
    EXPECT_DOUBLE_EQ(Cell(48, 8), 19000) << what << ": Table A";
    EXPECT_DOUBLE_EQ(Cell(48, 11), 1000) << what;
    EXPECT_NEAR(Cell(48, 13), 30, 0.5) << what << ": Table B";
    EXPECT_NEAR(Cell(48, 22), 7.50, 0.5) << what << ": line 11";
  }
}

}  // namespace ct_households
