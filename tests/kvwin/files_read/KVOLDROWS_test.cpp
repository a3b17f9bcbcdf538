// Recomputing a custom subworksheet tree: totals from the bottom up into the rows that open the
// subworksheets, with the marks of the columns where the rows do not apply.
#include "kvwin/files/KVOLDROWS.h"

#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "tests/kvwin/files_read/reader_fixture.h"

namespace {

class Old_Rows : public Reader_Fixture {
 protected:
  // A custom subworksheet of entry rows and a total; it is in use when active.
  static void custom(basic::Int16 ws, std::vector<std::vector<double>> entries, bool active) {
    Custom_Ws_Record& rec = gCustomWsRecords(static_cast<basic::Int16>(ws - gFirstCustomWs + 1));
    rec.InUse = basic::True;
    basic::Int16 row = 0;
    for (const auto& values : entries) {
      ++row;
      rec.RowType(row) = 0;
      for (size_t c = 0; c < values.size(); ++c) rec.Value(row, static_cast<basic::Int16>(c + 1)) = values[c];
    }
    rec.RowType(static_cast<basic::Int16>(row + 1)) = 1;
    gWorksheetRowCount(ws) = static_cast<basic::Int16>(row + 1);
    gWorksheetInUse(ws) = active ? -1 : 1;
  }
  static const Custom_Ws_Record& rec(basic::Int16 ws) {
    return gCustomWsRecords(static_cast<basic::Int16>(ws - gFirstCustomWs + 1));
  }
  void run(basic::Int16 root, basic::Int16 kind, basic::Int16 na_column = 0) {
    basic::Array1<basic::Int16> na{{1, 20}}, grey{{1, 20}};
    if (na_column) na(na_column) = basic::True;
    gCurrentWorksheet = root;
    gSubwsTreeActive = 0;
    Convert_Old_Rows(kind, na, grey);
    EXPECT_EQ(gCurrentWorksheet, root);
  }
  const basic::Int16 r = gFirstCustomWs, s = static_cast<basic::Int16>(gFirstCustomWs + 1),
                     g = static_cast<basic::Int16>(gFirstCustomWs + 2);
};

TEST_F(Old_Rows, TotalsReachTheRowsThatOpenTheSubworksheets) {
  plan(1, 2, 2017);
  // Two levels: g under row 1 of s, s under row 1 of r.
  custom(r, {{0, 0}}, true);
  custom(s, {{0, 0}, {50, 5}}, true);
  custom(g, {{100, 10}, {25, 2}}, true);
  gWsFeedPairs(r).Append(1, s);
  gWsFeedPairs(s).Append(1, g);
  run(r, 0);
  EXPECT_EQ(rec(g).Value(3, 1), 125);   // 100 + 25
  EXPECT_EQ(rec(s).Value(1, 1), 125);   // the grandchild's total before the child is summed
  EXPECT_EQ(rec(s).RowType(1), 2);
  EXPECT_EQ(rec(s).Value(3, 1), 175);   // 125 + 50
  EXPECT_EQ(rec(r).Value(1, 2), 17);    // 10 + 2 + 5
  EXPECT_EQ(rec(r).RowType(1), 2);
  EXPECT_NE(gSubwsTreeActive, 0);
  EXPECT_EQ(gSubwsColumnTotals(1), 175);
}

TEST_F(Old_Rows, ANotApplicableColumnCarriesTheMarkNotASum) {
  plan(1, 2, 2017);
  custom(r, {{0, 0}}, true);
  custom(s, {{100, 10}, {50, 5}}, true);
  gWsFeedPairs(r).Append(1, s);
  run(r, 0, 2);
  // The total handed to the row that opens the tree is the mark; the records keep amounts only
  // (the marks are shown from the parent row whenever a subworksheet is shown, and a mark kept in
  // a record would be saved as if typed).
  EXPECT_EQ(gSubwsColumnTotals(2), basic::NotApplicableMark);
  EXPECT_EQ(rec(s).Value(1, 2), 0);
  EXPECT_EQ(rec(s).Value(3, 2), 0);
  EXPECT_EQ(rec(r).Value(1, 2), 0);
  EXPECT_EQ(rec(r).Value(1, 1), 150);
  EXPECT_EQ(gSubwsColumnTotals(1), 150);
}

// An inactive subworksheet keeps its values; the row that opens it only takes the row kind.
// Entry rows of a first-year-only tree take that kind.
TEST_F(Old_Rows, AnInactiveSubworksheetIsNotRecomputed) {
  plan(1, 2, 2017);
  custom(r, {{0, 0}, {40, 4}}, true);
  custom(s, {{100, 10}, {50, 5}}, false);
  gWsFeedPairs(r).Append(1, s);
  run(r, 6);
  EXPECT_EQ(rec(s).Value(3, 1), 0);
  EXPECT_EQ(rec(r).RowType(1), 6);
  EXPECT_EQ(rec(r).RowType(2), 6);
  EXPECT_EQ(rec(r).Value(3, 1), 40);
}

}  // namespace
