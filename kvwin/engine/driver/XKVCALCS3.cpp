// Entry checks called from outside the engine.

#include "kvwin/engine/driver/XKVCALCS3.h"

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVSTEPS.h"
#include "kvwin/engine/resident_states/KVSTATESTEPS.h"

// (worksheet, row) pairs of the spouse rows.
const char* const kSpouseRows =
    "3,16,3,18,5,7,8,16,8,18,8,20,8,21,8,22,8,23,8,24,8,25,9,7,9,8,9,9,9,10,9,11,9,12,9,27,9,28,9,29,9,32,9,34,9,"
    "35,9,36,24,11,24,12,24,13,24,15,24,14,24,16,24,17,24,22,26,6,26,8,26,12,26,20,37,3,37,5,37,17,37,19,90,7,91,"
    "11,91,13,114,2,114,13,114,28,120,2,120,4,120,5,120,8,120,16,120,19,120,21,120,22,120,23,120,24,120,25,120,26,"
    "168,4,170,1,170,2,170,7,170,9,170,15,170,25,170,32,-1,-1";

// (worksheet, row, sign code, message) quadruples of the sign rules.
const char* const kSignRules =
    "1,23,-2,0,3,8,-3,0,4,12,-1,0,4,13,2,0,4,14,-1,0,4,47,-4,0,4,48,-4,0,5,17,-1,0,5,18,-1,0,5,28,-1,0,5,12,1,30,"
    "5,13,1,30,9,2,-1,0,9,6,-1,0,9,8,-1,0,9,12,-1,0,11,38,-1,0,11,39,-1,0,13,4,1,0,13,5,1,0,13,9,1,0,13,10,1,0,13,"
    "13,1,0,13,14,1,0,13,18,1,0,13,19,1,0,13,22,1,0,13,23,1,0,13,28,1,0,13,29,1,0,13,33,1,0,13,34,1,0,16,24,1,0,"
    "16,25,1,0,18,45,-1,0,18,2,1,30,18,3,1,30,18,4,1,30,18,5,1,30,19,37,-1,0,24,8,-1,0,24,17,-1,0,25,4,-1,0,25,21,"
    "-4,0,35,13,-1,0,40,6,1,0,40,12,1,0,40,17,1,0,40,23,1,0,40,28,1,0,40,35,1,0,40,41,1,0,90,12,-6,0,92,19,-5,0,"
    "92,20,2,0,92,21,-5,0,94,6,-1,0,100,2,1,30,100,3,1,30,100,4,1,30,100,5,1,30,100,6,1,30,100,7,1,30,100,9,-1,0,"
    "100,10,-1,0,100,11,-1,0,100,12,-1,0,100,13,-1,0,102,2,-1,0,102,3,1,166,102,4,1,166,102,6,1,166,102,7,1,166,"
    "102,12,1,166,102,13,-1,0,102,17,1,166,102,18,1,166,102,19,1,166,102,20,1,166,102,21,1,166,102,22,1,166,102,"
    "29,1,166,102,30,-1,0,102,34,1,166,102,35,1,166,102,36,1,166,102,37,1,166,102,38,1,166,102,39,1,166,102,46,1,"
    "166,102,47,-1,0,102,51,1,166,102,52,1,166,102,53,1,166,102,54,1,166,102,55,1,166,102,56,1,166,111,18,-1,0,-1,"
    "-1,0,0";

namespace {

// Whether a value of a column of tax year y breaks the sign rule.
bool Breaks(Int16 code, double v, Int16 y) {
  switch (code) {
    case 1: return v < 0;
    case -1:
    case -2:
    case -3: return Round_Amount(v) > 0;
    case -4: return y < 1997 && v > 0;
    case -5: return y > 1996 && v > 0;
    case -6: return y > 1997 && v > 0;
    case 2: return y < 2013 && v > 0;
    default: return false;
  }
}

// Whether column c is skipped (Adjustment: the second block) or ends the walk (Difference: after
// the second block).
bool Skip_Column(Int16 layout, Int16 c, Int16 years) { return layout == 2 && c > years && c <= 2 * years; }
bool Past_Columns(Int16 layout, Int16 c, Int16 years) { return layout == 4 && c > 2 * years; }

}  // namespace

void EXPORT_CHECK_SPOUSE(Int16& worksheet, Int16& row, Int16& result) {
  Trap_Void([&] {
    basic::RoutineScope scope("kvcalcs3.EXPORT_CHECK_SPOUSE");
    result = 0;
    RESTORE(kSpouseRows);
    for (;;) {
      Int16 ws, r;
      READ(ws);
      READ(r);
      if (ws <= 0) return;
      if (ws == worksheet && r == row) {
        result = 1;
        return;
      }
    }
  });
}

void EXPORT_CHECK_ADJUSTMENT(Int16& worksheet, Int16& row, Int16& changed, Int16& code, Int16& message) {
  Trap_Void([&] {
    basic::RoutineScope scope("kvcalcs3.EXPORT_CHECK_ADJUSTMENT");
    changed = code = message = 0;
    const Int16 first = basic::I16(2 * gNumYears + 1);
    if (worksheet == kActivityItemsWs) {
      const Int16 activity = gItemActivity(row);
      for (Int16 s = row; s <= gActivityItemCount && gItemActivity(s) == activity; ++s)
        for (Int16 c = first; c <= gColumnCount; ++c)
          for (Int16 block = 3; block <= 4; ++block)
            if (gActivityValues(s, block, c) > 0) {
              gActivityValues(s, block, c) = 0;
              changed = 1;
            }
      code = -1;
      message = 26;
      return;
    }
    RESTORE(kSignRules);
    Int16 ws, r, rule, msg;
    for (;;) {
      READ(ws);
      READ(r);
      READ(rule);
      READ(msg);
      if (ws <= 0) return;
      if (ws == worksheet && r == row) break;
    }
    if (rule == -2 && Is_Fed(1, 23)) return;
    if (rule == -3 && Is_Fed(3, 8)) return;
    for (Int16 c = first; c <= gColumnCount; ++c) {
      double v;
      Get_Cell_Value(ws, r, c, v);
      if (Breaks(rule, v, gColumnYears(c))) {
        Put_Cell_Value(ws, r, c, 0.0);
        changed = 1;
      }
    }
    code = rule;
    message = msg;
  });
}

void EXPORT_CALC_ADJDIFF(Int16& layout, Int16& worksheet, Int16& row_count) {
  Trap_Void([&] {
    basic::RoutineScope scope("kvcalcs3.EXPORT_CALC_ADJDIFF");
    if (layout != 2 && layout != 4) return;
    const Int16 y = gNumYears;
    for (Int16 row = 1; row <= row_count; ++row) {
      Int16 type;
      Get_Row_Type(worksheet, row, type);
      for (Int16 c = basic::I16(y + 1); c <= 2 * y; ++c) {
        Int16 target, ca, cb = basic::I16(c - y);
        if (layout == 2) {
          target = c;
          ca = basic::I16(c + y);
        } else {
          target = basic::I16(c + y);
          ca = c;
        }
        double a, b, v;
        Get_Cell_Value(worksheet, row, ca, a);
        Get_Cell_Value(worksheet, row, cb, b);
        if (type == rtChoice || type == rtDate || type == rtChoiceFed)
          v = a;
        else if (basic::Is_NA(a) && type < 9)
          v = basic::Is_NA(b) ? basic::NotApplicableMark : -b;
        else if (basic::Is_NA(b) && type < 9)
          v = a;
        else
          v = a - b;
        Put_Cell_Value(worksheet, row, target, v);
      }
    }
  });
}

void EXPORT_CHECK_ROTHMSG(Int16& message, Int16& layout, Int32& columns, Int16& column_count, Int16& years) {
  Trap_Void([&] {
    basic::RoutineScope scope("kvcalcs3.EXPORT_CHECK_ROTHMSG");
    message = 0;
    columns = 0;
    for (Int16 c = 1; c <= column_count; ++c) {
      if (Skip_Column(layout, c, years)) continue;
      if (Past_Columns(layout, c, years)) break;
      const Int16 y = gColumnYears(c);
      if (Cell(5, 31, c) > 0 && y >= 1998 && y <= 2009 && Slot(124, c) > 100000) {
        message = 175;
        columns += static_cast<Int32>(1) << c;
      }
    }
  });
}

Int16 EXPORT_CHECK_MASSMSG(Int16& layout) {
  return Trap<Int16>(0, [&]() -> Int16 {
    basic::RoutineScope scope("kvcalcs3.EXPORT_CHECK_MASSMSG");
    for (Int16 c = 1; c <= gColumnCount; ++c) {
      if (Skip_Column(layout, c, gNumYears)) continue;
      if (Past_Columns(layout, c, gNumYears)) break;
      gCalcColumn = c;
      const Int16 y = gColumnYears(c);
      if (Cell(1, 5, c) != 0) {
        gStateSpecColumn = 1;
        Int16 col = c;
        engine_step::FIND_ST_COL_(col);
        if (Cell(77, 10, gStateSpecColumn) == 2 && y < 2003 && Cell(60, 8, c) == 0 && Cell(60, 10, c) == 0 &&
            Cell(60, 12, c) == 0 && Cell(60, 14, c) == 0 && Cell(60, 16, c) == 0 && Round_Amount(Cell(60, 20, c)) == 0)
          return 180;
      }
      if (Cell(61, 15, c) == 0) {
        gStateSpecColumn = 1;
        Int16 col = c;
        engine_step::FIND_ST_COL_(col);
        if (Cell(34, 6, gStateSpecColumn) == 2 && y > 1998) return 293;
      }
    }
    return 0;
  });
}
