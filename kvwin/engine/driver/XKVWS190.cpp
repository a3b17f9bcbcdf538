// Worksheet 190: the 2018-2025 limit on business losses.

#include "kvwin/engine/driver/XKVWS190.h"

#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_special/XKVCALCS5.h"

namespace {

// Allocates a carryover between the two parts of [4,17] (or [4,51]) that work slots a1 and a2 take
// away, and returns the carryover less the rounded share allocated.
double Allocation(double carry, Int16 slot1, Int16 slot2, Int16 total_row) {
  gCgAllocA1 = Slot(slot1);
  gCgAllocX1 = Cell(4, total_row) - gCgAllocA1;
  gCgAllocA2 = Slot(slot2);
  gCgAllocX2 = Cell(4, total_row) - gCgAllocA2;
  gCgAllocCarry = carry;
  gCgAllocYear = Calc_Year();
  ALLOCATE_CG_L();
  return carry - Round_Amount(gCgAllocShare);
}

}  // namespace

void BUSINESS_LOSS_LIMIT() {
  basic::RoutineScope scope("kvcalcs.BUSINESS_LOSS_LIMIT");
  const Int16 y = Calc_Year();
  if (y <= 2017 || y >= 2026) {
    const Int16 rows = gWorksheetRowCount(190);
    for (Int16 r = 1; r <= rows; ++r) Put_NA(190, r);
    Put_NA(3, 12);
    return;
  }
  if (Is_NA_Cell(190, 13)) Cell(190, 13) = 0;
  Cell(190, 1) = Cell(3, 3);
  Cell(190, 2) = Cell(18, 49) + Cell(18, 50);
  Cell(190, 3) = Cell(3, 5);
  Cell(190, 4) = Cell(3, 6);
  Cell(190, 5) = Cell(3, 7);
  Cell(190, 6) = Cell(5, 20) + Cell(5, 21) + Cell(5, 22) + Cell(5, 23) + Cell(5, 24) + Cell(5, 25);
  Cell(190, 7) = Addem("190,1,2,3,4,5,6");
  Cell(190, 8) = Cell(4, 4) + Cell(4, 5) + Cell(4, 6) + Cell(4, 7) + Cell(4, 9);
  double st = Cell(4, 17), lt = Cell(4, 51), taxable = Cell(1, 10);
  double exemptions = gExemptionDeduction(gCalcColumn), loss = Slot(4);
  RECOMP_CO(st, lt, taxable, exemptions, loss, gShortTermLossCarryover, gLongTermLossCarryover);
  Cell(190, 9) = Allocation(gShortTermLossCarryover, 141, 142, 17);
  Cell(190, 10) = Cell(4, 34) + Cell(4, 35) + Cell(4, 36) + Cell(4, 37) + Cell(4, 38) + Cell(4, 39) + Cell(4, 40) +
                  Cell(4, 41) + Cell(4, 44) + Cell(92, 3) + Cell(92, 10) + Cell(92, 11) + Cell(92, 13) +
                  Cell(92, 14) + Cell(92, 15) + Cell(92, 16);
  Cell(190, 11) = Allocation(gLongTermLossCarryover, 143, 144, 51);
  Cell(190, 12) = Addem("190,7,8,9,10,11");
  Cell(190, 14) = Cell(190, 13) + Cell(190, 12);
  double threshold;
  INFLATE(2017, y, 250000, 1000, 0, threshold);
  if (Cell(1, 1) == 2 || Cell(1, 1) == 7) threshold = 2 * threshold;
  Cell(190, 15) = threshold;
  Cell(190, 16) = 0.0 - FNLESSER(Cell(190, 15) + Cell(190, 14), 0);
  Cell(3, 12) = Cell(190, 16);
}
