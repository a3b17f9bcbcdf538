// Net investment income (worksheet 20) with the elections of net capital gain and qualified
// dividends, the investment interest limit with its carryover (worksheet 16) and personal
// interest with its 1987-1990 phase-out (worksheet 17) (module XKVCALCS).

#include "kvwin/engine/driver/KVINCOME_cells.h"
#include "kvwin/common/KVPLANSTATE.h"

using namespace kvinc;

// Works out how much investment and personal interest may be deducted in the current column.
// CALC_INV_INCOME builds net investment income, with any elected capital gain and qualified
// dividends, and hands it over in [16,7]. CALC_INV_INTEREST sets the interest against it, sends
// the allowed part to worksheets 3 and 7 and writes the unused part into the next column. The
// capital gain and dividend worksheets must have run first, since their slots 1, 47, 67 and 114
// are read here. PERSONAL_INTEREST shares only the percentage list with the others.
double gInvExpenseTotal = 0, gInvFloor = 0;
KV_WORKING_STATE(gInvExpenseTotal, gInvFloor);

namespace {

// Disallowed percentages of personal interest and of the investment interest phase-in.
const char* const kPhaseInPercent = "35,60,80,90";

// The percentage of the year, read one value per year from 1987; false before 1987.
bool Phase_In_Percent(int y, double& percent) {
  if (y < 1987) return false;
  RESTORE(kPhaseInPercent);
  // Reads on until the value of year y is reached: 1989 takes three reads and ends at 80. The list
  // stops at 1990, so callers must keep y below 1991.
  for (int year = 1987; year <= y; ++year) READ(percent);
  return true;
}

}  // namespace

// On the first pass the floor's base is put together from worksheet 3 and the capital gain slots;
// later passes take [1,6]. Among those rows is [3,8], which CALC_INV_INTEREST writes, so the two
// methods depend on each other across passes.
void CALC_INV_INCOME() {
  KV_STEP("CALC_INV_INCOME");
  Trap_Void([&] {
    int y = Calc_Year();
    // 1. The income base of the floor.
    double base = gFirstAgiPass == 1
                      ? Slot(3) - Slot(2) - Slot(4) + Cell(3, 1) + Cell(3, 2) + Cell(3, 3) + Cell(3, 4) +
                            Cell(3, 5) + Cell(3, 6) + Cell(3, 7) + Cell(3, 8) + Cell(3, 9) + Cell(3, 10) + Cell(3, 11) -
                            Cell(3, 17) - Cell(3, 18) - Cell(3, 19) - Rnd(Cell(3, 20)) - Cell(3, 23) - Cell(3, 24) -
                            Cell(3, 25) - Cell(3, 26)
                      : Cell(1, 6);
    if (Trust_Or_Estate()) base -= Cell(1, 2);
    if (Flag(gWs88AddFlag)) base += Cell(88, 8);
    base = ZIN(base);
    // 2. Income rows.
    Cell(20, 2) = Slot(114);
    if (y >= 2003) {
      NA_To_Zero(20, 4);
    } else {
      Put_NA(20, 4);
    }
    Cell(20, 5) = Cell(3, 2) - Slot(114);
    Cell(20, 6) = Rnd(Cell(82, 13) + Cell(82, 12));
    Cell(20, 7) = Cell(5, 15) + Cell(5, 14) + Cell(5, 16);
    Cell(20, 10) = Is_Fed(1, 4) ? Rnd(Slot(47)) : 0;
    Cell(20, 11) = Rnd(Cell(18, 48));
    Cell(20, 12) = Rnd(Cell(82, 17));
    Cell(20, 13) = Cell(5, 11) + Cell(5, 10) + Cell(5, 12) + Cell(5, 13);
    if (Flag(gWs88AddFlag)) Cell(20, 13) = Cell(20, 13) - Cell(5, 12) - Cell(5, 13);
    // 3. Investment expenses.
    Cell(20, 14) = Rnd(Cell(7, 28) + Cell(7, 27) + Cell(7, 29));
    Cell(20, 25) = Rnd(Cell(7, 31)) + Rnd(Cell(7, 30));
    gInvExpenseTotal = Cell(20, 25) + Cell(20, 14);
    // 4. Their share of the 2 percent floor.
    gInvFloor = ZIN(Rnd(base * 0.02) - Cell(7, 32) - Cell(7, 33) - Cell(7, 34));
    if (y >= 2018 && y <= 2025) gInvFloor = 0;
    // 5.
    if (gInvExpenseTotal != 0) {
      // Shares the floor by expense amount. With a floor of 1000, row 14 at 3000 and row 25 at
      // 1000, row 15 is 750 and row 26 is -250. Unless [7,26] is 1, the whole floor falls on row
      // 26 instead.
      Cell(20, 15) = Rnd(gInvFloor * Cell(20, 14) / gInvExpenseTotal);
      Cell(20, 26) = Cell(20, 15) - gInvFloor;
      if (Cell(7, 26) != 1) {
        Cell(20, 15) = 0;
        Cell(20, 26) = -gInvFloor;
      }
    } else {
      Cell(20, 15) = 0;
      Cell(20, 26) = 0;
    }
    // 6.
    Cell(20, 16) = ZIN(Cell(20, 14) - Cell(20, 15));
    // The signs are turned only now because the total, the floor share and row 16 all need row 14
    // positive. From here row 16 can simply be added in.
    Cell(20, 14) = -Cell(20, 14);
    Cell(20, 16) = -Cell(20, 16);
    // 7.
    Cell(20, 18) = ZIN(Cell(20, 11) + Cell(20, 10) + Cell(20, 12) + Cell(20, 13) + Cell(20, 16) + Cell(20, 17));
    Cell(20, 24) = -Cell(5, 17) - Cell(5, 18);
    Cell(20, 27) = ZIN(Cell(20, 26) + Cell(20, 25));
    Cell(20, 28) = Cell(7, 22);
    Cell(20, 29) = Cell(20, 27) + Cell(20, 24) + Cell(20, 28);
    Cell(20, 31) = Cell(20, 30) + Cell(20, 29);
    // 8. The net capital gain election, from 1993.
    bool elect = Cell(20, 1) == 2;
    // Includes the interest carried in, so an election can also make room for earlier years'
    // interest.
    double interest = Cell(16, 2) + Cell(16, 3) + Cell(16, 4) + Cell(16, 5) + Cell(16, 24) + Cell(16, 25);
    double income = Cell(20, 5) + Cell(20, 6) + Cell(20, 7) + Cell(20, 8) + Cell(20, 18) - Cell(20, 31);
    double usable21 = Cell(20, 21);
    if (y < 1993) {
      Cell(20, 19) = 0;
      Cell(20, 20) = 0;
      Cell(20, 22) = Cell(20, 18);
    } else {
      // Takes the net capital gain out of income as a negative amount, at most row 18. The
      // election below brings back only what the interest needs: with 8000 taken out, income of
      // 3000 and interest of 7000, row 20 becomes 4000.
      Cell(20, 19) = -Min(Cell(20, 18), Rnd(Slot(67)));
      income += Cell(20, 19);
      if (y < 2003) income += Cell(20, 2);
      if (elect) {
        if (income < 0) {
          Cell(20, 20) = 0;
          Queue(558);
        } else {
          Cell(20, 20) = Min(-Cell(20, 19), ZIN(interest - ZIN(income)));
        }
      } else {
        Cell(20, 20) = 0;
      }
      // Rows 20 and 21 together may not bring back more than row 19 took out. A preliminary pass
      // calculates with the reduced amount but leaves the entry alone and queues no message.
      if (Cell(20, 21) + Cell(20, 20) > -Cell(20, 19)) {
        usable21 = ZIN(-Cell(20, 19) - Cell(20, 20));
        if (gPreliminaryAgiPass == 0) {
          Queue(340);
          Cell(20, 21) = usable21;
        }
      }
      Cell(20, 22) = Cell(20, 19) + Cell(20, 18) + Cell(20, 20) + usable21;
      Slot(68) = Min(usable21 + Cell(20, 20), Slot(1));
    }
    // 9. The qualified dividends election, from 2003.
    double usable4 = Is_NA_Cell(20, 4) ? 0 : Cell(20, 4);
    if (y < 2003) {
      Cell(20, 3) = 0;
    } else {
      if (elect) {
        if (income < 0) {
          Cell(20, 3) = 0;
          Queue(558);
        } else {
          // Counts the gain already brought back, so dividends cover only the interest still left.
          // With interest of 7000, income2 of 5000 and dividends of 3500, row 3 is 2000.
          double income2 = income + Cell(20, 20) + usable21;
          Cell(20, 3) = Min(Cell(20, 2), ZIN(interest - ZIN(income2)));
        }
      } else {
        Cell(20, 3) = 0;
      }
      // Same rule as for row 21: the computed and entered elections may not exceed the dividends
      // in row 2.
      if (Rnd(Cell(20, 4) + Cell(20, 3)) > Rnd(Cell(20, 2))) {
        usable4 = ZIN(Rnd(Cell(20, 2)) - Cell(20, 3));
        if (gPreliminaryAgiPass == 0) {
          Queue(553);
          Cell(20, 4) = usable4;
        }
      }
      Slot(113) = Min(usable4 + Cell(20, 3), ZIN(Slot(114)));
    }
    // 10.
    Cell(20, 23) = Cell(20, 6) + Cell(20, 5) + Cell(20, 7) + Cell(20, 8) + Cell(20, 22);
    if (y < 2003) {
      Cell(20, 23) += Cell(20, 2);
    } else {
      Cell(20, 23) += Cell(20, 3) + usable4;
      // Applies when dividends are elected although part of the capital gain in row 19 is still
      // unelected.
      if (gPreliminaryAgiPass == 0 && usable4 + Cell(20, 3) > 0 &&
          -Cell(20, 19) > usable21 + Cell(20, 20)) {
        Queue(-554);
      }
    }
    // 11.
    Cell(20, 32) = ZIN(Cell(20, 23) - Cell(20, 31));
    Cell(16, 7) = Cell(20, 32);
  });
}

void CALC_INV_INTEREST() {
  KV_STEP("CALC_INV_INTEREST");
  Trap_Void([&] {
    int c = gCalcColumn;
    int y = Calc_Year();
    // 1.
    Cell(16, 24) = std::abs(Cell(16, 24));
    // Carried amounts may be entered with either sign; the steps below need them positive.
    Cell(16, 25) = std::abs(Cell(16, 25));
    // 2.
    Cell(16, 6) = Cell(16, 3) + Cell(16, 2) + Cell(16, 5) + Cell(16, 4);
    Cell(16, 8) = (Is_Fed(3, 7) || Is_Fed(3, 5)) ? Cell(82, 6) - Slot(26) : 0;
    Cell(16, 9) = ZIN(Cell(16, 8) + Cell(16, 7));
    Cell(16, 10) = ZIN(Cell(16, 6) - Cell(16, 9));
    // 3. Interest disallowed this year.
    double disallowed;
    if (y < 1991) {
      // Through 1990 part of the excess over investment income is still allowed. For 1988, with
      // interest of 30000, income of 12000, an allowance of 10000 and rows 8, 12 and 14 at zero,
      // row 18 is 8000, row 21 is 60 percent of the other 10000, and 14000 is disallowed.
      Cell(16, 13) = Cell(16, 7);
      Cell(16, 15) = ZIN(Cell(16, 14) + Cell(16, 13));
      double status = Status();
      Cell(16, 16) = status == 3 ? 5000 : status == 5 ? 0 : 10000;
      Cell(16, 17) = Cell(16, 16) + Cell(16, 15);
      Cell(16, 18) = ZIN(ZIN(Cell(16, 6) + Cell(16, 12)) - Cell(16, 17));
      Cell(16, 19) = ZIN(Cell(16, 10) - Cell(16, 18));
      double percent = Cell(16, 20);
      if (Phase_In_Percent(y, percent)) Cell(16, 20) = percent;
      Cell(16, 21) = Rnd(Cell(16, 20) * Cell(16, 19) / 100);
      Cell(16, 22) = Cell(16, 21) + Cell(16, 18);
      disallowed = Min(Cell(16, 22), Cell(16, 10));
    } else {
      // Only rows of type 1 are cleared; other rows in the range keep their content.
      for (int r = 13; r <= 22; ++r) {
        if (Row_Type_At(16, r) == 1) Cell(16, r) = 0;
      }
      disallowed = Cell(16, 10);
    }
    // 4.
    Cell(16, 23) = Cell(16, 6) - disallowed;
    // 5. Interest carried in from earlier years.
    double carried = Cell(16, 24) + Cell(16, 25);
    // Carried interest gets only the income that this year's interest leaves over. Income of 12000
    // and interest of 9000 leave room for 3000 of a carried 5000.
    Cell(16, 26) = ZIN(Cell(16, 9) - Cell(16, 6));
    double used = Min(carried, Cell(16, 26));
    Cell(16, 27) = used + Cell(16, 23);
    // 6. This year's allowed interest by kind.
    double allowed1 = 0, allowed2 = 0;
    if (Cell(16, 6) != 0) {
      allowed2 = Rnd((Cell(16, 5) + Cell(16, 4)) * Cell(16, 23) / Cell(16, 6));
      // Taken as the remainder, so that the two rounded parts add up to row 23 exactly.
      allowed1 = Cell(16, 23) - allowed2;
    }
    double left2 = Cell(16, 5) + Cell(16, 4) - allowed2;
    double left1 = Cell(16, 3) + Cell(16, 2) - allowed1;
    // 7. The carried interest used by kind.
    double used1 = 0, used2 = 0;
    if (carried != 0) {
      used2 = Rnd(Cell(16, 25) / carried * used);
      used1 = used - used2;
    }
    double rest2 = Cell(16, 25) - used2;
    double rest1 = Cell(16, 24) - used1;
    // 8. The next year of the case receives both carryovers.
    if (gToColumn >= c + 1 && gMultiYearPlan != 0) {
      // Overwrites the next column's carryover rows with this year's disallowed interest plus the
      // unused carried interest, kept apart by kind. The next column must therefore be calculated
      // after this one.
      Cell(16, 24, c + 1) = left1 + rest1;
      Cell(16, 25, c + 1) = rest2 + left2;
    }
    // 9.
    Cell(16, 28) = used1 + allowed1;
    Cell(16, 29) = allowed2 + used2;
    Cell(3, 8) = -Cell(16, 28);
    Cell(7, 25) = Cell(16, 29);
  });
}

// Before 1987 the percentage in row 2 is used as it stands; from 1991 it is 100 and nothing
// reaches worksheet 7. In 1988, interest of 1000 is disallowed at 60 percent, leaving 400 for
// [7,24].
void PERSONAL_INTEREST() {
  KV_STEP("PERSONAL_INTEREST");
  Trap_Void([&] {
    int y = Calc_Year();
    if (y < 1991) {
      double percent = Cell(17, 2);
      if (Phase_In_Percent(y, percent)) Cell(17, 2) = percent;
    } else {
      Cell(17, 2) = 100;
    }
    Cell(17, 3) = Rnd(Cell(17, 1) * Cell(17, 2) / 100);
    Cell(17, 4) = Cell(17, 1) - Cell(17, 3);
    Cell(7, 24) = Cell(17, 4);
  });
}
