#pragma once
// The allowed-amount targets: the 57 rows of worksheets 15, 22, 82 and 83 that collect, by item
// Type, the amounts the passive-activity rules allow (gAllowedTargets, gAllowedTargetKinds). These
// routines say whether a row is such a target fed by items and name its listing.
#include <string>

#include "platform/basic/basic.h"

namespace grid {
class Spread;
}

// The target position (1-57) whose listing the allowed-amount listing window (-3) shows; the
// window opener sets it from the row the window is opened for.
extern basic::Int16 gAllowedTargetPos;

// The row's place (1-57) among the targets when some item feeds it, else 0 (also for a row that
// is no target).
void Find_Allowed_Target(basic::Int16 worksheet, basic::Int16 row, basic::Int16& position);
// From item slot `slot` on, the first item that feeds the target at `position`: found -1, slot left
// on it and values(lbound .. lbound + column count - 1) given its allowed amounts for the target's
// part (minimum tax for worksheets 22 and 83); else found 0 and slot one past the last item.
void Allowed_Target_Applies(basic::Int16 position, basic::Int16& slot, basic::Array1<double>& values, basic::Int16& found);
// The title of a target's listing: "[AMT ]Passive|Publicly Traded Partnerships Allowed - <Type>";
// position 0 gives " Allowed - " alone.
void Allowed_Target_Caption(std::string& text, basic::Int16 position);
// One printed page of the allowed-amount listing of the target at `position` in the display slot
// (worksheet 2): a row per feeding item titled by its activity, then the "    Total" row of the
// listed amounts. restart begins the listing; done comes back True on the page with the total.
// page_lines: the rows the page holds. The last item is kept on the page of the total row.
void Build_Allowed_Listing_Page(basic::Int16 position, bool restart, basic::Int16& done, basic::Int16 page_lines);
// The next row of the allowed-amount listing window (-3) for the target at `position`, in the
// grid's current row (listing row `row`): the next item from slot `slot` + 1 that feeds the target,
// its allowed amounts by display column and "* " with its activity's title (kind 0), the item's
// place among its activity's items kept in gAllowedListItems(row); after the last item the
// "   Total" row of the listed amounts (kind 1), which cuts the grid and the window's row count
// back to the rows listed. The caller starts with slot 0 and calls once a row until kind is 1.
void Allowed_Listing_Next(grid::Spread& g, basic::Int16 position, basic::Int16& slot, basic::Int16 row,
                          std::string& text, basic::Int16& kind);
