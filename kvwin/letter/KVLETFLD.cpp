// Letter fields and the letter's search.
#include "kvwin/letter/KVLETFLD.h"
#include "kvwin/common/KVPLANSTATE.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/letter/KVLETEDT.h"
#include "kvwin/letter/KVLETLNK.h"
#include "kvwin/letter/KVLETPAR.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/letter/KVLETTXT.h"
#include "kvwin/print/KVPAGE.h"

using basic::Int16;
using basic::Int32;

std::string gFindText;
KV_WORKING_STATE(gFindText);
Int16 gFindMatchCase = 0;
KV_WORKING_STATE(gFindMatchCase);

void Insert_Letter_Field(Int16& kind) {
  Trap_Void([&] {
    // With the letter window closed the stored texts are the letter.
    if (gLetterWindowState == 0) Letter_Texts_To_Editors();
    richtext::Editor& e = Letter_Atx(gActiveLetterEditor);
    // 1.
    Int16 answer = 0, key = 0;
    Check_Letter_Edit(e.SelStart(), e.SelLength(), answer, key);
    if (answer == 7) return;
    // 2-3. A date or a time may go in as plain text.
    const char* word = kind == 1 ? "date" : kind == 2 ? "time" : nullptr;
    if (word) {
      const std::string text = kind == 1 ? Letter_Date_Text() : Time_Stamp_Text();
      if (Show_Message(107, std::string("^1") + word) == 7) {
        // The text carries no link's tag, also where it follows a link run (it would join the
        // link and give way to the link's value at the next refresh).
        const int at = e.SelStart();
        e.SelText(text);
        const int end = e.SelStart();
        e.SelStart(at);
        e.SelLength(end - at);
        e.TagReadSelect = 0;
        e.HTag(0);
        e.TagReadSelect = 1;
        e.Select(1);
        if (gLetterWindowState == 0) Letter_Editors_To_Texts();
        return;
      }
    }
    // 4.
    Int16 tag = 0, failed = 0;
    Add_Letter_Link(0, kind, 1, 1, 1, 1, tag, failed);
    if (failed) return;
    // 5-6.
    Editor_Bracket bracket(e);
    const int horz = e.ScrollHorz, vert = e.ScrollVert;
    const int paragraphs = e.Paragraph_Count();
    e.SelFText("\\ATXht" + std::to_string(tag) + " _\\ATXht0 ");
    // 7. With the letter window closed the refresh works on the stored texts.
    if (gLetterWindowState == 0) Letter_Editors_To_Texts();
    Refresh_Letter_Links();
    // 8. The caret after the new field.
    auto caret_after_field = [&] {
      Select_Letter_Tag(e, tag, basic::True);
      Int32 t = 0;
      Select_Link_At_Cursor(t, basic::True);
      e.Select(1);
    };
    caret_after_field();
    // 9. An address of several lines brought paragraph ends of its own: with the marks shown they
    // take their marks, and the caret stays after the field.
    if (gShowParagraphMarks && e.Paragraph_Count() != paragraphs) {
      Show_Paragraph_Marks(e, basic::True);
      caret_after_field();
    }
    // 10.
    e.ScrollHorz = horz;
    e.ScrollVert = vert;
    e.UnDoAction(0);
  });
}

Int16 Find_In_Letter(std::string& text, Int16 direction, Int16 match_case, Int16 replace_all, Int16 count) {
  return Find_In_Editor(Letter_Atx(gActiveLetterEditor), text, direction, match_case, replace_all, count);
}

Int16 Find_In_Editor(richtext::Editor& e, const std::string& text, Int16 direction, Int16 match_case, Int16 replace_all,
                     long count) {
  return Trap(Int16(0), [&]() -> Int16 {
    const int protect = e.WriteProtect;
    e.WriteProtect = 2;
    const int position = e.find_phrase(text, direction, match_case != 0);
    Int16 found = basic::False;
    if (position >= 0) {
      e.SelStart(position);
      e.SelLength(static_cast<int>(text.size()));
      found = basic::True;
    } else {
      e.WriteProtect = -1;
      if (replace_all) {
        // The replacements may have taken marks away or left stray ones: the shown marks are made again.
        if (gShowParagraphMarks) Show_Paragraph_Marks(e, basic::True);
        Show_Message(490, "^1" + std::to_string(count));
      } else {
        Show_Message(491, "^1" + text);
      }
    }
    e.TextFormatted = true;
    e.WriteProtect = protect;
    return found;
  });
}
