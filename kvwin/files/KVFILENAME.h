#pragma once
// Stand-in for the file-name helper of the client file reader that the main caption uses. The
// client file reader replaces this file.

#include <string>

// The text before the last "." of a path; the path itself when it has none.
std::string Strip_Extension(const std::string& path);
