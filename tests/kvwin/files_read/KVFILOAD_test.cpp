// Reading client files: a plan with every record kind, the refusals at the first line, passwords,
// templates, state specification files and damaged files.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/reader_roundtrip.h"
#include "kvversion.h"
#include "kvwin/activities/KVACTREC.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVFILFRM.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/plan/KVCALCLIMITS.h"
#include "kvwin/plan/KVCALCOPT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/links/KVACTLINK.h"
#include "kvwin/links/KVDDECOLS.h"
#include "kvwin/links/KVLNKCNV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/specs/KVSPECS.h"
#include "platform/printer/printer.h"
#include "tests/kvwin/files_read/full_plan.h"
#include "kvwin/activities/KVK1.h"
#include "tests/kvwin/files_read/reader_fixture.h"

namespace {

class Reading : public Reader_Fixture {
 protected:
  void SetUp() override {
    Reader_Fixture::SetUp();
    gProgramVersion = "2017.4S";
  }
};

TEST_F(Reading, PlanWithEveryRecordKindFillsItsTables) {
  read(lines(Full_Plan()));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gFileRefused, 0);
  // Structure and names.
  EXPECT_EQ(gNumCases, 2);
  EXPECT_EQ(gNumYears, 2);
  EXPECT_EQ(gColumnCount, 4);
  EXPECT_EQ(gFirstYear, 2016);
  EXPECT_EQ(gClientName, "Jane Q. Public");
  EXPECT_EQ(gClientSalutation, "Jane");
  EXPECT_EQ(gClientAddress, "12 Main Street\r\nSpringfield");
  EXPECT_DOUBLE_EQ(gOasdiBase, 118500);
  EXPECT_DOUBLE_EQ(g401kLimit, 18000);
  EXPECT_DOUBLE_EQ(gInflationRate, 0.03);
  EXPECT_EQ(gDollarDigits, 9);
  EXPECT_EQ(gRoundScale, 100);
  // Values, in data columns, with the filing status of worksheet 1.
  EXPECT_EQ(gCellValues(1, 1, 1), 2);
  EXPECT_EQ(gCellValues(1, 1, 3), 1);
  EXPECT_EQ(gCellValues(3, 11, 2), 52000);
  EXPECT_EQ(gCellValues(3, 11, 4), -1500.25);
  EXPECT_EQ(gCellValues(4, 10, 1), 0.5);
  EXPECT_EQ(gWorksheetInUse(3), -1);
  // The custom subworksheet under worksheet 3 row 13.
  EXPECT_EQ(gWorksheetRowCount(715), 3);
  const Custom_Ws_Record& cw = gCustomWsRecords(1);
  EXPECT_EQ(cw.RowType(2), 0);
  EXPECT_EQ(cw.Value(1, 4), 400);
  EXPECT_EQ(cw.Caption(1).substr(0, 20), "Interest from Bank A");
  EXPECT_EQ(cw.Caption(3).substr(0, 5), "Total");
  EXPECT_EQ(gWsFeedPairs(3).Find_Second(13), 715);
  // Print settings, flags, titles, texts.
  EXPECT_EQ(gPrintUnderlines, -1);
  EXPECT_EQ(gSeparatePage(1), -1);
  EXPECT_EQ(gStampStyle(0), 13);
  EXPECT_EQ(gStampStyle(1), 3);
  EXPECT_EQ(gPageStyleFlags(1), -1);
  EXPECT_EQ(gPageStyleFlags(2), 0);
  EXPECT_EQ(gPrintFontName, "Arial");
  // Saved on a printer that prints to the paper's top and bottom edges: on the virtual printer,
  // whose printable area stops a quarter inch short of them, the letter's top margin is 360
  // twips less.
  EXPECT_FLOAT_EQ(gLetterTopMargin, 1080);
  EXPECT_EQ(gHeaderText, "Smith Family\r\nPlan 2017");
  EXPECT_EQ(gFooterText, "Confidential");
  EXPECT_EQ(gColumnProtected(2), -1);
  EXPECT_EQ(gColumnHidden(3), -1);
  EXPECT_EQ(gColumnNoPrint(2), -1);
  EXPECT_EQ(gCaseNoPrint(2), -1);
  EXPECT_EQ(gCaseTitles(1), "Current law");
  EXPECT_EQ(gCaseTitles(2), "Roth conversion");
  // Analyzer, graph and form windows.
  EXPECT_EQ(gSecFirstYear, 2016);
  EXPECT_EQ(gSecYearPerPage, -1);
  EXPECT_EQ(gGraphSeries, 2048);
  EXPECT_EQ(gGraphWsNums(1), 3);
  EXPECT_EQ(gGraphRows(1), 5);
  EXPECT_EQ(gGraphTitle, "Income by year");
  EXPECT_EQ(gEsFirstName, "Jane");
  EXPECT_EQ(gEsAddress, "12 Main Street");
  EXPECT_EQ(gEsApplyPrevious, -1);
  EXPECT_EQ(gW4FirstNames(1), "Jane");
  EXPECT_EQ(gW4LastNameDiffers(1), -1);
  EXPECT_EQ(gW4FirstNames(2), "John");
  EXPECT_EQ(gW4Case, 1);
  EXPECT_DOUBLE_EQ(gX4868AmountPaying, 1500.5);
  EXPECT_EQ(gX4868OutOfCountry, -1);
  EXPECT_EQ(gX4868Case, 2);
  // Notes, lots, links, desktop.
  ASSERT_EQ(Notes_Upper(), 1);
  EXPECT_EQ(gNotes(1).Worksheet, 3);
  EXPECT_EQ(gNotes(1).Row, 11);
  EXPECT_EQ(gNotes(1).Column, 2);
  EXPECT_EQ(gNotes(1).Text, "First line\r\nsecond line");
  ASSERT_EQ(Security_Lot_Count(), 1);
  EXPECT_EQ(gSecurityLots[1].DateSold, "06/30/2016");
  EXPECT_DOUBLE_EQ(gSecurityLots[1].CostBasis, 3200);
  EXPECT_EQ(gSecurityLots[1].IncludeInCase, -1);
  EXPECT_EQ(gSecurityLots[1].YearSold, 2016);
  EXPECT_EQ(basic::RTrim(gSecurityLots[1].Description), "100 sh XYZ Corp");
  ASSERT_EQ(gLetterLinks.size(), 2u);
  EXPECT_EQ(gLetterLinks[1].Right_Col, 4);
  EXPECT_EQ(gLetterLinks[1].Tag, 5);
  EXPECT_EQ(gLetterPanelFlags(0), 1);
  ASSERT_EQ(gViruruzLinks.size(), 2u);
  EXPECT_EQ(gViruruzLinks[1].Destination, "KVTOPIC");
  ASSERT_EQ(gRemoteLinks.size(), 2u);
  EXPECT_EQ(gRemoteLinks[1].Source, "Excel|C:\\Books\\plan.xls");
  EXPECT_EQ(gRemoteLinks[1].Remote_Item, "R1C1:R1C4");
  EXPECT_EQ(gRemoteLinks[1].Live, 0);  // never connected while a plan is read
  EXPECT_EQ(gLastLinkNumber, 7);
  EXPECT_EQ(gRowNumbersShown, -1);
  EXPECT_EQ(gSavedActiveWindow, 3);
  ASSERT_EQ(gSavedWindowPlacements.size(), 2u);
  EXPECT_EQ(gSavedWindowPlacements[1].Width, 9000);
  EXPECT_EQ(gSavedWindowPlacements[1].Grid_Top_Row, 5);
  EXPECT_EQ(gWatchCount, 2);
  EXPECT_EQ(gWatchList(1), 5 * 256 + 1);
  EXPECT_EQ(gWsListFlags(3), -1);
  // The activities block fills the activity tables; the letter parts are read by their lengths.
  ASSERT_EQ(gActivityCount, 1);
  std::string activity_text;
  Get_Activity_Text(1, 1, activity_text);
  EXPECT_EQ(activity_text, "Rental duplex");
  EXPECT_EQ(gActivityFlags(1, 4), 2);
  EXPECT_EQ(gActivityFlags(1, 7), -1);
  basic::Int16 block = 0;
  Get_K1_Block(1, block);
  ASSERT_NE(block, 0);
  EXPECT_EQ(gK1Blocks(block, 1, 1), 1200);
  EXPECT_EQ(gK1Blocks(block, 4, 1), -300.5);
  EXPECT_EQ(gItemColumnCodes(1, 1), 2);
  ASSERT_EQ(gActivityItemCount, 1);
  EXPECT_EQ(gItemActivity(1), 1);
  EXPECT_EQ(gActivityValues(1, 1, 2), 9500);
  EXPECT_EQ(gLetterTexts(0), "Dear Jane,\r\n");
  EXPECT_EQ(gLetterTexts(1), "Header");
  EXPECT_EQ(gClientFile, gFilePath);
}

// The plan's printer font goes to the printer, which prints with it, and its margins are fitted
// to the printer: the virtual printer's printable area stops a quarter inch (360 twips) short of
// every edge of its letter-size paper (12,240 by 15,840 twips), so margins saved on a printer
// that prints to the edges lose 360 twips each. A name or a size the printer refuses leaves the
// margins (and, for the name, the font) as they were. A symbol face gives way to Arial.
TEST_F(Reading, ThePlansPrinterFontGoesToThePrinterAndItsMarginsAreFitted) {
  struct Case {
    const char* what;
    const char* record;
    const char* font;
    double size;
    bool bold, italic, margins_taken;
    float left, right, top, bottom, letter_top;
  } cases[] = {
      // The refusals first: the margins are still those of the plan the test started with.
      {"a name the printer refuses", "PFCaf\xe9 Sans\\ 14 -1 -1 1440 1440 1440 1440 0 0 1440", "Arial", 10, false,
       false, false, 0, 0, 0, 0, 0},
      {"a size the printer refuses", "PFTimes New Roman\\ 0 -1 -1 1440 1440 1440 1440 0 0 1440", "Times New Roman",
       10, false, false, false, 0, 0, 0, 0, 0},
      // A symbol face prints signs in place of letters: the printer takes Arial instead, whatever
      // else of the record it took.
      {"a symbol face of a size the printer refuses", "PFWingdings\\ 0 -1 -1 1440 1440 1440 1440 0 0 1440", "Arial",
       10, false, false, false, 0, 0, 0, 0, 0},
      {"a plan's font and margins", "PFTimes New Roman\\ 12 -1 0 1440 1080 720 2160 0 0 2880", "Times New Roman", 12,
       true, false, true, 1440, 1080, 720, 2160, 2880},
      {"a symbol face", "PFSymbol\\ 12 -1 0 1440 1080 720 2160 0 0 2880", "Arial", 12, true, false, true, 1440, 1080,
       720, 2160, 2880},
      {"a symbol face named in capitals", "PFWINGDINGS 2\\ 12 0 -1 1440 1080 720 2160 0 0 2880", "Arial", 12, false,
       true, true, 1440, 1080, 720, 2160, 2880},
      {"saved on a printer printing to the edges", "PFCourier New\\ 9 0 -1 1440 1080 720 2160 -1 -1 2880",
       "Courier New", 9, false, true, true, 1080, 720, 360, 1800, 2520},
      {"a first-page top margin that leaves no page", "PFArial\\ 11 0 0 720 720 720 1440 0 0 14400", "Arial", 11,
       false, false, true, 720, 720, 720, 1440, 720},
      {"a first-page top margin above the top margin", "PFArial\\ 11 0 0 720 720 1440 1440 0 0 720", "Arial", 11,
       false, false, true, 720, 720, 1440, 1440, 1440},
  };
  const float kept[5] = {gLeftMargin, gRightMargin, gTopMargin, gBottomMargin, gLetterTopMargin};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    printer::Printer().Reset();
    std::vector<std::string> plan = Full_Plan();
    for (std::string& line : plan)
      if (line.rfind("PF", 0) == 0) line = c.record;
    read(lines(plan));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    const printer::Printer_Object& p = printer::Printer();
    EXPECT_EQ(p.FontName, c.font);
    EXPECT_DOUBLE_EQ(p.FontSize, c.size);
    EXPECT_EQ(p.FontBold, c.bold);
    EXPECT_EQ(p.FontItalic, c.italic);
    // The Font dialog opens from the font the printer took, and a save writes it.
    EXPECT_EQ(gPrintFontName, c.font);
    EXPECT_FLOAT_EQ(gPrintFontSize, static_cast<float>(c.size));
    const float want[5] = {c.left, c.right, c.top, c.bottom, c.letter_top};
    const float got[5] = {gLeftMargin, gRightMargin, gTopMargin, gBottomMargin, gLetterTopMargin};
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(got[k], c.margins_taken ? want[k] : kept[k]) << "margin " << k;
    // Saved and read again on the same printer, the plan keeps its fitted margins: the save notes
    // that this printer does not print to the paper's edges.
    const std::string saved = Client_File_Text();
    read(saved);
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    const float again[5] = {gLeftMargin, gRightMargin, gTopMargin, gBottomMargin, gLetterTopMargin};
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(again[k], got[k]) << "margin " << k << " after a save";
    EXPECT_EQ(printer::Printer().FontName, c.font);
  }
  printer::Printer().Reset();
}

TEST_F(Reading, APlanReadAfterAnotherHoldsOnlyItsOwnLotsLinksAndWindows) {
  read(lines(Full_Plan()));
  read(lines(Full_Plan()));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(Security_Lot_Count(), 1);
  EXPECT_EQ(gLetterLinks.size(), 2u);
  EXPECT_EQ(gRemoteLinks.size(), 2u);
  EXPECT_EQ(gViruruzLinks.size(), 2u);
  EXPECT_EQ(gSavedWindowPlacements.size(), 2u);
  EXPECT_EQ(gWatchCount, 2);
  EXPECT_EQ(Notes_Upper(), 1);
}

// A plan of an older layout carries no column marks: it opens with none, not with those of the
// plan open before it, and what it opens with is what its next save writes and reads back.
TEST_F(Reading, APlanWithoutColumnMarksTakesNoneFromThePlanOpenBefore) {
  read_sample_file();
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  gColumnProtected(1) = -1;
  gColumnHidden(2) = -1;
  gColumnNoPrint(3) = -1;
  gCaseNoPrint(1) = -1;
  read(lines({"1997.1-32 bit", "CNOld Plan", "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 1996", "RW 418", " 108 740700",
              "", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  ASSERT_EQ(gFileRefused, 0);
  for (basic::Int16 c = 1; c <= 4; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(gColumnProtected(c), 0);
    EXPECT_EQ(gColumnHidden(c), 0);
    EXPECT_EQ(gColumnNoPrint(c), 0);
    EXPECT_EQ(gCaseNoPrint(c), 0);
  }
}

// A plan file that holds its cases and years but no worksheet values opens as an empty plan: the
// amounts of the plan open before it do not stay behind.
TEST_F(Reading, APlanWithoutWorksheetValuesKeepsNoneOfThePlanOpenBefore) {
  // The amounts of the federal worksheets 1 to 29, added up without their signs.
  const auto amounts = [] {
    double sum = 0;
    for (basic::Int16 w = 1; w <= 29; ++w)
      for (basic::Int16 r = 1; r <= 127; ++r)
        for (basic::Int16 c = 1; c <= 20; ++c) sum += std::abs(gCellValues(w, r, c));
    return sum;
  };
  const std::string empty = lines({"2017.4S-32 bit", "CNEmpty Plan", "CY 1 1", "SV 1", "NC 1", "YR 2016", "EF"});
  // Opened first, the file gives the empty plan's amounts (its answers' defaults).
  Reset_Plan_Data();
  read(empty);
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  const double opened_first = amounts();
  read_sample_file();
  ASSERT_GT(amounts(), opened_first + 1000) << "the sample plan has amounts";
  read(empty);
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  ASSERT_EQ(gFileRefused, 0);
  EXPECT_EQ(amounts(), opened_first);
}

// An older plan file that holds no more than a specification's values block (no cases and years,
// no column count, no worksheet values) opens from the new plan: its columns are the new plan's,
// which its cases and years make, not those of the plan open before it. Saved, it reads back.
TEST_F(Reading, AnOlderFileOfOnlyASpecificationsValuesTakesTheNewPlansColumns) {
  const std::vector<std::string> files[] = {
      {"1997.2", "SW 1997 1", "", "EF"},
      {"1997.2-32 bit", "CS 7", "RN -1", "WN 3", "SW 2016 3", "", "EF"},
  };
  const basic::Int16 new_columns = gColumnCount, new_cases = gNumCases, new_years = gNumYears;
  ASSERT_EQ(new_columns, new_cases * new_years);
  Header_Key_Source() = [] { return basic::Int32{1234567}; };
  for (const auto& file : files) {
    SCOPED_TRACE(file[1]);
    read_sample_file();
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    ASSERT_NE(gColumnCount, new_columns) << "the sample plan has more columns than the new plan";
    read(lines(file));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    ASSERT_EQ(gFileRefused, 0);
    EXPECT_EQ(gColumnCount, new_columns);
    EXPECT_EQ(gNumCases, new_cases);
    EXPECT_EQ(gNumYears, new_years);
    // A program of that version had no state specifications: the values block is dropped, and the
    // file is a plan of no values, which opens as the plan of that file (the open gives it the
    // default specification), not as a specification read into the plan that was open.
    EXPECT_EQ(reader::gSpecSlotsRead, 0);
    EXPECT_NE(gClientFile.find("PLAN.KV"), std::string::npos) << gClientFile;
    EXPECT_EQ(fuzz::Write_Read_Write(nullptr, [&](const std::string& text) { read(text); }), "");
  }
  Header_Key_Source() = Draw_Header_Key;
}

// A plan file of a program with state specifications that holds a specification and no plan
// records (a specification file opened as a plan, or an older plan file of no more than a values
// block) keeps the specification, and its plan is laid out as every plan read: the worksheets
// every plan uses are in use and a filing status of none is married filing jointly. Its save
// holds them, so the saved file reads back as the plan it was saved from. (Left as the new plan
// was, the save wrote worksheet 1 alone with no filing status, and read back the plan gained both.)
TEST_F(Reading, AFileOfOnlyASpecificationOpensAsAPlanLaidOutThatReadsBack) {
  const std::vector<std::string> files[] = {
      {"SH2017.4S XX17.1 XX.ST XX.ST 0 0 0", "SD Test state", "SW 2016 2", "", "EF"},
      {"2017.4S-32 bit", "SH2017.4S XX17.1 XX.ST XX.ST 0 0 0", "SD Test state", "SW 2016 2", "", "EF"},
      {"1993.3S-32 bit", "SW 1993 2", "", "EF"},
      // Its columns and no cases or years: the columns are the cases of one year.
      {"2017.3S-32 bit", "NC 4", "SH2017.4S XX17.1 XX.ST XX.ST 0 0 0", "SD Test state", "SW 2016 2", "", "EF"},
  };
  Header_Key_Source() = [] { return basic::Int32{1234567}; };
  for (const auto& file : files) {
    SCOPED_TRACE(file[0]);
    read_sample_file();
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    read(lines(file));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    ASSERT_EQ(gFileRefused, 0);
    EXPECT_EQ(reader::gSpecSlotsRead & 1, 1);
    EXPECT_EQ(gSpecYears(1), 2);
    // The standard worksheet list: 10 11 14 19 22 23 25 27 45 83 85 87 93 94 95 122 175 176 177
    // 178 181 183 184.
    for (basic::Int16 w : {10, 11, 14, 19, 22, 23, 25, 27, 45, 83, 85, 87, 93, 94, 95, 122, 175, 176, 177, 178, 181,
                           183, 184})
      EXPECT_LT(gWorksheetInUse(w), 0) << "worksheet " << w;
    for (basic::Int16 c = 1; c <= gColumnCount; ++c) EXPECT_EQ(gCellValues(1, 1, c), 2) << "column " << c;
    EXPECT_EQ(gColumnCount, gNumCases * gNumYears);
    EXPECT_EQ(fuzz::Write_Read_Write(nullptr, [&](const std::string& text) { read(text); }), "");
  }
  Header_Key_Source() = Draw_Header_Key;
}

// A file that gives the index and contents flags and no page-number record (a specification file
// with a plan's print settings, read in a plan's place) leaves the plan with no contents or index
// when the page-number position it keeps is none; one whose page numbers it gives keeps both
// flags. Saved, the plan reads back as it was. (Without the page-number record the flags were kept
// beside no page numbers; the save wrote them, and its read cleared them at its "PP 0".)
TEST_F(Reading, IndexAndContentsFlagsWithoutPageNumbersAreNotKept) {
  struct Case {
    const char* what;
    std::vector<std::string> file;
    basic::Int16 flags;  // the index and contents flags the plan holds after the read
    bool letter_template = false;
  } const cases[] = {
      {"no page-number record",
       {"2017.4S-32 bit", "NC 4", "PX 1", "PC 1", "SW 2016 2", "", "EF"},
       0},
      {"page numbers top right",
       {"2017.4S-32 bit", "NC 4", "PX 1", "PC 1", "PP 3", "SW 2016 2", "", "EF"},
       -1},
      // A letter template's print records are taken into the open plan too.
      {"a letter template without a page-number record", {"2017.4S-32 bit KVL", "PX 1", "PC 1", "EF"}, 0, true},
  };
  Header_Key_Source() = [] { return basic::Int32{1234567}; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    read_sample_file();
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    ASSERT_EQ(gStampStyle(1), 0) << "the sample plan prints no page numbers";
    if (c.letter_template) gReadingTemplate = basic::True;
    read(lines(c.file), c.letter_template ? "LETTER.KVL" : "PLAN.KV");
    gReadingTemplate = 0;
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    ASSERT_EQ(gFileRefused, 0);
    EXPECT_EQ(gPrintIndex(0), c.flags);
    EXPECT_EQ(gPrintContents(0), c.flags);
    EXPECT_EQ(fuzz::Write_Read_Write(nullptr, [&](const std::string& text) { read(text); }), "");
  }
  Header_Key_Source() = Draw_Header_Key;
}

// A file that gives its layout records with a specification and no plan records is laid out as
// every plan read: several cases of two years each are a plan of years, whatever kind its record
// named, and a plan of one column has the layout of one column (years within cases), whatever
// layout its record named. (The kind and layout its records named were kept and saved, and the
// saved plan, read as a plan, came back with another.)
TEST_F(Reading, AFileOfASpecificationAndItsLayoutRecordsIsLaidOutAsAPlanRead) {
  struct Case {
    const char* what;
    std::vector<std::string> file;
    basic::Int16 cases, years, kind, layout;
  } const cases[] = {
      {"several cases of two years named a kind of one year",
       {"2017.4S-32 bit", "CY 2 2", "DY 0", "SV 2", "NC 4", "SW 2016 4", "", "EF"},
       2,
       2,
       1,
       0},
      {"the same with its specification's header",
       {"2017.4S-32 bit", "CY 2 2", "DY 0", "SV 2", "NC 4", "SH2017.4S XX17.1 XX.ST XX.ST 0 0 0", "SD Test state",
        "SW 2016 4", "", "EF"},
       2, 2, 1, 0},
      // The new plan has one column.
      {"one column of the layout of cases within years", {"2017.4S-32 bit", "DY 3", "SW 2016 4", "", "EF"}, 1, 1, 1, 0},
  };
  Header_Key_Source() = [] { return basic::Int32{1234567}; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    read_sample_file();
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    read(lines(c.file));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    ASSERT_EQ(gFileRefused, 0);
    EXPECT_EQ(gNumCases, c.cases);
    EXPECT_EQ(gNumYears, c.years);
    EXPECT_EQ(gColumnCount, c.cases * c.years);
    EXPECT_EQ(gAnalysisType, c.kind);
    EXPECT_EQ(gDataLayout, c.layout);
    EXPECT_EQ(gMultiYearPlan != 0, c.years >= 2);
    EXPECT_EQ(gMultiCasePlan, 0);
    EXPECT_EQ(fuzz::Write_Read_Write(nullptr, [&](const std::string& text) { read(text); }), "");
  }
  Header_Key_Source() = Draw_Header_Key;
}

// A plan opened after others keeps nothing of theirs that its file leaves out: the nonresident
// states of a multi-nonresident plan (each "NS" record adds one), the multi-nonresident kind
// itself when the file names no analysis kind, the client's address and salutation and the case
// titles (the sample plan has both). Saved, it reads back as the same plan.
TEST_F(Reading, APlanKeepsNoNonresidentStatesAddressOrCaseTitlesOfThePlansOpenBefore) {
  const std::string two_states = lines({"2017.4S-32 bit", "CNTwo States", "CY 3 1", "DY 0", "SV 5", "NC 3", "YR 2016",
                                        "RS CA 1", "NS OR 3 0 0", "NS NY 5 0 0", "EF"});
  struct Case {
    const char* what;
    std::vector<std::string> file;
    bool multi;                       // a multi-nonresident plan
    std::vector<std::string> states;  // the plan's nonresident states after the open
  } const cases[] = {
      {"a multi-nonresident plan of one nonresident state",
       {"2017.4S-32 bit", "CNOne State", "CY 2 1", "DY 0", "SV 5", "NC 2", "YR 2016", "RS CA 1", "NS AZ 3 0 0", "EF"},
       true,
       {"AZ"}},
      {"an older multi-nonresident plan of an activity and no nonresident state",
       {"1994.3-32 bit", "CN Old", "CY 1 2", "DY 0", "SV 5", "NC 2", "YR 1993", "PA 1 0 1 1 2 1 1 _Rentals 2", "",
        "EF"},
       true,
       {}},
      {"a plan without its analysis kind",
       {"2017.4S-32 bit", "CNNo Kind", "CY 1 2", "DY 0", "NC 2", "YR 2016", "RW 101 2 2", "", "EF"},
       false,
       {}},
  };
  Header_Key_Source() = [] { return basic::Int32{1234567}; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    read_sample_file();
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    ASSERT_FALSE(gClientAddress.empty());
    ASSERT_FALSE(gCaseTitles(1).empty());
    read(two_states);
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    ASSERT_EQ(gExtraNonresCount, 2);
    read(lines(c.file));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    ASSERT_EQ(gFileRefused, 0);
    EXPECT_EQ(gMultiNonresident != 0, c.multi);
    EXPECT_EQ(gAnalysisType, c.multi ? 5 : 1);
    EXPECT_EQ(gExtraNonresCount, static_cast<basic::Int16>(c.states.size()));
    for (size_t k = 0; k < c.states.size(); ++k)
      EXPECT_EQ(gMultiNonresSpecNames(static_cast<long>(k + 1)), c.states[k]);
    EXPECT_EQ(gClientAddress, "");
    EXPECT_EQ(gClientSalutation, "");
    for (basic::Int16 t = 1; t <= 20; ++t) EXPECT_EQ(gCaseTitles(t), "") << t;
    EXPECT_EQ(fuzz::Write_Read_Write(nullptr, [&](const std::string& text) { read(text); }), "");
  }
  Header_Key_Source() = Draw_Header_Key;
}

TEST_F(Reading, HeaderNumbersAreReadAsCodesUnderTheFileKey) {
  const basic::Int32 key = 48271;
  auto code = [&](int v) { return Encode_Header_Number(static_cast<basic::Int16>(v), key); };
  read(lines({kFirst, "EK " + std::to_string(key), "CY " + code(1) + " " + code(3), "DY " + code(0),
              "SV " + code(1), "NC " + code(3), "YR " + code(2015 - 1900), "RW 101 2 2 2", "", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gNumYears, 3);
  EXPECT_EQ(gFirstYear, 2015);
  EXPECT_EQ(gColumnYears(3), 2017);
  // An edited code does not decode: the file is refused.
  std::string bad = code(3);
  bad[0] = bad[0] == 'Q' ? '7' : 'Q';
  read(lines({kFirst, "EK " + std::to_string(key), "CY " + code(1) + " " + bad, "EF"}));
  EXPECT_EQ(gLoadFailed, 1);
  EXPECT_TRUE(shown(600));
}

// An older plan file that names no first year takes the year of the version that wrote it, also
// when a sign stands before the version in its first line; the plan is written with that year and
// reads back as it was.
TEST_F(Reading, AFileWithoutAFirstYearTakesTheYearOfItsVersion) {
  const struct {
    const char* first_line;
    basic::Int16 year;
  } cases[] = {{"1994.2", 1994}, {"+1994.2", 1994}, {"2004.1", 2004}};
  Header_Key_Source() = [] { return basic::Int32{1234567}; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first_line);
    read(lines({c.first_line, "SV 1", "NC 1", "PP 1994", "EF"}));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    ASSERT_EQ(gFileRefused, 0);
    EXPECT_EQ(gFirstYear, c.year);
    EXPECT_EQ(fuzz::Write_Read_Write(nullptr, [&](const std::string& text) { read(text); }), "");
    EXPECT_EQ(gFirstYear, c.year);
  }
  Header_Key_Source() = Draw_Header_Key;
}

struct Damage {
  const char* name;
  std::string text;
  const char* line;  // the line the message names, "" when it names none
};

TEST_F(Reading, DamagedFilesAreRefusedAndTheOpenPlanStaysAsItWas) {
  read(lines(Full_Plan()));
  ASSERT_EQ(gLoadFailed, 0);
  const auto values = gCellValues;
  const auto customs = gCustomWsRecords;
  const std::string name = gClientName;
  const auto lots = gSecurityLots;
  const basic::Int16 cases = gNumCases, columns = gColumnCount;
  const auto feeds = gWsFeedPairs;
  const auto texts = gLetterTexts;
  // The resident specification's description, and the header a read sets up from its first line.
  gSpecDescription(1) = "Kept description";
  const State_Spec_Header header = gPendingSpecHeader;
  // The plan's link sources were moved into its folder (the answer of its open), which its saves
  // go by.
  gOnlineMode = 0;
  gLinksInClientFolder = basic::True;

  const std::string head = kFirst + "\r\nTP 214 0 0 715 0\r\nCN Other Client\r\nCY 1 1\r\nNC 1\r\nSV 1\r\nYR 2016\r\n";
  std::string big_line = head + "RW 101 " + std::string(50u << 20, '7') + "\r\nEF\r\n";
  std::string garbage = kFirst + "\r\n";
  for (int i = 0; i < 4000; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
  const Damage cases_[] = {
      {"cut before its end record", head + "RW 101 2\r\n", "8"},
      {"cut inside the address", head + "AD 500\r\nshort\r\n", "8"},
      {"a bad count of cases", kFirst + "\r\nCY 0 1\r\nEF\r\n", "2"},
      {"a column count above 20", kFirst + "\r\nNC 21\r\nEF\r\n", "2"},
      {"a worksheet out of range", head + "RW 19901 5\r\n\r\nEF\r\n", "8"},
      {"a row out of range", head + "RW 199 5\r\n\r\nEF\r\n", "8"},
      {"a custom subworksheet out of range", head + "CW 900 101\r\n 0 5 ,x\r\nEF\r\n", "8"},
      {"a bad tag", head + "ZZ 1\r\nEF\r\n", "8"},
      {"a specification given as a plan, with a bad tag after its header",
       "SH2017.4S CA California CA.ST 1 2 3\r\nSD Other description\r\nZZ 1\r\nEF\r\n", "3"},
      {"a bad tag after an address of two lines", head + "AD 27\r\n12 Main Street\r\nSpringfield\r\nZZ 1\r\nEF\r\n", "11"},
      {"a lower-case tag", head + "cn lower\r\nEF\r\n", "8"},
      {"a value that is no number", head + "RW 101 2x\r\n\r\nEF\r\n", "8"},
      {"a 50 MB line", big_line, "8"},
      {"binary garbage", garbage, "2"},
      {"an unknown row type in a custom block", head + "RW 101 2\r\n\r\nCW 715 313\r\n 77 5 ,x\r\nEF\r\n", "11"},
      {"a graph series on a worksheet out of range", head + "GF 0 1 2 0 0 500 1 0 0 0 0 0 0\r\nEF\r\n", "8"},
      {"a form's case out of range", head + "EC 99\r\nEF\r\n", "8"},
      {"a window placement of an unknown state", head + "DT 3 0 0 9 0 0 10 10 1 1 0 0\r\nEF\r\n", "8"},
      {"a subworksheet nobody opens", head + "RW 101 2\r\n\r\nCW 715 3\r\n 0 5 ,x\r\nEF\r\n", ""},
      // Those rows show cells of other worksheets and hold none of their own.
      {"a subworksheet under a batch-input row", head + "RW 101 2\r\n\r\nCW 715 3001\r\n 0 5 ,x\r\nEF\r\n", "10"},
      {"a subworksheet under the display slot", head + "RW 101 2\r\n\r\nCW 715 201\r\n 0 5 ,x\r\nEF\r\n", "10"},
      // Its rows belong to the items: the plan would keep the subworksheet but never write it.
      {"a subworksheet under a row of the item worksheet",
       head + "RW 101 2\r\n\r\nCW 715 4601\r\n 0 5 ,x\r\nEF\r\n", "10"},
      // No plan at all: opening it would leave an empty plan (and no letter) as the client's.
      {"only its version line and its end record", kFirst + "\r\nEF\r\n", ""},
      // Two cases of two years in three columns: each reopen would lay the plan out anew.
      {"columns that are not cases times years",
       kFirst + "\r\nTP 214 0 0 715 0\r\nCY 2 2\r\nSV 1\r\nNC 3\r\nYR 2016\r\nRW 311 1 2 3\r\n\r\nEF\r\n", ""},
  };
  for (const auto& d : cases_) {
    SCOPED_TRACE(d.name);
    read(d.text);
    EXPECT_EQ(gLoadFailed, 1);
    ASSERT_EQ(count_of(600), 1);
    const std::string p = parameter_of(600);
    EXPECT_NE(p.find("PLAN.KV"), std::string::npos) << p;
    if (*d.line) EXPECT_NE(p.find(std::string("Error in line ") + d.line), std::string::npos) << p;
    // Nothing of the damaged file is left in the plan.
    EXPECT_EQ(gClientName, name);
    EXPECT_EQ(gNumCases, cases);
    EXPECT_EQ(gColumnCount, columns);
    EXPECT_TRUE(gCellValues.storage() == values.storage());
    EXPECT_TRUE(gSecurityLots == lots);
    EXPECT_TRUE(gWsFeedPairs.storage() == feeds.storage());
    EXPECT_TRUE(gLetterTexts.storage() == texts.storage());
    EXPECT_EQ(gCustomWsRecords(1).Value(1, 4), customs(1).Value(1, 4));
    EXPECT_EQ(gSpecDescription(1), "Kept description");
    EXPECT_TRUE(gPendingSpecHeader == header) << gPendingSpecHeader.Version << " " << gPendingSpecHeader.Ident;
    EXPECT_EQ(gLinksInClientFolder, basic::True);
    EXPECT_EQ(gLoadingClientFile, 0);
  }
}

// A refused file leaves the open plan's letter as it was, whatever its length: a long letter is
// among the large values the read takes whole when it starts from the new plan, and the read
// empties the letter before that.
TEST_F(Reading, ARefusedFileLeavesTheOpenPlansLetterOfAnyLength) {
  read(lines(Full_Plan()));
  ASSERT_EQ(gLoadFailed, 0);
  for (size_t length : {size_t{40}, size_t{100} << 10}) {
    SCOPED_TRACE(length);
    gLetterTexts(0) = std::string(length, 'L');
    gLetterTexts(3) = "Closing";
    read(kFirst + "\r\nCY 0 1\r\nEF\r\n");
    EXPECT_EQ(gLoadFailed, 1);
    EXPECT_EQ(gLetterTexts(0), std::string(length, 'L'));
    EXPECT_EQ(gLetterTexts(3), "Closing");
  }
}

// The message of a refused line says what is wrong with it: a record this program does not know,
// or a field of a record it knows.
TEST_F(Reading, ARefusedLineSaysWhetherItsRecordOrAFieldOfItIsBad) {
  const std::string head = kFirst + "\r\nTP 214 0 0 715 0\r\nCY 1 1\r\nNC 1\r\nSV 1\r\nYR 2016\r\n";
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {head + "ZZ 1\r\nEF\r\n", "The line does not begin with a record this program knows."},
      {kFirst + "\r\nCY 1 x\r\nEF\r\n", "A field of the CY record is not one that record takes"},
      {head + "NT 3 0 11 x note\r\nEF\r\n", "A field of the NT record"},
      {head + "AT 01/15/2015 06/30/2016 5000 3200 2 0 7 -1 lot\r\nEF\r\n", "A field of the AT record"},
      {head + "SH2017.4S CA California CA.ST 1 2 3\r\nSN 1\r\nTY x\r\n", "A field of the TY record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    read(c.text);
    EXPECT_EQ(gLoadFailed, 1);
    EXPECT_NE(parameter_of(600).find(c.says), std::string::npos) << parameter_of(600);
  }
}

TEST_F(Reading, FirstLineRefusals) {
  struct Case {
    const char* name;
    std::string file, text;
    basic::Int16 message;
    const char* parameter;
    basic::Int16 refused;
  } cases[] = {
      {"a newer version", "PLAN.KV", "2019.1S-32 bit\r\nEF\r\n", 206, "^12019.1", 1},
      {"older than the oldest", "PLAN.KV", "1990.1-32 bit\r\nEF\r\n", 206, "^11990.1", 1},
      {"not a client file", "PLAN.KV", "hello\r\nEF\r\n", 64, "^1KV", 1},
      {"a specification of a newer version", "NY.ST", "SH2019.1S NY NewYork NY.ST 1 0 0\r\nEF\r\n", 64, "^1spec", 1},
      {"a template opened as a plan", "PLAN.KV", kFirst + " KVL\r\nEF\r\n", 278,
       "^1letter template^2client^3Letter Template", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The open plan: protected, of an older version; a refused file leaves it both.
    gClientName = "Kept";
    gFilePassword = "Kept&41";
    gEnableFilePassword = basic::True;
    gFileFirstLine = "2016.1S-32 bit";
    gFileVersion = 2016.1f;
    gPendingSpecHeader = State_Spec_Header{"2016.1S", "OR16.1", "OR", "OR.ST", 0, 0, 0};
    read(c.text, c.file);
    EXPECT_EQ(gFileRefused, c.refused);
    EXPECT_EQ(gLoadFailed, 0);
    EXPECT_EQ(parameter_of(c.message), c.parameter);
    EXPECT_EQ(gClientName, "Kept");
    EXPECT_EQ(gFilePassword, "Kept&41");
    EXPECT_EQ(gFileFirstLine, "2016.1S-32 bit");
    EXPECT_EQ(gFileVersion, 2016.1f);
    EXPECT_EQ(gPendingSpecHeader.Ident, "OR16.1");
  }
}

// A file written by a preliminary version ("P" in its version) is for testing: the program as
// shipped (kvwin) refuses it, unless it is itself a preliminary run ("/PRELIM") of that same
// version; a build under another name and the automatic runs open it.
TEST_F(Reading, APreliminaryFileOpensOnlyWhereItMay) {
  const std::string keep_suffix = gVersionSuffix, keep_version = gProgramVersion;
  const basic::Int16 keep_auto = gAutoMode;
  struct Case {
    const char* name;
    const char* first_line;
    bool shipped;
    const char* suffix;
    basic::Int16 automatic;
    bool refused;
  } cases[] = {
      {"a released file", "2017.4S-32 bit", true, "", 0, false},
      {"a preliminary file in the shipped program", "2017.4PS-32 bit", true, "", 0, true},
      {"in a preliminary run of its version", "2017.4PS-32 bit", true, "P", 0, false},
      {"in a preliminary run of another version", "2017.3PS-32 bit", true, "P", 0, true},
      {"in a build under another name", "2017.4PS-32 bit", false, "", 0, false},
      {"in an automatic run", "2017.4PS-32 bit", true, "", -1, false},
  };
  gProgramVersion = "2017.4S";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gVersionSuffix = c.suffix;
    gAutoMode = c.automatic;
    EXPECT_EQ(Preliminary_File_Refused(c.first_line, c.shipped), c.refused);
  }
  gVersionSuffix = keep_suffix;
  gProgramVersion = keep_version;
  gAutoMode = keep_auto;
}

// The 1987-88 option (worksheet 15 row 35, 2 = Yes) belongs to 1987 and 1988 only: a plan read
// from a file takes it back to No in its later years with message 195, and its 1987 column takes
// the answer of 1988 with message 194; the years where the option applies keep it.
TEST_F(Reading, TheOptionOf1987And1988StaysInItsYears) {
  struct Case {
    const char* name;
    int first_year;
    const char* values;
    double expect[2];
    basic::Int16 message;
  } cases[] = {
      {"a later plan answering Yes", 2016, " 1535 2 2", {1, 1}, 195},
      {"1988 keeps it, 1989 does not", 1988, " 1535 2 2", {2, 1}, 195},
      {"1987 takes the answer of 1988", 1987, " 1535 1 2", {2, 2}, 194},
      {"a later plan answering No", 2016, " 1535 1 1", {1, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    read(lines({kFirst, "TP 214 0 0 715 0", "CN Option Client", "CY 1 2", "DY 0", "SV 1", "NC 2",
                "YR " + std::to_string(c.first_year), "RW 101 2 2", c.values, "", "EF"}));
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    for (basic::Int16 col = 1; col <= 2; ++col) EXPECT_EQ(gCellValues(15, 35, col), c.expect[col - 1]) << col;
    for (basic::Int16 m : {194, 195}) EXPECT_EQ(count_of(m), m == c.message ? 1 : 0) << m;
  }
}

TEST_F(Reading, ScrambledFilesOpenWithTheirPassword) {
  const std::string password = "tiger22";
  std::vector<std::string> plain = {"CN Secret Client", "CY 1 1", "NC 1", "SV 1", "YR 2016", "RW 311 777", "", "EF"};
  std::string text = kFirst + "\r\nKE" + Scramble_Line(password, kFirst) + "\r\n";
  for (const auto& l : plain) text += Scramble_Line(l, password) + "\r\n";
  std::vector<std::string> typed;
  Client_Reader_Hooks().ask_password = [&] {
    std::string t = typed.front();
    typed.erase(typed.begin());
    return t;
  };
  // Wrong twice, then right.
  typed = {"lion", "tiger", password};
  read(text);
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(count_of(807), 2);
  EXPECT_EQ(gClientName, "Secret Client");
  EXPECT_EQ(gCellValues(3, 11, 1), 777);
  EXPECT_EQ(gFilePassword, password);
  // Cancelled: message 547, nothing read.
  gClientName = "Open plan";
  gFilePassword.clear();
  typed = {"wrong", ""};
  read(text);
  EXPECT_EQ(gLoadFailed, -1);
  EXPECT_EQ(count_of(547), 1);
  EXPECT_EQ(gClientName, "Open plan");
}

TEST_F(Reading, ProtectedPlansOpenThroughTheFileCommandsOrAreRefused) {
  const std::vector<std::string> file = {kFirst, "KE$1$2$65536$00ff$aa", "chunk-one", "chunk-two"};
  // Without the opener installed the file is refused as one this copy cannot open.
  read(lines(file));
  EXPECT_EQ(gLoadFailed, 1);
  EXPECT_NE(parameter_of(600).find("protected"), std::string::npos);
  // With it, the opened text is read as the plan.
  std::vector<std::string> seen;
  Client_Reader_Hooks().ask_password = [] { return std::string("pw"); };
  Client_Reader_Hooks().open_protected = [&](const std::string& first, const std::string& key,
                                            const std::vector<std::string>& chunks, const std::string& password,
                                            std::string& body) {
    seen = chunks;
    EXPECT_EQ(first, kFirst);
    EXPECT_EQ(key, file[1]);
    if (password != "pw") return Protected_Open::Refused;
    body = lines({"CN Protected Client", "CY 1 1", "NC 1", "SV 1", "YR 2016", "EF"});
    return Protected_Open::Opened;
  };
  read(lines(file));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(seen, (std::vector<std::string>{"chunk-one", "chunk-two"}));
  EXPECT_EQ(gClientName, "Protected Client");
}

TEST_F(Reading, LetterTemplateKeepsThePlanAndTakesItsLetter) {
  read(lines(Full_Plan()));
  ASSERT_EQ(gLoadFailed, 0);
  gReadingTemplate = basic::True;
  read(lines({kFirst + " KVL", "EK 0", "TP 214 0 0 715 0", "CY 1 5", "DY 0", "SV 3", "YR 2010",
              "LL 0 0 1 1 1 1 0 9", "MP 0", "EF", "L0 8", "Template"}),
       "LETTER.KVL");
  gReadingTemplate = 0;
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gNumYears, 2);  // the plan's structure stays
  EXPECT_EQ(gFirstYear, 2016);
  EXPECT_EQ(gLetterTexts(0), "Template");
  EXPECT_EQ(gWorksheetInUse(-4), -1);
  EXPECT_EQ(gClientName, "Jane Q. Public");
}

// A template made for one case over 2015 and 2016 read into a two-case plan of 2016 and 2017:
// the user is asked how its links are carried over (255, with the notice of 222 since a link
// loses a column); the box's default answer is no Yes, so after the warning on the lost link
// (744) a link keeps its case and tax year, and one whose year the plan lacks goes.
TEST_F(Reading, ATemplatesLinksFollowTheirCaseAndYearIntoThePlan) {
  read(lines(Full_Plan()));  // two cases, two years from 2016
  ASSERT_EQ(gLoadFailed, 0);
  ASSERT_EQ(gFirstYear, 2016);
  gReadingTemplate = basic::True;
  read(lines({kFirst + " KVL", "EK 0", "TP 214 0 0 715 0", "CY 1 2", "DY 0", "SV 1", "YR 2015",
              "LL 3 0 11 2 11 2 0 1", "LL 3 0 13 1 13 2 0 2", "EF", "L0 8", "Template"}),
       "LETTER.KVL");
  gReadingTemplate = 0;
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  // The plan's own link, then the template's two.
  ASSERT_EQ(gLetterLinks.size(), 4u);
  EXPECT_EQ(gLetterLinks[1].Right_Col, 4);  // the plan's link is the plan's
  // Column 2 of the template is 2016: the plan's first column.
  EXPECT_EQ(gLetterLinks[2].Deleted, 0);
  EXPECT_EQ(gLetterLinks[2].Left_Col, 1);
  EXPECT_EQ(gLetterLinks[2].Right_Col, 1);
  // Columns 1 and 2 span 2015, which the plan does not have.
  EXPECT_NE(gLetterLinks[3].Deleted, 0);
  EXPECT_EQ(count_of(222), 0);
  EXPECT_EQ(count_of(255), 1);
  EXPECT_EQ(parameter_of(255), "^1letter^2" + Remap_Loss_Notice());
  EXPECT_EQ(count_of(744), 1);
  EXPECT_EQ(parameter_of(744), "^1Client letter^2s");
}

// How a template's links are carried into the plan is the user's answer: Yes keeps them on their
// column positions, No on their case and year after a warning on each kind of loss, and Cancel to
// a warning asks again. The plan is two cases over 2016 and 2017 in case order (columns 1 and 2 the
// first case's years, 3 and 4 the second's); its own link (worksheet 3, columns 1 to 4, in the
// body) is the plan's and never moves: the template's layout has no column 4, so were it carried
// it would lose its columns (and the question would warn of it). Its run went with the body the
// template replaced. The messages are checked as the user reads them.
TEST_F(Reading, ATemplatesLinksMoveAsTheUserAnswers) {
  struct Link_After {
    bool deleted;
    basic::Int16 left, right;
  };
  struct Case {
    const char* what;
    std::vector<std::string> shape;  // the template's cases and years, first year, links
    std::vector<basic::Int16> answers;
    std::vector<std::pair<basic::Int16, std::string>> asked;  // message and parameter, in order
    std::vector<Link_After> links;                            // the template's links, in order
  };
  const std::string loss = "^1letter^2" + Remap_Loss_Notice();
  // One case over 2015-2016: link A is 2016 (template column 2, the plan's column 1 by case and
  // year, column 2 by position); link B spans 2015-2016 and has no 2015 in the plan.
  const std::vector<std::string> lost = {"CY 1 2", "YR 2015", "LL 3 0 11 2 11 2 0 1", "LL 3 0 13 1 13 2 0 2"};
  const Case cases[] = {
      {"No, and the loss accepted", lost, {ansNo, ansOK}, {{255, loss}, {744, "^1Client letter^2s"}},
       {{false, 1, 1}, {true, 1, 2}}},
      {"Yes: on their positions", lost, {ansYes}, {{255, loss}}, {{false, 2, 2}, {false, 1, 2}}},
      {"No, Cancel to the warning, then Yes", lost, {ansNo, ansCancel, ansYes},
       {{255, loss}, {744, "^1Client letter^2s"}, {255, loss}}, {{false, 2, 2}, {false, 1, 2}}},
      // Two cases in 2016: the second case's 2016 is the plan's column 3; nothing is lost, so the
      // question has no notice and No warns of nothing.
      {"moved only", {"CY 2 1", "YR 2016", "LL 3 0 11 2 11 2 0 1"}, {ansNo}, {{255, "^1letter^2"}},
       {{false, 3, 3}}},
      // The plan's own shape: nothing moves and nothing is asked.
      {"the plan's shape", {"CY 2 2", "YR 2016", "LL 3 0 11 2 11 2 0 1"}, {}, {}, {{false, 2, 2}}},
  };
  auto shown_text = [](basic::Int16 number, const std::string& parameter) {
    std::string entry, type_line, title, body;
    Message_Text(number, entry);
    Split_Message_Entry(entry, type_line, title, body);
    return Fill_Message_Markers(body, parameter);
  };
  for (const Case& c : cases) {
    read(lines(Full_Plan()));
    ASSERT_EQ(gLoadFailed, 0);
    ASSERT_EQ(gLetterLinks.size(), 2u);
    ASSERT_EQ(gLetterLinks[1].Deleted, 0);
    std::vector<std::string> file = {kFirst + " KVL", "EK 0", "TP 214 0 0 715 0", "DY 0", "SV 1"};
    file.insert(file.end(), c.shape.begin(), c.shape.end());
    file.insert(file.end(), {"EF", "L0 8", "Template"});
    // The user answers each box in turn.
    std::vector<std::string> seen;
    size_t next = 0;
    Record_Shown_Messages(false);
    Message_Ui_Hooks().standard_box = [&](const std::string& text, const std::string&, basic::Int32) {
      seen.push_back(text);
      return next < c.answers.size() ? c.answers[next++] : basic::Int16(ansCancel);
    };
    gReadingTemplate = basic::True;
    read(lines(file), "LETTER.KVL");
    gReadingTemplate = 0;
    Reset_Message_Ui();
    Record_Shown_Messages(true);
    ASSERT_EQ(gLoadFailed, 0) << c.what;
    std::vector<std::string> expected;
    for (const auto& [number, parameter] : c.asked) expected.push_back(shown_text(number, parameter));
    EXPECT_EQ(seen, expected) << c.what;
    ASSERT_EQ(gLetterLinks.size(), c.links.size() + 2) << c.what;
    EXPECT_EQ(gLetterLinks[1].Left_Col, 1) << c.what;
    EXPECT_EQ(gLetterLinks[1].Right_Col, 4) << c.what;
    for (size_t k = 0; k < c.links.size(); ++k) {
      const Letter_Link& l = gLetterLinks[k + 2];
      EXPECT_EQ(l.Deleted != 0, c.links[k].deleted) << c.what << ", link " << k + 1;
      if (c.links[k].deleted) continue;
      EXPECT_EQ(l.Left_Col, c.links[k].left) << c.what << ", link " << k + 1;
      EXPECT_EQ(l.Right_Col, c.links[k].right) << c.what << ", link " << k + 1;
    }
    EXPECT_EQ(gLinkRemapFlags(0), 0) << c.what;
    EXPECT_EQ(gLinkRemapFlags(1), 0) << c.what;
  }
}

TEST_F(Reading, ATemplateOfAnotherAnalysisKindKeepsItsLinksOnlyWhenTheUserSaysSo) {
  read(lines(Full_Plan()));  // a Cases and Years plan
  ASSERT_EQ(gLoadFailed, 0);
  const std::string templ = lines({kFirst + " KVL", "EK 0", "TP 214 0 0 715 0", "CY 1 1", "DY 0", "SV 3", "YR 2016",
                                   "LL 3 0 11 1 11 1 0 1", "LL 3 0 13 1 13 1 0 2", "LL 0 0 1 1 1 1 1 3", "EF"});
  struct Case {
    basic::Int16 answer;
    basic::Int16 deleted;
  } cases[] = {{ansNo, 0}, {ansYes, -1}};
  for (const auto& c : cases) {
    gLetterLinks.clear();
    Shown_Message_Answer() = c.answer;
    gReadingTemplate = basic::True;
    read(templ, "MINOR.KVL");
    gReadingTemplate = 0;
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    EXPECT_EQ(count_of(279), 1);  // asked once for the whole template
    ASSERT_EQ(gLetterLinks.size(), 4u);
    EXPECT_EQ(gLetterLinks[1].Deleted, c.deleted);
    EXPECT_EQ(gLetterLinks[2].Deleted, c.deleted);
    EXPECT_EQ(gLetterLinks[3].Deleted, 0);  // a letter field is never dropped
  }
}

TEST_F(Reading, FormWindowsTakeTheNamesTheyLackFromEachOther) {
  read(lines({kFirst, "CY 1 1", "SV 1", "NC 1", "YR 2016", "E1 Jane", "E2 Public", "E3 123-45-6789",
              "E7 12 Main Street", "E8 Springfield, IL 62701", "W1", "W1 John", "W2 Public", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  // The file commands complete them when they finish the load.
  Complete_Form_Names(basic::True, basic::True, basic::True);
  EXPECT_EQ(gX4868Name, "Jane Public");
  EXPECT_EQ(gX4868Address, "12 Main Street");
  EXPECT_EQ(gX4868City, "Springfield, ");
  EXPECT_EQ(gX4868State, "IL");
  EXPECT_EQ(gX4868Zip, "62701");
  EXPECT_EQ(gX4868Ssn, "123-45-6789");
  EXPECT_EQ(gW4FirstNames(1), "Jane");  // an empty W-4 entry takes the voucher's name
  EXPECT_EQ(gW4Address(1), "12 Main Street");
  EXPECT_EQ(gW4FirstNames(2), "John");  // a name of its own stays
  EXPECT_EQ(gEsSpouseFirstName, "John");
}

TEST_F(Reading, StateSpecificationFileFillsItsSlot) {
  gPlainFileMode = basic::True;
  gColumnCount = 4;
  read(lines({"SH2017.4S CA California CA.ST 1 2 3", "SD California 2017", "SN 1", "YR 2017", "TY 1", "FS 2",
              "DS Married filing jointly", "10000 1", "25000 2", "1E+20 4", "", "SW 2016 2", "", "EF"}),
       "CA.ST");
  gPlainFileMode = 0;
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gSpecHeaders(1).Name, "California");
  EXPECT_EQ(gSpecHeaders(1).Own_Revision, 3);
  EXPECT_EQ(gSpecFile(1), "CA.ST");
  EXPECT_EQ(gSpecDescription(1), "California 2017");
  EXPECT_EQ(gSchedYear(1, 1), 2017);
  EXPECT_EQ(gSchedFilingStatus(1, 1), 2);
  EXPECT_EQ(gSchedDescription(1, 1), "Married filing jointly");
  EXPECT_EQ(gSchedBracketCounts(1, 1), 3);
  // The tax constants follow from the brackets: 10,000 x 1% = 100; then 15,000 x 2% = 300 more.
  EXPECT_DOUBLE_EQ(gSchedBrackets(1)(1, 2, 3), 100);
  EXPECT_DOUBLE_EQ(gSchedBrackets(1)(1, 3, 3), 400);
  EXPECT_EQ(gSpecYears(1), 2);
  EXPECT_EQ(gSpecFirstYear(1), 2016);
  // The issued flag -1 follows the file name without a blank.
  gPlainFileMode = basic::True;
  read(lines({"SH2017.4S OR17.1 Oregon OR.ST-1 2 0", "SD Oregon 2017", "SW 2016 1", "", "EF"}), "OR.ST");
  gPlainFileMode = 0;
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gSpecHeaders(1).File, "OR.ST");
  EXPECT_EQ(gSpecHeaders(1).Issued, -1);
  EXPECT_EQ(gSpecHeaders(1).Issue_Revision, 2);
  // A specification without its value block is refused.
  gPlainFileMode = basic::True;
  read(lines({"SH2017.4S CA California CA.ST 1 2 3", "SD California", "SN 1", "10000 1", "", "EF"}), "CA.ST");
  gPlainFileMode = 0;
  EXPECT_EQ(gLoadFailed, 1);
  EXPECT_NE(parameter_of(600).find("Missing beginning year"), std::string::npos);
}

// A specification's schedules are for its years. A second section of the same specification that
// gives its schedules and no value block keeps the years of the first: a schedule year past them
// refuses the file, as the next read of its save would, and the specification open stays as it
// was; so does a section of the nonresident specification without a value block, whatever years
// the nonresident specification open has. With its own value block the section opens.
TEST_F(Reading, ASectionsSchedulesOutsideTheYearsItKeepsAreRefused) {
  const std::vector<std::string> first = {"SH2017.4S CA16.1 California CA.ST 0 0 3", "SD California 2016", "SN 1",
                                          "YR 2017", "TY 1", "FS 2", "10000 1", "", "SW 2016 2", ""};
  const auto spec = [&](std::vector<std::string> second) {
    std::vector<std::string> all = first;
    all.insert(all.end(), second.begin(), second.end());
    all.push_back("EF");
    return lines(all);
  };
  const struct {
    const char* name;
    std::vector<std::string> second;
    const char* refused;  // the message's text, or nullptr when the file opens
    basic::Int16 year;    // the resident schedule 1's year after the read
  } cases[] = {
      {"a year past the first section's",
       {"SH2017.4S CA16.2 California CA.ST 0 0 3", "SN 1", "YR 2217", "TY 1", "FS 2", "80000 1", "YR 20116", ""},
       "Tax schedule 1 of the state specification is for the year 20116, outside the years of the specification.",
       2017},
      {"a nonresident section without years",
       {"SH2017.4S NY16.1 NewYork NY.NR 0 0 3", "SN 1", "YR 2016", "TY 1", "FS 2", "80000 1", ""},
       "Missing beginning year or number of years for state specifications.", 2017},
      {"a year within them",
       {"SH2017.4S CA16.2 California CA.ST 0 0 3", "SN 1", "YR 2016", "TY 1", "FS 2", "80000 1", ""}, nullptr, 2016},
      {"its own value block",
       {"SH2017.4S CA16.2 California CA.ST 0 0 3", "SN 1", "YR 2217", "TY 1", "FS 2", "80000 1", "", "SW 2217 1", ""},
       nullptr, 2217},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The nonresident specification open has years of its own; a section without a value block
    // takes none of them.
    gSpecFirstYear(2) = 2015;
    gSpecYears(2) = 3;
    gPlainFileMode = basic::True;
    read(spec({}), "CA.ST");
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    ASSERT_EQ(gSchedYear(1, 1), 2017);
    read(spec(c.second), "CA.ST");
    gPlainFileMode = 0;
    if (c.refused == nullptr) {
      ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    } else {
      EXPECT_EQ(gLoadFailed, 1);
      EXPECT_NE(parameter_of(600).find(c.refused), std::string::npos) << parameter_of(600);
    }
    EXPECT_EQ(gSchedYear(1, 1), c.year);
  }
}

// A plan's specification that has no name takes the plan file's name when the plan is saved. The
// nonresident one keeps the file name that marks it nonresident (".NR"): saved, the plan reads back
// with both its specifications in their places, not the nonresident one in the resident's.
TEST_F(Reading, ANonresidentSpecificationWithoutANameKeepsItsPlaceInThePlanSaved) {
  Header_Key_Source() = [] { return basic::Int32{1234567}; };
  read(lines({"2017.4S-32 bit", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016", "SH2017.4S NY16.1 none NY.NR 0 0 3",
              "SN 1", "YR 2016", "TY 1", "FS 2", "10000 4", "", "SW 2016 1", "", "SH2017.4S CA16.1 California CA.ST 0 0 3",
              "SN 1", "YR 2016", "TY 1", "FS 2", "20000 6", "", "SW 2016 1", "", "RW 101 2", "", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  ASSERT_EQ(gSpecHeaders(2).Ident, "NY16.1");
  ASSERT_EQ(gSpecHeaders(2).Name, "none");
  read(Client_File_Text());
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
  EXPECT_EQ(gSpecHeaders(1).Ident, "CA16.1");
  EXPECT_EQ(gSpecHeaders(1).Name, "California");
  EXPECT_EQ(gSpecHeaders(2).Ident, "NY16.1");
  EXPECT_EQ(gSpecHeaders(2).Name, "PLAN.KV");
  EXPECT_EQ(gSpecHeaders(2).File, "NY.NR");
  EXPECT_EQ(gSchedBrackets(2)(1, 1, 2), 4);
  EXPECT_EQ(gSchedBrackets(1)(1, 1, 2), 6);
  EXPECT_EQ(fuzz::Write_Read_Write(nullptr, [&](const std::string& text) { read(text); }), "");
  Header_Key_Source() = Draw_Header_Key;
}

// A plan whose columns are all left out of print prints every column, whichever record gives the
// column count: the marks of a column count that a later record changes are settled at the end.
TEST_F(Reading, ColumnPrintMarksOfEveryColumnAreDroppedAtTheFinalColumnCount) {
  Header_Key_Source() = [] { return basic::Int32{1234567}; };
  const struct {
    const char* name;
    std::vector<std::string> records;
    basic::Int16 first;  // the first column's mark after the read
  } cases[] = {
      {"two columns, the first left out, then one column", {"NC 2", "YR 1993", "SC -1 0", "NC 1"}, 0},
      {"two columns, the first left out", {"NC 2", "YR 1993", "SC -1 0"}, -1},
      {"one column left out", {"NC 1", "YR 1993", "SC -1"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> v = {"1993"};
    v.insert(v.end(), c.records.begin(), c.records.end());
    v.push_back("EF");
    read(lines(v));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
    EXPECT_EQ(gColumnNoPrint(1), c.first);
    EXPECT_EQ(fuzz::Write_Read_Write(nullptr, [&](const std::string& text) { read(text); }), "");
  }
  Header_Key_Source() = Draw_Header_Key;
}

// A file that does not open with a specification's header gives its values no header: the
// resident specification they make takes no name of the nonresident one read before it, and saved
// it reads back as the resident specification it is, its values in place.
TEST_F(Reading, ValuesWithoutAHeaderTakeNoNameOfTheSpecificationReadBefore) {
  gPlainFileMode = basic::True;
  read(lines({"SH2017.4S NY17.2 NewYork NY.NR 0 0 1", "SD New York 2017", "SN 1", "YR 2017", "TY 1", "FS 2",
              "10000 1", "1E+20 4", "", "SW 2016 2", "", "EF"}),
       "NY.NR");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  ASSERT_EQ(gSpecHeaders(2).Ident, "NY17.2");
  read(lines({"2001.1S", "SW 2016 2", " 4301 5 6", "", "EF"}), "XX.ST");
  gPlainFileMode = 0;
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gSpecHeaders(1).Ident, "none");
  EXPECT_EQ(gSpecHeaders(1).Name, "none");
  EXPECT_EQ(gSpecHeaders(1).File, "none");
  gSpecEditResident = basic::True;
  const std::string saved = Client_File_Text();
  gSpecEditResident = 0;
  EXPECT_EQ(saved.substr(0, saved.find('\r')), "SH2017.4S none none none 0 0 0");
  gPlainFileMode = basic::True;
  read(saved, "XX.ST");
  gPlainFileMode = 0;
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gSpecYears(1), 2);
  EXPECT_EQ(gCellValues(43, 1, 1), 5);
  EXPECT_EQ(gCellValues(43, 1, 2), 6);
  EXPECT_EQ(gSpecHeaders(2).Ident, "NY17.2");
}

// A specification whose header lacks a field is saved with the empty slot's "none" in its place:
// the next read finds the name and the file where they were written.
TEST_F(Reading, AHeaderFieldTheSpecificationLacksIsSavedAsNone) {
  gPlainFileMode = basic::True;
  read(lines({"SH2017.4S CA17.1 California CA.ST 0 0 3", "SD California 2017", "SW 2016 1", "", "EF"}), "CA.ST");
  gPlainFileMode = 0;
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  for (std::string State_Spec_Header::*field : {&State_Spec_Header::Ident, &State_Spec_Header::Name}) {
    State_Spec_Header before = gSpecHeaders(1);
    gSpecHeaders(1).*field = "";
    State_Spec_Header expected = gSpecHeaders(1);
    expected.*field = "none";
    gSpecEditResident = basic::True;
    const std::string saved = Client_File_Text();
    gSpecEditResident = 0;
    gPlainFileMode = basic::True;
    read(saved, "CA.ST");
    gPlainFileMode = 0;
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    EXPECT_EQ(gSpecHeaders(1).Ident, expected.Ident);
    EXPECT_EQ(gSpecHeaders(1).Name, expected.Name);
    EXPECT_EQ(gSpecHeaders(1).File, "CA.ST");
    EXPECT_EQ(gSpecHeaders(1).Own_Revision, before.Own_Revision);
    gSpecHeaders(1) = before;
  }
}

// A bracket of a negative percent, as a specification file may carry it, is written with a blank
// between its limit and its percent: the specification saved reads back with the same brackets
// (the two numbers written together were one field, which the next read refused).
TEST_F(Reading, ABracketOfANegativePercentIsWrittenAsTheNextReadTakesIt) {
  Header_Key_Source() = [] { return basic::Int32{1234567}; };
  for (const char* bracket : {"1E+20 -3", "50000 -2.5", "-100 4"}) {
    SCOPED_TRACE(bracket);
    gPlainFileMode = basic::True;
    gColumnCount = 4;
    read(lines({"SH2017.4S CA California CA.ST 1 2 3", "SD California 2017", "SN 1", "YR 2017", "TY 1", "FS 2",
                "10000 1", bracket, "", "SW 2016 2", "", "EF"}),
         "CA.ST");
    gPlainFileMode = 0;
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    ASSERT_EQ(gSchedBracketCounts(1, 1), 2);
    const double limit = gSchedBrackets(1)(1, 2, 1), percent = gSchedBrackets(1)(1, 2, 2);
    const std::string problem = fuzz::Write_Read_Write(&gPlainFileMode, [&](const std::string& text) {
      gPlainFileMode = basic::True;
      read(text, "CA.ST");
      gPlainFileMode = 0;
    });
    EXPECT_EQ(problem, "");
    EXPECT_EQ(gSchedBracketCounts(1, 1), 2);
    EXPECT_EQ(gSchedBrackets(1)(1, 2, 1), limit);
    EXPECT_EQ(gSchedBrackets(1)(1, 2, 2), percent);
  }
  Header_Key_Source() = Draw_Header_Key;
}

// A schedule keeps 20 brackets: each bracket line past the twentieth replaces bracket 20 and is
// told with message 204, and the rest of the specification is read.
TEST_F(Reading, ABracketLinePastTheTwentiethReplacesBracketTwenty) {
  const struct {
    int lines;
    double last_limit, last_percent;
  } cases[] = {{21, 99999999, 25}, {22, 88888888, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    // Brackets of 1,000 dollars each at 1 %, 2 %, ... 20 %; lines 21 and 22 carry their own values.
    std::vector<std::string> spec = {"SH2017.4S CA California CA.ST 1 2 3", "SD California 2017", "SN 1", "YR 2017",
                                     "TY 1", "FS 2"};
    for (int k = 1; k <= 20; ++k) spec.push_back(std::to_string(k * 1000) + " " + std::to_string(k));
    if (c.lines >= 21) spec.push_back("99999999 25");
    if (c.lines >= 22) spec.push_back("88888888 30");
    for (const char* l : {"", "SW 2016 2", "", "EF"}) spec.push_back(l);
    gPlainFileMode = basic::True;
    gColumnCount = 4;
    read(lines(spec), "CA.ST");
    gPlainFileMode = 0;
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    EXPECT_EQ(count_of(204), c.lines - 20);
    EXPECT_EQ(gSchedBracketCounts(1, 1), 20);
    EXPECT_EQ(gSchedBrackets(1)(1, 20, 1), c.last_limit);
    EXPECT_EQ(gSchedBrackets(1)(1, 20, 2), c.last_percent);
    EXPECT_EQ(gSchedBrackets(1)(1, 19, 1), 19000);
    // The tax below bracket 20: 1,000 dollars at each of 1 % to 19 %, 10 x (1 + ... + 19) = 1,900.
    EXPECT_DOUBLE_EQ(gSchedBrackets(1)(1, 20, 3), 1900);
    EXPECT_EQ(gSpecYears(1), 2);
  }
}

TEST_F(Reading, SpecificationsAPlanCannotUseAreDropped) {
  struct Case {
    const char* name;
    std::string first;
    const char* file;
    basic::Int16 notice;
  } cases[] = {{"a program without state specifications", "2017.4-32 bit", "CA.ST", 0},
               {"a nonresident one without its resident one", kFirst, "NY.NR", 201}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_State_Spec_Tables();
    gSpecYears.Erase();
    read(lines({c.first, "TP 214 0 0 715 0", "CY 1 1", "SV 1", "NC 1", "YR 2016",
                std::string("SH2017.4S XX Some ") + c.file + " 1 0 0", "SD Some state", "SN 1", "10000 1", "",
                "SW 2016 1", "", "EF"}));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    EXPECT_EQ(gSpecYears(1), 0);
    EXPECT_EQ(gSpecYears(2), 0);
    EXPECT_EQ(gSchedBracketCounts(1, 1) + gSchedBracketCounts(2, 1), 0);
    EXPECT_EQ(count_of(201), c.notice ? 1 : 0);
  }
}

TEST_F(Reading, LinePromptLetsTheUserSkipALineOrStop) {
  const std::string text = lines({kFirst, "CY 1 1", "NC 1", "SV 1", "YR 2016", "ND 3", "RW 311 5", "", "EF"});
  Shown_Message_Answer() = ansYes;
  read(text);
  EXPECT_EQ(gLoadFailed, 0);
  EXPECT_EQ(count_of(528), 1);
  EXPECT_EQ(gDollarDigits, 8);
  EXPECT_EQ(gCellValues(3, 11, 1), 5);
  Shown_Message_Answer() = ansNo;
  gClientName = "Open";
  read(text);
  EXPECT_EQ(gLoadFailed, 1);
  EXPECT_EQ(count_of(527), 1);
  EXPECT_EQ(count_of(600), 0);
}

TEST_F(Reading, TheBundledSamplePlanOpens) {
  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  ASSERT_FALSE(text.str().empty());
  read(text.str(), "SAMPLE.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gClientName, "Jordan and Casey Whitlock");
  EXPECT_EQ(gClientAddress, "41 Larkspur Lane\r\nMaple Falls, OR 97000");
  EXPECT_GE(gColumnCount, 1);
  EXPECT_DOUBLE_EQ(gInflationRate, 0.025);
}

TEST(FileNames, ExtensionOfTheFileNameOnly) {
  EXPECT_EQ(Path_With_Extension("/home/a.b/plan", "BAK"), "/home/a.b/plan.BAK");
  EXPECT_EQ(Path_With_Extension("/home/a.b/plan.kv", "BAK"), "/home/a.b/plan.BAK");
  EXPECT_EQ(Path_With_Extension("C:\\x.y\\plan.KV", "LOG"), "C:\\x.y\\plan.LOG");
  EXPECT_EQ(Path_With_Extension("", "BAK"), "");
}

TEST_F(Reading, BackupNameNeverOverwritesAnEarlierBackup) {
  const std::string plan = path("SMITH.KV");
  EXPECT_EQ(Backup_Path_For(plan), path("SMITH.BAK"));
  std::ofstream(path("SMITH.BAK")) << "old";
  EXPECT_EQ(Backup_Path_For(plan), path("SMITH.BAK1"));
}

TEST(FileRevisions, FirstListedVersionFoundInTheText) {
  struct Case {
    const char* text;
    basic::Int16 revision;
  } cases[] = {{"2017.4-32 bit", 0}, {"", 0},      {"1997.3-32 bit", 16}, {"2001.4", 29},
               {"2005.2", 41},       {"2014.4-32 bit", 76}, {"2017.3", 84}, {"1991.2", 1},
               {"2001.11", 26}};
  for (const auto& c : cases) {
    basic::Int16 r = -1;
    File_Revision_Of_Version(c.text, r);
    EXPECT_EQ(r, c.revision) << c.text;
  }
}

}  // namespace

namespace {

// After every read the automatic backup runs exactly when an interval is set.
TEST_F(Reading, TheBackupTimerFollowsTheIntervalAfterARead) {
  for (basic::Int16 interval : {10, 0}) {
    gBackupInterval = interval;
    gBackupTimerEnabled = interval == 0 ? basic::True : basic::False;
    read(lines({"2017.4S-32 bit", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016", "EF"}));
    ASSERT_EQ(gLoadFailed, 0);
    EXPECT_EQ(gBackupTimerEnabled != 0, interval != 0) << interval;
  }
  gBackupInterval = 0;
}

}  // namespace

namespace {

// A plan with a passive activity has the passive activity worksheets in use once it is read, and
// the row that takes their total is fed.
TEST_F(Reading, APassiveActivityPutsItsWorksheetsInUse) {
  read(lines(Full_Plan()));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  ASSERT_EQ(gActivityFlags(1, 4), 2);
  EXPECT_LT(gWorksheetInUse(28), 0);
  EXPECT_LT(gWorksheetInUse(86), 0);
  EXPECT_EQ(gRowTypes(15, 7), 2);
}

}  // namespace

namespace {

// A plan the program saved with a Colorado specification opens at start-up, before any default
// specification gave the specification worksheets their rows: the plan's own specification
// section readies them (it was refused at row 1 of worksheet 67).
TEST_F(Reading, APlanWithItsStateSpecificationOpensBeforeAnyDefaultSpecification) {
  for (basic::Int16 w = 1; w <= 190; ++w) {
    if (!Is_Res_Spec_Ws(w)) continue;
    gWorksheetRowCount(w) = 0;
    gWorksheetInUse(w) = 0;
  }
  gProgramVersion = KV_PROGRAM_VERSION;
  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/tests/data/files_read/colorado_plan_2026_1.KV", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  read(text.str(), "BRANDT.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gSpecFile(1), "CO.ST");
  EXPECT_EQ(gSpecYears(1), 2);
  EXPECT_GT(gWorksheetRowCount(67), 0);
}

// Link notices put off while a file was read come once the read is over, in the program's own
// message form, and only once.
TEST_F(Reading, LinkNoticesPutOffDuringTheReadComeAtItsEnd) {
  gPendingLinkNotice = basic::True;
  gPendingPasteLinkNotice = basic::True;
  read(lines({kFirst, "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016", "RW 101 2", "", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(parameter_of(-765), "^1 link");
  EXPECT_EQ(parameter_of(-523), "^1paste link");
  EXPECT_EQ(gPendingLinkNotice, 0);
  EXPECT_EQ(gPendingPasteLinkNotice, 0);
  read(lines({kFirst, "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2016", "RW 101 2", "", "EF"}));
  EXPECT_EQ(count_of(-765), 0);
}

// A nonresident worksheet's first row starts afresh after a specification read on its own, except in
// a plan of several nonresident states, whose rows belong to the states already chosen.
TEST_F(Reading, ASpecificationReadOnItsOwnClearsTheNonresidentFirstRow) {
  for (bool multi : {false, true}) {
    SCOPED_TRACE(multi);
    gMultiNonresident = multi ? basic::True : 0;
    gColumnCount = 2;
    gCellValues(105, 1, 1) = 3;
    gPlainFileMode = basic::True;
    read(lines({"SH2017.4S OR17.1 Oregon OR.ST-1 2 0", "SD Oregon 2017", "SW 2016 1", "", "EF"}), "OR.ST");
    gPlainFileMode = 0;
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    EXPECT_EQ(gCellValues(105, 1, 1), multi ? 3 : 0);
  }
  gMultiNonresident = 0;
}

// A specification read on its own that fails leaves the plan's own column count, its cases times
// its years, whatever count the specification's value block had set.
TEST_F(Reading, AFailedSpecificationReadLeavesThePlansColumnCount) {
  read(lines({kFirst, "CY 2 2", "DY 0", "SV 1", "NC 4", "YR 2016", "RW 101 2 2 2 2", "", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  ASSERT_EQ(gColumnCount, 4);
  gPlainFileMode = basic::True;
  read(lines({"SH2017.4S OR17.1 Oregon OR.ST-1 2 0", "SD Oregon 2017", "SW 2016 3", " 12301 1 x", "", "EF"}), "OR.ST");
  gPlainFileMode = 0;
  EXPECT_NE(gLoadFailed, 0);
  EXPECT_EQ(gColumnCount, 4);
  EXPECT_EQ(parameter_of(600).rfind("^1State specifications", 0), 0u) << parameter_of(600);
}

// A specification read on its own takes no record of a plan: one that would reshape the open plan
// (its cases and years, columns, layout, kind or first year), rename it or protect it refuses the
// file, and the plan keeps its structure, name and column count.
TEST_F(Reading, ASpecificationWithARecordOfAPlanIsRefusedAndThePlanKeepsItsShape) {
  read(lines({kFirst, "CN Jane Public", "CY 2 3", "DY 0", "SV 1", "NC 6", "YR 2016", "RW 101 2 2 2 2 2 2", "", "EF"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  const std::string plan_records[] = {"CY 3 2", "CY 5 10", "NC 20", "DY 1", "SV 3", "YR 2001", "CN Other Client",
                                      "LC 1 1 1", "KE 12345"};
  for (const std::string& record : plan_records) {
    SCOPED_TRACE(record);
    for (bool with_values : {false, true}) {
      std::vector<std::string> spec = {"SH2017.4S OR17.1 Oregon OR.ST-1 2 0", "SD Oregon 2017"};
      if (with_values) spec.insert(spec.end(), {"SW 2016 1", "", "SH2017.4S OR17.1 Oregon OR.ST-1 2 0", "SD Oregon"});
      spec.insert(spec.end(), {record, "SW 2016 1", "", "EF"});
      gPlainFileMode = basic::True;
      read(lines(spec), "OR.ST");
      gPlainFileMode = 0;
      EXPECT_NE(gLoadFailed, 0);
      EXPECT_NE(parameter_of(600).find("belongs to a client file"), std::string::npos) << parameter_of(600);
      EXPECT_EQ(gNumCases, 2);
      EXPECT_EQ(gNumYears, 3);
      EXPECT_EQ(gColumnCount, 6);
      EXPECT_EQ(gDataLayout, 0);
      EXPECT_EQ(gFirstYear, 2016);
      EXPECT_EQ(gClientName, "Jane Public");
      EXPECT_EQ(gColumnProtected(1), 0);
      EXPECT_TRUE(gFilePassword.empty());
    }
  }
}

// After a specification read on its own, with a print list chosen by hand, the resident state
// worksheets follow the mark of their heading in the list: with it, the worksheets in use are marked
// and one not in use is not; without it none is.
TEST_F(Reading, ASpecificationReadOnItsOwnMarksTheStateWorksheetsInUseForPrinting) {
  std::vector<basic::Int16> state;
  for (basic::Int16 w = 1; w <= 190; ++w)
    if (Is_Res_State_Ws(w)) state.push_back(w);
  ASSERT_GE(state.size(), 2u);
  // The worksheet list's positions, as at start-up.
  gCaptionFile = std::string(KV_TEST_BIN_DIR) + "/KVCAP.RND";
  Load_Window_Titles();
  auto position = [](basic::Int16 w) { return Ws_List_Position(w); };  // w is its own copy
  ASSERT_GT(position(state[0]), 0);
  ASSERT_GT(position(state[1]), 0);
  for (bool heading_marked : {true, false}) {
    SCOPED_TRACE(heading_marked);
    gPrintListCustom = basic::True;
    gWorksheetInUse(state[0]) = -1;
    gWorksheetInUse(state[1]) = 0;
    gWsPrintFlags(position(66)) = heading_marked ? basic::True : 0;
    gWsPrintFlags(position(state[0])) = 0;
    gWsPrintFlags(position(state[1])) = basic::True;
    gPlainFileMode = basic::True;
    read(lines({"SH2017.4S OR17.1 Oregon OR.ST-1 2 0", "SD Oregon 2017", "SW 2016 1", "", "EF"}), "OR.ST");
    gPlainFileMode = 0;
    gPrintListCustom = 0;
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    EXPECT_EQ(gWsPrintFlags(position(state[0])) != 0, heading_marked) << state[0];
    EXPECT_EQ(gWsPrintFlags(position(state[1])), 0) << state[1];
  }
}

// Files before 1997.2 had no two rows between the item blocks of an activity: a row of the
// activity items worksheet moves down two rows for each item block above it.
TEST_F(Reading, ActivityItemRowsOfOlderFilesMoveWithTheirItemBlocks) {
  // Activity 1 owns item slots 1 to 3 (windows 214 to 216), activity 2 slot 4.
  for (basic::Int16 slot : {1, 2, 3}) gItemActivity(slot) = 1;
  gItemActivity(4) = 2;
  struct Case {
    basic::Int16 mode, item, first, last;
    basic::Int16 shift, failed;
  } cases[] = {
      {0, 214, 3, 3, 0, 0},    // a heading row
      {0, 214, 5, 5, 0, 0},    // the first item block
      {0, 214, 15, 15, 2, 0},  // the second
      {0, 214, 25, 25, 4, 0},  // the third
      {0, 215, 25, 25, 4, 0},  // counted from the item itself: two items, a row past them
      {2, 214, 5, 15, 0, -1},  // a link over two item blocks is not carried
      {2, 214, 15, 16, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " " + std::to_string(c.first));
    basic::Int16 failed = 5, ws = 0, shift = 9;
    Convert_Activity_Link(failed, c.mode, c.item, c.first, c.last, ws, shift);
    EXPECT_EQ(ws, 84);
    EXPECT_EQ(shift, c.shift);
    EXPECT_EQ(failed, c.failed);
  }
  for (basic::Int16 slot : {1, 2, 3, 4}) gItemActivity(slot) = 0;
}

// The last row of a custom subworksheet block is its total. A block that ends in an entry row lost
// its total row: the row keeps its amounts, each in its own column, a total row is added below it,
// and the parent row (worksheet 4 row 1) takes the total. Written and read back, the plan is the same.
TEST_F(Reading, ABlockEndingInAnEntryRowKeepsItsAmountsUnderANewTotalRow) {
  Header_Key_Source() = [] { return basic::Int32{1234567}; };
  struct Case {
    const char* name;
    std::vector<std::string> block;
    basic::Int16 rows;        // the subworksheet's rows after the read, its total the last
    double total1, total2;    // what worksheet 4 row 1 takes in columns 1 and 2
  } cases[] = {
      {"its only row", {" 0 1200 1300 ,Broker A"}, 2, 1200, 1300},
      {"two entry rows", {" 0 1200 1300 ,Broker A", " 0 50 60 ,Broker B"}, 3, 1250, 1360},
      {"a row fed by a deeper subworksheet",
       {" 0 1200 1300 ,Broker A", " 2 ,Broker B", "CW 716 71502", " 0 5 6 ,Account", " 1 ,Total"}, 3, 1205, 1306},
      {"a block with its total row", {" 0 1200 1300 ,Broker A", " 1 ,Total"}, 2, 1200, 1300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> file = {"2017.4S-32 bit", "TP 214 0 0 715 2", "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 2016",
                                     "RW 101 2 2", "", "CW 715 401"};
    file.insert(file.end(), c.block.begin(), c.block.end());
    file.push_back("EF");
    read(lines(file));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    EXPECT_EQ(gWorksheetRowCount(715), c.rows);
    const Custom_Ws_Record& cw = gCustomWsRecords(1);
    EXPECT_EQ(cw.Caption(1).substr(0, 8), "Broker A");
    EXPECT_EQ(cw.Value(1, 1), 1200);
    EXPECT_EQ(cw.Value(1, 2), 1300);
    EXPECT_EQ(cw.RowType(c.rows), 1);
    EXPECT_EQ(cw.Caption(c.rows).substr(0, 6), "Total ");
    EXPECT_EQ(gWorksheetInUse(715), -1);
    EXPECT_EQ(gCellValues(4, 1, 1), c.total1);
    EXPECT_EQ(gCellValues(4, 1, 2), c.total2);
    const std::string written = Client_File_Text();
    read(written);
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    EXPECT_EQ(gWorksheetRowCount(715), c.rows);
    EXPECT_EQ(gCellValues(4, 1, 1), c.total1);
    EXPECT_EQ(gCellValues(4, 1, 2), c.total2);
    EXPECT_EQ(Client_File_Text(), written);
  }
  Header_Key_Source() = Draw_Header_Key;
}

}  // namespace

namespace {

// A plan's links carried on their column positions (the user's Yes to the question the letter's
// links ask: one of them has no place in the file's layout): a remote link read wider than the
// plan's two columns is cut back to its last column, and one whose first column the plan does not
// have goes, as one past the plan's columns does. Taken as position 0 that first column became the
// row captions, a block no remote link is pasted on. Saved, the plan reads back the same.
TEST_F(Reading, ALinkWhoseFirstColumnThePlanLacksGoesWhenLinksKeepTheirPositions) {
  const struct {
    const char* block;  // top row, left column, bottom row, right column
    bool kept;
    basic::Int16 left, right;
  } cases[] = {
      {"13 3 13 4", false, 0, 0},
      {"13 2 13 4", true, 2, 2},
      {"13 0 13 4", true, 0, 2},  // a block copied with its captions keeps them
  };
  Header_Key_Source() = [] { return basic::Int32{1234567}; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.block);
    Shown_Message_Answer() = ansYes;
    read(lines({kFirst, "TP 214 0 0 715 0", "CN Link Client", "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 2016",
                "LL 3 0 11 1 11 1 0 5", "RW 311 1 2", "", std::string("DL 3 0 ") + c.block + " Excel|C:\\Books\\plan.xls R1C1:R1C2",
                "EF", "L0 12", "Dear Jane,\r\n"}));
    Shown_Message_Answer() = 1;
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    ASSERT_EQ(count_of(255), 1);
    ASSERT_EQ(gRemoteLinks.size(), 2u);
    const Remote_Link& l = gRemoteLinks[1];
    EXPECT_EQ(l.Deleted == 0, c.kept);
    if (c.kept) {
      EXPECT_EQ(l.Left_Col, c.left);
      EXPECT_EQ(l.Right_Col, c.right);
    }
    EXPECT_EQ(fuzz::Write_Read_Write(nullptr, [&](const std::string& text) { read(text); }), "");
  }
  Header_Key_Source() = Draw_Header_Key;
}

}  // namespace

// A file that keeps the open plan (a specification's value block and no plan values) and gives
// the plan's column count has its columns numbered at the end of the read, as the read of its save
// numbers them: a remote link over rows the standard worksheets feed goes in every column it
// covers, and one over input rows stays.
TEST_F(Reading, AFileKeepingTheOpenPlanNumbersTheColumnsItGives) {
  Header_Key_Source() = [] { return basic::Int32{1234567}; };
  const struct {
    const char* name;
    const char* link;
    bool kept;
  } cases[] = {
      {"worksheet 1 rows 13 to 26, among them rows the plan feeds", "DL 1 0 13 1 26 4", false},
      {"worksheet 1 rows 2 and 3, input rows", "DL 1 0 2 1 3 4 EXCEL|BOOK.XLS R1C1:R2C4", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    read(lines({"2017.4S", "NC 4", c.link, "SW 8402 4", "", "EF"}));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << gBadLineText;
    ASSERT_EQ(gColumnCount, 4);
    for (Int16 col = 1; col <= 4; ++col) EXPECT_EQ(gColumnDisplayPos(col), col);
    ASSERT_EQ(gRemoteLinks.size(), 2u);
    EXPECT_EQ(gRemoteLinks[1].Deleted != -1, c.kept);
    EXPECT_EQ(fuzz::Write_Read_Write(nullptr, [&](const std::string& text) { read(text); }), "");
  }
  Header_Key_Source() = Draw_Header_Key;
}
