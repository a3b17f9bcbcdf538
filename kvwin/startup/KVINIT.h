#pragma once
// The global set-up at start-up: the program's start values and colour palette, the worksheet
// tables of the data model, the row counts, the batch lines, the worksheet titles, the row captions
// and the K-1 lines, in that order; and the settings upgrade when the settings file in use was
// written by another program version.

#include <string>

#include "platform/basic/basic.h"

using basic::Int16;
using basic::Int32;

// RGB as the settings file stores colours: red + 256 green + 65536 blue.
constexpr Int32 Rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

extern basic::Array1<Int32> Color_Palette;     // 0-15: the program's 16 colours
extern basic::Array1<Int16> gExcelColorIndex;  // 0-15: the spreadsheet colour index of each
extern std::string gAmountSuffix;              // two blanks after every amount shown in a cell
extern std::string gLineBreakMarker;           // "||": a line break inside stored header texts
extern std::string gDefaultSpecFile;           // "KVDEFAUL.ST"
extern std::string gDefaultLetterFile;         // "KVDEFAUL.KVL"
extern std::string gClientFileVersionLine;     // first line of the loaded client file
extern Int16 gCalcsOn;                         // automatic recalculation
extern Int16 gCustomWsLimit;                   // 100 custom subworksheet records
extern Int16 gWs84RowCount;                    // row count of worksheet 84 for the reader
extern basic::Array1<Int16> gWsFlags;          // -8 to 814: per-worksheet flags kept in the plan

// Fills the palette and the spreadsheet colour indexes.
void Init_Color_Palette();
// Every worksheet -8 to 190 inactive.
void Reset_Update_Flags();
// The whole set-up, run once by the main window's start-up after the message file is loaded. A
// required file that fails ends the program (gProgramEnded is then set).
void Initialize_Globals();
