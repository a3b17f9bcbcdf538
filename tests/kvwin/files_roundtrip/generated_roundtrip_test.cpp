// Generated plans, saved and opened again: from each seed a plan is built as a preparer builds it
// (fuzz/plan_generator.h), saved with Save As in that program, and the file opened with File Open
// in a new program. The plan opened must be the plan saved: every table a client file gives back,
// and the tax of every column, the same. Each seed that once found a fault is a test of its own
// (tests/data/roundtrip/seeds.txt), named after the fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "fuzz/plan_generator.h"
#include "tests/kvwin/files_roundtrip/new_program.h"
#include "tests/kvwin/files_roundtrip/pending.h"

namespace {

using new_program::In_New_Program;

// The seeds kept because they once found a fault: "<seed> <test name> [edition]" a line, "#"
// comments; the edition of the generator's steps the seed was found with, 1 unless given.
struct Kept_Seed {
  std::uint32_t seed = 0;
  std::string name;
  int edition = 1;
};
void PrintTo(const Kept_Seed& k, std::ostream* out) { *out << "seed " << k.seed; }
std::vector<Kept_Seed> Kept_Seeds() {
  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/tests/data/roundtrip/seeds.txt");
  std::vector<Kept_Seed> seeds;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Kept_Seed k;
    fields >> k.seed >> k.name;
    if (!(fields >> k.edition)) k.edition = 1;
    seeds.push_back(k);
  }
  return seeds;
}

// How many generated plans a run takes: KV_ROUNDTRIP_SEEDS, else 200.
int Seed_Count() {
  const char* n = std::getenv("KV_ROUNDTRIP_SEEDS");
  return n ? std::atoi(n) : 200;
}

// How many failing seeds are shown in full: KV_ROUNDTRIP_SHOWN, else 5.
int Failures_Shown() {
  const char* n = std::getenv("KV_ROUNDTRIP_SHOWN");
  return n ? std::atoi(n) : 5;
}

// One seed's plan: built and saved in one new program, opened in another. "" when they agree, else
// what the preparer did and where the plans differ.
std::string Round_Trip(const std::string& name, const std::function<plan_generator::Choices()>& make_choices) {
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/" + name + ".KV";
  // The built plan's text: the steps taken, a line "#tables", then its tables.
  const std::string built = In_New_Program([&] {
    plan_generator::Choices choices = make_choices();
    std::string text;
    for (const std::string& s : plan_generator::Build_Plan(choices)) text += "  " + s + "\n";
    new_program::Save_As(path);
    return text + "#tables\n" + new_program::Tables_Text();
  });
  const std::string reopened = In_New_Program([&] {
    new_program::Open(path);
    return new_program::Tables_Text();
  });
  const size_t split = built.find("#tables\n");
  // KV_ROUNDTRIP_KEEP names a folder that takes both plans' tables of every seed, to compare by hand.
  if (const char* keep = std::getenv("KV_ROUNDTRIP_KEEP")) {
    std::ofstream(std::string(keep) + "/" + name + ".saved") << built;
    std::ofstream(std::string(keep) + "/" + name + ".reopened") << reopened;
    std::filesystem::copy_file(path, std::string(keep) + "/" + name + ".KV", std::filesystem::copy_options::overwrite_existing);
  }
  const std::string steps = built.substr(0, split);
  std::string problem = new_program::Failure_Of(built);
  if (!problem.empty()) return "building the plan failed: " + problem + "steps:\n" + steps;
  problem = new_program::Failure_Of(reopened);
  if (!problem.empty()) return "opening the saved plan failed: " + problem + "steps:\n" + steps;
  const std::string differences =
      plan_tables::Differences(plan_tables::From_Text(built.substr(split + 8)), plan_tables::From_Text(reopened),
                               "the plan saved", "the plan reopened", true);
  if (differences.empty()) return "";
  return differences + "steps:\n" + steps;
}

// Each kept seed is a test of its own, named after the fault it found.
class Kept_Seeds_Test : public ::testing::TestWithParam<Kept_Seed> {};

TEST_P(Kept_Seeds_Test, ThePlanSavedIsThePlanOpenedInANewProgram) {
  KV_SKIP_IF_PENDING();
  const Kept_Seed& k = GetParam();
  EXPECT_EQ(Round_Trip("KEPT" + std::to_string(k.seed), [&k] { return plan_generator::Choices(k.seed, k.edition); }), "")
      << "seed " << k.seed;
}

INSTANTIATE_TEST_SUITE_P(Generated_Plans, Kept_Seeds_Test, ::testing::ValuesIn(Kept_Seeds()),
                         [](const auto& info) { return info.param.name + "_" + std::to_string(info.param.seed); });

// The seeds of a run: KV_ROUNDTRIP_SEEDS of them from KV_ROUNDTRIP_FROM on.
TEST(Generated_Plans, EachPlanSavedIsThePlanOpenedInANewProgram) {
  KV_SKIP_IF_PENDING();
  std::vector<std::uint32_t> seeds;
  // KV_ROUNDTRIP_FROM: the first seed of the run (1 unless set).
  const char* from = std::getenv("KV_ROUNDTRIP_FROM");
  const int first = from ? std::atoi(from) : 1, count = Seed_Count();
  for (int s = first; s < first + count; ++s) seeds.push_back(static_cast<std::uint32_t>(s));
  // A seed kept with the generator's present edition is a test of its own (skipped while its fault
  // waits for its mend): the run passes over it.
  std::vector<std::uint32_t> own_tests;
  for (const Kept_Seed& k : Kept_Seeds())
    if (k.edition == plan_generator::kLatestEdition) own_tests.push_back(k.seed);
  int failed = 0;
  for (std::uint32_t seed : seeds) {
    if (std::find(own_tests.begin(), own_tests.end(), seed) != own_tests.end()) continue;
    const std::string problem =
        Round_Trip(std::to_string(seed), [seed] { return plan_generator::Choices(seed); });
    if (problem.empty()) continue;
    if (++failed <= Failures_Shown()) ADD_FAILURE() << "seed " << seed << ":\n" << problem;
  }
  EXPECT_EQ(failed, 0) << "of " << seeds.size() << " generated plans";
}

// The fuzz target's corpus (tests/data/fuzz/plan_roundtrip: its seeds and every input that once
// failed), each input's bytes choosing the steps as in the target.
TEST(Generated_Plans, TheFuzzCorpusPlansSavedAreThePlansOpened) {
  KV_SKIP_IF_PENDING();
  std::vector<std::filesystem::path> inputs;
  for (const char* part : {"seeds", "crashes"}) {
    const std::filesystem::path dir = std::filesystem::path(KV_TEST_SOURCE_DIR) / "tests/data/fuzz/plan_roundtrip" / part;
    if (!std::filesystem::exists(dir)) continue;
    for (const auto& e : std::filesystem::directory_iterator(dir)) inputs.push_back(e.path());
  }
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty());
  for (const std::filesystem::path& input : inputs) {
    std::ifstream in(input, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string problem = Round_Trip("FUZZ_" + input.filename().string(), [&bytes] {
      return plan_generator::Choices(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    });
    EXPECT_EQ(problem, "") << input.filename().string();
  }
}

}  // namespace

namespace {

// The plan a new program starts with, saved at once and opened again.
TEST(Generated_Plans, TheNewPlanSavedIsThePlanOpened) {
  KV_SKIP_IF_PENDING();
  new_program::Start();
  const std::string path = new_program::Folder() + "/plans/NEW.KV";
  const std::string built = In_New_Program([&] {
    new_program::Save_As(path);
    return new_program::Tables_Text();
  });
  const std::string reopened = In_New_Program([&] {
    new_program::Open(path);
    return new_program::Tables_Text();
  });
  if (const char* keep = std::getenv("KV_ROUNDTRIP_KEEP")) {
    std::ofstream(std::string(keep) + "/new.saved") << built;
    std::ofstream(std::string(keep) + "/new.reopened") << reopened;
  }
  EXPECT_EQ(plan_tables::Differences(plan_tables::From_Text(built), plan_tables::From_Text(reopened), "the plan saved",
                                     "the plan reopened", true),
            "");
  // The new plan has the default resident specification: its file brings it back, without the
  // notice of a plan that holds none (108).
  for (const plan_tables::Table& t : plan_tables::From_Text(reopened))
    if (t.name == "messages")
      for (const std::string& l : t.lines) EXPECT_NE(l.rfind("108 ", 0), 0u) << l;
}

}  // namespace
