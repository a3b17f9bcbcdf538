// Montana resident tax of the five households, 2016 to 2018, worked by hand from the Form 2
// instructions of each year: the rate tables, the standard deduction of 20 % of Montana AGI between
// its limits (2016 at most 4,460 / 8,920; 2017 4,510 / 9,020; 2018 4,580 / 9,160, at least 1,980 /
// 3,960, 2,000 / 4,000 and 2,030 / 4,060), the exemption (2,380; 2,400; 2,440) for
// each person and for each box of age 65, and Schedule III itemized deductions (federal itemized
// deductions less state income taxes, plus the federal income tax of the year, at most 5,000 and
// 10,000 on a joint return, MCA 15-30-2131(1)(b); a return may itemize on Schedule III without
// itemizing federally). The federal income tax is the year's liability, worked below from the
// Form 1040 instructions. The capital gain credit (2 % of the net gain) and the interest exclusion
// of taxpayers aged 65 or over (800 each) are rules the specification leaves to the preparer's
// entries; they are entered here.
#include "tests/kvwin/engine/resident_states/low_income_head.h"
#include "tests/kvwin/engine/resident_states/state_lines.h"

namespace mt_households {

using households::Household;
using state_lines::kAny;
using state_lines::Lines;

class Montana_Households : public state_lines::State_Household_Plan {};

// The retired couple with a pension of 60,000, so that the partial pension exclusion is phased out
// (reduced by twice the federal AGI above a limit below 40,000): federal Social Security Benefits
// Worksheet: 12,000 + 60,000 + 2,000 = 74,000; 42,000 above 32,000; 30,000 above 44,000; 85 % x
// 30,000 = 25,500 + 6,000 = 31,500, at most 85 % x 24,000 = 20,400 taxable (Montana's worksheet
// gives the same 85 % limit); federal AGI 82,400.
Household Retired_Couple_Larger_Pension() {
  Household h = households::Retired_Couple();
  h.pension = 60000;
  return h;
}

// The family with wages of 170,000 and 30,000, whose federal income tax passes the joint limit.
Household Family_Higher_Wages() {
  Household h = households::Married_Couple_Two_Children();
  h.wages = 170000;
  return h;
}

struct Case {
  const char* what;
  int year;
  Household household;
  double persons;                  // exemption kind 1: persons and age boxes
  double federal_tax;              // the federal income tax Schedule III takes, after its limit
  double capital_gain_credit;      // entered credit
  double senior_interest;          // entered subtraction
  Lines lines;
};

TEST_F(Montana_Households, ThreeHouseholdsThroughTheWholeCalculation) {
  // Tax at the last bracket's start: 2017 29 + 46 + 81 + 108 + 150 + 240 = 654 at 17,600; 2018 30
  // + 44 + 84 + 112 + 155 + 240 = 665 at 17,900.
  // 2016: 29 + 44 + 81 + 108 + 150 + 234 = 646 at 17,400.
  const Household head = low_income_head::Head_Of_Household_Low_Income();
  const Case cases[] = {
      // Single 2016: federal income tax 5,690 (the 2016 tax table on 39,650), at most 5,000, above
      // the standard deduction 4,460; 50,000 - 5,000 - 2,380 = 42,620: 646 + 6.9 % x 25,220 =
      // 1,740.18 -> 2,386.18.
      {"single 2016", 2016, households::Single_Wage_Earner(), 1, 5000, 0, 0,
       {0, 50000, 5000, 4460, 2380, 42620, 2386.18, kAny, 2386}},
      // Family 2016: federal income tax 9,471 (the 69,300 of ordinary income by the 2016 tax table,
      // the gain at 0 %) less the child tax credit 1,650: 7,821. Schedule III 20,000 + 7,821 =
      // 27,821; exemptions 4 x 2,380 = 9,520; taxable 79,159: 646 + 6.9 % x 61,759 = 4,261.37 ->
      // 4,907.37, less the capital gain credit 100.
      {"family 2016", 2016, households::Married_Couple_Two_Children(), 4, 7821, 100, 0,
       {0, 116500, 27821, 8920, 9520, 79159, 4907.371, 100, 4807}},
      // Retired couple 2016 (pension 60,000): federal tax on 82,400 - 15,100 - 8,100 = 59,200 by the
      // 2016 tax table (59,200-59,250), 7,956, below the standard deduction 8,920; exemptions 9,520;
      // taxable 80,800 - 8,920 - 9,520 = 62,360: 646 + 6.9 % x 44,960 = 3,102.24 -> 3,748.24.
      {"retired couple 2016", 2016, Retired_Couple_Larger_Pension(), 4, 7956, 0, 1600,
       {-1600, 80800, 7956, 8920, 9520, 62360, 3748.24, kAny, 3748}},
      // Head of household, wages 20,000, one child, no federal income tax after the child tax
      // credit: the standard deduction 20 % x 20,000 = 4,000 (2018 the least, 4,060) and two
      // exemptions. 2016: 20,000 - 4,000 - 4,760 = 11,240: 262 at 10,500 + 5 % x 740 = 299. 2017:
      // 20,000 - 4,000 - 4,800 = 11,200: 264 at 10,600 + 5 % x 600 = 294. 2018: 20,000 - 4,060 -
      // 4,880 = 11,060: 270 at 10,800 + 5 % x 260 = 283.
      {"head of household 2016", 2016, head, 2, 0, 0, 0, {0, 20000, 0, 4000, 4760, 11240, 299, kAny, 299}},
      {"head of household 2017", 2017, head, 2, 0, 0, 0, {0, 20000, 0, 4000, 4800, 11200, 294, kAny, 294}},
      {"head of household 2018", 2018, head, 2, 0, 0, 0, {0, 20000, 0, 4060, 4880, 11060, 283, kAny, 283}},
      // Single 2017: federal income tax by the 2017 tax table on 39,600 (39,600-39,650: 5,226.25 +
      // 25 % x 1,675 = 5,645), at most 5,000 for a single return; Schedule III 5,000 is above the
      // standard deduction (20 % of 50,000 = 10,000, at most 4,510); 50,000 - 5,000 - 2,400 =
      // 42,600: 654 + 6.9 % x 25,000 = 1,725 -> 2,379.
      {"single 2017", 2017, households::Single_Wage_Earner(), 1, 5000, 0, 0,
       {0, 50000, 5000, 4510, 2400, 42600, 2379, kAny, 2379}},
      // 2018: federal income tax by the 2018 tax table on 38,000 (38,000-38,050: 952.50 + 12 % x
      // 28,500 = 4,372.50 -> 4,373), below the standard deduction 4,580; 50,000 - 4,580 - 2,440 =
      // 42,980: 665 + 6.9 % x 25,080 = 1,730.52 -> 2,395.52.
      {"single 2018", 2018, households::Single_Wage_Earner(), 1, 4373, 0, 0,
       {0, 50000, 4373, 4580, 2440, 42980, 2395.52, kAny, 2396}},
      // Family. Federal income tax 2017: the Qualified Dividends and Capital Gain Tax Worksheet
      // taxes the 5,000 gain at 0 % (taxable income 74,300 is below 75,900), the 69,300 of
      // ordinary income by the tax table, 9,466; less the child tax credit of 2 x 1,000 reduced by
      // 50 for each 1,000 of AGI above 110,000 (7 x 50 = 350): 7,816.
      // Schedule III: 26,000 - 6,000 + 7,816 = 27,816 (above 9,020); 4 exemptions 9,600; taxable
      // 116,500 - 27,816 - 9,600 = 79,084: 654 + 6.9 % x 61,484 = 4,242.40 -> 4,896.40; capital
      // gain credit 100 -> 4,796.40.
      {"family 2017", 2017, households::Married_Couple_Two_Children(), 4, 7816, 100, 0,
       {0, 116500, 27816, 9020, 9600, 79084, 4896.396, 100, 4796}},
      // Federal income tax 2018: 85,500 of ordinary income by the tax table, 10,695, and the gain at
      // 15 % (ordinary income above 77,200), 750: 11,445, less the child tax credit 4,000: 7,445.
      // Schedule III: 20,000 + 7,445 = 27,445; exemptions 9,760; taxable 79,295: 665 + 6.9 % x
      // 61,395 = 4,236.26 -> 4,901.26, less 100 -> 4,801.26.
      {"family 2018", 2018, households::Married_Couple_Two_Children(), 4, 7445, 100, 0,
       {0, 116500, 27445, 9160, 9760, 79295, 4901.255, 100, 4801}},
      // The family with wages of 170,000 and 30,000 in 2018: federal AGI 216,500, taxable income
      // 216,500 - 26,000 = 190,500; the tax on the ordinary 185,500 (28,765 at 165,000 + 24 % x
      // 20,500 = 33,685) and 15 % of the 5,000 gain, 750, less the child tax credit 4,000: 30,435,
      // limited to 10,000 on a joint return. Schedule III 20,000 + 10,000 = 30,000; taxable
      // 216,500 - 30,000 - 9,760 = 176,740: 665 + 6.9 % x 158,840 = 10,959.96 -> 11,624.96, less
      // the capital gain credit 100 -> 11,524.96.
      {"family of 200,000 of wages 2018", 2018, Family_Higher_Wages(), 4, 10000, 100, 0,
       {0, 216500, 30000, 9160, 9760, 176740, 11624.96, 100, 11525}},
      // Retired couple (pension 60,000): interest exclusion 2 x 800 = 1,600 of the 2,000 interest;
      // Montana AGI 82,400 - 1,600 = 80,800; 20 % = 16,160, at most 9,020 (the federal tax of
      // Schedule III, 2017 tax table on 59,100, 7,936, is below it); exemptions 4 x 2,400 = 9,600;
      // taxable 62,180: 654 + 6.9 % x 44,580 = 3,076.02 -> 3,730.02.
      {"retired couple 2017", 2017, Retired_Couple_Larger_Pension(), 4, 7936, 0, 1600,
       {-1600, 80800, 7936, 9020, 9600, 62180, 3730.02, kAny, 3730}},
      // 2018: at most 9,160 (federal tax on 55,800, 6,318, below it); exemptions 4 x 2,440 = 9,760;
      // taxable 61,880: 665 + 6.9 % x 43,980 = 3,034.62 -> 3,699.62.
      {"retired couple 2018", 2018, Retired_Couple_Larger_Pension(), 4, 6318, 0, 1600,
       {-1600, 80800, 6318, 9160, 9760, 61880, 3699.62, kAny, 3700}},
      // Single high earner, wages 250,000 and interest 50,000, not itemizing federally: Schedule III
      // holds the federal income tax alone (Tax Rate Schedule X: 2016 46,278.75 + 33 % x (291,027 -
      // 190,150) = 79,568.16; 2017 79,394.93, households.h; 2018 45,689.50 + 35 % x (288,000 -
      // 200,000) = 76,489.50), limited to 5,000, above the standard deduction's maximum; one
      // exemption.
      // 2016: 300,000 - 5,000 - 2,380 = 292,620: 646 + 6.9 % x 275,220 = 18,990.18 -> 19,636.18.
      {"high earner 2016", 2016, households::Single_High_Earner_With_Interest(), 1, 5000, 0, 0,
       {0, 300000, 5000, 4460, 2380, 292620, 19636.18, kAny, 19636}},
      // 2017: 300,000 - 5,000 - 2,400 = 292,600: 654 + 6.9 % x 275,000 = 18,975 -> 19,629.
      {"high earner 2017", 2017, households::Single_High_Earner_With_Interest(), 1, 5000, 0, 0,
       {0, 300000, 5000, 4510, 2400, 292600, 19629, kAny, 19629}},
      // 2018: 300,000 - 5,000 - 2,440 = 292,560: 665 + 6.9 % x 274,660 = 18,951.54 -> 19,616.54.
      {"high earner 2018", 2018, households::Single_High_Earner_With_Interest(), 1, 5000, 0, 0,
       {0, 300000, 5000, 4580, 2440, 292560, 19616.54, kAny, 19617}},
  };
  for (const Case& c : cases) {
    Calculate_State("MT.ST", c.year, c.household, true, {c.persons},
                    {{62, 15, c.capital_gain_credit}, {50, 23, c.senior_interest}});
    if (c.household.pension == 60000) EXPECT_DOUBLE_EQ(Federal_Agi(), 82400) << c.what;
    EXPECT_DOUBLE_EQ(Cell(52, 12), c.federal_tax) << c.what << ": federal income tax of Schedule III";
    EXPECT_EQ(gWorksheetInUse(51), -1) << c.what << ": the federal tax worksheet takes part";
    Expect_Lines(c.lines, c.what);
  }
}

}  // namespace mt_households
