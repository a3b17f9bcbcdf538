#pragma once
// The federal income-tax rate schedules the engine knows, as comma lists fixed in the program
// (module XKVSCHEDULES), and the two-call reader over one selected list.
//
// A schedule list: the bracket count N, then N pairs of upper limit (dollars, 0 = no limit) and
// rate (percent), every field followed by a comma. A threshold-pair list (selectors 18, 19, 36):
// seven pairs, one per filing status 1 to 7, with no count.

#include <string>

#include "platform/basic/basic.h"

using basic::Int16;

// Entries 0 to 39 hold the lists; 40 to 50 stay empty.
extern basic::Array1<std::string> gFedSchedLists;  // (0-50)
extern Int16 gFedSchedIndex;                       // the selected entry (0-based)
extern Int16 gFedSchedPos;                         // 1-based start of the next field

// Fills entries 0 to 39; called once by the main window's Load step.
void Initialize_Fed_Brackets();
// Selects entry selector - 1 and rewinds the read position to its first field.
void Set_Sched_Data_Index(Int16& selector);
// The next field of the selected entry as text (without its comma).
void Get_Sched_Data(std::string& field);

// The literal of entry 0 to 39, as the table holds it (tests compare the parsed tables with it).
const char* Fed_Sched_Literal(int entry);
