// The link source dialog window; its rules are KVLNKSRC's.
#include "kvwin/links/Source_Frm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "kvwin/common/Help_Button_qt.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/startup/KVSTART.h"
#include "platform/forms/forms.h"

Source_Frm::Source_Frm(bool destination, QWidget* owner) : QDialog(owner) {
  setObjectName("Source_Frm");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Guard_Entry([&] { Load_Link_Source(form_, destination); });
  setWindowTitle(To_QString(form_.caption));
  Source_Lbl = new QLabel(To_QString(form_.label), this);
  Source_Txt = new QLineEdit(this);
  Source_Txt->setObjectName("Source_Txt");
  Source_Txt->setText(To_QString(form_.text));
  Source_Txt->setMinimumWidth(static_cast<int>(6000 / forms::kTwipsPerPixelX));
  Source_Lbl->setBuddy(Source_Txt);
  OK_But = new QPushButton("&OK", this);
  Cancel_But = new QPushButton("&Cancel", this);
  Help_But = new QPushButton("&Help", this);
  OK_But->setObjectName("OK_But");
  Cancel_But->setObjectName("Cancel_But");
  OK_But->setDefault(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(Source_Lbl, 0, 0);
  grid->addWidget(Source_Txt, 1, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {OK_But, Cancel_But, Help_But}) buttons->addWidget(b);
  grid->addLayout(buttons, 2, 0);
  Source_Txt->installEventFilter(this);

  connect(OK_But, &QPushButton::clicked, this, [this] { Run(Apply_Link_Source); });
  connect(Cancel_But, &QPushButton::clicked, this, [this] { Run(Cancel_Link_Source); });
  Connect_Help(this, Help_But, [this] { Guard_Entry([this] { Show_Help_Topic(form_.help_topic); }); });
  setFixedSize(sizeHint());
}

void Source_Frm::Run(void (*step)(Link_Source_Form&)) {
  form_.text = From_QString(Source_Txt->text());
  Guard_Entry([&] { step(form_); });
  if (form_.focus_text) {
    form_.focus_text = false;
    Source_Txt->setFocus();
    Source_Txt->selectAll();
  }
  if (form_.unload) done(QDialog::Accepted);
}

bool Source_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Source_Txt) {
    if (event->type() == QEvent::FocusIn) {
      // The whole text selected, once the focus has settled.
      QTimer::singleShot(0, Source_Txt, [this] { Source_Txt->selectAll(); });
    } else if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Down) {
        OK_But->setFocus();
        return true;
      }
      if (key == Qt::Key_Up) {
        Cancel_But->setFocus();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Esc is Cancel; the title bar's close button closes the form and lets the links dialog go on.
void Source_Frm::reject() {
  if (!title_close_ && !form_.unload) {
    Run(Cancel_Link_Source);
    return;
  }
  QDialog::reject();
}

void Source_Frm::closeEvent(QCloseEvent* event) {
  title_close_ = true;
  QDialog::closeEvent(event);
  title_close_ = false;
}
