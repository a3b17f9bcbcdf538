// Stand-in for the resident steps not built yet (itemized deductions, supplemental tax, minimum
// tax, capital-gain tax): each sets the amounts it posts to 0, so a specification that uses one
// computes the tax without it.

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"

#define KV_STANDIN

KV_STANDIN void STATE_ITEM_DED() { Cell(48, 7) = 0; }
KV_STANDIN void STATE_SUPPL_TAX() {
  Cell(48, 15) = 0;
  Slot(34) = 0;
}
KV_STANDIN void STATE_MIN_TAX() { Cell(48, 17) = 0; }
KV_STANDIN void STATE_ALT_CG_TAX() {
  Slot(105) = Cell(48, 13);
  Cell(48, 14) = 0;
}
