// The net federal tax of one column: the regular tax chosen among the schedule tax and the special
// computations, the tentative minimum tax and the alternative minimum tax, the foreign tax credit,
// the nonrefundable personal credits, the general business credits with their special limits and
// the minimum tax credit (module XKVCALCS2). FINAL runs it twice: the tax itself (gAmtPass 0) and
// the minimum tax credit pass (gAmtPass 1).

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"

using namespace kvfed;

double gTentativeMinTax = 0, gAmtForeignCredit = 0, gForeignCreditAllowed = 0, gRegularTaxForAmt = 0, gAmtDue = 0, gCreditRoom = 0,
       gCreditRoomFirstPass = 0;
Int16 gAmtCgApplies = 0;

namespace {

bool Foreign_Regular_Tax() {
  return gForeignIncomeExcluded(gCalcColumn) == 1 && (Year() < 2007 || W(1, 10) > 0);
}

// The regular tax chosen, with its marginal and bracket rates (first pass).
void Choose_Regular_Tax() {
  const int c = gCalcColumn;
  S(75) = 0;
  double t = S(5);
  S(27) = S(13);
  S(112) = S(107);
  if (gCgApplied(c) != 0 && S(8) < t) {
    t = S(8);
    S(27) = S(17);
    S(112) = S(108);
  }
  S(119) = t;
  if (gFarmAveragingUsed(c) != 0 && W(102, 62) < t) {
    t = W(102, 62);
    S(27) = W(102, 63);
    S(112) = S(109);
    S(75) = 1;
  }
  if (Foreign_Regular_Tax()) {
    t = W(168, 15);
    S(27) = S(129);
    S(112) = S(130);
    S(119) = t;
  }
  if (gParentChildRun != 0 && c >= 2) {
    t = W(1, 12);
    S(119) = S(120);
    S(27) = W(12, 14);
    S(112) = S(111);
  }
  S(30) = t + S(15);
  S(119) = S(119) + S(15);
}

// The AMT capital-gain worksheet of the pass; may lower the tentative minimum tax.
void Amt_Capital_Gain_Rates(bool first) {
  const int y = Year();
  if (first) {
    gAmtCgGain = ZIN(W(25, 26) - W(27, 16));
    gAmtCgDividends = ZIN(S(114) - S(113) + W(11, 20) + W(11, 33));
  } else {
    gAmtCgGain = ZIN(S(1) - S(68));
    gAmtCgDividends = ZIN(S(114) - S(113) + W(11, 20));
  }
  if (y < 2003) gAmtCgDividends = 0;
  gAmtCgApplies = (gAmtCgGain > 0 || gAmtCgDividends > 0) ? -1 : 0;
  if (y > 1996 && S(41) > 0 && gAmtCgApplies != 0) {
    gAmtCgIncome = S(41);
    if (first) {
      gAmtCgRate25Gain = W(25, 32);
      gAmtCgRate28Gain = W(25, 29);
      gAmtCg2003Part = gAmtCgDividends + W(122, 14);
      gAmtCgRate8Gain = (y >= 2001 && y <= 2003) ? ZIN(W(25, 16) + W(25, 15)) : 0;
    } else {
      gAmtCgRate25Gain = W(4, 60);
      gAmtCgRate28Gain = W(4, 56);
      gAmtCgRate8Gain = Rnd(W(4, 69));
      gAmtCg2003Part = W(121, 21) + S(114) - S(113);
    }
    if (y > 2003) {
      Mark_NA(95, 44);
    } else {
      if (NA(W(95, 44))) W(95, 44) = 2;
    }
    AMT_ALT_CG();
    if (first) {
      for (int r = 1; r <= 43; ++r) W(95, r) = gAmtWork(r);
      W(95, 43) = W(95, 43) + Rnd(W(95, 43) * S(23));
    } else {
      W(14, 9) = gAmtWork(42);
    }
    if (gAmtWork(42) < gTentativeMinTax) {
      gTentativeMinTax = gAmtWork(42);
      S(19) = gAmtWork(43);
    }
  } else if (first) {
    Mark_NA_Rows(95, 1, 43);
    if (y < 1997) Mark_NA(95, 44);
  } else {
    Mark_NA(14, 9);
  }
}

// The tentative minimum tax with the foreign earned income exclusion.
void Amt_Foreign_Exclusion(bool first) {
  const int c = gCalcColumn;
  const int y = Year();
  if (gForeignIncomeExcluded(c) != 1 || (gParentChildRun != 0 && c != 1)) return;
  if (first) {
    if (y >= 2007 && W(11, 46) <= 0) {
      Mark_NA_Rows(168, 18, 25);
    } else {
      AMT_FOREIGN_TENT_MIN_TAX();
      gTentativeMinTax = W(168, 25);
      W(11, 49) = W(168, 25);
      W(11, 50) = W(168, 25);
    }
  } else {
    if (y >= 2007 && W(14, 7) <= 0) {
      Mark_NA_Rows(168, 28, 35);
      Mark_NA(14, 10);
    } else {
      AMT_FOREIGN_TENT_MIN_TAX();
      gTentativeMinTax = W(168, 35);
      W(14, 10) = W(168, 35);
    }
  }
}

// The sum of the specified credits of a column, each rounded, with the business credits.
double Business_And_Specified(int col) {
  return Rnd(Wc(10, 18, col)) + Rnd(Wc(10, 19, col)) + Rnd(Wc(10, 20, col)) + Rnd(Wc(10, 21, col)) +
         Wc(10, 22, col) + Wc(10, 23, col);
}

// The credits and the net tax of the first pass.
void First_Pass_Results(double tmt0) {
  const int c = gCalcColumn;
  const int y = Year();
  // 1.
  S(20) = gForeignCreditAllowed;
  S(31) = gAmtDue;
  if (!(gParentChildRun != 0 && gChildAmtGiven != 0)) W(11, 56) = gAmtDue;
  if (S(31) > 0) {
    S(27) = S(19);
    S(112) = S(110);
  }
  // 2.
  W(11, 47) = tmt0;
  W(11, 48) = (y > 1996 && gAmtCgApplies != 0) ? W(95, 42) : basic::NotApplicableMark;
  W(11, 51) = -gAmtForeignCredit;
  W(11, 52) = gTentativeMinTax;
  // 3. The tax rows of worksheet 1.
  W(1, 13) = S(15) + S(5);
  W(1, 14) = S(8) + (gCgApplied(c) != 0 ? S(15) : 0);
  W(1, 15) = gFarmAveragingUsed(c) != 0 ? W(102, 62) + S(15) : 0;
  if (Foreign_Regular_Tax()) W(1, 16) = W(168, 15) + S(15);
  W(11, 53) = gForeignCreditAllowed + gRegularTaxForAmt;
  W(11, 54) = -gForeignCreditAllowed;
  W(11, 55) = gRegularTaxForAmt;
  W(1, 17) = ZIN(Rnd(gTentativeMinTax) - Rnd(W(23, 6)));
  for (int k : {102, 103, 104, 123, 133}) S(k) = 0;
  // 4-6.
  const double base = S(30) + W(23, 12) + Rnd(W(23, 6));
  const double x17 =
      Min(W(10, 17), ZIN(base - gPersonalCreditsAllowed - gForeignCreditAllowed - gTentativeMinTax));
  S(49) = x17;
  const double net_regular = base - x17 - gPersonalCreditsAllowed - gForeignCreditAllowed;
  const double net_all = net_regular + S(31);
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
  const double b = Min(W(10, 22) + W(10, 23), lim(gTentativeMinTax));
  S(57) = b;
  // 10. The specified credits, each limited in turn.
  auto specified = [&](int row, bool applies, double limit, int slot) {
    double allowed = 0;
    if (applies) {
      allowed = Min(Amount(10, row), limit);
    } else {
      Mark_NA(10, row);
    }
    S(slot) = allowed;
    return allowed;
  };
  const double x18 = specified(18, y >= 1994, lim(0.75 * gTentativeMinTax) - b, 117);
  const double x19 = specified(19, y >= 2001, lim(0) - b - x18, 118);
  const double x20 = specified(20, y >= 2004, lim(0) - b - x18 - x19, 121);
  const double x21 = specified(21, y >= 2005 && y <= 2010, lim(0) - b - x18 - x19 - x20, 134);
  // 11. The minimum tax credit.
  const double x25 = Min(W(10, 25), ZIN(base - gPersonalCreditsAllowed - gForeignCreditAllowed - x17 - b -
                                        x18 - x19 - x20 - x21 - gTentativeMinTax));
  S(40) = x25;
  // 12-13.
  S(28) = gPersonalCreditsAllowed + x17 + b + x18 + x19 + x20 + x21 + x25 + gForeignCreditAllowed;
  W(1, 18) = -S(28);
  const double n = S(31) + S(30) - S(28) + W(23, 12) + Rnd(W(23, 6));
  if (n < 0) {
    S(28) = S(28) + n;
    S(16) = 0;
  } else {
    S(16) = n;
  }
}

}  // namespace

void CALC_NET_TAX() {
  KV_FED_STEP("CALC_NET_TAX");
  Trap_Void([&] {
    const bool first = gAmtPass == 0;
    const int y = Year();
    // 1.
    if (Fed(10, 36)) HEALTH_CREDIT_AND_PENALTY();
    // 2.
    if (first) Choose_Regular_Tax();
    // 3.
    CALC_TMT(S(41), gTentativeMinTax, S(19));
    const double tmt0 = gTentativeMinTax;
    // 4-6.
    Amt_Capital_Gain_Rates(first);
    // 7.
    if (first) {
      W(11, 50) = gTentativeMinTax;
      Mark_NA(11, 49);
    } else if (y > 2006) {
      Mark_NA(14, 10);
    }
    // 8.
    Amt_Foreign_Exclusion(first);
    // 9.
    CALC_NET_ALTMIN_TAX();
    S(14) = gTentativeMinTax;
    // 10.
    if (!first) {
      W(14, 8) = tmt0;
      W(14, 11) = gTentativeMinTax;
      W(14, 12) = -gRegularTaxForAmt;
      W(14, 13) = gAmtDue;
      W(14, 17) = gAmtDue;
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
    const int y = Year();
    // 1.
    gAmtForeignCredit = first ? W(10, 47) + W(10, 46) : W(10, 48);
    // 2. The limit of the AMT foreign tax credit.
    if (first) {
      if (y > 2004) {
        gAmtForeignCredit = Min(gAmtForeignCredit, gTentativeMinTax);
      } else if (W(11, 39) == 0 && Rnd(W(11, 38)) == 0) {
        gAmtForeignCredit = Min(gAmtForeignCredit, Rnd(0.9 * gTentativeMinTax));
      } else {
        double a = ZIN(S(38));
        double exemption = 0;
        ALT_MIN_EX(a, exemption, W(1, 1));
        if (gParentChildRun != 0 && c >= 2 && y > 1988) {
          gAmtChildAddOn = y >= 1996 ? 2 * S(25) : 1000;
          gAmtChildExLimit = Max(gAmtChildAddOn, S(39)) + S(37);
        }
        double base2 = ZIN(a - exemption);
        double t2 = 0, r2 = 0;
        CALC_TMT(base2, t2, r2);
        if (y > 1996 && S(41) > 0 && gAmtCgApplies != 0) {
          gAmtCgIncome = ZIN(a - exemption);
          AMT_ALT_CG();
          if (gAmtWork(42) < t2) t2 = gAmtWork(42);
        }
        gAmtForeignCredit = Min(gAmtForeignCredit, ZIN(gTentativeMinTax - Rnd(0.1 * t2)));
      }
      S(52) = gAmtForeignCredit;
    }
    // 3-5. The room for the personal credits and the foreign tax credit.
    gPersonalCreditsAllowed = W(10, 14);
    double room = 0;
    if (y < 2000) {
      const double tmt_term = (y == 1998 || y == 1999) ? 0 : gTentativeMinTax;
      room = ZIN(S(30) + W(23, 12) - tmt_term);
      if (first) gCreditRoomFirstPass = room;
      gPersonalCreditsAllowed = Min(gPersonalCreditsAllowed, room);
      if (first) {
        S(21) = gPersonalCreditsAllowed;
      } else {
        gPersonalCreditsAllowed = S(21);
      }
      room = ZIN(S(30) - gPersonalCreditsAllowed + W(23, 12));
    } else {
      room = ZIN(S(30) + W(23, 12)) + Rnd(W(23, 6));
    }
    gCreditRoom = room;
    // 6-8.
    gTentativeMinTax = ZIN(gTentativeMinTax - gAmtForeignCredit);
    gForeignCreditAllowed = Min(W(10, 16) + W(10, 15), room);
    if (y > 2003) {
      gRegularTaxForAmt = ZIN(Rnd(W(23, 6)) + S(119) - gForeignCreditAllowed);
    } else {
      gRegularTaxForAmt = ZIN(S(30) - gForeignCreditAllowed);
    }
    // 9-10. The AMT; its marginal rate raised by the exemption phase-out.
    if (gParentChildRun != 0 && gChildAmtGiven != 0) {
      gAmtDue = W(12, 18);
      if (gAmtDue != 0) {
        S(110) = S(19);
        S(19) = S(19) + Rnd(S(23) * S(19));
      }
      return;
    }
    gAmtDue = gTentativeMinTax - gRegularTaxForAmt;
    if (gAmtDue > 0) {
      S(110) = S(19);
      S(19) = S(19) + Rnd(S(23) * S(19));
    } else {
      gAmtDue = 0;
    }
    // 11.
    if (y >= 2000) {
      room = ZIN(S(30) - gForeignCreditAllowed + W(23, 12)) + Rnd(W(23, 6)) + gAmtDue;
      gCreditRoom = room;
      if (first) gCreditRoomFirstPass = room;
      gPersonalCreditsAllowed = Min(gPersonalCreditsAllowed, room);
      if (first) {
        S(21) = gPersonalCreditsAllowed;
      } else {
        gPersonalCreditsAllowed = S(21);
      }
    }
  });
}
