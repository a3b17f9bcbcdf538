// The Edit menu's commands as a preparer chooses them in the running program on the sample plan:
// the menu opened with Alt+E over the worksheet grid that holds the focus, the item chosen by its
// access key.
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <QLineEdit>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "kvwin/mainwindow/MDI_Frm.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/Case_Titles_Frm.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/Worksheet_Frm.h"
#include "tests/common/sample_plan.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

using basic::Int16;
using preparer::Hands;

// Wages and Withholding: the taxpayer's wages and the total wages.
constexpr int kWagesTaxpayer = 1, kTotalWages = 13;

class EditMenuOnScreen : public preparer::Program_Test {};

// Clear Or Restore Prior Value after a new amount was typed: the Edit menu committed the amount as
// it opened, and the command puts back the amount the cell held before, with the figures worked
// from it again. On a cell where nothing was typed the command clears the entry.
TEST_F(EditMenuOnScreen, ClearOrRestorePriorValueBringsBackTheAmountTheCellHeldBeforeTheMenuOpened) {
  double before = 0, total_before = 0;
  double typed_total = 0, restored = 0, restored_total = 0, cleared = 0, cleared_total = 0;
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    u.Open_From_List("Wages and Withholding");
    ASSERT_NE(u.Active(), nullptr);
    u.Go_To(kWagesTaxpayer, 1);
    before = u.Figure(kWagesTaxpayer, 1);
    total_before = u.Figure(kTotalWages, 1);
    // A new amount typed (no Enter): the Edit menu's opening commits it.
    QTest::keyClicks(u.Active()->Spread, "123456");
    u.Pause();
    u.Menu('E', 'V', "Clear Or Restore Prior Value");
    u.Pause(300);
    QTest::keyClick(u.Keyboard(), Qt::Key_Return);
    u.Pause(300);
    u.Go_To(kWagesTaxpayer, 1);
    restored = u.Figure(kWagesTaxpayer, 1);
    restored_total = u.Figure(kTotalWages, 1);
    // Nothing typed: the entry is cleared.
    u.Menu('E', 'V', "Clear Or Restore Prior Value");
    u.Pause(300);
    QTest::keyClick(u.Keyboard(), Qt::Key_Return);
    u.Pause(300);
    u.Go_To(kWagesTaxpayer, 1);
    cleared = u.Figure(kWagesTaxpayer, 1);
    cleared_total = u.Figure(kTotalWages, 1);
    typed_total = total_before - before + 123456;
  });
  EXPECT_EQ(code, 0);
  ASSERT_NE(before, 0) << "the sample's taxpayer wages";
  EXPECT_EQ(restored, before) << "the amount typed stayed (" << typed_total << " in total)";
  EXPECT_EQ(restored_total, total_before);
  EXPECT_EQ(cleared, 0);
  EXPECT_EQ(cleared_total, total_before - before);
}

// A submenu item of the Worksheets menu by the access keys: Alt+W, the submenu's key, the item's.
void Worksheets_Submenu(Hands& u, char submenu_key, char item_key) {
  u.Front();
  QTest::keyClick(u.Keyboard(), 'W', Qt::AltModifier);
  u.Pause();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu, submenu_key);
  u.Pause();
  auto* sub = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(sub, nullptr);
  ASSERT_NE(sub, menu) << "no submenu under " << submenu_key;
  QTest::keyClick(sub, item_key);
  u.Pause(400);
}

// Case Titles changed while the W-4 form window is open: the form window, laid out for the old
// cases, is closed, as the graph and the letter's links are built anew. Confirmed without a
// change, nothing is closed.
TEST_F(EditMenuOnScreen, ChangedCaseTitlesCloseTheOpenW4FormWindow) {
  std::vector<Int16> w4_state;  // after the form opened, after an unchanged OK, after a change
  std::string title_after;
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    Worksheets_Submenu(u, '4', 'W');  // the W-4 worksheet, which the form is filled from
    Worksheets_Submenu(u, '4', 'F');
    w4_state.push_back(gW4WindowState);
    for (const bool change : {false, true}) {
      // The Federal Main Worksheet in front again from the Worksheets menu's window list.
      u.Menu('W', '1');
      ASSERT_NE(u.Active(), nullptr) << "no worksheet window in front";
      u.On_Modal([&, change](QWidget* modal) {
        auto* titles = qobject_cast<Case_Titles_Frm*>(modal);
        ASSERT_NE(titles, nullptr) << modal->windowTitle().toStdString();
        QLineEdit* first = titles->case_titles[1];
        first->setFocus();
        if (change) {
          QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClicks(first, "Retitled");
        }
        QTest::keyClick(QApplication::focusWidget(), 'O', Qt::AltModifier);
      });
      QTest::keyClick(u.Keyboard(), Qt::Key_E, Qt::ControlModifier);
      u.Pause(400);
      w4_state.push_back(gW4WindowState);
    }
    title_after = gCaseTitles(1);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(title_after, "Retitled");
  EXPECT_EQ(w4_state, (std::vector<Int16>{1, 1, 0})) << "the W-4 form window after an unchanged and a changed OK";
}

// The sample plan with a link that serves the Number of Exemptions of the first column (row 2) to
// another program, as a plan saved with such a link holds it.
std::string Sample_With_A_Served_Link(const std::string& folder) {
  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t end = text.rfind("EF\r\n");
  if (end == std::string::npos) return "";
  text.insert(end, "SL 1 0 2 1 2 1 1 NOTEPAD\r\n");
  const std::string path = folder + "LINKED.KV";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The grid's right-click menu, DDE Link > Delete DDE Link, on a cell that a link serves to another
// program: the question names the link's direction, the partner is told that it keeps what it
// last received, the link goes, and the plan has changed (the Exit asks to save it, and the saved
// plan no longer holds the link).
TEST_F(EditMenuOnScreen, DeleteDdeLinkOnAServedCellDeletesTheLinkAndTheExitOffersToSaveIt) {
  const std::string plan = Sample_With_A_Served_Link(dir_);
  ASSERT_FALSE(plan.empty());
  std::vector<std::string> boxes;
  bool active_before = false, active_after = true, changed = false;
  const int code = Run(plan, [&](Hands& u) {
    active_before = gViruruzLinks.size() > 1 && gViruruzLinks[1].Active != 0;
    Worksheet_Frm* frm = u.Active();
    ASSERT_NE(frm, nullptr);
    // The two boxes on the way are noted and answered OK.
    QPointer<QTimer> watch;
    std::function<void()> answer_boxes = [&] {
      watch = u.On_Box([&](QMessageBox* box) {
        boxes.push_back(box->text().toStdString());
        if (boxes.size() < 2) answer_boxes();
        preparer::Press(box, "OK");
      });
    };
    answer_boxes();
    // The menu's keys once it is up: D for DDE Link, then D for Delete DDE Link.
    QTimer::singleShot(300, [] {
      if (QWidget* menu = QApplication::activePopupWidget()) QTest::keyClick(menu, Qt::Key_D);
      QTimer::singleShot(300, [] {
        if (QWidget* sub = QApplication::activePopupWidget()) QTest::keyClick(sub, Qt::Key_D);
      });
    });
    const grid::SpreadModel& g = frm->Form().Grid();
    constexpr double kTpp = grid::SpreadModel::kTwipsPerPixel;
    const QPoint at(static_cast<int>((g.Col_Left(2) + g.Shown_Col_Width(2) / 2) / kTpp),
                    static_cast<int>((g.Row_Top(3) + g.Shown_Row_Height(3) / 2) / kTpp));
    QTest::mouseClick(frm->Spread, Qt::RightButton, {}, at);
    u.Pause(1500);
    u.Forget(watch);
    active_after = gViruruzLinks.size() > 1 && gViruruzLinks[1].Active != 0;
    changed = gPlanChanged != 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(active_before) << "the plan's served link was not read";
  EXPECT_FALSE(active_after) << "the link is still there";
  EXPECT_TRUE(changed) << "the deleted link would be back at the next open";
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].rfind("Do you want to delete the link from Viruruz?", 0), 0u) << boxes[0];
  EXPECT_EQ(boxes[1].rfind("The deleted links stop sending worksheet amounts.", 0), 0u) << boxes[1];
}

}  // namespace
