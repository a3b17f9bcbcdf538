// The dividends and interest worksheet 6: interest and dividends into [3,2], capital gain
// distributions into worksheets 4, 92 and 121, qualified dividends into work slot 114 and, in a
// minor-child analysis, the parents' election for a child's interest and dividends (module XKVCALCS).

#include "kvwin/engine/driver/KVINCOME_cells.h"
#include "kvwin/common/KVPLANSTATE.h"

using namespace kvinc;

double gChildCg28Part = 0, gChildCg5YearPart = 0;
KV_WORKING_STATE(gChildCg28Part, gChildCg5YearPart);

namespace {

// A year rule: the rows apply (a mark becomes 0) or are marked not applicable.
void Apply_Rows(bool applies, std::initializer_list<int> rows) {
  if (applies) {
    NA_To_Zero_Rows(6, rows);
  } else {
    Put_NA_Rows(6, rows);
  }
}

// The rows a child's election moves, cleared for the child column m.
void Clear_Moved_Rows(int m, int y) {
  Cell(6, 13, m) = 0;
  Cell(6, 14, m) = 0;
  Cell(4, 32, m) = 0;
  if (y >= 1997) Cell(92, 9, m) = 0;
  if (y == 2003) Cell(121, 12, m) = 0;
}

void Child_Election(int m, int y) {
  if (Cell(12, 1, m) != 2 || Slot(9, m) != 0) {
    Clear_Moved_Rows(m, y);
    return;
  }
  // 1. The child's own rows.
  auto cm = [m](int ws, int row) -> double& { return Cell(ws, row, m); };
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
  double b = y < 1996 ? 500 : Slot(25, 1);
  // 4-5. The band (B, 10 x B), both bounds excluded.
  if (!(b < g && g < 10 * b)) {
    Queue(2);
    Slot(9, m) = 1.0;
    Clear_Moved_Rows(m, y);
    return;
  }
  double x = ZIN(g - 2 * b);
  double q = y < 2003 ? 0 : Rnd(cm(6, 7)) + Rnd(cm(6, 6));
  Cell(6, 13, 1) += Rnd(q / g * x);
  Cell(6, 14, 1) += Rnd((cm(6, 12) - q) / g * x);
  cm(6, 13) = -q;
  cm(6, 14) = -(cm(6, 12) - q);
  Cell(4, 32, 1) += Rnd((Rnd(cm(4, 24)) + cm(4, 23) + cm(4, 25) + cm(4, 29) + cm(4, 30)) / g * x);
  gChildCg28Part += Rnd(cm(4, 23) / g * x);
  gChildCg5YearPart += Rnd(cm(4, 24)) / g * x;
  cm(4, 32) = -cm(4, 25) - cm(4, 29) - cm(4, 30) - cm(4, 23) - Rnd(cm(4, 24));
  if (y >= 1997) {
    Cell(92, 9, 1) +=
        Rnd((Rnd(cm(92, 4)) + cm(92, 3) + cm(92, 5) + cm(92, 6) + cm(92, 7)) / g * x);
    cm(92, 9) = -cm(92, 3) - Rnd(cm(92, 4)) - cm(92, 5) - cm(92, 6) - cm(92, 7);
  }
  if (y == 2003) {
    Cell(121, 12, 1) += Rnd((cm(121, 9) + cm(121, 8) + cm(121, 10) + cm(121, 11)) / g * x);
    cm(121, 12) = -cm(121, 8) - cm(121, 9) - cm(121, 10) - cm(121, 11);
  }
}

}  // namespace

void DIVIDENDS_AND_INTEREST() {
  KV_STEP("DIVIDENDS_AND_INTEREST");
  Trap_Void([&] {
    int y = Calc_Year();
    // 1-2.
    Cell(6, 1) = gBondsPass == 1 ? Cell(98, 5) + Cell(98, 6) : Cell(98, 5);
    Cell(3, 20) = gEdLoanPass == 1 ? Rnd(Cell(98, 13)) : 0;
    // 3. Year rules.
    Apply_Rows(y >= 1997, {18, 19});
    Apply_Rows(y >= 2001, {20, 21});
    Apply_Rows(y >= 2003, {8, 9});
    Apply_Rows(y == 2003, {22, 23});
    // 4.
    Cell(6, 12) = Cell(6, 1) + Cell(6, 2) + Cell(6, 3) + Cell(6, 4) + Cell(6, 5) + Cell(6, 6) + Cell(6, 7) +
               Rnd(Cell(6, 8)) + Rnd(Cell(6, 9)) + Cell(6, 10) + Cell(6, 11);
    Cell(6, 12) = Rnd(Cell(6, 12));
    // 5. Capital gain distributions.
    Cell(4, 23) = Cell(6, 17) + Cell(6, 16);
    if (y >= 2001) Cell(4, 24) = Rnd(Cell(6, 21)) + Rnd(Cell(6, 20));
    if (y == 2003) Cell(121, 8) = Cell(6, 23) + Cell(6, 22);
    Cell(4, 25) = Cell(6, 25) + Cell(6, 24);
    if (y >= 1997) Cell(92, 5) = Cell(6, 19) + Cell(6, 18);
    // 6-7. The children's election.
    if (y < 1989 || gParentChildRun != 1) {
      Cell(6, 13) = 0;
      Cell(6, 14) = 0;
      Cell(4, 32) = 0;
      Cell(92, 9) = 0;
      Cell(121, 12) = 0;
    } else if (gCalcColumn == 1) {
      Cell(6, 14) = 0;
      Cell(6, 13) = 0;
      Cell(4, 32) = 0;
      if (y == 2003) Cell(121, 12) = 0;
      if (y >= 1997) Cell(92, 9) = 0;
      gChildCg28Part = 0;
      gChildCg5YearPart = 0;
      for (int m = 2; m <= gColumnCount; ++m) Child_Election(m, y);
    }
    // 8. Qualified dividends.
    Slot(114) = y < 2003 ? 0 : Rnd(Cell(6, 6)) + Rnd(Cell(6, 7)) + Rnd(Cell(6, 13));
    // 9.
    Cell(3, 2) = Cell(6, 12) + Cell(6, 13) + Cell(6, 14);
  });
}
