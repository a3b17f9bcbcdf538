// The Printer object over the virtual printer or a desktop printer.
#include "platform/printer/printer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/basic/basic.h"

namespace printer {

// ---- faces ------------------------------------------------------------------------------------
namespace {
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
}  // namespace

int Face_Family(const std::string& face_name) {
  const std::string f = Lower(face_name);
  if (Has(f, "courier") || Has(f, "mono") || Has(f, "fixed") || Has(f, "typewriter")) return 2;
  if (Has(f, "times") || (Has(f, "serif") && !Has(f, "sans")) || Has(f, "roman") ||
      Has(f, "georgia") || Has(f, "garamond"))
    return 1;
  return 0;
}

const std::vector<std::string>& Printer_Fonts() {
  static const std::vector<std::string> kFonts = {"Arial", "Courier New", "Times New Roman"};
  return kFonts;
}

namespace {
std::function<bool(const std::string&)>& Symbol_Face_Test() {
  static std::function<bool(const std::string&)> test;
  return test;
}
}  // namespace

int Face_Charset(const std::string& face_name) {
  // The symbol faces of the desktop system the plans come from and the printers' own.
  static const char* const kSymbolFaces[] = {"symbol",   "wingdings",     "wingdings 2",  "wingdings 3",
                                             "webdings", "marlett",       "mt extra",     "zapf dingbats",
                                             "zapfdingbats", "itc zapf dingbats"};
  const std::string f = Lower(face_name);
  for (const char* s : kSymbolFaces)
    if (f == s) return draw::SYMBOL_CHARSET;
  if (Symbol_Face_Test() && Symbol_Face_Test()(face_name)) return draw::SYMBOL_CHARSET;
  return draw::ANSI_CHARSET;
}

void Set_Symbol_Face_Test(std::function<bool(const std::string&)> test) { Symbol_Face_Test() = std::move(test); }

int Measure_Pixels(const std::string& face_name, bool bold, bool italic, int em_pixels,
                   const std::string& text) {
  const Face_Metrics& f = Face_Table(Face_Family(face_name), bold, italic);
  // A driver keeps one advance a character at the size: the design width scaled and rounded.
  int advance[224];
  for (int i = 0; i < 224; ++i)
    advance[i] = static_cast<int>(std::lround(double(f.widths[i]) * em_pixels / f.units_per_em));
  int width = 0;
  for (unsigned char c : text) {
    if (c == '\r' || c == '\n') continue;
    width += c < 32 ? 0 : advance[c - 32];
  }
  return width;
}

int Cell_Height_Pixels(const std::string& face_name, bool bold, bool italic, int em_pixels) {
  const Face_Metrics& f = Face_Table(Face_Family(face_name), bold, italic);
  return static_cast<int>(
      std::lround(double(f.win_ascent + f.win_descent) * em_pixels / f.units_per_em));
}

namespace {
// The em height in device pixels of a logical font whose height is device pixels: below 0 the
// character (em) height, above 0 the cell height.
int Em_Of(const draw::LOGFONT& font) {
  if (font.lfHeight < 0) return -font.lfHeight;
  if (font.lfHeight == 0) return 1;
  const Face_Metrics& f = Face_Table(Face_Family(font.lfFaceName), font.lfWeight >= 600,
                                     font.lfItalic != 0);
  return std::max(1, static_cast<int>(std::lround(double(font.lfHeight) * f.units_per_em /
                                                  (f.win_ascent + f.win_descent))));
}
}  // namespace

draw::SIZE Metrics_Surface::MeasureText(const draw::LOGFONT& font, std::string_view text) {
  const int em = Em_Of(font);
  const bool bold = font.lfWeight >= 600;
  return {Measure_Pixels(font.lfFaceName, bold, font.lfItalic != 0, em, std::string(text)),
          Cell_Height_Pixels(font.lfFaceName, bold, font.lfItalic != 0, em)};
}

draw::TEXTMETRIC Metrics_Surface::Metrics(const draw::LOGFONT& font) {
  const int em = Em_Of(font);
  const bool bold = font.lfWeight >= 600;
  const Face_Metrics& f = Face_Table(Face_Family(font.lfFaceName), bold, font.lfItalic != 0);
  draw::TEXTMETRIC t;
  t.tmAscent = static_cast<int>(std::lround(double(f.win_ascent) * em / f.units_per_em));
  t.tmHeight = Cell_Height_Pixels(font.lfFaceName, bold, font.lfItalic != 0, em);
  t.tmDescent = t.tmHeight - t.tmAscent;
  t.tmInternalLeading = std::max(0, t.tmHeight - em);
  t.tmAveCharWidth = Measure_Pixels(font.lfFaceName, bold, font.lfItalic != 0, em, "x");
  t.tmMaxCharWidth = Measure_Pixels(font.lfFaceName, bold, font.lfItalic != 0, em, "W");
  t.tmWeight = font.lfWeight == 0 ? draw::FW_NORMAL : font.lfWeight;
  t.tmItalic = font.lfItalic;
  t.tmUnderlined = font.lfUnderline;
  t.tmStruckOut = font.lfStrikeOut;
  t.tmPitchAndFamily = static_cast<std::uint8_t>(draw::TMPF_TRUETYPE);
  t.tmCharSet = static_cast<std::uint8_t>(Face_Charset(font.lfFaceName));
  return t;
}

std::string Metrics_Surface::FaceName(const draw::LOGFONT& font) {
  return Face_Table(Face_Family(font.lfFaceName), false, false).face;
}

// ---- devices ----------------------------------------------------------------------------------
std::vector<Paper_Info> Device::Papers() const {
  Paper_Info letter;
  Paper_Info legal;
  legal.code = kPaperLegal;
  legal.name = "Legal";
  legal.height_twips = 20160;
  Paper_Info a4;
  a4.code = kPaperA4;
  a4.name = "A4";
  a4.width_twips = 11906;
  a4.height_twips = 16838;
  return {letter, legal, a4};
}

Virtual_Printer::~Virtual_Printer() { Clear(); }

void Virtual_Printer::Clear() {
  for (Page& p : pages_) draw::DeleteMetaFile(p.metafile);
  pages_.clear();
}

bool Virtual_Printer::Start_Doc(const std::string& title) {
  Clear();
  title_ = title;
  return true;
}

bool Virtual_Printer::Print_Page(Page page) {
  pages_.push_back(std::move(page));
  return true;
}

bool Virtual_Printer::End_Doc() {
  ++ended_;
  return true;
}

void Virtual_Printer::Abort_Doc() { Clear(); }

Desktop_Printers& Desktop_Printer_Hooks() {
  static Desktop_Printers d;
  return d;
}

namespace {
Desktop_Printers& Desktop() { return Desktop_Printer_Hooks(); }
}  // namespace

void Set_Desktop_Printers(Desktop_Printers printers) { Desktop() = std::move(printers); }

std::vector<std::string> Printer_Names() {
  std::vector<std::string> names;
  if (Desktop().names) names = Desktop().names();
  names.emplace_back(std::string(Virtual_Printer::kName));
  return names;
}

std::string Default_Printer_Name() {
  std::string name;
  if (Desktop().default_name) name = Desktop().default_name();
  return name.empty() ? std::string(Virtual_Printer::kName) : name;
}

std::vector<Paper_Info> Printer_Papers(const std::string& device_name) {
  if (device_name == Virtual_Printer::kName) return Virtual_Printer().Papers();
  if (!Desktop().open) return {};
  std::unique_ptr<Device> d = Desktop().open(device_name);
  return d ? d->Papers() : std::vector<Paper_Info>{};
}

// ---- the Printer object -----------------------------------------------------------------------
Printer_Object::Printer_Object() : device_(std::make_unique<Virtual_Printer>()) {
  paper_ = device_->Papers().front();
  reference_ = draw::CreateSurfaceDC(&metrics_, device_->Dpi(), device_->Dpi());
}

Printer_Object::~Printer_Object() {
  KillDoc();
  draw::DeleteDC(reference_);
}

void Printer_Object::Use_Device(std::unique_ptr<Device> device) {
  KillDoc();
  device_ = std::move(device);
  paper_ = device_->Papers().front();
  draw::DeleteDC(reference_);
  reference_ = draw::CreateSurfaceDC(&metrics_, device_->Dpi(), device_->Dpi());
}

bool Printer_Object::Select(const std::string& device_name) {
  if (device_name == Virtual_Printer::kName) {
    if (!Virtual()) Use_Device(std::make_unique<Virtual_Printer>());
    return true;
  }
  if (!Desktop().open) return false;
  std::unique_ptr<Device> d = Desktop().open(device_name);
  if (!d) return false;
  Use_Device(std::move(d));
  return true;
}

double Printer_Object::TwipsPerPixelX() const { return 1440.0 / device_->Dpi(); }
double Printer_Object::TwipsPerPixelY() const { return 1440.0 / device_->Dpi(); }

double Printer_Object::Width() const {
  return orientation_ == kLandscape ? paper_.height_twips : paper_.width_twips;
}
double Printer_Object::Height() const {
  return orientation_ == kLandscape ? paper_.width_twips : paper_.height_twips;
}

namespace {
// The printable area in whole device pixels, as the driver reports it.
int Printable_Pixels(double paper, double m1, double m2, double twips_per_pixel) {
  return static_cast<int>(std::floor((paper - m1 - m2) / twips_per_pixel));
}
}  // namespace

double Printer_Object::ScaleWidth() const {
  const bool land = orientation_ == kLandscape;
  const double m1 = land ? paper_.margin_top : paper_.margin_left;
  const double m2 = land ? paper_.margin_bottom : paper_.margin_right;
  return From_Pixels_X(Printable_Pixels(Width(), m1, m2, TwipsPerPixelX()));
}

double Printer_Object::ScaleHeight() const {
  const bool land = orientation_ == kLandscape;
  const double m1 = land ? paper_.margin_left : paper_.margin_top;
  const double m2 = land ? paper_.margin_right : paper_.margin_bottom;
  return From_Pixels_Y(Printable_Pixels(Height(), m1, m2, TwipsPerPixelY()));
}

void Printer_Object::SetOrientation(int orientation) {
  orientation_ = orientation == kLandscape ? kLandscape : kPortrait;
}

bool Printer_Object::SetPaperSize(int code) {
  for (const Paper_Info& p : device_->Papers())
    if (p.code == code) {
      paper_ = p;
      return true;
    }
  return false;
}

double Printer_Object::To_Pixels_X(double v) const {
  return ScaleMode == kScaleTwips ? v / TwipsPerPixelX() : v;
}
double Printer_Object::To_Pixels_Y(double v) const {
  return ScaleMode == kScaleTwips ? v / TwipsPerPixelY() : v;
}
double Printer_Object::From_Pixels_X(double v) const {
  return ScaleMode == kScaleTwips ? v * TwipsPerPixelX() : v;
}
double Printer_Object::From_Pixels_Y(double v) const {
  return ScaleMode == kScaleTwips ? v * TwipsPerPixelY() : v;
}

int Printer_Object::Em_Pixels() const {
  // The character height of the size, in whole pixels, as a logical font of that size asks.
  return std::max(1, static_cast<int>(std::lround(FontSize * device_->Dpi() / 72.0)));
}

double Printer_Object::TextWidth(const std::string& text) const {
  // The widest of the text's lines.
  int widest = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    widest = std::max(widest, Measure_Pixels(FontName, FontBold, FontItalic, Em_Pixels(), line));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return From_Pixels_X(widest);
}

double Printer_Object::Exact_Text_Width(const std::string& text) const {
  const Face_Metrics& f = Face_Table(Face_Family(FontName), FontBold, FontItalic);
  const double em = FontSize * device_->Dpi() / 72.0;
  double widest = 0, width = 0;
  for (unsigned char c : text) {
    if (c == '\n') {
      widest = std::max(widest, width);
      width = 0;
    } else if (c >= 32) {
      width += double(f.widths[c - 32]) * em / f.units_per_em;
    }
  }
  return From_Pixels_X(std::max(widest, width));
}

double Printer_Object::TextHeight(const std::string& text) const {
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  return From_Pixels_Y(double(lines) * Cell_Height_Pixels(FontName, FontBold, FontItalic, Em_Pixels()));
}

void Printer_Object::Start_Page() {
  if (!doc_started_ && !doc_failed_) {
    doc_started_ = Page_Sink ? true : device_->Start_Doc(Doc_Title);
    doc_failed_ = !doc_started_;
    pages_done_ = 0;
  }
  page_dc_ = draw::CreateMetaFile(reference_);
  page_marked_ = false;
}

draw::HDC Printer_Object::hDC() {
  if (!page_dc_) Start_Page();
  return page_dc_;
}

draw::LOGFONT Printer_Object::Logical_Font() const {
  draw::LOGFONT lf;
  lf.lfHeight = -Em_Pixels();
  lf.lfWeight = FontBold ? draw::FW_BOLD : draw::FW_NORMAL;
  lf.lfItalic = FontItalic ? 1 : 0;
  lf.lfUnderline = FontUnderline ? 1 : 0;
  lf.lfStrikeOut = FontStrikethru ? 1 : 0;
  std::strncpy(lf.lfFaceName, FontName.c_str(), sizeof lf.lfFaceName - 1);
  return lf;
}

bool Printer_Object::Font_Is_TrueType() {
  return (metrics_.Metrics(Logical_Font()).tmPitchAndFamily & draw::TMPF_TRUETYPE) != 0;
}

draw::TEXTMETRIC Printer_Object::Text_Metrics() { return metrics_.Metrics(Logical_Font()); }

void Printer_Object::Print(const std::string& text, bool line_end) {
  draw::HDC dc = hDC();
  if (doc_failed_) basic::Raise(basic::errPrinterError);
  page_marked_ = true;
  if (!text.empty()) {
    draw::HGDIOBJ font = draw::CreateFontIndirect(Logical_Font());
    draw::HGDIOBJ old = draw::SelectObject(dc, font);
    const unsigned old_align = draw::SetTextAlign(dc, draw::TA_LEFT | draw::TA_TOP);
    const int old_mode = draw::SetBkMode(dc, draw::TRANSPARENT);
    draw::TextOut(dc, static_cast<int>(std::lround(To_Pixels_X(CurrentX))),
                  static_cast<int>(std::lround(To_Pixels_Y(CurrentY))), text);
    draw::SetBkMode(dc, old_mode);
    draw::SetTextAlign(dc, old_align);
    draw::SelectObject(dc, old);
    draw::DeleteObject(font);
  }
  if (line_end) {
    CurrentX = 0;
    CurrentY += TextHeight("9");
  } else {
    CurrentX += TextWidth(text);
  }
}

bool Printer_Object::Finish_Page() {
  if (!page_dc_) return true;
  Page p;
  p.metafile = draw::CloseMetaFile(page_dc_);
  page_dc_ = nullptr;
  p.paper = paper_;
  p.orientation = orientation_;
  p.dpi = device_->Dpi();
  ++pages_done_;
  if (Page_Sink) return Page_Sink(p);
  if (doc_failed_) {
    draw::DeleteMetaFile(p.metafile);
    return false;
  }
  if (!device_->Print_Page(std::move(p))) doc_failed_ = true;
  return !doc_failed_;
}

void Printer_Object::NewPage() {
  if (!page_dc_) Start_Page();
  if (!Finish_Page()) basic::Raise(basic::errPrinterError);
  Start_Page();
  page_marked_ = false;
  CurrentX = 0;
  CurrentY = 0;
}

bool Printer_Object::EndDoc() {
  bool ok = true;
  if (page_dc_) {
    // A page that nothing was drawn on since the last new page does not print.
    if (page_marked_ || pages_done_ == 0) {
      ok = Finish_Page();
    } else {
      draw::DeleteMetaFile(draw::CloseMetaFile(page_dc_));
      page_dc_ = nullptr;
    }
  }
  if (doc_started_ && !Page_Sink) ok = device_->End_Doc() && ok;
  ok = ok && !doc_failed_;
  doc_started_ = false;
  doc_failed_ = false;
  failure_told_ = false;
  CurrentX = 0;
  CurrentY = 0;
  return ok;
}

void Printer_Object::KillDoc() {
  if (page_dc_) {
    draw::DeleteMetaFile(draw::CloseMetaFile(page_dc_));
    page_dc_ = nullptr;
  }
  if (doc_started_ && !Page_Sink) device_->Abort_Doc();
  doc_started_ = false;
  doc_failed_ = false;
  failure_told_ = false;
  CurrentX = 0;
  CurrentY = 0;
}

bool Printer_Object::Set_Font_Name(const std::string& name) {
  if (name.empty() || name.size() > 31) return false;
  for (unsigned char c : name)
    if (c < 32 || c > 126) return false;
  FontName = name;
  return true;
}

void Printer_Object::Reset() {
  KillDoc();
  if (!Virtual()) Use_Device(std::make_unique<Virtual_Printer>());
  paper_ = device_->Papers().front();
  orientation_ = kPortrait;
  ScaleMode = kScaleTwips;
  Copies = 1;
  PaperBin = 1;
  Duplex = 1;
  PrintQuality = -4;
  FontName = "Arial";
  FontSize = 10;
  FontBold = FontItalic = FontUnderline = FontStrikethru = false;
  Doc_Title = "Karvel";
  pages_done_ = 0;
}

Printer_Object& Printer() {
  static Printer_Object p;
  return p;
}

}  // namespace printer
