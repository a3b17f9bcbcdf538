// The Paragraph Alignment dialog's rules and its tab-stop group.
#include "kvwin/letter/KVLETALN.h"

#include <algorithm>
#include <cmath>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/letter/KVLETEDT.h"
#include "kvwin/letter/KVLETMRG.h"
#include "kvwin/letter/KVLETTER.h"
#include "platform/forms/forms.h"
#include "platform/richtext/richtext.h"

using basic::Int16;
using richtext::kMixed;

const char* const kSpecialChoices[3] = {"none", "First line", "Hanging"};
const char* const kLineChoices[5] = {"Single", "1.5 lines", "Double", "Multiple", "At least"};

namespace {

constexpr const char* kPoints = " pt";

bool Typed(int field) { return field != fSpecial && field != fLine; }
float Value(const std::string& text) { return static_cast<float>(basic::Val(text)); }
int Twips(double v) { return basic::CLng(v); }

// A paragraph value of the selection: kMixed where its paragraphs differ.
template <class Get>
int Common(const std::vector<richtext::Para_Format>& paras, Get get) {
  const int v = get(paras.front());
  for (const auto& p : paras)
    if (get(p) != v) return kMixed;
  return v;
}

// The unit mark a field's texts carry.
std::string Mark(const Alignment_Form& f, int field) {
  if (field == fBefore || field == fAfter) return kPoints;
  if (field == fAt) return f.line == lnAtLeast ? kPoints : "";
  return kInchSign;
}

// The editor value behind a typed field.
int Property(const Alignment_Form& f, int field) {
  switch (field) {
    case fLeft: return f.left;
    case fRight: return f.right;
    case fBy: return f.first;
    case fBefore: return f.top;
    case fAfter: return f.bottom;
    case fAt: return f.line_spacing;
    case fDefault: return f.tab_step;
    default: return 0;
  }
}

// The list entry whose grid value equals the text's value: inch lists 0 to 2 by quarters (the
// default-step list starting at 0.1667), point lists 0 to 40 by fives.
int Grid_Index(int field, const std::string& text) {
  const float v = Value(text);
  for (int k = 0; k <= 8; ++k) {
    const double grid = field == fBefore || field == fAfter || field == fAt ? k * 5.0
                        : field == fDefault && k == 0                      ? 0.1667
                                                                           : k * 0.25;
    if (v == static_cast<float>(grid)) return k;
  }
  return -1;
}

double Width_Inches(const Alignment_Form& f) { return f.width / 1440.0; }
double Height_Points(const Alignment_Form& f) { return f.height / 20.0; }

// The common tab stops of the selected paragraphs.
std::vector<Tab_Entry> Common_Stops(const richtext::Editor& e) {
  const auto paras = e.Selected_Para_Formats();
  size_t n = paras.front().tabs.size();
  for (const auto& p : paras) n = std::min(n, p.tabs.size());
  std::vector<Tab_Entry> out;
  for (size_t i = 0; i < n; ++i) {
    const auto& t = paras.front().tabs[i];
    bool same = true;
    for (const auto& p : paras) same = same && p.tabs[i] == t;
    if (same) out.push_back(Tab_Entry{t.pos, t.align});
  }
  return out;
}

int Tab_Count(const richtext::Editor& e) {
  size_t n = 0;
  for (const auto& p : e.Selected_Para_Formats()) n = std::max(n, p.tabs.size());
  return static_cast<int>(n);
}

std::string Inches(int twips) { return Unit_Text(twips, 1440) + kInchSign; }

// The Position list's entry chosen: its alignment in the options, Set and Clear on.
void Choose_Position(Alignment_Form& f, int entry) {
  f.list_index[fPosition] = entry;
  f.position_caption = true;
  if (entry >= 0 && entry < static_cast<int>(f.tabs.size())) {
    f.text[fPosition] = f.position_list[entry];
    f.tab_option = f.tabs[entry].align;
  }
  f.set_enabled = f.clear_enabled = true;
}

// Position's text changed.
void Position_Changed(Alignment_Form& f) {
  if (Value(f.text[fPosition]) > 0) {
    f.set_enabled = f.clear_enabled = f.all_enabled = true;
  } else {
    f.set_enabled = f.clear_enabled = false;
    f.all_enabled = Tab_Count(*f.editor) > 0 || !f.position_list.empty();
  }
}

void Special_Chosen(Alignment_Form& f, int choice) {
  f.special = choice;
  if (choice == spNone) {
    f.text[fBy] = std::string("0") + kInchSign;
    f.accepted[fBy] = f.text[fBy];
    f.list_index[fBy] = 0;
  }
}

void Line_Chosen(Alignment_Form& f, int choice) {
  f.line = choice;
  if (choice == lnMultiple) {
    f.text[fAt] = f.line_spacing > 0 && f.single_height > 0 ? Unit_Text(f.line_spacing, f.single_height) : "1";
  } else if (choice == lnAtLeast) {
    if (!f.at_guard) {
      f.text[fAt] = f.line_spacing > 0 ? Unit_Text(f.line_spacing, 20) + kPoints
                                       : Unit_Text(Selection_Font_Size(*f.editor, -1), 1) + kPoints;
      f.list_index[fAt] = Grid_Index(fAt, f.text[fAt]);
    }
  } else if (choice >= 0) {
    f.text[fAt].clear();
  }
  f.accepted[fAt] = f.text[fAt];
}

// The line spacing of a Line choice and at value, twips; kMixed leaves it unchanged.
int Line_Spacing_Of(const Alignment_Form& f) {
  switch (f.line) {
    case lnSingle: return 0;
    case lnOneAndAHalf: return f.half_height;
    case lnDouble: return 2 * f.single_height;
    case lnMultiple: return Twips(f.single_height * static_cast<double>(Value(f.text[fAt])));
    case lnAtLeast: return Twips(Snap_To_Screen_Pixels(Value(f.text[fAt]) * 20.0));
    default: return kMixed;
  }
}

int Sign_Of_Special(int special) { return special == spFirstLine ? 1 : special == spHanging ? -1 : 0; }

// The tab table differs from the common stops, or the default alignment from the editor's.
bool Tabs_Differ(const Alignment_Form& f) {
  const auto common = Common_Stops(*f.editor);
  if (common.size() != f.tabs.size()) return true;
  for (size_t k = 0; k < common.size(); ++k)
    if (common[k].pos != f.tabs[k].pos || common[k].align != f.tabs[k].align) return true;
  return false;
}

// A field's value differs from the property it was loaded from, by the display rule.
bool Field_Differs(const Alignment_Form& f, int field, double unit) {
  const int property = Property(f, field);
  if (property == kMixed) return !f.text[field].empty();
  return Value(f.text[field]) != Value(Unit_Text(property, unit));
}

}  // namespace

std::vector<std::string> Alignment_List(int field, const Alignment_Form& f) {
  std::vector<std::string> out;
  if (field == fSpecial) return {kSpecialChoices[0], kSpecialChoices[1], kSpecialChoices[2]};
  if (field == fLine) return {kLineChoices, kLineChoices + 5};
  if (field == fPosition) return f.position_list;
  for (int k = 0; k <= 8; ++k) {
    if (field == fBefore || field == fAfter || field == fAt) out.push_back(std::to_string(k * 5) + kPoints);
    else if (field == fDefault && k == 0) out.push_back(std::string("0.1667") + kInchSign);
    else out.push_back(Single_Text(static_cast<float>(k * 0.25)) + kInchSign);
  }
  return out;
}

double Snap_To_Screen_Pixels(double h) {
  const double p = forms::kTwipsPerPixelY;
  const long long whole = basic::IDiv(std::round(h), std::round(p));
  const double r = std::round(h / p - static_cast<double>(whole));  // halves away from zero
  return p * static_cast<double>(whole) + p * r;
}

double Selection_Font_Size(const richtext::Editor& e, int flag) {
  // One size shared by the selection's characters, else the smallest in its paragraphs.
  const auto formats = e.Selection_Formats();
  int size = formats.front().size_half_points;
  bool one = true;
  for (const auto& c : formats) one = one && c.size_half_points == size;
  if (!one) {
    const richtext::Document d = e.Doc();
    const int first = e.CurPar();
    const int last = first + static_cast<int>(e.Selected_Para_Formats().size()) - 1;
    for (int p = first; p <= last && p < static_cast<int>(d.paras.size()); ++p)
      for (const auto& span : d.paras[p].spans) size = std::min(size, span.fmt.size_half_points);
  }
  const double points = size / 2.0;
  return flag != 0 ? points : Snap_To_Screen_Pixels(points * 20);
}

void Alignment_Load(Alignment_Form& f, richtext::Editor* editor) {
  Busy_Cursor_On();
  f = Alignment_Form{};
  f.editor = editor;
  f.list_index.fill(-1);
  richtext::Editor& e = *editor;
  // 2. The view to put back.
  f.scroll_h = e.ScrollHorz;
  f.scroll_v = e.ScrollVert;
  f.sel_start = e.SelStart();
  f.sel_length = e.SelLength();
  // 3. Whole link runs.
  if (editor == &Letter_Atx(gActiveLetterEditor)) Extend_Selection_To_Links();
  f.width = Editor_Doc_Width(e);
  f.height = Editor_Page_Height(e);
  // 5. The paragraph values.
  const auto paras = e.Selected_Para_Formats();
  f.left = Common(paras, [](const auto& p) { return p.left; });
  f.right = Common(paras, [](const auto& p) { return p.right; });
  f.first = Common(paras, [](const auto& p) { return p.first; });
  f.alignment = Common(paras, [](const auto& p) { return p.align; });
  f.top = Common(paras, [](const auto& p) { return p.top; });
  f.bottom = Common(paras, [](const auto& p) { return p.bottom; });
  f.line_spacing = Common(paras, [](const auto& p) { return p.line; });
  f.tab_step = e.TabStep();
  auto show = [&](int field, int value, double unit, const std::string& mark) {
    if (value != kMixed) f.text[field] = Unit_Text(value, unit) + mark;
  };
  show(fLeft, f.left, 1440, kInchSign);
  show(fRight, f.right, 1440, kInchSign);
  if (f.first != kMixed) {
    f.special = f.first > 0 ? spFirstLine : f.first < 0 ? spHanging : spNone;
    show(fBy, std::abs(f.first), 1440, kInchSign);
  }
  if (f.alignment != kMixed) f.align = f.alignment;
  show(fBefore, f.top, 20, kPoints);
  show(fAfter, f.bottom, 20, kPoints);
  show(fDefault, f.tab_step, 1440, kInchSign);
  // 6.
  for (int field : {fLeft, fRight, fBy, fBefore, fAfter, fAt, fDefault}) {
    f.accepted[field] = f.text[field];
    if (Property(f, field) != kMixed) f.list_index[field] = Grid_Index(field, f.text[field]);
  }
  // 7.
  f.single_height = static_cast<int>(Selection_Font_Size(e, 0));
  f.half_height = static_cast<int>(Snap_To_Screen_Pixels(f.single_height * 1.5));
  // 8.
  if (f.line_spacing != kMixed) {
    const int s = f.line_spacing;
    const int choice = s == 0 || s == f.single_height ? lnSingle
                       : s == f.half_height           ? lnOneAndAHalf
                       : s == 2 * f.single_height     ? lnDouble
                       : f.single_height > 0 && s % f.single_height == 0 ? lnMultiple
                                                                          : lnAtLeast;
    Line_Chosen(f, choice);
  }
  // 9-10. The tab load.
  f.accepted[fPosition].clear();
  if (e.TabAlignment(-1) < 0 || e.TabAlignment(-1) > 2) e.TabAlignment(-1, 0);
  f.default_tab = Tab_Entry{e.TabStep(), e.TabAlignment(-1)};
  f.tabs = Common_Stops(e);
  for (const Tab_Entry& t : f.tabs) f.position_list.push_back(Inches(t.pos));
  f.tab_option = f.default_tab.align;
  if (!f.position_list.empty()) {
    Choose_Position(f, 0);
    f.accepted[fPosition] = f.text[fPosition];
  }
  f.all_enabled = Tab_Count(e) > 0;
  f.replace_tabs = false;
  Busy_Cursor_Off();
}

void Alignment_Got_Focus(Alignment_Form& f, int field) {
  f.current = field;
  if (field == fPosition) {
    f.position_caption = true;
    const int k = f.list_index[fPosition];
    f.tab_option = k >= 0 && k < static_cast<int>(f.tabs.size()) ? f.tabs[k].align : f.default_tab.align;
  } else if (field == fDefault) {
    f.position_caption = false;
    f.tab_option = f.default_tab.align;
  }
}

void Alignment_Check(Alignment_Form& f, int field) {
  if (f.check_guard || field < 0 || field >= kAlignFields) return;
  f.check_guard = true;
  f.focus_to = -1;
  // 2.
  const bool mixed_empty = Typed(field) && field != fPosition && f.text[field].empty() && Property(f, field) == kMixed;
  if (Typed(field) && !mixed_empty) f.text[field] = Single_Text(Value(f.text[field])) + Mark(f, field);
  // 3.
  f.invalid = 0;
  const double v = Value(f.text[field]);
  const double W = Width_Inches(f), H = Height_Points(f);
  const double left = Value(f.text[fLeft]), right = Value(f.text[fRight]), by = Value(f.text[fBy]);
  const double before = Value(f.text[fBefore]), after = Value(f.text[fAfter]);
  auto refuse = [&](bool out) {
    if (out) f.invalid = -1;
  };
  switch (field) {
    case fLeft: refuse(v + right > W); break;
    case fRight: refuse(left + v > W); break;
    case fBy:
      if (mixed_empty) {
        f.special = -1;
      } else if (v > 0) {
        refuse(f.special == spHanging ? left < v : v + left + right > W);
      } else {
        f.special = spNone;
      }
      break;
    case fBefore: refuse(v + after > H); break;
    case fAfter: refuse(before + v > H); break;
    case fAt:
      if (mixed_empty) {
        if (f.line == lnMultiple || f.line == lnAtLeast) f.line = -1;
      } else if (f.line == lnMultiple) {
        refuse(v * Selection_Font_Size(*f.editor, -1) + before + after > H);
        if (!f.invalid) {
          if (v == 0 || v == 1) Line_Chosen(f, lnSingle);
          else if (v == 1.5) Line_Chosen(f, lnOneAndAHalf);
          else if (v == 2) Line_Chosen(f, lnDouble);
        }
      } else if (f.line == lnAtLeast) {
        refuse(v + before + after > H);
        if (!f.invalid) {
          const int h = static_cast<int>(Snap_To_Screen_Pixels(v * 20));
          if (h == 0 || h == f.single_height) Line_Chosen(f, lnSingle);
          else if (h == f.half_height) Line_Chosen(f, lnOneAndAHalf);
          else if (h == 2 * f.single_height) Line_Chosen(f, lnDouble);
        }
      } else {
        f.text[fAt].clear();
      }
      break;
    case fPosition:
      if (v > 0) refuse(v > W);
      else f.text[fPosition].clear();
      break;
    case fDefault:
      if (v > 0) refuse(v > W);
      else f.invalid = 1;
      break;
    default: break;
  }
  // 4.
  if (Typed(field) && !mixed_empty) {
    if (f.invalid) {
      if (f.invalid == 1) Show_Message(571, "");
      else Show_Message(640, "^1Alignment");
      f.text[field] = f.accepted[field];
      f.focus_to = field;
    } else {
      f.accepted[field] = f.text[field];
    }
  } else if (!Typed(field)) {
    f.invalid = 0;
  }
  // 5. The first line within the indents.
  bool by_changed = false;
  if ((field == fLeft || field == fRight || field == fSpecial) && !mixed_empty) {
    const double l = Value(f.text[fLeft]), r = Value(f.text[fRight]), b = Value(f.text[fBy]);
    if (f.special == spFirstLine && b + l + r > W) {
      f.text[fBy] = Single_Text(static_cast<float>(W - l - r)) + kInchSign;
      by_changed = true;
    } else if (f.special == spHanging && l < b) {
      f.text[fBy] = f.text[fLeft];
      by_changed = true;
    }
    if (by_changed) f.accepted[fBy] = f.text[fBy];
  }
  // 6. The list entries.
  if (!mixed_empty) {
    if (field == fPosition) {
      f.list_index[fPosition] = -1;
      for (size_t k = 0; k < f.position_list.size(); ++k)
        if (Value(f.position_list[k]) == static_cast<float>(v)) f.list_index[fPosition] = static_cast<int>(k);
    } else if (Typed(field) && !(field == fAt && f.line != lnAtLeast)) {
      f.list_index[field] = Grid_Index(field, f.accepted[field]);
    }
    if (by_changed) f.list_index[fBy] = Grid_Index(fBy, f.accepted[fBy]);
  }
  // 7.
  f.check_guard = false;
}

void Alignment_Typed(Alignment_Form& f, int field, const std::string& text) {
  f.text[field] = text;
  const float v = Value(text);
  if (field == fBy) {
    if (v > 0 && (f.special == spNone || f.special < 0)) f.special = spFirstLine;
    else if (v <= 0 && (f.special == spFirstLine || f.special == spHanging)) f.special = spNone;
  } else if (field == fAt) {
    if (v > 0 && f.line != lnMultiple && f.line != lnAtLeast) {
      const std::string kept = text;
      Line_Chosen(f, lnMultiple);
      f.text[fAt] = kept;
    }
  } else if (field == fPosition) {
    Position_Changed(f);
  }
}

void Alignment_Chosen(Alignment_Form& f, int field, int entry) {
  if (field == fSpecial) {
    Special_Chosen(f, entry);
    return;
  }
  if (field == fLine) {
    Line_Chosen(f, entry);
    return;
  }
  if (field == fPosition) {
    Choose_Position(f, entry);
    return;
  }
  const auto list = Alignment_List(field, f);
  if (entry < 0 || entry >= static_cast<int>(list.size())) return;
  f.text[field] = list[entry];
  f.list_index[field] = entry;
  if (field == fBy) {
    if (entry == 0) f.special = spNone;
    else if (f.special != spFirstLine && f.special != spHanging) f.special = spFirstLine;
  } else if (field == fAt) {
    // The chosen height stays: Line becomes "At least" without refilling at.
    f.at_guard = true;
    Line_Chosen(f, lnAtLeast);
    f.at_guard = false;
  }
}

void Alignment_Option(Alignment_Form& f, int option) {
  f.current = -1;
  f.align = option;
}

void Alignment_Tab_Option(Alignment_Form& f, int option) {
  f.current = -1;
  f.tab_option = option;
  if (f.position_caption) {
    const int k = f.list_index[fPosition];
    if (k >= 0 && k < static_cast<int>(f.tabs.size())) f.tabs[k].align = option;
  } else {
    f.default_tab.align = option;
  }
}

bool Alignment_Pending_Check(Alignment_Form& f) {
  if (f.current < 0) return true;
  Alignment_Check(f, f.current);
  if (f.invalid) {
    f.focus_to = f.current;
    return false;
  }
  return true;
}

void Alignment_Set(Alignment_Form& f) {
  // 1.
  if (!Alignment_Pending_Check(f)) return;
  f.focus_to = fPosition;
  // 2. A stop already listed is not added again.
  int& k = f.list_index[fPosition];
  if (k >= 0 && Value(f.position_list[k]) != Value(f.text[fPosition])) k = -1;
  if (k >= 0) return;
  if (Value(f.text[fPosition]) <= 0) return;
  // 3-6.
  const int p = Twips(Value(f.text[fPosition]) * 1440.0);
  size_t at = 0;
  while (at < f.tabs.size() && f.tabs[at].pos <= p) ++at;
  f.tabs.insert(f.tabs.begin() + static_cast<long>(at), Tab_Entry{p, f.tab_option});
  // 7.
  f.position_list.insert(f.position_list.begin() + static_cast<long>(at), f.text[fPosition]);
  Choose_Position(f, static_cast<int>(at));
  f.accepted[fPosition] = f.text[fPosition];
}

void Alignment_Clear(Alignment_Form& f) {
  // 1.
  if (!Alignment_Pending_Check(f)) return;
  f.focus_to = fPosition;
  // 2.
  int k = f.list_index[fPosition];
  if (k >= 0 && Value(f.position_list[k]) != Value(f.text[fPosition])) k = -1;
  f.list_index[fPosition] = k;
  if (k < 0) {
    // 3.
    if (!f.position_list.empty()) Choose_Position(f, 0);
    else f.text[fPosition].clear();
  } else {
    // 4.
    f.tabs.erase(f.tabs.begin() + k);
    f.position_list.erase(f.position_list.begin() + k);
    if (f.position_list.empty()) {
      f.list_index[fPosition] = -1;
      f.text[fPosition].clear();
      Position_Changed(f);
    } else {
      Choose_Position(f, std::min(k, static_cast<int>(f.position_list.size()) - 1));
    }
  }
  // 5.
  f.accepted[fPosition] = f.text[fPosition];
}

void Alignment_Clear_All(Alignment_Form& f) {
  // 1.
  if (!Alignment_Pending_Check(f)) return;
  f.focus_to = fPosition;
  // 2.
  f.text[fPosition].clear();
  f.position_list.clear();
  f.tabs.clear();
  f.list_index[fPosition] = -1;
  Position_Changed(f);
  // 3.
  f.all_enabled = Tab_Count(*f.editor) > 0;
  f.replace_tabs = f.all_enabled;
}

void Alignment_OK(Alignment_Form& f) {
  // 1.
  if (!Alignment_Pending_Check(f)) return;
  richtext::Editor& e = *f.editor;
  // 2.
  const int protect = e.WriteProtect, mask = e.ChangeEventMask;
  e.WriteProtect = 2;
  e.ChangeEventMask = 0;
  // 3. Each value only where its field has text or its paragraphs shared it.
  auto wanted = [&](int field) { return !f.text[field].empty() || Property(f, field) != kMixed; };
  const int old_left = Common(e.Selected_Para_Formats(), [](const auto& p) { return p.left; });
  if (wanted(fLeft)) e.LeftIndent(Twips(Value(f.text[fLeft]) * 1440.0));
  if (wanted(fRight)) e.RightIndent(Twips(Value(f.text[fRight]) * 1440.0));
  if (wanted(fBy) || f.special >= 0)
    e.FirstLineIndent(Twips(Sign_Of_Special(f.special) * static_cast<double>(Value(f.text[fBy])) * 1440.0));
  if (f.align >= 0) e.Alignment(f.align);
  if (wanted(fBefore)) {
    const int top = Twips(Value(f.text[fBefore]) * 20.0);
    e.Change_Para_Formats([top](richtext::Para_Format& p) { p.top = top; });
  }
  if (wanted(fAfter)) {
    const int bottom = Twips(Value(f.text[fAfter]) * 20.0);
    e.Change_Para_Formats([bottom](richtext::Para_Format& p) { p.bottom = bottom; });
  }
  if (const int spacing = Line_Spacing_Of(f); spacing != kMixed)
    e.Change_Para_Formats([spacing](richtext::Para_Format& p) { p.line = spacing; });
  // 4. The tab apply.
  if (Tabs_Differ(f)) f.replace_tabs = true;
  if (f.replace_tabs) {
    e.TabCount(0);
    const int keep = e.TabAlignment(-1);
    for (size_t j = 0; j < f.tabs.size(); ++j) {
      e.TabAdd(f.tabs[j].pos);
      e.TabAlignment(static_cast<int>(j), f.tabs[j].align);
    }
    e.TabAlignment(-1, keep);
  } else {
    const int new_left = Common(e.Selected_Para_Formats(), [](const auto& p) { return p.left; });
    if (old_left != kMixed && new_left != kMixed && new_left != old_left) {
      // The tab stops move with the left indent.
      const int shift = new_left - old_left;
      e.Change_Para_Formats([shift](richtext::Para_Format& p) {
        for (auto& t : p.tabs) t.pos += shift;
      });
    }
  }
  if (!f.text[fDefault].empty() || f.tab_step != kMixed) e.TabStep(Twips(Value(f.text[fDefault]) * 1440.0));
  if (f.default_tab.align != e.TabAlignment(-1)) e.TabAlignment(-1, f.default_tab.align);
  // 5.
  e.ChangeEventMask = mask;
  e.TextFormatted = true;
  e.WriteProtect = protect;
  gLetterChanged = basic::True;
  f.closed = true;
}

void Alignment_Cancel(Alignment_Form& f) {
  bool differs = Field_Differs(f, fLeft, 1440) || Field_Differs(f, fRight, 1440) || Field_Differs(f, fBefore, 20) ||
                 Field_Differs(f, fAfter, 20) || Field_Differs(f, fDefault, 1440);
  // Special and by.
  if (f.first == kMixed) {
    differs = differs || !f.text[fBy].empty() || f.special >= 0;
  } else {
    differs = differs || static_cast<float>(Sign_Of_Special(f.special) * Value(f.text[fBy])) !=
                             Value(Unit_Text(f.first, 1440));
  }
  // Alignment.
  differs = differs || (f.align >= 0 && f.align != f.alignment);
  // Line and at.
  if (f.line_spacing == kMixed) {
    differs = differs || !f.text[fAt].empty() || f.line >= 0;
  } else if (f.line >= 0) {
    const int s = f.line_spacing;
    const double at = Value(f.text[fAt]);
    switch (f.line) {
      case lnSingle: differs = differs || (s != 0 && s != f.single_height); break;
      case lnOneAndAHalf: differs = differs || s != f.half_height; break;
      case lnDouble: differs = differs || s != 2 * f.single_height; break;
      case lnMultiple: differs = differs || (s != Line_Spacing_Of(f) && !(at == 1 && s == 0)); break;
      default: differs = differs || (s != Line_Spacing_Of(f) && !(Line_Spacing_Of(f) == f.single_height && s == 0));
    }
  }
  // Tab stops and the default tab alignment.
  differs = differs || Tabs_Differ(f) || f.default_tab.align != f.editor->TabAlignment(-1);
  if (differs) Show_Message(666, "^1paragraph alignment");
  f.closed = true;
}

void Alignment_Unload(Alignment_Form& f) {
  if (!f.editor) return;
  richtext::Editor& e = *f.editor;
  e.SelStart(f.sel_start);
  e.SelLength(f.sel_length);
  e.ScrollHorz = f.scroll_h;
  e.ScrollVert = f.scroll_v;
}
