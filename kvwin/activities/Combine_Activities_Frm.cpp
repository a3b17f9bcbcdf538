#include "kvwin/activities/Combine_Activities_Frm.h"

#include <algorithm>

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "kvwin/activities/KVACTCOMB.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/print/KVTWIPS_qt.h"

namespace {

// Twips of the design to pixels (15 twips a pixel).
// A control's place in twips, grown with the desktop font so that the captions keep their room.
QRect Place(const QWidget* dialog, int left, int top, int width, int height) {
  const double k = Twips_Scale(dialog);
  return QRect(Twips_Px(left, k), Twips_Px(top, k), Twips_Px(width, k), Twips_Px(height, k));
}

// Enter in one list moves to the other.
class Enter_Moves_On : public QObject {
 public:
  Enter_Moves_On(QComboBox* first, QComboBox* second, QObject* parent) : QObject(parent), first_(first), second_(second) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    (watched == first_ ? second_ : first_)->setFocus();
    return true;
  }

 private:
  QComboBox* first_;
  QComboBox* second_;
};

}  // namespace

void Show_Combine_Activities_Frm(QWidget* owner) {
  QDialog dlg(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  dlg.setWindowTitle("Combine Activities");
  dlg.setObjectName("Combine_Activities_Frm");
  dlg.setFixedSize(Place(&dlg, 0, 0, 3975, 1455).size());
  Busy_Cursor_On();
  auto* label1 = new QLabel("Com&bine Activity Number:", &dlg);
  label1->setGeometry(Place(&dlg, 240, 330, 1815, 255));
  auto* label2 = new QLabel("&with Activity Number:", &dlg);
  label2->setGeometry(Place(&dlg, 570, 930, 1485, 255));
  QComboBox* lists[2];
  for (int k = 0; k < 2; ++k) {
    lists[k] = new QComboBox(&dlg);
    lists[k]->setObjectName(k == 0 ? "Activity_Cmb1" : "Activity_Cmb2");
    lists[k]->setGeometry(Place(&dlg, 2100, 270 + 600 * k, 705, 315));
    for (int i = 1; i <= 500; ++i) lists[k]->addItem(QString::number(i));
  }
  label1->setBuddy(lists[0]);
  label2->setBuddy(lists[1]);
  lists[0]->setCurrentIndex(gCombineFrom - 1);
  lists[1]->setCurrentIndex(gCombineInto - 1);
  Enter_Moves_On keys(lists[0], lists[1], &dlg);
  lists[0]->installEventFilter(&keys);
  lists[1]->installEventFilter(&keys);
  // OK is the default button; a button with the focus takes Enter itself (Cancel then presses
  // Cancel), and Escape cancels. The lists take Enter first, to move between them.
  auto* ok = new QPushButton("&OK", &dlg);
  ok->setObjectName("OK_But");
  ok->setGeometry(Place(&dlg, 3000, 240, 735, 375));
  ok->setAutoDefault(true);
  ok->setDefault(true);
  auto* cancel = new QPushButton("&Cancel", &dlg);
  cancel->setObjectName("Cancel_But");
  cancel->setGeometry(Place(&dlg, 3000, 840, 735, 375));
  cancel->setAutoDefault(true);
  // A caption wider than its place in this font moves the lists and buttons over.
  int shift = 0;
  for (QLabel* l : {label1, label2}) shift = std::max(shift, l->sizeHint().width() - l->width());
  if (shift > 0) {
    for (QLabel* l : {label1, label2}) l->resize(l->width() + shift, l->height());
    for (QWidget* w : {static_cast<QWidget*>(lists[0]), static_cast<QWidget*>(lists[1]), static_cast<QWidget*>(ok),
                       static_cast<QWidget*>(cancel)})
      w->move(w->x() + shift, w->y());
    dlg.setFixedSize(dlg.width() + shift, dlg.height());
  }
  QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
  Busy_Cursor_Off();
  // Cancel, Escape and the close box choose nothing.
  if (dlg.exec() == QDialog::Accepted) {
    gCombineFrom = static_cast<basic::Int16>(lists[0]->currentIndex() + 1);
    gCombineInto = static_cast<basic::Int16>(lists[1]->currentIndex() + 1);
  } else {
    gCombineFrom = gCombineInto = 0;
  }
}
