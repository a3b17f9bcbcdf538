// Memory metafiles: record encoding, the heap blocks behind metafile handles, enumeration and
// playback, the record trace and placeable metafile files.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/draw/draw.h"
#include "platform/draw/metarec.h"

namespace draw {

// ---------------------------------------------------------------------------------------------
// Record encoding.
namespace rec {
namespace {

void Put16(std::vector<std::uint8_t>& b, unsigned v) {
  b.push_back(std::uint8_t(v & 255));
  b.push_back(std::uint8_t((v >> 8) & 255));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
unsigned Word(int v) { return unsigned(std::clamp(v, -32768, 65535)) & 0xFFFF; }

void Put_Record(DC* dc, std::uint16_t function, const std::vector<unsigned>& words) {
  std::uint32_t size = std::uint32_t(3 + words.size());
  Put32(dc->bits, size);
  Put16(dc->bits, function);
  for (unsigned w : words) Put16(dc->bits, w);
  dc->maxRecord = std::max(dc->maxRecord, size);
}

void Put_String(std::vector<unsigned>& w, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned lo = std::uint8_t(text[i]);
    unsigned hi = i + 1 < text.size() ? std::uint8_t(text[i + 1]) : 0u;
    w.push_back(lo | (hi << 8));
  }
}

}  // namespace

void Emit(DC* dc, std::uint16_t function, std::initializer_list<int> params) {
  std::vector<unsigned> w;
  for (int v : params) w.push_back(Word(v));
  Put_Record(dc, function, w);
}

void Emit(DC* dc, std::uint16_t function, const std::vector<int>& params) {
  std::vector<unsigned> w;
  w.reserve(params.size());
  for (int v : params) w.push_back(Word(v));
  Put_Record(dc, function, w);
}

void Emit_Create(DC* dc, const GdiObject* obj) {
  std::vector<unsigned> w;
  switch (obj->kind) {
    case ObjKind::Pen:
      w = {Word(obj->pen.lopnStyle), Word(obj->pen.lopnWidth.x), Word(obj->pen.lopnWidth.y),
           obj->pen.lopnColor & 0xFFFF, obj->pen.lopnColor >> 16};
      Put_Record(dc, META_CREATEPENINDIRECT, w);
      break;
    case ObjKind::Brush:
      w = {Word(obj->brush.lbStyle), obj->brush.lbColor & 0xFFFF, obj->brush.lbColor >> 16,
           Word(obj->brush.lbHatch)};
      Put_Record(dc, META_CREATEBRUSHINDIRECT, w);
      break;
    case ObjKind::Font: {
      const LOGFONT& f = obj->font;
      w = {Word(f.lfHeight), Word(f.lfWidth), Word(f.lfEscapement), Word(f.lfOrientation),
           Word(f.lfWeight), unsigned(f.lfItalic) | (unsigned(f.lfUnderline) << 8),
           unsigned(f.lfStrikeOut) | (unsigned(f.lfCharSet) << 8),
           unsigned(f.lfOutPrecision) | (unsigned(f.lfClipPrecision) << 8),
           unsigned(f.lfQuality) | (unsigned(f.lfPitchAndFamily) << 8)};
      for (int i = 0; i < 32; i += 2) {
        w.push_back(unsigned(std::uint8_t(f.lfFaceName[i])) |
                    (unsigned(std::uint8_t(f.lfFaceName[i + 1])) << 8));
      }
      Put_Record(dc, META_CREATEFONTINDIRECT, w);
      break;
    }
    default: break;
  }
}

void Emit_TextOut(DC* dc, int x, int y, std::string_view text) {
  std::vector<unsigned> w{unsigned(text.size())};
  Put_String(w, text);
  w.push_back(Word(y));
  w.push_back(Word(x));
  Put_Record(dc, META_TEXTOUT, w);
}

void Emit_Text(DC* dc, int x, int y, unsigned options, const RECT* rect, std::string_view text,
               const int* dx) {
  std::vector<unsigned> w{Word(y), Word(x), unsigned(text.size()), options & 0xFFFF};
  if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
    RECT r = rect ? *rect : RECT{};
    for (int v : {r.left, r.top, r.right, r.bottom}) w.push_back(Word(v));
  }
  Put_String(w, text);
  if (dx) {
    for (std::size_t i = 0; i < text.size(); ++i) w.push_back(Word(dx[i]));
  }
  Put_Record(dc, META_EXTTEXTOUT, w);
}

Params::Params(const METARECORD* r) {
  auto* b = reinterpret_cast<const std::uint8_t*>(r);
  std::uint32_t size = U32(b);
  p_ = b + 6;
  n_ = size >= 3 ? size - 3 : 0;
}

LOGPEN Decode_Pen(const Params& p) {
  LOGPEN lp;
  lp.lopnStyle = int(p.U(0));
  lp.lopnWidth = {p.S(1), p.S(2)};
  if (lp.lopnWidth.x < 0) lp.lopnWidth.x = 0;
  lp.lopnColor = p.Color(3) & 0xFFFFFF;
  return lp;
}

LOGBRUSH Decode_Brush(const Params& p) {
  LOGBRUSH lb;
  lb.lbStyle = int(p.U(0));
  lb.lbColor = p.Color(1) & 0xFFFFFF;
  lb.lbHatch = int(p.U(3));
  return lb;
}

LOGFONT Decode_Font(const Params& p) {
  LOGFONT f;
  f.lfHeight = p.S(0);
  f.lfWidth = p.S(1);
  f.lfEscapement = p.S(2);
  f.lfOrientation = p.S(3);
  f.lfWeight = p.S(4);
  f.lfItalic = std::uint8_t(p.U(5) & 255);
  f.lfUnderline = std::uint8_t(p.U(5) >> 8);
  f.lfStrikeOut = std::uint8_t(p.U(6) & 255);
  f.lfCharSet = std::uint8_t(p.U(6) >> 8);
  f.lfOutPrecision = std::uint8_t(p.U(7) & 255);
  f.lfClipPrecision = std::uint8_t(p.U(7) >> 8);
  f.lfQuality = std::uint8_t(p.U(8) & 255);
  f.lfPitchAndFamily = std::uint8_t(p.U(8) >> 8);
  std::size_t n = std::min<std::size_t>(p.ByteCount(9), 31);
  if (n > 0) std::memcpy(f.lfFaceName, p.Bytes(9), n);
  f.lfFaceName[n] = 0;
  return f;
}

}  // namespace rec

std::uint32_t Record_Size(const METARECORD* r) {
  return rec::U32(reinterpret_cast<const std::uint8_t*>(r));
}
std::uint16_t Record_Function(const METARECORD* r) {
  return rec::U16(reinterpret_cast<const std::uint8_t*>(r) + 4);
}
int Record_Param(const METARECORD* r, std::size_t i) { return rec::Params(r).S(i); }

std::string_view Record_Name(std::uint16_t function) {
  switch (function) {
    case META_EOF: return "EOF";
    case META_SAVEDC: return "SAVEDC";
    case META_SETBKMODE: return "SETBKMODE";
    case META_SETMAPMODE: return "SETMAPMODE";
    case META_SETROP2: return "SETROP2";
    case META_SETPOLYFILLMODE: return "SETPOLYFILLMODE";
    case META_RESTOREDC: return "RESTOREDC";
    case META_SELECTOBJECT: return "SELECTOBJECT";
    case META_SETTEXTALIGN: return "SETTEXTALIGN";
    case META_DELETEOBJECT: return "DELETEOBJECT";
    case META_SETBKCOLOR: return "SETBKCOLOR";
    case META_SETTEXTCOLOR: return "SETTEXTCOLOR";
    case META_SETWINDOWORG: return "SETWINDOWORG";
    case META_SETWINDOWEXT: return "SETWINDOWEXT";
    case META_SETVIEWPORTORG: return "SETVIEWPORTORG";
    case META_SETVIEWPORTEXT: return "SETVIEWPORTEXT";
    case META_LINETO: return "LINETO";
    case META_MOVETO: return "MOVETO";
    case META_POLYGON: return "POLYGON";
    case META_POLYLINE: return "POLYLINE";
    case META_INTERSECTCLIPRECT: return "INTERSECTCLIPRECT";
    case META_ELLIPSE: return "ELLIPSE";
    case META_RECTANGLE: return "RECTANGLE";
    case META_TEXTOUT: return "TEXTOUT";
    case META_ROUNDRECT: return "ROUNDRECT";
    case META_EXTTEXTOUT: return "EXTTEXTOUT";
    case META_CREATEPALETTE: return "CREATEPALETTE";
    case META_CREATEPATTERNBRUSH: return "CREATEPATTERNBRUSH";
    case META_CREATEPENINDIRECT: return "CREATEPENINDIRECT";
    case META_CREATEFONTINDIRECT: return "CREATEFONTINDIRECT";
    case META_CREATEBRUSHINDIRECT: return "CREATEBRUSHINDIRECT";
    default: return "";
  }
}

// ---------------------------------------------------------------------------------------------
// Metafile blocks.
namespace {

HMETAFILE Make_Block(const std::uint8_t* bits, std::size_t n) {
  void* mem = std::malloc(sizeof(MetaFileBlock) + n);
  if (!mem) return nullptr;
  auto* mf = static_cast<MetaFileBlock*>(mem);
  mf->magic = kMetaFileMagic;
  mf->bytes = std::uint32_t(n);
  std::memcpy(mf->Bits(), bits, n);
  return mf;
}

void Set16(std::uint8_t* p, unsigned v) {
  p[0] = std::uint8_t(v & 255);
  p[1] = std::uint8_t((v >> 8) & 255);
}
void Set32(std::uint8_t* p, std::uint32_t v) {
  Set16(p, v & 0xFFFF);
  Set16(p + 2, v >> 16);
}

// Checks the header and the record chain. Gives the length up to and including the closing
// record (0 when malformed), whether the closing record is there, and the largest record.
std::size_t Check_Bits(const std::uint8_t* bits, std::size_t n, bool* hasEof,
                       std::uint32_t* maxRecord, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return std::size_t(0);
  };
  *hasEof = false;
  *maxRecord = 0;
  if (n < rec::kHeaderBytes) return fail("the file is too short for a metafile header");
  unsigned type = rec::U16(bits), headerWords = rec::U16(bits + 2), version = rec::U16(bits + 4);
  if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300)) {
    return fail("the metafile header is not valid");
  }
  std::size_t pos = rec::kHeaderBytes;
  while (pos < n) {
    if (n - pos < 6) return fail("a metafile record is cut short");
    std::uint32_t size = rec::U32(bits + pos);
    if (size < 3 || size > (n - pos) / 2) return fail("a metafile record has a wrong size");
    std::uint16_t fn = rec::U16(bits + pos + 4);
    *maxRecord = std::max(*maxRecord, size);
    pos += std::size_t(size) * 2;
    if (fn == META_EOF) {
      *hasEof = true;
      break;
    }
  }
  return pos;
}

}  // namespace

HMETAFILE CloseMetaFile(HDC dc) {
  if (!IsValidDC(dc) || !dc->recording) return nullptr;
  rec::Emit(dc, META_EOF, {});
  std::uint8_t* h = dc->bits.data();
  Set16(h, 1);
  Set16(h + 2, 9);
  Set16(h + 4, 0x0300);
  Set32(h + 6, std::uint32_t(dc->bits.size() / 2));
  Set16(h + 10, dc->maxObjects);
  Set32(h + 12, dc->maxRecord);
  Set16(h + 16, 0);
  HMETAFILE mf = Make_Block(dc->bits.data(), dc->bits.size());
  DeleteDC(dc);
  return mf;
}

bool IsValidMetaFile(HMETAFILE mf) { return mf != nullptr && mf->magic == kMetaFileMagic; }

bool DeleteMetaFile(HMETAFILE mf) {
  if (!IsValidMetaFile(mf)) return false;
  mf->magic = 0;
  std::free(mf);
  return true;
}

HMETAFILE SetMetaFileBitsEx(std::size_t n, const std::uint8_t* bits) {
  if (!bits) return nullptr;
  bool hasEof = false;
  std::uint32_t maxRecord = 0;
  std::size_t len = Check_Bits(bits, n, &hasEof, &maxRecord, nullptr);
  if (len == 0) return nullptr;
  std::vector<std::uint8_t> copy(bits, bits + len);
  if (!hasEof) {
    const std::uint8_t eof[6] = {3, 0, 0, 0, 0, 0};
    copy.insert(copy.end(), eof, eof + 6);
    maxRecord = std::max<std::uint32_t>(maxRecord, 3);
  }
  Set32(copy.data() + 6, std::uint32_t(copy.size() / 2));
  Set32(copy.data() + 12, maxRecord);
  return Make_Block(copy.data(), copy.size());
}

std::size_t GetMetaFileBitsEx(HMETAFILE mf, std::size_t n, std::uint8_t* out) {
  if (!IsValidMetaFile(mf)) return 0;
  if (n == 0 || !out) return mf->bytes;
  if (n < mf->bytes) return 0;
  std::memcpy(out, mf->Bits(), mf->bytes);
  return mf->bytes;
}

HMETAFILE CopyMetaFile(HMETAFILE mf) {
  if (!IsValidMetaFile(mf)) return nullptr;
  return Make_Block(mf->Bits(), mf->bytes);
}

int MetaFile_Object_Count(HMETAFILE mf) {
  if (!IsValidMetaFile(mf) || mf->bytes < rec::kHeaderBytes) return 0;
  return rec::U16(mf->Bits() + 10);
}

// ---------------------------------------------------------------------------------------------
// Playback.
namespace {

bool Is_Object_Record(std::uint16_t fn) {
  return fn == META_CREATEPENINDIRECT || fn == META_CREATEBRUSHINDIRECT ||
         fn == META_CREATEFONTINDIRECT || fn == META_CREATEPALETTE ||
         fn == META_CREATEPATTERNBRUSH || fn == 0x0142 /* DIBCREATEPATTERNBRUSH */ ||
         fn == 0x06FF /* CREATEREGION */;
}

void Store(HANDLETABLE* table, HGDIOBJ obj) {
  auto& t = table->objectHandle;
  auto free = std::find(t.begin(), t.end(), nullptr);
  if (free != t.end()) *free = obj; else t.push_back(obj);
}

std::string Record_String(const rec::Params& p, std::size_t word, std::size_t count) {
  std::size_t avail = p.ByteCount(word);
  count = std::min(count, avail);
  return std::string(reinterpret_cast<const char*>(p.Bytes(word)), count);
}

}  // namespace

bool PlayMetaFileRecord(HDC dc, HANDLETABLE* table, const METARECORD* record, int /*nObj*/) {
  if (!IsValidDC(dc) || !table || !record) return false;
  rec::Params p(record);
  std::uint16_t fn = Record_Function(record);
  std::size_t n = p.count();
  if (Is_Object_Record(fn)) {
    HGDIOBJ obj = nullptr;
    if (fn == META_CREATEPENINDIRECT) obj = CreatePenIndirect(rec::Decode_Pen(p));
    else if (fn == META_CREATEBRUSHINDIRECT) obj = CreateBrushIndirect(rec::Decode_Brush(p));
    else if (fn == META_CREATEFONTINDIRECT) obj = CreateFontIndirect(rec::Decode_Font(p));
    else {
      // Kinds this layer does not draw with still take their slot, so later indexes match.
      obj = new GdiObject;
      obj->magic = 0x4B56474Fu;
      obj->kind = ObjKind::None;
    }
    Store(table, obj);
    return true;
  }
  switch (fn) {
    case META_SAVEDC: return SaveDC(dc) != 0;
    case META_RESTOREDC: return RestoreDC(dc, p.S(0));
    case META_SETMAPMODE: return SetMapMode(dc, p.S(0)) != 0;
    case META_SETWINDOWORG: return SetWindowOrgEx(dc, p.S(1), p.S(0));
    case META_SETWINDOWEXT: return SetWindowExtEx(dc, p.S(1), p.S(0));
    case META_SETVIEWPORTORG: return SetViewportOrgEx(dc, p.S(1), p.S(0));
    case META_SETVIEWPORTEXT: return SetViewportExtEx(dc, p.S(1), p.S(0));
    case META_SETBKMODE: return SetBkMode(dc, int(p.U(0))) != 0;
    case META_SETTEXTALIGN: return SetTextAlign(dc, p.U(0)) != GDI_ERROR;
    case META_SETBKCOLOR: SetBkColor(dc, p.Color(0) & 0xFFFFFF); return true;
    case META_SETTEXTCOLOR: SetTextColor(dc, p.Color(0) & 0xFFFFFF); return true;
    case META_SETPOLYFILLMODE: return SetPolyFillMode(dc, int(p.U(0))) != 0;
    case META_SETROP2: dc->st.rop2 = int(p.U(0)); return true;
    case META_MOVETO: return MoveToEx(dc, p.S(1), p.S(0));
    case META_LINETO: return LineTo(dc, p.S(1), p.S(0));
    case META_RECTANGLE: return Rectangle(dc, p.S(3), p.S(2), p.S(1), p.S(0));
    case META_ELLIPSE: return Ellipse(dc, p.S(3), p.S(2), p.S(1), p.S(0));
    case META_ROUNDRECT: return RoundRect(dc, p.S(5), p.S(4), p.S(3), p.S(2), p.S(1), p.S(0));
    case META_INTERSECTCLIPRECT:
      return IntersectClipRect(dc, p.S(3), p.S(2), p.S(1), p.S(0)) != 0;
    case META_POLYGON:
    case META_POLYLINE: {
      std::size_t count = p.U(0);
      if (n < 1 + 2 * count) return false;
      std::vector<POINT> pts(count);
      for (std::size_t i = 0; i < count; ++i) pts[i] = {p.S(1 + 2 * i), p.S(2 + 2 * i)};
      return fn == META_POLYGON ? Polygon(dc, pts.data(), int(count))
                                : Polyline(dc, pts.data(), int(count));
    }
    case META_TEXTOUT: {
      std::size_t count = p.U(0);
      std::size_t words = (count + 1) / 2;
      if (n < 1 + words + 2) return false;
      std::string text = Record_String(p, 1, count);
      return TextOut(dc, p.S(2 + words), p.S(1 + words), text);
    }
    case META_EXTTEXTOUT: {
      if (n < 4) return false;
      int y = p.S(0), x = p.S(1);
      std::size_t count = p.U(2);
      unsigned options = p.U(3);
      std::size_t at = 4;
      RECT r{};
      bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
      if (hasRect) {
        if (n < 8) return false;
        r = {p.S(4), p.S(5), p.S(6), p.S(7)};
        at = 8;
      }
      std::size_t words = (count + 1) / 2;
      if (n < at + words) return false;
      std::string text = Record_String(p, at, count);
      std::vector<int> dx;
      if (n >= at + words + count && count > 0) {
        for (std::size_t i = 0; i < count; ++i) dx.push_back(p.S(at + words + i));
      }
      return ExtTextOut(dc, x, y, options, hasRect ? &r : nullptr, text,
                        dx.empty() ? nullptr : dx.data());
    }
    case META_SELECTOBJECT: {
      std::size_t i = p.U(0);
      auto& t = table->objectHandle;
      if (i >= t.size() || t[i] == nullptr) return false;
      if (t[i]->kind == ObjKind::None) return true;
      return SelectObject(dc, t[i]) != nullptr;
    }
    case META_DELETEOBJECT: {
      std::size_t i = p.U(0);
      auto& t = table->objectHandle;
      if (i >= t.size() || t[i] == nullptr) return false;
      HGDIOBJ obj = t[i];
      t[i] = nullptr;
      if (obj->kind == ObjKind::None) {
        obj->magic = 0;
        delete obj;
        return true;
      }
      return DeleteObject(obj);
    }
    default: return true;  // records this layer does not draw
  }
}

bool EnumMetaFile(HDC dc, HMETAFILE mf, MFENUMPROC proc, std::intptr_t data) {
  if (!IsValidDC(dc) || !IsValidMetaFile(mf) || !proc) return false;
  const std::uint8_t* bits = mf->Bits();
  std::size_t n = mf->bytes;
  if (n < rec::kHeaderBytes) return false;
  int nObj = rec::U16(bits + 10);
  HANDLETABLE table;
  table.objectHandle.assign(std::size_t(nObj), nullptr);
  HGDIOBJ oldPen = dc->st.penHandle, oldBrush = dc->st.brushHandle, oldFont = dc->st.fontHandle;
  DcState before = dc->st;
  std::size_t pos = rec::kHeaderBytes;
  while (pos + 6 <= n) {
    auto* r = reinterpret_cast<const METARECORD*>(bits + pos);
    std::uint32_t size = Record_Size(r);
    if (size < 3 || size > (n - pos) / 2) break;
    if (Record_Function(r) == META_EOF) break;
    if (proc(dc, &table, r, nObj, data) == 0) break;
    pos += std::size_t(size) * 2;
  }
  // Put back the objects the context had, then free what the records made.
  for (HGDIOBJ old : {oldPen, oldBrush, oldFont}) {
    if (IsValidObject(old)) SelectObject(dc, old);
  }
  // A kind the context had no object of goes back to its earlier logical values.
  auto inTable = [&](HGDIOBJ h) {
    return h != nullptr &&
           std::find(table.objectHandle.begin(), table.objectHandle.end(), h) !=
               table.objectHandle.end();
  };
  if (inTable(dc->st.penHandle)) { dc->st.pen = before.pen; dc->st.penHandle = oldPen; }
  if (inTable(dc->st.brushHandle)) { dc->st.brush = before.brush; dc->st.brushHandle = oldBrush; }
  if (inTable(dc->st.fontHandle)) { dc->st.font = before.font; dc->st.fontHandle = oldFont; }
  for (HGDIOBJ& o : table.objectHandle) {
    if (o == nullptr) continue;
    if (o->kind == ObjKind::None) {
      o->magic = 0;
      delete o;
    } else {
      DeleteObject(o);
    }
    o = nullptr;
  }
  return true;
}

namespace {
int Play_All(HDC dc, HANDLETABLE* t, const METARECORD* r, int nObj, std::intptr_t) {
  PlayMetaFileRecord(dc, t, r, nObj);
  return 1;
}
int Play_Keep_Mapping(HDC dc, HANDLETABLE* t, const METARECORD* r, int nObj, std::intptr_t) {
  std::uint16_t fn = Record_Function(r);
  if (fn != META_SETMAPMODE && fn != META_SETWINDOWEXT && fn != META_SETVIEWPORTEXT) {
    PlayMetaFileRecord(dc, t, r, nObj);
  }
  return 1;
}
}  // namespace

bool PlayMetaFile(HDC dc, HMETAFILE mf) { return EnumMetaFile(dc, mf, Play_All, 0); }
bool PlayMetaFileKeepMapping(HDC dc, HMETAFILE mf) {
  return EnumMetaFile(dc, mf, Play_Keep_Mapping, 0);
}

// ---------------------------------------------------------------------------------------------
// A picture written into a recording in the recording's own units.
namespace {
// The scaling of one picture while it is written into a recording: the picture's window (from its
// own records) onto the rectangle of the recording's units that it fills.
struct Picture_Scaling {
  double out_x = 0, out_y = 0, out_w = 0, out_h = 0;  // the recording's units the picture fills
  int org_x = 0, org_y = 0, ext_x = 1, ext_y = 1;
  bool has_ext = false;
  std::vector<std::array<int, 4>> saved;
  bool ok = true;
  double Sx() const { return has_ext && ext_x != 0 ? out_w / ext_x : 1.0; }
  double Sy() const { return has_ext && ext_y != 0 ? out_h / ext_y : 1.0; }
  std::uint16_t X(int v) const { return Word(std::lround(out_x + (v - org_x) * Sx())); }
  std::uint16_t Y(int v) const { return Word(std::lround(out_y + (v - org_y) * Sy())); }
  std::uint16_t W(int v) const { return Word(std::lround(v * std::fabs(Sx()))); }
  std::uint16_t H(int v) const { return Word(std::lround(v * std::fabs(Sy()))); }
  static std::uint16_t Word(long v) {
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp<long>(v, -32768, 32767)));
  }
};

int Write_Scaled_Record(HDC dc, HANDLETABLE* table, const METARECORD* r, int objects, std::intptr_t data) {
  Picture_Scaling& s = *reinterpret_cast<Picture_Scaling*>(data);
  const std::uint16_t fn = Record_Function(r);
  const std::size_t size = Record_Size(r);
  const std::size_t n = size >= 3 ? size - 3 : 0;
  auto P = [&](std::size_t i) { return Record_Param(r, i); };
  // The picture's own mapping becomes the scaling; its levels stay within it.
  switch (fn) {
    case META_SETMAPMODE:
    case META_SETVIEWPORTORG:
    case META_SETVIEWPORTEXT:
      return 1;
    case META_SETWINDOWORG:
      s.org_x = P(1);
      s.org_y = P(0);
      return 1;
    case META_SETWINDOWEXT:
      s.ext_x = P(1);
      s.ext_y = P(0);
      s.has_ext = true;
      return 1;
    case META_SAVEDC:
      s.saved.push_back({s.org_x, s.org_y, s.ext_x, s.ext_y});
      if (SaveDC(dc) == 0) s.ok = false;
      return 1;
    case META_RESTOREDC:
      // Only one level back is the picture's own.
      if (P(0) != -1 || s.saved.empty()) return 1;
      s.org_x = s.saved.back()[0];
      s.org_y = s.saved.back()[1];
      s.ext_x = s.saved.back()[2];
      s.ext_y = s.saved.back()[3];
      s.saved.pop_back();
      if (!RestoreDC(dc, -1)) s.ok = false;
      return 1;
    default:
      break;
  }
  // A copy of the record with its coordinates and sizes in the page's units.
  std::vector<std::uint16_t> words(size * 1 + 1, 0);
  std::memcpy(words.data(), r, size * 2);
  std::uint16_t* w = words.data() + 3;
  auto point = [&](std::size_t x_at, std::size_t y_at) {
    if (x_at < n && y_at < n) {
      const int x = P(x_at), y = P(y_at);
      w[x_at] = s.X(x);
      w[y_at] = s.Y(y);
    }
  };
  switch (fn) {
    case META_MOVETO:
    case META_LINETO:
      point(1, 0);
      break;
    case META_RECTANGLE:
    case META_ELLIPSE:
    case META_INTERSECTCLIPRECT:
      point(3, 2);
      point(1, 0);
      break;
    case META_ROUNDRECT:
      point(5, 4);
      point(3, 2);
      if (n > 1) {
        w[1] = s.W(P(1));
        w[0] = s.H(P(0));
      }
      break;
    case META_POLYGON:
    case META_POLYLINE:
      for (std::size_t i = 0; i < static_cast<std::size_t>(P(0) & 0xFFFF); ++i) point(1 + 2 * i, 2 + 2 * i);
      break;
    case META_TEXTOUT: {
      const std::size_t text_words = (static_cast<std::size_t>(P(0) & 0xFFFF) + 1) / 2;
      point(2 + text_words, 1 + text_words);
      break;
    }
    case META_EXTTEXTOUT: {
      if (n < 4) break;
      point(1, 0);
      const std::size_t count = static_cast<std::size_t>(P(2) & 0xFFFF);
      std::size_t at = 4;
      if ((P(3) & (ETO_OPAQUE | ETO_CLIPPED)) != 0) {
        point(4, 5);
        point(6, 7);
        at = 8;
      }
      const std::size_t dx = at + (count + 1) / 2;
      for (std::size_t i = 0; i < count && dx + i < n; ++i) w[dx + i] = s.W(P(dx + i));
      break;
    }
    case META_CREATEFONTINDIRECT:
      if (n > 1) {
        w[0] = s.H(P(0));  // the height keeps its sign (cell or character height)
        w[1] = s.W(P(1));
      }
      break;
    case META_CREATEPENINDIRECT:
      if (n > 1) w[1] = s.W(P(1));
      break;
    default:
      break;
  }
  if (!PlayMetaFileRecord(dc, table, reinterpret_cast<const METARECORD*>(words.data()), objects) &&
      fn != META_SELECTOBJECT && fn != META_DELETEOBJECT)
    s.ok = false;
  return 1;
}
}  // namespace


bool Record_Picture(HDC recording, HMETAFILE picture, double x, double y, double width, double height) {
  Picture_Scaling s;
  s.out_x = x;
  s.out_y = y;
  s.out_w = width;
  s.out_h = height;
  const bool ok = EnumMetaFile(recording, picture, Write_Scaled_Record, reinterpret_cast<std::intptr_t>(&s)) && s.ok;
  // A level the picture left open is closed with it.
  for (std::size_t k = 0; k < s.saved.size(); ++k) RestoreDC(recording, -1);
  return ok;
}

// ---------------------------------------------------------------------------------------------
// Record trace.
std::string Trace_Meta_File(HMETAFILE mf) {
  if (!IsValidMetaFile(mf)) return "invalid metafile\n";
  std::string out;
  const std::uint8_t* bits = mf->Bits();
  std::size_t n = mf->bytes, pos = rec::kHeaderBytes;
  while (pos + 6 <= n) {
    auto* r = reinterpret_cast<const METARECORD*>(bits + pos);
    std::uint32_t size = Record_Size(r);
    if (size < 3 || size > (n - pos) / 2) break;
    std::uint16_t fn = Record_Function(r);
    rec::Params p(r);
    std::string_view name = Record_Name(fn);
    if (name.empty()) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "0x%04X", fn);
      out += buf;
    } else {
      out += name;
    }
    auto num = [&](int v) { out += ' '; out += std::to_string(v); };
    if (fn == META_TEXTOUT) {
      std::size_t count = p.U(0), words = (count + 1) / 2;
      out += " \"" + Record_String(p, 1, count) + "\"";
      num(p.S(1 + words));
      num(p.S(2 + words));
    } else if (fn == META_CREATEFONTINDIRECT) {
      for (std::size_t i = 0; i < 5; ++i) num(p.S(i));
      LOGFONT f = rec::Decode_Font(p);
      num(f.lfItalic); num(f.lfUnderline); num(f.lfCharSet);
      out += " \"" + std::string(f.lfFaceName) + "\"";
    } else if (fn == META_EXTTEXTOUT) {
      num(p.S(0)); num(p.S(1)); num(p.S(2)); num(p.S(3));
      std::size_t at = (p.U(3) & (ETO_OPAQUE | ETO_CLIPPED)) ? 8 : 4;
      for (std::size_t i = 4; i < at; ++i) num(p.S(i));
      out += " \"" + Record_String(p, at, p.U(2)) + "\"";
    } else {
      for (std::size_t i = 0; i < p.count(); ++i) num(p.S(i));
    }
    out += '\n';
    if (fn == META_EOF) break;
    pos += std::size_t(size) * 2;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Placeable metafile files.
namespace {
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::size_t kPlaceableBytes = 22;
}  // namespace

HMETAFILE Placeable_Wmf_From_Bytes(const std::uint8_t* data, std::size_t n,
                                   PlaceableHeader* header, std::string* error) {
  std::string why;
  if (!data) n = 0;
  std::size_t start = 0;
  PlaceableHeader h;
  if (n >= 4 && rec::U32(data) == kPlaceableKey) {
    if (n < kPlaceableBytes) {
      if (error) *error = "the placeable header is cut short";
      return nullptr;
    }
    h.bbox = {int(std::int16_t(rec::U16(data + 6))), int(std::int16_t(rec::U16(data + 8))),
              int(std::int16_t(rec::U16(data + 10))), int(std::int16_t(rec::U16(data + 12)))};
    h.inch = rec::U16(data + 14);
    start = kPlaceableBytes;
  }
  const std::uint8_t* bits = data + start;
  std::size_t avail = n - start;
  if (avail >= rec::kHeaderBytes) {
    // The header's size (in words) says how much of the file is the metafile.
    std::size_t declared = std::size_t(rec::U32(bits + 6)) * 2;
    if (declared >= rec::kHeaderBytes && declared < avail) avail = declared;
  }
  bool hasEof = false;
  std::uint32_t maxRecord = 0;
  if (Check_Bits(bits, avail, &hasEof, &maxRecord, &why) == 0) {
    if (error) *error = why;
    return nullptr;
  }
  HMETAFILE mf = SetMetaFileBitsEx(avail, bits);
  if (!mf) {
    if (error) *error = "the metafile cannot be kept in memory";
    return nullptr;
  }
  if (header) *header = h;
  return mf;
}

HMETAFILE Read_Placeable_Wmf(const std::string& path, PlaceableHeader* header,
                             std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "the file cannot be opened";
    return nullptr;
  }
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  return Placeable_Wmf_From_Bytes(data.data(), data.size(), header, error);
}

std::vector<std::uint8_t> Placeable_Wmf_Bytes(HMETAFILE mf, const PlaceableHeader& header) {
  std::vector<std::uint8_t> out;
  if (!IsValidMetaFile(mf)) return out;
  out.resize(kPlaceableBytes);
  std::uint8_t* h = out.data();
  Set32(h, kPlaceableKey);
  Set16(h + 4, 0);
  Set16(h + 6, unsigned(header.bbox.left) & 0xFFFF);
  Set16(h + 8, unsigned(header.bbox.top) & 0xFFFF);
  Set16(h + 10, unsigned(header.bbox.right) & 0xFFFF);
  Set16(h + 12, unsigned(header.bbox.bottom) & 0xFFFF);
  Set16(h + 14, unsigned(header.inch) & 0xFFFF);
  Set32(h + 16, 0);
  unsigned sum = 0;
  for (int i = 0; i < 10; ++i) sum ^= rec::U16(h + 2 * i);
  Set16(h + 20, sum);
  out.insert(out.end(), mf->Bits(), mf->Bits() + mf->bytes);
  return out;
}

bool Write_Placeable_Wmf(const std::string& path, HMETAFILE mf, const PlaceableHeader& header) {
  std::vector<std::uint8_t> bytes = Placeable_Wmf_Bytes(mf, header);
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

}  // namespace draw
