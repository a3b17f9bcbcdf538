// Plan files of older versions opened with File Open, saved with Save As and opened again in a
// new program: the plan saved is the plan reopened, table by table, and what the older file held
// is in the plan saved.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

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
    // A 1993 file of one activity with two items, the second without a Type: an Other Ordinary
    // item, saved with its amounts.
    {"ItemWithoutType",
     "1993-32 bit\r\nCN Older Plan\r\nDY 0\r\nSV 1\r\nNC 2\r\nYR 1993\r\n"
     "PA 1 2 1 1 2 1 _Rental duplex\r\n\r\nPI 9000 1 1 1 Roof\r\n 9001 500 600\r\n\r\n"
     "PI 9100 1 0 1 Gutters\r\n 9101 300 400\r\n\r\nEF\r\n",
     nullptr, "Gutters"},
};

// A 1993 file of one passive activity with `items` items, each with an amount row: the item
// headers name item worksheets 90 on, and item k's amounts are 100 k and 200 k.
std::string Activity_With_Items(int items) {
  std::string text = "1993-32 bit\r\nCN Older Plan\r\nDY 0\r\nSV 1\r\nNC 2\r\nYR 1993\r\n"
                     "PA 1 2 1 1 2 1 1 _Rental duplex\r\n\r\n";
  for (int k = 1; k <= items; ++k) {
    const std::string ws = std::to_string(89 + k);
    text += "PI " + ws + "00 1 1 1 Unit" + std::to_string(k) + "\r\n " + ws + "01 " + std::to_string(100 * k) + " " +
            std::to_string(200 * k) + "\r\n\r\n";
  }
  return text + "EF\r\n";
}

std::string Test_Data(const char* path) { return new_program::File_Text(std::string(KV_TEST_SOURCE_DIR) + "/" + path); }

TEST(Older_Files, SavedAndOpenedAgainTheyAreThePlanSaved) {
  new_program::Start();
  // An activity holds at most 12 items: one of 12 is taken whole.
  const std::string twelve_items = Activity_With_Items(12);
  std::vector<Older_File> files(std::begin(kOlderFiles), std::end(kOlderFiles));
  files.push_back({"ActivityOfTwelveItems", twelve_items.c_str(), nullptr, "Unit12"});
  for (const Older_File& f : files) {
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

// An older file whose activity holds 13 items, which no plan can hold (the activities block a plan
// is saved in takes 12 an activity): File Open refuses it as damaged and says so, naming the line
// of the 13th item, and the plan open before stays as it was. (Taken, it was saved as a plan that
// File Open then refused.)
TEST(Older_Files, AnActivityOfThirteenItemsIsRefusedAndThePlanOpenStays) {
  new_program::Start();
  const std::string before = new_program::Folder() + "/plans/Before.KV";
  const std::string older = new_program::Folder() + "/plans/ThirteenItems.KV";
  std::ofstream(before, std::ios::binary) << Activity_With_Items(2);
  std::ofstream(older, std::ios::binary) << Activity_With_Items(13);
  const std::string text = new_program::In_New_Program([&] {
    new_program::Open(before);
    const std::string open_before = plan_tables::To_Text(plan_tables::Open_Plan_Tables());
    Shown_Message_Log().clear();
    new_program::Open(older);
    const std::string open_after = plan_tables::To_Text(plan_tables::Open_Plan_Tables());
    return std::string(open_before == open_after ? "the plan stays\n" : "the plan changed\n") +
           plan_program::Messages_Told();
  });
  ASSERT_EQ(new_program::Failure_Of(text), "");
  EXPECT_NE(text.find("the plan stays\n"), std::string::npos) << text;
  // The 13th item's header is line 45 of the file.
  EXPECT_NE(text.find("\n600 ^1Worksheets ("), std::string::npos) << text;
  EXPECT_NE(text.find("Error in line 45\r\nThe activity records of the file are damaged"), std::string::npos) << text;
}

}  // namespace
