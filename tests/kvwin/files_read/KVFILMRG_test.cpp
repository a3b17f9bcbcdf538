// Merging a client file into the open plan: where its cases and years go, the conflict log, and
// a cancelled merge.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILMRG.h"
#include "kvwin/files/KVMERGE.h"
#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVREMAP.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVCHOOSE.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "tests/kvwin/files_read/reader_fixture.h"

namespace {

const std::string kMergeFirst = "2017.4S-32 bit";

class Merging : public Reader_Fixture {
 protected:
  void SetUp() override {
    Reader_Fixture::SetUp();
    gProgramVersion = "2017.4S";
    // The open plan: one case of three years, 2015 to 2017, wages 10, 20 and 30.
    read(lines({kMergeFirst, "TP 214 0 0 715 0", "CN Open Client", "CY 1 3", "DY 0", "SV 1", "NC 3", "YR 2015",
                "NT 3 0 11 2 open note", "RW 101 2 2 2", " 311 10 20 30", "", "EF"}));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    gRowTypes(3, 20) = 1;  // a row the open plan computes
  }
  // The merged file: two cases of the one year 2016.
  void merge(basic::Int16 answer) {
    Shown_Message_Answer() = answer;
    gMergeMode = basic::True;
    read(lines({kMergeFirst, "TP 214 0 0 715 0", "CN Merged Client", "CY 2 1", "DY 0", "SV 1", "NC 2", "YR 2016",
                "CT 1 Merged A", "NT 3 0 11 1 merged note", "RW 311 100 200", " 320 7 8", "", "EF"}),
         "MERGED.KV");
    gMergeMode = 0;
  }
  std::string log_text() const {
    std::ifstream in(Merge_Log_Path(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(Merging, AddedCasesGoAfterTheOpenCaseInTheirOwnYear) {
  Set_Main_Window_Caption("Orv Karvel: /plans/OPEN.KV");
  merge(ansNo);  // the overlap question: No creates new cases
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(count_of(790), 1);
  // Three cases of 2015 to 2017; the merged cases are cases 2 and 3, year 2016 (the second year).
  EXPECT_EQ(gNumCases, 3);
  EXPECT_EQ(gNumYears, 3);
  EXPECT_EQ(gColumnCount, 9);
  EXPECT_EQ(gFirstYear, 2015);
  EXPECT_EQ(gCellValues(3, 11, 1), 10);
  EXPECT_EQ(gCellValues(3, 11, 2), 20);
  EXPECT_EQ(gCellValues(3, 11, 3), 30);
  EXPECT_EQ(gCellValues(3, 11, 5), 100);
  EXPECT_EQ(gCellValues(3, 11, 8), 200);
  EXPECT_EQ(gCellValues(3, 11, 4), 0);
  EXPECT_EQ(gClientName, "Open Client");  // a merge takes no client name
  EXPECT_EQ(gMergeAddedCases, -1);
  // The added cases keep the merged file's case titles.
  EXPECT_EQ(gCaseTitles(1), "");
  EXPECT_EQ(gCaseTitles(2), "Merged A");
  // The merged note follows its value to column 5; the open plan's note stays.
  ASSERT_EQ(Notes_Upper(), 2);
  EXPECT_EQ(gNotes(2).Column, 5);
  EXPECT_EQ(gNotes(1).Column, 2);
  // The line of the computed row is in the conflict log, not dropped.
  EXPECT_EQ(gMergeConflictCount, 1);
  EXPECT_EQ(count_of(788), 1);
  const std::string log = log_text();
  // Line 2: the main window's caption, which names the open plan.
  EXPECT_NE(log.find(std::string(40, '*') + "\r\nOrv Karvel: /plans/OPEN.KV 2017.4S Merge Conflict Log\r\n"),
            std::string::npos)
      << log;
  Set_Main_Window_Caption("Orv Karvel");
  EXPECT_NE(log.find("Merge Type: Added cases"), std::string::npos);
  EXPECT_NE(log.find("Merge file: " + gFilePath), std::string::npos);
  EXPECT_NE(log.find(" 7"), std::string::npos);
  EXPECT_EQ(gCellValues(3, 20, 5), 0);
}

// Value lines of a merged file for rows the open plan does not take from it. A computed row that a
// worksheet feeds goes into the conflict log when its line has amounts; a line of zeros and N/A
// marks, a computed row that nothing feeds or that worksheet 89 feeds, and a row whose amounts are
// posted into it from elsewhere are dropped without a word (they used to fill the log).
TEST_F(Merging, LinesThePlanDoesNotTakeAreLoggedOnlyWhenTheyHoldAmountsItCouldTake) {
  auto key = [](basic::Int16 w, basic::Int16 row) { return std::to_string(w * 100 + row); };
  auto input = [](basic::Int16 t) { return t == 0 || t == 5 || t == 6 || t == 8 || t == 9; };
  // The rows of each kind, in the open plan of the fixture.
  basic::Int16 unfed = 0;  // made a computed row below
  for (basic::Int16 row = 1; row <= gWorksheetRowCount(3) && unfed == 0; ++row)
    if (row != 11 && row != 20 && gWsFeedPairs(3).Find_Second(row) == 0) unfed = row;
  ASSERT_NE(unfed, 0) << "a row of worksheet 3 that nothing feeds";
  const basic::Int16 fed_by = gWsFeedPairs(3).Find_Second(20);
  ASSERT_TRUE(fed_by != 0 && fed_by != 89 && (fed_by < gFirstCustomWs || fed_by > gLastCustomWs)) << fed_by;
  basic::Int16 w89 = 0, r89 = 0;
  for (basic::Int16 w = 1; w <= 190 && w89 == 0; ++w)
    for (const auto& [row, sub] : gWsFeedPairs(w).Pairs())
      if (sub == 89 && w89 == 0) {
        w89 = w;
        r89 = row;
      }
  ASSERT_NE(w89, 0) << "a row that worksheet 89 feeds";
  basic::Int16 posted_ws = 0, posted_row = 0;
  for (const auto& [w, row] : gPostedRows.Pairs())
    if (posted_ws == 0 && w >= 3 && w <= 190 && w != 89 && row >= 1 && input(gRowTypes(w, row))) {
      posted_ws = w;
      posted_row = row;
    }
  ASSERT_NE(posted_ws, 0) << "a row the plan posts into";
  struct Case {
    std::string what, line;
    bool logged;
  } cases[] = {
      {"a fed computed row with amounts", " " + key(3, 20) + " 7 8", true},
      {"a fed computed row of zeros and N/A marks", " " + key(3, 20) + " 0 .001", false},
      {"a computed row nothing feeds", " " + key(3, unfed) + " 7 8", false},
      {"a computed row worksheet 89 feeds", " " + key(w89, r89) + " 7 8", false},
      {"a row the plan posts into", " " + key(posted_ws, posted_row) + " 7 8", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gRowTypes(3, unfed) = 1;
    gRowTypes(w89, r89) = 1;
    gWorksheetInUse(w89) = -1;
    gWorksheetInUse(posted_ws) = -1;
    Shown_Message_Answer() = ansNo;
    gMergeMode = basic::True;
    read(lines({kMergeFirst, "TP 214 0 0 715 0", "CY 2 1", "DY 0", "SV 1", "NC 2", "YR 2016", "RW" + c.line, "", "EF"}),
         "MERGED.KV");
    gMergeMode = 0;
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
    EXPECT_EQ(gMergeConflictCount, c.logged ? 1 : 0);
    EXPECT_EQ(count_of(788), c.logged ? 1 : 0);
    EXPECT_EQ(count_of(789), c.logged ? 0 : 1);
  }
}

// A merged file's amount with more digits than the plan shows widens the plan's dollar digits,
// whether the plan takes it or only the conflict log lists it (its column is as wide as the
// amount).
TEST_F(Merging, AMergedAmountWidensTheDollarDigitsWhereverItGoes) {
  struct Case {
    const char* what;
    std::string line;
    basic::Int16 digits;
    basic::Int16 logged;
  } cases[] = {
      {"a row the plan takes", " 311 123456789 5", 9, 0},
      {"a computed row the log lists", " 320 1234567890 5", 10, 1},
      {"a computed row of small amounts", " 320 7 5", 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ASSERT_EQ(gDollarDigits, 7);
    Shown_Message_Answer() = ansNo;
    gMergeMode = basic::True;
    read(lines({kMergeFirst, "TP 214 0 0 715 0", "CY 2 1", "DY 0", "SV 1", "NC 2", "YR 2016", "RW" + c.line, "", "EF"}),
         "MERGED.KV");
    gMergeMode = 0;
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
    EXPECT_EQ(gMergeConflictCount, c.logged);
    EXPECT_EQ(gDollarDigits, c.digits);
  }
}

// A merged file whose case title names no case is refused as damaged before the placement asks
// anything (its questions used to come first), and the open plan stays as it was.
TEST_F(Merging, ACaseTitleOfNoCaseIsRefusedBeforeTheQuestions) {
  Shown_Message_Answer() = ansNo;
  gMergeMode = basic::True;
  read(lines({kMergeFirst, "TP 214 0 0 715 0", "CY 2 1", "DY 0", "SV 1", "NC 2", "YR 2016", "CT 25 Nobody",
              "RW 311 100 200", "", "EF"}),
       "MERGED.KV");
  gMergeMode = 0;
  EXPECT_NE(gLoadFailed, 0);
  EXPECT_EQ(count_of(790), 0);
  EXPECT_EQ(gNumCases, 1);
  EXPECT_EQ(gColumnCount, 3);
  EXPECT_EQ(gCellValues(3, 11, 2), 20);
}

// The columns a merge overwrites start empty in every worksheet in use, one attached without being
// active among them: the merged 2016 has nothing for the open plan's row 11 of worksheet 3, which
// then holds none of the open plan's 20 there (it used to keep it), and its other years keep theirs.
TEST_F(Merging, OverwrittenColumnsStartEmptyInAttachedWorksheetsToo) {
  gWorksheetInUse(3) = 1;
  Shown_Message_Answer() = ansYes;
  gMergeMode = basic::True;
  read(lines({kMergeFirst, "TP 214 0 0 715 0", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016", "RW 101 2", "", "EF"}),
       "MERGED.KV");
  gMergeMode = 0;
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  EXPECT_EQ(count_of(790), 1);
  ASSERT_EQ(gColumnCount, 3);
  EXPECT_EQ(gCellValues(3, 11, 1), 10);
  EXPECT_EQ(gCellValues(3, 11, 2), 0);
  EXPECT_EQ(gCellValues(3, 11, 3), 30);
}

TEST_F(Merging, AMergeWhoseLogCannotBeWrittenIsDoneAllTheSame) {
  // A folder where the log would go: the data folder itself is there, as the program needs it.
  std::filesystem::create_directories(Merge_Log_Path());
  merge(ansNo);
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gMergeConflictCount, 1);
  // The merge is done, and said to have conflicts (message 788), as for a log written.
  EXPECT_EQ(count_of(788), 1);
  EXPECT_EQ(count_of(844), 0);
}

TEST_F(Merging, OverwritingPutsTheMergedCasesOverTheOpenOnes) {
  merge(ansYes);
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gNumCases, 2);
  EXPECT_EQ(gNumYears, 3);
  EXPECT_EQ(gCellValues(3, 11, 1), 10);
  EXPECT_EQ(gCellValues(3, 11, 2), 100);  // case 1, 2016: overwritten
  EXPECT_EQ(gCellValues(3, 11, 3), 30);
  EXPECT_EQ(gCellValues(3, 11, 5), 200);  // case 2, 2016
  EXPECT_EQ(gCaseTitles(1), "");  // cases merged over the open ones leave the open plan's titles
  // The open plan's note on the overwritten cell gives way to the merged one.
  EXPECT_EQ(gNotes(1).In_Use, 0);
  EXPECT_EQ(gNotes(2).In_Use, -1);
}

TEST_F(Merging, CancelLeavesThePlanAsItWas) {
  const auto values = gCellValues.storage();
  merge(ansCancel);
  EXPECT_EQ(gLoadFailed, -1);
  EXPECT_EQ(gNumCases, 1);
  EXPECT_EQ(gNumYears, 3);
  EXPECT_EQ(gColumnCount, 3);
  EXPECT_EQ(gFirstYear, 2015);
  EXPECT_TRUE(gCellValues.storage() == values);
  EXPECT_EQ(Notes_Upper(), 1);
  EXPECT_EQ(gMergeConflictCount, 0);
  EXPECT_FALSE(std::filesystem::exists(Merge_Log_Path()));
}

TEST_F(Merging, AProtectedFileIsMergedWithItsOwnPasswordAndThePlanKeepsItsOwn) {
  gFilePassword = "plan-pw";
  const std::string password = "merge-pw";
  std::string text = kMergeFirst + "\r\nKE" + Scramble_Line(password, kMergeFirst) + "\r\n";
  for (const std::string& l : {"TP 214 0 0 715 0", "CY 1 3", "DY 0", "SV 1", "NC 3", "YR 2015", "RW 320 1 2 3", "", "EF"})
    text += Scramble_Line(l, password) + "\r\n";
  Client_Reader_Hooks().ask_password = [&] { return password; };
  Shown_Message_Answer() = ansYes;
  gMergeMode = basic::True;
  read(text, "MERGED.KV");
  gMergeMode = 0;
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gMergeConflictCount, 1);  // row 20 is computed in the open plan
  EXPECT_EQ(gFilePassword, "plan-pw");
}

TEST_F(Merging, RefusedKinds) {
  struct Case {
    const char* name;
    std::string first_line;
    std::string sv;
    basic::Int16 message;
  } cases[] = {{"a file older than 1998.1", "1997.4-32 bit", "SV 1", 787},
               {"a multi-nonresident plan", kMergeFirst, "SV 5", 762}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gMergeMode = basic::True;
    read(lines({c.first_line, "TP 214 0 0 715 0", "CY 1 1", c.sv, "RW 311 5", "", "EF"}), "MERGED.KV");
    gMergeMode = 0;
    EXPECT_EQ(gLoadFailed, -1);
    EXPECT_EQ(count_of(c.message), 1);
    EXPECT_EQ(gCellValues(3, 11, 1), 10);
  }
}

// Where the merged file's cases and years go: plans of any shape, each with wages (worksheet 3,
// row 11) of 100 x case + year - 2000 in every column, so that a value tells its case and year.
class Merge_Placing : public Reader_Fixture {
 protected:
  struct Shape {
    basic::Int16 cases, years, first, layout = 0;
  };
  static std::string plan(const Shape& p, basic::Int16 base) {
    std::string values = " 311", status = "RW 101";
    for (int c = 1; c <= p.cases * p.years; ++c) status += " 2";
    for (int k = 1; k <= p.cases; ++k)
      for (int y = 0; y < p.years; ++y) values += " " + std::to_string(base + 100 * k + p.first + y - 2000);
    return lines({kMergeFirst, "TP 214 0 0 715 0", "CN Client", "CY " + std::to_string(p.cases) + " " + std::to_string(p.years),
                  "DY " + std::to_string(p.layout), "SV 1", "NC " + std::to_string(p.cases * p.years),
                  "YR " + std::to_string(p.first), status, values, "", "EF"});
  }
  void SetUp() override {
    Reader_Fixture::SetUp();
    gProgramVersion = "2017.4S";
  }
  void TearDown() override {
    Column_Chooser_Show_Hook() = nullptr;
    Case_Chooser_Hooks() = {};
    Reader_Fixture::TearDown();
  }
  void open_plan(const Shape& p) {
    read(plan(p, 0));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  }
  // The merged file's wages are 5000 above the open plan's, case for case and year for year.
  void merge(const Shape& p, basic::Int16 answer) {
    Shown_Message_Answer() = answer;
    gMergeMode = basic::True;
    read(plan(p, 5000), "MERGED.KV");
    gMergeMode = 0;
  }
  static double wages(basic::Int16 column) { return gCellValues(3, 11, column); }
};

TEST_F(Merge_Placing, TheQuestionsAndRefusalsFollowTheShapesOfBothPlans) {
  struct Case {
    const char* name;
    Shape open, merged;
    basic::Int16 answer;
    basic::Int16 questions;   // message 790 shown
    std::string question;     // in its text
    basic::Int16 refusal;     // 0: the merge is done
    basic::Int16 cases, years;  // of the plan afterwards
  } cases[] = {
      {"the same cases and years are added without a question", {1, 2, 2015}, {1, 2, 2015}, ansYes, 0, "", 0, 2, 2},
      {"two one-year plans of other years are blended", {2, 1, 2015}, {2, 1, 2016}, ansYes, 0, "", 0, 2, 2},
      {"3 open cases, 2 merged cases over the same years: new cases", {3, 2, 2015}, {2, 2, 2015}, ansNo, 1,
       "There is overlapping data.  You may either overwrite the data or create new cases for the merged file.  "
       "Overwrite?  If you answer Yes you will be prompted to specify which cases to overwrite.",
       0, 5, 2},
      {"no room for new cases", {4, 3, 2015}, {4, 3, 2016}, ansCancel, 1,
       "There is overlapping data.  Insufficient room to create new cases for the merged file.  Proceed to "
       "overwrite the data?",
       -1, 4, 3},
      {"4 and 4 cases of the same 3 years need 24 columns", {4, 3, 2015}, {4, 3, 2015}, ansYes, 0, "", 795, 4, 3},
      {"group layouts of different kinds", {2, 1, 2015, 0}, {2, 1, 2015, 2}, ansYes, 0, "", 792, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open_plan(c.open);
    merge(c.merged, c.answer);
    EXPECT_EQ(count_of(790), c.questions);
    if (!c.question.empty()) EXPECT_NE(parameter_of(790).find("^5" + c.question), std::string::npos) << parameter_of(790);
    EXPECT_EQ(gLoadFailed, c.refusal == 0 ? 0 : -1);
    if (c.refusal > 0) EXPECT_EQ(count_of(c.refusal), 1);
    if (c.refusal == 0) {
      EXPECT_EQ(gNumCases, c.cases);
      EXPECT_EQ(gNumYears, c.years);
    } else {
      // Refused: the plan keeps its shape and its values.
      EXPECT_EQ(gColumnCount, c.open.cases * c.open.years);
      EXPECT_EQ(wages(1), 100 + c.open.first - 2000);
    }
  }
}

// Overlapping years, 3 open cases and 2 merged ones: Yes to overwriting asks which cases; the
// chooser cancelled asks the question again, and the case then chosen (the third) takes the merged
// file's last case, the others keep their own.
TEST_F(Merge_Placing, ACancelledChooserAsksAgainAndTheChosenCaseIsOverwritten) {
  open_plan({3, 1, 2015});
  int shown = 0;
  Column_Chooser_Show_Hook() = [&](Eliminate_Cases_Form& form) {
    ++shown;
    EXPECT_EQ(form.mode, Eliminate_Cases_Form::Overwrite);
    EXPECT_EQ(form.count, 3);  // the open plan's cases
    if (shown == 1) return Eliminate_Cases_Cancel(form);
    if (shown > 2) {  // asked over and over: the question is cancelled
      Shown_Message_Answer() = ansCancel;
      return Eliminate_Cases_Cancel(form);
    }
    form.checked[3] = true;  // the third case's box ticked
    Eliminate_Cases_Click(form, 3);
    EXPECT_TRUE(Eliminate_Cases_OK(form));
  };
  merge({2, 1, 2015}, ansYes);
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(count_of(790), 2);
  EXPECT_EQ(gNumCases, 3);
  EXPECT_EQ(gColumnCount, 3);
  EXPECT_EQ(wages(1), 115);
  EXPECT_EQ(wages(2), 215);
  EXPECT_EQ(wages(3), 5215);  // the merged file's case 2
}

// A merged file of fewer cases and later years: Yes to the question repeats its last case in the
// cases after it.
TEST_F(Merge_Placing, AMergedFileOfFewerCasesMayRepeatItsLastCase) {
  open_plan({3, 1, 2015});
  merge({1, 1, 2016}, ansYes);
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  ASSERT_EQ(count_of(790), 1);
  EXPECT_NE(parameter_of(790).find("^5When the merge is completed there will be 3 cases consisting of years 2015 - "
                                   "2016.  Do you want the 2016 data from case 1 to also appear in case 2 - case 3?"),
            std::string::npos)
      << parameter_of(790);
  EXPECT_EQ(gNumCases, 3);
  EXPECT_EQ(gNumYears, 2);
  for (basic::Int16 k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(wages(static_cast<basic::Int16>(2 * k - 1)), 100 * k + 15);  // the open case's 2015
    EXPECT_EQ(wages(static_cast<basic::Int16>(2 * k)), 5116);             // the merged case's 2016
  }
}

// The merged file has more cases and later years than the open plan of one case: Yes puts that
// case's data in the years of the new case the merged file does not have.
TEST_F(Merge_Placing, TheNewCasesMayTakeTheOpenCasesDataInTheirOtherYears) {
  open_plan({1, 1, 2015});
  merge({2, 1, 2016}, ansYes);
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  ASSERT_EQ(count_of(790), 1);
  EXPECT_NE(parameter_of(790).find("^5When the merge is completed there will be 2 cases consisting of years 2015 - "
                                   "2016.  Do you want the 2015 data from case 1 to also appear in case 2?"),
            std::string::npos)
      << parameter_of(790);
  EXPECT_EQ(gNumCases, 2);
  EXPECT_EQ(gNumYears, 2);
  EXPECT_EQ(wages(1), 115);
  EXPECT_EQ(wages(2), 5116);
  EXPECT_EQ(wages(3), 115);  // case 1's 2015 in case 2
  EXPECT_EQ(wages(4), 5216);
}

TEST(Merge_Custom_Numbers, CollidingNumbersTakeTheFirstFreeOne) {
  basic::Array1<basic::Int16> in_plan{{1, 100}}, reserved{{1, 100}}, map{{1, 100}};
  in_plan(1) = 1;  // the plan uses 715
  basic::Int16 w = 715;
  EXPECT_EQ(Map_Merged_Custom_Ws(w, in_plan, reserved, map), 716);
  EXPECT_EQ(Map_Merged_Custom_Ws(w, in_plan, reserved, map), 716);  // the same again
  basic::Int16 free_one = 720;
  EXPECT_EQ(Map_Merged_Custom_Ws(free_one, in_plan, reserved, map), 720);
  basic::Int16 next = 716;  // the merged file's own 716 collides with the 716 given out
  EXPECT_EQ(Map_Merged_Custom_Ws(next, in_plan, reserved, map), 717);
}

// A worksheet that the open plan does not use and that the merge takes in (the interest and
// dividends worksheet for a value line, the analyzer worksheet for a security lot) feeds the rows
// on its path as it does in a plan read on its own: the merged amounts reach the plan's totals.
TEST_F(Merging, AWorksheetTheMergeTakesInFeedsTheRowsOnItsPath) {
  struct Case {
    basic::Int16 ws;
    std::vector<std::string> records;
  } cases[] = {{6, {"RW 101 2 2 2", " 602 1250 1310 1375", ""}},
               {89, {"AT 01/15/2015 06/30/2016 5000 3200 2 0 1 -1 100 sh XYZ Corp", "RW 101 2 2 2", ""}}};
  auto file = [](const std::vector<std::string>& records) {
    std::vector<std::string> v = {kMergeFirst, "TP 214 0 0 715 0", "CY 1 3", "DY 0", "SV 1", "NC 3", "YR 2015"};
    v.insert(v.end(), records.begin(), records.end());
    v.push_back("EF");
    return lines(v);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ws);
    // The first row on the worksheet's path with a row of its own.
    Select_Path_Line(c.ws);
    basic::Int16 n = 0, parent_ws = 0, parent_row = 0;
    Read_Data_Int(n);
    for (basic::Int16 k = 1; k <= n / 2 && parent_row == 0; ++k) {
      Read_Data_Int(parent_ws);
      Read_Data_Int(parent_row);
      if (parent_ws == c.ws) parent_row = 0;
    }
    ASSERT_NE(parent_row, 0);
    // What a plan read on its own with the record has on that row.
    read(file(c.records));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    const basic::Int16 fed = Row_Type_Of(parent_ws, parent_row);
    // The open plan of the fixture, without it; then the merge of a file with it.
    SetUp();
    ASSERT_NE(gWorksheetInUse(c.ws), -1);
    ASSERT_NE(Row_Type_Of(parent_ws, parent_row), fed);
    gMergeMode = basic::True;
    read(file(c.records), "MERGED.KV");
    gMergeMode = 0;
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    EXPECT_EQ(gWorksheetInUse(c.ws), -1);
    EXPECT_EQ(Row_Type_Of(parent_ws, parent_row), fed) << parent_ws << " " << parent_row;
    // The merged years are the open plan's: the merged case comes as case 2 (columns 4 to 6).
    ASSERT_EQ(gNumCases, 2);
    if (c.ws == 6) EXPECT_EQ(gCellValues(6, 2, 4), 1250);
    if (c.ws == 89) EXPECT_EQ(Security_Lot_Count(), 1);
  }
}

// A merged file of one untitled case has no group heading: only its column, named by its year.
TEST_F(Merging, TheLogOfOneUntitledCaseHasOnlyTheColumnHeading) {
  Shown_Message_Answer() = ansYes;
  gMergeMode = basic::True;
  read(lines({kMergeFirst, "TP 214 0 0 715 0", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016", "RW 320 7", "", "EF"}),
       "MERGED.KV");
  gMergeMode = 0;
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  ASSERT_EQ(gMergeConflictCount, 1);
  ASSERT_EQ(gDollarDigits, 7);
  const std::string label = reader::Worksheet_Title_Or_Number(3) + ":" + basic::RTrim(gRowCaptions(gRowStart(3) + 19));
  const std::string log = log_text();
  EXPECT_NE(log.find("worksheet(s):\r\n\r\n" + std::string(label.size(), ' ') + "    2016 \r\n\r\n" + label +
                     "        7\r\n\r\n"),
            std::string::npos)
      << log;
}

}  // namespace

namespace {

// An open plan of one 2016 case whose interest row (worksheet 3 row 13) opens a custom
// subworksheet of two banks, a blank row and the total.
class Merging_Subworksheets : public Merging {
 protected:
  void SetUp() override {
    Merging::SetUp();
    Reset_Plan_Data();
    read(lines({kMergeFirst, "TP 214 0 0 715 0", "CN Open Client", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016",
                "RW 101 2", "", "CW 715 313", " 0 100 ,Bank A", " 0 200 ,Bank B", " 3", " 1 ,Total", "EF"}));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
    ASSERT_EQ(gWorksheetRowCount(715), 4);
  }
  // A one-case 2016 file merged as a case of its own (the overlap question answered No), then
  // folded back as the Merge command does.
  void merge_file(const std::vector<std::string>& records) {
    std::vector<std::string> v = {kMergeFirst, "TP 214 0 0 715 0", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016"};
    v.insert(v.end(), records.begin(), records.end());
    v.push_back("EF");
    Shown_Message_Answer() = ansNo;
    gMergeMode = basic::True;
    read(lines(v), "MERGED.KV");
    if (gLoadFailed == 0) Fold_Merged_Subworksheets(Merged_Columns());
    gMergeMode = 0;
  }
  static Custom_Ws_Record& rec(basic::Int16 s) { return gCustomWsRecords(s - 714); }
  static std::string caption(basic::Int16 s, basic::Int16 r) { return basic::Trim(rec(s).Caption(r)); }
};

TEST_F(Merging_Subworksheets, AMatchingSubworksheetUnderTheSameRowFoldsBackIntoTheOpenOne) {
  merge_file({"RW 101 2", "", "CW 715 313", " 0 1000 ,bank a", " 0 2000 , Bank B", " 3", " 1 ,Total"});
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  ASSERT_EQ(gColumnCount, 2);
  // The open subworksheet holds both cases; no "Merged Amount" row and no second subworksheet stay.
  EXPECT_EQ(gWorksheetRowCount(715), 4);
  const double bank_a[] = {100, 1000}, bank_b[] = {200, 2000};
  for (basic::Int16 c = 1; c <= 2; ++c) {
    EXPECT_EQ(rec(715).Value(1, c), bank_a[c - 1]) << c;
    EXPECT_EQ(rec(715).Value(2, c), bank_b[c - 1]) << c;
  }
  EXPECT_EQ(caption(715, 4), "Total");
  EXPECT_TRUE(gWsFeedPairs(715).Is_Empty());
  EXPECT_EQ(gWorksheetInUse(716), 0);
  EXPECT_EQ(gWsFeedPairs(3).Find_Second(13), 715);
}

TEST_F(Merging_Subworksheets, ADifferentSubworksheetHangsUnderAMergedAmountRow) {
  merge_file({"RW 101 2", "", "CW 715 313", " 0 500 ,Savings", " 1 ,Total"});
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  // Bank A, Bank B, "Merged Amount" (opening the merged subworksheet), the blank row, the total.
  ASSERT_EQ(gWorksheetRowCount(715), 5);
  EXPECT_EQ(caption(715, 3), "Merged Amount");
  EXPECT_EQ(rec(715).RowType(4), rtHeading);
  EXPECT_EQ(caption(715, 5), "Total");
  const basic::Int16 merged = gWsFeedPairs(715).Find_Second(3);
  ASSERT_GE(merged, 716);
  EXPECT_EQ(rec(merged).Value(1, 2), 500);
  EXPECT_EQ(caption(merged, 1), "Savings");
}

TEST_F(Merging_Subworksheets, AFullSubworksheetRefusesTheMergeAndThePlanStays) {
  // Without a blank row above its total the open subworksheet has no room: message 786.
  rec(715).RowType(3) = 0;
  rec(715).Caption(3) = "Bank C";
  merge_file({"RW 101 2", "", "CW 715 313", " 0 500 ,Savings", " 1 ,Total"});
  EXPECT_NE(gLoadFailed, 0);
  EXPECT_EQ(count_of(786), 1);
  EXPECT_EQ(gColumnCount, 1);
  EXPECT_EQ(gWorksheetRowCount(715), 4);
  EXPECT_EQ(rec(715).Value(1, 1), 100);
}

TEST_F(Merging_Subworksheets, AnAmountForTheRowGoesIntoAMergedAmountRow) {
  // The merged file enters the interest row itself; the open plan's subworksheet takes it in a
  // "Merged Amount" row of the merged case's column. The open plan's row is fed by its subworksheet,
  // as the worksheet makes it once the subworksheet's total reaches it.
  Put_Row_Type(3, 13, rtFed);
  merge_file({"RW 101 2", " 313 750", ""});
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  ASSERT_EQ(gWorksheetRowCount(715), 5);
  EXPECT_EQ(caption(715, 3), "Merged Amount");
  EXPECT_EQ(rec(715).Value(3, 1), 0);
  EXPECT_EQ(rec(715).Value(3, 2), 750);
  EXPECT_EQ(gMergeConflictCount, 0);
}

// The log is laid out in the merged file's own columns: a heading over them (its one year, as its
// two cases share it), a heading per column (its cases, named as it names them), then each row
// named by its worksheet and caption, right-aligned, with its values in the merged file's columns
// (it used to show the merged plan's columns, the open case's among them, with the names
// left-aligned and no headings).
TEST_F(Merging_Subworksheets, TheLogNamesEachRowByItsCaptionWithItsValuesInTheMergedFilesColumns) {
  // Two merged cases beside the open one; the computed rows 20 and 21 of worksheet 3 are logged.
  gRowTypes(3, 20) = 1;
  gRowTypes(3, 21) = 1;
  std::vector<std::string> v = {kMergeFirst, "TP 214 0 0 715 0", "CY 2 1", "DY 0", "SV 1", "NC 2", "YR 2016",
                                "CT 1 Harbor Sale", "RW 101 2 2", " 320 7 8", " 321 12345 6", "", "EF"};
  Shown_Message_Answer() = ansNo;
  gMergeMode = basic::True;
  read(lines(v), "MERGED.KV");
  gMergeMode = 0;
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  ASSERT_EQ(gMergeConflictCount, 2);
  ASSERT_EQ(gDollarDigits, 7);
  ASSERT_EQ(gCentsOption, 0);
  // A column of values is 8 characters and a blank; the year's frame spans both columns (17).
  auto label = [](basic::Int16 row) {
    std::string c = gRowCaptions(gRowStart(3) + row - 1);
    return reader::Worksheet_Title_Or_Number(3) + ":" + basic::RTrim(c);
  };
  const size_t width = std::max(label(20).size(), label(21).size());
  auto named = [&](basic::Int16 row) { return std::string(width - label(row).size(), ' ') + label(row); };
  const std::string indent(width, ' ');
  const std::string expected = "\r\n\r\n" + indent + "|------2016-----| \r\n" + indent +
                               "  Harbor   Case 2 \r\n" + indent + "    Sale          \r\n\r\n" + named(20) +
                               "        7        8\r\n" + named(21) + "    12345        6\r\n\r\n";
  const std::string log = log_text();
  EXPECT_NE(log.find(expected), std::string::npos) << log;
}

}  // namespace
