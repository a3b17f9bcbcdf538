// Busy cursor nesting, money rounding and the text helpers.
#include "common_fixture.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/plan/KVPLAN.h"

namespace {

class Helpers : public Common_Fixture {
 protected:
  void SetUp() override {
    Common_Fixture::SetUp();
    Reset_Busy_Cursor();
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
  }
  void TearDown() override {
    gRoundScale = 1;
    Reset_Busy_Cursor();
    Common_Fixture::TearDown();
  }
};

TEST_F(Helpers, BusyCursorNestsAndRestoresTheFirstPointer) {
  Set_Mouse_Pointer(3);
  Busy_Cursor_On();
  Busy_Cursor_On();
  EXPECT_EQ(Mouse_Pointer(), kPointerHourglass);
  Busy_Cursor_Off();
  EXPECT_EQ(Mouse_Pointer(), kPointerHourglass);
  Busy_Cursor_Off();
  EXPECT_EQ(Mouse_Pointer(), 3);
  EXPECT_EQ(gBusyCount, 0);
  Busy_Cursor_Off();  // unmatched: count stays 0, the saved pointer comes back
  EXPECT_EQ(gBusyCount, 0);
  EXPECT_EQ(Mouse_Pointer(), 3);
}

TEST_F(Helpers, BusyCursorOverSomeoneElsesHourglassKeepsTheOlderPointer) {
  Set_Mouse_Pointer(2);
  Busy_Cursor_On();
  Busy_Cursor_Off();
  Set_Mouse_Pointer(kPointerHourglass);
  Busy_Cursor_On();
  EXPECT_EQ(gSavedPointer, 2);
  Busy_Cursor_Off();
  EXPECT_EQ(Mouse_Pointer(), 2);
}

TEST_F(Helpers, ReporterSetsTheArrowWithoutTouchingTheCount) {
  Reset_Error_Reporter();
  Error_Reporter_Hooks().end_program = [](int) {};
  Error_Reporter_Hooks().emergency_save = [] {};
  Busy_Cursor_On();
  std::string context;
  Report_Error(5, 1, context);
  EXPECT_EQ(Mouse_Pointer(), kPointerDefault);
  EXPECT_EQ(gBusyCount, 1);
}

TEST_F(Helpers, RoundAmountHalvesAwayFromZeroJustBelowTheHalf) {
  struct Case {
    double x;
    basic::Int16 scale;
    double expected;
  };
  const Case cases[] = {{2.5, 1, 3},        {-2.5, 1, -3},       {-0.5, 1, -1},      {0, 1, 0},
                        {2.4999995, 1, 3},  {0.4999989, 1, 0},   {0.4999991, 1, 1},  {-0.4999991, 1, -1},
                        {1.005, 100, 1.01}, {-1.005, 100, -1.01}, {1234.564, 100, 1234.56}, {7.49, 1, 7}};
  for (const Case& c : cases) {
    gRoundScale = c.scale;
    EXPECT_EQ(Round_Amount(c.x), c.expected) << c.x << " at scale " << c.scale;
  }
  gRoundScale = 1;
  EXPECT_EQ(Round_Amount(1e308 * 10), 0);  // overflow is reported
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(Helpers, TextRoutines) {
  EXPECT_EQ(Remove_Commas("1,234,567"), "1234567");
  const std::pair<const char*, const char*> amounts[] = {
      {"(1,200)", "-1,200"}, {"$-5", "-5"}, {"\t$7", "7"}, {"  ", ""}, {"", ""}, {"-$3", "-3"}, {"($4)", "-4"}, {"12", "12"}};
  for (auto [in, out] : amounts) EXPECT_EQ(Normalize_Number_Text(in), out) << in;
  EXPECT_EQ(Trim_Nul(std::string("abc\0def", 7)), "abc");
  EXPECT_EQ(Trim_Nul(std::string("\0x", 2)), "");
  EXPECT_EQ(Trim_Nul("whole"), "whole");
  EXPECT_EQ(Quote_If_Spaces("a b"), "\"a b\"");
  EXPECT_EQ(Quote_If_Spaces("\"a b\""), "\"a b\"");
  EXPECT_EQ(Quote_If_Spaces("ab"), "ab");
  EXPECT_EQ(Min_Long(5, 3), 3);
}

TEST_F(Helpers, NumberBeforePosReadsThePairListRow) {
  EXPECT_EQ(Number_Before_Pos(" 12. 7", 4), 12);
  EXPECT_EQ(Number_Before_Pos(" 3. 3 14. 4", 9), 14);
  EXPECT_EQ(Number_Before_Pos("9.", 2), 9);
  EXPECT_TRUE(Shown_Message_Log().empty());
  EXPECT_EQ(Number_Before_Pos(" 12. 7", 1), 0);
  ASSERT_EQ(Shown_Message_Log().size(), 1u);
  EXPECT_EQ(Shown_Message_Log()[0].first, 539);
  EXPECT_EQ(Number_Before_Pos(" 99999.", 7), 0);  // beyond 16 bits: reported
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(Helpers, FindToken) {
  basic::Int16 s, e;
  Find_Token(" \t \t", ",", s, e);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(e, 0);
  Find_Token("  ab,c", ",", s, e);
  EXPECT_EQ(s, 3);
  EXPECT_EQ(e, 5);
  Find_Token("ab", ",", s, e);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 3);
  Find_Token(",a,b", ",", s, e);  // the first character belongs to the token
  EXPECT_EQ(s, 1);
  EXPECT_EQ(e, 3);
}

TEST_F(Helpers, ReplaceDoubleAndPutAfterFirstWord) {
  EXPECT_EQ(Replace_All("a\r\nb\r\nc", "\r\n", "||"), "a||b||c");
  EXPECT_EQ(Replace_All("a  b", " ", ""), "ab");
  EXPECT_EQ(Replace_All("aXb", "X", "XX"), "aXXb");  // would never end when searched again
  EXPECT_EQ(Replace_All("ab", "", "-"), "ab");
  EXPECT_EQ(Double_Occurrences("A&B", '&', -1), "A&&B");
  EXPECT_EQ(Double_Occurrences("A&&B", '&', -1), "A&&B");
  EXPECT_EQ(Double_Occurrences("A&&B", '&', 0), "A&B");
  EXPECT_EQ(Double_Occurrences("A&&&B", '&', 0), "A&&B");
  EXPECT_EQ(Double_Occurrences("A&B&", '&', -1), "A&&B&&");
  EXPECT_EQ(Put_After_First_Word(" 12 * Wages", "\xb7 "), " 12 \xb7 Wages");
  EXPECT_EQ(Put_After_First_Word("12", "* "), "* ");
  EXPECT_EQ(Put_After_First_Word("abcdef", "* "), "* cdef");
}

}  // namespace
