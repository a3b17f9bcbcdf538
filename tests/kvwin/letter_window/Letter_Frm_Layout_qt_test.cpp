// The client letter window's layout at the sizes a preparer gives it: the toolbars wrap onto more
// rows when the window narrows and the panes move down under them; the header and footer pane
// scrolls when the window is too low for its four editors and starts from its top whenever it is
// switched on or the toolbars change their height.
#include <gtest/gtest.h>

#include "platform/printer/printer.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>

#include "kvwin/letter/KVLETMRG.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/letter/KVLETBAR_qt.h"
#include "kvwin/letter/Letter_Frm.h"
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "platform/richtext/editor_view_qt.h"
#include "tests/common/qt_app.h"
#include "tests/kvwin/letter/letter_fixture.h"

namespace {

class Letter_Layout_Test : public Letter_Fixture {
 protected:
  void SetUp() override {
    Ensure_Qt_Application();
    Letter_Fixture::SetUp();
    Read_Sample();
    Store();
    // Side margins of an inch and a half each.
    gLeftMargin = gRightMargin = 2160;
    gLetterWindowState = 0;
    frm_ = std::make_unique<Letter_Frm>();
    frm_->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    frm_.reset();
    gLeftMargin = gRightMargin = 0;
    Letter_Fixture::TearDown();
  }
  void Size(int w, int h) {
    frm_->resize(w, h);
    QApplication::processEvents();
  }
  int Bars() const { return frm_->Std_Tool_Bar_Pnl->height() + frm_->Format_Tool_Bar_Pnl->height() + frm_->Ruler_Pic->height(); }
  std::unique_ptr<Letter_Frm> frm_;
};

// Every control of a toolbar lies inside its panel and on none of its neighbours.
std::string Misplaced(QWidget* panel) {
  const auto controls = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* c : controls) {
    if (c->isHidden()) continue;
    if (!panel->rect().contains(c->geometry()))
      return c->objectName().toStdString() + " outside its toolbar";
    for (QWidget* d : controls)
      if (d != c && !d->isHidden() && c->geometry().intersects(d->geometry()))
        return c->objectName().toStdString() + " over " + d->objectName().toStdString();
  }
  return "";
}

TEST_F(Letter_Layout_Test, NarrowingTheWindowWrapsTheToolbarsAndMovesTheBodyDown) {
  struct Case {
    const char* what;
    int width;
    int format_rows;  // rows of the format toolbar
  };
  // Width in pixels at 15 twips a pixel; a toolbar slot is 345 + 30 twips (25 pixels).
  const Case cases[] = {
      {"wide enough for the format toolbar and its gaps", 600, 1},
      {"the design width: the format toolbar without its gaps", 531, 1},
      {"too narrow for one row of the format toolbar", 400, 2},
      {"a quarter of the design width", 140, 4},
  };
  const int row = 25, margin = 6;
  for (const Case& c : cases) {
    Size(c.width, 500);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Misplaced(frm_->Std_Tool_Bar_Pnl), "");
    EXPECT_EQ(Misplaced(frm_->Format_Tool_Bar_Pnl), "");
    EXPECT_EQ(frm_->Format_Tool_Bar_Pnl->height(), margin + row * c.format_rows);
    EXPECT_EQ(frm_->Format_Tool_Bar_Pnl->y(), frm_->Std_Tool_Bar_Pnl->height());
    EXPECT_EQ(frm_->Ruler_Pic->y(), frm_->Std_Tool_Bar_Pnl->height() + frm_->Format_Tool_Bar_Pnl->height());
    EXPECT_EQ(frm_->Letter_Pic->y(), Bars()) << "the body under the bars";
    EXPECT_EQ(frm_->Letter_Atx[0]->height(), 500 - Bars());
  }
  // Lower than its bars: the body editor has no height, never a negative one.
  Size(140, 100);
  EXPECT_EQ(frm_->Letter_Atx[0]->height(), 0);
}

TEST_F(Letter_Layout_Test, TheHeaderPaneStartsFromItsTopWhenSwitchedOnOrTheToolbarsChange) {
  // Too low for the four editors at their least height (4650 twips, 310 pixels).
  Size(640, 300);
  frm_->Press(frm_->Head_Foot_Rib);
  QApplication::processEvents();
  QScrollBar* bar = frm_->Head_Foot_VScrl;
  ASSERT_FALSE(bar->isHidden());
  ASSERT_EQ(gActiveLetterEditor, 1);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(frm_->Head_Foot_Pic->height(), 310) << "the pane as high as its contents";

  // The footer of subsequent pages, last in the pane, comes into view when it takes the focus.
  Letter_Window_Hooks().focus_editor(4);
  QApplication::processEvents();
  ASSERT_EQ(gActiveLetterEditor, 4);
  const int offset = bar->value();
  EXPECT_GT(offset, 0);
  const int top = frm_->Letter_Atx[4]->mapTo(frm_.get(), QPoint(0, 0)).y();
  EXPECT_GE(top, Bars());
  EXPECT_LT(top, frm_->height());
  // Scrolling moves the pane alone.
  const int ruler = frm_->Ruler_Pic->y();
  bar->setValue(offset / 2);
  EXPECT_EQ(frm_->Head_Foot_Pic->y(), Bars() - offset / 2);
  EXPECT_EQ(frm_->Ruler_Pic->y(), ruler);
  EXPECT_EQ(frm_->Std_Tool_Bar_Pnl->y(), 0);
  bar->setValue(offset);

  struct Case {
    const char* what;
    void (*step)(Letter_Frm&);
    bool kept;
  };
  const Case cases[] = {
      {"a little higher, the toolbars as they were",
       [](Letter_Frm& f) { f.resize(f.width(), 310); }, true},
      {"switched off and on again",
       [](Letter_Frm& f) {
         f.Press(f.Head_Foot_Rib);
         f.Press(f.Head_Foot_Rib);
       },
       false},
      {"narrower, so that the toolbars wrap", [](Letter_Frm& f) { f.resize(300, f.height()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Letter_Window_Hooks().focus_editor(4);
    QApplication::processEvents();
    const int before = bar->value();
    ASSERT_GT(before, 0);
    c.step(*frm_);
    QApplication::processEvents();
    if (c.kept) {
      EXPECT_GT(bar->value(), 0);
      EXPECT_EQ(frm_->Head_Foot_Pic->y(), Bars() - bar->value());
    } else {
      EXPECT_EQ(bar->value(), 0);
      EXPECT_EQ(frm_->Head_Foot_Pic->y(), Bars());
    }
  }
}

// The ruler shows the page's text width, the editors wrap their texts at that width, and both
// follow a change of the margins; the font box shows a long name from its beginning.
TEST_F(Letter_Layout_Test, TheTextIsLaidOutAsWideAsTheRulerShowsThePage) {
  QWidget* scale = frm_->Ruler_Pic->findChild<QWidget*>("Ruler_Scroll_Pic");
  ASSERT_NE(scale, nullptr);
  const int wide = Letter_Atx(0).DocWidth;
  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(Letter_Atx(static_cast<basic::Int16>(i)).DocWidth, wide) << i;
    EXPECT_EQ(frm_->Letter_Atx[i]->DocWidth(), wide) << "editor " << i << " wraps at the page's width";
  }
  EXPECT_EQ(scale->width(), wide / 15 + 4) << "the scale 4 pixels wider than the text";
  // A left margin half an inch wider narrows the text by as much.
  gLeftMargin = 2880;
  Layout_Letter_Pages();
  frm_->Refresh_Editors();
  Refresh_Letter_Bars();
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(frm_->Letter_Atx[i]->DocWidth(), wide - 720) << i;
  EXPECT_EQ(scale->width(), (wide - 720) / 15 + 4);

  // An empty letter types in the printer's font: a long name, opened afresh.
  printer::Printer_Object& p = printer::Printer();
  const std::string kept_font = p.FontName;
  p.FontName = "Times New Roman";
  frm_.reset();
  frm_ = std::make_unique<Letter_Frm>();
  frm_->show();
  QApplication::processEvents();
  p.FontName = kept_font;
  auto* font = frm_->Format_Tool_Bar_Pnl->findChild<QComboBox*>("Font_Cmb");
  ASSERT_NE(font, nullptr);
  ASSERT_EQ(font->currentText().toStdString(), "Times New Roman");
  EXPECT_EQ(font->lineEdit()->cursorPosition(), 0) << "the box shows the name from its start";
}

// Closed while the header and footer pane shows, the window opens again on the body, and the
// Insert and Edit menus are those of the body: Page Break on, Page Number off, no check mark.
TEST_F(Letter_Layout_Test, ClosedWithThePaneShownTheWindowOpensOnTheBodyWithItsMenus) {
  for (const bool pane : {true, false}) {
    SCOPED_TRACE(pane ? "closed with the pane shown" : "closed on the body");
    if (pane) frm_->Press(frm_->Head_Foot_Rib);
    QApplication::processEvents();
    ASSERT_EQ(Menu("Menu_Head_Foot").Checked != 0, pane);
    frm_.reset();
    EXPECT_EQ(gHeadFootDown, 0);
    EXPECT_NE(Menu("Menu_Break").Enabled, 0) << "Page Break goes into the body";
    EXPECT_EQ(Menu("Menu_Page").Enabled, 0) << "Page Number only into a header or footer";
    EXPECT_EQ(Menu("Menu_Head_Foot").Checked, 0);
    gLetterWindowState = 0;
    frm_ = std::make_unique<Letter_Frm>();
    frm_->show();
    QApplication::processEvents();
    EXPECT_FALSE(frm_->Head_Foot_Rib->isChecked());
    EXPECT_FALSE(frm_->Letter_Pic->isHidden());
    EXPECT_TRUE(frm_->Head_Foot_Pic->isHidden());
    EXPECT_FALSE(frm_->Paste_But->isHidden());
    EXPECT_EQ(frm_->Head_Foot_Rib->toolTip().toStdString(), "Show Headers & Footers");
    EXPECT_NE(Menu("Menu_Break").Enabled, 0);
    EXPECT_EQ(Menu("Menu_Page").Enabled, 0);
  }
}

// Alt+C turns the calculations off and on again from wherever the letter window has the focus,
// the font and size boxes as much as its editors; with Ctrl held too it is no command.
TEST_F(Letter_Layout_Test, AltCTurnsTheCalculationsOverFromEveryPartOfTheWindow) {
  auto* font = frm_->Format_Tool_Bar_Pnl->findChild<QComboBox*>("Font_Cmb");
  auto* size = frm_->Format_Tool_Bar_Pnl->findChild<QComboBox*>("Size_Cmb");
  ASSERT_TRUE(font && size);
  struct Case {
    const char* where;
    QWidget* target;
    Qt::KeyboardModifiers mods;
    bool turned;
  };
  const Case cases[] = {
      {"the body", frm_->Letter_Atx[0], Qt::AltModifier, true},
      {"the font box", font->lineEdit(), Qt::AltModifier, true},
      {"the size box", size->lineEdit(), Qt::AltModifier, true},
      {"the body, Ctrl+Alt", frm_->Letter_Atx[0], Qt::AltModifier | Qt::ControlModifier, false},
      {"the font box, Ctrl+Alt", font->lineEdit(), Qt::AltModifier | Qt::ControlModifier, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const basic::Int16 before = gCalcsOn;
    QTest::keyClick(c.target, Qt::Key_C, c.mods);
    QApplication::processEvents();
    EXPECT_EQ(gCalcsOn != before, c.turned);
    if (gCalcsOn != before) Toggle_Calculations();
    ASSERT_EQ(gCalcsOn, before);
  }
}

}  // namespace
