// The worksheet window without a screen: what a window shows after it is built, and what the keys
// of a preparer do to the cursor, the pending entry and the plan.
#include <cmath>

#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "tests/kvwin/worksheet/ws_fixture.h"

namespace {

class Ws_Keys : public Ws_Fixture {
 protected:
  void SetUp() override {
    Ws_Fixture::SetUp();
    Beep_Hook() = [this] { ++beeps_; };
  }
  void TearDown() override {
    Beep_Hook() = nullptr;
    Ws_Fixture::TearDown();
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> v;
    for (auto& m : Shown_Message_Log()) v.push_back(std::to_string(m.first) + m.second);
    return v;
  }
  int beeps_ = 0;
};

}  // namespace

// The federal income worksheet as it opens: row numbers, marks and captions, year headings, the
// loaded amounts with their suffix, the row types stored, and the colours of input, calculated and
// active cells.
TEST_F(Ws_Keys, BuiltWindowShowsCaptionsHeadingsValuesAndColours) {
  frmWsTemplate& w = open(3);
  grid::SpreadModel& g = w.Grid();
  EXPECT_EQ(g.MaxRows(), 15);
  EXPECT_EQ(g.MaxCols(), 4);
  EXPECT_EQ(g.RowsFrozen(), 1);
  EXPECT_EQ(g.ColsFrozen(), 1);
  EXPECT_EQ(text(w, 0, 2), "1");
  EXPECT_EQ(text(w, 1, 2).substr(2), "Wages, Salaries, Tips");
  EXPECT_EQ(text(w, 1, 4).substr(2), "Income");
  EXPECT_EQ(text(w, 1, 15), "  Date Placed in Service");  // a row that opens nothing: two blanks
  EXPECT_EQ(text(w, 2, 1), "2024  ");
  EXPECT_EQ(text(w, 4, 1), "2026  ");
  EXPECT_EQ(text(w, 2, 3), "500  ");
  EXPECT_EQ(text(w, 3, 3), "600  ");
  EXPECT_EQ(Row_Type_Of(3, 3), rtHeading);  // the caption file's default row type is stored
  EXPECT_EQ(gWindowRecords(w.Slot()).Row_Marks(3), 1);
  EXPECT_EQ(gWindowRecords(w.Slot()).Row_Marks(1), 0);
  // Input row, calculated row (its caption and values in the calculated colours), active cell.
  EXPECT_EQ(g.CellAt(3, 3).back_color, gColorInputCellBack);
  EXPECT_EQ(g.CellAt(3, 3).fore_color, gColorInputCellText);
  EXPECT_EQ(g.CellAt(1, 5).fore_color, gColorCalcTitleText);
  EXPECT_EQ(g.CellAt(3, 5).fore_color, gColorCalcCellText);
  EXPECT_EQ(g.ActiveCol(), 2);
  EXPECT_EQ(g.ActiveRow(), 2);
  EXPECT_EQ(g.CellAt(2, 2).back_color, gColorActiveCellBack);
  EXPECT_EQ(g.CellAt(2, 2).fore_color, gColorActiveCellText);
  // The total row of kind 2 is owner-drawn with a double underline; the title cells too.
  EXPECT_EQ(g.CellAt(3, 5).cell_type, grid::CellTypeOwnerDrawn);
  EXPECT_EQ(g.CellAt(3, 5).owner_draw_style, 4);
  EXPECT_EQ(g.CellAt(1, 3).cell_type, grid::CellTypeOwnerDrawn);
  EXPECT_FALSE(w.CASELINE().Visible());  // one case without a title: no case line
  // Leaving a cell gives it its row's colours back.
  keys("{RIGHT}");
  EXPECT_EQ(g.CellAt(2, 2).back_color, gColorInputCellBack);
  EXPECT_EQ(g.CellAt(3, 2).back_color, gColorActiveCellBack);
}

// The road of one entry: typed amount, Enter, stored, recalculated, every open window reloaded;
// undo gives the row's values back and can itself be undone.
TEST_F(Ws_Keys, EnteredWagesAreStoredRecalculatedShownEverywhereAndUndone) {
  frmWsTemplate& main = open(1);
  frmWsTemplate& income = open(3);
  activate(income);
  keys("1234");
  EXPECT_EQ(text(income, 2, 2), "1,234  ");
  EXPECT_EQ(Cell_Value(3, 1, 1), 0);
  int refreshes = gWindowRefreshes;
  keys("{ENTER}");
  EXPECT_EQ(Cell_Value(3, 1, 1), 1234);
  EXPECT_GT(gWindowRefreshes, refreshes);
  EXPECT_EQ(text(main, 2, 4), "1,734  ");  // income less adjustments, 1,234 + 500
  EXPECT_EQ(income.Grid().ActiveCol(), 3);
  keys("^{BS}");
  EXPECT_EQ(Cell_Value(3, 1, 1), 0);
  EXPECT_EQ(text(main, 2, 4), "500  ");
  ASSERT_FALSE(shown().empty());
  EXPECT_EQ(shown().back(), "250^1Wages, Salaries, Tips");
  keys("^{BS}");  // the undo was recorded too
  EXPECT_EQ(Cell_Value(3, 1, 1), 1234);
}

// The key interpreter as a table: the cell a key moves to from a start cell (data row, display
// column). Heading rows are skipped on the way; Enter commits and moves right with wrap.
TEST_F(Ws_Keys, KeysMoveTheCursorAsTheTableSays) {
  open(3);
  struct Case {
    Int16 row, column;
    const char* keys;
    Int16 to_row, to_column;
  } cases[] = {
      {1, 1, "{RIGHT}", 1, 2},
      {1, 3, "{ENTER}", 2, 1},   // last column: the next row's first column
      {2, 1, "{LEFT}", 1, 3},    // first column: the previous row's last column
      {2, 2, "{DOWN}", 5, 2},    // row 3 is a heading, row 4 a calculated total
      {4, 2, "{UP}", 2, 2},
      {2, 3, "{HOME}", 1, 1},
      {1, 1, "{END}", 14, 1},
      {2, 2, "^ ", 2, 2},        // Ctrl+Space never reaches the grid
      {2, 2, "{RIGHT}{LEFT}", 2, 2},
      {2, 3, "{RIGHT}{LEFT}", 2, 3},  // to the next row over the heading and back
  };
  for (const Case& c : cases) {
    go(c.row, c.column);
    keys(c.keys);
    EXPECT_EQ(gCurrentCell.Row, c.to_row) << c.keys << " from " << c.row << "," << c.column;
    EXPECT_EQ(gCurrentColumn, c.to_column) << c.keys << " from " << c.row << "," << c.column;
  }
}

// Typing into a locked amount cell: the pending entry and what the cell shows, key by key, with
// whole dollars and seven dollar digits.
TEST_F(Ws_Keys, TypedAmountsBuildThePendingEntry) {
  frmWsTemplate& w = open(3);
  struct Case {
    const char* keys;
    const char* entry;
    const char* shown;
    int beeps;
  } cases[] = {
      {"12", "12", "12  ", 0},
      {"12-", "-12", "-12  ", 0},
      {"12--", "12", "12  ", 0},
      {"-", "-", "-  ", 0},
      {"-0", "0", "0  ", 0},
      {"12345678", "1234567", "1,234,567  ", 1},  // an eighth whole digit is refused
      {"5.", "5", "5  ", 1},                      // no decimals with whole dollars
      {"5{BS}", "0", "0  ", 0},
      {"q", "500", "500  ", 1},                   // not a key of an amount
  };
  for (const Case& c : cases) {
    go(2, 1);  // interest: 500 stored
    beeps_ = 0;
    keys(c.keys);
    EXPECT_EQ(gEntryText, c.entry) << c.keys;
    EXPECT_EQ(text(w, 2, 3), c.shown) << c.keys;
    EXPECT_EQ(beeps_, c.beeps) << c.keys;
    if (!gEntryIsStoredValue) keys("c");  // C gives the stored value back before the next case
    EXPECT_EQ(text(w, 2, 3), "500  ") << c.keys;
  }
  // C clears an untouched cell and brings the stored value back the second time.
  go(2, 1);
  keys("c");
  EXPECT_EQ(text(w, 2, 3), "0  ");
  keys("c");
  EXPECT_EQ(text(w, 2, 3), "500  ");
  EXPECT_EQ(gEntryIsStoredValue, basic::True);
}

// The command letters as a table of keys typed on interest (500, 600, 0) and the values after.
TEST_F(Ws_Keys, CommandLettersCopyRepeatAndRefuse) {
  open(3);
  struct Case {
    Int16 column;
    const char* keys;
    double v1, v2, v3;
    int beeps;
  } cases[] = {
      {1, "750a", 750, 750, 750, 0},      // auto copy within the case: every year
      {2, "r", 500, 500, 0, 0},           // repeat the previous year and move on
      {1, "r", 500, 600, 0, 1},           // nothing before the first year
      {1, "9+a", 9, 600, 0, 1},           // same year needs several cases: only the entry stays
      {1, "9^a", 9, 600, 0, 1},           // all columns needs several cases and years
  };
  for (const Case& c : cases) {
    Put_Cell_Value(3, 2, 1, 500.0);
    Put_Cell_Value(3, 2, 2, 600.0);
    Put_Cell_Value(3, 2, 3, 0.0);
    Refresh_After_Change(Active_Ws_Form());
    go(2, c.column);
    beeps_ = 0;
    keys(c.keys);
    keys("{ENTER}");
    EXPECT_EQ(Cell_Value(3, 2, 1), c.v1) << c.keys;
    EXPECT_EQ(Cell_Value(3, 2, 2), c.v2) << c.keys;
    EXPECT_EQ(Cell_Value(3, 2, 3), c.v3) << c.keys;
    EXPECT_EQ(beeps_, c.beeps) << c.keys;
  }
}

// "I=" and an amount over the following years: a percentage of the previous year, a constant
// added, A filling the rest of the case; a bare "I=" is refused and the edit stays open; Escape
// gives the cell back.
TEST_F(Ws_Keys, IncrementEntriesFillTheFollowingYears) {
  frmWsTemplate& w = open(3);
  Put_Cell_Value(3, 1, 1, 1000.0);
  Refresh_After_Change(&w);
  go(1, 2);
  keys("I=10{%}{ENTER}");
  EXPECT_EQ(Cell_Value(3, 1, 2), 1100);
  EXPECT_EQ(gIncrementEntry, 0);
  go(1, 2);
  keys("I=5a");  // from the second year to the end of the case
  EXPECT_EQ(Cell_Value(3, 1, 2), 1005);
  EXPECT_EQ(Cell_Value(3, 1, 3), 1010);
  go(1, 3);
  keys("I={ENTER}");
  EXPECT_TRUE(w.Grid().EditMode());
  EXPECT_EQ(text(w, 4, 2), "I=");
  keys("{ESC}");
  EXPECT_FALSE(w.Grid().EditMode());
  EXPECT_TRUE(w.Grid().Lock());
  EXPECT_EQ(text(w, 4, 2), "1,010  ");
  EXPECT_EQ(Cell_Value(3, 1, 3), 1010);
  // The increment mask: a leading zero gives way, "-" goes behind "I=", "P" is "%", once.
  go(1, 3);
  keys("I05-pp");
  EXPECT_EQ(text(w, 4, 2), "I=-5%");
  keys("{ENTER}");
  EXPECT_EQ(Cell_Value(3, 1, 3), 955);  // 1,005 less 5 %, rounded
}

// F2 opens the number edit with the stored number; Enter stores what was typed, Escape gives the
// cell back. F2 on a choice row beeps.
TEST_F(Ws_Keys, F2EditsTheStoredNumber) {
  frmWsTemplate& w = open(3);
  go(2, 1);
  keys("{F2}");
  EXPECT_TRUE(w.Grid().EditMode());
  EXPECT_EQ(text(w, 2, 3), "500");
  keys("{BS}{BS}{BS}075{ENTER}");  // the leading zero of an empty number is dropped
  EXPECT_EQ(Cell_Value(3, 2, 1), 75);
  go(2, 2);
  keys("{F2}9{ESC}");
  EXPECT_EQ(text(w, 3, 3), "600  ");
  EXPECT_EQ(Cell_Value(3, 2, 2), 600);
  frmWsTemplate& main = open(1);
  (void)main;
  beeps_ = 0;
  go(1, 1);  // filing status: a choice row
  keys("{F2}");
  EXPECT_EQ(beeps_, 1);
}

// Dates: typed digits fill the mask ("mm/dd/yy" in narrow cells), the year 29 is 2029 and 30 is
// 1930, and a month 13 is refused with message 277 leaving the old date.
TEST_F(Ws_Keys, DatesAreTypedIntoTheMaskAndChecked) {
  frmWsTemplate& w = open(3);
  struct Case {
    const char* typed;
    double stored;
  } cases[] = {{"070424", 2024.0704}, {"123129", 2029.1231}, {"010130", 1930.0101}};
  for (const Case& c : cases) {
    go(14, 1);
    keys(c.typed);
    keys("{ENTER}");
    EXPECT_NEAR(Cell_Value(3, 14, 1), c.stored, 1e-9) << c.typed;
  }
  go(14, 1);
  keys("130124{ENTER}");
  EXPECT_NEAR(Cell_Value(3, 14, 1), 1930.0101, 1e-9);
  EXPECT_EQ(shown().back(), "277");
  EXPECT_EQ(text(w, 2, 15), "01/01/30  ");
  EXPECT_DOUBLE_EQ(Parse_Date_Entry("07/04/24__"), 2024.0704);
  EXPECT_EQ(Parse_Date_Entry("__/__/__"), 0);
}

// Cells that take no entry answer a data key with the message that says why.
TEST_F(Ws_Keys, RefusedEntriesSayWhy) {
  open(1);
  struct Case {
    Int16 worksheet_window, row, column;
    const char* keys;
    const char* message;
  } cases[] = {
      {1, 5, 1, "7", "267^1calculated cell"},  // adjusted gross income is calculated
      {1, 3, 1, "7", "54"},                    // income less adjustments is fed by worksheet 3
      {1, 2, 1, "k", "567^1killed"},           // no subworksheet to kill
  };
  for (const Case& c : cases) {
    Shown_Message_Log().clear();
    go(c.row, c.column);
    keys(c.keys);
    ASSERT_FALSE(shown().empty()) << c.keys;
    EXPECT_EQ(shown().back(), c.message) << c.keys;
  }
  EXPECT_EQ(Cell_Value(1, 5, 1), 0);
  // Escape on the main worksheet without a summary window only beeps.
  beeps_ = 0;
  keys("{ESC}");
  EXPECT_EQ(beeps_, 1);
}

// A painter that records what an owner-drawn cell draws.
namespace {
struct Record_Painter : grid::Cell_Painter {
  std::vector<std::string> calls;
  void Fill_Rect(int, int, int, int, Int32) override { calls.push_back("fill"); }
  void Fill_Vertical_Gradient(int, int, int, int, Int32 top, Int32 bottom) override {
    calls.push_back("gradient " + std::to_string(top) + ">" + std::to_string(bottom));
  }
  void Line(int, int y1, int, int, Int32, int) override { calls.push_back("line " + std::to_string(y1)); }
  void Ellipse(int, int, int, int, Int32) override { calls.push_back("ellipse"); }
  void Text(int, int, int, int, const std::string& text, int flags) override {
    calls.push_back("text " + text + " " + std::to_string(flags));
  }
  void Picture(int resource, int, int, int) override { calls.push_back("picture " + std::to_string(resource)); }
  int Text_Width(const std::string& text) override { return 6 * static_cast<int>(text.size()); }
  int Cap_Height() override { return 8; }
  Int32 Text_Color() const override { return 0; }
};
}  // namespace

// Owner-drawn cells: underlines by row kind (single 1 and 3, double 2 and 4), the note mark, the
// gradient of title cells with its bottom grey, the caption without its mark beside the picture.
TEST_F(Ws_Keys, OwnerDrawnCellsPaintUnderlinesNotesAndTitles) {
  frmWsTemplate& w = open(3);
  auto draw = [&](Int32 col, Int32 row, Int32 style) {
    Record_Painter p;
    w.Draw_Grid_Cell(col, row, p, 3000, 1500, 4500, 1800, style);
    return p.calls;
  };
  // A cell of 20 px from pixel 100 (1500 to 1800 twips) has its grid line on pixel 119: double
  // lines at 118 and 116 above it, a single one at 117.
  std::vector<std::string> kind2 = draw(3, 5, 4);
  EXPECT_EQ(std::count(kind2.begin(), kind2.end(), "line 118"), 1);
  EXPECT_EQ(std::count(kind2.begin(), kind2.end(), "line 116"), 1);
  std::vector<std::string> noted_kind1 = draw(3, 3, 3);
  EXPECT_EQ(std::count(noted_kind1.begin(), noted_kind1.end(), "ellipse"), 1);
  EXPECT_EQ(std::count(noted_kind1.begin(), noted_kind1.end(), "line 117"), 1);
  std::vector<std::string> caption = draw(1, 2, 0);
  EXPECT_EQ(caption[0], "gradient " + std::to_string(gInputTitleBackground) + ">" + std::to_string(Rgb(211, 211, 211)));
  EXPECT_EQ(caption.back(), "text Wages, Salaries, Tips 4");
  // The colour helpers of the gradient.
  extern Int32 ColorRef(Int32);
  extern Int32 GetRed(Int32);
  extern Int32 GetGreen(Int32);
  extern Int32 GetBlue(Int32);
  EXPECT_EQ(GetRed(Rgb(64, 128, 255)), 64);
  EXPECT_EQ(GetGreen(Rgb(64, 128, 255)), 128);
  EXPECT_EQ(GetBlue(Rgb(64, 128, 255)), 255);
  EXPECT_EQ(ColorRef(127), 32512);
  EXPECT_EQ(ColorRef(128), -32768);
  EXPECT_EQ(ColorRef(255), -256);
}

// The caption cells of the batch input and the activity items with the gradient look: a batch
// line shows its number, then (after the bullet picture's room) its caption without the mark;
// an item's heading row of type 99 keeps its whole text.
TEST_F(Ws_Keys, BatchLinesAndItemRowsDrawTheirCaptionsBesideTheBullet) {
  frmWsTemplate& w = open(3);
  gGradientBackground = basic::True;
  auto draw = [&](Int16 worksheet, const std::string& text) {
    w.Grid().set_Tag(std::to_string(worksheet));
    w.Grid().SetText(1, 2, text);
    Record_Painter p;
    w.Draw_Grid_Cell(1, 2, p, 3000, 1500, 9000, 1800, 0);
    std::vector<std::string> texts;
    for (const std::string& c : p.calls)
      if (c.rfind("text ", 0) == 0 || c.rfind("picture", 0) == 0) texts.push_back(c);
    return texts;
  };
  EXPECT_EQ(draw(kBatchWs, "   12 " + gRowBulletStar + "Filing Status"),
            (std::vector<std::string>{"picture 105", "text    12  4", "text  Filing Status 4"}));
  EXPECT_EQ(draw(kBatchWs, "   12   Wages"), (std::vector<std::string>{"text    12  4", "text   Wages 4"}));
  // A calculated row's line has no number: its caption stays in one piece.
  EXPECT_EQ(draw(kBatchWs, "        Adjusted Gross Income"),
            (std::vector<std::string>{"text         Adjusted Gross Income 4"}));
  Put_Row_Type(kActivityItemsWs, 1, rtCalculated99);
  EXPECT_EQ(draw(kActivityItemsWs, "Item 1 Rents"), (std::vector<std::string>{"text Item 1 Rents 4"}));
  // An item's Type row (no row mark) is drawn whole; a value row loses its mark to the picture.
  EXPECT_EQ(draw(kActivityItemsWs, "Type: Rental Real Estate"), (std::vector<std::string>{"text Type: Rental Real Estate 4"}));
  Put_Row_Type(kActivityItemsWs, 1, rtInput);
  EXPECT_EQ(draw(kActivityItemsWs, gRowBulletDot + "Income"), (std::vector<std::string>{"picture 107", "text Income 4"}));
  gGradientBackground = 0;
}

TEST_F(Ws_Keys, RedrawNestsPerWindow) {
  frmWsTemplate& w = open(3);
  Grid_ReDraw_Off(w);
  Grid_ReDraw_Off(w);
  Grid_ReDraw_On(w);
  EXPECT_FALSE(w.Grid().ReDraw());
  Grid_ReDraw_On(w);
  EXPECT_TRUE(w.Grid().ReDraw());
  gMainLoading = basic::True;  // the main window's load changes nothing
  Grid_ReDraw_Off(w);
  EXPECT_TRUE(w.Grid().ReDraw());
  EXPECT_EQ(gWindowRecords(w.Slot()).Redraw_Depth, 0);
  gMainLoading = 0;
}

// The number format, edit mask and cell width of amounts by dollar digits and cents.
TEST_F(Ws_Keys, NumberFormatsFollowDollarDigitsAndCents) {
  struct Case {
    Int16 digits, cents;
    const char *format, *mask;
    Int16 width;
  } cases[] = {
      {7, 0, "#,###,##0", "9,999,999", 9},        {7, 2, "#,###,##0.00", "9,999,999.99", 12},
      {8, 0, "##,###,##0", "99,999,999", 10},     {9, 0, "###,###,##0", "999,999,999", 11},
      {10, 2, "#,###,###,##0.00", "9,999,999,999.99", 16},
  };
  for (const Case& c : cases) {
    gDollarDigits = c.digits;
    gCentsOption = c.cents;
    Apply_Cases_Years_Layout();
    EXPECT_EQ(gNumberFormat, c.format);
    EXPECT_EQ(gEditMask, c.mask);
    EXPECT_EQ(gCellTextWidth, c.width);
  }
}

// The case line: shown for several cases of several years, one bracketed heading per case over
// exactly its visible columns; a hidden column takes its room away.
TEST_F(Ws_Keys, CaseLineHeadsEachCaseOverItsColumns) {
  plan(2, 2, 2024);
  Apply_Cases_Years_Layout();
  EXPECT_TRUE(Needs_Case_Line(0, 3));
  EXPECT_FALSE(Needs_Case_Line(-1, 3));  // specification mode
  frmWsTemplate& w = open(3);
  w.Move(0, 0, 20000, 4000);
  w.Resize_Worksheet_Window();
  grid::SpreadModel& cl = w.Case_Line();
  EXPECT_TRUE(cl.Visible());
  Int32 value_width = Value_Column_Width(w);
  EXPECT_NEAR(cl.ColWidth(2), 2 * (value_width + 15) - 15, 1);
  std::string heading;
  cl.GetText(2, 0, heading);
  EXPECT_EQ(heading.substr(0, 2), "|" + std::string(1, static_cast<char>(175)));
  EXPECT_EQ(heading.substr(heading.size() - 2), std::string(1, static_cast<char>(175)) + "|");
  gColumnHidden(2) = -1;
  Build_Grid_Columns(w, 3);
  Layout_Grid_To_Window(w);
  EXPECT_TRUE(w.Grid().Col_Is_Hidden(3));
  EXPECT_NEAR(cl.ColWidth(2), value_width, 1);
  EXPECT_EQ(w.Grid().CellAt(1, 1).owner_draw_style, 1);  // the corner tells that columns are hidden
}

// The column rule: the user's hidden columns, and in a multi-nonresident plan the fixed layout.
TEST_F(Ws_Keys, ColumnHiddenRuleFollowsThePlan) {
  plan(1, 3, 2024);
  gColumnHidden(2) = -1;
  Int16 through = 0;
  struct Case {
    Int16 multi, column, worksheet, through;
    bool hidden;
  } cases[] = {
      {0, 2, 3, 0, true},   {0, 1, 3, 0, false},
      {-1, 2, 3, 0, true},  {-1, 1, 3, 0, false},  // a federal worksheet shows the first column only
      {-1, 2, 1, 0, false}, {-1, 2, 1, -1, true},  // worksheet 1 hides only when reached through
  };
  for (const Case& c : cases) {
    gMultiNonresident = c.multi;
    Int16 col = c.column;
    through = c.through;
    EXPECT_EQ(Is_Column_Hidden(col, c.worksheet, through) != 0, c.hidden) << c.multi << " " << c.column << " " << c.worksheet;
  }
  gMultiNonresident = 0;
}

// A larger screen font re-measures every open window: taller rows, a wider caption column, and
// the global names the font in use.
TEST_F(Ws_Keys, ScreenFontChangeRemeasuresEveryWindow) {
  frmWsTemplate& main = open(1);
  frmWsTemplate& income = open(3);
  double row_height = income.Grid().RowHeight(2), caption_width = main.Grid().ColWidth(1);
  forms::Font_Spec larger{"Arial", 12, false, false};
  Change_Screen_Font_Size(&larger);
  EXPECT_EQ(gScreenFontName, "Arial");
  EXPECT_FLOAT_EQ(gScreenFontSize, 12);
  EXPECT_GT(income.Grid().RowHeight(2), row_height);
  EXPECT_GT(main.Grid().ColWidth(1), caption_width);
  EXPECT_EQ(gChangingFont, 0);
  EXPECT_EQ(income.Grid().CellAt(2, 3).font_size, 12);
}

// A window in the normal state fits the grid to the plan's columns and its worksheet's rows as
// they are when it is fitted (one more of each for the headings); a minimized one is left alone.
TEST_F(Ws_Keys, FittingANormalWindowTakesThePlansColumnsAndTheWorksheetsRows) {
  frmWsTemplate& income = open(3);
  const basic::Int16 state = income.WindowState;
  income.WindowState = 0;
  grid::SpreadModel& g = income.Grid();
  g.set_MaxRows(5);
  g.set_MaxCols(2);
  basic::Int16 result = 0;
  Fit_Worksheet_Window(income, basic::True, result);
  EXPECT_EQ(g.MaxRows(), gWorksheetRowCount(3) + 1);
  EXPECT_EQ(g.MaxCols(), gColumnCount + 1);
  income.WindowState = 1;
  g.set_MaxRows(5);
  Fit_Worksheet_Window(income, basic::True, result);
  EXPECT_EQ(g.MaxRows(), 5);
  income.WindowState = state;
}

// A state worksheet window whose worksheet no longer applies closes at the next check.
TEST_F(Ws_Keys, StateWindowsThatNoLongerApplyClose) {
  gWorksheetRowCount(35) = 2;
  gWorksheetInUse(35) = -1;
  frmWsTemplate& ny = open(35);
  Int16 slot = ny.Slot();
  gRowTypes(48, 23) = rtInput;  // the New York nonresident row of the resident worksheet is off
  Int16 keep_open = 0;
  Check_Open_State_Windows(keep_open);
  EXPECT_EQ(gWindowRecords(slot).Free, -1);
  EXPECT_EQ(Ws_Window_Form(slot), nullptr);
}

// Closing windows: the main worksheet window's close box commits the pending entry and minimizes
// it instead; the program's own unload commits nothing; an empty custom subworksheet closes when
// another window is activated.
TEST_F(Ws_Keys, ClosingWindowsCommitsOrMinimizesAsTheWindowIs) {
  frmWsTemplate& main = open(1);
  go(2, 1);
  keys("3");
  Int16 cancel = 0;
  main.Query_Close_Worksheet_Window(cancel, 0);
  EXPECT_EQ(cancel, basic::True);
  EXPECT_EQ(main.WindowState, 1);
  EXPECT_EQ(Cell_Value(1, 2, 1), 3);
  frmWsTemplate& income = open(3);
  activate(income);
  go(2, 1);
  keys("9");
  const Int16 income_slot = income.Slot();
  cancel = 0;
  income.Query_Close_Worksheet_Window(cancel, 1);
  income.Unload_Worksheet_Window(cancel);
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(Cell_Value(3, 2, 1), 500);  // not stored
  EXPECT_EQ(gWindowRecords(income_slot).Free, -1);
  // An empty custom subworksheet lives only while it is active.
  gCustomWsRecords(1).InUse = -1;
  gWsFeedPairs(3).Append(14, 715);  // it hangs on the date row of worksheet 3
  gWorksheetRowCount(715) = 3;
  gWorksheetInUse(715) = -1;
  frmWsTemplate& custom = open(715);
  Int16 slot = custom.Slot();
  custom.Deactivate_Worksheet_Window();
  EXPECT_EQ(gWindowRecords(slot).Free, -1);
}

// A custom subworksheet keeps 20 columns of values; in a plan of 40 columns its window shows them
// and zeros beyond, without reading past the subworksheet's values.
TEST_F(Ws_Keys, CustomSubworksheetInAFortyColumnPlanShowsItsTwentyColumns) {
  plan(2, 20, 2010);
  Apply_Cases_Years_Layout();
  gCustomWsRecords(1).InUse = -1;
  gCustomWsRecords(1).RowType(1) = rtInput;
  gCustomWsRecords(1).RowType(3) = rtCalculated;
  gCustomWsRecords(1).Caption(1) = "Rent";
  gCustomWsRecords(1).Caption(3) = "Total";
  for (Int16 c = 1; c <= 20; ++c) gCustomWsRecords(1).Value(1, c) = 100 * c;
  gWsFeedPairs(3).Append(14, 715);
  gWorksheetRowCount(715) = 3;
  gWorksheetInUse(715) = -1;
  frmWsTemplate& custom = open(715);
  EXPECT_EQ(custom.Grid().MaxCols(), 41);
  EXPECT_EQ(text(custom, 2, 2), "100  ");
  EXPECT_EQ(text(custom, 21, 2), "2,000  ");
  EXPECT_EQ(text(custom, 22, 2), "0  ");
  EXPECT_EQ(text(custom, 41, 2), "0  ");
}

// Paging moves by the rows on view, less one; Page Down with the last row on view goes to the end.
TEST_F(Ws_Keys, PagingMovesByTheRowsOnView) {
  frmWsTemplate& w = open(3);
  w.Grid().set_Height(6 * w.Grid().RowHeight(2) + w.Grid().RowHeight(1));  // the heading row and six rows
  go(1, 1);
  keys("{PGDN}");
  EXPECT_EQ(gCurrentCell.Row, 6);  // five rows down: the page is the rows on view less one
  EXPECT_EQ(w.Grid().TopRow(), 7);
  keys("{PGUP}");
  EXPECT_EQ(gCurrentCell.Row, 1);
  EXPECT_EQ(w.Grid().TopRow(), 2);  // the first row below the frozen heading row
  w.Grid().set_Height(20 * w.Grid().RowHeight(2));  // every row on view
  go(2, 1);
  keys("{PGDN}");
  EXPECT_EQ(gCurrentCell.Row, 14);  // End: the last row
}

// The batch input window lists a worksheet's title line (row 0 of that worksheet) above its input
// lines. The title line shows the worksheet's title and no amounts; the lines below show their
// rows' amounts. (The bulk fill read a title line as a row before the cell table: past the table's
// start for the first column, a cell of another row for the others.)
TEST_F(Ws_Keys, BatchInputTitleLinesShowNoAmounts) {
  gBatchLines(1) = 3;
  gWorksheetRowCount(kBatchWs) = 3;
  gBatchIndex.ReDim({{1, 3}});
  gBatchLineNumbers.ReDim({{1, 3}});
  gBatchIndex(1) = static_cast<Int16>(0 * 256 + 3);  // the income worksheet's title line
  gBatchIndex(2) = static_cast<Int16>(1 * 256 + 3);  // Wages
  gBatchIndex(3) = static_cast<Int16>(2 * 256 + 3);  // Interest and Dividends
  gBatchLineNumbers(1) = 0;
  gBatchLineNumbers(2) = 12;
  gBatchLineNumbers(3) = 13;
  Size_Batch_Line_Tables();
  // Read as row 0, the title line's second and third columns would show the last row of the
  // first and second columns: neither may show there.
  Put_Cell_Value(3, 127, 1, 4444.0);
  Put_Cell_Value(3, 127, 2, 5555.0);
  Put_Cell_Value(3, 1, 2, 1200.0);
  frmWsTemplate& batch = open(kBatchWs);
  for (int col = 2; col <= gColumnCount + 1; ++col) {
    EXPECT_EQ(basic::Trim(text(batch, col, 2)), "") << "title line, grid column " << col;
    EXPECT_EQ(basic::Trim(text(batch, col, 4)), col <= 3 ? std::string(col == 2 ? "500" : "600") : "0")
        << "interest line, grid column " << col;
  }
  EXPECT_EQ(basic::Trim(text(batch, 3, 3)), "1,200");
}

#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVTILE.h"
#include "kvwin/activities/KVALLOWED.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"

// An empty custom subworksheet closes when it loses the focus, but not to the print preview
// opened over it; when the individual activities window was to return to it, it returns to the
// window of the worksheet the subworksheet hangs under.
TEST_F(Ws_Keys, AnEmptySubworksheetClosesOnLeavingItOutsideThePreview) {
  gCustomWsRecords(1).InUse = -1;
  gWsFeedPairs(3).Append(14, 715);
  gWorksheetRowCount(715) = 3;
  gWorksheetInUse(715) = -1;
  open(3);
  frmWsTemplate& custom = open(715);
  const Int16 slot = custom.Slot();
  gPreviewToolbarVisible = -1;
  custom.Deactivate_Worksheet_Window();
  EXPECT_EQ(gWindowRecords(slot).Free, 0) << "the preview is over it";
  gPreviewToolbarVisible = 0;
  gActivitiesReturnWs = 715;
  custom.Deactivate_Worksheet_Window();
  EXPECT_EQ(gWindowRecords(slot).Free, -1);
  EXPECT_EQ(gActivitiesReturnWs, 3);
  gActivitiesReturnWs = 0;
}

// The arrangement commands of the Worksheets menu come with the first window; in the
// specification mode they go with its last window, which leaves no active window.
TEST_F(Ws_Keys, TheArrangementCommandsComeWithTheFirstWindowAndGoWithTheLast) {
  const char* const items[] = {"Menu_Cascade", "Menu_Tile_Horiz", "Menu_Tile_Vert", "Menu_Tile_Opt",
                               "Menu_Arrange", "Menu_Close_All_Subworksheets"};
  for (const char* n : items) Menu(n).Enabled = false;
  frmWsTemplate& first = open(1);
  for (const char* n : items) EXPECT_TRUE(Menu(n).Enabled) << n;
  gSpecMode = -1;
  Int16 cancel = 0;
  first.Query_Close_Worksheet_Window(cancel, 1);
  first.Unload_Worksheet_Window(cancel);
  gSpecMode = 0;
  for (const char* n : items) EXPECT_FALSE(Menu(n).Enabled) << n;
  EXPECT_EQ(gActiveWindow, 0);
  Reset_Menu_Items();
}

// Activating a worksheet window after a special window that was closed while shown sets the
// worksheet menus once (the flag goes); while Cascade runs the window's place is not taken as its
// own.
TEST_F(Ws_Keys, ActivationAfterASpecialWindowAndDuringAnArrangement) {
  frmWsTemplate& income = open(3);
  Window_Record& rec = gWindowRecords(income.Slot());
  Special_Closed_Shown(kGraphWindow) = -1;
  gActiveWindow = Special_Window_Number(kGraphWindow);
  income.Activate_Worksheet_Window();
  EXPECT_EQ(Special_Closed_Shown(kGraphWindow), 0);
  EXPECT_EQ(gActiveWindow, income.Slot());
  rec.Left = 777;
  gCascading = -1;
  income.Move(3000, 450, 9000, 4000);
  income.Activate_Worksheet_Window();
  EXPECT_EQ(rec.Left, 777);
  gCascading = 0;
  income.Activate_Worksheet_Window();
  EXPECT_EQ(rec.Left, 3000);
}

#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/worksheet/KVWSWIN.h"

// The K-1 worksheet of a passive activity, opened the first time (the activity has no K-1 values
// yet), gets an entry of its own in the worksheet list, named for the activity's K-1 window.
TEST_F(Ws_Keys, APassiveActivitysFirstK1WindowJoinsTheWorksheetList) {
  // The K-1 view lays out the K-1 lines of the message file.
  gMessageFile = std::string(KV_TEST_BIN_DIR) + "/KVWINMSG.RND";
  Load_Message_File();
  title(6, kK1ItemsWs, "Schedule K-1");
  gActivityCount = 1;
  gActivityItemCount = 1;
  gItemActivity(1) = 1;
  gActivityFlags(1, 4) = 2;  // passive
  gActivityK1Block(1) = 0;
  gCurrentActivity = 1;
  gActivityViewFlags(0) = basic::True;  // the K-1 view
  gWorksheetListAlign = 3;
  tlist::Tree_List& list = Current_Ws_List();
  const basic::Int32 before = list.Count();
  open(kFirstItemWindow);
  ASSERT_EQ(list.Count(), before + 1);
  const basic::Int32 entry = list.Find_Data(static_cast<Int16>(-kFirstItemWindow));
  ASSERT_GE(entry, 0);
  EXPECT_EQ(list.At(entry).Text, Worksheet_Title_With_Item(kK1ItemsWs, 1));
  // Once the activity has its K-1 values, opening its K-1 worksheet adds nothing.
  gActivityK1Block(1) = 1;
  open(kFirstItemWindow);
  EXPECT_EQ(list.Count(), before + 1);
  gActivityViewFlags(0) = 0;
  gActivityCount = gActivityItemCount = 0;
  gActivityFlags(1, 4) = 0;
  gActivityK1Block(1) = 0;
}

#include "kvwin/worksheet/KVWSNEIGHB.h"

// A double click on a line of the activity list opens the Individual Activities window on the
// line's activity, to come back to the list; on a line of the activity-item listing, on the
// activity its caption names and the item the line shows, to come back to the listing.
TEST_F(Ws_Keys, ALineOfAnActivityListOpensTheActivitiesWindowOnItsActivity) {
  std::vector<Int16> opened;
  gActivityCount = 3;
  frmWsTemplate& list = open(kActivityListWs);
  Open_Ws_Window_Hook() = [&](Int16 w) { opened.push_back(w); };
  list.Double_Click_Grid_Cell(2, 3);
  EXPECT_EQ(opened, std::vector<Int16>{kActivitiesFormWs});
  EXPECT_EQ(gCurrentActivity, 2);
  EXPECT_EQ(gActivitiesReturnMode, 2);
  EXPECT_EQ(gActivitiesFromList, -1);

  opened.clear();
  gActivitiesFromList = gActivitiesReturnMode = 0;
  // The listing of passive Other Ordinary: activity 1's item, then activity 3's fourth item (its
  // first three are short-term gains, listed elsewhere).
  Build_Worksheet_Tables();
  gActivityItemCount = 5;
  for (Int16 s = 1; s <= 5; ++s) {
    gItemActivity(s) = s == 1 ? 1 : 3;
    gItemFlags(s, 1) = s == 1 || s == 5 ? 2 : 7;
  }
  Set_Activity_Text(3, 1, "Maple Rentals");
  gAllowedTargetPos = 6;
  Open_Ws_Window_Hook() = [this](Int16 w) { open(w); };
  frmWsTemplate& listing = open(kActivityItemListWs);
  Open_Ws_Window_Hook() = [&](Int16 w) { opened.push_back(w); };
  EXPECT_EQ(text(listing, 1, 3), std::string(gRowBulletStar) + "  3 Maple Rentals");
  listing.Double_Click_Grid_Cell(2, 3);
  EXPECT_EQ(opened, std::vector<Int16>{kActivitiesFormWs});
  EXPECT_EQ(gCurrentActivity, 3);
  EXPECT_EQ(gPendingActivity, 3);
  EXPECT_EQ(gPendingActivityItem, 4);
  EXPECT_EQ(gActivitiesReturnMode, 1);
  EXPECT_EQ(gActivitiesFromList, -1);
  gActivitiesFromList = gActivitiesReturnMode = gPendingActivity = gPendingActivityItem = 0;
  gAllowedListItems.Erase();
  gAllowedTargetPos = 0;
  gItemActivity.Erase();
  gItemFlags.Erase();
  gActivityCount = gActivityItemCount = 0;
}

// While the individual activities window (not the one that opened the window) or the security
// analyzer is open, a worksheet window activated, focused or clicked gives the focus back to it
// and takes over nothing: the active window stays as it was.
TEST_F(Ws_Keys, TheActivitiesWindowAndTheAnalyzerTakeTheFocusBackWhileOpen) {
  frmWsTemplate& federal = open(1);
  frmWsTemplate& income = open(3);
  activate(federal);
  std::vector<bool> focused;
  Working_Window_Focus_Hook() = [&](bool analyzer) { focused.push_back(analyzer); };
  struct Case {
    Int16 activities, from_activities, analyzer;
    std::vector<bool> expected;  // per event: false the activities window, true the analyzer
  } const cases[] = {
      {-1, 0, 0, {false, false, false}},
      {0, 0, -1, {true, true, true}},
      {-1, -1, -1, {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.activities) + std::to_string(c.from_activities) + std::to_string(c.analyzer));
    focused.clear();
    gActivitiesWindowOpen = c.activities;
    gFromActivitiesForm = c.from_activities;
    gAnalyzerWindowOpen = c.analyzer;
    const Int16 active = gActiveWindow;
    income.Activate_Worksheet_Window();
    income.Click_Grid_Cell(2, 2);
    gActiveWindow = income.Slot();
    income.Grid_Got_Focus();
    gActiveWindow = active;
    EXPECT_EQ(focused, c.expected);
  }
  gActivitiesWindowOpen = gFromActivitiesForm = gAnalyzerWindowOpen = 0;
  focused.clear();
  income.Activate_Worksheet_Window();
  EXPECT_TRUE(focused.empty());
  EXPECT_EQ(gActiveWindow, income.Slot());
  Working_Window_Focus_Hook() = nullptr;
}

// The tab strip comes with the first worksheet window when the settings show tabs, once, and goes
// with the last window of the specification mode; without tabs in the settings it stays hidden.
TEST_F(Ws_Keys, TheTabStripComesWithTheFirstWindowAndGoesWithTheLast) {
  for (const char* n : {"Menu_Cascade", "Menu_Tile_Horiz", "Menu_Tile_Vert", "Menu_Tile_Opt", "Menu_Arrange",
                        "Menu_Close_All_Subworksheets"})
    Menu(n).Enabled = false;
  std::vector<bool> strip;
  Tab_Strip_Hook() = [&](bool shown) { strip.push_back(shown); };
  const Int16 tabs = gTabBarPos;
  gTabBarPos = 2;
  frmWsTemplate& first = open(1);
  frmWsTemplate& second = open(3);
  EXPECT_EQ(strip, std::vector<bool>{true});
  Int16 cancel = 0;
  second.Query_Close_Worksheet_Window(cancel, 1);
  second.Unload_Worksheet_Window(cancel);
  EXPECT_EQ(strip, std::vector<bool>{true});  // outside the specification mode the strip stays
  gSpecMode = -1;
  first.Query_Close_Worksheet_Window(cancel, 1);
  first.Unload_Worksheet_Window(cancel);
  gSpecMode = 0;
  EXPECT_EQ(strip, (std::vector<bool>{true, false}));
  strip.clear();
  gTabBarPos = 0;
  open(1);
  EXPECT_TRUE(strip.empty());
  gTabBarPos = tabs;
  Tab_Strip_Hook() = nullptr;
  Reset_Menu_Items();
}

// The watch list hands F1 to the active worksheet window with its own help topic, and Alt with a
// letter of the watch toolbar (W, U, D, S, C, H) to that toolbar; other keys stay with its grid.
TEST_F(Ws_Keys, TheWatchListHandsHelpAndItsToolbarShortcutsOn) {
  frmWsTemplate& income = open(3);
  gWatchList(1) = static_cast<Int16>(2 * 256 + 3);
  gWatchCount = 1;
  gWorksheetRowCount(-5) = 10;
  frmWsTemplate& watch = open(-5);
  gActiveWindow = income.Slot();
  int income_focus = 0;
  income.host.focus_grid = [&] { ++income_focus; };
  std::vector<forms::Key_Stroke> sent;
  forms::Set_Key_Target([&](const forms::Key_Stroke& k) { sent.push_back(k); });
  std::string letters;
  Watch_Toolbar_Key_Hook() = [&](char letter) { letters += letter; };
  watch.HelpContextID = 4711;
  struct Case {
    Int16 key, shift;
    bool swallowed;
  } const cases[] = {
      {grid::vkF1, 0, true},   {grid::vkF1, 1, true},  {'W', 4, true},  {'U', 4, true},
      {'D', 4, true},          {'S', 4, true},         {'C', 4, true},  {'H', 4, true},
      {'X', 4, false},         {'W', 6, false},        {'W', 0, false}, {grid::vkDown, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + "/" + std::to_string(c.shift));
    Int16 key = c.key;
    watch.Edit_Worksheet_Grid(key, c.shift);
    EXPECT_EQ(key == 0, c.swallowed);
  }
  forms::Drain_Keys();
  EXPECT_EQ(letters, "WUDSCH");
  EXPECT_EQ(income_focus, 2);
  EXPECT_EQ(income.HelpContextID, 4711);
  EXPECT_EQ(sent, (std::vector<forms::Key_Stroke>(2, forms::Key_Stroke{grid::vkF1, 0, 0})));
  Watch_Toolbar_Key_Hook() = nullptr;
  forms::Set_Key_Target(Deliver_Sent_Key);
  gWatchList(1) = 0;
  gWatchCount = 0;
}
