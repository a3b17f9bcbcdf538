// Paste Link: reading the clipboard's link reference, the one document each spreadsheet program
// may link from, and the program's own reference to copied cells pasted into the client letter.
#include "kvwin/links/KVPASTELNK.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "kvwin/common/KVMSG.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/links/KVCOPYLINK.h"
#include "kvwin/links/KVLINKTB.h"
#include "kvwin/links/KVRELINK.h"
#include "kvwin/links/KVVIRLNK.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/worksheet/KVLETPASTE.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/forms/forms.h"
#include "tests/kvwin/letter/letter_fixture.h"

namespace {

using basic::Int16;

TEST(Link_Reference_Reading, EachSpreadsheetsRangeNotationAndTheRefusals) {
  struct Case {
    const char* text;
    Int16 online;
    Int16 refused;
    Int16 top, left, bottom, right;
    const char* source;
    const char* item;
  } cases[] = {
      // One cell, and a range, in row-column notation.
      {"EXCEL|/plans/[Book1.xls]Sheet1!R2C3", 0, 0, 2, 3, 2, 3, "EXCEL|/plans/[Book1.xls]Sheet1", "R2C3"},
      {"EXCEL|/plans/[Book1.xls]Sheet1!R1C1:R3C2", 0, 0, 1, 1, 3, 2, "EXCEL|/plans/[Book1.xls]Sheet1", "R1C1:R3C2"},
      // A drive path of a file written on another system is a full path too.
      {"EXCEL|C:\\Plans\\[Book1.xls]Sheet1!r2c3", 0, 0, 2, 3, 2, 3, "EXCEL|C:\\Plans\\[Book1.xls]Sheet1", "r2c3"},
      // A workbook never saved; a range name; a second cell without its column.
      {"EXCEL|[Book1]Sheet1!R1C1", 0, 742, 0, 0, 0, 0, "EXCEL|[Book1]Sheet1", "R1C1"},
      {"EXCEL|/plans/[Book1.xls]Sheet1!Totals", 0, 667, 0, 0, 0, 0, "EXCEL|/plans/[Book1.xls]Sheet1", "Totals"},
      {"EXCEL|/plans/[Book1.xls]Sheet1!R1C1:R2", 0, 667, 0, 0, 0, 0, "EXCEL|/plans/[Book1.xls]Sheet1", "R1C1:R2"},
      // Sheet-letter cells, a range and one cell.
      {"123W|/plans/book.wk4!A:B3..A:D7", 0, 0, 3, 2, 7, 4, "123W|/plans/book.wk4", "A:B3..A:D7"},
      {"123W|/plans/book.wk4!A:B3", 0, 0, 3, 2, 3, 2, "123W|/plans/book.wk4", "A:B3"},
      {"123W|/plans/book.wk4!A:AB12..A:AC14", 0, 0, 12, 28, 14, 29, "123W|/plans/book.wk4", "A:AB12..A:AC14"},
      {"123W|/plans/book.wk4!B3..D7", 0, 667, 0, 0, 0, 0, "123W|/plans/book.wk4", "B3..D7"},
      // Notebook cells with dollar signs, the page in the first cell only.
      {"QPW|/plans/nb.wb3!$A:$B$3..$D$7", 0, 0, 3, 2, 7, 4, "QPW|/plans/nb.wb3", "$A:$B$3..$D$7"},
      // The online client links to neither of those two.
      {"QPW|/plans/nb.wb3!$A:$B$3..$D$7", -1, 579, 0, 0, 0, 0, "QPW|/plans/nb.wb3", "$A:$B$3..$D$7"},
      {"123W|/plans/book.wk4!A:B3", -1, 579, 0, 0, 0, 0, "123W|/plans/book.wk4", "A:B3"},
      // The program's own reference is read by its link, not by a range.
      {"KVWIN|/plans/SMITH.KV!Link(3)", 0, 0, 0, 0, 0, 0, "KVWIN|/plans/SMITH.KV", "Link(3)"},
      // No link reference at all, and a program whose ranges are not read.
      {"plain text", 0, 667, 0, 0, 0, 0, "", ""},
      {"WINWORD|/plans/letter.doc!Bookmark1", 0, 667, 0, 0, 0, 0, "WINWORD|/plans/letter.doc", "Bookmark1"},
  };
  for (const Case& k : cases) {
    gOnlineMode = k.online;
    Link_Reference r;
    EXPECT_EQ(Read_Link_Reference(k.text, r), k.refused) << k.text;
    if (k.refused == 667 && std::string(k.source).empty()) continue;
    EXPECT_EQ(r.source, k.source) << k.text;
    EXPECT_EQ(r.item, k.item) << k.text;
    if (k.refused != 0) continue;
    EXPECT_EQ(r.top, k.top) << k.text;
    EXPECT_EQ(r.left, k.left) << k.text;
    EXPECT_EQ(r.bottom, k.bottom) << k.text;
    EXPECT_EQ(r.right, k.right) << k.text;
  }
  gOnlineMode = 0;
}

TEST(Link_Reference_Reading, EachSpreadsheetProgramLinksFromOneExistingDocument) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kvpastelnk_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string book = (dir / "Book1.xls").string();
  std::ofstream(book) << "x";
  gExcelLinkFile.clear();
  Link_Reference r;
  std::string parameter;
  ASSERT_EQ(Read_Link_Reference("EXCEL|" + dir.string() + "/[Book1.xls]Sheet1!R2C3", r), 0);
  EXPECT_EQ(Check_Partner_Document(r, parameter), 0);
  EXPECT_EQ(gExcelLinkFile, book) << "the path keeps its letters' case";
  // The same workbook again is fine; another one is refused while the first one's links last.
  EXPECT_EQ(Check_Partner_Document(r, parameter), 0);
  ASSERT_EQ(Read_Link_Reference("EXCEL|" + dir.string() + "/[Other.xls]Sheet1!R2C3", r), 0);
  EXPECT_EQ(Check_Partner_Document(r, parameter), 754);
  // A document that does not exist names itself and its program.
  gExcelLinkFile.clear();
  EXPECT_EQ(Check_Partner_Document(r, parameter), 769);
  EXPECT_EQ(parameter, "^1" + (dir / "Other.xls").string() + "^2LibreOffice Calc");
  EXPECT_TRUE(gExcelLinkFile.empty());
  gExcelLinkFile.clear();
  std::filesystem::remove_all(dir);
}

// A clipboard that cannot be opened, or no string space left, ends Paste Link with the runtime's
// own text in a plain box; the program goes on.
TEST(Paste_Link_Failures, ClipboardAndStringSpaceErrorsShowTheRuntimesText) {
  for (int number : {14, 520, 521}) {
    forms::Reset_Forms_Runtime();
    forms::Clipboard_Backend failing;
    failing.link = [number]() -> std::string { basic::Raise(number); };
    failing.text = [] { return std::string(); };
    failing.clear = [] {};
    failing.set_text = failing.set_link = [](const std::string&) {};
    forms::Set_Clipboard_Backend(failing);
    std::vector<std::pair<std::string, std::string>> boxes;
    Message_Ui_Hooks().standard_box = [&](const std::string& text, const std::string& title, basic::Int32 style) {
      boxes.emplace_back(text, title);
      EXPECT_EQ(style, mbOKOnly);
      return ansOK;
    };
    Paste_Link();
    ASSERT_EQ(boxes.size(), 1u) << number;
    EXPECT_EQ(boxes[0].first, basic::Error_Description(number)) << number;
    EXPECT_EQ(boxes[0].second, "Paste Link") << number;
  }
  Reset_Message_Ui();
  forms::Reset_Forms_Runtime();
}

class Paste_Link_Letter : public Letter_Fixture {
 protected:
  void SetUp() override {
    Letter_Fixture::SetUp();
    Record_Shown_Messages(true);
    forms::Reset_Forms_Runtime();
  }
  void TearDown() override {
    Letter_Paste_Hook() = Letter_Paste_Target{};
    gActiveWindow = 0;
    forms::Reset_Forms_Runtime();
    Letter_Fixture::TearDown();
  }
  // Copy with link of a block of the Federal Main Worksheet, in data columns.
  void Copy_With_Link(Int16 top, Int16 left, Int16 bottom, Int16 right) {
    Int16 link = 0, failed = 0;
    Add_Viruruz_Link(1, 0, top, left, bottom, right, link, failed);
    ASSERT_EQ(failed, 0);
    forms::Clipboard_Set_Link("KVWIN|" + gClientFile + "!Link(" + std::to_string(link) + ")");
  }
  void Open_Letter() {
    Read_Sample();
    Type("Taxable income: ");
    Store();
    Letter_Texts_To_Editors();
    gLetterWindowState = 1;
    gActiveLetterEditor = 0;
    richtext::Editor& e = Letter_Atx(0);
    e.SelStart(e.TextLength());
    gActiveWindow = -4;
  }
};

TEST_F(Paste_Link_Letter, OneCopiedCellBecomesALiveLinkAtTheCaret) {
  Open_Letter();
  // The sample's 2016 taxable income, 149,278 (by hand from the 2016 Form 1040 instructions: see
  // the letter link tests).
  Copy_With_Link(10, 1, 10, 1);
  const size_t links_before = gLetterLinks.size();
  Paste_Link();
  // None of Paste Link's refusals (the calculation may give its own notices).
  for (const auto& m : Shown_Message_Log())
    for (Int16 refusal : {667, 221, 742, 579, 754, 769, 647}) EXPECT_NE(m.first, refusal);
  ASSERT_EQ(gLetterLinks.size(), std::max<size_t>(links_before, 1) + 1);
  const Letter_Link& l = gLetterLinks.back();
  EXPECT_EQ(l.Worksheet, 1);
  EXPECT_EQ(l.Top_Row, 10);
  EXPECT_EQ(l.Bottom_Row, 10);
  EXPECT_EQ(Letter_Atx(0).Text(), "Taxable income: 149,278");
  // The copy's planner link stays provisional: the next copy with link takes it again.
  EXPECT_EQ(gViruruzLinks[1].Active, 0);
}

TEST_F(Paste_Link_Letter, ABlockOfRowsAndColumnsStartsItsOwnParagraph) {
  Open_Letter();
  Int16 first = 0, last = 0;
  Letter_Paste_Hook().insert_link_paragraph = [&](Int16 f, Int16 l, const std::vector<basic::Int32>&,
                                                  const std::vector<Int16>&) {
    first = f;
    last = l;
  };
  // Rows 6 to 10 (adjusted gross income to taxable income) of 2016 and 2017; the taxable incomes
  // 149,278 and 156,426 by hand from the 2016 and 2017 Form 1040 instructions (the letter link tests).
  Copy_With_Link(6, gColumnMap(1), 10, gColumnMap(2));
  Paste_Link();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
  // One run per row, a paragraph break between the rows.
  const std::string text = Letter_Atx(0).Text();
  EXPECT_NE(text.find("149,278"), std::string::npos) << text;
  EXPECT_NE(text.find("156,426"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 4) << text;
}

TEST_F(Paste_Link_Letter, TheOwnReferenceOutsideTheLetterOrWithoutACopyIsRefused) {
  Open_Letter();
  // No copy with link made.
  forms::Clipboard_Set_Link("KVWIN|" + gClientFile + "!Link(1)");
  Paste_Link();
  EXPECT_EQ(Shown_Message_Log().size(), 1u);
  EXPECT_EQ(Shown_Message_Log().front().first, 667);
  // A copy pasted while a worksheet window is active.
  Shown_Message_Log().clear();
  Copy_With_Link(10, 1, 10, 1);
  gActiveWindow = 1;
  Paste_Link();
  ASSERT_EQ(Shown_Message_Log().size(), 1u);
  EXPECT_EQ(Shown_Message_Log().front().first, 667);
  EXPECT_EQ(Letter_Atx(0).Text(), "Taxable income: ");
  // A spreadsheet range cannot go into the letter.
  Shown_Message_Log().clear();
  gActiveWindow = -4;
  forms::Clipboard_Set_Link("EXCEL|/plans/[Book1.xls]Sheet1!R2C3");
  gExcelLinkFile.clear();
  Paste_Link();
  ASSERT_EQ(Shown_Message_Log().size(), 1u);
  EXPECT_EQ(Shown_Message_Log().front().first, 769);
}

// The letter takes the provisional link of this plan's last copy with link: a record freed by a
// deleted link before it, or a reference naming another plan, is never taken.
TEST_F(Paste_Link_Letter, TheLastCopysProvisionalLinkOfThisPlanIsTaken) {
  Open_Letter();
  // Links 1 and 2 were pasted into a partner (activated), then link 1 deleted; the last copy is of
  // row 10, the sample's 2016 taxable income 149,278 (by hand from the 2016 Form 1040 instructions:
  // see the letter link tests).
  for (Int16 row : {6, 7}) {
    Copy_With_Link(row, 1, row, 1);
    gViruruzLinks.back().Active = -1;
    ++gLastLinkNumber;
  }
  Copy_With_Link(10, 1, 10, 1);
  ASSERT_EQ(gViruruzLinks.size(), 4u);
  Delete_Viruruz_Link(1);
  const std::string own = forms::Clipboard_Link();
  struct Case {
    const char* name;
    std::string reference;
    Int16 refused;
  } cases[] = {
      {"another plan's reference", "KVWIN|/elsewhere/OTHER.KV!Link(3)", 667},
      {"a number no copy offered", "KVWIN|" + gClientFile + "!Link(2)", 667},
      {"this plan's last copy", own, 0},
  };
  for (const Case& k : cases) {
    Shown_Message_Log().clear();
    const size_t links_before = gLetterLinks.size();
    forms::Clipboard_Set_Link(k.reference);
    Paste_Link();
    if (k.refused != 0) {
      ASSERT_FALSE(Shown_Message_Log().empty()) << k.name;
      EXPECT_EQ(Shown_Message_Log().front().first, k.refused) << k.name;
      EXPECT_EQ(gLetterLinks.size(), links_before) << k.name;
      continue;
    }
    ASSERT_EQ(gLetterLinks.size(), std::max<size_t>(links_before, 1) + 1) << k.name;
    EXPECT_EQ(gLetterLinks.back().Top_Row, 10) << k.name;
    EXPECT_EQ(Letter_Atx(0).Text(), "Taxable income: 149,278") << k.name;
  }
}

}  // namespace
