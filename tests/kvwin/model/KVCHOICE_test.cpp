// Choice lists: which list a cell uses, the text a value shows (defaults, markers, values the list
// does not have) and the defaults put into empty choice cells.
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "tests/kvwin/model/model_fixture.h"

namespace {

class Choices : public Model_Fixture {
 protected:
  static std::string text_of(Int16 ws, Int16 row, double& value) {
    std::string t = "?";
    Choice_Text(ws, row, value, t);
    return t;
  }
};

TEST_F(Choices, ListOfRow) {
  struct Case { Int16 ws, row, base; };
  for (auto c : {Case{21, 1, 2}, Case{1, 1, 2}, Case{37, 3, 24}, Case{37, 4, 27}, Case{97, 4, 32},
                 Case{182, 16, 96}, Case{182, 19, 99}, Case{165, 7, 44}, Case{165, 11, 91},
                 Case{7, 26, 9}, Case{14, 50, 9},
                 // unlisted cells, also where the row is the leading part of a listed row
                 Case{14, 5, 0}, Case{182, 1, 0}, Case{128, 1, 0}, Case{1, 2, 0}}) {
    Int16 base = -1;
    Choice_List_Of_Row(c.ws, c.row, base);
    EXPECT_EQ(base, c.base) << c.ws << "/" << c.row;
  }
}

TEST_F(Choices, TextDefaultsAndMarkers) {
  struct Case { Int16 ws, row; double value; const char* text; double after; };
  const Case cases[] = {
      {1, 1, 0, "Joint", 2},      {1, 1, 7, "Qual-Wid", 7},    {37, 2, 0, "Neither", 3},
      {165, 7, 0, "None", 1},     {165, 7, 47, "WY", 47},       {14, 5, 0, " No", 1},
      {14, 5, 2, "Yes", 2},       {32, 2, 0, "N/A", 3},         {101 + 0, 1, 0, " No", 1},
      {1, 1, basic::NotApplicableMark, "N/A", basic::NotApplicableMark},
      {1, 1, basic::BlankMark, "", basic::BlankMark},
  };
  for (const auto& c : cases) {
    double v = c.value;
    EXPECT_EQ(text_of(c.ws, c.row, v), c.text) << c.ws << "/" << c.row << " " << c.value;
    EXPECT_TRUE(basic::Same_Bits(v, c.after)) << c.ws << "/" << c.row;
  }
  EXPECT_EQ(reports(), 0);
}

TEST_F(Choices, AValueTheListDoesNotHaveShowsTheDefaultAndIsKept) {
  // Values as they may arrive from a damaged file, a link or the clipboard.
  struct Case { Int16 ws, row; double value; const char* text; };
  for (auto c : {Case{1, 1, 8, "Joint"}, Case{1, 1, 500, "Joint"}, Case{1, 1, -3, "Joint"},
                 Case{14, 5, 3, " No"}, Case{165, 7, 48, "None"}, Case{182, 27, 1e9, " No"}}) {
    double v = c.value;
    EXPECT_EQ(text_of(c.ws, c.row, v), c.text) << c.value;
    EXPECT_EQ(v, c.value);
  }
  EXPECT_EQ(reports(), 0);
}

TEST_F(Choices, KeyPicksTheLastItemThatHoldsIt) {
  EXPECT_EQ(Choice_Answer_Of_Key(2, 'S'), 1);
  EXPECT_EQ(Choice_Answer_Of_Key(2, 'q'), 7);
  // "N/A|3*N\\3" carries N without its "*": typing N picks " No", typing 3 picks "N/A".
  EXPECT_EQ(Choice_Answer_Of_Key(15, 'N'), 1);
  EXPECT_EQ(Choice_Answer_Of_Key(15, '3'), 3);
  EXPECT_EQ(Choice_Answer_Of_Key(9, 'y'), 2);  // " No|1*N*0" ... "Yes|2*Y*1\\2"
  EXPECT_EQ(Choice_Answer_Of_Key(101, 'C'), 12);
  EXPECT_EQ(Choice_Answer_Of_Key(0, 'x'), 0);
  EXPECT_EQ(Choice_Count(44), 47);
  EXPECT_EQ(Choice_Default(101), 2);
}

TEST_F(Choices, DefaultsOfWorksheet21CopyTheFederalStatusFirst) {
  plan(1, 3);
  Put_Row_Type(21, 1, rtChoice);
  Put_Row_Type(21, 3, rtChoice);
  Put_Cell_Value(1, 1, 1, 4.0);
  Put_Cell_Value(1, 1, 3, 1.0);
  Put_Cell_Value(21, 3, 2, basic::NotApplicableMark);
  gCurrentWorksheet = 21;
  Set_Choice_Defaults();
  EXPECT_EQ(Cell_Value(21, 1, 1), 4);
  EXPECT_EQ(Cell_Value(21, 1, 2), 2);  // still empty after the copy: the list default
  EXPECT_EQ(Cell_Value(21, 1, 3), 1);
  EXPECT_EQ(Cell_Value(21, 3, 1), 1);  // unlisted row: No/Yes list, default 1
  EXPECT_TRUE(basic::Is_NA(Cell_Value(21, 3, 2)));
  EXPECT_EQ(Cell_Value(21, 1, 4), 0);  // beyond the plan's columns
}

TEST_F(Choices, DefaultsLeaveRowOneOf48AndNonChoiceRows) {
  Put_Row_Type(48, 1, rtChoice);
  Put_Row_Type(48, 2, rtChoiceFed);
  Put_Row_Type(48, 3, rtInput);
  gCurrentWorksheet = 48;
  Set_Choice_Defaults();
  EXPECT_EQ(Cell_Value(48, 1, 1), 0);
  EXPECT_EQ(Cell_Value(48, 2, 1), 0);
  EXPECT_EQ(Cell_Value(48, 3, 1), 0);
}

TEST_F(Choices, NonresidentSpecificationOfAMultiNonresidentPlanFillsItsSlotOnly) {
  gSpecYears(2) = 5;
  Put_Row_Type(107, 1, rtChoice);
  gCurrentWorksheet = 107;
  gMultiNonresident = basic::True;
  gSpecSlot = 3;
  Set_Choice_Defaults();
  for (Int16 c = 1; c <= 5; ++c) EXPECT_EQ(Cell_Value(107, 1, c), c == 3 ? 4 : 0) << c;
  gMultiNonresident = basic::False;
  Set_Choice_Defaults();
  for (Int16 c = 1; c <= 5; ++c) EXPECT_EQ(Cell_Value(107, 1, c), 4) << c;
  EXPECT_EQ(Cell_Value(107, 1, 6), 0);
}

TEST_F(Choices, BatchInputCellsUseTheListOfTheCellTheyShow) {
  gBatchIndex.ReDim({{1, 2}});
  gBatchIndex(1) = 3 * 256 + 37;
  gBatchIndex(2) = 0 * 256 + 37;
  Int16 base = -1;
  Choice_List_Of_Row(30, 1, base);
  EXPECT_EQ(base, 24);
  double v = 0;
  EXPECT_EQ(text_of(30, 1, v), "Neither");
  // A batch page printed through the display slot.
  gBatchSlotCells(5) = 16 * 256 + 182;
  gBatchLines(0) = basic::True;
  gCurrentWorksheet = 2;
  Choice_List_Of_Row(2, 5, base);
  EXPECT_EQ(base, 96);
}

// Every indexed cell whose row the shipped caption file describes is a choice row by default.
TEST_F(Choices, TheShippedCaptionFileMakesEveryIndexedCellAChoiceRow) {
  gCaptionFile = std::string(KV_TEST_BIN_DIR) + "/KVCAP.RND";
  Load_Row_Caption_File();
  ASSERT_EQ(reports(), 0);
  const std::string& index = gChoiceIndex.Text();
  int checked = 0;
  for (size_t eq = index.find('='), start = 0; eq != std::string::npos; start = index.find(' ', eq), eq = index.find('=', start)) {
    for (auto [ws, row] : Pair_List(index.substr(start, eq - start)).Pairs()) {
      const Int16 g = Global_Row(ws, row);
      if (basic::Trim(gRowCaptions(g)).empty()) continue;
      ++checked;
      EXPECT_EQ(gRowTypeDefaults(g), rtChoice) << ws << "/" << row;
    }
  }
  EXPECT_GE(checked, 60);
}

}  // namespace
