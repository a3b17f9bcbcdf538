// The activities of a plan in print: the sample plan with a nonpassive partnership whose K-1
// posts ordinary income and interest and a passive rental with one item, printed to a PDF through
// the job: each activity's K-1 or item worksheet, the listing of the activities behind a K-1
// target row and the listing of the items behind an allowed-amount row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kvwin/activities/KVACTITEMS.h"
#include "kvwin/activities/KVACTLIST.h"
#include "kvwin/activities/KVACTRULES.h"
#include "kvwin/activities/KVITEMWS.h"
#include "kvwin/activities/KVSIGNALL.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1POST.h"
#include "kvwin/activities/KVK1ROWS.h"
#include "kvwin/activities/KVPASSIO.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/common/KVWINDOW.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVBATCH.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRTACT.h"
#include "kvwin/print/KVPRTDLG.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/print/KVRPTSEL.h"
#include "kvwin/print/KVRPTWS.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/draw/draw.h"
#include "platform/printer/printer.h"
#include "tests/common/run_command.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"
#include "tests/kvwin/print/print_fixture.h"

namespace {

using basic::Int16;

constexpr Int16 kOrdinaryIncomeLine = 1;  // Schedule K-1 (Form 1065) box 1, posted to 5.22
constexpr Int16 kInterestLine = 5;        // box 5, posted to 6.3

class Activities_Print : public Sample_Plan_Fixture {
 protected:
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    Clean_Print_Device();
    Reset_Print_Job_State();
    Record_Shown_Messages(true);
    Shown_Message_Log().clear();
    // The worksheet list this fixture loads goes when it ends.
    kept_titles_ = gWsTitles;
    kept_slots_ = gTitleSlotWs;
    kept_positions_ = gWsPosition;
    kept_heads_[0] = gListHeadPos1;
    kept_heads_[1] = gListHeadPos2;
    dir_ = (std::filesystem::temp_directory_path() /
            ("kvactprint_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
               .string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    // The start-up's order: the K-1 lines from the message file, then the rows that open the
    // listings of their targets, then the worksheet list.
    gMessageFile = std::string(KV_TEST_BIN_DIR) + "/KVWINMSG.RND";
    Load_Message_File();
    Init_K1_Row_Titles(2);
    Build_Ws_Feed_Pairs();
    Load_Window_Titles();
    Clear_K1_Posting_Tables();
    gK1Blocks.Erase();
    read_sample();
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    gNumberFormat = "##,###,##0";
    gStampStyle(0) = 13;
    gStampStyle(1) = 3;
    gPrintUnderlines = -1;
    gSeparatePage(1) = -1;  // empty rows left out
  }
  void TearDown() override {
    Erase_Notes();
    gActivityViewFlags.Erase();
    gPostToTargets = 0;
    gItemListingMode = 0;
    Clear_K1_Posting_Tables();
    Clean_Print_Device();
    Reset_Print_Job_State();
    Record_Shown_Messages(false);
    Reset_Message_File();
    gWsTitles = kept_titles_;
    gTitleSlotWs = kept_slots_;
    gWsPosition = kept_positions_;
    gListHeadPos1 = kept_heads_[0];
    gListHeadPos2 = kept_heads_[1];
    std::filesystem::remove_all(dir_);
    Sample_Plan_Fixture::TearDown();
  }

  // Activity 1, a partnership in which the couple works (nonpassive), and activity 2, a rental in
  // which they take an active part (passive) with one unit, entered as the activities window
  // stores them; the K-1 lines posted as the K-1 worksheet posts them; the plan recalculated.
  void Two_Activities() {
    gActivityCount = 2;
    Set_Activity_Text(1, 1, "Oak Street Partners");
    Set_Activity_Text(2, 1, "Maple Rental");
    for (Int16 a = 1; a <= 2; ++a)
      for (Int16 f = 1; f <= 7; ++f) gActivityFlags(a, f) = 1;
    gActivityFlags(1, 7) = 2;  // trade or business
    gActivityFlags(2, 4) = 2;  // passive
    gActivityFlags(2, 1) = 2;  // active real estate
    gActivityItemCount = 1;
    gItemActivity(1) = 2;
    Set_Activity_Text(1, 2, "Unit A");
    gItemFlags(1, 1) = 2;  // Type: Other Ordinary
    gItemFlags(1, 2) = 1;
    for (Int16 c = 1; c <= gColumnCount; ++c) gActivityValues(1, 1, c) = 4000;  // rent less expenses
    // The activities window's rules on the entries: the passive worksheets in use.
    Int16 answer = 0;
    Apply_Activity_Type_Rules(answer);
    Update_Allowed_Targets();
    // The K-1 worksheet of activity 1, shown and typed into.
    gActivityViewFlags(1) = basic::True;
    Load_K1_Worksheet(214, 2, kK1ItemsWs);
    for (Int16 r = 2; r <= gWorksheetRowCount(kK1ItemsWs); ++r)
      for (Int16 c = 1; c <= gColumnCount; ++c) gCellValues(kK1ItemsWs, r, c) = 0;
    for (const auto& [line, amount] : {std::pair<Int16, double>{kOrdinaryIncomeLine, 1000}, {kInterestLine, 500}}) {
      const Int16 row = static_cast<Int16>(line + 1);
      for (Int16 c = 1; c <= gColumnCount; ++c) gCellValues(kK1ItemsWs, row, c) = amount;
      gPostToTargets = -1;
      Post_K1_Lines(1, row, 2);
      gPostToTargets = 0;
    }
    gActivityViewFlags.Erase();
    Run_Calculation();
    gPlanChanged = 0;
  }
  static Int16 Position(Int16 code) {
    Int16 c = code;
    return Ws_List_Position(c);
  }
  // The worksheets a preparer marks: the federal main worksheet, the worksheets the two K-1 lines
  // post into, the passive activities' worksheet and the activities with both copies.
  static void Mark_List() {
    for (Int16 p = 1; p <= gWsPrintFlags.UBound(); ++p) gWsPrintFlags(p) = 0;
    for (Int16 ws : {Int16{1}, Int16{5}, Int16{6}, Int16{15}, Int16{28}}) gWsPrintFlags(Position(ws)) = basic::True;
    gWsPrintFlags(214) = 2;  // the K-1 worksheet of activity 1
    gWsPrintFlags(215) = 1;  // the item worksheet of activity 2
  }
  Print_Request Pdf(const std::string& name) const {
    Print_Request r;
    r.Target = kPrintToPdf;
    r.Items = kPrintMarked;
    r.Path = dir_ + "/" + name;
    return r;
  }
  static int Run(const std::string& cmd, std::string* out) { return kvtest::Run_Command(cmd, out); }
  // The text of each page, as a reader lays it out.
  static std::vector<std::string> Pages(const std::string& pdf) {
    std::string out;
    EXPECT_EQ(Run("pdftotext -layout '" + pdf + "' -", &out), 0) << out;
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t ff; (ff = out.find('\f', start)) != std::string::npos; start = ff + 1)
      pages.push_back(out.substr(start, ff - start));
    return pages;
  }
  // Runs the job, checks its PDF with a strict reader and gives its pages; all: the pages joined,
  // to show when a check fails.
  static std::vector<std::string> Printed_Pages(const Print_Request& r, std::string& all) {
    EXPECT_EQ(Run_Print_Request(r), basic::True);
    std::string out;
    EXPECT_EQ(Run("qpdf --check '" + r.Path + "'", &out), 0) << out;
    const std::vector<std::string> pages = Pages(r.Path);
    all.clear();
    for (const std::string& p : pages) all += p + "\n=====\n";
    return pages;
  }
  static int Page_With(const std::vector<std::string>& pages, const std::string& text) {
    for (std::size_t k = 0; k < pages.size(); ++k)
      if (pages[k].find(text) != std::string::npos) return static_cast<int>(k);
    return -1;
  }
  // The line of the page that holds text, blanks run together.
  static std::string Line_With(const std::string& page, const std::string& text) {
    const std::size_t at = page.find(text);
    if (at == std::string::npos) return "";
    const std::size_t from = page.rfind('\n', at) == std::string::npos ? 0 : page.rfind('\n', at) + 1;
    std::string line = page.substr(from, page.find('\n', at) - from);
    std::string squeezed;
    for (char ch : line)
      if (!(ch == ' ' && !squeezed.empty() && squeezed.back() == ' ')) squeezed += ch;
    return basic::Trim(squeezed);
  }
  std::string dir_;
  basic::Array1<std::string> kept_titles_;
  basic::Array1<Int16> kept_slots_, kept_positions_;
  Int16 kept_heads_[2] = {0, 0};
};

}  // namespace

TEST_F(Activities_Print, EachActivityPrintsItsK1OrItemWorksheetAndTheTargetRowsTheirListings) {
  Two_Activities();
  ASSERT_EQ(gCellValues(5, 22, 1), 1000) << "the partnership's ordinary income on its row";
  ASSERT_NE(gActivityItemAmounts(1, 0, 1), 0) << "the rental's allowed amount";
  Mark_List();
  // A note on the partnership's K-1 line and one on the rental's income, with notes printed.
  gPrintIndex(1) = basic::True;
  Erase_Notes();
  Append_Note_Record(Note_Record{-1, kK1ItemsWs, 1, static_cast<Int16>(kOrdinaryIncomeLine + 1), 1,
                                 "From box 1 of the partnership's K-1."});
  Append_Note_Record(Note_Record{-1, kActivityItemsWs, 214, 9, 1, "Rent less repairs."});
  const Print_Request r = Pdf("ACTIVITIES.pdf");
  ASSERT_EQ(Run_Print_Request(r), basic::True);
  std::string out;
  EXPECT_EQ(Run("qpdf --check '" + r.Path + "'", &out), 0) << out;
  const std::vector<std::string> pages = Pages(r.Path);
  std::string all;
  for (const std::string& p : pages) all += p + "\n=====\n";
  ASSERT_GE(pages.size(), 3u) << all;
  // The nonpassive partnership: its K-1 worksheet under its name, the section heading without its
  // mark, the two lines with their amounts in every column.
  const int k1 = Page_With(pages, "NONPASSIVE ITEMS:");
  ASSERT_GE(k1, 0) << all;
  EXPECT_NE(pages[k1].find("Oak Street Partners"), std::string::npos) << pages[k1];
  EXPECT_EQ(pages[k1].find("!NONPASSIVE"), std::string::npos) << pages[k1];
  std::string title;
  Int16 line = kOrdinaryIncomeLine;
  Get_K1_Line_Title(line, title);
  EXPECT_NE(Line_With(pages[k1], basic::Trim(title)).find("1,000 1,000"), std::string::npos) << pages[k1];
  // The passive rental: its item worksheet under its name and its kind, the item's block.
  const int items = Page_With(pages, "PASSIVE AND MAPRRA ITEMS:");
  ASSERT_GE(items, 0) << all;
  EXPECT_NE(pages[items].find("Maple Rental"), std::string::npos) << pages[items];
  EXPECT_NE(pages[items].find("Active Real Estate"), std::string::npos) << pages[items];
  EXPECT_NE(pages[items].find("Item 1: Unit A"), std::string::npos) << pages[items];
  EXPECT_NE(pages[items].find("Type: Other Ordinary"), std::string::npos) << pages[items];
  // The activities behind the ordinary income row: the partnership's share and the total.
  const std::string listing_title = basic::Trim(title) + " - Individual Activities";
  const int listing = Page_With(pages, listing_title);
  ASSERT_GE(listing, 0) << all;
  const std::string activities = pages[listing].substr(pages[listing].find(listing_title));
  EXPECT_NE(Line_With(activities, "1 Oak Street Partners").find("1,000"), std::string::npos) << activities;
  EXPECT_NE(Line_With(activities, "Total").find("1,000"), std::string::npos) << activities;
  EXPECT_EQ(activities.find("Maple Rental"), std::string::npos) << "an activity without an amount is left out";
  // On the worksheet the empty row above the target row carries the K-1 line's title.
  const int ws5 = Page_With(pages, "Other Ordinary Income");
  ASSERT_GE(ws5, 0) << all;
  EXPECT_EQ(Line_With(pages[ws5], basic::Trim(title)), basic::Trim(title)) << pages[ws5];
  // The items behind the passive activities' Other Ordinary row.
  const int allowed = Page_With(pages, "Passive Allowed - Other Ordinary");
  ASSERT_GE(allowed, 0) << all;
  const std::string items_listed = pages[allowed].substr(pages[allowed].find("Passive Allowed - Other Ordinary"));
  EXPECT_NE(Line_With(items_listed, "2 Maple Rental").find("4,000"), std::string::npos) << items_listed;
  EXPECT_NE(Line_With(items_listed, "Total").find("4,000"), std::string::npos) << items_listed;
  // Each copy's notes follow it, under its title.
  const int k1_note = Page_With(pages, "From box 1 of the partnership's K-1.");
  ASSERT_GE(k1_note, k1) << all;
  EXPECT_NE(pages[k1_note].find("Oak Street Partners: Notes"), std::string::npos) << pages[k1_note];
  const int item_note = Page_With(pages, "Rent less repairs.");
  ASSERT_GE(item_note, items) << all;
  EXPECT_NE(pages[item_note].find(": Notes"), std::string::npos) << pages[item_note];
  // The listings follow the worksheets that open them; the activities print in their order.
  EXPECT_GE(listing, ws5);
  EXPECT_LT(k1, items);
  // Printing changes nothing of the plan or of what the windows show.
  EXPECT_EQ(gPlanChanged, 0);
  EXPECT_EQ(gItemListingMode, 0);
  EXPECT_EQ(gK1ListingPrint, 0);
  EXPECT_EQ(gPrintingActivities, 0);
  // A picture of the pages, to look at.
  ASSERT_EQ(Run("pdftoppm -r 60 -png '" + r.Path + "' '" + dir_ + "/page'", &out), 0) << out;
  // KV_KEEP_PRINT names a file that keeps the PDF after the test.
  if (const char* keep = std::getenv("KV_KEEP_PRINT"))
    std::filesystem::copy_file(r.Path, keep, std::filesystem::copy_options::overwrite_existing);
}

// An item worksheet longer than a page breaks between items: every item whose title is on a page
// has its allowed amounts, the last rows of its block, on the same page.
TEST_F(Activities_Print, AnItemWorksheetBreaksBetweenItems) {
  gActivityCount = 1;
  Set_Activity_Text(1, 1, "Harbor Apartments");
  for (Int16 f = 1; f <= 7; ++f) gActivityFlags(1, f) = 1;
  gActivityFlags(1, 4) = 2;
  gActivityItemCount = 11;
  for (Int16 s = 1; s <= gActivityItemCount; ++s) {
    gItemActivity(s) = 1;
    Set_Activity_Text(s, 2, "Building " + std::to_string(s));
    gItemFlags(s, 1) = 2;
    gItemFlags(s, 2) = 1;
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      gActivityValues(s, 1, c) = 1000 + s;
      gActivityValues(s, 3, c) = -200;  // a loss carried from the year before
    }
  }
  Int16 answer = 0;
  Apply_Activity_Type_Rules(answer);
  Update_Allowed_Targets();
  Run_Calculation();
  for (Int16 p = 1; p <= gWsPrintFlags.UBound(); ++p) gWsPrintFlags(p) = 0;
  gWsPrintFlags(Position(28)) = basic::True;
  gWsPrintFlags(214) = 1;
  const Print_Request r = Pdf("ITEMS.pdf");
  ASSERT_EQ(Run_Print_Request(r), basic::True);
  const std::vector<std::string> pages = Pages(r.Path);
  ASSERT_GE(pages.size(), 2u) << "eleven items take more than a page";
  auto count = [](const std::string& page, const std::string& text) {
    int n = 0;
    for (std::size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) ++n;
    return n;
  };
  int items = 0;
  for (const std::string& page : pages) {
    EXPECT_EQ(count(page, "Item "), count(page, "Allowed Amount - AMT")) << page;
    items += count(page, "Item ");
  }
  EXPECT_EQ(items, 11);
}

// Printing the active window: an activity's K-1 or item window prints that activity's copy only,
// and a listing window the listings under its target's worksheet, without the worksheet itself.
TEST_F(Activities_Print, TheActiveWindowPrintsItsActivityCopyOrItsListingAlone) {
  Two_Activities();
  Int16 title_line = kOrdinaryIncomeLine;
  std::string ordinary;
  Get_K1_Line_Title(title_line, ordinary);
  const std::string listing = basic::Trim(ordinary) + " - Individual Activities";
  struct Case {
    Int16 window, activity;
    std::vector<std::string> shown, not_shown;
  };
  const Case cases[] = {
      {kK1ItemsWs, 1, {"Oak Street Partners", "NONPASSIVE ITEMS:"}, {"Maple Rental", "Federal Main Worksheet", listing}},
      {kActivityItemsWs, 2, {"Maple Rental", "Item 1: Unit A"}, {"Oak Street Partners", "Federal Main Worksheet"}},
      {kActivityListWs, 0, {listing, "1 Oak Street Partners"}, {"Other Ordinary Income", "NONPASSIVE ITEMS:"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    Mark_List();
    gActiveWindow = 0;
    gGraphWindowState = 0;
    gCurrentWorksheet = c.window;
    gCurrentActivity = c.activity;
    gAnalysisTarget(0) = 5;
    gAnalysisTarget(1) = 22;
    Print_Request r = Pdf("WINDOW" + std::to_string(++n) + ".pdf");
    r.Items = kPrintCurrentWorksheet;
    ASSERT_EQ(Run_Print_Request(r), basic::True);
    std::string all;
    for (const std::string& p : Pages(r.Path)) all += p;
    for (const std::string& t : c.shown) EXPECT_NE(all.find(t), std::string::npos) << t << "\n" << all;
    for (const std::string& t : c.not_shown) EXPECT_EQ(all.find(t), std::string::npos) << t << "\n" << all;
    EXPECT_EQ(gPrintingActivities, 0);
  }
  gCurrentWorksheet = kFederalWs;
}

// A custom subworksheet opened by a K-1 target row of a plan with activities: the row's
// activities view prints in its place, right after the worksheet, under the line's own title.
TEST_F(Activities_Print, ACustomSubworksheetOfAK1TargetRowPrintsTheRowsActivities) {
  Two_Activities();
  ASSERT_NE(Find_K1_Line_For_Row(5, 22), 0);
  // Row 22 of worksheet 5 opens custom subworksheet 715 (in place of its listing).
  std::string pairs = gWsFeedPairs(5).Text();
  const std::size_t at = pairs.find(" 22. 44");
  if (at != std::string::npos) pairs.replace(at, 7, " 22. 715");
  else pairs += " 22. 715";
  gWsFeedPairs(5).Assign(pairs);
  Custom_Ws_Record& rec = gCustomWsRecords(1);
  gWorksheetInUse(715) = -1;
  gWorksheetRowCount(715) = 1;
  rec.InUse = -1;
  rec.RowType(1) = rtInput;
  rec.Caption(1) = "Partnership detail";
  rec.Caption(1).resize(36, ' ');
  for (Int16 c = 1; c <= gColumnCount; ++c) rec.Value(1, c) = 1000;
  gPrintContents(1) = -1;  // custom subworksheets print
  gActiveWindow = 0;
  gGraphWindowState = 0;
  gCurrentWorksheet = 5;
  Print_Request r = Pdf("K1ROW.pdf");
  r.Items = kPrintCurrentWorksheet;
  std::string all;
  const std::vector<std::string> pages = Printed_Pages(r, all);
  std::string title;
  Int16 line = kOrdinaryIncomeLine;
  Get_K1_Line_Title(line, title);
  const int listing = Page_With(pages, basic::Trim(title) + " - Individual Activities");
  ASSERT_GE(listing, 0) << all;
  EXPECT_NE(Line_With(pages[listing], "1 Oak Street Partners").find("1,000"), std::string::npos) << pages[listing];
  EXPECT_EQ(all.find("Partnership detail"), std::string::npos) << all;
  gCurrentWorksheet = kFederalWs;
}

// "All Active Worksheets" selects each activity's copies that have something to print: the item
// worksheet of a passive activity, the K-1 worksheet of an activity with K-1 values; with empty
// worksheets printed every copy the activity has; never an activity the plan no longer has. The
// job then prints them as a marked list does.
TEST_F(Activities_Print, AllActiveWorksheetsSelectsAndPrintsEachActivitysWorksheets) {
  Two_Activities();
  ASSERT_NE(gActivityK1Block(1), 0);
  ASSERT_EQ(gActivityK1Block(2), 0) << "the rental has no K-1 values";
  const struct Case {
    const char* what;
    Int16 partnership_passive, print_empty;
    Int16 partnership, rental;  // the entries 213 + a: 1 item worksheet, 2 K-1 worksheet
  } cases[] = {
      {"a nonpassive activity with K-1 values and a passive one with an item", 1, 0, 2, 1},
      {"with empty worksheets printed: still no item worksheet of a nonpassive activity, no K-1 "
       "worksheet without K-1 values", 1, -1, 2, 1},
      {"a passive activity without items has nothing on its item worksheet", 2, 0, 2, 1},
      {"unless empty worksheets print", 2, -1, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gActivityFlags(1, 4) = c.partnership_passive;
    gPrintEmptyWs(0) = c.print_empty;
    for (Int16 p = 1; p <= gWsPrintFlags.UBound(); ++p) gWsPrintFlags(p) = 0;
    gWsPrintFlags(216) = 3;  // a stale mark of an activity the plan no longer has
    Select_All_Active();
    EXPECT_EQ(gWsPrintFlags(214), c.partnership);
    EXPECT_EQ(gWsPrintFlags(215), c.rental);
    EXPECT_EQ(gWsPrintFlags(216), 0);
    EXPECT_NE(gWsPrintFlags(Position(28)), 0);
    EXPECT_NE(gAutoSelectActive, 0);
  }
  gActivityFlags(1, 4) = 1;
  gPrintEmptyWs(0) = 0;
  gAutoSelectActive = 0;
  Print_Request r = Pdf("ALLACTIVE.pdf");
  r.Items = kPrintAllActive;
  std::string all;
  const std::vector<std::string> pages = Printed_Pages(r, all);
  const int k1 = Page_With(pages, "NONPASSIVE ITEMS:");
  ASSERT_GE(k1, 0) << all;
  EXPECT_NE(pages[k1].find("Oak Street Partners"), std::string::npos) << pages[k1];
  const int items = Page_With(pages, "PASSIVE AND MAPRRA ITEMS:");
  ASSERT_GE(items, 0) << all;
  EXPECT_NE(pages[items].find("Item 1: Unit A"), std::string::npos) << pages[items];
  EXPECT_EQ(gPrintingActivities, 0);
}

// While a state specification's layout is in force the plan's columns are laid out as the
// specification's, and the worksheet list looks at the activities over the plan's own cases and
// years: K-1 values and item amounts held only in a later column of the plan still count.
TEST_F(Activities_Print, ASpecificationLayoutLooksAtTheActivitiesOverThePlansOwnColumns) {
  Two_Activities();
  const Int16 plan_columns = gColumnCount;
  ASSERT_GE(plan_columns, 2);
  const Int16 block = gActivityK1Block(1);
  ASSERT_NE(block, 0);
  for (Int16 line = 1; line <= 62; ++line)
    for (Int16 c = 1; c < plan_columns; ++c) gK1Blocks(block, c, line) = 0;
  for (Int16 b = 1; b <= 4; ++b)
    for (Int16 c = 1; c < plan_columns; ++c) gActivityValues(1, b, c) = 0;
  const Int16 kept_cases = gSavedCases, kept_years = gSavedYears, kept_mode = gSpecMode;
  const Int16 kept_spec_years = gSpecPrintYears, kept_state = gPrintItemState(0);
  gSavedCases = plan_columns;
  gSavedYears = 1;
  gColumnCount = 1;  // the specification's one column
  const struct Case {
    const char* what;
    Int16 spec_mode, spec_print_years, item_state;
    Int16 data;  // nonzero: the activities have something to print
  } cases[] = {
      {"state-specifications mode", -1, 0, 0, 1},
      {"a specification printing its years", 0, 1, 0, 1},
      {"the print item's kept state", 0, 0, 1, 1},
      {"no specification layout: the plan's one column is empty", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gSpecMode = c.spec_mode;
    gSpecPrintYears = c.spec_print_years;
    gPrintItemState(0) = c.item_state;
    EXPECT_EQ(Subws_Has_Data(-1), c.data ? 64 : 0);  // activity 1's K-1 worksheet
    EXPECT_EQ(Subws_Has_Data(2), c.data ? 84 : 0);   // activity 2's item worksheet
    EXPECT_EQ(Subws_Has_Data(0), c.data ? 64 : 0);
    Int16 all_columns = basic::False;
    EXPECT_EQ(Is_Ws_Empty(28, all_columns) != 0, c.data == 0);
  }
  gSpecMode = kept_mode;
  gSpecPrintYears = kept_spec_years;
  gPrintItemState(0) = kept_state;
  gSavedCases = kept_cases;
  gSavedYears = kept_years;
  gColumnCount = plan_columns;
}

// The batch-input worksheet with the line of a K-1 target row: with empty rows left out, the empty
// line above it prints as the K-1 line's caption, and after the lines the activities behind the
// target row follow, as they do after the worksheet the row belongs to.
TEST_F(Activities_Print, ABatchLineOfAK1TargetRowHasItsCaptionAndItsActivities) {
  Two_Activities();
  ASSERT_NE(Find_K1_Line_For_Row(5, 22), 0);
  ASSERT_EQ(Row_Type_Of(5, 22), rtFed);
  for (Int16 c = 1; c <= gColumnCount; ++c) ASSERT_EQ(gCellValues(5, 21, c), 0) << "the line above holds nothing";
  basic::Array1<Batch_Record> index({{1, 3}});
  index(1) = {5, 1};                                 // the worksheet's title line
  index(2) = {static_cast<Int16>(21 * 256 + 5), 2};  // the empty row above the target
  index(3) = {static_cast<Int16>(22 * 256 + 5), 3};  // the target of K-1 box 1
  gBatchIndexPath = dir_ + "/KVBATCH.NDX";
  {
    std::ofstream out(gBatchIndexPath, std::ios::binary);
    out << Encode_Batch_Index(index);
  }
  Load_Batch_Lines();
  ASSERT_EQ(gBatchLines(1), 3);
  std::string title;
  Int16 line = kOrdinaryIncomeLine;
  Get_K1_Line_Title(line, title);
  title = basic::Trim(title);
  const std::string listing_title = title + " - Individual Activities";
  for (Int16 p = 1; p <= gWsPrintFlags.UBound(); ++p) gWsPrintFlags(p) = 0;
  gWsPrintFlags(Position(kBatchWs)) = basic::True;
  const Print_Request r = Pdf("BATCHK1.pdf");
  std::string all;
  const std::vector<std::string> pages = Printed_Pages(r, all);
  Int16 batch = kBatchWs;
  const int lines = Page_With(pages, basic::Trim(Ws_Title(batch)));
  ASSERT_GE(lines, 0) << all;
  const std::string& page = pages[lines];
  // The caption line: the K-1 line's title alone, above the target row's amounts.
  EXPECT_EQ(Line_With(page, title), title) << page;
  const std::size_t caption = page.find(title);
  if (caption != std::string::npos) EXPECT_NE(page.find("1,000", caption), std::string::npos) << page;
  // The activities behind the target row, after the lines.
  const int listing = Page_With(pages, listing_title);
  ASSERT_GE(listing, lines) << all;
  const std::string activities = pages[listing].substr(pages[listing].find(listing_title));
  EXPECT_NE(Line_With(activities, "1 Oak Street Partners").find("1,000"), std::string::npos) << activities;
  EXPECT_NE(Line_With(activities, "Total").find("1,000"), std::string::npos) << activities;
  EXPECT_EQ(gK1ListingPrint, 0);
  EXPECT_EQ(gBatchLines(0), 0);
  EXPECT_EQ(gPlanChanged, 0);
  if (const char* keep = std::getenv("KV_KEEP_PRINT"))
    std::filesystem::copy_file(r.Path, keep, std::filesystem::copy_options::overwrite_existing);
}

// Choosing an activity's copy in the worksheet list while the preview shows turns the preview to
// that copy's first page: the K-1 worksheet or the item worksheet of the activity chosen, or of
// the first activity that has one when the activities as a whole are chosen.
TEST_F(Activities_Print, ThePreviewTurnsToTheChosenActivitysWorksheet) {
  Two_Activities();
  Mark_List();
  Reset_Preview_State();
  Preview_Window_Hooks() = Preview_Window_Ui();
  gPrintSingleItem = basic::False;
  const struct Case {
    const char* what;
    Int16 target, sub;  // the copy's worksheet (64 K-1, 84 items) and entry (-1 any activity)
    const char* entry;  // the item the wanted page lists
  } cases[] = {
      {"the partnership's K-1 worksheet", kK1ItemsWs, 214, "-214,"},
      {"the rental's item worksheet", kActivityItemsWs, 215, " 215,"},
      {"the first K-1 worksheet of any activity", kK1ItemsWs, -1, "-214,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gPreviewPageWanted = 1;
    gPreviewTarget = c.target;
    gPreviewSubTarget = c.sub;
    Run_Preview();
    ASSERT_GE(gPreviewPageCount, 2);
    EXPECT_EQ(gPreviewTarget, -6) << "the copy was reached";
    ASSERT_GE(gPreviewPageWanted, 1);
    ASSERT_LE(gPreviewPageWanted, gPreviewPageCount);
    EXPECT_NE(gPageItemList[static_cast<std::size_t>(gPreviewPageWanted - 1)].find(c.entry), std::string::npos)
        << gPageItemList[static_cast<std::size_t>(gPreviewPageWanted - 1)];
    for (Int16 p = 1; p < gPreviewPageWanted; ++p)
      EXPECT_EQ(gPageItemList[static_cast<std::size_t>(p - 1)].find(c.entry), std::string::npos) << "page " << p;
  }
  Reset_Preview_State();
}

namespace {

// The y of the first text record of a page trace that holds text at or below from_y; -1 when none.
int Text_Y(const std::vector<std::string>& records, const std::string& text, int from_y) {
  for (const std::string& r : records) {
    const std::size_t q = r.find("\"");
    if (q == std::string::npos || r.find(text, q) == std::string::npos) continue;
    std::istringstream nums(r.rfind("TEXTOUT ", 0) == 0 ? r.substr(r.rfind('"') + 1) : r.substr(r.find(' ') + 1));
    int y = -1;
    nums >> y;
    if (y >= from_y) return y;
  }
  return -1;
}

}  // namespace

// With framed captions and cases the frames of the listing behind a K-1 target row run unbroken
// down its lines: the rule above its total and the double rule under it carry their segments of
// the frame like every other line of the listing.
TEST_F(Activities_Print, TheFramesOfAListingRunUnbrokenPastItsRules) {
  Two_Activities();
  Mark_List();
  gPageStyleFlags(2) = basic::True;  // frame the captions
  gPageStyleFlags(3) = basic::True;  // frame the cases
  Print_Request r = Pdf("");
  r.Target = kPrintToPrinter;
  ASSERT_EQ(Run_Print_Request(r), basic::True);
  gPageStyleFlags(2) = gPageStyleFlags(3) = basic::False;
  std::string title;
  Int16 line = kOrdinaryIncomeLine;
  Get_K1_Line_Title(line, title);
  const std::string listing_title = basic::Trim(title) + " - Individual Activities";
  std::vector<std::string> records;
  for (const auto& page : printer::Printer().Virtual()->Pages()) {
    const std::string trace = draw::Trace_Meta_File(page.metafile);
    if (trace.find(listing_title) == std::string::npos) continue;
    std::istringstream in(trace);
    for (std::string rec; std::getline(in, rec);) records.push_back(rec);
    break;
  }
  ASSERT_FALSE(records.empty()) << "no page holds the listing";
  const int title_y = Text_Y(records, listing_title, 0);
  const int total_y = Text_Y(records, "Total", title_y);
  ASSERT_GT(total_y, title_y);
  // The vertical lines of the page below the title: MOVETO y x then LINETO y x at the same x.
  std::map<int, std::vector<std::pair<int, int>>> verticals;
  for (std::size_t k = 0; k + 1 < records.size(); ++k) {
    if (records[k].rfind("MOVETO ", 0) != 0 || records[k + 1].rfind("LINETO ", 0) != 0) continue;
    int y1 = 0, x1 = 0, y2 = 0, x2 = 0;
    std::istringstream(records[k].substr(7)) >> y1 >> x1;
    std::istringstream(records[k + 1].substr(7)) >> y2 >> x2;
    if (x1 == x2 && y2 != y1 && std::min(y1, y2) >= title_y) verticals[x1].push_back({std::min(y1, y2), std::max(y1, y2)});
  }
  ASSERT_FALSE(verticals.empty()) << "the listing is framed";
  // The left edge of the caption frame: the leftmost vertical line, segment by segment.
  std::vector<std::pair<int, int>> edge = verticals.begin()->second;
  std::sort(edge.begin(), edge.end());
  int bottom = edge.front().second;
  for (std::size_t k = 1; k < edge.size() && edge[k].first <= bottom + 1; ++k) bottom = std::max(bottom, edge[k].second);
  EXPECT_GT(bottom, total_y) << "the frame's left edge stops above the listing's total (title at " << title_y
                             << ", total at " << total_y << ")";
}
