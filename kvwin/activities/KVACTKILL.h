#pragma once
// Killing activities (module KVACTKILL): a whole activity with its items, its K-1 worksheet, the
// K-1 amounts it posted, its links, notes and undo records; the activities above it move down one
// number with everything that points at them.

#include <string>

#include "platform/basic/basic.h"

class frmWsTemplate;

// The warnings a removal's confirmation carries, each beginning with two blanks: the remote-link
// warning when a planner or remote link points at the activity's worksheets, then the letter-link
// warning. k1_only: only links to the activity's K-1 worksheet count.
std::string Activity_Link_Warnings(basic::Int16 activity, bool k1_only);
// Asks whether to kill the activity (message 262 for a passive one, 263 for a nonpassive one with
// K-1 amounts, nothing for any other) and, while the Individual Activities window is open, kills
// it. answer: the button, 1 when nothing was asked.
void Kill_Activity(basic::Int16 activity, basic::Int16& answer);
// Removes the activity without asking: its links, letter links, notes and undo records, the K-1
// amounts it posted (unless two activities are being combined), its items, then its number.
void Delete_Activity_Data(basic::Int16 activity);
// Asks and deletes the K-1 worksheet of a passive activity, keeping the activity: its links, notes
// and undo records go and the amounts it posted come back out of their rows. answer: the button,
// 2 when the K-1 worksheet still opens subworksheets (message 46, nothing deleted).
void Delete_K1_Worksheet(basic::Int16 activity, basic::Int16& answer);
// Kills the item whose block holds the active row of an item worksheet window, after its questions;
// the only item of an activity is emptied and kept. done: True when an item went.
void Kill_Activity_Item(frmWsTemplate& form, basic::Int16& done);
// The Kill Worksheet command on an activity's entry of the worksheet list (code 213 + activity for
// its item worksheet, minus that for its K-1 worksheet).
void Kill_Activity_Entry(basic::Int16 code);
// Removes the item slots of the activity whose first item Find_Item_Of_Activity found last, with
// the subworksheets its item worksheet opened.
void Remove_Activity_Items();
