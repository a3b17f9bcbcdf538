// Plan files of older versions opened with File Open, saved with Save As and opened again in a
// new program: the plan saved is the plan reopened, table by table, and what the older file held
// is in the plan saved.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/plan_tables.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

struct Older_File {
  const char* name;
  const char* text;       // the file, or
  const char* test_data;  // a file of the test data
  const char* kept;       // a text the saved plan's tables hold ("" none)
};

const Older_File kOlderFiles[] = {
    // Files of programs without state specifications: the open gives the plan the default
    // resident specification with the state worksheets it sets up, as a new plan has them and as
    // the saved file brings them back.
    {"WagesOf1993", "1993-32 bit\r\nCN Older Plan\r\nDY 0\r\nSV 1\r\nNC 2\r\nYR 1993\r\nRW 101 2 2\r\n 301 100 200\r\n\r\nEF\r\n",
     nullptr, "Older Plan"},
    {"WagesOf2016_1",
     "2016.1-32 bit\r\nCN Older Plan\r\nDY 0\r\nSV 1\r\nNC 2\r\nYR 2016\r\nRW 101 2 2\r\n 301 100 200\r\n\r\nEF\r\n", nullptr,
     "Older Plan"},
    // Only a specification's values block, which a program of that version cannot have written:
    // it is dropped, and the file is a plan of no values, laid out and calculated as one.
    {"SpecificationValuesOf1997_2", "1997.2-32 bit\r\nSW 5404 1 11 1440\r\n\r\nEF\r\n", nullptr, ""},
    {"SpecificationValuesOf1997_2WithSettings", nullptr,
     "tests/data/fuzz/client_file/crashes/spec-block-of-an-older-file-written-as-four-columns-of-one-case-and-year", ""},
    // The activities block of a 1993 file numbered its one activity 7, with an item of activity 7:
    // the plan's first activity, with its type flags, its description and its item.
    {"ActivityNumberedSeven",
     "1993-32 bit\r\nCN Older Plan\r\nDY 0\r\nSV 1\r\nNC 2\r\nYR 1993\r\n"
     "PA 7 2 1 1 2 1 1 _Rental duplex\r\n\r\nPI 9000 7 1 1 Duplex\r\n 9001 4000 4200\r\n\r\nEF\r\n",
     nullptr, "Duplex"},
    // The same with the item naming activity 1, which the file does not hold: the item goes, the
    // passive activity stays and gets its first item.
    {"ItemOfNoActivity",
     "1993-32 bit\r\nCN Older Plan\r\nDY 0\r\nSV 1\r\nNC 2\r\nYR 1993\r\n"
     "PA 7 2 1 1 2 1 1 _Rental duplex\r\n\r\nPI 9000 1 1 1 Duplex\r\n 9001 4000 4200\r\n\r\nEF\r\n",
     nullptr, "Rental duplex"},
};

std::string Test_Data(const char* path) {
  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Older_Files, SavedAndOpenedAgainTheyAreThePlanSaved) {
  new_program::Start();
  for (const Older_File& f : kOlderFiles) {
    SCOPED_TRACE(f.name);
    const std::string older = new_program::Folder() + "/plans/" + f.name + ".KV";
    const std::string text = f.text ? std::string(f.text) : Test_Data(f.test_data);
    ASSERT_NE(text, "");
    std::ofstream(older, std::ios::binary) << text;
    const std::string saved = new_program::Folder() + "/plans/" + f.name + "-SAVED.KV";
    const std::string built = new_program::In_New_Program([&] {
      new_program::Open(older);
      new_program::Save_As(saved);
      return new_program::Tables_Text();
    });
    ASSERT_EQ(new_program::Failure_Of(built), "");
    if (*f.kept) EXPECT_NE(built.find(f.kept), std::string::npos) << built;
    const std::string reopened = new_program::In_New_Program([&] {
      new_program::Open(saved);
      return new_program::Tables_Text();
    });
    ASSERT_EQ(new_program::Failure_Of(reopened), "");
    EXPECT_EQ(plan_tables::Differences(plan_tables::From_Text(built), plan_tables::From_Text(reopened),
                                       "the plan saved", "the plan reopened", true),
              "");
  }
}

}  // namespace
