// Oklahoma resident tax of four households, 2016 to 2018, worked by hand from the Form 511
// instructions of each year (the same figures 2017 and 2018; 2016 with the standard deduction of
// 6,300 / 12,600): the tax rate schedules (Schedule I:
// 171.50 at 7,200, then 5 %; Schedule II for joint returns: 255 at 12,200, then 5 %), standard
// deduction 6,350 / 12,700, the federal itemized deductions when larger, exemptions of 1,000 a
// person, and the Schedule 511-A subtractions of taxable social security benefits and of up to
// 10,000 of retirement benefits for each person.
#include "tests/kvwin/engine/resident_states/household_table.h"
#include "tests/kvwin/engine/resident_states/low_income_head.h"

namespace ok_households {
using namespace household_table;
using namespace households;

class Oklahoma_Households : public Table {};

TEST_F(Oklahoma_Households, Form511TaxOfFourHouseholds) {
  std::vector<Row> rows;
  // Married couple 2017: the federal itemized deductions 26,000 (Form 511 line 9); 116,500 - 26,000
  // - 4,000 = 86,500; 255 + 5 % x 74,300 = 3,970 (the pension is taken as taxable, no retirement
  // exclusion claimed).
  rows.push_back({"married couple with two children", 2017, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
                  {State_Agi(116500), {48, 7, 26000}, Taxable(86500), Net_Tax(3970)}});
  // 2018: Schedule 511-D, the Oklahoma itemized deductions: the federal ones less the state and
  // local income taxes, 26,000 - 6,000 = 20,000; of them the 16,000 other than medical care and
  // gifts to charity are below the cap of 17,000. 116,500 - 20,000 - 4,000 = 92,500; 255 + 5 % x
  // 80,300 = 4,270.
  rows.push_back({"married couple with two children", 2018, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
                  {State_Agi(116500), {48, 7, 20000}, Taxable(92500), Net_Tax(4270)}});
  for (int year : {2017, 2018}) {
    // Single: 50,000 - 6,350 - 1,000 = 42,650; 171.50 + 5 % x 35,450 = 1,944.
    rows.push_back({"single wage earner", year, Single_Wage_Earner(), {1, 0, 0, 0, 0},
                    {State_Agi(50000), {48, 8, 6350}, Taxable(42650), Net_Tax(1944)}});
    // Single high earner: 300,000 - 6,350 - 1,000 = 292,650; 171.50 + 5 % x 285,450 = 14,444.
    rows.push_back({"single high earner", year, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
                    {State_Agi(300000), Taxable(292650), Net_Tax(14444)}});
    // Retired couple: the 5,000 taxable benefits are subtracted: 30,000; the retirement exclusion of
    // the spouse with the pension, 10,000; no age exemption (income above 25,000); standard
    // deduction 12,700 and exemptions 2,000: 5,300; 10 + 30 = 40 at 5,000, + 2 % x 300 = 46.
    rows.push_back({"retired couple", year, Retired_Couple(), {2, 0, 0, 1, 0},
                    {State_Agi(30000), {48, 10, 12000}, Taxable(5300), Net_Tax(46)}});
  }
  // 2016. Single: 50,000 - 6,300 - 1,000 = 42,700; 171.50 + 5 % x 35,500 = 1,946.50. Married
  // couple: as above, 3,970. Retired couple: 30,000 - 10,000 - 12,600 - 2,000 = 5,400; 40 + 2 % x
  // 400 = 48.
  rows.push_back({"single wage earner", 2016, Single_Wage_Earner(), {1, 0, 0, 0, 0},
                  {State_Agi(50000), {48, 8, 6300}, Taxable(42700), Net_Tax(1947)}});
  rows.push_back({"married couple with two children", 2016, Married_Couple_Two_Children(), {4, 2, 0, 0, 0},
                  {State_Agi(116500), {48, 7, 26000}, Taxable(86500), Net_Tax(3970)}});
  rows.push_back({"retired couple", 2016, Retired_Couple(), {2, 0, 0, 1, 0},
                  {State_Agi(30000), {48, 10, 12000}, Taxable(5400), Net_Tax(48)}});
  // Single high earner 2016: 300,000 - 6,300 - 1,000 = 292,700; 171.50 + 5 % x 285,500 = 14,446.50.
  rows.push_back({"single high earner", 2016, Single_High_Earner_With_Interest(), {1, 0, 0, 0, 0},
                  {State_Agi(300000), Taxable(292700), Net_Tax(14447)}});
  Run("OK.ST", rows, {"49", "50", "52", "59"});

  // Head of household, wages 20,000, one child: Oklahoma adjusted gross income 20,000; the head of
  // household's standard deduction (line 9: 9,300 for 2016, 9,350 for 2017 and 2018) and two
  // exemptions of 1,000; the tax of Schedule II (line 12): 90 at 7,500, then 3 %. 2016: 20,000 -
  // 9,300 - 2,000 = 8,700; 90 + 3 % x 1,200 = 126. 2017 and 2018: 8,650; 90 + 3 % x 1,150 =
  // 124.50, 125 in whole dollars as the form is filled. The Oklahoma earned income credit is 5 % of the federal credit (3,080, 3,131, 3,243):
  // 154, 157 and 162, since 2016 a credit against the tax and no longer refunded (68 O.S.
  // 2357.43), so it takes the whole tax; here the preparer works it on the form and enters it as
  // Other Credits (credits worksheet row 15); the credit schedule figures it from the federal
  // credit (EarnedIncomeCreditIsFivePercentOfTheFederalCredit). (The child tax credit of line 15, 5 % of the federal one, would change nothing: no
  // tax is left.)
  using low_income_head::Head_Of_Household_Low_Income;
  auto head = [](int year, double standard, double taxable, double tax, double eic) {
    std::vector<Line> entries = low_income_head::Earned_Income_Credit_Entries();
    entries.push_back({62, 15, eic});
    return Row{"head of household with low income", year, Head_Of_Household_Low_Income(), {2, 0, 0, 0, 0},
               {State_Agi(20000), {48, 8, standard}, {48, 10, 2000}, Taxable(taxable), {48, 13, tax},
                Net_Tax(0)},
               true, false, entries};
  };
  Run("OK.ST",
      {head(2016, 9300, 8700, 126, 154), head(2017, 9350, 8650, 125, 157), head(2018, 9350, 8650, 125, 162)},
      {"41", "49", "50", "52", "59", "62"});
}

// 68 O.S. 2358(A)(6) and the Form 511 instructions for line 9: the Oklahoma return itemizes when
// the federal return did and takes the Oklahoma standard deduction when it did not, whichever is
// larger.
TEST_F(Oklahoma_Households, Form511FollowsTheFederalChoiceOfItemizing) {
  // A single wage earner of 2018 with Schedule A amounts of 9,000 (income taxes 2,500, real estate
  // taxes 1,500, home mortgage interest 5,000), below the federal standard deduction of 12,000:
  // the federal return takes the standard deduction, so Form 511 line 9 is the Oklahoma standard
  // deduction 6,350 though the 9,000 would be larger. 50,000 - 6,350 - 1,000 = 42,650; 171.50 +
  // 5 % x 35,450 = 1,944.
  const Household single = Itemizing_Single(50000, 2500, 1500, 5000, 0);
  // The family itemizes federally (26,000 above 24,000) and so on Form 511: the Oklahoma itemized
  // deductions of Schedule 511-D, 20,000 (4,270 as in the table above).
  const std::vector<Row> rows = {
      {"single 2018 below the federal standard deduction", 2018, single, {1, 0, 0, 0, 0},
       {State_Agi(50000), {48, 8, 6350}, Taxable(42650), Net_Tax(1944)}},
      {"family 2018, a federal itemizer", 2018, Married_Couple_Two_Children(), {4, 0, 0, 0, 0},
       {State_Agi(116500), {48, 7, 20000}, Taxable(92500), Net_Tax(4270)}},
  };
  Run("OK.ST", rows, {"49", "50", "52", "59"});
}

// The head of household with low income and the federal earned income credit on the credits
// worksheet's Amount for Credit Schedule (row 1), as the source of the specification asks: the
// credit schedule takes 5 % of it (68 O.S. 2357.43), in whole dollars: 5 % x 3,080 = 154 (2016),
// x 3,131 = 156.55, 157 (2017), x 3,243 = 162.15, 162 (2018). It takes the whole tax of line 12
// (126, 125, 125): the net tax is 0, and the rest is not refunded.
TEST_F(Oklahoma_Households, EarnedIncomeCreditIsFivePercentOfTheFederalCredit) {
  using low_income_head::Head_Of_Household_Low_Income;
  auto head = [](int year, double federal_credit, double credit, double tax) {
    std::vector<Line> entries = low_income_head::Earned_Income_Credit_Entries();
    entries.push_back({62, 1, federal_credit});
    return Row{"head of household with low income", year, Head_Of_Household_Low_Income(), {2, 0, 0, 0, 0},
               {{48, 13, tax}, {62, 6, credit}, {48, 21, credit - tax}, Net_Tax(0)}, true, false, entries};
  };
  Run("OK.ST", {head(2016, 3080, 154, 126), head(2017, 3131, 157, 125), head(2018, 3243, 162, 125)},
      {"41", "49", "50", "52", "59", "62"});
}

}  // namespace ok_households
