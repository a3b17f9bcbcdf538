#include "kvwin/mainwindow/KVMODES.h"

basic::Int16 gSpecMode = 0;
basic::Int16 gRowNumbersShown = basic::True;
