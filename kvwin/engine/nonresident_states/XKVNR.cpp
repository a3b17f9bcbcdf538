// The nonresident state calculation of a column: the driver, its shared routines, the schedule
// lookup and bracket tax of the state's specification slot, and the source income and ratio.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"
#include <cstring>
#include <utility>

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/XKVSHORT.h"
#include "kvwin/engine/new_york_states/KVNYRULES.h"
#include "kvwin/engine/nonresident_states/KVNRFLAGS.h"
#include "kvwin/engine/nonresident_states/KVNRSTEPS.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVWSPATH.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/KVSPECTAB.h"

basic::Int16 gNrStatesChanged = 0;
KV_WORKING_STATE(gNrStatesChanged);
basic::Array1<basic::Int16> gNrFilingStatusSet{{0, 40}};
KV_PLAN_STATE(gNrFilingStatusSet);
basic::Array1<basic::Int16> gNrExemptionsSet{{0, 40}};
KV_PLAN_STATE(gNrExemptionsSet);
Int16 gNrStateIndex = 0;
KV_WORKING_STATE(gNrStateIndex);
double gNrRatio = 0;
KV_WORKING_STATE(gNrRatio);
Int16 gNrCaMinTaxPass = 0;
KV_WORKING_STATE(gNrCaMinTaxPass);
double gNrCaMinTaxCredit = 0;
KV_WORKING_STATE(gNrCaMinTaxCredit);
basic::Array1<Int16> gNrCapGainTaxUsed{{0, 41}};
KV_WORKING_STATE(gNrCapGainTaxUsed);
Int16 gNrAltTaxUsed = 0;
KV_WORKING_STATE(gNrAltTaxUsed);
Int16 gNrSpecColumn = 1;
KV_WORKING_STATE(gNrSpecColumn);
Int16 gNoNrStateColumn = 0;
KV_WORKING_STATE(gNoNrStateColumn);
Int16 gNrSchedIndex = 0;
KV_WORKING_STATE(gNrSchedIndex);
double gSourceTaxpayerWages = 0, gSourceSpouseWages = 0, gSourceTaxpayerSe = 0, gSourceSpouseSe = 0;
KV_WORKING_STATE(gSourceSpouseSe, gSourceSpouseWages, gSourceTaxpayerSe, gSourceTaxpayerWages);

namespace {

using namespace kveng;

constexpr double kTwo = 2.0;

bool Holds_Two(double v) { return std::memcmp(&v, &kTwo, sizeof v) == 0; }
double Row(Int16 r) { return Cell(148, r); }
Int16 Nr_Slot() { return static_cast<Int16>(gNrStateIndex + 2); }
bool Marked(double v) { return v == basic::NotApplicableMark || v == basic::BlankMark; }

void Clear_Failed_Column() {
  CLEAR_NONRES_WORKSHEETS();
  Slot(92) = 0;
}

// 2. The one-time defaults of a multi-nonresident column.
void Column_Defaults(Int16 c) {
  if (gNrFilingStatusSet(c) != -1 && Nr_Uses(148)) {
    if (Nr_Uses(124) && Row(1) == 0 && Cell(1, 1) == 7) {
      Cell(148, 1) = Cell(124, 1);
      gNrFilingStatusSet(c) = -1;
    } else if (Row(1) == 0) {
      double s = Cell(21, 1) != 0 ? Cell(21, 1) : Cell(1, 1);
      if (s == 7) s = 2;
      Cell(148, 1) = s;
      gNrFilingStatusSet(c) = -1;
    }
  }
  if (gNrExemptionsSet(c) != -1 && Nr_Uses(149)) {
    const double n = Cell(1, 2);
    if (Nr_Switch(125, 1) && n > 0 && Calc_Year() >= 1998) {
      const double s = Row(1);
      if (s == 2) {
        Cell(149, 1) = 2;
        Cell(149, 3) = ZIN(n - 2);
        gNrExemptionsSet(c) = -1;
      } else if (s == 1 || s == 3 || s == 4) {
        Cell(149, 1) = 1;
        Cell(149, 3) = ZIN(n - 1);
        gNrExemptionsSet(c) = -1;
      }
    } else if (Nr_Switch(127, 16) && n > 0) {
      Cell(149, 1) = n;
      gNrExemptionsSet(c) = -1;
    }
  }
}

// 5. The first rule of a specification that needs a later tax year, 0 when the year is served.
int Year_Gate_Message() {
  const Int16 y = Calc_Year();
  const bool later = Nr_Switch(125, 10) || Nr_Switch(125, 12) || Nr_Switch(125, 13) || Nr_Switch(125, 26) || Nr_Switch(125, 27) || Nr_Switch(125, 28) ||
                     Nr_Switch(125, 29);
  if ((y >= 2012 || !Nr_Switch(125, 25)) && (y >= 2007 || !later)) return 0;
  if (Nr_Switch(125, 25) && y <= 2011) return -664;
  if (Nr_Switch(125, 26) && y <= 2006) return -335;
  const std::pair<Int16, int> rules[] = {{12, -900}, {10, -775}, {13, -828}, {27, -834}, {28, -841}, {29, -842}};
  for (auto [row, code] : rules)
    if (Nr_Switch(125, row)) return code;
  return 0;
}

// Step 8 and 17.
void Federal_Tax_Deduction() {
  if (Nr_Active(12, 151) || Nr_Active(5, 151) || (!gMultiNonresident && Is_Fed(160, 2)) || Nr_Switch(129, 5)) {
    NR_FED_TAX_FOR_STATE();
  } else {
    Cell(148, 5) = 0;
    Cell(148, 12) = 0;
    ZERO_CELL(Cell(160, 2));
    ZERO_CELL(Cell(152, 9));
  }
}

// The two parts of a state that taxes them separately, each at its own percent (step 25).
double Split_Tax(bool exemption_credits) {
  NR_FIND_SCHED(1, gNrSchedIndex);
  const double p = ZIN(Cell(162, 4));
  double a = 0, b = 0, rate = 0;
  NR_GET_STATE_TAX(gNrSchedIndex, Row(15) - p, a, rate);
  NR_GET_STATE_TAX(gNrSchedIndex, Cell(162, 4), b, rate);
  if (exemption_credits) {
    a -= ZIN(Cell(149, 9) - Cell(149, 14));
    b -= ZIN(Cell(149, 14));
  }
  a = a * Cell(172, 16) / 100;
  b = b * Cell(172, 17) / 100;
  Put_NA(148, 24);
  return Rnd(a + b);
}

}  // namespace

bool Ratio_On_Tax() { return !Nr_Switch(108, 2) && !Nr_Switch(108, 3) && (!Nr_Switch(125, 12) || Calc_Year() < 2007); }

bool Nr_Switch(Int16 worksheet, Int16 row) { return Holds_Two(Cell(worksheet, row, gNrSpecColumn)); }
bool Wisconsin_Source_Gain_Rule() { return Nr_Switch(128, 2) && !Nr_Switch(128, 8) && Nr_Switch(139, 6); }
double Nr_Spec(Int16 worksheet, Int16 row) { return Cell(worksheet, row, gNrSpecColumn); }
bool Nr_Active(Int16 row, Int16 worksheet) { return gMultiNonresident ? Nr_Uses(worksheet) : Is_Fed(148, row); }
void ZERO_CELL(double& cell) {
  basic::RoutineScope scope("KVNR.ZERO_CELL");
  if (!Marked(cell)) cell = 0;
}

void ADD_ACROSS(Int16 worksheet, Int16 first_row, Int16 last_row) {
  basic::RoutineScope scope("kvnr.ADD_ACROSS");
  Trap_Void([&] {
    const Int16 n = gColumnCount;
    for (Int16 r = first_row; r <= last_row; ++r) Cell(worksheet, r, n) = 0;
    for (Int16 r = first_row; r <= last_row; ++r)
      for (Int16 k = 2; k <= n - 1; ++k) {
        const double v = Cell(worksheet, r, k);
        if (!Marked(v)) Cell(worksheet, r, n) += v;
      }
  });
}

void CLEAR_NONRES_WORKSHEETS() {
  basic::RoutineScope scope("kvnr2.CLEAR_NONRES_WORKSHEETS");
  Trap_Void([&] {
    RESTORE("148,103,105,110,142,149,150,151,152,153,154,155,156,157,158,159,160,161,162,163,180,0");
    for (;;) {
      Int16 w = 0;
      READ(w);
      if (w == 0) break;
      if (w == 105 && Cell(105, 2) != 2) continue;
      for (gLoopIndex = 1; gLoopIndex <= gWorksheetRowCount(w); ++gLoopIndex) {
        Int16 t = 0;
        Get_Row_Type(w, gLoopIndex, t);
        if (t == rtCalculated || t == rtFed) Put_Cell_Value(w, gLoopIndex, gCalcColumn, 0.0);
      }
    }
  });
}

// ---- the driver ------------------------------------------------------------------------------------

void NR_STATE_CALCS() {
  basic::RoutineScope scope("kvnr.NR_STATE_CALCS");
  Trap_Void([&] {
    const Int16 c = gCalcColumn;
    const Int16 y = Calc_Year();
    // 1-2.
    gNrStateIndex = 0;
    if (gMultiNonresident) {
      if (c == gColumnCount) {
        ADD_ACROSS(148, 7, 30);
        ADD_ACROSS(103, 7, 10);
        ADD_ACROSS(172, 16, 18);
        for (Int16 r = 9; r <= 16; ++r) Put_NA(148, r);
        Cell(1, 26) = Row(30);
        Cell(48, 24) = Row(30);
        if (Is_Fed(48, 23)) ADD_ACROSS(35, 1, gWorksheetRowCount(35));
        Cell(1, 24) = Cell(35, 17);
        Cell(48, 23) = Cell(35, 17);
        return;
      }
      if (c == 1) return;
      gNrStateIndex = static_cast<Int16>(c - 2);
      Int16 col = c;
      NR_FIND_ST_COL_(col);
      Column_Defaults(c);
    }
    // 3-4.
    Int16 col = c;
    NR_FIND_ST_COL_(col);
    Cell(48, 24) = 0;
    if (gNoNrStateColumn == 1) {
      if (gNrStatesChanged) {
        Queue(kMsgNoNrStateYear);
        gNrStatesChanged = 0;
      }
      Clear_Failed_Column();
      // No tax of an earlier calculation stays on the federal main worksheet either.
      Cell(1, 26) = 0;
      return;
    }
    // 5. A specification that needs a later tax year.
    if (const int code = Year_Gate_Message(); code != 0) {
      Clear_Failed_Column();
      Queue(code);
      Cell(1, 26) = 0;
      gNrStatesChanged = 0;
      return;
    }
    // 6-9. State adjusted gross income.
    Cell(148, 3) = Cell(1, 6);
    if (Nr_Active(4, 150)) {
      NR_STATE_AGI_ADJ();
    } else {
      Cell(148, 4) = 0;
      ZERO_CELL(Cell(160, 13));
    }
    Federal_Tax_Deduction();
    Cell(148, 6) = Row(4) + Row(3) - std::fabs(Row(5));
    // 10. Ratio layout.
    if (Ratio_On_Tax()) {
      if (!gMultiNonresident) {
        gRowTypes(148, 24) = rtPlainInput;
        Int16 ws = 172;
        Activate_Worksheet_Once(ws);
      }
      Put_NA(148, 7);
      Put_NA(148, 8);
      if (!gMultiNonresident) gRowTypes(148, 23) = rtFed;
      NA_To_Zero_Rows(148, {23, 24});
    } else {
      Put_NA(148, 23);
      Put_NA(148, 24);
      gRowTypes(148, 7) = rtFed;
      NA_To_Zero_Rows(148, {7, 8});
    }
    // 11-12. The ratio.
    if (Nr_Switch(125, 2) && y >= 2008) {
      gNrRatio = Cell(1, 6) > 0 ? ZIN(FNROUNDPLACE(Row(6) / Cell(1, 6), Nr_Spec(108, 10))) : 0;
      if (!Nr_Switch(108, 11)) gNrRatio = Min(gNrRatio, 1);
      Cell(148, 8) = gNrRatio * 100;
    }
    if (Nr_Switch(108, 2) || Nr_Switch(108, 3) || Nr_Switch(125, 12)) {
      NR_SOURCE_INCOME();
      CALC_NR_RATIO();
      Cell(148, 8) = gNrRatio * 100;
    }
    // 13-16. Deductions and exemptions.
    if (Nr_Active(9, 118)) {
      NR_STATE_AGI_DEDUCTIONS();
    } else {
      Cell(148, 9) = 0;
    }
    if (Nr_Active(2, 149)) {
      NR_STATE_PERS_EX();
    } else {
      Cell(148, 2) = 0;
      Cell(148, 13) = 0;
      ZERO_CELL(Cell(162, 7));
      Cell(148, 20) = 0;
    }
    if ((Nr_Switch(125, 16) && y >= 2001) || (y == 2001 && Nr_Switch(125, 15)) || (Nr_Switch(125, 17) && y >= 2007) ||
        (Nr_Switch(125, 24) && y >= 2014))
      NR_STATE_PERS_EX();
    if (Nr_Active(10, 152)) {
      NR_STATE_ITEM_DED();
    } else {
      Cell(148, 10) = 0;
    }
    if (Nr_Active(11, 159)) {
      NR_STATE_STD_DED();
    } else {
      Cell(148, 11) = 0;
    }
    // 17-19. Taxable income.
    Federal_Tax_Deduction();
    NR_STATE_TAXABLE();
    Cell(148, 15) = Nr_Switch(108, 2) ? gNrRatio * Row(14) : Row(14);
    // 20-23. The taxes.
    if (!gMultiNonresident || Nr_Uses(161)) NR_MASS_OFFSETS();
    if (Nr_Active(16, 160)) {
      NR_ALT_STATE_BASE();
    } else {
      Cell(148, 16) = 0;
    }
    gNrCapGainTaxUsed(c) = 0;
    NR_STATE_REG_TAX();
    if (Nr_Active(19, 161)) {
      NR_STATE_SUPPL_TAX();
    } else {
      Cell(148, 19) = 0;
      Slot(93) = 0;
    }
    Cell(148, 22) = ZIN(Row(19) + Slot(106) + Row(20) + Row(21));
    // 25. The ratio on the tax.
    if (!Nr_Switch(125, 27) && (Nr_Switch(108, 3) || Nr_Switch(108, 2) || Nr_Switch(125, 12))) {
      Cell(148, 25) = Row(22);
    } else {
      NR_SOURCE_INCOME();
      CALC_NR_RATIO();
      Cell(148, 24) = gNrRatio * 100;
      if (y < 2007 || (!Nr_Switch(125, 10) && !Nr_Switch(125, 29))) {
        if (!Nr_Switch(125, 13) || y < 2007)
          Cell(148, 25) = Rnd(gNrRatio * Row(22));
        else
          Cell(148, 25) = Split_Tax(true);
      } else {
        Cell(148, 25) = Split_Tax(false);
      }
    }
    // 26-28. Credits and minimum tax.
    const bool credits_active = Nr_Active(26, 162);
    if (credits_active) NR_STATE_CREDITS();
    gNrCaMinTaxPass = 0;
    if (Nr_Switch(125, 1)) {
      gNrCaMinTaxPass = 1;
      NR_STATE_MIN_TAX();
      gNrCaMinTaxPass = 0;
    }
    if (Nr_Active(27, 163)) {
      NR_STATE_MIN_TAX();
    } else {
      Cell(148, 27) = 0;
    }
    // 29. The credit limit, once more after the credit for the tax paid to the resident state.
    double k = 0;
    for (Int16 pass = 0;;) {
      k = std::fabs(Row(26));
      if (Nr_Switch(125, 1)) {
        double m;
        if (y > 1988 && y < 1999) {
          m = Min(Rnd(gNrRatio * std::fabs(Row(20))), ZIN(Cell(163, 28) - Cell(163, 27)));
          if (gNrRatio > 0) m = Min(Rnd(m / gNrRatio), std::fabs(Row(20)));
        } else {
          m = Min(std::fabs(Row(20)), Slot(106));
        }
        Cell(148, 20) = -m;
        Cell(148, 22) = ZIN(Row(19) + Slot(106) + Row(20) + Row(21));
        Cell(148, 25) = Rnd(gNrRatio * Row(22));
      }
      double l;
      if (Nr_Switch(140, 3))
        l = Row(25) + Row(27);
      else
        l = Nr_Switch(140, 2) ? ZIN(Row(25) - Cell(163, 27)) : Row(25);
      if (Nr_Switch(125, 1)) {
        const double t = Cell(162, 14);
        const double q = Min(k - t - Cell(162, 13), l);
        gNrCaMinTaxCredit = Min(Cell(162, 13), l - q);
        const double s = Min(Row(25) - q - gNrCaMinTaxCredit, t);
        l = s + q + gNrCaMinTaxCredit;
      }
      if (Nr_Switch(137, 10) && y >= 2006) l += Row(16);
      if (k > l) k = l;
      if (credits_active) Cell(148, 26) = -k;
      if (pass == 0 && Cell(105, 2) == 2 && (Is_Fed(162, 14) || gMultiNonresident)) {
        OTHER_STATE_CREDIT();
        gCalcColumn = c;
        Cell(162, 16) = ZIN(Sum("162,6,7,9,10,11,12,13,14,15"));
        Cell(148, 26) = -Cell(162, 16);
        pass = 1;
        continue;
      }
      break;
    }
    // 30-36. The net tax.
    const double e = Nr_Switch(137, 10) && y >= 1996 ? Row(16) : 0;
    double n = ZIN(Row(27) + Row(25) - k + e);
    if (Nr_Switch(125, 1)) {
      if (y < 2005) {
        Cell(148, 28) = 0;
        Slot(93) = 0;
      } else {
        NR_STATE_SUPPL_TAX();
      }
    }
    Slot(92) = Slot(93) + Slot(92);
    if (y >= 2006 && y <= 2010 && Nr_Switch(125, 16)) {
      const double b = ZIN(Row(16));
      if (b >= n) {
        gNrAltTaxUsed = 0;
      } else {
        n = b;
        gNrAltTaxUsed = 1;
        Slot(92) = gNrAltRate;
      }
    }
    if (y >= 1993 && Nr_Switch(125, 6) && Cell(150, 12) < 5000)
      n = Min(n, Slot(31) + Slot(30) + Cell(23, 12) + Rnd(Cell(23, 6)));
    Cell(148, 30) = n + Row(28) + Row(29);
    if (y <= 1991 && Nr_Switch(125, 4)) Cell(148, 16) = 0;
    // 37-38.
    if (Nr_Switch(125, 1)) NR_CAL_MIN_TAX_CREDIT();
    Cell(48, 24) = Row(30);
    Cell(1, 26) = Row(30);
  });
}

// ---- specification year column and schedules ------------------------------------------------------

void NR_FIND_ST_COL_(Int16& column) {
  basic::RoutineScope scope("kvnr.NR_FIND_ST_COL_");
  gNoNrStateColumn = 0;
  if (gMultiNonresident && gCalcColumn > 1 && gCalcColumn < gColumnCount) {
    gNrSpecColumn = gCalcColumn;
    return;
  }
  const Int16 n = gSpecYears(2), first = gSpecFirstYear(2), year = Column_Year(column);
  if (n == 0) {
    gNoNrStateColumn = 1;
    return;
  }
  for (Int16 i = 1; i <= n; ++i)
    if (first + i - 1 == year) {
      gNrSpecColumn = i;
      return;
    }
  if (first + n - 1 >= year)
    gNoNrStateColumn = 1;
  else
    gNrSpecColumn = n;
}

void NR_FIND_SCHED(Int16 tax_type, Int16& schedule) {
  basic::RoutineScope scope("kvnr.NR_FIND_SCHED");
  Trap_Void([&] {
    schedule = 0;
    Int16 best_year = 0;
    Int16 f = static_cast<Int16>(Row(1));
    if (tax_type == 1 && f == 2) {
      if (Nr_Switch(125, 1))
        f = 1;
      else if (Nr_Switch(124, 2))
        f = 3;
    }
    if (f == 0) return;
    const Int16 s = Nr_Slot(), year = Calc_Year();
    for (gLoopIndex = 1; gLoopIndex <= kSpecSchedules; ++gLoopIndex) {
      const Int16 i = gLoopIndex, code = gSchedFilingStatus(s, i), y = gSchedYear(s, i);
      const bool serves = code == f || (code == 7 && f < 5) || (code == 8 && (f == 2 || f == 4)) ||
                          (code == 9 && (f == 1 || f == 3)) || (code == 10 && (f == 1 || f == 3 || f == 4));
      if (serves && gSchedTaxType(s, i) == tax_type && y <= year && y > best_year) {
        schedule = i;
        best_year = y;
      }
    }
    if (schedule == 0 && tax_type >= 1 && tax_type <= 5) Queue(393 + tax_type);
  });
}

void NR_GET_STATE_TAX(Int16 schedule, double income, double& tax, double& rate) {
  basic::RoutineScope scope("kvnr.NR_GET_STATE_TAX");
  tax = 0;
  rate = 0;
  if (schedule < 1 || schedule > kSpecSchedules || !(income > 0)) return;
  const Int16 s = Nr_Slot();
  const Int16 n = gSchedBracketCounts(s, schedule);
  const auto& br = gSchedBrackets(s);
  for (Int16 b = 1; b <= n; ++b)
    if (!(income > br(schedule, b, 1)) || b == n) {
      NR_CALC_TAX(b, schedule, income, tax, rate);
      return;
    }
}

void NR_CALC_TAX(Int16 bracket, Int16 schedule, double income, double& tax, double& rate) {
  basic::RoutineScope scope("kvnr.NR_CALC_TAX");
  const Int16 s = Nr_Slot();
  const auto& br = gSchedBrackets(s);
  const double previous = bracket == 1 ? 0 : br(schedule, bracket - 1, 1);
  tax = br(schedule, bracket, 2) / 100 * (income - previous) + br(schedule, bracket, 3);
  const bool split = Row(1) == 2 && (Nr_Switch(125, 1) || Nr_Switch(124, 2)) && gSchedTaxType(s, schedule) == 1;
  if (!split) tax = Rnd(tax);
  rate = br(schedule, bracket, 2);
}

// ---- source income and the ratio -------------------------------------------------------------------

void NR_SOURCE_INCOME() {
  basic::RoutineScope scope("kvnr.NR_SOURCE_INCOME");
  Trap_Void([&] {
    // 1. Wages and self-employment income of each spouse.
    const Spouse_Earnings e = Earnings_By_Spouse();
    gSourceTaxpayerWages = e.taxpayer_wages;
    gSourceSpouseWages = e.spouse_wages;
    gSourceTaxpayerSe = e.taxpayer_se;
    gSourceSpouseSe = e.spouse_se;
    // 2-3.
    auto on = [](Int16 r) { return Holds_Two(Cell(103, r)) ? 1.0 : 0.0; };
    Cell(103, 7) = 0;
    Cell(103, 8) = 0;
    Cell(103, 7) = on(2) * gSourceTaxpayerWages + on(3) * gSourceSpouseWages;
    Cell(103, 8) = on(4) * gSourceTaxpayerSe + on(5) * gSourceSpouseSe;
    Cell(103, 10) = Sum("103,7,8,9");
    // The Wisconsin rule: the state-source income takes the capital gain exclusion of the
    // state-source net long-term gain that row 9 holds (row 6), the federal income none.
    if (Wisconsin_Source_Gain_Rule())
      Cell(103, 10) -= Rnd(ZIN(Cell(103, 6)) * Nr_Spec(128, 3) / 100);
    Cell(103, 10) = ZIN(Cell(103, 10));
    // 4.
    if (Ratio_On_Tax())
      Cell(148, 23) = Cell(103, 10);
    else
      Cell(148, 7) = Cell(103, 10);
  });
}

void CALC_NR_RATIO() {
  basic::RoutineScope scope("kvnr.CALC_NR_RATIO");
  Trap_Void([&] {
    const Int16 y = Calc_Year();
    // 1.
    Cell(172, 2) = Cell(103, 10);
    Cell(172, 4) = Cell(172, 3) + Cell(172, 2);
    // 2. The second part of a state that taxes two parts.
    const bool split = y >= 2007 && (Nr_Switch(125, 10) || Nr_Switch(125, 13) || Nr_Switch(125, 29));
    if (!split) {
      Put_NA_Rows(172, {5, 6, 8, 16, 17});
    } else {
      Cell(172, 5) = Holds_Two(Cell(103, 3)) ? gSourceSpouseWages : 0;
      Cell(172, 6) = Holds_Two(Cell(103, 5)) ? gSourceSpouseSe : 0;
      Cell(172, 8) = Sum("172,5,6,7");
    }
    // 3. Total income.
    Cell(172, 11) = 0;
    Cell(172, 12) = 0;
    if (!Nr_Switch(108, 12)) {
      Cell(172, 10) = Row(6);
    } else {
      Cell(172, 11) = Cell(1, 6);
      if (Nr_Switch(108, 13)) Cell(172, 11) = Cell(172, 11) + Cell(3, 27);
      if (Nr_Switch(108, 14)) Cell(172, 12) = Row(4);
      Cell(172, 10) = 0;
    }
    Cell(172, 14) = ZIN(Cell(172, 11) + Cell(172, 10) + Cell(172, 12) + Cell(172, 13));
    const double total = Cell(172, 14), source = Cell(172, 4);
    if (total <= 0) {
      gNrRatio = source > 0 ? 1 : 0;
    } else {
      // 5.
      const double places = Nr_Spec(108, 10);
      gNrRatio = places > 0 ? FNROUNDPLACE(source / total, places) : source / total;
      // The small ratio of a specification that keeps eight places reads the state-source income.
      if (Nr_Switch(125, 3) && Cell(172, 4) / total < 0.01) gNrRatio = FNROUNDPLACE(Cell(172, 4) / total, 8);
      if (split) {
        // 6.
        auto part = [&](double numerator, double denominator) {
          if (!(denominator > 0)) return 0.0;
          double p = numerator / denominator;
          // Rounded like the ratio itself: a specification without decimal places keeps them all.
          if (p > 0.005 && places > 0) p = FNROUNDPLACE(p, places);
          if (!Nr_Switch(108, 11)) p = Min(p, 1);
          return p * 100;
        };
        Cell(172, 16) = part(ZIN(source - Cell(172, 8)), total - Cell(172, 15));
        Cell(172, 17) = part(ZIN(Cell(172, 8)), Cell(172, 15));
        Put_NA(172, 18);
        return;
      }
      // 7.
      Put_NA(172, 16);
      Put_NA(172, 17);
      if (Nr_Switch(125, 9) && y >= 2015) gNrRatio = std::trunc(source / total * 10000) / 10000;
      if (!Nr_Switch(108, 11)) gNrRatio = Min(gNrRatio, 1);
    }
    // 8.
    if (!Nr_Switch(108, 11)) gNrRatio = Min(gNrRatio, 1);
    Cell(172, 18) = gNrRatio * 100;
  });
}
