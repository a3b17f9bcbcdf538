#pragma once
// The client file writer: the one routine that puts a plan, its automatic backup or a letter
// template on disk, always to gFilePath, and the row selection of its value blocks.

#include <functional>
#include <string>
#include <vector>

#include "kvwin/files/KVFILOAD.h"

#include "platform/basic/basic.h"

// Writes gFilePath according to the mode flags (gWritingTemplate, gAutoBackupWriting,
// gSavingUserFile, gSavingAs, gAutoMode, gPromoteMode). The file is replaced atomically: on any
// failure gLastDevError holds the error number and the file on disk is the one that was there.
// With a plan password every line after the first is encrypted.
void Write_Client_File();

// Row selection of the value blocks, kept between calls.
extern basic::Int16 gRowSaveFlag;       // nonzero: the last row asked about is written
extern basic::Int16 gLastInputRow;      // last input or choice row of the current worksheet, 0 none
extern basic::Int16 gFirstRowWritten;   // the current worksheet's first input row was forced out
extern basic::Int16 gBlockHasRows;      // a line was written in the current block
// Whether a custom subworksheet, saved, is in use when the file is read again: the file being
// written holds the subworksheets (a specification file does not), and one of the subworksheet's
// rows holds an amount (a not-applicable or blank mark too) in the columns its block is written
// with, or is a row a deeper subworksheet feeds.
bool Custom_Ws_Opens_In_Use(basic::Int16 subworksheet);
void Row_Needs_Saving(basic::Int16& worksheet, basic::Int16& row);
// The same for a row whose subworksheet pair another table holds (an item's rows, worked in
// worksheet 46): `opens` is the subworksheet the row opens, 0 none.
void Row_Needs_Saving(basic::Int16& worksheet, basic::Int16& row, basic::Int16 opens);
// One row of an activity's kept values of worksheet 187 or 188 (columns 1 to the column count).
void Save_Item_Row_Values(basic::Int16 worksheet, basic::Int16 activity, basic::Int16 row,
                          basic::Array1<double>& values, basic::Int16& any_nonzero);

// The text of the file the writer would put on disk for the current mode flags, line 1 first,
// every line ended by CR LF, before any encryption (the backup copy and the tests use it).
std::string Client_File_Text();

// The desktop the writer saves with a plan when Save Desktop is on: the window the user works in
// ("WN", when there is one) and the placement of each open window ("DT"), in the order the records
// take. The window layer installs it; without it only the worksheet-list state is saved.
struct Desktop_Windows {
  bool has_active = false;
  basic::Int16 active_window = 0;
  std::vector<Window_Placement> placements;
};
std::function<Desktop_Windows()>& Desktop_Windows_Hook();

// Whether the main window is the active window: the automatic backup shows the busy cursor only
// then, so that a backup behind another program's window leaves its pointer alone. The window
// layer installs it; without it the main window counts as active.
std::function<bool()>& Main_Window_Active_Hook();

// Where the writer draws the file's header key number; tests fix it.
std::function<basic::Int32()>& Header_Key_Source();
// The random key number: in the codec's range and never a multiple of its base.
basic::Int32 Draw_Header_Key();
