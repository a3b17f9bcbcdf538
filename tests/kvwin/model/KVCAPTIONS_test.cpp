// Row captions and row marks: the display tables of a loaded worksheet, the two-character marks
// and the default row types.
#include "tests/kvwin/model/model_fixture.h"

namespace {

class Captions : public Model_Fixture {
 protected:
  basic::Array1<std::string> list{{1, 127}};
};

TEST_F(Captions, LoadFillsCaptionsKindsAndDefaultTypes) {
  caption(7, 1, "Wages", 3, 0);
  caption(7, 2, "Bonus", 102, 1);
  caption(7, 3, "Other", static_cast<Int16>(0x8000 | 2), 9);
  Put_Row_Type(7, 3, rtChoice);  // a type already given stays
  Int16 w = 7;
  Load_Row_Captions(w, list);
  EXPECT_EQ(gGridRowCount, 45);
  EXPECT_EQ(list(1), "Wages");
  EXPECT_EQ(list(2), "Bonus");
  EXPECT_EQ(gListRowKinds(1), 3);
  EXPECT_EQ(gRowBlankWhenZero(1), 0);
  EXPECT_EQ(gListRowKinds(2), 102);
  EXPECT_EQ(gRowBlankWhenZero(2), -1);
  EXPECT_EQ(gListRowKinds(3), 2);
  EXPECT_EQ(gRowBlankWhenZero(3), -1);
  EXPECT_EQ(Row_Type_Of(7, 1), 0);
  EXPECT_EQ(Row_Type_Of(7, 2), 1);
  EXPECT_EQ(Row_Type_Of(7, 3), rtChoice);
}

TEST_F(Captions, WorksheetsWithRowNumbersAlignThem) {
  gWorksheetRowCount(95) = 12;
  caption(95, 5, "Fifth");
  Int16 w = 95;
  Load_Row_Captions(w, list);
  EXPECT_EQ(list(5), " 5 Fifth");
  EXPECT_EQ(list(12), "12 ");
  gWorksheetRowCount(95) = 9;
  Load_Row_Captions(w, list);
  EXPECT_EQ(list(5), "5 Fifth");
}

TEST_F(Captions, WatchAndUndoListsLoadNothing) {
  gGridRowCount = 17;
  for (Int16 w : {Int16{-5}, Int16{-6}}) {
    Load_Row_Captions(w, list);
    EXPECT_EQ(gGridRowCount, 17);
  }
}

TEST_F(Captions, SummaryUsesTheRowsStoredUnder84) {
  caption(84, 1, "Summary first");
  Int16 w = -1;
  Load_Row_Captions(w, list);
  EXPECT_EQ(gGridRowCount, 65);
  EXPECT_EQ(list(1), "Summary first");
}

TEST_F(Captions, DisplaySlotLoadsTheCustomSubworksheetBeingPrinted) {
  gPathWs = 716;
  gWorksheetRowCount(716) = 3;
  gCustomWsRecords(2).Caption(1) = std::string("Part one") + std::string(28, ' ');
  gCustomWsRecords(2).Value(2, 1) = 12.5;
  gWsFeedPairs(716).Append(1, 717);
  Int16 w = 2;
  Load_Row_Captions(w, list);
  EXPECT_EQ(gGridRowCount, 3);
  EXPECT_EQ(gDynamicRowTitles(1), "Part one");
  EXPECT_EQ(gCellValues(2, 2, 1), 12.5);
  EXPECT_EQ(gWsFeedPairs(2).Find_Second(1), 717);
}

TEST_F(Captions, RowBullet) {
  std::string mark;
  Int16 ws = 1, row = 3;
  Row_Bullet(ws, row, mark);
  EXPECT_EQ(mark, gRowBulletDot);
  gWorksheetInUse(3) = -1;
  Row_Bullet(ws, row, mark);
  EXPECT_EQ(mark, "* ");
  Put_Row_Type(1, 3, rtCalculated);
  Row_Bullet(ws, row, mark);
  EXPECT_EQ(mark, gRowBulletDot);  // a calculated row whose target is in use
  gWorksheetInUse(3) = 1;
  Put_Row_Type(1, 3, rtFed);
  Row_Bullet(ws, row, mark);
  EXPECT_EQ(mark, "* ");
  row = 2;  // worksheet 1 has no pair for row 2
  Row_Bullet(ws, row, mark);
  EXPECT_EQ(mark, "  ");
  EXPECT_EQ(static_cast<unsigned char>(gRowBulletDot[0]), 183);
}

TEST_F(Captions, RowBulletOfThePassiveActivitiesRow) {
  std::string mark;
  Int16 ws = 28, row = 1;
  gActivityCount = 2;
  Row_Bullet(ws, row, mark);
  EXPECT_EQ(mark, gRowBulletDot);
  gActivityFlags(2, 4) = 2;
  Row_Bullet(ws, row, mark);
  EXPECT_EQ(mark, "* ");
}

TEST_F(Captions, ResetSpecRowTypesByMode) {
  for (Int16 w : {Int16{10}, Int16{31}, Int16{107}, Int16{66}, Int16{30}}) caption(w, 1, "x", 0, 9);
  caption(-1, 1, "s", 0, 12);
  Put_Row_Type(10, 1, rtChoice);
  Put_Row_Type(107, 1, rtChoice);
  Int16 mode = 1, kind = 0;
  Reset_Spec_Row_Types(mode, kind);
  EXPECT_EQ(Row_Type_Of(10, 1), 9);   // overwritten
  EXPECT_EQ(Row_Type_Of(31, 1), 0);   // specification worksheets untouched in mode 1
  EXPECT_EQ(Row_Type_Of(107, 1), rtChoice);
  EXPECT_EQ(Row_Type_Of(66, 1), 0);
  EXPECT_EQ(gSummaryRowTypes(1), 12);
  mode = 0;
  Reset_Spec_Row_Types(mode, kind);
  EXPECT_EQ(Row_Type_Of(31, 1), 9);   // mode 0 fills rows of type 0, specification ones too
  EXPECT_EQ(Row_Type_Of(107, 1), rtChoice);
  EXPECT_EQ(Row_Type_Of(66, 1), 9);
  mode = 2;
  kind = 2;
  Reset_Spec_Row_Types(mode, kind);
  EXPECT_EQ(Row_Type_Of(107, 1), 9);  // nonresident specification rows overwritten
  // The summary keeps its types once its first row has one.
  caption(-1, 1, "s", 0, 1);
  mode = 1;
  Reset_Spec_Row_Types(mode, kind);
  EXPECT_EQ(gSummaryRowTypes(1), 12);
}

}  // namespace
