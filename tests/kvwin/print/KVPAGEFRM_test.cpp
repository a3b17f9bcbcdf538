// The page frame: what a page break writes below the body of a page in a text report (down to the
// footer, the footer block, the bottom margin and the dashed line between pages), the order of the
// bottom stamps, the client file's line, the header block's measures and the pause between pages.
// Lengths are worked by hand on the virtual printer in its twips scale: Arial 10 point has a
// 223.2-twip cell, 93 printer pixels (600 dots per inch, 2.4 twips a pixel); text files measure in
// characters.
#include "print_fixture.h"

#include <vector>

#include "kvwin/files/KVFILEST.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTACT.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVRPTWS.h"
#include "platform/draw/draw.h"
#include "platform/forms/forms.h"

namespace {

using basic::Int16;

class Page_Frame : public Print_Fixture {
 protected:
  void SetUp() override {
    Print_Fixture::SetUp();
    Reset_Print_Job_State();
    saved_ = {gMultiCasePlan, gMultiYearPlan, gMultiNonresident, gExtraNonresCount, gNumCases, gOnlineMode};
    gMultiCasePlan = gMultiYearPlan = gMultiNonresident = gOnlineMode = 0;
    Clear_Plan_Names();
  }
  void TearDown() override {
    forms::Set_Pending_Events_Hook(nullptr);
    gMultiCasePlan = saved_[0];
    gMultiYearPlan = saved_[1];
    gMultiNonresident = saved_[2];
    gExtraNonresCount = saved_[3];
    gNumCases = saved_[4];
    gOnlineMode = saved_[5];
    Clear_Plan_Names();
    Reset_Print_Job_State();
    Print_Fixture::TearDown();
  }
  // No plan file or client name, the plan's own columns, no contents pages.
  static void Clear_Plan_Names() {
    gPrintItemState(0) = 0;
    gClientName.clear();
    gClientFile.clear();
    gClientFileName.clear();
    gContentsMode = gIndexMode = gContentsPageCount = 0;
    gPrintingActivities = 0;
    gBlockOverflow = 0;
  }
  // A plain text report of 60 characters a line with a ten-line body, a two-line bottom margin
  // and the stamps given, on its first page.
  void Start_Text_Report(Int16 date_code, Int16 page_code) {
    File_Open_Output(1, path("REPORT.KVP"));
    ASSERT_EQ(gLastDevError, 0);
    gOutToFile = -1;
    gFileFormat = 0;
    gPageNo = 1;
    gCharsPerLine = 60;
    gPageUsedWidth = 60;
    gPageLeftOffset = gPageRightOffset = 0;
    gPageCentreX = 30;
    gUsableLines = 10;
    gUsableHeight = 10 * 93;
    gBottomMarginPx = 2 * 93;
    gBottomMarginLines = 2;
    gStampStyle(0) = date_code;
    gStampStyle(1) = page_code;
    gStampText = "12-18-26 : 9:05 a.m.";
    Measure_Header_Footer();
  }
  std::vector<std::string> Report_Lines() {
    File_Close(1);
    std::vector<std::string> lines;
    const std::string text = read_all(path("REPORT.KVP"));
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    return lines;
  }
  std::vector<Int16> saved_;
};

// A text report page always runs down to its footer, so that every page of the file has the same
// length: the body's lines, empty lines to the footer position, the footer block, the bottom
// margin's lines and the dashed line. A body that ran past the footer position is followed by the
// footer at once.
TEST_F(Page_Frame, ATextReportPageRunsDownToItsFooterAndTheBottomMargin) {
  const std::string dashes(60, '-');
  const std::string date = "12-18-26 : 9:05 a.m.";
  const std::vector<std::string> nine_rows(9, "Row");
  struct Case {
    Int16 date_code, page_code;
    std::vector<std::string> body;
    std::vector<std::string> foot;  // what follows the body
    const char* what;
  };
  const Case cases[] = {
      // Stamps at the top: nothing at the foot; 9 empty lines fill the body's ten, 2 the margin.
      {13, 3, {"Body"}, {"", "", "", "", "", "", "", "", "", "", "", dashes}, "stamps at the top"},
      // Both stamps at the bottom centre: 6 empty lines, a blank line, the date and time above the
      // page number (each centred: column 30 less half its width).
      {-14, -2, {"Body"},
       {"", "", "", "", "", "", "", std::string(20, ' ') + date, std::string(26, ' ') + "Page: 1", "", "", dashes},
       "date above page at the bottom centre"},
      // Page number bottom left, date and time bottom right: the piece further left first, both
      // on one line.
      {-15, -1, {"Body"}, {"", "", "", "", "", "", "", "", "Page: 1" + std::string(33, ' ') + date, "", "", dashes},
       "page left, date right at the bottom"},
      // Nine body lines and a two-line footer do not fit ten: no empty line before the footer.
      {13, -3, nine_rows, {"", std::string(53, ' ') + "Page: 1", "", "", dashes}, "an overfull page"},
  };
  for (const Case& c : cases) {
    Start_Text_Report(c.date_code, c.page_code);
    for (const std::string& line : c.body) {
      Dev_Print_Text(1, line);
      Advance_Lines(1);
    }
    Page_Break(0);
    std::vector<std::string> expected = c.body;
    expected.insert(expected.end(), c.foot.begin(), c.foot.end());
    EXPECT_EQ(Report_Lines(), expected) << c.what;
    EXPECT_EQ(gPageNo, 2) << c.what;
    EXPECT_EQ(gLinesUsed, 0) << c.what;
    // The progress box counts the page that was finished.
    EXPECT_EQ(gPrintingPageText, "Printing Page 1...") << c.what;
    Reset_Page_State();
    Reset_File_IO();
  }
}

// Cancel in the progress box can act between the pages of a text file; meanwhile the windows see
// the plan's own case count, not the one-case layout of a multi-nonresident listing.
TEST_F(Page_Frame, ATextFilePageBreakLetsCancelActWithThePlansOwnCases) {
  Start_Text_Report(13, 3);
  gMultiNonresident = basic::True;
  gExtraNonresCount = 2;
  gNumCases = 1;
  Int16 cases_seen = 0;
  forms::Set_Pending_Events_Hook([&] {
    cases_seen = gNumCases;
    gPrintAbort = basic::True;
  });
  Int16 listing = basic::True;
  Page_Break(listing);
  EXPECT_EQ(cases_seen, 4) << "the plan's own cases while events run";
  EXPECT_EQ(gNumCases, 1) << "the listing's layout back afterwards";
  EXPECT_EQ(gPageNo, 1) << "a cancelled job opens no next page";
  EXPECT_TRUE(gPrintAbort);
}

// The client file's line: the path shortened from its leading folders until it fits the page, or
// in online mode the plan's short name without its extension.
TEST_F(Page_Frame, TheClientFileLineShortensThePathOrShowsTheOnlineName) {
  struct Case {
    Int16 online;
    const char* expected;
  };
  const Case cases[] = {{0, "/.../2016/Whitlock.KV"}, {basic::True, "Whitlock"}};
  for (const Case& c : cases) {
    Start_Text_Report(13, 3);
    gPageUsedWidth = 24;
    gClientFile = "/home/preparer/plans/2016/Whitlock.KV";
    gClientFileName = "Whitlock.KV";
    gPrintEmptyWs(1) = basic::True;
    gOnlineMode = c.online;
    Print_File_Name_Line();
    // A blank line above it, since nothing else stands at the foot of the page.
    EXPECT_EQ(Report_Lines(), (std::vector<std::string>{"", c.expected})) << c.expected;
    Reset_Page_State();
    Reset_File_IO();
  }
}

// On a PDF page the client file's line is printed in three-quarter size on the last line above
// the bottom margin: Arial 7.5 point has a 63-pixel em and a 70-pixel cell, so the line's top is
// at 6,300 - 70 = 6,230 pixels, and its baseline one full printer line (93 pixels) below that:
// (70 - 93) x 0.12 + 18 = 15.24 points. The printer's size is 10 point again afterwards.
TEST_F(Page_Frame, TheClientFileLineOnAPdfPageIsSmallerAndAtTheFootOfThePage) {
  Start_Pdf_Job();
  gPageUsedWidth = 4800;
  gUsableHeight = 6300;
  gClientFile = "/plans/Whitlock.KV";
  gPrintEmptyWs(1) = basic::True;
  gPdfPages[1].clear();
  Print_File_Name_Line();
  const std::string& page = gPdfPages[1];
  EXPECT_NE(page.find(" BT /F1 7.5 Tf 18 15.24 Td (/plans/Whitlock.KV) Tj ET "), std::string::npos) << page;
  EXPECT_DOUBLE_EQ(printer::Printer().FontSize, 10);
  // A backslash of the name is escaped once, as every PDF string escapes it: the line shows one
  // backslash, not two.
  gClientFile = "/plans/Whit\\lock (2016).KV";
  gPdfPages[1].clear();
  Print_File_Name_Line();
  EXPECT_NE(gPdfPages[1].find("Td (/plans/Whit\\\\lock \\(2016\\).KV) Tj"), std::string::npos) << gPdfPages[1];
}

// The header block: the top stamp lines, the client lines and the header text with its blank
// line. A one-year several-case plan shows its year on a line of its own, except while a state
// specification worksheet prints in the specification's columns; the blank line below the header
// text goes with those columns too.
TEST_F(Page_Frame, HeaderBlockLinesByPlanKindAndColumnLayout) {
  struct Case {
    Int16 multi_case, spec_layout;
    const char* client, *header;
    Int16 header_lines, header_text_lines;
    const char* what;
  };
  const Case cases[] = {
      {0, 0, "", "", 1, 0, "one stamp line"},
      {basic::True, 0, "", "", 2, 0, "and the year line of a several-case plan"},
      {basic::True, basic::True, "", "", 1, 0, "no year line in a specification's columns"},
      {basic::True, 0, "", "Prepared for review", 3, 1, "several-case plan: the year line under the text"},
      {basic::True, basic::True, "", "Prepared for review", 3, 2, "specification columns: a blank line instead"},
      {0, 0, "Whitlock", "Prepared for review", 5, 2, "client name and blank, text and blank"},
  };
  for (const Case& c : cases) {
    gMultiCasePlan = c.multi_case;
    gPrintItemState(0) = c.spec_layout;
    gClientName = c.client;
    gHeaderText = c.header;
    gStampStyle(0) = 13;
    gStampStyle(1) = 3;
    gPageUsedWidth = 60;
    Measure_Header_Footer();
    EXPECT_EQ(gHeaderBlockLines, c.header_lines) << c.what;
    EXPECT_EQ(gHeaderTextLines, c.header_text_lines) << c.what;
    EXPECT_FLOAT_EQ(gHeaderBlockHeight, c.header_lines * 93.0f) << c.what;
  }
}

// The contents pages are numbered by themselves with the letter i once per page (the fourth is
// iiii, no roman numeral), the index pages X-1,
// X-2 ...: the number stands alone at the foot of the page, without "Page:". With the page number
// at the bottom left and no footer text, a ten-line body is followed by eight empty lines, the
// blank line above the stamp, then the number.
TEST_F(Page_Frame, ContentsAndIndexPagesCarryTheirOwnNumberAlone) {
  struct Case {
    Int16 index, pages_before;
    const char* number;
  };
  const Case cases[] = {{0, 0, "i"}, {0, 3, "iiii"}, {0, 8, "iiiiiiiii"}, {basic::True, 0, "X-1"}, {basic::True, 1, "X-2"}};
  for (const Case& c : cases) {
    Start_Text_Report(13, -1);
    gContentsMode = basic::True;
    gIndexMode = c.index;
    gContentsPageCount = c.pages_before;
    Page_Break(0);
    const std::vector<std::string> lines = Report_Lines();
    ASSERT_GT(lines.size(), 9u) << c.number;
    EXPECT_EQ(lines[9], c.number);
    EXPECT_EQ(gContentsPageCount, c.pages_before + 1) << c.number;
    Reset_Page_State();
    Reset_File_IO();
  }
}

// The frame's title block is the title as the page heading prints it: its line in the title font,
// a double-size title two lines high, an activity's type line under its title alike, then one
// blank line. On the virtual printer (600 dots an inch) Arial's cell is (1,854 + 434) / 2,048 of
// its em: 10 point is an 83-pixel em and a 93-pixel line, bold the same; 20 point (the double
// size) a 167-pixel em and a 187-pixel line. The printer's font is as it was afterwards.
TEST_F(Page_Frame, TheTitleBlockFollowsTheTitleStyle) {
  struct Case {
    Int16 bold, doubled, activities;
    Int16 lines;
    float height;
    const char* what;
  };
  const Case cases[] = {
      {0, 0, 0, 2, 93 + 93, "a title line and a blank line"},
      {basic::True, 0, 0, 2, 93 + 93, "a bold title is no higher"},
      {0, basic::True, 0, 3, 187 + 93, "a double-size title counts two lines"},
      {0, 0, basic::True, 3, 93 + 93 + 93, "an activity's type under its title"},
      {basic::True, basic::True, basic::True, 5, 187 + 187 + 93, "both double size"},
  };
  printer::Printer_Object& p = printer::Printer();
  for (const Case& c : cases) {
    gPageStyleFlags(11) = c.bold;
    gPageStyleFlags(12) = c.doubled;
    gPrintingActivities = c.activities;
    gStampStyle(0) = 13;
    gStampStyle(1) = 3;
    gPageUsedWidth = 4800;
    Measure_Header_Footer();
    EXPECT_EQ(gTitleBlockLines, c.lines) << c.what;
    EXPECT_FLOAT_EQ(gTitleBlockHeight, c.height) << c.what;
    EXPECT_EQ(gFrameLines, gHeaderBlockLines + c.lines + gFooterBlockLines) << c.what;
    EXPECT_DOUBLE_EQ(p.FontSize, 10) << c.what;
    EXPECT_FALSE(p.FontBold) << c.what;
  }
}

// A block that overflowed its page is behind every page break, also one of a stopped job.
TEST_F(Page_Frame, APageBreakClearsTheBlockOverflow) {
  Start_Text_Report(13, 3);
  gBlockOverflow = basic::True;
  Page_Break(0);
  EXPECT_EQ(gBlockOverflow, 0);
  EXPECT_EQ(gPageNo, 2);
  gBlockOverflow = basic::True;
  gPrintAbort = basic::True;
  Page_Break(0);
  EXPECT_EQ(gBlockOverflow, 0);
  EXPECT_EQ(gPageNo, 0) << "a stopped job stays stopped";
}

// The preview keeps the printer's pages as they end. While a page is handed over, events run with
// the plan's own case count, not the one-case layout of a multi-nonresident listing, as between the
// pages of a text file; the listing's layout is back for the next page.
TEST_F(Page_Frame, APreviewPageEndsWithThePlansOwnCasesWhileEventsRun) {
  printer::Printer_Object& p = printer::Printer();
  p.ScaleMode = printer::kScalePixels;
  int pages_kept = 0;
  Int16 cases_when_kept = 0;
  p.Page_Sink = [&](printer::Page& page) {
    ++pages_kept;
    cases_when_kept = gNumCases;
    draw::DeleteMetaFile(page.metafile);
    page.metafile = nullptr;
    return true;
  };
  gOutToPrinter = basic::True;
  gPageNo = 1;
  gUsableLines = 60;
  gUsableHeight = 60 * 93;
  gPageUsedWidth = 4800;
  gStampStyle(0) = 13;
  gStampStyle(1) = 3;
  Measure_Header_Footer();
  gMultiNonresident = basic::True;
  gExtraNonresCount = 2;
  gNumCases = 1;
  Int16 cases_seen = 0;
  forms::Set_Pending_Events_Hook([&] { cases_seen = gNumCases; });
  gPreviewRendering = true;
  Dev_Print_Text(1, "Body");
  Advance_Lines(1);
  Int16 listing = basic::True;
  Page_Break(listing);
  gPreviewRendering = false;
  p.Page_Sink = nullptr;
  p.KillDoc();
  EXPECT_EQ(pages_kept, 1);
  EXPECT_EQ(cases_seen, 4) << "the plan's own cases while events run";
  EXPECT_EQ(cases_when_kept, 4) << "and while the preview keeps the page";
  EXPECT_EQ(gNumCases, 1) << "the listing's layout back afterwards";
  EXPECT_EQ(gPageNo, 2);
}

}  // namespace
