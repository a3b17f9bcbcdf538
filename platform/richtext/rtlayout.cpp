#include "platform/richtext/rtlayout.h"

#include <algorithm>

#include "platform/richtext/richtext.h"

namespace richtext {

int Line_Height(const Char_Format& f) { return (f.size_half_points * 10 * 115 + 50) / 100; }
int Line_Ascent(const Char_Format& f) { return (f.size_half_points * 10 * 90 + 50) / 100; }

namespace {

// One piece of a paragraph: a word with its trailing blanks, or a tab.
struct Piece {
  std::string text;
  Char_Format fmt;
  bool tab = false;
  int offset = 0;  // in the paragraph
};

std::vector<Piece> Pieces(const Paragraph& p) {
  std::vector<Piece> out;
  int base = 0;
  for (const Span& s : p.spans) {
    size_t i = 0;
    while (i < s.text.size()) {
      if (s.text[i] == '\t') {
        out.push_back(Piece{"", s.fmt, true, base + static_cast<int>(i)});
        ++i;
        continue;
      }
      size_t j = i;
      while (j < s.text.size() && s.text[j] != ' ' && s.text[j] != '\t') ++j;
      while (j < s.text.size() && s.text[j] == ' ') ++j;
      out.push_back(Piece{s.text.substr(i, j - i), s.fmt, false, base + static_cast<int>(i)});
      i = j;
    }
    base += static_cast<int>(s.text.size());
  }
  return out;
}

int Width(const std::string& t, const Char_Format& f) { return Text_Measure()(t, f); }

int Trimmed_Width(const std::string& t, const Char_Format& f) {
  size_t n = t.size();
  while (n > 0 && t[n - 1] == ' ') --n;
  return Width(t.substr(0, n), f);
}

}  // namespace

Laid_Document Lay_Out(const Document& doc, int width, int tab_step) {
  Laid_Document out;
  int y = 0;
  for (size_t k = 0; k < doc.paras.size(); ++k) {
    const Paragraph& p = doc.paras[k];
    const Para_Format& pf = p.fmt;
    y += pf.top;
    const auto pieces = Pieces(p);
    Char_Format para_fmt = p.spans.empty() ? Char_Format{} : p.spans.front().fmt;
    Laid_Line line;
    line.par = static_cast<int>(k);
    line.page_before = pf.page_before;
    bool first_line = true;
    int x = pf.left + pf.first;
    const int right_edge = std::max(width - pf.right, pf.left + 1);
    auto finish = [&]() {
      // Line height and alignment.
      int h = 0, a = 0;
      for (const Placed_Run& r : line.runs) {
        h = std::max(h, Line_Height(r.fmt));
        a = std::max(a, Line_Ascent(r.fmt));
      }
      if (h == 0) {
        h = Line_Height(para_fmt);
        a = Line_Ascent(para_fmt);
      }
      if (pf.line > 0) h = std::max(h, pf.line);
      if (pf.line < 0) h = -pf.line;
      int used = 0;
      for (const Placed_Run& r : line.runs) used = std::max(used, r.x + Trimmed_Width(r.text, r.fmt));
      int shift = 0;
      if (pf.align == 1) shift = right_edge - used;
      if (pf.align == 2) shift = (right_edge - used) / 2;
      if (shift > 0)
        for (Placed_Run& r : line.runs) r.x += shift;
      line.top = y;
      line.height = h;
      line.ascent = a;
      y += h;
      out.lines.push_back(std::move(line));
      line = Laid_Line{};
      line.par = static_cast<int>(k);
      first_line = false;
      x = pf.left;
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
      const Piece& pc = pieces[i];
      if (pc.tab) {
        // The next stop after x; a right or centre stop places the text up to the next tab.
        const Tab_Stop* stop = nullptr;
        for (const Tab_Stop& t : pf.tabs)
          if (t.pos > x) {
            stop = &t;
            break;
          }
        const int step = pf.tab_step > 0 ? pf.tab_step : tab_step;
        int target = stop ? stop->pos : ((x - pf.left) / step + 1) * step + pf.left;
        if (stop && stop->align != tabLeft) {
          int w = 0;
          for (size_t j = i + 1; j < pieces.size() && !pieces[j].tab; ++j)
            w += j + 1 < pieces.size() && !pieces[j + 1].tab ? Width(pieces[j].text, pieces[j].fmt)
                                                             : Trimmed_Width(pieces[j].text, pieces[j].fmt);
          target = stop->align == tabRight ? stop->pos - w : stop->pos - w / 2;
          target = std::max(target, x);
        }
        x = target;
        continue;
      }
      const int w = Width(pc.text, pc.fmt);
      if (x + Trimmed_Width(pc.text, pc.fmt) > right_edge && !line.runs.empty()) finish();
      if (!line.runs.empty() && line.runs.back().fmt == pc.fmt &&
          line.runs.back().x + line.runs.back().width == x) {
        line.runs.back().text += pc.text;
        line.runs.back().width += w;
      } else {
        line.runs.push_back(Placed_Run{x, w, pc.text, pc.fmt, pc.offset});
      }
      x += w;
    }
    finish();
    y += pf.bottom;
  }
  out.height = y;
  return out;
}

std::vector<std::vector<Laid_Line>> Paginate(const Laid_Document& laid, int first_height, int later_height) {
  std::vector<std::vector<Laid_Line>> pages(1);
  int page_top = 0, room = first_height;
  for (const Laid_Line& l : laid.lines) {
    if ((l.page_before || l.top + l.height - page_top > room) && !pages.back().empty()) {
      pages.emplace_back();
      page_top = l.top;
      room = later_height;
    }
    Laid_Line placed = l;
    placed.top -= page_top;
    pages.back().push_back(std::move(placed));
  }
  return pages;
}

}  // namespace richtext
