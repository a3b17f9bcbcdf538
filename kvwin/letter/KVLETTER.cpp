// The client letter's document and its link table.
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <array>
#include <new>

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/plan/KVPLAN.h"

using basic::Int16;
using basic::Int32;

Int16 gLetterWindowState = 0;
KV_PROGRAM_STATE(gLetterWindowState);
Int16 gActiveLetterEditor = 0;
KV_PROGRAM_STATE(gActiveLetterEditor);
Int16 gShowParagraphMarks = 0;
KV_PROGRAM_STATE(gShowParagraphMarks);
Int16 gShowLinks = 0;
KV_PROGRAM_STATE(gShowLinks);
Int16 gEnterBesideLink = 0;
KV_PROGRAM_STATE(gEnterBesideLink);

richtext::Editor& Letter_Atx(Int16 index) {
  static std::array<richtext::Editor, 5> editors = [] {
    std::array<richtext::Editor, 5> e;
    for (int i = 0; i < 5; ++i) {
      e[i].Index = i;
      e[i].TagReadSelect = 1;  // reading a tag at the caret selects its run
    }
    return e;
  }();
  if (index < 0 || index > 4) basic::Raise(basic::errSubscript);
  return editors[index];
}

Int16 Letter_Link_Count() {
  return gLetterLinks.size() <= 1 ? Int16(0) : static_cast<Int16>(gLetterLinks.size() - 1);
}

void Add_Letter_Link(Int16 worksheet, Int16 item, Int16 top_row, Int16 left_col, Int16 bottom_row, Int16 right_col,
                     Int16& tag, Int16& failed) {
  try {
    // 1-2. The lowest free record.
    const Int16 size = Letter_Link_Count();
    Int16 n = 0;
    for (Int16 i = 1; i <= size; ++i)
      if (gLetterLinks[i].Deleted != 0) {
        n = i;
        break;
      }
    // 3. Else one record more.
    if (n == 0) {
      if (size >= 32766) {
        Show_Message(647, "");
        failed = basic::True;
        return;
      }
      if (gLetterLinks.empty()) gLetterLinks.resize(1);
      gLetterLinks.emplace_back();
      n = static_cast<Int16>(gLetterLinks.size() - 1);
    }
    // 4-5.
    Letter_Link& l = gLetterLinks[n];
    l = Letter_Link{worksheet, item, top_row, left_col, bottom_row, right_col, gActiveLetterEditor, 0, 0};
    l.Tag = static_cast<Int16>(Letter_Atx(gActiveLetterEditor).New_Tag());
    tag = l.Tag;
    // 6.
    gPlanHasData = basic::True;
    gPlanChanged = basic::True;
    gChangedSinceBackup = basic::True;
  } catch (const std::bad_alloc&) {
    Show_Message(647, "");
    failed = basic::True;
  }
}

Int16 Find_Letter_Link(Int16 editor, Int32 tag) {
  if (tag <= 0) return 0;
  const Int16 size = Letter_Link_Count();
  for (Int16 i = 1; i <= size; ++i) {
    const Letter_Link& l = gLetterLinks[i];
    if (l.Editor == editor && l.Tag == tag && l.Deleted == 0) return i;
  }
  return 0;
}

Int16 Editor_Is_Empty(Int16 editor) {
  const std::string t = Letter_Atx(editor).Text();
  return basic::Bool(t.empty() || t == "\xb6");
}

std::string Without_Link_Texts(const std::string& ftext) {
  static const std::string kRun = "\\ATXht";
  std::string out;
  size_t at = 0;
  while (true) {
    const size_t open = ftext.find(kRun, at);
    if (open == std::string::npos) break;
    size_t digits = open + kRun.size();
    while (digits < ftext.size() && ftext[digits] >= '0' && ftext[digits] <= '9') ++digits;
    const bool closer = digits == open + kRun.size() + 1 && ftext[open + kRun.size()] == '0';
    if (digits == open + kRun.size() || closer) {
      out += ftext.substr(at, digits - at);
      at = digits;
      continue;
    }
    // The opener with its blank, then on at the closer.
    const size_t text_at = digits < ftext.size() && ftext[digits] == ' ' ? digits + 1 : digits;
    out += ftext.substr(at, text_at - at);
    const size_t close = ftext.find(kRun + "0", text_at);
    if (close == std::string::npos) return out;
    at = close;
  }
  return out + ftext.substr(at);
}

Int16 Letter_Exists() {
  for (Int16 i = 0; i <= 4; ++i) {
    if (gLetterWindowState != 0 ? !Editor_Is_Empty(i) : !gLetterTexts(i).empty()) return basic::True;
  }
  return basic::False;
}

std::string Get_Letter_FText(richtext::Editor& editor) {
  Editor_Bracket bracket(editor);
  const int h = editor.ScrollHorz, v = editor.ScrollVert, s = editor.SelStart(), n = editor.SelLength();
  std::string text = editor.FText();
  editor.SelStart(s);
  editor.SelLength(n);
  editor.ScrollHorz = h;
  editor.ScrollVert = v;
  return text;
}

void Set_Letter_FText(richtext::Editor& editor, const std::string& text) {
  Editor_Bracket bracket(editor);
  const int h = editor.ScrollHorz, v = editor.ScrollVert, s = editor.SelStart(), n = editor.SelLength();
  editor.FText(text);
  editor.SelStart(s);
  editor.SelLength(n);
  editor.ScrollHorz = h;
  editor.ScrollVert = v;
  editor.UnDoAction(0);
}

void Normalize_Empty_Tag(richtext::Editor& editor, Int32 tag) {
  const std::string text = Get_Letter_FText(editor);
  const std::string n = std::to_string(tag);
  if (text.find("\\ATXnt" + n + " \\ATXnt0 ") != std::string::npos ||
      text.find("\\ATXht" + n + " \\ATXht0 ") != std::string::npos)
    Set_Letter_FText(editor, text);
}

void Select_Letter_Tag(richtext::Editor& editor, Int32 tag, Int16 hidden) {
  Editor_Bracket bracket(editor);
  // 1.
  editor.Select(0);
  editor.SelStart(0);
  Normalize_Empty_Tag(editor, tag);
  // 2-3.
  auto find = [&](int mode) { return hidden ? editor.FIND_HTAG(tag, mode) : editor.FIND_NTAG(tag, mode); };
  find(0);
  if (!editor.Select()) find(1);
}

void Select_Link_Rows(richtext::Editor& editor, const Letter_Link& link) {
  const int s = editor.SelStart();
  for (int r = link.Top_Row; r < link.Bottom_Row; ++r) editor.FIND_HTAG(link.Tag, 1);
  const int end = editor.SelStart() + editor.SelLength();
  editor.SelStart(s);
  editor.SelLength(end - s);
}

std::string Letter_Text_Without_Marks(const std::string& ftext) {
  std::string out;
  out.reserve(ftext.size());
  for (size_t i = 0; i < ftext.size(); ++i) {
    if (ftext.compare(i, 4, "\\'b6") == 0) {
      i += 3;
      continue;
    }
    out.push_back(ftext[i]);
  }
  return out;
}

void Letter_Texts_To_Editors() {
  for (Int16 i = 0; i <= 4; ++i) Set_Letter_FText(Letter_Atx(i), gLetterTexts(i));
}

void Letter_Editors_To_Texts() {
  for (Int16 i = 0; i <= 4; ++i) {
    richtext::Editor& e = Letter_Atx(i);
    // An editor that holds nothing stores the empty text.
    const std::string t = e.TextLength() == 0 ? std::string() : Get_Letter_FText(e);
    gLetterTexts(i) = gShowParagraphMarks ? Letter_Text_Without_Marks(t) : t;
  }
}
