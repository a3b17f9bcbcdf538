#pragma once
// The letter's page set-up: the page each letter editor lays its text out on, and the rules of
// the Margins dialog (Margins_Frm), which edits the five page margins in inches and keeps them in
// twips in the printing globals and, as defaults, in section Margins of the settings file.

#include <array>
#include <string>

#include "platform/basic/basic.h"

namespace richtext {
class Editor;
}

// Prepares one editor: the page width and height within the margins, one-inch side indents.
void Set_Letter_Page(richtext::Editor& editor);
// The page width and height within the margins alone, for an editor about to take a whole text
// (the window's opening, a cleared or read letter): its paragraphs keep their own indents.
void Set_Letter_Page_Size(richtext::Editor& editor);
// The text width and page height (twips) an editor lays its text out on; the printer's within the
// margins while the editor has none of its own yet.
int Editor_Doc_Width(const richtext::Editor& editor);
int Editor_Page_Height(const richtext::Editor& editor);
// Lays the five letter editors out again after the printer or the margins changed, or a template
// was read; with the window shown, its editors, format bar and ruler follow the new pages.
void Layout_Letter_Pages();

// The shortest decimal text that reads back as the same single-precision number ("0.75", "1").
std::string Single_Text(float value);
// A length as the dialogs show it: divided by its unit, rounded to four decimals, cut to its first
// six characters and written again shortest (1000 twips in inches: "0.6944").
std::string Unit_Text(double value, double unit);
// The key filter of the dialogs' number entries. Digits are let in, and a point when the text has
// none (or the selection covers it); a text of six characters or more is cut to five before the
// key goes in. The text, caret and selection are those of the entry; the key's effect is applied
// to them. Returns false when the key is not the filter's (Backspace: the entry handles it).
// strip_units first takes a trailing " pt" off a text that is cut.
bool Number_Entry_Key(std::string& text, int& caret, int& selection, char key, bool strip_units);

constexpr int kMarginCount = 5;  // left, right, top, bottom, the letter's first-page top
constexpr const char* kInchSign = "\"";

struct Margins_Form {
  std::array<std::string, kMarginCount> text;      // Margin_Cmb(i)'s text
  std::array<std::string, kMarginCount> accepted;  // the last text that passed the check
  std::array<int, kMarginCount> list_index{-1, -1, -1, -1, -1};  // the list item selected, -1 none
  int current = 0;       // the combo that last had the focus
  bool invalid = false;  // the last check refused its value
  bool saving = false;   // Save as Default runs OK
  bool guard = false;
  int focus_to = -1;     // the combo the focus goes back to after a check, -1 none
  bool closed = false;
  double width = 0, height = 0;  // the printable area, inches
};

// The nine values each combo's list offers: 0 to 2 inches by quarters.
std::string Margin_List_Item(int index);
void Margins_Load(Margins_Form& form);
void Margins_Check(Margins_Form& form, int index);  // the combo's LostFocus
void Margins_OK(Margins_Form& form);
void Margins_Save_Default(Margins_Form& form);
void Margins_Cancel(Margins_Form& form);
