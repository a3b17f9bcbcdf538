#pragma once
// The specification file loaded in each slot (1 resident, 2 and up nonresident): gSpecFile of the
// slot tables.

#include "kvwin/specs/KVSPECTAB.h"
