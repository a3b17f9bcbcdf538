// The client file reader over a state specification file.
#include "fuzz/fuzz_setup.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/files/KVFILEST.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  fuzz::Start_Model();
  gReaderKeepsPlan = 0;
  Client_Reader_Hooks().reset_plan_data = [] {};
  fuzz::Reset_For_Next_Input();
  gFilePassword.clear();
  // One try with a password, then the prompt is cancelled.
  static int tries = 0;
  tries = 0;
  Client_Reader_Hooks().ask_password = [] { return tries++ == 0 ? std::string("fuzz") : std::string(); };
  gFilePath = "/fuzz/XX.ST";
  gPlainFileMode = -1;
  const int faults = gReaderFaults;
  Read_Client_File_Bytes(std::string_view(reinterpret_cast<const char*>(data), size));
  gReadingTemplate = 0;
  gPlainFileMode = 0;
  if (gReaderFaults != faults) {
    // A run-time error inside the reader: a check is missing.
    std::fprintf(stderr, "reader fault: %s\n", gBadLineText.c_str());
    std::abort();
  }
  fuzz::End_Input();
  return 0;
}
