// The itemized deduction worksheet 7 of one column: medical and casualty floors, charitable
// contributions, taxes with the 2018-2025 cap, interest, miscellaneous deductions under the
// 2 percent floor and the overall limitation by AGI; the result goes into [1,7] (module XKVCALCS).

#include "kvwin/engine/driver/KVINCOME_cells.h"
#include "kvwin/common/KVPLANSTATE.h"

using namespace kvinc;

double gCharityBase = 0;
KV_WORKING_STATE(gCharityBase);

namespace {

bool Disaster_Contribution_Year(int y) {
  return y == 2005 || y == 2006 || y == 2008 || y == 2009 || y == 2017 || y == 2018;
}

void Charitable_Contributions() {
  int c = gCalcColumn;
  int y = Calc_Year();
  Int16 ws13 = 13;
  CHARITABLE_CHECK(ws13);
  Cell(13, 1) = Cell(1, 6);
  gCharityBase = ZIN(Cell(13, 1) + Cell(13, 2));
  if (Flag(gWs88AddFlag)) gCharityBase = ZIN(gCharityBase + Cell(88, 8));
  auto r = [](Int16 row) -> double& { return Cell(13, row); };
  CHARITABLE(gCharityBase, ws13, gCharityTotals, gCharityCarryover, r(4), r(5), r(6), r(7), r(9), r(10), r(11), r(12),
             r(13), r(14), r(15), r(16), r(18), r(19), r(20), r(21), r(22), r(23), r(24), r(25), r(26));
  NOT_APPLICABLE_M("13,4,5,6,7", 2017, 0);
  if (y < 2006) {
    NOT_APPLICABLE_M("13,28,29,30,31,32,33,34,35,36", 2005, 0);
    for (int e = 9; e <= 12; ++e) gCharityCarryover(e, c) = 0;
    gCharityTotals(5) = 0;
    gCharityTotals(6) = 0;
    Cell(13, 37) = Cell(13, 26);
  } else {
    NOT_APPLICABLE_M("13,29,34", 2006, 2006);
    CHARITABLE_CONSERVATION(gCharityBase, ws13, gCharityTotals, gCharityCarryover, r(26), r(28), r(29), r(30),
                            r(31), r(33), r(34), r(35), r(36), r(37));
  }
  Cell(7, 9) = Cell(13, 37);
  if (Disaster_Contribution_Year(y)) {
    NA_To_Zero(13, 38);
    Cell(13, 39) = Min(ZIN(gCharityBase - Cell(13, 37)), Cell(13, 38));
    Cell(7, 38) = Cell(13, 39);
    if (gMultiYearPlan != 0) gCharityCarryover(2, c) += Cell(13, 38) - Cell(13, 39);
  } else {
    Put_NA(13, 38);
    Put_NA(13, 39);
  }
}

}  // namespace

void ITEMIZED_DEDUCTIONS() {
  KV_STEP("ITEMIZED_DEDUCTIONS");
  Trap_Void([&] {
    int y = Calc_Year();
    double status = Status();
    double floor_agi = gFloorAgi(gCalcColumn);
    if (gDeductionRerun != 1) {
      // 1.
      CLEAR_NAS_ON_WS(7);
      // 2. Investment interest that the AGI steps did not compute.
      if (Is_Fed(7, 25) && Cell(16, 2) == 0 && Cell(16, 3) == 0 && Cell(16, 24) == 0) {
        CALC_INV_INCOME();
        CALC_INV_INTEREST();
      }
      // 3.
      if (Is_Fed(7, 9)) Charitable_Contributions();
      // 4.
      if (Is_Fed(7, 24)) PERSONAL_INTEREST();
      // 5-6. Medical.
      NOT_APPLICABLE_M("7,1", -2013, -2016);
      double rate = (y >= 2013 && Cell(7, 1) != 2 && y != 2017 && y != 2018) ? 10 : 7.5;
      Cell(7, 3) = -Rnd(floor_agi * rate / 100);
      Cell(7, 4) = Cell(7, 3) + Cell(7, 2);
      if (Cell(7, 4) < 0) Cell(7, 4) = 0;
      // 7. Casualty.
      Cell(7, 7) = -Rnd(floor_agi / 10);
      if (y >= 2004) {
        NA_To_Zero(7, 5);
      } else {
        Put_NA(7, 5);
      }
      Cell(7, 8) = Rnd(ZIN(Cell(7, 7) + Cell(7, 6))) + Rnd(Cell(7, 5));
      if (Cell(7, 8) < 0) Cell(7, 8) = 0;
      // 8. The 2 percent floor.
      if (y >= 2018 && y <= 2025) {
        for (int r = 30; r <= 35; ++r) Put_NA(7, r);
        Cell(100, 11, gCalcColumn) = basic::NotApplicableMark;
      } else {
        double base = Trust_Or_Estate() ? ZIN(floor_agi - Cell(1, 2)) : floor_agi;
        Cell(7, 35) = -Rnd(base * 2 / 100);
      }
      // 9.
      Cell(7, 36) = Cell(7, 26) != 1 ? Sum("7,30,31,32,33,34,35") : Sum("7,27,28,29,30,31,32,33,34,35");
      if (Cell(7, 36) < 0) Cell(7, 36) = 0;
    }
    // 10. State and local income taxes of the year.
    if (Is_Fed(7, 10)) Cell(7, 10) = Cell(111, 10);
    // 11.
    Cell(7, 12) = Cell(7, 11) + Cell(7, 10);
    // 12-13. New motor vehicle taxes, 2009-2010.
    NOT_APPLICABLE_M("7,13,14", -2009, -2010);
    if (y == 2009 || y == 2010) {
      double income = Cell(1, 6) - Cell(3, 9) - Cell(3, 10);
      double fraction = Min(ZIN(income - (status == 2 ? 250000 : 125000)) / 10000, 1);
      Cell(7, 14) = Rnd((1 - fraction) * Cell(7, 13));
      Cell(7, 15) = Cell(7, 12) + Cell(7, 14);
    } else {
      Cell(7, 15) = Cell(7, 12);
    }
    // 14-15. General sales taxes.
    if (Is_Fed(7, 16)) SALES_TAX();
    if (y > 2003 && y < gSalesTaxEndYear) {
      NA_To_Zero(7, 16);
      Cell(7, 17) = Max(Cell(7, 15), Cell(7, 16));
    } else {
      Put_NA(7, 16);
      Cell(7, 17) = Cell(7, 12);
    }
    // 16-17. Taxes, with the 2018-2025 cap: 5,000 on a separate return, 10,000 otherwise.
    Cell(7, 20) = Cell(7, 18) + Cell(7, 17) + Cell(7, 19);
    Cell(7, 21) = Cell(7, 20);
    if (y >= 2018 && y <= 2025) Cell(7, 21) = Min(Cell(7, 20), status == 3 ? 5000 : 10000);
    // 18. The income tax and sales tax parts of the taxes allowed.
    Slot(147) = Min(ZIN(Cell(7, 21) - Cell(7, 19) - Cell(7, 18)), Cell(7, 15));
    Slot(148) = Min(ZIN(Cell(7, 21) - Cell(7, 19) - Cell(7, 18)), Cell(7, 16));
    // 19.
    RESIDENCE_INTEREST();
    // 20-23. Total before the limitation.
    Cell(7, 40) = Sum("7,4,8,9,21,22,23,24,25,36,37,39");
    if (Disaster_Contribution_Year(y)) {
      NA_To_Zero(7, 38);
      Cell(7, 40) += Cell(7, 38);
    } else {
      Put_NA(7, 38);
    }
    if (Cell(7, 26) != 1) Cell(7, 40) += Cell(7, 27) + Cell(7, 28) + Cell(7, 29);
    if (Flag(gWs88AddFlag)) Cell(7, 40) += Cell(88, 10);
    // 24. The overall limitation.
    if (y < 1991 || Trust_Or_Estate()) {
      Slot(12) = 0;
      for (int r = 41; r <= 44; ++r) Cell(7, r) = 0;
      Cell(7, 45) = Cell(7, 40);
    } else {
      Cell(7, 41) = Cell(7, 8) + Cell(7, 4) + Cell(7, 25) + Cell(7, 37) + Rnd(Cell(7, 38));
      if (Cell(7, 26) != 1) Cell(7, 41) += Cell(7, 27) + Cell(7, 28) + Cell(7, 29);
      COMPUTE_AGI_FLOOR(Cell(1, 1), gFloorAgi(gCalcColumn), Cell(7, 40), Cell(7, 41), Cell(7, 42), Cell(7, 43),
                        Cell(7, 44), Cell(7, 45));
      Slot(12) = gAgiFloorPercent;
    }
    // 25.
    Cell(1, 7) = Cell(7, 45);
  });
}
