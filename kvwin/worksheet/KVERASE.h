#pragma once
// The Erase command's core and the clearing of the plan's data for Erase and New Client.

#include "platform/basic/basic.h"

// kind 2 with ask 0 clears the whole plan without a question (New Client File).
void Erase_Plan(basic::Int16 kind, basic::Int16& done, basic::Int16& cancelled, basic::Int16 ask);
// Clears the plan's data; gives up the lock file this copy holds.
void Reset_Plan_For_Erase();
