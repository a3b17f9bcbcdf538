// The graph control as the program drives it: a model with the control's properties (sets,
// points, data, labels, legends, colours, patterns, titles, fonts, value labels, type and style)
// and a renderer that draws it into a device context of the drawing layer, so that the graph
// window, the preview, the printer and the PDF (through the recording's conversion) show one
// drawing. After each drawing it raises its after-drawing event, during which the text calls
// (Load_Rotated_Font, Rotated_Text, Rotated_Text_Height, Rotated_Text_Width) draw into the same
// drawing, and it keeps the figures of the drawn graph (SDKInfo) in the units of those calls.
//
// Units: the renderer draws in the device context's logical units; Draw is told how many of them
// make one point (1/72 inch) so that fonts keep their size on every device. The text calls use
// the same units with y growing upwards from the bottom edge of the drawing.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/draw.h"

namespace graph {

// Graph types (GraphType).
enum Graph_Type : int { kBar2D = 3, kBar3D = 4, kLine = 6, kArea = 8 };
// Bar styles as the control takes them (GraphStyle): side by side, stacked, stacked to 100 %;
// odd ones lie (horizontal bars).
enum Bar_Style : int {
  kBarVertical = 0, kBarHorizontal = 1, kBarStacked = 4, kBarStackedHorizontal = 5, kBarPercent = 8,
  kBarPercentHorizontal = 9
};
// Line style bits: symbols at the points, lines between them.
enum Line_Style : int { kLineSymbols = 1, kLineLines = 4 };
// Area styles.
enum Area_Style : int { kAreaStacked = 0, kAreaAbsolute = 1, kAreaPercent = 2 };
// Text classes (FontUse): 0 the graph title, 1 the axis titles, 2 the point and value labels,
// 3 the legend, 4 the value axis's numbers.
enum Font_Use : int { kFontTitle = 0, kFontAxisTitles = 1, kFontLabels = 2, kFontLegend = 3, kFontAxis = 4 };
constexpr int kFontClasses = 5;
// Font styles (FontStyle): bits 1 italic, 2 bold.
enum Font_Style : int { kPlain = 0, kItalic = 1, kBold = 2, kBoldItalic = 3 };
// Text flags of Rotated_Text. Straight text stands on the position: its left end there (0) or its
// middle (2). Turned text (a quarter to the left, reading upwards) starts at the position's y
// with its foot, its right side, on its x (32: the straight text turned about the position), or
// is centred on its y with its left side on its x (64, with 2). Without 256 the text
// lies on a box of the background colour; with 256 it is drawn over what is there.
enum Text_Flag : int {
  kTextLeft = 0, kTextCentred = 2, kTextTurned = 32, kTextTurnedCentred = 64, kTextTransparent = 256
};
// The 3-D depth of a 3-D bar, as a share of the bar's width, and its slant (x and y move alike).
constexpr double kDepthShare = 0.5;
// DrawMode: 1 the caption only, 2 the graph.
enum Draw_Mode : int { kDrawCaption = 1, kDrawGraph = 2 };

// The colour of a colour index: 0 to 15 the sixteen standard colours (0 black, 1 blue, 2 green,
// 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8 dark grey, 9 light blue, 10 light green,
// 11 light cyan, 12 light red, 13 light magenta, 14 yellow, 15 white); above 15 a palette of
// darker, distinct colours that stay readable in print, repeating after 16 more.
draw::COLORREF Palette_Colour(int index);
// The hatch of a fill pattern code: 0 solid (-1), then the six hatches, 7 solid again.
int Pattern_Hatch(int pattern);

class Graph {
 public:
  Graph();

  // DataReset 9: sets, points, labels, legends, data, colours and patterns cleared.
  void DataReset(int what = 9);

  int FontUse = 0;
  void Set_FontName(const std::string& name);   // for the class FontUse names
  void Set_FontStyle(int style);
  const std::string& FontName(int use) const { return font_names_.at(static_cast<std::size_t>(use)); }
  int FontStyle(int use) const { return font_styles_.at(static_cast<std::size_t>(use)); }

  int NumSets() const { return sets_; }
  int NumPoints() const { return points_; }
  void Set_NumSets(int n);
  void Set_NumPoints(int n);

  int GraphType = kBar3D;
  int GraphStyle = 0;
  std::string GraphTitle, LeftTitle, RightTitle, BottomTitle;
  std::string LabelYFormat;  // the value axis's number format (the runtime's Format)

  // Indexed from 1.
  std::string& Label(int point);
  std::string& Legend(int set);
  int& Color(int i);
  int& Pattern(int i);
  int ThisSet = 1;
  double& Data(int point);            // of set ThisSet
  std::string& DataLabel(int point);  // of set ThisSet
  int DataLabels = 0;
  int ForegroundUse = 0;
  int Foreground = 0;
  std::string GraphCaption;
  int DrawMode = kDrawGraph;
  int Background = 15;
  double Width = 6000, Height = 4000;  // twips
  bool Visible = true;

  // The figures of the last drawing (1 to 8): largest and smallest of the horizontal axis and of
  // the vertical axis, plot width and height, the axes' origin x and y; text-call units.
  double SDKInfo(int n) const;

  // Event 11, after each drawing; the text calls work during it.
  std::function<void()> After_Draw;

  // Draws the graph into the rectangle (0, 0, width, height) of dc, in its logical units, with
  // units_per_point logical units to a point.
  void Draw(draw::HDC dc, int width, int height, double units_per_point);
  // The current graph as a recording in twips at the control's Width and Height (its window
  // extent recorded); null on failure. The caller deletes it. (The library call GSGetMF.)
  draw::HMETAFILE Get_Meta_File();

  // The text calls (valid during After_Draw): a font of class `use` with style and size (points,
  // 100 at most), a text's height and width in the drawing's units, a text at x, y with flags and
  // a colour index.
  void Load_Rotated_Font(int use, int style, double size);
  double Rotated_Text_Height(const std::string& text);
  double Rotated_Text_Width(const std::string& text);
  void Rotated_Text(double x, double y, int flags, int colour, const std::string& text);

  // What a drawing of one value set looks like, for tests: the rectangles of the bars (logical
  // units), in set order, point order.
  struct Bar { int set = 0, point = 0; draw::RECT rect{}; };
  const std::vector<Bar>& Drawn_Bars() const { return bars_; }
  // The texts the text calls drew during the last drawing and the boxes they cover.
  struct Drawn_Text { std::string text; draw::RECT box{}; };
  const std::vector<Drawn_Text>& Drawn_Texts() const { return texts_; }
  // The message drawn instead of a graph, empty when the graph was drawn.
  const std::string& Drawn_Message() const { return drawn_message_; }

 private:
  struct Scale {
    double lo = 0, hi = 1, step = 1;
  };
  Scale Value_Scale(double lo, double hi) const;
  void Draw_Text(draw::HDC dc, int x, int y, const std::string& text, int use, double size, unsigned align,
                 int escapement = 0, draw::COLORREF colour = 0);
  draw::SIZE Measure(draw::HDC dc, const std::string& text, int use, double size, int escapement = 0);
  draw::LOGFONT Font_For(int use, double size, int escapement) const;
  void Fill_Rect(draw::HDC dc, const draw::RECT& r, int colour, int pattern, bool outline = true);
  void Fill_Poly(draw::HDC dc, const std::vector<draw::POINT>& pts, int colour, int pattern);
  int Set_Colour(int set, int point) const;
  int Set_Pattern(int set, int point) const;
  void Draw_Bars(draw::HDC dc, const draw::RECT& plot, bool three_d, double upp);
  void Draw_Lines(draw::HDC dc, const draw::RECT& plot, double upp);
  void Draw_Areas(draw::HDC dc, const draw::RECT& plot, double upp);
  void Value_Axis(draw::HDC dc, const draw::RECT& plot, const Scale& s, bool horizontal, double upp);
  std::string Axis_Text(double v) const;
  double Value(int set, int point) const;

  // The drawing's y measured down from the top, in the picture's upward space when flip_ is its
  // height (0: the same downward space).
  int Fy(int y) const { return flip_ ? flip_ - y : y; }
  std::vector<draw::POINT> Flipped(std::vector<draw::POINT> pts) const {
    for (draw::POINT& p : pts) p.y = Fy(p.y);
    return pts;
  }
  int flip_ = 0;
  // The point labels as drawn under the plot (broken into lines), and the breaking.
  std::vector<std::string> fitted_labels_;
  const std::string& Point_Label(int p) const;
  std::string Fit_Lines(draw::HDC dc, const std::string& text, int use, double size, int width);

  int sets_ = 0, points_ = 0;
  std::array<std::string, kFontClasses> font_names_;
  std::array<int, kFontClasses> font_styles_{};
  std::vector<std::string> labels_, legends_;
  std::vector<int> colors_, patterns_;
  std::vector<std::vector<double>> data_;
  std::vector<std::vector<std::string>> data_labels_;
  std::array<double, 9> sdk_{};
  std::vector<Bar> bars_;
  std::vector<Drawn_Text> texts_;
  std::string drawn_message_;
  // The drawing the text calls write into, while After_Draw runs.
  draw::HDC text_dc_ = nullptr;
  int text_height_ = 0;  // the drawing's height, to turn y upwards
  double text_upp_ = 1;
  draw::LOGFONT text_font_{};
  std::string scratch_;
  double scratch_value_ = 0;
};

}  // namespace graph
