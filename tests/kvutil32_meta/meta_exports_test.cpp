// The metafile exports of the utility library, called through the program's binding, which loads
// the library by name: recordings made here (with this program's copy of the drawing layer) are
// played and converted by the library's own copy.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/draw/draw.h"
#include "kvwin/common/KVUTIL32.h"
#include "platform/draw/graph_pdf.h"

using namespace draw;

namespace {

// A letter page that carries its own scaling (two logical units to a device unit).
HMETAFILE Letter_Page() {
  HDC rec = CreateMetaFile();
  SetMapMode(rec, MM_ANISOTROPIC);
  SetWindowExtEx(rec, 2000, 2000);
  SetViewportExtEx(rec, 1000, 1000);
  SetWindowOrgEx(rec, 100, 0);
  HPEN pen = CreatePen(PS_SOLID, 4, RGB(0, 0, 0));
  SelectObject(rec, pen);
  DeleteObject(pen);
  MoveToEx(rec, 100, 100);
  LineTo(rec, 1100, 100);
  HFONT font = CreateFont(-50, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
  SelectObject(rec, font);
  DeleteObject(font);
  TextOut(rec, 100, 200, "Dear client,");
  return CloseMetaFile(rec);
}

// The caller's scaling of the preview: 1000 logical units onto 500 pixels, at 20,30.
struct Preview {
  TraceSurface surface;
  HDC dc = CreateSurfaceDC(&surface);
  Preview() {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1000, 1000);
    SetViewportOrgEx(dc, 20, 30);
    SetViewportExtEx(dc, 500, 500);
  }
  ~Preview() { DeleteDC(dc); }
};

// A graph as the graph control records it: y upwards, 3000 by 2000 units.
HMETAFILE Graph() {
  HDC rec = CreateMetaFile();
  SetWindowOrgEx(rec, 0, 2000);
  SetWindowExtEx(rec, 3000, -2000);
  SetBkMode(rec, TRANSPARENT);
  HPEN axis = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  SelectObject(rec, axis);
  MoveToEx(rec, 300, 1800);
  LineTo(rec, 300, 200);
  LineTo(rec, 2900, 200);
  const COLORREF colours[3] = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255)};
  for (int i = 0; i < 3; ++i) {
    HBRUSH b = CreateSolidBrush(colours[i]);
    HGDIOBJ old = SelectObject(rec, b);
    Rectangle(rec, 500 + 800 * i, 200 + 400 * (i + 1), 900 + 800 * i, 200);
    SelectObject(rec, old);
    DeleteObject(b);
  }
  HPEN dash = CreatePen(PS_DASH, 1, RGB(128, 128, 128));
  SelectObject(rec, dash);
  POINT trend[4] = {{700, 700}, {1500, 1100}, {2300, 1500}, {2800, 1700}};
  Polyline(rec, trend, 4);
  POINT mark[3] = {{2800, 1750}, {2850, 1650}, {2750, 1650}};
  Polygon(rec, mark, 3);
  SelectObject(rec, axis);
  DeleteObject(dash);
  HFONT title = CreateFont(-120, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HGDIOBJ oldFont = SelectObject(rec, title);
  SetTextAlign(rec, TA_CENTER);
  SetTextColor(rec, RGB(0, 0, 128));
  TextOut(rec, 1500, 1980, "Tax by Year (Federal)");
  HFONT side = CreateFont(-80, 0, 900, 900, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(rec, side);
  SetTextAlign(rec, TA_LEFT | TA_BOTTOM);
  TextOut(rec, 150, 600, "Dollars (000)");
  SetBkMode(rec, OPAQUE);
  SetBkColor(rec, RGB(255, 255, 204));
  HFONT label = CreateFont(-60, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  SelectObject(rec, label);
  TextOut(rec, 600, 150, "2024 \\ 2025 ) open");
  SelectObject(rec, oldFont);
  DeleteObject(title);
  DeleteObject(side);
  DeleteObject(label);
  DeleteObject(axis);
  return CloseMetaFile(rec);
}

std::string Pdf_With_Content(const std::string& content) {
  std::vector<std::string> objs = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R "
      "/F2 5 0 R /F3 6 0 R /F4 7 0 R >> >> /Contents 8 0 R >>"};
  for (const char* face : {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique",
                           "Helvetica-BoldOblique"}) {
    objs.push_back(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + face +
                   " /Encoding /WinAnsiEncoding >>");
  }
  objs.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                 "\nendstream");
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objs.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objs[i] + "\nendobj\n";
  }
  std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objs.size() + 1) + "\n0000000000 65535 f \n";
  char line[32];
  for (std::size_t off : offsets) {
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", off);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objs.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// Runs qpdf's check on the bytes; gives its exit status and output.
int Qpdf_Check(const std::string& pdf, std::string* output) {
  auto dir = std::filesystem::temp_directory_path() / ("kv_meta_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "graph.pdf").string();
  std::ofstream(path, std::ios::binary) << pdf;
  std::string cmd = "qpdf --check '" + path + "' > '" + path + ".txt' 2>&1";
  int rc = std::system(cmd.c_str());
  std::ifstream in(path + ".txt");
  std::stringstream ss;
  ss << in.rdbuf();
  *output = ss.str();
  std::filesystem::remove_all(dir);
  return rc;
}

// Reads the content operators and checks every operator against its operand count; gives the
// first fault, or an empty text.
std::string Check_Operators(const std::string& ops) {
  static const std::map<std::string, int> arity = {
      {"m", 2},  {"l", 2},  {"S", 0},  {"s", 0},  {"b", 0},  {"B", 0},  {"re", 4}, {"W", 0},
      {"n", 0},  {"f", 0},  {"q", 0},  {"Q", 0},  {"w", 1},  {"RG", 3}, {"rg", 3}, {"d", 2},
      {"BT", 0}, {"ET", 0}, {"Tf", 2}, {"Td", 2}, {"Tm", 6}, {"Tj", 1}};
  int operands = 0, depth = 0, inText = 0;
  std::size_t i = 0;
  while (i < ops.size()) {
    char c = ops[i];
    if (c == ' ' || c == '\n' || c == '\r') { ++i; continue; }
    if (c == '(') {
      int nest = 0;
      for (; i < ops.size(); ++i) {
        if (ops[i] == '\\') { ++i; continue; }
        if (ops[i] == '(') ++nest;
        if (ops[i] == ')' && --nest == 0) break;
      }
      if (i >= ops.size()) return "unterminated string";
      ++i;
      ++operands;
      continue;
    }
    if (c == '[') {
      std::size_t end = ops.find(']', i);
      if (end == std::string::npos) return "unterminated array";
      i = end + 1;
      ++operands;
      continue;
    }
    std::size_t end = ops.find_first_of(" \n\r([", i);
    if (end == std::string::npos) end = ops.size();
    std::string tok = ops.substr(i, end - i);
    i = end;
    if (tok[0] == '/' || tok[0] == '-' || tok[0] == '.' || (tok[0] >= '0' && tok[0] <= '9')) {
      if (tok[0] != '/' && tok.find_first_not_of("-.0123456789") != std::string::npos) {
        return "bad number " + tok;
      }
      ++operands;
      continue;
    }
    auto it = arity.find(tok);
    if (it == arity.end()) return "unknown operator " + tok;
    if (it->second != operands) {
      return tok + " with " + std::to_string(operands) + " operands";
    }
    if (tok == "q") ++depth;
    if (tok == "Q" && --depth < 0) return "Q without q";
    if (tok == "BT") ++inText;
    if (tok == "ET") --inText;
    operands = 0;
  }
  if (operands) return "operands left at the end";
  if (depth) return "q without Q";
  if (inText) return "BT without ET";
  return "";
}

}  // namespace

class MetaExports : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    kvutil32::Set_Library_Path(std::string(KV_TEST_BIN_DIR) + "/libkvutil32.so");
  }
};

TEST_F(MetaExports, PlayOrvMetaFileKeepsTheCallersScaling) {
  HMETAFILE page = Letter_Page();
  Preview lib, here;
  EXPECT_EQ(kvutil32::PlayOrvMetaFile(lib.dc, page), 1);
  PlayMetaFileKeepMapping(here.dc, page);
  EXPECT_EQ(lib.surface.trace,
            "polyline 20,80 520,80 pen=0/2/#000000\n"
            "text 20,130 align=0 font=\"Times New Roman\"/-25/400 color=#000000 bk=#FFFFFF "
            "\"Dear client,\"\n");
  EXPECT_EQ(lib.surface.trace, here.surface.trace);
  // The page can be played again, and is still the program's to delete.
  lib.surface.trace.clear();
  kvutil32::PlayOrvMetaFile(lib.dc, page);
  EXPECT_EQ(lib.surface.trace, here.surface.trace);
  EXPECT_TRUE(DeleteMetaFile(page));
  // Null handles draw nothing and still answer 1.
  EXPECT_EQ(kvutil32::PlayOrvMetaFile(nullptr, nullptr), 1);
  EXPECT_EQ(kvutil32::PlayOrvMetaFile(lib.dc, nullptr), 1);
}

TEST_F(MetaExports, EnumMetaFileLetterIsTheRecordCallback) {
  HMETAFILE page = Letter_Page();
  Preview viaCallback, viaPlay;
  auto proc = [](HDC dc, HANDLETABLE* t, const METARECORD* r, int n, std::intptr_t d) -> int {
    return kvutil32::EnumMetaFileLetter(dc, t, r, n, reinterpret_cast<void*>(d));
  };
  EnumMetaFile(viaCallback.dc, page, proc, 0);
  kvutil32::PlayOrvMetaFile(viaPlay.dc, page);
  EXPECT_EQ(viaCallback.surface.trace, viaPlay.surface.trace);
  SIZE ext{};
  GetWindowExtEx(viaCallback.dc, &ext);
  EXPECT_EQ(ext.cx, 1000);  // the page's own window extent was left out
  POINT org{};
  GetWindowOrgEx(viaCallback.dc, &org);
  EXPECT_EQ(org.x, 100);  // its origin was played
  DeleteMetaFile(page);
}

TEST_F(MetaExports, GraphWmftoPdfGivesValidPageContent) {
  HMETAFILE graph = Graph();
  TraceSurface printerSurface;
  HDC printer = CreateSurfaceDC(&printerSurface, 600, 600);
  std::string ops = kvutil32::GraphWmftoPdf(printer, graph, 432, 288, 90, 700);
  EXPECT_EQ(ops, Graph_Meta_File_To_Pdf(printer, graph, 432, 288, 90, 700));
  EXPECT_NE(ops.find(" 1 0 0 rg  1 0 0 RG "), std::string::npos) << ops;  // the first bar
  EXPECT_NE(ops.find("/F2 "), std::string::npos);
  EXPECT_NE(ops.find(" 0 1 -1 0 "), std::string::npos);  // the side title reads upwards
  EXPECT_NE(ops.find("(Tax by Year (Federal)) Tj"), std::string::npos);
  EXPECT_NE(ops.find("(2024 \\\\ 2025 \\) open) Tj"), std::string::npos);
  // The same conversion again gives the same text: nothing is carried over.
  EXPECT_EQ(kvutil32::GraphWmftoPdf(printer, graph, 432, 288, 90, 700), ops);
  EXPECT_EQ(GetMapMode(printer), MM_TEXT);

  std::string output;
  int rc = Qpdf_Check(Pdf_With_Content(ops), &output);
  EXPECT_EQ(rc, 0) << output;
  EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
  EXPECT_NE(output.find("No syntax or stream encoding errors found"), std::string::npos)
      << output;
  EXPECT_EQ(Check_Operators(ops), "") << ops;

  // A page that cannot be converted gives an empty text.
  EXPECT_EQ(kvutil32::GraphWmftoPdf(printer, nullptr, 432, 288, 90, 700), "");
  DeleteDC(printer);
  DeleteMetaFile(graph);
}
