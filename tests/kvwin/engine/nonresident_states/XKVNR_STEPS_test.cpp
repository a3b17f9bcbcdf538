// The nonresident steps one at a time on a column of a small plan: the specification year column,
// the schedule lookup and bracket tax, the income ratio, the marks the steps keep, exemptions,
// deductions, taxable income, the alternative base, the supplemental tax and the credit limit.
#include <cmath>
#include <cstring>

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/nonresident_states/KVNRSTEPS.h"
#include "tests/kvwin/engine/nonresident_states/nr_fixture.h"

namespace {

using Nr_Steps = Nr_Column;

TEST_F(Nr_Steps, SpecificationYearColumnOfTheTaxYear) {
  // A specification of 2015 to 2018: 2017 is its third column, 2021 its last, 2013 none.
  gSpecFirstYear(2) = 2015;
  gSpecYears(2) = 4;
  const struct { Int16 year, column, none; } cases[] = {{2017, 3, 0}, {2021, 4, 0}, {2013, -1, 1}, {2015, 1, 0}};
  for (const auto& k : cases) {
    gColumnYears(1) = k.year;
    gNrSpecColumn = -1;
    Int16 c = 1;
    NR_FIND_ST_COL_(c);
    EXPECT_EQ(gNoNrStateColumn, k.none) << k.year;
    EXPECT_EQ(gNrSpecColumn, k.column) << k.year;
  }
  gSpecYears(2) = 0;
  Int16 c = 1;
  NR_FIND_ST_COL_(c);
  EXPECT_EQ(gNoNrStateColumn, 1) << "no specification loaded";
}

TEST_F(Nr_Steps, ScheduleLookupTakesTheLatestYearAndTheFilingStatusGroups) {
  Schedule(1, 2016, 2, 1, {{1e12, 1}});
  Schedule(2, 2019, 2, 1, {{1e12, 2}});
  Schedule(3, 2019, 2, 1, {{1e12, 3}});
  Schedule(4, 2016, 9, 1, {{1e12, 4}});   // single and separate
  Schedule(5, 2016, 8, 1, {{1e12, 5}});   // joint and head of household
  Schedule(6, 2016, 7, 2, {{1e12, 6}});   // every individual, minimum tax
  const struct { Int16 year; double status; Int16 type, schedule; } cases[] = {
      {2018, 2, 1, 1},  // the 2016 schedule; 2019 is later than the year
      {2019, 2, 1, 2},  // two of 2019: the first in slot order
      {2018, 4, 1, 5},  // head of household takes the joint-head schedule
      {2018, 3, 1, 4},
      {2018, 4, 2, 6},
      {2018, 5, 1, 0},  // a trust has none here
      {2018, 0, 1, 0},  // no filing status: no lookup
  };
  for (const auto& k : cases) {
    gColumnYears(1) = k.year;
    C(148, 1) = k.status;
    Int16 s = -1;
    NR_FIND_SCHED(k.type, s);
    EXPECT_EQ(s, k.schedule) << k.year << " status " << k.status << " type " << k.type;
  }
  EXPECT_TRUE(Queued(394)) << "a missing regular schedule is reported";
}

TEST_F(Nr_Steps, BracketTaxAndTheUnroundedHalfOfASplitJointReturn) {
  // Brackets 10,000 at 2 %, 20,000 at 4 %, then 6 %.
  Schedule(1, 2018, 7, 1, {{10000, 2}, {20000, 4}, {50000, 6}});
  C(148, 1) = 1;
  const struct { double income, tax, rate; } cases[] = {
      {15000, 400, 4}, {10000, 200, 2}, {25000, 900, 6}, {80000, 4200, 6}, {0, 0, 0}, {-5, 0, 0}, {100.5, 2, 2}};
  for (const auto& k : cases) {
    double tax = -1, rate = -1;
    NR_GET_STATE_TAX(1, k.income, tax, rate);
    EXPECT_DOUBLE_EQ(tax, k.tax) << k.income;
    EXPECT_DOUBLE_EQ(rate, k.rate) << k.income;
  }
  // A joint return of a state that taxes half the income at the separate rates keeps the cents.
  C(148, 1) = 2;
  Spec(124, 2, 2);
  double tax = 0, rate = 0;
  NR_GET_STATE_TAX(1, 100.5, tax, rate);
  EXPECT_DOUBLE_EQ(tax, 2.01);
  double none = -1;
  NR_GET_STATE_TAX(101, 1000, none, rate);
  EXPECT_DOUBLE_EQ(none, 0) << "a schedule number outside 1 to 100";
}

TEST_F(Nr_Steps, IncomeRatioOfStateSourceIncome) {
  struct Case {
    double source, total, places;
    bool above_one, eight_places, cut_to_four;
    double ratio;
    const char* what;
  };
  const Case cases[] = {
      {25000, 100000, 4, false, false, false, 0.25, "a quarter"},
      {150000, 100000, 0, false, false, false, 1, "at most 1"},
      {150000, 100000, 0, true, false, false, 1.5, "above 1 when the specification allows it"},
      {30, 1000000, 4, false, false, false, 0, "a small ratio rounds away at four places"},
      {30, 1000000, 4, false, true, false, 0.00003, "a small ratio keeps eight places"},
      {30000, 70000, 0, false, false, true, 0.4285, "cut, not rounded, to four places"},
      {5000, 0, 4, false, false, false, 1, "no total income: all of it"},
      {0, 0, 4, false, false, false, 0, "no income at all"},
  };
  for (const auto& k : cases) {
    Spec(108, 10, k.places);
    Spec(108, 11, k.above_one ? 2 : 1);
    Spec(125, 3, k.eight_places ? 2 : 1);
    Spec(125, 9, k.cut_to_four ? 2 : 1);
    C(103, 10) = k.source;
    C(172, 3) = 0;
    C(148, 6) = k.total;
    CALC_NR_RATIO();
    EXPECT_NEAR(gNrRatio, k.ratio, 1e-12) << k.what;
    EXPECT_NEAR(C(172, 18), k.ratio * 100, 1e-10) << k.what;
    EXPECT_TRUE(basic::Is_NA(C(172, 16))) << k.what;
  }
}

TEST_F(Nr_Steps, SourceIncomeOfEachSpouseByTheSwitchesOfTheColumn) {
  gRowTypes(3, 1) = rtFed;
  C(9, 1) = 60000;
  C(9, 7) = 40000;
  const struct { double taxpayer, spouse, source; } cases[] = {{2, 1, 60000}, {2, 2, 100000}, {1, 2, 40000}, {1, 1, 0}};
  for (const auto& k : cases) {
    C(103, 2) = k.taxpayer;
    C(103, 3) = k.spouse;
    NR_SOURCE_INCOME();
    EXPECT_DOUBLE_EQ(C(103, 10), k.source) << k.taxpayer << k.spouse;
    EXPECT_DOUBLE_EQ(C(148, 23), k.source) << "the ratio goes on the tax";
  }
  // Wages entered on the federal worksheet are the taxpayer's; a negative total counts as 0.
  gRowTypes(3, 1) = rtInput;
  C(3, 1) = 100000;
  C(103, 2) = 1;
  C(103, 3) = 2;
  C(103, 9) = -5;
  NR_SOURCE_INCOME();
  EXPECT_DOUBLE_EQ(C(103, 7), 0);
  EXPECT_DOUBLE_EQ(C(103, 10), 0);
}

TEST_F(Nr_Steps, ClearingAndTotallingKeepTheMarks) {
  double cells[] = {basic::NotApplicableMark, basic::BlankMark, 7.5, -3};
  const double after[] = {basic::NotApplicableMark, basic::BlankMark, 0, 0};
  for (int i = 0; i < 4; ++i) {
    ZERO_CELL(cells[i]);
    EXPECT_EQ(std::memcmp(&cells[i], &after[i], sizeof(double)), 0) << i;
  }
  // The totals column of four: columns 2 and 3, a mark adding nothing, column 1 never.
  gColumnCount = 4;
  gCellValues(148, 30, 1) = 1000;
  gCellValues(148, 30, 2) = 300;
  gCellValues(148, 30, 3) = basic::NotApplicableMark;
  gCellValues(148, 30, 4) = 99;
  gCellValues(148, 29, 2) = basic::BlankMark;
  gCellValues(148, 29, 3) = 20;
  ADD_ACROSS(148, 29, 30);
  EXPECT_DOUBLE_EQ(gCellValues(148, 30, 4), 300);
  EXPECT_DOUBLE_EQ(gCellValues(148, 29, 4), 20);
}

TEST_F(Nr_Steps, ExemptionsDeductedOrCreditedAndProrated) {
  struct Case {
    double amount, credit, count, status, half_separate, ratio_switch, ratio;
    double deduction, credit_total, row13, row20;
  };
  const Case cases[] = {
      {1000, 1, 2, 1, 1, 1, 1, 2000, 0, 2000, 0},        // a deduction of 1,000 each
      {1000, 2, 2, 1, 1, 1, 1, 0, 2000, 0, -2000},       // a credit
      {1001, 1, 1, 3, 2, 1, 1, 501, 0, 501, 0},          // half for a separate return, rounded
      {1000, 1, 3, 1, 1, 2, 0.25, 3000, 0, 750, 0},      // prorated by the ratio
  };
  for (const auto& k : cases) {
    Spec(127, 2, k.amount);
    Spec(127, 3, k.credit);
    Spec(125, 14, k.half_separate);
    Spec(108, 6, k.ratio_switch);
    C(148, 1) = k.status;
    C(149, 1) = k.count;
    C(149, 8) = 0;
    gNrRatio = k.ratio;
    NR_STATE_PERS_EX();
    EXPECT_DOUBLE_EQ(C(149, 7), k.deduction) << k.amount;
    EXPECT_DOUBLE_EQ(C(149, 9), k.credit_total) << k.amount;
    EXPECT_DOUBLE_EQ(C(148, 13), k.row13) << k.amount;
    EXPECT_DOUBLE_EQ(C(148, 20), k.row20) << k.amount;
    EXPECT_DOUBLE_EQ(C(148, 2), k.count);
    EXPECT_EQ(basic::Is_NA(C(149, 11)), k.ratio_switch != 2);
  }
}

TEST_F(Nr_Steps, StandardDeductionBetweenItsMinimumAndMaximum) {
  // Single: 15 % of the income, at least 1,000, at most 2,000 (0: no maximum).
  Spec(139, 3, 15);
  Spec(139, 12, 1000);
  const struct { double status, income, maximum, deduction; } cases[] = {
      {1, 40000, 2000, 2000}, {1, 4000, 2000, 1000}, {1, 40000, 0, 6000}, {5, 40000, 2000, 0}};
  for (const auto& k : cases) {
    Spec(139, 13, k.maximum);
    C(148, 1) = k.status;
    C(1, 6) = k.income;
    NR_STATE_STD_DED();
    EXPECT_DOUBLE_EQ(C(148, 11), k.deduction) << k.status << " " << k.income << " " << k.maximum;
  }
  // Prorated by the ratio when the specification says so: 30 % of 5,000.
  C(148, 1) = 1;
  C(1, 6) = 40000;
  Spec(139, 13, 5000);
  Spec(139, 3, 50);
  Spec(108, 7, 2);
  gNrRatio = 0.3;
  NR_STATE_STD_DED();
  EXPECT_DOUBLE_EQ(C(159, 10), 30);
  EXPECT_DOUBLE_EQ(C(148, 11), 1500);
}

TEST_F(Nr_Steps, TaxableIncomeTakesTheLargerDeductionOrTheExcess) {
  gStdDeduction(1) = 12000;
  C(148, 6) = 100000;
  C(148, 10) = 9000;
  C(148, 11) = 6000;
  // The plain method: the larger deduction; with the federal choice and a federal return that
  // does not itemize, the standard deduction.
  NR_STATE_TAXABLE();
  EXPECT_DOUBLE_EQ(C(148, 14), 91000);
  EXPECT_EQ(gNrItemizes, 1);
  Spec(130, 22, 2);
  C(1, 7) = 5000;
  NR_STATE_TAXABLE();
  EXPECT_DOUBLE_EQ(C(148, 14), 94000);
  EXPECT_EQ(gNrItemizes, 0);
  // The excess method of a state that takes 57.5 % of the excess in 2007, all of it in 2005.
  Spec(130, 22, 1);
  Spec(139, 2, 2);
  Spec(125, 9, 2);
  gColumnYears(1) = 2007;
  NR_STATE_TAXABLE();
  EXPECT_DOUBLE_EQ(C(148, 14), 100000 - 1725);
  gColumnYears(1) = 2005;
  NR_STATE_TAXABLE();
  EXPECT_DOUBLE_EQ(C(148, 14), 97000);
}

TEST_F(Nr_Steps, AlternativeBaseAboveTheIncomeLimitTakesTheWholeIncome) {
  // From 2015 a state with switch 125/15 puts the whole federal adjusted gross income less row
  // 150.18 into the base once it is above 150,000; at 150,000 or below nothing.
  Spec(137, 2, 2);
  Spec(125, 15, 2);
  const struct { double agi, subtraction, row12; } cases[] = {{150000, 0, 0}, {150001, 0, 150001}, {200000, 5000, 195000}};
  for (const auto& k : cases) {
    C(148, 3) = k.agi;
    C(150, 18) = k.subtraction;
    NR_ALT_STATE_BASE();
    EXPECT_DOUBLE_EQ(C(160, 12), k.row12) << k.agi;
    EXPECT_DOUBLE_EQ(C(148, 16), C(160, 15)) << k.agi;
  }
}

TEST_F(Nr_Steps, NoAlternativeBaseFromTheYearTheStateDroppedIt) {
  // From 2011 a state with switch 125/16 has no second schedule base: the calculated rows are 0,
  // a mark and the entries stay.
  Spec(125, 16, 2);
  Spec(137, 2, 2);
  C(148, 6) = 50000;
  C(160, 12) = 700;
  C(160, 3) = basic::NotApplicableMark;
  gRowTypes(160, 3) = rtCalculated;
  C(160, 7) = 300;
  NR_ALT_STATE_BASE();
  EXPECT_DOUBLE_EQ(C(160, 12), 0);
  EXPECT_TRUE(basic::Is_NA(C(160, 3)));
  EXPECT_DOUBLE_EQ(C(160, 7), 300) << "an entry";
  EXPECT_DOUBLE_EQ(C(148, 16), 0);
  gColumnYears(1) = 2010;
  C(160, 3) = 0;
  NR_ALT_STATE_BASE();
  EXPECT_DOUBLE_EQ(C(160, 15), 300) << "2010: the entry, and the state-source income of none";
}

TEST_F(Nr_Steps, TheAlternativeBaseIsTheSameAtEveryCalculation) {
  // A row of the sum that holds the not-applicable mark counts with its value (0.001): the total
  // of a column calculated again is the total of its first calculation, with or without an entry.
  gRowTypes(160, 5) = rtCalculated;
  const struct { double entry, total; } cases[] = {{0, 0.001}, {300, 300.001}};
  for (const auto& k : cases) {
    C(160, 5) = basic::NotApplicableMark;
    C(160, 7) = k.entry;
    C(160, 15) = 0;
    for (int run = 1; run <= 3; ++run) {
      NR_ALT_STATE_BASE();
      EXPECT_DOUBLE_EQ(C(160, 15), k.total) << "entry " << k.entry << ", calculation " << run;
      EXPECT_DOUBLE_EQ(C(148, 16), C(160, 15)) << "entry " << k.entry << ", calculation " << run;
    }
  }
}

TEST_F(Nr_Steps, ClearingTheNonresidentWorksheetsKeepsTheEntries) {
  // Calculated and fed rows become 0, entered rows stay; the credit worksheet of taxes paid to
  // the other state only when the nonresident state grants that credit.
  C(148, 30) = 900;
  C(148, 1) = 2;
  C(103, 10) = 5000;
  C(103, 9) = 5000;
  gRowTypes(105, 5) = rtCalculated;
  C(105, 5) = 77;
  CLEAR_NONRES_WORKSHEETS();
  EXPECT_DOUBLE_EQ(C(148, 30), 0);
  EXPECT_DOUBLE_EQ(C(103, 10), 0);
  EXPECT_DOUBLE_EQ(C(148, 1), 2);
  EXPECT_DOUBLE_EQ(C(103, 9), 5000);
  EXPECT_DOUBLE_EQ(C(105, 5), 77);
  C(105, 2) = 2;
  CLEAR_NONRES_WORKSHEETS();
  EXPECT_DOUBLE_EQ(C(105, 5), 0);
}

TEST_F(Nr_Steps, SurchargeOfTheFourIndividualStatusesOnly) {
  // 2009 surcharge (switch 125/8) on a base of 10,000: 0, 2 or 3 percent by the taxable income
  // after the ratio; a status other than 1 to 4 gets no surcharge, whatever an earlier column had.
  gColumnYears(1) = 2009;
  Spec(125, 8, 2);
  C(161, 13) = 10000;
  const struct { double status, income, tax; } cases[] = {
      {1, 60000, 0}, {1, 150000, 200}, {1, 150001, 300}, {2, 250001, 300}, {4, 80001, 200}, {2, 90000, 0}};
  for (const auto& k : cases) {
    C(1, 1) = k.status;
    C(148, 1) = k.status;
    C(148, 15) = k.income;
    NR_STATE_SUPPL_TAX();
    EXPECT_DOUBLE_EQ(C(148, 19), k.tax) << k.status << " " << k.income;
  }
  C(1, 1) = 1;
  C(148, 1) = 7;
  C(148, 15) = 500000;
  NR_STATE_SUPPL_TAX();
  EXPECT_DOUBLE_EQ(C(148, 19), 0) << "a qualifying widow(er) on the nonresident return";
  EXPECT_DOUBLE_EQ(Slot(93), 0);
}

TEST_F(Nr_Steps, CreditsAreTotalledWithoutRowEightAndNeverBelowZero) {
  C(162, 7) = 100;
  C(162, 8) = 5000;
  C(162, 15) = 50;
  NR_STATE_CREDITS();
  EXPECT_DOUBLE_EQ(C(162, 16), 150);
  EXPECT_DOUBLE_EQ(C(148, 26), -150);
  C(162, 15) = -500;
  NR_STATE_CREDITS();
  EXPECT_DOUBLE_EQ(C(162, 16), 0);
  // The credit schedule taxes the amount of row 1.
  Schedule(1, 2018, 7, 3, {{1e12, 10}});
  C(148, 1) = 1;
  C(162, 1) = 1000;
  C(162, 15) = 0;
  NR_STATE_CREDITS();
  EXPECT_DOUBLE_EQ(C(162, 6), 100);
  EXPECT_DOUBLE_EQ(C(162, 16), 200);
}

TEST_F(Nr_Steps, OhioJointFilingCreditIsProrated) {
  // 15 % of a base of 5,000 at a taxable income of 40,000 = 750, capped at 650, times 0.5 = 325;
  // in 1988 no cap: 375.
  C(148, 17) = 5000;
  C(148, 14) = 40000;
  gNrRatio = 0.5;
  NR_OHIO_JT_FIL_CR();
  EXPECT_DOUBLE_EQ(C(162, 11), 325);
  gColumnYears(1) = 1988;
  NR_OHIO_JT_FIL_CR();
  EXPECT_DOUBLE_EQ(C(162, 11), 375);
}

TEST_F(Nr_Steps, NebraskaAdditionalTaxWithoutARegularScheduleIsNothing) {
  // 10 % of the income over the threshold, at most the taxable income, at the top rate of the
  // Nebraska schedules, 6.84 %, less its regular tax: with no regular schedule the additional tax
  // is 0, whatever the row held.
  gNrNeLimitBase = 100000;
  C(1, 6) = 150000;
  C(148, 14) = 120000;
  C(148, 1) = 1;
  C(161, 16) = 999;
  NR_NE_SUPP_TAX();
  EXPECT_DOUBLE_EQ(C(161, 16), 0);
  // With a regular schedule of 5 %: 5,000 x 6.84 % - 250 = 92.
  Schedule(1, 2018, 7, 1, {{1e12, 5}});
  NR_NE_SUPP_TAX();
  EXPECT_DOUBLE_EQ(C(161, 16), 92);
  EXPECT_NEAR(Slot(92), 6.84, 1e-12);
}

TEST_F(Nr_Steps, NorthCarolinaCreditShareIsAtMostTheWhole) {
  // Up to 2017 the child amount is a credit whose nonresident share is capped at 100 %.
  gColumnYears(1) = 2017;
  Spec(127, 2, 0);
  Spec(127, 5, 300);
  C(148, 1) = 1;
  C(1, 6) = 10000;
  C(149, 2) = 1;
  const struct { double ratio, share, credit; } cases[] = {{1.3, 100, 300}, {0.25, 25, 75}};
  for (const auto& k : cases) {
    gNrRatio = k.ratio;
    NR_NC_PE_PHASEOUT();
    EXPECT_DOUBLE_EQ(C(149, 11), k.share);
    EXPECT_DOUBLE_EQ(C(149, 13), k.credit);
    EXPECT_DOUBLE_EQ(C(148, 20), -k.credit);
  }
  // From 2018 it is the child deduction of N.C.G.S. 105-153.5(a1), taken before the decimal: at
  // adjusted gross income 10,000 (single, not above 20,000) the table's whole amount for the child.
  gColumnYears(1) = 2018;
  C(149, 13) = 7;
  NR_NC_PE_PHASEOUT();
  EXPECT_DOUBLE_EQ(C(149, 9), 0);
  EXPECT_DOUBLE_EQ(C(149, 7), 300) << "the deduction of the one child";
  EXPECT_DOUBLE_EQ(C(149, 13), 7) << "from 2018 the share rows are not written";
}

}  // namespace
