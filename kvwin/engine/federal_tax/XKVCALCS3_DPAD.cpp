// The deduction for domestic production activities of a column (worksheet 164), 2005 on
// (module XKVCALCS3).

#include "kvwin/engine/federal_tax/KVCREDITS_cells.h"

using namespace kvcr;

void DOMESTIC_DEDUCTION() {
  KV_CR_STEP("DOMESTIC_DEDUCTION");
  Trap_Void([&] {
    const int y = Year();
    // 1.
    For_Rows(164, [&](int r) {
      if (y < 2005)
        Mark_NA(164, r);
      else if (NA(W(164, r)) || RowType(164, r) == rtCalculated)
        W(164, r) = 0;
    });
    if (y < 2005) return;
    // 2-4.
    const double rate = y <= 2006 ? 0.03 : (y <= 2009 ? 0.06 : 0.09);
    if (Fed(164, 2)) W(164, 2) = W(24, 3) + W(24, 2) + W(24, 11) + W(24, 12);
    if (Fed(164, 5)) W(164, 5) = W(5, 21) + W(5, 20);
    W(164, 7) = Sum("164,2,3,4,5,6");
    // 5. At most the rate of the lesser of the income and AGI, and half of the wages.
    W(164, 10) = Rnd(Min(ZIN(W(164, 7)), gDomesticAgi) * rate);
    W(164, 10) = Min(W(164, 10), Rnd(ZIN(W(164, 9) + W(164, 8)) * 0.5));
    // 6-7. The oil reduction from 2010.
    if (y < 2010) {
      Mark_NA_Rows(164, {11, 12});
      W(164, 13) = W(164, 10);
      return;
    }
    NA_To_Zero_Rows(164, {11, 12});
    W(164, 12) = ZIN(Min(W(164, 11), W(164, 7)));
    W(164, 12) = Min(W(164, 12), gDomesticAgi);
    W(164, 12) = -Rnd(W(164, 12) * 0.03);
    W(164, 13) = ZIN(W(164, 10) + W(164, 12));
  });
}
