// No automatic backup of a plan half read: File > Open of a plan whose read stops at a bad line,
// its question up for minutes (counted by the program's own minute timer), begins no backup; the
// timer runs again after the open.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVBACKUP.h"
#include "kvwin/files/KVFILECMD.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

std::string Plan_With(const std::string& first_line, const std::string& record) {
  return first_line + "\r\nCN Waiting Read\r\nCY 1 1\r\nDY 0\r\nSV 1\r\nNC 1\r\nYR 2017\r\n" + record + "\r\nEF\r\n";
}

TEST(Read_Waits, NoBackupBeginsWhileAReadWaitsOnTheLinePrompt) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/WAITING.KV";
  std::ofstream(path, std::ios::binary) << Plan_With("2017.4S-32 bit", "DC 5");
  const std::string outcome = new_program::In_New_Program([&]() -> std::string {
    Set_Backup_Interval(1);
    // The messages shown as boxes; the line prompt stays up for three minutes, then Yes.
    Record_Shown_Messages(false);
    int backups_while_up = -1;
    Message_Ui_Hooks().standard_box = [&](const std::string& text, const std::string&, basic::Int32) -> basic::Int16 {
      if (text.find("The cents setting") == std::string::npos) return 1;
      const int before = gAutoBackupCalls;
      for (int minute = 0; minute < 3; ++minute) Auto_Save_Timer_Tick();
      backups_while_up = gAutoBackupCalls - before;
      return 6;
    };
    new_program::Open(path);
    if (gClientFile != path) return std::string("#failed\nthe plan did not open\n");
    return "backups while the question was up: " + std::to_string(backups_while_up) + "; after the open: " +
           (gBackupTimerEnabled ? "the timer runs" : "the timer is off");
  });
  EXPECT_EQ(outcome, "backups while the question was up: 0; after the open: the timer runs");
}

}  // namespace
