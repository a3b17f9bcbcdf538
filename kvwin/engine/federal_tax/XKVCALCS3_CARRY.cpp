// The District of Columbia first-time homebuyer credit (worksheet 99) and the carryover steps of
// the personal credits whose unused part carries into the next year: the homebuyer credit, the
// mortgage interest credit and the residential energy credit (module XKVCALCS3).

#include "kvwin/engine/federal_tax/KVCREDITS_cells.h"

using namespace kvcr;

namespace {

// The credit of worksheet 10 row `credit_row` allowed against the tax that the credits ahead of it
// (the Addem list) leave; the child tax credit counts with its parts of worksheet 96.
double Allowed_Credit(const char* ahead, int credit_row, bool child_year_test) {
  const int y = Calc_Year();
  gCreditsBefore = Sum(ahead);
  if (y > 2006) gCreditsBefore += Cell(10, 7);
  if (y > 2008) gCreditsBefore += Cell(10, 13);
  if (Is_Fed(10, 5) && (!child_year_test || y >= 1998))
    gCreditsBefore = gCreditsBefore - Cell(10, 5) + Rnd(Cell(96, 19)) + Rnd(Cell(96, 23)) + Rnd(Cell(96, 24));
  return Min(ZIN(Slot(21) - gCreditsBefore), Cell(10, credit_row));
}

}  // namespace

void DC_HOME_CREDIT_CALC() {
  KV_CR_STEP("DC_HOME_CREDIT_CALC");
  Trap_Void([&] {
    const int y = Calc_Year();
    // 1-3.
    For_Rows(99, [&](int r) {
      if (y < 1997)
        Put_NA(99, r);
      else
        NA_To_Zero(99, r);
    });
    if (y == 1997) Put_NA(99, 3);
    if (y < 1997) {
      Cell(10, 10) = 0;
      return;
    }
    // 4-7.
    const double maximum = Status() == 3 ? 2500 : 5000;
    const double start = Joint() ? 110000 : 70000;
    const double m = Cell(1, 6) - Cell(3, 9) - Cell(3, 10);
    double q = Min(ZIN(m - start) / 20000, 1);
    if (y == 1997) q = FNROUND2(q);
    const double b = Min(maximum, Cell(99, 1));
    Cell(99, 2) = b - Rnd(b * q);
    Cell(99, 4) = Rnd(Cell(99, 3)) + Cell(99, 2);
    Cell(10, 10) = Cell(99, 4);
  });
}

void DC_CREDIT_CO() {
  KV_CR_STEP("DC_CREDIT_CO");
  Trap_Void([&] {
    const double a = Allowed_Credit("10,2,3,4,5,6,8,11,12", 10, true);
    Slot(91) = a;
    if (Next_In_Range()) Cell(99, 3, gCalcColumn + 1) = Cell(99, 4) - a;
  });
}

void MORTGAGE_INT_USED() {
  KV_CR_STEP("MORTGAGE_INT_USED");
  Trap_Void([&] { Slot(18) = Allowed_Credit("10,2,3,5,6,8,11", 12, true); });
}

void RESIDENTIAL_ENERGY_CO() {
  KV_CR_STEP("RESIDENTIAL_ENERGY_CO");
  Trap_Void([&] {
    const double a = Allowed_Credit("10,3,4,5,6,8,10,11,12", 9, false);
    Slot(132) = a;
    if (Next_In_Range()) Cell(167, 29, gCalcColumn + 1) = Cell(167, 30) - a;
  });
}
