#pragma once
// Window titles and captions. The title table says which worksheet or special window sits at each
// position (1 to 183) of the worksheet list, with its title and list level; it is read once at
// start-up from the caption file's title table. Ws_Title composes the title of any window number,
// Ws_List_Position maps a window number to its list position, and the main window's caption is
// set here.

#include <string>

#include "kvwin/common/KVFILEIO.h"
#include "platform/basic/basic.h"

constexpr basic::Int16 kListPositions = 183;
constexpr basic::Int16 kTitleDirectoryEntry = 214;

extern basic::Array1<std::string> gWsTitles;    // 1-183: the title of the slot, 58 characters
extern basic::Array1<basic::Int16> gTitleLevel;  // 1-183: list level (0 for the fixed slots)
extern basic::Array1<basic::Int16> gTitleSlotWs; // 1-183: window number shown in the slot
extern basic::Array1<basic::Int16> gWsPosition;  // -8 to 190: slot of each window number
extern basic::Int16 gListHeadPos1, gListHeadPos2;  // slots of worksheets 66 and 123
extern basic::Int16 gListPosWs28, gListPosWs89;    // slots of worksheets 28 and 89

// Fills the title table from the caption file. A caption file whose federal main worksheet title
// does not carry the program version ends the program with message 783 (not with the debug
// switch).
void Load_Window_Titles();
// The title of a window number, trimmed.
std::string Ws_Title(basic::Int16& window_number);
// The list position of a window number: -8 to 190 through gWsPosition, activity item windows
// (and their negatives) their absolute value, any other number itself.
basic::Int16 Ws_List_Position(basic::Int16& window_number);
// The activity part of a title: the trimmed description and ": ", or "Activity 005: " when the
// description is blank.
std::string Activity_Caption(basic::Int16 activity, const std::string& description);
// The activity part in front of the title of a custom subworksheet that hangs below an activity
// or K-1 item ("Rental: "), empty for any other; uses the parent search's record of the K-1 row.
std::string Activity_Title_Prefix(basic::Int16 subworksheet, basic::Int16 parent);
// The main window's caption: the product (or the print preview) and the open plan.
void Set_Main_Caption(basic::Int16 preview);
// The main window's caption in state-specifications mode.
void Set_Spec_Mode_Caption();

// Caption file readers. Open_Caption_File tests that the file opens (message 137 with Retry and
// Cancel when not; Cancel ends the program) and returns a read handle (-1 when it still fails).
File_Handle Open_Caption_File();
// The record number in the caption file's directory entry (two bytes, low byte first, 16 to a
// 32-byte record).
void Caption_Directory_Entry(File_Handle handle, basic::Int16 entry, basic::Int16& record_number);
void Caption_Record_Of(File_Handle handle, basic::Int16 entry, basic::Int16& record_number);

// An empty title table (tests).
void Reset_Window_Titles();
