// The per-state rules, each on a case whose result the rule changes, against the state's
// published figure.
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "tests/kvwin/engine/resident_states/state_plan.h"

namespace {

class State_Rules : public State_Plan {
 protected:
  void Column(int year) {
    Start(year, 1);
    gCalcColumn = 1;
  }
};

TEST_F(State_Rules, AlabamaStandardDeductionFallsWithIncome) {
  // 2018 Alabama Form 40 instructions, standard deduction chart, Single: 2,500 up to 20,499,
  // 25 less for each 500 of AGI above 20,000, not below 1,500: AGI 30,000 gives 2,000; AGI 70,000
  // would give 0 and takes the minimum 1,500.
  Column(2018);
  double d = 0;
  ALABAMA_PHASEOUT(1, 30000, 1500, 2500, d);
  EXPECT_DOUBLE_EQ(d, 2000);
  ALABAMA_PHASEOUT(1, 70000, 1500, 2500, d);
  EXPECT_DOUBLE_EQ(d, 1500);
  // Married filing jointly: 7,500 less 175 for each 500 above 20,000, not below 4,000; AGI 25,000.
  ALABAMA_PHASEOUT(2, 25000, 4000, 7500, d);
  EXPECT_DOUBLE_EQ(d, 5750);
  d = 99;
  ALABAMA_PHASEOUT(5, 25000, 4000, 7500, d);
  EXPECT_DOUBLE_EQ(d, 99) << "a trust keeps its amount";
}

TEST_F(State_Rules, AlabamaDependentExemptionByIncome) {
  // 2018 Alabama Form 40 instructions, line 15: personal exemption 1,500; dependents 1,000 each
  // up to AGI 20,000, 500 each up to 100,000, 300 each above.
  Column(2018);
  double r = 0;
  ALABAMA_PERS_EX(1, 2, 50000, r);
  EXPECT_DOUBLE_EQ(r, 2500);
  ALABAMA_PERS_EX(1, 2, 150000, r);
  EXPECT_DOUBLE_EQ(r, 2100);
}

TEST_F(State_Rules, MarylandExemptionByFederalAgi) {
  // 2018 Maryland resident tax booklet, exemption amount chart: Single with federal AGI above
  // 100,000 up to 125,000: 1,600 per exemption; a joint return there keeps 3,200.
  Column(2018);
  gCellValues(1, 6, 1) = 110000;
  double r = 0;
  MARYLAND_PERS_EX(1, 1, 0, 0, r);
  EXPECT_DOUBLE_EQ(r, 1600);
  MARYLAND_PERS_EX(2, 2, 0, 0, r);
  EXPECT_DOUBLE_EQ(r, 6400);
}

TEST_F(State_Rules, MaineStandardDeductionPhaseOut) {
  // The share of the deduction kept: 1 - (Maine AGI - threshold) / width, between 0 and 1.
  // 2017 (36 M.R.S. 5124-B(3)): single from 70,000 over 75,000, head of household from 105,000 over
  // 112,500, joint from 140,000 over 150,000. 2018 (36 M.R.S. 5124-C(2), PL 2017 c. 474; the 2018
  // Form 1040ME standard deduction worksheet): 80,000, 120,000 and 160,000 over the same widths.
  struct Case {
    int year;
    double income, status, kept;
  };
  const Case cases[] = {
      {2017, 107500, 1, 0.5},  {2017, 60000, 1, 1},    {2017, 300000, 2, 0},
      {2018, 107500, 1, 0.6333333333333333},             // 27,500 / 75,000 over 80,000
      {2018, 117500, 1, 0.5},  {2018, 80000, 1, 1},    {2018, 176250, 4, 0.5},
      {2018, 235000, 2, 0.5},  {2018, 300000, 2, 0.0666666666666667},
      {2018, 310000, 2, 0},    {2015, 300000, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + std::to_string(c.income));
    Column(c.year);
    EXPECT_NEAR(MAINE_PHASEOUT(c.income, c.status), c.kept, 1e-12);
  }
}

TEST_F(State_Rules, OhioExemptionAndJointFilingCredit) {
  // 2017 Ohio IT 1040 instructions: personal exemption 2,250 for Ohio AGI up to 40,000, 2,000 up to
  // 80,000, 1,750 above; joint filing credit 10 % of the tax for Ohio taxable income above 50,000 up
  // to 75,000, at most 650.
  Column(2017);
  double r = 0;
  OHIO_PERSONAL_EXEMPTION(60000, 2, r);
  EXPECT_DOUBLE_EQ(r, 4000);
  gCellValues(48, 11, 1) = 60000;
  gColumnWork(1, 105) = 2000;
  OHIO_JT_FIL_CR();
  EXPECT_DOUBLE_EQ(gCellValues(62, 11, 1), 200);
  gCellValues(48, 11, 1) = 20000;
  gColumnWork(1, 105) = 9000;
  OHIO_JT_FIL_CR();
  EXPECT_DOUBLE_EQ(gCellValues(62, 11, 1), 650) << "20 % of 9,000 limited to 650";
}

TEST_F(State_Rules, OhioFiguresFrom2018) {
  // R.C. 5747.025 for 2018: exemption 2,350 up to a modified AGI of 40,000, 2,100 up to 80,000,
  // 1,850 above; R.C. 5747.02(A) and the 2018 Ohio tax table: no tax on Ohio taxable income up to
  // 10,850 (10,650 for 2017).
  Column(2018);
  double r = 0;
  OHIO_PERSONAL_EXEMPTION(40000, 1, r);
  EXPECT_DOUBLE_EQ(r, 2350);
  OHIO_PERSONAL_EXEMPTION(60000, 2, r);
  EXPECT_DOUBLE_EQ(r, 4200);
  OHIO_PERSONAL_EXEMPTION(80000.01, 1, r);
  EXPECT_DOUBLE_EQ(r, 1850);
  double limit = 0;
  OHIO_LOW_INCOME_LIMIT(limit);
  EXPECT_DOUBLE_EQ(limit, 10850);
  Column(2017);
  OHIO_LOW_INCOME_LIMIT(limit);
  EXPECT_DOUBLE_EQ(limit, 10650);
}

TEST_F(State_Rules, OhioResidentOwesNothingUpToTheLowIncomeLimit) {
  // 2018 Ohio IT 1040 instructions and tax table (R.C. 5747.02(A)): no tax on Ohio taxable income
  // of 10,850 or less (10,650 for 2017); exemption 2,350 for a modified AGI up to 40,000 (2,250
  // for 2017). Single: wages 13,200 give 10,850, no tax; wages 13,300 give 10,950, taxed
  // 80.56 + 1.980 % x 100 = 82.54. 2017: wages 12,900 give 10,650, no tax.
  const struct {
    int year;
    double wages, tax;
  } cases[] = {{2018, 13200, 0}, {2018, 13300, 83}, {2017, 12900, 0}};
  for (const auto& c : cases) {
    Start(c.year, 1);
    Load_Spec("OH.ST");
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    Enter(1, 1, 1, 1);
    Enter(9, 1, 1, c.wages);
    Enter(48, 1, 1, 1);
    Enter(49, 1, 1, 1);
    Run_Calculation();
    EXPECT_DOUBLE_EQ(gCellValues(48, 13, 1), c.tax) << c.year << " wages " << c.wages;
  }
}

TEST_F(State_Rules, MaineTaxesItsTaxableIncomeWithTheAlternativeBaseOpen) {
  // 1040ME 2018, a single wage earner with the alternative-base and credits worksheets open: the
  // Maine taxable income is taxed, with no credit (federal standard deduction 12,000, exemption
  // 4,150; Tax Rate Schedule #1).
  // At 100,000 the 2018 standard deduction worksheet (36 M.R.S. 5124-C(2): from 80,000 over
  // 75,000) keeps 1 - 20,000 / 75,000 of 12,000 = 8,800: 87,050: 1,244.10 + 1,977.75 + 7.15 % x
  // 36,300 = 5,817.30.
  const struct {
    double wages, tax;
  } cases[] = {{50000, 2081}, {100000, 5817}};
  for (const auto& c : cases) {
    Start(2018, 1);
    Load_Spec("ME.ST");
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    Enter(1, 1, 1, 1);
    Enter(9, 1, 1, c.wages);
    Enter(48, 1, 1, 1);
    Enter(49, 1, 1, 1);
    for (const char* ws : {"59", "60", "62"}) Activate_Worksheet(ws);
    Run_Calculation();
    EXPECT_DOUBLE_EQ(gCellValues(48, 22, 1), c.tax) << c.wages;
    EXPECT_DOUBLE_EQ(gCellValues(62, 17, 1), 0) << c.wages;
  }
}

TEST_F(State_Rules, MaineAlternativeBaseIsTaxedOnlyAsAnIncomeBase) {
  // With switch 77/2 the alternative base holds the state income (worksheet 60 row 25) and the
  // Maine rule taxes it in place of the taxable income.
  Start(2018, 1);
  Load_Spec("ME.ST");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  gCellValues(77, 2, static_cast<Int16>(2018 - gSpecFirstYear(1) + 1)) = 2;  // the 2018 specification column
  Enter(1, 1, 1, 1);
  Enter(9, 1, 1, 50000);
  Enter(48, 1, 1, 1);
  for (const char* ws : {"59", "60"}) Activate_Worksheet(ws);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(gCellValues(48, 12, 1), 50000);
  EXPECT_DOUBLE_EQ(gColumnWork(1, 35), 50000);
  EXPECT_LT(gCellValues(48, 11, 1), 50000);
}

TEST_F(State_Rules, DistrictOfColumbiaExemptionPhaseOut) {
  // 2017 District of Columbia D-40 instructions: personal exemption 1,775, reduced by 2 % for each
  // 2,500 of AGI above 150,000: AGI 175,000 loses 20 %, 1,420.
  Column(2017);
  double r = 1775;
  DC_PERSONAL_EXEMPTION_PHASEOUT(175000, 0, 1775, 1, r);
  EXPECT_DOUBLE_EQ(r, 1420);
}

TEST_F(State_Rules, ArkansasHighIncomeTableAndBracketAdjustment) {
  // A.C.A. 26-51-201(a) (Act 22 of 2015) at the 2018 indexed limits: up to 79,300 the department's
  // 2018 Indexed Tax Brackets (1,436.30 at 37,200, then 6 %); above it the high-income table on the
  // whole income (1,604 at 37,200, then 6.9 %) less the bracket adjustment the statute carries at
  // the 2018 limits: 440 to 80,300, 340 from 80,301, none from 84,601.
  struct Edge {
    int year;
    double income, tax, rate;
    const char* how;
  };
  const Edge edges[] = {
      {2018, 79300, 3962.30, 6, "1,436.30 + 6 % x 42,100"},
      {2018, 79301, 4068.969, 6.9, "1,604 + 6.9 % x 42,101 - 440"},
      {2018, 80300, 4137.90, 6.9, "1,604 + 6.9 % x 43,100 - 440"},
      {2018, 80301, 4237.969, 6.9, "1,604 + 6.9 % x 43,101 - 340"},
      {2018, 84601, 4874.669, 6.9, "1,604 + 6.9 % x 47,401, no adjustment"},
      // 2017: the high-income table from 77,401, 1,564.10 at 36,300 (limits 4,399 ... 36,299).
      {2017, 77400, 3866.80, 6, "1,400.80 + 6 % x 41,100"},
      {2017, 100000, 5959.40, 6.9, "1,564.10 + 6.9 % x 63,700"},
      // A year before 2017 keeps the rule's first table: 4,300 is the start of its (4300, 39, 2.4 %) band.
      {2016, 4300, 39, 2.4, "first table"},
  };
  for (const auto& e : edges) {
    Column(e.year);
    double income = e.income, tax = 0;
    ARKANSAS_TAX_TABLE_POST16(income, tax, 0);
    EXPECT_NEAR(tax, e.tax, 1e-6) << e.year << " " << e.income << ": " << e.how;
    EXPECT_DOUBLE_EQ(gColumnWork(1, 33), e.rate) << e.year << " " << e.income;
  }
  // A nonresident's marginal rate goes to its own slot.
  Column(2018);
  double income = 100000, tax = 0;
  gColumnWork(1, 33) = 0;
  ARKANSAS_TAX_TABLE_POST16(income, tax, -1);
  EXPECT_NEAR(tax, 5937.20, 1e-6);
  EXPECT_DOUBLE_EQ(gColumnWork(1, 92), 6.9);
  EXPECT_DOUBLE_EQ(gColumnWork(1, 33), 0);
}

TEST_F(State_Rules, IllinoisExemptionLimitThroughTheCalculation) {
  // 2018 IL-1040 instructions, line 10: no exemption allowance when federal AGI is above 250,000
  // (Single): 260,000 x 4.95 % = 12,870.
  Start(2018, 1);
  Load_Spec("IL.ST");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  Enter(1, 1, 1, 1);
  Enter(9, 1, 1, 260000);
  Enter(48, 1, 1, 1);
  Enter(49, 1, 1, 1);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(gCellValues(49, 7, 1), 0);
  EXPECT_DOUBLE_EQ(gCellValues(48, 22, 1), 12870);
}

}  // namespace

namespace {

class North_Carolina_Rule : public State_Plan {};

TEST_F(North_Carolina_Rule, ChildDeductionFallsWithIncome) {
  // 2019 Form D-401 instructions, line 10b child deduction table (N.C.G.S. 105-153.5(a1)), Single:
  // 2,500 per child up to AGI 20,000, 2,000 up to 30,000, 1,500 up to 40,000, 1,000 up to 50,000,
  // 500 up to 60,000, none above: two children at AGI 35,000 give 3,000.
  Start(2019, 1);
  gCalcColumn = 1;
  gStateSpecColumn = 1;
  gCellValues(67, 5, 1) = 2500;
  gCellValues(67, 2, 1) = 0;
  gCellValues(48, 1, 1) = 1;
  gCellValues(49, 2, 1) = 2;
  const double cases[][2] = {{15000, 5000}, {35000, 3000}, {60000, 1000}, {70000, 0}};
  for (const auto& c : cases) {
    gCellValues(1, 6, 1) = c[0];
    NC_PE_PHASEOUT();
    EXPECT_DOUBLE_EQ(gCellValues(49, 7, 1), c[1]) << "AGI " << c[0];
  }
}

}  // namespace

namespace {

class California_Rule : public State_Plan {};

TEST_F(California_Rule, ExemptionCreditIsGoneAtAHighIncome) {
  // 2018 Form 540 instructions, line 32 exemption credits: 118 personal and 367 dependent, each
  // reduced by 6 for every 2,500 of federal AGI above the threshold (Single 194,504): untouched at
  // AGI 50,000; at AGI 500,000 the 122 steps take both credits to 0.
  Start(2018, 1);
  gCalcColumn = 1;
  gStateSpecColumn = 1;
  gCellValues(67, 2, 1) = 118;
  gCellValues(67, 5, 1) = 367;
  gCellValues(48, 1, 1) = 1;
  gCellValues(49, 1, 1) = 1;
  gCellValues(49, 2, 1) = 1;
  gCellValues(1, 6, 1) = 50000;
  CA_PE_PHASEOUT();
  EXPECT_DOUBLE_EQ(gCellValues(49, 9, 1), 485);
  gCellValues(1, 6, 1) = 500000;
  CA_PE_PHASEOUT();
  EXPECT_DOUBLE_EQ(gCellValues(49, 9, 1), 0);
}

}  // namespace

namespace {

class Other_State_Credit : public State_Plan {};

TEST_F(Other_State_Credit, ResidentCreditIsTheLesserOfTheTwoTaxes) {
  // A Pennsylvania resident (PA-40 instructions 2018, 3.07 %) with 40,000 of income from another
  // state that taxed it 2,000 (the nonresident return's tax). Schedule G-L: the credit is the lesser
  // of the other state's tax and the Pennsylvania tax on that income, 40,000 x 3.07 % = 1,228.
  // An other state's tax of 1,000 is credited in full.
  Start(2018, 1);
  Load_Spec("PA.ST");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  gCalcColumn = 1;
  gStateSpecColumn = 1;
  gCellValues(106, 1, 1) = 2;  // the credit method: resident tax on the other-state income
  gCellValues(48, 1, 1) = 1;
  gCellValues(48, 6, 1) = 90000;
  gColumnWork(1, 105) = 2763;
  gCellValues(105, 1, 1) = 2;
  gCellValues(105, 2, 1) = 1;
  gCellValues(103, 10, 1) = 40000;
  gCellValues(148, 24, 1) = basic::NotApplicableMark;
  const double cases[][2] = {{2000, 1228}, {1000, 1000}};
  for (const auto& c : cases) {
    gCellValues(148, 25, 1) = c[0];
    OTHER_STATE_CREDIT();
    EXPECT_DOUBLE_EQ(gCellValues(105, 5, 1), 40000);
    EXPECT_DOUBLE_EQ(gCellValues(105, 19, 1), 1228);
    EXPECT_DOUBLE_EQ(gCellValues(105, 31, 1), c[1]);
    EXPECT_DOUBLE_EQ(gCellValues(48, 20, 1), -c[1]);
  }
  // An entered adjustment below the credit leaves 0, never an added tax.
  gCellValues(105, 30, 1) = -5000;
  OTHER_STATE_CREDIT();
  EXPECT_DOUBLE_EQ(gCellValues(105, 31, 1), 0);
  EXPECT_DOUBLE_EQ(gCellValues(48, 20, 1), 0);
}

}  // namespace

namespace {

class Connecticut_Rules : public State_Plan {};

TEST_F(Connecticut_Rules, TablesOfThe2018Return) {
  // 2018 Form CT-1040 instructions, Single: Table A, personal exemption 15,000 less 1,000 for each
  // 1,000 or part of it of Connecticut AGI above 30,000; Table C, personal tax credit .75 above
  // 15,000 up to 18,800, .70 up to 19,300, none above 64,500; Table B, phase-out add-back of 20 for
  // each 5,000 above 56,500, at most 200; Table D, recapture of 90 for each 5,000 above 200,000.
  Start(2018, 1);
  gCalcColumn = 1;
  double e = 15000;
  CONN_PHASEOUT(1, 35500, e);
  EXPECT_DOUBLE_EQ(e, 9000);
  const double credits[][2] = {{15000, 0}, {18000, 75}, {19000, 70}, {40000, 10}, {70000, 0}};
  for (const auto& c : credits) {
    double p = -1;
    CONN_CREDIT(c[0], 1, p);
    EXPECT_DOUBLE_EQ(p, c[1]) << "CT AGI " << c[0];
  }
  double ti = 50000, add = 0;
  CONN_PHASEOUT_POST10(1, 60000, ti, add);
  EXPECT_DOUBLE_EQ(add, 20);
  CONN_PHASEOUT_POST10(1, 210000, ti, add);
  EXPECT_DOUBLE_EQ(add, 380) << "Table B 200 and Table D 180";
}

}  // namespace

namespace {

class Business_Income_Rules : public State_Plan {};

TEST_F(Business_Income_Rules, KansasSubtractsBusinessIncome) {
  // 2016 Kansas Form K-40 instructions, Schedule S line A16: net business income reported on
  // federal Schedules C, E and F is subtracted (K.S.A. 79-32,117(c)(xx)): 30,000 of Schedule C income
  // and 5,000 of rents are subtracted in full.
  Start(2016, 1);
  gCalcColumn = 1;
  Activate_Worksheet("179");
  gCellValues(3, 3, 1) = 30000;
  gCellValues(5, 14, 1) = 5000;
  KANSAS_SUBTRACTIONS();
  EXPECT_DOUBLE_EQ(gCellValues(179, 16, 1), 35000);
  EXPECT_DOUBLE_EQ(gCellValues(50, 22, 1), 35000);
}

TEST_F(Business_Income_Rules, OhioBusinessIncomeDeductionUpToItsCap) {
  // 2018 Ohio Schedule IT BUS instructions: the business income deduction is 100 % of the first
  // 250,000 of business income (125,000 married filing separately); the rest is taxed at 3 %.
  Start(2018, 1);
  gCalcColumn = 1;
  Activate_Worksheet("179");
  gCellValues(48, 1, 1) = 1;
  const double cases[][3] = {{100000, 100000, 0}, {300000, 250000, 50000}};
  for (const auto& c : cases) {
    gCellValues(3, 3, 1) = c[0];
    gCellValues(1, 6, 1) = c[0] + 50000;
    OHIO_SUBTRACTIONS();
    EXPECT_DOUBLE_EQ(gCellValues(50, 22, 1), c[1]) << c[0];
    EXPECT_DOUBLE_EQ(gCellValues(60, 24, 1), c[2]) << c[0];
  }
}

}  // namespace

namespace {

class Massachusetts_Rule : public State_Plan {};

TEST_F(Massachusetts_Rule, ShortTermLossOffsetsLongTermGain) {
  // 2018 Massachusetts Schedule B and Schedule D instructions: a net short-term capital loss
  // (Part A, Schedule B line 21) offsets the long-term capital gain of Part C: 10,000 of long-term
  // gain less a 3,000 short-term loss leaves 7,000 of Part C income.
  Start(2018, 1);
  gCalcColumn = 1;
  gStateSpecColumn = 1;
  gCellValues(77, 10, 1) = 2;
  gCellValues(48, 1, 1) = 1;
  gCellValues(48, 6, 1) = 90000;
  gCellValues(4, 51, 1) = 10000;
  gCellValues(61, 5, 1) = -3000;
  MASS_OFFSETS();
  EXPECT_DOUBLE_EQ(gCellValues(60, 2, 1), 2);
  EXPECT_TRUE(Queued(503)) << "from 1999 the classes always offset";
  EXPECT_DOUBLE_EQ(gCellValues(60, 4, 1), 10000);
  EXPECT_DOUBLE_EQ(gCellValues(60, 6, 1), -3000);
  EXPECT_DOUBLE_EQ(gCellValues(61, 7, 1), 3000);
}

}  // namespace

namespace {

class Nebraska_Rule : public State_Plan {};

TEST_F(Nebraska_Rule, AdditionalTaxWithoutAScheduleIsNothing) {
  // A specification without a regular schedule gives no additional tax, and an amount left in the
  // City tax row by an earlier calculation does not survive.
  Start(2005, 1);
  gCalcColumn = 1;
  gStateSpecColumn = 1;
  gCellValues(48, 1, 1) = 1;
  gCellValues(1, 6, 1) = 400000;
  gCellValues(48, 11, 1) = 350000;
  gCellValues(61, 16, 1) = 1234;
  NE_SUPP_TAX();
  EXPECT_DOUBLE_EQ(gCellValues(61, 16, 1), 0);
}

// The 2013 Nebraska Tax Calculation Schedule (single: 2.46 % to 2,400, 3.51 % to 17,500, 5.01 % to
// 27,000, 6.84 % above) and its Additional Tax Rate Schedule for a single return with federal AGI
// above 250,000: 0.438 % of the AGI above 250,000 up to 274,000; 105.12 + 0.333 % of the excess over
// 274,000 up to 425,000; 607.95 + 0.183 % of the excess over 425,000 up to 520,000; 781.80 above.
const char kNebraska2013[] =
    "SD Nebraska resident, 2013\n"
    "SN 1\nYR 2013\nTY 1\nFS 7\nDS All individual returns, 2013\n"
    "2400 2.46\n17500 3.51\n27000 5.01\n1E+12 6.84\n\n"
    "SW 2013 1\n 3410 2\n\n";

TEST_F(Nebraska_Rule, AdditionalTaxFollowsTheAdditionalTaxRateSchedule) {
  struct Case {
    double agi, taxable, additional_tax;
    const char* how;
  };
  const Case cases[] = {
      {270000, 260000, 88, "0.438 % x 20,000 = 87.60"},
      {300000, 290000, 192, "105.12 + 0.333 % x 26,000 = 191.70"},
      {450000, 440000, 654, "607.95 + 0.183 % x 25,000 = 653.70"},
      {600000, 590000, 782, "781.80, the schedule's most"},
  };
  for (const Case& c : cases) {
    Start(2013, 1);
    Load_Spec_Text("NE13", kNebraska2013);
    gCalcColumn = 1;
    gStateSpecColumn = 1;
    gCellValues(48, 1, 1) = 1;
    gNeItemFloorBase = 250000;  // the 2013 federal threshold of a single return
    gCellValues(1, 6, 1) = c.agi;
    gCellValues(48, 11, 1) = c.taxable;
    NE_SUPP_TAX();
    EXPECT_DOUBLE_EQ(gCellValues(61, 16, 1), c.additional_tax) << c.how;
  }
}

}  // namespace

namespace {

class Phase_Out_Rules : public State_Plan {
 protected:
  void Column(int year) {
    Start(year, 1);
    gCalcColumn = 1;
    gStateSpecColumn = 1;
  }
};

TEST_F(Phase_Out_Rules, HawaiiExemptionPhaseOutOfTheYears2009To2015) {
  // HRS 235-54 as amended in 2009 (H.B. 1544, repealed June 30, 2015): the phase-out of IRC
  // 151(d)(3) with the thresholds of 2008 less 25 % (Senate Ways and Means report 1197 of 2009):
  // 159,950 single, 239,950 joint, 119,975 separate, 199,950 head of household (Rev. Proc.
  // 2007-66) become 119,963, 179,963, 89,981 and 149,963. The exemption loses 2 % for each 2,500
  // (1,250 separate) or part of it above the threshold; for 2008 and 2009 IRC 151(d)(3)(E) keeps
  // one third of the reduction. The exemption is 1,144 from 2013 (HRS 235-54(a)).
  //   2014 single, AGI 130,000, one exemption: 10,037 over, 5 steps, 10 %: 1,144 - 114 = 1,030.
  //   2014 separate, AGI 100,000, one exemption: 10,019 over, 9 steps of 1,250, 18 %: 1,144 - 206
  //   = 938.
  //   2014 joint, AGI 179,963, two exemptions: at the threshold, 2,288 in full.
  //   2009 single, AGI 130,000, one exemption of 1,040: 10 % is 104, one third 34.67, 35 off: 1,005.
  //   2016 single, any AGI: no phase-out.
  const struct {
    int year;
    double status, agi, amount, count, exemption;
  } cases[] = {{2014, 1, 130000, 1144, 1, 1030}, {2014, 3, 100000, 1144, 1, 938},
               {2014, 2, 179963, 1144, 2, 2288}, {2009, 1, 130000, 1040, 1, 1005},
               {2016, 1, 300000, 1144, 1, 1144}};
  for (const auto& c : cases) {
    Column(c.year);
    double exemption = 0, credit = 0;
    HAWAII_PERS_EX(c.status, c.agi, c.amount, 0, c.count, 0, exemption, credit);
    EXPECT_DOUBLE_EQ(exemption, c.exemption) << c.year << " status " << c.status << " AGI " << c.agi;
  }
}

TEST_F(Phase_Out_Rules, MinnesotaKeepsTheFederalExemptionPhaseOutIn2011) {
  // 2011 Schedule M1M instructions, line 3 (phase-out of personal and dependent exemptions): above
  // 169,550 single (127,175 separate) the amounts that would have been phased out under the former
  // federal law are added back: 2 % of the 2011 exemption of 3,700 for each 2,500 (1,250 separate)
  // or part of it.
  //   Single, AGI 200,000: 30,450 over, 13 steps, 26 %: 3,700 x 0.74 = 2,738 kept.
  //   Separate, AGI 150,000: 22,825 over, 19 steps, 38 %: 3,700 x 0.62 = 2,294 kept.
  //   Single, AGI 169,550: nothing over, 3,700.
  const struct {
    double status, threshold, agi, kept;
  } cases[] = {{1, 169550, 200000, 2738}, {3, 127175, 150000, 2294}, {1, 169550, 169550, 3700}};
  for (const auto& c : cases) {
    Column(2011);
    gCellValues(1, 1, 1) = c.status;
    gCellValues(1, 6, 1) = c.agi;
    gPhaseoutBase(1) = c.threshold;
    MINN_PERSONAL_EXEMPTION();
    EXPECT_NEAR(gMinnExemptionAmount, c.kept, 1e-9) << "status " << c.status << " AGI " << c.agi;
  }
}

}  // namespace
