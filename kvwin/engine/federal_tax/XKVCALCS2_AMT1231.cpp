// Section 1231 gains and losses recomputed for the alternative minimum tax (worksheet 19): a net
// loss is ordinary; a net gain is ordinary up to the net losses of the five preceding years of the
// plan, the rest a long-term gain split into its rate groups. SEC_1231_CO_AM charges the gain
// recaptured in a column against the losses of the preceding columns, oldest first (module
// XKVCALCS2).

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"

using namespace kvfed;

double gAmt1231Recaptured = 0, g1231Work = 0;

namespace {

// The earliest column the lookback reaches from column c.
int Lookback_Start(int c) {
  int first = c - 5;
  if (first < gFromColumn) first = gFromColumn;
  return first;
}

void Input_Rows(int c, int y) {
  const bool fed = Fed(3, 4);
  const bool ws88 = gWs88AddFlag(c) != 0;
  W(19, 1) = (ws88 || !fed) ? 0 : W(100, 6) + W(100, 3);
  W(19, 3) = (ws88 || !fed) ? 0 : W(100, 4) + W(100, 2) + W(100, 5) + W(100, 7);
  W(19, 5) = fed ? W(100, 10) + W(100, 9) : 0;
  if (fed) {
    W(19, 7) = Rnd(W(100, 11));
    W(19, 9) = W(100, 13) + W(100, 12);
    W(19, 19) = W(18, 20) + W(18, 19) + W(18, 25) + W(18, 26);
    W(19, 26) = W(18, 22) + W(18, 21) + W(18, 27) + W(18, 28);
    W(19, 28) = W(18, 24) + W(18, 23) + W(18, 29) + W(18, 30);
    if (!ws88) W(19, 28) += W(18, 2) + W(18, 3) + W(18, 4) + W(18, 5);
    if (y >= 1997) W(19, 33) = W(18, 38) + W(18, 34) + W(18, 42);
  } else {
    const bool itemized_fed = Fed(1, 7);
    const bool gains_fed = Fed(1, 4);
    W(19, 7) = itemized_fed ? -W(7, 32) : 0;
    W(19, 9) = itemized_fed ? -W(7, 27) : 0;
    W(19, 19) = gains_fed ? W(4, 19) + W(4, 34) + W(4, 35) : 0;
    W(19, 26) = (y >= 1997 && gains_fed) ? W(92, 10) + W(92, 1) + W(92, 11) : 0;
    W(19, 28) = gains_fed ? W(4, 20) + W(3, 4) + W(4, 37) : W(3, 4);
  }
}

}  // namespace

void SEC_1231_ALT_MIN() {
  KV_FED_STEP("SEC_1231_ALT_MIN");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Year();
    const bool from_1997 = y >= 1997;
    // 1.
    for (int r = 40; r <= 47; ++r) W(19, r) = 0;
    if (!from_1997) {
      Mark_NA(19, 41);
      Mark_NA(19, 42);
      Mark_NA_Rows(19, 31, 34);
    } else {
      for (int r = 31; r <= 33; ++r) W(19, r) = 0;
      NA_To_Zero(19, 34);
    }
    W(19, 35) = 0;
    // 2-3.
    Input_Rows(c, y);
    W(19, 15) = Sum("19,1,2,3,4,5,6,7,8,9,10,11,12,13,14");
    const double t1 = W(19, 10) + W(19, 9);
    const double t2 = W(19, 8) + W(19, 7);
    gTempAmount = t1;
    gTempAmount2 = t2;
    // 4.
    if (W(19, 15) < 0) {
      if (t1 < 0) W(19, 45) = t1;
      if (t2 < 0) W(19, 44) = t2;
      W(19, 40) = W(19, 15) - W(19, 44) - W(19, 45);
    }
    // 5.
    W(19, 30) = (W(19, 15) >= 0 ? W(19, 15) : 0) + Sum("19,17,18,19,20,22,23,24,25,26,27,28,29");
    // 6. The lookback.
    double available = -W(19, 37);
    const bool later_column = gMultiYearPlan != 0 && c > gFromColumn;
    if (later_column) available = Min(available, Sc(c - 1, 45));
    g1231Work = 0;
    if (later_column) {
      for (int i = c - 1; i >= Lookback_Start(c); --i) g1231Work += Sc(i, 46);
    }
    W(19, 38) = -g1231Work;
    if (W(19, 30) > 0) {
      // 7. A net gain.
      const double first = ZIN(Min(available, W(19, 30)));
      S(45) = available - first;
      const double gain = W(19, 30) - first;
      gAmt1231Recaptured = Min(gain, g1231Work);
      double ordinary = first + gAmt1231Recaptured;
      W(19, 40) = first + W(19, 40) + gAmt1231Recaptured;
      const double left = gain - gAmt1231Recaptured;
      const double g = W(19, 15) >= 0 ? Sum("19,1,2,11,13,17,18,19,20") : Sum("19,17,18,19,20");
      double group28 = 0, group_u = 0;
      if (!from_1997) {
        W(19, 35) = W(19, 30);
      } else {
        W(19, 31) = Min(W(19, 30), g);
        group28 = W(19, 31);
        W(19, 32) = Sum("19,22,24,26,27");
        group_u = W(19, 33) + W(19, 32) + W(19, 34);
        W(19, 35) = W(19, 30) - W(19, 31) - group_u;
      }
      gAmtCgRate25Gain = group28;
      if (left > 0) {
        const double r1 = Min(ordinary, ZIN(group_u));
        group_u -= r1;
        ordinary -= r1;
        const double r2 = Min(ordinary, ZIN(group28));
        group28 -= r2;
        ordinary -= r2;
        W(19, 43) = W(19, 35) - ordinary;
      } else {
        group_u = 0;
        group28 = 0;
        W(19, 43) = 0;
      }
      gAmtCgRate25Gain = group28;
      if (from_1997) {
        W(19, 41) = group28;
        W(19, 42) = group_u;
      }
      S(46) = 0;
    } else {
      // 8. No net gain.
      gAmt1231Recaptured = 0;
      S(45) = available;
      S(46) = -W(19, 30);
      if (W(19, 15) >= 0) {
        if (t1 < 0) W(19, 45) = t1;
        if (t2 < 0) W(19, 44) = t2;
        W(19, 40) = W(19, 30) - W(19, 44) - W(19, 45);
      } else {
        W(19, 40) = W(19, 30) + W(19, 40);
      }
    }
    // 9. The itemized-deduction part.
    if (W(7, 26) != 1) {
      W(19, 46) = Fed(3, 4) ? W(18, 63) : -W(7, 27);
      W(19, 47) = W(19, 45) - W(19, 46);
    } else {
      W(19, 44) = W(19, 44) + W(19, 45);
      W(19, 45) = 0;
    }
    // 10.
    W(11, 28) = W(19, 40);
    W(25, 12) = W(19, 43);
    if (!from_1997) {
      W(25, 11) = 0;
    } else {
      W(25, 11) = W(19, 41);
      W(94, 3) = W(19, 42);
    }
  });
}

void SEC_1231_CO_AM() {
  KV_FED_STEP("SEC_1231_CO_AM");
  Trap_Void([&] {
    if (gMultiYearPlan == 0) return;
    const int c = gCalcColumn;
    for (int i = c - 5; i <= c - 1; ++i) {
      if (i < gFromColumn || i < 0) continue;
      const double take = Min(Sc(i, 46), gAmt1231Recaptured);
      Sc(i, 46) = Sc(i, 46) - take;
      gAmt1231Recaptured = gAmt1231Recaptured - take;
    }
  });
}
