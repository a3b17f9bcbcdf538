// The client file reader over a state specification file.
#include "fuzz/fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzz::Read_Input(data, size, "/fuzz/XX.ST", &gPlainFileMode);
  return 0;
}
