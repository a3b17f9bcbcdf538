// The nonresident state's deductions: the itemized deduction (from the federal deduction or from
// its own components), its components, and the standard deduction.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/nonresident_states/KVNRSTEPS.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

double gNrContribAmount = 0;
KV_WORKING_STATE(gNrContribAmount);

namespace {

using namespace kveng;

// A component of the own deduction takes part: its row of worksheet 152 is fed, or in a
// multi-nonresident plan its worksheet is in use.
bool Component(Int16 row, Int16 ws) { return gMultiNonresident ? Nr_Uses(ws) : Is_Fed(152, row); }
bool Sales_Tax_Year(Int16 y) { return y > 2003 && y < gSalesTaxEndYear; }

// The limitation by adjusted gross income with the results in the four places.
struct Floor {
  double subject = 0, reduction = 0, allowed_subject = 0, allowed = 0;
  void Run(double status, double agi, double total, double excluded) {
    COMPUTE_AGI_FLOOR(status, agi, total, excluded, subject, reduction, allowed_subject, allowed);
  }
};

}  // namespace

// ---- itemized deductions ------------------------------------------------------------------------------

void NR_STATE_ITEM_DED() {
  basic::RoutineScope scope("kvnr.NR_STATE_ITEM_DED");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    const double fed_fs = Cell(1, 1);
    const bool fed_trust = fed_fs == 5 || fed_fs == 6;
    const bool nr_trust = Nr_Status() == 5 || Nr_Status() == 6;
    double total = 0, excluded = 0, start = 0, taxes = 0, medical_adj = 0;
    Floor f;
    // Part A: rows 1 to 8 from the federal deduction.
    if (!Nr_Switch(130, 1)) {
      Put_NA_Range(152, 1, 8);
    } else {
      Put_NA_Range(152, 12, 22);
      Nr_Clear(152, 22);
      Nr_Clear(152, 2);
      // A2.
      if (Is_Fed(1, 7)) {
        total = ZIN(Cell(7, 40));
        if (!Nr_Switch(125, 1) && !Nr_Switch(130, 2) && !Nr_Switch(130, 8) && Sales_Tax_Year(y) && Rnd(gFedSalesTax) > gStateItemBase)
          total = ZIN(Cell(7, 40) - gFedTaxesDeducted + gFedStateTaxPaid);
        excluded = ZIN(Cell(7, 41));
      }
      if (y == 2013 && Nr_Switch(130, 9)) gAgiFloorIndexed1990 = 1;
      if (y < 1991 || fed_trust) {
        f.allowed = total;
      } else {
        f.Run(fed_fs, ZIN(Cell(1, 6)), total, excluded);
        if (y == 2006 && (Nr_Switch(125, 21) || Nr_Switch(125, 14))) f.reduction = gAgiFloorReduction;
      }
      gAgiFloorIndexed1990 = 0;
      // A3.
      start = f.allowed;
      if (Is_Fed(1, 7)) {
        Cell(152, 1) = f.allowed;
      } else {
        Cell(152, 1) = std::fabs(Cell(1, 7));
        start = std::fabs(Cell(1, 7));
      }
      if (Nr_Switch(130, 4)) {
        start = start - f.reduction;
        Cell(152, 1) = start;
      }
      // A4-A5.
      if (!Nr_Switch(130, 3)) {
        Nr_Clear(152, 2);
      } else {
        if (y == 2013 && Nr_Switch(130, 9) && !fed_trust) {
          f.Run(fed_fs, ZIN(Cell(1, 6)), total, excluded);
          f.allowed = total;
        }
        taxes = Nr_Switch(130, 2) ? gFedStateTaxPaid : gStateItemBase;
        if (Nr_Switch(130, 4) || y < 1991 || fed_trust) {
          Cell(152, 2) = -taxes;
        } else if (Is_Fed(1, 7)) {
          if (y >= 1993 && y <= 2000 && Nr_Switch(125, 2) && total > 0) {
            Cell(152, 2) = -Rnd(f.allowed / total * taxes);
          } else if (Nr_Switch(130, 5)) {
            Cell(152, 2) = -Min(taxes, Nr_Switch(130, 6) ? f.allowed_subject : f.allowed);
          } else if (Nr_Switch(130, 7)) {
            const double base = (!Nr_Switch(125, 7) && (y < 2013 || !Nr_Switch(125, 11))) ? f.subject : total;
            Cell(152, 2) = base <= 0 ? -taxes : -Rnd(taxes + f.reduction * taxes / base);
            if (y >= 2009 && y <= 2014 && Nr_Switch(125, 15)) Cell(152, 2) = -ZIN(Min(-Cell(152, 2), f.allowed) - 5000);
          } else {
            double status = fed_fs, agi = ZIN(Cell(1, 6)), less = total - taxes, out = excluded;
            COMPUTE_AGI_FLOOR(status, agi, less, out, gAgiFloorOut(5), gAgiFloorOut(6), gAgiFloorOut(7),
                              gAgiFloorOut(8));
            Cell(152, 2) = gAgiFloorOut(8) - f.allowed;
          }
        }
      }
      // A6. The sales tax in place of the income taxes.
      if (Sales_Tax_Year(y) && Rnd(gFedSalesTax) >= gStateItemBase) {
        if (Nr_Switch(130, 2)) {
          Nr_Clear(152, 2);
        } else if (Nr_Switch(125, 28)) {
          Cell(152, 2) = -Min(Rnd(gFedSalesTax), f.allowed);
        } else if (Is_Fed(1, 7) && Nr_Switch(130, 8)) {
          total = ZIN(Cell(7, 40));
          f.subject = Cell(7, 42);
          f.reduction = Cell(7, 43);
          const double base = Nr_Switch(125, 7) ? total : f.subject;
          Cell(152, 2) = base > 0 ? -Rnd(Rnd(gFedSalesTax) * f.reduction / base + gFedSalesTax) : -Rnd(gFedSalesTax);
        }
      }
      // A7. The state's own limitation of rows 3 to 6.
      Nr_Clear(152, 3);
      Nr_Clear(152, 4);
      if (y < 1991 || !Nr_Switch(125, 1) || nr_trust) {
        Nr_Clear(152, 6);
        Put_NA(152, 5);
      } else {
        gAgiFloorStatusMode = 1;
        NA_To_Zero(152, 5);
        Cell(152, 2) = -gFedTaxesDeducted;
        if (y == 2005 || (y == 2006 && Is_Fed(1, 7))) {
          const double base = Is_Fed(7, 9) ? ZIN(Cell(13, 2) + Cell(13, 1)) : ZIN(Cell(1, 6));
          const double half = Rnd(base * 0.5);
          if (half >= Cell(7, 9) + Cell(7, 38)) {
            Nr_Clear(152, 3);
          } else {
            Cell(152, 3) = -(Cell(7, 9) + Cell(7, 38) - half);
            Queue(-822);
          }
        }
        if (y > 2003 && Is_Fed(1, 7))
          Cell(152, 4) = -ZIN(Cell(7, 8) - ZIN(ZIN(Cell(7, 5) - 100) + Cell(7, 6) + Cell(7, 7)));
        if (y >= 2013) medical_adj = ZIN(Cell(7, 2) - Rnd(ZIN(Cell(1, 6) * 0.075))) - Cell(7, 4);
        double status = Nr_Status(), agi = ZIN(Cell(1, 6));
        double t = total + medical_adj - gFedTaxesDeducted + Cell(152, 3) + Cell(152, 4) + Cell(152, 5);
        double out = medical_adj + excluded - Rnd(Cell(7, 38)) + Cell(152, 4);
        COMPUTE_AGI_FLOOR(status, agi, t, out, gAgiFloorOut(5), Cell(152, 6), gAgiFloorOut(7), gAgiFloorOut(8));
        gAgiFloorStatusMode = 0;
      }
      // A8-A10, with the federal income tax the state lets the itemized deductions take (row 9).
      Cell(152, 8) = ZIN(start + medical_adj + Rnd(Cell(152, 2)) + Rnd(Cell(152, 3)) + Rnd(Cell(152, 4)) +
                         Rnd(Cell(152, 5)) + Rnd(Cell(152, 6)) + Rnd(Cell(152, 7)) + Rnd(Cell(152, 9)));
      const double c79 = Cell(7, 9);
      const double contributions = f.subject <= 0 ? c79 : Min(c79, c79 + f.reduction / f.subject * c79);
      if (y == 2013 && Nr_Switch(125, 23))
        Cell(152, 8) = ZIN(Cell(152, 2) + Cell(152, 1) - contributions - Cell(152, 7)) * 0.7 + contributions +
                       Cell(152, 7);
      if (y == 2014 && Nr_Switch(125, 23))
        Cell(152, 8) = ZIN(Cell(152, 2) + Cell(152, 1) - contributions - Cell(7, 37) - Cell(152, 7)) * 0.65 +
                       contributions + Cell(152, 7);
      if (Nr_Switch(125, 25)) {
        if (y == 2013) Cell(152, 8) = Min(Cell(152, 8), 27500);
        if (y == 2014) Cell(152, 8) = Min(Cell(152, 8), Cell(7, 4) + 27950);
        if (y == 2015) Cell(152, 8) = Min(Cell(152, 8), Cell(7, 4) + 28350);
      }
      Cell(148, 10) = Cell(152, 8);
    }
    // Part B: rows 11 to 22 from the state's own components.
    const bool interest = Component(16, 157);
    if (Component(12, 153)) {
      NR_STATE_MED_CAS_MISC(153, 131, Cell(7, 2), Cell(7, 4), Cell(152, 12));
    } else {
      Put_NA(152, 12);
    }
    if (Component(13, 154)) {
      NR_STATE_MED_CAS_MISC(154, 132, Rnd(Cell(7, 5)) + Cell(7, 6), Cell(7, 8), Cell(152, 13));
    } else {
      Put_NA(152, 13);
    }
    if (Component(14, 155)) NR_STATE_CONTRIB(); else Put_NA(152, 14);
    if (Component(15, 156)) NR_STATE_TAXES(); else Put_NA(152, 15);
    if (interest) NR_STATE_INTEREST(); else Put_NA(152, 16);
    if (Component(17, 158)) {
      const double misc = Cell(7, 26) != 1.0 ? Sum("7,30,31,32,33,34") : Sum("7,27,28,29,30,31,32,33,34");
      NR_STATE_MED_CAS_MISC(158, 136, misc, Cell(7, 36), Cell(152, 17));
    } else {
      Put_NA(152, 17);
    }
    if (Component(18, 142)) NR_STATE_OTHER(); else Put_NA(152, 18);
    // B2-B5.
    Cell(152, 22) = Sum("152,12,13,14,15,16,17,18,21");
    Floor own;
    if (y < 1991 || !Nr_Switch(126, 1) || nr_trust) {
      Nr_Clear(152, 19);
      Nr_Clear(152, 20);
    } else {
      double out = Cell(152, 13) + Cell(152, 12) + (interest ? Cell(157, 9) : 0) + (Nr_Switch(141, 1) ? Cell(7, 37) : 0) +
                   (Nr_Switch(141, 1) && Cell(7, 26) != 1.0 ? Cell(7, 27) + Cell(7, 28) + Cell(7, 29) : 0);
      double agi = (Nr_Switch(126, 2) ? Cell(148, 6) : Cell(1, 6)) + Cell(152, 11);
      if (!Nr_Switch(126, 3)) gAgiFloorMode100000 = 1;
      if ((y == 2010 && Nr_Switch(125, 16)) || (y < 2009 && Nr_Switch(125, 3)) || (y > 2010 && Nr_Switch(125, 28)))
        gAgiFloorNoYearScaling = 1;
      if (y > 2010 && Nr_Switch(125, 26)) {
        gAgiFloorMode166800 = 1;
        gAgiFloorNoYearScaling = 1;
        agi = Cell(148, 7);
      }
      if (y > 2012 && Nr_Switch(126, 4)) gAgiFloorIndexed1990 = 1;
      if (Nr_Switch(125, 28)) gAgiFloorWs52Limit = 1;
      double status = Nr_Status(), t = Cell(152, 22) - Cell(152, 21);
      COMPUTE_AGI_FLOOR(status, agi, t, out, own.subject, Cell(152, 19), own.allowed_subject, Cell(152, 22));
      gAgiFloorMode100000 = gAgiFloorNoYearScaling = gAgiFloorMode166800 = gAgiFloorIndexed1990 =
          gAgiFloorWs52Limit = 0;
      Cell(152, 22) = Cell(152, 21) + Cell(152, 22);
      if (!Nr_Switch(125, 5) && !Nr_Switch(125, 13)) {
        Put_NA(152, 20);
      } else {
        const double s = own.subject;
        Cell(152, 20) = s > 0 ? -Rnd(gFedStateTaxPaid + gFedStateTaxPaid * Cell(152, 19) / s) : -gFedStateTaxPaid;
        if (Sales_Tax_Year(y) && Rnd(gFedSalesTax) >= gStateItemBase) Nr_Clear(152, 20);
        Cell(152, 22) = Cell(152, 20) + Cell(152, 22);
      }
    }
    // B6-B9.
    if (Nr_Switch(125, 6)) NR_NE_ITDD_FLOOR();
    if (y > 2010 && y < 2016 && Nr_Switch(125, 26)) {
      const double s = Nr_Status(), agi = Cell(148, 3);
      double cap = -1;
      if (s == 1 && agi >= 100000) cap = 25000;
      else if (s == 4 && agi >= 150000) cap = 37500;
      else if (s == 2 && agi >= 200000) cap = 50000;
      else if (s == 3 && agi >= 100000) cap = 25000;
      if (cap >= 0) {
        if (y >= 2013)
          Cell(152, 22) = Min(Cell(152, 22) - Cell(152, 14), cap) + Cell(152, 14);
        else
          Cell(152, 22) = Min(Cell(152, 22), cap);
      }
    }
    if (Nr_Switch(125, 8)) {
      if (y == 2014) Cell(152, 22) = Min(Cell(152, 16) + Cell(152, 15), 20000) + Cell(152, 14);
      if (y > 2014) Cell(152, 22) = Min(Cell(152, 16) + Cell(152, 15), 20000) + Cell(152, 14) + Cell(152, 12);
    }
    if (Cell(152, 22) < 0) Cell(152, 22) = 0;
    // B10-B13.
    if (y >= 2013 && Nr_Switch(125, 27) && !nr_trust) {
      WISCONSIN_NR_ITEMIZED_PHASEOUT();
      Cell(152, 22) = Sum("152,12,13,14,15,16,17,18,19,21");
    }
    if (Nr_Switch(125, 23) && Nr_Switch(130, 11)) {
      if (y >= 2015 && y <= 2017) {
        Cell(152, 15) = ZIN(Cell(156, 4) * 0.5);
        Cell(152, 16) = ZIN(Cell(157, 12) * 0.5);
        Cell(152, 22) = Cell(152, 15) + Cell(152, 14) + Cell(152, 16) + Cell(152, 21);
      } else if (y == 2018 || y == 2019) {
        const double k = y == 2018 ? 0.5 : 0.75;
        Cell(152, 12) = ZIN(Cell(153, 9) * k);
        Cell(152, 15) = ZIN(Cell(156, 4) * k);
        Cell(152, 16) = ZIN(Cell(157, 12) * k);
        Cell(152, 22) = Cell(152, 14) + Cell(152, 12) + Cell(152, 15) + Cell(152, 16) + Cell(152, 21);
      }
    }
    if (Nr_Switch(125, 25) && y > 2015) {
      Cell(152, 22) = Min(Cell(152, 22), Cell(7, 4) + (y == 2016 ? 28450 : 28600));
      if (Nr_Status() < 5) {
        const double factor = MAINE_PHASEOUT(Cell(148, 6), Nr_Status());
        Cell(152, 22) = Rnd(ZIN(Cell(152, 21) + Cell(152, 22) * factor));
      }
    }
    if (Nr_Switch(125, 15) && Nr_Switch(130, 11) && y > 2014) {
      Floor fed;
      gAgiFloorCapFrom2015 = 1;
      fed.Run(fed_fs, ZIN(Cell(1, 6)), Cell(7, 40), Cell(7, 41));
      gAgiFloorCapFrom2015 = 0;
      const double given = Cell(155, 5) + Cell(155, 6);
      const bool limited = Cell(7, 40) > 0 && Cell(7, 40) > Cell(7, 41) && fed.reduction < 0;
      double share = given;
      if (limited) share = gAgiFloorCapped == -1 ? given * 0.2 : Min(given, given * Min(fed.allowed / Cell(7, 40), 1));
      gNrContribAmount = share;
      NR_STATE_CONTRIB();
      Cell(152, 19) = fed.reduction;
      if (Cell(7, 40) > 0 && Cell(7, 40) > Cell(7, 41))
        Cell(152, 20) = gAgiFloorCapped == -1 ? -gFedStateTaxPaid * 0.8
                                              : -gFedStateTaxPaid * Min(fed.allowed / Cell(7, 40), 1);
      else
        Nr_Clear(152, 20);
      Cell(152, 22) = Sum("152,12,13,14,15,16,17,18,19,20,21");
      Cell(152, 22) = ZIN(Min(Cell(152, 22), Cell(148, 11) * 2.5 + Cell(152, 12) + Cell(152, 14)));
    }
    // B14. The choice of the own deduction.
    if (!Nr_Switch(130, 11)) {
      const std::pair<Int16, Int16> rows[] = {{12, 153}, {13, 154}, {14, 155}, {15, 156}, {16, 157}, {17, 158}, {18, 142}};
      for (auto [r, w] : rows)
        if (Component(r, w)) Cell(152, r) = 0;
      Put_NA(152, 22);
      Put_NA(142, 1);
      Put_NA(142, 3);
    } else {
      Cell(148, 10) = Cell(152, 22);
    }
    // Part C: proration.
    if (Nr_Switch(108, 8) || (Nr_Switch(125, 2) && y > 2007) || (Nr_Switch(125, 12) && y > 2006)) {
      gRowTypes(152, 24) = rtPlainCalculated;
      Cell(152, 24) = gNrRatio * 100;
      Cell(152, 25) = Rnd((Rnd(Cell(152, 22)) + Cell(152, 8)) * gNrRatio);
      Cell(148, 10) = Cell(152, 25);
    } else {
      gRowTypes(152, 24) = rtCalculated;
      Put_NA(152, 24);
      Put_NA(152, 25);
    }
    if (!Nr_Switch(130, 1) && !Nr_Switch(130, 11)) Cell(148, 10) = 0;
  });
}

// ---- itemized deduction components ---------------------------------------------------------------------

void NR_STATE_MED_CAS_MISC(Int16 w, Int16 s, double amount, double deduction, double& result) {
  basic::RoutineScope scope("kvnr.NR_STATE_MED_CAS_MISC");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    const bool hi = Nr_Switch(125, 26) && y > 2006;
    Cell(w, 1) = Cell(152, 11) + (Nr_Switch(125, 26) && y >= 2007 ? Cell(148, 7) : Nr_Switch(s, 3) ? Cell(148, 6) : Cell(1, 6));
    Cell(w, 3) = Cell(w, 2) + Cell(w, 1);
    Cell(w, 5) = Nr_Switch(s, 1) ? deduction : amount;
    if (hi) {
      Nr_Clear(154, 5);
      Nr_Clear(158, 5);
    }
    Cell(w, 7) = Cell(w, 6) + Cell(w, 5);
    if (hi) Cell(153, 7) = Rnd((Cell(153, 6) + Cell(153, 5)) * Cell(148, 8) / 100);
    if (s == 131 && Nr_Switch(131, 5) && Cell(7, 1) == 2.0)
      Cell(w, 8) = Rnd(Cell(w, 3) * 7.5 / 100);
    else
      Cell(w, 8) = Rnd(Cell(w, 3) * Nr_Spec(s, 4) / 100);
    if (Cell(w, 8) < 0) Nr_Clear(w, 8);
    Cell(w, 9) = Cell(w, 7) - Cell(w, 8);
    if (Cell(w, 9) < 0) Nr_Clear(w, 9);
    result = Cell(w, 9);
  });
}

void NR_STATE_CONTRIB() {
  basic::RoutineScope scope("kvnr.NR_STATE_CONTRIB");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    const bool hi = Nr_Switch(125, 26) && y > 2006;
    if (!Is_Fed(7, 9) || Nr_Switch(133, 1))
      Cell(155, 5) = Rnd(Cell(7, 38)) + Cell(7, 9);
    else
      Cell(155, 5) = Rnd(Cell(13, 4)) + Cell(13, 9) + Cell(13, 13) + Cell(13, 18) + Cell(13, 22) + Rnd(Cell(13, 28)) +
                     Rnd(Cell(13, 33)) + Rnd(Cell(13, 38));
    Cell(155, 1) = Cell(152, 11) + (Nr_Switch(125, 26) && y >= 2007 ? Cell(148, 7) : Nr_Switch(133, 3) ? Cell(148, 6) : Cell(1, 6));
    Cell(155, 3) = Cell(155, 2) + Cell(155, 1);
    Cell(155, 7) = Cell(155, 6) + Cell(155, 5);
    if (Nr_Switch(125, 15) && Nr_Switch(130, 11) && y > 2014) Cell(155, 7) = gNrContribAmount;
    if (hi) Cell(155, 7) = Min(Cell(155, 6) + Cell(155, 5), Rnd(Nr_Spec(133, 4) * Cell(155, 3) / 100));
    Cell(155, 9) = Cell(155, 7);
    if (Nr_Spec(133, 4) != 0) {
      Cell(155, 8) = ZIN(Rnd(Nr_Spec(133, 4) * Cell(155, 3) / 100));
      if (Cell(155, 8) < Cell(155, 9)) Cell(155, 9) = Cell(155, 8);
    }
    if (hi) {
      Cell(155, 8) = Rnd((1 - Cell(148, 8) / 100) * Cell(155, 7));
      Cell(155, 9) = ZIN(Cell(155, 7) - Cell(155, 8));
    }
    Cell(152, 14) = Cell(155, 9);
  });
}

void NR_STATE_TAXES() {
  basic::RoutineScope scope("kvnr.NR_STATE_TAXES");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    const bool sales = y > 2003 && y < gSalesTaxEndYear;
    if (Nr_Switch(134, 3)) {
      if (y < 1991) Cell(156, 1) = Cell(7, 18); else Nr_Clear(156, 1);
    } else if (Nr_Switch(134, 4)) {
      if (y < 1996) Nr_Clear(156, 1);
      else if (y == 1996) Cell(156, 1) = Min(Rnd(Cell(7, 18) * 0.5), 2500);
      else if (y == 1997) Cell(156, 1) = Min(Rnd(Cell(7, 18) * 0.75), 5625);
      else Cell(156, 1) = Min(Cell(7, 18), 10000);
    } else if (Nr_Switch(134, 5)) {
      if (y < 1999) Nr_Clear(156, 1); else Cell(156, 1) = Min(Cell(7, 18), 2500);
    } else {
      Nr_Clear(156, 1);
      Cell(156, 1) = Sum("7,17,18,19,22");
      if (sales && !Nr_Switch(134, 2) && Rnd(Cell(7, 16)) > Cell(7, 15)) Cell(156, 1) = Cell(156, 1) - Cell(7, 17) + Cell(7, 15);
    }
    if (Nr_Switch(125, 26) && y > 2006) Nr_Clear(156, 1);
    if (Nr_Switch(134, 1)) {
      Cell(156, 2) = Nr_Switch(134, 2) ? -Cell(7, 12) : -Cell(7, 15);
      if (sales && Nr_Switch(134, 2) && Rnd(Cell(7, 16)) >= Cell(7, 15)) Nr_Clear(156, 2);
    } else {
      Nr_Clear(156, 2);
    }
    if (Nr_Switch(125, 8) && y >= 2014) {
      Cell(156, 1) = Cell(7, 22) + Cell(7, 18);
      Cell(156, 4) = Cell(156, 3) + Cell(156, 1);
    } else {
      if (y >= 2015 && Nr_Switch(130, 11) && Nr_Switch(125, 23)) Cell(156, 1) = Cell(7, 22) + Cell(7, 18);
      Cell(156, 4) = Cell(156, 2) + Cell(156, 1) + Cell(156, 3);
    }
    if (Nr_Switch(125, 26) && y > 2010) {
      const double s = Nr_Status(), inc = Cell(148, 7);
      if (((s == 1 || s == 3) && inc >= 100000) || (s == 2 && inc >= 200000) || (s == 4 && inc >= 150000))
        Cell(156, 4) = Cell(156, 4) - Cell(7, 17);
    }
    Cell(152, 15) = Cell(156, 4);
  });
}

void NR_STATE_INTEREST() {
  basic::RoutineScope scope("kvnr.NR_STATE_INTEREST");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    if (Nr_Switch(135, 1))
      Cell(157, 2) = (y > 2013 && Nr_Switch(125, 8)) ? Cell(171, 3) : Rnd(Cell(171, 2)) + Cell(171, 3);
    else
      Nr_Clear(157, 2);
    if (Nr_Switch(135, 2)) Cell(157, 3) = Cell(171, 4); else Nr_Clear(157, 3);
    if (Nr_Switch(135, 3))
      Cell(157, 4) = (!Nr_Switch(135, 4) && Is_Fed(7, 25)) ? Cell(16, 5) + Cell(16, 4) : Cell(7, 25);
    else
      Nr_Clear(157, 4);
    if (Nr_Switch(135, 7))
      Cell(157, 10) = (!Nr_Switch(135, 8) && Is_Fed(7, 24)) ? Cell(17, 1) : Cell(7, 24);
    else
      Nr_Clear(157, 10);
    Cell(157, 6) = Cell(157, 5) + Cell(157, 4);
    if (Nr_Switch(135, 5)) {
      const double d = Cell(16, 3) + Cell(16, 2) + Cell(16, 4) + Cell(16, 5);
      Cell(157, 7) = d == 0 ? Cell(16, 7) : Rnd(Cell(16, 7) * Cell(157, 4) / d);
      Cell(157, 8) = Nr_Spec(135, 6);
      Cell(157, 9) = Min(Cell(157, 8) + Cell(157, 7), Cell(157, 6));
    } else {
      Cell(157, 7) = 0;
      Cell(157, 8) = 0;
      Cell(157, 9) = Cell(157, 6);
    }
    Cell(157, 12) = Cell(157, 3) + Cell(157, 2) + Cell(157, 9) + Cell(157, 10) + Cell(157, 11);
    Cell(152, 16) = Cell(157, 12);
  });
}

void NR_STATE_OTHER() {
  basic::RoutineScope scope("kvnr.NR_STATE_OTHER");
  Trap_Void([&] {
    if (Nr_Switch(141, 1)) {
      Cell(142, 1) = Cell(7, 39) + Cell(7, 37);
      if (Cell(7, 26) != 1.0) Cell(142, 1) = Cell(7, 27) + Cell(142, 1) + Cell(7, 28) + Cell(7, 29);
    } else {
      Nr_Clear(142, 1);
    }
    Cell(142, 3) = Cell(142, 2) + Cell(142, 1);
    Cell(152, 18) = Cell(142, 3);
  });
}

// ---- standard deduction --------------------------------------------------------------------------------

void NR_STATE_STD_DED() {
  basic::RoutineScope scope("kvnr.NR_STATE_STD_DED");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    const Int16 col = gCalcColumn;
    const double fs = Nr_Status();
    // 1.
    // A trust or an estate takes no standard deduction: no figure of the worksheet stays from a
    // calculation of another status (the income, the status's minimum and maximum).
    if (fs > 4) {
      for (Int16 r : {1, 3, 4, 5, 6, 8}) Nr_Clear(159, r);
      Nr_Clear(148, 11);
      return;
    }
    // 2-4.
    Cell(159, 1) = Nr_Switch(139, 5) ? Cell(148, 6) : Cell(1, 6);
    Cell(159, 3) = Cell(159, 2) + Cell(159, 1);
    Cell(159, 6) = Rnd(Cell(159, 3) * Nr_Spec(139, 3) / 100);
    const Int16 r = static_cast<Int16>(3 * (static_cast<Int16>(fs) + 2) + 3);
    Cell(159, 4) = Nr_Spec(139, r);
    Cell(159, 5) = Nr_Spec(139, static_cast<Int16>(r + 1));
    // 5. The federal amounts (the column's federal standard deduction and its parts).
    if (Nr_Switch(139, 8) && Nr_Switch(139, 9) && Nr_Switch(139, 10)) {
      // All three together: the federal basic amount alone, without the additions.
      Cell(159, 4) = Cell(159, 5) = gBasicStdDeduction(col);
    } else {
      if (Nr_Switch(139, 8)) Cell(159, 4) = Cell(159, 5) = gBasicStdDeduction(col);
      if (Nr_Switch(139, 9)) {
        Cell(159, 4) += gAddlStdDeduction(col);
        Cell(159, 5) += gAddlStdDeduction(col);
      }
      if (Nr_Switch(139, 10)) {
        const double more = gStdDedPropertyTax(col) + gStdDedDisasterLoss(col) + gStdDedVehicleTax(col);
        Cell(159, 4) += more;
        Cell(159, 5) += more;
      }
    }
    // 6. Limits.
    if (Cell(159, 5) != 0 && Cell(159, 6) > Cell(159, 5))
      Cell(159, 6) = Cell(159, 5);
    else if (Cell(159, 6) < Cell(159, 4))
      Cell(159, 6) = Cell(159, 4);
    // 7. State rules.
    if (Nr_Switch(125, 4) && y > 1990) CONN_PHASEOUT(Cell(148, 1), Cell(159, 3), Cell(159, 6));
    if (Nr_Switch(139, 6)) NR_WISC_PHASEOUT();
    if (Nr_Switch(125, 6) && y > 1992 && y < 2006)
      Cell(159, 6) = ZIN(Cell(159, 6) - Rnd(0.1 * ZIN(Cell(1, 6) - gNrNeLimitBase)));
    if (Nr_Switch(125, 17) && y > 2006) ALABAMA_PHASEOUT(Cell(148, 1), Cell(159, 3), Cell(159, 4), Cell(159, 5), Cell(159, 6));
    if (Nr_Switch(125, 16) && y > 2010) {
      double one = 1;
      RI_PHASEOUT(one, Cell(159, 6), Cell(159, 3), Cell(159, 6));
    }
    if (Nr_Switch(125, 25) && y > 2015) Cell(159, 6) = Rnd(MAINE_PHASEOUT(Cell(148, 6), Cell(148, 1)) * Cell(159, 6));
    // 8.
    Cell(159, 8) = Cell(159, 7) + Cell(159, 6);
    if (Cell(159, 8) < 0) Cell(159, 8) = 0;
    Cell(148, 11) = Cell(159, 8);
    // 9. The ratio.
    if (Nr_Switch(108, 7) || (Nr_Switch(125, 2) && y > 2007)) {
      gRowTypes(159, 10) = rtPlainCalculated;
      Cell(159, 10) = gNrRatio * 100;
      Cell(159, 11) = Rnd(gNrRatio * Cell(159, 8));
      Cell(148, 11) = Cell(159, 11);
    } else {
      gRowTypes(159, 10) = rtCalculated;
      Put_NA(159, 10);
      Put_NA(159, 11);
    }
  });
}
