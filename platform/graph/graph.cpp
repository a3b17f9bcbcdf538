// The graph control: its model and its renderer.
#include "platform/graph/graph.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/basic/basic.h"

namespace graph {

namespace {

using draw::HDC;
using draw::POINT;
using draw::RECT;

constexpr int kPalettePast15 = 16;

int Round(double v) { return static_cast<int>(std::lround(v)); }

// Darker and lighter shades for the faces of a 3-D bar.
draw::COLORREF Shade(draw::COLORREF c, double f) {
  auto part = [f](int v) { return std::clamp(static_cast<int>(v * f), 0, 255); };
  return draw::RGB(part(draw::GetRValue(c)), part(draw::GetGValue(c)), part(draw::GetBValue(c)));
}

// Default sizes of the text classes, in points.
constexpr double kClassSize[kFontClasses] = {14, 10, 8, 9, 8};

}  // namespace

draw::COLORREF Palette_Colour(int index) {
  static const draw::COLORREF kStandard[16] = {
      draw::RGB(0, 0, 0),       draw::RGB(0, 0, 128),     draw::RGB(0, 128, 0),     draw::RGB(0, 128, 128),
      draw::RGB(128, 0, 0),     draw::RGB(128, 0, 128),   draw::RGB(128, 128, 0),   draw::RGB(192, 192, 192),
      draw::RGB(128, 128, 128), draw::RGB(0, 0, 255),     draw::RGB(0, 255, 0),     draw::RGB(0, 255, 255),
      draw::RGB(255, 0, 0),     draw::RGB(255, 0, 255),   draw::RGB(255, 255, 0),   draw::RGB(255, 255, 255)};
  // Past 15: strong, distinct colours that keep apart from each other and from white paper.
  static const draw::COLORREF kMore[kPalettePast15] = {
      draw::RGB(230, 120, 0),  draw::RGB(70, 40, 160),   draw::RGB(0, 150, 110),  draw::RGB(200, 40, 90),
      draw::RGB(120, 80, 30),  draw::RGB(40, 110, 200),  draw::RGB(150, 170, 0),  draw::RGB(160, 0, 200),
      draw::RGB(0, 90, 60),    draw::RGB(210, 80, 60),   draw::RGB(60, 60, 100),  draw::RGB(0, 170, 200),
      draw::RGB(180, 130, 0),  draw::RGB(110, 0, 40),    draw::RGB(90, 140, 60),  draw::RGB(100, 100, 220)};
  if (index < 0) index = 0;
  if (index < 16) return kStandard[index];
  return kMore[(index - 16) % kPalettePast15];
}

int Pattern_Hatch(int pattern) {
  static const int kHatch[8] = {-1, draw::HS_BDIAGONAL, draw::HS_FDIAGONAL, draw::HS_CROSS, draw::HS_DIAGCROSS,
                                draw::HS_HORIZONTAL, draw::HS_VERTICAL, -1};
  if (pattern < 0) return -1;
  return kHatch[pattern % 8];
}

Graph::Graph() {
  font_names_.fill("Arial");
  DataReset(9);
}

void Graph::DataReset(int) {
  sets_ = points_ = 0;
  labels_.clear();
  legends_.clear();
  colors_.clear();
  patterns_.clear();
  data_.clear();
  data_labels_.clear();
  ThisSet = 1;
  DataLabels = 0;
  GraphCaption.clear();
  GraphTitle.clear();
  LeftTitle.clear();
  RightTitle.clear();
  BottomTitle.clear();
}

void Graph::Set_FontName(const std::string& name) {
  if (FontUse >= 0 && FontUse < kFontClasses && !name.empty()) font_names_[static_cast<std::size_t>(FontUse)] = name;
}
void Graph::Set_FontStyle(int style) {
  if (FontUse >= 0 && FontUse < kFontClasses) font_styles_[static_cast<std::size_t>(FontUse)] = style & 3;
}

void Graph::Set_NumSets(int n) {
  sets_ = std::max(0, n);
  data_.resize(static_cast<std::size_t>(sets_));
  data_labels_.resize(static_cast<std::size_t>(sets_));
  for (auto& d : data_) d.resize(static_cast<std::size_t>(points_), 0.0);
  for (auto& d : data_labels_) d.resize(static_cast<std::size_t>(points_));
}
void Graph::Set_NumPoints(int n) {
  points_ = std::max(0, n);
  Set_NumSets(sets_);
}

namespace {
template <class T>
T& At(std::vector<T>& v, int i) {
  if (i < 1) basic::Raise(basic::errSubscript);
  if (v.size() < static_cast<std::size_t>(i)) v.resize(static_cast<std::size_t>(i));
  return v[static_cast<std::size_t>(i - 1)];
}
}  // namespace

std::string& Graph::Label(int point) { return At(labels_, point); }
std::string& Graph::Legend(int set) { return At(legends_, set); }
int& Graph::Color(int i) {
  if (colors_.size() < static_cast<std::size_t>(std::max(i, 0))) {
    const std::size_t old = colors_.size();
    colors_.resize(static_cast<std::size_t>(i));
    for (std::size_t k = old; k < colors_.size(); ++k) colors_[k] = static_cast<int>(k) + 1;
  }
  return At(colors_, i);
}
int& Graph::Pattern(int i) { return At(patterns_, i); }
double& Graph::Data(int point) {
  if (ThisSet < 1 || ThisSet > sets_ || point < 1 || point > points_) basic::Raise(basic::errSubscript);
  return data_[static_cast<std::size_t>(ThisSet - 1)][static_cast<std::size_t>(point - 1)];
}
std::string& Graph::DataLabel(int point) {
  if (ThisSet < 1 || ThisSet > sets_ || point < 1 || point > points_) basic::Raise(basic::errSubscript);
  return data_labels_[static_cast<std::size_t>(ThisSet - 1)][static_cast<std::size_t>(point - 1)];
}
double Graph::SDKInfo(int n) const { return n >= 1 && n <= 8 ? sdk_[static_cast<std::size_t>(n)] : 0; }
double Graph::Value(int set, int point) const {
  return data_[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(point - 1)];
}

int Graph::Set_Colour(int set, int point) const {
  const int i = sets_ > 1 ? set : point;
  if (i >= 1 && static_cast<std::size_t>(i) <= colors_.size()) return colors_[static_cast<std::size_t>(i - 1)];
  return i;
}
int Graph::Set_Pattern(int set, int point) const {
  const int i = sets_ > 1 ? set : point;
  if (i >= 1 && static_cast<std::size_t>(i) <= patterns_.size()) return patterns_[static_cast<std::size_t>(i - 1)];
  return 0;
}

// ---- text ----------------------------------------------------------------------------------------

draw::LOGFONT Graph::Font_For(int use, double size, int escapement) const {
  draw::LOGFONT lf;
  const double upp = text_upp_;
  lf.lfHeight = -std::max(1, Round(size * upp));
  lf.lfEscapement = escapement;
  lf.lfOrientation = escapement;
  const int style = font_styles_[static_cast<std::size_t>(std::clamp(use, 0, kFontClasses - 1))];
  lf.lfWeight = (style & kBold) ? draw::FW_BOLD : draw::FW_NORMAL;
  lf.lfItalic = (style & kItalic) ? 1 : 0;
  const std::string& face = font_names_[static_cast<std::size_t>(std::clamp(use, 0, kFontClasses - 1))];
  std::strncpy(lf.lfFaceName, face.c_str(), sizeof lf.lfFaceName - 1);
  return lf;
}

draw::SIZE Graph::Measure(HDC dc, const std::string& text, int use, double size, int escapement) {
  draw::HFONT f = draw::CreateFontIndirect(Font_For(use, size, escapement));
  draw::HGDIOBJ old = draw::SelectObject(dc, f);
  draw::SIZE s{};
  draw::GetTextExtentPoint32(dc, text, &s);
  draw::SelectObject(dc, old);
  draw::DeleteObject(f);
  return s;
}

const std::string& Graph::Point_Label(int p) const {
  const std::vector<std::string>& from = fitted_labels_.size() == labels_.size() ? fitted_labels_ : labels_;
  return p >= 1 && static_cast<std::size_t>(p) <= from.size() ? from[static_cast<std::size_t>(p - 1)] : scratch_;
}

std::string Graph::Fit_Lines(HDC dc, const std::string& text, int use, double size, int width) {
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t nl = text.find('\n', start);
    const std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // Words go on the current line while it still fits; a single word too wide stands alone.
    std::string cur;
    std::size_t at = 0;
    while (at < line.size()) {
      std::size_t sp = line.find(' ', at);
      const std::string word = line.substr(at, sp == std::string::npos ? std::string::npos : sp - at);
      at = sp == std::string::npos ? line.size() : sp + 1;
      if (word.empty()) continue;
      const std::string joined = cur.empty() ? word : cur + " " + word;
      if (!cur.empty() && Measure(dc, joined, use, size).cx > width) {
        out += cur + "\n";
        cur = word;
      } else {
        cur = joined;
      }
    }
    out += cur;
    if (nl == std::string::npos) break;
    out += "\n";
    start = nl + 1;
  }
  return out;
}

void Graph::Draw_Text(HDC dc, int x, int y, const std::string& text, int use, double size, unsigned align,
                      int escapement, draw::COLORREF colour) {
  if (text.empty()) return;
  // A label of several lines: line under line (straight text only).
  const std::size_t nl = text.find('\n');
  if (nl != std::string::npos && escapement == 0) {
    const int line = Measure(dc, "Xg", use, size).cy;
    const bool from_bottom = (align & draw::TA_BASELINE) == draw::TA_BOTTOM;
    const std::string first = text.substr(0, nl), rest = text.substr(nl + 1);
    if (from_bottom) {
      Draw_Text(dc, x, y - line, first, use, size, align, escapement, colour);
      Draw_Text(dc, x, y, rest, use, size, align, escapement, colour);
    } else {
      Draw_Text(dc, x, y, first, use, size, align, escapement, colour);
      Draw_Text(dc, x, y + line, rest, use, size, align, escapement, colour);
    }
    return;
  }
  draw::HFONT f = draw::CreateFontIndirect(Font_For(use, size, escapement));
  draw::HGDIOBJ old = draw::SelectObject(dc, f);
  const unsigned old_align = draw::SetTextAlign(dc, align);
  const int old_mode = draw::SetBkMode(dc, draw::TRANSPARENT);
  const draw::COLORREF old_colour = draw::SetTextColor(dc, colour);
  draw::TextOut(dc, x, Fy(y), text);
  draw::SetTextColor(dc, old_colour);
  draw::SetBkMode(dc, old_mode);
  draw::SetTextAlign(dc, old_align);
  draw::SelectObject(dc, old);
  draw::DeleteObject(f);
}

// ---- fills ---------------------------------------------------------------------------------------

void Graph::Fill_Rect(HDC dc, const RECT& r, int colour, int pattern, bool outline) {
  std::vector<POINT> pts{{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  if (outline) {
    Fill_Poly(dc, pts, colour, pattern);
    return;
  }
  draw::HBRUSH b = draw::CreateSolidBrush(Palette_Colour(colour));
  draw::HPEN p = draw::CreatePen(draw::PS_NULL, 0, 0);
  draw::HGDIOBJ ob = draw::SelectObject(dc, b), op = draw::SelectObject(dc, p);
  draw::Rectangle(dc, r.left, Fy(r.top), r.right + 1, Fy(r.bottom + 1));
  draw::SelectObject(dc, ob);
  draw::SelectObject(dc, op);
  draw::DeleteObject(b);
  draw::DeleteObject(p);
}

void Graph::Fill_Poly(HDC dc, const std::vector<POINT>& pts, int colour, int pattern) {
  const int hatch = Pattern_Hatch(pattern);
  // A hatched fill lies over white, so that the pattern reads on paper.
  if (hatch >= 0) {
    draw::HBRUSH w = draw::CreateSolidBrush(draw::RGB(255, 255, 255));
    draw::HGDIOBJ ob = draw::SelectObject(dc, w);
    draw::Polygon(dc, Flipped(pts).data(), static_cast<int>(pts.size()));
    draw::SelectObject(dc, ob);
    draw::DeleteObject(w);
  }
  draw::HBRUSH b = hatch >= 0 ? draw::CreateHatchBrush(hatch, Palette_Colour(colour))
                              : draw::CreateSolidBrush(Palette_Colour(colour));
  draw::HPEN p = draw::CreatePen(draw::PS_SOLID, 0, draw::RGB(0, 0, 0));
  draw::HGDIOBJ ob = draw::SelectObject(dc, b), op = draw::SelectObject(dc, p);
  draw::Polygon(dc, Flipped(pts).data(), static_cast<int>(pts.size()));
  draw::SelectObject(dc, ob);
  draw::SelectObject(dc, op);
  draw::DeleteObject(b);
  draw::DeleteObject(p);
}

// ---- scale and axis ------------------------------------------------------------------------------

Graph::Scale Graph::Value_Scale(double lo, double hi) const {
  Scale s;
  const double raw = (hi - lo) / 5;
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  const double norm = raw / mag;
  s.step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 2.5 ? 2.5 : norm <= 5 ? 5 : 10) * mag;
  s.lo = std::floor(lo / s.step + 1e-9) * s.step;
  s.hi = std::ceil(hi / s.step - 1e-9) * s.step;
  if (s.hi <= s.lo) s.hi = s.lo + s.step;
  return s;
}

std::string Graph::Axis_Text(double v) const {
  if (std::fabs(v) < 1e-9) v = 0;
  if (!LabelYFormat.empty()) return basic::Format(v, LabelYFormat);
  return basic::Format(v, "#,##0");
}

void Graph::Value_Axis(HDC dc, const RECT& plot, const Scale& s, bool horizontal, double upp) {
  draw::HPEN grid = draw::CreatePen(draw::PS_DOT, 0, draw::RGB(128, 128, 128));
  draw::HGDIOBJ old = draw::SelectObject(dc, grid);
  const double span = s.hi - s.lo;
  const int n = static_cast<int>(std::lround(span / s.step));
  for (int k = 0; k <= n && n <= 100; ++k) {
    const double v = s.lo + k * s.step;
    const std::string t = Axis_Text(v);
    if (horizontal) {
      const int x = plot.left + Round((v - s.lo) / span * (plot.right - plot.left));
      draw::MoveToEx(dc, x, Fy(plot.top));
      draw::LineTo(dc, x, Fy(plot.bottom));
      Draw_Text(dc, x, plot.bottom + Round(2 * upp), t, kFontAxis, kClassSize[kFontAxis], draw::TA_CENTER | draw::TA_TOP);
    } else {
      const int y = plot.bottom - Round((v - s.lo) / span * (plot.bottom - plot.top));
      draw::MoveToEx(dc, plot.left, Fy(y));
      draw::LineTo(dc, plot.right, Fy(y));
      Draw_Text(dc, plot.left - Round(3 * upp), y, t, kFontAxis, kClassSize[kFontAxis],
                draw::TA_RIGHT | draw::TA_BASELINE);
    }
  }
  draw::SelectObject(dc, old);
  draw::DeleteObject(grid);
  // The axes.
  draw::HGDIOBJ o2 = draw::SelectObject(dc, draw::GetStockObject(draw::BLACK_PEN));
  // (Each line from a start of its own: a page's PDF strokes every line by itself.)
  draw::MoveToEx(dc, plot.left, Fy(plot.top));
  draw::LineTo(dc, plot.left, Fy(plot.bottom));
  draw::MoveToEx(dc, plot.left, Fy(plot.bottom));
  draw::LineTo(dc, plot.right, Fy(plot.bottom));
  draw::SelectObject(dc, o2);
}

// ---- the drawing ---------------------------------------------------------------------------------

void Graph::Draw(HDC dc, int width, int height, double upp) {
  bars_.clear();
  texts_.clear();
  drawn_message_.clear();
  sdk_.fill(0);
  text_upp_ = upp > 0 ? upp : 1;
  upp = text_upp_;
  text_height_ = height;
  // The background.
  Fill_Rect(dc, RECT{0, 0, width, height}, Background, 0, false);
  // The message instead of a graph: asked for, nothing to draw, or a flat scale.
  bool flat = true;
  for (int s = 1; s <= sets_; ++s)
    for (int p = 1; p <= points_; ++p)
      if (Value(s, p) != 0) flat = false;
  if (DrawMode == kDrawCaption || sets_ < 1 || points_ < 1 || flat || width < 40 || height < 40) {
    drawn_message_ = DrawMode == kDrawCaption && !GraphCaption.empty() ? GraphCaption
                     : !GraphCaption.empty()                           ? GraphCaption
                     : sets_ < 1 || points_ < 1                        ? std::string("No Graph Data")
                                                                       : std::string("All Values Are Zero");
    Draw_Text(dc, width / 2, height / 2, drawn_message_, kFontTitle, 12, draw::TA_CENTER | draw::TA_BASELINE);
  } else {
    // Title, legend and axis titles take their room; the plot has the rest.
    const int pad = Round(6 * upp);
    RECT area{pad, pad, width - pad, height - pad};
    if (!GraphTitle.empty()) {
      Draw_Text(dc, width / 2, area.top, GraphTitle, kFontTitle, kClassSize[kFontTitle], draw::TA_CENTER | draw::TA_TOP);
      area.top += Measure(dc, GraphTitle, kFontTitle, kClassSize[kFontTitle]).cy + pad;
    }
    if (sets_ > 1) {
      int wide = 0;
      for (int s = 1; s <= sets_; ++s)
        wide = std::max<int>(wide, Measure(dc, static_cast<std::size_t>(s) <= legends_.size() ? legends_[static_cast<std::size_t>(s - 1)] : "", kFontLegend, kClassSize[kFontLegend]).cx);
      const int line = Measure(dc, "Xg", kFontLegend, kClassSize[kFontLegend]).cy;
      const int box = line;
      const int legend_w = std::min<int>(wide + box + 2 * pad, (area.right - area.left) / 3);
      int y = area.top + pad;
      const int x = area.right - legend_w + pad / 2;
      // A set's name wider than the legend's room goes on as many lines as it needs.
      const int room = std::max(1, legend_w - box - pad - pad / 2);
      for (int s = 1; s <= sets_; ++s) {
        Fill_Rect(dc, RECT{x, y, x + box, y + box - Round(upp)}, Set_Colour(s, 1), Set_Pattern(s, 1));
        const std::string& name = static_cast<std::size_t>(s) <= legends_.size() ? legends_[static_cast<std::size_t>(s - 1)] : scratch_;
        const std::string t = Fit_Lines(dc, name, kFontLegend, kClassSize[kFontLegend], room);
        Draw_Text(dc, x + box + pad / 2, y, t, kFontLegend, kClassSize[kFontLegend], draw::TA_LEFT | draw::TA_TOP);
        y += line * (1 + static_cast<int>(std::count(t.begin(), t.end(), '\n'))) + pad / 2;
      }
      area.right -= legend_w + pad;
    }
    const int axis_line = Measure(dc, "Xg", kFontAxisTitles, kClassSize[kFontAxisTitles]).cy;
    if (!LeftTitle.empty()) {
      Draw_Text(dc, area.left, (area.top + area.bottom) / 2, LeftTitle, kFontAxisTitles, kClassSize[kFontAxisTitles],
                draw::TA_CENTER | draw::TA_TOP, 900);
      area.left += axis_line + pad;
    }
    if (!RightTitle.empty()) {
      Draw_Text(dc, area.right, (area.top + area.bottom) / 2, RightTitle, kFontAxisTitles, kClassSize[kFontAxisTitles],
                draw::TA_CENTER | draw::TA_TOP, 2700);
      area.right -= axis_line + pad;
    }
    if (!BottomTitle.empty()) {
      Draw_Text(dc, (area.left + area.right) / 2, area.bottom, BottomTitle, kFontAxisTitles,
                kClassSize[kFontAxisTitles], draw::TA_CENTER | draw::TA_BOTTOM);
      area.bottom -= axis_line + pad;
    }
    // The plot within the axis numbers and the point labels.
    const bool horizontal = (GraphType == kBar2D || GraphType == kBar3D) && (GraphStyle & 1);
    const int label_h = Measure(dc, "Xg", kFontLabels, kClassSize[kFontLabels]).cy;
    int label_w = 0;
    for (const std::string& l : labels_) label_w = std::max<int>(label_w, Measure(dc, l, kFontLabels, kClassSize[kFontLabels]).cx);
    const int number_w = std::max(Measure(dc, Axis_Text(-88888888), kFontAxis, kClassSize[kFontAxis]).cx,
                                  Measure(dc, "100", kFontAxis, kClassSize[kFontAxis]).cx);
    const int number_h = Measure(dc, "9", kFontAxis, kClassSize[kFontAxis]).cy;
    // Point labels under the plot are broken at blanks into lines that fit their point's width.
    fitted_labels_ = labels_;
    int label_lines = 2;
    if (!horizontal && points_ > 0) {
      // A gap of a pad between neighbours; 3-D bars give their depth (at most that of a bar the
      // width of its whole point) off the plot's right.
      const int full = area.right - area.left - number_w - pad;
      const int depth = GraphType == kBar3D ? Round(full / double(points_) * 0.8 * kDepthShare) : 0;
      const int band = std::max(1, (full - depth) / points_ - pad);
      for (std::string& l : fitted_labels_) {
        l = Fit_Lines(dc, l, kFontLabels, kClassSize[kFontLabels], band);
        label_lines = std::max(label_lines, 1 + static_cast<int>(std::count(l.begin(), l.end(), '\n')));
      }
    }
    RECT plot = area;
    if (horizontal) {
      plot.left += std::min(label_w, (area.right - area.left) / 3) + pad;
      plot.bottom -= number_h + pad;
      plot.right -= number_w / 2;
    } else {
      plot.left += number_w + pad;
      plot.bottom -= label_lines * label_h + pad;
      plot.top += number_h / 2;
    }
    if (plot.right - plot.left < 10 * upp || plot.bottom - plot.top < 10 * upp) {
      drawn_message_ = "The Graph Does Not Fit";
      Draw_Text(dc, width / 2, height / 2, drawn_message_, kFontTitle, 10, draw::TA_CENTER | draw::TA_BASELINE);
    } else if (GraphType == kLine) {
      Draw_Lines(dc, plot, upp);
    } else if (GraphType == kArea) {
      Draw_Areas(dc, plot, upp);
    } else {
      Draw_Bars(dc, plot, GraphType == kBar3D, upp);
    }
  }
  // Event 11: the after-drawing texts land in the same drawing.
  text_dc_ = dc;
  if (After_Draw) After_Draw();
  text_dc_ = nullptr;
}

namespace {
// Per point: the sums of the positive and of the negative values.
void Sums(const std::vector<std::vector<double>>& data, int points, std::vector<double>& pos, std::vector<double>& neg) {
  pos.assign(static_cast<std::size_t>(points), 0);
  neg.assign(static_cast<std::size_t>(points), 0);
  for (const auto& set : data)
    for (int p = 0; p < points; ++p) {
      const double v = set[static_cast<std::size_t>(p)];
      if (v > 0) pos[static_cast<std::size_t>(p)] += v;
      else neg[static_cast<std::size_t>(p)] += v;
    }
}
}  // namespace

void Graph::Draw_Bars(HDC dc, const RECT& plot_in, bool three_d, double upp) {
  const int S = sets_, P = points_;
  const bool horizontal = GraphStyle & 1;
  const int kind = GraphStyle >= 8 ? 2 : GraphStyle >= 4 ? 1 : 0;  // 0 side by side, 1 stacked, 2 to 100 %
  std::vector<double> pos, neg;
  Sums(data_, P, pos, neg);
  double lo = 0, hi = 0;
  for (int p = 0; p < P; ++p) {
    if (kind == 0) {
      for (int s = 1; s <= S; ++s) {
        lo = std::min(lo, Value(s, p + 1));
        hi = std::max(hi, Value(s, p + 1));
      }
    } else if (kind == 1) {
      lo = std::min(lo, neg[static_cast<std::size_t>(p)]);
      hi = std::max(hi, pos[static_cast<std::size_t>(p)]);
    }
  }
  Scale sc = kind == 2 ? Scale{0, 100, 20} : Value_Scale(lo, hi);
  // The depth of the 3-D bars comes off the plot's top and right.
  RECT plot = plot_in;
  const double band_px = horizontal ? double(plot.bottom - plot.top) / P : double(plot.right - plot.left) / P;
  const double share = kind == 0 ? 0.8 / S : 0.8;
  const int depth = three_d ? std::max(1, Round(band_px * share * kDepthShare)) : 0;
  plot.top += depth;
  plot.right -= depth;
  Value_Axis(dc, plot, sc, horizontal, upp);
  const double W = plot.right - plot.left, H = plot.bottom - plot.top;
  const double span = sc.hi - sc.lo;
  auto vpos = [&](double v) {  // device position of a value along the value axis
    return horizontal ? plot.left + (v - sc.lo) / span * W : plot.bottom - (v - sc.lo) / span * H;
  };
  // Point labels.
  for (int p = 1; p <= P; ++p) {
    const std::string& l = Point_Label(p);
    if (horizontal) {
      const double band = H / P;
      Draw_Text(dc, plot.left - Round(3 * upp), Round(plot.top + (p - 0.5) * band), l, kFontLabels, kClassSize[kFontLabels],
                draw::TA_RIGHT | draw::TA_BASELINE);
    } else {
      const double band = W / P;
      Draw_Text(dc, Round(plot.left + (p - 0.5) * band), plot.bottom + Round(2 * upp), l, kFontLabels,
                kClassSize[kFontLabels], draw::TA_CENTER | draw::TA_TOP);
    }
  }
  const double F1 = kind == 0 && GraphType == kBar2D ? 8.0 / 9 : 0.8;
  const double F2 = kind == 0 && GraphType == kBar2D ? 17.0 / 18 : 0.9;
  std::vector<double> run_pos(static_cast<std::size_t>(P), 0), run_neg(static_cast<std::size_t>(P), 0);
  for (int s = 1; s <= S; ++s) {
    for (int p = 1; p <= P; ++p) {
      double v = Value(s, p);
      double a = 0, b = v;  // the bar runs from value a to value b
      if (kind >= 1) {
        const double total = pos[static_cast<std::size_t>(p - 1)];
        if (kind == 2) v = total > 0 && v > 0 ? v * 100 / total : 0;
        double& run = v >= 0 ? run_pos[static_cast<std::size_t>(p - 1)] : run_neg[static_cast<std::size_t>(p - 1)];
        a = run;
        b = run + v;
        run = b;
      }
      // Across the band.
      double c0 = 0, c1 = 0;
      const double band = (horizontal ? H : W) / P;
      if (kind == 0) {
        const double start = horizontal ? (p - 1 + 1 - F2) : (p - F2);
        c0 = (start + (s - 1.0) / S * F1) * band;
        c1 = (start + double(s) / S * F1) * band;
        if (horizontal) {  // set 1 at the top of its band
          c0 = (p - 1 + (1 - F2) + (S - s) * F1 / S) * band;
          c1 = c0 + F1 / S * band;
        }
      } else {
        c0 = (p - 0.9) * band;
        c1 = (p - 0.1) * band;
      }
      RECT r;
      if (horizontal) {
        const double x0 = vpos(std::min(a, b)), x1 = vpos(std::max(a, b));
        r = RECT{Round(x0), Round(plot.top + c0), Round(x1), Round(plot.top + c1)};
      } else {
        const double y0 = vpos(std::max(a, b)), y1 = vpos(std::min(a, b));
        r = RECT{Round(plot.left + c0), Round(y0), Round(plot.left + c1), Round(y1)};
      }
      const int colour = Set_Colour(s, p), pattern = Set_Pattern(s, p);
      if (a == b) continue;
      if (three_d) {
        // Top and side faces, then the front.
        std::vector<POINT> top{{r.left, r.top}, {r.left + depth, r.top - depth}, {r.right + depth, r.top - depth}, {r.right, r.top}};
        std::vector<POINT> side{{r.right, r.top}, {r.right + depth, r.top - depth}, {r.right + depth, r.bottom - depth}, {r.right, r.bottom}};
        Fill_Poly(dc, top, colour, pattern);
        Fill_Poly(dc, side, colour == 0 ? 8 : colour, pattern);
      }
      Fill_Rect(dc, r, colour, pattern);
      bars_.push_back({s, p, r});
      // The control's own value labels.
      if (DataLabels == 1 && static_cast<std::size_t>(s) <= data_labels_.size()) {
        const std::string& t = data_labels_[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(p - 1)];
        const draw::COLORREF fg = Palette_Colour(Foreground);
        if (horizontal) Draw_Text(dc, kind == 0 ? r.right + Round(2 * upp) : (r.left + r.right) / 2, (r.top + r.bottom) / 2, t, kFontLabels, kClassSize[kFontLabels], (kind == 0 ? draw::TA_LEFT : draw::TA_CENTER) | draw::TA_BASELINE, 0, fg);
        else Draw_Text(dc, (r.left + r.right) / 2, kind == 0 ? r.top - Round(upp) : (r.top + r.bottom) / 2, t, kFontLabels, kClassSize[kFontLabels], draw::TA_CENTER | (kind == 0 ? draw::TA_BOTTOM : draw::TA_BASELINE), 0, fg);
      }
    }
  }
  // SDKInfo, in the text calls' units (y upwards from the drawing's bottom edge).
  sdk_[5] = W;
  sdk_[6] = H;
  if (horizontal) {
    sdk_[1] = sc.hi;
    sdk_[2] = sc.lo;
    sdk_[3] = P;
    sdk_[4] = 0;
    sdk_[7] = vpos(0);
    sdk_[8] = text_height_ - plot.bottom;
  } else {
    sdk_[1] = P;
    sdk_[2] = 0;
    sdk_[3] = sc.hi;
    sdk_[4] = sc.lo;
    sdk_[7] = plot.left;
    sdk_[8] = text_height_ - (kind == 2 ? plot.bottom : vpos(0));
  }
}

void Graph::Draw_Lines(HDC dc, const RECT& plot, double upp) {
  const int S = sets_, P = points_;
  double lo = 0, hi = 0;
  for (int s = 1; s <= S; ++s)
    for (int p = 1; p <= P; ++p) {
      lo = std::min(lo, Value(s, p));
      hi = std::max(hi, Value(s, p));
    }
  const Scale sc = Value_Scale(lo, hi);
  Value_Axis(dc, plot, sc, false, upp);
  const double W = plot.right - plot.left, H = plot.bottom - plot.top, band = W / P;
  auto y_of = [&](double v) { return Round(plot.bottom - (v - sc.lo) / (sc.hi - sc.lo) * H); };
  for (int p = 1; p <= P; ++p) {
    const std::string& l = Point_Label(p);
    Draw_Text(dc, Round(plot.left + (p - 0.5) * band), plot.bottom + Round(2 * upp), l, kFontLabels, kClassSize[kFontLabels],
              draw::TA_CENTER | draw::TA_TOP);
  }
  const bool lines = (GraphStyle & kLineLines) || !(GraphStyle & kLineSymbols);
  const bool symbols = GraphStyle & kLineSymbols;
  const int mark = std::max(2, Round(2.5 * upp));
  for (int s = 1; s <= S; ++s) {
    std::vector<POINT> pts;
    for (int p = 1; p <= P; ++p) pts.push_back({Round(plot.left + (p - 0.5) * band), y_of(Value(s, p))});
    const int colour = Set_Colour(s, 1);
    if (lines && P > 1) {
      static const int kStyles[5] = {draw::PS_SOLID, draw::PS_DASH, draw::PS_DOT, draw::PS_DASHDOT, draw::PS_DASHDOTDOT};
      const int pen_style = kStyles[std::clamp(Set_Pattern(s, 1), 0, 4)];
      draw::HPEN pen = draw::CreatePen(pen_style, pen_style == draw::PS_SOLID ? std::max(1, Round(1.5 * upp)) : 0,
                                       Palette_Colour(colour));
      draw::HGDIOBJ old = draw::SelectObject(dc, pen);
      draw::Polyline(dc, Flipped(pts).data(), static_cast<int>(pts.size()));
      draw::SelectObject(dc, old);
      draw::DeleteObject(pen);
    }
    for (int p = 1; p <= P; ++p) {
      const POINT& q = pts[static_cast<std::size_t>(p - 1)];
      if (symbols || P == 1) {
        std::vector<POINT> box;
        switch ((s - 1) % 3) {
          case 0: box = {{q.x - mark, q.y - mark}, {q.x + mark, q.y - mark}, {q.x + mark, q.y + mark}, {q.x - mark, q.y + mark}}; break;
          case 1: box = {{q.x, q.y - mark}, {q.x + mark, q.y}, {q.x, q.y + mark}, {q.x - mark, q.y}}; break;
          default: box = {{q.x, q.y - mark}, {q.x + mark, q.y + mark}, {q.x - mark, q.y + mark}}; break;
        }
        Fill_Poly(dc, box, Set_Colour(s, p), 0);
      }
      bars_.push_back({s, p, RECT{q.x, q.y, q.x, q.y}});
      if (DataLabels != 0 && static_cast<std::size_t>(s) <= data_labels_.size()) {
        std::string t = data_labels_[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(p - 1)];
        if (t.empty()) t = Axis_Text(Value(s, p));
        Draw_Text(dc, q.x, q.y - mark - Round(upp), t, kFontLabels, kClassSize[kFontLabels], draw::TA_CENTER | draw::TA_BOTTOM, 0,
                  Palette_Colour(0));
      }
    }
  }
  sdk_[1] = P;
  sdk_[2] = 0;
  sdk_[3] = sc.hi;
  sdk_[4] = sc.lo;
  sdk_[5] = W;
  sdk_[6] = H;
  sdk_[7] = plot.left;
  sdk_[8] = text_height_ - (plot.bottom - (0 - sc.lo) / (sc.hi - sc.lo) * H);
}

void Graph::Draw_Areas(HDC dc, const RECT& plot, double upp) {
  const int S = sets_, P = points_;
  std::vector<double> pos, neg;
  Sums(data_, P, pos, neg);
  double lo = 0, hi = 0;
  for (int p = 0; p < P; ++p) {
    if (GraphStyle == kAreaAbsolute) {
      for (int s = 1; s <= S; ++s) {
        lo = std::min(lo, Value(s, p + 1));
        hi = std::max(hi, Value(s, p + 1));
      }
    } else {
      lo = std::min(lo, neg[static_cast<std::size_t>(p)]);
      hi = std::max(hi, pos[static_cast<std::size_t>(p)]);
    }
  }
  const Scale sc = GraphStyle == kAreaPercent ? Scale{0, 100, 20} : Value_Scale(lo, hi);
  Value_Axis(dc, plot, sc, false, upp);
  const double W = plot.right - plot.left, H = plot.bottom - plot.top;
  auto x_of = [&](int p) { return P > 1 ? Round(plot.left + (p - 1) * W / (P - 1)) : Round(plot.left + W / 2); };
  auto y_of = [&](double v) { return Round(plot.bottom - (std::clamp(v, sc.lo, sc.hi) - sc.lo) / (sc.hi - sc.lo) * H); };
  for (int p = 1; p <= P; ++p) {
    const std::string& l = Point_Label(p);
    const unsigned align = P > 1 && p == 1 ? draw::TA_LEFT : P > 1 && p == P ? draw::TA_RIGHT : draw::TA_CENTER;
    Draw_Text(dc, x_of(p), plot.bottom + Round(2 * upp), l, kFontLabels, kClassSize[kFontLabels], align | draw::TA_TOP);
  }
  std::vector<double> below(static_cast<std::size_t>(P), 0);
  for (int s = 1; s <= S; ++s) {
    std::vector<double> top(static_cast<std::size_t>(P));
    for (int p = 1; p <= P; ++p) {
      double v = Value(s, p);
      if (GraphStyle == kAreaPercent) {
        const double total = pos[static_cast<std::size_t>(p - 1)];
        v = total > 0 && v > 0 ? v * 100 / total : 0;
      }
      top[static_cast<std::size_t>(p - 1)] = GraphStyle == kAreaAbsolute ? v : below[static_cast<std::size_t>(p - 1)] + v;
    }
    std::vector<POINT> pts;
    for (int p = 1; p <= P; ++p) pts.push_back({x_of(p), y_of(top[static_cast<std::size_t>(p - 1)])});
    for (int p = P; p >= 1; --p)
      pts.push_back({x_of(p), y_of(GraphStyle == kAreaAbsolute ? 0 : below[static_cast<std::size_t>(p - 1)])});
    if (P == 1) {  // one point: a narrow band
      const int half = std::max(2, Round(W / 20));
      pts = {{pts[0].x - half, pts[0].y}, {pts[0].x + half, pts[0].y}, {pts[1].x + half, pts[1].y}, {pts[1].x - half, pts[1].y}};
    }
    Fill_Poly(dc, pts, Set_Colour(s, 1), Set_Pattern(s, 1));
    for (int p = 1; p <= P; ++p) bars_.push_back({s, p, RECT{x_of(p), y_of(top[static_cast<std::size_t>(p - 1)]), x_of(p), y_of(below[static_cast<std::size_t>(p - 1)])}});
    if (GraphStyle != kAreaAbsolute) below = top;
  }
  sdk_[1] = P;
  sdk_[2] = 1;
  sdk_[3] = sc.hi;
  sdk_[4] = sc.lo;
  sdk_[5] = W;
  sdk_[6] = H;
  sdk_[7] = plot.left;
  sdk_[8] = text_height_ - y_of(0);
}

draw::HMETAFILE Graph::Get_Meta_File() {
  draw::HDC rec = draw::CreateMetaFile(nullptr);
  if (!rec) return nullptr;
  const int w = std::max(1, Round(Width)), h = std::max(1, Round(Height));
  // The picture's logical space runs upwards from its bottom edge, as graph pictures do: played
  // on a page or converted to PDF operators it stands upright either way.
  draw::SetWindowOrgEx(rec, 0, h);
  draw::SetWindowExtEx(rec, w, -h);
  flip_ = h;
  Draw(rec, w, h, 20.0);  // twips: 20 to a point
  flip_ = 0;
  return draw::CloseMetaFile(rec);
}

// ---- the text calls ------------------------------------------------------------------------------

void Graph::Load_Rotated_Font(int use, int style, double size) {
  const int saved = font_styles_[static_cast<std::size_t>(std::clamp(use, 0, kFontClasses - 1))];
  font_styles_[static_cast<std::size_t>(std::clamp(use, 0, kFontClasses - 1))] = (style / 16) & 3;
  // Size 100 is the class's full size; smaller sizes shrink it in proportion.
  text_font_ = Font_For(use, kClassSize[kFontLabels] * std::clamp(size, 1.0, 100.0) / 100.0, 0);
  font_styles_[static_cast<std::size_t>(std::clamp(use, 0, kFontClasses - 1))] = saved;
}

double Graph::Rotated_Text_Height(const std::string& text) {
  if (!text_dc_) return 0;
  draw::HFONT f = draw::CreateFontIndirect(text_font_);
  draw::HGDIOBJ old = draw::SelectObject(text_dc_, f);
  draw::SIZE s{};
  draw::GetTextExtentPoint32(text_dc_, text.empty() ? std::string("0") : text, &s);
  draw::SelectObject(text_dc_, old);
  draw::DeleteObject(f);
  return s.cy;
}

double Graph::Rotated_Text_Width(const std::string& text) {
  if (!text_dc_) return 0;
  draw::HFONT f = draw::CreateFontIndirect(text_font_);
  draw::HGDIOBJ old = draw::SelectObject(text_dc_, f);
  draw::SIZE s{};
  draw::GetTextExtentPoint32(text_dc_, text, &s);
  draw::SelectObject(text_dc_, old);
  draw::DeleteObject(f);
  return s.cx;
}

void Graph::Rotated_Text(double x, double y, int flags, int colour, const std::string& text) {
  if (!text_dc_ || text.empty()) return;
  draw::LOGFONT lf = text_font_;
  const bool turned = (flags & kTextTurned) || (flags & kTextTurnedCentred);
  lf.lfEscapement = lf.lfOrientation = turned ? 900 : 0;
  const int dx = Round(x), dy = Round(text_height_ - y);  // y upwards to device rows
  draw::HFONT f = draw::CreateFontIndirect(lf);
  draw::HGDIOBJ old = draw::SelectObject(text_dc_, f);
  draw::SIZE s{};
  draw::GetTextExtentPoint32(text_dc_, text, &s);  // along the text and across it
  // The box the text covers on the drawing, and the text's reference point (its start, top side).
  RECT box;
  POINT at;
  if (turned) {
    // Turned on its own: the straight text turned about the point, so that its foot (its right
    // side now) stands on the point's x. Centred on y: its left side there.
    const bool centred = (flags & kTextTurnedCentred) != 0;
    const int bottom = centred ? dy + s.cx / 2 : dy;
    const int left = centred ? dx : dx - s.cy;
    box = RECT{left, bottom - s.cx, left + s.cy, bottom};
    at = POINT{left, bottom};
  } else {
    const int left = (flags & kTextCentred) ? dx - s.cx / 2 : dx;
    box = RECT{left, dy - s.cy, left + s.cx, dy};
    at = POINT{left, dy - s.cy};
  }
  if (!(flags & kTextTransparent)) {
    draw::HBRUSH b = draw::CreateSolidBrush(Palette_Colour(Background));
    draw::HPEN p = draw::CreatePen(draw::PS_NULL, 0, 0);
    draw::HGDIOBJ ob = draw::SelectObject(text_dc_, b), op = draw::SelectObject(text_dc_, p);
    draw::Rectangle(text_dc_, box.left, Fy(box.top), box.right + 1, Fy(box.bottom + 1));
    draw::SelectObject(text_dc_, ob);
    draw::SelectObject(text_dc_, op);
    draw::DeleteObject(b);
    draw::DeleteObject(p);
  }
  const unsigned old_align = draw::SetTextAlign(text_dc_, draw::TA_LEFT | draw::TA_TOP);
  const int old_mode = draw::SetBkMode(text_dc_, draw::TRANSPARENT);
  const draw::COLORREF old_colour = draw::SetTextColor(text_dc_, Palette_Colour(colour));
  draw::TextOut(text_dc_, at.x, Fy(at.y), text);
  texts_.push_back({text, box});
  draw::SetTextColor(text_dc_, old_colour);
  draw::SetBkMode(text_dc_, old_mode);
  draw::SetTextAlign(text_dc_, old_align);
  draw::SelectObject(text_dc_, old);
  draw::DeleteObject(f);
}

}  // namespace graph
