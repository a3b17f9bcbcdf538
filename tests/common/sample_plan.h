#pragma once
// The bundled sample plan copied into this test process's own folder, for a test that opens it
// through the program's open: that open takes the plan's lock beside the file, and other test
// programs running at the same time open the sample too, so the bundled file itself would be
// found open in another copy of the program.

#include <filesystem>
#include <string>

#include "tests/common/temp_dir.h"

namespace kvtest {

inline std::string Sample_Plan_Copy() {
  const std::string copy = Temp_Dir() + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", copy,
                             std::filesystem::copy_options::overwrite_existing);
  return copy;
}

}  // namespace kvtest
