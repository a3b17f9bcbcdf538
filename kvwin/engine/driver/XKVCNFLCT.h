#pragma once
// Conflicting entries of a worksheet's choice rows, the present value worksheet and the
// minor-child test.

#include "platform/basic/basic.h"

using basic::Int16;

extern Int16 gConflictListChosen;  // 1 when the working worksheet has a conflict list

// The conflict list of a worksheet (nullptr when it has none).
const char* Conflict_List(Int16 worksheet);
// Selects the conflict list of the working worksheet.
void CHOOSE_WS();
// Corrects the conflicting answers of the working worksheet in gFromColumn..gToColumn.
void FIX_CONFLICTS();
// Queues a changed row for the message that names the rows.
void STACK_ROW(const Int16& row);
// Fills worksheet 42: the present value of each year's amounts and taxes over its case.
void CALC_PRESENT_VALUE();
// Prepares a minor-child analysis pass.
void PARENT_CHILD_TEST();
