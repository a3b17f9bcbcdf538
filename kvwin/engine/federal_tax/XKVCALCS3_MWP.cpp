// Credits of a few tax years: the making-work-pay credit of 2009 and 2010 (worksheet 176), the
// first-time homebuyer credit of 2008 to 2011 with its carrying and repayment (worksheet 174) and
// the rate-reduction credit of 2001 (worksheet 115) (module XKVCALCS3).

#include "kvwin/engine/federal_tax/KVCREDITS_cells.h"

using namespace kvcr;

namespace {

constexpr int kMsgMakingWorkPayCheck = 865;
constexpr int kMsgHomebuyerAlreadyClaimed = 861;
constexpr int kMsgHomebuyerCarriedIn = 862;
constexpr int kMsgHomebuyerSmallerLimit = 867;
constexpr int kMsgHomebuyerRulesChoice = 868;

// The rate-reduction credit figured on a column's taxable income (0 when it is not eligible).
double Rate_Reduction(int col) {
  const double fs = Wc(1, 1, col);
  if (fs == 5 || fs == 6 || Wc(21, 3, col) == 2) return 0;
  double bracket = 6000;
  if (fs == 2 || fs == 7)
    bracket = 12000;
  else if (fs == 4)
    bracket = 10000;
  return Rnd(0.05 * Min(ZIN(Wc(1, 10, col)), bracket));
}

}  // namespace

void MAKING_WORK_PAY() {
  KV_CR_STEP("MAKING_WORK_PAY");
  Trap_Void([&] {
    const int y = Year();
    // 1-3.
    NOT_APPLICABLE_M("176,1,2,3,4,5,6,7,8", -2009, -2010);
    if (y < 2009 || y > 2010) {
      W(10, 33) = 0;
      return;
    }
    if (W(176, 1) == 1 || W(21, 3) == 2 || Trust_Or_Estate()) {
      For_Rows(176, [&](int r) {
        if (RowType(176, r) == rtCalculated) Mark_NA(176, r);
      });
      W(10, 33) = 0;
      return;
    }
    // 4-6.
    double e = W(3, 1) + W(3, 3) + W(3, 9) + W(3, 10) - S(55) - S(56);
    if (Fed(3, 3)) e = e - W(24, 8) - W(24, 17);
    W(176, 2) = e;
    W(176, 4) = ZIN(W(176, 3) + W(176, 2));
    W(176, 5) = Min(Rnd(W(176, 4) * 0.062), Joint() ? 800 : 400);
    // 7-8.
    const double m = ZIN(W(1, 6) - W(3, 9) - W(3, 10) + W(3, 23) + W(3, 24));
    const double threshold = Joint() ? 150000 : 75000;
    const double phaseout = m > threshold ? Rnd((m - threshold) * 0.02) : 0;
    W(176, 6) = ZIN(W(176, 5) - phaseout);
    W(176, 7) = -basic::Abs(W(176, 7));
    W(176, 8) = ZIN(W(176, 7) + W(176, 6));
    W(10, 33) = W(176, 8);
    // 9.
    if (y == 2009 && W(176, 8) > 0 && W(176, 7) == 0 && (W(5, 1) > 0 || W(10, 40) > 0)) Queue(kMsgMakingWorkPayCheck);
  });
}

void FIRST_TIME_HOMEBUYER() {
  KV_CR_STEP("FIRST_TIME_HOMEBUYER");
  Trap_Void([&] {
    const int y = Year();
    const int c = gCalcColumn;
    // 1-2.
    NOT_APPLICABLE_M("174,10,11,12,13,14", 2008, 0);
    NOT_APPLICABLE_M("174,1,5,6,7,8", -2008, -2011);
    NOT_APPLICABLE_M("174,3", -2008, -2009);
    NOT_APPLICABLE_M("174,2", -2008, -2010);
    NOT_APPLICABLE_M("174,4", -2008, -2011);
    W(10, 38) = 0;
    W(23, 8) = 0;
    if (y < 2008) return;
    // 3-6. Entry checks.
    if (y > 2008 && gMultiYearPlan != 0 && Rnd(W(174, 1)) != 0 && c > gFromColumn) {
      for (int k = c - 1; k >= gFromColumn; --k) {
        if (Rnd(Wc(174, 1, k)) != 0) {
          Queue(kMsgHomebuyerAlreadyClaimed);
          W(174, 1) = 0;
        }
      }
    }
    if (y > 2008 && Rnd(W(174, 1)) != 0 && (Rnd(W(174, 10)) != 0 || Rnd(W(174, 11)) != 0)) {
      Queue(kMsgHomebuyerCarriedIn);
      W(174, 1) = 0;
    }
    if (W(174, 4) == 2 && ((y == 2008 && !(W(174, 2) == 2 && W(174, 3) == 2)) || (y == 2009 && W(174, 3) != 2))) {
      Queue(kMsgHomebuyerSmallerLimit);
      W(174, 4) = 1;
    }
    if (y == 2008 && W(174, 3) == 2 && W(174, 2) != 2) {
      W(174, 3) = 1;
      Queue(kMsgHomebuyerRulesChoice);
    }
    // 7.
    const bool next = Next_In_Range();
    if (next) {
      Wc(174, 10, c + 1) = 0;
      Wc(174, 11, c + 1) = 0;
    }
    const bool limit_2008 = y == 2008 && W(174, 2) != 2;  // the 7500 limit of 2008
    if (y > 2008 && (Rnd(W(174, 10)) != 0 || Rnd(W(174, 11)) != 0)) {
      // 8. A credit carried in is carried on while it is still being repaid.
      if (next && (W(174, 11) + 16 >= YearOf(c + 1) || Rnd(W(174, 11)) == 0)) {
        Wc(174, 10, c + 1) = W(174, 10);
        Wc(174, 11, c + 1) = W(174, 11);
      }
      W(174, 5) = 0;
      W(174, 7) = 0;
      W(174, 8) = 0;
      W(10, 38) = 0;
    } else {
      // 9. The credit of the year.
      const bool separate = Status() == 3;
      double limit;
      if (W(174, 4) == 2)
        limit = separate ? 3250 : 6500;
      else if (limit_2008)
        limit = separate ? 3750 : 7500;
      else
        limit = separate ? 4000 : 8000;
      W(174, 5) = Min(Rnd(W(174, 1) * 0.1), limit);
      const bool rules2009 =
          y > 2009 || (y == 2009 && (W(174, 2) == 2 || W(174, 3) == 2)) || (y == 2008 && W(174, 2) == 2 && W(174, 3) == 2);
      double threshold;
      if (rules2009)
        threshold = Joint() ? 225000 : 125000;
      else
        threshold = Joint() ? 150000 : 75000;
      const double m = W(1, 6) - W(3, 9) - W(3, 10);
      const double f = Min(ZIN(m - threshold) / 20000, 1);
      W(174, 7) = Min(ZIN(W(174, 6) + W(174, 5)), limit_2008 ? 7500 : 8000);
      W(174, 8) = ZIN(W(174, 7) - Rnd(f * W(174, 7)));
      if (rules2009 && (W(174, 1) > 800000 || W(21, 3) == 2)) W(174, 8) = 0;
      W(10, 38) = W(174, 8);
      if (Rnd(W(174, 8)) > 0 && next) {
        Wc(174, 10, c + 1) = W(174, 8);
        Wc(174, 11, c + 1) = (y == 2008 && W(174, 2) == 2) ? 2009 : y;
      }
    }
    // 10. The repayment of a 2008 credit in fifteen yearly parts.
    if (y == 2008) return;
    const double credit_year = Rnd(W(174, 11));
    const double d = ZIN(y - credit_year);
    W(174, 12) = (W(174, 11) == 2008 && d > 1 && d <= 16) ? Rnd(W(174, 10) / 15) : 0;
    W(174, 14) = ZIN(W(174, 13) + W(174, 12));
    W(23, 8) = W(174, 14);
  });
}

void BRACKET_CREDIT() {
  KV_CR_STEP("BRACKET_CREDIT");
  Trap_Void([&] {
    const int c = gCalcColumn;
    // 1.
    if (Year() != 2001) {
      For_Rows(115, [&](int r) { Mark_NA(115, r); });
      W(10, 2) = 0;
      return;
    }
    // 2-4.
    W(115, 1) = Rate_Reduction(c);
    if (Has_Previous()) {
      const double paid = Sc(c - 1, 31) + Sc(c - 1, 30) - Sc(c - 1, 28) + Wc(23, 12, c - 1);
      W(115, 2) = Min(Rate_Reduction(c - 1), paid);
    } else {
      W(115, 2) = basic::Abs(W(115, 2));
    }
    W(115, 4) = ZIN(W(115, 1) - ZIN(W(115, 3) + W(115, 2)));
    W(10, 2) = W(115, 4);
  });
}
