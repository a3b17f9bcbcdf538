// The drawing layer's Qt surface.
#include <QBrush>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>

#include "platform/draw/draw_qt.h"

namespace draw {

namespace {

// Characters 0x80 to 0x9F of Windows-1252; 0 where the code page has none.
const char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QColor Colour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QPen Qt_Pen(const DevPen& p) {
  if (p.style == PS_NULL) return QPen(Qt::NoPen);
  QPen pen(Colour(p.color));
  pen.setWidth(p.width);  // 0 = a cosmetic one-pixel line
  switch (p.style) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
  }
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

QBrush Qt_Brush(const DevBrush& b) {
  if (b.style == BS_NULL) return QBrush(Qt::NoBrush);
  if (b.style == BS_HATCHED) {
    Qt::BrushStyle s = Qt::HorPattern;
    switch (b.hatch) {
      case HS_VERTICAL: s = Qt::VerPattern; break;
      case HS_FDIAGONAL: s = Qt::FDiagPattern; break;
      case HS_BDIAGONAL: s = Qt::BDiagPattern; break;
      case HS_CROSS: s = Qt::CrossPattern; break;
      case HS_DIAGCROSS: s = Qt::DiagCrossPattern; break;
      default: break;
    }
    return QBrush(Colour(b.color), s);
  }
  return QBrush(Colour(b.color));
}

// The area of a rectangle call: the right and bottom edges are outside it.
QRect Area(const RECT& r) {
  int l = std::min(r.left, r.right), rr = std::max(r.left, r.right);
  int t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
  return QRect(l, t, std::max(0, rr - l - 1) + 1, std::max(0, b - t - 1) + 1);
}

}  // namespace

QString Ansi_To_QString(std::string_view s) {
  QString out;
  out.reserve(int(s.size()));
  for (char ch : s) {
    auto b = static_cast<unsigned char>(ch);
    if (b >= 0x80 && b <= 0x9F) out += QChar(kHigh[b - 0x80] ? kHigh[b - 0x80] : u'?');
    else out += QChar(char16_t(b));
  }
  return out;
}

std::string QString_To_Ansi(const QString& s) {
  std::string out;
  out.reserve(std::size_t(s.size()));
  for (QChar c : s) {
    char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out += char(u);
      continue;
    }
    char found = '?';
    for (int i = 0; i < 32; ++i) {
      if (kHigh[i] == u && u != 0) found = char(0x80 + i);
    }
    out += found;
  }
  return out;
}

QString Qt_Family_For_Face(std::string_view face) {
  QString f = Ansi_To_QString(face).trimmed();
  if (f.compare("Arial", Qt::CaseInsensitive) == 0) return "Liberation Sans";
  if (f.compare("Times New Roman", Qt::CaseInsensitive) == 0) return "Liberation Serif";
  if (f.compare("Courier New", Qt::CaseInsensitive) == 0) return "Liberation Mono";
  if (f.isEmpty() || f.compare("System", Qt::CaseInsensitive) == 0) return "Liberation Sans";
  return f;
}

QFont Qt_Font(const LOGFONT& lf) {
  QFont font(Qt_Family_For_Face(lf.lfFaceName));
  int h = lf.lfHeight == 0 ? -12 : lf.lfHeight;
  if (h < 0) {
    font.setPixelSize(std::max(1, -h));
  } else {
    // A positive height is the cell height: find the character size that gives that cell.
    font.setPixelSize(std::max(1, h));
    QFontMetrics fm(font);
    if (fm.height() > 0) font.setPixelSize(std::max(1, int(std::lround(double(h) * h / fm.height()))));
  }
  int weight = lf.lfWeight == 0 ? FW_NORMAL : std::clamp(lf.lfWeight, 1, 1000);
  font.setWeight(QFont::Weight(weight));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);
  if (lf.lfWidth > 0) {
    QFontMetrics fm(font);
    int natural = fm.averageCharWidth();
    if (natural > 0) font.setStretch(std::clamp(lf.lfWidth * 100 / natural, 1, 4000));
  }
  font.setKerning(false);
  return font;
}

void QtSurface::Polyline(const POINT* pts, int n, const DevPen& pen) {
  if (!painter_ || n < 2 || pen.style == PS_NULL) return;
  QPolygon poly;
  for (int i = 0; i < n; ++i) poly << QPoint(pts[i].x, pts[i].y);
  painter_->save();
  painter_->setPen(Qt_Pen(pen));
  painter_->setBrush(Qt::NoBrush);
  painter_->drawPolyline(poly);
  painter_->restore();
}

void QtSurface::Polygon(const POINT* pts, int n, int fillMode, const DevPen& pen,
                        const DevBrush& brush) {
  if (!painter_ || n < 2) return;
  QPolygon poly;
  for (int i = 0; i < n; ++i) poly << QPoint(pts[i].x, pts[i].y);
  painter_->save();
  painter_->setPen(Qt_Pen(pen));
  painter_->setBrush(Qt_Brush(brush));
  painter_->drawPolygon(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  painter_->restore();
}

void QtSurface::Rectangle(const RECT& r, const DevPen& pen, const DevBrush& brush) {
  if (!painter_) return;
  QRect a = Area(r);
  painter_->save();
  if (brush.style != BS_NULL) painter_->fillRect(a, Qt_Brush(brush));
  if (pen.style != PS_NULL) {
    painter_->setPen(Qt_Pen(pen));
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(a.adjusted(0, 0, -1, -1));
  }
  painter_->restore();
}

void QtSurface::Ellipse(const RECT& r, const DevPen& pen, const DevBrush& brush) {
  if (!painter_) return;
  painter_->save();
  painter_->setPen(Qt_Pen(pen));
  painter_->setBrush(Qt_Brush(brush));
  painter_->drawEllipse(Area(r).adjusted(0, 0, -1, -1));
  painter_->restore();
}

void QtSurface::RoundRect(const RECT& r, int w, int h, const DevPen& pen, const DevBrush& brush) {
  if (!painter_) return;
  painter_->save();
  painter_->setPen(Qt_Pen(pen));
  painter_->setBrush(Qt_Brush(brush));
  painter_->drawRoundedRect(Area(r).adjusted(0, 0, -1, -1), w / 2.0, h / 2.0);
  painter_->restore();
}

void QtSurface::Text(const DevText& t) {
  if (!painter_) return;
  QFont font = Qt_Font(t.font);
  QFontMetrics fm(font);
  QString text = Ansi_To_QString(t.text);
  int width = 0;
  if (!t.dx.empty()) {
    for (int d : t.dx) width += d;
  } else {
    width = fm.horizontalAdvance(text);
  }
  painter_->save();
  if (t.opaqueRect) painter_->fillRect(Area(t.rect), Colour(t.bkColor));
  if (t.clipRect) painter_->setClipRect(Area(t.rect), Qt::IntersectClip);
  painter_->translate(t.at.x, t.at.y);
  if (t.font.lfEscapement != 0) painter_->rotate(-t.font.lfEscapement / 10.0);
  int x = 0;
  switch (t.align & 6) {
    case TA_RIGHT: x = -width; break;
    case TA_CENTER: x = -width / 2; break;
    default: break;
  }
  int baseline = fm.ascent();  // top
  if ((t.align & TA_BASELINE) == TA_BASELINE) baseline = 0;
  else if (t.align & TA_BOTTOM) baseline = -fm.descent();
  if (t.bkMode == OPAQUE && !t.opaqueRect) {
    painter_->fillRect(QRect(x, baseline - fm.ascent(), width, fm.height()), Colour(t.bkColor));
  }
  painter_->setFont(font);
  painter_->setPen(Colour(t.textColor));
  if (t.dx.empty()) {
    painter_->drawText(QPoint(x, baseline), text);
  } else {
    int at = x;
    for (int i = 0; i < text.size(); ++i) {
      painter_->drawText(QPoint(at, baseline), QString(text[i]));
      at += i < int(t.dx.size()) ? t.dx[std::size_t(i)] : fm.horizontalAdvance(text[i]);
    }
  }
  painter_->restore();
}

void QtSurface::SetClip(bool on, const RECT& r) {
  if (!painter_) return;
  if (on) painter_->setClipRect(Area(r));
  else painter_->setClipping(false);
}

SIZE QtSurface::MeasureText(const LOGFONT& font, std::string_view text) {
  QFontMetrics fm(Qt_Font(font));
  return {fm.horizontalAdvance(Ansi_To_QString(text)), fm.height()};
}

SIZEF QtSurface::MeasureTextF(const LOGFONT& font, std::string_view text) {
  QFontMetricsF fm(Qt_Font(font));
  return {fm.horizontalAdvance(Ansi_To_QString(text)), fm.height()};
}

TEXTMETRIC QtSurface::Metrics(const LOGFONT& lf) {
  QFont font = Qt_Font(lf);
  QFontMetrics fm(font);
  TEXTMETRIC t;
  t.tmHeight = fm.height();
  t.tmAscent = fm.ascent();
  t.tmDescent = fm.descent();
  t.tmInternalLeading = std::max(0, fm.height() - font.pixelSize());
  t.tmExternalLeading = std::max(0, fm.leading());
  t.tmAveCharWidth = fm.averageCharWidth();
  t.tmMaxCharWidth = fm.maxWidth();
  t.tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
  t.tmItalic = lf.lfItalic;
  t.tmUnderlined = lf.lfUnderline;
  t.tmStruckOut = lf.lfStrikeOut;
  // Outline faces count as TrueType, as the printing code expects of the Liberation faces.
  t.tmPitchAndFamily = std::uint8_t(lf.lfPitchAndFamily | TMPF_TRUETYPE);
  t.tmCharSet = lf.lfCharSet;
  return t;
}

std::string QtSurface::FaceName(const LOGFONT& font) {
  return QString_To_Ansi(QFontInfo(Qt_Font(font)).family());
}

PainterDC::PainterDC(QPainter* painter, int dpiX, int dpiY) : surface_(painter) {
  if (painter && painter->device()) {
    if (dpiX <= 0) dpiX = painter->device()->logicalDpiX();
    if (dpiY <= 0) dpiY = painter->device()->logicalDpiY();
  }
  dc_ = CreateSurfaceDC(&surface_, dpiX, dpiY);
}

PainterDC::~PainterDC() { DeleteDC(dc_); }

}  // namespace draw
