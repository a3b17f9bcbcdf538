// New York State resident tax of five households, 2016 to 2018, worked by hand from the Form
// IT-201 instructions of each year: New York adjusted gross income (less the taxable social
// security benefits, line 27), the standard deduction (8,000 single, 16,050 joint) or the
// itemized deductions of Form IT-196 (the federal ones less the income taxes), dependent
// exemptions of 1,000 (line 36), the New York State tax rate schedule (2017: 6.45 % above 21,400
// single and 43,000 joint; 2018: 6.33 %) and the tax computation worksheets for New York adjusted
// gross income above 107,650 (worksheet 1: joint, taxable income not above 161,550; the single
// filers' worksheet for taxable income above 215,400).
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace ny_households {
using namespace household_table;
using namespace households;

class New_York_Households : public Table {};

TEST_F(New_York_Households, FormIT201TaxOfFiveHouseholds) {
  std::vector<Line> head_entries = low_income_head::Earned_Income_Credit_Entries();
  head_entries.push_back({62, 15, 75});
  const std::vector<Row> rows = {
      // 2016, the 2016 IT-201 rate schedules (single 4 % to 8,450, 4.5 % to 11,650, 5.25 % to
      // 13,850, 5.9 % to 21,300, 6.45 % to 80,150; joint 4 % on the first 16,000 and more) and
      // standard deductions (7,950 single, 15,950 joint). Single: 50,000 - 7,950 = 42,050; 338 +
      // 144 + 115.50 + 439.55 = 1,037.05 at 21,300, + 6.45 % x 20,750 = 1,338.38: 2,375.43. Retired
      // couple: 30,000 - 15,950 = 14,050 x 4 % = 562.
      {"single wage earner", 2016, Single_Wage_Earner(), {1, 0, 0, 0, 0}, {Taxable(42050), Net_Tax(2375)}},
      {"retired couple", 2016, Retired_Couple(), {2, 0, 0, 0, 0}, {State_Agi(30000), Taxable(14050), Net_Tax(562)}},
      // Married couple 2016: itemized 26,000 - 6,000 = 20,000 (above 15,950); dependents 2,000;
      // taxable 94,500. 2016 rate schedule, married filing jointly (IT-201-I and IT-2105-I 2016: 4 %
      // to 17,050, 4.5 % to 23,450, 5.25 % to 27,750, 5.9 % to 42,750, 6.45 % to 160,500): 2,081
      // at 42,750 + 6.45 % x 51,750 = 3,337.88: 5,418.88 = 5,419. Tax computation worksheet 1 of
      // 2016 (New York adjusted gross income above 106,950, taxable income 160,500 or less): 6.45 %
      // x 94,500 = 6,095 - 5,419 = 676 x (116,500 - 106,950) / 50,000 = 0.1910: 129.12; tax 5,548.
      {"married couple with two children", 2016, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {State_Agi(116500), {48, 7, 20000}, Taxable(94500), {48, 13, 5548}, Net_Tax(5548)}},
      // Single 2017: 50,000 - 8,000 = 42,000; 340 + 144 + 115.50 + 442.50 = 1,042 at 21,400, +
      // 6.45 % x 20,600 = 1,328.70: 2,370.70 (the rate schedule; the tax table's line midpoint
      // differs by a few dollars). 2018: 1,042 + 6.33 % x 20,600 = 1,303.98: 2,345.98.
      {"single wage earner", 2017, Single_Wage_Earner(), {1, 0, 0, 0, 0}, {Taxable(42000), Net_Tax(2371)}},
      {"single wage earner", 2018, Single_Wage_Earner(), {1, 0, 0, 0, 0}, {Taxable(42000), Net_Tax(2346)}},
      // Married couple 2017: itemized 26,000 - 6,000 = 20,000 (above 16,050; no IT-196 reduction
      // below 200,000); dependents 2,000; taxable 94,500: 686 + 290.25 + 225.75 + 890.90 = 2,092.90
      // at 43,000, + 6.45 % x 51,500 = 3,321.75: 5,414.65 = 5,415. Worksheet 1: 6.45 % x 94,500 =
      // 6,095 - 5,415 = 680 x (116,500 - 107,650) / 50,000 = 0.1770: 120.36; tax 5,535.
      {"married couple with two children", 2017, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {State_Agi(116500), {48, 7, 20000}, Taxable(94500), {48, 13, 5535}, Net_Tax(5535)}},
      // 2018: 2,092.90 + 6.33 % x 51,500 = 3,259.95: 5,352.85 = 5,353; worksheet 1: 6.33 % x 94,500
      // = 5,982 - 5,353 = 629 x 0.1770 = 111.33; tax 5,464.
      {"married couple with two children", 2018, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
       {State_Agi(116500), {48, 7, 20000}, Taxable(94500), {48, 13, 5464}, Net_Tax(5464)}},
      // Retired couple: 35,000 - 5,000 = 30,000 less the standard deduction 16,050 = 13,950 x 4 % =
      // 558, both years. (The pension and annuity exclusion of line 29, up to 20,000 for each
      // spouse 59 1/2 or older, is left out of the program's rules; with it the couple owes no tax.)
      {"retired couple", 2017, Retired_Couple(), {2, 0, 0, 0, 0}, {State_Agi(30000), Taxable(13950), Net_Tax(558)}},
      {"retired couple", 2018, Retired_Couple(), {2, 0, 0, 0, 0}, {State_Agi(30000), Taxable(13950), Net_Tax(558)}},
      // Retired couple with 30,000 of interest (federal adjusted gross income 78,400, taxable
      // benefits 20,400), the pension the taxpayer's, with the line 29 exclusion of 20,000 that
      // the preparer enters as an other subtraction: 78,400 - 20,400 - 20,000 = 38,000, less the
      // standard deduction 16,050 = 21,950; 686 + 4.5 % x 4,800 = 216: 902, both years (the tax
      // table, at the middle of its line 21,950 - 22,000, gives 903).
      {"retired couple with interest", 2017, Retired_Couple(30000), {2, 0, 0, 0, 0},
       {State_Agi(38000), Taxable(21950), Net_Tax(902)}, true, false, {{50, 23, 20000}}},
      {"retired couple with interest", 2018, Retired_Couple(30000), {2, 0, 0, 0, 0},
       {State_Agi(38000), Taxable(21950), Net_Tax(902)}, true, false, {{50, 23, 20000}}},
      // Single high earner, wages 250,000 and interest 50,000: New York AGI 300,000, the standard
      // deduction. The tax computation worksheet of single filers whose New York AGI and taxable
      // income are both above the top of the 6.65 % bracket (6.57 % for 2018: 214,000 for 2016,
      // 215,400 for 2017 and 2018) and whose New York AGI is not above that of the 8.82 % one:
      // line 3, the taxable income at 6.85 %; with New York AGI 50,000 or more above the bracket
      // top (264,000; 265,400) the worksheet stops there and line 3 is the tax, the benefit of the
      // lower rates recaptured whole. (The rate schedule alone would give, for 2017, 1,042 at
      // 21,400 + 6.45 % x 59,250 + 6.65 % x 134,750 = 13,824.50 at 215,400, + 6.85 % x 76,600 =
      // 19,071.60.)
      // 2017 and 2018: 300,000 - 8,000 = 292,000 x 6.85 % = 20,002.
      {"single high earner", 2017, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), Taxable(292000), {48, 13, 20002}, Net_Tax(20002)}},
      {"single high earner", 2018, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), Taxable(292000), {48, 13, 20002}, Net_Tax(20002)}},
      // 2016: 300,000 - 7,950 = 292,050 x 6.85 % = 20,005.43.
      {"single high earner", 2016, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
       {State_Agi(300000), Taxable(292050), {48, 13, 20005}, Net_Tax(20005)}},
      // Head of household with wages of 20,000 and one child, the federal earned income credit
      // computed (the New York earned income credit is refundable and left out). The standard
      // deduction of a head of household (2016 11,150; 2017 and 2018 11,200) and one dependent
      // exemption: taxable 7,850 and 7,800, taxed at 4 % (to 12,750; 12,800): 314 and 312. The
      // household credit (line 40, Table 3: federal AGI over 7,000 and not over 20,000, 60 and 15
      // for the second of two exemptions: 75), which the program does not compute, entered as
      // Other Credits: 239 and 237.
      {"head of household with low income", 2016, low_income_head::Head_Of_Household_Low_Income(), {2, 1, 0, 0, 0},
       {State_Agi(20000), {48, 8, 11150}, Taxable(7850), {48, 13, 314}, Net_Tax(239)}, true, false, head_entries},
      {"head of household with low income", 2017, low_income_head::Head_Of_Household_Low_Income(), {2, 1, 0, 0, 0},
       {State_Agi(20000), {48, 8, 11200}, Taxable(7800), {48, 13, 312}, Net_Tax(237)}, true, false, head_entries},
      {"head of household with low income", 2018, low_income_head::Head_Of_Household_Low_Income(), {2, 1, 0, 0, 0},
       {State_Agi(20000), {48, 8, 11200}, Taxable(7800), {48, 13, 312}, Net_Tax(237)}, true, false, head_entries},
  };
  Run("NY.ST", rows, {"41", "49", "50", "52", "59", "62"});
}

}  // namespace ny_households
