// Stand-in for the plan change flags of the file commands.

#include "kvwin/files/KVPLANFLAGS.h"

#define KV_STANDIN

KV_STANDIN basic::Int16 gPlanChanged = 0;
KV_STANDIN basic::Int16 gChangedSinceBackup = 0;
