// The output devices: what each primitive draws or writes on the PDF device, in a text file and on
// the printer, the number forms of page strings, and the guard of the last device error. Expected
// page strings are worked by hand on the virtual printer: 600 dots per inch (2.4 twips a pixel,
// 0.12 point a pixel), US Letter with a quarter inch unprintable on each side (4,800 x 6,300
// pixels, an 18-point offset), Arial 10 point (83-pixel em, a 93-pixel line).
#include "print_fixture.h"

#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/worksheet/KVWSWIN.h"

namespace {

using Output_Device = Print_Fixture;
using basic::Int16;
using basic::Int32;

TEST_F(Output_Device, VirtualPrinterPageMeasures) {
  printer::Printer_Object& p = printer::Printer();
  p.ScaleMode = printer::kScalePixels;
  EXPECT_DOUBLE_EQ(p.TwipsPerPixelX(), 2.4);
  EXPECT_DOUBLE_EQ(p.ScaleWidth(), 4800);
  EXPECT_DOUBLE_EQ(p.ScaleHeight(), 6300);
  // Arial's digits are 1139/2048 em: 46.16 pixels at 83, rounded to 46; the cell 2288/2048 em.
  EXPECT_DOUBLE_EQ(p.TextWidth("9"), 46);
  EXPECT_DOUBLE_EQ(p.TextHeight("9"), 93);
  EXPECT_DOUBLE_EQ(p.TextWidth("1,234"), 4 * 46 + 23);  // the comma is 569/2048 em: 23.06
}

TEST_F(Output_Device, PdfPageStringItems) {
  Start_Pdf_Job();
  printer::Printer_Object& p = printer::Printer();
  // Pdf_X(300) = 300 x 0.12 + 18 = 54; text at y 512: (6,300 - 512 - 93) x 0.12 + 18 = 701.4.
  p.FontBold = true;
  p.CurrentX = 300;
  p.CurrentY = 512;
  Dev_Print_Text(1, "Total income");
  EXPECT_EQ(gPdfPages[1], " BT /F2 10 Tf 54 701.4 Td (Total income) Tj ET ");
  // The position does not move on this device; a parenthesis is escaped.
  EXPECT_DOUBLE_EQ(p.CurrentX, 300);
  gPdfPages[1].clear();
  p.FontBold = false;
  p.FontItalic = true;
  Dev_Print_Text(1, "Schedule (Form 1040)");
  EXPECT_EQ(gPdfPages[1], " BT /F3 10 Tf 54 701.4 Td (Schedule \\(Form 1040\\)) Tj ET ");

  // A rule at y 512, one line high: nearest(6,300 + 74.4 - 512) = 5,862, (5,862 - 93) x 0.12 + 18.
  gPdfPages[1].clear();
  float divisor = 0;
  std::string rule = "-";
  Int16 style = 0;
  Int16 width = 1;
  draw::HDC dc = nullptr;
  Dev_Horizontal_Line(dc, 300, 1000, 512, 93, divisor, rule, style, width);
  EXPECT_EQ(gPdfPages[1], " 54 710.28 m 174 710.28 l S ");

  // A shaded box without a frame: bottom 605 gives nearest(6,300 + 74.4 - 605) = 5,769, y 699.12;
  // 1,000 by 93 pixels are 120 by 11.16 points.
  gPdfPages[1].clear();
  Int16 none = 5;
  Int32 black = 0;
  Int16 solid = 0;
  Int32 grey = 0xC0C0C0;
  Dev_Box(dc, 300, 512, 1300, 605, none, width, black, solid, grey);
  EXPECT_EQ(gPdfPages[1], " 0.75 g  54 699.12 120 11.16 re f 0 g ");
  // A framed white box: the rectangle and its outline only.
  gPdfPages[1].clear();
  Int16 hollow = 1;
  Int32 white = 0xFFFFFF;
  Dev_Box(dc, 300, 512, 1300, 605, solid, width, black, hollow, white);
  EXPECT_EQ(gPdfPages[1], " 54 699.12 120 11.16 re S ");
}

TEST_F(Output_Device, PdfLineEndsAreNotDoubled) {
  Start_Pdf_Job();
  Dev_Print_Line(1, "");
  EXPECT_EQ(gPdfPages[1], "\r");
  Dev_Print_Line(1, "");
  EXPECT_EQ(gPdfPages[1], "\r");
  // Each line end still moves down one printer line.
  EXPECT_DOUBLE_EQ(printer::Printer().CurrentY, 2 * 93);
}

TEST_F(Output_Device, RightAlignedTextEndsAtTheTab) {
  Start_Pdf_Job();
  Dev_Set_Align(kAlignRight);
  Dev_Tab(1, 1000);
  // "1,234" is 4 digits of 46 and a comma of 23 pixels: 207; 1,000 - 207 = 793 -> 95.16 + 18.
  Dev_Print_Text(1, "1,234");
  EXPECT_NE(gPdfPages[1].find(" 113.16 "), std::string::npos) << gPdfPages[1];
}

TEST_F(Output_Device, NumbersInTextFiles) {
  struct Case {
    Int16 file_format;
    const char* format;
    double value;
    const char* written;
  };
  // A field of 8 columns; the edit mask is 9 characters wide, so an overflow grows to 8 asterisks.
  const Case cases[] = {
      {0, "#,###", 1234, "   1,234"},
      {0, "#,###", -1234, "  -1,234"},      // one more character is allowed for the sign
      {0, "#,###", 123456, "********"},     // 7 characters against a format of 5
      {1, "#,###.00", 1234.5, " 1234.50"},  // Lotus 1-2-3: no separators, no overflow mark
      {1, "#,###", 123456, "  123456"},
  };
  gEditMask = "#########";
  gFieldWidth = 8;
  for (const Case& c : cases) {
    gFileFormat = c.file_format;
    File_Open_Output(1, path("N.TXT"));
    Dev_Print_Number(1, c.format, c.value);
    File_Close(1);
    EXPECT_EQ(read_all(path("N.TXT")), c.written) << c.format << " " << c.value;
  }
  gEditMask.clear();
}

TEST_F(Output_Device, TabsInTextFiles) {
  File_Open_Output(1, path("T.TXT"));
  Dev_Print_Text(1, "ab");
  Dev_Tab(1, 5);  // to column 6
  Dev_Print_Text(1, "x");
  Dev_Tab(1, 2);  // column 3 is behind: a new line first
  Dev_Print_Text(1, "y");
  Dev_Print_Line(1, "");
  File_Close(1);
  EXPECT_EQ(read_all(path("T.TXT")), "ab   x\r\n  y\r\n");
}

TEST_F(Output_Device, NothingIsDrawnAfterADeviceError) {
  Start_Pdf_Job();
  gLastDevError = 61;
  Dev_Print_Text(1, "lost");
  Dev_Print_Line(1, "");
  Dev_Print_Number(1, "#", 5);
  float divisor = 0;
  std::string rule = "=";
  Int16 style = 0;
  Int16 width = 1;
  draw::HDC dc = nullptr;
  Dev_Horizontal_Line(dc, 0, 10, 0, 93, divisor, rule, style, width);
  EXPECT_EQ(gPdfPages[1], "");
  // The alignment is still set.
  Dev_Set_Align(kAlignCentre);
  EXPECT_EQ(gPrintAlign, kAlignCentre);
  // With the device off, other writers' files get nothing either.
  gOutToPrinter = 0;
  gPdfMode = 0;
  EXPECT_EQ(Output_Text_Width("abc"), 3);
  EXPECT_EQ(Output_Text_Width(""), 0);
}

TEST_F(Output_Device, EscapeAndNumberForms) {
  EXPECT_EQ(Escape_Parens("Schedule (Form 1040)"), "Schedule \\(Form 1040\\)");
  EXPECT_EQ(Escape_Parens("no parentheses"), "no parentheses");
  EXPECT_EQ(Escape_Parens(""), "");
  EXPECT_EQ(Escape_Parens("a\\b"), "a\\\\b");
  EXPECT_EQ(Pdf_Short(0.5), "0.5");
  EXPECT_EQ(Pdf_Short(-12.25), "-12.25");
  EXPECT_EQ(Pdf_Short(100), "100");
  EXPECT_EQ(Pdf_Blank(0.5), " .5");
  EXPECT_EQ(Pdf_Blank(-0.5), "-.5");
  EXPECT_EQ(Pdf_Blank(54), " 54");
  EXPECT_EQ(Pdf_Blank(11.16, 15), " 11.16");
}

TEST_F(Output_Device, PrinterTextGoesOnThePageRecording) {
  gOutToPrinter = -1;
  gPageNo = 1;
  printer::Printer().ScaleMode = printer::kScalePixels;
  Dev_Tab(1, 300);
  Dev_Print_Text(1, "Federal Main Worksheet");
  Advance_Lines(1);
  EXPECT_EQ(gLinesUsed, 1);
  EXPECT_FLOAT_EQ(gPageY, 93);
  gOutToPrinter = 0;
  ASSERT_TRUE(printer::Printer().EndDoc());
  const auto& pages = printer::Printer().Virtual()->Pages();
  ASSERT_EQ(pages.size(), 1u);
  const std::string trace = draw::Trace_Meta_File(pages[0].metafile);
  EXPECT_NE(trace.find("\"Federal Main Worksheet\""), std::string::npos) << trace;
}

TEST_F(Output_Device, AdvanceLinesInATextFile) {
  File_Open_Output(1, path("L.TXT"));
  gOutToFile = -1;
  gPageNo = 1;
  Advance_Lines(0);
  Advance_Lines(3);
  File_Close(1);
  EXPECT_EQ(read_all(path("L.TXT")), "\r\n\r\n\r\n");
  EXPECT_EQ(gLinesUsed, 3);
  // The page position moves by the printer's line, in printer pixels (93 twips-scale pixels).
  EXPECT_FLOAT_EQ(gPageY, 3 * 93);
  // A stopped job writes nothing.
  Stop_Print_Job();
  File_Open_Output(1, path("L2.TXT"));
  Advance_Lines(2);
  File_Close(1);
  EXPECT_EQ(read_all(path("L2.TXT")), "");
}

TEST_F(Output_Device, MarginsThatLeaveNoLineStopTheJob) {
  gOutToPrinter = -1;
  gPageNo = 1;
  gTopMargin = 8000;
  gBottomMargin = 8000;  // more than the 15,120-twip printable height
  Page_Metrics_Setup();
  EXPECT_EQ(Shown_Message_Log().size(), 1u);
  EXPECT_EQ(Shown_Message_Log()[0], (std::pair<Int16, std::string>{706, "^1print to"}));
  EXPECT_EQ(gOutToPrinter, 0);
  EXPECT_EQ(gPageNo, 0);
  EXPECT_TRUE(gPrintAbort);
}

TEST_F(Output_Device, PageMeasuresInsideTheMargins) {
  // One-inch margins on a 11,520 x 15,120-twip printable area with 110.4 x 223.2-twip digits.
  gLeftMargin = gRightMargin = gTopMargin = gBottomMargin = 1440;
  Page_Metrics_Setup();
  EXPECT_EQ(gCharsPerLine, 104);  // 11,520 / 110.4 = 104.3
  EXPECT_EQ(gLinesPerPage, 67);   // 15,120 / 223.2 = 67.7
  EXPECT_EQ(gUsableColumns, 78);  // 8,640 / 110.4 = 78.3
  EXPECT_EQ(gUsableLines, 54);    // 12,240 / 223.2 = 54.8
  EXPECT_FLOAT_EQ(gUsableHeight, 5100);  // 12,240 twips / 2.4
  EXPECT_FLOAT_EQ(gPageSlackPx, 5100 - 54 * 93);
  // A frame flag widens each margin by 4 x 2.4 x 2.4 = 23.04 twips.
  gPageStyleFlags(1) = -1;
  Page_Metrics_Setup();
  EXPECT_EQ(gUsableColumns, 77);  // 8,593.92 / 110.4 = 77.8
  EXPECT_EQ(gUsableLines, 54);    // 12,193.92 / 223.2 = 54.6
}

// A text file's margins are whole characters of the printer's font, whatever scale the job has
// put the printer in (pixels while it lays out the columns): a "9" is 46 pixels, 110.4 twips, so
// a one-inch left margin (1,440 twips) is 13 characters (13.04 rounded down) and a half-inch right
// one (720 twips) 6 (6.52); the centre of a 100-character line lies at (100 - 13 - 6) / 2 + 13 =
// 53.5, 54 with halves to the even neighbour.
TEST_F(Output_Device, TextFileMarginsAreWholeCharactersWhateverThePrintersScale) {
  gOutToFile = -1;
  gLeftMargin = 1440;
  gRightMargin = 720;
  for (int mode : {printer::kScaleTwips, printer::kScalePixels}) {
    printer::Printer().ScaleMode = mode;
    gCaptionWidth = 10;
    Layout_Columns(100, 1);
    EXPECT_EQ(gPageLeftOffset, 13) << "scale mode " << mode;
    EXPECT_EQ(gPageRightOffset, 6) << "scale mode " << mode;
    EXPECT_EQ(gPageCentreX, 54) << "scale mode " << mode;
  }
  gCaptionWidth = 0;
}

TEST_F(Output_Device, StampPositionAndTimeText) {
  const std::pair<Int16, Int16> cases[] = {{13, 1}, {-13, -1}, {6, 2}, {0, 0}, {3, 3}, {-7, -3}};
  for (const auto& [style, position] : cases) EXPECT_EQ(Stamp_Position(style), position) << style;
  const std::string t = Time_Stamp_Text();
  ASSERT_GE(t.size(), 9u);
  EXPECT_TRUE(t.ends_with(" a.m.") || t.ends_with(" p.m.")) << t;
  EXPECT_EQ(t[t.size() - 8], ':') << t;
}

}  // namespace
