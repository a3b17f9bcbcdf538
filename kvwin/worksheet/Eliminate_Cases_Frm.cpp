// The column chooser window; its rules are KVELIMCASES's.

#include "kvwin/worksheet/Eliminate_Cases_Frm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "kvwin/common/Help_Button_qt.h"
#include "kvwin/common/Text1252_qt.h"
#include "platform/forms/forms.h"
#include "kvwin/startup/KVSTART.h"

namespace {
int Px(double twips) { return static_cast<int>(twips / 15 + 0.5); }
}  // namespace

Eliminate_Cases_Frm::Eliminate_Cases_Frm(Eliminate_Cases_Form& form, QWidget* owner) : QDialog(owner), form_(form) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(To_QString(form.caption));
  // The boxes where the rules place them; a caption wider than its place keeps its whole text.
  // The rules double every "&" of a caption, which a box's caption shows as one "&" (a single one
  // would mark an access key and not show).
  for (int i = 0; i <= 20; ++i) {
    Case_Chk[i] = new QCheckBox(To_QString(form.box_caption[i]), this);
    Case_Chk[i]->setChecked(form.checked[i]);
    Case_Chk[i]->setEnabled(form.enabled[i]);
    Case_Chk[i]->setVisible(form.visible[i] && (i == 0 || i <= form.count));
    Case_Chk[i]->adjustSize();
    Case_Chk[i]->move(Px(form.box_left[i]), Px(form.box_top[i]));
    Case_Chk[i]->resize(std::max(Case_Chk[i]->width(), Px(form.box_width[i])), Case_Chk[i]->height());
    connect(Case_Chk[i], &QCheckBox::clicked, this, [this, i](bool on) {
      form_.checked[i] = on;
      Eliminate_Cases_Click(form_, static_cast<basic::Int16>(i));
      for (int k = 0; k <= 20; ++k) Case_Chk[k]->setChecked(form_.checked[k]);
    });
  }
  // The toolkit's captions can be wider than the rules measured: a second column of boxes and the
  // buttons move right of whatever stands to their left.
  int first_right = 0, left_most = Px(form.box_left[1]);
  for (int i = 0; i <= 20; ++i)
    if (!Case_Chk[i]->isHidden() && Case_Chk[i]->x() <= left_most)
      first_right = std::max(first_right, Case_Chk[i]->x() + Case_Chk[i]->width());
  int boxes_right = first_right;
  for (int i = 1; i <= 20; ++i) {
    if (Case_Chk[i]->isHidden() || Case_Chk[i]->x() <= left_most) continue;
    Case_Chk[i]->move(std::max(Case_Chk[i]->x(), first_right + Px(120)), Case_Chk[i]->y());
    boxes_right = std::max(boxes_right, Case_Chk[i]->x() + Case_Chk[i]->width());
  }
  const int buttons_left = std::max(Px(form.ok_left), boxes_right + Px(240));
  OK_But = new QPushButton("&OK", this);
  Cancel_But = new QPushButton("&Cancel", this);
  Help_But = new QPushButton("&Help", this);
  OK_But->setDefault(true);
  OK_But->setGeometry(buttons_left, Px(form.ok_top), Px(735), Px(375));
  Cancel_But->setGeometry(buttons_left, Px(form.cancel_top), Px(735), Px(375));
  Help_But->setGeometry(buttons_left, Px(form.help_top), Px(735), Px(375));
  Hidden_Col_Lbl = new QLabel("* Hidden Column", this);
  Hidden_Col_Lbl->adjustSize();
  Hidden_Col_Lbl->setVisible(form.hidden_label);
  // The dialog's outer size less its frame and title (about 120 by 420 twips); the note goes below
  // whatever the toolkit's fonts make reach further down than the rules' sizes.
  int width = Px(form.width - 120), height = Px(form.height - 420);
  int bottom = 0;
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->isHidden() || w == Hidden_Col_Lbl) continue;
    width = std::max(width, w->geometry().right() + Px(240));
    bottom = std::max(bottom, w->geometry().bottom());
  }
  int label_top = Px(form.hidden_label_top - 420);
  if (form.hidden_label && label_top <= bottom) label_top = bottom + Px(120);
  Hidden_Col_Lbl->move(std::max(0, (width - Hidden_Col_Lbl->width()) / 2), label_top);
  if (form.hidden_label) bottom = std::max(bottom, label_top + Hidden_Col_Lbl->height());
  height = std::max(height, bottom + Px(120));
  setFixedSize(width, height);
  connect(OK_But, &QPushButton::clicked, this, &Eliminate_Cases_Frm::OK_But_Click);
  connect(Cancel_But, &QPushButton::clicked, this, &Eliminate_Cases_Frm::reject);
  // Help and F1 open the help topic of the chooser's mode.
  const auto help = [this] { Show_Help_Topic(static_cast<basic::Int16>(form_.help_context)); };
  Connect_Help(this, Help_But, help);
}

void Eliminate_Cases_Frm::OK_But_Click() {
  for (int i = 0; i <= 20; ++i) form_.checked[i] = Case_Chk[i]->isChecked();
  if (Eliminate_Cases_OK(form_)) accept();
}

// Cancel, Esc and the close box store nothing.
void Eliminate_Cases_Frm::reject() {
  if (!form_.closed) {
    for (int i = 0; i <= 20; ++i) form_.checked[i] = Case_Chk[i]->isChecked();
    Eliminate_Cases_Cancel(form_);
  }
  QDialog::reject();
}

void Install_Column_Chooser_Window() {
  Column_Chooser_Show_Hook() = [](Eliminate_Cases_Form& form) {
    Eliminate_Cases_Frm dialog(form, QApplication::activeWindow());
    dialog.exec();
  };
}
