#pragma once
// The change flags of the open plan that the file commands keep.

#include "platform/basic/basic.h"

extern basic::Int16 gPlanChanged;         // changed since it was last saved
extern basic::Int16 gChangedSinceBackup;  // changed since the last automatic backup
