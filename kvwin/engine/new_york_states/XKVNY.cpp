// New York rules the specifications cannot express: the 1987-1988 tax on unearned income, the
// metropolitan commuter transportation mobility tax on self-employment earnings and the New York
// City school tax credit.

#include <cmath>

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/model/KVCELLS.h"

namespace {

using kveng::Rnd;
using kveng::ZIN;

}  // namespace

void NY_UNEARNED_TAX() {
  basic::RoutineScope scope("kvny.NY_UNEARNED_TAX");
  Trap_Void([&] {
    const Int16 year = Calc_Year();
    // 1. Without the specification's switch the calculated rows are cleared.
    if (!Spec_Switch(78, 1)) {
      for (Int16 r = 1; r <= 15; ++r) {
        Int16 t = 0;
        Get_Row_Type(65, r, t);
        if (t == rtCalculated) Cell(65, r) = 0;
      }
      Cell(61, 18) = 0;
      return;
    }
    // 2. The unearned income.
    Cell(65, 1) = Cell(48, 6);
    Cell(65, 2) = Slot(4);
    Cell(65, 4) = Cell(3, 1) + Cell(3, 3);
    Cell(65, 5) = ZIN(Slot(3));
    Cell(65, 9) = std::fabs(Cell(65, 6)) + Cell(65, 5) + Cell(65, 4) + std::fabs(Cell(65, 7)) + std::fabs(Cell(65, 8));
    Cell(65, 10) = Cell(65, 1) + Cell(65, 2) - Cell(65, 9);
    Cell(65, 12) = Cell(65, 10) - std::fabs(Cell(65, 11));
    Cell(65, 14) = Cell(65, 12) + Cell(65, 13);
    if (year >= 1989) {
      Cell(65, 15) = 0;
      Cell(61, 18) = 0;
      return;
    }
    // 4-6. The phased-in rate of 1987 and 1988.
    const double fs = Cell(48, 1);
    const double t = fs != 3 && !(fs > 4) ? 100000 : 50000;
    double x = (Cell(48, 6) - t) / 100000;
    if (x > 1) x = 1;
    if (x < 0) x = 0;
    const double p = (year == 1987 ? 3 : 2) * x / 100;
    Cell(65, 15) = ZIN(Rnd(p * Cell(65, 14)));
    Cell(61, 18) = Cell(65, 15);
    // The column's supplemental rate is kept in percent, as the City and mobility rates are.
    if (Cell(65, 15) > 0) Slot(34) = Slot(34) + 100 * p;
  });
}

void NY_MCTMT() {
  basic::RoutineScope scope("kvny.NY_MCTMT");
  Trap_Void([&] {
    const Int16 year = Calc_Year();
    if (Spec_Switch(34, 1) || Spec_Switch(34, 2)) {
      if (year <= 2014) {
        for (Int16 r : {2, 4, 6, 8, 9, 10}) Put_NA(186, r);
        Cell(61, 19) = 0;
        return;
      }
      // The entered earnings, none where the cell holds a mark: a column that has the worksheet
      // greyed (a state column of a multi-nonresident plan) holds the blank mark in every row, and
      // the marks added up are a figure of no meaning that outlives the marks.
      auto entered = [](Int16 r) {
        const double v = Cell(186, r);
        return basic::Is_NA(v) || basic::Is_Blank_Mark(v) ? 0.0 : v;
      };
      // Net earnings from self-employment above 50,000 are subject to the tax.
      const double e = (Cell(24, 9) - Cell(24, 7) - Cell(24, 8) + Se_Earnings_Adjustment(false)) * 0.9235;
      Cell(186, 2) = Cell(186, 1) == 2 && e > 50000 ? e : 0;
      Cell(186, 4) = ZIN(entered(3) + Cell(186, 2));
      const double s = (Cell(24, 18) - Cell(24, 16) - Cell(24, 17) + Se_Earnings_Adjustment(true)) * 0.9235;
      Cell(186, 6) = Cell(186, 5) == 2 && s > 50000 ? s : 0;
      Cell(186, 8) = ZIN(entered(7) + Cell(186, 6));
      Cell(186, 9) = Cell(186, 8) + Cell(186, 4);
      Cell(186, 10) = Rnd(Cell(186, 9) * 0.0034);
      Slot(128) = Cell(186, 10);
      Cell(61, 19) = Cell(186, 10);
      if (Cell(186, 10) > 0) Slot(34) = 0.34;
      return;
    }
    // The nonresident: the City earnings of worksheet 37.
    if (year <= 2014 || !Is_Fed(48, 23)) {
      Cell(61, 19) = 0;
      return;
    }
    auto v = [](Int16 r) { return kveng::NA(Cell(37, r)) ? 0.0 : Cell(37, r); };
    Slot(128) = ZIN(v(15) + v(14)) * 0.0034;
    Slot(128) = Rnd(ZIN(v(19) + v(18)) * 0.0034 + Slot(128));
    Cell(35, 16) = Slot(128);
  });
}

void NYC_SCHOOL_CREDIT(double& income, double fixed_amount_income, double& credit) {
  basic::RoutineScope scope("kv.ny.NYC_SCHOOL_CREDIT");
  Trap_Void([&] {
    const double f = Cell(48, 1);
    if (income < 0) income = 0;
    credit = 0;
    // The fixed amount, for an income of 250,000 or less. That income is the federal adjusted gross
    // income, not the City taxable income: an income above 250,000 loses the fixed amount even
    // when deductions and subtractions bring the City taxable income below it.
    if (fixed_amount_income <= 250000) {
      if (f == 1 || f == 3 || f == 4)
        credit = -62.5;
      else if (f == 2 || f == 7)
        credit = -125;
    }
    // The rate reduction amount, for a City taxable income of 500,000 or less: 0.171 percent up to
    // the band limit, then 0.228 percent above it.
    double b = 0, k = 0;
    if (f == 1 || f == 3) {
      b = 12000;
      k = 21;
    } else if (f == 4) {
      b = 14400;
      k = 25;
    } else if (f == 2 || f == 7) {
      b = 21600;
      k = 37;
    }
    if (b > 0 && income <= 500000) {
      if (income <= b)
        credit = credit - income * 0.00171;
      else
        credit = credit - (income - b) * 0.00228 - k;
    }
    credit = Rnd(credit);
  });
}
