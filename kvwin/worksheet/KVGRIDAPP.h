#pragma once
// Column and case flags and the case titles kept by the grid appearance and case dialogs, and the
// helpers that keep a worksheet grid's look in step with its data: the outline of one cell, the
// ordinary colours of the active cell after its entry is committed, the row-kind marks of a custom
// subworksheet's subtotal rows, and the rebuild of a window's grid in place.
#include <string>

#include "platform/basic/basic.h"

class frmWsTemplate;
namespace grid {
class Spread;
class SpreadModel;
}

extern basic::Array1<basic::Int16> gColumnProtected;  // data column 0-40, -1 protected
extern basic::Array1<basic::Int16> gColumnHidden;     // 0-40
extern basic::Array1<basic::Int16> gColumnNoPrint;    // 0-40
extern basic::Array1<basic::Int16> gCaseNoPrint;      // case 1-20
extern basic::Array1<std::string> gCaseTitles;        // case 1-20, "" when none

// A solid outline around the cell (row, column) of any grid; row -1 outlines the whole column,
// column -1 the whole row. The grid's Row, Col, CellBorderType and CellBorderStyle are as before.
void Outline_Cell(grid::Spread& grid, basic::Int16 row, basic::Int16 column);
// The borders of the cell (row, column; -1 as for Outline_Cell) drawn again as they are: the
// outline goes on and each cell's own border (sides, style and colour) back on it, so that no
// outline stays behind on a cell the cursor leaves. The worksheet window redraws its active cell
// and its frozen edges so; its grid frames the active cell itself.
void Redraw_Cell_Borders(grid::SpreadModel& grid, basic::Int16 row, basic::Int16 column);
// The lines and background every grid of the worksheets' look starts from: the grid lines in
// `grid_colour`, each cell's border on all four sides, solid, in the title grid colour, and the
// input cell background over every cell; the grid's Row and Col are left at -1.
void Set_Sheet_Lines_And_Background(grid::Spread& grid, basic::Int32 grid_colour);
// The active cell (gCurrentCell, gCurrentColumn) of the window gets its ordinary colours back:
// by row type, protection, the first-year-only rule, automatic calculation and the link colours.
// Only that cell's colours change; the grid's Row and Col are as before.
void Color_Active_Cell(frmWsTemplate& window);
// Renews the marks that set off the subtotal rows of a custom subworksheet (715-814): the lowest
// subtotal carries kind 2, every other subtotal and the data row just above each one kind 1. With
// a window the marks go into its grid cells' owner-drawn styles (the note bit stays); without one
// (printing) into gListRowKinds and gRowBlankWhenZero, blank and title rows there taking kind 6.
void Clear_Row_Kind_Marks(frmWsTemplate* window, basic::Int16& worksheet);
// Rebuilds a worksheet window's grid in place after a change of structure (custom rows, colours,
// the watch list); the plan is marked changed and the current-cell globals stay as they were.
// An activity or K-1 item window rebuilds the item it shows.
void Rebuild_Worksheet_Grid(frmWsTemplate& window);
