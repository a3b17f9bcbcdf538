// The ledger of the credit for prior-year minimum tax on worksheet 14: the credit generated this
// year, the carryforwards by age used oldest first, the refundable part of 2007-2012 and the
// carryforwards passed to the next year's column (module XKVCALCS2).

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"

using namespace kvfed;

void MIN_TAX_CR() {
  KV_FED_STEP("MIN_TAX_CR");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Year();
    const bool later_column = gMultiYearPlan != 0 && c > gFromColumn;
    // 1-2.
    CLEAR_NAS_ON_WS(14);
    W(14, 18) = W(14, 15) - W(14, 17);
    W(14, 35) = S(40);
    // 3. The refundable amount carried in.
    if (!Trust_Or_Estate() && ((y >= 2008 && y <= 2012) || later_column)) {
      NA_To_Zero(14, 30);
    } else {
      Mark_NA(14, 30);
    }
    // 4. The refundable credit of 2007-2012.
    if (y >= 2007 && y <= 2012 && !Trust_Or_Estate()) {
      W(14, 27) = W(14, 22);
      W(14, 28) = Rnd((y == 2007 ? 0.2 : 0.5) * W(14, 27));
      if (y == 2007) {
        W(14, 29) = 5000;
      } else {
        Mark_NA(14, 29);
      }
      if (later_column) W(14, 30) = Wc(14, 31, c - 1);
      double allowed = y == 2007 ? Max(W(14, 28), W(14, 29)) : W(14, 28);
      allowed = Max(Rnd(W(14, 30)), allowed);
      W(14, 31) = Min(allowed, W(14, 27));
      W(14, 32) = W(14, 31);
      if (y == 2007) {
        const double income = ZIN(W(1, 6) - W(3, 9) - W(3, 10) + W(3, 23) + W(3, 24));
        gPhaseoutExcess = ZIN(income - gPhaseoutBase(c));
        if (gPhaseoutExcess > 0) {
          const double step = Status() == 3 ? 1250 : 2500;
          gPhaseoutSteps = basic::Fix(gPhaseoutExcess / step);
          if (gPhaseoutExcess / step > gPhaseoutSteps) gPhaseoutSteps += 1;
          const double percent = Min(2 * gPhaseoutSteps, 100);
          W(14, 32) = Rnd((1 - percent / 100) * W(14, 31));
        }
      }
      W(14, 33) = Rnd(W(14, 24));
      W(14, 34) = W(14, 33) + W(14, 32);
      W(14, 36) = ZIN(W(14, 34) - W(14, 35));
    } else {
      for (int r : {27, 28, 29, 31, 32, 33, 34, 36}) W(14, r) = 0;
      if (later_column) W(14, 30) = 0;
    }
    // 5.
    W(10, 34) = W(14, 36);
    // 6. The credit consumed this year.
    double x = S(40);
    if (W(14, 18) < 0) x = x - W(14, 18);
    x = x + W(14, 36);
    x = x - ZIN(Rnd(W(14, 24)) - ZIN(-W(14, 23)));
    // 7. The carryforwards, oldest first.
    W(14, 38) = W(14, 22) + W(14, 21);
    W(14, 39) = -Min(W(14, 38), x);
    W(14, 40) = W(14, 39) + W(14, 38);
    x = x + W(14, 39);
    W(14, 41) = W(14, 20);
    W(14, 42) = Rnd(-Min(W(14, 41), x));
    W(14, 43) = W(14, 42) + W(14, 41);
    x = x + W(14, 42);
    W(14, 44) = W(14, 19);
    W(14, 45) = Rnd(-Min(W(14, 44), x));
    W(14, 46) = W(14, 44) + W(14, 45);
    W(14, 47) = ZIN(W(14, 18));
    W(14, 48) = W(14, 43) + W(14, 40) + W(14, 46) + W(14, 47);
    // 8. Into the next year's column of the range.
    if (gMultiYearPlan != 0 && c + 1 <= gToColumn) {
      Wc(14, 19, c + 1) = W(14, 47);
      Wc(14, 20, c + 1) = W(14, 46);
      Wc(14, 21, c + 1) = W(14, 43);
      Wc(14, 22, c + 1) = W(14, 40);
    }
  });
}
