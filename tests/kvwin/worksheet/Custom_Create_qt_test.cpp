// W on a row that leads to no subworksheet, pressed in the real window: the row's amounts move
// into a new custom subworksheet, which opens at once and whose Total row already shows what the
// parent row receives; the new window shows at once.
#include <QApplication>
#include <QTest>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/Worksheet_Frm.h"
#include "tests/kvwin/worksheet/ws_window_fixture.h"

namespace {

class Custom_Create_Qt : public Ws_Window_Fixture {
 protected:
  // The worksheet list starts empty: the windows of earlier tests may have left their items.
  void SetUp() override {
    Ws_Window_Fixture::SetUp();
    Reset_Worksheet_List();
  }
  void TearDown() override {
    Reset_Worksheet_List();
    Ws_Window_Fixture::TearDown();
  }
  // The federal main worksheet with 2 typed into Number of Exemptions (row 2) in the second
  // year, then W there: the new subworksheet's form, its window on screen and the main window.
  struct Made {
    Worksheet_Frm* main = nullptr;
    frmWsTemplate* custom = nullptr;
  };
  static Made Type_Two_Then_W() {
    Made m;
    m.main = Open_Worksheet_Frm(1);
    if (!m.main || !QTest::qWaitForWindowExposed(m.main)) return m;
    m.main->Spread->setFocus();
    go(2, 2);
    QTest::keyClicks(m.main->Spread, "2");
    QTest::keyClick(m.main->Spread, Qt::Key_Return);
    EXPECT_EQ(Cell_Value(1, 2, 2), 2);
    go(2, 2);
    QTest::keyClick(m.main->Spread, Qt::Key_W);
    m.custom = Active_Ws_Form();
    if (m.custom == &m.main->Form()) m.custom = nullptr;
    return m;
  }
  // W on the federal main worksheet's Number of Exemptions (row 2) left empty.
  static Made W_On_Empty_Exemptions() {
    Made m;
    m.main = Open_Worksheet_Frm(1);
    if (!m.main || !QTest::qWaitForWindowExposed(m.main)) return m;
    m.main->Spread->setFocus();
    go(2, 1);  // Number of Exemptions, nothing entered
    QTest::keyClick(m.main->Spread, Qt::Key_W);
    m.custom = Active_Ws_Form();
    if (m.custom == &m.main->Form()) m.custom = nullptr;
    return m;
  }
  static std::string Cell_Text(frmWsTemplate& f, int col, int row) {
    std::string t;
    f.Grid().GetText(col, row, t);
    return t;
  }
};

}  // namespace

// The federal main worksheet's Number of Exemptions (row 2): 2 typed in the second year, then W.
TEST_F(Custom_Create_Qt, WOnARowWithAnAmountShowsItsSubworksheetWithTheTotal) {
  // The worksheet list is shown, in the structure view, with the federal main worksheet's item.
  gWorksheetListAlign = 3;
  gShowWsStructure = basic::True;
  Select_Ws_Tls(0).At(Select_Ws_Tls(0).Add("Federal Main Worksheet")).Data = 1;
  const Made m = Type_Two_Then_W();
  ASSERT_TRUE(m.main && m.custom);
  frmWsTemplate* custom = m.custom;
  const Int16 w = custom->Worksheet();
  ASSERT_EQ(w, gFirstCustomWs);
  EXPECT_EQ(Row_Type_Of(1, 2), rtFed);  // the parent row is fed by the new subworksheet
  // Its first row holds the amounts under the parent's caption; the Total row (3) sums them.
  EXPECT_EQ(basic::Trim(gCustomWsRecords(1).Caption(1)), "Number of Exemptions");
  EXPECT_EQ(Cell_Value(w, 1, 2), 2);
  EXPECT_EQ(Cell_Value(w, 3, 2), 2);
  EXPECT_EQ(Cell_Value(w, 3, 1), 0);
  EXPECT_EQ(basic::Trim(Cell_Text(*custom, 3, 4)), "2");
  EXPECT_EQ(basic::Trim(Cell_Text(*custom, 3, 2)), "2");
  // The worksheet list names it at once, under the federal main worksheet.
  tlist::Tree_List& list = Select_Ws_Tls(0);
  const basic::Int32 item = list.Find_Data(w);
  ASSERT_GE(item, 0) << "the new subworksheet is in the worksheet list";
  ASSERT_GE(list.Parent(item), 0);
  EXPECT_EQ(list.At(list.Parent(item)).Data, 1);
  EXPECT_EQ(list.At(item).Level, list.At(list.Parent(item)).Level + 1);
  // The new window is on screen at once.
  Worksheet_Frm* shown = Shown(custom);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->isVisible());
}

// W on the same row left empty: a subworksheet of two blank rows and an empty Total, nothing summed.
TEST_F(Custom_Create_Qt, WOnAnEmptyRowOpensABlankSubworksheet) {
  const Made m = W_On_Empty_Exemptions();
  ASSERT_TRUE(m.main && m.custom);
  frmWsTemplate* custom = m.custom;
  const Int16 w = gFirstCustomWs;
  EXPECT_EQ(gCustomWsRecords(1).InUse, -1);
  EXPECT_EQ(gWorksheetRowCount(w), 3) << custom->Worksheet();
  for (Int16 c = 1; c <= 3; ++c) EXPECT_EQ(Cell_Value(w, 3, c), 0) << c;
  EXPECT_EQ(basic::Trim(Trim_Nul(gCustomWsRecords(1).Caption(1))), "");
}

// An amount typed into the new subworksheet afterwards is summed into its Total row and reaches
// the parent row: 2 exemptions moved down, then 3 typed over them, then 5: a
// one-row subworksheet's total is that row.
TEST_F(Custom_Create_Qt, AmountsTypedIntoTheSubworksheetReachItsTotalAndTheParentRow) {
  const Made m = Type_Two_Then_W();
  ASSERT_TRUE(m.main && m.custom);
  Worksheet_Frm* main = m.main;
  frmWsTemplate* custom = m.custom;
  const Int16 w = gFirstCustomWs;
  Worksheet_Frm* shown = Shown(custom);
  ASSERT_TRUE(shown);
  shown->Spread->setFocus();
  for (const char* typed : {"3", "5"}) {
    go(1, 2);
    QTest::keyClicks(shown->Spread, typed);
    QTest::keyClick(shown->Spread, Qt::Key_Return);
    const double amount = std::stod(typed);
    EXPECT_EQ(Cell_Value(w, 1, 2), amount);
    EXPECT_EQ(Cell_Value(w, 3, 2), amount) << "the Total row";
    EXPECT_EQ(Cell_Value(1, 2, 2), amount) << "the parent row";
    EXPECT_EQ(basic::Trim(Cell_Text(*custom, 3, 4)), typed) << "the Total on screen";
    EXPECT_EQ(basic::Trim(Cell_Text(main->Form(), 3, 3)), typed) << "the parent row on screen";
  }
}

// W on a row, Enter, "abc" typed into a caption, then Escape: the Escape closes the caption's
// editor and is sent once more, and that one Escape takes the preparer back to the parent
// worksheet with the caption kept. (The release of the first Escape used to open the editor
// again, so the sent Escape found it open and sent itself again, for ever; the count of the
// Escapes delivered stops such a loop here after 20.)
TEST_F(Custom_Create_Qt, EscapeWhileTypingACaptionEndsOnceAndReturnsToTheParent) {
  const Made m = W_On_Empty_Exemptions();
  ASSERT_TRUE(m.main && m.custom);
  Worksheet_Frm* main = m.main;
  frmWsTemplate* custom = m.custom;
  Worksheet_Frm* shown = Shown(custom);
  ASSERT_TRUE(shown);
  shown->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
  shown->Spread->setFocus();
  QTest::keyClick(shown->Spread, Qt::Key_Return);
  QTest::keyClicks(shown->Spread, "abc");
  ASSERT_EQ(custom->Grid().Col(), 1);
  ASSERT_TRUE(custom->Grid().EditMode());
  const Int16 caption_row = static_cast<Int16>(custom->Grid().Row() - 1);
  int escapes = 0;
  {
    forms::Key_Target_Scope counted([&](const forms::Key_Stroke& k) {
      if (k.vk == grid::vkEscape && ++escapes > 20) return;
      Deliver_Sent_Key(k);
    });
    QTest::keyClick(shown->Spread, Qt::Key_Escape);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
  }
  EXPECT_EQ(escapes, 1) << "the Escape sent again after the caption's editor closed";
  EXPECT_EQ(forms::Queued_Key_Count(), 0u);
  EXPECT_EQ(basic::Trim(Trim_Nul(gCustomWsRecords(1).Caption(caption_row))), "abc");
  EXPECT_EQ(Active_Ws_Form(), &main->Form()) << "back in the federal main worksheet";
  EXPECT_FALSE(custom->Grid().EditMode());
}
