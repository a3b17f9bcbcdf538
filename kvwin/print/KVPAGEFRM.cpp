// The page frame: the measures of the header and footer blocks, the page break with its footer
// block, the date/time and page-number stamps and the client file's line at the foot of a page.
#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"
#include <cstdlib>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVPATHS.h"
#include "kvwin/files/KVFILENAME.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTACT.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVRPTWS.h"
#include "kvwin/print/KVWRAP.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "platform/draw/draw.h"
#include "platform/forms/forms.h"
#include "platform/printer/printer.h"

using basic::Int16;
using basic::Int32;

Int16 gBlockOverflow = 0;
KV_WORKING_STATE(gBlockOverflow);

namespace {

printer::Printer_Object& Prn() { return printer::Printer(); }

Int32 Nearest(double v) { return static_cast<Int32>(std::nearbyint(v)); }

// The printer's line height in printer pixels: the unit of every block of the frame.
float Line_Height() { return Twips_To_Printer_Pixels(static_cast<float>(Prn().TextHeight("9"))); }

// The signed places of the two stamps: above 0 the top of the page, below 0 its foot; 1 left,
// 2 centre, 3 right.
Int16 Date_Place() { return Stamp_Position(gStampStyle(0)); }
Int16 Page_Place() { return gStampStyle(1); }

using page_style::Bold_Headings;
using page_style::Bold_Title;
using page_style::Double_Size_Title;

// The width the header and footer texts wrap to.
Int32 Frame_Text_Width() { return gPageUsedWidth - gPageLeftOffset - gPageRightOffset; }

// The lines of a header or footer text at the frame's width (count only).
Int16 Wrapped_Count(const std::string& text) {
  std::vector<std::string> lines;
  return Word_Wrap(basic::Trim(text), lines, Frame_Text_Width(), nullptr, 0);
}

// A blank line under the header text: always but on the pages of a one-year several-case plan
// without a client name, whose year line stands there.
bool Has_Client_Name() { return !basic::Trim(gClientName).empty(); }

bool Blank_Under_Header_Text() {
  return Has_Client_Name() || !gMultiCasePlan || gMultiYearPlan || gPrintItemState(0);
}

void Print_Stamp_Piece(const std::string& text, Int16 place) {
  if (!Job_Running()) return;
  switch (std::abs(place)) {
    case 1: Print_Text_At(text, gPageLeftOffset, 1); break;
    case 2: Print_Text_At(text, gPageCentreX, 2); break;
    case 3: Print_Text_At(text, gPageUsedWidth - gPageRightOffset, 3); break;
    default: Print_Text_At(text, 0, 0); break;
  }
}

// Windows repainted while a page ends see the plan in its own columns: a specification worksheet
// prints in the specification's layout, a multi-nonresident listing with one case.
void Plan_Layout_Out(Int16 flag) {
  if (gPrintItemState(0)) {
    Restore_Column_Layout();
  } else if (flag & gMultiNonresident) {
    gNumCases = basic::I16(gExtraNonresCount + 2);
  }
}
void Plan_Layout_Back(Int16 flag) {
  if (gPrintItemState(0)) {
    Set_Spec_Column_Layout();
  } else if (flag & gMultiNonresident) {
    gNumCases = 1;
  }
}

// The page of a text file ends: the progress box counts it, Cancel gets its chance, and the
// plain report runs down through the bottom margin to a dashed line between pages.
void End_Text_File_Page(Int16 flag) {
  Show_Printing_Page();
  Plan_Layout_Out(flag);
  forms::Do_Events_With_Input();
  Plan_Layout_Back(flag);
  const float lh = Line_Height();
  if (gFileFormat == 0) {
    if (lh > 0) Advance_Lines(basic::I16(static_cast<long long>(std::floor(gBottomMarginPx / lh))));
    Dev_Print_Line(1, std::string(static_cast<std::size_t>(std::max<Int16>(gCharsPerLine, 1)), '-'));
  } else {
    gLinesUsed = basic::I16(gLinesUsed + gBottomMarginLines);
    gPageY += gBottomMarginPx;
    Advance_Lines(1);
  }
}

// The text of the footer, centred line by line in the heading face.
void Print_Footer_Text() {
  Advance_Lines(1);
  const bool bold = Prn().FontBold;
  if (Bold_Headings() && gFileFormat == 0) Prn().FontBold = true;
  const std::string text = basic::Trim(gFooterText);
  if (!text.empty()) {
    std::vector<std::string> lines;
    const Int16 n = Word_Wrap(text, lines, Frame_Text_Width(), nullptr, 1);
    for (Int16 k = 1; k <= n && k < static_cast<Int16>(lines.size()); ++k) {
      const std::string line = basic::Trim(lines[static_cast<std::size_t>(k)]);
      if (!line.empty()) {
        Print_Centered_Line(line);
      } else {
        Advance_Lines(1);
      }
    }
  }
  Prn().FontBold = bold;
}

}  // namespace

Int16 Has_Header_Footer() { return basic::Bool(!gFooterText.empty() || !gHeaderText.empty()); }

std::string Page_Number_Text() {
  // The pages of the contents and the index carry their own numbers.
  if (gContentsMode) return Contents_Page_Label(static_cast<Int16>(gContentsPageCount + 1), gIndexMode);
  return "Page:" + basic::Str(gPageNo);
}

void Print_Text_At(const std::string& text, Int32 x, Int16 place) {
  if (!Job_Running()) return;
  if (gFileFormat == 0) {
    if (place == 1) {
      Dev_Set_Align(kAlignLeft);
      Dev_Tab(1, basic::I16(x));
    } else if (place == 2) {
      Dev_Set_Align(kAlignCentre);
      Dev_Tab(1, basic::I16(gOutToFile ? Nearest(x - Output_Text_Width(text) / 2.0) : x));
    } else if (place == 3) {
      Dev_Set_Align(kAlignRight);
      Dev_Tab(1, basic::I16(gOutToFile ? x - Output_Text_Width(text) : x));
    }
  }
  Dev_Print_Text(1, gTextQuote + text + gTextQuote);
  Dev_Set_Align(kAlignLeft);
}

void Print_Date_Stamp(std::string& stamp_text) { Print_Stamp_Piece(stamp_text, Date_Place()); }
void Print_Page_Number(std::string& page_text) { Print_Stamp_Piece(page_text, Page_Place()); }

void Measure_Header_Footer() {
  try {
    const Int16 dt = Date_Place();
    const Int16 pg = Page_Place();
    const float lh = Line_Height();
    // 1. The top stamp lines.
    gHeaderBlockLines = 0;
    if (dt > 0 || pg > 0) {
      gHeaderBlockLines = 1;
      if (dt == pg) ++gHeaderBlockLines;
    }
    if (gFileFormat != 0 || dt == 2 || pg == 2) ++gHeaderBlockLines;
    // 2. The client lines: the name and a blank line, or the year line of a one-year several-case
    // plan that does not print in a specification's columns.
    if (Has_Client_Name()) {
      gHeaderBlockLines = basic::I16(gHeaderBlockLines + 2);
    } else if (gMultiCasePlan && !gPrintItemState(0)) {
      ++gHeaderBlockLines;
    }
    // 3.-5. The header and footer texts, measured in the heading face.
    gHeaderTextLines = gFooterTextLines = 0;
    gHeaderTextHeight = gFooterTextHeight = 0;
    const bool bold = Prn().FontBold;
    Prn().FontBold = Bold_Headings() || bold;
    if (!basic::Trim(gHeaderText).empty()) {
      gHeaderTextLines = Wrapped_Count(gHeaderText);
      gHeaderTextHeight = Twips_To_Printer_Pixels(static_cast<float>(Prn().TextHeight("9") * gHeaderTextLines));
    }
    if (!basic::Trim(gFooterText).empty()) {
      gFooterTextLines = Wrapped_Count(gFooterText);
      gFooterTextHeight = Twips_To_Printer_Pixels(static_cast<float>(Prn().TextHeight("9") * gFooterTextLines));
    }
    Prn().FontBold = bold;
    // 6. The blank lines that go with them.
    if (gHeaderTextHeight > 0 && Blank_Under_Header_Text()) {
      ++gHeaderTextLines;
      gHeaderTextHeight += lh;
    }
    if (gFooterTextHeight > 0) {
      ++gFooterTextLines;
      gFooterTextHeight += lh;
    }
    // 7. The bottom stamp lines and the file name line.
    gFooterBlockLines = 0;
    if (dt < 0 || pg < 0) {
      if (gFooterTextHeight == 0 || gFileFormat != 0 || dt == -2 || pg == -2) ++gFooterBlockLines;
      ++gFooterBlockLines;
      if (dt == pg) ++gFooterBlockLines;
    }
    if (!gClientFile.empty() && gPrintEmptyWs(1)) {
      if (dt >= 0 && pg >= 0 && gFooterTextHeight == 0) ++gFooterBlockLines;
      ++gFooterBlockLines;
    }
    // 8. The worksheet title.
    Print_Ws_Title();
    // 9. The blocks.
    gHeaderBlockHeight = gHeaderBlockLines * lh + gHeaderTextHeight;
    gFooterBlockHeight = gFooterBlockLines * lh + gFooterTextHeight;
    gHeaderBlockLines = basic::I16(gHeaderBlockLines + gHeaderTextLines);
    gFooterBlockLines = basic::I16(gFooterBlockLines + gFooterTextLines);
    gFrameLines = basic::I16(gHeaderBlockLines + gTitleBlockLines + gFooterBlockLines);
    gFrameHeight = gTitleBlockHeight + gHeaderBlockHeight + gFooterBlockHeight;
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
  }
}

void Print_Ws_Title() {
  try {
    printer::Printer_Object& p = Prn();
    const float lh = Line_Height();
    // The title's line height in the title font: bold by the style, twice the size with the
    // double size (a spreadsheet file writes its title in the plain font).
    const bool sheet_file = gOutToFile && gFileFormat != 0;
    const bool doubled = Double_Size_Title() && !sheet_file;
    float title_lh = lh;
    if (!sheet_file) {
      const bool bold = p.FontBold;
      const double size = p.FontSize;
      p.FontBold = bold || Bold_Title();
      if (doubled) p.FontSize = size * 2;
      title_lh = Line_Height();
      p.FontBold = bold;
      p.FontSize = size;
    }
    // A double-size title counts two lines; an activity's type stands under its title alike.
    const Int16 titles = gPrintingActivities ? 2 : 1;
    gTitleBlockLines = basic::I16(titles * (doubled ? 2 : 1) + 1);
    gTitleBlockHeight = titles * title_lh + lh;
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
  }
}

void Print_Stamp_Line(std::string& page_text, std::string& stamp_text) {
  const Int16 dt = Date_Place();
  const Int16 pg = Page_Place();
  // 1.-2. The piece with the smaller place first; with equal places the page number above.
  if (dt < pg) {
    if (dt > 0) Print_Date_Stamp(stamp_text);
    if (pg > 0) {
      if (dt > 0 && gFileFormat != 0) Dev_Print_Text(1, "\t");
      Print_Page_Number(page_text);
    }
  } else {
    if (pg > 0) Print_Page_Number(page_text);
    if (dt > 0) {
      if (dt == pg) {
        Advance_Lines(1);
      } else if (pg > 0 && gFileFormat != 0) {
        Dev_Print_Text(1, "\t");
      }
      Print_Date_Stamp(stamp_text);
    }
  }
  // 3.-4.
  if (dt > 0 || pg > 0) Advance_Lines(1);
  if (gFileFormat != 0 || dt == 2 || pg == 2) Advance_Lines(1);
}

void Print_Footer_Stamp_Line(std::string& page_text, std::string& stamp_text) {
  const Int16 dt = Date_Place();
  const Int16 pg = Page_Place();
  if (!(dt < 0 || pg < 0)) return;
  // 1. The blank line above the stamps.
  if (gFooterTextHeight == 0 || gFileFormat != 0 || dt == -2 || pg == -2) Advance_Lines(1);
  // 2.-3. The piece further left first; with equal places the date and time above.
  if (pg > dt) {
    if (pg < 0) Print_Page_Number(page_text);
    if (dt < 0) {
      if (pg < 0 && gFileFormat != 0) Dev_Print_Text(1, "\t");
      Print_Date_Stamp(stamp_text);
    }
  } else {
    if (dt < 0) Print_Date_Stamp(stamp_text);
    if (pg < 0) {
      if (pg == dt) {
        Advance_Lines(1);
      } else if (dt < 0 && gFileFormat != 0) {
        Dev_Print_Text(1, "\t");
      }
      Print_Page_Number(page_text);
    }
  }
  // 4.
  Advance_Lines(1);
}

void Print_File_Name_Line() {
  if (!Job_Running()) return;
  try {
    // 1. A blank line above it when nothing else stands at the foot.
    if (Date_Place() >= 0 && Page_Place() >= 0 && gFooterTextHeight == 0) Advance_Lines(1);
    // 2.-3. On a page it stands in three-quarter size on the last line above the bottom margin,
    // wherever the body ended, when the printer's face can be made that small.
    const bool reduced = gFileFormat == 0 && gOutToPrinter && Prn().Font_Is_TrueType();
    const double size = Prn().FontSize;
    if (reduced) {
      Prn().FontSize = size * 3 / 4;
      Prn().CurrentY = Prn().ScaleHeight() - Prn().TextHeight("9") - gBottomMarginPx + gFrameAllowanceY;
    }
    // 4. The plan's path, or online its short name; leading folders give way to "..." until it
    // fits, then characters from its end.
    std::string text = gOnlineMode ? Strip_Extension(gClientFileName) : gClientFile;
    const Int32 w = Frame_Text_Width();
    while (Output_Text_Width(text) > w) {
      const std::string s = Shorten_Path(text);
      if (s == text) break;
      text = s;
    }
    // 5.-6. The line (the device escapes what a PDF string needs).
    Print_Text_At(text, gPageLeftOffset, 1);
    Advance_Lines(1);
    // 7.
    if (reduced) Prn().FontSize = size;
  } catch (const basic::RuntimeError& e) {
    Report_Runtime_Error(e);
  }
}

void Page_Break(Int16 flag) {
  // 8. However the page break ends, a block that overflowed the page is behind it.
  struct Overflow_Cleared {
    ~Overflow_Cleared() { gBlockOverflow = 0; }
  } overflow_cleared;
  // 1. A job that is not open is stopped.
  if (!Job_Running()) {
    Stop_Print_Job();
    return;
  }
  try {
    const float lh = Line_Height();
    // 2. Down to the footer position in whole lines, unless the body already passed it; a sheet
    // file only counts the lines.
    if (gFileFormat == 0) {
      if (lh > 0) {
        const double lines = std::floor((gUsableHeight - gPageY - gFooterBlockHeight) / lh);
        if (lines >= 1) Advance_Lines(basic::I16(static_cast<long long>(lines)));
      }
    } else {
      gLinesUsed = basic::I16(gUsableLines - gFooterBlockLines);
      gPageY = gUsableHeight - gFooterBlockHeight;
    }
    // 3. The footer text.
    if (gFooterTextHeight > 0) Print_Footer_Text();
    // 4.-5. The bottom stamps and the file name.
    std::string page_text = Page_Number_Text();
    Print_Footer_Stamp_Line(page_text, gStampText);
    if (!gClientFile.empty() && gPrintEmptyWs(1)) Print_File_Name_Line();
    if (!Job_Running()) return;
    if (gContentsMode) gContentsPageCount = basic::I16(gContentsPageCount + 1);
    // 6. The page ends on its device. The preview's pages are the printer's, kept by the preview
    // as they end: windows repainted meanwhile see the plan in its own columns, as between the
    // pages of a text file.
    if (gOutToPrinter) {
      const bool preview = gPreviewRendering && !gPdfMode;
      if (preview) Plan_Layout_Out(flag);
      End_Page();
      if (preview) Plan_Layout_Back(flag);
    } else if (gOutToFile) {
      End_Text_File_Page(flag);
    }
    // 7. The next page.
    if (gLastDevError == 0 && !gPrintAbort && gPageNo >= 1) {
      gLinesUsed = 0;
      gPageY = 0;
      gPageNo = basic::I16(gPageNo + 1);
      if (gPdfMode && gPdfPages.size() < static_cast<std::size_t>(gPageNo) + 1)
        gPdfPages.resize(static_cast<std::size_t>(gPageNo) + 1);
    }
  } catch (const basic::RuntimeError& e) {
    if (e.number() == 7) {
      Show_Message(609, "");
    } else if (e.number() != 482) {
      Report_Runtime_Error(e);
    }
    Stop_Print_Job();
  }
}
