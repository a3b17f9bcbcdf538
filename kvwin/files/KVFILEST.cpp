#include "kvwin/files/KVFILEST.h"
#include "kvwin/common/KVPLANSTATE.h"

basic::Int16 gLoadingClientFile = 0;
KV_WORKING_STATE(gLoadingClientFile);
std::string gFileFirstLine;
KV_WORKING_STATE(gFileFirstLine);
std::string gLoadedFileVersionLine;
KV_PLAN_STATE(gLoadedFileVersionLine);
std::string gClientFileName;
KV_PLAN_STATE(gClientFileName);
std::string gFilePassword;
KV_PLAN_STATE(gFilePassword);
std::string gClientAddress, gClientSalutation, gClientName;
KV_PLAN_STATE(gClientAddress, gClientName, gClientSalutation);
basic::Array1<basic::Int16> gWsDesktopFlags{{-8, 814}};
KV_PLAN_STATE(gWsDesktopFlags);
