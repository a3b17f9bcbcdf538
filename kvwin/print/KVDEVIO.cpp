// The output devices and drawing primitives.
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "platform/forms/forms.h"
#include "platform/printer/printer.h"

using basic::Int16;
using basic::Int32;

Int16 gOutToPrinter = 0;
KV_WORKING_STATE(gOutToPrinter);
Int16 gOutToFile = 0;
KV_WORKING_STATE(gOutToFile);
Int16 gOutToPreview = 0;
KV_WORKING_STATE(gOutToPreview);
Int16 gPdfMode = 0;
KV_WORKING_STATE(gPdfMode);
Int16 gPrintTo = 0;
KV_WORKING_STATE(gPrintTo);
Int16 gFileFormat = 0;
KV_WORKING_STATE(gFileFormat);
std::string gTextQuote;
KV_WORKING_STATE(gTextQuote);
Int16 gPrintAlign = 0;
KV_WORKING_STATE(gPrintAlign);
draw::HDC gPreviewDC = nullptr;
KV_WORKING_STATE(gPreviewDC);
Int32 gPreviewX = 0;
KV_WORKING_STATE(gPreviewX);
Int32 gPreviewY = 0;
KV_WORKING_STATE(gPreviewY);
std::vector<std::string> gPdfPages;
KV_WORKING_STATE(gPdfPages);
float gPdfScaleX = 0;
KV_WORKING_STATE(gPdfScaleX);
float gPdfScaleY = 0;
KV_WORKING_STATE(gPdfScaleY);
float gPdfOffsetX = 0;
KV_WORKING_STATE(gPdfOffsetX);
float gPdfOffsetY = 0;
KV_WORKING_STATE(gPdfOffsetY);
Int16 gLetterPrinting = 0;
KV_WORKING_STATE(gLetterPrinting);
Preview_Font_Spec gPreviewFont;
KV_WORKING_STATE(gPreviewFont);
Int16 gPrintSingleItem = 0;
KV_PLAN_STATE(gPrintSingleItem);
Int16 gFieldWidth = 0;
KV_WORKING_STATE(gFieldWidth);
Int16 gTextFileWidth = 0;
KV_WORKING_STATE(gTextFileWidth);

namespace {

printer::Printer_Object& Prn() { return printer::Printer(); }

// Nearest whole number, halves to the even neighbour, as a 32-bit integer.
Int32 Nearest(double v) { return static_cast<Int32>(std::nearbyint(v)); }

constexpr Int32 kLightGrey = 0xC0C0C0;

// Records a device error and stops the job for a printer error or a lack of memory; a lack of
// memory also says so. With stop_always every error stops the job (the line and box primitives).
void Device_Failed(int number, bool stop_always = false, bool keep_first = false) {
  if (!keep_first || gLastDevError == 0) gLastDevError = static_cast<Int16>(number);
  if (number == 482 || number == 7 || stop_always) Stop_Print_Job();
  if (number == 7) Show_Message(609, "");
}

// The page string of the current page, made when the job has not made it yet.
std::string& Current_Pdf_Page() {
  const std::size_t page = gPageNo < 1 ? 1 : static_cast<std::size_t>(gPageNo);
  if (gPdfPages.size() <= page) gPdfPages.resize(page + 1);
  return gPdfPages[page];
}

// The font resource of the printer's current font: 1 regular, 2 bold, 3 italic, 4 bold italic.
int Pdf_Font_Number() {
  return 1 + (Prn().FontBold ? 1 : 0) + (Prn().FontItalic ? 2 : 0);
}

// Moves the printer's position back by the text's width for right and centred texts.
void Apply_Alignment(const std::string& text) {
  if (gPrintAlign == kAlignRight) {
    Prn().CurrentX -= Prn().TextWidth(text);
  } else if (gPrintAlign == kAlignCentre) {
    Prn().CurrentX -= Prn().TextWidth(text) / 2;
  }
}

void Append_Pdf_Text(const std::string& text) {
  const float x = Pdf_X(Nearest(Prn().CurrentX));
  const float y = Pdf_Y(Nearest(Prn().ScaleHeight() - Prn().CurrentY));
  std::string& s = Current_Pdf_Page();
  s += " BT /F" + std::to_string(Pdf_Font_Number()) + Pdf_Blank(Prn().FontSize) + " Tf " +
       Pdf_Short(x) + " " + Pdf_Short(y) + " Td (" + text + ") Tj ET ";
}

// The preview form's text measures, in preview pixels.
forms::Font_Spec Preview_Spec() {
  forms::Font_Spec f;
  f.name = gPreviewFont.name;
  f.size = gPreviewFont.size;
  f.bold = gPreviewFont.bold;
  f.italic = gPreviewFont.italic;
  return f;
}
double Preview_Text_Width(const std::string& text) {
  return forms::Text_Width(Preview_Spec(), text) / forms::kTwipsPerPixelX;
}
double Preview_Text_Height(const std::string& text) {
  return forms::Text_Height(Preview_Spec(), text) / forms::kTwipsPerPixelY;
}

void Preview_Text(const std::string& text) {
  if (!draw::TextOut(gPreviewDC, gPreviewX, gPreviewY, text)) basic::Raise(7);
}

// Writes to the file; the text report's lines continue on a new line of the file at its line width.
int Write_To_File(Int16 file_number, std::string_view text, bool line_end) {
  if (gTextFileWidth > 0 && gOutToFile && file_number == 1) {
    while (!text.empty()) {
      const long room = gTextFileWidth - File_Column(file_number) + 1;
      if (room <= 0) {
        if (const int err = File_Write_Line(file_number, "")) return err;
        continue;
      }
      const std::size_t n = std::min(text.size(), static_cast<std::size_t>(room));
      if (const int err = File_Write_Text(file_number, text.substr(0, n))) return err;
      text.remove_prefix(n);
    }
    return line_end ? File_Write_Line(file_number, "") : 0;
  }
  return line_end ? File_Write_Line(file_number, text) : File_Write_Text(file_number, text);
}

// Text output with the device off or to a text file.
void File_Text(Int16 file_number, const std::string& text) {
  const int err = Write_To_File(file_number, text, false);
  if (err && gLastDevError == 0) gLastDevError = static_cast<Int16>(err);
}

// A black pen of the style and width, selected; the old pen is kept for Pen_Done.
struct Scoped_Pen {
  draw::HDC dc;
  draw::HGDIOBJ pen = nullptr;
  draw::HGDIOBJ old = nullptr;
  bool ok = true;
  Scoped_Pen(draw::HDC d, int style, int width, draw::COLORREF colour = 0) : dc(d) {
    pen = draw::CreatePen(style, width, colour);
    old = pen ? draw::SelectObject(dc, pen) : nullptr;
    ok = pen && old;
  }
  bool Done() {
    bool good = ok;
    if (old) good = draw::SelectObject(dc, old) != nullptr && good;
    if (pen) good = draw::DeleteObject(pen) && good;
    return good;
  }
};

// The short form of a number: 7 significant digits, trailing zeros and point dropped.
std::string Significant(double v, int digits) {
  if (v == 0 || std::isnan(v)) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  std::string s = buf;
  if (s.find('e') != std::string::npos) {
    // Too large or too small for the plain form: write it in fixed notation.
    const int exp10 = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const int decimals = std::max(0, digits - 1 - exp10);
    std::snprintf(buf, sizeof buf, "%.*f", std::min(decimals, 40), v);
    s = buf;
  }
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

}  // namespace

std::string Pdf_Short(double v) { return Significant(static_cast<double>(static_cast<float>(v)), 7); }

std::string Pdf_Blank(double v, int digits) {
  const double value = digits <= 7 ? static_cast<double>(static_cast<float>(v)) : v;
  std::string s = Significant(value, digits);
  // No zero before the point of a value below 1 in magnitude.
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  if (s[0] != '-') s.insert(s.begin(), ' ');
  return s;
}

float Pdf_X(Int32 x) { return static_cast<float>(x) * gPdfScaleX + gPdfOffsetX; }

float Pdf_Y(Int32 y) {
  return (static_cast<float>(y) - gDevLineHeight) * gPdfScaleY + gPdfOffsetY;
}

std::string Escape_Parens(std::string text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

void Dev_Print_Line(Int16 file_number, const std::string& text) {
  if (gLastDevError) return;
  try {
    if (gOutToPrinter) {
      Apply_Alignment(text);
      if (gPdfMode) {
        std::string& s = Current_Pdf_Page();
        if (s.empty() || s.back() != '\r') s += '\r';
        Prn().CurrentY += gDevLineHeight;
      } else {
        Prn().Print(text, true);
      }
    } else if (gOutToPreview) {
      Preview_Text(text);
      gPreviewY = Nearest(gPreviewY + Preview_Text_Height("9"));
    } else {
      const int err = Write_To_File(file_number, text, true);
      if (err && gLastDevError == 0) gLastDevError = static_cast<Int16>(err);
    }
  } catch (const basic::RuntimeError& e) {
    Device_Failed(e.number());
  }
}

void Dev_Print_Text(Int16 file_number, const std::string& text) {
  if (gLastDevError) return;
  try {
    if (gOutToPrinter) {
      if (gLinesUsed == 0) {
        if (!gPdfMode) {
          // The first text of a page: a blank printed and taken back settles the printer on the
          // page, and the page position follows where it settled.
          const double x = Prn().CurrentX;
          const double y = Prn().CurrentY;
          Prn().Print(" ", false);
          Prn().CurrentX = x;
          Prn().CurrentY = y;
          gPageY += static_cast<float>(Prn().CurrentY - y);
          if (draw::SetBkMode(Prn().hDC(), draw::TRANSPARENT) == 0) basic::Raise(7);
        }
        // The progress box shows before the first page is drawn.
        if (gPageNo == 1 && !gAutoMode) Refresh_Printing_Box();
      }
      Apply_Alignment(text);
      if (gPdfMode) {
        Append_Pdf_Text(Escape_Parens(text));
      } else {
        const double y = Prn().CurrentY;
        Prn().Print(text, false);
        Prn().CurrentY = y;
      }
    } else if (gOutToPreview) {
      Preview_Text(text);
    } else {
      File_Text(file_number, text);
    }
  } catch (const basic::RuntimeError& e) {
    const bool first_page_start = gOutToPrinter && gPageNo == 1 && gLinesUsed == 0;
    Device_Failed(e.number());
    if (first_page_start && !gAutoMode) Refresh_Printing_Box();
    if (e.number() == 482) {
      Show_Message(706, "^1print to");
      Prn().Failure_Told();
    }
  }
}

void Dev_Print_Number(Int16 file_number, std::string format_text, double value) {
  if (gLastDevError) return;
  try {
    // 2. Lotus 1-2-3 numbers carry no thousands separators.
    if (gFileFormat == 1) {
      std::string f;
      for (char c : format_text)
        if (c != ',') f += c;
      format_text = f;
    }
    // 3. Formatted.
    std::string s = basic::Format(value, format_text);
    // 4. Too wide for its field: a row of asterisks just under the edit mask's width.
    if (gFileFormat == 0) {
      const std::size_t allowed = format_text.size() + (value < 0 ? 1 : 0);
      if (s.size() > allowed) {
        s.assign(format_text.size(), '*');
        const Int16 mask = Output_Text_Width(gEditMask);
        while (Output_Text_Width(s + "*") < mask) s += '*';
      }
    }
    if (gOutToPrinter) {
      Apply_Alignment(s);
      if (gPdfMode) {
        Append_Pdf_Text(s);
      } else {
        const double y = Prn().CurrentY;
        Prn().Print(s, false);
        Prn().CurrentY = y;
      }
    } else if (gOutToPreview) {
      Preview_Text(s);
    } else {
      const int pad = gFieldWidth - Output_Text_Width(s);
      File_Text(file_number, std::string(pad > 0 ? static_cast<std::size_t>(pad) : 0, ' ') + s);
    }
  } catch (const basic::RuntimeError& e) {
    Device_Failed(e.number());
  }
}

void Dev_Tab(Int16 file_number, Int16 x) {
  if (gLastDevError) return;
  try {
    if (gOutToPrinter) {
      Prn().CurrentX = x;
    } else if (gOutToPreview) {
      gPreviewX = x;
    } else {
      // Blanks up to column x + 1; a column already passed starts a new line first.
      const long target = x + 1 < 1 ? 1 : x + 1;
      long column = File_Column(file_number);
      if (column > target) {
        const int err = File_Write_Line(file_number, "");
        if (err && gLastDevError == 0) gLastDevError = static_cast<Int16>(err);
        column = 1;
      }
      if (target > column) File_Text(file_number, std::string(static_cast<std::size_t>(target - column), ' '));
    }
  } catch (const basic::RuntimeError& e) {
    gLastDevError = static_cast<Int16>(e.number());
    if (e.number() == 482) Stop_Print_Job();
  }
}

void Dev_Set_Align(Int16 code) {
  if (gOutToFile) return;
  if (gOutToPreview) {
    if (draw::SetTextAlign(gPreviewDC, static_cast<unsigned>(code)) == draw::GDI_ERROR)
      Device_Failed(7, true, true);
  } else if (gOutToPrinter) {
    gPrintAlign = code;
  }
}

void Stop_Print_On_Error(const basic::RuntimeError& e) {
  if (e.number() == 7) {
    Show_Message(609, "");
    Stop_Print_Job();
  } else if (e.number() == 482) {
    Stop_Print_Job();
  } else {
    Report_Runtime_Error(e);
  }
}

Int16 Output_Text_Width(const std::string& text) {
  try {
    if (gOutToPreview) return static_cast<Int16>(Nearest(Preview_Text_Width(text)));
    if (gOutToPrinter) return static_cast<Int16>(Nearest(Prn().TextWidth(text)));
    return basic::I16(static_cast<long long>(text.size()));
  } catch (const basic::RuntimeError& e) {
    Stop_Print_On_Error(e);
    return 0;
  }
}

void Dev_Horizontal_Line(draw::HDC& dc, Int32 x, Int32 width, Int32 y, float height, float& divisor,
                         std::string& rule, Int16& pen_style, Int16& pen_width) {
  if (gLastDevError) return;
  try {
    const Int32 x2 = x + width;
    const Int32 off = divisor != 0 ? Nearest(height / divisor) : 0;
    const Int32 rule_y = y + off;
    if (gPdfMode) {
      auto pdf_rule = [&](Int32 at) {
        std::string& s = Current_Pdf_Page();
        if (gLetterPrinting && divisor == 0) {
          // The letter's rules are placed in points directly.
          const double tpy = Prn().TwipsPerPixelY();
          const Int32 yy = Nearest(tpy * (Prn().ScaleHeight() - at) / 20 +
                                   (Prn().Height() / 20 - Prn().ScaleHeight() * tpy / 20) / 2);
          s += Pdf_Blank(Pdf_X(x)) + " " + std::to_string(yy) + " m " + Pdf_Short(Pdf_X(x2)) + " " +
               std::to_string(yy) + " l S ";
        } else {
          const Int32 yy = Nearest(Prn().ScaleHeight() + 0.8 * height - at);
          s += Pdf_Blank(Pdf_X(x)) + " " + Pdf_Short(Pdf_Y(yy)) + " m " + Pdf_Short(Pdf_X(x2)) + " " +
               Pdf_Short(Pdf_Y(yy)) + " l S ";
        }
      };
      pdf_rule(rule_y);
      if (rule == "=") pdf_rule(Nearest(height / 4.5 + y) + off);
      return;
    }
    Scoped_Pen pen(dc, pen_style, pen_width);
    bool ok = pen.ok;
    ok = draw::MoveToEx(dc, x, rule_y) && ok;
    ok = draw::LineTo(dc, x2, rule_y) && ok;
    if (rule == "=") {
      const Int32 y2 = Nearest(height / 4.5 + y) + off;
      ok = draw::MoveToEx(dc, x, y2) && ok;
      ok = draw::LineTo(dc, x2, y2) && ok;
    }
    ok = pen.Done() && ok;
    if (!ok) basic::Raise(7);
  } catch (const basic::RuntimeError& e) {
    Device_Failed(e.number(), true, true);
  }
}

void Dev_Vertical_Line(draw::HDC& dc, Int32 x, Int32 y, float length, Int16& pen_style, Int16& pen_width) {
  if (gLastDevError) return;
  try {
    if (gPdfMode) {
      const Int32 y1 = Nearest(Prn().ScaleHeight() + 0.8 * length - y);
      const Int32 y2 = Nearest(Prn().ScaleHeight() + 0.8 * length - (length + y));
      Current_Pdf_Page() += Pdf_Blank(Pdf_X(x)) + " " + Pdf_Short(Pdf_Y(y1)) + " m " +
                            Pdf_Short(Pdf_X(x)) + " " + Pdf_Short(Pdf_Y(y2)) + " l S ";
      return;
    }
    Scoped_Pen pen(dc, pen_style, pen_width);
    bool ok = pen.ok;
    ok = draw::MoveToEx(dc, x, y) && ok;
    ok = draw::LineTo(dc, x, Nearest(length + y)) && ok;
    ok = pen.Done() && ok;
    if (!ok) basic::Raise(7);
  } catch (const basic::RuntimeError& e) {
    Device_Failed(e.number(), true, true);
  }
}

void Dev_Box(draw::HDC& dc, Int32 left, Int32 top, Int32 right, Int32 bottom, Int16& pen_style,
             Int16& pen_width, Int32& pen_colour, Int16& brush_style, Int32& fill_colour) {
  if (gLastDevError) return;
  try {
    if (gPdfMode) {
      std::string& s = Current_Pdf_Page();
      const bool grey = fill_colour == kLightGrey;
      const bool wide = pen_style != draw::PS_NULL && pen_width != 1;
      if (grey) s += " 0.75 g ";
      if (wide) s += " 2 w ";
      s += Pdf_Blank(Pdf_X(left)) +
           Pdf_Blank(Pdf_Y(Nearest(Prn().ScaleHeight() + 0.8 * gDevLineHeight - bottom))) +
           Pdf_Blank(Prn().TwipsPerPixelX() * (right - left) / 20, 15) +
           Pdf_Blank(Prn().TwipsPerPixelY() * (bottom - top) / 20, 15) + " re ";
      if (!grey && fill_colour != 0) {
        s += "S ";
      } else if (pen_style == draw::PS_NULL) {
        s += "f 0 g ";
      } else {
        s += "B 0 g ";
      }
      if (wide) s += " 1 w ";
      return;
    }
    Scoped_Pen pen(dc, pen_style, pen_width, static_cast<draw::COLORREF>(pen_colour));
    draw::LOGBRUSH lb;
    lb.lbStyle = brush_style;
    lb.lbColor = static_cast<draw::COLORREF>(fill_colour);
    draw::HGDIOBJ brush = draw::CreateBrushIndirect(lb);
    draw::HGDIOBJ old_brush = brush ? draw::SelectObject(dc, brush) : nullptr;
    bool ok = pen.ok && brush && old_brush;
    ok = draw::Rectangle(dc, left, top, right, bottom) && ok;
    if (old_brush) ok = draw::SelectObject(dc, old_brush) != nullptr && ok;
    if (brush) ok = draw::DeleteObject(brush) && ok;
    ok = pen.Done() && ok;
    if (!ok) basic::Raise(7);
  } catch (const basic::RuntimeError& e) {
    Device_Failed(e.number(), true, true);
  }
}

std::function<void()>& Load_Print_Settings_Hook() {
  static std::function<void()> hook;
  return hook;
}

void Load_Print_Settings() {
  if (Load_Print_Settings_Hook()) Load_Print_Settings_Hook()();
}

void Reset_Output_Device() {
  gOutToPrinter = 0;
  gOutToFile = 0;
  gOutToPreview = 0;
  gPdfMode = 0;
  gPrintTo = 0;
  gFileFormat = 0;
  gTextQuote.clear();
  gTextFileWidth = 0;
  gPrintAlign = 0;
  gPreviewDC = nullptr;
  gPreviewX = gPreviewY = 0;
  gPdfPages.clear();
  gPdfScaleX = gPdfScaleY = gPdfOffsetX = gPdfOffsetY = 0;
  gLetterPrinting = 0;
  gPreviewFont = Preview_Font_Spec{};
}
