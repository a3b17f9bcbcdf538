#include "platform/grid/Spread_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <string>

#include "platform/forms/forms.h"
#include "platform/forms/forms_qt.h"
#include "tests/common/qt_app.h"

using grid::Int16;
using grid::Int32;

namespace {

struct Log_Events : grid::Spread_Events {
  std::string log;
  grid::SpreadModel* model = nullptr;
  void Key_Down(Int16& key, Int16 shift) override {
    log += "down " + std::to_string(key) + "/" + std::to_string(shift) + "; ";
    // A handler that answers Enter by sending a key back: it must arrive after this handler.
    if (key == grid::vkReturn) forms::Send_Keys("{DOWN}", 0);
  }
  void Key_Press(Int16& key) override { log += "press " + std::to_string(key) + "; "; }
  void Leave_Cell(Int32 c, Int32 r, Int32 nc, Int32 nr, bool&) override {
    log += "leave " + std::to_string(c) + "," + std::to_string(r) + ">" + std::to_string(nc) + "," + std::to_string(nr) + "; ";
  }
  void Click(Int32 c, Int32 r) override { log += "click " + std::to_string(c) + "," + std::to_string(r) + "; "; }
};

struct SpreadControl : ::testing::Test {
  static void SetUpTestSuite() {
    Ensure_Qt_Application();
    forms::Install_Qt_Forms_Runtime();
  }
  void TearDown() override { forms::Reset_Forms_Runtime(); }
};

}  // namespace

// The real control turns Qt's keys and clicks into the model's events in their order, and keys
// that a handler sends come back to the same grid after the handler.
TEST_F(SpreadControl, QtInputReachesTheModelAsTheGridsEvents) {
  grid::SpreadModel model(4, 8);
  Log_Events events;
  model.Set_Events(&events);
  model.set_RowsFrozen(1);
  model.set_ColsFrozen(1);
  model.set_ColWidth(0, 450);
  for (Int32 c = 1; c <= 4; ++c) model.set_ColWidth(c, 1350);
  model.set_Row(1);
  model.set_Col(-1);
  model.set_BackColor(0xCFC3BA);
  model.SetText(1, 2, "  Wages");
  model.SetText(2, 2, "1,000  ");
  model.set_Row(2);
  model.set_Col(2);
  model.set_TypeHAlign(grid::HAlignRight);
  model.set_Action(grid::ActionActiveCell);
  grid::SpreadWidget w(model);
  forms::Set_Key_Target([&](const forms::Key_Stroke& k) { model.Key_Input(k.vk, k.shift, k.ch); });
  w.resize(400, 200);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_DOUBLE_EQ(model.Width(), 400 * 15.0);

  QTest::keyClick(&w, Qt::Key_Right);
  EXPECT_EQ(model.ActiveCol(), 3);
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_EQ(model.ActiveRow(), 3);  // the Down the handler sent came back after it
  EXPECT_EQ(events.log, "down 39/0; leave 2,2>3,2; down 13/0; press 13; down 40/0; leave 3,2>3,3; ");
  events.log.clear();
  QTest::keyClick(&w, Qt::Key_A, Qt::ShiftModifier);
  EXPECT_EQ(events.log, "down 16/1; down 65/1; press 65; ");  // the Shift key itself first
  events.log.clear();
  // Column 2 starts after the row numbers (30 px) and the caption column (90 px).
  QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(130, 25));
  EXPECT_EQ(model.ActiveCol(), 2);
  EXPECT_EQ(model.ActiveRow(), 2);
  EXPECT_NE(events.log.find("click 2,2; "), std::string::npos);

  QDir().mkpath(KV_TEST_BIN_DIR "/../test-output/platform_grid");
  EXPECT_TRUE(w.grab().save(KV_TEST_BIN_DIR "/../test-output/platform_grid/spread_control.png"));
}
