#include <utility>

#include "kvwin/model/KVCHOICE.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "tests/kvwin/specs/spec_fixture.h"

namespace {

const char* kHeader = "SH2018.1S TS18.1 TS.ST TS.ST 1 1 0";

class Spec_Tables : public Spec_Fixture {};

TEST_F(Spec_Tables, BracketTaxFollowsTheConstantsDerivedAtLoad) {
  read_spec(spec_text(kHeader, {"SN 1", "YR 2017", "TY 1", "FS 7", "10000 2", "25000 4", "0 6"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  // The constants: 0; 10,000 x 2 % = 200; 200 + 15,000 x 4 % = 800.
  EXPECT_DOUBLE_EQ(gSchedBrackets(1)(1, 1, 3), 0);
  EXPECT_DOUBLE_EQ(gSchedBrackets(1)(1, 2, 3), 200);
  EXPECT_DOUBLE_EQ(gSchedBrackets(1)(1, 3, 3), 800);
  struct Case { Int16 schedule; double amount, tax, rate; } cases[] = {
      {1, 30000, 1100, 6},  // 800 + 6 % x 5,000; above every limit but the last's (whose own is 0)
      {1, 10000, 200, 2},   // exactly on a limit: that bracket, not the next
      {1, 25000, 800, 4},
      {1, 10000.01, 200.0004, 4},
      {1, 0, 0, 0},
      {1, -500, 0, 0},
      {0, 30000, 0, 0},    // no schedule found
      {101, 30000, 0, 0},
      {2, 30000, 0, 0},    // an empty schedule
  };
  for (const auto& c : cases) {
    double rate = -1;
    EXPECT_NEAR(Schedule_Tax(1, c.schedule, c.amount, rate), c.tax, 1e-9) << c.schedule << " " << c.amount;
    EXPECT_DOUBLE_EQ(rate, c.rate) << c.schedule << " " << c.amount;
  }
  // Reading it again gives the same constants: the schedules are cleared first.
  read_spec(spec_text(kHeader, {"SN 1", "YR 2017", "TY 1", "FS 7", "10000 2", "25000 4", "0 6"}));
  EXPECT_DOUBLE_EQ(gSchedBrackets(1)(1, 3, 3), 800);
  EXPECT_EQ(gSchedBracketCounts(1, 1), 3);
}

TEST_F(Spec_Tables, ScheduleLookupTakesTheLatestCoveringYear) {
  read_spec(spec_text(kHeader, {"SN 3", "YR 2017", "TY 1", "FS 7", "1E+9 3", "",    //
                                "SN 5", "YR 2018", "TY 1", "FS 9", "1E+9 4", "",    // single, separate
                                "SN 6", "YR 2018", "TY 1", "FS 1", "1E+9 5", "",    // same year: 5 wins
                                "SN 7", "YR 2018", "TY 2", "FS 7", "1E+9 6", "",    // minimum tax
                                "SN 8", "YR 2017", "TY 1", "FS 5", "1E+9 7"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  struct Case { Int16 type, status, year, schedule; } cases[] = {
      {1, 1, 2018, 5}, {1, 3, 2018, 5}, {1, 2, 2018, 3}, {1, 4, 2018, 3}, {1, 1, 2017, 3},
      {1, 7, 2018, 3}, {1, 5, 2018, 8}, {1, 6, 2018, 0}, {2, 2, 2018, 7}, {2, 2, 2017, 0},
      {3, 1, 2018, 0}, {1, 1, 2016, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Find_State_Schedule(1, c.type, c.status, c.year), c.schedule) << c.type << " " << c.status << " " << c.year;
  // The status codes: 8 joint and head, 10 single, separate and head.
  EXPECT_TRUE(Spec_Status_Covers(8, 4));
  EXPECT_FALSE(Spec_Status_Covers(8, 1));
  EXPECT_TRUE(Spec_Status_Covers(10, 4));
  EXPECT_FALSE(Spec_Status_Covers(10, 2));
  EXPECT_FALSE(Spec_Status_Covers(7, 5));
}

TEST_F(Spec_Tables, DamagedSpecificationIsRefusedAndTheLoadedOneStays) {
  read_spec(spec_text(kHeader, {"SN 1", "YR 2017", "TY 1", "FS 7", "10000 2", "0 6"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  // (A bracket line past the twentieth is no damage: it replaces bracket 20, with message 204.)
  const std::vector<std::vector<std::string>> damaged = {
      {"SN 1", "YR 2017", "TY 1", "FS 7", "10000 2", "5000 4", "0 6"},  // limits going down
      {"SN 1", "YR 2017", "TY 1", "FS 7", "10000 2", "10000 4", "0 6"}, // a repeated limit
      {"SN 1", "YR 2017", "TY 9", "FS 7", "10000 2"},
      {"SN 1", "YR 2017", "TY 1", "FS 11", "10000 2"},
      {"SN 1", "YR 2030", "TY 1", "FS 7", "10000 2"},                    // after the last year 2018
      {"SN 1", "YR 1900", "TY 1", "FS 7", "10000 2"},
      {"SN 101", "YR 2017", "TY 1", "FS 7", "10000 2"},
      {"SN 1", "YR 2017", "TY 1", "FS 7", "10000 2 3"},
  };
  for (const auto& d : damaged) {
    read_spec(spec_text("SH2018.1S BAD18.1 BAD.ST BAD.ST 1 1 0", d), "BAD.ST");
    EXPECT_NE(gLoadFailed, 0) << d[4] << " " << d.back();
    EXPECT_NE(parameter_of(600).find("BAD.ST"), std::string::npos) << parameter_of(600);
    EXPECT_EQ(gSpecHeaders(1).Ident, "TS18.1");
    EXPECT_EQ(gSchedBracketCounts(1, 1), 2);
    EXPECT_DOUBLE_EQ(Schedule_Tax(1, 1, 20000), 800);  // 200 + 6 % x 10,000
    EXPECT_EQ(gSpecYears(1), 2);
  }
}

TEST_F(Spec_Tables, NewSpecificationKeepsNoValueOfThePreviousOne) {
  for (Int16 w : {67, 79}) gWorksheetInUse(w) = 1;
  read_spec(lines({kHeader, "SD A", "SN 1", "YR 2017", "TY 1", "FS 7", "1E+9 5", "", "SW 2017 2", " 6703 2 2",
                   " 7912 3000 3100", "", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gCellValues(67, 3, 2), 2);
  read_spec(lines({kHeader, "SD B", "SN 1", "YR 2017", "TY 1", "FS 7", "1E+9 5", "", "SW 2017 2", " 7912 4000 4100",
                   "", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gCellValues(67, 3, 1), 0);  // the credit switch of the first specification is gone
  EXPECT_EQ(gCellValues(67, 3, 2), 0);
  EXPECT_EQ(gCellValues(79, 12, 2), 4100);
}

// A specification read empties every value the previous one of its kind left, wherever the value
// lies in the store (the worksheets of a row and column lie side by side, across the store's
// chunks), on the first and the last of its worksheets; the other kind's values stay.
TEST_F(Spec_Tables, EveryValueOfThePreviousSpecificationIsEmptiedWhereverItLies) {
  struct Kind {
    const char* what;
    const Ws_Class_List& own;
    const Ws_Class_List& other;
    void (*clear)();
  } kinds[] = {
      {"resident", gResSpecWsList, gNonresSpecWsList, Clear_Resident_Spec_Values},
      {"nonresident", gNonresSpecWsList, gResSpecWsList, Clear_Nonresident_Spec_Values},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.what);
    ASSERT_GE(k.own.Count(), 2);
    const Int16 other = k.other.At(1);
    for (const Int16 w : {k.own.At(1), k.own.At(k.own.Count())}) {
      for (Int16 r = 1; r <= 127; ++r) {
        for (Int16 c : {Int16{1}, Int16{2}, Int16{20}, Int16{39}, Int16{40}}) {
          gCellValues.Erase();
          gCellValues(w, r, c) = r == 5 ? -0.0 : 7.0;
          gCellValues(other, r, c) = 3.0;
          k.clear();
          ASSERT_TRUE(basic::Same_Bits(std::as_const(gCellValues)(w, r, c), 0.0)) << w << " " << r << " " << c;
          ASSERT_EQ(std::as_const(gCellValues)(other, r, c), 3.0) << other << " " << r << " " << c;
        }
      }
    }
  }
}

TEST_F(Spec_Tables, EmptiedSlotHoldsNoneAndTheRunningVersion) {
  read_spec(spec_text(kHeader, {"SN 1", "YR 2017", "TY 1", "FS 7", "10000 2"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  Empty_State_Spec_Slot(1);
  EXPECT_EQ(gSpecHeaders(1).Ident, "none");
  EXPECT_EQ(gSpecHeaders(1).Name, "none");
  EXPECT_EQ(gSpecFile(1), "none");
  EXPECT_EQ(gSpecHeaders(1).Version, "2018.1S");
  EXPECT_EQ(gSpecYears(1), 0);
  EXPECT_EQ(gSchedBracketCounts(1, 1), 0);
  EXPECT_TRUE(gSpecDescription(1).empty());
  EXPECT_EQ(gWorksheetInUse(66), 1);
}

}  // namespace

namespace {

class Spec_Sales_Tax_State : public Spec_Fixture {};

TEST_F(Spec_Sales_Tax_State, ResidentSpecificationReadOnItsOwnNamesTheSalesTaxState) {
  gNumCases = 1;
  gNumYears = 4;
  gFirstYear = 2017;
  Set_Column_Numbering();
  gWorksheetInUse(165) = -1;
  Int16 base = 0;
  Choice_List_Of_Row(165, 7, base);
  ASSERT_GT(base, 0);
  // Column 1 holds "None", 2 is not applicable, 3 already names Virginia's item, 4 another state.
  auto item_of = [&](Int16 c) { return Choice_Item_Text(static_cast<Int16>(base + gCellValues(165, 7, c))); };
  gCellValues(165, 7, 1) = 1;
  gCellValues(165, 7, 2) = basic::NotApplicableMark;
  gCellValues(165, 7, 4) = 2;
  const std::string va = "SH2018.1S VA18.3 VA.ST VA.ST 1 3 0";
  read_spec(spec_text(va, {"SN 1", "YR 2017", "TY 1", "FS 7", "1E+9 3"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(item_of(1), "VA");
  EXPECT_TRUE(basic::Is_NA(gCellValues(165, 7, 2)));
  EXPECT_NE(item_of(4), "VA");
  EXPECT_TRUE(shown(810));  // the other state is left, and the user is told
  // The same file as part of a plan read leaves the worksheet alone (as the plan read starts it,
  // here with "None"); so does "none".
  gCellValues(165, 7, 1) = 1;
  plan_state::Capture_New_Plan();
  read(spec_text(va, {"SN 1", "YR 2017", "TY 1", "FS 7", "1E+9 3"}), "VA.ST");
  EXPECT_EQ(gCellValues(165, 7, 1), 1);
  read_spec(spec_text("SH2018.1S none KVDEFAUL.ST KVDEFAUL.ST 0 0 0", {}));
  EXPECT_EQ(item_of(1), "None");
}

}  // namespace
