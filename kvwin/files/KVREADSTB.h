#pragma once
// The client file reader's flags and helpers as the worksheet model uses them. A stand-in with the
// least the model needs; the client file reader replaces it.

#include <string>

#include "kvwin/files/KVRECORD.h"
#include "platform/basic/basic.h"

extern basic::Int16 gMergeMode;      // the file being read is merged into the open plan

// The revision number of a client-file version text (0 for the current version).
void File_Revision_Of_Version(const std::string& version, basic::Int16& revision);
// The carry-over kind that a carry-over worksheet holds.
std::string Carryover_Name(basic::Int16 worksheet);
