#pragma once
// The activity listing of a K-1 target row (window 44): one row per activity with its amounts of
// the K-1 line that posts into the row, and a total row with the target row's own values.
#include <string>

#include "platform/basic/basic.h"

namespace grid {
class Spread;
}

extern basic::Int16 gCurrentK1Line;  // the K-1 line listed, 0 when the row is no line's target
extern std::string gK1LineTitle;     // its title, trimmed

// gCurrentK1Line and gK1LineTitle for the row gAnalysisTarget; gWsTitle the listing's title.
void Set_Activity_View_Title();
// Fills the value cells (grid columns 2 on) of the grid's current row, listing row `row`: an
// activity's amounts of the line (rows 1 to gActivityCount), else the target row's (the total).
// text: the row's title; kind: 0 an activity, 1 the total.
void Activity_Row_Text(grid::Spread& g, basic::Int16 row, std::string& text, basic::Int16& kind);
// The title of a listing row: the activity number right-aligned in three characters, a blank and
// the description, cut to 36 characters.
std::string Activity_Listing_Title(basic::Int16 activity);
