// KV_STANDIN: the plan's change flags, kept by the file commands.
#include "platform/basic/basic.h"

basic::Int16 gPlanChanged = 0;
basic::Int16 gChangedSinceBackup = 0;
