#pragma once
// Fitting a worksheet window's grids to their content and to the window: the caption column to
// the widest row caption, and a grid scrolled right or down back by the columns or rows that fit
// into the blank space at its right or bottom. The rectangles below are where the case line, the
// grid and the worksheet lists belong when their windows are sized on screens of a non-standard
// scale (gDpiFactor above 1); the worksheet window's and the shell's own resize handling give
// them on every screen, so no window procedure replaces theirs.

#include "platform/basic/basic.h"

class frmWsTemplate;

// Sizes the caption column of the grid and of the case line to the widest row caption, never
// below the main worksheet window's caption column; refits the window only when the width changes.
void Fit_Caption_Column_Width(frmWsTemplate& window);
// Scrolls a grid that was scrolled right (or down) back by as many whole columns (rows) as fit
// into the empty space at its right (bottom); never before grid column (row) 2.
void Fit_Columns_To_Client(frmWsTemplate& window);
void Fit_Rows_To_Client(frmWsTemplate& window);

// A control's place in its window, pixels.
struct Pixel_Place {
  basic::Int32 x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Pixel_Place&) const = default;
};
// Where the case line and the grid of a worksheet window go when one of them is sized: the case
// line across the top of the form's client area (less a vertical scroll bar's width when the grid
// shows one), the grid below it filling the rest. `client_width`, `client_height`: the form's
// client area in pixels.
Pixel_Place Case_Line_Place(frmWsTemplate& window, basic::Int32 client_width);
Pixel_Place Worksheet_Grid_Place(frmWsTemplate& window, basic::Int32 client_width, basic::Int32 client_height);
// What the place of a worksheet list depends on (twips).
struct Worksheet_List_Panel {
  double panel_width = 0, panel_height = 0;   // Select_Ws_Pnl
  double legend_top = 0, legend_height = 0;   // Select_Ws_Legend_Pnl
  bool preview_toolbar_visible = false;       // Prev_Tool_Bar_Pnl
  basic::Int16 visible_child_windows = 0;     // Count_Visible_Child_Windows(True)
};
// A worksheet list starts at the top of its panel with the tab bar at the bottom, windows shown
// and no preview; in every other case below the legend panel.
Pixel_Place Worksheet_List_Place(const Worksheet_List_Panel& panel);
