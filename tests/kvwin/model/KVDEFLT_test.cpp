// Worksheet defaults and the mapping of plan columns to specification years.
#include "kvwin/model/KVDEFLT.h"
#include "tests/kvwin/model/model_fixture.h"

namespace {

class Defaults : public Model_Fixture {
 protected:
  static double& V(Int16 w, Int16 r, Int16 c) { return gCellValues(w, r, c); }
  static void run(Int16 w) {
    gCurrentWorksheet = w;
    Set_Worksheet_Defaults();
  }
};

TEST_F(Defaults, SpecYearIndex) {
  plan(1, 5, 2014);  // 2014 to 2018
  EXPECT_EQ(Spec_Year_Index(Int16{1}, Int16{1}), 1);
  EXPECT_EQ(gNoStateColumn, 1);  // no resident specification loaded
  gSpecYears(1) = 3;
  gSpecFirstYear(1) = 2015;  // 2015 to 2017
  struct Case { Int16 column, index, flag; };
  for (auto c : {Case{1, 1, 1}, Case{2, 1, 0}, Case{4, 3, 0}, Case{5, 3, 0}}) {
    EXPECT_EQ(Spec_Year_Index(c.column, Int16{1}), c.index) << c.column;
    EXPECT_EQ(gNoStateColumn, c.flag) << c.column;
  }
}

TEST_F(Defaults, ActivityWorksheetsAreLeftAlone) {
  gCellValues(84, 1, 1) = 0;
  run(84);
  run(64);
  EXPECT_EQ(Shown_Message_Log().size(), 0u);
}

TEST_F(Defaults, OptionCellOf1987And1988) {
  plan(1, 4, 1986);
  run(15);
  EXPECT_EQ(V(15, 35, 1), 1);
  EXPECT_EQ(V(15, 35, 2), 2);
  EXPECT_EQ(V(15, 35, 3), 2);
  EXPECT_EQ(V(15, 35, 4), 1);
}

TEST_F(Defaults, ResidentFilingStatusNeverCopiesQualWid) {
  plan(1, 3);
  V(1, 1, 1) = 7;
  V(1, 1, 2) = 3;
  V(21, 1, 2) = 4;
  V(1, 1, 3) = 7;
  V(48, 1, 3) = 1;  // already holds a value
  run(48);
  EXPECT_EQ(V(48, 1, 1), 2);
  EXPECT_EQ(V(48, 1, 2), 4);  // worksheet 21 first
  EXPECT_EQ(V(48, 1, 3), 1);
  // With the specification's filing-status worksheet in use a Qual-Wid column takes its answer.
  gWorksheetInUse(31) = -1;
  gSpecYears(1) = 3;
  gSpecFirstYear(1) = 2017;
  V(31, 1, 1) = 4;
  V(48, 1, 1) = 0;
  run(48);
  EXPECT_EQ(V(48, 1, 1), 4);
}

TEST_F(Defaults, ResidentExemptionsOfLaterYearsSplitByStatus) {
  plan(1, 2, 2017);
  gSpecYears(1) = 2;
  gSpecFirstYear(1) = 2017;
  V(34, 5, 1) = 2;
  V(34, 5, 2) = 2;
  V(1, 2, 1) = 4;
  V(1, 2, 2) = 1;
  V(1, 1, 1) = 2;
  V(1, 1, 2) = 1;
  V(21, 6, 2) = 1;  // the single filer of the second year is 65 or older
  run(48);
  // The couple: two personal credits, the two other federal exemptions dependent credits.
  EXPECT_EQ(V(49, 1, 1), 2);
  EXPECT_EQ(V(49, 2, 1), 2);
  EXPECT_EQ(V(49, 3, 1), 0);
  // The single filer: one personal credit and the senior credit of the box checked.
  EXPECT_EQ(V(49, 1, 2), 1);
  EXPECT_EQ(V(49, 2, 2), 0);
  EXPECT_EQ(V(49, 3, 2), 1);
}

TEST_F(Defaults, WithoutASpecificationTheExemptionCellIsZeroed) {
  V(49, 1, 1) = 5;
  V(1, 2, 1) = 3;
  run(48);
  EXPECT_EQ(V(49, 1, 1), 0);
}

TEST_F(Defaults, NonresidentRulesOnlyOutsideAMultiNonresidentPlan) {
  V(1, 1, 1) = 7;
  gMultiNonresident = basic::True;
  run(148);
  EXPECT_EQ(V(148, 1, 1), 0);
  gMultiNonresident = 0;
  run(148);
  EXPECT_EQ(V(148, 1, 1), 2);
}

TEST_F(Defaults, SpecificationOptionCellsByFirstYear) {
  gSpecYears(1) = 3;
  gSpecFirstYear(1) = 1985;
  Put_Row_Type(68, 4, rtChoice);
  run(68);
  EXPECT_EQ(V(68, 3, 1), 60);
  EXPECT_EQ(V(68, 3, 2), 60);
  EXPECT_EQ(V(68, 3, 3), 0);
  EXPECT_EQ(V(68, 1, 3), 1);
  EXPECT_EQ(V(68, 12, 3), 2);
  EXPECT_EQ(V(68, 4, 3), 2);  // its choice rows take their defaults first
  EXPECT_EQ(V(68, 12, 4), 0);  // only the specification's years
}

TEST_F(Defaults, SeparateReturnWarningOncePerCall) {
  plan(2, 1);
  V(1, 1, 1) = 3;
  V(1, 1, 2) = 3;
  run(26);
  EXPECT_EQ(messages(), std::vector<Int16>{27});
  Put_Row_Type(1, 7, rtFed);
  run(26);
  EXPECT_EQ(messages(), std::vector<Int16>{27});
}

TEST_F(Defaults, TaxpayerAndSpouseCombinedBlock) {
  plan(3, 2);
  gDataLayout = 3;
  V(49, 2, 1) = 1;
  V(49, 2, 3) = 2;
  V(49, 2, 5) = 99;
  V(49, 4, 2) = 3;
  V(49, 4, 4) = 4;
  V(48, 2, 1) = 1;  // exemption cells already entered: only the combination runs
  V(48, 2, 2) = 1;
  run(48);
  EXPECT_EQ(V(49, 2, 5), 3);
  EXPECT_EQ(V(49, 4, 6), 7);
}

TEST_F(Defaults, Align1987OptionCells) {
  plan(1, 4, 1987);
  V(15, 35, 1) = 1;
  V(15, 35, 2) = 2;
  V(15, 35, 3) = 2;
  V(15, 35, 4) = 2;
  Int16 copy = 0;
  double value = -1;
  Align_1987_Option_Cells(copy, value);
  EXPECT_EQ(V(15, 35, 1), 2);
  EXPECT_EQ(V(15, 35, 3), 1);
  EXPECT_EQ(V(15, 35, 4), 1);
  EXPECT_EQ(messages(), (std::vector<Int16>{194, 195}));
  EXPECT_EQ(value, -1);
  // With the copy flag the edited column wins and the caller gets its content.
  V(15, 35, 2) = 1;
  gColumnMap(1) = 2;
  gCurrentColumn = 1;
  copy = basic::True;
  Align_1987_Option_Cells(copy, value);
  EXPECT_EQ(V(15, 35, 1), 1);
  EXPECT_EQ(value, 1);
  // A plan of one year changes no 1987 column.
  plan(1, 1, 1987);
  V(15, 35, 1) = 2;
  V(15, 35, 2) = 1;
  copy = 0;
  Align_1987_Option_Cells(copy, value);
  EXPECT_EQ(V(15, 35, 1), 2);
}

}  // namespace
