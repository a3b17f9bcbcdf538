// The client file writer: the records of a plan in their forms and order, the row selection, and
// password protection that leaves nothing of the plan readable.
#include <gtest/gtest.h>

#include <algorithm>

#include "kvwin/engine/nonresident_states/KVNRFLAGS.h"
#include "kvwin/files/KVRECORD.h"
#include "tests/kvwin/files_write/writer_fixture.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  for (size_t e; (e = text.find("\r\n", pos)) != std::string::npos; pos = e + 2) out.push_back(text.substr(pos, e - pos));
  EXPECT_EQ(pos, text.size()) << "the file does not end with a line end";
  return out;
}

class WriterTest : public Writer_Fixture {
 protected:
  void SetUp() override {
    Writer_Fixture::SetUp();
    for (basic::Int16 w = 1; w <= 190; ++w) gWorksheetInUse(w) = 1;
  }
};

}  // namespace

TEST_F(WriterTest, PlanRecordsComeInTheirOrderAndForms) {
  small_plan();
  gNotes.ReDim({{1, 1}});
  gNotes(1) = Note_Record{-1, 3, 0, 3, 1, "Box 1 of the W-2\r\nsee the employer's letter"};
  std::vector<std::string> lines = lines_of(Client_File_Text());
  // The order of the file, one line each (the address line holds its own CR LF, so it shows as
  // two lines here).
  const std::vector<std::string> expected = {
      "2017.4S-32 bit",
      "EK 1234567",
      "TP 214 0 0 715 0",
      "CNJordan and Casey Whitlock",
      "SAJordan",
      "AD 39",  // 16 + CR LF + 21 characters
      "41 Larkspur Lane",
      "Maple Falls, OR 97000",
      "IN 3",
      "DC 0",
      "CT1 Base case",
      "NT 3 0 3 1 Box 1 of the W-2\x1bsee the employer's letter",
      "NN 0",
      "RW 301 0 0 0 0 0 0",  // the first input row, empty, stands for the worksheet
      " 303 52000 0 0 -1250.5 0 0",
      " 304 0 0 0 0 0 .5",
      "",
      "EF",
  };
  size_t at = 0;
  for (const std::string& want : expected) {
    auto it = std::find(lines.begin() + static_cast<long>(at), lines.end(), want);
    ASSERT_NE(it, lines.end()) << "missing or out of order: [" << want << "]";
    at = static_cast<size_t>(it - lines.begin()) + 1;
  }
  EXPECT_EQ(lines.back(), "EF");
  // The calculated row 2 (777) is not written.
  for (const std::string& l : lines) EXPECT_EQ(l.find("777"), std::string::npos) << l;
  // The header numbers decode with the file's key: 2 cases, 3 years, layout 0, analysis 1,
  // 6 columns, 116 = 2016 - 1900.
  auto code_of = [&](const std::string& tag, int field) {
    auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(tag, 0) == 0; });
    EXPECT_NE(it, lines.end()) << tag;
    return it == lines.end() ? std::string() : it->substr(3 + static_cast<size_t>(field) * 7, 6);
  };
  const struct {
    const char* tag;
    int field;
    basic::Int16 value;
  } codes[] = {{"CY ", 0, 2}, {"CY ", 1, 3}, {"DY ", 0, 0}, {"SV ", 0, 1}, {"NC ", 0, 6}, {"YR ", 0, 116}};
  for (const auto& c : codes) EXPECT_EQ(Decode_Header_Code(code_of(c.tag, c.field), kKey), c.value) << c.tag << c.field;
}

TEST_F(WriterTest, ZeroHeaderValuesTakeTheirDefaults) {
  gNumCases = 0;
  gNumYears = 0;
  gColumnCount = 0;
  gAnalysisType = 0;
  gFirstYear = 2018;
  Client_File_Text();
  EXPECT_EQ(gNumCases, 1);
  EXPECT_EQ(gColumnCount, 1);
  EXPECT_EQ(gNumYears, 1);  // the column count
  EXPECT_EQ(gAnalysisType, 1);
}

TEST_F(WriterTest, RowSelectionByKind) {
  plan(1, 3, 2016);
  gPostedRows.Assign(" 3. 4 ");
  struct Case {
    basic::Int16 ws, row, type;
    std::vector<double> values;
    basic::Int16 expected_flag;
    const char* why;
  } cases[] = {
      {3, 1, 1, {5, 5, 5}, 0, "calculated row"},
      {3, 2, 0, {0, 0, 0}, 1, "first input row of the worksheet, empty, is forced out"},
      {3, 3, 0, {0, 7, 8}, -2, "input row: minus the nonzero columns"},
      {3, 4, 0, {9, 9, 9}, 0, "posted into from elsewhere"},
      {3, 5, 5, {1, 1, 0}, 0, "choice row without a list: only the value 2 counts"},
      {3, 6, 5, {2, 1, 2}, -2, "choice row without a list, two columns hold 2"},
      {3, 7, 8, {0, 0, 1}, -1, "date row"},
      {92, 8, 1, {3, 0, 0}, 1, "analyzer total, saved as input (first input row of 92)"},
  };
  gLastInputRow = gFirstRowWritten = 0;
  basic::Int16 last_ws = 3;
  for (const Case& c : cases) {
    if (c.ws != last_ws) gLastInputRow = gFirstRowWritten = 0;
    last_ws = c.ws;
    Put_Row_Type(c.ws, c.row, c.type);
    for (basic::Int16 col = 1; col <= 3; ++col) Put_Cell_Value(c.ws, c.row, col, c.values[col - 1]);
    basic::Int16 w = c.ws, r = c.row;
    Row_Needs_Saving(w, r);
    EXPECT_EQ(gRowSaveFlag, c.expected_flag) << c.why;
  }
}

TEST_F(WriterTest, AProtectedPlanHoldsNothingOfThePlanInAnyEncoding) {
  small_plan();
  gFilePassword = "Tr0ub4dor";
  gFilePath = path("WHITLOCK.KV");
  Write_Client_File();
  ASSERT_EQ(gLastDevError, 0);
  const std::string file = read_all(gFilePath);
  std::vector<std::string> secrets = {"Jordan", "Whitlock", "Casey", "Larkspur", "Maple Falls", "97000",
                                      "52000",  "1250.5",   "Base case", "Tr0ub4dor"};
  for (const std::string& s : secrets) {
    std::vector<std::string> forms = {s, basic::UCase(s), basic::LCase(s), Scramble_Line(s, "Tr0ub4dor")};
    std::string hex(s.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(s.data()), s.size());
    hex.pop_back();
    forms.push_back(hex);
    forms.push_back(basic::UCase(hex));
    for (int shift = 0; shift < 3; ++shift) {  // base64 of the text at each alignment
      std::string padded = std::string(static_cast<size_t>(shift), ' ') + s;
      std::string b64(sodium_base64_encoded_len(padded.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
      sodium_bin2base64(b64.data(), b64.size(), reinterpret_cast<const unsigned char*>(padded.data()), padded.size(),
                        sodium_base64_VARIANT_ORIGINAL);
      b64.resize(b64.find('\0'));
      size_t stable = (shift == 0 ? 0 : 4);  // the first group mixes in the padding blanks
      if (b64.size() > stable + 8) forms.push_back(b64.substr(stable, b64.size() - stable - 4));
    }
    for (const std::string& f : forms) EXPECT_EQ(file.find(f), std::string::npos) << s << " as " << f;
  }
  // Only the version line is in the clear.
  std::vector<std::string> lines = lines_of(file);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "2017.4S-32 bit");
  EXPECT_TRUE(Is_Protected_Key_Line(lines[1]));
  // The right password gives back exactly the plain file's text after line 1.
  std::string body;
  std::vector<std::string> chunks(lines.begin() + 2, lines.end());
  ASSERT_EQ(Unprotect_Plan_Lines(lines[0], lines[1], chunks, "Tr0ub4dor", body), Unprotect_Result::Opened);
  gFilePassword.clear();
  std::string plain = Client_File_Text();
  EXPECT_EQ(body, plain.substr(plain.find("\r\n") + 2));
  EXPECT_EQ(Unprotect_Plan_Lines(lines[0], lines[1], chunks, "tr0ub4dor", body), Unprotect_Result::Refused);
}

TEST_F(WriterTest, AnUnattendedRunWritesNothingAndClearsTheChangeFlags) {
  small_plan();
  gAutoMode = -1;
  gPlanChanged = gChangedSinceBackup = -1;
  gFilePath = path("A.KV");
  Write_Client_File();
  EXPECT_FALSE(std::filesystem::exists(gFilePath));
  EXPECT_EQ(gPlanChanged, 0);
  EXPECT_EQ(gChangedSinceBackup, 0);
  gAutoMode = 0;
}

// Online, a saved plan goes to the online service; this installation has none, so the upload
// fails: the written file stays where it is and the plan stays marked changed.
TEST_F(WriterTest, AnUploadThatFailsKeepsTheLocalFileAndTheChangeFlags) {
  small_plan();
  gOnlineMode = -1;
  gSavingUserFile = -1;
  gPlanChanged = gChangedSinceBackup = -1;
  gFilePath = path("ONLINE.KV");
  Write_Client_File();
  EXPECT_EQ(gLastDevError, 0);
  EXPECT_TRUE(std::filesystem::exists(path("ONLINE.KV")));
  EXPECT_EQ(read_all(path("ONLINE.KV")), Client_File_Text());
  EXPECT_NE(gPlanChanged, 0);
  gOnlineMode = 0;
  gSavingUserFile = 0;
}

TEST_F(WriterTest, ASavedPlanIsCopiedToTheBackupAndTheTimerRunsExactlyWithAnInterval) {
  small_plan();
  gFilePath = path("A.KV");
  for (basic::Int16 interval : {0, 10}) {
    std::filesystem::remove(Backup_File_Path());
    gBackupInterval = interval;
    gPlanChanged = -1;
    Write_Client_File();
    ASSERT_EQ(gLastDevError, 0);
    EXPECT_EQ(gPlanChanged, 0);
    EXPECT_EQ(gBackupTimerEnabled, interval != 0 ? -1 : 0);
    EXPECT_EQ(std::filesystem::exists(Backup_File_Path()), interval != 0);
  }
  EXPECT_EQ(read_all(Backup_File_Path()), read_all(gFilePath));
  EXPECT_EQ(Backup_File_Path(), gDataDir + "KV.KVB");
}

TEST_F(WriterTest, UserIdsNameNoOtherFolder) {
  const struct {
    const char* id;
    const char* safe;
  } cases[] = {{"KV", "KV"}, {"../../etc/x", "______etc_x"}, {"a\\b", "a_b"}, {"ann..lee", "ann__lee"},
               {"two\r\nlines", "two__lines"}, {"", "KV"}};
  for (const auto& c : cases) EXPECT_EQ(File_Safe_User_Id(c.id), c.safe) << c.id;
  gUserId = "../x";
  EXPECT_EQ(Backup_File_Path(), gDataDir + "___x.KVB");
}

#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"

TEST_F(WriterTest, ASpecificationsNamesAndRevisionsFollowTheFileItIsSavedAs) {
  const struct {
    const char* file;
    basic::Int16 issued;
    const char* expected;
    const char* why;
  } cases[] = {
      {"NY.NR", -1, "SH2017.4S NY17.1 NY NY.NR -1 3 0", "issued, same name: the issue revision moves"},
      {"MYNY.NR", -1, "SH2017.4S NY17.1 NY MYNY.NR 0 2 0", "issued, new name: it becomes the user's own"},
      {"NY.NR", 0, "SH2017.4S NY17.1 NY NY.NR 0 2 1", "the user's own, same name: its own revision moves"},
      {"MYNY.NR", 0, "SH2017.4S NY17.1 NY MYNY.NR 0 2 1", "the user's own, new name: its own revision moves"},
  };
  for (const auto& c : cases) {
    gSpecHeaders(2) = State_Spec_Header{"2016.4S", "NY17.1", "NY", "NY.NR", c.issued, 2, 0};
    gSpecYears(2) = 1;
    gSpecFirstYear(2) = 2017;
    gSpecEditNonresident = -1;
    gFilePath = path(c.file);
    std::string text = Client_File_Text();
    gSpecEditNonresident = 0;
    EXPECT_EQ(text.substr(0, text.find("\r\n")), c.expected) << c.why;
  }
  gSpecYears(2) = 0;
}

TEST_F(WriterTest, AMultiNonresidentPlanNamesItsSpecificationsAndWritesNoSection) {
  small_plan();
  gMultiNonresident = -1;
  gExtraNonresCount = 2;
  gMultiNonresSpecNames(0) = "OR";
  gPendingSpecIdent(0) = "OR17.1";
  gMultiNonresSpecNames(1) = "CA";
  gPendingSpecIdent(1) = "CA17.2";
  gNrFilingStatusSet.Erase();
  gNrExemptionsSet.Erase();
  gNrFilingStatusSet(2) = -1;  // California's column has had its filing status default
  gMultiNonresSpecNames(2) = "ID";
  gPendingSpecIdent(2) = "ID17.1";
  gSpecYears(1) = 3;  // a loaded slot is not written in a multi-nonresident plan
  const std::string text = Client_File_Text();
  EXPECT_NE(text.find("\r\nRS OR OR17.1\r\nNS CA CA17.2 -1 0\r\nNS ID ID17.1 0 0\r\n"), std::string::npos);
  EXPECT_EQ(text.find("\r\nSH"), std::string::npos);
  gMultiNonresident = 0;
  gExtraNonresCount = 0;
  gSpecYears(1) = 0;
  gNrFilingStatusSet.Erase();
}

TEST_F(WriterTest, ACustomSubworksheetNoRowOpensIsNotWrittenIntoTheBlockBeforeIt) {
  small_plan();
  // 715 hangs below worksheet 3 row 3; 716 is in use but no row names it.
  for (basic::Int16 s : {715, 716}) {
    gWorksheetInUse(s) = -1;
    gWorksheetRowCount(s) = 2;
    Custom_Ws_Record& rec = gCustomWsRecords(s - 714);
    rec.RowType(1) = 0;
    rec.Caption(1) = s == 715 ? "Bank A" : "Orphan";
    rec.Value(1, 1) = s == 715 ? 100 : 999;
    rec.RowType(2) = 1;
    rec.Caption(2) = "Total";
  }
  gWsFeedPairs(3).Assign(" 3. 715 ");
  const std::string text = Client_File_Text();
  EXPECT_NE(text.find("\r\nCW 715 303\r\n 0 100 0 0 0 0 0,Bank A\r\n 1,Total\r\nEF\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Orphan"), std::string::npos);
  for (basic::Int16 s : {715, 716}) {
    gWorksheetInUse(s) = 0;
    gWorksheetRowCount(s) = 0;
    Erase_Custom_Ws_Record(gCustomWsRecords(s - 714));
  }
  gWsFeedPairs(3).Clear();
}

TEST_F(WriterTest, ALetterTemplateHoldsItsLetterOnlyAndNeverThePassword) {
  small_plan();
  gFilePassword = "plan pw";
  gWritingTemplate = -1;
  gLetterLinks = {Letter_Link{}, Letter_Link{3, 0, 3, 1, 3, 6, 0, 2, 0}};
  gLetterTexts(0) = "Dear Jordan,\r\n";
  gLetterChanged = -1;
  gFilePath = path("CLIENT.KVL");
  Write_Client_File();
  gWritingTemplate = 0;
  ASSERT_EQ(gLastDevError, 0);
  const std::string text = read_all(gFilePath);
  EXPECT_EQ(text.rfind("2017.4S-32 bit KVL\r\nEK 1234567\r\nTP 214 0 0 715 0\r\nCY ", 0), 0u) << text;
  EXPECT_NE(text.find("\r\nLL 3 0 3 1 3 6 0 2\r\nMP 0\r\nEF\r\nL0 14\r\nDear Jordan,\r\n\r\n"), std::string::npos) << text;
  for (const char* absent : {"KE", "CN", "RW", "NC ", "CT1", "52000"}) EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  EXPECT_EQ(gLetterChanged, 0);
}

// A plan saved under a name ending in ".NR" is the file of its nonresident specification: the
// plan's header and settings, the nonresident section with its value block, then the end and the
// letter; the resident section, the activities and the plan's values are left out, and the plan
// stays marked changed (only the nonresident specification counts as saved). Under ".KV" the same
// plan writes everything.
TEST_F(WriterTest, APlanSavedAsANonresidentFileHoldsOnlyThatSpecification) {
  small_plan();
  gSpecHeaders(1) = State_Spec_Header{"2016.4S", "OR17.1", "OR", "OR.ST", -1, 2, 0};
  gSpecHeaders(2) = State_Spec_Header{"2016.4S", "NY17.1", "NY", "NY.NR", -1, 2, 0};
  for (basic::Int16 slot : {1, 2}) {
    gSpecYears(slot) = 1;
    gSpecFirstYear(slot) = 2017;
  }
  const struct {
    const char* file;
    bool resident_and_values;
  } cases[] = {{"PLAN.NR", false}, {"plan.nr", false}, {"PLAN.KV", true}};
  for (const auto& c : cases) {
    gFilePath = path(c.file);
    gPlanChanged = -1;
    gSpecAltered(2) = -1;
    gSavingUserFile = -1;
    Write_Client_File();
    gSavingUserFile = 0;
    ASSERT_EQ(gLastDevError, 0) << c.file;
    const std::string text = read_all(gFilePath);
    const size_t nonresident = text.find("\r\nSH2017.4S NY17.1 NY");
    ASSERT_NE(nonresident, std::string::npos) << c.file;
    const size_t block = text.find("\r\nSW", nonresident);
    EXPECT_NE(block, std::string::npos) << c.file;
    EXPECT_EQ(text.find("\r\nSH2017.4S OR17.1") != std::string::npos, c.resident_and_values) << c.file;
    EXPECT_EQ(text.find("\r\nRW") != std::string::npos, c.resident_and_values) << c.file;
    EXPECT_EQ(text.find(" 303 52000") != std::string::npos, c.resident_and_values) << c.file;
    EXPECT_NE(text.find("\r\nEF\r\n", block), std::string::npos) << c.file;
    EXPECT_EQ(text.find("Whitlock") != std::string::npos, true) << "the plan's header: " << c.file;
    EXPECT_EQ(gSpecAltered(2), 0) << c.file;
    EXPECT_EQ(gPlanChanged, c.resident_and_values ? 0 : -1) << c.file;
  }
  gSpecYears(1) = gSpecYears(2) = 0;
}

// A specification row (worksheet 106, row 2) fed by a custom subworksheet: it is saved as the
// file reads it back. Without amounts, or in a file that holds no subworksheets, the subworksheet
// is not in use once the file is read and the row is an entry row with what its line gives it;
// with an amount in any column its block is written with, it is in use again and feeds the row.
TEST_F(WriterTest, ARowACustomSubworksheetFeedsIsSavedAsTheFileReadsItBack) {
  small_plan();  // six columns
  gSpecHeaders(1) = State_Spec_Header{"2016.4S", "CA17.1", "CA", "CA.ST", 0, 0, 0};
  gSpecYears(1) = 1;
  gSpecFirstYear(1) = 2017;
  gWorksheetInUse(106) = -1;
  gWorksheetRowCount(106) = 2;
  Put_Row_Type(106, 1, 0);
  Put_Cell_Value(106, 1, 1, 5.0);
  Put_Row_Type(106, 2, rtFed);
  gWsFeedPairs(106).Assign(" 2. 715 ");
  gWorksheetInUse(715) = -1;
  gWorksheetRowCount(715) = 2;
  Custom_Ws_Record& rec = gCustomWsRecords(1);
  rec.RowType(1) = 0;
  rec.Caption(1) = "Refund";
  rec.RowType(2) = 1;
  rec.Caption(2) = "Total";
  const struct {
    const char* name;
    bool spec_file;
    double amount;   // the subworksheet's entry row holds it
    basic::Int16 column;  // in this column
    double row_holds;     // the fed row's first column (the value of the last calculation or none)
    const char* line;     // the row's line, "" none
  } cases[] = {
      {"a subworksheet with an amount in the specification's year", false, 40, 1, 40, ""},
      // The row's value was not yet calculated: the block's amount in the second column puts the
      // subworksheet in use again all the same.
      {"a subworksheet with an amount in a later column only", false, 25, 2, 7, ""},
      {"a subworksheet without amounts", false, 0, 1, 7, "\r\n 10602 7\r\n"},
      {"a specification file, which holds no subworksheets", true, 40, 1, 40, "\r\n 10602 40\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (basic::Int16 col = 1; col <= 20; ++col) rec.Value(1, col) = col == c.column ? c.amount : 0;
    Put_Cell_Value(106, 2, 1, c.row_holds);
    gSpecEditResident = c.spec_file ? basic::True : basic::Int16{0};
    gFilePath = path(c.spec_file ? "CA.ST" : "PLAN.KV");
    const std::string text = Client_File_Text();
    gSpecEditResident = 0;
    const size_t block = text.find("\r\nSW 2017 1\r\n");
    ASSERT_NE(block, std::string::npos) << text;
    const std::string values = text.substr(block, text.find("\r\n\r\n", block) + 2 - block);
    EXPECT_NE(values.find("\r\n 10601 5\r\n"), std::string::npos) << values;
    if (*c.line)
      EXPECT_NE(values.find(c.line), std::string::npos) << values;
    else
      EXPECT_EQ(values.find(" 10602"), std::string::npos) << values;
    EXPECT_EQ(text.find("\r\nCW 715 10602\r\n") != std::string::npos, !c.spec_file) << text;
  }
  gSpecYears(1) = 0;
  gWsFeedPairs(106).Clear();
  gWorksheetInUse(715) = 0;
  gWorksheetRowCount(715) = 0;
  Erase_Custom_Ws_Record(rec);
}
