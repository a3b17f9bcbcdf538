#pragma once
// The rules of the letter's Find dialog (Find_Frm): Find Next, Replace and Replace All on one
// letter editor. The dialog remembers its text, direction and match-case choice between uses
// while the program runs; F3 and Shift+F3 search again with them.

#include <string>

#include "platform/basic/basic.h"

namespace richtext {
class Editor;
}

extern basic::Int16 gFindBackward;  // 1 when the last search ran backward, 0 forward
extern basic::Int16 gReplaceMode;   // -1 while Find & Replace shows the dialog

constexpr basic::Int16 kFindHelpTopic = 15016;
constexpr basic::Int16 kReplaceHelpTopic = 15019;

struct Find_Form {
  richtext::Editor* editor = nullptr;  // the editor searched
  bool replace_mode = false;
  std::string find_text;     // Find_Txt
  std::string replace_text;  // Replace_Txt
  bool backward = false;     // Search_Opt(1)
  bool match_case = false;   // Case_Chk
  basic::Int16 last_found = 0;
  bool replace_all = false;
  // Replacements of the running Replace All; not bound to 16 bits.
  long replace_count = 0;
  // The text the last replacement put in (start and length), which no later search takes.
  int put_start = -1, put_length = 0;

  // Find Next is enabled when Find_Txt holds text; in replace mode Replace and Replace All too.
  bool Buttons_Enabled() const { return !find_text.empty(); }
  std::string Caption() const { return replace_mode ? "Find & Replace" : "Find"; }
  basic::Int16 Help_Topic() const { return replace_mode ? kReplaceHelpTopic : kFindHelpTopic; }
};

// 1. Set-up: the editor's selected text and the remembered choices.
void Find_Load(Find_Form& form, richtext::Editor* editor, bool replace_mode);
// 2. Find Next.
void Find_Next(Find_Form& form);
// 3. Replace the selection when it matches, then Find Next.
void Find_Replace(Find_Form& form);
// 4. Replace All from the selection on in the chosen direction.
void Find_Replace_All(Find_Form& form);
