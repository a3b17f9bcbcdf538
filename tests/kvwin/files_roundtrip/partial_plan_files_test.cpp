// Plan files that hold only part of a plan, opened with File Open in a new program: the plan
// opened and saved with Save As is the plan File Open of the saved file gives in another new
// program, and opened after another plan, it is saved by File Save under its own name, never into
// the file of the plan open before it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/plan_tables.h"
#include "kvwin/files/KVSAVE.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

struct Partial_Plan {
  const char* name;
  const char* text;
};

const Partial_Plan kPartialPlans[] = {
    // Custom subworksheets and nothing before them: the first subworksheet empties the open plan,
    // and the plan is laid out and named as any plan read.
    {"SubworksheetOnly",
     "2017.4S-32 bit\r\nTP 214 0 0 715 1\r\nCW 715 2310\r\n 0 100,Bank\r\n 0 200,Broker\r\n 1,Total\r\nEF\r\n"},
    // An older file's activities block that holds no activity, and an item block: its item names
    // an activity the file does not hold, which no window shows and the writer does not write.
    {"ItemWithoutActivities",
     "2005.1S-32 bit\r\nCN Older Plan\r\nDY 0\r\nSV 1\r\nNC 2\r\nYR 2005\r\nPA\r\nPI 9000 1 1 1 Duplex\r\n"
     " 9001 4000 4200\r\n\r\nRW 101 2 2\r\n 301 100 200\r\n\r\nEF\r\n"},
};

std::string Write_Partial_Plan(const Partial_Plan& p) {
  const std::string path = new_program::Folder() + "/plans/" + p.name + ".KV";
  std::ofstream(path, std::ios::binary) << p.text;
  return path;
}

std::string Sample_Plan_Path() { return std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV"; }

TEST(Partial_Plan_Files, SavedAndOpenedAgainTheyAreThePlanOpened) {
  new_program::Start();
  for (const Partial_Plan& p : kPartialPlans) {
    SCOPED_TRACE(p.name);
    const std::string path = Write_Partial_Plan(p);
    const std::string saved = new_program::Folder() + "/plans/" + p.name + "-SAVED.KV";
    const std::string opened = new_program::In_New_Program([&] {
      new_program::Open(path);
      new_program::Save_As(saved);
      return new_program::Tables_Text();
    });
    ASSERT_EQ(new_program::Failure_Of(opened), "");
    const std::string reopened = new_program::In_New_Program([&] {
      new_program::Open(saved);
      return new_program::Tables_Text();
    });
    ASSERT_EQ(new_program::Failure_Of(reopened), "");
    EXPECT_EQ(plan_tables::Differences(plan_tables::From_Text(opened), plan_tables::From_Text(reopened),
                                       "the plan opened", "the plan reopened", true),
              "");
  }
}

// The client's own file opened, then the partial file: File Save writes the partial file's plan
// into the partial file, and the client's file keeps its plan.
TEST(Partial_Plan_Files, FileSaveWritesTheFileOpenedNotThePlanBeforeIt) {
  new_program::Start();
  const std::string client = new_program::Folder() + "/plans/Client.KV";
  const std::string sample = new_program::File_Text(Sample_Plan_Path());
  for (const Partial_Plan& p : kPartialPlans) {
    SCOPED_TRACE(p.name);
    std::ofstream(client, std::ios::binary) << sample;
    const std::string path = Write_Partial_Plan(p);
    const std::string seen = new_program::In_New_Program([&] {
      new_program::Open(client);
      new_program::Open(path);
      Save_Client_File();
      return gClientFileName;
    });
    ASSERT_EQ(new_program::Failure_Of(seen), "");
    EXPECT_EQ(seen, std::string(p.name) + ".KV");
    EXPECT_EQ(new_program::File_Text(client), sample) << "the client's file was written over";
    EXPECT_NE(new_program::File_Text(path), p.text) << "the file opened was not saved";
  }
}

}  // namespace
