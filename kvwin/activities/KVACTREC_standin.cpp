// KV_STANDIN: the activities block is kept as its lines until the activity reader is built.
#include "kvwin/activities/KVACTREC.h"

#include "kvwin/common/KVFILEIO.h"
#include "kvwin/files/KVFILOAD.h"

std::vector<std::string> gActivitySectionLines;

void Read_Activity_Records(const std::string& first_line, Activity_Section_Source& source,
                           basic::Int16 /*activity_limit*/, basic::Int16 /*item_limit*/, basic::Int32 /*key*/) {
  gLoadHasActivitySection = basic::True;
  gActivitySectionLines.clear();
  gActivitySectionLines.push_back(first_line);
  std::string line;
  while (source.Next_Line(line)) {
    if (line.empty()) return;
    gActivitySectionLines.push_back(line);
  }
  gLastDevError = 62;  // the block did not end before the end of the file
}
