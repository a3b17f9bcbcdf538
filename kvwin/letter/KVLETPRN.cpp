// The client letter's pages on the printer, in the preview and in a PDF.
#include "kvwin/letter/KVLETPRN.h"

#include <algorithm>
#include <cmath>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/KVLETTXT.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPDFWRT.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVTITLEIX.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "platform/forms/forms.h"
#include "platform/printer/printer.h"

using basic::Int16;

namespace {

printer::Printer_Object& Prn() { return printer::Printer(); }

richtext::Laid_Document Lay(Int16 editor, int width) {
  if (Editor_Is_Empty(editor)) return {};
  return richtext::Lay_Out(Letter_Doc_Without_Marks(editor), width, Letter_Atx(editor).TabStep);
}

// The PDF font of a run: four per face of the letter's face list (element 0 unused).
int Pdf_Letter_Font(const richtext::Char_Format& f) {
  if (gPdfLetterFonts.empty()) gPdfLetterFonts.emplace_back();
  const std::string face = printer::Face_Table(printer::Face_Family(f.font), f.bold, f.italic).face;
  size_t k = 1;
  while (k < gPdfLetterFonts.size() && basic::UCase(gPdfLetterFonts[k]) != basic::UCase(f.font)) ++k;
  if (k == gPdfLetterFonts.size()) gPdfLetterFonts.push_back(f.font);
  (void)face;
  const int n = static_cast<int>(k);
  return f.bold && f.italic ? 4 * n : f.italic ? 4 * n - 1 : f.bold ? 4 * n - 2 : 4 * n - 3;
}

std::string Trim_Right(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// Draws the lines of one region with its top at top (twips from the printable area's top).
void Draw_Lines(const std::vector<richtext::Laid_Line>& lines, int left, int top) {
  auto& p = Prn();
  for (const auto& line : lines) {
    for (const auto& run : line.runs) {
      const std::string text = Trim_Right(run.text);
      if (text.empty()) continue;
      const int x = left + run.x;
      const int cell_top = top + line.top + line.ascent - richtext::Line_Ascent(run.fmt);
      const int baseline = top + line.top + line.ascent;
      const double size = run.fmt.size_half_points / 2.0;
      if (gPdfMode) {
        const double px = x / p.TwipsPerPixelX(), py = baseline / p.TwipsPerPixelY();
        const double height_px = p.ScaleHeight() / (p.ScaleMode == printer::kScaleTwips ? p.TwipsPerPixelY() : 1);
        std::string& s = gPdfPages[static_cast<size_t>(gPageNo)];
        s += " BT /L" + std::to_string(Pdf_Letter_Font(run.fmt)) + Pdf_Blank(size) + " Tf " +
             Pdf_Short(Pdf_X(static_cast<basic::Int32>(std::lround(px)))) + " " +
             Pdf_Short(Pdf_Y(static_cast<basic::Int32>(std::lround(height_px - py)))) + " Td (" + Escape_Parens(text) +
             ") Tj ET ";
      } else if (gOutToPreview) {
        const int ty = static_cast<int>(std::lround(cell_top / forms::kTwipsPerPixelY));
        const int tx = static_cast<int>(std::lround(x / forms::kTwipsPerPixelX));
        draw::HFONT font = draw::CreateFont(-static_cast<int>(std::lround(size * 20 / forms::kTwipsPerPixelY)), 0, 0, 0,
                                            run.fmt.bold ? draw::FW_BOLD : draw::FW_NORMAL, run.fmt.italic, run.fmt.under,
                                            0, draw::ANSI_CHARSET, 0, 0, 0, 0, run.fmt.font);
        draw::HGDIOBJ old = draw::SelectObject(gPreviewDC, font);
        draw::TextOut(gPreviewDC, tx, ty, text);
        if (old) draw::SelectObject(gPreviewDC, old);
        draw::DeleteObject(font);
      } else {
        p.FontName = run.fmt.font;
        p.FontSize = size;
        p.FontBold = run.fmt.bold;
        p.FontItalic = run.fmt.italic;
        p.FontUnderline = run.fmt.under;
        p.CurrentX = x;
        p.CurrentY = cell_top;
        p.Print(text, false);
      }
    }
  }
}

}  // namespace

std::function<void()>& Letter_Page_End_Hook() {
  static std::function<void()> hook = [] {
    if (gOutToPrinter) End_Page();
    if (gLastDevError == 0 && !gPrintAbort && gPageNo >= 1) {
      gPageNo = basic::I16(gPageNo + 1);
      if (gPdfMode && gPdfPages.size() < static_cast<size_t>(gPageNo) + 1) gPdfPages.resize(static_cast<size_t>(gPageNo) + 1);
    }
  };
  return hook;
}

std::vector<Letter_Page> Letter_Pages(int width, int height, int first_page_number) {
  std::vector<Letter_Page> pages;
  const int top_margin = static_cast<int>(std::lround(gTopMargin));
  const int letter_top = static_cast<int>(std::lround(gLetterTopMargin));
  const int body_width = std::max(1440, width - static_cast<int>(std::lround(gLeftMargin + gRightMargin)));
  const int page_height = std::max(1440, height - static_cast<int>(std::lround(gTopMargin + gBottomMargin)));
  // The header and footer heights, 0 for an empty editor; page-number fields as on page 1 and 2.
  const int h1 = Lay(1, body_width).height, f1 = Lay(2, body_width).height;
  const int h2 = Lay(3, body_width).height, f2 = Lay(4, body_width).height;
  const int d = h1 - h2, f = std::max(f1, f2);
  const int later = std::max(720, page_height - h2 - f);
  const int first = std::max(720, later - d - (letter_top - top_margin));
  const auto body = richtext::Paginate(Lay(0, body_width), first, later);
  for (size_t k = 0; k < body.size(); ++k) {
    // The page's own number in its page-number fields.
    gPrintingLetterPage = -1;
    gPrintPageNumberText = std::to_string(first_page_number + static_cast<int>(k));
    Refresh_Letter_Links();
    gPrintingLetterPage = 0;
    Letter_Page page;
    const Int16 header = k == 0 ? 1 : 3, footer = k == 0 ? 2 : 4;
    page.header = Lay(header, body_width).lines;
    const auto foot = Lay(footer, body_width);
    page.footer = foot.lines;
    page.body = body[k];
    page.header_top = k == 0 ? letter_top : top_margin;
    page.body_top = k == 0 ? letter_top + h1 : top_margin + h2;
    page.footer_top = top_margin + page_height - foot.height;
    pages.push_back(std::move(page));
  }
  return pages;
}

void Print_Client_Letter() {
  Trap_Void([] {
    // 1.
    if (gPrintAbort || gPageNo < 1) return;
    // 2.
    if (gOutToFile) {
      Show_Message(615, "^1Client letter");
      return;
    }
    // 3. With the letter window closed the stored texts are printed.
    if (gLetterWindowState == 0) Letter_Texts_To_Editors();
    if (!Letter_Exists()) {
      Show_Message(493, "");
      return;
    }
    if (gOutToPreview) Busy_Cursor_On();
    if (gPdfMode) gPdfLetterFonts.assign(1, std::string());
    // 10-12.
    gLetterPrinting = basic::True;
    auto& p = Prn();
    const int scale = p.ScaleMode;
    p.ScaleMode = printer::kScaleTwips;
    const std::string font = p.FontName;
    const double size = p.FontSize;
    const bool bold = p.FontBold, italic = p.FontItalic, under = p.FontUnderline;
    if (p.ScaleHeight() < gLetterTopMargin + gBottomMargin || gLetterTopMargin < gTopMargin) gLetterTopMargin = gTopMargin;
    // 14.
    gWsTitle = "Client Letter";
    Add_Title_Index_Entry(gWsTitle, gPageNo, -4);
    // 16-17. Each page on the device, then ended and counted.
    const int left = gOutToPreview ? 0 : static_cast<int>(std::lround(gLeftMargin));
    const int shift = gOutToPreview ? -static_cast<int>(std::lround(gTopMargin)) : 0;
    const auto pages = Letter_Pages(static_cast<int>(p.ScaleWidth()), static_cast<int>(p.ScaleHeight()), gPageNo);
    Int16 done = 0;
    for (const Letter_Page& page : pages) {
      if (gPageNo < 1 || gPrintAbort) break;
      if (gPdfMode && gPdfPages.size() < static_cast<size_t>(gPageNo) + 1) gPdfPages.resize(static_cast<size_t>(gPageNo) + 1);
      Draw_Lines(page.header, left, page.header_top + shift);
      Draw_Lines(page.body, left, page.body_top + shift);
      Draw_Lines(page.footer, left, page.footer_top + shift);
      ++done;
      Letter_Page_End_Hook()();
    }
    if (gPdfMode) gLetterPages = done;
    // 18. Clean-up: the printer as it was, the letter's fields as on screen.
    p.FontName = font;
    p.FontSize = size;
    p.FontBold = bold;
    p.FontItalic = italic;
    p.FontUnderline = under;
    p.ScaleMode = scale;
    gLetterPrinting = basic::False;
    Refresh_Letter_Links();
    if (gOutToPreview) Busy_Cursor_Off();
  });
}
