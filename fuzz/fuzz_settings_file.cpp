// The settings file reader over any file.
#include <fstream>

#include "fuzz/fuzz_setup.h"
#include "platform/profile/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static const std::string path = fuzz::Temp_Path("KV.INI");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  (void)profile::Get_String("Setup", "Data_Dir", "", path);
  (void)profile::Get_Int("Calculations", "Digits", 8, path);
  (void)profile::Has_Key("Prints", "Underline", path);
  return 0;
}
