#include "kvwin/model/KVROWTST.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVMODEL.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVCOLS.h"

Int16 gAllColumnsProtected = 0;
KV_PLAN_STATE(gAllColumnsProtected);

namespace {

bool Is_Custom(Int16 ws) { return ws >= gFirstCustomWs && ws <= gLastCustomWs; }

}  // namespace

Int16 Is_No_Entry_Ws(const Int16& worksheet) {
  return Model_Trap(basic::False, [&] {
    if (worksheet == 93 || worksheet == kUndoListWs || worksheet == kWatchListWs || worksheet == kSummaryWs)
      return basic::True;
    return basic::Bool(gMultiNonresident && Is_Nonres_Spec_Ws(worksheet));
  });
}

Int16 Hides_Row_Numbers(const Int16& worksheet) {
  return Model_Trap(basic::False, [&] {
    const Int16 w = worksheet;
    if (w == 93 || w == 95) return basic::False;
    return basic::Bool(Is_Custom(w) || w == kActivityItemsWs || w == kActivityListWs || w == kBatchWs ||
                       w == kUndoListWs || w == kWatchListWs || w == kActivityItemListWs || !gRowNumbersShown);
  });
}

Int16 Is_First_Year_Only_Cell(const Int16& worksheet, const Int16& row, const Int16& column) {
  return Model_Trap(basic::False, [&] {
    const Int16 t = Row_Type_Of(worksheet, row);
    if (gNumYears <= 1) return basic::False;
    return basic::Bool((t == rtFirstYearOnly || t == rtFirstYearFed) && column % gNumYears != 1 && column > 0);
  });
}

Int16 Is_Protected_Cell(const Int16& worksheet, const Int16& row, const Int16& column) {
  return Model_Trap(basic::False, [&] {
    // In a Taxpayer & Spouse plan the last case of each year takes choices and plain numbers.
    if (gDataLayout == 3 && gColumnDisplayPos(column) % gNumCases == 0) {
      Int16 w = worksheet, r = row;
      if (w == kBatchWs) {
        const Int16 e = gBatchIndex(r);
        w = static_cast<Int16>(e % 256);
        r = static_cast<Int16>(e / 256);
      }
      if (w != 0) {
        Int16 t = Row_Type_Of(w, r);
        if (w == 32 && basic::InStr(gRowCaptions(Global_Row(32, r)), "Date") > 0) t = rtChoice;
        if (t == rtChoice || t == rtPlainInput || t == rtPlainFed || t == rtChoiceFed) return basic::False;
      }
    }
    bool fixed = false;
    if (column > 1) {
      switch (worksheet) {
        case 1: fixed = row <= 20; break;
        case 48: fixed = row <= 19; break;
        case 111: fixed = row >= 17; break;
        case 30: {
          const Int16 e = gBatchIndex(row);
          fixed = e == 2 * 256 + 1 || e == 1 * 256 + 48 || e == 18 * 256 + 48 || e == 17 * 256 + 111 ||
                  e == 18 * 256 + 111;
          break;
        }
        default: break;
      }
    }
    const double v = Cell_Value(worksheet, row, column);
    const Int16 t = Row_Type_Of(worksheet, row);
    const Int16 reveal = gShowAllNonresColumns;
    gShowAllNonresColumns = basic::False;
    basic::Array1<Int16> flags{{0, 40}};
    Int16 col = column;
    const bool hidden = Is_Column_Hidden(col, worksheet, flags) != 0;
    gShowAllNonresColumns = reveal;
    if (gMultiNonresident && ((hidden && reveal) || column == gColumnCount || fixed)) return basic::True;
    if (basic::Is_Blank_Mark(v) && t != rtPlainInput && t != rtPlainFed && t != rtPlainCalculated) return basic::True;
    return basic::Bool(gColumnProtected(column) != 0);
  });
}

void Check_All_Columns_Protected() {
  Model_Trap_Void([] {
    gAllColumnsProtected = basic::True;
    for (Int16 c = 1; c <= gColumnCount; ++c)
      if (gColumnProtected(c) != -1) {
        gAllColumnsProtected = basic::False;
        break;
      }
  });
}

void Code_Suffix_Index(const Int16& number, Int16& index) {
  Model_Trap_Void([&] {
    switch (number % 10) {
      case 6: index = 1; break;
      case 7: index = 2; break;
      case 8: index = 3; break;
      default: index = 0; break;
    }
  });
}
