#pragma once
// The caption file KVCAP.RND in the program folder: 32-byte records numbered from 1. Records 1 to 14
// are a directory of 16-bit little-endian record numbers: entry w (1 to 190) names the first row
// record of built-in worksheet w, entry 214 the first record of the title table. Each row takes two
// records: help topic, row kind and default row type as 16-bit numbers with caption characters 1
// to 26, then caption characters 27 to 36. The row counts are the program's own.

#include "platform/basic/basic.h"

// gRowStart(w), w = 1 to 214: the caption row of worksheet w's row 1.
extern basic::Array1<basic::Int16> gRowStart;

// Fills gRowStart from the row counts: worksheets 2 and 30 and those without rows take none.
void Init_Row_Starts();
// Reads the row records of worksheets 1 to 190 (not 2 and 30, nor those without rows) into the
// caption tables (gRowCaptions, gRowHelpIds, gRowKinds, gRowTypeDefaults).
void Load_Row_Caption_File();
