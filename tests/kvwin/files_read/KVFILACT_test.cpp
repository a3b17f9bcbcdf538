// The activity blocks of older files ("PA", "NP", "PS", "PI"): taken into the activity tables,
// refused where they may not stand, and written back as the activities block of this version.
#include <fstream>
#include <sstream>

#include "kvwin/activities/KVACTREC.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/activities/KVK1SIGN.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/files/KVFILOAD.h"
#include "tests/kvwin/files_read/reader_fixture.h"

namespace {

class Old_Activities : public Reader_Fixture {
 protected:
  void SetUp() override {
    Reader_Fixture::SetUp();
    gProgramVersion = "2017.4S";
  }
  // A plan of the version with `columns` columns from 2016 and the lines given.
  void read_old(const std::string& version, basic::Int16 columns, const std::vector<std::string>& body) {
    std::vector<std::string> v = {version + "-32 bit", "CY 1 " + std::to_string(columns), "DY 0", "SV 1",
                                  "NC " + std::to_string(columns), "YR 2016"};
    v.insert(v.end(), body.begin(), body.end());
    v.push_back("EF");
    read(lines(v));
  }
  static std::string text_of(basic::Int16 n, basic::Int16 kind) {
    std::string t;
    Get_Activity_Text(n, kind, t);
    return t;
  }
  static std::vector<basic::Int16> flags_of(basic::Int16 a) {
    std::vector<basic::Int16> f;
    for (basic::Int16 i = 1; i <= 7; ++i) f.push_back(gActivityFlags(a, i));
    return f;
  }
};

TEST_F(Old_Activities, TypeFlagsByTheFilesVersion) {
  struct Case {
    const char* version;
    const char* line;
    std::vector<basic::Int16> flags;  // 1 to 7
    basic::Int32 ptp;
    const char* description;
  } cases[] = {
      // 1992.1: flags 1 to 3 only; passive Yes, PTP No, material No, trade not applicable.
      {"1992.1", "PA 1 2 1 1 _Duplex", {2, 1, 1, 2, 1, 1, -1}, 0, "Duplex"},
      // 1993.3: all six flags; passive and material Yes give trade or business Yes; a blank
      // small-owner flag becomes Yes.
      {"1993.3", "PA 1 1 1 0 2 1 2 _Farm", {1, 1, 2, 2, 1, 2, 2}, 0, "Farm"},
      // A PTP id (compact code "#", 35 - 31 = 4) makes the activity a publicly traded partnership.
      {"1993.3", "PA 1 2 1 1 1 1 2 #_Energy Partners", {-1, 1, 1, 2, 2, -1, -1}, 4, "Energy Partners"},
      // A code of two characters: (36 - 31) + (35 - 31) x 100.
      {"1993.3", "PA 1 1 1 1 2 1 1 $#_Big Fund", {-1, 1, 1, 2, 2, -1, -1}, 405, "Big Fund"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Reset_Plan_Data();
    read_old(c.version, 1, {c.line, ""});
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    EXPECT_EQ(gActivityCount, 1);
    EXPECT_EQ(flags_of(1), c.flags);
    EXPECT_EQ(gActivityPtpId(1), c.ptp);
    EXPECT_EQ(text_of(1, 1), c.description);
  }
}

TEST_F(Old_Activities, KOneLinesInTheLineAndTheTargetForm) {
  // Line 5 posts to worksheet 10 row 15, which was row 12 in files of 2005.1.
  gK1LineTargets(5) = 1015;
  read_old("2005.1", 3,
           {"PA 1 1 1 1 2 1 1 _Partnership A", " 2 1 1 1 2 1 1 _Partnership B", "",
            // key 112: activity 1, row 12 of the K-1 worksheet of 2005.1, row 18 now: line 17;
            // then the three columns
            "NP 112 100 200 300",
            // activity 2, the line posting to worksheet 10 row 12; then the three columns
            " 2 1012 7 8 9", ""});
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText << parameter_of(600);
  ASSERT_EQ(gActivityCount, 2);
  basic::Int16 b1 = 0, b2 = 0;
  Get_K1_Block(1, b1);
  Get_K1_Block(2, b2);
  ASSERT_NE(b1, 0);
  ASSERT_NE(b2, 0);
  EXPECT_EQ(gK1Blocks(b1, 1, 17), 100);
  EXPECT_EQ(gK1Blocks(b1, 3, 17), 300);
  EXPECT_EQ(gK1Blocks(b2, 2, 5), 8);
  EXPECT_EQ(gK1Blocks(b2, 2, 17), 0);
}

// The self-employment earnings of a K-1 (lines 33 and 34) posted onto the self-employment
// worksheet's Other SE Income 2 rows (4 and 13), where they were income a second time beside the
// ordinary business income; they post onto its SE Earnings Adjustment rows (21 and 22) now. A file
// that gives them in the target form names the old rows: they are the two lines still, read into
// the block and posted onto the rows of now, and the old rows stay empty.
TEST_F(Old_Activities, SelfEmploymentEarningsOfTheTargetFormNamingTheOldRowsAreTheirLines) {
  gK1LineTargets(33) = 2421;
  gK1LineTargets(34) = 2422;
  read_old("2017.1", 2,
           {"PA 1 1 1 1 2 1 1 _Partnership A", "", "NP 1 2404 20000 21000", " 1 2413 5000 6000", ""});
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText << parameter_of(600);
  basic::Int16 block = 0;
  Get_K1_Block(1, block);
  ASSERT_NE(block, 0);
  EXPECT_EQ(gK1Blocks(block, 1, 33), 20000);
  EXPECT_EQ(gK1Blocks(block, 2, 33), 21000);
  EXPECT_EQ(gK1Blocks(block, 2, 34), 6000);
  EXPECT_EQ(gCellValues(24, 21, 1), 20000);
  EXPECT_EQ(gCellValues(24, 21, 2), 21000);
  EXPECT_EQ(gCellValues(24, 22, 1), 5000);
  EXPECT_EQ(gCellValues(24, 4, 1), 0);
  EXPECT_EQ(gCellValues(24, 13, 2), 0);
}

// A K-1 line takes the sign of its rule on the way in, goes into its activity's block and posts
// into the row it feeds; a file keeps no values of a posted row, so a plan saved again and read
// back still shows the posted amounts. After the load one notice per kind of sign change names
// the lines.
TEST_F(Old_Activities, KOneLinesTakeTheirSignAndPostIntoTheirRows) {
  gK1RowCodes = std::string(63, ' ');
  gK1RowCodes[17] = 'C';  // line 17 (row 18) takes no negative amounts
  gK1RowCodes[8] = '-';   // line 8 (row 9) no positive ones
  gK1LineTargets(17) = 1015;
  gK1LineTargets(8) = 1020;
  // The running program keeps the rows that K-1 lines post to out of the file.
  gPostedRows.Append(10, 15, false);
  gPostedRows.Append(10, 20, false);
  gPostedRows.Append_Text(" ");
  // Rows 12 and 4 of the K-1 worksheet of 2005.1 are rows 18 and 9 now.
  read_old("2005.1", 2, {"PA 1 1 1 1 2 1 1 _Partnership A", "", "NP 112 -100 200", " 104 30 -40", ""});
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText << parameter_of(600);
  basic::Int16 block = 0;
  Get_K1_Block(1, block);
  ASSERT_NE(block, 0);
  EXPECT_EQ(gK1Blocks(block, 1, 17), 100);
  EXPECT_EQ(gK1Blocks(block, 2, 17), 200);
  EXPECT_EQ(gK1Blocks(block, 1, 8), -30);
  EXPECT_EQ(gK1Blocks(block, 2, 8), -40);
  EXPECT_EQ(gCellValues(10, 15, 1), 100);
  EXPECT_EQ(gCellValues(10, 15, 2), 200);
  EXPECT_EQ(gCellValues(10, 20, 1), -30);
  EXPECT_EQ(gCellValues(10, 20, 2), -40);
  // One notice for each direction, each naming its one line; the lists are emptied.
  ASSERT_EQ(count_of(298), 2);
  std::vector<std::string> notices;
  for (auto& m : Shown_Message_Log())
    if (m.first == 298) notices.push_back(m.second);
  EXPECT_EQ(notices[0].rfind("^1negative^2positive^3\r\n- ", 0), 0u) << notices[0];
  EXPECT_EQ(notices[1].rfind("^1positive^2negative^3\r\n- ", 0), 0u) << notices[1];
  for (const auto& n : notices) EXPECT_EQ(n.find("\r\n- ", n.find("\r\n- ") + 1), std::string::npos) << n;
  EXPECT_TRUE(gK1LinesMadePositive.empty());
  EXPECT_TRUE(gK1LinesMadeNegative.empty());

  const std::string saved = Client_File_Text();
  EXPECT_EQ(saved.find("\r\nRW 1015"), std::string::npos) << saved;
  Reset_Plan_Data();
  read(saved);
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText << parameter_of(600);
  EXPECT_EQ(gCellValues(10, 15, 1), 100);
  EXPECT_EQ(gCellValues(10, 15, 2), 200);
  EXPECT_EQ(gCellValues(10, 20, 2), -40);
  EXPECT_EQ(count_of(298), 0);  // the signs were right this time
}

// The short-term gain lines of the 1997.2 K-1 layout have no place of their own any more: a file of
// 1997.2 hands such a line, in an old activity block as in an activities section, to the K-1 line
// log, and the capital gain conversion of the same load puts its 1997 amount on the short-term
// investment gain line (row 22 now) and into the row that line posts to. The log is gone after.
TEST_F(Old_Activities, AMovedKOneLineOf1997_2WaitsInTheLogAndIsConverted) {
  const std::vector<std::string> forms[] = {
      {"PA 1 1 1 1 2 1 1 _Fund A", "", "NP 112 500 600", ""},
      {"IA", "Fund A", " 2 1 1 1 1 1 -1,", "NP", " 12 500 600", ""},
  };
  for (const auto& body : forms) {
    SCOPED_TRACE(body.front());
    Reset_Plan_Data();
    gK1LineTargets.Erase();
    gK1LineTargets(22) = 412;
    std::vector<std::string> v = {"1997.2-32 bit", "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 1997"};
    v.insert(v.end(), body.begin(), body.end());
    v.push_back("EF");
    read(lines(v));
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText << parameter_of(600);
    basic::Int16 block = 0;
    Get_K1_Block(1, block);
    ASSERT_NE(block, 0);
    EXPECT_EQ(gK1Blocks(block, 1, 22), 500);
    EXPECT_EQ(gK1Blocks(block, 2, 22), 0);  // only the 1997 amount belongs to the old line
    EXPECT_EQ(gK1Blocks(block, 1, 15), 0);  // nothing stands on the worksheet 84 row
    EXPECT_EQ(gCellValues(4, 12, 1), 500);
    EXPECT_EQ(count_of(312), 1);
    EXPECT_FALSE(std::ifstream(K1_Line_Log_Path()).good());
  }
}

// A 1992.1 file kept K-1 amounts on the rows the K-1 lines feed; they belong to an activity now.
// "Other Activity", after the activities the file carried, takes them on its K-1 line, and the row
// shows them as posted (a row the program posts to takes no values from a file).
TEST_F(Old_Activities, KOneAmountsOfA1992_1FileGoToAnOtherActivity) {
  gK1LineTargets(10) = 402;  // line 10 feeds worksheet 4 row 2, the same row in 1992.1
  gPostedRows.Append(4, 2, false);
  gPostedRows.Append_Text(" ");
  read_old("1992.1", 2, {"PA 1 2 1 1 _Duplex", "", "RW 101 2 2", " 402 -300 450", ""});
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText << parameter_of(600);
  // Put in order after the load: the nonpassive "Other Activity" before the passive Duplex.
  ASSERT_EQ(gActivityCount, 2);
  EXPECT_EQ(text_of(1, 1), "Other Activity");
  EXPECT_EQ(text_of(2, 1), "Duplex");
  EXPECT_EQ(flags_of(1), (std::vector<basic::Int16>{-1, -1, 2, 1, -1, -1, -1}));
  basic::Int16 block = 0;
  Get_K1_Block(1, block);
  ASSERT_NE(block, 0);
  EXPECT_EQ(gK1Blocks(block, 1, 10), -300);
  EXPECT_EQ(gK1Blocks(block, 2, 10), 450);
  EXPECT_EQ(gCellValues(4, 2, 1), -300);
  EXPECT_EQ(gCellValues(4, 2, 2), 450);
  // A file of another version keeps such a row as it stands.
  Reset_Plan_Data();
  gPostedRows.Assign("");
  plan_state::Capture_New_Plan();  // the plan of a program just started, without the posting row
  read_old("1993.3", 1, {"RW 101 2", " 402 700", ""});
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText << parameter_of(600);
  EXPECT_EQ(gActivityCount, 0);
  EXPECT_EQ(gCellValues(4, 2, 1), 700);
}

// With the program's own K-1 lines, whose targets are rows of this layout, no K-1 cell of a 1992.1
// file comes to a row a K-1 line feeds once renumbered (worksheet 4 rows 2 and 7 of 1992.1 are
// rows 2 and 11 now): such amounts stay on their rows, and no activity is made for them.
TEST_F(Old_Activities, KOneAmountsOfA1992_1FileThatNoLineFeedsStayOnTheirRows) {
  for (basic::Int16 n = 1; n <= 62; ++n) gK1LineTargets(n) = gK1TargetRowCodes(n);
  read_old("1992.1", 2, {"RW 402 -300 450", " 407 125 0", ""});
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText << parameter_of(600);
  EXPECT_EQ(gActivityCount, 0);
  EXPECT_EQ(gCellValues(4, 2, 1), -300);
  EXPECT_EQ(gCellValues(4, 2, 2), 450);
  EXPECT_EQ(gCellValues(4, 11, 1), 125);
}

TEST_F(Old_Activities, ItemsAndTheirAmountsAndColumnCodes) {
  read_old("1991.2", 2,
           {"PA 1 2 1 _Rentals", "",
            // A file without "TP" numbers its item windows from 90: the header of the first item
            // (activity 1, type code 1, no sold flag before 1992.1), then its amount rows 1 and 3.
            "PI 9000 1 1 Apartment", " 9001 5000 5200", " 9003 -800 0", "", "PS 1 2 1", ""});
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  ASSERT_EQ(gActivityItemCount, 1);
  EXPECT_EQ(gItemActivity(1), 1);
  EXPECT_EQ(gItemFlags(1, 1), 2);  // type codes of older files renumbered: 1 -> 1 -> 2
  EXPECT_EQ(gItemFlags(1, 2), 1);  // sold this year: No
  EXPECT_EQ(text_of(1, 2), "Apartment");
  EXPECT_EQ(gActivityValues(1, 1, 1), 5000);
  EXPECT_EQ(gActivityValues(1, 1, 2), 5200);
  EXPECT_EQ(gActivityValues(1, 3, 1), -800);
  EXPECT_EQ(gItemColumnCodes(1, 1), 2);
  EXPECT_EQ(gItemColumnCodes(1, 2), 1);
  EXPECT_EQ(gWorksheetInUse(214), -1);
}

// An older file gives each item where it stands among the items of other activities; the plan
// keeps an activity's items together, in the order of the activities, and the next open of its
// save finds each item in the window it had, with its notes; the saved item windows open on
// their own items. (Kept in the file's order, activity 1 was taken for one without items and
// given a new empty one, and the save's item windows came back otherwise.)
TEST_F(Old_Activities, ItemsGivenOutOfTheirActivitiesOrderTakeTheirActivitiesOrder) {
  struct Item {
    basic::Int16 activity;
    const char* text;
    double first, second;  // value row 1 in the two columns
    int notes;             // the notes on the item
  };
  struct Case {
    const char* what;
    const char* version;
    std::vector<std::string> body;
    std::vector<Item> items;                   // by slot after the open
    std::vector<basic::Int16> saved_windows;   // the item windows of the desktop records
  } cases[] = {
      {"items of two activities out of their order, with a note and saved item windows",
       "1993",
       {"PA 1 2 1 1 2 1 _Rental duplex", " 2 2 1 1 2 1 _Rental house", "", "PI 9000 2 1 1 Shed", " 9001 700 800",
        " 9100 1 1 1 Roof", " 9101 500 600", " 9200 1 1 1 Gutters", " 9201 300 400", "", "NT 84 90 1 1 Shed note",
        "DT 84 91 1 0 0 0 100 100 2 1 0 0", "DT 84 90 2 0 0 0 100 100 2 1 0 0"},
       {{1, "Roof", 500, 600, 0}, {1, "Gutters", 300, 400, 0}, {2, "Shed", 700, 800, 1}},
       {214, 216}},
      // Its note, its links and its saved window go with it; the windows of the items after it
      // follow them.
      {"an item of an activity the file does not hold among them, with notes and saved item windows",
       "1993",
       {"PA 1 2 1 1 2 1 _Alpha", " 2 2 1 1 2 1 _Beta", "", "PI 9000 2 1 1 B1", " 9001 1 2", " 9100 7 1 1 Orphan",
        " 9101 3 4", " 9200 1 1 1 A1", " 9201 5 6", " 9300 1 1 1 A2", " 9301 7 8", "", "NT 84 91 1 1 Orphan note",
        "NT 84 92 1 1 A1 note", "DT 84 92 1 0 0 0 100 100 2 1 0 0", "DT 84 93 1 0 0 0 100 100 2 1 0 0",
        "LL 84 91 1 1 1 1 0 1", "SL 84 91 1 1 1 1 1 "},
       {{1, "A1", 5, 6, 1}, {1, "A2", 7, 8, 0}, {2, "B1", 1, 2, 0}},
       {214, 215}},
      // An item of an activity the file does not hold goes, also when an activities block follows.
      {"older item records before an activities block, one of an activity the file does not hold",
       "2005.1",
       {"PA 1 1 1 1 2 1 1 _Alpha", " 2 1 1 1 2 1 1 _Beta", "", "PI 9000 2 1 1 BetaItem", " 9001 11 12",
        " 9100 7 1 1 Orphan", " 9101 21 22", " 9200 1 1 1 AlphaItem", " 9201 31 32", "", "NT 84 90 1 1 BetaItem note",
        "NT 84 92 1 1 AlphaItem note", "IA", "Gamma", " 2 1 1 1 1 1 -1,", "PD", "PI", "GammaItem", " 2 1", " 9301 41 42",
        ""},
       {{1, "AlphaItem", 31, 32, 1}, {2, "BetaItem", 11, 12, 1}, {3, "GammaItem", 41, 42, 0}},
       {}},
      // An activity of the older records with items is passive, also when an activities block
      // follows (kept nonpassive, it was saved as a passive one); its K-1 window, numbered by its
      // item's window, follows that item.
      {"items of nonpassive older activities before an activities block, with a K-1 window",
       "2005.1",
       {"PA 1 1 1 1 1 1 1 _Alpha", " 2 1 1 1 1 1 1 _Beta", "", "PI 9000 2 1 1 B1", " 9001 1 2", " 9100 2 1 1 B2",
        " 9101 3 4", " 9200 1 1 1 A1", " 9201 5 6", "", "IA", "Gamma", " 2 1 1 1 1 1 -1,", "PD", "PI", "GammaItem",
        " 2 1", " 9301 41 42", "", "DT 64 91 2 0 0 0 100 100 2 1 0 0"},
       {{1, "A1", 5, 6, 0}, {2, "B1", 1, 2, 0}, {2, "B2", 3, 4, 0}, {3, "GammaItem", 41, 42, 0}},
       {216}},
  };
  // The save from its item records on (the lines before them are keyed anew at each save).
  auto items_on = [](const std::string& saved) { return saved.substr(saved.find("\r\nIN ")); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Plan_Data();
    read_old(c.version, 2, c.body);
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    ASSERT_EQ(gActivityItemCount, static_cast<basic::Int16>(c.items.size()));
    for (basic::Int16 k = 1; k <= gActivityItemCount; ++k) {
      SCOPED_TRACE(k);
      const Item& e = c.items[static_cast<size_t>(k - 1)];
      const basic::Int16 window = static_cast<basic::Int16>(213 + k);
      EXPECT_EQ(gItemActivity(k), e.activity);
      EXPECT_EQ(text_of(k, 2), e.text);
      EXPECT_EQ(gActivityValues(k, 1, 1), e.first);
      EXPECT_EQ(gActivityValues(k, 1, 2), e.second);
      EXPECT_EQ(gWorksheetInUse(window), -1);
      int notes = 0;
      for (int n = 1; n <= Notes_Upper(); ++n)
        if (gNotes(n).In_Use != 0 && gNotes(n).Worksheet == 84 && gNotes(n).Item == window) ++notes;
      EXPECT_EQ(notes, e.notes);
    }
    // The links of an item that went went with it: none is left on another item.
    EXPECT_EQ(Any_Letter_Links(), 0);
    EXPECT_EQ(Any_DDE_Links(), 0);
    std::vector<basic::Int16> saved_windows;
    for (size_t i = 1; i < gSavedWindowPlacements.size(); ++i) saved_windows.push_back(gSavedWindowPlacements[i].Item);
    EXPECT_EQ(saved_windows, c.saved_windows);
    const std::string first = Client_File_Text();
    Reset_Plan_Data();
    read(first);
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    EXPECT_EQ(items_on(Client_File_Text()), items_on(first));
  }
}

TEST_F(Old_Activities, RefusedWhereTheyMayNotStandOrAboveTheLimits) {
  struct Case {
    const char* version;
    std::vector<std::string> body;
    basic::Int16 message;
  } cases[] = {
      // Before 1996.2 a plan held 99 activities; from 1996.2 on 500.
      {"1996.1", {"PA 100 1 1 1 2 1 1 Too many", ""}, 299},
      // An activity block after the activities section.
      {"2005.1", {"IA", "Rental", " 2 1 1 1 1 1 -1,", "", "PA 1 1 1 1 2 1 1 Late", ""}, 301},
      // A value row of a window that is no activity item.
      {"2005.1", {"PA 1 1 1 1 2 1 1 A", "", "PI 1001 5", ""}, 301},
      // An item's header whose key names no item window (a file without "TP" numbers them from
      // 90): the batch-input worksheet, the display slot, worksheet 45, none; as the block's first
      // line and as a later one.
      {"1993", {"PA 1 2 1 1 2 1 _Rental duplex", "", "PI 3000 1 1 1 Duplex", ""}, 301},
      {"1993", {"PA 1 2 1 1 2 1 _Rental duplex", "", "PI 200 1 1 1 Duplex", ""}, 301},
      {"1993", {"PA 1 2 1 1 2 1 _Rental duplex", "", "PI 9000 1 1 1 Duplex", " 4500 1 1 1 Unit", ""}, 301},
      {"1993", {"PA 1 2 1 1 2 1 _Rental duplex", "", "PI 0 1 1 1 Duplex", ""}, 301},
      // An item's Type code below 0, which the activities block it is saved in cannot hold.
      {"1993", {"PA 1 2 1 1 2 1 _Rental duplex", "", "PI 9000 1 -1 1 Duplex", ""}, 301},
      // A flag outside -1 to 2, a K-1 key of no activity, a type flag that is no number.
      {"2005.1", {"PA 1 7 1 1 2 1 1 A", ""}, 301},
      {"2005.1", {"NP 63 5", ""}, 301},
      {"2005.1", {"PA 1 x 1 1 2 1 1 A", ""}, 301},
      // K-1 lines and column codes of an activity number no "PA" line gave.
      {"2005.1", {"PA 7 1 1 1 2 1 1 A", "", "NP 112 -100 200", ""}, 301},
      {"2005.1", {"PA 7 1 1 1 2 1 1 A", "", "PS 1 2", ""}, 301},
  };
  for (const auto& c : cases) {
    std::string body_lines;
    for (const auto& l : c.body) body_lines += l + "|";
    SCOPED_TRACE(body_lines);
    Reset_Plan_Data();
    gClientName = "Open Plan";
    const int reported = reports();
    read_old(c.version, 1, c.body);
    EXPECT_NE(gLoadFailed, 0);
    std::string entry, type_line, title, body;
    Message_Text(c.message, entry);
    Split_Message_Entry(entry, type_line, title, body);
    EXPECT_EQ(gBadLineText, body);
    EXPECT_EQ(gClientName, "Open Plan");  // the open plan stays
    EXPECT_EQ(reports(), reported);  // no run-time error reached the error reporter
  }
  // (The description after its "_": without one the rest of the line is the PTP id's code.)
  read_old("1996.2", 1, {"PA 100 1 1 1 2 1 1 _Many", ""});
  EXPECT_EQ(gLoadFailed, 0) << gBadLineText;
  EXPECT_EQ(text_of(1, 1), "Many");
}

// The activities section as each version wrote it: the type flags a version did not write yet are
// derived (Material Real Estate before 1993.3, Trade or Business before 2013.1), a < 10% Owner
// answer written as 99 takes the Passive or MAPRRA answer, Trade or Business stands only for a
// passive material real estate activity, a PTP id makes a passive partnership, and a group without
// its "PD" line is nonpassive. Flags are listed 1 to 7.
TEST_F(Old_Activities, TheActivitiesSectionOfEachVersionLoadsAsItsConversionSays) {
  struct Case {
    const char* what;
    const char* version;
    std::vector<std::string> group;  // after "IA" and the description
    std::vector<basic::Int16> flags;
    basic::Int32 ptp;
  };
  const std::vector<Case> cases = {
      {"1993.2: five flags", "1993.2", {" 2 1 1 -1 2,", "PD", "PI", "Unit", " 2 1"}, {1, 1, -1, 2, 2, 1, -1}, 0},
      {"2005.1: six flags, material real estate", "2005.1", {" 2 1 1 1 1 2,", "PD", "PI", "Unit", " 2 1"},
       {1, 1, 1, 2, 1, 2, 2}, 0},
      {"2017.4: < 10% Owner as 99, nonpassive", "2017.4", {" 1 1 1 99 1 2 2,", "NP", " 1 10 20"},
       {1, 1, 1, 1, 1, 2, -1}, 0},
      {"2017.4: a PTP id", "2017.4", {" 1 1 1 1 1 1 1,#", "NP", " 1 10 20", "PD"}, {-1, 1, 1, 2, 2, -1, -1}, 4},
      {"2017.4: passive without its PD line", "2017.4", {" 2 1 1 1 1 1 -1,", "NP", " 1 10 20"},
       {1, 1, 1, 1, 1, 1, -1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Plan_Data();
    std::vector<std::string> body = {"IA", "Activity"};
    body.insert(body.end(), c.group.begin(), c.group.end());
    body.push_back("");
    read_old(c.version, 2, body);
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    ASSERT_EQ(gActivityCount, 1);
    EXPECT_EQ(flags_of(1), c.flags);
    EXPECT_EQ(gActivityPtpId(1), c.ptp);
  }
}

// The amounts of an activities section: a K-1 amount written as the not-applicable mark (1D-03)
// keeps the column's value and posts nothing; item Types of older files take this version's
// numbers, a Type of 0 is Other Ordinary and a disposition of 0 is No; an item's value lines go to
// the item being read whatever item worksheet they name, and mark that item's worksheet in use; a
// value line that names no item worksheet, or has fewer amounts than the plan has columns, is
// refused, but in the files of 1999.2 to 2001.1 without a key, whose value lines go to their item.
TEST_F(Old_Activities, TheAmountsOfAnActivitiesSectionGoWhereTheConversionSays) {
  gK1LineTargets(5) = 1015;
  read_old("2017.4", 2,
           {"TP 214 2 1 715 0", "IA", "Partnership", " 1 1 1 1 1 -1 -1,", "NP", " 5 1D-03 300", "IA", "Rental", " 2 1 1 1 1 1 -1,", "PD",
            "PI", "Apartment", " 0 0", " 21602 250 0", ""});
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  basic::Int16 block = 0;
  Get_K1_Block(1, block);
  ASSERT_NE(block, 0);
  EXPECT_EQ(gK1Blocks(block, 1, 5), 0);
  EXPECT_EQ(gK1Blocks(block, 2, 5), 300);
  EXPECT_EQ(gCellValues(10, 15, 1), 0) << "no amount posted for the mark";
  EXPECT_EQ(gCellValues(10, 15, 2), 300);
  ASSERT_EQ(gActivityItemCount, 1);
  EXPECT_EQ(gItemActivity(1), 2);
  EXPECT_EQ(gItemFlags(1, 1), 2);
  EXPECT_EQ(gItemFlags(1, 2), 1);
  EXPECT_EQ(gActivityValues(1, 2, 1), 250) << "the value line of window 216 is the first item's";
  EXPECT_EQ(gWorksheetInUse(214), -1);

  // A 1996.1 item of the Type then numbered 3 (Ord Property Disp G/L now, 6).
  Reset_Plan_Data();
  read_old("1996.1", 1, {"IA", "Rental", " 2 1 1 1 1 1,", "PD", "PI", "Apartment", " 3 1", ""});
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  ASSERT_EQ(gActivityItemCount, 1);
  EXPECT_EQ(gItemFlags(1, 1), 6);

  struct Refusal {
    const char* what;
    const char* version;
    const char* line;
    bool refused;
  };
  const Refusal refusals[] = {
      {"a value line of worksheet 50", "2017.4", " 5002 250 0", true},
      {"the same in a 2000.2 file", "2000.2", " 5002 250 0", false},
      {"fewer amounts than columns", "2017.4", " 21402 250", true},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    Reset_Plan_Data();
    std::vector<std::string> body = {"IA", "Rental", " 2 1 1 1 1 1 -1,", "PD", "PI", "Apartment", " 2 1", r.line, ""};
    if (std::string(r.version) == "2017.4") body.insert(body.begin(), "TP 214 1 1 715 0");
    read_old(r.version, 2, body);
    EXPECT_EQ(gLoadFailed != 0, r.refused) << gBadLineText;
    if (!r.refused) EXPECT_EQ(gActivityValues(1, 2, 1), 250);
  }
}

// An activity's copies of worksheets 188 ("NW") and 187 ("PW") come back with their rows, and put
// those worksheets in use, so that the next save writes them again.
TEST_F(Old_Activities, AnActivitysWorksheetCopiesComeBackAndStayInUse) {
  read_old("2017.4", 2,
           {"IA", "Partnership", " 1 1 1 1 1 -1 -1,", "NP", " 1 10 20", "NW", " 1 5 6", " 3 9 10", "IA", "Rental",
            " 2 1 1 1 1 1 -1,", "PD", "PW", " 1 0 0", " 2 -70 80", "PI", "Unit", " 2 1", ""});
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  // The nonpassive partnership stays first.
  EXPECT_EQ(gItemStore188(1, 1, 1), 5);
  EXPECT_EQ(gItemStore188(1, 3, 2), 10);
  EXPECT_EQ(gItemStore187(2, 2, 1), -70);
  EXPECT_EQ(gItemStore187(2, 2, 2), 80);
  EXPECT_EQ(gWorksheetInUse(188), -1);
  EXPECT_EQ(gWorksheetInUse(187), -1);
  const std::string saved = Client_File_Text();
  EXPECT_NE(saved.find("\r\nNW\r\n 1 5 6\r\n 3 9 10\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\r\nPW\r\n 1 0 0\r\n 2 -70 80\r\n"), std::string::npos) << saved;
}

// K-1 line 7 holds the qualified dividends the preparer typed: a line 7 in a file is read into the
// block and posted to its row like every other line, and the plan is saved with it.
TEST_F(Old_Activities, AKOnesLineSevenIsReadPostedAndSavedLikeTheOtherLines) {
  gK1LineTargets(7) = 607;
  read_old("2017.4", 2, {"IA", "Partnership", " 1 1 1 1 1 -1 -1,", "NP", " 1 10 20", " 7 300 400", ""});
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  basic::Int16 block = 0;
  Get_K1_Block(1, block);
  ASSERT_NE(block, 0);
  EXPECT_EQ(gK1Blocks(block, 1, 1), 10);
  EXPECT_EQ(gK1Blocks(block, 1, 7), 300);
  EXPECT_EQ(gK1Blocks(block, 2, 7), 400);
  EXPECT_EQ(gCellValues(6, 7, 1), 300);
  EXPECT_EQ(gCellValues(6, 7, 2), 400);
  const std::string saved = Client_File_Text();
  EXPECT_NE(saved.find("\r\nNP\r\n 1 10 20\r\n 7 300 400\r\n"), std::string::npos) << saved;
}

// A K-1 line whose row opens a subworksheet in use takes its amounts from that subworksheet, which
// the file holds: the activities block leaves the line out (line 1, always written, with zeros);
// a row whose subworksheet is not in use keeps its line.
TEST_F(Old_Activities, AKOneLineFedByASubworksheetIsNotSavedWithItsActivity) {
  read_old("2017.4", 2, {"IA", "Partnership", " 1 1 1 1 1 -1 -1,", "NP", " 1 100 200", " 5 300 400", " 12 500 600", ""});
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  gItemPaths(1).Clear();
  gItemPaths(1).Append(2, 715);   // line 1
  gItemPaths(1).Append(6, 715);   // line 5
  gItemPaths(1).Append(13, 716);  // line 12: a subworksheet not in use
  gWorksheetInUse(715) = -1;
  gWorksheetInUse(716) = 0;
  const std::string saved = Client_File_Text();
  const size_t np = saved.find("\r\nNP\r\n");
  ASSERT_NE(np, std::string::npos) << saved;
  const std::string lines_after = saved.substr(np + 6, saved.find("\r\n\r\n", np) - np - 6);
  EXPECT_EQ(lines_after, " 1 0 0\r\n 12 500 600");
}

TEST_F(Old_Activities, AnOlderFilesActivitiesAreSavedAsTheActivitiesBlock) {
  read_old("1993.3", 2,
           {"PA 1 1 1 1 2 1 2 _Farm", "", "NP 101 250 -40", "", "PI 9000 1 3 2 Barn", " 9001 1000 1100", "",
            "PS 1 2 2", ""});
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  const std::string saved = Client_File_Text();
  ASSERT_NE(saved.find("\r\nIA\r\nFarm\r\n"), std::string::npos) << saved;
  Reset_Plan_Data();
  read(saved);
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  EXPECT_EQ(gActivityCount, 1);
  EXPECT_EQ(flags_of(1), (std::vector<basic::Int16>{1, 1, 1, 2, 1, 2, 2}));
  basic::Int16 block = 0;
  Get_K1_Block(1, block);
  ASSERT_NE(block, 0);
  EXPECT_EQ(gK1Blocks(block, 1, 1), 250);
  EXPECT_EQ(gK1Blocks(block, 2, 1), -40);
  ASSERT_EQ(gActivityItemCount, 1);
  EXPECT_EQ(text_of(1, 2), "Barn");
  EXPECT_EQ(gItemFlags(1, 2), 2);
  EXPECT_EQ(gActivityValues(1, 1, 2), 1100);
  EXPECT_EQ(gItemColumnCodes(1, 2), 2);
}

}  // namespace

// A plan whose activities need no passive or partnership worksheets opens with those worksheets
// emptied: amounts left in them by activities that are gone would otherwise still count.
TEST_F(Old_Activities, WorksheetsNoActivityNeedsAreEmptiedAtOpen) {
  struct Case {
    const char* what;
    const char* activity;
    bool passive_kept, ptp_kept;
  } const cases[] = {
      {"a nonpassive activity", "PA 1 1 1 1 1 1 1 _Broker", false, false},
      {"a passive activity", "PA 1 1 1 1 2 1 1 _Rentals", true, false},
      {"a publicly traded partnership", "PA 1 1 1 1 1 1 1 #_Energy Partners", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Plan_Data();
    read_old("1993.3", 1, {c.activity, "", "RW 1503 -1200", " 8603 900", " 8203 700", ""});
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText << parameter_of(600);
    EXPECT_EQ(gCellValues(15, 3, 1) == -1200, c.passive_kept);
    EXPECT_EQ(gCellValues(86, 3, 1) == 900, c.passive_kept);
    EXPECT_EQ(gCellValues(82, 3, 1) == 700, c.ptp_kept);
    EXPECT_EQ(gWorksheetInUse(29) == 1, !c.ptp_kept);
  }
}

// The activities of an older file are saved as the activities block, which reads back as the same
// plan: the next save writes the same block (and the same item count on the TP line). Items hang
// under their activity and belong to a passive one; an activity given its first item at the open
// gets one that is not disposed of.
TEST_F(Old_Activities, AnOlderFilesActivitiesComeBackTheSameFromTheirFirstSave) {
  struct Case {
    const char* what;
    std::vector<std::string> body;
    basic::Int16 items;                       // after the open
    std::vector<basic::Int16> passive;        // flag 4 of each activity after the open
  } cases[] = {
      {"an item of an activity the file does not hold",
       {"PA 1 1 1 1 2 1 _Farm", "", "PI 9000 1 3 2 Barn", " 9001 1000 1100", " 9100 42", ""}, 1, {2}},
      {"an item of a nonpassive activity",
       {"PA 1 2 1 1 1 1 _Rental", "", "PI 9000 1 3 2 Unit", " 9001 4000 4020", ""}, 1, {2}},
      {"a passive activity without items before one with an item",
       {"PA 1 1 1 1 2 1 _Farm", " 2 1 1 1 2 1 _Rental", "", "PI 9000 2 3 2 Unit", ""}, 2, {2, 2}},
      // An activity's number is its key in the file: the one activity numbered 7 is the plan's
      // first, with its item; an item of a number no activity has goes, and the passive activity
      // gets its first item as one without items does. (The activity 1 that item named was written
      // as an activity of blank type flags, which the next open read otherwise.)
      {"an activity numbered 7 and its item",
       {"PA 7 2 1 1 2 1 _Rental duplex", "", "PI 9000 7 1 1 Duplex", " 9001 4000 4200", ""}, 1, {2}},
      {"an activity numbered 7 and an item of activity 1",
       {"PA 7 2 1 1 2 1 _Rental duplex", "", "PI 9000 1 1 1 Duplex", " 9001 4000 4200", ""}, 1, {2}},
      // An item of Type 0 is an Other Ordinary item with its amounts. (Kept as a slot of Type 0, it
      // was counted on the TP line and left out of the block, and the next open had one item less.)
      {"an item without a Type after one with a Type",
       {"PA 1 2 1 1 2 1 _Rental duplex", "", "PI 9000 1 1 1 Roof", " 9001 500 600", " 9100 1 0 1 Gutters",
        " 9101 300 400", ""},
       2, {2}},
  };
  // The TP line and the activities block of a saved text.
  auto activities = [](const std::string& saved) {
    const size_t tp = saved.find("\r\nTP ");
    const size_t ia = saved.find("\r\nIA\r\n");
    if (tp == std::string::npos || ia == std::string::npos) return std::string();
    return saved.substr(tp, saved.find("\r\n", tp + 2) - tp) + saved.substr(ia, saved.find("\r\n\r\n", ia) - ia);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Plan_Data();
    read_old("1993", 2, c.body);
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    EXPECT_EQ(gActivityItemCount, c.items);
    EXPECT_EQ(gActivityCount, static_cast<basic::Int16>(c.passive.size()));
    if (std::string(c.body.front()).rfind("PA 7 ", 0) == 0) {
      EXPECT_EQ(text_of(1, 1), "Rental duplex");
      EXPECT_EQ(flags_of(1), (std::vector<basic::Int16>{2, 1, 1, 2, 1, 1, -1}));
    }
    for (basic::Int16 a = 1; a <= static_cast<basic::Int16>(c.passive.size()); ++a)
      EXPECT_EQ(gActivityFlags(a, 4), c.passive[static_cast<size_t>(a - 1)]) << a;
    for (basic::Int16 k = 1; k <= gActivityItemCount; ++k) {
      EXPECT_GE(gItemActivity(k), 1) << k;
      EXPECT_LE(gItemActivity(k), gActivityCount) << k;
      EXPECT_NE(gItemFlags(k, 2), 0) << k;
    }
    const std::string first = Client_File_Text();
    ASSERT_NE(activities(first), "") << first;
    Reset_Plan_Data();
    read(first);
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    EXPECT_EQ(activities(Client_File_Text()), activities(first));
  }
}

// An activity's Passive or MAPRRA answer is settled by its records: a "PD" line (or items) makes
// it passive and K-1 lines alone nonpassive, whatever answer its attribute line gives, and codes
// alone change nothing (the writer puts them out for a nonpassive activity too). The answers that
// follow from it (Material Real Estate in files before 1993.3, Trade or Business, a < 10% Owner
// answer written as 99) follow the settled answer. The first save writes the activity so, and the
// next open reads it the same. (Taken with its answer, an activity of no answer was left out of
// the save, and one of another answer was saved without its passive part and came back
// nonpassive.)
TEST_F(Old_Activities, AnActivitysRecordsSettleWhetherItIsPassive) {
  struct Case {
    const char* what;
    const char* version;
    std::vector<std::string> body;
    const char* name;        // the activity looked at
    const char* attributes;  // its attribute line in the first save
    bool passive_part;       // the save gives it a "PD" line
  };
  auto two = [](const char* answer) {
    return std::vector<std::string>{"IA", "Rental", std::string(" ") + answer + " 1 1 1 1 -1 -1,", "NP", " 1 20001", "PD",
                                    "IA", "Partners", " 1 1 1 1 1 -1 -1,", "NP", " 1 20000", ""};
  };
  const Case cases[] = {
      {"a passive part and no answer", "2017.4", two("0"), "Rental", " 2 1 1 1 1 -1 -1,", true},
      {"a passive part and the answer -1", "2017.4", two("-1"), "Rental", " 2 1 1 1 1 -1 -1,", true},
      {"a passive part and the answer No", "2017.4", two("1"), "Rental", " 2 1 1 1 1 -1 -1,", true},
      {"a passive part and the answer Yes", "2017.4", two("2"), "Rental", " 2 1 1 1 1 -1 -1,", true},
      {"Material Real Estate and Trade or Business of an activity made passive", "2017.4",
       {"IA", "Rental", " 1 1 1 1 1 2 2,", "NP", " 1 20001", "PD", ""}, "Rental", " 2 1 1 1 1 2 2,", true},
      {"Material Real Estate of a 1993.2 activity made passive", "1993.2",
       {"IA", "Rental", " 1 1 1 1 1,", "NP", " 1 20001", "PD", ""}, "Rental", " 2 1 1 1 1 1 -1,", true},
      {"a < 10% Owner answer of 99 of an activity made passive", "2017.4",
       {"IA", "Rental", " 0 1 1 99 1 1 -1,", "NP", " 1 500", "PD", ""}, "Rental", " 2 1 1 2 1 1 -1,", true},
      {"codes of a nonpassive activity", "2017.4", {"IA", "Shop", " 1 1 1 1 1 1 -1,", "NP", " 1 500", "PS 2", ""}, "Shop",
       " 1 1 1 1 1 1 -1,", false},
      {"codes of an activity of no answer", "2017.4", {"IA", "Shop", " 0 1 1 1 1 1 -1,", "NP", " 1 500", "PS 2", ""},
       "Shop", " 1 1 1 1 1 1 -1,", false},
      {"codes of a nonpassive activity beside a copy of the qualified business income worksheet", "2017.4",
       {"IA", "Shop", " 0 1 1 1 1 1 -1,", "NP", " 1 500", "PS 2", "IA", "Other", " 1 1 1 1 1 1 -1,", "NP", " 1 500", "NW",
        " 1 5", ""},
       "Shop", " 1 1 1 1 1 1 -1,", false},
      {"Trade or Business of an older activity line made passive by its item", "1993.3",
       {"PA 1 1 1 1 1 1 2 _Farm", "", "NP 102 500", "", "PI 9000 1 2 1 Tools", " 9001 300", ""}, "Farm",
       " 2 1 1 1 1 2 2,", true},
      {"Material Real Estate of an older activity line made passive by its item", "1993",
       {"PA 1 1 1 1 -1 1 _Shop", "", "NP 102 500", "", "PI 9000 1 2 1 Tools", " 9001 300", ""}, "Shop",
       " 2 1 1 1 1 1 -1,", true},
      {"codes of a passive activity", "2017.4", {"IA", "Shop", " 2 1 1 1 1 1 -1,", "NP", " 1 500", "PS 2", ""}, "Shop",
       " 2 1 1 1 1 1 -1,", true},
      {"codes of a nonpassive activity of an older file", "1993", {"PA 1 1 1 1 1 1 _Shop", "", "NP 102 500", "", "PS 1 2", ""},
       "Shop", " 1 1 1 1 1 -1 -1,", false},
  };
  // The lines of the named activity's group in a save, from its description to the next group.
  auto group_of = [](const std::string& saved, const std::string& name) {
    const size_t at = saved.find("\r\nIA\r\n" + name + "\r\n");
    if (at == std::string::npos) return std::string();
    const size_t from = at + 6 + name.size() + 2;
    size_t end = saved.find("\r\nIA\r\n", from);
    if (end == std::string::npos) end = saved.find("\r\n\r\n", from);
    return saved.substr(from, end - from);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Plan_Data();
    read_old(c.version, 1, c.body);
    if (gLoadFailed != 0) {
      ADD_FAILURE() << "refused: " << gBadLineText;
      continue;
    }
    const basic::Int16 activities = gActivityCount;
    const std::string first = Client_File_Text();
    EXPECT_NE(first.find("\r\nTP 214 " + std::to_string(activities) + " " + std::to_string(gActivityItemCount) + " "),
              std::string::npos)
        << first;
    const std::string group = group_of(first, c.name);
    EXPECT_EQ(group.substr(0, group.find("\r\n")), c.attributes) << first;
    EXPECT_EQ(group.find("\r\nPD\r\n") != std::string::npos || group.size() >= 4 && group.substr(group.size() - 4) == "\r\nPD",
              c.passive_part)
        << group;
    // The save opened and saved again, twice: from the TP line on, but for the lines each save's
    // own key scrambles, the saves are the same.
    auto unscrambled = [](const std::string& saved) {
      std::string kept;
      for (size_t at = saved.find("\r\nTP "); at != std::string::npos && at < saved.size();) {
        const size_t end = saved.find("\r\n", at + 2);
        const std::string line = saved.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
        if (line.rfind("CY ", 0) != 0 && line.rfind("DY ", 0) != 0 && line.rfind("SV ", 0) != 0 &&
            line.rfind("NC ", 0) != 0 && line.rfind("YR ", 0) != 0)
          kept += line + "\n";
        at = end;
      }
      return kept;
    };
    std::string saved = first;
    for (int again = 1; again <= 2; ++again) {
      Reset_Plan_Data();
      read(saved);
      if (gLoadFailed != 0) {
        ADD_FAILURE() << "the save refused: " << gBadLineText;
        break;
      }
      EXPECT_EQ(gActivityCount, activities) << again;
      const std::string next = Client_File_Text();
      EXPECT_EQ(unscrambled(next), unscrambled(saved)) << again;
      saved = next;
    }
  }
}

// A passive activity with nothing after its "PD" line is left out before the next activity,
// whatever its answer; the next activity opens.
TEST_F(Old_Activities, AnEmptyPassiveActivityBeforeTheNextIsLeftOut) {
  for (const char* answer : {"1", "2"}) {
    SCOPED_TRACE(answer);
    Reset_Plan_Data();
    read_old("2017.4", 1,
             {"IA", "Rental", std::string(" ") + answer + " 1 1 1 1 1 -1,", "PD", "IA", "Partners", " 1 1 1 1 1 -1 -1,", "NP",
              " 1 20000", ""});
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    ASSERT_EQ(gActivityCount, 1);
    EXPECT_EQ(text_of(1, 1), "Partners");
  }
}

// A PTP identifier, read from an activity line of an older file or from the activities block, is
// either refused as damaged (its code stands for a number the writer cannot write: below 0, or of
// seven digits) or taken and written back as a code the next open reads as the same number.
TEST_F(Old_Activities, APtpIdIsRefusedOrWrittenBackAsTheNextOpenTakesIt) {
  struct Case {
    const char* code;     // as the file holds it
    basic::Int32 id;      // the number it stands for
    const char* written;  // as the first save writes it; nullptr: refused as damaged
  } cases[] = {
      {"#", 4, "#"},                     // 35 - 31
      {"~~~", 959595, "~~~"},            // 95 + 95 x 100 + 95 x 10000
      {"\x83", 100, "\x1f "},            // 131 - 31: the digits 0 and 1
      {"\x83\x83\x83", 1010100, nullptr},  // 100 + 100 x 100 + 100 x 10000
      {"\x1e", -1, nullptr},             // 30 - 31
      {"1 #n", 79040118, nullptr},       // four characters
  };
  auto activity_line = [](const std::string& saved) {
    const size_t ia = saved.find("\r\nIA\r\n");
    if (ia == std::string::npos) return std::string();
    const size_t line = saved.find("\r\n", ia + 6) + 2;
    return saved.substr(line, saved.find("\r\n", line) - line);
  };
  std::string entry, type_line, title, damaged;
  Message_Text(301, entry);
  Split_Message_Entry(entry, type_line, title, damaged);
  for (const Case& c : cases) {
    struct Form {
      const char* what;
      const char* version;
      std::vector<std::string> body;
    } const forms[] = {
        {"an activity line of an older file", "1993.3", {std::string("PA 1 1 1 1 2 1 1 ") + c.code + "_Energy", ""}},
        {"the activities block", "2017.4", {"IA", "Energy", std::string(" 1 1 1 1 1 1 1,") + c.code, "NP", " 1 10", ""}},
    };
    for (const Form& f : forms) {
      SCOPED_TRACE(std::string(f.what) + ": " + std::to_string(c.id));
      Reset_Plan_Data();
      read_old(f.version, 1, f.body);
      if (!c.written) {
        EXPECT_NE(gLoadFailed, 0);
        EXPECT_EQ(gBadLineText, damaged);
        continue;
      }
      ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
      EXPECT_EQ(gActivityPtpId(1), c.id);
      const std::string first = Client_File_Text();
      const std::string line = activity_line(first);
      EXPECT_EQ(line.substr(line.find(',') + 1), c.written) << line;
      Reset_Plan_Data();
      read(first);
      ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
      EXPECT_EQ(gActivityPtpId(1), c.id);
      EXPECT_EQ(text_of(1, 1), "Energy");
    }
  }
}

// An amount of an activity, read from an item's value row of an older file or from a K-1 line of
// the activities block, is either refused as damaged (it is more than the activity tables hold) or
// taken and written back in a form the next open takes again: the 15 significant digits the writer
// keeps must not round it up to 1E+15, which is past what the tables hold.
TEST_F(Old_Activities, AnActivityAmountIsRefusedOrWrittenBackAsTheNextOpenTakesIt) {
  struct Case {
    const char* field;    // the amount as the file holds it
    const char* written;  // as the first save writes it after the key; nullptr: refused as damaged
  } cases[] = {
      {"40E100", nullptr},              // 4E+101
      {"1E+308", nullptr},
      {"1E+15", nullptr},
      {"-1E15", nullptr},
      {"1000000000000000", nullptr},
      {"999999999999999.5", nullptr},   // 15 digits make it 1E+15
      {"-999999999999999.5", nullptr},
      {"999999999999999", " 999999999999999"},
      {"-999999999999999.4", " -999999999999999"},
      {"99999999999999.95", " 100000000000000"},
      {".00001", " 1E-05"},
      {"-.00001", " -1E-05"},
  };
  auto activities = [](const std::string& saved) {
    const size_t ia = saved.find("\r\nIA\r\n");
    if (ia == std::string::npos) return std::string();
    return saved.substr(ia, saved.find("\r\n\r\n", ia) - ia + 2);
  };
  std::string entry, type_line, title, damaged;
  Message_Text(301, entry);
  Split_Message_Entry(entry, type_line, title, damaged);
  for (const Case& c : cases) {
    struct Form {
      const char* what;
      const char* version;
      std::vector<std::string> body;
      std::string line;  // the written line that holds the amount, up to the amount
    } const forms[] = {
        {"an item's amount row of an older file",
         "1993",
         {"PA 1 1 1 1 2 1 _Farm", "", "PI 9000 1 3 2 Barn", std::string(" 9001 ") + c.field, ""},
         "\r\n 21401"},
        {"a K-1 line of the activities block",
         "2017.4",
         {"IA", "Partners", " 1 1 1 1 1 -1 -1,", "NP", std::string(" 1 ") + c.field, ""},
         "\r\n 1"},
    };
    for (const Form& f : forms) {
      SCOPED_TRACE(std::string(f.what) + ": " + c.field);
      Reset_Plan_Data();
      read_old(f.version, 1, f.body);
      if (!c.written) {
        EXPECT_NE(gLoadFailed, 0);
        EXPECT_EQ(gBadLineText, damaged);
        continue;
      }
      ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
      const std::string first = Client_File_Text();
      EXPECT_NE(activities(first).find(f.line + c.written + "\r\n"), std::string::npos) << activities(first);
      Reset_Plan_Data();
      read(first);
      ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
      EXPECT_EQ(activities(Client_File_Text()), activities(first));
    }
  }
}

// The column codes of an older file's "PS" line are an activity's "Sold this year (Y/N)" answers
// (2 Yes, 1 No, 0 none): a code outside them is refused as damaged and the open plan stays; codes
// taken are written back in the activities block's "PS" line, which the next open reads as the
// same codes. (A code below 0 was taken, then written glued to the code before it, "PS 2-2 0", and
// the next open refused the saved file.)
TEST_F(Old_Activities, AColumnCodeIsRefusedOrWrittenBackAsTheNextOpenTakesIt) {
  struct Case {
    const char* codes;    // of the three columns, as the file holds them
    const char* written;  // the saved "PS" line; nullptr: refused as damaged
    std::vector<basic::Int16> taken;
  } cases[] = {
      {"2 -2 0", nullptr, {}},
      {"-1 2 0", nullptr, {}},
      {"2 1 -32768", nullptr, {}},
      {"2 3 1", nullptr, {}},
      {"2 2.6 1", nullptr, {}},  // rounded, 3
      {"2 1 0", "PS 2 1 0", {2, 1, 0}},
      {"0 1.6 2.5", "PS 0 2 2", {0, 2, 2}},  // whole numbers, half to even
      {"-.4 2 .4", "PS 0 2 0", {0, 2, 0}},
  };
  auto ps_line = [](const std::string& saved) {
    const size_t ps = saved.find("\r\nPS");
    if (ps == std::string::npos) return std::string();
    return saved.substr(ps + 2, saved.find("\r\n", ps + 2) - ps - 2);
  };
  std::string entry, type_line, title, damaged;
  Message_Text(301, entry);
  Split_Message_Entry(entry, type_line, title, damaged);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes);
    Reset_Plan_Data();
    gClientName = "Open Plan";
    read_old("1993.3", 3, {"PA 1 1 1 1 2 1 2 _Farm", "", std::string("PS 1 ") + c.codes, ""});
    if (!c.written) {
      EXPECT_NE(gLoadFailed, 0);
      EXPECT_EQ(gBadLineText, damaged);
      EXPECT_EQ(gClientName, "Open Plan");
      continue;
    }
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    const std::string first = Client_File_Text();
    EXPECT_EQ(ps_line(first), c.written) << first;
    Reset_Plan_Data();
    read(first);
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    for (basic::Int16 col = 1; col <= 3; ++col) EXPECT_EQ(gItemColumnCodes(1, col), c.taken[static_cast<size_t>(col - 1)]) << col;
    EXPECT_EQ(ps_line(Client_File_Text()), c.written);
  }
  // The activities block of a current file takes any whole code; one below 0 is saved apart from
  // the code before it, so that the saved file opens with the same codes.
  Reset_Plan_Data();
  read_old("1993.3", 3, {"PA 1 1 1 1 2 1 2 _Farm", "", "PS 1 2 1 0", ""});
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  std::string current = Client_File_Text();
  const size_t at = current.find("\r\nPS 2 1 0\r\n");
  ASSERT_NE(at, std::string::npos) << current;
  current.replace(at, 12, "\r\nPS 2 -2 0\r\n");
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    Reset_Plan_Data();
    read(current);
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    EXPECT_EQ(gItemColumnCodes(1, 1), 2);
    EXPECT_EQ(gItemColumnCodes(1, 2), -2);
    EXPECT_EQ(gItemColumnCodes(1, 3), 0);
    current = Client_File_Text();
    EXPECT_EQ(ps_line(current), "PS 2 -2 0");
  }
}
