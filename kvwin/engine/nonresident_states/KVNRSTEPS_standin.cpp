// Stand-in for the nonresident state globals the driver sets (weak; the nonresident calculation
// replaces it).

#include "kvwin/engine/nonresident_states/KVNRSTEPS.h"

__attribute__((weak)) basic::Int16 gNrStatesChanged = 0;
