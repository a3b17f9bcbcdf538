#pragma once
// The change that both the plain-C++ test of the assumptions dialog and its window test make: a
// plan of 2 cases x 3 years (2015-2017) with entries, notes and a letter link becomes 3 cases x 2
// years; and what the plan must look like afterwards.

#include <gtest/gtest.h>

#include "plan_fixture.h"

struct Two_By_Three_Plan {
  static void Build() {
    Plan_Fixture_Access::plain_plan(2, 3, 2015);
    Plan_Fixture_Access::fill_tags();
    Plan_Fixture_Access::note(5, 1, 2, "case 1 2016");
    Plan_Fixture_Access::note(5, 1, 3, "case 1 2017");
    gLetterLinks.push_back({5, 0, 1, 4, 2, 4, 0, 0, 0});  // case 2, 2015
    gCaseTitles(1) = "Sell the rental";
    gCaseTitles(2) = "Keep the rental";
    gCellValues(1, 1, 1) = 2;
  }
  // 3 cases x 2 years: each case keeps 2015 and 2016, the new case is empty; the 2017 note is gone,
  // the letter link follows case 2's 2015 column to column 3.
  static void Expect_Three_By_Two() {
    EXPECT_EQ(gNumCases, 3);
    EXPECT_EQ(gNumYears, 2);
    EXPECT_EQ(gColumnCount, 6);
    const double after[6] = {20151, 20161, 20152, 20162, 0, 0};
    for (Int16 c = 1; c <= 6; ++c)
      EXPECT_DOUBLE_EQ(gCellValues(5, 2, c), after[c - 1] == 0 ? 0 : after[c - 1] + 0.02) << c;
    EXPECT_EQ(Plan_Fixture_Access::note_columns("case 1 2016"), (std::vector<Int16>{2}));
    EXPECT_TRUE(Plan_Fixture_Access::note_columns("case 1 2017").empty());
    ASSERT_EQ(gLetterLinks.size(), 1u);
    EXPECT_EQ(gLetterLinks[0].Deleted, 0);
    EXPECT_EQ(gLetterLinks[0].Left_Col, 3);
    EXPECT_EQ(gCaseTitles(2), "Keep the rental");
    EXPECT_EQ(gColumnYears(4), 2016);
  }
};
