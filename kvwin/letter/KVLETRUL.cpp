// The letter window's ruler: markers, tab marks, the scale, and the ruler's mouse and drag steps.
#include "kvwin/letter/KVLETRUL.h"
#include "kvwin/common/KVPLANSTATE.h"

#include <cmath>

#include "kvwin/mainwindow/KVMONITOR.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/forms/forms.h"

using basic::Int16;
using basic::Int32;
using richtext::Editor;

namespace {

constexpr double kPx = kRulerPx;

double Half(double width) { return static_cast<double>(basic::IDiv(width, 2)); }

bool Is_Marker(Ruler_Mark mark) { return mark == Ruler_Mark::First || mark == Ruler_Mark::Left || mark == Ruler_Mark::Right; }

// The mark a drag carries: the tab mark taken hold of, or the marker's element 1.
double& Dragged_Left(Letter_Ruler_Model& m) {
  if (m.dragged == Ruler_Mark::Tab) return m.tabs.at(m.drag_tab).vert;
  return Marker_Left(m, m.dragged, 1);
}

// The ghost of the dragged item.
double& Ghost_Left(Letter_Ruler_Model& m) {
  if (m.dragged == Ruler_Mark::Tab) return m.tabs[0].vert;
  return Marker_Left(m, m.dragged, 0);
}

void Drag_Ended(Letter_Ruler_Model& m) {
  m.dragged = Ruler_Mark::None;
  m.tabs[0].visible = false;
}

}  // namespace

// ---- the hover tips over the ruler --------------------------------------------------------------

Int16 gHoverTipTarget = 0;
KV_WORKING_STATE(gHoverTipTarget);

Int16 Ruler_Hover_Target(Ruler_Mark mark, double y, double height) {
  switch (mark) {
    case Ruler_Mark::First:
      return 5;
    case Ruler_Mark::Right:
      return 8;
    case Ruler_Mark::Left:
      return y < static_cast<double>(basic::IDiv(basic::CLng(height), 2)) ? Int16{6} : Int16{7};
    default:
      return 4;
  }
}

Ruler_Tip Ruler_Hover_Tip(const Ruler_Hover_Scene& scene, Ruler_Hover_Memory& last, std::string& text) {
  text.clear();
  const Int16 target = gHoverTipTarget;
  if (target < 4 || target > 8) return Ruler_Tip::Other;
  const Ruler_Hover_Memory before = last;
  last.target = target;
  // 1. The ruler is not on the screen.
  if (!scene.ruler_on_screen) return Ruler_Tip::Hide;
  // 2. The pointer rests where it was.
  if (scene.window == before.window && target == before.target) return Ruler_Tip::Keep;
  // 3. It moved: a marker's tip on the scale, none elsewhere.
  last.window = scene.window;
  static const char* const kTips[] = {"First Line Indent", "Hanging Indent", "Left Indent", "Right Indent"};
  if (!scene.over_scale || target == 4) return Ruler_Tip::Hide;
  text = kTips[target - 5];
  return Ruler_Tip::Show;
}

Letter_Hover_Timer& Letter_Hover_Timer_Hooks() {
  static Letter_Hover_Timer hooks;
  return hooks;
}

namespace {
// The timer's setting ignores a failure.
void Run_Hover_Tips(bool run) {
  try {
    if (Letter_Hover_Timer_Hooks().run) Letter_Hover_Timer_Hooks().run(run);
  } catch (const basic::RuntimeError&) {
  }
}
}  // namespace

void Pause_Hover_Tips() {
  Run_Hover_Tips(false);
  Hide_Floating_Tip();
}

void Resume_Hover_Tips() { Run_Hover_Tips((gWorksheetListAlign | gRulerVisible) != 0); }

void Hover_Tips_After_Letter_Closed() { Run_Hover_Tips(gWorksheetListAlign != 0); }

void Hover_Tips_Letter_Deactivated() {
  if (Letter_Hover_Timer_Hooks().short_tip_gone) Letter_Hover_Timer_Hooks().short_tip_gone();
}

// A. Snapping.
double Snap_Ruler_X(double x) { return static_cast<double>(basic::IDiv(basic::CLng(x), 90) * 90 + 60); }

double& Marker_Left(Letter_Ruler_Model& m, Ruler_Mark mark, int element) {
  switch (mark) {
    case Ruler_Mark::First:
      return m.first[element];
    case Ruler_Mark::Left:
      return m.left[element];
    case Ruler_Mark::Right:
      return m.right[element];
    default:
      basic::Raise(5);
  }
}

void Place_Indent_Markers(Letter_Ruler_Model& m, const Editor& e) {
  const double step = Indent_Unit(e);
  // Over paragraphs that differ an indent reads as the mixed value, which fails the test below.
  const double L = Selection_Para_Value(e, Para_Value::Left), R = Selection_Para_Value(e, Para_Value::Right),
               F = Selection_Para_Value(e, Para_Value::First), W = e.DocWidth;
  const bool consistent = F >= -L && F <= W - R - L - step && L >= 0 && L < W - R && R >= 0 && R < W - L;
  if (consistent) {
    m.first[1] = L + F;
    m.left[1] = L;
    m.right[1] = W - R - 5 * kPx;
  } else {
    m.first[1] = std::max(m.first[1], 0.0);
    m.left[1] = std::max(m.left[1], 0.0);
    m.right[1] = std::min(m.right[1], W - 5 * kPx);
  }
  m.first[0] = m.first[1];
  m.left[0] = m.left[1];
  m.right[0] = m.right[1];
}

Int16 Min_Selection_Tab_Count(Editor& e) {
  Editor_Bracket bracket(e);
  const Kept_View view(e);
  const int first = e.CurPar(), last = e.SelToPar();
  int n = e.TabCount();
  e.Select(0);
  for (int p = first; p <= last; ++p) {
    e.CurPar(p);
    n = std::min(n, e.TabCount());
  }
  view.Put_Back(e);
  return static_cast<Int16>(std::min(n, 32767));
}

void Draw_Ruler_Tabs(Letter_Ruler_Model& m, Editor& e, int x, int& nearest) {
  if (m.drag_running) return;
  auto place = [&](Letter_Ruler_Model::Tab_Mark& t, int i) {
    t.vert = e.TabLocations(i) + kTabMarkOffset;
    const int align = e.TabAlignment(i);
    // The bar is 30 twips wide, its foot 90.
    t.horiz = align == richtext::tabCenter ? t.vert - 30 : align == richtext::tabRight ? t.vert - 60 : t.vert;
    return align;
  };
  double best = x > 0 ? std::abs(x - e.TabLocations(-1)) : 0;
  const int count = Min_Selection_Tab_Count(e);
  if (static_cast<int>(m.tabs.size()) < count + 1) m.tabs.resize(count + 1);
  for (int i = 1; i <= count; ++i) {
    if (x > 0 && std::abs(x - e.TabLocations(i - 1)) < best) {
      best = std::abs(x - e.TabLocations(i - 1));
      nearest = i;
    }
    auto& t = m.tabs[i];
    const int align = place(t, i - 1);
    t.visible = align >= 0 && t.vert > 0 && t.vert < e.DocWidth - kPx;
  }
  for (size_t i = count + 1; i < m.tabs.size(); ++i) m.tabs[i].visible = false;
  place(m.tabs[0], -1);
}

void Draw_Ruler_Tabs(Letter_Ruler_Model& m, Editor& e) {
  int unused = 0;
  Draw_Ruler_Tabs(m, e, 0, unused);
}

std::vector<Ruler_Tick> Letter_Ruler_Scale(int doc_width, int tab_step) {
  std::vector<Ruler_Tick> out;
  const double origin = kMarkerWidth - 5 * kPx, length = doc_width - 6 * kPx;
  auto inside = [&](double p) { return p > origin && p < origin + length; };
  if (length <= 0) return out;
  for (int n = 0; n <= static_cast<int>(length / 1440); ++n) {
    const double p = origin + n * 1440.0;
    if (inside(p)) out.push_back({p, n, 0, false});
    for (int k = 1; k <= 7; ++k) {
      const double q = p + k * 180.0;
      if (inside(q)) out.push_back({q, 0, k % 2 == 1 ? 4 : k == 4 ? 2 : 3, false});
    }
  }
  if (tab_step > 0)
    for (int j = 1; j <= static_cast<int>(length / tab_step); ++j)
      if (inside(origin + j * static_cast<double>(tab_step))) out.push_back({origin + j * static_cast<double>(tab_step), 0, 0, true});
  return out;
}

// C. The guide line.
void Draw_Guide_Line(Letter_Ruler_Model& m, const Editor& e, double s, bool show) {
  if (m.in_mouse_down_events || s > e.DocWidth - kPx || s < 4 * kPx) return;
  m.guide_px = show ? static_cast<int>(basic::IDiv(basic::CLng(s), kPx)) : 0;
}

// D. A press on a marker or on the scale.
void Ruler_Mouse_Down(Letter_Ruler_Model& m, Editor& e, Ruler_Mark mark, int button, double x) {
  const bool marker = mark != Ruler_Mark::Tab;
  if (marker) {
    if (m.ruler_busy) return;
    m.ruler_busy = true;
    Begin_Paragraph_Change(e, m.bracket);
  }
  if (button == 1) {
    // 2.1 No hover tip while the button is down.
    Pause_Hover_Tips();
    m.in_mouse_down_events = true;
    forms::Do_Events();
    m.in_mouse_down_events = false;
    if (!m.released_early) {
      Draw_Guide_Line(m, e, Snap_Ruler_X(x), true);
    } else if (marker) {
      m.released_early = false;
    }
  }
  if (marker) m.ruler_busy = false;
}

// E. The button comes up.
void Ruler_Mouse_Up(Letter_Ruler_Model& m, Editor& e, int button) {
  if (m.ruler_busy && m.in_mouse_down_events) m.released_early = true;
  if (button == 1) {
    Draw_Guide_Line(m, e, 4 * kPx, false);
    Resume_Hover_Tips();
  }
  End_Paragraph_Change(e, m.bracket);
}

// F. A drag begins.
void Begin_Ruler_Drag(Letter_Ruler_Model& m, Ruler_Mark mark) {
  m.dragged = mark;
  m.drag_running = true;
}

// G. The mark follows the pointer.
void Follow_Ruler_Drag(Letter_Ruler_Model& m, Ruler_Mark mark, double x) {
  if (mark == Ruler_Mark::Tab) {
    auto& t = m.tabs.at(m.drag_tab);
    t.vert = Snap_Ruler_X(x);
    t.horiz = t.vert + m.tabs[0].horiz - m.tabs[0].vert;
    return;
  }
  double& left = Marker_Left(m, mark, 1);
  left = Snap_Ruler_X(x) - Half(kMarkerWidth);
  if (!m.hanging && mark == Ruler_Mark::Left) m.first[1] = m.left[1] + m.first[0] - m.left[0];
}

// H. Drag over.
void Ruler_Drag_Over(Letter_Ruler_Model& m, Editor& e, double x) {
  if (m.dragged == Ruler_Mark::None) return;
  Follow_Ruler_Drag(m, m.dragged, x);
  Draw_Guide_Line(m, e, Snap_Ruler_X(x), true);
  const double t = Indent_Unit(e), W = e.DocWidth, L = e.LeftIndent(), R = e.RightIndent();
  const double mark = Dragged_Left(m);
  switch (m.dragged) {
    case Ruler_Mark::Tab:
      if (mark < 4 * kPx + 90) return End_Ruler_Drag(m, e, 4 * kPx + 90);
      if (mark > W - kPx - 90) return End_Ruler_Drag(m, e, W - kPx - 90);
      return;
    case Ruler_Mark::First:
    case Ruler_Mark::Left:
      if (mark + kMarkerWidth >= m.right[1]) return End_Ruler_Drag(m, e, W - R - t + 4 * kPx);
      return;
    case Ruler_Mark::Right:
      if (mark <= m.left[1] + kMarkerWidth) return End_Ruler_Drag(m, e, L + t - kPx);
      if (mark > W - 3 * kPx) return End_Ruler_Drag(m, e, W - kPx);
      return;
    default:
      return;
  }
}

// I. Drop.
void Ruler_Drag_Drop(Letter_Ruler_Model& m, Editor& e, double x) {
  if (m.dragged == Ruler_Mark::None) return;
  m.drag_running = false;
  const Ruler_Mark mark = m.dragged;
  double& g = Ghost_Left(m);
  const double old = g;
  g = Snap_Ruler_X(x);
  if (Is_Marker(mark)) {
    g -= Half(kMarkerWidth);
    Apply_Ruler_Indent(m, e, mark);
  } else {
    Move_Tab_Stop(m, e, old, g);
  }
  Drag_Ended(m);
  Ruler_Mouse_Up(m, e, 1);
}

// J. Forced end and cancel.
void End_Ruler_Drag(Letter_Ruler_Model& m, Editor& e, double x) {
  if (m.dragged == Ruler_Mark::None) return;
  m.drag_running = false;
  const Ruler_Mark mark = m.dragged;
  double& g = Ghost_Left(m);
  if (x != 0) {
    const double old = g;
    g = x;
    if (Is_Marker(mark)) {
      g -= Half(kMarkerWidth);
      Apply_Ruler_Indent(m, e, mark);
    } else {
      Move_Tab_Stop(m, e, old, g);
    }
  } else {
    x = mark == Ruler_Mark::Tab ? g : g + static_cast<double>(basic::IDiv(basic::CLng(kMarkerWidth), 2));
  }
  Follow_Ruler_Drag(m, mark, x);
  if (Is_Marker(mark)) {
    Place_Indent_Markers(m, e);
  } else {
    Draw_Ruler_Tabs(m, e);
  }
  Drag_Ended(m);
  Ruler_Mouse_Up(m, e, 1);
}

// K. The drag watch.
void Ruler_Drag_Watch(Letter_Ruler_Model& m, Editor& e, bool inside_vertically, int side, double visible_left,
                      double visible_width) {
  if (!m.drag_running) return;
  if (!inside_vertically) return End_Ruler_Drag(m, e, 0);
  if (side == 0) return;
  const bool tab = m.dragged == Ruler_Mark::Tab;
  double p = 0;
  int d = 0;
  if (side < 0) {
    p = visible_left;
    d = 1;
    if (p < 4 * kPx) {
      p = 4 * kPx + (tab ? 90 : 0);
      d = 0;
    }
  } else {
    p = visible_left + visible_width;
    d = -1;
    if (p > e.DocWidth - kPx) {
      p = e.DocWidth - kPx - (tab ? 90 : 0);
      d = 0;
    }
  }
  End_Ruler_Drag(m, e, tab ? p + 90 * d : p + Half(kMarkerWidth) * d);
}

Ruler_Drag_Step Route_Ruler_Drag_Over(Ruler_Control c, bool left_of_scale, bool watch_running) {
  switch (c) {
    case Ruler_Control::Marker:
    case Ruler_Control::Scroll_Pic:
    case Ruler_Control::Non_Scroll_Pic:
    case Ruler_Control::Follower:
      return Ruler_Drag_Step::Follow;
    case Ruler_Control::Ruler_Pic:
      if (!left_of_scale) return Ruler_Drag_Step::Follow;
      return watch_running ? Ruler_Drag_Step::Nothing : Ruler_Drag_Step::Cancel;
    case Ruler_Control::Window:
    case Ruler_Control::Small_Box:
      return watch_running ? Ruler_Drag_Step::Nothing : Ruler_Drag_Step::Cancel;
    case Ruler_Control::Toolbar:
      return Ruler_Drag_Step::Cancel;
    case Ruler_Control::Outside:
      return Ruler_Drag_Step::Nothing;  // the watch ends it
  }
  return Ruler_Drag_Step::Nothing;
}

Ruler_Drag_Step Route_Ruler_Drop(Ruler_Control c, bool left_of_scale) {
  switch (c) {
    case Ruler_Control::Marker:
    case Ruler_Control::Scroll_Pic:
    case Ruler_Control::Non_Scroll_Pic:  // the part the scale does not cover ends as a drop too
    case Ruler_Control::Follower:
      return Ruler_Drag_Step::Drop;
    case Ruler_Control::Ruler_Pic:
      return left_of_scale ? Ruler_Drag_Step::Cancel : Ruler_Drag_Step::Drop;
    default:
      // Controls that take no drop end the drag unapplied, so that no drag stays open.
      return Ruler_Drag_Step::Cancel;
  }
}

// Applying a dropped marker.
void Apply_Ruler_Indent(Letter_Ruler_Model& m, Editor& e, Ruler_Mark mark) {
  if (!Is_Marker(mark)) return;
  double& g = Marker_Left(m, mark, 0);
  {
    Editor_Bracket bracket(e);
    const bool mixed = Selection_Para_Value(e, Para_Value::First) == richtext::kMixed ||
                       Selection_Para_Value(e, Para_Value::Left) == richtext::kMixed ||
                       Selection_Para_Value(e, Para_Value::Right) == richtext::kMixed;
    bool first_paragraph = true;
    For_Selected_Paragraphs(e, mixed, [&] {
      // B. One change.
      const double t = Indent_Unit(e), W = e.DocWidth;
      auto rule_l = [&] {
        if (g > (W - e.RightIndent()) - t) g = (W - e.RightIndent()) - t;
        if (g < 0) g = 0;
      };
      auto rule_f = [&] {
        const int most = static_cast<int>((W - e.RightIndent()) - e.LeftIndent() - t);
        if (e.FirstLineIndent() > most) e.FirstLineIndent(most);
        if (e.FirstLineIndent() < -e.LeftIndent()) e.FirstLineIndent(-e.LeftIndent());
      };
      if (mark == Ruler_Mark::First) {
        rule_l();
        e.FirstLineIndent(basic::CLng(g) - e.LeftIndent());
        rule_f();
      } else if (mark == Ruler_Mark::Left) {
        rule_l();
        const int to = basic::CLng(g);
        if (m.hanging) e.FirstLineIndent(e.FirstLineIndent() + e.LeftIndent() - to);
        const Int32 old = e.LeftIndent();
        e.LeftIndent(to);
        Shift_Paragraph_Tabs(e, e.LeftIndent() - old);
        rule_f();
      } else {
        if (g < (e.LeftIndent() + t) - 5 * kPx) g = (e.LeftIndent() + t) - 5 * kPx;
        if (g > W - 5 * kPx) g = W - 5 * kPx;
        e.RightIndent(basic::CLng((W - g) - 5 * kPx));
        rule_f();
      }
      if (first_paragraph) Place_Indent_Markers(m, e);
      first_paragraph = false;
    });
    if (!mixed) Place_Indent_Markers(m, e);
  }
  Draw_Ruler_Tabs(m, e);
}

// ---- tab stops ----------------------------------------------------------------------------------

void Next_Tab_Type(Editor& e) {
  int t = e.TabAlignment(-1);
  if (t < 0 || t > 2) t = 0;
  e.TabAlignment(-1, (t + 1) % 3);
}

Int16 Tab_Alignment_At(Editor& e, Int32 position) {
  const int n = Min_Selection_Tab_Count(e);
  int found = -1;
  for (int i = 0; i < n; ++i)
    if (std::abs(position - e.TabLocations(i)) / kPx <= 16) {
      found = e.TabAlignment(i);
      break;
    }
  if (e.TabAlignment(-1) < 0 || e.TabAlignment(-1) > 2) e.TabAlignment(-1, 0);
  if (found < 0 || found > 2) found = e.TabAlignment(-1);
  return static_cast<Int16>(found);
}

void Unify_Selection_Tabs(Editor& e) {
  Quiet_Edit quiet(e);
  const int first = e.CurPar(), last = e.SelToPar();
  e.Select(0);
  std::vector<std::vector<richtext::Tab_Stop>> rows;
  size_t k = 0;
  for (int p = first; p <= last; ++p) {
    e.CurPar(p);
    std::vector<richtext::Tab_Stop> row = Paragraph_Tabs(e);
    k = std::max(k, row.size());
    rows.push_back(std::move(row));
  }
  if (k == 0) return;
  // 5. The stops of the first paragraph that every other one has, position and alignment alike.
  std::vector<richtext::Tab_Stop> common;
  for (const auto& s : rows[0]) {
    bool everywhere = true;
    for (size_t r = 1; r < rows.size() && everywhere; ++r)
      everywhere = std::find(rows[r].begin(), rows[r].end(), s) != rows[r].end();
    if (everywhere) common.push_back(s);
  }
  // 6-7.
  for (int p = first; p <= last; ++p) {
    e.CurPar(p);
    Put_Paragraph_Tabs(e, common);
  }
}

// F. Moving a stop.
void Move_Tab_Stop(Letter_Ruler_Model& m, Editor& e, double old_x, double new_x) {
  Editor_Bracket bracket(e);
  const int t = e.TabAlignment(-1);
  e.TabAlignment(-1, Tab_Alignment_At(e, basic::CLng(old_x - kTabMarkOffset)));
  e.TabDel(basic::CLng(old_x - kTabMarkOffset));
  e.TabAdd(basic::CLng(new_x - kTabMarkOffset));
  e.TabAlignment(-1, t);
  Draw_Ruler_Tabs(m, e);
}

// D. A press on the scale.
bool Ruler_Tab_Mouse_Down(Letter_Ruler_Model& m, Editor& e, int button, double x, double y) {
  // 1-2.
  if (!(y > kFirstMarkerTop + 4 * kPx && y < kLeftMarkerTop + 4 * kPx)) return false;
  if (m.ruler_busy || x < 90 + 4 * kPx || x > e.DocWidth - kPx - 90) return false;
  // 3-4.
  m.ruler_busy = true;
  Begin_Paragraph_Change(e, m.bracket);
  Unify_Selection_Tabs(e);
  const Int32 d = static_cast<Int32>(basic::IDiv(basic::CLng(x), 90) * 90);
  // 5.
  const int t = e.TabAlignment(-1);
  {
    Editor_Bracket bracket(e);
    if (button == 1) {
      e.TabAlignment(-1, Tab_Alignment_At(e, d));
      e.TabAdd(d);
    } else if (button == 2) {
      e.TabDel(d);
    }
  }
  // 6.
  Draw_Ruler_Tabs(m, e, d, m.drag_tab);
  // 7.
  if (button == 1) {
    e.TabAlignment(-1, t);
    Ruler_Mouse_Down(m, e, Ruler_Mark::Tab, button, x);
    if (m.drag_tab > 0 && m.drag_tab < static_cast<int>(m.tabs.size())) {
      m.tabs[0].vert = m.tabs[m.drag_tab].vert;
      m.tabs[0].horiz = m.tabs[m.drag_tab].horiz;
    }
    if (!m.released_early) {
      m.tabs[0].visible = m.drag_tab > 0;
    } else {
      m.released_early = false;
      m.tabs[0].visible = false;
    }
  }
  // 8.
  m.ruler_busy = false;
  return true;
}

// E.2 The button comes up without a drag.
void Ruler_Tab_Mouse_Up(Letter_Ruler_Model& m, Editor& e, int button) {
  if (button == 1) m.tabs[0].visible = false;
  Ruler_Mouse_Up(m, e, button);
}

void Restore_Saved_Tabs(Editor& e, const std::vector<richtext::Tab_Stop>& saved) {
  Editor_Bracket bracket(e);
  const int mask = e.ChangeEventMask;
  e.ChangeEventMask = 0;
  Put_Paragraph_Tabs(e, saved);
  e.ChangeEventMask = mask;
}
