#pragma once
// The K-1 line set-up of the individual activities that the global set-up runs.

#include "platform/basic/basic.h"

// Builds the K-1 worksheet's 62 lines from the first line on: its row count, row codes and the
// posting target of each line.
void Init_K1_Row_Titles(basic::Int16 first_line);
