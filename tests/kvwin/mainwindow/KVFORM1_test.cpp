// The hidden message form acts on a posted window or message request only while the program is
// idle, and drops the request otherwise.
#include "kvwin/mainwindow/KVFORM1.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "kvwin/activities/KVACTGRID.h"
#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVOPEN.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVPRINTLIST.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"

namespace {

using basic::Int16;

// Wages and Withholding, a federal worksheet that opens whatever state the plan has.
constexpr Int16 kWagesWs = 9;

struct Busy_State {
  const char* name;
  Int16* flag;
  Int16 value;
  bool blocks_request;     // the open-window and message requests
  bool blocks_activation;  // the activation refresh
};

class Hidden_Form : public ::testing::Test {
 protected:
  void SetUp() override {
    // The worksheet classes, as the program builds them at start-up (a resident state worksheet
    // opens only with a resident specification loaded): the requests open a federal worksheet.
    Build_Worksheet_Tables();
    Reset_Message_State();
    Record_Shown_Messages(true);
    Posted_Form1_Messages().clear();
    Form1_Post_Hook() = nullptr;
    Reset_Window_Registry();
    Register_Ws_Window(1, 1);  // the first worksheet window, shown
    gInitialized = basic::True;
    gWatchShown = basic::True;
    gOpenWorksheet = 0;
    // An idle program: no preview, dialog, special window or mode of an earlier test stays.
    gPreviewToolbarVisible = gPrintDialogOpen = gActivitiesWindowOpen = gAnalyzerWindowOpen = gSpecMode = 0;
    gModalCount = gLoadingClientFile = 0;
  }
  void TearDown() override {
    Posted_Form1_Messages().clear();
    Reset_Window_Registry();
    gInitialized = gWatchShown = gOpenWorksheet = 0;
    gPreviewToolbarVisible = gPrintDialogOpen = gActivitiesWindowOpen = gAnalyzerWindowOpen = gSpecMode = 0;
    gModalCount = gLoadingClientFile = 0;
    Reset_Message_State();
  }
  // Posts both requests and lets the hidden form deliver them; true when each was acted on.
  static std::pair<bool, bool> Deliver_Both() {
    Shown_Message_Log().clear();
    gOpenWorksheet = 0;
    Post_Form1_Message(kForm1ShowMessage, 0, 865);
    Post_Form1_Message(kForm1OpenWindow, 0, kWagesWs);
    Deliver_Form1_Messages();
    bool shown = false;
    for (const auto& m : Shown_Message_Log()) shown = shown || m.first == 865;
    return {shown, gOpenWorksheet == kWagesWs};
  }
};

TEST_F(Hidden_Form, RequestsWaitForAnIdleProgramAndAreDroppedOtherwise) {
  const Busy_State states[] = {
      {"not yet initialized", &gInitialized, 0, true, true},
      {"a print preview", &gPreviewToolbarVisible, basic::True, true, true},
      {"the print dialog", &gPrintDialogOpen, basic::True, true, true},
      {"the activities window", &gActivitiesWindowOpen, basic::True, true, true},
      {"the analyzer window", &gAnalyzerWindowOpen, basic::True, true, true},
      {"state specifications mode", &gSpecMode, basic::True, true, true},
      {"a modal dialog", &gModalCount, 1, true, true},
      {"a client file being read", &gLoadingClientFile, basic::True, true, false},
      {"no watch window", &gWatchShown, 0, false, true},
  };
  const auto idle = Deliver_Both();
  EXPECT_TRUE(idle.first) << "an idle program shows the message";
  EXPECT_TRUE(idle.second) << "an idle program opens the window";
  EXPECT_TRUE(Form1_Idle(false));
  for (const Busy_State& s : states) {
    const Int16 kept = *s.flag;
    *s.flag = s.value;
    const auto acted = Deliver_Both();
    EXPECT_EQ(acted.first, !s.blocks_request) << s.name;
    EXPECT_EQ(acted.second, !s.blocks_request) << s.name;
    EXPECT_EQ(Form1_Idle(false), !s.blocks_activation) << s.name;
    *s.flag = kept;
    EXPECT_TRUE(Posted_Form1_Messages().empty()) << s.name << ": a dropped request is not kept for later";
  }
  // A request is dropped while the first worksheet window is hidden; the refresh does not ask.
  gWindowRecords(1).Hidden = basic::True;
  const auto hidden = Deliver_Both();
  EXPECT_FALSE(hidden.first);
  EXPECT_FALSE(hidden.second);
  EXPECT_TRUE(Form1_Idle(false));
}

}  // namespace

namespace {

// A second start that could not reach this copy leaves its command line in the settings' hand-over
// slot and tells the user to switch to the running copy; the activation takes it, whether or not the
// activation refresh runs, and only once the program has started.
TEST_F(Hidden_Form, AnActivationTakesTheRequestASecondStartLeftInTheSlot) {
  std::string slot;
  Start_Up_Request_Hooks().read = [&slot] { return slot; };
  Start_Up_Request_Hooks().clear = [&slot] { slot.clear(); };
  struct Case {
    const char* what;
    Int16* flag;
    Int16 value;
    bool taken;
  } cases[] = {
      {"an idle program", nullptr, 0, true},
      {"no watch window (no refresh)", &gWatchShown, 0, true},
      {"the program still starting", &gMainLoading, basic::True, false},
  };
  for (const Case& c : cases) {
    gOpenWorksheet = 0;
    slot = "/GOTOWS(" + std::to_string(kWagesWs) + ")";
    Int16 kept = 0;
    if (c.flag) kept = std::exchange(*c.flag, c.value);
    Form1_Activated();
    if (c.flag) *c.flag = kept;
    EXPECT_EQ(gOpenWorksheet == kWagesWs, c.taken) << c.what;
    EXPECT_EQ(slot.empty(), c.taken) << c.what << ": a request is taken once";
  }
  // An empty slot: nothing happens.
  slot.clear();
  gOpenWorksheet = 0;
  Form1_Activated();
  EXPECT_EQ(gOpenWorksheet, 0);
  Start_Up_Request_Hooks() = Start_Up_Request_Ops{};
}

}  // namespace
