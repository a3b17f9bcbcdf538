// The W-4 worksheet (worksheet 185): the year's projected tax after credits and payments, the
// withholding paid to date, the balance still to be withheld shared between the two jobs, and
// for each job the allowances to claim and the additional withholding per remaining pay period;
// with the two computations it rests on, the allowances that meet a needed withholding and the
// withholding of one pay period.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"
#include <string>

#include "kvwin/common/KVDATES.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_special/KVSPECIAL.h"
#include "kvwin/engine/federal_special/KVSPECSTEPS.h"
#include "kvwin/engine/federal_tax/XKVCALCS2.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVSTARTVARS.h"

double gW4Deduction = 0;
KV_WORKING_STATE(gW4Deduction);
basic::Array1<double> gW4DateWritten{{0, kEngineLastColumn}};
KV_PLAN_STATE(gW4DateWritten);

namespace {

constexpr Int16 kMsgNegativeSetToZero = 329;
constexpr Int16 kMsgNegativePeriods = 330;
constexpr Int16 kMsgBadPayPeriods = 326;
constexpr Int16 kMsgWithholdingToDateOnJan1 = -333;
constexpr Int16 kMsgPaymentsFromPenaltyWs = -332;
constexpr Int16 kMsgPaymentsFromCreditsWs = -331;
constexpr Int16 kMsgWagesShort = -325;
constexpr Int16 kMsgNegativeToWithhold = 322;
constexpr Int16 kMsgNegativeAllowances = 323;
constexpr Int16 kMsgNegativeAdditional = 324;

const char* const kListAll = "185,6,8,14,16,19,21,22,23,26,28,29,30,32,33,35,36,39,41,42,43,45,46,48,49,51,52";
const char* const kListSpousePeriods = "185,14,16,19,21,22,23,26,28,29,30,32,33,35,36,39,41,42,43,45,46,48,49,51,52";
const char* const kListTpToWithhold = "185,29,30,32,33,35,36,39,41,42,43,45,46,48,49,51,52";
const char* const kListTpAllowances = "185,33,35,36,39,41,42,43,45,46,48,49,51,52";
const char* const kListTpAdditional = "185,35,36,39,41,42,43,45,46,48,49,51,52";
const char* const kListSpToWithhold = "185,42,43,45,46,48,49,51,52";
const char* const kListSpAllowances = "185,46,48,49,51,52";
const char* const kListSpAdditional = "185,48,49,51,52";

// The zero brackets of the annual percentage-method withholding tables by year: Single (also head
// of household and married filing separately) and married (Publication 15 (2017) and (2018),
// Table 7, annual payroll period). Above them the tables follow the year's rate schedules.
struct Zero_Bracket {
  int year;
  double single, married;
};
constexpr Zero_Bracket kPercentageMethod[] = {{2017, 2300, 8650}, {2018, 3700, 11550}};

double RA(double x) { return Round_Amount(x); }
double Z(double x) { return Zero_If_Negative(x); }

double Round_Place(double x, int places) {
  const double f = std::pow(10.0, places);
  const double v = std::fabs(x) * f;
  const double r = basic::Int(v + gRoundHalf) / f;
  return x < 0 ? -r : r;
}

double Inflated(int base, int target, double amount, double unit) {
  double result = 0;
  INFLATE(static_cast<Int16>(base), static_cast<Int16>(target), amount, unit, 0, result);
  return result;
}

bool Valid_Periods(double p) {
  for (double v : {0.0, 1.0, 2.0, 4.0, 12.0, 24.0, 26.0, 27.0, 52.0, 53.0})
    if (p == v) return true;
  return false;
}

// Sets the rows of a worksheet list ("ws,row,row,...") to 0.
void Clear_Listed_Rows(const std::string& list) {
  size_t at = list.find(',');
  const Int16 ws = static_cast<Int16>(std::stoi(list.substr(0, at)));
  while (at != std::string::npos) {
    const size_t next = list.find(',', at + 1);
    Cell(ws, static_cast<Int16>(std::stoi(list.substr(at + 1, next - at - 1)))) = 0;
    at = next;
  }
}

void Apply(const char* list) {
  const Int16 y = Calc_Year();
  NOT_APPLICABLE_M(list, y, y);
}

// The allowance value and the standard deduction of the column's year and filing status.
double Allowance_Value() { return Inflated(1988, Calc_Year(), 2000, 50); }

// The deduction the withholding takes off the annualized wages; `extra` is the one allowance the
// computations add back (in the years of the percentage-method tables the deduction is their zero
// bracket plus that allowance, so that the tables' own figures result).
void Set_Deduction(double extra) {
  gW4Deduction = 0;
  const int y = Calc_Year();
  const double fs = Cell(1, 1);
  const bool married = fs == 2 || fs == 7;
  for (const auto& t : kPercentageMethod) {
    if (t.year == y && fs != 5 && fs != 6) {
      gW4Deduction = (married ? t.married : t.single) + extra;
      return;
    }
  }
  if (y <= 2017 || y >= 2026 || fs == 5 || fs == 6) {
    if (fs == 5 || fs == 6) return;
    gW4Deduction = Inflated(1987, y, 3000, 50);
    if (married) gW4Deduction *= 2;
    return;
  }
  if (fs == 4) {
    gW4Deduction = Inflated(2017, y, 18000, 100);
  } else {
    gW4Deduction = Inflated(2017, y, 12000, 100);
    if (married) gW4Deduction *= 2;
  }
}

// The tax of an annual amount on the schedule the withholding of the status uses.
struct Withholding_Tax {
  bool single_schedule = false;
  Int16 count = 0;
  Withholding_Tax() {
    const double fs = Cell(1, 1);
    single_schedule = fs == 3 || fs == 4;
    if (single_schedule) {
      Int16 y = Calc_Year();
      BUILD_WITHHOLDING_SCHEDULE(y);
      count = gSchedBracketCount;
    }
  }
  double operator()(double x) const {
    if (single_schedule) {
      double tax = 0;
      Int16 n = count;
      LOOKUP_SING_TAX(x, n, tax);
      return tax;
    }
    gSchedIncome = x;
    SEARCH_SCHED();
    return gSchedTax;
  }
};

// Today's date as the engine's date value.
double Today() {
  const basic::Date_Time t = basic::Now();
  return Date_Value(t.year, t.month, t.day);
}

int Days_Into_Year(int year, int month, int day) {
  static const int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  int d = kBefore[(month - 1) % 12] + day - 1;
  if (month > 2 && year % 4 == 0) d += 1;
  return d;
}

// Steps 4 and 5: the pay periods of one job (rows base to base + 5: withholding to date, periods,
// elapsed, left out, remaining, wages per period). False when the periods are invalid.
bool Pay_Periods(Int16 base, int days) {
  auto r = [&](int k) -> double& { return Cell(185, static_cast<Int16>(base + k)); };
  if (r(0) < 0) {
    r(0) = 0;
    STACK_MESG(kMsgNegativeSetToZero);
  }
  if (r(1) < 0) {
    r(1) = 0;
    STACK_MESG(kMsgNegativePeriods);
  }
  if (r(1) != 0 && !Valid_Periods(r(1))) {
    STACK_MESG(kMsgBadPayPeriods);
    return false;
  }
  const double p = r(1);
  const double d = Calc_Year() % 4 == 0 ? 366 : 365;
  const double e = basic::Int(p * days / d + 0.5001);
  r(2) = FNLESSER(e, p);
  r(3) = FNLESSER(r(3), p - r(2));
  r(3) = basic::Int(r(3) + 0.5001);
  r(4) = FNLESSER(p - (e + r(3)), p);
  r(5) = Z(r(5));
  return true;
}

// Steps 8 and 9 for one job. Rows: periods per year, remaining periods, wages per period; the
// job's block of results from `share` (share, further amount, to withhold, needed, covering
// allowances, change, to claim, additional, own additional, per period, remaining total).
// False when a check ends the column.
bool Job(Int16 periods_row, Int16 remaining_row, Int16 wages_row, Int16 share, double share_amount,
         const char* l_withhold, const char* l_allowances, const char* l_additional) {
  auto r = [](int row) -> double& { return Cell(185, static_cast<Int16>(row)); };
  r(share) = share_amount;
  r(share + 2) = r(share + 1) + r(share);
  const double w = RA(r(wages_row) * r(remaining_row));
  double n = r(share + 2);
  if (w < r(share + 2) && r(periods_row) > 0 && r(wages_row) > 0) {
    STACK_MESG(kMsgWagesShort);
    n = w;
  }
  if (r(remaining_row) > 0 && r(wages_row) > 0) {
    double wages = r(wages_row), periods = r(periods_row);
    r(share + 3) = RA(n / r(remaining_row));
    double needed = r(share + 3);
    r(share + 4) = Calc_Allowances(wages, needed, periods);
    r(share + 6) = RA(r(share + 5) + r(share + 4));
    double covering = r(share + 4), claimed = r(share + 6);
    const double a = CALC_PERIODIC_WITHHOLDING_AMOUNTS(wages, covering, periods);
    const double b = CALC_PERIODIC_WITHHOLDING_AMOUNTS(wages, claimed, periods);
    r(share + 7) = FNLESSER(Z(n / r(remaining_row) - a), r(wages_row) - a);
    if (r(share + 7) < 1) r(share + 7) = RA(r(share + 7));
    r(share + 9) = FNLESSER(b + r(share + 7) + r(share + 8), r(wages_row));
    r(share + 10) = RA(r(remaining_row) * r(share + 9));
  } else {
    for (int k : {3, 4, 6, 7, 9, 10}) r(share + k) = basic::NotApplicableMark;
  }
  if (r(share + 2) < 0) {
    STACK_MESG(kMsgNegativeToWithhold);
    Apply(l_withhold);
    return false;
  }
  if (r(share + 6) < 0) {
    STACK_MESG(kMsgNegativeAllowances);
    Apply(l_allowances);
    return false;
  }
  if (RA(r(share + 7)) + r(share + 8) < 0) {
    STACK_MESG(kMsgNegativeAdditional);
    Apply(l_additional);
    return false;
  }
  return true;
}

void W4_Column() {
  const int y = Calc_Year();
  const Int16 c = gCalcColumn;
  auto r = [](int row) -> double& { return Cell(185, static_cast<Int16>(row)); };
  // 1. The as-of date: an entered date of the year stands; one the step wrote follows the day.
  const double entered = r(1);
  const bool own = gW4DateWritten(c) != 0 && entered == gW4DateWritten(c);
  if (basic::Int(entered) != y || entered <= 0 || own) {
    const basic::Date_Time now = basic::Now();
    if (y == now.year) r(1) = Today();
    else if (y > now.year) r(1) = y + 0.0101;
    else r(1) = y + 0.1231;
    gW4DateWritten(c) = r(1);
  } else {
    gW4DateWritten(c) = 0;
  }
  int month = FNMM1(r(1)), day = FNDD1(r(1));
  if (month < 1 || month > 12 || day < 1 || day > 31) {
    month = 1;
    day = 1;
  }
  const int days = Days_Into_Year(y, month, day);
  if (month == 1 && day == 1 && (r(4) != 0 || r(12) != 0)) STACK_MESG(kMsgWithholdingToDateOnJan1);
  // 2.
  const double fs = Cell(1, 1);
  if (fs == 5 || fs == 6 || y < gW4Year) {
    Apply(kListAll);
    return;
  }
  // 3.
  Clear_Listed_Rows(kListAll);
  // 4-5.
  if (!Pay_Periods(4, days)) {
    Apply(kListAll);
    return;
  }
  if (!Pay_Periods(12, days)) {
    Apply(kListSpousePeriods);
    return;
  }
  // 6. The tax after credits.
  double t = Addem("23,3,4,5,6,7,8,9,10,11") + Slot(30) + Cell(23, 12) - Slot(28) + Cell(23, 1) +
             Cell(23, 2) + Slot(31);
  t = t - RA(Cell(10, 36)) - Cell(10, 35) - Cell(10, 34) - Cell(10, 31) - Cell(10, 32) - Cell(10, 33) -
      RA(Cell(10, 38)) - RA(Cell(10, 40)) - RA(Cell(10, 37)) - RA(Cell(10, 39));
  r(19) = t;
  // 7. Payments.
  if (Is_Fed(10, 28)) {
    r(20) = Cell(32, 47) - Cell(32, 17) + Cell(10, 29);
    if (Cell(32, 18) != 0) STACK_MESG(kMsgPaymentsFromPenaltyWs);
  } else {
    // Payments other than the wage withholding: none from row 28 while the wages worksheet's
    // withholding stands in its place (as worksheet 32's row 17 is left out above).
    const bool from_wages_ws = Withholding_From_Wages_Ws();
    r(20) = Cell(10, 29) + (from_wages_ws ? 0 : Cell(10, 28));
    if (!from_wages_ws && Cell(10, 28) != 0) STACK_MESG(kMsgPaymentsFromCreditsWs);
  }
  if (r(20) < 0) {
    r(20) = 0;
    STACK_MESG(kMsgNegativeSetToZero);
  }
  r(21) = Z(r(19) - r(20));
  r(22) = r(4) + r(12);
  r(23) = Z(r(21) - r(22));
  // 8-9. The two jobs share the balance by their wages per pay period.
  const double both = r(9) + r(17);
  const double tp_share = both != 0 ? RA(Z(r(9) * r(23) / both)) : RA(Z(r(23)) * 0.5);
  if (!Job(5, 8, 9, 26, tp_share, kListTpToWithhold, kListTpAllowances, kListTpAdditional)) return;
  const double sp_share = both != 0 ? RA(Z(r(17) * r(23) / both)) : RA(Z(r(23) * 0.5));
  if (!Job(13, 16, 17, 39, sp_share, kListSpToWithhold, kListSpAllowances, kListSpAdditional)) return;
  // 10. Totals.
  r(51) = RA(r(4) + r(12) + r(20) + r(36) + r(49));
  r(52) = RA(r(19) - r(51));
}

}  // namespace

void LOOKUP_SING_TAX(double& x, Int16& count, double& tax) {
  double rate = 0;
  tax = Schedule_Tax(gWithholdingSchedules, 0, count, x, rate);
}

Int32 Calc_Allowances(double& wages, double& needed, double& periods) {
  basic::RoutineScope scope("kvcalcs5.Calc_Allowances");
  return Trap(Int32{0}, [&]() -> Int32 {
    const double v = Allowance_Value();
    const double s = periods;
    const double f = s * needed;
    const double g = s != 0 ? basic::CLng(Round_Place(basic::CLng(v) / s, 1) * s) : 0.0;
    Set_Deduction(g);
    const Withholding_Tax tax;
    const double o = Z(wages * s - gW4Deduction + g);
    const Int32 k = (s != 0 && g != 0) ? basic::CLng(Z(std::ceil(o / g) - 1)) : 0;
    for (Int32 i = 0; i <= k; ++i)
      if (tax(o - i * g) <= f) return i;
    return k + 1;
  });
}

double CALC_PERIODIC_WITHHOLDING_AMOUNTS(double& wages, double& allowances, double& periods) {
  basic::RoutineScope scope("kvcalcs5.CALC_PERIODIC_WITHHOLDING_AMOUNTS");
  return Trap(0.0, [&]() -> double {
    const double v = Allowance_Value();
    const double s = periods;
    if (s == 0) return 0;
    const double a = Round_Place(v / s, 1) * s;
    Set_Deduction(a);
    const Withholding_Tax tax;
    const double o = Z(wages * s - gW4Deduction + a);
    const double x = o - a * allowances;
    return tax(x) / s;
  });
}

void Calc_W4() {
  basic::RoutineScope scope("kvcalcs5.Calc_W4");
  Trap_Void([&] {
    for (gCaseLoop = 1; gCaseLoop <= gNumCases; ++gCaseLoop) {
      Int16 from = static_cast<Int16>((gCaseLoop - 1) * gNumYears + 1);
      Int16 to = static_cast<Int16>(gCaseLoop * gNumYears);
      VERIFY_COLUMNS(from, to);
      for (Int16 c = from; c <= to; ++c) {
        gCalcColumn = c;
        W4_Column();
      }
    }
  });
}
