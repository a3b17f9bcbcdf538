// The notices that follow a stored entry, typed into the real window with Qt's key events: the
// cell compared before and after the store is the one typed into whatever order the window shows
// the cases and years in, and a line of the batch-input worksheet counts as the row it shows.
#include <QApplication>
#include <QTest>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/worksheet/Worksheet_Frm.h"
#include "tests/kvwin/worksheet/ws_window_fixture.h"

namespace {

class Stored_Entry_Notices : public Ws_Window_Fixture {
 protected:
  // Opens a worksheet's window, makes it the active one with the grid focused, and puts the
  // cursor on a data row and display column.
  Worksheet_Frm* shown(Int16 ws, Int16 row, Int16 column) {
    Worksheet_Frm* f = Open_Worksheet_Frm(ws);
    if (!f) return nullptr;
    f->show();
    if (!QTest::qWaitForWindowExposed(f)) return nullptr;
    f->activateWindow();
    f->Spread->setFocus();
    QApplication::processEvents();
    go(row, column);
    return f;
  }
  // Types keys into the focused widget through the event loop, Enter after them.
  static void type_and_enter(const char* text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }
  static int count_of(Int16 message) {
    int n = 0;
    for (auto& m : Shown_Message_Log())
      if (m.first == message) ++n;
    return n;
  }
};

}  // namespace

// Two cases of two years shown years first (the cases side by side within each year): display
// columns 1 to 4 hold data columns 1, 3, 2 and 4. A state row of worksheet 9 whose state
// worksheet already holds an amount on its fed row and the row above it tells so (message 803),
// but only for a column whose worksheet-9 amount was 0 before the entry: the column is the same
// data column on both sides of the test, not the display column on one side.
TEST_F(Stored_Entry_Notices, TheFedStateRowNoticeComparesTheSameColumnBeforeAndAfter) {
  struct Case {
    const char* what;
    Int16 held_column;    // data column whose worksheet-9 row already holds an amount
    Int16 target_column;  // data column whose state rows 8 and 9 hold amounts
    int notices;          // 803 shown
  } cases[] = {
      // Case 1, second year, already had its amount: nothing new is fed there.
      {"amount already there", 2, 2, 0},
      // Case 2, first year, had no amount: its state rows already filled are told.
      {"first amount of the column", 2, 3, 1},
  };
  for (const Case& c : cases) {
    plan(2, 2, 2024);
    gDataLayout = 1;
    Apply_Cases_Years_Layout();
    ASSERT_EQ(gColumnMap(2), 3) << "years first";
    ASSERT_EQ(gColumnMap(3), 2) << "years first";
    gWorksheetRowCount(9) = 36;
    gWorksheetInUse(9) = -1;
    title(6, 9, "Adjustments");
    gWorksheetRowCount(47) = 12;
    gWorksheetInUse(47) = -1;
    title(7, 47, "State Return");
    for (Int16 d = 1; d <= 4; ++d) {
      Put_Cell_Value(9, 23, d, 0.0);
      Put_Cell_Value(47, 8, d, 0.0);
      Put_Cell_Value(47, 9, d, 0.0);
    }
    Put_Cell_Value(9, 23, c.held_column, 100.0);
    Put_Cell_Value(47, 8, c.target_column, 40.0);
    Put_Cell_Value(47, 9, c.target_column, 60.0);
    ASSERT_TRUE(shown(9, 23, 1)) << c.what;
    Shown_Message_Log().clear();
    type_and_enter("50");
    EXPECT_EQ(Cell_Value(9, 23, 1), 50) << c.what;
    EXPECT_EQ(count_of(803), c.notices) << c.what;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<Worksheet_Frm*>(w)) delete w;
    Reset_Ws_Windows();
  }
  gDataLayout = 0;
}

// A first gain typed into a 2003 column on the batch-input worksheet's line for the capital-gain
// row of worksheet 18 brings the same notice as typed into worksheet 18 itself (message 552); a
// line for an ordinary row does not.
TEST_F(Stored_Entry_Notices, ABatchLineOfACapitalGainRowBringsTheMaySixNotice) {
  plan(1, 3, 2002);
  Apply_Cases_Years_Layout();
  gWorksheetRowCount(18) = 4;
  gWorksheetInUse(18) = -1;
  title(8, 18, "Capital Gains and Losses");
  caption(18, 2, "Short-Term Gain (Loss)", 0, 0);
  caption(18, 3, "Other Gain", 0, 0);
  gWorksheetRowCount(121) = 3;
  caption(121, 2, "Gain After May 5", 0, 0);
  title(9, 121, "2003 Capital Gains");
  title(10, kBatchWs, "Batch Input");
  gBatchIndex.ReDim({{1, 2}});
  gBatchIndex(1) = 2 * 256 + 18;  // worksheet 18, row 2
  gBatchIndex(2) = 3 * 256 + 18;  // worksheet 18, row 3
  gBatchLineNumbers.ReDim({{1, 2}});
  gBatchLineNumbers(1) = 1;
  gBatchLineNumbers(2) = 2;
  gWorksheetRowCount(kBatchWs) = 2;
  gBatchLines(1) = 2;
  Size_Batch_Line_Tables();
  gWorksheetInUse(kBatchWs) = -1;
  struct Case {
    Int16 line;
    int notices;
  } cases[] = {{1, 1}, {2, 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(shown(kBatchWs, c.line, 2)) << c.line;  // 2003
    Shown_Message_Log().clear();
    type_and_enter("500");
    EXPECT_EQ(Cell_Value(18, static_cast<Int16>(c.line + 1), 2), 500) << c.line;
    EXPECT_EQ(count_of(552), c.notices) << c.line;
    if (c.notices) {
      EXPECT_EQ(Shown_Message_Log().front().second, "^1Gain After May 5^22003 Capital Gains");
    }
    for (QWidget* w : QApplication::topLevelWidgets())
      if (dynamic_cast<Worksheet_Frm*>(w)) delete w;
    Reset_Ws_Windows();
  }
}
