// The credit for retirement savings contributions of a column (worksheet 114), with the two-year
// distribution history that the testing period needs (module XKVCALCS3).

#include "kvwin/engine/federal_tax/KVCREDITS_cells.h"

using namespace kvcr;

void IRA_CREDIT_CALC() {
  KV_CR_STEP("IRA_CREDIT_CALC");
  Trap_Void([&] {
    const int y = Year();
    const int c = gCalcColumn;
    // 1.
    For_Rows(114, [&](int r) {
      if (NA(W(114, r)) || RowType(114, r) == rtCalculated) W(114, r) = 0;
    });
    // 2. Distributions of the year.
    if (Fed(3, 11)) {
      W(114, 16) = W(5, 33) + W(5, 29) + W(5, 34) + W(5, 35);
      if (!Fed(5, 30))
        W(114, 16) += W(5, 30);
      else
        W(114, 16) += W(8, 2) + W(8, 4) + W(8, 16) + W(8, 18);
    } else {
      W(114, 16) = 0;
    }
    // 3. The history from the preceding year.
    if (Has_Previous()) {
      W(114, 18) = Wc(114, 16, c - 1);
      W(114, 19) = Wc(114, 17, c - 1);
      W(114, 20) = Wc(114, 18, c - 1);
      W(114, 21) = Wc(114, 19, c - 1);
    }
    // 4. Before 2002 only the history is kept.
    if (y < 2002) {
      For_Rows(114, [&](int r) {
        const bool kept = (y == 2000 && (r == 16 || r == 17)) || (y == 2001 && r >= 16 && r <= 19);
        if (!kept) Mark_NA(114, r);
      });
      W(10, 7) = 0;
      return;
    }
    const bool taxpayer = W(114, 1) == 2, spouse = W(114, 2) == 2;
    // 5.
    if (!taxpayer && !spouse) {
      for (int r = 4; r <= 30; ++r)
        if (r != 16 && RowType(114, r) == rtCalculated) W(114, r) = 0;
      W(10, 7) = 0;
      return;
    }
    // 6-7. Contributions.
    if (Fed(3, 15)) {
      W(114, 4) = W(26, 10);
      W(114, 10) = W(26, 12);
      W(114, 5) = W(26, 18);
      W(114, 11) = W(26, 20);
    } else if (Fed(1, 3)) {
      W(114, 4) = W(3, 15);
      W(114, 10) = W(3, 16);
    }
    W(114, 6) = 0;
    W(114, 12) = 0;
    if (Fed(3, 1)) {
      W(114, 6) = -W(9, 2);
      W(114, 12) = -W(9, 8);
    }
    if (Fed(3, 17)) W(114, 6) = Rnd(W(119, 23)) + W(114, 6) + Rnd(W(119, 24));
    if (Fed(3, 18)) W(114, 12) = W(120, 23) + W(114, 12) + W(120, 24);
    // 8-10.
    if (!taxpayer) {
      for (int r : {4, 5, 6, 8}) W(114, r) = 0;
    } else {
      W(114, 8) = Sum("114,4,5,6,7");
    }
    if (!spouse) {
      for (int r : {10, 11, 12, 14}) W(114, r) = 0;
    } else {
      W(114, 14) = Sum("114,10,11,12,13");
    }
    W(114, 8) = ZIN(W(114, 8));
    W(114, 14) = ZIN(W(114, 14));
    W(114, 23) = ZIN(Sum("114,16,17,18,19,20,21,22"));
    if (taxpayer) {
      W(114, 24) = ZIN(W(114, 8) - W(114, 23));
      W(114, 26) = ZIN(W(114, 25) + W(114, 24));
    }
    if (spouse) {
      W(114, 27) = ZIN(W(114, 14) - W(114, 23));
      W(114, 29) = ZIN(W(114, 28) + W(114, 27));
    }
    // 11-13. The rate by income.
    const double m = W(1, 6) - W(3, 9) - W(3, 10) + W(3, 23) + W(3, 24);
    double l1 = 30000, l2 = 32500, l3 = 50000;
    if (y > 2006) {
      l1 = Indexed(2005, l1, 500, 1);
      l2 = Indexed(2005, l2, 500, 1);
      l3 = Indexed(2005, l3, 500, 1);
    }
    const double f = Joint() ? 1 : (Status() == 4 ? 0.75 : 0.5);
    double rate = 0;
    if (m <= f * l1)
      rate = 50;
    else if (m <= f * l2)
      rate = 20;
    else if (m <= f * l3)
      rate = 10;
    // 14.
    W(114, 30) = Rnd(Min(W(114, 26), 2000) * rate / 100) + Rnd(Min(W(114, 29), 2000) * rate / 100);
    W(10, 7) = W(114, 30);
  });
}
