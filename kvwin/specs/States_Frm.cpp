#include "kvwin/specs/States_Frm.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "kvwin/common/KVRECENT.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/plan/KVSTSPECS.h"
#include "kvwin/specs/COMPSPEC.h"
#include "kvwin/specs/Choose_State_Frm.h"
#include "kvwin/specs/Multi_State_Frm.h"
#include "kvwin/startup/KVSTART.h"

namespace {
constexpr int kTwips = 15;
}

States_Frm::States_Frm(QWidget* parent) : QDialog(parent) {
  setObjectName("States_Frm");
  setWindowTitle("States Installation");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
  Specs_Lbl = new QLabel(this);
  Specs_Lbl->setObjectName("Specs_Lbl");
  Specs_Lst = new QListWidget(this);
  Specs_Lst->setObjectName("Specs_Lst");
  Specs_Lst->setFlow(QListView::TopToBottom);
  Specs_Lst->setWrapping(true);  // the names run down in columns
  Specs_Lst->setResizeMode(QListView::Adjust);
  // The label's access key (its "&") takes the keyboard to the list; a label without it would
  // draw the ampersand.
  Specs_Lbl->setBuddy(Specs_Lst);
  Close_But = new QPushButton("&Close", this);
  Close_But->setObjectName("Close_But");
  Help_But = new QPushButton("&Help", this);
  Help_But->setObjectName("Help_But");
  Default_But = new QPushButton("Save as &Default", this);
  Default_But->setObjectName("Default_But");
  Default_But->setDefault(true);
  const int list_width = 4 * fontMetrics().horizontalAdvance("wwwwwwww");
  const int left = 240 / kTwips;
  Specs_Lst->setGeometry(left, 360 / kTwips, list_width, 3375 / kTwips);
  const int buttons_top = 3960 / kTwips, button_height = 375 / kTwips;
  const int default_width = 1455 / kTwips;
  const int default_left = left + list_width - default_width;
  const int small_width = (default_left - 3 * left) / 2;
  Close_But->setGeometry(left, buttons_top, small_width, button_height);
  Help_But->setGeometry(2 * left + small_width, buttons_top, small_width, button_height);
  Default_But->setGeometry(default_left, buttons_top, default_width, button_height);
  setFixedSize(2 * left + list_width, buttons_top + button_height + left);
  rules.Load();
  for (const auto& name : rules.list) Specs_Lst->addItem(To_QString(name));
  Sync();
  connect(Specs_Lst, &QListWidget::currentRowChanged, this, [this](int row) { rules.selected = row; });
  auto save = [this] {
    rules.Save_As_Default();
    if (rules.closed)
      accept();
    else
      Specs_Lst->setFocus();
  };
  connect(Default_But, &QPushButton::clicked, this, save);
  connect(Specs_Lst, &QListWidget::itemDoubleClicked, this, save);
  connect(Close_But, &QPushButton::clicked, this, [this] {
    rules.Close();
    accept();
  });
  connect(Help_But, &QPushButton::clicked, this, [this] {
    Show_Help_Topic(17000);
    Specs_Lst->setFocus();
  });
}

void States_Frm::Sync() {
  QString label = To_QString(rules.label);
  Specs_Lbl->setText(label);
  Specs_Lbl->adjustSize();
  Specs_Lbl->move((width() - Specs_Lbl->width()) / 2, 120 / kTwips);
}

void States_Frm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (rules.activated) return;
  // The check runs once the window is on screen, as its first activation.
  QTimer::singleShot(0, this, [this] {
    rules.Activate();
    if (rules.closed) {
      accept();
      return;
    }
    if (rules.selected >= 0) {
      Specs_Lst->setCurrentRow(rules.selected);
      Specs_Lst->setFocus();
    }
  });
}

void Install_Spec_Dialogs() {
  States_Dialog_Hook() = [] {
    States_Frm dialog(QApplication::activeWindow());
    dialog.exec();
  };
  // The plan assumptions dialog's state buttons (they set gSpecSlot and count the modal window).
  State_Spec_Chooser_Hooks().single = [](basic::Int16 help_context) {
    Choose_State_Frm dialog("", QApplication::activeWindow());
    dialog.rules.help_topic = help_context;
    dialog.exec();
  };
  // The states of a multi-nonresident analysis ("Nonresident States..." of the Assumptions dialog).
  State_Spec_Chooser_Hooks().multi = [](const Multi_State_Request& request) {
    Multi_State_Frm dialog(request, QApplication::activeWindow());
    dialog.exec();
    return dialog.rules.result;
  };
  Spec_Chooser_Enable_Hook() = [](bool enabled) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "Choose_State_Frm") w->setEnabled(enabled);
  };
}
