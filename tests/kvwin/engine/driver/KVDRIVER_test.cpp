// The recalculation driver: Run_Calculation over a plan of several cases and years, the pass
// set-up and column sequence with its reruns and their bounds, the message queue and its display,
// conflicting entries, input fixing and the summary worksheet.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVMSGBOX.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVMSGBOX.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/engine/driver/XKVCNFLCT.h"
#include "kvwin/engine/driver/XKVSTEPS.h"
#include "kvwin/engine/driver/XKVSUMMRY.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/links/KVADVISE.h"
#include "kvwin/mainwindow/KVFORM1.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/worksheet/KVREFRESH.h"

namespace {

using basic::BlankMark;
using basic::NotApplicableMark;

// A worksheet window as the message display sees it: captions "* " + the row number.
class Fake_Window : public Refresh_Window {
 public:
  std::string tag = "8";
  Int16 kind = 0;
  int reloads = 0;
  std::string Tag() const override { return tag; }
  std::string Caption_Cell_Text(Int16 row) override { return "* Row " + basic::CStr(row); }
  void Reload_Grid() override { ++reloads; }
  Int16 Window_Kind() const override { return kind; }
  Int16 Window_Activity() const override { return 0; }
  Int16 Window_Item_Flag() const override { return 0; }
};

class Driver : public ::testing::Test {
 protected:
  std::vector<std::pair<std::string, Int16>> calls;  // (step, column) in order

  void SetUp() override {
    Init_Cell_Store();
    Reset_Plan_Assumptions();
    Init_Engine_State();
    Initialize_Fed_Brackets();  // as the start-up does
    Reset_Income_State();
    Reset_Engine_Step_Hooks();
    Reset_Recalc_State();
    Reset_Message_State();
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = 1;
    Posted_Form1_Messages().clear();
    gDontRepeatMsg241 = gDontRepeatMsg338 = gDontRepeatMsg865 = 0;
    gKeptCalcMessages.Erase();
    Clear_Calc_Messages();
    gCalcMessageCount = 0;
    gConflictRowCount = 10;
    gColumnChanged.Erase();
    gSpecMode = 0;
    gAdminMode = 0;
    gPlanTouched = basic::True;
    gCurrentWorksheet = 1;
    gCurrentCell = {};
    gInflationRate = 0;
    gLetterLinkRefreshes = gLinkAdvisePosts = gWindowRefreshes = 0;
    for (Int16 ws = 1; ws <= 190; ++ws) gWorksheetRowCount(ws) = 60;
    gWorksheetRowCount(kSummaryWs) = 65;
    gSchedFilingStatusUsed.Erase();
    gRebuildSchedules = 0;
    Plan(1, 1, 2017);
  }
  void TearDown() override {
    Reset_Engine_Step_Hooks();
    Record_Shown_Messages(false);
  }

  // A plan of `cases` x `years` columns from `first_year`, every column Single with one exemption.
  void Plan(Int16 cases, Int16 years, Int16 first_year) {
    gNumCases = cases;
    gNumYears = years;
    gFirstYear = first_year;
    Set_Column_Numbering();
    gSavedCases = cases;
    gSavedYears = years;
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      Put(1, 1, c, 1);
      Put(1, 2, c, 1);
    }
  }
  static void Put(Int16 ws, Int16 row, Int16 col, double v) { Put_Cell_Value(ws, row, col, v); }
  static double At(Int16 ws, Int16 row, Int16 col) { return Cell_Value(ws, row, col); }

  // Replaces the income and tax steps by recorders.
  void Record_Steps() {
    auto& h = Engine_Step_Hooks();
    h.AGI_AND_TAXABLE_INCOME = [this] { calls.emplace_back("AGI", gCalcColumn); };
    h.CALC_TAXABLE_INCOME = [this] { calls.emplace_back("TI", gCalcColumn); };
    h.TAXES_CALCS = [this] { calls.emplace_back("TAX", gCalcColumn); };
    h.TOT_REF_CR = [] {};  // the recorded tax steps leave the bottom lines as they stand
    h.SCHED_BUILD = [this] {
      calls.emplace_back("SCHED", 0);
      for (Int16 c = 1; c <= gColumnCount; ++c) gSchedFilingStatusUsed(c) = basic::CInt(Cell(1, 1, c));
    };
  }
  std::vector<Int16> Columns_Of(const std::string& step) const {
    std::vector<Int16> out;
    for (const auto& [name, col] : calls)
      if (name == step) out.push_back(col);
    return out;
  }
  int Count_Of(const std::string& step) const { return static_cast<int>(Columns_Of(step).size()); }
  static bool Queued(Int16 code) {
    for (Int16 i = 1; i <= 10; ++i)
      if (gCalcMessages(i) == code) return true;
    return false;
  }
  static std::vector<Int16> Shown() {
    std::vector<Int16> out;
    for (const auto& [n, p] : Shown_Message_Log()) out.push_back(n);
    return out;
  }
};

// ---- the whole road --------------------------------------------------------------------------------

TEST_F(Driver, RecalculatesEveryColumnOfSeveralCasesFromStoredEntries) {
  // Two cases of three years, 2016 to 2018: wages and interest through the real income steps.
  Plan(2, 3, 2016);
  gRowTypes(1, 3) = rtFed;
  gRowTypes(3, 1) = rtFed;
  gRowTypes(3, 2) = rtFed;
  for (Int16 c = 1; c <= 6; ++c) {
    Put(9, 1, c, c <= 3 ? 50000 : 60000);
    Put(6, 2, c, 1000);
  }
  std::vector<Int16> taxed;
  Engine_Step_Hooks().TAXES_CALCS = [&] { taxed.push_back(gCalcColumn); };
  Run_Calculation();
  EXPECT_EQ(taxed, (std::vector<Int16>{1, 2, 3, 4, 5, 6}));  // case after case, year after year
  // 2017: 51,000 less 6,350 and 4,050; 2018: less 12,000 and no exemption.
  EXPECT_EQ(At(1, 6, 2), 51000);
  EXPECT_EQ(At(1, 10, 2), 40600);
  EXPECT_EQ(At(1, 10, 3), 39000);
  EXPECT_EQ(At(1, 10, 6), 49000);
  // The summary worksheet reads the same results.
  EXPECT_EQ(At(kSummaryWs, 18, 2), 51000);
  EXPECT_EQ(At(kSummaryWs, 33, 2), 40600);
  EXPECT_EQ(At(kSummaryWs, 33, 6), 49000);
  EXPECT_EQ(At(kSummaryWs, 30, 3), 12000);  // the standard deduction taken
  EXPECT_EQ(gLinkAdvisePosts, 1);
  EXPECT_EQ(gLetterLinkRefreshes, 1);
  EXPECT_EQ(gCalcDone, 1);
}

TEST_F(Driver, AdjustmentAndDifferenceColumnsAreNeverCalculated) {
  Record_Steps();
  struct Case { Int16 layout; std::vector<Int16> taxed; } cases[] = {
      {0, {1, 2, 3}}, {2, {1, 3}}, {4, {1, 2}}};
  for (const auto& c : cases) {
    calls.clear();
    Plan(3, 1, 2017);
    gDataLayout = c.layout;
    Run_Calculation();
    EXPECT_EQ(Columns_Of("TAX"), c.taxed) << "layout " << c.layout;
  }
  gDataLayout = 0;
}

TEST_F(Driver, ColumnWithoutFilingStatusStopsThePassAndIsNamed) {
  Record_Steps();
  Plan(1, 3, 2017);
  Put(1, 1, 3, 0);
  Put(9, 1, 1, 1000);
  Run_Calculation();
  EXPECT_EQ(Count_Of("AGI"), 0);  // not even the first column
  EXPECT_EQ(Count_Of("TAX"), 0);
  EXPECT_TRUE(Queued(kMsgNoFilingStatus));
  Show_Calc_Messages(nullptr);
  ASSERT_EQ(Shown_Message_Log().size(), 1u);
  EXPECT_EQ(Shown_Message_Log()[0].first, kMsgNoFilingStatus);
  EXPECT_NE(Shown_Message_Log()[0].second.find("^13"), std::string::npos);
  EXPECT_NE(Shown_Message_Log()[0].second.find("^22019"), std::string::npos);
}

TEST_F(Driver, SchedulesAreRebuiltOnlyWhenAFilingStatusChanged) {
  Record_Steps();
  Plan(1, 2, 2017);
  Run_Calculation();
  EXPECT_EQ(Count_Of("SCHED"), 1);
  EXPECT_EQ(calls.front().first, "SCHED");  // before any column
  calls.clear();
  Run_Calculation();
  EXPECT_EQ(Count_Of("SCHED"), 0);
  Put(1, 1, 2, 2);
  Run_Calculation();
  EXPECT_EQ(Count_Of("SCHED"), 1);
  EXPECT_EQ(gRebuildNySchedules, 1);
}

TEST_F(Driver, EngineEntryResetsItsConstants) {
  Record_Steps();
  gRoundScale = 100;
  gCpiAdjustPercent = 5;
  Run_Calculation();
  EXPECT_EQ(gCpiChanges(1), 36);
  EXPECT_EQ(gCpiChanges(18), -15);
  EXPECT_EQ(gCpiChanges(19), 9);
  EXPECT_EQ(gCpiChanges(26), 26);
  EXPECT_EQ(gMoneyUnit, 0.01);
  EXPECT_EQ(gCpiAdjustPercent, 1.770066597);
  for (Int16 i = 1; i <= 15; ++i) EXPECT_EQ(gPassiveResultCodes(i), i);
  gRoundScale = 1;
}

TEST_F(Driver, WorkingWorksheetsThatCalculateNothing) {
  Record_Steps();
  // Worksheet 66: conflicts are resolved, nothing is calculated.
  gCurrentWorksheet = 66;
  Run_Calculation();
  EXPECT_EQ(Count_Of("AGI"), 0);
  // The K-1 activity view on worksheet 84 without an activity change returns at once.
  gCurrentWorksheet = kActivityItemsWs;
  gActivityViewFlags(0) = basic::True;
  gActivityEntryChanged = 0;
  Run_Calculation();
  EXPECT_EQ(Count_Of("AGI"), 0);
  gActivityEntryChanged = basic::True;
  Run_Calculation();
  EXPECT_EQ(Count_Of("AGI"), 1);
  gActivityViewFlags(0) = 0;
}

TEST_F(Driver, TaxpayerAndSpouseLayoutWithFedDependentCareRunsTwoPasses) {
  Record_Steps();
  gDataLayout = 3;
  gRowTypes(10, 3) = rtFed;
  Run_Calculation();
  EXPECT_EQ(Count_Of("TAX"), 2);
  calls.clear();
  gDataLayout = 0;
  Run_Calculation();
  EXPECT_EQ(Count_Of("TAX"), 1);
}

TEST_F(Driver, AdministratorModeRefillsTheSummaryWithoutTheEngine) {
  Record_Steps();
  gAdminMode = basic::True;
  Put(3, 1, 1, 777);
  Run_Calculation();
  EXPECT_EQ(Count_Of("AGI"), 0);
  EXPECT_EQ(At(kSummaryWs, 2, 1), 777);
  EXPECT_EQ(gLinkAdvisePosts, 1);
  gAdminMode = 0;
}

TEST_F(Driver, SpecificationModeUsesTheSavedLayoutAndRefreshesNothing) {
  Record_Steps();
  Plan(1, 2, 2017);
  gSavedCases = 1;
  gSavedYears = 1;
  gSpecMode = -1;
  gColumnChanged(1) = 1;  // the calculate flags are not set in specification mode
  Put(3, 1, 1, 777);
  Run_Calculation();
  gSpecMode = 0;
  EXPECT_EQ(Columns_Of("TAX"), (std::vector<Int16>{1}));
  EXPECT_EQ(gNumYears, 2);  // put back
  EXPECT_EQ(At(kSummaryWs, 2, 1), 0);
  EXPECT_EQ(gLinkAdvisePosts, 0);
}

// ---- reruns and their bounds ---------------------------------------------------------------------------

TEST_F(Driver, ItemizeComparisonComputesAColumnThreeTimes) {
  Record_Steps();
  Put(21, 7, 1, 2);
  // Both computations give the same tax: the standard deduction stays, [1,7] is not used.
  Run_Calculation();
  EXPECT_EQ(Count_Of("TAX"), 3);
  EXPECT_EQ(gForceItemize(1), 0);
  // The itemized computation costs less and the deductions exceed the standard deduction.
  calls.clear();
  Engine_Step_Hooks().TAXES_CALCS = [this] {
    calls.emplace_back("TAX", gCalcColumn);
    Cell(1, 21) = gForceItemize(gCalcColumn) ? 1000 : 1500;
  };
  Put(1, 7, 1, -9000);
  gStdDedComputed(1) = 6350;
  Run_Calculation();
  EXPECT_EQ(Count_Of("TAX"), 3);
  EXPECT_EQ(gTaxTotalStd(1), 1500);
  EXPECT_EQ(gTaxTotalItm(1), 1000);
  EXPECT_EQ(gColumnFlags(1), 0);
  EXPECT_EQ(gForceItemize(1), 0);  // itemizing wins on its own
  EXPECT_FALSE(basic::Is_NA(At(1, 8, 1)));
  // Itemized deductions below the standard deduction but a lower tax: itemizing is forced and
  // the standard deduction marked as not used.
  Put(1, 7, 1, -5000);
  Put(1, 8, 1, 6350);
  Run_Calculation();
  EXPECT_EQ(gForceItemize(1), 1);
  EXPECT_TRUE(basic::Is_NA(At(1, 8, 1)));
  EXPECT_FALSE(Queued(-817));  // the minimum-tax and carry amounts agree
}

TEST_F(Driver, UnderpaymentRerunsStopAtTheirBoundWithAMessage) {
  Record_Steps();
  gRowTypes(23, 13) = rtFed;
  // A penalty step that never stops asking: from the income, or the tax for the 1993 installments.
  struct Case { const char* what; std::function<void()> ask; const char* restart; } cases[] = {
      {"from the income", [] { gWs88AddFlag(gCalcColumn) = 1; }, "AGI"},
      {"installment retry", [] { gInstallmentRetryFlag(gCalcColumn) = 1; }, "TAX"},
  };
  for (const auto& c : cases) {
    calls.clear();
    Engine_Step_Hooks().UNDERPAYMENT = c.ask;
    Run_Calculation();
    EXPECT_EQ(Count_Of(c.restart), 1 + kColumnRerunLimit) << c.what;
    EXPECT_TRUE(Queued(kMsgNotSettled)) << c.what;
    EXPECT_EQ(gCalcDone, 1) << c.what;
  }
  // Asking for the tax again is obeyed once: the column then closes.
  calls.clear();
  Engine_Step_Hooks().UNDERPAYMENT = [] { gRetryTaxFlag(gCalcColumn) = 1; };
  Run_Calculation();
  EXPECT_EQ(Count_Of("TAX"), 2);
  EXPECT_FALSE(Queued(kMsgNotSettled));
  EXPECT_EQ(gRetryTaxFlag(1), 0);
}

TEST_F(Driver, StateTaxDeductionIteration) {
  Record_Steps();
  Put(47, 5, 1, 2);
  // The estimate keeps moving: every round shrinks the difference, it never settles.
  double estimate = 1000;
  Engine_Step_Hooks().TAXES_CALCS = [&] {
    calls.emplace_back("TAX", gCalcColumn);
    estimate /= 2;
    Cell(111, 10) = 100 + estimate;
    Cell(7, 10) = 100;
  };
  Run_Calculation();
  EXPECT_TRUE(Queued(19));
  EXPECT_EQ(Count_Of("TAX"), 21);
  // The difference stops shrinking within the money unit: settled, no message.
  calls.clear();
  estimate = 4;
  Engine_Step_Hooks().TAXES_CALCS = [&] {
    calls.emplace_back("TAX", gCalcColumn);
    estimate = std::max(estimate / 2, 0.25);
    Cell(111, 10) = 100 + estimate;
    Cell(7, 10) = 100;
  };
  Run_Calculation();
  EXPECT_FALSE(Queued(19));
  EXPECT_LT(Count_Of("TAX"), 21);
  // A negative state amount ends the iteration with message 23.
  Engine_Step_Hooks().TAXES_CALCS = [&] {
    Cell(111, 10) = -50;
    Cell(7, 10) = 100;
  };
  Run_Calculation();
  EXPECT_TRUE(Queued(23));
}

TEST_F(Driver, InstallmentElectionPassesFinishOutThreeTimes) {
  Record_Steps();
  Plan(1, 1, 1993);
  Put(87, 1, 1, 2);
  Put(23, 12, 1, 40);
  Slot(77, 1) = 0;
  Engine_Step_Hooks().TAXES_CALCS = [this] {
    calls.emplace_back("TAX", gCalcColumn);
    Slot(16) = 500;
  };
  Run_Calculation();
  EXPECT_EQ(Count_Of("TAX"), 3);
  EXPECT_EQ(At(87, 9, 1), At(87, 8, 1) + 500);
  EXPECT_EQ(At(23, 12, 1), 40);  // exchanged with slot 77 and back
  EXPECT_EQ(gInstallmentPostFlag(1), 0);
}

TEST_F(Driver, EstimateBaseOfTheNextYear) {
  Record_Steps();
  struct Case { Int16 year; double scale, tax, expected; } cases[] = {
      {1993, 100, 1371.7344, 1234.57},  // x 0.9 = 1234.561, rounded up to the cent
      {1993, 100, 1371.7333333, 1234.56},
      {1995, 1, 5000, 5000},
      {2005, 1, 5000, 0}};
  for (const auto& c : cases) {
    Plan(1, 1, c.year);
    gRoundScale = static_cast<Int16>(c.scale);
    gCalcColumn = 1;
    Cell(87, 1) = c.year == 1993 ? 2 : 0;
    Cell(1, 21) = c.tax;
    Cell(87, 11) = -6000;
    Cell(10, 30) = 0;
    FINISH_OUT();  // first stage of an election returns at once
    if (c.year == 1993) FINISH_OUT(), FINISH_OUT();
    EXPECT_DOUBLE_EQ(Cell(10, 44), c.expected) << c.year;
  }
  gRoundScale = 1;
}

// ---- the message queue and its display -------------------------------------------------------------------

TEST_F(Driver, QueuedMessagesAreShownOnceInOrder) {
  for (Int16 code : {15, 30, 15, 338, 865, 30}) STACK_MESG(code);
  gKeptCalcMessages(1) = 30;
  gKeptCalcMessages(2) = 507;
  Show_Calc_Messages(nullptr);
  EXPECT_EQ(Shown(), (std::vector<Int16>{15, 30, 338, 507}));
  ASSERT_EQ(Posted_Form1_Messages().size(), 1u);  // 865 is shown later by the hidden form
  EXPECT_EQ(Posted_Form1_Messages()[0], std::make_tuple(1035, 0, 865));
  for (Int16 i = 1; i <= 20; ++i) EXPECT_EQ(gCalcMessages(i), 0);
  EXPECT_EQ(gKeptCalcMessages(1), 0);
  // 338 answered other than Yes is asked again; 865 once suppressed is not posted.
  gDontRepeatMsg865 = basic::True;
  gCalcMessageCount = 0;
  STACK_MESG(338);
  STACK_MESG(865);
  Show_Calc_Messages(nullptr);
  EXPECT_EQ(Shown().back(), 338);
  EXPECT_EQ(Posted_Form1_Messages().size(), 1u);
  // A fresh plan drops the messages unseen.
  Shown_Message_Log().clear();
  gPlanTouched = 0;
  gCalcMessageCount = 0;
  STACK_MESG(15);
  Show_Calc_Messages(nullptr);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(gCalcMessages(1), 0);
}

TEST_F(Driver, KeptNumbersFindNoPlaceInAFullQueue) {
  for (Int16 code = 1; code <= 10; ++code) STACK_MESG(static_cast<Int16>(code + 100));
  gKeptCalcMessages(1) = 999;
  Show_Calc_Messages(nullptr);
  const auto shown = Shown();
  EXPECT_EQ(shown.size(), 10u);
  EXPECT_EQ(shown.back(), 110);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 999), 0);
}

// ---- conflicts ---------------------------------------------------------------------------------------------

TEST_F(Driver, ConflictingAnswersAreCorrectedAndTheRowsNamed) {
  Record_Steps();
  Plan(1, 3, 2017);
  for (Int16 c = 1; c <= 3; ++c) {
    Put(8, 10, c, 2);
    Put(8, 11, c, 2);
  }
  gCurrentWorksheet = 8;
  gCurrentCell.Worksheet = 8;
  gCurrentCell.Row = 10;
  Fake_Window window;
  Refresh_After_Change(&window);
  for (Int16 c = 1; c <= 3; ++c) {
    EXPECT_EQ(At(8, 10, c), 2);
    EXPECT_EQ(At(8, 11, c), 1);
  }
  ASSERT_FALSE(Shown_Message_Log().empty());
  EXPECT_EQ(Shown_Message_Log().back().first, 282);
  EXPECT_EQ(Shown_Message_Log().back().second, "^1\r\nRow 11\r\nRow 10");
  EXPECT_EQ(window.reloads, 1);
  EXPECT_EQ(gWindowRefreshes, 1);
}

TEST_F(Driver, ConflictRules) {
  struct Case {
    const char* what;
    Int16 ws, active;
    std::vector<std::pair<Int16, double>> entries, expected;
  } cases[] = {
      {"ordered pair: the second row may not exceed the first", 21, 3, {{3, 1}, {4, 2}}, {{3, 1}, {4, 1}}},
      {"ordered pair equal", 21, 3, {{3, 2}, {4, 2}}, {{3, 2}, {4, 2}}},
      {"active row in no group", 8, 12, {{10, 2}, {11, 2}}, {{10, 2}, {11, 2}}},
      {"active row does not hold the answer", 8, 10, {{10, 1}, {11, 2}}, {{10, 1}, {11, 2}}},
      {"first group owns a row in two groups", 70, 11, {{1, 2}, {11, 2}, {12, 2}}, {{1, 1}, {11, 2}, {12, 2}}},
      {"worksheet 21 row 7 against row 5", 21, 5, {{5, 2}, {7, 2}}, {{5, 2}, {7, 1}}},
      {"worksheet 74 row 2 against the active row", 74, 3, {{2, 2}, {3, 2}}, {{2, 1}, {3, 2}}},
  };
  for (const auto& c : cases) {
    Init_Cell_Store();
    Plan(1, 1, 2017);
    for (auto [row, v] : c.entries) Put(c.ws, row, 1, v);
    gCurrentWorksheet = c.ws;
    gCurrentCell.Row = c.active;
    gFromColumn = 1;
    gToColumn = 1;
    gConflictRowCount = 10;
    Clear_Calc_Messages();
    FIX_CONFLICTS();
    for (auto [row, v] : c.expected) EXPECT_EQ(At(c.ws, row, 1), v) << c.what << " row " << row;
  }
  gCurrentWorksheet = 1;
}

TEST_F(Driver, ConflictRowsBeyondTenAreDropped) {
  gConflictRowCount = 10;
  for (Int16 r = 1; r <= 12; ++r) STACK_ROW(r);
  STACK_ROW(3);
  for (Int16 i = 11; i <= 20; ++i) EXPECT_EQ(gCalcMessages(i), i - 10);
  EXPECT_EQ(gConflictRowCount, 22);
}

TEST_F(Driver, ConflictsOnlyInChangedCases) {
  Plan(2, 1, 2017);
  for (Int16 c = 1; c <= 2; ++c) {
    Put(8, 10, c, 2);
    Put(8, 11, c, 2);
  }
  gCurrentWorksheet = 8;
  gCurrentCell.Row = 10;
  gColumnChanged(1) = 0;
  gColumnChanged(2) = 1;
  gConflictRowCount = 10;
  CONFLICT();
  EXPECT_EQ(At(8, 11, 1), 2);  // unchanged case skipped
  EXPECT_EQ(At(8, 11, 2), 1);
  gCurrentWorksheet = 1;
}

// ---- input fixing -----------------------------------------------------------------------------------------

TEST_F(Driver, InputFixingPutsEntriesIntoTheirForm) {
  Record_Steps();
  Plan(1, 3, 2015);
  Put(19, 37, 1, 500);
  Put(19, 37, 2, -700);
  Put(19, 37, 3, -300);
  gRowTypes(10, 6) = rtFed;
  Put(97, 8, 2, 1);  // 2016
  Put(97, 8, 3, 1);  // 2017
  gRowTypes(1, 15) = rtFed;
  Put(102, 14, 1, -5000);
  Put(25, 4, 1, NotApplicableMark);
  Put(25, 4, 2, 250);
  Run_Calculation();
  EXPECT_EQ(At(19, 37, 1), -500);
  EXPECT_EQ(At(19, 37, 2), -500);  // below the previous year: carried, message 15
  EXPECT_EQ(At(19, 37, 3), -300);
  EXPECT_EQ(At(97, 8, 2), 2);
  EXPECT_EQ(At(97, 8, 3), 1);
  EXPECT_EQ(At(102, 14, 1), -3000);
  EXPECT_TRUE(basic::Is_NA(At(25, 4, 1)));  // a marker is not an entry
  EXPECT_EQ(At(25, 4, 2), -250);
  for (Int16 code : {15, 507, 320}) EXPECT_TRUE(Queued(code)) << code;
  EXPECT_FALSE(Queued(166));
}

TEST_F(Driver, InputFixingByYear) {
  Record_Steps();
  Plan(1, 2, 1995);
  Put(11, 38, 1, 40);
  Put(11, 38, 2, NotApplicableMark);
  Put(14, 19, 1, -10);
  Put(14, 19, 2, -10);
  Run_Calculation();
  EXPECT_TRUE(basic::Is_NA(At(11, 38, 1)));
  EXPECT_EQ(At(11, 38, 2), 0);
  EXPECT_EQ(At(14, 19, 1), 0);  // the case's first column only
  EXPECT_EQ(At(14, 19, 2), -10);
  EXPECT_TRUE(Queued(833));
}

// ---- summary worksheet ---------------------------------------------------------------------------------------

TEST_F(Driver, SummaryTakesTheDeductionUsed) {
  Record_Steps();
  struct Case { double itemized, standard; Int16 force, flags; double row29, row30, row32; } cases[] = {
      {-15000, 12000, 0, 0, 15000, 12000, 15000},
      {-12000, 12000, 0, 0, 12000, 12000, 12000},
      {-9000, 12000, 1, 0, 9000, NotApplicableMark, 9000},
      {-15000, 12000, 0, 1, NotApplicableMark, 12000, 12000}};
  for (const auto& c : cases) {
    Put(1, 7, 1, c.itemized);
    gStdDeduction(1) = c.standard;
    gForceItemize(1) = c.force;
    gColumnFlags(1) = c.flags;
    FILL_SUMMARY_WS();
    EXPECT_TRUE(basic::Same_Bits(At(kSummaryWs, 29, 1), c.row29)) << c.itemized;
    EXPECT_TRUE(basic::Same_Bits(At(kSummaryWs, 30, 1), c.row30)) << c.itemized;
    EXPECT_EQ(At(kSummaryWs, 32, 1), c.row32) << c.itemized;
    for (Int16 r = 21; r <= 28; ++r) EXPECT_EQ(At(kSummaryWs, r, 1), 0);
  }
}

TEST_F(Driver, SummaryRowsFromCellsSlotsAndYearRules) {
  Plan(1, 2, 2018);
  gRowTypes(1, 7) = rtFed;
  for (Int16 c = 1; c <= 2; ++c) {
    Put(7, 17, c, 100);
    Put(7, 18, c, 200);
    Put(7, 21, c, 10000);
    Put(23, 3, c, 5);
    Put(23, 4, c, NotApplicableMark);
    Slot(31, c) = 70.4;
    Slot(30, c) = 1000;
    Put(23, 12, c, 30);
  }
  gColumnYears(2) = 2026;
  FILL_SUMMARY_WS();
  EXPECT_EQ(At(kSummaryWs, 24, 1), 10000);
  EXPECT_EQ(At(kSummaryWs, 24, 2), 300);
  EXPECT_EQ(At(kSummaryWs, 45, 1), 5);
  EXPECT_EQ(At(kSummaryWs, 46, 1), 30 + 1000 + 70 + 5);
}

TEST_F(Driver, MultiNonresidentSummaryBlanks) {
  Plan(4, 1, 2017);
  gMultiNonresident = basic::True;
  FILL_SUMMARY_WS();
  gMultiNonresident = 0;
  for (Int16 c : {2, 3}) {
    for (Int16 r : {52, 55, 63, 65}) EXPECT_TRUE(basic::Is_Blank_Mark(At(kSummaryWs, r, c))) << c << " " << r;
    EXPECT_TRUE(basic::Is_NA(At(kSummaryWs, 58, c)));
  }
  for (Int16 r = 55; r <= 65; ++r) EXPECT_TRUE(basic::Is_Blank_Mark(At(kSummaryWs, r, 1)));
  EXPECT_FALSE(basic::Is_Blank_Mark(At(kSummaryWs, 55, 4)));
}

// ---- refresh after a change -----------------------------------------------------------------------------------

TEST_F(Driver, RefreshShowsYearNoticesOncePerPlan) {
  Record_Steps();
  Plan(1, 2, 1997);
  Put(1, 4, 1, 100);
  Fake_Window window;
  window.tag = "1";
  Refresh_After_Change(&window);
  Refresh_After_Change(&window);
  int shown302 = 0;
  for (Int16 n : Shown()) shown302 += n == 302;
  EXPECT_EQ(shown302, 1);
  EXPECT_EQ(gRefreshInProgress, 0);
  EXPECT_EQ(gLinkAdvisePosts, 2);  // once per refresh, by the window refresh, not by the calculation
  EXPECT_EQ(gWindowRefreshes, 2);
}

TEST_F(Driver, The1997ConversionAsksOnceAndCalculatesAgain) {
  Record_Steps();
  Plan(1, 1, 1997);
  gActivityItemCount = 1;
  gItemActivity(1) = 1;
  gItemFlags(1, 1) = 9;
  gActivityValues(1, 3, 1) = 50;
  Set_Activity_Text(1, 2, "Rental");
  Run_Calculation();  // the message box answers 1: convert
  EXPECT_EQ(Shown(), (std::vector<Int16>{241}));
  EXPECT_EQ(gItemFlags(1, 1), 8);
  std::string text;
  Get_Activity_Text(1, 2, text);
  EXPECT_EQ(text, "*Rental");
  EXPECT_EQ(Count_Of("TAX"), 2);
  gActivityItemCount = 0;
}

}  // namespace

namespace {

// ---- minor-child runs, multi-nonresident columns, the K-1 swap ------------------------------------------

TEST_F(Driver, MinorChildRunRechecksTheParentsElection) {
  Record_Steps();
  Plan(1, 2, 2017);
  gMinorChildAnalysis = basic::True;
  Put(12, 1, 2, 2);
  Put(1, 6, 2, 1000);
  Engine_Step_Hooks().AGI_AND_TAXABLE_INCOME = [this] {
    calls.emplace_back("AGI", gCalcColumn);
    if (gCalcColumn == 2) Cell(1, 6) = 1000;
  };
  Run_Calculation();
  gMinorChildAnalysis = 0;
  EXPECT_TRUE(Queued(5));
  EXPECT_EQ(Slot(9, 2), 1.0);
  // The child column gets its income twice (the case loop once more), its tax only from the
  // parent/child computation.
  EXPECT_EQ(Columns_Of("AGI"), (std::vector<Int16>{1, 2, 1, 2}));
  EXPECT_EQ(Columns_Of("TAX"), (std::vector<Int16>{1, 1}));
  EXPECT_EQ(gCalcDone, 1);
}

TEST_F(Driver, MinorChildRunOf1988SkipsTheRecheck) {
  Record_Steps();
  Plan(1, 2, 1988);
  gMinorChildAnalysis = basic::True;
  Put(12, 1, 2, 2);
  Put(1, 6, 2, 1000);
  Run_Calculation();
  gMinorChildAnalysis = 0;
  EXPECT_FALSE(Queued(5));
  EXPECT_EQ(Columns_Of("AGI"), (std::vector<Int16>{1, 2}));
}

TEST_F(Driver, MultiNonresidentPlanOfTwoColumns) {
  Record_Steps();
  Plan(2, 1, 2017);
  gMultiNonresident = basic::True;
  Put(113, 20, 1, 40);
  Put(112, 17, 1, 7);
  Put(1, 25, 1, 5);
  Run_Calculation();
  gMultiNonresident = 0;
  EXPECT_EQ(Columns_Of("TAX"), (std::vector<Int16>{1}));  // only column 1 is computed
  for (Int16 r = 17; r <= 35; ++r) {
    EXPECT_TRUE(basic::Same_Bits(At(113, r, 2), At(113, r, 1))) << r;
    EXPECT_TRUE(basic::Same_Bits(At(112, r, 2), At(112, r, 1))) << r;
  }
  EXPECT_EQ(At(112, 17, 2), 0);  // column 1 totals the middle columns: there are none
  EXPECT_TRUE(basic::Is_Blank_Mark(At(1, 25, 1)));
  EXPECT_TRUE(basic::Is_NA(At(111, 3, 1)));
}

TEST_F(Driver, SwapMovesSmallOwnerAmountsBetweenYears) {
  Plan(1, 2, 2017);
  gK1LineTargets(1) = 10251;  // worksheet 102 row 51
  for (Int16 i = 2; i <= 60; ++i) gK1LineTargets(i) = 301;
  gUnder10OwnerTotals(1, 1) = 100;
  gUnder10OwnerTotals(1, 2) = 30;
  Put(102, 51, 2, 1000);
  gItemActivity(1) = 1;
  gActivityFlags(1, 3) = 2;
  gItemFlags(1, 2) = 1;
  gActivityValues(1, 1, 1) = 11;
  gActivityValues(1, 1, 2) = 22;
  gCalcColumn = 2;
  gWs88AddFlag(2) = 1;
  SWAP_WORKSHEET_ROWS();
  EXPECT_EQ(At(102, 51, 2), 1000 - 30 + 100);
  EXPECT_EQ(gActivityValues(1, 1, 2), 11);
  EXPECT_EQ(gActivityValues(1, 1, 1), 22);
  // Equal totals in both columns leave the target alone.
  gUnder10OwnerTotals(1, 2) = 100;
  gWs88AddFlag(2) = 0;
  SWAP_WORKSHEET_ROWS();
  EXPECT_EQ(At(102, 51, 2), 1070);
  gItemActivity(1) = 0;
}

// A K-1 line without a target row has no cell to move: the lines that have one move their
// small-owner amounts, and the line without one is passed over (its totals stay as they are).
TEST_F(Driver, SwapPassesOverALineWithoutATargetRow) {
  Plan(1, 2, 2017);
  gK1LineTargets(1) = 10251;  // worksheet 102 row 51
  gK1LineTargets(2) = 0;      // no target row
  for (Int16 i = 3; i <= 60; ++i) gK1LineTargets(i) = 301;
  gUnder10OwnerTotals(1, 1) = 100;
  gUnder10OwnerTotals(1, 2) = 30;
  gUnder10OwnerTotals(2, 1) = 70;
  gUnder10OwnerTotals(2, 2) = 20;
  Put(102, 51, 2, 1000);
  gCalcColumn = 2;
  gWs88AddFlag(2) = 1;
  EXPECT_NO_THROW(SWAP_WORKSHEET_ROWS());
  EXPECT_EQ(At(102, 51, 2), 1000 - 30 + 100);
  EXPECT_EQ(gUnder10OwnerTotals(2, 1), 70);
  EXPECT_EQ(gUnder10OwnerTotals(2, 2), 20);
  gUnder10OwnerTotals.Erase();
  gWs88AddFlag(2) = 0;
}

}  // namespace
