// The worksheet window's pointer: clicks, the row mark that opens a subworksheet, double clicks
// that follow a row or give it a custom subworksheet, the popup menu; and the colours that follow
// automatic calculation.
#include "kvwin/common/KVTITLES.h"
#include "kvwin/model/KVBATCH.h"
#include "tests/kvwin/worksheet/ws_fixture.h"

namespace {

class Ws_Pointer : public Ws_Fixture {
 protected:
  std::string last_message() const {
    if (Shown_Message_Log().empty()) return "";
    auto& m = Shown_Message_Log().back();
    return std::to_string(m.first) + m.second;
  }
  // The middle of a grid cell, twips from the grid's corner.
  static void cell_point(frmWsTemplate& f, Int32 col, Int32 row, float& x, float& y) {
    x = static_cast<float>(f.Grid().Col_Left(col) + f.Grid().Shown_Col_Width(col) / 2);
    y = static_cast<float>(f.Grid().Row_Top(row) + f.Grid().Shown_Row_Height(row) / 2);
  }
};

}  // namespace

TEST_F(Ws_Pointer, DoubleClickFollowsTheRowToItsSubworksheet) {
  frmWsTemplate& income = open(3);
  ASSERT_EQ(gWsFeedPairs(3).Find_Second(1), 9);  // wages lead to their own worksheet
  income.Double_Click_Grid_Cell(2, 2);
  ASSERT_NE(Active_Ws_Form(), &income);
  EXPECT_EQ(Active_Ws_Form()->Worksheet(), 9);
  EXPECT_EQ(text(income, 1, 2).substr(0, 2), gRowBulletStar);
}

// Cells that lead nowhere and take no entry answer a double click with the reason; a calculated
// row that a worksheet works out names that worksheet.
TEST_F(Ws_Pointer, DoubleClickOnACellThatTakesNoEntrySaysWhy) {
  frmWsTemplate& income = open(3);
  Int16 feeding = gWsFeedPairs(3).Find_Second(4);
  ASSERT_EQ(feeding, 18);  // the section 1231 gains, calculated here, come from worksheet 18
  const std::string worked_out = "^2  It is worked out on the " + Ws_Title(feeding) + " worksheet of the worksheet list.";
  struct Case {
    Int32 col, row;
    std::string message;
  } cases[] = {
      {3, 5, "267^1calculated cell" + worked_out},
      {3, 1, "267^1protected year row"},
  };
  for (const Case& c : cases) {
    Shown_Message_Log().clear();
    income.Double_Click_Grid_Cell(c.col, c.row);
    EXPECT_EQ(last_message(), c.message) << c.col << "," << c.row;
    EXPECT_EQ(Active_Ws_Form(), &income);
  }
}

// A row that leads nowhere gets a custom subworksheet: its values move into the new worksheet's
// first row under its caption, the row becomes fed, and the new worksheet opens.
TEST_F(Ws_Pointer, DoubleClickGivesARowWithoutSubworksheetACustomOne) {
  frmWsTemplate& main = open(1);
  Int16 row = 0;
  for (Int16 r = 1; r <= 5 && row == 0; ++r)
    if (gWsFeedPairs(1).Find_Second(r) == 0 && Row_Type_Of(1, r) == rtInput) row = r;
  ASSERT_NE(row, 0);
  Put_Cell_Value(1, row, 1, 100.0);
  Put_Cell_Value(1, row, 2, 200.0);
  Refresh_After_Change(&main);
  main.Double_Click_Grid_Cell(2, row + 1);
  ASSERT_EQ(gWsFeedPairs(1).Find_Second(row), 715);
  EXPECT_EQ(gCustomWsRecords(1).InUse, -1);
  EXPECT_EQ(gWorksheetRowCount(715), 3);
  EXPECT_EQ(Row_Type_Of(1, row), rtFed);
  EXPECT_EQ(Cell_Value(715, 1, 1), 100);
  EXPECT_EQ(Cell_Value(715, 1, 2), 200);
  EXPECT_EQ(gNewCustomWs, -1);
  frmWsTemplate* custom = Active_Ws_Form();
  ASSERT_NE(custom, &main);
  EXPECT_EQ(custom->Worksheet(), 715);
  std::string caption;
  main.Grid().GetText(1, row + 1, caption);
  EXPECT_EQ(text(*custom, 1, 2), "  " + caption.substr(2));
  EXPECT_EQ(text(*custom, 1, 4).substr(2), "Total");
  EXPECT_EQ(text(*custom, 2, 2), "100  ");
  EXPECT_EQ(last_message(), "53^1 1^2 100");
}

// A single click on the row mark at the start of a caption acts as a double click; a click further
// right in the caption only moves the cursor.
TEST_F(Ws_Pointer, ClickOnTheRowMarkOpensTheSubworksheet) {
  frmWsTemplate& income = open(3);
  grid::SpreadModel& g = income.Grid();
  float x, y;
  cell_point(income, 1, 3, x, y);  // interest, its caption
  float far_right = static_cast<float>(g.Col_Left(1) + g.Shown_Col_Width(1) - 30);
  g.Mouse_Press(grid::mbLeft, 0, far_right, y);
  g.Mouse_Release(grid::mbLeft, 0, far_right, y);
  EXPECT_EQ(Active_Ws_Form(), &income);
  EXPECT_EQ(gCurrentCell.Row, 2);
  float on_mark = static_cast<float>(g.Col_Left(1) + 60);
  g.Mouse_Press(grid::mbLeft, 0, on_mark, y);
  g.Mouse_Release(grid::mbLeft, 0, on_mark, y);
  ASSERT_NE(Active_Ws_Form(), &income);
  EXPECT_EQ(Active_Ws_Form()->Worksheet(), 6);  // interest leads to worksheet 6
}

// Paste is offered while the clipboard holds text, and only then.
TEST_F(Ws_Pointer, RightClickShowsTheGridsPopup) {
  frmWsTemplate& income = open(3);
  struct Case {
    const char* clipboard;
    std::vector<std::string> enabled;
  } cases[] = {
      {"1,500", {"Menu_Popup_Copy", "Menu_Popup_Paste", "Menu_Popup_Case_Titles", "Menu_Popup_Note"}},
      {"", {"Menu_Popup_Copy", "Menu_Popup_Case_Titles", "Menu_Popup_Note"}},
  };
  int popups = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipboard);
    forms::Clipboard_Clear();
    if (*c.clipboard) forms::Clipboard_Set_Text(c.clipboard);
    income.Grid_Right_Click(3, 3);
    EXPECT_EQ(gCurrentColumn, 2);  // the clicked cell became the active one
    ASSERT_EQ(forms::Popup_Count(), ++popups);
    const forms::Menu_Item& menu = forms::Last_Popup_Menu();
    EXPECT_EQ(menu.name, "Menu_Popup_Right_Click");
    std::vector<std::string> enabled;
    for (const forms::Menu_Item& item : menu.items)
      if (item.enabled) enabled.push_back(item.name);
    EXPECT_EQ(enabled, c.enabled);
  }
}

// With automatic calculation off, calculated amounts of an entry worksheet take their background
// colour, so stale values cannot be read; input rows keep their colours.
TEST_F(Ws_Pointer, CalculatedAmountsVanishWhileCalculationIsOff) {
  gColorCalcCellBack = Rgb(255, 255, 224);
  frmWsTemplate& income = open(3);
  gCalcsOn = 0;
  Apply_Grid_Colors(income.Slot());
  EXPECT_EQ(income.Grid().CellAt(3, 5).fore_color, gColorCalcCellBack);
  EXPECT_EQ(income.Grid().CellAt(3, 3).fore_color, gColorInputCellText);
  gCalcsOn = basic::True;
  Repaint_Grids_After_Calc();
  EXPECT_EQ(income.Grid().CellAt(3, 5).fore_color, gColorCalcCellText);
}

// Windows scroll in step: a user's scroll to the right lines the other window's right edge up with
// the scrolled one; the program placing the active cell brings its column into the other windows.
TEST_F(Ws_Pointer, OtherWindowsScrollInStep) {
  plan(4, 5, 2022);
  Apply_Cases_Years_Layout();
  frmWsTemplate& main = open(1);
  frmWsTemplate& income = open(3);
  for (frmWsTemplate* f : {&main, &income}) {
    f->Grid().set_Width(f->Grid().ColWidth(0) + f->Grid().ColWidth(1) + 4 * Value_Column_Width(*f));
    f->Grid().set_LeftCol(2);
  }
  activate(income);
  Int32 c_main, c_income, r;
  income.Grid().Scroll_To(6, income.Grid().TopRow());  // the user scrolls right
  income.Grid().GetBottomRightCell(c_income, r);
  main.Grid().GetBottomRightCell(c_main, r);
  EXPECT_EQ(main.Grid().LeftCol(), income.Grid().LeftCol());
  EXPECT_EQ(c_main, c_income);
  income.Grid().Scroll_To(3, income.Grid().TopRow());  // and back left
  EXPECT_EQ(main.Grid().LeftCol(), 3);
  go(1, 15);  // the program places the active cell in column 15
  EXPECT_TRUE(main.Grid().IsVisible(16, 1, false));
}

// A new custom subworksheet opens on its first caption, ready for typing; the typed caption goes
// into the subworksheet and the row takes entries.
TEST_F(Ws_Pointer, NewCustomSubworksheetTakesItsCaptionsAsTyped) {
  frmWsTemplate& main = open(1);
  Int16 row = 0;
  for (Int16 r = 1; r <= 5 && row == 0; ++r)
    if (gWsFeedPairs(1).Find_Second(r) == 0 && Row_Type_Of(1, r) == rtInput) row = r;
  ASSERT_NE(row, 0);
  main.Double_Click_Grid_Cell(2, row + 1);  // no values: an empty first row
  frmWsTemplate* custom = Active_Ws_Form();
  ASSERT_NE(custom, &main);
  EXPECT_EQ(gCustomCaptionEdit, -1);
  EXPECT_EQ(gCurrentColumn, 0);  // the caption cell
  keys("Rental{ENTER}");
  EXPECT_EQ(basic::Trim(gCustomWsRecords(1).Caption(1)), "Rental");
  EXPECT_EQ(gCustomWsRecords(1).RowType(1), rtInput);
  EXPECT_EQ(gCurrentCell.Row, 2);
}

// The watch list shows each watched row's caption and amounts, its tips name the worksheet and the
// row, and a click keeps the cursor on the watched rows.
TEST_F(Ws_Pointer, WatchListShowsTheWatchedRows) {
  gWatchList(1) = static_cast<Int16>(2 * 256 + 3);  // interest on the income worksheet
  gWatchCount = 1;
  gWorksheetRowCount(-5) = 10;
  frmWsTemplate& watch = open(-5);
  EXPECT_EQ(watch.Grid().MaxRows(), 11);
  EXPECT_EQ(text(watch, 1, 2), "Interest and Dividends");  // no mark in the watch list
  EXPECT_EQ(text(watch, 2, 2), "500  ");
  EXPECT_EQ(watch.Grid().TextTip(), 1);
  std::string tip;
  bool show = false;
  watch.Grid_Text_Tip(2, 2, tip, show);
  EXPECT_TRUE(show);
  EXPECT_EQ(tip, "Income Worksheet, Interest and Dividends");
  bool cancel = false;
  watch.Leave_Grid_Cell(1, 2, 3, 4, cancel);  // a move off the watched rows is cancelled
  EXPECT_TRUE(cancel);
  EXPECT_EQ(watch.Grid().ActiveRow(), 2);
  EXPECT_EQ(watch.Grid().ActiveCol(), 1);
}

// A row whose inactive custom subworksheet would take its amounts over asks first (message 163):
// Cancel leaves the subworksheet inactive and the row as it was; OK brings it into use and opens
// it.
TEST_F(Ws_Pointer, DoubleClickAsksBeforeAnInactiveSubworksheetReplacesTheRowsAmounts) {
  frmWsTemplate& federal = open(1);
  activate(federal);
  Put_Cell_Value(1, 2, 1, 2.0);  // two exemptions
  const Int16 w = Create_Custom_Subworksheet(federal, 1, 2);
  ASSERT_EQ(w, gFirstCustomWs);
  gNewCustomWs = 0;
  gWorksheetInUse(w) = 1;  // killed since
  Put_Row_Type(1, 2, rtInput);
  Shown_Message_Log().clear();
  Shown_Message_Answer() = 2;
  federal.Double_Click_Grid_Cell(2, 3);
  ASSERT_FALSE(Shown_Message_Log().empty());
  EXPECT_EQ(Shown_Message_Log().front().first, 163);
  EXPECT_EQ(gWorksheetInUse(w), 1);
  EXPECT_EQ(Row_Type_Of(1, 2), rtInput);
  EXPECT_EQ(Active_Ws_Form(), &federal);
  EXPECT_EQ(Cell_Value(1, 2, 1), 2);
  Shown_Message_Answer() = 1;
  federal.Double_Click_Grid_Cell(2, 3);
  EXPECT_EQ(gWorksheetInUse(w), -1);
  EXPECT_EQ(Row_Type_Of(1, 2), rtFed);
  ASSERT_NE(Active_Ws_Form(), &federal);
  EXPECT_EQ(Active_Ws_Form()->Worksheet(), w);
}

// Escape in a subworksheet goes back where the preparer came from: to the batch input line the
// subworksheet was opened from, else to the worksheet whose row it feeds.
TEST_F(Ws_Pointer, EscapeReturnsToTheBatchLineOrTheParentRow) {
  gBatchLines(1) = 3;
  gWorksheetRowCount(kBatchWs) = 3;
  gBatchIndex.ReDim({{1, 3}});
  gBatchLineNumbers.ReDim({{1, 3}});
  gBatchIndex(1) = static_cast<Int16>(0 * 256 + 3);
  gBatchIndex(2) = static_cast<Int16>(1 * 256 + 3);
  gBatchIndex(3) = static_cast<Int16>(2 * 256 + 1);  // Number of Exemptions, no subworksheet yet
  gBatchLineNumbers(2) = 12;
  gBatchLineNumbers(3) = 13;
  Size_Batch_Line_Tables();
  frmWsTemplate& federal = open(1);
  frmWsTemplate& batch = open(kBatchWs);
  activate(batch);
  batch.Double_Click_Grid_Cell(2, 4);  // the exemptions line
  frmWsTemplate* custom = Active_Ws_Form();
  ASSERT_TRUE(custom && custom != &batch);
  EXPECT_EQ(custom->Worksheet(), gFirstCustomWs);
  EXPECT_EQ(gWsFeedPairs(1).Find_Second(2), gFirstCustomWs);
  keys("{ESC}");
  EXPECT_EQ(Active_Ws_Form(), &batch) << "back on the batch input line";
  EXPECT_EQ(gOpenedFromBatch, 0);
  // Opened from the federal worksheet's own row, it returns there.
  activate(federal);
  federal.Double_Click_Grid_Cell(2, 3);
  ASSERT_NE(Active_Ws_Form(), &federal);
  ASSERT_EQ(Active_Ws_Form()->Worksheet(), gFirstCustomWs);
  keys("{ESC}");
  EXPECT_EQ(Active_Ws_Form(), &federal);
}
