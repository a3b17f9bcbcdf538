// The child windows as sub-windows of an MDI area, offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/ChildWindows_qt.h"
#include "kvwin/worksheet/KVTILE.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "tests/common/qt_app.h"

namespace {

class MdiWindowsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Ensure_Qt_Application();
  }
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<Mdi_Child_Screen> screen;
  void SetUp() override {
    Reset_Child_Windows();
    Reset_Tile_State();
    area = std::make_unique<QMdiArea>();
    area->resize(800, 533);
    area->show();
    screen = std::make_unique<Mdi_Child_Screen>(area.get());
    Child_Screen_In_Use() = screen.get();
    gInitialized = -1;
  }
  void TearDown() override {
    Reset_Child_Windows();
    Reset_Tile_State();
    Child_Screen_In_Use() = nullptr;
    gInitialized = 0;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    screen.reset();
    area.reset();
  }
  int Sub_Windows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<int>(area->findChildren<QMdiSubWindow*>().size());
  }
};

TEST_F(MdiWindowsTest, ThirtyWindowsOpenedClosedAndReopenedLeaveNoSubWindowBehind) {
  for (int round = 0; round < 2; ++round) {
    // Worksheets 131 to 160, then 171 to 200: none of them a form, a mode or a refusal.
    for (basic::Int16 ws = 1; ws <= 30; ++ws) Open_Window_By_Number(static_cast<basic::Int16>(130 + ws + 40 * round));
    EXPECT_EQ(Sub_Windows(), 30);
    EXPECT_EQ(area->subWindowList().size(), 30);
    for (basic::Int16 s = 1; s <= 30; ++s) Unload_Child_Slot(s);
    EXPECT_EQ(Sub_Windows(), 0);
  }
  EXPECT_EQ(gWsWindows.UBound(), 30);
  EXPECT_EQ(Slot_Window_Objects(), 30);
  EXPECT_EQ(Window_History_Text(), "");
}

TEST_F(MdiWindowsTest, ClosingFromTheFrameUnloadsTheSlot) {
  Open_Window_By_Number(1);
  basic::Int16 s = Open_Window_By_Number(14);
  auto* w = static_cast<Mdi_Child_Window*>(Slot_Window(s));
  ASSERT_NE(w->Sub_Window(), nullptr);
  w->Sub_Window()->close();
  EXPECT_EQ(gWindowRecords(s).Free, -1);
  EXPECT_EQ(gActiveWindow, 1);
  EXPECT_EQ(Sub_Windows(), 1);
}

TEST_F(MdiWindowsTest, TileOptimallyArrangesTheSubWindows) {
  for (basic::Int16 ws = 1; ws <= 5; ++ws) Open_Window_By_Number(ws);
  Tile_Services_In_Use().fit_window = [](basic::Int16 slot, basic::Int16, basic::Int16) {
    Child_Window* w = Slot_Window(slot);
    const double nat_w = 3000 + 600 * (slot % 3), nat_h = 2000 + 400 * (slot % 2);
    if (gTileFitting) gWindowRecords(slot).Width = nat_w, gWindowRecords(slot).Height = nat_h;
    w->Set_Width(std::min(w->Width(), nat_w));
    w->Set_Height(std::min(w->Height(), nat_h));
  };
  Tile_Optimally_Command();
  QCoreApplication::processEvents();
  for (basic::Int16 s = 1; s <= 5; ++s) {
    Child_Window* w = Slot_Window(s);
    EXPECT_GE(w->Left(), 0);
    EXPECT_GT(w->Width(), 0);
    EXPECT_EQ(gWindowRecords(s).Left, w->Left());
  }
  const QString out = QDir::currentPath() + "/tile_optimally.png";
  area->grab().save(out);
}

}  // namespace
