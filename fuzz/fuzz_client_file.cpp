// The client file reader over a plan file, with the program's row types; the plan read is
// calculated.
#include "fuzz/fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static const bool typed = fuzz::Load_Program_Row_Types();
  (void)typed;
  fuzz::Read_Input(data, size, "/fuzz/PLAN.KV", nullptr);
  return 0;
}
