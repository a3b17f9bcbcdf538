// Worksheets > Arrange Icons with a worksheet window minimized and its icon moved off its place:
// the icon lines up along the bottom of the main window's area again. Over a window in its normal
// size the command hides and shows the minimized windows and the plan counts as changed (leaving
// asks whether to save it); over a maximized window only the icons line up and the plan stays as
// it was saved.
#include <QMdiArea>
#include <QMdiSubWindow>

#include <string>

#include "kvwin/files/KVPLANFLAGS.h"
#include "tests/common/sample_plan.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace arrange_icons_trial {

using preparer::Answer_Boxes;
using preparer::Boxes;
using preparer::Hands;

struct Arrange_Case {
  const char* name;
  bool maximized;       // the window in front is maximized when the command runs
  bool marks_changed;   // the plan counts as changed afterwards
};

class Arrange_Icons : public preparer::Program_Test, public ::testing::WithParamInterface<Arrange_Case> {};

TEST_P(Arrange_Icons, TheIconLinesUpAndThePlanIsMarkedOnlyOverAWindowInItsNormalSize) {
  const Arrange_Case c = GetParam();
  Boxes boxes;
  QRect icon, area;
  bool saved = false;
  int changed = 0;
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    QMdiSubWindow* main_ws = u.Main().Mdi_Area->activeSubWindow();
    ASSERT_NE(main_ws, nullptr);
    u.Open_From_List("Wages and Withholding");
    QMdiSubWindow* front = u.Main().Mdi_Area->activeSubWindow();
    ASSERT_NE(front, main_ws);
    // The preparer minimizes the main worksheet's window and drags its icon up into the area.
    main_ws->showMinimized();
    u.Pause(200);
    main_ws->move(150, 100);
    u.Pause(100);
    u.Main().Mdi_Area->setActiveSubWindow(front);
    if (c.maximized) front->showMaximized();
    u.Pause(200);
    u.Menu('F', 'S');  // Save Client File: nothing is left to save
    u.Pause(500);
    saved = gPlanChanged == 0;
    u.Menu('W', 'N');  // Worksheets, Arrange Icons
    u.Pause(300);
    changed = gPlanChanged;
    icon = main_ws->geometry();
    area = u.Main().Mdi_Area->viewport()->rect();
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(saved) << c.name;
  EXPECT_EQ(changed != 0, c.marks_changed) << c.name;
  EXPECT_EQ(icon.left(), 0) << c.name;
  EXPECT_EQ(icon.bottom(), area.bottom()) << c.name << ": the icon stands on the bottom edge";
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Windows, Arrange_Icons,
                         ::testing::Values(Arrange_Case{"normal window in front", false, true},
                                           Arrange_Case{"maximized window in front", true, false}),
                         [](const ::testing::TestParamInfo<Arrange_Case>& info) {
                           return std::string(info.param.maximized ? "MaximizedWindowInFront" : "NormalWindowInFront");
                         });

}  // namespace arrange_icons_trial
