// kvformc: compiles a form source of data/forms into the fillable form (a PDF file with its form
// fields) and the blank form pages for printing (placeable metafiles, one a page).
//
//   kvformc --out DIR SOURCE...
//
// A source is lines of words, in page units (1/300 inch, y downward, a page of 2400 by 3150):
//   title TEXT                     the document title
//   pdf NAME                       the fillable form file
//   page [wmf NAME]                a new page, and the metafile file of its blank form
//   line X1 Y1 X2 Y2 [WIDTH]       box L T R B [WIDTH]       fill L T R B GRAY
//   text X Y SIZE [bold] TEXT      the left end of the baseline at X, Y
//   field KEY L T R B KIND [calc] [max N]   KIND text, ssn, ein, amount, zip or check
//   macro NAME ... end             a block used by "use NAME DY N [TEXT]": every Y moved by DY,
//                                  every "{n}" replaced by N and every "{t}" by TEXT
// "#" starts a comment line.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/draw/draw.h"
#include "platform/pdfform/pdfform.h"

namespace {

struct Form_Source {
  std::string title, pdf;
  pdfform::Document doc;
  std::vector<std::string> wmf;  // by page; empty: none
};

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  return s;
}

bool Fail(const std::string& where, const std::string& why) {
  std::cerr << where << ": " << why << "\n";
  return false;
}

bool Parse_Line(const std::string& raw, double dy, Form_Source& f, const std::string& where) {
  std::istringstream in(raw);
  std::string word;
  if (!(in >> word) || word[0] == '#') return true;
  auto rest = [&in] {
    std::string r;
    std::getline(in, r);
    const size_t b = r.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : r.substr(b);
  };
  if (word == "title") {
    f.title = rest();
    return true;
  }
  if (word == "pdf") return static_cast<bool>(in >> f.pdf) || Fail(where, "pdf needs a name");
  if (word == "page") {
    f.doc.pages.emplace_back();
    std::string w, name;
    in >> w >> name;
    f.wmf.push_back(w == "wmf" ? name : std::string());
    return true;
  }
  if (f.doc.pages.empty()) return Fail(where, "drawing before the first page");
  pdfform::Page& page = f.doc.pages.back();
  pdfform::Draw_Op op;
  if (word == "line" || word == "box" || word == "fill") {
    if (!(in >> op.x1 >> op.y1 >> op.x2 >> op.y2)) return Fail(where, "four numbers expected");
    op.kind = word == "line" ? pdfform::Draw_Op::kLine : word == "box" ? pdfform::Draw_Op::kBox : pdfform::Draw_Op::kFill;
    double extra = 0;
    if (in >> extra) {
      if (op.kind == pdfform::Draw_Op::kFill) op.gray = extra;
      else op.width = extra;
    }
    op.y1 += dy;
    op.y2 += dy;
    page.ops.push_back(op);
    return true;
  }
  if (word == "text") {
    op.kind = pdfform::Draw_Op::kText;
    if (!(in >> op.x1 >> op.y1 >> op.size)) return Fail(where, "text needs X Y SIZE");
    op.y1 += dy;
    std::string t = rest();
    if (t.rfind("bold ", 0) == 0) {
      op.bold = true;
      t = t.substr(5);
    }
    op.text = t;
    page.ops.push_back(op);
    return true;
  }
  if (word == "field") {
    pdfform::Field fld;
    std::string kind;
    if (!(in >> fld.key >> fld.left >> fld.top >> fld.right >> fld.bottom >> kind)) return Fail(where, "field needs KEY L T R B KIND");
    fld.top += dy;
    fld.bottom += dy;
    fld.page = static_cast<int>(f.doc.pages.size());
    static const std::map<std::string, pdfform::Field_Kind> kinds = {
        {"text", pdfform::Field_Kind::kText},     {"ssn", pdfform::Field_Kind::kSsn}, {"ein", pdfform::Field_Kind::kEin},
        {"amount", pdfform::Field_Kind::kAmount}, {"zip", pdfform::Field_Kind::kZip}, {"check", pdfform::Field_Kind::kCheck}};
    auto k = kinds.find(kind);
    if (k == kinds.end()) return Fail(where, "unknown field kind " + kind);
    fld.kind = k->second;
    std::string w;
    while (in >> w) {
      if (w == "calc") fld.calculated = true;
      else if (w == "max" && (in >> fld.max_length)) continue;
      else return Fail(where, "unknown field option " + w);
    }
    if (fld.kind == pdfform::Field_Kind::kCheck) fld.value = "False";
    f.doc.fields.push_back(fld);
    return true;
  }
  return Fail(where, "unknown word " + word);
}

bool Read_Source(const std::string& path, Form_Source& f) {
  std::ifstream in(path);
  if (!in) return Fail(path, "cannot be read");
  std::map<std::string, std::vector<std::string>> macros;
  std::string line, macro;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string where = path + ":" + std::to_string(number);
    std::istringstream words(line);
    std::string w;
    words >> w;
    if (!macro.empty()) {
      if (w == "end") macro.clear();
      else macros[macro].push_back(line);
      continue;
    }
    if (w == "macro") {
      if (!(words >> macro)) return Fail(where, "macro needs a name");
      macros[macro].clear();
      continue;
    }
    if (w == "use") {
      std::string name, n;
      double dy = 0;
      if (!(words >> name >> dy >> n) || !macros.count(name)) return Fail(where, "use NAME DY N with a known macro");
      std::string t;
      std::getline(words, t);
      if (const size_t b = t.find_first_not_of(' '); b != std::string::npos) t = t.substr(b);
      for (const std::string& m : macros[name])
        if (!Parse_Line(Replace(Replace(m, "{n}", n), "{t}", t), dy, f, where)) return false;
      continue;
    }
    if (!Parse_Line(line, 0, f, where)) return false;
  }
  if (f.pdf.empty() || f.doc.pages.empty()) return Fail(path, "no pdf name or no page");
  return true;
}

// The blank form of one page as a placeable metafile of the page's own units.
bool Write_Page_Wmf(const pdfform::Page& page, const std::string& path) {
  using namespace draw;
  HDC dc = CreateMetaFile();
  SetWindowOrgEx(dc, 0, 0);
  SetWindowExtEx(dc, static_cast<int>(page.width), static_cast<int>(page.height));
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_LEFT | TA_BASELINE);
  for (const pdfform::Draw_Op& op : page.ops) {
    const int gray = static_cast<int>(op.gray * 255 + 0.5);
    const COLORREF color = RGB(gray, gray, gray);
    switch (op.kind) {
      case pdfform::Draw_Op::kLine:
      case pdfform::Draw_Op::kBox: {
        HPEN pen = CreatePen(PS_SOLID, static_cast<int>(op.width + 0.5), color);
        HGDIOBJ old_pen = SelectObject(dc, pen);
        if (op.kind == pdfform::Draw_Op::kLine) {
          MoveToEx(dc, static_cast<int>(op.x1), static_cast<int>(op.y1));
          LineTo(dc, static_cast<int>(op.x2), static_cast<int>(op.y2));
        } else {
          HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
          Rectangle(dc, static_cast<int>(op.x1), static_cast<int>(op.y1), static_cast<int>(op.x2), static_cast<int>(op.y2));
          SelectObject(dc, old_brush);
        }
        SelectObject(dc, old_pen);
        DeleteObject(pen);
        break;
      }
      case pdfform::Draw_Op::kFill: {
        HBRUSH brush = CreateSolidBrush(color);
        HGDIOBJ old_brush = SelectObject(dc, brush);
        HGDIOBJ old_pen = SelectObject(dc, GetStockObject(NULL_PEN));
        Rectangle(dc, static_cast<int>(op.x1), static_cast<int>(op.y1), static_cast<int>(op.x2), static_cast<int>(op.y2));
        SelectObject(dc, old_pen);
        SelectObject(dc, old_brush);
        DeleteObject(brush);
        break;
      }
      case pdfform::Draw_Op::kText: {
        HFONT font = CreateFont(-static_cast<int>(op.size + 0.5), 0, 0, 0, op.bold ? FW_BOLD : FW_NORMAL, 0, 0, 0,
                                ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        HGDIOBJ old_font = SelectObject(dc, font);
        SetTextColor(dc, color);
        TextOut(dc, static_cast<int>(op.x1), static_cast<int>(op.y1), op.text);
        SelectObject(dc, old_font);
        DeleteObject(font);
        break;
      }
    }
  }
  HMETAFILE mf = CloseMetaFile(dc);
  PlaceableHeader header;
  header.bbox = RECT{0, 0, static_cast<int>(page.width), static_cast<int>(page.height)};
  header.inch = static_cast<int>(pdfform::kUnitsPerInch);
  const bool ok = mf && Write_Placeable_Wmf(path, mf, header);
  DeleteMetaFile(mf);
  return ok || Fail(path, "cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_dir = ".";
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) out_dir = argv[++i];
    else sources.push_back(a);
  }
  if (sources.empty()) {
    std::cerr << "usage: kvformc --out DIR SOURCE...\n";
    return 2;
  }
  for (const std::string& s : sources) {
    Form_Source f;
    if (!Read_Source(s, f)) return 1;
    const std::string pdf = pdfform::Write_Form_Pdf(f.doc, f.title);
    std::ofstream out(out_dir + "/" + f.pdf, std::ios::binary);
    out << pdf;
    if (!out) return Fail(out_dir + "/" + f.pdf, "cannot be written") ? 0 : 1;
    for (size_t p = 0; p < f.wmf.size(); ++p)
      if (!f.wmf[p].empty() && !Write_Page_Wmf(f.doc.pages[p], out_dir + "/" + f.wmf[p])) return 1;
  }
  return 0;
}
