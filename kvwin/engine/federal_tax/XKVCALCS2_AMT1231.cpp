// Section 1231 gains and losses recomputed for the alternative minimum tax (worksheet 19): a net
// loss is ordinary; a net gain is ordinary up to the net losses of the five preceding years of the
// plan, the rest a long-term gain split into its rate groups. SEC_1231_CO_AM charges the gain
// recaptured in a column against the losses of the preceding columns, oldest first (module
// XKVCALCS2).

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"
#include "kvwin/common/KVPLANSTATE.h"

using namespace kvfed;

double gAmt1231Recaptured = 0, g1231Work = 0;
KV_WORKING_STATE(g1231Work, gAmt1231Recaptured);

namespace {

// The earliest column the lookback reaches from column c.
int Lookback_Start(int c) {
  int first = c - 5;
  if (first < gFromColumn) first = gFromColumn;
  return first;
}

void Input_Rows(int c, int y) {
  const bool fed = Is_Fed(3, 4);
  const bool ws88 = gWs88AddFlag(c) != 0;
  Cell(19, 1) = (ws88 || !fed) ? 0 : Cell(100, 6) + Cell(100, 3);
  Cell(19, 3) = (ws88 || !fed) ? 0 : Cell(100, 4) + Cell(100, 2) + Cell(100, 5) + Cell(100, 7);
  Cell(19, 5) = fed ? Cell(100, 10) + Cell(100, 9) : 0;
  if (fed) {
    Cell(19, 7) = Rnd(Cell(100, 11));
    Cell(19, 9) = Cell(100, 13) + Cell(100, 12);
    Cell(19, 19) = Cell(18, 20) + Cell(18, 19) + Cell(18, 25) + Cell(18, 26);
    Cell(19, 26) = Cell(18, 22) + Cell(18, 21) + Cell(18, 27) + Cell(18, 28);
    Cell(19, 28) = Cell(18, 24) + Cell(18, 23) + Cell(18, 29) + Cell(18, 30);
    if (!ws88) Cell(19, 28) += Cell(18, 2) + Cell(18, 3) + Cell(18, 4) + Cell(18, 5);
    if (y >= 1997) Cell(19, 33) = Cell(18, 38) + Cell(18, 34) + Cell(18, 42);
  } else {
    const bool itemized_fed = Is_Fed(1, 7);
    const bool gains_fed = Is_Fed(1, 4);
    Cell(19, 7) = itemized_fed ? -Cell(7, 32) : 0;
    Cell(19, 9) = itemized_fed ? -Cell(7, 27) : 0;
    Cell(19, 19) = gains_fed ? Cell(4, 19) + Cell(4, 34) + Cell(4, 35) : 0;
    Cell(19, 26) = (y >= 1997 && gains_fed) ? Cell(92, 10) + Cell(92, 1) + Cell(92, 11) : 0;
    Cell(19, 28) = gains_fed ? Cell(4, 20) + Cell(3, 4) + Cell(4, 37) : Cell(3, 4);
  }
}

}  // namespace

void SEC_1231_ALT_MIN() {
  KV_FED_STEP("SEC_1231_ALT_MIN");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Calc_Year();
    const bool from_1997 = y >= 1997;
    // 1.
    for (int r = 40; r <= 47; ++r) Cell(19, r) = 0;
    if (!from_1997) {
      Put_NA(19, 41);
      Put_NA(19, 42);
      Put_NA_Range(19, 31, 34);
    } else {
      for (int r = 31; r <= 33; ++r) Cell(19, r) = 0;
      NA_To_Zero(19, 34);
    }
    Cell(19, 35) = 0;
    // 2-3.
    Input_Rows(c, y);
    Cell(19, 15) = Sum("19,1,2,3,4,5,6,7,8,9,10,11,12,13,14");
    const double t1 = Cell(19, 10) + Cell(19, 9);
    const double t2 = Cell(19, 8) + Cell(19, 7);
    gTempAmount = t1;
    gTempAmount2 = t2;
    // 4.
    if (Cell(19, 15) < 0) {
      if (t1 < 0) Cell(19, 45) = t1;
      if (t2 < 0) Cell(19, 44) = t2;
      Cell(19, 40) = Cell(19, 15) - Cell(19, 44) - Cell(19, 45);
    }
    // 5.
    Cell(19, 30) = (Cell(19, 15) >= 0 ? Cell(19, 15) : 0) + Sum("19,17,18,19,20,22,23,24,25,26,27,28,29");
    // 6. The lookback.
    double available = -Cell(19, 37);
    const bool later_column = gMultiYearPlan != 0 && c > gFromColumn;
    if (later_column) available = Min(available, Slot(45, c - 1));
    g1231Work = 0;
    if (later_column) {
      for (int i = c - 1; i >= Lookback_Start(c); --i) g1231Work += Slot(46, i);
    }
    Cell(19, 38) = -g1231Work;
    if (Cell(19, 30) > 0) {
      // 7. A net gain.
      const double first = ZIN(Min(available, Cell(19, 30)));
      Slot(45) = available - first;
      const double gain = Cell(19, 30) - first;
      gAmt1231Recaptured = Min(gain, g1231Work);
      double ordinary = first + gAmt1231Recaptured;
      Cell(19, 40) = first + Cell(19, 40) + gAmt1231Recaptured;
      const double left = gain - gAmt1231Recaptured;
      const double g = Cell(19, 15) >= 0 ? Sum("19,1,2,11,13,17,18,19,20") : Sum("19,17,18,19,20");
      double group28 = 0, group_u = 0;
      if (!from_1997) {
        Cell(19, 35) = Cell(19, 30);
      } else {
        Cell(19, 31) = Min(Cell(19, 30), g);
        group28 = Cell(19, 31);
        Cell(19, 32) = Sum("19,22,24,26,27");
        group_u = Cell(19, 33) + Cell(19, 32) + Cell(19, 34);
        Cell(19, 35) = Cell(19, 30) - Cell(19, 31) - group_u;
      }
      gAmtCgRate25Gain = group28;
      if (left > 0) {
        const double r1 = Min(ordinary, ZIN(group_u));
        group_u -= r1;
        ordinary -= r1;
        const double r2 = Min(ordinary, ZIN(group28));
        group28 -= r2;
        ordinary -= r2;
        Cell(19, 43) = Cell(19, 35) - ordinary;
      } else {
        group_u = 0;
        group28 = 0;
        Cell(19, 43) = 0;
      }
      gAmtCgRate25Gain = group28;
      if (from_1997) {
        Cell(19, 41) = group28;
        Cell(19, 42) = group_u;
      }
      Slot(46) = 0;
    } else {
      // 8. No net gain.
      gAmt1231Recaptured = 0;
      Slot(45) = available;
      Slot(46) = -Cell(19, 30);
      if (Cell(19, 15) >= 0) {
        if (t1 < 0) Cell(19, 45) = t1;
        if (t2 < 0) Cell(19, 44) = t2;
        Cell(19, 40) = Cell(19, 30) - Cell(19, 44) - Cell(19, 45);
      } else {
        Cell(19, 40) = Cell(19, 30) + Cell(19, 40);
      }
    }
    // 9. The itemized-deduction part.
    if (Cell(7, 26) != 1) {
      Cell(19, 46) = Is_Fed(3, 4) ? Cell(18, 63) : -Cell(7, 27);
      Cell(19, 47) = Cell(19, 45) - Cell(19, 46);
    } else {
      Cell(19, 44) = Cell(19, 44) + Cell(19, 45);
      Cell(19, 45) = 0;
    }
    // 10.
    Cell(11, 28) = Cell(19, 40);
    Cell(25, 12) = Cell(19, 43);
    if (!from_1997) {
      Cell(25, 11) = 0;
    } else {
      Cell(25, 11) = Cell(19, 41);
      Cell(94, 3) = Cell(19, 42);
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
      const double take = Min(Slot(46, i), gAmt1231Recaptured);
      Slot(46, i) = Slot(46, i) - take;
      gAmt1231Recaptured = gAmt1231Recaptured - take;
    }
  });
}
