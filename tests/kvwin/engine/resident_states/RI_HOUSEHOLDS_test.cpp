// Rhode Island resident tax of five households, 2016 to 2018, worked by hand from the Form
// RI-1040 instructions of each year: the tax rate schedule (2017: 3.75 % to 61,300, 4.75 % to
// 139,400; 2018: 3.75 % to 62,550, 4.75 % to 142,150), the standard deduction (2017: 8,300 single,
// 16,600 joint; 2018: 8,525 and 17,050) and exemptions of 3,900 (2017) and 4,000 (2018), all
// below the phase-out incomes. Rhode Island allows no itemized deductions.
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace ri_households {
using namespace household_table;
using namespace households;

class Rhode_Island_Households : public Table {};

TEST_F(Rhode_Island_Households, FormRI1040TaxOfFiveHouseholds) {
  const Household head = low_income_head::Head_Of_Household_Low_Income();
  const std::vector<Line> eic = low_income_head::Earned_Income_Credit_Entries();
  const std::vector<Row> rows = {
      // 2016 (brackets 60,850 and 138,300, the standard deduction and exemption of 2017). Single:
      // 37,800 x 3.75 % = 1,417.50. Married couple: 84,300; 60,850 x 3.75 % = 2,281.88 + 4.75 % x
      // 23,450 = 1,113.88: 3,395.75. Retired couple: 10,600 x 3.75 % = 397.50.
      {"single wage earner", 2016, Single_Wage_Earner(), {1, 0, 0, 0, 0}, {Taxable(37800), Net_Tax(1418)}},
      {"married couple with two children", 2016, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{48, 7, 0}, Taxable(84300), Net_Tax(3396)}},
      {"retired couple", 2016, Retired_Couple(), {2, 0, 0, 0, 0}, {State_Agi(35000), Taxable(10600), Net_Tax(398)}},
      // Head of household, wages 20,000, one child: the standard deduction (12,450; 2018 12,800) and
      // two exemptions leave nothing taxed (the Rhode Island earned income credit has nothing to
      // reduce).
      {"head of household with low income", 2016, head, {2, 0, 0, 0, 0}, {{48, 8, 12450}, Net_Tax(0)}, true, false, eic},
      {"head of household with low income", 2017, head, {2, 0, 0, 0, 0}, {{48, 8, 12450}, Net_Tax(0)}, true, false, eic},
      {"head of household with low income", 2018, head, {2, 0, 0, 0, 0}, {{48, 8, 12800}, Net_Tax(0)}, true, false, eic},
      // Single 2017: 50,000 - 8,300 - 3,900 = 37,800 x 3.75 % = 1,417.50. 2018: 50,000 - 8,525 -
      // 4,000 = 37,475 x 3.75 % = 1,405.31.
      {"single wage earner", 2017, Single_Wage_Earner(), {1, 0, 0, 0, 0}, {Taxable(37800), Net_Tax(1418)}},
      {"single wage earner", 2018, Single_Wage_Earner(), {1, 0, 0, 0, 0}, {Taxable(37475), Net_Tax(1405)}},
      // Married couple 2017 (the standard deduction, no itemizing): 116,500 - 16,600 - 4 x 3,900 =
      // 84,300; 61,300 x 3.75 % = 2,298.75 + 4.75 % x 23,000 = 1,092.50: 3,391.25.
      {"married couple with two children", 2017, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{48, 7, 0}, Taxable(84300), Net_Tax(3391)}},
      // 2018: 116,500 - 17,050 - 16,000 = 83,450; 62,550 x 3.75 % = 2,345.63 + 4.75 % x 20,900 =
      // 992.75: 3,338.38.
      {"married couple with two children", 2018, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{48, 7, 0}, Taxable(83450), Net_Tax(3338)}},
      // Retired couple 2017: 35,000 - 16,600 - 7,800 = 10,600 x 3.75 % = 397.50; 2018: 35,000 -
      // 17,050 - 8,000 = 9,950 x 3.75 % = 373.13. (The Schedule M modifications for the benefits and
      // the pension of a taxpayer at full retirement age below the income limit are left out of the
      // program's rules; with them the couple owes no tax.)
      {"retired couple", 2017, Retired_Couple(), {2, 0, 0, 0, 0}, {State_Agi(35000), Taxable(10600), Net_Tax(398)}},
      {"retired couple", 2018, Retired_Couple(), {2, 0, 0, 0, 0}, {State_Agi(35000), Taxable(9950), Net_Tax(373)}},
      // Retired couple with 30,000 of interest, both past full retirement age, federal adjusted
      // gross income 78,400 below the joint limit of the Schedule M modifications (100,000): the
      // taxable benefits 20,400 and 15,000 of the taxpayer's 28,000 pension, which the preparer
      // enters as other subtractions: 78,400 - 35,400 = 43,000. 2017: 43,000 - 16,600 - 7,800 =
      // 18,600 x 3.75 % = 697.50; 2018: 43,000 - 17,050 - 8,000 = 17,950 x 3.75 % = 673.13.
      {"retired couple with interest", 2017, Retired_Couple(30000), {2, 0, 0, 0, 0},
       {State_Agi(43000), Taxable(18600), Net_Tax(698)}, true, false, {{50, 23, 35400}}},
      {"retired couple with interest", 2018, Retired_Couple(30000), {2, 0, 0, 0, 0},
       {State_Agi(43000), Taxable(17950), Net_Tax(673)}, true, false, {{50, 23, 35400}}},
      // Single high earner: Rhode Island AGI 300,000; the standard deduction and exemption
      // worksheets of each year phase both out wholly well below it (20 % for each step of about
      // 4,500 of income above a threshold near 200,000): taxable income 300,000. 2016: 2,281.88 + 4.75 % x 77,450 = 3,678.88 +
      // 5.99 % x 161,700 = 9,685.83: 15,646.58. 2017: 2,298.75 + 4.75 % x 78,100 = 3,709.75 + 5.99 % x
      // 160,600 = 9,619.94: 15,628.44. 2018: 62,550 x 3.75 % = 2,345.63 + 4.75 % x 79,600 = 3,781 +
      // 5.99 % x 157,850 = 9,455.22: 15,581.84.
      {"single high earner", 2016, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), Taxable(300000), Net_Tax(15647)}},
      {"single high earner", 2017, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), Taxable(300000), Net_Tax(15628)}},
      {"single high earner", 2018, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), Taxable(300000), Net_Tax(15582)}},
  };
  Run("RI.ST", rows, {"41", "49", "50", "59"});
}

// The married couple's credit for child and dependent care expenses (RI-1040; R.I. Gen. Laws
// 44-30-2.6(c)(2)): 25 % of the federal credit, which the preparer enters as the credits
// worksheet's Amount for Credit Schedule (row 1). Federal Form 2441 for two children: 6,000 of
// expenses x 20 % (adjusted gross income over 43,000) = 1,200; Rhode Island 25 % x 1,200 = 300,
// taken from the tax in whole dollars: 2016 3,396 - 300 = 3,096; 2017 3,391 - 300 = 3,091; 2018
// 3,338 - 300 = 3,038.
TEST_F(Rhode_Island_Households, ChildAndDependentCareCreditIsAQuarterOfTheFederalCredit) {
  const std::vector<Line> federal_credit = {{62, 1, 1200}};
  const std::vector<Row> rows = {
      {"married couple with two children", 2016, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{62, 6, 300}, Taxable(84300), Net_Tax(3096)}, true, false, federal_credit},
      {"married couple with two children", 2017, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{62, 6, 300}, Taxable(84300), Net_Tax(3091)}, true, false, federal_credit},
      {"married couple with two children", 2018, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {{62, 6, 300}, Taxable(83450), Net_Tax(3038)}, true, false, federal_credit},
  };
  Run("RI.ST", rows, {"41", "49", "50", "59", "62"});
}

}  // namespace ri_households
