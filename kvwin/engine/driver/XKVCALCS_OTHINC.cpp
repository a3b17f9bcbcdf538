// Self-employment income (worksheet 24), other ordinary income (worksheet 5), the IRA deductions
// (worksheet 26) and the 2018-2025 qualified business income deduction (worksheet 189)
// (module XKVCALCS).

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

void SELF_EMPLOYMENT() {
  KV_STEP("SELF_EMPLOYMENT");
  Trap_Void([&] {
    Cell(24, 19) = 0;
    Cell(24, 9) = 0;
    Cell(24, 18) = 0;
    if (Calc_Year() <= 2004) {
      Put_NA_Rows(24, {2, 3, 11, 12});
    } else {
      NA_To_Zero_Rows(24, {2, 3, 11, 12});
    }
    Cell(24, 9) = Sum("24,4,5,6,7,8");
    Cell(24, 9) = Rnd(Cell(24, 2)) + Cell(24, 9) + Rnd(Cell(24, 3));
    Cell(24, 18) = Sum("24,13,14,15,16,17");
    Cell(24, 18) = Rnd(Cell(24, 11)) + Cell(24, 18) + Rnd(Cell(24, 12));
    Cell(24, 19) = Cell(24, 9) + Cell(24, 18);
    Cell(3, 3) = Cell(24, 19);
  });
}

void OTHER_ORDINARY() {
  KV_STEP("OTHER_ORDINARY");
  Trap_Void([&] {
    int y = Calc_Year();
    // 1. The Roth conversion row applies from 1998.
    if (y >= 1998) {
      NA_To_Zero(5, 31);
    } else {
      Put_NA(5, 31);
    }
    // 2.
    if (y >= 1998 && y <= 2009 && Status() == 3 && Cell(21, 2) == 2 && Cell(5, 31) != 0) Queue(177);
    // 3.
    if (y >= 2005) {
      NA_To_Zero_Rows(5, {20, 21});
    } else {
      Put_NA_Rows(5, {20, 21});
    }
    // 4. Social security benefits.
    if (gSocSecPass == 1) {
      Cell(5, 2) = -Slot(10);
      Cell(5, 3) = Cell(5, 1) + Cell(5, 2);
    } else {
      Cell(5, 3) = 0;
    }
    // 5. Every row but the headings, each rounded.
    Cell(5, 37) = 0;
    for (int r = 3; r <= 36; ++r) {
      if (Row_Type_At(5, r) != 3) Cell(5, 37) += Rnd(Cell(5, r));
    }
    // 6. The Roth passes leave the conversion out.
    if (gRothPassIra == 1) {
      Cell(5, 37) = Cell(5, 37) - Cell(5, 31);
    } else if (gRothPassLimit == 1) {
      Cell(5, 37) = Cell(5, 37) - Cell(5, 31) - Cell(5, 33) - Cell(5, 34);
    } else {
      Cell(5, 37) = Rnd(Cell(5, 37));
    }
    // 7.
    if (Flag(gWs88AddFlag)) Cell(5, 37) = Cell(5, 37) - Cell(5, 12) - Cell(5, 13) - Cell(5, 24) - Cell(5, 25);
    // 8.
    if (gPreliminaryAgiPass == 1) Cell(5, 37) = Cell(5, 37) - Cell(5, 3);
    // 9.
    Cell(3, 11) = Cell(5, 37);
  });
}

void IRA_DEDUCTIONS() {
  KV_STEP("IRA_DEDUCTIONS");
  Trap_Void([&] {
    double status = Status();
    if (status > 4 && status != 7) {
      // A trust or an estate has no IRA deduction.
      for (int r = 9; r <= 20; ++r) {
        if (Cell(26, r) != 0) {
          Cell(26, r) = 0;
          Queue(16);
        }
      }
      Cell(3, 15) = 0;
      Cell(3, 16) = 0;
      return;
    }
    IRA();
    Cell(26, 13) = gIraDeductionTaxpayer;
    Cell(26, 14) = gIraDeductionSpouse;
    Cell(3, 15) = Cell(26, 13);
    Cell(3, 16) = Cell(26, 14);
  });
}

void QUALIFIED_INCOME_SUMMARY() {
  KV_STEP("QUALIFIED_INCOME_SUMMARY");
  Trap_Void([&] {
    int c = gCalcColumn;
    // 1.
    Cell(189, 3) = Cell(189, 2) + Cell(189, 1);
    Cell(189, 5) = Cell(189, 4) + Cell(189, 3);
    // 2. A loss is carried to the next year of the case.
    if (gToColumn >= c + 1 && gMultiYearPlan != 0) {
      Cell(189, 4, c + 1) = Cell(189, 5) < 0 ? Cell(189, 5) : 0;
    }
    // 3. Qualified REIT dividends and partnership income.
    Cell(189, 6) = Cell(82, 12) + Cell(82, 24);
    Cell(189, 7) = Cell(6, 11) + Cell(6, 10);
    Cell(189, 8) = Cell(189, 7) + Cell(189, 6);
    Cell(189, 9) = Rnd(Cell(189, 8) * 0.2);
    // 4.
    Cell(189, 10) = ZIN(Cell(189, 5)) + Cell(189, 9);
    // 5. Taxable income before the deduction.
    Cell(189, 11) = Cell(1, 6) - gDeductionTaken;
    // 6. Net capital gain, qualified dividends included.
    Cell(189, 12) = Slot(1) + ZIN(Slot(114));
    // 7. The income limit: 20 percent of taxable income less net capital gain.
    Cell(189, 14) = Rnd(ZIN(Cell(189, 11) - Cell(189, 12)) * 0.2);
    Cell(189, 15) = Min(Cell(189, 10), Cell(189, 14));
    // 8.
    Cell(189, 16) = Rnd(Cell(189, 13) * 0.2);
    Cell(189, 17) = ZIN(Cell(189, 11) - Cell(189, 12));
    Cell(189, 18) = Min(Cell(189, 17), Cell(189, 16));
    // 9.
    Cell(189, 19) = Cell(189, 18) + Cell(189, 15);
    Cell(189, 20) = Cell(189, 17);
    Cell(189, 21) = Min(Cell(189, 19), Cell(189, 20));
    // 10.
    Cell(189, 23) = ZIN(Cell(189, 22) + Cell(189, 21));
    Cell(1, 9) = Cell(189, 23);
    gQbiDeduction = Cell(189, 23);
  });
}
