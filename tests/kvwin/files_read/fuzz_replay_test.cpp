// The fuzz corpus replayed: every seed and every input that once made a reader fail is read
// again, and none may make a reader fault or reach the error reporter. As in the fuzz targets,
// what the client file reader takes is written, read again and written once more, and the two
// written texts are the same; each input is read into the plan the targets hold open
// (fuzz/open_plan.h), and a refused input leaves that plan as it was; each read of a written text
// starts from the targets' own reset between inputs (a letter template or a specification from the
// open plan again). A plan read is calculated, as the program
// calculates every plan it opens, and its calculation reaches the error reporter no more than its
// read. An input reads the same after any other: the reset between inputs leaves nothing of the
// one before.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVFILEIO.h"
#include "fuzz/fuzz_setup.h"
#include "fuzz/open_plan.h"
#include "fuzz/plan_tables.h"
#include "fuzz/link_frames_input.h"
#include "fuzz/protected_plan_input.h"
#include "fuzz/reader_roundtrip.h"
#include "fuzz/settings_file_input.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "tests/kvwin/files_read/reader_fixture.h"

namespace {

std::vector<std::string> Corpus(const std::string& target) {
  std::vector<std::string> files;
  for (const char* part : {"seeds", "crashes"}) {
    std::filesystem::path dir = std::filesystem::path(KV_TEST_SOURCE_DIR) / "tests/data/fuzz" / target / part;
    if (!std::filesystem::exists(dir)) continue;
    for (auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Fuzz_Replay : public Reader_Fixture {
 protected:
  void SetUp() override {
    Reader_Fixture::SetUp();
    gProgramVersion = "2017.4S";
    Client_Reader_Hooks().ask_password = [this] { return tries_++ == 0 ? std::string("fuzz") : std::string(); };
    Header_Key_Source() = [] { return basic::Int32{1234567}; };
  }
  void TearDown() override {
    Header_Key_Source() = Draw_Header_Key;
    Reader_Fixture::TearDown();
  }
  void Replay_Reader_Target(const char* name, const char* file, basic::Int16* mode);
  void Read_After_Another(const char* name, const char* file, basic::Int16* mode);
  // One input read as the target reads it, from the reset or over the open plan; both mode flags
  // cleared after the read.
  void Read_As_Target(const std::string& bytes, const char* file, basic::Int16* mode, bool reset_first) {
    if (reset_first) fuzz::Reset_For_Next_Input();
    gFilePassword.clear();
    tries_ = 0;
    if (mode) *mode = basic::True;
    read(bytes, file);
    gReadingTemplate = gPlainFileMode = 0;
  }
  // The plan the targets hold open, read afresh.
  plan_tables::Tables Open_The_Plan() {
    tries_ = 0;
    return fuzz::Open_The_Plan();
  }
  int tries_ = 0;
};

// One reader target's inputs, each read as the target reads it: into the plan the targets hold
// open, without a password of an input before, with the target's mode flag, both flags cleared
// after the read. Each target's inputs start from a program of their own, as the target's process.
void Fuzz_Replay::Replay_Reader_Target(const char* name, const char* file, basic::Int16* mode) {
  const auto files = Corpus(name);
  EXPECT_FALSE(files.empty()) << name;
  // The written text is read from the plan's data emptied when it is a plan, and into the same
  // open plan when it is a letter template or a specification.
  auto read_as_target = [&](const std::string& bytes) {
    if (mode) Open_The_Plan();
    Read_As_Target(bytes, file, mode, mode == nullptr);
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f);
    const int faults = gReaderFaults;
    const plan_tables::Tables before = Open_The_Plan();
    Read_As_Target(Bytes(f), file, mode, false);
    EXPECT_EQ(gReaderFaults, faults) << gBadLineText;
    EXPECT_EQ(reports(), 0);
    EXPECT_EQ(gLoadingClientFile, 0);
    // A file the reader refuses as damaged (its bad-file exit) says where and what is wrong.
    if (gLoadFailed == 1) {
      EXPECT_NE(basic::Trim(gBadFileText), "");
      EXPECT_NE(basic::Trim(gBadLineText), "") << gBadFileText;
    }
    // Refused, or of the other kind (a template read as a plan, message 278): nothing was read,
    // and the open plan is as it was.
    if (fuzz::Read_Refused(shown(278))) {
      EXPECT_EQ(fuzz::Refused_Read_Changes(before), "");
      continue;
    }
    const std::string problem = fuzz::Write_Read_Write(mode, read_as_target);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(gReaderFaults, faults) << gBadLineText;
    EXPECT_EQ(reports(), 0) << "in the round trip";
    if (mode == nullptr && gLoadFailed == 0 && gFileRefused == 0) {
      Run_Calculation();
      EXPECT_EQ(reports(), 0) << "in the calculation of the plan read: " << (boxes_.empty() ? "" : boxes_.back());
      // A reported error does not keep the next input's from being reported.
      boxes_.clear();
      gReportingError = 0;
    }
  }
}

// What one input leaves after the targets read it: the open plan's tables and, when the input was
// taken, what the writer writes of it; a plan read is calculated first, as the targets calculate
// it.
std::string Left_By_Read(basic::Int16* mode, bool refused) {
  if (!refused && mode == nullptr) Run_Calculation();
  std::string left = plan_tables::To_Text(plan_tables::Open_Plan_Tables());
  if (!refused) left += fuzz::Written_Text(mode);
  return left;
}

// Each input of a target read after the targets' reset that followed the same input, and after the
// reset that followed another (the next in the corpus): the reset leaves nothing of the input
// before (a letter template or a specification is read into the plan that is open, and starts no
// new plan of its own), so that both reads leave the same.
void Fuzz_Replay::Read_After_Another(const char* name, const char* file, basic::Int16* mode) {
  const auto files = Corpus(name);
  ASSERT_GT(files.size(), 1u) << name;
  auto read_after = [&](const std::string& first, const std::string& then) {
    Read_As_Target(Bytes(first), file, mode, true);
    if (mode == nullptr && !fuzz::Read_Refused(shown(278))) Run_Calculation();
    Read_As_Target(Bytes(then), file, mode, true);
    const std::string left = Left_By_Read(mode, fuzz::Read_Refused(shown(278)));
    boxes_.clear();
    gReportingError = 0;
    return left;
  };
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]);
    const std::string& other = files[(i + 1) % files.size()];
    const std::string after_itself = read_after(files[i], files[i]);
    const std::string after_other = read_after(other, files[i]);
    if (after_itself == after_other) continue;
    const plan_tables::Tables a = plan_tables::From_Text(after_itself), b = plan_tables::From_Text(after_other);
    const std::string tables = plan_tables::Differences(a, b, "after itself", "after " + other);
    ADD_FAILURE() << (tables.empty() ? "the written text differs" : tables);
  }
}

TEST_F(Fuzz_Replay, ClientFileTarget) {
  // The program's row types (the shipped captions) and federal rate schedules, as at start-up.
  gCaptionFile = std::string(KV_TEST_BIN_DIR) + "/KVCAP.RND";
  Load_Row_Caption_File();
  Reset_Plan_Data();
  plan_state::Capture_New_Plan();
  Initialize_Fed_Brackets();
  Replay_Reader_Target("client_file", "PLAN.KV", nullptr);
}

TEST_F(Fuzz_Replay, LetterTemplateTarget) {
  Replay_Reader_Target("letter_template", "LETTER.KVL", &gReadingTemplate);
}

TEST_F(Fuzz_Replay, StateSpecTarget) { Replay_Reader_Target("state_spec", "XX.ST", &gPlainFileMode); }

TEST_F(Fuzz_Replay, ClientFileInputReadsTheSameAfterAnother) {
  gCaptionFile = std::string(KV_TEST_BIN_DIR) + "/KVCAP.RND";
  Load_Row_Caption_File();
  Reset_Plan_Data();
  plan_state::Capture_New_Plan();
  Initialize_Fed_Brackets();
  Read_After_Another("client_file", "PLAN.KV", nullptr);
}

TEST_F(Fuzz_Replay, LetterTemplateInputReadsTheSameAfterAnother) {
  Read_After_Another("letter_template", "LETTER.KVL", &gReadingTemplate);
}

TEST_F(Fuzz_Replay, StateSpecInputReadsTheSameAfterAnother) {
  Read_After_Another("state_spec", "XX.ST", &gPlainFileMode);
}

// The protected-plan and settings-file targets: no input opens a protected plan that the writer did
// not write, and none makes the settings reader fault.
TEST_F(Fuzz_Replay, ProtectedPlanAndSettingsFileTargets) {
  const auto plans = Corpus("protected_plan");
  EXPECT_FALSE(plans.empty());
  for (const auto& f : plans) {
    SCOPED_TRACE(f);
    const std::string bytes = Bytes(f);
    EXPECT_TRUE(fuzz::Protected_Plan_Input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
  const auto settings = Corpus("settings_file");
  EXPECT_FALSE(settings.empty());
  for (const auto& f : settings) {
    SCOPED_TRACE(f);
    const std::string bytes = Bytes(f);
    fuzz::Settings_File_Input(path("KV.INI"), bytes.data(), bytes.size());
    EXPECT_EQ(reports(), 0);
  }
}

// The link transport target: no input makes the program's link server fault, reach the error
// reporter or answer with anything but whole frames.
TEST_F(Fuzz_Replay, LinkFramesTarget) {
  const auto inputs = Corpus("link_frames");
  EXPECT_FALSE(inputs.empty());
  for (const auto& f : inputs) {
    SCOPED_TRACE(f);
    const std::string bytes = Bytes(f);
    const int before = reports();
    EXPECT_TRUE(fuzz::Link_Frames_Input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(reports(), before) << (boxes_.empty() ? "" : boxes_.back());
  }
  Stop_DDE_Server();
  dde::Reset_Links();
}

// The program cannot run without these files: every input of their loaders' corpus is a damaged
// file, and each is refused with a message that says so and ends the program, as at its start;
// none may fault.
TEST_F(Fuzz_Replay, MessageAndCaptionFileLoaders) {
  struct Loader {
    const char* target;
    std::string* file;
    void (*load)();
  } loaders[] = {{"message_file", &gMessageFile, Load_Message_File},
                 {"caption_file", &gCaptionFile, Load_Row_Caption_File}};
  // The message file's own boxes, shown before there are messages to show.
  std::vector<std::string> plain;
  struct Kept_Box {
    decltype(Message_Ui_Hooks().standard_box) box = Message_Ui_Hooks().standard_box;
    ~Kept_Box() { Message_Ui_Hooks().standard_box = box; }
  } kept;
  Message_Ui_Hooks().standard_box = [&plain](const std::string& text, const std::string&, basic::Int32) {
    plain.push_back(text);
    return static_cast<basic::Int16>(ansOK);
  };
  for (const auto& loader : loaders) {
    const auto corpus = Corpus(loader.target);
    ASSERT_FALSE(corpus.empty()) << loader.target;
    for (const auto& f : corpus) {
      SCOPED_TRACE(f);
      boxes_.clear();
      plain.clear();
      events_.clear();
      *loader.file = f;
      loader.load();
      for (const auto& box : boxes_) plain.push_back(box.substr(box.find('|') + 1));
      ASSERT_FALSE(plain.empty());
      EXPECT_FALSE(basic::Trim(plain.front()).empty());
      EXPECT_NE(std::find(events_.begin(), events_.end(), "end"), events_.end());
      if (loader.load == Load_Message_File) Reset_Message_File();
      Reset_File_IO();
      gProgramEnded = 0;
      gReportingError = 0;
    }
  }
  // The tests' own message file back, for the reader's later messages.
  gMessageFile = std::string(KV_TEST_BIN_DIR) + "/KVWINMSG.RND";
  Load_Message_File();
}

}  // namespace
