// The resident credit for the tax paid to New York as a nonresident (worksheet 104), with the
// items it compares and the two-layer method shared with the credit for taxes paid to another
// state.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

basic::Array1<double> gCreditSpecRows{{0, 50}};
KV_WORKING_STATE(gCreditSpecRows);
double gCreditResIncome = 0, gCreditResTax = 0;
KV_WORKING_STATE(gCreditResIncome, gCreditResTax);

namespace {

using kveng::Min;
using kveng::Rnd;
using kveng::ZIN;

constexpr Int16 kMsgNoCreditMethod = 219;
constexpr Int16 kMsgNyCreditOnOtherState = 292;

bool Rule(Int16 n, double v = 2) { return gCreditSpecRows(n) == v; }
bool Calculated(Int16 ws, Int16 r) {
  Int16 t = 0;
  Get_Row_Type(ws, r, t);
  return t == rtCalculated;
}
double Sum(const char* list) { return Addem(list); }

}  // namespace

void Load_Credit_Rules(Int16 ws, Int16 spec_column) {
  for (Int16 r = 1; r <= gWorksheetRowCount(ws) && r <= 50; ++r) gCreditSpecRows(r) = Cell(ws, r, spec_column);
}

void NEW_YORK_CREDIT_ITEMS(double& income, double& tax) {
  basic::RoutineScope scope("kvstate2.NEW_YORK_CREDIT_ITEMS");
  Trap_Void([&] {
    if (Calc_Year() == 1987)
      income = Cell(35, 4);
    else if (Rule(9))
      income = Cell(37, 8) + Cell(37, 7);
    else if (Rule(10))
      income = Rnd(Cell(35, 8) * Slot(95));
    else
      income = Cell(37, 10);
    double t = Cell(35, 12);
    if (Rule(12)) t += Cell(35, 14);
    if (Rule(14)) t += Cell(35, 15);
    if (Rule(15)) t += Cell(35, 13);
    tax = ZIN(t);
  });
}

void RESIDENT_CREDIT_ITEMS(double& income, double& tax) {
  basic::RoutineScope scope("kvstate2.RESIDENT_CREDIT_ITEMS");
  Trap_Void([&] {
    const Int16 year = Calc_Year();
    if (Rule(17))
      income = Cell(1, 6);
    else if (Rule(1, 3) || Rule(18))
      income = Cell(48, 11);
    else
      income = Cell(48, 6);
    if (Spec_Switch(34, 12)) income += Cell(3, 27);
    double t = year > 1990 && Spec_Switch(34, 8) ? gStateRegTaxBase : Slot(105);
    if (year > 2007 && Spec_Switch(34, 25)) t = ZIN(t - Cell(62, 10));
    if (Rule(20)) t += Cell(48, 17);
    if (Rule(21)) t += Cell(48, 15);
    if (Rule(22)) t += Cell(48, 18);
    if (Rule(23)) {
      if (!gMultiNonresident) {
        if (Cell(105, 2) == 2)
          t += Cell(48, 16) + Cell(48, 19) + Cell(48, 20) + Cell(48, 21);
        else
          t += Cell(48, 16) + Cell(48, 21);
      } else if (Cell(105, 2) == 2) {
        t += Cell(48, 16, 1) + Cell(48, 21, 1);
        for (Int16 c = 2; c < gCalcColumn; ++c)
          if (Cell(105, 2, c) == 1) t -= Cell(105, 31, c);
      } else if (Cell(105, 2) == 1) {
        t += Cell(48, 16) + Cell(48, 21);
      }
    }
    if (year >= 2006 && year <= 2010 && Spec_Switch(34, 20) && Cell(48, 12) < t) t = Cell(48, 12);
    tax = ZIN(t);
  });
}

void CONN_CRED3(double& a, double& ta, double& b, double& tb) {
  basic::RoutineScope scope("kvstate2.CONN_CRED3");
  Trap_Void([&] {
    const Int16 ws = gMultiNonresident ? 105 : 104;
    const Int16 tax_row = gMultiNonresident ? 17 : 16, credit_row = gMultiNonresident ? 29 : 28;
    if (b < 0) b = 0;
    if (a <= 0) a = 1;
    // The income both jurisdictions tax.
    const double l1 = Rnd(gCreditResTax * Min(FNROUNDNY(b / gCreditResIncome), 1));
    Cell(ws, tax_row) = l1;
    const double f1 = Rnd(Min(b / a, 1) * ta) + tb;
    const double c1 = Min(l1, f1);
    // The income the first jurisdiction alone taxes.
    gPhaseoutExcess = a - b;
    const double l2 = Rnd(Min(gCreditResTax * FNROUNDNY(gPhaseoutExcess / gCreditResIncome), gCreditResTax - l1));
    Cell(ws, tax_row) = Cell(ws, tax_row) + l2;
    const double f2 = Rnd(Min(gPhaseoutExcess / a, 1) * ta);
    Cell(ws, credit_row) = c1 + Min(l2, f2);
  });
}

namespace {

// The resident tax of an income on the regular schedule, with the joint split of the specification.
double Schedule_Tax(double income, bool split_by_34_5) {
  Int16 s = 0;
  FIND_SCHED(1, s);
  if (s == 0) return 0;
  const bool split = (Spec_Switch(31, 2) || (split_by_34_5 && Spec_Switch(34, 5))) && Cell(48, 1) == 2;
  double tax = 0, rate = 0;
  GET_STATE_TAX(s, split ? income / 2 : income, tax, rate);
  return split ? Rnd(2 * tax) : tax;
}

}  // namespace

void OTHER_NY_CREDIT() {
  basic::RoutineScope scope("kvstate2.OTHER_NY_CREDIT");
  Trap_Void([&] {
    const Int16 year = Calc_Year();
    // 1-2.
    Load_Credit_Rules(106, gStateSpecColumn);
    if (Cell(104, 1) == 2 && (Rule(1, 4) || Rule(1, 0))) {
      STACK_MESG(kMsgNoCreditMethod);
      Cell(104, 1) = 1;
    }
    // 3. Whether this worksheet takes the credit.
    const bool wanted = Cell(104, 1) == 2 && !Rule(1, 0) && !Rule(1, 4) &&
                        (!Is_Fed(48, 20) || Rule(4) || Cell(105, 2) == 2);
    if (!wanted) {
      if (gNyNonresident && Cell(104, 1) == 2 && !Rule(4) && Cell(105, 2) != 2 && Is_Fed(48, 20)) {
        STACK_MESG(kMsgNyCreditOnOtherState);
        Cell(104, 1) = 1;
      }
      for (Int16 r = 1; r <= gWorksheetRowCount(104); ++r)
        if (Calculated(104, r)) Cell(104, r) = 0;
      Cell(104, 15) = 0;
      return;
    }
    // 4-6.
    for (Int16 r = 14; r <= 26; ++r)
      if (Calculated(104, r)) Put_NA(104, r);
    Cell(104, 15) = 0;
    NEW_YORK_CREDIT_ITEMS(Cell(104, 2), Cell(104, 5));
    Cell(104, 4) = ZIN(Sum("104,2,3"));
    if (Rule(5) && !Rule(6) && !Rule(7)) Cell(104, 5) = Cell(104, 5) + Cell(35, 16);
    Cell(104, 7) = ZIN(Sum("104,5,6"));
    RESIDENT_CREDIT_ITEMS(Cell(104, 8), Cell(104, 11));
    Cell(104, 10) = ZIN(Sum("104,8,9"));
    Cell(104, 13) = ZIN(Sum("104,11,12"));
    const double method = gCreditSpecRows(1);
    if (method == 1) {
      double ratio = 1;
      if (Cell(104, 10) > 0) {
        const double q = Cell(104, 4) / Cell(104, 10);
        ratio = gCreditSpecRows(2) > 0 ? FNROUNDPLACE(q, gCreditSpecRows(2)) : q;
        if (!Rule(3)) ratio = Min(ratio, 1);
        if ((year < 2015 && Spec_Switch(34, 13)) || (year < 2017 && Spec_Switch(34, 17)))
          ratio = 1;
        else if (Spec_Switch(34, 14) && q < 0.5)
          ratio = q;
      }
      Cell(104, 15) = ratio * 100;
      Cell(104, 16) = Rnd(ratio * Cell(104, 13));
      Cell(104, 28) = Min(Cell(104, 16), Cell(104, 7));
      if (year > 1990 && Rule(7) && Rule(4)) {
        // The two-layer method: the State tax on its base and the City tax on its own.
        double state_tax = ZIN(Cell(35, 12) + Cell(35, 13) + Cell(35, 15));
        Cell(104, 5) = state_tax + Cell(35, 16);
        Cell(104, 7) = ZIN(Sum("104,5,6"));
        gCreditResIncome = Cell(104, 10);
        gCreditResTax = Cell(104, 13);
        double ny_income = Cell(104, 4);
        state_tax = ZIN(state_tax + Cell(104, 6));
        if (gCreditResIncome <= 0) gCreditResIncome = 1;
        const double r = Min(FNROUNDNY(ny_income / gCreditResIncome), 1);
        Cell(104, 15) = r * 100;
        double city_tax = Cell(35, 16);
        if (ny_income > 0 && ny_income == gNycEarningsBase) {
          Cell(104, 16) = Rnd(gCreditResTax * r);
          Cell(104, 28) = Min(Cell(104, 16), Cell(104, 7));
        } else if (gNycEarningsBase > ny_income) {
          CONN_CRED3(gNycEarningsBase, city_tax, ny_income, state_tax);
        } else if (ny_income > gNycEarningsBase) {
          CONN_CRED3(ny_income, state_tax, gNycEarningsBase, city_tax);
        }
      } else if (Rule(6) && Rule(4)) {
        // The City earnings tax as a layer of its own.
        double r2 = 1;
        if (Cell(104, 10) > 0) {
          r2 = gNycEarningsBase / Cell(104, 10);
          if (gCreditSpecRows(2) > 0) r2 = FNROUNDPLACE(r2, gCreditSpecRows(2));
          if (!Rule(3)) r2 = Min(r2, 1);
        }
        const double layer = Rnd(r2 * Cell(104, 13));
        Cell(104, 16) = Cell(104, 16) + layer;
        Cell(104, 28) = Cell(104, 28) + Min(layer, Cell(35, 16));
      }
      if (Spec_Switch(34, 16)) {
        Cell(104, 22) = ZIN(Cell(48, 11) - Cell(104, 4));
        Cell(104, 23) = Schedule_Tax(Cell(104, 22), false);
        Cell(104, 25) = ZIN(Sum("104,23,24"));
        Cell(104, 26) = ZIN(Cell(104, 13) - Cell(104, 25));
        Cell(104, 28) = Min(Cell(104, 28), Cell(104, 26));
      }
    } else if (method == 2) {
      Cell(104, 18) = Schedule_Tax(Cell(104, 4), true);
      if (Spec_Switch(34, 15)) {
        double rate = Cell(104, 2) > 0 ? Cell(104, 7) / Cell(104, 2) : 1;
        rate = Min(rate, 0.055);
        if (year <= 2012)
          Cell(104, 18) = Rnd(rate * Cell(104, 4));
        else if (Cell(104, 10) != 0)
          Cell(104, 18) = Cell(104, 13) / Cell(104, 10) * Cell(104, 4);
      } else if (Spec_Switch(34, 18) && year < 2013) {
        Cell(104, 18) = Rnd(Cell(104, 4) * 0.05);
      }
      Cell(104, 20) = ZIN(Sum("104,18,19"));
      Cell(104, 28) = Min(Min(Cell(104, 20), Cell(104, 7)), Cell(104, 13));
    } else if (method == 3) {
      Cell(104, 22) = ZIN(Cell(104, 10) - Cell(104, 4));
      double tax = 0;
      Int16 s = 0;
      FIND_SCHED(1, s);
      if (s != 0) {
        const bool split = (Spec_Switch(34, 5) || Spec_Switch(31, 2)) && Cell(48, 1) == 2;
        const double used = split ? Cell(104, 22) / 2 : Cell(104, 22);
        double rate = 0;
        GET_STATE_TAX(s, used, tax, rate);
        if (split) tax = Rnd(2 * tax);
        if (Spec_Switch(106, 21)) tax += Rnd(Cell(61, 15) / 100 * used);
      }
      Cell(104, 23) = tax;
      Cell(104, 25) = ZIN(Sum("104,23,24"));
      Cell(104, 26) = ZIN(Cell(104, 13) - Cell(104, 25));
      Cell(104, 28) = Min(Cell(104, 26), Cell(104, 7));
    }
    // 8. An entered adjustment can lower the credit to nothing, never turn it into a tax.
    Cell(104, 30) = ZIN(Sum("104,28,29"));
    Cell(48, 19) = -Cell(104, 30);
  });
}
