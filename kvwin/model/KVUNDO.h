#pragma once
// Undo records: a pool of 100 slots holding the previous values of entered rows, linked newest to
// oldest with a chain of free slots (the oldest record is reused when all slots hold records), the
// recording and restoring step, the upkeep of records when rows move, and the undo list grid.

#include <string>

#include "kvwin/worksheet/KVWSVIEW.h"
#include "platform/basic/basic.h"

constexpr basic::Int16 kUndoSlots = 100;

// One undo record.
struct Undo_Record {
  basic::Int16 Worksheet = 0;
  basic::Int16 Row = 0;
  basic::Int16 Item = 0;  // worksheet 84: the item window; 64: the activity; else 0
  basic::Array1<double> Values{{1, 40}};  // by data column
};

extern basic::Array1<Undo_Record> gUndoRecords;  // from 1, grown to the highest slot handed out
extern basic::Array1<basic::Int16> gUndoNext;    // (1-100) link of each slot
extern basic::Int16 gUndoHead, gUndoTail, gUndoFree;
extern basic::Array1<basic::Int16> gUndoListRows;  // by undo list line: slot, 0 for a heading

// The row being recorded or restored.
extern basic::Int16 gUndoWs, gUndoRow, gUndoItem;
extern basic::Array1<double> gEditRowBefore;  // (1-40)
extern basic::Int16 gUndoRestoring;
extern basic::Int16 gUndoNoShift;

void Reset_Undo_List();
void Undo_Push(basic::Int16 key_code);
void Fix_Undo_Records(basic::Int16 worksheet, basic::Int16 item, basic::Int16 new_item, basic::Int16 row,
                      basic::Int16 shift);
std::string Owner_Row_Label(basic::Int16 worksheet, basic::Int16 row);
void Build_Undo_List(Ws_Window& window, basic::Int32& width);

// The number of records in the pool (walks the chain).
basic::Int16 Undo_Record_Count();
