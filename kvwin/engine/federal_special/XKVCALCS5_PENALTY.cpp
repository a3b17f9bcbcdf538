// The underpayment penalty of worksheet 32: the required annual payment, the four required
// installments (or the annualized ones of an Estimated Tax Annualization analysis), the time line
// of installments and payments charged at the penalty rates of the year, the short method, and
// the 1992 and 1993 passes that have the column's tax computed a second way.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"
#include <string>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_special/KVSPECIAL.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_tax/XKVCALCS2.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVCALCLIMITS.h"
#include "kvwin/plan/KVPLAN.h"

double gUnreducedTax2014 = 0;
KV_WORKING_STATE(gUnreducedTax2014);
Int16 gSpecialDueDates1 = 0, gSpecialDueDates2 = 0, gSpecialDueDates3 = 0;
KV_WORKING_STATE(gSpecialDueDates1, gSpecialDueDates2, gSpecialDueDates3);

namespace {

constexpr Int16 kMsgBadDate = 3;             // a payment date that is no date
constexpr Int16 kMsgDateOutsideYear = 13;    // a payment date outside the payment period
constexpr Int16 kMsgFirstPaymentYear = 825;  // the first payment is not in the tax year
constexpr Int16 kMsgFinalDateEarly = 826;    // the final date is before the last payment
constexpr Int16 kMsgDueDateCorrected = 838;  // an entered due date differs from the year's
constexpr Int16 kMsgDueDatesOutOfOrder = 839;
constexpr Int16 kMsgFallingPeriodAmounts = 386;

// Penalty rates in percent for the periods after 4/15, 6/30, 9/30 and 12/31 of each year from
// 1987 (Rev. Rul. quarterly underpayment rates, IRC 6621(a)(2)); later years repeat the last.
const char* const kPenaltyRates[] = {
    "9,9,10,11",  "10,10,11,11", "12,12,11,11", "11,11,11,11", "10,10,10,9", "8,8,7,7",
    "7,7,7,7",    "7,8,9,9",     "10,9,9,9",    "8,9,9,9",     "9,9,9,9",    "8,8,8,7",
    "8,8,8,8",    "9,9,9,9",     "8,7,7,6",     "6,6,6,5",     "5,5,4,4",    "5,4,5,5",
    "6,6,7,7",    "7,8,8,8",     "8,8,8,7",     "6,5,6,5",     "4,4,4,4",    "4,4,4,3",
    "4,4,3,3",    "3,3,3,3",     "3,3,3,3",     "3,3,3,3",     "3,3,3,3",    "4,4,4,4",
    "4,4,4,4"};
constexpr int kPenaltyRatesFirst = 1987, kPenaltyRatesLast = 2017;
const char* const kOtherYearRates = "4,4,4,4";
const char* const kRateBoundaries = "415,630,930,1231";

// Short-method factors: the underpayment factor and the daily factor by year (Form 2210 short
// method, line 15 and 16 of the year's instructions).
struct Short_Factors {
  double f1, f2;
};

double R(double x) { return Round_Amount(x); }
double Z(double x) { return Zero_If_Negative(x); }

bool Whole(double v) { return v == std::floor(v); }
// A whole value v of a due-date list: month and day of the column year (the next year for the
// fourth and fifth values).
double List_Date(double v, int k, int year) {
  if (!Whole(v)) return v;
  return year + v / 10000 + (k >= 4 ? 1 : 0);
}

bool Later_Column() { return gMultiYearPlan != 0 && gFromColumn < gCalcColumn; }

// The event list of one call.
struct Events {
  basic::Array1<double> dates{{0, 15}}, amounts{{0, 15}};
  Int16 count = 0;
  void Add(double date, double amount) {
    if (count >= 15) basic::Raise(9);
    ++count;
    dates(count) = date;
    amounts(count) = amount;
  }
};

bool Short_Method_Factors(int year, Short_Factors& f) {
  static const Short_Factors k1990To2004[] = {
      {0.07315, 0.0003},  {0.06391, 0.00025}, {0.04846, 0.00019}, {0.04655, 0.00019},
      {0.05725, 0.00025}, {0.06066, 0.00025}, {0.05914, 0.00025}, {0.05986, 0.00025},
      {0.05043, 0.00019}, {0.05336, 0.00022}, {0.05976, 0.00025}, {0, 0},
      {0.03713, 0.00014}, {0.02867, 0.00011}, {0.03184, 0.00014}};
  static const Short_Factors k2007To2016[] = {
      {0.05057, 0.00019}, {0.03571, 0.00014}, {0.0266, 0.00011},  {0.02383, 0.00008},
      {0.022, 0.00008},   {0.01992, 0.00008}, {0.01995, 0.00008}, {0.01995, 0.00008},
      {0.02001, 0.00008}, {0.02656, 0.00011}};
  if (year >= 1990 && year <= 2004 && year != 2001) {
    f = k1990To2004[year - 1990];
    return true;
  }
  if (year == 2001) {
    f = gSpecialDueDates1 ? Short_Factors{0.03866, 0.00016}
        : gSpecialDueDates2 ? Short_Factors{0.04148, 0.00016}
                            : Short_Factors{0.04397, 0.00016};
    return true;
  }
  if (year == 2005) {
    f = gSpecialDueDates1   ? Short_Factors{0.0346, 0.00019}
        : gSpecialDueDates2 ? Short_Factors{0.04246, 0.00019}
        : gSpecialDueDates3 ? Short_Factors{0.03019, 0.00019}
                            : Short_Factors{0.04457, 0.00019};
    return true;
  }
  if (year == 2006) {
    f = gSpecialDueDates3 ? Short_Factors{0.03468, 0.00022} : Short_Factors{0.05258, 0.00022};
    return true;
  }
  if (year >= 2007 && year <= 2016) {
    f = k2007To2016[year - 2007];
    return true;
  }
  return false;
}

// The alternative due dates of the special date sets (the regular ones otherwise).
void Alternative_Dates(int year, double (&a)[5]) {
  a[1] = year + 0.0415;
  a[2] = year + 0.0615;
  a[3] = year + 0.0915;
  a[4] = year + 1.0115;
  if (year == 2001) a[3] = gSpecialDueDates1 ? 2002.0115 : gSpecialDueDates2 ? 2001.1115 : 2001.0924;
  if (year == 2005) {
    if (gSpecialDueDates1) a[3] = a[4] = 2006.0228;
    else if (gSpecialDueDates2) a[4] = 2006.0228;
    else if (gSpecialDueDates3) a[3] = a[4] = 2006.0828;
  }
  if (year == 2006 && gSpecialDueDates3) a[1] = a[2] = a[3] = 2006.1016;
}

// The four due dates of worksheet 32 rows 4 to 7 equal to a special set.
bool Dates_Are(double d1, double d2, double d3, double d4) {
  return Cell(32, 4) == d1 && Cell(32, 5) == d2 && Cell(32, 6) == d3 && Cell(32, 7) == d4;
}

// The due-date step: rows 4 to 8, the special date sets and the payment-date defaults.
void Due_Dates(int year) {
  RESTORE_PAYDATES();
  for (Int16 row = 4; row <= 8; ++row) {
    double v = 0;
    READ(v);
    v = List_Date(v, row - 3, year);
    double& cell = Cell(32, row);
    if (cell != 0 && !basic::Is_NA(cell)) {
      if (cell != v && Cell(32, 3) != 2) {
        STACK_MESG(kMsgDueDateCorrected);
        cell = v;
      }
    } else {
      cell = v;
    }
    if (row >= 5 && Cell(32, row) < Cell(32, row - 1)) STACK_MESG(kMsgDueDatesOutOfOrder);
  }
  if (year == 2001) {
    if (Dates_Are(2001.0415, 2001.0615, 2002.0115, 2002.0115)) gSpecialDueDates1 = 1;
    else if (Dates_Are(2001.0415, 2001.0615, 2001.1115, 2002.0115)) gSpecialDueDates2 = 1;
  } else if (year == 2005) {
    if (Dates_Are(2005.0415, 2005.0615, 2006.0228, 2006.0228)) gSpecialDueDates1 = 1;
    else if (Dates_Are(2005.0415, 2005.0615, 2005.0915, 2006.0228)) gSpecialDueDates2 = 1;
    else if (Dates_Are(2005.0415, 2005.0615, 2006.0828, 2006.0828)) gSpecialDueDates3 = 1;
  } else if (year == 2006) {
    if (Dates_Are(2006.1016, 2006.1016, 2006.1016, 2007.0115)) gSpecialDueDates3 = 1;
  }
  RESTORE_PAYDATES();
  static const Int16 kPairs[5][2] = {{27, 4}, {33, 5}, {39, 6}, {45, 7}, {46, 8}};
  for (const auto& pair : kPairs) {
    double& pay = Cell(32, pair[0]);
    const double due = Cell(32, pair[1]);
    if (pay == 0 || basic::Is_NA(pay)) pay = due;
    if (Whole(pay)) {
      pay = pay > 0 ? year + pay / 10000 : due;
      if (!Whole(pay) || pay != due) {
        if (pair[0] == 39 && FNMM1(pay) < 5 && (year == 2001 || year == 2005) && gSpecialDueDates1 == 1)
          pay += 1;
        if (pair[0] == 45 || pair[0] == 46) pay += 1;
      }
    }
  }
}

// The tests of one payment date; false after queuing its message.
bool Date_Passes(Int16 row, int year, double last_allowed, double& latest) {
  const double date = Cell(32, row);
  const int m = FNMM1(date), d = FNDD1(date);
  const int leap_year = row == 46 ? year + 1 : year;
  const int leap = leap_year % 4 == 0 ? 1 : 0;
  if (m < 1 || d < 1 || d > 31 || m > 12 || (m == 2 && d > 28 + leap) ||
      (d > 30 && (m == 4 || m == 6 || m == 9 || m == 11))) {
    STACK_MESG(kMsgBadDate);
    return false;
  }
  if (date > last_allowed || basic::Int(date) < year) {
    STACK_MESG(kMsgDateOutsideYear);
    return false;
  }
  if (row == 46) {
    if (date < latest || date < year + 1.0115) {
      STACK_MESG(kMsgFinalDateEarly);
      return false;
    }
  } else {
    latest = FNGREATER(latest, date);
  }
  if (row == 27 && basic::Int(date) != year) {
    STACK_MESG(kMsgFirstPaymentYear);
    return false;
  }
  return true;
}

// The tax the required payments are measured against (the regular pass; step 6).
double Penalty_Tax(int year) {
  auto w10 = [](Int16 r) { return Cell(10, r); };
  auto w23 = [](Int16 r) { return Cell(23, r); };
  double t = Slot(16) - R(w10(36)) - w10(35) - w10(34) - w10(31) - w10(32) - w10(33) - R(w10(37)) -
             R(w10(38)) - R(w10(39)) - R(w10(40)) - w10(42) + w23(1) + w23(2) + R(w23(3)) +
             R(w23(4)) + w23(7) + w23(8) + w23(10);
  if (year > 1997 && (Cell(32, 17) + Cell(32, 18) > 0 || t >= 1000)) t += Cell(23, 11);
  return t;
}

// The tax of the 1992-1993 modified computations.
double Modified_Tax() {
  return Slot(16) - Cell(10, 35) - Cell(10, 42) + Cell(23, 1) + Cell(23, 2) + Cell(23, 7) +
         Cell(23, 10);
}

}  // namespace

void RESTORE_PAYDATES() {
  basic::RoutineScope scope("kvcalcs5.RESTORE_PAYDATES");
  Trap_Void([&] {
    const int y = Calc_Year();
    const char* list = "415,615,915,115,415";
    bool special = false;
    if (y == 2001) {
      special = true;
      if (Cell(32, 4) == 2 || gSpecialDueDates1 == 1)
        list = "2001.0415,2001.0615,2002.0115,2002.0115,2002.0415";
      else if (Cell(32, 5) == 2 || gSpecialDueDates2 == 1)
        list = "2001.0415,2001.0615,2001.1115,2002.0115,2002.0415";
      else
        list = "2001.0415,2001.0615,2001.0924,2002.0115,2002.0415";
    } else if (y == 2005) {
      special = true;
      if (Cell(32, 4) == 2 || gSpecialDueDates1 == 1)
        list = "2005.0415,2005.0615,2006.0228,2006.0228,2006.0415";
      else if (Cell(32, 5) == 2 || gSpecialDueDates2 == 1)
        list = "2005.0415,2005.0615,2005.0915,2006.0228,2006.0415";
      else if (Cell(32, 6) == 2 || gSpecialDueDates3 == 1)
        list = "2005.0415,2005.0615,2006.0828,2006.0828,2006.1016";
      else
        special = false;
    } else if (y == 2006 && (Cell(32, 6) == 2 || gSpecialDueDates3 == 1)) {
      special = true;
      list = "2006.1016,2006.1016,2006.1016,2007.0115,2007.0415";
    }
    RESTORE(list);
    if (special) Cell(32, 3) = 2;
    for (Int16 r = 4; r <= 6; ++r)
      if (Cell(32, r) == 1 || Cell(32, r) == 2) Cell(32, r) = 0;
  });
}

void SORT(Int16& count, basic::Array1<double>& keys, basic::Array1<double>& values) {
  basic::RoutineScope scope("kvcalcs5.SORT");
  Trap_Void([&] {
    for (Int16 i = 1; i <= count; ++i) {
      Int16 m = i;
      for (Int16 j = static_cast<Int16>(i + 1); j <= count; ++j)
        if (keys(j) < keys(m)) m = j;
      if (m > i) {
        std::swap(keys(i), keys(m));
        std::swap(values(i), values(m));
      }
    }
  });
}

void ANNUALIZE_CALC() {
  basic::RoutineScope scope("kvcalcs5.ANNUALIZE_CALC");
  Trap_Void([&] {
    const Int16 c = gCalcColumn;
    auto r16 = [](Int16 k) { return Cell(32, 16, k); };
    auto withheld = [](Int16 k) { return k < 1 ? 0.0 : Cell(32, 17, k) + Cell(32, 18, k); };
    Cell(32, 22) = FNROUND2(r16(1) / 4);
    if (c > 1) Cell(32, 28) = Z(FNROUND2(r16(2) / 2) - Cell(32, 22));
    if (c > 2) Cell(32, 34) = Z(FNROUND2(r16(3) * 0.75) - Cell(32, 22) - Cell(32, 28));
    if (c > 3) Cell(32, 40) = Z(r16(4) - Cell(32, 22) - Cell(32, 28) - Cell(32, 34));
    if (c == gColumnCount) {
      const double r = r16(c);
      Cell(32, 22) = FNROUND2(FNLESSER(r16(1), r) / 4);
      Cell(32, 28) = Z(FNROUND2(FNLESSER(r16(2), r) / 2) - Cell(32, 22));
      Cell(32, 34) = Z(FNROUND2(FNLESSER(r16(3), r) * 0.75) - Cell(32, 22) - Cell(32, 28));
      Cell(32, 40) = Z(FNLESSER(r16(4), r) - Cell(32, 22) - Cell(32, 28) - Cell(32, 34));
    }
    if (c == 1) {
      for (gLoopIndex = 1; gLoopIndex <= gColumnCount - 1; ++gLoopIndex) {
        const Int16 i = gLoopIndex, n = static_cast<Int16>(i + 1);
        if (Cell(9, 16, i) > Cell(9, 16, n) || Cell(9, 27, i) > Cell(9, 27, n) ||
            Cell(32, 18, i) > Cell(32, 18, n))
          STACK_MESG(kMsgFallingPeriodAmounts);
      }
    }
    Cell(32, 22) -= withheld(1);
    Cell(32, 28) -= withheld(2) - withheld(1);
    Cell(32, 34) -= withheld(3) - withheld(2);
    Cell(32, 40) -= withheld(4) - withheld(3);
  });
}

void STORE_ANNUALIZE_NA_S() {
  basic::RoutineScope scope("kvcalcs5.STORE_ANNUALIZE_NA_S");
  Trap_Void([&] {
    const Int16 c = gCalcColumn;
    if (c == 1)
      for (gLoopIndex = 28; gLoopIndex <= 33; ++gLoopIndex) Put_NA(32, gLoopIndex);
    if (c < 3)
      for (gLoopIndex = 34; gLoopIndex <= 39; ++gLoopIndex) Put_NA(32, gLoopIndex);
    if (c < 4)
      for (gLoopIndex = 40; gLoopIndex <= 45; ++gLoopIndex) Put_NA(32, gLoopIndex);
    if (c < 5) Put_NA(32, 46);
  });
}

void UNDERPAYMENT() {
  basic::RoutineScope scope("kvcalcs5.UNDERPAYMENT");
  Trap_Void([&] {
    const Int16 c = gCalcColumn;
    const int year = Calc_Year();
    const bool later = Later_Column();
    const Int16 p = static_cast<Int16>(c - 1);
    const bool annualizing = gAnnualizationAnalysis != 0;
    auto row = [](Int16 r) -> double& { return Cell(32, r); };
    // The passes of the 1992-1993 rules, under the driver's flag names.
    auto& modified_pending = gWs88AddFlag;
    auto& modified_done = gWs88SubtractFlag;
    auto& pre1993_pass = gInstallmentRetryFlag;
    auto& pre1993_done = gRetryTaxFlag;

    // 1-2.
    NOT_APPLICABLE_M("32,10", -2009, -2009);
    double penalty = 0;
    gSpecialDueDates1 = gSpecialDueDates2 = gSpecialDueDates3 = 0;
    Due_Dates(year);

    bool modified = false, prior_zero = false, short_ruled_out = false;
    enum class At { regular, check93, after_check, required, no_penalty_tests, totals };
    At at = At::regular;

    if (modified_pending(c) == 1) {
      // 3. The modified-income pass of 1992 and 1993.
      modified_pending(c) = 0;
      modified_done(c) = 1;
      const double limit = Cell(1, 1) == 3 ? 20000 : 40000;
      Cell(88, 3) = Cell(1, 5);
      RECALC_CG_L();
      Cell(88, 5) = gNetShortTermGain + Cell(1, 3);
      Cell(88, 7) = Cell(1, 6);
      Cell(88, 9) = (Is_Fed(1, 7) ? Cell(7, 40) : Cell(1, 7)) - Cell(88, 10);
      Cell(88, 11) = Cell(11, 41) - Cell(88, 12);
      Cell(88, 13) = Modified_Tax();
      Cell(88, 15) = Cell(88, 14) + Cell(88, 13);
      row(11) = Cell(88, 15);
      row(12) = FNROUND2(0.9 * Z(Cell(88, 15)));
      const double rise = Cell(1, 6) - row(9);
      if (rise > limit) {
        modified = true;
        double a;
        if (row(14) == 0 && !later) {
          a = row(12);
          prior_zero = true;
        } else {
          a = FNGREATER(row(12), row(14));
        }
        row(16) = FNLESSER(row(15), a);
        if (a < row(15) || (row(13) < row(15) && !prior_zero)) short_ruled_out = true;
        at = At::no_penalty_tests;
      } else {
        at = At::required;
      }
    } else if (pre1993_pass(c) == 1) {
      // 4. The second call of the 1993 rule.
      pre1993_done(c) = 1;
      row(15) = FNROUND2(Z(0.9 * Modified_Tax()));
      at = At::check93;
    } else {
      // 5. Resets.
      for (gLoopIndex = 3; gLoopIndex <= 15; ++gLoopIndex)
        if (Row_Type_At(88, gLoopIndex) == 1) Put_NA(88, gLoopIndex);
      row(11) = 0;
      row(12) = basic::NotApplicableMark;
      if (basic::Is_NA(row(9))) row(9) = 0;
      row(15) = row(16) = 0;
      for (Int16 base : {22, 28, 34, 40})
        for (Int16 r = base; r <= base + 3; ++r) row(r) = 0;
      // 6. The penalty tax.
      Slot(6) = Penalty_Tax(year);
      if (year == 2014) {
        gUnreducedTax2014 = Slot(6);
        Slot(6) = Z(Slot(6) - R(Cell(23, 6)));
      }
      // 7. Amounts of the prior year.
      if (later) {
        if (year == 1998 && (Cell(32, 17, p) + Cell(32, 18, p) > 0 || Slot(6, p) >= 500)) {
          row(13) = Z(Slot(6, p) + Cell(23, 11, p));
        } else {
          row(13) = Z(Slot(6, p));
          if (year == 2015) row(13) = gUnreducedTax2014;
        }
        row(19) = Z(-Cell(1, 21, p));
        row(9) = basic::NotApplicableMark;
      }
      // 8.
      row(14) = row(13);
      Slot(59) = row(20) == 2 ? row(19) : FNLESSER(row(19), Z(row(21)));
      // 9.
      if (row(1) == 1) {
        if (later) row(13) = 0;
        row(14) = 0;
        at = At::totals;
      } else if (year == 1993 && row(2) == 2) {
        // 10. The 1993 rule: the taxes are computed again before the penalty.
        pre1993_pass(c) = 1;
        std::swap(Cell(23, 12), Slot(77));
        return;
      } else {
        row(15) = FNROUND2(Z((year == 1987 ? 0.8 : 0.9) * Slot(6)));
        at = At::check93;
      }
    }

    if (at == At::check93) {
      // 11. The modified-income check of 1992 and 1993.
      if (year == 1992 || year == 1993) {
        if (later) row(9) = Cell(1, 6, p);
        const double t = Cell(1, 1) == 3 ? 37500 : 75000;
        const bool in_question = Cell(1, 6) > t && Cell(88, 1) != 1 && row(15) > row(14);
        if ((in_question || Cell(88, 2) == 2) && modified_done(c) == 0) {
          modified_pending(c) = 1;
          return;
        }
      }
      at = At::after_check;
    }
    if (at == At::after_check) {
      // 12. The prior-year percentage of higher incomes.
      if (year > 1993) {
        if (later) row(9) = Cell(1, 6, p);
        const bool separate = Cell(1, 1) == 3;
        const double t1 = separate ? 75000 : 150000, t2 = separate ? 250000 : 500000;
        const double pct = year == 1998 ? 1.0 : year == 1999 ? 1.05 : year == 2000 ? 1.086
                         : year == 2002 ? 1.12 : 1.1;
        if (row(9) > t1) row(14) = FNROUND2(pct * row(13));
        if (year == 2009 && row(9) < t2 && row(10) == 2) row(14) = FNROUND2(0.9 * row(13));
      }
      at = At::required;
    }
    if (at == At::required) {
      // 13. The required annual payment.
      row(16) = (row(14) != 0 || later) ? FNLESSER(row(15), row(14)) : row(15);
      at = At::no_penalty_tests;
    }

    bool owes_none = false;
    Events ev;
    double w = 0;
    if (at == At::no_penalty_tests) {
      // 14.
      const double b = Slot(6) - row(18) - row(17);
      const double withheld = row(17) + row(18);
      const double t = year > 1997 ? 1000 : 500;
      owes_none = withheld >= row(16) || b < t;
      if (year > 1997 && withheld == 0) {
        if (b - Cell(23, 11) < t) owes_none = true;
        if (later && !(row(13) - Cell(23, 11, p) > 0)) owes_none = true;
      }
      at = (owes_none && !annualizing) ? At::totals : At::regular;
    }
    if (at == At::regular) {
      // 15.
      int leap = year % 4 == 0 ? 1 : 0;
      const int leap_next = (year + 1) % 4 == 0 ? 1 : 0;
      RESTORE_PAYDATES();
      double v = 0;
      for (int k = 1; k <= 5; ++k) READ(v);
      const double last_allowed = List_Date(v, 5, year);
      // 16. Payment events.
      bool date_error = false;
      double latest = 0;
      static const Int16 kPaymentRows[5][2] = {{27, 26}, {33, 32}, {39, 38}, {45, 44}, {46, 0}};
      for (const auto& pr : kPaymentRows) {
        if (!Date_Passes(pr[0], year, last_allowed, latest)) {
          date_error = true;
          continue;
        }
        if (date_error) continue;
        double date = row(pr[0]);
        if (year == 2005) date = FNLESSER(date, 2006.0415);
        ev.Add(date, pr[1] ? -row(pr[1]) : 0.0);
      }
      if (!date_error) {
        // 17. Required installments net of the withholding share.
        bool ended = false;
        if (annualizing) {
          short_ruled_out = true;
          ANNUALIZE_CALC();
          if (c == gColumnCount && owes_none) {
            for (Int16 base : {22, 28, 34, 40})
              for (Int16 r = base; r <= base + 3; ++r) row(r) = 0;
            ended = true;
          }
        } else {
          w = FNROUND2((row(17) + row(18)) * 0.25);
          for (Int16 q : {22, 28, 34, 40}) row(q) = FNROUND2(row(16) / 4) - w;
          if (modified) {
            const double quarter =
                prior_zero ? FNROUND2(row(15) / 4) : FNROUND2(FNLESSER(row(15), row(14))) / 4;
            row(22) = quarter - w;
            row(28) = FNROUND2(row(16) / 2) - row(22) - 2 * w;
          }
        }
        if (!ended) {
          // 18. Installment events.
          for (Int16 n = 1; n <= 4; ++n) {
            double date = row(static_cast<Int16>(3 + n));
            if (year == 2005 && n >= 3) date = FNLESSER(FNLESSER(date, 2006.0415), row(46));
            ev.Add(date, row(static_cast<Int16>(16 + 6 * n)));
          }
          // 19. The overpayment applied and the rate boundaries.
          RESTORE(kRateBoundaries);
          for (int k = 1; k <= 4; ++k) {
            READ(v);
            ev.Add(year + v / 10000, k == 1 ? -Slot(59) : 0.0);
          }
          // 20. Installment blocks.
          for (Int16 n = 1; n <= 4; ++n) {
            const Int16 q = static_cast<Int16>(16 + 6 * n);
            double s = w;
            if (annualizing) {
              auto wh = [](Int16 k) { return k < 1 ? 0.0 : Cell(32, 17, k) + Cell(32, 18, k); };
              s = wh(n) - wh(static_cast<Int16>(n - 1));
            }
            const double gross = R(row(q));
            row(q) = R(s + row(q));
            row(q + 1) = gross - row(q);
            row(q + 2) = q == 22 ? -Slot(59) : row(q - 3) - row(q - 2);
            row(q + 3) = row(q + 1) + row(q) + row(q + 2);
          }
          if (annualizing && c < gColumnCount) {
            // 21.
            STORE_ANNUALIZE_NA_S();
            penalty = 0;
            row(48) = basic::NotApplicableMark;
          } else {
            // 22-23. Interest on the running balance.
            SORT(ev.count, ev.dates, ev.amounts);
            const int idx = year - kPenaltyRatesFirst;
            RESTORE(year >= kPenaltyRatesFirst && year <= kPenaltyRatesLast ? kPenaltyRates[idx]
                                                                            : kOtherYearRates);
            double rate = 0, balance = 0;
            for (Int16 x = 1; x <= ev.count; ++x) {
              const double date = ev.dates(x);
              if (date > year + 0.0415) {
                const double days = FNDAYS1(date) - FNDAYS1(ev.dates(x - 1));
                penalty += FNROUND2(Z(balance) * days / (365 + leap) * rate / 100);
              }
              const bool boundary = date == year + 0.0415 || date == year + 0.0630 ||
                                    date == year + 0.0930 || date == year + 0.1231;
              if (x < ev.count && ev.dates(x + 1) != date && boundary) {
                READ(rate);
                if (date >= 2017.1231 && gFqRate != 0) rate = gFqRate;
                if (date == year + 0.1231) leap = leap_next;
              }
              balance += ev.amounts(x);
            }
            penalty = R(penalty);
            // The short method of four equal payments on the due dates.
            Short_Factors f{};
            double alt[5];
            Alternative_Dates(year, alt);
            const double pay = Slot(59) + row(26);
            const bool regular_dates = (row(27) == year + 0.0415 || row(27) == alt[1]) &&
                                       (row(33) == year + 0.0615 || row(33) == alt[2]) &&
                                       (row(39) == year + 0.0915 || row(39) == alt[3]) &&
                                       (row(45) == year + 1.0115 || row(45) == alt[4]);
            const bool excluded = year >= 1992 && short_ruled_out;
            if (pay == row(32) && pay == row(38) && pay == row(44) && regular_dates && !excluded &&
                Short_Method_Factors(year, f)) {
              const double u = Z(row(16) - row(18) - row(17) - 4 * pay);
              double s = R(u * f.f1);
              const double early = Z(FNDAYS1(year + 1.0415) - FNDAYS1(row(46)));
              s -= R(early * f.f2 * u);
              if (s < penalty) penalty = s;
            }
          }
        }
      }
      at = At::totals;
    }
    // 24.
    if (!(annualizing && c < gColumnCount)) {
      if (year == 1987) {
        if (Cell(3, 1) >= Cell(1, 6)) {
          penalty = 0;
        } else if (Cell(1, 6) > 0) {
          penalty -= R(Z(Cell(3, 1)) / Cell(1, 6) * penalty);
        }
      }
      row(48) = penalty;
    }
    // 25. Rounding.
    auto round_column = [](Int16 col) {
      for (Int16 r = 13; r <= 43; ++r) {
        double& v = Cell(32, r, col);
        if (Row_Type_At(32, r) == 1 && !basic::Is_NA(v)) v = R(v);
      }
    };
    if (!annualizing) {
      round_column(c);
    } else if (c == gColumnCount) {
      for (Int16 k = 1; k <= gColumnCount; ++k) round_column(k);
    }
    // 26. Totals.
    row(50) = (annualizing && c < gColumnCount) ? Z(row(49)) : Z(row(49) + row(48));
    Cell(23, 13) = row(50);
    row(47) = row(17) + row(18) + Slot(59) + row(26) + R(row(32)) + R(row(38)) + R(row(44));
    Cell(10, 28) = row(47);
    // 27. The end of the 1993 pass.
    if (pre1993_done(c) == 1 && pre1993_pass(c) == 1) {
      pre1993_pass(c) = 0;
      std::swap(Cell(23, 12), Slot(77));
    }
  });
}
