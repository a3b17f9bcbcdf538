#include "kvwin/startup/Colors_Frm.h"

#include <QCheckBox>
#include <QFrame>
#include <QStyle>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>

#include "kvwin/common/Text1252_qt.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/startup/KVINIT.h"
#include "kvwin/startup/KVSTART.h"
#include "kvwin/startup/KVSTARTVARS.h"

namespace {
QColor Color_Of(Int32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
constexpr int kHelpContext = 12410;

// The preview's cells draw themselves as a worksheet's do: the title cells with their gradient
// (while the gradient box is ticked) and their borders, the input row's value cells with their
// underline, then the text, each from the item's data that Paint_Preview leaves.
class Preview_Delegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    painter->save();
    if (const QVariant top = index.data(Colors_Frm::kGradientTopRole); top.isValid()) {
      QLinearGradient shade(r.topLeft(), r.bottomLeft());
      shade.setColorAt(0, Color_Of(top.toInt()));
      shade.setColorAt(1, Color_Of(index.data(Colors_Frm::kGradientBottomRole).toInt()));
      painter->fillRect(r, shade);
    } else {
      painter->fillRect(r, index.data(Qt::BackgroundRole).value<QBrush>());
    }
    if (const QVariant border = index.data(Colors_Frm::kBorderRole); border.isValid()) {
      painter->setPen(Color_Of(border.toInt()));
      painter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (const QVariant line = index.data(Colors_Frm::kUnderlineRole); line.isValid()) {
      painter->setPen(QPen(Color_Of(line.toInt()), 1));
      painter->drawLine(r.left(), r.bottom() - 2, r.right(), r.bottom() - 2);
    }
    painter->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
    painter->setFont(option.font);
    if (index.column() == 0)
      painter->drawText(r.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    else
      painter->drawText(r.adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, index.data().toString());
    painter->restore();
  }
};
}  // namespace

Colors_Frm::Colors_Frm(QWidget* parent) : QDialog(parent) {
  setObjectName("Colors_Frm");
  setWindowTitle("Color Options");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  auto* grid = new QGridLayout(this);

  auto* area_lbl = new QLabel("&Worksheet Area", this);
  Area_Lst = new QListWidget(this);
  Area_Lst->setObjectName("Area_Lst");
  for (const char* caption : kAreaCaptions) Area_Lst->addItem(caption);
  area_lbl->setBuddy(Area_Lst);
  Area_Lst->setMinimumWidth(Area_Lst->sizeHintForColumn(0) + 24);
  // All 18 areas show at once.
  Area_Lst->setMinimumHeight(Area_Lst->sizeHintForRow(0) * Area_Lst->count() + 2 * Area_Lst->frameWidth() + 4);
  Area_Lst->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* preset_fra = new QGroupBox("&Preset Colors", this);
  auto* preset_box = new QVBoxLayout(preset_fra);
  Preset_Lst = new QListWidget(preset_fra);
  for (const char* name : kPresetNames) Preset_Lst->addItem(name);
  Underlines_Chk = new QCheckBox("&Underlines", preset_fra);
  preset_box->addWidget(Preset_Lst);
  preset_box->addWidget(Underlines_Chk);
  Gradient_Chk = new QCheckBox("&Gradient Back", this);
  auto* row_lbl = new QLabel("&Row Height:", this);
  Row_Height_HScrl = new QScrollBar(Qt::Horizontal, this);
  Row_Height_HScrl->setRange(1, 4);
  Row_Height_HScrl->setPageStep(1);
  Row_Height_HScrl->setObjectName("Row_Height_HScrl");
  Row_Height_HScrl->setFixedSize(1455 / 15, 255 / 15 + 2);
  row_lbl->setBuddy(Row_Height_HScrl);

  // The preview stands in a worksheet window: an inert title bar with the window's icon, the
  // title in the active title bar's colours and the three window buttons.
  auto* title_pnl = new QFrame(this);
  title_pnl->setObjectName("Title_Pnl");
  title_pnl->setAutoFillBackground(true);
  QPalette title_colors = title_pnl->palette();
  title_colors.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
  title_colors.setColor(QPalette::WindowText, palette().color(QPalette::Active, QPalette::HighlightedText));
  title_pnl->setPalette(title_colors);
  auto* title_row = new QHBoxLayout(title_pnl);
  title_row->setContentsMargins(2, 1, 2, 1);
  title_row->setSpacing(2);
  auto* control_img = new QLabel(title_pnl);
  control_img->setObjectName("Control_Img");
  control_img->setPixmap(windowIcon().pixmap(16, 16));
  auto* title_lbl = new QLabel(" Worksheet Title", title_pnl);
  title_lbl->setObjectName("Title_Lbl");
  QFont bold = title_lbl->font();
  bold.setBold(true);
  title_lbl->setFont(bold);
  title_row->addWidget(control_img);
  title_row->addWidget(title_lbl, 1);
  const QStyle::StandardPixmap kButtons[3] = {QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
                                               QStyle::SP_TitleBarCloseButton};
  const char* const kButtonNames[3] = {"Minimize_But", "Maximize_But", "Close_But"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QToolButton(title_pnl);
    b->setObjectName(kButtonNames[i]);
    b->setIcon(style()->standardIcon(kButtons[i], nullptr, this));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
    b->setFixedSize(20, 18);
    title_row->addWidget(b);
  }

  Worksht_Spr = new QTableWidget(4, 3, this);
  Worksht_Spr->setObjectName("Worksht_Spr");
  Worksht_Spr->horizontalHeader()->hide();
  Worksht_Spr->verticalHeader()->hide();
  Worksht_Spr->setShowGrid(true);
  Worksht_Spr->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Worksht_Spr->setItemDelegate(new Preview_Delegate(Worksht_Spr));
  Worksht_Spr->setSelectionMode(QAbstractItemView::NoSelection);
  Worksht_Spr->setColumnWidth(0, 2535 / 15);
  Worksht_Spr->setColumnWidth(1, 990 / 15);
  Worksht_Spr->setColumnWidth(2, 990 / 15);
  const char* captions[4] = {"", "Input Row: Non-Active", "Input Row: Active Cell", "Calculated Row: Non-Active"};
  const char* values[4][2] = {{"", ""}, {"1,111,111", "2,222,222"}, {"3,333,333", "4,444,444"}, {"5,555,555", "6,666,666"}};
  for (int r = 0; r < 4; ++r) {
    Worksht_Spr->setItem(r, 0, new QTableWidgetItem(captions[r]));
    for (int c = 1; c <= 2; ++c) {
      QString text = r == 0 ? QString::number(gProgramYear + c - 1) : QString(values[r][c - 1]);
      auto* item = new QTableWidgetItem(text);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Worksht_Spr->setItem(r, c, item);
    }
  }
  Worksht_Spr->resizeColumnsToContents();
  Worksht_Spr->setFixedWidth(Worksht_Spr->columnWidth(0) + Worksht_Spr->columnWidth(1) + Worksht_Spr->columnWidth(2) + 4);
  title_pnl->setFixedWidth(Worksht_Spr->width());

  Colors_Fra = new QGroupBox("Co&lor Palette", this);
  auto* palette = new QGridLayout(Colors_Fra);
  for (int i = 0; i < 16; ++i) {
    Color_Pic[i] = new QToolButton(Colors_Fra);
    Color_Pic[i]->setFixedSize(22, 22);
    Color_Pic[i]->setCheckable(true);
    palette->addWidget(Color_Pic[i], i / 8, i % 8);
    Color_Pic[i]->installEventFilter(this);
    connect(Color_Pic[i], &QToolButton::clicked, this, [this, i] {
      rules.Pick_Color(i);
      Show_Rules();
    });
  }

  Apply_But = new QPushButton("&OK", this);
  Apply_But->setDefault(true);
  Cancel_But = new QPushButton("&Cancel", this);
  Help_But = new QPushButton("&Help", this);
  Save_But = new QPushButton("&Save as Default", this);

  grid->addWidget(area_lbl, 0, 0);
  grid->addWidget(Area_Lst, 1, 0, 4, 1);
  grid->addWidget(preset_fra, 0, 1, 2, 1);
  grid->addWidget(Gradient_Chk, 2, 1);
  grid->addWidget(row_lbl, 3, 1);
  grid->addWidget(Row_Height_HScrl, 4, 1);
  auto* preview = new QVBoxLayout;
  preview->setSpacing(0);
  preview->addWidget(title_pnl);
  preview->addWidget(Worksht_Spr);
  preview->addStretch();
  grid->addLayout(preview, 0, 2, 2, 4);
  grid->addWidget(Colors_Fra, 2, 2, 3, 4);
  grid->addWidget(Apply_But, 5, 0);
  grid->addWidget(Cancel_But, 5, 1);
  grid->addWidget(Help_But, 5, 2);
  grid->addWidget(Save_But, 5, 3);

  rules.Load();
  Show_Rules();
  // The list of the mode the dialog opens in comes first.
  if (rules.preset >= 0) Preset_Lst->setFocus();
  else Area_Lst->setFocus();

  // An area or a preset is chosen when its entry is selected (a click, the arrow keys, the space
  // bar), not when the focus merely comes into the list: a list given the focus by Tab or its
  // access key makes its first entry the current one without selecting it, and choosing a preset
  // then would replace the colours picked for the areas.
  connect(Area_Lst, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> chosen = Area_Lst->selectedItems();
    if (updating_ || chosen.isEmpty()) return;
    rules.Choose_Area(Area_Lst->row(chosen.first()));
    Show_Rules();
  });
  connect(Preset_Lst, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> chosen = Preset_Lst->selectedItems();
    if (updating_ || chosen.isEmpty()) return;
    rules.Choose_Preset(Preset_Lst->row(chosen.first()));
    Show_Rules();
  });
  connect(Preset_Lst, &QListWidget::itemDoubleClicked, this, [this] {
    rules.OK();
    accept();
  });
  connect(Underlines_Chk, &QCheckBox::toggled, this, [this](bool on) {
    if (updating_) return;
    rules.Underlines_Click(on);
    Show_Rules();
  });
  connect(Gradient_Chk, &QCheckBox::toggled, this, [this](bool on) {
    if (updating_) return;
    rules.gradient = on;
    Paint_Preview();
  });
  connect(Row_Height_HScrl, &QScrollBar::valueChanged, this, [this](int v) {
    if (updating_) return;
    rules.row_height = v;
    Paint_Preview();
  });
  connect(Apply_But, &QPushButton::clicked, this, [this] {
    rules.OK();
    accept();
  });
  connect(Save_But, &QPushButton::clicked, this, [this] {
    rules.Save_As_Default();
    accept();
  });
  connect(Cancel_But, &QPushButton::clicked, this, [this] { reject(); });
  connect(Help_But, &QPushButton::clicked, this, [] { Show_Help_Topic(kHelpContext); });
}

void Colors_Frm::Show_Rules() {
  updating_ = true;
  Preset_Lst->setCurrentRow(rules.preset);
  if (rules.preset < 0) Preset_Lst->clearSelection();
  Area_Lst->setCurrentRow(rules.area);
  if (rules.area < 0) Area_Lst->clearSelection();
  Underlines_Chk->setEnabled(rules.underlines_enabled);
  Underlines_Chk->setChecked(rules.underlines_box);
  Gradient_Chk->setChecked(rules.gradient);
  Row_Height_HScrl->setValue(rules.row_height);
  Colors_Fra->setEnabled(rules.palette_enabled);
  // The framed entry is the palette's one stop of the Tab key; its frame is widest while it has
  // the focus.
  for (int i = 0; i < 16; ++i) {
    const QColor c = Color_Of(Color_Palette(i));
    const bool framed = i == rules.framed;
    Color_Pic[i]->setStyleSheet(
        QString("QToolButton { background: %1; border: %2px solid black; } QToolButton:focus { border: %3px solid black; }")
            .arg(c.name())
            .arg(framed ? 2 : 1)
            .arg(framed ? 4 : 1));
    Color_Pic[i]->setChecked(framed);
    Color_Pic[i]->setFocusPolicy(framed ? Qt::StrongFocus : Qt::ClickFocus);
  }
  updating_ = false;
  Paint_Preview();
}

void Colors_Frm::Paint_Preview() {
  const auto& w = rules.work;
  const Int32 grid_lines = gMultiNonresident ? Rgb(192, 192, 192) : w[7];
  Worksht_Spr->setStyleSheet(QString("QTableWidget { gridline-color: %1; }").arg(Color_Of(grid_lines).name()));
  auto paint = [this](int r, int c, Int32 back, Int32 text) {
    QTableWidgetItem* item = Worksht_Spr->item(r, c);
    item->setBackground(Color_Of(back));
    item->setForeground(Color_Of(text));
  };
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 2; ++c) paint(r, c, w[0], w[1]);
  for (int c = 1; c <= 2; ++c) paint(3, c, w[4], w[5]);
  for (int c = 0; c <= 2; ++c) paint(0, c, w[11], w[12]);
  for (int r = 1; r <= 2; ++r) paint(r, 0, w[11], w[12]);
  paint(3, 0, w[13], w[14]);
  paint(2, 1, w[9], w[10]);
  // What the cells draw over their colours.
  const Preview_Drawing d = Preview_Of(w);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c <= 2; ++c) {
      QTableWidgetItem* item = Worksht_Spr->item(r, c);
      const bool title = r == 0 || c == 0;
      item->setData(kGradientTopRole, title && rules.gradient ? QVariant(d.gradient_top) : QVariant());
      item->setData(kGradientBottomRole, title && rules.gradient ? QVariant(d.gradient_bottom) : QVariant());
      item->setData(kBorderRole, title ? QVariant(d.title_border) : QVariant());
      item->setData(kUnderlineRole, r == 2 && c >= 1 ? QVariant(c == 1 ? d.active_underline : d.underline) : QVariant());
    }
  const int row = static_cast<int>((fontMetrics().height() + 2) * Colors_Rules::Factor_Of(rules.row_height));
  for (int r = 0; r < 4; ++r) Worksht_Spr->setRowHeight(r, row);
  Worksht_Spr->setFixedHeight((row + 1) * 4 + 2);
}

bool Colors_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    for (int i = 0; i < 16; ++i) {
      if (watched != Color_Pic[i]) continue;
      const int key = static_cast<QKeyEvent*>(event)->key();
      const int code = key == Qt::Key_Left ? 37 : key == Qt::Key_Up ? 38 : key == Qt::Key_Right ? 39 : key == Qt::Key_Down ? 40 : 0;
      if (code == 0) return false;
      const int to = Colors_Rules::Palette_Key(i, code);
      Color_Pic[to]->setFocus();
      Color_Pic[to]->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Colors_Frm::reject() {
  rules.Cancel();
  QDialog::reject();
}

void Show_Colors_Dialog(QWidget* owner) {
  ++gModalCount;
  Colors_Frm dialog(owner);
  dialog.exec();
  --gModalCount;
}
