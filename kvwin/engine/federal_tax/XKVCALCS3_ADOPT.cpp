// Adoption (worksheet 90): the exclusion of employer-provided adoption benefits from wages, the
// adoption credit with its phase-out and the credits of earlier years, and the carryover of the
// unused credit into the next five years (module XKVCALCS3).

#include "kvwin/engine/federal_tax/KVCREDITS_cells.h"

using namespace kvcr;

double gPhaseoutIncome = 0, gAdoptionPhaseoutStart = 0, gPhaseoutFraction = 0;
double gAdoptionCarryIn = 0, gAdoptionEarlierCredits = 0;  // gCreditsBefore: the tax benefit step's (XKVCALCS4)

namespace {

// The limit per adoption of the year ([90,11]); a separate return gets it only with [90,3] = 2.
double Adoption_Limit(int y) {
  double limit;
  if (y < 2002)
    limit = W(90, 1) == 2 ? 6000 : 5000;
  else if (y == 2010)
    limit = 13170;
  else if (y == 2011)
    limit = Indexed(2009, 13170, 10, 1);
  else if (y == 2002)
    limit = 10000;
  else
    limit = Indexed(2001, 10000, 10, 1);
  if (Status() == 3 && W(90, 3) != 2) limit = 0;
  return limit;
}

// The phase-out of the year measured on gPhaseoutIncome.
void Phaseout_Fraction(int y) {
  if (y < 2002)
    gAdoptionPhaseoutStart = 75000;
  else if (y == 2002)
    gAdoptionPhaseoutStart = 150000;
  else
    gAdoptionPhaseoutStart = Indexed(2001, 150000, 10, 1);
  gPhaseoutFraction =
      gPhaseoutIncome > gAdoptionPhaseoutStart ? Min((gPhaseoutIncome - gAdoptionPhaseoutStart) / 40000, 1) : 0;
}

// An amount less its phased-out part.
double Reduced(int y, double amount) {
  Phaseout_Fraction(y);
  if (y == 1997) {
    gPhaseoutFraction = FNROUND2(gPhaseoutFraction);
    return Rnd((1 - gPhaseoutFraction) * amount);
  }
  return Rnd(amount - Rnd(gPhaseoutFraction * amount));
}

bool Final_Adoption() { return W(90, 2) == 2; }
bool Full_Limit_Rule(int y) { return y >= 2003 && W(90, 1) == 2 && W(90, 2) == 2; }

}  // namespace

void ADOPTION_EXCLUSION() {
  KV_CR_STEP("ADOPTION_EXCLUSION");
  Trap_Void([&] {
    const int y = Year();
    const int c = gCalcColumn;
    // 1.
    For_Rows(90, [&](int r) {
      if (y < 1997)
        Mark_NA(90, r);
      else if (NA(W(90, r)) || RowType(90, r) == rtCalculated)
        W(90, r) = 0;
    });
    if (y == 1997 && (c == gFromColumn || gNumYears == 1)) Mark_NA_Rows(90, {5, 8, 12, 15, 18});
    // 2.
    if (y < 1997) {
      W(10, 4) = 0;
      return;
    }
    // 3-5.
    W(90, 11) = Adoption_Limit(y);
    double left = ZIN(W(90, 11) - Rnd(W(90, 8)));
    const double benefits = W(90, 7) + W(90, 6);
    left = Min(benefits, left);
    if (Full_Limit_Rule(y) && benefits > 0)
      left = ZIN(W(90, 11) - Rnd(W(90, 8)));
    else
      left = Min(left, W(90, 4));
    // 6-7.
    gPhaseoutIncome = gAdoptionAgi;
    const double excluded = Reduced(y, left);
    if (benefits > 0) {
      W(90, 9) = Rnd(W(90, 6) / benefits * excluded);
      W(90, 10) = excluded - W(90, 9);
    } else {
      W(90, 9) = 0;
      W(90, 10) = 0;
    }
    W(9, 6) = -W(90, 9);
    W(9, 12) = -W(90, 10);
    // 8.
    if (Next_In_Range()) {
      if (Final_Adoption()) {
        Wc(90, 8, c + 1) = 0;
        Wc(90, 5, c + 1) = 0;
      } else {
        Wc(90, 8, c + 1) = Rnd(W(90, 8)) + benefits;
        Wc(90, 5, c + 1) = Rnd(W(90, 5)) + W(90, 4);
      }
    }
  });
}

void ADOPTION_CREDIT_CALC() {
  KV_CR_STEP("ADOPTION_CREDIT_CALC");
  Trap_Void([&] {
    const int y = Year();
    const int c = gCalcColumn;
    if (y < 1997) return;
    // The limit of the year also when the exclusion step did not run (no employer benefits).
    W(90, 11) = Adoption_Limit(y);
    // 1-3.
    W(90, 13) = ZIN(W(90, 4) - W(90, 6) - W(90, 7));
    if (Full_Limit_Rule(y)) W(90, 13) = W(90, 11);
    if (!Final_Adoption()) W(90, 14) = -W(90, 13);
    const double a = ZIN(W(90, 14) + W(90, 13) + Rnd(W(90, 15)));
    const double b = ZIN(Rnd(W(90, 12)) + W(90, 11));
    const double credit = Min(a, b);
    // 4.
    if (Next_In_Range()) {
      if (Final_Adoption()) {
        Wc(90, 15, c + 1) = 0;
        Wc(90, 12, c + 1) = 0;
      } else {
        double deferred = -W(90, 14);
        if (y == 2001) deferred = Min(-W(90, 14), ZIN(Rnd(W(90, 12)) + W(90, 11) - W(90, 15)));
        Wc(90, 15, c + 1) = deferred;
        Wc(90, 12, c + 1) = Rnd(W(90, 12)) - credit;
      }
    }
    // 5.
    gPhaseoutIncome = ZIN(W(1, 6) - W(3, 9) - W(3, 10) + W(3, 23) + W(3, 24));
    W(90, 16) = Reduced(y, credit);
    // 6-7.
    gAdoptionCarryIn = Rnd(W(90, 18));
    if (Has_Previous()) gAdoptionCarryIn = Min(gAdoptionCarryIn, Sc(c - 1, 84));
    gAdoptionEarlierCredits = 0;
    if (gMultiYearPlan != 0)
      for (int k = c - 1; k >= gFromColumn && k >= c - 5; --k) gAdoptionEarlierCredits += Sc(k, 85);
    // 8-9.
    W(90, 17) = gAdoptionEarlierCredits;
    W(90, 19) = gAdoptionCarryIn + W(90, 16) + gAdoptionEarlierCredits;
    if (y == 2010 || y == 2011) {
      W(10, 39) = W(90, 19);
      Mark_NA(10, 4);
    } else {
      W(10, 4) = W(90, 19);
    }
  });
}

void ADOPTION_CREDIT_CO() {
  KV_CR_STEP("ADOPTION_CREDIT_CO");
  Trap_Void([&] {
    const int y = Year();
    const int c = gCalcColumn;
    // Without the adoption worksheet there is no credit to carry: the credit step did not set the
    // carry-in amounts of this column.
    if (!Fed(10, 4)) {
      S(84) = 0;
      S(85) = 0;
      S(89) = 0;
      return;
    }
    // 1.
    gCreditsBefore = Sum("10,2,3,5,6,7,8,11,12");
    if (y > 2008) gCreditsBefore += W(10, 13);
    if (y >= 1998 && Fed(10, 5))
      gCreditsBefore = gCreditsBefore - W(10, 5) + Rnd(W(96, 19)) + Rnd(W(96, 23)) + Rnd(W(96, 24));
    // 2.
    double p = Min(ZIN(S(21) - gCreditsBefore), Rnd(W(10, 4)));
    S(89) = p;
    if (y == 2010 || y == 2011) p = W(10, 39);
    // 3-5.
    const double u1 = Min(gAdoptionCarryIn, p);
    S(84) = gAdoptionCarryIn - u1;
    p -= u1;
    double u2 = Min(gAdoptionEarlierCredits, p);
    p -= u2;
    const double u3 = Min(p, W(90, 16));
    S(85) = W(90, 16) - u3;
    // 6. The earlier credits used, oldest first.
    if (gMultiYearPlan != 0) {
      for (int k = c - 5; k <= c - 1; ++k) {
        if (k < gFromColumn) continue;
        const double t = Min(Sc(k, 85), u2);
        Sc(k, 85) -= t;
        u2 -= t;
      }
    }
  });
}
