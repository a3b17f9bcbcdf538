// The listing windows in the running program (the routine main runs, offscreen, on the sample
// plan): a passive rental typed into Individual Activities, its income entered in its item
// worksheet, and W on the Passive Activities row its allowed amount reaches; a partnership's K-1
// amounts entered in its K-1 worksheet, and W on the row they post into.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <cstdlib>
#include <string>

#include "kvwin/activities/KVALLOWED.h"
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

}  // namespace

// A passive rental with active participation earning 5,000 in 2016: net passive income is not
// limited (Form 8582 instructions: the passive activity loss rules limit losses only), so all
// 5,000 is allowed and reaches Ordinary Income (Loss), row 24 of Passive Activities, the Other
// Ordinary target. W there opens the listing of that row: its title, the rental's row with its
// allowed amount, and the total.
TEST_F(Allowed_Listing_Run, WOnAPassiveAllowedRowListsTheRentalsAllowedAmount) {
  std::string title, rental, rental_2016, total, total_2016, row_2016;
  Int16 rows = 0, listing_worksheet = 0;
  const int code = Run([&](frmMDI& w) {
    kvtest::Open_New_Passive_Rental(w, "elm st rental");
    frmWsTemplate* items = Active_Ws_Form();
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(Go_To(*items, "Current Income (Loss)"));
    ASSERT_EQ(items->Grid().ActiveCol(), 2);  // 2016, As Planned
    Keys("5000");
    Key(Qt::Key_Return);
    QTest::qWait(200);
    // Passive Activities, as the worksheet list opens it, and W on its Ordinary Income row.
    Open_Window_By_Number(15);
    QTest::qWait(150);
    frmWsTemplate* passive = Active_Ws_Form();
    ASSERT_NE(passive, nullptr);
    ASSERT_EQ(passive->Worksheet(), 15);
    ASSERT_TRUE(Go_To(*passive, "Ordinary Income (Loss)"));
    row_2016 = Shown(*passive, 2, passive->Grid().ActiveRow());
    Keys("W");
    QTest::qWait(300);
    frmWsTemplate* listing = Active_Ws_Form();
    ASSERT_NE(listing, nullptr);
    listing_worksheet = listing->Worksheet();
    QMdiSubWindow* sub = w.Mdi_Area->activeSubWindow();
    title = sub ? sub->windowTitle().toStdString() : std::string();
    rows = static_cast<Int16>(listing->Grid().MaxRows() - 1);
    rental = Shown(*listing, 1, 2);
    rental_2016 = Shown(*listing, 2, 2);
    total = Shown(*listing, 1, 3);
    total_2016 = Shown(*listing, 2, 3);
    if (const char* dir = std::getenv("KV_SHOT_DIR")) w.grab().save(QString::fromStdString(std::string(dir) + "/allowed_listing.png"));
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(row_2016, "5,000");
  EXPECT_EQ(listing_worksheet, kActivityItemListWs);
  EXPECT_EQ(title, "Passive Allowed - Other Ordinary");
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(rental, "*   1 elm st rental");
  EXPECT_EQ(rental_2016, "5,000");
  EXPECT_EQ(total, "   Total");
  EXPECT_EQ(total_2016, "5,000");
}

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
