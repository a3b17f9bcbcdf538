// The tax years of the program and its form windows, and the administrator mode.

#include "kvwin/startup/KVSTARTVARS.h"

basic::Int16 gAdminMode = 0;
basic::Int16 gProgramYear = 2017;
basic::Int16 gEsYear = 2017;
basic::Int16 gW4Year = 2017;
basic::Int16 gX4868Year = 2016;
