#pragma once
// The activities block of a plan file (from its first "IA" line to the empty line that ends the
// block): the activity tables (KVK1.h) written as one group per activity and read back.

#include <string>
#include <vector>

#include "kvwin/activities/KVK1ROWS.h"  // Find_K1_Line_For_Row
#include "platform/basic/basic.h"

// K-1 line 7 holds the qualified dividends the preparer types on the K-1 worksheet (row 8); the
// activity's qualified business income deduction stays on its copy of worksheet 188 (row 19).
constexpr basic::Int16 kQualifiedDividendsK1Line = 7;

// The block's lines for the activity tables, the closing empty line included; none when the
// plan has no activity.
std::vector<std::string> Activity_Section_Lines();

// Reads the activity section whose first line ("IA") is given; next_line gives the following lines
// (false at the end of the file). Sets gLoadHasActivitySection. A fault sets gLastDevError and,
// where it names one, gBadLineText.
struct Activity_Section_Source {
  virtual bool Next_Line(std::string& line) = 0;
  virtual ~Activity_Section_Source() = default;
};
void Read_Activity_Records(const std::string& first_line, Activity_Section_Source& source,
                           basic::Int16 activity_limit, basic::Int16 item_limit, basic::Int32 key_number);


// Where the activities of a merged file went: by the file's activity number (from 1, in file
// order) the plan's activity that took its K-1 lines, and by the file's item window less 214 the
// plan's item window; 0 where nothing went.
struct Activity_Merge_Maps {
  basic::Array1<basic::Int16> activity{{1, 500}};
  basic::Array1<basic::Int16> item{{0, 499}};
};
// Reads the activity section of a merged file (first line "IA") into the open plan: an activity of
// the same description (in any letter case), type flags and PTP id takes the file's amounts in the
// columns the file fills, and its items those of the same Type and disposition; every other
// activity and item is added. The notices 796 (two of the file's activities matched one of the
// plan's), 797 (an activity without description was added), 798 (the amounts would change which
// worksheets the plan uses), 805 and 806 (the merge stopped). A fault sets gLastDevError. `columns`
// is the merged plan's column count (cases x years after the merge), into which the lines post.
void Read_Merged_Activity_Records(const std::string& first_line, Activity_Section_Source& source,
                                  basic::Int16 activity_limit, basic::Int16 item_limit, basic::Int32 key_number,
                                  basic::Int16 columns, Activity_Merge_Maps& maps);
