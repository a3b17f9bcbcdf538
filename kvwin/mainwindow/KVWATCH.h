#pragma once
// The watch list: up to 10 watched cells, each row x 256 + worksheet (0 = empty); shown as
// worksheet -5.

#include "platform/basic/basic.h"

extern basic::Array1<basic::Int16> gWatchList;  // 1-10
extern basic::Int16 gWatchCount;

void Reset_Watch_List();
