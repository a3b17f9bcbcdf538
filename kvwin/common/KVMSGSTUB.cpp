// Stand-in for the main caption rebuild that the recent-files code asks for (weak; the real
// definition replaces it). The numbered messages themselves are in KVMSG.
#include "kvwin/common/KVMSGSTUB.h"

int gMainCaptionRebuilds = 0;
__attribute__((weak)) void Set_Main_Caption(basic::Int16) { ++gMainCaptionRebuilds; }
__attribute__((weak)) basic::Int16 gDontRepeatMsg338 = 0;
