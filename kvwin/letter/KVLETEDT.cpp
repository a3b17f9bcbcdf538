// Link-protected editing of the letter.
#include "kvwin/letter/KVLETEDT.h"

#include <set>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVLABELS.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/letter/KVLETCOLS.h"
#include "kvwin/letter/KVLETPAR.h"
#include "kvwin/letter/KVLETTER.h"

using basic::Int16;
using basic::Int32;

namespace {

richtext::Editor& Active() { return Letter_Atx(gActiveLetterEditor); }

const Letter_Link* Link_Of(Int32 tag) {
  const Int16 n = Find_Letter_Link(Active().Index, tag);
  return n == 0 ? nullptr : &gLetterLinks[n];
}

bool Multi_Cell(Int32 tag) {
  const Letter_Link* l = Link_Of(tag);
  return l && l->Worksheet != 0 && (l->Left_Col != l->Right_Col || l->Top_Row < l->Bottom_Row);
}

// 9a and 9c: the caret before the run; the text typed next carries no tag.
void Before_Run(richtext::Editor& e, Int32 tag, Int16 key, bool hidden) {
  e.Select(0);
  Int32 left = e.CurChar() > 0 ? e.HTagL() : 0;
  const Int32 named_left = e.CurChar() > 0 ? e.NTagL() : 0;
  if (hidden) {
    e.HTag(0);
  } else {
    e.NTag(0);
  }
  if (key == 13 && tag > 0) {
    if (!Multi_Cell(left)) left = 0;
    gEnterBesideLink = (!hidden || Multi_Cell(tag)) && left <= 0 && named_left <= 0 ? 1 : 0;
  }
}

// 9b and 9d: the caret after the run.
void After_Run(richtext::Editor& e, Int32 tag, Int16 key, bool hidden) {
  e.Select(1);
  if (hidden) {
    e.HTag(0);
    if (key == 13 && tag > 0) gEnterBesideLink = Multi_Cell(tag) ? -1 : 0;
  } else {
    e.NTag(0);
    gEnterBesideLink = key == 13 && tag > 0 ? -1 : 0;
  }
}

// The first and last position of every run of a tag.
std::pair<int, int> Extent_Of(richtext::Editor& e, Int32 tag) {
  int a = -1, b = -1;
  for (int i = 0; i < e.TextLength(); ++i)
    if (e.Format_At(i).htag == tag && e.Text()[i] != '\r' && e.Text()[i] != '\n') {
      if (a < 0) a = i;
      b = i + 1;
    }
  return {a, b};
}

// 6. A selection over several runs: one question for all; Yes deletes every link it touches.
void Several_Runs(richtext::Editor& e, Int32& sel_start, Int32& sel_length, Int16& answer, Int16& key) {
  Busy_Cursor_On();
  std::set<int> tags;
  bool worksheet = false;
  for (int i = sel_start; i < sel_start + sel_length && i < e.TextLength(); ++i) {
    const int t = e.Format_At(i).htag;
    if (t <= 0 || Find_Letter_Link(e.Index, t) == 0) continue;
    tags.insert(t);
    if (Link_Of(t)->Worksheet != 0) worksheet = true;
  }
  e.SelStart(sel_start);
  e.SelLength(sel_length);
  Busy_Cursor_Off();
  e.WriteProtect = -1;
  answer = worksheet ? Show_Message(576, "^1part of ^2a link") : Show_Message(257, "^1part of ");
  e.WriteProtect = 2;
  if (answer != 6) {
    key = 0;
    return;
  }
  Busy_Cursor_On();
  for (int t : tags) {
    const auto [a, b] = Extent_Of(e, t);
    if (a >= 0) {
      if (a < sel_start) {
        sel_length = sel_start + sel_length - a;
        sel_start = a;
      }
      if (b > sel_start + sel_length) sel_length = b - sel_start;
    }
    const int before = e.TextLength();
    Delete_Letter_Link(Find_Letter_Link(e.Index, t));
    sel_length -= before - e.TextLength();
  }
  e.SelStart(sel_start);
  e.SelLength(std::max(0, sel_length));
  Busy_Cursor_Off();
}

}  // namespace

Int32 Tag_Before_Paragraph_Mark(Int32 tag, Int16 hidden) {
  richtext::Editor& e = Active();
  if (tag != 0 || !gShowParagraphMarks) return 0;
  if (e.Select() && e.SelText()[0] != '\xb6') return 0;
  Editor_Bracket bracket(e);
  const int len = e.SelLength(), start = e.SelStart();
  e.SelLength(1);
  const bool mark = e.SelText() == "\xb6";
  e.Select(0);
  const Int32 result = mark ? (hidden ? e.HTagL() : e.NTagL()) : 0;
  e.SelStart(start);
  e.SelLength(len);
  return result;
}

Int32 Select_Link_At_Cursor(Int32& tag, Int16 hidden_only) {
  richtext::Editor& e = Active();
  Editor_Bracket bracket(e);
  // 1-2.
  tag = e.HTag();
  tag |= Tag_Before_Paragraph_Mark(tag, basic::True);
  if (tag > 0 && (Tag_Before_Paragraph_Mark(0, basic::True) != 0 || e.Select())) {
    const Letter_Link* link = Link_Of(tag);
    Select_Letter_Tag(e, tag, basic::True);
    if (link && link->Top_Row < link->Bottom_Row) Select_Link_Rows(e, *link);
  } else if (tag == 0 && !hidden_only) {
    // 3. A named run, every run of its tag.
    tag = e.NTag();
    tag |= Tag_Before_Paragraph_Mark(tag, basic::False);
    if (tag > 0 && (Tag_Before_Paragraph_Mark(0, basic::False) != 0 || e.Select())) {
      Select_Letter_Tag(e, tag, basic::False);
      const int s = e.SelStart();
      int end = s + e.SelLength();
      while (e.FIND_NTAG(tag, 1) != 0) end = e.SelStart() + e.SelLength();
      if (end >= 2 && e.Text().compare(end - 2, 2, "\r\n") == 0) end -= 2;
      e.SelStart(s);
      e.SelLength(end - s);
    }
  }
  return tag;
}

void Extend_Selection_To_Links() {
  richtext::Editor& e = Active();
  Editor_Bracket bracket(e);
  // 1-2.
  if (e.SelLength() >= 2 && e.SelText().compare(e.SelLength() - 2, 2, "\r\n") == 0) e.SelLength(e.SelLength() - 2);
  int s = e.SelStart(), n = e.SelLength();
  auto widen = [&](bool at_start) {
    e.Select(0);
    Int32 tag = 0;
    bool found = Select_Link_At_Cursor(tag, basic::True) > 0 && e.Select();
    if (found) {
      const Letter_Link* l = Link_Of(tag);
      if (!l || l->Worksheet == 0) return;  // a field changes nothing
    } else {
      e.SelLength(0);
      found = Select_Link_At_Cursor(tag, basic::False) > 0 && e.Select();
    }
    if (!found) return;
    if (at_start) {
      n = s + n - e.SelStart();
      s = e.SelStart();
    } else {
      n = std::max(n, e.SelStart() + e.SelLength() - s);
    }
  };
  // 3. Start.
  e.SelStart(s);
  widen(true);
  // 4-5. End.
  e.SelStart(s + n);
  widen(false);
  // 6.
  e.SelStart(s);
  e.SelLength(n);
}

void Check_Letter_Edit(Int32 sel_start, Int32 sel_length, Int16& answer, Int16& key) {
  Trap_Void([&] {
    richtext::Editor& e = Active();
    // 1.
    const int protect = e.WriteProtect;
    e.WriteProtect = 2;
    const int horz = e.ScrollHorz, vert = e.ScrollVert;
    auto restore_scroll = [&] {
      e.ScrollHorz = horz;
      e.ScrollVert = vert;
    };
    auto finish = [&] {
      e.TextFormatted = true;
      e.WriteProtect = protect;
    };
    const int mark = gShowParagraphMarks ? 1 : 0;
    // 2.
    Int32 tag = e.HTag();
    tag |= Tag_Before_Paragraph_Mark(tag, basic::True);
    if (tag != 0) {
      // 3-4.
      if (tag > 0) Normalize_Empty_Tag(e, tag);
      if (Tag_Before_Paragraph_Mark(0, basic::True) == 0 && !e.Select()) return finish();
      // 5.
      Int32 t = 0;
      Select_Link_At_Cursor(t, basic::True);
      if (t < 0 || tag < 0) {
        // 6.
        Several_Runs(e, sel_start, sel_length, answer, key);
        return finish();
      }
      // 7.
      const int caret = e.SelStart(), run_end = e.SelStart() + e.SelLength();
      if (caret == sel_start && key != 46 && sel_length == 0 && (!e.Overtype || key == 8)) {
        Before_Run(e, tag, key, true);
        restore_scroll();
      } else if (key != 8 && run_end == sel_start) {
        After_Run(e, tag, key, true);
        restore_scroll();
      } else if (key != 8 && run_end == e.TextLength() && run_end - mark == sel_start) {
        After_Run(e, tag, key, true);
        restore_scroll();
      } else if (tag > 0) {
        const Int16 n = Find_Letter_Link(e.Index, tag);
        e.WriteProtect = -1;
        if (n != 0 && gLetterLinks[n].Worksheet != 0) {
          const Letter_Link& l = gLetterLinks[n];
          std::string caption = Cell_Caption(l.Worksheet, l.Item, l.Top_Row, l.Left_Col);
          if (l.Left_Col != l.Right_Col || l.Top_Row != l.Bottom_Row)
            caption += " - " + Cell_Caption(l.Worksheet, l.Item, l.Bottom_Row, l.Right_Col);
          answer = Show_Message(576, "^1^2" + caption);
        } else {
          answer = Show_Message(257, "^1");
        }
        e.WriteProtect = 2;
        if (answer == 6 && n != 0) Delete_Letter_Link(n);
        key = 0;
      }
      return finish();
    }
    // 10. Named runs: no question, only their edges.
    tag = e.NTag();
    tag |= Tag_Before_Paragraph_Mark(tag, basic::False);
    if (tag == 0) return finish();
    if (tag > 0) Normalize_Empty_Tag(e, tag);
    if (Tag_Before_Paragraph_Mark(0, basic::False) == 0 && !e.Select()) {
      e.NTag(0);
      return finish();
    }
    Int32 t = 0;
    if (Select_Link_At_Cursor(t, basic::False) < 0) return finish();
    const int caret = e.SelStart();
    int run_end = e.SelStart() + e.SelLength();
    if (e.SelLength() >= 2 && e.SelText().compare(e.SelLength() - 2, 2, "\r\n") == 0) run_end -= 2;
    if (caret == sel_start && key != 46 && sel_length == 0 && (!e.Overtype || key == 8)) {
      Before_Run(e, tag, key, false);
    } else if (key != 8 && (run_end == sel_start || (run_end == e.TextLength() && run_end - mark == sel_start))) {
      After_Run(e, tag, key, false);
    } else {
      e.Select(0);
      e.SelStart(sel_start);
      e.SelLength(sel_length);
    }
    restore_scroll();
    finish();
  });
}

void Cut_Letter_Selection() {
  Trap_Void([] {
    richtext::Editor& e = Active();
    // 1.
    Int16 answer = 0, key = 0;
    Check_Letter_Edit(e.SelStart(), e.SelLength(), answer, key);
    if (answer == 7) return;
    // 2. The clipboard takes the text without the shown paragraph marks; they are shown again.
    Editor_Bracket bracket(e);
    if (gShowParagraphMarks) Show_Paragraph_Marks(e, basic::False);
    e.ClipboardAction(1);
    if (gShowParagraphMarks) Show_Paragraph_Marks(e, basic::True);
  });
}
