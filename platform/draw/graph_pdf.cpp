// Graph metafile to PDF content operators.
#include "platform/draw/graph_pdf.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/draw/metarec.h"

namespace draw {

namespace {

constexpr std::size_t kObjectSlots = 1023;  // slots 0 .. 1,022

struct Conversion {
  HDC dc;
  int vpW, vpH;
  GraphPdfState& s;
};

std::string Num(int v) { return std::to_string(v); }

std::string Point_Text(const Conversion& c, int x, int y) {
  POINT p{x, y};
  LPtoDP(c.dc, &p, 1);
  return Num(p.x) + " " + Num(p.y);
}

int Scale_H(const Conversion& c, int len) {
  SIZE w{};
  GetWindowExtEx(c.dc, &w);
  return MulDiv(len, c.vpW, w.cx < 0 ? -w.cx : w.cx);
}
int Scale_V(const Conversion& c, int len) {
  SIZE w{};
  GetWindowExtEx(c.dc, &w);
  return MulDiv(len, c.vpH, w.cy < 0 ? -w.cy : w.cy);
}

std::string Dash_Text(int style) {
  switch (style) {
    case PS_DASH: return " [4] 0 d ";
    case PS_DOT: return " [2] 0 d ";
    case PS_DASHDOT: return " [4 2] 2 d ";
    case PS_DASHDOTDOT: return " [4 2] 4 d ";
    default: return "";
  }
}

void Store_Object(GraphPdfState& s, const METARECORD* r) {
  auto* b = reinterpret_cast<const std::uint8_t*>(r);
  std::vector<std::uint8_t> copy(b, b + std::size_t(Record_Size(r)) * 2);
  for (auto& slot : s.objects) {
    if (slot.empty()) {
      slot = std::move(copy);
      return;
    }
  }
  if (s.objects.size() < kObjectSlots) s.objects.push_back(std::move(copy));
}

void Select_Object(GraphPdfState& s, std::size_t i) {
  if (i >= kObjectSlots || i >= s.objects.size() || s.objects[i].empty()) return;
  auto* r = reinterpret_cast<const METARECORD*>(s.objects[i].data());
  rec::Params p(r);
  switch (Record_Function(r)) {
    case META_CREATEPENINDIRECT: {
      LOGPEN lp = rec::Decode_Pen(p);
      s.strokeColour = Pdf_Colour_Text(lp.lopnColor, "RG");
      s.dash = Dash_Text(lp.lopnStyle);
      break;
    }
    case META_CREATEFONTINDIRECT: s.font = rec::Decode_Font(p); break;
    case META_CREATEBRUSHINDIRECT: {
      LOGBRUSH lb = rec::Decode_Brush(p);
      s.fill = lb.lbColor;
      s.fillColour = Pdf_Colour_Text(lb.lbColor, "rg");
      break;
    }
    default: break;
  }
}

void Points(const Conversion& c, const rec::Params& p, std::string& out) {
  std::size_t n = p.U(0);
  if (p.count() < 1 + 2 * n) n = p.count() > 0 ? (p.count() - 1) / 2 : 0;
  for (std::size_t i = 0; i < n; ++i) {
    out += Point_Text(c, p.S(1 + 2 * i), p.S(2 + 2 * i));
    out += i == 0 ? " m " : " l ";
  }
}

void Rectangle_Ops(const Conversion& c, const rec::Params& p, bool clip) {
  GraphPdfState& s = c.s;
  int bottom = p.S(0), right = p.S(1), top = p.S(2), left = p.S(3);
  s.out += " q 0 w ";
  if (!clip && !s.fillColour.empty()) {
    s.out += s.fillColour;
    s.out += Pdf_Colour_Text(s.fill, "RG");
  }
  s.out += " " + Point_Text(c, left, top < bottom ? top : bottom) + " ";
  s.out += Num(Scale_H(c, std::abs(right - left))) + " " + Num(Scale_V(c, std::abs(bottom - top)));
  if (clip || s.strokeColour.empty()) s.out += " re W n ";
  else if (s.fillColour.empty()) s.out += " re S ";
  else s.out += " re B ";
  s.out += " Q ";
}

void Text_Ops(const Conversion& c, const rec::Params& p) {
  GraphPdfState& s = c.s;
  std::size_t n = p.U(0);
  std::size_t words = (n + 1) / 2;
  if (p.count() < 1 + words + 2) return;
  std::string text(reinterpret_cast<const char*>(p.Bytes(1)), n);
  int y = p.S(1 + words), x = p.S(2 + words);

  HFONT font = CreateFontIndirect(s.font);
  HGDIOBJ old = SelectObject(c.dc, font);
  SIZE ext{};
  TEXTMETRIC tm{};
  GetTextExtentPoint32(c.dc, text, &ext);
  GetTextMetrics(c.dc, &tm);
  if (old) SelectObject(c.dc, old);
  DeleteObject(font);

  int cx = ext.cx, cy = ext.cy;
  int em = tm.tmHeight - tm.tmInternalLeading;
  std::string size = Num(Scale_V(c, em));
  int esc = s.font.lfEscapement;
  // A positive escapement turns the text counterclockwise, as on the screen and the printer: 900
  // reads upwards, its tops to the left; 2700 (or -900) reads downwards. The graph's space runs
  // upwards, as the page's does.
  const int turn = ((esc % 3600) + 3600) % 3600;
  const int quarter = turn == 900 ? 1 : turn == 2700 ? -1 : 0;
  if (quarter != 0) {
    // Along the text (y), then across it: the top of the text at the point, the line under it.
    switch (s.textAlign & 7) {
      case 6: y -= quarter * (cx / 2); break;
      case 2: y -= quarter * cx; break;
      default: break;
    }
    if ((s.textAlign & TA_BOTTOM) == 0) x += quarter * cy;
  } else {
    switch (s.textAlign & 7) {
      case 6:
        if (esc == 0) x -= cx / 2;
        break;
      case 2: x -= cx; break;
      default: break;
    }
    if ((s.textAlign & TA_BOTTOM) == 0) y -= cy;
  }

  if (s.bkMode == OPAQUE) {
    // Without a background colour of its own the text background is the default white.
    s.out += " q";
    s.out += s.hasBkColor ? s.bkColour : Pdf_Colour_Text(RGB(255, 255, 255), "rg");
    if (quarter == 0) {
      s.out += Point_Text(c, x, y) + " " + Num(Scale_H(c, cx)) + " " + Num(Scale_V(c, cy));
    } else {
      // The turned text's cell: its height across, its length along.
      s.out += (quarter > 0 ? Point_Text(c, x - cy, y) : Point_Text(c, x, y - cx)) + " " + Num(Scale_H(c, cy)) + " " +
               Num(Scale_V(c, cx));
    }
    s.out += " re f ";
    s.out += " Q ";
  }
  s.out += " q ";
  s.out += s.textColour;
  bool italic = s.font.lfItalic != 0;
  if (s.font.lfWeight <= 400) s.out += italic ? " BT /F3 " : " BT /F1 ";
  else s.out += italic ? " BT /F4 " : " BT /F2 ";
  s.out += size + " Tf ";
  if (quarter > 0) {
    s.out += " 0 1 -1 0 ";
  } else if (quarter < 0) {
    s.out += " 0 -1 1 0 ";
  } else if (esc != 0) {
    // Any other angle turns the same way as the two quarter turns above.
    double a = esc / 10.0 * 3.14159265358979323846 / 180.0;
    auto clean = [](double v) { return std::fabs(v) < 0.00005 ? 0.0 : v; };
    char buf[96];
    std::snprintf(buf, sizeof buf, " %.4f %.4f %.4f %.4f ", clean(std::cos(a)),
                  clean(std::sin(a)), clean(-std::sin(a)), clean(std::cos(a)));
    s.out += buf;
  }
  s.out += Point_Text(c, x, y);
  s.out += esc != 0 ? " Tm (" : " Td (";
  s.out += Pdf_Escape_Text(text);
  s.out += ") Tj ";
  s.out += "ET ";
  s.out += " Q ";
}

int Convert_Record(HDC dc, HANDLETABLE*, const METARECORD* r, int, std::intptr_t data) {
  auto& c = *reinterpret_cast<Conversion*>(data);
  GraphPdfState& s = c.s;
  rec::Params p(r);
  switch (Record_Function(r)) {
    case META_SETWINDOWORG: SetWindowOrgEx(dc, p.S(1), p.S(0)); break;
    case META_SETWINDOWEXT: SetWindowExtEx(dc, std::abs(p.S(1)), std::abs(p.S(0))); break;
    case META_SETBKMODE: s.bkMode = p.S(0); break;
    case META_SETTEXTALIGN: s.textAlign = p.U(0); break;
    case META_RESTOREDC: s.textAlign = 0; break;
    case META_SETBKCOLOR:
      s.bkColour = Pdf_Colour_Text(p.Color(0) & 0xFFFFFF, "rg");
      s.hasBkColor = true;
      break;
    case META_SETTEXTCOLOR: s.textColour = Pdf_Colour_Text(p.Color(0) & 0xFFFFFF, "rg"); break;
    case META_CREATEPALETTE:
    case META_CREATEPATTERNBRUSH:
    case META_CREATEPENINDIRECT:
    case META_CREATEFONTINDIRECT:
    case META_CREATEBRUSHINDIRECT: Store_Object(s, r); break;
    case META_SELECTOBJECT: Select_Object(s, p.U(0)); break;
    case META_DELETEOBJECT: {
      // Every kind frees its slot, as in the metafile's own numbering, so that the indexes of
      // later selections keep finding their objects.
      std::size_t i = p.U(0);
      if (i < kObjectSlots && i < s.objects.size()) s.objects[i].clear();
      break;
    }
    case META_MOVETO: s.out += Point_Text(c, p.S(1), p.S(0)) + " m "; break;
    case META_LINETO:
      s.out += " 0 w ";
      s.out += s.strokeColour;
      s.out += Point_Text(c, p.S(1), p.S(0)) + " l S ";
      break;
    case META_POLYLINE:
      s.out += " q 0 w ";
      s.out += s.strokeColour;
      s.out += s.dash;
      Points(c, p, s.out);
      s.out += " S Q ";
      break;
    case META_POLYGON:
      s.out += " q 0 w ";
      s.out += s.fillColour;
      s.out += s.strokeColour;
      Points(c, p, s.out);
      s.out += s.fillColour.empty() ? " s Q " : " b Q ";
      break;
    case META_RECTANGLE: Rectangle_Ops(c, p, false); break;
    case META_INTERSECTCLIPRECT: Rectangle_Ops(c, p, true); break;
    case META_TEXTOUT: Text_Ops(c, p); break;
    default: break;
  }
  return 1;
}

}  // namespace

std::string Pdf_Colour_Text(COLORREF c, const char* op) {
  const volatile float unit = 1.0f / 255.0f;
  std::string out;
  char buf[32];
  for (int byte : {GetRValue(c), GetGValue(c), GetBValue(c)}) {
    volatile float v = float(byte) * unit;
    float f = v;
    if (f == std::floor(f)) std::snprintf(buf, sizeof buf, " %d", int(f));
    else std::snprintf(buf, sizeof buf, " %f", double(f));
    out += buf;
  }
  out += " ";
  out += op;
  out += " ";
  return out;
}

std::string Pdf_Escape_Text(std::string_view text) {
  // A parenthesis is left alone when it has a partner inside the text.
  std::vector<bool> escape(text.size(), false);
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') {
      open.push_back(i);
    } else if (text[i] == ')') {
      if (open.empty()) escape[i] = true;
      else open.pop_back();
    } else if (text[i] == '\\') {
      escape[i] = true;
    }
  }
  for (std::size_t i : open) escape[i] = true;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (escape[i]) out += '\\';
    out += text[i];
  }
  return out;
}

std::string Graph_Meta_File_To_Pdf(HDC dc, HMETAFILE mf, int width, int height, int x, int y) {
  if (!IsValidDC(dc) || !IsValidMetaFile(mf)) return {};
  GraphPdfState state;
  state.out.reserve(1024);
  Conversion c{dc, width, height, state};

  // The context's mapping is saved and put back as a whole: on a page being recorded (the printer's
  // page of a PDF job) the recording then holds a save and a restore, so that whoever plays the
  // page later keeps the mapping it plays the page with. Mapping values read back and set again
  // would be those of the recording, and would move everything after them on the played page.
  const int level = SaveDC(dc);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetViewportExtEx(dc, width, height);
  SetViewportOrgEx(dc, x, y);

  EnumMetaFile(dc, mf, Convert_Record, reinterpret_cast<std::intptr_t>(&c));

  if (level != 0) RestoreDC(dc, -1);
  return std::move(state.out);
}

}  // namespace draw
