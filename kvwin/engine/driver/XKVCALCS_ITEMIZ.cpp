// The itemized deduction worksheet 7 of one column: medical and casualty floors, charitable
// contributions, taxes with the 2018-2025 cap, interest, miscellaneous deductions under the
// 2 percent floor and the overall limitation by AGI; the result goes into [1,7] (module XKVCALCS).

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

double gCharityBase = 0;

namespace {

bool Disaster_Contribution_Year(int y) {
  return y == 2005 || y == 2006 || y == 2008 || y == 2009 || y == 2017 || y == 2018;
}

void Charitable_Contributions() {
  int c = gCalcColumn;
  int y = Year();
  Int16 ws13 = 13;
  CHARITABLE_CHECK(ws13);
  W(13, 1) = W(1, 6);
  gCharityBase = ZIN(W(13, 1) + W(13, 2));
  if (Flag(gWs88AddFlag)) gCharityBase = ZIN(gCharityBase + W(88, 8));
  CHARITABLE(gCharityBase, 13, gCharityTotals, gCharityCarryover);
  NOT_APPLICABLE_M("13,4,5,6,7", 2017, 0);
  if (y < 2006) {
    NOT_APPLICABLE_M("13,28,29,30,31,32,33,34,35,36", 2005, 0);
    for (int e = 9; e <= 12; ++e) gCharityCarryover(e, c) = 0;
    gCharityTotals(5) = 0;
    gCharityTotals(6) = 0;
    W(13, 37) = W(13, 26);
  } else {
    NOT_APPLICABLE_M("13,29,34", 2006, 2006);
    CHARITABLE_CONSERVATION(gCharityBase, 13, gCharityTotals, gCharityCarryover);
  }
  W(7, 9) = W(13, 37);
  if (Disaster_Contribution_Year(y)) {
    NA_To_Zero(13, 38);
    W(13, 39) = Min(ZIN(gCharityBase - W(13, 37)), W(13, 38));
    W(7, 38) = W(13, 39);
    if (gMultiYearPlan != 0) gCharityCarryover(2, c) += W(13, 38) - W(13, 39);
  } else {
    Mark_NA(13, 38);
    Mark_NA(13, 39);
  }
}

}  // namespace

void ITEMIZED_DEDUCTIONS() {
  KV_STEP("ITEMIZED_DEDUCTIONS");
  Trap_Void([&] {
    int y = Year();
    double status = Status();
    double floor_agi = gFloorAgi(gCalcColumn);
    if (gDeductionRerun != 1) {
      // 1.
      CLEAR_NAS_ON_WS(7);
      // 2. Investment interest that the AGI steps did not compute.
      if (Fed(7, 25) && W(16, 2) == 0 && W(16, 3) == 0 && W(16, 24) == 0) {
        CALC_INV_INCOME();
        CALC_INV_INTEREST();
      }
      // 3.
      if (Fed(7, 9)) Charitable_Contributions();
      // 4.
      if (Fed(7, 24)) PERSONAL_INTEREST();
      // 5-6. Medical.
      NOT_APPLICABLE_M("7,1", -2013, -2016);
      double rate = (y >= 2013 && W(7, 1) != 2 && y != 2017 && y != 2018) ? 10 : 7.5;
      W(7, 3) = -Rnd(floor_agi * rate / 100);
      W(7, 4) = W(7, 3) + W(7, 2);
      if (W(7, 4) < 0) W(7, 4) = 0;
      // 7. Casualty.
      W(7, 7) = -Rnd(floor_agi / 10);
      if (y >= 2004) {
        NA_To_Zero(7, 5);
      } else {
        Mark_NA(7, 5);
      }
      W(7, 8) = Rnd(ZIN(W(7, 7) + W(7, 6))) + Rnd(W(7, 5));
      if (W(7, 8) < 0) W(7, 8) = 0;
      // 8. The 2 percent floor.
      if (y >= 2018 && y <= 2025) {
        for (int r = 30; r <= 35; ++r) Mark_NA(7, r);
        Wc(100, 11, gCalcColumn) = basic::NotApplicableMark;
      } else {
        double base = Is_Trust_Or_Estate() ? ZIN(floor_agi - W(1, 2)) : floor_agi;
        W(7, 35) = -Rnd(base * 2 / 100);
      }
      // 9.
      W(7, 36) = W(7, 26) != 1 ? Sum("7,30,31,32,33,34,35") : Sum("7,27,28,29,30,31,32,33,34,35");
      if (W(7, 36) < 0) W(7, 36) = 0;
    }
    // 10. State and local income taxes of the year.
    if (Fed(7, 10)) W(7, 10) = W(111, 10);
    // 11.
    W(7, 12) = W(7, 11) + W(7, 10);
    // 12-13. New motor vehicle taxes, 2009-2010.
    NOT_APPLICABLE_M("7,13,14", -2009, -2010);
    if (y == 2009 || y == 2010) {
      double income = W(1, 6) - W(3, 9) - W(3, 10);
      double fraction = Min(ZIN(income - (status == 2 ? 250000 : 125000)) / 10000, 1);
      W(7, 14) = Rnd((1 - fraction) * W(7, 13));
      W(7, 15) = W(7, 12) + W(7, 14);
    } else {
      W(7, 15) = W(7, 12);
    }
    // 14-15. General sales taxes.
    if (Fed(7, 16)) SALES_TAX();
    if (y > 2003 && y < gSalesTaxEndYear) {
      NA_To_Zero(7, 16);
      W(7, 17) = Max(W(7, 15), W(7, 16));
    } else {
      Mark_NA(7, 16);
      W(7, 17) = W(7, 12);
    }
    // 16-17. Taxes, with the 2018-2025 cap: 5,000 on a separate return, 10,000 otherwise.
    W(7, 20) = W(7, 18) + W(7, 17) + W(7, 19);
    W(7, 21) = W(7, 20);
    if (y >= 2018 && y <= 2025) W(7, 21) = Min(W(7, 20), status == 3 ? 5000 : 10000);
    // 18. The income tax and sales tax parts of the taxes allowed.
    Slot(147) = Min(ZIN(W(7, 21) - W(7, 19) - W(7, 18)), W(7, 15));
    Slot(148) = Min(ZIN(W(7, 21) - W(7, 19) - W(7, 18)), W(7, 16));
    // 19.
    RESIDENCE_INTEREST();
    // 20-23. Total before the limitation.
    W(7, 40) = Sum("7,4,8,9,21,22,23,24,25,36,37,39");
    if (Disaster_Contribution_Year(y)) {
      NA_To_Zero(7, 38);
      W(7, 40) += W(7, 38);
    } else {
      Mark_NA(7, 38);
    }
    if (W(7, 26) != 1) W(7, 40) += W(7, 27) + W(7, 28) + W(7, 29);
    if (Flag(gWs88AddFlag)) W(7, 40) += W(88, 10);
    // 24. The overall limitation.
    if (y < 1991 || Is_Trust_Or_Estate()) {
      Slot(12) = 0;
      for (int r = 41; r <= 44; ++r) W(7, r) = 0;
      W(7, 45) = W(7, 40);
    } else {
      W(7, 41) = W(7, 8) + W(7, 4) + W(7, 25) + W(7, 37) + Rnd(W(7, 38));
      if (W(7, 26) != 1) W(7, 41) += W(7, 27) + W(7, 28) + W(7, 29);
      COMPUTE_AGI_FLOOR(W(1, 1), gFloorAgi(gCalcColumn), W(7, 40), W(7, 41), W(7, 42), W(7, 43),
                        W(7, 44), W(7, 45));
      Slot(12) = gAgiFloorPercent;
    }
    // 25.
    W(1, 7) = W(7, 45);
  });
}
