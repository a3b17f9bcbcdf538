// The letter in the running program on the sample plan: the ruler's marker tips shown by the
// main window's hover-tip timer, the timer stopped while a marker is pressed, and the busy
// cursor of the paragraph marks only for an editor on the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMdiArea>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/letter/KVLETPAR.h"
#include "kvwin/letter/KVLETRUL.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/letter/Letter_Frm.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/mainwindow/KVMONITOR.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/Worksheet_Frm.h"
#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "platform/richtext/editor_view_qt.h"
#include "platform/treelist/treelist_qt.h"
#include "tests/common/program_script.h"
#include "tests/kvwin/letter_window/copy_taxable_income.h"

namespace {

using basic::Int16;

class Letter_Program_Run : public kvtest::Program_Script_Test {};

// The letter window opened from the main window, its ruler shown.
Letter_Frm& Open_Letter_Window(frmMDI& w) {
  gRulerVisible = basic::True;
  Open_Window_By_Number(-4);
  QTest::qWait(100);
  w.activateWindow();
  Letter_Frm* f = Letter_Window_Form();
  if (!f) throw std::runtime_error("no letter window");
  // Wide enough to show the whole page on the ruler, the right indent marker among it.
  if (QWidget* frame = f->parentWidget()) frame->resize(std::max(frame->width(), 1100), frame->height());
  QTest::qWait(20);
  return *f;
}

// The pointer rests at a place of a ruler control for a few ticks of the timer; the floating
// tip's text then, empty when none shows. The letter's frame is first moved sideways so that the
// place lies in the middle of the client area, on the screen.
std::string Tip_After_Resting(frmMDI& w, QWidget* control, QPoint at) {
  if (QWidget* frame = Letter_Window_Form()->parentWidget()) {
    const int middle = w.Mdi_Area->mapToGlobal(w.Mdi_Area->rect().center()).x();
    frame->move(frame->x() + middle - control->mapToGlobal(at).x(), frame->y());
    QTest::qWait(20);
  }
  QCursor::setPos(control->mapToGlobal(at));
  QTest::mouseMove(control, at);
  QTest::qWait(400);
  return gTip.Visible ? gTip.Text : std::string();
}

TEST_F(Letter_Program_Run, EachRulerMarkerShowsItsTipAndTheRestOfTheRulerNone) {
  struct Case {
    const char* control;
    QPoint at;  // pixels in the control
    std::string tip;
  };
  // The left marker is 15 pixels high: its upper half is the hanging indent's handle.
  const Case cases[] = {
      {"First_Ind_Img(1)", {4, 3}, "First Line Indent"}, {"Left_Ind_Img(1)", {4, 2}, "Hanging Indent"},
      {"Left_Ind_Img(1)", {4, 12}, "Left Indent"},       {"Right_Ind_Img(1)", {4, 3}, "Right Indent"},
      {"Tab_Step_Incr_Pic", {3, 2}, ""},                 {"Right_Ind_Img(1)", {4, 3}, "Right Indent"},
      {"Ruler_Scroll_Pic", {300, 4}, ""},                {"First_Ind_Img(1)", {4, 3}, "First Line Indent"},
      {"Tab_Type_Fra", {4, 4}, ""},
  };
  std::vector<std::string> tips;
  bool stopped_while_down = false, running_after = false, tip_while_down = true;
  Run([&](frmMDI& w) {
    // One-inch side margins: the letter's page, and with it the right indent marker, fits the
    // screen's width.
    gLeftMargin = gRightMargin = 1440;
    Letter_Frm& f = Open_Letter_Window(w);
    for (const Case& c : cases) {
      QWidget* control = f.findChild<QWidget*>(c.control);
      tips.push_back(control ? Tip_After_Resting(w, control, c.at) : "no " + std::string(c.control));
    }
    // A press on a marker stops the tips until the button comes up.
    QWidget* marker = f.findChild<QWidget*>("First_Ind_Img(1)");
    Tip_After_Resting(w, marker, {4, 3});
    QTest::mousePress(marker, Qt::LeftButton, {}, {4, 3});
    stopped_while_down = !w.Help_Tmr.isActive();
    tip_while_down = gTip.Visible;
    QTest::mouseRelease(marker, Qt::LeftButton, {}, {4, 3});
    running_after = w.Help_Tmr.isActive();
  });
  ASSERT_EQ(tips.size(), std::size(cases));
  for (size_t i = 0; i < tips.size(); ++i) EXPECT_EQ(tips[i], cases[i].tip) << i << " " << cases[i].control;
  EXPECT_TRUE(stopped_while_down);
  EXPECT_FALSE(tip_while_down);
  EXPECT_TRUE(running_after);
}

// The paragraph marks change with the busy cursor for the body on the screen, without it for a
// header the pane does not show, and without it while the Show marks button's click is at work.
TEST_F(Letter_Program_Run, ParagraphMarksShowTheBusyCursorOnlyForAnEditorOnTheScreen) {
  struct Case {
    Int16 editor;
    Int16 clicked;
    bool busy;
  };
  const Case cases[] = {{0, 0, true}, {1, 0, false}, {0, basic::True, false}};
  std::vector<bool> busy;
  Run([&](frmMDI& w) {
    Open_Letter_Window(w);
    // The start's own busy cursor may still be on while the script runs: the cases start from the
    // default pointer.
    const Int16 outer_count = gBusyCount, outer_pointer = Mouse_Pointer();
    gBusyCount = 0;
    Set_Mouse_Pointer(kPointerDefault);
    Pointer_Interface& pointer = Mouse_Pointer_Interface();
    const auto real_set = pointer.set;
    bool hourglass = false;
    pointer.set = [&](Int16 code) {
      if (code == kPointerHourglass) hourglass = true;
      if (real_set) real_set(code);
    };
    for (const Case& c : cases) {
      hourglass = false;
      gQuietParagraphMarks = c.clicked;
      Show_Paragraph_Marks(Letter_Atx(c.editor), basic::True);
      Show_Paragraph_Marks(Letter_Atx(c.editor), basic::False);
      busy.push_back(hourglass);
    }
    gQuietParagraphMarks = 0;
    pointer.set = real_set;
    gBusyCount = outer_count;
    Set_Mouse_Pointer(outer_pointer);
  });
  ASSERT_EQ(busy.size(), std::size(cases));
  for (size_t i = 0; i < busy.size(); ++i) EXPECT_EQ(busy[i], cases[i].busy) << "editor " << cases[i].editor;
}

// The letter opened by a double-click on its entry in the worksheet list takes the typing in its
// body at once.
TEST_F(Letter_Program_Run, ALetterOpenedFromTheWorksheetListTakesTheTypingInItsBody) {
  std::string body, headers;
  Run([&](frmMDI& w) {
    tlist::Tree_List& list = Current_Ws_List();
    Int32 entry = -1;
    for (Int32 i = 0; i < list.Count(); ++i)
      if (list.At(i).Data == -4) entry = i;
    if (entry < 0) throw std::runtime_error("no letter entry in the list");
    list.Set_Current(entry);
    tlist::Tree_List_View& view = *Main_Window_Shell()->Select_Ws_Tls[0];
    QTreeWidgetItem* item = view.currentItem();
    if (!item) throw std::runtime_error("no current item");
    view.setFocus();
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.visualItemRect(item).center());
    QTest::qWait(300);
    if (!Letter_Window_Form()) throw std::runtime_error("no letter window");
    QTest::keyClicks(QApplication::focusWidget(), "Zq");
    QTest::qWait(100);
    body = Letter_Atx(0).Text();
    for (Int16 e = 1; e <= 4; ++e) headers += Letter_Atx(e).Text();
  });
  EXPECT_NE(body.find("Zq"), std::string::npos) << body;
  EXPECT_EQ(headers.find("Zq"), std::string::npos) << headers;
}

// The sample's 2016 taxable income copied from the main worksheet and pasted into the letter as a
// link, by the letter's toolbar button and by the Edit menu's Paste Link: the text typed next
// follows the figure, every character of it, and nothing of it goes to the worksheet.
TEST_F(Letter_Program_Run, TextTypedAfterAPastedLinkKeepsEveryCharacter) {
  std::string body;
  Run([&](frmMDI& w) {
    kvtest::Copy_Sample_Taxable_Income_2016();
    Open_Letter_Window(w);
    QTest::keyClicks(QApplication::focusWidget(), "Tax ");
    Letter_Paste_Link_Command();
    QTest::qWait(100);
    QTest::keyClicks(QApplication::focusWidget(), " due");
    QTest::qWait(50);
    // The Edit menu opened, its items set for the letter, and Paste Link chosen.
    if (QMenu* edit = w.findChild<QMenu*>("Menu_Edit")) emit edit->aboutToShow();
    QAction* paste_link = w.findChild<QAction*>("Menu_Paste_Link");
    if (!paste_link) throw std::runtime_error("no Paste Link menu item");
    if (!paste_link->isEnabled()) throw std::runtime_error("Paste Link is not enabled");
    QTest::keyClicks(QApplication::focusWidget(), ", less ");
    paste_link->trigger();
    QTest::qWait(100);
    QTest::keyClicks(QApplication::focusWidget(), " to 2017.");
    QTest::qWait(50);
    body = Letter_Atx(0).Text();
  });
  EXPECT_EQ(body, "Tax 149,278 due, less 149,278 to 2017.");
}

// A long letter scrolled away from its caret stays where the preparer scrolled it when a
// recalculation rewrites its links: Alt+C turns the calculations off and on again, the plan is
// recalculated and the taxable income pasted at the letter's start is written anew (the refresh
// leaves nothing to undo), and the view does not jump back to the caret.
TEST_F(Letter_Program_Run, ALinkRefreshLeavesTheLetterWhereItWasScrolled) {
  std::string before, after;
  int scrolled = -1, now = -1, caret = -1;
  bool undo_before = false, undo_after = true;
  Run([&](frmMDI& w) {
    kvtest::Copy_Sample_Taxable_Income_2016();
    Letter_Frm& f = Open_Letter_Window(w);
    QTest::keyClicks(QApplication::focusWidget(), "Tax ");
    Letter_Paste_Link_Command();
    QTest::qWait(100);
    for (int k = 1; k <= 80; ++k) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QTest::keyClicks(QApplication::focusWidget(), QString("Line %1").arg(k));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    QTest::qWait(50);
    richtext::Editor_View& view = *f.Letter_Atx[0];
    QScrollBar* bar = view.verticalScrollBar();
    if (!bar->isVisible() || bar->value() != 0) throw std::runtime_error("the letter does not start at its top");
    // The scroll bar's track below its handle pages down, the caret staying at the start.
    for (int k = 0; k < 3; ++k) QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 25));
    QTest::qWait(50);
    scrolled = bar->value();
    before = Letter_Atx(0).Text().substr(0, 12);
    undo_before = Letter_Atx(0).Can_Undo();
    const basic::Int16 calcs = gCalcsOn;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    QTest::qWait(200);
    if (gCalcsOn != calcs) throw std::runtime_error("Alt+C did not turn the calculations over twice");
    after = Letter_Atx(0).Text().substr(0, 12);
    undo_after = Letter_Atx(0).Can_Undo();
    now = bar->value();
    caret = Letter_Atx(0).SelStart();
  });
  EXPECT_EQ(before, "Tax 149,278\r");
  EXPECT_EQ(after, before);
  EXPECT_TRUE(undo_before);
  EXPECT_FALSE(undo_after) << "the recalculation refreshed the link";
  EXPECT_GT(scrolled, 0);
  EXPECT_EQ(now, scrolled) << "the view stays where it was scrolled";
  EXPECT_EQ(caret, 0);
}

}  // namespace
