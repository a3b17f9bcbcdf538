// The letter's Find dialog: its set-up, Find Next, Replace and Replace All.
#include "kvwin/letter/KVLETFND.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/letter/KVLETDLG.h"
#include "kvwin/letter/KVLETDOC.h"
#include "kvwin/letter/KVLETFLD.h"
#include "kvwin/letter/KVLETPAR.h"
#include "kvwin/letter/KVLETWIN.h"
#include "platform/richtext/richtext.h"

using basic::Int16;

Int16 gFindBackward = 0;
KV_WORKING_STATE(gFindBackward);
Int16 gReplaceMode = 0;
KV_WORKING_STATE(gReplaceMode);

void Find_Load(Find_Form& f, richtext::Editor* editor, bool replace_mode) {
  f = Find_Form{};
  f.editor = editor;
  f.replace_mode = replace_mode;
  // 2. The editor's selected text; 3. the remembered direction and match-case choice.
  if (editor) f.find_text = editor->SelText();
  f.backward = gFindBackward == 1;
  f.match_case = gFindMatchCase != 0;
}

void Find_Next(Find_Form& f) {
  if (!f.editor) return;
  richtext::Editor& e = *f.editor;
  // 1-3.
  gFindText = f.find_text;
  gFindBackward = f.backward ? 1 : 0;
  gFindMatchCase = f.match_case ? basic::True : basic::False;
  // 4.
  const Int16 direction = static_cast<Int16>(gFindBackward - 1);
  f.last_found = Find_In_Editor(e, gFindText, direction, gFindMatchCase, f.replace_all ? basic::True : basic::False,
                                f.replace_count);
  // A backward Replace All searches from the start of the text it has just put in, and a hit that
  // reaches into that text is passed over: it never takes its own replacement again.
  const int len = static_cast<int>(gFindText.size());
  while (f.last_found && f.replace_all && f.backward && f.put_length > 0 && e.SelStart() + len > f.put_start) {
    e.SelStart(e.SelStart());
    f.last_found = Find_In_Editor(e, gFindText, direction, gFindMatchCase, basic::True, f.replace_count);
  }
}

void Find_Replace(Find_Form& f) {
  if (!f.editor) return;
  richtext::Editor& e = *f.editor;
  // 1. The selection matches the search text, in letter case too when Match case is on.
  const std::string selected = e.SelText();
  const bool matches = !f.find_text.empty() &&
                       (selected == f.find_text || (!f.match_case && basic::UCase(selected) == basic::UCase(f.find_text)));
  if (matches) {
    // 2.1
    const int read_select = e.TagReadSelect;
    e.TagReadSelect = 0;
    const int tag = e.HTag();
    if (tag == 0) {
      // 2.2 The replacement takes the selection's place and carries no link tag, even where it
      // follows a link's run directly.
      const int at = e.SelStart();
      const int len = static_cast<int>(f.replace_text.size());
      const int length_before = e.TextLength();
      e.SelText(f.replace_text);
      e.SelStart(at);
      e.SelLength(len);
      e.HTag(0);
      // The next search starts past the new text: after it forward, before it backward.
      e.SelStart(f.backward ? at : at + len);
      f.put_start = at;
      f.put_length = len;
      gLetterChanged = basic::True;
      gPlanChanged = basic::True;
      gChangedSinceBackup = basic::True;
      if (f.replace_all) {
        ++f.replace_count;
      } else if (gShowParagraphMarks && e.TextLength() == length_before) {
        // A replacement of the same length takes the marks it covered with it: they are shown
        // again (a text of another length has them put back by the editor's change handling).
        Show_Paragraph_Marks(e, basic::True);
      }
    } else if (!f.replace_all) {
      // 2.3 A selection inside a link or a field is not replaced.
      Show_Message(489, "");
    }
    // 2.4
    e.TagReadSelect = read_select;
  }
  // 3.
  Find_Next(f);
}

void Find_Replace_All(Find_Form& f) {
  if (!f.editor) return;
  // 1.
  f.replace_all = true;
  f.replace_count = 0;
  f.put_start = -1;
  f.put_length = 0;
  richtext::Editor& e = *f.editor;
  const int length_before = e.TextLength();
  // 2. Until the search finds no more; its last step shows the count (message 490).
  do {
    f.last_found = basic::False;
    Find_Replace(f);
  } while (f.last_found);
  // 3.
  if (gShowParagraphMarks && e.TextLength() == length_before) Show_Paragraph_Marks(e, basic::True);
  // 4. An empty selection where the run ended.
  f.editor->SelStart(f.editor->SelStart());
  // 5.
  f.replace_all = false;
  f.put_start = -1;
  f.put_length = 0;
}

void Letter_Find_Again(bool backward) {
  richtext::Editor* editor = Active_Letter_Editor();
  if (!editor || gFindText.empty()) return;
  Find_In_Editor(*editor, gFindText, backward ? Int16(0) : Int16(-1), gFindMatchCase, basic::False, 0);
}
