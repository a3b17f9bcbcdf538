// The capital-gain rate tax and the minimum tax with capital-gain rates.

#include "rates_fixture.h"

namespace {

class CapitalGainTax : public RatesTest {
 protected:
  // A column with taxable income, a net capital gain and qualified dividends.
  void Column(int year, double status, double taxable, double gain, double dividends) {
    Plan(year, status);
    Build();
    At(1, 10) = taxable;
    Slot(1) = gain;
    Slot(114) = dividends;
  }
  double Tax() {
    ALT_CG_TAX3();
    ALT_CG_TAX4();
    return gCgWork(54);
  }
};

// 2018 Single, taxable income 480025 with 60000 qualified dividends and a 400000 net long-term
// gain (the IRS Qualified Dividends and Capital Gain Tax Worksheet): the ordinary 20025 is taxed
// 2213 (the tax table's amount for 20000-20050), 18575 of the gain at 0 percent up to 38600,
// 387200 at 15 percent up to 425800 (58080) and the last 54225 at 20 percent (10845).
TEST_F(CapitalGainTax, QualifiedDividendsAndLongTermGainAcrossTheThreeRates2018) {
  Column(2018, 1, 480025, 400000, 60000);
  EXPECT_DOUBLE_EQ(Tax(), 71138);
  const auto& r = gCgWork;
  EXPECT_DOUBLE_EQ(r(13), 20025);  // ordinary part
  EXPECT_DOUBLE_EQ(r(14), 2213);
  EXPECT_DOUBLE_EQ(r(19), 18575);  // at 0 percent
  EXPECT_DOUBLE_EQ(r(40), 387200);
  EXPECT_DOUBLE_EQ(r(42), 58080);
  EXPECT_DOUBLE_EQ(r(41), 54225);
  EXPECT_DOUBLE_EQ(r(43), 10845);
  EXPECT_DOUBLE_EQ(r(55), 12);
  EXPECT_DOUBLE_EQ(r(22), 0);
  EXPECT_TRUE(basic::Is_NA(r(31)) && basic::Is_NA(r(35)));
  // Worksheet 1 row 4 not fed: no 25 and 28 percent parts.
  for (int row : {5, 6, 7, 23, 44, 48, 49}) EXPECT_EQ(r(row), 0) << row;

  // Joint, the same income: the 0 percent band reaches 77200, the 20 percent rate starts at 479000.
  Column(2018, 2, 480025, 400000, 60000);
  // Ordinary 20025 (10 percent bracket to 19050, then 12 percent): 1905 + 117 = 2022;
  // 0 percent to 77200 (57175), 15 percent to 479000 (401800: 60270), 20 percent on 1025 (205).
  EXPECT_DOUBLE_EQ(Tax(), 2022 + 60270 + 205);
}

TEST_F(CapitalGainTax, BandsOf2018ByFilingStatus) {
  struct Case { double status, low, high; };
  const Case cases[] = {{1, 38600, 425800}, {2, 77200, 479000}, {3, 38600, 239500}, {4, 51700, 452400},
                        {5, 2600, 12700}, {7, 77200, 479000}};
  for (const auto& k : cases) {
    Column(2018, k.status, 100000, 10000, 0);
    Tax();
    EXPECT_DOUBLE_EQ(gCgLowBandTop, k.low) << k.status;
    EXPECT_DOUBLE_EQ(gCgHighBandStart, k.high) << k.status;
  }
  // A later year grows them by the plan's inflation rate from 2017.
  gInflationRate = 0.02;
  Plan(2020, 1);
  Build();
  At(1, 10) = 100000;
  Slot(1) = 10000;
  Tax();
  EXPECT_DOUBLE_EQ(gCgLowBandTop, 40150);     // 77200 * 1.02^2 = 80318.9, down to 80300, halved
  EXPECT_DOUBLE_EQ(gCgHighBandStart, 443000);  // 425800 * 1.0404 = 443002.3
}

TEST_F(CapitalGainTax, MinorChildBandsAreLimitedByTheChildsOtherIncome) {
  Column(2018, 1, 30000, 20000, 0);
  At(21, 3) = 2;
  At(1, 6) = 31050;  // income: 20000 gain, 11050 other unearned income
  Slot(25) = 1050;
  gStdDeduction(1) = 1050;
  Tax();
  // N = 31050 - (1050 + 1050) = 28950; E = 30000 - 28950 = 1050.
  EXPECT_DOUBLE_EQ(gCgLowBandTop, 2600 + 1050);
  EXPECT_DOUBLE_EQ(gCgHighBandStart, 12700 + 1050);
}

TEST_F(CapitalGainTax, RowsByYearAndTheLimitsOfTheGain) {
  // 2012 and 2013: the same inputs fill rows 31-35 or rows 37-43.
  Column(2012, 1, 500000, 300000, 0);
  Tax();
  for (int row = 31; row <= 35; ++row) EXPECT_FALSE(basic::Is_NA(gCgWork(row))) << row;
  for (int row = 37; row <= 43; ++row) EXPECT_TRUE(basic::Is_NA(gCgWork(row))) << row;
  EXPECT_DOUBLE_EQ(gCgWork(33), 45000);  // 15 percent on the whole gain
  Column(2013, 1, 500000, 300000, 0);
  Tax();
  for (int row = 31; row <= 35; ++row) EXPECT_TRUE(basic::Is_NA(gCgWork(row))) << row;
  for (int row = 37; row <= 43; ++row) EXPECT_FALSE(basic::Is_NA(gCgWork(row))) << row;
  EXPECT_DOUBLE_EQ(gCgWork(37), 400000);  // the start of the 39.6 percent bracket
  EXPECT_DOUBLE_EQ(gCgWork(43), 20000);   // 20 percent on the 100000 above it

  // 2007: 5 percent in the low band; 2008 on: 0 percent.
  Column(2007, 1, 20000, 10000, 0);
  Tax();
  EXPECT_GT(gCgWork(21), 0);
  EXPECT_DOUBLE_EQ(gCgWork(22), Round_Amount(gCgWork(21) * 0.05));
  Column(2008, 1, 20000, 10000, 0);
  Tax();
  EXPECT_GT(gCgWork(21), 0);
  EXPECT_DOUBLE_EQ(gCgWork(22), 0);

  // A gain above taxable income is taxed only up to taxable income.
  Column(2018, 1, 50000, 80000, 0);
  Tax();
  EXPECT_DOUBLE_EQ(gCgWork(12), 0);
  EXPECT_DOUBLE_EQ(gCgWork(15), 50000);
  EXPECT_DOUBLE_EQ(gCgWork(54), Round_Amount((50000 - 38600) * 0.15));

  // Taxable income 0: no tax whatever the gain rows hold.
  Column(2018, 1, 0, 5000, 1000);
  EXPECT_DOUBLE_EQ(Tax(), 0);
  for (int row = 9; row <= 13; ++row) EXPECT_EQ(gCgWork(row), 0) << row;
}

TEST_F(CapitalGainTax, RatesOf25And28PercentFromTheGainWorksheet) {
  // 2017 Single, 300000 taxable, 100000 gain of which 20000 unrecaptured 1250 gain (25 percent)
  // and 10000 collectibles gain (28 percent).
  Column(2017, 1, 300000, 100000, 0);
  gRowTypes(1, 4) = 2;
  At(4, 60) = 20000;
  At(4, 56) = 10000;
  Tax();
  EXPECT_DOUBLE_EQ(gCgWork(8), 70000);
  EXPECT_DOUBLE_EQ(gCgWork(49), 5000);  // 25 percent of 20000
  EXPECT_DOUBLE_EQ(gCgWork(52), 2800);  // 28 percent of 10000
  // The ordinary 200000 plus the three parts make up the taxable income.
  EXPECT_DOUBLE_EQ(gCgWork(13) + gCgWork(29) + gCgWork(48) + gCgWork(51), 300000);
}

class MinimumTaxCg : public CapitalGainTax {};

TEST_F(MinimumTaxCg, GainPartsAtCapitalGainRatesOrdinaryAtMinimumTaxRates) {
  // 2018 Single: minimum tax base 500000 of which 100000 gain; the regular worksheet taxed no
  // gain at 0 percent (row 17 above the band).
  Column(2018, 1, 480000, 100000, 0);
  Tax();
  gCgApplied(1) = 1;
  At(93, 17) = gCgWork(17);
  At(93, 13) = gCgWork(13);
  gAmtCgIncome = 500000;
  gAmtCgGain = 100000;
  AMT_ALT_CG();
  const auto& r = gAmtWork;
  EXPECT_DOUBLE_EQ(r(11), 400000);
  // 175000 indexed from 2011 to 2018 (191100 in 2018): 26 percent below, 28 percent above.
  double band = 0;
  INFLATE(2011, 2018, 175000, 100, 1, band);
  EXPECT_DOUBLE_EQ(r(12), Round_Amount(0.28 * (400000 - band) + 0.26 * band));
  EXPECT_DOUBLE_EQ(r(14), 0);
  // From 2013 the 15 percent part runs to the high band less the regular ordinary part.
  EXPECT_DOUBLE_EQ(r(33), 425800 - 380000);
  EXPECT_DOUBLE_EQ(r(36), Round_Amount(45800 * 0.15));
  EXPECT_DOUBLE_EQ(r(37), Round_Amount(54200 * 0.20));
  EXPECT_DOUBLE_EQ(r(42), r(12) + r(36) + r(37));
  for (int row = 27; row <= 31; ++row) EXPECT_TRUE(basic::Is_NA(r(row))) << row;

  // A base of 0 or less gives no tax.
  gAmtCgIncome = -5000;
  AMT_ALT_CG();
  EXPECT_DOUBLE_EQ(gAmtWork(42), 0);

  // 2003 first pass with worksheet 95 row 44 holding 2: the band less the regular row 17.
  Column(2003, 1, 20000, 10000, 0);
  At(95, 44) = 2;
  At(93, 17) = 12000;
  At(93, 19) = 999;
  gAmtCgIncome = 20000;
  gAmtCgGain = 10000;
  gAmtPass = 0;
  AMT_ALT_CG();
  EXPECT_DOUBLE_EQ(gAmtWork(14), gFedSchedules(1, 3, 1) - 12000);
  At(95, 44) = 0;
  AMT_ALT_CG();
  EXPECT_DOUBLE_EQ(gAmtWork(14), 999);
}

}  // namespace
