#include "kvwin/files/KVFILENAME.h"

// gClientFileName and gClientName are kept with the plan file state (KVFILEST).

std::string Strip_Extension(const std::string& path) {
  size_t dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(0, dot);
}
