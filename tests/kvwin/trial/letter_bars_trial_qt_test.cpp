// The client letter's view switches (Edit > Toolbars > Standard and Formatting, Edit > Ruler) in
// the running program, after the plan was saved: the bar goes and the plan counts as changed, so
// that leaving the program asks whether to save it.
#include <QApplication>
#include <QTest>

#include <string>

#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "tests/common/sample_plan.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace letter_bars_trial {

using preparer::Answer_Boxes;
using preparer::Boxes;
using preparer::Hands;

struct Bar_Case {
  const char* name;
  char item_key;         // the item's access key in the Edit menu
  char submenu_key;      // its key in the Toolbars submenu (0: an item of the Edit menu itself)
  const char* caption;   // the item's caption where its access key is shared
  basic::Int16* shown;   // the bar's setting
};

class Letter_Bars : public preparer::Program_Test, public ::testing::WithParamInterface<Bar_Case> {};

TEST_P(Letter_Bars, ABarHiddenMarksThePlanChangedAndLeavingAsksWhetherToSave) {
  const Bar_Case c = GetParam();
  Boxes boxes;
  boxes.save_answer = "No";
  bool saved = false, letter = false;
  basic::Int16 shown_before = 0, shown_after = 0, changed = 0;
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Front();
    QTest::keyClick(u.Keyboard(), 'L', Qt::AltModifier);  // Client Letter
    u.Pause(300);
    letter = u.Title() == "Client Letter";
    u.Menu('F', 'S');  // Save Client File
    u.Pause(500);
    saved = gPlanChanged == 0;
    shown_before = *c.shown;
    if (c.submenu_key != 0) {
      u.Menu('E', c.item_key);  // Toolbars
      if (QWidget* submenu = QApplication::activePopupWidget()) QTest::keyClick(submenu, c.submenu_key);
      u.Pause(200);
    } else {
      u.Menu('E', c.item_key, c.caption);
    }
    shown_after = *c.shown;
    changed = gPlanChanged;
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(letter);
  ASSERT_TRUE(saved) << c.name;
  EXPECT_NE(shown_before, 0) << c.name;
  EXPECT_EQ(shown_after, 0) << c.name << ": the bar is hidden";
  EXPECT_NE(changed, 0) << c.name << ": the plan counts as changed";
  EXPECT_EQ(boxes.save_questions, 1) << c.name << ": leaving asks whether to save";
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Bars, Letter_Bars,
                         ::testing::Values(Bar_Case{"Standard", 'B', 'S', "", &gLetterStdToolbarVisible},
                                           Bar_Case{"Formatting", 'B', 'F', "", &gLetterFormatToolbarVisible},
                                           Bar_Case{"Ruler", 'E', 0, "Ruler", &gRulerVisible}),
                         [](const ::testing::TestParamInfo<Bar_Case>& info) { return std::string(info.param.name); });

}  // namespace letter_bars_trial
