#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <algorithm>
#include <utility>

#include "kvwin/activities/KVK1.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/model/KVMODEL.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVANNUAL.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTWS.h"

basic::Array1<std::string> gRowCaptions{{1, 3737}};
KV_FIXED_TABLE(gRowCaptions);
basic::Array1<Int16> gRowKinds{{1, 3737}};
KV_FIXED_TABLE(gRowKinds);
basic::Array1<Int16> gRowHelpIds{{1, 3737}};
KV_FIXED_TABLE(gRowHelpIds);
basic::Array1<Int16> gRowTypeDefaults{{1, 3737}};
KV_FIXED_TABLE(gRowTypeDefaults);
basic::Array1<Int16> gListRowKinds{{1, 127}};
KV_FIXED_TABLE(gListRowKinds);
basic::Array1<Int16> gRowBlankWhenZero{{1, 127}};
KV_FIXED_TABLE(gRowBlankWhenZero);
basic::Array1<Int16> gListRowHelpIds{{1, 127}};
KV_FIXED_TABLE(gListRowHelpIds);
basic::Array1<std::string> gDynamicRowTitles{{1, 127}};
KV_PLAN_STATE(gDynamicRowTitles);
Int16 gGridRowCount = 0;
KV_PLAN_STATE(gGridRowCount);
std::string gRowBulletStar = "* ";
KV_FIXED_TABLE(gRowBulletStar);
std::string gRowBulletDot = std::string(1, static_cast<char>(183)) + " ";
KV_FIXED_TABLE(gRowBulletDot);
std::string gRowBulletPlain = "  ";
KV_FIXED_TABLE(gRowBulletPlain);

namespace {

bool Blank_When_Zero_Kind(Int16 k) { return k < 0 || k == 2 || k == 4 || k == 102 || k == 104; }

bool Is_Spec_Ws(Int16 w) { return Is_Res_Spec_Ws(w) || Is_Nonres_Spec_Ws(w); }

}  // namespace

void Init_Row_Bullets() {
  gRowBulletStar = "* ";
  gRowBulletDot = std::string(1, static_cast<char>(183)) + " ";
  gRowBulletPlain = "  ";
}

void Reset_Row_Captions() {
  gRowCaptions.ReDim({{1, kCaptionRows}});
  for (long i = 1; i <= kCaptionRows; ++i) gRowCaptions(i) = std::string(36, ' ');
  gRowHelpIds.ReDim({{1, kCaptionRows}});
  gRowKinds.ReDim({{1, kCaptionRows}});
  gRowTypeDefaults.ReDim({{1, kCaptionRows}});
}

void Init_Caption_Tables() {
  Reset_Row_Captions();
  gListRowKinds.Erase();
  gRowBlankWhenZero.Erase();
  gListRowHelpIds.Erase();
  gDynamicRowTitles.Erase();
  gGridRowCount = 0;
  Init_Row_Bullets();
}

Int16 Global_Row(Int16 worksheet, Int16 row) {
  Int16 w = worksheet == kSummaryWs ? kActivityItemsWs : worksheet;
  return basic::I16(static_cast<long long>(gRowStart(w)) + row - 1);
}

void Load_Row_Captions(Int16& worksheet, basic::Array1<std::string>& captions) {
  Model_Trap_Void([&] {
    const Int16 w = worksheet;
    if (w == kUndoListWs || w == kWatchListWs) return;
    if (w == kDisplaySlotWs) {
      gGridRowCount = gWorksheetRowCount(gPathWs);
      Int16 annualized = 0, by_period = 0;
      Int16 path_ws = gPathWs;
      Is_Annualized_Worksheet(path_ws, annualized, by_period);
      if (!by_period) {
        if (gGridRowCount >= 1) {
          gRowTypes(kDisplaySlotWs, gGridRowCount) = rtCalculated;
          gDynamicRowTitles(gGridRowCount) = "Total";
        }
      } else {
        Int16 rows = gGridRowCount;
        Setup_Annualization_Rows(path_ws, rows);
      }
      Int16 direction = basic::True;
      Load_Custom_Ws_Slot(path_ws, direction);
      gWsFeedPairs(kDisplaySlotWs) = gWsFeedPairs(gPathWs);
      return;
    }
    const Int16 first = w == kSummaryWs ? gRowStart(kActivityItemsWs) : gRowStart(w);
    gGridRowCount = gWorksheetRowCount(w);
    // Row numbers of worksheets 93 and 95 are right-aligned to the widest of them.
    const long width = static_cast<long>(basic::CStr(gGridRowCount).size());
    for (Int16 r = 1; r <= gGridRowCount; ++r) {
      const Int16 g = basic::I16(static_cast<long long>(first) + r - 1);
      std::string caption = basic::RTrim(gRowCaptions(g));
      if (w == 93 || w == 95) {
        std::string num = basic::CStr(r);
        caption = std::string(static_cast<size_t>(width - static_cast<long>(num.size())), ' ') + num + " " + caption;
      }
      captions(r) = caption;
      const Int16 k = gRowKinds(g);
      if (Blank_When_Zero_Kind(k)) {
        gRowBlankWhenZero(r) = basic::True;
        gListRowKinds(r) = static_cast<Int16>(k & 0x7FFF);
      } else {
        gRowBlankWhenZero(r) = basic::False;
        gListRowKinds(r) = k;
      }
      if (w == 46) gListRowHelpIds(r) = gRowHelpIds(g);
      if (w <= 190 && Row_Type_Of(w, r) == 0) Put_Row_Type(w, r, gRowTypeDefaults(g));
    }
  });
}

void Row_Bullet(Int16& worksheet, Int16& row, std::string& mark) {
  Model_Trap_Void([&] {
    mark = gRowBulletPlain;
    if (worksheet == 28 && row == 1) {
      bool passive = false;
      for (Int16 a = 1; a <= gActivityCount; ++a)
        if (gActivityFlags(a, 4) == 2) passive = true;
      mark = passive ? gRowBulletStar : gRowBulletDot;
      return;
    }
    const Pair_List& pairs = gWsFeedPairs(worksheet);
    const long dot = pairs.Dot_Of_First(row);
    if (!dot) return;
    const Int16 target = pairs.Number_After(dot);
    const Int16 type = Row_Type_Of(worksheet, row);
    if (gWorksheetInUse(target) < 0 && type != rtCalculated && type != rtPlainCalculated)
      mark = gRowBulletStar;
    else if (type == rtFed || type == rtFirstYearFed || type == rtChoiceFed)
      mark = gRowBulletStar;
    else
      mark = gRowBulletDot;
  });
}

void Reset_Spec_Row_Types(Int16& mode, Int16& kind) {
  Model_Trap_Void([&] {
    if (mode == 2) {
      for (Int16 w = 1; w <= 190; ++w) {
        const bool member = kind == 2 ? Is_Nonres_Spec_Ws(w) != 0 : Is_Res_Spec_Ws(w) != 0;
        if (!member) continue;
        for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r) gRowTypes(w, r) = gRowTypeDefaults(Global_Row(w, r));
      }
      return;
    }
    const auto& defaults = std::as_const(gRowTypeDefaults);
    for (Int16 w = 1; w <= 190; ++w) {
      if (mode != 0 && (Is_Spec_Ws(w) || w == 66 || w == 123)) continue;
      if (w == 2 || w == 28 || w == 29 || w == 30 || w == 64 || w == 84) continue;
      // The rows the table holds are set in place (the accessors would reach the same element);
      // a row past it goes through the accessors, which report it.
      const Int16 rows = gWorksheetRowCount(w);
      const Int16 held = static_cast<Int16>(std::min<long>(rows, gRowTypes.UBound(2)));
      if (held >= 1) {
        // The worksheet's global rows run on from its first (Global_Row checks the last one's
        // number, as it checks each).
        const Int16 first = Global_Row(w, 1);
        Global_Row(w, held);
        for (Int16 r = 1; r <= held; ++r) {
          const Int16 d = defaults(first + r - 1);
          Int16& type = gRowTypes(w, r);
          if (mode != 0 || type == 0) type = d;
        }
      }
      for (int r = std::max<int>(held, 0) + 1; r <= rows; ++r) {
        const Int16 d = defaults(Global_Row(w, static_cast<Int16>(r)));
        if (mode != 0 || Row_Type_Of(w, static_cast<Int16>(r)) == 0) Put_Row_Type(w, static_cast<Int16>(r), d);
      }
    }
    if ((mode == 0 || mode == 1) && gSummaryRowTypes(1) == 0)
      for (Int16 r = 1; r <= 65; ++r) gSummaryRowTypes(r) = gRowTypeDefaults(Global_Row(kSummaryWs, r));
  });
}
