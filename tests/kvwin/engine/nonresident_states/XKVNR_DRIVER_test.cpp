// The nonresident driver on one column: the year gate of a specification that needs a later year,
// the credit limit, the net tax and where it goes, and the one-time defaults of a
// multi-nonresident column.
#include "kvwin/engine/nonresident_states/KVNRFLAGS.h"
#include "tests/kvwin/engine/nonresident_states/nr_fixture.h"

namespace {

class Nr_Driver : public Nr_Column {
 protected:
  void SetUp() override {
    Nr_Column::SetUp();
    Schedule(1, 2018, 7, 1, {{1e12, 5}});
    C(148, 1) = 1;
    C(1, 6) = 40000;
  }
  void TearDown() override {
    gMultiNonresident = 0;
    Nr_Column::TearDown();
  }
};

TEST_F(Nr_Driver, FivePercentOfTheIncomeAfterTheRatio) {
  // No subworksheet: taxable income is the federal adjusted gross income, the ratio of the
  // state-source income 10,000 of 40,000 goes on the tax: 2,000 x 25 % = 500.
  C(103, 9) = 10000;
  NR_STATE_CALCS();
  EXPECT_DOUBLE_EQ(C(148, 3), 40000);
  EXPECT_DOUBLE_EQ(C(148, 17), 2000);
  EXPECT_DOUBLE_EQ(C(148, 24), 25);
  EXPECT_DOUBLE_EQ(C(148, 25), 500);
  EXPECT_TRUE(basic::Is_NA(C(148, 8)));
  EXPECT_DOUBLE_EQ(C(148, 30), 500);
  EXPECT_DOUBLE_EQ(C(48, 24), 500);
  EXPECT_DOUBLE_EQ(C(1, 26), 500);
  EXPECT_DOUBLE_EQ(Slot(92), 5);
}

TEST_F(Nr_Driver, CreditsAreLimitedToTheTaxAfterTheRatio) {
  // Credits of 5,000 claimed against a tax of 2,000: the credits shown are the 2,000 allowed and
  // the net tax is 0; the later taxes of row 28 are still added.
  gRowTypes(148, 26) = rtFed;
  C(103, 9) = 40000;
  C(162, 15) = 5000;
  NR_STATE_CALCS();
  EXPECT_DOUBLE_EQ(C(162, 16), 5000);
  EXPECT_DOUBLE_EQ(C(148, 26), -2000);
  EXPECT_DOUBLE_EQ(C(148, 30), 0);
  C(148, 28) = 0;
  C(162, 15) = 300;
  NR_STATE_CALCS();
  EXPECT_DOUBLE_EQ(C(148, 26), -300);
  EXPECT_DOUBLE_EQ(C(148, 30), 1700);
}

TEST_F(Nr_Driver, AStateThatTaxesTwoPartsAppliesAPercentToEach) {
  // From 2007 a state with switch 125/29 taxes the part of row 162.4 and the rest each on the
  // regular schedule and applies its own percent to each.
  Spec(125, 29, 2);
  C(103, 9) = 10000;
  NR_STATE_CALCS();
  EXPECT_DOUBLE_EQ(C(172, 16), 25);
  EXPECT_DOUBLE_EQ(C(172, 17), 0) << "no income of the second part";
  EXPECT_TRUE(basic::Is_NA(C(148, 24)));
  EXPECT_DOUBLE_EQ(C(148, 25), 500);
  // A second part of 20,000 with 5,000 from the state: 25 % of the tax of each part.
  C(162, 4) = 20000;
  C(172, 7) = 5000;
  C(172, 15) = 20000;
  NR_STATE_CALCS();
  EXPECT_DOUBLE_EQ(C(172, 16), 25);
  EXPECT_DOUBLE_EQ(C(172, 17), 25);
  EXPECT_DOUBLE_EQ(C(148, 25), 500);
  C(172, 7) = 10000;
  NR_STATE_CALCS();
  EXPECT_DOUBLE_EQ(C(172, 16), 0);
  EXPECT_DOUBLE_EQ(C(172, 17), 50);
  EXPECT_DOUBLE_EQ(C(148, 25), 500);
}

TEST_F(Nr_Driver, AMissingAlternateScheduleLeavesTheRegularTax) {
  // A state that adds an alternate schedule's tax from 2015 (switch 137/9) but has no such
  // schedule: the regular tax of 2,000 is the tax, not an amount left from another column.
  Spec(137, 9, 2);
  C(103, 9) = 40000;
  Slot(106) = 99999;
  NR_STATE_CALCS();
  EXPECT_DOUBLE_EQ(C(148, 17), 2000);
  EXPECT_DOUBLE_EQ(C(148, 30), 2000);
}

TEST_F(Nr_Driver, ASpecificationThatNeedsALaterYearGivesNoTax) {
  // A 2005 column of a specification with switch 125/26 (from 2007): rows cleared, no tax,
  // calculation message -335 only, also with switch 125/12 on.
  gSpecFirstYear(2) = 2005;
  gColumnYears(1) = 2005;
  Spec(125, 26, 2);
  Spec(125, 12, 2);
  C(148, 30) = 700;
  C(1, 26) = 700;
  gRowTypes(148, 30) = rtCalculated;
  Clear_Calc_Messages();
  NR_STATE_CALCS();
  EXPECT_DOUBLE_EQ(C(148, 30), 0);
  EXPECT_DOUBLE_EQ(C(1, 26), 0);
  EXPECT_DOUBLE_EQ(C(48, 24), 0);
  EXPECT_EQ(gCalcMessages(1), -335);
  EXPECT_EQ(gCalcMessages(2), 0);
}

TEST_F(Nr_Driver, AMultiNonresidentColumnTakesItsFilingStatusOnce) {
  gMultiNonresident = -1;
  gColumnCount = 4;
  gCalcColumn = 2;
  gColumnYears(2) = 2018;
  gCaseWsInUse(2, 148) = -1;
  gNrFilingStatusSet.Erase();
  gCellValues(148, 1, 2) = 0;
  gCellValues(21, 1, 2) = 0;
  gCellValues(1, 1, 2) = 7;
  NR_STATE_CALCS();
  EXPECT_EQ(gNrStateIndex, 0);
  EXPECT_EQ(gNrSpecColumn, 2);
  EXPECT_DOUBLE_EQ(gCellValues(148, 1, 2), 2) << "a qualifying widow(er) files jointly";
  EXPECT_EQ(gNrFilingStatusSet(2), -1);
  gCellValues(148, 1, 2) = 1;
  NR_STATE_CALCS();
  EXPECT_DOUBLE_EQ(gCellValues(148, 1, 2), 1) << "the user's later choice stands";
  // With the state's filing-status worksheet in use, its status for a qualifying widow(er).
  gNrFilingStatusSet(2) = 0;
  gCellValues(148, 1, 2) = 0;
  gCaseWsInUse(2, 124) = -1;
  gCellValues(124, 1, 2) = 4;
  NR_STATE_CALCS();
  EXPECT_DOUBLE_EQ(gCellValues(148, 1, 2), 4);
  // Column 1 is the resident state's: nothing is calculated there.
  gCalcColumn = 1;
  gCellValues(148, 30, 1) = 123;
  NR_STATE_CALCS();
  EXPECT_DOUBLE_EQ(gCellValues(148, 30, 1), 123);
}

// The exemption counts of worksheet 149 of a new state's column are filled once from the federal
// count (worksheet 1 row 2): a California column (switch 125/1) takes the personal exemptions of its
// filing status (2 filing jointly, 1 otherwise) and the rest as dependents, any other state whose
// switch 127/16 is on takes the whole count as personal exemptions. Counts typed after that stand:
// the column's flag, which the plan's file keeps, holds the defaults off.
TEST_F(Nr_Driver, AMultiNonresidentColumnTakesItsExemptionCountsOnce) {
  struct Case {
    const char* what;
    Int16 spec_ws, spec_row;
    double status;
    double personal, other;  // 149.1 and 149.3 after the first calculation
  } const cases[] = {
      {"California, joint", 125, 1, 2, 2, 2},
      {"California, single", 125, 1, 1, 1, 3},
      {"California, head of household", 125, 1, 4, 1, 3},
      {"another state", 127, 16, 2, 4, 0},
  };
  gMultiNonresident = -1;
  gColumnCount = 4;
  gCalcColumn = 2;
  gColumnYears(2) = 2018;
  gCaseWsInUse(2, 148) = -1;
  gCaseWsInUse(2, 149) = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gCellValues(125, 1, 2) = gCellValues(127, 16, 2) = 0;
    gCellValues(c.spec_ws, c.spec_row, 2) = 2;
    gCellValues(1, 1, 2) = c.status;
    gCellValues(148, 1, 2) = c.status;
    gCellValues(1, 2, 2) = 4;
    gCellValues(149, 1, 2) = gCellValues(149, 3, 2) = 0;
    gNrExemptionsSet.Erase();
    NR_STATE_CALCS();
    EXPECT_DOUBLE_EQ(gCellValues(149, 1, 2), c.personal);
    EXPECT_DOUBLE_EQ(gCellValues(149, 3, 2), c.other);
    EXPECT_EQ(gNrExemptionsSet(2), -1);
    // The preparer's counts stand on the next calculation.
    gCellValues(149, 1, 2) = 3;
    gCellValues(149, 3, 2) = 0;
    NR_STATE_CALCS();
    EXPECT_DOUBLE_EQ(gCellValues(149, 1, 2), 3);
    EXPECT_DOUBLE_EQ(gCellValues(149, 3, 2), 0);
  }
  gCaseWsInUse(2, 149) = 0;
  gCellValues(127, 16, 2) = 0;
}

}  // namespace
