#pragma once
// The sign rules of the K-1 lines. Some lines take amounts of one sign only; the rule of each is
// its code in gK1RowCodes (one character per row of the K-1 worksheet 64): "C" and "+" take no
// negative amounts, "-" no positive ones, every other code has no rule.

#include <string>

#include "platform/basic/basic.h"

// The sign a row of the K-1 worksheet takes: +1 for "C" and "+", -1 for "-", 0 for no rule.
basic::Int16 Row_Sign_Of(basic::Int16 row);
// Fits the sign of an amount text for `row` of the K-1 worksheet in display column `column` to
// the row's code: a negative amount on a positive-only row loses its minus, a positive amount on a
// negative-only row gets one (the text trimmed). Row 0 and the adjustment column of the Adjustment
// layout are not checked. When it changed the text and `notify` is set, message 289 names the
// line and the sign it takes.
void Apply_Row_Sign_Rule(std::string& text, basic::Int16 row, basic::Int16 column, basic::Int16 notify);
// The Adjustment layout's check after the third and later cases of a K-1 worksheet row were summed:
// an amount of the wrong sign there becomes 0 (cleared -1 when one did); sign is the row's sign.
void Clear_Wrong_Sign_Values(basic::Int16 row, basic::Int16& cleared, basic::Int16& sign);

// ---- K-1 lines read from a file ------------------------------------------------------------------
// The lines whose amounts took a sign during a read, one character per line (its code the line
// number 1-62), each once: the reader reports them after the load (message 298) and empties them.
extern std::string gK1LinesMadePositive, gK1LinesMadeNegative;
// Set by a caller right before Log_Row_Sign_Fixes to hold that one line back in the K-1 line log
// instead of storing and posting it; the call clears it.
extern basic::Int16 gLogK1Line;
// Set when a line posted into a capital-gain row (worksheets 4, 18, 92, 100; rows 17, 19, 25 of
// worksheet 6): the reader runs its capital-gain checks after the load.
extern basic::Int16 gCapGainCheckNeeded;
// The K-1 line log of the current load: the user's data folder, the user id and ".NPT".
std::string K1_Line_Log_Path();
// One K-1 line of activity `activity` (1-500) read from a file, its new values in gK1LineBuffer
// (columns 1-20): the line's sign rule is applied to them in place and the line noted when that
// changed one; then the values go into the activity's K-1 block `block` and the change against what
// the block held is posted into the line's target row over `count` columns (the row fed, its
// worksheet in use, the < 10% owner totals moved the same) -- or, with gLogK1Line set, the line is
// appended to the K-1 line log and nothing is stored. Block 0: message 272, nothing done.
void Log_Row_Sign_Fixes(basic::Int16 activity, basic::Int16 line, basic::Int16 count, basic::Int16 block);
