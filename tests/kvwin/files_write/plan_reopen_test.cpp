// A plan opened after another is the plan a program just started opens: nothing of the plan open
// before it stays in the tables or in the file saved next.
#include <gtest/gtest.h>

#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kvwin/files/KVCRYPT.h"
#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/KVNEWCLI.h"
#include "kvwin/files/KVOPEN.h"
#include "kvwin/files/KVRETRIEVE.h"
#include "kvwin/files/KVSAVE.h"
#include "kvwin/files/KVWRITE.h"
#include "kvwin/model/KVNOTES.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/files_read/sample_plan_fixture.h"

namespace {

using basic::Int16;

// Another client's plan: one case of 2017 with a wage, no state specification of its own.
const char* const kOtherPlan =
    "2017.4S-32 bit\r\nTP 214 0 0 715 0\r\nCNRiley Other\r\nCY 1 1\r\nDY 0\r\nSV 1\r\nNC 1\r\nYR 2017\r\n"
    "RW 101 1\r\n 311 64000\r\n\r\nEF\r\n";

class Plan_Reopen : public Sample_Plan_Fixture {
 protected:
  void SetUp() override {
    Sample_Plan_Fixture::SetUp();
    Reset_File_Commands();
    Install_File_Command_Services();
    Header_Key_Source() = [] { return basic::Int32{2718281}; };
    Plan_Key_Limits_In_Use() = {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    gProgramVersion = "2017.4S";
    gInitialized = -1;
    File_Name_Dialog_Hook() = [this](Int16, File_Dialog_Settings& s, Int16, std::string&, Int16& cancelled) -> basic::Int32 {
      cancelled = chosen_.empty() ? -1 : 0;
      s.file_name = chosen_;
      return 0;
    };
    std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", path("SAMPLE.KV"));
    std::ofstream(path("OTHER.KV"), std::ios::binary) << kOtherPlan;
  }
  void TearDown() override {
    File_Name_Dialog_Hook() = nullptr;
    Reset_Save_Commands();
    gInitialized = 0;
    Reset_File_Commands();
    Sample_Plan_Fixture::TearDown();
  }
  // The program's Open command on the file, the plan open before it not saved.
  void open(const std::string& name) {
    chosen_ = path(name);
    Shown_Message_Answer() = 7;
    Open_Client_File_Command();
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    ASSERT_EQ(gClientFile, path(name));
  }
  // The open plan as the program's writer saves it.
  std::string saved() {
    const std::string keep = gFilePath;
    gFilePath = path("SAVED.KV");
    Write_Client_File();
    gFilePath = keep;
    std::ifstream in(path("SAVED.KV"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  struct Tables {
    basic::Array3<double> cells;
    basic::Array2<Int16> row_types;
    basic::Array1<Int16> in_use, row_counts;
    basic::Array2<Int16> sched_years;
    std::string spec, client, file;
    size_t notes = 0;
    void take(Plan_Reopen& t) {
      cells = gCellValues;
      row_types = gRowTypes;
      in_use = gWorksheetInUse;
      row_counts = gWorksheetRowCount;
      sched_years = gSchedYear;
      spec = gSpecHeaders(1).Ident;
      client = gClientName;
      notes = static_cast<size_t>(Notes_Upper());
      file = t.saved();
    }
  };
  // Where two stores differ first, as "worksheet, row, column".
  static std::string first_difference(const basic::Array3<double>& a) {
    for (Int16 w = 1; w <= 190; ++w)
      for (Int16 r = 1; r <= 127; ++r)
        for (Int16 c = 1; c <= 40; ++c)
          if (a(w, r, c) != gCellValues(w, r, c))
            return std::to_string(w) + ", " + std::to_string(r) + ", " + std::to_string(c) + ": " +
                   std::to_string(gCellValues(w, r, c)) + " for " + std::to_string(a(w, r, c));
    return "";
  }
  std::string chosen_;
};

TEST_F(Plan_Reopen, APlanOpenedAfterTheSampleIsThePlanANewProgramOpens) {
  // The other client's plan in a program just started.
  open("OTHER.KV");
  Tables fresh;
  fresh.take(*this);
  ASSERT_EQ(fresh.client, "Riley Other");
  // The sample's Oregon specification fills rows of the resident specification worksheets
  // (worksheet 79 row 12 holds 2,155 in 2016, its first year) that the other plan's file does not
  // mention.
  open("SAMPLE.KV");
  ASSERT_EQ(gCellValues(79, 12, 1), 2155);
  open("OTHER.KV");
  Tables after;
  after.take(*this);
  EXPECT_EQ(after.client, fresh.client);
  EXPECT_EQ(first_difference(fresh.cells), "");
  EXPECT_TRUE(after.row_types.storage() == fresh.row_types.storage());
  EXPECT_TRUE(after.in_use.storage() == fresh.in_use.storage());
  EXPECT_TRUE(after.row_counts.storage() == fresh.row_counts.storage());
  EXPECT_TRUE(after.sched_years.storage() == fresh.sched_years.storage());
  EXPECT_EQ(after.spec, fresh.spec);
  EXPECT_EQ(after.notes, fresh.notes);
  // And nothing of the sample is saved with the other client's file.
  EXPECT_EQ(after.file, fresh.file);
}

}  // namespace
