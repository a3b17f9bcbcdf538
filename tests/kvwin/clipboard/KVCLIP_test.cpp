// Copy and paste of worksheet cells without a screen: the clipboard text and link of a copy, what
// a paste from this program or from a spreadsheet stores, and the refusals with their messages.
#include <cmath>
#include <string>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/worksheet/KVWSNEIGHB.h"
#include "platform/grid/FakeSpread.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVCLIP.h"
#include "kvwin/worksheet/KVLETPASTE.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "kvwin/worksheet/KVGRIDAPP.h"
#include "tests/kvwin/worksheet/ws_fixture.h"

namespace {

class Clip_Test : public Ws_Fixture {
 protected:
  void SetUp() override {
    Ws_Fixture::SetUp();
    Reset_Link_Tables();
    gCopyText.clear();
    gTempClientFile = 0;
    gNoLinkFileWarned = 0;
    gClientFile = "/plans/SMITH.KV";
  }
  // The income worksheet (3) open and active, the cursor on a data row and display column.
  frmWsTemplate& income_at(Int16 row, Int16 column) {
    frmWsTemplate& w = open(3);
    activate(w);
    go(row, column);
    return w;
  }
  static void select(frmWsTemplate& w, int col, int row, int col2, int row2) { w.Grid().SelectBlock(col, row, col2, row2); }
  static void paste(frmWsTemplate& w, const std::string& text) {
    forms::Clipboard_Clear();
    forms::Clipboard_Set_Text(text);
    Paste_At_Active_Cell(w);
  }
  static double wages(Int16 column) { return Cell_Value(3, 1, column); }
  static double interest(Int16 column) { return Cell_Value(3, 2, column); }
};

}  // namespace

// A block of amounts copied from the income worksheet: one line per row, a tab between cells,
// amounts right-aligned to one width, and the link reference of a new planner link for the block.
// Pasted into the federal worksheet, the first line fills the exemptions row; the second line meets
// a row fed from the income worksheet and is refused with its message.
TEST_F(Clip_Test, CopiedBlockCarriesItsLinkAndPastesIntoAnotherWorksheet) {
  Put_Cell_Value(3, 1, 1, 1500.0);
  Put_Cell_Value(3, 1, 2, -250.0);
  frmWsTemplate& income = income_at(1, 1);
  select(income, 2, 2, 3, 3);
  Copy_To_Clipboard(income);
  const std::string text = forms::Clipboard_Text();
  ASSERT_EQ(std::count(text.begin(), text.end(), '\t'), 2);
  ASSERT_NE(text.find("\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), basic::Trim(text.substr(text.size() - 2)));  // no line end after the last row
  const std::string first_line = text.substr(0, text.find("\r\n"));
  const std::string first_cell = first_line.substr(0, first_line.find('\t'));
  EXPECT_EQ(basic::Trim(first_cell), "1,500");
  EXPECT_EQ(first_cell[0], ' ');  // filled on the left
  EXPECT_EQ(first_cell.size(), first_line.substr(first_line.find('\t') + 1).size());
  EXPECT_EQ(forms::Clipboard_Link(), "KVWIN|/plans/SMITH.KV!Link(1)");
  ASSERT_EQ(gViruruzLinks.size(), 2u);
  EXPECT_EQ(gViruruzLinks[1].Worksheet, 3);
  EXPECT_EQ(gViruruzLinks[1].Top_Row, 1);
  EXPECT_EQ(gViruruzLinks[1].Bottom_Row, 2);
  EXPECT_EQ(gViruruzLinks[1].Left_Col, 1);
  EXPECT_EQ(gViruruzLinks[1].Right_Col, 2);
  EXPECT_EQ(gViruruzLinks[1].Active, 0);
  EXPECT_TRUE(gCopyText.empty());
  EXPECT_EQ(income.Grid().Row(), 2);  // the grid's cell is given back
  EXPECT_EQ(income.Grid().Col(), 2);

  frmWsTemplate& federal = open(1);
  activate(federal);
  go(2, 1);
  Shown_Message_Log().clear();
  Paste_At_Active_Cell(federal);
  EXPECT_EQ(Cell_Value(1, 2, 1), 1500);
  EXPECT_EQ(Cell_Value(1, 2, 2), -250);
  EXPECT_EQ(Cell_Value(1, 2, 3), 0);
  EXPECT_EQ(messages(), std::vector<Int16>{687});  // row 3 receives its amounts from worksheet 3
  EXPECT_EQ(gCurrentCell.Row, 2);
  EXPECT_EQ(gCurrentColumn, 1);
}

// Text of another program pasted at the active cell: each line fills a row to the right, tabs
// divide the cells, and the usual ways of writing an amount are read.
TEST_F(Clip_Test, SpreadsheetTextPastedIntoARow) {
  struct Case {
    const char* text;
    double wages[3];
    double interest[3];
    std::vector<Int16> shown;
  } cases[] = {
      {"123", {123, 0, 0}, {500, 600, 0}, {}},
      {"123\r\n", {123, 0, 0}, {500, 600, 0}, {}},
      {"(12)\t-$12\t$12.50", {-12, -12, 12.5}, {500, 600, 0}, {}},
      {"1,234\t\t7", {1234, 0, 7}, {500, 600, 0}, {}},  // an empty piece stores 0
      {"1\t2\r\n3\t4", {1, 2, 0}, {3, 4, 0}, {}},
      {"5\tabc\t6\r\n8", {5, 0, 0}, {8, 600, 0}, {692}},  // the line stops at abc; the next goes on
      {"1\t2\t3\t4", {1, 2, 3}, {500, 600, 0}, {694}},    // the fourth piece has no column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (Int16 col = 1; col <= 3; ++col) {
      Put_Cell_Value(3, 1, col, 0.0);
      Put_Cell_Value(3, 2, col, col <= 2 ? 400.0 + 100 * col : 0.0);
    }
    windows_.clear();
    Reset_Ws_Windows();
    frmWsTemplate& w = income_at(1, 1);
    Shown_Message_Log().clear();
    gWindowRefreshes = 0;
    paste(w, c.text);
    for (Int16 col = 1; col <= 3; ++col) {
      EXPECT_EQ(wages(col), c.wages[col - 1]) << "column " << col;
      EXPECT_EQ(interest(col), c.interest[col - 1]) << "column " << col;
    }
    EXPECT_EQ(messages(), c.shown);
    EXPECT_GT(gWindowRefreshes, 0);  // recalculated and redisplayed at once
    EXPECT_EQ(gAutoCopyAll, 0);
    EXPECT_EQ(w.Grid().ActiveRow(), 2);  // the active cell is where it was
    EXPECT_EQ(w.Grid().ActiveCol(), 2);
  }
}

// Amounts that a cell cannot hold, pasted from another program, are refused as a typed one is:
// the cell keeps its amount, the typed entry's message comes once after the paste, and the
// recalculation that follows finds nothing to complain of. Whole-dollar plan of 7 dollar digits.
TEST_F(Clip_Test, PastedAmountsACellCannotHoldAreRefusedAsTypedOnesAre) {
  struct Case {
    const char* text;
    double wages[3];
    std::vector<Int16> shown;
  } cases[] = {
      {"1e999", {700, 700, 700}, {921}},   // no finite number
      {"-1e999", {700, 700, 700}, {921}},
      {"1e308", {700, 700, 700}, {921}},   // finite, but no amount a preparer types
      {"3,000,000,000", {700, 700, 700}, {923}},
      {"12345678901234567890", {700, 700, 700}, {923}},
      {"1,234,567\t12345678\t5", {1234567, 700, 5}, {923}},  // seven digits are taken, eight are not
      {"1e999\t2e999\t4", {700, 700, 4}, {921}},            // the message once for the paste
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (Int16 col = 1; col <= 3; ++col) Put_Cell_Value(3, 1, col, 700.0);
    windows_.clear();
    Reset_Ws_Windows();
    frmWsTemplate& w = income_at(1, 1);
    Shown_Message_Log().clear();
    paste(w, c.text);
    for (Int16 col = 1; col <= 3; ++col) {
      EXPECT_EQ(wages(col), c.wages[col - 1]) << "column " << col;
      EXPECT_TRUE(std::isfinite(Cell_Value(3, 4, col))) << "total income, column " << col;
    }
    EXPECT_EQ(messages(), c.shown);
    // The next recalculation says nothing more of it.
    Shown_Message_Log().clear();
    Refresh_After_Change(&w);
    EXPECT_TRUE(messages().empty());
  }
}

// Text copied from a Linux program ends its lines with LF, from older programs with CR: each
// pastes as the same lines ended by CR LF do.
TEST_F(Clip_Test, ClipboardLinesEndedByLfCrOrCrLfPasteAlike) {
  for (const char* text : {"1\t2\r\n3\t4", "1\t2\n3\t4\n", "1\t2\r3\t4\r", "1\t2\r\n3\t4\r\n"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(text)));
    for (Int16 col = 1; col <= 3; ++col) {
      Put_Cell_Value(3, 1, col, 0.0);
      Put_Cell_Value(3, 2, col, 0.0);
    }
    windows_.clear();
    Reset_Ws_Windows();
    frmWsTemplate& w = income_at(1, 1);
    Shown_Message_Log().clear();
    paste(w, text);
    EXPECT_EQ(wages(1), 1);
    EXPECT_EQ(wages(2), 2);
    EXPECT_EQ(interest(1), 3);
    EXPECT_EQ(interest(2), 4);
    EXPECT_EQ(interest(3), 0);
    EXPECT_TRUE(messages().empty());
  }
}

// Over a selected block the clipboard's pieces and lines repeat to fill it; a line wider than the
// block stops at its edge (694 at the end), more lines than rows stop after its last row (693).
TEST_F(Clip_Test, BlockPasteRepeatsAndStopsAtTheEdges) {
  frmWsTemplate& w = income_at(1, 1);
  select(w, 2, 2, 4, 3);
  paste(w, "7");
  for (Int16 col = 1; col <= 3; ++col) {
    EXPECT_EQ(wages(col), 7);
    EXPECT_EQ(interest(col), 7);
  }
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(w.Grid().IsBlockSelected());

  select(w, 2, 2, 3, 2);
  Shown_Message_Log().clear();
  paste(w, "1\t2\t3\r\n4\t5\t6");
  EXPECT_EQ(wages(1), 1);
  EXPECT_EQ(wages(2), 2);
  EXPECT_EQ(wages(3), 7);   // outside the block
  EXPECT_EQ(interest(1), 7);  // below the block
  EXPECT_EQ(messages(), (std::vector<Int16>{693, 694}));
}

// Refusals: the caption column of a built-in worksheet, a calculated row, a date row's text, a
// protected column, a text too long for a paste. Nothing is stored half.
TEST_F(Clip_Test, PasteRefusalsAndDates) {
  frmWsTemplate& w = income_at(1, 0);
  paste(w, "10\t20");
  EXPECT_EQ(messages(), std::vector<Int16>{690});
  EXPECT_EQ(wages(1), 0);

  go(4, 1);  // total income, calculated
  Shown_Message_Log().clear();
  paste(w, "10");
  EXPECT_EQ(messages(), std::vector<Int16>{689});

  go(14, 1);  // date placed in service
  paste(w, "3/4/2024\tnot a date");
  EXPECT_DOUBLE_EQ(Cell_Value(3, 14, 1), 2024.0304);
  EXPECT_EQ(Cell_Value(3, 14, 2), 0);

  gColumnProtected(2) = -1;
  go(1, 1);
  Shown_Message_Log().clear();
  paste(w, "1\t2\t3");
  EXPECT_EQ(wages(1), 1);
  EXPECT_EQ(wages(2), 0);
  EXPECT_EQ(wages(3), 3);
  EXPECT_EQ(messages(), std::vector<Int16>{-765});  // the program's own box
  gColumnProtected(2) = 0;

  Shown_Message_Log().clear();
  std::string big;
  while (big.size() <= static_cast<size_t>(kMaxPasteLength)) big += "9\t";
  paste(w, big);
  EXPECT_EQ(messages(), std::vector<Int16>{691});
  EXPECT_EQ(wages(1), 1);
}

// A plan without a file gets a made-up name for its link; when that save fails the copy is text
// only, message 728 comes once for the plan, and a hidden column copied is named after the copy.
TEST_F(Clip_Test, CopyOfAnUnsavedPlanAndOfAHiddenColumn) {
  gClientFile.clear();
  gDefaultClientDir = "/nonexistent-folder-for-copy/";
  frmWsTemplate& w = income_at(1, 1);
  Copy_To_Clipboard(w);
  EXPECT_EQ(messages(), std::vector<Int16>{728});
  EXPECT_EQ(forms::Clipboard_Link(), "");
  EXPECT_EQ(basic::Trim(forms::Clipboard_Text()), "0");
  EXPECT_EQ(forms::Clipboard_Text().find('\t'), std::string::npos);
  Copy_To_Clipboard(w);
  EXPECT_EQ(messages(), std::vector<Int16>{728});

  gColumnHidden(2) = -1;
  select(w, 2, 2, 4, 2);
  Copy_To_Clipboard(w);
  EXPECT_EQ(messages(), (std::vector<Int16>{728, 522}));
  gColumnHidden(2) = 0;
}

// The amount and marker texts of a cell.
TEST_F(Clip_Test, CellTextsShowMarkersOnAmountRowsOnly) {
  std::string mask = "#,##0.00";
  struct Case {
    Int16 row_type;
    double value;
    Int16 cents;
    const char* text;
  } cases[] = {
      {rtInput, 0.001, 0, "N/A"},  {rtInput, 0.0001, 0, " "},        {rtPlainInput, 0.001, 0, "0.001"},
      {rtInput, 1234.5, 0, "1,235"}, {rtInput, 1234.5, 1, "1,234.50"},
  };
  for (const Case& c : cases) {
    gCentsOption = c.cents;
    EXPECT_EQ(Format_Cell_Text(c.row_type, c.value, mask), c.text) << c.value;
  }
  gCentsOption = 0;
  EXPECT_EQ(Format_Number_Text(rtInput, 0.001, mask), "0");
}

// Ctrl+C and Ctrl+V in a worksheet grid copy the active cell and paste it into another.
TEST_F(Clip_Test, GridKeysCopyAndPaste) {
  Put_Cell_Value(3, 1, 1, 4321.0);
  income_at(1, 1);
  keys("^c");
  EXPECT_EQ(basic::Trim(forms::Clipboard_Text()), "4,321");
  go(2, 3);
  keys("^v");
  EXPECT_EQ(interest(3), 4321);
  EXPECT_EQ(interest(1), 500);
}

// The caption cell of an activity item row gets its editor by kind: the activity types (eleven
// for a publicly traded partnership), the "Disp G/L" choice, a text entry, or only the unlock.
TEST_F(Clip_Test, ActivityItemCaptionEditors) {
  Build_Choice_Tables();
  gCurrentActivity = 1;
  struct Case {
    Int16 kind, ptp;
    const char* text;
    Int32 cell_type;
    const char* value;
    int entries;
  } cases[] = {
      {2, 0, "Type: STCG/L", grid::CellTypeComboBox, "6", 15},
      {2, 2, "", grid::CellTypeComboBox, "0", 11},
      {3, 0, "Disp G/L: Yes", grid::CellTypeComboBox, "1", 2},
      {3, 0, "Disp G/L: No", grid::CellTypeComboBox, "0", 2},
      {1, 0, "Rental", grid::CellTypeEdit, "", 0},
      {4, 0, "Rental", grid::CellTypeStaticText, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    gActivityFlags(1, 5) = c.ptp;
    grid::FakeSpread g(3, 3);
    g.set_Row(2);
    g.set_Col(1);
    g.set_CellType(grid::CellTypeStaticText);
    g.set_Lock(true);
    g.set_Text(c.text);
    Set_Cell_Edit_Type(g, c.kind);
    EXPECT_FALSE(g.Lock());
    EXPECT_EQ(g.CellType(), c.cell_type);
    if (c.entries == 0) continue;
    EXPECT_EQ(g.Value(), c.value);
    const std::string list = g.TypeComboBoxList();
    EXPECT_EQ(std::count(list.begin(), list.end(), '\t') + 1, c.entries);
    if (c.entries == 11) EXPECT_EQ(list.substr(list.rfind('\t') + 1), "Type: Other Casualty G/L");
  }
}

// In a custom subworksheet the first piece of a line is the row's caption (a leading row mark
// dropped, at most 36 characters) and the rest its amounts.
TEST_F(Clip_Test, PasteIntoACustomSubworksheetNamesItsRow) {
  frmWsTemplate& income = income_at(2, 1);
  const Int16 n = Create_Custom_Subworksheet(income, 3, 2);
  ASSERT_NE(n, 0);
  frmWsTemplate& custom = open(n);
  activate(custom);
  go(1, 0);
  Shown_Message_Log().clear();
  paste(custom, "* Brokerage account at First National Bank of Somewhere\t100\t250");
  const Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(n - gFirstCustomWs + 1));
  EXPECT_EQ(basic::RTrim(rec.Caption(1)), "Brokerage account at First National");
  EXPECT_EQ(Cell_Value(n, 1, 1), 100);
  EXPECT_EQ(Cell_Value(n, 1, 2), 250);
  EXPECT_TRUE(messages().empty());
}

namespace {

// The focused letter editor as a rich-text control would act: ClipboardAction 3 replaces the
// selection by the clipboard's text and leaves the caret after it.
class Fake_Letter_Editor : public Letter_Editor {
 public:
  std::string text;
  Int32 start = 0, length = 0;
  Int16 protect = 1, protect_while_pasting = 0;
  std::vector<Int32> tab_positions{720, 2160};
  std::vector<Int16> tab_alignments{0, 1};
  Int16 named_tag = 0, hidden_tag = 9, next_named = 4, plain_runs = 0;
  bool formatted = false;

  Int32 SelStart() const override { return start; }
  void set_SelStart(Int32 v) override { start = v; }
  Int32 SelLength() const override { return length; }
  void set_SelLength(Int32 v) override { length = v; }
  Int16 WriteProtect() const override { return protect; }
  void set_WriteProtect(Int16 v) override { protect = v; }
  Int32 TextLength() const override { return static_cast<Int32>(text.size()); }
  Int32 TabLocations(Int16 i) const override { return tab_positions.at(static_cast<size_t>(i)); }
  Int16 TabAlignment(Int16 i) const override { return tab_alignments.at(static_cast<size_t>(i)); }
  void set_ClipboardAction(Int16 action) override {
    if (action != 3) return;
    protect_while_pasting = protect;
    const std::string clip = forms::Clipboard_Text();
    text.replace(static_cast<size_t>(start), static_cast<size_t>(length), clip);
    start += static_cast<Int32>(clip.size());
    length = 0;
  }
  void set_TagReadSelect(Int16) override {}
  void set_HTag(Int16 v) override { hidden_tag = v; }
  Int16 NewNTag() override { return next_named++; }
  void set_ntag(Int16 v) override { named_tag = v; }
  void set_Select(Int16 v) override { plain_runs += v; }
  void set_TextFormatted(bool v) override { formatted = v; }
};

}  // namespace

// Into the client letter: a block copied here becomes one paragraph per row, each beginning with a
// tab, its cells trimmed, as one new named run with the selection's tab stops kept; the clipboard
// keeps the copy's own text. Text of another program goes in as it is. The pasted text is selected
// afterwards, carries no link tag, and the editor's write protection is as before; the answer No
// of the edit guard leaves the letter as it was.
TEST_F(Clip_Test, PasteIntoTheLetterLaysOutACopiedBlock) {
  struct Paragraph {
    Int16 first, last;
    std::vector<Int32> positions;
    std::vector<Int16> alignments;
  };
  std::vector<Paragraph> paragraphs;
  Fake_Letter_Editor editor;
  editor.text = "Dear client,\r\n";
  editor.start = static_cast<Int32>(editor.text.size());
  Int16 guard_answer = 0;
  Letter_Paste_Target& target = Letter_Paste_Hook();
  target.editor = [&](Int16 index) -> Letter_Editor* { return index == 0 ? &editor : nullptr; };
  target.check_edit = [&](Int32, Int32, Int16& answer, Int16&) {
    if (guard_answer != 0) answer = guard_answer;
  };
  target.max_selection_tab_count = [&] { return static_cast<Int16>(editor.tab_positions.size()); };
  target.insert_link_paragraph = [&](Int16 first, Int16 last, const std::vector<Int32>& p, const std::vector<Int16>& a) {
    paragraphs.push_back({first, last, p, a});
  };
  Put_Cell_Value(3, 1, 1, 1500.0);
  frmWsTemplate& w = income_at(1, 1);
  select(w, 2, 2, 4, 3);
  Copy_To_Clipboard(w);
  const std::string copied = forms::Clipboard_Text();
  gActiveWindow = -4;
  gLetterWindowState = 1;
  Paste_From_Clipboard(nullptr);
  const std::string laid_out = "\t1,500\t0\t0\r\n\t500\t600\t0";
  EXPECT_EQ(editor.text, "Dear client,\r\n" + laid_out);
  EXPECT_EQ(editor.start, 14);  // the pasted text is selected
  EXPECT_EQ(editor.length, static_cast<Int32>(laid_out.size()));
  EXPECT_EQ(editor.named_tag, 4);
  EXPECT_EQ(editor.hidden_tag, 0);
  EXPECT_EQ(editor.protect_while_pasting, 2);
  EXPECT_EQ(editor.protect, 1);
  EXPECT_TRUE(editor.formatted);
  ASSERT_EQ(paragraphs.size(), 1u);
  EXPECT_EQ(paragraphs[0].first, 1);
  EXPECT_EQ(paragraphs[0].last, 3);
  EXPECT_EQ(paragraphs[0].positions, editor.tab_positions);
  EXPECT_EQ(paragraphs[0].alignments, editor.tab_alignments);
  EXPECT_EQ(forms::Clipboard_Text(), copied);
  EXPECT_EQ(Letter_Block_Text(copied), laid_out);

  // Text of another program, pasted over a selection.
  forms::Clipboard_Clear();
  forms::Clipboard_Set_Text("Kind regards");
  editor.text = "Yours truly";
  editor.start = 0;
  editor.length = 5;
  Paste_From_Clipboard(nullptr);
  EXPECT_EQ(editor.text, "Kind regards truly");
  EXPECT_EQ(editor.start, 0);
  EXPECT_EQ(editor.length, 12);
  EXPECT_EQ(editor.plain_runs, 1);
  EXPECT_EQ(paragraphs.size(), 1u);

  // The selection touches a link and the user answers No.
  guard_answer = 7;
  Paste_From_Clipboard(nullptr);
  EXPECT_EQ(editor.text, "Kind regards truly");
  Letter_Paste_Hook() = Letter_Paste_Target{};
  gLetterWindowState = 0;
}

// Into a K-1 window, a row that takes positive amounts only: each pasted -5 is stored as 5, and
// the sign notice (289) comes once, for the row's first amount.
TEST_F(Clip_Test, PastedK1AmountsFollowTheRowsSign) {
  plan(1, 3, 2024);
  gWorksheetRowCount(64) = 3;
  caption(64, 1, "Ordinary Income", 0, 0);
  caption(64, 2, "Net Rental Income", 0, 0);
  caption(64, 3, "Interest Income", 0, 0);
  gWorksheetInUse(64) = -1;
  gK1RowCodes = std::string(62, ' ');
  gK1RowCodes[0] = '+';
  frmWsTemplate& k1 = open(64);
  gWindowRecords(k1.Slot()).Kind = 2;
  gWindowRecords(k1.Slot()).K1_Item = 1;
  activate(k1);
  go(1, 1);
  Shown_Message_Log().clear();
  paste(k1, "-5\t-5\t-5");
  EXPECT_EQ(Cell_Value(64, 1, 1), 5);
  EXPECT_EQ(Cell_Value(64, 1, 2), 5);
  EXPECT_EQ(Cell_Value(64, 1, 3), 5);
  EXPECT_EQ(messages(), std::vector<Int16>{289});
}

// A paste aimed at the client letter while no letter window is plugged in says plainly that it is
// not available, and no worksheet cell is touched.
TEST_F(Clip_Test, PasteIntoTheLetterWithoutItsWindowSaysSo) {
  Letter_Paste_Hook() = Letter_Paste_Target{};
  frmWsTemplate& w = income_at(1, 1);
  forms::Clipboard_Clear();
  forms::Clipboard_Set_Text("Kind regards");
  gActiveWindow = -4;
  gLetterWindowState = 1;
  Shown_Message_Log().clear();
  Paste_Command();
  EXPECT_EQ(messages(), std::vector<Int16>{971});
  EXPECT_EQ(Shown_Message_Log().back().second, "^1Pasting into the client letter");
  EXPECT_EQ(wages(1), 0);
  EXPECT_EQ(forms::Clipboard_Text(), "Kind regards");
  gLetterWindowState = 0;
  gActiveWindow = w.Slot();
}

// A block copied with its row captions from the income worksheet into a custom subworksheet: the
// caption travels without its row mark, an amount keeps its sign, and a not-applicable cell goes
// as "N/A". Pasted from the subworksheet's caption column, the line names the row and fills its
// amounts up to the "N/A", which is no number (692): that cell and the rest of its line stay out.
TEST_F(Clip_Test, CopiedCaptionsSignsAndMarkersIntoACustomSubworksheet) {
  frmWsTemplate& income = income_at(2, 1);
  const Int16 sub = Create_Custom_Subworksheet(income, 3, 2);  // interest now opens a subworksheet
  ASSERT_NE(sub, 0);
  Put_Cell_Value(3, 1, 1, 1500.0);
  Put_Cell_Value(3, 1, 2, -250.0);
  Put_Cell_Value(3, 1, 3, basic::NotApplicableMark);
  windows_.clear();
  Reset_Ws_Windows();
  frmWsTemplate& w = income_at(1, 1);
  ASSERT_EQ(text(w, 1, 3).substr(0, 2), "* ");  // the interest row's caption carries its mark
  select(w, 1, 2, 4, 3);
  Copy_To_Clipboard(w);
  const std::string copied = forms::Clipboard_Text();
  std::vector<std::vector<std::string>> cells;
  for (size_t pos = 0; pos <= copied.size();) {
    size_t end = copied.find("\r\n", pos);
    if (end == std::string::npos) end = copied.size();
    std::vector<std::string> line;
    for (size_t p = pos; p <= end;) {
      size_t tab = copied.find('\t', p);
      if (tab == std::string::npos || tab > end) tab = end;
      line.push_back(basic::Trim(copied.substr(p, tab - p)));
      p = tab + 1;
    }
    cells.push_back(line);
    pos = end + 2;
  }
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0], (std::vector<std::string>{"Wages, Salaries, Tips", "1,500", "-250", "N/A"}));
  EXPECT_EQ(cells[1][0], "Interest and Dividends");
  EXPECT_EQ(copied.substr(0, 5), "Wages");  // no mark and no blanks before a caption

  // The federal worksheet's short-term gain row, split into a subworksheet of its own with one
  // named row, takes the first line from that row's caption cell.
  frmWsTemplate& federal = open(1);
  activate(federal);
  Put_Cell_Value(1, 4, 1, 100.0);
  go(4, 1);
  const Int16 target = Create_Custom_Subworksheet(federal, 1, 4);
  ASSERT_NE(target, 0);
  frmWsTemplate& custom = open(target);
  activate(custom);
  go(1, 0);
  forms::Clipboard_Clear();
  forms::Clipboard_Set_Text(copied.substr(0, copied.find("\r\n")));
  Shown_Message_Log().clear();
  Paste_At_Active_Cell(custom);
  const Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(target - gFirstCustomWs + 1));
  EXPECT_EQ(basic::RTrim(rec.Caption(1)), "Wages, Salaries, Tips");
  EXPECT_EQ(Cell_Value(target, 1, 1), 1500);
  EXPECT_EQ(Cell_Value(target, 1, 2), -250);
  EXPECT_EQ(Cell_Value(target, 1, 3), 0);
  EXPECT_EQ(messages(), std::vector<Int16>{692});
}
