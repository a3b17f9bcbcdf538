// Social security (OASDI) and Medicare wage bases, rates and wages of a column's tax year.

#include <cmath>
#include "kvwin/common/KVPLANSTATE.h"
#include <string>

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/plan/KVCALCLIMITS.h"

double gSsWageBase = 0, gHiWageBase = 0, gSsTaxRate = 0, gHiTaxRate = 0;
KV_WORKING_STATE(gHiTaxRate, gHiWageBase, gSsTaxRate, gSsWageBase);
double gTpSsWages = 0, gTpHiOnlyWages = 0, gSpSsWages = 0, gSpHiOnlyWages = 0;
KV_WORKING_STATE(gSpHiOnlyWages, gSpSsWages, gTpHiOnlyWages, gTpSsWages);

namespace {
// One pair a year from 1987: the OASDI base and the Medicare base in hundreds of dollars.
const char* const kWageBases =
    "438,438,450,450,480,480,513,513,534,1250,555,1302,576,1350,606,0,612,0,627,0,654,0,684,0,726,0,"
    "762,0,804,0,849,0,870,0,879,0,900,0,942,0,975,0,1020,0,1068,0,1068,0,1068,0,1101,0,1137,0,1170,0,"
    "1185,0,1185,0,1272,0";
// One pair a year from 1987 to 1989: the OASDI and Medicare rates in hundredths of a percent.
const char* const kRates1987 = "981,249,1051,251,1051,251";
Int16 tRateLoop = 0;  // the rate table's own loop counter
}  // namespace

double FNINFLATE2(const double& amount, const double& years) {
  basic::RoutineScope scope("kvcalcs3.FNINFLATE2");
  return Trap(0.0, [&] {
    return 50 * basic::Int(std::pow(1 + gInflationRate, years) * amount / 50 + 0.000001);
  });
}

void FICA(Int16& column) {
  basic::RoutineScope scope("kvcalcs3.FICA");
  Trap_Void([&] {
    const int y = gColumnYears(column);
    // The lists are read as READ would read them from their start up to the column's year, the
    // last pair read holding; the split lists give that pair directly, and the reader's list and
    // position stay as the caller left them.
    static const Data_List& wage_bases = Parsed_Data_List(kWageBases);
    static const Data_List& rates_1987 = Parsed_Data_List(kRates1987);
    gSsWageBase = 0;
    gHiWageBase = 0;
    if (y < 2018) {
      gLoopIndex = 1987;
      if (y >= gLoopIndex) {
        gSsWageBase = Data_List_Number(wage_bases, 2 * (y - 1987) + 1) * 100;
        gHiWageBase = Data_List_Number(wage_bases, 2 * (y - 1987) + 2) * 100;
        gLoopIndex = static_cast<Int16>(y + 1);
      }
    } else if (gOasdiBase != 0) {
      gSsWageBase = FNINFLATE2(gOasdiBase, y - 2018);
    } else {
      gSsWageBase = FNINFLATE2(Published_Limit(2017, "Oasdi"), y - 2017);
    }

    if (y >= 1990) {
      gSsTaxRate = 0.124;
      gHiTaxRate = 0.029;
    } else {
      tRateLoop = 1987;
      if (y >= tRateLoop) {
        gSsTaxRate = Data_List_Number(rates_1987, 2 * (y - 1987) + 1) / 10000;
        gHiTaxRate = Data_List_Number(rates_1987, 2 * (y - 1987) + 2) / 10000;
        tRateLoop = static_cast<Int16>(y + 1);
      }
    }

    if (gRowTypes(3, 1) == 2) {
      gTpSsWages = gCellValues(9, 1, column);
      gTpHiOnlyWages = gCellValues(9, 3, column);
      gSpSsWages = gCellValues(9, 7, column);
      gSpHiOnlyWages = gCellValues(9, 9, column);
    } else {
      gTpSsWages = gCellValues(3, 1, column);
      gTpHiOnlyWages = gSpSsWages = gSpHiOnlyWages = 0;
    }
    if (gRowTypes(3, 3) == 2) {
      gTpSsWages = gTpSsWages + gCellValues(24, 7, column);
      gSpSsWages = gSpSsWages + gCellValues(24, 16, column);
    }
  });
}
