#pragma once
// Tests of this folder that show a fault found and not mended yet. tests/data/roundtrip/pending.txt
// names each ("<test's full name> <what differs>" a line, "#" comments); they are skipped unless
// KV_ROUNDTRIP_PENDING is set, as the fuzz inputs that wait in pending/ are left out of the replay
// until their mend. A test leaves the list with the mend of its fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace roundtrip_pending {

inline std::string Reason() {
  if (std::getenv("KV_ROUNDTRIP_PENDING")) return "";
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!t) return "";
  const std::string name = std::string(t->test_suite_name()) + "." + t->name();
  std::ifstream in(std::string(KV_TEST_SOURCE_DIR) + "/tests/data/roundtrip/pending.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t blank = line.find(' ');
    if (line.substr(0, blank) == name)
      return "a fault not mended yet (tests/data/roundtrip/pending.txt): " +
             (blank == std::string::npos ? std::string() : line.substr(blank + 1));
  }
  return "";
}

}  // namespace roundtrip_pending

// Skips the running test while its fault waits in the pending list.
#define KV_SKIP_IF_PENDING()                                                   \
  do {                                                                         \
    if (const std::string kv_pending = roundtrip_pending::Reason(); !kv_pending.empty()) \
      GTEST_SKIP() << kv_pending;                                              \
  } while (0)
