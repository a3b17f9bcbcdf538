#pragma once
// One fuzz input through the client file reader, as the kind of file that the path and the mode
// flag name: the reader keeps no plan, asks once for a password (then the prompt is cancelled),
// and a run-time error caught inside the reader stops the run, since a check is missing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <typeinfo>

#include <dlfcn.h>
#include <sanitizer/asan_interface.h>

#include "fuzz/fuzz_setup.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"

// Every run-time error raised inside a reader is a missing check, and the reader catches it far
// from where it was raised: the stack at the raise is printed before the exception leaves.
extern "C" [[noreturn]] void __cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
  using Throw = void (*)(void*, std::type_info*, void (*)(void*));
  static const auto real = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
  if (*type == typeid(basic::RuntimeError)) {
    std::fprintf(stderr, "raised: %s\n", static_cast<basic::RuntimeError*>(object)->what());
    __sanitizer_print_stack_trace();
  }
  __asan_handle_no_return();
  real(object, type, destroy);
  __builtin_unreachable();
}

namespace fuzz {

// mode: the reader's flag for this kind of file (gReadingTemplate, gPlainFileMode), or none.
inline void Read_Input(const std::uint8_t* data, size_t size, const char* path, basic::Int16* mode) {
  Start_Model();
  gReaderKeepsPlan = 0;
  Client_Reader_Hooks().reset_plan_data = [] {};
  Reset_For_Next_Input();
  gFilePassword.clear();
  static int tries = 0;
  tries = 0;
  Client_Reader_Hooks().ask_password = [] { return tries++ == 0 ? std::string("fuzz") : std::string(); };
  gFilePath = path;
  if (mode) *mode = -1;
  const int faults = gReaderFaults;
  Read_Client_File_Bytes(std::string_view(reinterpret_cast<const char*>(data), size));
  gReadingTemplate = 0;
  gPlainFileMode = 0;
  if (gReaderFaults != faults) {
    std::fprintf(stderr, "reader fault: %s\n", gBadLineText.c_str());
    std::abort();
  }
  End_Input();
}

}  // namespace fuzz
