// Print preview: the page store, the render loop, the page player, the keys, the toolbar state,
// zoom, the window's geometry and the margin lines.
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <cmath>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/forms/KVFORMPRT.h"
#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVPRINTLIST.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPRTSET.h"
#include "platform/forms/forms.h"
#include "platform/printer/printer.h"

using basic::Int16;

bool gPreviewRendering = false;
KV_WORKING_STATE(gPreviewRendering);
bool gPreviewRequest = false;
KV_WORKING_STATE(gPreviewRequest);
Int16 gPreviewStale = 0;
KV_WORKING_STATE(gPreviewStale);
Int16 gPreviewInterrupted = 0;
KV_WORKING_STATE(gPreviewInterrupted);
std::string gPreviewKeys;
KV_WORKING_STATE(gPreviewKeys);
Int16 gPreviewPageWanted = 0;
KV_WORKING_STATE(gPreviewPageWanted);
Int16 gPreviewPageCount = 0;
KV_WORKING_STATE(gPreviewPageCount);
bool gPreviewPageShown = false;
KV_WORKING_STATE(gPreviewPageShown);
bool gPreviewZoomed = false;
KV_WORKING_STATE(gPreviewZoomed);
bool gMarginLinesShown = false;
KV_WORKING_STATE(gMarginLinesShown);
Int16 gSendingPdf = 0;
KV_WORKING_STATE(gSendingPdf);
Int16 gPreviewTarget = -6;
KV_WORKING_STATE(gPreviewTarget);
Int16 gPreviewSubTarget = -1;
KV_WORKING_STATE(gPreviewSubTarget);

std::vector<draw::HMETAFILE> gPageStore;
KV_WORKING_STATE(gPageStore);
std::vector<std::string> gPageItemList;
KV_WORKING_STATE(gPageItemList);
std::vector<Int16> gPageWidths, gPageHeights;
KV_WORKING_STATE(gPageHeights, gPageWidths);
std::string gCurrentPageItems;
KV_WORKING_STATE(gCurrentPageItems);
Int16 gPageItemPos = 0;
KV_WORKING_STATE(gPageItemPos);

namespace {

Preview_Window_Ui gUi;
KV_PROGRAM_STATE(gUi);
Margin_Controls gMargins;
KV_PROGRAM_STATE(gMargins);
// An item noted for the page after the open one (none: kNoItem).
constexpr Int16 kNoItem = -32768;
Int16 gPendingItem = kNoItem;
KV_WORKING_STATE(gPendingItem);

constexpr double kTwipsPerPixel = 15;
constexpr const char* kAnalyzerEntry = " 89,";

printer::Printer_Object& Prn() { return printer::Printer(); }

double Round_Even(double v) { return std::nearbyint(v); }

template <class F, class... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

bool Button_Enabled(Int16 b) { return gUi.button_enabled && gUi.button_enabled(b); }
void Enable_Button(Int16 b, bool on) { Call(gUi.enable_button, b, on); }
std::string Active_Control() { return gUi.active_control ? gUi.active_control() : std::string(); }

// A step whose run-time errors are passed over (focus moves).
template <class F>
void Ignore_Errors(F&& body) {
  try {
    body();
  } catch (const basic::RuntimeError&) {
  }
}

// Events run with the render flag raised, so that a command arriving now only queues itself.
void Let_Events_Run() {
  const bool saved = gPreviewRendering;
  gPreviewRendering = true;
  forms::Do_Events_With_Input();
  gPreviewRendering = saved;
}

// The focus goes to the toolbar's first button from the toolbar panel or the worksheet list, else
// back to the active control.
void Focus_Hand_Off() {
  Ignore_Errors([] {
    const std::string a = Active_Control();
    if (a == "Prev_Tool_Bar_Pnl" || a == "Select_Ws_Tls") Call(gUi.focus_button, Int16{0});
    else Call(gUi.focus_active_control);
  });
}

// The printer's printable area in its pixels.
void Printable_Pixels(double& w, double& h) {
  printer::Printer_Object& p = Prn();
  const int mode = p.ScaleMode;
  p.ScaleMode = printer::kScalePixels;
  w = p.ScaleWidth();
  h = p.ScaleHeight();
  p.ScaleMode = mode;
}
void Printable_Twips(double& w, double& h) {
  printer::Printer_Object& p = Prn();
  const int mode = p.ScaleMode;
  p.ScaleMode = printer::kScaleTwips;
  w = p.ScaleWidth();
  h = p.ScaleHeight();
  p.ScaleMode = mode;
}

void Window_Rect(double& l, double& t, double& w, double& h) {
  l = t = w = h = 0;
  if (gUi.rect) gUi.rect(l, t, w, h);
}

}  // namespace

Preview_Window_Ui& Preview_Window_Hooks() { return gUi; }

// ---- the page store ---------------------------------------------------------------------------------

std::string Page_Item_Entry(Int16 code) {
  return (code >= 0 ? " " : "") + std::to_string(code) + ",";
}

void Note_Page_Item(Int16 code) {
  if (!gPreviewRendering) return;
  // A worksheet that starts on a page of its own lands on the next page.
  const bool next_page = gLinesUsed > 0 && gSeparatePage(0) && code != 0;
  if (next_page) {
    gPendingItem = code;
  } else {
    const std::string entry = Page_Item_Entry(code);
    if (gCurrentPageItems.size() < entry.size() ||
        gCurrentPageItems.compare(gCurrentPageItems.size() - entry.size(), entry.size(), entry) != 0)
      gCurrentPageItems += entry;
  }
  // The item the preview waits for: its first page is the one to show.
  if (gPreviewTarget != -6 && gPreviewTarget == code) {
    gPreviewPageWanted = next_page ? static_cast<Int16>(gPageNo + 1) : gPageNo;
    gPreviewTarget = -6;
    if (next_page) gPageItemPos = 1;  // it opens the next page's list
    else Keep_Page_Item_Position(code);
  }
}

void Keep_Page_Item_Position(Int16 code) {
  // An entry begins the list or follows a comma.
  const std::string entry = Page_Item_Entry(code);
  for (size_t at = gCurrentPageItems.find(entry); at != std::string::npos; at = gCurrentPageItems.find(entry, at + 1))
    if (at == 0 || gCurrentPageItems[at - 1] == ',') {
      gPageItemPos = static_cast<Int16>(at + 1);
      return;
    }
  gPageItemPos = 1;
}

void Release_Page_Store() {
  for (draw::HMETAFILE& mf : gPageStore)
    if (mf) draw::DeleteMetaFile(mf);
  gPageStore.clear();
  gPageItemList.clear();
  gPageWidths.clear();
  gPageHeights.clear();
  gPreviewPageCount = 0;
  // The pictures of the form pages kept beside the store go with it.
  Clear_Form_Preview_Pages();
}

Int16 Page_Store_Count() { return static_cast<Int16>(gPageStore.size()); }

namespace {

// The printer's finished page goes to the store (the page break of a render).
bool Store_Page(printer::Page& page) {
  // 1. The store grows by the page, with its items and the size of its drawing.
  double w = 0, h = 0;
  Printable_Pixels(w, h);
  if (!page.metafile) basic::Raise(7);
  if (gPageStore.size() >= 32767) {
    draw::DeleteMetaFile(page.metafile);
    page.metafile = nullptr;
    basic::Raise(basic::errOverflow);
  }
  gPageStore.push_back(page.metafile);
  page.metafile = nullptr;
  gPageItemList.push_back(gCurrentPageItems);
  gPageWidths.push_back(basic::I16(static_cast<long long>(Round_Even(w))));
  gPageHeights.push_back(basic::I16(static_cast<long long>(Round_Even(h))));
  // 2. The analyzer report's following pages carry its entry on.
  if (gCurrentPageItems != kAnalyzerEntry) gCurrentPageItems.clear();
  if (gPendingItem != kNoItem) {
    gCurrentPageItems += Page_Item_Entry(gPendingItem);
    gPendingItem = kNoItem;
  }
  // 3. The page label and the commands that came meanwhile.
  Call(gUi.page_label, Preview_Recording_Label());
  Let_Events_Run();
  // 4. The wanted page shows the moment it is stored.
  if (Page_Store_Count() == gPreviewPageWanted && gPreviewTarget == -6) Play_Page_Metafiles(false);
  return true;
}

// The preview's pass of the job loop: the old pages go, the job renders into the store.
void Preview_Job_Loop() {
  // 1. Clean-up.
  Release_Page_Store();
  gCurrentPageItems.clear();
  gPendingItem = kNoItem;
  Call(gUi.page_label, std::string());
  Enable_Button(1, !gPrintDialogOpen);
  Enable_Button(2, !gPrintDialogOpen);
  // 2. Something to print.
  if (!gPrintSingleItem && !Any_Print_Item_Marked()) {
    gPreviewPageWanted = 0;
    Preview_Toolbar_State();
    Show_Message(61, "");
    return;
  }
  // 4.5 The wanted page.
  if (gPreviewPageWanted < 1) gPreviewPageWanted = 1;
  Enable_Button(2, gPreviewPageWanted > 1 && !gPrintDialogOpen);
  // 4.6 The job renders into the store: one copy, its pages kept instead of printed.
  printer::Printer_Object& p = Prn();
  const Int16 copies = gPrintCopies, done = gPrintJobDone;
  gPrintCopies = 1;
  p.Page_Sink = Store_Page;
  const bool saved = gPreviewRendering;
  gPreviewRendering = true;
  try {
    Print_Job_Loop();
    if (gPrintAbort) p.KillDoc();
    else p.EndDoc();
  } catch (...) {
    p.KillDoc();
    p.Page_Sink = nullptr;
    gPreviewRendering = saved;
    gPrintCopies = copies;
    throw;
  }
  p.Page_Sink = nullptr;
  gPreviewRendering = saved;
  gPrintCopies = copies;
  gPrintJobDone = done;
  // 4.7 - 4.9 The count, the last page, the toolbar.
  gPreviewPageCount = Page_Store_Count();
  const bool pending = !gPreviewKeys.empty() || gPreviewRequest;
  if (gPreviewPageCount >= 1) {
    if (gPreviewPageWanted > gPreviewPageCount) gPreviewPageWanted = gPreviewPageCount;
    if (!pending) Play_Page_Metafiles(false);
  } else if (!pending) {
    // No page, and no command of the user's waiting (one that stops a render always leaves its
    // key or request): nothing to show, also after a worksheet in a state specification's columns
    // stopped the pass with 699 and the plan's columns were fitted again behind it.
    gPreviewPageWanted = 0;
    if (gPreviewPageCount == 0 && gColumnsFit) {
      // The toolbar shows that there is no page to turn to while the message says so.
      Preview_Toolbar_State();
      Show_Message(700, "");
    }
  }
  if (!pending) Preview_Toolbar_State();
}

}  // namespace

// The number the worksheet list shows for the shown page.
void Sync_Ws_List_To_Page() {
  if (gPreviewPageWanted < 1 || gPreviewPageWanted > Page_Store_Count()) return;
  std::string& items = gPageItemList[static_cast<std::size_t>(gPreviewPageWanted - 1)];
  if (gPageItemPos <= 0 || gPageItemPos > static_cast<Int16>(items.size())) gPageItemPos = 1;
  if (items.empty()) items = Page_Item_Entry(-6);
  const double number = basic::Val(items.substr(static_cast<std::size_t>(gPageItemPos - 1)));
  Highlight_Worksheet_In_List(static_cast<Int16>(number));
}

// ---- the preview's font ----------------------------------------------------------------------------

namespace {
// The printer's font at a height of the preview window's device.
Preview_Font_Request Printer_Font_Request(int height) {
  const printer::Printer_Object& p = Prn();
  Preview_Font_Request font;
  font.name = p.FontName;
  font.height = height;
  font.bold = p.FontBold;
  font.italic = p.FontItalic;
  font.underline = p.FontUnderline;
  font.strikethru = p.FontStrikethru;
  return font;
}
}  // namespace

std::string Preview_TrueType_Face() {
  basic::RoutineScope scope("Preview_TrueType_Face");
  printer::Printer_Object& p = Prn();
  std::string result;
  try {
    // 1. From the printer's height of "9" upward.
    long h = std::lround(p.TextHeight("9") - 1);
    // 2.
    gPrintAbort = 0;
    bool truetype = false, interrupted = false;
    // 3. Commands that come meanwhile only ask; an abort ends the search.
    for (;;) {
      Let_Events_Run();
      if (gPrintAbort) {
        gPageNo = 0;
        result = gPreviewFont.name;
        interrupted = true;
        break;
      }
      ++h;
      const Preview_Font_Request font = Printer_Font_Request(static_cast<int>(h));
      Preview_Font_Answer answer;
      if (!gUi.make_font || !gUi.make_font(font, answer)) basic::Raise(basic::errOutOfMemory);
      result = answer.face;
      truetype = answer.truetype;
      if (h >= 32767 || truetype) break;
    }
    // 4. No TrueType face at any height: the whole page cannot be shown. An interrupted search
    // found nothing either way and says nothing.
    if (!truetype && !interrupted) {
      gPreviewZoomed = true;
      Enable_Button(3, false);
      Call(gUi.button_caption, Int16{3}, std::string("&Zoom Out"));
      Show_Message(701, "");
    }
  } catch (const basic::RuntimeError& e) {
    switch (e.number()) {
      case basic::errOverflow:
      case basic::errOutOfMemory:
      case 480:
        Show_Message(702, "");
        result = gPreviewFont.name;
        break;
      case 364:
        forms::Send_Keys("{ESC}", basic::False);
        result.clear();
        break;
      case basic::errPrinterError:
        gPageNo = 0;
        gPrintAbort = basic::True;
        result = gPreviewFont.name;
        break;
      default:
        throw;
    }
  }
  return result;
}

void Preview_Fonts() {
  // 1.
  Enable_Button(3, !gPrintDialogOpen);
  // 2. The printer's face when the window's device shows it as TrueType, else a TrueType face.
  printer::Printer_Object& p = Prn();
  gPreviewFont.name = p.FontName;
  const Preview_Font_Request font = Printer_Font_Request(static_cast<int>(std::lround(p.FontSize * 20 / kTwipsPerPixel)));
  Preview_Font_Answer answer;
  bool truetype = false;
  Ignore_Errors([&] { truetype = gUi.make_font && gUi.make_font(font, answer) && answer.truetype; });
  if (!truetype && gUi.make_font) gPreviewFont.name = Preview_TrueType_Face();
  gPreviewFont.size = p.FontSize;
  // 3.
  gPreviewFont.bold = p.FontBold;
  gPreviewFont.italic = p.FontItalic;
}

// ---- pieces --------------------------------------------------------------------------------------

Preview_Rect Preview_Window_Geometry(const Preview_Geometry_Input& in, bool zoomed) {
  const double FW = in.monitor_width, FH = in.monitor_height, PW = in.paper_width, PH = in.paper_height;
  const double SW = in.client_width, SH = in.client_height, BAR = in.bars, VS = in.vscroll, HS = in.hscroll;
  double R = 0, S = 0, T = 0, L = 0;
  if (PW <= 0 || PH <= 0) return {};
  if (zoomed) {
    // 1. The page covers the monitor in one direction.
    if (FW > 0 && (FH - BAR) / FW > PH / PW) {
      R = FH - BAR - 3 * HS;
      S = PW / PH * R;
    } else {
      S = FW - 3 * VS;
      R = PH / PW * S;
    }
    // 2. Still inside the client area: larger along the side with more room.
    if (SH >= R && SW >= S) {
      if (SW - S >= SH - R) {
        S = FW + 3 * VS;
        R = PH / PW * S;
      } else {
        R = FH - BAR + 3 * HS;
        S = PW / PH * R;
      }
    }
    // 3, 4.
    if (SW >= S) T = SH >= R ? (SH - R) / 2 : HS;
    else T = SH - HS >= R ? (SH - R - HS) / 2 : HS;
    L = SH >= R + T ? (SW - S) / 2 : (SW - S - VS) / 2;
  } else {
    R = SH - 2 * HS;
    S = R * PW / PH;
    if (S > SW - 2 * VS) {
      S = SW - 2 * VS;
      R = PH * S / PW;
      L = VS;
      T = (SH - R) / 2;
    } else {
      T = HS;
      L = (SW - S) / 2;
    }
    if (R < 0 || S < 0) {
      R = SH;
      S = R * PW / PH;
      if (S > SW) {
        S = SW;
        R = PH * S / PW;
        L = 0;
        T = (SH - R) / 2;
      } else {
        T = 0;
        L = (SW - S) / 2;
      }
    }
  }
  return {Round_Even(R), Round_Even(S), Round_Even(T), Round_Even(L)};
}

void Place_Margin_Controls(Margin_Controls& c, const Margin_Frame& f, const std::string& which, double left,
                           double right, double top, double bottom) {
  const double sx = f.paper_width > 0 ? f.outer_width / f.paper_width : 0;
  const double sy = f.paper_height > 0 ? f.outer_height / f.paper_height : 0;
  const double x0 = f.paper_width > 0 ? (f.inner_width - f.printable_width * f.inner_width / f.paper_width) / 2 : 0;
  const double y0 = f.paper_height > 0 ? (f.inner_height - f.printable_height * f.inner_height / f.paper_height) / 2 : 0;
  const double IW = f.inner_width, IH = f.inner_height;
  // The band's middle snapped to whole screen pixels.
  auto snap = [](double size, double tpp) {
    const long a = std::lround(size), b = std::lround(2 * tpp);
    return b == 0 ? 0.0 : tpp * static_cast<double>(a / b);
  };
  auto vertical = [&](Margin_Place& m, double band_left) {
    m.band_left = band_left;
    m.band_top = -IH;
    m.band_height = 3 * IH;
    m.x1 = band_left + snap(m.band_width, f.twips_per_pixel_x);
    m.x2 = m.x1;
    m.y1 = 0;
    m.y2 = IH;
    m.start_left = band_left;
    m.start_top = 0;
    m.end_left = band_left;
    m.end_top = IH - 105;
  };
  auto horizontal = [&](Margin_Place& m, double band_top) {
    m.band_top = band_top;
    m.band_left = -IW;
    m.band_width = 3 * IW;
    m.y1 = band_top + snap(m.band_height, f.twips_per_pixel_y);
    m.y2 = m.y1;
    m.x1 = 0;
    m.x2 = IW;
    m.start_top = band_top;
    m.start_left = 0;
    m.end_top = band_top;
    m.end_left = IW - 105;
  };
  const bool all = which == "All";
  if (all || which == "Left") vertical(c.left, left * sx + x0 - c.left.band_width / 2);
  if (all || which == "Right") vertical(c.right, IW - x0 - right * sx - c.right.band_width / 2);
  if (all || which == "Top") horizontal(c.top, top * sy + y0 - c.top.band_height / 2);
  if (all || which == "Bottom") horizontal(c.bottom, IH - y0 - bottom * sy - c.bottom.band_height / 2);
}

std::string Preview_Page_Label(Int16 wanted, Int16 total, bool rendering) {
  return "Page" + basic::Str(wanted) + " of" + basic::Str(total) + (rendering ? "..." : "");
}

std::string Preview_Recording_Label() {
  if (gPreviewPageShown || gPreviewPageWanted == 1) return Preview_Page_Label(gPreviewPageWanted, gPageNo, true);
  return "Page _ of" + basic::Str(gPageNo) + "...";
}

// ---- toolbar state and clearing ----------------------------------------------------------------

namespace {
// A step of the toolbar state that an object not set (error 91, a window not loaded) skips.
template <class F>
void Skip_Unset(F&& body) {
  try {
    body();
  } catch (const basic::RuntimeError& e) {
    if (e.number() != 91) throw;
  }
}
}  // namespace

void Preview_Toolbar_State() {
  basic::RoutineScope scope("Preview_Toolbar_State");
  Trap_Void([] {
    // 1.
    Skip_Unset([] { Enable_Button(5, !gPrintDialogOpen && gPreviewPageShown); });
    // 2.
    if (!gColumnsFit || gPreviewPageWanted == 0) {
      Skip_Unset([] { Call(gUi.page_label, std::string()); });
      Skip_Unset([] { Enable_Button(1, false); });
      Skip_Unset([] { Enable_Button(2, false); });
      return;
    }
    // 3.1 Previous.
    bool focus_was_previous = false, focus_was_next = false;
    Skip_Unset([&] {
      if (gPreviewPageWanted == 1) {
        focus_was_previous = Active_Control() == "Prev_Tool_Bar_But_2";
        Enable_Button(2, false);
      } else {
        Enable_Button(2, !gPrintDialogOpen);
      }
    });
    // 3.2 The label.
    Skip_Unset([] {
      Call(gUi.page_label,
           Preview_Page_Label(gPreviewPageWanted, gPreviewRendering ? gPageNo : gPreviewPageCount, gPreviewRendering));
    });
    // 3.3 Next.
    Skip_Unset([&] {
      if (gPreviewPageWanted == gPreviewPageCount) {
        focus_was_next = Active_Control() == "Prev_Tool_Bar_But_1";
        Enable_Button(1, false);
      } else {
        Enable_Button(1, !gPrintDialogOpen);
      }
    });
    // 3.4 The focus leaves a button that went grey.
    Ignore_Errors([&] {
      if (focus_was_previous && gPreviewPageWanted < gPreviewPageCount) Call(gUi.focus_button, Int16{1});
      else if (focus_was_next && gPreviewPageWanted > 1) Call(gUi.focus_button, Int16{2});
    });
  });
}

void Preview_Clear_Page() {
  try {
    // 1, 2.
    Enable_Button(5, false);
    if (gPreviewRendering)
      Ignore_Errors([] {
        if (Active_Control() == "Prev_Tool_Bar_Pnl") Call(gUi.focus_button, Int16{0});
      });
    // 3.
    Call(gUi.clear);
    gPreviewPageShown = false;
  } catch (const basic::RuntimeError& e) {
    // Short of memory, or the window gone: the preview is left.
    if (e.number() == basic::errOutOfMemory) {
      Busy_Cursor_Off();
      Show_Message(609, "");
    } else if (e.number() != 364) {
      throw;
    }
    forms::Send_Keys("{ESC}", basic::False);
  }
}

void Preview_Got_Focus() {
  // The zoomed page keeps the focus for its scrolling keys; the whole page hands it on.
  if (!gPreviewZoomed) Focus_Hand_Off();
}

void Draw_Preview_Page_Frame() {
  Call(gUi.paint, [](draw::HDC dc, int w, int h) {
    // The edges of the sheet and a shadow three pixels wide along its right and bottom edges.
    draw::HGDIOBJ old_brush = draw::SelectObject(dc, draw::GetStockObject(draw::BLACK_BRUSH));
    draw::HGDIOBJ old_pen = draw::SelectObject(dc, draw::GetStockObject(draw::BLACK_PEN));
    draw::MoveToEx(dc, 0, 0);
    draw::LineTo(dc, w - 3, 0);
    draw::LineTo(dc, w - 3, h - 3);
    draw::LineTo(dc, 0, h - 3);
    draw::LineTo(dc, 0, 0);
    draw::Rectangle(dc, w - 3, 2, w, h);
    draw::Rectangle(dc, 2, h - 3, w, h);
    // The corners beside the shadow show the workspace behind the sheet.
    const draw::COLORREF workspace = gUi.workspace_colour ? gUi.workspace_colour() : draw::RGB(128, 128, 128);
    draw::HBRUSH brush = draw::CreateSolidBrush(workspace);
    draw::HPEN pen = draw::CreatePen(0, 1, workspace);
    draw::SelectObject(dc, brush);
    draw::SelectObject(dc, pen);
    draw::Rectangle(dc, w - 3, 0, w, 2);
    draw::Rectangle(dc, 0, h - 3, 2, h);
    draw::SelectObject(dc, old_pen);
    draw::SelectObject(dc, old_brush);
    draw::DeleteObject(pen);
    draw::DeleteObject(brush);
  });
}

// ---- the page player -----------------------------------------------------------------------------

namespace {

// Plays stored page `page` onto dc, whose drawing area is width by height pixels and stands for
// the whole sheet (preview) or for the printable area (printing). An area too small for the page
// draws nothing and counts as no failure: `too_small` tells it.
bool Play_Stored_Page(draw::HDC dc, int width, int height, Int16 page, bool printing, bool& too_small) {
  printer::Printer_Object& p = Prn();
  double psw = 0, psh = 0;
  Printable_Twips(psw, psh);
  const double pw = p.Width(), ph = p.Height();
  // The printable area on the target, centred on the sheet.
  double vpx = 0, vpy = 0, vpw = width, vph = height;
  if (!printing && pw > 0 && ph > 0) {
    vpw = width * psw / pw;
    vph = height * psh / ph;
    vpx = (width - vpw) / 2;
    vpy = (height - vph) / 2;
  }
  too_small = vpw <= 1 || vph <= 0;
  if (too_small) return false;
  const std::size_t i = static_cast<std::size_t>(page - 1);
  const int win_w = std::max<int>(1, gPageWidths[i]), win_h = std::max<int>(1, gPageHeights[i]);
  const int level = draw::SaveDC(dc);
  bool ok = level != 0;
  ok = draw::SetMapMode(dc, draw::MM_ANISOTROPIC) != 0 && ok;
  ok = draw::SetWindowExtEx(dc, win_w, win_h) && ok;
  ok = draw::SetViewportOrgEx(dc, static_cast<int>(Round_Even(vpx)), static_cast<int>(Round_Even(vpy))) && ok;
  ok = draw::SetViewportExtEx(dc, static_cast<int>(Round_Even(vpw)), static_cast<int>(Round_Even(vph))) && ok;
  ok = draw::PlayMetaFileKeepMapping(dc, gPageStore[i]) && ok;
  if (level) ok = draw::RestoreDC(dc, level) && ok;
  return ok;
}

}  // namespace

void Play_Page_Metafiles(bool printing) {
  basic::RoutineScope scope("Play_Page_Metafiles");
  Trap_Void([printing] {
    // 1.
    if (gPrintAbort || gPreviewKeys == "{END}" || gPageNo < 1) return;
    // 4. The wanted page within the pages there are.
    const Int16 stored = Page_Store_Count();
    bool no_page = false;
    if (!gPreviewRendering) {
      if (gPreviewPageWanted > gPageNo) gPreviewPageWanted = gPageNo;
      if (gPreviewPageCount == gPageNo - 1 && gPreviewPageCount > 0 && gPreviewPageWanted > gPreviewPageCount)
        gPreviewPageWanted = gPreviewPageCount;
    }
    // 5.
    if (stored == 0) {
      if (gPreviewRendering) {
        no_page = true;
      } else {
        gPreviewPageWanted = 0;
        gPreviewPageCount = 0;
      }
    } else if (gPreviewPageWanted > stored) {
      gPreviewPageWanted = stored;
      gPreviewPageCount = stored;
    }
    // 10.
    if (gPreviewPageWanted <= 0 || no_page) return;
    bool drawn = false;
    bool ok = true;
    if (printing) {
      // 11. The printer page opens with a blank; the page plays onto the printable area.
      printer::Printer_Object& p = Prn();
      p.CurrentX = 0;
      p.CurrentY = 0;
      p.Print(" ", false);
      double w = 0, h = 0;
      Printable_Pixels(w, h);
      bool too_small = false;
      ok = Play_Stored_Page(p.hDC(), static_cast<int>(w), static_cast<int>(h), gPreviewPageWanted, true, too_small);
      drawn = true;
    } else if (gUi.paint) {
      bool too_small = false, painted = false;
      gUi.paint([&](draw::HDC dc, int w, int h) {
        painted = true;
        drawn = Play_Stored_Page(dc, w, h, gPreviewPageWanted, false, too_small);
        ok = drawn || too_small;
      });
      // A window with no room, or too small for the page, shows nothing; what was shown stays.
      if (!painted || too_small) return;
    } else {
      drawn = true;  // no window: the page counts as shown (tests without a screen)
    }
    // 18.
    if (!ok) {
      Show_Message(printing ? 706 : 609, printing ? "^1print to" : "");
      gPrintFromPreview = 0;
    } else {
      gPreviewPageShown = true;
      if (!printing) Sync_Ws_List_To_Page();
    }
    // 19, 20.
    Enable_Button(5, gPreviewPageShown && !gPrintDialogOpen);
    Ignore_Errors([] {
      if (Active_Control() == "Prev_Tool_Bar_Pnl") Call(gUi.focus_button, Int16(Button_Enabled(5) ? 5 : 0));
    });
  });
}

void Print_Previewed_Page() {
  if (!gPreviewPageShown || gPreviewPageWanted < 1 || gPreviewPageWanted > Page_Store_Count()) return;
  Play_Page_Metafiles(true);
}

// ---- showing pages again ------------------------------------------------------------------------

void Preview_Render_Request() {
  if (gPreviewRendering) {
    gPrintAbort = basic::True;
    gPreviewRequest = true;
  } else {
    Run_Preview();
  }
}

void Preview_Redraw() {
  basic::RoutineScope scope("Preview_Redraw");
  Trap_Void([] {
    Busy_Cursor_On();
    Preview_Clear_Page();
    Draw_Preview_Page_Frame();
    Play_Page_Metafiles(false);
    Preview_Toolbar_State();
    gPreviewTarget = -6;
    Busy_Cursor_Off();
  });
}

void Preview_Refresh() {
  basic::RoutineScope scope("Preview_Refresh");
  Trap_Void([] {
    // 1.
    if (gPreviewStale) {
      if (gPreviewRendering && gPreviewKeys == "{END}") gPreviewKeys.clear();
      Preview_Render_Request();
      return;
    }
    // 2.
    if (!gPreviewRendering) {
      Preview_Redraw();
      return;
    }
    // 3. A render runs: a stored page shows at once, a page still to come as an empty frame.
    if (gPreviewKeys == "{END}") gPreviewKeys.clear();
    if (gPreviewPageWanted <= Page_Store_Count()) {
      Preview_Redraw();
    } else if (Page_Store_Count() > 0) {
      if (gPreviewPageShown) {
        Preview_Clear_Page();
        Draw_Preview_Page_Frame();
      }
    } else {
      return;  // nothing stored yet
    }
    Enable_Button(2, gPreviewPageWanted >= 2 && !gPrintDialogOpen);
    Call(gUi.page_label, Preview_Recording_Label());
  });
}

void Preview_Layout(Int16 replay, Int16 mode) {
  basic::RoutineScope scope("Preview_Layout");
  Trap_Void([replay, mode] {
    if (!gUi.loaded || !gUi.loaded()) Call(gUi.load);
    Busy_Cursor_On();
    // 2. The geometry, with the window collapsed first.
    Call(gUi.move, 0.0, 0.0, 0.0, 0.0);
    if (mode == 0) Let_Events_Run();
    Preview_Geometry_Input in;
    Call(gUi.monitor_size, in.monitor_width, in.monitor_height);
    Call(gUi.client_size, in.client_width, in.client_height);
    in.bars = gUi.bar_heights ? gUi.bar_heights() : 0;
    in.vscroll = gVScrollWidth;
    in.hscroll = gHScrollHeight;
    in.paper_width = Prn().Width();
    in.paper_height = Prn().Height();
    const Preview_Rect r = Preview_Window_Geometry(in, gPreviewZoomed);
    // 3 - 5.
    Preview_Clear_Page();
    Call(gUi.move, r.left, r.top, r.width, r.height);
    Draw_Preview_Page_Frame();
    // 6.
    if (gMarginLinesShown) {
      Preview_Margins("All");
      Show_Margin_Lines(true);
    }
    // 7.
    if (replay) Play_Page_Metafiles(false);
    Busy_Cursor_Off();
  });
}

void Preview_Main_Window_Resize() {
  basic::RoutineScope scope("Preview_Main_Window_Resize");
  Trap_Void([] {
    if (!gPreviewToolbarVisible) return;
    if (gPreviewStale) Preview_Render_Request();
    else Preview_Layout(basic::True, 0);
  });
}

void Preview_Zoom() {
  basic::RoutineScope scope("Preview_Zoom");
  Trap_Void([] {
    // 1.
    if (gUi.button_enabled && !Button_Enabled(3)) {
      Show_Message(701, "");
      return;
    }
    // 2, 3.
    gPreviewZoomed = !gPreviewZoomed;
    if (gPreviewStale) Preview_Render_Request();
    else Preview_Layout(basic::True, 0);
    // 4, 5.
    if (gPreviewZoomed) {
      Ignore_Errors([] { Call(gUi.focus_preview); });
      Call(gUi.button_caption, Int16{3}, std::string("&Zoom Out"));
    } else {
      Focus_Hand_Off();
      Call(gUi.button_caption, Int16{3}, std::string("&Zoom In"));
    }
  });
}

void Preview_Zoom_Toggle() { Preview_Zoom(); }

// ---- margins -------------------------------------------------------------------------------------

namespace {
Margin_Frame Current_Margin_Frame() {
  Margin_Frame f;
  double l = 0, t = 0;
  Window_Rect(l, t, f.outer_width, f.outer_height);
  f.inner_width = f.outer_width;
  f.inner_height = f.outer_height;
  f.paper_width = Prn().Width();
  f.paper_height = Prn().Height();
  Printable_Twips(f.printable_width, f.printable_height);
  f.twips_per_pixel_x = f.twips_per_pixel_y = kTwipsPerPixel;
  return f;
}
}  // namespace

void Preview_Margins(const std::string& which) {
  basic::RoutineScope scope("Preview_Margins");
  Trap_Void([&which] {
    Place_Margin_Controls(gMargins, Current_Margin_Frame(), which, gLeftMargin, gRightMargin, gTopMargin,
                          gBottomMargin);
    Call(gUi.place_margins, gMargins);
  });
}

void Show_Margin_Lines(bool show) {
  gMarginLinesShown = show;
  Call(gUi.show_margins, show);
}

bool Preview_Margin_Drag_Over(const std::string& tag, double x, double y, bool leaving, bool& end_now) {
  end_now = false;
  const Margin_Frame f = Current_Margin_Frame();
  const double offx = f.paper_width > 0 ? (f.inner_width - f.inner_width * f.printable_width / f.paper_width) / 2 : 0;
  const double offy = f.paper_height > 0 ? (f.inner_height - f.inner_height * f.printable_height / f.paper_height) / 2 : 0;
  bool go_on = !leaving;
  if (tag == "Left") {
    if (leaving || x + gMargins.left.band_width / 2 >= gMargins.right.band_left) go_on = false;
    else end_now = x <= offx;
  } else if (tag == "Right") {
    if (leaving || x - gMargins.right.band_width / 2 <= gMargins.left.band_left + gMargins.left.band_width) go_on = false;
    else end_now = x >= f.inner_width - offx;
  } else if (tag == "Top") {
    if (leaving || y + gMargins.top.band_height / 2 >= gMargins.bottom.band_top) go_on = false;
    else end_now = y <= offy;
  } else if (tag == "Bottom") {
    if (leaving || y - gMargins.bottom.band_height / 2 <= gMargins.top.band_top + gMargins.top.band_height) go_on = false;
    else end_now = y >= f.inner_height - offy;
  }
  if (!gMarginLinesShown) Show_Margin_Lines(true);
  return go_on;
}

void Preview_Margin_Drop(const std::string& tag, double x, double y) {
  basic::RoutineScope scope("Preview_Margin_Drop");
  Trap_Void([&] {
    const Margin_Frame f = Current_Margin_Frame();
    if (f.outer_width <= 0 || f.outer_height <= 0) return;
    const double SW = f.inner_width, SH = f.inner_height;
    const double offx = (SW - SW * f.printable_width / f.paper_width) / 2;
    const double offy = (SH - SH * f.printable_height / f.paper_height) / 2;
    const double ex = f.paper_width / f.outer_width, ey = f.paper_height / f.outer_height;
    if (tag == "Left") {
      gLeftMargin = x > offx ? static_cast<float>(ex * (x - offx)) : 0.0f;
    } else if (tag == "Right") {
      gRightMargin = x < SW - offx ? static_cast<float>(ex * ((SW - offx) - x)) : 0.0f;
    } else if (tag == "Top" || tag == "Bottom") {
      const float old_top = gTopMargin;
      if (tag == "Top") {
        gTopMargin = y > offy ? static_cast<float>(ey * (y - offy)) : 0.0f;
        gLetterTopMargin = gLetterTopMargin + gTopMargin - old_top;
      } else {
        gBottomMargin = y < SH - offy ? static_cast<float>(ey * ((SH - offy) - y)) : 0.0f;
      }
      if (f.printable_height < gBottomMargin + gLetterTopMargin) gLetterTopMargin = gTopMargin;
    } else {
      return;
    }
    Preview_Margins(tag);
    if (!gMarginLinesShown) Show_Margin_Lines(true);
    gPlanChanged = basic::True;
    gChangedSinceBackup = basic::True;
    gPreviewStale = basic::True;
    Preview_Render_Request();
  });
}

// ---- keys ----------------------------------------------------------------------------------------

namespace {
enum : Int16 {
  kTab = 9, kEnter = 13, kEscape = 27, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36, kLeft = 37,
  kUp = 38, kRight = 39, kDown = 40
};

// Page Up, Page Down, Home and End turning pages; the key is consumed.
void Page_Navigation(Int16& key) {
  const bool zoomed = gPreviewZoomed;
  const Int16 wanted = gPreviewPageWanted, count = gPreviewPageCount;
  const char* then = nullptr;
  switch (key) {
    case kPageUp:
      if (wanted > 1 && (count > 1 || gPreviewRendering)) {
        gPreviewPageWanted = static_cast<Int16>(wanted - 1);
        Preview_Refresh();
        then = "{END}";
      }
      break;
    case kPageDown:
      // Page numbers stop at the last one a 16-bit page number can hold.
      if (wanted > 0 && wanted < 32767 && (wanted < count || gPreviewRendering)) {
        gPreviewPageWanted = static_cast<Int16>(wanted + 1);
        Preview_Refresh();
        then = "{HOME}";
      }
      break;
    case kHome:
      if (wanted > 1 && (count > 1 || gPreviewRendering)) {
        gPreviewPageWanted = 1;
        Preview_Refresh();
        then = "{HOME}";
      }
      break;
    case kEnd:
      if (gPreviewRendering) {
        const Int16 stored = Page_Store_Count();
        gPreviewPageWanted = stored > 0 ? stored : Int16{1};
        Enable_Button(2, !gPrintDialogOpen);
        gPreviewKeys = "{END}";
        if (gPreviewPageShown) {
          Preview_Clear_Page();
          Draw_Preview_Page_Frame();
        }
      } else if (wanted > 0 && wanted < count) {
        gPreviewPageWanted = count;
        Preview_Refresh();
        then = "{END}";
      }
      break;
    default:
      return;
  }
  if (zoomed && then) forms::Send_Keys(then, basic::False);
  key = 0;
}
}  // namespace

void Preview_Key(Int16& key_code, Int16& shift) {
  basic::RoutineScope scope("Preview_Key");
  Trap_Void([&] {
    if (!gPreviewZoomed) {
      if (key_code == kPageUp || key_code == kPageDown || key_code == kHome || key_code == kEnd) {
        Page_Navigation(key_code);
      } else {
        Focus_Hand_Off();
      }
      return;
    }
    // 1. Escape closes through the Close button.
    if (key_code == kEscape) {
      key_code = kEnter;
      Ignore_Errors([] { Call(gUi.focus_button, Int16{10}); });
    }
    // 2. What of the page is hidden, and the steps.
    double L = 0, T = 0, W = 0, H = 0, CW = 0, CH = 0;
    Window_Rect(L, T, W, H);
    Call(gUi.client_size, CW, CH);
    const double VS = gVScrollWidth, HS = gHScrollHeight;
    const bool left_hidden = L < VS, right_hidden = L + W > CW - VS;
    const bool top_hidden = T < HS, bottom_hidden = T + H > CH - HS;
    double hstep = std::nearbyint(CW), vstep = std::nearbyint(CH);
    if (hstep > VS) hstep -= VS;
    if (vstep > HS) vstep -= HS;
    const bool ctrl = shift == 2;
    auto move = [&](double l, double t) { Call(gUi.move, l, t, W, H); };
    // 3.
    switch (key_code) {
      case kTab:
      case kEnter: {
        Focus_Hand_Off();
        forms::Send_Keys(key_code == kTab ? "{TAB}" : "{ENTER}", basic::False);
        break;
      }
      case kPageUp:
        if (ctrl) {
          if (left_hidden) move(L + hstep, T);
        } else if (top_hidden) {
          move(L, T + vstep);
        } else {
          Page_Navigation(key_code);
        }
        break;
      case kPageDown:
        if (ctrl) {
          if (right_hidden) move(L - hstep, T);
        } else if (bottom_hidden) {
          move(L, T - vstep);
        } else {
          Page_Navigation(key_code);
        }
        break;
      case kHome:
        if (ctrl) {
          if (left_hidden) move(VS, T);
        } else if (top_hidden) {
          move(L, HS);
        } else {
          Page_Navigation(key_code);
        }
        break;
      case kEnd:
        if (ctrl) {
          if (right_hidden) move(CW - W - VS, T);
        } else if (bottom_hidden) {
          move(L, CH - H - HS);
        } else {
          Page_Navigation(key_code);
        }
        break;
      case kLeft:
        if (left_hidden) move(L + VS, T);
        break;
      case kUp:
        if (top_hidden) move(L, T + HS);
        break;
      case kRight:
        if (right_hidden) move(L - VS, T);
        break;
      case kDown:
        if (bottom_hidden) move(L, T - HS);
        break;
      default:
        Focus_Hand_Off();
        return;
    }
    key_code = 0;
  });
}

// ---- the render loop -----------------------------------------------------------------------------

void Run_Preview() {
  basic::RoutineScope scope("Run_Preview");
  // A render never starts inside another one.
  if (gPreviewRendering) {
    Preview_Render_Request();
    return;
  }
  Trap_Void([] {
    for (;;) {
      // 2.1
      Busy_Cursor_On();
      gPreviewStale = 0;
      gPreviewInterrupted = 0;
      gPreviewRequest = false;
      // 2.2 The job's device is the printer, whose pages the store keeps.
      gPdfMode = 0;
      gOutToPrinter = basic::True;
      Page_Metrics_Setup();
      if (!gOutToPrinter) {
        Busy_Cursor_Off();
        forms::Send_Keys("{ESC}", basic::False);
        return;
      }
      // 2.3
      Preview_Fonts();
      Preview_Layout(basic::False, 0);
      Busy_Cursor_Off();
      // 2.4
      try {
        Preview_Job_Loop();
      } catch (...) {
        gOutToPrinter = 0;
        throw;
      }
      gOutToPrinter = 0;
      // 2.5
      if (!gPreviewRequest) break;
    }
    // 3, 4. The command that came during the render.
    gPreviewTarget = -6;
    if (!gPreviewKeys.empty()) {
      if (gPreviewKeys == "{END}") {
        gPreviewKeys.clear();
        const bool zoomed = gPreviewZoomed;
        gPreviewZoomed = false;
        Int16 key = 35, shift = 0;
        Preview_Key(key, shift);
        gPreviewZoomed = zoomed;
      } else {
        const std::string keys = gPreviewKeys;
        gPreviewKeys.clear();
        forms::Send_Keys(keys, basic::False);
      }
    }
  });
}

void Reset_Preview_State() {
  Release_Page_Store();
  gPreviewRendering = gPreviewRequest = false;
  gPreviewStale = gPreviewInterrupted = 0;
  gPreviewKeys.clear();
  gPreviewPageWanted = gPreviewPageCount = 0;
  gPreviewPageShown = gPreviewZoomed = gMarginLinesShown = false;
  gSendingPdf = 0;
  gPreviewTarget = -6;
  gPreviewSubTarget = -1;
  gCurrentPageItems.clear();
  gPageItemPos = 0;
  gPendingItem = kNoItem;
  gMargins = Margin_Controls();
}
