// The child tax credit of a column (worksheet 96): the credit per child and per other dependent
// with its income phase-out, and its split into the part allowed against the tax and the
// refundable additional credit (module XKVCALCS3).

#include "kvwin/engine/federal_tax/KVCREDITS_cells.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"

using namespace kvcr;

namespace {

bool Years_2018_2025(int y) { return y >= 2018 && y <= 2025; }

// The social security and Medicare taxes at the combined rates of one person's wages.
double Wage_Taxes(double ss_wages, double hi_only_wages) {
  return Min(ZIN(ss_wages), gSsWageBase) * gSsTaxRate + Min(ZIN(ss_wages + hi_only_wages), gHiWageBase) * gHiTaxRate +
         ZIN(ss_wages + hi_only_wages) * gHiTaxRate;
}

}  // namespace

void CHILD_TAX_CREDIT() {
  KV_CR_STEP("CHILD_TAX_CREDIT");
  Trap_Void([&] {
    const int y = Calc_Year();
    // 1-2.
    For_Rows(96, [&](int r) {
      if (y < 1998)
        Put_NA(96, r);
      else
        NA_To_Zero(96, r);
    });
    Cell(10, 5) = 0;
    Cell(10, 31) = 0;
    Cell(41, 24) = 0;
    if (y < 1998) return;
    // 3. Amount per child and per other dependent.
    double per_child, per_other = 0;
    if (y == 1998)
      per_child = 400;
    else if (y <= 2000)
      per_child = 500;
    else if (y <= 2002)
      per_child = 600;
    else if (Years_2018_2025(y)) {
      per_child = 2000;
      per_other = 500;
    } else
      per_child = 1000;
    // 4.
    double credit = per_child * Cell(96, 1);
    if (Years_2018_2025(y)) {
      const double k = Joint() ? 2 : 1;
      credit += per_other * ZIN(Cell(1, 2) - k - Cell(96, 1));
    }
    // 5-6. 50 for each 1000 or part of 1000 above the threshold.
    double threshold;
    if (Years_2018_2025(y))
      threshold = Joint() ? 400000 : 200000;
    else
      threshold = Joint() ? 110000 : (Status() == 3 ? 55000 : 75000);
    const double excess = ZIN(Cell(1, 6) - Cell(3, 9) - Cell(3, 10) - threshold);
    double q = excess / 1000;
    q = (q - basic::Int(q) > 0) ? basic::Int(q) + 1 : basic::Int(q);
    // 7-9.
    Cell(96, 2) = ZIN(credit - 50 * q);
    if (y == 2003) {
      Cell(96, 4) = ZIN(Cell(96, 2) - basic::Abs(Cell(96, 3)));
    } else {
      Put_NA(96, 3);
      Cell(96, 4) = Cell(96, 2);
    }
    Cell(10, 5) = Cell(96, 4);
  });
}

void CHILD_TAX_CREDIT2() {
  KV_CR_STEP("CHILD_TAX_CREDIT2");
  Trap_Void([&] {
    const int y = Calc_Year();
    // 1.
    for (int r = 11; r <= 24; ++r)
      if (r != 15) Cell(96, r) = 0;
    Cell(96, 6) = gCreditRoomFirstPass;
    // 2-3. The taxes on wages at the combined rates.
    FICA(gCalcColumn);
    if (y == 2011 || y == 2012) gSsTaxRate = 0.084;
    gTpFicaTax = Wage_Taxes(gTpSsWages, gTpHiOnlyWages);
    gSpFicaTax = Wage_Taxes(gSpSsWages, gSpHiOnlyWages);
    // 4-8.
    Cell(96, 7) = Rnd((gTpFicaTax + gSpFicaTax) / 2) + Cell(3, 19);
    Cell(96, 5) = Sum("10,2,3,4,6,7,8,9,10,11,12,13") + Cell(96, 4);
    const double allowed = Min(Cell(96, 5), Cell(96, 6));
    Cell(96, 9) = Cell(41, 23);
    const double taxes_over_eic = ZIN(ZIN(Cell(96, 7) + Cell(96, 8)) - Cell(96, 9));
    Cell(96, 11) = ZIN(Cell(96, 5) - allowed);
    const bool three_or_more = Cell(96, 1) >= 3;
    if (three_or_more) {
      Cell(96, 12) = taxes_over_eic;
      Cell(96, 13) = Min(Cell(96, 12), Cell(96, 11));
    } else {
      Put_NA_Rows(96, {12, 13});
    }
    if (y <= 2000) {
      // 9. Only families of three or more children with taxes above the earned income credit
      // get a refundable part.
      if (three_or_more && taxes_over_eic > 0) {
        Cell(96, 18) = Min(Rnd(Cell(96, 13)), Cell(96, 4));
        Put_NA_Rows(96, {14, 16, 17});
        Cell(96, 19) = Cell(96, 4) - Cell(96, 18);
        Cell(10, 5) = Cell(96, 19);
        Cell(10, 31) = Cell(96, 18);
      } else {
        for (int r = 11; r <= 19; ++r)
          if (Row_Type_At(96, r) == rtCalculated) Put_NA(96, r);
      }
    } else {
      // 10. Earned income above the threshold.
      double earned = Cell(3, 1) + Cell(3, 3) - Slot(55) - Slot(56);
      // The housing and earned income exclusions of each person (row 24 of the person's foreign
      // earned income worksheet) are income left out of taxable income, so no earned income here.
      if (Is_Fed(3, 9)) earned -= Cell(169, 24);
      if (Is_Fed(3, 10)) earned -= Cell(170, 24);
      if (Is_Fed(3, 3)) earned = earned - Cell(24, 8) - Cell(24, 17) + Se_Earnings_Adjustments();
      Cell(96, 14) = earned;
      earned = ZIN(earned + Cell(96, 15));
      double threshold;
      if (Years_2018_2025(y))
        threshold = 2500;
      else if (y > 2008)
        threshold = 3000;
      else if (y == 2008)
        threshold = 8500;
      else if (y >= 2002)
        threshold = Indexed(2000, 10000, 50, 1);
      else
        threshold = 10000;
      Cell(96, 16) = -threshold;
      Cell(96, 17) = ZIN(earned + Cell(96, 16));
      const double rate = y <= 2003 ? 0.10 : 0.15;
      double x = Max(Rnd(rate * Cell(96, 17)), Rnd(Cell(96, 12)));
      x = Min(x, Cell(96, 11));
      x = Min(x, Cell(96, 4));
      if (Years_2018_2025(y)) x = Min(Indexed(2017, 1400, 100, 1) * Cell(96, 1), x);
      if (y > 2014 && (Cell(3, 9) < 0 || Cell(3, 10) < 0)) {
        NOT_APPLICABLE_M("96,11,12,13,14,16,17", 2014, 1);
        x = 0;
      }
      Cell(96, 18) = x;
      Cell(96, 19) = Cell(96, 4) - Cell(96, 18);
      Cell(10, 5) = Cell(96, 19);
      Cell(10, 31) = Cell(96, 18);
    }
    // 11. Step B: the 1998 to 2000 limit for families without a refundable part.
    if (y > 2000 || (three_or_more && taxes_over_eic > 0)) {
      Cell(41, 24) = 0;
      Put_NA_Rows(96, {21, 22, 23, 24});
      return;
    }
    Cell(96, 21) = ZIN(Cell(96, 9) + Slot(28) - (ZIN(Cell(96, 7) + Cell(96, 8)) + Slot(30) + Cell(23, 12)));
    Cell(96, 22) = ZIN(allowed - Min(ZIN(Cell(96, 5) - Cell(96, 4)), Cell(96, 6)));
    Cell(96, 23) = Min(Cell(96, 21), Cell(96, 22));
    Cell(96, 24) = Cell(96, 4) - Cell(96, 23);
    if (Cell(96, 23) > 0) {
      Slot(28) = Slot(28) - Cell(96, 23);
      Cell(1, 18) = -Slot(28);
      Slot(16) = Slot(16) + Cell(96, 23);
    }
    Cell(10, 5) = Cell(96, 24);
    Cell(41, 24) = Cell(96, 23);
  });
}
