#pragma once
// Plan data reset and worksheet clearing: the data model back to an empty plan before a client
// file is read and for new and erased plans; one worksheet or the display slot emptied.

#include <string>

#include "platform/basic/basic.h"

using basic::Int16;

void Reset_Plan_Data();
void Reset_Worksheet_Data();
void Reset_Activities();
void Reset_Working_Tables();
void Clear_Worksheet(Int16 worksheet);
void Clear_Custom_Ws_Slot();
// The text holds one character per worksheet (a worksheet class text); each of those worksheets'
// row count becomes 0.
void Reset_Row_Counts(const std::string& worksheets);
