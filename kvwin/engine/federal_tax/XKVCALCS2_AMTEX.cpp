// The AMT exemption of every year and filing status with its indexing, the 2018-2025 limit of a
// child, and the phase-out of 25 cents per dollar above the threshold (with the add-back a
// separate filer owes once the exemption is gone); and the tentative minimum tax on an AMT base
// (module XKVCALCS2). The state minimum taxes call ALT_MIN_EX with mode flags of their own.

#include "kvwin/engine/federal_tax/KVFEDTAX_cells.h"
#include "kvwin/engine/federal_tax/XKVCALCS4.h"
#include "kvwin/common/KVPLANSTATE.h"

using namespace kvfed;

double gAmtExUnreduced = 0, gAmtExReduction = 0, gAmtExPhaseRate = 0;
KV_WORKING_STATE(gAmtExPhaseRate, gAmtExReduction, gAmtExUnreduced);
Int16 gAmtExCpiLastYear = 0;
KV_WORKING_STATE(gAmtExCpiLastYear);
Int16 gAmtExUse1992Amounts = 0, gAmtExUse1993Amounts = 0, gAmtExUsePre2005Amounts = 0,
      gAmtExIndexFrom2003 = 0, gAmtExStateCpiList = 0, gAmtExStateList2005 = 0, gAmtExNonresRatio = 0;
KV_WORKING_STATE(gAmtExIndexFrom2003, gAmtExNonresRatio, gAmtExStateCpiList, gAmtExStateList2005, gAmtExUse1992Amounts, gAmtExUse1993Amounts, gAmtExUsePre2005Amounts);

namespace {

// Exemption amounts in filing-status order (Single, Joint, Separate, Head, Trust, Estate, Qual-Wid).
const char* const kExemptE1 = "30000,40000,20000,30000,20000,20000,40000";
const char* const kExemptE2 = "33750,45000,22500,33750,22500,22500,45000";
const char* const kExemptE3 = "35750,49000,24500,35750,22500,22500,49000";
const char* const kExemptE4 = "40250,58000,29000,40250,22500,22500,58000";
const char* const kExemptE5 = "42500,62550,31275,42500,22500,22500,62550";
const char* const kExemptE6 = "44350,66250,33125,44350,22500,22500,66250";
const char* const kExemptE7 = "46200,69950,34975,46200,22500,22500,69950";
const char* const kExemptE8 = "46700,70950,35475,46700,22500,22500,70950";
const char* const kExemptE9 = "47450,72450,36225,47450,22500,22500,72450";
const char* const kExemptE10 = "48450,74450,37225,48450,22500,22500,74450";
const char* const kExemptE11 = "50600,78750,39375,50600,22500,22500,78750";
const char* const kExemptE12 = "70300,109400,54700,70300,22500,22500,109400";
const char* const kExemptS1 = "42945,57260,28630,42945,28630,28630,57260";  // state, CPI-indexed
const char* const kExemptS2 = "45000,60000,30000,45000,30000,30000,60000";  // state, indexed from 2005
// Phase-out thresholds, same layout.
const char* const kPhaseP1 = "112500,150000,75000,112500,75000,75000,150000";
const char* const kPhaseP2 = "500000,1000000,500000,500000,75000,75000,1000000";  // 2018-2025
const char* const kPhaseP3 = "161044,214725,107362,161044,107362,107362,214725";  // state, CPI-indexed

// The filing-status-th amount of a list.
double Amount_For(const char* list, double filing_status) {
  RESTORE(list);
  const int n = static_cast<int>(basic::Fix(filing_status));
  double amount = 0;
  for (int k = 1; k <= n; ++k) READ(amount);
  return amount;
}

const char* Exemption_List(int y, bool& indexing) {
  indexing = false;
  if (y <= 1992) return kExemptE1;
  if (y <= 2000) return kExemptE2;
  if (y <= 2002) return kExemptE3;
  if (y <= 2005) return kExemptE4;
  if (y == 2006) return kExemptE5;
  if (y == 2007) return kExemptE6;
  if (y == 2008) return kExemptE7;
  if (y == 2009) return kExemptE8;
  if (y == 2010) return kExemptE9;
  if (y == 2011) return kExemptE10;
  indexing = true;
  return In_2018_2025(y) ? kExemptE12 : kExemptE11;
}

// The yearly state CPI changes (tenths of a percent) applied from 1999 to gAmtExCpiLastYear.
double State_Cpi_Indexed(double amount) {
  for (int i = 1992; i <= gAmtExCpiLastYear; ++i) {
    gTempDivisor = gCpiChanges(i - 1991);
    if (i > 1998) amount = basic::Int((gTempDivisor / 1000 + 1) * amount + gRoundHalf);
  }
  return amount;
}

}  // namespace

void ALT_MIN_EX(double& amti, double& exemption, double& filing_status) {
  KV_FED_STEP("ALT_MIN_EX");
  Trap_Void([&] {
    const int c = gCalcColumn;
    const int y = Calc_Year();
    const double fs = filing_status;
    const double amt_income = amti;
    // 1-2. The list of the year, then the overrides in order.
    gAmtChildAddOn = 5000;
    bool indexing = false;
    const char* list = Exemption_List(y, indexing);
    if (gInstallmentRetryFlag(c) != 0 || gAmtExUse1992Amounts != 0) {
      list = kExemptE1;
      indexing = false;
    }
    if (gAmtExUse1993Amounts != 0) {
      list = kExemptE2;
      indexing = false;
    }
    if (gAmtExUsePre2005Amounts != 0) {
      list = (y < 2001 || (y >= 2005 && gAmtExIndexFrom2003 != 1)) ? kExemptE2 : kExemptE3;
      indexing = false;
    }
    if (gAmtExStateCpiList != 0) {
      list = kExemptS1;
      indexing = false;
    }
    if (gAmtExStateList2005 != 0) {
      list = kExemptS2;
      indexing = false;
    }
    // 3-5.
    double ex = Amount_For(list, fs);
    gAmtExUnreduced = ex;
    if (gAmtExStateList2005 != 0 && y > 2006) ex = Inflated(2005, y, ex, 10, 1);
    const double unit2003 = fs == 3 ? 25 : 50;
    if (gAmtExStateCpiList != 0) {
      gAmtExCpiLastYear = static_cast<Int16>(y < gCpiLastYear ? y : gCpiLastYear);
      ex = State_Cpi_Indexed(ex);
    } else if (gAmtExIndexFrom2003 == 1) {
      ex = Inflated(2003, y, ex, unit2003, 0);
    } else if (gAmtExNonresRatio == 1) {
      ex = Cell(163, 13) * Cell(148, 8) / 100;
    }
    // 6. The indexed amounts from 2013.
    const double federal_status = Status();
    const int base_year = (In_2018_2025(y) && federal_status != 5 && federal_status != 6) ? 2017 : 2011;
    const bool indexed = y > 2012 && indexing;
    if (indexed) {
      if (fs == 3) ex = ex * 2;
      ex = Inflated(base_year, y, ex, 100, 1);
      if (fs == 3) ex = Rnd(ex / 2);
      if (In_2018_2025(y) && Cell(21, 3) == 2 && Cell(21, 1) != 2 && Cell(21, 1) != 5 && Cell(21, 1) != 6) {
        const double earned = ZIN(Cell(3, 3) + Cell(3, 1) + Cell(3, 9) + Cell(3, 10) + Se_Earnings_Adjustments());
        gAmtChildAddOn = Inflated(1997, y, 5000, 50, 1);
        ex = Min(gAmtChildAddOn + earned, ex);
      }
      gAmtExUnreduced = ex;
    }
    // 7.
    Slot(29) = ex;
    // 8. The phase-out threshold, indexed like the exemption.
    double threshold = Amount_For(gAmtExStateCpiList != 0 ? kPhaseP3 : In_2018_2025(y) ? kPhaseP2 : kPhaseP1, fs);
    if (gAmtExStateCpiList != 0) {
      threshold = State_Cpi_Indexed(threshold);
    } else if (gAmtExIndexFrom2003 == 1) {
      threshold = Inflated(2003, y, threshold, unit2003, 0);
    }
    if (indexed) {
      const bool halves = fs == 3 || fs == 5 || fs == 6;
      if (halves) threshold = threshold * 2;
      threshold = Inflated(base_year, y, threshold, 100, 1);
      if (halves) threshold = Rnd(threshold / 2);
    }
    // 9-11. The phase-out.
    double excess = amt_income - threshold;
    if (gAmtExNonresRatio == 1) excess = excess * Cell(148, 8) / 100;
    if (excess <= 0) {
      gAmtExPhaseRate = 0;
    } else {
      gAmtExReduction = excess * 0.25;
      if (gAmtExReduction <= ex) {
        ex = ex - Rnd(gAmtExReduction);
        gAmtExPhaseRate = 0.25;
      } else {
        ex = 0;
        gAmtExPhaseRate = 0;
        if (fs == 3 && y >= 1988) {
          // The add-back of a separate filer: 25 percent of the income above the end of the
          // phase-out, at most the exemption itself.
          double add_back = ZIN(amt_income - (Slot(29) / 0.25 + threshold)) * 0.25;
          gAmtExPhaseRate = 0.25;
          if (add_back > Slot(29)) {
            add_back = Slot(29);
            gAmtExPhaseRate = 0;
          }
          ex = -Rnd(add_back);
        }
      }
    }
    exemption = ex;
  });
}

void CALC_TMT(double& base, double& tmt, double& rate) {
  KV_FED_STEP("CALC_TMT");
  Trap_Void([&] {
    const int y = Calc_Year();
    base = ZIN(base);
    double tax = 0;
    if (y <= 1990) {
      tax = base * 0.21;
      rate = 21;
    } else if (y <= 1992 || gInstallmentRetryFlag(gCalcColumn) != 0) {
      tax = base * 0.24;
      rate = 24;
    } else {
      const bool separate = Status() == 3;
      double threshold = separate ? 87500 : 175000;
      if (y > 2012) {
        threshold = Inflated(2011, y, 175000, 100, 1);
        if (separate) threshold = Rnd(threshold / 2);
      }
      if (base > threshold) {
        tax = (base - threshold) * 0.28 + threshold * 0.26;
        rate = 0.28 * 100;
      } else {
        tax = base * 0.26;
        rate = 26;
      }
    }
    tmt = Rnd(tax);
  });
}
