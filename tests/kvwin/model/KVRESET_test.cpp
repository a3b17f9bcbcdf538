// Plan data reset and worksheet clearing.
#include "kvwin/model/KVRESET.h"

#include <functional>
#include <string>
#include <utility>

#include "kvwin/common/KVPLANSTATE.h"
#include "tests/kvwin/model/model_fixture.h"

namespace {

class Reset : public Model_Fixture {};

TEST_F(Reset, PlanResetEmptiesTheModelButKeepsSpecificationWorksheets) {
  setup_k1_lines();
  gWorksheetInUse(1) = -1;
  gWorksheetInUse(31) = -1;   // a resident specification worksheet
  gWorksheetInUse(715) = -1;
  gWorksheetInUse(300) = -1;  // an activity item window
  gCustomWsRecords(1).InUse = -1;
  gCustomWsRecords(1).Value(3, 3) = 5;
  gCustomWsScratch.Value(1, 1) = 4;
  gWsFeedPairs(1).Append(2, 715);
  gWsFeedPairs(300).Append(4, 716);
  gItemPaths(7).Append(3, 717);
  gActivityCount = 3;
  gActivityItemCount = 4;
  gActivityFlags(1, 4) = 2;
  gItemStore187(1, 1, 1) = 8;
  gItemStore188(1, 1, 1) = 8;
  gWorksheetRowCount(715) = 12;
  caption(10, 2, "Row", 0, 9);
  Put_Row_Type(10, 2, rtChoice);
  Put_Cell_Value(10, 2, 1, 3.0);

  Reset_Plan_Data();
  EXPECT_EQ(gWorksheetInUse(1), 1);
  EXPECT_EQ(gWorksheetInUse(31), -1);
  EXPECT_EQ(gWorksheetInUse(715), 0);
  EXPECT_EQ(gWorksheetInUse(300), 1);
  EXPECT_EQ(gCustomWsRecords(1).InUse, 0);
  EXPECT_EQ(gCustomWsRecords(1).Value(3, 3), 0);
  EXPECT_EQ(gCustomWsRecords(1).Caption(1), std::string(36, '\0'));
  EXPECT_EQ(gCustomWsScratch.Value(1, 1), 0);
  EXPECT_EQ(gWsFeedPairs(1).Find_Second(2), 0);
  EXPECT_EQ(gWsFeedPairs(5).Find_Second(22), 44);  // the K-1 posting pairs are rebuilt
  EXPECT_TRUE(gWsFeedPairs(300).Is_Empty());
  EXPECT_TRUE(gItemPaths(7).Is_Empty());
  EXPECT_EQ(gActivityCount, 0);
  EXPECT_EQ(gActivityItemCount, 0);
  EXPECT_EQ(gActivityFlags(1, 4), 0);
  EXPECT_EQ(gItemStore187(1, 1, 1), 0);
  EXPECT_EQ(gItemStore188(1, 1, 1), 0);
  EXPECT_EQ(gWorksheetRowCount(715), 0);
  EXPECT_EQ(Cell_Value(10, 2, 1), 0);
  EXPECT_EQ(Row_Type_Of(10, 2), 9);  // its default type from the caption file
  EXPECT_EQ(reports(), 0);
}

TEST_F(Reset, WorksheetDataResetSkipsHeadingsAndTheUpperColumns) {
  Put_Row_Type(10, 1, rtChoice);
  Put_Row_Type(10, 2, rtHeading);
  for (Int16 c : {Int16{1}, Int16{20}, Int16{21}, Int16{40}}) Put_Cell_Value(10, 1, c, 1.0);
  Put_Cell_Value(10, 2, 1, 1.0);
  for (Int16 w : {Int16{30}, Int16{44}, Int16{64}, Int16{66}, Int16{123}}) {
    gRowTypes(w, 1) = rtPlainInput;
    gCellValues(w, 1, 1) = 2;
  }
  gCaseWsInUse(3, 150) = -1;
  Reset_Worksheet_Data();
  EXPECT_EQ(Row_Type_Of(10, 1), 0);
  EXPECT_EQ(Cell_Value(10, 1, 1), 0);
  EXPECT_EQ(Cell_Value(10, 1, 20), 0);
  EXPECT_EQ(Cell_Value(10, 1, 21), 1);
  EXPECT_EQ(Cell_Value(10, 1, 40), 1);
  EXPECT_EQ(Row_Type_Of(10, 2), rtHeading);
  EXPECT_EQ(Cell_Value(10, 2, 1), 1);  // a heading row keeps its values too
  for (Int16 w : {Int16{30}, Int16{44}, Int16{64}, Int16{66}, Int16{123}}) {
    EXPECT_EQ(gRowTypes(w, 1), rtPlainInput) << w;
    EXPECT_EQ(gCellValues(w, 1, 1), 2) << w;
  }
  EXPECT_EQ(gCaseWsInUse(3, 150), 0);
}

TEST_F(Reset, ClearWorksheet) {
  Put_Cell_Value(10, 1, 20, 1.0);
  Put_Cell_Value(10, 1, 21, 1.0);
  Put_Cell_Value(107, 1, 40, 1.0);  // a nonresident specification worksheet
  Put_Row_Type(107, 1, rtChoice);
  Clear_Worksheet(10);
  Clear_Worksheet(107);
  EXPECT_EQ(Cell_Value(10, 1, 20), 0);
  EXPECT_EQ(Cell_Value(10, 1, 21), 1);
  EXPECT_EQ(Cell_Value(107, 1, 40), 0);
  EXPECT_EQ(Row_Type_Of(107, 1), 0);
  gWorksheetRowCount(2) = 3;
  gCellValues(2, 50, 1) = 9;
  Clear_Custom_Ws_Slot();
  EXPECT_EQ(gWorksheetRowCount(2), 52);
  EXPECT_EQ(gCellValues(2, 50, 1), 0);
}

TEST_F(Reset, RowCountsOfAClassText) {
  Reset_Row_Counts("");
  EXPECT_EQ(gWorksheetRowCount(31), 2);
  Reset_Row_Counts(gResSpecWsList.Text());
  for (long i = 1; i <= gResSpecWsList.Count(); ++i) EXPECT_EQ(gWorksheetRowCount(gResSpecWsList.At(i)), 0);
  EXPECT_EQ(gWorksheetRowCount(48), 25);
}

TEST_F(Reset, BatchInputKeepsItsLinesThroughAPlanReset) {
  gBatchIndex.ReDim({{1, 25}});
  gBatchLines(1) = 25;
  gWorksheetRowCount(30) = 25;
  Reset_Plan_Data();
  EXPECT_EQ(gWorksheetRowCount(30), 25);
}

// A custom subworksheet erased and then changed in any way is erased again: by the plan reset and
// by the new plan a read or New Client File starts from; and the open plan a refused read puts
// back keeps the change.
TEST_F(Reset, ACustomSubworksheetChangedAfterItsEraseIsErasedAgain) {
  const std::string empty(36, '\0');
  auto erased = [&](const Custom_Ws_Record& rec) {
    if (rec.InUse != 0 || rec.RowType.size() != 52 || rec.Caption.size() != 52 || rec.Value.size() != 52 * 20) return false;
    for (long r = 1; r <= 52; ++r) {
      if (rec.RowType(r) != 0 || rec.Caption(r) != empty) return false;
      for (long c = 1; c <= 20; ++c)
        if (rec.Value(r, c) != 0) return false;
    }
    return true;
  };
  struct Change {
    const char* what;
    std::function<void(Custom_Ws_Record&)> change;
  } changes[] = {
      {"in use", [](Custom_Ws_Record& r) { r.InUse = -1; }},
      {"a row type", [](Custom_Ws_Record& r) { r.RowType(52) = rtChoice; }},
      {"a row type by the accessor", [](Custom_Ws_Record&) { Put_Row_Type(717, 4, rtChoice); }},
      {"a caption", [](Custom_Ws_Record& r) { r.Caption(1) = std::string(36, 'A'); }},
      {"a caption changed through a reference kept", [](Custom_Ws_Record& r) { std::string& c = r.Caption(7); c[0] = 'B'; }},
      {"the captions", [](Custom_Ws_Record& r) { r.Caption.storage()[51] = "Total"; }},
      {"a value", [](Custom_Ws_Record& r) { r.Value(52, 20) = 3.5; }},
      {"a value by the accessor", [](Custom_Ws_Record&) { Put_Cell_Value(717, 2, 3, 4.0); }},
      {"a record made anew copied over it", [](Custom_Ws_Record& r) { r = Custom_Ws_Record{}; }},
      {"a record in use copied over it", [](Custom_Ws_Record& r) {
         Custom_Ws_Record used = gCustomWsRecords(1);
         used.InUse = -1;
         used.Caption(2) = std::string(36, 'C');
         r = used;
       }},
  };
  struct Path {
    const char* what;
    std::function<void()> erase;
  } paths[] = {
      {"the plan reset", [] { Reset_Plan_Data(); }},
      {"the new plan", [] { plan_state::Reset_To_New_Plan(); }},
      {"an erase of the record", [] { Erase_Custom_Ws_Record(gCustomWsRecords(3)); }},
  };
  for (const Change& c : changes) {
    for (const Path& p : paths) {
      SCOPED_TRACE(std::string(c.what) + ", " + p.what);
      Reset_Plan_Data();
      ASSERT_TRUE(erased(gCustomWsRecords(3)));
      c.change(gCustomWsRecords(3));
      ASSERT_FALSE(erased(gCustomWsRecords(3)));
      p.erase();
      EXPECT_TRUE(erased(std::as_const(gCustomWsRecords)(3)));
    }
    SCOPED_TRACE(std::string(c.what) + ", put back");
    Reset_Plan_Data();
    c.change(gCustomWsRecords(3));
    const Custom_Ws_Record changed = gCustomWsRecords(3);
    auto kept = plan_state::Keep_Plan(false);
    plan_state::Reset_To_New_Plan();
    kept->Put_Back();
    kept.reset();
    const Custom_Ws_Record& back = std::as_const(gCustomWsRecords)(3);
    EXPECT_EQ(back.InUse, changed.InUse);
    EXPECT_EQ(back.RowType.storage(), changed.RowType.storage());
    EXPECT_EQ(back.Caption.storage(), changed.Caption.storage());
    EXPECT_EQ(back.Value.storage(), changed.Value.storage());
  }
  // A record whose tables were moved away takes an erased record copied over it.
  Reset_Plan_Data();
  Custom_Ws_Record emptied = gCustomWsRecords(3);
  const Custom_Ws_Record taken = std::move(emptied);
  emptied = std::as_const(gCustomWsRecords)(4);
  EXPECT_TRUE(erased(emptied));
  EXPECT_TRUE(erased(taken));
  EXPECT_EQ(reports(), 0);
}

// The worksheet reset empties a value wherever it lies in the store (the worksheets of a row and
// column lie side by side, across the store's chunks), on the first and the last worksheets.
TEST_F(Reset, WorksheetDataResetEmptiesAValueOfAnyRowAndColumn) {
  for (Int16 w : {Int16{1}, Int16{150}, Int16{190}}) {
    for (Int16 r = 1; r <= 127; ++r) {
      for (Int16 c : {Int16{1}, Int16{2}, Int16{7}, Int16{13}, Int16{20}}) {
        gCellValues.Erase();
        gWorksheetRowCount(w) = 127;
        Put_Cell_Value(w, r, c, -2.5);
        Reset_Worksheet_Data();
        ASSERT_EQ(Cell_Value(w, r, c), 0) << w << " " << r << " " << c;
      }
    }
  }
  EXPECT_EQ(reports(), 0);
}

}  // namespace
