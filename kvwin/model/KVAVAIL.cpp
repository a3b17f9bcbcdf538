#include "kvwin/model/KVAVAIL.h"

#include <algorithm>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCHOICE.h"
#include "kvwin/model/KVDEFLT.h"
#include "kvwin/model/KVEXCOUNT.h"
#include "kvwin/model/KVMODEL.h"
#include "kvwin/model/KVTABLES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/specs/KVSPECS.h"

namespace {

bool In_Use(Int16 w) { return gWorksheetInUse(w) < 0; }
// A row counts as calculated (its subworksheet not opened) while its type is 1.
bool Calc(Int16 w, Int16 r) { return gRowTypes(w, r) == rtCalculated; }
bool Calc_Or_Plain(Int16 w, Int16 r) { return Calc(w, r) || gRowTypes(w, r) == rtPlainCalculated; }
double V(Int16 w, Int16 r, Int16 c) { return gCellValues(w, r, c); }
double Zero_Floor(double x) { return x < 0 ? 0 : x; }

// The row of `parent` that opens `worksheet`, or `row` when the parent's list has no such pair.
Int16 Opening_Row(Int16 parent, Int16 worksheet, Int16 row) {
  const Pair_List& pairs = gWsFeedPairs(parent);
  const long dot = pairs.Dot_Of_Second(worksheet);
  return dot ? pairs.Number_Before(dot) : row;
}

Int16 Plan_Columns() {
  if (gSpecPrintYears || gPrintingSubws(0) || gSpecMode)
    return basic::I16(static_cast<long long>(gSavedCases) * gSavedYears);
  return gColumnCount;
}

// An empty state filing status takes the federal one (Qual-Wid as Joint), or the specification's
// own answer for a Qual-Wid column while its filing-status worksheet is in use.
void Fill_State_Status(Int16 ws, Int16 spec_ws, Int16 c, Int16 k, bool spec_then_joint) {
  const double cell = V(ws, 1, c);
  const double fed = V(1, 1, c);
  if (In_Use(spec_ws) && cell == 0 && fed == 7) {
    const double v = spec_then_joint ? 2.0 : V(spec_ws, 1, k);
    Put_Cell_Value(ws, 1, c, v);
  } else if (cell == 0) {
    const double v = fed == 7 ? 2.0 : fed;
    Put_Cell_Value(ws, 1, c, v);
  }
}

void Nonresident_Side(Int16 ws, Int16& unavailable, Int16 n) {
  if ((ws == 149 && !In_Use(148)) || !In_Use(48) || gSpecYears(2) == 0) {
    unavailable = basic::True;
    return;
  }
  if (ws == 149 && Calc(148, 2)) unavailable = basic::True;
  if (gMultiNonresident) return;
  // Whether worksheet 149 holds anything is asked once, before the first column takes its
  // defaults: asked per column, the first column's counts would keep every later column at none.
  Int16 print_zero = basic::True;  // every column counts, printed or not
  const bool exemptions_empty = ws == 149 && Is_Ws_Empty(149, print_zero);
  for (Int16 c = 1; c <= n; ++c) {
    const Int16 k = Spec_Year_Index(c, Int16{2});
    if (!(V(ws, 1, c) == 0 || !In_Use(148))) continue;
    if (ws == 148) {
      Fill_State_Status(148, 124, c, k, false);
    } else {
      if (!exemptions_empty) continue;
      State_Exemption_Defaults(2, c, k, false);
    }
  }
}

void Resident_Side(Int16 ws, Int16& unavailable, Int16 n) {
  if ((ws != 48 && !In_Use(48)) || gSpecYears(1) == 0) {
    unavailable = basic::True;
    return;
  }
  if (ws == 35 && Calc(48, 23)) unavailable = basic::True;
  if (ws == 49 && Calc(48, 2)) unavailable = basic::True;
  // As for worksheet 149: an entry of the preparer anywhere on worksheet 49 keeps every column's
  // counts as they are, but the defaults of one column do not stop the next.
  Int16 print_zero = basic::True;  // every column counts, printed or not
  const bool exemptions_empty = ws == 49 && Is_Ws_Empty(49, print_zero);
  for (Int16 c = 1; c <= n; ++c) {
    const Int16 k = Spec_Year_Index(c, Int16{1});
    if (!(V(ws, 1, c) == 0 || !In_Use(48))) continue;
    if (ws == 48 || ws == 35) {
      Fill_State_Status(ws, 31, c, k, ws == 35);
    } else if (exemptions_empty) {
      State_Exemption_Defaults(1, c, k, false);
    }
    if (In_Use(37)) {
      const Int16 saved = gCurrentWorksheet;
      gCurrentWorksheet = 37;
      Set_Choice_Defaults();
      gCurrentWorksheet = saved;
    }
  }
}

// Worksheets 15 and 86 (the passive losses and the rental real estate allowance) serve the
// passive activities, worksheet 82 (the partnership results) the publicly traded partnerships: a
// plan with activities of which none is of that kind keeps nothing on them (a partnership does
// not count as passive). Its file is opened with them emptied, and the activities window empties
// them when it settles the activities; meanwhile they do not apply (the worksheet list and the
// Open Worksheet command do not offer them), so that the plan saved is the plan its file opens. A
// plan without activities keeps them as typed, as its file does.
bool Activity_Worksheet_Unused(Int16 ws) {
  if (gActivityCount < 1) return false;
  for (Int16 a = 1; a <= std::min<Int16>(gActivityCount, 501); ++a) {
    const bool ptp = gActivityFlags(a, 5) == 2;
    if (ws == 82 ? ptp : !ptp && gActivityFlags(a, 4) == 2) return false;
  }
  return true;
}

}  // namespace

void Row_Columns_In_Use(Int16& worksheet, Int16& row, Int16& unavailable, Int16& handled) {
  Model_Trap_Void([&] {
    const Int16 ws = worksheet;
    if (row != 1 || !(ws == 48 || ws == 35 || ws == 49 || ws == 148 || ws == 149)) return;
    const Int16 n = Plan_Columns();
    handled = basic::True;
    if (ws == 148 || ws == 149)
      Nonresident_Side(ws, unavailable, n);
    else
      Resident_Side(ws, unavailable, n);
  });
}

void Is_Row_Unavailable(Int16& worksheet, Int16& row, Int16& unavailable, Int16& lenient) {
  Model_Trap_Void([&] {
    const Int16 ws = worksheet;
    const Int16 r = row;
    unavailable = basic::False;
    auto set = [&](bool b) { unavailable = basic::Bool(b); };
    if (ws == 187 || ws == 188) return set(true);
    if (ws == 40 && gBatchLines(0) && !In_Use(13)) return set(true);
    if (ws == 12 && !gMinorChildAnalysis) return set(true);
    if ((ws == 15 || ws == 86 || ws == 82) && Activity_Worksheet_Unused(ws)) return set(true);
    Int16 handled = 0, u = 0;
    Row_Columns_In_Use(worksheet, row, u, handled);
    if (handled) return set(u != 0);

    if (Is_Other_Nonres_Ws(ws)) {
      if (!((In_Use(148) || ws == 148) && In_Use(48) && gSpecYears(2) != 0)) return set(true);
      switch (ws) {
        case 103: return set(Calc(148, 7) && Calc(148, 23));
        case 105: return set(Calc(48, 20));
        case 110: return set(Calc(162, 13));
        case 113: return set(Calc(111, 4));
        case 142: return set(Calc(152, 18));
        case 151: return set((Calc(148, 16) || Calc(160, 2)) && Calc(148, 12) && Calc(148, 5));
        case 161: return set(Calc(148, 19) && Calc(148, 28));
        case 180: return set(Calc(150, 23));
        default:
          if (ws >= 153 && ws <= 158) return set(Calc(152, static_cast<Int16>(ws - 141)) || Calc(148, 10));
          return set(Calc_Or_Plain(148, Opening_Row(148, ws, r)) && !lenient);
      }
    }
    if (Is_NY_Nonres_Ws(ws)) {
      if (!((In_Use(35) || ws == 35) && In_Use(48) && gSpecYears(1) != 0)) return set(true);
      switch (ws) {
        case 35: return set(Calc(48, 23));
        case 36:
        case 37:
        case 39: return set(Calc(48, 23) || Calc(35, Opening_Row(35, ws, r)));
        case 65: return set(Calc(61, 18));
        case 104: return set(Calc(48, 19));
        case 112: return set(Calc(111, 3));
        case 186: return set(Calc(61, 19));
        default: return set(Calc_Or_Plain(35, Opening_Row(35, ws, r)) && !lenient);
      }
    }
    if (Is_Res_State_Ws(ws)) {
      if (!((In_Use(48) || ws == 48) && gSpecYears(1) != 0)) return set(true);
      switch (ws) {
        case 33: return set(Calc(52, 21));
        case 38: return set(Calc(48, 23));
        case 51: return set((Calc(48, 12) || Calc(60, 3)) && Calc(48, 9) && Calc(48, 5));
        case 109: return set(Calc(62, 13));
        case 179: return set(Calc(50, 22));
        case 63: return set(Calc(48, Opening_Row(48, ws, r)) && Calc(50, 8) && !lenient);
        default:
          if (ws >= 53 && ws <= 58) return set(Calc(52, static_cast<Int16>(ws - 38)) || Calc(48, 7));
          return set(Calc(48, Opening_Row(48, ws, r)) && !lenient);
      }
    }
  });
}
