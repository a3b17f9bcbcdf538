#include "platform/richtext/editor_view_qt.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/forms/forms.h"
#include "platform/forms/forms_qt.h"

namespace richtext {

namespace {

constexpr double kTpp = 15.0;  // twips per screen pixel

int Px(int twips) { return static_cast<int>(std::lround(twips / kTpp)); }

int Measure(const std::string& t, const Char_Format& f) { return t.empty() ? 0 : Text_Measure()(t, f); }

int Run_End(const Placed_Run& r) { return r.offset + static_cast<int>(r.text.size()); }

QFont Screen_Font(const Char_Format& f) {
  QFont font(forms::Mapped_Family(f.font));
  font.setPixelSize(std::max(1, f.size_half_points * 10));  // twips: the painter is scaled
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.under);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

int Vk_Of(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F16) return vkF1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return vkBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vkReturn;
    case Qt::Key_Shift: return vkShift;
    case Qt::Key_Control: return vkControl;
    case Qt::Key_Alt: return vkMenu;
    case Qt::Key_Escape: return vkEscape;
    case Qt::Key_PageUp: return vkPrior;
    case Qt::Key_PageDown: return vkNext;
    case Qt::Key_End: return vkEnd;
    case Qt::Key_Home: return vkHome;
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    case Qt::Key_Insert: return vkInsert;
    case Qt::Key_Delete: return vkDelete;
    case Qt::Key_Space: return ' ';
    default: return 0;
  }
}

// The key code of a key that only types: the code its key has on a United States keyboard, so
// that no punctuation mark arrives as one of the moving keys whose codes share its number.
int Vk_Of_Char(int ch) {
  switch (ch) {
    case ')': return '0';
    case '!': return '1';
    case '@': return '2';
    case '#': return '3';
    case '$': return '4';
    case '%': return '5';
    case '^': return '6';
    case '&': return '7';
    case '*': return '8';
    case '(': return '9';
    case ';': case ':': return 186;
    case '=': case '+': return 187;
    case ',': case '<': return 188;
    case '-': case '_': return 189;
    case '.': case '>': return 190;
    case '/': case '?': return 191;
    case '`': case '~': return 192;
    case '[': case '{': return 219;
    case '\\': case '|': return 220;
    case ']': case '}': return 221;
    case '\'': case '"': return 222;
    default: return 231;  // a character that came by no key of its own
  }
}

int Shift_Of(Qt::KeyboardModifiers m) {
  int s = 0;
  if (m & Qt::ShiftModifier) s |= 1;
  if (m & Qt::ControlModifier) s |= 2;
  if (m & Qt::AltModifier) s |= 4;
  return s;
}

bool Word_Char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0xC0; }

}  // namespace

// ---- layout and measuring -------------------------------------------------------------------

View_Layout Lay_Out_Editor(const Editor& e, int width) {
  View_Layout v;
  v.doc = e.Doc();
  v.width = width;
  v.laid = Lay_Out(v.doc, width);
  int pos = 0;
  for (const Paragraph& p : v.doc.paras) {
    v.par_start.push_back(pos);
    pos += p.Length() + 2;
  }
  return v;
}

void Caret_Place(const View_Layout& v, int pos, int& x, int& top, int& height) {
  x = 0;
  top = 0;
  height = 276;
  if (v.laid.lines.empty()) return;
  int par = 0;
  while (par + 1 < static_cast<int>(v.par_start.size()) && v.par_start[par + 1] <= pos) ++par;
  const int off = pos - v.par_start[par];
  const Para_Format& pf = v.doc.paras[par].fmt;
  const Laid_Line* chosen = nullptr;
  int cx = pf.left + pf.first;
  for (const Laid_Line& l : v.laid.lines) {
    if (l.par != par) continue;
    if (!chosen) {
      chosen = &l;
      cx = l.runs.empty() ? pf.left + pf.first : l.runs.front().x;
    }
    bool found = false;
    for (size_t k = 0; k < l.runs.size(); ++k) {
      const Placed_Run& r = l.runs[k];
      if (off >= r.offset && off <= Run_End(r)) {
        // At a run's end the next run of the line, when it starts there, takes the caret.
        if (off == Run_End(r) && k + 1 < l.runs.size() && l.runs[k + 1].offset == off) continue;
        // A break after the run's last blank puts the caret on the next line.
        if (off == Run_End(r) && k + 1 == l.runs.size() && &l != &v.laid.lines.back() &&
            (&l + 1)->par == par && !(&l + 1)->runs.empty() && (&l + 1)->runs.front().offset == off)
          continue;
        chosen = &l;
        cx = r.x + Measure(r.text.substr(0, static_cast<size_t>(off - r.offset)), r.fmt);
        found = true;
        break;
      }
      if (Run_End(r) <= off) {
        chosen = &l;
        cx = r.x + r.width;
      }
    }
    if (found) break;
    if (!l.runs.empty() && l.runs.front().offset > off) break;
  }
  if (!chosen) return;
  x = cx;
  top = chosen->top;
  height = chosen->height;
}

int Position_At(const View_Layout& v, const Editor& e, int x, int y) {
  if (v.laid.lines.empty()) return 0;
  const Laid_Line* line = &v.laid.lines.back();
  for (const Laid_Line& l : v.laid.lines)
    if (y < l.top + l.height) {
      line = &l;
      break;
    }
  const int base = v.par_start[line->par];
  const int par_len = v.doc.paras[line->par].Length();
  const bool last_of_par = line == &v.laid.lines.back() || (line + 1)->par != line->par;
  if (line->runs.empty()) return base + (last_of_par ? par_len : 0);
  if (x < line->runs.front().x) return base + line->runs.front().offset;
  for (const Placed_Run& r : line->runs) {
    if (x >= r.x + r.width) continue;
    if (x < r.x) return base + r.offset;
    for (size_t i = 0; i < r.text.size(); ++i) {
      const int a = Measure(r.text.substr(0, i), r.fmt), b = Measure(r.text.substr(0, i + 1), r.fmt);
      if (x < r.x + (a + b) / 2) return base + r.offset + static_cast<int>(i);
    }
    return base + Run_End(r);
  }
  const Placed_Run& last = line->runs.back();
  int end = Run_End(last);
  if (last_of_par) end = par_len;
  else if (end > last.offset && end - 1 < static_cast<int>(e.Text().size()) && e.Text()[base + end - 1] == ' ') --end;
  return base + end;
}

// ---- the view -------------------------------------------------------------------------------

Editor_View::Editor_View(Editor& editor, QWidget* parent) : QAbstractScrollArea(parent), editor_(editor) {
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(true);
  QPalette p = viewport()->palette();
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Window, Qt::white);
  viewport()->setPalette(p);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  anchor_ = editor_.SelStart();
}

const View_Layout& Editor_View::Layout() {
  const Document doc = editor_.Doc();
  if (!layout_valid_ || layout_.width != DocWidth() || !(layout_.doc == doc)) {
    layout_ = Lay_Out_Editor(editor_, DocWidth());
    layout_valid_ = true;
  }
  return layout_;
}

void Editor_View::Set_Doc_Width(int twips) {
  editor_.DocWidth = twips;
  layout_valid_ = false;
  Fit_Ranges();
  viewport()->update();
}

int Editor_View::DocHeight() { return Layout().laid.height; }

void Editor_View::Set_ScrollBarH(int v) {
  bar_h_ = v == 2 ? 2 : 1;
  setHorizontalScrollBarPolicy(bar_h_ == 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  Fit_Ranges();
}

void Editor_View::Set_ScrollBarV(int v) {
  bar_v_ = v == 2 ? 2 : 1;
  setVerticalScrollBarPolicy(bar_v_ == 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  Fit_Ranges();
}

void Editor_View::Fit_Ranges() {
  const int w = Px(DocWidth()) + 8, h = Px(DocHeight()) + 8;
  horizontalScrollBar()->setRange(0, std::max(0, w - viewport()->width()));
  horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
  verticalScrollBar()->setRange(0, std::max(0, h - viewport()->height()));
  verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
  verticalScrollBar()->setSingleStep(16);
  // A scroll position the program wrote since the selection last moved is where the view stands.
  if (Scroll_Written()) {
    // Read both first: moving one bar reports the other's place.
    const int h = editor_.ScrollHorz, v = editor_.ScrollVert;
    horizontalScrollBar()->setValue(Px(h));
    verticalScrollBar()->setValue(Px(v));
  }
  Follow_Scroll_Bars();
}

bool Editor_View::Scroll_Written() const {
  return std::max(editor_.ScrollHorz.Stamp(), editor_.ScrollVert.Stamp()) > editor_.Selection_Stamp();
}

void Editor_View::Follow_Scroll_Bars() {
  editor_.ScrollHorz.Follow(static_cast<int>(horizontalScrollBar()->value() * kTpp));
  editor_.ScrollVert.Follow(static_cast<int>(verticalScrollBar()->value() * kTpp));
}

void Editor_View::Refresh() {
  layout_valid_ = false;
  const int s = editor_.SelStart(), n = editor_.SelLength();
  if (n == 0 || (anchor_ != s && anchor_ != s + n)) {
    anchor_ = s;
    caret_at_start_ = false;
  }
  Fit_Ranges();
  if (!Scroll_Written()) Scroll_To_Caret();
  viewport()->update();
}

int Editor_View::Caret() const {
  return caret_at_start_ ? editor_.SelStart() : editor_.SelStart() + editor_.SelLength();
}

void Editor_View::Move_Caret(int to, bool extend) {
  to = std::clamp(to, 0, editor_.TextLength());
  // Never between the two characters of a paragraph end.
  const std::string& t = editor_.Text();
  if (to > 0 && to < static_cast<int>(t.size()) && t[to] == '\n' && t[to - 1] == '\r') to += Caret() > to ? -1 : 1;
  if (!extend) {
    editor_.SelStart(to);
    anchor_ = to;
    caret_at_start_ = false;
    return;
  }
  const int a = std::min(anchor_, to), b = std::max(anchor_, to);
  editor_.SelStart(a);
  editor_.SelLength(b - a);
  caret_at_start_ = to < anchor_;
}

int Editor_View::Line_Of(int pos) {
  const View_Layout& v = Layout();
  int x = 0, top = 0, h = 0;
  Caret_Place(v, pos, x, top, h);
  for (size_t i = 0; i < v.laid.lines.size(); ++i)
    if (v.laid.lines[i].top == top) return static_cast<int>(i);
  return 0;
}

void Editor_View::Scroll_To_Caret() {
  int x = 0, top = 0, h = 0;
  Caret_Place(Layout(), Caret(), x, top, h);
  QScrollBar* v = verticalScrollBar();
  if (Px(top) < v->value()) v->setValue(Px(top));
  else if (Px(top + h) > v->value() + viewport()->height()) v->setValue(Px(top + h) - viewport()->height());
  QScrollBar* hz = horizontalScrollBar();
  if (Px(x) < hz->value()) hz->setValue(std::max(0, Px(x) - 20));
  else if (Px(x) + 2 > hz->value() + viewport()->width()) hz->setValue(Px(x) + 22 - viewport()->width());
}

int Editor_View::Point_Position(const QPoint& p) {
  const int x = static_cast<int>((p.x() + horizontalScrollBar()->value()) * kTpp);
  const int y = static_cast<int>((p.y() + verticalScrollBar()->value()) * kTpp);
  return Position_At(Layout(), editor_, x, y);
}

void Editor_View::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), Qt::white);
  const View_Layout& v = Layout();
  p.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  p.scale(1 / kTpp, 1 / kTpp);
  const int s = editor_.SelStart(), e = s + editor_.SelLength();
  for (const Laid_Line& l : v.laid.lines) {
    const int base = v.par_start[l.par];
    if (l.page_before) {
      p.setPen(QPen(Qt::gray, kTpp, Qt::DotLine));
      p.drawLine(0, l.top, DocWidth(), l.top);
    }
    for (const Placed_Run& r : l.runs) {
      const int a = base + r.offset, b = a + static_cast<int>(r.text.size());
      if (e > s && s < b && e > a) {
        const int from = std::max(s, a) - a, to = std::min(e, b) - a;
        const int x0 = r.x + Measure(r.text.substr(0, static_cast<size_t>(from)), r.fmt);
        const int x1 = r.x + Measure(r.text.substr(0, static_cast<size_t>(to)), r.fmt);
        p.fillRect(QRect(x0, l.top, x1 - x0, l.height), QColor(173, 214, 255));
      }
      p.setFont(Screen_Font(r.fmt));
      p.setPen(Qt::black);
      p.drawText(QPoint(r.x, l.top + l.ascent), forms::From_1252(r.text));
    }
  }
  if (hasFocus() && isEnabled()) {
    int x = 0, top = 0, h = 0;
    Caret_Place(v, Caret(), x, top, h);
    p.fillRect(QRect(x, top, static_cast<int>(kTpp), h), Qt::black);
  }
}

void Editor_View::After_Action(int par_before, int length_before, int start_before, int sel_before) {
  layout_valid_ = false;
  Fit_Ranges();
  if (!Scroll_Written()) Scroll_To_Caret();
  viewport()->update();
  if (!Events.changed) return;
  if (editor_.CurPar() != par_before || editor_.TextLength() != length_before) {
    Events.changed(9);
  } else if (editor_.SelStart() != start_before || editor_.SelLength() != sel_before) {
    Events.changed(3);
  }
}

void Editor_View::Type_Char(int ch) {
  if (editor_.WriteProtect != 0) return;
  const std::string& t = editor_.Text();
  const int s = editor_.SelStart();
  if (ch == vkBack) {
    if (editor_.Select()) {
      editor_.SelText("");
    } else if (s > 0) {
      const int n = s >= 2 && t[s - 1] == '\n' && t[s - 2] == '\r' ? 2 : 1;
      editor_.SelStart(s - n);
      editor_.SelLength(n);
      editor_.SelText("");
    }
  } else if (ch == vkReturn || ch == 10) {
    editor_.SelText("\r\n");
    editor_.PageBreakBefore(ch == 10);
  } else if (ch == vkTab || static_cast<unsigned char>(ch) >= 32) {
    editor_.Type_Text(std::string(1, static_cast<char>(ch)));
  }
  anchor_ = editor_.SelStart();
  caret_at_start_ = false;
}

void Editor_View::Carry_Out(int key, int shift, int original, int ch) {
  const bool extend = (shift & 1) != 0, ctrl = (shift & 2) != 0;
  const std::string& t = editor_.Text();
  const int c = Caret(), len = editor_.TextLength();
  switch (key) {
    case vkLeft:
    case vkRight: {
      int to = c;
      if (!extend && editor_.Select()) {
        to = key == vkLeft ? editor_.SelStart() : editor_.SelStart() + editor_.SelLength();
      } else if (ctrl) {
        if (key == vkRight) {
          while (to < len && Word_Char(t[to])) ++to;
          while (to < len && !Word_Char(t[to])) ++to;
        } else {
          while (to > 0 && !Word_Char(t[to - 1])) --to;
          while (to > 0 && Word_Char(t[to - 1])) --to;
        }
      } else if (key == vkRight) {
        to = c < len && t[c] == '\r' ? c + 2 : c + 1;
      } else {
        to = c >= 2 && t[c - 1] == '\n' ? c - 2 : c - 1;
      }
      Move_Caret(to, extend);
      return;
    }
    case vkUp:
    case vkDown:
    case vkPrior:
    case vkNext: {
      const View_Layout& v = Layout();
      int x = 0, top = 0, h = 0;
      Caret_Place(v, c, x, top, h);
      const int page = std::max(276, static_cast<int>(viewport()->height() * kTpp) - 276);
      const int y = key == vkUp ? top - 1 : key == vkDown ? top + h : key == vkPrior ? top - page : top + page;
      if (y < 0) Move_Caret(key == vkPrior ? 0 : c, extend);
      else if (y >= v.laid.height) Move_Caret(key == vkNext ? len : c, extend);
      else Move_Caret(Position_At(v, editor_, x, y), extend);
      return;
    }
    case vkHome:
    case vkEnd: {
      if (ctrl) {
        Move_Caret(key == vkHome ? 0 : len, extend);
        return;
      }
      const View_Layout& v = Layout();
      const Laid_Line& l = v.laid.lines[static_cast<size_t>(Line_Of(c))];
      Move_Caret(Position_At(v, editor_, key == vkHome ? -100000 : 10000000, l.top), extend);
      return;
    }
    case vkDelete: {
      if (editor_.WriteProtect != 0) return;
      if (editor_.Select()) {
        editor_.SelText("");
      } else if (c < len) {
        editor_.SelStart(c);
        editor_.SelLength(t[c] == '\r' ? 2 : 1);
        editor_.SelText("");
      }
      anchor_ = editor_.SelStart();
      caret_at_start_ = false;
      // Enter on a selection: the selection went first, now the break.
      if (original == vkReturn && ch != 0) {
        int a = ch;
        if (Events.key_press) Events.key_press(a);
        if (a != 0) Type_Char(a);
      }
      return;
    }
    case vkInsert:
      // Insert alone switches between inserting and typing over.
      if (shift == 0) editor_.Overtype = !editor_.Overtype;
      return;
    default: break;
  }
  if (ctrl && !(shift & 4)) {
    if (key == 'A') {
      editor_.SelStart(0);
      editor_.SelLength(len);
      anchor_ = 0;
    } else if (key == 'C') {
      editor_.ClipboardAction(2);
    } else if (key == 'V' && editor_.WriteProtect == 0) {
      editor_.ClipboardAction(3);
    } else if (key == 'Z' && editor_.WriteProtect == 0) {
      editor_.Undo();
    } else if (key == vkReturn && ch != 0) {
      int a = 10;
      if (Events.key_press) Events.key_press(a);
      if (a != 0) Type_Char(a);
    }
    return;
  }
  // The characters: Backspace, Enter, Tab and what the key types.
  if (ch != 0 && key == original && !(shift & 4)) {
    int a = ch;
    if (Events.key_press) Events.key_press(a);
    if (a != 0) Type_Char(a);
  }
}

void Editor_View::Key_Input(int vk, int shift, int ch) {
  const int par = editor_.CurPar(), length = editor_.TextLength(), s = editor_.SelStart(), n = editor_.SelLength();
  int key = vk;
  if (Events.key_down) Events.key_down(key, shift);
  if (key != 0) Carry_Out(key, shift, vk, ch);
  int up = vk;
  if (Events.key_up) Events.key_up(up, shift);
  After_Action(par, length, s, n);
}

void Editor_View::keyPressEvent(QKeyEvent* e) {
  const int vk = Vk_Of(e->key());
  if (vk == 0 && e->text().isEmpty()) {
    e->ignore();
    return;
  }
  const int shift = Shift_Of(e->modifiers());
  int ch = 0;
  if (vk == vkReturn) ch = vkReturn;
  else if (vk == vkBack) ch = vkBack;
  else if (vk == vkTab) ch = vkTab;
  else if (!e->text().isEmpty() && !(shift & 2) && e->text().at(0).unicode() >= 32 && e->text().at(0).unicode() != 127)
    ch = static_cast<unsigned char>(forms::To_1252(e->text().left(1))[0]);
  const int par = editor_.CurPar(), length = editor_.TextLength(), s = editor_.SelStart(), n = editor_.SelLength();
  const int code = vk != 0 ? vk : Vk_Of_Char(ch);
  int key = code;
  if (Events.key_down) Events.key_down(key, shift);
  if (key != 0) Carry_Out(key, shift, code, ch);
  After_Action(par, length, s, n);
  e->accept();
}

void Editor_View::keyReleaseEvent(QKeyEvent* e) {
  if (e->isAutoRepeat()) return;
  int vk = Vk_Of(e->key());
  if (vk == 0 && !e->text().isEmpty() && e->text().at(0).unicode() >= 32)
    vk = Vk_Of_Char(static_cast<unsigned char>(forms::To_1252(e->text().left(1))[0]));
  if (vk == 0) return;
  const int par = editor_.CurPar(), length = editor_.TextLength(), s = editor_.SelStart(), n = editor_.SelLength();
  int key = vk;
  if (Events.key_up) Events.key_up(key, Shift_Of(e->modifiers()));
  After_Action(par, length, s, n);
}

void Editor_View::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  const int par = editor_.CurPar(), length = editor_.TextLength(), s = editor_.SelStart(), n = editor_.SelLength();
  Move_Caret(Point_Position(e->pos()), (e->modifiers() & Qt::ShiftModifier) != 0);
  dragging_ = true;
  After_Action(par, length, s, n);
}

void Editor_View::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  const int par = editor_.CurPar(), length = editor_.TextLength(), s = editor_.SelStart(), n = editor_.SelLength();
  Move_Caret(Point_Position(e->pos()), true);
  After_Action(par, length, s, n);
}

void Editor_View::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  const int par = editor_.CurPar(), length = editor_.TextLength(), s = editor_.SelStart(), n = editor_.SelLength();
  if (Events.click) Events.click();
  After_Action(par, length, s, n);
}

void Editor_View::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const int par = editor_.CurPar(), length = editor_.TextLength(), s = editor_.SelStart(), n = editor_.SelLength();
  if (Events.double_click) {
    Events.double_click();
  } else {
    Key_Input(vkRight, 2, 0);
    Key_Input(vkLeft, 3, 0);
  }
  anchor_ = editor_.SelStart();
  caret_at_start_ = false;
  After_Action(par, length, s, n);
}

void Editor_View::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  if (Events.got_focus) Events.got_focus();
  viewport()->update();
}

void Editor_View::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  viewport()->update();
}

void Editor_View::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  Fit_Ranges();
}

void Editor_View::scrollContentsBy(int dx, int) {
  Follow_Scroll_Bars();
  viewport()->update();
  if (dx != 0 && Events.changed) Events.changed(12);
}

bool Editor_View::focusNextPrevChild(bool) { return false; }

}  // namespace richtext
