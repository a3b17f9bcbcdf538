// The Page Style dialog's sample measured as the dialog draws it, with the screen's font engine:
// the texts' widths and the line height are taken fractional, as the font gives them, and only
// the places derived from them are rounded (to the nearest pixel, halves to even). The places
// expected are worked here from the font's own measures by the sample's layout rules:
//   capW = TW("Net Long-term Gain/Loss"), fieldW = TW("123,456"), colW = 2 TW("9") + fieldW,
//   X0 = (SW - (2 TW("9") + capW + 3 colW + fieldW)) / 2, Xc = X0 + capW + 2 TW("9"),
//   column k: right edge Xc + fieldW + (k - 1) colW; case c: left Xc + (c - 1) 2 colW, span
//   colW + fieldW; each new line Y = Y + TH, TH the height of "9".
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kvwin/print/KVPRTSTYLE.h"
#include "platform/draw/draw.h"
#include "platform/draw/draw_qt.h"
#include "tests/common/qt_app.h"

namespace {

double Nearest(double v) { return std::nearbyint(v); }

struct Drawn {
  std::map<std::string, std::vector<int>> text_x;  // each text's left edges, in drawing order
  std::vector<std::vector<int>> boxes;            // left, top, right, bottom
};

// The sample drawn into a recording measured by the screen surface the dialog's picture draws
// on, at the picture's 96 pixels per inch and its width of 377 pixels.
Drawn Draw(const Page_Style& style) {
  draw::QtSurface screen;
  draw::HDC reference = draw::CreateSurfaceDC(&screen, 96, 96);
  draw::HDC dc = draw::CreateMetaFile(reference);
  Style_Sample_Texts texts;
  for (int r = 1; r <= 10; ++r) texts.captions[r] = "Row " + std::to_string(r);
  texts.date = "3-5-17";
  texts.time = "2:15 PM";
  Draw_Style_Sample(dc, 377, 96, style, texts);
  draw::HMETAFILE mf = draw::CloseMetaFile(dc);
  std::istringstream lines(draw::Trace_Meta_File(mf));
  draw::DeleteMetaFile(mf);
  draw::DeleteDC(reference);
  Drawn d;
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("TEXTOUT \"", 0) == 0) {
      const size_t close = line.rfind('"');
      int y = 0, x = 0;
      std::istringstream(line.substr(close + 1)) >> y >> x;
      d.text_x[line.substr(9, close - 9)].push_back(x);
    } else if (line.rfind("RECTANGLE ", 0) == 0) {
      int bottom = 0, right = 0, top = 0, left = 0;
      std::istringstream(line.substr(10)) >> bottom >> right >> top >> left;
      d.boxes.push_back({left, top, right, bottom});
    }
  }
  return d;
}

class Style_Sample_Places : public ::testing::Test {
 protected:
  void SetUp() override {
    Ensure_Qt_Application();
    if (!QFontDatabase::families().contains("Liberation Sans")) GTEST_SKIP() << "no Liberation Sans";
  }
};

// Arial (Liberation Sans) at the sample's 7.8 points on 96 pixels per inch: 10.4, a 10-pixel
// font, drawn without kerning. "9" is about 5.55 pixels wide there, so that two of them make 11
// pixels where twice the whole width makes 12, and the line height is about 11.17 pixels, so
// that nine rows are 100.5 pixels high where nine whole lines are 99.
TEST_F(Style_Sample_Places, PlacesComeFromTheFractionalMeasuresRoundedWhereTheyAreDerived) {
  QFont font("Liberation Sans");
  font.setPixelSize(10);
  font.setKerning(false);
  const QFontMetricsF m(font);
  auto TW = [&](const char* s) { return m.horizontalAdvance(QString::fromLatin1(s)); };
  const double TH = m.height(), SW = 377, nine = TW("9");
  ASSERT_NE(Nearest(2 * nine), 2 * Nearest(nine)) << "the font no longer shows the difference";
  ASSERT_NE(Nearest(9 * TH), 9 * Nearest(TH)) << "the font no longer shows the difference";

  const double capW = Nearest(TW("Net Long-term Gain/Loss"));
  const double fieldW = Nearest(TW("123,456"));
  const double colW = Nearest(2 * nine + fieldW);
  const double X0 = Nearest((SW - (2 * nine + capW + 3 * colW + fieldW)) / 2);
  const double Xc = Nearest(X0 + capW + 2 * nine);
  const double span = Nearest(colW + fieldW);
  auto case_left = [&](int c) { return Nearest(Xc + (c - 1) * 2 * colW); };
  auto right_edge = [&](int k) { return Nearest(Xc + fieldW + (k - 1) * colW); };

  // The default style (no boxes; date and time left, page number right, both at the top) with
  // the captions' column framed: nine rows.
  Page_Style style;
  style.flag[kFrameCaptions] = -1;
  const Drawn d = Draw(style);

  EXPECT_EQ(d.text_x.at("Row 1"), std::vector<int>{int(X0)});
  EXPECT_EQ(d.text_x.at("3-5-17 : 2:15 PM"), std::vector<int>{int(X0)});
  EXPECT_EQ(d.text_x.at("Page: 1"), std::vector<int>{int(Nearest(SW - X0 - TW("Page: 1")))});
  EXPECT_EQ(d.text_x.at("Main Worksheet"), std::vector<int>{int(Nearest((SW - TW("Main Worksheet")) / 2))});
  for (int c = 1; c <= 2; ++c) {
    const std::string heading = "Case " + std::to_string(c);
    EXPECT_EQ(d.text_x.at(heading), std::vector<int>{int(Nearest(case_left(c) + (span - TW(heading.c_str())) / 2))})
        << heading;
  }
  // The years right-aligned on the four columns' right edges: 2000 over columns 1 and 3, 2001
  // over 2 and 4.
  EXPECT_EQ(d.text_x.at("2000"), (std::vector<int>{int(Nearest(right_edge(1) - TW("2000"))),
                                                   int(Nearest(right_edge(3) - TW("2000")))}));
  EXPECT_EQ(d.text_x.at("2001"), (std::vector<int>{int(Nearest(right_edge(2) - TW("2001"))),
                                                   int(Nearest(right_edge(4) - TW("2001")))}));

  // Row 1 lies seven lines down: the empty first line, the stamps' line, the title and the blank
  // line under it, the case headings, the years and the empty line under them. The caption band
  // runs from 2 above it to 2 below the nine rows.
  double Y = 0;
  for (int i = 0; i < 7; ++i) Y = Nearest(Y + TH);
  ASSERT_EQ(d.boxes.size(), 1u);
  EXPECT_EQ(d.boxes[0], (std::vector<int>{int(X0 - 2), int(Nearest(Y - 2)), int(X0 + capW + 2),
                                          int(Nearest(Y + 2 + 9 * TH))}));
}

}  // namespace
