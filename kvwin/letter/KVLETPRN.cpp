// The client letter's pages on the printer, in the preview and in a PDF.
#include "kvwin/letter/KVLETPRN.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cmath>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVBACKUP.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/KVLETTXT.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPDFWRT.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVTITLEIX.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "platform/forms/forms.h"
#include "platform/printer/printer.h"

using basic::Int16;

namespace {

printer::Printer_Object& Prn() { return printer::Printer(); }

// The file-name line the footers end with while the letter prints (empty: none).
std::string mFileNameLine;
KV_WORKING_STATE(mFileNameLine);

// The editor's text as it prints: for the two footers, the file-name line added as a last
// paragraph in the printer font's face at three quarters of its size, left-aligned, no indents.
richtext::Document Printed_Doc(Int16 editor) {
  const bool empty = Editor_Is_Empty(editor) != 0;
  richtext::Document doc = empty ? richtext::Document{} : Letter_Doc_Without_Marks(editor);
  // A page break in a header or footer ends its text on every page; it adds no page.
  if (editor != 0)
    for (size_t k = 1; k < doc.paras.size(); ++k)
      if (doc.paras[k].fmt.page_before) {
        doc.paras.resize(k);
        break;
      }
  if ((editor == 2 || editor == 4) && !mFileNameLine.empty()) {
    auto& p = Prn();
    richtext::Char_Format f;
    f.font = p.FontName;
    f.size_half_points = std::max(1, static_cast<int>(std::lround(p.FontSize * 0.75 * 2)));
    f.bold = p.FontBold;
    f.italic = p.FontItalic;
    f.under = p.FontUnderline;
    richtext::Paragraph line;
    line.spans.push_back(richtext::Span{mFileNameLine, f});
    if (empty) doc.paras.back() = line;
    else doc.paras.push_back(line);
  }
  return doc;
}

bool Prints_Empty(Int16 editor) {
  return Editor_Is_Empty(editor) != 0 && !((editor == 2 || editor == 4) && !mFileNameLine.empty());
}

richtext::Laid_Document Lay(Int16 editor, int width) {
  if (Prints_Empty(editor)) return {};
  return richtext::Lay_Out(Printed_Doc(editor), width);
}

// The PDF font of a run: four per face of the letter's face list (element 0 unused).
int Pdf_Letter_Font(const richtext::Char_Format& f) {
  if (gPdfLetterFonts.empty()) gPdfLetterFonts.emplace_back();
  size_t k = 1;
  while (k < gPdfLetterFonts.size() && basic::UCase(gPdfLetterFonts[k]) != basic::UCase(f.font)) ++k;
  if (k == gPdfLetterFonts.size()) gPdfLetterFonts.push_back(f.font);
  const int n = static_cast<int>(k);
  return f.bold && f.italic ? 4 * n : f.italic ? 4 * n - 1 : f.bold ? 4 * n - 2 : 4 * n - 3;
}

std::string Trim_Right(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// The character at a place of a paragraph and its format; false past the paragraph's end.
bool Char_At(const richtext::Paragraph& par, int at, char& c, richtext::Char_Format& fmt) {
  for (const richtext::Span& s : par.spans) {
    if (at < static_cast<int>(s.text.size())) {
      c = s.text[static_cast<size_t>(at)];
      fmt = s.fmt;
      return true;
    }
    at -= static_cast<int>(s.text.size());
  }
  return false;
}

// An underline from x over width (twips) at y (twips from the page's top), on every device as a
// line of the page engine, so that the printer, the preview and a PDF underline alike.
void Underline(int x, int width, int y) {
  if (width <= 0) return;
  auto& p = Prn();
  std::string rule = "-";
  float divisor = 0;
  Int16 style = 0;
  if (gOutToPreview) {
    const auto px = [](double v, double per) { return static_cast<basic::Int32>(std::lround(v / per)); };
    Int16 pen = 1;
    const basic::Int32 yy = px(y, forms::kTwipsPerPixelY);
    Dev_Horizontal_Line(gPreviewDC, px(x, forms::kTwipsPerPixelX), px(width, forms::kTwipsPerPixelX), yy,
                        static_cast<float>(yy), divisor, rule, style, pen);
    return;
  }
  // The printer and a PDF take printer pixels.
  const int scale = p.ScaleMode;
  const double tx = p.TwipsPerPixelX(), ty = p.TwipsPerPixelY();
  p.ScaleMode = printer::kScalePixels;
  Int16 pen = 4;
  draw::HDC dc = gPdfMode ? nullptr : p.hDC();
  const auto yy = static_cast<basic::Int32>(std::lround(y / ty));
  Dev_Horizontal_Line(dc, static_cast<basic::Int32>(std::lround(x / tx)),
                      static_cast<basic::Int32>(std::lround(width / tx)), yy, static_cast<float>(yy), divisor, rule,
                      style, pen);
  p.ScaleMode = scale;
}

// Draws the lines of one region with its top at top (twips from the printable area's top). doc is
// the region's text, for the tabs between runs.
void Draw_Lines(const std::vector<richtext::Laid_Line>& lines, const richtext::Document& doc, int left, int top) {
  auto& p = Prn();
  for (const auto& line : lines) {
    const richtext::Paragraph* par =
        line.par >= 0 && line.par < static_cast<int>(doc.paras.size()) ? &doc.paras[static_cast<size_t>(line.par)] : nullptr;
    const int baseline = top + line.top + line.ascent;
    // An underline stands a tenth of the line's height below its baseline.
    const int under_y = baseline + (line.height + 5) / 10;
    for (size_t r = 0; r < line.runs.size(); ++r) {
      const auto& run = line.runs[r];
      const std::string text = Trim_Right(run.text);
      const int x = left + run.x;
      // An underlined tab before an underlined run underlines the gap up to the run.
      if (run.fmt.under && r > 0 && par) {
        const auto& before = line.runs[r - 1];
        const int gap_start = before.offset + static_cast<int>(before.text.size());
        bool tabs = gap_start < run.offset;
        for (int at = gap_start; tabs && at < run.offset; ++at) {
          char c = 0;
          richtext::Char_Format f;
          tabs = Char_At(*par, at, c, f) && c == '\t' && f.under;
        }
        if (tabs) Underline(left + before.x + before.width, run.x - before.x - before.width, under_y);
      }
      if (text.empty()) continue;
      const int cell_top = top + line.top + line.ascent - richtext::Line_Ascent(run.fmt);
      const double size = run.fmt.size_half_points / 2.0;
      if (gPdfMode) {
        // The run's baseline in PDF points: the printable area's height less the baseline, in
        // printer pixels, scaled and moved onto the paper.
        const double height_px = p.ScaleHeightTwips() / p.TwipsPerPixelY();
        const double py = baseline / p.TwipsPerPixelY();
        const float y_pt = static_cast<float>(std::lround(height_px - py)) * gPdfScaleY + gPdfOffsetY;
        const std::string font = " BT /L" + std::to_string(Pdf_Letter_Font(run.fmt)) + Pdf_Blank(size) + " Tf ";
        std::string& s = gPdfPages[static_cast<size_t>(gPageNo)];
        // Each word stands where the layout put it: blanks are no text of their own, so the
        // reader's widths of a face never move a word.
        for (size_t at = 0; at < text.size();) {
          if (text[at] == ' ') {
            ++at;
            continue;
          }
          const size_t end = std::min(text.find(' ', at), text.size());
          const int word_x = x + (at == 0 ? 0 : richtext::Text_Measure()(text.substr(0, at), run.fmt));
          const double px = word_x / p.TwipsPerPixelX();
          s += font + Pdf_Short(Pdf_X(static_cast<basic::Int32>(std::lround(px)))) + " " + Pdf_Short(y_pt) + " Td (" +
               Escape_Parens(text.substr(at, end - at)) + ") Tj ET ";
          at = end;
        }
      } else if (gOutToPreview) {
        const int ty = static_cast<int>(std::lround(cell_top / forms::kTwipsPerPixelY));
        const int tx = static_cast<int>(std::lround(x / forms::kTwipsPerPixelX));
        draw::HFONT font = draw::CreateFont(-static_cast<int>(std::lround(size * 20 / forms::kTwipsPerPixelY)), 0, 0, 0,
                                            run.fmt.bold ? draw::FW_BOLD : draw::FW_NORMAL, run.fmt.italic, false, 0,
                                            draw::ANSI_CHARSET, 0, 0, 0, 0, run.fmt.font);
        draw::HGDIOBJ old = draw::SelectObject(gPreviewDC, font);
        draw::TextOut(gPreviewDC, tx, ty, text);
        if (old) draw::SelectObject(gPreviewDC, old);
        draw::DeleteObject(font);
      } else {
        p.FontName = run.fmt.font;
        p.FontSize = size;
        p.FontBold = run.fmt.bold;
        p.FontItalic = run.fmt.italic;
        p.FontUnderline = false;
        p.CurrentX = x;
        p.CurrentY = cell_top;
        p.Print(text, false);
      }
      if (run.fmt.under) Underline(x, richtext::Text_Measure()(text, run.fmt), under_y);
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

std::vector<Letter_Page> Letter_Pages(int width, int height, int first_page_number, Int16* refusal) {
  if (refusal) *refusal = 0;
  std::vector<Letter_Page> pages;
  const int top_margin = static_cast<int>(std::lround(gTopMargin));
  const int letter_top = static_cast<int>(std::lround(gLetterTopMargin));
  const int body_width = std::max(1440, width - static_cast<int>(std::lround(gLeftMargin + gRightMargin)));
  const int page_height = std::max(1440, height - static_cast<int>(std::lround(gTopMargin + gBottomMargin)));
  // The header and footer heights, 0 for an empty editor; page-number fields as on page 1 and 2.
  const int h1 = Lay(1, body_width).height, f1 = Lay(2, body_width).height;
  const int h2 = Lay(3, body_width).height, f2 = Lay(4, body_width).height;
  // The header stands at the top margin; the body starts under it, on the first page at the
  // letter's first-page top margin plus the first page's header, and every page's body ends
  // above the taller of the two footers.
  const int d = h1 - h2, f = std::max(f1, f2);
  const int later = page_height - h2 - f;
  const int first = later - d - (letter_top - top_margin);
  const richtext::Laid_Document laid = Lay(0, body_width);
  const auto body = richtext::Paginate(laid, std::max(1, first), std::max(1, later));
  // Page by page: a page whose tallest line does not fit between its header and its footer, or
  // a first-page header taller than the following pages' by more than their body region, cannot
  // be laid out. The message names the cause: 486 when a header or footer takes room on the page
  // (or the first page's header is the taller), 699 when the paper itself is too small.
  for (size_t k = 0; k < body.size(); ++k) {
    int tallest = 0;
    for (const auto& line : body[k]) tallest = std::max(tallest, line.height);
    const int room = k == 0 ? first : later;
    if (room < tallest || later < d) {
      if (refusal) *refusal = later != page_height || (k == 0 && d != 0) ? Int16{486} : Int16{699};
      return {};
    }
  }
  for (size_t k = 0; k < body.size(); ++k) {
    // The page's own number in its page-number fields.
    gPrintingLetterPage = -1;
    gPrintPageNumberText = std::to_string(first_page_number + static_cast<int>(k));
    Refresh_Letter_Links();
    gPrintingLetterPage = 0;
    Letter_Page page;
    const Int16 header = k == 0 ? 1 : 3, footer = k == 0 ? 2 : 4;
    page.header_doc = Printed_Doc(header);
    page.header = Lay(header, body_width).lines;
    const auto foot = Lay(footer, body_width);
    page.footer_doc = Printed_Doc(footer);
    page.footer = foot.lines;
    page.body = body[k];
    page.header_top = top_margin;
    page.body_top = k == 0 ? letter_top + h1 : top_margin + h2;
    // The footer's last line ends on the bottom of the usable area.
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
    // 6.
    const bool changed = gChangedSinceBackup != 0;
    auto& p = Prn();
    const int scale = p.ScaleMode;
    p.ScaleMode = printer::kScaleTwips;
    const std::string font = p.FontName;
    const double size = p.FontSize;
    const bool bold = p.FontBold, italic = p.FontItalic, under = p.FontUnderline;
    // 9. The file name line: the plan's path as the footers' last line, with at least 0.05 inch
    // of bottom margin under it.
    const float bottom_margin = gBottomMargin;
    mFileNameLine.clear();
    if (!gClientFile.empty() && gPrintEmptyWs(1)) {
      mFileNameLine = gClientFile;
      if (gBottomMargin < 72) gBottomMargin = 72;
    }
    // 18. Clean-up, also after an error: the printer as it was, the bottom margin kept, the
    // letter's fields as on screen.
    struct Clean_Up {
      std::function<void()> run;
      bool done = false;
      // After an error the clean-up runs while the error goes on to its handler, which reports it.
      ~Clean_Up() {
        if (done) return;
        try {
          run();
        } catch (...) {
        }
      }
    } clean_up{[&] {
      mFileNameLine.clear();
      if (gBottomMargin == 72) gBottomMargin = bottom_margin;
      p.FontName = font;
      p.FontSize = size;
      p.FontBold = bold;
      p.FontItalic = italic;
      p.FontUnderline = under;
      p.ScaleMode = scale;
      gLetterPrinting = basic::False;
      Refresh_Letter_Links();
      if (gOutToPreview) Busy_Cursor_Off();
    }};
    // 10-12.
    gLetterPrinting = basic::True;
    if (p.ScaleHeight() < gLetterTopMargin + gBottomMargin || gLetterTopMargin < gTopMargin) gLetterTopMargin = gTopMargin;
    // 14.
    gWsTitle = "Client Letter";
    Add_Title_Index_Entry(gWsTitle, gPageNo, -4);
    // 15.
    if (changed) Auto_Backup_Client_File(0);
    // 16-17. Each page on the device, then ended and counted.
    const int left = gOutToPreview ? 0 : static_cast<int>(std::lround(gLeftMargin));
    const int shift = gOutToPreview ? -static_cast<int>(std::lround(gTopMargin)) : 0;
    Int16 refusal = 0;
    const auto pages =
        Letter_Pages(static_cast<int>(p.ScaleWidth()), static_cast<int>(p.ScaleHeight()), gPageNo, &refusal);
    if (refusal != 0) {
      Show_Message(refusal, "");
      gPageNo = 0;
      gPrintAbort = basic::True;
    }
    const richtext::Document body = Printed_Doc(0);
    Int16 done = 0;
    for (const Letter_Page& page : pages) {
      if (gPageNo < 1 || gPrintAbort) break;
      if (gPdfMode && gPdfPages.size() < static_cast<size_t>(gPageNo) + 1) gPdfPages.resize(static_cast<size_t>(gPageNo) + 1);
      Note_Page_Item(-4);
      Draw_Lines(page.header, page.header_doc, left, page.header_top + shift);
      Draw_Lines(page.body, body, left, page.body_top + shift);
      Draw_Lines(page.footer, page.footer_doc, left, page.footer_top + shift);
      ++done;
      // The letter's pages are the job's first ones.
      gLetterPages = done;
      Letter_Page_End_Hook()();
    }
    clean_up.done = true;
    clean_up.run();
  });
}
