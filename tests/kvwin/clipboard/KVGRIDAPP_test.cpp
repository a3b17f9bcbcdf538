// The look of a worksheet grid kept in step with its data, without a screen: the outline of a cell,
// the ordinary colours of the active cell, the marks of a custom subworksheet's subtotal rows, the
// rebuild of a grid in place, the fitting of the caption column and of a scrolled grid, the
// release of one subworksheet reference, and the commands on custom subworksheet rows.
#include <string>

#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVCUSCAP.h"
#include "kvwin/worksheet/KVCUSCMD.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVGRIDFIT.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/forms/forms.h"
#include "platform/grid/SpreadModel.h"
#include "tests/kvwin/worksheet/ws_fixture.h"

namespace {

// Colours of the [Colors] areas, each its own value so that a test tells them apart.
constexpr Int32 kInputBack = 0x0000F1, kInputText = 0x0000F2, kCalcBack = 0x0000F3, kCalcText = 0x0000F4;
constexpr Int32 kInputTitleBack = 0x0000F5, kInputTitleText = 0x0000F6, kCalcTitleBack = 0x0000F7,
                kCalcTitleText = 0x0000F8;

class Grid_Look : public Ws_Fixture {
 protected:
  void SetUp() override {
    Ws_Fixture::SetUp();
    gColorInputCellBack = kInputBack;
    gColorInputCellText = kInputText;
    gColorCalcCellBack = kCalcBack;
    gColorCalcCellText = kCalcText;
    gInputTitleBackground = kInputTitleBack;
    gColorInputTitleText = kInputTitleText;
    gColorCalcTitleBack = kCalcTitleBack;
    gColorCalcTitleText = kCalcTitleText;
  }
  void TearDown() override {
    gSpecMode = 0;
    gCalcsOn = basic::True;
    Ws_Fixture::TearDown();
  }
  // A custom subworksheet under the income worksheet's interest row, with the given row types
  // (its rows 1..n), open in its window.
  Int16 custom_with(frmWsTemplate& income, const std::vector<Int16>& types) {
    const Int16 n = Create_Custom_Subworksheet(income, 3, 2);
    Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(n - gFirstCustomWs + 1));
    for (size_t i = 0; i < types.size(); ++i) rec.RowType(static_cast<Int16>(i + 1)) = types[i];
    gWorksheetRowCount(n) = static_cast<Int16>(types.size());
    return n;
  }
  static Int32 style(frmWsTemplate& w, Int32 col, Int32 row) { return w.Grid().CellAt(col, row).owner_draw_style; }
};

}  // namespace

// The outline of one cell, of a whole column (row -1) and of a whole row (column -1): the cells on
// the edge of the range get their outer sides, solid; the grid's addressed cell and border settings
// are as before.
TEST_F(Grid_Look, OutlineOfACellAColumnAndARow) {
  struct Case {
    Int16 row, column;
    Int32 probe_col, probe_row, sides;
  } cases[] = {
      {4, 3, 3, 4, 15},    // one cell: all four sides
      {-1, 3, 3, 1, 7},    // the column: its first cell left, right and top
      {-1, 3, 3, 6, 3},    // a cell in the middle of the column: left and right
      {5, -1, 1, 5, 13},   // the row: its first cell left, top and bottom
      {5, -1, 40, 5, 14},  // and its last cell right, top and bottom
  };
  for (const Case& c : cases) {
    grid::SpreadModel g(40, 127);
    g.set_Row(9);
    g.set_Col(8);
    g.set_CellBorderType(2);
    g.set_CellBorderStyle(3);
    Outline_Cell(g, c.row, c.column);
    EXPECT_EQ(g.CellAt(c.probe_col, c.probe_row).border_type, c.sides) << c.row << "," << c.column;
    EXPECT_EQ(g.CellAt(c.probe_col, c.probe_row).border_style, 1);
    EXPECT_EQ(g.Row(), 9);
    EXPECT_EQ(g.Col(), 8);
    EXPECT_EQ(g.CellBorderType(), 2);
    EXPECT_EQ(g.CellBorderStyle(), 3);
  }
}

// The ordinary colours of the active cell after its commit, by row type, protection, state
// specifications mode and automatic calculation; only that cell changes and the grid's addressed
// cell is as before.
TEST_F(Grid_Look, ActiveCellColoursByRowAndState) {
  struct Case {
    const char* what;
    Int16 row, column;
    bool protect, spec_mode, calcs_on;
    Int32 back, text;
  } cases[] = {
      {"heading row", 0, 1, false, false, true, kInputTitleBack, kInputTitleText},
      {"caption of an input row", 1, 0, false, false, true, kInputTitleBack, kInputTitleText},
      {"caption of a calculated row", 4, 0, false, false, true, kCalcTitleBack, kCalcTitleText},
      {"input cell", 1, 1, false, false, true, kInputBack, kInputText},
      {"calculated cell", 4, 1, false, false, true, kCalcBack, kCalcText},
      {"calculated cell, calculation off", 4, 1, false, false, false, kCalcBack, kCalcBack},
      {"protected input cell", 1, 1, true, false, true, kCalcBack, kCalcText},
      {"protected input cell, calculation off", 1, 1, true, false, false, kCalcBack, kCalcText},
      {"protected input cell, specifications mode", 1, 1, true, true, true, kInputBack, kInputText},
  };
  frmWsTemplate& income = open(3);
  activate(income);
  for (const Case& c : cases) {
    gColumnProtected.Erase();
    gColumnProtected(gColumnMap(1)) = c.protect ? basic::True : Int16(0);
    gSpecMode = c.spec_mode ? basic::True : Int16(0);
    gCalcsOn = c.calcs_on ? basic::True : Int16(0);
    gCurrentCell.Worksheet = 3;
    gCurrentCell.Row = c.row;
    gCurrentColumn = c.column;
    grid::SpreadModel& g = income.Grid();
    g.set_Row(3);
    g.set_Col(3);
    const Int32 neighbour = g.CellAt(c.column + 2, c.row + 1).back_color;
    Color_Active_Cell(income);
    EXPECT_EQ(g.CellAt(c.column + 1, c.row + 1).back_color, c.back) << c.what;
    EXPECT_EQ(g.CellAt(c.column + 1, c.row + 1).fore_color, c.text) << c.what;
    EXPECT_EQ(g.CellAt(c.column + 2, c.row + 1).back_color, neighbour) << c.what;
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 3);
  }
}

// A title row (type 4) of a custom subworksheet is coloured as an input caption; in a built-in
// worksheet the same type is a calculated caption.
TEST_F(Grid_Look, TitleRowOfACustomSubworksheetIsColouredAsInput) {
  frmWsTemplate& income = open(3);
  activate(income);
  const Int16 n = custom_with(income, {4, 0, 1});
  frmWsTemplate& custom = open(n);
  gCurrentCell.Worksheet = n;
  gCurrentCell.Row = 1;
  gCurrentColumn = 0;
  Color_Active_Cell(custom);
  EXPECT_EQ(custom.Grid().CellAt(1, 2).back_color, kInputTitleBack);
  gRowTypes(3, 4) = 4;
  gCurrentCell.Worksheet = 3;
  gCurrentCell.Row = 4;
  Color_Active_Cell(income);
  EXPECT_EQ(income.Grid().CellAt(1, 5).back_color, kCalcTitleBack);
}

// The print tables of a custom subworksheet (no window): the lowest subtotal kind 2 and blank
// when zero, the other subtotals and the data row above each kind 1 (blank rows between passed
// over), blank and title rows kind 6, and nothing above a subtotal that follows a title.
TEST_F(Grid_Look, RowKindMarksForPrinting) {
  frmWsTemplate& income = open(3);
  activate(income);
  //                                 1  2  3  4  5  6  7  8  9
  const Int16 n = custom_with(income, {4, 0, 3, 1, 4, 1, 0, 0, 1});
  Int16 ws = n;
  Clear_Row_Kind_Marks(nullptr, ws);
  const Int16 kinds[] = {6, 1, 6, 1, 6, 1, 0, 1, 2};
  for (Int16 r = 1; r <= 9; ++r) {
    EXPECT_EQ(gListRowKinds(r), kinds[r - 1]) << "row " << r;
    EXPECT_EQ(gRowBlankWhenZero(r), r == 9 ? basic::True : 0) << "row " << r;
  }
  // Without subtotal rows nothing is marked.
  const Int16 plain = custom_with(income, {0, 0, 0});
  ws = plain;
  Clear_Row_Kind_Marks(nullptr, ws);
  for (Int16 r = 1; r <= 3; ++r) EXPECT_EQ(gListRowKinds(r), 0);
}

// In the window the marks go into the cells' owner-drawn styles: old marks are cleared first,
// a note mark (bit 0) stays, and a cell left without a mark is a plain right-aligned cell again.
TEST_F(Grid_Look, RowKindMarksInTheGrid) {
  frmWsTemplate& income = open(3);
  activate(income);
  const Int16 n = custom_with(income, {0, 0, 1});
  frmWsTemplate& custom = open(n);
  grid::SpreadModel& g = custom.Grid();
  EXPECT_EQ(style(custom, 2, 4), 4);  // the window lays the marks when it builds its grid
  EXPECT_EQ(style(custom, 2, 3), 2);
  // An old mark on row 1, a note on row 2.
  g.set_Row(2);
  g.set_Col(2);
  g.set_CellType(grid::CellTypeOwnerDrawn);
  g.set_TypeOwnerDrawStyle(4);
  g.set_Row(3);
  g.set_Col(3);
  g.set_CellType(grid::CellTypeOwnerDrawn);
  g.set_TypeOwnerDrawStyle(1);
  g.set_Row(7);
  g.set_Col(5);
  Int16 ws = n;
  Clear_Row_Kind_Marks(&custom, ws);
  EXPECT_EQ(g.CellAt(2, 2).cell_type, grid::CellTypeEdit);
  EXPECT_EQ(g.CellAt(2, 2).h_align, grid::HAlignRight);
  EXPECT_EQ(style(custom, 2, 3), 2);      // kind 1 above the subtotal
  EXPECT_EQ(style(custom, 3, 3), 1 | 2);  // with its note
  EXPECT_EQ(style(custom, 2, 4), 4);      // the subtotal, kind 2
  EXPECT_EQ(g.Row(), 7);
  EXPECT_EQ(g.Col(), 5);
  EXPECT_TRUE(g.ReDraw());
}

namespace {

// Records the lines an owner-drawn cell draws.
struct Line_Painter : grid::Cell_Painter {
  std::vector<int> lines;  // the rows of the lines drawn
  void Fill_Rect(int, int, int, int, Int32) override {}
  void Fill_Vertical_Gradient(int, int, int, int, Int32, Int32) override {}
  void Line(int, int y1, int, int, Int32, int) override { lines.push_back(y1); }
  void Ellipse(int, int, int, int, Int32) override {}
  void Text(int, int, int, int, const std::string&, int) override {}
  void Picture(int, int, int, int) override {}
  int Text_Width(const std::string& text) override { return 6 * static_cast<int>(text.size()); }
  int Cap_Height() override { return 8; }
  Int32 Text_Color() const override { return 0; }
};

}  // namespace

// The marks as the screen shows them: the grid paints a cell from its top pixel over its height
// in whole pixels and draws the grid line on its last pixel row. The single underline of the row
// above a subtotal and both lines of the lowest subtotal lie above that grid line, whatever
// fraction of a pixel the rows' twips leave.
TEST_F(Grid_Look, RowKindUnderlinesShowAboveTheGridLine) {
  frmWsTemplate& income = open(3);
  activate(income);
  const Int16 n = custom_with(income, {0, 3, 1});
  frmWsTemplate& custom = open(n);
  grid::SpreadModel& g = custom.Grid();
  struct Case {
    Int32 row, kind;
  } cases[] = {{2, 1}, {4, 2}};
  for (const Int32 height : {264, 255, 270, 300}) {
    g.set_RowHeight(-1, height);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "row " << c.row << ", " << height << " twips high");
      for (Int32 col = 2; col <= gColumnCount + 1; ++col) {
        ASSERT_EQ(style(custom, col, c.row), 2 * c.kind);
        Line_Painter p;
        g.Draw_Owner_Cell(col, c.row, p);
        const int top = static_cast<int>(g.Row_Top(c.row) / forms::kTwipsPerPixelY);
        const int grid_line = top + static_cast<int>(g.Shown_Row_Height(c.row) / forms::kTwipsPerPixelY) - 1;
        ASSERT_EQ(p.lines.size(), static_cast<size_t>(c.kind));
        for (int y : p.lines) {
          EXPECT_GT(y, top);
          EXPECT_LT(y, grid_line);
        }
      }
    }
  }
}

// A rebuild lays the grid out again from the data, marks the plan changed and gives the
// current-cell globals back.
TEST_F(Grid_Look, RebuildKeepsTheCurrentCell) {
  frmWsTemplate& income = open(3);
  activate(income);
  go(2, 2);
  gPlanChanged = 0;
  gChangedSinceBackup = 0;
  income.Grid().SetText(3, 2, "scribble");
  Rebuild_Worksheet_Grid(income);
  EXPECT_EQ(basic::Trim(text(income, 3, 3)), "600");
  EXPECT_NE(text(income, 3, 2), "scribble");
  EXPECT_EQ(gCurrentCell.Row, 2);
  EXPECT_EQ(gCurrentColumn, 2);
  EXPECT_EQ(gPlanChanged, basic::True);
  EXPECT_EQ(gChangedSinceBackup, basic::True);
  EXPECT_EQ(gRebuildingGrid, 0);
  EXPECT_TRUE(income.Grid().ReDraw());
}

// The caption column fits the widest caption, never narrower than the main worksheet window's;
// the gradient look adds one row height before that comparison; an unchanged width refits nothing.
TEST_F(Grid_Look, CaptionColumnFitsItsWidestCaption) {
  frmWsTemplate& federal = open(1);
  frmWsTemplate& income = open(3);
  activate(income);
  gGradientBackground = 0;
  federal.Grid().set_ColWidth(1, 200);
  Fit_Caption_Column_Width(income);
  const double measured = income.Text_Width(text(income, 1, 2) + " ");
  double widest = 0;
  for (Int32 r = 2; r <= income.Grid().MaxRows(); ++r) widest = std::max(widest, income.Text_Width(text(income, 1, r) + " "));
  EXPECT_GE(widest, measured);
  EXPECT_EQ(income.Grid().ColWidth(1), basic::CLng(widest));
  EXPECT_EQ(income.Case_Line().ColWidth(1), basic::CLng(widest));
  // The main window's wider column is the lower bound.
  federal.Grid().set_ColWidth(1, widest + 3000);
  Fit_Caption_Column_Width(income);
  EXPECT_EQ(income.Grid().ColWidth(1), basic::CLng(widest + 3000));
  // Unchanged: no refit.
  gWindowRecords(income.Slot()).Fitted = 0;
  Fit_Caption_Column_Width(income);
  EXPECT_EQ(gWindowRecords(income.Slot()).Fitted, 0);
  // The gradient look adds a row height to the measured width.
  federal.Grid().set_ColWidth(1, 200);
  gGradientBackground = basic::True;
  Fit_Caption_Column_Width(income);
  gGradientBackground = 0;
  EXPECT_EQ(income.Grid().ColWidth(1), basic::CLng(widest) + gGridRowHeight);
}

// A grid scrolled right or down and then made larger scrolls back by the whole columns or rows
// that fit into the blank space, never before grid column or row 2; with less than one unit
// spare nothing moves.
TEST_F(Grid_Look, ScrolledGridComesBackIntoTheWindow) {
  gColumnCount = 3;
  frmWsTemplate& income = open(3);
  grid::SpreadModel& g = income.Grid();
  g.set_MaxCols(20);
  g.set_MaxRows(60);
  g.Set_Scroll_Bar_Room(0, 0);
  g.set_Width(6000);
  g.set_Height(2000);
  g.set_LeftCol(12);
  g.set_TopRow(40);
  // Made much larger: back to the first scrolling column and row.
  g.set_Width(40000);
  g.set_Height(40000);
  Fit_Columns_To_Client(income);
  Fit_Rows_To_Client(income);
  EXPECT_EQ(g.LeftCol(), 2);
  EXPECT_EQ(g.TopRow(), 2);
  // A view that is filled: nothing moves.
  g.set_Width(6000);
  g.set_Height(2000);
  g.set_LeftCol(12);
  g.set_TopRow(40);
  Fit_Columns_To_Client(income);
  Fit_Rows_To_Client(income);
  EXPECT_EQ(g.LeftCol(), 12);
  EXPECT_EQ(g.TopRow(), 40);
}

// Where the case line, the grid and a worksheet list go on a screen of a non-standard scale.
TEST_F(Grid_Look, PlacesOfTheCaseLineTheGridAndTheWorksheetList) {
  frmWsTemplate& income = open(3);
  income.Case_Line().set_Height(450);
  const Pixel_Place line = Case_Line_Place(income, 600);
  EXPECT_EQ(line.height, 30);
  EXPECT_LE(line.width, 600);
  const Pixel_Place grid = Worksheet_Grid_Place(income, 600, 400);
  EXPECT_EQ(grid.y + grid.height, 400);
  EXPECT_EQ(grid.width, 600);
  Worksheet_List_Panel panel{3000, 6000, 300, 450, false, 2};
  const Int16 keep_bar = gTabBarPos, keep_align = gWorksheetListAlign;
  gWorksheetListAlign = 3;
  gTabBarPos = 2;
  EXPECT_EQ(Worksheet_List_Place(panel).y, 0);  // tab bar at the bottom: from the top of the panel
  EXPECT_EQ(Worksheet_List_Place(panel).height, 370);
  gTabBarPos = 1;
  EXPECT_EQ(Worksheet_List_Place(panel).y, 50);  // below the legend panel
  EXPECT_EQ(Worksheet_List_Place(panel).height, 350);
  gTabBarPos = 2;
  panel.preview_toolbar_visible = true;
  EXPECT_EQ(Worksheet_List_Place(panel).y, 50);
  gTabBarPos = keep_bar;
  gWorksheetListAlign = keep_align;
}

// Releasing one subworksheet reference: nothing without all three numbers or without the pair;
// otherwise the pair leaves the list (its following blank stays), the row goes back to its
// entry type and its mark goes from the open window, whose addressed cell stays where it was.
TEST_F(Grid_Look, SubworksheetReferenceReleased) {
  gWsFeedPairs(1).Assign(" 3. 3 4. 4 ");
  gRowTypes(1, 3) = rtFed;
  frmWsTemplate& federal = open(1);
  federal.Grid().SetText(1, 4, "* Income Less Adjustments");
  federal.Grid().set_Row(6);
  federal.Grid().set_Col(2);
  // Nothing happens.
  Unmark_Cell_Reference(0, 3, 3, 0);
  Unmark_Cell_Reference(1, 3, 9, 0);
  EXPECT_EQ(gWsFeedPairs(1).Text(), " 3. 3 4. 4 ");
  EXPECT_EQ(gRowTypes(1, 3), rtFed);
  // The pair goes.
  Unmark_Cell_Reference(1, 3, 3, 0);
  EXPECT_EQ(gWsFeedPairs(1).Text(), " 4. 4 ");
  EXPECT_EQ(gRowTypes(1, 3), 0);
  EXPECT_EQ(text(federal, 1, 4), "  Income Less Adjustments");
  EXPECT_EQ(federal.Grid().Row(), 6);
  EXPECT_EQ(federal.Grid().Col(), 2);
  // A pair whose subworksheet number begins with the digits sought is no match.
  gWsFeedPairs(1).Assign(" 5. 31 5. 3 ");
  Unmark_Cell_Reference(1, 5, 3, 0);
  EXPECT_EQ(gWsFeedPairs(1).Text(), " 5. 31 ");
  // An activity's saved list changes alone.
  gItemPaths(2).Assign(" 7. 715 ");
  gRowTypes(1, 4) = rtFed;
  Unmark_Cell_Reference(2, 7, 715, -1);
  EXPECT_EQ(gItemPaths(2).Text(), " ");
  EXPECT_EQ(gRowTypes(1, 4), rtFed);
  // An item worksheet's value row in the item tables.
  gWsFeedPairs(250).Assign(" 3. 716 ");
  gItemColumnStates(250 - 213, 3) = 7;
  Unmark_Cell_Reference(250, 3, 716, 0);
  EXPECT_EQ(gItemColumnStates(250 - 213, 3), 6);
}

// A caption typed for a custom subworksheet's row: more than 36 characters is stored cut, and the
// window of the subworksheet that the row opens gets the whole text as its caption; emptying the
// caption of that row puts it back with message 57, while emptying a named row makes it blank
// with its values gone.
TEST_F(Grid_Look, CustomRowCaptionRenamesTheSubworksheetItOpens) {
  frmWsTemplate& income = open(3);
  activate(income);
  const Int16 n = custom_with(income, {0, 0, 1});
  frmWsTemplate& custom = open(n);
  activate(custom);
  Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(n - gFirstCustomWs + 1));
  const Int16 sub = custom_with(custom, {0, 0, 1});
  gWsFeedPairs(n).Assign(" 1." + basic::Str(sub) + " ");
  frmWsTemplate& opened = open(sub);
  activate(custom);
  const std::string long_name = "Brokerage account at First National Bank";
  custom.Grid().SetText(1, 2, "  " + long_name);
  Commit_Custom_Row_Caption(custom, 1);
  EXPECT_EQ(basic::RTrim(rec.Caption(1)), "Brokerage account at First National");
  EXPECT_EQ(opened.Caption, long_name);
  EXPECT_EQ(gPlanChanged, basic::True);
  // Emptied while it opens a subworksheet: the name comes back.
  Shown_Message_Log().clear();
  custom.Grid().SetText(1, 2, "* ");
  Commit_Custom_Row_Caption(custom, 1);
  EXPECT_EQ(messages(), std::vector<Int16>{57});
  EXPECT_EQ(text(custom, 1, 2), "* Brokerage account at First National");
  // A named row emptied: blank, without values.
  rec.Caption(2) = std::string("Savings") + std::string(29, ' ');
  rec.Value(2, 1) = 75;
  custom.Grid().SetText(1, 3, "  ");
  Commit_Custom_Row_Caption(custom, 2);
  EXPECT_EQ(rec.RowType(2), 3);
  EXPECT_EQ(rec.Value(2, 1), 0);
  EXPECT_EQ(basic::Trim(rec.Caption(2)), "");
}

// Open Custom Subworksheet does nothing on a title row, a subtotal row or a row without a
// caption; on a named row it sends the key of the row's subworksheet.
TEST_F(Grid_Look, OpenCustomSubworksheetOnlyFromANamedValueRow) {
  frmWsTemplate& income = open(3);
  activate(income);
  const Int16 n = custom_with(income, {4, 1, 0, 0, 1});
  frmWsTemplate& custom = open(n);
  activate(custom);
  struct Case {
    Int16 row;
    const char* caption;
    bool opens;
  } cases[] = {{1, "  Title", false}, {2, "  Subtotal", false}, {3, "  ", false}, {4, "  Savings", true}};
  for (const Case& c : cases) {
    std::vector<Int16> sent;
    forms::Set_Key_Target([&](const forms::Key_Stroke& k) { sent.push_back(k.ch); });
    go(c.row, 0);
    custom.Grid().SetText(1, c.row + 1, c.caption);
    custom.Grid().set_Row(c.row + 1);
    custom.Grid().set_Col(1);
    gCurrentCell.Row = c.row;
    Open_Custom_Subworksheet(custom);
    forms::Do_Events();
    EXPECT_EQ(!sent.empty(), c.opens) << c.row;
    forms::Set_Key_Target(Deliver_Sent_Key);
  }
}

// The end of a row type toggle: the grid is rebuilt and the cursor goes back to the row's caption,
// one row higher when the row is the one just above the worksheet's last row.
TEST_F(Grid_Look, ToggleEndsOnTheRowOrTheOneAbove) {
  frmWsTemplate& income = open(3);
  activate(income);
  const Int16 n = custom_with(income, {0, 0, 0, 1});
  frmWsTemplate& custom = open(n);
  activate(custom);
  for (const auto& [row, landing] : {std::pair<Int16, Int16>{2, 2}, {3, 2}}) {
    go(row, 1);
    Rebuild_And_Go_To_Row(custom);
    EXPECT_EQ(gCurrentCell.Row, landing) << row;
    EXPECT_EQ(gCurrentColumn, 0) << row;
  }
}


// Naming a blank row of a subworksheet that hangs from a first-year-only row: the row takes that
// type, its later-year cells are coloured as calculated with their text hidden while calculation is
// off, and the plan recalculates because the parent row holds amounts.
TEST_F(Grid_Look, NamedRowTakesTheFormatOfItsRootRow) {
  gRowTypes(3, 2) = 6;
  frmWsTemplate& income = open(3);
  activate(income);
  const Int16 n = custom_with(income, {3, 3, 1});
  frmWsTemplate& custom = open(n);
  activate(custom);
  gCalcsOn = 0;
  const int refreshes = gWindowRefreshes;
  custom.Grid().SetText(1, 2, "  Brokerage");
  Commit_Custom_Row_Caption(custom, 1);
  const Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(n - gFirstCustomWs + 1));
  EXPECT_EQ(rec.RowType(1), 6);
  EXPECT_EQ(basic::RTrim(rec.Caption(1)), "Brokerage");
  EXPECT_EQ(custom.Grid().CellAt(2, 2).back_color, kInputBack);  // the first year takes entries
  EXPECT_EQ(custom.Grid().CellAt(3, 2).back_color, kCalcBack);
  EXPECT_EQ(custom.Grid().CellAt(3, 2).fore_color, kCalcBack);  // its text hidden
  EXPECT_GT(gWindowRefreshes, refreshes);
  EXPECT_EQ(custom.Grid().CellAt(1, 2).back_color, kInputTitleBack);  // a blank row's caption colours
  // Under the wages row, which holds nothing, naming a row recalculates nothing.
  activate(income);
  const Int16 empty_parent = Create_Custom_Subworksheet(income, 3, 1);
  frmWsTemplate& wages = open(empty_parent);
  activate(wages);
  const Custom_Ws_Record& wages_rec = gCustomWsRecords(static_cast<Int16>(empty_parent - gFirstCustomWs + 1));
  Int16 blank = 1;
  while (blank <= 3 && wages_rec.RowType(blank) != 3) ++blank;
  ASSERT_LE(blank, 3);
  const int before = gWindowRefreshes;
  wages.Grid().SetText(1, blank + 1, "  Bonus");
  Commit_Custom_Row_Caption(wages, blank);
  EXPECT_EQ(wages_rec.RowType(blank), 0);
  EXPECT_EQ(gWindowRefreshes, before);
}

// Committing a caption as it stands rewrites nothing, but the plan still counts as changed and
// the letter links are refreshed.
TEST_F(Grid_Look, UnchangedCaptionStillRefreshesTheLetterLinks) {
  frmWsTemplate& income = open(3);
  activate(income);
  const Int16 n = custom_with(income, {0, 3, 1});
  frmWsTemplate& custom = open(n);
  activate(custom);
  Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(n - gFirstCustomWs + 1));
  rec.Caption(1) = std::string("Savings") + std::string(29, ' ');
  custom.Grid().SetText(1, 2, "  Savings");
  gPlanChanged = 0;
  const int refreshes = gLetterLinkRefreshes;
  Commit_Custom_Row_Caption(custom, 1);
  EXPECT_EQ(rec.Caption(1), std::string("Savings") + std::string(29, ' '));
  EXPECT_EQ(rec.RowType(1), 0);
  EXPECT_EQ(gPlanChanged, basic::True);
  EXPECT_EQ(gLetterLinkRefreshes, refreshes + 1);
}

// Windows scrolled together, a plan of twelve columns in a wide and a narrow window. The user
// scrolling the wide one to the right lines the narrow one's last whole column up with the wide
// one's; scrolling back to the left lines the left columns up. When the program places the active
// cell in a column the other window shows only partly or not at all, that window scrolls just far
// enough to show it whole (from the right) or makes it its left column (from the left). A hidden
// window and a window that shows all its columns are left alone.
TEST_F(Grid_Look, WindowsScrollTogether) {
  plan(1, 12, 2017);
  Apply_Cases_Years_Layout();
  frmWsTemplate& wide = open(3);
  frmWsTemplate& narrow = open(1);
  // The windows fit themselves to their grids; made smaller, each shows only some columns.
  wide.Move(120, 450, 9000, 4000);
  wide.Resize_Worksheet_Window();
  narrow.Move(120, 450, 6000, 4000);
  narrow.Resize_Worksheet_Window();
  activate(wide);
  grid::SpreadModel& gw = wide.Grid();
  grid::SpreadModel& gn = narrow.Grid();
  auto last_whole = [](grid::SpreadModel& g) {
    Int32 c = 0, r = 0;
    g.GetBottomRightCell(c, r);
    if (g.LeftCol() < c && !g.IsVisible(c, 1, false)) --c;
    return c;
  };
  ASSERT_LT(last_whole(gn), last_whole(gw));  // the narrow window shows fewer columns
  ASSERT_LT(last_whole(gw), gw.MaxCols());

  // The user scrolls the wide window right.
  gSuppressScrollSync = 0;
  gw.set_LeftCol(6);
  Int32 right = last_whole(gw), old_left = 2, new_left = 6;
  Sync_Left_Column(wide, right, old_left, new_left);
  EXPECT_EQ(last_whole(gn), right);
  // And back to the left.
  gw.set_LeftCol(3);
  old_left = 6;
  new_left = 3;
  Sync_Left_Column(wide, right, old_left, new_left);
  EXPECT_EQ(gn.LeftCol(), 3);

  // The program places the active cell (Go_To_Cell ends in Prepare_Active_Cell, which scrolls
  // the other windows): beyond the narrow window's right edge, then left of it.
  const Int32 beyond = last_whole(gn) + 2;
  go(1, static_cast<Int16>(beyond - 1));
  EXPECT_EQ(gw.ActiveCol(), beyond);
  EXPECT_EQ(last_whole(gn), beyond);
  go(1, 2);
  EXPECT_EQ(gn.LeftCol(), 3);

  // A hidden window stays where it is.
  gWindowRecords(narrow.Slot()).Hidden = -1;
  go(1, 11);
  EXPECT_EQ(gn.LeftCol(), 3);
  gWindowRecords(narrow.Slot()).Hidden = 0;
  gSuppressScrollSync = 0;

  // A window that shows every column is never scrolled by the user's scrolling.
  narrow.Move(120, 450, 30000, 4000);
  narrow.Resize_Worksheet_Window();
  gn.set_LeftCol(2);
  ASSERT_TRUE(gn.IsVisible(gn.MaxCols(), 1, false));
  gw.set_LeftCol(7);
  right = last_whole(gw);
  old_left = 3;
  new_left = 7;
  Sync_Left_Column(wide, right, old_left, new_left);
  EXPECT_EQ(gn.LeftCol(), 2);
}
