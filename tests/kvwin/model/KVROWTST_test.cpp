// Worksheet, row and cell tests.
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVROWTST.h"
#include "tests/kvwin/model/model_fixture.h"

namespace {

class Row_Tests : public Model_Fixture {
 protected:
  static Int16 prot(Int16 ws, Int16 row, Int16 col) { return Is_Protected_Cell(ws, row, col); }
};

TEST_F(Row_Tests, NoEntryWorksheets) {
  for (Int16 w : {Int16{93}, Int16{-6}, Int16{-5}, Int16{-1}}) EXPECT_EQ(Is_No_Entry_Ws(w), -1) << w;
  EXPECT_EQ(Is_No_Entry_Ws(Int16{107}), 0);
  gMultiNonresident = basic::True;
  EXPECT_EQ(Is_No_Entry_Ws(Int16{107}), -1);
  EXPECT_EQ(Is_No_Entry_Ws(Int16{1}), 0);
}

TEST_F(Row_Tests, RowNumbers) {
  gRowNumbersShown = basic::True;
  EXPECT_EQ(Hides_Row_Numbers(Int16{1}), 0);
  for (Int16 w : {Int16{30}, Int16{84}, Int16{44}, Int16{-3}, Int16{-5}, Int16{-6}, Int16{715}})
    EXPECT_EQ(Hides_Row_Numbers(w), -1) << w;
  gRowNumbersShown = 0;
  EXPECT_EQ(Hides_Row_Numbers(Int16{1}), -1);
  EXPECT_EQ(Hides_Row_Numbers(Int16{93}), 0);
  EXPECT_EQ(Hides_Row_Numbers(Int16{95}), 0);
  gRowNumbersShown = basic::True;
}

TEST_F(Row_Tests, FirstYearOnly) {
  plan(2, 3);
  Put_Row_Type(10, 1, rtFirstYearOnly);
  Put_Row_Type(10, 2, rtFirstYearFed);
  for (Int16 c = 1; c <= 6; ++c) {
    const Int16 expected = (c == 1 || c == 4) ? 0 : -1;
    EXPECT_EQ(Is_First_Year_Only_Cell(Int16{10}, Int16{1}, c), expected) << c;
    EXPECT_EQ(Is_First_Year_Only_Cell(Int16{10}, Int16{2}, c), expected) << c;
    EXPECT_EQ(Is_First_Year_Only_Cell(Int16{10}, Int16{3}, c), 0) << c;
  }
  plan(3, 1);
  EXPECT_EQ(Is_First_Year_Only_Cell(Int16{10}, Int16{1}, Int16{2}), 0);
}

TEST_F(Row_Tests, GreyedCellsAndProtectedColumns) {
  plan(1, 3);
  Put_Cell_Value(10, 1, 2, basic::BlankMark);
  Put_Cell_Value(10, 2, 2, basic::BlankMark);
  Put_Row_Type(10, 2, rtPlainInput);
  EXPECT_EQ(prot(10, 1, 2), -1);
  EXPECT_EQ(prot(10, 2, 2), 0);
  EXPECT_EQ(prot(10, 1, 1), 0);
  gColumnProtected(1) = -1;
  EXPECT_EQ(prot(10, 1, 1), -1);
  EXPECT_EQ(prot(10, 2, 2), 0);
}

TEST_F(Row_Tests, MultiNonresidentFixedRowsAndLastColumn) {
  plan(4, 1);
  EXPECT_EQ(prot(1, 5, 2), 0);
  EXPECT_EQ(prot(10, 5, 4), 0);
  gMultiNonresident = basic::True;
  EXPECT_EQ(prot(1, 5, 1), 0);
  EXPECT_EQ(prot(1, 5, 2), -1);
  EXPECT_EQ(prot(1, 21, 2), 0);
  EXPECT_EQ(prot(10, 5, 4), -1);  // the last column
  EXPECT_EQ(prot(111, 17, 2), -1);
  EXPECT_EQ(prot(111, 16, 2), 0);
  gBatchIndex.ReDim({{1, 1}});
  gBatchIndex(1) = 18 * 256 + 48;
  EXPECT_EQ(prot(30, 1, 2), -1);
}

TEST_F(Row_Tests, TaxpayerAndSpouseChoiceRowsStayOpenInTheCombinedCase) {
  plan(3, 2);
  gDataLayout = 3;
  for (Int16 c = 1; c <= 6; ++c) gColumnProtected(c) = -1;
  Put_Row_Type(10, 1, rtChoice);
  EXPECT_EQ(prot(10, 1, 3), 0);   // display position 3: the last case of the first year
  EXPECT_EQ(prot(10, 1, 6), 0);
  EXPECT_EQ(prot(10, 1, 2), -1);
  EXPECT_EQ(prot(10, 2, 3), -1);  // an amount row
  // On worksheet 32 a row whose caption holds "Date" counts as a choice row.
  caption(32, 4, "Date Sold");
  EXPECT_EQ(prot(32, 4, 3), 0);
}

TEST_F(Row_Tests, AllColumnsProtected) {
  plan(1, 3);
  Check_All_Columns_Protected();
  EXPECT_EQ(gAllColumnsProtected, 0);
  for (Int16 c = 1; c <= 3; ++c) gColumnProtected(c) = -1;
  Check_All_Columns_Protected();
  EXPECT_EQ(gAllColumnsProtected, -1);
}

TEST_F(Row_Tests, CodeSuffixIndex) {
  struct Case { Int16 n, index; };
  for (auto c : {Case{17, 2}, Case{20, 0}, Case{-7, 0}, Case{6, 1}, Case{118, 3}}) {
    Int16 i = -1;
    Code_Suffix_Index(c.n, i);
    EXPECT_EQ(i, c.index) << c.n;
  }
}

}  // namespace
