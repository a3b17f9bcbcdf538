// Input fixing before the calculation.

#include "kvwin/engine/driver/XKVCALCS4.h"

#include <cmath>

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/driver/XKVSTEPS.h"

namespace {

// A cell marker (not applicable, blank) is never an entry: sign corrections leave it alone.
bool Is_Marker(double v) { return basic::Is_NA(v) || basic::Is_Blank_Mark(v); }

// The cell as a deduction: minus its absolute value.
void Make_Negative(Int16 ws, Int16 row) {
  double& v = Cell(ws, row);
  if (!Is_Marker(v)) v = -std::abs(v);
}

// The cell as minus its rounded absolute value.
void Make_Negative_Rounded(Int16 ws, Int16 row) {
  double& v = Cell(ws, row);
  if (!Is_Marker(v)) v = -Round_Amount(std::abs(v));
}

// A negative entry of a row that must be positive becomes positive, with the message.
void Make_Positive_With(Int16 ws, Int16 row, Int16 message) {
  double& v = Cell(ws, row);
  if (v < 0) {
    v = std::abs(v);
    if (message) STACK_MESG(message);
  }
}

// In a later column of a multi-year plan an amount below the previous year's takes the previous
// year's amount (message 15).
void Carry_From_Previous(Int16 ws, Int16 row, bool later_column) {
  if (!later_column) return;
  const Int16 c = gCalcColumn;
  if (Cell(ws, row) < Cell(ws, row, c - 1)) {
    Cell(ws, row) = Cell(ws, row, c - 1);
    STACK_MESG(15);
  }
}

void Fix_Ws102() {
  const Int16 rows = gWorksheetRowCount(102);
  for (Int16 d = 1; d <= rows; ++d) {
    const bool exempt = d == 2 || d == 13 || d == 14 || d == 30 || d == 31 || d == 47 || d == 48;
    if (Row_Type_At(102, d) != rtCalculated && !exempt && Cell(102, d) < 0) {
      STACK_MESG(166);
      Cell(102, d) = 0;
    }
    if (Cell(102, d) < -3000 && (d == 14 || d == 31 || d == 48)) {
      Cell(102, d) = -3000;
      STACK_MESG(320);
    }
  }
  for (Int16 e : {2, 13, 30, 47}) {
    if (Cell(102, e) > 0 && !basic::Is_NA(Cell(102, e))) {
      Cell(102, e) = -std::abs(Cell(102, e));
      STACK_MESG(318);
    }
  }
}

void Fix_Column() {
  const Int16 c = gCalcColumn;
  const Int16 y = Calc_Year();
  const bool multi_year = gMultiYearPlan != 0;
  const bool later = multi_year && c > gFromColumn;

  if (y > 1997 && Is_Fed(1, 7)) {  // 1
    if (Cell(7, 26) == 1) STACK_MESG(228);
    Cell(7, 26) = 2;
  }
  if (Row_Type_At(1, 1) == rtChoiceFed) {  // 2
    if (Cell(21, 1) == 5 || Cell(21, 1) == 6)
      Put_NA(21, 7);
    else if (Is_NA_Cell(21, 7))
      Cell(21, 7) = 1;
  }
  if (Is_Fed(1, 15)) Fix_Ws102();  // 3
  if (Is_Fed(3, 8)) {              // 4
    for (Int16 r : {24, 25})
      if (!Is_Marker(Cell(16, r))) Cell(16, r) = std::abs(Cell(16, r));
  }
  if (Is_Fed(7, 9)) engine_step::CHARITABLE_CHECK(13);  // 5
  gCalcColumn = c;
  if (Is_Fed(11, 16)) engine_step::CHARITABLE_CHECK(40);
  gCalcColumn = c;
  Make_Negative(19, 37);  // 6
  Carry_From_Previous(19, 37, later);
  if (y >= 1997 && Is_Fed(10, 4)) {  // 7
    if (Cell(90, 18) != 0 && multi_year && c - gFromColumn > 4) {
      Cell(90, 18) = 0;
      STACK_MESG(408);
    }
    if (later && Round_Amount(Cell(90, 18, c - 1)) < Cell(90, 18)) {
      Cell(90, 18) = Round_Amount(Cell(90, 18, c - 1));
      STACK_MESG(15);
    }
  }
  if (y > 1997 && Is_Fed(10, 4) && ((multi_year && c == gFromColumn) || !multi_year)) Make_Negative(90, 12);  // 8
  if (Is_Fed(48, 23)) Make_Negative(35, 13);  // 9 (markers stay)
  if (!Is_Fed(5, 4))                          // 10
    for (Int16 r : {23, 25, 27}) Make_Negative_Rounded(1, r);
  if (!Is_Fed(3, 8)) Make_Negative(3, 8);  // 11
  if (Is_Fed(3, 1))                        // 12
    for (Int16 r : {2, 6, 8, 12}) Make_Negative(9, r);
  if (Is_Fed(3, 3)) {  // 13
    Make_Negative(24, 8);
    Make_Negative(24, 17);
  }
  if (Is_Fed(3, 11)) {  // 14
    for (Int16 r : {17, 18, 28}) Make_Negative(5, r);
    Make_Positive_With(5, 12, 30);
    Make_Positive_With(5, 13, 30);
  }
  if (Is_Fed(1, 4)) {  // 15
    Make_Negative(4, 12);
    Make_Negative(4, 14);
    if (y < 2013) Make_Negative(4, 13);
    if (y < 1997) {
      Make_Negative(4, 47);
      Make_Negative(4, 48);
    }
    if (y >= 1997) Make_Negative(92, 19);
    if (y >= 1997 && y < 2013) Make_Negative(92, 20);
    Make_Negative(92, 21);
  }
  if (Is_Fed(3, 4)) {  // 16
    for (Int16 r : {9, 10, 12, 13}) Make_Negative(100, r);
    Make_Negative_Rounded(100, 11);
    Make_Negative(18, 45);
    Carry_From_Previous(18, 45, later);
    for (Int16 r = 2; r <= 5; ++r) Make_Positive_With(18, r, 30);
    for (Int16 r = 2; r <= 7; ++r) Make_Positive_With(100, r, 30);
  }
  if (c == gFromColumn) {  // 17
    for (Int16 r = 19; r <= 22; ++r) {
      if (Cell(14, r) < 0) {
        STACK_MESG(833);
        Cell(14, r) = 0;
      }
    }
  }
  if (Is_Fed(10, 6)) {  // 18
    for (Int16 r : {4, 8, 12, 16}) {
      if (Cell(97, r) == 1 && y >= 2002 && y <= 2016) {
        Cell(97, r) = 2;
        STACK_MESG(507);
      }
    }
  }
  if (Is_Fed(5, 4)) Make_Negative(111, 18);  // 19
  if (y < 1996) {                            // 20
    Put_NA(11, 38);
  } else if (Is_NA_Cell(11, 38)) {
    Cell(11, 38) = 0;
  } else {
    Make_Negative(11, 38);
  }
  if (!Is_Marker(Cell(11, 39))) Cell(11, 39) = Round_Amount(-std::abs(Cell(11, 39)));  // 21
  Make_Negative(25, 4);                                                                // 22
  if (y < 1997)                                                                        // 23
    Make_Negative(25, 21);
  else
    Make_Negative(94, 6);
  for (Int16 s = 1; s <= gActivityItemCount; ++s) {  // 24
    gItemLoopIndex = s;
    gLoopIndex = gItemActivity(s);
    gCalcColumn = c;
    engine_step::PA_ERROR_CHECK();
  }
  gCalcColumn = c;
}

}  // namespace

void EXPORT_FIX_INPUTS() {
  basic::RoutineScope scope("kvcalcs4.EXPORT_FIX_INPUTS");
  gCalcMessageCount = 0;
  for (gCaseLoop = 1; gCaseLoop <= gNumCases; ++gCaseLoop) {
    gFromColumn = basic::I16((gCaseLoop - 1) * gNumYears + 1);
    gToColumn = basic::I16(gFromColumn + gNumYears - 1);
    VERIFY_COLUMNS(gFromColumn, gToColumn);
    for (Int16 c = gFromColumn; c <= gToColumn; ++c) {
      gCalcColumn = c;
      Fix_Column();
    }
  }
}
