#include "platform/pdfform/pdfform.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace pdfform {

namespace {

// ---- writing -----------------------------------------------------------------------------------
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string Pdf_String(const std::string& text) {
  std::string out = "(";
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

const char* Kind_Name(Field_Kind k) {
  switch (k) {
    case Field_Kind::kSsn: return "ssn";
    case Field_Kind::kEin: return "ein";
    case Field_Kind::kAmount: return "amount";
    case Field_Kind::kZip: return "zip";
    case Field_Kind::kCheck: return "check";
    default: return "text";
  }
}

Field_Kind Kind_From_Name(const std::string& n) {
  if (n == "ssn") return Field_Kind::kSsn;
  if (n == "ein") return Field_Kind::kEin;
  if (n == "amount") return Field_Kind::kAmount;
  if (n == "zip") return Field_Kind::kZip;
  if (n == "check") return Field_Kind::kCheck;
  return Field_Kind::kText;
}

std::string Content_Stream(const Page& page) {
  const double h = page.height * kPointsPerUnit;
  auto X = [](double u) { return Num(u * kPointsPerUnit); };
  auto Y = [h](double u) { return Num(h - u * kPointsPerUnit); };
  std::string s;
  for (const Draw_Op& op : page.ops) {
    switch (op.kind) {
      case Draw_Op::kLine:
        s += Num(op.width * kPointsPerUnit) + " w " + Num(op.gray) + " G " + X(op.x1) + " " + Y(op.y1) + " m " +
             X(op.x2) + " " + Y(op.y2) + " l S\n";
        break;
      case Draw_Op::kBox:
        s += Num(op.width * kPointsPerUnit) + " w " + Num(op.gray) + " G " + X(op.x1) + " " + Y(op.y2) + " " +
             X(op.x2 - op.x1) + " " + X(op.y2 - op.y1) + " re S\n";
        break;
      case Draw_Op::kFill:
        s += Num(op.gray) + " g " + X(op.x1) + " " + Y(op.y2) + " " + X(op.x2 - op.x1) + " " + X(op.y2 - op.y1) +
             " re f\n";
        break;
      case Draw_Op::kText:
        s += std::string("BT ") + (op.bold ? "/F2 " : "/F1 ") + Num(op.size * kPointsPerUnit) + " Tf " + Num(op.gray) +
             " g " + X(op.x1) + " " + Y(op.y1) + " Td " + Pdf_String(op.text) + " Tj ET\n";
        break;
    }
  }
  return s;
}

// ---- reading -----------------------------------------------------------------------------------
struct Value;
using Dict = std::map<std::string, std::shared_ptr<Value>>;
struct Value {
  enum Type { kNull, kBool, kNumber, kString, kName, kArray, kDict, kRef, kOp } type = kNull;
  double number = 0;
  bool boolean = false;
  std::string text;  // string, name (without "/"), operator
  std::vector<std::shared_ptr<Value>> items;
  Dict dict;
  int ref = 0;
  std::string stream;  // a stream object's data
};
using V = std::shared_ptr<Value>;

class Lexer {
 public:
  explicit Lexer(const std::string& s) : s_(s) {}
  size_t pos = 0;
  bool failed = false;

  void Skip_Space() {
    while (pos < s_.size()) {
      const char c = s_[pos];
      if (c == '%') {
        while (pos < s_.size() && s_[pos] != '\n' && s_[pos] != '\r') ++pos;
      } else if (std::isspace(static_cast<unsigned char>(c)) || c == 0) {
        ++pos;
      } else {
        break;
      }
    }
  }
  bool At_End() {
    Skip_Space();
    return pos >= s_.size();
  }
  static bool Delimiter(char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == '(' || c == ')' || c == '<' || c == '>' ||
           c == '[' || c == ']' || c == '/' || c == '%' || c == '{' || c == '}';
  }
  std::string Word() {
    const size_t start = pos;
    while (pos < s_.size() && !Delimiter(s_[pos])) ++pos;
    return s_.substr(start, pos - start);
  }
  std::string Peek_Word() {
    Skip_Space();
    const size_t at = pos;
    std::string w = Word();
    pos = at;
    return w;
  }
  // One value; operators and keywords come back as kOp.
  V Read(int depth = 0) {
    Skip_Space();
    auto v = std::make_shared<Value>();
    if (pos >= s_.size() || depth > 32) {
      failed = true;
      return v;
    }
    const char c = s_[pos];
    if (c == '/') {
      ++pos;
      v->type = Value::kName;
      v->text = Word();
    } else if (c == '(') {
      ++pos;
      v->type = Value::kString;
      int nest = 1;
      while (pos < s_.size()) {
        char d = s_[pos++];
        if (d == '\\' && pos < s_.size()) {
          char e = s_[pos++];
          if (e == 'n') d = '\n';
          else if (e == 'r') d = '\r';
          else if (e == 't') d = '\t';
          else d = e;
          v->text += d;
          continue;
        }
        if (d == '(') ++nest;
        if (d == ')' && --nest == 0) break;
        v->text += d;
      }
      if (nest != 0) failed = true;
    } else if (c == '[') {
      ++pos;
      v->type = Value::kArray;
      while (!failed) {
        Skip_Space();
        if (pos < s_.size() && s_[pos] == ']') {
          ++pos;
          break;
        }
        V item = Read(depth + 1);
        if (item->type == Value::kOp && item->text == "R" && v->items.size() >= 2) {
          v->items.pop_back();
          V num = v->items.back();
          v->items.pop_back();
          auto r = std::make_shared<Value>();
          r->type = Value::kRef;
          r->ref = static_cast<int>(num->number);
          v->items.push_back(r);
        } else {
          v->items.push_back(item);
        }
        if (pos >= s_.size()) failed = true;
      }
    } else if (c == '<' && pos + 1 < s_.size() && s_[pos + 1] == '<') {
      pos += 2;
      v->type = Value::kDict;
      while (!failed) {
        Skip_Space();
        if (pos + 1 < s_.size() && s_[pos] == '>' && s_[pos + 1] == '>') {
          pos += 2;
          break;
        }
        V key = Read(depth + 1);
        if (key->type != Value::kName) {
          failed = true;
          break;
        }
        V val = Read(depth + 1);
        // "n g R" is a reference.
        if (val->type == Value::kNumber) {
          const size_t at = pos;
          Skip_Space();
          std::string g = Word();
          Skip_Space();
          std::string r = Word();
          if (!g.empty() && std::isdigit(static_cast<unsigned char>(g[0])) && r == "R") {
            auto ref = std::make_shared<Value>();
            ref->type = Value::kRef;
            ref->ref = static_cast<int>(val->number);
            val = ref;
          } else {
            pos = at;
          }
        }
        v->dict[key->text] = val;
      }
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
      v->type = Value::kNumber;
      std::string w = Word();
      char* end = nullptr;
      v->number = std::strtod(w.c_str(), &end);
      if (end == w.c_str()) failed = true;
    } else {
      std::string w = Word();
      if (w.empty()) {
        failed = true;
        ++pos;
      }
      if (w == "true" || w == "false") {
        v->type = Value::kBool;
        v->boolean = w == "true";
      } else if (w == "null") {
        v->type = Value::kNull;
      } else {
        v->type = Value::kOp;
        v->text = w;
      }
    }
    return v;
  }
  std::string Take(size_t n) {
    if (pos + n > s_.size()) {
      failed = true;
      return {};
    }
    std::string out = s_.substr(pos, n);
    pos += n;
    return out;
  }
  char Current() const { return pos < s_.size() ? s_[pos] : 0; }

 private:
  const std::string& s_;
};

const Value* Get(const Dict& d, const std::string& key) {
  auto it = d.find(key);
  return it == d.end() ? nullptr : it->second.get();
}

double Number_Of(const Value* v, double dflt = 0) {
  return v && v->type == Value::kNumber ? v->number : dflt;
}

// Draws of a content stream in page units.
bool Read_Content(const std::string& stream, double page_height_pt, Page& page) {
  Lexer lx(stream);
  std::vector<V> operands;
  double line_width = 2, stroke_gray = 0, fill_gray = 0, font_size = 30;
  bool bold = false;
  double tx = 0, ty = 0;
  double cx = 0, cy = 0;
  auto U = [](double pt) { return pt / kPointsPerUnit; };
  auto UY = [&](double pt) { return (page_height_pt - pt) / kPointsPerUnit; };
  auto num = [&](size_t i) { return i < operands.size() ? Number_Of(operands[i].get()) : 0.0; };
  double rx = 0, ry = 0, rw = 0, rh = 0;
  auto add = [&page](Draw_Op::Kind kind, double x1, double y1, double x2, double y2, double gray) -> Draw_Op& {
    Draw_Op& d = page.ops.emplace_back();
    d.kind = kind;
    d.x1 = x1;
    d.y1 = y1;
    d.x2 = x2;
    d.y2 = y2;
    d.gray = gray;
    return d;
  };
  while (!lx.At_End()) {
    V v = lx.Read();
    if (lx.failed) return false;
    if (v->type != Value::kOp) {
      operands.push_back(v);
      continue;
    }
    const std::string& op = v->text;
    if (op == "w") line_width = U(num(0));
    else if (op == "G") stroke_gray = num(0);
    else if (op == "g") fill_gray = num(0);
    else if (op == "m") {
      cx = num(0);
      cy = num(1);
    } else if (op == "l") {
      add(Draw_Op::kLine, U(cx), UY(cy), U(num(0)), UY(num(1)), stroke_gray).width = line_width;
      cx = num(0);
      cy = num(1);
    } else if (op == "S") {
    } else if (op == "re") {
      rx = num(0);
      ry = num(1);
      rw = num(2);
      rh = num(3);
    } else if (op == "f" || op == "s" || op == "B") {
      add(op == "f" ? Draw_Op::kFill : Draw_Op::kBox, U(rx), UY(ry + rh), U(rx + rw), UY(ry), fill_gray);
    } else if (op == "BT") {
      tx = ty = 0;
    } else if (op == "Tf") {
      bold = !operands.empty() && operands[0]->text == "F2";
      font_size = U(num(1));
    } else if (op == "Td") {
      tx = num(0);
      ty = num(1);
    } else if (op == "Tj") {
      Draw_Op& d = add(Draw_Op::kText, U(tx), UY(ty), 0, 0, fill_gray);
      d.size = font_size;
      d.bold = bold;
      d.text = operands.empty() ? std::string() : operands[0]->text;
    } else if (op == "ET") {
    } else {
      return false;  // an operator these forms never use
    }
    // A box drawn with "re S": the stroke closes the rectangle just given.
    if (op == "S" && rw != 0) {
      Draw_Op d;
      d.kind = Draw_Op::kBox;
      d.x1 = U(rx);
      d.x2 = U(rx + rw);
      d.y1 = UY(ry + rh);
      d.y2 = UY(ry);
      d.width = line_width;
      d.gray = stroke_gray;
      page.ops.push_back(d);
    }
    if (op != "re") rw = 0;
    operands.clear();
  }
  return true;
}

std::string Group_Digits(const std::string& digits) {
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[i];
    if ((n - i - 1) % 3 == 0 && i < n - 1) out += ',';
  }
  return out;
}

bool All_Digits(const std::string& s, size_t from, size_t n) {
  if (from + n > s.size()) return false;
  for (size_t i = from; i < from + n; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

}  // namespace

std::string Write_Form_Pdf(const Document& doc, const std::string& title) {
  // Objects: 1 catalog, 2 pages, 3 form, 4 regular font, 5 bold font, then per page its page object
  // and content stream, then the fields.
  std::vector<std::string> objects(5);
  const int pages = static_cast<int>(doc.pages.size());
  const int first_page_obj = 6;
  const int first_field_obj = first_page_obj + 2 * pages;
  std::string kids, fields;
  for (int p = 0; p < pages; ++p) kids += std::to_string(first_page_obj + 2 * p) + " 0 R ";
  for (size_t f = 0; f < doc.fields.size(); ++f) fields += std::to_string(first_field_obj + static_cast<int>(f)) + " 0 R ";
  objects[0] = "<< /Type /Catalog /Pages 2 0 R /AcroForm 3 0 R >>";
  objects[1] = "<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(pages) + " >>";
  objects[2] = "<< /Fields [ " + fields + "] /NeedAppearances true /DA (/F1 9 Tf 0 g) /DR << /Font << /F1 4 0 R >> >> >>";
  objects[3] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
  objects[4] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>";
  for (int p = 0; p < pages; ++p) {
    const Page& page = doc.pages[p];
    std::string annots;
    for (size_t f = 0; f < doc.fields.size(); ++f)
      if (doc.fields[f].page == p + 1) annots += std::to_string(first_field_obj + static_cast<int>(f)) + " 0 R ";
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Num(page.width * kPointsPerUnit) + " " +
                      Num(page.height * kPointsPerUnit) + "] /Resources << /Font << /F1 4 0 R /F2 5 0 R >> >> /Contents " +
                      std::to_string(first_page_obj + 2 * p + 1) + " 0 R /Annots [ " + annots + "] >>");
    const std::string content = Content_Stream(page);
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
  }
  for (const Field& f : doc.fields) {
    const double h = doc.pages.empty() ? 3150 : doc.pages[std::clamp(f.page, 1, pages) - 1].height;
    std::string d = "<< /Type /Annot /Subtype /Widget /F 4 /P " + std::to_string(first_page_obj + 2 * (f.page - 1)) +
                    " 0 R /T " + Pdf_String(f.key) + " /Rect [" + Num(f.left * kPointsPerUnit) + " " +
                    Num((h - f.bottom) * kPointsPerUnit) + " " + Num(f.right * kPointsPerUnit) + " " +
                    Num((h - f.top) * kPointsPerUnit) + "]";
    if (f.kind == Field_Kind::kCheck) {
      d += " /FT /Btn /V /Off /AS /Off";
    } else {
      d += " /FT /Tx /DA (/F1 9 Tf 0 g) /V " + Pdf_String(f.value);
      if (f.kind == Field_Kind::kAmount) d += " /Q 2";
    }
    if (f.max_length > 0) d += " /MaxLen " + std::to_string(f.max_length);
    d += std::string(" /KvKind /") + Kind_Name(f.kind);
    if (f.calculated) d += " /KvCalculated true";
    objects.push_back(d + " >>");
  }
  std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t off : offsets) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%010zu 00000 n \n", off);
    out += buf;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info << /Title " +
         Pdf_String(title) + " /Producer (Karvel form compiler) >> >>\nstartxref\n" + std::to_string(xref) +
         "\n%%EOF\n";
  return out;
}

bool Read_Form_Pdf(const std::string& bytes, Document& doc, std::string& error) {
  doc = Document{};
  if (bytes.compare(0, 5, "%PDF-") != 0) {
    error = "not a PDF file";
    return false;
  }
  Lexer lx(bytes);
  std::map<int, V> objects;
  int root = 0;
  while (!lx.At_End()) {
    const std::string w = lx.Peek_Word();
    if (w == "xref") {
      // Skip the table up to the trailer.
      const size_t at = bytes.find("trailer", lx.pos);
      if (at == std::string::npos) break;
      lx.pos = at;
      continue;
    }
    if (w == "trailer") {
      lx.Word();
      V t = lx.Read();
      if (lx.failed || t->type != Value::kDict) break;
      if (const Value* r = Get(t->dict, "Root"); r && r->type == Value::kRef) root = r->ref;
      break;
    }
    V num = lx.Read();
    V gen = lx.Read();
    V kw = lx.Read();
    if (lx.failed || num->type != Value::kNumber || gen->type != Value::kNumber || kw->type != Value::kOp ||
        kw->text != "obj") {
      error = "damaged object table";
      return false;
    }
    V obj = lx.Read();
    if (lx.failed) {
      error = "damaged object";
      return false;
    }
    if (lx.Peek_Word() == "stream") {
      lx.Word();
      if (lx.Current() == '\r') ++lx.pos;
      if (lx.Current() == '\n') ++lx.pos;
      const Value* len = obj->type == Value::kDict ? Get(obj->dict, "Length") : nullptr;
      if (!len || len->type != Value::kNumber || len->number < 0) {
        error = "a stream without its length";
        return false;
      }
      obj->stream = lx.Take(static_cast<size_t>(len->number));
      if (lx.failed || lx.Read()->text != "endstream") {
        error = "damaged stream";
        return false;
      }
    }
    if (lx.Read()->text != "endobj") {
      error = "damaged object";
      return false;
    }
    objects[static_cast<int>(num->number)] = obj;
  }
  auto deref = [&](const Value* v) -> const Value* {
    if (v && v->type == Value::kRef) {
      auto it = objects.find(v->ref);
      return it == objects.end() ? nullptr : it->second.get();
    }
    return v;
  };
  const Value* catalog = deref(root ? objects.count(root) ? objects[root].get() : nullptr : nullptr);
  if (!catalog || catalog->type != Value::kDict) {
    error = "no document catalog";
    return false;
  }
  const Value* pages = deref(Get(catalog->dict, "Pages"));
  const Value* kids = pages && pages->type == Value::kDict ? deref(Get(pages->dict, "Kids")) : nullptr;
  if (!kids || kids->type != Value::kArray || kids->items.empty()) {
    error = "no pages";
    return false;
  }
  std::map<int, int> page_of_object;
  for (const V& kid : kids->items) {
    const Value* pg = deref(kid.get());
    if (!pg || pg->type != Value::kDict) {
      error = "damaged page";
      return false;
    }
    Page page;
    const Value* box = deref(Get(pg->dict, "MediaBox"));
    double h_pt = 756;
    if (box && box->type == Value::kArray && box->items.size() == 4) {
      page.width = Number_Of(box->items[2].get()) / kPointsPerUnit;
      h_pt = Number_Of(box->items[3].get());
      page.height = h_pt / kPointsPerUnit;
    }
    const Value* content = deref(Get(pg->dict, "Contents"));
    if (content && !Read_Content(content->stream, h_pt, page)) {
      error = "page drawing this viewer cannot show";
      return false;
    }
    doc.pages.push_back(page);
    if (kid->type == Value::kRef) page_of_object[kid->ref] = static_cast<int>(doc.pages.size());
    const Value* annots = deref(Get(pg->dict, "Annots"));
    if (!annots || annots->type != Value::kArray) continue;
    for (const V& a : annots->items) {
      const Value* w = deref(a.get());
      if (!w || w->type != Value::kDict) continue;
      const Value* t = Get(w->dict, "T");
      const Value* rect = deref(Get(w->dict, "Rect"));
      if (!t || t->type != Value::kString || !rect || rect->type != Value::kArray || rect->items.size() != 4) continue;
      Field f;
      f.key = t->text;
      f.page = static_cast<int>(doc.pages.size());
      f.left = Number_Of(rect->items[0].get()) / kPointsPerUnit;
      f.right = Number_Of(rect->items[2].get()) / kPointsPerUnit;
      f.bottom = (h_pt - Number_Of(rect->items[1].get())) / kPointsPerUnit;
      f.top = (h_pt - Number_Of(rect->items[3].get())) / kPointsPerUnit;
      const Value* ft = Get(w->dict, "FT");
      const Value* kind = Get(w->dict, "KvKind");
      f.kind = kind && kind->type == Value::kName ? Kind_From_Name(kind->text) : Field_Kind::kText;
      if (ft && ft->type == Value::kName && ft->text == "Btn") f.kind = Field_Kind::kCheck;
      const Value* calc = Get(w->dict, "KvCalculated");
      f.calculated = calc && calc->type == Value::kBool && calc->boolean;
      f.max_length = static_cast<int>(Number_Of(Get(w->dict, "MaxLen")));
      const Value* val = Get(w->dict, "V");
      if (f.kind == Field_Kind::kCheck) f.value = val && val->type == Value::kName && val->text != "Off" ? "True" : "False";
      else if (val && val->type == Value::kString) f.value = val->text;
      doc.fields.push_back(f);
    }
  }
  return true;
}

// ---- the viewer ---------------------------------------------------------------------------------
bool Viewer::Open_Form(const std::string& paths, int form_type) {
  doc_ = Document{};
  form_first_page_.clear();
  page_ = 1;
  last_error_.clear();
  form_type_ = form_type;
  std::string rest = paths;
  while (true) {
    const size_t semi = rest.find(';');
    const std::string path = rest.substr(0, semi);
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    if (in) ss << in.rdbuf();
    Document part;
    std::string error;
    if (!in) error = "the file cannot be read";
    if (!error.empty() || !Read_Form_Pdf(ss.str(), part, error)) {
      doc_ = Document{};
      form_first_page_.clear();
      last_error_ = path + ": " + error;
      Changed();
      return false;
    }
    const int offset = static_cast<int>(doc_.pages.size());
    form_first_page_.push_back(offset + 1);
    for (Page& p : part.pages) doc_.pages.push_back(std::move(p));
    for (Field& f : part.fields) {
      f.page += offset;
      doc_.fields.push_back(std::move(f));
    }
    if (semi == std::string::npos) break;
    rest = rest.substr(semi + 1);
  }
  Changed();
  return true;
}

void Viewer::Begin_Field_Update() { ++update_depth_; }
void Viewer::End_Field_Update() {
  if (update_depth_ > 0) --update_depth_;
  if (update_depth_ == 0 && pending_) Changed();
}

void Viewer::Changed() {
  if (update_depth_ > 0) {
    pending_ = true;
    return;
  }
  pending_ = false;
  if (changed) changed();
}

Field* Viewer::Find_Mutable(const std::string& key) {
  for (Field& f : doc_.fields)
    if (f.key == key) return &f;
  return nullptr;
}
const Field* Viewer::Find(const std::string& key) const {
  for (const Field& f : doc_.fields)
    if (f.key == key) return &f;
  return nullptr;
}
bool Viewer::Has_Field(const std::string& key) const { return Find(key) != nullptr; }

void Viewer::Set_Field(const std::string& key, const std::string& text) {
  Field* f = Find_Mutable(key);
  if (!f) return;
  if (f->kind == Field_Kind::kCheck) {
    Set_Check(key, text == "True" || text == "-1" || text == "Yes");
    return;
  }
  f->value = text;
  Changed();
}

void Viewer::Set_Check(const std::string& key, bool checked) {
  Field* f = Find_Mutable(key);
  if (!f) return;
  f->value = checked ? "True" : "False";
  Changed();
}

void Viewer::Set_Attribute(const std::string& key, const std::string& text, int kind, int value) {
  if (kind == 1) {
    if (text == "True" || text == "False") Set_Check(key, text == "True");
    return;
  }
  if (kind != 2) return;
  Field* f = Find_Mutable(key);
  if (!f) return;
  f->state = value;
  Changed();
}

std::string Viewer::Field_Value(const std::string& key) const {
  const Field* f = Find(key);
  return f ? f->value : std::string();
}

std::string Viewer::Format_Value(const std::string&, const std::string& text, const std::string& format) const {
  std::string plain;
  for (char c : text)
    if (c != ',' && c != ' ' && c != '$') plain += c;
  if (plain.empty()) return text;
  char* end = nullptr;
  const double v = std::strtod(plain.c_str(), &end);
  if (end == plain.c_str() || *end != 0) return text;
  const bool cents = format == "AMOUNTWITHCENTS";
  const double scaled = std::fabs(v) * (cents ? 100 : 1);
  const long long whole = static_cast<long long>(std::floor(scaled + 0.5));
  std::string digits = std::to_string(cents ? whole / 100 : whole);
  std::string out = (v < 0 && whole != 0 ? "-" : "") + Group_Digits(digits);
  if (cents) {
    char buf[8];
    std::snprintf(buf, sizeof buf, ".%02lld", whole % 100);
    out += buf;
  }
  return out;
}

bool Viewer::Validate(const std::string& key, const std::string& text) {
  std::string message;
  const Field* f = Find(key);
  if (!f) {
    message = "The form has no field " + key + ".";
  } else if (f->max_length > 0 && static_cast<int>(text.size()) > f->max_length) {
    message = "This field takes at most " + std::to_string(f->max_length) + " characters.";
  } else if (!text.empty()) {
    switch (f->kind) {
      case Field_Kind::kSsn:
        if (!(text.size() == 11 && All_Digits(text, 0, 3) && text[3] == '-' && All_Digits(text, 4, 2) && text[6] == '-' &&
              All_Digits(text, 7, 4)) &&
            !(text.size() == 9 && All_Digits(text, 0, 9)))
          message = "Enter the social security number as nine digits, such as 123-45-6789.";
        break;
      case Field_Kind::kEin:
        if (!(text.size() == 10 && All_Digits(text, 0, 2) && text[2] == '-' && All_Digits(text, 3, 7)) &&
            !(text.size() == 9 && All_Digits(text, 0, 9)))
          message = "Enter the employer identification number as nine digits, such as 12-3456789.";
        break;
      case Field_Kind::kZip:
        if (!(text.size() == 5 && All_Digits(text, 0, 5)) &&
            !(text.size() == 10 && All_Digits(text, 0, 5) && text[5] == '-' && All_Digits(text, 6, 4)))
          message = "Enter the ZIP code as five digits, or five and four digits such as 12345-6789.";
        break;
      case Field_Kind::kAmount: {
        if (text == "N/A") break;
        std::string plain;
        for (char c : text)
          if (c != ',') plain += c;
        size_t at = plain[0] == '-' ? 1 : 0;
        bool ok = at < plain.size();
        int points = 0;
        for (size_t i = at; i < plain.size(); ++i) {
          if (plain[i] == '.') ++points;
          else if (!std::isdigit(static_cast<unsigned char>(plain[i]))) ok = false;
        }
        if (!ok || points > 1) message = "Enter an amount in dollars, such as 1,250 or 1250.00.";
        break;
      }
      case Field_Kind::kCheck:
        if (text != "True" && text != "False") message = "A check box is either checked or clear.";
        break;
      case Field_Kind::kText: break;
    }
  }
  for (auto& m : messages_)
    if (m.first == key) {
      m.second = message;
      return message.empty();
    }
  messages_.emplace_back(key, message);
  return message.empty();
}

std::string Viewer::Validation_Message(const std::string& key) const {
  for (const auto& m : messages_)
    if (m.first == key) return m.second;
  return {};
}

void Viewer::Set_Zoom(double percent) {
  if (!(percent > 0)) return;
  zoom_ = std::clamp(percent, 10.0, 400.0);
  Changed();
}

void Viewer::Fit_Visible() {
  if (doc_.pages.empty()) return;
  const Page& p = doc_.pages[page_ - 1];
  const double px_w = p.width / kUnitsPerInch * dpi, px_h = p.height / kUnitsPerInch * dpi;
  Set_Zoom(100 * std::min(view_width / px_w, view_height / px_h));
}

void Viewer::Fit_Width() {
  if (doc_.pages.empty()) return;
  const Page& p = doc_.pages[page_ - 1];
  Set_Zoom(100 * view_width / (p.width / kUnitsPerInch * dpi));
}

void Viewer::Next_Page() {
  if (page_ < Page_Count()) {
    ++page_;
    Changed();
  }
}
void Viewer::Previous_Page() {
  if (page_ > 1) {
    --page_;
    Changed();
  }
}

void Viewer::User_End_Edit(const std::string& key, const std::string& text) {
  Field* f = Find_Mutable(key);
  if (!f || f->state == 2) return;
  f->value = text;
  Changed();
  if (OnFormFieldEndEdit) OnFormFieldEndEdit(key, text);
}

void Viewer::Copy_Taxpayer_To_Spouse(const std::string&, int page) {
  std::vector<std::pair<std::string, std::string>> copies;
  for (const Field& f : doc_.fields) {
    if (f.page != page || f.calculated || f.key.rfind("taxpayer", 0) != 0) continue;
    const std::string target = "spouse" + f.key.substr(8);
    const Field* t = Find(target);
    if (t && t->page == page && !t->calculated) copies.emplace_back(target, f.value);
  }
  Begin_Field_Update();
  for (const auto& c : copies) User_End_Edit(c.first, c.second);
  End_Field_Update();
}

void Viewer::Copy_Form_Fields(int from_form, int to_form) {
  const int forms = static_cast<int>(form_first_page_.size());
  if (from_form < 0 || to_form < 0 || from_form >= forms || to_form >= forms || from_form == to_form) return;
  const int from_page = form_first_page_[from_form];
  const int to_page = form_first_page_[to_form];
  std::vector<std::pair<std::string, std::string>> copies;
  for (const Field& f : doc_.fields) {
    if (f.page != from_page || f.calculated) continue;
    // The same field of the other form: the key with the other year's ending.
    const size_t us = f.key.rfind('_');
    if (us == std::string::npos) continue;
    const std::string stem = f.key.substr(0, us + 1);
    for (const Field& t : doc_.fields)
      if (t.page == to_page && !t.calculated && t.key.rfind(stem, 0) == 0 && t.key.find('_', stem.size()) == std::string::npos &&
          t.key != f.key)
        copies.emplace_back(t.key, f.value);
  }
  Begin_Field_Update();
  for (const auto& c : copies) User_End_Edit(c.first, c.second);
  End_Field_Update();
}

}  // namespace pdfform
