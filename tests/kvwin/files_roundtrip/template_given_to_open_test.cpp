// A file File Open turns away at its first line leaves the open plan as it was, with its name, its
// worksheet windows, every table, its password and its own version: a letter template (message
// 278, before anything of it is read) and a plan of a newer version than this program's (206).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fuzz/plan_generator.h"
#include "kvwin/common/KVWINDOW.h"
#include "tests/kvwin/files_roundtrip/new_program.h"

namespace {

using new_program::In_New_Program;

TEST(Template_Given_To_Open, AFileTurnedAwayAtItsFirstLineLeavesTheOpenPlanAsItWas) {
  new_program::Start();
  const std::string letter = new_program::Folder() + "/plans/LETTER.KVL";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/letter/KVDEFAUL.KVL", letter,
                             std::filesystem::copy_options::overwrite_existing);
  const std::string newer = new_program::Folder() + "/plans/NEWER.KV";
  std::ofstream(newer, std::ios::binary) << "2099.1S-32 bit\r\nCN Next Client\r\nEF\r\n";
  const struct {
    const char* name;
    std::string path;
    basic::Int16 message;
  } cases[] = {
      {"a letter template", letter, 278},
      {"a plan of a newer version", newer, 206},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string plan = new_program::Folder() + "/plans/TURNED_AWAY.KV";
    const std::string result = In_New_Program([&] {
      using namespace plan_generator;
      new_program::Save_As(plan);
      // The plan is protected, as Protect Client File leaves it.
      gFilePassword = "Larkspur&41";
      gEnableFilePassword = basic::True;
      const std::string first_line = gFileFirstLine;
      // An amount typed on the charitable contributions worksheet after the save, its window open.
      if (!Open_Window(13)) return std::string("#failed\nworksheet 13 did not open\n");
      Go(2, 1);
      Type("500{ENTER}");
      if (gPlanChanged == 0) return std::string("#failed\nthe typed amount did not change the plan\n");
      // File Open asks first whether to save the changes; its No (the answer given) lets them go.
      gPlanChanged = gChangedSinceBackup = 0;
      // The tables, without the messages told (the open tells one).
      auto tables = [] {
        const std::string t = new_program::Tables_Text();
        return t.substr(0, t.find("#messages told"));
      };
      const std::string before = tables();
      Shown_Message_Log().clear();
      new_program::Open(c.path);
      std::string failed;
      bool told = false;
      for (const auto& m : Shown_Message_Log()) told = told || m.first == c.message;
      if (!told) failed += "message " + std::to_string(c.message) + " was not shown\n";
      if (gClientFile != plan) failed += "the plan is named " + gClientFile + "\n";
      basic::Int16 slot = 0;
      Find_Ws_Window(13, slot);
      if (slot == 0) failed += "the window of worksheet 13 was closed\n";
      if (tables() != before) failed += "the plan's tables changed\n";
      if (gFilePassword != "Larkspur&41" || gEnableFilePassword == 0)
        failed += "the plan's password is [" + gFilePassword + "]\n";
      if (gFileFirstLine != first_line) failed += "the plan's first line is [" + gFileFirstLine + "]\n";
      return failed.empty() ? std::string() : "#failed\n" + failed;
    });
    EXPECT_EQ(new_program::Failure_Of(result), "");
  }
}

}  // namespace
