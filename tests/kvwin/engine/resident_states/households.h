#pragma once
// Three ordinary households entered on the federal worksheets as a preparer enters them, for the
// resident state tests that follow each state's return through the whole calculation.
//
// A state test takes a household (and may change its amounts through the fields below), starts a
// one-column plan of the year with an issued resident specification, enters the household, then
// its own state rows (the state filing status, exemption counts, the state worksheets to open),
// and runs the calculation.
//
// The federal figures every state test can lean on are worked here once, by hand, from the 2017 and
// 2018 Form 1040 instructions (Social Security Benefits Worksheet, Tax Rate Schedules, standard
// deduction and exemption amounts), for the households as they stand by default:
//
//   Single wage earner (single, under 65): wages 50,000; federal AGI 50,000.
//     2017: standard deduction 6,350, one exemption 4,050: taxable income 39,600.
//     2018: standard deduction 12,000: taxable income 38,000.
//
//   Married couple with two children under 17 (joint, under 65, itemizing):
//     wages 70,000 (taxpayer) + 30,000 (spouse), taxable interest 1,500, long-term capital gain
//     5,000, taxable pension 10,000: federal AGI 116,500.
//     Itemized deductions (Schedule A): state and local income taxes 6,000, real estate taxes 4,000,
//     home mortgage interest 12,000, gifts to charity 4,000.
//       2017: taxes 10,000 + interest 12,000 + gifts 4,000 = 26,000 (AGI below the 313,800 joint
//             threshold: no overall limitation); four exemptions of 4,050 = 16,200: taxable
//             income 116,500 - 26,000 - 16,200 = 74,300.
//       2018: taxes 10,000 (the 10,000 cap) + 12,000 + 4,000 = 26,000 above the standard deduction
//             of 24,000: taxable income 90,500.
//
//   Retired couple, both 65 or older (joint): taxable pension 28,000, taxable interest 2,000,
//     social security benefits 24,000.
//     Social Security Benefits Worksheet (Form 1040 instructions, both years): half the benefits
//     12,000 + pension 28,000 + interest 2,000 = 42,000; less the joint base 32,000 = 10,000; half
//     of it 5,000 is below the 12,000 that half the benefits allow and the 44,000 second base is
//     not reached: taxable benefits 5,000. Federal AGI 28,000 + 2,000 + 5,000 = 35,000.
//     2017: standard deduction 12,700 + 2 x 1,250 for age = 15,200, two exemptions 8,100:
//           taxable income 11,700.
//     2018: standard deduction 24,000 + 2 x 1,300 for age = 26,600: taxable income 8,400.
//   The retired couple with 30,000 of interest (Retired_Couple(30000)), for states that exempt
//     social security and pensions and would tax nothing of the default couple:
//     12,000 + 28,000 + 30,000 = 70,000, over the 44,000 second base by 26,000: 6,000 + 85 % x
//     26,000 = 28,100, at most 85 % x 24,000 = 20,400 taxable. Federal AGI 28,000 + 30,000 +
//     20,400 = 78,400.
//     2017: 78,400 - 15,200 - 8,100 = taxable income 55,100.
//     2018: 78,400 - 26,600 = taxable income 51,800.

#include <algorithm>
#include <string>

#include "tests/kvwin/engine/resident_states/state_plan.h"

namespace households {

// One household as the federal worksheets hold it. Amounts are of the year being planned.
struct Household {
  const char* name = "";
  double status = 1;              // federal filing status (1 single, 2 joint, 3 separate, 4 head)
  double exemptions = 1;          // federal exemptions: taxpayer, spouse and dependents
  double children = 0;            // children under 17 for the child tax credit
  double age_boxes = 0;           // federal age 65 and blindness boxes checked
  double wages = 0;               // the taxpayer's wages
  double spouse_wages = 0;        // the spouse's wages
  double interest = 0;            // taxable interest
  double dividends = 0;           // ordinary dividends
  double qualified_dividends = 0; // of them, qualified dividends
  double long_term_gain = 0;      // long-term capital gain (loss)
  double short_term_gain = 0;     // short-term capital gain (loss)
  double pension = 0;             // taxable pension and retirement plan distributions
  // Where the pension is entered. The resident state modifications subtract the distributions of
  // Other Ordinary Income row 29 ("Retirement Dist. - State Exempt") in every state, and leave
  // those of row 35 ("Retirement Plan Distributions") alone; both count alike on the federal
  // return. A pension the state taxes goes on row 35 (the default); one it exempts, on row 29.
  bool pension_state_exempt = false;
  double social_security = 0;     // social security benefits received (gross)
  bool itemize = false;           // the return itemizes (Schedule A)
  double medical = 0;             // medical and dental expenses before the floor
  double state_income_tax = 0;    // state and local income taxes paid
  double real_estate_tax = 0;     // real estate taxes
  double mortgage_interest = 0;   // home mortgage interest
  double contributions = 0;       // gifts to charity
};

// The household with its pension entered as one the resident state exempts.
inline Household With_State_Exempt_Pension(Household h) {
  h.pension_state_exempt = true;
  return h;
}

// A single wage earner under 65.
inline Household Single_Wage_Earner(double wages = 50000) {
  return {.name = "single wage earner", .status = 1, .exemptions = 1, .wages = wages};
}

// A married couple filing jointly with two children under 17, itemizing, with interest, a
// long-term capital gain and a pension.
inline Household Married_Couple_Two_Children() {
  return {.name = "married couple with two children",
          .status = 2,
          .exemptions = 4,
          .children = 2,
          .wages = 70000,
          .spouse_wages = 30000,
          .interest = 1500,
          .long_term_gain = 5000,
          .pension = 10000,
          .itemize = true,
          .state_income_tax = 6000,
          .real_estate_tax = 4000,
          .mortgage_interest = 12000,
          .contributions = 4000};
}

// A retired married couple filing jointly, both 65 or older, with social security and a pension.
inline Household Retired_Couple(double interest = 2000) {
  return {.name = "retired couple",
          .status = 2,
          .exemptions = 2,
          .age_boxes = 2,
          .interest = interest,
          .pension = 28000,
          .social_security = 24000};
}

// A head of household under 65 with one child under 17: a low income with the earned income
// credit (the states' own earned income credits are refundable, and no state line holds them).
inline Household Head_Of_Household_One_Child(double wages = 20000) {
  return {.name = "head of household", .status = 4, .exemptions = 2, .children = 1, .wages = wages};
}

// A single wage earner under 65 who itemizes: Schedule A with state and local income taxes, real
// estate taxes, home mortgage interest and gifts to charity.
inline Household Itemizing_Single(double wages, double income_taxes, double real_estate_taxes,
                                  double mortgage_interest, double gifts) {
  Household h = Single_Wage_Earner(wages);
  h.itemize = true;
  h.state_income_tax = income_taxes;
  h.real_estate_tax = real_estate_taxes;
  h.mortgage_interest = mortgage_interest;
  h.contributions = gifts;
  return h;
}

// A single high earner of 2017 with wages 250,000 and taxable interest 50,000, standard deduction,
// for the states that deduct the federal income tax. Worked from the 2017 Form 1040 instructions:
//   federal AGI 300,000; the exemption 4,050 phased out above 261,500 by 2 % for each 2,500 or part
//   (38,500: 16 steps, 32 %): 2,754; taxable income 300,000 - 6,350 - 2,754 = 290,896;
//   Tax Rate Schedule X: 46,643.75 at 191,650 + 33 % x 99,246 = 79,394.93.
//   Form 6251: AMTI 300,000, exemption 54,300 - 25 % x 179,300 = 9,475; 26 % x 187,800 + 28 % x
//   102,725 = 77,591, below the regular tax: no alternative minimum tax.
//   Form 8960: net investment income 50,000, modified AGI above 200,000 by 100,000: 3.8 % x 50,000
//   = 1,900 of net investment income tax (line 17).
inline Household Single_High_Earner_With_Interest() {
  return {.name = "single high earner with interest", .status = 1, .exemptions = 1, .wages = 250000,
          .interest = 50000};
}

// A one-column plan of a year with an issued resident specification and a household entered.
class Household_Plan : public State_Plan {
 protected:
  // Starts the plan of the year, reads the specification from beside the program, sets up the
  // state worksheets from it as the state dialog does and enters the household in column 1, with
  // the state filing status the federal one unless given.
  void Begin(const std::string& spec, int year, const Household& h, double state_status = 0) {
    Start(year, 1);
    Load_Spec(spec);
    EXPECT_EQ(gLoadFailed, 0) << spec << ": " << gBadLineText;
    Setup_State_Worksheets();
    Enter_Household(h, 1);
    Enter(48, 1, 1, state_status != 0 ? state_status : h.status);
  }
  // Enters the household's federal rows of one column.
  static void Enter_Household(const Household& h, Int16 c) {
    Enter(21, 1, c, h.status);
    Enter(1, 1, c, h.status);
    Enter(1, 2, c, h.exemptions);
    if (h.children > 0) Enter(96, 1, c, h.children);
    if (h.age_boxes > 0) Enter(21, 6, c, h.age_boxes);
    if (h.wages != 0) Enter(9, 1, c, h.wages);
    if (h.spouse_wages != 0) Enter(9, 7, c, h.spouse_wages);
    if (h.interest != 0) Enter(6, 2, c, h.interest);
    if (h.dividends != 0) Enter(6, 4, c, h.dividends);
    if (h.qualified_dividends != 0) Enter(6, 6, c, h.qualified_dividends);
    if (h.short_term_gain != 0) Enter(4, 2, c, h.short_term_gain);
    if (h.long_term_gain != 0) Enter(4, 29, c, h.long_term_gain);
    if (h.pension != 0) Enter(5, h.pension_state_exempt ? 29 : 35, c, h.pension);
    if (h.social_security != 0) Enter(5, 1, c, h.social_security);
    if (h.itemize) {
      Enter(21, 7, c, 2);
      if (h.medical != 0) Enter(7, 2, c, h.medical);
      if (h.state_income_tax != 0) Enter(7, 10, c, h.state_income_tax);
      if (h.real_estate_tax != 0) Enter(7, 18, c, h.real_estate_tax);
      if (h.mortgage_interest != 0) Enter(171, 3, c, h.mortgage_interest);
      if (h.contributions != 0) Enter(7, 9, c, h.contributions);
    }
  }
  // Runs the whole calculation; no message box may come up, and the net state tax reaches the
  // federal main worksheet.
  void Calculate() {
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_DOUBLE_EQ(gCellValues(1, 22, 1), gCellValues(48, 22, 1));
  }
  // A cell of column 1.
  static double Cell(Int16 ws, Int16 row) { return gCellValues(ws, row, 1); }
  // The state return's lines that each state test checks against its hand figures: the state
  // adjusted gross income, the deduction taken (the larger of the itemized and standard rows; the
  // one not taken is 0 or less), the taxable income and the tax, which a hand figure gives to the
  // cent and the worksheet may round to the dollar.
  static void Expect_State_Lines(const char* what, double agi, double deduction, double taxable,
                                 double tax) {
    EXPECT_DOUBLE_EQ(Cell(48, 6), agi) << what;
    EXPECT_DOUBLE_EQ(std::max(Cell(48, 7), Cell(48, 8)), deduction) << what;
    EXPECT_DOUBLE_EQ(Cell(48, 11), taxable) << what;
    EXPECT_NEAR(Cell(48, 22), tax, 0.5) << what;
  }
  // The federal adjusted gross income, taxable income and itemized deductions of column 1, which a
  // state test checks before the state lines that start from them.
  static double Federal_Agi() { return Cell(1, 6); }
  static double Federal_Taxable() { return Cell(1, 10); }
};

}  // namespace households
