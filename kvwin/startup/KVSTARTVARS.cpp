// Stand-in for the start-up settings the calculation reads (weak definitions).

#include "kvwin/startup/KVSTARTVARS.h"

__attribute__((weak)) basic::Int16 gAdminMode = 0;
__attribute__((weak)) basic::Int16 gW4Year = 2017;
__attribute__((weak)) basic::Int16 gX4868Year = 2016;
