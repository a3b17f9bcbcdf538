#pragma once
// Activities 1 to count, each described by its number, with the flags of an activity the
// activities window has settled and a block of K-1 amounts of its own.
#include <string>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"

inline void Activities_With_K1(basic::Int16 count) {
  gActivityCount = count;
  for (basic::Int16 a = 1; a <= count; ++a) {
    Set_Activity_Text(a, 1, "Activity " + std::to_string(a));
    for (basic::Int16 f = 1; f <= 7; ++f) gActivityFlags(a, f) = 1;
    basic::Int16 block = 0;
    Alloc_K1_Block(a, block);
  }
}
