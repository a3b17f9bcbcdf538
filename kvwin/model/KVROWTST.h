#pragma once
// Worksheet, row and cell tests: whether a cell takes an entry, in which years a row is entered,
// how its values are formatted and whether a window shows row numbers.

#include "platform/basic/basic.h"

using basic::Int16;

// True when every column of the plan is protected; set by Check_All_Columns_Protected.
extern Int16 gAllColumnsProtected;

Int16 Is_No_Entry_Ws(const Int16& worksheet);
Int16 Hides_Row_Numbers(const Int16& worksheet);
Int16 Is_First_Year_Only_Cell(const Int16& worksheet, const Int16& row, const Int16& column);
Int16 Is_Protected_Cell(const Int16& worksheet, const Int16& row, const Int16& column);
void Check_All_Columns_Protected();
// Class 0, 5 (choice), 6 (first year only) or 9 (plain number) of a row; a custom subworksheet's
// rows take the class of the built-in row it hangs from (parent and row are replaced by it).
void Row_Format_Class(Int16 worksheet, Int16& parent, Int16& row, Int16& format_class);
void Code_Suffix_Index(const Int16& number, Int16& index);
