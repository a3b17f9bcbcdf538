// The row format class of a cell, followed up the subworksheet tree for custom subworksheets.
#include "kvwin/model/KVROWTST.h"
#include "tests/kvwin/model/tree_fixture.h"

namespace {

using basic::Int16;

class Row_Format : public Tree_Fixture {
 protected:
  // The class as the callers ask for it: the worksheet in both of the first two arguments.
  static Int16 format_class(Int16 ws, Int16 row, Int16* parent_out = nullptr, Int16* row_out = nullptr) {
    Int16 parent = ws, r = row, cls = -1;
    Row_Format_Class(ws, parent, r, cls);
    if (parent_out) *parent_out = parent;
    if (row_out) *row_out = r;
    return cls;
  }
};

TEST_F(Row_Format, ClassOfABuiltInRowByItsType) {
  struct Case { Int16 type, cls; };
  for (auto c : {Case{rtInput, 0}, Case{rtCalculated, 0}, Case{rtFed, 0}, Case{rtChoice, 5}, Case{rtChoiceFed, 5},
                 Case{rtFirstYearOnly, 6}, Case{rtFirstYearFed, 6}, Case{rtPlainInput, 9}, Case{rtPlainFed, 9}}) {
    Put_Row_Type(14, 7, c.type);
    EXPECT_EQ(format_class(14, 7), c.cls) << "type " << c.type;
  }
}

TEST_F(Row_Format, RowsOutsideTheWorksheetHaveNoClass) {
  const Int16 count = gWorksheetRowCount(14);
  ASSERT_GT(count, 0);
  ASSERT_LT(count, 128);
  Put_Row_Type(14, count, rtPlainInput);
  gRowTypes(14, count + 1) = rtPlainInput;  // a stale type beyond the worksheet's last row
  EXPECT_EQ(format_class(14, count), 9);
  EXPECT_EQ(format_class(14, count + 1), 0);
  EXPECT_EQ(format_class(14, 0), 0);
  EXPECT_EQ(format_class(0, 1), 0);
  EXPECT_EQ(format_class(-1, 1), 0);
  EXPECT_EQ(reports(), 0);
}

TEST_F(Row_Format, CustomSubworksheetTakesTheClassOfTheRowAtTheTopOfItsChain) {
  // 14 row 7 (plain number) opens 715, whose row 2 opens 716.
  add_custom(14, 7, 715);
  add_custom(715, 2, 716);
  Put_Row_Type(14, 7, rtPlainFed);
  Int16 parent = 0, row = 0;
  EXPECT_EQ(format_class(715, 3, &parent, &row), 9);
  EXPECT_EQ(parent, 14);
  EXPECT_EQ(row, 7);
  EXPECT_EQ(format_class(716, 1, &parent, &row), 9);  // nested: followed up to the built-in row
  EXPECT_EQ(parent, 14);
  EXPECT_EQ(row, 7);

  Put_Row_Type(14, 7, rtChoice);
  EXPECT_EQ(format_class(716, 1), 5);
  Put_Row_Type(14, 7, rtInput);
  EXPECT_EQ(format_class(716, 1), 0);
  // The custom subworksheet's own row types do not count.
  gCustomWsRecords(2).RowType(1) = rtPlainInput;
  EXPECT_EQ(format_class(716, 1), 0);
}

TEST_F(Row_Format, CustomSubworksheetWithoutParentHasNoClass) {
  add_custom(14, 7, 715);
  Put_Row_Type(14, 7, rtPlainInput);
  Int16 parent = -1, row = -1;
  EXPECT_EQ(format_class(760, 1, &parent, &row), 0);
  EXPECT_EQ(parent, 0);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(reports(), 0);
}

TEST_F(Row_Format, ChainThatLoopsEndsWithoutAClass) {
  // A damaged pair list in which two custom subworksheets open each other.
  add_custom(715, 1, 716);
  add_custom(716, 1, 715);
  EXPECT_EQ(format_class(715, 1), 0);
  EXPECT_EQ(reports(), 0);
}

TEST_F(Row_Format, ActivityItemWindowReadsTheItemsColumnStates) {
  // Item window 300 is item slot 87.
  gItemColumnStates(87, 2) = rtFirstYearOnly;
  gItemColumnStates(87, 3) = rtPlainFed;
  EXPECT_EQ(format_class(300, 1), 0);
  EXPECT_EQ(format_class(300, 2), 6);
  EXPECT_EQ(format_class(300, 3), 9);
  // A custom subworksheet opened by an item window row takes that row's class.
  add_custom(300, 3, 720);
  EXPECT_EQ(format_class(720, 4), 9);
}

}  // namespace
