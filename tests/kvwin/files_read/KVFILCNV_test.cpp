// Files of older versions: one small fixture per conversion, each loaded into the values the
// conversion gives.
#include <map>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "fuzz/reader_roundtrip.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/common/KVPLANSTATE.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILOLD.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/plan/KVCALCLIMITS.h"
#include "kvwin/plan/KVCALCOPT.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/common/KVUTIL32.h"
#include "tests/kvwin/files_read/full_plan.h"
#include "tests/kvwin/files_read/reader_fixture.h"

namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/tests/data/files_read/conversions/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Converting : public Reader_Fixture {
 protected:
  void SetUp() override {
    Reader_Fixture::SetUp();
    gProgramVersion = "2017.4S";
  }
};

TEST_F(Converting, EachOlderFileLoadsIntoTheConvertedValues) {
  struct Case {
    const char* file;
    std::function<void()> check;
  } cases[] = {
      // Before 2001.2 the wages stood in worksheet 1 row 3; they move to worksheet 3 row 11.
      {"wages_2000_1.KV",
       [] {
         EXPECT_EQ(gCellValues(3, 11, 1), 5000);
         EXPECT_EQ(gCellValues(1, 3, 1), 0);
       }},
      // Up to 1993.2 the capital gains of worksheet 1 rows 4 and 5 go to worksheet 4 rows 1 and 29;
      // the choice of worksheet 41 row 2 becomes 1 unless it is 2.
      {"capital_gain_1993_2.KV",
       [] {
         EXPECT_EQ(gCellValues(4, 1, 1), 700);
         EXPECT_EQ(gCellValues(4, 29, 1), 300);
         EXPECT_EQ(gCellValues(41, 2, 1), 1);
       }},
      // Before 2003.1 worksheet 97 had one row for what rows 4, 8, 12 and 16 hold now.
      {"ws97_rows_2002_2.KV",
       [] {
         for (basic::Int16 row : {4, 8, 12, 16}) EXPECT_EQ(gCellValues(97, row, 1), 450) << row;
       }},
      // Before 2001.4 the date stamp 1 meant the date and the time: 1 OR 4 OR 8.
      {"stamp_2000_1.KV", [] { EXPECT_EQ(gStampStyle(0), 13); }},
      // Before 2001.2 a page number was a flag: position 3.
      {"page_number_2001_1.KV",
       [] {
         EXPECT_EQ(gStampStyle(1), 3);
         EXPECT_EQ(gPrintContents(0), -1);
       }},
      // Before 1997.2 the user series were bits 9 to 12; they are bits 11 to 14 now.
      {"graph_series_1996_2.KV", [] { EXPECT_EQ(gGraphSeries, 2048); }},
      // Before 2016.2 the graph styles 6 and up were the ones now numbered from 0.
      {"graph_style_2015_3.KV", [] { EXPECT_EQ(gGraphStyle(0), 1); }},
      // A "TP" record of four numbers gives the activity count as the item count too.
      {"counts_1995_2.KV",
       [] {
         EXPECT_EQ(gFileActivityCount, 3);
         EXPECT_EQ(gFileActivityItemCount, 3);
         EXPECT_EQ(gFileFirstCustomWs, 189);
         EXPECT_EQ(gFileCustomWsCount, 2);
       }},
      // An older file wrote the rate as a fraction with a point: .035 is taken to two decimals.
      {"inflation_2000_1.KV", [] { EXPECT_DOUBLE_EQ(gInflationRate, 0.03); }},
      // Notes and letter links name rows of the file's layout: worksheet 3 row 8 of 2000.1 is row 11.
      {"note_and_link_rows_2000_1.KV",
       [] {
         ASSERT_EQ(Notes_Upper(), 1);
         EXPECT_EQ(gNotes(1).Row, 11);
         ASSERT_EQ(gLetterLinks.size(), 2u);
         EXPECT_EQ(gLetterLinks[1].Top_Row, 11);
         EXPECT_EQ(gLetterLinks[1].Bottom_Row, 11);
       }},
      // Before 1997.2 the rows of an activity item window followed the item blocks above them,
      // ten rows each after four heading rows: row 16 of the first of three items lies in the
      // second block and moves two rows down. A link must stay within one block: a planner link
      // and a remote link over rows 16 to 25 are dropped (its later rows would take the lines of
      // another item), with one notice. Remote links of files before 1998.1 carried the bounds
      // of their source range: a link outside them is dropped too, and the source is the text
      // before the last two fields, "[[" written as "[".
      {"activity_links_1996_2.KV",
       [this] {
         EXPECT_EQ(count_of(611), 1);
         EXPECT_EQ(parameter_of(611), "^1file^2remote^3remote^4Dynamic Data Exchange");
         ASSERT_EQ(gViruruzLinks.size(), 2u);
         EXPECT_EQ(gViruruzLinks[1].Worksheet, 84);
         EXPECT_EQ(gViruruzLinks[1].Item, 214);
         EXPECT_EQ(gViruruzLinks[1].Top_Row, 18);
         EXPECT_EQ(gViruruzLinks[1].Bottom_Row, 18);
         EXPECT_EQ(gViruruzLinks[1].Link_Number, 1);
         // The remote link within the second block moves two rows down.
         ASSERT_EQ(gRemoteLinks.size(), 2u);
         EXPECT_EQ(gRemoteLinks[1].Top_Row, 18);
         EXPECT_EQ(gRemoteLinks[1].Bottom_Row, 18);
         EXPECT_EQ(gRemoteLinks[1].Source, "EXCEL|[PLAN.XLS]]Sheet1");
         EXPECT_EQ(gRemoteLinks[1].Remote_Item, "R1C1");
         EXPECT_EQ(gRemoteLinks[1].Live, 0);  // kept, never connected while a plan is read
       }},
      // The limits of an older version's file are not taken.
      {"limits_2016_2.KV", [] { EXPECT_DOUBLE_EQ(gOasdiBase, 118500); }},
      // 1993.3 asked about rental real estate another way: with an active real estate activity
      // and the old choice 2 and no wages worksheet, the choice becomes 2 in both years, and the
      // 1994 column brings its notice once.
      {"rental_real_estate_1993_3.KV",
       [] {
         EXPECT_EQ(gActivityCount, 1);
         EXPECT_EQ(gCellValues(85, 1, 1), 2);
         EXPECT_EQ(gCellValues(85, 1, 2), 2);
       }},
      // Before 1996.2 worksheet 3 row 1 held what worksheet 9 row 1 holds (when worksheet 9 was
      // not used), and worksheet 8 took the wages into worksheet 5 row 36; the wages of worksheet
      // 1 row 3 came to worksheet 3 row 11 first.
      {"worksheets_91_1996_1.KV",
       [] {
         EXPECT_EQ(gCellValues(9, 1, 1), 700);
         EXPECT_EQ(gCellValues(3, 1, 1), 0);
         EXPECT_EQ(gCellValues(5, 36, 1), 900);
         EXPECT_EQ(gCellValues(3, 11, 1), 0);
         EXPECT_EQ(gCellValues(1, 3, 1), 0);
         EXPECT_LT(gWorksheetInUse(91), 0);
         EXPECT_LT(gWorksheetInUse(8), 0);
       }},
      // Up to 2013.3 the short-term loss carryovers had a row per kind (worksheet 4 rows 12 to 15).
      // A plan beginning in 2012 keeps the "Other" kind (old row 15) on the remainder row 14,
      // negative.
      {"carryover_other_2013_3.KV",
       [] {
         EXPECT_EQ(gCellValues(4, 14, 1), -2500);
         EXPECT_EQ(gCellValues(4, 14, 2), -1800);
         EXPECT_EQ(gWsFeedPairs(4).Find_Second(14), 0);
       }},
      // Two kinds meeting in row 14 (active trade or business, other): a subworksheet under the
      // row lists them, above a blank row and its total. A carryover is entered in the plan's
      // first year only, so the rows keep no amount of 2013.
      {"carryover_two_kinds_2013_3.KV",
       [] {
         const basic::Int16 s = gWsFeedPairs(4).Find_Second(14);
         ASSERT_GE(s, gFirstCustomWs);
         EXPECT_EQ(gRowTypes(4, 14), 7);
         EXPECT_LT(gWorksheetInUse(s), 0);
         EXPECT_EQ(gWorksheetRowCount(s), 4);
         const Custom_Ws_Record& rec = gCustomWsRecords(static_cast<basic::Int16>(s - gFirstCustomWs + 1));
         EXPECT_EQ(basic::RTrim(rec.Caption(1)), "Short-term Loss C/O:Active Trd/Bus");
         EXPECT_EQ(basic::RTrim(rec.Caption(2)), "Short-term Loss Carryover: Other");
         EXPECT_EQ(rec.Value(1, 1), -1000);
         EXPECT_EQ(rec.Value(2, 1), -2500);
         EXPECT_EQ(rec.Value(2, 2), 0);
         EXPECT_EQ(rec.RowType(1), 6);
         EXPECT_EQ(rec.RowType(3), 3);
         EXPECT_EQ(rec.RowType(4), 1);
         EXPECT_EQ(basic::RTrim(rec.Caption(4)), "Total");
       }},
      // A subworksheet under the old "Other" row 15, which opens the rate change worksheet (121)
      // now: in a plan beginning in 2012 it moves under the remainder row 14, which it feeds; row
      // 15 keeps 121 alone.
      {"carryover_other_subworksheet_2012_2013_3.KV",
       [] {
         const basic::Int16 s = gWsFeedPairs(4).Find_Second(14);
         EXPECT_EQ(s, gFirstCustomWs);
         EXPECT_EQ(gRowTypes(4, 14), 7);
         EXPECT_FALSE(gWsFeedPairs(4).Contains(15, gFirstCustomWs));
         EXPECT_EQ(gWsFeedPairs(4).Find_Second(15), 121);
         EXPECT_EQ(gCellValues(4, 14, 1), -2500);
       }},
      // The same subworksheet with nothing but a not-applicable mark moves too, with its caption.
      {"carryover_other_marks_subworksheet_2012_2013_3.KV",
       [] {
         EXPECT_EQ(gWsFeedPairs(4).Find_Second(14), gFirstCustomWs);
         EXPECT_FALSE(gWsFeedPairs(4).Contains(15, gFirstCustomWs));
         EXPECT_EQ(basic::RTrim(gCustomWsRecords(1).Caption(1)), "Broker A");
       }},
      // In a plan beginning in 2014 the "Other" kind belongs to all three rows: the subworksheet
      // moves under row 12, and rows 13 and 14 take its total as plain amounts, positive in row
      // 13 and negative in row 14.
      {"carryover_other_subworksheet_2014_2013_3.KV",
       [] {
         EXPECT_EQ(gWsFeedPairs(4).Find_Second(12), gFirstCustomWs);
         EXPECT_EQ(gRowTypes(4, 12), 7);
         EXPECT_FALSE(gWsFeedPairs(4).Contains(15, gFirstCustomWs));
         EXPECT_EQ(gCellValues(4, 12, 1), -2500);
         EXPECT_EQ(gRowTypes(4, 13), 6);
         EXPECT_EQ(gCellValues(4, 13, 1), 2500);
         EXPECT_EQ(gRowTypes(4, 14), 6);
         EXPECT_EQ(gCellValues(4, 14, 1), -2500);
       }},
      // The long-term rows of worksheet 92 serve plans from 1997 on: a 1996 plan moves nothing.
      {"carryover_long_1996_2013_3.KV",
       [] {
         for (basic::Int16 row = 19; row <= 21; ++row) EXPECT_EQ(gCellValues(92, row, 1), 0) << row;
       }},
      // 2010.3 to 2013.2 kept the taxpayer's Medicare withholding (worksheet 9 row 18) and the
      // withholding transferred from the high-income hospital insurance tax (worksheet 177 row 7)
      // apart: a subworksheet under row 18 now lists both, the transferred amount positive, and
      // the note on the transferred row goes with it. The wages of the Ordinary Income worksheet
      // are copied to the wages worksheet.
      {"withholding_rows_2012_1.KV",
       [] {
         const basic::Int16 s = gWsFeedPairs(9).Find_Second(18);
         ASSERT_GE(s, gFirstCustomWs);
         EXPECT_LT(gWorksheetInUse(s), 0);
         EXPECT_EQ(gRowTypes(9, 18), 2);
         const Custom_Ws_Record& rec = gCustomWsRecords(static_cast<basic::Int16>(s - gFirstCustomWs + 1));
         EXPECT_EQ(gWorksheetRowCount(s), 4);
         EXPECT_EQ(basic::RTrim(rec.Caption(1)), "Taxpayer's Medicare Withholding");
         EXPECT_EQ(basic::RTrim(rec.Caption(2)), "W/H Transferred from High-Inc HI Tax");
         EXPECT_EQ(rec.Value(1, 1), 1450);
         EXPECT_EQ(rec.Value(2, 1), 380);
         EXPECT_EQ(rec.RowType(3), 3);
         EXPECT_EQ(rec.RowType(4), 1);
         ASSERT_EQ(Notes_Upper(), 1);
         EXPECT_EQ(gNotes(1).Worksheet, s);
         EXPECT_EQ(gNotes(1).Row, 2);
         EXPECT_EQ(gCellValues(9, 1, 1), 52000);
       }},
      // The Medicare row alone keeps its place: nothing is grouped.
      {"medicare_row_alone_2012_1.KV",
       [] {
         EXPECT_EQ(gWsFeedPairs(9).Find_Second(18), 0);
         EXPECT_EQ(gCellValues(9, 18, 1), 1450);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Reset_Plan_Data();
    Erase_Notes();
    Reset_Plan_Print_Settings();
    gInflationRate = 0.04;
    gOasdiBase = 118500;
    plan_state::Capture_New_Plan();  // the limits a new plan has in this program
    const std::string text = Fixture(c.file);
    ASSERT_FALSE(text.empty());
    read(text, c.file);
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    c.check();
  }
}

TEST_F(Converting, ThisProgramsInflationIsThePercentWithItsDecimals) {
  read(lines({"2017.4S-32 bit", "CY 1 1", "SV 1", "NC 1", "YR 2016", "IN 2.5", "EF"}));
  ASSERT_EQ(gLoadFailed, 0);
  EXPECT_DOUBLE_EQ(gInflationRate, 0.025);
}

// A file of an older program read by a later one: a whole number is the percent, a number with a
// point below 1 the fraction (at most two decimals), and one of 1 or more the percent with its
// decimals, as the sample plan writes 2.5 %: no fraction of 100 % or more is a rate.
TEST_F(Converting, AnOlderFilesInflationWithAPointOfOneOrMoreIsThePercent) {
  gProgramVersion = "2026.1S";
  const struct {
    const char* field;
    double rate;
  } cases[] = {{"2.5", 0.025}, {"3", 0.03}, {".035", 0.03}, {"0.04", 0.04}, {"9.75", 0.0975}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    gInflationRate = 0;
    read(lines({"2017.4S-32 bit", "CY 1 1", "SV 1", "NC 1", "YR 2016", std::string("IN ") + c.field, "EF"}));
    ASSERT_EQ(gLoadFailed, 0);
    EXPECT_DOUBLE_EQ(gInflationRate, c.rate);
  }
}

}  // namespace

namespace {

TEST_F(Converting, ItemTypeCodesOfOlderFiles) {
  struct Case {
    float version;
    basic::Int16 code, current;
    bool changed;
  } cases[] = {
      // Before 1997.2 the codes were renumbered twice: 2 -> 4 -> 5, 5 -> 8 -> 9, 1 -> 1 -> 2.
      {1996.2f, 2, 5, true}, {1996.2f, 5, 9, true}, {1996.2f, 1, 2, false},
      // 1997.2: 5 -> 6 -> 7 (with its notice), 7 -> 6 -> 7 -> 8, 2 -> 2 -> 3.
      {1997.2f, 5, 7, true}, {1997.2f, 7, 8, true}, {1997.2f, 2, 3, true},
      // 1997.3: 3 -> 4 -> 5; 2006.1 keeps every code.
      {1997.3f, 3, 5, true}, {2006.1f, 5, 5, true}, {2006.1f, 6, 6, false},
  };
  for (const auto& c : cases) {
    gFileVersion = c.version;
    gOldItemTypesSeen = 0;
    EXPECT_EQ(Old_Row_Move(c.code), c.current) << c.version << " " << c.code;
    EXPECT_EQ(gOldItemTypesSeen != 0, c.changed) << c.version << " " << c.code;
  }
}

TEST_F(Converting, KOneCellsOf1992Files) {
  gFileFirstLine = "1992.1-32 bit";
  EXPECT_TRUE(Convert_1992_Cell_List(4, 2));
  EXPECT_TRUE(Convert_1992_Cell_List(10, 6));
  EXPECT_FALSE(Convert_1992_Cell_List(4, 3));
  EXPECT_FALSE(Convert_1992_Cell_List(41, 2));  // "|4,2|" is not "|41,2|"
  gFileFirstLine = "1993.1-32 bit";
  EXPECT_FALSE(Convert_1992_Cell_List(4, 2));
}

TEST_F(Converting, EmptyCalculatedRowsOf1994SubworksheetsGo) {
  gFileFirstLine = "1994.2-32 bit";
  gColumnCount = 1;
  Clear_Custom_Ws_Scratch();
  const basic::Int16 types[] = {0, 0, 1, 1, 1};
  for (basic::Int16 row = 1; row <= 5; ++row) {
    gCustomWsScratch.RowType(row) = types[row - 1];
    gCustomWsScratch.Value(row, 1) = row * 10;
  }
  // Two entries, two empty calculated rows, the total: one calculated row becomes the heading
  // between the entries and the total, the other goes.
  basic::Int16 rows = 5;
  std::vector<basic::Int16> row_now;
  EXPECT_TRUE(Convert_1994_Rows(gFirstCustomWs, rows, rows, row_now));
  EXPECT_EQ(rows, 4);
  // The total (row 5) is row 4 now, and so is the calculated row that went.
  EXPECT_EQ(row_now, (std::vector<basic::Int16>{0, 1, 2, 3, 4, 4}));
  EXPECT_EQ(gCustomWsScratch.RowType(3), 3);
  EXPECT_EQ(gCustomWsScratch.RowType(4), 1);
  EXPECT_EQ(gCustomWsScratch.Value(4, 1), 50);
  EXPECT_EQ(gCustomWsScratch.Caption(4).substr(0, 5), "Total");
  EXPECT_EQ(gCustomWsScratch.RowType(5), 0);
  gFileFirstLine = "1995.1-32 bit";
  rows = 5;
  EXPECT_FALSE(Convert_1994_Rows(gFirstCustomWs, rows, rows, row_now));
  EXPECT_EQ(rows, 5);
}

}  // namespace

namespace {

TEST_F(Converting, RentalRealEstateNoticeComesOnce) {
  read(Fixture("rental_real_estate_1993_3.KV"), "RENTAL.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(count_of(356), 1);
  EXPECT_EQ(count_of(354) + count_of(355) + count_of(360), 0);
}

// An interim 1999 file hung a subworksheet under the total row of a subworksheet: it goes, the
// total becomes a calculated row, the user is told, and the file read is kept beside the plan
// under the extension BAK without replacing a backup that is there already.
TEST_F(Converting, SubworksheetsUnderRowsThatTakeNoneGoAndTheFileIsKept) {
  const std::string text = Fixture("interim_total_1999_2.KV");
  const std::string plan = path("INTERIM.KV");
  { std::ofstream(plan, std::ios::binary) << text; }
  { std::ofstream(path("INTERIM.BAK"), std::ios::binary) << "an older backup"; }
  gFilePath = plan;
  Shown_Message_Log().clear();
  Read_Client_File();
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  const basic::Int16 parent = gFirstCustomWs, child = gFirstCustomWs + 1;
  EXPECT_EQ(gWorksheetInUse(child), 0);
  EXPECT_EQ(gWsFeedPairs(parent).Find_Second(19), 0);
  EXPECT_EQ(gCustomWsRecords(1).RowType(19), 1);
  EXPECT_EQ(count_of(399), 1);
  // The notice names the copy, not the older backup it left alone.
  EXPECT_EQ(parameter_of(399).rfind("^1the plan as it was read is kept beside it as INTERIM.BAK1.^2", 0), 0u)
      << parameter_of(399);
  std::ifstream old_backup(path("INTERIM.BAK"), std::ios::binary), copy(path("INTERIM.BAK1"), std::ios::binary);
  std::ostringstream a, b;
  a << old_backup.rdbuf();
  b << copy.rdbuf();
  EXPECT_EQ(a.str(), "an older backup");
  EXPECT_EQ(b.str(), text);
}

TEST_F(Converting, AnAmountInWorksheet9OpensItsSubworksheetAboveTheNotApplicableMark) {
  struct Case {
    const char* line;
    basic::Int16 sub, row;
    bool active;
  } cases[] = {
      {" 927 .0015", 32, 17, true},
      {" 927 .001", 32, 17, false},
      {" 927 -.001", 32, 17, false},
      {" 923 -25", 47, 8, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Reset_Plan_Data();
    read(lines({kFirst, "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016", "RW 101 1", c.line, "", "EF"}));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    EXPECT_EQ(gWorksheetInUse(c.sub) < 0, c.active);
    if (c.active) {
      basic::Int16 type = 0;
      Get_Row_Type(c.sub, c.row, type);
      EXPECT_EQ(type, 2);
    }
  }
}

}  // namespace

namespace {

// Files (of programs with state specifications: an "S" in the version) before 2014.4 with a New
// York specification kept worksheet 52 row 6 where the row map of
// older layouts puts row 10 (row 7 of a 2013.1 file).
TEST_F(Converting, NewYorkRowOfOlderFiles) {
  struct Case {
    const char* version;
    const char* spec;
    const char* line;
    basic::Int16 row;
  } cases[] = {{"2013.1S", "NYSTATE.ST", "RW 5207 77", 6},
               {"2013.1S", "OR.ST", "RW 5207 77", 10},
               {"2017.4S", "NYSTATE.ST", "RW 5210 77", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.spec);
    Reset_Plan_Data();
    gSpecHeaders(1).Name = c.spec;
    plan_state::Capture_New_Plan();  // the plan the file opens into names the specification
    read(lines({std::string(c.version) + "-32 bit", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2012", c.line, "", "EF"}));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    EXPECT_EQ(gCellValues(52, c.row, 1), 77);
  }
  gSpecHeaders(1).Name.clear();
}

}  // namespace

namespace {

// A subworksheet of a 1994.2 file loses its empty calculated rows, and the user is told which
// rows' subworksheets changed.
TEST_F(Converting, TheRowsWhoseSubworksheetsLostEmptyRowsAreNamed) {
  read(Fixture("empty_rows_1994_2.KV"), "ROWS.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  EXPECT_EQ(gWorksheetRowCount(gFirstCustomWs), 4);
  ASSERT_EQ(count_of(391), 1);
  EXPECT_EQ(parameter_of(391).rfind("^1  - ", 0), 0u) << parameter_of(391);
  // A file of another version names none.
  read(Fixture("wages_2000_1.KV"));
  EXPECT_EQ(count_of(391), 0);
}

// A plan without a client letter is never marked to print one, whatever its file said.
TEST_F(Converting, NoLetterNoLetterPrintMark) {
  // The client letter's place in the worksheet list, the first, as the caption file gives it (a
  // window of no place has no print mark).
  struct Letter_Listed {
    basic::Int16 kept = gWsPosition(-4);
    Letter_Listed() { gWsPosition(-4) = 1; }
    ~Letter_Listed() { gWsPosition(-4) = kept; }
  } listed;
  const basic::Int16 letter = [] { basic::Int16 w = -4; return Ws_List_Position(w); }();
  for (bool with_letter : {false, true}) {
    SCOPED_TRACE(with_letter);
    std::vector<std::string> v = {kFirst, "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016", "AC -1", "PR -1", "EF"};
    if (with_letter) {
      v.push_back("L0 5");
      v.push_back("Dear ");
    }
    read(lines(v));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    EXPECT_EQ(gWorksheetInUse(-4), with_letter ? -1 : 1);
    EXPECT_EQ(gWsPrintFlags(letter) != 0, with_letter);
  }
}

}  // namespace

namespace {

// Entries of years after 1996 that older versions treated another way bring their notices.
TEST_F(Converting, EntriesAfter1996OfOlderFilesAreNoticed) {
  struct Case {
    const char* version;
    const char* line;  // a value line of the two columns 1996 and 1997
    std::vector<basic::Int16> notices, silent;
  } cases[] = {
      // Worksheet 26 row 1 of a 1998.1 file (row 5 now) with a 1997 entry.
      {"1998.1", "RW 2601 0 40", {308}, {}},
      // A 1998.1 "a" release is not concerned.
      {"1998.1a", "RW 2601 0 40", {}, {308}},
      // Worksheet 4: a 1998.1 file shows both capital gain notices, a 2000.1 file the second only.
      {"1998.1", "RW 401 0 2500", {307, 544}, {}},
      {"2000.1", "RW 401 0 2500", {544}, {307}},
      // An entry of 1996 alone is no concern.
      {"2000.1", "RW 401 2500 0", {}, {307, 544}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.line);
    Reset_Plan_Data();
    read(lines({std::string(c.version) + "-32 bit", "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 1996", c.line, "", "EF"}));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    for (basic::Int16 n : c.notices) EXPECT_EQ(count_of(n), 1) << n;
    for (basic::Int16 n : c.silent) EXPECT_EQ(count_of(n), 0) << n;
  }
}

}  // namespace

namespace {

// A custom subworksheet whose row is fed by a deeper one: the deeper subworksheet is in use once
// the plan is read, so that its entries reach the row above it.
TEST_F(Converting, SubworksheetUnderAFedRowIsInUseAfterTheRead) {
  read(lines({kFirst, "TP 214 0 0 715 2", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016", "RW 901 0", "", "CW 715 901",
              " 2 ,Two jobs", " 3", " 1 ,Total", "CW 716 71501", " 0 0 ,Job A", " 0 0 ,Job B",
              " 3", " 1 ,Total", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  EXPECT_LT(gWorksheetInUse(715), 0);
  EXPECT_LT(gWorksheetInUse(716), 0);
  EXPECT_EQ(gWsFeedPairs(715).Find_Second(1), 716);
}

// The withholding transferred from the high-income hospital insurance tax was entered negative in
// the files of 2010.3 to 2013.2 (worksheet 177 row 7). Its subworksheet moves under the Medicare
// withholding row with every typed amount rounded to the plan's whole dollars and made positive, the
// attached subworksheet's first: -12.40 and -5.60 of two employers give 12 and 6, and the second
// employer's row takes its list's total, 6.
TEST_F(Converting, TransferredWithholdingsSubworksheetsArePositiveWholeDollars) {
  using basic::Int16;
  read(lines({"2012.1-32 bit", "TP 214 0 0 715 0", "CN Older Plan", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2012",
              "RW 101 2", " 918 1450", "", "CW 715 17707", " 0 -12.4 ,Employer A", " 2 ,Employer B", " 3", " 1 ,Total",
              "CW 716 71502", " 0 -5.6 ,Employer B bonus", " 3", " 1 ,Total", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  Int16 top = 0;
  for (Int16 s = gFirstCustomWs; s <= gLastCustomWs && top == 0; ++s)
    for (Int16 r = 1; r <= gWorksheetRowCount(s); ++r)
      if (basic::RTrim(gCustomWsRecords(static_cast<Int16>(s - gFirstCustomWs + 1)).Caption(r)) == "Employer A") top = s;
  ASSERT_NE(top, 0);
  const Custom_Ws_Record& rec = gCustomWsRecords(static_cast<Int16>(top - gFirstCustomWs + 1));
  const Int16 child = gWsFeedPairs(top).Find_Second(2);
  ASSERT_GE(child, gFirstCustomWs);
  const Custom_Ws_Record& bonus = gCustomWsRecords(static_cast<Int16>(child - gFirstCustomWs + 1));
  EXPECT_EQ(rec.Value(1, 1), 12);
  EXPECT_EQ(bonus.Value(1, 1), 6);
  EXPECT_EQ(rec.Value(2, 1), 6) << "the attached subworksheet's total";
}

// A file of a program without state specifications (no "S" in its version line) whose two
// withholding rows stand in a specification's value block opens with no values: the block goes
// and with it the rows kept for grouping. No subworksheet hangs under the Medicare row of a
// worksheet the plan does not use, and the plan saved reads back as it was saved.
TEST_F(Converting, WithholdingRowsOfAValueBlockThePlanDropsAreNotGrouped) {
  read(lines({"2012", "SW 2101 2", " 17707 8", " 918 2", "", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  EXPECT_EQ(gWsFeedPairs(9).Find_Second(18), 0);
  EXPECT_EQ(gCellValues(9, 18, 1), 0);
  for (basic::Int16 i = 1; i <= 100; ++i) EXPECT_EQ(gCustomWsRecords(i).InUse, 0) << i;
  Header_Key_Source() = [] { return basic::Int32{1234567}; };
  EXPECT_EQ(fuzz::Write_Read_Write(nullptr, [&](const std::string& text) { read(text); }), "");
  Header_Key_Source() = Draw_Header_Key;
}

// A carryover amount read from a file without a header key is checked against the amount it
// carries over from (worksheet 4 row 12, the short-term loss carryover, against worksheet 25
// row 4): an empty one is noticed once for the row.
TEST_F(Converting, CarryoverWithoutItsSourceAmountIsNoticed) {
  struct Case {
    std::vector<std::string> records;
    bool notice;
  } cases[] = {
      {{"RW 412 -3000 -3000"}, true},
      {{"RW 412 -3000 -3000", " 2504 5000 5000"}, false},
      {{"RW 412 0 0"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.records.front());
    Reset_Plan_Data();
    std::vector<std::string> v = {kFirst, "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 2016"};
    v.insert(v.end(), c.records.begin(), c.records.end());
    v.insert(v.end(), {"", "EF"});
    read(lines(v));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
    EXPECT_EQ(count_of(531), c.notice ? 1 : 0);
    if (c.notice) EXPECT_EQ(parameter_of(531).rfind("^1Capital Loss carryovers^2", 0), 0u) << parameter_of(531);
  }
}

}  // namespace

namespace {

// Two carryover kinds meeting in one row need a custom subworksheet: with all of them in use
// the conversion fails, and nothing is moved.
TEST_F(Converting, CarryoverConversionFailsWithoutAFreeSubworksheet) {
  plan(1, 2, 2012);
  for (basic::Int16 i = 1; i <= 100; ++i) {
    gCustomWsRecords(i).InUse = basic::True;
    gWorksheetInUse(static_cast<basic::Int16>(gFirstCustomWs + i - 1)) = 1;
  }
  Carryover_Texts texts;
  Carryover_Subworksheets subs{};
  texts[0][2] = " 1000 900";
  texts[0][3] = " 2500 1800";
  basic::Int16 failed = 0;
  reader::Read_Loss_Carryover_Records(texts, subs, failed);
  EXPECT_NE(failed, 0);
  EXPECT_EQ(gCellValues(4, 14, 1), 0);
  EXPECT_EQ(count_of(203), 0);
  // With a free record the same rows convert and the preparer is told.
  gCustomWsRecords(7).InUse = 0;
  gWorksheetInUse(static_cast<basic::Int16>(gFirstCustomWs + 6)) = 0;
  reader::Read_Loss_Carryover_Records(texts, subs, failed);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(gWsFeedPairs(4).Find_Second(14), gFirstCustomWs + 6);
  EXPECT_EQ(count_of(203), 1);
}

}  // namespace

namespace {

// The repairs after the records: a plan never begins before 1987; the filing status of worksheet
// 21 is the plan's; trust and estate plans of 2014.1 from 2013 on bring their notice once.
TEST_F(Converting, RepairsAfterTheRecords) {
  struct Case {
    std::vector<std::string> records;
    basic::Int16 first_year;
    double status_2;  // worksheet 1 row 1, second column
    int notices_871;
  } cases[] = {
      {{"2000.1-32 bit", "YR 1985", "RW 101 2 2"}, 1987, 2, 0},
      {{kFirst, "YR 2016", "RW 2101 4 4"}, 2016, 4, 0},
      {{"2014.1-32 bit", "YR 2013", "RW 101 5 5", " 17834 100 200"}, 2013, 5, 1},
      {{"2014.1-32 bit", "YR 2012", "RW 101 5 6", " 17834 0 200"}, 2012, 6, 1},
      {{"2014.1-32 bit", "YR 2013", "RW 101 2 2", " 17834 100 200"}, 2013, 2, 0},
      {{"2015.1-32 bit", "YR 2013", "RW 101 5 5", " 17834 100 200"}, 2013, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.records.front() + " " + c.records[2]);
    Reset_Plan_Data();
    std::vector<std::string> v = {c.records[0], "TP 214 0 0 715 0", "CY 1 2", "DY 0", "SV 1", "NC 2", c.records[1]};
    v.insert(v.end(), c.records.begin() + 2, c.records.end());
    v.insert(v.end(), {"", "EF"});
    read(lines(v));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
    EXPECT_EQ(gFirstYear, c.first_year);
    EXPECT_EQ(gCellValues(1, 1, 2), c.status_2);
    EXPECT_EQ(count_of(871), c.notices_871);
  }
}

}  // namespace

namespace {

// A file of a program without state specifications (no "S" in its version) loses the values of
// the state worksheets it carried.
TEST_F(Converting, StateWorksheetsOfAProgramWithoutStateSpecificationsGo) {
  for (const char* version : {"2016.1-32 bit", "2016.1S-32 bit"}) {
    SCOPED_TRACE(version);
    Reset_Plan_Data();
    read(lines({version, "TP 214 0 0 715 0", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016", "RW 4801 2", "", "EF"}));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    EXPECT_EQ(gCellValues(48, 1, 1), std::string(version).find('S') != std::string::npos ? 2 : 0);
  }
}

}  // namespace

namespace {

// Files before 2002.3 marked only a worksheet for printing; with subworksheets printed along
// (the print option), its custom subworksheets are marked too.
TEST_F(Converting, SubworksheetsOfAPrintedWorksheetOfAnOlderFilePrintWithIt) {
  // Worksheet 3 row 13 of this version was row 10 in 2000.1.
  const std::pair<const char*, const char*> cases[] = {{"2000.1-32 bit", "310"}, {"2017.4S-32 bit", "313"}};
  // The worksheet list's positions, as at start-up.
  gCaptionFile = std::string(KV_TEST_BIN_DIR) + "/KVCAP.RND";
  Load_Window_Titles();
  ASSERT_GT(gListHeadPos1, 1);
  for (auto [version, key] : cases) {
    SCOPED_TRACE(version);
    Reset_Plan_Data();
    read(lines({version, "TP 214 0 0 715 1", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016", "PK -1", "PL 3",
                std::string("RW ") + key + " 5", "", std::string("CW 715 ") + key, " 0 100 ,Bank A", " 1 ,Total",
                "EF"}));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
    ASSERT_NE(gPrintContents(1), 0);
    EXPECT_EQ(gWsPrintFlags(715) != 0, std::string(version).rfind("2000", 0) == 0);
  }
}

}  // namespace

namespace {

class Old_K1_Subworksheets : public Converting {
 protected:
  void SetUp() override {
    Converting::SetUp();
    // The rows the 1992.1 K-1 cells of worksheet 4 rows 2 and 7 come to (4.2 and 4.11) as the
    // targets of K-1 lines 10 and 12; line 12 takes no positive amounts.
    gK1LineTargets(10) = 402;
    gK1LineTargets(12) = 411;
    gK1RowCodes = std::string(63, ' ');
    gK1RowCodes[12] = '-';
  }
  static std::string text_of(basic::Int16 activity) {
    std::string t;
    Get_Activity_Text(activity, 1, t);
    return t;
  }
  // The amount of K-1 line `line`, column `column`, of an activity.
  static double k1(basic::Int16 activity, basic::Int16 line, basic::Int16 column) {
    basic::Int16 block = 0;
    Get_K1_Block(activity, block);
    return block == 0 ? -999999 : gK1Blocks(block, column, line);
  }
  static std::string lines_of_activities(int count) {
    std::string s;
    for (int a = 1; a <= count; ++a) s += "PA 1 2 1 1 _Activity " + std::to_string(a) + "\r\n\r\n";
    return s;
  }
};

// A 1992.1 file listed the partnerships of a K-1 amount in a subworksheet under the row the
// amount feeds. Each input row becomes an activity after those the file carried, named by its
// caption, with the row's amounts on the K-1 line of that row; a later subworksheet of another
// K-1 line gives its input rows to the same activities in the same order, with that line's sign
// rule. The rows the lines feed show the sums; no subworksheet is kept.
TEST_F(Old_K1_Subworksheets, RowsBecomeActivitiesAndTheirAmountsReachTheKOneLine) {
  read(Fixture("k1_subworksheets_1992_1.KV"), "K1SUB.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  // Put in order after the load: the nonpassive activities of the rows before the passive one.
  ASSERT_EQ(gActivityCount, 4);
  EXPECT_EQ(text_of(1), "Maple Partners");
  EXPECT_EQ(text_of(2), "Oak Fund");
  EXPECT_EQ(text_of(3), "Elm Trust");  // an input row past those of the first subworksheet
  EXPECT_EQ(text_of(4), "Duplex");
  for (basic::Int16 a = 1; a <= 3; ++a) EXPECT_EQ(gActivityFlags(a, 4), 1) << a;
  struct Amount {
    basic::Int16 activity, line, column;
    double value;
  } amounts[] = {
      {1, 10, 1, 1000}, {1, 10, 2, 1200}, {2, 10, 1, -250}, {2, 10, 2, 300},
      {1, 12, 1, 0},    {2, 12, 1, -40},  {2, 12, 2, -60},  {3, 12, 1, -15},
      {3, 12, 2, 0},    {3, 10, 1, 0},
  };
  for (const auto& a : amounts)
    EXPECT_EQ(k1(a.activity, a.line, a.column), a.value) << a.activity << " line " << a.line << " col " << a.column;
  EXPECT_EQ(k1(4, 10, 1), -999999);  // the file's own activity has no K-1 amounts
  EXPECT_EQ(gCellValues(4, 2, 1), 750);
  EXPECT_EQ(gCellValues(4, 2, 2), 1500);
  EXPECT_EQ(gCellValues(4, 11, 1), -55);
  EXPECT_EQ(gCellValues(4, 11, 2), -60);
  EXPECT_EQ(gWsFeedPairs(4).Find_Second(2), 0);
  EXPECT_EQ(gWsFeedPairs(4).Find_Second(11), 0);
  for (basic::Int16 s : {gFirstCustomWs, static_cast<basic::Int16>(gFirstCustomWs + 1)}) {
    EXPECT_EQ(gWorksheetInUse(s), 0) << s;
    EXPECT_EQ(gWorksheetRowCount(s), 0) << s;
  }
  // The positive amounts that line 12 turned negative are told once.
  ASSERT_EQ(count_of(298), 1);
  EXPECT_NE(parameter_of(298).find("^1positive^2negative"), std::string::npos) << parameter_of(298);
}

// A row of such a subworksheet whose amount a deeper subworksheet gives is an activity too: the
// deeper subworksheet's total reaches its line, and neither subworksheet is kept.
TEST_F(Old_K1_Subworksheets, ADeeperSubworksheetGivesItsTotalToItsRowsActivity) {
  read(lines({"1992.1-32 bit", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 1992", "CW 189 402", " 0 500 ,Maple Partners",
              " 2 ,Oak Fund", " 1 ,Total", "CW 190 18902", " 0 70 ,Oak Fund A", " 0 30 ,Oak Fund B", " 1 ,Total", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  ASSERT_EQ(gActivityCount, 2);
  EXPECT_EQ(text_of(2), "Oak Fund");
  EXPECT_EQ(k1(1, 10, 1), 500);
  EXPECT_EQ(k1(2, 10, 1), 100);
  EXPECT_EQ(gCellValues(4, 2, 1), 600);
  for (basic::Int16 s : {gFirstCustomWs, static_cast<basic::Int16>(gFirstCustomWs + 1)}) EXPECT_EQ(gWorksheetInUse(s), 0) << s;
}

// A caption too long for an activity name is cut to 36 characters, and the notice of skipped
// lines names the worksheet whose row the K-1 line feeds, not the subworksheet, which is not kept.
TEST_F(Old_K1_Subworksheets, ATooLongCaptionNamesTheWorksheetTheLineFeeds) {
  const std::string name = "Maple Partners Limited Partnership of Ohio";  // 42 characters
  read(lines({"1992.1-32 bit", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 1992", "RW 103 5000", "", "CW 189 402", " 0 500 ," + name,
              " 1 ,Total", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  ASSERT_EQ(gActivityCount, 1);
  EXPECT_EQ(text_of(1), name.substr(0, 36));
  EXPECT_EQ(count_of(528), 1);
  const std::string lost = parameter_of(529);
  EXPECT_EQ(lost, "^1\t" + reader::Worksheet_Title_Or_Number(4) + "\r\n");
}

// A file of 1992.1 takes at most 99 activities: with 98 in the file, the first row becomes the
// 99th, message 272 tells that the activities are full, and the other rows are not converted.
TEST_F(Old_K1_Subworksheets, FullActivitiesStopTheConversion) {
  const std::string head = "1992.1-32 bit\r\nCY 1 1\r\nDY 0\r\nSV 1\r\nNC 1\r\nYR 1992\r\n";
  read(head + lines_of_activities(98) + lines({"CW 189 402", " 0 500 ,Maple Partners", " 0 700 ,Oak Fund", " 1 ,Total", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  // The 98 activities of the file hold nothing and go when the activities are put in order after
  // the load; the 99th, Maple Partners, keeps its K-1 amount and Oak Fund was not converted.
  basic::Int16 maple = 0;
  for (basic::Int16 a = 1; a <= gActivityCount; ++a) {
    if (text_of(a) == "Maple Partners") maple = a;
    EXPECT_NE(text_of(a), "Oak Fund");
  }
  ASSERT_NE(maple, 0);
  EXPECT_EQ(k1(maple, 10, 1), 500);
  EXPECT_EQ(count_of(272), 1);
  EXPECT_EQ(gCellValues(4, 2, 1), 500);
}

}  // namespace

namespace {

// A K-1 amount of a 1992.1 file with more values than the plan's columns: the user is asked about
// the line, as for any value line with values left over. Going on, the amount goes to the "Other
// Activity" and the worksheet is named among those whose lines were skipped; No refuses the file.
TEST_F(Old_K1_Subworksheets, AKOneAmountWithValuesLeftOverIsAsked) {
  for (basic::Int16 answer : {ansYes, ansNo}) {
    SCOPED_TRACE(answer);
    Reset_Plan_Data();
    plan_state::Capture_New_Plan();
    Shown_Message_Answer() = answer;
    read(lines({"1992.1-32 bit", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 1992", "RW 402 500 77", "", "EF"}));
    ASSERT_EQ(count_of(528), 1);
    EXPECT_NE(parameter_of(528).find(reader::Message_Body(83)), std::string::npos) << parameter_of(528);
    if (answer == ansNo) {
      EXPECT_NE(gLoadFailed, 0);
      EXPECT_EQ(gActivityCount, 0);
      continue;
    }
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
    ASSERT_EQ(gActivityCount, 1);
    EXPECT_EQ(text_of(1), "Other Activity");
    EXPECT_EQ(k1(1, 10, 1), 500);
    EXPECT_EQ(parameter_of(529), "^1\t" + reader::Worksheet_Title_Or_Number(4) + "\r\n");
  }
}

// Files before 2000.2 held 19 rows in a custom subworksheet. A 1994.2 file wrote blank calculated
// rows past them (its total among them); they are dropped, and the subworksheet then loses its
// empty rows: with entries in rows 1 to 5 and calculated rows up to row 21, row 6 stays as a
// blank heading and the total follows in row 7 (the 21 rows of the 1994.2 conversion's own
// example end the same way). A row past 19 that holds an amount would be lost: the file is
// refused as the files of other versions are. A subworksheet of 19 rows whose row 18 is an entry
// gets a heading row at row 19 above its total, 20 rows; a heading in row 18 leaves it as it is,
// and so do files from 2000.2 on.
TEST_F(Converting, SubworksheetsOfNineteenRowsOfFilesBefore2000_2) {
  auto rows = [](std::vector<std::string> head, int entries, int calculated, const std::string& row18) {
    for (int i = 1; i <= entries; ++i) head.push_back(" 0 " + std::to_string(i * 10) + " ,Entry " + std::to_string(i));
    for (int i = 1; i <= calculated; ++i) head.push_back(" 1 ,");
    if (!row18.empty()) head.push_back(row18);
    head.push_back(" 1 ,Total");
    head.push_back("EF");
    return head;
  };
  const std::vector<std::string> h1994 = {"1994.2-32 bit", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 1994", "CW 189 310"};
  const std::vector<std::string> h1995 = {"1995.1-32 bit", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 1995", "CW 189 310"};
  const std::vector<std::string> h2000 = {"2000.2-32 bit", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2000", "CW 189 310"};
  struct Case {
    const char* what;
    std::vector<std::string> file;
    bool refused;
    basic::Int16 rows;
    std::vector<basic::Int16> types;  // rows 1 .. rows
  } cases[] = {
      {"1994.2: 5 entries, 15 blank rows, the total in row 21", rows(h1994, 5, 15, ""), false, 7, {0, 0, 0, 0, 0, 3, 1}},
      {"1994.2: an amount in row 20", rows(h1994, 5, 14, " 0 5 ,Late entry"), true, 0, {}},
      {"1995.1: 21 rows", rows(h1995, 5, 15, ""), true, 0, {}},
      {"1995.1: 18 entries and the total", rows(h1995, 17, 0, " 0 180 ,Entry 18"), false, 20,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1}},
      {"1995.1: a heading in row 18", rows(h1995, 17, 0, " 3"), false, 19,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1}},
      {"2000.2: 18 entries and the total", rows(h2000, 17, 0, " 0 180 ,Entry 18"), false, 19,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Plan_Data();
    plan_state::Capture_New_Plan();
    read(lines(c.file), "ROWS.KV");
    if (c.refused) {
      EXPECT_NE(gLoadFailed, 0);
      EXPECT_NE(parameter_of(600).find(reader::Message_Body(88)), std::string::npos) << parameter_of(600);
      continue;
    }
    if (gLoadFailed != 0) {
      ADD_FAILURE() << parameter_of(600) << gBadLineText;
      continue;
    }
    const basic::Int16 s = gFirstCustomWs;
    if (gWorksheetRowCount(s) != c.rows) {
      ADD_FAILURE() << gWorksheetRowCount(s) << " rows";
      continue;
    }
    const Custom_Ws_Record& rec = gCustomWsRecords(1);
    for (basic::Int16 r = 1; r <= c.rows; ++r) EXPECT_EQ(rec.RowType(r), c.types[static_cast<size_t>(r - 1)]) << r;
    EXPECT_EQ(basic::RTrim(rec.Caption(c.rows)), "Total");
    if (c.rows == 20) {
      EXPECT_EQ(basic::RTrim(rec.Caption(18)), "Entry 18");
      EXPECT_EQ(rec.Value(18, 1), 180);
      EXPECT_EQ(basic::RTrim(rec.Caption(19)), "");
      EXPECT_EQ(rec.Value(19, 1), 0);
    }
    // Every entry's amount reaches the row the subworksheet feeds.
    basic::Int16 parent_row = 0;
    for (basic::Int16 r = 1; r <= gWorksheetRowCount(3); ++r)
      if (gWsFeedPairs(3).Find_Second(r) == s) parent_row = r;
    EXPECT_NE(parent_row, 0) << gWsFeedPairs(3).Text();
    double sum = 0;
    for (basic::Int16 r = 1; r <= c.rows; ++r)
      if (rec.RowType(r) == 0) sum += rec.Value(r, 1);
    EXPECT_EQ(gCellValues(3, parent_row, 1), sum);
  }
}

// An amount of a subworksheet row with more digits before its point than the plan shows widens
// the plan's dollar digits, as an amount of a worksheet row does; a plain-number row does not.
TEST_F(Converting, ASubworksheetsAmountWidensTheDollarDigits) {
  struct Case {
    const char* row;
    basic::Int16 digits;
  } cases[] = {
      {" 0 123456789.25 ,Sale", 9},
      {" 9 123456789 ,Shares", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Reset_Plan_Data();
    gDollarDigits = 7;  // a new plan's
    plan_state::Capture_New_Plan();
    read(lines({"2017.4S-32 bit", "TP 214 0 0 715 1", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016", "CW 715 326", c.row,
                " 1 ,Total", "EF"}));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << " " << gBadLineText;
    EXPECT_EQ(gDollarDigits, c.digits);
  }
}

// Older versions marked an empty capital loss carryover with minus the N/A mark. Such a mark is
// emptied, and in a plan that starts before 1997 the notice about the capital gain entries of
// older versions names the carryovers of the years before 1997 (worksheet 25 row 12 of a 1996.2
// file is the long-term loss carryover, row 21 now).
TEST_F(Converting, AnEmptiedPre1997CarryoverIsNamedInTheCapitalGainNotice) {
  struct Case {
    const char* year;
    bool notice;
  } cases[] = {{"1996", true}, {"1997", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    Reset_Plan_Data();
    plan_state::Capture_New_Plan();
    read(lines({"1996.2-32 bit", "CY 1 1", "DY 0", "SV 1", "NC 1", std::string("YR ") + c.year, "RW 101 2", " 2512 -.001",
                "", "EF"}));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
    EXPECT_EQ(gCellValues(25, 21, 1), 0);
    EXPECT_EQ(count_of(307), c.notice ? 1 : 0);
    EXPECT_EQ(count_of(544), c.notice ? 1 : 0);
    if (c.notice) EXPECT_EQ(parameter_of(307), "^1 including capital loss carryovers from pre 1997 years.");
  }
}

// The notice of the 1997.2 capital gain conversion speaks of the file read: a 1997.2 file that
// converts nothing read after one that did shows none.
TEST_F(Converting, TheCapitalGainNoticeOfOneFileIsNotShownForTheNext) {
  read(Fixture("amt_gain_rows_1997_2.KV"), "AMT.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  ASSERT_EQ(count_of(312), 1);
  read(lines({"1997.2-32 bit", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 1997", "RW 101 2", "", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  EXPECT_EQ(count_of(312), 0);
}

// A resident specification file before 1999.2, read on its own, asked the standard deduction's
// second question another way: where the first answer (worksheet 79 row 8) is Yes, the second
// (row 9) becomes Yes, in every year of the specification; a 1999.2 file keeps its answers.
TEST_F(Converting, AnOlderSpecificationReadOnItsOwnTakesTheStandardDeductionAnswer) {
  struct Case {
    const char* version;
    double row9_year2;
  } cases[] = {{"1998.1S", 2}, {"1999.2S", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    gPlainFileMode = basic::True;
    read(lines({std::string("SH") + c.version + " ZZ Zedland ZZ.ST 0 0 1", "SW 1997 3", " 7908 1 2 1", " 7909 1 1 1",
                "", "EF"}),
         "ZZ.ST");
    gPlainFileMode = 0;
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
    EXPECT_EQ(gCellValues(79, 9, 1), 1);
    EXPECT_EQ(gCellValues(79, 9, 2), c.row9_year2);
    EXPECT_EQ(gCellValues(79, 9, 3), 1);
  }
}

// An annualization plan's subworksheet of a 1994.2 file held 50 rows, of which that version's
// files kept 19; under a row that holds one value for the whole year its amounts are not spread
// over the periods, and it ends at row 19: rows 17 and 18 become headings, row 19 its total, and
// the row it feeds is named among the rows whose subworksheets changed.
// A whole-year row that takes a subworksheet and has the same place in 1994.2 as now.
void Whole_Year_Row_Of_Annualization_Plans(basic::Int16& ws, basic::Int16& row) {
  ws = row = 0;
  for (basic::Int16 i = 1; i <= 62 && ws == 0; ++i) {
    const basic::Int16 w = static_cast<basic::Int16>(gWholeYearRowCodes(i) / 100), r = static_cast<basic::Int16>(gWholeYearRowCodes(i) % 100);
    if (w < 1 || w > 190 || r > gWorksheetRowCount(w)) continue;
    const basic::Int16 t = gRowTypes(w, r);
    basic::Int16 nw = 0, nr = 0, revision = 0;
    File_Revision_Of_Version("1994.2", revision);
    kvutil32::GETNEWNR(revision, w, r, nw, nr);
    if ((t == 0 || t == 6 || t == 9) && nw == w && nr == r) {
      ws = w;
      row = r;
    }
  }
}

TEST_F(Converting, AnAnnualizationSubworksheetOf1994_2EndsAtRow19) {
  basic::Int16 ws = 0, row = 0;
  Whole_Year_Row_Of_Annualization_Plans(ws, row);
  ASSERT_NE(ws, 0);
  std::vector<std::string> file = {"1994.2-32 bit", "CY 1 1", "DY 0", "SV 4", "NC 1", "YR 1994",
                                   "CW 189 " + std::to_string(ws * 100 + row)};
  for (int i = 1; i <= 16; ++i) file.push_back(" 0 " + std::to_string(i) + " ,Entry " + std::to_string(i));
  for (int i = 17; i <= 49; ++i) file.push_back(" 1 ,");
  file.push_back(" 1 ,Total");
  file.push_back("EF");
  read(lines(file), "ANNUAL.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  ASSERT_EQ(gAnnualizationAnalysis, -1);
  const basic::Int16 s = gFirstCustomWs;
  ASSERT_EQ(gWsFeedPairs(ws).Find_Second(row), s) << gWsFeedPairs(ws).Text();
  ASSERT_EQ(gWorksheetRowCount(s), 19);
  const Custom_Ws_Record& rec = gCustomWsRecords(1);
  for (basic::Int16 r = 1; r <= 16; ++r) {
    EXPECT_EQ(rec.RowType(r), 0) << r;
    EXPECT_EQ(rec.Value(r, 1), r) << r;
  }
  EXPECT_EQ(rec.RowType(17), 3);
  EXPECT_EQ(rec.RowType(18), 3);
  EXPECT_EQ(rec.RowType(19), 1);
  EXPECT_EQ(basic::RTrim(rec.Caption(19)), "Total");
  EXPECT_EQ(count_of(391), 1);
}

// An annualization plan's subworksheet of a file before 2000.2 keeps the 19 rows that version
// held; the rows past them are dropped. A row past them that holds an amount is not dropped
// without a word: the file is refused with message 88, as a plan of any other kind refuses it, and
// nothing of it is taken. Blank and calculated rows past them go as before.
TEST_F(Converting, AnAnnualizationPlanRefusesASubworksheetAmountPastItsRows) {
  basic::Int16 ws = 0, row = 0;
  Whole_Year_Row_Of_Annualization_Plans(ws, row);
  ASSERT_NE(ws, 0);
  auto file = [&](const std::string& version, int entries, const std::vector<std::string>& past) {
    std::vector<std::string> f = {version + "-32 bit", "CN Annual Plan", "CY 1 1", "DY 0", "SV 4", "NC 1",
                                  "YR " + version.substr(0, 4), "CW 189 " + std::to_string(ws * 100 + row)};
    for (int i = 1; i <= entries; ++i) f.push_back(" 0 " + std::to_string(i) + " ,Entry " + std::to_string(i));
    for (int i = entries + 1; i <= 18; ++i) f.push_back(" 1 ,");
    f.push_back(" 1 ,Total");
    f.insert(f.end(), past.begin(), past.end());
    f.push_back("EF");
    return f;
  };
  std::vector<std::string> blank_1994(30, " 1 ,");
  std::vector<std::string> amount_1994 = blank_1994;
  amount_1994[10] = " 0 75 ,Late entry";
  struct Case {
    const char* what;
    std::vector<std::string> file;
    bool refused;
  } cases[] = {
      {"1995.1: an entry with an amount in row 20", file("1995.1", 16, {" 0 40 ,Late entry"}), true},
      {"1995.1: a plain number in row 21", file("1995.1", 16, {" 1 ,", " 9 3 ,Shares"}), true},
      {"1995.1: a calculated row 20", file("1995.1", 16, {" 1 ,"}), false},
      {"1995.1: an entry row 20 without an amount", file("1995.1", 16, {" 0 0 ,Nothing yet"}), false},
      {"1994.2: an amount in row 30 of 50", file("1994.2", 16, amount_1994), true},
      {"1994.2: blank rows up to row 49 and the total", file("1994.2", 16, blank_1994), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Plan_Data();
    plan_state::Capture_New_Plan();
    gClientName = "Open Plan";
    read(lines(c.file), "ANNUAL.KV");
    if (c.refused) {
      EXPECT_NE(gLoadFailed, 0);
      EXPECT_NE(parameter_of(600).find(reader::Message_Body(88)), std::string::npos) << parameter_of(600);
      EXPECT_EQ(gClientName, "Open Plan");
      continue;
    }
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
    ASSERT_EQ(gAnnualizationAnalysis, -1);
    const basic::Int16 s = gFirstCustomWs;
    ASSERT_EQ(gWsFeedPairs(ws).Find_Second(row), s) << gWsFeedPairs(ws).Text();
    EXPECT_LE(gWorksheetRowCount(s), 20);
    const Custom_Ws_Record& rec = gCustomWsRecords(1);
    for (basic::Int16 r = 1; r <= 16; ++r) EXPECT_EQ(rec.Value(r, 1), r) << r;
  }
}

// The notes and links of a subworksheet's rows go with the rows that an older file's subworksheet
// conversions move: the heading row put in at row 19 above the total of a file before 2000.2
// moves the total to row 20, and the 1994.2 reshaping moves the total (row 21 of the file, past
// the 19 rows kept) up to row 7. A row that stays keeps its note; a link over several rows spans
// the same rows as before.
TEST_F(Converting, NotesAndLinksOfOlderSubworksheetRowsMoveWithTheRows) {
  auto file = [](const std::string& version, int entries, int calculated, int total_row) {
    std::vector<std::string> f = {version + "-32 bit", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR " + version.substr(0, 4),
                                  "NT 189 0 " + std::to_string(total_row) + " 1 on the total",
                                  "NT 189 0 3 1 on entry 3",
                                  "LL 189 0 2 1 " + std::to_string(total_row) + " 1 0 1",
                                  "CW 189 310"};
    for (int i = 1; i <= entries; ++i) f.push_back(" 0 " + std::to_string(i * 10) + " ,Entry " + std::to_string(i));
    for (int i = 1; i <= calculated; ++i) f.push_back(" 1 ,");
    f.push_back(" 1 ,Total");
    f.push_back("SL 189 0 " + std::to_string(total_row) + " 1 " + std::to_string(total_row) + " 1 1 ");
    f.push_back("EF");
    return f;
  };
  struct Case {
    const char* what;
    std::vector<std::string> file;
    basic::Int16 total;  // the total's row now
  } cases[] = {
      {"1995.1: 18 entries and the total in row 19", file("1995.1", 18, 0, 19), 20},
      {"1994.2: 5 entries, 15 blank rows, the total in row 21", file("1994.2", 5, 15, 21), 7},
      {"2000.2: 18 entries and the total in row 19", file("2000.2", 18, 0, 19), 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Plan_Data();
    Reset_Letter_Document();
    Reset_Link_Tables();
    plan_state::Capture_New_Plan();
    read(lines(c.file), "NOTES.KV");
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
    const basic::Int16 s = gFirstCustomWs;
    ASSERT_EQ(gWorksheetRowCount(s), c.total);
    ASSERT_EQ(basic::RTrim(gCustomWsRecords(1).Caption(c.total)), "Total");
    std::map<std::string, basic::Int16> rows;
    for (long i = gNotes.LBound(); i <= gNotes.UBound(); ++i)
      if (gNotes(i).In_Use && gNotes(i).Worksheet == s) rows[gNotes(i).Text] = gNotes(i).Row;
    EXPECT_EQ(rows, (std::map<std::string, basic::Int16>{{"on the total", c.total}, {"on entry 3", 3}}));
    ASSERT_EQ(gLetterLinks.size(), 2u);
    EXPECT_EQ(gLetterLinks[1].Worksheet, s);
    EXPECT_EQ(gLetterLinks[1].Top_Row, 2);
    EXPECT_EQ(gLetterLinks[1].Bottom_Row, c.total);
    ASSERT_EQ(gViruruzLinks.size(), 2u);
    EXPECT_EQ(gViruruzLinks[1].Worksheet, s);
    EXPECT_EQ(gViruruzLinks[1].Top_Row, c.total);
    EXPECT_EQ(gViruruzLinks[1].Bottom_Row, c.total);
  }
}

}  // namespace
