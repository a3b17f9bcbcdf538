// A worksheet printed through the job: which rows print by their kind and value, with empty rows
// left out and printed; the notes after the last columns; the choices of an empty worksheet
// printed whole; and the plan, its changed flag and its saved file as they were after printing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kvwin/common/KVTITLES.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPRTDLG.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/print/KVRPTWS.h"
#include "platform/draw/draw.h"
#include "platform/printer/printer.h"
#include "tests/common/run_command.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"
#include "tests/kvwin/print/print_fixture.h"

namespace {

using basic::Int16;

class Worksheet_Print : public Sample_Plan_Fixture {
 protected:
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    read_sample();
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    Run_Calculation();
    gPlanChanged = 0;
    Clean();
    // The sample's amount format (8 digits, whole dollars) and the settings' stamps, as the
    // program's start-up and column layout leave them.
    gNumberFormat = "##,###,##0";
    gStampStyle(0) = 13;
    gStampStyle(1) = 3;
  }
  void TearDown() override {
    Erase_Notes();
    gColumnNoPrint.Erase();
    Clean();
    Sample_Plan_Fixture::TearDown();
  }
  // The settings' defaults: rules on, empty rows left out, no notes, no empty worksheets.
  static void Clean() {
    Clean_Print_Device();
    Reset_Print_Job_State();
    gPrintUnderlines = -1;
    gSeparatePage(1) = -1;
    gPrintIndex(1) = 0;
    gPrintEmptyWs(0) = 0;
  }
  // The worksheet printed as the active window's to a plain text report; the report's lines.
  std::vector<std::string> Printed_Lines(Int16 ws, const std::string& name) {
    gCurrentWorksheet = ws;
    Print_Request r;
    r.Target = kPrintToText;
    r.Items = kPrintCurrentWorksheet;
    r.Path = dir() + "/" + name;
    EXPECT_EQ(Run_Print_Request(r), basic::True) << name;
    std::vector<std::string> lines;
    std::istringstream in(Slurp(r.Path));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(basic::RTrim(line));
    }
    return lines;
  }
  static int Line_Of(const std::vector<std::string>& lines, const std::string& text) {
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (lines[k].find(text) != std::string::npos) return static_cast<int>(k);
    return -1;
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
  }
};

// The rows of a worksheet of the sample (Other Income, in use), given by kind, type and value in
// every column. What prints follows the rules a preparer reads in Page Setup: an input row prints
// with a value, a calculated row always, a heading with the rows of its block, a caption row with
// the rows it introduces, a rule with the rows it closes; with empty rows printed, every row.
struct Printed_Row_Case {
  const char* caption;
  Int16 kind;  // the row's kind in the caption file (100: the opposite rule)
  Int16 type;  // its row type
  double value;
  bool prints_when_left_out;  // with empty rows left out
  const char* after;          // what the line under it holds when it prints: a rule run, "" a blank line, nullptr anything
};
constexpr double kNotApplicable = 0.001;
constexpr double kPrintedBlankMark = 0.0001;
const Printed_Row_Case kPrintedRows[] = {
    {"Income Heading Line", 7, rtHeading, 0, true, ""},
    {"Zero Input Row", 0, rtInput, 0, false, nullptr},
    {"Interest Received", 0, rtInput, 1250, true, nullptr},
    {"Subtotal Of Interest", 1, rtCalculated, 1250, true, "-"},
    {"Caption Over Nothing", 6, rtHeadingNoValue, 0, false, nullptr},
    {"Empty Under Caption", 0, rtInput, 0, false, nullptr},
    {"Not Applicable Only", 0, rtInput, kNotApplicable, false, nullptr},
    {"Block Heading Unused", 3, rtInput, 0, false, nullptr},
    {"Blank Mark Only", 0, rtInput, kPrintedBlankMark, false, nullptr},
    // A row of kind 5 opens a block with a blank line under it: holding 0 its own line is left
    // out, its blank line stays while the block under it prints.
    {"Spacer Over Dividends", 5, rtInput, 0, false, nullptr},
    {"Dividends Received", 0, rtInput, 300, true, nullptr},
    {"Caption Over Rents", 6, rtHeadingNoValue, 0, true, nullptr},
    {"Rents Received", 0, rtInput, 900, true, nullptr},
    {"Always Printed Input", 100, rtInput, 0, true, nullptr},
    {"Calculated With Values Only", 100, rtCalculated, 0, false, nullptr},
    {"Capital Loss Carried", 0, rtInput, -1200, true, nullptr},
    {"Total Investment Income", 2, rtCalculated, 350, true, "="},
};
constexpr Int16 kRowWs = 5;

TEST_F(Worksheet_Print, RowsPrintByTheirKindAndValuesWithEmptyRowsLeftOutOrPrinted) {
  const Int16 rows = static_cast<Int16>(sizeof kPrintedRows / sizeof kPrintedRows[0]);
  gWorksheetInUse(kRowWs) = -1;
  gWsFeedPairs(kRowWs).Clear();
  gWorksheetRowCount(kRowWs) = rows;
  for (Int16 r = 1; r <= rows; ++r) {
    const Printed_Row_Case& c = kPrintedRows[r - 1];
    const Int16 g = static_cast<Int16>(gRowStart(kRowWs) + r - 1);
    gRowCaptions(g) = c.caption;
    gRowKinds(g) = c.kind;
    gRowTypeDefaults(g) = c.type;  // the caption file's default type, which the rows take when printed
    gRowTypes(kRowWs, r) = c.type;
    for (Int16 col = 1; col <= 40; ++col) gCellValues(kRowWs, r, col) = col <= gColumnCount ? c.value : 0;
  }
  for (Int16 skip : {Int16{-1}, Int16{0}}) {
    gSeparatePage(1) = skip;
    const std::vector<std::string> lines = Printed_Lines(kRowWs, skip ? "LEFT_OUT.txt" : "PRINTED.txt");
    const std::string all = Joined(lines);
    for (const Printed_Row_Case& c : kPrintedRows) {
      const int at = Line_Of(lines, c.caption);
      const bool prints = skip ? c.prints_when_left_out : true;
      EXPECT_EQ(at >= 0, prints) << c.caption << (skip ? " with empty rows left out\n" : " with empty rows printed\n")
                                 << all;
      if (at < 0 || !c.after || !skip) continue;
      ASSERT_LT(at + 1, static_cast<int>(lines.size())) << c.caption;
      const std::string& next = lines[static_cast<std::size_t>(at + 1)];
      if (std::string(c.after).empty()) {
        EXPECT_EQ(next, "") << "a blank line under " << c.caption << "\n" << all;
      } else {
        EXPECT_NE(next.find(std::string(10, c.after[0])), std::string::npos) << "the rule under " << c.caption << "\n"
                                                                              << all;
      }
    }
    if (skip) {
      const int dividends = Line_Of(lines, "Dividends Received");
      ASSERT_GE(dividends, 1) << all;
      EXPECT_EQ(lines[static_cast<std::size_t>(dividends - 1)], "") << "the blank line of the row over them\n" << all;
    }
    // The amounts print in every column: 1,250 on the interest rows, the loss with its sign.
    const int interest = Line_Of(lines, "Interest Received");
    ASSERT_GE(interest, 0) << all;
    EXPECT_NE(lines[static_cast<std::size_t>(interest)].find("1,250"), std::string::npos) << all;
    const int loss = Line_Of(lines, "Capital Loss Carried");
    ASSERT_GE(loss, 0) << all;
    EXPECT_NE(lines[static_cast<std::size_t>(loss)].find("-1,200"), std::string::npos) << all;
  }
}

// A note follows its worksheet after the last range of columns, also when the last columns are
// left out of the print (Eliminate Cases: not printed), whether the page holds every column or
// one column at a time.
TEST_F(Worksheet_Print, NotesFollowTheWorksheetWhenItsLastColumnsAreLeftOut) {
  ASSERT_EQ(gColumnCount, 6);
  Note_Record note;
  note.In_Use = -1;
  note.Worksheet = 1;
  note.Row = 6;
  note.Column = gColumnMap(2);  // a column every case below prints
  note.Text = "Ask for the brokerage statements.";
  Append_Note_Record(note);
  gPrintIndex(1) = -1;
  const struct {
    const char* what;
    std::vector<Int16> left_out;  // display columns not printed
    double font_size;
  } kCases[] = {
      {"every column printed", {}, 0},
      {"the last column left out", {6}, 0},
      {"the last two columns left out", {5, 6}, 0},
      {"the first column left out", {1}, 0},
      {"one column a page, the last two left out", {5, 6}, 20},
  };
  const double size = printer::Printer().FontSize;
  for (const auto& c : kCases) {
    Clean_Print_Device();
    gPrintIndex(1) = -1;
    gColumnNoPrint.Erase();
    for (Int16 d : c.left_out) gColumnNoPrint(gColumnMap(d)) = basic::True;
    printer::Printer().FontSize = c.font_size > 0 ? c.font_size : size;
    const std::vector<std::string> lines = Printed_Lines(kFederalWs, "NOTES.txt");
    const std::string all = Joined(lines);
    const int agi = Line_Of(lines, "Adjusted Gross Income");
    const int noted = Line_Of(lines, "Ask for the brokerage statements.");
    EXPECT_GE(agi, 0) << c.what << "\n" << all;
    EXPECT_GT(noted, agi) << c.what << ": the note after the worksheet\n" << all;
  }
  printer::Printer().FontSize = size;
}

// An empty worksheet printed with empty worksheets on shows the answers it starts with, as its
// window does: the filing status of worksheet 21 is the couple's "Married Filing Jointly" of the
// federal main worksheet, not the list's first answer; the plan keeps its 0.
TEST_F(Worksheet_Print, AnEmptyWorksheetPrintedWholeShowsTheAnswersItStartsWith) {
  constexpr Int16 kDependentWs = 21;
  gWorksheetInUse(kDependentWs) = 0;
  for (Int16 r = 1; r <= 127; ++r)
    for (Int16 c = 1; c <= 40; ++c) gCellValues(kDependentWs, r, c) = 0;
  ASSERT_EQ(gCellValues(kFederalWs, 1, 1), 2);
  double joint = 2, first = 1;
  const std::string joint_text = Choice_Text(kFederalWs, 1, joint);
  const std::string first_text = Choice_Text(kFederalWs, 1, first);
  ASSERT_NE(joint_text, first_text);
  gPrintEmptyWs(0) = -1;
  const std::vector<std::string> lines = Printed_Lines(kDependentWs, "EMPTY.txt");
  const std::string all = Joined(lines);
  const int status = Line_Of(lines, "Filing Status");
  ASSERT_GE(status, 0) << all;
  const std::string& line = lines[static_cast<std::size_t>(status)];
  EXPECT_NE(line.find(joint_text), std::string::npos) << line;
  EXPECT_EQ(line.find(first_text), std::string::npos) << line;
  EXPECT_EQ(gCellValues(kDependentWs, 1, 1), 0) << "the plan keeps the empty cell";
  EXPECT_EQ(gPlanChanged, 0);
}

}  // namespace

namespace {

// Printing leaves the plan as it was: the sample printed whole (every worksheet in use with its
// subworksheets, a note, the contents and the index) to a PDF and to a text report, with empty
// rows and empty worksheets printed, an empty worksheet printed whole and the batch-input
// worksheet, whose page tables fill its choices with their defaults; after each job every
// cell holds the bits it held, the plan is not marked changed and the file the writer would save
// is the same byte for byte.
TEST_F(Worksheet_Print, PrintingLeavesThePlanItsChangedFlagAndItsSavedFileAsTheyWere) {
  for (Int16 p = 1; p <= 183; ++p) {
    gTitleSlotWs(p) = p;
    gWsPosition(p) = p;
    gWsTitles(p) = "Worksheet No. " + std::to_string(p) + ".";
  }
  Note_Record note;
  note.In_Use = -1;
  note.Worksheet = 1;
  note.Row = 6;
  note.Column = 1;
  note.Text = "Ask for the brokerage statements\r\nbefore filing.";
  Append_Note_Record(note);
  gWorksheetInUse(21) = 0;
  for (Int16 r = 1; r <= 127; ++r)
    for (Int16 c = 1; c <= 40; ++c) gCellValues(21, r, c) = 0;
  const struct {
    const char* what;
    Int16 target, items, worksheet;
    Int16 empty_rows_left_out, empty_worksheets;
  } kCases[] = {
      {"the whole plan to a PDF", kPrintToPdf, kPrintAllActive, kFederalWs, -1, 0},
      {"the whole plan to a text report, empty rows and worksheets printed", kPrintToText, kPrintAllActive,
       kFederalWs, 0, -1},
      {"an empty worksheet printed whole", kPrintToText, kPrintCurrentWorksheet, 21, -1, -1},
      {"the whole plan to the printer", kPrintToPrinter, kPrintAllActive, kFederalWs, -1, 0},
      {"the batch-input worksheet", kPrintToText, kPrintCurrentWorksheet, kBatchWs, -1, 0},
      {"the batch-input worksheet with empty rows printed", kPrintToPdf, kPrintCurrentWorksheet, kBatchWs, 0, -1},
  };
  // The batch-input worksheet's lines, as the program's start-up reads them.
  gBatchIndexPath = std::string(KV_TEST_BIN_DIR) + "/KVBATCH.NDX";
  Load_Batch_Lines();
  ASSERT_GT(gWorksheetRowCount(kBatchWs), 0);
  // The header key is drawn afresh for each save; one key makes two saves comparable.
  const auto kept_key = Header_Key_Source();
  Header_Key_Source() = [] { return basic::Int32{1925207}; };
  const basic::Array3<double> values = gCellValues;
  for (const auto& c : kCases) {
    Clean_Print_Device();
    gPrintIndex(1) = -1;     // notes
    gPrintContents(0) = -1;  // contents
    gPrintContents(1) = -1;  // subworksheets
    gPrintIndex(0) = -1;     // index
    gSeparatePage(1) = c.empty_rows_left_out;
    gPrintEmptyWs(0) = c.empty_worksheets;
    gCurrentWorksheet = c.worksheet;
    // The print list's mode is the Print dialog's choice (all active worksheets, or a hand-made
    // list), saved with the plan; it stands as the dialog leaves it before the job prints.
    gAutoSelectActive = c.items == kPrintAllActive ? Int16{-1} : Int16{0};
    const std::string file_before = Client_File_Text();
    Print_Request r;
    r.Target = c.target;
    r.Items = c.items;
    r.Path = dir() + "/WHOLE" + std::to_string(c.target);
    ASSERT_EQ(Run_Print_Request(r), basic::True) << c.what;
    EXPECT_GE(gPageNo, 1) << c.what << ": pages printed";
    EXPECT_EQ(gPlanChanged, 0) << c.what;
    long changed = 0;
    for (Int16 w = 1; w <= 190; ++w)
      for (Int16 row = 1; row <= 127; ++row)
        for (Int16 col = 1; col <= 40; ++col)
          if (std::memcmp(&gCellValues(w, row, col), &values(w, row, col), sizeof(double)) != 0) ++changed;
    EXPECT_EQ(changed, 0) << c.what << ": cells changed";
    const std::string file_after = Client_File_Text();
    std::size_t at = 0;
    while (at < file_before.size() && at < file_after.size() && file_before[at] == file_after[at]) ++at;
    EXPECT_TRUE(file_after == file_before) << c.what << ": the saved file differs from byte " << at << ": "
                                           << file_after.substr(at, 60) << " | was: " << file_before.substr(at, 60);
  }
  Header_Key_Source() = kept_key;
}

}  // namespace

namespace {

// With a ruler under the title the printed page has a solid black bar across the text area under
// the title (the brush of its box is solid black, not hollow), the only box of the page.
TEST_F(Worksheet_Print, TheRulerUnderTheTitleIsASolidBlackBar) {
  gPageStyleFlags(13) = basic::True;  // Ruler_Under_Title
  gCurrentWorksheet = kFederalWs;
  Print_Request r;
  r.Target = kPrintToPrinter;
  ASSERT_EQ(Run_Print_Request(r), basic::True);
  gPageStyleFlags(13) = basic::False;
  const auto& pages = printer::Printer().Virtual()->Pages();
  ASSERT_GE(pages.size(), 1u);
  std::vector<std::string> records;
  std::istringstream in(draw::Trace_Meta_File(pages[0].metafile));
  for (std::string line; std::getline(in, line);) records.push_back(line);
  int boxes = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    if (records[k].rfind("RECTANGLE ", 0) != 0) continue;
    ++boxes;
    std::string brush;
    for (std::size_t j = k; j-- > 0 && brush.empty();)
      if (records[j].rfind("CREATEBRUSHINDIRECT ", 0) == 0) brush = records[j];
    EXPECT_EQ(brush.substr(0, 26), "CREATEBRUSHINDIRECT 0 0 0 ") << "solid, black: " << brush;
    // RECTANGLE bottom right top left: a bar across the page, a quarter of a line high.
    std::istringstream box(records[k].substr(10));
    int bottom = 0, right = 0, top = 0, left = 0;
    box >> bottom >> right >> top >> left;
    EXPECT_GT(right - left, 3000) << records[k];
    EXPECT_GT(bottom - top, 5) << records[k];
    EXPECT_LT(bottom - top, 60) << records[k];
  }
  EXPECT_EQ(boxes, 1);
}

}  // namespace

namespace {

// The caption of a note names its row and its column as the worksheet window's case line and
// column captions do, "(continued)" on a later page: in the sample's two cases over three years,
// a note on the 2017 column of the first case is captioned "Adjusted Gross Income: As Planned:
// 2017:", one on the 2018 column of the second case "...: Sell Fund Shares in 2017: 2018:".
TEST_F(Worksheet_Print, ANotesCaptionNamesItsRowCaseAndYear) {
  ASSERT_EQ(gNumCases, 2);
  ASSERT_EQ(gNumYears, 3);
  const struct {
    Int16 display_column;
    const char* caption;
  } kCases[] = {
      {2, "Adjusted Gross Income: As Planned: 2017:"},
      {6, "Adjusted Gross Income: Sell Fund Shares in 2017: 2018:"},
  };
  for (const auto& c : kCases) {
    Erase_Notes();
    Note_Record note;
    note.In_Use = -1;
    note.Worksheet = 1;
    note.Row = 6;
    note.Column = gColumnMap(c.display_column);
    note.Text = "Ask for the brokerage statements.";
    Append_Note_Record(note);
    Clean_Print_Device();
    gPrintIndex(1) = -1;
    const std::vector<std::string> lines = Printed_Lines(kFederalWs, "CAPTION.txt");
    const int text = Line_Of(lines, "Ask for the brokerage statements.");
    ASSERT_GE(text, 2) << Joined(lines);
    EXPECT_EQ(basic::Trim(lines[static_cast<std::size_t>(text - 2)]), c.caption) << Joined(lines);
  }
}

}  // namespace
