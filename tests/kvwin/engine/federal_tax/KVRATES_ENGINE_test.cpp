// The regular tax and the self-employment tax of a column through a whole recalculation from
// worksheet entries, against the IRS figures of 2013, 2017 and 2018.

#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "rates_fixture.h"

namespace {

class RatesEngine : public EngineRecalcTest {
 protected:
  // One column of the year with wages from worksheet 9; a second wage earner for Joint.
  void Column_Of(int year, double status, double wages) {
    One_Column(year, status, status == 2 || status == 7 ? 2 : 1, wages);
  }
};

// The tax of the published schedules (from 100,000 of taxable income) and tax tables (below it)
// on the taxable income the engine finds (wages less the standard deduction and the exemptions of
// the year), in whole dollars, for each of the seven filing statuses.
TEST_F(RatesEngine, RegularTaxOfEachFilingStatusFromWorksheetEntries) {
  struct Case { int year; double status, wages, taxable, tax; };
  const Case cases[] = {
      // 2018: standard deduction 12000 / 24000 / 12000 / 18000, no exemptions. Halves round up.
      {2018, 1, 62000, 50000, 6945},        // tax table 50,000-50,050: 4453.50 + 22 % of 11325
      {2018, 2, 274000, 250000, 48579},     // 28179 + 24 % of 85000
      {2018, 3, 712000, 700000, 228690},    // 80689.50 + 37 % of 400000
      {2018, 4, 118000, 100000, 16898},     // 12698 + 24 % of 17500
      {2018, 7, 174000, 150000, 24879},     // the Joint schedule: 8907 + 22 % of 72600
      // 2017: 6350 / 12700 / 9350 and 4050 for each exemption, below the phase-out thresholds.
      {2017, 1, 210400, 200000, 49399},     // 46643.75 + 33 % of 8350
      {2017, 2, 300000, 279200, 67353},     // 52222.50 + 33 % of 45850
      {2017, 4, 163400, 150000, 32317},     // 27052.50 + 28 % of 18800
      {2017, 7, 120800, 100000, 16478},     // 12700 + 2 x 4050; 10452.50 + 25 % of 24100
      // 2013: 6100 / 12200 and 3900 for each exemption.
      {2013, 1, 110000, 100000, 21293},     // 17891.25 + 28 % of 12150
      {2013, 2, 250000, 230000, 52213},     // 49919.50 + 33 % of 6950
  };
  for (const auto& k : cases) {
    Column_Of(k.year, k.status, k.wages);
    Run_Calculation();
    EXPECT_DOUBLE_EQ(At(1, 10), k.taxable) << k.year << " status " << k.status;
    EXPECT_DOUBLE_EQ(Slot(5, 1), k.tax) << k.year << " status " << k.status;
  }
}

// Trusts and estates: no standard deduction, the exemption amount entered in [1,2] (2018: 300 a
// simple trust, 600 an estate), the 2018 schedule for estates and trusts (10 % to 2,550, 24 % to
// 9,150, 35 % to 12,500, 37 % above) and never the tax table.
TEST_F(RatesEngine, TrustAndEstateTaxFromWorksheetEntries) {
  struct Case { double status, exemption, income, taxable, tax; };
  const Case cases[] = {
      {5, 300, 20300, 20000, 5787},  // 255 + 1584 + 1172.50 + 37 % of 7500
      {6, 600, 10600, 10000, 2137},  // 255 + 1584 + 35 % of 850
      {5, 300, 3300, 3000, 363},     // 255 + 24 % of 450 (the table would tax the midpoint)
  };
  for (const auto& k : cases) {
    One_Column(2018, k.status, k.exemption, k.income);
    Run_Calculation();
    EXPECT_DOUBLE_EQ(At(1, 10), k.taxable) << "status " << k.status << " " << k.income;
    EXPECT_DOUBLE_EQ(Slot(5, 1), k.tax) << "status " << k.status << " " << k.income;
  }
}

// 2018 Single below 100,000 of taxable income: the 2018 tax table (Form 1040 instructions), whose
// bands are taxed at their midpoint.
TEST_F(RatesEngine, TwentyEighteenSingleFollowsTheTaxTable) {
  struct Case { double taxable, tax; };
  const Case cases[] = {
      {3, 0},          // "0-5": 0
      {10, 1},         // "5-15": 1
      {20, 2},         // "15-25": 2
      {40, 4},         // "25-50": 4
      {2990, 299},     // "2,975-3,000": 299
      {3000, 303},     // "3,000-3,050": 303
      {13000, 1373},   // "13,000-13,050": 1,373
      {38720, 4459},   // "38,700-38,750": 4,459
      {82510, 14096},  // "82,500-82,550": 14,096
      {99990, 18284},  // "99,950-100,000": 18,284
  };
  for (const auto& k : cases) {
    Column_Of(2018, 1, k.taxable + 12000);
    Run_Calculation();
    EXPECT_DOUBLE_EQ(At(1, 10), k.taxable);
    EXPECT_DOUBLE_EQ(Slot(5, 1), k.tax) << k.taxable;
  }
}

TEST_F(RatesEngine, SelfEmploymentTaxAndItsDeductionFromWorksheetEntries) {
  struct Case { double earnings, tax, deduction; };
  const Case cases[] = {{50000, 7065, 3533}, {200000, 21278, 10639}};
  for (const auto& k : cases) {
    Column_Of(2018, 1, 0);
    gOasdiBase = 128400;
    Put_Cell_Value(3, 3, 1, k.earnings);
    Run_Calculation();
    EXPECT_DOUBLE_EQ(At(23, 1), k.tax) << k.earnings;
    EXPECT_DOUBLE_EQ(At(3, 19), k.deduction) << k.earnings;
    EXPECT_DOUBLE_EQ(At(1, 6), k.earnings - k.deduction) << k.earnings;
  }
}

}  // namespace
