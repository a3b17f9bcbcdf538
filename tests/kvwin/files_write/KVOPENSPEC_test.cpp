// The state specifications of a plan just opened: a plan without a resident specification opens
// without one, a plan of a program without state specifications gets the default one, and the nonresident
// worksheets of a plan without a nonresident specification or rows go.
#include "kvwin/files/KVOPENSPEC.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kvversion.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVOLDNOTE.h"
#include "kvwin/files/KVRETRIEVE.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/model/KVWSPATH.h"
#include "tests/kvwin/files_read/reader_fixture.h"
#include "tests/common/sample_plan.h"

namespace {

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class State_Specs_At_Open : public Reader_Fixture {
 protected:
  void SetUp() override {
    Reader_Fixture::SetUp();
    // The issued default specification in the data folder, as the installation leaves it.
    gProgramVersion = KV_PROGRAM_VERSION;
    std::filesystem::copy_file(std::string(KV_TEST_BIN_DIR) + "/KVDEFAUL.ST", gDataDir + "/KVDEFAUL.ST",
                               std::filesystem::copy_options::overwrite_existing);
    if (gDataDir.back() != '/') gDataDir += "/";
  }
  void open(const std::string& first_line, const std::vector<std::string>& values) {
    std::vector<std::string> v = {first_line, "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 2017"};
    v.insert(v.end(), values.begin(), values.end());
    v.insert(v.end(), {"", "EF"});
    read(lines(v));
    ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
    Take_State_Specs_At_Open(0);
  }
};

// A plan of this program without a resident specification is a plan without state tax: message
// 108 says so and how to choose a state (its parameter empty outside the online client's
// start-up), and the resident slot stays empty.
TEST_F(State_Specs_At_Open, APlanWithoutAResidentSpecificationSaysNoStateTaxIsFigured) {
  Activate_Worksheet(" 148");
  open("2017.4S-32 bit", {"RW 101 2 2"});
  ASSERT_EQ(Shown_Message_Log().size(), 1u);
  EXPECT_EQ(Shown_Message_Log()[0], std::make_pair(basic::Int16{108}, std::string("^1")));
  EXPECT_EQ(gSpecYears(1), 0);
  // Without nonresident rows the nonresident worksheet goes with its subworksheets.
  EXPECT_GE(gWorksheetInUse(148), 0);
}

TEST_F(State_Specs_At_Open, APlanOfAProgramWithoutStateSpecificationsGetsTheDefault) {
  for (const char* first : {"2017.4-32 bit"}) {
    SCOPED_TRACE(first);
    gSpecYears(1) = 0;
    gSpecHeaders(1).Ident.clear();
    open(first, {"RW 101 2 2", " 4801 2 2"});
    EXPECT_EQ(count_of(108), 0);
    EXPECT_EQ(gSpecHeaders(1).Ident, "none");
    EXPECT_GT(gSpecYears(1), 0);
    // The resident state choice starts empty again.
    EXPECT_EQ(gCellValues(48, 1, 1), 0);
  }
}

// A plan that names its state's current issue keeps it without a word: no notice that the
// specifications were loaded.
TEST_F(State_Specs_At_Open, APlanWithItsCurrentSpecificationOpensWithoutANotice) {
  for (basic::Int16 w = 1; w <= 190; ++w) {
    if (!Is_Res_Spec_Ws(w)) continue;
    gWorksheetRowCount(w) = 0;
    gWorksheetInUse(w) = 0;
  }
  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/tests/data/files_read/colorado_plan_2026_1.KV", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  read(text.str(), "BRANDT.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  Shown_Message_Log().clear();
  Take_State_Specs_At_Open(0);
  EXPECT_EQ(gSpecFile(1), "CO.ST");
  EXPECT_TRUE(Shown_Message_Log().empty()) << Shown_Message_Log().front().first;
}

// A plan whose state has a newer issue installed takes it and says so once; the notices for
// older files learn that a specification was replaced.
TEST_F(State_Specs_At_Open, ANewerInstalledIssueReplacesThePlansAndIsToldOnce) {
  for (basic::Int16 w = 1; w <= 190; ++w) {
    if (!Is_Res_Spec_Ws(w)) continue;
    gWorksheetRowCount(w) = 0;
    gWorksheetInUse(w) = 0;
  }
  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/tests/data/files_read/colorado_plan_2026_1.KV", std::ios::binary);
  std::ostringstream plan;
  plan << in.rdbuf();
  // The installed issue: the plan's own specification section at issue revision 4 (the plan's is 3).
  const std::string text = plan.str(), header = "SH2026.1S CO08.3 CO.ST CO.ST 1 3 0";
  const size_t from = text.find(header), block = text.find("\r\nSW ", from);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(block, std::string::npos);
  const size_t end = text.find("\r\n\r\n", block);
  ASSERT_NE(end, std::string::npos);
  std::string installed = text.substr(from, end + 4 - from) + "EF\r\n";
  installed.replace(0, header.size(), "SH2026.1S CO08.3 CO.ST CO.ST 1 4 0");
  const std::string program = gDataDir + "program/";
  std::filesystem::create_directories(program);
  std::ofstream(program + "CO.ST", std::ios::binary) << installed;
  const std::string program_before = gProgramDir;
  gProgramDir = program;
  read(text, "BRANDT.KV");
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  Shown_Message_Log().clear();
  Take_State_Specs_At_Open(0);
  gProgramDir = program_before;
  EXPECT_EQ(gSpecHeaders(1).Issue_Revision, 4);
  EXPECT_EQ(count_of(120), 1);
  EXPECT_NE(gSpecReplacedAtOpen, 0);
  // The same plan with its issue current: nothing replaced, nothing told.
  read(text, "BRANDT.KV");
  Shown_Message_Log().clear();
  Take_State_Specs_At_Open(0);
  EXPECT_EQ(count_of(120), 0);
  EXPECT_EQ(gSpecReplacedAtOpen, 0);
}

// A plan opened keeps its own first line, version and revision through the specification files its
// open reads: the newer installed issue of its specification (read whole, or damaged and given
// up) and the default specification that a plan of a program without state specifications takes.
// What looks at them after those reads is about the plan: whether it is a plan of this program
// without a resident specification (message 108, no default taken) and the notices for older files.
TEST_F(State_Specs_At_Open, AnOldPlanKeepsItsVersionThroughTheSpecificationFilesItsOpenReads) {
  auto spec = [](const std::string& header, const std::vector<std::string>& brackets, const std::string& values) {
    std::vector<std::string> v = {header, "SD Test state", "SN 1", "YR 2017", "TY 1", "FS 7"};
    v.insert(v.end(), brackets.begin(), brackets.end());
    v.insert(v.end(), {"", "SW 2017 2"});
    if (!values.empty()) v.push_back(values);
    v.push_back("");
    return v;
  };
  // The issues installed with the program, newer (issue revision 4) than the plans' (3): Illinois
  // with 69/14 at 2 in both years, Oregon with brackets out of order.
  const std::string program = gDataDir + "program/";
  std::filesystem::create_directories(program);
  auto install = [&](const std::string& file, std::vector<std::string> text) {
    text.push_back("EF");
    std::ofstream(program + file, std::ios::binary) << lines(text);
  };
  install("IL.ST", spec("SH2026.1S IL17.3 IL.ST IL.ST 1 4 0", {"10000 2", "0 6"}, " 6914 2 2"));
  install("OR.ST", spec("SH2026.1S OR17.3 OR.ST OR.ST 1 4 0", {"10000 2", "5000 3", "0 6"}, " 6914 2 2"));
  const struct {
    const char* name;
    std::string first_line;
    float version;
    basic::Int16 revision;  // the plan's place in the list of file layouts
    std::vector<std::string> section, rows;
    std::string resident;  // the name of the resident specification after the open
    basic::Int16 notice;   // the notice for older files the open shows, 0 for none
    bool no_state_tax;     // message 108
  } cases[] = {
      // 855: a column with 23/4 and 51/11 (row 9 in the layout of 2013.1) whose resident
      // specification, replaced, has 69/14 at 2.
      {"a 2013.1 plan whose specification the installed issue replaces", "2013.1S-32 bit", 2013.1f, 70,
       spec("SH2013.1S IL17.3 IL.ST IL.ST 1 3 0", {"10000 2", "0 6"}, ""), {" 2304 1000 1000", " 5109 500 500"},
       "IL.ST", 855, false},
      // The damaged issue is given up and the slot cleared: a plan of this program without a
      // resident specification, which figures no state tax and takes no default.
      {"a 2014.4 plan whose specification's installed issue cannot be read", "2014.4S-32 bit", 2014.4f, 76,
       spec("SH2014.4S OR17.3 OR.ST OR.ST 1 3 0", {"10000 2", "0 6"}, ""), {}, "none", 0, true},
      {"a 2013.1 plan of a program without state specifications", "2013.1-32 bit", 2013.1f, 70, {}, {" 4801 2 2"},
       "KVDEFAUL.ST", 0, false},
  };
  const std::string program_before = gProgramDir;
  gProgramDir = program;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> v = {c.first_line, "CY 1 2", "DY 0", "SV 1", "NC 2", "YR 2017"};
    v.insert(v.end(), c.section.begin(), c.section.end());
    v.push_back("RW 101 2 2");
    v.insert(v.end(), c.rows.begin(), c.rows.end());
    v.insert(v.end(), {"", "EF"});
    gFilePath = dir() + "/OLD.KV";
    std::ofstream(gFilePath, std::ios::binary) << lines(v);
    Shown_Message_Log().clear();
    Retrieve_Client_File();
    EXPECT_EQ(gLoadFailed, 0) << parameter_of(600);
    if (gLoadFailed != 0) continue;
    EXPECT_EQ(gFileFirstLine, c.first_line);
    EXPECT_FLOAT_EQ(gFileVersion, c.version);
    EXPECT_EQ(gFileRevision, c.revision);
    EXPECT_EQ(gSpecHeaders(1).Name, c.resident);
    EXPECT_EQ(count_of(108), c.no_state_tax ? 1 : 0);
    for (basic::Int16 n : {855, 893}) {
      EXPECT_EQ(count_of(n), n == c.notice ? 1 : 0) << n;
    }
  }
  gProgramDir = program_before;
}

// A plan that brought no client letter starts from the default letter template of the data folder;
// a plan with a letter of its own keeps it; without a default template nothing changes.
TEST_F(State_Specs_At_Open, APlanWithoutALetterTakesTheDefaultTemplate) {
  {
    std::ofstream out(gDataDir + "KVDEFAUL.KVL", std::ios::binary);
    out << lines({"2017.4S-32 bit KVL", "EK 0", "TP 214 0 0 715 0", "CY 1 2", "DY 0", "SV 1", "YR 2017", "EF",
                  "L0 8", "Template", "L1 6", "Header"});
  }
  open("2017.4S-32 bit", {"RW 101 2 2"});
  EXPECT_EQ(gLetterTexts(0), "Template");
  EXPECT_EQ(gLetterTexts(1), "Header");
  EXPECT_EQ(gFilePath, dir() + "/PLAN.KV");  // the plan's file is still the file
  EXPECT_EQ(gCellValues(1, 1, 2), 2);        // and the plan is the plan

  read(lines({"2017.4S-32 bit", "CY 1 1", "DY 0", "SV 1", "NC 1", "YR 2017", "RW 101 2", "", "EF", "L0 4", "Mine"}));
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  Take_State_Specs_At_Open(0);
  EXPECT_EQ(gLetterTexts(0), "Mine");
  EXPECT_EQ(gLetterTexts(1), "");

  std::filesystem::remove(gDataDir + "KVDEFAUL.KVL");
  open("2017.4S-32 bit", {"RW 101 2 2"});
  EXPECT_EQ(gLetterTexts(0), "");
}

// The shipped default letter template (written by a program without state specifications: no "S"
// in its first line) is read after a plan that brought no letter, as New Client Letter leaves it in
// the data folder. The plan keeps its resident specification and its own version through that
// read, and a save writes the specification again: the reopened plan still figures Oregon tax.
TEST_F(State_Specs_At_Open, TheDefaultLetterReadAtOpenLeavesThePlansSpecificationToItsSave) {
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/letter/KVDEFAUL.KVL", gDataDir + "KVDEFAUL.KVL",
                             std::filesystem::copy_options::overwrite_existing);
  gFilePath = kvtest::Sample_Plan_Copy();
  Retrieve_Client_File();
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_NE(gLetterTexts(0).find("default client letter"), std::string::npos);  // the template was read
  EXPECT_EQ(gSpecHeaders(1).Name, "OR.ST");
  EXPECT_GT(gSpecYears(1), 0);
  EXPECT_FLOAT_EQ(gFileVersion, 2017.4f);  // the plan's version, not the template's
  EXPECT_EQ(gFileFirstLine, "2017.4S-32 bit");
  gProgramVersion = std::string(KV_PROGRAM_VERSION) + "S";  // as the start-up gives it
  const std::string saved = gDataDir + "SAVED.KV";
  gFilePath = saved;
  Write_Client_File();
  ASSERT_EQ(gLastDevError, 0);
  EXPECT_NE(read_text(saved).find("OR.ST"), std::string::npos);
  gFilePath = saved;
  Retrieve_Client_File();
  ASSERT_EQ(gLoadFailed, 0) << parameter_of(600);
  EXPECT_EQ(gSpecHeaders(1).Name, "OR.ST");
  EXPECT_GT(gSpecYears(1), 0);
}

}  // namespace
