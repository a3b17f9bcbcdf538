// Ohio resident tax of five households, 2016 to 2018, worked by hand from the Ohio IT 1040
// instructions of each year: the Ohio adjusted gross income (less the taxable social security
// benefits of the Schedule of Adjustments), exemptions by modified adjusted gross income (line 4:
// 2,250 / 2,000 / 1,750 for 2016 and 2017 and 2,350 / 2,100 / 1,850 for 2018, at 40,000 or less,
// to 80,000, above), the annual tax rate tables of each year (2016: 0.495 % to 5,250, 77.96 +
// 1.980 % over 10,500, 314.13 + 2.969 % over 21,100, 937.62 + 3.465 % over 42,100, 3,231.95 +
// 4.597 % over 105,300; no bracket free of tax before 2017), the earned income credit of 10 % of
// the federal credit (R.C. 5747.71, entered as an other credit), and the Schedule of Credits: the senior citizen credit of 50, the retirement income credit
// of 200 for more than 8,000 of retirement income, the exemption credit of 20 an exemption below
// 30,000 of income tax base, and the joint filing credit (5 % above 75,000 of income tax base).
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace oh_households {
using namespace household_table;
using namespace households;

class Ohio_Households : public Table {};

TEST_F(Ohio_Households, FormIT1040TaxOfFiveHouseholds) {
  Row married_2017{"married couple with two children", 2017, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
                   // Exemptions 4 x 1,750 = 7,000; income tax base 116,500 - 7,000 = 109,500;
                   // 3,273.16 + 4.597 % x 2,850 = 131.01: 3,404.17; joint filing credit 5 % x 3,404
                   // = 170.20: 3,404 - 170 = 3,234.
                   {State_Agi(116500), {48, 10, 7000}, Taxable(109500), {62, 11, 170}, Net_Tax(3234)}};
  married_2017.joint_filing_credit = true;
  // 2018: exemptions 4 x 1,850 = 7,400; base 109,100: 3,336.50 + 4.597 % x 400 = 18.39: 3,354.89;
  // joint filing credit 5 % x 3,354.89 = 167.74: 3,354.89 - 167.74 = 3,187.15.
  Row married_2018{"married couple with two children", 2018, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
                   {State_Agi(116500), {48, 10, 7400}, Taxable(109100), {62, 11, 168}, Net_Tax(3187)}};
  married_2018.joint_filing_credit = true;
  // 2016: exemptions 4 x 1,750 = 7,000; base 109,500; 3,231.95 + 4.597 % x 4,200 = 193.07:
  // 3,425.02; joint filing credit 5 % x 3,425.02 = 171.25: 3,425.02 - 171 = 3,254.02.
  Row married_2016{"married couple with two children", 2016, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
                   {State_Agi(116500), {48, 10, 7000}, Taxable(109500), {62, 11, 171}, Net_Tax(3254)}};
  married_2016.joint_filing_credit = true;
  // Head of household, wages 20,000, one child: exemptions 2 x 2,250 (2 x 2,350 for 2018), the
  // exemption credit 2 x 20 (income tax base below 30,000; kind 5), and the Ohio earned income
  // credit, 10 % of the federal credit (3,080, 3,131, 3,243; Ohio income below 20,000: not
  // limited), entered as Other Credits (credits worksheet row 15). 2016: base 15,500: 77.96 +
  // 1.98 % x 5,000 = 176.96, less 40 and 308: no tax. 2017: base 15,500: 79.08 + 1.98 % x 4,850
  // = 175.11, less 40 and 313: no tax. 2018: base 15,300: 80.56 + 1.98 % x 4,450 = 168.67, less
  // 40 and 324: no tax. Without the earned income credit the tax would be 137, 135 and 129.
  using low_income_head::Head_Of_Household_Low_Income;
  auto head = [](int year, double exemptions, double base, double eic) {
    std::vector<Line> entries = low_income_head::Earned_Income_Credit_Entries();
    entries.push_back({62, 15, eic});
    return Row{"head of household with low income", year, Head_Of_Household_Low_Income(), {2, 0, 0, 0, 2},
               {State_Agi(20000), {48, 10, exemptions}, Taxable(base), Net_Tax(0)}, true, false, entries};
  };
  const std::vector<Row> rows = {
      // Single 2016: exemption 2,000 (income above 40,000); base 48,000; 937.62 + 3.465 % x 5,900 =
      // 204.44: 1,142.06.
      {"single wage earner", 2016, Single_Wage_Earner(), {1, 0, 0, 0, 0},
       {State_Agi(50000), {48, 10, 2000}, Taxable(48000), Net_Tax(1142)}},
      married_2016,
      // Retired couple 2016: exemptions 2 x 2,250 = 4,500; base 25,500; 314.13 + 2.969 % x 4,400 =
      // 130.64: 444.77; credits 50 + 200 + 2 x 20 = 290: 445 - 290 = 155.
      {"retired couple", 2016, Retired_Couple(), {2, 0, 1, 1, 2},
       {State_Agi(30000), {48, 10, 4500}, Taxable(25500), {62, 7, 290}, Net_Tax(155)}},
      head(2016, 4500, 15500, 308),
      head(2017, 4500, 15500, 313),
      head(2018, 4700, 15300, 324),
      // Single 2017: exemption 2,000 (income above 40,000); base 48,000; 949.88 + 3.465 % x 5,350 =
      // 185.38: 1,135.26.
      {"single wage earner", 2017, Single_Wage_Earner(), {1, 0, 0, 0, 0},
       {State_Agi(50000), {48, 10, 2000}, Taxable(48000), Net_Tax(1135)}},
      // Single 2018: exemption 2,100 (income above 40,000); base 47,900; 967.68 + 3.465 % x 4,450
      // = 154.19: 1,121.87.
      {"single wage earner", 2018, Single_Wage_Earner(), {1, 0, 0, 0, 0},
       {State_Agi(50000), {48, 10, 2100}, Taxable(47900), Net_Tax(1122)}},
      married_2017,
      married_2018,
      // Retired couple 2017: Ohio adjusted gross income 35,000 - 5,000 = 30,000; exemptions 2 x
      // 2,250 = 4,500; base 25,500; 317.48 + 2.969 % x 4,150 = 123.21: 440.69; credits 50 + 200 +
      // 2 x 20 = 290: 441 - 290 = 151.
      {"retired couple", 2017, Retired_Couple(), {2, 0, 1, 1, 2},
       {State_Agi(30000), {48, 10, 4500}, Taxable(25500), {62, 7, 290}, Net_Tax(151)}},
      // Retired couple 2018: exemptions 2 x 2,350 = 4,700; base 25,300; 323.41 + 2.969 % x 3,550 =
      // 105.40: 428.81; credits 290: 138.81.
      {"retired couple", 2018, Retired_Couple(), {2, 0, 1, 1, 2},
       {State_Agi(30000), {48, 10, 4700}, Taxable(25300), {62, 7, 290}, Net_Tax(139)}},
      // Single high earner, wages 250,000 and interest 50,000: modified adjusted gross income
      // 300,000, above 80,000: one exemption of 1,750 (2016 and 2017) or 1,850 (2018); no credit of
      // the Schedule of Credits (income above 100,000 and a base above 30,000, not joint).
      // 2016: base 298,250: 8,072.59 + 4.997 % x 87,650 = 4,379.87: 12,452.46.
      {"single high earner", 2016, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), {48, 10, 1750}, Taxable(298250), Net_Tax(12452)}},
      // 2017: base 298,250: 8,178.16 + 4.997 % x 84,900 = 4,242.45: 12,420.61.
      {"single high earner", 2017, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), {48, 10, 1750}, Taxable(298250), Net_Tax(12421)}},
      // 2018: base 298,150: 8,333.44 + 4.997 % x 80,750 = 4,035.08: 12,368.52.
      {"single high earner", 2018, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), {48, 10, 1850}, Taxable(298150), Net_Tax(12369)}},
  };
  Run("OH.ST", rows, {"41", "49", "50", "62"});
}

}  // namespace oh_households
