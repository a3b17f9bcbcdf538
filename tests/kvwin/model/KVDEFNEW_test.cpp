// The defaults of a new or reset plan: filing statuses, the dependent answer of worksheet 21 and the
// worksheets a new plan starts with.
#include "kvwin/model/KVDEFLT.h"
#include "tests/kvwin/model/tree_fixture.h"

namespace {

using basic::Int16;

class New_Plan : public Tree_Fixture {
 protected:
  void SetUp() override {
    Tree_Fixture::SetUp();
    plan(3);
  }
  static double V(Int16 w, Int16 r, Int16 c) { return gCellValues(w, r, c); }
};

TEST_F(New_Plan, FillsTheFilingStatusesAndActivatesWorksheets12And21) {
  Put_Row_Type(1, 1, rtChoice);
  Put_Row_Type(1, 12, rtInput);
  gWorksheetInUse(48) = -1;
  Set_New_Plan_Defaults();
  EXPECT_TRUE(in_use(12));
  EXPECT_TRUE(in_use(21));
  // The rows of worksheet 1 that open them are fed now.
  EXPECT_EQ(Row_Type_Of(1, 1), rtChoiceFed);
  EXPECT_EQ(Row_Type_Of(1, 12), rtFed);
  EXPECT_EQ(V(1, 1, 1), 2);  // joint in the first column
  EXPECT_EQ(V(21, 1, 1), 2);
  for (Int16 c = 2; c <= 3; ++c) {
    EXPECT_EQ(V(1, 1, c), 1) << c;  // single in the others
    EXPECT_EQ(V(21, 1, c), 1) << c;
    EXPECT_EQ(V(21, 3, c), 0) << c;  // not a dependent
    EXPECT_EQ(V(48, 1, c), 1) << c;  // the resident worksheet is in use
    EXPECT_EQ(V(35, 1, c), 0) << c;  // these two are not
    EXPECT_EQ(V(148, 1, c), 0) << c;
  }
  EXPECT_EQ(V(21, 3, 1), 0);
  EXPECT_EQ(V(48, 1, 1), 0);
  EXPECT_EQ(gCurrentWorksheet, 1);
  EXPECT_EQ(reports(), 0);
}

TEST_F(New_Plan, FirstColumnStatusComesFromWorksheet21) {
  struct Case { bool ws12_in_use; double ws1_status, ws21_status, expected; };
  for (auto c : {Case{false, 0, 0, 2}, Case{false, 4, 3, 4}, Case{true, 0, 3, 3}, Case{true, 4, 3, 3}}) {
    for (Int16 w : {1, 12, 21}) gWorksheetInUse(w) = 1;
    if (c.ws12_in_use) gWorksheetInUse(12) = -1;
    gCellValues(1, 1, 1) = c.ws1_status;
    gCellValues(21, 1, 1) = c.ws21_status;
    Set_New_Plan_Defaults();
    EXPECT_EQ(V(1, 1, 1), c.expected) << c.ws12_in_use << " " << c.ws1_status;
    EXPECT_EQ(V(21, 1, 1), c.expected) << c.ws12_in_use << " " << c.ws1_status;
  }
}

TEST_F(New_Plan, KeepsTheDependentAnswerOfEveryColumn) {
  gCellValues(21, 3, 1) = 2;
  gCellValues(21, 3, 2) = 1;
  gCellValues(21, 3, 3) = 2;
  Set_New_Plan_Defaults();
  EXPECT_EQ(V(21, 3, 1), 2);
  EXPECT_EQ(V(21, 3, 2), 1);
  EXPECT_EQ(V(21, 3, 3), 2);
}

TEST_F(New_Plan, StateStatusesOfTheWorksheetsInUse) {
  gWorksheetInUse(35) = -1;
  gWorksheetInUse(148) = -1;
  gCellValues(48, 1, 2) = 4;
  Set_New_Plan_Defaults();
  for (Int16 c = 2; c <= 3; ++c) {
    EXPECT_EQ(V(35, 1, c), 1) << c;
    EXPECT_EQ(V(148, 1, c), 1) << c;
  }
  EXPECT_EQ(V(48, 1, 2), 4);  // worksheet 48 is not in use: left as it was
}

TEST_F(New_Plan, OneColumnPlanSetsOnlyTheFirstColumn) {
  plan(1);
  ASSERT_EQ(gColumnCount, 1);
  Set_New_Plan_Defaults();
  EXPECT_EQ(V(1, 1, 1), 2);
  EXPECT_EQ(V(21, 1, 1), 2);
  EXPECT_EQ(V(21, 3, 1), 0);
  EXPECT_EQ(V(1, 1, 2), 0);
}

}  // namespace
