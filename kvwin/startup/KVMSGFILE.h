#pragma once
// The message file KVWINMSG.RND in the program folder, loaded once at start-up into gMessages.
//
// Layout: 1000 index entries of six bytes (the 1-based byte position of the text, signed 32-bit
// little-endian; its length, signed 16-bit little-endian), then the texts wherever the index
// points. An entry is valid when position + length - 1 is not past the end of the file and
// position + length is at least 1. Message 1 holds the version of the file, which must equal the
// program's version.

#include <string>

#include "kvwin/common/KVFILEIO.h"
#include "platform/basic/basic.h"

constexpr basic::Int16 kMessageCount = 1000;

extern basic::Array1<std::string> gMessages;         // 1-1000: the text of each message
extern basic::Array1<basic::Int16> gMessageNumbers;  // 1-63: help topic of K-1 lines 2-63 (messages 409-470)
extern std::string gMessageFile;                     // path of the message file
extern std::string gVersionNumber;                   // the program version without letters

// Opens the message file for reading; a file that cannot be opened gives the Retry / Cancel box
// ("File Access Error"), and Cancel ends the program.
File_Handle Open_Message_File();
// Reads every message into gMessages and the K-1 help topics into gMessageNumbers. A message file
// of another version ends the program (not with the debug switch).
void Load_Message_File();

// Empty tables, the program version, no path (tests).
void Reset_Message_File();
