// Self-employment income (worksheet 24), other ordinary income (worksheet 5), the IRA deductions
// (worksheet 26) and the 2018-2025 qualified business income deduction (worksheet 189)
// (module XKVCALCS).

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

void SELF_EMPLOYMENT() {
  KV_STEP("SELF_EMPLOYMENT");
  Trap_Void([&] {
    W(24, 19) = 0;
    W(24, 9) = 0;
    W(24, 18) = 0;
    if (Year() <= 2004) {
      NA_Rows(24, {2, 3, 11, 12});
    } else {
      NA_To_Zero_Rows(24, {2, 3, 11, 12});
    }
    W(24, 9) = Sum("24,4,5,6,7,8");
    W(24, 9) = Rnd(W(24, 2)) + W(24, 9) + Rnd(W(24, 3));
    W(24, 18) = Sum("24,13,14,15,16,17");
    W(24, 18) = Rnd(W(24, 11)) + W(24, 18) + Rnd(W(24, 12));
    W(24, 19) = W(24, 9) + W(24, 18);
    W(3, 3) = W(24, 19);
  });
}

void OTHER_ORDINARY() {
  KV_STEP("OTHER_ORDINARY");
  Trap_Void([&] {
    int y = Year();
    // 1. The Roth conversion row applies from 1998.
    if (y >= 1998) {
      NA_To_Zero(5, 31);
    } else {
      Mark_NA(5, 31);
    }
    // 2.
    if (y >= 1998 && y <= 2009 && Status() == 3 && W(21, 2) == 2 && W(5, 31) != 0) Queue(177);
    // 3.
    if (y >= 2005) {
      NA_To_Zero_Rows(5, {20, 21});
    } else {
      NA_Rows(5, {20, 21});
    }
    // 4. Social security benefits.
    if (gSocSecPass == 1) {
      W(5, 2) = -Slot(10);
      W(5, 3) = W(5, 1) + W(5, 2);
    } else {
      W(5, 3) = 0;
    }
    // 5. Every row but the headings, each rounded.
    W(5, 37) = 0;
    for (int r = 3; r <= 36; ++r) {
      if (RowType(5, r) != 3) W(5, 37) += Rnd(W(5, r));
    }
    // 6. The Roth passes leave the conversion out.
    if (gRothPassIra == 1) {
      W(5, 37) = W(5, 37) - W(5, 31);
    } else if (gRothPassLimit == 1) {
      W(5, 37) = W(5, 37) - W(5, 31) - W(5, 33) - W(5, 34);
    } else {
      W(5, 37) = Rnd(W(5, 37));
    }
    // 7.
    if (Flag(gWs88AddFlag)) W(5, 37) = W(5, 37) - W(5, 12) - W(5, 13) - W(5, 24) - W(5, 25);
    // 8.
    if (gPreliminaryAgiPass == 1) W(5, 37) = W(5, 37) - W(5, 3);
    // 9.
    W(3, 11) = W(5, 37);
  });
}

void IRA_DEDUCTIONS() {
  KV_STEP("IRA_DEDUCTIONS");
  Trap_Void([&] {
    double status = Status();
    if (status > 4 && status != 7) {
      // A trust or an estate has no IRA deduction.
      for (int r = 9; r <= 20; ++r) {
        if (W(26, r) != 0) {
          W(26, r) = 0;
          Queue(16);
        }
      }
      W(3, 15) = 0;
      W(3, 16) = 0;
      return;
    }
    IRA();
    W(26, 13) = gIraDeductionTaxpayer;
    W(26, 14) = gIraDeductionSpouse;
    W(3, 15) = W(26, 13);
    W(3, 16) = W(26, 14);
  });
}

void QUALIFIED_INCOME_SUMMARY() {
  KV_STEP("QUALIFIED_INCOME_SUMMARY");
  Trap_Void([&] {
    int c = gCalcColumn;
    // 1.
    W(189, 3) = W(189, 2) + W(189, 1);
    W(189, 5) = W(189, 4) + W(189, 3);
    // 2. A loss is carried to the next year of the case.
    if (gToColumn >= c + 1 && gMultiYearPlan != 0) {
      Wc(189, 4, c + 1) = W(189, 5) < 0 ? W(189, 5) : 0;
    }
    // 3. Qualified REIT dividends and partnership income.
    W(189, 6) = W(82, 12) + W(82, 24);
    W(189, 7) = W(6, 11) + W(6, 10);
    W(189, 8) = W(189, 7) + W(189, 6);
    W(189, 9) = Rnd(W(189, 8) * 0.2);
    // 4.
    W(189, 10) = ZIN(W(189, 5)) + W(189, 9);
    // 5. Taxable income before the deduction.
    W(189, 11) = W(1, 6) - gDeductionTaken;
    // 6. Net capital gain, qualified dividends included.
    W(189, 12) = Slot(1) + ZIN(Slot(114));
    // 7. The income limit: 20 percent of taxable income less net capital gain.
    W(189, 14) = Rnd(ZIN(W(189, 11) - W(189, 12)) * 0.2);
    W(189, 15) = Min(W(189, 10), W(189, 14));
    // 8.
    W(189, 16) = Rnd(W(189, 13) * 0.2);
    W(189, 17) = ZIN(W(189, 11) - W(189, 12));
    W(189, 18) = Min(W(189, 17), W(189, 16));
    // 9.
    W(189, 19) = W(189, 18) + W(189, 15);
    W(189, 20) = W(189, 17);
    W(189, 21) = Min(W(189, 19), W(189, 20));
    // 10.
    W(189, 23) = ZIN(W(189, 22) + W(189, 21));
    W(1, 9) = W(189, 23);
    gQbiDeduction = W(189, 23);
  });
}
