// The child tax credit of a column (worksheet 96): the credit per child and per other dependent
// with its income phase-out, and its split into the part allowed against the tax and the
// refundable additional credit (module XKVCALCS3).

#include "kvwin/engine/federal_tax/KVCREDITS_cells.h"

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
    const int y = Year();
    // 1-2.
    For_Rows(96, [&](int r) {
      if (y < 1998)
        Mark_NA(96, r);
      else
        NA_To_Zero(96, r);
    });
    W(10, 5) = 0;
    W(10, 31) = 0;
    W(41, 24) = 0;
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
    double credit = per_child * W(96, 1);
    if (Years_2018_2025(y)) {
      const double k = Joint() ? 2 : 1;
      credit += per_other * ZIN(W(1, 2) - k - W(96, 1));
    }
    // 5-6. 50 for each 1000 or part of 1000 above the threshold.
    double threshold;
    if (Years_2018_2025(y))
      threshold = Joint() ? 400000 : 200000;
    else
      threshold = Joint() ? 110000 : (Status() == 3 ? 55000 : 75000);
    const double excess = ZIN(W(1, 6) - W(3, 9) - W(3, 10) - threshold);
    double q = excess / 1000;
    q = (q - basic::Int(q) > 0) ? basic::Int(q) + 1 : basic::Int(q);
    // 7-9.
    W(96, 2) = ZIN(credit - 50 * q);
    if (y == 2003) {
      W(96, 4) = ZIN(W(96, 2) - basic::Abs(W(96, 3)));
    } else {
      Mark_NA(96, 3);
      W(96, 4) = W(96, 2);
    }
    W(10, 5) = W(96, 4);
  });
}

void CHILD_TAX_CREDIT2() {
  KV_CR_STEP("CHILD_TAX_CREDIT2");
  Trap_Void([&] {
    const int y = Year();
    // 1.
    for (int r = 11; r <= 24; ++r)
      if (r != 15) W(96, r) = 0;
    W(96, 6) = gChildCreditTaxLimit;
    // 2-3. The taxes on wages at the combined rates.
    FICA(gCalcColumn);
    if (y == 2011 || y == 2012) gSsTaxRate = 0.084;
    gTpFicaTax = Wage_Taxes(gTpSsWages, gTpHiOnlyWages);
    gSpFicaTax = Wage_Taxes(gSpSsWages, gSpHiOnlyWages);
    // 4-8.
    W(96, 7) = Rnd((gTpFicaTax + gSpFicaTax) / 2) + W(3, 19);
    W(96, 5) = Sum("10,2,3,4,6,7,8,9,10,11,12,13") + W(96, 4);
    const double allowed = Min(W(96, 5), W(96, 6));
    W(96, 9) = W(41, 23);
    const double taxes_over_eic = ZIN(ZIN(W(96, 7) + W(96, 8)) - W(96, 9));
    W(96, 11) = ZIN(W(96, 5) - allowed);
    const bool three_or_more = W(96, 1) >= 3;
    if (three_or_more) {
      W(96, 12) = taxes_over_eic;
      W(96, 13) = Min(W(96, 12), W(96, 11));
    } else {
      Mark_NA_Rows(96, {12, 13});
    }
    if (y <= 2000) {
      // 9. Only families of three or more children with taxes above the earned income credit
      // get a refundable part.
      if (three_or_more && taxes_over_eic > 0) {
        W(96, 18) = Min(Rnd(W(96, 13)), W(96, 4));
        Mark_NA_Rows(96, {14, 16, 17});
        W(96, 19) = W(96, 4) - W(96, 18);
        W(10, 5) = W(96, 19);
        W(10, 31) = W(96, 18);
      } else {
        for (int r = 11; r <= 19; ++r)
          if (RowType(96, r) == rtCalculated) Mark_NA(96, r);
      }
    } else {
      // 10. Earned income above the threshold.
      double earned = W(3, 1) + W(3, 3) - S(55) - S(56);
      if (Fed(3, 9)) earned -= W(169, 24);
      if (Fed(3, 10)) earned -= W(170, 23);
      if (Fed(3, 3)) earned = earned - W(24, 8) - W(24, 17);
      W(96, 14) = earned;
      earned = ZIN(earned + W(96, 15));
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
      W(96, 16) = -threshold;
      W(96, 17) = ZIN(earned + W(96, 16));
      const double rate = y <= 2003 ? 0.10 : 0.15;
      double x = Max(Rnd(rate * W(96, 17)), Rnd(W(96, 12)));
      x = Min(x, W(96, 11));
      x = Min(x, W(96, 4));
      if (Years_2018_2025(y)) x = Min(Indexed(2017, 1400, 100, 1) * W(96, 1), x);
      if (y > 2014 && (W(3, 9) < 0 || W(3, 10) < 0)) {
        NOT_APPLICABLE_M("96,11,12,13,14,16,17", 2014, 1);
        x = 0;
      }
      W(96, 18) = x;
      W(96, 19) = W(96, 4) - W(96, 18);
      W(10, 5) = W(96, 19);
      W(10, 31) = W(96, 18);
    }
    // 11. Step B: the 1998 to 2000 limit for families without a refundable part.
    if (y > 2000 || (three_or_more && taxes_over_eic > 0)) {
      W(41, 24) = 0;
      Mark_NA_Rows(96, {21, 22, 23, 24});
      return;
    }
    W(96, 21) = ZIN(W(96, 9) + S(28) - (ZIN(W(96, 7) + W(96, 8)) + S(30) + W(23, 12)));
    W(96, 22) = ZIN(allowed - Min(ZIN(W(96, 5) - W(96, 4)), W(96, 6)));
    W(96, 23) = Min(W(96, 21), W(96, 22));
    W(96, 24) = W(96, 4) - W(96, 23);
    if (W(96, 23) > 0) {
      S(28) = S(28) - W(96, 23);
      W(1, 18) = -S(28);
      S(16) = S(16) + W(96, 23);
    }
    W(10, 5) = W(96, 24);
    W(41, 24) = W(96, 23);
  });
}
