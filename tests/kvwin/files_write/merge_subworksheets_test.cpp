// Custom subworksheets through Merge Client File as the preparer uses it: two plans saved with the
// program's Save As, the one opened, the other merged into it with Merge (the file chosen in the
// file dialog, the placement's questions answered), and the merged plan's subworksheets compared
// with what each plan held.
#include <gtest/gtest.h>

#include <sodium.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/activities/KVK1SIGN.h"
#include "kvwin/files/KVCRYPT.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVNEWCLI.h"
#include "kvwin/files/KVOPEN.h"
#include "kvwin/files/KVRETRIEVE.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/plan/KVAPPLY.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "kvwin/worksheet/KVLAYOUT.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"

namespace {

using basic::Int16;

// The row the subworksheets here open: other adjustments (worksheet 3 row 26), an amount the
// preparer types.
constexpr Int16 kSubParentWs = 3, kSubParentRow = 26;

struct Sub_Row {
  Int16 type;
  std::string caption;
  double amount;  // in every column (entry rows only)
};

class Merged_Subworksheets : public Sample_Plan_Fixture {
 protected:
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    Init_K1_Row_Titles(2);  // the K-1 lines of the shipped message file, as at start-up
    Reset_File_Commands();
    Install_File_Command_Services();
    Header_Key_Source() = [] { return basic::Int32{1234567}; };  // the key the sample was written with
    Plan_Key_Limits_In_Use() = {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    gProgramVersion = "2017.4S";
    gInitialized = -1;
    File_Name_Dialog_Hook() = [this](Int16, File_Dialog_Settings& s, Int16, std::string&, Int16& cancelled) -> basic::Int32 {
      if (chosen_.empty()) cancelled = -1;
      else s.file_name = chosen_;
      return 0;
    };
    write_all(path("SAMPLE.KV"), read_all(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV"));
  }
  void TearDown() override {
    Column_Chooser_Show_Hook() = nullptr;
    Reset_Save_Commands();
    gInitialized = 0;
    Header_Key_Source() = Draw_Header_Key;
    Reset_Plan_Key_Limits();
    Reset_File_Commands();
    Sample_Plan_Fixture::TearDown();
  }
  void open(const std::string& name) {
    chosen_ = path(name);
    Shown_Message_Log().clear();
    Open_Client_File_Command();
  }
  void merge(const std::string& name) {
    chosen_ = path(name);
    Shown_Message_Log().clear();
    Merge_Client_File_Command();
  }
  void save_as(const std::string& name) {
    chosen_ = path(name);
    Save_Client_File_As();
    ASSERT_EQ(gLastDevError, 0);
  }
  static void new_client() {
    Shown_Message_Answer() = 7;  // the open plan's changes are not saved
    New_Client_File();
  }
  // The Assumptions dialog of the open plan: its cases, years and first year chosen, then OK.
  static void choose_layout(Int16 cases, Int16 years, Int16 first_year) {
    Assumptions_Form f;
    Assumptions_Load(f);
    Choose_Combo_Item(f, 1, static_cast<Int16>(cases - 1));
    Validate_Assumption_Combo(f, 1);
    Choose_Combo_Item(f, 2, static_cast<Int16>(years - 1));
    Validate_Assumption_Combo(f, 2);
    const auto year = std::find(f.items[3].begin(), f.items[3].end(), std::to_string(first_year));
    ASSERT_NE(year, f.items[3].end());
    Choose_Combo_Item(f, 3, static_cast<Int16>(year - f.items[3].begin()));
    Validate_Assumption_Combo(f, 3);
    Assumptions_OK(f);
    if (!f.unloaded) Assumptions_Cancel(f);
    Apply_Cases_Years_Layout();
  }
  static Custom_Ws_Record& record(Int16 sub) { return gCustomWsRecords(static_cast<Int16>(sub - gFirstCustomWs + 1)); }
  // A subworksheet of `rows` (the last one its total) in the first free subworksheet, in use.
  static Int16 make_subworksheet(const std::vector<Sub_Row>& rows, double& total) {
    Int16 sub = gFirstCustomWs;
    while (gWorksheetInUse(sub) != 0) ++sub;
    Clear_Custom_Ws_Scratch();
    total = 0;
    for (Int16 r = 1; r <= static_cast<Int16>(rows.size()); ++r) {
      const Sub_Row& s = rows[static_cast<size_t>(r - 1)];
      std::string caption = s.caption;
      caption.resize(36, ' ');
      gCustomWsScratch.RowType(r) = s.type;
      gCustomWsScratch.Caption(r) = caption;
      if (s.type == 0) {
        for (Int16 c = 1; c <= gColumnCount; ++c) gCustomWsScratch.Value(r, c) = s.amount;
        total += s.amount;
      }
    }
    const Int16 last = static_cast<Int16>(rows.size());
    for (Int16 c = 1; c <= gColumnCount; ++c) gCustomWsScratch.Value(last, c) = total;
    Int16 w = sub;
    Store_Custom_Ws_Record(w);
    Clear_Custom_Ws_Scratch();
    gWorksheetRowCount(sub) = last;
    gWorksheetInUse(sub) = -1;
    gPlanChanged = basic::True;
    return sub;
  }
  // Such a subworksheet under row `row` of worksheet `ws`, as the worksheet window leaves it: the
  // row fed, its amounts the total.
  static Int16 hang_subworksheet(Int16 ws, Int16 row, const std::vector<Sub_Row>& rows) {
    double total = 0;
    const Int16 sub = make_subworksheet(rows, total);
    gWorksheetInUse(ws) = -1;
    gWsFeedPairs(ws).Append(row, sub);
    gRowTypes(ws, row) = rtFed;
    for (Int16 c = 1; c <= gColumnCount; ++c) Put_Cell_Value(ws, row, c, total);
    return sub;
  }
  // A nonpassive activity with the K-1 amount on `line` in every column, posted as the K-1 window
  // posts it.
  static Int16 add_activity(const std::string& description, Int16 line, double amount) {
    const Int16 a = ++gActivityCount;
    Set_Activity_Text(a, 1, description);
    for (Int16 f : {1, 2, 3, 4, 5}) gActivityFlags(a, f) = 1;
    gActivityFlags(a, 6) = gActivityFlags(a, 7) = -1;
    Int16 block = 0, count = 0;
    Alloc_K1_Block(a, block);
    Get_K1_Line_Values(block, line, gK1LineBuffer, count);
    for (Int16 c = 1; c <= gColumnCount; ++c) gK1LineBuffer(c) = amount;
    Log_Row_Sign_Fixes(a, line, gColumnCount, block);
    gPlanChanged = basic::True;
    return a;
  }
  static double k1(Int16 a, Int16 line, Int16 c) {
    Int16 block = 0;
    Get_K1_Block(a, block);
    return block == 0 ? 0 : gK1Blocks(block, c, line);
  }
  // A passive rental with one item (Other Ordinary, not disposed of): its current income and its
  // AMT adjustment (the item's second row) in every column. Returns the item's slot.
  static Int16 add_rental_item(double current, double amt) {
    const Int16 a = ++gActivityCount;
    Set_Activity_Text(a, 1, "Harbor Rentals");
    const Int16 flags[8] = {0, 1, 1, 1, 2, 1, 1, -1};  // Passive Yes, the others No, Trade N/A
    for (Int16 f = 1; f <= 7; ++f) gActivityFlags(a, f) = flags[f];
    const Int16 slot = ++gActivityItemCount;
    gItemActivity(slot) = a;
    gItemFlags(slot, 1) = 2;
    gItemFlags(slot, 2) = 1;
    Set_Activity_Text(slot, 2, "Unit A");
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      gActivityValues(slot, 1, c) = current;
      gActivityValues(slot, 2, c) = amt;
    }
    gWorksheetInUse(static_cast<Int16>(kFirstItemWindow - 1 + slot)) = -1;
    gPlanChanged = basic::True;
    return slot;
  }
  // The subworksheets in use, by number.
  static std::vector<Int16> subworksheets() {
    std::vector<Int16> in_use;
    for (Int16 s = gFirstCustomWs; s <= gLastCustomWs; ++s)
      if (gWorksheetInUse(s) != 0 && gWorksheetRowCount(s) > 0) in_use.push_back(s);
    return in_use;
  }
  // The row of subworksheet `sub` whose caption is `caption`, 0 when none.
  static Int16 row_named(Int16 sub, const std::string& caption) {
    for (Int16 r = 1; r <= gWorksheetRowCount(sub); ++r)
      if (basic::Trim(record(sub).Caption(r)) == caption) return r;
    return 0;
  }
  std::string chosen_;
};

// A merged plan of one case of 2019, with a subworksheet listing its interest, into the sample (two
// cases, 2016 to 2018): Yes to the question whether its case is to appear in case 2 as well. The
// subworksheet's rows without amounts (its blank row and its total) are read as they were saved,
// and its interest row comes into 2019 of both cases (the merge of any file with a subworksheet
// and this answer used to be refused as a damaged file).
TEST_F(Merged_Subworksheets, AMergedFilesLastCaseRepeatedKeepsItsSubworksheetsRows) {
  new_client();
  choose_layout(1, 1, 2019);
  ASSERT_EQ(gColumnCount, 1);
  hang_subworksheet(kSubParentWs, kSubParentRow, {{0, "Harbor Savings", 250}, {3, "", 0}, {1, "Total", 0}});
  save_as("MERGED.KV");
  new_client();
  open("SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  ASSERT_TRUE(subworksheets().empty());
  Shown_Message_Answer() = ansYes;
  merge("MERGED.KV");
  Shown_Message_Answer() = 1;
  ASSERT_EQ(count_of(790), 1);
  EXPECT_NE(parameter_of(790).find("data from case 1 to also appear in case 2?"), std::string::npos)
      << parameter_of(790);
  EXPECT_EQ(count_of(91), 0);
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  ASSERT_EQ(gNumCases, 2);
  ASSERT_EQ(gNumYears, 4);
  const std::vector<Int16> subs = subworksheets();
  ASSERT_EQ(subs.size(), 1u);
  const Int16 sub = subs[0];
  EXPECT_EQ(gWsFeedPairs(kSubParentWs).Find_Second(kSubParentRow), sub);
  const Int16 savings = row_named(sub, "Harbor Savings");
  ASSERT_NE(savings, 0);
  EXPECT_NE(row_named(sub, "Total"), 0);
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(record(sub).Value(savings, c), c == 4 || c == 8 ? 250 : 0);  // 2019 of case 1 and of case 2
  }
}

// The same merge: the merged subworksheet's total reaches the row it now feeds, in 2019 of both
// cases, as when the merged plan is opened from its file (it stayed 0, and the row with it, so the
// merged amount did not count in the plan).
TEST_F(Merged_Subworksheets, AMergedSubworksheetsTotalReachesItsRow) {
  new_client();
  choose_layout(1, 1, 2019);
  hang_subworksheet(kSubParentWs, kSubParentRow, {{0, "Harbor Savings", 250}, {3, "", 0}, {1, "Total", 0}});
  save_as("MERGED.KV");
  new_client();
  open("SAMPLE.KV");
  Shown_Message_Answer() = ansYes;
  merge("MERGED.KV");
  Shown_Message_Answer() = 1;
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  const std::vector<Int16> subs = subworksheets();
  ASSERT_EQ(subs.size(), 1u);
  const Int16 total = row_named(subs[0], "Total");
  ASSERT_NE(total, 0);
  Run_Calculation();
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    SCOPED_TRACE(c);
    const double merged = c == 4 || c == 8 ? 250 : 0;
    EXPECT_EQ(record(subs[0]).Value(total, c), merged);
    EXPECT_EQ(gCellValues(kSubParentWs, kSubParentRow, c), merged);
  }
}

// The sample's plan lists its other adjustments on a subworksheet; a plan of one case of the sample's years
// with the same subworksheet (the same rows, another amount) is merged over the second case only
// (Yes to overwriting, the second case ticked in the chooser). The merged copy folds back into the
// plan's subworksheet: its amount in the second case's columns (4 to 6), the first case's columns
// (1 to 3) as the plan had them (they used to be taken from the merged copy, which holds nothing
// there).
TEST_F(Merged_Subworksheets, AnOverwriteOfOneCaseKeepsTheOtherCasesSubworksheetAmounts) {
  const std::vector<Sub_Row> rows = {{0, "Harbor Savings", 0}, {3, "", 0}, {1, "Total", 0}};
  std::vector<Sub_Row> merged_rows = rows, open_rows = rows;
  merged_rows[0].amount = 5000;
  open_rows[0].amount = 120;
  new_client();
  choose_layout(1, 3, 2016);
  hang_subworksheet(kSubParentWs, kSubParentRow, merged_rows);
  save_as("MERGED.KV");
  new_client();
  open("SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  ASSERT_EQ(gColumnCount, 6);
  const Int16 sub = hang_subworksheet(kSubParentWs, kSubParentRow, open_rows);
  save_as("OPEN.KV");
  int chooser_shown = 0;
  Column_Chooser_Show_Hook() = [&](Eliminate_Cases_Form& form) {
    if (++chooser_shown > 1) return Eliminate_Cases_Cancel(form);
    form.checked[2] = true;
    Eliminate_Cases_Click(form, 2);
    EXPECT_TRUE(Eliminate_Cases_OK(form));
  };
  Shown_Message_Answer() = ansYes;
  merge("MERGED.KV");
  Column_Chooser_Show_Hook() = nullptr;
  Shown_Message_Answer() = 1;
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  EXPECT_EQ(chooser_shown, 1);
  ASSERT_EQ(gNumCases, 2);
  ASSERT_EQ(gColumnCount, 6);
  EXPECT_EQ(subworksheets(), std::vector<Int16>{sub}) << "the merged copy folded back";
  const Int16 savings = row_named(sub, "Harbor Savings");
  ASSERT_EQ(savings, 1);
  EXPECT_EQ(row_named(sub, "Merged Amount"), 0);
  for (Int16 c = 1; c <= 6; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(record(sub).Value(savings, c), c <= 3 ? 120 : 5000);
    EXPECT_EQ(gCellValues(kSubParentWs, kSubParentRow, c), c <= 3 ? 120 : 5000) << "the row takes the new total";
  }
}

// The sample with other adjustments of 40 typed in every column, and the plan of one case of 2019
// whose subworksheet lists them merged into it (Yes to repeating its case in case 2): the row now
// takes the subworksheet's total, so the sample's 40 move into a "Merged Amount" row of the merged
// subworksheet in every column the sample's cases hold (2016 to 2018 of both cases: columns 1 to 3
// and 5 to 7), and the row takes them back with the subworksheet's total. Only the columns up to
// the merged file's own count (two with the repeated case) used to move; the others stayed on the
// row and were lost when the subworksheet's total reached it.
TEST_F(Merged_Subworksheets, APlanRowsAmountsMoveIntoTheMergedSubworksheetInEveryColumn) {
  new_client();
  choose_layout(1, 1, 2019);
  hang_subworksheet(kSubParentWs, kSubParentRow, {{0, "Harbor Savings", 250}, {3, "", 0}, {1, "Total", 0}});
  save_as("MERGED.KV");
  new_client();
  open("SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  for (Int16 c = 1; c <= gColumnCount; ++c) Put_Cell_Value(kSubParentWs, kSubParentRow, c, 40);
  gWorksheetInUse(kSubParentWs) = -1;
  gPlanChanged = basic::True;
  save_as("OPEN.KV");
  Shown_Message_Answer() = ansYes;
  merge("MERGED.KV");
  Shown_Message_Answer() = 1;
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  ASSERT_EQ(gColumnCount, 8);
  const std::vector<Int16> subs = subworksheets();
  ASSERT_EQ(subs.size(), 1u);
  const Int16 sub = subs[0], savings = row_named(sub, "Harbor Savings"), kept = row_named(sub, "Merged Amount");
  ASSERT_NE(savings, 0);
  ASSERT_NE(kept, 0);
  for (Int16 c = 1; c <= 8; ++c) {
    SCOPED_TRACE(c);
    const bool merged_column = c == 4 || c == 8;
    EXPECT_EQ(record(sub).Value(kept, c), merged_column ? 0 : 40);
    EXPECT_EQ(record(sub).Value(savings, c), merged_column ? 250 : 0);
    EXPECT_EQ(gCellValues(kSubParentWs, kSubParentRow, c), merged_column ? 250 : 40) << "the subworksheet's total";
  }
}

// The sample's partnership holds 1,000 on K-1 line 2 in every column; the plan it is merged with
// is the sample with the same partnership, whose line 2 lists a rent of 300 on a subworksheet. The
// merged file's two cases come after the sample's (columns 7 to 12) with the subworksheet, which now
// feeds the line in every column: the plan's 1,000 move into a "Merged Amount" row of it, so the
// line and the row it posts to keep them in the sample's cases (they used to be replaced by the
// subworksheet's total there, which held none of them).
TEST_F(Merged_Subworksheets, AKOneLinesAmountsMoveIntoTheMergedSubworksheetUnderIt) {
  open("SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  const Int16 target = gK1LineTargets(2), tw = static_cast<Int16>(target / 100), tr = static_cast<Int16>(target % 100);
  ASSERT_GE(tw, 1);
  double sample_row[7] = {};
  for (Int16 c = 1; c <= 6; ++c) sample_row[c] = gCellValues(tw, tr, c);
  const Int16 a = add_activity("Harbor Rentals LLC", 2, 300);
  double total = 0;
  const Int16 sub = make_subworksheet({{0, "Harbor rent", 300}, {3, "", 0}, {1, "Total", 0}}, total);
  gItemPaths(a).Append(3, sub);  // K-1 line 2 is row 3 of the K-1 worksheet
  save_as("MERGED.KV");
  new_client();
  open("SAMPLE.KV");
  add_activity("Harbor Rentals LLC", 2, 1000);
  save_as("OPEN.KV");
  merge("MERGED.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  ASSERT_EQ(gColumnCount, 12);
  ASSERT_EQ(gActivityCount, 1);
  const Int16 merged_sub = gItemPaths(1).Find_Second(3);
  ASSERT_GE(merged_sub, gFirstCustomWs);
  const Int16 rent = row_named(merged_sub, "Harbor rent"), kept = row_named(merged_sub, "Merged Amount");
  ASSERT_NE(rent, 0);
  ASSERT_NE(kept, 0);
  for (Int16 c = 1; c <= 6; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(record(merged_sub).Value(kept, c), 1000);
    EXPECT_EQ(record(merged_sub).Value(kept, c + 6), 0);
    EXPECT_EQ(record(merged_sub).Value(rent, c), 0);
    EXPECT_EQ(record(merged_sub).Value(rent, c + 6), 300);
    EXPECT_EQ(k1(1, 2, c), 1000);
    EXPECT_EQ(k1(1, 2, c + 6), 300);
    EXPECT_EQ(gCellValues(tw, tr, c), sample_row[c] + 1000);
    EXPECT_EQ(gCellValues(tw, tr, c + 6), sample_row[c] + 300);
  }
}

// The same when the open plan's line 2 opens a subworksheet that is not active (its rows hold
// nothing, and the line keeps the amount typed on it): the merged subworksheet hangs under a new
// "Merged Amount" row of that subworksheet, which it makes active, and the line's 1,000 move into a
// "Merged Amount" row of the merged subworksheet, so that the line and its row keep them (the
// inactive subworksheet's total, which held none of them, used to replace them).
TEST_F(Merged_Subworksheets, AKOneLinesAmountsUnderAnInactiveSubworksheetMoveIntoTheMergedOne) {
  open("SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  const Int16 target = gK1LineTargets(2), tw = static_cast<Int16>(target / 100), tr = static_cast<Int16>(target % 100);
  ASSERT_GE(tw, 1);
  double sample_row[7] = {};
  for (Int16 c = 1; c <= 6; ++c) sample_row[c] = gCellValues(tw, tr, c);
  const Int16 a = add_activity("Harbor Rentals LLC", 2, 300);
  double total = 0;
  const Int16 sub = make_subworksheet({{0, "Harbor rent", 300}, {3, "", 0}, {1, "Total", 0}}, total);
  gItemPaths(a).Append(3, sub);  // K-1 line 2 is row 3 of the K-1 worksheet
  save_as("MERGED.KV");
  new_client();
  open("SAMPLE.KV");
  const Int16 open_a = add_activity("Harbor Rentals LLC", 2, 1000);
  const Int16 spare = make_subworksheet({{0, "Spare", 0}, {3, "", 0}, {1, "Total", 0}}, total);
  gWorksheetInUse(spare) = 1;  // nothing entered: not active
  gItemPaths(open_a).Append(3, spare);
  save_as("OPEN.KV");
  new_client();
  open("OPEN.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  ASSERT_EQ(gItemPaths(1).Find_Second(3), spare);
  ASSERT_EQ(gWorksheetInUse(spare), 1);
  ASSERT_EQ(k1(1, 2, 1), 1000);
  merge("MERGED.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  ASSERT_EQ(gColumnCount, 12);
  ASSERT_EQ(gActivityCount, 1);
  ASSERT_EQ(gItemPaths(1).Find_Second(3), spare);
  const Int16 hung = row_named(spare, "Merged Amount");
  ASSERT_NE(hung, 0);
  const Int16 merged_sub = gWsFeedPairs(spare).Find_Second(hung);
  ASSERT_GE(merged_sub, gFirstCustomWs);
  EXPECT_EQ(gWorksheetInUse(spare), -1);
  const Int16 rent = row_named(merged_sub, "Harbor rent"), kept = row_named(merged_sub, "Merged Amount");
  ASSERT_NE(rent, 0);
  ASSERT_NE(kept, 0);
  for (Int16 c = 1; c <= 6; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(record(merged_sub).Value(kept, c), 1000);
    EXPECT_EQ(record(merged_sub).Value(kept, c + 6), 0);
    EXPECT_EQ(record(merged_sub).Value(rent, c + 6), 300);
    EXPECT_EQ(k1(1, 2, c), 1000);
    EXPECT_EQ(k1(1, 2, c + 6), 300);
    EXPECT_EQ(gCellValues(tw, tr, c), sample_row[c] + 1000);
    EXPECT_EQ(gCellValues(tw, tr, c + 6), sample_row[c] + 300);
  }
}

// A merged file whose subworksheet under other adjustments lists a rental whose amount comes from a
// subworksheet of its own, into the sample whose other adjustments already open a subworksheet of
// the same number: the merged outer subworksheet takes another number, and the inner one hangs
// under it, not under the row of the same number of the sample's subworksheet (where it used to go).
TEST_F(Merged_Subworksheets, ANestedMergedSubworksheetHangsUnderItsRenumberedParent) {
  open("SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  const Int16 outer = hang_subworksheet(kSubParentWs, kSubParentRow, {{2, "Dockside rentals", 0}, {3, "", 0}, {1, "Total", 0}});
  double total = 0;
  const Int16 inner = make_subworksheet({{0, "Unit A rent", 250}, {3, "", 0}, {1, "Total", 0}}, total);
  gWsFeedPairs(outer).Append(1, inner);
  for (Int16 c = 1; c <= gColumnCount; ++c) record(outer).Value(1, c) = record(outer).Value(3, c) = total;
  save_as("MERGED.KV");
  ASSERT_NE(read_all(path("MERGED.KV")).find("\r\nCW " + std::to_string(inner) + " " + std::to_string(outer) + "01\r\n"),
            std::string::npos);
  new_client();
  open("SAMPLE.KV");
  const Int16 own = hang_subworksheet(kSubParentWs, kSubParentRow, {{0, "Bank interest", 40}, {3, "", 0}, {1, "Total", 0}});
  ASSERT_EQ(own, outer);
  save_as("OPEN.KV");
  merge("MERGED.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  ASSERT_EQ(gColumnCount, 12);
  EXPECT_EQ(gWsFeedPairs(own).Find_Second(1), 0) << "the sample's bank interest opens nothing";
  const std::vector<Int16> subs = subworksheets();
  ASSERT_EQ(subs.size(), 3u);
  Int16 merged_outer = 0, merged_inner = 0;
  for (Int16 s : subs)
    if (row_named(s, "Dockside rentals") != 0) merged_outer = s;
    else if (row_named(s, "Unit A rent") != 0) merged_inner = s;
  ASSERT_NE(merged_outer, 0);
  ASSERT_NE(merged_inner, 0);
  EXPECT_NE(merged_outer, own);
  EXPECT_EQ(gWsFeedPairs(merged_outer).Find_Second(row_named(merged_outer, "Dockside rentals")), merged_inner);
  EXPECT_EQ(record(merged_inner).Value(row_named(merged_inner, "Unit A rent"), 7), 250);
}

// The sample's rental item has an AMT adjustment of 300 in every column; the plan merged with it
// is the sample with the same item, whose AMT adjustment of 400 is listed on a subworksheet. The
// merged cases come after the sample's (columns 7 to 12) and the subworksheet now feeds the item's
// row in every column: the sample's 300 move into a "Merged Amount" row of it and the row keeps
// them (they used to be replaced by the subworksheet's total, which held none of them there).
TEST_F(Merged_Subworksheets, AnItemRowsAmountsMoveIntoTheMergedSubworksheetUnderIt) {
  open("SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  const Int16 slot = add_rental_item(1500, 400);
  double total = 0;
  const Int16 sub = make_subworksheet({{0, "Depreciation difference", 400}, {3, "", 0}, {1, "Total", 0}}, total);
  gWsFeedPairs(static_cast<Int16>(kFirstItemWindow - 1 + slot)).Append(2, sub);  // the AMT adjustment row
  gItemColumnStates(slot, 2) = rtFed;
  save_as("MERGED.KV");
  new_client();
  open("SAMPLE.KV");
  add_rental_item(1000, 300);
  save_as("OPEN.KV");
  merge("MERGED.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  ASSERT_EQ(gColumnCount, 12);
  ASSERT_EQ(gActivityItemCount, 1);
  const Int16 merged_sub = gWsFeedPairs(kFirstItemWindow).Find_Second(2);
  ASSERT_GE(merged_sub, gFirstCustomWs);
  const Int16 listed = row_named(merged_sub, "Depreciation difference"), kept = row_named(merged_sub, "Merged Amount");
  ASSERT_NE(listed, 0);
  ASSERT_NE(kept, 0);
  for (Int16 c = 1; c <= 6; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(record(merged_sub).Value(kept, c), 300);
    EXPECT_EQ(record(merged_sub).Value(kept, c + 6), 0);
    EXPECT_EQ(record(merged_sub).Value(listed, c + 6), 400);
    EXPECT_EQ(gActivityValues(1, 2, c), 300);
    EXPECT_EQ(gActivityValues(1, 2, c + 6), 400);
    EXPECT_EQ(gActivityValues(1, 1, c), 1000);
    EXPECT_EQ(gActivityValues(1, 1, c + 6), 1500);
  }
}

}  // namespace
