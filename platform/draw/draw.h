// Drawing layer: device contexts with the graphics-interface state the program draws with
// (mapping modes, window and viewport, saved states, pens, brushes, fonts, text alignment),
// memory metafile recordings of 16-bit metafile records, their playback at any scale, and
// placeable metafile files.
//
// Handles cross the boundary between the program and the utility library, and each side links its
// own copy of this layer. So a handle never names an entry of a table kept by one copy:
//  - HMETAFILE points to a self-describing heap block (a header and the metafile bits) allocated
//    with std::malloc; DeleteMetaFile frees it with std::free, whichever side calls it.
//  - HDC points to a DC object; all of its state lives in the object, and its drawing goes to a
//    Surface through virtual calls, so a device context made by the program can be handed to the
//    library and back.
//  - HGDIOBJ points to a GDI object (pen, brush, font) that holds its own logical description.
// Nothing here is thread-safe; the program draws from one thread.
//
// How pages use it: a preview page is a recording (CreateMetaFile), drawn with the same calls as
// the printer, closed into a handle (CloseMetaFile) and kept in the page store; the preview plays
// it onto a PainterDC of its window (draw_qt.h) inside SaveDC / RestoreDC with an anisotropic
// window and viewport, either with PlayMetaFile (the recording's own mapping applies) or with
// PlayMetaFileKeepMapping (the caller's scaling stays; what the library's PlayOrvMetaFile does).
// A form background is read from a placeable metafile file (Read_Placeable_Wmf) and played the
// same way. The printer and PDF jobs draw on a device context made on the printer's surface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace draw {

using COLORREF = std::uint32_t;  // 0x00BBGGRR
constexpr COLORREF RGB(int r, int g, int b) {
  return COLORREF(r & 255) | (COLORREF(g & 255) << 8) | (COLORREF(b & 255) << 16);
}
constexpr int GetRValue(COLORREF c) { return int(c & 255); }
constexpr int GetGValue(COLORREF c) { return int((c >> 8) & 255); }
constexpr int GetBValue(COLORREF c) { return int((c >> 16) & 255); }

struct POINT { int x = 0; int y = 0; };
struct SIZE { int cx = 0; int cy = 0; };
struct SIZEF { double cx = 0; double cy = 0; };  // a text's extent with the font's fractional advances
struct RECT { int left = 0; int top = 0; int right = 0; int bottom = 0; };

// Mapping modes.
enum : int {
  MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5, MM_TWIPS = 6,
  MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8
};
// Background modes.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
// Text alignment flags.
enum : unsigned {
  TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0,
  TA_BOTTOM = 8, TA_BASELINE = 24
};
constexpr unsigned GDI_ERROR = 0xFFFFFFFFu;
// Pen styles.
enum : int {
  PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
  PS_INSIDEFRAME = 6
};
// Brush styles and hatches.
enum : int { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2 };
enum : int {
  HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
  HS_DIAGCROSS = 5
};
// Polygon fill modes.
enum : int { ALTERNATE = 1, WINDING = 2 };
// Font weights and the TrueType bit of the pitch-and-family byte.
enum : int { FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700 };
enum : int { ANSI_CHARSET = 0, SYMBOL_CHARSET = 2, OUT_TT_ONLY_PRECIS = 7 };
constexpr int TMPF_TRUETYPE = 4;
// Stock objects.
enum : int {
  WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
  NULL_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8, SYSTEM_FONT = 13
};
// ExtTextOut options.
enum : unsigned { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };

struct LOGPEN {
  int lopnStyle = PS_SOLID;
  POINT lopnWidth{};  // x is the width
  COLORREF lopnColor = 0;
};
struct LOGBRUSH {
  int lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  int lbHatch = 0;
};
struct LOGFONT {
  int lfHeight = 0;  // logical units: below 0 the character height, above 0 the cell height
  int lfWidth = 0;
  int lfEscapement = 0;  // tenths of a degree, counter-clockwise
  int lfOrientation = 0;
  int lfWeight = 0;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  char lfFaceName[32] = {};  // Windows-1252, zero-terminated
};
struct TEXTMETRIC {
  int tmHeight = 0;
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmWeight = 0;
  std::uint8_t tmItalic = 0;
  std::uint8_t tmUnderlined = 0;
  std::uint8_t tmStruckOut = 0;
  std::uint8_t tmPitchAndFamily = 0;
  std::uint8_t tmCharSet = 0;
};

// ---------------------------------------------------------------------------------------------
// GDI objects.
enum class ObjKind : std::uint32_t { None = 0, Pen = 1, Brush = 2, Font = 3 };

class DC;
struct GdiObject {
  std::uint32_t magic = 0;
  ObjKind kind = ObjKind::None;
  bool stock = false;
  LOGPEN pen{};
  LOGBRUSH brush{};
  LOGFONT font{};
  // The contexts that hold this object (selected, saved or in a recording's object table); a
  // deleted object is taken out of them, so no context keeps a handle to a freed object.
  std::vector<DC*> holders;
};
using HGDIOBJ = GdiObject*;
using HPEN = GdiObject*;
using HBRUSH = GdiObject*;
using HFONT = GdiObject*;

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN& lp);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH& lb);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HFONT CreateFontIndirect(const LOGFONT& lf);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 unsigned italic, unsigned underline, unsigned strikeOut, unsigned charSet,
                 unsigned outPrecision, unsigned clipPrecision, unsigned quality,
                 unsigned pitchAndFamily, std::string_view face);
HGDIOBJ GetStockObject(int which);
// Frees the object (stock objects are kept). A recording context whose object table holds it
// records the deletion; a context that has it selected keeps drawing with its description.
// Returns false for a null or unknown handle.
bool DeleteObject(HGDIOBJ obj);
bool IsValidObject(HGDIOBJ obj);

// ---------------------------------------------------------------------------------------------
// Surfaces: where a device context's drawing lands, in device units.
struct DevPen {
  int style = PS_SOLID;
  int width = 0;  // device units; 0 = one pixel
  COLORREF color = 0;
};
struct DevBrush {
  int style = BS_SOLID;
  COLORREF color = 0xFFFFFF;
  int hatch = 0;
};
struct DevText {
  POINT at{};               // the reference point, device units
  unsigned align = 0;       // TA_ flags (without TA_UPDATECP)
  std::string text;         // Windows-1252
  std::vector<int> dx;      // character advances in device units, empty = the font's own
  LOGFONT font{};           // lfHeight and lfWidth in device units
  COLORREF textColor = 0;
  int bkMode = OPAQUE;
  COLORREF bkColor = 0xFFFFFF;
  bool opaqueRect = false;  // ExtTextOut with ETO_OPAQUE: fill rect with bkColor first
  bool clipRect = false;
  RECT rect{};
};

class Surface {
 public:
  virtual ~Surface() = default;
  virtual void Polyline(const POINT* pts, int n, const DevPen& pen) = 0;
  virtual void Polygon(const POINT* pts, int n, int fillMode, const DevPen& pen,
                       const DevBrush& brush) = 0;
  virtual void Rectangle(const RECT& r, const DevPen& pen, const DevBrush& brush) = 0;
  virtual void Ellipse(const RECT& r, const DevPen& pen, const DevBrush& brush) = 0;
  virtual void RoundRect(const RECT& r, int w, int h, const DevPen& pen, const DevBrush& brush) = 0;
  virtual void Text(const DevText& t) = 0;
  // The clip in device units; none = no clip.
  virtual void SetClip(bool on, const RECT& r) = 0;
  // Text measurement in device units for a font whose lfHeight/lfWidth are device units.
  virtual SIZE MeasureText(const LOGFONT& font, std::string_view text) = 0;
  // The same with the font's own fractional advances and line height, for a surface whose font
  // engine lays text out finer than whole device units. By default the whole measure: a surface
  // that advances each character by whole units (a printer driver's faces, the model metrics)
  // has no finer one.
  virtual SIZEF MeasureTextF(const LOGFONT& font, std::string_view text);
  virtual TEXTMETRIC Metrics(const LOGFONT& font) = 0;
  virtual std::string FaceName(const LOGFONT& font);
};

// Text metrics without a font engine: a fixed model of the font's proportions (character width
// half the character height, ascent 80 % of the cell). Used by recordings made without a
// reference device and by surfaces that do not measure for themselves.
SIZE Model_Measure_Text(const LOGFONT& font, std::string_view text);
TEXTMETRIC Model_Metrics(const LOGFONT& font);

// A surface that writes one line per drawing call; the text of tests and diagnostics.
class TraceSurface : public Surface {
 public:
  std::string trace;
  void Polyline(const POINT* pts, int n, const DevPen& pen) override;
  void Polygon(const POINT* pts, int n, int fillMode, const DevPen& pen,
               const DevBrush& brush) override;
  void Rectangle(const RECT& r, const DevPen& pen, const DevBrush& brush) override;
  void Ellipse(const RECT& r, const DevPen& pen, const DevBrush& brush) override;
  void RoundRect(const RECT& r, int w, int h, const DevPen& pen, const DevBrush& brush) override;
  void Text(const DevText& t) override;
  void SetClip(bool on, const RECT& r) override;
  SIZE MeasureText(const LOGFONT& font, std::string_view text) override;
  TEXTMETRIC Metrics(const LOGFONT& font) override;
};

// ---------------------------------------------------------------------------------------------
// Metafiles.
constexpr std::uint32_t kMetaFileMagic = 0x4B564D46u;  // "KVMF"
struct MetaFileBlock {
  std::uint32_t magic;
  std::uint32_t bytes;  // size of the metafile bits that follow this header
  const std::uint8_t* Bits() const { return reinterpret_cast<const std::uint8_t*>(this + 1); }
  std::uint8_t* Bits() { return reinterpret_cast<std::uint8_t*>(this + 1); }
};
using HMETAFILE = MetaFileBlock*;

// One metafile record as it lies in the bits: size in 16-bit words, function number, parameters.
struct METARECORD {
  std::uint32_t rdSize;
  std::uint16_t rdFunction;
  std::uint16_t rdParm[1];
};
// Record function numbers.
enum : std::uint16_t {
  META_EOF = 0x0000, META_SAVEDC = 0x001E, META_SETBKMODE = 0x0102, META_SETMAPMODE = 0x0103,
  META_SETROP2 = 0x0104, META_SETPOLYFILLMODE = 0x0106, META_RESTOREDC = 0x0127,
  META_SELECTOBJECT = 0x012D, META_SETTEXTALIGN = 0x012E, META_DELETEOBJECT = 0x01F0,
  META_SETBKCOLOR = 0x0201, META_SETTEXTCOLOR = 0x0209, META_SETWINDOWORG = 0x020B,
  META_SETWINDOWEXT = 0x020C, META_SETVIEWPORTORG = 0x020D, META_SETVIEWPORTEXT = 0x020E,
  META_LINETO = 0x0213, META_MOVETO = 0x0214, META_POLYGON = 0x0324, META_POLYLINE = 0x0325,
  META_INTERSECTCLIPRECT = 0x0416, META_ELLIPSE = 0x0418, META_RECTANGLE = 0x041B,
  META_TEXTOUT = 0x0521, META_ROUNDRECT = 0x061C, META_EXTTEXTOUT = 0x0A32,
  META_CREATEPALETTE = 0x00F7, META_CREATEPATTERNBRUSH = 0x01F9, META_CREATEPENINDIRECT = 0x02FA,
  META_CREATEFONTINDIRECT = 0x02FB, META_CREATEBRUSHINDIRECT = 0x02FC
};
std::string_view Record_Name(std::uint16_t function);
// A record's fields, read byte by byte (records lie at even, not necessarily 4-byte, offsets).
std::uint32_t Record_Size(const METARECORD* r);        // in 16-bit words
std::uint16_t Record_Function(const METARECORD* r);
int Record_Param(const METARECORD* r, std::size_t i);  // signed 16-bit; 0 past the record's end

// The objects created while a metafile plays, by the metafile's object index.
struct HANDLETABLE {
  std::vector<HGDIOBJ> objectHandle;
};
using MFENUMPROC = int (*)(DC* hdc, HANDLETABLE* table, const METARECORD* record, int nObj,
                           std::intptr_t data);

// ---------------------------------------------------------------------------------------------
// Device contexts.
struct DcState {
  int mapMode = MM_TEXT;
  POINT windowOrg{}, viewportOrg{};
  SIZE windowExt{1, 1}, viewportExt{1, 1};
  POINT current{};
  unsigned textAlign = 0;
  int bkMode = OPAQUE;
  COLORREF bkColor = 0xFFFFFF;
  COLORREF textColor = 0;
  int polyFillMode = ALTERNATE;
  int rop2 = 13;
  LOGPEN pen{};
  LOGBRUSH brush{};
  LOGFONT font{};
  HGDIOBJ penHandle = nullptr, brushHandle = nullptr, fontHandle = nullptr;
  bool clipOn = false;
  RECT clip{};  // device units
};

class DC {
 public:
  std::uint32_t magic = 0;
  bool recording = false;
  Surface* surface = nullptr;    // drawing target (not owned); null for recordings
  Surface* reference = nullptr;  // measures text for recordings; null = the model metrics
  SIZE dpi{96, 96};              // device units per inch, for the metric mapping modes
  DcState st;
  std::vector<DcState> saved;
  // Recording only.
  std::vector<std::uint8_t> bits;
  std::vector<HGDIOBJ> objectSlots;  // the metafile's object table
  std::vector<HGDIOBJ> held;         // the objects that list this context as a holder
  std::uint16_t maxObjects = 0;
  std::uint32_t maxRecord = 0;
};
using HDC = DC*;
using DeviceContext = DC;
using MetaFile = MetaFileBlock;

// A device context drawing onto a surface with the given resolution (device units per inch).
HDC CreateSurfaceDC(Surface* surface, int dpiX = 96, int dpiY = 96);
// A memory metafile recording. Text is measured by the reference context's surface when given.
HDC CreateMetaFile(HDC reference = nullptr);
// Ends a recording and gives its metafile; the context is deleted. Null for a context that is
// not a recording.
HMETAFILE CloseMetaFile(HDC dc);
bool DeleteDC(HDC dc);
bool IsValidDC(HDC dc);

int SetMapMode(HDC dc, int mode);  // returns the previous mode, 0 on failure
int GetMapMode(HDC dc);
bool SetWindowOrgEx(HDC dc, int x, int y, POINT* old = nullptr);
bool SetWindowExtEx(HDC dc, int x, int y, SIZE* old = nullptr);
bool SetViewportOrgEx(HDC dc, int x, int y, POINT* old = nullptr);
bool SetViewportExtEx(HDC dc, int x, int y, SIZE* old = nullptr);
bool GetWindowOrgEx(HDC dc, POINT* p);
bool GetWindowExtEx(HDC dc, SIZE* s);
bool GetViewportOrgEx(HDC dc, POINT* p);
bool GetViewportExtEx(HDC dc, SIZE* s);
bool LPtoDP(HDC dc, POINT* pts, int n);
bool DPtoLP(HDC dc, POINT* pts, int n);
int SaveDC(HDC dc);                 // the saved level, 0 on failure
bool RestoreDC(HDC dc, int level);  // level < 0: relative to the current level

HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);  // the previous object of that kind, null on failure
HGDIOBJ GetCurrentObject(HDC dc, ObjKind kind);
unsigned SetTextAlign(HDC dc, unsigned align);  // previous flags, GDI_ERROR on failure
unsigned GetTextAlign(HDC dc);
int SetBkMode(HDC dc, int mode);  // previous mode, 0 on failure
COLORREF SetBkColor(HDC dc, COLORREF c);
COLORREF SetTextColor(HDC dc, COLORREF c);
int SetPolyFillMode(HDC dc, int mode);

bool MoveToEx(HDC dc, int x, int y, POINT* old = nullptr);
bool LineTo(HDC dc, int x, int y);
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
bool Ellipse(HDC dc, int left, int top, int right, int bottom);
bool RoundRect(HDC dc, int left, int top, int right, int bottom, int w, int h);
bool Polyline(HDC dc, const POINT* pts, int n);
bool Polygon(HDC dc, const POINT* pts, int n);
bool TextOut(HDC dc, int x, int y, std::string_view text);
bool ExtTextOut(HDC dc, int x, int y, unsigned options, const RECT* rect, std::string_view text,
                const int* dx = nullptr);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);  // 0 on failure

bool GetTextExtentPoint32(HDC dc, std::string_view text, SIZE* size);  // logical units
// The extent of a text in logical units, not rounded: the device's fractional measure (whole
// numbers on a device that measures in whole units). For layouts that take fractional text
// widths and round only the places they derive from them.
bool GetTextExtentPointF(HDC dc, std::string_view text, SIZEF* size);
bool GetTextMetrics(HDC dc, TEXTMETRIC* tm);                           // logical units
std::string GetTextFace(HDC dc);

// Metafile handles.
HMETAFILE SetMetaFileBitsEx(std::size_t n, const std::uint8_t* bits);  // null when malformed
std::size_t GetMetaFileBitsEx(HMETAFILE mf, std::size_t n, std::uint8_t* out);  // n 0: the size
HMETAFILE CopyMetaFile(HMETAFILE mf);
bool DeleteMetaFile(HMETAFILE mf);
bool IsValidMetaFile(HMETAFILE mf);
// The header fields of the metafile bits.
int MetaFile_Object_Count(HMETAFILE mf);

// Walks the records (the closing record not included) and calls back for each; stops when the
// callback returns 0. The objects that the records create are deleted at the end and the context's
// selected objects put back.
bool EnumMetaFile(HDC dc, HMETAFILE mf, MFENUMPROC proc, std::intptr_t data);
// Plays one record into the context.
bool PlayMetaFileRecord(HDC dc, HANDLETABLE* table, const METARECORD* record, int nObj);
// Plays every record.
bool PlayMetaFile(HDC dc, HMETAFILE mf);
// Plays every record except those that set the mapping mode, the window extent and the viewport
// extent, so the caller's scaling stays in force (records that set an origin are played).
bool PlayMetaFileKeepMapping(HDC dc, HMETAFILE mf);

// Writes a picture's records into a recording with its coordinates, text and pen sizes turned from
// the picture's own window (its window origin and extent records) into the rectangle x, y, width,
// height of the recording's units. Nothing that sets a mapping is written, and only the levels
// the picture saves itself are restored with it, so that the recording plays right under any
// scaling of whoever plays it (also one that passes over a page's mapping records). False when a
// record could not be written.
bool Record_Picture(HDC recording, HMETAFILE picture, double x, double y, double width, double height);

// One line per record: its name and its parameters as signed 16-bit numbers (texts quoted).
std::string Trace_Meta_File(HMETAFILE mf);

// Placeable metafile files: a 22-byte header (key, bounding box in logical units, units per inch,
// checksum) before the metafile bits.
struct PlaceableHeader {
  RECT bbox{};
  int inch = 1440;
};
// Reads a placeable (or plain) metafile file. On failure the result is null and error says why.
HMETAFILE Read_Placeable_Wmf(const std::string& path, PlaceableHeader* header = nullptr,
                             std::string* error = nullptr);
HMETAFILE Placeable_Wmf_From_Bytes(const std::uint8_t* data, std::size_t n,
                                   PlaceableHeader* header = nullptr, std::string* error = nullptr);
std::vector<std::uint8_t> Placeable_Wmf_Bytes(HMETAFILE mf, const PlaceableHeader& header);
bool Write_Placeable_Wmf(const std::string& path, HMETAFILE mf, const PlaceableHeader& header);

// MulDiv: a * b / c rounded to the nearest integer (halves away from zero); -1 when c is 0.
int MulDiv(int a, int b, int c);

}  // namespace draw
