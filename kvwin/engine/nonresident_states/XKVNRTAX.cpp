// The nonresident state's taxes: taxable income and the regular tax, the alternative base, the
// supplemental tax, the credits and the minimum tax.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/federal_tax/XKVCALCS2.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/nonresident_states/KVNRSTEPS.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

Int16 gNrItemizes = 0;
KV_WORKING_STATE(gNrItemizes);
double gNrDeductionTaken = 0, gNrScheduleTax = 0, gNrScheduleRate = 0, gNrAltRate = 0;
KV_WORKING_STATE(gNrAltRate, gNrDeductionTaken, gNrScheduleRate, gNrScheduleTax);

namespace {

using namespace kveng;

double Row(Int16 r) { return Cell(148, r); }
bool Fed_Itemizes_At_Least() { return !(std::fabs(Cell(1, 7)) < gStdDeduction(gCalcColumn)); }
bool Joint_Split() { return Row(1) == 2 && (Nr_Switch(125, 1) || Nr_Switch(124, 2)); }

// The tax of the income on the column's schedule of the tax type; false when there is none.
bool Schedule_Tax(Int16 type, double income, double& tax, double& rate) {
  NR_FIND_SCHED(type, gNrSchedIndex);
  if (gNrSchedIndex == 0) return false;
  NR_GET_STATE_TAX(gNrSchedIndex, income, tax, rate);
  return true;
}

// Connecticut from 1997: the minimum tax at 19 percent of the federal minimum tax figured with the
// capital-gain rates, when that is lower. The federal worksheet's inputs are kept as they were.
void Connecticut_Capital_Gain_Minimum_Tax(double& m) {
  const Int16 y = Calc_Year();
  const double saved[] = {gAmtCgIncome, gAmtCgGain, gAmtCgDividends, gAmtCgRate25Gain, gAmtCgRate28Gain,
                          gAmtCg2003Part, gAmtCgRate8Gain};
  const basic::Array1<double> saved_lines = gAmtWork;
  gAmtCgGain = ZIN(Cell(25, 26) - Slot(68));
  gAmtCgIncome = Cell(163, 15);
  gAmtCgDividends = y < 2003 ? 0 : ZIN(Slot(114) - Slot(113) + Cell(11, 20) + Cell(11, 33));
  if (gAmtCgIncome > 0 && (gAmtCgGain > 0 || gAmtCgDividends > 0)) {
    gAmtCgRate25Gain = Cell(25, 32);
    gAmtCgRate28Gain = Cell(25, 29);
    gAmtCg2003Part = gAmtCgDividends + Cell(122, 14);
    gAmtCgRate8Gain = y >= 2001 && y <= 2003 ? ZIN(Cell(25, 16) + Cell(25, 15)) : 0;
    AMT_ALT_CG();
    if (Rnd(0.19 * gAmtWork(42)) < Cell(163, 16)) {
      Cell(163, 16) = Rnd(0.19 * gAmtWork(42));
      m = Rnd(0.19 * gAmtWork(43));
    }
  }
  gAmtCgIncome = saved[0];
  gAmtCgGain = saved[1];
  gAmtCgDividends = saved[2];
  gAmtCgRate25Gain = saved[3];
  gAmtCgRate28Gain = saved[4];
  gAmtCg2003Part = saved[5];
  gAmtCgRate8Gain = saved[6];
  gAmtWork = saved_lines;
}

// The regular tax of an amount, halved and doubled for a joint return that splits its income.
void Split_Regular_Tax(double income, double& tax, double& rate) {
  const bool split = Joint_Split();
  NR_GET_STATE_TAX(gNrSchedIndex, split ? income / 2 : income, tax, rate);
  if (split) tax = Rnd(2 * tax);
}

}  // namespace

// ---- taxable income and regular tax --------------------------------------------------------------------

void NR_STATE_TAXABLE() {
  basic::RoutineScope scope("kvnr.NR_STATE_TAXABLE");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    const Int16 col = gCalcColumn;
    Nr_Clear(162, 10);
    // 2. The starting amount.
    double i;
    if (!Nr_Switch(108, 3))
      i = (!Nr_Switch(125, 12) || y < 2008) ? Row(6) : Row(6) - Row(9);
    else
      i = Row(7) - Row(9);
    const double itemized = std::fabs(Row(10)), standard = std::fabs(Row(11));
    const bool f = Fed_Itemizes_At_Least();
    if (!Nr_Switch(139, 2) && !Nr_Switch(139, 6)) {
      // 3. The larger deduction, or the federal choice.
      gNrItemizes = 0;
      double d;
      if (!Nr_Switch(130, 22) || (f && gColumnFlags(col) != 1)) {
        if (!Nr_Switch(130, 23) || !f || gColumnFlags(col) != 0) {
          if (standard >= itemized) {
            d = standard;
          } else {
            d = itemized;
            gNrItemizes = 1;
          }
        } else {
          d = itemized;
          gNrItemizes = 1;
        }
      } else {
        d = standard;
      }
      gNrDeductionTaken = d;
      Cell(148, 14) = i - std::fabs(Row(12)) - std::fabs(Row(13)) - d;
      return;
    }
    // 4. The excess of the itemized over the standard deduction.
    double e;
    if (Nr_Switch(125, 27) && y >= 2013 && Cell(11, 56) > 0)
      e = itemized + std::fabs(Cell(152, 19)) - std::fabs(Row(11) * Row(8) / 100);
    else if (Nr_Switch(125, 27))
      e = y >= 2017 ? itemized - standard : itemized - std::fabs(Row(11) * Row(8) / 100);
    else
      e = itemized - standard;
    if (Nr_Switch(130, 22) && (std::fabs(Cell(1, 7)) < gStdDeduction(col) || gColumnFlags(col) == 1)) e = 0;
    if (e < 0) e = 0;
    if (Nr_Switch(125, 9)) {
      if (y == 2000 || y == 2001)
        e = Rnd(e * 0.5);
      else if (y == 2002 || y == 2007)
        e = Rnd(e * 0.575);
      else if (y == 2003 || y == 2008)
        e = Rnd(e * 0.65);
    }
    if (Nr_Switch(130, 12)) {
      Cell(162, 10) = Rnd(e * 0.05);
      // The state's share: of the income here when the ratio goes on the income; when it goes on
      // the tax, row 8 holds no ratio and the credit takes the tax's share with the credits.
      if (!Ratio_On_Tax()) Cell(162, 10) = Rnd(Cell(162, 10) * Row(8) / 100);
      e = standard;
    }
    if (gColumnFlags(col) == 0 && Nr_Switch(130, 23) && std::fabs(Cell(1, 7)) > gStdDeduction(col) && itemized < standard)
      e = itemized - standard;
    Cell(148, 14) = i - e - std::fabs(Row(12)) - std::fabs(Row(13));
    if (Nr_Switch(125, 27) && Row(6) > Row(7)) Cell(148, 14) = Row(6) - Row(11) - Row(13);
  });
}

void NR_STATE_REG_TAX() {
  basic::RoutineScope scope("kvnr.NR_STATE_REG_TAX");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    // 1. The income taxed.
    if ((y > 2000 && Nr_Switch(125, 16)) || (!Nr_Switch(129, 4) && !Nr_Switch(137, 4) && !Nr_Switch(137, 7)) || Nr_Switch(125, 4))
      Slot(94) = Row(15);
    else
      Slot(94) = Row(16);
    bool connecticut_before_1991 = y <= 1990 && Nr_Switch(125, 4);
    if (connecticut_before_1991) {
      Cell(148, 17) = 0;
      Slot(92) = 0;
    } else {
      // 3. The regular schedule.
      NR_FIND_SCHED(1, gNrSchedIndex);
      if (gNrSchedIndex == 0) {
        Cell(148, 17) = 0;
        Slot(92) = 0;
      } else {
        const bool split = Joint_Split();
        if (split) Slot(94) = Slot(94) / 2;
        if (Nr_Switch(125, 24) && y >= 2015) Slot(94) = ZIN(Slot(94) - Cell(160, 15));
        NR_GET_STATE_TAX(gNrSchedIndex, Slot(94), Cell(148, 17), Slot(92));
        double ohio_limit = 0;
        if (Nr_Switch(125, 24) && y >= 2017) OHIO_LOW_INCOME_LIMIT(ohio_limit);
        if (Nr_Switch(125, 24) && y >= 2017 && Slot(94) <= ohio_limit) {
          Slot(92) = 0;
          Slot(94) = 0;
          Cell(148, 17) = 0;
        }
        if (split) {
          Slot(94) = Slot(94) * 2;
          Cell(148, 17) = Rnd(Row(17) * 2);
        }
      }
      // 4. An alternate schedule added to the regular tax.
      if (Nr_Switch(137, 9) && y >= 2015) {
        NR_FIND_SCHED(5, gNrSchedIndex);
        if (gNrSchedIndex == 0) {
          // Without the alternate schedule the regular tax stands.
          Slot(106) = Row(17);
          return;
        }
        Cell(148, 16) = Max(Min(Row(16), Row(14)), 0);
        double t = 0;
        NR_GET_STATE_TAX(gNrSchedIndex, Row(16), t, gNrAltRate);
        Cell(148, 17) = t + Row(17);
        Slot(106) = Row(17);
        Slot(92) = Max(gNrAltRate, Slot(92));
        return;
      }
      // 5. A flat minimum on the alternative base.
      if (Nr_Switch(137, 2) && Nr_Switch(125, 15) && y >= 2015) {
        const double m = Rnd(Row(16) * 0.03);
        Cell(148, 17) = Max(m, Row(17));
        Slot(106) = Row(17);
        if (m > 0) Slot(92) = Max(3, Slot(92));
        return;
      }
    }
    // 6-7.
    if (Nr_Switch(125, 4) && y >= 2011) {
      double r = 0;
      CONN_PHASEOUT_POST10(Row(1), Row(6), Slot(94), r);
      Cell(148, 17) = r + Row(17);
    }
    gNrScheduleTax = Row(17);
    gNrScheduleRate = Slot(92);
    // 8. Arkansas.
    if (Nr_Switch(125, 3)) {
      if (y >= 1991 && y <= 1998 && Slot(94) > 24999 && Slot(1) > 0) {
        const double o = Max(ZIN(Slot(94) - Slot(1)), 14999);
        double t = 0;
        NR_GET_STATE_TAX(gNrSchedIndex, o, t, Slot(92));
        Cell(148, 17) = Rnd(t + 0.06 * ZIN(Slot(94) - o));
      } else if (y >= 2015 && y <= 2016) {
        double t = 0, a = 0;
        const double x = Slot(94);
        if (x < 21100 || (y == 2016 && x <= 75000)) {
          ARKANSAS_LOWER_INCOME_SCHEDULE(x, t, a, -1);
          Cell(148, 17) = t;
        } else if (y == 2016 && x <= 80000) {
          ARKANSAS_LOWER_INCOME_SCHEDULE(x, t, a, -1);
          Cell(148, 17) = Row(17) - a;
        }
      } else if (y >= 2017) {
        double t = 0;
        ARKANSAS_TAX_TABLE_POST16(Slot(94), t, -1);
        Cell(148, 17) = Rnd(t);
      }
    }
    // 9. The capital-gain tax.
    if (!Nr_Switch(125, 15) && !Nr_Switch(125, 16) && !Nr_Switch(125, 26)) {
      if (gMultiNonresident ? Nr_Uses(117) : Is_Fed(148, 18))
        for (gLoopIndex = 1; gLoopIndex <= gWorksheetRowCount(117); ++gLoopIndex) Put_NA(117, gLoopIndex);
      Slot(106) = Row(17);
      Cell(148, 18) = 0;
    } else {
      NR_STATE_ALT_CG_TAX();
    }
    // 10. The alternate tax on the alternative base.
    if ((y >= 2006 && y <= 2010 && Nr_Switch(125, 16)) || (y >= 2007 && Nr_Switch(125, 20))) {
      NR_FIND_SCHED(5, gNrSchedIndex);
      if (gNrSchedIndex == 0) return;
      double t = 0;
      NR_GET_STATE_TAX(gNrSchedIndex, Row(16), t, gNrAltRate);
      Cell(148, 16) = t;
      if (Nr_Switch(125, 20) && (Row(16) < Slot(106) || y >= 2008)) {
        Slot(106) = Row(16);
        Slot(92) = gNrAltRate;
      }
    }
  });
}

// ---- alternative base ----------------------------------------------------------------------------------

void NR_ALT_STATE_BASE() {
  basic::RoutineScope scope("kvnr.NR_ALT_STATE_BASE");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    // 1. No base.
    if (Nr_Switch(125, 16) && y >= 2011) {
      for (gLoopIndex = 1; gLoopIndex <= gWorksheetRowCount(160); ++gLoopIndex)
        if (gRowTypes(160, gLoopIndex) == rtCalculated) Nr_Clear(160, gLoopIndex);
      Nr_Clear(148, 16);
      return;
    }
    // 2. Capital gain rows.
    if (!Nr_Switch(137, 10) || y <= 2002) {
      if (Nr_Switch(137, 4)) {
        Cell(160, 3) = Slot(3);
        if (Cell(160, 3) < 0) Cell(160, 3) = 0;
        if (Nr_Switch(137, 5))
          Cell(160, 6) = -Rnd(Nr_Spec(137, 6) * Slot(1) / 100);
        else
          Nr_Clear(160, 6);
      } else {
        Nr_Clear(160, 3);
        Nr_Clear(160, 6);
      }
    }
    // 3-5.
    if (Nr_Switch(137, 7)) {
      Cell(160, 10) = Cell(3, 2);
      if (Nr_Switch(137, 8)) Cell(160, 10) = Cell(160, 10) - Cell(6, 2) - Cell(6, 1) - Cell(6, 3);
    } else {
      Nr_Clear(160, 10);
    }
    if (Nr_Switch(137, 10) && y == 1989)
      Cell(160, 11) = Cell(5, 7) + Cell(5, 6) + Cell(5, 8) + Cell(5, 34) + Cell(5, 35);
    else
      Nr_Clear(160, 11);
    if (!Nr_Switch(137, 2)) {
      Nr_Clear(160, 12);
    } else if (Nr_Switch(125, 16) && y >= 2006) {
      NR_SOURCE_INCOME();
      Cell(160, 12) = ZIN(Cell(103, 10));
    } else if (Nr_Switch(125, 15) && y >= 2015) {
      if (Cell(148, 3) > 150000)
        Cell(160, 12) = ZIN(Cell(148, 3) - Cell(150, 18));
      else
        Nr_Clear(160, 12);
    } else {
      Cell(160, 12) = ZIN(Row(6));
    }
    // 6. Total, from nothing whatever the row held before: a mark that a row of the sum brought
    // into the total is no mark of the total's own, and kept it would count again at the next
    // calculation (the total then grew by a mark at every other calculation of the same plan).
    Cell(160, 15) = 0;
    for (gLoopIndex = 2; gLoopIndex <= 14; ++gLoopIndex) Cell(160, 15) = Cell(160, gLoopIndex) + Cell(160, 15);
    Cell(148, 16) = Cell(160, 15);
    // 7.
    if (Nr_Switch(137, 10) && y >= 1996) NR_MASS_PARTC();
  });
}

// ---- supplemental tax ----------------------------------------------------------------------------------

void NR_STATE_SUPPL_TAX() {
  basic::RoutineScope scope("kvnr.NR_STATE_SUPPL_TAX");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    const bool mass = Nr_Switch(137, 10);
    Cell(161, 16) = 0;
    Slot(93) = 0;
    Cell(161, 17) = 0;
    // 2-7. The base rows.
    if (Nr_Switch(138, 2)) {
      Cell(161, 2) = Cell(3, 2);
      if (Nr_Switch(138, 3)) Cell(161, 2) = Cell(161, 2) - Cell(6, 2) - Cell(6, 1) - Cell(6, 3);
    } else {
      Cell(161, 2) = 0;
    }
    if (Nr_Switch(138, 5)) {
      Cell(161, 5) = Slot(3) < 0 ? 0 : Slot(3);
      Cell(161, 8) = Nr_Switch(138, 6) ? -Rnd(Nr_Spec(138, 7) * Slot(1) / 100) : 0;
    } else {
      Cell(161, 5) = 0;
      Cell(161, 8) = 0;
    }
    if (mass && y >= 2007) {
      Cell(161, 5) = Nr_Switch(138, 5) ? Cell(4, 17) - Rnd(Cell(4, 12)) - Cell(4, 13) - Cell(4, 14) : 0;
      Cell(161, 8) = 0;
    }
    Cell(161, 9) = Nr_Switch(138, 8) ? Cell(3, 1) : 0;
    Cell(161, 10) = Nr_Switch(138, 9) ? Cell(3, 3) : 0;
    if (Nr_Switch(138, 10))
      Cell(161, 11) = Nr_Switch(125, 1) && y >= 2005 ? gNrRatio * Row(14) : Row(14);
    else
      Cell(161, 11) = 0;
    if (Nr_Switch(125, 6) && y >= 1993) Cell(161, 11) = Cell(1, 6);
    if (Nr_Switch(125, 2) && y == 1998)
      Cell(161, 11) = Cell(161, 11) + Row(13) - ((Cell(149, 2) + Cell(149, 1)) * 1200 + Cell(149, 3) * 1000);
    Cell(161, 12) = Nr_Switch(138, 11) ? Row(17) : 0;
    Cell(161, 14) = 0;
    for (gLoopIndex = 2; gLoopIndex <= 13; ++gLoopIndex) Cell(161, 14) = Cell(161, gLoopIndex) + Cell(161, 14);
    // 9. Nebraska.
    if (Nr_Switch(125, 6) && y >= 1993) {
      NR_NE_SUPP_TAX();
    } else {
      const bool nothing = Cell(161, 14) == 0 && !Nr_Switch(138, 2) && !Nr_Switch(138, 5) && !Nr_Switch(138, 8) && !Nr_Switch(138, 9) &&
                           !Nr_Switch(138, 10) && !Nr_Switch(138, 11);
      if (!nothing) {
        // 11. The Massachusetts part split.
        const double s = Cell(161, 14);
        double p = 0, g = 0;
        if (mass && y >= 1999 && y <= 2001) {
          const double x = Cell(161, 14) - Cell(161, 2) - Cell(161, 3) - Rnd(Cell(161, 4));
          if (x < 0) {
            p = Cell(161, 14);
            Cell(161, 14) = 0;
          } else {
            p = Min(ZIN(Cell(161, 3) + Cell(161, 2) + Rnd(Cell(161, 4))), Cell(161, 14));
            Cell(161, 14) = Cell(161, 14) - p;
          }
        } else if (mass && y >= 2002) {
          g = ZIN(Cell(161, 6) + Cell(161, 5) + Rnd(Cell(161, 7)));
          Cell(161, 14) = g;
          p = ZIN(Cell(161, 3) + Cell(161, 2) + Rnd(Cell(161, 4)));
        }
        // 12. The tax of the base.
        if (Cell(161, 15) != 0 && Nr_Switch(125, 2) && y <= 1998) {
          Cell(161, 15) = 0;
          Queue(294);
        }
        if (Cell(161, 15) != 0) {
          Cell(161, 16) = Rnd(Cell(161, 15) * Cell(161, 14) / 100);
          Slot(93) = Cell(161, 15);
        } else if (!(Nr_Switch(125, 2) && y >= 1999) && !(Nr_Switch(125, 8) && y >= 2009 && y <= 2010)) {
          double t = 0, r = 0;
          if (Schedule_Tax(4, Cell(161, 14), t, r)) {
            Cell(161, 16) = t;
            Slot(93) = r;
          } else {
            Cell(161, 16) = 0;
          }
        }
        // 13. The separated part.
        if (mass && y >= 1999) {
          Cell(161, 14) = y <= 2001 ? s : p + g;
          if (p > 0) {
            double t = 0, r = 0;
            if (Schedule_Tax(1, p, t, r)) {
              Cell(161, 17) = t;
              if (r > Slot(93)) Slot(93) = r;
            } else {
              Cell(161, 17) = 0;
            }
          }
        }
      }
      // 14. The surcharge of 2009 and 2010 (only for the four individual statuses).
      if (Nr_Switch(125, 8) && y >= 2009 && y <= 2010 && Cell(1, 1) < 5) {
        const double fs = Row(1);
        double first = -1, second = -1;
        if (fs == 1) first = 60000, second = 150000;
        if (fs == 2) first = 100000, second = 250000;
        if (fs == 3) first = 50000, second = 125000;
        if (fs == 4) first = 80000, second = 200000;
        if (first >= 0) {
          const double rate = Row(15) <= first ? 0 : Row(15) <= second ? 2 : 3;
          Cell(161, 16) = Rnd(rate * Cell(161, 14) / 100);
          Slot(93) = rate;
        }
      }
      if (Nr_Switch(138, 11)) Slot(93) = Slot(92) * Slot(93) / 100;
    }
    // 16. Total.
    Cell(161, 18) = Cell(161, 17) + Cell(161, 16);
    if (Nr_Switch(125, 1) && y >= 2005)
      Cell(148, 28) = Cell(161, 18);
    else
      Cell(148, 19) = Cell(161, 18);
  });
}

// ---- credits -------------------------------------------------------------------------------------------

void NR_STATE_CREDITS() {
  basic::RoutineScope scope("kvnr.NR_STATE_CREDITS");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    const double fs = Row(1);
    for (Int16 r : {6, 11, 12, 9}) Cell(162, r) = 0;
    // 2. California carry-in.
    if (Cell(110, 28) != 0 && y <= 1987) {
      Cell(110, 28) = 0;
      Queue(10);
    }
    Cell(162, 13) = Nr_Switch(125, 1) && Cell(110, 28) > 0 ? Cell(110, 28) : 0;
    // 3. Credit schedule.
    if (Cell(162, 1) > 0) {
      double t = 0, r = 0;
      if (Schedule_Tax(3, Cell(162, 1), t, r)) Cell(162, 6) = t;
    }
    // 4. Connecticut.
    if (Nr_Switch(125, 4)) {
      double p = 0;
      if (y >= 1991 && y <= 1994) {
        double t = 0;
        if (Schedule_Tax(3, Row(6), t, p) && p < 1) p = 0;
      } else if (y >= 1995 && fs < 5) {
        CONN_CREDIT(Row(6), fs, p);
      }
      Cell(162, 9) = Rnd(p / 100 * gNrScheduleTax * Row(24) / 100);
      gNrScheduleRate = (1 - p / 100) * gNrScheduleRate;
      Slot(92) = gNrScheduleRate;
    }
    // 5. Exemption-and-deduction credit.
    if (Nr_Switch(125, 20) && y >= 2008) {
      const double a = (ZIN(Row(13)) + gNrDeductionTaken) * 0.06;
      const double t = Taxpayer_Credit_Threshold(y, fs);
      Cell(162, 10) = Rnd(gNrRatio * ZIN(a - 0.013 * ZIN(Row(6) - t)));
    }
    // The itemized deduction credit in the share the tax is taken in, when the ratio goes on the tax.
    if (Nr_Switch(130, 12) && Ratio_On_Tax()) Cell(162, 10) = Rnd(gNrRatio * Cell(162, 10));
    // 6. Ohio.
    if (Cell(162, 2) == 2.0) NR_OHIO_JT_FIL_CR();
    // 7. The tax benefit of taxing 162.4 separately.
    if (Cell(162, 4) > 0 && !Nr_Switch(125, 4)) {
      if ((Nr_Switch(125, 10) || Nr_Switch(125, 13) || Nr_Switch(125, 29)) && y >= 2007) {
        Cell(162, 12) = 0;
      } else if (Nr_Switch(125, 1)) {
        Cell(162, 4) = 0;
        Queue(247);
      } else if (Nr_Switch(125, 3) && y >= 1991 && Slot(1) > 0) {
        Cell(162, 4) = 0;
        Queue(288);
      } else {
        NR_FIND_SCHED(1, gNrSchedIndex);
        if (gNrSchedIndex != 0) {
          const double a = std::fabs(Cell(162, 4));
          if (a > Slot(94)) {
            Queue(18);
          } else {
            double t1 = 0, r1 = 0, t2 = 0, r2 = 0;
            Split_Regular_Tax(a, t1, r1);
            Split_Regular_Tax(Slot(94) - a, t2, r2);
            Cell(162, 12) = Row(17) - (t2 + t1);
            if (!Nr_Switch(108, 3)) Cell(162, 12) = Rnd(gNrRatio * Cell(162, 12));
            if (Cell(162, 12) > 0) Slot(92) = r1 > r2 ? r1 : r2;
          }
        }
      }
    }
    // 8-9.
    if (Nr_Switch(139, 7) && y == 1988) NR_MAINE_CREDIT();
    if (Nr_Switch(125, 5) && y == 1989 && Row(17) > 0) NR_VIRGINIA_CREDIT();
    // 10. Total.
    Cell(162, 16) = ZIN(Cell(162, 7) + Cell(162, 6) + Cell(162, 9) + Cell(162, 10) + Cell(162, 11) + Cell(162, 12) +
                        Cell(162, 13) + Cell(162, 14) + Cell(162, 15));
    Cell(148, 26) = -Cell(162, 16);
  });
}

// ---- minimum tax ---------------------------------------------------------------------------------------

void NR_STATE_MIN_TAX() {
  basic::RoutineScope scope("kvnr.NR_STATE_MIN_TAX");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    const Int16 col = gCalcColumn;
    const bool ca = Nr_Switch(125, 1), ct = Nr_Switch(125, 4), ca_pass = gNrCaMinTaxPass != 0;
    const bool rerun = gColumnFlags(col) != 0;
    const bool sales = y >= 2004 && y < gSalesTaxEndYear && Rnd(gFedSalesTax) >= gStateItemBase && Nr_Switch(130, 1) &&
                       !Nr_Switch(130, 2);
    double m = 0;
    // 1-2.
    for (Int16 r = 2; r <= 10; ++r) Cell(163, r) = 0;
    if (Nr_Switch(125, 16) && y >= 2011) {
      for (Int16 r = 11; r <= 31; ++r)
        if (gRowTypes(163, r) == rtCalculated) Cell(163, r) = 0;
      Cell(148, 27) = 0;
      return;
    }
    // 3-11. The base rows.
    if (Nr_Switch(140, 5))
      Cell(163, 2) = Row(14);
    else if (Nr_Switch(125, 27) && y <= 2018)
      Cell(163, 2) = Row(7) - Row(6) - Cell(5, 4) - Cell(5, 5);
    if (ca) {
      if (gNrItemizes == 0)
        Cell(163, 3) = Row(11);
      else
        Cell(163, 6) = Cell(152, 6);
    }
    if (Nr_Switch(140, 6)) Cell(163, 4) = Nr_Switch(125, 28) ? Cell(150, 10) + Cell(150, 7) - Cell(150, 18) : Row(4);
    if (Nr_Switch(140, 7)) {
      Cell(163, 5) = Cell(11, 41) - Cell(11, 1) - Cell(11, 5) - Cell(11, 6) - Cell(11, 17);
      if (!ca && sales) Cell(163, 5) = Cell(163, 5) - gFedTaxesDeducted + gFedStateTaxPaid;
      if (ca_pass) Cell(163, 5) = Cell(14, 4) - Cell(11, 5) - Cell(11, 6) - Cell(11, 17);
      if (ca) {
        Cell(163, 5) = Cell(163, 5) - Cell(11, 11);
        if (Cell(11, 10) != 0) Cell(163, 5) = Cell(163, 5) - gFedTaxesDeducted;
        const double x = -(Cell(7, 18) + Cell(7, 19) + Cell(7, 22) + Cell(11, 7) + Cell(11, 8) + Cell(11, 9) +
                           Cell(11, 12) + Cell(7, 25) + Cell(11, 14) + Slot(69) + Cell(11, 15) + Cell(11, 16));
        const bool fed = Fed_Itemizes_At_Least() && !rerun;
        if (fed && gNrItemizes == 0)
          Cell(163, 5) = Cell(163, 5) + x;
        else if (fed)
          Cell(163, 19) = ZIN(Cell(152, 8) - Cell(163, 6) + x);
        else
          Cell(163, 19) = 0;
      }
    }
    if (Nr_Switch(140, 8)) {
      if (Nr_Switch(125, 16) && y >= 2003 && Row(1) == 3) {
        double income = Cell(11, 41) + Cell(163, 4), e = 0, status = Row(1);
        ALT_MIN_EX(income, e, status);
        Cell(163, 7) = ZIN(-e) + Cell(11, 41);
      } else {
        Cell(163, 7) = Cell(11, 41);
      }
    }
    if (ct) {
      if (Slot(31) == 0) {
        Cell(163, 7) = 0;
        Cell(163, 4) = 0;
      } else {
        Cell(163, 4) = Cell(150, 19) + Cell(163, 4);
      }
    } else if (Nr_Switch(140, 8) && Nr_Switch(140, 6) && !Nr_Switch(125, 28)) {
      Cell(163, 4) = Cell(150, 19) + Cell(163, 4);
    }
    if (Nr_Switch(140, 9)) {
      if (Nr_Switch(125, 28)) {
        if (gNrItemizes != 0) {
          Cell(163, 8) = Rnd(Cell(171, 2)) + Cell(171, 3) + Cell(7, 37) + Cell(7, 39);
          if (y >= 2002 && y <= 2005)
            Cell(163, 8) += Min(Rnd(Cell(7, 38)) + Cell(7, 9), Rnd(ZIN(Cell(1, 6)) * (y == 2002 ? 0.013 : 0.01)));
        } else {
          Cell(163, 8) = 0;
        }
      } else if (Nr_Switch(125, 27)) {
        if (std::fabs(Cell(1, 7)) > gStdDeduction(col) && !rerun) {
          double s = 0;
          for (Int16 r : {7, 8, 9, 10, 12, 13, 14, 15, 16}) s += Cell(11, r);
          Cell(163, 8) = (Cell(7, 40) - s) * (100 - Row(8)) / 100;
        }
      } else {
        double s = 0;
        for (Int16 r = 7; r <= 16; ++r) s += Cell(11, r);
        Cell(163, 8) = -s;
      }
      if (sales) Cell(163, 8) = Cell(163, 8) - gFedTaxesDeducted + gFedStateTaxPaid;
    }
    if (Nr_Switch(140, 10)) Cell(163, 9) = Cell(11, 52) + Slot(52);
    if (Slot(31) == 0 && ((y == 2001 && Nr_Switch(125, 15)) || (y >= 2001 && Nr_Switch(125, 16)))) Cell(163, 9) = 0;
    if (Nr_Switch(140, 11)) Cell(163, 10) = Slot(31);
    // 12. The base.
    double base = 0;
    for (Int16 r = 2; r <= 11; ++r) base += Cell(163, r);
    Cell(163, 12) = base;
    if (ca_pass) {
      Cell(110, 1) = Cell(163, 2);
      Cell(110, 2) = Cell(163, 5);
      Cell(110, 3) = Cell(163, 6) + Cell(163, 3);
      Cell(110, 5) = Cell(110, 3) + Cell(110, 2) + Cell(110, 4);
      Cell(110, 6) = Cell(110, 5) + Cell(110, 1);
      Cell(163, 12) = Cell(110, 6);
    }
    // 13. The exemption.
    Cell(163, 13) = 0;
    double status = Row(1);
    if (ca && y >= 1998) {
      gAmtExStateCpiList = 1;
      ALT_MIN_EX(Cell(163, 12), Cell(163, 13), status);
      gAmtExStateCpiList = 0;
    } else if (Nr_Switch(125, 28) && y >= 2006) {
      gAmtExStateList2005 = 1;
      ALT_MIN_EX(Cell(163, 12), Cell(163, 13), status);
      gAmtExStateList2005 = 0;
    } else if (Nr_Switch(140, 13)) {
      gAmtExUse1992Amounts = Nr_Switch(140, 14) ? 1 : 0;
      gAmtExUsePre2005Amounts = Nr_Switch(140, 15) ? 1 : 0;
      gAmtExNonresRatio = Nr_Switch(125, 27) && y >= 2006 ? 1 : 0;
      gAmtExIndexFrom2003 = Nr_Switch(125, 16) && y >= 2005 ? 1 : 0;
      if (Nr_Switch(140, 17)) {
        ALT_MIN_EX(Cell(163, 12), Cell(163, 13), status);
      } else {
        double fed_status = Cell(1, 1);
        ALT_MIN_EX(Cell(11, 41), Cell(163, 13), fed_status);
      }
      gAmtExUse1992Amounts = gAmtExUsePre2005Amounts = gAmtExNonresRatio = gAmtExIndexFrom2003 = 0;
      if (!Nr_Switch(140, 16)) Cell(163, 13) = ZIN(Cell(163, 13));
    }
    Cell(163, 13) = -Cell(163, 13);
    // 14-16. The tax.
    Cell(163, 15) = ca_pass ? ZIN(Cell(163, 13) + Cell(163, 12)) : ZIN(Cell(163, 13) + Cell(163, 12) + Cell(163, 14));
    if (ca && y <= 2008) {
      if (Cell(163, 15) > 0) {
        const bool high = y >= 1991 && y <= 1995;
        Cell(163, 16) = Rnd(Cell(163, 15) * (high ? 0.085 : 0.07));
        m = high ? 8.5 : 7;
      } else {
        Cell(163, 16) = 0;
      }
    } else if (!Nr_Switch(140, 5) && !Nr_Switch(140, 7) && !Nr_Switch(140, 8) && !Nr_Switch(140, 10) && !Nr_Switch(140, 11) && Cell(163, 11) == 0 &&
               (!ca || Cell(163, 15) <= 0)) {
      Cell(163, 16) = 0;
    } else {
      double t = 0;
      if (!Schedule_Tax(2, Cell(163, 15), t, m)) {
        Cell(163, 16) = 0;
        m = 0;
      } else {
        Cell(163, 16) = t;
        if (ct && y >= 1997) Connecticut_Capital_Gain_Minimum_Tax(m);
        if ((!ct || y <= 1996) && Nr_Switch(125, 16) && y >= 2003 && y <= 2009) {
          RHODE_ISLAND_AMT_ALT_CG(Cell(163, 15), Cell(117, 12), Cell(117, 15));
          if (y <= 2006) {
            if (Rnd(0.25 * gRiAmtLines(28)) < Cell(163, 16)) {
              Cell(163, 16) = Rnd(0.25 * gRiAmtLines(28));
              m = Rnd(0.25 * gRiAmtLines(29));
            }
          } else if (gRiAmtLines(28) < Cell(163, 16)) {
            Cell(163, 16) = gRiAmtLines(28);
            m = gRiAmtLines(29);
          }
        }
        if (ct && Slot(31) > 0) Cell(163, 16) = Rnd(Cell(163, 16) - 0.19 * Slot(52));
      }
    }
    if (ct) {
      const double p = y < 2003 ? 0.05 : 0.055;
      const double t = Rnd((ZIN(-Cell(163, 13)) + Cell(163, 15)) * p);
      if (t < Cell(163, 16)) {
        Cell(163, 16) = t;
        m = Rnd(p * 100);
      }
    }
    // 17. Apportionment.
    Cell(163, 18) = Cell(163, 12);
    Cell(163, 21) = ca_pass ? Cell(163, 19) + Cell(163, 18) + Cell(110, 13) : Sum("163,18,19,20");
    Cell(163, 22) = Cell(103, 10);
    Cell(163, 25) = ca_pass ? Cell(110, 16) + Cell(163, 22) + Cell(110, 17) : Sum("163,22,23,24");
    Cell(163, 25) = ZIN(Cell(163, 25));
    double r = 0;
    if (Nr_Switch(108, 16)) {
      r = gNrRatio;
    } else if (Cell(163, 21) > 0) {
      r = Cell(163, 25) / Cell(163, 21);
      if (Nr_Spec(108, 17) > 0) r = FNROUNDPLACE(r, Nr_Spec(108, 17));
      if (!Nr_Switch(108, 18)) r = Min(r, 1);
    }
    Cell(163, 26) = r * 100;
    Cell(163, 27) = Rnd(r * Cell(163, 16));
    // 18-19. The offset of the regular tax.
    if (!Nr_Switch(140, 1)) {
      Cell(163, 28) = 0;
      Cell(163, 30) = 0;
      Cell(163, 31) = Cell(163, 27);
      Slot(92) = Slot(92) + m;
    } else {
      Cell(163, 28) = Rnd(gNrRatio * (gNrCapGainTaxUsed(col) == 1 ? Row(18) : Row(17)));
      if (ct)
        Cell(163, 28) = Cell(163, 28) - Cell(162, 9);
      else if (!Nr_Switch(140, 2))
        Cell(163, 28) = Cell(163, 28) - std::fabs(Row(26));
      if (Cell(163, 28) < 0) Cell(163, 28) = 0;
      Cell(163, 30) = ZIN(Cell(163, 29) + Cell(163, 28));
      Cell(163, 31) = Cell(163, 27) - Cell(163, 30);
      if (Cell(163, 31) <= 0)
        Cell(163, 31) = 0;
      else
        Slot(92) = m;
    }
    Cell(148, 27) = Cell(163, 31);
    // 20.
    if (ca_pass) {
      const std::pair<Int16, Int16> copies[] = {{7, 13},  {8, 15},  {9, 16},  {11, 18}, {12, 19}, {14, 21},
                                                {15, 22}, {18, 25}, {19, 26}, {20, 27}, {21, 30}, {22, 31}};
      for (auto [to, from] : copies) Cell(110, to) = Cell(163, from);
    }
  });
}
