// The worksheet window on screen, tried as a preparer would: open the federal main worksheet and
// the income worksheet of a small plan, type into the real grid with Qt's key events, and look at
// the model behind it (and at the picture saved for a person to look at).
#include "kvwin/worksheet/Worksheet_Frm.h"

#include <QApplication>
#include <QScrollBar>
#include <QDir>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include "kvwin/common/KVHELPER.h"
#include "tests/kvwin/worksheet/ws_window_fixture.h"

namespace {

class Ws_Window_Qt : public Ws_Window_Fixture {};

// The parts of a grid drawn while it watches.
class Paint_Spy : public QObject {
 public:
  explicit Paint_Spy(QWidget* w) : w_(w) { w->installEventFilter(this); }
  ~Paint_Spy() override { w_->removeEventFilter(this); }
  QRegion painted;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }

 private:
  QWidget* w_;
};

// The middle of a grid cell in the grid's pixels (15 twips to the pixel).
QPoint Middle_Of(grid::SpreadModel& g, int col, int row) {
  return QPoint((g.Col_Left(col) + g.Shown_Col_Width(col) / 2) / 15, (g.Row_Top(row) + g.Shown_Row_Height(row) / 2) / 15);
}

}  // namespace

// An entry draws again, in the windows its figures reach, the cells whose figures changed and no
// others: the captions and the years the entry leaves alone are not drawn again.
TEST_F(Ws_Window_Qt, AnEntryDrawsAgainOnlyTheCellsWhoseFiguresChanged) {
  Worksheet_Frm* main = Open_Worksheet_Frm(1);
  Worksheet_Frm* income = Open_Worksheet_Frm(3);
  ASSERT_TRUE(main && income);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(income));
  income->activateWindow();
  income->Spread->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(income));
  QApplication::processEvents();
  Paint_Spy main_spy(main->Spread), income_spy(income->Spread);
  QTest::keyClicks(QApplication::focusWidget(), "1234");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(cell(*main, 2, 4), "1,734  ");  // income less adjustments of the first year
  grid::SpreadModel& m = main->Form().Grid();
  EXPECT_TRUE(main_spy.painted.contains(Middle_Of(m, 2, 4))) << "the new figure is drawn";
  EXPECT_FALSE(main_spy.painted.contains(Middle_Of(m, 1, 4))) << "its caption is not";
  EXPECT_FALSE(main_spy.painted.contains(Middle_Of(m, 4, 4))) << "nor the third year, which the entry leaves alone";
  EXPECT_FALSE(main_spy.painted.contains(Middle_Of(m, 3, 2))) << "nor an unchanged entry row";
  // The window typed in draws the cell typed into and the cell the cursor moved on to.
  grid::SpreadModel& i = income->Form().Grid();
  ASSERT_EQ(cell(*income, 2, 2), "1,234  ");
  EXPECT_TRUE(income_spy.painted.contains(Middle_Of(i, 2, 2)));
  EXPECT_TRUE(income_spy.painted.contains(Middle_Of(i, 3, 2)));
  EXPECT_FALSE(income_spy.painted.contains(Middle_Of(i, 1, 3)));
  EXPECT_FALSE(income_spy.painted.contains(Middle_Of(i, 4, 3)));
}

TEST_F(Ws_Window_Qt, WagesTypedIntoTheGridAreStoredRecalculatedAndShownInEveryWindow) {
  Worksheet_Frm* main = Open_Worksheet_Frm(1);
  Worksheet_Frm* income = Open_Worksheet_Frm(3);
  ASSERT_TRUE(main && income);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(income));
  income->activateWindow();
  income->Spread->setFocus();
  ASSERT_EQ(Active_Ws_Form(), &income->Form());
  // The cursor starts on the wages row, first year.
  EXPECT_EQ(income->Form().Grid().ActiveRow(), 2);
  EXPECT_EQ(income->Form().Grid().ActiveCol(), 2);
  QTest::keyClicks(income->Spread, "1234");
  EXPECT_EQ(cell(*income, 2, 2), "1,234  ");
  EXPECT_EQ(Cell_Value(3, 1, 1), 0);  // typed, not stored yet
  QTest::keyClick(income->Spread, Qt::Key_Return);
  EXPECT_EQ(Cell_Value(3, 1, 1), 1234);
  EXPECT_EQ(Cell_Value(1, 3, 1), 1734);  // wages and interest, recalculated
  EXPECT_EQ(cell(*main, 2, 4), "1,734  ");  // the other open window shows it
  EXPECT_EQ(income->Form().Grid().ActiveCol(), 3);  // Enter moves on to the next year
  // Auto copy of the next year's entry across the row, then an increase by 10 % in the last year.
  QTest::keyClicks(income->Spread, "2000a");
  EXPECT_EQ(Cell_Value(3, 1, 2), 2000);
  EXPECT_EQ(Cell_Value(3, 1, 3), 2000);
  go(1, 3);
  QTest::keyClicks(income->Spread, "I=10");
  QTest::keyClick(income->Spread, '%');
  EXPECT_EQ(cell(*income, 4, 2), "I=10%");
  QTest::keyClick(income->Spread, Qt::Key_Return);
  EXPECT_EQ(Cell_Value(3, 1, 3), 2200);
  // Escape gives a cell back from an open increment entry.
  go(2, 2);
  QTest::keyClicks(income->Spread, "I7");
  EXPECT_EQ(cell(*income, 3, 3), "I=7");
  QTest::keyClick(income->Spread, Qt::Key_Escape);
  EXPECT_EQ(cell(*income, 3, 3), "600  ");
  EXPECT_FALSE(income->Form().Grid().EditMode());
  // C on a typed amount and undo of the last entry.
  go(2, 1);
  QTest::keyClicks(income->Spread, "77");
  QTest::keyClick(income->Spread, Qt::Key_C);  // C gives the stored value back
  EXPECT_EQ(cell(*income, 2, 3), "500  ");
  QTest::keyClick(income->Spread, Qt::Key_Backspace, Qt::ControlModifier);
  EXPECT_EQ(Cell_Value(3, 1, 3), 2000);  // the increase is undone
  save(*income, "income_worksheet.png");
  save(*main, "federal_main_worksheet.png");
}

TEST_F(Ws_Window_Qt, DatesTypedInTheMaskAndNumbersEditedWithF2) {
  Worksheet_Frm* income = Open_Worksheet_Frm(3);
  ASSERT_TRUE(income);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(income));
  income->Spread->setFocus();
  go(14, 1);
  QTest::keyClicks(income->Spread, "070424");  // a digit on a date row opens the mask
  EXPECT_EQ(cell(*income, 2, 15), "07/04/24");
  QTest::keyClick(income->Spread, Qt::Key_Return);
  EXPECT_NEAR(Cell_Value(3, 14, 1), 2024.0704, 1e-9);  // July 4, 2024 as yyyy + mm/100 + dd/10000
  EXPECT_EQ(cell(*income, 2, 15), "07/04/24  ");
  save(*income, "income_dates.png");
  Worksheet_Frm* main = Open_Worksheet_Frm(1);
  ASSERT_TRUE(main);
  main->Spread->setFocus();
  go(2, 2);
  QTest::keyClick(main->Spread, Qt::Key_F2);
  EXPECT_TRUE(main->Form().Grid().EditMode());
  QTest::keyClick(main->Spread, Qt::Key_Backspace);
  QTest::keyClicks(main->Spread, "3");
  QTest::keyClick(main->Spread, Qt::Key_Return);
  EXPECT_EQ(Cell_Value(1, 2, 2), 3);
  save(*main, "federal_main_dates.png");
}

// Two cases of two years: the case line heads each case over its own two columns.
TEST_F(Ws_Window_Qt, CaseLineHeadsTheCasesOfAPlanWithSeveralYears) {
  plan(2, 2, 2024);
  gCaseTitles(1) = "Current Law";
  gCaseTitles(2) = "With Roth Conversion";
  Apply_Cases_Years_Layout();
  Worksheet_Frm* income = Open_Worksheet_Frm(3);
  ASSERT_TRUE(income);
  income->resize(330, 220);  // narrower than its columns: the grid scrolls
  ASSERT_TRUE(QTest::qWaitForWindowExposed(income));
  EXPECT_TRUE(income->CASELINE->isVisible());
  int bars = 0;
  for (QScrollBar* bar : income->Spread->findChildren<QScrollBar*>()) {
    if (!bar->isVisible()) continue;
    ++bars;
    EXPECT_LE(bar->geometry().bottom(), income->Spread->height()) << "inside the grid";
  }
  EXPECT_EQ(bars, 2);  // both directions scroll
  EXPECT_EQ(income->Spread->y(), income->CASELINE->height());
  std::string first;
  income->Form().Case_Line().GetText(2, 0, first);
  EXPECT_NE(first.find("Current Law"), std::string::npos);
  save(*income, "income_two_cases.png");
  gCaseTitles(1).clear();
  gCaseTitles(2).clear();
}

// A custom subworksheet typed in the real window: captions down the caption column, Ctrl+I in a
// caption opens a blank row above it, and an amount typed into a row is stored in the
// subworksheet's record.
TEST_F(Ws_Window_Qt, CustomSubworksheetRowsTypedAndInsertedInTheGrid) {
  Worksheet_Frm* main = Open_Worksheet_Frm(1);
  ASSERT_TRUE(main);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
  main->Spread->setFocus();
  Int16 row = 0;
  for (Int16 r = 1; r <= 5 && row == 0; ++r)
    if (gWsFeedPairs(1).Find_Second(r) == 0 && Row_Type_Of(1, r) == rtInput) row = r;
  ASSERT_NE(row, 0);
  main->Form().Double_Click_Grid_Cell(2, row + 1);
  frmWsTemplate* custom = Active_Ws_Form();
  ASSERT_TRUE(custom && custom != &main->Form());
  const Int16 w = custom->Worksheet();
  Worksheet_Frm* shown = nullptr;
  for (QWidget* q : QApplication::topLevelWidgets())
    if (auto* f = dynamic_cast<Worksheet_Frm*>(q); f && &f->Form() == custom) shown = f;
  ASSERT_TRUE(shown);
  shown->Spread->setFocus();
  QTest::keyClicks(shown->Spread, "rental");
  QTest::keyClick(shown->Spread, Qt::Key_Return);
  QTest::keyClicks(shown->Spread, "royalty");
  QTest::keyClick(shown->Spread, Qt::Key_Return);
  const Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(w - gFirstCustomWs + 1));
  EXPECT_EQ(basic::Trim(rec.Caption(1)), "rental");
  EXPECT_EQ(basic::Trim(rec.Caption(2)), "royalty");
  // Ctrl+I on the royalty caption opens a blank row there.
  go(2, 0);
  ASSERT_TRUE(custom->Grid().EditMode());
  QTest::keyClick(shown->Spread, Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(basic::Trim(Trim_Nul(rec.Caption(2))), "");
  EXPECT_EQ(basic::Trim(rec.Caption(3)), "royalty");
  // An amount on the royalty row.
  go(3, 1);
  QTest::keyClicks(shown->Spread, "450");
  QTest::keyClick(shown->Spread, Qt::Key_Return);
  EXPECT_EQ(Cell_Value(w, 3, 1), 450);
  save(*shown, "custom_rows.png");
}
