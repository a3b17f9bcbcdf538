// Stand-in for the worksheet window services the calculation uses.

#include "kvwin/worksheet/KVREFRESH.h"

int gWindowRefreshes = 0;
basic::Array1<basic::Int16> gColumnChanged{{0, 40}};

void Refresh_All_Windows(basic::Int16&) { ++gWindowRefreshes; }
