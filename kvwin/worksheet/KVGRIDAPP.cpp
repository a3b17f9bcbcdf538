// Column and case flags, and the look of a worksheet grid: cell outline, active-cell colours,
// row-kind marks of custom subworksheets and the rebuild of a grid in place.

#include "kvwin/worksheet/KVGRIDAPP.h"

#include <vector>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVROWTST.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "platform/grid/Spread.h"
#include "platform/grid/SpreadModel.h"

using basic::Int16;
using basic::Int32;

basic::Array1<basic::Int16> gColumnProtected{{0, 40}};
KV_PLAN_STATE(gColumnProtected);
basic::Array1<basic::Int16> gColumnHidden{{0, 40}};
KV_PLAN_STATE(gColumnHidden);
basic::Array1<basic::Int16> gColumnNoPrint{{0, 40}};
KV_PLAN_STATE(gColumnNoPrint);
basic::Array1<basic::Int16> gCaseNoPrint{{1, 20}};
KV_PLAN_STATE(gCaseNoPrint);
basic::Array1<std::string> gCaseTitles{{1, 20}};
KV_PLAN_STATE(gCaseTitles);

namespace {

// Border sides of a cell (the grid's CellBorderType bits) and the solid line style.
constexpr Int32 kSideLeft = 1, kSideRight = 2, kSideTop = 4, kSideBottom = 8;
constexpr Int32 kBorderSolid = 1;

bool Calculated_Kind(Int16 t) { return t == 1 || t == 4 || t == 12 || t == 99; }

Window_Record* Record_Of(const frmWsTemplate& window) {
  const Int16 slot = window.Slot();
  if (slot < gWindowRecords.LBound() || slot > gWindowRecords.UBound()) return nullptr;
  return &gWindowRecords(slot);
}

// Marks row r of the custom subworksheet with kind k (1 or 2), in the grid or the print tables.
void Mark_Row(grid::Spread* g, Int16 r, Int16 k) {
  if (!g) {
    gListRowKinds(r) = k;
    gRowBlankWhenZero(r) = basic::Bool(k == 2);
    return;
  }
  g->set_Row(r + 1);
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    g->set_Col(c + 1);
    if (g->CellType() == grid::CellTypeOwnerDrawn) {
      g->set_TypeOwnerDrawStyle(g->TypeOwnerDrawStyle() | (2 * k));
    } else {
      g->set_CellType(grid::CellTypeOwnerDrawn);
      g->set_TypeOwnerDrawStyle(2 * k);
    }
  }
}

}  // namespace

void Set_Sheet_Lines_And_Background(grid::Spread& g, Int32 grid_colour) {
  if (auto* model = dynamic_cast<grid::SpreadModel*>(&g)) model->set_Grid_Color(grid_colour);
  g.set_CellBorderColor(gColorTitleGrid);
  g.set_CellBorderType(15);
  g.set_CellBorderStyle(1);
  g.set_Row(-1);
  g.set_Col(-1);
  g.set_BackColor(gColorInputCellBack);
}

void Outline_Cell(grid::Spread& g, Int16 row, Int16 column) {
  Trap_Void([&] {
    // 1.
    const Int32 keep_row = g.Row(), keep_col = g.Col();
    // 2.
    const Int32 type = g.CellBorderType(), style = g.CellBorderStyle();
    // 3. The outline, drawn as the sides of the cells on the edge of the range: one cell, the
    // whole column (row -1) or the whole row (column -1).
    const Int32 top = row == -1 ? 1 : row, bottom = row == -1 ? g.MaxRows() : row;
    const Int32 left = column == -1 ? 1 : column, right = column == -1 ? g.MaxCols() : column;
    g.set_CellBorderStyle(kBorderSolid);
    for (Int32 r = top; r <= bottom; ++r) {
      for (Int32 c = left; c <= right; ++c) {
        Int32 sides = 0;
        if (c == left) sides |= kSideLeft;
        if (c == right) sides |= kSideRight;
        if (r == top) sides |= kSideTop;
        if (r == bottom) sides |= kSideBottom;
        if (sides == 0) continue;
        g.set_Row(r);
        g.set_Col(c);
        g.set_CellBorderType(sides);
        g.set_Action(grid::ActionSetCellBorder);
      }
    }
    // 4. The border settings go back as they were; the outline stays on the cells.
    g.set_CellBorderType(type);
    g.set_CellBorderStyle(style);
    // 5.
    g.set_Row(keep_row);
    g.set_Col(keep_col);
  });
}

void Redraw_Cell_Borders(grid::SpreadModel& g, Int16 row, Int16 column) {
  Trap_Void([&] {
    const Int32 top = row == -1 ? 1 : row, bottom = row == -1 ? g.MaxRows() : row;
    const Int32 left = column == -1 ? 1 : column, right = column == -1 ? g.MaxCols() : column;
    struct Border {
      Int32 col, row, type, style, color;
    };
    std::vector<Border> own;
    for (Int32 r = top; r <= bottom; ++r)
      for (Int32 c = left; c <= right; ++c) {
        const grid::SpreadModel::Cell& cell = g.CellAt(c, r);
        own.push_back({c, r, cell.border_type, cell.border_style, cell.border_color});
      }
    Outline_Cell(g, row, column);
    const Int32 keep_row = g.Row(), keep_col = g.Col();
    const Int32 type = g.CellBorderType(), style = g.CellBorderStyle(), color = g.CellBorderColor();
    for (const Border& b : own) {
      g.set_Row(b.row);
      g.set_Col(b.col);
      g.set_CellBorderType(b.type);
      g.set_CellBorderStyle(b.style);
      g.set_CellBorderColor(b.color);
      g.set_Action(grid::ActionSetCellBorder);
    }
    g.set_CellBorderType(type);
    g.set_CellBorderStyle(style);
    g.set_CellBorderColor(color);
    g.set_Row(keep_row);
    g.set_Col(keep_col);
  });
}

void Color_Active_Cell(frmWsTemplate& window) {
  grid::Spread& g = window.Spread();
  const Int32 keep_row = g.Row(), keep_col = g.Col();
  Trap_Void([&] {
    // 1.
    Int16 ws = gCurrentCell.Worksheet, row = gCurrentCell.Row;
    g.set_Row(row + 1);
    g.set_Col(gCurrentColumn + 1);
    Int16 grid_ws = window.Worksheet(), column = gCurrentColumn;
    // 2. The heading row.
    if (row == 0) {
      g.set_BackColor(gInputTitleBackground);
      g.set_ForeColor(gColorInputTitleText);
      return;
    }
    // 3.
    Int16 t = Row_Type_Of(ws, row);
    if (Is_No_Entry_Ws(ws)) t = 1;
    if (ws >= gFirstCustomWs && ws <= gLastCustomWs && t == 4) t = 0;
    Int32 back = 0, text = 0;
    if (gCurrentColumn == 0) {
      // 4. The caption column.
      back = Calculated_Kind(t) ? gColorCalcTitleBack : gInputTitleBackground;
      text = Calculated_Kind(t) ? gColorCalcTitleText : gColorInputTitleText;
    } else {
      // 5. A data column.
      const Int16 t0 = t;
      const Int16 d = gColumnMap(gCurrentColumn);
      const bool p = Is_Protected_Cell(ws, row, d) != 0;
      const bool f = Is_First_Year_Only_Cell(ws, row, d) != 0;
      if ((p && gSpecMode == 0) || f) t = 1;
      if (Calculated_Kind(t)) {
        back = Calc_Cell_Back_Color(grid_ws, row, column);
        const bool keeps_text = p && gSpecMode == 0 && !f && t0 != 1;
        text = gCalcsOn == 0 && !keeps_text ? back : Calc_Cell_Text_Color(grid_ws, row, column);
      } else {
        back = Input_Cell_Back_Color(grid_ws, row, column);
        text = Input_Cell_Text_Color(grid_ws, row, column);
      }
    }
    // 6. Link colours.
    Int16 item = 0;
    if (const Window_Record* rec = Record_Of(window)) item = rec->Kind == 1 ? rec->Activity_Item : rec->K1_Item;
    std::string description;
    Int16 link = 0;
    text = Cell_Link_Info(item, ws, row, gCurrentColumn, text, back, description, link);
    g.set_BackColor(back);
    g.set_ForeColor(text);
  });
  // 7.
  g.set_Row(keep_row);
  g.set_Col(keep_col);
}

void Clear_Row_Kind_Marks(frmWsTemplate* window, Int16& worksheet) {
  Trap_Void([&] {
    // 1. A window whose slot tag reads as a number gives the grid; no window fills the print tables.
    grid::Spread* g = window ? &window->Spread() : nullptr;
    const Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(worksheet - gFirstCustomWs + 1));
    const Int16 n = gWorksheetRowCount(worksheet);
    // 2.
    Int32 keep_row = 0, keep_col = 0;
    if (g) {
      keep_row = g->Row();
      keep_col = g->Col();
      Grid_ReDraw_Off(*window);
      // 3. Clearing: the first data column tells whether a row carries marks.
      for (Int16 r = 1; r <= n; ++r) {
        g->set_Row(r + 1);
        g->set_Col(2);
        if (g->CellType() != grid::CellTypeOwnerDrawn || g->TypeOwnerDrawStyle() <= 1) continue;
        for (Int16 c = 1; c <= gColumnCount; ++c) {
          g->set_Col(c + 1);
          if (g->CellType() != grid::CellTypeOwnerDrawn) continue;
          g->set_TypeOwnerDrawStyle(g->TypeOwnerDrawStyle() & 1);
          if (g->TypeOwnerDrawStyle() == 0) {
            g->set_CellType(grid::CellTypeEdit);
            g->set_TypeHAlign(grid::HAlignRight);
            g->set_TypeVAlign(grid::VAlignCenter);
          }
        }
      }
    }
    // 4.
    Int16 ws = worksheet, top_level = 0, annualized = 0;
    Is_Annualized_Worksheet(ws, top_level, annualized);
    // 5.
    Int16 kind = 2;
    if (!g) {
      gListRowKinds.Erase();
      gRowBlankWhenZero.Erase();
    }
    // 6. From the bottom up: the lowest subtotal carries kind 2, the others kind 1.
    for (Int16 r = n; r >= 1; --r) {
      const Int16 t = rec.RowType(r);
      if (t == 1 && !(r == n - 1 && annualized != 0)) {
        Mark_Row(g, r, kind);
        kind = 1;
        Int16 above = static_cast<Int16>(r - 1);
        while (above >= 1 && rec.RowType(above) == 3) --above;
        if (above >= 1 && rec.RowType(above) != 1 && rec.RowType(above) != 4) Mark_Row(g, above, kind);
      } else if ((t == 3 || t == 4) && !g) {
        gListRowKinds(r) = 6;
      }
    }
    // 8.
    if (g) {
      g->set_Row(keep_row);
      g->set_Col(keep_col);
      Grid_ReDraw_On(*window);
    }
  });
}

void Rebuild_Worksheet_Grid(frmWsTemplate& window) {
  Trap_Void([&] {
    // 1. and 2.
    Grid_ReDraw_Off(window);
    gPlanChanged = basic::True;
    gChangedSinceBackup = basic::True;
    // 3.
    const Int16 row = gCurrentCell.Row, column = gCurrentColumn;
    const Int16 view0 = gActivityViewFlags(0);  // the second flag keeps what the rebuild sets
    const Int16 activity = gCurrentActivity;
    // 4.
    grid::Spread& g = window.Spread();
    g.set_Row(-1);
    g.set_Col(-1);
    g.set_Action(grid::ActionClearText);
    // 5.
    gRebuildingGrid = -1;
    // 6. An item window rebuilds the item it shows.
    Int16 w = window.Worksheet();
    if (const Window_Record* rec = Record_Of(window); rec && (w == 84 || w == 64) && rec->Activity_Item != 0) {
      const bool k1 = w == 64;
      w = rec->Activity_Item;
      gCurrentActivity = rec->K1_Item;
      if (k1) {
        const bool passive_yes = gCurrentActivity >= 1 && gCurrentActivity <= gActivityFlags.UBound(1) &&
                                 gActivityFlags(gCurrentActivity, 4) == 2;
        gActivityViewFlags(1) = basic::Bool(!passive_yes);
        gActivityViewFlags(0) = basic::True;
      } else {
        gActivityViewFlags(0) = basic::False;
      }
    }
    // 7.
    Build_Worksheet_Grid(window, w);
    Int16 result = 0;
    Fit_Worksheet_Window(window, basic::True, result);
    // 8.
    gRebuildingGrid = 0;
    // 9. The second view flag keeps what step 6 set.
    gCurrentCell.Row = row;
    gCurrentColumn = column;
    gActivityViewFlags(0) = basic::Bool(view0 != 0);
    gCurrentActivity = activity;
  });
  // 10.
  gRebuildingGrid = 0;
  Grid_ReDraw_On(window);
}
