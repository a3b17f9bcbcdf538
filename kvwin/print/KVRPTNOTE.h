#pragma once
// The cell notes of a printed worksheet: after its last range of columns, under its title with
// ": Notes" added, one block per note of a printed row and column: the cell's caption, underlined,
// and the note's text wrapped to the page.

#include <string>

#include "platform/basic/basic.h"

// Moves note n of gNotes to its place among notes 1 .. n-1 (worksheet, item, row, then the
// column's place on screen); called for n = 1 .. the last note, it sorts the notes in place.
void Insert_Note_In_Order(basic::Int16 n);
// The text of a note as print lines, each ended by character 27; count gets the line count. Line
// breaks start a line, a tab is 8 blanks, a line wider than the note width breaks at its last
// blank that fits, or inside a word with "-" (at least one character a line).
std::string Prepare_Note_Text(const std::string& text, basic::Int16& count);
// Prints the first line of a prepared text and takes it off.
void Print_Note_Line(std::string& text);
void Print_Ws_Notes(basic::Int16 worksheet, basic::Int16 item);
// The caption of note n, cut to the page: the row's label, the column's case-line text, and
// " (continued)" when the note continues.
std::string Note_Caption(basic::Int16 n);
// The width a note's lines wrap to, in the device's units.
basic::Int32 Note_Width();
