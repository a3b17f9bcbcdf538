// The fuzz corpus replayed: every seed and every input that once made a reader fail is read
// again, and none may make a reader fault or reach the error reporter. As in the fuzz targets,
// what the client file reader takes is written, read again and written once more, and the two
// written texts are the same.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVFILEIO.h"
#include "fuzz/link_frames_input.h"
#include "fuzz/protected_plan_input.h"
#include "fuzz/reader_roundtrip.h"
#include "fuzz/settings_file_input.h"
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
  int tries_ = 0;
};

TEST_F(Fuzz_Replay, ReaderTargets) {
  struct Target {
    const char* name;
    const char* file;
    basic::Int16* mode;
  } targets[] = {{"client_file", "PLAN.KV", nullptr},
                 {"letter_template", "LETTER.KVL", &gReadingTemplate},
                 {"state_spec", "XX.ST", &gPlainFileMode}};
  for (const auto& t : targets) {
    const auto files = Corpus(t.name);
    EXPECT_FALSE(files.empty()) << t.name;
    for (const auto& f : files) {
      SCOPED_TRACE(f);
      const int faults = gReaderFaults;
      tries_ = 0;
      if (t.mode) *t.mode = basic::True;
      read(Bytes(f), t.file);
      if (t.mode) *t.mode = 0;
      EXPECT_EQ(gReaderFaults, faults) << gBadLineText;
      EXPECT_EQ(reports(), 0);
      EXPECT_EQ(gLoadingClientFile, 0);
      // A file the reader refuses as damaged (its bad-file exit) says where and what is wrong.
      if (gLoadFailed == 1) {
        EXPECT_NE(basic::Trim(gBadFileText), "");
        EXPECT_NE(basic::Trim(gBadLineText), "") << gBadFileText;
      }
      // Refused, or of the other kind (a template read as a plan, message 278): nothing was read.
      if (gLoadFailed != 0 || gFileRefused != 0 || shown(278)) continue;
      const std::string problem = fuzz::Write_Read_Write(t.mode, [&](const std::string& text) {
        tries_ = 0;
        if (t.mode) *t.mode = basic::True;
        read(text, t.file);
        if (t.mode) *t.mode = 0;
      });
      EXPECT_EQ(problem, "");
      EXPECT_EQ(gReaderFaults, faults) << gBadLineText;
    }
  }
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

// These loaders refuse a damaged file through the error reporter (the program cannot run without
// them); a replay shows that they get through every input and leave the tests' files closed.
TEST_F(Fuzz_Replay, MessageAndCaptionFileLoaders) {
  for (const auto& f : Corpus("message_file")) {
    SCOPED_TRACE(f);
    gMessageFile = f;
    Load_Message_File();
    Reset_File_IO();
    gProgramEnded = 0;
    gReportingError = 0;
  }
  for (const auto& f : Corpus("caption_file")) {
    SCOPED_TRACE(f);
    gCaptionFile = f;
    Load_Row_Caption_File();
    Reset_File_IO();
    gProgramEnded = 0;
    gReportingError = 0;
  }
}

}  // namespace
