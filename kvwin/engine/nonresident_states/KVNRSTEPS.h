#pragma once
// What the calculation driver uses of the nonresident state calculation.

#include "platform/basic/basic.h"

// While set, the nonresident calculation rebuilds its list of nonresident states.
extern basic::Int16 gNrStatesChanged;
