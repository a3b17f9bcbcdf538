// The federal tax sequence of one column (module XKVCALCS): regular tax, capital-gain rates, farm
// income averaging, the foreign earned income recomputation, the earned income credit, then FINAL.

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"

using namespace kvfed;

void TAXES_CALCS() {
  basic::RoutineScope scope("XKVCALCS.TAXES_CALCS");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Year();
    CALC_REG_TAX(W(1, 10), S(5), S(13), S(15));
    S(107) = Rnd(gBracketRate);
    ALT_CG_TAX();
    S(108) = Rnd(gBracketRate);
    if (gForeignIncomeExcluded(c) == 0 && Fed(1, 15)) {
      FARM_INC_AV_TAX();
      S(109) = Rnd(gFarmMaxRate);
    } else {
      W(1, 15) = 0;
      gFarmAveragingUsed(c) = 0;
    }
    if (gForeignIncomeExcluded(c) == 1 && (y < 2007 || W(1, 10) > 0)) {
      FOREIGN_EARNED_INCOME_TAX();
    } else {
      W(1, 16) = 0;
      if (y > 2006) Mark_NA_Rows(168, 8, 15);
      S(127) = 0;
      S(140) = 0;
    }
    EI_CR();
    FINAL();
  });
}
