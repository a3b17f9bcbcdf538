// The lot dialog on the screen: the holding-period options as they are stacked, a lot whose stored
// override its dates no longer allow, and a date typed into an empty box through its mask.
#include "kvwin/analyzer/Assets_Frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "kvwin/worksheet/Eliminate_Cases_Frm.h"
#include "platform/grid/Spread_qt.h"
#include "tests/common/qt_app.h"
#include "tests/kvwin/analyzer/analyzer_fixture.h"

namespace {


std::vector<basic::Int16> Shown() {
  std::vector<basic::Int16> v;
  for (const auto& m : Shown_Message_Log()) v.push_back(m.first);
  return v;
}

class LotDialogWindow : public Analyzer_Fixture {
 protected:
  void SetUp() override {
    Ensure_Qt_Application();
    Analyzer_Fixture::SetUp();
    Shown_Message_Log().clear();
  }
  // Runs the dialog on lot 1 with `drive` acting on it once it shows.
  bool Run(const std::function<void(QDialog&)>& drive) {
    QTimer::singleShot(50, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      drive(*d);
      if (d->isVisible()) d->done(QDialog::Rejected);
    });
    const bool stored = Show_Asset_Frm(1, nullptr);
    QApplication::processEvents();  // nothing the dialog posted outlives the test
    return stored;
  }
};

TEST_F(LotDialogWindow, TheOverrideOptionsAreStackedShortTermRate28FiveYearOtherLongTerm) {
  Add_Test_Lot("03/15/2015", "09/01/2017", 5000, 3000, "Acme Corp");
  std::vector<int> tops;
  Run([&](QDialog& d) {
    for (int cls : {2, 3, 5, 4}) tops.push_back(d.findChild<QRadioButton*>(QString("Term_Opt%1").arg(cls))->y());
  });
  ASSERT_EQ(tops.size(), 4u);
  EXPECT_LT(tops[0], tops[1]);
  EXPECT_LT(tops[1], tops[2]);
  EXPECT_LT(tops[2], tops[3]);
}

TEST_F(LotDialogWindow, AStoredOverrideItsDateNoLongerAllowsLeavesOnlyOk) {
  // 28% rate gains are of sales after 1996: a sale of 12/31/1996 cannot keep that class.
  SecurityLot& l = Add_Test_Lot("01/02/1995", "12/31/1996", 5000, 3000, "Acme Corp");
  l.HoldingOverride = -1;
  l.HoldingClass = hpRate28;
  bool cancel_enabled = true, open_after_close = false, rate28_enabled = true;
  std::vector<basic::Int16> on_opening, on_close;
  const bool stored = Run([&](QDialog& d) {
    on_opening = Shown();
    cancel_enabled = d.findChild<QPushButton*>("Cancel_But")->isEnabled();
    rate28_enabled = d.findChild<QRadioButton*>("Term_Opt3")->isEnabled();
    Shown_Message_Log().clear();
    d.close();  // the window menu's Close presses OK: no class chosen yet
    on_close = Shown();
    open_after_close = d.isVisible();
    d.findChild<QRadioButton*>("Term_Opt4")->setChecked(true);
    d.close();
  });
  EXPECT_EQ(on_opening, std::vector<basic::Int16>{590});
  EXPECT_FALSE(cancel_enabled);
  EXPECT_FALSE(rate28_enabled);
  EXPECT_EQ(on_close, std::vector<basic::Int16>{593});
  EXPECT_TRUE(open_after_close);
  EXPECT_TRUE(stored);
  EXPECT_EQ(gSecurityLots[1].HoldingClass, hpOtherLong);
}

TEST_F(LotDialogWindow, AnEmptyDateBoxShowsTheMaskAndTakesTheDateThroughIt) {
  Add_Test_Lot("03/15/2015", "", 5000, 3000, "Acme Corp");
  gAnalyzerWindowOpen = basic::True;  // the dialog opens over the analyzer, whose dates are long
  QString on_focus, typed;
  const bool stored = Run([&](QDialog& d) {
    auto* sold = d.findChild<QLineEdit*>("Asset_Txt3");
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(sold, &in);
    on_focus = sold->text();
    for (char c : std::string("09012017")) {
      QKeyEvent k(QEvent::KeyPress, Qt::Key_0 + (c - '0'), Qt::NoModifier, QString(QChar(c)));
      QApplication::sendEvent(sold, &k);
    }
    typed = sold->text();
    emit sold->editingFinished();
    d.findChild<QPushButton*>("OK_But")->click();
  });
  EXPECT_EQ(on_focus, "__/__/____");
  EXPECT_EQ(typed, "09/01/2017");
  EXPECT_TRUE(stored);
  EXPECT_EQ(gSecurityLots[1].DateSold, "09/01/2017");
}

TEST_F(LotDialogWindow, APressOnCancelClosesAtOnceWithoutStoring) {
  Add_Test_Lot("03/15/2015", "09/01/2017", 5000, 3000, "Acme Corp");
  bool closed_on_press = false;
  const bool stored = Run([&](QDialog& d) {
    d.findChild<QLineEdit*>("Asset_Txt4")->setText("9,000");
    auto* cancel = d.findChild<QPushButton*>("Cancel_But");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), cancel->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cancel, &press);
    closed_on_press = !d.isVisible();
  });
  EXPECT_TRUE(closed_on_press);
  EXPECT_FALSE(stored);
  EXPECT_EQ(gSecurityLots[1].SalesPrice, 5000);
}

// An OK refused names the field and puts the cursor into it, wherever the cursor stood, so the user
// types the missing entry straight away.
TEST_F(LotDialogWindow, AnOkRefusedPutsTheCursorIntoTheFieldItNames) {
  struct Case {
    const char* what;
    const char *description, *acquired, *sold;
    basic::Int16 message;
    const char* box;  // where the cursor goes
  };
  const Case cases[] = {
      {"no description", "", "03/15/2015", "09/01/2017", 594, "Asset_Txt0"},
      {"no date acquired", "Acme Corp", "", "09/01/2017", 595, "Asset_Txt1"},
      {"no date sold", "Acme Corp", "03/15/2015", "", 595, "Asset_Txt3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Security_Lots();
    Add_Test_Lot(c.acquired, c.sold, 5000, 3000, c.description);
    Shown_Message_Log().clear();
    QString focused;
    bool open_after_ok = false;
    const bool stored = Run([&](QDialog& d) {
      // The cursor stands in the sales price as OK is pressed.
      d.findChild<QLineEdit*>("Asset_Txt4")->setFocus();
      QApplication::processEvents();
      d.findChild<QPushButton*>("OK_But")->click();
      QApplication::processEvents();
      open_after_ok = d.isVisible();
      if (QWidget* w = d.focusWidget()) focused = w->objectName();
    });
    EXPECT_FALSE(stored);
    EXPECT_TRUE(open_after_ok);
    EXPECT_EQ(Shown(), std::vector<basic::Int16>{c.message});
    EXPECT_EQ(focused.toStdString(), c.box);
  }
}


// A lot chosen as 28% rate gain whose dates are not entered yet: the dialog opens with that choice
// and the other long-term option offered, since no date says otherwise.
TEST_F(LotDialogWindow, AnOverrideWithoutDatesKeepsItsClassAndTheLongTermOptions) {
  SecurityLot& l = Add_Test_Lot("", "", 5000, 3000, "Acme Corp", false);
  l.HoldingOverride = -1;
  l.HoldingClass = hpRate28;
  bool rate28_enabled = false, rate28_checked = false, other_enabled = false, five_enabled = false;
  Run([&](QDialog& d) {
    auto* rate28 = d.findChild<QRadioButton*>("Term_Opt3");
    rate28_enabled = rate28->isEnabled();
    rate28_checked = rate28->isChecked();
    other_enabled = d.findChild<QRadioButton*>("Term_Opt4")->isEnabled();
    five_enabled = d.findChild<QRadioButton*>("Term_Opt5")->isEnabled();
  });
  EXPECT_TRUE(rate28_enabled);
  EXPECT_TRUE(rate28_checked);
  EXPECT_TRUE(other_enabled);
  EXPECT_TRUE(five_enabled);  // sold at a gain
  EXPECT_TRUE(Shown().empty());
}

// The Cases button and the "Multiple" choice open the case chooser (the program's own window) with
// the cases of the list's choice checked; its OK takes the cases checked, also unchanged.
class LotDialogCases : public LotDialogWindow {
 protected:
  void SetUp() override {
    LotDialogWindow::SetUp();
    Install_Column_Chooser_Window();
  }
  void TearDown() override {
    Column_Chooser_Show_Hook() = nullptr;
    LotDialogWindow::TearDown();
  }
  // Once the chooser shows: its boxes' checks read, then its OK pressed.
  void Answer_Chooser(std::vector<bool>& checked) {
    QTimer::singleShot(50, [&checked] {
      auto* chooser = qobject_cast<Eliminate_Cases_Frm*>(QApplication::activeModalWidget());
      ASSERT_NE(chooser, nullptr);
      for (int i = 1; i <= gNumCases; ++i) checked.push_back(chooser->Case_Chk[static_cast<size_t>(i)]->isChecked());
      QTest::mouseClick(chooser->OK_But, Qt::LeftButton);
    });
  }
};

TEST_F(LotDialogCases, TheCasesButtonOfATwoCasePlanOpensWithTheListsCasesChecked) {
  struct Case {
    const char* what;
    basic::Int32 mask;
    std::vector<bool> checked;
    const char* shown;
  };
  const Case cases[] = {
      {"the second case", 0b10, {false, true}, "Case 2"},
      {"every case", -1, {true, true}, "All"},
      {"no case", 0, {false, false}, "None"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Security_Lots();
    Set_Test_Plan(2017, 1, 2);
    Add_Test_Lot("03/15/2015", "09/01/2017", 5000, 3000, "Acme Corp").IncludeInCase = c.mask;
    std::vector<bool> checked;
    QString shown;
    Run([&](QDialog& d) {
      auto* cases_button = d.findChild<QPushButton*>("Cases_But");
      ASSERT_TRUE(cases_button->isEnabled());
      Answer_Chooser(checked);
      QTest::mouseClick(cases_button, Qt::LeftButton);
      shown = d.findChild<QComboBox*>("Asset_Cmb6")->currentText();
    });
    EXPECT_EQ(checked, c.checked);
    EXPECT_EQ(shown.toStdString(), c.shown);
    EXPECT_EQ(gSecurityLots[1].IncludeInCase, c.mask);
  }
}

// "Multiple" picked again from the list after another choice, its cases confirmed with OK as the
// chooser shows them: the list stays on "Multiple" and OK keeps the lot's cases.
TEST_F(LotDialogCases, MultipleConfirmedUnchangedStaysMultiple) {
  Set_Test_Plan(2017, 1, 3);
  Add_Test_Lot("03/15/2015", "09/01/2017", 5000, 3000, "Acme Corp").IncludeInCase = 0b101;
  std::vector<bool> checked;
  QString before, after;
  const bool stored = Run([&](QDialog& d) {
    auto* list = d.findChild<QComboBox*>("Asset_Cmb6");
    before = list->currentText();
    list->setFocus();
    QApplication::processEvents();
    // Up to "Case 1", then down again to "Multiple".
    for (int k = 0; k < 3; ++k) QTest::keyClick(list, Qt::Key_Up);
    ASSERT_EQ(list->currentText(), "Case 1");
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    Answer_Chooser(checked);
    QTest::keyClick(list, Qt::Key_Down);
    after = list->currentText();
    d.findChild<QPushButton*>("OK_But")->click();
  });
  EXPECT_EQ(before.toStdString(), "Multiple");
  EXPECT_EQ(checked, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(after.toStdString(), "Multiple");
  EXPECT_FALSE(stored);  // nothing changed
  EXPECT_EQ(gSecurityLots[1].IncludeInCase, 0b101);
}


// With the gradient background the row labels carry the marks of their lots drawn on the screen:
// a small blue table for a lot whose class was chosen by hand, a grey one for any other.
TEST_F(LotDialogWindow, TheRowMarksAreABlueAndAGreyTable) {
  using basic::Int16;
  Add_Test_Lot("03/15/2015", "09/01/2017", 5000, 3000, "Acme Corp").HoldingOverride = -1;
  Add_Test_Lot("03/15/2016", "09/01/2017", 4000, 3000, "Birch Fund");
  const Int16 gradient = gGradientBackground;
  gGradientBackground = basic::True;
  grid::SpreadModel model(15, 3);
  Assets_Window window(model, Assets_Window_Hooks{});
  ASSERT_TRUE(window.Load());
  window.Got_Focus();
  ASSERT_EQ(model.CellAt(acLabel, 1).cell_type, grid::CellTypeOwnerDrawn);
  grid::SpreadWidget view(model);
  view.resize(900, 300);
  view.show();
  QApplication::processEvents();
  const QImage shot = view.grab().toImage();
  gGradientBackground = gradient;
  // The pixels of the label cell of each row in the two colours.
  constexpr double kTpp = grid::SpreadModel::kTwipsPerPixel;
  const int label_right = static_cast<int>(model.ColWidth(acLabel) / kTpp);
  const auto count = [&](int row, QColor color) {
    const int top = static_cast<int>((model.RowHeight(0) + (row - 1) * model.RowHeight(1)) / kTpp);
    const int bottom = static_cast<int>(top + model.RowHeight(1) / kTpp);
    int n = 0;
    for (int y = top; y < bottom && y < shot.height(); ++y)
      for (int x = 0; x < label_right && x < shot.width(); ++x)
        if (shot.pixelColor(x, y) == color) ++n;
    return n;
  };
  const QColor blue(0, 64, 192), grey(128, 128, 128);
  EXPECT_GT(count(1, blue), 10);
  EXPECT_EQ(count(1, grey), 0);
  EXPECT_GT(count(2, grey), 10);
  EXPECT_EQ(count(2, blue), 0);
}

}  // namespace
