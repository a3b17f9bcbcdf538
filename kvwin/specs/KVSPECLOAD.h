#pragma once
// Loading state specifications: the default resident specification, the check of a loaded
// specification against the issues installed with the program (withdrawn identifiers, newer
// issues, files of older program versions), the notices that say what was loaded, the question
// before an edited specification overwrites a file, and one New York row of older files.
//
// The reader's results name the last read: gSpecSlotsRead (the slots it filled, value 1 the
// resident slot, 2 slot 2), gPlanDataReset (the file held plan records), gFileRefused and
// gLoadFailed.

#include <string>

#include "platform/basic/basic.h"

extern basic::Int16 gSpecRecheck;          // -99 while a newer issue is read again
extern basic::Int16 gRetrieveDefaultSpec;  // the default specification is loaded for a retrieved plan
extern basic::Int16 gDefaultSpecNotice;    // the default specification is being read
extern basic::Int16 gSpecMaintainerMode;   // issued specifications may be overwritten
extern std::string gPrevSpecName, gPrevSpecFile;

// Loads KVDEFAUL.ST of the data folder into slot 1. tell_loaded false: without the notice that
// the default specification was loaded (a new plan, which always has it); a missing file is told.
void Open_Default_State_Spec(bool tell_loaded = true);
// After a read, for each slot it filled (slot 2 first, then slot 1): 0 nothing to reload, 1 reload
// the slot from its file, 2 the file was switched to the name (reload from it).
void Load_State_Specs(basic::Int16& change, basic::Int16 slot, std::string& notice);
// Reads the slot's file again from the program folder after Load_State_Specs reported a change,
// and says so. The change comes back in previous, and change becomes 0.
void Notify_New_State_Specs(basic::Int16& change, basic::Int16 slot, std::string& notice, basic::Int16& previous);
// -1 when an edited specification may be written to gFilePath, 0 when not.
void Check_Spec_File_Header(basic::Int16& allowed);
// Row 10 of worksheet 52 of a New York plan of version 2014.4 or older is row 6 now.
void Map_NY_Old_Row(basic::Int16 worksheet, basic::Int16& row);
// True when the identifier names a withdrawn issue.
bool Old_Spec_Identifier(const std::string& ident);
// The file name of the successor of a withdrawn issue, chosen by how the stored name begins.
std::string Successor_Spec_File(const std::string& name, basic::Int16 slot);
// Empties the slot: schedules, years, description and header; its worksheet is not in use.
void Empty_State_Spec_Slot(basic::Int16 slot);
void Reset_State_Spec_Loading();
