// The dividends and interest worksheet 6: interest and dividends into [3,2], capital gain
// distributions into worksheets 4, 92 and 121, qualified dividends into work slot 114 and, in a
// minor-child analysis, the parents' election for a child's interest and dividends (module XKVCALCS).

#include "kvwin/engine/driver/KVINCOME_cells.h"

using namespace kvinc;

double gChildCg28Part = 0, gChildCg5YearPart = 0;

namespace {

// A year rule: the rows apply (a mark becomes 0) or are marked not applicable.
void Apply_Rows(bool applies, std::initializer_list<int> rows) {
  if (applies) {
    NA_To_Zero_Rows(6, rows);
  } else {
    NA_Rows(6, rows);
  }
}

// The rows a child's election moves, cleared for the child column m.
void Clear_Moved_Rows(int m, int y) {
  Wc(6, 13, m) = 0;
  Wc(6, 14, m) = 0;
  Wc(4, 32, m) = 0;
  if (y >= 1997) Wc(92, 9, m) = 0;
  if (y == 2003) Wc(121, 12, m) = 0;
}

void Child_Election(int m, int y) {
  if (Wc(12, 1, m) != 2 || SlotOf(m, 9) != 0) {
    Clear_Moved_Rows(m, y);
    return;
  }
  // 1. The child's own rows.
  auto cm = [m](int ws, int row) -> double& { return Wc(ws, row, m); };
  cm(6, 12) = cm(98, 5) + cm(6, 2) + cm(6, 3) + cm(6, 4) + cm(6, 5) + cm(6, 6) + cm(6, 7) +
              Rnd(cm(6, 8)) + Rnd(cm(6, 9)) + cm(6, 10) + cm(6, 11);
  cm(4, 25) = cm(6, 25) + cm(6, 24);
  cm(4, 23) = cm(6, 17) + cm(6, 16);
  if (y >= 2001) cm(4, 24) = Rnd(cm(6, 21)) + Rnd(cm(6, 20));
  if (y >= 1997) cm(92, 5) = cm(6, 19) + cm(6, 18);
  if (y == 2003) cm(121, 8) = cm(6, 23) + cm(6, 22);
  // 2. Gross income.
  double g = cm(4, 23) + cm(6, 12) + Rnd(cm(4, 24)) + cm(4, 25) + cm(4, 29) + cm(4, 30);
  if (y >= 1997) g += cm(92, 3) + Rnd(cm(92, 4)) + cm(92, 5) + cm(92, 6) + cm(92, 7);
  if (y == 2003) g += cm(121, 8) + cm(121, 9) + cm(121, 10) + cm(121, 11);
  // 3. Base.
  double b = y < 1996 ? 500 : SlotOf(1, 25);
  // 4-5. The band (B, 10 x B), both bounds excluded.
  if (!(b < g && g < 10 * b)) {
    Queue(2);
    SlotOf(m, 9) = 1.0;
    Clear_Moved_Rows(m, y);
    return;
  }
  double x = ZIN(g - 2 * b);
  double q = y < 2003 ? 0 : Rnd(cm(6, 7)) + Rnd(cm(6, 6));
  Wc(6, 13, 1) += Rnd(q / g * x);
  Wc(6, 14, 1) += Rnd((cm(6, 12) - q) / g * x);
  cm(6, 13) = -q;
  cm(6, 14) = -(cm(6, 12) - q);
  Wc(4, 32, 1) += Rnd((Rnd(cm(4, 24)) + cm(4, 23) + cm(4, 25) + cm(4, 29) + cm(4, 30)) / g * x);
  gChildCg28Part += Rnd(cm(4, 23) / g * x);
  gChildCg5YearPart += Rnd(cm(4, 24)) / g * x;
  cm(4, 32) = -cm(4, 25) - cm(4, 29) - cm(4, 30) - cm(4, 23) - Rnd(cm(4, 24));
  if (y >= 1997) {
    Wc(92, 9, 1) +=
        Rnd((Rnd(cm(92, 4)) + cm(92, 3) + cm(92, 5) + cm(92, 6) + cm(92, 7)) / g * x);
    cm(92, 9) = -cm(92, 3) - Rnd(cm(92, 4)) - cm(92, 5) - cm(92, 6) - cm(92, 7);
  }
  if (y == 2003) {
    Wc(121, 12, 1) += Rnd((cm(121, 9) + cm(121, 8) + cm(121, 10) + cm(121, 11)) / g * x);
    cm(121, 12) = -cm(121, 8) - cm(121, 9) - cm(121, 10) - cm(121, 11);
  }
}

}  // namespace

void DIVIDENDS_AND_INTEREST() {
  KV_STEP("DIVIDENDS_AND_INTEREST");
  Trap_Void([&] {
    int y = Year();
    // 1-2.
    W(6, 1) = gBondsPass == 1 ? W(98, 5) + W(98, 6) : W(98, 5);
    W(3, 20) = gEdLoanPass == 1 ? Rnd(W(98, 13)) : 0;
    // 3. Year rules.
    Apply_Rows(y >= 1997, {18, 19});
    Apply_Rows(y >= 2001, {20, 21});
    Apply_Rows(y >= 2003, {8, 9});
    Apply_Rows(y == 2003, {22, 23});
    // 4.
    W(6, 12) = W(6, 1) + W(6, 2) + W(6, 3) + W(6, 4) + W(6, 5) + W(6, 6) + W(6, 7) +
               Rnd(W(6, 8)) + Rnd(W(6, 9)) + W(6, 10) + W(6, 11);
    W(6, 12) = Rnd(W(6, 12));
    // 5. Capital gain distributions.
    W(4, 23) = W(6, 17) + W(6, 16);
    if (y >= 2001) W(4, 24) = Rnd(W(6, 21)) + Rnd(W(6, 20));
    if (y == 2003) W(121, 8) = W(6, 23) + W(6, 22);
    W(4, 25) = W(6, 25) + W(6, 24);
    if (y >= 1997) W(92, 5) = W(6, 19) + W(6, 18);
    // 6-7. The children's election.
    if (y < 1989 || gParentChildRun != 1) {
      W(6, 13) = 0;
      W(6, 14) = 0;
      W(4, 32) = 0;
      W(92, 9) = 0;
      W(121, 12) = 0;
    } else if (gCalcColumn == 1) {
      W(6, 14) = 0;
      W(6, 13) = 0;
      W(4, 32) = 0;
      if (y == 2003) W(121, 12) = 0;
      if (y >= 1997) W(92, 9) = 0;
      gChildCg28Part = 0;
      gChildCg5YearPart = 0;
      for (int m = 2; m <= gColumnCount; ++m) Child_Election(m, y);
    }
    // 8. Qualified dividends.
    Slot(114) = y < 2003 ? 0 : Rnd(W(6, 6)) + Rnd(W(6, 7)) + Rnd(W(6, 13));
    // 9.
    W(3, 2) = W(6, 12) + W(6, 13) + W(6, 14);
  });
}
