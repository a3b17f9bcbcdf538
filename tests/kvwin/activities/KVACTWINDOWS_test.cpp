// The activities' empty subworksheets going when the Individual Activities window opens: an item
// window that goes takes its window on the screen with it, so that the next window opened in its
// slot is a new one.
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/worksheet/KVACTWIN.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "tests/kvwin/windows/fake_screen.h"

namespace {

class Activity_Item_Windows : public ChildWindowsTest {
 protected:
  void SetUp() override {
    ChildWindowsTest::SetUp();
    Reset_Ws_Windows();
    // The program's tables at their own bounds, emptied: the tests that follow in this process
    // index them as the program lays them out.
    gActivityFlags.Erase();
    gActivityFlags(1, 4) = 1;
    gActivityViewFlags.Erase();
  }
  void TearDown() override {
    gActivityFlags.Erase();
    gActivityViewFlags.Erase();
    ChildWindowsTest::TearDown();
  }
  // Activity 1's K-1 worksheet in a window of its own.
  basic::Int16 open_k1_window() {
    const basic::Int16 slot = New_Window_Slot();
    Window_Record& rec = gWindowRecords(slot);
    rec.Worksheet = rec.Activity_Item = 214;
    rec.Kind = 2;
    rec.K1_Item = 1;
    gWsWindows(slot).Tag = slot;
    gWsWindows(slot).GridTag = 64;
    Slot_Window(slot)->Load(slot, 214);
    return slot;
  }
};

}  // namespace

TEST_F(Activity_Item_Windows, AnItemWindowThatGoesTakesItsScreenWindowWithIt) {
  const basic::Int16 first = New_Window_Slot();
  gWindowRecords(first).Worksheet = 1;
  gWsWindows(first).Tag = first;
  gWsWindows(first).GridTag = 1;
  Slot_Window(first)->Load(first, 1);
  const basic::Int16 slot = open_k1_window();
  Discard_Empty_Subworksheets(0);
  EXPECT_FALSE(Slot_In_Use(slot));
  EXPECT_EQ(screen.at(slot).unloads, 1);
  EXPECT_FALSE(screen.at(slot).loaded);
  EXPECT_TRUE(Slot_In_Use(first));
  EXPECT_EQ(screen.at(first).unloads, 0);
  // The slot taken again loads a new window.
  EXPECT_EQ(open_k1_window(), slot);
  EXPECT_TRUE(screen.at(slot).loaded);
  EXPECT_EQ(screen.at(slot).loads, 2);
}
