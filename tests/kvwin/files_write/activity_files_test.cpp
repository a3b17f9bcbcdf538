// Activities through the file commands as the preparer uses them: the plan saved with Save, a new
// client started, the file opened again with Open (or merged into another plan with Merge), and the
// plan's tables and calculated tax compared with the ones it had.
#include <gtest/gtest.h>

#include <sodium.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "kvwin/activities/KVACTREC.h"
#include "kvwin/activities/KVACTRULES.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/activities/KVK1SIGN.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/files/KVCRYPT.h"
#include "kvwin/files/KVDESKTOP.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVNEWCLI.h"
#include "kvwin/files/KVOPEN.h"
#include "kvwin/files/KVRETRIEVE.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/plan/KVAPPLY.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "kvwin/worksheet/KVLAYOUT.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"

namespace {

using basic::Int16;

class Activity_Files : public Sample_Plan_Fixture {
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
    // The window layer's part of a saved desktop: an activity's K-1 or item window builds its
    // grid from the activity's tables as it opens.
    Desktop_Hooks().open_window = [](Int16, Int16 item_window) -> Int16 {
      if (item_window >= kFirstItemWindow && item_window <= gLastItemWindow) Show_Activity_Items(item_window);
      return 0;
    };
  }
  void TearDown() override {
    Desktop_Hooks().open_window = nullptr;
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
  // A new client, as the preparer starts one before opening the next plan.
  static void new_client() {
    Shown_Message_Answer() = 7;  // the open plan's changes are not saved
    New_Client_File();
  }
  // A nonpassive activity (Passive No, Active Real Estate No, Pre-Enactment No, < 10% Owner No,
  // PTP No) with the K-1 amount on `line` in every column, posted as the K-1 window posts it.
  // `owner` 2 makes it a < 10% owner's.
  static Int16 add_activity(const std::string& description, Int16 line, double amount, Int16 owner = 1) {
    const Int16 a = ++gActivityCount;
    Set_Activity_Text(a, 1, description);
    for (Int16 f : {1, 2, 3, 4, 5}) gActivityFlags(a, f) = 1;
    gActivityFlags(a, 3) = owner;
    gActivityFlags(a, 6) = gActivityFlags(a, 7) = -1;
    Int16 block = 0;
    Alloc_K1_Block(a, block);
    Int16 count = 0;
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
  // What the user sees of the plan: every worksheet's amounts, the activities with their K-1 lines,
  // and the calculated figures, after a calculation.
  static std::string tables() {
    Run_Calculation();
    std::string t;
    auto num = [](double v) { return basic::Str(v); };
    t += "layout" + num(gNumCases) + num(gNumYears) + num(gFirstYear) + "\n";
    for (Int16 w = 1; w <= 190; ++w)
      for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r)
        for (Int16 c = 1; c <= gColumnCount; ++c)
          if (gCellValues(w, r, c) != 0) t += num(w) + num(r) + num(c) + "=" + num(gCellValues(w, r, c)) + "\n";
    for (Int16 a = 1; a <= gActivityCount; ++a) {
      std::string name;
      Get_Activity_Text(a, 1, name);
      t += "activity" + num(a) + " " + name;
      for (Int16 f = 1; f <= 7; ++f) t += num(gActivityFlags(a, f));
      t += "\n";
      for (Int16 line = 1; line <= kK1Lines; ++line)
        for (Int16 c = 1; c <= gColumnCount; ++c)
          if (k1(a, line, c) != 0) t += " line" + num(line) + num(c) + "=" + num(k1(a, line, c)) + "\n";
    }
    return t;
  }
  int line_errors() const { return count_of(528) + count_of(600); }
  // K-1 line 2 of activity `a` listed on the first custom subworksheet: a typed row "Harbor rent"
  // of 300 in every column, with `blank_row` the blank row before the total, and the total row.
  static Int16 list_line_two(Int16 a, bool blank_row) {
    const Int16 sub = gFirstCustomWs;
    Clear_Custom_Ws_Scratch();
    std::vector<std::pair<Int16, std::string>> rows = {{0, "Harbor rent"}};
    if (blank_row) rows.push_back({3, ""});
    rows.push_back({1, "Total"});
    for (Int16 r = 1; r <= static_cast<Int16>(rows.size()); ++r) {
      std::string caption = rows[static_cast<size_t>(r - 1)].second;
      caption.resize(36, ' ');
      gCustomWsScratch.RowType(r) = rows[static_cast<size_t>(r - 1)].first;
      gCustomWsScratch.Caption(r) = caption;
    }
    const Int16 total = static_cast<Int16>(rows.size());
    for (Int16 c = 1; c <= gColumnCount; ++c) gCustomWsScratch.Value(1, c) = gCustomWsScratch.Value(total, c) = 300;
    Int16 w = sub;
    Store_Custom_Ws_Record(w);
    Clear_Custom_Ws_Scratch();
    gWorksheetRowCount(sub) = total;
    gWorksheetInUse(sub) = -1;
    gItemPaths(a).Append(3, sub);  // K-1 line 2 is row 3 of the K-1 worksheet
    return sub;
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
  // The plan's activity of that description, 0 when none.
  static Int16 activity_named(const std::string& description) {
    for (Int16 a = 1; a <= gActivityCount; ++a) {
      std::string name;
      Get_Activity_Text(a, 1, name);
      if (basic::Trim(name) == description) return a;
    }
    return 0;
  }
  // The sample with the partnership of the open plan, saved as OPEN.KV, and MERGED.KV merged into it.
  void merge_into_open_plan() {
    new_client();
    open("SAMPLE.KV");
    add_activity("Whitlock Partners LP", 1, 20000);
    save_as("OPEN.KV");
    merge("MERGED.KV");
  }
  std::string chosen_;
};

// The sample couple (2016 to 2018, two cases) with a partnership's K-1: 20,000 of ordinary business
// income on line 1, nothing typed on line 7 (the qualified dividends). Adjusted gross income rises
// by the 20,000: in 2016 186,078 + 20,000 = 206,078 (the sample's 2016 Form 1040 line 37 by hand,
// see the load test). In 2018 the calculation gives the activity its qualified business income
// deduction on its copy of the qualified business income worksheet: 20 % of 20,000 = 4,000 (2018
// Form 1040 instructions, Qualified Business Income Deduction Simplified Worksheet, lines 2 to 5;
// the couple is under the 315,000 threshold). The deduction is not put on line 7, where it would be
// saved as qualified dividends and raise AGI by 4,000 when the plan is opened: saved and opened
// again in a new program state, the plan is the same, every worksheet row is read without a
// question, and the tax is the same.
TEST_F(Activity_Files, AKOnesQualifiedBusinessIncomeDeductionIsNotSavedAsAnAmountAndThePlanOpensAsItWas) {
  open("SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  const Int16 a = add_activity("Whitlock Partners LP", 1, 20000);
  const std::string before = tables();
  EXPECT_EQ(gCellValues(1, 6, 1), 206078);
  EXPECT_EQ(gItemStore188(a, 19, 3), 4000);  // 2018, case 1
  EXPECT_EQ(gItemStore188(a, 19, 6), 4000);  // 2018, case 2
  for (Int16 c = 1; c <= gColumnCount; ++c) EXPECT_EQ(k1(a, kQualifiedDividendsK1Line, c), 0) << c;
  save_as("PARTNERS.KV");
  const std::string file = read_all(path("PARTNERS.KV"));
  const size_t np = file.find("\r\nNP\r\n");
  ASSERT_NE(np, std::string::npos) << file;
  EXPECT_EQ(file.find("\r\n 7 ", np), std::string::npos) << "no qualified dividends were typed";

  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    new_client();
    open("PARTNERS.KV");
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    EXPECT_EQ(line_errors(), 0) << gBadLineText;
    EXPECT_EQ(tables(), before);
    EXPECT_EQ(gCellValues(1, 6, 1), 206078);
    EXPECT_EQ(gItemStore188(1, 19, 3), 4000);
    // Saved again after its calculation, the file still holds no line 7.
    gPlanChanged = basic::True;
    Save_Client_File();
    EXPECT_EQ(read_all(path("PARTNERS.KV")).find("\r\n 7 ", np), std::string::npos);
  }
}

// A new client's 2018 plan, married filing jointly, with wages of 90,000 and a partnership's K-1 of
// 20,000 on line 1 and 1,000 of qualified dividends typed on line 7 in each case. The calculation
// keeps the typed dividends on line 7, and they are saved and read back with the activity: AGI is
// 90,000 + 20,000 + 1,000 = 111,000 before and after the open (2018 Form 1040 line 7; qualified
// dividends are part of the ordinary dividends of line 3b), and the qualified business income
// deduction is 20 % of the 20,000 = 4,000 (Qualified Business Income Deduction Simplified
// Worksheet, lines 2 to 5: below 20 % of the 87,000 of taxable income before it, 111,000 less the
// 24,000 standard deduction). (The deduction replaced the dividends on line 7, and the file left
// the line out: the dividends were gone from the plan opened again.)
TEST_F(Activity_Files, QualifiedDividendsTypedOnAKOneStayWithTheActivityThroughTheCalculationAndTheFile) {
  new_client();
  plan(2, 1, 2018);
  for (Int16 c = 1; c <= gColumnCount; ++c) Put_Cell_Value(1, 1, c, 2);  // married filing jointly
  Activate_Worksheet(basic::Str(9));  // the wages worksheet, as its window opens it
  for (Int16 c = 1; c <= gColumnCount; ++c) Put_Cell_Value(9, 1, c, 90000);
  const Int16 a = add_activity("Whitlock Partners LP", 1, 20000);
  Int16 block = 0;
  Get_K1_Block(a, block);
  for (Int16 c = 1; c <= gColumnCount; ++c) gK1LineBuffer(c) = 1000;
  Log_Row_Sign_Fixes(a, kQualifiedDividendsK1Line, gColumnCount, block);
  const std::string before = tables();
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    EXPECT_EQ(gCellValues(1, 6, c), 111000) << c;
    EXPECT_EQ(k1(a, kQualifiedDividendsK1Line, c), 1000) << c;
    EXPECT_EQ(gItemStore188(a, 19, c), 4000) << c;
  }
  save_as("DIVIDENDS.KV");
  const std::string file = read_all(path("DIVIDENDS.KV"));
  EXPECT_NE(file.find("\r\n 7 1000 1000\r\n"), std::string::npos) << file;
  new_client();
  open("DIVIDENDS.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  EXPECT_EQ(line_errors(), 0) << gBadLineText;
  EXPECT_EQ(tables(), before);
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    EXPECT_EQ(gCellValues(1, 6, c), 111000) << c;
    EXPECT_EQ(k1(1, kQualifiedDividendsK1Line, c), 1000) << c;
  }
}

// The sample with a partnership whose K-1 has 20,000 on line 1 and whose qualified business income
// worksheet is in use (an amount typed on its first input row), beside a passive rental with one
// rent item and no K-1: saved with Save As and opened in a new program state, the plan opens
// without a notice and holds both activities as they were. (The worksheet's rows were saved after
// every activity, the rental's among them, where its file has no K-1 lines: the plan was refused.)
TEST_F(Activity_Files, ARentalWithoutAK1SavedBesideAQualifiedBusinessWorksheetOpensAgain) {
  open("SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  const Int16 partners = add_activity("Whitlock Partners LP", 1, 20000);
  gWorksheetInUse(188) = -1;  // the worksheet in use, as a plan that holds its rows opens it
  Int16 input_row = 0;
  for (Int16 r = 2; r <= gWorksheetRowCount(188) && input_row == 0; ++r) {
    Int16 type = -1;
    Get_Row_Type(188, r, type);
    if (type == 0) input_row = r;
  }
  ASSERT_NE(input_row, 0);
  for (Int16 c = 1; c <= gColumnCount; ++c) gItemStore188(partners, input_row, c) = 12000;
  const Int16 rental = ++gActivityCount;
  Set_Activity_Text(rental, 1, "Harbor Rentals");
  const Int16 flags[8] = {0, 1, 1, 1, 2, 1, 1, -1};  // Passive Yes, the others No, Trade N/A
  for (Int16 f = 1; f <= 7; ++f) gActivityFlags(rental, f) = flags[f];
  const Int16 slot = ++gActivityItemCount;
  gItemActivity(slot) = rental;
  gItemFlags(slot, 1) = 2;
  gItemFlags(slot, 2) = 1;
  Set_Activity_Text(slot, 2, "Unit A rent");
  for (Int16 c = 1; c <= gColumnCount; ++c) gActivityValues(slot, 1, c) = 9000;
  gWorksheetInUse(static_cast<Int16>(kFirstItemWindow - 1 + slot)) = -1;
  // The passive worksheets, as the window puts them in use when the rental is made passive.
  Shown_Message_Answer() = 1;
  Int16 answer = 0;
  Apply_Activity_Type_Rules(answer);
  gPlanChanged = basic::True;
  // The plan as the user sees it, and each activity's copy of the worksheet (the worksheet's own
  // cells show the activity whose window was open last, which a new start leaves unset).
  auto store188 = [] {
    std::string t;
    for (Int16 a = 1; a <= gActivityCount; ++a)
      for (Int16 r = 1; r <= gWorksheetRowCount(188); ++r)
        for (Int16 c = 1; c <= gColumnCount; ++c)
          if (gItemStore188(a, r, c) != 0)
            t += basic::Str(a) + basic::Str(r) + basic::Str(c) + "=" + basic::Str(gItemStore188(a, r, c)) + "\n";
    return t;
  };
  auto seen = [&store188] {
    std::string t;
    std::istringstream lines(tables());
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(" 188 ", 0) != 0) t += line + "\n";
    return t + store188();
  };
  const std::string before = seen();
  save_as("RENTAL.KV");
  new_client();
  ASSERT_EQ(gActivityCount, 0);
  open("RENTAL.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  EXPECT_EQ(count_of(600), 0);
  ASSERT_EQ(gActivityCount, 2);
  ASSERT_EQ(gActivityItemCount, 1);
  EXPECT_EQ(gItemActivity(1), activity_named("Harbor Rentals"));
  for (Int16 c = 1; c <= gColumnCount; ++c) EXPECT_EQ(gActivityValues(1, 1, c), 9000) << c;
  EXPECT_EQ(gItemStore188(activity_named("Whitlock Partners LP"), input_row, 1), 12000);
  EXPECT_EQ(seen(), before);
}

// A new client's 2018 plan with the dividends typed on Income Summary (worksheet 3 row 2: the
// dividends worksheet is not used) and the same partnership: saved and opened again, every row the
// preparer typed is read back without a question, and the plan is the one saved. (Line 7 posted
// into the qualified dividends at the open put the dividends worksheet in use, so the typed
// dividends were refused as a calculated row.)
TEST_F(Activity_Files, ANewPlansTypedRowsOpenWithoutAQuestionBesideAnActivity) {
  new_client();
  plan(1, 1, 2018);
  Put_Cell_Value(1, 1, 1, 2);  // married filing jointly
  Put_Cell_Value(3, 2, 1, 1500);
  Activate_Worksheet(basic::Str(9));  // the wages worksheet, as its window opens it
  Put_Cell_Value(9, 1, 1, 90000);
  const Int16 a = add_activity("Whitlock Partners LP", 1, 20000);
  const std::string before = tables();
  // 2018 Form 1040: wages 90,000 + dividends 1,500 + partnership income 20,000 = AGI 111,500
  // (line 7); the Qualified Business Income Deduction Simplified Worksheet gives 20 % of the 20,000
  // = 4,000, below 20 % of the 87,500 of taxable income before it (111,500 - 24,000 standard
  // deduction).
  ASSERT_EQ(gCellValues(1, 6, 1), 111500);
  ASSERT_EQ(gItemStore188(a, 19, 1), 4000);
  save_as("NEWPLAN.KV");
  new_client();
  open("NEWPLAN.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  EXPECT_EQ(line_errors(), 0) << gBadLineText;
  EXPECT_EQ(gCellValues(3, 2, 1), 1500);
  EXPECT_EQ(tables(), before);
}

// Damaged activity records of a plan file end the open with the damaged-file notice, and the plan
// that was open stays; an activity with nothing after its "PD" line is left out.
TEST_F(Activity_Files, DamagedActivityRecordsAreRefusedAndTheOpenPlanStays) {
  open("SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  add_activity("Whitlock Partners LP", 1, 20000);
  save_as("PARTNERS.KV");
  const std::string good = read_all(path("PARTNERS.KV"));
  const size_t ia = good.find("\r\nIA\r\n");
  ASSERT_NE(ia, std::string::npos);
  const size_t end = good.find("\r\n\r\n", ia);
  ASSERT_NE(end, std::string::npos);
  const std::string activity = good.substr(ia + 2, end - ia);  // "IA" .. the last line of the block
  const std::string passive_head = "IA\r\nRental duplex\r\n 2 1 1 2 1 1 -1,\r\nPD\r\n";
  struct Case {
    const char* what;
    std::string block;  // the activities block, its closing empty line included
    bool opens;
  } const cases[] = {
      {"a passive activity with nothing after its PD line, at the end of the block", passive_head + "\r\n", false},
      {"the same before the next activity: it is left out", passive_head + activity + "\r\n", true},
      {"the same, with its item window and its K-1 window saved open",
       passive_head + activity + "\r\nDT 84 214 1 0 0 0 9000 6000 0 0 0 0\r\nDT 64 214 1 0 0 0 9000 6000 0 0 0 0\r\n", true},
      {"a window of an item the plan does not hold", activity + "\r\nDT 84 240 3 0 0 0 9000 6000 0 0 0 0\r\n", true},
      {"a K-1 amount of 1E+308",
       "IA\r\nBig\r\n 1 1 1 1 1 -1 -1,\r\nNP\r\n 1 1E+308 0 0 0 0 0\r\n\r\n", false},
      {"a K-1 amount of 309 digits",
       "IA\r\nBig\r\n 1 1 1 1 1 -1 -1,\r\nNP\r\n 1 1" + std::string(308, '0') + " 0 0 0 0 0\r\n\r\n", false},
      {"a K-1 amount in exponent form", "IA\r\nBig\r\n 1 1 1 1 1 -1 -1,\r\nNP\r\n 1 2E+4 0 0 0 0 0\r\n\r\n", false},
      {"a K-1 line with fewer amounts than columns", "IA\r\nBig\r\n 1 1 1 1 1 -1 -1,\r\nNP\r\n 1 5 5\r\n\r\n", false},
      {"a description of 37 characters", "IA\r\n" + std::string(37, 'x') + "\r\n 1 1 1 1 1 -1 -1,\r\nNP\r\n 1 5 5 5 5 5 5\r\n\r\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string damaged = good;
    damaged.replace(ia + 2, end + 4 - ia - 2, c.block);
    write_all(path("DAMAGED.KV"), damaged);
    new_client();
    open("SAMPLE.KV");
    ASSERT_EQ(gLoadFailed, 0);
    const std::string sample = tables();
    open("DAMAGED.KV");
    EXPECT_EQ(reports(), 0) << "no run-time error";
    if (c.opens) {
      EXPECT_EQ(gLoadFailed, 0) << gBadLineText;
      ASSERT_EQ(gActivityCount, 1);
      std::string name;
      Get_Activity_Text(1, 1, name);
      EXPECT_EQ(name, "Whitlock Partners LP");
      EXPECT_EQ(gCellValues(1, 6, 1), (Run_Calculation(), 206078));
    } else {
      EXPECT_NE(gLoadFailed, 0);
      EXPECT_EQ(count_of(600), 1);
      EXPECT_EQ(gClientFile, path("SAMPLE.KV"));
      EXPECT_EQ(tables(), sample);
    }
  }
}

// A passive rental with one item (Other Ordinary, not disposed of): its current income of
// `current` in every column, and, when `amt_listed` is set, its AMT adjustment listed on the first
// custom subworksheet (a typed row of that amount and the total row), which feeds the item's row.
// Returns the item's slot.
Int16 Add_Rental_Item(double current, double amt, bool amt_listed) {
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
  const Int16 window = static_cast<Int16>(kFirstItemWindow - 1 + slot);
  gWorksheetInUse(window) = -1;
  if (amt_listed) {
    const Int16 sub = gFirstCustomWs;
    Clear_Custom_Ws_Scratch();
    const std::pair<Int16, const char*> rows[] = {{0, "Depreciation difference"}, {1, "Total"}};
    for (Int16 r = 1; r <= 2; ++r) {
      std::string caption = rows[r - 1].second;
      caption.resize(36, ' ');
      gCustomWsScratch.RowType(r) = rows[r - 1].first;
      gCustomWsScratch.Caption(r) = caption;
    }
    for (Int16 c = 1; c <= gColumnCount; ++c) gCustomWsScratch.Value(1, c) = gCustomWsScratch.Value(2, c) = amt;
    Int16 w = sub;
    Store_Custom_Ws_Record(w);
    Clear_Custom_Ws_Scratch();
    gWorksheetRowCount(sub) = 2;
    gWorksheetInUse(sub) = -1;
    gWsFeedPairs(window).Append(2, sub);  // the AMT adjustment is the item's second row
    gItemColumnStates(slot, 2) = 2;        // fed
  }
  gPlanChanged = basic::True;
  return slot;
}

// An item's value row that a subworksheet feeds is not saved with the item: the file holds the
// subworksheet, whose total the row is. Saved with Save As and opened again, the rental's item has
// its current income of 1,500 from its value line 21401 and its AMT adjustment of 400 from the
// subworksheet; the file has no value line 21402.
TEST_F(Activity_Files, AnItemRowThatASubworksheetFeedsIsNotSavedAndComesBackFromIt) {
  open("SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0);
  const Int16 slot = Add_Rental_Item(1500, 400, true);
  ASSERT_EQ(slot, 1);
  save_as("FED.KV");
  const std::string text = read_all(path("FED.KV"));
  EXPECT_NE(text.find("\r\n 21401 1500 1500 1500 1500 1500 1500\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("\r\n 21402 "), std::string::npos) << "the fed row";
  new_client();
  open("FED.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  Run_Calculation();
  ASSERT_EQ(gActivityItemCount, 1);
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(gActivityValues(1, 1, c), 1500);
    EXPECT_EQ(gActivityValues(1, 2, c), 400);
  }
}

// A merged item owns its columns in all four of its rows: a row the merged file has no amounts
// for (its file has no value line for it) is 0 there afterwards, not the open plan's. The merged
// plan is one case of 2017 whose rental item has a current income of 1,500 and no AMT adjustment;
// merged over the sample's first case (Yes to overwriting, the first case ticked in the chooser),
// the plan's rental item of the same Type and disposition, 1,000 and an AMT adjustment of 300 in
// every column, has 1,500 and 0 in that case's 2017 (column 2) and keeps its own elsewhere.
TEST_F(Activity_Files, AMergedItemTakesEveryRowInTheMergedColumns) {
  new_client();
  choose_layout(1, 1, 2017);
  ASSERT_EQ(gColumnCount, 1);
  Add_Rental_Item(1500, 0, false);
  save_as("MERGED.KV");
  ASSERT_EQ(read_all(path("MERGED.KV")).find("\r\n 21402 "), std::string::npos) << "a row without amounts";
  new_client();
  open("SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0);
  Add_Rental_Item(1000, 300, false);
  save_as("OPEN.KV");
  int chooser_shown = 0;
  Column_Chooser_Show_Hook() = [&](Eliminate_Cases_Form& form) {
    if (++chooser_shown > 1) return Eliminate_Cases_Cancel(form);
    form.checked[1] = true;
    Eliminate_Cases_Click(form, 1);
    EXPECT_TRUE(Eliminate_Cases_OK(form));
  };
  Shown_Message_Answer() = ansYes;
  merge("MERGED.KV");
  Column_Chooser_Show_Hook() = nullptr;
  Shown_Message_Answer() = 1;
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  EXPECT_EQ(chooser_shown, 1);
  ASSERT_EQ(gColumnCount, 6);
  ASSERT_EQ(gActivityCount, 1);
  ASSERT_EQ(gActivityItemCount, 1);
  for (Int16 c = 1; c <= 6; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(gActivityValues(1, 1, c), c == 2 ? 1500 : 1000);
    EXPECT_EQ(gActivityValues(1, 2, c), c == 2 ? 0 : 300);
  }
}

// A plan the program saved, with one activity, merged into the sample: the sample's cases and years
// are the same, so the merged file's two cases come after the sample's (cases 3 and 4, columns 7
// to 12). The activity comes with its K-1 lines in those columns, and they reach the plan's income
// there exactly as in the plan it came from; the sample's own columns keep their figures.
TEST_F(Activity_Files, APlanWithAnActivityMergesIntoTheSample) {
  open("SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0);
  const std::string sample_only = tables();
  const double sample_agi[] = {gCellValues(1, 6, 1), gCellValues(1, 6, 2), gCellValues(1, 6, 3),
                               gCellValues(1, 6, 4), gCellValues(1, 6, 5), gCellValues(1, 6, 6)};
  add_activity("Whitlock Partners LP", 1, 20000);
  Run_Calculation();
  double with_activity[7][2] = {};
  for (Int16 c = 1; c <= 6; ++c) {
    with_activity[c][0] = gCellValues(1, 6, c);
    with_activity[c][1] = gCellValues(1, 13, c);
  }
  save_as("PARTNERS.KV");
  new_client();
  open("SAMPLE.KV");
  ASSERT_EQ(tables(), sample_only);
  merge("PARTNERS.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  EXPECT_EQ(count_of(600), 0);
  ASSERT_EQ(gNumCases, 4);
  ASSERT_EQ(gColumnCount, 12);
  ASSERT_EQ(gActivityCount, 1);
  std::string name;
  Get_Activity_Text(1, 1, name);
  EXPECT_EQ(name, "Whitlock Partners LP");
  Run_Calculation();
  for (Int16 c = 1; c <= 6; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(k1(1, 1, c), 0);
    EXPECT_EQ(k1(1, 1, c + 6), 20000);
    EXPECT_EQ(gCellValues(1, 6, c), sample_agi[c - 1]);
    EXPECT_EQ(gCellValues(1, 6, c + 6), with_activity[c][0]);
    EXPECT_EQ(gCellValues(1, 13, c + 6), with_activity[c][1]);
  }
  EXPECT_EQ(gCellValues(1, 6, 7), 206078);
}

// Merged activities find the plan's own: an activity of the same description (in another letter
// case), flags and PTP id takes the merged amounts in the merged columns; two of the file that
// match the same one, or one without a description, are added, and the preparer is told.
TEST_F(Activity_Files, MergedActivitiesTakeThePlansActivityOfTheSameKindOrAreAdded) {
  struct After {
    const char* description;
    double case_1, case_3;  // its K-1 line 1 in 2016 of the plan's first case and of the merged one
  };
  struct Case {
    const char* what;
    std::vector<std::string> merged;  // descriptions of the merged file's activities
    std::vector<After> after;         // the plan's activities after the merge
    Int16 notice;                     // 0: none
  } const cases[] = {
      {"the same activity, in capitals", {"WHITLOCK PARTNERS LP"}, {{"WHITLOCK PARTNERS LP", 20000, 1000}}, 0},
      {"another activity",
       {"Harbor Rentals LLC"},
       {{"Whitlock Partners LP", 20000, 0}, {"Harbor Rentals LLC", 0, 1000}},
       0},
      {"two that match one",
       {"Whitlock Partners LP", "whitlock partners lp"},
       {{"Whitlock Partners LP", 20000, 1000}, {"whitlock partners lp", 0, 2000}},
       796},
      {"one without description", {""}, {{"Whitlock Partners LP", 20000, 0}, {"", 0, 1000}}, 797},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    new_client();
    open("SAMPLE.KV");
    ASSERT_EQ(gLoadFailed, 0);
    for (size_t i = 0; i < c.merged.size(); ++i) add_activity(c.merged[i], 1, 1000.0 * static_cast<double>(i + 1));
    save_as("MERGED.KV");
    merge_into_open_plan();
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    ASSERT_EQ(gActivityCount, static_cast<Int16>(c.after.size()));
    for (const After& want : c.after) {
      const Int16 found = activity_named(want.description);
      ASSERT_NE(found, 0) << want.description;
      EXPECT_EQ(k1(found, 1, 1), want.case_1) << want.description;
      EXPECT_EQ(k1(found, 1, 7), want.case_3) << want.description;
    }
    for (Int16 n : {796, 797, 805, 806}) EXPECT_EQ(count_of(n), n == c.notice ? 1 : 0) << n;
  }
}

// A passive rental merged into the plan's own: its item of the same Type and disposition takes the
// merged columns, and its other item is added after the activity's items.
TEST_F(Activity_Files, AMergedPassiveActivityMatchesItsItemsByTypeAndDisposition) {
  struct Item {
    const char* description;
    Int16 type;
    double amount;
  };
  auto rental = [](const std::vector<Item>& items) {
    const Int16 a = ++gActivityCount;
    Set_Activity_Text(a, 1, "Harbor Rentals");
    const Int16 flags[8] = {0, 1, 1, 1, 2, 1, 1, -1};  // Passive Yes, the others No, Trade N/A
    for (Int16 f = 1; f <= 7; ++f) gActivityFlags(a, f) = flags[f];
    for (const Item& item : items) {
      const Int16 slot = ++gActivityItemCount;
      gItemActivity(slot) = a;
      gItemFlags(slot, 1) = item.type;
      gItemFlags(slot, 2) = 1;
      Set_Activity_Text(slot, 2, item.description);
      for (Int16 c = 1; c <= gColumnCount; ++c) gActivityValues(slot, 1, c) = item.amount;
      gWorksheetInUse(static_cast<Int16>(kFirstItemWindow - 1 + slot)) = -1;
    }
    gPlanChanged = basic::True;
  };
  open("SAMPLE.KV");
  rental({{"Unit A rent", 2, 5000}, {"Unit B repairs", 3, 700}});
  save_as("MERGED.KV");
  new_client();
  open("SAMPLE.KV");
  rental({{"Unit A", 2, 1000}});
  save_as("OPEN.KV");
  new_client();
  open("OPEN.KV");
  ASSERT_EQ(gActivityItemCount, 1);
  merge("MERGED.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  ASSERT_EQ(gActivityCount, 1);
  ASSERT_EQ(gActivityItemCount, 2);
  std::string first, second;
  Get_Activity_Text(1, 2, first);
  Get_Activity_Text(2, 2, second);
  EXPECT_EQ(basic::Trim(first), "Unit A rent");
  EXPECT_EQ(basic::Trim(second), "Unit B repairs");
  EXPECT_EQ(gItemActivity(1), 1);
  EXPECT_EQ(gItemActivity(2), 1);
  EXPECT_EQ(gItemFlags(2, 1), 3);
  for (Int16 c = 1; c <= 6; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(gActivityValues(1, 1, c), 1000);
    EXPECT_EQ(gActivityValues(1, 1, c + 6), 5000);
    EXPECT_EQ(gActivityValues(2, 1, c), 0);
    EXPECT_EQ(gActivityValues(2, 1, c + 6), 700);
  }
  EXPECT_EQ(gWorksheetInUse(static_cast<Int16>(kFirstItemWindow + 1)), -1);
}

// A merged file whose activity is damaged (an amount of 1E+308) is not merged: the preparer is
// told, and the open plan is the one in its file.
TEST_F(Activity_Files, AMergedFileWithDamagedActivitiesLeavesTheOpenPlan) {
  open("SAMPLE.KV");
  add_activity("Harbor Rentals LLC", 1, 1000);
  save_as("MERGED.KV");
  std::string damaged = read_all(path("MERGED.KV"));
  const size_t line = damaged.find("\r\n 1 1000 ");
  ASSERT_NE(line, std::string::npos);
  damaged.replace(line + 5, 4, "1E+308");
  write_all(path("MERGED.KV"), damaged);
  new_client();
  open("SAMPLE.KV");
  add_activity("Whitlock Partners LP", 1, 20000);
  save_as("OPEN.KV");
  const std::string before = tables();
  merge("MERGED.KV");
  EXPECT_EQ(reports(), 0);
  EXPECT_EQ(count_of(806), 1);
  EXPECT_EQ(gClientFile, path("OPEN.KV"));
  EXPECT_EQ(tables(), before);
}

// A merged plan of the couple's two cases for the three years after theirs, into the couple's plan
// given a third case in the Assumptions dialog: Yes to the question whether the merged file's case 2
// is to appear in case 3 as well reads its activities' amounts (a K-1 line, a passive activity's
// codes and its item's amounts) into case 3's columns of those years too.
TEST_F(Activity_Files, AMergedFileOfFewerCasesRepeatsItsLastCasesActivities) {
  new_client();
  choose_layout(2, 3, 2019);
  ASSERT_EQ(gColumnCount, 6);
  ASSERT_EQ(gFirstYear, 2019);
  add_activity("Harbor Rentals LLC", 1, 1000);
  // A passive rental: its one item of 700, and its sold-this-year code.
  const Int16 rental = ++gActivityCount;
  Set_Activity_Text(rental, 1, "Dockside Rentals");
  const Int16 flags[8] = {0, 1, 1, 1, 2, 1, 1, -1};
  for (Int16 f = 1; f <= 7; ++f) gActivityFlags(rental, f) = flags[f];
  const Int16 slot = ++gActivityItemCount;
  gItemActivity(slot) = rental;
  gItemFlags(slot, 1) = 2;
  gItemFlags(slot, 2) = 1;
  Set_Activity_Text(slot, 2, "Unit A rent");
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    gActivityValues(slot, 1, c) = 700;
    gItemColumnCodes(rental, c) = 2;
  }
  gWorksheetInUse(static_cast<Int16>(kFirstItemWindow - 1 + slot)) = -1;
  gPlanChanged = basic::True;
  save_as("MERGED.KV");
  new_client();
  open("SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0);
  choose_layout(3, 3, 2016);
  ASSERT_EQ(gColumnCount, 9);
  Shown_Message_Answer() = ansYes;
  merge("MERGED.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  ASSERT_EQ(count_of(790), 1);
  EXPECT_NE(parameter_of(790).find("data from case 2 to also appear in case 3?"), std::string::npos) << parameter_of(790);
  for (Int16 n : {805, 806}) EXPECT_EQ(count_of(n), 0) << n;
  ASSERT_EQ(gNumCases, 3);
  ASSERT_EQ(gNumYears, 6);
  const Int16 harbor = activity_named("Harbor Rentals LLC"), dockside = activity_named("Dockside Rentals");
  ASSERT_NE(harbor, 0);
  ASSERT_NE(dockside, 0);
  Int16 item = 0;
  for (Int16 k = 1; k <= gActivityItemCount; ++k)
    if (gItemActivity(k) == dockside) item = k;
  ASSERT_NE(item, 0);
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    SCOPED_TRACE(c);
    const bool merged_column = (c - 1) % 6 >= 3;  // 2019 to 2021 of each case
    EXPECT_EQ(k1(harbor, 1, c), merged_column ? 1000 : 0);
    EXPECT_EQ(gActivityValues(item, 1, c), merged_column ? 700 : 0);
    EXPECT_EQ(gItemColumnCodes(dockside, c), merged_column ? 2 : 0);
  }
}

// A custom subworksheet under a K-1 line of a merged activity hangs under the line of the plan's
// activity that took it (a new activity here: the plan's first is another).
TEST_F(Activity_Files, AMergedActivitysSubworksheetHangsUnderItsPlanActivity) {
  open("SAMPLE.KV");
  const Int16 a = add_activity("Harbor Rentals LLC", 1, 1000);
  list_line_two(a, false);
  Int16 block = 0;
  Get_K1_Block(a, block);
  for (Int16 c = 1; c <= gColumnCount; ++c) gK1Blocks(block, c, 2) = 300;
  save_as("MERGED.KV");
  merge_into_open_plan();
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  ASSERT_EQ(gActivityCount, 2);
  const Int16 harbor = activity_named("Harbor Rentals LLC");
  ASSERT_NE(harbor, 0);
  const Int16 merged_sub = gItemPaths(harbor).Find_Second(3);
  EXPECT_GE(merged_sub, gFirstCustomWs);
  EXPECT_EQ(gItemPaths(static_cast<Int16>(3 - harbor)).Find_Second(3), 0) << "the plan's own activity has none";
  if (merged_sub >= gFirstCustomWs) EXPECT_EQ(gCustomWsRecords(static_cast<Int16>(merged_sub - gFirstCustomWs + 1)).Value(1, 7), 300);
}

// A K-1 line without a target row (a message file whose line names none) posts nothing, but what a
// < 10% owner's activity holds on it still counts in the owners' totals when the plan is opened.
TEST_F(Activity_Files, AnOpenedOwnersLineWithoutATargetCountsInTheOwnersTotals) {
  constexpr Int16 kLine = 62;
  const Int16 kept_target = gK1LineTargets(kLine);
  gK1LineTargets(kLine) = 0;
  open("SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0);
  add_activity("Whitlock Partners LP", kLine, 500, 2);
  save_as("OWNER.KV");
  new_client();
  for (Int16 c = 1; c <= 6; ++c) ASSERT_EQ(gUnder10OwnerTotals(kLine, c), 0) << c;
  open("OWNER.KV");
  const Int16 failed = gLoadFailed;
  double totals[7] = {}, held[7] = {};
  for (Int16 c = 1; c <= 6; ++c) {
    totals[c] = gUnder10OwnerTotals(kLine, c);
    held[c] = k1(1, kLine, c);
  }
  gK1LineTargets(kLine) = kept_target;
  ASSERT_EQ(failed, 0) << gBadLineText;
  for (Int16 c = 1; c <= 6; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(held[c], 500);
    EXPECT_EQ(totals[c], 500);
  }
}

// A note on a merged activity's K-1 line goes with the activity to its plan number and to the
// column the merged file's column went to.
TEST_F(Activity_Files, AMergedActivitysNoteGoesWithIt) {
  open("SAMPLE.KV");
  add_activity("Harbor Rentals LLC", 1, 1000);
  Append_Note_Record(Note_Record{-1, kK1ItemsWs, 1, 2, 1, "Ask for the final K-1"});
  save_as("MERGED.KV");
  merge_into_open_plan();
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  const Int16 harbor = activity_named("Harbor Rentals LLC");
  ASSERT_NE(harbor, 0);
  int found = 0;
  for (int n = 1; n <= Notes_Upper(); ++n) {
    const Note_Record& note = gNotes(n);
    if (note.In_Use == 0 || note.Text.find("final K-1") == std::string::npos) continue;
    ++found;
    EXPECT_EQ(note.Worksheet, kK1ItemsWs);
    EXPECT_EQ(note.Item, harbor);
    EXPECT_EQ(note.Row, 2);
    EXPECT_EQ(note.Column, 7);
  }
  EXPECT_EQ(found, 1);
}

// An activity of the open plan without items takes the merged file's item before the items of the
// activities after it, as the plan keeps its items; the merged item's note comes with it, a note
// on the next activity's item stays on that item, and the plan's save opens with every item and
// note where the merge left them. (Put after the last item, the merged item and the next
// activity's changed windows at the next open, and the note went over to the merged item.)
TEST_F(Activity_Files, AMergedItemOfAnActivityWithoutItemsStandsBeforeTheNextActivitysItems) {
  // A passive activity with its K-1 amount on line 1 and, when `item` is given, one item of
  // `amount` with a note.
  auto rental = [](const std::string& name, double k1_amount, const char* item = nullptr, double amount = 0,
                   const char* note = nullptr) {
    const Int16 a = add_activity(name, 1, k1_amount);
    const Int16 flags[8] = {0, 1, 1, 1, 2, 1, 1, -1};  // Passive Yes, the others No, Trade N/A
    for (Int16 f = 1; f <= 7; ++f) gActivityFlags(a, f) = flags[f];
    if (item == nullptr) return;
    const Int16 slot = ++gActivityItemCount;
    gItemActivity(slot) = a;
    gItemFlags(slot, 1) = 2;
    gItemFlags(slot, 2) = 1;
    Set_Activity_Text(slot, 2, item);
    for (Int16 c = 1; c <= gColumnCount; ++c) gActivityValues(slot, 1, c) = amount;
    const Int16 window = static_cast<Int16>(kFirstItemWindow - 1 + slot);
    gWorksheetInUse(window) = -1;
    Append_Note_Record(Note_Record{-1, kActivityItemsWs, window, 1, 1, note});
  };
  // What the plan holds of its items: each item's activity, description and note.
  auto items = [] {
    std::string t;
    for (Int16 k = 1; k <= gActivityItemCount; ++k) {
      std::string name, description;
      Get_Activity_Text(gItemActivity(k), 1, name);
      Get_Activity_Text(k, 2, description);
      t += basic::Trim(name) + " " + basic::Trim(description);
      for (int n = 1; n <= Notes_Upper(); ++n)
        if (gNotes(n).In_Use != 0 && gNotes(n).Worksheet == kActivityItemsWs && gNotes(n).Item == kFirstItemWindow - 1 + k)
          t += " [" + gNotes(n).Text + "]";
      t += "\n";
    }
    return t;
  };
  open("SAMPLE.KV");
  ASSERT_EQ(gActivityItemCount, 0);
  rental("Alder Rentals", 100, "Alder unit", 500, "Ask for the deed");
  save_as("MERGED.KV");
  new_client();
  open("SAMPLE.KV");
  rental("Alder Rentals", 100);
  rental("Birch Rentals", 200, "Birch unit", 700, "Ask for the lease");
  save_as("OPEN.KV");
  new_client();
  open("OPEN.KV");
  merge("MERGED.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  const std::string after_merge = items();
  EXPECT_EQ(after_merge, "Alder Rentals Alder unit [Ask for the deed]\nBirch Rentals Birch unit [Ask for the lease]\n");
  save_as("SAVED.KV");
  new_client();
  open("SAVED.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  EXPECT_EQ(items(), after_merge);
}

// The lines of one table listing that the other has not, each marked with its side; lines that begin
// with `left_out` are not compared.
std::string Merge_Test_Differences(const std::string& reopened, const std::string& merged, const std::string& left_out) {
  auto split = [&](const std::string& t) {
    std::vector<std::string> out;
    size_t i = 0;
    for (size_t j; (j = t.find('\n', i)) != std::string::npos; i = j + 1)
      if (t.compare(i, left_out.size(), left_out) != 0) out.push_back(t.substr(i, j - i));
    return out;
  };
  const auto a = split(reopened), b = split(merged);
  std::string d;
  for (const auto& l : a)
    if (std::find(b.begin(), b.end(), l) == b.end()) d += "reopened " + l + "\n";
  for (const auto& l : b)
    if (std::find(a.begin(), a.end(), l) == a.end()) d += "merged " + l + "\n";
  return d;
}

// A K-1 line of the plan's activity that a subworksheet of the plan feeds: the merged file's amounts
// of the same activity's line come in on a "Merged Amount" row of that subworksheet, and right after
// the merge the line is the subworksheet's total in every column (the plan's 300 rent in its own
// cases, the merged file's 1,000 in the merged cases 3 and 4), reaching the line's row of the return
// once, as it does when the merged plan is saved and opened again. The plan's line 1 (20,000) has
// nothing in the merged file: it keeps its columns and the merged columns hold none of it.
TEST_F(Activity_Files, AMergedLineThatThePlansSubworksheetFeedsIsThatSubworksheetsTotal) {
  for (Int16 owner : {1, 2}) {  // and for a < 10% owner the owners' totals likewise
    SCOPED_TRACE(owner);
    new_client();
    open("SAMPLE.KV");
    add_activity("Harbor Rentals LLC", 2, 1000, owner);
    save_as("MERGED.KV");
    new_client();
    open("SAMPLE.KV");
    const Int16 t = gK1LineTargets(2);
    const Int16 tw = static_cast<Int16>(t / 100), tr = static_cast<Int16>(t % 100);
    double sample_row[13] = {};
    for (Int16 c = 1; c <= gColumnCount; ++c) sample_row[c] = gCellValues(tw, tr, c);
    const Int16 a = add_activity("Harbor Rentals LLC", 1, 20000, owner);
    // The rent of line 2 listed on a subworksheet with room for a row above its total.
    const Int16 sub = list_line_two(a, true);
    Int16 block = 0, count = 0;
    Get_K1_Block(a, block);
    Get_K1_Line_Values(block, 2, gK1LineBuffer, count);
    for (Int16 c = 1; c <= gColumnCount; ++c) gK1LineBuffer(c) = 300;
    Log_Row_Sign_Fixes(a, 2, gColumnCount, block);
    save_as("OPEN.KV");
    merge("MERGED.KV");
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    ASSERT_EQ(gColumnCount, 12);
    ASSERT_EQ(gActivityCount, 1);
    const Int16 merged_sub = gItemPaths(1).Find_Second(3);
    ASSERT_EQ(merged_sub, sub);
    ASSERT_EQ(gWorksheetRowCount(sub), 4) << "a Merged Amount row above the blank row";
    const Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(sub - gFirstCustomWs + 1));
    EXPECT_EQ(basic::RTrim(rec.Caption(2)), "Merged Amount");
    const double small = owner == 2 ? 1 : 0;
    for (Int16 c = 1; c <= 6; ++c) {
      SCOPED_TRACE(c);
      EXPECT_EQ(k1(1, 1, c), 20000);
      EXPECT_EQ(k1(1, 1, c + 6), 0);
      EXPECT_EQ(rec.Value(2, c + 6), 1000);
      EXPECT_EQ(k1(1, 2, c), 300);
      EXPECT_EQ(k1(1, 2, c + 6), 1000);
      EXPECT_EQ(gCellValues(tw, tr, c), sample_row[c] + 300);
      EXPECT_EQ(gCellValues(tw, tr, c + 6), sample_row[c] + 1000) << "the merged file is the sample with the rent";
      EXPECT_EQ(gUnder10OwnerTotals(2, c), 300 * small);
      EXPECT_EQ(gUnder10OwnerTotals(2, c + 6), 1000 * small);
    }
    const std::string merged = tables();
    save_as("MERGED PLAN.KV");
    new_client();
    open("MERGED PLAN.KV");
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    // (Worksheet 85's choice rows, which neither file uses, take their defaults in the merged cases
    // only when the merged plan is opened again: another matter than the activities'.)
    EXPECT_EQ(Merge_Test_Differences(tables(), merged, " 85 "), "");
  }
}

// A merged file's K-1 amount of the wrong sign for its line (a file changed outside the program: a
// loss written on a line that takes no negative amounts) is made positive in the merged cases as it
// is when the file is opened, and the preparer is told; the plan's own cases keep theirs.
TEST_F(Activity_Files, AMergedKOneAmountOfTheWrongSignIsCorrectedInTheMergedCases) {
  Int16 line = 0;
  for (Int16 l = 1; l <= kK1Lines && line == 0; ++l)
    if (l != kQualifiedDividendsK1Line && gK1RowCodes.size() > static_cast<size_t>(l) && gK1RowCodes[static_cast<size_t>(l)] == '+' &&
        gK1LineTargets(l) / 100 == 6)
      line = l;
  ASSERT_NE(line, 0) << "a line that takes no negative amounts, posting to the interest and dividends";
  open("SAMPLE.KV");
  add_activity("Harbor Rentals LLC", line, 1000);
  save_as("MERGED.KV");
  std::string text = read_all(path("MERGED.KV"));
  const std::string was = "\r\n " + std::to_string(line) + " 1000 ";
  const size_t at = text.find(was);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, was.size(), "\r\n " + std::to_string(line) + " -1000 ");
  write_all(path("MERGED.KV"), text);
  new_client();
  open("SAMPLE.KV");
  add_activity("Harbor Rentals LLC", line, 500);
  save_as("OPEN.KV");
  merge("MERGED.KV");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  ASSERT_EQ(gActivityCount, 1);
  EXPECT_EQ(k1(1, line, 1), 500);
  EXPECT_EQ(k1(1, line, 7), 1000) << "the merged file's first column, corrected";
  EXPECT_EQ(k1(1, line, 8), 1000);
  EXPECT_EQ(count_of(298), 1);
}

}  // namespace
