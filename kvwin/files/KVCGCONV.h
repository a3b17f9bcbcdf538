#pragma once
// The capital gain rows of plans laid out before 1997 and of files of 1997.2: the carryover rows,
// the pre-1997 collectibles rows and the 1997 short-term and minimum tax gain rows move, with the
// custom subworksheets under them, to the rows that hold those amounts now, when a plan is read or
// its first year moves across 1997.

#include <array>
#include <string>

#include "kvwin/model/KVTABLES.h"
#include "platform/basic/basic.h"

// Three groups of four entries: the carryover texts, and the subworksheets under their rows.
using Carryover_Texts = std::array<std::array<std::string, 4>, 3>;
using Carryover_Subworksheets = std::array<std::array<basic::Int16, 4>, 3>;

// Set while a converted row found no free custom subworksheet record (cleared before each read).
extern basic::Int16 gNoFreeCustomWs;

// from_reader: True from the client file reader, False from the assumptions dialog (the tables
// are then the caller's own and nobody reads them). subworksheet_moved is set when a custom
// subworksheet changed rows.
void Convert_Old_Capital_Gain_Rows(basic::Int16 from_reader, basic::Int16& subworksheet_moved,
                                   Carryover_Texts& texts, Carryover_Subworksheets& subworksheets);
// Folds the pre-1997 collectibles and small business stock rows into their 1997 rows, or into a
// new line of the custom subworksheet under the target row. found: some row held data; used: a
// subworksheet took a line.
void Convert_Pre97_Collectibles_Rows(basic::Int16& found, basic::Int16& used);
// Leaves the custom subworksheet loaded with a free line before its total (line); when the
// subworksheet is full its last entry continues in a new "Other" subworksheet, which is handed
// back. spread: the subworksheet carries annualization rows; activated: it was inactive. Sets
// gNoFreeCustomWs and changes nothing when no record is free.
void Convert_Other_Rows(basic::Int16& worksheet, basic::Int16& spread, basic::Int16& line, basic::Int16& activated);
// Takes the subworksheet named after the first "." at or after `position` of the pair list. Mode
// 0 cuts the pair out; 1 also takes the tree out of use and zeroes its columns of years other than
// 1997; 2 leaves the pair and zeroes the columns of years before 1997.
void Detach_Subworksheet_By_Year(basic::Int16 mode, long position, Pair_List& pairs, basic::Int16& subworksheet);
// The five short-term and minimum tax gain rows of 1997.2 files (kept on the activity item
// worksheet while reading) move to their current rows.
void Convert_AMT_Gain_Rows();
// The short-term gain K-1 lines of 1997.2 files: the lines the read marked (and the lines of the
// sign-change log) move into a custom subworksheet under the line that holds them now.
void Convert_Capital_Gain_Rows();
