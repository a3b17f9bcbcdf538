// Marking worksheets for printing in the worksheet list while print preview shows: the preview
// turns to the item's first stored page or renders again, and the open Print dialog follows the
// question about the automatic print list.
#include <gtest/gtest.h>

#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVPRINTLIST.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "platform/draw/draw.h"
#include "tests/kvwin/mainwindow/shell_fixture.h"

namespace {

using basic::Int16;

class Print_Mark : public Shell_Fixture {
 protected:
  void SetUp() override {
    Shell_Fixture::SetUp();
    read_sample();
    // The automatic print list (every active worksheet) marks the list; then it is taken as the
    // hand-chosen one.
    gAutoSelectActive = basic::True;
    gPrintEmptyWs(0) = 0;
    gPrintSingleItem = 0;
    Rebuild_Worksheet_List();
    gAutoSelectActive = basic::False;
    // The preview shows three stored pages: worksheet 1 on page 1, 9 and 6 on page 2, 24 on page 3.
    gPreviewToolbarVisible = basic::True;
    gPreviewRendering = false;
    gPreviewRequest = false;
    gPrintAbort = 0;
    gPreviewStale = 0;
    gPreviewPageWanted = 1;
    gPreviewTarget = -6;
    gPageItemList = {",1", " 9, 6,", ",24"};
    // The three pages themselves, as a finished render leaves them.
    for (int k = 0; k < 3; ++k) {
      gPageStore.push_back(draw::CloseMetaFile(draw::CreateMetaFile()));
      gPageWidths.push_back(100);
      gPageHeights.push_back(100);
    }
    gPageNo = 3;
    gPreviewPageCount = 3;
    gPreviewPageShown = false;
    gPlanChanged = 0;
    Shown_Message_Log().clear();
  }
  void TearDown() override {
    gPreviewToolbarVisible = 0;
    gPreviewRendering = false;
    Release_Page_Store();
    gPageNo = 0;
    gPreviewPageCount = 0;
    Print_Dialog() = Print_Dialog_Controls{};
    gPrintDialogOpen = 0;
    mListActivateDepth = 0;
    Shell_Fixture::TearDown();
  }
  // Moving onto an item in preview runs the mark with the activation depth raised.
  static void move_onto(Int16 number) {
    mListActivateDepth = 1;
    Worksheet_List_Print_Mark(0, item_of(number));
    mListActivateDepth = 0;
  }
  static Int16 picture(Int16 number) { return list().At(item_of(number)).Print_Picture; }
  static Int16& flag_of(Int16 number) { return gWsPrintFlags(Ws_List_Position(number)); }
};

// Moving onto marked worksheets turns the preview to the first page that holds each, whichever
// way the page's item text is written, and renders nothing; the marks stay.
TEST_F(Print_Mark, MovingOntoAMarkedWorksheetTurnsToItsFirstPage) {
  const struct {
    Int16 ws;
    Int16 page;
  } cases[] = {{6, 2}, {24, 3}, {9, 2}};
  for (const auto& c : cases) {
    move_onto(c.ws);
    EXPECT_EQ(gPreviewPageWanted, c.page) << c.ws;
    // The page is stored, so it shows at once and the target is spent again.
    EXPECT_EQ(gPreviewTarget, -6) << c.ws;
    EXPECT_TRUE(gPreviewPageShown) << c.ws;
    EXPECT_EQ(picture(c.ws), 1) << c.ws;
  }
  EXPECT_FALSE(gPrintAbort);
  EXPECT_FALSE(gPreviewStale);
  EXPECT_TRUE(Shown_Message_Log().empty());
  EXPECT_TRUE(gPlanChanged);  // the print list is saved with the plan
}

// Moving onto an unmarked worksheet marks it; no stored page holds it, so the preview renders
// again with it as the target (a render running is stopped and asked to start over).
TEST_F(Print_Mark, MovingOntoAnUnmarkedWorksheetMarksItAndRendersAgain) {
  list().At(item_of(7)).Print_Picture = 0;
  flag_of(7) = 0;
  gPreviewRendering = true;
  move_onto(7);
  EXPECT_EQ(picture(7), 1);
  EXPECT_EQ(flag_of(7), basic::True);
  EXPECT_EQ(gPreviewTarget, 7);
  EXPECT_TRUE(gPrintAbort);
  EXPECT_TRUE(gPreviewRequest);
  EXPECT_EQ(gPreviewPageWanted, 1);
}

// Unmarking by a click leaves the item without pages of its own: the preview is told to show
// the nearest item above it that prints (Minimum Tax Credit, 14; the worksheets between carry the
// mark of items that print nothing). No stored page holds 14, so the preview renders again.
TEST_F(Print_Mark, UnmarkedItemHandsThePreviewToTheNearestMarkedItem) {
  // The sample's Minimum Tax Credit worksheet holds only its choice defaults, which print nothing;
  // a credit carried in makes it print.
  Put_Cell_Value(14, 1, 1, 1200);
  Rebuild_Worksheet_List();
  ASSERT_EQ(picture(14), 1);
  ASSERT_EQ(picture(22), 2);
  gPreviewRendering = true;
  Worksheet_List_Print_Mark(0, item_of(24));
  EXPECT_EQ(picture(24), 0);
  EXPECT_EQ(flag_of(24), 0);
  EXPECT_EQ(gPreviewTarget, 14);
  EXPECT_TRUE(gPrintAbort);
  EXPECT_TRUE(gPreviewRequest);
}

// An item refused for want of data (the letter has no text) gets no mark; the preview turns to
// the nearest marked item: the letter stands first, the graph below it is unmarked, and the
// Federal Main Worksheet (1) on page 1 comes next.
TEST_F(Print_Mark, RefusedItemLeavesThePreviewOnTheNearestMarkedItem) {
  gPreviewPageWanted = 3;
  Worksheet_List_Print_Mark(0, item_of(-4));
  EXPECT_EQ(count_of(493), 1);
  EXPECT_EQ(picture(-4), 0);
  EXPECT_EQ(gPreviewPageWanted, 1);
  // Page 1 is already stored, so the preview shows it at once and the target is spent again.
  EXPECT_EQ(gPreviewTarget, -6);
  EXPECT_EQ(gPreviewStale, 0);
}

// With the automatic print list the question comes first; the open Print dialog selects the
// option that matches the answer and keeps the focus on the options.
TEST_F(Print_Mark, PrintDialogFollowsTheAnswerAboutTheAutomaticList) {
  gAutoSelectActive = basic::True;
  gPrintDialogOpen = basic::True;
  std::vector<std::string> seen;
  Print_Dialog_Controls& d = Print_Dialog();
  d.focused_option = [] { return Int16{1}; };
  d.focus_selected_button = [&] { seen.push_back("focus Selected_But"); };
  d.select_option = [&](Int16 o) { seen.push_back("select " + std::to_string(o)); };
  d.focus_option = [&](Int16 o) { seen.push_back("focus " + std::to_string(o)); };
  const struct {
    Int16 answer;
    const char* option;
    bool automatic_after;
  } cases[] = {{7, "1", true}, {6, "2", false}};
  for (const auto& c : cases) {
    seen.clear();
    Shown_Message_Log().clear();
    Shown_Message_Answer() = c.answer;
    move_onto(5);
    EXPECT_EQ(count_of(511), 1) << c.answer;
    EXPECT_EQ(seen, (std::vector<std::string>{"focus Selected_But", std::string("select ") + c.option,
                                              std::string("focus ") + c.option}))
        << c.answer;
    EXPECT_EQ(gAutoSelectActive != 0, c.automatic_after) << c.answer;
    if (c.automatic_after) EXPECT_EQ(picture(5), 0);  // No leaves the item as it was
  }
  EXPECT_EQ(picture(5), 1);  // Yes marked it, and Yes to message 515 prints empty worksheets
  EXPECT_TRUE(gPrintEmptyWs(0));
  Shown_Message_Answer() = 1;
}

// Printing one window's item only: the preview shows the wanted page as soon as it is stored.
TEST_F(Print_Mark, SingleItemPrintingShowsTheWantedPage) {
  gPrintSingleItem = basic::True;
  list().At(item_of(7)).Print_Picture = 0;
  flag_of(7) = 0;
  Worksheet_List_Print_Mark(0, item_of(7));
  EXPECT_EQ(gPreviewTarget, -6);
  EXPECT_EQ(picture(7), 1);
}

}  // namespace
