// Credits of a few tax years: the making-work-pay credit of 2009 and 2010 (worksheet 176), the
// first-time homebuyer credit of 2008 to 2011 with its carrying and repayment (worksheet 174) and
// the rate-reduction credit of 2001 (worksheet 115) (module XKVCALCS3).

#include "kvwin/engine/federal_tax/KVCREDITS_cells.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"

using namespace kvcr;

namespace {

constexpr int kMsgMakingWorkPayCheck = 865;
constexpr int kMsgHomebuyerAlreadyClaimed = 861;
constexpr int kMsgHomebuyerCarriedIn = 862;
constexpr int kMsgHomebuyerSmallerLimit = 867;
constexpr int kMsgHomebuyerRulesChoice = 868;

// The rate-reduction credit figured on a column's taxable income (0 when it is not eligible).
double Rate_Reduction(int col) {
  const double fs = Cell(1, 1, col);
  if (fs == 5 || fs == 6 || Cell(21, 3, col) == 2) return 0;
  double bracket = 6000;
  if (fs == 2 || fs == 7)
    bracket = 12000;
  else if (fs == 4)
    bracket = 10000;
  return Rnd(0.05 * Min(ZIN(Cell(1, 10, col)), bracket));
}

}  // namespace

void MAKING_WORK_PAY() {
  KV_CR_STEP("MAKING_WORK_PAY");
  Trap_Void([&] {
    const int y = Calc_Year();
    // 1-3.
    NOT_APPLICABLE_M("176,1,2,3,4,5,6,7,8", -2009, -2010);
    if (y < 2009 || y > 2010) {
      Cell(10, 33) = 0;
      return;
    }
    if (Cell(176, 1) == 1 || Cell(21, 3) == 2 || Trust_Or_Estate()) {
      For_Rows(176, [&](int r) {
        if (Row_Type_At(176, r) == rtCalculated) Put_NA(176, r);
      });
      Cell(10, 33) = 0;
      return;
    }
    // 4-6.
    double e = Cell(3, 1) + Cell(3, 3) + Cell(3, 9) + Cell(3, 10) - Slot(55) - Slot(56);
    if (Is_Fed(3, 3)) e = e - Cell(24, 8) - Cell(24, 17) + Se_Earnings_Adjustments();
    Cell(176, 2) = e;
    Cell(176, 4) = ZIN(Cell(176, 3) + Cell(176, 2));
    Cell(176, 5) = Min(Rnd(Cell(176, 4) * 0.062), Joint() ? 800 : 400);
    // 7-8.
    const double m = ZIN(Cell(1, 6) - Cell(3, 9) - Cell(3, 10) + Cell(3, 23) + Cell(3, 24));
    const double threshold = Joint() ? 150000 : 75000;
    const double phaseout = m > threshold ? Rnd((m - threshold) * 0.02) : 0;
    Cell(176, 6) = ZIN(Cell(176, 5) - phaseout);
    Cell(176, 7) = -basic::Abs(Cell(176, 7));
    Cell(176, 8) = ZIN(Cell(176, 7) + Cell(176, 6));
    Cell(10, 33) = Cell(176, 8);
    // 9.
    if (y == 2009 && Cell(176, 8) > 0 && Cell(176, 7) == 0 && (Cell(5, 1) > 0 || Cell(10, 40) > 0)) Queue(kMsgMakingWorkPayCheck);
  });
}

void FIRST_TIME_HOMEBUYER() {
  KV_CR_STEP("FIRST_TIME_HOMEBUYER");
  Trap_Void([&] {
    const int y = Calc_Year();
    const int c = gCalcColumn;
    // 1-2.
    NOT_APPLICABLE_M("174,10,11,12,13,14", 2008, 0);
    NOT_APPLICABLE_M("174,1,5,6,7,8", -2008, -2011);
    NOT_APPLICABLE_M("174,3", -2008, -2009);
    NOT_APPLICABLE_M("174,2", -2008, -2010);
    NOT_APPLICABLE_M("174,4", -2008, -2011);
    Cell(10, 38) = 0;
    Cell(23, 8) = 0;
    if (y < 2008) return;
    // 3-6. Entry checks.
    if (y > 2008 && gMultiYearPlan != 0 && Rnd(Cell(174, 1)) != 0 && c > gFromColumn) {
      for (int k = c - 1; k >= gFromColumn; --k) {
        if (Rnd(Cell(174, 1, k)) != 0) {
          Queue(kMsgHomebuyerAlreadyClaimed);
          Cell(174, 1) = 0;
        }
      }
    }
    if (y > 2008 && Rnd(Cell(174, 1)) != 0 && (Rnd(Cell(174, 10)) != 0 || Rnd(Cell(174, 11)) != 0)) {
      Queue(kMsgHomebuyerCarriedIn);
      Cell(174, 1) = 0;
    }
    if (Cell(174, 4) == 2 && ((y == 2008 && !(Cell(174, 2) == 2 && Cell(174, 3) == 2)) || (y == 2009 && Cell(174, 3) != 2))) {
      Queue(kMsgHomebuyerSmallerLimit);
      Cell(174, 4) = 1;
    }
    if (y == 2008 && Cell(174, 3) == 2 && Cell(174, 2) != 2) {
      Cell(174, 3) = 1;
      Queue(kMsgHomebuyerRulesChoice);
    }
    // 7.
    const bool next = Next_In_Range();
    if (next) {
      Cell(174, 10, c + 1) = 0;
      Cell(174, 11, c + 1) = 0;
    }
    const bool limit_2008 = y == 2008 && Cell(174, 2) != 2;  // the 7500 limit of 2008
    if (y > 2008 && (Rnd(Cell(174, 10)) != 0 || Rnd(Cell(174, 11)) != 0)) {
      // 8. A credit carried in is carried on while it is still being repaid.
      if (next && (Cell(174, 11) + 16 >= Column_Year(c + 1) || Rnd(Cell(174, 11)) == 0)) {
        Cell(174, 10, c + 1) = Cell(174, 10);
        Cell(174, 11, c + 1) = Cell(174, 11);
      }
      Cell(174, 5) = 0;
      Cell(174, 7) = 0;
      Cell(174, 8) = 0;
      Cell(10, 38) = 0;
    } else {
      // 9. The credit of the year.
      const bool separate = Status() == 3;
      double limit;
      if (Cell(174, 4) == 2)
        limit = separate ? 3250 : 6500;
      else if (limit_2008)
        limit = separate ? 3750 : 7500;
      else
        limit = separate ? 4000 : 8000;
      Cell(174, 5) = Min(Rnd(Cell(174, 1) * 0.1), limit);
      const bool rules2009 =
          y > 2009 || (y == 2009 && (Cell(174, 2) == 2 || Cell(174, 3) == 2)) || (y == 2008 && Cell(174, 2) == 2 && Cell(174, 3) == 2);
      double threshold;
      if (rules2009)
        threshold = Joint() ? 225000 : 125000;
      else
        threshold = Joint() ? 150000 : 75000;
      const double m = Cell(1, 6) - Cell(3, 9) - Cell(3, 10);
      const double f = Min(ZIN(m - threshold) / 20000, 1);
      Cell(174, 7) = Min(ZIN(Cell(174, 6) + Cell(174, 5)), limit_2008 ? 7500 : 8000);
      Cell(174, 8) = ZIN(Cell(174, 7) - Rnd(f * Cell(174, 7)));
      if (rules2009 && (Cell(174, 1) > 800000 || Cell(21, 3) == 2)) Cell(174, 8) = 0;
      Cell(10, 38) = Cell(174, 8);
      if (Rnd(Cell(174, 8)) > 0 && next) {
        Cell(174, 10, c + 1) = Cell(174, 8);
        Cell(174, 11, c + 1) = (y == 2008 && Cell(174, 2) == 2) ? 2009 : y;
      }
    }
    // 10. The repayment of a 2008 credit in fifteen yearly parts.
    if (y == 2008) return;
    const double credit_year = Rnd(Cell(174, 11));
    const double d = ZIN(y - credit_year);
    Cell(174, 12) = (Cell(174, 11) == 2008 && d > 1 && d <= 16) ? Rnd(Cell(174, 10) / 15) : 0;
    Cell(174, 14) = ZIN(Cell(174, 13) + Cell(174, 12));
    Cell(23, 8) = Cell(174, 14);
  });
}

void BRACKET_CREDIT() {
  KV_CR_STEP("BRACKET_CREDIT");
  Trap_Void([&] {
    const int c = gCalcColumn;
    // 1.
    if (Calc_Year() != 2001) {
      For_Rows(115, [&](int r) { Put_NA(115, r); });
      Cell(10, 2) = 0;
      return;
    }
    // 2-4.
    Cell(115, 1) = Rate_Reduction(c);
    if (Has_Previous()) {
      const double paid = Slot(31, c - 1) + Slot(30, c - 1) - Slot(28, c - 1) + Cell(23, 12, c - 1);
      Cell(115, 2) = Min(Rate_Reduction(c - 1), paid);
    } else {
      Cell(115, 2) = basic::Abs(Cell(115, 2));
    }
    Cell(115, 4) = ZIN(Cell(115, 1) - ZIN(Cell(115, 3) + Cell(115, 2)));
    Cell(10, 2) = Cell(115, 4);
  });
}
