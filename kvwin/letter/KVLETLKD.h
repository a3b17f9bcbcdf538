#pragma once
// The rules of the Client Letter Links dialog (Letter_Links_Frm): the letter's links to worksheet
// cells listed by number, the source of the chosen one shown, its text selected in its editor,
// deleted, or given other columns. Letter fields are not listed.

#include <string>
#include <vector>

#include "platform/basic/basic.h"

constexpr basic::Int16 kLetterLinksHelpTopic = 15045;

struct Letter_Links_Form {
  // One entry per list line: the gLetterLinks index of the link shown there.
  std::vector<basic::Int16> links;
  std::vector<std::string> lines;  // "1", "2", ... as the list was filled
  int selected = -1;               // the list's selected line
  // The value labels: worksheet, top row, bottom row, left column, right column.
  std::string worksheet, top_row, bottom_row, left_col, right_col;
  bool enabled = true;  // the list, Delete and Edit (off once the last line is deleted)
  bool focus_list = false;
};

// Before the showing: the link at the active editor's caret becomes the one to preselect.
void Prepare_Letter_Links_Dialog();
// Load: the list filled and the preselected link shown.
void Letter_Links_Load(Letter_Links_Form& form);
// A line chosen: its source in the labels and its text selected in its editor.
void Letter_Links_Click(Letter_Links_Form& form, int line);
// Delete (asks message 725 first).
void Letter_Links_Delete(Letter_Links_Form& form);
// Edit: the column chooser for the selected link, then its new columns shown.
void Letter_Links_Edit(Letter_Links_Form& form);
// The heading of a data column as the main worksheet window shows it; "Captions" for column 0.
std::string Letter_Link_Column_Label(basic::Int16 column);
