#include "kvwin/startup/KVSETUP.h"

basic::Int16 gViewFilename = basic::True;
