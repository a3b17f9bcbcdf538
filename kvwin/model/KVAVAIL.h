#pragma once
// Row availability: whether a row applies to the plan, and the state filing-status defaults of
// row 1 of the state main worksheets.

#include "platform/basic/basic.h"

using basic::Int16;

// unavailable := -1 when the row does not apply, else 0; a set lenient flag waives the tests on
// the row that opens the worksheet.
void Is_Row_Unavailable(Int16& worksheet, Int16& row, Int16& unavailable, Int16& lenient);
inline Int16 Is_Row_Unavailable(Int16 worksheet, Int16 row, Int16 lenient = 0) {
  Int16 u = 0;
  Is_Row_Unavailable(worksheet, row, u, lenient);
  return u;
}
// Row 1 of worksheets 48, 35, 49, 148 and 149: handled := -1, unavailable set when the row does
// not apply, and the empty state filing-status cells filled. Any other row: nothing touched.
void Row_Columns_In_Use(Int16& worksheet, Int16& row, Int16& unavailable, Int16& handled);
