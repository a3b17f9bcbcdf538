// Stand-in for the resident state steps the driver calls, until the resident state calculation is
// built.

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"
#include "kvwin/model/KVDEFLT.h"

// Plain definitions: the real steps take this file's place (delete it, or the step, when they land).
#define KV_STANDIN

KV_STANDIN double gStateItemBase = 0;
KV_STANDIN Int16 gStateSpecColumn = 1;  // gNoStateColumn belongs to the worksheet defaults

KV_STANDIN void STATE_CALCS() {}
KV_STANDIN void PUT_IN_STATE_NOT_APP() {}
KV_STANDIN void FIND_ST_COL_(Int16& column) {
  gStateSpecColumn = Spec_Year_Index(column, 1);
  gNoStateColumn = 0;
}
