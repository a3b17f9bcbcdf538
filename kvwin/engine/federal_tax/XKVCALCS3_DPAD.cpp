// The deduction for domestic production activities of a column (worksheet 164), 2005 on
// (module XKVCALCS3).

#include "kvwin/engine/federal_tax/KVCREDITS_cells.h"

using namespace kvcr;

void DOMESTIC_DEDUCTION() {
  KV_CR_STEP("DOMESTIC_DEDUCTION");
  Trap_Void([&] {
    const int y = Calc_Year();
    // 1.
    For_Rows(164, [&](int r) {
      if (y < 2005)
        Put_NA(164, r);
      else if (NA(Cell(164, r)) || Row_Type_At(164, r) == rtCalculated)
        Cell(164, r) = 0;
    });
    if (y < 2005) return;
    // 2-4.
    const double rate = y <= 2006 ? 0.03 : (y <= 2009 ? 0.06 : 0.09);
    if (Is_Fed(164, 2)) Cell(164, 2) = Cell(24, 3) + Cell(24, 2) + Cell(24, 11) + Cell(24, 12);
    if (Is_Fed(164, 5)) Cell(164, 5) = Cell(5, 21) + Cell(5, 20);
    Cell(164, 7) = Sum("164,2,3,4,5,6");
    // 5. At most the rate of the lesser of the income and AGI, and half of the wages.
    Cell(164, 10) = Rnd(Min(ZIN(Cell(164, 7)), gDomesticAgi) * rate);
    Cell(164, 10) = Min(Cell(164, 10), Rnd(ZIN(Cell(164, 9) + Cell(164, 8)) * 0.5));
    // 6-7. The oil reduction from 2010.
    if (y < 2010) {
      Put_NA_Rows(164, {11, 12});
      Cell(164, 13) = Cell(164, 10);
      return;
    }
    NA_To_Zero_Rows(164, {11, 12});
    Cell(164, 12) = ZIN(Min(Cell(164, 11), Cell(164, 7)));
    Cell(164, 12) = Min(Cell(164, 12), gDomesticAgi);
    Cell(164, 12) = -Rnd(Cell(164, 12) * 0.03);
    Cell(164, 13) = ZIN(Cell(164, 10) + Cell(164, 12));
  });
}
