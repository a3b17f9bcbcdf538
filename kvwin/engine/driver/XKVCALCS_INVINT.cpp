// Net investment income (worksheet 20) with the elections of net capital gain and qualified
// dividends, the investment interest limit with its carryover (worksheet 16) and personal
// interest with its 1987-1990 phase-out (worksheet 17) (module XKVCALCS).

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

double gInvExpenseTotal = 0, gInvFloor = 0;

namespace {

// Disallowed percentages of personal interest and of the investment interest phase-in.
const char* const kPhaseInPercent = "35,60,80,90";

// The percentage of the year, read one value per year from 1987; false before 1987.
bool Phase_In_Percent(int y, double& percent) {
  if (y < 1987) return false;
  RESTORE(kPhaseInPercent);
  for (int year = 1987; year <= y; ++year) READ(percent);
  return true;
}

}  // namespace

void CALC_INV_INCOME() {
  KV_STEP("CALC_INV_INCOME");
  Trap_Void([&] {
    int y = Year();
    // 1. The income base of the floor.
    double base = gFirstAgiPass == 1
                      ? Slot(3) - Slot(2) - Slot(4) + W(3, 1) + W(3, 2) + W(3, 3) + W(3, 4) +
                            W(3, 5) + W(3, 6) + W(3, 7) + W(3, 8) + W(3, 9) + W(3, 10) + W(3, 11) -
                            W(3, 17) - W(3, 18) - W(3, 19) - Rnd(W(3, 20)) - W(3, 23) - W(3, 24) -
                            W(3, 25) - W(3, 26)
                      : W(1, 6);
    if (Is_Trust_Or_Estate()) base -= W(1, 2);
    if (Flag(gWs88AddFlag)) base += W(88, 8);
    base = ZIN(base);
    // 2. Income rows.
    W(20, 2) = Slot(114);
    if (y >= 2003) {
      NA_To_Zero(20, 4);
    } else {
      Mark_NA(20, 4);
    }
    W(20, 5) = W(3, 2) - Slot(114);
    W(20, 6) = Rnd(W(82, 13) + W(82, 12));
    W(20, 7) = W(5, 15) + W(5, 14) + W(5, 16);
    W(20, 10) = Fed(1, 4) ? Rnd(Slot(47)) : 0;
    W(20, 11) = Rnd(W(18, 48));
    W(20, 12) = Rnd(W(82, 17));
    W(20, 13) = W(5, 11) + W(5, 10) + W(5, 12) + W(5, 13);
    if (Flag(gWs88AddFlag)) W(20, 13) = W(20, 13) - W(5, 12) - W(5, 13);
    // 3. Investment expenses.
    W(20, 14) = Rnd(W(7, 28) + W(7, 27) + W(7, 29));
    W(20, 25) = Rnd(W(7, 31)) + Rnd(W(7, 30));
    gInvExpenseTotal = W(20, 25) + W(20, 14);
    // 4. Their share of the 2 percent floor.
    gInvFloor = ZIN(Rnd(base * 0.02) - W(7, 32) - W(7, 33) - W(7, 34));
    if (y >= 2018 && y <= 2025) gInvFloor = 0;
    // 5.
    if (gInvExpenseTotal != 0) {
      W(20, 15) = Rnd(gInvFloor * W(20, 14) / gInvExpenseTotal);
      W(20, 26) = W(20, 15) - gInvFloor;
      if (W(7, 26) != 1) {
        W(20, 15) = 0;
        W(20, 26) = -gInvFloor;
      }
    } else {
      W(20, 15) = 0;
      W(20, 26) = 0;
    }
    // 6.
    W(20, 16) = ZIN(W(20, 14) - W(20, 15));
    W(20, 14) = -W(20, 14);
    W(20, 16) = -W(20, 16);
    // 7.
    W(20, 18) = ZIN(W(20, 11) + W(20, 10) + W(20, 12) + W(20, 13) + W(20, 16) + W(20, 17));
    W(20, 24) = -W(5, 17) - W(5, 18);
    W(20, 27) = ZIN(W(20, 26) + W(20, 25));
    W(20, 28) = W(7, 22);
    W(20, 29) = W(20, 27) + W(20, 24) + W(20, 28);
    W(20, 31) = W(20, 30) + W(20, 29);
    // 8. The net capital gain election, from 1993.
    bool elect = W(20, 1) == 2;
    double interest = W(16, 2) + W(16, 3) + W(16, 4) + W(16, 5) + W(16, 24) + W(16, 25);
    double income = W(20, 5) + W(20, 6) + W(20, 7) + W(20, 8) + W(20, 18) - W(20, 31);
    double usable21 = W(20, 21);
    if (y < 1993) {
      W(20, 19) = 0;
      W(20, 20) = 0;
      W(20, 22) = W(20, 18);
    } else {
      W(20, 19) = -Min(W(20, 18), Rnd(Slot(67)));
      income += W(20, 19);
      if (y < 2003) income += W(20, 2);
      if (elect) {
        if (income < 0) {
          W(20, 20) = 0;
          Queue(558);
        } else {
          W(20, 20) = Min(-W(20, 19), ZIN(interest - ZIN(income)));
        }
      } else {
        W(20, 20) = 0;
      }
      if (W(20, 21) + W(20, 20) > -W(20, 19)) {
        usable21 = ZIN(-W(20, 19) - W(20, 20));
        if (gPreliminaryAgiPass == 0) {
          Queue(340);
          W(20, 21) = usable21;
        }
      }
      W(20, 22) = W(20, 19) + W(20, 18) + W(20, 20) + usable21;
      Slot(68) = Min(usable21 + W(20, 20), Slot(1));
    }
    // 9. The qualified dividends election, from 2003.
    double usable4 = Is_NA_Cell(20, 4) ? 0 : W(20, 4);
    if (y < 2003) {
      W(20, 3) = 0;
    } else {
      if (elect) {
        if (income < 0) {
          W(20, 3) = 0;
          Queue(558);
        } else {
          double income2 = income + W(20, 20) + usable21;
          W(20, 3) = Min(W(20, 2), ZIN(interest - ZIN(income2)));
        }
      } else {
        W(20, 3) = 0;
      }
      if (Rnd(W(20, 4) + W(20, 3)) > Rnd(W(20, 2))) {
        usable4 = ZIN(Rnd(W(20, 2)) - W(20, 3));
        if (gPreliminaryAgiPass == 0) {
          Queue(553);
          W(20, 4) = usable4;
        }
      }
      Slot(113) = Min(usable4 + W(20, 3), ZIN(Slot(114)));
    }
    // 10.
    W(20, 23) = W(20, 6) + W(20, 5) + W(20, 7) + W(20, 8) + W(20, 22);
    if (y < 2003) {
      W(20, 23) += W(20, 2);
    } else {
      W(20, 23) += W(20, 3) + usable4;
      if (gPreliminaryAgiPass == 0 && usable4 + W(20, 3) > 0 &&
          -W(20, 19) > usable21 + W(20, 20)) {
        Queue(-554);
      }
    }
    // 11.
    W(20, 32) = ZIN(W(20, 23) - W(20, 31));
    W(16, 7) = W(20, 32);
  });
}

void CALC_INV_INTEREST() {
  KV_STEP("CALC_INV_INTEREST");
  Trap_Void([&] {
    int c = gCalcColumn;
    int y = Year();
    // 1.
    W(16, 24) = std::abs(W(16, 24));
    W(16, 25) = std::abs(W(16, 25));
    // 2.
    W(16, 6) = W(16, 3) + W(16, 2) + W(16, 5) + W(16, 4);
    W(16, 8) = (Fed(3, 7) || Fed(3, 5)) ? W(82, 6) - Slot(26) : 0;
    W(16, 9) = ZIN(W(16, 8) + W(16, 7));
    W(16, 10) = ZIN(W(16, 6) - W(16, 9));
    // 3. Interest disallowed this year.
    double disallowed;
    if (y < 1991) {
      W(16, 13) = W(16, 7);
      W(16, 15) = ZIN(W(16, 14) + W(16, 13));
      double status = Status();
      W(16, 16) = status == 3 ? 5000 : status == 5 ? 0 : 10000;
      W(16, 17) = W(16, 16) + W(16, 15);
      W(16, 18) = ZIN(ZIN(W(16, 6) + W(16, 12)) - W(16, 17));
      W(16, 19) = ZIN(W(16, 10) - W(16, 18));
      double percent = W(16, 20);
      if (Phase_In_Percent(y, percent)) W(16, 20) = percent;
      W(16, 21) = Rnd(W(16, 20) * W(16, 19) / 100);
      W(16, 22) = W(16, 21) + W(16, 18);
      disallowed = Min(W(16, 22), W(16, 10));
    } else {
      for (int r = 13; r <= 22; ++r) {
        if (RowType(16, r) == 1) W(16, r) = 0;
      }
      disallowed = W(16, 10);
    }
    // 4.
    W(16, 23) = W(16, 6) - disallowed;
    // 5. Interest carried in from earlier years.
    double carried = W(16, 24) + W(16, 25);
    W(16, 26) = ZIN(W(16, 9) - W(16, 6));
    double used = Min(carried, W(16, 26));
    W(16, 27) = used + W(16, 23);
    // 6. This year's allowed interest by kind.
    double allowed1 = 0, allowed2 = 0;
    if (W(16, 6) != 0) {
      allowed2 = Rnd((W(16, 5) + W(16, 4)) * W(16, 23) / W(16, 6));
      allowed1 = W(16, 23) - allowed2;
    }
    double left2 = W(16, 5) + W(16, 4) - allowed2;
    double left1 = W(16, 3) + W(16, 2) - allowed1;
    // 7. The carried interest used by kind.
    double used1 = 0, used2 = 0;
    if (carried != 0) {
      used2 = Rnd(W(16, 25) / carried * used);
      used1 = used - used2;
    }
    double rest2 = W(16, 25) - used2;
    double rest1 = W(16, 24) - used1;
    // 8. The next year of the case receives both carryovers.
    if (gToColumn >= c + 1 && gMultiYearPlan != 0) {
      Wc(16, 24, c + 1) = left1 + rest1;
      Wc(16, 25, c + 1) = rest2 + left2;
    }
    // 9.
    W(16, 28) = used1 + allowed1;
    W(16, 29) = allowed2 + used2;
    W(3, 8) = -W(16, 28);
    W(7, 25) = W(16, 29);
  });
}

void PERSONAL_INTEREST() {
  KV_STEP("PERSONAL_INTEREST");
  Trap_Void([&] {
    int y = Year();
    if (y < 1991) {
      double percent = W(17, 2);
      if (Phase_In_Percent(y, percent)) W(17, 2) = percent;
    } else {
      W(17, 2) = 100;
    }
    W(17, 3) = Rnd(W(17, 1) * W(17, 2) / 100);
    W(17, 4) = W(17, 1) - W(17, 3);
    W(7, 24) = W(17, 4);
  });
}
