// The analyzer's totals reach the tax through the calculation: a 2018 plan of a single filer with
// wages of 40,000, a short-term lot of 2,000 and a long-term lot of 10,000, worked by hand from the
// 2018 Form 1040 instructions (standard deduction 12,000; Tax Table; Qualified Dividends and
// Capital Gain Tax Worksheet):
//   taxable income 40,000 + 2,000 + 10,000 - 12,000 = 40,000, of which 10,000 net capital gain;
//   tax on the ordinary 30,000 by the Tax Table (30,000-30,050) 3,413; 38,600 - 30,000 = 8,600 of
//   the gain at 0 % and 1,400 at 15 %, 210; 3,623, less than the Tax Table's 4,745 on 40,000.
#include <string>
#include <utility>

#include "kvwin/analyzer/KVANATOT.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "tests/kvwin/analyzer/analyzer_fixture.h"
#include "tests/kvwin/engine/federal_tax/rates_fixture.h"

namespace {

class AnalyzerPosting : public EngineRecalcTest {
 protected:
  void TearDown() override {
    Reset_Security_Lots();
    EngineRecalcTest::TearDown();
  }
  static void Lot(const char* acquired, const char* sold, double gain) {
    Add_Test_Lot(acquired, sold, 5000 + gain, 5000);
  }
  // One 2018 single column, wages 40,000, whose two gain rows are fed by the analyzer.
  void Plan_2018_Wages_40000() {
    One_Column(2018, 1, 1, 40000);
    gRowTypes(1, 4) = rtFed;
    gRowTypes(1, 5) = rtFed;
  }
};

TEST_F(AnalyzerPosting, TheLotsGainsChangeTheTaxOfTheirColumn) {
  Plan_2018_Wages_40000();
  gCalcsOn = basic::True;
  Reset_Security_Lots();
  Lot("01/02/2018", "06/01/2018", 2000);   // short term
  Lot("01/02/2016", "06/01/2018", 10000);  // long term
  Int16 rows = 0;
  Build_Analyzer_Grid(rows);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(1, 4), 2000);    // net short-term gain
  EXPECT_DOUBLE_EQ(At(1, 5), 10000);   // net long-term gain
  EXPECT_DOUBLE_EQ(At(1, 10), 40000);  // taxable income
  EXPECT_DOUBLE_EQ(At(1, 14), 3623);   // tax

  // The same plan with the short-term lot alone: taxable 30,000, tax by the Tax Table 3,413.
  Plan_2018_Wages_40000();
  gSecurityLots.pop_back();
  Build_Analyzer_Grid(rows);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(1, 5), 0);
  EXPECT_DOUBLE_EQ(At(1, 10), 30000);
  EXPECT_DOUBLE_EQ(Slot(5, 1), 3413);  // without a net capital gain: the regular tax
}

// A short-term gain of 3,000 typed on the capital gain worksheet before any lot: taxable income
// 40,000 + 3,000 - 12,000 = 31,000, tax by the 2018 Tax Table (31,000-31,050) 3,533. A short-term
// lot of 2,000 takes the row over (taxable 30,000, tax 3,413, as above); once the lot is deleted the
// typed 3,000 counts again.
TEST_F(AnalyzerPosting, AnAmountTypedBeforeTheLotsCountsAgainOnceEveryLotIsDeleted) {
  Plan_2018_Wages_40000();
  gCalcsOn = basic::True;
  Reset_Security_Lots();
  Put_Cell_Value(4, 3, 1, 3000.0);
  Int16 rows = 0;
  Build_Analyzer_Grid(rows);  // a plan without lots posts nothing
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(1, 4), 3000);
  EXPECT_DOUBLE_EQ(At(1, 10), 31000);
  EXPECT_DOUBLE_EQ(Slot(5, 1), 3533);  // without a net capital gain: the regular tax
  EXPECT_EQ(gRowTypes(4, 3), rtInput);

  Lot("01/02/2018", "06/01/2018", 2000);
  Build_Analyzer_Grid(rows);
  EXPECT_EQ(gRowTypes(4, 3), rtFed);  // the row is fed by the analyzer while the plan has lots
  EXPECT_EQ(gWorksheetInUse(89), -1);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(1, 4), 2000);
  EXPECT_DOUBLE_EQ(Slot(5, 1), 3413);

  // Deleting the only lot clears it in place, as the analyzer window does.
  gSecurityLots[1] = SecurityLot{};
  gSecurityLots[1].Description = std::string(36, ' ');
  Build_Analyzer_Grid(rows);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(1, 4), 3000);
  EXPECT_DOUBLE_EQ(At(1, 10), 31000);
  EXPECT_DOUBLE_EQ(Slot(5, 1), 3533);
  // The long-term target cells keep their zero.
  for (auto [ws, row] : {std::pair{92, 8}, {4, 31}, {4, 26}}) EXPECT_DOUBLE_EQ(At(ws, row), 0);

  // The window closes on no lots: the row takes entries again and worksheet 89 is out of use.
  gSecurityLots.clear();
  Release_Analyzer_Worksheet();
  EXPECT_EQ(gRowTypes(4, 3), rtInput);
  EXPECT_EQ(gWorksheetInUse(89), 1);
  EXPECT_DOUBLE_EQ(At(4, 3), 3000);
}

}  // namespace
