// The federal tax sequence of one column (module XKVCALCS): regular tax, capital-gain rates, farm
// income averaging, the foreign earned income recomputation, the earned income credit, then FINAL.

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"

using namespace kvfed;

void TAXES_CALCS() {
  basic::RoutineScope scope("kvcalcs.TAXES_CALCS");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Calc_Year();
    CALC_REG_TAX(Cell(1, 10), Slot(5), Slot(13), Slot(15));
    Slot(107) = Rnd(gBracketRate);
    ALT_CG_TAX();
    Slot(108) = Rnd(gBracketRate);
    if (gForeignIncomeExcluded(c) == 0 && Is_Fed(1, 15)) {
      FARM_INC_AV_TAX();
      Slot(109) = Rnd(gFarmMaxRate);
    } else {
      Cell(1, 15) = 0;
      gFarmAveraged(c) = 0;
    }
    if (gForeignIncomeExcluded(c) == 1 && (y < 2007 || Cell(1, 10) > 0)) {
      FOREIGN_EARNED_INCOME_TAX();
    } else {
      Cell(1, 16) = 0;
      if (y > 2006) Put_NA_Range(168, 8, 15);
      Slot(127) = 0;
      Slot(140) = 0;
    }
    EI_CR();
    FINAL();
  });
}
