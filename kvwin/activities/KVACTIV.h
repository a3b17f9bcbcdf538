#pragma once
// Individual activities: the current activity and the counts other areas read.

#include "platform/basic/basic.h"

extern basic::Int16 gCurrentActivity;    // 1 to 500, 0 when none
extern basic::Int16 gActivityCount;      // 0 to 500
extern basic::Int16 gActivityItemCount;  // activity item slots in use

void Reset_Activity_State();
