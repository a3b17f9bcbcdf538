#pragma once
// Stand-in for the activity and K-1 tables of the individual activities: the tables the worksheet
// model reads, resets or passes on, with their shapes. The activity code proper replaces this file.

#include <string>

#include "kvwin/activities/KVACTIV.h"
#include "kvwin/model/KVTABLES.h"
#include "platform/basic/basic.h"

using basic::Int16;
using basic::Int32;

extern Int16 gItemListingMode;     // listing mode of the activity views
// Type flags, 7 per activity: gActivityFlags(activity 1-501, flag 1-7); 0 blank, 1 No, 2 Yes,
// -1 not applicable. Flag 4 is Passive or MAPRRA.
extern basic::Array2<Int16> gActivityFlags;
extern basic::Array1<Int32> gActivityPtpId;          // (activity 1-501)
extern basic::Array2<Int16> gItemColumnCodes;        // (activity 1-501, column 1-20)
extern basic::Array1<Pair_List> gItemPaths;          // (activity 1-501) K-1 rows that open subworksheets
extern basic::Array1<Int16> gItemActivity;           // (item slot 1-501) owning activity
extern basic::Array2<Int16> gItemFlags;              // (item slot 1-501, 1-2)
extern basic::Array2<Int16> gItemColumnStates;       // (item slot 1-501, value row 1-4) row types
extern basic::Array3<double> gActivityValues;        // (item slot 1-501, block 1-4, column 1-20)
extern basic::Array3<double> gActivityItemAmounts;   // (item slot 1-501, kind 0-1, column 1-20)
extern basic::Array3<double> gActivityResults;       // (activity 0-500, part 0-1, column 1-20)
extern basic::Array1<Int16> gK1LineTargets;          // (line 1-62) worksheet x 100 + row
extern std::string gK1RowCodes;                      // one rule character per row of worksheet 64

// Erases the K-1 posting work tables, gItemStore188 among them.
void Clear_K1_Posting_Tables();
// Erases the activity description pools.
void Clear_Activity_Texts();
