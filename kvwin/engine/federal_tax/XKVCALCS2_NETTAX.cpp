// The net federal tax of one column: the regular tax chosen among the schedule tax and the special
// computations, the tentative minimum tax and the alternative minimum tax, the foreign tax credit,
// the nonrefundable personal credits, the general business credits with their special limits and
// the minimum tax credit (module XKVCALCS2). FINAL runs it twice: the tax itself (gAmtPass 0) and
// the minimum tax credit pass (gAmtPass 1).

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"
#include "kvwin/common/KVPLANSTATE.h"

using namespace kvfed;

double gTentativeMinTax = 0, gAmtForeignCredit = 0, gForeignCreditAllowed = 0, gRegularTaxForAmt = 0, gAmtDue = 0, gCreditRoom = 0,
       gCreditRoomFirstPass = 0;
KV_WORKING_STATE(gAmtDue, gAmtForeignCredit, gCreditRoom, gCreditRoomFirstPass, gForeignCreditAllowed, gRegularTaxForAmt, gTentativeMinTax);
Int16 gAmtCgApplies = 0;
KV_WORKING_STATE(gAmtCgApplies);

namespace {

bool Foreign_Regular_Tax() {
  return gForeignIncomeExcluded(gCalcColumn) == 1 && (Calc_Year() < 2007 || Cell(1, 10) > 0);
}

// The regular tax chosen, with its marginal and bracket rates (first pass).
void Choose_Regular_Tax() {
  const int c = gCalcColumn;
  Slot(75) = 0;
  double t = Slot(5);
  Slot(27) = Slot(13);
  Slot(112) = Slot(107);
  if (gCgApplied(c) != 0 && Slot(8) < t) {
    t = Slot(8);
    Slot(27) = Slot(17);
    Slot(112) = Slot(108);
  }
  Slot(119) = t;
  if (gFarmAveraged(c) != 0 && Cell(102, 62) < t) {
    t = Cell(102, 62);
    Slot(27) = Cell(102, 63);
    Slot(112) = Slot(109);
    Slot(75) = 1;
  }
  if (Foreign_Regular_Tax()) {
    t = Cell(168, 15);
    Slot(27) = Slot(129);
    Slot(112) = Slot(130);
    Slot(119) = t;
  }
  if (gParentChildRun != 0 && c >= 2) {
    t = Cell(1, 12);
    Slot(119) = Slot(120);
    Slot(27) = Cell(12, 14);
    Slot(112) = Slot(111);
  }
  Slot(30) = t + Slot(15);
  Slot(119) = Slot(119) + Slot(15);
}

// The AMT capital-gain worksheet of the pass; may lower the tentative minimum tax.
void Amt_Capital_Gain_Rates(bool first) {
  const int y = Calc_Year();
  if (first) {
    gAmtCgGain = ZIN(Cell(25, 26) - Cell(27, 16));
    gAmtCgDividends = ZIN(Slot(114) - Slot(113) + Cell(11, 20) + Cell(11, 33));
  } else {
    gAmtCgGain = ZIN(Slot(1) - Slot(68));
    gAmtCgDividends = ZIN(Slot(114) - Slot(113) + Cell(11, 20));
  }
  if (y < 2003) gAmtCgDividends = 0;
  gAmtCgApplies = (gAmtCgGain > 0 || gAmtCgDividends > 0) ? -1 : 0;
  if (y > 1996 && Slot(41) > 0 && gAmtCgApplies != 0) {
    gAmtCgIncome = Slot(41);
    if (first) {
      gAmtCgRate25Gain = Cell(25, 32);
      gAmtCgRate28Gain = Cell(25, 29);
      gAmtCg2003Part = gAmtCgDividends + Cell(122, 14);
      gAmtCgRate8Gain = (y >= 2001 && y <= 2003) ? ZIN(Cell(25, 16) + Cell(25, 15)) : 0;
    } else {
      gAmtCgRate25Gain = Cell(4, 60);
      gAmtCgRate28Gain = Cell(4, 56);
      gAmtCgRate8Gain = Rnd(Cell(4, 69));
      gAmtCg2003Part = Cell(121, 21) + Slot(114) - Slot(113);
    }
    if (y > 2003) {
      Put_NA(95, 44);
    } else {
      if (NA(Cell(95, 44))) Cell(95, 44) = 2;
    }
    AMT_ALT_CG();
    if (first) {
      for (int r = 1; r <= 43; ++r) Cell(95, r) = gAmtWork(r);
      Cell(95, 43) = Cell(95, 43) + Rnd(Cell(95, 43) * Slot(23));
    } else {
      Cell(14, 9) = gAmtWork(42);
    }
    if (gAmtWork(42) < gTentativeMinTax) {
      gTentativeMinTax = gAmtWork(42);
      Slot(19) = gAmtWork(43);
    }
  } else if (first) {
    Put_NA_Range(95, 1, 43);
    if (y < 1997) Put_NA(95, 44);
  } else {
    Put_NA(14, 9);
  }
}

// The tentative minimum tax with the foreign earned income exclusion.
void Amt_Foreign_Exclusion(bool first) {
  const int c = gCalcColumn;
  const int y = Calc_Year();
  if (gForeignIncomeExcluded(c) != 1 || (gParentChildRun != 0 && c != 1)) return;
  if (first) {
    if (y >= 2007 && Cell(11, 46) <= 0) {
      Put_NA_Range(168, 18, 25);
    } else {
      AMT_FOREIGN_TENT_MIN_TAX();
      gTentativeMinTax = Cell(168, 25);
      Cell(11, 49) = Cell(168, 25);
      Cell(11, 50) = Cell(168, 25);
    }
  } else {
    if (y >= 2007 && Cell(14, 7) <= 0) {
      Put_NA_Range(168, 28, 35);
      Put_NA(14, 10);
    } else {
      AMT_FOREIGN_TENT_MIN_TAX();
      gTentativeMinTax = Cell(168, 35);
      Cell(14, 10) = Cell(168, 35);
    }
  }
}

// The sum of the specified credits of a column, each rounded, with the business credits.
double Business_And_Specified(int col) {
  return Rnd(Cell(10, 18, col)) + Rnd(Cell(10, 19, col)) + Rnd(Cell(10, 20, col)) + Rnd(Cell(10, 21, col)) +
         Cell(10, 22, col) + Cell(10, 23, col);
}

// The credits and the net tax of the first pass.
void First_Pass_Results(double tmt0) {
  const int c = gCalcColumn;
  const int y = Calc_Year();
  // 1.
  Slot(20) = gForeignCreditAllowed;
  Slot(31) = gAmtDue;
  if (!(gParentChildRun != 0 && gChildAmtGiven != 0)) Cell(11, 56) = gAmtDue;
  if (Slot(31) > 0) {
    Slot(27) = Slot(19);
    Slot(112) = Slot(110);
  }
  // 2.
  Cell(11, 47) = tmt0;
  Cell(11, 48) = (y > 1996 && gAmtCgApplies != 0) ? Cell(95, 42) : basic::NotApplicableMark;
  Cell(11, 51) = -gAmtForeignCredit;
  Cell(11, 52) = gTentativeMinTax;
  // 3. The tax rows of worksheet 1.
  Cell(1, 13) = Slot(15) + Slot(5);
  Cell(1, 14) = Slot(8) + (gCgApplied(c) != 0 ? Slot(15) : 0);
  Cell(1, 15) = gFarmAveraged(c) != 0 ? Cell(102, 62) + Slot(15) : 0;
  if (Foreign_Regular_Tax()) Cell(1, 16) = Cell(168, 15) + Slot(15);
  Cell(11, 53) = gForeignCreditAllowed + gRegularTaxForAmt;
  Cell(11, 54) = -gForeignCreditAllowed;
  Cell(11, 55) = gRegularTaxForAmt;
  Cell(1, 17) = ZIN(Rnd(gTentativeMinTax) - Rnd(Cell(23, 6)));
  for (int k : {102, 103, 104, 123, 133}) Slot(k) = 0;
  // 4-6.
  const double base = Slot(30) + Cell(23, 12) + Rnd(Cell(23, 6));
  const double x17 =
      Min(Cell(10, 17), ZIN(base - gPersonalCreditsAllowed - gForeignCreditAllowed - gTentativeMinTax));
  Slot(49) = x17;
  const double net_regular = base - x17 - gPersonalCreditsAllowed - gForeignCreditAllowed;
  const double net_all = net_regular + Slot(31);
  // 7. The 25 percent rule starts at 12,500 for a separate filer whose spouse has such credits.
  double g = 25000;
  if (Status() == 3 && gSpouseLayout != 0) {
    const int other = gCaseLoop == 1 ? c + gNumYears : c - gNumYears;
    if (other >= 1 && other <= 40 && Business_And_Specified(other) > 0) g = 12500;
  }
  // 8.
  const double q = 0.25 * ZIN(net_regular - g);
  auto lim = [&](double f) { return Rnd(ZIN(net_all - Max(f, q))); };
  // 9. General business credits.
  const double b = Min(Cell(10, 22) + Cell(10, 23), lim(gTentativeMinTax));
  Slot(57) = b;
  // 10. The specified credits, each limited in turn.
  auto specified = [&](int row, bool applies, double limit, int slot) {
    double allowed = 0;
    if (applies) {
      allowed = Min(Amount(10, row), limit);
    } else {
      Put_NA(10, row);
    }
    Slot(slot) = allowed;
    return allowed;
  };
  const double x18 = specified(18, y >= 1994, lim(0.75 * gTentativeMinTax) - b, 117);
  const double x19 = specified(19, y >= 2001, lim(0) - b - x18, 118);
  const double x20 = specified(20, y >= 2004, lim(0) - b - x18 - x19, 121);
  const double x21 = specified(21, y >= 2005 && y <= 2010, lim(0) - b - x18 - x19 - x20, 134);
  // 11. The minimum tax credit.
  const double x25 = Min(Cell(10, 25), ZIN(base - gPersonalCreditsAllowed - gForeignCreditAllowed - x17 - b -
                                        x18 - x19 - x20 - x21 - gTentativeMinTax));
  Slot(40) = x25;
  // 12-13.
  Slot(28) = gPersonalCreditsAllowed + x17 + b + x18 + x19 + x20 + x21 + x25 + gForeignCreditAllowed;
  Cell(1, 18) = -Slot(28);
  const double n = Slot(31) + Slot(30) - Slot(28) + Cell(23, 12) + Rnd(Cell(23, 6));
  if (n < 0) {
    Slot(28) = Slot(28) + n;
    Slot(16) = 0;
  } else {
    Slot(16) = n;
  }
}

}  // namespace

void CALC_NET_TAX() {
  KV_FED_STEP("CALC_NET_TAX");
  Trap_Void([&] {
    const bool first = gAmtPass == 0;
    const int y = Calc_Year();
    // 1.
    if (Is_Fed(10, 36)) HEALTH_CREDIT_AND_PENALTY();
    // 2.
    if (first) Choose_Regular_Tax();
    // 3.
    CALC_TMT(Slot(41), gTentativeMinTax, Slot(19));
    const double tmt0 = gTentativeMinTax;
    // 4-6.
    Amt_Capital_Gain_Rates(first);
    // 7.
    if (first) {
      Cell(11, 50) = gTentativeMinTax;
      Put_NA(11, 49);
    } else if (y > 2006) {
      Put_NA(14, 10);
    }
    // 8.
    Amt_Foreign_Exclusion(first);
    // 9.
    CALC_NET_ALTMIN_TAX();
    Slot(14) = gTentativeMinTax;
    // 10.
    if (!first) {
      Cell(14, 8) = tmt0;
      Cell(14, 11) = gTentativeMinTax;
      Cell(14, 12) = -gRegularTaxForAmt;
      Cell(14, 13) = gAmtDue;
      Cell(14, 17) = gAmtDue;
      return;
    }
    First_Pass_Results(tmt0);
  });
}

void CALC_NET_ALTMIN_TAX() {
  KV_FED_STEP("CALC_NET_ALTMIN_TAX");
  Trap_Void([&] {
    const bool first = gAmtPass == 0;
    const int c = gCalcColumn;
    const int y = Calc_Year();
    // 1.
    gAmtForeignCredit = first ? Cell(10, 47) + Cell(10, 46) : Cell(10, 48);
    // 2. The limit of the AMT foreign tax credit.
    if (first) {
      if (y > 2004) {
        gAmtForeignCredit = Min(gAmtForeignCredit, gTentativeMinTax);
      } else if (Cell(11, 39) == 0 && Rnd(Cell(11, 38)) == 0) {
        gAmtForeignCredit = Min(gAmtForeignCredit, Rnd(0.9 * gTentativeMinTax));
      } else {
        double a = ZIN(Slot(38));
        double exemption = 0;
        ALT_MIN_EX(a, exemption, Cell(1, 1));
        if (gParentChildRun != 0 && c >= 2 && y > 1988) {
          gAmtChildAddOn = y >= 1996 ? 2 * Slot(25) : 1000;
          gAmtChildExLimit = Max(gAmtChildAddOn, Slot(39)) + Slot(37);
        }
        double base2 = ZIN(a - exemption);
        double t2 = 0, r2 = 0;
        CALC_TMT(base2, t2, r2);
        if (y > 1996 && Slot(41) > 0 && gAmtCgApplies != 0) {
          gAmtCgIncome = ZIN(a - exemption);
          AMT_ALT_CG();
          if (gAmtWork(42) < t2) t2 = gAmtWork(42);
        }
        gAmtForeignCredit = Min(gAmtForeignCredit, ZIN(gTentativeMinTax - Rnd(0.1 * t2)));
      }
      Slot(52) = gAmtForeignCredit;
    }
    // 3-5. The room for the personal credits and the foreign tax credit.
    gPersonalCreditsAllowed = Cell(10, 14);
    double room = 0;
    if (y < 2000) {
      const double tmt_term = (y == 1998 || y == 1999) ? 0 : gTentativeMinTax;
      room = ZIN(Slot(30) + Cell(23, 12) - tmt_term);
      if (first) gCreditRoomFirstPass = room;
      gPersonalCreditsAllowed = Min(gPersonalCreditsAllowed, room);
      if (first) {
        Slot(21) = gPersonalCreditsAllowed;
      } else {
        gPersonalCreditsAllowed = Slot(21);
      }
      room = ZIN(Slot(30) - gPersonalCreditsAllowed + Cell(23, 12));
    } else {
      room = ZIN(Slot(30) + Cell(23, 12)) + Rnd(Cell(23, 6));
    }
    gCreditRoom = room;
    // 6-8.
    gTentativeMinTax = ZIN(gTentativeMinTax - gAmtForeignCredit);
    gForeignCreditAllowed = Min(Cell(10, 16) + Cell(10, 15), room);
    if (y > 2003) {
      gRegularTaxForAmt = ZIN(Rnd(Cell(23, 6)) + Slot(119) - gForeignCreditAllowed);
    } else {
      gRegularTaxForAmt = ZIN(Slot(30) - gForeignCreditAllowed);
    }
    // 9-10. The AMT; its marginal rate raised by the exemption phase-out.
    if (gParentChildRun != 0 && gChildAmtGiven != 0) {
      gAmtDue = Cell(12, 18);
      if (gAmtDue != 0) {
        Slot(110) = Slot(19);
        Slot(19) = Slot(19) + Rnd(Slot(23) * Slot(19));
      }
      return;
    }
    gAmtDue = gTentativeMinTax - gRegularTaxForAmt;
    if (gAmtDue > 0) {
      Slot(110) = Slot(19);
      Slot(19) = Slot(19) + Rnd(Slot(23) * Slot(19));
    } else {
      gAmtDue = 0;
    }
    // 11.
    if (y >= 2000) {
      room = ZIN(Slot(30) - gForeignCreditAllowed + Cell(23, 12)) + Rnd(Cell(23, 6)) + gAmtDue;
      gCreditRoom = room;
      if (first) gCreditRoomFirstPass = room;
      gPersonalCreditsAllowed = Min(gPersonalCreditsAllowed, room);
      if (first) {
        Slot(21) = gPersonalCreditsAllowed;
      } else {
        gPersonalCreditsAllowed = Slot(21);
      }
    }
  });
}
