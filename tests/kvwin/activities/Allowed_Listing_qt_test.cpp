// The listing windows in the running program (the routine main runs, offscreen, on the sample
// plan): a passive rental typed into Individual Activities, its income entered in its item
// worksheet, and W on the Passive Activities row its allowed amount reaches; a partnership's K-1
// amounts entered in its K-1 worksheet, and W on the row they post into.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QComboBox>
#include <QTreeWidget>
#include <vector>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <cstdlib>
#include <string>

#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVALLOWED.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/print/KVPRTWS.h"
#include "platform/treelist/treelist_qt.h"
#include "kvwin/mainwindow/MDI_Frm.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/Print_Frm.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "tests/common/program_keys.h"

namespace {

using basic::Int16;
using kvtest::Key;
using kvtest::Keys;

using Allowed_Listing_Run = kvtest::Recorded_Program_Script_Test;
using K1_Listing_Run = kvtest::Recorded_Program_Script_Test;

std::string Shown(frmWsTemplate& f, basic::Int32 col, basic::Int32 row) {
  std::string t;
  f.Grid().GetText(col, row, t);
  return basic::RTrim(t);
}

// The cursor of the active worksheet to the first data column of the grid row whose caption holds
// `caption`.
bool Go_To(frmWsTemplate& f, const std::string& caption) {
  for (basic::Int32 r = 2; r <= f.Grid().MaxRows(); ++r) {
    if (Shown(f, 1, r).find(caption) == std::string::npos) continue;
    for (int i = 0; i < 200 && f.Grid().ActiveRow() < r; ++i) Key(Qt::Key_Down);
    for (int i = 0; i < 200 && f.Grid().ActiveRow() > r; ++i) Key(Qt::Key_Up);
    for (int i = 0; i < 20 && f.Grid().ActiveCol() > 2; ++i) Key(Qt::Key_Left);
    return f.Grid().ActiveRow() == r && f.Grid().ActiveCol() == 2;
  }
  return false;
}


// What W on a worksheet's row shows: the row's 2016 amount (As Planned), and the listing window it
// opens, with its first row and the row after it.
struct Listing_Seen {
  std::string row_2016, title, first, first_2016, total, total_2016;
  Int16 rows = 0, worksheet = 0;
};

// Worksheet `ws` opened as the worksheet list opens it, the cursor on the row captioned `caption`
// and W pressed; false when the worksheet, the row or the listing is not there.
bool List_Row(frmMDI& w, Int16 ws, const std::string& caption, Listing_Seen& s) {
  Open_Window_By_Number(ws);
  QTest::qWait(150);
  frmWsTemplate* f = Active_Ws_Form();
  if (!f || f->Worksheet() != ws || !Go_To(*f, caption)) return false;
  s.row_2016 = Shown(*f, 2, f->Grid().ActiveRow());
  Keys("W");
  QTest::qWait(300);
  frmWsTemplate* listing = Active_Ws_Form();
  if (!listing) return false;
  s.worksheet = listing->Worksheet();
  QMdiSubWindow* sub = w.Mdi_Area->activeSubWindow();
  s.title = sub ? sub->windowTitle().toStdString() : std::string();
  s.rows = static_cast<Int16>(listing->Grid().MaxRows() - 1);
  s.first = Shown(*listing, 1, 2);
  s.first_2016 = Shown(*listing, 2, 2);
  s.total = Shown(*listing, 1, 3);
  s.total_2016 = Shown(*listing, 2, 3);
  return true;
}

// Worksheets > Individual Activities, "oak partners lp" typed into the first empty row (on the
// row after the activities there are) and opened with W on its K-1 worksheet, as the answers the
// row was given make it: a nonpassive activity; 1,000 of ordinary business income entered there
// for 2016. The K-1 worksheet is left the active window.
void Partnership_With_Business_Income(frmMDI& w) {
  w.Action("Menu_Individual_Activities")->trigger();
  QTest::qWait(150);
  for (int i = 0; i < 5 && gActivitiesGrid && gActivitiesGrid->ActiveRow() <= gActivityCount; ++i) Key(Qt::Key_Down);
  for (int i = 0; i < 9 && gActivitiesGrid && gActivitiesGrid->ActiveCol() > 1; ++i) Key(Qt::Key_Left);
  Keys("oak partners lp");
  Key(Qt::Key_Return);
  Keys("W");
  QTest::qWait(300);
  frmWsTemplate* k1 = Active_Ws_Form();
  ASSERT_NE(k1, nullptr);
  ASSERT_TRUE(Go_To(*k1, "Ordinary Business Income (Loss)"));
  Keys("1000");
  Key(Qt::Key_Return);
  QTest::qWait(200);
}

}  // namespace

// A passive rental with active participation earning 5,000 in 2016: net passive income is not
// limited (Form 8582 instructions: the passive activity loss rules limit losses only), so all
// 5,000 is allowed and reaches Ordinary Income (Loss), row 24 of Passive Activities, the Other
// Ordinary target. W there opens the listing of that row: its title, the rental's row with its
// allowed amount, and the total.
TEST_F(Allowed_Listing_Run, WOnAPassiveAllowedRowListsTheRentalsAllowedAmount) {
  Listing_Seen s;
  const int code = Run([&](frmMDI& w) {
    kvtest::Open_New_Passive_Rental(w, "elm st rental");
    frmWsTemplate* items = Active_Ws_Form();
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(Go_To(*items, "Current Income (Loss)"));  // 2016, As Planned
    Keys("5000");
    Key(Qt::Key_Return);
    QTest::qWait(200);
    // Passive Activities and W on its Ordinary Income row.
    ASSERT_TRUE(List_Row(w, 15, "Ordinary Income (Loss)", s));
    if (const char* dir = std::getenv("KV_SHOT_DIR")) w.grab().save(QString::fromStdString(std::string(dir) + "/allowed_listing.png"));
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(s.row_2016, "5,000");
  EXPECT_EQ(s.worksheet, kActivityItemListWs);
  EXPECT_EQ(s.title, "Passive Allowed - Other Ordinary");
  EXPECT_EQ(s.rows, 2);
  EXPECT_EQ(s.first, "*   1 elm st rental");
  EXPECT_EQ(s.first_2016, "5,000");
  EXPECT_EQ(s.total, "   Total");
  EXPECT_EQ(s.total_2016, "5,000");
}

// A partnership's K-1 with 1,000 of ordinary business income (box 1) and a Section 179 deduction
// of 300 (box 12, entered as a deduction, which the line keeps at 0 or less) in 2016: both post
// into Other Business Income (Loss), which takes 1,000 - 300 = 700 (Form 1065 Schedule K-1
// instructions: the section 179 deduction is a deduction against the partner's business income).
// The listing of that row shows the partnership with the 700 it posted there and a total of 700.
TEST_F(K1_Listing_Run, TheListingOfARowTwoK1LinesPostIntoAddsUp) {
  Listing_Seen s;
  const int code = Run([&](frmMDI& w) {
    Partnership_With_Business_Income(w);
    frmWsTemplate* k1 = Active_Ws_Form();
    ASSERT_NE(k1, nullptr);
    ASSERT_TRUE(Go_To(*k1, "Section 179 Deduction"));
    Keys("-300");
    Key(Qt::Key_Return);
    QTest::qWait(200);
    // Other Ordinary Income and W on the row both lines post into.
    ASSERT_TRUE(List_Row(w, 5, "Other Business Income (Loss)", s));
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(s.row_2016, "700");
  EXPECT_EQ(s.title, "Ordinary Business Income (Loss) - Individual Activities");
  EXPECT_EQ(s.rows, 2);
  EXPECT_EQ(s.first, "*   1 oak partners lp");
  EXPECT_EQ(s.first_2016, "700");
  EXPECT_EQ(s.total, "   Total");
  EXPECT_EQ(s.total_2016, "700");
}

// The Print dialog opened from the preview of a K-1 listing names the listing as its window's
// title reads (as far as the option is wide), not by the listing's worksheet number.
TEST_F(K1_Listing_Run, ThePrintDialogOfTheListingsPreviewNamesTheListing) {
  Listing_Seen s;
  std::string current;
  const int code = Run([&](frmMDI& w) {
    Partnership_With_Business_Income(w);
    ASSERT_TRUE(List_Row(w, 5, "Other Business Income (Loss)", s));
    // File > Print Preview, then the preview toolbar's Print.
    w.Action("Menu_Print_Preview")->trigger();
    for (int i = 0; i < 200 && (gPreviewRendering || gPreviewPageCount == 0); ++i) QTest::qWait(50);
    QAction* print = Main_Window_Shell()->Prev_Tool_Bar_Pnl->findChild<QAction*>("Prev_Tool_Bar_But_4");
    ASSERT_NE(print, nullptr);
    print->trigger();
    QTest::qWait(300);
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<Print_Frm*>(top); d && d->isVisible()) {
        current = d->Worksheet_Opt[0]->text().toStdString();
        d->reject();
      }
    QTest::qWait(100);
    if (QAction* close = Main_Window_Shell()->Prev_Tool_Bar_Pnl->findChild<QAction*>("Prev_Tool_Bar_But_10")) close->trigger();
    QTest::qWait(200);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(s.worksheet, kActivityListWs);
  // The title is cut to the width of the option.
  const std::string named = "C&urrent Worksheet: " + s.title;
  EXPECT_GT(current.size(), 30u) << current;
  EXPECT_EQ(named.substr(0, current.size()), current);
}

namespace {

// Combines the activities 1 and 2 in the open activities window (Edit, Combine, the two numbers
// chosen in the dialog and OK), then closes the window.
void Combine_First_Two(frmMDI& w) {
  auto* timer = new QTimer(&w);
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer] {
    QWidget* d = QApplication::activeModalWidget();
    if (!d || d->objectName() != "Combine_Activities_Frm") return;
    timer->stop();
    d->findChild<QComboBox*>("Activity_Cmb1")->setCurrentIndex(0);
    d->findChild<QComboBox*>("Activity_Cmb2")->setCurrentIndex(1);
    d->findChild<QPushButton*>("OK_But")->click();
  });
  timer->start();
  if (QAction* combine = w.findChild<QAction*>("Menu_Combine_Activities")) combine->trigger();
  timer->stop();
  QTest::qWait(100);
  for (int i = 0; i < 2 && gActivitiesWindowOpen; ++i)
    for (QAction* a : w.findChildren<QAction*>("Close_Menu"))
      if (a->isVisible() && a->isEnabled()) {
        a->trigger();
        QTest::qWait(200);
        break;
      }
}

// The rental and a partnership posting 1,000 of ordinary business income, the K-1 listing of Other
// Business Income (Loss) open, and W on the partnership's row: the activities window.
void Open_Listing_Then_Activities(frmMDI& w, Listing_Seen& before) {
  kvtest::Open_New_Passive_Rental(w, "elm st rental");
  Partnership_With_Business_Income(w);
  ASSERT_TRUE(List_Row(w, 5, "Other Business Income (Loss)", before));
  // W on the partnership's row of the listing: the activities window.
  ASSERT_NE(Active_Ws_Form(), nullptr);
  Key(Qt::Key_Down);
  Keys("W");
  QTest::qWait(300);
  ASSERT_TRUE(gActivitiesWindowOpen);
}

// What the listing the window goes back to shows once the activities window is closed, and what
// W on its first row opens.
struct Listing_After {
  std::string first, first_2016, second, opened;
  basic::Int32 rows = 0;
  Int16 worksheet = 0;
};
void Read_Listing_Gone_Back_To(frmMDI& w, Listing_After& a) {
  w.activateWindow();
  QTest::qWaitForWindowActive(&w, 1000);
  frmWsTemplate* again = Active_Ws_Form();
  ASSERT_NE(again, nullptr);
  a.worksheet = again->Worksheet();
  a.rows = again->Grid().MaxRows() - 1;
  a.first = Shown(*again, 1, 2);
  a.first_2016 = Shown(*again, 2, 2);
  a.second = Shown(*again, 1, 3);
  for (int i = 0; i < 5 && again->Grid().ActiveRow() > 2; ++i) Key(Qt::Key_Up);
  Keys("W");
  QTest::qWait(300);
  std::string text;
  if (gActivitiesWindowOpen && gActivitiesGrid) gActivitiesGrid->GetText(1, gActivitiesGrid->ActiveRow(), text);
  a.opened = basic::RTrim(text);
}

}  // namespace

// A K-1 listing open while its activities are combined: the passive rental takes the
// partnership's K-1 worksheet, and the listing the window goes back to names the rental, with
// the partnership's 1,000 of Other Business Income now posted by it, and has no row for the
// activity that went; W on that row opens the rental.
TEST_F(K1_Listing_Run, AListingOpenAcrossACombineListsTheActivitiesThatAreLeft) {
  Listing_Seen before;
  Listing_After after;
  Int16 count = 0;
  const int code = Run([&](frmMDI& w) {
    Open_Listing_Then_Activities(w, before);
    Combine_First_Two(w);
    ASSERT_FALSE(gActivitiesWindowOpen);
    count = gActivityCount;
    Read_Listing_Gone_Back_To(w, after);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(before.rows, 3) << "two activities and the total";
  EXPECT_EQ(count, 1);
  EXPECT_EQ(after.worksheet, kActivityListWs);
  EXPECT_EQ(after.rows, 2) << "the rental and the total";
  EXPECT_EQ(after.first, "*   1 elm st rental");
  EXPECT_EQ(after.first_2016, "1,000");
  EXPECT_EQ(after.second, "   Total");
  EXPECT_EQ(after.opened, "elm st rental");
}

// The same listing open while the rental is killed (Edit > Kill on its row, its question answered
// Yes): the listing the window goes back to has the partnership with its 1,000 and the total, no
// row for the rental that went; W on its first row opens the partnership.
TEST_F(K1_Listing_Run, AListingOpenAcrossAKillListsTheActivitiesThatAreLeft) {
  Listing_Seen before;
  Listing_After after;
  Int16 count = 0;
  const int code = Run([&](frmMDI& w) {
    Open_Listing_Then_Activities(w, before);
    // The rental is activity 2 (the nonpassive partnership sorts first).
    for (int i = 0; i < 5 && gActivitiesGrid && gActivitiesGrid->ActiveRow() > 2; ++i) Key(Qt::Key_Up);
    for (int i = 0; i < 5 && gActivitiesGrid && gActivitiesGrid->ActiveRow() < 2; ++i) Key(Qt::Key_Down);
    // After Kill the cursor edits the row's description: the first Close ends that edit (Close is
    // the grid's Escape) and the second closes the window.
    for (const char* command : {"Menu_Kill_Activity", "Close_Menu", "Close_Menu"}) {
      if (!gActivitiesWindowOpen) break;
      if (QAction* a = w.findChild<QAction*>(command)) a->trigger();
      QTest::qWait(300);
    }
    ASSERT_FALSE(gActivitiesWindowOpen);
    count = gActivityCount;
    Read_Listing_Gone_Back_To(w, after);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(before.rows, 3) << "two activities and the total";
  EXPECT_EQ(count, 1);
  EXPECT_EQ(after.worksheet, kActivityListWs);
  EXPECT_EQ(after.rows, 2) << "the partnership and the total";
  EXPECT_EQ(after.first, "*   1 oak partners lp");
  EXPECT_EQ(after.first_2016, "1,000");
  EXPECT_EQ(after.second, "   Total");
  EXPECT_EQ(after.opened, "oak partners lp");
}

// After the partnership is combined into the rental, the rental's K-1 worksheet holds the
// partnership's 1,000 of ordinary business income. Marked by hand in the print preview's list (a
// click on its print mark), it is a worksheet with something to print: no question about empty
// worksheets comes up for it and its mark is the one of an item that prints.
TEST_F(K1_Listing_Run, TheCombinedRentalsK1WorksheetMarkedInThePreviewPrints) {
  std::vector<std::pair<Int16, std::string>> boxes;  // number, parameters
  std::string title;
  Int16 picture = -1, auto_picture = -1, flag = 0;
  bool unmarked = false;
  const int code = Run([&](frmMDI& w) {
    kvtest::Open_New_Passive_Rental(w, "elm st rental");
    Partnership_With_Business_Income(w);
    w.Action("Menu_Individual_Activities")->trigger();
    QTest::qWait(200);
    ASSERT_TRUE(gActivitiesWindowOpen);
    Combine_First_Two(w);
    ASSERT_FALSE(gActivitiesWindowOpen);
    ASSERT_EQ(gActivityCount, 1);
    w.Action("Menu_Print_Preview")->trigger();
    for (int i = 0; i < 200 && (gPreviewRendering || gPreviewPageCount == 0); ++i) QTest::qWait(50);
    QTest::qWait(100);
    auto* tree = static_cast<tlist::Tree_List_View*>(Main_Window_Shell()->Select_Ws_Tls[0]);
    tlist::Tree_List& list = tree->Model();
    const Int16 k1 = -(213 + 1);
    const basic::Int32 at = list.Find_Data(k1);
    ASSERT_GE(at, 0) << "the rental's K-1 worksheet is not in the list";
    title = list.At(at).Text;
    auto_picture = list.At(at).Print_Picture;
    // Every question answered Yes.
    Shown_Message_Log().clear();
    Shown_Message_Answer() = 6;
    // A click on its print mark (the right half of the item's icon): a mark the automatic list
    // gave it goes (the list becomes one chosen by hand), and the next click marks it by hand.
    const auto click = [&] {
      const auto found = tree->findItems(QString::fromStdString(title), Qt::MatchExactly | Qt::MatchRecursive);
      ASSERT_FALSE(found.isEmpty()) << title;
      tree->scrollToItem(found.front());
      QTest::qWait(100);
      const QRect r = tree->visualItemRect(found.front());
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 22, r.center().y()));
      QTest::qWait(400);
    };
    if ((gWsPrintFlags(213 + 1) & 2) != 0) click();
    unmarked = (gWsPrintFlags(213 + 1) & 2) == 0;
    click();
    Shown_Message_Answer() = 1;
    boxes = Shown_Message_Log();
    // An activity's entry keeps its item worksheet's mark in bit 1 and its K-1 worksheet's in bit 2.
    flag = gWsPrintFlags(213 + 1);
    picture = list.At(list.Find_Data(k1)).Print_Picture;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(auto_picture, 1) << title << " marked by the automatic list shows the mark of an item that prints nothing";
  EXPECT_TRUE(unmarked);
  EXPECT_NE(flag & 2, 0) << title << " is not marked";
  EXPECT_EQ(picture, 1) << title << " shows the mark of an item that prints nothing";
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front().first, 511) << "the question about the list chosen by hand";
  // No question about empty worksheets: the K-1 worksheet has its 1,000 to print.
  for (const auto& [number, text] : boxes) EXPECT_NE(number, 515) << text;
}
