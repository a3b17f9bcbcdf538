// The K-1 line listing window in the running program (the routine main runs, offscreen, on the
// sample plan): a partnership typed into Individual Activities, its K-1 amounts entered in its K-1
// worksheet, and W on the row of Other Ordinary Income they post into.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <string>

#include "kvwin/common/KVWINDOW.h"
#include "kvwin/mainwindow/MDI_Frm.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "tests/common/program_keys.h"

namespace {

using basic::Int16;
using kvtest::Key;
using kvtest::Keys;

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

}  // namespace

// A partnership's K-1 with 1,000 of ordinary business income (box 1) and a Section 179 deduction
// of 300 (box 12, entered as a deduction, which the line keeps at 0 or less) in 2016: both post
// into Other Business Income (Loss), which takes 1,000 - 300 = 700 (Form 1065 Schedule K-1
// instructions: the section 179 deduction is a deduction against the partner's business income).
// The listing of that row shows the partnership with the 700 it posted there and a total of 700.
TEST_F(K1_Listing_Run, TheListingOfARowTwoK1LinesPostIntoAddsUp) {
  std::string row_2016, title, partnership, partnership_2016, total, total_2016;
  const int code = Run([&](frmMDI& w) {
    w.Action("Menu_Individual_Activities")->trigger();
    QTest::qWait(150);
    Keys("oak partners lp");
    Key(Qt::Key_Return);
    Keys("W");  // the answers the row was given: a nonpassive activity, its K-1 worksheet
    QTest::qWait(300);
    frmWsTemplate* k1 = Active_Ws_Form();
    ASSERT_NE(k1, nullptr);
    ASSERT_TRUE(Go_To(*k1, "Ordinary Business Income (Loss)"));
    Keys("1000");
    Key(Qt::Key_Return);
    QTest::qWait(100);
    ASSERT_TRUE(Go_To(*k1, "Section 179 Deduction"));
    Keys("-300");
    Key(Qt::Key_Return);
    QTest::qWait(200);
    Open_Window_By_Number(5);
    QTest::qWait(150);
    frmWsTemplate* other = Active_Ws_Form();
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(other->Worksheet(), 5);
    ASSERT_TRUE(Go_To(*other, "Other Business Income (Loss)"));
    row_2016 = Shown(*other, 2, other->Grid().ActiveRow());
    Keys("W");
    QTest::qWait(300);
    frmWsTemplate* listing = Active_Ws_Form();
    ASSERT_NE(listing, nullptr);
    QMdiSubWindow* sub = w.Mdi_Area->activeSubWindow();
    title = sub ? sub->windowTitle().toStdString() : std::string();
    partnership = Shown(*listing, 1, 2);
    partnership_2016 = Shown(*listing, 2, 2);
    total = Shown(*listing, 1, 3);
    total_2016 = Shown(*listing, 2, 3);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(row_2016, "700");
  EXPECT_EQ(title, "Ordinary Business Income (Loss) - Individual Activities");
  EXPECT_EQ(partnership, "*   1 oak partners lp");
  EXPECT_EQ(partnership_2016, "700");
  EXPECT_EQ(total, "   Total");
  EXPECT_EQ(total_2016, "700");
}
