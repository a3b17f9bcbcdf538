// Kentucky resident tax of four households, 2016 to 2018, worked by hand from the Form 740
// instructions of each year: the tax rate schedule of 2016 and 2017 and the 5 % of 2018, the
// standard deduction (2,460; 2,480; 2,530), Schedule M (taxable social security and the pension
// income exclusion of Schedule P subtracted), Schedule A (2016 and 2017: federal itemized
// deductions less state and local income taxes; 2018: contributions and mortgage interest only),
// and the personal tax credits (2016 and 2017: 20 a person and 40 more for age 65; 2018: the 40
// only).
#include "tests/kvwin/engine/resident_states/low_income_head.h"
#include "tests/kvwin/engine/resident_states/state_lines.h"

namespace ky_households {

using households::Household;
using state_lines::kAny;
using state_lines::Lines;

class Kentucky_Households : public state_lines::State_Household_Plan {};

struct Case {
  const char* what;
  int year;
  Household household;
  double persons, aged;  // credit kinds 1 and 2
  Lines lines;
};

TEST_F(Kentucky_Households, ThreeHouseholdsThroughTheWholeCalculation) {
  const Case cases[] = {
      // Single: AGI 50,000 less the standard deduction 2,480 = 47,520; 2017 schedule: 60 + 30 + 40
      // + 150 on the first 8,000, 5.8 % x 39,520 = 2,292.16 -> 2,572.16; credit 20 -> 2,552.16.
      {"single 2017", 2017, households::Single_Wage_Earner(), 1, 0,
       {0, 50000, kAny, 2480, kAny, 47520, 2572.16, 20, 2552}},
      // 2016: 50,000 - 2,460 = 47,540; 280 on the first 8,000 + 5.8 % x 39,540 = 2,293.32 ->
      // 2,573.32; credit 20 -> 2,553.32.
      {"single 2016", 2016, households::Single_Wage_Earner(), 1, 0,
       {0, 50000, kAny, 2460, kAny, 47540, 2573.32, 20, 2553}},
      // 2018: 50,000 - 2,530 = 47,470 x 5 % = 2,373.50; no credit for the person in 2018.
      {"single 2018", 2018, households::Single_Wage_Earner(), 1, 0,
       {0, 50000, kAny, 2530, kAny, 47470, 2373.50, 0, 2374}},
      // Family: Schedule P excludes the 10,000 pension: Kentucky AGI 106,500. 2017 Schedule A:
      // 26,000 - 6,000 state income tax = 20,000; taxable 86,500: 280 + 5.8 % x 67,000 = 3,886
      // -> 4,166 at 75,000, + 6 % x 11,500 = 690 -> 4,856; credits 4 x 20 = 80 -> 4,776.
      {"family 2017", 2017, households::Married_Couple_Two_Children(), 4, 0,
       {-10000, 106500, 20000, 2480, kAny, 86500, 4856, 80, 4776}},
      // 2016: the same Schedule A (26,000 less the 6,000 of state income tax) and the same schedule.
      {"family 2016", 2016, households::Married_Couple_Two_Children(), 4, 0,
       {-10000, 106500, 20000, 2460, kAny, 86500, 4856, 80, 4776}},
      // 2018 Schedule A: contributions 4,000 + mortgage interest 12,000 = 16,000; taxable 90,500 x
      // 5 % = 4,525.
      {"family 2018", 2018, households::Married_Couple_Two_Children(), 4, 0,
       {-10000, 106500, 16000, 2530, kAny, 90500, 4525, 0, 4525}},
      // Retired couple: Schedule M takes off the 5,000 of taxable benefits and Schedule P the 28,000
      // pension: Kentucky AGI 2,000, below the standard deduction, so no tax; the credits (2017:
      // 2 x 20 + 2 x 40 = 120; 2018: 2 x 40 = 80) find no tax to reduce.
      {"retired couple 2017", 2017, households::Retired_Couple(), 2, 2,
       {-33000, 2000, kAny, 2480, kAny, kAny, 0, 120, 0}},
      {"retired couple 2018", 2018, households::Retired_Couple(), 2, 2,
       {-33000, 2000, kAny, 2530, kAny, kAny, 0, 80, 0}},
      {"retired couple 2016", 2016, households::Retired_Couple(), 2, 2,
       {-33000, 2000, kAny, 2460, kAny, kAny, 0, 120, 0}},
      // Single high earner, wages 250,000 and interest 50,000, the standard deduction: 2016 297,540:
      // 4,166 at 75,000 + 6 % x 222,540 = 17,518.40, less 20; 2017 297,520: 17,517.20, less 20; 2018
      // 297,470 x 5 % = 14,873.50.
      {"high earner 2016", 2016, households::Single_High_Earner_With_Interest(), 1, 0,
       {0, 300000, kAny, 2460, kAny, 297540, 17518.40, 20, 17498}},
      {"high earner 2017", 2017, households::Single_High_Earner_With_Interest(), 1, 0,
       {0, 300000, kAny, 2480, kAny, 297520, 17517.20, 20, 17497}},
      {"high earner 2018", 2018, households::Single_High_Earner_With_Interest(), 1, 0,
       {0, 300000, kAny, 2530, kAny, 297470, 14873.50, 0, 14874}},
  };
  for (const Case& c : cases) {
    Calculate_State("KY.ST", c.year, c.household, false, {c.persons, c.aged});
    Expect_Lines(c.lines, c.what);
  }
}

// Head of household, wages 20,000, one child: Kentucky has no earned income credit of its own; at
// this income the family size tax credit of KRS 141.066 (Form 740 line 20, from the table in the
// instructions) takes a share of the tax. The preparer works it on the form in whole dollars and
// enters it as Other Credits (credits worksheet row 15). Family size 2; threshold amount the
// federal poverty guideline of the year for two persons: 16,020 (2016), 16,240 (2017), 16,460
// (2018); modified gross income 20,000 is 124.8 %, 123.2 % and 121.5 % of it: over 120 % and not
// over 124 % the credit is 40 % of the tax, over 124 % and not over 127 % 30 %.
//   2016: 20,000 - 2,460 = 17,540; 280 at 8,000 + 5.8 % x 9,540 = 833.32 (line 12, 833); personal
//         tax credits 2 x 20 = 40 (line 13): 793; 30 % = 237.90, 238: 833.32 - 40 - 238 = 555.32.
//   2017: 17,520; 280 + 5.8 % x 9,520 = 832.16 (832); 792; 40 % = 316.80, 317: 475.16.
//   2018: 17,470 x 5 % = 873.50 (874); no personal tax credit for the persons; 40 % = 349.60, 350:
//         523.50, 524.
TEST_F(Kentucky_Households, HeadOfHouseholdWithLowIncomeTakesTheFamilySizeCredit) {
  struct Head {
    int year;
    double family_size_credit;
    Lines lines;
  };
  const Head cases[] = {
      {2016, 238, {0, 20000, kAny, 2460, kAny, 17540, 833.32, 278, 555}},
      {2017, 317, {0, 20000, kAny, 2480, kAny, 17520, 832.16, 357, 475}},
      {2018, 350, {0, 20000, kAny, 2530, kAny, 17470, 873.50, 350, 524}},
  };
  for (const Head& c : cases) {
    const std::string what = "head of household " + std::to_string(c.year);
    Begin_State("KY.ST", c.year, low_income_head::Head_Of_Household_Low_Income(), false);
    Exemption_Counts({2, 0});
    for (const auto& e : low_income_head::Earned_Income_Credit_Entries()) Enter(e.ws, e.row, 1, e.amount);
    Enter(62, 15, 1, c.family_size_credit);
    Calculate();
    Expect_Lines(c.lines, what);
  }
}

// The family's child and dependent care credit (Form 740, KRS 141.067): 20 % of the federal
// credit, which the preparer enters as the credits worksheet's Amount for Credit Schedule (row 1).
// Federal Form 2441 for two children: 6,000 of expenses (the limit for two) x 20 % (adjusted
// gross income over 43,000) = 1,200; Kentucky 20 % x 1,200 = 240. 2016 and 2017: 4,856 less the
// personal tax credits 80 and 240 = 4,536; 2018: 4,525 - 240 = 4,285.
TEST_F(Kentucky_Households, ChildAndDependentCareCreditIsTwentyPercentOfTheFederalCredit) {
  struct Family {
    int year;
    Lines lines;
  };
  const Family cases[] = {
      {2016, {-10000, 106500, 20000, 2460, kAny, 86500, 4856, 320, 4536}},
      {2017, {-10000, 106500, 20000, 2480, kAny, 86500, 4856, 320, 4536}},
      {2018, {-10000, 106500, 16000, 2530, kAny, 90500, 4525, 240, 4285}},
  };
  for (const Family& c : cases) {
    const std::string what = "family " + std::to_string(c.year);
    Calculate_State("KY.ST", c.year, households::Married_Couple_Two_Children(), false, {4, 0}, {{62, 1, 1200}});
    EXPECT_DOUBLE_EQ(Cell(62, 6), 240) << what;
    Expect_Lines(c.lines, what);
  }
}

}  // namespace ky_households
