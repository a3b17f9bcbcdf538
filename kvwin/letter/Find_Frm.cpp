// The letter's Find dialog window; its rules are KVLETFND's.
#include "kvwin/letter/Find_Frm.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kvwin/common/Help_Button_qt.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/startup/KVSTART.h"
#include "platform/forms/forms.h"

namespace {
// Twips as pixels.
int Px(int twips) { return static_cast<int>(twips / forms::kTwipsPerPixelX); }
}  // namespace

Find_Frm::Find_Frm(richtext::Editor* editor, bool replace_mode, QWidget* owner) : QDialog(owner) {
  setObjectName("Find_Frm");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // 1.1
  Busy_Cursor_On();
  Find_Load(form_, editor, replace_mode);
  Find_Lbl = new QLabel("Find &what:", this);
  Find_Txt = new QLineEdit(this);
  Find_Txt->setObjectName("Find_Txt");
  Find_Lbl->setBuddy(Find_Txt);
  Replace_Lbl = new QLabel("Replace wi&th:", this);
  Replace_Txt = new QLineEdit(this);
  Replace_Txt->setObjectName("Replace_Txt");
  Replace_Lbl->setBuddy(Replace_Txt);
  Find_But = new QPushButton("Find &Next", this);
  Find_But->setObjectName("Find_But");
  Find_But->setDefault(true);
  Find_But->setAutoDefault(true);
  Cancel_But = new QPushButton("&Cancel", this);
  Cancel_But->setObjectName("Cancel_But");
  Help_But = new QPushButton("&Help", this);
  Help_But->setObjectName("Help_But");
  Replace_But = new QPushButton("&Replace", this);
  Replace_But->setObjectName("Replace_But");
  All_But = new QPushButton("Replace &All", this);
  All_But->setObjectName("All_But");
  for (QPushButton* b : {Cancel_But, Help_But, Replace_But, All_But}) b->setAutoDefault(false);
  Direction_Fra = new QGroupBox("&Direction", this);
  Search_Opt[0] = new QRadioButton("&Forward", Direction_Fra);
  Search_Opt[0]->setObjectName("Search_Opt_0");
  Search_Opt[1] = new QRadioButton("&Backward", Direction_Fra);
  Search_Opt[1]->setObjectName("Search_Opt_1");
  Case_Chk = new QCheckBox("&Match case", this);
  Case_Chk->setObjectName("Case_Chk");

  // The texts on the left, the button column on the right, the direction and the case below;
  // the replace mode adds its text and its two buttons.
  auto* grid = new QGridLayout(this);
  grid->addWidget(Find_Lbl, 0, 0);
  grid->addWidget(Find_Txt, 0, 1, 1, 2);
  grid->addWidget(Replace_Lbl, 1, 0);
  grid->addWidget(Replace_Txt, 1, 1, 1, 2);
  auto* direction = new QHBoxLayout(Direction_Fra);
  direction->addWidget(Search_Opt[0]);
  direction->addWidget(Search_Opt[1]);
  grid->addWidget(Direction_Fra, 2, 0, 2, 2);
  grid->addWidget(Case_Chk, 3, 2, Qt::AlignBottom);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {Find_But, Replace_But, All_But, Cancel_But, Help_But}) buttons->addWidget(b);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 3, 4, 1);
  Find_Txt->setMinimumWidth(Px(2655));
  for (QWidget* w : {static_cast<QWidget*>(Replace_Lbl), static_cast<QWidget*>(Replace_Txt),
                     static_cast<QWidget*>(Replace_But), static_cast<QWidget*>(All_But)})
    w->setVisible(form_.replace_mode);
  setWindowTitle(To_QString(form_.Caption()));
  // Focus order: the texts, the buttons, the direction and the case.
  setTabOrder(Find_Txt, Replace_Txt);
  setTabOrder(Replace_Txt, Find_But);
  setTabOrder(Find_But, Replace_But);
  setTabOrder(Replace_But, All_But);
  setTabOrder(All_But, Cancel_But);
  setTabOrder(Cancel_But, Help_But);
  setTabOrder(Help_But, Search_Opt[0]);
  setTabOrder(Search_Opt[0], Search_Opt[1]);
  setTabOrder(Search_Opt[1], Case_Chk);

  // Find_Txt's Change: the buttons follow whether it holds text.
  auto sync = [this] {
    form_.find_text = From_QString(Find_Txt->text());
    const bool on = form_.Buttons_Enabled();
    Find_But->setEnabled(on);
    Replace_But->setEnabled(on);
    All_But->setEnabled(on);
  };
  connect(Find_Txt, &QLineEdit::textChanged, this, sync);
  // 1.2, 1.3
  Find_Txt->setText(To_QString(form_.find_text));
  sync();
  Search_Opt[form_.backward ? 1 : 0]->setChecked(true);
  Case_Chk->setChecked(form_.match_case);
  Find_Txt->installEventFilter(this);
  Replace_Txt->installEventFilter(this);

  connect(Find_But, &QPushButton::clicked, this, [this] { Run(Find_Next); });
  connect(Replace_But, &QPushButton::clicked, this, [this] { Run(Find_Replace); });
  connect(All_But, &QPushButton::clicked, this, [this] { Run(Find_Replace_All); });
  connect(Cancel_But, &QPushButton::clicked, this, &QDialog::reject);
  Connect_Help(this, Help_But, [this] { Guard_Entry([this] { Show_Help_Topic(form_.Help_Topic()); }); });
  setFixedSize(sizeHint());
  // 1.5
  Busy_Cursor_Off();
}

void Find_Frm::Take_Choices() {
  form_.find_text = From_QString(Find_Txt->text());
  form_.replace_text = From_QString(Replace_Txt->text());
  form_.backward = Search_Opt[1]->isChecked();
  form_.match_case = Case_Chk->isChecked();
}

void Find_Frm::Run(void (*step)(Find_Form&)) {
  Guard_Entry([&] {
    Take_Choices();
    step(form_);
  });
  // 2.5 The focus back to the search text, all of it selected.
  Find_Txt->setFocus();
  Find_Txt->selectAll();
}

bool Find_Frm::eventFilter(QObject* watched, QEvent* event) {
  // GotFocus of either text box selects its whole text.
  if (event->type() == QEvent::FocusIn)
    if (auto* box = qobject_cast<QLineEdit*>(watched)) box->selectAll();
  return QDialog::eventFilter(watched, event);
}
