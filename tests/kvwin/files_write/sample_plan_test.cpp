// The bundled sample plan data/samples/SAMPLE.KV is written by the program's own writer from the
// plan built here. This test keeps the bundled file in step with the writer: it fails when they
// differ. Run scripts/make-sample.sh to write the file again (KV_WRITE_SAMPLE=1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "kvversion.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/model/KVSTATES.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "tests/kvwin/files_write/writer_fixture.h"

namespace {

class SamplePlan : public Writer_Fixture {
 protected:
  // A married couple filing jointly with two children, two cases over 2016 to 2018. Case 2 sells
  // more stock in 2017. Amounts are made up for the sample.
  void build() {
    gCaptionFile = std::string(KV_TEST_BIN_DIR) + "/KVCAP.RND";
    Load_Row_Caption_File();
    plan(2, 3, 2016);
    gDataLayout = 0;
    gAnalysisType = 1;
    gCentsOption = 0;
    gDollarDigits = 9;
    gInflationRate = 0.025;
    gClientName = "Jordan and Casey Whitlock";
    gClientSalutation = "Jordan and Casey";
    gClientAddress = "41 Larkspur Lane\r\nMaple Falls, OR 97000";
    gCaseTitles(1) = "As Planned";
    gCaseTitles(2) = "Sell Fund Shares in 2017";
    gWorksheetInUse(kFederalWs) = -1;  // as for every new plan
    // The graph's type and style as a new plan takes them from an empty settings file (3-D stacked
    // vertical bars with labels); no series is chosen yet, so the graph window asks for its data.
    gGraphType = 4;
    gGraphStyle(0) = 2;
    gGraphStyle(1) = -1;
    Activate_Standard_Worksheets();
    for (const char* ws : {" 9", " 6", " 24", " 7"}) Activate_Worksheet(ws);
    struct Entry {
      basic::Int16 ws, row;
      double years[3];  // the same in both cases unless the case-2 table says otherwise
    } entries[] = {
        {1, 1, {2, 2, 2}},                    // filing status: married filing jointly
        {1, 2, {4, 4, 4}},                    // exemptions: the couple and two children
        {9, 1, {98500, 101000, 104000}},      // wages, taxpayer
        {9, 7, {62000, 63500, 65000}},        // wages, spouse
        {9, 21, {14200, 14600, 15000}},       // federal tax withheld, taxpayer
        {9, 32, {7400, 7600, 7800}},          // federal tax withheld, spouse
        {6, 2, {1250, 1310, 1375}},           // taxable interest (the bank's 1099-INT)
        {6, 6, {3400, 3550, 3700}},           // qualified dividends
        {92, 1, {4200, 5000, 5500}},          // long-term capital gain (rate groups worksheet)
        {24, 3, {18000, 21000, 24000}},       // self-employment income, taxpayer
        {7, 9, {4800, 5000, 5200}},           // charitable contributions
        {7, 10, {9600, 9900, 10200}},         // state and local income taxes
        {7, 18, {6200, 6350, 6500}},          // real estate taxes
    };
    for (const Entry& e : entries)
      for (basic::Int16 c = 1; c <= 6; ++c) Put_Cell_Value(e.ws, e.row, c, e.years[(c - 1) % 3]);
    Put_Cell_Value(92, 1, 5, 38000.0);  // case 2, 2017: the larger sale
    // The couple lives in Oregon: the issued Oregon specification, filing jointly with four
    // exemption credits, the Oregon standard deduction and the federal tax subtraction.
    Read_Resident_Spec("OR.ST");
    for (const char* ws : {" 48", " 49", " 59", " 62", " 51"}) Activate_Worksheet(ws);
    for (basic::Int16 c = 1; c <= 6; ++c) {
      Put_Cell_Value(48, 1, c, 2.0);
      Put_Cell_Value(49, 1, c, 4.0);
    }
  }
  // Reads an issued specification from beside the program into the resident slot, as the Choose
  // state specification dialog does.
  static void Read_Resident_Spec(const std::string& name) {
    gFilePath = std::string(KV_TEST_BIN_DIR) + "/" + name;
    for (basic::Int16 w = 1; w <= 190; ++w)
      if (Is_Res_Spec_Ws(w) && gWorksheetInUse(w) == 0) gWorksheetInUse(w) = 1;
    Reset_Client_Reader();
    // The issued specifications carry the version of the program they come with.
    const std::string plan_version = gProgramVersion;
    gProgramVersion = KV_PROGRAM_VERSION;
    gPlainFileMode = basic::True;
    Read_Client_File();
    gPlainFileMode = 0;
    gProgramVersion = plan_version;
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    ASSERT_GT(gSpecYears(1), 0) << gFilePath;
    Setup_State_Worksheets();
  }
  void TearDown() override {
    Reset_State_Spec_Tables();
    Reset_Client_Reader();
    Writer_Fixture::TearDown();
  }
  std::string sample_path() const { return std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV"; }
};

}  // namespace

TEST_F(SamplePlan, TheBundledSampleIsWhatTheWriterWritesForThisPlan) {
  build();
  const char* write = std::getenv("KV_WRITE_SAMPLE");
  if (write != nullptr && std::string(write) == "1") {
    std::filesystem::create_directories(std::filesystem::path(sample_path()).parent_path());
    gFilePath = sample_path();
    Write_Client_File();
    ASSERT_EQ(gLastDevError, 0);
  }
  const std::string text = Client_File_Text();
  EXPECT_EQ(read_all(sample_path()), text) << "run scripts/make-sample.sh";
  // The amounts entered are in it, in the value lines of their worksheets.
  for (const char* line : {" 901 98500 101000 104000 98500 101000 104000", " 9201 4200 5000 5500 4200 38000 5500",
                           " 2403 18000 21000 24000 18000 21000 24000", " 602 1250 1310 1375 1250 1310 1375"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // The Oregon specification travels with the plan.
  EXPECT_NE(text.find("\r\nSH"), std::string::npos);
  EXPECT_NE(text.find("OR.ST"), std::string::npos);
}
