// Conflicting entries of choice rows, the present value worksheet and the minor-child test.

#include "kvwin/engine/driver/XKVCNFLCT.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cmath>

#include "kvwin/engine/driver/XKVCALCS.h"

Int16 gConflictListChosen = 0;
KV_WORKING_STATE(gConflictListChosen);

// The conflict list of a worksheet: groups of (exclusive answer, replacement answer, rows..., 0),
// the last group ending with -1. A group whose two answers are equal is an ordered pair.
const char* Conflict_List(Int16 ws) {
  switch (ws) {
    case 8: return "2,1,10,11,0,2,1,24,25,-1";
    case 21: return "2,1,3,5,0,1,1,3,4,0,2,1,5,7,-1";
    case 32: return "2,1,3,4,5,-1";
    case 34:
      return "2,1,1,2,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,"
             "35,36,-1";
    case 41: return "1,1,1,3,-1";
    case 43:
    case 126: return "1,1,1,2,0,1,1,1,3,0,1,1,1,4,-1";
    case 47:
    case 112:
    case 113: return "2,1,5,6,0,2,1,18,19,0,2,1,26,27,-1";
    case 67:
    case 127: return "2,1,17,18,-1";
    case 68:
    case 128: return "2,1,2,8,0,2,1,11,12,-1";
    case 69:
    case 129: return "2,1,2,3,4,-1";
    case 70:
    case 130:
      return "2,1,1,11,0,2,1,4,5,0,2,1,2,8,0,1,1,1,8,0,1,1,1,2,0,1,1,1,3,0,1,1,1,4,0,1,1,3,5,0,1,1,3,6,0,1,1,3,"
             "7,0,1,1,5,6,0,1,1,11,12,-1";
    case 74: return "2,1,1,3,4,5,0,2,1,2,3,4,5,-1";
    case 75:
    case 135: return "2,1,4,5,0,1,1,3,4,0,1,1,3,5,0,1,1,7,8,-1";
    case 77:
    case 137: return "1,1,4,5,0,1,1,7,8,-1";
    case 78: return "1,1,3,4,0,1,1,3,5,0,1,1,6,7,-1";
    case 80:
    case 140: return "2,1,14,15,0,1,1,1,2,0,1,1,13,17,0,1,1,13,16,0,1,1,13,15,0,1,1,13,14,-1";
    case 85: return "1,1,1,2,-1";
    case 106: return "2,1,6,7,0,1,1,4,6,0,1,1,4,7,-1";
    case 108:
      return "2,1,2,3,0,1,1,3,4,0,1,1,3,5,0,1,1,3,6,0,1,1,3,7,0,1,1,3,8,0,1,1,3,9,0,1,1,12,13,0,1,1,12,14,-1";
    case 138: return "1,1,2,3,0,1,1,2,4,0,1,1,5,6,-1";
    case 125:
      return "2,1,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,-1";
    default: return nullptr;
  }
}

namespace {

double Value(Int16 row, Int16 col) {
  double v;
  Get_Cell_Value(gCurrentWorksheet, row, col, v);
  return v;
}

void Store(Int16 row, Int16 col, double v) { Put_Cell_Value(gCurrentWorksheet, row, col, v); }

}  // namespace

void CHOOSE_WS() {
  basic::RoutineScope scope("kvcnflct.CHOOSE_WS");
  gConflictListChosen = 1;
  const char* list = Conflict_List(gCurrentWorksheet);
  if (list)
    RESTORE(list);
  else
    gConflictListChosen = 0;
}

void STACK_ROW(const Int16& row) {
  basic::RoutineScope scope("kvcnflct.STACK_ROW");
  for (Int16 i = 11; i <= gConflictRowCount && i <= 20; ++i)
    if (gCalcMessages(i) == row) return;
  gConflictRowCount = basic::I16(gConflictRowCount + 1);
  if (gConflictRowCount > 20) return;
  gCalcMessages(gConflictRowCount) = row;
}

void FIX_CONFLICTS() {
  basic::RoutineScope scope("kvcnflct.FIX_CONFLICTS");
  const Int16 active = gCurrentCell.Row;
  CHOOSE_WS();
  if (!gConflictListChosen) return;

  // The group in which the active row first stands.
  Int16 active_group = 0;
  for (Int16 group = 1;; ++group) {
    double first, second;
    READ(first);
    READ(second);
    Int16 row;
    do {
      READ(row);
      if (row == active && row > 0) active_group = group;
    } while (row > 0 && active_group == 0);
    if (active_group != 0) break;
    if (row != 0) return;  // the list ended without the active row
  }
  CHOOSE_WS();

  basic::Array1<double> kept{{0, 50}};
  for (Int16 group = 1;; ++group) {
    kept.Erase();
    double first, second;
    READ(first);
    READ(second);
    Int16 row;
    READ(row);
    if (first == second) {
      const Int16 first_row = row;
      for (Int16 c = gFromColumn; c <= gToColumn; ++c) kept(c) = Value(first_row, c);
      Int16 second_row;
      READ(second_row);
      for (Int16 c = gFromColumn; c <= gToColumn; ++c) {
        if (Value(second_row, c) > kept(c)) {
          STACK_ROW(first_row);
          STACK_ROW(second_row);
          Store(second_row, c, second);
        }
      }
      Int16 next;
      READ(next);
      if (next != 0) break;
    } else {
      while (row > 0) {
        for (Int16 c = gFromColumn; c <= gToColumn; ++c) {
          if (Value(row, c) == first && row != active && group == active_group && Value(active, c) == first) {
            Store(row, c, second);
            STACK_ROW(row);
            STACK_ROW(active);
          }
        }
        READ(row);
      }
      if (row != 0) break;
    }
  }

  // Rules of particular worksheets.
  const Int16 ws = gCurrentWorksheet;
  for (Int16 c = gFromColumn; c <= gToColumn; ++c) {
    if (ws == 21) {
      if (Value(7, c) == 2 && active == 5 && Value(5, c) == 2) {
        Store(7, c, 1);
        STACK_ROW(7);
        STACK_ROW(5);
      }
    } else if (ws == 70 || ws == 130) {
      if (Value(7, c) != 2) continue;
      if ((active == 4 || active == 5 || active == 6) && Value(active, c) == 2) {
        Store(7, c, 1);
        STACK_ROW(7);
        STACK_ROW(active);
        continue;
      }
      for (Int16 r : {4, 5, 6}) {
        if (Value(r, c) == 2) {
          Store(r, c, 1);
          STACK_ROW(7);
          STACK_ROW(r);
        }
      }
    } else if (ws == 74) {
      if (Value(2, c) != 2) continue;
      for (Int16 r : {3, 4, 5}) {
        if (Value(r, c) == 2) {
          Store(active == r ? 2 : r, c, 1);
          STACK_ROW(2);
          STACK_ROW(r);
        }
      }
    }
  }
}

void CALC_PRESENT_VALUE() {
  basic::RoutineScope scope("kvcnflct.CALC_PRESENT_VALUE");
  for (gCaseLoop = 1; gCaseLoop <= gNumCases; ++gCaseLoop) {
    gFromColumn = basic::I16((gCaseLoop - 1) * gNumYears + 1);
    gToColumn = basic::I16(gCaseLoop * gNumYears);
    VERIFY_COLUMNS(gFromColumn, gToColumn);
    for (Int16 c = gFromColumn; c <= gToColumn; ++c) {
      gCalcColumn = c;
      for (Int16 r = 7; r <= 11; ++r) Cell(42, r, c) = 0;
      for (gLoopIndex = c; gLoopIndex <= gToColumn; ++gLoopIndex) {
        const Int16 j = gLoopIndex;
        double taxes = Slot(31, j) + Slot(30, j) + Cell(23, 14, j);
        // The state tax rows are taken rounded: a row that does not apply in the year, or that the
        // column leaves blank (the resident tax of a multi-nonresident plan's state column), holds
        // its mark, which rounds to 0 and is no amount to discount.
        double a = Round_Amount(Cell(1, 22, j));
        double b = Round_Amount(Cell(1, 24, j));
        double d = Round_Amount(Cell(1, 26, j));
        if (Cell(42, 3, j) == 2) taxes += Cell(1, 18, j);
        if (Cell(42, 4, j) == 2) {
          taxes += Cell(1, 20, j);
          a += Round_Amount(Cell(1, 23, j));
          b += Round_Amount(Cell(1, 25, j));
          d += Round_Amount(Cell(1, 27, j));
        }
        int n = j - c + 1;
        if (Cell(42, 2, j) == 1) n -= 1;
        const double f = std::pow(1 + std::abs(Cell(42, 1, j)) / 100, n);
        Cell(42, 7, c) += Cell(42, 5, j) / f;
        Cell(42, 8, c) -= taxes / f;
        Cell(42, 9, c) -= a / f;
        Cell(42, 10, c) -= b / f;
        Cell(42, 11, c) -= d / f;
      }
      Cell(42, 12, c) = Round_Amount(Cell(42, 7, c) + Cell(42, 8, c) + Cell(42, 9, c) + Cell(42, 10, c) + Cell(42, 11, c));
    }
  }
}

void PARENT_CHILD_TEST() {
  basic::RoutineScope scope("kvcnflct.PARENT_CHILD_TEST");
  gParentChildRun = 1;
  gChildStateLoop = 0;
  for (gLoopIndex = 2; gLoopIndex <= gColumnCount; ++gLoopIndex) {
    const Int16 k = gLoopIndex;
    if (Cell(47, 5, k) == 2 || Cell(47, 26, k) == 2 || Cell(112, 5, k) == 2 || Cell(112, 26, k) == 2 ||
        Cell(113, 5, k) == 2 || Cell(113, 26, k) == 2)
      gChildStateLoop = 1;
    Cell(111, 10, k) = 0;
    Cell(6, 14, k) = 0;
    Cell(6, 13, k) = 0;
    Slot(9, k) = 0;
    if (Column_Year(k) > 2005 && Cell(1, 1, k) == 2) STACK_MESG(827);
  }
}
