#pragma once
// The row captions of the built-in worksheets and the three small numbers of each row, by caption
// row 1 to 3737: row r of worksheet w is caption row gRowStart(w) + r - 1. Filled once at start-up
// from the caption file (Load_Row_Caption_File).

#include <string>

#include "platform/basic/basic.h"

constexpr basic::Int16 kCaptionRows = 3737;

extern basic::Array1<std::string> gRowCaptions;      // 36 characters each
extern basic::Array1<basic::Int16> gRowHelpIds;      // help topic of the row
extern basic::Array1<basic::Int16> gRowKinds;        // display kind of the row
extern basic::Array1<basic::Int16> gRowTypeDefaults; // default row type (Row_Type codes)

// Blank captions and zeros (start-up and tests).
void Reset_Row_Captions();
