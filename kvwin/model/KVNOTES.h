#pragma once
// Cell notes: the table of all notes of the open plan, their lookups, the joining of two notes
// that come to address one cell, the client file form of a note ("NT" record), the note marks in
// the worksheet grids, and the deletion and re-mapping of notes when rows, columns or activity
// items change.

#include <string>

#include "platform/grid/Spread.h"
#include "platform/basic/basic.h"

// One note.
struct Note_Record {
  basic::Int16 In_Use = 0;     // -1 holds a note, 0 free
  basic::Int16 Worksheet = 0;  // 1-190 or a custom subworksheet 715-814
  basic::Int16 Item = 0;       // worksheet 84: the item window 214-713; 64: the activity; else 0
  basic::Int16 Row = 0;        // data row from 1 (negative only while a client file is read)
  basic::Int16 Column = 0;     // data column 1-40
  std::string Text;            // line breaks held as CR LF
};

// The notes table, indexed from 1; an erased table holds no record at all.
extern basic::Array1<Note_Record> gNotes;
// -1 while Remap_Note_Columns moves notes to their new columns.
extern basic::Int16 gRemappingNotes;

// The separator put between two joined note texts: CR LF, ten "-", CR LF.
extern const std::string Note_Separator;

// The upper index of the table, 0 when it is erased.
int Notes_Upper();
// Erases the whole table.
void Erase_Notes();

// ---- the store -------------------------------------------------------------------------------
basic::Int16 New_Note_Slot();
basic::Int16 Find_Note(basic::Int16 item, basic::Int16 worksheet, basic::Int16 row, basic::Int16 column);
basic::Int16 Has_Notes();
basic::Int16 Find_Note_In_Columns(basic::Int16 first_column, basic::Int16 last_column);
basic::Int16 Note_On_Item_Row(basic::Int16 worksheet, basic::Int16 item, basic::Int16 row);
void Move_Note(basic::Int16 worksheet, basic::Int16 row, basic::Int16 new_worksheet, basic::Int16 new_row,
               basic::Int16 column);
std::string Encode_Note_Text(const std::string& text);
std::string Decode_Note_Text(const std::string& text);
void Merge_Duplicate_Notes(basic::Int16 count);

// The client file record of one note: "NT", Worksheet, Item, Row and Column in the file's number
// form, one blank and the encoded text.
std::string Note_File_Record(const Note_Record& note);
// Reads the fields after the "NT" tag of a note record (the tag itself may lead the text) into a
// record (In_Use -1, text decoded); false when the four numbers are not there. The caller appends
// the record and converts older numbering.
bool Parse_Note_File_Record(const std::string& line, Note_Record& note);
// Appends a note read from the client file: the table grows by one record.
basic::Int16 Append_Note_Record(const Note_Record& note);

// ---- note marks in worksheet grids -------------------------------------------------------------
// Steps on the grid's current cell.
void Set_Note_Mark(grid::Spread& grid);
void Clear_Note_Mark(grid::Spread& grid);
// Brings the marks of a whole grid into line with the notes table.
void Mark_Note_Cells(grid::Spread& grid, basic::Int16 item, basic::Int16 worksheet);

// The marks of a worksheet's notes of one item leave the open window of the worksheet and the
// batch-input window, or come back there; the notes stay. A plan read takes the open plan's notes
// aside whole, and puts them back when it refuses the file.
void Clear_Note_Marks_Of(basic::Int16 item, basic::Int16 worksheet);
void Set_Note_Marks_Of(basic::Int16 item, basic::Int16 worksheet);

// ---- deletion and re-mapping -------------------------------------------------------------------
void Delete_Notes(basic::Int16 item, basic::Int16 worksheet, basic::Int16 row, basic::Int16 column);
void Delete_Column_Notes(basic::Int16 column);
void Delete_Activity_Notes(basic::Int16 worksheet, basic::Int16 item);
void Delete_Sub_Item_Notes(basic::Int16 worksheet, basic::Int16 item, basic::Int16 row);
void Update_Note(basic::Int16 window_slot, basic::Int16 batch_slot, basic::Int16 index, basic::Int16 item,
                 basic::Int16 row_change, basic::Int16 new_column);
void Renumber_Activity_Notes(basic::Int16 worksheet, basic::Int16 old_item, basic::Int16 new_item);
// move_map by old data column 0-40, copy_map by new data column 1-40 (element 0 unused).
void Remap_Note_Columns(const basic::Array1<basic::Int16>& move_map, const basic::Array1<basic::Int16>& copy_map);
void Shift_Note_Rows(basic::Int16 worksheet, basic::Int16 first_row, basic::Int16 change);
void Shift_Item_Note_Rows(basic::Int16 worksheet, basic::Int16 item, basic::Int16 block_item, basic::Int16 row,
                          basic::Int16 change);
