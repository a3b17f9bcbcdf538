// Stand-in for what the credit steps read of the federal tax steps not yet built: the tax benefit
// pass flag, the net tax that limits the nonrefundable credits and the minimum tax change of AGI.
// Plain definitions, all 0 until those steps set them: the real steps take this file's place (delete
// it, or the definition, when they land).

#include "kvwin/engine/federal_tax/KVCREDITS_cells.h"

#define KV_STANDIN

KV_STANDIN Int16 gTaxBenefitPass = 0;
KV_STANDIN double gChildCreditTaxLimit = 0;
KV_STANDIN double gAmtAgiAdjust = 0;
