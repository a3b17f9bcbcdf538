// Opening a window by its number: which numbers may open now, the refusal messages, the
// worksheets that exclude each other, the activation question and the follow-ups of a few numbers.

#include <functional>
#include "tests/common/case_name.h"
#include <string>
#include <vector>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVITEMWS.h"  // gActivityViewFlags
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVMSGBOX.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/model/KVWSTREE.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "tests/kvwin/windows/fake_screen.h"

using basic::Int16;

namespace {

class OpenByNumberTest : public ChildWindowsTest {
 protected:
  std::vector<std::string> calls;  // the services called, in order
  void SetUp() override {
    ChildWindowsTest::SetUp();
    gInitialized = -1;
    gCalcsOn = -1;
    gSpecYears.ReDim({{1, 20}});
    gSpecYears(1) = 2018, gSpecYears(2) = 2018;
    gColumnCount = 3;
    gCellValues.ReDim({{1, 1}, {1, 1}, {1, 40}});
    gFirstYear = 2016, gNumYears = 3;
    Record_Shown_Messages(true);
    Shown_Message_Answer() = 1;
    Open_Window_Services& s = Open_Window_Services_In_Use();
    auto log = [this](std::string what) { calls.push_back(std::move(what)); };
    s.activate = [log](Int16 w) {
      log("activate " + std::to_string(w));
      gWorksheetInUse(w) = -1;
    };
    s.take_out_of_use = [log](Int16 w) {
      log("out of use " + std::to_string(w));
      gWorksheetInUse(w) = 1;
      gAffectedWorksheets.Clear();
      if (w == 168) gAffectedWorksheets.Append(169);
    };
    s.clear_cells = [log](Int16 w) { log("clear " + std::to_string(w)); };
    s.load_watch_list = [log](Int16 w) { log("watch " + std::to_string(w)); };
    s.rebuild_worksheet_list = [log] { log("rebuild list"); };
    s.show_activities_form = [log] { log("activities form"); };
    s.show_analyzer_form = [log] { log("analyzer form"); };
    s.enter_spec_mode = [log](Int16 slot) { log("spec mode " + std::to_string(slot)); };
    s.warn_refund_adjustments = [log] { log("refund warning"); };
  }
  void TearDown() override {
    Open_Window_Services_In_Use() = Open_Window_Services{};
    Record_Shown_Messages(false);
    Shown_Message_Log().clear();
    gInitialized = 0;
    gSpecYears = basic::Array1<Int16>();
    gCellValues = basic::Array3<double>();
    gResStateWsList.Clear();
    gCalcsOn = -1, gSpecMode = 0, gSpecSlot = 0;
    gColumnCount = 0, gFirstYear = 0, gNumYears = 0, gSavedWindowCount = 0, gDontRepeatCapgains03Msg = 0;
    gPlanTouched = 0;
    gActivitiesOpenMode = 0;
    ChildWindowsTest::TearDown();
  }
  std::vector<Int16> Messages() const {
    std::vector<Int16> n;
    for (auto& [number, text] : Shown_Message_Log()) n.push_back(number);
    return n;
  }
  std::string Parameter(size_t i = 0) const { return Shown_Message_Log().at(i).second; }
  // A text with {n} put for the title of worksheet n.
  static std::string With_Titles(std::string text) {
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{')) {
      const size_t end = text.find('}', at);
      Int16 n = static_cast<Int16>(std::stoi(text.substr(at + 1, end - at - 1)));
      text.replace(at, end - at + 1, Ws_Title(n));
    }
    return text;
  }
};

// Each row: what the plan is like, the number opened, the message shown (0 none) and its text,
// and whether a worksheet window opened.
struct Admission_Case {
  const char* name;
  std::function<void()> plan;
  Int16 number;
  Int16 message;
  const char* parameter;
  bool opens;
};

void PrintTo(const Admission_Case& c, std::ostream* os) { Print_Case_Name(c.name, os); }

class AdmissionTest : public OpenByNumberTest, public ::testing::WithParamInterface<Admission_Case> {};

TEST_P(AdmissionTest, RefusesWithItsMessageAndGoesBackToTheActiveWindow) {
  const Admission_Case& c = GetParam();
  Open_Window_By_Number(1);
  const int focuses = screen.at(1).focuses;
  c.plan();
  Shown_Message_Log().clear();
  const Int16 slot = Open_Window_By_Number(c.number);
  if (c.message == 0) {
    EXPECT_TRUE(Shown_Message_Log().empty());
  } else {
    ASSERT_EQ(Messages(), std::vector<Int16>{c.message});
    EXPECT_EQ(Parameter(), c.parameter);
  }
  EXPECT_EQ(slot != 0, c.opens);
  if (!c.opens) {
    EXPECT_EQ(gOpenWorksheet, 0);
    EXPECT_EQ(gActiveWindow, 1);
    EXPECT_GT(screen.at(1).focuses, focuses);  // the window it came from has the focus back
    EXPECT_EQ(Find_Open_Window(c.number), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, AdmissionTest,
    ::testing::Values(
        Admission_Case{"SummaryWithCalculationsOff", [] { gCalcsOn = 0; }, -1, 656, "", false},
        Admission_Case{"WatchListWithCalculationsOff", [] { gCalcsOn = 0; }, -5, 0, "", true},
        Admission_Case{"SummaryWithCalculationsOn", [] {}, -1, 0, "", true},
        Admission_Case{"ResidentWorksheetWithoutSpecification",
                       [] {
                         gResStateWsList.Append(150);
                         gSpecYears(1) = 0;
                       },
                       150, 114, "^1resident^2Resident", false},
        Admission_Case{"ResidentWorksheetWithSpecification", [] { gResStateWsList.Append(150); }, 150, 0, "", true},
        Admission_Case{"MinorChildWorksheetInAnotherAnalysis", [] { gMinorChildAnalysis = 0; }, 12, 178, "", false},
        Admission_Case{"WorksheetFortyWithoutThirteen", [] { gWorksheetInUse(13) = 1; }, 40, 342, "", false},
        // Filing status 6 (Estate) in the third column.
        Admission_Case{"ItemizedDeductionsWithAnEstateColumn", [] { gCellValues(1, 1, 3) = 6; }, 13, 44, "", false},
        Admission_Case{"ItemizedDeductionsBeyondTheLastColumn",
                       [] {
                         gCellValues(1, 1, 3) = 6;
                         gColumnCount = 2;
                       },
                       13, 0, "", true},
        Admission_Case{"ItemizedDeductionsForSingleFilers", [] { gCellValues(1, 1, 3) = 1; }, 13, 0, "", true}),
    [](const ::testing::TestParamInfo<Admission_Case>& i) { return std::string(i.param.name); });

TEST_F(OpenByNumberTest, UnavailableFormsNameTheirYearsAndRebuildTheList) {
  Open_Window_By_Number(1);
  gX4868Year = 2018, gEsYear = 2019, gW4Year = 2019;
  gWorksheetInUse(32) = 1, gWorksheetInUse(185) = 1;  // neither form applies
  gCellValues(1, 1, 1) = 1;                          // a single filer: the form is the 1040-ES
  Shown_Message_Log().clear();
  calls.clear();
  EXPECT_EQ(Open_Window_By_Number(-8), 0);
  EXPECT_EQ(Open_Window_By_Number(-2), 0);
  EXPECT_EQ(Open_Window_By_Number(-7), 0);
  ASSERT_EQ(Messages(), (std::vector<Int16>{316, 316, 321}));
  EXPECT_EQ(Parameter(0), "^14868^22018");  // "The 4868 form for 2018 is not available ..."
  EXPECT_EQ(Parameter(1), "^11040-ES^22019");
  EXPECT_EQ(Parameter(2), "^12019 or 2020");
  EXPECT_EQ(calls, (std::vector<std::string>{"rebuild list", "rebuild list", "rebuild list"}));
  EXPECT_EQ(g4868WindowState + g1040esWindowState + gW4WindowState, 0);
  EXPECT_EQ(gActiveWindow, 1);
}

TEST_F(OpenByNumberTest, StateSpecificationModeWithoutYearsRefusesWithoutMovingTheFocus) {
  Open_Window_By_Number(1);
  gSpecMode = 1;
  const int focuses = screen.at(1).focuses;
  for (Int16 slot : {Int16{1}, Int16{2}}) {
    gSpecSlot = slot;
    gSpecYears(slot) = 0;
    Shown_Message_Log().clear();
    EXPECT_EQ(Open_Window_By_Number(150), 0);
    EXPECT_EQ(Messages(), std::vector<Int16>{static_cast<Int16>(slot == 1 ? 718 : 153)});
    EXPECT_EQ(gOpenWorksheet, 0);
  }
  EXPECT_EQ(screen.at(1).focuses, focuses);
  gSpecYears(2) = 2018;
  EXPECT_NE(Open_Window_By_Number(150), 0);
}

TEST_F(OpenByNumberTest, ExcludingWorksheetsAskAndNoKeepsBoth) {
  Open_Window_By_Number(1);
  gWorksheetInUse(168) = -1, gWorksheetInUse(102) = 1;
  calls.clear();
  Shown_Message_Answer() = 7;  // No
  EXPECT_EQ(Open_Window_By_Number(102), 0);
  EXPECT_EQ(Messages(), std::vector<Int16>{831});
  EXPECT_EQ(Parameter(), With_Titles("^1{102}^2{168}"));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(gWorksheetInUse(168), -1);
  EXPECT_EQ(gOpenWorksheet, 0);
}

TEST_F(OpenByNumberTest, ExcludingWorksheetsYesTakesTheOtherTreeAwayAndOpens) {
  Open_Window_By_Number(1);
  gWorksheetInUse(168) = -1, gWorksheetInUse(102) = 1;
  const Int16 sub = Open_Window_By_Number(169);  // a subworksheet of 168, open and active
  ASSERT_NE(sub, 0);
  screen.at(sub).state = 2;
  calls.clear();
  Shown_Message_Answer() = 6;  // Yes
  const Int16 slot = Open_Window_By_Number(102);
  EXPECT_EQ(Messages(), std::vector<Int16>{831});
  EXPECT_EQ(calls, (std::vector<std::string>{"out of use 168", "clear 169", "clear 168", "watch -5", "activate 102",
                                              "watch 102"}));
  EXPECT_EQ(screen.at(sub).unloads, 1);  // its window went, and 102 took the slot
  EXPECT_EQ(slot, sub);
  EXPECT_EQ(screen.at(1).state, 2);          // the main window took the state of the active one
  EXPECT_EQ(gWindowRecords(slot).Worksheet, 102);
  EXPECT_EQ(gActiveWindow, slot);
}

// Each row: the worksheets the activation would change (the check pass), whether remote links
// are met, the answer; the message asked, its text, and whether the window opened.
struct Activation_Case {
  const char* name;
  std::vector<Int16> affected;
  bool links;
  Int16 answer;
  Int16 message;
  const char* parameter;
  bool opens;
};

void PrintTo(const Activation_Case& c, std::ostream* os) { Print_Case_Name(c.name, os); }

class ActivationTest : public OpenByNumberTest, public ::testing::WithParamInterface<Activation_Case> {};

TEST_P(ActivationTest, AsksBeforeEntriesAreReplaced) {
  const Activation_Case& c = GetParam();
  Open_Window_By_Number(1);
  calls.clear();
  gWorksheetInUse(140) = 1;
  Open_Window_Services_In_Use().check_activation = [&](Int16) {
    for (Int16 w : c.affected) gAffectedWorksheets.Append(w);
    gRemoteLinksHit = c.links ? -1 : 0;
  };
  Open_Window_Services_In_Use().activate = [&](Int16 w) { calls.push_back("activate " + std::to_string(w)); };
  Shown_Message_Answer() = c.answer;
  const Int16 slot = Open_Window_By_Number(140);
  if (c.message == 0) {
    EXPECT_TRUE(Shown_Message_Log().empty());
  } else {
    ASSERT_EQ(Messages(), std::vector<Int16>{c.message});
    EXPECT_EQ(Parameter(), With_Titles(c.parameter));
  }
  EXPECT_EQ(slot != 0, c.opens);
  // A cancelled question leaves the worksheet as it was: no entry is replaced.
  EXPECT_EQ(calls.empty() || calls[0] != "activate 140", !c.opens);
  if (!c.opens) EXPECT_EQ(gOpenWorksheet, 0);
  EXPECT_EQ(gAffectedWorksheets.Count(), 0);
}

// In the expected texts {n} stands for the title of worksheet n.
INSTANTIATE_TEST_SUITE_P(
    Questions, ActivationTest,
    ::testing::Values(
        Activation_Case{"NothingReplaced", {}, false, 2, 0, "", true},
        Activation_Case{"OwnRowsOnly", {140}, false, 1, 163, "^1{140}^2^3", true},
        Activation_Case{"OwnRowsCancelled", {140}, true, 2, 163,
                        "^1{140}^2^3  Remote links to these rows will also be deleted.", false},
        Activation_Case{"OwnAndOthers", {140, 20}, false, 1, 190, "^1{140}^2-{20}\r\n^3", true},
        Activation_Case{"OthersOnly", {20, 21}, true, 2, 191,
                        "^1{140}^2-{20}\r\n-{21}\r\n^3  Remote links to these rows will also be deleted.", false}),
    [](const ::testing::TestParamInfo<Activation_Case>& i) { return std::string(i.param.name); });

TEST_F(OpenByNumberTest, FormsAndModesOpenInsteadOfAWorksheetWindow) {
  Open_Window_By_Number(1);
  gActivityCount = 0;
  Open_Window_Services_In_Use().allowed_target_position = [] { return Int16{0}; };
  struct Row {
    Int16 number;
    const char* call;
  } rows[] = {{28, "activities form"}, {44, "activities form"}, {89, "analyzer form"},
              {66, "spec mode 1"},      {123, "spec mode 2"},     {-3, "activities form"}};
  for (const Row& r : rows) {
    calls.clear();
    EXPECT_EQ(Open_Window_By_Number(r.number), 0) << r.number;
    ASSERT_FALSE(calls.empty()) << r.number;
    EXPECT_EQ(calls.back(), r.call) << r.number;
  }
  EXPECT_EQ(gActivitiesOpenMode, 1);  // the K-1 target that is no activity target
  EXPECT_EQ(Count_Visible_Child_Windows(-1), 1);
  // While a saved desktop is restored none of them opens.
  gSavedWindowCount = 2;
  for (const Row& r : rows) {
    calls.clear();
    Open_Window_By_Number(r.number);
    EXPECT_TRUE(calls.empty()) << r.number;
  }
}

TEST_F(OpenByNumberTest, CapitalGainsNoticeOnlyForPlansThatSpan2003) {
  // Each: first year, years, "do not repeat" chosen; whether message 543 shows.
  struct Row {
    Int16 first, years, dont_repeat;
    bool shown;
  } rows[] = {{2001, 5, 0, true}, {2003, 1, 0, true}, {2004, 3, 0, false}, {2000, 3, 0, false}, {2001, 5, -1, false}};
  for (const Row& r : rows) {
    gFirstYear = r.first, gNumYears = r.years, gDontRepeatCapgains03Msg = r.dont_repeat;
    Shown_Message_Log().clear();
    const Int16 slot = Open_Window_By_Number(4);
    EXPECT_EQ(Messages() == std::vector<Int16>{543}, r.shown) << r.first << " " << r.years;
    Unload_Child_Slot(slot);
  }
}

TEST_F(OpenByNumberTest, SpecialFormsOpenOnceAndCountAsOpenWhileShown) {
  Open_Window_By_Number(1);
  std::vector<int> completed;
  Open_Window_Services_In_Use().complete_form_names = [&](int kind) { completed.push_back(kind); };
  Open_Window_By_Number(-8);
  Open_Window_By_Number(-8);
  Open_Window_By_Number(0);
  EXPECT_EQ(screen.specials[k4868Window].loads, 1);
  EXPECT_EQ(screen.specials[kGraphWindow].loads, 1);
  EXPECT_EQ(completed, std::vector<int>{k4868Window});  // the graph has no name fields
  EXPECT_EQ(g4868WindowState, 1);
  EXPECT_EQ(gActiveWindow, 0);
  screen.specials[k4868Window].state = 1;
  Open_Window_By_Number(-8);
  EXPECT_EQ(screen.specials[k4868Window].state, 0);  // brought up out of the minimized state
  EXPECT_EQ(gActiveWindow, -8);
}


TEST_F(OpenByNumberTest, OpeningAWindowOfAFreshPlanLetsItsCalculationNoticesShow) {
  // A plan just made (or erased) has not been worked on: its notices are dropped unseen.
  gPlanTouched = 0;
  gCalcMessageCount = 0;  // as each calculation starts
  STACK_MESG(20);
  Show_Calc_Messages(nullptr);
  EXPECT_TRUE(Shown_Message_Log().empty());
  // A refused window is no work on the plan.
  gCalcsOn = 0;
  Open_Window_By_Number(-1);
  ASSERT_EQ(Messages(), std::vector<Int16>{656});
  EXPECT_EQ(gPlanTouched, 0);
  gCalcsOn = -1;
  Shown_Message_Log().clear();
  // The first window opened is; so is bringing up one already open.
  Open_Window_By_Number(1);
  EXPECT_NE(gPlanTouched, 0);
  gCalcMessageCount = 0;
  STACK_MESG(20);
  Show_Calc_Messages(nullptr);
  EXPECT_EQ(Messages(), std::vector<Int16>{20});
  gPlanTouched = 0;
  Open_Window_By_Number(1);
  EXPECT_NE(gPlanTouched, 0);
  Clear_Calc_Messages();
  gCalcMessageCount = 0;
}

}  // namespace

// One activity item number names two views: item 1's worksheet (window 214, passive activity 2)
// and the K-1 worksheet of nonpassive activity 1 (213 + 1), or the K-1 view of activity 2 itself
// (213 + its first item). An open window is brought up only when it shows the view and the
// activity asked for; another window of the same number is left alone and a window of its own opens.
TEST_F(OpenByNumberTest, AnItemNumberBringsUpOnlyTheWindowOfTheViewAskedFor) {
  gActivityCount = 2;
  auto open_as = [](Int16 kind, Int16 activity) {
    const Int16 slot = Open_Window_By_Number(214);
    gWindowRecords(slot).Kind = kind;
    gWindowRecords(slot).K1_Item = activity;
    gWindowRecords(slot).Activity_Item = 214;
    return slot;
  };
  gActivityViewFlags(0) = 0;
  gCurrentActivity = 2;
  const Int16 item = open_as(1, 2);
  gActivityViewFlags(0) = -1;
  gCurrentActivity = 1;
  const Int16 k1 = open_as(2, 1);
  ASSERT_NE(k1, item);
  struct Row {
    const char* what;
    Int16 k1_view, activity;
    Int16 expected;  // the slot brought up; 0: a window of its own opens
  } rows[] = {
      {"the item worksheet of activity 2", 0, 2, item},
      {"the K-1 worksheet of activity 1", -1, 1, k1},
      {"the K-1 view of activity 2, under its first item's number", -1, 2, 0},
  };
  for (const Row& r : rows) {
    gActivityViewFlags(0) = r.k1_view;
    gCurrentActivity = r.activity;
    const Int16 slot = Open_Window_By_Number(214);
    if (r.expected != 0) {
      EXPECT_EQ(slot, r.expected) << r.what;
    } else {
      EXPECT_NE(slot, item) << r.what;
      EXPECT_NE(slot, k1) << r.what;
      EXPECT_NE(slot, 0) << r.what;
      Unload_Child_Slot(slot);
    }
  }
  gActivityViewFlags(0) = 0;
  gCurrentActivity = 0;
}
