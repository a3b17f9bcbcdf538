#pragma once
// The batch-input worksheet 30: an ordered list of lines, each showing one row of another
// worksheet or a worksheet's title, read once at start-up from the batch index file KVBATCH.NDX
// (4-byte records: a 16-bit packed cell row x 256 + worksheet and a 16-bit line number, both
// little-endian).

#include <functional>
#include <string>

#include "platform/basic/basic.h"

using basic::Int16;

extern basic::Array1<Int16> gBatchLineNumbers;      // (1 to line count)
extern basic::Array1<Int16> gBatchFillSkip;         // (1 to line count) 1: the bulk fill leaves the line
extern basic::Array1<Int16> gBatchHelpIds;          // (1 to line count)
extern basic::Array1<Int16> gBatchSlotLineNumbers;  // (1-52) line numbers of a printed page
extern Int16 gBatchFirstLine;        // first line of the page being printed
extern Int16 gBatchLoadedFirstLine;  // first line of the page in the display slot, 0 none
extern Int16 gBatchPageLines;        // lines per printed page

void Load_Batch_Lines();
void Batch_Line_Title(Int16& line, std::string& title);
void Batch_Page_Lines(Int16& first_line);
void Batch_Line_To_Slot(Int16& line);
// The first line that shows (worksheet, row); 0 when none or the worksheet is above 190.
Int16 Batch_Line_Of(const Int16& worksheet, const Int16& row);
// Sizes the per-line tables to the line count (the grid builder).
void Size_Batch_Line_Tables();

// What the batch pages need of the window titles and the form windows.
struct Batch_Services {
  // The title of a worksheet (the worksheet list's title).
  std::function<std::string(Int16 worksheet)> ws_title;
  // Opens the batch index file for reading; -1 when the user gave up (the program then ends).
  std::function<basic::Int32(const std::string& path)> open_index_file;
};
Batch_Services& Batch_Service_Hooks();
void Reset_Batch_Services();

// The batch index file: its records as the build tool writes them and the program reads them.
struct Batch_Record {
  Int16 packed_cell;
  Int16 line_number;
};
std::string Encode_Batch_Index(const basic::Array1<Batch_Record>& records);
