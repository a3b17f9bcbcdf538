#pragma once
// The client letter as the paste sees it: the rich-text editor that has the focus, driven by its
// properties, and the letter engine's services the paste calls. The letter window plugs itself in
// through Letter_Paste_Hook(); until it does (the letter window is not part of this version), a
// paste aimed at the letter shows message 971 ("... is not available in this version") and changes
// nothing.

#include <functional>
#include <vector>

#include "platform/basic/basic.h"

// One of the letter's editors (the body, or a header or footer).
class Letter_Editor {
 public:
  virtual ~Letter_Editor() = default;
  virtual basic::Int32 SelStart() const = 0;
  virtual void set_SelStart(basic::Int32 v) = 0;
  virtual basic::Int32 SelLength() const = 0;
  virtual void set_SelLength(basic::Int32 v) = 0;
  // 2 while a program edit runs (the user cannot type), else as the letter set it.
  virtual basic::Int16 WriteProtect() const = 0;
  virtual void set_WriteProtect(basic::Int16 v) = 0;
  virtual basic::Int32 TextLength() const = 0;
  // The tab stops of the selected paragraphs (0-based).
  virtual basic::Int32 TabLocations(basic::Int16 index) const = 0;
  virtual basic::Int16 TabAlignment(basic::Int16 index) const = 0;
  // 3 pastes the clipboard's text over the selection.
  virtual void set_ClipboardAction(basic::Int16 action) = 0;
  // 0 while tags of the selection are rewritten, 1 afterwards.
  virtual void set_TagReadSelect(basic::Int16 v) = 0;
  // The hidden (link) tag of the selection; 0 clears it.
  virtual void set_HTag(basic::Int16 v) = 0;
  // A named tag not used yet, and the named tag of the selection.
  virtual basic::Int16 NewNTag() = 0;
  virtual void set_ntag(basic::Int16 v) = 0;
  // 1 gives the selection the editor's plain text run.
  virtual void set_Select(basic::Int16 v) = 0;
  virtual void set_TextFormatted(bool v) = 0;
};

// What the letter window installs.
struct Letter_Paste_Target {
  // The editor Letter_Atx(index), null when there is none.
  std::function<Letter_Editor*(basic::Int16 index)> editor;
  // The edit guard (Check_Letter_Edit): asks when the selection touches a link or field run; an
  // answer of 7 (No) ends the paste. Without it nothing is touched and the answer stays.
  std::function<void(basic::Int32 start, basic::Int32 length, basic::Int16& answer, basic::Int16& key)> check_edit;
  // The largest tab count of the selected paragraphs (Max_Selection_Tab_Count).
  std::function<basic::Int16()> max_selection_tab_count;
  // Starts a paragraph for a pasted block with tab stops for its display columns first..last,
  // keeping the saved alignments (Insert_Link_Paragraph).
  std::function<void(basic::Int16 first, basic::Int16 last, const std::vector<basic::Int32>& positions,
                     const std::vector<basic::Int16>& alignments)>
      insert_link_paragraph;
  // Puts the paragraph marks in or takes them out (Show_Paragraph_Marks).
  std::function<void(Letter_Editor& editor, bool show)> show_paragraph_marks;
};
Letter_Paste_Target& Letter_Paste_Hook();
