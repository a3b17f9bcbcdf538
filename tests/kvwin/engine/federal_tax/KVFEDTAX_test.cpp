// The federal tax of a column: the alternative minimum tax exemption and its phase-out through a
// whole recalculation from worksheet entries, the medical adjustment of the minimum tax, the tax
// table and the rate schedule, the 2001 rate reduction, the date helpers, the minimum tax credit
// ledger with its carryforwards, the net tax with the credits and the law lists of the exemption.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kvwin/engine/driver/KVINCOME.h"
#include "kvwin/engine/driver/KVRECALC.h"
#include "kvwin/engine/driver/XCALCDATA.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVCALCS5.h"
#include "kvwin/engine/driver/XKVSTEPS.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"
#include "kvwin/engine/federal_tax/KVFEDTAX_uses.h"
#include "kvwin/engine/federal_tax/XKVCALCS2.h"
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

namespace {

using basic::NotApplicableMark;

class FederalTax : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Cell_Store();
    Reset_Plan_Assumptions();
    Init_Engine_State();
    Initialize_Fed_Brackets();  // as the start-up does
    Reset_Income_State();
    Reset_Engine_Step_Hooks();
    Reset_Recalc_State();
    Reset_Federal_Tax_State();
    gPlanTouched = basic::True;
    gCurrentWorksheet = 1;
    gInflationRate = 0;
    for (Int16 ws = 1; ws <= 190; ++ws) gWorksheetRowCount(ws) = 60;
    gSchedFilingStatusUsed.Erase();
    gRebuildSchedules = 0;
    // The constants the engine entry sets, for the steps called on their own.
    gRoundHalf = 0.500001;
    gMoneyUnit = 1;
    gNewestYear = 2018;
    gCpiAdjustPercent = 1.770066597;
  }
  void TearDown() override { Reset_Engine_Step_Hooks(); }

  // A plan of one case of `years` years from first_year, every column of the filing status.
  void Plan(Int16 years, Int16 first_year, double status) {
    gNumCases = 1;
    gNumYears = years;
    gFirstYear = first_year;
    Set_Column_Numbering();
    gSavedCases = 1;
    gSavedYears = years;
    gMultiYearPlan = years > 1 ? basic::True : 0;
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      Put(1, 1, c, status);
      Put(1, 2, c, status == 2 ? 2 : 1);
    }
  }
  // Wages of worksheet 9 feed [3,1].
  void Wages(Int16 col, double amount) {
    gRowTypes(1, 3) = rtFed;
    gRowTypes(3, 1) = rtFed;
    Put(9, 1, col, amount);
  }
  // The rate schedules of every column, and column col made the one calculated.
  void Schedules_For(Int16 col) {
    SCHED_BUILD();
    gCalcColumn = col;
    gFromColumn = 1;
    gToColumn = gColumnCount;
  }
  static void Put(Int16 ws, Int16 row, Int16 col, double v) { Put_Cell_Value(ws, row, col, v); }
  static double At(Int16 ws, Int16 row, Int16 col) { return gCellValues(ws, row, col); }
  static bool Queued(Int16 code) {
    for (Int16 i = 1; i <= 10; ++i)
      if (gCalcMessages(i) == code) return true;
    return false;
  }
  static double Tax_Of(double income, double* rate = nullptr) {
    double tax = 0, r = 0, child = 0;
    CALC_REG_TAX(income, tax, r, child);
    if (rate) *rate = r;
    return tax;
  }
};

// ---- the minimum tax through a whole recalculation ----------------------------------------------

TEST_F(FederalTax, AmtExemptionAndPhaseOutMatchThePublishedAmounts) {
  // A standard-deduction filer whose only minimum tax item is an entered preference: the AMT
  // income is the AGI plus the preference. 2017: 54,300 single / 84,500 joint, phase-out from
  // 120,700 / 160,900; 2018: 70,300 / 109,400, from 500,000 / 1,000,000; 25 cents per dollar.
  struct Case {
    Int16 year;
    double status, wages, preference;
    double unreduced, allowed;
  } cases[] = {
      {2017, 1, 100000, 0, 54300, 54300},
      {2017, 1, 120700, 0, 54300, 54300},       // at the threshold: nothing phased out
      {2017, 1, 200000, 30000, 54300, 26975},   // 230,000: 54,300 - 27,325
      {2017, 1, 300000, 100000, 54300, 0},      // beyond the end of the phase-out
      {2017, 2, 150000, 0, 84500, 84500},
      {2017, 2, 300000, 40000, 84500, 39725},   // 340,000: 84,500 - 44,775
      {2018, 1, 400000, 0, 70300, 70300},
      {2018, 1, 550000, 50000, 70300, 45300},   // 600,000: 70,300 - 25,000
      {2018, 2, 900000, 0, 109400, 109400},
      {2018, 2, 1000000, 100000, 109400, 84400},
  };
  for (const auto& k : cases) {
    SetUp();
    Plan(1, k.year, k.status);
    Wages(1, k.wages);
    Put(11, 22, 1, k.preference);
    Run_Calculation();
    const std::string label = std::to_string(k.year) + " status " + std::to_string(int(k.status)) +
                              " wages " + std::to_string(int(k.wages));
    EXPECT_EQ(At(11, 41, 1), k.wages + k.preference) << label;
    EXPECT_EQ(At(11, 42, 1), k.unreduced) << label;
    EXPECT_EQ(At(11, 45, 1), k.allowed) << label;
    EXPECT_EQ(At(11, 46, 1), k.wages + k.preference - k.allowed) << label;
    EXPECT_EQ(Slot(23, 1), (k.allowed < k.unreduced && k.allowed > 0) ? 0.25 : 0) << label;
  }
}

TEST_F(FederalTax, AlternativeMinimumTaxOfA2017SingleColumn) {
  Plan(1, 2017, 1);
  Wages(1, 200000);
  Put(11, 22, 1, 30000);
  Run_Calculation();
  // Taxable income 200,000 - 6,350 - 4,050 = 189,600: 18,713.75 + 28 % of 97,700.
  EXPECT_EQ(At(1, 10, 1), 189600);
  EXPECT_EQ(Slot(5, 1), 46070);
  // AMT base 203,025: 26 % of 187,800 (175,000 indexed from 2011) and 28 % of the rest.
  EXPECT_EQ(At(11, 47, 1), 53091);
  EXPECT_EQ(At(1, 17, 1), 53091);
  EXPECT_EQ(Slot(31, 1), 53091 - 46070);
  EXPECT_EQ(At(11, 56, 1), 53091 - 46070);
  // The AMT marginal rate is raised by the phase-out: 28 % x 1.25.
  EXPECT_DOUBLE_EQ(Slot(27, 1), 35);
  // The net tax carries the AMT; the minimum tax credit pass sees the same AMT.
  EXPECT_EQ(Slot(16, 1), 53091);
  EXPECT_EQ(At(14, 15, 1), 53091 - 46070);
  EXPECT_EQ(At(14, 17, 1), 53091 - 46070);
  EXPECT_EQ(At(14, 18, 1), 0);
  EXPECT_EQ(At(1, 21, 1), 53091);
}

// The charitable steps get the worksheets' own cells: the regular total with conservation is
// worksheet 13 row 37 and the minimum tax one worksheet 40 row 44, each the total allowed when no
// conservation contribution is entered; the conservation rows of worksheet 40 keep their values.
TEST_F(FederalTax, CharitableTotalsLandInTheirOwnRows) {
  Plan(1, 2018, 1);
  Wages(1, 100000);
  gRowTypes(7, 9) = rtFed;
  gRowTypes(11, 16) = rtFed;
  Put(13, 9, 1, 1000);  // fifty-percent class
  Put(13, 22, 1, 500);  // twenty-percent class, copied into worksheet 40 row 26
  Run_Calculation();
  EXPECT_EQ(At(40, 26, 1), 500);
  for (Int16 r : {35, 36, 37, 41, 42, 43}) EXPECT_EQ(At(40, r, 1), 0) << r;
  EXPECT_EQ(At(40, 44, 1), At(40, 31, 1));
  EXPECT_EQ(At(13, 37, 1), At(13, 26, 1));
  EXPECT_EQ(At(7, 9, 1), At(13, 37, 1));
}

TEST_F(FederalTax, AmtMedicalFloorIsSevenAndAHalfPercentIn2017And2018) {
  // Itemized medical expenses of 30,000 on AGI 100,000 (regular floor 7.5 %: deduction 22,500);
  // an AGI-based preference of 10,000 makes the AMT AGI 110,000. In 2017 and 2018 the AMT floor
  // is the regular one, 7.5 %: 22,500 - (30,000 - 8,250) = 750. Before, it was 10 %:
  // 22,500 - (30,000 - 11,000) = 3,500 for a filer with the 7.5 % regular floor.
  struct Case {
    Int16 year;
    double adjustment;
  } cases[] = {{2016, 3500}, {2017, 750}, {2018, 750}};
  for (const auto& k : cases) {
    SetUp();
    Plan(1, k.year, 1);
    Wages(1, 100000);
    gRowTypes(1, 7) = rtFed;
    Put(7, 1, 1, 2);  // 65 or older: the 7.5 % regular floor of 2013-2016
    Put(7, 2, 1, 30000);
    Put(7, 18, 1, 10000);
    Put(85, 1, 1, 2);
    Put(11, 22, 1, 10000);
    Run_Calculation();
    EXPECT_EQ(At(7, 4, 1), 22500) << k.year;
    EXPECT_EQ(At(11, 7, 1), k.adjustment) << k.year;
  }
  // Without AGI-based items the 2017 medical adjustment is 0; 2012 keeps the 2.5 % difference.
  SetUp();
  Plan(1, 2012, 1);
  Wages(1, 100000);
  gRowTypes(1, 7) = rtFed;
  Put(7, 2, 1, 30000);
  Put(7, 18, 1, 10000);
  Run_Calculation();
  EXPECT_EQ(At(11, 7, 1), 2500);
  SetUp();
  Plan(1, 2017, 1);
  Wages(1, 100000);
  gRowTypes(1, 7) = rtFed;
  Put(7, 2, 1, 30000);
  Put(7, 18, 1, 10000);
  Run_Calculation();
  EXPECT_EQ(At(11, 7, 1), 0);
}

TEST_F(FederalTax, SeparateFilerOwesTheAddBackOnceTheExemptionIsGone) {
  Plan(1, 2017, 3);
  Schedules_For(1);
  // 2017 Separate: exemption 27,150 (78,750 indexed and halved), threshold 80,450.
  double amti = 100000, exemption = 0;
  ALT_MIN_EX(amti, exemption, Cell(1, 1));
  EXPECT_EQ(Slot(29, 1), 42250);
  EXPECT_EQ(exemption, 42250 - Round_Amount(0.25 * (100000 - 80450)));
  EXPECT_EQ(gAmtExPhaseRate, 0.25);
  // Past the end of the phase-out (80,450 + 4 x 42,250 = 249,450) the exemption turns negative.
  amti = 269450;
  ALT_MIN_EX(amti, exemption, Cell(1, 1));
  EXPECT_EQ(exemption, -5000);
  EXPECT_EQ(gAmtExPhaseRate, 0.25);
  // ... never beyond the exemption itself.
  amti = 900000;
  ALT_MIN_EX(amti, exemption, Cell(1, 1));
  EXPECT_EQ(exemption, -42250);
  EXPECT_EQ(gAmtExPhaseRate, 0);
}

TEST_F(FederalTax, TentativeMinimumTaxRatesByYear) {
  struct Case {
    Int16 year;
    double status, base, tmt, rate;
  } cases[] = {
      {1990, 1, 100000, 21000, 21},
      {1992, 1, 100000, 24000, 24},
      {2012, 1, 100000, 26000, 26},
      {2012, 1, 200000, 175000 * 0.26 + 25000 * 0.28, 28.000000000000004},
      {2017, 1, 187800, 48828, 26},
      {2018, 1, 200000, Round_Amount(191100 * 0.26 + 8900 * 0.28), 28.000000000000004},
      // 2013 Separate: half of 175,000 indexed (179,500), not 87,500 indexed.
      {2013, 3, 89750, Round_Amount(89750 * 0.26), 26},
      {2013, 3, 100000, Round_Amount(89750 * 0.26 + 10250 * 0.28), 28.000000000000004},
      {2017, 1, -5000, 0, 26},
  };
  for (const auto& k : cases) {
    SetUp();
    Plan(1, k.year, k.status);
    Schedules_For(1);
    double base = k.base, tmt = -1, rate = -1;
    CALC_TMT(base, tmt, rate);
    EXPECT_EQ(tmt, k.tmt) << k.year << " " << k.base;
    EXPECT_EQ(rate, k.rate) << k.year << " " << k.base;
    EXPECT_GE(base, 0);
  }
}

TEST_F(FederalTax, ExemptionListsReadEndToEnd) {
  // Every exemption and threshold amount of every year and filing status, as the law lists hold
  // them, for the years without indexing; the indexed years from their base amounts.
  struct Case {
    Int16 year;
    std::vector<double> amounts;  // filing statuses 1-7
  } cases[] = {
      {1992, {30000, 40000, 20000, 30000, 20000, 20000, 40000}},
      {1993, {33750, 45000, 22500, 33750, 22500, 22500, 45000}},
      {2001, {35750, 49000, 24500, 35750, 22500, 22500, 49000}},
      {2003, {40250, 58000, 29000, 40250, 22500, 22500, 58000}},
      {2006, {42500, 62550, 31275, 42500, 22500, 22500, 62550}},
      {2007, {44350, 66250, 33125, 44350, 22500, 22500, 66250}},
      {2008, {46200, 69950, 34975, 46200, 22500, 22500, 69950}},
      {2009, {46700, 70950, 35475, 46700, 22500, 22500, 70950}},
      {2010, {47450, 72450, 36225, 47450, 22500, 22500, 72450}},
      {2011, {48450, 74450, 37225, 48450, 22500, 22500, 74450}},
      {2012, {50600, 78750, 39375, 50600, 22500, 22500, 78750}},
      {2017, {54300, 84500, 42250, 54300, 24100, 24100, 84500}},
      {2018, {70300, 109400, 54700, 70300, 24600, 24600, 109400}},
  };
  for (const auto& k : cases) {
    for (int s = 1; s <= 7; ++s) {
      SetUp();
      Plan(1, k.year, s);
      Schedules_For(1);
      double amti = 0, exemption = 0, status = s;
      ALT_MIN_EX(amti, exemption, status);
      EXPECT_EQ(exemption, k.amounts[s - 1]) << k.year << " status " << s;
    }
  }
}

TEST_F(FederalTax, StateModesAndThresholdListsReadToTheirEnd) {
  // Qualifying widow(er), the last amount of every list: the state lists, the three threshold
  // lists, each 4,000 above its threshold (1,000 of exemption phased out).
  struct Case {
    Int16 year;
    Int16* mode;
    double amti, exemption;
  } cases[] = {
      {1998, &gAmtExStateCpiList, 214725 + 4000, 57260 - 1000},
      {2005, &gAmtExStateList2005, 150000 + 4000, 60000 - 1000},
      {2010, nullptr, 150000 + 4000, 72450 - 1000},
      {2018, nullptr, 1000000 + 4000, 109400 - 1000},
  };
  for (const auto& k : cases) {
    SetUp();
    Plan(1, k.year, 7);
    Schedules_For(1);
    if (k.mode) *k.mode = 1;
    double amti = k.amti, exemption = 0, status = 7;
    ALT_MIN_EX(amti, exemption, status);
    if (k.mode) *k.mode = 0;
    EXPECT_EQ(exemption, k.exemption) << k.year;
  }
}

// ---- regular tax ----------------------------------------------------------------------------------

TEST_F(FederalTax, TaxTableBandsAndTheRateSchedule) {
  struct Case {
    Int16 year;
    double status, income, tax, rate;
  } cases[] = {
      {2017, 1, 4, 0, 0},
      {2017, 1, 10, 1, 10},
      {2017, 1, 20, 2, 10},
      {2017, 1, 26, 4, 10},        // midpoint 37.50 taxed through the schedule
      {2017, 1, 3000, 303, 10},    // midpoint 3,025 in the 50-dollar bands
      {2017, 1, 2999, 299, 10},    // midpoint 2,987.50 in the 25-dollar bands
      {2017, 1, 99999, 20975, 28}, // the last band of the table: midpoint 99,975
      {2017, 1, 100000, 20982, 28},// the schedule from 100,000
      {2017, 5, 1000, 150, 15},    // trusts never use the table
      // 2018, the newest year of law, from its tax table (2018 Form 1040 instructions, Single).
      {2018, 1, 26, 4, 10},        // "25-50": 4
      {2018, 1, 9525, 953, 10},    // "9,500-9,550": 953; the midpoint 9,525 is the 10 % limit
      {2018, 1, 9526, 953, 10},
      {2018, 1, 9550, 959, 12},    // "9,550-9,600": 959
      {2018, 1, 13000, 1373, 12},  // "13,000-13,050": 1,373 (the schedule gives 1,370)
      {2018, 1, 99999, 18284, 24}, // "99,950-100,000": 18,284
      {2018, 1, 100000, 18290, 24},// the schedule from 100,000
      {2019, 1, 26, 3, 10},        // projected years: the schedule
      {1991, 2, 60000, 12380, 28}, // 1991 and earlier: the table only below 50,000
      {1992, 2, 60000, 12153, 28}, // 1992 on: below 100,000; midpoint 60,025
      {1987, 1, 20, 2, 11},        // the 1987 first bands
      {1995, 1, 20, 3, 15},        // the 1988-2001 first bands
  };
  for (const auto& k : cases) {
    SetUp();
    Plan(1, k.year, k.status);
    Schedules_For(1);
    double rate = -1;
    EXPECT_EQ(Tax_Of(k.income, &rate), k.tax) << k.year << " " << k.income;
    EXPECT_EQ(rate, k.rate) << k.year << " " << k.income;
    EXPECT_EQ(gUsingTaxTable, 0);
  }
}

TEST_F(FederalTax, RateReductionOf2001) {
  Plan(1, 2001, 1);
  Schedules_For(1);
  // Table tax 754 (15 % of the midpoint 5,025) is not above the single limit 900: a third comes
  // off, and the marginal rate is 10.
  double rate = 0;
  EXPECT_EQ(Tax_Of(5000, &rate), 754 - 251);
  EXPECT_EQ(rate, 10);
  EXPECT_EQ(gBracketRate, 10);
  // Above the limit the single reduction of 300 comes off (schedule tax 25,152).
  EXPECT_EQ(Tax_Of(100000, &rate), 25152 - 300);
  EXPECT_EQ(rate, 31);  // 30.5 percent, rounded like every marginal rate
  // A dependent ([21,3] = 2) gets no reduction.
  Put(21, 3, 1, 2);
  EXPECT_EQ(Tax_Of(100000), 25152);
  // Qualifying widow(er): the last pair of the list, limit 1,800 and reduction 600 (schedule tax
  // 15% of 45,200 and 27.5 % of 54,800).
  SetUp();
  Plan(1, 2001, 7);
  Schedules_For(1);
  EXPECT_EQ(Tax_Of(100000), 6780 + 15070 - 600);
}

TEST_F(FederalTax, ChildUnearnedIncomeAtTheTrustBracketsIn2018) {
  // A child with 11,050 of interest, taxable income 10,000: the brackets start from the earned
  // part 1,050 plus the trust thresholds 2,550 / 9,150 / 12,500.
  Plan(1, 2018, 1);
  Schedules_For(1);
  Cell(21, 9) = 2;
  Cell(1, 6) = 11050;
  Cell(1, 10) = 10000;
  Slot(25) = 1050;
  double rate = 0;
  EXPECT_DOUBLE_EQ(Tax_Of(10000, &rate), 0.10 * 3600 + 0.24 * (10000 - 3600));
  EXPECT_EQ(rate, 24);
  // Any amount taxed on the same brackets.
  EXPECT_DOUBLE_EQ(Tax_Of(20000, &rate), 0.10 * 3600 + 0.24 * 6600 + 0.35 * 3350 + 0.37 * 6450);
  EXPECT_EQ(rate, 37);
}

TEST_F(FederalTax, CapitalGainMethodIsNotUsedIn1988To1990) {
  Plan(1, 1989, 1);
  Schedules_For(1);
  Cell(1, 10) = 200000;
  Slot(1) = 50000;
  Slot(8) = 999;
  ALT_CG_TAX();
  EXPECT_EQ(Slot(8), 0);
  EXPECT_EQ(gCgApplied(1), 0);
  // 2017 with only qualified dividends: the method applies.
  SetUp();
  Plan(1, 2017, 1);
  Schedules_For(1);
  Cell(1, 10) = 50000;
  Slot(114) = 2000;
  ALT_CG_TAX();
  EXPECT_EQ(gCgApplied(1), 1);
  // 2017 with taxable income 0: it does not, and [93,17] shows 0.
  Cell(1, 10) = -100;
  ALT_CG_TAX();
  EXPECT_EQ(gCgApplied(1), 0);
  EXPECT_EQ(Cell(93, 17), 0);
}

// ---- date helpers -----------------------------------------------------------------------------------

TEST(FederalTaxDates, DayNumbersMonthsAndDays) {
  struct Span {
    double later, earlier, days;
  } spans[] = {
      {2017.0301, 2017.0228, 1},   {2016.0301, 2016.0228, 2}, {2018.0101, 2017.0101, 365},
      {2017.0101, 2016.0101, 366}, {2017.1231, 2017.0101, 364}, {2100.0301, 2100.0228, 2},
      {2017.0415, 2017.0115, 90},  {2018.0115, 2017.1215, 31},
  };
  for (const auto& s : spans) EXPECT_EQ(FNDAYS1(s.later) - FNDAYS1(s.earlier), s.days) << s.later;
  struct Parts {
    double date;
    Int16 month, day;
  } parts[] = {{2017.1231, 12, 31}, {2017.0115, 1, 15}, {2017.0415, 4, 15}, {2019.1001, 10, 1},
               {2016.0229, 2, 29}};
  for (const auto& p : parts) {
    EXPECT_EQ(FNMM1(p.date), p.month) << p.date;
    EXPECT_EQ(FNDD1(p.date), p.day) << p.date;
  }
  EXPECT_EQ(FNFRAC(-1.25), 0.75);
}

// ---- minimum tax credit --------------------------------------------------------------------------------

TEST_F(FederalTax, MinimumTaxCreditIsUsedOldestFirstAndCarriedForward) {
  Plan(2, 2016, 1);
  Schedules_For(1);
  // Carryforwards by age (row 22 the oldest), this year's AMT 500 of which 200 in the credit pass.
  Cell(14, 19) = 4000;
  Cell(14, 20) = 3000;
  Cell(14, 21) = 2000;
  Cell(14, 22) = 1000;
  Cell(14, 23) = 10000;
  Cell(14, 24) = NotApplicableMark;
  Cell(14, 15) = 500;
  Cell(14, 17) = 200;
  Slot(40) = 3500;  // credit allowed against the tax
  MIN_TAX_CR();
  EXPECT_EQ(Cell(14, 18), 300);  // credit generated
  EXPECT_EQ(Cell(14, 40), 0);    // rows 21 + 22 used up
  EXPECT_EQ(Cell(14, 43), 2500); // 500 taken from row 20
  EXPECT_EQ(Cell(14, 46), 4000); // row 19 untouched
  EXPECT_EQ(Cell(14, 48), 2500 + 4000 + 300);
  EXPECT_EQ(Cell(10, 34), 0);    // no refundable part in 2016
  // The next year sees this year's credit as its newest carryforward.
  EXPECT_EQ(At(14, 19, 2), 300);
  EXPECT_EQ(At(14, 20, 2), 4000);
  EXPECT_EQ(At(14, 21, 2), 2500);
  EXPECT_EQ(At(14, 22, 2), 0);
  // The last column of the range carries nothing further.
  gCalcColumn = 2;
  Cell(14, 15) = 0;
  Cell(14, 17) = 0;
  Slot(40) = 0;
  MIN_TAX_CR();
  EXPECT_EQ(Cell(14, 48), 300 + 4000 + 2500);
}

TEST_F(FederalTax, RefundableMinimumTaxCreditOf2007To2012) {
  struct Case {
    Int16 year;
    double status, refundable;
  } cases[] = {{2007, 1, 6000}, {2009, 1, 15000}, {2013, 1, 0}, {2009, 5, 0}};
  for (const auto& k : cases) {
    SetUp();
    Plan(1, k.year, k.status);
    Schedules_For(1);
    Cell(14, 22) = 30000;
    Cell(14, 23) = 30000;
    MIN_TAX_CR();
    EXPECT_EQ(Cell(14, 36), k.refundable) << k.year;
    EXPECT_EQ(Cell(10, 34), k.refundable) << k.year;
    EXPECT_EQ(Cell(14, 29), k.year == 2007 ? 5000 : k.year <= 2012 && k.status != 5 ? NotApplicableMark : 0)
        << k.year;
  }
}

// ---- net tax with credits --------------------------------------------------------------------------------

TEST_F(FederalTax, NetTaxWithPersonalAndBusinessCredits) {
  // 2017 Single, wages 50,000: taxable income 39,600, table tax 5,645 (midpoint 39,625); no
  // minimum tax.
  constexpr double kTax = 5645;
  struct Case {
    double personal, business, net, allowed;
  } cases[] = {
      {1000, 0, kTax - 1000, 1000},
      {8000, 0, 0, kTax},      // personal credits beyond the tax: net 0, the credits capped
      {1000, 10000, 0, kTax},  // business credits take what the personal credits leave
      {0, 0, kTax, 0},
  };
  for (const auto& k : cases) {
    SetUp();
    Plan(1, 2017, 1);
    Wages(1, 50000);
    Put(10, 11, 1, k.personal);
    Put(10, 22, 1, k.business);
    Run_Calculation();
    EXPECT_EQ(Slot(5, 1), kTax);
    EXPECT_EQ(Slot(31, 1), 0);
    EXPECT_EQ(Slot(16, 1), k.net) << k.personal << " " << k.business;
    EXPECT_EQ(Slot(28, 1), k.allowed) << k.personal << " " << k.business;
    EXPECT_EQ(Slot(57, 1), std::min(k.business, kTax - std::min(k.personal, kTax)));
    EXPECT_EQ(At(1, 21, 1), k.net);
  }
}

TEST_F(FederalTax, InstallmentAmountsOutsideTheirYearsAreClearedWithAMessage) {
  Plan(1, 1996, 1);
  Schedules_For(1);
  Cell(87, 12) = 700;
  Cell(10, 30) = 50;
  TOT_REF_CR();
  EXPECT_EQ(Cell(87, 12), 0);
  EXPECT_EQ(Cell(10, 30), 0);
  EXPECT_TRUE(Queued(kMsgInstallmentOutsideYears));
  EXPECT_TRUE(Queued(kMsgRow30OutsideYears));
}

TEST_F(FederalTax, AMakingWorkPayCreditTypedInItsYearsIsKept) {
  // The credit of 2009 and 2010 (IRC 36A) typed on the credits worksheet without its own worksheet
  // in use stays the preparer's amount; in any other year there is no such credit.
  for (const int year : {2009, 2010, 2012}) {
    SCOPED_TRACE(year);
    SetUp();
    Plan(1, year, 1);
    Wages(1, 50000);
    Put(10, 33, 1, 400);
    Run_Calculation();
    EXPECT_EQ(At(10, 33, 1), year <= 2010 ? 400 : 0);
  }
}

TEST_F(FederalTax, CarryforwardsBefore1988AreClearedOncePerRow) {
  Plan(1, 1987, 1);
  Wages(1, 30000);
  Put(14, 20, 1, 500);
  Run_Calculation();
  EXPECT_EQ(At(14, 20, 1), 0);
  EXPECT_TRUE(Queued(kMsgCarryforwardBefore1988));
}

}  // namespace

#include <filesystem>
#include <fstream>
#include <set>

namespace {

// Every message the federal tax steps queue has its text in the message sources.
TEST(FederalTaxMessages, EveryQueuedMessageHasAText) {
  std::set<int> defined;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(KV_TEST_SOURCE_DIR) + "/data/messages")) {
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("=== ", 0) == 0) defined.insert(std::stoi(line.substr(4)));
  }
  const int queued[] = {kMsgCarryforwardBefore1988, kMsgInstallmentOutsideYears, kMsgInstallmentNegative,
                        kMsgRow30OutsideYears, -kMsgAmtInvIntNotFed, kMsgAmtNotSettled};
  for (int n : queued) EXPECT_TRUE(defined.count(n)) << "message " << n;
}

}  // namespace
