// The link transport's frames and items, as another program of the user sends them to the
// program's link server.
#include <cstdlib>

#include "fuzz/fuzz_setup.h"
#include "fuzz/link_frames_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzz::Start_Model();
  if (!fuzz::Link_Frames_Input(data, size)) std::abort();  // the server sent something that is no frame
  fuzz::End_Input();
  return 0;
}
