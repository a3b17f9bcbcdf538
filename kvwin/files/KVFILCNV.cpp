// Version conversions and fix-ups at the end of a load: values of files written by older
// versions move to where this version keeps them.
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

using basic::Int16;

namespace reader {
namespace {

double& Cell_At(Int16 ws, Int16 row, Int16 c) { return gCellValues(ws, row, gLoadColumnMap(c)); }
bool In_Use(Int16 ws) { return gWorksheetInUse(ws) < 0; }

}  // namespace

void Run_Version_Conversions(Read& r) {
  (void)r;
  if (gPlainFileMode || gReadingTemplate) return;
  const float v = gFileVersion;
  const bool plan_data = gPlanDataReset != 0;
  // 4. Files before 2001.2 kept the wages of worksheet 1 row 3 where worksheet 3 row 11 takes them.
  if (v < 2001.2f && plan_data && In_Use(3)) {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      if (Cell_At(1, 3, c) != 0 && Cell_At(3, 11, c) == 0) {
        Cell_At(3, 11, c) = Cell_At(1, 3, c);
        Cell_At(1, 3, c) = 0;
      }
    }
  }
  // 5. Files up to 1993.2: the capital gain amounts of worksheet 1 go to worksheet 4.
  if (v <= 1993.2f && plan_data && In_Use(4)) {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      if (Cell_At(1, 4, c) != 0) Cell_At(4, 1, c) = Cell_At(1, 4, c);
      if (Cell_At(1, 5, c) != 0) Cell_At(4, 29, c) = Cell_At(1, 5, c);
    }
  }
  if (v <= 1993.2f && plan_data && In_Use(41)) {
    for (Int16 c = 1; c <= gColumnCount; ++c)
      if (Cell_At(41, 2, c) != 2) Cell_At(41, 2, c) = 1;
  }
}

}  // namespace reader
