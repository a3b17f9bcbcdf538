// Stand-in for the start-up settings the calculation reads.

#include "kvwin/startup/KVSTARTVARS.h"

basic::Int16 gAdminMode = 0;
basic::Int16 gW4Year = 2017;
basic::Int16 gX4868Year = 2016;
