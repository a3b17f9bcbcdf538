// Page state, page measures and the page primitives.
#include "kvwin/print/KVPAGE.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVFILEIO.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "platform/forms/forms.h"
#include "platform/printer/printer.h"

using basic::Int16;
using basic::Int32;

Int16 gPageNo = 0;
KV_WORKING_STATE(gPageNo);
Int16 gPrintAbort = 0;
KV_WORKING_STATE(gPrintAbort);
Int16 gLinesUsed = 0;
KV_WORKING_STATE(gLinesUsed);
float gPageY = 0;
KV_WORKING_STATE(gPageY);
float gDevLineHeight = 0;
KV_WORKING_STATE(gDevLineHeight);
Int16 gCharsPerLine = 0;
KV_WORKING_STATE(gCharsPerLine);
Int16 gLinesPerPage = 0;
KV_WORKING_STATE(gLinesPerPage);
float gPageHeightPx = 0;
KV_WORKING_STATE(gPageHeightPx);
Int16 gUsableColumns = 0;
KV_WORKING_STATE(gUsableColumns);
Int16 gUsableLines = 0;
KV_WORKING_STATE(gUsableLines);
float gUsableHeight = 0;
KV_WORKING_STATE(gUsableHeight);
float gPageSlackPx = 0;
KV_WORKING_STATE(gPageSlackPx);
float gTopMarginPx = 0;
KV_WORKING_STATE(gTopMarginPx);
std::string gPrintingPageText = "Printing Page 1...";
KV_WORKING_STATE(gPrintingPageText);
Int32 gPageUsedWidth = 0;
KV_WORKING_STATE(gPageUsedWidth);
Int32 gPageLeftOffset = 0;
KV_WORKING_STATE(gPageLeftOffset);
Int32 gPageRightOffset = 0;
KV_WORKING_STATE(gPageRightOffset);
Int32 gPageCentreX = 0;
KV_WORKING_STATE(gPageCentreX);

namespace {
printer::Printer_Object& Prn() { return printer::Printer(); }

// Any of the eight frame and shade flags of the page style (frames of headings, captions, cases
// and rows, then their shades).
bool Any_Frame_Or_Shade() {
  for (Int16 k = 1; k <= 8; ++k)
    if (gPageStyleFlags(k)) return true;
  return false;
}

// Rounds down as Int does, checking the 16-bit range.
Int16 Int_Of(double v) { return basic::I16(static_cast<long long>(std::floor(v))); }
}  // namespace

void Stop_Print_Job() {
  gPageNo = 0;
  gPrintAbort = basic::True;
}

float Twips_To_Printer_Pixels(float value) {
  if (Prn().ScaleMode == printer::kScaleTwips) return static_cast<float>(value / Prn().TwipsPerPixelY());
  return value;
}

void Page_Metrics_Setup() {
  try {
    // 1. The printable area and the digit's cell, in twips.
    const double w = Prn().ScaleWidth();
    const double h = Prn().ScaleHeight();
    const double cw = Prn().TextWidth("9");
    const double ch = Prn().TextHeight("9");
    if (cw == 0 || ch == 0) basic::Raise(basic::errDivisionByZero);
    // 2. The frame allowance.
    double fx = 0;
    double fy = 0;
    if (Any_Frame_Or_Shade()) {
      const double tx = Prn().TwipsPerPixelX();
      const double ty = Prn().TwipsPerPixelY();
      if (cw != tx) fx = 4 * tx * tx;
      if (ch != ty) fy = 4 * ty * ty;
    }
    // 3. The page in characters and lines.
    gCharsPerLine = Int_Of(w / cw);
    gLinesPerPage = Int_Of(h / ch);
    gPageHeightPx = Twips_To_Printer_Pixels(static_cast<float>(h));
    // 4. What fits inside the margins.
    gUsableColumns = Int_Of((w - gLeftMargin - gRightMargin - 2 * fx) / cw);
    gUsableLines = Int_Of((h - gTopMargin - gBottomMargin - 2 * fy) / ch);
    // 5. The usable height and what is left below the last whole line.
    gUsableHeight = Twips_To_Printer_Pixels(static_cast<float>(h - gTopMargin - gBottomMargin - 2 * fy));
    gPageSlackPx = gUsableHeight - gUsableLines * Twips_To_Printer_Pixels(static_cast<float>(ch));
    // 6. No column or no line inside the margins.
    if (gUsableColumns < 1 || gUsableLines < 1) basic::Raise(483);
  } catch (const basic::RuntimeError& e) {
    switch (e.number()) {
      case basic::errOverflow:
      case basic::errDivisionByZero:
        Prn().ScaleMode = printer::kScaleTwips;
        Show_Message(613, "");
        break;
      case 7:
        Show_Message(609, "");
        break;
      case 482:
        Show_Message(706, "^1access");
        break;
      case 483:
        Show_Message(706, "^1print to");
        break;
      default:
        Report_Runtime_Error(e);
        break;
    }
    gOutToPreview = 0;
    gOutToPrinter = 0;
    gOutToFile = 0;
    Stop_Print_Job();
  }
}

void Advance_Lines(Int16 count) {
  // 1. A stopped job writes nothing.
  if (!Job_Running()) return;
  // 2. Each line ends on the device and moves the page position by the printer's line.
  for (int k = 1; k <= count; ++k) {
    Dev_Print_Line(1, "");
    if (!Job_Running()) return;
    if (gLastDevError == 0) {
      gLinesUsed = basic::I16(gLinesUsed + 1);
      gPageY += Twips_To_Printer_Pixels(static_cast<float>(Prn().TextHeight("9")));
      if (gOutToPrinter) {
        const float want = gTopMarginPx + gPageY;
        if (static_cast<float>(Prn().CurrentY) != want) {
          Prn().CurrentY = want;
          gPageY = static_cast<float>(Prn().CurrentY) - gTopMarginPx;
        }
      }
    }
  }
}

void Print_Centered_Line(std::string text) {
  // 1.
  if (gPrintAbort || gPageNo <= 0) return;
  // 2. Shortened from the end until it fits the laid-out page.
  Int32 w = Output_Text_Width(text);
  const Int32 available = gPageUsedWidth - gPageLeftOffset - gPageRightOffset;
  while (w > available && !text.empty()) {
    text.pop_back();
    w = Output_Text_Width(text);
  }
  // 3.
  if (w == 0) return;
  // 4. Centred; a text file starts it where the centre puts it.
  if (gFileFormat == 0) {
    Dev_Set_Align(kAlignCentre);
    Int32 x = gPageCentreX;
    if (gOutToFile) x = static_cast<Int32>(std::nearbyint(gPageCentreX - w / 2.0));
    Dev_Tab(1, basic::I16(x));
  }
  // 5.-6.
  Dev_Print_Text(1, gTextQuote + text + gTextQuote);
  Advance_Lines(1);
}

void Show_Printing_Page() {
  gPrintingPageText = std::string("Printing Page 1...").substr(0, 13) + " " + std::to_string(gPageNo) + "...";
}

void Start_Printing_Page() { gPrintingPageText = "Printing Page 1..."; }

std::function<void()>& Printing_Box_Refresh_Hook() {
  static std::function<void()> hook;
  return hook;
}

void Refresh_Printing_Box() {
  if (Printing_Box_Refresh_Hook()) Printing_Box_Refresh_Hook()();
}

void End_Page() {
  try {
    // 1. The progress box's page label.
    if (!gPrintFromPreview && !gAutoMode) Show_Printing_Page();
    // 2. The page's device context colours, to put back on the next page.
    const bool on_printer = gOutToPrinter && !gPdfMode;
    int bk_mode = 0;
    draw::COLORREF bk_colour = 0;
    draw::COLORREF text_colour = 0;
    if (on_printer) {
      draw::HDC dc = Prn().hDC();
      bk_mode = draw::SetBkMode(dc, draw::OPAQUE);
      draw::SetBkMode(dc, bk_mode);
      bk_colour = draw::SetBkColor(dc, 0xFFFFFF);
      draw::SetBkColor(dc, bk_colour);
      text_colour = draw::SetTextColor(dc, 0);
      draw::SetTextColor(dc, text_colour);
    }
    // 3. Cancel and the timers get their chance between pages.
    if (gSpecPrintYears == 0 && !(gSavingUserFile && gOnlineMode)) forms::Do_Events_With_Input();
    // 4. A PDF page is made from its page string by the writer.
    if (gPdfMode || !on_printer) return;
    // 5. The next page, with the remembered colours.
    Prn().NewPage();
    draw::HDC dc = Prn().hDC();
    if (bk_mode) draw::SetBkMode(dc, bk_mode);
    draw::SetBkColor(dc, bk_colour);
    draw::SetTextColor(dc, text_colour);
  } catch (const basic::RuntimeError& e) {
    if (e.number() == 482) {
      Stop_Print_Job();
    } else {
      Report_Runtime_Error(e);
    }
  }
}

std::string Time_Stamp_Text() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  int hour = local.tm_hour % 12;
  if (hour == 0) hour = 12;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d %s", hour, local.tm_min, local.tm_hour < 12 ? "am" : "pm");
  std::string s = buf;
  s.pop_back();
  return s + ".m.";
}

Int16 Stamp_Position(Int16 style) {
  const int magnitude = style < 0 ? -style : style;
  const int sign = style > 0 ? 1 : (style < 0 ? -1 : 0);
  return static_cast<Int16>((magnitude % 4) * sign);
}

void Reset_Page_State() {
  gPageNo = 0;
  gPrintAbort = 0;
  gLinesUsed = 0;
  gPageY = 0;
  gDevLineHeight = 0;
  gCharsPerLine = gLinesPerPage = 0;
  gPageHeightPx = 0;
  gUsableColumns = gUsableLines = 0;
  gUsableHeight = gPageSlackPx = 0;
  gTopMarginPx = 0;
  Start_Printing_Page();
  gPageUsedWidth = gPageLeftOffset = gPageRightOffset = gPageCentreX = 0;
}
