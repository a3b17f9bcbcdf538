// A custom subworksheet's row captions edited in the running program, with the keys a preparer
// presses going to the widget that has the keyboard focus: W on an empty row of the Wages and
// Withholding worksheet makes the subworksheet, a caption and an amount are typed into its first
// row, and the caption is then edited with F2 and with Backspace. The row's amount stays.
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

namespace fs = std::filesystem;
using preparer::Hands;

constexpr basic::Int16 kCaptionTrialCustom = 715;  // the first custom subworksheet

class CustomCaptionTrial : public preparer::Program_Test {
 protected:
  // Keys and text to the focused widget, each followed by the events it leads to.
  static void Key(Hands& u, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, int times = 1) {
    for (int i = 0; i < times; ++i) {
      QTest::keyClick(u.Keyboard(), key, mods);
      u.Pause(30);
    }
    u.Pause(60);
  }
  static void Text(Hands& u, const char* text) {
    for (const char* c = text; *c; ++c) {
      QTest::keyClicks(u.Keyboard(), QString(QChar(*c)));
      u.Pause(30);
    }
    u.Pause(60);
  }
  static std::string Caption(int row) {
    return basic::Trim(Trim_Nul(gCustomWsRecords(static_cast<basic::Int16>(kCaptionTrialCustom - gFirstCustomWs + 1))
                                    .Caption(static_cast<basic::Int16>(row))));
  }
  // The sample plan's Wages and Withholding worksheet, W on Elective Deferrals - Taxpayer (row 2,
  // empty), the notice taken; then "first" typed as the new subworksheet's first caption and 700
  // in its first column.
  static void Make_Custom_Row(Hands& u) {
    u.Open_From_List("Wages and Withholding");
    ASSERT_EQ(u.Title(), "Wages and Withholding");
    Key(u, Qt::Key_Down);
    ASSERT_EQ(u.Row(), 2);
    auto box = u.On_Box([](QMessageBox* b) { preparer::Press(b, "OK"); });
    Key(u, Qt::Key_W);
    u.Pause(300);
    u.Forget(box);
    ASSERT_EQ(u.Active() ? u.Active()->Form().Worksheet() : 0, kCaptionTrialCustom);
    // The preparer brings the program to the front (the notice took it) and clicks into the new
    // window's first caption, where its cursor stands.
    u.Front();
    u.Click_Cell(1, 2);
    Text(u, "first");
    Key(u, Qt::Key_Right);

    Text(u, "700");
    Key(u, Qt::Key_Return);
    ASSERT_EQ(Caption(1), "first");
    ASSERT_EQ(Cell_Value(kCaptionTrialCustom, 1, 1), 700);
  }
  std::string Plan() {
    const std::string plan = dir_ + "SAMPLE.KV";
    fs::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan, fs::copy_options::overwrite_existing);
    return plan;
  }
};

}  // namespace

// F2 on the caption, then letters, digits and signs typed: they all join the caption, none is
// taken for a number or a command, and the amount stays.
TEST_F(CustomCaptionTrial, F2OnACaptionThenTypingAddsTheTextToTheCaption) {
  std::string caption, shown;
  double amount = -1;
  const int code = Run(Plan(), [&](Hands& u) {
    Make_Custom_Row(u);
    Key(u, Qt::Key_Left, Qt::ControlModifier);
    ASSERT_EQ(u.Column(), 0);
    ASSERT_EQ(u.Row(), 1);
    Key(u, Qt::Key_F2);
    Text(u, "ab=w(1.2)");
    shown = u.Shown(1, 0);
    u.Picture("custom-caption-f2.png");
    Key(u, Qt::Key_Down);
    caption = Caption(1);
    amount = Cell_Value(kCaptionTrialCustom, 1, 1);
  });
  EXPECT_EQ(code, 0);
  EXPECT_NE(shown.find("firstab=w(1.2)"), std::string::npos) << shown;
  EXPECT_EQ(caption, "firstab=w(1.2)");
  EXPECT_EQ(amount, 700);
}

// More Backspaces than the caption has characters, then a new caption typed: the caption is the
// new one and the row keeps its amount (the Backspaces stop at the caption's start).
TEST_F(CustomCaptionTrial, BackspacesBeyondTheCaptionsStartThenTypingGiveTheRowANewCaption) {
  std::string caption, shown;
  double amount = -1, total = -1;
  const int code = Run(Plan(), [&](Hands& u) {
    Make_Custom_Row(u);
    Key(u, Qt::Key_Left, Qt::ControlModifier);
    ASSERT_EQ(u.Column(), 0);
    Key(u, Qt::Key_Backspace, Qt::NoModifier, 10);
    Text(u, "new");
    shown = u.Shown(1, 0);
    u.Picture("custom-caption-backspace.png");
    Key(u, Qt::Key_Down);
    caption = Caption(1);
    amount = Cell_Value(kCaptionTrialCustom, 1, 1);
    total = Cell_Value(kCaptionTrialCustom, gWorksheetRowCount(kCaptionTrialCustom), 1);
  });
  EXPECT_EQ(code, 0);
  EXPECT_NE(shown.find("new"), std::string::npos) << shown;
  EXPECT_EQ(caption, "new");
  EXPECT_EQ(amount, 700);
  EXPECT_EQ(total, 700);
}

namespace {

// Two named rows, "first" 700 and "second" 500, with the cursor on the first row's caption.
void Two_Custom_Rows_From_The_First_Caption(Hands& u) {
  auto Key = [&](Hands& h, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(h.Keyboard(), k, m);
    h.Pause(90);
  };
  auto Text = [&](Hands& h, const char* t) {
    for (const char* c = t; *c; ++c) {
      QTest::keyClicks(h.Keyboard(), QString(QChar(*c)));
      h.Pause(30);
    }
    h.Pause(60);
  };
  Key(u, Qt::Key_Left, Qt::ControlModifier);
  Key(u, Qt::Key_Down);
  Text(u, "second");
  Key(u, Qt::Key_Right);
  Text(u, "500");
  Key(u, Qt::Key_Return);
  Key(u, Qt::Key_Left, Qt::ControlModifier);
  Key(u, Qt::Key_Up);
}

struct Selected_Block {
  int row = 0, row2 = 0, col = 0, col2 = 0;
  std::string copied;
};

// The active grid's selected block (grid rows and columns), and the text Ctrl+C puts on the
// clipboard.
Selected_Block Block_And_Copy(Hands& u) {
  Selected_Block b;
  Worksheet_Frm* frm = u.Active();
  if (!frm || !frm->Form().Grid().IsBlockSelected()) return b;
  const grid::SpreadModel& g = frm->Form().Grid();
  b.row = g.SelBlockRow(), b.row2 = g.SelBlockRow2(), b.col = g.SelBlockCol(), b.col2 = g.SelBlockCol2();
  QApplication::clipboard()->clear();
  QTest::keyClick(u.Keyboard(), Qt::Key_C, Qt::ControlModifier);
  u.Pause(200);
  b.copied = QApplication::clipboard()->text().toStdString();
  return b;
}

}  // namespace

// From the first row's caption, Shift+Down then Shift+Right select both rows' captions and first
// amounts, and Ctrl+C copies both rows.
TEST_F(CustomCaptionTrial, ShiftArrowsFromTheFirstCaptionSelectTheFirstRowToo) {
  Selected_Block b;
  const int code = Run(Plan(), [&](Hands& u) {
    Make_Custom_Row(u);
    Two_Custom_Rows_From_The_First_Caption(u);
    ASSERT_EQ(u.Row(), 1);
    ASSERT_EQ(u.Column(), 0);
    Key(u, Qt::Key_Down, Qt::ShiftModifier);
    Key(u, Qt::Key_Right, Qt::ShiftModifier);
    u.Picture("custom-shift-arrows.png");
    b = Block_And_Copy(u);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(b.row, 2);
  EXPECT_EQ(b.row2, 3);
  EXPECT_EQ(b.col, 1);
  EXPECT_EQ(b.col2, 2);
  EXPECT_NE(b.copied.find("first"), std::string::npos) << b.copied;
  EXPECT_NE(b.copied.find("700"), std::string::npos) << b.copied;
  EXPECT_NE(b.copied.find("second"), std::string::npos) << b.copied;
  EXPECT_NE(b.copied.find("500"), std::string::npos) << b.copied;
}

// From the first row's caption, Shift+click on the second row's first amount selects the block
// between them, which Ctrl+C copies.
TEST_F(CustomCaptionTrial, ShiftClickFromTheFirstCaptionSelectsTheBlockToTheCellClicked) {
  Selected_Block b;
  int row = 0, column = -1;
  const int code = Run(Plan(), [&](Hands& u) {
    Make_Custom_Row(u);
    Two_Custom_Rows_From_The_First_Caption(u);
    ASSERT_EQ(u.Row(), 1);
    Worksheet_Frm* frm = u.Active();
    ASSERT_NE(frm, nullptr);
    const grid::SpreadModel& g = frm->Form().Grid();
    constexpr double kTpp = grid::SpreadModel::kTwipsPerPixel;
    const QPoint at(static_cast<int>((g.Col_Left(2) + g.Shown_Col_Width(2) / 2) / kTpp),
                    static_cast<int>((g.Row_Top(3) + g.Shown_Row_Height(3) / 2) / kTpp));
    QTest::mouseClick(frm->Spread, Qt::LeftButton, Qt::ShiftModifier, at);
    u.Pause(200);
    row = u.Row();
    column = u.Column();
    u.Picture("custom-shift-click.png");
    b = Block_And_Copy(u);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(row, 1) << "the active cell stays where the block starts";
  EXPECT_EQ(column, 0);
  EXPECT_EQ(b.row, 2);
  EXPECT_EQ(b.row2, 3);
  EXPECT_EQ(b.col, 1);
  EXPECT_EQ(b.col2, 2);
  EXPECT_NE(b.copied.find("first"), std::string::npos) << b.copied;
  EXPECT_NE(b.copied.find("500"), std::string::npos) << b.copied;
}

// A plan saved with its custom subworksheet's window open, opened again in a later run: the
// window comes back at its saved size and shows every row down to its Total, with no scroll bar.
TEST_F(CustomCaptionTrial, ACustomSubworksheetsWindowReopensShowingItsTotalRow) {
  const std::string plan = Plan();
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    Run(plan, [&](Hands& u) {
      Make_Custom_Row(u);
      Two_Custom_Rows_From_The_First_Caption(u);
      u.Menu('F', 'S');
      u.Pause(300);
      EXPECT_EQ(gPlanChanged, 0) << "saved";
    });
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run that makes and saves the plan";
  bool found = false, bars = true, total_shown = false;
  int top_row = 0, first_row = 0;
  const int code = Run(plan, [&](Hands& u) {
    u.Pause(300);
    for (QMdiSubWindow* sub : u.Main().Mdi_Area->subWindowList()) {
      auto* frm = dynamic_cast<Worksheet_Frm*>(sub->widget());
      if (!frm || frm->Form().Worksheet() != kCaptionTrialCustom) continue;
      found = true;
      sub->raise();
      u.Pause(100);
      const grid::SpreadModel& g = frm->Form().Grid();
      bars = false;
      for (QScrollBar* bar : frm->Spread->findChildren<QScrollBar*>()) bars = bars || bar->isVisible();
      top_row = g.TopRow();
      first_row = g.RowsFrozen() + 1;
      total_shown = g.IsVisible(2, g.MaxRows(), false);
      sub->grab().save(preparer::Pictures() + "custom-reopened.png");
    }
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(found) << "the custom subworksheet's window is back";
  EXPECT_FALSE(bars);
  EXPECT_EQ(top_row, first_row);
  EXPECT_TRUE(total_shown);
}

namespace {

// The row-kind underline of a grid row of the active window (the owner-drawn style of its first
// amount cell, without the note bit): 2 under the total's last entry, 4 on the total row.
int Underline_Of(Hands& u, int data_row) {
  Worksheet_Frm* frm = u.Active();
  if (!frm) return -1;
  const grid::SpreadModel::Cell& cell = frm->Form().Grid().CellAt(2, data_row + 1);
  return cell.cell_type == grid::CellTypeOwnerDrawn ? (cell.owner_draw_style & ~1) : 0;
}

}  // namespace

// A new subworksheet's first caption typed, then Down: the cursor goes to the empty row below,
// where the next caption and amount start a second row; row 1 keeps its caption and amount. The
// underline over the total moves from row 1 down to the new row as it is added.
TEST_F(CustomCaptionTrial, DownFromTheFirstCaptionOfANewSubworksheetStartsTheSecondRow) {
  std::string first, second;
  double first_amount = -1, second_amount = -1, total = -1;
  int row_after_down = 0, column_after_down = -1, marks_before[2] = {-1, -1}, marks_after[3] = {-1, -1, -1};
  const int code = Run(Plan(), [&](Hands& u) {
    u.Open_From_List("Wages and Withholding");
    ASSERT_EQ(u.Title(), "Wages and Withholding");
    Key(u, Qt::Key_Down);
    ASSERT_EQ(u.Row(), 2);
    auto box = u.On_Box([](QMessageBox* b) { preparer::Press(b, "OK"); });
    Key(u, Qt::Key_W);
    u.Pause(300);
    u.Forget(box);
    ASSERT_EQ(u.Active() ? u.Active()->Form().Worksheet() : 0, kCaptionTrialCustom);
    u.Front();
    u.Click_Cell(1, 2);
    Text(u, "bonus");
    Key(u, Qt::Key_Right);
    Text(u, "700");
    Key(u, Qt::Key_Left, Qt::ControlModifier);
    marks_before[0] = Underline_Of(u, 1);
    marks_before[1] = Underline_Of(u, 2);
    Key(u, Qt::Key_Down);
    row_after_down = u.Row();
    column_after_down = u.Column();
    Text(u, "tips");
    Key(u, Qt::Key_Right);
    Text(u, "60");
    Key(u, Qt::Key_Return);
    u.Picture("custom-second-row.png");
    for (int r = 1; r <= 3; ++r) marks_after[r - 1] = Underline_Of(u, r);
    first = Caption(1);
    second = Caption(2);
    first_amount = Cell_Value(kCaptionTrialCustom, 1, 1);
    second_amount = Cell_Value(kCaptionTrialCustom, 2, 1);
    total = Cell_Value(kCaptionTrialCustom, gWorksheetRowCount(kCaptionTrialCustom), 1);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(marks_before[0], 2) << "one entry row: it carries the line over the total";
  EXPECT_EQ(marks_before[1], 0) << "the empty row";
  EXPECT_EQ(row_after_down, 2);
  EXPECT_EQ(column_after_down, 0);
  EXPECT_EQ(first, "bonus");
  EXPECT_EQ(second, "tips");
  EXPECT_EQ(first_amount, 700);
  EXPECT_EQ(second_amount, 60);
  EXPECT_EQ(total, 760);
  EXPECT_EQ(marks_after[0], 0) << "the first row lost the line over the total";
  EXPECT_EQ(marks_after[1], 2) << "the new last entry row carries it";
  EXPECT_EQ(marks_after[2], 0) << "the empty row above the total";
}

// Insert Row (Ctrl+I) on the second of two rows, then Delete Row (Ctrl+D) on that row and on the
// blank row opened above it: the line
// over the total is always under the last entry row, the rows keep their amounts and the total
// follows.
TEST_F(CustomCaptionTrial, InsertAndDeleteRowMoveTheLineOverTheTotal) {
  int after_insert[3] = {-1, -1, -1}, after_one_delete = -1, after_delete[2] = {-1, -1};
  std::string moved, left;
  double total = -1;
  const int code = Run(Plan(), [&](Hands& u) {
    Make_Custom_Row(u);
    Two_Custom_Rows_From_The_First_Caption(u);
    ASSERT_EQ(u.Row(), 1);
    ASSERT_EQ(u.Column(), 0);
    Key(u, Qt::Key_Down);
    ASSERT_EQ(Caption(2), "second");
    Key(u, Qt::Key_I, Qt::ControlModifier);
    moved = Caption(3);
    for (int r = 1; r <= 3; ++r) after_insert[r - 1] = Underline_Of(u, r);
    u.Picture("custom-insert-row.png");
    // "second", then the blank row that Insert Row opened above it, go again.
    while (u.Row() < 3) Key(u, Qt::Key_Down);
    ASSERT_EQ(u.Row(), 3);
    Key(u, Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(u.Row(), 2) << "Delete Row leaves the cursor on the blank row now above the one kept over the total";
    after_one_delete = Underline_Of(u, 1);
    Key(u, Qt::Key_D, Qt::ControlModifier);
    u.Pause(200);
    u.Picture("custom-delete-row.png");
    left = Caption(1);
    for (int r = 1; r <= 2; ++r) after_delete[r - 1] = Underline_Of(u, r);
    total = Cell_Value(kCaptionTrialCustom, gWorksheetRowCount(kCaptionTrialCustom), 1);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(moved, "second");
  EXPECT_EQ(after_insert[0], 0);
  EXPECT_EQ(after_insert[1], 0) << "the blank row opened by Insert Row";
  EXPECT_EQ(after_insert[2], 2) << "the moved last entry row keeps the line over the total";
  EXPECT_EQ(after_one_delete, 2) << "with the second row deleted, the first is the last entry row again";
  EXPECT_EQ(left, "first");
  EXPECT_EQ(after_delete[0], 2) << "the only entry row left carries the line over the total";
  EXPECT_EQ(after_delete[1], 0) << "the blank row above the total";
  EXPECT_EQ(total, 700);
}

// Subtotal Row (Ctrl+S) and Title Row (Ctrl+T) on the second of two rows, each on and off again:
// every toggle puts up one notice to answer, the row's typed amount goes, and the cursor stays on
// the row (no Enter of the command's own reaches the grid).
TEST_F(CustomCaptionTrial, SubtotalAndTitleRowAskOnceAndLeaveTheCursorOnTheRow) {
  struct Toggle {
    Qt::Key key;
    basic::Int16 on_type;
    const char* notice_on;
  };
  const Toggle toggles[] = {{Qt::Key_S, 1, "Subtotal row ON"}, {Qt::Key_T, 4, "Title row ON"}};
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(t.notice_on);
    std::vector<std::string> boxes;
    int row_on = -1, row_off = -1;
    basic::Int16 type_on = -1, type_off = -1;
    double amount_on = -1;
    const int code = Run(Plan(), [&](Hands& u) {
      Make_Custom_Row(u);
      Two_Custom_Rows_From_The_First_Caption(u);
      Key(u, Qt::Key_Down);
      ASSERT_EQ(u.Row(), 2);
      ASSERT_EQ(Caption(2), "second");
      preparer::Ok_To_Boxes answer(boxes);
      u.Shortcut(t.key, Qt::ControlModifier);
      u.Pause(400);
      row_on = u.Row();
      const Custom_Ws_Record& rec = gCustomWsRecords(static_cast<basic::Int16>(kCaptionTrialCustom - gFirstCustomWs + 1));
      type_on = rec.RowType(2);
      amount_on = Cell_Value(kCaptionTrialCustom, 2, 1);
      u.Picture(QString("custom-toggle-%1.png").arg(t.on_type));
      u.Shortcut(t.key, Qt::ControlModifier);
      u.Pause(400);
      answer.stop();
      row_off = u.Row();
      type_off = rec.RowType(2);
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(boxes.size(), 2u) << "one notice for on, one for off";
    EXPECT_NE(boxes[0].find(t.notice_on), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[1].find("OFF"), std::string::npos) << boxes[1];
    EXPECT_EQ(type_on, t.on_type);
    EXPECT_NE(amount_on, 500) << "the typed amount is cleared (a subtotal row shows the rows above it)";
    EXPECT_EQ(row_on, 2);
    EXPECT_EQ(type_off, 0) << "back to an amount row";
    EXPECT_EQ(row_off, 2);
  }
}

// Z on the Wages and Withholding row that the subworksheet feeds (Elective Deferrals - Taxpayer,
// -700 from the subworksheet's 700), both questions answered OK: the subworksheet is emptied, and
// the row it feeds and the worksheet's figures follow at once: the row shows 0, where it kept -700.
TEST_F(CustomCaptionTrial, ZappingTheSubworksheetOfARowGivesTheRowItsZeroTotal) {
  double before = 0, after = -1;
  std::string shown;
  std::vector<std::string> boxes;
  const int code = Run(Plan(), [&](Hands& u) {
    Make_Custom_Row(u);
    u.Open_From_List("Wages and Withholding");
    ASSERT_EQ(u.Title(), "Wages and Withholding");
    u.Go_To(2, 1);
    before = Cell_Value(9, 2, 1);
    preparer::Ok_To_Boxes answer(boxes);
    QTest::keyClick(u.Keyboard(), Qt::Key_Z);
    u.Pause(600);
    answer.stop();
    u.Picture("custom-zap-of-row.png");
    after = Cell_Value(9, 2, 1);
    shown = u.Shown(2, 1);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(before, -700);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[1].find("zapped"), std::string::npos) << boxes[1];
  EXPECT_EQ(after, 0);
  EXPECT_EQ(preparer::Amount(shown), 0) << shown;
}

namespace {

// Which of the Edit menu's row items are enabled, the menu opened with Alt+E on the active cell.
struct Row_Items {
  bool title = false, subtotal = false, open_sub = false, insert = false, menu = false;
};

Row_Items Edit_Row_Items(Hands& u) {
  Row_Items items;
  QTest::keyClick(u.Keyboard(), 'E', Qt::AltModifier);
  u.Pause(200);
  if (auto* edit = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    items.menu = true;
    for (QAction* a : edit->actions()) {
      const bool on = a->isVisible() && a->isEnabled();
      if (a->objectName() == "Menu_Cus_Title") items.title = on;
      if (a->objectName() == "Menu_Cus_Subtotal") items.subtotal = on;
      if (a->objectName() == "Menu_Alt_Worksheet") items.open_sub = on;
      if (a->objectName() == "Menu_Cus_Insert_row") items.insert = on;
    }
    edit->close();
  }
  u.Pause(100);
  return items;
}

}  // namespace

// The Edit menu on a caption: a row with a caption may become a title or subtotal row or open a
// subworksheet of its own; the empty row below it, with no caption yet, may not.
TEST_F(CustomCaptionTrial, TheEditMenuOffersTheCaptionRowItemsOnlyOnARowWithACaption) {
  Row_Items named, empty;
  const int code = Run(Plan(), [&](Hands& u) {
    Make_Custom_Row(u);
    Key(u, Qt::Key_Left, Qt::ControlModifier);
    Key(u, Qt::Key_Up);
    ASSERT_EQ(u.Column(), 0);
    ASSERT_EQ(u.Row(), 1);
    named = Edit_Row_Items(u);
    // The preparer clicks the next row's caption.
    u.Front();
    u.Click_Cell(1, 3);
    u.Pause(100);
    ASSERT_EQ(u.Row(), 2);
    ASSERT_TRUE(Caption(2).empty());
    empty = Edit_Row_Items(u);
    u.Picture("custom-caption-edit-menu.png");
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(named.menu);
  EXPECT_TRUE(named.title);
  EXPECT_TRUE(named.subtotal);
  EXPECT_TRUE(named.open_sub);
  EXPECT_TRUE(named.insert);
  ASSERT_TRUE(empty.menu);
  EXPECT_FALSE(empty.title);
  EXPECT_FALSE(empty.subtotal);
  EXPECT_FALSE(empty.open_sub);
  EXPECT_TRUE(empty.insert);
}
