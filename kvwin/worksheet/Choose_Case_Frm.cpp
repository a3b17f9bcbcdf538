// The case chooser window; its rules are KVCHOOSE's.

#include "kvwin/worksheet/Choose_Case_Frm.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <initializer_list>

#include "kvwin/common/Help_Button_qt.h"
#include "kvwin/common/Text1252_qt.h"
#include "platform/forms/forms.h"
#include "kvwin/startup/KVSTART.h"

namespace {
constexpr double kTwipsPerPixel = 15;
int Px(double twips) { return static_cast<int>(twips / kTwipsPerPixel + 0.5); }
}  // namespace

Choose_Case_Frm::Choose_Case_Frm(Choose_Case_Form& form, QWidget* owner) : QDialog(owner), form_(form) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(To_QString(form.caption));
  const double list_top[2] = {480, 1500};
  const double label_top[2] = {240, 1260};
  const double list_width[2] = {form.first_width, form.second_width};
  const std::vector<std::string>* lists[2] = {&form.first_list, &form.second_list};
  const int index[2] = {form.first_index, form.second_index};
  const std::string labels[2] = {form.first_label, form.second_label};
  for (int k = 0; k < 2; ++k) {
    Case_Cmb[k] = new QComboBox(this);
    Case_Cmb[k]->setGeometry(Px(240), Px(list_top[k]), Px(list_width[k]), Px(315));
    for (const std::string& t : *lists[k]) Case_Cmb[k]->addItem(To_QString(t));
    Case_Cmb[k]->setCurrentIndex(index[k]);
    Case_Lbl[k] = new QLabel(To_QString(labels[k]), this);
    Case_Lbl[k]->move(Px(240), Px(label_top[k]));
    Case_Lbl[k]->adjustSize();
    Case_Lbl[k]->setBuddy(Case_Cmb[k]);
  }
  Case_Cmb[1]->setVisible(form.second_visible);
  Case_Lbl[1]->setVisible(form.second_visible);
  Before_Opt = new QRadioButton("&Before", this);
  After_Opt = new QRadioButton("&After", this);
  // The options take the width their captions need in this font.
  Before_Opt->move(Px(240), Px(1020));
  Before_Opt->adjustSize();
  After_Opt->move(std::max(Px(1080), Before_Opt->geometry().right() + 4), Px(1020));
  After_Opt->adjustSize();
  Before_Opt->setChecked(form.before);
  After_Opt->setChecked(!form.before);
  Before_Opt->setVisible(form.options_visible);
  After_Opt->setVisible(form.options_visible);
  OK_But = new QPushButton("&OK", this);
  Cancel_But = new QPushButton("&Cancel", this);
  Help_But = new QPushButton("&Help", this);
  OK_But->setDefault(true);
  OK_But->setGeometry(Px(form.buttons_left), Px(240), Px(735), Px(375));
  Cancel_But->setGeometry(Px(form.buttons_left), Px(840), Px(735), Px(375));
  Help_But->setGeometry(Px(form.buttons_left), Px(1440), Px(735), Px(375));
  // The toolkit's font and the list's arrow can need more room than the rules measured: the lists
  // widen to show their longest case whole (as far as the screen allows), the buttons moving right
  // with them.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int room = screen ? screen->availableGeometry().width() - Px(form.width - form.first_width) : 1 << 20;
  int grow = 0;
  for (int k = 0; k < 2; ++k) {
    if (k == 1 && !form.second_visible) continue;
    Case_Cmb[k]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grow = std::max(grow, std::min(Case_Cmb[k]->sizeHint().width(), room) - Case_Cmb[k]->width());
  }
  if (grow > 0) {
    for (QWidget* w : std::initializer_list<QWidget*>{Case_Cmb[0], Case_Cmb[1]}) w->resize(w->width() + grow, w->height());
    for (QWidget* w : std::initializer_list<QWidget*>{OK_But, Cancel_But, Help_But}) w->move(w->x() + grow, w->y());
  }
  // The inner height holds the lowest control shown (the second list, or the Help button).
  const double bottom = form.second_visible ? 1500 + 315 : 1440 + 375;
  setFixedSize(std::max(Px(form.width) + std::max(grow, 0), After_Opt->geometry().right() + Px(240)), Px(bottom + 240));
  connect(OK_But, &QPushButton::clicked, this, &Choose_Case_Frm::OK_But_Click);
  connect(Cancel_But, &QPushButton::clicked, this, &Choose_Case_Frm::Cancel_But_Click);
  // Help and F1 open the help topic of the chooser's mode.
  const auto help = [this] { Show_Help_Topic(static_cast<basic::Int16>(form_.help_context)); };
  Connect_Help(this, Help_But, help);
}

void Choose_Case_Frm::OK_But_Click() {
  form_.first_index = Case_Cmb[0]->currentIndex();
  form_.second_index = Case_Cmb[1]->currentIndex();
  form_.before = Before_Opt->isChecked();
  if (Choose_Case_OK(form_)) accept();
}

void Choose_Case_Frm::Cancel_But_Click() {
  Choose_Case_Cancel(form_);
  QDialog::reject();
}

// Esc and the close box cancel.
void Choose_Case_Frm::reject() {
  if (form_.closed) return QDialog::reject();
  Cancel_But_Click();
}

void Install_Choose_Case_Window() {
  Monitor_Width_Hook() = [] {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() * kTwipsPerPixel : 1440.0 * 13;
  };
  Case_Chooser_Hooks().show = [](Choose_Case_Form& form) {
    Choose_Case_Frm dialog(form, QApplication::activeWindow());
    dialog.exec();
  };
}
