// The math calculator command of the worksheet grid (M): what the calculator is handed, and what
// becomes of the value it hands back, on the rows of the small plan of the fixture.
#include <array>

#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVSTDBAR.h"
#include "kvwin/worksheet/KVCOLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/worksheet/KVCALCTR.h"
#include "tests/kvwin/worksheet/ws_fixture.h"

namespace {

class Calculator_Key : public Ws_Fixture {
 protected:
  void SetUp() override {
    Ws_Fixture::SetUp();
    Beep_Hook() = [this] { ++beeps_; };
    // The calculator as a preparer uses it: it sees the value handed over, then either enters
    // `answer_` or is cancelled (an empty answer).
    Calculator_Window_Hook() = [this] {
      ++opened_;
      handed_ = gCalculatorValue;
      modal_ = gModalCount;
      if (!answer_.empty()) {
        gCalculatorValue = answer_;
        gCalculatorEntered = -1;
      }
    };
  }
  void TearDown() override {
    Calculator_Window_Hook() = nullptr;
    Beep_Hook() = nullptr;
    Ws_Fixture::TearDown();
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> v;
    for (auto& m : Shown_Message_Log()) v.push_back(std::to_string(m.first) + m.second);
    return v;
  }
  int beeps_ = 0, opened_ = 0;
  Int16 modal_ = 0;
  std::string handed_, answer_;
};

}  // namespace

// M on an amount cell hands the calculator the cell's amount without commas; the entered result is
// stored as if typed and the cursor moves on; Cancel changes nothing. A typed entry is stored
// before the calculator opens; an amount too wide for the cell is handed over as stored, not as
// its asterisks; a result with cents on a whole-dollar plan is rounded as the cell shows it.
TEST_F(Calculator_Key, HandsTheCellToTheCalculatorAndStoresWhatComesBack) {
  open(3);
  struct Case {
    double before;
    const char* keys;
    const char* answer;  // "" cancels
    const char* handed;
    double after;
    Int16 column_after;
  } cases[] = {
      {1500, "m", "3000", "1500", 3000, 2},
      {1500, "m", "", "1500", 1500, 1},
      {2000, "250m", "500", "250", 500, 2},
      {123456789, "m", "12", "123456789", 12, 2},
      {10, "m", "-1240.6", "10", -1241, 2},
      {12345, "M", "0", "12345", 0, 2},
  };
  for (const Case& c : cases) {
    Put_Cell_Value(3, 1, 1, c.before);
    Refresh_After_Change(Active_Ws_Form());
    go(1, 1);
    answer_ = c.answer;
    opened_ = 0;
    Shown_Message_Log().clear();
    keys(c.keys);
    EXPECT_EQ(opened_, 1) << c.keys << " " << c.answer;
    EXPECT_EQ(handed_, c.handed) << c.before;
    EXPECT_EQ(modal_, 1);
    EXPECT_EQ(gModalCount, 0);
    EXPECT_EQ(Cell_Value(3, 1, 1), c.after) << c.answer;
    EXPECT_EQ(gCurrentColumn, c.column_after) << c.answer;
    EXPECT_EQ(gCurrentCell.Row, 1);
    EXPECT_TRUE(shown().empty()) << shown().front();
  }
  // The stored result is one undo step.
  EXPECT_GE(gUndoHead, 1);
  EXPECT_EQ(beeps_, 0);
}

// Where M does not open the calculator (a date row, the caption column) or where its result is
// not taken (a fed row gives message 119, a calculated row the protected-cell message).
TEST_F(Calculator_Key, RefusesRowsThatTakeNoResult) {
  open(1);
  struct Case {
    Int16 window, row, column;
    int opened;
    const char* message;  // "" none
    int beeps;
  } cases[] = {
      {1, 3, 1, 1, "119", 1},                      // income less adjustments is fed by worksheet 3
      {1, 5, 1, 1, "267^1calculated cell", 0},     // adjusted gross income is calculated
      {3, 14, 1, 0, "", 1},                        // a date row: M is no digit of a date
      {3, 1, 0, 0, "267^1protected caption column", 0},
  };
  for (const Case& c : cases) {
    if (gCurrentCell.Worksheet != c.window) open(c.window);
    const double before = Cell_Value(c.window, c.row, 1);
    go(c.row, c.column);
    answer_ = "77";
    opened_ = beeps_ = 0;
    Shown_Message_Log().clear();
    keys("m");
    EXPECT_EQ(opened_, c.opened) << c.window << "/" << c.row;
    if (*c.message) {
      ASSERT_FALSE(shown().empty()) << c.window << "/" << c.row;
      EXPECT_EQ(shown().back(), c.message);
    } else {
      EXPECT_TRUE(shown().empty()) << shown().front();
    }
    EXPECT_EQ(beeps_, c.beeps) << c.window << "/" << c.row;
    EXPECT_EQ(Cell_Value(c.window, c.row, 1), before);
  }
}

// ---- entries in a K-1 window -------------------------------------------------------------------------

#include "kvwin/activities/KVK1.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/worksheet/KVWINREG.h"

namespace {

// The income worksheet's window standing in for a K-1 window: its wages row takes positive
// amounts only (code "C"), its interest row negative amounts only ("-").
class K1_Window_Entry : public Ws_Fixture {
 protected:
  void SetUp() override {
    Ws_Fixture::SetUp();
    saved_ = {gMessages(408), gMessages(409)};
    gMessages(408) = "1,0,0,0,0,Ordinary business income";
    gMessages(409) = "1,0,0,0,0,Interest income";
    gK1RowCodes = "C-";
    frmWsTemplate& f = open(3);
    gWindowRecords(f.Slot()).Kind = 2;
    for (Int16 c = 1; c <= 3; ++c) {
      Put_Cell_Value(3, 1, c, 0.0);
      Put_Cell_Value(3, 2, c, 0.0);
    }
    Refresh_After_Change(&f);
  }
  void TearDown() override {
    gMessages(408) = saved_[0];
    gMessages(409) = saved_[1];
    gK1RowCodes.clear();
    Ws_Fixture::TearDown();
  }
  std::vector<std::string> notices() const {
    std::vector<std::string> v;
    for (auto& m : Shown_Message_Log())
      if (m.first == 289) v.push_back(m.second);
    return v;
  }
  std::array<std::string, 2> saved_;
};

}  // namespace

// An amount typed with the sign its line does not take is stored with the other sign, shown so,
// and the line is named once; auto copy fits the sign before it copies.
TEST_F(K1_Window_Entry, TypedAmountsTakeTheSignOfTheirLine) {
  struct Case {
    Int16 row;
    const char* keys;
    double first, second;  // the row's first two years after the keys
    const char* notice;     // "" none
    const char* shown;      // the first year's cell
  } cases[] = {
      {1, "-500{ENTER}", 500, 0, "^1Ordinary business income^2positive", "500  "},
      {1, "500{ENTER}", 500, 0, "", "500  "},
      {2, "500{ENTER}", -500, 0, "^1Interest income^2negative", "-500  "},
      {2, "-40{ENTER}", -40, 0, "", "-40  "},
      {1, "-7a", 7, 7, "^1Ordinary business income^2positive", "7  "},
  };
  for (const Case& c : cases) {
    for (Int16 col = 1; col <= 3; ++col) Put_Cell_Value(3, c.row, col, 0.0);
    Refresh_After_Change(Active_Ws_Form());
    go(c.row, 1);
    Shown_Message_Log().clear();
    keys(c.keys);
    EXPECT_EQ(Cell_Value(3, c.row, 1), c.first) << c.keys;
    EXPECT_EQ(Cell_Value(3, c.row, 2), c.second) << c.keys;
    if (*c.notice) {
      EXPECT_EQ(notices(), std::vector<std::string>{c.notice}) << c.keys;
    } else {
      EXPECT_TRUE(notices().empty()) << c.keys;
    }
    EXPECT_EQ(text(*Active_Ws_Form(), 2, c.row + 1), c.shown) << c.keys;
  }
}

// ---- fills mark the plan changed ---------------------------------------------------------------------

namespace {
class Fill_Keys : public Ws_Fixture {};
}  // namespace

// Every command that writes amounts across a row marks the plan changed, so that closing it asks
// to save: a typed amount, auto copy, an increase over the following years, repeat.
TEST_F(Fill_Keys, EveryFillMarksThePlanChanged) {
  frmWsTemplate& w = open(3);
  struct Case {
    Int16 column;
    const char* keys;
    double v2;  // the second year afterwards
  } cases[] = {
      {1, "800{ENTER}", 600},
      {1, "750a", 750},
      {2, "I=10{%}{ENTER}", 550},
      {2, "r", 550},  // repeats the last increase
  };
  for (const Case& c : cases) {
    Put_Cell_Value(3, 2, 1, 500.0);
    Put_Cell_Value(3, 2, 2, 600.0);
    Refresh_After_Change(&w);
    go(2, c.column);
    gPlanChanged = 0;
    gChangedSinceBackup = 0;
    keys(c.keys);
    EXPECT_EQ(Cell_Value(3, 2, 2), c.v2) << c.keys;
    EXPECT_NE(gPlanChanged, 0) << c.keys;
    EXPECT_NE(gChangedSinceBackup, 0) << c.keys;
  }
}

// An increase filled along a positive-only line of the K-1 worksheet: each year's result takes
// the line's sign, and the line is named once for the whole fill.
TEST_F(K1_Window_Entry, AnIncreaseAlongAK1LineKeepsItsSign) {
  title(6, kK1ItemsWs, "Schedule K-1");
  gWorksheetRowCount(kK1ItemsWs) = 2;
  caption(kK1ItemsWs, 1, "Ordinary Business Income", 0, 0);
  caption(kK1ItemsWs, 2, "Interest Income", 0, 0);
  gWorksheetInUse(kK1ItemsWs) = -1;
  Put_Cell_Value(kK1ItemsWs, 1, 1, 50.0);
  frmWsTemplate& k1 = open(kK1ItemsWs);
  activate(k1);
  go(1, 2);
  Shown_Message_Log().clear();
  keys("I=-100a");  // 50 - 100, and again from there: -50 each time, made positive
  EXPECT_EQ(Cell_Value(kK1ItemsWs, 1, 2), 50);
  EXPECT_EQ(Cell_Value(kK1ItemsWs, 1, 3), 50);
  EXPECT_EQ(notices(), std::vector<std::string>{"^1Ordinary business income^2positive"});
}

// The Adjustment layout (as filed, adjustment, adjusted): the adjusted case is the sum of the first
// two; on a negative-only K-1 line a positive sum is cleared and message 167 says which sign went.
TEST_F(K1_Window_Entry, APositiveAdjustedAmountOnANegativeOnlyLineIsCleared) {
  plan(3, 1, 2024);
  gDataLayout = 2;
  Apply_Cases_Years_Layout();
  gK1RowCodes = "-";
  title(6, kK1ItemsWs, "Schedule K-1");
  gWorksheetRowCount(kK1ItemsWs) = 2;
  caption(kK1ItemsWs, 1, "Ordinary Business Income", 0, 0);
  gWorksheetInUse(kK1ItemsWs) = -1;
  frmWsTemplate& k1 = open(kK1ItemsWs);
  activate(k1);
  go(1, 1);
  keys("-100{ENTER}");
  EXPECT_EQ(Cell_Value(kK1ItemsWs, 1, 3), -100);  // the adjusted amount
  Shown_Message_Log().clear();
  go(1, 2);
  keys("250{ENTER}");  // the adjustment column takes either sign
  EXPECT_EQ(Cell_Value(kK1ItemsWs, 1, 3), 0);  // -100 + 250 would be positive: cleared
  ASSERT_FALSE(Shown_Message_Log().empty());
  EXPECT_EQ(Shown_Message_Log().front(),
            (std::pair<Int16, std::string>{167, "^1Ordinary business income^2" +
                                                     Worksheet_Title_With_Item(kK1ItemsWs, gCurrentActivity) +
                                                     "^3positive^4negative"}));
  gDataLayout = 0;
}

// ---- choice cells ------------------------------------------------------------------------------------

namespace {
class Choice_Keys : public Ws_Fixture {};
}  // namespace

// The filing status cell opens as a list (Single, Joint, Separate, Head, Trust, Estate, Qual-Wid,
// stored as 1 to 7): a typed character picks the status whose key it is (S Single, J Joint, M
// Separate for married filing separately, H Head, T, E, Q; a digit the status of that place), any
// other character beeps and changes nothing, F4 and Alt+Down drop the list, and Enter stores the
// status picked.
TEST_F(Choice_Keys, ALetterOrTheListPicksAFilingStatusAndEnterStoresIt) {
  Build_Choice_Tables();
  gRowTypes(1, 1) = rtChoice;
  gWorksheetInUse(21) = 1;  // the status is typed here, not on its subworksheet
  frmWsTemplate& main = open(1);
  grid::SpreadModel& g = main.Grid();
  int dropped = 0;
  struct Case {
    const char* keys;
    double stored;
    int drops;
  } cases[] = {
      {"s{ENTER}", 1, 0},   // S is Single's key, though Separate also begins with S
      {"ss{ENTER}", 1, 0},  // and stays Single
      {"m{ENTER}", 3, 0},   // married filing separately
      {"h{ENTER}", 4, 0},
      {"Q{ENTER}", 7, 0},   // keys in either case
      {"v{ENTER}", 2, 0},   // V is no key of the list: Joint stays
      {"4{ENTER}", 4, 0},   // a digit picks the status of that place: Head
      {"9{ENTER}", 2, 0},   // there is no ninth status
      {"{F4}", 2, 1},
      {"%{DOWN}", 2, 1},
  };
  for (const Case& c : cases) {
    Put_Cell_Value(1, 1, 1, 2.0);
    Refresh_After_Change(&main);
    go(1, 1);
    ASSERT_EQ(g.CellType(), grid::CellTypeComboBox) << c.keys;
    dropped = 0;
    g.Set_Drop_List_Hook([&] { ++dropped; });
    keys(c.keys);
    EXPECT_EQ(Cell_Value(1, 1, 1), c.stored) << c.keys;
    EXPECT_EQ(dropped, c.drops) << c.keys;
  }
  // An item chosen in the dropped list (the control calls Pick_Combo_Item) is stored the same way.
  g.Set_Drop_List_Hook([&] { g.Pick_Combo_Item(6); });
  keys("{F4}{ENTER}");
  EXPECT_EQ(Cell_Value(1, 1, 1), 7);
  g.Set_Drop_List_Hook(nullptr);
  // While the filing status subworksheet (21) is in use the row is filled from there: a typed
  // status is refused with message 54.
  gWorksheetInUse(21) = -1;
  go(1, 1);
  Shown_Message_Log().clear();
  keys("s{ENTER}");
  EXPECT_EQ(Cell_Value(1, 1, 1), 7);
  EXPECT_EQ(messages(), std::vector<Int16>{54});
}

// Clicking from one filing status cell to the next: the list moves with the cursor.
TEST_F(Choice_Keys, TheListGoesWithTheActiveCell) {
  Build_Choice_Tables();
  gRowTypes(1, 1) = rtChoice;
  frmWsTemplate& main = open(1);
  grid::SpreadModel& g = main.Grid();
  go(1, 1);
  const float x = static_cast<float>(g.Col_Left(3) + 60), y = static_cast<float>(g.Row_Top(2) + 60);
  g.Mouse_Press(grid::mbLeft, 0, x, y);
  g.Mouse_Release(grid::mbLeft, 0, x, y);
  EXPECT_EQ(g.ActiveCol(), 3);
  EXPECT_EQ(g.CellAt(3, 2).cell_type, grid::CellTypeComboBox);
  EXPECT_NE(g.CellAt(2, 2).cell_type, grid::CellTypeComboBox);
}

// An amount typed and left by a click on another cell is stored in the cell it was typed into.
TEST_F(Choice_Keys, AClickAwayStoresTheEntryWhereItWasTyped) {
  frmWsTemplate& income = open(3);
  grid::SpreadModel& g = income.Grid();
  go(1, 1);
  keys("777");
  const float x = static_cast<float>(g.Col_Left(4) + 60), y = static_cast<float>(g.Row_Top(3) + 60);
  g.Mouse_Press(grid::mbLeft, 0, x, y);
  g.Mouse_Release(grid::mbLeft, 0, x, y);
  EXPECT_EQ(Cell_Value(3, 1, 1), 777);
  EXPECT_EQ(Cell_Value(3, 2, 3), 0);  // the cell clicked keeps its amount
  EXPECT_EQ(g.ActiveCol(), 4);
}

// An auto copy and an increase over the following years are stored as an entry is: the rules
// that follow an entry run for them too (here the notice of worksheet 8 for an amount whose
// questions are all unanswered).
TEST_F(Fill_Keys, FillsRunTheRulesThatFollowAnEntry) {
  gWorksheetRowCount(8) = 11;
  gWorksheetInUse(8) = -1;
  title(6, 8, "Business Income");
  for (Int16 r = 1; r <= 11; ++r) caption(8, r, "Line " + std::to_string(r), 0, 0);
  for (Int16 c = 1; c <= 3; ++c) Put_Cell_Value(8, 8, c, 100.0);
  frmWsTemplate& w = open(8);
  activate(w);
  struct Case {
    const char* keys;
    double v1, v2, v3;
  } cases[] = {
      {"500a", 500, 500, 500},
      {"I=500a", 500, 1000, 1500},  // the first year has no year before it: 0 + 500
  };
  for (const Case& c : cases) {
    for (Int16 col = 1; col <= 3; ++col) Put_Cell_Value(8, 2, col, 0.0);
    Refresh_After_Change(&w);
    go(2, 1);
    Shown_Message_Log().clear();
    keys(c.keys);
    EXPECT_EQ(Cell_Value(8, 2, 1), c.v1) << c.keys;
    EXPECT_EQ(Cell_Value(8, 2, 2), c.v2) << c.keys;
    EXPECT_EQ(Cell_Value(8, 2, 3), c.v3) << c.keys;
    bool notice = false;
    for (auto& m : Shown_Message_Log()) notice = notice || m.first == -541;  // with its do-not-show-again option
    EXPECT_TRUE(notice) << c.keys;
    EXPECT_EQ(gAutoCopyAll, 0) << c.keys;
  }
}

namespace {

class Maintainer_Keys : public Ws_Fixture {
 protected:
  void TearDown() override {
    Std_Toolbar().click = nullptr;
    gShowAllNonresColumns = 0;
    Ws_Fixture::TearDown();
  }
};

}  // namespace

// Under a program name other than the shipped one (as this test runs) the grid's maintainer keys
// live: F3 names the worksheet and the active cell (worksheet, data row, display column); F6 shows
// every column of a multi-nonresident plan, or hides them again, and lays the windows out anew
// through Close All Subworksheets.
TEST_F(Maintainer_Keys, F3NamesTheCellAndF6ShowsEveryNonresidentColumn) {
  frmWsTemplate& main = open(1);
  activate(main);
  go(2, 3);
  Shown_Message_Log().clear();
  keys("{F3}");
  ASSERT_EQ(messages(), std::vector<Int16>{171});
  EXPECT_EQ(Shown_Message_Log().back().second, "^1Federal Main Worksheet^2\r\n1, 2, 3");
  std::vector<std::string> clicked;
  Std_Toolbar().click = [&](const std::string& item) { clicked.push_back(item); };
  keys("{F6}");
  EXPECT_EQ(gShowAllNonresColumns, -1);
  keys("{F6}");
  EXPECT_EQ(gShowAllNonresColumns, 0);
  EXPECT_EQ(clicked, (std::vector<std::string>{"Menu_Close_All_Subworksheets", "Menu_Close_All_Subworksheets"}));
}
