#pragma once
// The online integration library, offline: there is no online service on this system, so no
// connection is ever made. GetMruEntry leaves the buffer as it is (an empty text) and SignOut does
// nothing.

#include <string>

#include "platform/basic/basic.h"

namespace integration {
// Fills buffer (size bytes) with the NUL-terminated menu text of recent-files entry 1 to 4.
void GetMruEntry(basic::Int32 handle, basic::Int16 entry, std::string& buffer, basic::Int32 size);
void SignOut(basic::Int32 handle);
}  // namespace integration
