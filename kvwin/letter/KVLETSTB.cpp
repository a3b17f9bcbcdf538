// Letter-link deletion by row (stand-in; see the header).

#include "kvwin/letter/KVLETSTB.h"

std::vector<std::pair<basic::Int16, basic::Int16>> gLetterLinkRowDeletes;

void Delete_Letter_Links_In_Rows(basic::Int16& worksheet, basic::Int16& row, basic::Int16& /*mode*/) {
  gLetterLinkRowDeletes.emplace_back(worksheet, row);
}
