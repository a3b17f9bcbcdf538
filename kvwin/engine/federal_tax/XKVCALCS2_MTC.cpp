// The ledger of the credit for prior-year minimum tax on worksheet 14: the credit generated this
// year, the carryforwards by age used oldest first, the refundable part of 2007-2012 and the
// carryforwards passed to the next year's column (module XKVCALCS2).

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"

using namespace kvfed;

void MIN_TAX_CR() {
  KV_FED_STEP("MIN_TAX_CR");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Calc_Year();
    const bool later_column = gMultiYearPlan != 0 && c > gFromColumn;
    // 1-2.
    CLEAR_NAS_ON_WS(14);
    Cell(14, 18) = Cell(14, 15) - Cell(14, 17);
    Cell(14, 35) = Slot(40);
    // 3. The refundable amount carried in.
    if (!Trust_Or_Estate() && ((y >= 2008 && y <= 2012) || later_column)) {
      NA_To_Zero(14, 30);
    } else {
      Put_NA(14, 30);
    }
    // 4. The refundable credit of 2007-2012.
    if (y >= 2007 && y <= 2012 && !Trust_Or_Estate()) {
      Cell(14, 27) = Cell(14, 22);
      Cell(14, 28) = Rnd((y == 2007 ? 0.2 : 0.5) * Cell(14, 27));
      if (y == 2007) {
        Cell(14, 29) = 5000;
      } else {
        Put_NA(14, 29);
      }
      if (later_column) Cell(14, 30) = Cell(14, 31, c - 1);
      double allowed = y == 2007 ? Max(Cell(14, 28), Cell(14, 29)) : Cell(14, 28);
      allowed = Max(Rnd(Cell(14, 30)), allowed);
      Cell(14, 31) = Min(allowed, Cell(14, 27));
      Cell(14, 32) = Cell(14, 31);
      if (y == 2007) {
        const double income = ZIN(Cell(1, 6) - Cell(3, 9) - Cell(3, 10) + Cell(3, 23) + Cell(3, 24));
        gPhaseoutExcess = ZIN(income - gPhaseoutBase(c));
        if (gPhaseoutExcess > 0) {
          const double step = Status() == 3 ? 1250 : 2500;
          gPhaseoutSteps = basic::Fix(gPhaseoutExcess / step);
          if (gPhaseoutExcess / step > gPhaseoutSteps) gPhaseoutSteps += 1;
          const double percent = Min(2 * gPhaseoutSteps, 100);
          Cell(14, 32) = Rnd((1 - percent / 100) * Cell(14, 31));
        }
      }
      Cell(14, 33) = Rnd(Cell(14, 24));
      Cell(14, 34) = Cell(14, 33) + Cell(14, 32);
      Cell(14, 36) = ZIN(Cell(14, 34) - Cell(14, 35));
    } else {
      for (int r : {27, 28, 29, 31, 32, 33, 34, 36}) Cell(14, r) = 0;
      if (later_column) Cell(14, 30) = 0;
    }
    // 5.
    Cell(10, 34) = Cell(14, 36);
    // 6. The credit consumed this year.
    double x = Slot(40);
    if (Cell(14, 18) < 0) x = x - Cell(14, 18);
    x = x + Cell(14, 36);
    x = x - ZIN(Rnd(Cell(14, 24)) - ZIN(-Cell(14, 23)));
    // 7. The carryforwards, oldest first.
    Cell(14, 38) = Cell(14, 22) + Cell(14, 21);
    Cell(14, 39) = -Min(Cell(14, 38), x);
    Cell(14, 40) = Cell(14, 39) + Cell(14, 38);
    x = x + Cell(14, 39);
    Cell(14, 41) = Cell(14, 20);
    Cell(14, 42) = Rnd(-Min(Cell(14, 41), x));
    Cell(14, 43) = Cell(14, 42) + Cell(14, 41);
    x = x + Cell(14, 42);
    Cell(14, 44) = Cell(14, 19);
    Cell(14, 45) = Rnd(-Min(Cell(14, 44), x));
    Cell(14, 46) = Cell(14, 44) + Cell(14, 45);
    Cell(14, 47) = ZIN(Cell(14, 18));
    Cell(14, 48) = Cell(14, 43) + Cell(14, 40) + Cell(14, 46) + Cell(14, 47);
    // 8. Into the next year's column of the range.
    if (gMultiYearPlan != 0 && c + 1 <= gToColumn) {
      Cell(14, 19, c + 1) = Cell(14, 47);
      Cell(14, 20, c + 1) = Cell(14, 46);
      Cell(14, 21, c + 1) = Cell(14, 43);
      Cell(14, 22, c + 1) = Cell(14, 40);
    }
  });
}
