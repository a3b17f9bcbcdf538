#include "kvwin/specs/KVSTATESCH.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/specs/KVSCHEDED.h"
#include "kvwin/specs/KVSPECDLG.h"
#include "kvwin/startup/KVSTARTVARS.h"
#include "platform/forms/forms.h"
#include "tests/kvwin/specs/spec_fixture.h"

namespace {

class Schedule_List : public Spec_Fixture {
 protected:
  void SetUp() override {
    Spec_Fixture::SetUp();
    forms::Reset_Forms_Runtime();
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    Shown_Message_Answer() = 1;
    gSpecAltered(1) = gSpecAltered(2) = 0;
    gChangedSinceBackup = 0;
    gProgramYear = 2018;
    gSpecSlot = 1;
  }
  void TearDown() override {
    dialog.reset();
    Record_Shown_Messages(false);
    forms::Reset_Forms_Runtime();
    Spec_Fixture::TearDown();
  }
  // Schedule s of slot 1: year, tax type, filing status, and one bracket whose limit tells the
  // schedules apart after they moved.
  void schedule(Int16 s, Int16 year, Int16 type, Int16 status, double limit = 0, Int16 slot = 1) {
    gSchedYear(slot, s) = year;
    gSchedTaxType(slot, s) = type;
    gSchedFilingStatus(slot, s) = status;
    gSchedBracketCounts(slot, s) = 1;
    gSchedBrackets(slot)(s, 1, 1) = limit;
  }
  State_Schedules& open() {
    dialog = std::make_unique<State_Schedules>();
    dialog->show_editor = [this](Int16 s, const std::string&, const std::string&, const std::string&,
                                 const std::string&) { edited.push_back(s); };
    dialog->Load();
    forms::Drain_Keys();
    return *dialog;
  }
  void key(Int16 vk, Int16 shift = 0) {
    dialog->State_Spr.Key_Input(vk, shift, 0);
    forms::Drain_Keys();
  }
  void click(Int32 col, Int32 row) {
    dialog->Click(col, row);
    forms::Drain_Keys();
  }
  void type(const std::string& text) {
    for (char c : text) dialog->State_Spr.Key_Input(0, 0, static_cast<Int16>(static_cast<unsigned char>(c)));
    forms::Drain_Keys();
  }
  std::string row(Int32 r) const {
    std::string out;
    for (Int32 c = 0; c <= 4; ++c) out += (c ? "|" : "") + dialog->Text(c, r);
    return out;
  }
  std::vector<Int16> messages() const {
    std::vector<Int16> v;
    for (auto& m : Shown_Message_Log()) v.push_back(m.first);
    return v;
  }
  std::unique_ptr<State_Schedules> dialog;
  std::vector<Int16> edited;
};

TEST_F(Schedule_List, FilingStatusesOverlapAsTheTableOfTheTenCodesSays) {
  // X marks an overlap, rows and columns the codes 1-10 (Single .. Single-Separate-Head).
  const char* kTable[10] = {
      "X.....X.XX", ".X....XX..", "..X...X.XX", "...X..XX.X", "....X.....",
      ".....X....", "XXXX..XXXX", ".X.X..XX.X", "X.X...X.XX", "X.XX..XXXX",
  };
  for (Int16 g = 1; g <= 10; ++g)
    for (Int16 f = 1; f <= 10; ++f)
      EXPECT_EQ(State_Schedules::Filing_Statuses_Overlap(Spec_Filing_Status_Text(g), Spec_Filing_Status_Text(f)),
                kTable[g - 1][f - 1] == 'X')
          << Spec_Filing_Status_Text(g) << " / " << Spec_Filing_Status_Text(f);
  EXPECT_TRUE(State_Schedules::Filing_Statuses_Overlap("", "All-Individual"));
  EXPECT_TRUE(State_Schedules::Filing_Statuses_Overlap("", ""));
}

TEST_F(Schedule_List, LoadListsTheSchedulesUpToTheFirstEmptyOne) {
  schedule(1, 2017, 1, 2, 100);
  schedule(2, 2018, 2, 7, 200);
  schedule(4, 2018, 1, 1, 400);  // after an empty schedule 3: not shown
  gSchedDescription(1, 2) = "AMT";
  open();
  EXPECT_EQ(dialog->Schedule_Count, 2);
  EXPECT_EQ(row(1), "1 *|2017|Regular|Joint|");
  EXPECT_EQ(row(2), "2 *|2018|Minimum|All-Individual|AMT");
  EXPECT_EQ(row(12), "12 \xB7||||");
  EXPECT_EQ(dialog->caption, "Resident State Schedules");
  EXPECT_EQ(dialog->help_topic, 13202);
  // Close stores rows 1 and 2 only.
  gSchedYear(1, 4) = 2018;
  dialog->State_Spr.SetText(4, 1, "Changed");
  EXPECT_TRUE(dialog->Close());
  EXPECT_EQ(gSchedDescription(1, 1), "Changed");
  EXPECT_EQ(gSchedYear(1, 4), 2018);
  EXPECT_TRUE(messages().empty());
}

TEST_F(Schedule_List, RowChecksGuardAMoveToAnotherRow) {
  struct Case {
    const char* name;
    const char* year;
    Int16 type, status;  // of schedule 2 (the row left); schedule 1 is 2017 Regular Joint
    Int16 message;
    const char* parameter;
    Int32 stays_on;  // the row the cursor is kept on
  } cases[] = {
      {"Overlap", "2017", 1, 8, 676, "^11 & 2.", 1},  // Joint-Head overlaps Joint: row 1 cannot be left
      {"OtherTaxType", "2017", 2, 2, 0, "", 1},        // Minimum and Regular do not meet
      {"OtherYear", "2018", 1, 2, 0, "", 1},
      {"TooEarly", "1983", 1, 2, 185, "^12", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Shown_Message_Log().clear();
    schedule(1, 2017, 1, 2);
    schedule(2, 2018, c.type, c.status);
    open();
    dialog->State_Spr.SetText(1, 2, c.year);
    click(1, 2);
    click(1, 1);
    if (c.message == 0) {
      EXPECT_TRUE(messages().empty());
      EXPECT_EQ(dialog->Current_Row(), 1);
    } else {
      ASSERT_EQ(messages(), std::vector<Int16>{c.message});
      EXPECT_EQ(Shown_Message_Log()[0].second, c.parameter);
      EXPECT_EQ(dialog->Current_Row(), c.stays_on);
    }
  }
}

TEST_F(Schedule_List, ANewRowNeedsItsTaxTypeAndFilingStatusAndThenOpensTheEditor) {
  schedule(1, 2017, 1, 2);
  open();
  key(grid::vkDown);  // the new row 2: its year is the program's year
  EXPECT_EQ(dialog->Current_Row(), 2);
  EXPECT_EQ(dialog->Text(1, 2), "2018");
  key(grid::vkUp);  // nothing but the default year: the row is dropped
  EXPECT_EQ(dialog->Current_Row(), 1);
  EXPECT_EQ(dialog->Text(1, 2), "");
  EXPECT_TRUE(messages().empty());
  // With a tax type but no filing status, a move away names the missing status and opens its list.
  key(grid::vkDown);
  key(grid::vkRight);  // the tax type: its list opens on the first item
  EXPECT_TRUE(dialog->List_Open());
  EXPECT_EQ(dialog->Text(2, 2), "Regular");
  click(1, 1);
  ASSERT_EQ(messages(), std::vector<Int16>{187});
  EXPECT_EQ(dialog->Current_Col(), 3);
  EXPECT_EQ(dialog->Text(3, 2), "Single");  // its list opened on the first item
  key(grid::vkDown);                         // the next item
  EXPECT_EQ(dialog->Text(3, 2), "Joint");
}

TEST_F(Schedule_List, ACompleteNewRowBecomesAScheduleWithOneZeroBracket) {
  schedule(1, 2017, 1, 2);
  open();
  key(grid::vkDown);
  dialog->State_Spr.SetText(2, 2, "Regular");
  dialog->State_Spr.SetText(3, 2, "Single");
  key(grid::vkDown);
  ASSERT_EQ(messages(), std::vector<Int16>{677});
  EXPECT_EQ(Shown_Message_Log()[0].second, "^12");
  EXPECT_EQ(edited, std::vector<Int16>{2});
  EXPECT_EQ(dialog->Schedule_Count, 2);
  EXPECT_EQ(gSchedBracketCounts(1, 2), 1);
  EXPECT_EQ(row(2).substr(0, 3), "2 *");
  EXPECT_EQ(dialog->Current_Row(), 3);  // Edit ends with Down to the year of the next row
  EXPECT_TRUE(dialog->Close());
  EXPECT_EQ(gSchedYear(1, 2), 2018);
  EXPECT_EQ(gSchedFilingStatus(1, 2), 1);
}

TEST_F(Schedule_List, InsertAndDeleteMoveTheSchedulesWithTheirBrackets) {
  for (Int16 s = 1; s <= 5; ++s) schedule(s, 2017, 1, 1, s * 100.0);
  for (Int16 s = 1; s <= 5; ++s) gSchedYear(1, s) = static_cast<Int16>(2010 + s);
  open();
  click(1, 3);
  dialog->Insert();
  forms::Drain_Keys();
  EXPECT_EQ(dialog->Schedule_Count, 6);
  EXPECT_EQ(gSchedBracketCounts(1, 3), 1);
  EXPECT_EQ(gSchedBrackets(1)(3, 1, 1), 0);
  for (Int16 s = 4; s <= 6; ++s) EXPECT_EQ(gSchedBrackets(1)(s, 1, 1), (s - 1) * 100.0) << s;
  EXPECT_EQ(row(3), "3 *|2018|||");  // blank, with the program's year once the cursor is in it
  EXPECT_EQ(row(4), "4 *|2013|Regular|Single|");
  EXPECT_EQ(row(7).substr(0, 3), "7 \xB7");
  EXPECT_EQ(gSpecAltered(1), basic::True);
  // The blank schedule must be completed before the cursor leaves it.
  click(1, 1);
  EXPECT_EQ(messages(), std::vector<Int16>{186});
  // Delete answered Cancel changes nothing; OK moves schedule 4's brackets to 3 and so on.
  Shown_Message_Log().clear();
  Shown_Message_Answer() = 2;
  dialog->Delete();
  EXPECT_EQ(dialog->Schedule_Count, 6);
  Shown_Message_Answer() = 1;
  dialog->Delete();
  forms::Drain_Keys();
  EXPECT_EQ(messages(), (std::vector<Int16>{678, 678}));
  EXPECT_EQ(dialog->Schedule_Count, 5);
  EXPECT_EQ(gSchedBrackets(1)(3, 1, 1), 300);
  EXPECT_EQ(gSchedBracketCounts(1, 6), 0);
  EXPECT_EQ(row(3), "3 *|2013|Regular|Single|");
  // A full list refuses Insert.
  for (Int16 s = 1; s <= 100; ++s) schedule(s, static_cast<Int16>(1984 + s), 1, 1);
  Shown_Message_Log().clear();
  open();
  dialog->Insert();
  EXPECT_EQ(messages(), std::vector<Int16>{679});
  EXPECT_EQ(Shown_Message_Log()[0].second, "^1100");
  EXPECT_EQ(dialog->Schedule_Count, 100);
}

TEST_F(Schedule_List, CloseDropsAYearOnlyRowAndRefusesAnIncompleteOne) {
  schedule(1, 2017, 1, 2);
  open();
  key(grid::vkDown);
  EXPECT_TRUE(dialog->Close());  // only the default year: closes, the row is dropped
  EXPECT_EQ(gSchedBracketCounts(1, 2), 0);
  open();
  dialog->State_Spr.SetText(3, 1, "");  // schedule 1 without its filing status
  EXPECT_FALSE(dialog->Close_Box());
  EXPECT_EQ(messages(), std::vector<Int16>{187});
  EXPECT_FALSE(dialog->closed);
}

TEST_F(Schedule_List, ANonresidentListTakesYearsFrom1996) {
  gSpecSlot = 2;
  schedule(1, 2017, 1, 2, 0, 2);
  open();
  EXPECT_EQ(dialog->caption, "Nonresident State Schedules");
  EXPECT_EQ(dialog->help_topic, 14202);
  dialog->State_Spr.SetText(1, 1, "1995");
  EXPECT_TRUE(dialog->Year_Too_Early());
  dialog->State_Spr.SetText(1, 1, "1996");
  EXPECT_FALSE(dialog->Year_Too_Early());
  dialog->State_Spr.SetText(1, 1, "");
  EXPECT_FALSE(dialog->Year_Too_Early());
}

TEST_F(Schedule_List, TheEditButtonEditsTheBracketsOfTheRowInTheEditor) {
  schedule(1, 2017, 1, 2, 0);
  gSchedBrackets(1)(1, 1, 2) = 3;
  open();
  std::string editor_caption;
  dialog->show_editor = [&](Int16 s, const std::string& year, const std::string& type, const std::string& status,
                            const std::string& description) {
    Schedule_Editor editor;
    editor.Open(1, s, year, type, status, description);
    forms::Drain_Keys();
    editor_caption = editor.caption + " / " + editor.year_label + " / " + editor.filing_label;
    editor.Schedule_Spr.set_EditMode(false);
    for (char c : std::string("5000")) editor.Schedule_Spr.Key_Input(0, 0, c);
    editor.Schedule_Spr.Key_Input(grid::vkDown, 0, 0);  // a second bracket
    forms::Drain_Keys();
    editor.Schedule_Spr.set_EditMode(false);
    editor.Schedule_Spr.Key_Input(grid::vkRight, 0, 0);  // its percent
    forms::Drain_Keys();
    editor.Schedule_Spr.Key_Input(0, 0, '6');
    EXPECT_TRUE(editor.Close_Command());
  };
  dialog->Edit();
  EXPECT_EQ(editor_caption, "Resident Schedule 1: Regular Tax / Year: 2017 / Filing Status: Joint");
  EXPECT_EQ(gSchedBracketCounts(1, 1), 2);
  EXPECT_EQ(gSchedBrackets(1)(1, 1, 1), 5000);
  EXPECT_EQ(gSchedBrackets(1)(1, 2, 3), 150);  // 5,000 x 3 %
  EXPECT_EQ(gSchedBrackets(1)(1, 2, 2), 6);
}

// Every specification the program ships can be looked at in the schedule list and left again:
// no two of its schedules of one year and tax type serve a common filing status, whichever row
// the cursor stands on when the user closes the list. A state whose filing status for a surviving
// spouse is another status's gives that status's schedule the spouse and no schedule of its own.
TEST_F(Schedule_List, EveryShippedSpecificationClosesFromEveryRow) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(KV_TEST_BIN_DIR)) {
    const std::string n = e.path().filename().string();
    if (n.size() > 3 && (n.ends_with(".ST") || n.ends_with(".NR"))) names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  ASSERT_GT(names.size(), 80u) << "the issued specifications beside the program";
  std::vector<std::string> refused;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(KV_TEST_BIN_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    for (Int16 s = 1; s <= 2; ++s) Clear_State_Spec_Schedules(s);
    // The program that ships them reads them: their header carries its version.
    gProgramVersion = text.str().substr(2, text.str().find(' ') - 2);
    read_spec(text.str(), name);
    ASSERT_EQ(gLoadFailed, 0);
    gSpecSlot = name.ends_with(".NR") ? 2 : 1;
    Int16 count = 0;
    while (count < 100 && gSchedBracketCounts(gSpecSlot, static_cast<Int16>(count + 1)) != 0) ++count;
    if (count == 0) continue;  // New York's own rules carry its rates
    for (Int16 r = 1; r <= count; ++r) {
      Shown_Message_Log().clear();
      open();
      dialog->Enter_Schedule_Cell(1, r);
      forms::Drain_Keys();
      const bool closed = dialog->Close();
      forms::Drain_Keys();
      if (!closed || !messages().empty())
        refused.push_back(name + " row " + std::to_string(r) + " (" + std::to_string(gSchedYear(gSpecSlot, r)) +
                          ", " + Spec_Filing_Status_Text(gSchedFilingStatus(gSpecSlot, r)) + "): " +
                          (messages().empty() ? "stays open" : "message " + std::to_string(messages()[0]) + " " +
                                                                   Shown_Message_Log()[0].second));
      dialog.reset();
    }
  }
  std::string all;
  for (const auto& r : refused) all += r + "\n";
  EXPECT_TRUE(refused.empty()) << all;
}

}  // namespace
