#pragma once
// The Margins dialog's rules (Margins_Frm): the five page margins in inches in five combo boxes
// (left, right, top, bottom, the letter's first-page top), each checked against the printer's
// printable area when it loses the focus; OK puts them into the plan's margins (twips), Save as
// Default also into section Margins of the settings file.

#include <array>
#include <string>

#include "platform/basic/basic.h"

// The list values every combo offers, in inches.
extern const float kMarginChoices[9];

struct Margins_Form {
  std::array<std::string, 5> text;      // what each combo shows
  std::array<std::string, 5> accepted;  // the last accepted text of each
  std::array<int, 5> list_index{};      // the selected list item, -1 none
  int current = 0;                      // the combo that had the focus last
  int focus = -1;                       // where the rules put the focus, -1 unchanged
  bool invalid = false;
  bool saving = false;
  bool guard = false;
  bool closed = false;
};

// The text a margin in twips shows: inches to 4 decimals, at most 6 characters, and the inch sign.
std::string Margin_Inch_Text(float twips);
// The shortest text of a single-precision number ("0.75", "1").
std::string Single_Text(float value);

void Margins_Load(Margins_Form& form);
// A key typed into a combo with its caret and selection; the text as it becomes. False when the
// key is swallowed (Enter moves the focus on).
bool Margins_Key(Margins_Form& form, int index, char key, int& sel_start, int& sel_length);
// The validation of a combo (its LostFocus); true when its value fits.
bool Margins_Validate(Margins_Form& form, int index);
void Margins_OK(Margins_Form& form);
void Margins_Save(Margins_Form& form);
void Margins_Cancel(Margins_Form& form);
