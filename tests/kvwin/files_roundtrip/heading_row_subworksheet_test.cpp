// A plan of this layout saved while a blank line between a worksheet's groups still took entries
// may hold a custom subworksheet under that line. The line shows nothing now: File Open takes the
// plan without the subworksheet (and one hung under it), reads every other record as before, and
// names the worksheet among those whose lines were skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/plan_tables.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVOPEN.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace heading_row_subworksheet {

// The sample plan (six columns) with `blocks` before its end.
std::string Sample_With(const std::string& blocks) {
  const std::string sample = new_program::Sample_Plan_Text();
  const size_t end = sample.rfind("EF\r\n");
  return sample.substr(0, end) + blocks + sample.substr(end);
}

// The open plan's tables once `path` is opened in a new program, with the messages shown.
std::string Opened(const std::string& path) {
  return new_program::In_New_Program([&]() -> std::string {
    Shown_Message_Log().clear();
    new_program::Open(path);
    if (gClientFile != path) return "#failed\nthe plan did not open\n" + plan_program::Messages_Told();
    return plan_tables::To_Text(plan_tables::Open_Plan_Tables()) + "#told\n" + plan_program::Messages_Told() +
           "#title\n" + reader::Worksheet_Title_Or_Number(22) + "\n";
  });
}

TEST(Heading_Row_Subworksheet, ASubworksheetUnderARowThatIsNowABlankLineGoesAndThePlanOpens) {
  new_program::Start();
  const std::string plans = new_program::Folder() + "/plans/";
  // A subworksheet under an entry row (worksheet 23 row 10), read as it always was.
  const std::string kept = "CW 717 2310\r\n 0 100 200 300 100 200 300,Bank\r\n 1,Total\r\n";
  // Row 8 of worksheet 22 is a blank line between its groups now. A subworksheet hangs under it,
  // a deeper one under that one's first row; both go with their rows and amounts.
  const std::string dropped = "CW 715 2208\r\n 2,Rent\r\n 0 40 50 60 40 50 60,Repairs\r\n 1,Total\r\n"
                              "CW 716 71501\r\n 0 500 600 700 500 600 700,Part\r\n 1,Total\r\n";
  // The same name in two folders: the plan's name is the same either way.
  std::filesystem::create_directories(plans + "without");
  std::filesystem::create_directories(plans + "with");
  const std::string without = plans + "without/RENTS.KV", with = plans + "with/RENTS.KV";
  std::ofstream(without, std::ios::binary) << Sample_With(kept);
  std::ofstream(with, std::ios::binary) << Sample_With(dropped + kept);

  const std::string plain = Opened(without), opened = Opened(with);
  ASSERT_EQ(new_program::Failure_Of(plain), "") << plain;
  ASSERT_EQ(new_program::Failure_Of(opened), "") << opened;
  const auto tables = [](const std::string& text) { return plan_tables::From_Text(text.substr(0, text.find("#told\n"))); };
  ASSERT_NE(plain.find("Bank"), std::string::npos) << plain;  // the subworksheet under the entry row
  // Every table as the plan without the two subworksheets has it: nothing of them is left.
  EXPECT_EQ(plan_tables::Differences(tables(plain), tables(opened), "the plan without them", "the plan with them", true), "");
  // The preparer is told, worksheet 22 named once.
  const std::string title = opened.substr(opened.find("#title\n") + 7);
  const std::string told = opened.substr(opened.find("#told\n"), opened.find("#title\n") - opened.find("#told\n"));
  EXPECT_NE(told.find("529 ^1\t" + title.substr(0, title.size() - 1) + "\r\n\n"), std::string::npos) << told;
  EXPECT_EQ(plain.find("\n529 "), std::string::npos) << plain;
}

}  // namespace heading_row_subworksheet
