// The printer as the printing code drives it: the runtime's Printer object (scale, current
// position, fonts, text measures, print with and without line end, new page, end of document)
// over a printer device.
//
// Every page is drawn into a recording of the drawing layer (a memory metafile at the printer's
// resolution) and handed to the device when it ends, so that the preview, the printer and a PDF
// play the same pages. Two devices serve: the built-in virtual printer (US Letter, 600 dots per
// inch, a quarter inch unprintable on each side), which keeps its pages and serves when no printer
// is installed and in every test, and the desktop's printers, which the window layer installs
// (printer_qt.cpp). Text is measured from the width tables of the printer faces at the device's
// resolution, the way the printer driver measures, so pages break alike on every machine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/draw.h"

namespace printer {

// ---- faces ------------------------------------------------------------------------------------
struct Face_Metrics {
  const char* face;                 // the face that prints it
  int units_per_em;
  int win_ascent;
  int win_descent;
  const std::uint16_t* widths;      // characters 32 to 255, font units
};
// family 0 sans (Arial), 1 serif (Times New Roman), 2 fixed pitch (Courier New).
const Face_Metrics& Face_Table(int family, bool bold, bool italic);
// The family of a face name: Courier and other fixed faces 2, Times and serif faces 1, others 0.
int Face_Family(const std::string& face_name);
// The fonts the printer offers (its Fonts collection).
const std::vector<std::string>& Printer_Fonts();
// The character set a face's text metrics report: draw::SYMBOL_CHARSET for a symbol face, whose
// characters are pictures and signs in place of letters, draw::ANSI_CHARSET for any other. The
// layer knows the symbol faces of the plans' desktop system and of printers by name (Symbol,
// Wingdings, Webdings, Zapf Dingbats, ...), in any letter case; the window layer adds the faces the
// machine's font collection lists with the symbol writing system (OpenSymbol, ...).
int Face_Charset(const std::string& face_name);
void Set_Symbol_Face_Test(std::function<bool(const std::string& face_name)> test);

// Width of the text in device pixels and the cell height, for a font of the given em height in
// device pixels (each character's advance rounded to whole pixels, as a printer driver does).
int Measure_Pixels(const std::string& face_name, bool bold, bool italic, int em_pixels,
                   const std::string& text);
int Cell_Height_Pixels(const std::string& face_name, bool bold, bool italic, int em_pixels);

// A drawing surface that only measures, with the printer faces; the reference of page recordings.
class Metrics_Surface : public draw::Surface {
 public:
  void Polyline(const draw::POINT*, int, const draw::DevPen&) override {}
  void Polygon(const draw::POINT*, int, int, const draw::DevPen&, const draw::DevBrush&) override {}
  void Rectangle(const draw::RECT&, const draw::DevPen&, const draw::DevBrush&) override {}
  void Ellipse(const draw::RECT&, const draw::DevPen&, const draw::DevBrush&) override {}
  void RoundRect(const draw::RECT&, int, int, const draw::DevPen&, const draw::DevBrush&) override {}
  void Text(const draw::DevText&) override {}
  void SetClip(bool, const draw::RECT&) override {}
  draw::SIZE MeasureText(const draw::LOGFONT& font, std::string_view text) override;
  draw::TEXTMETRIC Metrics(const draw::LOGFONT& font) override;
  std::string FaceName(const draw::LOGFONT& font) override;
};

// ---- devices ----------------------------------------------------------------------------------
// Paper codes of the runtime (1 Letter, 5 Legal, 9 A4, ...).
enum : int { kPaperLetter = 1, kPaperLegal = 5, kPaperA4 = 9 };

struct Paper_Info {
  int code = kPaperLetter;
  std::string name = "Letter";
  double width_twips = 12240;   // portrait
  double height_twips = 15840;
  // The printable area's offsets from the paper's edges, portrait, in twips.
  double margin_left = 360, margin_top = 360, margin_right = 360, margin_bottom = 360;
};

// One printed page: its recording and the paper it was laid out for.
struct Page {
  draw::HMETAFILE metafile = nullptr;
  Paper_Info paper;
  int orientation = 1;
  int dpi = 600;
};

class Device {
 public:
  virtual ~Device() = default;
  virtual std::string Device_Name() const = 0;
  virtual std::string Driver_Name() const { return "karvel"; }
  virtual std::string Port() const { return ""; }
  virtual int Dpi() const { return 600; }
  // The papers it takes; the first is its default.
  virtual std::vector<Paper_Info> Papers() const;
  // A document's pages, in order. Start returns false when the device cannot print now.
  virtual bool Start_Doc(const std::string& title) = 0;
  // Takes the page (and its recording). False on a printer error.
  virtual bool Print_Page(Page page) = 0;
  virtual bool End_Doc() = 0;
  virtual void Abort_Doc() = 0;
};

// The built-in printer: it keeps the pages of its last document.
class Virtual_Printer : public Device {
 public:
  ~Virtual_Printer() override;
  std::string Device_Name() const override { return kName; }
  bool Start_Doc(const std::string& title) override;
  bool Print_Page(Page page) override;
  bool End_Doc() override;
  void Abort_Doc() override;
  // The pages of the document printed last (or being printed) and its title.
  const std::vector<Page>& Pages() const { return pages_; }
  const std::string& Title() const { return title_; }
  int Documents_Ended() const { return ended_; }
  static constexpr const char* kName = "Karvel Virtual Printer";

 private:
  void Clear();
  std::vector<Page> pages_;
  std::string title_;
  int ended_ = 0;
};

// The printers of the desktop, by name, and a device for one of them; the window layer installs
// them (the desktop's print system). Without them only the virtual printer is offered.
struct Desktop_Printers {
  std::function<std::vector<std::string>()> names;
  std::function<std::string()> default_name;
  std::function<std::unique_ptr<Device>(const std::string& name)> open;
};
void Set_Desktop_Printers(Desktop_Printers printers);
Desktop_Printers& Desktop_Printer_Hooks();
// The names the printer choice offers: the desktop's printers, then the virtual printer.
std::vector<std::string> Printer_Names();
// The desktop's default printer, or the virtual printer when there is none.
std::string Default_Printer_Name();
// The papers a printer takes (its default first); none for a printer that cannot be opened.
std::vector<Paper_Info> Printer_Papers(const std::string& device_name);

// ---- the Printer object -----------------------------------------------------------------------
enum : int { kScaleTwips = 1, kScalePixels = 3 };
enum : int { kPortrait = 1, kLandscape = 2 };

class Printer_Object {
 public:
  Printer_Object();
  ~Printer_Object();

  // The device, by name: the virtual printer or one of the desktop's. False when unknown; the
  // printer then stays as it was.
  bool Select(const std::string& device_name);
  // Tests put a device of their own in place.
  void Use_Device(std::unique_ptr<Device> device);
  Device& device() { return *device_; }
  // The virtual printer when it is the current device, else null.
  Virtual_Printer* Virtual() { return dynamic_cast<Virtual_Printer*>(device_.get()); }

  std::string DeviceName() const { return device_->Device_Name(); }
  std::string DriverName() const { return device_->Driver_Name(); }
  std::string Port() const { return device_->Port(); }

  // Scale: twips or printer pixels; positions and measures are in the current scale.
  int ScaleMode = kScaleTwips;
  double TwipsPerPixelX() const;
  double TwipsPerPixelY() const;
  double ScaleWidth() const;   // printable width
  double ScaleHeight() const;  // printable height
  // The printable area in twips, whatever the scale.
  double ScaleWidthTwips() const { return ScaleMode == kScaleTwips ? ScaleWidth() : ScaleWidth() * TwipsPerPixelX(); }
  double ScaleHeightTwips() const {
    return ScaleMode == kScaleTwips ? ScaleHeight() : ScaleHeight() * TwipsPerPixelY();
  }
  double Width() const;        // paper, twips, in the current orientation
  double Height() const;
  double CurrentX = 0;
  double CurrentY = 0;

  // Page set-up.
  int Orientation() const { return orientation_; }
  void SetOrientation(int orientation);
  int PaperSize() const { return paper_.code; }
  bool SetPaperSize(int code);  // false when the device has no such paper
  const Paper_Info& Paper() const { return paper_; }
  int Copies = 1;
  int PaperBin = 1;
  int Duplex = 1;
  int PrintQuality = -4;  // high

  // Font.
  std::string FontName = "Arial";
  double FontSize = 10;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;
  bool FontStrikethru = false;
  // Gives the printer a face by name, as its FontName property takes one: a name no face can carry
  // (empty, longer than 31 characters, or holding a character outside printable ASCII) is refused
  // and the font stays as it was. False when refused.
  bool Set_Font_Name(const std::string& name);
  const std::vector<std::string>& Fonts() const { return Printer_Fonts(); }
  int FontCount() const { return static_cast<int>(Printer_Fonts().size()); }

  // True when the current font is a TrueType face, which scales to any size.
  bool Font_Is_TrueType();
  // The text metrics of the current font on the printer (its character set among them), read
  // without starting a document.
  draw::TEXTMETRIC Text_Metrics();
  double TextWidth(const std::string& text) const;
  // The width a page description (a PDF) gives the text of the font: the faces' design widths at
  // the font's size, not rounded to the device's pixels character by character.
  double Exact_Text_Width(const std::string& text) const;
  // The height of the text's lines (one line at least).
  double TextHeight(const std::string& text) const;

  // Prints the text at the current position (the top of its text cell). With a line end the
  // position moves to the left edge of the next line, else to the text's end.
  void Print(const std::string& text, bool line_end = true);
  // The device context of the current page (starting the document when none is open). A device
  // that cannot start a document fails the document: the page is drawn for nothing, and the next
  // print or new page raises the printer error (482).
  draw::HDC hDC();
  // Ends the page on the device and starts the next; a page the device refuses raises 482.
  void NewPage();
  // Ends the document: the last page goes to the device. False when the device failed anywhere in
  // the document (its start, a page or its end).
  bool EndDoc();
  void KillDoc();
  // The device failed in the document being printed.
  bool Doc_Failed() const { return doc_failed_; }
  // The user has been told of the document's failure (by the output that met it).
  void Failure_Told() { failure_told_ = doc_failed_; }
  bool Failure_Was_Told() const { return failure_told_; }
  bool Doc_Open() const { return page_dc_ != nullptr; }
  int Page_Count() const { return pages_done_; }
  // The title the next document takes.
  std::string Doc_Title = "Karvel";
  // While set, every finished page goes here (with its recording) instead of to the device, and
  // the device's document is neither started nor ended: the print preview keeps its pages so.
  // False from the sink counts as a printer error.
  std::function<bool(Page& page)> Page_Sink;

  // Back to the defaults of a fresh start on the virtual printer (tests).
  void Reset();

 private:
  void Start_Page();
  bool Finish_Page();
  draw::LOGFONT Logical_Font() const;
  int Em_Pixels() const;
  double To_Pixels_X(double v) const;
  double To_Pixels_Y(double v) const;
  double From_Pixels_X(double v) const;
  double From_Pixels_Y(double v) const;

  std::unique_ptr<Device> device_;
  Paper_Info paper_;
  int orientation_ = kPortrait;
  Metrics_Surface metrics_;
  draw::HDC reference_ = nullptr;
  draw::HDC page_dc_ = nullptr;
  bool doc_started_ = false;
  bool doc_failed_ = false;
  bool failure_told_ = false;
  bool page_marked_ = false;
  int pages_done_ = 0;
};

// The program's one printer.
Printer_Object& Printer();

}  // namespace printer
