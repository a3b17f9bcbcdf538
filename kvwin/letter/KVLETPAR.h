#pragma once
// Paragraph and character formatting of the letter window's active editor: the paragraph bracket
// every paragraph change of the window runs in, the alignment, indent and tab-step commands, the
// tab-stop shift that follows an indent, the visible paragraph marks, and the rules of the format
// toolbar (what it shows for a selection, what its boxes accept).
//
// The editor passed in is the active editor, Letter_Atx(gActiveLetterEditor): the link searches
// the bracket calls work on that one.

#include <functional>
#include <string>
#include <vector>

#include "kvwin/letter/KVLETTER.h"
#include "platform/basic/basic.h"
#include "platform/richtext/richtext.h"

// ---- quiet editing, shared with the ruler ----------------------------------------------------

// The scroll position and the selection, kept and put back around a walk over the paragraphs.
struct Kept_View {
  explicit Kept_View(const richtext::Editor& e)
      : horz(e.ScrollHorz), vert(e.ScrollVert), start(e.SelStart()), length(e.SelLength()) {}
  void Put_Back(richtext::Editor& e) const {
    e.SelStart(start);
    e.SelLength(length);
    e.ScrollHorz = horz;
    e.ScrollVert = vert;
  }
  int horz, vert, start, length;
};

// Quiet editing: no change events, the view put back (the scroll position alone when the change
// places the selection itself), the editor marked as formatted.
class Quiet_Edit {
 public:
  explicit Quiet_Edit(richtext::Editor& e, bool keep_selection = true)
      : e_(e), bracket_(e), view_(e), mask_(e.ChangeEventMask), keep_selection_(keep_selection) {
    e.ChangeEventMask = 0;
  }
  ~Quiet_Edit() {
    if (keep_selection_) view_.Put_Back(e_);
    e_.ScrollHorz = view_.horz;
    e_.ScrollVert = view_.vert;
    e_.ChangeEventMask = mask_;
  }
  Quiet_Edit(const Quiet_Edit&) = delete;
  Quiet_Edit& operator=(const Quiet_Edit&) = delete;

 private:
  richtext::Editor& e_;
  Editor_Bracket bracket_;
  Kept_View view_;
  int mask_;
  bool keep_selection_;
};

// Runs the change on the whole selection when none of the properties is mixed, else paragraph by
// paragraph from the first selected to the last, putting selection and scroll back afterwards.
template <class Change>
void For_Selected_Paragraphs(richtext::Editor& e, bool mixed, Change change) {
  if (!mixed) {
    change();
    return;
  }
  const Kept_View view(e);
  const int first = e.CurPar(), last = e.SelToPar();
  e.Select(0);
  for (int p = first; p <= last; ++p) {
    e.CurPar(p);
    change();
  }
  view.Put_Back(e);
}

// The change class of the editor's change notification that the bracket holds back.
constexpr int kParagraphChangeBit = 2048;
// The indent unit and the first line's least width when the editor's tab step is 0 or less.
constexpr int kDefaultTabStep = 720;

// The stops of the current paragraph; the stops of the selected paragraphs become these, the
// editor's current tab type kept.
std::vector<richtext::Tab_Stop> Paragraph_Tabs(const richtext::Editor& e);
void Put_Paragraph_Tabs(richtext::Editor& e, const std::vector<richtext::Tab_Stop>& stops);

// The tab step of the editor, or 720 twips when it is 0 or less.
int Indent_Unit(const richtext::Editor& e);

// A paragraph property over the selected paragraphs: the value they share, else kMixed.
enum class Para_Value { Left, Right, First };
int Selection_Para_Value(const richtext::Editor& e, Para_Value which);

// The window's kept selection and scroll position while a paragraph change runs.
struct Paragraph_Bracket {
  int scroll_horz = 0, scroll_vert = 0, sel_start = 0, sel_length = 0;
  basic::Int32 link_tag = 0;  // the link found at the cursor, 0 none
};
// Opens the bracket: a change that starts inside a link is widened over all rows of the link.
void Begin_Paragraph_Change(richtext::Editor& e, Paragraph_Bracket& b);
// Closes it: after a widened change the user's selection and scroll position come back.
void End_Paragraph_Change(richtext::Editor& e, const Paragraph_Bracket& b);

// The alignment buttons: i 0 left, 1 right, 2 centre, 3 justified; down is the button's new
// state. A button that pops up, or any click while the format bar is being set, changes nothing.
void Align_Paragraphs(richtext::Editor& e, int i, bool down, Paragraph_Bracket& b);
// The indent buttons: 0 Decrease Left, 1 Increase Left, 2 Decrease Right, 3 Increase Right
// Indent. The indent moves to the previous or next multiple of the unit, the tab stops with the
// left indent; a step out of range is skipped.
void Step_Indent(richtext::Editor& e, int index, Paragraph_Bracket& b);
// The tab-step pictures: the default tab step changes by one screen pixel (delta -1 or +1).
void Change_Tab_Step(richtext::Editor& e, int delta, Paragraph_Bracket& b);
// Moves every tab stop of the selected paragraphs by the offset, keeping their alignments.
void Shift_Paragraph_Tabs(richtext::Editor& e, basic::Int32 offset);

// Puts the visible paragraph mark (character 182) before every paragraph end and at the end of
// the text (show True) or takes every mark out; the selection stays on the same characters and
// the change is not offered for undo. The busy cursor shows while an editor on the screen
// changes, unless the Show marks button's click is at work.
void Show_Paragraph_Marks(richtext::Editor& e, basic::Int16 show);
// Whether an editor is on the screen; the window layer installs it at start-up. Empty: none is.
std::function<bool(const richtext::Editor& e)>& Letter_Editor_Shown_Hook();

// ---- the format toolbar -------------------------------------------------------------------------

// The character format of the selection as the toolbar reads it: name "" and size, bold, italic,
// underline kMixed where the selection mixes them; styles -1 (on) or 0.
struct Selection_Char_Format {
  std::string name;
  double size = 0;  // points
  int bold = 0, italic = 0, under = 0;
};
Selection_Char_Format Read_Selection_Char_Format(const richtext::Editor& e);

// What the toolbar shows for the selection: the font list entry (-1 none, the box then empty),
// the size box's text, the style buttons (-1 down, 0 up, kMixed left as they are) and the
// alignment button pushed down (-1 none).
struct Format_Bar_State {
  int font_index = -1;
  std::string size_text;
  int bold = 0, italic = 0, under = 0;
  int align = -1;
};
Format_Bar_State Letter_Format_Bar_State(const richtext::Editor& e, const std::vector<std::string>& fonts);
// The first list entry equal to the text, blanks trimmed and case ignored; -1 none.
int Find_Font_Entry(const std::vector<std::string>& fonts, const std::string& text);
// The font box is left: the entry of the typed name, else of the selection's font, else -1.
int Font_Box_Leave_Entry(const std::vector<std::string>& fonts, const std::string& typed, const std::string& current);
// The font names of the printer and the screen, sorted, each listed once.
std::vector<std::string> Letter_Font_List(const std::vector<std::string>& printer, const std::vector<std::string>& screen);
// The sizes of the size box's list.
const std::vector<std::string>& Letter_Size_List();
// The size box's value: its leading number rounded to a whole number; 0 (not applied) when it is
// not a size a 16-bit whole number can hold.
int Size_Box_Value(const std::string& text);
// A key typed into the size box (its character code): what becomes of it. A digit typed at the
// third place replaces the second digit; Backspace passes; Enter hands the focus to the editor;
// other characters are swallowed.
struct Size_Key_Effect {
  bool swallow = false;
  bool focus_editor = false;
  bool cut_to_first = false;  // the text is cut to its first character, the caret after it
};
Size_Key_Effect Size_Box_Key(const std::string& text, int sel_start, int sel_length, int key);

// The font name, size and styles applied from the toolbar to the selection (errors ignored: a
// value the editor refuses leaves the selection as it was).
void Apply_Font_Name(richtext::Editor& e, const std::string& name);
void Apply_Font_Size(richtext::Editor& e, int points);
// Bold (0), italic (1), underline (2) on or off; nothing while the format bar is being set.
void Apply_Font_Style(richtext::Editor& e, int index, bool down);

// Keeps the character format at the cursor (save True) or puts the kept one back (False), so that
// what the user types after a caret move keeps the format the cursor had.
void Keep_Char_Format(basic::Int16 save);
