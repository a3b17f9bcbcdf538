// Version conversions and fix-ups at the end of a load: values of files written by older
// versions move to where this version keeps them.
#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILCTX.h"
#include "kvwin/specs/KVSPECTAB.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/KVPLAN.h"

using basic::Int16;

namespace reader {
namespace {

double& Cell_At(Int16 ws, Int16 row, Int16 c) { return gCellValues(ws, row, gLoadColumnMap(c)); }
bool In_Use(Int16 ws) { return gWorksheetInUse(ws) < 0; }

// True when some column holds a value other than 0 in one of the cells.
bool Any_Column(std::initializer_list<std::pair<Int16, Int16>> cells, bool (*year_ok)(Int16) = nullptr) {
  for (Int16 c = 1; c <= gColumnCount; ++c) {
    if (year_ok && !year_ok(gColumnYears(gLoadColumnMap(c)))) continue;
    for (auto [ws, row] : cells)
      if (Cell_At(ws, row, c) != 0) return true;
  }
  return false;
}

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
  if (v <= 1993.2f && plan_data && In_Use(13)) Show_Message(352, "");
  // 9. Files before 1994.1: an amount that older versions treated another way.
  if (v < 1994.1f && plan_data && Any_Column({{23, 10}})) Show_Message(362, "");
  // 19. Files of 1996.2.
  if (v == 1996.2f && plan_data && Any_Column({{9, 6}, {9, 12}, {90, 6}, {90, 7}})) Show_Message(387, "");
  // 23. Files before 1999.2 with a resident specification: the second choice follows the first.
  if (v < 1999.2f && gSpecHeaders(1).Ident != "none" && !gSpecHeaders(1).Ident.empty()) {
    for (Int16 c = 1; c <= gColumnCount; ++c)
      if (Cell_At(79, 8, c) == 2) Cell_At(79, 9, c) = 2;
  }
  // 24. Files before 1998.3 with amounts of years before 1998 that were computed another way.
  if (v < 1998.3f && plan_data &&
      Any_Column({{100, 12}, {100, 13}, {7, 27}, {7, 28}, {7, 29}, {19, 10}}, [](Int16 y) { return y < 1998; }))
    Show_Message(183, "");
  // 26. Files of 2001.4 with an amount of a year before 2001.
  if (v == 2001.4f) {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      const double x = Cell_At(4, 24, c);
      if (x != 0 && x != 0.001 && gColumnYears(gLoadColumnMap(c)) < 2001) {
        Show_Message(517, "");
        break;
      }
    }
  }
  // 27. Files before 2003.1: the three new rows of worksheet 97 take the amount of row 4.
  if (In_Use(97) && v < 2003.1f) {
    for (Int16 c = 1; c <= gColumnCount; ++c)
      Cell_At(97, 8, c) = Cell_At(97, 12, c) = Cell_At(97, 16, c) = Cell_At(97, 4, c);
  }
  // 28. Files before 2003.3 with a choice that later years ask another way.
  if (In_Use(20) && v < 2003.3f) {
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      if (gColumnYears(gLoadColumnMap(c)) >= 2003 && Cell_At(20, 1, c) == 2) {
        Show_Message(555, "");
        break;
      }
    }
  }
  // 29. Files of 2004.4 that used worksheet 165.
  if (v == 2004.4f && In_Use(165) && plan_data) Show_Message(256, "");
  // 35. Cents.
  if (gCentsOption) gRoundScale = 100;
}

}  // namespace reader
