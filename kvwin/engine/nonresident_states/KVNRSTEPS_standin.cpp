// Stand-in for the nonresident state globals the driver sets until the nonresident
// calculation is built.

#include "kvwin/engine/nonresident_states/KVNRSTEPS.h"

basic::Int16 gNrStatesChanged = 0;
