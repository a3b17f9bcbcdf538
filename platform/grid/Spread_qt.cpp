// The grid control: paint and input of a SpreadModel.
#include "platform/grid/Spread_qt.h"

#include <algorithm>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <QCoreApplication>
#include <QToolTip>
#include <QWheelEvent>

#include "platform/forms/forms.h"
#include "platform/forms/forms_qt.h"

namespace grid {

namespace {

constexpr double kTpp = SpreadModel::kTwipsPerPixel;

int Px(double twips) { return static_cast<int>(twips / kTpp); }

QColor Color_Of(Int32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QFont Cell_Font(const SpreadModel::Cell& c) {
  QFont f = forms::Qt_Font(c.font_name, c.font_size, c.font_bold, c.font_italic);
  f.setUnderline(c.font_underline);
  return f;
}

// The owner-drawn cell's surface: a painter clipped to the cell.
class Qt_Cell_Painter : public Cell_Painter {
 public:
  Qt_Cell_Painter(QPainter& p, Int32 text_color) : p_(p), text_color_(text_color) {}
  void Fill_Rect(int left, int top, int right, int bottom, Int32 color) override {
    p_.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), Color_Of(color));
  }
  void Fill_Vertical_Gradient(int left, int top, int right, int bottom, Int32 top_color, Int32 bottom_color) override {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, Color_Of(top_color));
    g.setColorAt(1, Color_Of(bottom_color));
    p_.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), g);
  }
  void Line(int x1, int y1, int x2, int y2, Int32 color, int width) override {
    p_.setPen(QPen(Color_Of(color), width));
    p_.drawLine(x1, y1, x2, y2);
  }
  void Ellipse(int left, int top, int right, int bottom, Int32 color) override {
    p_.setPen(QPen(Color_Of(color), 1));
    p_.setBrush(Color_Of(color));
    p_.drawEllipse(QRect(QPoint(left, top), QPoint(right, bottom)));
    p_.setBrush(Qt::NoBrush);
  }
  void Text(int left, int top, int right, int bottom, const std::string& text, int flags) override {
    int align = (flags & 1) ? Qt::AlignRight : (flags & 2) ? Qt::AlignHCenter : Qt::AlignLeft;
    align |= (flags & 4) ? Qt::AlignVCenter : Qt::AlignTop;
    if (flags & 8) align |= Qt::TextWordWrap;
    p_.setPen(Color_Of(text_color_));
    p_.drawText(QRect(QPoint(left, top), QPoint(right, bottom)), align, forms::From_1252(text));
  }
  void Picture(int resource, int left, int top, int size) override {
    // 101: the title picture, the corner cell's mark of a worksheet that hides columns.
    if (resource == 101) {
      Title_Picture(left, top, size);
      return;
    }
    // The row marks, small tables of their own: 105 in blue (a row that is open or chosen by
    // hand), 107 in grey (any other). A heading band over a frame cut into cells by its lines.
    const QColor ink = resource == 105 ? QColor(0, 64, 192) : QColor(128, 128, 128);
    const QColor paper = resource == 105 ? QColor(224, 232, 255) : QColor(240, 240, 240);
    if (size < 4) {
      p_.fillRect(QRect(left, top, std::max(size, 1), std::max(size, 1)), ink);
      return;
    }
    const QRect frame(left, top, size, size);
    p_.fillRect(frame, paper);
    const int band = std::max(2, size / 4);
    p_.fillRect(QRect(left, top, size, band), ink);
    p_.setPen(QPen(ink, 1));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(QRect(left, top, size - 1, size - 1));
    const int body = size - band;
    for (int k = 1; k < 3; ++k) {
      const int y = top + band + body * k / 3;
      p_.drawLine(left, y, left + size - 1, y);
    }
    const int x = left + size / 2;
    p_.drawLine(x, top + band, x, top + size - 1);
  }
  // Columns hidden: a table of three columns whose middle one is folded away, drawn as a red
  // pair of lines with arrows pointing at it from either side.
  void Title_Picture(int left, int top, int size) {
    const QColor ink(64, 64, 64), paper(255, 255, 255), fold(192, 0, 0);
    const QRect frame(left, top, size, size);
    p_.fillRect(frame, paper);
    p_.setBrush(Qt::NoBrush);
    p_.setPen(QPen(ink, 1));
    p_.drawRect(QRect(left, top, size - 1, size - 1));
    const int band = std::max(2, size / 4);
    p_.fillRect(QRect(left, top, size, band), ink);
    const int mid = left + size / 2;
    p_.setPen(QPen(fold, 1));
    p_.drawLine(mid - 1, top + band, mid - 1, top + size - 2);
    p_.drawLine(mid + 1, top + band, mid + 1, top + size - 2);
    const int y = top + band + (size - band) / 2;
    for (int i = 0; i < 3; ++i) {
      p_.drawLine(mid - 3 - i, y - i, mid - 3 - i, y + i);
      p_.drawLine(mid + 3 + i, y - i, mid + 3 + i, y + i);
    }
  }
  int Text_Width(const std::string& text) override { return p_.fontMetrics().horizontalAdvance(forms::From_1252(text)); }
  int Cap_Height() override { return p_.fontMetrics().ascent() - p_.fontMetrics().leading(); }
  Int32 Text_Color() const override { return text_color_; }
  void Set_Text_Color(Int32 color) override { text_color_ = color; }

 private:
  QPainter& p_;
  Int32 text_color_;
};

Int16 Shift_Of(Qt::KeyboardModifiers mods) {
  Int16 s = 0;
  if (mods & Qt::ShiftModifier) s |= ssShift;
  if (mods & Qt::ControlModifier) s |= ssCtrl;
  if (mods & Qt::AltModifier) s |= ssAlt;
  return s;
}

Int16 Button_Of(Qt::MouseButton b) { return b == Qt::RightButton ? mbRight : b == Qt::LeftButton ? mbLeft : 0; }

// The dropped list of a combo box cell keeps the keys that work a list (the arrows, paging, Home,
// End, Enter, Escape, Space, Tab, F4 and Alt combinations); any other key, a character typed or
// a key with Ctrl (the window's Ctrl+I, Ctrl+D, Ctrl+V), closes the list with nothing picked and
// is kept here, to go to the cell as though it was typed with the list closed.
class Drop_List_Keys : public QObject {
 public:
  explicit Drop_List_Keys(QMenu& list) : QObject(&list), list_(list) { list.installEventFilter(this); }
  // The key that closed the list, null when the list closed otherwise.
  std::unique_ptr<QKeyEvent> passed;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != &list_ || e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (Is_List_Key(*k)) return false;
    passed = std::make_unique<QKeyEvent>(QEvent::KeyPress, k->key(), k->modifiers(), k->text(), k->isAutoRepeat(),
                                         static_cast<ushort>(k->count()));
    list_.close();
    return true;
  }

 private:
  static bool Is_List_Key(const QKeyEvent& k) {
    if (k.modifiers() & Qt::AltModifier) return true;
    if (k.modifiers() & Qt::ControlModifier) return false;
    switch (k.key()) {
      case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home:
      case Qt::Key_End: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: case Qt::Key_Space:
      case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_F4:
        return true;
      default:
        break;
    }
    // Only a key that types a character leaves the list; the rest (Shift alone, ...) stay its own.
    return k.text().isEmpty() || !k.text().at(0).isPrint();
  }
  QMenu& list_;
};

}  // namespace

SpreadWidget::SpreadWidget(SpreadModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  vertical_ = new QScrollBar(Qt::Vertical, this);
  horizontal_ = new QScrollBar(Qt::Horizontal, this);
  vertical_->setFocusPolicy(Qt::NoFocus);
  horizontal_->setFocusPolicy(Qt::NoFocus);
  vertical_->hide();
  horizontal_->hide();
  connect(vertical_, &QScrollBar::valueChanged, this, [this](int v) {
    if (syncing_) return;
    forms::Input_Scope scope;
    model_.Scroll_To(model_.LeftCol(), v);
  });
  connect(horizontal_, &QScrollBar::valueChanged, this, [this](int v) {
    if (syncing_) return;
    forms::Input_Scope scope;
    model_.Scroll_To(v, model_.TopRow());
  });
  model_.Set_Changed_Hook([this] {
    update();
    Sync_Scroll_Bars();
  });
  // A change of some cells' look or text repaints those cells, not the whole grid.
  model_.Set_Cells_Changed_Hook([this](Int32 c1, Int32 r1, Int32 c2, Int32 r2) { update(Cells_Box(c1, r1, c2, r2)); });
  // The list of a combo box cell drops below the cell; the item chosen goes into the cell.
  model_.Set_Drop_List_Hook([this] {
    const Int32 c = model_.ActiveCol(), r = model_.ActiveRow();
    const std::vector<std::string> items = model_.Combo_Items(c, r);
    if (items.empty()) return;
    QMenu list(this);
    const int now = std::atoi(model_.CellAt(c, r).value.c_str());
    for (size_t i = 0; i < items.size(); ++i) {
      QAction* a = list.addAction(forms::From_1252(items[i]));
      a->setData(static_cast<int>(i));
      if (static_cast<int>(i) == now) list.setActiveAction(a);
    }
    list.setMinimumWidth(Px(model_.Shown_Col_Width(c)));
    const QPoint below(Px(model_.Col_Left(c)), Px(model_.Row_Top(r) + model_.Shown_Row_Height(r)));
    auto* keys = new Drop_List_Keys(list);
    if (QAction* chosen = list.exec(mapToGlobal(below))) {
      forms::Input_Scope scope;
      model_.Pick_Combo_Item(chosen->data().toInt());
    } else if (keys->passed) {
      // After the key being handled now (the list may have dropped on one) and the focus's return.
      QCoreApplication::postEvent(this, keys->passed.release());
    }
  });
}

void SpreadWidget::Sync_Scroll_Bars() {
  if (syncing_) return;
  syncing_ = true;
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const Int32 first_row = model_.RowsFrozen() + 1, first_col = model_.ColsFrozen() + 1;
  // Whether everything fits in the whole widget decides each bar. Rows and columns of part
  // pixels that overrun the room by less than a pixel still show whole (cells are drawn from
  // pixel edge to pixel edge), as the window fit counts them: they need no bar.
  double all_rows = 0, all_cols = 0;
  for (Int32 r = 0; r <= model_.MaxRows(); ++r) all_rows += model_.Shown_Row_Height(r);
  for (Int32 c = 0; c <= model_.MaxCols(); ++c) all_cols += model_.Shown_Col_Width(c);
  auto overruns = [](double extent_twips, int room_pixels) { return extent_twips - room_pixels * kTpp >= kTpp; };
  // A grid that its form places has the size the form gave it, which the widget takes only once
  // the form's controls are placed: the form's layout reads the room left for cells before that.
  auto placed = [](double twips) { return std::max(1, static_cast<int>(std::lround(twips / kTpp))); };
  const int room_w = placed_by_form_ ? placed(model_.Width()) : width();
  const int room_h = placed_by_form_ ? placed(model_.Height()) : height();
  bool want_v = (model_.ScrollBars() & 2) && overruns(all_rows, room_h);
  bool want_h = (model_.ScrollBars() & 1) && overruns(all_cols, room_w - (want_v ? extent : 0));
  if (!want_v && want_h && (model_.ScrollBars() & 2)) want_v = overruns(all_rows, room_h - extent);
  int view_w = room_w - (want_v ? extent : 0), view_h = room_h - (want_h ? extent : 0);
  vertical_->setVisible(want_v);
  horizontal_->setVisible(want_h);
  if (want_v) {
    vertical_->setGeometry(view_w, 0, extent, view_h);
    vertical_->setRange(first_row, std::max<Int32>(first_row, model_.MaxRows()));
    vertical_->setValue(model_.TopRow());
  }
  if (want_h) {
    horizontal_->setGeometry(0, view_h, view_w, extent);
    horizontal_->setRange(first_col, std::max<Int32>(first_col, model_.MaxCols()));
    horizontal_->setValue(model_.LeftCol());
  }
  double w = width() * kTpp, h = height() * kTpp;
  if (!placed_by_form_ && model_.Width() != w) model_.set_Width(w);
  if (!placed_by_form_ && model_.Height() != h) model_.set_Height(h);
  model_.Set_Scroll_Bar_Room(want_v ? static_cast<Int32>(extent * kTpp) : 0, want_h ? static_cast<Int32>(extent * kTpp) : 0);
  syncing_ = false;
}

SpreadWidget::~SpreadWidget() {
  model_.Set_Changed_Hook(nullptr);
  model_.Set_Cells_Changed_Hook(nullptr);
  model_.Set_Drop_List_Hook(nullptr);
}

void SpreadWidget::Translate_Key(int qt_key, Qt::KeyboardModifiers mods, const QString& text, Int16& vk, Int16& shift,
                                 Int16& ch) {
  shift = Shift_Of(mods);
  ch = 0;
  switch (qt_key) {
    case Qt::Key_Backspace: vk = vkBack; ch = (shift & ssCtrl) ? 127 : 8; break;
    case Qt::Key_Tab: case Qt::Key_Backtab: vk = vkTab; ch = 9; break;
    case Qt::Key_Return: case Qt::Key_Enter: vk = vkReturn; ch = 13; break;
    case Qt::Key_Escape: vk = vkEscape; ch = 27; break;
    case Qt::Key_Space: vk = vkSpace; ch = 32; break;
    case Qt::Key_PageUp: vk = vkPrior; break;
    case Qt::Key_PageDown: vk = vkNext; break;
    case Qt::Key_End: vk = vkEnd; break;
    case Qt::Key_Home: vk = vkHome; break;
    case Qt::Key_Left: vk = vkLeft; break;
    case Qt::Key_Up: vk = vkUp; break;
    case Qt::Key_Right: vk = vkRight; break;
    case Qt::Key_Down: vk = vkDown; break;
    case Qt::Key_Delete: vk = vkDelete; break;
    case Qt::Key_Shift: vk = vkShift; break;
    case Qt::Key_Control: vk = vkControl; break;
    case Qt::Key_Alt: vk = vkMenu; break;
    default:
      if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F16) {
        vk = static_cast<Int16>(vkF1 + (qt_key - Qt::Key_F1));
      } else if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) {
        vk = static_cast<Int16>('A' + (qt_key - Qt::Key_A));
      } else if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) {
        vk = static_cast<Int16>('0' + (qt_key - Qt::Key_0));
      } else {
        std::string t = forms::To_1252(text);
        vk = t.empty() ? 0 : forms::Char_Key(t[0]).vk;
      }
      if (shift & ssAlt) {
        ch = 0;
      } else if ((shift & ssCtrl) && vk >= 'A' && vk <= 'Z') {
        ch = static_cast<Int16>(vk - 'A' + 1);
      } else if (vk >= 'A' && vk <= 'Z') {
        ch = static_cast<Int16>((shift & ssShift) ? vk : vk - 'A' + 'a');
      } else {
        std::string t = forms::To_1252(text);
        ch = t.empty() ? 0 : static_cast<Int16>(static_cast<unsigned char>(t[0]));
      }
      break;
  }
}

void SpreadWidget::keyPressEvent(QKeyEvent* e) {
  Int16 vk, shift, ch;
  Translate_Key(e->key(), e->modifiers(), e->text(), vk, shift, ch);
  if (vk == 0 && ch == 0) return;
  forms::Input_Scope scope;
  model_.Key_Input(vk, shift, ch);
}

void SpreadWidget::mousePressEvent(QMouseEvent* e) {
  buttons_ = Button_Of(e->button());
  forms::Input_Scope scope;
  model_.Mouse_Press(buttons_, Shift_Of(e->modifiers()), static_cast<float>(e->position().x() * kTpp),
                     static_cast<float>(e->position().y() * kTpp));
}

void SpreadWidget::mouseMoveEvent(QMouseEvent* e) {
  forms::Input_Scope scope;
  model_.Mouse_Drag((e->buttons() & Qt::LeftButton) ? mbLeft : 0, Shift_Of(e->modifiers()),
                    static_cast<float>(e->position().x() * kTpp), static_cast<float>(e->position().y() * kTpp));
}

void SpreadWidget::mouseReleaseEvent(QMouseEvent* e) {
  forms::Input_Scope scope;
  model_.Mouse_Release(Button_Of(e->button()), Shift_Of(e->modifiers()), static_cast<float>(e->position().x() * kTpp),
                       static_cast<float>(e->position().y() * kTpp));
  buttons_ = 0;
}

void SpreadWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  forms::Input_Scope scope;
  model_.Mouse_Double_Click(static_cast<float>(e->position().x() * kTpp), static_cast<float>(e->position().y() * kTpp));
}

void SpreadWidget::wheelEvent(QWheelEvent* e) {
  int steps = e->angleDelta().y() / 120;
  if (steps == 0) return;
  forms::Input_Scope scope;
  model_.Scroll_To(model_.LeftCol(), std::max<Int32>(1, model_.TopRow() - steps * 3));
}

void SpreadWidget::focusInEvent(QFocusEvent* e) {
  const bool back_with_window = left_with_window_ && e->reason() == Qt::ActiveWindowFocusReason;
  left_with_window_ = false;
  if (back_with_window) {
    update();
    return;
  }
  forms::Input_Scope scope;
  model_.Focus_In();
}

void SpreadWidget::focusOutEvent(QFocusEvent* e) {
  if (window_switch_keeps_focus_ && e->reason() == Qt::ActiveWindowFocusReason && !window()->isActiveWindow()) {
    left_with_window_ = true;
    update();
    return;
  }
  left_with_window_ = false;
  forms::Input_Scope scope;
  model_.Focus_Out();
}

void SpreadWidget::resizeEvent(QResizeEvent*) { Sync_Scroll_Bars(); }

bool SpreadWidget::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    Int32 c, r;
    std::string tip;
    if (model_.Cell_At_Point(static_cast<float>(help->pos().x() * kTpp), static_cast<float>(help->pos().y() * kTpp), c, r) &&
        model_.Fetch_Text_Tip(c, r, tip)) {
      QToolTip::showText(help->globalPos(), forms::From_1252(tip), this);
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return QWidget::event(e);
}

// The pixels of a block of cells as the painter lays them out.
QRect SpreadWidget::Cells_Box(Int32 c1, Int32 r1, Int32 c2, Int32 r2) const {
  QRect box;
  bool in_view = true;
  for (Int32 r : {r1, r2})
    for (Int32 c : {c1, c2}) {
      const Int32 l = model_.Col_Left(c), t = model_.Row_Top(r);
      if (l < 0 || t < 0) {
        in_view = false;
        continue;
      }
      box |= QRect(QPoint(Px(l), Px(t)), QPoint(Px(l + model_.Shown_Col_Width(c)) - 1, Px(t + model_.Shown_Row_Height(r)) - 1));
    }
  if (in_view) return box;
  // A corner out of view: one cell out of view shows nothing, a block may show in part.
  return c1 == c2 && r1 == r2 ? QRect() : rect();
}

void SpreadWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const QRegion& region = e->region();
  p.fillRect(e->rect(), QColor(128, 128, 128));
  if (!model_.Visible()) return;
  const Int32 max_c = model_.MaxCols(), max_r = model_.MaxRows();
  // The columns and rows in view, in drawing order, with their left and top edges and sizes.
  struct Span {
    Int32 index, start, size;
  };
  std::vector<Span> cols, rows;
  for (Int32 c = 0; c <= max_c; ++c) {
    Int32 l = model_.Col_Left(c), w = model_.Shown_Col_Width(c);
    if (l >= 0 && w > 0 && Px(l) < width()) cols.push_back({c, l, w});
  }
  for (Int32 r = 0; r <= max_r; ++r) {
    Int32 t = model_.Row_Top(r), h = model_.Shown_Row_Height(r);
    if (t >= 0 && h > 0 && Px(t) < height()) rows.push_back({r, t, h});
  }
  const Int32 ac = model_.ActiveCol(), ar = model_.ActiveRow();
  for (const Span& row_span : rows) {
    const Int32 r = row_span.index, t = row_span.start;
    for (const Span& col_span : cols) {
      const Int32 c = col_span.index, l = col_span.start;
      // From edge to edge in pixels, so that sizes of part pixels leave no gap between cells.
      QRect box(QPoint(Px(l), Px(t)), QPoint(Px(l + col_span.size) - 1, Px(t + row_span.size) - 1));
      // A cell draws within its box only: one outside the part to paint is passed over.
      if (!region.intersects(box)) continue;
      const SpreadModel::Cell& cell = model_.CellAt(c, r);
      p.fillRect(box, Color_Of(cell.back_color));
      p.setFont(Cell_Font(cell));
      bool selected = model_.IsBlockSelected() && c >= model_.SelBlockCol() && c <= model_.SelBlockCol2() &&
                      r >= model_.SelBlockRow() && r <= model_.SelBlockRow2() && !(c == ac && r == ar);
      if (cell.cell_type == CellTypeOwnerDrawn) {
        p.save();
        p.setClipRect(box);
        Qt_Cell_Painter cp(p, cell.fore_color);
        model_.Draw_Owner_Cell(c, r, cp);
        p.restore();
      } else {
        int align = cell.h_align == HAlignRight ? Qt::AlignRight : cell.h_align == HAlignCenter ? Qt::AlignHCenter : Qt::AlignLeft;
        align |= cell.v_align == VAlignCenter ? Qt::AlignVCenter : cell.v_align == VAlignBottom ? Qt::AlignBottom : Qt::AlignTop;
        if (cell.word_wrap) align |= Qt::TextWordWrap;
        QRect inner = box.adjusted(2, 1, -2, -1);
        if (cell.cell_type == CellTypeComboBox) {
          inner.setRight(inner.right() - 12);
          QPolygon arrow;
          int x = box.right() - 10, y = box.center().y() - 2;
          arrow << QPoint(x, y) << QPoint(x + 7, y) << QPoint(x + 3, y + 4);
          p.setBrush(Color_Of(cell.fore_color));  // the text colour: seen on the active cell too
          p.setPen(Color_Of(cell.fore_color));
          p.drawPolygon(arrow);
          p.setBrush(Qt::NoBrush);
        }
        QString text = forms::From_1252(cell.text);
        p.setPen(Color_Of(cell.fore_color));
        const bool editing = model_.EditMode() && c == ac && r == ar;
        // A left-aligned text being edited scrolls within its cell, as an edit box does, so that
        // the caret and the characters before it stay in view while the text outgrows the cell.
        int scroll = 0;
        if (editing && !(align & (Qt::AlignRight | Qt::AlignHCenter)) && !cell.word_wrap) {
          QFontMetrics m(p.font());
          scroll = std::max(0, m.horizontalAdvance(text.left(model_.Edit_Caret())) + 1 - inner.width());
        }
        if (scroll > 0) {
          p.save();
          p.setClipRect(inner);
          p.drawText(QRect(inner.left() - scroll, inner.top(), inner.width() + scroll, inner.height()), align, text);
          p.restore();
        } else {
          p.drawText(inner, align, text);
        }
        if (editing) {
          // The editor's caret after SelStart characters, the text laid out as drawn.
          QFontMetrics m(p.font());
          int tw = m.horizontalAdvance(text);
          int x0 = (align & Qt::AlignRight) ? inner.right() - tw : (align & Qt::AlignHCenter) ? inner.center().x() - tw / 2 : inner.left() - scroll;
          int cx = x0 + m.horizontalAdvance(text.left(model_.Edit_Caret()));
          p.setPen(QPen(Color_Of(cell.fore_color), 1));
          p.drawLine(cx, box.top() + 2, cx, box.bottom() - 2);
        }
      }
      if (selected) p.fillRect(box, QColor(51, 102, 204, 70));
      // Grid line, then the cell's own borders (bits 1 left, 2 right, 4 top, 8 bottom).
      p.setPen(Color_Of(model_.Grid_Color()));
      p.drawLine(box.topRight(), box.bottomRight());
      p.drawLine(box.bottomLeft(), box.bottomRight());
      if (cell.border_type != 0 && cell.border_style != 0) {
        p.setPen(QPen(Color_Of(cell.border_color), 1, cell.border_style == 1 ? Qt::SolidLine : Qt::DotLine));
        if (cell.border_type & 1) p.drawLine(box.topLeft(), box.bottomLeft());
        if (cell.border_type & 2) p.drawLine(box.topRight(), box.bottomRight());
        if (cell.border_type & 4) p.drawLine(box.topLeft(), box.topRight());
        if (cell.border_type & 8) p.drawLine(box.bottomLeft(), box.bottomRight());
      }
      if (c == ac && r == ar && model_.Has_Focus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(box.adjusted(0, 0, -1, -1));
      }
    }
  }
  // The square between the two scroll bars belongs to neither bar: the cells drawn under it are
  // covered, as the bars cover theirs.
  if (vertical_->isVisible() && horizontal_->isVisible())
    p.fillRect(QRect(vertical_->x(), horizontal_->y(), vertical_->width(), horizontal_->height()),
               palette().color(QPalette::Window));
}

}  // namespace grid
