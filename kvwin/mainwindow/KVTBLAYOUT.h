#pragma once
// Toolbar layout: a toolbar is a row of equally pitched slots; when they do not fit in the
// window's width they wrap into as few balanced rows as needed and the panel takes the rows'
// height. The slot plan of each toolbar kind says which control stands in which slot. Also the
// first button of the preview toolbar and the row above the worksheet list (its caption and the
// tab bar side by side).

#include <string>
#include <vector>

#include "platform/basic/basic.h"

// Two and four screen pixels in twips, across and down (set when the main window loads).
extern basic::Int16 gTwoPixelsX, gTwoPixelsY, gFourPixelsX, gFourPixelsY;

struct Toolbar_Place {
  std::string control;  // "Std_Tool_Bar_But(7)", "Case_Lst", ...
  basic::Int32 left = 0, top = 0;
};
struct Toolbar_Layout {
  basic::Int16 rows = 1, per_row = 0;
  basic::Int32 height = 0;
  bool placed = false;  // false: the rows did not change and nothing was moved
  std::vector<Toolbar_Place> places;
};
struct Toolbar_State {
  bool analyzer_open = false;       // gAnalyzerWindowOpen
  bool headers_footers = false;     // the letter window shows its headers and footers
};

// As few rows of count slots, each pitch wide, as the width holds with the margin (the outer
// margins less one gap), balanced: every row holds per_row slots and the last one the rest. One
// slot a row when even that does not fit. Any unit, as long as all four share it.
struct Toolbar_Rows {
  basic::Int16 rows = 1, per_row = 0;
};
Toolbar_Rows Balanced_Toolbar_Rows(basic::Int32 width, basic::Int32 margin, basic::Int16 count, basic::Int32 pitch);

// Lays out a toolbar of a kind ("Standard", "Preview", "Graph", "1040-ES", "W-4", "X4868:Case",
// "X4868:1st_Qtr", "X4868:Override", "Letter:Standard", "Letter:Format") in width twips.
Toolbar_Layout Layout_Toolbar_For_Window(const std::string& kind, basic::Int32 width, basic::Int32 current_height,
                                         bool force, basic::Int16 gaps, basic::Int16 count, basic::Int16 pitch_x,
                                         basic::Int16 pitch_y, const Toolbar_State& state = {});
// The standard toolbar in a main window of the given width: with its seven gaps when they fit.
basic::Int16 Standard_Toolbar_Gaps(basic::Int32 width, basic::Int16 pitch_x);

// The preview toolbar's first button: its width and caption for the state.
struct Preview_Button0 {
  basic::Int32 width = 0;
  std::string caption;
  bool force = false;
};
Preview_Button0 Update_Preview_Toolbar_Captions(basic::Int32 width, const std::string& caption, basic::Int32 button1_width,
                                                bool analyzer_open, bool list_shown);

// The row above the worksheet list: the caption panel and the tab bar panel (left, width).
struct List_Caption_Row {
  bool moved = false;
  basic::Int32 list_width = 0;  // the clamped list panel
  basic::Int32 caption_left = 0, caption_width = 0;
  basic::Int32 tabs_left = 0, tabs_width = 0;
  bool caption_visible = false;
};
List_Caption_Row Layout_List_Caption_Row(basic::Int32 client_width, basic::Int32 list_width, basic::Int32 row_width,
                                         basic::Int16 align);

// ---- the worksheet list panel ------------------------------------------------------------------
// The panel's contents for a tab bar position T (0 none, 1 top, 2 bottom; 0 also while no child
// window shows or in preview): where the list's own caption, the legend and the list stand.
struct List_Panel_Layout {
  bool moved = false;                 // false: too narrow, minimized, or an unknown T
  basic::Int32 panel_width = 0;       // kept within its bounds
  basic::Int32 left = 0, inner_width = 0;
  basic::Int32 caption_top = 0, legend_top = 0, list_top = 0, list_height = 0;
};
List_Panel_Layout Layout_Worksheet_List(basic::Int32 toolbar_width, basic::Int32 panel_width, basic::Int32 panel_height,
                                        basic::Int16 align, basic::Int16 tab_bar_pos, basic::Int32 caption_height,
                                        basic::Int32 legend_height);
// The splitter at the panel's inner edge: the pointer over x (9 sizing, 0 default), and the
// panel's width while the user drags it to x (x within the panel, twips).
basic::Int16 List_Splitter_Pointer(basic::Int32 x, basic::Int32 panel_width, basic::Int16 align, double twips_per_pixel);
basic::Int32 List_Splitter_Width(basic::Int32 x, basic::Int32 panel_width, basic::Int16 align, double twips_per_pixel);
