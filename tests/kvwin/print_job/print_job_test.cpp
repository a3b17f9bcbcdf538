// Print jobs of a real plan: the sample plan read from its file and calculated, printed to PDF, to
// a text file and across pages; the page frame's measures; the stored form of header texts.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kvwin/common/KVFILEIO.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/engine/driver/XKVSTEPS.h"
#include "kvwin/engine/federal_tax/XKVCALCS2.h"
#include "kvwin/engine/federal_tax/XKVCALCS2_uses.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPDFWRT.h"
#include "kvwin/print/KVPRTDLG.h"
#include "kvwin/print/KVPRINTCMD.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTSTYLE.h"
#include "kvwin/print/KVPRTSUB.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/print/KVTITLEIX.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/draw/draw.h"
#include "platform/printer/printer.h"
#include "tests/common/run_command.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"
#include "tests/kvwin/print/print_fixture.h"

namespace {

using basic::Int16;

void Number_Order_List();  // the worksheet list in number order (below)

class Print_Job : public Sample_Plan_Fixture {
 protected:
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    Clean_Print_State();
  }
  void TearDown() override {
    Clean_Print_State();
    Sample_Plan_Fixture::TearDown();
  }
  static void Clean_Print_State() {
    Clean_Print_Device();
    Reset_Print_Job_State();
    // The settings' defaults: date and time top left, page number top right, rules on, zero inputs
    // left out.
    gStampStyle(0) = 13;
    gStampStyle(1) = 3;
    gPrintUnderlines = -1;
    gSeparatePage(1) = -1;
  }
  void Read_Sample() {
    read_sample();
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    Run_Calculation();
    gPlanChanged = 0;
    // The amount format of the sample's digits setting (8 digits, whole dollars), as the
    // worksheet layout builds it when the program lays out its columns.
    gNumberFormat = "##,###,##0";
    // The settings' stamps, as the program's start-up reads them.
    gStampStyle(0) = 13;
    gStampStyle(1) = 3;
  }
  static int Run(const std::vector<std::string>& argv, std::string* output) {
    std::string cmd;
    for (const auto& a : argv) cmd += "'" + a + "' ";
    return kvtest::Run_Command(cmd, output);
  }
  // The text of each page of a PDF, as a reader lays it out.
  static std::vector<std::string> Pdf_Pages(const std::string& pdf) {
    std::string out;
    EXPECT_EQ(Run({"pdftotext", "-layout", pdf, "-"}, &out), 0) << out;
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t ff; (ff = out.find('\f', start)) != std::string::npos; start = ff + 1)
      pages.push_back(out.substr(start, ff - start));
    return pages;
  }
  // Runs the request to a PDF, which a reader must accept without a warning; the text of its pages.
  static std::vector<std::string> Checked_Pdf_Pages(const Print_Request& r) {
    EXPECT_EQ(Run_Print_Request(r), basic::True);
    std::string out;
    EXPECT_EQ(Run({"qpdf", "--check", r.Path}, &out), 0) << out;
    EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
    return Pdf_Pages(r.Path);
  }
  // Custom subworksheets first to last in use, each with `rows` rows: an input row "Employer of
  // subworksheet N" holding 1,000 x (N - 714) in every column, then a calculated row.
  static void Make_Custom_Subworksheets(Int16 first, Int16 last, Int16 rows) {
    for (Int16 s = first; s <= last; ++s) {
      Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(s - 714));
      gWorksheetInUse(s) = -1;
      gWorksheetRowCount(s) = rows;
      rec.InUse = -1;
      rec.RowType(1) = rtInput;
      rec.Caption(1) = "Employer of subworksheet " + std::to_string(s);
      rec.Caption(1).resize(36, ' ');
      if (rows >= 2) rec.RowType(2) = rtCalculated;
      for (Int16 c = 1; c <= gColumnCount; ++c) rec.Value(1, c) = 1000 * (s - 714);
    }
  }
  Print_Request Federal_Main_To(Int16 target, const std::string& name) {
    return Current_Worksheet_To(kFederalWs, target, name);
  }
  // A request to print the worksheet of the active window.
  Print_Request Current_Worksheet_To(Int16 ws, Int16 target, const std::string& name) {
    gCurrentWorksheet = ws;
    Print_Request r;
    r.Target = target;
    r.Items = kPrintCurrentWorksheet;
    r.Path = dir() + "/" + name;
    return r;
  }
  // The sample's active worksheets printed to a text file with a table of contents, no index and
  // page numbers at the top right; the file's text.
  // True when one line of the text, trimmed, is `line`.
  static bool Has_Line(const std::string& text, const std::string& line) {
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string piece = text.substr(start, end - start);
      for (char& c : piece)
        if (c == '\r' || c == '\f') c = ' ';
      if (basic::Trim(piece) == line) return true;
      start = end + 1;
    }
    return false;
  }
  std::string Contents_Text(const std::string& name) {
    Read_Sample();
    Number_Order_List();
    gPrintContents(0) = -1;
    gPrintIndex(0) = 0;
    gStampStyle(1) = 3;  // page numbers at the top right
    Print_Request r = Federal_Main_To(kPrintToText, name);
    r.Items = kPrintAllActive;
    EXPECT_EQ(Run_Print_Request(r), basic::True);
    return Slurp(r.Path);
  }
};

// The sample couple's 2016 return, worked by hand from the 2016 Form 1040 and its instructions:
// wages 98,500 + 62,000 = 160,500 (line 7); AGI 186,078 (line 37) after half the self-employment
// tax on 18,000 of business income (Schedule SE: 18,000 x 92.35 % x 15.3 % = 2,543, half 1,272);
// taxable income 149,278 (line 43) after itemized deductions of 20,600 and four exemptions of
// 4,050.
TEST_F(Print_Job, SampleFederalMainWorksheetPrintsToAPdfAReaderAccepts) {
  Read_Sample();
  const std::string before = Slurp(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV");
  const double agi = gCellValues(1, 6, 1);
  const Print_Request r = Federal_Main_To(kPrintToPdf, "SAMPLE.pdf");
  const std::vector<std::string> pages = Checked_Pdf_Pages(r);
  ASSERT_GE(pages.size(), 1u);
  const std::string& first = pages[0];
  Int16 one = 1;
  EXPECT_NE(first.find(basic::Trim(Ws_Title(one))), std::string::npos) << first;
  EXPECT_NE(first.find("Page: 1"), std::string::npos) << first;
  EXPECT_NE(first.find("186,078"), std::string::npos) << first;
  EXPECT_NE(first.find("149,278"), std::string::npos) << first;
  EXPECT_NE(first.find("2016"), std::string::npos) << "the year caption over the first column\n" << first;
  // The page renders as a picture.
  std::string out;
  ASSERT_EQ(Run({"pdftoppm", "-r", "40", "-png", "-singlefile", r.Path, dir() + "/page"}, &out), 0) << out;
  EXPECT_TRUE(std::filesystem::exists(dir() + "/page.png"));
  // The bookmark names the worksheet; printing changed nothing of the plan.
  EXPECT_NE(Slurp(r.Path).find("/Title (" + basic::Trim(Ws_Title(one)) + ")"), std::string::npos);
  EXPECT_EQ(gPlanChanged, 0);
  EXPECT_EQ(gCellValues(1, 6, 1), agi);
  EXPECT_EQ(Slurp(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV"), before);
}

TEST_F(Print_Job, AWorksheetWiderThanThePageContinuesWithItsRowTitles) {
  Read_Sample();
  ASSERT_GE(gColumnCount, 2);
  // A font so large that one amount column fits across the page.
  printer::Printer().FontSize = 20;
  const Print_Request r = Federal_Main_To(kPrintToPdf, "WIDE.pdf");
  const std::vector<std::string> pages = Checked_Pdf_Pages(r);
  ASSERT_GE(pages.size(), 2u);
  // Every page carries the page number stamp and the title of worksheet rows.
  int with_agi_title = 0;
  for (std::size_t k = 0; k < pages.size(); ++k) {
    EXPECT_NE(pages[k].find("Page: " + std::to_string(k + 1)), std::string::npos) << pages[k];
    if (pages[k].find("Adjusted Gross Income") != std::string::npos) ++with_agi_title;
  }
  EXPECT_GE(with_agi_title, 2) << "the row titles repeat on the pages of the later columns";
}

TEST_F(Print_Job, TextFileExportAndAFolderThatCannotBeWritten) {
  Read_Sample();
  const Print_Request r = Federal_Main_To(kPrintToText, "SAMPLE.txt");
  ASSERT_EQ(Run_Print_Request(r), basic::True);
  const std::string text = Slurp(r.Path);
  EXPECT_NE(text.find("186,078"), std::string::npos) << text;
  EXPECT_NE(text.find("Page: 1"), std::string::npos);
  EXPECT_NE(text.find(std::string(20, '-')), std::string::npos) << "the page separator";
  EXPECT_FALSE(std::filesystem::exists(r.Path + ".tmp"));
  // Excel: tab-separated amounts.
  const Print_Request x = Federal_Main_To(kPrintToExcel, "SAMPLE.xls");
  ASSERT_EQ(Run_Print_Request(x), basic::True);
  EXPECT_NE(Slurp(x.Path).find("\t"), std::string::npos);
  // A folder that does not exist: "Print To File Error" with the platform's text, no file, the
  // program goes on.
  std::string box_title;
  const auto kept_box = Message_Ui_Hooks().standard_box;
  Message_Ui_Hooks().standard_box = [&box_title](const std::string& text, const std::string& title, basic::Int32) {
    box_title = title + ": " + text;
    return Int16{ansOK};
  };
  Print_Request bad = Federal_Main_To(kPrintToText, "no-such-folder/SAMPLE.txt");
  EXPECT_EQ(Run_Print_Request(bad), basic::False);
  Message_Ui_Hooks().standard_box = kept_box;
  EXPECT_EQ(box_title, "Print To File Error: " + basic::Error_Description(76));
  EXPECT_FALSE(std::filesystem::exists(bad.Path));
  EXPECT_EQ(gFilePath, "") << "no file: no path left to send";
}

// A worksheet whose first row does not apply to the plan prints nothing: the minor child's
// worksheet (12) of a plan that is no minor-child analysis, even with an amount in it.
TEST_F(Print_Job, AWorksheetThatDoesNotApplyToThePlanPrintsNothing) {
  Read_Sample();
  ASSERT_EQ(gMinorChildAnalysis, 0);
  gWorksheetInUse(12) = -1;
  gCellValues(12, 2, 1) = 4321;
  const Print_Request r = Current_Worksheet_To(12, kPrintToText, "W12.txt");
  Run_Print_Request(r);
  const std::string text = std::filesystem::exists(r.Path) ? Slurp(r.Path) : std::string();
  EXPECT_EQ(text.find("4,321"), std::string::npos) << text;
  // The same job for a worksheet that applies prints its amounts.
  const Print_Request f = Federal_Main_To(kPrintToText, "W1.txt");
  ASSERT_EQ(Run_Print_Request(f), basic::True);
  EXPECT_NE(Slurp(f.Path).find("186,078"), std::string::npos);
}

// With a framed style the page keeps the frames' room inside its margins. On the virtual printer
// (600 dots an inch, 2.4 twips a dot) a one-inch top margin is 1440 / 2.4 = 600 dots; the frames
// add 4 dots of 2.4 twips, 9.6, so the text starts 609.6 dots down (line 610).
TEST_F(Print_Job, AFramedStyleKeepsTheFramesInsideTheMargins) {
  Read_Sample();
  const struct {
    Int16 frame;
    float top_px;
    Int16 top_lines;
  } kCases[] = {{0, 600.0f, 600}, {-1, 609.6f, 610}};
  for (const auto& c : kCases) {
    gTopMargin = 1440;
    gPageStyleFlags(1) = c.frame;  // frame headings
    ASSERT_EQ(Run_Print_Request(Federal_Main_To(kPrintToPdf, "FRAMES.pdf")), basic::True);
    EXPECT_NEAR(gTopMarginPx, c.top_px, 1e-3) << "frame " << c.frame;
    EXPECT_EQ(gTopMarginLines, c.top_lines) << "frame " << c.frame;
  }
  gPageStyleFlags(1) = 0;
  gTopMargin = 0;
}

// A worksheet in use with nothing in it is left out of its print; message 714 says so, and the
// progress box is drawn again over what the message covered.
TEST_F(Print_Job, AnEmptyWorksheetLeftOutIsToldOfAndTheProgressBoxComesBack) {
  Read_Sample();
  Int16 empty = 0;
  for (Int16 w = 2; w <= 190 && empty == 0; ++w) {
    Int16 all_columns = basic::False;
    if (gWorksheetInUse(w) < 0 && Is_Ws_Empty(w, all_columns)) empty = w;
  }
  ASSERT_NE(empty, 0) << "the sample has a worksheet in use with nothing in it";
  bool refreshed_after_message = false;
  Printing_Box_Refresh_Hook() = [&] { refreshed_after_message = shown(714); };
  const Int16 done = Run_Print_Request(Current_Worksheet_To(empty, kPrintToText, "EMPTY.txt"));
  Printing_Box_Refresh_Hook() = nullptr;
  EXPECT_EQ(done, basic::True);
  EXPECT_TRUE(shown(714));
  EXPECT_TRUE(refreshed_after_message);
}

TEST_F(Print_Job, NothingMarkedPrintsNothingAndSaysSo) {
  Read_Sample();
  for (Int16 p = 1; p <= gWsPrintFlags.UBound(); ++p) gWsPrintFlags(p) = 0;
  Print_Request r = Federal_Main_To(kPrintToPdf, "NONE.pdf");
  r.Items = kPrintMarked;
  EXPECT_EQ(Run_Print_Request(r), basic::False);
  EXPECT_TRUE(shown(61));
  EXPECT_FALSE(std::filesystem::exists(r.Path));
}

// The whole print list: every worksheet in use prints with its own title, one below the other
// where it fits; a worksheet with nothing in it is left out and message 714 says so at the end.
TEST_F(Print_Job, AllActiveWorksheetsPrintEachWithItsTitle) {
  Read_Sample();
  // The worksheet list in number order (the start-up reads it from the title file).
  for (Int16 p = 1; p <= 183; ++p) {
    gTitleSlotWs(p) = p;
    gWsPosition(p) = p;
    gWsTitles(p) = "Worksheet No. " + std::to_string(p) + ".";
  }
  const Int16 before = gPlanChanged;
  Print_Request r = Federal_Main_To(kPrintToText, "ALL.txt");
  r.Items = kPrintAllActive;
  ASSERT_EQ(Run_Print_Request(r), basic::True);
  EXPECT_EQ(gPlanChanged, before) << "choosing all active worksheets does not change the plan";
  const std::string text = Slurp(r.Path);
  // Each worksheet in use prints its title once for each page or range it starts.
  for (Int16 ws : {Int16{1}, Int16{3}}) {
    ASSERT_LT(gWorksheetInUse(ws), 0) << ws;
    Int16 w = ws;
    EXPECT_NE(text.find(basic::Trim(Ws_Title(w))), std::string::npos) << ws;
  }
  // Wages (worksheet 3) prints the couple's wages: 98,500 + 62,000 = 160,500.
  EXPECT_NE(text.find("160,500"), std::string::npos);
  // The second title stands below the first amounts: a worksheet printed below another has its title.
  Int16 one = 1, three = 3;
  EXPECT_LT(text.find(basic::Trim(Ws_Title(one))), text.find(basic::Trim(Ws_Title(three))));
}

// The texts a page draws, in drawing order: from the virtual printer's recording ("..." in its
// trace) or from a PDF page string ("(...) Tj").
std::vector<std::string> Quoted(const std::string& trace, const std::string& open, const std::string& close) {
  std::vector<std::string> out;
  for (std::size_t at = 0; (at = trace.find(open, at)) != std::string::npos;) {
    const std::size_t end = trace.find(close, at + open.size());
    if (end == std::string::npos) break;
    out.push_back(trace.substr(at + open.size(), end - at - open.size()));
    at = end + close.size();
  }
  return out;
}

TEST_F(Print_Job, TheVirtualPrinterGetsThePagesThePdfGets) {
  Read_Sample();
  printer::Printer().FontSize = 20;  // more than one page
  ASSERT_EQ(Run_Print_Request(Federal_Main_To(kPrintToPrinter, "")), basic::True);
  const auto& printed = printer::Printer().Virtual()->Pages();
  ASSERT_GE(printed.size(), 2u);
  std::vector<std::vector<std::string>> on_paper;
  for (const auto& page : printed) on_paper.push_back(Quoted(draw::Trace_Meta_File(page.metafile), "\"", "\""));
  // The PDF of the same job: its page strings, before the writer puts them in the file.
  const Print_Request r = Federal_Main_To(kPrintToPdf, "SAME.pdf");
  ASSERT_EQ(Run_Print_Request(r), basic::True);
  const std::string pdf = Slurp(r.Path);
  std::vector<std::vector<std::string>> in_pdf;
  for (std::size_t at = 0; (at = pdf.find("stream\r", at)) != std::string::npos;) {
    const std::size_t end = pdf.find("endstream", at);
    std::vector<std::string> texts = Quoted(pdf.substr(at, end - at), "(", ") Tj");
    for (std::string& t : texts) {  // the string escapes of the page text undone
      std::string plain;
      for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\\' && i + 1 < t.size()) ++i;
        plain += t[i];
      }
      t = plain;
    }
    if (!texts.empty()) in_pdf.push_back(texts);
    at = end;
  }
  ASSERT_EQ(in_pdf.size(), on_paper.size());
  for (std::size_t k = 0; k < in_pdf.size(); ++k) {
    // The recording also names its fonts, and the printer draws a blank to settle on a page.
    std::vector<std::string> paper;
    for (const auto& t : on_paper[k])
      if (t != " " && t != "Arial" && t != "System") paper.push_back(t);
    EXPECT_EQ(paper, in_pdf[k]) << "page " << k + 1;
  }
}

// The texts of a job on the virtual printer and in the PDF stand in the same places: every text of
// a page is where the printer's recording puts it, turned from printer pixels (600 to the inch,
// from the top of the printable area) into points from the foot of the page by one scale and one
// shift for the whole page.
TEST_F(Print_Job, TheVirtualPrinterAndThePdfPutEachTextInTheSamePlace) {
  Read_Sample();
  ASSERT_EQ(Run_Print_Request(Federal_Main_To(kPrintToPrinter, "")), basic::True);
  struct Placed {
    std::string text;
    double x, y;
  };
  std::vector<std::vector<Placed>> on_paper;
  for (const auto& page : printer::Printer().Virtual()->Pages()) {
    std::vector<Placed> texts;
    std::istringstream trace(draw::Trace_Meta_File(page.metafile));
    for (std::string line; std::getline(trace, line);) {
      if (line.rfind("TEXTOUT \"", 0) != 0) continue;
      const std::size_t close = line.rfind('"');
      std::istringstream numbers(line.substr(close + 1));
      double y = 0, x = 0;
      numbers >> y >> x;
      const std::string text = line.substr(9, close - 9);
      if (text != " ") texts.push_back({text, x, y});
    }
    on_paper.push_back(texts);
  }
  const Print_Request r = Federal_Main_To(kPrintToPdf, "PLACES.pdf");
  ASSERT_EQ(Run_Print_Request(r), basic::True);
  const std::string pdf = Slurp(r.Path);
  std::vector<std::vector<Placed>> in_pdf;
  for (std::size_t at = 0; (at = pdf.find("stream\r", at)) != std::string::npos;) {
    const std::size_t end = pdf.find("endstream", at);
    std::vector<Placed> texts;
    const std::string content = pdf.substr(at, end - at);
    for (std::size_t td = 0; (td = content.find(" Td (", td)) != std::string::npos; td += 4) {
      const std::size_t tf = content.rfind(" Tf ", td);
      std::istringstream numbers(content.substr(tf + 4, td - tf - 4));
      double x = 0, y = 0;
      numbers >> x >> y;
      const std::size_t tj = content.find(") Tj", td);
      std::string text;
      for (std::size_t i = td + 5; i < tj; ++i) {
        if (content[i] == '\\' && i + 1 < tj) ++i;
        text += content[i];
      }
      texts.push_back({text, x, y});
    }
    if (!texts.empty()) in_pdf.push_back(texts);
    at = end;
  }
  ASSERT_EQ(in_pdf.size(), on_paper.size());
  constexpr double kPointsPerPixel = 72.0 / 600.0;
  for (std::size_t k = 0; k < in_pdf.size(); ++k) {
    ASSERT_EQ(in_pdf[k].size(), on_paper[k].size()) << "page " << k + 1;
    ASSERT_FALSE(in_pdf[k].empty());
    // The texts stand across and down the whole page: captions at the left, amounts to the right.
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const Placed& p : on_paper[k]) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    EXPECT_GT(right - left, 2400) << "page " << k + 1;  // more than 4 inches across
    EXPECT_GT(bottom - top, 2400) << "page " << k + 1;  // and down
    const double shift_x = in_pdf[k][0].x - kPointsPerPixel * on_paper[k][0].x;
    const double shift_y = in_pdf[k][0].y + kPointsPerPixel * on_paper[k][0].y;
    for (std::size_t i = 0; i < in_pdf[k].size(); ++i) {
      const Placed& paper = on_paper[k][i];
      const Placed& file = in_pdf[k][i];
      EXPECT_EQ(file.text, paper.text) << "page " << k + 1;
      EXPECT_NEAR(file.x, shift_x + kPointsPerPixel * paper.x, 0.5) << paper.text;
      EXPECT_NEAR(file.y, shift_y - kPointsPerPixel * paper.y, 0.5) << paper.text;
    }
  }
}

// Which rows of the federal main worksheet print, by row kind and value, with Skip Zero Inputs
// on and off (the sample: no short-term gain, no farm income averaging; no tax on a child's
// unearned income, a calculated row that its subworksheet feeds).
TEST_F(Print_Job, ZeroInputRowsAreLeftOutOnlyWhenAsked) {
  Read_Sample();
  const struct {
    const char* title;
    bool with_skip, without_skip;
  } rows[] = {
      {"Short-Term Capital Gain (Loss)", false, true},   // fed from a subworksheet, 0 in every column
      {"Farm Income Averaging", false, true},            // an input row holding 0
      // calculated, but fed by its subworksheet (worksheet 12, empty here): prints only with values
      {"Tax on Child's Unearned Income", false, true},
      {"Adjusted Gross Income", true, true},             // calculated
      {"Long-Term Capital Gain (Loss)", true, true},     // holds amounts
      {"Filing Status", true, true},                     // a choice row of a worksheet in use
  };
  for (Int16 skip : {Int16{-1}, Int16{0}}) {
    gSeparatePage(1) = skip;
    const Print_Request r = Federal_Main_To(kPrintToText, skip ? "SKIP.txt" : "ALL.txt");
    ASSERT_EQ(Run_Print_Request(r), basic::True);
    const std::string text = Slurp(r.Path);
    for (const auto& row : rows)
      EXPECT_EQ(text.find(row.title) != std::string::npos, skip ? row.with_skip : row.without_skip)
          << row.title << (skip ? " with" : " without") << " Skip Zero Inputs\n" << text;
  }
  // A choice prints as its answer, as the worksheet shows it.
  EXPECT_NE(Slurp(dir() + "/ALL.txt").find("Joint"), std::string::npos);
  EXPECT_EQ(gCellValues(1, 1, 1), 2) << "the choice cell is as it was";
}

// The header and footer blocks of the page frame, by stamp places and texts.
TEST_F(Print_Job, HeaderAndFooterBlocksByStampPlaces) {
  struct Case {
    Int16 date_code, page_code;
    const char* footer;
    Int16 header_lines, footer_lines;
    const char* what;
  };
  const Case cases[] = {
      {13, 3, "", 1, 0, "defaults: date and time top left, page top right"},
      {14, 2, "", 3, 0, "both at the top centre: page, date below it, a blank line"},
      {0, -2, "Prepared for the client", 0, 4, "page bottom centre with a footer: blank, text, blank, page"},
      {0, -3, "", 0, 2, "page bottom right without a footer: blank line, page line"},
      {0, 0, "", 0, 0, "no stamps"},
  };
  for (const Case& c : cases) {
    gStampStyle(0) = c.date_code;
    gStampStyle(1) = c.page_code;
    gFooterText = c.footer;
    gHeaderText = " ";
    gPageUsedWidth = 4800;
    Measure_Header_Footer();
    EXPECT_EQ(gHeaderBlockLines, c.header_lines) << c.what;
    EXPECT_EQ(gFooterBlockLines, c.footer_lines) << c.what;
  }
  // A header of blanks prints nothing but counts as a header for the dialogs.
  EXPECT_EQ(Has_Header_Footer(), basic::True);
}

TEST_F(Print_Job, HeaderTextsKeepTheirLinesInTheSettingsFile) {
  const struct {
    const char* text;
    const char* stored;
  } cases[] = {
      {"Smith Family\r\nTax Plan 2017", "Smith Family||Tax Plan 2017"},
      {"A | B", "A | B"},
      {"", ""},
      {"One\r\n\r\nThree", "One||||Three"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Header_Text_Stored(c.text), c.stored) << c.text;
    EXPECT_EQ(Header_Text_From_Stored(c.stored), c.text) << c.stored;
  }
  // A settings file holds one line a key: at most 4,095 characters come back.
  EXPECT_EQ(Header_Text_From_Stored(std::string(5000, 'x')).size(), 4095u);
}

// Page Setup and the header and footer dialog: OK changes the plan only when something differs,
// Save as Default writes the settings file, and the settings read back give the same printout.
TEST_F(Print_Job, PageSetupAndHeaderFooterAreSavedAndReadBack) {
  const std::string saved_ini = gIniPath;
  gIniPath = dir() + "/KV.INI";
  Load_Print_Settings_From_Ini();  // the defaults of an empty settings file
  EXPECT_EQ(gStampStyle(0), 13);
  EXPECT_EQ(gStampStyle(1), 3);
  EXPECT_EQ(gSeparatePage(1), -1) << "empty rows are left out";
  EXPECT_EQ(basic::Trim(gHeaderText), "");
  gPlanChanged = 0;
  Page_Setup_Values v = Page_Setup_From_Settings();
  EXPECT_FALSE(Apply_Page_Setup(v));
  EXPECT_EQ(gPlanChanged, 0) << "OK without a change leaves the plan as it was";
  v.Box[6] = 0;   // print empty rows
  v.Box[7] = 0;   // print empty worksheets (the box is "Don't print")
  v.Box[8] = -1;  // one worksheet a page
  EXPECT_TRUE(Apply_Page_Setup(v));
  EXPECT_EQ(gPlanChanged, -1);
  EXPECT_EQ(gSeparatePage(1), 0);
  EXPECT_EQ(gPrintEmptyWs(0), -1);
  EXPECT_EQ(gSeparatePage(0), -1);
  Shown_Message_Log().clear();
  ASSERT_TRUE(Save_Page_Setup_Default(v));
  EXPECT_TRUE(shown(610));
  ASSERT_TRUE(Save_Header_Footer_Default("Whitlock Plan\r\nPrepared 2017", "Confidential"));
  // A fresh start reads them back.
  Reset_Plan_Print_Settings();
  Load_Print_Settings_From_Ini();
  EXPECT_EQ(gSeparatePage(1), 0);
  EXPECT_EQ(gPrintEmptyWs(0), -1);
  EXPECT_EQ(gSeparatePage(0), -1);
  EXPECT_EQ(gHeaderText, "Whitlock Plan\r\nPrepared 2017");
  EXPECT_EQ(gFooterText, "Confidential");
  EXPECT_NE(Slurp(gIniPath).find("Header_Text=Whitlock Plan||Prepared 2017"), std::string::npos) << Slurp(gIniPath);
  // The next job prints the header and the footer.
  Read_Sample();
  gHeaderText = "Whitlock Plan\r\nPrepared 2017";
  gFooterText = "Confidential";
  const Print_Request r = Federal_Main_To(kPrintToPdf, "HF.pdf");
  ASSERT_EQ(Run_Print_Request(r), basic::True);
  const std::vector<std::string> pages = Pdf_Pages(r.Path);
  ASSERT_GE(pages.size(), 1u);
  for (const char* t : {"Whitlock Plan", "Prepared 2017", "Confidential"})
    EXPECT_NE(pages[0].find(t), std::string::npos) << t << "\n" << pages[0];
  EXPECT_LT(pages[0].find("Prepared 2017"), pages[0].find("Adjusted Gross Income"));
  EXPECT_GT(pages[0].find("Confidential"), pages[0].find("Total Balance Due")) << pages[0];
  gIniPath = saved_ini;
}


// What Page Setup and Page Style apply reaches the next job, and what they save comes back from
// the settings file: empty rows left out (an input row holding 0, which the sample's own settings
// print, then goes) and the page number at the foot of the page.
TEST_F(Print_Job, PageSetupAndPageStyleChangeTheNextJobAndComeBackFromTheSettings) {
  const std::string saved_ini = gIniPath;
  gIniPath = dir() + "/KV.INI";
  Load_Print_Settings_From_Ini();
  Read_Sample();
  const char* zero_row = "Farm Income Averaging";  // an input row of the sample holding 0
  const std::vector<std::string> first = Checked_Pdf_Pages(Federal_Main_To(kPrintToPdf, "BEFORE.pdf"));
  ASSERT_GE(first.size(), 1u);
  ASSERT_NE(first[0].find(zero_row), std::string::npos) << "the sample prints its empty rows";
  EXPECT_LT(first[0].find("Page: 1"), first[0].find("Adjusted Gross Income")) << "the page number at the top";
  // Page Setup: empty rows left out, saved as the default.
  Page_Setup_Values v = Page_Setup_From_Settings();
  v.Box[6] = -1;
  ASSERT_TRUE(Apply_Page_Setup(v));
  ASSERT_TRUE(Save_Page_Setup_Default(v));
  // Page Style: page numbers on, at the bottom right; saved as the default.
  Print_Style_Form style;
  Print_Style_Load(style);
  Print_Style_Check(style, 16, true);
  Print_Style_Option(style, 8);   // right
  Print_Style_Option(style, 10);  // bottom
  Print_Style_Save(style);
  EXPECT_EQ(gStampStyle(1), -3);
  const auto check_job = [&](const char* name) {
    const std::vector<std::string> pages = Checked_Pdf_Pages(Federal_Main_To(kPrintToPdf, name));
    ASSERT_GE(pages.size(), 1u) << name;
    const std::string& page = pages[0];
    EXPECT_EQ(page.find(zero_row), std::string::npos) << name << "\n" << page;
    const std::size_t number = page.find("Page: 1"), last_row = page.find("Total Balance Due");
    ASSERT_NE(number, std::string::npos) << name << "\n" << page;
    ASSERT_NE(last_row, std::string::npos) << name;
    EXPECT_GT(number, last_row) << "the page number stands at the foot\n" << page;
  };
  check_job("AFTER.pdf");
  // A fresh start reads both back.
  Reset_Plan_Print_Settings();
  Load_Print_Settings_From_Ini();
  EXPECT_NE(Slurp(gIniPath).find("Skip_Zero_Inputs=-1"), std::string::npos) << Slurp(gIniPath);
  EXPECT_EQ(gSeparatePage(1), -1) << "empty rows left out";
  EXPECT_EQ(gStampStyle(1), -3) << "the page number at the bottom right";
  check_job("AGAIN.pdf");
  gIniPath = saved_ini;
}

}  // namespace

namespace {
// The worksheet list in number order (the start-up reads it from the title file).
void Number_Order_List() {
  for (Int16 p = 1; p <= 183; ++p) {
    gTitleSlotWs(p) = p;
    gWsPosition(p) = p;
    gWsTitles(p) = "Worksheet No. " + std::to_string(p) + ".";
  }
}
}  // namespace

// The whole sample plan to a PDF: its worksheets, a cell note after the worksheet it belongs to,
// then the table of contents and the index on pages of their own, numbered i and X-1. The plan,
// its changed flag and its file are as they were.
TEST_F(Print_Job, TheWholePlanPrintsWithNotesContentsAndIndex) {
  Read_Sample();
  Number_Order_List();
  const std::string file_before = Slurp(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV");
  Note_Record note;
  note.In_Use = -1;
  note.Worksheet = 1;
  note.Row = 6;
  note.Column = 1;
  note.Text = "Ask for the brokerage statements\r\nbefore filing.";
  Append_Note_Record(note);
  gPrintIndex(1) = -1;     // notes
  gPrintContents(0) = -1;  // contents
  gPrintIndex(0) = -1;     // index
  const basic::Array3<double> values = gCellValues;
  const Int16 changed = gPlanChanged;
  Print_Request r = Federal_Main_To(kPrintToPdf, "WHOLE.pdf");
  r.Items = kPrintAllActive;
  const std::vector<std::string> pages = Checked_Pdf_Pages(r);
  ASSERT_GE(pages.size(), 3u);
  Int16 one = 1;
  const std::string federal = basic::Trim(Ws_Title(one));
  // The note follows the federal main worksheet, under its title with ": Notes".
  std::size_t note_page = pages.size();
  for (std::size_t k = 0; k < pages.size(); ++k)
    if (pages[k].find("Ask for the brokerage statements") != std::string::npos) note_page = k;
  ASSERT_LT(note_page, pages.size()) << pages[0] << pages[1];
  EXPECT_NE(pages[note_page].find(federal + ": Notes"), std::string::npos) << pages[note_page];
  EXPECT_NE(pages[note_page].find("before filing."), std::string::npos);
  // The last two pages: the contents (page i), listing the federal worksheet on page 1, and the index.
  const std::string& contents = pages[pages.size() - 2];
  const std::string& index = pages[pages.size() - 1];
  EXPECT_NE(contents.find("Table of Contents"), std::string::npos) << contents;
  // Their page numbers stand alone on their lines, without "Page:".
  EXPECT_TRUE(Has_Line(contents, "i")) << contents;
  EXPECT_EQ(contents.find("Page:"), std::string::npos) << contents;
  EXPECT_NE(contents.find(federal), std::string::npos) << contents;
  EXPECT_NE(index.find("Index"), std::string::npos) << index;
  EXPECT_TRUE(Has_Line(index, "X-1")) << index;
  EXPECT_EQ(index.find("Page:"), std::string::npos) << index;
  EXPECT_EQ(contents.find("Table of Contents", contents.find("Table of Contents") + 1), std::string::npos)
      << "the contents do not list themselves in a PDF\n" << contents;
  // Printing changed nothing of the plan.
  EXPECT_EQ(gPlanChanged, changed);
  bool same = true;
  for (Int16 w = 1; w <= 190 && same; ++w)
    for (Int16 row = 1; row <= 127 && same; ++row)
      for (Int16 c = 1; c <= 40 && same; ++c)
        if (std::memcmp(&gCellValues(w, row, c), &values(w, row, c), sizeof(double)) != 0) same = false;
  EXPECT_TRUE(same) << "a cell of the plan changed";
  EXPECT_EQ(Slurp(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV"), file_before);
}

// In a text file the contents lead each title to its page number with dots at odd character
// positions: a title of even length gets its first dot right after it, one of odd length a blank
// and then the dot.
TEST_F(Print_Job, TheContentsLeadEachTitleToItsPageWithDotsAtOddPositions) {
  const std::string text = Contents_Text("CONTENTS.txt");
  const std::size_t start = text.find("Table of Contents");
  ASSERT_NE(start, std::string::npos) << text;
  int checked = 0;
  for (Int16 ws : {Int16{1}, Int16{3}}) {
    Int16 w = ws;
    const std::string title = basic::Trim(Ws_Title(w));
    const std::size_t at = text.find(title, start);
    ASSERT_NE(at, std::string::npos) << title << "\n" << text.substr(start);
    const std::size_t line_start = text.rfind('\n', at) + 1;
    std::string line = text.substr(line_start, text.find('\n', at) - line_start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t end = at - line_start + title.size();
    ASSERT_LT(end + 1, line.size()) << line;
    if (title.size() % 2 == 0) {
      EXPECT_EQ(line.substr(end, 3), ". .") << line;
    } else {
      EXPECT_EQ(line.substr(end, 3), " . ") << line;
    }
    // The line ends in the page number "1" or more.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(basic::RTrim(line).back()))) << line << "\n" << text.substr(start);
    ++checked;
  }
  EXPECT_EQ(checked, 2);
}

// The contents pages carry their page number at the bottom, whatever place the worksheets' page
// numbers have; the worksheets keep theirs at the top.
TEST_F(Print_Job, TheContentsPagesCarryTheirPageNumberAtTheBottom) {
  const std::string text = Contents_Text("CONTENTS_PAGE.txt");
  const std::size_t contents = text.find("Table of Contents");
  ASSERT_NE(contents, std::string::npos) << text;
  // The number alone on a line of its own, at the right as the worksheets have it: "i".
  const std::size_t roman = text.find(" i\r\n", contents);
  ASSERT_NE(roman, std::string::npos) << "the contents page's number follows its list\n" << text.substr(contents);
  const std::size_t line_start = text.rfind('\n', roman) + 1;
  EXPECT_EQ(basic::Trim(text.substr(line_start, roman + 2 - line_start)), "i");
  EXPECT_EQ(text.find("Page:", contents), std::string::npos) << text.substr(contents);
  Int16 three = 3;
  EXPECT_LT(text.find(basic::Trim(Ws_Title(three)), contents), roman);
  Int16 one = 1;
  EXPECT_LT(text.find("Page: 1"), text.find(basic::Trim(Ws_Title(one)))) << "a worksheet's number stays on top";
  EXPECT_EQ(gStampStyle(1), 3) << "the setting is as it was";
}

// The custom subworksheets of a worksheet print right after it, in the order of the rows that
// open them (not the order they were made in), each followed at once by its own; the display slot
// and the subworksheets' entries stay as they were.
TEST_F(Print_Job, CustomSubworksheetsFollowTheirWorksheetInRowOrderEachWithItsOwn) {
  Read_Sample();
  auto rec = [](Int16 ws) -> Custom_Ws_Record& { return gCustomWsRecords(static_cast<Int16>(ws - 714)); };
  // Rows 19, 13 and 14 of worksheet 3 open 717, 715 and 716, made in that order; 715 opens 718.
  gWsFeedPairs(3).Append(19, 717);
  gWsFeedPairs(3).Append(13, 715);
  gWsFeedPairs(3).Append(14, 716);
  gWsFeedPairs(715).Append(1, 718);
  Make_Custom_Subworksheets(715, 718, 2);
  gPrintContents(1) = -1;  // custom subworksheets print
  const Int16 path_before = gPathWs;
  const double slot_before = gCellValues(2, 1, 1);
  Print_Request r = Current_Worksheet_To(3, kPrintToText, "SUBWS.txt");
  ASSERT_EQ(Run_Print_Request(r), basic::True);
  const std::string text = Slurp(r.Path);
  std::vector<std::size_t> at;
  for (Int16 s : {Int16{715}, Int16{718}, Int16{716}, Int16{717}}) {
    at.push_back(text.find("Employer of subworksheet " + std::to_string(s)));
    ASSERT_NE(at.back(), std::string::npos) << s << "\n" << text;
  }
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << text;
  Int16 wages = 3;
  EXPECT_LT(text.find(basic::Trim(Ws_Title(wages))), at.front()) << "the worksheet before its subworksheets";
  EXPECT_NE(text.find("4,000"), std::string::npos) << "subworksheet 718's amount\n" << text;
  EXPECT_EQ(gPathWs, path_before);
  EXPECT_EQ(gCellValues(2, 1, 1), slot_before);
  EXPECT_EQ(rec(716).Value(1, 1), 2000);
  EXPECT_EQ(gPlanChanged, 0);
  // The window of a subworksheet prints that subworksheet and its own, not the federal worksheet.
  gCurrentWorksheet = kDisplaySlotWs;
  gPathWs = 715;
  r.Path = dir() + "/ONE.txt";
  ASSERT_EQ(Run_Print_Request(r), basic::True);
  const std::string one = Slurp(r.Path);
  EXPECT_NE(one.find("Employer of subworksheet 715"), std::string::npos) << one;
  EXPECT_NE(one.find("Employer of subworksheet 718"), std::string::npos) << one;
  EXPECT_EQ(one.find("Employer of subworksheet 716"), std::string::npos) << one;
  Int16 federal = 1;
  EXPECT_EQ(one.find(basic::Trim(Ws_Title(federal))), std::string::npos) << one;
  EXPECT_EQ(gPathWs, 715);
}

// A custom subworksheet in use with nothing in it is left out like any empty worksheet: its
// heading and its rows of zeros do not print, message 714 tells of it at the end, and its sibling
// with amounts still prints; with Print_Empty_Ws on it prints too.
TEST_F(Print_Job, AnEmptyCustomSubworksheetIsLeftOutAndToldOf) {
  Read_Sample();
  gWsFeedPairs(3).Append(13, 715);
  gWsFeedPairs(3).Append(14, 716);
  Make_Custom_Subworksheets(715, 716, 2);
  for (Int16 c = 1; c <= gColumnCount; ++c) gCustomWsRecords(2).Value(1, c) = 0;  // 716 holds nothing
  gPrintContents(1) = -1;  // custom subworksheets print
  gSeparatePage(1) = 0;    // zero rows print: only the empty-worksheet test can leave 716 out
  struct Case {
    Int16 print_empty;
    bool empty_prints;
  };
  for (const Case& k : {Case{0, false}, Case{-1, true}}) {
    gPrintEmptyWs(0) = k.print_empty;
    Shown_Message_Log().clear();
    Print_Request r = Current_Worksheet_To(3, kPrintToText, "EMPTYSUB" + std::to_string(k.print_empty) + ".txt");
    ASSERT_EQ(Run_Print_Request(r), basic::True);
    const std::string text = Slurp(r.Path);
    EXPECT_NE(text.find("Employer of subworksheet 715"), std::string::npos) << text;
    EXPECT_EQ(text.find("Employer of subworksheet 716") != std::string::npos, k.empty_prints) << k.print_empty << "\n" << text;
    EXPECT_EQ(shown(714), !k.empty_prints) << k.print_empty;
  }
  gPrintEmptyWs(0) = 0;
}

// Every frame, shade, bold and ruler setting of Page Style on: the boxes and grey fills are in the
// page, a reader accepts the file and its text is still the worksheet's.
TEST_F(Print_Job, FramesShadingAndBoldTitlesGiveAPdfAReaderAccepts) {
  Read_Sample();
  for (Int16 k = 1; k <= 13; ++k) gPageStyleFlags(k) = basic::True;
  gPageStyleFlags(12) = basic::False;  // no double size title
  const Print_Request r = Federal_Main_To(kPrintToPdf, "STYLE.pdf");
  const std::vector<std::string> pages = Checked_Pdf_Pages(r);
  const std::string page = Slurp(r.Path);
  EXPECT_NE(page.find(" re "), std::string::npos) << "the boxes";
  EXPECT_NE(page.find("0.75 g"), std::string::npos) << "the grey fill";
  ASSERT_GE(pages.size(), 1u);
  EXPECT_NE(pages[0].find("186,078"), std::string::npos) << pages[0];
  std::string out;
  ASSERT_EQ(Run({"pdftoppm", "-r", "40", "-png", "-singlefile", r.Path, dir() + "/style"}, &out), 0) << out;
  for (Int16 k = 1; k <= 13; ++k) gPageStyleFlags(k) = basic::False;
}

// The summary report's window prints the summary report (the couple's AGI of 186,078, worked out
// with the federal main worksheet above), not the federal main worksheet.
TEST_F(Print_Job, TheSummaryReportPrintsFromItsWindow) {
  Read_Sample();
  const Print_Request r = Current_Worksheet_To(kSummaryWs, kPrintToText, "SUMMARY.txt");
  ASSERT_EQ(Run_Print_Request(r), basic::True);
  const std::string text = Slurp(r.Path);
  Int16 summary = kSummaryWs, federal = kFederalWs;
  EXPECT_NE(text.find(basic::Trim(Ws_Title(summary))), std::string::npos) << text;
  EXPECT_EQ(text.find(basic::Trim(Ws_Title(federal))), std::string::npos) << text;
  EXPECT_NE(text.find("186,078"), std::string::npos) << text;
}

// A start without the caption file leaves every row caption blank: the worksheet still prints its
// amounts (the couple's AGI of 186,078, worked out above), and message 939 names the caption file
// once at the end of the job, so the pages without row titles do not pass unnoticed.
TEST_F(Print_Job, AJobWithoutRowCaptionsSaysTheCaptionFileWasNotRead) {
  Read_Sample();
  Shown_Message_Log().clear();
  ASSERT_EQ(Run_Print_Request(Federal_Main_To(kPrintToText, "TITLED.txt")), basic::True);
  EXPECT_EQ(count_of(939), 0);
  const basic::Array1<std::string> captions = gRowCaptions;
  for (long k = gRowCaptions.LBound(); k <= gRowCaptions.UBound(); ++k)
    gRowCaptions(static_cast<Int16>(k)) = std::string(36, ' ');
  const Print_Request r = Federal_Main_To(kPrintToText, "UNTITLED.txt");
  const Int16 printed = Run_Print_Request(r);
  gRowCaptions = captions;
  ASSERT_EQ(printed, basic::True);
  EXPECT_EQ(count_of(939), 1);
  EXPECT_EQ(parameter_of(939), "^1" + gCaptionFile);
  EXPECT_NE(Slurp(r.Path).find("186,078"), std::string::npos);
}

// The batch-input worksheet prints each line as the cell it stands for, 52 lines to a page table:
// a worksheet in use with 57 amount lines under its title line (the lines cross from the first
// table into the second), a line holding 0 and a worksheet not in use. With empty rows left out,
// every amount prints once, the empty line and the worksheet not in use do not, and the plan is
// as it was before the job.
TEST_F(Print_Job, TheBatchInputWorksheetPrintsTheCellOfEveryLine) {
  Read_Sample();
  // A worksheet in use with room for 58 rows, and one not in use.
  Int16 in_use = 0, idle = 0;
  for (Int16 ws = 3; ws <= 120 && (in_use == 0 || idle == 0); ++ws) {
    if (ws == kBatchWs || ws == 28 || ws == 66 || ws == 123 || Is_Res_Spec_Ws(ws) || Is_Nonres_Spec_Ws(ws)) continue;
    if (in_use == 0 && gWorksheetInUse(ws) == -1 && gWorksheetRowCount(ws) >= 60) in_use = ws;
    else if (idle == 0 && gWorksheetInUse(ws) >= 0 && gWorksheetRowCount(ws) >= 2) idle = ws;
  }
  ASSERT_NE(in_use, 0);
  ASSERT_NE(idle, 0);
  std::vector<Batch_Record> records;
  records.push_back({in_use, 1});  // the worksheet's title line
  for (Int16 r = 1; r <= 58; ++r) {
    records.push_back({static_cast<Int16>(r * 256 + in_use), static_cast<Int16>(r + 1)});
    for (Int16 c = 1; c <= gColumnCount; ++c) gCellValues(in_use, r, c) = r == 58 ? 0.0 : 1000.0 + r;
    gRowTypes(in_use, r) = rtFed;
  }
  records.push_back({idle, 60});
  records.push_back({static_cast<Int16>(256 + idle), 61});
  for (Int16 c = 1; c <= gColumnCount; ++c) gCellValues(idle, 1, c) = 777;
  gRowTypes(idle, 1) = rtFed;
  basic::Array1<Batch_Record> index({{1, static_cast<long>(records.size())}});
  for (std::size_t i = 0; i < records.size(); ++i) index(static_cast<long>(i + 1)) = records[i];
  gBatchIndexPath = dir() + "/KVBATCH.NDX";
  {
    std::ofstream out(gBatchIndexPath, std::ios::binary);
    out << Encode_Batch_Index(index);
  }
  Load_Batch_Lines();
  ASSERT_EQ(gWorksheetRowCount(kBatchWs), 61);
  const basic::Array3<double> cells = gCellValues;
  const Int16 changed = gPlanChanged;

  gSeparatePage(1) = -1;  // empty rows left out
  const Print_Request r = Current_Worksheet_To(kBatchWs, kPrintToText, "BATCH.txt");
  ASSERT_EQ(Run_Print_Request(r), basic::True);
  const std::string text = Slurp(r.Path);
  Int16 w = in_use, u = idle, batch = kBatchWs;
  EXPECT_NE(text.find(basic::Trim(Ws_Title(batch))), std::string::npos) << text;
  EXPECT_NE(text.find(basic::Trim(Ws_Title(w))), std::string::npos) << text;
  EXPECT_EQ(text.find(basic::Trim(Ws_Title(u))), std::string::npos) << text;
  for (Int16 row = 1; row <= 57; ++row)
    EXPECT_NE(text.find(basic::Format(1000.0 + row, "#,##0")), std::string::npos) << "line of row " << row;
  EXPECT_EQ(text.find("777"), std::string::npos) << "a worksheet not in use prints none of its lines";
  const std::string zero_line = basic::RTrim(gRowCaptions(static_cast<Int16>(gRowStart(in_use) + 57)));
  ASSERT_FALSE(zero_line.empty());
  EXPECT_EQ(text.find(zero_line), std::string::npos) << "the line holding 0";
  // Printing the lines changed nothing of the plan.
  EXPECT_EQ(gPlanChanged, changed);
  for (Int16 row = 1; row <= 58; ++row) EXPECT_EQ(gCellValues(in_use, row, 1), cells(in_use, row, 1)) << row;
  EXPECT_EQ(gBatchLines(0), 0);

  // The same lines to PDF: a reader accepts it and reads the last line of the second table.
  const std::vector<std::string> pages = Checked_Pdf_Pages(Current_Worksheet_To(kBatchWs, kPrintToPdf, "BATCH.pdf"));
  std::string all;
  for (const std::string& p : pages) all += p;
  EXPECT_NE(all.find("1,001"), std::string::npos) << all;
  EXPECT_NE(all.find("1,057"), std::string::npos) << all;
  EXPECT_EQ(all.find("777"), std::string::npos) << all;

  // With empty rows printed the line holding 0 prints too; the worksheet not in use still does not.
  gSeparatePage(1) = 0;
  const Print_Request every = Current_Worksheet_To(kBatchWs, kPrintToText, "BATCH-ALL.txt");
  ASSERT_EQ(Run_Print_Request(every), basic::True);
  const std::string all_rows = Slurp(every.Path);
  EXPECT_NE(all_rows.find(zero_line), std::string::npos) << all_rows;
  EXPECT_NE(all_rows.find("1,057"), std::string::npos) << all_rows;
  EXPECT_EQ(all_rows.find("777"), std::string::npos) << all_rows;
}

// Printing the current item prints what the active window shows: the analyzer report while the
// analyzer window is open, the letter or a form from its own window, the worksheet of the active
// worksheet window. Items this program has no printer for are named in message 745, which shows
// which item the job took; none of them prints the federal main worksheet in its place.
TEST_F(Print_Job, TheCurrentItemIsTheOneTheActiveWindowShows) {
  Read_Sample();
  const struct {
    Int16 window;
    Int16 analyzer_open;
    const char* named;
  } kWindows[] = {
      {-4, 0, "the client letter"},        {-8, 0, "the 4868 extension form"},
      {-2, 0, "the 1040-ES payment vouchers"}, {-7, 0, "the W-4 form"},
      {1, -1, "the Security Transaction Analyzer report"},
  };
  Print_Item_Printers& hooks = Print_Item_Hooks();
  const Print_Item_Printers installed = hooks;
  hooks = Print_Item_Printers{};
  Int16 federal = kFederalWs;
  const std::string federal_title = basic::Trim(Ws_Title(federal));
  for (const auto& c : kWindows) {
    Shown_Message_Log().clear();
    gActiveWindow = c.window;
    gAnalyzerWindowOpen = c.analyzer_open;
    const Print_Request r = Federal_Main_To(kPrintToText, "ITEM.txt");
    Run_Print_Request(r);
    EXPECT_EQ(count_of(745), 1) << c.named;
    EXPECT_EQ(parameter_of(745), std::string("^1") + c.named);
    EXPECT_EQ(Slurp(r.Path).find(federal_title), std::string::npos) << c.named;
  }
  hooks = installed;
  gAnalyzerWindowOpen = 0;
  // A worksheet window: its grid's worksheet, here the wages of 98,500 + 62,000 = 160,500.
  Register_Ws_Window(4, 3);
  gActiveWindow = 4;
  const Print_Request r = Federal_Main_To(kPrintToText, "WAGES.txt");
  ASSERT_EQ(Run_Print_Request(r), basic::True);
  const std::string text = Slurp(r.Path);
  EXPECT_NE(text.find("160,500"), std::string::npos) << text;
  EXPECT_EQ(text.find(federal_title), std::string::npos) << text;
  // A window that is no worksheet window and has no item of its own keeps the item of the last
  // job: the wages again, not the federal main worksheet.
  gActiveWindow = -5;
  Print_Request kept = Federal_Main_To(kPrintToText, "KEPT.txt");
  gCurrentWorksheet = 0;
  ASSERT_EQ(Run_Print_Request(kept), basic::True);
  EXPECT_EQ(gPrintItem, 3);
  const std::string kept_text = Slurp(kept.Path);
  EXPECT_NE(kept_text.find("160,500"), std::string::npos) << kept_text;
  EXPECT_EQ(kept_text.find(federal_title), std::string::npos) << kept_text;
  Reset_Window_Registry();
  gActiveWindow = 0;
}

// A resident-specification worksheet marked in the list prints in its specification's columns
// (one case of the specification's years, here one year), and the plan's six columns come back
// for what follows: the federal main worksheet printed after it keeps both cases and all years.
TEST_F(Print_Job, AStateSpecificationWorksheetPrintsInItsOwnColumns) {
  Read_Sample();
  Int16 spec = 0;
  for (Int16 ws = 1; ws <= kLastBuiltInWs && spec == 0; ++ws)
    if (Is_Res_Spec_Ws(ws) && gWorksheetRowCount(ws) >= 2) spec = ws;
  ASSERT_NE(spec, 0);
  const Int16 columns = gColumnCount;
  ASSERT_GE(columns, 2);
  gSpecYears(1) = 1;
  gWorksheetInUse(spec) = -1;
  // Row 2 of the specification: 24,680 in its year, 13,579 in the plan's second column.
  gCellValues(spec, 2, 1) = 24680;
  gCellValues(spec, 2, 2) = 13579;
  gPrintEmptyWs(0) = basic::True;
  // The worksheet list in number order (the start-up reads it from the title file).
  for (Int16 p = 1; p <= 183; ++p) {
    gTitleSlotWs(p) = p;
    gWsPosition(p) = p;
  }
  for (Int16 p = 1; p <= gWsPrintFlags.UBound(); ++p) gWsPrintFlags(p) = 0;
  for (Int16 ws : {spec, Int16{kFederalWs}}) {
    Int16 w = ws;
    const Int16 pos = Ws_List_Position(w);
    ASSERT_GE(pos, 1);
    gWsPrintFlags(pos) = basic::True;
  }
  Print_Request r = Federal_Main_To(kPrintToText, "SPEC.txt");
  r.Items = kPrintMarked;
  ASSERT_EQ(Run_Print_Request(r), basic::True);
  const std::string text = Slurp(r.Path);
  // The row prints as an amount or as a plain number.
  const auto shows = [&](const char* amount, const char* plain) {
    return text.find(amount) != std::string::npos || text.find(plain) != std::string::npos;
  };
  EXPECT_TRUE(shows("24,680", "24680")) << text;
  EXPECT_FALSE(shows("13,579", "13579")) << "the plan's second column is no column of the specification\n"
                                                   << text;
  // The federal main worksheet keeps the plan's columns: the couple's AGI of 186,078 (worked out
  // above) under each year of the first case.
  EXPECT_NE(text.find("186,078"), std::string::npos) << text;
  EXPECT_EQ(gColumnCount, columns);
  EXPECT_EQ(gPrintItemState(0), 0);
  EXPECT_EQ(gSpecSlot, 0);
}

namespace {
bool Marked(Int16 item) {
  const Int16 pos = Ws_List_Position(item);
  return pos >= 1 && pos <= gWsPrintFlags.UBound() && gWsPrintFlags(pos) != 0;
}
void Mark(Int16 item) {
  const Int16 pos = Ws_List_Position(item);
  ASSERT_GE(pos, 1);
  gWsPrintFlags(pos) = basic::True;
}
void Unmark_All() {
  for (Int16 p = 1; p <= gWsPrintFlags.UBound(); ++p) gWsPrintFlags(p) = 0;
}
// Puts the worksheet list back as it was when the test ends.
struct Kept_List {
  basic::Array1<Int16> slots = gTitleSlotWs, positions = gWsPosition;
  Int16 head1 = gListHeadPos1, head2 = gListHeadPos2;
  ~Kept_List() {
    gTitleSlotWs = slots;
    gWsPosition = positions;
    gListHeadPos1 = head1;
    gListHeadPos2 = head2;
  }
};
// A worksheet list as the start-up reads it: the letter, the 4868, the vouchers and the graph at
// their fixed places, worksheets 1, 2, 3 and 12, the first heading at 9, the second at 20.
void Small_List() {
  const Int16 order[] = {-4, -8, -2, 0, 1, 2, 3, 12, 66};
  for (Int16 p = 1; p <= 183; ++p) gTitleSlotWs(p) = 190;
  for (Int16 n = gWsPosition.LBound(); n <= gWsPosition.UBound(); ++n) gWsPosition(n) = 0;
  for (Int16 p = 1; p <= 9; ++p) {
    gTitleSlotWs(p) = order[p - 1];
    gWsPosition(order[p - 1]) = p;
  }
  gTitleSlotWs(20) = 123;
  gWsPosition(123) = 20;
  gListHeadPos1 = 9;
  gListHeadPos2 = 20;
}
}  // namespace

// The single item of the active window is found in the print list, and marks of items that cannot
// print now are cleared: a letter without text, worksheet 12 outside a minor-child plan.
TEST_F(Print_Job, TheCurrentItemFindsItsPlaceAndClearsMarksThatCannotPrint) {
  Read_Sample();
  const Kept_List kept;
  Small_List();
  Unmark_All();
  for (Int16 i = gLetterTexts.LBound(); i <= gLetterTexts.UBound(); ++i) gLetterTexts(i).clear();
  gLetterWindowState = 0;
  gMinorChildAnalysis = 0;
  Mark(-4);
  Mark(12);
  Mark(kFederalWs);
  gActiveWindow = -4;
  Int16 any = basic::False;
  Current_Print_Item(any);
  EXPECT_EQ(gPrintItem, -4);
  Int16 letter = -4;
  EXPECT_EQ(gPrintItemPos, Ws_List_Position(letter));
  EXPECT_FALSE(Marked(-4)) << "the letter holds no text";
  EXPECT_FALSE(Marked(12)) << "worksheet 12 prints only in a minor-child plan";
  EXPECT_TRUE(Marked(kFederalWs));
  EXPECT_EQ(any, basic::True);
  EXPECT_EQ(gPrintItemActivity, 0);
  // A worksheet window: its grid's worksheet and its place.
  Register_Ws_Window(4, 3);
  gActiveWindow = 4;
  Current_Print_Item(any);
  EXPECT_EQ(gPrintItem, 3);
  Int16 three = 3;
  EXPECT_EQ(gPrintItemPos, Ws_List_Position(three));
  EXPECT_EQ(gOpenItemActivity, 0);
  Reset_Window_Registry();
  // Nothing marked: the caller's answer stays.
  Unmark_All();
  Int16 none = basic::False;
  Current_Print_Item(none);
  EXPECT_EQ(none, basic::False);
}

// Entering the preview finds the item in front the same way before it builds the list: a mark
// that cannot print now (worksheet 12 outside a minor-child plan) goes, the others stay and the
// list is not rebuilt as all active items.
TEST_F(Print_Job, ThePreviewClearsMarksThatCannotPrintBeforeItRenders) {
  Read_Sample();
  const Kept_List kept;
  Small_List();
  Unmark_All();
  gMinorChildAnalysis = 0;
  gAutoSelectActive = basic::False;
  gPrintSingleItem = basic::True;
  Mark(12);
  Mark(kFederalWs);
  Print_Preview_Command(basic::False);
  EXPECT_FALSE(Marked(12));
  EXPECT_TRUE(Marked(kFederalWs));
  EXPECT_FALSE(Marked(2)) << "the marks in force are kept, not replaced by all active items";
  EXPECT_EQ(gPrintSingleItem, basic::False);
  Reset_Preview_State();
  Preview_Window_Hooks() = Preview_Window_Ui();
}

// The Print dialog's Save as Default keeps the marked list as window numbers, each after a blank;
// Restore Default marks them again. An automatic selection keeps no list. The print settings load
// reads the analyzer's print settings as they stand.
TEST_F(Print_Job, ThePrintListSavedAsDefaultComesBackWithRestoreDefault) {
  Read_Sample();
  const Kept_List kept;
  Small_List();
  const std::string saved_ini = gIniPath;
  gIniPath = dir() + "/KV.INI";
  Int16 first = kFederalWs, second = 3;
  ASSERT_LT(Ws_List_Position(first), Ws_List_Position(second));
  ASSERT_LT(Ws_List_Position(second), gListHeadPos1);
  Unmark_All();
  Mark(kFederalWs);
  Mark(3);
  gAutoSelectActive = basic::False;
  EXPECT_EQ(Print_Ws_List_Text(), " 1 3");
  Shown_Message_Log().clear();
  ASSERT_TRUE(Save_Print_List_Default());
  EXPECT_TRUE(shown(610));
  EXPECT_NE(Slurp(gIniPath).find("Print_Ws_List= 1 3"), std::string::npos) << Slurp(gIniPath);
  Unmark_All();
  gAutoSelectActive = basic::True;
  Restore_Print_List_Default();
  EXPECT_TRUE(Marked(kFederalWs));
  EXPECT_TRUE(Marked(3));
  EXPECT_FALSE(Marked(2));
  EXPECT_EQ(gAutoSelectActive, basic::False) << "a listed worksheet makes the list one chosen by hand";
  // The automatic selection.
  gAutoSelectActive = basic::True;
  ASSERT_TRUE(Save_Print_List_Default());
  const std::string ini = Slurp(gIniPath);
  EXPECT_NE(ini.find("Print_Ws_List=\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Auto_Select_Active=-1"), std::string::npos) << ini;
  Restore_Print_List_Default();
  EXPECT_EQ(gAutoSelectActive, basic::True);
  // The analyzer's keys: as read, so a stored 1 stays 1.
  Ini_Write("Securities", "Year_Per_Page", "-1");
  Ini_Write("Securities", "Separate_Short_Long", "1");
  Load_Print_Settings_From_Ini();
  EXPECT_EQ(gSecYearPerPage, -1);
  EXPECT_EQ(gSecSeparateShortLong, 1);
  EXPECT_EQ(gSecSuppressZeroCols, 0);
  gIniPath = saved_ini;
}

// The PDF of an online save: the plan's base name in the data folder, the whole plan when nothing
// is marked, drawn in the plan style (framed and shaded headings and key rows), and the print
// choices as they were afterwards.
TEST_F(Print_Job, ThePlanPdfOfAnOnlineSaveGoesToTheDataFolderInThePlanStyle) {
  Read_Sample();
  const Kept_List kept;
  Number_Order_List();
  Unmark_All();
  const std::string saved_data = gDataDir, saved_client = gClientFile;
  gDataDir = dir() + "/data";
  std::filesystem::create_directories(gDataDir);
  gClientFile = dir() + "/plans/Whitlock.KV";
  // The file being saved names the PDF, not the plan loaded before a Save As.
  gFilePath = dir() + "/plans/Whitlock.2016.KV";
  gPrintTo = kPrintToText;
  gPrintSingleItem = basic::True;
  gAutoMode = 0;
  std::string pdf;
  Print_Plan_To_Pdf(pdf);
  EXPECT_EQ(pdf, gDataDir + "/Whitlock.2016.PDF") << "a dot inside the base name stays";
  std::string out;
  ASSERT_EQ(Run({"qpdf", "--check", pdf}, &out), 0) << out;
  EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
  const std::vector<std::string> pages = Pdf_Pages(pdf);
  ASSERT_GE(pages.size(), 2u);
  EXPECT_NE(pages[0].find("Adjusted Gross Income"), std::string::npos) << pages[0];
  // The plan style's grey fills are in the page content; the user's own style is back.
  std::string content;
  Run({"qpdf", "--qdf", "--object-streams=disable", pdf, dir() + "/plain.pdf"}, &out);
  content = Slurp(dir() + "/plain.pdf");
  EXPECT_NE(content.find("0.75 g"), std::string::npos);
  for (Int16 k = 1; k <= 13; ++k) EXPECT_EQ(gPageStyleFlags(k), 0) << k;
  EXPECT_EQ(gFilePath, dir() + "/plans/Whitlock.2016.KV");
  EXPECT_EQ(gPrintTo, kPrintToText);
  EXPECT_EQ(gPrintSingleItem, basic::True);
  EXPECT_EQ(gAutoMode, 0);
  EXPECT_EQ(gPrintCopies, 1);
  EXPECT_EQ(Any_Print_Item_Marked(), 0) << "the list is unmarked again";
  gDataDir = saved_data;
  gClientFile = saved_client;
}

// An online save prints the whole plan to its PDF for the upload and deletes that PDF afterwards;
// this installation's service takes nothing, so the plan file stays where it was written.
TEST_F(Print_Job, AnOnlineSavePrintsThePlanPdfAndDeletesItAfterTheUpload) {
  Read_Sample();
  const Kept_List kept;
  Number_Order_List();
  Unmark_All();
  const std::string saved_data = gDataDir;
  gDataDir = dir() + "/data/";
  std::filesystem::create_directories(gDataDir);
  std::filesystem::create_directories(dir() + "/plans");
  const std::string stale = gDataDir + "Whitlock.PDF";
  { std::ofstream(stale) << "an earlier upload's PDF"; }
  gFilePath = dir() + "/plans/Whitlock.KV";
  gOnlineMode = -1;
  gSavingUserFile = -1;
  gPrintJobDone = 0;
  Write_Client_File();
  gOnlineMode = 0;
  gSavingUserFile = 0;
  EXPECT_EQ(gPrintJobDone, -1) << "the plan was printed for the upload";
  EXPECT_FALSE(std::filesystem::exists(stale)) << "the PDF goes once the service has had it";
  EXPECT_TRUE(std::filesystem::exists(dir() + "/plans/Whitlock.KV"));
  EXPECT_EQ(gFilePath, dir() + "/plans/Whitlock.KV");
  EXPECT_EQ(Any_Print_Item_Marked(), 0) << "the list is unmarked again";
  gDataDir = saved_data;
}

namespace {

// The choice of all active worksheets keeps the graph's mark, before or after the worksheets, while
// the graph has something to draw; it drops the letter's mark when there is no letter, and never
// turns either on.
TEST_F(Print_Job, AllActiveKeepsTheGraphsMarkWhileItCanPrint) {
  Read_Sample();
  // The worksheet list in number order, the letter and the graph after the worksheets.
  for (Int16 p = 1; p <= 183; ++p) gWsPosition(p) = p;
  gWsPosition(-4) = 185;
  gWsPosition(0) = 186;
  auto position = [](Int16 item) { return Ws_List_Position(item); };
  struct Case {
    const char* what;
    Int16 series;
    Int16 graph_mark, letter_mark;
    Int16 graph_after, letter_after;
  } cases[] = {
      {"a graph of two rows printed first", 2, -1, 1, -1, 0},
      {"a graph of two rows printed last", 2, 1, 0, 1, 0},
      {"a graph not marked stays off", 2, 0, 0, 0, 0},
      {"a graph without rows", 0, -1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    gGraphSeries = c.series;
    gGraphType = 4;
    gWsPrintFlags(position(0)) = c.graph_mark;
    gWsPrintFlags(position(-4)) = c.letter_mark;
    Select_All_Active();
    EXPECT_EQ(gWsPrintFlags(position(0)), c.graph_after) << c.what;
    EXPECT_EQ(gWsPrintFlags(position(-4)), c.letter_after) << c.what;
  }
  gGraphSeries = 0;
}

}  // namespace

namespace {

// A batch-input line whose cell opens a custom subworksheet is followed, after the lines, by that
// subworksheet alone (not the subworksheets it opens in turn), under the line's number and its title.
TEST_F(Print_Job, ABatchLineThatOpensACustomSubworksheetIsFollowedByIt) {
  Read_Sample();
  gWsFeedPairs(3).Append(13, 715);
  gWsFeedPairs(715).Append(1, 716);
  Make_Custom_Subworksheets(715, 716, 2);
  gPrintContents(1) = -1;
  basic::Array1<Batch_Record> index({{1, 3}});
  index(1) = {3, 1};                                       // the worksheet's title line
  index(2) = {static_cast<Int16>(13 * 256 + 3), 7};        // row 13, line 7: opens 715
  index(3) = {static_cast<Int16>(14 * 256 + 3), 8};        // row 14 opens nothing
  gBatchIndexPath = dir() + "/KVBATCH.NDX";
  {
    std::ofstream out(gBatchIndexPath, std::ios::binary);
    out << Encode_Batch_Index(index);
  }
  Load_Batch_Lines();
  const Int16 path_before = gPathWs;
  const Print_Request r = Current_Worksheet_To(kBatchWs, kPrintToText, "BATCHSUB.txt");
  ASSERT_EQ(Run_Print_Request(r), basic::True);
  const std::string text = Slurp(r.Path);
  Int16 s = 715, batch = kBatchWs;
  const std::size_t heading = text.find("7 " + basic::Trim(Ws_Title(s)));
  ASSERT_NE(heading, std::string::npos) << text;
  EXPECT_LT(text.find(basic::Trim(Ws_Title(batch))), heading) << "the lines first\n" << text;
  EXPECT_NE(text.find("Employer of subworksheet 715", heading), std::string::npos) << text.substr(heading);
  EXPECT_EQ(text.find("Employer of subworksheet 716"), std::string::npos) << "only the line's own\n" << text;
  EXPECT_EQ(gPrintingBatchSubws, 0);
  EXPECT_EQ(gPathWs, path_before);
  EXPECT_EQ(gPlanChanged, 0);
}

// The text report keeps to the page's line width: a longer line goes on on the next line of the
// file. The spreadsheet layouts write lines of any length.
TEST_F(Print_Job, TheTextReportKeepsToTheLineWidth) {
  Read_Sample();
  printer::Printer().FontSize = 24;  // few characters a line, so the amount columns pass it
  for (const Int16 target : {kPrintToText, kPrintToExcel}) {
    const Print_Request r = Federal_Main_To(target, "WIDTH" + std::to_string(target) + ".txt");
    ASSERT_EQ(Run_Print_Request(r), basic::True);
    ASSERT_GT(gCharsPerLine, 10);
    std::size_t longest = 0;
    const std::string text = Slurp(r.Path);
    if (target == kPrintToText)
      EXPECT_NE(text.find("\n" + std::string(static_cast<std::size_t>(gCharsPerLine), '-') + "\r\n"), std::string::npos)
          << "the page separator fills one whole line\n" << text;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) longest = std::max(longest, line.size() - (line.empty() ? 0 : 1));
    if (target == kPrintToText) EXPECT_LE(longest, static_cast<std::size_t>(gCharsPerLine));
    else EXPECT_GT(longest, static_cast<std::size_t>(gCharsPerLine)) << "tab-separated lines are not cut";
  }
  EXPECT_EQ(gTextFileWidth, 0) << "the width ends with the job";
}

// A printer job gives the printer back its page set-up and font, whatever the item printers set.
TEST_F(Print_Job, APrinterJobPutsBackThePrintersSetupAndFont) {
  Read_Sample();
  printer::Printer_Object& p = printer::Printer();
  p.SetPaperSize(printer::kPaperLegal);
  p.PaperBin = 2;
  p.Duplex = 2;
  p.PrintQuality = -3;
  p.FontName = "Times New Roman";
  p.FontSize = 11;
  p.FontBold = true;
  Print_Item_Hooks().client_letter = [&p] {
    // A letter printer that leaves its own set-up behind.
    p.SetOrientation(printer::kLandscape);
    p.SetPaperSize(printer::kPaperLetter);
    p.PaperBin = 1;
    p.Duplex = 1;
    p.PrintQuality = -4;
    p.FontName = "Courier New";
    p.FontSize = 8;
    p.FontBold = false;
    p.FontItalic = true;
  };
  Int16 letter = -4;
  gWsPrintFlags(Ws_List_Position(letter)) = -1;
  gPrintSingleItem = 0;
  gPrintTo = kPrintToPrinter;
  Run_Printer_Job();
  Print_Item_Hooks().client_letter = nullptr;
  EXPECT_EQ(p.Orientation(), printer::kPortrait);
  EXPECT_EQ(p.PaperSize(), printer::kPaperLegal);
  EXPECT_EQ(p.PaperBin, 2);
  EXPECT_EQ(p.Duplex, 2);
  EXPECT_EQ(p.PrintQuality, -3);
  EXPECT_EQ(p.FontName, "Times New Roman");
  EXPECT_EQ(p.FontSize, 11);
  EXPECT_TRUE(p.FontBold);
  EXPECT_FALSE(p.FontItalic);
  EXPECT_EQ(gOutToPrinter, 0);
}

// The printer font of the settings: a name the printer refuses leaves its font as it was; one with
// stray characters also puts the stored font back to Arial 10.
TEST_F(Print_Job, ThePrinterFontOfTheSettingsFile) {
  const std::string saved_ini = gIniPath;
  gIniPath = dir() + "/KV.INI";
  struct Case {
    const char* what;
    std::string name;
    std::string font_after;
    double size_after;
    bool bold_after;
    const char* stored_after;  // Name in the file afterwards, when it matters
  } cases[] = {
      {"a face the printer has", "Courier New", "Courier New", 12, true, "Courier New"},
      {"blanks around the name", "  Times New Roman  ", "Times New Roman", 12, true, nullptr},
      {"a name too long for a face", std::string(40, 'A'), "Times New Roman", 9, false, nullptr},
      {"a name with a control character", "Cour\x01ier", "Arial", 10, false, "Arial"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(gIniPath);
    Ini_Write("Printer_Fonts", "Name", c.name);
    Ini_Write("Printer_Fonts", "Size", "12");
    Ini_Write("Printer_Fonts", "Bold", "-1");
    printer::Printer_Object& p = printer::Printer();
    p.FontName = "Times New Roman";
    p.FontSize = 9;
    p.FontBold = false;
    Load_Printer_Font_Setting();
    EXPECT_EQ(p.FontName, c.font_after) << c.what;
    EXPECT_EQ(p.FontSize, c.size_after) << c.what;
    EXPECT_EQ(p.FontBold, c.bold_after) << c.what;
    EXPECT_EQ(gPrintFontName, p.FontName) << c.what;
    if (c.stored_after) EXPECT_EQ(Ini_String("Printer_Fonts", "Name", ""), c.stored_after) << c.what;
  }
  std::filesystem::remove(gIniPath);
  gIniPath = saved_ini;
}

}  // namespace
