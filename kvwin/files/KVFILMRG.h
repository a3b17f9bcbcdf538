#pragma once
// Merging a client file into the open plan: the placement of the merged file's cases and years,
// the conflict list of value lines the open plan could not take, and the conflict log.

#include <string>
#include <vector>

#include "kvwin/plan/KVPLAN.h"
#include "platform/basic/basic.h"

// One value line of a merged file that the open plan could not take.
struct Merge_Conflict {
  basic::Int16 Worksheet = 0;
  basic::Int16 Row = 0;
  std::string Values;  // the rest of the line after the row reference
};
extern std::vector<Merge_Conflict> gMergeConflicts;
extern basic::Int16 gMergeConflictCount;

// The open plan's structure kept at the start of a merge.
// (gOldFirstYear, gOldNumCases, gOldDataLayout and gOldAnalysisType are the plan's, KVPLAN.h.)
extern basic::Int16 gOldNumYears, gOldMinorChild, gOldAnnualization;
// Whether the merge added its cases after the open plan's (else its years were blended in).
extern basic::Int16 gMergeAddedCases;
// The merged file's layout kind (its DY record).
extern basic::Int16 gMergeFileLayout;

// The merge conflict log: gDataDir + gUserId + "-MERGE-LOG.TXT".
std::string Merge_Log_Path();
// Appends the conflicts to the log; false when it could not be written.
bool Write_Merge_Log();

// The plan number for a custom subworksheet of a merged file that does not collide with the open
// plan's: the tables by custom index 1-100 (in-plan, reserved, map). Message 785 and gLoadFailed
// when every number is taken.
basic::Int16 Map_Merged_Custom_Ws(basic::Int16& worksheet, basic::Array1<basic::Int16>& in_plan,
                                  basic::Array1<basic::Int16>& reserved, basic::Array1<basic::Int16>& map);

// The data columns of the plan a merge makes (its new cases x new years) once the placement ran;
// until then the column count.
basic::Int16 Merged_Plan_Column_Count();

// A case title of the merged file (its CT record), kept for the conflict log's headings.
void Keep_Merged_Case_Title(basic::Int16 number, const std::string& title);

// Starts the merge state of a read (the open plan's structure and custom subworksheets).
void Begin_Merge_State();
void Reset_Merge_State();

namespace reader {
struct Read;
// The activity section of the merged file (its first line given): the placement when none ran
// yet, then the file's activities into the open plan's.
void Merge_Activity_Section(Read& r, const std::string& first_line);
// A value line or custom row line of the merged file widened, when the user chose to repeat the
// file's last case, by that case's values once for every case of the merged plan after it.
void Widen_Merged_Line(std::string& line);
}  // namespace reader
// The notes the open plan held before the merge; the merged file's come after them, numbered by
// the file's own windows until the end of the merge maps them.
basic::Int16 Merge_Plan_Notes();
// Whether the merge overwrote cases of the open plan the user chose (its notes give way to the
// merged file's on the cells the merge took).
bool Merge_Overwrote_Cases();
// The open plan's activity that took the merged file's activity (numbered from 1 in file order),
// and the plan's item window that took the file's item window; the number itself when the file had
// no activity section.
basic::Int16 Merged_Activity_Number(basic::Int16 file_activity);
basic::Int16 Merged_Item_Window(basic::Int16 file_window);
