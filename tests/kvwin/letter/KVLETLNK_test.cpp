// The letter's links show the plan's figures and the client's data, and stay right after every
// recalculation.
#include "kvwin/letter/KVLETLNK.h"

#include <gtest/gtest.h>

#include <regex>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/letter/KVLETMRG.h"
#include "kvwin/letter/KVLETTXT.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVINIT.h"
#include "tests/kvwin/letter/letter_fixture.h"
#include "tests/kvwin/links/link_test_support.h"

namespace {

using basic::Int16;

class Letter_Refresh : public Letter_Fixture {};

// The sample couple's taxable income (worksheet 1, row 10), by hand from the 2016 and 2017 Form
// 1040 instructions: 2016 AGI 186,078 (wages 160,500, interest 1,250, dividends 3,400, capital
// gain 4,200, business income 18,000, less half the self-employment tax, 1,272) less itemized
// deductions of 20,600 and four exemptions of 4,050 is 149,278 (line 43); 2017 AGI 193,876 less
// 21,250 and four exemptions of 4,050 is 156,426. Three exemptions in 2016 give 149,278 + 4,050 =
// 153,328.
TEST_F(Letter_Refresh, LinkedFiguresFollowTheRecalculation) {
  Read_Sample();
  Type("Your taxable income is ");
  Link(1, 0, 10, 1, 10, 1);
  Type(" for 2016 and ");
  Link(1, 0, 10, 2, 10, 2);
  Type(" for 2017.");
  Store();
  Run_Calculation();
  EXPECT_EQ(Plain(0), "Your taxable income is 149,278 for 2016 and 156,426 for 2017.");
  // A one-cell link is written without any tab; the text around it is kept.
  gCellValues(1, 2, 1) = 3;  // three exemptions typed into 2016
  Run_Calculation();
  EXPECT_EQ(Plain(0), "Your taxable income is 153,328 for 2016 and 156,426 for 2017.");
  EXPECT_EQ(gLetterChanged, 0) << "a refresh is no change of the letter";
}

TEST_F(Letter_Refresh, ABlockShowsCaptionsAndValuesBetweenTabs) {
  Read_Sample();
  Link(1, 0, 10, 0, 10, 2);  // the caption column and 2016 to 2017
  Type("\r\n");
  Link(1, 0, 6, 1, 10, 1);   // five rows of 2016
  Store();
  Refresh_Letter_Links();
  const std::string text = Plain(0);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "\tTaxable Income\t149,278\t156,426");
  // Every row of a one-column block starts with a tab, one row a paragraph.
  const std::string block = text.substr(text.find("\r\n") + 2);
  int rows = 0;
  for (size_t p = 0; p != std::string::npos; p = block.find("\r\n", p + 1)) ++rows;
  EXPECT_EQ(rows, 5);
  EXPECT_EQ(block.substr(0, 8), "\t186,078");
  EXPECT_NE(block.find("\t149,278"), std::string::npos);
  // Show Links mode shows what the block points at.
  gShowLinks = -1;
  Refresh_Letter_Links();
  gShowLinks = 0;
  EXPECT_NE(Plain(0).find("{"), std::string::npos);
  EXPECT_NE(Plain(0).find("Taxable Income"), std::string::npos);
}

TEST_F(Letter_Refresh, FieldsShowTheClientsDataAndThePage) {
  Read_Sample();
  gClientName.clear();
  gClientSalutation = "Jane & John";
  struct Case {
    Int16 kind, editor;
    const char* expected;  // nullptr: the date
  } cases[] = {
      {4, 0, "[Client Name from Assumptions Dialog]"},
      {5, 0, "Jane & John"},
      {3, 0, "1"},
      {3, 2, "1"},
      {3, 3, "2"},
      {3, 4, "2"},
      {1, 0, nullptr},
  };
  for (const Case& c : cases) {
    Reset_Letter_Document();
    gActiveLetterEditor = c.editor;
    Link(0, c.kind, 1, 1, 1, 1);
    gActiveLetterEditor = 0;
    Store();
    Refresh_Letter_Links();
    if (c.expected) {
      EXPECT_EQ(Plain(c.editor), c.expected) << "kind " << c.kind << " in editor " << c.editor;
    } else {
      // The month's full name, the day without a leading zero, a comma and the four-digit year.
      EXPECT_TRUE(std::regex_match(Plain(c.editor), std::regex("(January|February|March|April|May|June|July|August|"
                                                               "September|October|November|December) [1-9][0-9]?, 2[0-9]{3}")))
          << Plain(c.editor);
    }
  }
  // While page 4 prints only the page-number fields change.
  Reset_Letter_Document();
  gActiveLetterEditor = 3;
  Link(0, 3, 1, 1, 1, 1);
  Link(0, 4, 1, 1, 1, 1);
  gActiveLetterEditor = 0;
  Store();
  Refresh_Letter_Links();
  gClientName = "Whitlock";
  gPrintingLetterPage = -1;
  gPrintPageNumberText = "4";
  Refresh_Letter_Links();
  gPrintingLetterPage = 0;
  EXPECT_EQ(Plain(3), "4[Client Name from Assumptions Dialog]");
  gShowLinks = -1;
  Refresh_Letter_Links();
  gShowLinks = 0;
  EXPECT_EQ(Plain(3), "{Page Number}{Client Name}");
}

TEST_F(Letter_Refresh, ClientDataCannotForgeOrBreakARun) {
  Read_Sample();
  gClientName = "Smith \\ATXht0 {and} \\par Sons";
  Link(0, 4, 1, 1, 1, 1);
  Type(" and more");
  Store();
  Refresh_Letter_Links();
  EXPECT_EQ(Plain(0), "Smith \\ATXht0 {and} \\par Sons and more");
  gClientName = "Jones";
  Refresh_Letter_Links();
  EXPECT_EQ(Plain(0), "Jones and more") << "the run is whole and refreshes again";
}

TEST_F(Letter_Refresh, AnAddressFieldTakesOneRowPerLine) {
  Read_Sample();
  gClientAddress = "12 Elm St.\r\nSalem, OR 97301";
  Link(0, 6, 1, 1, 1, 1);
  Type("\r\nDear Jane,");
  Store();
  Refresh_Letter_Links();
  EXPECT_EQ(Plain(0), "12 Elm St.\r\nSalem, OR 97301\r\nDear Jane,");
  EXPECT_EQ(gLetterLinks[1].Bottom_Row, 2);
  gClientAddress = "Apt 4\r\n12 Elm St.\r\nSalem, OR 97301\r\nUSA\r\n";
  Refresh_Letter_Links();
  EXPECT_EQ(Plain(0), "Apt 4\r\n12 Elm St.\r\nSalem, OR 97301\r\nUSA\r\nDear Jane,");
  EXPECT_EQ(gLetterLinks[1].Bottom_Row, 4);
  gClientAddress.clear();
  Refresh_Letter_Links();
  EXPECT_EQ(Plain(0), "[Client Address from Assumptions/Client Address Dialog]\r\nDear Jane,");
  EXPECT_EQ(gLetterLinks[1].Bottom_Row, 1);
}

// A filled two-column run whose first value is bold: the new values replace the old, the bold of
// the first stays.
TEST_F(Letter_Refresh, AFilledRunKeepsTheFormattingOfItsCells) {
  Read_Sample();
  Link(3, 0, 1, 1, 1, 2);
  const Int16 tag = gLetterLinks[1].Tag;
  const std::string n = std::to_string(tag);
  gLetterTexts(0) = "\\ATXht" + n + " \\tab\\b 10\\b0 \\tab 20\\ATXht0 ";
  gCellValues(3, 1, 1) = 11;
  gCellValues(3, 1, 2) = 21;
  Refresh_Letter_Links();
  richtext::Editor e;
  e.FText(gLetterTexts(0));
  EXPECT_EQ(e.Text(), "\t11\t21");
  ASSERT_EQ(e.Doc().paras[0].spans.size(), 3u);
  EXPECT_EQ(e.Doc().paras[0].spans[1].text, "11");
  EXPECT_TRUE(e.Doc().paras[0].spans[1].fmt.bold);
  EXPECT_FALSE(e.Doc().paras[0].spans[2].fmt.bold);
  // A run the user cut down to one tab gets its second cell after a tab, and its paragraph the
  // link's tab stops again.
  gLetterTexts(0) = "\\ATXht" + n + " \\tab\\b 10\\b0 \\ATXht0 ";
  Refresh_Letter_Links();
  e.FText(gLetterTexts(0));
  EXPECT_EQ(e.Text(), "\t11\t21");
  EXPECT_EQ(e.TabCount(), 2);
}

TEST_F(Letter_Refresh, StripPlainTextKeepsOnlyControlWords) {
  const std::pair<std::string, std::string> cases[] = {
      {"\\b old\\b0 ", "\\b\\b0"},
      {"\\f1\\fs20 12,345\\f0", "\\f1\\fs20\\f0"},
      {"plain", "plain"},  // text before the first blank is no text after a control word
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Strip_Plain_Text(in), out) << in;
}

TEST_F(Letter_Refresh, NothingChangesWhileTheLinksCannotBeRefreshed) {
  Read_Sample();
  Link(1, 0, 10, 1, 10, 1);
  Store();
  const std::string before = gLetterTexts(0);
  const Int16 busy = gBusyCount;
  gLoadingClientFile = -1;
  Refresh_Letter_Links();
  gLoadingClientFile = 0;
  gLinkRemapFlags(1) = -1;
  Refresh_Letter_Links();
  gLinkRemapFlags(1) = 0;
  EXPECT_EQ(gLetterTexts(0), before);
  EXPECT_EQ(gBusyCount, busy);
  Reset_Letter_Document();
  Refresh_Letter_Links();  // a table never allocated
  EXPECT_EQ(gLetterTexts(0), "");
}

// Laying the pages out again refreshes the links, except inside a refresh after a change, which
// refreshes them itself once its calculation is done (the figures would be written twice).
TEST_F(Letter_Refresh, PagesLaidOutInAChangeRefreshLeaveTheLinksToIt) {
  One_Link_Letter();
  gCellValues(1, 2, 1) = 3;  // three exemptions typed into 2016: 153,328 (see above)
  Run_Calculation();
  const std::string figures = gLetterTexts(0);
  struct Case {
    const char* what;
    Int16 refresh_running;
    int refreshes;
  };
  const Case cases[] = {{"inside a change refresh", -1, 0}, {"on its own", 0, 1}};
  for (const Case& c : cases) {
    const int before = gLetterLinkRefreshes;
    gRefreshInProgress = c.refresh_running;
    Layout_Letter_Pages();
    gRefreshInProgress = 0;
    EXPECT_EQ(gLetterLinkRefreshes - before, c.refreshes) << c.what;
    EXPECT_EQ(gLetterTexts(0), figures) << c.what;
  }
  EXPECT_EQ(Plain(0), "Tax: 153,328 due.");
}

// Tab stops of a block are put at whole multiples of 90 twips below the caret's place plus four
// screen pixels (60 twips).
TEST_F(Letter_Refresh, LinkTabStopsFallOnNinetyTwipSteps) {
  richtext::Editor e;
  e.FText("x");
  e.SelStart(0);
  for (const auto& [indent, stop] : {std::pair{1379, 1350}, std::pair{1380, 1440}}) {
    e.TabCount(0);
    e.LeftIndent(indent);
    Set_Link_Tabs(e, 0, 0, 0);
    ASSERT_EQ(e.TabCount(), 1);
    EXPECT_EQ(e.TabLocations(0), stop) << indent;
    EXPECT_EQ(e.TabAlignment(0), richtext::tabLeft);
  }
  // The caption column's left stop, then one right stop per column, columns equally apart.
  e.TabCount(0);
  e.LeftIndent(0);
  Set_Link_Tabs(e, 0, 3, 0);
  ASSERT_EQ(e.TabCount(), 4);
  EXPECT_EQ(e.TabAlignment(0), richtext::tabLeft);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(e.TabAlignment(i), richtext::tabRight);
  EXPECT_GT(e.TabLocations(1) - e.TabLocations(0), e.TabLocations(2) - e.TabLocations(1));
  EXPECT_LE(std::abs((e.TabLocations(3) - e.TabLocations(2)) - (e.TabLocations(2) - e.TabLocations(1))), 90);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(e.TabLocations(i) % 90, 0);
  EXPECT_EQ(e.TabAlignment(-1), richtext::tabLeft) << "the default alignment is put back";
}

// The column chooser gives a link new columns: every row of it gets the tab stops of the new
// columns, a single column none; the text around it keeps its own.
TEST_F(Letter_Refresh, ALinkGivenNewColumnsGetsTheirTabStops) {
  Read_Sample();
  Type("Before\r\n");
  Link(1, 0, 6, 1, 7, 1);
  Store();
  Lay_Link_Columns(gLetterLinks[1], 1, 3);
  richtext::Editor e;
  e.FText(gLetterTexts(0));
  for (int par : {1, 2}) {
    e.CurPar(par);
    ASSERT_EQ(e.TabCount(), 3) << par;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e.TabAlignment(i), richtext::tabRight);
  }
  e.CurPar(0);
  EXPECT_EQ(e.TabCount(), 0);
  Lay_Link_Columns(gLetterLinks[1], 2, 2);
  e.FText(gLetterTexts(0));
  e.CurPar(2);
  EXPECT_EQ(e.TabCount(), 0);
}

}  // namespace

namespace {

// A link to row 4 of an activity's item worksheet shows the activity's own amount of the linked
// data column, also where the layout shows the cases within the years and a display position stands
// for another data column; the worksheet-187 copy is kept per activity, not per item slot.
TEST_F(Letter_Refresh, AnActivityItemsRowFourShowsTheColumnsOwnAmount) {
  gNumCases = 2;
  gNumYears = 2;
  gColumnCount = 4;
  const Int16 display = Moved_Display_Column();
  ASSERT_NE(display, 0) << "the layout must move a column";
  const Int16 c = gColumnMap(display), slot = 7, activity = 3;
  gItemActivity(slot) = activity;
  const Int16 total = gWorksheetRowCount(187);
  gItemStore187(activity, total, c) = 777;
  gItemStore187(activity, total, display) = 111;  // the display position's column
  gItemStore187(slot, total, c) = 222;            // the item slot taken for the activity
  Letter_Link link;
  link.Worksheet = 84;
  link.Item = static_cast<Int16>(213 + slot);
  link.Top_Row = link.Bottom_Row = 4;
  link.Left_Col = link.Right_Col = c;
  const std::vector<std::string> rows = Link_Row_Texts(link, false);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], "777");
}

}  // namespace
