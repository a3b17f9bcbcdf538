#pragma once
// The state worksheet set-up: which state worksheets the loaded specifications need and how their
// rows are typed (entered, calculated or fed), the filing-status checks that follow an entry, and
// the per-column use of the nonresident worksheets in a multi-nonresident plan.

#include "platform/basic/basic.h"

// The resident and nonresident condition and subworksheet triples of the set-up.
extern const char* const kResidentConditionTriples;
extern const char* const kResidentSubwsTriples;
extern const char* const kNonresConditionTriples;
extern const char* const kNonresSubwsTriples;

void Setup_State_Worksheets();
void Check_State_Selection(basic::Int16& row);
void Check_State_Entry(basic::Int16& row);
void Clear_Nonres_Cells();
void Reset_Schedule_Flags();

// Per-column use of the nonresident worksheets (multi-nonresident plans).
void Reset_Column_Nonres_Worksheets(basic::Int16 column);
void Activate_Worksheet_In_Column(basic::Int16& worksheet, basic::Int16& column);
void Apply_Column_Worksheet_Use();
