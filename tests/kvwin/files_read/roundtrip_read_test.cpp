// A plan read from a file with every record kind, written by the writer and read back, gives the
// same tables.
#include <algorithm>

#include "kvwin/activities/KVACTREC.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/mainwindow/KVWATCH.h"
#include "kvwin/plan/KVCALCLIMITS.h"
#include "kvwin/plan/KVCALCOPT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTWS.h"
#include "tests/kvwin/files_read/full_plan.h"
#include "tests/kvwin/files_read/reader_fixture.h"

namespace {

// The tables a plan file carries, copied for comparison.
struct Plan_Tables {
  basic::Int16 cases, years, columns, first_year, layout, kind, digits, round_scale;
  double inflation, oasdi, k401;
  std::string name, salutation, address, header, footer, graph_title;
  basic::Array_Storage<double> values;
  basic::Array_Storage<basic::Int16> row_types, row_counts, in_use, protected_cols, hidden_cols, print_flags;
  std::vector<Custom_Ws_Record> customs;
  std::vector<std::string> pairs, case_titles, letter, activity;
  std::vector<std::tuple<basic::Int16, basic::Int16, basic::Int16, basic::Int16, std::string>> notes;
  std::vector<SecurityLot> lots;
  std::vector<Letter_Link> letter_links;
  std::vector<Remote_Link> remote_links;
  std::vector<Viruruz_Link> planner_links;
  std::vector<std::string> form_texts;

  static Plan_Tables Now() {
    Plan_Tables t;
    t.cases = gNumCases;
    t.years = gNumYears;
    t.columns = gColumnCount;
    t.first_year = gFirstYear;
    t.layout = gDataLayout;
    t.kind = gAnalysisType;
    t.digits = gDollarDigits;
    t.round_scale = gRoundScale;
    t.inflation = gInflationRate;
    t.oasdi = gOasdiBase;
    t.k401 = g401kLimit;
    t.name = gClientName;
    t.salutation = gClientSalutation;
    t.address = gClientAddress;
    t.header = gHeaderText;
    t.footer = gFooterText;
    t.graph_title = gGraphTitle;
    t.values = gCellValues.storage();
    t.row_types = gRowTypes.storage();
    t.row_counts = gWorksheetRowCount.storage();
    for (basic::Int16 w = 1; w <= 190; ++w) t.in_use.push_back(gWorksheetInUse(w));
    t.protected_cols = gColumnProtected.storage();
    t.hidden_cols = gColumnHidden.storage();
    t.print_flags = gWsPrintFlags.storage();
    t.customs = gCustomWsRecords.storage();
    for (auto& p : gWsFeedPairs.storage()) t.pairs.push_back(p.Text());
    for (int c = 1; c <= 20; ++c) t.case_titles.push_back(gCaseTitles(c));
    for (int i = 0; i <= 4; ++i) t.letter.push_back(gLetterTexts(i));
    t.activity = Activity_Section_Lines();
    for (long n = 1; n <= Notes_Upper(); ++n)
      t.notes.emplace_back(gNotes(n).Worksheet, gNotes(n).Item, gNotes(n).Row, gNotes(n).Column, gNotes(n).Text);
    t.lots = gSecurityLots;
    t.letter_links = gLetterLinks;
    t.remote_links = gRemoteLinks;
    t.planner_links = gViruruzLinks;
    t.form_texts = {gEsFirstName, gEsAddress, gW4FirstNames(1), gW4FirstNames(2), gX4868Name,
                    std::to_string(gX4868AmountPaying), std::to_string(gW4Case), std::to_string(gEsApplyPrevious)};
    return t;
  }
};

class Round_Trip : public Reader_Fixture {
 protected:
  void SetUp() override {
    Reader_Fixture::SetUp();
    gProgramVersion = "2017.4S";
  }
};

TEST_F(Round_Trip, WrittenAndReadBackTableByTable) {
  read(lines(Full_Plan()));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  const Plan_Tables before = Plan_Tables::Now();
  gFilePath = path("SAVED.KV");
  const std::string text = Client_File_Text();
  // The program as just started: the plan's tables are empty again.
  Reset_Plan_Data();
  Reset_Security_Lots();
  Reset_Letter_Document();
  Reset_Link_Tables();
  Reset_Form_Window_Data();
  Reset_Plan_Print_Settings();
  Reset_Plan_Assumptions();
  gClientName.clear();
  gClientAddress.clear();
  for (int c = 1; c <= 20; ++c) gCaseTitles(c).clear();
  read(text, "SAVED.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << "\n" << text;
  const Plan_Tables after = Plan_Tables::Now();
  EXPECT_EQ(after.cases, before.cases);
  EXPECT_EQ(after.years, before.years);
  EXPECT_EQ(after.columns, before.columns);
  EXPECT_EQ(after.first_year, before.first_year);
  EXPECT_EQ(after.layout, before.layout);
  EXPECT_EQ(after.kind, before.kind);
  EXPECT_EQ(after.digits, before.digits);
  EXPECT_EQ(after.round_scale, before.round_scale);
  EXPECT_DOUBLE_EQ(after.inflation, before.inflation);
  EXPECT_DOUBLE_EQ(after.oasdi, before.oasdi);
  EXPECT_DOUBLE_EQ(after.k401, before.k401);
  EXPECT_EQ(after.name, before.name);
  EXPECT_EQ(after.salutation, before.salutation);
  EXPECT_EQ(after.address, before.address);
  EXPECT_EQ(after.header, before.header);
  EXPECT_EQ(after.footer, before.footer);
  EXPECT_EQ(after.graph_title, before.graph_title);
  EXPECT_TRUE(after.values == before.values) << "worksheet values";
  EXPECT_TRUE(after.row_types == before.row_types) << "row types";
  EXPECT_TRUE(after.row_counts == before.row_counts) << "row counts";
  EXPECT_EQ(after.in_use, before.in_use);
  EXPECT_EQ(after.protected_cols, before.protected_cols);
  EXPECT_EQ(after.hidden_cols, before.hidden_cols);
  EXPECT_EQ(after.print_flags, before.print_flags);
  ASSERT_EQ(after.customs.size(), before.customs.size());
  for (size_t i = 0; i < after.customs.size(); ++i) {
    EXPECT_TRUE(after.customs[i].RowType.storage() == before.customs[i].RowType.storage()) << "custom " << i;
    EXPECT_TRUE(after.customs[i].Value.storage() == before.customs[i].Value.storage()) << "custom " << i;
    EXPECT_TRUE(after.customs[i].Caption.storage() == before.customs[i].Caption.storage()) << "custom " << i;
  }
  EXPECT_EQ(after.pairs, before.pairs);
  EXPECT_EQ(after.case_titles, before.case_titles);
  EXPECT_EQ(after.letter, before.letter);
  EXPECT_EQ(after.activity, before.activity);
  EXPECT_EQ(after.notes, before.notes);
  EXPECT_TRUE(after.lots == before.lots);
  EXPECT_TRUE(after.letter_links == before.letter_links);
  EXPECT_TRUE(after.remote_links == before.remote_links);
  EXPECT_TRUE(after.planner_links == before.planner_links);
  EXPECT_EQ(after.form_texts, before.form_texts);
}

// A planner link the partner committed is saved and served again after reopening; a copy never
// pasted (provisional) and a deleted link are not saved, so neither comes back as a live link.
TEST_F(Round_Trip, OnlyCommittedPlannerLinksAreSavedAndTheyComeBackLive) {
  read(lines(Full_Plan()));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  struct Case {
    const char* what;
    basic::Int16 active, number;
    std::string destination;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"committed", basic::True, 5, "SCALC|plan.ods", true},
      {"provisional", 0, 6, "", false},
      {"deleted", 0, 0, "SWRITER|letter.odt", false},
      {"committed, no place text", basic::True, 7, "", true},
  };
  gViruruzLinks.assign(1, Viruruz_Link{});
  for (const Case& c : cases) {
    Viruruz_Link l;
    l.Worksheet = 3;
    l.Top_Row = 11;
    l.Bottom_Row = 11;
    l.Left_Col = 1;
    l.Right_Col = 4;
    l.Link_Number = c.number;
    l.Destination = c.destination;
    l.Active = c.active;
    gViruruzLinks.push_back(l);
  }
  gFilePath = path("SAVED.KV");
  const std::string text = Client_File_Text();
  Reset_Link_Tables();
  read(text, "SAVED.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << "\n" << text;
  std::vector<std::pair<basic::Int16, basic::Int16>> expected, got;
  for (const Case& c : cases)
    if (c.saved) expected.emplace_back(c.number, basic::True);
  for (size_t i = 1; i < gViruruzLinks.size(); ++i) got.emplace_back(gViruruzLinks[i].Link_Number, gViruruzLinks[i].Active);
  EXPECT_EQ(got, expected) << text;
}

// A remote link's source is saved so that it reads back as it was. The reader takes a doubled "["
// of a workbook link as one (older versions wrote the workbook's brackets so): a source that holds
// "[[" itself, such as a workbook whose name begins with "[", lost one "[" of each pair at every
// save and open. Other programs' sources and plain workbook sources are written as they stand.
TEST_F(Round_Trip, ARemoteLinksSourceReadsBackAsItWasSaved) {
  read(lines(Full_Plan()));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  struct Case {
    const char* what;
    std::string source, written;
  };
  const std::vector<Case> cases = {
      {"a workbook's sheet", "EXCEL|/plans/[Book1.xls]Sheet1", "EXCEL|/plans/[Book1.xls]Sheet1"},
      {"a workbook named [draft.xls", "EXCEL|/plans/[[draft.xls]Sheet1", "EXCEL|/plans/[[[[draft.xls]Sheet1"},
      {"a run of three brackets, in lower case", "Excel|C:\\Books\\plan.[[[xls", "Excel|C:\\Books\\plan.[[[[[[xls"},
      {"an older file's bracket after the workbook", "EXCEL|[PLAN.XLS]]Sheet1", "EXCEL|[PLAN.XLS]]Sheet1"},
      {"a 1-2-3 workbook", "123W|/plans/[[a.wk4", "123W|/plans/[[a.wk4"},
  };
  gRemoteLinks.assign(1, Remote_Link{});
  for (const Case& c : cases) {
    Remote_Link l;
    l.Worksheet = 3;
    l.Top_Row = l.Bottom_Row = static_cast<basic::Int16>(10 + gRemoteLinks.size());
    l.Left_Col = 1;
    l.Right_Col = 1;
    l.Source = c.source;
    l.Remote_Item = "R1C1";
    gRemoteLinks.push_back(l);
  }
  gFilePath = path("SAVED.KV");
  const std::string text = Client_File_Text();
  Reset_Link_Tables();
  Shown_Message_Answer() = 7;  // the links are not connected again
  read(text, "SAVED.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << "\n" << text;
  ASSERT_EQ(gRemoteLinks.size(), cases.size() + 1) << text;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_NE(text.find(" " + cases[i].written + " R1C1\r\n"), std::string::npos) << text;
    EXPECT_EQ(gRemoteLinks[i + 1].Source, cases[i].source);
    EXPECT_EQ(gRemoteLinks[i + 1].Remote_Item, "R1C1");
  }
  // Saved again, the links' records are the same text.
  const auto link_records = [](const std::string& file) {
    std::string records;
    for (size_t at = file.find("\r\nDL "); at != std::string::npos; at = file.find("\r\nDL ", at + 2))
      records += file.substr(at + 2, file.find("\r\n", at + 2) - at);
    return records;
  };
  EXPECT_EQ(link_records(Client_File_Text()), link_records(text));
}

// The "DL" records of a saved plan's text, one a line.
std::string Saved_Remote_Link_Records(const std::string& file) {
  std::string records;
  for (size_t at = file.find("\r\nDL "); at != std::string::npos; at = file.find("\r\nDL ", at + 2))
    records += file.substr(at + 2, file.find("\r\n", at + 2) - at);
  return records;
}

// A remote link without a remote item is saved as its source and a blank, and its record then
// ends at the source. A workbook source that holds "[[" is written with its brackets doubled and
// must be read back as it was there too: a source read whole, without taking each "[[" as "[",
// doubled its run of brackets at every save after the first open.
TEST_F(Round_Trip, ARemoteLinkWithoutARemoteItemKeepsItsSourceAtEverySave) {
  read(lines(Full_Plan()));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  struct Case {
    const char* what;
    std::string source;
  };
  const std::vector<Case> cases = {
      {"a workbook named [draft.xls", "EXCEL|/plans/[[draft.xls]Sheet1"},
      {"a run of three brackets, in lower case", "Excel|C:\\Books\\plan.[[[xls"},
      {"a workbook's sheet", "EXCEL|/plans/[Book1.xls]Sheet1"},
      {"a 1-2-3 workbook", "123W|/plans/[[a.wk4"},
  };
  gRemoteLinks.assign(1, Remote_Link{});
  for (const Case& c : cases) {
    Remote_Link l;
    l.Worksheet = 3;
    l.Top_Row = l.Bottom_Row = static_cast<basic::Int16>(10 + gRemoteLinks.size());
    l.Left_Col = 1;
    l.Right_Col = 1;
    l.Source = c.source;
    gRemoteLinks.push_back(l);
  }
  gFilePath = path("SAVED.KV");
  Shown_Message_Answer() = 7;  // the links are not connected again
  std::string text = Client_File_Text();
  for (int save = 1; save <= 3; ++save) {
    SCOPED_TRACE(save);
    Reset_Link_Tables();
    read(text, "SAVED.KV");
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << "\n" << text;
    ASSERT_EQ(gRemoteLinks.size(), cases.size() + 1) << text;
    for (size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(cases[i].what);
      EXPECT_EQ(gRemoteLinks[i + 1].Source, cases[i].source);
      EXPECT_EQ(gRemoteLinks[i + 1].Remote_Item, "");
    }
    const std::string again = Client_File_Text();
    EXPECT_EQ(Saved_Remote_Link_Records(again), Saved_Remote_Link_Records(text));
    text = again;
  }
}

// Worksheet 5, in use, feeds row 11 of worksheet 3 when the plan is opened, and the remote links
// on that row's cells go. A file can hold several links over one cell: all go at the first open,
// so that the plan saved then holds the links the open kept and the next open keeps them all; one
// left over was saved and dropped by the next open.
TEST_F(Round_Trip, RemoteLinksOnARowTheOpenFeedsGoAtTheFirstOpen) {
  std::vector<std::string> file = Full_Plan();
  const auto at = [&](const std::string& line) { return std::find(file.begin(), file.end(), line); };
  ASSERT_NE(at(" 410 .5 0 0 0"), file.end());
  file.insert(at(" 410 .5 0 0 0") + 1, " 501 100 0 0 0");
  file.insert(at("EF"), {"DL 3 0 11 1 11 4 Excel|C:\\Books\\a.xls R1C1:R1C4",
                         "DL 3 0 11 2 11 2 Excel|C:\\Books\\b.xls R2C2",
                         "DL 3 0 10 1 12 1 Excel|C:\\Books\\c.xls R1C1:R3C1",
                         "DL 3 0 11 1 11 1 Excel|C:\\Books\\d.xls R1C1",
                         "DL 3 0 11 1 11 1 Excel|C:\\Books\\e.xls R1C1",
                         "DL 3 0 11 1 11 2 Excel|C:\\Books\\f.xls R1C1:R1C2"});
  Shown_Message_Answer() = 7;  // the links are not connected again
  read(lines(file), "SAVED.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  ASSERT_EQ(gWorksheetInUse(5), -1);
  ASSERT_EQ(Row_Type_Of(3, 11), rtFed);
  const auto live_sources = [] {
    std::vector<std::string> sources;
    for (size_t i = 1; i < gRemoteLinks.size(); ++i)
      if (gRemoteLinks[i].Deleted != -1) sources.push_back(gRemoteLinks[i].Source);
    return sources;
  };
  // The link of the file on row 13 stays.
  const std::vector<std::string> kept = {"Excel|C:\\Books\\plan.xls"};
  EXPECT_EQ(live_sources(), kept);
  std::string text = Client_File_Text();
  for (int open = 2; open <= 3; ++open) {
    SCOPED_TRACE(open);
    Reset_Link_Tables();
    read(text, "SAVED.KV");
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600) << "\n" << text;
    EXPECT_EQ(live_sources(), kept) << text;
    const std::string again = Client_File_Text();
    EXPECT_EQ(Saved_Remote_Link_Records(again), Saved_Remote_Link_Records(text));
    text = again;
  }
}

}  // namespace
