// The resident supplemental tax of a column (worksheet 61, posted to [48,15]).

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"

using namespace kveng;

namespace {

bool Sw(Int16 ws, Int16 row) { return Spec_Switch(ws, row); }

}  // namespace

// The North Carolina surtax thresholds of the column, set for every column from its own filing
// status; a status the table does not name has none, and so no surtax.
double gNcSurtaxFirst = 0, gNcSurtaxSecond = 0;
KV_WORKING_STATE(gNcSurtaxFirst, gNcSurtaxSecond);

bool Nc_Surtax_Thresholds(double filing_status, double& first, double& second) {
  static constexpr double kFirst[] = {60000, 100000, 50000, 80000};
  static constexpr double kSecond[] = {150000, 250000, 125000, 200000};
  const Int16 f = static_cast<Int16>(filing_status);
  if (filing_status != f || f < 1 || f > 4) {
    first = second = 0;
    return false;
  }
  first = kFirst[f - 1];
  second = kSecond[f - 1];
  return true;
}

void STATE_SUPPL_TAX() try {
  basic::RoutineScope scope("kvstates.STATE_SUPPL_TAX");
  const Int16 year = Calc_Year();
  const bool md = Sw(34, 6), ne = Sw(34, 10), nc = Sw(34, 12), mass = Sw(77, 10);
  // 1.
  Cell(61, 16) = 0;
  Slot(34) = 0;
  Cell(61, 17) = 0;
  // 2. The base pieces.
  if (Sw(78, 3)) {
    Cell(61, 2) = Cell(3, 2);
    if (Sw(78, 4)) Cell(61, 2) = Cell(61, 2) - Cell(6, 2) - Cell(6, 1) - Cell(6, 3);
  } else {
    Cell(61, 2) = 0;
  }
  if (Sw(78, 6)) {
    Cell(61, 5) = ZIN(Slot(3));
    Cell(61, 8) = Sw(78, 7) ? -Rnd(Cell(78, 8, gStateSpecColumn) * Slot(1) / 100) : 0;
  } else {
    Cell(61, 5) = Cell(61, 8) = 0;
  }
  if (mass && year > 1995) {
    Cell(61, 5) = Cell(4, 17) - Rnd(Cell(4, 12)) - Cell(4, 13) - Cell(4, 14);
    Cell(61, 8) = 0;
  }
  Cell(61, 9) = Sw(78, 9) ? Cell(3, 1) : 0;
  Cell(61, 10) = Sw(78, 10) ? Cell(3, 3) : 0;
  Cell(61, 11) = Sw(78, 11) ? Cell(48, 11) : 0;
  if (ne && year > 1992) Cell(61, 11) = Cell(1, 6);
  if (md && year == 1998)
    Cell(61, 11) = Cell(61, 11) + Cell(48, 10) - ((Cell(49, 1) + Cell(49, 2)) * 1200 + Cell(49, 3) * 1000);
  Cell(61, 12) = Sw(78, 12) ? Slot(105) : 0;
  // 3.
  double base = 0;
  for (gLoopIndex = 2; gLoopIndex <= 13; ++gLoopIndex) base += Rnd(Cell(61, gLoopIndex));
  gLoopIndex = 14;
  Cell(61, 14) = base;
  bool to_nc = true, to_rate = true;
  if (Sw(78, 5)) {
    // 4. Connecticut.
    CONN_RATE_SCHED();
    to_nc = to_rate = false;
  } else if (ne && year > 1992) {
    // 5. Nebraska.
    NE_SUPP_TAX();
    to_nc = to_rate = false;
  } else if (Cell(61, 14) == 0 && !Sw(78, 3) && !Sw(78, 6) && !Sw(78, 9) && !Sw(78, 10) && !Sw(78, 11) &&
             !Sw(78, 12)) {
    // 6. Nothing to tax.
  } else if (Sw(34, 1)) {
    // 7. New York City.
    GET_NY_STATE_TAX(gCalcColumn, Cell(61, 14), Cell(61, 16), Slot(34), gNyCityBracketCount, gNyCityBrackets);
    if (year >= 2003 && year <= 2005 && Cell(48, 1) < 5) {
      CALC_NYC_SUPP_TAX(Cell(48, 6), Cell(61, 14), Cell(61, 16), gNycSuppTax, gNycSuppRate);
      Cell(61, 16) = Cell(61, 16) + gNycSuppTax;
      Slot(34) = gNycSuppRate + Slot(34);
    }
    to_nc = to_rate = false;
  } else {
    // 8. The Massachusetts income classes.
    double s = 0, b = 0, e = 0;
    if (mass && year >= 1999 && year <= 2001) {
      s = Cell(61, 14);
      if (Cell(61, 14) - Cell(61, 2) - Cell(61, 3) - Rnd(Cell(61, 4)) >= 0) {
        b = Min(ZIN(Cell(61, 3) + Cell(61, 2) + Rnd(Cell(61, 4))), Cell(61, 14));
        Cell(61, 14) = Cell(61, 14) - b;
      } else {
        b = Cell(61, 14);
        Cell(61, 14) = 0;
      }
    } else if (mass && year >= 2002) {
      s = Cell(61, 14);
      e = ZIN(Cell(61, 6) + Cell(61, 5) + Rnd(Cell(61, 7)));
      Cell(61, 14) = e;
      b = ZIN(Cell(61, 3) + Cell(61, 2) + Rnd(Cell(61, 4)));
    }
    // 9. The supplemental tax.
    if (md && year < 1999 && Cell(61, 15) != 0) {
      Cell(61, 15) = 0;
      Queue(294);
    }
    if (Cell(61, 15) != 0) {
      Cell(61, 16) = ZIN(Rnd(Cell(61, 15) * Cell(61, 14) / 100));
      Slot(34) = Cell(61, 15);
    } else if (!(md && year > 1998) && !(nc && (year == 2009 || year == 2010))) {
      FIND_SCHED(4, gStateSchedIndex);
      gLoopIndex = 101;
      if (gStateSchedIndex == 0)
        Cell(61, 16) = 0;
      else
        GET_STATE_TAX(gStateSchedIndex, Cell(61, 14), Cell(61, 16), Slot(34));
    }
    if (mass && year > 1998) {
      Cell(61, 14) = year <= 2001 ? s : e + b;
      if (b > 0) {
        FIND_SCHED(1, gStateSchedIndex);
        gLoopIndex = 101;
        if (gStateSchedIndex == 0) {
          Cell(61, 17) = 0;
        } else {
          double r = 0;
          GET_STATE_TAX(gStateSchedIndex, b, Cell(61, 17), r);
          if (r > Slot(33)) Slot(33) = r;
        }
      }
    }
  }
  // 10. The North Carolina surtax.
  if (to_nc && nc && (year == 2009 || year == 2010) && Cell(1, 1) < 5) {
    double r = 0;
    if (Nc_Surtax_Thresholds(Cell(48, 1), gNcSurtaxFirst, gNcSurtaxSecond)) {
      if (Cell(48, 11) > gNcSurtaxFirst) r = 2;
      if (Cell(48, 11) > gNcSurtaxSecond) r = 3;
    }
    Cell(61, 16) = Rnd(r * Cell(61, 14) / 100);
    Slot(34) = r;
  }
  // 11.
  if (to_rate && Sw(78, 12)) Slot(34) = Slot(33) * Slot(34) / 100;
  // 12-13. New York.
  if (Is_Fed(61, 18))
    NY_UNEARNED_TAX();
  else
    Cell(61, 18) = 0;
  if (Sw(34, 1) || Sw(34, 2)) {
    NY_MCTMT();
  } else {
    Cell(61, 19) = 0;
    Slot(128) = 0;
  }
  // 14.
  Cell(61, 20) = Cell(61, 17) + Cell(61, 16) + Cell(61, 18) + Cell(61, 19);
  Cell(48, 15) = Cell(61, 20);
} catch (...) {
  Report_Caught_Error();
}
