#pragma once
// The program's tax year (the year of its built-in law tables).

#include "platform/basic/basic.h"

extern basic::Int16 gProgramYear;  // 2017
