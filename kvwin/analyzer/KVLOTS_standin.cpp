// Stand-in for the analyzer's lot table.

#include "kvwin/analyzer/KVLOTS.h"

#define KV_STANDIN

KV_STANDIN std::vector<SecurityLot> gSecurityLots;
