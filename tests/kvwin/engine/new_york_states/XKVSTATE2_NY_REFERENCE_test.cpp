// New York State and City tax of one-column plans from worksheet entries, with the issued New York
// specifications, against the published IT-201 and IT-203 figures computed by hand. Wages are the
// only income, so federal and New York adjusted gross income are the wages, and the New York
// standard deduction applies (2017 and 2018: Single 8,000, Married filing jointly 16,050).
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/plan/KVPLAN.h"
#include "tests/kvwin/engine/resident_states/state_plan.h"

namespace {

class New_York_Reference : public State_Plan {
 protected:
  // The City tax and credits reach the resident worksheet through the supplemental tax and the
  // credit worksheets, which the user opens from its rows.
  void Resident(const std::string& spec, int year, double status, double wages, bool city_worksheets = false) {
    Start(year, 1);
    gRebuildSchedules = basic::True;  // a new plan's year: every schedule is built again
    Load_Spec(spec);
    ASSERT_EQ(gLoadFailed, 0) << spec << ": " << gBadLineText;
    Enter(1, 1, 1, status);
    Enter(9, 1, 1, wages);
    Enter(48, 1, 1, status);
    Activate_Worksheet("59");
    if (city_worksheets) {
      Activate_Worksheet("61");
      Activate_Worksheet("62");
    }
    Run_Calculation();
    EXPECT_DOUBLE_EQ(gCellValues(1, 6, 1), wages);
  }
  // The tax of an income on the City schedule the column was given.
  static double City_Tax(double income) {
    double tax = 0, rate = 0;
    gCalcColumn = 1;
    GET_NY_STATE_TAX(1, income, tax, rate, gNyCityBracketCount, gNyCityBrackets);
    return tax;
  }
};

struct Resident_Case {
  int year;
  double status, wages;
  double state_tax, city_tax;
  const char* how;
};

TEST_F(New_York_Reference, StateAndCityResidentsPayThePublishedTax) {
  const Resident_Case cases[] = {
      // 2017 IT-201 instructions, NYS tax rate schedule, Single: over 80,650, 4,864 plus 6.65 % of
      // the excess; taxable income 90,000 - 8,000 = 82,000: 4,864 + 89.78 = 4,953.78. NYC rate
      // schedule, Single: over 50,000, 1,813 plus 3.876 %: 1,813 + 1,240.32 = 3,053.32.
      {2017, 1, 90000, 4954, 3053, "single, below the supplemental tax"},
      // 2017, Married filing jointly, taxable income 150,000 - 16,050 = 133,950: 2,093 plus 6.45 %
      // of the excess over 43,000 = 7,959.28. Tax computation worksheet 1 (NYAGI above 107,650,
      // taxable income 161,550 or less): 133,950 x 6.45 % = 8,640; 8,640 - 7,959 = 681;
      // (150,000 - 107,650) / 50,000 = .8470; 681 x .8470 = 577; 7,959 + 577 = 8,536.
      // NYC, Married filing jointly: over 90,000, 3,264 plus 3.876 %: 3,264 + 1,703.50 = 4,967.50.
      {2017, 2, 150000, 8536, 4968, "joint, supplemental tax phased in"},
      // 2017, Single, taxable income 130,000 - 8,000 = 122,000: 4,864 + 6.65 % x 41,350 = 7,613.78.
      // Tax computation worksheet (Single, NYAGI above 107,650, taxable income 215,400 or less):
      // 122,000 x 6.65 % = 8,113; 8,113 - 7,614 = 499; (130,000 - 107,650) / 50,000 = .4470;
      // 499 x .4470 = 223; 7,614 + 223 = 7,837. NYC: 1,813 + 3.876 % x 72,000 = 4,603.72.
      {2017, 1, 130000, 7837, 4604, "single, in the recapture range"},
      // 2017, Married filing jointly, NYAGI above 2,205,350 (50,000 above the 8.82 % bracket limit
      // 2,155,350): the tax is the taxable income times 8.82 %: 2,983,950 x 8.82 % = 263,184.39.
      // NYC: 3,264 + 3.876 % x 2,893,950 = 115,433.50.
      {2017, 2, 3000000, 263184, 115434, "joint, the whole income at the top rate"},
      // 2016 IT-201 instructions, Single: taxable income 50,000 - 7,950 = 42,050; NYS tax rate
      // schedule over 21,300: 1,037 plus 6.45 % of the excess = 2,375.38. NYC tax rate schedule of
      // 2016 (the rates with the STAR rate reduction), Single: over 25,000, 808 plus 3.591 % of the
      // excess: 808 + 612.27 = 1,420.27.
      {2016, 1, 50000, 2375, 1420, "2016 single"},
      // 2018 IT-201 instructions, Single: over 80,650, 4,793 plus 6.57 %: on 82,000 4,881.70.
      {2018, 1, 90000, 4882, 3053, "2018 single"},
      // 2018, Single, 122,000: 4,793 + 6.57 % x 41,350 = 7,509.70; worksheet: 122,000 x 6.57 % =
      // 8,015; 8,015 - 7,510 = 505; 505 x .4470 = 226; 7,510 + 226 = 7,736.
      {2018, 1, 130000, 7736, 4604, "2018 single, in the recapture range"},
  };
  for (const auto& c : cases) {
    // A New York State resident: the State tax is the net resident tax.
    Resident("NY.ST", c.year, c.status, c.wages);
    EXPECT_DOUBLE_EQ(gCellValues(48, 13, 1), c.state_tax) << "NY " << c.year << " " << c.how;
    EXPECT_DOUBLE_EQ(gCellValues(48, 22, 1), c.state_tax) << "NY " << c.year << " " << c.how;
    EXPECT_DOUBLE_EQ(gCellValues(1, 22, 1), c.state_tax) << "NY " << c.year << " " << c.how;
    // A New York City resident: the same State tax, and the City schedule of the column.
    Resident("NYC.ST", c.year, c.status, c.wages, true);
    EXPECT_DOUBLE_EQ(gCellValues(48, 13, 1), c.state_tax) << "NYC " << c.year << " " << c.how;
    EXPECT_DOUBLE_EQ(City_Tax(gColumnWork(1, 35)), c.city_tax) << "NYC " << c.year << " " << c.how;
    EXPECT_DOUBLE_EQ(gCellValues(61, 16, 1), c.city_tax) << "NYC " << c.year << " " << c.how;
  }
}

TEST_F(New_York_Reference, PartYearResidentPaysTheIncomePercentageOfTheBaseTax) {
  // 2018 IT-203 instructions: federal and New York AGI 90,000 (wages of the whole year), New York
  // source income 45,000 (the wages of the months as a resident). Base tax on 90,000 - 8,000 =
  // 82,000 from the NYS rate schedule: 4,793 + 6.57 % x 1,350 = 4,881.70, 4,882; income
  // percentage 45,000 / 90,000 = .5000; New York State tax 4,882 x .5000 = 2,441.
  Start(2018, 1);
  Load_Spec("KVDEFAUL.ST");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  gNyNonresident = basic::True;  // the plan's New York nonresident assumption
  Enter(1, 1, 1, 1);
  Enter(9, 1, 1, 90000);
  Enter(48, 1, 1, 1);
  Activate_Worksheet("35");
  Enter(35, 1, 1, 1);
  Activate_Worksheet("37");
  Enter(37, 9, 1, 45000);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(gCellValues(35, 4, 1), 90000);
  EXPECT_DOUBLE_EQ(gCellValues(35, 5, 1), 8000);
  EXPECT_DOUBLE_EQ(gCellValues(35, 9, 1), 4882);
  EXPECT_DOUBLE_EQ(gColumnWork(1, 95), 0.5);
  EXPECT_DOUBLE_EQ(gCellValues(35, 12, 1), 2441);
  EXPECT_DOUBLE_EQ(gCellValues(48, 23, 1), 2441);
  EXPECT_DOUBLE_EQ(gCellValues(1, 24, 1), 2441);
}

TEST_F(New_York_Reference, NonresidentPaysTheIncomePercentageOfTheTaxOnAllIncome) {
  // 2017 IT-203 instructions: a married couple living outside New York, filing jointly; the
  // taxpayer's wages of 80,000 are earned in New York, the spouse's 40,000 elsewhere. Federal
  // and New York AGI 120,000 (line 32), New York source income 80,000 (line 31). Base tax on
  // 120,000 - 16,050 = 103,950 (line 37): NYS tax rate schedule, married filing jointly, over
  // 43,000: 2,093 plus 6.45 % of the excess = 6,024.28, 6,024. Tax computation worksheet 1 (New
  // York AGI above 107,650, taxable income 161,550 or less): 103,950 x 6.45 % = 6,705;
  // 6,705 - 6,024 = 681; (120,000 - 107,650) / 50,000 = .2470; 681 x .2470 = 168;
  // 6,024 + 168 = 6,192 (line 46). Income percentage 80,000 / 120,000 = .6667 (line 45, four
  // places); allocated New York State tax 6,192 x .6667 = 4,128.21, 4,128 (line 47).
  Start(2017, 1);
  Load_Spec("KVDEFAUL.ST");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  gNyNonresident = basic::True;  // the plan's New York nonresident assumption
  Enter(1, 1, 1, 2);
  Enter(9, 1, 1, 80000);
  Enter(9, 7, 1, 40000);
  Enter(48, 1, 1, 2);
  Activate_Worksheet("35");
  Enter(35, 1, 1, 2);
  Activate_Worksheet("37");
  Enter(37, 2, 1, 1);  // the taxpayer's wages are New York source income
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  EXPECT_DOUBLE_EQ(gCellValues(35, 4, 1), 120000);
  EXPECT_DOUBLE_EQ(gCellValues(35, 5, 1), 16050);
  EXPECT_DOUBLE_EQ(gCellValues(35, 8, 1), 103950);
  EXPECT_DOUBLE_EQ(gCellValues(35, 9, 1), 6192);
  EXPECT_DOUBLE_EQ(gCellValues(37, 7, 1), 80000) << "only the taxpayer's wages are New York source";
  EXPECT_DOUBLE_EQ(gCellValues(35, 11, 1), 80000);
  EXPECT_DOUBLE_EQ(gColumnWork(1, 95), 0.6667);
  EXPECT_DOUBLE_EQ(gCellValues(35, 12, 1), 4128);
  EXPECT_DOUBLE_EQ(gCellValues(35, 17, 1), 4128);
  EXPECT_DOUBLE_EQ(gCellValues(48, 23, 1), 4128);
  EXPECT_DOUBLE_EQ(gCellValues(1, 24, 1), 4128);
}

TEST_F(New_York_Reference, NonresidentMinimumIncomeTaxSharesTheSpecificDeductionByThePreferences) {
  // 2010 Form IT-220, New York Minimum Income Tax, for a nonresident: the federal tax preferences
  // (20,000 of other preferences), of which 10,000 are New York source; the specific deduction of
  // 5,000 is prorated by the New York source share of the preferences, 10,000 / 20,000: 2,500.
  // Minimum taxable income 10,000 - 2,500 = 7,500 (no New York tax is due on wages earned
  // outside the state); the tax at 6 %: 450.
  Start(2010, 1);
  // A resident state without an income tax, as the issued default, for 2010.
  Load_Spec_Text("NONE10", "SD No resident state income tax\nSW 2010 1\n\n");
  gNyNonresident = basic::True;  // the plan's New York nonresident assumption
  Enter(1, 1, 1, 1);
  Enter(9, 1, 1, 30000);
  Enter(48, 1, 1, 1);
  Activate_Worksheet("35");
  Enter(35, 1, 1, 1);
  Activate_Worksheet("37");
  Activate_Worksheet("11");
  Enter(11, 22, 1, 20000);
  Activate_Worksheet("39");
  Enter(39, 3, 1, 10000);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  EXPECT_DOUBLE_EQ(gCellValues(35, 12, 1), 0) << "no New York source income";
  EXPECT_DOUBLE_EQ(gCellValues(39, 1, 1), 20000);
  EXPECT_DOUBLE_EQ(gCellValues(39, 4, 1), -2500);
  EXPECT_DOUBLE_EQ(gCellValues(39, 7, 1), 7500);
  EXPECT_DOUBLE_EQ(gCellValues(39, 8, 1), 450);
  EXPECT_DOUBLE_EQ(gCellValues(35, 14, 1), 450);
}

struct City_Case {
  int year;
  double status, wages;
  double state_tax, city_tax, school_credit;
  const char* how;
};

TEST_F(New_York_Reference, CityResidentPaysTheCityTaxLessTheSchoolCredit) {
  // 2017 IT-201 instructions. The City taxable income of a full-year resident is the New York
  // taxable income (line 47 = line 38). City tax (line 47a) from the NYC tax rate schedule;
  // school tax credit: fixed amount (line 69, for income of 250,000 or less: 125 married filing
  // jointly) and rate reduction amount (line 69a, for City taxable income of 500,000 or less:
  // Single 21 plus 0.228 % of the excess over 12,000; married filing jointly 37 plus 0.228 % of
  // the excess over 21,600). Net tax: State tax plus City tax less the school credit.
  const City_Case cases[] = {
      // Taxable income 133,950; State tax as in the resident cases above, 8,536. City: 3,264 plus
      // 3.876 % of the excess over 90,000 = 4,967.50, 4,968. Credit 125 + 37 + 0.228 % x 112,350
      // (256.16) = 418.16, 418.
      {2017, 2, 150000, 8536, 4968, 418, "joint, fixed amount and rate reduction"},
      // Single, taxable income 300,000 - 8,000 = 292,000; NYAGI more than 50,000 above 215,400:
      // the tax computation worksheet gives the whole taxable income at 6.85 %, 20,002. City:
      // 1,813 + 3.876 % x 242,000 = 11,192.92, 11,193. Income above 250,000: no fixed amount;
      // rate reduction 21 + 0.228 % x 280,000 = 659.40, 659.
      {2017, 1, 300000, 20002, 11193, 659, "single above the fixed-amount limit"},
      // Joint, taxable income 2,983,950 (State tax 263,184 as above): City 3,264 + 3.876 % x
      // 2,893,950 = 115,433.50, 115,434; City taxable income above 500,000: no credit.
      {2017, 2, 3000000, 263184, 115434, 0, "joint above the rate-reduction limit"},
      // 2018 IT-201 instructions, the same joint couple: taxable income 133,950; NYS rate schedule,
      // married filing jointly, over 43,000: 2,093 + 6.33 % x 90,950 = 7,850.14, 7,850. Tax
      // computation worksheet 1: 133,950 x 6.33 % = 8,479; 8,479 - 7,850 = 629; x .8470 = 533;
      // 7,850 + 533 = 8,383. City (rates unchanged): 4,968. School credit 125 + 37 + 0.228 % x
      // 112,350 = 418.
      {2018, 2, 150000, 8383, 4968, 418, "2018 joint, fixed amount and rate reduction"},
  };
  for (const auto& c : cases) {
    Resident("NYC.ST", c.year, c.status, c.wages, true);
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_DOUBLE_EQ(gCellValues(48, 13, 1), c.state_tax) << c.how;
    EXPECT_DOUBLE_EQ(gCellValues(61, 16, 1), c.city_tax) << c.how;
    EXPECT_DOUBLE_EQ(gCellValues(48, 15, 1), c.city_tax) << c.how;
    EXPECT_DOUBLE_EQ(gCellValues(62, 14, 1), c.school_credit) << c.how;
    EXPECT_DOUBLE_EQ(gCellValues(48, 16, 1), -c.school_credit) << c.how;
    EXPECT_DOUBLE_EQ(gCellValues(48, 22, 1), c.state_tax + c.city_tax - c.school_credit) << c.how;
    EXPECT_DOUBLE_EQ(gCellValues(1, 22, 1), c.state_tax + c.city_tax - c.school_credit) << c.how;
  }
}

struct School_Case {
  double status, income, credit;
  const char* how;
  double agi = -1;  // the federal adjusted gross income; -1: the same as the City taxable income
};

TEST_F(New_York_Reference, CitySchoolCreditBelowAndAboveItsThresholds) {
  // 2017 and 2018 IT-201 instructions, line 69 (NYC school tax credit, fixed amount: 63 for
  // Single, 125 for Married filing jointly, for income of 250,000 or less) and line 69a (rate
  // reduction amount: Single 0.171 % of NYC taxable income up to 12,000, else 21 plus 0.228 % of the
  // excess; Married filing jointly 0.171 % up to 21,600, else 37 plus 0.228 % of the excess).
  const School_Case cases[] = {
      {1, 10000, -80, "63 + 10,000 x 0.171 % (17.10) = 80"},
      {2, 21600, -162, "125 + 21,600 x 0.171 % (36.94) = 162: at the band limit, no jump"},
      {2, 21700, -162, "125 + 37 + 100 x 0.228 % (0.23) = 162: just above it"},
      {1, 30000, -125, "63 + 21 + 18,000 x 0.228 % (41.04) = 125"},
      {2, 200000, -569, "125 + 37 + 178,400 x 0.228 % (406.75) = 569"},
      {2, 300000, -672, "above 250,000 no fixed amount: 37 + 278,400 x 0.228 % = 671.75"},
      {1, -500, -63, "a negative income counts as 0: the fixed amount alone"},
      // Line 69: the income for the fixed amount is the federal adjusted gross income (less IRA
      // distributions), not the City taxable income of line 69a.
      {1, 200000, -450, "federal AGI 260,000, above 250,000: 21 + 188,000 x 0.228 % (428.64) = 449.64, 450", 260000},
      {2, 200000, -569, "federal AGI exactly 250,000 keeps the fixed amount: 569", 250000},
      {1, 600000, -63, "City taxable income above 500,000 but federal AGI 240,000: the fixed amount alone", 240000},
  };
  Start(2018, 1);
  gCalcColumn = 1;
  for (const auto& c : cases) {
    gCellValues(48, 1, 1) = c.status;
    double income = c.income, credit = 1;
    NYC_SCHOOL_CREDIT(income, c.agi < 0 ? c.income : c.agi, credit);
    EXPECT_DOUBLE_EQ(credit, c.credit) << c.how;
    EXPECT_GE(income, 0);
  }
}

}  // namespace

namespace {

class New_York_Credit : public State_Plan {};

TEST_F(New_York_Credit, ResidentOfAnotherStateIsCreditedTheTaxPaidToNewYork) {
  // A Pennsylvania resident whose wages of 90,000 include 45,000 earned in New York (2018).
  // New York (IT-203 instructions 2018): base tax on 82,000 is 4,882, income percentage .5000,
  // New York tax 2,441. Pennsylvania (PA-40 instructions 2018): 90,000 x 3.07 % = 2,763; Schedule
  // G-L: the credit is the lesser of the other state's tax (2,441) and the Pennsylvania tax on the
  // income it taxed, 45,000 x 3.07 % = 1,381.50, so 1,382; Pennsylvania tax 2,763 - 1,382 = 1,381.
  Start(2018, 1);
  Load_Spec("PA.ST");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  // The specification's credit method, every year: the resident tax on the New York income.
  for (Int16 c = 1; c <= gSpecYears(1); ++c) gCellValues(106, 1, c) = 2;
  gNyNonresident = basic::True;
  Enter(1, 1, 1, 1);
  Enter(9, 1, 1, 90000);
  Enter(48, 1, 1, 1);
  Activate_Worksheet("35");
  Enter(35, 1, 1, 1);
  Activate_Worksheet("37");
  Enter(37, 9, 1, 45000);
  Activate_Worksheet("104");
  Enter(104, 1, 1, 2);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(gCellValues(35, 17, 1), 2441);
  EXPECT_DOUBLE_EQ(gCellValues(104, 4, 1), 45000);
  EXPECT_DOUBLE_EQ(gCellValues(104, 7, 1), 2441);
  EXPECT_DOUBLE_EQ(gCellValues(104, 18, 1), 1382);
  EXPECT_DOUBLE_EQ(gCellValues(48, 19, 1), -1382);
  EXPECT_DOUBLE_EQ(gCellValues(48, 22, 1), 1381);
}

TEST_F(New_York_Credit, AnEnteredAdjustmentNeverTurnsTheCreditIntoATax) {
  Start(2018, 1);
  Load_Spec("PA.ST");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  for (Int16 c = 1; c <= gSpecYears(1); ++c) gCellValues(106, 1, c) = 2;
  gNyNonresident = basic::True;
  Enter(1, 1, 1, 1);
  Enter(9, 1, 1, 90000);
  Enter(48, 1, 1, 1);
  Activate_Worksheet("35");
  Enter(35, 1, 1, 1);
  Activate_Worksheet("37");
  Enter(37, 9, 1, 45000);
  Activate_Worksheet("104");
  Enter(104, 1, 1, 2);
  Enter(104, 29, 1, -5000);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(gCellValues(104, 28, 1), 1382);
  EXPECT_DOUBLE_EQ(gCellValues(104, 30, 1), 0);
  EXPECT_DOUBLE_EQ(gCellValues(48, 19, 1), 0);
  EXPECT_DOUBLE_EQ(gCellValues(48, 22, 1), 2763) << "90,000 x 3.07 %, no credit and no added tax";
}

}  // namespace

namespace {

class Mobility_Tax : public State_Plan {};

TEST_F(Mobility_Tax, SelfEmploymentEarningsAboveTheThreshold) {
  // 2018 Form MTA-305 instructions: 0.34 % of the net earnings from self-employment (92.35 % of
  // the self-employment income) allocated to the commuter district, when they exceed 50,000:
  // 60,000 x 92.35 % = 55,410; 55,410 x 0.34 % = 188.39. 54,000 x 92.35 % = 49,869 owes nothing.
  Start(2018, 1);
  Load_Spec("NYC.ST");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  gCalcColumn = 1;
  gStateSpecColumn = 2;
  gCellValues(186, 1, 1) = 2;
  const double cases[][2] = {{60000, 188}, {54000, 0}};
  for (const auto& c : cases) {
    gCellValues(24, 9, 1) = c[0];
    gColumnWork(1, 34) = 0;
    NY_MCTMT();
    EXPECT_DOUBLE_EQ(gCellValues(186, 10, 1), c[1]) << c[0];
    EXPECT_DOUBLE_EQ(gCellValues(61, 19, 1), c[1]) << c[0];
    EXPECT_DOUBLE_EQ(gColumnWork(1, 34), c[1] > 0 ? 0.34 : 0) << c[0];
  }
}

TEST_F(Mobility_Tax, AWorksheetOfMarksGivesNoFigureMadeOfTheMarks) {
  // A column that has the worksheet greyed holds a mark in every row; its entries count as none,
  // and no row is left with the marks added up (two blank marks make 0.0002, neither a mark nor
  // an amount, which stays in the worksheet when the column is no longer calculated).
  Start(2018, 1);
  Load_Spec("NYC.ST");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  gCalcColumn = 1;
  gStateSpecColumn = 2;
  for (const double mark : {basic::BlankMark, basic::NotApplicableMark}) {
    for (Int16 r = 1; r <= 10; ++r) gCellValues(186, r, 1) = mark;
    gCellValues(24, 9, 1) = 0;
    NY_MCTMT();
    for (Int16 r : {2, 4, 6, 8, 9, 10}) EXPECT_EQ(gCellValues(186, r, 1), 0.0) << "row " << r << ", mark " << mark;
    EXPECT_EQ(gCellValues(61, 19, 1), 0.0) << mark;
  }
}

}  // namespace

namespace {

class New_York_Itemized : public State_Plan {};

TEST_F(New_York_Itemized, AdjustmentOfItemizedDeductionsForHighIncomes) {
  // 2017 Form IT-196 instructions, itemized deduction adjustment (Tax Law 615(g)): Single with
  // NYAGI above 100,000 up to 475,000: 25 % of the deduction times (NYAGI - 100,000) / 50,000, at
  // most 1; NYAGI above 1,000,000 up to 10,000,000: the deduction is 50 % of the charitable
  // contributions; above 10,000,000: 25 %.
  Start(2017, 1);
  gCalcColumn = 1;
  double reduction = 0;
  NY_PHASEOUT(1, 125000, 30000, reduction);
  EXPECT_DOUBLE_EQ(reduction, 3750) << "25 % x 30,000 x .5";
  NY_PHASEOUT(1, 150000, 30000, reduction);
  EXPECT_DOUBLE_EQ(reduction, 7500) << "25 % x 30,000";
  NY_PHASEOUT(2, 250000, 30000, reduction);
  EXPECT_DOUBLE_EQ(reduction, 7500) << "joint from 200,000: 25 % x 30,000 x 1";
  gCellValues(7, 38, 1) = 40000;  // charitable contributions
  NY_PHASEOUT(1, 2000000, 100000, reduction);
  EXPECT_DOUBLE_EQ(100000 - reduction, 20000) << "50 % of 40,000 is left";
  NY_PHASEOUT(1, 12000000, 100000, reduction);
  EXPECT_DOUBLE_EQ(100000 - reduction, 10000) << "25 % of 40,000 is left";
}

}  // namespace
