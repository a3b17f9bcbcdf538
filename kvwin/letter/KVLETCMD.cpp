// The client letter's commands of the main window.
#include "kvwin/letter/KVLETCMD.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETFLD.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/mainwindow/KVMENUSTATE.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"

void Show_Letter_Frm() {
  basic::RoutineScope scope("Show_Letter_Frm");
  Trap_Void([] { Open_Window_By_Number(-4); });
}

void Letter_Edit_Menu_Facts(Edit_Menu_Facts& f) {
  if (gLetterWindowState != 1) return;
  richtext::Editor& e = Letter_Atx(gActiveLetterEditor);
  f.letter_can_undo = e.Can_Undo();
  f.letter_empty = Editor_Is_Empty(gActiveLetterEditor) != 0;
  f.letter_selection = e.Select();
  f.head_foot_down = gHeadFootDown != 0;
  f.find_text = !gFindText.empty();
  f.text_after_selection = e.SelStart() + e.SelLength() < e.TextLength();
  f.text_before_selection = e.SelStart() > 0;
  f.std_toolbar = gLetterStdToolbarVisible != 0;
  f.format_toolbar = gLetterFormatToolbarVisible != 0;
  f.ruler = gRulerVisible != 0;
  const richtext::Char_Format c = e.Selection_Formats().front();
  f.bold = c.bold;
  f.italic = c.italic;
  f.underline = c.under;
  f.paragraph_down = gShowParagraphMarks != 0;
  f.links_down = gShowLinks != 0;
  f.any_letter_links = Any_Letter_Links() != 0;
}
