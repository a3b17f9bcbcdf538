#pragma once
// The plan file's state that the reader, the writer and the file commands keep.
#include <string>

#include "platform/basic/basic.h"

extern basic::Int16 gLoadingClientFile;     // a client file is being read
extern std::string gFileFirstLine;          // first line of the file being read
extern std::string gLoadedFileVersionLine;  // version line of the plan being loaded
extern std::string gClientFileName;         // short name of the loaded plan
extern std::string gFilePassword;
extern std::string gClientAddress, gClientSalutation, gClientName;
extern basic::Array1<basic::Int16> gWsDesktopFlags;  // window number -8 to 814
