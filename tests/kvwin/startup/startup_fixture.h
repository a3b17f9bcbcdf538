#pragma once
// The common fixture with the message side reset: plain boxes are recorded ("title|text|style")
// and answered from a queue (OK when it is empty), nothing is shown.
#include <deque>

#include "kvversion.h"

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/KVMSGBOX.h"
#include "kvwin/common/KVTITLES.h"
#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/startup/KVMSGFILE.h"
#include "tests/kvwin/common/common_fixture.h"
#include "tests/tools/tool_runner.h"

class Startup_Fixture : public Common_Fixture {
 protected:
  void SetUp() override {
    Common_Fixture::SetUp();
    Reset_Message_File();
    Reset_Message_State();
    Reset_Message_Ui();
    Reset_Message_Box_State();
    Reset_Main_Window_State();
    Reset_Busy_Cursor();
    Reset_Window_Titles();
    Reset_Row_Captions();
    gShutDownCalls = 0;
    Message_Ui_Hooks().standard_box = [this](const std::string& text, const std::string& title, basic::Int32 style) {
      plain_boxes_.push_back(title + "|" + text + "|" + std::to_string(style));
      if (answers_.empty()) return static_cast<basic::Int16>(ansOK);
      basic::Int16 a = answers_.front();
      answers_.pop_front();
      return a;
    };
  }
  void TearDown() override {
    Reset_Message_Ui();
    Reset_Message_State();
    Reset_Message_File();
    Common_Fixture::TearDown();
  }
  // Compiles message sources (name, text) with the message compiler into the temporary folder.
  std::string compile_messages(const std::vector<std::pair<std::string, std::string>>& sources,
                               const std::string& version = KV_PROGRAM_VERSION) {
    std::vector<std::string> args = {"--version", version, "--out", path("KVWINMSG.RND")};
    for (const auto& [name, text] : sources) {
      write_all(path(name), text);
      args.push_back(path(name));
    }
    Tool_Result r = Run_Tool("kvmsgc", args, path("errors.txt"));
    EXPECT_EQ(r.exit_code, 0) << r.errors;
    return path("KVWINMSG.RND");
  }
  // A plan to open: the bundled sample plan when the source tree has one, else a one-line file
  // (which the open routine's stand-in takes as a plan), copied to `target`.
  static void write_plan(const std::string& target) {
    const std::string sample = std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV";
    if (std::filesystem::exists(sample)) std::filesystem::copy_file(sample, target, std::filesystem::copy_options::overwrite_existing);
    else write_all(target, "plan");
  }
  bool ended() const {
    return std::find(events_.begin(), events_.end(), "end") != events_.end();
  }

  std::vector<std::string> plain_boxes_;
  std::deque<basic::Int16> answers_;
};
