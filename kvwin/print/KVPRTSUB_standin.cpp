// KV_STANDIN: which activity copy prints first, until the report code lands: the first activity
// counts as having entries, and prints on its K-1 copy when it has a K-1 block.
#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/print/KVPRTWS.h"

#define KV_STANDIN

KV_STANDIN basic::Int16 Subws_Has_Data(basic::Int16) {
  if (gActivityCount < 1) return 0;
  return gActivityK1Block(1) != 0 ? basic::Int16{64} : basic::Int16{84};
}
