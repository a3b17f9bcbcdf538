// State income tax estimates and refunds, the tax benefit rule for the refunds and the personal
// credit limit.

#include "rates_fixture.h"

namespace {

class StateRefunds : public RatesTest {
 protected:
  // Two years, the resident side in use; the first year overpaid its state tax of 6000.
  void Two_Years() {
    Plan(2017, 1, 2);
    gRowTypes(111, 2) = 2;
    At(47, 8, 1) = 7000;   // estimates paid in 2017
    At(47, 12, 1) = 1400;  // paid in 2017 with the 2016 return
    At(1, 22, 1) = 6000;   // the 2017 state tax
  }
  void Column(int c) { gCalcColumn = static_cast<Int16>(c); }
};

TEST_F(StateRefunds, OverpaymentOfTheYearBeforeComesBackAsARefund) {
  Two_Years();
  Column(1);
  STATE_REFUND();
  STATE_ESTIMATED();
  EXPECT_DOUBLE_EQ(At(47, 15, 1), 8400);
  EXPECT_DOUBLE_EQ(At(111, 2, 1), 8400);
  // Paid for the year: the payments of the year less those for the year before.
  EXPECT_DOUBLE_EQ(At(111, 10, 1), 7000);
  EXPECT_DOUBLE_EQ(At(1, 23, 1), -8400);
  EXPECT_DOUBLE_EQ(At(111, 15, 1), 0);

  Column(2);
  STATE_REFUND();
  EXPECT_DOUBLE_EQ(At(47, 7, 2), 2400);   // paid 8400 against a tax of 6000
  EXPECT_DOUBLE_EQ(At(47, 20, 2), 8400);
  EXPECT_DOUBLE_EQ(At(47, 21, 2), 1400);
  EXPECT_DOUBLE_EQ(Slot(7, 2), 2400);
  EXPECT_DOUBLE_EQ(At(47, 29, 2), 0);
  // Apportioned: 1400 / 8400 of the overpayment.
  EXPECT_DOUBLE_EQ(At(47, 22, 2), -400);
  EXPECT_DOUBLE_EQ(At(47, 35, 2), 2000);
  EXPECT_DOUBLE_EQ(At(111, 15, 2), 2000);
  EXPECT_FALSE(Queued(kMsgRefundApportioned));

  // The whole refund when row 18 asks for it (row 18 wins over row 19).
  At(47, 18, 2) = 2;
  At(47, 19, 2) = 2;
  STATE_REFUND();
  EXPECT_DOUBLE_EQ(At(47, 22, 2), -1400);
  At(47, 18, 2) = 0;
  STATE_REFUND();
  EXPECT_DOUBLE_EQ(At(47, 22, 2), 0);
}

TEST_F(StateRefunds, BalanceDueOfTheColumnsOwnOrThePrecedingTax) {
  Two_Years();
  At(1, 22, 1) = 9000;  // underpaid in 2017
  Column(1);
  STATE_ESTIMATED();
  EXPECT_DOUBLE_EQ(At(47, 11, 1), 0);
  // Row 5: the column's own balance due is paid in the year.
  At(47, 5, 1) = 2;
  STATE_ESTIMATED();
  EXPECT_DOUBLE_EQ(At(47, 11, 1), 600);
  EXPECT_DOUBLE_EQ(At(47, 15, 1), 9000);
  At(47, 5, 1) = 0;
  STATE_ESTIMATED();
  // Row 6 in the next column: the payments of 2018 are brought up to the 2017 tax.
  Column(2);
  At(1, 22, 2) = 5000;
  At(47, 8, 2) = 8000;
  At(47, 6, 2) = 2;
  STATE_REFUND();
  EXPECT_DOUBLE_EQ(At(47, 29, 2), 600);  // the 2017 balance due
  EXPECT_DOUBLE_EQ(Slot(7, 2), 0);
  STATE_ESTIMATED();
  EXPECT_DOUBLE_EQ(At(47, 11, 2), 1000);
  // A first column ignores row 6: no preceding year.
  Column(1);
  At(47, 6, 1) = 2;
  STATE_ESTIMATED();
  EXPECT_DOUBLE_EQ(At(47, 11, 1), 0);
}

TEST_F(StateRefunds, NewYorkAndNonresidentPartsComeOffTheResidentTax) {
  Two_Years();
  gRowTypes(111, 3) = 2;
  At(1, 22, 1) = 4000;
  At(1, 24, 1) = 3000.4;  // New York tax, rounded on worksheet 1
  At(48, 23, 1) = 3000;   // the New York part the resident worksheet carries
  At(112, 8, 1) = 2500;
  At(47, 5, 1) = 2;
  At(112, 5, 1) = 2;
  Column(1);
  STATE_ESTIMATED();
  // Resident: 3000 + 4000 - 3000 = 4000 against 8400 paid; New York: 3000 against 2500.
  EXPECT_DOUBLE_EQ(At(47, 11, 1), 0);
  EXPECT_DOUBLE_EQ(At(112, 11, 1), 500);
  EXPECT_DOUBLE_EQ(At(111, 3, 1), 3000);
  EXPECT_DOUBLE_EQ(At(111, 5, 1), 8400 + 3000);
  // The New York side not in use: its rows of worksheet 111 are cleared.
  gRowTypes(111, 3) = 0;
  STATE_ESTIMATED();
  EXPECT_DOUBLE_EQ(At(111, 3, 1), 0);
  EXPECT_DOUBLE_EQ(At(111, 8, 1), 0);
  EXPECT_DOUBLE_EQ(At(47, 11, 1), 0);  // 7000 less nothing, still overpaid
}

class TaxBenefit : public StateRefunds {
 protected:
  // The 2017 column itemized 20000 against a standard deduction of 6350.
  void Itemized_2017(double itemized) {
    Two_Years();
    Column(1);
    STATE_REFUND();
    STATE_ESTIMATED();
    At(7, 12, 1) = 6000;
    At(7, 15, 1) = 6000;
    At(7, 16, 1) = 1000;
    At(7, 17, 1) = 6000;
    At(7, 40, 1) = itemized;
    At(7, 45, 1) = itemized;
    At(1, 7, 1) = itemized;
    At(1, 6, 1) = 100000;
    gStdDeduction(1) = 6350;
    gExemptionDeduction(1) = 4050;
    At(1, 10, 1) = 100000 - std::max(itemized, 6350.0) - 4050;
    gPhaseoutBase2(1) = 261500;
    Column(2);
  }
};

TEST_F(TaxBenefit, TaxableOnlyAsFarAsTheDeductionBroughtABenefit) {
  Itemized_2017(20000);
  STATE_REFUND();
  EXPECT_DOUBLE_EQ(At(111, 19, 2), 2000);
  EXPECT_DOUBLE_EQ(At(111, 18, 2), 0);
  EXPECT_DOUBLE_EQ(At(5, 4, 2), 2000);
  // Itemized deductions only 650 above the standard deduction.
  Itemized_2017(7000);
  STATE_REFUND();
  EXPECT_DOUBLE_EQ(At(111, 19, 2), 650);
  EXPECT_DOUBLE_EQ(At(111, 18, 2), -1350);
  EXPECT_DOUBLE_EQ(At(5, 4, 2), 650);
  // A first column takes the entered adjustment.
  Column(1);
  At(111, 15, 1) = 900;
  At(111, 18, 1) = -299.6;
  TAX_BENEFIT_CALC();
  EXPECT_DOUBLE_EQ(At(111, 19, 1), 600);
}

// With a minimum tax in the preceding year the preceding column's tax is rerun with the deduction
// cut; the search finds the largest cut that leaves the tax where it was.
TEST_F(TaxBenefit, SearchRerunsThePrecedingColumnAndPutsItBack) {
  Itemized_2017(20000);
  Slot(31, 1) = 500;     // the 2017 column paid a minimum tax
  At(111, 17, 2) = 2;    // ask for the halving search
  At(1, 21, 1) = 0;
  // The preceding column's tax: a quarter of taxable income above 76950 (taxable is 75950).
  int runs = 0, passes = 0;
  Engine_Step_Hooks().TAXES_CALCS = [&] {
    ++runs;
    if (gTaxBenefitPass == 1) ++passes;
    EXPECT_EQ(gCalcColumn, 1);
    At(1, 21, 1) = 0.25 * Zero_If_Negative(At(1, 10, 1) - 76950);
  };
  STATE_REFUND();
  // Cutting the deduction by more than 1000 would have raised the tax: 1000 of the 2000 refund
  // brought no benefit.
  EXPECT_DOUBLE_EQ(At(111, 19, 2), 1000);
  EXPECT_EQ(runs, passes);  // the closing rerun is part of the pass too
  EXPECT_GT(passes, 3);
  EXPECT_EQ(gCalcColumn, 2);
  EXPECT_EQ(gTaxBenefitPass, 0);
  EXPECT_EQ(gAgiFloorPriorColumn, 0);
  EXPECT_DOUBLE_EQ(At(1, 7, 1), 20000);
  EXPECT_DOUBLE_EQ(At(1, 10, 1), 75950);
  EXPECT_DOUBLE_EQ(At(7, 17, 1), 6000);
  EXPECT_DOUBLE_EQ(At(1, 21, 1), 0);

  // Without the search a trial that raises the tax makes the whole refund taxable.
  At(111, 17, 2) = 0;
  STATE_REFUND();
  EXPECT_DOUBLE_EQ(At(111, 19, 2), 2000);
}

TEST_F(TaxBenefit, PersonalCreditsLimitedInTheirOrder) {
  Plan(2017, 1);
  Slot(21) = 1000;
  At(10, 2) = 300;
  At(10, 4) = 500;
  At(10, 10) = 400;
  At(10, 12) = 200;
  At(10, 9) = 100;
  At(10, 3) = basic::NotApplicableMark;
  PERSONAL_CREDITS_ALLOWED();
  EXPECT_DOUBLE_EQ(gAdoptionCreditAllowed, 500);     // 1000 less 300 and 200
  EXPECT_DOUBLE_EQ(gDcHomebuyerCreditAllowed, 0);    // nothing left after 1000 of credits
  EXPECT_DOUBLE_EQ(gMortgageCreditAllowed, 200);
  EXPECT_DOUBLE_EQ(gEnergyCreditAllowed, 0);
  EXPECT_DOUBLE_EQ(gPersonalCreditsAllowed, 700);
  // The child tax credit worksheet replaces row 5 when it feeds it.
  gRowTypes(10, 5) = 2;
  At(10, 5) = 999;
  At(96, 19) = 100.4;
  PERSONAL_CREDITS_ALLOWED();
  EXPECT_DOUBLE_EQ(gAdoptionCreditAllowed, 400);
}

}  // namespace
