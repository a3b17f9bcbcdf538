// Per-column federal rate schedules.

#include "kvwin/engine/federal_tax/XKVLUMP.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <string>

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_tax/XKVSCHEDULES.h"

namespace {
constexpr long kCols = kEngineLastColumn;
Schedule_Table Empty_Table() { return Schedule_Table{{0, kCols}, {0, 19}, {0, 3}}; }
}  // namespace

Schedule_Table gFedSchedules = Empty_Table();
KV_WORKING_STATE(gFedSchedules);
Schedule_Table gSingleSchedules = Empty_Table();
KV_WORKING_STATE(gSingleSchedules);
Schedule_Table gLumpSchedule1986 = Empty_Table();
KV_WORKING_STATE(gLumpSchedule1986);
Schedule_Table gLumpSchedule1987 = Empty_Table();
KV_WORKING_STATE(gLumpSchedule1987);
Schedule_Table gWithholdingSchedules = Empty_Table();
KV_WORKING_STATE(gWithholdingSchedules);

basic::Array1<Int16> gFedSchedCount{{0, kCols}};
KV_WORKING_STATE(gFedSchedCount);
basic::Array1<double> gPhaseoutBase{{0, kCols}};
KV_WORKING_STATE(gPhaseoutBase);
basic::Array1<double> gPhaseoutBase2{{0, kCols}};
KV_WORKING_STATE(gPhaseoutBase2);
basic::Array1<Int16> gLumpSchedCount{{0, kCols}};
KV_WORKING_STATE(gLumpSchedCount);
basic::Array1<double> gLumpPhaseoutBase{{0, kCols}};
KV_WORKING_STATE(gLumpPhaseoutBase);
basic::Array1<double> gLumpPhaseoutBase2{{0, kCols}};
KV_WORKING_STATE(gLumpPhaseoutBase2);
basic::Array1<Int16> gWithholdingSchedCount{{0, kCols}};
KV_WORKING_STATE(gWithholdingSchedCount);
basic::Array1<double> gWithholdingPhaseoutBase{{0, kCols}};
KV_WORKING_STATE(gWithholdingPhaseoutBase);
basic::Array1<double> gWithholdingPhaseoutBase2{{0, kCols}};
KV_WORKING_STATE(gWithholdingPhaseoutBase2);
basic::Array1<Int16> gSchedFilingStatusUsed{{0, kCols}};
KV_WORKING_STATE(gSchedFilingStatusUsed);

Int16 gSchedBracketCount = 0;
KV_WORKING_STATE(gSchedBracketCount);
Int16 gLumpScheduleMode = 0;
KV_WORKING_STATE(gLumpScheduleMode);
Int16 gSchedBracket = 0;
KV_WORKING_STATE(gSchedBracket);
Int16 gInflateBaseYear = 0;
KV_WORKING_STATE(gInflateBaseYear);

void Reset_Schedule_Tables() {
  for (Schedule_Table* t : {&gFedSchedules, &gSingleSchedules, &gLumpSchedule1986, &gLumpSchedule1987,
                            &gWithholdingSchedules})
    t->Erase();
  gFedSchedCount.Erase();
  gPhaseoutBase.Erase();
  gPhaseoutBase2.Erase();
  gLumpSchedCount.Erase();
  gLumpPhaseoutBase.Erase();
  gLumpPhaseoutBase2.Erase();
  gWithholdingSchedCount.Erase();
  gWithholdingPhaseoutBase.Erase();
  gWithholdingPhaseoutBase2.Erase();
  gSchedFilingStatusUsed.Erase();
  gSchedBracketCount = gLumpScheduleMode = gSchedBracket = gInflateBaseYear = 0;
}

double FNINFLATE86(const double& amount) {
  basic::RoutineScope scope("kvlump.FNINFLATE86");
  return basic::Int(amount * 1.079112588 / 10 + 0.5) * 10;
}

namespace {

bool Trust_Or_Estate(double s) { return s == 5 || s == 6; }

// The entry (0-based) of the schedule literal of the year and filing status.
int Schedule_Entry(int y, double s) {
  // Columns: Single, Head, Trust or Estate, the rest (Joint, Separate, Qual-Wid).
  auto pick = [&](int single, int head, int trust, int joint) {
    if (s == 1) return single;
    if (s == 4) return head;
    if (Trust_Or_Estate(s)) return trust;
    return joint;
  };
  if (y == 1987) return pick(1, 3, 4, 2);
  if (y < 1987) return pick(0, 7, 8, 6);
  if (y <= 1990) return pick(5, 7, 8, 6);
  if (y <= 1992) return pick(9, 11, 12, 10);
  if (y <= 2000) return pick(13, 15, 16, 14);
  if (y == 2001) return pick(19, 21, 22, 20);
  if (y == 2002) return pick(23, 25, 26, 24);
  if (y <= 2012) return pick(27, 29, 30, 28);
  if (y >= 2018 && y <= 2025) return pick(36, 38, 39, 37);
  return pick(31, 33, 34, 32);  // 2013-2017 and 2026 on
}

// The base year from which bracket b's limit is indexed; 0 when the literal amount stands.
int Limit_Base_Year(int y, double s, int b) {
  if (y <= 1988) return 0;
  if (y <= 1990) return 1987;
  if (y <= 1992) return 1989;
  if (y == 1993) return 0;
  if (y == 1994) return b <= 3 ? 1992 : 0;
  if (y <= 2001) return b <= 3 ? 1992 : 1993;
  if (y == 2018) return 0;
  if (y >= 2019 && y <= 2025) return 2017;
  // 2002-2017 and 2026 on
  if (Trust_Or_Estate(s)) return b <= 3 ? 1992 : 1993;
  if (y <= 2003) {
    if (b == 2) return 0;
    return b <= 4 ? 1992 : 1993;
  }
  if (y <= 2012) {
    if (b == 2) return 2002;
    return b <= 4 ? 1992 : 1993;
  }
  if (b == 2) return 2002;
  if (b == 3 || b == 4) return 1992;
  if (b == 5 || b == 6) return 1993;
  return 2012;  // brackets 1, 7 and 8
}

double Field_Value() {
  std::string field;
  Get_Sched_Data(field);
  return basic::Val(field);
}

double Indexed(int base, int year, double amount) {
  const Int16 b = static_cast<Int16>(base), y = static_cast<Int16>(year), round_flag = 0;
  const double unit = 50;
  double result = 0;
  INFLATE(b, y, amount, unit, round_flag, result);
  return result;
}

}  // namespace

void BUILD_SCHEDULES(Schedule_Table& T, Int16& year, double& status) {
  basic::RoutineScope scope("kvlump.BUILD_SCHEDULES");
  Trap_Void([&] {
    const int c = gSchedColumn;
    const int y = year;
    const double s = status;
    Int16 selector = static_cast<Int16>(Schedule_Entry(y, s) + 1);
    Set_Sched_Data_Index(selector);
    const Int16 n = basic::CInt(Field_Value());
    gSchedBracketCount = n;
    if (y != 1986) {
      if (gLumpScheduleMode == kScheduleModeLump) gLumpSchedCount(c) = n;
      else if (gLumpScheduleMode == kScheduleModeWithholding) gWithholdingSchedCount(c) = n;
      else gFedSchedCount(c) = n;
    }
    const bool law_2018 = y >= 2018 && y <= 2025;
    for (gSchedBracket = 1; gSchedBracket <= n; ++gSchedBracket) {
      const int b = gSchedBracket;
      T(c, b, 1) = Field_Value();
      T(c, b, 2) = Field_Value() / 100;
      if (y == 1986) {
        T(c, b, 1) = FNINFLATE86(T(c, b, 1));
      } else {
        gInflateBaseYear = static_cast<Int16>(Limit_Base_Year(y, s, b));
        if (gInflateBaseYear != 0) T(c, b, 1) = Indexed(gInflateBaseYear, y, T(c, b, 1));
        // The Joint lists of 2003 on hold the Single amount of bracket 3; Separate halves the Joint
        // limits; the Single lists of 2002 on hold the Joint amount of bracket 2.
        if ((s == 2 || s == 3 || s == 7) && y >= 2003 && !law_2018 && b == 3) T(c, 3, 1) = T(c, 3, 1) * 2;
        if (s == 3) T(c, b, 1) = T(c, b, 1) / 2;
        if (s == 1 && y >= 2002 && !law_2018 && b == 2) T(c, 2, 1) = T(c, 2, 1) / 2;
      }
      if (T(c, b, 1) < 0) T(c, b, 1) = 0;
      if (b != n) {
        if (b == 1) T(c, 2, 3) = T(c, 1, 1) * T(c, 1, 2) + T(c, 1, 3);
        else T(c, b + 1, 3) = (T(c, b, 1) - T(c, b - 1, 1)) * T(c, b, 2) + T(c, b, 3);
      }
    }
    for (int b = 1; b <= n; ++b) T(c, b + 1, 3) = basic::Int(T(c, b + 1, 3) * 100 + 0.5) / 100;

    if (y < 1988) return;
    Int16 pairs = static_cast<Int16>(y <= 1990 ? 18 : y <= 2012 ? 19 : 36);
    Set_Sched_Data_Index(pairs);
    // A status outside 1 to 7 reads no further than the seven pairs the list holds.
    const int wanted = std::clamp<int>(basic::CInt(s), 0, 7);
    double first = 0, second = 0;
    for (int k = 1; k <= wanted; ++k) {
      first = Field_Value();
      second = Field_Value();
    }
    if (y != 1991 && y > 1988) {
      const int base = y <= 1990 ? 1987 : y <= 2012 ? 1990 : 2012;
      first = Indexed(base, y, first);
      second = Indexed(base, y, second);
    }
    if (s == 3) first = first / 2;
    if (gLumpScheduleMode == kScheduleModeLump) {
      gLumpPhaseoutBase(c) = first;
      gLumpPhaseoutBase2(c) = second;
    } else if (gLumpScheduleMode == kScheduleModeWithholding) {
      gWithholdingPhaseoutBase(c) = first;
      gWithholdingPhaseoutBase2(c) = second;
    } else {
      gPhaseoutBase(c) = first;
      gPhaseoutBase2(c) = second;
    }
  });
}

void BUILD_SCHEDULES(Int16& year, double& status) { BUILD_SCHEDULES(gFedSchedules, year, status); }

void BUILD_WITHHOLDING_SCHEDULE(Int16& year) {
  const Int16 saved_column = gSchedColumn, saved_mode = gLumpScheduleMode;
  gSchedColumn = 0;
  gLumpScheduleMode = kScheduleModeWithholding;
  double single = 1;
  BUILD_SCHEDULES(gWithholdingSchedules, year, single);
  gSchedColumn = saved_column;
  gLumpScheduleMode = saved_mode;
}

void SCHED_BUILD() {
  basic::RoutineScope scope("kvlump.SCHED_BUILD");
  Trap_Void([&] {
    for (gSchedColumn = 1; gSchedColumn <= gColumnCount; ++gSchedColumn) {
      Int16 year = gColumnYears(gSchedColumn);
      double status = gCellValues(1, 1, gSchedColumn);
      BUILD_SCHEDULES(gFedSchedules, year, status);
      gSchedFilingStatusUsed(gSchedColumn) = basic::CInt(gCellValues(1, 1, gSchedColumn));
    }
    gRebuildSchedules = 0;
  });
}

double Schedule_Tax(const Schedule_Table& t, Int16 column, Int16 count, double income,
                    double& rate_percent) {
  int b = 1;
  while (b <= count && !(income <= t(column, b, 1))) ++b;
  if (b > count) b = count;
  if (b < 1) {
    rate_percent = 0;
    return 0;
  }
  rate_percent = t(column, b, 2) * 100;
  if (b == 1) return income * t(column, 1, 2) + t(column, 1, 3);
  return (income - t(column, b - 1, 1)) * t(column, b, 2) + t(column, b, 3);
}
