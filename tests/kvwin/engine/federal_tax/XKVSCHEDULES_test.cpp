// The federal rate schedule lists, their reader, the per-column schedules built from them and the
// tax read from a schedule, against the IRS tax rate schedules of 2013, 2016, 2017 and 2018.

#include <cmath>
#include <sstream>

#include "rates_fixture.h"

namespace {

std::vector<std::string> Fields_Of(const std::string& literal) {
  std::vector<std::string> out;
  std::string f;
  std::stringstream in(literal);
  while (std::getline(in, f, ',')) out.push_back(f);
  return out;
}

using ScheduleReader = RatesTest;

TEST_F(ScheduleReader, SelectorsReadFieldByField) {
  Int16 sel = 37;
  Set_Sched_Data_Index(sel);
  std::vector<std::string> got;
  std::string f;
  for (int i = 0; i < 17; ++i) {
    Get_Sched_Data(f);
    got.push_back(f);
  }
  EXPECT_EQ(got[0], "8");
  EXPECT_EQ(got[1], "0");
  EXPECT_EQ(got[2], "0");
  EXPECT_EQ(got[3], "9525");
  EXPECT_EQ(got[4], "10");
  EXPECT_EQ(got[16], "37");

  sel = 18;
  Set_Sched_Data_Index(sel);
  for (int i = 0; i < 8; ++i) {
    Get_Sched_Data(f);
    got.push_back(f);
  }
  EXPECT_EQ(got[got.size() - 2], "61650");
  EXPECT_EQ(got.back(), "23900");

  // Selecting the same entry again starts over.
  Set_Sched_Data_Index(sel);
  Get_Sched_Data(f);
  EXPECT_EQ(f, "43150");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ScheduleReader, ReadingPastTheLastFieldIsReportedWithTheReadersContext) {
  Int16 sel = 6;  // "3,0,0,17850,15,0,28,": seven fields
  Set_Sched_Data_Index(sel);
  std::string f;
  for (int i = 0; i < 7; ++i) Get_Sched_Data(f);
  EXPECT_EQ(f, "28");
  EXPECT_TRUE(boxes_.empty());
  Get_Sched_Data(f);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("XKVSCHEDULES.Get_Sched_Data"), std::string::npos) << boxes_[0];

  // An empty entry fails the same way.
  Reset_Error_Reporter();
  auto& h = Error_Reporter_Hooks();
  h.show_box = [this](const std::string&, const std::string& text) { boxes_.push_back(text); };
  h.emergency_save = h.shut_down = [] {};
  h.end_program = [](int) {};
  sel = 45;
  Set_Sched_Data_Index(sel);
  Get_Sched_Data(f);
  EXPECT_EQ(boxes_.size(), 2u);
}

// The literal table is filled once, by the start-up: building a schedule never fills it.
TEST_F(ScheduleReader, OnlyTheStartUpFillsTheLiteralTable) {
  gFedSchedLists.Erase();
  Plan(2018, 1);
  Build();
  EXPECT_TRUE(gFedSchedLists(36).empty());
  Initialize_Fed_Brackets();
  EXPECT_EQ(gFedSchedLists(36), "8,0,0,9525,10,38700,12,82500,22,157500,24,200000,32,500000,35,0,37,");
}

// A run-time error in the tax steps is reported with the routine's own context: the module's name
// in lower case without the leading X, a point and the routine.
TEST_F(ScheduleReader, TaxStepErrorsReportTheirRoutine) {
  struct Case { void (*step)(); const char* context; };
  const Case cases[] = {
      {[] { double i = 1000, t = 0, r = 0, c = 0; CALC_REG_TAX(i, t, r, c); }, "kvcalcs2.CALC_REG_TAX"},
      {[] { SCHED_OR_TABLE(); }, "kvcalcs2.SCHED_OR_TABLE"},
      {[] { TAXES_CALCS(); }, "kvcalcs.TAXES_CALCS"},
  };
  for (const auto& k : cases) {
    SetUp();
    boxes_.clear();
    Plan(2018, 1);
    gCalcColumn = 45;  // beyond every per-column table
    k.step();
    ASSERT_FALSE(boxes_.empty()) << k.context;
    EXPECT_NE(boxes_[0].find(std::string("Code 9: Subscript out of range on line ")), std::string::npos);
    EXPECT_NE(boxes_[0].find(std::string(" ") + k.context + "."), std::string::npos) << boxes_[0];
  }
}

// The 40 rate schedule literals as the schedules of their years publish them (brackets by their
// upper limit and rate in percent; entries 17, 18 and 35 the thresholds by filing status).
const char* const kPublishedLiterals[] = {
      "16,2300,0,3400,11,4400,12,6500,14,8500,15,10800,16,12900,18,15000,20,18200,23,23500,26,28800,30,34100,34,41500,38,55300,42,81800,48,0,50,",  // 0
      "6,0,0,1800,11,16800,15,27000,28,54000,35,0,38.5,",  // 1
      "6,0,0,3000,11,28000,15,45000,28,90000,35,0,38.5,",  // 2
      "6,0,0,2500,11,23000,15,38000,28,80000,35,0,38.5,",  // 3
      "6,0,0,500,11,4700,15,7550,28,15150,35,0,38.5,",  // 4
      "3,0,0,17850,15,0,28,",  // 5
      "3,0,0,29750,15,0,28,",  // 6
      "3,0,0,23900,15,0,28,",  // 7
      "3,0,0,5000,15,0,28,",  // 8
      "4,0,0,19450,15,47050,28,0,31,",  // 9
      "4,0,0,32450,15,78400,28,0,31,",  // 10
      "4,0,0,26050,15,67200,28,0,31,",  // 11
      "4,0,0,3300,15,9900,28,0,31,",  // 12
      "6,0,0,22100,15,53500,28,115000,31,250000,36,0,39.6,",  // 13
      "6,0,0,36900,15,89150,28,140000,31,250000,36,0,39.6,",  // 14
      "6,0,0,29600,15,76400,28,127500,31,250000,36,0,39.6,",  // 15
      "6,0,0,1500,15,3500,28,5500,31,7500,36,0,39.6,",  // 16
      "43150,17850,71900,29750,71900,29750,61650,23900,13000,5000,13000,5000,71900,29750,",  // 17
      "100000,100000,150000,100000,150000,100000,125000,100000,0,0,0,0,150000,100000,",  // 18
      "6,0,0,22100,15,53500,27.5,115000,30.5,250000,35.5,0,39.1,",  // 19
      "6,0,0,36900,15,89150,27.5,140000,30.5,250000,35.5,0,39.1,",  // 20
      "6,0,0,29600,15,76400,27.5,127500,30.5,250000,35.5,0,39.1,",  // 21
      "6,0,0,1500,15,3500,27.5,5500,30.5,7500,35.5,0,39.1,",  // 22
      "7,0,0,12000,10,22100,15,53500,27,115000,30,250000,35,0,38.6,",  // 23
      "7,0,0,12000,10,36900,15,89150,27,140000,30,250000,35,0,38.6,",  // 24
      "7,0,0,10000,10,29600,15,76400,27,127500,30,250000,35,0,38.6,",  // 25
      "6,0,0,1500,15,3500,27,5500,30,7500,35,0,38.6,",  // 26
      "7,0,0,14000,10,22100,15,53500,25,115000,28,250000,33,0,35,",  // 27
      "7,0,0,14000,10,22100,15,89150,25,140000,28,250000,33,0,35,",  // 28
      "7,0,0,10000,10,29600,15,76400,25,127500,28,250000,33,0,35,",  // 29
      "6,0,0,1500,15,3500,25,5500,28,7500,33,0,35,",  // 30
      "8,0,0,14000,10,22100,15,53500,25,115000,28,250000,33,400000,35,0,39.6,",  // 31
      "8,0,0,14000,10,22100,15,89150,25,140000,28,250000,33,450000,35,0,39.6,",  // 32
      "8,0,0,10000,10,29600,15,76400,25,127500,28,250000,33,425000,35,0,39.6,",  // 33
      "6,0,0,1500,15,3500,25,5500,28,7500,33,0,39.6,",  // 34
      "250000,250000,300000,300000,300000,300000,275000,275000,0,0,0,0,300000,300000,",  // 35
      "8,0,0,9525,10,38700,12,82500,22,157500,24,200000,32,500000,35,0,37,",  // 36
      "8,0,0,19050,10,77400,12,165000,22,315000,24,400000,32,600000,35,0,37,",  // 37
      "8,0,0,13600,10,51800,12,82500,22,157500,24,200000,32,500000,35,0,37,",  // 38
      "5,0,0,2550,10,9150,24,12500,35,0,37,",  // 39
};

// Every entry read through the reader gives the literal's fields in order, and a schedule list
// holds exactly its count of pairs.
TEST_F(ScheduleReader, TableHoldsTheLiteralsAndEachListItsCountOfPairs) {
  for (int e = 0; e <= 50; ++e) {
    if (e > 39) {
      EXPECT_TRUE(gFedSchedLists(e).empty()) << e;
      continue;
    }
    const std::string literal = kPublishedLiterals[e];
    EXPECT_EQ(gFedSchedLists(e), literal) << e;
    const auto fields = Fields_Of(literal);
    Int16 sel = static_cast<Int16>(e + 1);
    Set_Sched_Data_Index(sel);
    for (size_t i = 0; i < fields.size(); ++i) {
      std::string f;
      Get_Sched_Data(f);
      ASSERT_EQ(f, fields[i]) << "entry " << e << " field " << i;
    }
    const bool pairs = e == 17 || e == 18 || e == 35;
    if (pairs) {
      EXPECT_EQ(fields.size(), 14u) << e;
    } else {
      const int n = std::stoi(fields[0]);
      EXPECT_EQ(fields.size(), static_cast<size_t>(1 + 2 * n)) << e;
    }
  }
  EXPECT_TRUE(boxes_.empty());
}

// In the years whose lists are not indexed the built table is the published schedule, bracket by
// bracket: upper limit, rate and the tax at the bracket's lower limit (2018 Form 1040 instructions,
// Schedules X, Y-1 and Z; 2018 Form 1041 instructions; 1993, 1988 and 1987 Schedule X).
TEST_F(ScheduleReader, UnindexedYearsBuildThePublishedSchedules) {
  struct Bracket { double limit, rate, constant; };
  struct Case { int year; double status; std::vector<Bracket> brackets; };
  const Case cases[] = {
      {2018, 1, {{0, 0, 0}, {9525, .10, 0}, {38700, .12, 952.5}, {82500, .22, 4453.5}, {157500, .24, 14089.5},
                 {200000, .32, 32089.5}, {500000, .35, 45689.5}, {0, .37, 150689.5}}},
      {2018, 2, {{0, 0, 0}, {19050, .10, 0}, {77400, .12, 1905}, {165000, .22, 8907}, {315000, .24, 28179},
                 {400000, .32, 64179}, {600000, .35, 91379}, {0, .37, 161379}}},
      {2018, 4, {{0, 0, 0}, {13600, .10, 0}, {51800, .12, 1360}, {82500, .22, 5944}, {157500, .24, 12698},
                 {200000, .32, 30698}, {500000, .35, 44298}, {0, .37, 149298}}},
      {2018, 5, {{0, 0, 0}, {2550, .10, 0}, {9150, .24, 255}, {12500, .35, 1839}, {0, .37, 3011.5}}},
      {1993, 1, {{0, 0, 0}, {22100, .15, 0}, {53500, .28, 3315}, {115000, .31, 12107}, {250000, .36, 31172},
                 {0, .396, 79772}}},
      {1988, 1, {{0, 0, 0}, {17850, .15, 0}, {0, .28, 2677.5}}},
      {1987, 1, {{0, 0, 0}, {1800, .11, 0}, {16800, .15, 198}, {27000, .28, 2448}, {54000, .35, 5304},
                 {0, .385, 14754}}},
  };
  for (const auto& k : cases) {
    Plan(k.year, k.status);
    Build();
    const int n = static_cast<int>(k.brackets.size());
    ASSERT_EQ(gFedSchedCount(1), n) << k.year << " " << k.status;
    EXPECT_EQ(gSchedBracketCount, n);
    for (int b = 1; b <= n; ++b) {
      const Bracket& x = k.brackets[static_cast<size_t>(b - 1)];
      EXPECT_EQ(gFedSchedules(1, b, 1), x.limit) << k.year << " " << k.status << " bracket " << b;
      EXPECT_DOUBLE_EQ(gFedSchedules(1, b, 2), x.rate) << k.year << " " << k.status << " bracket " << b;
      EXPECT_NEAR(gFedSchedules(1, b, 3), x.constant, 1e-9) << k.year << " " << k.status << " bracket " << b;
    }
  }
}

TEST_F(ScheduleReader, BuilderRulesOfTheEarlyYears) {
  // 1987 Single: the bottom-of-bracket taxes and the tax on 20000.
  Plan(1987, 1);
  Build();
  const double field3[] = {0, 0, 198, 2448, 5304, 14754};
  for (int b = 1; b <= 6; ++b) EXPECT_DOUBLE_EQ(gFedSchedules(1, b, 3), field3[b - 1]) << b;
  double rate = 0;
  EXPECT_DOUBLE_EQ(Schedule_Tax(gFedSchedules, 1, gFedSchedCount(1), 20000, rate), 3344);
  EXPECT_DOUBLE_EQ(rate, 28);
  EXPECT_DOUBLE_EQ(Schedule_Tax(gFedSchedules, 1, gFedSchedCount(1), 0, rate), 0);
  EXPECT_DOUBLE_EQ(Schedule_Tax(gFedSchedules, 1, gFedSchedCount(1), -500, rate), 0);

  // 1987 Separate: the Joint limits halved.
  Plan(1987, 3);
  Build();
  const double sep[] = {0, 1500, 14000, 22500, 45000, 0};
  for (int b = 1; b <= 6; ++b) EXPECT_DOUBLE_EQ(gFedSchedules(1, b, 1), sep[b - 1]) << b;
  EXPECT_DOUBLE_EQ(gFedSchedules(1, 6, 2), 0.385);
  EXPECT_DOUBLE_EQ(gPhaseoutBase(1), 0);  // no thresholds before 1988

  // 1988 thresholds, Single and Separate; 1991 Joint not indexed.
  Plan(1988, 1);
  Build();
  EXPECT_DOUBLE_EQ(gPhaseoutBase(1), 43150);
  EXPECT_DOUBLE_EQ(gPhaseoutBase2(1), 17850);
  Plan(1988, 3);
  Build();
  EXPECT_DOUBLE_EQ(gPhaseoutBase(1), 35950);
  EXPECT_DOUBLE_EQ(gPhaseoutBase2(1), 29750);
  Plan(1991, 2);
  Build();
  EXPECT_DOUBLE_EQ(gPhaseoutBase(1), 150000);
  EXPECT_DOUBLE_EQ(gPhaseoutBase2(1), 100000);

  // 2002 Single: bracket 2 is half the Joint 12000, unindexed; 2003 Joint: bracket 2 unindexed,
  // bracket 3 twice the indexed Single 22100.
  Plan(2002, 1);
  Build();
  EXPECT_DOUBLE_EQ(gFedSchedules(1, 2, 1), 6000);
  Plan(2003, 2);
  Build();
  EXPECT_DOUBLE_EQ(gFedSchedules(1, 2, 1), 14000);
  double single_22100 = 0;
  INFLATE(1992, 2003, 22100, 50, 0, single_22100);
  EXPECT_DOUBLE_EQ(gFedSchedules(1, 3, 1), 2 * single_22100);
  EXPECT_DOUBLE_EQ(gFedSchedules(1, 3, 1), 56800);  // the published 2003 Joint 15 percent top

  // The 1986 lump-sum schedule: every limit times 1.079112588 to the nearest 10, no count stored.
  Plan(1987, 1);
  gFedSchedCount(1) = 6;
  Int16 y = 1986;
  double single = 1;
  gSchedColumn = 1;
  gLumpScheduleMode = kScheduleModeLump;
  BUILD_SCHEDULES(gLumpSchedule1986, y, single);
  gLumpScheduleMode = 0;
  EXPECT_EQ(gSchedBracketCount, 16);
  EXPECT_EQ(gLumpSchedCount(1), 0);
  EXPECT_DOUBLE_EQ(gLumpSchedule1986(1, 1, 1), 2480);  // 2300 * 1.079112588 = 2481.96
  EXPECT_DOUBLE_EQ(gLumpSchedule1986(1, 16, 2), 0.5);
}

TEST_F(ScheduleReader, SideBuildsLeaveThePlanColumnsCompanionsAlone) {
  Plan(2018, 2);
  Build();
  const Int16 count = gFedSchedCount(1);
  const double base = gPhaseoutBase(1), base2 = gPhaseoutBase2(1);
  const double limit3 = gFedSchedules(1, 3, 1);

  // A lump-sum build of the column's Single schedule.
  Int16 y = 2018;
  double single = 1;
  gSchedColumn = 1;
  gLumpScheduleMode = kScheduleModeLump;
  BUILD_SCHEDULES(gSingleSchedules, y, single);
  gLumpScheduleMode = 0;
  EXPECT_EQ(gFedSchedCount(1), count);
  EXPECT_EQ(gPhaseoutBase(1), base);
  EXPECT_EQ(gPhaseoutBase2(1), base2);
  EXPECT_EQ(gLumpSchedCount(1), 8);
  EXPECT_DOUBLE_EQ(gSingleSchedules(1, 3, 1), 38700);

  // A withholding build of another year: its own table, whatever gSchedColumn holds.
  gSchedColumn = 1;
  Int16 y2 = 2017;
  BUILD_WITHHOLDING_SCHEDULE(y2);
  EXPECT_EQ(gSchedColumn, 1);
  EXPECT_EQ(gLumpScheduleMode, 0);
  EXPECT_EQ(gFedSchedCount(1), count);
  EXPECT_EQ(gPhaseoutBase(1), base);
  EXPECT_EQ(gPhaseoutBase2(1), base2);
  EXPECT_EQ(gFedSchedules(1, 3, 1), limit3);
  EXPECT_DOUBLE_EQ(gSingleSchedules(1, 3, 1), 38700);
  EXPECT_EQ(gSchedBracketCount, 8);
  EXPECT_DOUBLE_EQ(gWithholdingSchedules(0, 3, 1), 37950);  // 2017 Single 15 percent top
}

TEST_F(ScheduleReader, SchedBuildBuildsEveryColumnAndRemembersItsStatus) {
  Plan(2016, 4, 3);
  At(1, 1, 2) = 2;
  At(1, 1, 3) = 1;
  gRebuildSchedules = 1;
  SCHED_BUILD();
  EXPECT_EQ(gRebuildSchedules, 0);
  EXPECT_EQ(gSchedColumn, 4);
  EXPECT_EQ(gSchedFilingStatusUsed(1), 4);
  EXPECT_EQ(gSchedFilingStatusUsed(2), 2);
  EXPECT_EQ(gSchedFilingStatusUsed(3), 1);
  EXPECT_DOUBLE_EQ(gFedSchedules(2, 8, 2), 0.396);  // 2017 Joint
  EXPECT_DOUBLE_EQ(gFedSchedules(3, 2, 1), 9525);   // 2018 Single
  EXPECT_DOUBLE_EQ(gFedSchedules(3, 8, 2), 0.37);
}

// ---- the IRS tax rate schedules -------------------------------------------------------------------

struct Published {
  int year;
  double status;
  std::vector<double> tops;   // the upper limits of the brackets with a rate above 0
  std::vector<double> rates;  // in percent, one more than tops
};

// The IRS tax rate schedules (Rev. Proc. 2013-15, 2015-53, 2016-55, 2018-18 as amended).
const Published kPublished[] = {
    {2013, 1, {8925, 36250, 87850, 183250, 398350, 400000}, {10, 15, 25, 28, 33, 35, 39.6}},
    {2013, 2, {17850, 72500, 146400, 223050, 398350, 450000}, {10, 15, 25, 28, 33, 35, 39.6}},
    {2013, 3, {8925, 36250, 73200, 111525, 199175, 225000}, {10, 15, 25, 28, 33, 35, 39.6}},
    {2013, 4, {12750, 48600, 125450, 203150, 398350, 425000}, {10, 15, 25, 28, 33, 35, 39.6}},
    {2013, 5, {2450, 5700, 8750, 11950}, {15, 25, 28, 33, 39.6}},
    {2013, 6, {2450, 5700, 8750, 11950}, {15, 25, 28, 33, 39.6}},
    {2013, 7, {17850, 72500, 146400, 223050, 398350, 450000}, {10, 15, 25, 28, 33, 35, 39.6}},
    {2016, 1, {9275, 37650, 91150, 190150, 413350, 415050}, {10, 15, 25, 28, 33, 35, 39.6}},
    {2016, 2, {18550, 75300, 151900, 231450, 413350, 466950}, {10, 15, 25, 28, 33, 35, 39.6}},
    {2016, 3, {9275, 37650, 75950, 115725, 206675, 233475}, {10, 15, 25, 28, 33, 35, 39.6}},
    {2016, 4, {13250, 50400, 130150, 210800, 413350, 441000}, {10, 15, 25, 28, 33, 35, 39.6}},
    {2016, 5, {2550, 5950, 9050, 12400}, {15, 25, 28, 33, 39.6}},
    {2016, 7, {18550, 75300, 151900, 231450, 413350, 466950}, {10, 15, 25, 28, 33, 35, 39.6}},
    {2017, 1, {9325, 37950, 91900, 191650, 416700, 418400}, {10, 15, 25, 28, 33, 35, 39.6}},
    {2017, 2, {18650, 75900, 153100, 233350, 416700, 470700}, {10, 15, 25, 28, 33, 35, 39.6}},
    {2017, 3, {9325, 37950, 76550, 116675, 208350, 235350}, {10, 15, 25, 28, 33, 35, 39.6}},
    {2017, 4, {13350, 50800, 131200, 212500, 416700, 444550}, {10, 15, 25, 28, 33, 35, 39.6}},
    {2017, 5, {2550, 6000, 9150, 12500}, {15, 25, 28, 33, 39.6}},
    {2017, 7, {18650, 75900, 153100, 233350, 416700, 470700}, {10, 15, 25, 28, 33, 35, 39.6}},
    {2018, 1, {9525, 38700, 82500, 157500, 200000, 500000}, {10, 12, 22, 24, 32, 35, 37}},
    {2018, 2, {19050, 77400, 165000, 315000, 400000, 600000}, {10, 12, 22, 24, 32, 35, 37}},
    {2018, 3, {9525, 38700, 82500, 157500, 200000, 300000}, {10, 12, 22, 24, 32, 35, 37}},
    {2018, 4, {13600, 51800, 82500, 157500, 200000, 500000}, {10, 12, 22, 24, 32, 35, 37}},
    {2018, 6, {2550, 9150, 12500}, {10, 24, 35, 37}},
    {2018, 7, {19050, 77400, 165000, 315000, 400000, 600000}, {10, 12, 22, 24, 32, 35, 37}},
};

// The tax of the published schedule: the rates applied band by band.
double Published_Tax(const Published& p, double income) {
  double tax = 0, below = 0;
  for (size_t k = 0; k < p.rates.size(); ++k) {
    const double top = k < p.tops.size() ? p.tops[k] : 1e300;
    if (income <= below) break;
    tax += (std::min(income, top) - below) * p.rates[k] / 100;
    below = top;
  }
  return tax;
}

TEST_F(ScheduleReader, TaxOfEveryFilingStatusAgreesWithThePublishedSchedules) {
  for (const auto& p : kPublished) {
    Plan(p.year, p.status);
    Build();
    const int n = gFedSchedCount(1);
    ASSERT_EQ(n, static_cast<int>(p.rates.size()) + 1) << p.year << " status " << p.status;
    for (size_t k = 0; k < p.tops.size(); ++k)
      EXPECT_DOUBLE_EQ(gFedSchedules(1, static_cast<int>(k) + 2, 1), p.tops[k])
          << p.year << " status " << p.status << " bracket " << k + 2;
    // Incomes inside every bracket, at the limits and above the top.
    std::vector<double> incomes = {0, 1, 5000.5};
    for (double top : p.tops) {
      incomes.push_back(top);
      incomes.push_back(top + 0.01);
      incomes.push_back(top + 1234.56);
    }
    incomes.push_back(1000000);
    for (double x : incomes) {
      double rate = 0;
      const double tax = Schedule_Tax(gFedSchedules, 1, static_cast<Int16>(n), x, rate);
      EXPECT_NEAR(tax, Published_Tax(p, x), 0.005) << p.year << " status " << p.status << " income " << x;
    }
  }
}

TEST_F(ScheduleReader, RegularTaxOfAColumnIsTheScheduleTaxInWholeDollars) {
  struct Case { int year; double status, income, tax, rate; };
  // 2017 Single over 191650: 46643.75 + 33 percent; 2018 Joint over 600000: 161379 + 37 percent;
  // 2013 Head over 203150: 47621 + 33 percent; 2018 Estate over 12500: 3011.50 + 37 percent;
  // 2018 Separate over 300000: 80689.50 + 37 percent. Halves round up.
  const Case cases[] = {{2017, 1, 200000, 49399, 33},  {2018, 2, 650000, 179879, 37},
                        {2013, 4, 250000, 63082, 33},  {2018, 6, 20000, 5787, 37},
                        {2018, 3, 310000, 84390, 37}};
  for (const auto& k : cases) {
    Plan(k.year, k.status);
    Build();
    double income = k.income, tax = 0, rate = 0, addition = 0;
    CALC_REG_TAX(income, tax, rate, addition);
    EXPECT_DOUBLE_EQ(tax, k.tax) << k.year << " " << k.status;
    EXPECT_DOUBLE_EQ(rate, k.rate) << k.year << " " << k.status;
  }
}

TEST_F(ScheduleReader, ThresholdsOf2013To2017AgreeWithThePublishedAmounts) {
  // The exemption phase-out thresholds; the itemized limitation threshold is not halved for
  // Separate here (the limitation halves it itself). 2016: Rev. Proc. 2015-53.
  struct Case { int year; double status, first, second; };
  const Case cases[] = {{2013, 1, 250000, 250000}, {2013, 3, 150000, 300000}, {2013, 4, 275000, 275000},
                        {2016, 1, 259400, 259400}, {2016, 2, 311300, 311300}, {2016, 3, 155650, 311300},
                        {2016, 4, 285350, 285350}, {2017, 1, 261500, 261500}, {2017, 2, 313800, 313800}, {2017, 3, 156900, 313800},
                        {2017, 4, 287650, 287650}, {2017, 5, 0, 0}};
  for (const auto& k : cases) {
    Plan(k.year, k.status);
    Build();
    EXPECT_DOUBLE_EQ(gPhaseoutBase(1), k.first) << k.year << " " << k.status;
    EXPECT_DOUBLE_EQ(gPhaseoutBase2(1), k.second) << k.year << " " << k.status;
  }
}

}  // namespace
