// The tree list on screen (see the header).
#include "platform/treelist/treelist_qt.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tlist {

namespace {
constexpr int kPic = 13;
constexpr int kTwipsPerPixel = 15;

QColor From_Rgb(Int32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QIcon Item_Icon(const Item& item) {
  QPixmap pm(kPic * 2 + 3, kPic);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  if (!item.Picture.empty()) p.drawPixmap(0, 0, Tree_List_View::Picture(item.Picture));
  if (!item.Picture2.empty()) {
    p.setBrush(QColor(230, 140, 20));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(kPic - 5, kPic - 5, 5, 5));
  }
  if (item.Print_Picture > 0) {
    // A small printer: grey body, white sheet; a sheet with a cross when nothing will print.
    const int x = kPic + 3;
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(x, 5, kPic - 1, 6);
    p.setBrush(Qt::white);
    p.drawRect(x + 3, 1, kPic - 7, 5);
    if (item.Print_Picture == 2) {
      p.setPen(QColor(200, 0, 0));
      p.drawLine(x + 1, 1, x + kPic - 2, kPic - 2);
    }
  }
  return QIcon(pm);
}
}  // namespace

QPixmap Tree_List_View::Picture(const std::string& name) {
  struct Look {
    const char* name;
    QColor fill;
    bool filled;
  };
  static const Look kLooks[] = {
      {"Open_Img", QColor(40, 160, 60), true},       {"Active_Img", QColor(40, 90, 200), true},
      {"Inactive_Img", QColor(150, 150, 150), false}, {"Custom_Img", QColor(230, 140, 20), true},
      {"Active_Pic", QColor(40, 90, 200), true},     {"CustomwsY_Img", QColor(230, 140, 20), false},
      {"InactiveY_Img", QColor(150, 150, 150), false}, {"Customws_Img", QColor(230, 140, 20), true},
  };
  QPixmap pm(kPic, kPic);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  for (const Look& l : kLooks) {
    if (name != l.name) continue;
    p.setPen(l.fill.darker(140));
    p.setBrush(l.filled ? QBrush(l.fill) : QBrush(Qt::white));
    p.drawRect(1, 1, kPic - 3, kPic - 3);
  }
  return pm;
}

Tree_List_View::Tree_List_View(Tree_List& model, QWidget* parent) : QTreeWidget(parent), model_(model) {
  setColumnCount(1);
  header()->hide();
  setIconSize(QSize(kPic * 2 + 3, kPic));
  setUniformRowHeights(true);
  setExpandsOnDoubleClick(false);
  model_.View_Changed = [this] { Sync(); };
  model_.Take_Focus = [this] {
    if (!isVisible() || !isEnabled()) return false;
    setFocus();
    return true;
  };
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem*) {
    if (syncing_) return;
    model_.Set_Current(index_of(now));
  });
  connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    if (syncing_ || !model_.Check_Boxes) return;
    const int i = index_of(item);
    if (i < 0) return;
    const bool checked = item->checkState(0) == Qt::Checked;
    if (model_.At(i).Checked == checked) return;
    model_.At(i).Checked = checked;
    if (model_.Check_Changed) model_.Check_Changed(i);
    Sync();
  });
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    if (!syncing_) model_.Set_Expanded(index_of(item), false);
  });
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    if (!syncing_) model_.Set_Expanded(index_of(item), true);
  });
  Sync();
}

Tree_List_View::~Tree_List_View() {
  model_.View_Changed = nullptr;
  model_.Take_Focus = nullptr;
}

int Tree_List_View::index_of(QTreeWidgetItem* item) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == item) return static_cast<int>(i);
  return -1;
}

void Tree_List_View::Sync() {
  syncing_ = true;
  // The items are made again only when the tree's shape changed; otherwise they are updated in
  // place, so that an item keeps its place on screen while its pictures or the current item change.
  bool same = static_cast<Int32>(items_.size()) == model_.Count();
  for (Int32 i = 0; same && i < model_.Count(); ++i) {
    const Int32 parent = model_.Parent(i);
    QTreeWidgetItem* want = parent >= 0 ? items_[static_cast<size_t>(parent)] : nullptr;
    same = items_[static_cast<size_t>(i)]->parent() == want;
  }
  if (!same) {
    clear();
    items_.clear();
    for (Int32 i = 0; i < model_.Count(); ++i) {
      const Int32 parent = model_.Parent(i);
      items_.push_back(parent >= 0 ? new QTreeWidgetItem(items_[static_cast<size_t>(parent)]) : new QTreeWidgetItem(this));
    }
  }
  for (Int32 i = 0; i < model_.Count(); ++i) {
    const Item& it = model_.At(i);
    QTreeWidgetItem* w = items_[static_cast<size_t>(i)];
    w->setText(0, QString::fromLatin1(it.Text.c_str()));
    w->setIcon(0, it.Picture.empty() && it.Picture2.empty() && it.Print_Picture == 0 ? QIcon() : Item_Icon(it));
    w->setForeground(0, it.Color != 0 ? QBrush(From_Rgb(it.Color)) : QBrush());
    if (it.Bold) {
      QFont f = font();
      f.setBold(true);
      w->setFont(0, f);
    }
    if (model_.Check_Boxes) {
      w->setFlags(w->flags() | Qt::ItemIsUserCheckable);
      w->setCheckState(0, it.Checked ? Qt::Checked : Qt::Unchecked);
    }
  }
  for (Int32 i = 0; i < model_.Count(); ++i) items_[static_cast<size_t>(i)]->setExpanded(model_.At(i).Expanded);
  setIndentation(model_.Indentation() / kTwipsPerPixel > 0 ? model_.Indentation() / kTwipsPerPixel : 0);
  setEnabled(model_.Enabled());
  if (model_.Current() >= 0) setCurrentItem(items_[static_cast<size_t>(model_.Current())]);
  else setCurrentItem(nullptr);
  if (!same && model_.Top_Index() >= 0 && model_.Top_Index() < static_cast<Int32>(items_.size()))
    scrollToItem(items_[static_cast<size_t>(model_.Top_Index())], QAbstractItemView::PositionAtTop);
  syncing_ = false;
}

bool Tree_List_View::on_print_mark(QTreeWidgetItem* item, const QPoint& pos) const {
  if (!item) return false;
  // The item's rectangle starts after the indentation; the icon's right half is the print mark.
  const QRect r = visualItemRect(item);
  const int x = pos.x() - r.left() - 2;
  return x >= kPic + 3 && x < kPic * 2 + 6;
}

void Tree_List_View::mousePressEvent(QMouseEvent* e) {
  QTreeWidgetItem* item = itemAt(e->pos());
  const Int16 button = e->button() == Qt::RightButton ? 2 : 1;
  // A left press on the print mark is the print-mark click alone: the widget does not move its
  // current item first (that move is an event of its own, and its handler may mark the item
  // before the click toggles it); the click's handler makes the item current itself.
  const bool print_mark = button == 1 && on_print_mark(item, e->pos());
  const int index = index_of(item);
  // A press on the branch's expand glyph is the press on its item first, and then the branch
  // opens or closes: what the branch's opening does to the current item (print preview puts it
  // on the item of the page shown) is not undone by the press.
  const bool glyph = item && button == 1 && e->pos().x() < visualItemRect(item).left();
  if (glyph && index >= 0 && model_.Mouse_Down) {
    model_.Mouse_Down(index, button);
    QTreeWidget::mousePressEvent(e);
    return;
  }
  if (!print_mark) QTreeWidget::mousePressEvent(e);
  if (index < 0) return;
  if (model_.Mouse_Down) model_.Mouse_Down(index, button);
  if (print_mark && model_.Print_Mark_Click) model_.Print_Mark_Click(index);
}

void Tree_List_View::mouseDoubleClickEvent(QMouseEvent* e) {
  QTreeWidgetItem* item = itemAt(e->pos());
  const int index = index_of(item);
  if (index < 0) return;
  if (on_print_mark(item, e->pos())) {
    if (model_.Print_Mark_Double_Click) model_.Print_Mark_Double_Click(index);
  } else if (model_.Double_Click) {
    model_.Double_Click();
  }
}

bool Tree_List_View::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress && model_.Key_Press) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab && (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
      Int16 ch = 9;
      model_.Key_Press(ch);
      if (ch == 0) return true;
    }
  }
  return QTreeWidget::event(e);
}

void Tree_List_View::keyPressEvent(QKeyEvent* e) {
  Int16 shift = 0;
  if (e->modifiers() & Qt::ShiftModifier) shift |= 1;
  if (e->modifiers() & Qt::ControlModifier) shift |= 2;
  if (e->modifiers() & Qt::AltModifier) shift |= 4;
  Int16 code = static_cast<Int16>(e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z ? e->key() : 0);
  if (code != 0 && model_.Key_Down) {
    model_.Key_Down(code, shift);
    if (code == 0) return;
  }
  Int16 ch = 0;
  switch (e->key()) {
    case Qt::Key_Escape: ch = 27; break;
    case Qt::Key_Tab: ch = 9; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: ch = 13; break;
    default:
      if (!e->text().isEmpty() && (shift & 6) == 0 && e->text().at(0).unicode() >= 32 &&
          e->text().at(0).unicode() < 256)
        ch = static_cast<Int16>(e->text().at(0).unicode());
  }
  if (ch != 0 && model_.Key_Press) {
    model_.Key_Press(ch);
    if (ch == 0) return;
  }
  QTreeWidget::keyPressEvent(e);
}

}  // namespace tlist
