// The drawing layer on a Qt painter: recordings played into an image.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "platform/draw/draw.h"
#include "platform/draw/draw_qt.h"

using namespace draw;

namespace {

QGuiApplication* App() {
  static int argc = 1;
  static char name[] = "painter_qt_test";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return app;
}

class PainterSurface : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    image = QImage(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
  }
  // Plays the metafile at half size (logical 0..400 onto 0..200 pixels).
  void Play(HMETAFILE mf) {
    QPainter painter(&image);
    PainterDC dc(&painter, 96, 96);
    SetMapMode(dc.hdc(), MM_ANISOTROPIC);
    SetWindowExtEx(dc.hdc(), 400, 400);
    SetViewportExtEx(dc.hdc(), 200, 200);
    PlayMetaFileKeepMapping(dc.hdc(), mf);
  }
  QRgb At(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
  bool Dark_In(int l, int t, int r, int b) const {
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x)
        if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
  }
  QImage image;
};

}  // namespace

TEST_F(PainterSurface, FillsStrokesAndClipsAtTheCallersScale) {
  HDC rec = CreateMetaFile();
  SetWindowExtEx(rec, 9999, 9999);  // the page's own extent is left out by this playback
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(rec, blue);
  SelectObject(rec, GetStockObject(NULL_PEN));
  Rectangle(rec, 0, 0, 100, 100);
  HPEN red = CreatePen(PS_SOLID, 6, RGB(255, 0, 0));
  SelectObject(rec, red);
  MoveToEx(rec, 20, 160);
  LineTo(rec, 380, 160);
  SaveDC(rec);
  IntersectClipRect(rec, 200, 200, 300, 300);
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  SelectObject(rec, green);
  SelectObject(rec, GetStockObject(NULL_PEN));
  Rectangle(rec, 0, 200, 400, 400);  // only its clipped part shows
  RestoreDC(rec, -1);
  HMETAFILE mf = CloseMetaFile(rec);
  for (HGDIOBJ o : {HGDIOBJ(blue), HGDIOBJ(red), HGDIOBJ(green)}) DeleteObject(o);

  Play(mf);
  EXPECT_EQ(At(25, 25), 0x0000FFu);
  EXPECT_EQ(At(55, 55), 0xFFFFFFu);
  EXPECT_EQ(At(100, 80), 0xFF0000u);
  EXPECT_EQ(At(100, 75), 0xFFFFFFu);
  EXPECT_EQ(At(125, 125), 0x00FF00u);
  EXPECT_EQ(At(50, 125), 0xFFFFFFu);
  EXPECT_EQ(At(175, 175), 0xFFFFFFu);
  DeleteMetaFile(mf);
}

TEST_F(PainterSurface, TextFollowsItsAlignment) {
  HDC rec = CreateMetaFile();
  SetBkMode(rec, TRANSPARENT);
  HFONT font = CreateFont(-40, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(rec, font);
  DeleteObject(font);
  SetTextAlign(rec, TA_LEFT | TA_TOP);
  TextOut(rec, 20, 40, "Hello");
  SetTextAlign(rec, TA_RIGHT | TA_BOTTOM);
  TextOut(rec, 380, 360, "Total");
  HMETAFILE mf = CloseMetaFile(rec);
  Play(mf);
  EXPECT_TRUE(Dark_In(10, 20, 100, 42));    // below and right of (10, 20)
  EXPECT_FALSE(Dark_In(0, 0, 200, 19));     // nothing above the top line
  EXPECT_TRUE(Dark_In(120, 160, 190, 180));  // above and left of (190, 180)
  EXPECT_FALSE(Dark_In(191, 0, 200, 200));  // nothing right of the right edge
  DeleteMetaFile(mf);
}

TEST_F(PainterSurface, FacesAndMeasurement) {
  QPainter painter(&image);
  PainterDC dc(&painter, 96, 96);
  HFONT font = CreateFont(-20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(dc.hdc(), font);
  if (QFontDatabase::families().contains("Liberation Sans")) {
    EXPECT_EQ(GetTextFace(dc.hdc()), "Liberation Sans");
  }
  SIZE wide{}, narrow{};
  GetTextExtentPoint32(dc.hdc(), "WWWW", &wide);
  GetTextExtentPoint32(dc.hdc(), "iiii", &narrow);
  EXPECT_GT(wide.cx, narrow.cx);
  TEXTMETRIC tm{};
  GetTextMetrics(dc.hdc(), &tm);
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
  EXPECT_NE(tm.tmPitchAndFamily & TMPF_TRUETYPE, 0);
  SelectObject(dc.hdc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

// The fractional extent is the font's own advance and line height, as Qt lays the text out
// (Liberation Sans for Arial, kerning off, as the surface draws it), in logical units: on the
// painter, under a mapping that halves the logical units, and in a recording measured by a
// painter's surface. The whole extent stays the rounded one; the model metrics measure whole.
TEST_F(PainterSurface, FractionalExtentIsTheFontsOwnMeasureInLogicalUnits) {
  if (!QFontDatabase::families().contains("Liberation Sans")) GTEST_SKIP() << "no Liberation Sans";
  QFont ten("Liberation Sans");
  ten.setPixelSize(10);
  ten.setKerning(false);
  const QFontMetricsF qt(ten);
  QPainter painter(&image);
  PainterDC on_painter(&painter, 96, 96);
  QtSurface measures;
  HDC reference = CreateSurfaceDC(&measures, 96, 96);
  HDC recording = CreateMetaFile(reference);
  HDC model = CreateMetaFile();
  HDC halved = CreateSurfaceDC(&measures, 96, 96);
  SetMapMode(halved, MM_ANISOTROPIC);
  SetWindowExtEx(halved, 400, 400);
  SetViewportExtEx(halved, 200, 200);
  struct Case {
    const char* what;
    HDC dc;
    int height;    // the font's character height in the context's logical units
    double scale;  // logical units to a device pixel
  } cases[] = {{"painter", on_painter.hdc(), 10, 1}, {"recording", recording, 10, 1}, {"halved", halved, 20, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HFONT font = CreateFont(-c.height, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(c.dc, font);
    for (const char* text : {"9", "123,456", "Net Long-term Gain/Loss"}) {
      SIZEF f{};
      SIZE whole{};
      ASSERT_TRUE(GetTextExtentPointF(c.dc, text, &f));
      ASSERT_TRUE(GetTextExtentPoint32(c.dc, text, &whole));
      EXPECT_DOUBLE_EQ(f.cx, qt.horizontalAdvance(text) * c.scale) << text;
      EXPECT_DOUBLE_EQ(f.cy, qt.height() * c.scale) << text;
      EXPECT_NEAR(whole.cx, f.cx, c.scale) << text;
    }
    SelectObject(c.dc, old);
    DeleteObject(font);
  }
  // "9" of Liberation Sans at 10 pixels is narrower than 6 pixels: its fractional width is what
  // sets two of them apart from 12.
  SIZEF nine{};
  HFONT font = CreateFont(-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(on_painter.hdc(), font);
  GetTextExtentPointF(on_painter.hdc(), "9", &nine);
  EXPECT_LT(nine.cx, 5.75);
  SelectObject(model, font);
  SIZEF modelled{};
  SIZE model_whole{};
  GetTextExtentPointF(model, "123,456", &modelled);
  GetTextExtentPoint32(model, "123,456", &model_whole);
  EXPECT_EQ(modelled.cx, model_whole.cx);
  EXPECT_EQ(modelled.cy, model_whole.cy);
  SelectObject(on_painter.hdc(), GetStockObject(SYSTEM_FONT));
  SelectObject(model, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteMetaFile(CloseMetaFile(recording));
  DeleteMetaFile(CloseMetaFile(model));
  DeleteDC(halved);
  DeleteDC(reference);
}

TEST(AnsiText, WindowsCodePageRoundTrip) {
  const std::string ansi = "Caf\xE9 \x80 5 \x93quoted\x94 \x81";
  QString q = Ansi_To_QString(ansi);
  EXPECT_EQ(q, QString::fromUtf8("Caf\u00E9 \u20AC 5 \u201Cquoted\u201D ?"));
  EXPECT_EQ(QString_To_Ansi(q), "Caf\xE9 \x80 5 \x93quoted\x94 ?");
  EXPECT_EQ(QString_To_Ansi(QString::fromUtf8("\u4E2D")), "?");
  EXPECT_EQ(Qt_Family_For_Face("Times New Roman"), "Liberation Serif");
  EXPECT_EQ(Qt_Family_For_Face("courier new"), "Liberation Mono");
  EXPECT_EQ(Qt_Family_For_Face("Garamond"), "Garamond");
}
