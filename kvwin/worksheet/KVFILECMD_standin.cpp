// KV_STANDIN: the file commands' plan-changed flags, until the file commands define them.
#include "kvwin/worksheet/KVWSSETTINGS.h"

basic::Int16 gPlanChanged = 0;
basic::Int16 gChangedSinceBackup = 0;
