#pragma once
// The subworksheet tree: the worksheet and row that open a subworksheet (upwards), and taking a
// worksheet's whole subtree out of use, with the release of its custom subworksheets (downwards).

#include "kvwin/model/KVTABLES.h"
#include "platform/basic/basic.h"

// The activity whose K-1 pair text holds the pair found last, and that pair's row; (0, 0) when
// the parent row was not found through those texts.
extern basic::Array1<basic::Int16> gFoundActivityItem;  // (0-1)
// While set, Find_Parent_Row does not look at the pair lists of worksheets 64 and 84.
extern basic::Int16 gSkipActivityParents;
// The subworksheets a tree kill visited (its result in the listing mode); shared with the
// activation code, which collects the worksheets whose entries would be replaced.
extern Two_Char_List gAffectedWorksheets;

void Find_Parent_Row(basic::Int16& subworksheet, basic::Int16& parent, basic::Int16& row);
void Find_Parent_Row_Ex(basic::Int16& subworksheet, basic::Int16& parent, basic::Int16& row,
                        basic::Int16& activity_flag);

// Mode 99 lists the subtree in gAffectedWorksheets; 0 takes it out of use and clears it; any other
// value also releases its custom subworksheets.
void Kill_Worksheet_Tree(basic::Int16& root, basic::Int16& mode);
// Flag 0 takes the custom subworksheet out of use; otherwise it is released.
void Update_Subworksheet_Total(basic::Int16& subworksheet, basic::Int16& release);
