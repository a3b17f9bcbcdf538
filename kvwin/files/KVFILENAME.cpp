#include "kvwin/files/KVFILENAME.h"

std::string gClientFileName;
std::string gClientName;

std::string Strip_Extension(const std::string& path) {
  size_t dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(0, dot);
}
