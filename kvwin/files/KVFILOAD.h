#pragma once
// The client file reader: the one reader of the tagged-record format, for plans (.KV, .KVS), the
// automatic backup (.KVB), letter templates (.KVL) and state specification files (.ST, .NR).
//
// Read_Client_File takes no arguments: the caller sets the mode globals (gFilePath, gMergeMode,
// gPlainFileMode, gReadingTemplate, gReadingDefaultSpec) and tests the result globals afterwards
// (gLoadFailed, gFileRefused, gFileInUseElsewhere, gLastDevError).
//
// A read is all or nothing: every count, index and code of the file is checked before it is used,
// and a file that fails a check is refused with message 600 naming the file and the line. The open
// plan is kept before the read and put back whole when a read fails, so a refused file never leaves
// a half-loaded plan.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kvwin/files/KVRECORD.h"
#include "platform/basic/basic.h"

// ---- mode globals, set by the caller --------------------------------------------------------------
extern basic::Int16 gMergeMode;          // the file is merged into the open plan
extern basic::Int16 gReadingDefaultSpec; // the default resident specification is read
// gPlainFileMode and gReadingTemplate: KVRECORD.h. gFilePath: KVGLOBAL.h. gFilePassword: KVFILEST.h.

// ---- results ------------------------------------------------------------------------------------
extern basic::Int16 gLoadFailed;          // -1 failed, 99 too large a plan, 1 a bad file
extern basic::Int16 gFileRefused;         // refused at its first line; nothing changed
extern basic::Int16 gFileInUseElsewhere;  // its lock file names another user
extern basic::Int16 gFileOfOtherKind;     // a letter template read as a plan or a plan as a template:
                                          // turned away at its first line (message 278), nothing read
extern float gFileVersion;                // Val of the first line
extern basic::Int16 gFileRevision;        // layout revision of the file's version, 0 current
// A specification file read in plain mode sets the first line, version and revision to its own. A
// plan keeps its own across the specification reads made for it (at its open, by its layout):
// what looks at them after (the notices for older files, the saved desktop, the check of a plan
// without a resident section) is about the plan's file.
class Plan_Version_Kept {
 public:
  Plan_Version_Kept();
  ~Plan_Version_Kept();
  Plan_Version_Kept(const Plan_Version_Kept&) = delete;
  Plan_Version_Kept& operator=(const Plan_Version_Kept&) = delete;

 private:
  const std::string first_line_;
  const float version_;
  const basic::Int16 revision_;
};

// ---- reader state that other areas read ---------------------------------------------------------
extern basic::Int16 gEndRecordSeen;
extern basic::Int16 gPlanDataReset;
extern basic::Int16 gLoadHasActivitySection;
extern basic::Int16 gLoadHasActivities;  // the file carried activities (either form)
extern basic::Array1<double> gK1LoadValues;  // (column 1-40) one K-1 line of an older file
extern basic::Array1<basic::Int16> gLoadColumnMap;   // file column 1-40 -> data column
extern basic::Array1<basic::Int16> gLoadSkipColumn;  // file columns whose values are not taken
extern basic::Int16 gColumnCountBeforeLoad;
extern basic::Int16 gEnableFilePassword;
extern std::string gBadLineText, gBadFileText;
extern basic::Int32 gFileLineNumber;
extern basic::Int16 gClientNameRead;
// Link notices that the link routines put off while a file was read; the end of the read shows
// them.
extern basic::Int16 gPendingLinkNotice, gPendingPasteLinkNotice;
// The file's own numbers from "TP", "CY", "NC", "SV" and "YR".
extern basic::Int16 gFileFirstItemWs, gFileActivityCount, gFileActivityItemCount, gFileFirstCustomWs,
    gFileCustomWsCount;
extern basic::Int16 gFileCases, gFileYears, gFileColumnCount, gFileAnalysisType, gFileFirstYear;
// The window placements of a plan saved with its desktop ("DT"), for the desktop restore.
struct Window_Placement {
  basic::Int16 Window = 0, Item = 0, Record_Value = 0, State = 0;
  basic::Int32 Left = 0, Top = 0, Width = 0, Height = 0;
  basic::Int16 Grid_Top_Row = 0, Grid_Left_Col = 0, Grid_Value_1 = 0, Grid_Value_2 = 0;
  bool operator==(const Window_Placement&) const = default;
};
extern std::vector<Window_Placement> gSavedWindowPlacements;  // 1..n (element 0 unused)
extern basic::Int16 gSavedActiveWindow;
extern basic::Array1<basic::Int16> gWsListFlags;  // worksheet-list item states by window number -8..814
// "NS" and "RS": the identifiers of the nonresident specifications of a multi-nonresident plan.
extern basic::Array1<std::string> gPendingSpecIdent;  // 0-19
// Worksheets whose lines were refused with a line prompt, for the notice at the end of the load.
extern std::vector<basic::Int16> gLostWorksheets;

// ---- the reader ----------------------------------------------------------------------------------
// The open plan is kept before a read and put back when the read fails. Only the fuzz targets,
// which read millions of files into a plan nobody keeps, clear it.
extern basic::Int16 gReaderKeepsPlan;
// Run-time faults caught while a file was read (each refused the file as bad); a fault means a
// check before use is missing.
extern int gReaderFaults;
void Read_Client_File();
// The same read over the file's bytes (gFilePath still names the file in messages). The fuzz
// targets and the tests call it.
void Read_Client_File_Bytes(std::string_view bytes);

// The largest file the reader takes, and the longest line; larger is a bad file.
inline constexpr size_t kMaxClientFileBytes = 128u << 20;
inline constexpr size_t kMaxClientFileLine = 1u << 20;

// The user's side of a read, installed by the program and replaced by tests: the password prompt
// (returns the typed password, "" when cancelled), and the opening of a plan in the protected form
// (its "KE" record holds a salt and key-derivation limits, never the password): given the first
// line, the key record, the lines after it and the password, it gives the text after line 1.
enum class Protected_Open { Opened, Refused, Bad_Form };
struct Reader_Hooks {
  std::function<std::string()> ask_password;
  std::function<Protected_Open(const std::string& first_line, const std::string& key_line,
                               const std::vector<std::string>& chunk_lines, const std::string& password,
                               std::string& body)>
      open_protected;
  // Empties the plan's data before the first data record of a load; Reset_Plan_Data unless set
  // (the fuzz targets set a lighter one).
  std::function<void()> reset_plan_data;
};
// The plan's data emptied before the first data record of a load.
void Reset_Plan_Data_For_Load();
// The client letter out of use and its texts emptied (a load and the kill of the letter).
void Reset_Load_Print_State();
Reader_Hooks& Client_Reader_Hooks();

// The layout revision of a version text: the position 1..84 of the first of the versions
// "1991.2" .. "2017.3" that occurs in it; 0 when none does (the current layout).
void File_Revision_Of_Version(const std::string& version, basic::Int16& revision);
// The carry-over kind that a carry-over worksheet holds.
std::string Carryover_Name(basic::Int16 worksheet);
// A version test several old-version fixes share.
basic::Int16 Is_Interim_1999_File();
// Worksheet numbers of older files: activity item instances and custom subworksheets moved.
void Map_File_Worksheet_Number(basic::Int16 file_number, basic::Int16& current);

// The name of a file beside the opened one: the path with the extension of its file name replaced
// (a "." in a folder name never counts). "" stays "".
std::string Path_With_Extension(const std::string& path, const std::string& extension);
// The backup name of a path (".BAK"); when that file exists already, the first of ".BAK1",
// ".BAK2", ... that does not, so an existing backup is never overwritten.
std::string Backup_Path_For(const std::string& path);

// Everything the reader keeps between reads back to its state at start-up (tests).
void Reset_Client_Reader();

// A file of a preliminary version (a "P" in its first line) is refused by the shipped program
// (shipped_program: it runs as kvwin) outside the automatic runs, unless this is a preliminary
// run of that same version.
bool Preliminary_File_Refused(const std::string& first_line, bool shipped_program);
