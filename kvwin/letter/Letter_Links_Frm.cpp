// The Client Letter Links dialog window; its rules are KVLETLKD's.
#include "kvwin/letter/Letter_Links_Frm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "kvwin/common/Help_Button_qt.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/startup/KVSTART.h"
#include "platform/forms/forms.h"

Letter_Links_Frm::Letter_Links_Frm(QWidget* owner) : QDialog(owner) {
  setObjectName("Letter_Links_Frm");
  setWindowTitle("Client Letter Links");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Link_Lbl = new QLabel("Link #:", this);
  Link_Lst = new QListWidget(this);
  Link_Lst->setObjectName("Link_Lst");
  Link_Lst->setFixedWidth(static_cast<int>(540 / forms::kTwipsPerPixelX));
  Link_Lst->setFixedHeight(static_cast<int>(2205 / forms::kTwipsPerPixelY));
  Source_Fra = new QGroupBox(this);
  auto* source = new QGridLayout(Source_Fra);
  const char* captions[5] = {"Worksheet:", "Top Row:", "Bottom Row:", "Left Column:", "Right Column:"};
  QLabel** pairs[5] = {Ws_Lbl, Top_Row_Lbl, Bot_Row_Lbl, Left_Col_Lbl, Right_Col_Lbl};
  for (int i = 0; i < 5; ++i) {
    pairs[i][0] = new QLabel(captions[i], Source_Fra);
    pairs[i][1] = new QLabel(Source_Fra);
    pairs[i][1]->setTextFormat(Qt::PlainText);
    pairs[i][1]->setMinimumWidth(static_cast<int>(5700 / forms::kTwipsPerPixelX));
    source->addWidget(pairs[i][0], i, 0);
    source->addWidget(pairs[i][1], i, 1);
  }
  Ws_Lbl[1]->setObjectName("Ws_Lbl_1");
  Right_Col_Lbl[1]->setObjectName("Right_Col_Lbl_1");
  Close_But = new QPushButton("&Close", this);
  Help_But = new QPushButton("&Help", this);
  Delete_But = new QPushButton("&Delete", this);
  Edit_But = new QPushButton("&Edit...", this);
  Close_But->setObjectName("Close_But");
  Delete_But->setObjectName("Delete_But");
  Edit_But->setObjectName("Edit_But");
  Close_But->setDefault(true);
  auto* list = new QVBoxLayout;
  list->addWidget(Link_Lbl);
  list->addWidget(Link_Lst);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {Close_But, Help_But, Delete_But, Edit_But}) buttons->addWidget(b);
  buttons->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addLayout(list);
  top->addWidget(Source_Fra, 1);
  top->addLayout(buttons);

  Guard_Entry([this] { Letter_Links_Load(form_); });
  Show_Form();

  connect(Link_Lst, &QListWidget::currentRowChanged, this, [this](int row) {
    if (showing_ || row < 0) return;
    Guard_Entry([&] { Letter_Links_Click(form_, row); });
    Show_Form();
  });
  connect(Link_Lst, &QListWidget::itemDoubleClicked, this, [this] { Run(Letter_Links_Edit); });
  Link_Lst->installEventFilter(this);
  connect(Delete_But, &QPushButton::clicked, this, [this] { Run(Letter_Links_Delete); });
  connect(Edit_But, &QPushButton::clicked, this, [this] { Run(Letter_Links_Edit); });
  connect(Close_But, &QPushButton::clicked, this, &QDialog::reject);
  Connect_Help(this, Help_But, [] { Guard_Entry([] { Show_Help_Topic(kLetterLinksHelpTopic); }); });
  setFixedSize(sizeHint());
}

void Letter_Links_Frm::Show_Form() {
  showing_ = true;
  if (Link_Lst->count() != static_cast<int>(form_.lines.size())) {
    Link_Lst->clear();
    for (const std::string& line : form_.lines) Link_Lst->addItem(To_QString(line));
  }
  if (form_.selected >= 0) Link_Lst->setCurrentRow(form_.selected);
  Ws_Lbl[1]->setText(To_QString(form_.worksheet));
  Top_Row_Lbl[1]->setText(To_QString(form_.top_row));
  Bot_Row_Lbl[1]->setText(To_QString(form_.bottom_row));
  Left_Col_Lbl[1]->setText(To_QString(form_.left_col));
  Right_Col_Lbl[1]->setText(To_QString(form_.right_col));
  // Without lines the list, its buttons and the source's labels are off.
  for (QWidget* w : {static_cast<QWidget*>(Link_Lst), static_cast<QWidget*>(Delete_But),
                     static_cast<QWidget*>(Edit_But), static_cast<QWidget*>(Link_Lbl),
                     static_cast<QWidget*>(Source_Fra)})
    w->setEnabled(form_.enabled);
  if (form_.focus_list && form_.enabled) Link_Lst->setFocus();
  form_.focus_list = false;
  showing_ = false;
}

void Letter_Links_Frm::Run(void (*step)(Letter_Links_Form&)) {
  Guard_Entry([&] { step(form_); });
  Show_Form();
}

bool Letter_Links_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Link_Lst && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    Run(Letter_Links_Delete);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
