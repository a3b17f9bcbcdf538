// The limitation of itemized deductions by adjusted gross income.

#include <algorithm>
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/federal_tax/XKVCALCS3.h"
#include "kvwin/engine/federal_tax/XKVLUMP.h"

Int16 gAgiFloorStatusMode = 0, gAgiFloorMode166800 = 0, gAgiFloorMode100000 = 0,
      gAgiFloorIndexed1990 = 0, gAgiFloorPriorColumn = 0, gAgiFloorCapFrom2013 = 0,
      gAgiFloorCapFrom2015 = 0, gAgiFloorWs52Limit = 0, gAgiFloorNoYearScaling = 0;
KV_WORKING_STATE(gAgiFloorCapFrom2013, gAgiFloorCapFrom2015, gAgiFloorIndexed1990, gAgiFloorMode100000, gAgiFloorMode166800, gAgiFloorNoYearScaling, gAgiFloorPriorColumn, gAgiFloorStatusMode, gAgiFloorWs52Limit);
double gAgiFloorPercent = 0;
KV_WORKING_STATE(gAgiFloorPercent);
double gAgiFloorReduction = 0;
KV_WORKING_STATE(gAgiFloorReduction);
Int16 gAgiFloorCapped = 0;
KV_WORKING_STATE(gAgiFloorCapped);
basic::Array1<double> gAgiFloorOut{{5, 8}};
KV_WORKING_STATE(gAgiFloorOut);

void COMPUTE_AGI_FLOOR(double& status, double& agi, double& total, double& outside, double& under,
                       double& limitation, double& after, double& allowed) {
  basic::RoutineScope scope("kvcalcs3.COMPUTE_AGI_FLOOR");
  Trap_Void([&] {
    const Int16 c = gCalcColumn;
    const Int16 year_column = gAgiFloorPriorColumn ? static_cast<Int16>(c - 1) : c;
    // The threshold and the year scaling follow the year of the column whose threshold is used;
    // the index loop and the cap rules the year of the current column.
    const int y_rule = gColumnYears(year_column);
    const int y = gColumnYears(c);
    const double fs = status;

    under = std::max(0.0, total - outside);

    double t;
    if (gAgiFloorStatusMode) t = (fs == 2 || fs == 3) ? 200000 : fs == 4 ? 150000 : 100000;
    else if (gAgiFloorMode166800) t = 166800;
    else if (gAgiFloorMode100000) t = 100000;
    else if (gAgiFloorIndexed1990 && y_rule > 2012) {
      const Int16 base = 1990, year = static_cast<Int16>(y_rule), round_flag = 0;
      const double amount = 100000, unit = 50;
      INFLATE(base, year, amount, unit, round_flag, t);
    } else if (gAgiFloorPriorColumn) t = gPhaseoutBase2(c - 1);
    else t = gPhaseoutBase2(c);
    if (fs == 3) t = t / 2;
    if (gAgiFloorStatusMode) {
      const int last = std::min<int>(gCpiLastYear, y);
      for (gLoopIndex = 1992; gLoopIndex <= last; ++gLoopIndex)
        t = basic::Int((1 + gCpiChanges(gLoopIndex - 1991) / 1000) * t + gRoundHalf);
    }

    gAgiFloorPercent = agi > t ? 3 : 0;
    const double rate = gAgiFloorStatusMode ? 0.06 : 0.03;
    limitation = Round_Amount(std::max(0.0, agi - t) * rate);

    const double cap = under * 0.8;
    const bool over = limitation > cap;
    if (over) gAgiFloorPercent = 0;
    gAgiFloorCapped = basic::Bool(over && ((gAgiFloorCapFrom2013 && y > 2012) || (gAgiFloorCapFrom2015 && y > 2014)));

    if (gAgiFloorWs52Limit && y > 2012) {
      limitation = -FNLESSER(limitation, Round_Amount((under - gCellValues(56, 2, c)) * 0.8));
      double not_limited = 0;
      Addem("52,15,16,17,18,19,20,21,22,23,24", not_limited);
      outside = FNLESSER(outside, not_limited);
    } else {
      limitation = -FNLESSER(limitation, Round_Amount(under * 0.8));
    }
    gAgiFloorReduction = limitation;

    if (!gAgiFloorStatusMode && !gAgiFloorNoYearScaling) {
      if (y_rule == 2006 || y_rule == 2007) {
        limitation = Round_Amount(limitation * 2 / 3);
        gAgiFloorPercent = gAgiFloorPercent * 2 / 3;
      } else if (y_rule == 2008 || y_rule == 2009) {
        limitation = Round_Amount(limitation / 3);
        gAgiFloorPercent = gAgiFloorPercent / 3;
      } else if ((y_rule >= 2010 && y_rule <= 2012) || (y_rule >= 2018 && y_rule <= 2025)) {
        limitation = 0;
        gAgiFloorPercent = 0;
      }
    }
    after = std::max(0.0, under + limitation);
    allowed = after + outside;
  });
}
