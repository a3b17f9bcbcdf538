// The Page Setup dialog (what a printout holds, the printer font, the margins and the header and
// footer) and the header and footer dialog.
#include "kvwin/print/Print_Options_Frm.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTSTYLE.h"
#include "kvwin/startup/KVFONTDLG.h"
#include "kvwin/startup/KVFONTDLG_qt.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "platform/forms/forms.h"
#include "kvwin/print/KVMODAL_qt.h"
#include "kvwin/print/KVPRINTCMD.h"
#include "kvwin/print/KVPRTSET.h"
#include "platform/printer/printer.h"

using basic::Int16;

namespace {
const char* const kBoxCaptions[kPageSetupBoxes] = {
    "Filename", "Underlines", "Notes", "Custom worksheets", "Table of Contents", "Index",
    "Empty rows", "Empty worksheets", "O&ne worksheet per page",
    "&Use default header/footer if no other header/footer"};

// Lines of a text box joined by CR LF, as the plan keeps them.
std::string Crlf_Text(const QPlainTextEdit* edit) {
  QString s = edit->toPlainText();
  s.replace("\n", "\r\n");
  return s.toStdString();
}
QString Plain_Text(const std::string& crlf) {
  QString s = QString::fromStdString(crlf);
  s.replace("\r\n", "\n");
  return s;
}
}  // namespace

Print_Options_Frm::Print_Options_Frm(QWidget* owner) : QDialog(owner) {
  setObjectName("Print_Options_Frm");
  setWindowTitle("Page Setup");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // Load 1. - 2.
  Busy_Cursor_On();
  gPageSetupOpen = basic::True;
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout();
  auto* print_box = new QGroupBox("&Print", this);
  auto* print_layout = new QVBoxLayout(print_box);
  auto* dont_box = new QGroupBox("Don'&t Print", this);
  auto* dont_layout = new QVBoxLayout(dont_box);
  for (int k = 0; k < kPageSetupBoxes; ++k) {
    Box[k] = new QCheckBox(kBoxCaptions[k], this);
    Box[k]->setObjectName(QString("Box_%1").arg(k));
    if (k < 6) print_layout->addWidget(Box[k]);
    else if (k < 8) dont_layout->addWidget(Box[k]);
  }
  left->addWidget(print_box);
  left->addWidget(dont_box);
  left->addWidget(Box[8]);
  left->addWidget(Box[9]);
  top->addLayout(left);
  auto* right = new QVBoxLayout();
  OK_But = new QPushButton("&OK", this);
  OK_But->setDefault(true);
  Cancel_But = new QPushButton("&Cancel", this);
  Help_But = new QPushButton("&Help", this);
  Fonts_But = new QPushButton("&Font...", this);
  Margins_But = new QPushButton("&Margins...", this);
  Choose_Columns_But = new QPushButton("Co&lumns...", this);
  Head_Foot_But = new QPushButton("Hea&der && Footer...", this);
  Style_But = new QPushButton("St&yle...", this);
  Default_But = new QPushButton("&Save as Default", this);
  for (QPushButton* b : {OK_But, Cancel_But, Help_But, Fonts_But, Margins_But, Choose_Columns_But, Head_Foot_But,
                         Style_But, Default_But}) {
    right->addWidget(b);
  }
  OK_But->setObjectName("OK_But");
  Cancel_But->setObjectName("Cancel_But");
  Margins_But->setObjectName("Margins_But");
  Choose_Columns_But->setObjectName("Choose_Columns_But");
  Style_But->setObjectName("Style_But");
  Default_But->setObjectName("Default_But");
  right->addStretch();
  top->addLayout(right);

  // 3. The boxes; 4. the columns are chosen only outside a multi-nonresident analysis.
  const Page_Setup_Values v = Page_Setup_From_Settings();
  for (int k = 0; k < kPageSetupBoxes; ++k) Box[k]->setChecked(v.Box[k] != 0);
  Choose_Columns_But->setEnabled(!gMultiNonresident);
  Busy_Cursor_Off();

  connect(OK_But, &QPushButton::clicked, this, [this] { OK_But_Click(); });
  connect(Cancel_But, &QPushButton::clicked, this, &Print_Options_Frm::reject);
  connect(Default_But, &QPushButton::clicked, this, [this] {
    saving_ = true;
    OK_But_Click();
    Save_Page_Setup_Default(Values());
    Unload();
    saving_ = false;
    accept();
  });
  connect(Help_But, &QPushButton::clicked, this, [] { forms::Send_Keys("{F1}", 0); });
  connect(Margins_But, &QPushButton::clicked, this, [] { Show_Margins_Dialog(); });
  connect(Head_Foot_But, &QPushButton::clicked, this, [this] {
    ++gModalCount;
    Show_Head_Foot_Frm(this);
    --gModalCount;
  });
  connect(Choose_Columns_But, &QPushButton::clicked, this, [] {
    // The column chooser in its print mode: no other mode flag is set.
    ++gModalCount;
    Show_Column_Chooser();
    --gModalCount;
  });
  connect(Style_But, &QPushButton::clicked, this, [this] {
    Show_Print_Style_Dialog();
    // The dialog's own boxes, not yet applied, ask for contents or an index.
    Page_Numbers_For_Contents(basic::Bool(Box[4]->isChecked()), basic::Bool(Box[5]->isChecked()));
  });
  connect(Fonts_But, &QPushButton::clicked, this, [this] {
    gFontDialogKind = 2;
    Choose_Font(this);
    gFontDialogKind = 0;
    Fonts_But->setFocus();
  });
}

Print_Options_Frm::~Print_Options_Frm() {
  if (!unloaded_) Unload();
}

void Print_Options_Frm::OK_But_Click() {
  Apply_Page_Setup(Values());
  if (saving_) return;
  Unload();
  accept();
}

void Print_Options_Frm::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Page_Numbers_For_Contents(gPrintContents(0), gPrintIndex(0));
  gPageSetupOpen = basic::False;
}

Page_Setup_Values Print_Options_Frm::Values() const {
  Page_Setup_Values v;
  for (int k = 0; k < kPageSetupBoxes; ++k) v.Box[k] = basic::Bool(Box[k]->isChecked());
  return v;
}

void Print_Options_Frm::reject() {
  if (!unloaded_) {
    const Page_Setup_Values now = Page_Setup_From_Settings();
    const Page_Setup_Values v = Values();
    for (int k = 0; k < kPageSetupBoxes; ++k) {
      if (now.Box[k] != v.Box[k]) {
        Show_Message(666, "^1page setup");
        break;
      }
    }
    Unload();
  }
  QDialog::reject();
}

Head_Foot_Frm::Head_Foot_Frm(QWidget* owner) : QDialog(owner) {
  setObjectName("Head_Foot_Frm");
  setWindowTitle("Header & Footer");
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel("&Header:", this), 0, 0);
  Header_Txt = new QPlainTextEdit(this);
  layout->addWidget(Header_Txt, 1, 0);
  layout->addWidget(new QLabel("&Footer:", this), 2, 0);
  Footer_Txt = new QPlainTextEdit(this);
  layout->addWidget(Footer_Txt, 3, 0);
  auto* buttons = new QVBoxLayout();
  OK_But = new QPushButton("&OK", this);
  Cancel_But = new QPushButton("&Cancel", this);
  Default_But = new QPushButton("&Save as Default", this);
  for (QPushButton* b : {OK_But, Cancel_But, Default_But}) buttons->addWidget(b);
  buttons->addStretch();
  layout->addLayout(buttons, 0, 1, 4, 1);
  Header_Txt->setPlainText(Plain_Text(basic::Trim(gHeaderText).empty() ? "" : gHeaderText));
  Footer_Txt->setPlainText(Plain_Text(basic::Trim(gFooterText).empty() ? "" : gFooterText));
  connect(OK_But, &QPushButton::clicked, this, [this] {
    Apply_Header_Footer(Header(), Footer());
    accept();
  });
  connect(Cancel_But, &QPushButton::clicked, this, &Head_Foot_Frm::reject);
  connect(Default_But, &QPushButton::clicked, this, [this] { Save_Header_Footer_Default(Header(), Footer()); });
}

std::string Head_Foot_Frm::Header() const { return Crlf_Text(Header_Txt); }
std::string Head_Foot_Frm::Footer() const { return Crlf_Text(Footer_Txt); }

void Head_Foot_Frm::reject() {
  const std::string h = basic::Trim(gHeaderText).empty() ? "" : gHeaderText;
  const std::string f = basic::Trim(gFooterText).empty() ? "" : gFooterText;
  if (Header() != h || Footer() != f) Show_Message(666, "^1header and footer");
  QDialog::reject();
}

void Show_Head_Foot_Frm(QWidget* owner) {
  Head_Foot_Frm dialog(owner ? owner : QApplication::activeWindow());
  dialog.exec();
}

void Show_Print_Options_Frm() { Show_Modal_Dialog<Print_Options_Frm>(); }
