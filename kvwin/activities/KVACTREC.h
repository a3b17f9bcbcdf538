#pragma once
// The activities block of a plan file (from its first "IA" line to the empty line that ends the
// block), as the activity reader takes it. Until the activity reader is built the block is kept
// as its lines, so that a plan carrying activities loads, keeps them and is written back with the
// same block.

#include <string>
#include <vector>

#include "platform/basic/basic.h"

// The block's lines as read (unscrambled), the closing empty line not included.
extern std::vector<std::string> gActivitySectionLines;

// Reads the activity section whose first line ("IA") is given; next_line gives the following lines
// (false at the end of the file). Sets gLoadHasActivitySection. A fault sets gLastDevError and,
// where it names one, gBadLineText.
struct Activity_Section_Source {
  virtual bool Next_Line(std::string& line) = 0;
  virtual ~Activity_Section_Source() = default;
};
void Read_Activity_Records(const std::string& first_line, Activity_Section_Source& source,
                           basic::Int16 activity_limit, basic::Int16 item_limit, basic::Int32 key_number);
