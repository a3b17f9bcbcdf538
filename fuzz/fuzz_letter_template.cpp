// The client file reader over a letter template.
#include "fuzz/fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzz::Read_Input(data, size, "/fuzz/LETTER.KVL", &gReadingTemplate);
  return 0;
}
