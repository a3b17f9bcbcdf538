#pragma once
// The item worksheets of the activities: a passive activity shows its header rows and up to 12
// items (a copy of worksheet 84); any other activity, and the K-1 view, shows its K-1 worksheet
// (a copy of worksheet 64). Show_Activity_Items builds them; the header-row fills (KVK1POST.h) move
// the amounts between the worksheet's cells and the activity's stores.
#include <string>

#include "platform/basic/basic.h"

extern basic::Array1<basic::Int16> gActivityViewFlags; // (0-1) 0: the grid shows 64; 1: the K-1 view
extern std::string gActivityTitleSuffix;               // " Material Real Estate", ...

// Builds the worksheet of item window `item_window` (214-713): the window title (gWsTitle and
// gActivityTitleSuffix; alone with gItemListingMode -2), then the K-1 view of the activity (the
// window number - 213 when the second view flag is set) or the item worksheet of a passive one.
void Show_Activity_Items(basic::Int16 item_window);
// Back to no activity view: the K-1 posting tables and blocks empty, no item window, the view
// flags, the title suffix and the sign-rule trace cleared (tests).
void Reset_Activity_Views();

extern basic::Int16 gShownItemCount;      // items counted while the worksheet was built (stops at 13)
extern basic::Int16 gShownFirstItemSlot;  // the item slot of its first item, 0 none
extern basic::Int16 gItemWsRowCount;      // the rows of the worksheet built last (63 for the K-1 view)
extern basic::Array1<basic::Int16> gItemRowHelpIds;  // (1-127) help topic of each item worksheet row

// Both directions: states True writes the stores into the cells and sets the row types; False
// reads the cells and row types back into the stores. row_count comes back as the last row.
void Fill_Item_Header_Rows(basic::Int16 item_window, basic::Int16& row_count, bool states);
// Worksheet 64 takes the activity's K-1 subworksheet pairs (gItemPaths), as its K-1 worksheet is
// shown: its rows open the activity's own subworksheets.
void Set_K1_Feed_Pairs(basic::Int16 activity);
