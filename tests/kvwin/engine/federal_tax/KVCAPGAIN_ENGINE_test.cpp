// The tax on long-term capital gains at the 0, 15, 20, 25 and 28 percent rates through a whole
// recalculation from worksheet entries, against the 2018 Qualified Dividends and Capital Gain Tax
// Worksheet and the Schedule D Tax Worksheet of the 2018 Form 1040 instructions, by hand.

#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "rates_fixture.h"

namespace {

class CapitalGainRates : public EngineRecalcTest {
 protected:
  // One 2018 column: wages from worksheet 9 and a long-term gain in worksheet ws row `row`, the
  // capital gain worksheet feeding the federal main worksheet.
  void Column_Of(double status, double wages, Int16 ws, Int16 row, double gain) {
    One_Column(2018, status, status == 2 ? 2 : 1, wages);
    gRowTypes(1, 4) = rtFed;
    gRowTypes(1, 5) = rtFed;
    Put_Cell_Value(ws, row, 1, gain);
  }
};

TEST_F(CapitalGainRates, LongTermGainAcrossTheRateBreakpointsOf2018) {
  // 2018 breakpoints of taxable income: 0 % to 38,600 (Single) / 77,200 (Joint), 15 % to 425,800 /
  // 479,000, 20 % above. The ordinary part is taxed by the tax table below 100,000.
  struct Case { double status, wages; Int16 ws, row; double gain, taxable, tax; };
  const Case cases[] = {
      // Ordinary 28,000 (table 3,173); the gain of 10,000 fits below 38,600: 0 %.
      {1, 40000, 4, 29, 10000, 38000, 3173},
      // Ordinary 28,000; 10,600 at 0 % and 9,400 at 15 % (1,410): 4,583 against 6,505 by the table.
      {1, 40000, 4, 29, 20000, 48000, 4583},
      // Ordinary 388,000 by the schedule, 111,489.50; 37,800 at 15 % (5,670) up to 425,800 and
      // 62,200 at 20 % (12,440).
      {1, 400000, 4, 29, 100000, 488000, 129600},
      // Joint: ordinary 66,000 (table 66,000-66,050: 7,542); 11,200 at 0 % up to 77,200 and 8,800 at
      // 15 % (1,320).
      {2, 90000, 4, 29, 20000, 86000, 8862},
      // On an ordinary part of 388,000 (111,490), 10,000 of gain: at 15 % (1,500) as a plain
      // long-term gain; at 28 % (2,800) in the 28 % group, the rate groups of worksheet 92 (Schedule
      // D line 18); at 25 % (2,500) as unrecaptured section 1250 gain, worksheet 4 rows 19, 21, 22,
      // 23, 34, 35 and 58 (Schedule D line 19).
      {1, 400000, 4, 29, 10000, 398000, 112990},
      {1, 400000, 92, 1, 10000, 398000, 114290},
      {1, 400000, 4, 21, 10000, 398000, 113990},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "status " << k.status << " wages " << k.wages << " [" << k.ws << ","
                                     << k.row << "]");
    Column_Of(k.status, k.wages, k.ws, k.row, k.gain);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(At(1, 10), k.taxable);
    EXPECT_DOUBLE_EQ(At(1, 14), k.tax);
  }
}

}  // namespace
