// The analyzer window driven by keys on a grid without a screen: lots typed cell by cell, the entry
// row that takes a new lot, empty lots dropped, incomplete lots refused with the field to fill, the
// lot commands, and the include-in-case keys. The gains are sales price less basis, classed by the
// holding period of Schedule D (short term: held one year or less).
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/analyzer/KVANATOT.h"
#include "kvwin/analyzer/KVASSETS.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "platform/forms/forms.h"
#include "platform/grid/FakeSpread.h"
#include "tests/kvwin/analyzer/analyzer_fixture.h"

namespace {

class AnalyzerWindow : public Analyzer_Fixture {
 protected:
  void SetUp() override {
    Analyzer_Fixture::SetUp();
    Beep_Hook() = [this] { ++beeps_; };
    saved_mask_ = gEditMask;
    saved_format_ = gNumberFormat;
    saved_cents_ = gCentsOption;
  }
  // Seven dollar digits, whole dollars or cents; a plan without lots.
  void Amounts_With(Int16 cents) {
    Reset_Security_Lots();
    gEditMask = "9,999,999";
    gCentsOption = cents;
    gNumberFormat = cents != 0 ? "#,###,##0.00" : "#,###,##0";
    gRoundScale = cents != 0 ? 100 : 1;
  }
  void TearDown() override {
    keys_.reset();
    window_.reset();
    gEditMask = saved_mask_;
    gNumberFormat = saved_format_;
    gCentsOption = saved_cents_;
    gRoundScale = 1;
    Beep_Hook() = nullptr;
    Analyzer_Fixture::TearDown();
  }
  // The window as the form opens it, on a new grid.
  void Open() {
    window_.reset();
    grid_ = std::make_unique<grid::FakeSpread>(15, 3);
    Assets_Window_Hooks hooks;
    hooks.close_window = [this] { ++closes_; };
    hooks.recalculate = [this] { ++recalcs_; };
    hooks.lot_dialog = [this](Int16) {
      ++dialogs_;
      return false;
    };
    hooks.choose_cases = [this](Int32& mask) {
      ++chooser_;
      if (!chooser_ok_) return false;
      mask = chosen_mask_;
      return true;
    };
    window_ = std::make_unique<Assets_Window>(*grid_, hooks);
    window_->Load();
    window_->Got_Focus();
    // The keys the window sends itself reach its grid once the key that sent them is handled, as
    // the form and the grid control have them.
    keys_.reset();  // the scope of an earlier window gives its target back first
    keys_ = std::make_unique<forms::Key_Target_Scope>([this](const forms::Key_Stroke& k) { grid_->Key_Input(k.vk, k.shift, k.ch); });
  }
  void Key(Int16 vk, Int16 shift = 0) {
    forms::Input_Scope scope;
    const Int16 ch = vk == grid::vkReturn ? 13 : vk == grid::vkEscape ? 27 : vk == grid::vkBack ? 8 : 0;
    grid_->Key_Input(vk, shift, ch);
  }
  void Type(const std::string& s) {
    for (char ch : s) {
      forms::Input_Scope scope;
      const Int16 vk = static_cast<Int16>(std::toupper(static_cast<unsigned char>(ch)));
      grid_->Key_Input(vk, 0, static_cast<Int16>(ch));
    }
  }
  // One lot typed from its description on, each field ended by Enter.
  void Type_Lot(const std::string& description, const std::string& acquired, const std::string& sold,
                const std::string& price, const std::string& basis) {
    Type(description);
    Key(grid::vkReturn);
    Key(grid::vkReturn);  // the include-in-case cell keeps its choice
    for (const std::string* field : {&acquired, &sold, &price, &basis}) {
      Type(*field);
      Key(grid::vkReturn);
    }
  }
  std::string Text(int col, int row) const {
    std::string t;
    grid_->GetText(col, row, t);
    return t;
  }
  std::pair<int, int> Cursor() const { return {grid_->ActiveCol(), grid_->ActiveRow()}; }

  std::unique_ptr<grid::FakeSpread> grid_;
  std::unique_ptr<Assets_Window> window_;
  std::unique_ptr<forms::Key_Target_Scope> keys_;
  std::string saved_mask_, saved_format_;
  Int16 saved_cents_ = 0;
  int beeps_ = 0, closes_ = 0, recalcs_ = 0, chooser_ = 0, dialogs_ = 0;
  Int32 chosen_mask_ = 0;
  bool chooser_ok_ = true;  // false: the chooser is cancelled
};

TEST_F(AnalyzerWindow, APlanWithoutLotsOpensOnAnEmptyLotAboveTheEntryRow) {
  Open();
  EXPECT_EQ(Security_Lot_Count(), 1);
  EXPECT_EQ(window_->Entry_Row(), 2);
  EXPECT_EQ(Text(acLabel, 1), "1 " + gRowBulletDot.substr(0, 1));
  EXPECT_EQ(Cursor(), std::make_pair(int(acDescription), 1));
  EXPECT_TRUE(grid_->EditMode());
  EXPECT_EQ(gAnalyzerWindowOpen, basic::True);
  EXPECT_EQ(Open_Analyzer_Window(), window_.get());
}

TEST_F(AnalyzerWindow, LotsTypedCellByCellAreStoredClassedAndTotalled) {
  Open();
  // Held 03/15/2017 to 09/01/2017: short term, 5,000 - 3,000 = 2,000.
  Type_Lot("Acme Corp", "03152017", "09012017", "5000", "3000");
  // Held 02/01/2014 to 06/15/2018, more than a year: long term, 7,500 - 12,000 = -4,500.
  Type_Lot("Birch Fund", "02012014", "06152018", "7500", "12000");
  ASSERT_EQ(Security_Lot_Count(), 3);  // the third is the new lot the entry row took
  const SecurityLot& a = gSecurityLots[1];
  EXPECT_EQ(basic::RTrim(a.Description), "Acme Corp");
  EXPECT_EQ(a.DateAcquired.substr(0, 10), "03/15/2017");
  EXPECT_EQ(a.DateSold.substr(0, 10), "09/01/2017");
  EXPECT_EQ(a.SalesPrice, 5000);
  EXPECT_EQ(a.CostBasis, 3000);
  EXPECT_EQ(a.HoldingClass, hpShortTerm);
  EXPECT_EQ(gSecurityLots[2].HoldingClass, hpOtherLong);
  EXPECT_EQ(Text(acPrice, 1), "5,000");
  EXPECT_EQ(Text(acBasis, 2), "12,000");
  // The cursor waits on the new lot's description.
  EXPECT_EQ(Cursor(), std::make_pair(int(acDescription), 3));
  EXPECT_EQ(gAnalyzerTotals.At(hpShortTerm, Analyzer_Year_Slot(2017), 1), 2000);
  EXPECT_EQ(gAnalyzerTotals.At(hpOtherLong, Analyzer_Year_Slot(2018), 1), -4500);
  EXPECT_NE(gPlanChanged, 0);
  EXPECT_TRUE(Shown_Message_Log().empty());
}

TEST_F(AnalyzerWindow, AnEmptyLotLeftForTheLotAboveIsDroppedWithoutAQuestion) {
  Open();
  Type_Lot("Acme Corp", "03152017", "09012017", "5000", "3000");
  ASSERT_EQ(Security_Lot_Count(), 2);
  Key(grid::vkUp);
  EXPECT_EQ(Security_Lot_Count(), 1);
  EXPECT_EQ(window_->Entry_Row(), 2);
  EXPECT_EQ(Cursor().second, 1);
  EXPECT_TRUE(Shown_Message_Log().empty());
}

// The cursor's colours (black on the screen's settings) mark one cell only: the entry row's new
// lot, made by inserting a row above the entry row, leaves none of them on the row pushed down.
TEST_F(AnalyzerWindow, TheCursorColoursStayOnTheCursorCellAsLotsAreAddedAndDropped) {
  Reset_Worksheet_Settings();
  ASSERT_NE(gColorActiveCellBack, gInputTitleBackground);
  ASSERT_NE(gColorActiveCellBack, gColorInputCellBack);
  Open();
  using Cells = std::vector<std::pair<int, int>>;
  const auto marked = [this] {
    Cells cells;
    for (int r = 1; r <= grid_->MaxRows(); ++r)
      for (int c = 0; c <= acBasis; ++c)
        if (grid_->CellAt(c, r).back_color == gColorActiveCellBack) cells.emplace_back(c, r);
    return cells;
  };
  EXPECT_EQ(marked(), Cells{Cursor()});
  Type_Lot("Acme Corp", "03152017", "09012017", "5000", "3000");  // the entry row takes lot 2
  EXPECT_EQ(Cursor(), std::make_pair(int(acDescription), 2));
  EXPECT_EQ(marked(), Cells{Cursor()});
  Key(grid::vkUp);  // the empty lot 2 is dropped
  EXPECT_EQ(marked(), Cells{Cursor()});
  Key(grid::vkDown);  // and made again from the entry row
  EXPECT_EQ(Security_Lot_Count(), 2);
  EXPECT_EQ(marked(), Cells{Cursor()});
}

TEST_F(AnalyzerWindow, AnIncompleteLotIsRefusedWithTheFieldStillToFill) {
  struct Case {
    const char* what;
    std::vector<std::string> typed;  // description, acquired, sold, price (Enter after all but the last)
    int field;
    std::string named;
  };
  const Case cases[] = {
      // A date is asked for as missing or invalid, whichever it is.
      {"no date sold", {"Acme", "03152017", "", "5000"}, acSold, "^1or invalid Date Sold"},
      {"no date acquired", {"Acme", "", "09012017", "5000"}, acAcquired, "^1or invalid Date Acquired"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Security_Lots();
    Shown_Message_Log().clear();
    Open();
    Type(c.typed[0]);
    Key(grid::vkReturn);
    Key(grid::vkReturn);
    for (size_t k = 1; k < c.typed.size(); ++k) {
      Type(c.typed[k]);
      if (k + 1 < c.typed.size()) Key(grid::vkReturn);
    }
    // Closing the window with the lot unfinished keeps it open on the field to fill.
    EXPECT_FALSE(window_->Query_Unload() && window_->Unload());
    ASSERT_FALSE(Shown_Message_Log().empty());
    EXPECT_EQ(Shown_Message_Log().back().first, 597);
    EXPECT_EQ(Shown_Message_Log().back().second, c.named);
    EXPECT_EQ(Cursor(), std::make_pair(c.field, 1));
    EXPECT_EQ(recalcs_, 0);
  }
}

TEST_F(AnalyzerWindow, DeletingAsksFirstAndTheOnlyLotIsClearedInPlace) {
  Open();
  Type_Lot("Acme Corp", "03152017", "09012017", "5000", "3000");
  Type_Lot("Birch Fund", "02012014", "06152018", "7500", "12000");
  Key(grid::vkUp);  // drops the empty third lot
  ASSERT_EQ(Security_Lot_Count(), 2);
  // Answered No: the lot stays.
  Shown_Message_Answer() = 2;
  Key('D', grid::ssCtrl);
  EXPECT_EQ(Security_Lot_Count(), 2);
  ASSERT_EQ(messages(), std::vector<Int16>{596});
  EXPECT_EQ(Shown_Message_Log()[0].second, "^12");
  // Answered Yes: lot 2 goes, and its loss leaves the 2018 totals.
  Shown_Message_Answer() = 1;
  Key('D', grid::ssCtrl);
  ASSERT_EQ(Security_Lot_Count(), 1);
  EXPECT_EQ(basic::RTrim(gSecurityLots[1].Description), "Acme Corp");
  EXPECT_EQ(gAnalyzerTotals.At(hpOtherLong, Analyzer_Year_Slot(2018), 1), 0);
  EXPECT_EQ(window_->Entry_Row(), 2);
  // The only lot is emptied, not removed, and its gain leaves the 2017 totals.
  Key('D', grid::ssCtrl);
  ASSERT_EQ(Security_Lot_Count(), 1);
  EXPECT_EQ(basic::RTrim(gSecurityLots[1].Description), "");
  EXPECT_EQ(Text(acDescription, 1), "");
  EXPECT_EQ(gAnalyzerTotals.At(hpShortTerm, Analyzer_Year_Slot(2017), 1), 0);
  // Closing with the lot still empty leaves the plan without lots and recalculates it.
  EXPECT_TRUE(window_->Query_Unload());
  EXPECT_TRUE(window_->Unload());
  EXPECT_EQ(Security_Lot_Count(), 0);
  EXPECT_EQ(recalcs_, 1);
  EXPECT_EQ(gAnalyzerWindowOpen, 0);
}

TEST_F(AnalyzerWindow, AmountsTypedOnTheTargetRowsComeBackOnceTheLotsAreGone) {
  // Other long-term gain of 800 typed for 2018 (the plan's second year) before the analyzer is used.
  gCellValues(4, 31, 2) = 800;
  gRowTypes(4, 31) = rtInput;
  Open();
  // Held 02/01/2014 to 06/15/2018: long term, 7,500 - 6,500 = 1,000 in place of the typed amount.
  Type_Lot("Birch Fund", "02012014", "06152018", "7500", "6500");
  EXPECT_EQ(gCellValues(4, 31, 2), 1000);
  EXPECT_EQ(gRowTypes(4, 31), rtFed);
  Key(grid::vkUp);  // drops the empty second lot
  Key('D', grid::ssCtrl);
  ASSERT_EQ(Security_Lot_Count(), 1);
  EXPECT_EQ(gCellValues(4, 31, 2), 800);
  EXPECT_EQ(gCellValues(4, 3, 2), 0);
  EXPECT_TRUE(window_->Query_Unload());
  EXPECT_TRUE(window_->Unload());
  EXPECT_EQ(Security_Lot_Count(), 0);
  EXPECT_EQ(gCellValues(4, 31, 2), 800);
  EXPECT_EQ(gRowTypes(4, 31), rtInput);
  EXPECT_EQ(gWorksheetInUse(89), 1);
}

// A plan left without lots keeps nothing on the analyzer's worksheet: its cells are emptied and it
// goes out of use, as a worksheet killed from the list does.
TEST_F(AnalyzerWindow, ClosingOnTheOnlyEmptyLotEmptiesTheAnalyzerWorksheet) {
  ASSERT_GE(gWorksheetRowCount(89), 1);
  gCellValues(89, 1, 1) = 2500;  // left over on the analyzer's worksheet
  gWorksheetInUse(89) = -1;
  Open();
  ASSERT_EQ(Security_Lot_Count(), 1);
  EXPECT_TRUE(window_->Query_Unload());
  EXPECT_TRUE(window_->Unload());
  EXPECT_EQ(Security_Lot_Count(), 0);
  EXPECT_EQ(gCellValues(89, 1, 1), 0);
  EXPECT_EQ(gWorksheetInUse(89), 1);
}

// A window that cannot be built is unloaded again, the plan's case count, single-item print mode and
// open flag as before; running out of memory is said so, any other failure is reported.
TEST_F(AnalyzerWindow, AWindowThatCannotBeBuiltSaysSoAndLeavesThePlanAsItWas) {
  struct Case {
    const char* name;
    int error;
    bool said;  // message 551; any other failure goes on to the error report
  };
  const Case cases[] = {{"out of memory", basic::errOutOfMemory, true},
                        {"no image of the window", 480, true},
                        {"subscript out of range", 9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Add_Test_Lot("03/15/2017", "09/01/2017", 5000, 3000, "Acme Corp");
    Shown_Message_Log().clear();
    gMultiNonresident = -1;
    gExtraNonresCount = 1;
    gNumCases = 3;
    gPrintSingleItem = 0;
    const int error = c.error;
    forms::Set_Text_Measure({[error](const forms::Font_Spec&, const std::string&) -> double {
                               basic::Raise(error);
                               return 0;
                             },
                             nullptr});
    grid_ = std::make_unique<grid::FakeSpread>(15, 3);
    window_ = std::make_unique<Assets_Window>(*grid_, Assets_Window_Hooks{});
    bool loaded = true, thrown = false;
    try {
      loaded = window_->Load();
    } catch (const basic::RuntimeError& e) {
      thrown = true;
      EXPECT_EQ(e.number(), c.error);
    }
    forms::Set_Text_Measure({});
    EXPECT_FALSE(loaded && !thrown);
    EXPECT_EQ(thrown, !c.said);
    EXPECT_EQ(messages(), c.said ? std::vector<Int16>{551} : std::vector<Int16>{});
    EXPECT_EQ(gAnalyzerWindowOpen, 0);
    EXPECT_EQ(gAnalyzerGrid, nullptr);
    EXPECT_EQ(gNumCases, 3);
    EXPECT_EQ(Open_Analyzer_Window(), nullptr);
    EXPECT_EQ(Security_Lot_Count(), 1);
    window_.reset();
    gMultiNonresident = 0;
    Reset_Security_Lots();
  }
}

TEST_F(AnalyzerWindow, IncludeInCaseKeysPickTheCasesAPlanOffers) {
  struct Case {
    const char* what;
    Int16 cases, minor_child;
    char key;
    std::string shown;  // empty: refused with a beep
    Int32 mask;         // the lot's cases afterwards (bit k-1 for case k, -1 all; a new lot of a
                        // minor child plan counts for the parent alone)
  };
  const Case cases[] = {
      {"one case: Yes", 1, 0, 'y', "Yes", -1},
      {"one case: No", 1, 0, 'n', "No", 0},
      {"one case offers no case numbers", 1, 0, '1', "", -1},
      {"three cases: case 3 alone", 3, 0, '3', "Case 3", 4},
      {"three cases: no case 4", 3, 0, '4', "", -1},
      {"three cases: None", 3, 0, 'n', "None", 0},
      {"three cases: All", 3, 0, 'a', "All", -1},
      {"minor child plan: the parent", 3, 1, 'p', "Parent", 1},
      {"minor child plan: child 2 is the third case", 3, 1, '2', "Child 2", 4},
      {"minor child plan: no child 3", 3, 1, '3', "", 1},
      {"an unknown letter", 3, 0, 'q', "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Security_Lots();
    gNumCases = c.cases;
    gMinorChildAnalysis = c.minor_child;
    gColumnCount = static_cast<Int16>(gNumYears * c.cases);
    beeps_ = 0;
    Open();
    Type("Acme");
    Key(grid::vkReturn);
    ASSERT_EQ(Cursor(), std::make_pair(int(acInclude), 1));
    grid_->Key_Input(static_cast<Int16>(std::toupper(c.key)), 0, c.key);
    EXPECT_EQ(beeps_, c.shown.empty() ? 1 : 0);
    EXPECT_EQ(gSecurityLots[1].IncludeInCase, c.mask);
    if (!c.shown.empty()) {
      EXPECT_EQ(Text(acInclude, 1), c.shown);
    }
    // The typed choice shows in a plain cell, without the list's arrow.
    EXPECT_EQ(grid_->CellAt(acInclude, 1).cell_type, grid::CellTypeEdit);
  }
}

TEST_F(AnalyzerWindow, MultipleCasesAreChosenInTheCaseChooser) {
  gNumCases = 3;
  gColumnCount = 6;
  chosen_mask_ = 5;  // cases 1 and 3
  Open();
  Type("Acme");
  Key(grid::vkReturn);
  Type("m");
  EXPECT_EQ(chooser_, 1);
  EXPECT_EQ(gSecurityLots[1].IncludeInCase, 5);
}

// A case chooser that cannot be shown: out of memory is said (message 609), a chooser that unloaded
// itself meanwhile (error 364) ends quietly, any other failure goes on to the error report. The lot
// keeps its cases, no modal window stays counted, the chooser's modes are off again, and the next
// "m" opens the chooser as before.
TEST_F(AnalyzerWindow, ACaseChooserThatFailsToOpenLeavesTheLotAndTheWindowAsTheyWere) {
  struct Case {
    const char* name;
    int error;
    std::vector<Int16> said;
    bool reported;  // the failure goes on to the error report
  };
  const Case cases[] = {{"out of memory", basic::errOutOfMemory, {609}, false},
                        {"the chooser unloaded itself", 364, {}, false},
                        {"subscript out of range", 9, {}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_Security_Lots();
    gNumCases = 3;
    gColumnCount = 6;
    Open();
    // The program's own chooser service, its window failing as it is shown.
    Assets_Window_Hooks hooks = Program_Analyzer_Services();
    int shown = 0;
    bool fail = true;
    std::vector<Int16> modal_while_open;  // the chooser is one modal dialog, counted once
    Column_Chooser_Show_Hook() = [&](Eliminate_Cases_Form& form) {
      ++shown;
      modal_while_open.push_back(gModalCount);
      if (fail) basic::Raise(c.error);
      form.checked[2] = false;  // case 2 unchecked: cases 1 and 3 of all three
      Eliminate_Cases_OK(form);
    };
    window_.reset();
    window_ = std::make_unique<Assets_Window>(*grid_, hooks);
    ASSERT_TRUE(window_->Load());
    window_->Got_Focus();
    Type("Acme");
    Key(grid::vkReturn);
    ASSERT_EQ(Cursor(), std::make_pair(int(acInclude), 1));
    Shown_Message_Log().clear();
    const Int32 before = gSecurityLots[1].IncludeInCase;
    bool thrown = false;
    try {
      Type("m");
    } catch (const basic::RuntimeError& e) {
      thrown = true;
      EXPECT_EQ(e.number(), c.error);
    }
    EXPECT_EQ(thrown, c.reported);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(messages(), c.said);
    EXPECT_EQ(gModalCount, 0);
    EXPECT_EQ(gIncludeSecurityMode, 0);
    EXPECT_EQ(gAnalyzerGridChooser, 0);
    EXPECT_EQ(gSecurityLots[1].IncludeInCase, before);
    if (c.reported) {
      Column_Chooser_Show_Hook() = nullptr;
      window_.reset();
      continue;
    }
    // The window goes on: "m" again opens the chooser, which now stores its cases.
    fail = false;
    Key(grid::vkLeft);
    Key(grid::vkRight);
    ASSERT_EQ(Cursor(), std::make_pair(int(acInclude), 1));
    Type("m");
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(gModalCount, 0);
    EXPECT_EQ(modal_while_open, (std::vector<Int16>{1, 1}));
    EXPECT_EQ(gSecurityLots[1].IncludeInCase, 5);
    Column_Chooser_Show_Hook() = nullptr;
    window_.reset();
  }
}

// Ctrl+V while the cell being finished runs out of memory: message 609, and the next Ctrl+V shows
// the lot dialog (the command is not left busy).
TEST_F(AnalyzerWindow, ViewAfterRunningOutOfMemoryFinishingTheCellShowsTheLotNextTime) {
  Open();
  Type_Lot("Acme Corp", "03152017", "09012017", "5000", "3000");
  Key(grid::vkUp);
  ASSERT_EQ(Cursor(), std::make_pair(int(acDescription), 1));
  Type("Acme Corp Class B");
  Shown_Message_Log().clear();
  forms::Set_Text_Measure({[](const forms::Font_Spec&, const std::string&) -> double {
                             basic::Raise(basic::errOutOfMemory);
                             return 0;
                           },
                           nullptr});
  Key('V', grid::ssCtrl);
  forms::Set_Text_Measure({});
  EXPECT_EQ(messages(), std::vector<Int16>{609});
  EXPECT_EQ(dialogs_, 0);
  EXPECT_EQ(gModalCount, 0);
  Key('V', grid::ssCtrl);
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(gModalCount, 0);
}

// A lot of several cases shows "Multiple"; opening that cell for editing opens the case chooser, and
// once the cases are chosen the cursor goes on to the next field (Date Acquired, the Owner column
// being hidden outside a Taxpayer & Spouse plan).
TEST_F(AnalyzerWindow, OpeningAMultipleCaseCellChoosesTheCasesAndGoesOn) {
  gNumCases = 3;
  gColumnCount = 6;
  chosen_mask_ = 3;  // cases 1 and 2
  Add_Test_Lot("03/15/2017", "09/01/2017", 5000, 3000, "Acme Corp").IncludeInCase = 5;
  Open();
  // The keys the window sends itself reach its grid, as the form has them.
  forms::Key_Target_Scope keys([this](const forms::Key_Stroke& k) { grid_->Key_Input(k.vk, k.shift, k.ch); });
  Key(grid::vkReturn);
  ASSERT_EQ(Cursor(), std::make_pair(int(acInclude), 1));
  ASSERT_EQ(Text(acInclude, 1), "Multiple");
  window_->Edit_Cell_Command();
  forms::Drain_Keys();
  EXPECT_EQ(chooser_, 1);
  EXPECT_EQ(gSecurityLots[1].IncludeInCase, 3);
  EXPECT_EQ(Cursor(), std::make_pair(int(acAcquired), 1));
}

// "Multiple" picked from the Include in Case list opens the case chooser as the cell is left; while
// the chooser is open no move of the grid is taken.
TEST_F(AnalyzerWindow, MultiplePickedFromTheListOpensTheChooserAndHoldsTheGrid) {
  gNumCases = 3;
  gColumnCount = 6;
  Add_Test_Lot("03/15/2017", "09/01/2017", 5000, 3000, "Acme Corp");
  Open();
  Int16 modal_seen = 0;
  Assets_Window_Hooks hooks;
  hooks.choose_cases = [&](Int32& mask) {
    ++chooser_;
    modal_seen = gModalCount;
    mask = 6;  // cases 2 and 3
    return true;
  };
  window_.reset();  // the window opened first lets the grid go
  window_ = std::make_unique<Assets_Window>(*grid_, hooks);
  ASSERT_TRUE(window_->Load());
  window_->Got_Focus();
  Key(grid::vkReturn);
  ASSERT_EQ(Cursor(), std::make_pair(int(acInclude), 1));
  grid_->SetText(acInclude, 1, "Multiple");
  Key(grid::vkReturn);
  EXPECT_EQ(chooser_, 1);
  EXPECT_EQ(modal_seen, 1);
  EXPECT_EQ(gModalCount, 0);
  EXPECT_EQ(gSecurityLots[1].IncludeInCase, 6);
}

// Once the case chooser closes, the Include in Case cell reads what was chosen, so that Enter takes
// the cursor on without opening the chooser a second time: every case reads "All", one case its
// name, none "None", several "Multiple"; Cancel leaves the lot's cases as they were.
TEST_F(AnalyzerWindow, TheCellReadsTheCasesChosenAndEnterGoesOnWithoutAskingAgain) {
  struct Case {
    const char* what;
    Int32 stored;      // the lot's cases before
    bool picked;       // "Multiple" picked from the list before the cell is opened
    bool ok;           // OK in the chooser, else Cancel
    Int32 chosen;      // the cases checked
    const char* cell;  // what the cell reads after
    Int32 kept;        // the lot's cases after
  };
  const Case cases[] = {
      {"all cases checked", 5, false, true, -1, "All", -1},
      {"one case checked", 5, false, true, 2, "Case 2", 2},
      {"no case checked", 5, false, true, 0, "None", 0},
      {"two cases checked", 5, false, true, 3, "1, 2", 3},  // the cell left lists them
      {"Cancel after Multiple picked on a lot of every case", -1, true, false, 0, "All", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Security_Lots();
    gNumCases = 3;
    gColumnCount = 6;
    Add_Test_Lot("03/15/2017", "09/01/2017", 5000, 3000, "Acme Corp").IncludeInCase = c.stored;
    chooser_ok_ = c.ok;
    chosen_mask_ = c.chosen;
    Open();
    Key(grid::vkReturn);
    ASSERT_EQ(Cursor(), std::make_pair(int(acInclude), 1));
    if (c.picked) grid_->SetText(acInclude, 1, "Multiple");
    chooser_ = 0;
    window_->Edit_Cell_Command();  // F2, the window's Edit Cell
    forms::Drain_Keys();
    EXPECT_EQ(chooser_, 1);
    EXPECT_EQ(gSecurityLots[1].IncludeInCase, c.kept);
    EXPECT_EQ(Text(acInclude, 1), c.cell);
    EXPECT_EQ(Cursor(), std::make_pair(int(acAcquired), 1));
    window_.reset();
  }
}

// M in an amount opens the calculator; the result it gives is the amount, and the cursor goes on to
// the next field as after typing it (a calculator cancelled leaves the amount and the cursor).
TEST_F(AnalyzerWindow, TheCalculatorsResultIsTheAmountAndTheCursorGoesOn) {
  struct Case {
    const char* what;
    bool accepted;
    double stored;
    int column_after;
  };
  const Case cases[] = {{"the result taken", true, 1234, acBasis}, {"the calculator cancelled", false, 5000, acPrice}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Security_Lots();
    Add_Test_Lot("03/15/2017", "09/01/2017", 5000, 3000, "Acme Corp");
    Open();
    std::string handed;
    Assets_Window_Hooks hooks;
    hooks.calculator = [&](std::string& value) {
      handed = value;
      value = "1234";
      return c.accepted;
    };
    window_.reset();  // the window opened first lets the grid go
    window_ = std::make_unique<Assets_Window>(*grid_, hooks);
    ASSERT_TRUE(window_->Load());
    window_->Got_Focus();
    for (int k = 0; k < 4; ++k) Key(grid::vkReturn);
    ASSERT_EQ(Cursor(), std::make_pair(int(acPrice), 1));
    Type("m");
    forms::Drain_Keys();
    EXPECT_EQ(handed, "5000");
    EXPECT_EQ(gSecurityLots[1].SalesPrice, c.stored);
    EXPECT_EQ(Cursor(), std::make_pair(c.column_after, 1));
    window_.reset();
  }
}

// Backspace on a date the cursor has just reached takes its last digit away; the rest is kept.
TEST_F(AnalyzerWindow, BackspaceOnADateNotBeingTypedIntoTakesItsLastDigit) {
  Add_Test_Lot("03/15/2017", "09/01/2017", 5000, 3000, "Acme Corp");
  Open();
  Key(grid::vkReturn);
  Key(grid::vkReturn);
  ASSERT_EQ(Cursor(), std::make_pair(int(acAcquired), 1));
  ASSERT_FALSE(grid_->EditMode());
  Key(grid::vkBack);
  forms::Drain_Keys();
  EXPECT_EQ(Text(acAcquired, 1), "03/15/201_");
  Type("6");
  Key(grid::vkReturn);
  forms::Drain_Keys();
  EXPECT_EQ(gSecurityLots[1].DateAcquired, "03/15/2016");
}

// A description takes 36 characters, all the lot keeps: what the cell shows is what is stored, and a
// key typed into a full description is refused.
TEST_F(AnalyzerWindow, ADescriptionTakesNoMoreThanTheLotKeeps) {
  Open();
  const std::string typed = "Acme Corporation Common Stock ClassB Preferred";  // 46 characters
  const std::string kept = typed.substr(0, 36);
  const int refused = grid_->Beeps();
  Type(typed);
  EXPECT_EQ(Text(acDescription, 1), kept);
  EXPECT_EQ(grid_->Beeps() - refused, 10);
  Key(grid::vkReturn);
  EXPECT_EQ(basic::RTrim(gSecurityLots[1].Description), kept);
  EXPECT_EQ(Text(acDescription, 1), kept);
}

TEST_F(AnalyzerWindow, DateAndAmountCellsTakeOnlyTheirCharacters) {
  Open();
  Type("Acme");
  Key(grid::vkReturn);
  Key(grid::vkReturn);
  ASSERT_EQ(Cursor().first, acAcquired);
  beeps_ = 0;
  Type("x");
  EXPECT_EQ(beeps_, 1);
  Type("03152017");
  EXPECT_EQ(Text(acAcquired, 1), "03/15/2017");
  Key(grid::vkReturn);
  Type("09012017");
  Key(grid::vkReturn);
  ASSERT_EQ(Cursor().first, acPrice);
  Type("-");
  EXPECT_EQ(beeps_, 2);
  Type("1234");
  Key(grid::vkReturn);
  EXPECT_EQ(Text(acPrice, 1), "1,234");
  EXPECT_EQ(gSecurityLots[1].SalesPrice, 1234);
}

TEST_F(AnalyzerWindow, ArrowsAtTheEdgesOfATextAndEndMoveBetweenFields) {
  Open();
  Type_Lot("Acme Corp", "03152017", "09012017", "5000", "3000");
  Type_Lot("Birch Fund", "02012014", "06152018", "7500", "12000");
  Key(grid::vkUp);   // drops the empty third lot
  Key(grid::vkUp);   // to lot 1's description
  ASSERT_EQ(Cursor(), std::make_pair(int(acDescription), 1));
  // Ctrl+End: the last field of the last lot (in a description End only moves the caret).
  Key(grid::vkEnd, grid::ssCtrl);
  EXPECT_EQ(Cursor(), std::make_pair(int(acBasis), 2));
  Key(grid::vkUp);
  ASSERT_EQ(Cursor(), std::make_pair(int(acBasis), 1));
  Key(grid::vkLeft);
  Key(grid::vkLeft);
  ASSERT_EQ(Cursor(), std::make_pair(int(acSold), 1));
  // End outside typing: the lot's last field.
  Key(grid::vkEnd);
  EXPECT_EQ(Cursor(), std::make_pair(int(acBasis), 1));
  Key(grid::vkLeft);
  Key(grid::vkLeft);
  // Right outside typing goes on to the next field as Enter does; Left with the caret at the
  // start of a text being typed goes back to the field before.
  Key(grid::vkRight);
  EXPECT_EQ(Cursor(), std::make_pair(int(acPrice), 1));
  grid_->set_EditMode(true);
  grid_->set_SelStart(0);
  Key(grid::vkLeft);
  EXPECT_EQ(Cursor(), std::make_pair(int(acSold), 1));
  // Nothing was changed on the way.
  EXPECT_EQ(gSecurityLots[1].SalesPrice, 5000);
  EXPECT_EQ(gSecurityLots[1].DateSold.substr(0, 10), "09/01/2017");
  EXPECT_EQ(Security_Lot_Count(), 2);
}

// A date that puts the sale before the purchase opens the lot dialog while the cursor leaves the row;
// the dialog's answer to delete that lot deletes it once, and the cursor lands on the lot that took
// its place, not on a new lot.
TEST_F(AnalyzerWindow, ALotDeletedFromTheDialogOfAReversedDateLeavesTheCursorOnTheNextLot) {
  Add_Test_Lot("03/15/2017", "09/01/2017", 5000, 3000, "Acme Corp");
  Add_Test_Lot("02/01/2014", "06/15/2018", 7500, 12000, "Birch Fund");
  Open();
  Assets_Window_Hooks hooks;
  hooks.lot_dialog = [this](Int16) {
    ++dialogs_;
    gDeleteLotRequest = -1;  // message 498 answered Yes: delete the lot
    return false;
  };
  window_.reset();  // the window opened first lets the grid go
  window_ = std::make_unique<Assets_Window>(*grid_, hooks);
  ASSERT_TRUE(window_->Load());
  window_->Got_Focus();
  bool cancel = false;
  window_->Leave_Cell(acDescription, 1, acAcquired, 1, cancel);
  ASSERT_EQ(Cursor(), std::make_pair(int(acAcquired), 1));
  grid_->SetText(acAcquired, 1, "10/01/2017");  // after the 09/01/2017 sale
  Key(grid::vkDown);
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(Security_Lot_Count(), 1);
  EXPECT_EQ(basic::RTrim(gSecurityLots[1].Description), "Birch Fund");
  EXPECT_EQ(window_->Entry_Row(), 2);
  EXPECT_EQ(Cursor().second, 1);
}

TEST_F(AnalyzerWindow, AClickOnARowLabelGoesToThatLot) {
  const Int16 gradient = gGradientBackground;
  gGradientBackground = 0;
  Open();
  Type_Lot("Acme Corp", "03152017", "09012017", "5000", "3000");
  Type_Lot("Birch Fund", "02012014", "06152018", "7500", "12000");
  ASSERT_EQ(Cursor(), std::make_pair(int(acDescription), 3));
  // The empty third lot is dropped on the way; without the gradient background no dialog opens,
  // with it the lot dialog of that row.
  window_->Click(acLabel, 1);
  EXPECT_EQ(Cursor().second, 1);
  EXPECT_EQ(Security_Lot_Count(), 2);
  EXPECT_EQ(dialogs_, 0);
  gGradientBackground = -1;
  window_->Click(acLabel, 2);
  gGradientBackground = 0;
  EXPECT_EQ(Cursor().second, 2);
  EXPECT_EQ(dialogs_, 1);
  // A click on the entry row's label makes its new lot.
  window_->Click(acLabel, window_->Entry_Row());
  EXPECT_EQ(Security_Lot_Count(), 3);
  EXPECT_EQ(Cursor().second, 3);
  gGradientBackground = gradient;
}

// A grid scrolled down scrolls back up once the window has grown, by the rule of the window's
// resize: with rows of 255 twips and their grid line of 15 (H = 270), the top row T = 12 and the
// last row R = 15 in view, the height left is F = height - (R - T + 4) x 270 + 15; the top row moves
// up by F \ 270 rows when F is a row or more, and to row 1 when that passes row 2. Worked by hand:
//   2,100: F = 2,100 - 1,890 + 15 = 225, less than a row: no change;
//   2,150: F = 275, one row: top row 11;    2,700: F = 825, three rows: top row 9;
//   6,000: F = 4,125, fifteen rows, beyond row 2: top row 1.
TEST_F(AnalyzerWindow, AGridScrolledDownScrollsBackUpWhenTheWindowGrows) {
  for (int k = 1; k <= 12; ++k) Add_Test_Lot("01/05/2017", "06/10/2017", 15000, 9000, "Fund");
  const float factor = gRowHeightFactor;
  gRowHeightFactor = 1;  // rows of the grid's own height
  Open();
  gRowHeightFactor = factor;
  // Twelve lots, the entry row and one totals row for each of the two years of the one case.
  ASSERT_EQ(grid_->MaxRows(), 15);
  ASSERT_EQ(grid_->RowHeight(1), 255);
  ASSERT_EQ(grid_->RowHeight(0), 765);
  for (int k = 1; k < 12; ++k) Key(grid::vkDown);
  ASSERT_EQ(Cursor(), std::make_pair(int(acDescription), 12));
  const struct {
    double height;
    Int32 top_row;
  } cases[] = {{2100, 12}, {2150, 11}, {2700, 9}, {6000, 1}};
  for (const auto& c : cases) {
    grid_->set_Height(c.height);
    grid_->set_TopRow(12);
    window_->Resize();
    EXPECT_EQ(grid_->TopRow(), c.top_row) << c.height;
    EXPECT_EQ(Cursor(), std::make_pair(int(acDescription), 12)) << c.height;
  }
}

TEST_F(AnalyzerWindow, ADateChangedOnAnOverriddenLotGoesToTheLotDialog) {
  Open();
  Type_Lot("Acme Corp", "03152015", "09012017", "5000", "3000");
  gSecurityLots[1].HoldingOverride = -1;
  const double total = gAnalyzerTotals.At(hpOtherLong, Analyzer_Year_Slot(2017), 1);
  Key(grid::vkUp);
  ASSERT_EQ(Cursor().second, 1);
  bool cancel = false;
  window_->Leave(acDescription, 1, acSold, 1, cancel);
  Type("10012017");
  Key(grid::vkReturn);
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(gSecurityLots[1].DateSold.substr(0, 10), "10/01/2017");
  EXPECT_EQ(gAnalyzerTotals.At(hpOtherLong, Analyzer_Year_Slot(2017), 1), total);  // not recomputed here
}

TEST_F(AnalyzerWindow, ViewOnARefusedDateOpensNoDialog) {
  Open();
  Type("Acme");
  Key(grid::vkReturn);
  Key(grid::vkReturn);
  Type("02302017");  // February has no 30th
  Key('V', grid::ssCtrl);
  EXPECT_EQ(dialogs_, 0);
  ASSERT_FALSE(Shown_Message_Log().empty());
  EXPECT_EQ(Shown_Message_Log().back(), std::make_pair(Int16{595}, std::string("^1Date Acquired")));
  EXPECT_EQ(Cursor(), std::make_pair(int(acAcquired), 1));
}

TEST_F(AnalyzerWindow, EscapeClosesTheWindow) {
  Open();
  Key(grid::vkEscape);
  EXPECT_EQ(closes_, 1);
}


// The row labels take the cursor: Left at the start of a description, a click on a label and Down
// from the last lot's label go there; on the entry row the new lot is made first. A label takes no
// typing.
TEST_F(AnalyzerWindow, TheCursorReachesTheRowLabels) {
  struct Case {
    const char* how;
    std::pair<int, int> cursor;  // afterwards
    int lots;
  };
  const Case cases[] = {{"Left at the start of a description", {acLabel, 1}, 2},
                        {"a click on a lot's label", {acLabel, 2}, 2},
                        {"a click on the entry row's label", {acLabel, 3}, 3},
                        {"Down from the last lot's label", {acLabel, 3}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Reset_Security_Lots();
    Add_Test_Lot("03/15/2017", "09/01/2017", 5000, 3000, "Acme Corp");
    Add_Test_Lot("02/01/2014", "06/15/2018", 7500, 12000, "Birch Fund");
    Open();
    ASSERT_EQ(Cursor(), std::make_pair(int(acDescription), 1));
    ASSERT_TRUE(grid_->EditMode());
    const std::string how = c.how;
    if (how == "Left at the start of a description") {
      grid_->set_SelStart(0);
      Key(grid::vkLeft);
    } else if (how == "a click on a lot's label") {
      window_->Click(acLabel, 2);
    } else if (how == "a click on the entry row's label") {
      window_->Click(acLabel, 3);
    } else {
      window_->Click(acLabel, 2);
      Key(grid::vkDown);
    }
    EXPECT_EQ(Cursor(), c.cursor);
    EXPECT_EQ(Security_Lot_Count(), c.lots);
    beeps_ = 0;
    Type("x");
    EXPECT_EQ(beeps_, 1);
    EXPECT_TRUE(Shown_Message_Log().empty());
  }
}

// The amount cells: Backspace takes the last digit of an amount away, a digit replaces it, the
// point opens its cents (refused when the plan keeps whole dollars), and no amount is longer than
// the edit mask's digits (9,999,999: seven).
TEST_F(AnalyzerWindow, AmountCellsTakeBackspaceTheCentsKeyAndTheMasksDigits) {
  struct Case {
    const char* what;
    Int16 cents;
    std::string keys;  // "\b" Backspace
    double stored;
    int beeps;  // the window's beeps and the grid's refusals
  };
  const Case cases[] = {
      {"Backspace takes the last digit away", 0, "\b", 500, 0},
      {"a digit replaces the amount", 0, "7", 7, 0},
      {"no cents in whole dollars", 0, ".", 5000, 1},
      {"the point opens the cents", 2, ".25", 5000.25, 0},
      {"a point typed after the dollars takes the cents", 2, "7.25", 7.25, 0},
      {"no eighth digit", 0, "12345678", 1234567, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Amounts_With(c.cents);
    Add_Test_Lot("03/15/2017", "09/01/2017", 5000, 3000, "Acme Corp");
    Open();
    bool cancel = false;
    window_->Leave(acDescription, 1, acPrice, 1, cancel);
    ASSERT_EQ(Cursor(), std::make_pair(int(acPrice), 1));
    ASSERT_FALSE(grid_->EditMode());
    beeps_ = 0;
    const int refused = grid_->Beeps();
    for (char ch : c.keys) {
      if (ch == '\b') Key(grid::vkBack);
      else Type(std::string(1, ch));
    }
    Key(grid::vkReturn);
    EXPECT_EQ(gSecurityLots[1].SalesPrice, c.stored);
    EXPECT_EQ(beeps_ + grid_->Beeps() - refused, c.beeps);
    window_.reset();
  }
}

// The amount columns are number cells of the plan's decimal places, none below 0 and none above
// the digits of the edit mask; an amount read with more digits than that is shown whole and both
// columns take amounts of its digits from then on.
TEST_F(AnalyzerWindow, TheAmountColumnsAreNumberCellsWithTheMasksLimits) {
  struct Case {
    Int16 cents;
    double amount;      // a lot's sales price
    std::string most;   // the highest amount both columns take
  };
  const Case cases[] = {{0, 5000, "9999999"}, {2, 5000, "9999999.99"}, {0, 12345678, "99999999"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.most);
    Amounts_With(c.cents);
    Add_Test_Lot("03/15/2017", "09/01/2017", c.amount, 3000, "Acme Corp");
    Open();
    for (int col : {int(acPrice), int(acBasis)}) {
      const grid::SpreadModel::Cell& cell = grid_->CellAt(col, 1);
      EXPECT_EQ(cell.cell_type, grid::CellTypeFloat);
      EXPECT_EQ(cell.float_decimals, c.cents);
      EXPECT_EQ(cell.float_min, "0");
      EXPECT_EQ(cell.float_max, c.most);
      EXPECT_TRUE(cell.float_separator);
    }
    if (c.amount > 9999999) {
      EXPECT_EQ(Text(acPrice, 1), "12,345,678");
    }
    window_.reset();
  }
}

// Escape while typing keeps what was typed and then closes the window; outside typing it closes it.
TEST_F(AnalyzerWindow, EscapeKeepsTheTypedTextAndClosesTheWindow) {
  Add_Test_Lot("03/15/2017", "09/01/2017", 5000, 3000, "Acme Corp");
  Open();
  ASSERT_TRUE(grid_->EditMode());
  Type(" Inc");
  Key(grid::vkEscape);
  EXPECT_FALSE(grid_->EditMode());
  EXPECT_EQ(Text(acDescription, 1), "Acme Corp Inc");
  EXPECT_EQ(basic::RTrim(gSecurityLots[1].Description), "Acme Corp Inc");
  EXPECT_EQ(closes_, 1);
  EXPECT_EQ(forms::Queued_Key_Count(), 0u);
}

// Page Down on the last lot, with more totals below than a page shows, pages down and leaves the
// cursor on the lot's label: rows of 255 twips under a heading of 765 in a grid 2,040 high show
// five rows (rows 3 to 7 from the last lot, row 3, on); the entry row is row 4, the totals area below.
TEST_F(AnalyzerWindow, PageDownOnTheLastLotPagesOnAndWaitsOnItsLabel) {
  Set_Test_Plan(2015, 6, 1);
  for (int k = 1; k <= 3; ++k) Add_Test_Lot("01/05/2015", "06/10/2015", 15000, 9000, "Fund");
  const float factor = gRowHeightFactor;
  gRowHeightFactor = 1;
  Open();
  gRowHeightFactor = factor;
  ASSERT_EQ(window_->Entry_Row(), 4);
  ASSERT_GT(grid_->MaxRows(), 8);
  grid_->set_Width(30000);
  grid_->set_Height(2040);
  Key(grid::vkDown);
  Key(grid::vkDown);
  ASSERT_EQ(Cursor(), std::make_pair(int(acDescription), 3));
  grid_->set_TopRow(3);
  Key(grid::vkNext);
  EXPECT_EQ(Cursor(), std::make_pair(int(acLabel), 3));
  EXPECT_EQ(grid_->TopRow(), 8);
  EXPECT_EQ(Security_Lot_Count(), 3);
}

// A grid scrolled sideways scrolls back to the left once the window is wider, by the rule of the
// window's resize. Widths with their grid line (15 twips): label 615, description 2,015, every other
// column 1,015; the Owner column hidden. Left column L = 7, the last column C = 15 in view of a grid
// 14,000 wide: free F = 14,000 - 615 - 2,015 = 11,370, less column 7 (1,015) = 10,355, less the
// class columns 8 to 15 (8 x 1,015 - 15 = 8,105) = 2,250; at L = 7 two whole columns of 1,015 fit,
// so the left column becomes 5 (columns 5 to 15 take 11,000 of the 11,400 beside the frozen ones).
TEST_F(AnalyzerWindow, AGridScrolledSidewaysScrollsBackWhenTheWindowWidens) {
  Add_Test_Lot("03/15/2017", "09/01/2017", 5000, 3000, "Acme Corp");
  Open();
  grid_->set_ColWidth(acLabel, 600);
  grid_->set_ColWidth(acDescription, 2000);
  for (int c = acInclude; c <= acLastClass; ++c) grid_->set_ColWidth(c, 1000);
  grid_->set_Height(3000);
  bool cancel = false;
  window_->Leave(acDescription, 1, acBasis, 1, cancel);
  grid_->set_LeftCol(7);
  grid_->set_Width(14000);
  window_->Resize();
  EXPECT_EQ(grid_->LeftCol(), 5);
  EXPECT_EQ(Cursor(), std::make_pair(int(acBasis), 1));
}

// The drawing of an owner-drawn row label: the title colour shaded down to a grey four steps lighter
// than its strongest component, the lot number on the right and the mark of its class beside it
// (105 a class chosen by hand, 107 any other), the cursor's colour under the label it stands on.
TEST_F(AnalyzerWindow, ARowLabelIsDrawnWithItsShadeNumberAndMark) {
  struct Call {
    std::string what;
    std::vector<int> args;
    std::string text;
  };
  struct Recording : grid::Cell_Painter {
    std::vector<Call> calls;
    void Fill_Rect(int l, int t, int r, int b, Int32 c) override { calls.push_back({"fill", {l, t, r, b, c}, ""}); }
    void Fill_Vertical_Gradient(int l, int t, int r, int b, Int32 c1, Int32 c2) override {
      calls.push_back({"shade", {l, t, r, b, c1, c2}, ""});
    }
    void Line(int, int, int, int, Int32, int) override {}
    void Ellipse(int, int, int, int, Int32) override {}
    void Text(int l, int t, int r, int b, const std::string& s, int f) override { calls.push_back({"text", {l, t, r, b, f}, s}); }
    void Picture(int res, int l, int t, int size) override { calls.push_back({"picture", {res, l, t, size}, ""}); }
    int Text_Width(const std::string&) override { return 0; }
    int Cap_Height() override { return 0; }
    Int32 Text_Color() const override { return 0; }
  };
  const Int16 gradient = gGradientBackground;
  const Int32 title = gInputTitleBackground;
  gGradientBackground = -1;
  gInputTitleBackground = 0x00C08040;  // blue 192 the strongest: a grey of 196
  Add_Test_Lot("03/15/2017", "09/01/2017", 5000, 3000, "Acme Corp");
  Add_Test_Lot("02/01/2014", "06/15/2018", 7500, 12000, "Birch Fund").HoldingOverride = -1;
  Open();
  window_->Click(acLabel, 1);  // the cursor on lot 1's label
  ASSERT_EQ(Cursor(), std::make_pair(int(acLabel), 1));
  // A cell of 0 to 900 by 1,500 to 1,800 twips: pixels 0 to 58 (less the grid line) by 100 to 120,
  // h = 20: the mark of 12 pixels at 58 - 16 = 42, 104; the number right-aligned up to 58 - 20.
  const int shade = 0xC4C4C4;
  const struct {
    int row;
    std::vector<Call> calls;
  } cases[] = {
      {1, {{"shade", {0, 100, 60, 122, 0x00C08040, shade}, ""}, {"fill", {0, 100, 58, 120, gColorActiveCellBack}, ""},
           {"picture", {107, 42, 104, 12}, ""}, {"text", {2, 100, 36, 120, 5}, "1"}}},
      {2, {{"shade", {0, 100, 60, 122, 0x00C08040, shade}, ""}, {"picture", {105, 42, 104, 12}, ""},
           {"text", {2, 100, 36, 120, 5}, "2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Recording p;
    window_->Draw_Item(acLabel, c.row, p, 0, 1500, 900, 1800, 0);
    ASSERT_EQ(p.calls.size(), c.calls.size());
    for (size_t k = 0; k < c.calls.size(); ++k) {
      EXPECT_EQ(p.calls[k].what, c.calls[k].what) << k;
      EXPECT_EQ(p.calls[k].args, c.calls[k].args) << k;
      EXPECT_EQ(p.calls[k].text, c.calls[k].text) << k;
    }
  }
  gGradientBackground = gradient;
  gInputTitleBackground = title;
}


// The row-label column holds the largest lot number, never less room than 999 takes: as wide for 3
// lots as for 999, and wider once a lot inserted makes the thousandth.
TEST_F(AnalyzerWindow, TheLabelColumnWidensForTheThousandthLot) {
  const auto width_for = [this](int lots) {
    Reset_Security_Lots();
    for (int k = 1; k <= lots; ++k) Add_Test_Lot("03/15/2017", "09/01/2017", 5000, 3000, "Acme Corp");
    Open();
    return grid_->ColWidth(acLabel);
  };
  const double three = width_for(3);
  const double nine_hundred_ninety_nine = width_for(999);
  EXPECT_EQ(three, nine_hundred_ninety_nine);
  Key('I', grid::ssCtrl);  // lot 1000 inserted before lot 1
  ASSERT_EQ(Security_Lot_Count(), 1000);
  EXPECT_EQ(Text(acLabel, 1000), "1000 " + gRowBulletDot.substr(0, 1));
  EXPECT_GT(grid_->ColWidth(acLabel), nine_hundred_ninety_nine);
}

// Every row of the totals area has the looks of its column, the rows the grid gains for a plan of
// three years and two cases as much as the first: the row labels shaded in the title colour, the
// row titles ("Totals:  2017" headings and case rows alike) in the calculated title colour, the
// class amounts on the calculated background, and the grid's row height.
TEST_F(AnalyzerWindow, EveryTotalsRowTakesItsColumnsLooks) {
  const Int32 saved[] = {gInputTitleBackground, gColorCalcTitleBack, gColorCalcCellBack, gColorInputCellBack};
  const Int16 saved_gradient = gGradientBackground;
  const float saved_factor = gRowHeightFactor;
  gInputTitleBackground = 0x102030;
  gColorCalcTitleBack = 0x405060;
  gColorCalcCellBack = 0x708090;
  gColorInputCellBack = 0xA0B0C0;
  gRowHeightFactor = 1.25f;
  Set_Test_Plan(2016, 3, 2);
  for (Int16 gradient : {Int16{-1}, Int16{0}}) {
    SCOPED_TRACE(gradient);
    gGradientBackground = gradient;
    Reset_Security_Lots();
    Open();
    // No lots: lot 1, the entry row, then per year a heading and a row for each case.
    ASSERT_EQ(grid_->MaxRows(), 2 + 3 * 3);
    EXPECT_EQ(Text(acDescription, 6), "Totals:  2017");
    EXPECT_EQ(Text(acDescription, 9), "Totals:  2018");
    for (int r = 3; r <= grid_->MaxRows(); ++r) {
      SCOPED_TRACE(r);
      EXPECT_EQ(grid_->CellAt(acLabel, r).back_color, gInputTitleBackground);
      EXPECT_EQ(grid_->CellAt(acDescription, r).back_color, gColorCalcTitleBack);
      EXPECT_EQ(grid_->CellAt(acDescription, r).cell_type,
                gradient != 0 ? grid::CellTypeOwnerDrawn : grid::CellTypeStaticText);
      EXPECT_EQ(grid_->CellAt(acAcquired, r).back_color, gColorInputCellBack);
      for (int c = 8; c <= 15; ++c) EXPECT_EQ(grid_->CellAt(c, r).back_color, gColorCalcCellBack) << c;
      EXPECT_EQ(grid_->RowHeight(r), grid_->RowHeight(1));
    }
  }
  EXPECT_EQ(grid_->RowHeight(1), std::lround(grid::SpreadModel::kDefaultRowHeight * 1.25));
  gInputTitleBackground = saved[0];
  gColorCalcTitleBack = saved[1];
  gColorCalcCellBack = saved[2];
  gColorInputCellBack = saved[3];
  gGradientBackground = saved_gradient;
  gRowHeightFactor = saved_factor;
}

// A refused date is not stored by the commands that store the active cell before they check it:
// the close, which then refuses it again and stays open, and the Edit menu.
TEST_F(AnalyzerWindow, ARefusedDateIsNotStoredAndADateTypedAfterItTakesItsPlace) {
  Add_Test_Lot("03/15/2017", "09/01/2017", 5000, 3000, "Acme Corp");
  Open();
  bool cancel = false;
  window_->Leave(acDescription, 1, acSold, 1, cancel);
  Type("02302017");  // February has no 30th
  Key(grid::vkReturn);
  ASSERT_EQ(Shown_Message_Log().size(), 1u);
  window_->Commit_Row(acSold, 1);  // the Edit menu drops down
  EXPECT_EQ(gSecurityLots[1].DateSold.substr(0, 10), "09/01/2017");
  EXPECT_FALSE(window_->Query_Unload());
  EXPECT_EQ(gSecurityLots[1].DateSold.substr(0, 10), "09/01/2017");
  EXPECT_EQ(gSecurityLots[1].HoldingClass, hpShortTerm);
  ASSERT_EQ(Shown_Message_Log().size(), 2u);
  EXPECT_EQ(Shown_Message_Log().back(), std::make_pair(Int16{595}, std::string("^1Date Sold")));
  EXPECT_EQ(Text(acSold, 1), "02/30/2017");
  EXPECT_EQ(Cursor(), std::make_pair(int(acSold), 1));
  EXPECT_TRUE(grid_->EditMode());
  EXPECT_EQ(grid_->Edit_Caret(), 0);
  // A date typed then takes the refused one's place digit by digit through the mask.
  Type("10012017");
  EXPECT_EQ(Text(acSold, 1), "10/01/2017");
  Key(grid::vkReturn);
  EXPECT_EQ(Shown_Message_Log().size(), 2u);
  EXPECT_EQ(gSecurityLots[1].DateSold.substr(0, 10), "10/01/2017");
}

}  // namespace

namespace {

// A lot the entry row makes after the first is an empty row, as the first one is: the cells the
// user never entered are named when the row is left for another, and its Include in Case list drops
// down as the cursor enters it.
TEST_F(AnalyzerWindow, ANewLotsCellsNeverEnteredAreAskedFor) {
  struct Case {
    const char* what;
    std::vector<std::string> typed;  // description, acquired, sold, price, each but the last ended by Enter
    int field;
    std::string named;
  };
  const Case cases[] = {
      {"only a description", {"Birch Fund"}, acInclude, "^1Case to Include"},
      {"no sales price", {"Birch Fund", "02012014", "06152018"}, acPrice, "^1Sales Price"},
      {"no basis", {"Birch Fund", "02012014", "06152018", "7500"}, acBasis, "^1Cost or Other Basis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Security_Lots();
    Open();
    Type_Lot("Acme Corp", "03152017", "09012017", "5000", "3000");
    ASSERT_EQ(Cursor(), std::make_pair(int(acDescription), 2));
    for (int col : {int(acInclude), int(acAcquired), int(acSold), int(acPrice), int(acBasis)})
      EXPECT_EQ(Text(col, 2), "") << col;
    int drops = 0;
    grid_->Set_Drop_List_Hook([&] { ++drops; });
    Shown_Message_Log().clear();
    Type(c.typed[0]);
    if (c.typed.size() > 1) {
      Key(grid::vkReturn);  // into Include in Case, which shows the lot's cases and drops its list
      EXPECT_EQ(drops, 1);
      Key(grid::vkReturn);
      for (size_t k = 1; k < c.typed.size(); ++k) {
        Type(c.typed[k]);
        if (k + 1 < c.typed.size()) Key(grid::vkReturn);
      }
    }
    drops = 0;
    Key(grid::vkDown);  // to the entry row
    ASSERT_EQ(messages(), std::vector<Int16>{597});
    EXPECT_EQ(Shown_Message_Log().back().second, c.named);
    EXPECT_EQ(Cursor(), std::make_pair(c.field, 2));
    EXPECT_EQ(Security_Lot_Count(), 2);
    // Sent to the Include in Case cell, the cursor drops its list down.
    if (c.field == acInclude) EXPECT_EQ(drops, 1);
    grid_->Set_Drop_List_Hook(nullptr);
    window_.reset();
  }
}

// Deleting the only lot leaves an empty row in its place, not one of the defaults: a description
// typed into it and left for the entry row is asked to be finished.
TEST_F(AnalyzerWindow, DeletingTheOnlyLotLeavesAnEmptyRow) {
  Add_Test_Lot("03/15/2017", "09/01/2017", 5000, 3000, "Acme Corp");
  Open();
  Shown_Message_Answer() = 1;
  Key('D', grid::ssCtrl);
  ASSERT_EQ(Security_Lot_Count(), 1);
  EXPECT_EQ(window_->Entry_Row(), 2);
  for (int col = acDescription; col <= acBasis; ++col) EXPECT_EQ(Text(col, 1), "") << col;
  EXPECT_EQ(Text(acLabel, 1), "1 " + gRowBulletDot.substr(0, 1));
  EXPECT_EQ(Cursor(), std::make_pair(int(acDescription), 1));
  Shown_Message_Log().clear();
  Type("Birch Fund");
  Key(grid::vkDown);
  ASSERT_EQ(messages(), std::vector<Int16>{597});
  EXPECT_EQ(Shown_Message_Log().back().second, "^1Case to Include");
  EXPECT_EQ(Cursor(), std::make_pair(int(acInclude), 1));
}

// Ctrl+I on a lot's Include in Case cell showing "Multiple": the lot pushed down one row is left as
// every cell is, its cases shown as their list and its cell no list any more; the new row above
// is empty, its list dropped down as the cursor stands in it, and no case chooser opens.
TEST_F(AnalyzerWindow, CtrlIOnAnIncludeCellLeavesTheRowPushedDownAsACellLeft) {
  Set_Test_Plan(2017, 1, 3);
  SecurityLot& l = Add_Test_Lot("03/15/2017", "09/01/2017", 5000, 3000, "Acme Corp");
  l.IncludeInCase = 0b101;  // cases 1 and 3
  Open();
  ASSERT_EQ(Text(acInclude, 1), "1, 3");
  Key(grid::vkReturn);  // from the description to Include in Case
  ASSERT_EQ(Cursor(), std::make_pair(int(acInclude), 1));
  ASSERT_EQ(Text(acInclude, 1), "Multiple");
  int drops = 0;
  grid_->Set_Drop_List_Hook([&] { ++drops; });
  Key('I', grid::ssCtrl);
  ASSERT_EQ(Security_Lot_Count(), 2);
  EXPECT_EQ(basic::RTrim(gSecurityLots[2].Description), "Acme Corp");
  EXPECT_EQ(Text(acInclude, 2), "1, 3");
  EXPECT_NE(grid_->CellAt(acInclude, 2).cell_type, grid::CellTypeComboBox);
  EXPECT_EQ(Cursor(), std::make_pair(int(acInclude), 1));
  EXPECT_EQ(grid_->CellAt(acInclude, 1).cell_type, grid::CellTypeComboBox);
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(chooser_, 0);
  EXPECT_EQ(gSecurityLots[2].IncludeInCase, 0b101);
  grid_->Set_Drop_List_Hook(nullptr);
}

// The window made taller while the grid is scrolled down and a horizontal scroll bar shows: the
// bar's height (255 twips) is taken off the height left, so that the rows brought back into view
// all stand above the bar. Rows of 255 twips and their grid line (H = 270), top row T = 12, last
// row R = 15, heading 765: F = height - (R - T + 4) x 270 + 15 - 255 + 15. Worked by hand:
//   2,150: F = 275 - 240 = 35, less than a row: the top row stays 12 (rows 12-15 end at 1,785,
//          above the bar at 1,895);
//   2,700: F = 825 - 240 = 585, two rows: top row 10 (rows 10-15 end at 2,295, above the bar at 2,445).
// Without the deduction the top rows would be 11 and 9, the last row then ending under the bar.
TEST_F(AnalyzerWindow, RowsBroughtBackIntoATallerWindowStayAboveTheHorizontalScrollBar) {
  for (int k = 1; k <= 12; ++k) Add_Test_Lot("01/05/2017", "06/10/2017", 15000, 9000, "Fund");
  const float factor = gRowHeightFactor;
  gRowHeightFactor = 1;
  Open();
  gRowHeightFactor = factor;
  ASSERT_EQ(grid_->MaxRows(), 15);
  for (int k = 1; k < 12; ++k) Key(grid::vkDown);
  const Int16 bar = gHScrollHeight;
  gHScrollHeight = 255;
  const struct {
    double height;
    Int32 top_row;
  } cases[] = {{2150, 12}, {2700, 10}};
  for (const auto& c : cases) {
    grid_->set_Width(30000);
    grid_->set_Height(c.height);
    grid_->Set_Scroll_Bar_Room(0, 255);
    grid_->set_TopRow(12);
    window_->Resize();
    EXPECT_EQ(grid_->TopRow(), c.top_row) << c.height;
    EXPECT_TRUE(grid_->IsVisible(acDescription, 15, false)) << c.height;
  }
  gHScrollHeight = bar;
}

}  // namespace
