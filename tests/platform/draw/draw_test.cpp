// Device contexts, mapping, recordings and their playback, and placeable metafile files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/common/temp_dir.h"
#include "platform/draw/draw.h"

using namespace draw;

namespace {

// A letter-like page: its own mapping (1000 logical units onto 500 device units), objects created,
// selected and deleted while recording, and one call of each drawing kind.
HMETAFILE Record_Page() {
  HDC rec = CreateMetaFile();
  SetMapMode(rec, MM_ANISOTROPIC);
  SetWindowOrgEx(rec, 0, 0);
  SetWindowExtEx(rec, 1000, 1000);
  SetViewportExtEx(rec, 500, 500);
  SetBkMode(rec, TRANSPARENT);
  SetTextAlign(rec, TA_LEFT | TA_BOTTOM);
  HPEN pen = CreatePen(PS_DASH, 10, RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(rec, pen);
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ oldBrush = SelectObject(rec, brush);
  HFONT font = CreateFont(-40, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ oldFont = SelectObject(rec, font);
  MoveToEx(rec, 100, 100);
  LineTo(rec, 300, 100);
  Rectangle(rec, 100, 200, 400, 300);
  POINT tri[3] = {{500, 500}, {600, 500}, {550, 600}};
  Polygon(rec, tri, 3);
  Polyline(rec, tri, 3);
  Ellipse(rec, 700, 700, 800, 760);
  TextOut(rec, 100, 900, "Total (net)");
  SelectObject(rec, oldPen);
  DeleteObject(pen);
  SelectObject(rec, oldBrush);
  SelectObject(rec, oldFont);
  HMETAFILE mf = CloseMetaFile(rec);
  DeleteObject(brush);  // after the recording is closed: nothing more is recorded
  DeleteObject(font);
  return mf;
}

struct Target {
  TraceSurface surface;
  HDC dc = CreateSurfaceDC(&surface);
  ~Target() { DeleteDC(dc); }
};

}  // namespace

TEST(Recording, RecordsTheCallsAsMetafileRecords) {
  HMETAFILE mf = Record_Page();
  ASSERT_TRUE(IsValidMetaFile(mf));
  EXPECT_EQ(Trace_Meta_File(mf),
            "SETMAPMODE 8\n"
            "SETWINDOWORG 0 0\n"
            "SETWINDOWEXT 1000 1000\n"
            "SETVIEWPORTEXT 500 500\n"
            "SETBKMODE 1\n"
            "SETTEXTALIGN 8\n"
            "CREATEPENINDIRECT 1 10 0 255 0\n"
            "SELECTOBJECT 0\n"
            "CREATEBRUSHINDIRECT 0 0 255 0\n"
            "SELECTOBJECT 1\n"
            "CREATEFONTINDIRECT -40 0 0 0 700 0 0 0 \"Arial\"\n"
            "SELECTOBJECT 2\n"
            "MOVETO 100 100\n"
            "LINETO 100 300\n"
            "RECTANGLE 300 400 200 100\n"
            "POLYGON 3 500 500 600 500 550 600\n"
            "POLYLINE 3 500 500 600 500 550 600\n"
            "ELLIPSE 760 800 700 700\n"
            "TEXTOUT \"Total (net)\" 900 100\n"
            "CREATEPENINDIRECT 0 0 0 0 0\n"
            "SELECTOBJECT 3\n"
            "DELETEOBJECT 0\n"
            "CREATEBRUSHINDIRECT 0 -1 255 0\n"
            "SELECTOBJECT 0\n"
            "CREATEFONTINDIRECT 0 0 0 0 700 0 0 0 \"System\"\n"
            "SELECTOBJECT 4\n"
            "EOF\n");
  EXPECT_EQ(MetaFile_Object_Count(mf), 5);
  DeleteMetaFile(mf);
}

TEST(Playback, FullModeUsesTheRecordingsOwnMapping) {
  HMETAFILE mf = Record_Page();
  Target t;
  ASSERT_TRUE(PlayMetaFile(t.dc, mf));
  EXPECT_EQ(t.surface.trace,
            "polyline 50,50 150,50 pen=1/5/#FF0000\n"
            "rect 50,100 200,150 pen=1/5/#FF0000 brush=0/#0000FF\n"
            "polygon 250,250 300,250 275,300 pen=1/5/#FF0000 brush=0/#0000FF\n"
            "polyline 250,250 300,250 275,300 pen=1/5/#FF0000\n"
            "ellipse 350,350 400,380 pen=1/5/#FF0000 brush=0/#0000FF\n"
            "text 50,450 align=8 font=\"Arial\"/-20/700 color=#000000 \"Total (net)\"\n");
  // The objects the records made are gone; the context has its own again.
  EXPECT_EQ(GetCurrentObject(t.dc, ObjKind::Pen), GetStockObject(BLACK_PEN));
  DeleteMetaFile(mf);
}

TEST(Playback, KeepMappingModeLeavesTheCallersScaling) {
  HMETAFILE mf = Record_Page();
  Target t;
  SetMapMode(t.dc, MM_ANISOTROPIC);
  SetWindowExtEx(t.dc, 1000, 1000);
  SetViewportExtEx(t.dc, 2000, 2000);
  SetViewportOrgEx(t.dc, 10, 20);
  ASSERT_TRUE(PlayMetaFileKeepMapping(t.dc, mf));
  EXPECT_EQ(t.surface.trace,
            "polyline 210,220 610,220 pen=1/20/#FF0000\n"
            "rect 210,420 810,620 pen=1/20/#FF0000 brush=0/#0000FF\n"
            "polygon 1010,1020 1210,1020 1110,1220 pen=1/20/#FF0000 brush=0/#0000FF\n"
            "polyline 1010,1020 1210,1020 1110,1220 pen=1/20/#FF0000\n"
            "ellipse 1410,1420 1610,1540 pen=1/20/#FF0000 brush=0/#0000FF\n"
            "text 210,1820 align=8 font=\"Arial\"/-80/700 color=#000000 \"Total (net)\"\n");
  SIZE ext{};
  GetWindowExtEx(t.dc, &ext);
  EXPECT_EQ(ext.cx, 1000);
  EXPECT_EQ(GetMapMode(t.dc), MM_ANISOTROPIC);
  DeleteMetaFile(mf);
}

TEST(Playback, PlaysAtAnyScaleAndAnyNumberOfTimes) {
  HMETAFILE mf = Record_Page();
  struct Case { int viewport; const char* line; };
  const Case cases[] = {{100, "polyline 10,10 30,10 pen=1/1/#FF0000"},
                        {1000, "polyline 100,100 300,100 pen=1/10/#FF0000"},
                        {3000, "polyline 300,300 900,300 pen=1/30/#FF0000"},
                        {1000, "polyline 100,100 300,100 pen=1/10/#FF0000"}};
  for (const Case& c : cases) {
    Target t;
    SetMapMode(t.dc, MM_ANISOTROPIC);
    SetWindowExtEx(t.dc, 1000, 1000);
    SetViewportExtEx(t.dc, c.viewport, c.viewport);
    PlayMetaFileKeepMapping(t.dc, mf);
    EXPECT_EQ(t.surface.trace.substr(0, t.surface.trace.find('\n')), c.line) << c.viewport;
  }
  DeleteMetaFile(mf);
}

TEST(Playback, PlayingIntoARecordingCopiesTheDrawing) {
  HMETAFILE page = Record_Page();
  HDC combined = CreateMetaFile();
  PlayMetaFile(combined, page);
  HMETAFILE copy = CloseMetaFile(combined);
  Target a, b;
  PlayMetaFile(a.dc, page);
  PlayMetaFile(b.dc, copy);
  EXPECT_EQ(a.surface.trace, b.surface.trace);
  DeleteMetaFile(page);
  DeleteMetaFile(copy);
}

TEST(Mapping, ModesMapLogicalPointsToDevicePoints) {
  struct Case { int mode; POINT logical; POINT device; };
  // 200 device units per inch.
  const Case cases[] = {
      {MM_TEXT, {35, 47}, {35, 47}},
      {MM_LOMETRIC, {254, 127}, {200, -100}},
      {MM_HIMETRIC, {2540, -1270}, {200, 100}},
      {MM_LOENGLISH, {100, 50}, {200, -100}},
      {MM_HIENGLISH, {1000, 500}, {200, -100}},
      {MM_TWIPS, {1440, 720}, {200, -100}},
  };
  for (const Case& c : cases) {
    Target t;
    DeleteDC(t.dc);
    t.dc = CreateSurfaceDC(&t.surface, 200, 200);
    SetMapMode(t.dc, c.mode);
    POINT p = c.logical;
    LPtoDP(t.dc, &p, 1);
    EXPECT_EQ(p.x, c.device.x) << c.mode;
    EXPECT_EQ(p.y, c.device.y) << c.mode;
    DPtoLP(t.dc, &p, 1);
    EXPECT_EQ(p.x, c.logical.x) << c.mode;
    EXPECT_EQ(p.y, c.logical.y) << c.mode;
    // Extents of the fixed modes cannot be changed.
    SetWindowExtEx(t.dc, 7, 7);
    p = c.logical;
    LPtoDP(t.dc, &p, 1);
    EXPECT_EQ(p.x, c.device.x) << c.mode;
  }
}

TEST(Mapping, IsotropicKeepsUnitsSquareAnisotropicDoesNot) {
  Target t;
  SetMapMode(t.dc, MM_ISOTROPIC);
  SetWindowExtEx(t.dc, 100, 50);
  SetViewportExtEx(t.dc, 400, 400);
  SIZE v{};
  GetViewportExtEx(t.dc, &v);
  EXPECT_EQ(v.cx, 400);
  EXPECT_EQ(v.cy, 200);
  SetMapMode(t.dc, MM_ANISOTROPIC);
  SetViewportExtEx(t.dc, 400, -400);
  POINT p{100, 50};
  LPtoDP(t.dc, &p, 1);
  EXPECT_EQ(p.x, 400);
  EXPECT_EQ(p.y, -400);
  // A zero extent is refused and the mapping stays usable.
  EXPECT_FALSE(SetWindowExtEx(t.dc, 0, 10));
  p = {100, 50};
  LPtoDP(t.dc, &p, 1);
  EXPECT_EQ(p.x, 400);
}

TEST(SavedState, RestoreBringsBackMappingObjectsAlignmentAndClip) {
  Target t;
  HFONT font = CreateFont(-30, 0, 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, 0, "Courier New");
  SelectObject(t.dc, font);
  SetTextAlign(t.dc, TA_RIGHT);
  int level = SaveDC(t.dc);
  EXPECT_EQ(level, 1);
  SetMapMode(t.dc, MM_ANISOTROPIC);
  SetViewportExtEx(t.dc, 3, 3);
  SetTextAlign(t.dc, TA_CENTER);
  HFONT other = CreateFont(-10, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(t.dc, other);
  IntersectClipRect(t.dc, 0, 0, 10, 10);
  EXPECT_EQ(SaveDC(t.dc), 2);
  SetTextAlign(t.dc, TA_BOTTOM);
  EXPECT_TRUE(RestoreDC(t.dc, -1));
  EXPECT_EQ(GetTextAlign(t.dc), unsigned(TA_CENTER));
  EXPECT_TRUE(RestoreDC(t.dc, level));
  EXPECT_EQ(GetMapMode(t.dc), MM_TEXT);
  EXPECT_EQ(GetTextAlign(t.dc), unsigned(TA_RIGHT));
  EXPECT_EQ(GetCurrentObject(t.dc, ObjKind::Font), font);
  EXPECT_EQ(GetTextFace(t.dc), "Courier New");
  EXPECT_FALSE(RestoreDC(t.dc, 1));  // nothing saved any more
  t.surface.trace.clear();
  TextOut(t.dc, 5, 6, "x");
  EXPECT_EQ(t.surface.trace,
            "text 5,6 align=2 font=\"Courier New\"/-30/400/italic color=#000000 bk=#FFFFFF \"x\"\n");
  DeleteObject(font);
  DeleteObject(other);
}

TEST(SavedState, RecordedSaveAndRestorePlayBack) {
  HDC rec = CreateMetaFile();
  SetMapMode(rec, MM_ANISOTROPIC);
  SetWindowExtEx(rec, 10, 10);
  SetViewportExtEx(rec, 20, 20);
  SaveDC(rec);
  SetViewportExtEx(rec, 40, 40);
  IntersectClipRect(rec, 0, 0, 5, 5);
  MoveToEx(rec, 1, 1);
  LineTo(rec, 2, 2);
  RestoreDC(rec, -1);
  MoveToEx(rec, 1, 1);
  LineTo(rec, 2, 2);
  HMETAFILE mf = CloseMetaFile(rec);
  Target t;
  PlayMetaFile(t.dc, mf);
  EXPECT_EQ(t.surface.trace,
            "clip 0,0 20,20\n"
            "polyline 4,4 8,8 pen=0/0/#000000\n"
            "clip off\n"
            "polyline 2,2 4,4 pen=0/0/#000000\n");
  DeleteMetaFile(mf);
}

TEST(Objects, SlotsAreReusedAndBadIndexesIgnored) {
  HDC rec = CreateMetaFile();
  HPEN a = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HPEN b = CreatePen(PS_SOLID, 2, RGB(4, 5, 6));
  SelectObject(rec, a);
  SelectObject(rec, b);
  SelectObject(rec, GetStockObject(NULL_PEN));
  DeleteObject(a);  // frees slot 0
  HBRUSH c = CreateSolidBrush(RGB(7, 8, 9));
  SelectObject(rec, c);  // takes slot 0 again
  SelectObject(rec, b);  // already in slot 1: no new record
  HMETAFILE mf = CloseMetaFile(rec);
  EXPECT_EQ(Trace_Meta_File(mf),
            "CREATEPENINDIRECT 0 1 0 513 3\n"
            "SELECTOBJECT 0\n"
            "CREATEPENINDIRECT 0 2 0 1284 6\n"
            "SELECTOBJECT 1\n"
            "CREATEPENINDIRECT 5 0 0 0 0\n"
            "SELECTOBJECT 2\n"
            "DELETEOBJECT 0\n"
            "CREATEBRUSHINDIRECT 0 2055 9 0\n"
            "SELECTOBJECT 0\n"
            "SELECTOBJECT 1\n"
            "EOF\n");
  DeleteObject(b);
  DeleteObject(c);
  DeleteMetaFile(mf);

  // A record that selects an index nothing was created in is left out.
  const std::uint8_t bits[] = {1, 0, 9, 0, 0, 3, 21, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0,
                               4, 0, 0, 0, 0x2D, 0x01, 7, 0,          // SELECTOBJECT 7
                               5, 0, 0, 0, 0x13, 0x02, 9, 0, 8, 0,    // LINETO 8,9
                               3, 0, 0, 0, 0, 0};
  HMETAFILE odd = SetMetaFileBitsEx(sizeof bits, bits);
  ASSERT_NE(odd, nullptr);
  Target t;
  PlayMetaFile(t.dc, odd);
  EXPECT_EQ(t.surface.trace, "polyline 0,0 8,9 pen=0/0/#000000\n");
  DeleteMetaFile(odd);
}

TEST(MetaFileBits, MalformedBitsAreRefused) {
  HMETAFILE mf = Record_Page();
  std::vector<std::uint8_t> good(GetMetaFileBitsEx(mf, 0, nullptr));
  ASSERT_EQ(GetMetaFileBitsEx(mf, good.size(), good.data()), good.size());
  struct Case { const char* what; std::vector<std::uint8_t> bits; };
  std::vector<std::uint8_t> shortRecord = good;
  shortRecord[18] = 2;  // a record of 2 words
  std::vector<std::uint8_t> longRecord = good;
  longRecord[19] = 0x7F;  // a record longer than the bits
  std::vector<std::uint8_t> badHeader = good;
  badHeader[2] = 7;
  std::vector<std::uint8_t> cut(good.begin(), good.begin() + 25);
  const Case cases[] = {{"short record", shortRecord}, {"long record", longRecord},
                        {"bad header", badHeader},     {"cut", cut},
                        {"empty", {}}};
  for (const Case& c : cases) {
    EXPECT_EQ(SetMetaFileBitsEx(c.bits.size(), c.bits.data()), nullptr) << c.what;
  }
  HMETAFILE again = SetMetaFileBitsEx(good.size(), good.data());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Trace_Meta_File(again), Trace_Meta_File(mf));
  DeleteMetaFile(again);
  DeleteMetaFile(mf);
  EXPECT_FALSE(DeleteMetaFile(nullptr));
}

TEST(PlaceableFile, WriteThenReadGivesTheSameMetafile) {
  HMETAFILE mf = Record_Page();
  auto dir = std::filesystem::path(kvtest::Temp_Dir()) / "kv_draw_test";
  std::filesystem::create_directories(dir);
  std::string path = (dir / "PAGE.WMF").string();
  PlaceableHeader header;
  header.bbox = {0, 0, 2400, 3150};
  header.inch = 300;
  ASSERT_TRUE(Write_Placeable_Wmf(path, mf, header));

  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GE(bytes.size(), 22u);
  EXPECT_EQ(bytes[0], 0xD7);
  EXPECT_EQ(bytes[3], 0x9A);
  unsigned sum = 0;
  for (int i = 0; i < 10; ++i) sum ^= unsigned(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  EXPECT_EQ(sum, unsigned(bytes[20] | (bytes[21] << 8)));
  EXPECT_EQ(bytes.size(), 22 + GetMetaFileBitsEx(mf, 0, nullptr));

  PlaceableHeader back;
  std::string error;
  HMETAFILE read = Read_Placeable_Wmf(path, &back, &error);
  ASSERT_NE(read, nullptr) << error;
  EXPECT_EQ(back.bbox.right, 2400);
  EXPECT_EQ(back.bbox.bottom, 3150);
  EXPECT_EQ(back.inch, 300);
  EXPECT_EQ(Trace_Meta_File(read), Trace_Meta_File(mf));
  // Trailing bytes after the metafile are not part of it.
  bytes.insert(bytes.end(), {1, 2, 3});
  HMETAFILE padded = Placeable_Wmf_From_Bytes(bytes.data(), bytes.size(), nullptr, &error);
  ASSERT_NE(padded, nullptr) << error;
  EXPECT_EQ(Trace_Meta_File(padded), Trace_Meta_File(mf));
  // A plain metafile without the placeable header reads too.
  HMETAFILE plain = Placeable_Wmf_From_Bytes(bytes.data() + 22, bytes.size() - 22);
  ASSERT_NE(plain, nullptr);
  DeleteMetaFile(plain);
  DeleteMetaFile(padded);
  DeleteMetaFile(read);
  DeleteMetaFile(mf);
  std::filesystem::remove_all(dir);
}

TEST(PlaceableFile, UnreadableFilesSayWhy) {
  auto dir = std::filesystem::path(kvtest::Temp_Dir()) / "kv_draw_test_bad";
  std::filesystem::create_directories(dir);
  struct Case { const char* name; std::vector<std::uint8_t> bytes; const char* why; };
  const Case cases[] = {
      {"EMPTY.WMF", {}, "too short"},
      {"CUT.WMF", {0xD7, 0xCD, 0xC6, 0x9A, 0, 0}, "cut short"},
      {"TEXT.WMF", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!',
                    '!', '!', '!', '!', '!'}, "not valid"},
  };
  for (const Case& c : cases) {
    std::string path = (dir / c.name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
    std::string error;
    EXPECT_EQ(Read_Placeable_Wmf(path, nullptr, &error), nullptr) << c.name;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  EXPECT_EQ(Read_Placeable_Wmf((dir / "MISSING.WMF").string(), nullptr, &error), nullptr);
  EXPECT_EQ(error, "the file cannot be opened");
  std::filesystem::remove_all(dir);
}

TEST(Text, MeasuresInLogicalUnitsAndFollowsTheCurrentPosition) {
  Target t;
  SetMapMode(t.dc, MM_ANISOTROPIC);
  SetWindowExtEx(t.dc, 2, 2);
  SetViewportExtEx(t.dc, 1, 1);
  HFONT font = CreateFont(-40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(t.dc, font);
  SIZE s{};
  GetTextExtentPoint32(t.dc, "abcd", &s);  // 4 characters of half the 20-unit device height
  EXPECT_EQ(s.cx, 80);
  TEXTMETRIC tm{};
  GetTextMetrics(t.dc, &tm);
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 40);
  SetTextAlign(t.dc, TA_UPDATECP);
  MoveToEx(t.dc, 10, 10);
  TextOut(t.dc, 999, 999, "ab");
  TextOut(t.dc, 999, 999, "c");
  EXPECT_EQ(t.surface.trace,
            "text 5,5 align=0 font=\"Arial\"/-20/0 color=#000000 bk=#FFFFFF \"ab\"\n"
            "text 25,5 align=0 font=\"Arial\"/-20/0 color=#000000 bk=#FFFFFF \"c\"\n");
  DeleteObject(font);
}

TEST(Objects, DeletingASelectedObjectLeavesTheContextSafe) {
  Target t;
  HFONT font = CreateFont(-30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(t.dc, font);
  SaveDC(t.dc);
  HDC rec = CreateMetaFile();
  SelectObject(rec, font);
  EXPECT_TRUE(DeleteObject(font));  // the recording records the deletion
  TextOut(rec, 0, 0, "a");
  HMETAFILE mf = CloseMetaFile(rec);
  EXPECT_EQ(Trace_Meta_File(mf),
            "CREATEFONTINDIRECT -30 0 0 0 0 0 0 0 \"Arial\"\n"
            "SELECTOBJECT 0\n"
            "DELETEOBJECT 0\n"
            "TEXTOUT \"a\" 0 0\n"
            "EOF\n");
  // The context keeps drawing with the deleted font's description; no handle to it is left.
  PlayMetaFile(t.dc, mf);
  EXPECT_EQ(t.surface.trace,
            "text 0,0 align=0 font=\"Arial\"/-30/0 color=#000000 bk=#FFFFFF \"a\"\n");
  EXPECT_EQ(GetCurrentObject(t.dc, ObjKind::Font), GetStockObject(SYSTEM_FONT));
  EXPECT_TRUE(RestoreDC(t.dc, -1));
  EXPECT_EQ(GetCurrentObject(t.dc, ObjKind::Font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetTextFace(t.dc), "Arial");
  DeleteMetaFile(mf);
}
