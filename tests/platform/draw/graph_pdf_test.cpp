// Graph metafiles to PDF content operators.
#include <gtest/gtest.h>

#include "platform/draw/draw.h"
#include "platform/draw/graph_pdf.h"

using namespace draw;

namespace {

// The printer's device context of a PDF job: it measures text with the model metrics.
struct Printer {
  TraceSurface surface;
  HDC dc = CreateSurfaceDC(&surface, 72, 72);
  ~Printer() { DeleteDC(dc); }
};

// A recording of 1000 by 1000 logical units; converted onto a 500 by 500 viewport at 0,0 every
// logical unit is half a point.
HDC Graph() {
  HDC rec = CreateMetaFile();
  SetWindowOrgEx(rec, 0, 0);
  SetWindowExtEx(rec, 1000, 1000);
  return rec;
}

std::string Convert(HMETAFILE mf, int w = 500, int h = 500, int x = 0, int y = 0) {
  Printer p;
  std::string out = Graph_Meta_File_To_Pdf(p.dc, mf, w, h, x, y);
  DeleteMetaFile(mf);
  return out;
}

void Select_New(HDC rec, HGDIOBJ obj) {
  SelectObject(rec, obj);
  DeleteObject(obj);  // the recording keeps what it needs
}

// Metafile bits from (function, parameters) pairs, for records the recorder does not make.
HMETAFILE Bits(std::initializer_list<std::pair<std::uint16_t, std::vector<int>>> records) {
  std::vector<std::uint8_t> b(18, 0);
  auto put16 = [&](unsigned v) { b.push_back(std::uint8_t(v)); b.push_back(std::uint8_t(v >> 8)); };
  for (const auto& [fn, params] : records) {
    unsigned size = unsigned(3 + params.size());
    put16(size & 0xFFFF);
    put16(size >> 16);
    put16(fn);
    for (int v : params) put16(unsigned(v) & 0xFFFF);
  }
  put16(3); put16(0); put16(0);
  b[0] = 1; b[2] = 9; b[5] = 3;
  b[10] = 8;  // objects
  return SetMetaFileBitsEx(b.size(), b.data());
}

}  // namespace

TEST(GraphPdf, ColourTexts) {
  struct Case { COLORREF c; const char* op; const char* text; };
  const Case cases[] = {
      {RGB(255, 255, 255), "rg", " 1 1 1 rg "},
      {RGB(128, 128, 128), "rg", " 0.501961 0.501961 0.501961 rg "},
      {RGB(255, 0, 0), "RG", " 1 0 0 RG "},
      {RGB(0, 0, 0), "rg", " 0 0 0 rg "},
      {RGB(0, 51, 255), "RG", " 0 0.200000 1 RG "},
  };
  for (const Case& c : cases) EXPECT_EQ(Pdf_Colour_Text(c.c, c.op), c.text);
}

TEST(GraphPdf, EscapesBackslashesAndParenthesesWithoutPartner) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {{"Income (net)", "Income (net)"}, {"a)b(", "a\\)b\\("},
                        {"x\\y", "x\\\\y"},               {"((a)", "\\((a)"},
                        {"", ""},                         {"(a))", "(a)\\)"}};
  for (const Case& c : cases) EXPECT_EQ(Pdf_Escape_Text(c.in), c.out) << c.in;
}

TEST(GraphPdf, MovesAndLinesWithARedPen) {
  HDC rec = Graph();
  Select_New(rec, CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
  MoveToEx(rec, 100, 200);
  LineTo(rec, 300, 400);
  LineTo(rec, 500, 600);
  EXPECT_EQ(Convert(CloseMetaFile(rec)),
            "50 100 m  0 w  1 0 0 RG 150 200 l S  0 w  1 0 0 RG 250 300 l S ");
}

TEST(GraphPdf, PolylineCarriesTheDashOfThePen) {
  HDC rec = Graph();
  Select_New(rec, CreatePen(PS_DASHDOT, 1, RGB(0, 0, 0)));
  POINT pts[3] = {{0, 0}, {100, 0}, {100, 100}};
  Polyline(rec, pts, 3);
  EXPECT_EQ(Convert(CloseMetaFile(rec)),
            " q 0 w  0 0 0 RG  [4 2] 2 d 0 0 m 50 0 l 50 50 l  S Q ");
}

TEST(GraphPdf, PolygonIsFilledOnlyOnceABrushIsSelected) {
  POINT tri[3] = {{0, 0}, {100, 0}, {50, 100}};
  HDC rec = Graph();
  Select_New(rec, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  Polygon(rec, tri, 3);
  Select_New(rec, CreateSolidBrush(RGB(255, 255, 255)));
  Polygon(rec, tri, 3);
  EXPECT_EQ(Convert(CloseMetaFile(rec)),
            " q 0 w  0 0 0 RG 0 0 m 50 0 l 25 50 l  s Q "
            " q 0 w  1 1 1 rg  0 0 0 RG 0 0 m 50 0 l 25 50 l  b Q ");

  // Each conversion starts clean: a brush of an earlier conversion does not fill this polygon.
  rec = Graph();
  Polygon(rec, tri, 3);
  EXPECT_EQ(Convert(CloseMetaFile(rec)), " q 0 w 0 0 m 50 0 l 25 50 l  s Q ");
}

TEST(GraphPdf, RectanglesByPenAndBrush) {
  HDC rec = Graph();
  Rectangle(rec, 100, 300, 400, 200);  // no pen yet: nothing painted
  Select_New(rec, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  Rectangle(rec, 100, 200, 400, 300);
  Select_New(rec, CreateSolidBrush(RGB(0, 0, 255)));
  Rectangle(rec, 100, 200, 400, 300);
  IntersectClipRect(rec, 0, 0, 1000, 1000);
  EXPECT_EQ(Convert(CloseMetaFile(rec)),
            " q 0 w  50 100 150 50 re W n  Q "
            " q 0 w  50 100 150 50 re S  Q "
            " q 0 w  0 0 1 rg  0 0 1 RG  50 100 150 50 re B  Q "
            " q 0 w  0 0 500 500 re W n  Q ");
}

TEST(GraphPdf, TextPlacementFontsAndRotation) {
  auto text = [](unsigned align, int weight, bool italic, int esc, const char* s) {
    HDC rec = Graph();
    SetTextAlign(rec, align);
    Select_New(rec, CreateFont(-40, 0, esc, esc, weight, italic, 0, 0, 0, 0, 0, 0, 0, "Arial"));
    TextOut(rec, 500, 500, s);
    return Convert(CloseMetaFile(rec));
  };
  // Model metrics at 20 points: 10 points a character, a cell of 23 points.
  EXPECT_EQ(text(TA_LEFT, 400, false, 0, "Hello"),
            " q  BT /F1 20 Tf 250 227 Td (Hello) Tj ET  Q ");
  EXPECT_EQ(text(TA_CENTER, 400, false, 0, "Hello"),
            " q  BT /F1 20 Tf 225 227 Td (Hello) Tj ET  Q ");
  EXPECT_EQ(text(TA_RIGHT | TA_BOTTOM, 700, false, 0, "Hello"),
            " q  BT /F2 20 Tf 200 250 Td (Hello) Tj ET  Q ");
  EXPECT_EQ(text(TA_BOTTOM, 400, true, 0, "(x"), " q  BT /F3 20 Tf 250 250 Td (\\(x) Tj ET  Q ");
  // Turned text turns as on the screen: 900 reads upwards (the text's direction 0 1, its tops to
  // the left, -1 0), -900 downwards. With the top at the point the line lies one cell (23 points)
  // across from it: right of an upward text, left of a downward one; centred, it starts half its
  // length (2 characters, 20 points) before the point along its direction.
  EXPECT_EQ(text(TA_BOTTOM, 700, true, 900, "Up"),
            " q  BT /F4 20 Tf  0 1 -1 0 250 250 Tm (Up) Tj ET  Q ");
  EXPECT_EQ(text(TA_BOTTOM, 400, false, -900, "Down"),
            " q  BT /F1 20 Tf  0 -1 1 0 250 250 Tm (Down) Tj ET  Q ");
  EXPECT_EQ(text(TA_LEFT | TA_TOP, 400, false, 900, "Up"),
            " q  BT /F1 20 Tf  0 1 -1 0 273 250 Tm (Up) Tj ET  Q ");
  EXPECT_EQ(text(TA_CENTER | TA_TOP, 400, false, 900, "Up"),
            " q  BT /F1 20 Tf  0 1 -1 0 273 240 Tm (Up) Tj ET  Q ");
  EXPECT_EQ(text(TA_LEFT | TA_TOP, 400, false, -900, "Down"),
            " q  BT /F1 20 Tf  0 -1 1 0 227 250 Tm (Down) Tj ET  Q ");
  EXPECT_EQ(text(TA_CENTER | TA_TOP, 400, false, 2700, "Down"),
            " q  BT /F1 20 Tf  0 -1 1 0 227 270 Tm (Down) Tj ET  Q ");
  EXPECT_EQ(text(TA_BOTTOM, 400, false, 1800, "x"),
            " q  BT /F1 20 Tf  -1.0000 0.0000 0.0000 -1.0000 250 250 Tm (x) Tj ET  Q ");
}

TEST(GraphPdf, OpaqueTextGetsItsBackground) {
  HDC rec = Graph();
  SetTextAlign(rec, TA_BOTTOM);
  SetBkMode(rec, OPAQUE);
  SetTextColor(rec, RGB(255, 0, 0));
  Select_New(rec, CreateFont(-40, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
  TextOut(rec, 500, 500, "ab");  // no background colour recorded: white
  SetBkColor(rec, RGB(0, 0, 0));
  TextOut(rec, 500, 500, "ab");
  EXPECT_EQ(Convert(CloseMetaFile(rec)),
            " q 1 1 1 rg 250 250 20 23 re f  Q  q  1 0 0 rg  BT /F1 20 Tf 250 250 Td (ab) Tj ET  Q "
            " q 0 0 0 rg 250 250 20 23 re f  Q  q  1 0 0 rg  BT /F1 20 Tf 250 250 Td (ab) Tj ET  Q ");
}

TEST(GraphPdf, UpwardLogicalSpaceLandsInTheAreaOfThePage) {
  // The graph draws with y upwards (a negative window extent), its top left at logical (0, 1000);
  // the area is 400 by 200 points with its top at 700 points from the bottom of the page.
  HDC rec = CreateMetaFile();
  SetWindowOrgEx(rec, 0, 1000);
  SetWindowExtEx(rec, 2000, -1000);
  MoveToEx(rec, 0, 1000);
  LineTo(rec, 2000, 0);
  EXPECT_EQ(Convert(CloseMetaFile(rec), 400, 200, 50, 700), "50 700 m  0 w 450 500 l S ");
}

TEST(GraphPdf, ObjectIndexesFollowTheMetafilesNumbering) {
  // A palette in slot 0 is deleted; the next object, a blue brush, takes slot 0 in the metafile
  // and must be found there.
  HMETAFILE mf = Bits({{META_SETWINDOWEXT, {1000, 1000}},
                       {META_CREATEPALETTE, {0x300, 0}},
                       {META_CREATEPENINDIRECT, {0, 1, 0, 0xFF, 0}},
                       {META_DELETEOBJECT, {0}},
                       {META_CREATEBRUSHINDIRECT, {0, 0, 0xFF, 0}},
                       {META_SELECTOBJECT, {0}},
                       {META_SELECTOBJECT, {1}},
                       {META_SELECTOBJECT, {1022}},
                       {META_SELECTOBJECT, {5000}},
                       {META_POLYGON, {2, 0, 0, 100, 100}}});
  ASSERT_NE(mf, nullptr);
  EXPECT_EQ(Convert(mf), " q 0 w  0 0 1 rg  1 0 0 RG 0 0 m 50 50 l  b Q ");
}

TEST(GraphPdf, PutsBackTheMappingOfTheContext) {
  Printer p;
  SetMapMode(p.dc, MM_ANISOTROPIC);
  SetWindowExtEx(p.dc, 7, 7);
  SetViewportExtEx(p.dc, 3, 3);
  SetWindowOrgEx(p.dc, 1, 2);
  SetViewportOrgEx(p.dc, 4, 5);
  HDC rec = Graph();
  SetWindowOrgEx(rec, 50, 60);
  LineTo(rec, 1, 1);
  HMETAFILE mf = CloseMetaFile(rec);
  EXPECT_FALSE(Graph_Meta_File_To_Pdf(p.dc, mf, 100, 100, 10, 10).empty());
  POINT wo{}, vo{};
  SIZE we{}, ve{};
  GetWindowOrgEx(p.dc, &wo);
  GetViewportOrgEx(p.dc, &vo);
  GetWindowExtEx(p.dc, &we);
  GetViewportExtEx(p.dc, &ve);
  EXPECT_EQ(GetMapMode(p.dc), MM_ANISOTROPIC);
  EXPECT_EQ(wo.x, 1);
  EXPECT_EQ(wo.y, 2);
  EXPECT_EQ(vo.x, 4);
  EXPECT_EQ(we.cx, 7);
  EXPECT_EQ(ve.cy, 3);
  EXPECT_EQ(Graph_Meta_File_To_Pdf(p.dc, nullptr, 100, 100, 0, 0), "");
  DeleteMetaFile(mf);
}

// A PDF job converts the graph on the printer's page while the page is being recorded. The page,
// played later (the preview plays the printer's pages) at the player's own scale and place, keeps
// that scale and place for what the page draws after the graph: a box of the page at 10,10 to
// 20,20, played at half size from 100,50, lands at 105,55 to 110,60.
TEST(GraphPdf, APageRecordedWithTheGraphOnItPlaysAtItsPlayersMapping) {
  HDC graph = Graph();
  MoveToEx(graph, 0, 0);
  LineTo(graph, 1000, 1000);
  HMETAFILE mf = CloseMetaFile(graph);
  HDC page = CreateMetaFile();
  EXPECT_FALSE(Graph_Meta_File_To_Pdf(page, mf, 300, 200, 40, 700).empty());
  Rectangle(page, 10, 10, 20, 20);
  HMETAFILE recorded = CloseMetaFile(page);
  DeleteMetaFile(mf);
  Printer p;
  SetMapMode(p.dc, MM_ANISOTROPIC);
  SetWindowExtEx(p.dc, 2, 2);
  SetViewportExtEx(p.dc, 1, 1);
  SetViewportOrgEx(p.dc, 100, 50);
  ASSERT_TRUE(PlayMetaFileKeepMapping(p.dc, recorded));
  DeleteMetaFile(recorded);
  EXPECT_NE(p.surface.trace.find("105,55"), std::string::npos) << p.surface.trace;
  EXPECT_EQ(GetMapMode(p.dc), MM_ANISOTROPIC);
  POINT vo{};
  GetViewportOrgEx(p.dc, &vo);
  EXPECT_EQ(vo.x, 100);
  EXPECT_EQ(vo.y, 50);
}

TEST(GraphPdf, DamagedRecordsAreReadSafely) {
  // Every single-byte change of a recording is either refused or played, traced and converted
  // without reading outside the records.
  HDC rec = Graph();
  Select_New(rec, CreatePen(PS_DOT, 1, RGB(9, 9, 9)));
  Select_New(rec, CreateSolidBrush(RGB(1, 2, 3)));
  Select_New(rec, CreateFont(-40, 0, 900, 0, 700, 1, 0, 0, 0, 0, 0, 0, 0, "Arial"));
  POINT pts[3] = {{1, 2}, {3, 4}, {5, 6}};
  Polygon(rec, pts, 3);
  Polyline(rec, pts, 3);
  SetBkMode(rec, OPAQUE);
  TextOut(rec, 10, 10, "Text (a");
  RECT r{0, 0, 50, 50};
  ExtTextOut(rec, 5, 5, ETO_OPAQUE, &r, "ext");
  Rectangle(rec, 0, 0, 10, 10);
  HMETAFILE mf = CloseMetaFile(rec);
  std::vector<std::uint8_t> bits(GetMetaFileBitsEx(mf, 0, nullptr));
  GetMetaFileBitsEx(mf, bits.size(), bits.data());
  DeleteMetaFile(mf);
  int accepted = 0;
  for (std::size_t i = 18; i < bits.size(); ++i) {
    for (std::uint8_t v : {std::uint8_t(0), std::uint8_t(1), std::uint8_t(0x7F), std::uint8_t(0xFF)}) {
      std::vector<std::uint8_t> damaged = bits;
      damaged[i] = v;
      HMETAFILE d = SetMetaFileBitsEx(damaged.size(), damaged.data());
      if (!d) continue;
      ++accepted;
      Printer p;
      Graph_Meta_File_To_Pdf(p.dc, d, 500, 500, 0, 0);
      PlayMetaFile(p.dc, d);
      Trace_Meta_File(d);
      DeleteMetaFile(d);
    }
  }
  EXPECT_GT(accepted, 0);
}
