#pragma once
// The printed form of a parameterized test's case, which the test runner makes part of the test's
// name: the case's own description, letters and digits kept and every other character as '_'. A
// name made so stays the same from build to build, where the bytes of a case that holds pointers
// (its texts, its functions) carry addresses that change with every build.
#include <cctype>
#include <ostream>
#include <string>

inline void Print_Case_Name(const std::string& description, std::ostream* os) {
  for (const char ch : description) *os << (std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
}
