// Social security wage bases, the self-employment tax and its deduction, the retirement plan
// limits of the self-employed and the taxable part of social security benefits.

#include "rates_fixture.h"

namespace {

using Payroll = RatesTest;

TEST_F(Payroll, WageBasesAndRatesByYear) {
  struct Case { int year; double base, hi_base, ss_rate, hi_rate; };
  const Case cases[] = {{1987, 43800, 43800, 0.0981, 0.0249}, {1989, 48000, 48000, 0.1051, 0.0251},
                        {1991, 53400, 125000, 0.124, 0.029},  {1994, 60600, 0, 0.124, 0.029},
                        {2017, 127200, 0, 0.124, 0.029}};
  for (const auto& k : cases) {
    Plan(k.year, 1);
    Int16 c = 1;
    FICA(c);
    EXPECT_DOUBLE_EQ(gSsWageBase, k.base) << k.year;
    EXPECT_DOUBLE_EQ(gHiWageBase, k.hi_base) << k.year;
    EXPECT_DOUBLE_EQ(gSsTaxRate, k.ss_rate) << k.year;
    EXPECT_DOUBLE_EQ(gHiTaxRate, k.hi_rate) << k.year;
  }
  // 2018 on: the plan's base from 2018, or 127200 grown from 2017.
  Plan(2018, 1);
  Int16 c = 1;
  gOasdiBase = 128400;
  FICA(c);
  EXPECT_DOUBLE_EQ(gSsWageBase, 128400);
  gOasdiBase = 0;
  gInflationRate = 0.03;
  FICA(c);
  EXPECT_DOUBLE_EQ(gSsWageBase, 131000);  // 127200 * 1.03 = 131016, down to a multiple of 50
  EXPECT_DOUBLE_EQ(FNINFLATE2(128425, 0), 128400);
}

TEST_F(Payroll, FicaTakesTheWagesFromTheWageAndSelfEmploymentWorksheets) {
  Plan(2017, 2);
  At(3, 1) = 90000;
  Int16 c = 1;
  FICA(c);
  EXPECT_DOUBLE_EQ(gTpSsWages, 90000);
  EXPECT_DOUBLE_EQ(gSpSsWages, 0);
  gRowTypes(3, 1) = 2;
  gRowTypes(3, 3) = 2;
  At(9, 1) = 50000;
  At(9, 3) = 1000;
  At(9, 7) = 40000;
  At(9, 9) = 2000;
  At(24, 7) = 300;
  At(24, 16) = 400;
  FICA(c);
  EXPECT_DOUBLE_EQ(gTpSsWages, 50300);
  EXPECT_DOUBLE_EQ(gTpHiOnlyWages, 1000);
  EXPECT_DOUBLE_EQ(gSpSsWages, 40400);
  EXPECT_DOUBLE_EQ(gSpHiOnlyWages, 2000);
}

// The 2018 Schedule SE: 92.35 percent of the net earnings, 12.4 percent up to the 128400 wage base
// less the wages, 2.9 percent on all of it; half of the tax is deducted.
TEST_F(Payroll, SelfEmploymentTax2018BelowAndAboveTheWageBase) {
  struct Case { double earnings, wages, tax, deduction; };
  const Case cases[] = {
      {50000, 0, 7065, 3533},        // 46175 * 15.3 % = 7064.78
      {200000, 0, 21278, 10639},     // 128400 * 12.4 % + 184700 * 2.9 % = 21277.90
      {50000, 100000, 4861, 2431},   // 28400 * 12.4 % + 46175 * 2.9 % = 4860.68
      {50000, 130000, 1339, 670},    // wages above the base: Medicare only
      {432, 0, 0, 0},                // 399 after the factor: no tax
      {434, 0, 61, 31},              // 401 after the factor
  };
  for (const auto& k : cases) {
    Plan(2018, 1);
    gOasdiBase = 128400;
    At(3, 3) = k.earnings;
    At(3, 1) = k.wages;
    SELF_EMPL();
    EXPECT_DOUBLE_EQ(At(23, 1), k.tax) << k.earnings << " " << k.wages;
    EXPECT_DOUBLE_EQ(At(23, 2), 0);
    EXPECT_DOUBLE_EQ(Slot(55), k.deduction) << k.earnings;
    EXPECT_DOUBLE_EQ(At(3, 19), k.deduction) << k.earnings;
  }
}

TEST_F(Payroll, SelfEmploymentOfSpouseAndTheSpecialYears) {
  // Both spouses from the self-employment worksheet, 2017.
  Plan(2017, 2);
  gRowTypes(3, 3) = 2;
  At(24, 2) = 30000;
  At(24, 11) = 20000;
  SELF_EMPL();
  EXPECT_DOUBLE_EQ(At(23, 1), Round_Amount(Round_Amount(30000 * 0.9235) * 0.153));
  EXPECT_DOUBLE_EQ(At(23, 2), Round_Amount(Round_Amount(20000 * 0.9235) * 0.153));
  EXPECT_DOUBLE_EQ(At(3, 19), Slot(55) + Slot(56));

  // 2011: 10.4 percent OASDI and the deduction of that year.
  gRowTypes(3, 3) = 0;
  Plan(2011, 1);
  At(3, 3) = 50000;
  SELF_EMPL();
  const double net = 46175;
  const double oasdi = net * 0.104;
  EXPECT_DOUBLE_EQ(At(23, 1), Round_Amount(oasdi + net * 0.029));
  EXPECT_DOUBLE_EQ(Slot(55), Round_Amount(net * 0.0145 + oasdi * 0.596));

  // 1989: no earnings factor, no deduction.
  Plan(1989, 1);
  At(3, 3) = 10000;
  SELF_EMPL();
  EXPECT_DOUBLE_EQ(At(23, 1), Round_Amount(10000 * 0.1051 + 10000 * 0.0251));
  EXPECT_DOUBLE_EQ(At(3, 19), 0);
  EXPECT_DOUBLE_EQ(Slot(55), 0);
}

TEST_F(Payroll, RetirementPlanDeductionOfTheSelfEmployed) {
  // 2017, 100000 earnings, self-employment tax deduction 7065, 25 percent: 20 percent of the
  // base 92935.
  Plan(2017, 1);
  At(3, 3) = 100000;
  Slot(55) = 7065;
  At(119, 2) = 2;
  At(119, 19) = 2;
  At(119, 22) = 25;
  TAXPAYER_KEOGH();
  EXPECT_DOUBLE_EQ(At(119, 11), -7065);
  EXPECT_DOUBLE_EQ(At(119, 15), 270000);
  EXPECT_DOUBLE_EQ(At(119, 25), 18587);
  EXPECT_DOUBLE_EQ(At(3, 17), 18587);

  // Deferrals above the limit: message 533, the limit allowed; the dollar limit is reduced.
  At(119, 23) = 20000;
  TAXPAYER_KEOGH();
  EXPECT_TRUE(Queued(kMsgDeferralsOverLimit));
  EXPECT_DOUBLE_EQ(At(119, 27), 18000 + At(119, 25));
  EXPECT_DOUBLE_EQ(At(119, 25), 18587);  // the dollar limit less deferrals (34000) does not bind

  // Not elected: calculated rows cleared, deferrals pass as entered.
  gRowTypes(119, 25) = 1;
  gRowTypes(119, 15) = 1;
  At(119, 2) = 1;
  At(119, 23) = 5000;
  TAXPAYER_KEOGH();
  EXPECT_DOUBLE_EQ(At(119, 25), 0);
  EXPECT_DOUBLE_EQ(At(119, 15), 0);
  EXPECT_DOUBLE_EQ(At(119, 27), 5000);

  // 2018 with no plan limits: the 2017 amounts grown one year; with limits, those.
  Plan(2018, 1);
  At(120, 2) = 2;
  gInflationRate = 0.03;
  SPOUSE_KEOGH();
  EXPECT_DOUBLE_EQ(At(120, 15), 275000);  // 270000 * 1.03 = 278100, down to 5000s
  gCompensationLimit = 277777;
  SPOUSE_KEOGH();
  EXPECT_DOUBLE_EQ(At(120, 15), 275000);
  // Before 2002: deferrals not applicable, 15 percent for plan types other than 1.
  Plan(2000, 1);
  At(119, 2) = 2;
  At(119, 19) = 2;
  TAXPAYER_KEOGH();
  EXPECT_TRUE(basic::Is_NA(At(119, 23)));
  EXPECT_DOUBLE_EQ(At(119, 20), 15);
}

TEST_F(Payroll, TaxableSocialSecurityBenefits) {
  struct Case { int year; double status, benefits, income, taxable; };
  const Case cases[] = {
      {2017, 1, 12000, 20000, 500},    // provisional 26000: half of 1000
      {2000, 2, 20000, 50000, 17000},  // provisional 60000: limited to 85 percent
      {1993, 2, 20000, 50000, 10000},  // before 1994 only the first tier
      {2017, 1, 20000, 15000, 0},      // provisional 25000, the first base
      {2017, 1, 20000, 24000, 4500},   // provisional 34000, the second base: no second tier
  };
  for (const auto& k : cases) {
    Plan(k.year, k.status);
    At(5, 1) = k.benefits;
    At(1, 6) = k.income;
    gSsSecondPass = 0;
    gSsAmtPass = 0;
    SOCIAL_SECURITY();
    EXPECT_DOUBLE_EQ(gTaxableBenefits, k.taxable) << k.year << " " << k.income;
    EXPECT_DOUBLE_EQ(Slot(81), k.taxable);
    EXPECT_DOUBLE_EQ(Slot(78), k.income + k.benefits / 2);
  }
  // Separate, lived together (worksheet 21 row 2 at 2): no base amounts.
  Plan(2017, 3);
  At(21, 2) = 2;
  At(5, 1) = 10000;
  At(1, 6) = 1000;
  SOCIAL_SECURITY();
  EXPECT_DOUBLE_EQ(gTaxableBenefits, Round_Amount(0.85 * 6000));
  // A minimum tax pass leaves the regular slots alone.
  const double s78 = Slot(78), s81 = Slot(81);
  gSsAmtPass = 1;
  gAmtAgiDifference = 5000;
  SOCIAL_SECURITY();
  gSsAmtPass = 0;
  gAmtAgiDifference = 0;
  EXPECT_DOUBLE_EQ(Slot(78), s78);
  EXPECT_DOUBLE_EQ(Slot(81), s81);
  EXPECT_DOUBLE_EQ(gTaxableBenefits, 8500);  // 85 percent of the benefits
}

}  // namespace
