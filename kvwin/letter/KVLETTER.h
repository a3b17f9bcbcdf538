#pragma once
// The client letter's document: its five editors, the link table's basic operations and the
// editor bracket. A link sits in its editor's text as runs of a hidden tag, one run per row.
//
// The five editors always exist. While the letter window is loaded (gLetterWindowState not 0)
// they are the letter and the window shows them; while it is not, gLetterTexts is the letter, and
// the link refresh lays the stored texts into the editors, rewrites them and stores them back.

#include <string>

#include "kvwin/letter/KVLETDOC.h"
#include "platform/basic/basic.h"
#include "platform/richtext/richtext.h"

extern basic::Int16 gLetterWindowState;  // 0 while the letter window is not loaded
extern basic::Int16 gActiveLetterEditor; // 0 body, 1-4 the headers and footers
extern basic::Int16 gShowParagraphMarks; // the window's Show-marks button is down
extern basic::Int16 gShowLinks;          // the window's Show Links button is down
extern basic::Int16 gEnterBesideLink;    // set by the edit guard on Enter at a run's edge

richtext::Editor& Letter_Atx(basic::Int16 index);  // 0 to 4

// Stores a new live link for the active editor and gives its tag; failed is set when no link
// could be stored (message 647).
void Add_Letter_Link(basic::Int16 worksheet, basic::Int16 item, basic::Int16 top_row, basic::Int16 left_col,
                     basic::Int16 bottom_row, basic::Int16 right_col, basic::Int16& tag, basic::Int16& failed);
// The first live link of the editor with the tag; 0 when none or the tag is not positive.
basic::Int16 Find_Letter_Link(basic::Int16 editor, basic::Int32 tag);
basic::Int16 Letter_Link_Count();  // the table's upper bound, 0 when unallocated
basic::Int16 Editor_Is_Empty(basic::Int16 editor);
// The formatted text with the texts of its link runs left out (each run's opener and closer
// kept): what the refresh of the links writes is the program's, not the preparer's change.
std::string Without_Link_Texts(const std::string& ftext);
// The editor bracket: WriteProtect 2 while the program works on an editor.
class Editor_Bracket {
 public:
  explicit Editor_Bracket(richtext::Editor& e) : e_(e), saved_(e.WriteProtect) { e.WriteProtect = 2; }
  ~Editor_Bracket() {
    e_.TextFormatted = true;
    e_.WriteProtect = saved_;
  }
  Editor_Bracket(const Editor_Bracket&) = delete;
  Editor_Bracket& operator=(const Editor_Bracket&) = delete;

 private:
  richtext::Editor& e_;
  int saved_;
};
std::string Get_Letter_FText(richtext::Editor& editor);
void Set_Letter_FText(richtext::Editor& editor, const std::string& text);
void Select_Letter_Tag(richtext::Editor& editor, basic::Int32 tag, basic::Int16 hidden);
void Normalize_Empty_Tag(richtext::Editor& editor, basic::Int32 tag);
// With a link's first run selected: the selection widened to the end of its last row.
void Select_Link_Rows(richtext::Editor& editor, const Letter_Link& link);
// The letter's texts into the editors, and back (without visible paragraph marks).
void Letter_Texts_To_Editors();
void Letter_Editors_To_Texts();
// The stored text of an editor without visible paragraph marks.
std::string Letter_Text_Without_Marks(const std::string& ftext);
