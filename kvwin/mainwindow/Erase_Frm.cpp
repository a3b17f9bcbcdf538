#include "kvwin/mainwindow/Erase_Frm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kvwin/common/Help_Button_qt.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/mainwindow/KVMDICMD.h"
#include "platform/forms/forms.h"
#include "kvwin/startup/KVSTART.h"

namespace {
// The help topic of Erase Worksheets.
constexpr basic::Int16 kEraseHelpTopic = 12950;
}  // namespace

Erase_Frm::Erase_Frm(QWidget* owner) : QDialog(owner) {
  setObjectName("Erase_Frm");
  setWindowTitle("Erase");
  Kill_Opt = new QRadioButton("&Erase Worksheet Data", this);
  Kill_Opt->setObjectName("Kill_Opt");
  Kill_Opt->setChecked(true);
  Zap_Opt = new QRadioButton("Erase Worksheet Data and &Zap Custom Worksheets", this);
  Zap_Opt->setObjectName("Zap_Opt");
  OK_But = new QPushButton("&OK", this);
  OK_But->setObjectName("OK_But");
  OK_But->setDefault(true);
  Cancel_button = new QPushButton("&Cancel", this);
  Cancel_button->setObjectName("Cancel_button");
  Help_But = new QPushButton("&Help", this);
  Help_But->setObjectName("Help_But");
  // Laid out from the texts' own sizes (the screen font decides them), the buttons in a row under
  // the two choices, so that no text is cut whatever the font.
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OK_But);
  buttons->addStretch();
  buttons->addWidget(Cancel_button);
  buttons->addStretch();
  buttons->addWidget(Help_But);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(10);
  layout->addWidget(Kill_Opt);
  layout->addWidget(Zap_Opt);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(OK_But, &QPushButton::clicked, this, [this] {
    bool close = true;
    Guard_Entry([&] { close = Erase_Dialog_OK(Kill_Opt->isChecked() ? 1 : 2); });
    if (close) accept();
  });
  connect(Cancel_button, &QPushButton::clicked, this, &QDialog::reject);
  // Help and F1 open the dialog's own help topic.
  Connect_Help(this, Help_But, [] { Show_Help_Topic(kEraseHelpTopic); });
}

void Show_Erase_Frm(QWidget* owner) {
  Erase_Frm dialog(owner);
  dialog.exec();
}
