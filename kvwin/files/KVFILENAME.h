#pragma once
// Stand-in for the names of the open plan that the main caption shows. The file commands replace
// this file.

#include <string>

#include "kvwin/files/KVFILEST.h"


// The text before the last "." of a path; the path itself when it has none.
std::string Strip_Extension(const std::string& path);
