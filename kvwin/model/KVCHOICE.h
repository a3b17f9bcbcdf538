#pragma once
// Choice lists: the answers of the choice rows (gChoiceLists) and which cells use which list
// (gChoiceIndex). A choice cell stores the number of its answer (1 for the first); 0 means no
// answer yet, and the list's default applies.

#include <string>

#include "platform/basic/basic.h"

using basic::Int16;

// gChoiceLists(1-116): an item is its text, "|", key characters each followed by "*", a last field,
// and on the last item of a list the default mark "\" and the default answer's number. A list is
// named by its base, the position just before its first item.
extern basic::Array1<std::string> gChoiceLists;

// The choice index: groups of (worksheet, row) pairs, each group followed by "=" and the base of
// the list its cells use (" 21. 1 1. 1=2 183. 1 ...=9 ...").
class Choice_Index {
 public:
  void Clear() { text_.clear(); }
  void Append_Group(const std::string& pairs, Int16 base);
  // The base of the list of (worksheet, row); 0 when the index does not list the cell.
  Int16 Base_Of(Int16 worksheet, Int16 row) const;
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};
extern Choice_Index gChoiceIndex;

// Builds gChoiceIndex and gChoiceLists (part of Build_Worksheet_Tables).
void Build_Choice_Tables();

// Helpers over the lists for the drop-down, the type-in and the entry checks.
// The number of answers of the list with this base (items up to the one with the default mark).
Int16 Choice_Count(Int16 base);
// The default answer of the list with this base.
Int16 Choice_Default(Int16 base);
// The text of item p up to its first "|".
std::string Choice_Item_Text(Int16 position);
// The answer that a typed key picks in the list with this base (the last item whose key field
// holds the key followed by "*"), 0 when none.
Int16 Choice_Answer_Of_Key(Int16 base, char key);

// The base of the list of a cell (batch-input cells are resolved to the cell they show).
void Choice_List_Of_Row(Int16 worksheet, Int16 row, Int16& base);
// The text a choice cell shows for a value. A value of 0 takes the list's default, which the
// caller's variable receives; the markers show "N/A" and nothing. A value that is not an answer of
// the list (from a file, a link or the clipboard) shows the default answer and is left as it is.
void Choice_Text(Int16 worksheet, Int16 row, double& value, std::string& text);
inline std::string Choice_Text(Int16 worksheet, Int16 row, double& value) {
  std::string text;
  Choice_Text(worksheet, row, value, text);
  return text;
}
// Fills the empty choice cells of gCurrentWorksheet with their defaults.
void Set_Choice_Defaults();
// The same for every built-in worksheet in use but the activity and K-1 item worksheets and the
// specifications' worksheets: the empty cells of their choice rows take the default (a plan read,
// whose file keeps a Yes/No row only where it holds Yes, and the columns a change of the
// assumptions added).
void Set_Choice_Defaults_In_Use();
