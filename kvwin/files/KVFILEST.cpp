#include "kvwin/files/KVFILEST.h"

basic::Int16 gLoadingClientFile = 0;
std::string gFileFirstLine;
std::string gLoadedFileVersionLine;
std::string gClientFileName;
std::string gFilePassword;
std::string gClientAddress, gClientSalutation, gClientName;
basic::Array1<basic::Int16> gWsDesktopFlags{{-8, 814}};
