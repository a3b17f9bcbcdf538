// Kill, zap and erase: what each refuses, asks and takes out of the plan, with the notes and undo
// records that go with a killed worksheet; Cancel changes nothing.
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/links/KVDDEROWS.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRMTSTO.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVUNDO.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVERASE.h"
#include "kvwin/worksheet/KVKILL.h"
#include "tests/kvwin/worksheet/ws_fixture.h"

namespace {

class Kill_Zap : public Ws_Fixture {
 protected:
  void SetUp() override {
    Ws_Fixture::SetUp();
    // Wages (worksheet 3 row 1) are fed by the wages worksheet 9, in use with two rows.
    gWorksheetRowCount(9) = 2;
    gWorksheetInUse(9) = -1;
    gRowTypes(3, 1) = rtFed;
    Put_Cell_Value(9, 1, 1, 800.0);
    Put_Cell_Value(3, 1, 1, 800.0);
    add_note(9, 1, 1);
    push_undo(9, 1);
    push_undo(3, 2);
    gLetterLinks.assign(1, Letter_Link{});
    gStandardWorksheets = std::string(kStandardWorksheetList) + " ";
    gWorksheetListAlign = 0;  // the worksheet list hidden: kills ask message 49
  }
  static void add_note(Int16 ws, Int16 row, Int16 column) {
    Note_Record& n = gNotes(New_Note_Slot());
    n.In_Use = -1;
    n.Worksheet = ws;
    n.Row = row;
    n.Column = column;
    n.Text = "note";
  }
  static void push_undo(Int16 ws, Int16 row) {
    gUndoWs = ws;
    gUndoRow = row;
    gUndoItem = 0;
    Undo_Push(0);
  }
  static std::vector<Int16> undo_worksheets() {
    std::vector<Int16> v;
    for (Int16 s = gUndoHead, guard = 0; s != 0 && guard < 200; s = gUndoNext(s), ++guard) v.push_back(gUndoRecords(s).Worksheet);
    return v;
  }
};

}  // namespace

// Worksheets the plan cannot do without are refused with their message and stay as they are.
TEST_F(Kill_Zap, KillRefusesTheWorksheetsEveryPlanNeeds) {
  gWorksheetRowCount(40) = 2;
  gWorksheetRowCount(13) = 2;
  title(6, 13, "Itemized Deductions");
  title(7, 40, "Medical Expenses");
  struct Case {
    Int16 worksheet;
    bool fed_40;
    Int16 message;
  } cases[] = {
      {1, false, 682},   // the federal main worksheet
      {10, false, 603},  // a standard worksheet
      {40, false, 341},  // needed by its parent
      {40, true, 47},    // has rows fed by subworksheets
      {13, true, 47},    // 13 goes with 40, and 40 has fed rows
  };
  for (const Case& c : cases) {
    gRowTypes(40, 1) = c.fed_40 ? rtFed : rtInput;
    Shown_Message_Log().clear();
    Int16 cancelled = 0;
    Kill_Worksheet(c.worksheet, cancelled);
    EXPECT_EQ(cancelled, -1) << c.worksheet;
    ASSERT_FALSE(messages().empty()) << c.worksheet;
    EXPECT_EQ(messages().back(), c.message) << c.worksheet;
    if (c.message == 47) EXPECT_EQ(Shown_Message_Log().back().second, "^1Medical Expenses worksheet");
  }
}

// Killing the wages worksheet asks first; Cancel keeps everything. OK clears its amounts, takes it
// out of use, unfeeds the wages row (which keeps its amount: it is no posted row), and drops the
// worksheet's notes and undo records; the undo record of another worksheet stays.
TEST_F(Kill_Zap, KillTakesTheWorksheetOutWithItsNotesAndUndoRecords) {
  open(3);
  Shown_Message_Answer() = 2;
  Int16 cancelled = 0;
  Kill_Worksheet(9, cancelled);
  EXPECT_EQ(messages().back(), 49);
  EXPECT_EQ(cancelled, -1);
  EXPECT_EQ(gWorksheetInUse(9), -1);
  EXPECT_EQ(Cell_Value(9, 1, 1), 800);
  EXPECT_NE(Find_Note(0, 9, 1, 1), 0);
  EXPECT_EQ(undo_worksheets(), (std::vector<Int16>{3, 9}));

  Shown_Message_Answer() = 1;
  Kill_Worksheet(9, cancelled);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(gWorksheetInUse(9), 1);
  EXPECT_EQ(Cell_Value(9, 1, 1), 0);
  EXPECT_EQ(Row_Type_Of(3, 1), rtInput);
  EXPECT_EQ(Cell_Value(3, 1, 1), 800);
  EXPECT_EQ(Find_Note(0, 9, 1, 1), 0);
  EXPECT_EQ(undo_worksheets(), (std::vector<Int16>{3}));
  EXPECT_EQ(gPlanChanged, -1);
}

// K on the wages row kills the worksheet the row opens and says so.
TEST_F(Kill_Zap, TheKLetterKillsTheSubworksheetOfTheRow) {
  frmWsTemplate& income = open(3);
  activate(income);
  gGoToExactCell = -1;
  Int16 r = 1, c = 1;
  Go_To_Cell(r, c);
  Type_Into_Active_Window("k");
  EXPECT_EQ(gWorksheetInUse(9), 1);
  EXPECT_EQ(messages().back(), 51);
}

// Zapping a custom subworksheet names the links it deletes in its question and empties it.
TEST_F(Kill_Zap, ZapEmptiesACustomSubworksheetAndRefusesOneWithSubworksheets) {
  const Int16 w = 715;
  gWorksheetInUse(w) = -1;
  gWorksheetRowCount(w) = 3;
  Custom_Ws_Record& rec = gCustomWsRecords(1);
  rec.InUse = -1;
  rec.Caption(1) = "Rental";
  rec.Caption(1).resize(36, ' ');
  rec.RowType(1) = rtInput;
  rec.Value(1, 1) = 1200;
  add_note(w, 1, 1);
  push_undo(w, 1);
  Letter_Link link;
  link.Worksheet = w;
  link.Top_Row = link.Bottom_Row = 1;
  link.Left_Col = link.Right_Col = 1;
  gLetterLinks.push_back(link);
  // One with a subworksheet of its own is refused.
  gWsFeedPairs(w).Append(1, 716);
  Int16 cancelled = 0;
  Zap_Custom_Worksheet(w, "Rental", cancelled);
  EXPECT_EQ(cancelled, -1);
  EXPECT_EQ(Shown_Message_Log().back().first, 46);
  EXPECT_EQ(Shown_Message_Log().back().second, "^1Rental");
  gWsFeedPairs(w).Clear();
  // Cancel keeps it.
  Shown_Message_Answer() = 2;
  Zap_Custom_Worksheet(w, "Rental", cancelled);
  EXPECT_EQ(cancelled, -1);
  EXPECT_EQ(Shown_Message_Log().back().first, 48);
  EXPECT_EQ(Shown_Message_Log().back().second, "^1  The client letter links on this worksheet will also be deleted.");
  EXPECT_EQ(rec.Value(1, 1), 1200);
  // OK empties it.
  Shown_Message_Answer() = 1;
  cancelled = 0;
  Zap_Custom_Worksheet(w, "Rental", cancelled);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(basic::Trim(Trim_Nul(gCustomWsRecords(1).Caption(1))), "");
  EXPECT_EQ(gCustomWsRecords(1).Value(1, 1), 0);
  EXPECT_EQ(Find_Note(0, w, 1, 1), 0);
  EXPECT_EQ(undo_worksheets(), (std::vector<Int16>{3, 9}));
  EXPECT_FALSE(Letter_Link_In_Use(gLetterLinks[1]));
}

// Erase asks (message 129 for amounts only); Cancel leaves the plan. OK clears the amounts and
// keeps the custom subworksheets with their captions; the whole erase (message 130) discards them.
TEST_F(Kill_Zap, EraseAsksAndKeepsOrDiscardsTheCustomSubworksheets) {
  gWorksheetInUse(715) = -1;
  gWorksheetRowCount(715) = 3;
  Custom_Ws_Record& rec = gCustomWsRecords(1);
  rec.InUse = -1;
  rec.Caption(1) = std::string("Rental") + std::string(30, ' ');
  rec.RowType(1) = rtInput;
  rec.Value(1, 1) = 1200;
  Int16 done = 0, cancelled = 0;
  Shown_Message_Answer() = 2;
  Erase_Plan(1, done, cancelled, -1);
  EXPECT_EQ(messages().back(), 129);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(cancelled, -1);
  EXPECT_EQ(Cell_Value(3, 2, 1), 500);
  Shown_Message_Answer() = 1;
  Erase_Plan(1, done, cancelled, -1);
  EXPECT_EQ(done, -1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(Cell_Value(3, 2, 1), 0);
  EXPECT_EQ(gCustomWsRecords(1).Value(1, 1), 0);
  EXPECT_EQ(basic::Trim(gCustomWsRecords(1).Caption(1)), "Rental");
  EXPECT_NE(gWorksheetInUse(715), 0);
  Erase_Plan(2, done, cancelled, -1);
  EXPECT_EQ(messages().back(), 130);
  EXPECT_EQ(gWorksheetInUse(715), 0);
  EXPECT_EQ(basic::Trim(Trim_Nul(gCustomWsRecords(1).Caption(1))), "");
}

// Z on a row that opens a custom subworksheet zaps it after the question; on a row without one it
// is refused with message 567.
TEST_F(Kill_Zap, TheZLetterZapsTheCustomSubworksheetOfTheRow) {
  frmWsTemplate& main = open(1);
  Int16 row = 0;
  for (Int16 r = 1; r <= 5 && row == 0; ++r)
    if (gWsFeedPairs(1).Find_Second(r) == 0 && Row_Type_Of(1, r) == rtInput) row = r;
  ASSERT_NE(row, 0);
  main.Double_Click_Grid_Cell(2, row + 1);
  const Int16 w = Active_Ws_Form()->Worksheet();
  Type_Into_Active_Window("rent{ENTER}");
  ASSERT_EQ(basic::Trim(gCustomWsRecords(1).Caption(1)), "rent");
  activate(main);
  gGoToExactCell = -1;
  Int16 r = row, c = 1;
  Go_To_Cell(r, c);
  Shown_Message_Log().clear();
  Type_Into_Active_Window("z");
  ASSERT_GE(messages().size(), 2u);
  EXPECT_EQ(messages()[0], 48);
  EXPECT_EQ(messages().back(), 50);
  EXPECT_EQ(basic::Trim(Trim_Nul(gCustomWsRecords(static_cast<Int16>(w - gFirstCustomWs + 1)).Caption(1))), "");
  // A row without a subworksheet: the date row of the income worksheet.
  frmWsTemplate& income = open(3);
  activate(income);
  gGoToExactCell = -1;
  r = 14;
  c = 1;
  Go_To_Cell(r, c);
  Type_Into_Active_Window("z");
  EXPECT_EQ(Shown_Message_Log().back().first, 567);
  EXPECT_EQ(Shown_Message_Log().back().second, "^1zapped");
}

// The Erase command deletes the links into activity items and says so; links into ordinary
// worksheets stay.
TEST_F(Kill_Zap, EraseDeletesTheLinksIntoActivityItems) {
  Remote_Link item_link;
  item_link.Worksheet = kActivityItemsWs;
  item_link.Item = 214;
  item_link.Top_Row = item_link.Bottom_Row = 6;
  item_link.Left_Col = item_link.Right_Col = 1;
  Remote_Link wages_link = item_link;
  wages_link.Worksheet = 3;
  wages_link.Item = 0;
  gRemoteLinks = {Remote_Link{}, item_link, wages_link};
  // A partner's link to the item's cells: its loss is what the notice tells.
  gViruruzLinks = {Viruruz_Link{}, Viruruz_Link{kActivityItemsWs, 214, 6, 1, 6, 1, 1, "WINWORD|Letter.doc", -1}};
  Int16 done = 0, cancelled = 0;
  Erase_Plan(1, done, cancelled, -1);
  EXPECT_EQ(gRemoteLinks[1].Deleted, -1);
  EXPECT_EQ(gRemoteLinks[2].Deleted, 0);
  EXPECT_EQ(gViruruzLinks[1].Active, 0);
  EXPECT_EQ(messages().back(), 748);
  gRemoteLinks.clear();
  gViruruzLinks.clear();
}

// Worksheet 185 goes with the W-4 form: one question, both out of the plan.
TEST_F(Kill_Zap, KillingTheW4WorksheetKillsTheW4FormsData) {
  gWorksheetRowCount(185) = 3;
  gWorksheetInUse(185) = -1;
  gWorksheetInUse(-7) = -1;
  gWorksheetRowCount(-7) = 4;
  Put_Cell_Value(185, 1, 1, 2.0);
  title(6, 185, "W-4 Worksheet");
  Int16 cancelled = 0;
  Kill_Worksheet(185, cancelled);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(messages().back(), 49);
  EXPECT_EQ(gWorksheetInUse(185), 1);
  EXPECT_EQ(Cell_Value(185, 1, 1), 0);
  EXPECT_EQ(gWorksheetInUse(-7), 1);
  EXPECT_EQ(gWorksheetRowCount(-7), 0);
}

// Killing the letter, the graph or a form window while it is shown and active: its data goes (the
// letter's texts and links, the graph back to its settings), its window closes and window 1 gets
// the focus back.
TEST_F(Kill_Zap, KillingASpecialWindowEmptiesItAndClosesIt) {
  frmWsTemplate& main = open(1);
  ASSERT_EQ(main.Slot(), 1);
  struct Case {
    Int16 number;
    Int16* state;
  } cases[] = {{-4, &gLetterWindowState}, {0, &gGraphWindowState}, {-8, &g4868WindowState}};
  for (const Case& c : cases) {
    gLetterTexts(0) = "Dear client,";
    gLetterLinks.assign(2, Letter_Link{});
    gLetterLinks[1].Worksheet = 3;
    gGraphType = 9;
    gWorksheetInUse(c.number) = -1;
    *c.state = 1;
    gActiveWindow = c.number;
    Shown_Message_Log().clear();
    Int16 cancelled = 0;
    Kill_Worksheet(c.number, cancelled);
    EXPECT_EQ(cancelled, 0) << c.number;
    EXPECT_EQ(messages().front(), 49) << c.number;
    EXPECT_EQ(*c.state, 0) << c.number;           // the window is closed
    EXPECT_EQ(gActiveWindow, 1) << c.number;       // and window 1 is active again
    EXPECT_EQ(gLetterTexts(0).empty(), c.number == -4) << c.number;
    EXPECT_EQ(gLetterLinks.size() > 1, c.number != -4) << c.number;
    EXPECT_EQ(gGraphType == 9, c.number != 0) << c.number;
    if (c.number == -4) EXPECT_EQ(gWorksheetInUse(-4), 1);
  }
  // Cancel leaves the letter as it was.
  gLetterWindowState = 1;
  gLetterTexts(0) = "Dear client,";
  Shown_Message_Answer() = 2;
  Int16 cancelled = 0;
  Kill_Worksheet(-4, cancelled);
  EXPECT_EQ(cancelled, -1);
  EXPECT_EQ(gLetterTexts(0), "Dear client,");
  EXPECT_EQ(gLetterWindowState, 1);
  gLetterWindowState = 0;
}

// A custom subworksheet that spreads its amounts over the annualization periods keeps its three
// annualization rows only while the plan is an annualization analysis: an erase into another
// analysis takes them away, an erase into an annualization analysis adds them.
TEST_F(Kill_Zap, EraseFitsTheAnnualizationRowsOfKeptCustomSubworksheets) {
  auto setup = [](Int16 rows) {
    gWorksheetInUse(715) = -1;
    gWorksheetRowCount(715) = rows;
    gWsFeedPairs(3).Assign(" 2. 715");
    Custom_Ws_Record& rec = gCustomWsRecords(1);
    rec.InUse = -1;
    for (Int16 r = 1; r <= 52; ++r) {
      rec.Caption(r) = std::string(36, ' ');
      rec.RowType(r) = r <= rows ? rtInput : rtHeading;
    }
    rec.Caption(1).replace(0, 6, "Rental");
    rec.Value(1, 1) = 1200;
  };
  Int16 done = 0, cancelled = 0;
  // An annualization plan erased by the Erase command keeps its analysis and its rows.
  setup(6);
  gAnalysisType = 4;
  gAnnualizationAnalysis = basic::True;
  Erase_Plan(1, done, cancelled, -1);
  EXPECT_EQ(gWorksheetRowCount(715), 6);
  EXPECT_EQ(gCustomWsRecords(1).Value(1, 1), 0);
  // Erased by the Erase command into an ordinary plan (the analysis was changed first): the last
  // two rows go.
  setup(6);
  gAnalysisType = 1;
  Erase_Plan(1, done, cancelled, -1);
  EXPECT_EQ(gWorksheetRowCount(715), 4);
  EXPECT_EQ(gCustomWsRecords(1).RowType(5), rtHeading);
  EXPECT_EQ(basic::Trim(gCustomWsRecords(1).Caption(5)), "");
  EXPECT_EQ(basic::Trim(gCustomWsRecords(1).Caption(1)), "Rental");
  // An ordinary plan erased into an annualization analysis gets the three rows at its end.
  setup(3);
  gAnnualizationAnalysis = 0;
  gAnalysisType = 4;
  Erase_Plan(1, done, cancelled, -1);
  EXPECT_EQ(gWorksheetRowCount(715), 5);
  EXPECT_EQ(basic::Trim(gCustomWsRecords(1).Caption(3)), "Total");
  EXPECT_EQ(basic::Trim(gCustomWsRecords(1).Caption(5)), "Annualized Amounts");
  EXPECT_EQ(gAnnualizationAnalysis, 0);
  gAnalysisType = 1;
}

// The K-1 worksheet of an activity cannot be killed from a row it posts into: message 110 names
// the K-1 line that posts there.
TEST_F(Kill_Zap, KillOfTheK1WorksheetNamesTheLinePostingIntoTheRow) {
  const std::string saved = gMessages(411);
  gMessages(411) = "1,0,0,0,0,Guaranteed payments";  // the title of K-1 line 4
  gK1LineTargets(4) = 301;                          // posts into worksheet 3 row 1
  gCurrentCell.Worksheet = 3;
  gCurrentCell.Row = 1;
  Int16 cancelled = 0;
  Kill_Worksheet(kActivityListWs, cancelled);
  EXPECT_EQ(cancelled, -1);
  ASSERT_FALSE(Shown_Message_Log().empty());
  EXPECT_EQ(Shown_Message_Log().back(), (std::pair<Int16, std::string>{110, "^1Guaranteed payments"}));
  gK1LineTargets(4) = 0;
  gMessages(411) = saved;
}

// The allowed-amount listing (-3) belongs to the activities: a kill names the row's listing and
// kills nothing; a row no item feeds gets no message. Titles as the listing's window shows them:
// passive or publicly traded partnership rows, "AMT " for the minimum tax worksheets 22 and 83,
// which collect Type 1 items on their Other Ordinary row.
TEST_F(Kill_Zap, TheAllowedAmountListingIsNamedNotKilled) {
  Build_Worksheet_Tables();
  gActivityItemCount = 2;
  gItemActivity(1) = 1;  // a passive activity's Other Ordinary item
  gItemFlags(1, 1) = 2;
  gItemActivity(2) = 2;  // a publicly traded partnership's Dom Prod/Qualified Ord item
  gActivityFlags(2, 5) = 2;
  gItemFlags(2, 1) = 1;
  struct Case {
    Int16 ws, row;
    const char* listing;  // "" no message
  } cases[] = {
      {15, 24, "Passive Allowed - Other Ordinary"},
      {22, 14, "AMT Passive Allowed - Other Ordinary"},
      {82, 12, "Publicly Traded Partnerships Allowed - Dom Prod/Qualified Ord"},
      {83, 7, "AMT Publicly Traded Partnerships Allowed - Other Ordinary"},
      {15, 23, ""},  // Dom Prod/Qualified Ord of a passive activity: no such item
      {15, 25, ""},
      {3, 1, ""},    // no target at all
  };
  for (const Case& c : cases) {
    gCurrentCell.Worksheet = c.ws;
    gCurrentCell.Row = c.row;
    Shown_Message_Log().clear();
    Int16 cancelled = 0;
    Kill_Worksheet(kActivityItemListWs, cancelled);
    EXPECT_EQ(cancelled, -1) << c.ws << "/" << c.row;
    if (*c.listing) {
      ASSERT_EQ(messages(), std::vector<Int16>{131}) << c.ws << "/" << c.row;
      EXPECT_EQ(Shown_Message_Log().back().second, std::string("^1") + c.listing);
    } else {
      EXPECT_TRUE(messages().empty()) << c.ws << "/" << c.row;
    }
  }
  gActivityItemCount = 0;
  gItemActivity.Erase();
  gItemFlags.Erase();
  gActivityFlags.Erase();
}

// Killing the resident state takes its whole tree out: worksheet 48, the worksheet its row 3
// opens (60) and the custom subworksheet under that (715), each out of use with its amounts
// cleared; the custom subworksheet's notes and undo records go with it. Cancel on message 116
// changes nothing. An undo record left on the killed worksheet 60 restores nothing afterwards:
// the worksheet is no longer in the plan.
TEST_F(Kill_Zap, KillingTheResidentStateTakesItsTreeOut) {
  frmWsTemplate& main = open(1);
  activate(main);
  gWorksheetRowCount(48) = 5;
  gWorksheetRowCount(60) = 3;
  gWorksheetRowCount(715) = 3;
  for (Int16 w : {Int16(48), Int16(60), Int16(715)}) gWorksheetInUse(w) = -1;
  gWsFeedPairs(48).Assign(" 3. 60");
  gWsFeedPairs(60).Assign(" 2. 715");
  gRowTypes(48, 3) = rtFed;
  gRowTypes(60, 2) = rtFed;
  Put_Cell_Value(48, 1, 1, 2.0);
  Put_Cell_Value(60, 1, 1, 450.0);
  Custom_Ws_Record& rec = gCustomWsRecords(1);
  rec.InUse = -1;
  rec.Caption(1) = std::string("Rent") + std::string(32, ' ');
  rec.RowType(1) = rtInput;
  rec.Value(1, 1) = 900;
  add_note(715, 1, 1);
  push_undo(715, 1);
  Put_Cell_Value(60, 1, 1, 300.0);
  push_undo(60, 1);  // holds 300
  Put_Cell_Value(60, 1, 1, 450.0);

  Shown_Message_Answer() = 2;
  Int16 cancelled = 0;
  Kill_Worksheet(kResidentWs, cancelled);
  EXPECT_EQ(messages().back(), 116);
  EXPECT_EQ(Shown_Message_Log().back().second, "^1Resident");
  EXPECT_EQ(cancelled, -1);
  EXPECT_EQ(gWorksheetInUse(60), -1);
  EXPECT_EQ(Cell_Value(60, 1, 1), 450);

  Shown_Message_Answer() = 1;
  Kill_Worksheet(kResidentWs, cancelled);
  EXPECT_EQ(cancelled, 0);
  for (Int16 w : {Int16(48), Int16(60), Int16(715)}) EXPECT_EQ(gWorksheetInUse(w), 1) << w;
  EXPECT_EQ(Cell_Value(48, 1, 1), 0);
  EXPECT_EQ(Cell_Value(60, 1, 1), 0);
  EXPECT_EQ(gCustomWsRecords(1).Value(1, 1), 0);
  EXPECT_EQ(Row_Type_Of(48, 3), rtInput);  // its rows unfed
  EXPECT_EQ(Find_Note(0, 715, 1, 1), 0);
  EXPECT_EQ(undo_worksheets(), (std::vector<Int16>{60, 3, 9}));
  // Undo of the record on worksheet 60: nothing comes back, nothing is said.
  Shown_Message_Log().clear();
  keys("^{BS}");
  EXPECT_EQ(Cell_Value(60, 1, 1), 0);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(gPlanChanged, -1);
}
