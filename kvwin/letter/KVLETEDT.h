#pragma once
// Link-protected editing of the letter: the guard every edit of the active editor asks first, and
// the routines that find and select the runs of links and named runs at the caret.

#include "platform/basic/basic.h"

// Asks before an edit that would change a link's text (message 576, or 257 for fields); Yes
// deletes the touched links, No (7) cancels. An edit at a run's edge is let through with the
// caret put outside the run. key: 0 typed character or command, 8 Backspace, 13 Enter, 46 Delete;
// it comes back 0 when the key must not be carried out.
void Check_Letter_Edit(basic::Int32 sel_start, basic::Int32 sel_length, basic::Int16& answer, basic::Int16& key);
// With marks shown and the caret on a paragraph mark: the tag of the run right before it.
basic::Int32 Tag_Before_Paragraph_Mark(basic::Int32 tag, basic::Int16 hidden);
// Selects the whole link (or, unless hidden_only, named run) at the caret; its tag, 0 none,
// negative for several runs.
basic::Int32 Select_Link_At_Cursor(basic::Int32& tag, basic::Int16 hidden_only);
// Widens the selection so that a worksheet link or named run cut by either end is whole.
void Extend_Selection_To_Links();
// The letter's Cut: asks as Check_Letter_Edit does, then moves the active editor's selection to
// the clipboard.
void Cut_Letter_Selection();
