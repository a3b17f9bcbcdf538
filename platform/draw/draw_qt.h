// The drawing layer on a Qt painter: a surface that draws device units as painter pixels and
// measures text with Qt's font metrics, and a device context made on it.
#pragma once

#include <QFont>
#include <QString>

#include <string>
#include <string_view>

#include "platform/draw/draw.h"

class QPainter;

namespace draw {

// Windows-1252 bytes to and from Qt text (characters outside the code page become "?").
QString Ansi_To_QString(std::string_view s);
std::string QString_To_Ansi(const QString& s);
// The Qt family for a face name: Arial, Times New Roman and Courier New map to the metric-compatible
// Liberation faces; other names are kept.
QString Qt_Family_For_Face(std::string_view face);
// The Qt font for a logical font whose height and width are device pixels.
QFont Qt_Font(const LOGFONT& font);

class QtSurface : public Surface {
 public:
  // A null painter measures only.
  explicit QtSurface(QPainter* painter = nullptr) : painter_(painter) {}
  void Polyline(const POINT* pts, int n, const DevPen& pen) override;
  void Polygon(const POINT* pts, int n, int fillMode, const DevPen& pen,
               const DevBrush& brush) override;
  void Rectangle(const RECT& r, const DevPen& pen, const DevBrush& brush) override;
  void Ellipse(const RECT& r, const DevPen& pen, const DevBrush& brush) override;
  void RoundRect(const RECT& r, int w, int h, const DevPen& pen, const DevBrush& brush) override;
  void Text(const DevText& t) override;
  void SetClip(bool on, const RECT& r) override;
  SIZE MeasureText(const LOGFONT& font, std::string_view text) override;
  SIZEF MeasureTextF(const LOGFONT& font, std::string_view text) override;
  TEXTMETRIC Metrics(const LOGFONT& font) override;
  std::string FaceName(const LOGFONT& font) override;

 private:
  QPainter* painter_;
};

// A device context on a painter, deleted with this object. The resolution is the painter device's
// own unless given.
class PainterDC {
 public:
  explicit PainterDC(QPainter* painter, int dpiX = 0, int dpiY = 0);
  ~PainterDC();
  PainterDC(const PainterDC&) = delete;
  PainterDC& operator=(const PainterDC&) = delete;
  HDC hdc() const { return dc_; }

 private:
  QtSurface surface_;
  HDC dc_;
};

}  // namespace draw
