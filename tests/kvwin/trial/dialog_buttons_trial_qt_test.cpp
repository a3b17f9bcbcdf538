// The program's dialogs have no minimize or maximize box: they ask the window manager for a close
// button only, and when a window manager shows the other two anyway (openbox does, on every
// dialog) and they are pressed, the dialog is back as it was at once, its owner with it. Each
// dialog is opened from its menu by a preparer's keys.
#include <QApplication>
#include <QDialog>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace dialog_buttons_trial {

using preparer::Hands;

struct Dialog_Case {
  const char* name;
  std::function<void(Hands&)> open;
};

void PrintTo(const Dialog_Case& c, std::ostream* os) { *os << c.name; }

const Dialog_Case kDialogs[] = {
    {"Assumptions", [](Hands& u) { u.Menu_Command('A'); }},
    {"AboutKarvel", [](Hands& u) { u.Menu('H', 'A'); }},
    {"EraseWorksheets", [](Hands& u) { u.Menu('F', 'E'); }},
};

class Dialog_Buttons : public preparer::Program_Test, public ::testing::WithParamInterface<Dialog_Case> {};

TEST_P(Dialog_Buttons, OnlyACloseButtonAndTheDialogStaysAsItWas) {
  const std::string plan = dir_ + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  preparer::Boxes boxes;
  struct Seen {
    bool up = false, dialog_type = false, close_button = false, minimize_button = true, maximize_button = true;
    bool minimized = true, owner_minimized = true, maximized = true, shown = false;
    QSize size_before, size_after;
    std::string title;
  } seen;
  Run(plan, [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    u.On_Modal([&](QWidget* d) {
      seen.up = true;
      seen.title = d->windowTitle().toStdString();
      const Qt::WindowFlags f = d->windowFlags();
      seen.dialog_type = (f & Qt::WindowType_Mask) == Qt::Dialog;
      seen.close_button = f.testFlag(Qt::WindowCloseButtonHint);
      seen.minimize_button = f.testFlag(Qt::WindowMinimizeButtonHint);
      seen.maximize_button = f.testFlag(Qt::WindowMaximizeButtonHint);
      seen.size_before = d->size();
      // The window manager's minimize, then its maximize, from the title bar.
      d->showMinimized();
      QTest::qWait(150);
      seen.minimized = d->isMinimized();
      seen.owner_minimized = u.Main().isMinimized();
      d->showMaximized();
      QTest::qWait(150);
      seen.maximized = d->isMaximized();
      seen.shown = d->isVisible();
      seen.size_after = d->size();
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape);
      QTest::qWait(100);
      if (d->isVisible()) d->close();
    });
    GetParam().open(u);
    u.Pause(300);
  });
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  ASSERT_TRUE(seen.up);
  SCOPED_TRACE(seen.title);
  EXPECT_TRUE(seen.dialog_type);
  EXPECT_TRUE(seen.close_button);
  EXPECT_FALSE(seen.minimize_button);
  EXPECT_FALSE(seen.maximize_button);
  EXPECT_FALSE(seen.minimized);
  EXPECT_FALSE(seen.owner_minimized);
  EXPECT_FALSE(seen.maximized);
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.size_after, seen.size_before);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, Dialog_Buttons, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<Dialog_Case>& info) { return std::string(info.param.name); });

}  // namespace dialog_buttons_trial
