// Paragraph and character formatting of the letter window's active editor.
#include "kvwin/letter/KVLETPAR.h"

#include <algorithm>
#include <limits>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/letter/KVLETEDT.h"
#include "kvwin/letter/KVLETWIN.h"
#include "kvwin/mainwindow/KVFORM1.h"
#include "platform/forms/forms.h"

using basic::Int16;
using basic::Int32;
using richtext::Editor;
using richtext::kMixed;

namespace {

constexpr char kMark = '\xB6';

bool Guard_Set() { return gEventGuards(1) != 0; }

}  // namespace

std::vector<richtext::Tab_Stop> Paragraph_Tabs(const Editor& e) {
  std::vector<richtext::Tab_Stop> stops;
  for (int i = 0; i < e.TabCount(); ++i) stops.push_back({e.TabLocations(i), e.TabAlignment(i)});
  return stops;
}

void Put_Paragraph_Tabs(Editor& e, const std::vector<richtext::Tab_Stop>& stops) {
  const int next_type = e.TabAlignment(-1);
  e.TabCount(0);
  for (const auto& s : stops) {
    e.TabAlignment(-1, s.align);
    e.TabAdd(s.pos);
  }
  e.TabAlignment(-1, next_type);
}

int Indent_Unit(const Editor& e) { return e.TabStep() > 0 ? e.TabStep() : kDefaultTabStep; }

int Selection_Para_Value(const Editor& e, Para_Value which) {
  auto value = [&](int p) {
    const richtext::Para_Format& f = e.Para_Format_Of(p);
    return which == Para_Value::Left ? f.left : which == Para_Value::Right ? f.right : f.first;
  };
  const int first = e.CurPar(), last = e.SelToPar();
  for (int p = first + 1; p <= last; ++p)
    if (value(p) != value(first)) return kMixed;
  return value(first);
}

// A. The bracket opens.
void Begin_Paragraph_Change(Editor& e, Paragraph_Bracket& b) {
  Editor_Bracket bracket(e);
  e.ChangeEventMask &= ~kParagraphChangeBit;
  b.scroll_horz = e.ScrollHorz;
  b.scroll_vert = e.ScrollVert;
  b.sel_start = e.SelStart();
  b.sel_length = e.SelLength();
  Int32 tag = 0;
  b.link_tag = Select_Link_At_Cursor(tag, basic::False);
  if (b.link_tag != 0) {
    Extend_Selection_To_Links();
  } else {
    e.ChangeEventMask |= kParagraphChangeBit;
  }
}

// B. The bracket closes.
void End_Paragraph_Change(Editor& e, const Paragraph_Bracket& b) {
  if (b.link_tag == 0) return;
  Editor_Bracket bracket(e);
  e.Select(0);
  e.SelStart(b.sel_start);
  e.SelLength(b.sel_length);
  e.ScrollHorz = b.scroll_horz;
  e.ScrollVert = b.scroll_vert;
  e.ChangeEventMask |= kParagraphChangeBit;
}

// C. Alignment.
void Align_Paragraphs(Editor& e, int i, bool down, Paragraph_Bracket& b) {
  if (Guard_Set() || !down) return;
  Editor_Bracket bracket(e);
  Begin_Paragraph_Change(e, b);
  e.Alignment(i);
  End_Paragraph_Change(e, b);
}

// D. The indent buttons.
void Step_Indent(Editor& e, int index, Paragraph_Bracket& b) {
  Editor_Bracket bracket(e);
  Begin_Paragraph_Change(e, b);
  const bool mixed = Selection_Para_Value(e, Para_Value::Left) == kMixed ||
                     Selection_Para_Value(e, Para_Value::Right) == kMixed;
  For_Selected_Paragraphs(e, mixed, [&] {
    const int u = Indent_Unit(e);
    const bool left = index <= 1;
    const int v = left ? e.LeftIndent() : e.RightIndent();
    const int other = left ? e.RightIndent() : e.LeftIndent();
    int k = 0, n = 0;
    bool ok = false;
    if (index % 2 == 0) {
      k = static_cast<int>(basic::Mod(v, u));
      if (k == 0) k = u;
      n = v - k;
      ok = n >= 0;
      k = -k;
    } else {
      k = u - static_cast<int>(basic::Mod(v, u));
      n = v + k;
      ok = n >= k && n < e.DocWidth - other;
    }
    if (!ok) return;
    if (left) {
      e.LeftIndent(n);
      Shift_Paragraph_Tabs(e, k);
    } else {
      e.RightIndent(n);
    }
  });
  End_Paragraph_Change(e, b);
}

// E. The tab step.
void Change_Tab_Step(Editor& e, int delta, Paragraph_Bracket& b) {
  Editor_Bracket bracket(e);
  Begin_Paragraph_Change(e, b);
  // 2-3. One screen pixel a click; paragraphs of different steps each change by it.
  const int d = static_cast<int>(delta * forms::kTwipsPerPixelX);
  For_Selected_Paragraphs(e, e.TabStep() == kMixed, [&] { e.TabStep(e.TabStep() + d); });
  End_Paragraph_Change(e, b);
}

void Shift_Paragraph_Tabs(Editor& e, Int32 offset) {
  if (offset == 0) return;
  Quiet_Edit quiet(e);
  const int first = e.CurPar(), last = e.SelToPar();
  e.Select(0);
  for (int p = first; p <= last; ++p) {
    e.CurPar(p);
    auto stops = Paragraph_Tabs(e);
    for (auto& s : stops) s.pos += offset;
    Put_Paragraph_Tabs(e, stops);
  }
}

std::function<bool(const Editor& e)>& Letter_Editor_Shown_Hook() {
  static std::function<bool(const Editor& e)> hook;
  return hook;
}

namespace {
void Change_Paragraph_Marks(Editor& e, Int16 show) {
  Quiet_Edit quiet(e, false);
  // 2-5. Where the selection lies among the marks, and where it lies once the marks are put in or
  // taken out: a position moves back by the marks taken out in front of it and on by the marks
  // put in front of it. Shown, a mark before a paragraph end or at the end of the text stays where
  // it is, a paragraph end without one gets one, and any other mark goes; a text may hold the marks
  // of some paragraphs only (a paragraph Enter has just split off has none yet).
  const std::string text = e.Text();
  const int s = e.SelStart(), l = e.SelLength();
  auto moved = [&text, show](int p) {
    int to = p;
    const size_t n = text.size();
    for (size_t i = 0; i < n && static_cast<int>(i) < p; ++i) {
      const bool par_end = text.compare(i, 2, "\r\n") == 0;
      if (text[i] == kMark && (show == 0 || !(i + 1 == n || text.compare(i + 1, 2, "\r\n") == 0))) --to;
      if (show != 0 && par_end && (i == 0 || text[i - 1] != kMark)) ++to;
    }
    return to;
  };
  const int start = moved(s), length = moved(s + l) - start;
  // 6. The text with the marks put in or taken out: every mark goes, then one before each
  // paragraph end and one at the end; a mark carries no link or named tag.
  richtext::Document d = e.Doc();
  richtext::Document out = d;
  richtext::Char_Format last = e.Format_At(0);
  for (auto& par : out.paras) {
    if (!par.spans.empty()) last = par.spans.back().fmt;
    for (auto& span : par.spans) std::erase(span.text, kMark);
    if (show != 0) {
      last.htag = 0;
      last.ntag = 0;
      par.spans.push_back({std::string{kMark}, last});
    }
  }
  richtext::Normalize(out);
  if (!(out == d)) e.Doc(out);
  // 7. Marks put into a text that had none, or taken out of one that had them, change what the
  // earlier texts kept for undo would show. Marks put back after an edit while they are shown
  // leave the edits before it open to undo (an emptied text shows no mark of its own).
  e.SelStart(start);
  e.SelLength(length);
  const bool had_marks = text.find(kMark) != std::string::npos;
  if (show != 0 ? !had_marks && !text.empty() : had_marks) e.UnDoAction(0);
}
}  // namespace

void Show_Paragraph_Marks(Editor& e, Int16 show) {
  // 1, 8.
  const bool busy = gQuietParagraphMarks == 0 && Letter_Editor_Shown_Hook() && Letter_Editor_Shown_Hook()(e);
  if (busy) Busy_Cursor_On();
  Change_Paragraph_Marks(e, show);
  if (busy) Busy_Cursor_Off();
}

// ---- the format toolbar -------------------------------------------------------------------------

Selection_Char_Format Read_Selection_Char_Format(const Editor& e) {
  const auto formats = e.Selection_Formats();
  const richtext::Char_Format& f = formats.front();
  auto flag = [](bool on) { return on ? -1 : 0; };
  Selection_Char_Format out{f.font, f.size_half_points / 2.0, flag(f.bold), flag(f.italic), flag(f.under)};
  for (const auto& g : formats) {
    if (g.font != f.font) out.name.clear();
    if (g.size_half_points != f.size_half_points) out.size = kMixed;
    if (g.bold != f.bold) out.bold = kMixed;
    if (g.italic != f.italic) out.italic = kMixed;
    if (g.under != f.under) out.under = kMixed;
  }
  return out;
}

int Find_Font_Entry(const std::vector<std::string>& fonts, const std::string& text) {
  const std::string key = basic::UCase(basic::Trim(text));
  for (size_t i = 0; i < fonts.size(); ++i)
    if (basic::UCase(basic::Trim(fonts[i])) == key) return static_cast<int>(i);
  return -1;
}

// E. The bar from the selection.
Format_Bar_State Letter_Format_Bar_State(const Editor& e, const std::vector<std::string>& fonts) {
  const Selection_Char_Format f = Read_Selection_Char_Format(e);
  Format_Bar_State s;
  s.font_index = f.name.empty() ? -1 : Find_Font_Entry(fonts, f.name);
  if (f.size >= 0.5 && f.size <= 99.5) {
    const int points = basic::CInt(f.size);
    if (points >= 1 && points <= 99) s.size_text = std::to_string(points);
  }
  s.bold = f.bold;
  s.italic = f.italic;
  s.under = f.under;
  const int align = e.Alignment();
  s.align = align >= 0 ? align : -1;
  return s;
}

// A.3 The font box is left.
int Font_Box_Leave_Entry(const std::vector<std::string>& fonts, const std::string& typed, const std::string& current) {
  const int i = Find_Font_Entry(fonts, typed);
  return i >= 0 ? i : Find_Font_Entry(fonts, current);
}

std::vector<std::string> Letter_Font_List(const std::vector<std::string>& printer, const std::vector<std::string>& screen) {
  std::vector<std::string> list = printer;
  list.insert(list.end(), screen.begin(), screen.end());
  // The list box sorts without regard to case.
  std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = basic::UCase(a), ub = basic::UCase(b);
    return ua != ub ? ua < ub : a < b;
  });
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

const std::vector<std::string>& Letter_Size_List() {
  static const std::vector<std::string> sizes{"8",  "9",  "10", "11", "12", "14", "16", "18",
                                              "20", "22", "24", "26", "28", "36", "48", "72"};
  return sizes;
}

// B.1 The size box's value.
int Size_Box_Value(const std::string& text) {
  const double v = basic::Val(text);
  // A pasted number beyond a 16-bit whole number is no size: it is shown as 0 and not applied.
  if (!(v > -32768.5 && v < 32767.5)) return 0;
  return basic::CInt(v);
}

// B.2 A key typed into the size box.
Size_Key_Effect Size_Box_Key(const std::string& text, int sel_start, int sel_length, int key) {
  Size_Key_Effect out;
  if (key == 13) {
    out.swallow = true;
    out.focus_editor = true;
  } else if (key >= '0' && key <= '9') {
    out.cut_to_first = sel_start >= 2 || (sel_length == 0 && text.size() >= 2);
  } else if (key != 8) {
    out.swallow = true;
  }
  return out;
}

void Apply_Font_Name(Editor& e, const std::string& name) {
  if (name.empty()) return;
  e.Change_Format([&](richtext::Char_Format& f) { f.font = name; });
}

void Apply_Font_Size(Editor& e, int points) {
  // The editor holds sizes from 1 to 1638 points; another size leaves the selection as it was.
  if (points < 1 || points > 1638) return;
  e.Change_Format([&](richtext::Char_Format& f) { f.size_half_points = points * 2; });
}

// C. Styles.
void Apply_Font_Style(Editor& e, int index, bool down) {
  if (Guard_Set()) return;
  e.Change_Format([&](richtext::Char_Format& f) {
    bool& style = index == 0 ? f.bold : index == 1 ? f.italic : f.under;
    style = down;
  });
}

// D. The kept character format.
void Keep_Char_Format(Int16 save) {
  static Selection_Char_Format kept{"", 0, kMixed, kMixed, kMixed};
  Editor& e = Letter_Atx(gActiveLetterEditor);
  if (save != 0) {
    kept = Read_Selection_Char_Format(e);
    return;
  }
  Apply_Font_Name(e, kept.name);
  if (kept.size > 0) e.Change_Format([&](richtext::Char_Format& f) { f.size_half_points = static_cast<int>(kept.size * 2); });
  e.Change_Format([&](richtext::Char_Format& f) {
    if (kept.bold >= -1) f.bold = kept.bold != 0;
    if (kept.italic >= -1) f.italic = kept.italic != 0;
    if (kept.under >= -1) f.under = kept.under != 0;
  });
}
