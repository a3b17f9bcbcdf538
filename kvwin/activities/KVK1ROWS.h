#pragma once
// The 62 K-1 lines of an activity: their set-up, the lookup from a target row to its line, and
// the copying of an activity's K-1 block into the K-1 worksheet (64) or the activity items
// worksheet (84) and back.

#include <string>

#include "platform/basic/basic.h"

// One K-1 line as its message gives it: "<target>,<rule>,<help topic>,<row kind>,<row type>,<title>".
struct K1_Line_Definition {
  basic::Int16 target = 0;  // worksheet x 100 + row
  char rule = ' ';          // the first character of the rule field, blank when empty
  basic::Int16 help_topic = 0;
  basic::Int16 row_kind = 0;
  basic::Int16 row_type = 0;
  std::string title;        // everything after the fifth comma
};
// Splits a K-1 line message; false when it holds fewer than five commas.
bool Split_K1_Line_Message(const std::string& text, K1_Line_Definition& line);

// Builds the K-1 worksheet's 62 lines, from first_row on, out of messages 409 to 470: its row
// count, the rule character of each row, and each line's posting target, row kind, row type and
// title. A message without its five fields raises a run-time error.
void Init_K1_Row_Titles(basic::Int16 first_line);
// The first K-1 line 1-62 that posts into (worksheet, row); 0 when none, and 0 at once for a
// worksheet outside 1 to 213.
void Find_K1_Line_For_Row(basic::Int16 worksheet, basic::Int16 row, basic::Int16& line);
basic::Int16 Find_K1_Line_For_Row(basic::Int16 worksheet, basic::Int16 row);
// The year rule of a K-1 row code character: true when it makes a cell of that year not
// applicable.
bool K1_Row_Rule_Not_Applicable(char code, basic::Int16 year);
// window: 213 + n, n the activity in the K-1 view (second entry of gActivityViewFlags set), else
// an item slot whose owner is the activity; worksheet 84, or any other value for 64. The lines go
// on rows first_row to first_row + 61. Loading gives an activity without a block a cleared one;
// saving stores the not-applicable and blank marks as 0.
void Load_K1_Worksheet(basic::Int16 window, basic::Int16 first_row, basic::Int16 worksheet);
void Save_K1_Worksheet(basic::Int16 window, basic::Int16 first_row, basic::Int16 worksheet);
