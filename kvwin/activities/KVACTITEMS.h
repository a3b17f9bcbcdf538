#pragma once
// Services of the activity tables that the item commands of the activities window call: the allowed
// amount targets (the check-and-remove of an item is Kill_Activity_Item, KVACTKILL.h).
#include "platform/basic/basic.h"

void Update_Allowed_Targets();
