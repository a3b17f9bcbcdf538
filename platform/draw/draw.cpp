// Drawing layer: GDI objects, device contexts, mapping and the drawing calls. A recording context
// turns each call into a metafile record; a surface context maps it to device units and draws on
// its surface.
#include "platform/draw/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/draw/metarec.h"

namespace draw {

namespace {
constexpr std::uint32_t kObjMagic = 0x4B56474Fu;  // "KVGO"
constexpr std::uint32_t kDcMagic = 0x4B564443u;   // "KVDC"

HGDIOBJ New_Object(ObjKind kind) {
  auto* o = new GdiObject;
  o->magic = kObjMagic;
  o->kind = kind;
  return o;
}

int Abs(int v) { return v < 0 ? -v : v; }

SIZEF Whole_Measure(SIZE s) { return {double(s.cx), double(s.cy)}; }

}  // namespace

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  long long num = static_cast<long long>(a) * b;
  long long den = c;
  if (den < 0) { num = -num; den = -den; }
  long long q = (num >= 0) ? (num + den / 2) / den : -((-num + den / 2) / den);
  if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min()) return -1;
  return static_cast<int>(q);
}

// ---------------------------------------------------------------------------------------------
// Objects.
HPEN CreatePen(int style, int width, COLORREF color) {
  LOGPEN lp;
  lp.lopnStyle = style;
  lp.lopnWidth = {width, 0};
  lp.lopnColor = color;
  return CreatePenIndirect(lp);
}

HPEN CreatePenIndirect(const LOGPEN& lp) {
  HGDIOBJ o = New_Object(ObjKind::Pen);
  o->pen = lp;
  if (o->pen.lopnWidth.x < 0) o->pen.lopnWidth.x = 0;
  return o;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  LOGBRUSH lb;
  lb.lbStyle = BS_SOLID;
  lb.lbColor = color;
  return CreateBrushIndirect(lb);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  LOGBRUSH lb;
  lb.lbStyle = BS_HATCHED;
  lb.lbColor = color;
  lb.lbHatch = hatch;
  return CreateBrushIndirect(lb);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH& lb) {
  HGDIOBJ o = New_Object(ObjKind::Brush);
  o->brush = lb;
  return o;
}

HFONT CreateFontIndirect(const LOGFONT& lf) {
  HGDIOBJ o = New_Object(ObjKind::Font);
  o->font = lf;
  o->font.lfFaceName[31] = 0;
  return o;
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 unsigned italic, unsigned underline, unsigned strikeOut, unsigned charSet,
                 unsigned outPrecision, unsigned clipPrecision, unsigned quality,
                 unsigned pitchAndFamily, std::string_view face) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = std::uint8_t(italic ? 1 : 0);
  lf.lfUnderline = std::uint8_t(underline ? 1 : 0);
  lf.lfStrikeOut = std::uint8_t(strikeOut ? 1 : 0);
  lf.lfCharSet = std::uint8_t(charSet);
  lf.lfOutPrecision = std::uint8_t(outPrecision);
  lf.lfClipPrecision = std::uint8_t(clipPrecision);
  lf.lfQuality = std::uint8_t(quality);
  lf.lfPitchAndFamily = std::uint8_t(pitchAndFamily);
  std::size_t n = std::min<std::size_t>(face.size(), 31);
  std::memcpy(lf.lfFaceName, face.data(), n);
  lf.lfFaceName[n] = 0;
  return CreateFontIndirect(lf);
}

HGDIOBJ GetStockObject(int which) {
  // Each copy of the layer has its own stock objects; they are never freed and never compared,
  // so a context may hold stock objects of either copy.
  static GdiObject stock[SYSTEM_FONT + 1];
  static bool made = false;
  if (!made) {
    made = true;
    for (auto& o : stock) {
      o.magic = kObjMagic;
      o.stock = true;
    }
    const int greys[5] = {255, 192, 128, 64, 0};
    for (int i = WHITE_BRUSH; i <= BLACK_BRUSH; ++i) {
      stock[i].kind = ObjKind::Brush;
      stock[i].brush.lbColor = RGB(greys[i], greys[i], greys[i]);
    }
    stock[NULL_BRUSH].kind = ObjKind::Brush;
    stock[NULL_BRUSH].brush.lbStyle = BS_NULL;
    stock[WHITE_PEN].kind = ObjKind::Pen;
    stock[WHITE_PEN].pen.lopnColor = RGB(255, 255, 255);
    stock[BLACK_PEN].kind = ObjKind::Pen;
    stock[NULL_PEN].kind = ObjKind::Pen;
    stock[NULL_PEN].pen.lopnStyle = PS_NULL;
    stock[SYSTEM_FONT].kind = ObjKind::Font;
    std::strcpy(stock[SYSTEM_FONT].font.lfFaceName, "System");
    stock[SYSTEM_FONT].font.lfWeight = FW_BOLD;
  }
  if (which < 0 || which > SYSTEM_FONT || stock[which].kind == ObjKind::None) return nullptr;
  return &stock[which];
}

bool IsValidObject(HGDIOBJ obj) { return obj != nullptr && obj->magic == kObjMagic; }

bool DeleteObject(HGDIOBJ obj) {
  if (!IsValidObject(obj)) return false;
  if (obj->stock) return true;
  std::vector<DC*> holders = obj->holders;
  for (DC* dc : holders) {
    for (std::size_t i = 0; i < dc->objectSlots.size(); ++i) {
      if (dc->objectSlots[i] == obj) {
        rec::Emit(dc, META_DELETEOBJECT, {int(i)});
        dc->objectSlots[i] = nullptr;
      }
    }
    auto forget = [obj](DcState& st) {
      if (st.penHandle == obj) st.penHandle = nullptr;
      if (st.brushHandle == obj) st.brushHandle = nullptr;
      if (st.fontHandle == obj) st.fontHandle = nullptr;
    };
    forget(dc->st);
    for (DcState& st : dc->saved) forget(st);
    dc->held.erase(std::remove(dc->held.begin(), dc->held.end(), obj), dc->held.end());
  }
  obj->magic = 0;
  delete obj;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Device contexts.
namespace {

DcState Default_State() {
  DcState s;
  s.brush.lbColor = RGB(255, 255, 255);
  std::strcpy(s.font.lfFaceName, "System");
  s.font.lfWeight = FW_BOLD;
  return s;
}

HDC New_DC() {
  auto* dc = new DC;
  dc->magic = kDcMagic;
  dc->st = Default_State();
  return dc;
}

void Hold(DC* dc, HGDIOBJ obj) {
  if (std::find(dc->held.begin(), dc->held.end(), obj) != dc->held.end()) return;
  dc->held.push_back(obj);
  obj->holders.push_back(dc);
}

void Unregister(DC* dc) {
  for (HGDIOBJ o : dc->held) {
    auto& h = o->holders;
    h.erase(std::remove(h.begin(), h.end(), dc), h.end());
  }
  dc->held.clear();
  dc->objectSlots.clear();
}

bool Is_Fixed_Mode(int mode) { return mode >= MM_LOMETRIC && mode <= MM_TWIPS; }

void Apply_Fixed_Extents(DC* dc) {
  int units = 1;
  switch (dc->st.mapMode) {
    case MM_LOMETRIC: units = 254; break;
    case MM_HIMETRIC: units = 2540; break;
    case MM_LOENGLISH: units = 100; break;
    case MM_HIENGLISH: units = 1000; break;
    case MM_TWIPS: units = 1440; break;
    default: break;
  }
  if (dc->st.mapMode == MM_TEXT) {
    dc->st.windowExt = {1, 1};
    dc->st.viewportExt = {1, 1};
  } else if (Is_Fixed_Mode(dc->st.mapMode)) {
    dc->st.windowExt = {units, units};
    dc->st.viewportExt = {dc->dpi.cx, -dc->dpi.cy};
  }
}

// In the isotropic mode one logical unit has the same size in both directions: the viewport
// extent is narrowed in the direction that would give the larger unit.
void Adjust_Isotropic(DC* dc) {
  if (dc->st.mapMode != MM_ISOTROPIC) return;
  SIZE& w = dc->st.windowExt;
  SIZE& v = dc->st.viewportExt;
  if (w.cx == 0 || w.cy == 0) return;
  double sx = std::fabs(double(v.cx) / w.cx);
  double sy = std::fabs(double(v.cy) / w.cy);
  if (sx < sy) {
    int n = MulDiv(Abs(w.cy), Abs(v.cx), Abs(w.cx));
    v.cy = v.cy < 0 ? -n : n;
  } else if (sy < sx) {
    int n = MulDiv(Abs(w.cx), Abs(v.cy), Abs(w.cy));
    v.cx = v.cx < 0 ? -n : n;
  }
}

POINT To_Device(const DC* dc, int x, int y) {
  const DcState& s = dc->st;
  return {s.viewportOrg.x + MulDiv(x - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx),
          s.viewportOrg.y + MulDiv(y - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy)};
}

int Scale_X(const DC* dc, int v) {
  return MulDiv(v, Abs(dc->st.viewportExt.cx), Abs(dc->st.windowExt.cx));
}
int Scale_Y(const DC* dc, int v) {
  return MulDiv(v, Abs(dc->st.viewportExt.cy), Abs(dc->st.windowExt.cy));
}
int Unscale_X(const DC* dc, int v) {
  return MulDiv(v, Abs(dc->st.windowExt.cx), Abs(dc->st.viewportExt.cx));
}
int Unscale_Y(const DC* dc, int v) {
  return MulDiv(v, Abs(dc->st.windowExt.cy), Abs(dc->st.viewportExt.cy));
}
// The same without rounding; an empty viewport extent gives -1, as MulDiv does.
double Unscale_F(double v, int window_ext, int viewport_ext) {
  return viewport_ext == 0 ? -1.0 : v * Abs(window_ext) / Abs(viewport_ext);
}

DevPen Device_Pen(const DC* dc) {
  DevPen p;
  p.style = dc->st.pen.lopnStyle;
  p.width = dc->st.pen.lopnWidth.x == 0 ? 0 : std::max(1, Scale_X(dc, dc->st.pen.lopnWidth.x));
  p.color = dc->st.pen.lopnColor;
  return p;
}

DevBrush Device_Brush(const DC* dc) {
  DevBrush b;
  b.style = dc->st.brush.lbStyle;
  b.color = dc->st.brush.lbColor;
  b.hatch = dc->st.brush.lbHatch;
  return b;
}

LOGFONT Device_Font(const DC* dc) {
  LOGFONT f = dc->st.font;
  if (dc->recording) return f;
  int h = Scale_Y(dc, Abs(f.lfHeight));
  f.lfHeight = f.lfHeight < 0 ? -h : h;
  f.lfWidth = Scale_X(dc, Abs(f.lfWidth));
  return f;
}

RECT Device_Rect(const DC* dc, int l, int t, int r, int b) {
  POINT a = To_Device(dc, l, t);
  POINT c = To_Device(dc, r, b);
  return {a.x, a.y, c.x, c.y};
}

Surface* Measurer(const DC* dc) { return dc->recording ? dc->reference : dc->surface; }

void Push_Clip(DC* dc) {
  if (dc->surface) dc->surface->SetClip(dc->st.clipOn, dc->st.clip);
}

}  // namespace

bool IsValidDC(HDC dc) { return dc != nullptr && dc->magic == kDcMagic; }

HDC CreateSurfaceDC(Surface* surface, int dpiX, int dpiY) {
  if (surface == nullptr) return nullptr;
  HDC dc = New_DC();
  dc->surface = surface;
  dc->dpi = {dpiX > 0 ? dpiX : 96, dpiY > 0 ? dpiY : 96};
  return dc;
}

HDC CreateMetaFile(HDC reference) {
  HDC dc = New_DC();
  dc->recording = true;
  if (IsValidDC(reference)) {
    dc->reference = reference->recording ? reference->reference : reference->surface;
    dc->dpi = reference->dpi;
  }
  dc->bits.assign(rec::kHeaderBytes, 0);
  return dc;
}

bool DeleteDC(HDC dc) {
  if (!IsValidDC(dc)) return false;
  Unregister(dc);
  dc->magic = 0;
  delete dc;
  return true;
}

int SetMapMode(HDC dc, int mode) {
  if (!IsValidDC(dc) || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  int old = dc->st.mapMode;
  if (dc->recording) rec::Emit(dc, META_SETMAPMODE, {mode});
  dc->st.mapMode = mode;
  Apply_Fixed_Extents(dc);
  Adjust_Isotropic(dc);
  return old;
}

int GetMapMode(HDC dc) { return IsValidDC(dc) ? dc->st.mapMode : 0; }

bool SetWindowOrgEx(HDC dc, int x, int y, POINT* old) {
  if (!IsValidDC(dc)) return false;
  if (old) *old = dc->st.windowOrg;
  if (dc->recording) rec::Emit(dc, META_SETWINDOWORG, {y, x});
  dc->st.windowOrg = {x, y};
  return true;
}

bool SetViewportOrgEx(HDC dc, int x, int y, POINT* old) {
  if (!IsValidDC(dc)) return false;
  if (old) *old = dc->st.viewportOrg;
  if (dc->recording) rec::Emit(dc, META_SETVIEWPORTORG, {y, x});
  dc->st.viewportOrg = {x, y};
  return true;
}

bool SetWindowExtEx(HDC dc, int x, int y, SIZE* old) {
  if (!IsValidDC(dc)) return false;
  if (old) *old = dc->st.windowExt;
  if (dc->recording) {
    rec::Emit(dc, META_SETWINDOWEXT, {y, x});
    if (x != 0 && y != 0) dc->st.windowExt = {x, y};
    return true;
  }
  if (x == 0 || y == 0) return false;
  if (dc->st.mapMode != MM_ISOTROPIC && dc->st.mapMode != MM_ANISOTROPIC) return true;
  dc->st.windowExt = {x, y};
  Adjust_Isotropic(dc);
  return true;
}

bool SetViewportExtEx(HDC dc, int x, int y, SIZE* old) {
  if (!IsValidDC(dc)) return false;
  if (old) *old = dc->st.viewportExt;
  if (dc->recording) {
    rec::Emit(dc, META_SETVIEWPORTEXT, {y, x});
    if (x != 0 && y != 0) dc->st.viewportExt = {x, y};
    return true;
  }
  if (x == 0 || y == 0) return false;
  if (dc->st.mapMode != MM_ISOTROPIC && dc->st.mapMode != MM_ANISOTROPIC) return true;
  dc->st.viewportExt = {x, y};
  Adjust_Isotropic(dc);
  return true;
}

bool GetWindowOrgEx(HDC dc, POINT* p) {
  if (!IsValidDC(dc) || !p) return false;
  *p = dc->st.windowOrg;
  return true;
}
bool GetWindowExtEx(HDC dc, SIZE* s) {
  if (!IsValidDC(dc) || !s) return false;
  *s = dc->st.windowExt;
  return true;
}
bool GetViewportOrgEx(HDC dc, POINT* p) {
  if (!IsValidDC(dc) || !p) return false;
  *p = dc->st.viewportOrg;
  return true;
}
bool GetViewportExtEx(HDC dc, SIZE* s) {
  if (!IsValidDC(dc) || !s) return false;
  *s = dc->st.viewportExt;
  return true;
}

bool LPtoDP(HDC dc, POINT* pts, int n) {
  if (!IsValidDC(dc) || (n > 0 && !pts)) return false;
  for (int i = 0; i < n; ++i) pts[i] = To_Device(dc, pts[i].x, pts[i].y);
  return true;
}

bool DPtoLP(HDC dc, POINT* pts, int n) {
  if (!IsValidDC(dc) || (n > 0 && !pts)) return false;
  const DcState& s = dc->st;
  for (int i = 0; i < n; ++i) {
    pts[i] = {s.windowOrg.x + MulDiv(pts[i].x - s.viewportOrg.x, s.windowExt.cx, s.viewportExt.cx),
              s.windowOrg.y + MulDiv(pts[i].y - s.viewportOrg.y, s.windowExt.cy, s.viewportExt.cy)};
  }
  return true;
}

int SaveDC(HDC dc) {
  if (!IsValidDC(dc)) return 0;
  if (dc->recording) rec::Emit(dc, META_SAVEDC, {});
  dc->saved.push_back(dc->st);
  return int(dc->saved.size());
}

bool RestoreDC(HDC dc, int level) {
  if (!IsValidDC(dc)) return false;
  int count = int(dc->saved.size());
  int target = level < 0 ? count + level + 1 : level;  // the saved level to go back to
  if (target < 1 || target > count) return false;
  if (dc->recording) rec::Emit(dc, META_RESTOREDC, {level});
  dc->st = dc->saved[std::size_t(target - 1)];
  dc->saved.resize(std::size_t(target - 1));
  Push_Clip(dc);
  return true;
}

HGDIOBJ GetCurrentObject(HDC dc, ObjKind kind) {
  if (!IsValidDC(dc)) return nullptr;
  switch (kind) {
    case ObjKind::Pen: return dc->st.penHandle ? dc->st.penHandle : GetStockObject(BLACK_PEN);
    case ObjKind::Brush:
      return dc->st.brushHandle ? dc->st.brushHandle : GetStockObject(WHITE_BRUSH);
    case ObjKind::Font: return dc->st.fontHandle ? dc->st.fontHandle : GetStockObject(SYSTEM_FONT);
    default: return nullptr;
  }
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj) {
  if (!IsValidDC(dc) || !IsValidObject(obj)) return nullptr;
  if (obj->kind == ObjKind::None) return nullptr;
  HGDIOBJ previous = GetCurrentObject(dc, obj->kind);
  Hold(dc, obj);
  if (dc->recording) {
    auto it = std::find(dc->objectSlots.begin(), dc->objectSlots.end(), obj);
    std::size_t slot;
    if (it != dc->objectSlots.end()) {
      slot = std::size_t(it - dc->objectSlots.begin());
    } else {
      auto free = std::find(dc->objectSlots.begin(), dc->objectSlots.end(), nullptr);
      slot = std::size_t(free - dc->objectSlots.begin());
      if (slot >= 0xFFFF) return nullptr;
      if (free == dc->objectSlots.end()) dc->objectSlots.push_back(obj); else *free = obj;
      dc->maxObjects = std::max<std::uint16_t>(dc->maxObjects, std::uint16_t(dc->objectSlots.size()));
      rec::Emit_Create(dc, obj);
    }
    rec::Emit(dc, META_SELECTOBJECT, {int(slot)});
  }
  switch (obj->kind) {
    case ObjKind::Pen: dc->st.pen = obj->pen; dc->st.penHandle = obj; break;
    case ObjKind::Brush: dc->st.brush = obj->brush; dc->st.brushHandle = obj; break;
    case ObjKind::Font: dc->st.font = obj->font; dc->st.fontHandle = obj; break;
    default: break;
  }
  return previous;
}

unsigned SetTextAlign(HDC dc, unsigned align) {
  if (!IsValidDC(dc)) return GDI_ERROR;
  unsigned old = dc->st.textAlign;
  if (dc->recording) rec::Emit(dc, META_SETTEXTALIGN, {int(align & 0xFFFF)});
  dc->st.textAlign = align;
  return old;
}

unsigned GetTextAlign(HDC dc) { return IsValidDC(dc) ? dc->st.textAlign : GDI_ERROR; }

int SetBkMode(HDC dc, int mode) {
  if (!IsValidDC(dc) || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = dc->st.bkMode;
  if (dc->recording) rec::Emit(dc, META_SETBKMODE, {mode});
  dc->st.bkMode = mode;
  return old;
}

COLORREF SetBkColor(HDC dc, COLORREF c) {
  if (!IsValidDC(dc)) return 0xFFFFFFFFu;
  COLORREF old = dc->st.bkColor;
  if (dc->recording) rec::Emit(dc, META_SETBKCOLOR, {int(c & 0xFFFF), int(c >> 16)});
  dc->st.bkColor = c;
  return old;
}

COLORREF SetTextColor(HDC dc, COLORREF c) {
  if (!IsValidDC(dc)) return 0xFFFFFFFFu;
  COLORREF old = dc->st.textColor;
  if (dc->recording) rec::Emit(dc, META_SETTEXTCOLOR, {int(c & 0xFFFF), int(c >> 16)});
  dc->st.textColor = c;
  return old;
}

int SetPolyFillMode(HDC dc, int mode) {
  if (!IsValidDC(dc) || (mode != ALTERNATE && mode != WINDING)) return 0;
  int old = dc->st.polyFillMode;
  if (dc->recording) rec::Emit(dc, META_SETPOLYFILLMODE, {mode});
  dc->st.polyFillMode = mode;
  return old;
}

bool MoveToEx(HDC dc, int x, int y, POINT* old) {
  if (!IsValidDC(dc)) return false;
  if (old) *old = dc->st.current;
  if (dc->recording) rec::Emit(dc, META_MOVETO, {y, x});
  dc->st.current = {x, y};
  return true;
}

bool LineTo(HDC dc, int x, int y) {
  if (!IsValidDC(dc)) return false;
  if (dc->recording) {
    rec::Emit(dc, META_LINETO, {y, x});
  } else {
    POINT pts[2] = {To_Device(dc, dc->st.current.x, dc->st.current.y), To_Device(dc, x, y)};
    dc->surface->Polyline(pts, 2, Device_Pen(dc));
  }
  dc->st.current = {x, y};
  return true;
}

bool Rectangle(HDC dc, int left, int top, int right, int bottom) {
  if (!IsValidDC(dc)) return false;
  if (dc->recording) {
    rec::Emit(dc, META_RECTANGLE, {bottom, right, top, left});
  } else {
    dc->surface->Rectangle(Device_Rect(dc, left, top, right, bottom), Device_Pen(dc),
                           Device_Brush(dc));
  }
  return true;
}

bool Ellipse(HDC dc, int left, int top, int right, int bottom) {
  if (!IsValidDC(dc)) return false;
  if (dc->recording) {
    rec::Emit(dc, META_ELLIPSE, {bottom, right, top, left});
  } else {
    dc->surface->Ellipse(Device_Rect(dc, left, top, right, bottom), Device_Pen(dc),
                         Device_Brush(dc));
  }
  return true;
}

bool RoundRect(HDC dc, int left, int top, int right, int bottom, int w, int h) {
  if (!IsValidDC(dc)) return false;
  if (dc->recording) {
    rec::Emit(dc, META_ROUNDRECT, {h, w, bottom, right, top, left});
  } else {
    dc->surface->RoundRect(Device_Rect(dc, left, top, right, bottom), Scale_X(dc, Abs(w)),
                           Scale_Y(dc, Abs(h)), Device_Pen(dc), Device_Brush(dc));
  }
  return true;
}

namespace {
bool Poly(HDC dc, const POINT* pts, int n, bool closed) {
  if (!IsValidDC(dc) || n < 0 || (n > 0 && !pts) || n > 0x7FFF) return false;
  if (n < 2) return n == 0 ? false : true;
  if (dc->recording) {
    std::vector<int> p;
    p.reserve(std::size_t(2 * n + 1));
    p.push_back(n);
    for (int i = 0; i < n; ++i) {
      p.push_back(pts[i].x);
      p.push_back(pts[i].y);
    }
    rec::Emit(dc, closed ? META_POLYGON : META_POLYLINE, p);
    return true;
  }
  std::vector<POINT> dev(pts, pts + n);
  for (auto& q : dev) q = To_Device(dc, q.x, q.y);
  if (closed) {
    dc->surface->Polygon(dev.data(), n, dc->st.polyFillMode, Device_Pen(dc), Device_Brush(dc));
  } else {
    dc->surface->Polyline(dev.data(), n, Device_Pen(dc));
  }
  return true;
}
}  // namespace

bool Polyline(HDC dc, const POINT* pts, int n) { return Poly(dc, pts, n, false); }
bool Polygon(HDC dc, const POINT* pts, int n) { return Poly(dc, pts, n, true); }

bool ExtTextOut(HDC dc, int x, int y, unsigned options, const RECT* rect, std::string_view text,
                const int* dx) {
  if (!IsValidDC(dc) || text.size() > 0x7FFF) return false;
  bool useCp = (dc->st.textAlign & TA_UPDATECP) != 0;
  if (useCp) { x = dc->st.current.x; y = dc->st.current.y; }
  if (dc->recording) {
    rec::Emit_Text(dc, x, y, options, rect, text, dx);
  } else {
    DevText t;
    t.at = To_Device(dc, x, y);
    t.align = dc->st.textAlign & ~TA_UPDATECP;
    t.text = std::string(text);
    if (dx) {
      for (std::size_t i = 0; i < text.size(); ++i) t.dx.push_back(Scale_X(dc, dx[i]));
    }
    t.font = Device_Font(dc);
    t.textColor = dc->st.textColor;
    t.bkMode = dc->st.bkMode;
    t.bkColor = dc->st.bkColor;
    if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
      t.opaqueRect = (options & ETO_OPAQUE) != 0;
      t.clipRect = (options & ETO_CLIPPED) != 0;
      t.rect = Device_Rect(dc, rect->left, rect->top, rect->right, rect->bottom);
    }
    dc->surface->Text(t);
  }
  if (useCp) {
    SIZE s{};
    GetTextExtentPoint32(dc, text, &s);
    dc->st.current.x += s.cx;
  }
  return true;
}

bool TextOut(HDC dc, int x, int y, std::string_view text) {
  if (!IsValidDC(dc) || text.size() > 0x7FFF) return false;
  if (dc->recording && (dc->st.textAlign & TA_UPDATECP) == 0) {
    rec::Emit_TextOut(dc, x, y, text);
    return true;
  }
  return ExtTextOut(dc, x, y, 0, nullptr, text, nullptr);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  if (!IsValidDC(dc)) return 0;
  if (dc->recording) {
    rec::Emit(dc, META_INTERSECTCLIPRECT, {bottom, right, top, left});
    return 2;
  }
  RECT r = Device_Rect(dc, left, top, right, bottom);
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  if (dc->st.clipOn) {
    r.left = std::max(r.left, dc->st.clip.left);
    r.top = std::max(r.top, dc->st.clip.top);
    r.right = std::min(r.right, dc->st.clip.right);
    r.bottom = std::min(r.bottom, dc->st.clip.bottom);
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
  }
  dc->st.clipOn = true;
  dc->st.clip = r;
  Push_Clip(dc);
  return (r.right > r.left && r.bottom > r.top) ? 2 : 1;
}

bool GetTextExtentPoint32(HDC dc, std::string_view text, SIZE* size) {
  if (!IsValidDC(dc) || !size) return false;
  Surface* m = Measurer(dc);
  LOGFONT f = Device_Font(dc);
  SIZE s = m ? m->MeasureText(f, text) : Model_Measure_Text(f, text);
  if (!dc->recording) s = {Unscale_X(dc, s.cx), Unscale_Y(dc, s.cy)};
  *size = s;
  return true;
}

bool GetTextExtentPointF(HDC dc, std::string_view text, SIZEF* size) {
  if (!IsValidDC(dc) || !size) return false;
  Surface* m = Measurer(dc);
  LOGFONT f = Device_Font(dc);
  SIZEF s = m ? m->MeasureTextF(f, text) : Whole_Measure(Model_Measure_Text(f, text));
  if (!dc->recording)
    s = {Unscale_F(s.cx, dc->st.windowExt.cx, dc->st.viewportExt.cx), Unscale_F(s.cy, dc->st.windowExt.cy, dc->st.viewportExt.cy)};
  *size = s;
  return true;
}

bool GetTextMetrics(HDC dc, TEXTMETRIC* tm) {
  if (!IsValidDC(dc) || !tm) return false;
  Surface* m = Measurer(dc);
  LOGFONT f = Device_Font(dc);
  TEXTMETRIC t = m ? m->Metrics(f) : Model_Metrics(f);
  if (!dc->recording) {
    t.tmHeight = Unscale_Y(dc, t.tmHeight);
    t.tmAscent = Unscale_Y(dc, t.tmAscent);
    t.tmDescent = Unscale_Y(dc, t.tmDescent);
    t.tmInternalLeading = Unscale_Y(dc, t.tmInternalLeading);
    t.tmExternalLeading = Unscale_Y(dc, t.tmExternalLeading);
    t.tmAveCharWidth = Unscale_X(dc, t.tmAveCharWidth);
    t.tmMaxCharWidth = Unscale_X(dc, t.tmMaxCharWidth);
  }
  *tm = t;
  return true;
}

std::string GetTextFace(HDC dc) {
  if (!IsValidDC(dc)) return {};
  Surface* m = Measurer(dc);
  LOGFONT f = Device_Font(dc);
  return m ? m->FaceName(f) : std::string(f.lfFaceName);
}

std::string Surface::FaceName(const LOGFONT& font) { return std::string(font.lfFaceName); }

SIZEF Surface::MeasureTextF(const LOGFONT& font, std::string_view text) {
  return Whole_Measure(MeasureText(font, text));
}

// ---------------------------------------------------------------------------------------------
// Model metrics.
namespace {
struct ModelCell {
  int height, internal, em, ascent, descent, avg;
};
ModelCell Model_Cell(const LOGFONT& font) {
  ModelCell c{};
  int h = font.lfHeight;
  if (h == 0) h = -12;
  if (h < 0) {
    c.em = -h;
    c.internal = (c.em * 15 + 50) / 100;
    c.height = c.em + c.internal;
  } else {
    c.height = h;
    c.internal = (h * 13 + 50) / 100;
    c.em = h - c.internal;
  }
  c.ascent = (c.height * 8 + 5) / 10;
  c.descent = c.height - c.ascent;
  c.avg = font.lfWidth > 0 ? font.lfWidth : std::max(1, (c.em + 1) / 2);
  return c;
}
}  // namespace

SIZE Model_Measure_Text(const LOGFONT& font, std::string_view text) {
  ModelCell c = Model_Cell(font);
  return {int(text.size()) * c.avg, c.height};
}

TEXTMETRIC Model_Metrics(const LOGFONT& font) {
  ModelCell c = Model_Cell(font);
  TEXTMETRIC t;
  t.tmHeight = c.height;
  t.tmAscent = c.ascent;
  t.tmDescent = c.descent;
  t.tmInternalLeading = c.internal;
  t.tmAveCharWidth = c.avg;
  t.tmMaxCharWidth = c.avg * 2;
  t.tmWeight = font.lfWeight == 0 ? FW_NORMAL : font.lfWeight;
  t.tmItalic = font.lfItalic;
  t.tmUnderlined = font.lfUnderline;
  t.tmStruckOut = font.lfStrikeOut;
  t.tmPitchAndFamily = std::uint8_t(font.lfPitchAndFamily | TMPF_TRUETYPE);
  t.tmCharSet = font.lfCharSet;
  return t;
}

}  // namespace draw
