// The state specifications mode with the real program and a preparer's keys: Options, Resident
// State Specifications on the sample plan (an Oregon resident specification), a specification
// worksheet opened from the list and an entry typed into it. Every way the preparer can take from
// there to the end of the mode (the plan's New or Open, pressed on the toolbar wherever it shows,
// else by New's key, with No or Cancel at a save question; the window's close box; Close with an
// entry still being typed) ends the mode with the plan as it was and the specification entry
// kept, and the program goes on; while the mode is on, the plan's toolbar stays away and the list
// and the tab strip speak of the specification worksheets.
#include <QApplication>
#include <QImage>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/specs/KVSPECFILE.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace spec_mode_trial {

using preparer::Answer_Boxes;
using preparer::Boxes;
using preparer::Hands;

// Main Switches, row 2 (Joint Filers Taxed on Half Doubled), first year: 0 in the Oregon
// specification.
constexpr int kSwitchRow = 2;
constexpr const char* kSwitches = "Resident Spec: Main Switches";
// The Federal Main Worksheet's Regular Tax row.
constexpr int kRegularTax = 13;

QToolButton* Toolbar_Button(int index) {
  Main_Window_Shell_Widgets* shell = Main_Window_Shell();
  return shell ? shell->Std_Tool_Bar_Pnl->findChild<QToolButton*>(QString("Std_Tool_Bar_But_%1").arg(index)) : nullptr;
}

// A button of the standard toolbar as a preparer presses it: with the mouse, when it is on screen.
bool Press_Toolbar_Button(Hands& u, int index) {
  QToolButton* b = Toolbar_Button(index);
  if (!b || !b->isVisible()) return false;
  QTest::mouseClick(b, Qt::LeftButton);
  u.Pause(400);
  return true;
}

// The Close of the mode's menu bar, by its access key.
void Close_The_Mode(Hands& u) {
  u.Shortcut(Qt::Key_C, Qt::AltModifier);
  u.Pause(400);
}

// Options, Resident State Specifications; the Main Switches worksheet opened from the list. The
// worksheet number of the window is returned.
int Enter_And_Open_Switches(Hands& u) {
  u.Menu('O', 'R');
  u.Pause(300);
  EXPECT_NE(gSpecMode, 0);
  u.Open_From_List(kSwitches);
  frmWsTemplate* form = u.Active() ? &u.Active()->Form() : nullptr;
  EXPECT_NE(form, nullptr) << "no window of " << kSwitches;
  return form ? form->Worksheet() : 0;
}

enum class Road { New, Open, Close_Box, Close_Box_Then_Exit_Cancelled, Close_While_Typing };

struct Road_Case {
  const char* name;
  Road road;
  const char* save_answer;  // at a save question, if one comes
};

const Road_Case kRoads[] = {
    {"NewAnsweredNo", Road::New, "No"},
    {"NewCancelled", Road::New, "Cancel"},
    {"OpenAnsweredNo", Road::Open, "No"},
    {"OpenCancelled", Road::Open, "Cancel"},
    {"CloseBoxWithTheWorksheetOpen", Road::Close_Box, "Cancel"},
    {"CloseBoxThenExitCancelled", Road::Close_Box_Then_Exit_Cancelled, "Cancel"},
    {"CloseWhileAnEntryIsTyped", Road::Close_While_Typing, "Cancel"},
};

void PrintTo(const Road_Case& c, std::ostream* os) { *os << c.name; }

class Spec_Mode_Road : public preparer::Program_Test, public ::testing::WithParamInterface<Road_Case> {};

// Each road from a specification worksheet with an entry to the end of the mode.
TEST_P(Spec_Mode_Road, EndsTheModeWithThePlanAndTheEntryKept) {
  const Road_Case& c = GetParam();
  const std::string plan = dir_ + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  Boxes boxes;
  boxes.save_answer = c.save_answer;
  std::string tax_before, tax_after, file_after, title_after;
  double entry_after = -1;
  bool in_mode_after = true, window_shown_after = false;
  int worksheet = 0, questions = 0;
  const double typed = c.road == Road::Close_While_Typing ? 2 : 1;
  Run(plan, [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Front();
    tax_before = u.Shown(kRegularTax, 1);
    worksheet = Enter_And_Open_Switches(u);
    ASSERT_GT(worksheet, 0);
    u.Go_To(kSwitchRow, 1);
    if (c.road == Road::Close_While_Typing) {
      // The entry is typed and not yet entered when the mode is closed.
      QTest::keyClicks(u.Keyboard(), "2");
      u.Pause(100);
    } else {
      u.Type("1");
    }
    u.Picture(QString("spec-road-%1-1-entry.png").arg(c.name));
    switch (c.road) {
      case Road::New:
        // The toolbar's New where the toolbar shows; else the New key of the plan's File menu.
        if (!Press_Toolbar_Button(u, 2)) u.Shortcut(Qt::Key_F1, Qt::ControlModifier);
        break;
      case Road::Open:
        if (!Press_Toolbar_Button(u, 3)) u.Pause(100);
        break;
      case Road::Close_Box:
      case Road::Close_Box_Then_Exit_Cancelled:
        u.Main().close();
        u.Pause(500);
        break;
      case Road::Close_While_Typing:
        break;
    }
    u.Picture(QString("spec-road-%1-2-after.png").arg(c.name));
    if (gSpecMode != 0) Close_The_Mode(u);
    if (c.road == Road::Close_Box_Then_Exit_Cancelled) {
      u.Main().close();
      u.Pause(500);
    }
    u.Picture(QString("spec-road-%1-3-back.png").arg(c.name));
    in_mode_after = gSpecMode != 0;
    window_shown_after = u.Main().isVisible();
    file_after = gClientFile;
    entry_after = Cell_Value(static_cast<basic::Int16>(worksheet), kSwitchRow, 1);
    title_after = u.Title();
    tax_after = u.Shown(kRegularTax, 1);
    questions = boxes.save_questions;
    // The plan is not saved at the end.
    boxes.save_answer = "No";
  });
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  EXPECT_FALSE(in_mode_after);
  EXPECT_TRUE(window_shown_after);
  EXPECT_EQ(file_after, plan);
  EXPECT_EQ(entry_after, typed);
  EXPECT_EQ(title_after.rfind("Federal Main Worksheet", 0), 0u) << title_after;
  EXPECT_FALSE(tax_before.empty());
  EXPECT_EQ(tax_after, tax_before);
  // The close box only ends the mode; the second close asks, and Cancel keeps the program.
  if (c.road == Road::Close_Box_Then_Exit_Cancelled) EXPECT_EQ(questions, 1);
  for (const std::string& n : boxes.notices) std::cout << "notice: " << n << "\n";
}

INSTANTIATE_TEST_SUITE_P(Roads, Spec_Mode_Road, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road_Case>& info) { return std::string(info.param.name); });

class Spec_Mode_Panels : public preparer::Program_Test {};

// In the mode the list shows its own caption (the tab strip is away): a caption row of the
// program's, " Spec Worksheets" with its Close button, filled with the caption colour the strip's
// caption has over the plan's list, not the desktop style's title bar of the panel.
TEST_F(Spec_Mode_Panels, TheListsOwnCaptionInTheModeTakesTheCaptionColour) {
  const std::string plan = dir_ + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  Boxes boxes;
  QColor strip_colour, own_colour, own_drawn;
  std::string own_name, own_text;
  bool own_shown = false, own_filled = false, has_close = false;
  Run(plan, [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    Main_Window_Shell_Widgets* shell = Main_Window_Shell();
    ASSERT_NE(shell, nullptr);
    u.Front();
    if (auto* strip = shell->Main->findChild<QWidget*>("Select_Ws_Caption_Pnl_0"))
      strip_colour = strip->palette().color(QPalette::Window);
    u.Menu('O', 'R');
    u.Pause(300);
    u.Picture("spec-mode-list-caption.png");
    if (QWidget* title = shell->Select_Ws_Pnl->titleBarWidget()) {
      own_name = title->objectName().toStdString();
      own_shown = title->isVisible();
      own_filled = title->autoFillBackground();
      own_colour = title->palette().color(QPalette::Window);
      if (auto* label = title->findChild<QLabel*>()) own_text = label->text().toStdString();
      has_close = title->findChild<QToolButton*>() != nullptr;
      const QImage drawn = title->grab().toImage();
      if (!drawn.isNull()) own_drawn = drawn.pixelColor(drawn.width() / 2, 1);
    }
    Close_The_Mode(u);
  });
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  ASSERT_TRUE(strip_colour.isValid());
  EXPECT_EQ(own_name, "Select_Ws_Caption_Pnl_1") << "the list panel shows the desktop style's title bar";
  EXPECT_TRUE(own_shown);
  EXPECT_EQ(own_text, " Spec Worksheets");
  EXPECT_TRUE(has_close);
  EXPECT_TRUE(own_filled);
  EXPECT_EQ(own_colour.name().toStdString(), strip_colour.name().toStdString());
  EXPECT_EQ(own_drawn.name().toStdString(), strip_colour.name().toStdString());
}

// The panels of the mode as a preparer sees them: the standard toolbar and the tab strip stay away
// from entering to leaving, a specification worksheet window opened from the list bringing neither
// back; the list's caption reads " Spec Worksheets" and the mode's own tab bar lists the mode's
// window only. Leaving brings the toolbar, the strip with the plan's tabs and " Worksheets" back.
TEST_F(Spec_Mode_Panels, TheToolbarStaysAwayAndTheListAndTabsAreTheModes) {
  const std::string plan = dir_ + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  Boxes boxes;
  struct Look {
    bool toolbar = false, strip = false;
    std::string caption;  // the list's caption the preparer sees
    std::vector<std::string> tabs;
    std::vector<std::string> spec_tabs;  // the mode's tab bar, shown or not
  };
  std::vector<Look> looks;
  Run(plan, [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    Main_Window_Shell_Widgets* shell = Main_Window_Shell();
    ASSERT_NE(shell, nullptr);
    auto look = [&] {
      Look l;
      l.toolbar = shell->Std_Tool_Bar_Pnl->isVisible();
      l.strip = shell->Tab_Bar_Sel_Ws_Pnl->isVisible();
      // The strip's caption over the list while it shows, else the list panel's own.
      QLabel* strip_caption = shell->Main->findChild<QLabel*>("Select_Ws_Caption_Pnl_Lbl_0");
      l.caption = strip_caption && strip_caption->isVisible() ? strip_caption->text().toStdString()
                                                              : shell->Select_Ws_Pnl->windowTitle().toStdString();
      for (QTabBar* bar : shell->Tab_Bar)
        if (bar && bar->isVisible())
          for (int i = 0; i < bar->count(); ++i) l.tabs.push_back(bar->tabText(i).toStdString());
      if (QTabBar* bar = shell->Tab_Bar[1])
        for (int i = 0; i < bar->count(); ++i) l.spec_tabs.push_back(bar->tabText(i).toStdString());
      looks.push_back(l);
    };
    u.Front();
    look();  // 0: the plan
    u.Menu('O', 'R');
    u.Pause(300);
    look();  // 1: the mode entered
    u.Open_From_List(kSwitches);
    u.Picture("spec-mode-worksheet-open.png");
    look();  // 2: a specification worksheet open
    u.Main().resize(u.Main().width() - 40, u.Main().height() - 30);
    u.Pause(300);
    look();  // 3: the main window resized meanwhile
    ASSERT_NE(u.Active(), nullptr);
    // The worksheet closed from its window's close box: the last window of the mode.
    QMdiSubWindow* sub = u.Main().Mdi_Area->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    sub->close();
    u.Pause(300);
    look();  // 4: no specification window
    Close_The_Mode(u);
    look();  // 5: the plan again
    u.Picture("spec-mode-left.png");
  });
  ASSERT_EQ(looks.size(), 6u);
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  const std::vector<std::string> plan_tabs = looks[0].tabs;
  EXPECT_TRUE(looks[0].toolbar);
  EXPECT_EQ(looks[0].caption, " Worksheets");
  for (int i : {1, 2, 3, 4}) {
    SCOPED_TRACE("look " + std::to_string(i));
    EXPECT_FALSE(looks[i].toolbar);
    EXPECT_EQ(looks[i].caption, " Spec Worksheets");
  }
  for (int i : {1, 2, 3, 4}) {
    SCOPED_TRACE("look " + std::to_string(i));
    EXPECT_FALSE(looks[i].strip);
    EXPECT_TRUE(looks[i].tabs.empty());
  }
  for (int i : {2, 3}) {
    SCOPED_TRACE("look " + std::to_string(i));
    ASSERT_EQ(looks[i].spec_tabs.size(), 1u);
    EXPECT_EQ(looks[i].spec_tabs[0].rfind(kSwitches, 0), 0u) << looks[i].spec_tabs[0];
  }
  EXPECT_TRUE(looks[5].toolbar);
  EXPECT_TRUE(looks[5].strip);
  EXPECT_EQ(looks[5].caption, " Worksheets");
  EXPECT_EQ(looks[5].tabs, plan_tabs);
}

// Choosing another resident specification in the mode changes the plan (its file carries the
// specification): the New York specification in place of the sample's Oregon one, then Close.
// Whatever ends the plan afterwards asks first; Cancel keeps the plan and the program.
enum class Plan_End { Exit, Toolbar_New };

struct Plan_End_Case {
  const char* name;
  Plan_End end;
};

const Plan_End_Case kPlanEnds[] = {
    {"FileExit", Plan_End::Exit},
    {"ToolbarNew", Plan_End::Toolbar_New},
};

void PrintTo(const Plan_End_Case& c, std::ostream* os) { *os << c.name; }

class Spec_Choice_Kept : public preparer::Program_Test, public ::testing::WithParamInterface<Plan_End_Case> {};

TEST_P(Spec_Choice_Kept, AChosenSpecificationIsAChangeThePlanAsksToSave) {
  const Plan_End_Case& c = GetParam();
  const std::string plan = dir_ + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  Boxes boxes;
  boxes.save_answer = "Cancel";
  std::string spec_after, file_after;
  bool chooser_came = false, shown_after = false;
  int questions = -1;
  Run(plan, [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Front();
    u.Menu('O', 'R');
    u.Pause(300);
    ASSERT_NE(gSpecMode, 0);
    u.On_Modal([&](QWidget* chooser) {
      chooser_came = true;
      EXPECT_TRUE(u.Wait_Active(chooser)) << "the chooser did not come to the front";
      QWidget* f = QApplication::focusWidget();
      ASSERT_TRUE(f && chooser->isAncestorOf(f));
      QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(QApplication::focusWidget(), "ny.st");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    u.Menu('F', 'C', "Choose New Resident State Spec");
    u.Pause(400);
    Close_The_Mode(u);
    ASSERT_EQ(gSpecMode, 0);
    spec_after = gSpecFile(1);
    const int before = boxes.save_questions;
    if (c.end == Plan_End::Exit) {
      u.Menu('F', 'X');
    } else {
      ASSERT_TRUE(Press_Toolbar_Button(u, 2)) << "the toolbar's New is not on screen";
    }
    u.Pause(500);
    questions = boxes.save_questions - before;
    shown_after = u.Main().isVisible();
    file_after = gClientFile;
    boxes.save_answer = "No";
  });
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  EXPECT_TRUE(chooser_came);
  EXPECT_EQ(basic::UCase(spec_after), "NY.ST");
  EXPECT_EQ(questions, 1);
  EXPECT_TRUE(shown_after);
  EXPECT_EQ(file_after, plan);
}

INSTANTIATE_TEST_SUITE_P(Ends, Spec_Choice_Kept, ::testing::ValuesIn(kPlanEnds),
                         [](const ::testing::TestParamInfo<Plan_End_Case>& info) { return std::string(info.param.name); });

// An entry typed into the Oregon specification's State Rules, then the New York specification
// chosen in its place and the mode closed: the undo of the plan does not put the Oregon entry's
// prior value into the New York specification, and the plan's regular state tax stays as the New
// York specification figures it.
class Spec_Undo_After_Choice : public preparer::Program_Test {};

TEST_F(Spec_Undo_After_Choice, AnEntryOfTheSpecificationReplacedIsNotUndoneIntoTheNewOne) {
  constexpr int kStateTaxRow = 22;  // the Federal Main Worksheet's regular state tax
  const std::string plan = dir_ + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  Boxes boxes;
  std::vector<std::string> tax_before, tax_after;
  std::string spec_after;
  size_t notices_before = 0;
  Run(plan, [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Front();
    u.Menu('O', 'R');
    u.Pause(300);
    ASSERT_NE(gSpecMode, 0);
    u.Open_From_List("Resident Spec: State Rules");
    ASSERT_NE(u.Active(), nullptr);
    u.Go_To(2, 1);
    u.Type("y");
    u.On_Modal([&](QWidget* chooser) {
      EXPECT_TRUE(u.Wait_Active(chooser)) << "the chooser did not come to the front";
      QWidget* f = QApplication::focusWidget();
      ASSERT_TRUE(f && chooser->isAncestorOf(f));
      QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(QApplication::focusWidget(), "ny.st");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    u.Menu('F', 'C', "Choose New Resident State Spec");
    u.Pause(400);
    Close_The_Mode(u);
    ASSERT_EQ(gSpecMode, 0);
    spec_after = gSpecFile(1);
    for (int c = 1; c <= 6; ++c) tax_before.push_back(u.Shown(kStateTaxRow, c));
    notices_before = boxes.notices.size();
    u.Shortcut(Qt::Key_Z, Qt::ControlModifier);
    u.Pause(400);
    for (int c = 1; c <= 6; ++c) tax_after.push_back(u.Shown(kStateTaxRow, c));
    boxes.save_answer = "No";
  });
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  EXPECT_EQ(basic::UCase(spec_after), "NY.ST");
  ASSERT_EQ(tax_before.size(), 6u);
  EXPECT_NE(tax_before[0], "0");
  EXPECT_FALSE(tax_before[0].empty());
  EXPECT_EQ(tax_after, tax_before);
  for (size_t i = notices_before; i < boxes.notices.size(); ++i) {
    EXPECT_EQ(boxes.notices[i].find("was undone"), std::string::npos) << boxes.notices[i];
    EXPECT_EQ(boxes.notices[i].find("no regular tax schedule"), std::string::npos) << boxes.notices[i];
  }
}

}  // namespace spec_mode_trial
