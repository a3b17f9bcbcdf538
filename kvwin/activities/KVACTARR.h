#pragma once
// Arranging, inserting and removing activities (module KVACTARR): every operation that gives an
// activity another number, each renumbering in the same step the links, notes and undo records
// that point at it; and the first item slot of the current activity.

#include <functional>

#include "platform/basic/basic.h"

// The reader's name for the current activity (gCurrentActivity) around its calls of
// Find_First_Item_At and Arrange_Activities.
extern basic::Int16& gCurrentK1Item;

// The PTP id whose group Find_Separated_Ptp_Member examines, and its result: the id of a member
// found apart from its group, 0 when none.
extern basic::Int32 gPtpSearchId, gPtpGapId;

// Puts the activities in order: activities without content dropped, nonpassive before passive,
// PTP activities with an id last and grouped by id. gCurrentActivity keeps naming the same
// activity. Message 259 when anything moved.
void Arrange_Activities();
// The Insert command: an empty activity in front of `activity`, or message 290 (500 activities)
// or 146 (that activity has no type, is a PTP without id, or holds nothing). True when inserted.
bool Insert_Activity(basic::Int16 activity);
// Opens an empty entry at `activity`; the entries from there move up one.
void Insert_Activity_Slot(basic::Int16 activity);
// Closes the entry at `activity`; the entries above move down one. The caller removes the
// activity's item slots first.
void Remove_Activity(basic::Int16 activity);
// Copies one activity entry (description, flags, PTP id, results, column codes, worksheet 187
// copy, subworksheet paths, print-list mark) to another number; the K-1 block moves with
// Move_Activity_Data.
void Move_Activity_Entry(basic::Int16 from, basic::Int16 to);
void Clear_Activity(basic::Int16 activity);
// True when flags 1 and 2 are blank and the PTP id is 0.
bool Is_Activity_Type_Blank(basic::Int16 activity);
// Each blank flag among 1 to `count` takes its default: < 10% Owner Yes, the others No.
void Fill_Default_Type_Flags(basic::Int16 activity, basic::Int16 count);
void Find_Separated_Ptp_Member(basic::Int16 start);

// The current activity's first item slot, created when it has none; 0 when none can be had (all
// 500 slots in use by other activities).
void Find_First_Item_At(basic::Int16& position);

// The progress display of an arrangement on the Individual Activities window: switched on at the
// first move, advanced at each, switched off at the end. Not shown while a plan file is read.
struct Arranging_Display {
  std::function<void()> on, advance, off;
};
Arranging_Display& Arranging_Display_Hooks();
