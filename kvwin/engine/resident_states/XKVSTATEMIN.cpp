// The resident minimum tax of a column (worksheet 63, posted to [48,17]), or under the
// adjusted-gross-income variant the addition of [50,8].

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/federal_tax/XKVCALCS2.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"

using namespace kveng;

double gMinTaxRate = 0;
KV_WORKING_STATE(gMinTaxRate);

namespace {

bool Sw(Int16 ws, Int16 row) { return Spec_Switch(ws, row); }

// The sales-tax correction of a base item: the federal return took the sales tax, which the
// state replaces by the income tax.
void Sales_Tax_Correction(Int16 row) {
  const Int16 y = Calc_Year();
  if (Sw(70, 1) && !Sw(70, 2) && y > 2003 && y < gSalesTaxEndYear && !(Rnd(gFedSalesTax) < gStateItemBase))
    Cell(63, row) = Cell(63, row) - gFedTaxesDeducted + gFedStateTaxPaid;
}

void Base_Items() {
  const Int16 y = Calc_Year();
  const bool ny = Sw(34, 1) || Sw(34, 2), ca = Sw(34, 5), ct = Sw(34, 8);
  // 4.1-4.3.
  if (Sw(80, 5)) Cell(63, 2) = Cell(48, 11);
  if (ca) {
    if (gStateItemizedUsed == 0)
      Cell(63, 3) = Cell(48, 8);
    else
      Cell(63, 6) = Cell(52, 8);
  }
  if (Sw(80, 6)) Cell(63, 4) = Sw(34, 22) ? Cell(50, 9) + Cell(50, 7) - Cell(50, 17) : Cell(48, 4);
  // 4.4. Federal adjustments and preferences.
  if (Sw(80, 7)) {
    if (ny) {
      FED_PREFS(Cell(63, 5));
    } else {
      Cell(63, 5) = Cell(11, 41) - Cell(11, 1) - Cell(11, 5) - Cell(11, 6) - Cell(11, 17);
      Sales_Tax_Correction(5);
      if (gMinTaxCreditPass != 0) Cell(63, 5) = Cell(14, 4) - Cell(11, 5) - Cell(11, 6) - Cell(11, 17);
      if (ca) {
        Cell(63, 5) = Cell(63, 5) - Cell(11, 11);
        if (Cell(11, 10) != 0) Cell(63, 5) = Cell(63, 5) - gFedTaxesDeducted;
        if (!(std::fabs(Cell(1, 7)) < gStdDeduction(gCalcColumn)) && gStateItemizedUsed == 0 &&
            gColumnFlags(gCalcColumn) == 0)
          Cell(63, 5) = Cell(63, 5) - Cell(7, 18) - Cell(7, 19) - Cell(7, 22) - Cell(11, 7) - Cell(11, 8) - Cell(11, 9) -
                 Cell(11, 12) - Cell(7, 25) - (Slot(69) + Cell(11, 14)) - Cell(11, 15) - Cell(11, 16);
      }
    }
  }
  // 4.5. Federal minimum-tax income.
  if (Sw(80, 8)) {
    if (Sw(34, 20) && Cell(48, 1) == 3 && y >= 2003) {
      double amount = Cell(11, 41) + Cell(63, 4), e = 0;
      ALT_MIN_EX(amount, e, Cell(48, 1));
      Cell(63, 7) = Cell(11, 41) + Max(0, -e);
    } else {
      Cell(63, 7) = Cell(11, 41);
    }
  }
  // 4.6.
  if (ct) {
    if (Slot(31) == 0)
      Cell(63, 7) = Cell(63, 4) = 0;
    else
      Cell(63, 4) = Cell(63, 4) + Cell(50, 18);
  } else if (Sw(80, 8) && Sw(80, 6) && !Sw(34, 22)) {
    Cell(63, 4) = Cell(63, 4) + Cell(50, 18);
  }
  // 4.7.
  if (Sw(80, 9)) {
    if (Sw(34, 22)) {
      if (gStateItemizedUsed == 0) {
        Cell(63, 8) = 0;
      } else {
        Cell(63, 8) = Rnd(Cell(171, 2)) + Cell(171, 3) + Cell(7, 37) + Cell(7, 39);
        if (y >= 2002 && y <= 2005) {
          const double p = y == 2002 ? 0.013 : 0.01;
          Cell(63, 8) = Cell(63, 8) + Min(Rnd(Cell(7, 38)) + Cell(7, 9), Rnd(Max(0, Cell(1, 6)) * p));
        }
      }
    } else {
      double s = 0;
      for (Int16 r = 7; r <= 16; ++r) s += Cell(11, r);
      Cell(63, 8) = -s;
      Sales_Tax_Correction(8);
    }
  }
  // 4.8-4.9.
  if (Sw(80, 10)) Cell(63, 9) = Cell(11, 52) + Slot(52);
  if (Slot(31) == 0 && ((Sw(34, 20) && y >= 2001) || (Sw(34, 19) && y == 2001))) Cell(63, 9) = 0;
  if (Sw(80, 11)) Cell(63, 10) = Slot(31);
  // 4.10.
  if (ny) Cell(63, 11) = -Max(0, Slot(105) + Cell(61, 18) + Cell(48, 16) + Cell(48, 20) + Cell(48, 21));
}

void Exemption() {
  const Int16 y = Calc_Year();
  Cell(63, 14) = 0;
  if (Sw(34, 6)) {
    Cell(63, 14) = Cell(48, 1) == 2 ? 20000 : 10000;
  } else if (Sw(34, 5) && y >= 1998) {
    gAmtExStateCpiList = 1;
    ALT_MIN_EX(Cell(63, 13), Cell(63, 14), Cell(48, 1));
    gAmtExStateCpiList = 0;
  } else if (Sw(34, 22) && y >= 2006) {
    gAmtExStateList2005 = 1;
    ALT_MIN_EX(Cell(63, 13), Cell(63, 14), Cell(48, 1));
    gAmtExStateList2005 = 0;
  } else if (Sw(80, 13)) {
    gAmtExUse1992Amounts = Sw(80, 14) ? 1 : 0;
    gAmtExUsePre2005Amounts = Sw(80, 15) ? 1 : 0;
    gAmtExUse1993Amounts = y == 2001 && Sw(34, 17) ? 1 : 0;
    gAmtExIndexFrom2003 = y >= 2005 && Sw(34, 20) ? 1 : 0;
    if (Sw(80, 17))
      ALT_MIN_EX(Cell(63, 13), Cell(63, 14), Cell(48, 1));
    else
      ALT_MIN_EX(Cell(11, 41), Cell(63, 14), Cell(1, 1));
    if (!Sw(80, 16)) Cell(63, 14) = Max(0, Cell(63, 14));
    gAmtExUse1992Amounts = gAmtExUsePre2005Amounts = gAmtExUse1993Amounts = gAmtExIndexFrom2003 = 0;
  }
}

// The capital-gain limits of the tentative minimum tax.
void Capital_Gain_Limits() {
  const Int16 y = Calc_Year();
  if ((Sw(34, 8) && y >= 1997) || (Sw(34, 23) && y == 2003)) {
    gAmtCgGain = Max(0, Cell(25, 26) - Slot(68));
    gAmtCgIncome = Cell(63, 16);
    gAmtCgDividends = y < 2003 ? 0 : Max(0, Slot(114) - Slot(113) + Cell(11, 20) + Cell(11, 33));
    const bool has_gain = gAmtCgGain > 0 || gAmtCgDividends > 0;
    if (gAmtCgIncome > 0 && has_gain) {
      gAmtCgRate25Gain = Cell(25, 32);
      gAmtCgRate28Gain = Cell(25, 29);
      gAmtCg2003Part = gAmtCgDividends + Cell(122, 14);
      gAmtStackedMode = 0;
      gAmtCgRate8Gain = (y >= 2001 && y <= 2003) ? Max(0, Cell(25, 16) + Cell(25, 15)) : 0;
      AMT_ALT_CG();
      const double f = Sw(34, 8) ? 0.19 : 0.27;
      if (Rnd(f * gAmtWork(42)) < Cell(63, 17)) {
        Cell(63, 17) = Rnd(f * gAmtWork(42));
        gMinTaxRate = f * gAmtWork(43);
      }
    }
  } else if (Sw(34, 20) && y >= 2003 && y <= 2009) {
    RHODE_ISLAND_AMT_ALT_CG(Cell(63, 16), Cell(116, 12), Cell(116, 15));
    if (y < 2007) {
      if (Rnd(0.25 * gRiAmtLines(28)) < Cell(63, 17)) {
        Cell(63, 17) = Rnd(0.25 * gRiAmtLines(28));
        gMinTaxRate = 0.25 * gRiAmtLines(29);
      }
    } else if (gRiAmtLines(28) < Cell(63, 17)) {
      Cell(63, 17) = gRiAmtLines(28);
      gMinTaxRate = gRiAmtLines(29);
    }
  }
}

}  // namespace

void FED_PREFS(double& sum) try {
  basic::RoutineScope scope("kvstates.FED_PREFS");
  sum = 0;
  Addem("11,18,19,21,22,34,35", sum);
} catch (...) {
  Report_Caught_Error();
}

void STATE_MIN_TAX() try {
  basic::RoutineScope scope("kvstates.STATE_MIN_TAX");
  const Int16 y = Calc_Year();
  const bool ca = Sw(34, 5), ct = Sw(34, 8), credit_pass = gMinTaxCreditPass != 0;
  // 1.
  for (gLoopIndex = 2; gLoopIndex <= 11; ++gLoopIndex) Cell(63, gLoopIndex) = 0;
  // 2. No minimum tax.
  if ((Sw(34, 20) && y >= 2011) || (Sw(34, 2) && y >= 2014)) {
    for (gLoopIndex = 13; gLoopIndex <= 21; ++gLoopIndex)
      if (gRowTypes(63, gLoopIndex) == rtCalculated) Cell(63, gLoopIndex) = 0;
    Cell(48, 17) = 0;
    gMinTaxRate = 0;
    return;
  }
  // 3-4. The base items.
  if (Sw(34, 6)) {
    Cell(63, 4) = Cell(50, 14);
    FED_PREFS(Cell(63, 5));
  } else {
    Base_Items();
  }
  // 5. The base.
  Cell(63, 13) = Sum("63,2,3,4,5,6,7,8,9,10,11,12");
  if (credit_pass) {
    Cell(109, 1) = Cell(63, 2);
    Cell(109, 2) = Cell(63, 5);
    Cell(109, 3) = Cell(63, 6) + Cell(63, 3);
    Cell(109, 5) = Cell(109, 3) + Cell(109, 2) + Cell(109, 4);
    Cell(109, 6) = Cell(109, 5) + Cell(109, 1);
    Cell(63, 13) = Cell(109, 6);
  }
  // 6-7. The exemption and the base after it.
  Exemption();
  Cell(63, 14) = -Cell(63, 14);
  Cell(63, 16) = credit_pass ? Max(0, Cell(63, 13) + Cell(63, 14)) : Max(0, Cell(63, 13) + Cell(63, 14) + Cell(63, 15));
  // 8. The adjusted-gross-income variant ends here.
  if (Sw(34, 6)) {
    for (gLoopIndex = 17; gLoopIndex <= gWorksheetRowCount(63); ++gLoopIndex) Cell(63, gLoopIndex) = 0;
    Cell(50, 8) = Rnd(Cell(63, 16) * 0.5);
    return;
  }
  // 9. The tentative minimum tax.
  bool limits = false;
  if (ca && y <= 2008) {
    if (Cell(63, 16) > 0) {
      const bool early = y >= 1991 && y <= 1995;
      Cell(63, 17) = Rnd(Cell(63, 16) * (early ? 0.085 : 0.07));
      gMinTaxRate = early ? 8.5 : 7;
    } else {
      Cell(63, 17) = 0;
      gMinTaxRate = 0;
    }
  } else if (!Sw(80, 5) && !Sw(80, 7) && !Sw(80, 8) && !Sw(80, 10) && !Sw(80, 11) && !Sw(34, 2) && Cell(63, 12) == 0 &&
             !(ca && y >= 2009 && Cell(63, 16) > 0)) {
    Cell(63, 17) = 0;
    gMinTaxRate = 0;
  } else {
    FIND_SCHED(2, gStateSchedIndex);
    if (gStateSchedIndex == 0) {
      Cell(63, 17) = 0;
      gMinTaxRate = 0;
    } else {
      GET_STATE_TAX(gStateSchedIndex, Cell(63, 16), Cell(63, 17), gMinTaxRate);
      limits = true;
    }
  }
  if (limits) {
    // 10-11.
    Capital_Gain_Limits();
    if (ct && Slot(31) > 0) Cell(63, 17) = Rnd(Cell(63, 17) - 0.19 * Slot(52));
  }
  // 12. The Connecticut limit; the rate keeps its decimals.
  if (ct) {
    const double q = y < 2003 ? 0.05 : 0.055;
    const double t = Rnd((Max(0, -Cell(63, 14)) + Cell(63, 16)) * q);
    if (t < Cell(63, 17)) {
      Cell(63, 17) = t;
      gMinTaxRate = q * 100;
    }
  }
  // 13. Against the regular tax.
  if (!Sw(80, 1)) {
    Cell(63, 18) = Cell(63, 20) = 0;
    Cell(63, 21) = Cell(63, 17);
    Slot(33) = Slot(33) + gMinTaxRate;
  } else {
    Cell(63, 18) = Slot(105);
    if (ct)
      Cell(63, 18) = Cell(63, 18) - Cell(62, 9);
    else if (!Sw(80, 2))
      Cell(63, 18) = Cell(63, 18) + Cell(48, 16) + Cell(48, 19) + Cell(48, 20) + Cell(48, 21);
    if (Cell(63, 18) < 0) Cell(63, 18) = 0;
    Cell(63, 20) = Max(0, Cell(63, 19) + Cell(63, 18));
    Cell(63, 21) = Cell(63, 17) - Cell(63, 20);
    if (Cell(63, 21) <= 0)
      Cell(63, 21) = 0;
    else
      Slot(33) = gMinTaxRate;
  }
  // 14.
  Cell(48, 17) = Cell(63, 21);
  if (credit_pass) {
    Cell(109, 7) = Cell(63, 14);
    Cell(109, 8) = Cell(63, 16);
    Cell(109, 9) = Cell(63, 17);
    Cell(109, 10) = Cell(63, 20);
    Cell(109, 11) = Cell(63, 21);
  }
} catch (...) {
  Report_Caught_Error();
}
