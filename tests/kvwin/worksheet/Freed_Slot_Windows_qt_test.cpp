// The commands that take a worksheet out of the plan or out of sight close its window on the screen
// with its slot, in the running program (the routine main runs, offscreen, on the sample plan): no
// window is left behind for a slot that is free again, and the next worksheet opened shows in a
// window of its own under its own title.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/activities/KVACTKILL.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/mainwindow/MDI_Frm.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/files/KVCGCONV.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "kvwin/worksheet/KVKILL.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "tests/common/program_keys.h"

namespace {

using basic::Int16;

using Freed_Slot_Windows_Run = kvtest::Recorded_Program_Script_Test;
using kvtest::Key;
using kvtest::Keys;
using kvtest::Window_Titles;


void Open(Int16 number) {
  Open_Window_By_Number(number);
  QTest::qWait(150);
}

// The windows on the screen after each step of a preparer's way through one command.
struct Step {
  const char* what;
  std::vector<std::string> titles;
};

// The sample plan's Interest and Dividends (worksheet 6), Itemized Deductions (7), the Summary
// Report and Charitable Contributions (13); a passive rental typed into Individual Activities:
// Passive Activity Losses (15).
TEST_F(Freed_Slot_Windows_Run, AWorksheetTakenAwayTakesItsWindowFromTheScreen) {
  std::vector<Step> seen;
  const int code = Run([&](frmMDI& w) {
    const auto note = [&](const char* what) { seen.push_back({what, Window_Titles(w)}); };
    // Kill Worksheet of the worksheet list on a worksheet whose window is open.
    Open(6);
    Int16 refused = 0;
    Kill_Worksheet(6, refused);
    QTest::qWait(150);
    note("Interest and Dividends killed");
    Open(7);
    note("Itemized Deductions opened next");
    // The calculations switched off: the Summary Report goes with them.
    Open(-1);
    Toggle_Calculations();
    QTest::qWait(150);
    note("calculations off with the Summary Report open");
    Toggle_Calculations();
    // The last passive activity killed: Passive Activity Losses is taken out of use when the
    // activities window closes.
    kvtest::Open_New_Passive_Rental(w, "elm st rental");
    // The rental's K-1 worksheet, from the first row of its item worksheet, with an amount on its
    // first line; then Kill Worksheet on its entry of the worksheet list.
    if (frmWsTemplate* items = Active_Ws_Form()) {
      while (items->Grid().ActiveRow() > 2) Key(Qt::Key_Up);
      Keys("W");
      QTest::qWait(300);
    }
    note("the rental's K-1 worksheet opened");
    if (frmWsTemplate* k1 = Active_Ws_Form()) {
      while (k1->Grid().ActiveRow() < 3) Key(Qt::Key_Down);
      Keys("100");
      Key(Qt::Key_Return);
      QTest::qWait(200);
    }
    Kill_Activity_Entry(-214);
    QTest::qWait(300);
    note("the rental's K-1 worksheet killed");
    Open(15);
    note("Passive Activity Losses opened beside the rental's items");
    w.Action("Menu_Individual_Activities")->trigger();
    QTest::qWait(150);
    // After Kill the cursor edits the row's description: the first Close ends that edit (Close is
    // the grid's Escape) and the second closes the window.
    for (const char* command : {"Menu_Kill_Activity", "Close_Menu", "Close_Menu"}) {
      if (!gActivitiesWindowOpen) break;
      if (QAction* a = w.findChild<QAction*>(command)) a->trigger();
      QTest::qWait(300);
    }
    note("the rental killed and the activities window closed");
    Open(6);
    note("Interest and Dividends opened again");
    // A trust's filing status takes Charitable Contributions out of the plan.
    Open(13);
    note("Charitable Contributions put in use");
    Open(1);
    Keys("t");
    Key(Qt::Key_Return);
    QTest::qWait(300);
    note("Trust entered as the filing status");
  });
  EXPECT_EQ(code, 0);
  const std::vector<Step> expected = {
      {"Interest and Dividends killed", {"Federal Main Worksheet"}},
      {"Itemized Deductions opened next", {"Federal Main Worksheet", "Itemized Deductions"}},
      {"calculations off with the Summary Report open", {"Federal Main Worksheet", "Itemized Deductions"}},
      {"the rental's K-1 worksheet opened",
       {"Federal Main Worksheet", "Itemized Deductions", "elm st rental: Active Real Estate",
        "elm st rental: Active Real Estate - Nonpassive Items"}},
      {"the rental's K-1 worksheet killed",
       {"Federal Main Worksheet", "Itemized Deductions", "elm st rental: Active Real Estate"}},
      {"Passive Activity Losses opened beside the rental's items",
       {"Federal Main Worksheet", "Itemized Deductions", "elm st rental: Active Real Estate", "Passive Activity Losses"}},
      {"the rental killed and the activities window closed", {"Federal Main Worksheet", "Itemized Deductions"}},
      {"Interest and Dividends opened again", {"Federal Main Worksheet", "Itemized Deductions", "Interest and Dividends"}},
      {"Charitable Contributions put in use",
       {"Federal Main Worksheet", "Itemized Deductions", "Interest and Dividends", "Charitable Contributions"}},
      {"Trust entered as the filing status", {"Federal Main Worksheet", "Itemized Deductions", "Interest and Dividends"}},
  };
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(seen[i].what, std::string(expected[i].what));
    EXPECT_EQ(seen[i].titles, expected[i].titles) << expected[i].what;
  }
}

// The undo list holds the entries of one worksheet only; killing that worksheet empties the list,
// and the list's window goes from the screen with its slot (the next window opened takes the slot
// under its own title).
TEST_F(Freed_Slot_Windows_Run, AnUndoListThatEmptiesTakesItsWindowFromTheScreen) {
  std::vector<Step> seen;
  Int16 entries = 0, entries_after = -1;
  const int code = Run([&](frmMDI& w) {
    const auto note = [&](const char* what) { seen.push_back({what, Window_Titles(w)}); };
    Open(6);
    Keys("250");
    Key(Qt::Key_Return);
    QTest::qWait(150);
    entries = gUndoHead != 0 ? 1 : 0;
    w.Action("Menu_Undo_List")->trigger();
    QTest::qWait(150);
    note("the undo list opened on an entry of Interest and Dividends");
    Int16 refused = 0;
    Kill_Worksheet(6, refused);
    QTest::qWait(150);
    entries_after = gUndoHead;
    note("Interest and Dividends killed");
    Open(7);
    note("Itemized Deductions opened next");
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(entries, 1) << "the amount typed made an entry of the undo list";
  EXPECT_EQ(entries_after, 0);
  ASSERT_EQ(seen.size(), 3u);
  ASSERT_EQ(seen[0].titles.size(), 3u) << "the main worksheet, Interest and Dividends and the undo list";
  const std::string undo_title = seen[0].titles[2];
  const std::vector<std::string> after_kill{"Federal Main Worksheet"};
  EXPECT_EQ(seen[1].titles, after_kill) << "no undo list left on the screen (" << undo_title << ")";
  EXPECT_EQ(seen[2].titles, (std::vector<std::string>{"Federal Main Worksheet", "Itemized Deductions"}));
}

// A first year moved past 1997 moves the carryover subworksheet under the old Capital Gains row
// to the row that holds the carryover now; its window, open on the screen, goes with its slot.
TEST_F(Freed_Slot_Windows_Run, ASubworksheetThatChangesRowsTakesItsWindowFromTheScreen) {
  std::vector<Step> seen;
  Int16 moved = 0;
  const int code = Run([&](frmMDI& w) {
    const auto note = [&](const char* what) { seen.push_back({what, Window_Titles(w)}); };
    note("the sample plan");
    // A subworksheet of two entries under the Capital Gains row of the layout before 1997.
    Custom_Ws_Record& rec = gCustomWsRecords(1);
    Erase_Custom_Ws_Record(rec);
    rec.InUse = basic::True;
    const Int16 ws = gFirstCustomWs;
    for (Int16 r = 1; r <= 2; ++r) {
      rec.Caption(r) = "Entry " + std::to_string(r);
      rec.RowType(r) = 0;
      rec.Value(r, 1) = r;
    }
    rec.Caption(3) = "Total";
    rec.RowType(3) = 1;
    gWorksheetRowCount(ws) = 3;
    gWorksheetInUse(ws) = -1;
    gWsFeedPairs(4).Append(47, ws);
    Open(ws);
    note("the subworksheet opened");
    const Int16 first_year = gOldFirstYear;
    gOldFirstYear = 1996;
    Carryover_Texts texts;
    Carryover_Subworksheets subworksheets{};
    Convert_Old_Capital_Gain_Rows(0, moved, texts, subworksheets);
    gOldFirstYear = first_year;
    QTest::qWait(150);
    note("the subworksheet moved");
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(moved);
  EXPECT_EQ(seen[1].titles.size(), seen[0].titles.size() + 1) << "the subworksheet's window showed";
  EXPECT_EQ(seen[2].titles, seen[0].titles);
}

}  // namespace
