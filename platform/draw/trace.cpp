// The trace surface: one line of text per drawing call, in device units.
#include <cstdio>

#include "platform/draw/draw.h"

namespace draw {

namespace {

std::string Hex(COLORREF c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return std::string("#") + buf;
}

std::string Pt(const POINT& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::string Pen_Text(const DevPen& p) {
  if (p.style == PS_NULL) return " pen=none";
  return " pen=" + std::to_string(p.style) + "/" + std::to_string(p.width) + "/" + Hex(p.color);
}

std::string Brush_Text(const DevBrush& b) {
  if (b.style == BS_NULL) return " brush=none";
  std::string s = " brush=" + std::to_string(b.style) + "/" + Hex(b.color);
  if (b.style == BS_HATCHED) s += "/" + std::to_string(b.hatch);
  return s;
}

std::string Rect_Text(const RECT& r) {
  return Pt({r.left, r.top}) + " " + Pt({r.right, r.bottom});
}

}  // namespace

void TraceSurface::Polyline(const POINT* pts, int n, const DevPen& pen) {
  trace += "polyline";
  for (int i = 0; i < n; ++i) trace += " " + Pt(pts[i]);
  trace += Pen_Text(pen) + "\n";
}

void TraceSurface::Polygon(const POINT* pts, int n, int fillMode, const DevPen& pen,
                           const DevBrush& brush) {
  trace += fillMode == WINDING ? "polygon winding" : "polygon";
  for (int i = 0; i < n; ++i) trace += " " + Pt(pts[i]);
  trace += Pen_Text(pen) + Brush_Text(brush) + "\n";
}

void TraceSurface::Rectangle(const RECT& r, const DevPen& pen, const DevBrush& brush) {
  trace += "rect " + Rect_Text(r) + Pen_Text(pen) + Brush_Text(brush) + "\n";
}

void TraceSurface::Ellipse(const RECT& r, const DevPen& pen, const DevBrush& brush) {
  trace += "ellipse " + Rect_Text(r) + Pen_Text(pen) + Brush_Text(brush) + "\n";
}

void TraceSurface::RoundRect(const RECT& r, int w, int h, const DevPen& pen,
                             const DevBrush& brush) {
  trace += "roundrect " + Rect_Text(r) + " " + std::to_string(w) + "x" + std::to_string(h) +
           Pen_Text(pen) + Brush_Text(brush) + "\n";
}

void TraceSurface::Text(const DevText& t) {
  trace += "text " + Pt(t.at) + " align=" + std::to_string(t.align) + " font=\"" +
           t.font.lfFaceName + "\"/" + std::to_string(t.font.lfHeight) + "/" +
           std::to_string(t.font.lfWeight);
  if (t.font.lfItalic) trace += "/italic";
  if (t.font.lfEscapement) trace += " esc=" + std::to_string(t.font.lfEscapement);
  trace += " color=" + Hex(t.textColor);
  if (t.bkMode == OPAQUE) trace += " bk=" + Hex(t.bkColor);
  if (t.opaqueRect || t.clipRect) trace += " rect=" + Rect_Text(t.rect);
  trace += " \"" + t.text + "\"\n";
}

void TraceSurface::SetClip(bool on, const RECT& r) {
  trace += on ? "clip " + Rect_Text(r) + "\n" : std::string("clip off\n");
}

SIZE TraceSurface::MeasureText(const LOGFONT& font, std::string_view text) {
  return Model_Measure_Text(font, text);
}

TEXTMETRIC TraceSurface::Metrics(const LOGFONT& font) { return Model_Metrics(font); }

}  // namespace draw
