// The engine's shared ground: cell notation over the cell store, work slots, the rounding and
// indexing helpers, the comma-list reader, row sums, not-applicable marking and the message queue.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCALCS3.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/engine/driver/XKVCNFLCT.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

namespace {

using basic::BlankMark;
using basic::NotApplicableMark;

class EngineState : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Cell_Store();
    Reset_Plan_Assumptions();
    Init_Engine_State();
    gNumCases = 1;
    gNumYears = 3;
    gFirstYear = 2005;
    Set_Column_Numbering();
    gCalcColumn = 2;
    gRoundScale = 1;
    gInflationRate = 0;
    gCpiAdjustPercent = 1.770066597;
    Clear_Calc_Messages();
    gCalcMessageCount = 0;
  }
  static int Error_Of(const std::function<void()>& f) {
    try {
      f();
    } catch (const basic::RuntimeError& e) {
      return e.number();
    }
    return 0;
  }
};

TEST_F(EngineState, CellNotationAddressesTheStoreOfTheCalculatedColumn) {
  Cell(7, 12) = 42;
  EXPECT_EQ(gCellValues(7, 12, 2), 42);
  Cell(7, 12, 3) = 5;
  // The store's element order: (W-1) + 190 (R-1) + 24130 (c-1).
  EXPECT_EQ(gCellValues.data()[(7 - 1) + 190 * (12 - 1) + 24130 * (3 - 1)], 5);
  Slot(16) = 9;
  EXPECT_EQ(gColumnWork(2, 16), 9);
  EXPECT_EQ(Slot(16, 2), 9);
  // A plan has up to 40 columns; the work slots run to column 41.
  EXPECT_EQ(Error_Of([] { Slot(1, 41) = 1; }), 0);
  EXPECT_EQ(Error_Of([] { Slot(1, 42) = 1; }), basic::errSubscript);
  EXPECT_EQ(Error_Of([] { Slot(151) = 1; }), basic::errSubscript);
  EXPECT_EQ(Calc_Year(), 2006);
}

TEST_F(EngineState, RoundingAndComparisonHelpers) {
  struct Case { double x, rounded; } cases[] = {{2.345, 2.35}, {-2.345, -2.35}, {0, 0}, {1.0049999, 1.0}, {-0.005, -0.01}};
  for (auto c : cases) EXPECT_DOUBLE_EQ(FNROUND2(c.x), c.rounded) << c.x;
  EXPECT_EQ(FNLESSER(5, 5), 5);
  EXPECT_EQ(FNGREATER(5, 5), 5);
  EXPECT_EQ(FNLESSER(-1, 0), -1);
  EXPECT_EQ(FNGREATER(-1, 0), 0);
  EXPECT_EQ(Zero_If_Negative(-3), 0);
  EXPECT_EQ(Zero_If_Negative(3), 3);
}

double Inflated(Int16 base, Int16 target, double amount, double unit, Int16 round = 0) {
  double r = -1;
  INFLATE(base, target, amount, unit, round, r);
  return r;
}

TEST_F(EngineState, InflateIndexesByThePriceTableAndTheInflationRate) {
  // 1992 to 2000: the table values of 1999 and 1992, rounded down to 50.
  EXPECT_EQ(Inflated(1992, 2000, 10000, 50), std::floor(10000 * 1981.7 / 1667.1 / 50 + 0.000001) * 50);
  EXPECT_EQ(Inflated(1992, 2000, 10000, 50, 1), std::floor(10000 * 1981.7 / 1667.1 / 50 + 0.500001) * 50);
  EXPECT_EQ(Inflated(2017, 2018, 250000, 1000), 250000);  // exponent 0
  gInflationRate = 0.02;
  EXPECT_EQ(Inflated(2017, 2019, 250000, 1000), 255000);
  EXPECT_EQ(Inflated(2017, 2016, 250000, 1000), 250000);  // never below the amount
  EXPECT_EQ(Inflated(2010, 2005, 1000, 1), 1000);
  // From 2018 the 2016 level and the CPI adjustment; without it one year of the rate.
  const double t2010 = 2605.959;
  EXPECT_EQ(Inflated(2010, 2018, 10000, 1), std::floor(10000 * (2863.788 / t2010) * 1.01770066597 + 0.000001));
  gCpiAdjustPercent = 0;
  EXPECT_EQ(Inflated(2010, 2018, 10000, 1), std::floor(1.02 * 10000 * (2863.788 / t2010) + 0.000001));
  gCpiAdjustPercent = 1.770066597;
  EXPECT_EQ(Inflated(2010, 2019, 10000, 1), std::floor(1.02 * 10000 * (2863.788 / t2010) * 1.01770066597 + 0.000001));
  // A base year before the table divides by zero.
  EXPECT_EQ(Error_Of([] { Inflated(1980, 1990, 100, 1); }), basic::errDivisionByZero);
}

TEST_F(EngineState, InflateKeepsTheCallersListPosition) {
  RESTORE("7,8,9");
  double v;
  READ(v);
  Inflated(1990, 2000, 1000, 10);
  READ(v);
  EXPECT_EQ(v, 8);
  EXPECT_EQ(gDataList, "7,8,9");
}

TEST_F(EngineState, ReadTakesFieldsInOrderAndFailsPastTheEnd) {
  struct Case { const char* list; std::vector<double> values; } cases[] = {
      {"36,25,-15,09", {36, 25, -15, 9}}, {"1,,2", {1, 0, 2}}, {"1,2,", {1, 2, 0}}, {" 4 5,x", {45, 0}}, {"", {0}}};
  for (const auto& c : cases) {
    RESTORE(c.list);
    for (double expected : c.values) {
      double v = -1;
      READ(v);
      EXPECT_EQ(v, expected) << c.list;
    }
    EXPECT_NE(Error_Of([] {
                double v;
                READ(v);
              }),
              0)
        << c.list;
  }
  Int16 n;
  RESTORE("2.5,3.5");
  READ(n);
  EXPECT_EQ(n, 2);  // Integer targets round half to even
  READ(n);
  EXPECT_EQ(n, 4);
}

// Reads a list to its end marker in steps of `width` values; returns the number of groups.
int Read_Groups(const char* list, int width) {
  RESTORE(list);
  int groups = 0;
  for (;;) {
    double first = 0;
    READ(first);
    for (int i = 1; i < width; ++i) {
      double v;
      READ(v);
    }
    if (first < 0) break;
    ++groups;
  }
  return groups;
}

TEST_F(EngineState, EveryLawListReadsEndToEnd) {
  auto count = [](const char* list) {
    RESTORE(list);
    int n = 0;
    for (;;) {
      double v;
      try {
        READ(v);
      } catch (const basic::RuntimeError&) {
        return n;
      }
      ++n;
    }
  };
  EXPECT_EQ(count(kCpiChangeList), 2018 - 1992 + 1);
  EXPECT_EQ(count(kPriceIndexList), 2016 - 1984 + 1);
  EXPECT_EQ(Read_Groups(kSpouseRows, 2), 66);
  EXPECT_EQ(Read_Groups(kSignRules, 4), 98);
  // Every conflict list: groups of two answers and rows, ended by 0, the last by -1.
  int lists = 0;
  for (Int16 ws = 1; ws <= 190; ++ws) {
    const char* list = Conflict_List(ws);
    if (!list) continue;
    ++lists;
    RESTORE(list);
    for (;;) {
      double first, second, row;
      READ(first);
      READ(second);
      int rows = 0;
      do {
        READ(row);
        ++rows;
      } while (row > 0);
      if (first == second) {
        EXPECT_EQ(rows, 3) << ws;  // an ordered pair has two rows
      }
      if (row < 0) break;
    }
    EXPECT_NE(Error_Of([] {
                double v;
                READ(v);
              }),
              0);
  }
  EXPECT_EQ(lists, 31);
}

TEST_F(EngineState, AddemLeavesOutBothMarkers) {
  Cell(1, 21) = NotApplicableMark;
  Cell(1, 22) = 5;
  EXPECT_EQ(Addem("1,21,22"), 5);
  Cell(1, 22) = BlankMark;
  EXPECT_EQ(Addem("1,21,22"), 0);
  Cell(1, 21) = 0.0010000000000000002;  // not the mark
  EXPECT_NE(Addem("1,21,22"), 0);
  EXPECT_EQ(Addem("1"), 0);
  EXPECT_EQ(Error_Of([] { Addem("1,2x"); }), basic::errTypeMismatch);
  // Special worksheets read through the accessor: the summary.
  gSummaryValues(3, 2) = 7;
  EXPECT_EQ(Addem("-1,3"), 7);
}

// A run of a table set at once gives what the element loop gives: zero and other values, whole
// numbers and amounts (-0.0 keeps its sign); a run that leaves the table sets the elements inside
// and then raises error 9 where the loop would.
TEST_F(EngineState, FilledRunsOfATableMatchTheElementLoop) {
  basic::Array1<double> amounts{{0, 5}};
  basic::Array1<Int16> codes{{0, 5}};
  for (long i = 0; i <= 5; ++i) {
    amounts(i) = 7;
    codes(i) = 7;
  }
  Fill_Elements(amounts, 1, 4, 0.0);
  Fill_Elements<Int16>(codes, 2, 5, 3);
  EXPECT_EQ(amounts.storage(), (basic::Array_Storage<double>{7, 0, 0, 0, 0, 7}));
  EXPECT_EQ(codes.storage(), (basic::Array_Storage<Int16>{7, 7, 3, 3, 3, 3}));
  Fill_Elements(amounts, 2, 3, -0.0);
  EXPECT_TRUE(std::signbit(amounts(2)) && std::signbit(amounts(3)));
  EXPECT_FALSE(std::signbit(amounts(1)));
  Fill_Elements(amounts, 4, 3, 9.0);  // an empty run
  EXPECT_EQ(amounts(4), 0);
  EXPECT_EQ(Error_Of([&] { Fill_Elements<Int16>(codes, 3, 6, 0); }), basic::errSubscript);
  EXPECT_EQ(codes.storage(), (basic::Array_Storage<Int16>{7, 7, 3, 0, 0, 0}));
  EXPECT_EQ(Error_Of([&] { Fill_Elements(amounts, -1, 2, 1.0); }), basic::errSubscript);
  EXPECT_EQ(amounts(0), 7);
}

TEST_F(EngineState, NotApplicableMarkingByYearRule) {
  struct Case { Int16 year, first, rule; bool marks; } cases[] = {
      {2005, 2005, 0, true},    {2006, 2005, 0, false},  {2005, 2005, 1, false},  {2006, 2005, 1, true},
      {2005, -2006, -2008, true}, {2009, -2006, -2008, true}, {2007, -2006, -2008, false},
      {2009, 2009, 2009, true}, {2010, 2009, 2009, false}};
  for (auto c : cases) {
    gColumnYears(gCalcColumn) = c.year;
    Cell(166, 2) = NotApplicableMark;
    Cell(166, 3) = 100;
    NOT_APPLICABLE_M("166,2,3", c.first, c.rule);
    if (c.marks) {
      EXPECT_TRUE(basic::Is_NA(Cell(166, 2))) << c.year << " " << c.first << " " << c.rule;
      EXPECT_TRUE(basic::Is_NA(Cell(166, 3)));
    } else {
      EXPECT_EQ(Cell(166, 2), 0) << c.year << " " << c.first << " " << c.rule;
      EXPECT_EQ(Cell(166, 3), 100);  // an entry is never cleared
    }
  }
  // A heading row keeps what it holds.
  gRowTypes(166, 4) = rtHeading;
  Cell(166, 4) = 3;
  gColumnYears(gCalcColumn) = 2005;
  NOT_APPLICABLE_M("166,4", 2005, 0);
  EXPECT_EQ(Cell(166, 4), 3);
}

TEST_F(EngineState, WholeWorksheetMarkers) {
  gWorksheetRowCount(50) = 4;
  Cell(50, 1) = NotApplicableMark;
  Cell(50, 2) = BlankMark;
  Cell(50, 3) = 12;
  Cell(50, 5) = NotApplicableMark;  // beyond the row count
  CLEAR_NAS_ON_WS(50);
  EXPECT_EQ(Cell(50, 1), 0);
  EXPECT_TRUE(basic::Is_Blank_Mark(Cell(50, 2)));
  EXPECT_EQ(Cell(50, 3), 12);
  EXPECT_TRUE(basic::Is_NA(Cell(50, 5)));
  NA_ALL_ROWS(50);
  for (Int16 r = 1; r <= 4; ++r) EXPECT_TRUE(basic::Is_NA(Cell(50, r)));
  EXPECT_EQ(Cell(50, 1, 1), 0);  // other columns untouched
  gWorksheetRowCount(50) = 128;
  EXPECT_EQ(Error_Of([] { NA_ALL_ROWS(50); }), basic::errSubscript);
  EXPECT_TRUE(basic::Is_NA(Cell(50, 127)));  // the rows before the one past the store are marked
}

// The same from a given row on: the rows before it keep what they hold.
TEST_F(EngineState, MarkersFromARowOn) {
  gWorksheetRowCount(50) = 5;
  for (Int16 r = 1; r <= 5; ++r) Cell(50, r) = NotApplicableMark;
  Cell(50, 4) = 7;
  Clear_NAs_From_Row(50, 3);
  EXPECT_TRUE(basic::Is_NA(Cell(50, 2)));
  EXPECT_EQ(Cell(50, 3), 0);
  EXPECT_EQ(Cell(50, 4), 7);
  EXPECT_EQ(Cell(50, 5), 0);
  NA_From_Row(50, 5);
  EXPECT_EQ(Cell(50, 4), 7);
  EXPECT_TRUE(basic::Is_NA(Cell(50, 5)));
  NA_From_Row(50, 6);  // past the last row: nothing
  EXPECT_EQ(Cell(50, 6), 0);
  gWorksheetRowCount(50) = 130;
  Cell(50, 126) = NotApplicableMark;
  EXPECT_EQ(Error_Of([] { Clear_NAs_From_Row(50, 126); }), basic::errSubscript);
  EXPECT_EQ(Cell(50, 126), 0);
  EXPECT_EQ(Error_Of([] { NA_From_Row(50, 129); }), basic::errSubscript);
}

TEST_F(EngineState, MessageQueueKeepsEachNumberOnceAndMarksOverflow) {
  for (Int16 code : {5, 12, 5}) STACK_MESG(code);
  EXPECT_EQ(gCalcMessages(1), 5);
  EXPECT_EQ(gCalcMessages(2), 12);
  EXPECT_EQ(gCalcMessages(3), 0);
  EXPECT_EQ(gCalcMessageCount, 2);
  Clear_Calc_Messages();
  gCalcMessageCount = 0;
  for (Int16 code = 101; code <= 112; ++code) STACK_MESG(code);
  for (Int16 i = 1; i <= 9; ++i) EXPECT_EQ(gCalcMessages(i), 100 + i);
  EXPECT_EQ(gCalcMessages(10), -1);
  EXPECT_EQ(gCalcMessageCount, 11);
  STACK_MESG(101);  // already queued
  EXPECT_EQ(gCalcMessageCount, 11);
}

}  // namespace

#include <filesystem>
#include <fstream>
#include <set>

namespace {

// Every message the driver queues or shows has its text in the message sources.
TEST(EngineMessages, EveryDriverMessageHasAText) {
  std::set<int> defined;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(KV_TEST_SOURCE_DIR) + "/data/messages")) {
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("=== ", 0) == 0) defined.insert(std::stoi(line.substr(4)));
  }
  const int driver_messages[] = {4,   5,   12,  15,  19,  23,  26,  30,  166, 174, 180, 228, 241, 282, 293,
                                 302, 318, 320, 338, 389, 408, 507, 545, 816, 817, 827, 833, 891, 901,
                                 kMsgNotSettled, kMsgNoFilingStatus};
  for (int n : driver_messages) EXPECT_TRUE(defined.count(n)) << "message " << n;
}

}  // namespace
