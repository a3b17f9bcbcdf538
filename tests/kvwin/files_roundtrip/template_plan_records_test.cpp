// A letter template opened over a plan with Open Letter Template changes the letter only. A
// damaged template that holds the records of a plan's worksheets (a custom subworksheet block,
// a value block, a specification section, an activity) is refused with a message that names the
// record, and the plan's worksheets stay as they were: such a record put its rows into the open
// plan, and a value block or an activity emptied the plan first.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/letter/KVLETCMD.h"
#include "kvwin/model/KVCELLS.h"
#include "tests/kvwin/files_roundtrip/reopened_plan.h"

namespace template_plan_records {

// The plan's worksheets: cells, row types, row counts and custom subworksheets, the in-use code of
// each worksheet, the activities and the specifications' years.
std::string Worksheet_Tables() {
  std::string text = plan_tables::To_Text(reopened_plan::Picked(
      plan_tables::To_Text(plan_tables::Open_Plan_Tables()),
      {"gCellValues", "gRowTypes", "gWorksheetRowCount", "gCustomWsRecords", "gActivityCount", "gSpecYears"}));
  text += "#in use\n";
  for (basic::Int16 w = 1; w <= gLastCustomWs; ++w)
    if (gWorksheetInUse(w) != 0) text += std::to_string(w) + " " + std::to_string(gWorksheetInUse(w)) + "\n";
  return text;
}

TEST(Template_Plan_Records, ATemplateHoldingAPlansWorksheetRecordsIsRefusedAndThePlanStays) {
  new_program::Start();
  const std::string plans = new_program::Folder() + "/plans/";
  const std::string sample = std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV";
  const std::string head = "2017.4S-32 bit KVL\r\nEK 0\r\nTP 214 0 0 715 0\r\nCY 1 1\r\nDY 0\r\nSV 1\r\nYR 2017\r\n";
  const struct {
    const char* name;
    const char* tag;
    std::string records;
  } cases[] = {
      {"a custom subworksheet block", "CW", "CW 715 715\r\n 0 500,Rent\r\n"},
      {"a value block", "RW", "RW 101 3\r\n\r\n"},
      {"a specification section", "SH", "SH2017.4S CA17.3 CA.ST CA.ST 1 0 0\r\nSD California\r\nSW 2017 1\r\n\r\n"},
      {"an activity", "IA", "IA\r\nRental\r\n 1 1 1 1 1 1 1,\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string damaged = plans + "DAMAGED.KVL";
    std::ofstream(damaged, std::ios::binary) << head + "MP 0\r\n" + c.records + "EF\r\n";
    const std::string result = new_program::In_New_Program([&]() -> std::string {
      new_program::Open(sample);
      if (gClientFile != sample) return std::string("#failed\nthe sample plan did not open\n");
      const std::string before = Worksheet_Tables();
      Shown_Message_Log().clear();
      plan_program::Dialog_Answer() = damaged;
      Open_Letter_Template();
      plan_program::Dialog_Answer().clear();
      std::string told;
      for (const auto& [number, parameter] : Shown_Message_Log())
        if (number == 600) told += parameter;
      const std::string differences =
          plan_tables::Differences(plan_tables::From_Text(before), plan_tables::From_Text(Worksheet_Tables()),
                                   "the plan before", "the plan after", true);
      return "refused " + std::to_string(!told.empty()) + "\n" + told + "\n#differences\n" + differences;
    });
    ASSERT_EQ(new_program::Failure_Of(result), "") << result;
    EXPECT_EQ(result.substr(0, result.find('\n')), "refused 1") << result;
    EXPECT_NE(result.find(std::string("A letter template holds no ") + c.tag + " record"), std::string::npos) << result;
    EXPECT_EQ(result.substr(result.find("#differences\n") + 13), "");
  }
}

}  // namespace template_plan_records
