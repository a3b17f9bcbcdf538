// Stand-in for the per-column flags of the nonresident calculation.

#include "kvwin/engine/nonresident_states/KVNRFLAGS.h"

#define KV_STANDIN

KV_STANDIN basic::Array1<basic::Int16> gNrFilingStatusSet{{0, 40}};
KV_STANDIN basic::Array1<basic::Int16> gNrExemptionsSet{{0, 40}};
