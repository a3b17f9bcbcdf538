// The letter editor control: a rich-text document with the control's member names and value
// conventions. Character positions count from 0 and a paragraph end counts as two (a carriage
// return and a line feed, as Text reads it); 30000 for a paragraph position means its end; a
// property that differs across the selection reads kMixed. Every character carries its hidden tag
// and named tag as properties; a run is a stretch of characters of one tag within a paragraph.
//
// The editing model and the formatted-text dialect (rtdialect.h) are plain C++, so the letter's
// link engine works on it without a screen; the window that shows an editor and its printing lay
// the same document out with Qt.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/richtext/rtdialect.h"

namespace richtext {

constexpr int kMixed = -32000;
constexpr int kParEnd = 30000;

// The width in twips of a text in a character format: the printer faces' widths.
using Measure_Fn = std::function<int(const std::string& text, const Char_Format& fmt)>;
Measure_Fn& Text_Measure();

// The newest of the program's words on where an editor's view stands: every write of a scroll
// offset and every move of the selection takes the next number.
std::uint64_t Next_View_Stamp();

// A scroll offset of the editor's view, twips. The program's write (=) scrolls the view there at
// its next refresh, unless the selection moves after it, when the view shows the caret; the view
// reports where it stands through Follow, which is no such write.
class Scroll_Offset {
 public:
  Scroll_Offset& operator=(int twips) {
    twips_ = twips;
    stamp_ = Next_View_Stamp();
    return *this;
  }
  operator int() const { return twips_; }
  void Follow(int twips) { twips_ = twips; }
  std::uint64_t Stamp() const { return stamp_; }

 private:
  int twips_ = 0;
  std::uint64_t stamp_ = 0;
};

class Editor {
 public:
  Editor();

  // Text.
  std::string FText() const;
  void FText(const std::string& ftext);
  std::string SelFText() const;
  void SelFText(const std::string& ftext);
  std::string Text() const;
  std::string SelText() const;
  void SelText(const std::string& text);
  // Text typed at the caret, in the format of the text typed next: in place of the selection, and
  // in overtype mode with nothing selected in place of as many characters after the caret (a
  // paragraph end is never typed over).
  void Type_Text(const std::string& text);
  int TextLength() const { return static_cast<int>(chars_.size()); }
  void ClearAll();
  void UnDoAction(int action);  // 0 drops the undo buffer
  // 1 cuts the selection to the desktop's clipboard (as plain text), 2 copies it, 3 puts the
  // clipboard's text in place of the selection.
  void ClipboardAction(int action);
  bool Can_Undo() const { return !undo_.empty(); }
  void Undo();

  // Guards and state the program saves and restores.
  int WriteProtect = 0;       // 2 while the program edits, -1 blocks every change by the user
  int ChangeEventMask = -1;   // 0 raises no change events
  bool TextFormatted = false; // set after program changes: lay out again
  // Typed characters take the place of the characters after the caret (the Insert key switches).
  bool Overtype = false;
  int Index = 0;
  Scroll_Offset ScrollHorz, ScrollVert;
  // When the selection moved last (Next_View_Stamp).
  std::uint64_t Selection_Stamp() const { return sel_stamp_; }

  // Selection.
  int SelStart() const { return sel_start_; }
  void SelStart(int pos);
  int SelLength() const { return sel_len_; }
  void SelLength(int len);
  bool Select() const { return sel_len_ > 0; }
  void Select(int where);  // 0 collapses to the start, 1 to the end
  int CurPar() const;
  int CurChar() const;
  void CurPar(int par);
  void CurChar(int ch);   // kParEnd: the paragraph's end
  void SelToChar(int ch); // extends the selection to a character of the caret's paragraph

  // Tags.
  // At the caret (the character after it, else before it); over a selection the one tag it holds,
  // 0 none, -1 several. With TagReadSelect 1, reading it at a caret inside or beside a run selects
  // that run.
  int HTag();
  int TagReadSelect = 0;
  void HTag(int tag); // tags the selection, or the text typed next
  int NTag();
  void NTag(int tag);
  int HTagL() const;  // the tag of the character left of the caret
  int NTagL() const;
  int New_Tag();      // a hidden-tag number not used in this editor
  // Selects the run of the tag that holds the caret or starts after it (mode 0), or the next one
  // at or after the selection's end (mode 1); no selection when there is none. Returns 0 when
  // none was found.
  int FIND_HTAG(int tag, int mode);
  int FIND_NTAG(int tag, int mode);

  // Paragraph formats of the caret's paragraph (reading) or the selected paragraphs (writing).
  int LeftIndent() const;
  void LeftIndent(int v);
  int RightIndent() const;
  void RightIndent(int v);
  int FirstLineIndent() const;
  void FirstLineIndent(int v);
  int Alignment() const;
  void Alignment(int v);
  // Space before and after the selected paragraphs and their line spacing (twips, 0 single);
  // kMixed where they differ.
  int TopIndent() const;
  void TopIndent(int v);
  int BottomIndent() const;
  void BottomIndent(int v);
  int LineSpacing() const;
  void LineSpacing(int v);
  // A page break before the caret's paragraph (reading) or the selected paragraphs (writing).
  bool PageBreakBefore() const;
  void PageBreakBefore(bool on);
  // The default tab interval of the caret's paragraph (reading; kMixed where the selected
  // paragraphs differ) or of the selected paragraphs (writing), twips.
  int TabStep() const;
  void TabStep(int v);
  int DocWidth = 9360;  // the text width in twips; the letter's page set-up sets it
  int SelToPar() const; // the paragraph that holds the selection's end
  int TabCount() const;
  void TabCount(int n);  // 0 removes every stop of the selected paragraphs
  int TabLocations(int i) const;
  int TabAlignment(int i) const;  // -1: the alignment of the next stop added
  void TabAlignment(int i, int align);
  void TabAdd(int pos);
  void TabDel(int pos);  // removes the stop at the position from the selected paragraphs

  // Character formats of the selection (kMixed where it differs).
  std::string FontName() const;
  void FontName(const std::string& face);
  int FontBold() const;
  void FontBold(int on);
  int FontItalic() const;
  void FontItalic(int on);
  int FontUnder() const;
  void FontUnder(int on);
  // The size in points (halves kept); kMixed where the selection's characters differ.
  double FontSize() const;
  void FontSize(double points);
  // The font table: entry 0 is the format text takes where nothing beside it gives one (an empty
  // editor); the further entries are the other faces the text uses, in the order they first come.
  // FontIndex selects the entry Font_Table_Face reads; FontTableSize 0 empties the table, entry 0
  // going back to the editor's own default.
  int FontTableSize() const;
  void FontTableSize(int n);
  int FontIndex() const { return font_index_; }
  void FontIndex(int m) { font_index_ = m; }
  std::string Font_Table_Face() const;
  // Entry 0 (the only one written): its face, size in points and styles.
  void FontTablePut(int entry, const std::string& face, int size, bool bold, bool italic, bool under, bool strike);
  // True while the page (DocWidth, PageHeight) is set against the printer. The editor measures
  // every text on the printer's faces, so its lines break alike either way.
  bool PrinterDC = false;
  // Changes the character format of the selection, or of the text typed next.
  void Change_Format(const std::function<void(Char_Format&)>& change);
  // The formats of the selection's characters (of the text typed next when nothing is selected).
  std::vector<Char_Format> Selection_Formats() const;

  // The formats of the selected paragraphs (the caret's paragraph when nothing is selected), and a
  // change of each of them.
  std::vector<Para_Format> Selected_Para_Formats() const;
  void Change_Para_Formats(const std::function<void(Para_Format&)>& change);
  // The page's height the editor lays its text out on (twips); its text width is DocWidth.
  int PageHeight = 0;

  // The caret's position in twips from the paragraph's left edge (x) and the paragraph's number
  // times the line height (y).
  void ATX_CURTOXY(int par, int ch, int& x, int& y) const;
  // The next match of text from the caret: direction -1 forward, 0 backward; -1 when none.
  int find_phrase(const std::string& text, int direction, bool match_case) const;

  // The document, as the dialect reads it (for layout and printing).
  Document Doc() const;
  void Doc(const Document& d);
  // The number of paragraphs and the character format at a position.
  int Paragraph_Count() const { return static_cast<int>(paras_.size()); }
  const Char_Format& Format_At(int pos) const;
  // The paragraph format of a paragraph (clamped into range), read without moving the caret.
  const Para_Format& Para_Format_Of(int par) const;

 private:
  // What an edit changed: the paragraphs first_par to last_par as they were before it, and the
  // number of paragraphs the text had then. After the edit the same place holds those paragraphs
  // and the ones it added (or less the ones it joined); undo puts the old ones back there.
  struct Snapshot {
    int first_par = 0, last_par = 0, par_count = 1;
    std::vector<char> chars;
    std::vector<Char_Format> fmts;
    std::vector<Para_Format> paras;
  };
  bool Is_Break(int pos) const { return chars_[pos] == '\r' || chars_[pos] == '\n'; }
  int Para_Of(int pos) const;     // the paragraph that holds the position
  int Para_Start(int par) const;  // the position of a paragraph's first character
  int Para_End(int par) const;    // the position of its end (its carriage return, or the text's end)
  void Delete_Range(int from, int len);
  // The text in place of the selection, in the format given; the caret after it.
  void Put_Text(const std::string& text, const Char_Format& fmt);
  void Insert_Doc(int at, const Document& d, bool para_formats);
  Char_Format Format_Before(int pos) const;
  int Tag_At(int pos, bool hidden) const;
  int Tag_Of_Selection(bool hidden) const;
  int Read_Tag(bool hidden);
  void Set_Tag(int tag, bool hidden);
  int Find_Tag(int tag, int mode, bool hidden);
  // Keeps for undo the paragraphs that an edit of the characters from to to (positions) changes.
  void Remember(int from, int to);
  void Remember() { Remember(0, TextLength()); }
  // The positions of paragraphs first to last, with the last one's paragraph end.
  std::pair<int, int> Para_Span(int first, int last) const;
  void Place_Caret(int pos);
  std::vector<int> Selected_Paras() const;
  int Selection_Flag(bool Char_Format::*flag) const;
  void Set_Flag(bool Char_Format::*flag, int on);
  int Para_Value(int Para_Format::*field) const;
  int Tab_Value(int i, int Tab_Stop::*field) const;
  void Set_Para_Value(int Para_Format::*field, int v);

  std::vector<char> chars_;
  std::vector<Char_Format> fmts_;
  std::vector<Para_Format> paras_;
  Char_Format typing_;
  int sel_start_ = 0, sel_len_ = 0;
  std::uint64_t sel_stamp_ = 0;
  void Selection_Moved() { sel_stamp_ = Next_View_Stamp(); }
  int last_tag_ = 0;
  int next_tab_align_ = tabLeft;
  std::vector<Snapshot> undo_;
  Char_Format base_;  // font table entry 0
  int font_index_ = 0;
};

}  // namespace richtext
