// The passive losses worksheet (15) and the rental real estate allowance worksheet (86) in a plan
// whose activities are none passive, and the partnership results worksheet (82) in one without a
// publicly traded partnership: the open of the plan's file empties them, so the plan keeps
// nothing there. Amounts typed on 86 from the worksheet list before such an activity go when the
// activity is opened from the Individual Activities window (the window goes by that road without
// its close), and the worksheet list no longer offers either worksheet, so that the plan saved is
// the plan opened from its file in a new program.
#include <gtest/gtest.h>

#include <algorithm>

#include "fuzz/plan_generator.h"
#include "kvwin/common/KVWINDOW.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"
#include "tests/kvwin/files_roundtrip/typed_activity.h"

namespace {

using new_program::In_New_Program;

bool Listed_Now(basic::Int16 ws) {
  const std::vector<basic::Int16> listed = plan_generator::Listed_Worksheets();
  return std::find(listed.begin(), listed.end(), ws) != listed.end();
}

// Amounts typed on worksheet 86 opened from the worksheet list, then an activity typed and
// opened, passive or not, and the plan saved to `path` with the activity's window open: its
// tables' text, or a failure when worksheet 86 does not hold `kept` in row 4 after the opening
// (with its window open when it holds it, and closed when not).
std::string Allowance_Entries_Then_Activity(const std::string& path, bool passive, double kept) {
  return In_New_Program([&] {
    using namespace plan_generator;
    if (!Listed_Now(86)) return std::string("#failed\nworksheet 86 not in the worksheet list\n");
    if (!Open_Window(86)) return std::string("#failed\nworksheet 86 did not open\n");
    Go(2, 1);
    Type("-300{ENTER}");
    Go(4, 1);
    Type("-25000{ENTER}");
    if (frmWsTemplate* w = Active_Ws_Form()) Commit_Cell_Entry(*w);
    if (gCellValues(86, 4, 1) != -25000) return std::string("#failed\nrow 4 of worksheet 86 not typed\n");
    const std::string opened = typed_activity::Type_And_Open("Royalty", passive, passive ? 84 : 64, true);
    if (!opened.empty()) return "#failed\n" + opened + "\n";
    if (gCellValues(86, 4, 1) != kept)
      return "#failed\nrow 4 of worksheet 86 holds " + std::to_string(gCellValues(86, 4, 1)) + "\n";
    basic::Int16 slot = 0;
    Find_Ws_Window(86, slot);
    if ((slot != 0) != (kept != 0)) return std::string("#failed\nthe window of worksheet 86 ") + (slot ? "open\n" : "closed\n");
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
}

TEST(Passive_Worksheets, AllowanceAmountsGoWhenANonpassiveActivityOpensAndStayWithAPassiveOne) {
  new_program::Start();
  struct Case {
    bool passive;
    double kept;  // worksheet 86 row 4, column 1, after the activity opened
    const char* file;
  } cases[] = {{false, 0, "/plans/ALLOW86N.KV"}, {true, -25000, "/plans/ALLOW86P.KV"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passive ? "passive" : "nonpassive");
    const std::string path = new_program::Folder() + c.file;
    const std::string built = Allowance_Entries_Then_Activity(path, c.passive, c.kept);
    ASSERT_EQ(new_program::Failure_Of(built), "");
    EXPECT_EQ(reopened_plan::Differences(built, path, {"gCellValues", "gWorksheetInUse", "gRowTypes"}), "");
  }
}

// A publicly traded partnership typed into the next row of the Individual Activities window: its
// PTP answer Yes and its id, the other answers No where they apply; then opened.
std::string Type_And_Open_Partnership(const std::string& description) {
  return typed_activity::Type_And_Open_Answering(
      description, 9,
      [](basic::Int16 col, basic::Int16 row) -> std::string {
        using namespace plan_generator;
        return col == 9                                                   ? "A"
               : col == 8                                                 ? "Yes"
               : gActivityFlags(row, Activity_Flag_Of_Column(col)) < 0 ? "N/A"
                                                                        : " No";
      },
      0, true);
}

// Which of worksheets 15, 86 (passive activities) and 82 (partnerships) the worksheet list
// offers: all three without activities; with activities those that one of them needs, for a
// plan whose file opens with the others emptied.
TEST(Passive_Worksheets, TheWorksheetListOffersThemWhereThePlanMayKeepAmountsThere) {
  new_program::Start();
  enum Kind { Nonpassive, Passive, Partnership };
  struct Case {
    const char* what;
    std::vector<Kind> activities;  // each typed and opened, its window left open
    const char* listed;
  } cases[] = {
      {"no activity", {}, "15 86 82"},
      {"a nonpassive activity", {Nonpassive}, ""},
      {"a passive activity", {Passive}, "15 86"},
      {"a nonpassive and a passive activity", {Nonpassive, Passive}, "15 86"},
      {"a partnership", {Partnership}, "82"},
      {"a passive activity and a partnership", {Passive, Partnership}, "15 86 82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string shown = In_New_Program([&] {
      int n = 0;
      for (Kind k : c.activities) {
        const std::string description = "Activity " + std::to_string(++n);
        const std::string why = k == Partnership ? Type_And_Open_Partnership(description)
                                                 : typed_activity::Type_And_Open(description, k == Passive,
                                                                                 k == Passive ? 84 : 64, true);
        if (!why.empty()) return "#failed\n" + why + "\n";
      }
      std::string listed;
      for (basic::Int16 ws : {15, 86, 82})
        if (Listed_Now(ws)) listed += (listed.empty() ? "" : " ") + std::to_string(ws);
      return listed;
    });
    ASSERT_EQ(new_program::Failure_Of(shown), "");
    EXPECT_EQ(shown, c.listed);
  }
}

}  // namespace
