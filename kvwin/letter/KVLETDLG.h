#pragma once
// The client letter's dialogs, opened by the letter window's commands and the Client Letter menu.

// Find (replace false) or Find and Replace (replace true) in the active letter editor.
void Show_Letter_Find_Dialog(bool replace);
// The letter's page set-up: margins and the header and footer places.
void Show_Letter_Margins_Dialog();
// The Client Letter Links dialog: the letter's links to worksheet figures.
void Show_Letter_Links_Dialog();
// Paragraph Alignment, with the paragraph's tab stops.
void Show_Paragraph_Alignment_Dialog();
// Find Next (F3) and Find Previous (Shift+F3): the last search again in the active letter editor.
void Letter_Find_Again(bool backward);

#include <functional>

namespace richtext {
class Editor;
}
// The letter window's editor that has (or last had) the focus; nullptr while the window is not
// loaded. The window sets it when it loads and clears it when it unloads.
std::function<richtext::Editor*()>& Active_Letter_Editor_Source();
richtext::Editor* Active_Letter_Editor();

// The Client Letter Links dialog as the letter's core commands open it (the window layer installs
// Show_Letter_Links_Dialog at start-up).
std::function<void()>& Letter_Links_Dialog_Opener();
