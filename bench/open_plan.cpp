// Opening a plan: the bundled sample read by the client file reader into a started program, over
// and over, each read starting from the plan open before it. A file refused at its last line puts
// the open plan back. What a read costs should follow the plan read, not the size of the tables.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/bench_plan.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVRECORD.h"
#include "kvwin/model/KVRESET.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVMSGFILE.h"

namespace {

std::string Sample_Text() {
  std::ifstream in(std::string(KV_SOURCE_DIR) + "/data/samples/SAMPLE.KV", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program's tables as at start-up, with the shipped message and caption files.
bool Start_Program(benchmark::State& state) {
  Reset_Bench_Tables();
  gMessageFile = Bench_Program_Folder() + "/KVWINMSG.RND";
  Load_Message_File();
  gCaptionFile = Bench_Program_Folder() + "/KVCAP.RND";
  Load_Row_Caption_File();
  static const std::string folder = [] {
    std::string t = (std::filesystem::temp_directory_path() / "kvbenchXXXXXX").string();
    return std::string(mkdtemp(t.data()));
  }();
  gDataDir = folder + "/";
  gFilePath = folder + "/SAMPLE.KV";
  gUserId = "KV";
  gPlainFileMode = gReadingTemplate = 0;
  Reset_Client_Reader();
  Reset_Plan_Data();
  Read_Client_File_Bytes(Sample_Text());
  if (gLoadFailed != 0) {
    state.SkipWithError("the sample plan was not read");
    return false;
  }
  return true;
}

void BM_Open_Sample_Plan(benchmark::State& state) {
  if (!Start_Program(state)) return;
  const std::string text = Sample_Text();
  for (auto _ : state) {
    Read_Client_File_Bytes(text);
    benchmark::DoNotOptimize(gCellValues(1, 1, 1));
  }
  if (gLoadFailed != 0) state.SkipWithError("the sample plan was not read");
}
BENCHMARK(BM_Open_Sample_Plan)->Unit(benchmark::kMillisecond);

// The sample with a bad last line: read to its end, refused, and the open plan put back.
void BM_Refuse_Damaged_Plan(benchmark::State& state) {
  if (!Start_Program(state)) return;
  std::string text = Sample_Text();
  text.insert(text.rfind("EF\r\n"), "ZZ 1\r\n");
  for (auto _ : state) {
    Read_Client_File_Bytes(text);
    benchmark::DoNotOptimize(gCellValues(1, 1, 1));
  }
  if (gLoadFailed == 0) state.SkipWithError("the damaged plan was not refused");
}
BENCHMARK(BM_Refuse_Damaged_Plan)->Unit(benchmark::kMillisecond);

}  // namespace
