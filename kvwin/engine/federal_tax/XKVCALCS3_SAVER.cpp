// The credit for retirement savings contributions of a column (worksheet 114), with the two-year
// distribution history that the testing period needs (module XKVCALCS3).

#include "kvwin/engine/federal_tax/KVCREDITS_cells.h"

using namespace kvcr;

void IRA_CREDIT_CALC() {
  KV_CR_STEP("IRA_CREDIT_CALC");
  Trap_Void([&] {
    const int y = Calc_Year();
    const int c = gCalcColumn;
    // 1.
    For_Rows(114, [&](int r) {
      if (NA(Cell(114, r)) || Row_Type_At(114, r) == rtCalculated) Cell(114, r) = 0;
    });
    // 2. Distributions of the year.
    if (Is_Fed(3, 11)) {
      Cell(114, 16) = Cell(5, 33) + Cell(5, 29) + Cell(5, 34) + Cell(5, 35);
      if (!Is_Fed(5, 30))
        Cell(114, 16) += Cell(5, 30);
      else
        Cell(114, 16) += Cell(8, 2) + Cell(8, 4) + Cell(8, 16) + Cell(8, 18);
    } else {
      Cell(114, 16) = 0;
    }
    // 3. The history from the preceding year.
    if (Has_Previous()) {
      Cell(114, 18) = Cell(114, 16, c - 1);
      Cell(114, 19) = Cell(114, 17, c - 1);
      Cell(114, 20) = Cell(114, 18, c - 1);
      Cell(114, 21) = Cell(114, 19, c - 1);
    }
    // 4. Before 2002 only the history is kept.
    if (y < 2002) {
      For_Rows(114, [&](int r) {
        const bool kept = (y == 2000 && (r == 16 || r == 17)) || (y == 2001 && r >= 16 && r <= 19);
        if (!kept) Put_NA(114, r);
      });
      Cell(10, 7) = 0;
      return;
    }
    const bool taxpayer = Cell(114, 1) == 2, spouse = Cell(114, 2) == 2;
    // 5.
    if (!taxpayer && !spouse) {
      for (int r = 4; r <= 30; ++r)
        if (r != 16 && Row_Type_At(114, r) == rtCalculated) Cell(114, r) = 0;
      Cell(10, 7) = 0;
      return;
    }
    // 6-7. Contributions.
    if (Is_Fed(3, 15)) {
      Cell(114, 4) = Cell(26, 10);
      Cell(114, 10) = Cell(26, 12);
      Cell(114, 5) = Cell(26, 18);
      Cell(114, 11) = Cell(26, 20);
    } else if (Is_Fed(1, 3)) {
      Cell(114, 4) = Cell(3, 15);
      Cell(114, 10) = Cell(3, 16);
    }
    Cell(114, 6) = 0;
    Cell(114, 12) = 0;
    if (Is_Fed(3, 1)) {
      Cell(114, 6) = -Cell(9, 2);
      Cell(114, 12) = -Cell(9, 8);
    }
    if (Is_Fed(3, 17)) Cell(114, 6) = Rnd(Cell(119, 23)) + Cell(114, 6) + Rnd(Cell(119, 24));
    if (Is_Fed(3, 18)) Cell(114, 12) = Cell(120, 23) + Cell(114, 12) + Cell(120, 24);
    // 8-10.
    if (!taxpayer) {
      for (int r : {4, 5, 6, 8}) Cell(114, r) = 0;
    } else {
      Cell(114, 8) = Sum("114,4,5,6,7");
    }
    if (!spouse) {
      for (int r : {10, 11, 12, 14}) Cell(114, r) = 0;
    } else {
      Cell(114, 14) = Sum("114,10,11,12,13");
    }
    Cell(114, 8) = ZIN(Cell(114, 8));
    Cell(114, 14) = ZIN(Cell(114, 14));
    Cell(114, 23) = ZIN(Sum("114,16,17,18,19,20,21,22"));
    if (taxpayer) {
      Cell(114, 24) = ZIN(Cell(114, 8) - Cell(114, 23));
      Cell(114, 26) = ZIN(Cell(114, 25) + Cell(114, 24));
    }
    if (spouse) {
      Cell(114, 27) = ZIN(Cell(114, 14) - Cell(114, 23));
      Cell(114, 29) = ZIN(Cell(114, 28) + Cell(114, 27));
    }
    // 11-13. The rate by income.
    const double m = Cell(1, 6) - Cell(3, 9) - Cell(3, 10) + Cell(3, 23) + Cell(3, 24);
    double l1 = 30000, l2 = 32500, l3 = 50000;
    if (y > 2006) {
      l1 = Indexed(2005, l1, 500, 1);
      l2 = Indexed(2005, l2, 500, 1);
      l3 = Indexed(2005, l3, 500, 1);
    }
    const double f = Joint() ? 1 : (Status() == 4 ? 0.75 : 0.5);
    double rate = 0;
    if (m <= f * l1)
      rate = 50;
    else if (m <= f * l2)
      rate = 20;
    else if (m <= f * l3)
      rate = 10;
    // 14.
    Cell(114, 30) = Rnd(Min(Cell(114, 26), 2000) * rate / 100) + Rnd(Min(Cell(114, 29), 2000) * rate / 100);
    Cell(10, 7) = Cell(114, 30);
  });
}
