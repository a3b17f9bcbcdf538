// New York State and New York City resident tax of the five households, 2016 to 2018, worked by
// hand from the Form IT-201 instructions of each year. The State lines (New York adjusted gross
// income, the standard or IT-196 itemized deduction, the dependent exemptions of 1,000, the State
// rate schedule and tax computation worksheets) are those of the New York State households
// (NY_HOUSEHOLDS_test.cpp, where each is worked). The City lines:
//   - the New York City taxable income is the New York taxable income (line 47);
//   - the New York City resident tax rate schedule (line 47a), in whole dollars as the form carries
//     it. 2017 and 2018: single 3.078 % to 12,000, 369 plus 3.762 % to 25,000, 858 plus 3.819 % to
//     50,000, 1,813 plus 3.876 % above; married filing jointly 21,600 / 665, 45,000 / 1,545, 90,000
//     / 3,264; head of household 14,400 / 443, 30,000 / 1,030, 60,000 / 2,176. 2016, before the
//     rate reduction became a credit: single 2.907 % to 12,000, 349 plus 3.534 % to 25,000, 808
//     plus 3.591 % to 50,000, 1,706 plus 3.648 % above; joint 21,600 / 628, 45,000 / 1,455, 90,000
//     / 3,071; head of household 14,400 / 419, 30,000 / 970, 60,000 / 2,047;
//   - the school tax credit: the fixed amount (line 69: 63, 125 on a joint return, for an income of
//     250,000 or less) and from 2017 the rate reduction amount (line 69a, for a City taxable income
//     of 500,000 or less: single 0.171 % to 12,000, then 21 plus 0.228 % of the excess; joint
//     21,600 and 37; head of household 14,400 and 25).
// The program's school tax credit starts in 2017: for 2016 the preparer enters the fixed amount as
// Other Credits (credits worksheet row 15), as the specification's source says; so too the State
// and City household credits (lines 40 and 48) of the head of household with low income.
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace nyc_households {
using namespace household_table;
using namespace households;

class New_York_City_Households : public Table {};

// The City tax (worksheet 61 row 16, posted to the resident worksheet's row 15) and the school
// tax credit (credits worksheet row 14) of a row.
Line City_Tax(double v) { return {61, 16, v}; }
Line School_Credit(double v) { return {62, 14, v}; }
Line Other_Credits(double v) { return {62, 15, v}; }

// A single wage earner whose federal income is above the fixed school tax credit's 250,000 limit
// through interest that New York does not tax.
households::Household Single_With_Federal_Interest() {
  households::Household h = Single_Wage_Earner(100000);
  h.interest = 160000;
  return h;
}

TEST_F(New_York_City_Households, FormIT201StateAndCityTaxOfFiveHouseholds) {
  std::vector<Line> head_2016 = low_income_head::Earned_Income_Credit_Entries();
  std::vector<Line> head_later = head_2016;
  // Head of household: the State household credit (line 40, Table 3: federal AGI over 7,000 and not
  // over 20,000, two exemptions: 60 + 15 = 75) and the City household credit (line 48, Table 6:
  // over 17,500 and not over 20,000, 15 for each of two exemptions: 30), 105; in 2016 with the
  // fixed amount of the school tax credit, 63: 168.
  head_2016.push_back(Other_Credits(168));
  head_later.push_back(Other_Credits(105));
  const std::vector<Row> rows = {
      // Single wage earner. 2016: taxable 42,050, State tax 2,375.43; City 808 + 3.591 % x 17,050
      // = 612.27: 1,420.27, 1,420; fixed credit 63 entered: 2,375.43 + 1,420 - 63 = 3,732.43, 3,732.
      {"single wage earner", 2016, Single_Wage_Earner(), {1, 0, 0, 0, 0},
       {Taxable(42050), City_Tax(1420), School_Credit(0), Net_Tax(3732)}, true, false, {Other_Credits(63)}},
      // 2017: taxable 42,000, State tax 2,370.70; City 858 + 3.819 % x 17,000 = 649.23: 1,507.23,
      // 1,507; school tax credit 62.50 + 21 + 0.228 % x 30,000 = 68.40: 151.90, 152; 2,370.70 +
      // 1,507 - 152 = 3,725.70, 3,726. 2018: State tax 2,345.98: 3,700.98, 3,701.
      {"single wage earner", 2017, Single_Wage_Earner(), {1, 0, 0, 0, 0},
       {Taxable(42000), City_Tax(1507), School_Credit(152), Net_Tax(3726)}},
      {"single wage earner", 2018, Single_Wage_Earner(), {1, 0, 0, 0, 0},
       {Taxable(42000), City_Tax(1507), School_Credit(152), Net_Tax(3701)}},
      // Married couple with two children: taxable 94,500 each year; State tax 5,548 (2016), 5,535
      // (2017), 5,464 (2018). City 2017 and 2018: 3,264 + 3.876 % x 4,500 = 174.42: 3,438.42,
      // 3,438; 2016: 3,071 + 3.648 % x 4,500 = 164.16: 3,235.16, 3,235. School tax credit from
      // 2017: 125 + 37 + 0.228 % x 72,900 = 166.21: 328.21, 328. 2016: 5,548 + 3,235 - 125 = 8,658;
      // 2017: 5,535 + 3,438 - 328 = 8,645; 2018: 8,574.
      {"married couple with two children", 2016, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {State_Agi(116500), Taxable(94500), City_Tax(3235), Net_Tax(8658)}, true, false, {Other_Credits(125)}},
      {"married couple with two children", 2017, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {State_Agi(116500), Taxable(94500), City_Tax(3438), School_Credit(328), Net_Tax(8645)}},
      {"married couple with two children", 2018, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {State_Agi(116500), Taxable(94500), City_Tax(3438), School_Credit(328), Net_Tax(8574)}},
      // Retired couple with 30,000 of interest, the pension exclusion of 20,000 (line 29) entered as
      // an other subtraction: New York AGI 38,000. 2016: standard deduction 15,950, taxable 22,050;
      // State 682 + 4.5 % x 5,000 = 907; City 628 + 3.534 % x 450 = 15.90: 643.90, 644; fixed
      // credit 125 entered: 1,426. 2017 and 2018: taxable 21,950, State 902; City 665 + 3.762 % x
      // 350 = 13.17: 678.17, 678; school tax credit 125 + 37 + 0.228 % x 350 = 0.80: 162.80, 163:
      // 1,417.
      {"retired couple with interest", 2016, Retired_Couple(30000), {2, 0, 0, 0, 0},
       {State_Agi(38000), Taxable(22050), City_Tax(644), Net_Tax(1426)}, true, false,
       {{50, 23, 20000}, Other_Credits(125)}},
      {"retired couple with interest", 2017, Retired_Couple(30000), {2, 0, 0, 0, 0},
       {State_Agi(38000), Taxable(21950), City_Tax(678), School_Credit(163), Net_Tax(1417)}, true, false,
       {{50, 23, 20000}}},
      {"retired couple with interest", 2018, Retired_Couple(30000), {2, 0, 0, 0, 0},
       {State_Agi(38000), Taxable(21950), City_Tax(678), School_Credit(163), Net_Tax(1417)}, true, false,
       {{50, 23, 20000}}},
      // Single high earner: federal AGI 300,000, above the fixed amount's 250,000. 2016: taxable
      // 292,050, State 20,005.43; City 1,706 + 3.648 % x 242,050 = 8,829.98: 10,535.98, 10,536; no
      // credit: 30,541.43, 30,541. 2017 and 2018: taxable 292,000, State 20,002; City 1,813 + 3.876
      // % x 242,000 = 9,379.92: 11,192.92, 11,193; the rate reduction amount alone (City taxable
      // income below 500,000): 21 + 0.228 % x 280,000 = 638.40: 659.40, 659: 30,536.
      {"single high earner", 2016, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {Taxable(292050), City_Tax(10536), School_Credit(0), Net_Tax(30541)}},
      {"single high earner", 2017, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {Taxable(292000), City_Tax(11193), School_Credit(659), Net_Tax(30536)}},
      {"single high earner", 2018, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {Taxable(292000), City_Tax(11193), School_Credit(659), Net_Tax(30536)}},
      // Single wage earner with wages of 100,000 and 160,000 of interest on United States
      // obligations, subtracted from the New York income (line 28; entered as an other
      // subtraction): federal AGI 260,000, New York AGI 100,000, standard deduction 8,000, taxable
      // and City taxable income 92,000. 2018: City 1,813 + 3.876 % x 42,000 = 1,627.92: 3,440.92,
      // 3,441. The fixed amount (line 69) is for an income (federal AGI less IRA distributions) of
      // 250,000 or less: none here, though the City taxable income is below 250,000. The rate
      // reduction amount alone (line 69a): 21 + 0.228 % x 80,000 = 182.40: 203.40, 203.
      {"single with interest on United States obligations", 2018, Single_With_Federal_Interest(),
       {1, 0, 0, 0, 0}, {State_Agi(100000), Taxable(92000), City_Tax(3441), School_Credit(203)}, true, false,
       {{50, 23, 160000}}},
      // Head of household with wages of 20,000 and one child. 2016: standard deduction 11,150 and
      // one dependent exemption: taxable 7,850; State 4 % = 314; City 2.907 % = 228.20, 228; less
      // the entered 168: 374. 2017 and 2018: standard deduction 11,200, taxable 7,800; State 312;
      // City 3.078 % = 240.08, 240; school tax credit 62.50 + 0.171 % x 7,800 = 13.34: 75.84, 76;
      // less the entered 105: 371.
      {"head of household with low income", 2016, low_income_head::Head_Of_Household_Low_Income(), {2, 1, 0, 0, 0},
       {Taxable(7850), {48, 13, 314}, City_Tax(228), Net_Tax(374)}, true, false, head_2016},
      {"head of household with low income", 2017, low_income_head::Head_Of_Household_Low_Income(), {2, 1, 0, 0, 0},
       {Taxable(7800), {48, 13, 312}, City_Tax(240), School_Credit(76), Net_Tax(371)}, true, false, head_later},
      {"head of household with low income", 2018, low_income_head::Head_Of_Household_Low_Income(), {2, 1, 0, 0, 0},
       {Taxable(7800), {48, 13, 312}, City_Tax(240), School_Credit(76), Net_Tax(371)}, true, false, head_later},
  };
  Run("NYC.ST", rows, {"41", "49", "50", "52", "59", "62"});
}

}  // namespace nyc_households
