// Merging: the merged custom subworksheet folded back into the one it was merged beside.
#include "kvwin/files/KVMERGE.h"

#include <gtest/gtest.h>

#include "tests/kvwin/files_write/writer_fixture.h"

namespace {

class FoldTest : public Writer_Fixture {
 protected:
  void SetUp() override {
    Writer_Fixture::SetUp();
    build();
  }
  void build() {
    for (Int16 s : {715, 716}) Erase_Custom_Ws_Record(rec(s));
    plan(1, 4, 2016);
    // 715 under worksheet 3 row 3: two interest lines, the merged-amount row that opens 716, the
    // total; 716 is the merged file's copy of it.
    rows(715, {{"Bank A", 0}, {"Bank B", 0}, {"Merged Amount", rtHeading}, {"Total", 1}});
    rows(716, {{"bank a", 0}, {" Bank B", 0}, {"Total", 1}});
    gWsFeedPairs(3).Assign(" 3. 715 ");
    gWsFeedPairs(715).Assign(" 3. 716 ");
    for (Int16 c = 1; c <= 4; ++c) {
      rec(715).Value(1, c) = 100 * c;
      rec(716).Value(1, c) = 1000 * c;
      rec(716).Value(2, c) = 2000 * c;
    }
    take_.ReDim({{0, 40}});
    take_(1) = take_(2) = 1;  // the merged file came into columns 3 and 4
  }
  void TearDown() override {
    for (Int16 s : {715, 716}) {
      Erase_Custom_Ws_Record(rec(s));
      gWorksheetInUse(s) = 0;
      gWorksheetRowCount(s) = 0;
      gWsFeedPairs(s).Clear();
    }
    gWsFeedPairs(3).Clear();
    Writer_Fixture::TearDown();
  }
  static Custom_Ws_Record& rec(Int16 s) { return gCustomWsRecords(s - 714); }
  static void rows(Int16 s, std::vector<std::pair<std::string, Int16>> r) {
    gWorksheetInUse(s) = -1;
    gWorksheetRowCount(s) = static_cast<Int16>(r.size());
    for (size_t i = 0; i < r.size(); ++i) {
      rec(s).Caption(static_cast<Int16>(i + 1)) = r[i].first;
      rec(s).RowType(static_cast<Int16>(i + 1)) = r[i].second;
    }
  }
  basic::Array1<Int16> take_;
};

}  // namespace

TEST_F(FoldTest, AMatchingMergedCopyFoldsBackInTheMergedColumns) {
  Fold_Merged_Subworksheets(take_);
  // Columns 1 and 2 keep the open plan's amounts; 3 and 4 take the merged file's.
  const double expected_row1[] = {100, 200, 3000, 4000}, expected_row2[] = {0, 0, 6000, 8000};
  for (Int16 c = 1; c <= 4; ++c) {
    EXPECT_EQ(rec(715).Value(1, c), expected_row1[c - 1]) << c;
    EXPECT_EQ(rec(715).Value(2, c), expected_row2[c - 1]) << c;
  }
  EXPECT_EQ(gWorksheetRowCount(715), 3);  // the merged-amount row is gone
  EXPECT_EQ(basic::Trim(rec(715).Caption(3)), "Total");
  EXPECT_EQ(gWorksheetInUse(716), 0);
  EXPECT_TRUE(gWsFeedPairs(715).Is_Empty());
}

TEST_F(FoldTest, ACopyThatDiffersInACaptionOrARowTypeStaysApart) {
  for (int variant = 0; variant < 3; ++variant) {
    build();
    if (variant == 0) rec(716).Caption(2) = "Bank C";
    if (variant == 1) rec(716).RowType(2) = 9;
    if (variant == 2) rec(715).Caption(3) = "Other";
    Fold_Merged_Subworksheets(take_);
    EXPECT_EQ(gWorksheetRowCount(715), 4) << variant;
    EXPECT_EQ(gWorksheetInUse(716), -1) << variant;
    EXPECT_EQ(rec(715).Value(1, 3), 300) << variant;
  }
}
