#include "platform/richtext/rtdialect.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace richtext {

int Paragraph::Length() const {
  int n = 0;
  for (const Span& s : spans) n += static_cast<int>(s.text.size());
  return n;
}

namespace {

bool Is_Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Groups skipped whole: they hold no text of the letter.
bool Is_Skipped_Destination(const std::string& word) {
  return word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info" || word == "pict" ||
         word == "header" || word == "footer" || word == "filetbl" || word == "listtable" || word == "listoverridetable";
}

class Reader {
 public:
  Reader(const std::string& s, const Char_Format& base, const Para_Format& base_para) : s_(s) {
    stack_.push_back(base);
    doc_.paras.clear();
    doc_.paras.push_back(Paragraph{base_para, {}});
  }

  Document Run() {
    while (i_ < s_.size()) Step();
    Normalize(doc_);
    return std::move(doc_);
  }

 private:
  Char_Format& Cur() { return stack_.back(); }
  Para_Format& Para() { return doc_.paras.back().fmt; }

  void Put(char c) {
    auto& spans = doc_.paras.back().spans;
    if (spans.empty() || !(spans.back().fmt == Cur())) spans.push_back(Span{"", Cur()});
    spans.back().text.push_back(c);
  }

  void Step() {
    const char c = s_[i_];
    if (c == '{') {
      ++i_;
      Open_Group();
      return;
    }
    if (c == '}') {
      ++i_;
      if (stack_.size() > 1) stack_.pop_back();
      return;
    }
    if (c == '\\') {
      Control();
      return;
    }
    ++i_;
    if (c == '\r' || c == '\n') return;  // layout only
    if (c == '\t') {
      Put('\t');
      return;
    }
    if (static_cast<unsigned char>(c) < 32) return;
    Put(c);
  }

  // A group: skipped whole when it is a destination that holds no letter text, else it scopes
  // the character formatting.
  void Open_Group() {
    size_t j = i_;
    while (j < s_.size() && (s_[j] == '\r' || s_[j] == '\n' || s_[j] == ' ')) ++j;
    bool skip = false;
    if (j + 1 < s_.size() && s_[j] == '\\') {
      if (s_[j + 1] == '*') skip = true;
      size_t k = j + 1;
      std::string word;
      while (k < s_.size() && Is_Letter(s_[k])) word.push_back(s_[k++]);
      if (word == "fonttbl") {
        Read_Font_Table(k);
        return;
      }
      if (Is_Skipped_Destination(word)) skip = true;
    }
    if (skip) {
      Skip_Group();
      return;
    }
    stack_.push_back(Cur());
  }

  // Passes over the rest of a group whose "{" was read.
  void Skip_Group() {
    int depth = 1;
    while (i_ < s_.size() && depth > 0) {
      const char c = s_[i_++];
      if (c == '\\' && i_ < s_.size()) {
        ++i_;  // an escaped character never opens or closes a group
      } else if (c == '{') {
        ++depth;
      } else if (c == '}') {
        --depth;
      }
    }
  }

  // {\fonttbl{\f0\fnil Times New Roman;}{\f1 Arial;}}: the faces by number. k is after "fonttbl".
  void Read_Font_Table(size_t k) {
    i_ = k;
    int depth = 1, number = -1;
    std::string name;
    bool in_name = false;
    while (i_ < s_.size() && depth > 0) {
      const char c = s_[i_];
      if (c == '{') {
        ++depth;
        ++i_;
        number = -1;
        name.clear();
        in_name = false;
      } else if (c == '}') {
        --depth;
        ++i_;
      } else if (c == '\\') {
        ++i_;
        std::string word;
        while (i_ < s_.size() && Is_Letter(s_[i_])) word.push_back(s_[i_++]);
        std::string num;
        if (i_ < s_.size() && s_[i_] == '-') num.push_back(s_[i_++]);
        while (i_ < s_.size() && Is_Digit(s_[i_])) num.push_back(s_[i_++]);
        if (word.empty() && i_ < s_.size()) ++i_;
        if (i_ < s_.size() && s_[i_] == ' ') ++i_;
        if (word == "f" && !num.empty()) number = std::atoi(num.c_str());
        in_name = true;
      } else if (c == ';') {
        if (number >= 0) fonts_[number] = Trim(name);
        name.clear();
        in_name = false;
        ++i_;
      } else {
        if (in_name || c != ' ') name.push_back(c);
        ++i_;
      }
    }
  }

  static std::string Trim(const std::string& t) {
    size_t a = 0, b = t.size();
    while (a < b && (t[a] == ' ' || t[a] == '\r' || t[a] == '\n')) ++a;
    while (b > a && (t[b - 1] == ' ' || t[b - 1] == '\r' || t[b - 1] == '\n')) --b;
    return t.substr(a, b - a);
  }

  void Control() {
    ++i_;  // the backslash
    if (i_ >= s_.size()) return;
    const char c = s_[i_];
    if (!Is_Letter(c)) {
      ++i_;
      if (c == '\\' || c == '{' || c == '}') {
        Put(c);
      } else if (c == '\'') {
        const int h1 = i_ < s_.size() ? Hex(s_[i_]) : -1;
        const int h2 = i_ + 1 < s_.size() ? Hex(s_[i_ + 1]) : -1;
        if (h1 >= 0 && h2 >= 0) {
          i_ += 2;
          const char ch = static_cast<char>(h1 * 16 + h2);
          if (ch == '\t') {
            Put('\t');
          } else if (static_cast<unsigned char>(ch) >= 32) {
            Put(ch);
          }
        }
      } else if (c == '~') {
        Put(static_cast<char>(0xA0));
      } else if (c == '\r' || c == '\n') {
        New_Paragraph();  // a backslash before a line end is a paragraph end
      }
      return;  // "\*", "\-" and the like carry nothing here
    }
    std::string word;
    while (i_ < s_.size() && Is_Letter(s_[i_])) word.push_back(s_[i_++]);
    bool has_num = false;
    long num = 0;
    {
      size_t j = i_;
      bool neg = false;
      if (j < s_.size() && s_[j] == '-' && j + 1 < s_.size() && Is_Digit(s_[j + 1])) {
        neg = true;
        ++j;
      }
      while (j < s_.size() && Is_Digit(s_[j])) {
        has_num = true;
        if (num < 100000000) num = num * 10 + (s_[j] - '0');
        ++j;
      }
      if (has_num) {
        i_ = j;
        if (neg) num = -num;
      }
    }
    if (i_ < s_.size() && s_[i_] == ' ') ++i_;  // the blank belongs to the control word
    Apply(word, has_num, static_cast<int>(num));
  }

  void New_Paragraph() {
    Para_Format f = Para();
    doc_.paras.push_back(Paragraph{f, {}});
  }

  void Apply(const std::string& w, bool has, int n) {
    Char_Format& f = Cur();
    const bool on = !has || n != 0;
    if (w == "par") {
      New_Paragraph();
    } else if (w == "tab") {
      Put('\t');
    } else if (w == "b") {
      f.bold = on;
    } else if (w == "i") {
      f.italic = on;
    } else if (w == "ul") {
      f.under = on;
    } else if (w == "ulnone") {
      f.under = false;
    } else if (w == "fs") {
      if (has && n > 0 && n <= 3276) f.size_half_points = n;
    } else if (w == "f") {
      auto it = fonts_.find(n);
      if (has && it != fonts_.end() && !it->second.empty()) f.font = it->second;
    } else if (w == "plain") {
      const int h = f.htag, t = f.ntag;
      f = Char_Format{};
      f.htag = h;
      f.ntag = t;
    } else if (w == "ATXht") {
      f.htag = has && n > 0 ? n : 0;
    } else if (w == "ATXnt") {
      f.ntag = has && n > 0 ? n : 0;
    } else if (w == "pard") {
      Para() = Para_Format{};
      next_tab_align_ = tabLeft;
    } else if (w == "li") {
      Para().left = n;
    } else if (w == "ri") {
      Para().right = n;
    } else if (w == "fi") {
      Para().first = n;
    } else if (w == "ql") {
      Para().align = 0;
    } else if (w == "qr") {
      Para().align = 1;
    } else if (w == "qc") {
      Para().align = 2;
    } else if (w == "qj") {
      Para().align = 3;
    } else if (w == "ATXts") {
      if (has) Para().tab_step = n;
    } else if (w == "pagebb") {
      Para().page_before = !has || n != 0;
    } else if (w == "sb") {
      Para().top = n;
    } else if (w == "sa") {
      Para().bottom = n;
    } else if (w == "sl") {
      Para().line = n;
    } else if (w == "tqc") {
      next_tab_align_ = tabCenter;
    } else if (w == "tqr") {
      next_tab_align_ = tabRight;
    } else if (w == "tx") {
      if (has && n >= 0) Add_Tab(Para().tabs, Tab_Stop{n, next_tab_align_});
      next_tab_align_ = tabLeft;
    } else if (w == "emdash") {
      Put(static_cast<char>(0x97));
    } else if (w == "endash") {
      Put(static_cast<char>(0x96));
    } else if (w == "bullet") {
      Put(static_cast<char>(0x95));
    }
    // Any other control word is passed over.
  }

  static void Add_Tab(std::vector<Tab_Stop>& tabs, Tab_Stop t) {
    auto it = tabs.begin();
    while (it != tabs.end() && it->pos < t.pos) ++it;
    if (it != tabs.end() && it->pos == t.pos) {
      *it = t;
    } else {
      tabs.insert(it, t);
    }
  }

  const std::string& s_;
  size_t i_ = 0;
  std::vector<Char_Format> stack_;
  std::map<int, std::string> fonts_;
  Document doc_;
  int next_tab_align_ = tabLeft;
};

// Writes control words and text, a blank after a control word only where text follows.
class Writer {
 public:
  void Word(const std::string& w) {
    out_ += w;
    pending_blank_ = true;
  }
  // A word that always ends in a blank (the tag words).
  void Closed_Word(const std::string& w) {
    out_ += w;
    out_ += ' ';
    pending_blank_ = false;
  }
  void Raw(const std::string& s) {
    out_ += s;
    pending_blank_ = false;
  }
  void Text(const std::string& t) {
    for (char c : t) {
      const unsigned char u = static_cast<unsigned char>(c);
      if (c == '\t') {
        Word("\\tab");
      } else if (c == '\\' || c == '{' || c == '}') {
        Raw(std::string("\\") + c);
      } else if (u >= 128) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\'%02x", u);
        Raw(buf);
      } else if (u >= 32) {
        if (pending_blank_) out_ += ' ';
        pending_blank_ = false;
        out_ += c;
      }
    }
  }
  std::string& Out() { return out_; }

 private:
  std::string out_;
  bool pending_blank_ = false;
};

void Para_Words(Writer& w, const Para_Format& p) {
  w.Word("\\pard");
  if (p.left != 0) w.Word("\\li" + std::to_string(p.left));
  if (p.right != 0) w.Word("\\ri" + std::to_string(p.right));
  if (p.first != 0) w.Word("\\fi" + std::to_string(p.first));
  static const char* const kAlign[] = {"", "\\qr", "\\qc", "\\qj"};
  if (p.align >= 1 && p.align <= 3) w.Word(kAlign[p.align]);
  if (p.top != 0) w.Word("\\sb" + std::to_string(p.top));
  if (p.bottom != 0) w.Word("\\sa" + std::to_string(p.bottom));
  if (p.line != 0) w.Word("\\sl" + std::to_string(p.line));
  if (p.tab_step != Para_Format{}.tab_step) w.Word("\\ATXts" + std::to_string(p.tab_step));
  if (p.page_before) w.Word("\\pagebb");
  for (const Tab_Stop& t : p.tabs) {
    if (t.align == tabCenter) w.Word("\\tqc");
    if (t.align == tabRight) w.Word("\\tqr");
    w.Word("\\tx" + std::to_string(t.pos));
  }
}

void Char_Words(Writer& w, const Char_Format& from, const Char_Format& to, const std::map<std::string, int>& fonts) {
  if (to.htag != from.htag) w.Closed_Word("\\ATXht" + std::to_string(to.htag));
  if (to.ntag != from.ntag) w.Closed_Word("\\ATXnt" + std::to_string(to.ntag));
  if (to.font != from.font) {
    auto it = fonts.find(to.font);
    if (it != fonts.end()) w.Word("\\f" + std::to_string(it->second));
  }
  if (to.size_half_points != from.size_half_points) w.Word("\\fs" + std::to_string(to.size_half_points));
  if (to.bold != from.bold) w.Word(to.bold ? "\\b" : "\\b0");
  if (to.italic != from.italic) w.Word(to.italic ? "\\i" : "\\i0");
  if (to.under != from.under) w.Word(to.under ? "\\ul" : "\\ul0");
}

std::string Write(const Document& doc, const Char_Format& base, const Para_Format& base_para, bool para_formats,
                  bool font_table) {
  std::map<std::string, int> fonts;
  std::vector<std::string> order;
  auto add_font = [&](const std::string& f) {
    if (fonts.emplace(f, static_cast<int>(order.size())).second) order.push_back(f);
  };
  add_font(base.font);
  for (const Paragraph& p : doc.paras)
    for (const Span& s : p.spans) add_font(s.fmt.font);
  Writer w;
  if (font_table && order.size() > 1) {
    std::string t = "{\\fonttbl";
    for (size_t k = 0; k < order.size(); ++k) t += "{\\f" + std::to_string(k) + " " + order[k] + ";}";
    t += "}";
    w.Raw(t);
    w.Raw("\r\n");
  }
  Char_Format cur = base;
  Para_Format para = base_para;
  for (size_t k = 0; k < doc.paras.size(); ++k) {
    const Paragraph& p = doc.paras[k];
    if (para_formats && !(p.fmt == para)) {
      Para_Words(w, p.fmt);
      para = p.fmt;
    }
    for (const Span& s : p.spans) {
      if (s.text.empty()) continue;
      Char_Words(w, cur, s.fmt, fonts);
      cur = s.fmt;
      w.Text(s.text);
    }
    if (k + 1 < doc.paras.size()) {
      // Runs end with their paragraph.
      Char_Format closed = cur;
      closed.htag = 0;
      closed.ntag = 0;
      Char_Words(w, cur, closed, fonts);
      cur = closed;
      w.Raw("\\par\r\n");
    }
  }
  if (font_table) {
    Char_Format closed = cur;
    closed.htag = 0;
    closed.ntag = 0;
    Char_Words(w, cur, closed, fonts);
  }
  return std::move(w.Out());
}

}  // namespace

Document Read_FText(const std::string& ftext, const Char_Format& base, const Para_Format& base_para) {
  return Reader(ftext, base, base_para).Run();
}

std::string Write_FText(const Document& doc) { return Write(doc, Char_Format{}, Para_Format{}, true, true); }

std::string Write_Piece(const Document& doc, const Char_Format& base, const Para_Format& base_para, bool para_formats) {
  return Write(doc, base, base_para, para_formats, false);
}

std::string Escape_Text(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\\' || c == '{' || c == '}') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

void Normalize(Document& doc) {
  if (doc.paras.empty()) doc.paras.push_back(Paragraph{});
  for (Paragraph& p : doc.paras) {
    std::vector<Span> merged;
    for (Span& s : p.spans) {
      if (s.text.empty()) continue;
      if (!merged.empty() && merged.back().fmt == s.fmt) {
        merged.back().text += s.text;
      } else {
        merged.push_back(std::move(s));
      }
    }
    p.spans = std::move(merged);
  }
}

}  // namespace richtext
