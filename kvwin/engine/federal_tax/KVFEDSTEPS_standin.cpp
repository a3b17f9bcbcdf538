// Stand-in for the federal tax steps the driver calls, until they are built: each does the least
// its callers rely on.

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_tax/KVFEDSTEPS.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"

// Plain definitions: the real steps take this file's place (delete it, or the step, when they land).
#define KV_STANDIN

KV_STANDIN basic::Array1<Int16> gSchedFilingStatusUsed{{0, kEngineLastColumn}};
KV_STANDIN Int16 gRebuildNySchedules = 0;
KV_STANDIN basic::Array1<Int16> gFarmAveragingUsed{{0, kEngineLastColumn}};
KV_STANDIN double gPersonalCreditsTotal = 0;
KV_STANDIN double gOasdiWageBase = 0, gHiWageBase = 0, gOasdiRate = 0, gHiRate = 0;
KV_STANDIN double gFicaWagesTaxpayer = 0, gFicaExtraTaxpayer = 0, gFicaWagesSpouse = 0, gFicaExtraSpouse = 0;

// Every column's schedule thresholds for its year and filing status.
KV_STANDIN void SCHED_BUILD() {
  basic::RoutineScope scope("xkvlump.SCHED_BUILD");
  for (gSchedColumn = 1; gSchedColumn <= gColumnCount; ++gSchedColumn) {
    Int16 year = gColumnYears(gSchedColumn);
    double status = Cell(1, 1, gSchedColumn);
    BUILD_SCHEDULES(year, status);
    gSchedFilingStatusUsed(gSchedColumn) = basic::CInt(Cell(1, 1, gSchedColumn));
  }
  gRebuildSchedules = 0;
}

KV_STANDIN void TAXES_CALCS() {}
KV_STANDIN void TOT_REF_CR() {}
KV_STANDIN void SEC_1231_CO_AM() {}
KV_STANDIN void PERSONAL_CREDITS_ALLOWED() { gPersonalCreditsTotal = 0; }
KV_STANDIN void STATE_REFUND() {}
KV_STANDIN void STATE_ESTIMATED() {}

// Wage bases, rates and wages of the column's tax year.
KV_STANDIN void FICA(Int16& column) {
  basic::RoutineScope scope("xkvcalcs4.FICA");
  static const char* const kBases =
      "438,438,450,450,480,480,513,513,534,1250,555,1302,576,1350,606,0,612,0,627,0,654,0,684,0,726,0,762,0,804,0,"
      "849,0,870,0,879,0,900,0,942,0,975,0,1020,0,1068,0,1068,0,1068,0,1101,0,1137,0,1170,0,1185,0,1185,0,1272,0";
  static const char* const kRates = "981,249,1051,251,1051,251";
  const Int16 year = gColumnYears(column);
  const std::string saved_list = gDataList;
  const Int16 saved_pos = gDataPos;
  if (year <= 2017) {
    RESTORE(kBases);
    double oasdi = 0, hi = 0;
    for (Int16 y = 1987; y <= std::max<Int16>(year, 1987); ++y) {
      READ(oasdi);
      READ(hi);
    }
    gOasdiWageBase = oasdi * 100;
    gHiWageBase = hi * 100;
  } else {
    if (gOasdiBase != 0)
      INFLATE(2018, year, gOasdiBase, 300, 0, gOasdiWageBase);
    else
      INFLATE(2017, year, 127200, 300, 0, gOasdiWageBase);
    gHiWageBase = 0;
  }
  if (year <= 1989) {
    RESTORE(kRates);
    double oasdi = 0, hi = 0;
    for (Int16 y = 1987; y <= std::max<Int16>(year, 1987); ++y) {
      READ(oasdi);
      READ(hi);
    }
    gOasdiRate = oasdi / 10000;
    gHiRate = hi / 10000;
  } else {
    gOasdiRate = 0.124;
    gHiRate = 0.029;
  }
  gDataList = saved_list;
  gDataPos = saved_pos;
  if (Is_Fed(3, 1)) {
    gFicaWagesTaxpayer = Cell(9, 1, column);
    gFicaExtraTaxpayer = Cell(9, 3, column);
    gFicaWagesSpouse = Cell(9, 7, column);
    gFicaExtraSpouse = Cell(9, 9, column);
  } else {
    gFicaWagesTaxpayer = Cell(3, 1, column);
    gFicaExtraTaxpayer = gFicaWagesSpouse = gFicaExtraSpouse = 0;
  }
  if (Is_Fed(3, 3)) {
    gFicaWagesTaxpayer += Cell(24, 7, column);
    gFicaWagesSpouse += Cell(24, 16, column);
  }
}
