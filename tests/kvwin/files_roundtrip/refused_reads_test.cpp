// A plan file the program refuses at its last record, after the read has taken in all the others,
// leaves the open plan as it was, every table a client file gives back: given to File Open, and
// given to File Merge. (A refused letter template clears the letter, as its message says; the
// template tests show that the worksheets stay.)
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/plan_tables.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVOPEN.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace refused_reads {


TEST(Refused_Reads, APlanFileRefusedAtItsLastRecordLeavesTheOpenPlanAsItWas) {
  new_program::Start();
  const std::string plans = new_program::Folder() + "/plans/";
  const std::string sample = new_program::Sample_Plan_Text();
  // The sample plan without its end, and a value block of a worksheet no plan has after it.
  const std::string kept = sample.substr(0, sample.rfind("EF\r\n"));
  const std::string damaged_plan = kept + "RW 999 2 2\r\n 99901 1 2\r\n\r\nEF\r\n";
  // The line of the value block that cannot be read: the one after the sample's kept lines.
  const std::string damaged_line = std::to_string(std::count(kept.begin(), kept.end(), '\n') + 1);
  const struct {
    const char* name;
    std::string text;
    void (*command)();
  } cases[] = {
      {"File Open of a damaged plan", damaged_plan, Open_Client_File_Command},
      {"File Merge of a damaged plan", damaged_plan, Merge_Client_File_Command},
  };
  const std::string open_plan = plans + "OPEN.KV";
  std::ofstream(open_plan, std::ios::binary) << sample;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string damaged = plans + "DAMAGED.KV";
    std::ofstream(damaged, std::ios::binary) << c.text;
    const std::string result = new_program::In_New_Program([&]() -> std::string {
      new_program::Open(open_plan);
      if (gClientFile != open_plan) return std::string("#failed\nthe plan did not open\n");
      const std::string before = plan_tables::To_Text(plan_tables::Open_Plan_Tables());
      Shown_Message_Log().clear();
      plan_program::Dialog_Answer() = damaged;
      c.command();
      plan_program::Dialog_Answer().clear();
      const std::string after = plan_tables::To_Text(plan_tables::Open_Plan_Tables());
      return plan_program::Messages_Told() + "#differences\n" +
             plan_tables::Differences(plan_tables::From_Text(before), plan_tables::From_Text(after), "the plan before",
                                      "the plan after", true);
    });
    ASSERT_EQ(new_program::Failure_Of(result), "") << result;
    EXPECT_NE(result.find("600 ^1Worksheets (" + damaged + ")^2Error in line " + damaged_line + "\r\n"), std::string::npos)
        << result;
    EXPECT_EQ(result.substr(result.find("#differences\n") + 13), "") << result;
  }
}

}  // namespace refused_reads
