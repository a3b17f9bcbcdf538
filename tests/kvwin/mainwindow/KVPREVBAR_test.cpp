// The preview toolbar while pages render and after, leaving the preview, and the state worksheet
// check before printing.
#include <gtest/gtest.h>

#include "kvwin/mainwindow/KVMENU.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVPREVBAR.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/specs/KVSPECS.h"
#include "tests/kvwin/mainwindow/shell_fixture.h"

namespace {

using basic::Int16;

class Preview_Bar : public Shell_Fixture {
 protected:
  void SetUp() override {
    Shell_Fixture::SetUp();
    Preview_Window_Host() = Preview_Host{};
    Preview_Window_Host().leave_preview_window = [this] { ++left; };
    Preview_Window_Host().show_print_dialog = [this] { ++print_dialogs; };
    gPreviewRendering = false;
    gPreviewKeys.clear();
    gPrintAbort = 0;
    gPreviewInterrupted = 0;
    gPreviewPageWanted = 1;
    gPreviewPageCount = 3;
    gPreviewPageShown = true;
    gMarginLinesShown = false;
    gColumnsFit = true;
    gPreviewStale = 0;
    gSendingPdf = 0;
    Shown_Message_Log().clear();
  }
  void TearDown() override {
    Preview_Window_Host() = Preview_Host{};
    gPreviewRendering = false;
    Shell_Fixture::TearDown();
  }
  int left = 0, print_dialogs = 0;
};

TEST_F(Preview_Bar, WhileRenderingPrintSendAndCloseStopTheRenderAndLeaveTheirKey) {
  gPreviewRendering = true;
  const struct {
    Int16 button;
    const char* keys;
    bool interrupted;
  } cases[] = {{4, "%r", true}, {6, "%d", true}, {10, "{ESC}", false}};
  for (const auto& c : cases) {
    gPrintAbort = 0;
    gPreviewInterrupted = 0;
    Preview_Toolbar_Click(c.button);
    EXPECT_EQ(gPreviewKeys, c.keys) << c.button;
    EXPECT_TRUE(gPrintAbort) << c.button;
    EXPECT_EQ(gPreviewInterrupted != 0, c.interrupted) << c.button;
  }
  EXPECT_EQ(left, 0);  // nothing released or closed during the pass
  EXPECT_EQ(print_dialogs, 0);
  // Print Page before the first page: only its key, the render goes on.
  gPreviewPageShown = false;
  gPrintAbort = 0;
  Preview_Toolbar_Click(5);
  EXPECT_EQ(gPreviewKeys, "%t");
  EXPECT_FALSE(gPrintAbort);
  // Once the pass has ended, Close closes.
  gPreviewRendering = false;
  Preview_Toolbar_Click(10);
  EXPECT_EQ(left, 1);
}

TEST_F(Preview_Bar, NextAndPreviousStayWithinTheStoredPages) {
  Preview_Toolbar_Click(2);  // Previous on page 1
  EXPECT_EQ(gPreviewPageWanted, 1);
  Preview_Toolbar_Click(1);
  Preview_Toolbar_Click(1);
  Preview_Toolbar_Click(1);  // the last stored page of a finished render
  EXPECT_EQ(gPreviewPageWanted, 3);
  gPreviewRendering = true;  // while rendering it steps on past the pages stored so far
  Preview_Toolbar_Click(1);
  EXPECT_EQ(gPreviewPageWanted, 4);
  gPreviewRendering = false;
  // Send outside a render opens the Print dialog for a PDF.
  Preview_Toolbar_Click(6);
  EXPECT_EQ(print_dialogs, 1);
  EXPECT_EQ(gSendingPdf, -1);
}

TEST_F(Preview_Bar, MarginsShowTheLinesAndTellWhenTheColumnsStillDoNotFit) {
  Preview_Toolbar_Click(9);
  EXPECT_TRUE(gMarginLinesShown);
  gColumnsFit = false;
  Preview_Toolbar_Click(9);
  EXPECT_EQ(count_of(699), 1);
  EXPECT_TRUE(gMarginLinesShown);  // the lines stay
  gColumnsFit = true;
  Preview_Toolbar_Click(9);
  EXPECT_FALSE(gMarginLinesShown);
}

// The plan's resident state worksheet (47), New York nonresident (112), other nonresident (113).
TEST_F(Preview_Bar, StateWorksheetCheckBeforePrinting) {
  struct Case {
    bool ny, in47, in112, in113, spec;
    Int16 message;
    const char* parameter;
  } cases[] = {
      {true, true, false, false, false, 508, "^1New York"},
      {true, true, false, false, true, 509, "^1Pennsylvania"},
      {false, true, false, false, true, 508, "^1Pennsylvania"},
      {false, true, false, true, true, 0, ""},
      {true, true, true, false, false, 0, ""},
  };
  gMultiNonresident = 0;
  gSpecDescription(1) = "Pennsylvania";
  for (const Case& c : cases) {
    Shown_Message_Log().clear();
    gNyNonresident = basic::Bool(c.ny);
    gWorksheetInUse(47) = c.in47 ? -1 : 1;
    gWorksheetInUse(112) = c.in112 ? -1 : 1;
    gWorksheetInUse(113) = c.in113 ? -1 : 1;
    gSpecYears(1) = c.spec ? 2017 : 0;
    EXPECT_EQ(State_Worksheet_Print_Check(), c.message);
    if (c.message != 0) EXPECT_EQ(parameter_of(c.message), c.parameter);
  }
  gNyNonresident = 0;
  gSpecYears(1) = 0;
  gSpecDescription(1).clear();
}

// Leaving the preview puts the main window back: every step runs even when one of them runs out
// of memory, the pages are released, the hidden menus come back and the watch panel is fitted.
TEST_F(Preview_Bar, LeavingThePreviewCompletesWhenAStepRunsOutOfMemory) {
  Preview_Host& h = Preview_Window_Host();
  h.leave_preview_window = [] { throw std::bad_alloc(); };
  int captions = 0, fits = 0, menus = 0, focus = 0;
  h.restore_list_captions = [&] { ++captions; };
  h.fit_watch_panel = [&] { ++fits; };
  h.menus_changed = [&] { ++menus; };
  h.focus_active_child = [&] { ++focus; };
  gPreviewToolbarVisible = basic::True;
  gPageItemList = {",1", ",9"};
  gPageCountCaption = "Page 1 of 2";
  for (const char* name : {"Menu_File", "Menu_Edit", "Menu_Help", "Menu_Print_Worksheet"}) Menu(name).Visible = false;
  Preview_Toolbar_Click(10);
  EXPECT_EQ(reports(), 0);
  EXPECT_EQ(gPreviewToolbarVisible, 0);
  EXPECT_TRUE(gPageItemList.empty());
  EXPECT_EQ(Page_Store_Count(), 0);
  EXPECT_EQ(gPageCountCaption, "");
  for (const char* name : {"Menu_File", "Menu_Edit", "Menu_Help", "Menu_Print_Worksheet"})
    EXPECT_TRUE(Menu(name).Visible) << name;
  EXPECT_EQ(captions, 1);
  EXPECT_EQ(fits, 2);
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(focus, 1);
}

// The Send dialog that cannot be made for want of memory says so (609) and the PDF flag drops;
// one unloaded meanwhile (error 364) passes without a word.
TEST_F(Preview_Bar, SendDialogThatCannotOpenSaysSoAndDropsThePdfFlag) {
  const struct {
    int error;
    int shown;
  } cases[] = {{7, 1}, {364, 0}};
  for (const auto& c : cases) {
    Shown_Message_Log().clear();
    Preview_Window_Host().show_print_dialog = [&] { throw basic::RuntimeError(c.error, std::source_location::current(), ""); };
    Preview_Toolbar_Click(6);
    EXPECT_EQ(count_of(609), c.shown) << c.error;
    EXPECT_EQ(gSendingPdf, 0) << c.error;
  }
  EXPECT_EQ(reports(), 0);
}

}  // namespace
