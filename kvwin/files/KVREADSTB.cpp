// Client file reader flags and helpers (stand-in; see the header).

#include "kvwin/files/KVREADSTB.h"

basic::Int16 gMergeMode = 0;

void File_Revision_Of_Version(const std::string& /*version*/, basic::Int16& revision) { revision = 0; }

std::string Carryover_Name(basic::Int16 worksheet) {
  switch (worksheet) {
    case 4:
    case 92: return "Capital Loss carryovers";
    case 5: return "Net Operating Losses";
    case 13: return "Charitable Contribution carryovers";
    case 16: return "Investment Interest Expense carryovers";
    case 18: return "Non-recaptured Sec 1231 Previous Year losses";
    default: return "";
  }
}
