// Stand-in for the specification file names of the state specifications.

#include "kvwin/specs/KVSPECFILE.h"

#define KV_STANDIN

KV_STANDIN basic::Array1<std::string> gSpecFile{{1, 20}};
