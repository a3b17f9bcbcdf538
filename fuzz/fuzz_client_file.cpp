// The client file reader over a plan file.
#include "fuzz/fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzz::Read_Input(data, size, "/fuzz/PLAN.KV", nullptr);
  return 0;
}
