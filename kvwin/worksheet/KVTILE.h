#pragma once
// Arranging the child windows: Tile Horizontally and Tile Vertically as a grid of equal cells, and
// Tile Optimally, which refits the windows, ranks them by size and position and packs each one to
// the room its grid needs. Geometry in twips, on the screen of Child_Screen_In_Use().

#include <functional>

#include "kvwin/worksheet/KVCHILDWIN.h"
#include "platform/basic/basic.h"

extern basic::Int16 gTileFitting;      // -1 while Tile_Optimally_Fit refits the windows
extern basic::Int16 gTilingOptimally;  // -1 while the Tile Optimally command runs
extern basic::Int16 gCascading, gTiling;  // -1 while Cascade, or Tile Horizontally or Vertically, runs
extern basic::Int16 gArrangingIcons;     // -1 while Arrange Icons runs
extern basic::Int16 gLastTileMode;     // 1 after Tile Horizontally, 2 after Tile Vertically, else 0

// What the arrangement needs of the worksheet window and the main window; tests replace them.
struct Tile_Services {
  // Fits the slot's window to its grid (resize, fill flags -1/0). While gTileFitting is set the fit
  // stores the window's natural outer size in its record's Width and Height.
  std::function<void(basic::Int16 slot, basic::Int16 resize, basic::Int16 fill)> fit_window;
  std::function<void()> end_grid_edit;
  std::function<void()> go_to_active_cell;
  // Whether worksheet 1 shows its case-title grid (the specification flag, the worksheet).
  std::function<bool(basic::Int16, basic::Int16)> needs_case_line;
};
Tile_Services& Tile_Services_In_Use();

void Window_Geometry_Snapshot(basic::Int16 resize);

// One layout of equal cells: mode 1 horizontal (column by column), 2 vertical (row by row); the
// mode is switched when the cells come out too small the other way.
void Tile_Windows(basic::Int16& mode);

void Tile_Optimally_Fit(basic::Int16& tile_mode);
void Tile_Optimally_Next(basic::Int16 width_first);
void Tile_Optimally_Start(basic::Int16 row_wise);
void Tile_Optimally_Pack();
void Tile_Optimally_Limit(basic::Int16& changed);
basic::Int16 Windows_Overlap_Vertically(const Child_Window& a, const Child_Window& b);
basic::Int16 Windows_Overlap_Horizontally(const Child_Window& a, const Child_Window& b);
// One placement pass.
void Tile_Optimally(basic::Int16& row_wise, basic::Int16 tile_mode, basic::Int16 size_windows);

// The commands of the Worksheets menu, in full (freeze, hide, arrange, show, unfreeze). The
// cascade lets each window grow to its grid from its new place.
void Cascade_Command();
void Tile_Horizontally_Command();
void Tile_Vertically_Command();
void Tile_Optimally_Command();

void Reset_Tile_State();
