// Row availability and the state filing-status defaults of the state main worksheets.
#include "kvwin/model/KVAVAIL.h"
#include "tests/kvwin/model/model_fixture.h"

namespace {

class Availability : public Model_Fixture {
 protected:
  static Int16 unavailable(Int16 ws, Int16 row, Int16 lenient = 0) { return Is_Row_Unavailable(ws, row, lenient); }
  static void resident_loaded() {
    gSpecYears(1) = 1;
    gSpecFirstYear(1) = 2017;
    gWorksheetInUse(48) = -1;
  }
};

TEST_F(Availability, FixedRules) {
  EXPECT_EQ(unavailable(187, 1), -1);
  EXPECT_EQ(unavailable(188, 5), -1);
  EXPECT_EQ(unavailable(12, 1), -1);
  gMinorChildAnalysis = basic::True;
  EXPECT_EQ(unavailable(12, 1), 0);
  EXPECT_EQ(unavailable(40, 1), 0);
  gBatchLines(0) = basic::True;
  EXPECT_EQ(unavailable(40, 1), -1);
  gWorksheetInUse(13) = -1;
  EXPECT_EQ(unavailable(40, 1), 0);
  EXPECT_EQ(unavailable(1, 5), 0);   // a federal worksheet
  EXPECT_EQ(unavailable(715, 1), 0);
}

TEST_F(Availability, ResidentWorksheetsNeedTheSpecificationAndTheirOpeningRow) {
  EXPECT_EQ(unavailable(50, 1), -1);  // no specification, 48 not in use
  resident_loaded();
  gRowTypes(48, 4) = rtCalculated;    // row 4 of 48 opens worksheet 50
  EXPECT_EQ(unavailable(50, 1), -1);
  EXPECT_EQ(unavailable(50, 1, -1), 0);  // lenient
  gRowTypes(48, 4) = rtFed;
  EXPECT_EQ(unavailable(50, 1), 0);
  // Worksheets 53 to 58 by the rows of 52 and row 7 of 48.
  gRowTypes(52, 15) = rtCalculated;
  EXPECT_EQ(unavailable(53, 1), -1);
  gRowTypes(52, 15) = rtFed;
  EXPECT_EQ(unavailable(53, 1), 0);
  gRowTypes(48, 7) = rtCalculated;
  EXPECT_EQ(unavailable(53, 1), -1);
}

TEST_F(Availability, NewYorkNonresident) {
  resident_loaded();
  EXPECT_EQ(unavailable(36, 1), -1);  // 35 not in use
  gWorksheetInUse(35) = -1;
  gRowTypes(48, 23) = rtFed;
  gRowTypes(35, 3) = rtCalculated;  // row 3 of 35 opens 36
  EXPECT_EQ(unavailable(36, 1), -1);
  EXPECT_EQ(unavailable(36, 1, -1), -1);  // not waived for 36, 37 and 39
  gRowTypes(35, 3) = rtFed;
  EXPECT_EQ(unavailable(36, 1), 0);
  gRowTypes(48, 23) = rtCalculated;
  EXPECT_EQ(unavailable(36, 1), -1);
}

TEST_F(Availability, OtherNonresidentOpeningRowWaivedByTheLenientFlag) {
  resident_loaded();
  gSpecYears(2) = 1;
  gSpecFirstYear(2) = 2017;
  EXPECT_EQ(unavailable(149, 5), -1);  // 148 not in use
  gWorksheetInUse(148) = -1;
  gRowTypes(148, 2) = rtCalculated;   // row 2 of 148 opens 149
  EXPECT_EQ(unavailable(149, 5), -1);
  EXPECT_EQ(unavailable(149, 5, -1), 0);
  gRowTypes(148, 2) = rtPlainCalculated;
  EXPECT_EQ(unavailable(149, 5), -1);
  gRowTypes(148, 2) = rtFed;
  EXPECT_EQ(unavailable(149, 5), 0);
}

TEST_F(Availability, StateStatusDefaultsRunEvenWhenTheRowIsUnavailable) {
  plan(1, 2);
  resident_loaded();
  gSpecYears(1) = 2;
  gWorksheetInUse(35) = -1;
  gRowTypes(48, 23) = rtCalculated;
  gCellValues(1, 1, 1) = 7;
  gCellValues(1, 1, 2) = 4;
  EXPECT_EQ(unavailable(35, 1), -1);
  EXPECT_EQ(gCellValues(35, 1, 1), 2);  // Qual-Wid becomes Joint
  EXPECT_EQ(gCellValues(35, 1, 2), 4);
  gRowTypes(48, 23) = rtFed;
  EXPECT_EQ(unavailable(35, 1), 0);
}

TEST_F(Availability, RowColumnsInUseTouchesNothingElse) {
  Int16 ws = 48, row = 2, u = 5, handled = 7;
  Row_Columns_In_Use(ws, row, u, handled);
  EXPECT_EQ(u, 5);
  EXPECT_EQ(handled, 7);
  ws = 50;
  row = 1;
  Row_Columns_In_Use(ws, row, u, handled);
  EXPECT_EQ(handled, 7);
}

TEST_F(Availability, ExemptionDefaultsFillEveryColumnOfAnEmptyWorksheet49) {
  // The state choice clears worksheet 49 and runs this check once: every column takes its counts,
  // not only the first.
  plan(1, 2, 2017);
  resident_loaded();
  gSpecYears(1) = 2;
  gCellValues(34, 5, 1) = 2;
  gCellValues(34, 5, 2) = 2;
  gCellValues(48, 1, 1) = 2;
  gCellValues(48, 1, 2) = 2;
  gCellValues(1, 2, 1) = 5;
  gCellValues(1, 2, 2) = 4;
  Int16 ws = 49, row = 1, u = 0, handled = 0;
  Row_Columns_In_Use(ws, row, u, handled);
  EXPECT_EQ(handled, -1);
  // Two personal credits and three (then two) dependent credits of the federal exemptions.
  EXPECT_EQ(gCellValues(49, 1, 1), 2);
  EXPECT_EQ(gCellValues(49, 2, 1), 3);
  EXPECT_EQ(gCellValues(49, 3, 1), 0);
  EXPECT_EQ(gCellValues(49, 1, 2), 2);
  EXPECT_EQ(gCellValues(49, 2, 2), 2);
  EXPECT_EQ(gCellValues(49, 3, 2), 0);
}

TEST_F(Availability, ExemptionDefaultsStopOnceWorksheet49HoldsSomething) {
  plan(1, 2, 2017);
  resident_loaded();
  gSpecYears(1) = 2;
  gCellValues(34, 5, 1) = 2;
  gCellValues(34, 5, 2) = 2;
  gCellValues(48, 1, 1) = 2;
  gCellValues(48, 1, 2) = 2;
  gCellValues(1, 2, 1) = 5;
  gCellValues(1, 2, 2) = 5;
  gCellValues(49, 4, 2) = 1;  // the preparer's entry in the second column
  Int16 ws = 49, row = 1, u = 0, handled = 0;
  Row_Columns_In_Use(ws, row, u, handled);
  EXPECT_EQ(handled, -1);
  EXPECT_EQ(gCellValues(49, 1, 1), 0);
  EXPECT_EQ(gCellValues(49, 2, 1), 0);
  EXPECT_EQ(gCellValues(49, 1, 2), 0);
  EXPECT_EQ(gCellValues(49, 4, 2), 1);
}

TEST_F(Availability, NonresidentExemptionDefaultsFillEveryColumnOfAnEmptyWorksheet149) {
  plan(1, 2, 2017);
  resident_loaded();
  gSpecYears(2) = 2;
  gSpecFirstYear(2) = 2017;
  gWorksheetInUse(148) = -1;
  gCellValues(125, 1, 1) = 2;
  gCellValues(125, 1, 2) = 2;
  gCellValues(148, 1, 1) = 2;
  gCellValues(148, 1, 2) = 1;
  gCellValues(1, 2, 1) = 4;
  gCellValues(1, 2, 2) = 3;
  Int16 ws = 149, row = 1, u = 0, handled = 0;
  Row_Columns_In_Use(ws, row, u, handled);
  // Joint: two personal and two others; single: one personal and two others.
  EXPECT_EQ(gCellValues(149, 1, 1), 2);
  EXPECT_EQ(gCellValues(149, 2, 1), 2);
  EXPECT_EQ(gCellValues(149, 1, 2), 1);
  EXPECT_EQ(gCellValues(149, 2, 2), 2);
}

TEST_F(Availability, MultiNonresidentPlanTakesNoNonresidentStatusDefaults) {
  resident_loaded();
  gSpecYears(2) = 1;
  gSpecFirstYear(2) = 2017;
  gWorksheetInUse(148) = -1;
  gMultiNonresident = basic::True;
  gCellValues(1, 1, 1) = 1;
  EXPECT_EQ(unavailable(148, 1), 0);
  EXPECT_EQ(gCellValues(148, 1, 1), 0);
  gMultiNonresident = 0;
  EXPECT_EQ(unavailable(148, 1), 0);
  EXPECT_EQ(gCellValues(148, 1, 1), 1);
}

}  // namespace
