// Options > Screen Font... in the running program: a size typed into the dialog and Apply pressed
// takes the font at once while the dialog stays open (the plan counts as changed); Help opens the
// fonts page; Cancel afterwards keeps what Apply took.
#include <QApplication>
#include <QFontDialog>
#include <QPushButton>
#include <QTest>

#include <string>

#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "tests/common/help_button.h"
#include "tests/common/sample_plan.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace screen_font_trial {

using preparer::Answer_Boxes;
using preparer::Boxes;
using preparer::Hands;

class Screen_Font : public preparer::Program_Test {};

TEST_F(Screen_Font, ApplyTakesTheTypedSizeAtOnceHelpOpensTheFontsPageAndCancelKeepsWhatWasApplied) {
  Boxes boxes;
  bool saved = false, has_apply = false, has_help = false, open_after_apply = false;
  float size_before = 0, size_applied = 0, size_after = 0;
  int changed_by_apply = 0;
  std::string help_page;
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Menu('F', 'S');  // Save Client File
    u.Pause(500);
    saved = gPlanChanged == 0;
    size_before = gScreenFontSize;
    u.On_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFontDialog*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      ASSERT_TRUE(u.Wait_Active(dialog));
      QPushButton* apply = nullptr;
      QPushButton* help = nullptr;
      for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (!b->isVisible()) continue;
        if (b->text() == "&Apply") apply = b;
        if (b->text() == "&Help") help = b;
      }
      has_apply = apply != nullptr;
      has_help = help != nullptr;
      // The size box by its access key, the old size typed over.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(QApplication::focusWidget(), "14");
      if (apply) {
        QTest::mouseClick(apply, Qt::LeftButton);
        u.Pause(300);
      }
      size_applied = gScreenFontSize;
      changed_by_apply = gPlanChanged;
      open_after_apply = dialog->isVisible();
      if (help) help_page = kvtest::Help_Page_Opened_By(help);
      dialog->activateWindow();
      u.Wait_Active(dialog);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    u.Menu('O', 'F', "Screen Font");
    u.Pause(500);
    size_after = gScreenFontSize;
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(saved);
  ASSERT_TRUE(has_apply) << "the dialog has no Apply button";
  EXPECT_TRUE(has_help) << "the dialog has no Help button";
  EXPECT_NE(size_before, 14.0f);
  EXPECT_FLOAT_EQ(size_applied, 14.0f);
  EXPECT_NE(changed_by_apply, 0);
  EXPECT_TRUE(open_after_apply);
  EXPECT_EQ(help_page, "fonts.html");
  EXPECT_FLOAT_EQ(size_after, 14.0f) << "Cancel after Apply keeps the applied size";
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
}

}  // namespace screen_font_trial
