// Which rows of a printed worksheet print when empty rows are left out, on a small worksheet of
// row kinds and values; the labels of the contents and index pages; the note text as print lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVRPTNOTE.h"
#include "kvwin/print/KVRPTSEL.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/print/KVRPTWS.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"
#include "tests/kvwin/print/print_fixture.h"

namespace {

using basic::Int16;

constexpr Int16 kWs = 5;
constexpr double kNA = 0.001;
constexpr double kBlankMark = 0.0001;

struct Row_Case {
  const char* what;
  Int16 kind;      // the row's print kind as the caption file gives it (100: the opposite rule)
  Int16 type;      // its row type
  double value1;   // the value of the printed first column
  double value2;   // the value of the second column, which is left out of the print
  bool prints;     // what Row_Print_Decision must answer with empty rows left out
};

// Rows 1 to 16 of a worksheet with two columns, the second left out of the print. The answers
// follow the rules a preparer reads in Page Setup: inputs print with a value, calculated rows
// always, a heading with its block, a rule with the rows it closes.
const Row_Case kRows[] = {
    {"heading line with a blank line (kind 7)", 7, rtHeading, 0, 0, true},
    {"input holding 0", 0, rtInput, 0, 0, false},
    {"input holding 250", 0, rtInput, 250, 0, true},
    {"calculated subtotal with a single rule", 1, rtCalculated, 0, 0, true},
    {"caption row whose rows hold nothing", 6, rtHeadingNoValue, 0, 0, false},
    {"input under the caption, 0", 0, rtInput, 0, 0, false},
    {"input holding only the not-applicable mark", 0, rtInput, kNA, 0, false},
    {"block heading (kind 3) whose block prints nothing", 3, rtInput, 0, 0, false},
    {"input holding only the blank mark", 0, rtInput, kBlankMark, 0, false},
    {"block heading (kind 5) holding 0 over a row that prints", 5, rtInput, 0, 0, true},
    {"choice row of a worksheet in use", 0, rtChoice, 0, 0, true},
    {"input that always prints (kind 100)", 100, rtInput, 0, 0, true},
    {"calculated row that prints only with values (kind 100), 0", 100, rtCalculated, 0, 0, false},
    {"input whose value stands only in the left-out column", 0, rtInput, 0, 75, false},
    {"plain-number input holding the blank mark", 0, rtPlainInput, kBlankMark, 0, true},
    {"input holding -12", 0, rtInput, -12, 0, true},
};
constexpr Int16 kRowCount = static_cast<Int16>(sizeof kRows / sizeof kRows[0]);

class Row_Selection : public Sample_Plan_Fixture {
 protected:
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    Reset_Plan_Print_Settings();
    gColumnCount = 2;
    gNumCases = 1;
    gNumYears = 2;
    gColumnMap(1) = 1;
    gColumnMap(2) = 2;
    gColumnNoPrint.Erase();
    gColumnNoPrint(2) = basic::True;
    gColumnsSkipped = 1;
    gMultiNonresident = 0;
    gPlainNumberRows = 0;
    gPrintingNotes = 0;
    gCurrentWorksheet = kWs;
    gWorksheetInUse(kWs) = -1;
    gWsFeedPairs(kWs).Clear();
    gGridRowCount = kRowCount;
    gRowPrintStates.Erase();
    for (Int16 r = 1; r <= kRowCount; ++r) {
      const Row_Case& c = kRows[r - 1];
      gListRowKinds(r) = c.kind;
      gRowTypes(kWs, r) = c.type;
      gCellValues(kWs, r, 1) = c.value1;
      gCellValues(kWs, r, 2) = c.value2;
      gPrintRowCaptions(r) = c.what;
    }
  }
  void TearDown() override {
    gColumnNoPrint.Erase();
    gColumnsSkipped = 0;
    Reset_Plan_Print_Settings();
    Sample_Plan_Fixture::TearDown();
  }
};

TEST_F(Row_Selection, EmptyRowsLeftOutKeepHeadingsRulesAndCaptionsWithTheirBlocks) {
  gSeparatePage(1) = basic::True;  // do not print empty rows
  for (Int16 r = 1; r <= kRowCount; ++r)
    EXPECT_EQ(Row_Print_Decision(r, kWs), kRows[r - 1].prints) << "row " << r << ": " << kRows[r - 1].what;
  // The block heading whose block printed nothing now rules off the rows above it: a single rule
  // (kind 1), which does not print either, since nothing above it up to the caption row prints.
  EXPECT_EQ(gListRowKinds(8), 1);
}

TEST_F(Row_Selection, EveryRowPrintsWhenEmptyRowsArePrinted) {
  gSeparatePage(1) = basic::False;
  for (Int16 r = 1; r <= kRowCount; ++r) EXPECT_TRUE(Row_Print_Decision(r, kWs)) << kRows[r - 1].what;
  // With no column left out, a value in the second column makes its row print.
  gSeparatePage(1) = basic::True;
  gColumnNoPrint.Erase();
  gColumnsSkipped = 0;
  EXPECT_TRUE(Row_Print_Decision(14, kWs));
}

TEST_F(Row_Selection, TheBlankMarkCountsOnlyOnPlainNumberRowsOutsideMultiNonresidentPlans) {
  gSeparatePage(1) = basic::True;
  EXPECT_TRUE(Print_Row_Test(rtPlainInput, 15, kWs));
  EXPECT_FALSE(Print_Row_Test(rtInput, 15, kWs));
  gMultiNonresident = 1;
  EXPECT_FALSE(Print_Row_Test(rtPlainInput, 15, kWs));
  gMultiNonresident = 0;
  // While notes print, a block heading counts the rows of its block as printing.
  gPrintingNotes = basic::True;
  gListRowKinds(8) = 3;
  EXPECT_TRUE(Row_Print_Decision(8, kWs));
}

// The contents pages are numbered with the letter i once per page (i, ii, iii, iiii: the letters are
// counted, they are no roman numerals), the index pages ...
TEST(Contents_Pages, AreNumberedWithRepeatedLettersAndTheIndexPagesWithX) {
  const struct {
    Int16 count;
    Int16 index;
    const char* label;
  } kLabels[] = {{1, 0, "i"},         {2, 0, "ii"},  {3, 0, "iii"},  {4, 0, "iiii"},
                 {5, 0, "iiiii"},     {9, 0, "iiiiiiiii"},  {1, 1, "X-1"},  {12, 1, "X-12"}};
  for (const auto& c : kLabels) EXPECT_EQ(Contents_Page_Label(c.count, c.index), c.label) << c.count;
}

// A note on a text file: widths are characters. The page is 40 characters across between the
// table's offsets, so a note line holds 40 - 4 = 36 characters.
class Note_Text : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Output_Device();
    gPageUsedWidth = 40;
    gTableLeftOffset = 0;
    gTableRightOffset = 0;
    gSpaceWidth = 1;
  }
  void TearDown() override { Reset_Output_Device(); }
  static std::vector<std::string> Lines(const std::string& text, Int16& count) {
    const std::string prepared = Prepare_Note_Text(text, count);
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at; (at = prepared.find('\x1b', start)) != std::string::npos; start = at + 1)
      out.push_back(prepared.substr(start, at - start));
    return out;
  }
};

TEST_F(Note_Text, BreaksAtBlanksLineBreaksAndInsideLongWords) {
  ASSERT_EQ(Note_Width(), 36);
  Int16 count = 0;
  // A line break starts a line; a tab is eight blanks.
  EXPECT_EQ(Lines("Call client\r\n\tre: K-1", count), (std::vector<std::string>{"Call client", "        re: K-1"}));
  EXPECT_EQ(count, 2);
  // A long line breaks at its last blank that fits.
  EXPECT_EQ(Lines("Estimated payments were made on April 15 and June 15", count),
            (std::vector<std::string>{"Estimated payments were made on", "April 15 and June 15"}));
  EXPECT_EQ(count, 2);
  // A word wider than the line breaks inside with a hyphen.
  const std::string word(50, 'x');
  const std::vector<std::string> lines = Lines(word, count);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(35, 'x') + "-");
  EXPECT_EQ(lines[1], std::string(15, 'x'));
  // An empty note is one empty line.
  EXPECT_EQ(Lines("", count), (std::vector<std::string>{""}));
  EXPECT_EQ(count, 1);
}

TEST_F(Note_Text, ANoteWidthBelowOneCharacterStillMovesOn) {
  gPageUsedWidth = 2;  // the note width is 2 - 4 = -2 characters
  Int16 count = 0;
  const std::vector<std::string> lines = Lines("abc", count);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "a-");
  EXPECT_EQ(lines[2], "c");
  EXPECT_EQ(count, 3);
}

}  // namespace

namespace {

// The derived column of the Difference layout (Original, Adjusted, Difference) and of the
// Adjustment layout (Original, Adjustment, Adjusted): worked out for the page from the other two,
// the not-applicable column giving way to the other's value; the cell store keeps what it held.
TEST_F(Row_Selection, DerivedColumnsAreWorkedOutForThePageAndNeverStored) {
  gNumCases = 3;
  gNumYears = 1;
  gColumnCount = 3;
  for (Int16 c = 1; c <= 3; ++c) gColumnMap(c) = c;
  gColumnNoPrint.Erase();
  gColumnsSkipped = 0;
  const struct {
    Int16 layout;
    Int16 type;
    double first, second, third;
    Int16 derived;  // the display column worked out
    double prints;
  } kCases[] = {
      {4, rtInput, 1000, 1500, 0, 3, 500},     // Difference: adjusted less original
      {4, rtInput, 1500, 1000, 7, 3, -500},    // a smaller adjusted amount
      {4, rtInput, kNA, 700, 0, 3, 700},       // no original: the adjusted amount
      {4, rtInput, 300, kNA, 0, 3, 300},       // no adjusted amount: the original
      {4, rtChoice, 1, 2, 0, 3, 2},            // a choice: the adjusted answer
      {2, rtInput, 1000, 0, 1200, 2, 200},     // Adjustment: adjusted less original
      {2, rtInput, kNA, 0, 900, 2, 900},
      {2, rtInput, 400, 0, kNA, 2, 400},
  };
  for (const auto& c : kCases) {
    gDataLayout = c.layout;
    gRowTypes(kWs, 1) = c.type;
    gCellValues(kWs, 1, 1) = c.first;
    gCellValues(kWs, 1, 2) = c.second;
    gCellValues(kWs, 1, 3) = c.third;
    EXPECT_EQ(Printed_Cell_Value(kWs, 1, c.derived), c.prints) << c.layout << " " << c.first << " " << c.second;
    EXPECT_EQ(gCellValues(kWs, 1, c.derived), c.derived == 3 ? c.third : c.second) << "the plan keeps its cell";
  }
  gDataLayout = 0;
}

// The heading's measure: the title (two lines at double size), the empty lines under the title
// and under the heading, and one line of column captions (the years), no case line for one case
// without a title.
TEST_F(Row_Selection, TheHeadingMeasuresItsTitleBlankLinesAndCaptions) {
  Reset_Output_Device();
  gFirstYear = 2016;
  gCaseTitles(1).clear();
  gFirstColumn = 1;
  gLastColumn = 2;
  gFieldWidth = 11;  // characters: the output is no printer
  gCurrentWorksheet = 1;
  gPageStyleFlags(12) = basic::True;  // double size title
  Measure_Ws_Heading();
  EXPECT_EQ(gHeadingLines, 2 + 2 + 1);
  gPageStyleFlags(12) = basic::False;
  Measure_Ws_Heading();
  EXPECT_EQ(gHeadingLines, 1 + 2 + 1);
  // Two cases of two years: the case line adds its line.
  gNumCases = 2;
  gColumnCount = 4;
  gLastColumn = 4;
  for (Int16 c = 1; c <= 4; ++c) gColumnMap(c) = c;
  Measure_Ws_Heading();
  EXPECT_EQ(gHeadingLines, 1 + 2 + 1 + 1);
}

// The analyzer report printed by itself gets a caption column as wide as its widest title, counted
// by hand in characters (the output is no printer): "Short Term Gains and Losses 1997" is 32,
// with " 1/1-11/30" in an annualization plan 42; "Totals:  1997" 13; the lot description
// "VANGUARD TOTAL STOCK" 20; "  Case 2:  Sell Fund Shares in 2017" 35; "  Child 1:  Summer job" 22.
TEST_F(Row_Selection, TheAnalyzerReportByItselfMeasuresItsOwnTitles) {
  Reset_Output_Device();
  const struct {
    Int16 separate, annual, cases, minor;
    const char* case2;
    basic::Int32 width;
  } kCases[] = {
      {-1, 0, 1, 0, "", 32},
      {-1, -1, 1, 0, "", 42},
      {0, 0, 1, 0, "", 20},
      {0, 0, 2, 0, "Sell Fund Shares in 2017", 35},
      {0, 0, 2, -1, "Summer job", 22},
  };
  gSecurityLots.assign(2, SecurityLot{});
  gSecurityLots[1].Description = "VANGUARD TOTAL STOCK";
  gSecurityLots[1].Description.resize(36, ' ');
  gPrintSingleItem = basic::True;
  gPrintItem = 89;
  gDataLayout = 0;
  gCaseNoPrint.Erase();
  for (const auto& c : kCases) {
    gSecSeparateShortLong = c.separate;
    gAnnualizationAnalysis = c.annual;
    gMinorChildAnalysis = c.minor;
    gNumCases = c.cases;
    gCaseTitles(1).clear();
    gCaseTitles(2) = c.case2;
    basic::Int32 width = 0;
    Row_Titles_For_Width(width);
    EXPECT_EQ(width, c.width) << c.case2 << " separate " << c.separate << " annual " << c.annual;
  }
  gSecurityLots.clear();
  gSecSeparateShortLong = 0;
  gAnnualizationAnalysis = 0;
  gMinorChildAnalysis = 0;
  gCaseTitles(2).clear();
  gPrintSingleItem = basic::False;
  gPrintItem = 0;
}

// The caption column is as wide as the widest title the job prints, with the titles that the
// activities add to their rows: counted by hand in characters (the output is no printer), every
// worksheet caption cut to "Rent" (4). "Totl Passv & MAPRRA:Reg Tx" is 26; the K-1 line title
// "Ordinary business income (loss)" 31; an activity name is cut to 36 with "999 " in front.
TEST_F(Row_Selection, TheCaptionColumnHoldsTheTitlesActivitiesAddToTheirRows) {
  Reset_Output_Device();
  for (Int16 p = 1; p <= 183; ++p) {
    gTitleSlotWs(p) = p;
    gWsPosition(p) = p;
  }
  gListPosWs28 = 28;
  gListPosWs89 = 89;
  gPrintEmptyWs(0) = basic::True;
  for (Int16 w : {Int16{5}, Int16{46}})
    for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r) gRowCaptions(static_cast<Int16>(gRowStart(w) + r - 1)) = "Rent";
  for (Int16 n = 409; n <= 470; ++n) gMessages(n).clear();
  gMessages(409) = "1,0,0,0,0,Ordinary business income (loss)";
  Set_Activity_Text(1, 1, "Bramble Creek Rental Partnership LP");
  Set_Activity_Text(2, 1, "Corner Store");
  gRowTypes(5, 3) = 2;
  const struct {
    const char* what;
    Int16 selected;        // the list position or item window marked
    Int16 activities;      // how many
    Int16 passive1, passive_last;  // flag 4 of activity 1 and of the last one (2 Yes, 1 No)
    Int16 k1_block;        // activity 1's K-1 block
    bool k1_target;        // row 5.3 is a K-1 line's target
    basic::Int32 width;
  } kCases[] = {
      {"activities window, the last activity passive: the passive totals", 28, 1, 2, 2, 0, false, 26},
      {"activities window, only an earlier activity passive: nothing", 28, 2, 2, 1, 0, false, 0},
      {"activities window with a K-1 block: the K-1 line titles", 28, 1, 1, 1, 3, false, 31},
      {"a worksheet with a K-1 target row: the activity names", 5, 1, 1, 1, 0, true, 36},
      {"the same worksheet without one: its captions", 5, 1, 1, 1, 0, false, 4},
      {"a passive activity's item window: worksheet 46 and the passive totals", 214, 1, 2, 2, 0, false, 26},
  };
  for (const auto& c : kCases) {
    gWsPrintFlags.Erase();
    gWsPrintFlags(c.selected) = basic::True;
    gPrintSingleItem = basic::False;
    gActivityCount = c.activities;
    gActivityFlags(1, 4) = c.passive1;
    gActivityFlags(c.activities, 4) = c.passive_last;
    gActivityK1Block(1) = c.k1_block;
    gK1LineTargets(1) = c.k1_target ? 503 : 0;
    basic::Int32 width = 0;
    Row_Titles_For_Width(width);
    EXPECT_EQ(width, c.width) << c.what;
  }
  gActivityCount = 0;
  gActivityK1Block(1) = 0;
  gK1LineTargets(1) = 0;
  gWsPrintFlags.Erase();
}

// Which case columns a printed worksheet leaves out: in an ordinary plan the columns marked not to
// print; in a multi-nonresident analysis each worksheet's own columns (a federal worksheet shows
// the federal column alone, the whole job's layout leaves nothing out).
TEST_F(Row_Selection, AMultiNonresidentPlanPrintsEachWorksheetInItsOwnColumns) {
  ASSERT_NE(Is_Federal_Ws(3), 0);
  const struct {
    Int16 multi;
    Int16 column, worksheet;
    bool left_out;
  } kCases[] = {
      {0, 2, 3, true},   // the fixture marks column 2 not to print
      {0, 1, 3, false},
      {-1, 1, 3, false},
      {-1, 2, 3, true},  // a federal worksheet: the federal column only
      {-1, 2, 1, false}, // the whole job's layout
  };
  for (const auto& c : kCases) {
    gMultiNonresident = c.multi;
    if (c.multi) gColumnNoPrint.Erase();
    else gColumnNoPrint(2) = basic::True;
    EXPECT_EQ(Is_Column_Left_Out(c.column, c.worksheet) != 0, c.left_out)
        << "multi " << c.multi << " column " << c.column << " worksheet " << c.worksheet;
  }
  gMultiNonresident = 0;
}

}  // namespace

namespace {

// A batch line prints what its window shows. In a multi-nonresident analysis a federal worksheet
// (Wages, worksheet 3) holds its amounts in the federal column alone and its window shows the
// state columns blank: a value stored in a state column neither makes the line print nor prints;
// in an ordinary plan the same value does both.
TEST_F(Row_Selection, ABatchLinePrintsTheValuesItsWindowShows) {
  ASSERT_NE(Is_Federal_Ws(3), 0);
  const basic::Array1<Int16> kept_lines = gBatchLines, kept_index = gBatchIndex;
  gBatchLines = basic::Array1<Int16>({{0, 1}});
  gBatchIndex = basic::Array1<Int16>({{1, 1}});
  gBatchLines(0) = basic::True;  // the batch-input worksheet prints
  gBatchLines(1) = 1;
  gBatchIndex(1) = 2 * 256 + 3;  // line 1: worksheet 3, row 2
  gBatchPage = 1;
  gWorksheetInUse(3) = -1;
  gRowTypes(3, 2) = rtInput;
  gRowTypes(kBatchWs, 1) = rtInput;
  gNumCases = 1;
  gNumYears = 1;
  gColumnCount = 3;
  for (Int16 c = 1; c <= 3; ++c) gColumnMap(c) = c;
  gColumnNoPrint.Erase();
  gSeparatePage(1) = basic::True;
  const struct {
    Int16 multi;
    double federal, state;  // the cell's values in the first and the second column
    bool prints;
    bool state_shown;       // the second column prints the stored value
  } kCases[] = {
      {-1, 0, 500, false, false},
      {-1, 700, 500, true, false},
      {0, 0, 500, true, true},
  };
  for (const auto& c : kCases) {
    gMultiNonresident = c.multi;
    gColumnsSkipped = 1;
    for (Int16 col = 1; col <= 3; ++col) gCellValues(3, 2, col) = col == 1 ? c.federal : col == 2 ? c.state : 0;
    EXPECT_EQ(Row_Print_Decision(1, kBatchWs), c.prints) << "multi " << c.multi << " federal " << c.federal;
    // The page table in the display slot holds the line's cell.
    for (Int16 col = 1; col <= 3; ++col) gCellValues(kDisplaySlotWs, 1, col) = gCellValues(3, 2, col);
    gRowTypes(kDisplaySlotWs, 1) = rtInput;
    const double shown = Printed_Cell_Value(kDisplaySlotWs, 1, 2);
    EXPECT_EQ(shown == 500, c.state_shown) << "multi " << c.multi << ": " << shown;
  }
  gMultiNonresident = 0;
  gBatchLines = kept_lines;
  gBatchIndex = kept_index;
  gBatchPage = 1;
}

}  // namespace

namespace {

// The lines and filled boxes of a PDF page: vertical and horizontal strokes ("x y m x y l")
// and filled rectangles ("re f").
struct Frame_Marks {
  int vertical = 0, horizontal = 0, filled = 0;
};
Frame_Marks Frame_Marks_Of(const std::string& page) {
  Frame_Marks m;
  std::istringstream in(page);
  std::vector<std::string> t;
  for (std::string w; in >> w;) t.push_back(w);
  for (size_t k = 0; k + 5 < t.size(); ++k) {
    if (t[k + 2] != "m" || t[k + 5] != "l") continue;
    if (t[k] == t[k + 3] && t[k + 1] != t[k + 4]) ++m.vertical;
    if (t[k + 1] == t[k + 4] && t[k] != t[k + 3]) ++m.horizontal;
  }
  for (size_t k = 0; k + 1 < t.size(); ++k)
    if (t[k] == "re" && t[k + 1] == "f") ++m.filled;
  return m;
}

}  // namespace

// A listing's frames and shading go down the page line by line: the opening segment of an area
// has its top edge and two short edges above the line, each further line its two side edges, the
// closing segment two short edges and the bottom edge. The caption column is one area, and each
// case group of the page another: two groups of three years here (two cases by three years).
TEST(Column_Frames, EachCaseGroupOfThePageIsFramedAndShadedLineByLine) {
  struct Case {
    const char* what;
    std::vector<int> flags;  // page style flags on: 2 frame captions, 3 frame cases, 7 shade cases
    bool second_group_left_out, annualization;
    int vertical, horizontal, filled;
  };
  // A framed area over three calls: 4 + 2 + 2 side edges and 2 level edges. A shaded area: the
  // strip above and the first line, the second line, the strip below: 4 boxes.
  const Case cases[] = {
      {"the case groups framed", {3}, false, false, 16, 4, 0},
      {"captions framed, cases shaded: the groups keep their edges", {2, 7}, false, false, 24, 6, 8},
      {"a group whose columns are all left out gets nothing", {3}, true, false, 8, 2, 0},
      {"an annualization plan frames its first group only", {3}, false, true, 8, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clean_Print_Device();
    Reset_Print_Job_State();
    Reset_Plan_Print_Settings();
    for (int f : c.flags) gPageStyleFlags(static_cast<Int16>(f)) = -1;
    gNumCases = 2;
    gNumYears = 3;
    gDataLayout = 0;
    gAnnualizationAnalysis = c.annualization ? basic::True : basic::False;
    gColumnCount = 6;
    gColumnNoPrint.Erase();
    gColumnsSkipped = 0;
    for (Int16 col = 1; col <= 6; ++col) {
      gColumnMap(col) = col;
      if (c.second_group_left_out && col >= 4) {
        gColumnNoPrint(col) = basic::True;
        ++gColumnsSkipped;
      }
    }
    Start_Pdf_Job();
    gFirstColumn = 1;
    gLastColumn = 6;
    gTableLeftOffset = 300;
    gCaptionWidth = 1500;
    gFirstFieldX = 1900;
    gColumnPitch = 700;
    gFieldWidth = 600;
    gFrameAllowanceX = 24;
    gFrameAllowanceY = 12;
    printer::Printer().CurrentY = 1200;
    gFrameOpen = gFrameClose = basic::False;
    Draw_Column_Frame_Lines(kWs);
    gFrameOpen = basic::True;
    printer::Printer().CurrentY = 1300;
    Draw_Column_Frame_Lines(kWs);
    gFrameClose = basic::True;
    printer::Printer().CurrentY = 1400;
    Draw_Column_Frame_Lines(kWs);
    gFrameOpen = gFrameClose = basic::False;
    const Frame_Marks m = Frame_Marks_Of(gPdfPages[1]);
    EXPECT_EQ(m.vertical, c.vertical) << gPdfPages[1];
    EXPECT_EQ(m.horizontal, c.horizontal);
    EXPECT_EQ(m.filled, c.filled);
  }
  gAnnualizationAnalysis = basic::False;
  gColumnNoPrint.Erase();
  gColumnsSkipped = 0;
  Clean_Print_Device();
  Reset_Print_Job_State();
  Reset_Plan_Print_Settings();
}
