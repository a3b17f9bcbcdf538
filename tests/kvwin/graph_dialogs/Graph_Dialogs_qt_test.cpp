// The three graph dialogs on screen, driven as a preparer drives them: the Graph Titles dialog's
// boxes and their keys, the Graph Type dialog's Restore Default beside the styles it remembers,
// and the Graph Data dialog's line of a stored series whose worksheet it does not offer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/graph/Graph_Frm.h"
#include "kvwin/graph/KVGRAPH.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "tests/common/qt_app.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"

namespace {

using basic::Int16;

class Graph_Dialogs_Qt : public Sample_Plan_Fixture {
 protected:
  static void SetUpTestSuite() { Ensure_Qt_Application(); }
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    read_sample();
    ASSERT_EQ(gLoadFailed, 0);
    Load_Window_Titles();  // the worksheet list's titles and groups
    Record_Shown_Messages(true);
    // The graph settings of an empty settings file (the built-in defaults), with two titles.
    saved_ini_ = gIniPath;
    gIniPath = (std::filesystem::temp_directory_path() / "kv_graph_dialogs_none.ini").string();
    std::filesystem::remove(gIniPath);
    Load_Graph_Settings();
    gGraphRightTitle = "Right";
    gGraphBottomTitle = "Years";
    gPlanChanged = gChangedSinceBackup = gGraphChanged = 0;
  }
  void TearDown() override {
    gIniPath = saved_ini_;
    Record_Shown_Messages(false);
    Sample_Plan_Fixture::TearDown();
  }
  // The dialog shown and active, as the graph window's button leaves it.
  std::unique_ptr<QDialog> Shown(int which) {
    std::unique_ptr<QDialog> d(New_Graph_Dialog(which, nullptr));
    d->show();
    d->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
    return d;
  }
  std::string saved_ini_;
  static QPushButton* Button(QDialog& d, const char* text) {
    for (QPushButton* b : d.findChildren<QPushButton*>())
      if (b->text() == text) return b;
    return nullptr;
  }
};

TEST_F(Graph_Dialogs_Qt, TitlesBoxesTakeUpAndDownAndSelectTheirTextOnTheFocus) {
  auto d = Shown(2);
  QLineEdit* box[4];
  for (int i = 0; i < 4; ++i) box[i] = d->findChild<QLineEdit*>(QString("Title_Txt_%1").arg(i));
  struct Case {
    int from, key;
    QWidget* to;
  };
  const Case cases[] = {{0, Qt::Key_Up, Button(*d, "&Help")}, {1, Qt::Key_Up, box[0]},
                        {2, Qt::Key_Down, box[3]},           {3, Qt::Key_Down, Button(*d, "&OK")},
                        {3, Qt::Key_Return, box[0]},         {1, Qt::Key_Down, box[2]}};
  for (const Case& c : cases) {
    box[c.from]->setFocus();
    QTest::keyClick(box[c.from], static_cast<Qt::Key>(c.key), Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), c.to) << c.from << " key " << c.key;
  }
  // The graph title's box, given the focus by the mouse, has its whole text selected.
  box[1]->setFocus();
  QTest::mouseClick(box[0], Qt::LeftButton, {}, QPoint(5, 5));
  QTest::qWait(20);
  EXPECT_EQ(box[0]->selectedText(), QString("Income Distribution"));
}

// The bundled sample's graph as its file holds it: the Graph Type dialog opens with its type and
// style chosen (3-D bars, stacked vertical, labels on) and only the bar styles to choose from.
TEST_F(Graph_Dialogs_Qt, TypeOpensOnTheSamplesGraphWithItsTypeAndStyleChosen) {
  read_sample();
  ASSERT_EQ(gLoadFailed, 0);
  auto d = Shown(1);
  EXPECT_TRUE(d->findChild<QRadioButton*>("Type_Opt_1")->isChecked()) << "3-D bar";
  EXPECT_TRUE(d->findChild<QRadioButton*>("Bar_Opt_2")->isChecked()) << "stacked vertical";
  EXPECT_TRUE(d->findChild<QCheckBox*>("Labels_Chk")->isChecked());
  EXPECT_TRUE(d->findChild<QRadioButton*>("Bar_Opt_0")->isEnabled());
  EXPECT_FALSE(d->findChild<QCheckBox*>("Line_Chk_0")->isEnabled());
  EXPECT_FALSE(d->findChild<QRadioButton*>("Area_Opt_0")->isEnabled());
}

TEST_F(Graph_Dialogs_Qt, TypeRestoreDefaultKeepsTheLineStyleChosenBefore) {
  // A line graph with symbols only: Restore Default puts stacked vertical 3-D bars, labels and no
  // patterns in the controls; going to Line again shows the symbols the plan had, not the lines a
  // line graph starts with.
  gGraphType = 6;
  gGraphStyle(0) = 1;
  gGraphStyle(1) = 0;
  gGraphPatterns = -1;
  auto d = Shown(1);
  Button(*d, "&Restore Default")->click();
  EXPECT_TRUE(d->findChild<QRadioButton*>("Type_Opt_1")->isChecked());
  EXPECT_TRUE(d->findChild<QRadioButton*>("Bar_Opt_2")->isChecked());
  EXPECT_TRUE(d->findChild<QCheckBox*>("Labels_Chk")->isChecked());
  EXPECT_FALSE(d->findChild<QCheckBox*>("Patterns_Chk")->isChecked());
  d->findChild<QRadioButton*>("Type_Opt_2")->click();
  EXPECT_TRUE(d->findChild<QCheckBox*>("Line_Chk_0")->isChecked()) << "symbols";
  EXPECT_FALSE(d->findChild<QCheckBox*>("Line_Chk_2")->isChecked()) << "lines";
  // And back to bars: stacked vertical, as Restore Default chose.
  d->findChild<QRadioButton*>("Type_Opt_1")->click();
  EXPECT_TRUE(d->findChild<QRadioButton*>("Bar_Opt_2")->isChecked());
}

TEST_F(Graph_Dialogs_Qt, DataTakesAWorksheetPickedOnTheLineOfASeriesItDidNotOffer) {
  const auto offer = Graph_Worksheets_On_Offer();
  ASSERT_FALSE(offer.empty());
  // The first user series names a worksheet outside the list's first group.
  Int16 outside = 0;
  for (Int16 w = 190; w >= 1 && outside == 0; --w) {
    bool offered = false;
    for (const auto& o : offer) offered = offered || o.first == w;
    if (!offered) outside = w;
  }
  gGraphSeries = static_cast<Int16>(16 + (1 << 11));
  gGraphWsNums(1) = outside;
  gGraphRows(1) = 1;
  auto d = Shown(0);
  auto* ws = d->findChild<QComboBox*>("Wrksht_Cmb_0");
  auto* row = d->findChild<QComboBox*>("Row_Cmb_0");
  EXPECT_EQ(ws->currentIndex(), 0) << "the line opens blank";
  int pick = 1;
  while (pick < ws->count()) {
    ws->setCurrentIndex(pick);
    if (row->count() > 1) break;
    ++pick;
  }
  ASSERT_GT(row->count(), 1);
  row->setCurrentIndex(1);
  const Int16 picked_ws = static_cast<Int16>(ws->currentData().toInt());
  const Int16 picked_row = static_cast<Int16>(row->currentData().toInt());
  Button(*d, "&OK")->click();
  EXPECT_EQ(gGraphWsNums(1), picked_ws);
  EXPECT_EQ(gGraphRows(1), picked_row);
  EXPECT_NE(gGraphSeries & (1 << 11), 0);
  EXPECT_NE(gGraphChanged, 0);
}


// The Graph Data dialog driven by its keys: a user series ticked with a worksheet but no row is
// unticked by OK and keeps worksheet and row 0; a worksheet chosen anew empties the line's row;
// the rows offered leave out headings, choice lists and dates; Restore Default and OK on a plan
// with the default series change nothing; Escape after a change tells that nothing was kept.
TEST_F(Graph_Dialogs_Qt, DataKeysKeepOnlyWholeUserSeriesAndTellOfAChangeThrownAway) {
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    QTest::keyClick(to, k, m);
    if (m & Qt::AltModifier) QTest::qWait(250);  // an access key presses its button as a click shown
  };
  // The letters typed to choose a title in a list: up to its first blank (a blank opens the list).
  const auto Typed = [](const std::string& title) { return QString::fromStdString(title.substr(0, title.find(' '))); };
  const Int16 fed = 1;  // the federal main worksheet, on offer in every plan
  std::string fed_title, other_title;
  const auto offer = Graph_Worksheets_On_Offer();
  for (const auto& [ws, title] : offer)
    if (ws == fed) fed_title = title;
  ASSERT_FALSE(fed_title.empty());
  // Another worksheet with rows, whose title starts with another letter.
  for (const auto& [ws, title] : offer)
    if (other_title.empty() && title[0] != fed_title[0] && !Graph_Rows_Of(ws).empty()) other_title = title;
  ASSERT_FALSE(other_title.empty());
  ASSERT_EQ(gGraphSeries, 204);
  {
    auto d = Shown(0);
    auto* tick = d->findChild<QCheckBox*>("Graph_Chk_11");
    auto* ws = d->findChild<QComboBox*>("Wrksht_Cmb_0");
    auto* row = d->findChild<QComboBox*>("Row_Cmb_0");
    key(Qt::Key_1, Qt::AltModifier);
    EXPECT_TRUE(tick->isChecked());
    ws->setFocus();
    QTest::keyClicks(ws, Typed(fed_title));
    ASSERT_EQ(ws->currentText().toStdString(), fed_title);
    ASSERT_GT(row->count(), 1);
    EXPECT_EQ(row->itemText(0), QString()) << "a blank first row";
    for (int i = 1; i < row->count(); ++i) {
      const Int16 t = Row_Type_Of(fed, static_cast<Int16>(row->itemData(i).toInt()));
      EXPECT_TRUE(t != 3 && t != 4 && t != 5 && t != 8) << "row " << row->itemData(i).toInt() << " of type " << t;
    }
    row->setFocus();
    key(Qt::Key_Down);
    EXPECT_EQ(row->currentIndex(), 1);
    // Another worksheet on the line: its row goes back to the blank item.
    ws->setFocus();
    QTest::qWait(1100);  // a new search, not a continuation of the last one
    QTest::keyClicks(ws, Typed(other_title));
    ASSERT_EQ(ws->currentText().toStdString(), other_title);
    EXPECT_EQ(row->currentIndex(), 0);
    key(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(d->result(), QDialog::Accepted);
  }
  EXPECT_EQ(gGraphSeries, 204) << "the user series without a row is not kept";
  EXPECT_EQ(gGraphWsNums(1), 0);
  EXPECT_EQ(gGraphRows(1), 0);
  EXPECT_EQ(gGraphChanged, 0);
  EXPECT_EQ(gPlanChanged, 0);
  {
    // Restore Default on the default series, then OK: nothing changes, no flag.
    auto d = Shown(0);
    key(Qt::Key_A, Qt::AltModifier);  // AGI ticked ...
    key(Qt::Key_R, Qt::AltModifier);  // ... and the defaults back
    EXPECT_FALSE(d->findChild<QCheckBox*>("Graph_Chk_0")->isChecked());
    key(Qt::Key_O, Qt::AltModifier);
  }
  EXPECT_EQ(gGraphSeries, 204);
  EXPECT_EQ(gPlanChanged, 0);
  EXPECT_EQ(gGraphChanged, 0);
  EXPECT_TRUE(Shown_Message_Log().empty());
  {
    // A change thrown away with Escape: message 666 names the graph data; nothing is stored.
    auto d = Shown(0);
    key(Qt::Key_A, Qt::AltModifier);
    key(Qt::Key_Escape);
    EXPECT_EQ(d->result(), QDialog::Rejected);
  }
  EXPECT_EQ(Shown_Message_Log(), (std::vector<std::pair<Int16, std::string>>{{666, "^1graph data"}}));
  EXPECT_EQ(gGraphSeries, 204);
  EXPECT_EQ(gPlanChanged, 0);
}

TEST_F(Graph_Dialogs_Qt, EachDialogLoadsUnderTheBusyCursorAsAFixedDialog) {
  // The pointer turns to the hourglass while the dialog fills its controls and back when it is
  // ready; the dialog offers neither a minimize nor a maximize box.
  struct Case {
    int which;
    const char* name;
  };
  const Case cases[] = {{0, "Graph_Data_Frm"}, {1, "Graph_Type_Frm"}, {2, "Graph_Titles_Frm"}};
  for (const Case& c : cases) {
    Reset_Busy_Cursor();
    std::vector<Int16> pointers;
    Mouse_Pointer_Interface().set = [&pointers](Int16 code) { pointers.push_back(code); };
    Mouse_Pointer_Interface().get = [&pointers] { return pointers.empty() ? kPointerDefault : pointers.back(); };
    std::unique_ptr<QDialog> d(New_Graph_Dialog(c.which, nullptr));
    const Int16 busy_after = gBusyCount;
    Reset_Busy_Cursor();
    EXPECT_EQ(d->objectName().toStdString(), c.name);
    EXPECT_EQ(pointers, (std::vector<Int16>{kPointerHourglass, kPointerDefault})) << c.name;
    EXPECT_EQ(busy_after, 0) << c.name;
    const Qt::WindowFlags f = d->windowFlags();
    EXPECT_FALSE(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << c.name;
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint) << c.name;
  }
}

}  // namespace
