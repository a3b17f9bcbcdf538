#pragma once
// Taking child windows away: the bookkeeping of a closing worksheet window, Close Worksheet on the
// main worksheet window, unloading windows before a file is read or a mode changes, setting windows
// aside for print preview, and hiding every window for printing.

#include <functional>

#include "kvwin/worksheet/KVCHILDWIN.h"
#include "platform/basic/basic.h"

// Saved places of the special windows while they are hidden for printing (twips).
extern basic::Int32 gGraphSavedLeft, gGraphSavedTop, g4868SavedLeft, g4868SavedTop;
extern basic::Int32 g1040esSavedLeft, g1040esSavedTop, gW4SavedLeft, gW4SavedTop;
extern basic::Int16 gLetterSavedLeft, gLetterSavedTop;
extern basic::Int16 gDiscardLetterOnUnload;

// What closing needs of the worksheets and of the worksheet list; tests replace them.
struct Close_Services {
  std::function<bool(basic::Int16 worksheet)> is_custom_empty;
  std::function<basic::Int16(basic::Int16 worksheet)> row_count;
  std::function<void(basic::Int16 worksheet)> clear_custom;      // captions included
  std::function<void(basic::Int16 worksheet)> remove_from_list;  // the worksheet list's item
  std::function<void(basic::Int16 worksheet)> reset_from_activities;
  std::function<void(basic::Int16 worksheet)> mark_not_in_use;
  std::function<basic::Int16(basic::Int16 worksheet)> parent_slot;  // nearest open parent, else 1
  std::function<void(basic::Int16 slot)> commit_caption;          // a custom row caption being edited
  std::function<void()> hide_panels;                              // the main window's panels
  std::function<void()> show_panels;  // the panels back as the settings have them
};
Close_Services& Close_Services_In_Use();

void Close_Worksheet_Window(basic::Int16 slot);
void Close_Worksheet_Command();
void Unload_Special_Windows(basic::Int16 discard_letter);
void Kill_Worksheet_Windows();
void Hide_All_Windows_For_Print();
// Special windows' saved places by kind.
basic::Int32 Special_Saved_Left(int kind);
basic::Int32 Special_Saved_Top(int kind);
