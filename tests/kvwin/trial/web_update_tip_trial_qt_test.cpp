// The web update's outcome as a preparer sees it in the running program: Help > Web Update...,
// "Check for Update Now" and OK. The update server cannot be asked from a test, so the connection
// test answers that the net is there and the update address gives nothing back: the check fails
// and says so in its notice.
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <string>

#include "kvwin/startup/KVWEBUPD.h"
#include "kvwin/startup/Web_Update_Frm.h"
#include "tests/common/sample_plan.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

using preparer::Hands;

// The floating tip on screen, null when none shows.
QLabel* Shown_Tip() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* label = qobject_cast<QLabel*>(top); label && label->objectName() == "DDE_Macro" && label->isVisible())
      return label;
  return nullptr;
}

class WebUpdateOnScreen : public preparer::Program_Test {
 protected:
  void TearDown() override {
    Web_Update_Hooks().reachable = nullptr;
    Web_Update_Hooks().get = nullptr;
    preparer::Program_Test::TearDown();
  }
};

// The notice comes with a beep in the bottom-right corner of the screen's work area, whatever the
// pointer's place, and stays there a while (the hover timer takes it away by halves of 16 seconds),
// not for a moment over the main window.
TEST_F(WebUpdateOnScreen, TheCheckTellsItsOutcomeInATipInTheCornerOfTheWorkArea) {
  Web_Update_Hooks().reachable = [](const std::string&) { return true; };
  Web_Update_Hooks().get = [](const std::string&, std::string&) { return false; };
  std::string text, text_later;
  QRect tip, work;
  QSize needed;
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    u.On_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<Web_Update_Frm*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      dialog->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, 1000));
      QTest::keyClick(dialog, Qt::Key_U, Qt::AltModifier);  // Check for Update Now
      QTest::keyClick(dialog, Qt::Key_O, Qt::AltModifier);
    });
    u.Menu('H', 'W');
    u.Pause(500);
    if (QLabel* label = Shown_Tip()) {
      text = label->text().toStdString();
      tip = label->geometry();
      needed = label->sizeHint();
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) work = screen->availableGeometry();
    u.Pause(3000);
    if (QLabel* label = Shown_Tip()) text_later = label->text().toStdString();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(text, "Orv Karvel Auto Web Update:\nUnable to update.  Please try again.");
  EXPECT_EQ(text_later, text) << "the notice went within three seconds";
  ASSERT_TRUE(tip.isValid());
  EXPECT_NEAR(tip.right(), work.right(), 1);
  EXPECT_NEAR(tip.bottom(), work.bottom(), 1);
  EXPECT_GE(tip.height(), needed.height()) << "the notice's second line is cut";
}

}  // namespace
