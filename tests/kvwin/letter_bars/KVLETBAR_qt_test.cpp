// The letter's format toolbar and ruler as a user works them: real mouse and key events on the
// widgets, built into a small window that stands for the letter window (two toolbar panels, the
// ruler panel and a stand-in for the body editor's view).
#include "kvwin/letter/KVLETBAR_qt.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "tests/common/qt_app.h"
#include "tests/kvwin/letter_bars/bars_fixture.h"

namespace {

class Bars_Window_Test : public Bars_Fixture {
 protected:
  void SetUp() override {
    Bars_Fixture::SetUp();
    Ensure_Qt_Application();
    top = new QWidget;
    top->resize(760, 320);
    auto* layout = new QVBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    std_bar = new QWidget(top);
    std_bar->setObjectName("Std_Tool_Bar_Pnl");
    std_bar->setFixedHeight(30);
    new_but = new QToolButton(std_bar);
    new_but->setObjectName("New_But");
    new_but->setGeometry(4, 4, 23, 23);
    format = new QWidget(top);
    format->setObjectName("Format_Tool_Bar_Pnl");
    ruler = new QWidget(top);
    ruler->setObjectName("Ruler_Pnl");
    view = new QWidget(top);
    view->setObjectName("Letter_Atx(0)");
    view->setFocusPolicy(Qt::StrongFocus);
    view->setMinimumHeight(160);
    for (QWidget* w : {std_bar, format, ruler, view}) layout->addWidget(w);
    Letter_Bar_Context context;
    context.active_editor = [] { return &Letter_Atx(gActiveLetterEditor); };
    context.editor_changed = [this] { ++changes; };
    context.active_view = [this] { return view; };
    context.focus_editor = [this] { view->setFocus(); };
    Attach_Letter_Format_Bar(format, context);
    Attach_Letter_Ruler(ruler, context);
    top->show();
    QApplication::setActiveWindow(top);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  }
  void TearDown() override {
    Detach_Letter_Bars();
    delete top;
    Bars_Fixture::TearDown();
  }
  template <class W = QWidget>
  W* Child(const char* name) {
    W* w = top->findChild<W*>(name);
    EXPECT_TRUE(w) << name;
    return w;
  }
  // The point of a ruler x (twips) at the height of another widget, in a widget's coordinates.
  QPoint At_Ruler_X(QWidget* in, double ruler_x, QWidget* over) {
    QWidget* scale = Child("Ruler_Scroll_Pic");
    const QPoint global(scale->mapToGlobal(QPoint(static_cast<int>(ruler_x / 15), 0)).x(),
                        over->mapToGlobal(over->rect().center()).y());
    return in->mapFromGlobal(global);
  }
  void Save(const char* name) {
    QDir().mkpath(KV_TEST_BIN_DIR "/../test-output/kvwin_letter_bars");
    EXPECT_TRUE(top->grab().save(QString(KV_TEST_BIN_DIR "/../test-output/kvwin_letter_bars/") + name));
  }

  QWidget* top = nullptr;
  QWidget *std_bar = nullptr, *format = nullptr, *ruler = nullptr, *view = nullptr;
  QToolButton* new_but = nullptr;
  int changes = 0;
};

TEST_F(Bars_Window_Test, LeftMarkerDraggedOntoTheEditorMovesIndentAndStops) {
  Letter({"\\li720\\tx1440 Dear client"});
  Refresh_Letter_Bars();
  QWidget* marker = Child("Left_Ind_Img(1)");
  ASSERT_EQ(marker->x(), 48);  // 720 twips
  QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(4, 12));  // its lower half
  QTest::mouseMove(marker, At_Ruler_X(marker, 1000, view));
  // While it is dragged: the ghost stays, the first-line marker comes along, the guide shows.
  EXPECT_EQ(Child("Left_Ind_Img(0)")->x(), 48);
  EXPECT_EQ(Child("First_Ind_Img(1)")->x(), marker->x());
  QWidget* guide = view->findChild<QWidget*>("Ruler_Guide_Line");
  ASSERT_TRUE(guide);
  EXPECT_TRUE(guide->isVisible());
  Save("ruler_drag.png");
  QTest::mouseRelease(marker, Qt::LeftButton, {}, At_Ruler_X(marker, 1000, view));
  EXPECT_FALSE(Ruler_Drag_Running());
  EXPECT_EQ(E().LeftIndent(), 983);
  EXPECT_EQ(E().FirstLineIndent(), 0);
  EXPECT_EQ(Stops(0), (std::vector<std::pair<int, int>>{{1703, 0}}));
  EXPECT_EQ(marker->x(), 66);
  EXPECT_FALSE(guide->isVisible());
  EXPECT_GT(changes, 0);
}

TEST_F(Bars_Window_Test, MarkerCarriedOverAToolbarGoesBackAndStaysBack) {
  Letter({"\\li720 a"});
  Refresh_Letter_Bars();
  QWidget* marker = Child("Left_Ind_Img(1)");
  QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(4, 12));
  QTest::mouseMove(marker, At_Ruler_X(marker, 3000, view));
  EXPECT_TRUE(Ruler_Drag_Running());
  QTest::mouseMove(marker, marker->mapFromGlobal(new_but->mapToGlobal(QPoint(5, 5))));
  EXPECT_FALSE(Ruler_Drag_Running());
  EXPECT_EQ(marker->x(), 48);
  // The rest of the press moves nothing, also back over the editor.
  QTest::mouseMove(marker, At_Ruler_X(marker, 3000, view));
  QTest::mouseRelease(marker, Qt::LeftButton, {}, At_Ruler_X(marker, 3000, view));
  EXPECT_EQ(E().LeftIndent(), 720);
  EXPECT_EQ(marker->x(), 48);
}

TEST_F(Bars_Window_Test, DragLetGoBeyondTheScaleEndsAsADropOnTheRuler) {
  // The window is wider than the page: the ruler's fixed part shows right of the scale's end.
  Letter({"\\li720 a"});
  Refresh_Letter_Bars();
  QWidget* marker = Child("Left_Ind_Img(1)");
  QWidget* fixed = Child("Ruler_Non_Scroll_Pic");
  QWidget* scale = Child("Ruler_Scroll_Pic");
  ASSERT_GT(fixed->width(), scale->x() + scale->width() + 20);
  QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(4, 12));
  QTest::mouseMove(marker, At_Ruler_X(marker, 3000, view));
  const QPoint beyond = marker->mapFromGlobal(fixed->mapToGlobal(QPoint(scale->x() + scale->width() + 10, 20)));
  QTest::mouseRelease(marker, Qt::LeftButton, {}, beyond);
  EXPECT_FALSE(Ruler_Drag_Running());
  // The left indent as far right as one tab step before the right indent allows.
  EXPECT_EQ(E().LeftIndent(), kW - 720);
  EXPECT_EQ(marker->x(), (kW - 720) / 15);
}

TEST_F(Bars_Window_Test, TabBandClicksAndTheTabTypeBox) {
  Letter({"a"});
  Refresh_Letter_Bars();
  QWidget* scale = Child("Ruler_Scroll_Pic");
  QWidget* type = Child("Tab_Type_Fra");
  EXPECT_EQ(type->toolTip(), "Left Tab");
  QTest::mouseClick(type, Qt::LeftButton);
  EXPECT_EQ(type->toolTip(), "Center Tab");
  // 67 pixels are 1005 twips: the stop goes to 990, centred as the box shows.
  QTest::mouseClick(scale, Qt::LeftButton, {}, QPoint(67, 13));
  EXPECT_EQ(Stops(0), (std::vector<std::pair<int, int>>{{990, 1}}));
  QWidget* mark = Child("Tab_Vert_Shp(1)");
  EXPECT_TRUE(mark->isVisible());
  EXPECT_EQ(mark->x(), (990 + 60) / 15);  // the bar's left edge at the stop plus 60 twips
  Save("ruler_tab.png");
  QTest::mouseClick(scale, Qt::RightButton, {}, QPoint(67, 13));
  EXPECT_TRUE(Stops(0).empty());
  EXPECT_FALSE(mark->isVisible());
  // Outside the band (on the first-line marker's row) nothing is added.
  QTest::mouseClick(scale, Qt::LeftButton, {}, QPoint(200, 4));
  EXPECT_TRUE(Stops(0).empty());
}

TEST_F(Bars_Window_Test, FormatBarShowsTheSelectionAndAppliesWhatTheUserChooses) {
  E().FText("\\pard {\\fs24\\b Dear} client");
  E().SelStart(0);
  E().SelLength(4);
  Refresh_Letter_Bars();
  auto* bold = Child<QToolButton>("Font_Rib(0)");
  auto* size = Child<QComboBox>("Size_Cmb");
  EXPECT_TRUE(bold->isChecked());
  EXPECT_EQ(size->currentText(), "12");
  EXPECT_TRUE(E().Format_At(0).bold);  // showing applied nothing back
  QTest::mouseClick(Child<QToolButton>("Font_Rib(1)"), Qt::LeftButton);
  EXPECT_TRUE(E().Format_At(0).italic);
  // The size box: 1, 2, 5 gives 15; Enter hands the focus to the editor, which applies it.
  size->lineEdit()->setFocus();
  size->lineEdit()->clear();
  QTest::keyClicks(size->lineEdit(), "1x25");
  EXPECT_EQ(size->currentText(), "15");
  QTest::keyClick(size->lineEdit(), Qt::Key_Return);
  EXPECT_TRUE(view->hasFocus());
  EXPECT_EQ(E().Format_At(0).size_half_points, 30);
  // The font box: a listed name typed in lower case with blanks is found and applied.
  auto* font = Child<QComboBox>("Font_Cmb");
  ASSERT_GT(font->count(), 0);
  const QString name = font->itemText(font->count() - 1);
  font->lineEdit()->setFocus();
  font->lineEdit()->setText("  " + name.toLower() + " ");
  QTest::keyClick(font->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(font->currentText(), name);
  EXPECT_EQ(QString::fromStdString(E().Format_At(0).font), name);
  Save("format_bar.png");
}

TEST_F(Bars_Window_Test, AlignmentAndIndentButtonsChangeTheParagraph) {
  Letter({"\\tx1440 a"});
  Refresh_Letter_Bars();
  auto* center = Child<QToolButton>("Align_Rib(2)");
  QTest::mouseClick(center, Qt::LeftButton);
  EXPECT_EQ(E().Alignment(), 2);
  QTest::mouseClick(center, Qt::LeftButton);  // already down: stays down, nothing changes
  EXPECT_TRUE(center->isChecked());
  EXPECT_EQ(E().Alignment(), 2);
  QTest::mouseClick(Child<QToolButton>("Indent_But(1)"), Qt::LeftButton);
  EXPECT_EQ(E().LeftIndent(), 720);
  EXPECT_EQ(Stops(0), (std::vector<std::pair<int, int>>{{2160, 0}}));
  EXPECT_EQ(Child("Left_Ind_Img(1)")->x(), 48);
  // Another editor's paragraph: the bar shows its alignment.
  E().FText("\\pard\\qr b");
  E().SelStart(0);
  Refresh_Letter_Bars();
  EXPECT_TRUE(Child<QToolButton>("Align_Rib(1)")->isChecked());
  EXPECT_FALSE(center->isChecked());
  EXPECT_EQ(E().Alignment(), 1);
}

}  // namespace
