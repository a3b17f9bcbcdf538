// The worksheet list of the sample plan, built and worked as a preparer does.
#include <gtest/gtest.h>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/mainwindow/KVMDI.h"
#include <map>
#include "platform/forms/forms.h"
#include "kvwin/mainwindow/KVTABBAR.h"
#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/forms/KVFORMAVAIL.h"
#include "kvwin/forms/KVFORMCASES.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/print/KVPRTWS.h"
#include "tests/kvwin/mainwindow/shell_fixture.h"

namespace {

using basic::Int16;
using basic::Int32;

class Ws_List : public Shell_Fixture {
 protected:
  static std::string text_of(Int16 number) { return basic::Trim(list().At(item_of(number)).Text); }
  static Int16 level_of(Int16 number) { return list().At(item_of(number)).Level; }
  static Int16 parent_of(Int16 number) {
    const Int32 p = list().Parent(item_of(number));
    return p < 0 ? Int16{-999} : list().At(p).Data;
  }
  static void press(Int16 ch) { Worksheet_List_Key_Press(0, ch); }
};

// The sample plan (Jordan and Casey Whitlock) uses the wage, interest, dividend, capital gain,
// self-employment and itemized deduction worksheets; everything else is inactive.
TEST_F(Ws_List, SamplePlanShowsTheWorksheetTreeWithItsActiveWorksheetsMarked) {
  read_sample();
  Rebuild_Worksheet_List();
  EXPECT_FALSE(gListUpdating);
  // The fixed entries stand at the top level in the caption file's order, the special worksheets
  // before the federal main worksheet, so that no federal worksheet falls under one of them.
  std::vector<Int16> top;
  for (Int32 i = 0; i < list().Count(); ++i)
    if (list().At(i).Level == 0) top.push_back(list().At(i).Data);
  EXPECT_EQ(top, (std::vector<Int16>{-4, 0, 28, 30, 42, 89, 185, -1, 1, 66, 123}));
  // The federal worksheets hang under the federal main worksheet.
  EXPECT_EQ(text_of(1), "Federal Main Worksheet");
  for (Int16 ws : {3, 4, 6, 7, 9, 24, 29, 32, 40, 98}) {
    EXPECT_EQ(parent_of(ws), 1) << ws;
    EXPECT_EQ(level_of(ws), 1) << ws;
  }
  // Active worksheets with entries are marked for printing (picture 1); active ones with nothing
  // to print carry the empty mark (2); inactive ones are unmarked.
  struct Case {
    Int16 ws;
    const char* picture;
    Int16 print;
  } cases[] = {
      {9, "Active_Img", 1},  {98, "Inactive_Img", 0}, {6, "Active_Img", 1},   {24, "Active_Img", 1},
      {7, "Active_Img", 1},  {92, "Active_Img", 1}, {10, "Active_Img", 2},  {5, "Inactive_Img", 0},
      {28, "Inactive_Img", 0}, {-4, "Inactive_Img", 0},
  };
  for (const Case& c : cases) {
    ASSERT_GE(item_of(c.ws), 0) << c.ws;
    EXPECT_EQ(list().At(item_of(c.ws)).Picture, c.picture) << c.ws;
    EXPECT_EQ(list().At(item_of(c.ws)).Print_Picture, c.print) << c.ws;
  }
  // The plan has a resident specification (Oregon), so the nonresident specifications entry is
  // listed too; no 1040-ES, 4868 or W-4 data: those entries are left out.
  for (Int16 ws : {-8, -2, -7}) EXPECT_LT(item_of(ws), 0) << ws;
  EXPECT_EQ(list().Indentation(), 225);
}

TEST_F(Ws_List, NameViewListsEveryEntryAtTheTopLevelInAlphabeticalOrder) {
  read_sample();
  gShowWsStructure = 0;
  Rebuild_Worksheet_List();
  ASSERT_GT(list().Count(), 50);
  for (Int32 i = 0; i < list().Count(); ++i) {
    EXPECT_EQ(list().At(i).Level, 0) << i;
    if (i > 0) EXPECT_LE(basic::UCase(list().At(i - 1).Text), basic::UCase(list().At(i).Text)) << i;
  }
  EXPECT_EQ(list().Indentation(), 0);
}

TEST_F(Ws_List, RebuildKeepsTheCurrentItemAndTheUsersCollapsedBranches) {
  read_sample();
  Rebuild_Worksheet_List();
  list().Set_Current(item_of(9));
  list().Set_Expanded(item_of(1), false);  // the user collapses the federal main worksheet
  EXPECT_EQ(gListCollapsed(1), basic::True);
  Rebuild_Worksheet_List();
  EXPECT_EQ(list().At(list().Current()).Data, 9);
  EXPECT_FALSE(list().Expanded(item_of(1)));
  EXPECT_FALSE(list().Shown(item_of(9)));
  // The active window's item is highlighted only where it is seen.
  list().Set_Current(-1);
  Highlight_Worksheet_In_List(9);
  EXPECT_EQ(list().Current(), -1);  // inside the collapsed branch
  Highlight_Worksheet_In_List(1);
  EXPECT_EQ(list().At(list().Current()).Data, 1);
  list().Set_Expanded(item_of(1), true);
  EXPECT_EQ(gListCollapsed(1), 0);
}

TEST_F(Ws_List, HiddenListIsNotBuiltButTheGuardIsCleared) {
  read_sample();
  gWorksheetListAlign = 0;
  gWorksheetListVisible = 0;
  Rebuild_Worksheet_List();
  EXPECT_EQ(list().Count(), 0);
  EXPECT_FALSE(gListUpdating);
  gRetrieveBusy = basic::True;  // a file being opened fills it all the same
  Rebuild_Worksheet_List();
  EXPECT_GT(list().Count(), 0);
}

TEST_F(Ws_List, StateSpecificationModeListsOnlyTheWorksheetsOfTheSpecificationWorkedOn) {
  read_sample();
  Rebuild_Worksheet_List();
  gSpecMode = -1;
  gSpecSlot = 0;
  Rebuild_Worksheet_List();
  EXPECT_EQ(Select_Ws_Tls(1).Count(), 0);
  for (Int16 slot : {1, 2}) {
    gSpecSlot = slot;
    Rebuild_Worksheet_List();
    const tlist::Tree_List& spec = Select_Ws_Tls(1);
    EXPECT_GT(spec.Count(), 0) << slot;
    for (Int32 i = 0; i < spec.Count(); ++i) {
      const Int16 ws = spec.At(i).Data;
      EXPECT_TRUE(slot == 1 ? Is_Res_Spec_Ws(ws) : Is_Nonres_Spec_Ws(ws)) << slot << " " << ws;
    }
  }
  EXPECT_GT(list().Count(), 50);  // the plan's own list keeps its items meanwhile
  gSpecMode = 0;
  gSpecSlot = 0;
}

// Parent rule for a title of the caption file, on a list of levels 0, 1, 2, 2 (items 0 to 3).
TEST_F(Ws_List, ParentOfATitleIsTheNearestEarlierEntryOfALowerLevel) {
  for (Int16 lv : {0, 1, 2, 2}) list().At(list().Add("t", -1)).Level = lv;
  struct Case {
    Int16 ws, level, parent;
  } cases[] = {
      {3, 3, 3},     // after a level-2 entry: that entry
      {3, 2, 1},     // a level-2 title after level-2 entries: the nearest level-1 entry
      {3, 1, 0},
      {1, 2, -1},    // a fixed entry is always at the top level
      {123, 1, -1},
      {-7, 1, -1},
      {5, 0, 8},     // level 0 in a plan without any tax form: under entry 8
  };
  for (const Case& c : cases) {
    Int16 ws = c.ws, level = c.level;
    EXPECT_EQ(Worksheet_List_Parent_Index(ws, level), c.parent) << c.ws << " " << c.level;
  }
  // All three forms available (the sample plan's form years fall in its years, its filing status is
  // not a trust's, and worksheets 32 and 185 are in use): under entry 11.
  read_sample();
  gWorksheetInUse(32) = -1;
  gWorksheetInUse(185) = -1;
  Int16 ws = 5, level = 0;
  EXPECT_EQ(Worksheet_List_Parent_Index(ws, level), 11);
  // Level 1 with no earlier entry of level 0: entry 0; with no entry at all, the top level.
  list().Clear();
  level = 1;
  EXPECT_EQ(Worksheet_List_Parent_Index(ws, level), -1);
  list().At(list().Add("t", -1)).Level = 2;
  EXPECT_EQ(Worksheet_List_Parent_Index(ws, level), 0);
}

TEST_F(Ws_List, TypedLetterJumpsToTheNextShownItemAndWrapsToTheTop) {
  read_sample();
  Rebuild_Worksheet_List();
  // Items beginning with S that are shown, in list order.
  std::vector<Int32> s_items;
  for (Int32 i = 0; i < list().Count(); ++i)
    if (list().Shown(i) && basic::UCase(basic::Trim(list().At(i).Text)).rfind('S', 0) == 0) s_items.push_back(i);
  ASSERT_GE(s_items.size(), 2u);
  list().Set_Current(s_items.back());
  press('s');
  EXPECT_EQ(list().Current(), s_items.front());  // wrapped from the last S to the first
  press('S');
  EXPECT_EQ(list().Current(), s_items[1]);
  const Int32 before = list().Current();
  Int16 ch = 'Z';  // no entry begins with Z
  Worksheet_List_Key_Press(0, ch);
  EXPECT_EQ(ch, 0);  // swallowed
  EXPECT_EQ(list().Current(), before);
}

// Two activities: a passive rental with a K-1 block (entry and K-1 entry) and a partnership that
// is not passive (K-1 entry only).
TEST_F(Ws_List, ActivityEntriesAndTheirCollapseBits) {
  read_sample();
  gActivityCount = 2;
  gActivityItemCount = 1;
  gItemActivity(1) = 1;
  gActivityFlags(1, 4) = 2;
  gActivityK1Block(1) = 1;
  gActivityFlags(2, 4) = 1;
  gListCollapsed(216) = 1;  // a stale mark of an activity that no longer exists
  Rebuild_Worksheet_List();
  ASSERT_GE(item_of(214), 0);
  EXPECT_EQ(parent_of(-214), 214);  // the K-1 entry directly under its activity
  EXPECT_EQ(list().Parent(item_of(-215)), list().Parent(item_of(214)));
  // Both activities hang under Passive & MAPRRA Income/Loss, not under the entry after it.
  EXPECT_EQ(parent_of(214), 28);
  EXPECT_EQ(parent_of(-215), 28);
  EXPECT_EQ(level_of(214), 1);
  EXPECT_LT(item_of(215), 0);       // a non-passive activity has no item entry
  EXPECT_EQ(gListCollapsed(216), 0);
  list().Set_Expanded(item_of(214), false);
  list().Set_Expanded(item_of(214), true);
  list().Set_Expanded(item_of(214), false);
  ASSERT_EQ(gListCollapsed(214), 1);
  list().Set_Expanded(item_of(214), true);
  list().Set_Expanded(item_of(-214), false);
  list().Set_Expanded(item_of(214), false);
  EXPECT_EQ(gListCollapsed(214), 3);
  list().Set_Expanded(item_of(214), true);
  EXPECT_EQ(gListCollapsed(214), 2);
}

TEST_F(Ws_List, GraphTextFollowsItsPrintMark) {
  read_sample();
  Rebuild_Worksheet_List();
  gGraphSeries = 1;  // a graph that can be drawn
  Int16 zero = 0;
  const struct {
    Int16 mark;
    const char* text;
  } cases[] = {{-1, "Graph (Print Before Worksheets)"}, {1, "Graph (Print After Worksheets)"}, {0, "Graph"}};
  for (const auto& c : cases) {
    gWsPrintFlags(Ws_List_Position(zero)) = c.mark;
    Int16 g = 0;
    Refresh_Worksheet_List_Item(g, item_of(0));
    EXPECT_EQ(text_of(0), c.text) << c.mark;
  }
  gGraphSeries = 0;
}

// The sample plan prints the automatic list (every worksheet in use). Marking worksheet 5 (not in
// use, nothing in it) by hand asks to leave the automatic list, then whether empty worksheets print.
TEST_F(Ws_List, SpaceBarMarksAWorksheetByHandAfterTheQuestions) {
  read_sample();
  gAutoSelectActive = basic::True;
  gPrintEmptyWs(0) = 0;
  Rebuild_Worksheet_List();
  Int16 five = 5;
  list().Set_Current(item_of(5));
  Shown_Message_Answer() = 7;  // No: the list stays automatic
  press(' ');
  EXPECT_EQ(count_of(511), 1);
  EXPECT_EQ(list().At(item_of(5)).Print_Picture, 0);
  EXPECT_TRUE(gAutoSelectActive);
  Shown_Message_Log().clear();
  Shown_Message_Answer() = 6;  // Yes to both questions
  list().Set_Current(item_of(5));
  press(' ');
  EXPECT_FALSE(gAutoSelectActive);
  EXPECT_EQ(gWsPrintFlags(Ws_List_Position(five)), basic::True);
  EXPECT_EQ(parameter_of(515), "^1Empty^2empty^3Other Ordinary Income^4empty");
  EXPECT_TRUE(gPrintEmptyWs(0));
  EXPECT_EQ(list().At(item_of(5)).Print_Picture, 1);  // empty worksheets print now
  // By hand now: the next press unmarks without a question.
  Shown_Message_Log().clear();
  list().Set_Current(item_of(5));
  press(' ');
  EXPECT_TRUE(Shown_Message_Log().empty());
  EXPECT_EQ(list().At(item_of(5)).Print_Picture, 0);
  EXPECT_EQ(gWsPrintFlags(Ws_List_Position(five)), 0);
  Shown_Message_Answer() = 1;
}

// A form that the plan cannot produce is not marked; the message names it.
TEST_F(Ws_List, UnavailableFormsAndTheGraphAreNotMarked) {
  read_sample();
  Rebuild_Worksheet_List();
  gGraphSeries = 0;
  list().Set_Current(item_of(0));
  press(' ');
  EXPECT_EQ(count_of(683), 1);  // no graph series chosen
  EXPECT_EQ(list().At(item_of(0)).Print_Picture, 0);
  list().Set_Current(item_of(-4));
  press(' ');
  EXPECT_EQ(count_of(493), 1);  // the letter has no text
}

// A form the plan can produce, marked in the list, prints: it carries the print mark, not the empty
// mark, and the print job takes it; one the plan cannot produce counts as empty.
TEST_F(Ws_List, AMarkedFormThatThePlanCanProducePrints) {
  read_sample();
  gWorksheetInUse(32) = basic::True;
  gWorksheetInUse(185) = basic::True;
  gAutoSelectActive = basic::False;
  gPrintEmptyWs(0) = 0;
  struct Case {
    Int16 form;
    const char* what;
  } forms[] = {{-8, "4868"}, {-2, "1040-ES vouchers"}, {-7, "W-4"}};
  gX4868Year = gEsYear = basic::I16(gFirstYear);
  gW4Year = basic::I16(gFirstYear);
  gX4868Case = gEsCase = gW4Case = 1;
  for (const Case& c : forms) {
    Int16 number = c.form;
    gWorksheetInUse(number) = basic::True;  // the form's window was opened once
    gWsPrintFlags(Ws_List_Position(number)) = basic::True;
  }
  Rebuild_Worksheet_List();
  for (const Case& c : forms) {
    ASSERT_GE(item_of(c.form), 0) << c.what;
    Int16 all_columns = basic::False;
    EXPECT_FALSE(Is_Ws_Empty(c.form, all_columns)) << c.what;
    EXPECT_EQ(list().At(item_of(c.form)).Print_Picture, 1) << c.what;
  }
  // Without the underpayment worksheet the 4868 and the vouchers cannot be produced.
  gWorksheetInUse(32) = 1;
  for (Int16 form : {-8, -2}) {
    Int16 all_columns = basic::False;
    EXPECT_TRUE(Is_Ws_Empty(form, all_columns)) << form;
  }
}

// Three worksheet windows and the graph load, the second unloads.
TEST_F(Ws_List, TabsFollowTheWindowsInTheOrderTheyLoaded) {
  Update_Tab_Bar({"1", "Federal Main Worksheet", false, true}, 1);
  Update_Tab_Bar({"2", "Income Summary", false, true}, 1);
  Update_Tab_Bar({"7", "Watch", true, true}, 1);  // the watch window never gets a tab
  Update_Tab_Bar({"Activities", "Individual Activities", false, true}, 1);
  Update_Tab_Bar({"3", "Wages & Withholding", false, true}, 1);
  Update_Tab_Bar({"Graph", "Graph", false, true}, 1);
  const Tab_Bar_Model& bar = Tab_Bar(0);
  ASSERT_EQ(bar.Tabs.size(), 4u);
  EXPECT_EQ(bar.Tabs[2].Caption, "Wages && Withholding");  // the tab shows the ampersand
  EXPECT_EQ(bar.Tabs[3].Tag, "Graph");
  Update_Tab_Bar({"Graph", "Graph (Print After Worksheets)", false, true}, 0);
  EXPECT_EQ(bar.Tabs[3].Caption, "Graph (Print After Worksheets)");
  Activate_Tab_For_Window({"3", "", false, true});
  EXPECT_EQ(bar.Active, 2);
  Update_Tab_Bar({"2", "", false, true}, 2);
  ASSERT_EQ(bar.Tabs.size(), 3u);
  EXPECT_EQ(bar.Tabs[0].Tag, "1");
  EXPECT_EQ(bar.Tabs[1].Tag, "3");
  EXPECT_EQ(bar.Active, 1);  // still the same window's tab
  // Two rows when the captions are wider than the strip; each wrap adds a tab height less 3 pixels.
  const auto width = [](const std::string& t) { return static_cast<Int32>(t.size()) * 100; };
  EXPECT_EQ(Tab_Bar_Rows(100000, width), 1);
  EXPECT_EQ(Tab_Bar_Rows(6000, width), 2);
  EXPECT_EQ(Tab_Bar_Rows(3000, width), 3);  // a tab wider than the strip by itself takes a row too
  EXPECT_EQ(Tab_Strip_Height(1, 330), 360);
  EXPECT_EQ(Tab_Strip_Height(2, 330), 360 + 15 * (22 - 3));
}

// A right click on a tab while the worksheet list is hidden pops up the list menu for that
// window without Open (its window is open) and without Sort (nobody sees the list); the list
// stays hidden and the menu keeps its items afterwards.
TEST_F(Ws_List, TabRightClickWithTheListHiddenOffersNeitherOpenNorSort) {
  read_sample();
  Update_Tab_Bar({"1", "Federal Main Worksheet", false, true}, 1);
  Rebuild_Worksheet_List();
  list().Set_Current(item_of(1));  // the tab's window's item, as its activation makes it
  gWorksheetListAlign = 0;          // then the preparer hid the list
  gWorksheetListVisible = 0;
  Reset_Menu_Items();
  forms::Popup_Answer() = "";
  const int popups = forms::Popup_Count();
  Tab_Bar_Right_Click(0, 0, 2);
  ASSERT_EQ(forms::Popup_Count(), popups + 1);
  const forms::Menu_Item& menu = forms::Last_Popup_Menu();
  std::map<std::string, bool> shown;
  for (const forms::Menu_Item& item : menu.items) shown[item.name] = item.visible;
  EXPECT_FALSE(shown["Menu_Open_Worksheet"]);
  EXPECT_FALSE(shown["Menu_Sort_List"]);
  EXPECT_TRUE(shown["Menu_Close_Worksheet"]);
  EXPECT_TRUE(shown["Menu_Help_List"]);
  EXPECT_EQ(gWorksheetListAlign, 0);
  EXPECT_TRUE(Menu("Menu_Open_Worksheet").Visible);
  EXPECT_TRUE(Menu("Menu_Sort_List").Visible);
  // Its window is not open here: Open is the pop-up's default item.
  std::string default_item;
  for (const forms::Menu_Item& item : menu.items)
    if (item.is_default) default_item = item.name;
  EXPECT_EQ(default_item, "Menu_Open_Worksheet");
  // A left button, or a click beside the tabs, pops up nothing.
  Tab_Bar_Right_Click(0, 0, 1);
  Tab_Bar_Right_Click(0, -1, 2);
  EXPECT_EQ(forms::Popup_Count(), popups + 1);
}

}  // namespace
