// The Print dialog: where the job goes (printer, a text, Excel or Lotus 1-2-3 file, or a PDF file),
// what it prints and how many copies; OK runs the job in the "Printing" progress box.
#include "kvwin/print/Print_Frm.h"

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVUTIL32.h"
#include "platform/forms/forms_qt.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QProcess>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <filesystem>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFontMetrics>
#include <QDockWidget>
#include <QMainWindow>
#include <QTabBar>
#include <QToolBar>
#include <QShortcut>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "kvwin/mainwindow/KVFORM1.h"
#include "kvwin/mainwindow/KVPRINTLIST.h"
#include "platform/forms/forms.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/analyzer/Trans_Opts_Frm.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPAGE.h"
#include "kvwin/print/KVPREVIEW.h"
#include "kvwin/print/KVPRINTCMD.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/print/KVPRTWS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "kvwin/startup/KVSTART.h"
#include "kvwin/forms/KVFORMFRAME.h"
#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/frmWsTemplate.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/KVREFRESH.h"
#include "kvwin/common/KVTITLES.h"
#include "platform/printer/printer.h"
#include "platform/treelist/treelist_qt.h"

using basic::Int16;

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The help topics of the dialog, in its two modes.
constexpr Int16 kPrintHelpContext = 12142;
constexpr Int16 kSendHelpContext = 12144;

// While a preview renders behind a dialog shown from the Print dialog, the main window's page
// count is blank; it comes back when the dialog closes.
class Page_Count_Blanked {
 public:
  Page_Count_Blanked() {
    if (!gPreviewRendering) return;
    Main_Window_Shell_Widgets* shell = Main_Window_Shell();
    label_ = shell && shell->Page_Count_Pnl ? shell->Page_Count_Pnl->findChild<QLabel*>("Page_Count_Pnl_Lbl") : nullptr;
    if (!label_) return;
    kept_ = label_->text();
    label_->clear();
  }
  ~Page_Count_Blanked() {
    if (label_) label_->setText(kept_);
  }
  Page_Count_Blanked(const Page_Count_Blanked&) = delete;
  Page_Count_Blanked& operator=(const Page_Count_Blanked&) = delete;

 private:
  QPointer<QLabel> label_;
  QString kept_;
};

// The desktop's mail program, as its mailto handler names it; "Unknown" when none is set.
std::string Desktop_Mail_Program() {
  QProcess query;
  query.start("xdg-mime", {"query", "default", "x-scheme-handler/mailto"});
  if (!query.waitForFinished(2000) || query.exitCode() != 0) return "Unknown";
  QString name = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
  if (name.endsWith(".desktop")) name.chop(8);
  return name.isEmpty() ? std::string("Unknown") : name.toStdString();
}
}  // namespace

Printing_Frm::Printing_Frm(std::function<void()> job, QWidget* owner) : QDialog(owner), job_(std::move(job)) {
  setObjectName("Printing_Frm");
  setWindowTitle("Printing");
  // A fixed box with its close box (which stops the job as Cancel does) and no other buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  Page_Lbl = new QLabel("Printing Page 1...", this);
  Page_Lbl->setObjectName("Page_Lbl");
  Cancel_But = new QPushButton("&Cancel", this);
  Cancel_But->setObjectName("Cancel_But");
  Cancel_But->setDefault(true);
  layout->addWidget(Page_Lbl);
  layout->addWidget(Cancel_But, 0, Qt::AlignCenter);
  // As wide as its title needs beside the window's buttons, not only as its label: a narrow box
  // had its title cut to "P...".
  setMinimumWidth(forms::Title_Bar_Width(*this, windowTitle()));
  connect(Cancel_But, &QPushButton::clicked, this, [] { gPrintAbort = basic::True; });
}

void Printing_Frm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (running_) return;
  running_ = true;
  // The job runs once the box is on the screen; the page label follows the pages.
  QTimer::singleShot(0, this, [this] {
    QTimer label_timer;
    connect(&label_timer, &QTimer::timeout, this, [this] { Page_Lbl->setText(Q(gPrintingPageText)); });
    label_timer.start(100);
    Printing_Box_Refresh_Hook() = [this] {
      Page_Lbl->setText(Q(gPrintingPageText));
      repaint();
    };
    struct Unhook { ~Unhook() { Printing_Box_Refresh_Hook() = nullptr; } } unhook;
    // The job runs from the event loop: a run-time error in it goes to the error report here and
    // the job counts as stopped; the box closes all the same.
    if (job_ && !Guard_Entry(job_)) Stop_Print_Job();
    label_timer.stop();
    running_ = false;
    accept();
  });
}

void Printing_Frm::closeEvent(QCloseEvent* event) {
  // Closing the box (its close box, Alt+F4) while the job runs is its Cancel: the job stops at the
  // next page and the box stays until it has.
  if (running_) {
    gPrintAbort = basic::True;
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void Printing_Frm::reject() {
  if (running_) {
    gPrintAbort = basic::True;
    return;
  }
  QDialog::reject();
}

Print_Frm::Print_Frm(QWidget* owner) : QDialog(owner) {
  setObjectName("Print_Frm");
  setWindowTitle("Print");
  // No job of this opening has run yet (the closing rule of OK reads it).
  gPrintJobDone = basic::False;
  auto* layout = new QVBoxLayout(this);
  // The printer: the printer setup changes the program's printer only, never the desktop's default.
  auto* printer_row = new QHBoxLayout();
  Print_Lbl = new QLabel("Printer:", this);
  Print_Lbl->setObjectName("Print_Lbl");
  printer_row->addWidget(Print_Lbl);
  Printer_Lbl = new QLabel(this);
  Printer_Lbl->setObjectName("Printer_Lbl");
  Printer_Lbl->setTextFormat(Qt::PlainText);
  Printer_But = new QPushButton("Prin&ter...", this);
  Printer_But->setObjectName("Printer_But");
  printer_row->addWidget(Printer_Lbl, 1);
  printer_row->addWidget(Printer_But);
  layout->addLayout(printer_row);
  Show_Printer_Label();
  // Each button's handler is an entry of the program: a run-time error in it is reported there and
  // the dialog goes on.
  connect(Printer_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      if (!Copies_Ok()) return;
      bool chosen = false;
      Printer_Setup_Choice choice;
      {
        const Page_Count_Blanked blank;
        Print_Setup_Frm setup(this);
        chosen = setup.exec() == QDialog::Accepted;
        if (chosen) choice = setup.Choice();
      }
      if (chosen && Apply_Printer_Choice(choice)) {
        // A changed printer makes the dialog's Cancel a Close.
        Apply_Print_Change(true);
      }
      Show_Printer_Label();
      Printer_But->setFocus();
    });
  });
  auto* to_box = new QGroupBox(gSendingPdf ? "Attach" : "Print To", this);
  to_box->setObjectName("Print_Fra");
  auto* to_layout = new QVBoxLayout(to_box);
  for (Int16 k = 0; k < 5; ++k) {
    Print_To_Opt[k] = new QRadioButton(Print_Target_Caption(k), to_box);
    Print_To_Opt[k]->setObjectName(QString("Print_To_Opt_%1").arg(k));
    to_layout->addWidget(Print_To_Opt[k]);
    connect(Print_To_Opt[k], &QRadioButton::toggled, this, [this, k](bool on) {
      if (!on) return;
      if (isVisible()) Cancel_But->setText("&Close");
      gPrintTo = k;  // the choice lasts to the next opening
    });
  }
  layout->addWidget(to_box);
  auto* what_box = new QGroupBox("Worksheet Range", this);
  what_box->setObjectName("Range_Fra");
  auto* what_layout = new QGridLayout(what_box);
  static const char* const kWhat[3] = {"C&urrent Worksheet", "A&ll Active Worksheets", "S&elected Worksheets"};
  for (int k = 0; k < 3; ++k) {
    Worksheet_Opt[k] = new QRadioButton(kWhat[k], what_box);
    Worksheet_Opt[k]->setObjectName(QString("Worksheet_Opt_%1").arg(k));
    what_layout->addWidget(Worksheet_Opt[k], k, 0, 1, k == 0 ? 2 : 1);
  }
  // The worksheet list beside the dialog is where the items are marked.
  Selected_But = new QPushButton(gWorksheetListAlign != 0 ? "Hide Wor&ksheet List" : "Show Wor&ksheet List", what_box);
  Selected_But->setObjectName("Selected_But");
  Select_But = new QPushButton("Select All &Active", what_box);
  Select_But->setObjectName("Select_But");
  Deselect_But = new QPushButton("&Deselect All", what_box);
  Deselect_But->setObjectName("Deselect_But");
  what_layout->addWidget(Selected_But, 2, 1);
  what_layout->addWidget(Select_But, 3, 0);
  what_layout->addWidget(Deselect_But, 3, 1);
  layout->addWidget(what_box);
  auto* copies_row = new QHBoxLayout();
  auto* copies_label = new QLabel("C&opies:", this);
  copies_row->addWidget(copies_label);
  // Copies: 1 to 10 from the list, up to 99 typed.
  Copies_Cmb = new QComboBox(this);
  copies_label->setBuddy(Copies_Cmb);
  Copies_Cmb->setObjectName("Copies_Cmb");
  Copies_Cmb->setEditable(true);
  Copies_Cmb->setInsertPolicy(QComboBox::NoInsert);
  for (int n = 1; n <= 10; ++n) Copies_Cmb->addItem(QString::number(n));
  Copies_Cmb->setCurrentIndex(0);
  Copies_Cmb->lineEdit()->installEventFilter(this);
  Copies_Cmb->installEventFilter(this);
  copies_row->addWidget(Copies_Cmb);
  copies_row->addStretch();
  layout->addLayout(copies_row);
  // The print list's defaults and the page setup.
  auto* list_row = new QHBoxLayout();
  Setup_But = new QPushButton("&Setup...", this);
  Setup_But->setObjectName("Setup_But");
  Save_But = new QPushButton("Sa&ve as Default", this);
  Save_But->setObjectName("Save_But");
  Restore_But = new QPushButton("&Restore Default", this);
  Restore_But->setObjectName("Restore_But");
  Analyzer_But = new QPushButton("Analy&zer Setup...", this);
  Analyzer_But->setObjectName("Analyzer_But");
  Preview_But = new QPushButton("Previe&w", this);
  Preview_But->setObjectName("Preview_But");
  Help_But = new QPushButton("&Help", this);
  Help_But->setObjectName("Help_But");
  for (QPushButton* b : {Setup_But, Analyzer_But, Save_But, Restore_But}) list_row->addWidget(b);
  list_row->addStretch();
  layout->addLayout(list_row);
  // Page Setup and the analyzer's page setup: what they made stale takes effect at once.
  connect(Setup_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      if (!Copies_Ok()) return;
      {
        const Page_Count_Blanked blank;
        Show_Print_Options_Frm();
      }
      Apply_Print_Change(gPreviewStale != 0);
    });
  });
  connect(Analyzer_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      if (!Copies_Ok()) return;
      {
        const Page_Count_Blanked blank;
        // The open-modal count comes down also when the dialog fails.
        ++gModalCount;
        struct Lower {
          ~Lower() { --gModalCount; }
        } lower;
        Show_Trans_Opts_Frm(this);
      }
      Apply_Print_Change(gPreviewStale != 0);
    });
  });
  // Help opens the dialog's own topic (a key sent to the program would reach the worksheet window
  // behind the dialog and show the help of its row).
  connect(Help_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      if (Copies_Ok()) Show_Help_Topic(gSendingPdf ? kSendHelpContext : kPrintHelpContext);
    });
  });
  // Preview: the dialog closes and the preview shows, unless it already does.
  connect(Preview_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      if (!Copies_Ok()) return;
      accept();
      if (!gPreviewToolbarVisible) QTimer::singleShot(0, [] { Print_Preview_Command(basic::True); });
    });
  });
  connect(Select_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      if (!Copies_Ok()) return;
      Select_All_Active();
      gPrintSingleItem = basic::False;
      gAutoSelectActive = basic::False;
      // The worksheet list beside the dialog shows the new marks at once.
      Rebuild_Worksheet_List();
      Apply_Print_Change(true);
    });
  });
  connect(Deselect_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      if (!Copies_Ok()) return;
      for (Int16 pos = 1; pos <= gWsPrintFlags.UBound(); ++pos) gWsPrintFlags(pos) = 0;
      gPrintSingleItem = basic::False;
      gAutoSelectActive = basic::False;
      Rebuild_Worksheet_List();
      Apply_Print_Change(true);
    });
  });
  connect(Selected_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      if (!Copies_Ok()) return;
      Int16 align = gWorksheetListAlign == 0 ? Int16{3} : Int16{0};
      Worksheet_List_Align(align);
      Selected_But->setText(gWorksheetListAlign != 0 ? "Hide Wor&ksheet List" : "Show Wor&ksheet List");
      if (gWorksheetListAlign != 0) {
        gPrintSingleItem = basic::False;
        gAutoSelectActive = basic::False;
        if (!Worksheet_Opt[kPrintMarked]->isChecked()) Worksheet_Opt[kPrintMarked]->setChecked(true);
        else Apply_Print_Change(true);
      }
    });
  });
  connect(Save_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      if (!Copies_Ok()) return;
      // The range in force: all active items is the automatic selection.
      gAutoSelectActive = basic::Bool(Worksheet_Opt[kPrintAllActive]->isChecked());
      Save_Print_List_Default();
    });
  });
  connect(Restore_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      if (!Copies_Ok()) return;
      Restore_Print_List_Default();
      // The range the defaults give; when the dialog shows it already, no option's change follows,
      // and the change of the marks is applied here.
      QRadioButton* range = Worksheet_Opt[gAutoSelectActive ? kPrintAllActive : kPrintMarked];
      if (range->isChecked()) Apply_Print_Change(isVisible());
      else range->setChecked(true);
    });
  });
  auto* buttons = new QHBoxLayout();
  OK_But = new QPushButton(gSendingPdf ? "Se&nd" : "&Print", this);
  OK_But->setObjectName("OK_But");
  OK_But->setDefault(true);
  Cancel_But = new QPushButton("&Cancel", this);
  Cancel_But->setObjectName("Cancel_But");
  buttons->addWidget(Preview_But);
  buttons->addWidget(Help_But);
  buttons->addStretch();
  buttons->addWidget(OK_But);
  buttons->addWidget(Cancel_But);
  layout->addLayout(buttons);

  // The last choices of the session.
  const Int16 target = gPrintTo >= 0 && gPrintTo <= 4 ? gPrintTo : Int16{0};
  Print_To_Opt[target]->setChecked(true);
  // A fixed dialog: its size is its controls'.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The range: the item of the active window, named in the first option, or the list.
  Start_Range();
  for (QRadioButton* option : Worksheet_Opt)
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      if (on) Range_Changed();
    });
  // Send mode: only the PDF target, sent through the desktop's mail program.
  if (gSendingPdf) {
    setWindowTitle("Send");
    Print_Lbl->setText("Emailer:");
    Printer_Lbl->setText(Q(Desktop_Mail_Program()));
    Print_To_Opt[kPrintToPdf]->setChecked(true);
    for (Int16 k = 0; k < 5; ++k) Print_To_Opt[k]->setEnabled(k == kPrintToPdf);
  }
  connect(Copies_Cmb, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (index >= 1) Cancel_But->setText("&Close");
  });
  // A lack of memory in the command is told with message 609, a form unloaded meanwhile (error 364)
  // is no error, any other failure goes to the error report; a dialog that hid itself for the job
  // comes back.
  // comes back. A dialog that closed is deleted by then (the job yields to events): only a dialog
  // still there is looked at.
  connect(OK_But, &QPushButton::clicked, this, [this] {
    const QPointer<Print_Frm> self(this);
    const bool ok = Guard_Entry([this] { Out_Of_Memory_Told([this] { OK_But_Click(); }); });
    if (!ok && self && !self->isVisible()) self->show();
  });
  connect(Cancel_But, &QPushButton::clicked, this, &QDialog::reject);
}

namespace {
// The caption of the window that shows a print item, as its title bar reads; the item's own title
// where no such window is on the screen.
QString Window_Caption_Of(Int16 item) {
  const char* name = item == -4 ? "Letter_Frm" : item == -8 ? "X4868_Frm" : item == -2 ? "ES1040_Frm"
                   : item == -7 ? "W4_Form_Frm" : item == 0 ? "Graph_Frm" : nullptr;
  for (QWidget* w : QApplication::allWidgets()) {
    if (item == 89 && w->property("Tag").toString() == "Assets" && !w->windowTitle().isEmpty()) return w->windowTitle();
    if (name && w->objectName() == name && !w->windowTitle().isEmpty()) return w->windowTitle();
  }
  // A worksheet item is named as the active worksheet window's title reads, also while the
  // preview hides the windows (a K-1 listing or a subworksheet has no title of its own number).
  if (item >= 1 && !name && item != 89 && gActiveWindow >= 1 && Slot_In_Use(gActiveWindow))
    if (frmWsTemplate* form = Ws_Form(gActiveWindow); form && !basic::Trim(form->Caption).empty())
      return Q(basic::Trim(form->Caption));
  if (item >= 1 && !name && item != 89)
    for (QWidget* w : QApplication::topLevelWidgets())
      for (QMdiArea* area : w->findChildren<QMdiArea*>())
        if (QMdiSubWindow* sub = area->activeSubWindow(); sub && !sub->windowTitle().isEmpty()) return sub->windowTitle();
  switch (item) {
    case 89: return "Security Transaction Analyzer";
    case -4: return "Client Letter";
    case -8: return "4868 Extension";
    case -2: return "1040-ES Payment Vouchers";
    case -7: return "W-4 Form";
    case 0: return "Graph";
    default: {
      Int16 ws = item;
      return Q(basic::Trim(Ws_Title(ws)));
    }
  }
}
}  // namespace

void Print_Frm::Start_Range() {
  const Int16 item = Print_Dialog_Start_Item();
  QRadioButton* current = Worksheet_Opt[kPrintCurrentWorksheet];
  if (item == kNoPrintDialogItem) {
    current->setEnabled(false);
  } else {
    // The title with its "&" shown, cut to the width the option has.
    QString title = Window_Caption_Of(item);
    title.replace("&", "&&");
    QString caption = QString("C&urrent Worksheet: ") + title;
    const QFontMetrics metrics(current->font());
    constexpr int kWidest = 420;
    while (caption.size() > 20 && metrics.horizontalAdvance(QString(caption).remove('&')) > kWidest) caption.chop(1);
    current->setText(caption);
  }
  // A form window's own Print, and the analyzer, print their item alone.
  const bool alone = gFormPrintFlag || gAnalyzerWindowOpen;
  if (alone && item != kNoPrintDialogItem) gPrintSingleItem = basic::True;
  QRadioButton* on = gPrintSingleItem && current->isEnabled() ? current
                   : gAutoSelectActive && !alone             ? Worksheet_Opt[kPrintAllActive]
                                                              : Worksheet_Opt[kPrintMarked];
  on->setChecked(true);
  if (alone) {
    for (QWidget* w : std::initializer_list<QWidget*>{Worksheet_Opt[kPrintAllActive], Worksheet_Opt[kPrintMarked],
                                                      Save_But, Restore_But, Selected_But, Select_But, Deselect_But})
      w->setEnabled(false);
    Setup_But->setEnabled(!gFormPrintFlag);
    Analyzer_But->setEnabled(!gFormPrintFlag);
  }
  Range_Changed();
}

void Print_Frm::Range_Changed() {
  Int16 range = kPrintMarked;
  for (Int16 k = 0; k < 3; ++k)
    if (Worksheet_Opt[k]->isChecked()) range = k;
  // The range is in force at once, so the worksheet list beside the dialog shows what prints: the
  // item alone, every active item marked afresh, or the marks as the preparer leaves them.
  if (range == kPrintCurrentWorksheet) {
    gPrintSingleItem = basic::True;
    if (!gAnalyzerWindowOpen) gAutoSelectActive = basic::False;
  } else if (range == kPrintAllActive) {
    gPrintSingleItem = basic::False;
    Select_All_Active();
    Rebuild_Worksheet_List();
  } else {
    gPrintSingleItem = basic::False;
    gAutoSelectActive = basic::False;
  }
  // The letter or the graph alone prints to the printer or a PDF, a form window's item alone only
  // to the printer; the other ranges offer every target again.
  const bool special = (gActiveWindow == -4 && gLetterWindowState > 0) || (gActiveWindow == 0 && gGraphWindowState > 0) ||
                       (gActiveWindow == -8 && g4868WindowState > 0) || (gActiveWindow == -2 && g1040esWindowState > 0) ||
                       (gActiveWindow == -7 && gW4WindowState > 0);
  const bool form = gActiveWindow == -8 || gActiveWindow == -2 || gActiveWindow == -7;
  if (special && !gSendingPdf && !gAnalyzerWindowOpen) {
    const bool alone = range == kPrintCurrentWorksheet;
    Int16 target = 0;
    for (Int16 k = 0; k < 5; ++k)
      if (Print_To_Opt[k]->isChecked()) target = k;
    if (alone && ((target >= kPrintToText && target <= kPrintToLotus) || (form && target == kPrintToPdf)))
      Print_To_Opt[kPrintToPrinter]->setChecked(true);
    for (Int16 k = kPrintToText; k <= kPrintToLotus; ++k) Print_To_Opt[k]->setEnabled(!alone);
    if (form) Print_To_Opt[kPrintToPdf]->setEnabled(!alone);
  }
  if (!gFormPrintFlag && !gAnalyzerWindowOpen) {
    Save_But->setEnabled(range != kPrintCurrentWorksheet);
    Restore_But->setEnabled(range != kPrintCurrentWorksheet);
    Select_But->setEnabled(range == kPrintMarked);
    Deselect_But->setEnabled(range == kPrintMarked);
  }
  Apply_Print_Change(isVisible());
}

void Print_Frm::Apply_Print_Change(bool changed) {
  // 1. - 2.
  if (!changed) return;
  Cancel_But->setText("&Close");
  // 3. - 5.
  if (!gPreviewToolbarVisible) return;
  if (open_) repaint();
  Preview_Render_Request();
}

void Print_Frm::Show_Printer_Label() {
  Printer_Lbl->setText(Q(Printer_Label_Text()));
}

Print_Setup_Frm::Print_Setup_Frm(QWidget* owner) : QDialog(owner) {
  setObjectName("Print_Setup_Frm");
  setWindowTitle("Printer Setup");
  auto* layout = new QGridLayout(this);
  auto* name_label = new QLabel("&Name:", this);
  Printer_Cmb = new QComboBox(this);
  Printer_Cmb->setObjectName("Printer_Cmb");
  name_label->setBuddy(Printer_Cmb);
  for (const std::string& name : printer::Printer_Names()) Printer_Cmb->addItem(Q(name));
  auto* paper_label = new QLabel("Si&ze:", this);
  Paper_Cmb = new QComboBox(this);
  Paper_Cmb->setObjectName("Paper_Cmb");
  paper_label->setBuddy(Paper_Cmb);
  auto* orientation = new QGroupBox("Orientation", this);
  auto* o_layout = new QVBoxLayout(orientation);
  Portrait_Opt = new QRadioButton("P&ortrait", orientation);
  Portrait_Opt->setObjectName("Portrait_Opt");
  Landscape_Opt = new QRadioButton("&Landscape", orientation);
  Landscape_Opt->setObjectName("Landscape_Opt");
  o_layout->addWidget(Portrait_Opt);
  o_layout->addWidget(Landscape_Opt);
  OK_But = new QPushButton("OK", this);
  OK_But->setObjectName("OK_But");
  OK_But->setDefault(true);
  Cancel_But = new QPushButton("Cancel", this);
  Cancel_But->setObjectName("Cancel_But");
  Help_But = new QPushButton("&Help", this);
  Help_But->setObjectName("Help_But");
  layout->addWidget(name_label, 0, 0);
  layout->addWidget(Printer_Cmb, 0, 1);
  layout->addWidget(paper_label, 1, 0);
  layout->addWidget(Paper_Cmb, 1, 1);
  layout->addWidget(orientation, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(OK_But);
  buttons->addWidget(Cancel_But);
  buttons->addWidget(Help_But);
  layout->addLayout(buttons, 3, 0, 1, 2);
  const printer::Printer_Object& p = printer::Printer();
  Printer_Cmb->setCurrentText(Q(p.DeviceName()));
  Fill_Papers(p.PaperSize());
  (p.Orientation() == printer::kLandscape ? Landscape_Opt : Portrait_Opt)->setChecked(true);
  connect(Printer_Cmb, &QComboBox::currentTextChanged, this, [this] { Fill_Papers(Paper_Cmb->currentData().toInt()); });
  connect(OK_But, &QPushButton::clicked, this, &QDialog::accept);
  connect(Cancel_But, &QPushButton::clicked, this, &QDialog::reject);
  connect(Help_But, &QPushButton::clicked, this, [] { Common_Dialog_Help(); });
}

void Print_Setup_Frm::Fill_Papers(int keep) {
  const QSignalBlocker block(Paper_Cmb);
  Paper_Cmb->clear();
  for (const printer::Paper_Info& paper : printer::Printer_Papers(Printer_Cmb->currentText().toStdString()))
    Paper_Cmb->addItem(Q(paper.name), paper.code);
  const int at = Paper_Cmb->findData(keep);
  Paper_Cmb->setCurrentIndex(at >= 0 ? at : 0);
}

Printer_Setup_Choice Print_Setup_Frm::Choice() const {
  Printer_Setup_Choice c;
  c.name = Printer_Cmb->currentText().toStdString();
  c.paper = Paper_Cmb->currentData().toInt();
  c.orientation = Landscape_Opt->isChecked() ? printer::kLandscape : printer::kPortrait;
  return c;
}

bool Print_Frm::eventFilter(QObject* watched, QEvent* event) {
  QLineEdit* edit = Copies_Cmb ? Copies_Cmb->lineEdit() : nullptr;
  if (edit && watched == edit && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    if (key->key() == Qt::Key_Backspace || typed.size() != 1 || !typed[0].isPrint()) return false;
    std::string text = edit->text().toStdString();
    int caret = edit->cursorPosition();
    const int selected = edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
    if (!Copies_Key_Press(text, caret, selected, typed[0].toLatin1())) return true;
    if (text != edit->text().toStdString()) {
      edit->setText(Q(text));
      edit->setCursorPosition(caret);
    }
    return false;
  }
  if ((watched == edit || watched == Copies_Cmb) && event->type() == QEvent::FocusOut) {
    // Not while the focus only moves between the box and its own list.
    if (!Copies_Cmb->view()->isVisible()) Copies_Left();
  }
  return QDialog::eventFilter(watched, event);
}

void Print_Frm::Copies_Left() {
  if (copies_checking_) return;
  copies_checking_ = true;
  std::string text = Copies_Cmb->currentText().toStdString();
  bool refused = false;
  const Int16 n = Copies_Lost_Focus(text, refused);
  if (n > 1) Cancel_But->setText("&Close");
  if (n >= 1 && n <= 10) Copies_Cmb->setCurrentIndex(n - 1);
  Copies_Cmb->setEditText(Q(text));
  if (refused) QTimer::singleShot(0, Copies_Cmb, [this] { Copies_Cmb->setFocus(); });
  copies_checking_ = false;
}

bool Print_Frm::Copies_Ok() {
  std::string text = Copies_Cmb->currentText().toStdString();
  if (!Copies_Check(text)) return false;
  if (Copies_Cmb->currentText().toStdString() != text) Copies_Cmb->setEditText(Q(text));
  return true;
}

Print_Request Print_Frm::Request() const {
  Print_Request r;
  for (Int16 k = 0; k < 5; ++k)
    if (Print_To_Opt[k]->isChecked()) r.Target = k;
  for (Int16 k = 0; k < 3; ++k)
    if (Worksheet_Opt[k]->isChecked()) r.Items = k;
  const double copies = basic::Val(Copies_Cmb->currentText().toStdString());
  r.Copies = static_cast<Int16>(copies >= 1 && copies <= 99 ? copies : 1);
  r.Path = gFilePath;
  return r;
}

void Print_Frm::OK_But_Click() {
  // 1.
  if (!Copies_Ok()) return;
  // 2. A preview that renders stops first and prints once it is idle.
  if (gPreviewRendering) {
    gPrintAbort = basic::True;
    gPreviewInterrupted = basic::True;
    gPreviewKeys = "%p";
    return;
  }
  Print_Request request = Request();
  // 5. - 8. A file target asks for its file; Cancel there runs no job.
  if (request.Target != kPrintToPrinter) {
    if (!Choose_Print_File(request.Target, gSendingPdf != 0)) {
      // 13. - 14. No job; the closing rule holds as after one (an earlier job of this opening in
      // which a form did not print left the dialog open for one more OK).
      gFileFormat = 0;
      if (gPrintJobDone && Print_Dialog_Closes()) {
        accept();
        return;
      }
      Apply_Print_Change(gPreviewStale || gPreviewInterrupted || gPrintAbort);
      return;
    }
    request.Path = gFilePath;
  }
  hide();
  // Send mode (the Send As PDF Attachment command, the preview's Send) sends the PDF it wrote.
  const bool send = gSendingPdf && request.Target == kPrintToPdf;
  const Int16 done = Run_Print_Request(request, [this](const std::function<void()>& job) {
    ++gModalCount;
    Printing_Frm box(job, parentWidget());
    box.exec();
    --gModalCount;
  });
  gFileFormat = 0;
  // Sending: the mail hand-off of the utility library opens a new message with the PDF attached
  // (titled by its name alone in an online installation); where the desktop has no mail program it
  // says so itself and the file name is forgotten. A file the job did not write (its path is
  // cleared then) is not sent; the PDF stays where it was saved either way.
  if (send && done && gLastDevError == 0 && !gFilePath.empty()) {
    std::error_code missing;
    if (std::filesystem::exists(gFilePath, missing)) {
      Main_Window_Shell_Widgets* shell = Main_Window_Shell();
      QWidget* owner = shell && shell->Main ? shell->Main : parentWidget();
      if (kvutil32::EmailAttachment(owner, gFilePath, gOnlineMode) != 0)
        gFilePath.clear();
      else
        Offer_Pdf_To_Online_Documents();
    }
  }
  // 14. A job that ran to its end closes the dialog, unless a form of it did not print; one that
  // stopped or never ran (nothing marked, no column fits, Cancel) leaves it open for another try.
  if (done && Print_Dialog_Closes()) {
    accept();
    return;
  }
  show();
  Apply_Print_Change(gPreviewStale || gPreviewInterrupted || gPrintAbort);
}

namespace {
QPointer<Print_Frm> gOpenPrintFrm;

// Whether a widget lies inside one of the given containers.
bool Inside(const QWidget* w, std::initializer_list<const QWidget*> containers) {
  for (; w; w = w->parentWidget())
    for (const QWidget* c : containers)
      if (c && w == c) return true;
  return false;
}

// Whether an action or key belongs to the worksheet list (or to the dialog itself): by its parent
// and by the widgets that show it.
bool Kept_Object(QObject* o, std::initializer_list<const QWidget*> containers) {
  for (QObject* p = o->parent(); p; p = p->parent())
    if (auto* w = qobject_cast<QWidget*>(p)) {
      if (Inside(w, containers)) return true;
      break;
    }
  if (auto* a = qobject_cast<QAction*>(o)) {
    const QList<QObject*> shown_in = a->associatedObjects();
    bool any = false, all_kept = true;
    for (QObject* where : shown_in)
      if (auto* w = qobject_cast<QWidget*>(where)) {
        any = true;
        all_kept = all_kept && Inside(w, containers);
      }
    return any && all_kept;
  }
  return false;
}
}  // namespace

void Print_Frm::Disable_Other_Windows(bool save) {
  if (!save) {
    // The windows and controls first (an enabled menu bar enables its menus' items), then each
    // menu item and key as it was.
    for (auto& [w, enabled] : saved_widgets_)
      if (w) w->setEnabled(enabled);
    for (auto& [a, enabled] : saved_actions_)
      if (a) a->setEnabled(enabled);
    for (auto& [k, enabled] : saved_keys_)
      if (k) k->setEnabled(enabled);
    saved_widgets_.clear();
    saved_actions_.clear();
    saved_keys_.clear();
    return;
  }
  saved_widgets_.clear();
  saved_actions_.clear();
  saved_keys_.clear();
  // Every state is noted before anything is disabled: a disabled menu bar disables its menus,
  // and they their menu items, which must not be noted as the preparer's own.
  const auto note = [this](QWidget* w) {
    if (w) saved_widgets_.emplace_back(w, w->isEnabled());
  };
  Main_Window_Shell_Widgets* shell = Main_Window_Shell();
  QMainWindow* main = shell ? shell->Main : nullptr;
  // The other windows on the screen: the dialog's own and the passing ones (menus, tips) aside.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == this || w == main || !w->isVisible() || isAncestorOf(w)) continue;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) continue;
    note(w);
  }
  if (main) {
    // The main window's controls, but the worksheet list: the panel with its lists, legend and
    // buttons, and the tab strip that holds the list's caption (its tabs are disabled).
    QWidget* list = shell->Select_Ws_Pnl;
    QWidget* strip = shell->Tab_Bar_Sel_Ws_Pnl;
    for (QObject* o : main->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w->isWindow() || w == list) continue;
      if (w == strip) {
        note(shell->Tab_Bar[0]);
        note(shell->Tab_Bar[1]);
        continue;
      }
      note(w);
    }
    // The menu items and keys, which a disabled bar or panel does not stop.
    for (QAction* a : main->findChildren<QAction*>())
      if (!a->isSeparator() && !Kept_Object(a, {list, strip, this})) saved_actions_.emplace_back(a, a->isEnabled());
    for (QShortcut* k : main->findChildren<QShortcut*>())
      if (!Kept_Object(k, {list, strip, this})) saved_keys_.emplace_back(k, k->isEnabled());
  }
  for (auto& [w, enabled] : saved_widgets_) w->setEnabled(false);
  for (auto& [a, enabled] : saved_actions_) a->setEnabled(false);
  for (auto& [k, enabled] : saved_keys_) k->setEnabled(false);
}

void Print_Frm::Center_On_Main_Window() {
  Main_Window_Shell_Widgets* shell = Main_Window_Shell();
  QWidget* main = shell && shell->Main ? shell->Main : parentWidget();
  if (!main) return;
  adjustSize();
  const QRect frame = main->frameGeometry();
  move(frame.center() - QPoint(width() / 2, height() / 2));
}

void Print_Frm::Open_Modeless() {
  open_ = true;
  Disable_Other_Windows(true);
  // What the worksheet list asks of the open dialog while the preparer marks items in it.
  Print_Dialog_Controls& controls = Print_Dialog();
  QPointer<Print_Frm> self(this);
  controls.focused_option = [self]() -> Int16 {
    if (!self) return 0;
    for (Int16 k = 1; k <= 2; ++k)
      if (self->Worksheet_Opt[k]->hasFocus()) return k;
    return 0;
  };
  controls.focus_selected_button = [self] {
    if (self) self->Selected_But->setFocus();
  };
  controls.select_option = [self](Int16 option) {
    if (self && option >= 0 && option <= 2) self->Worksheet_Opt[option]->setChecked(true);
  };
  controls.focus_option = [self](Int16 option) {
    if (self && option >= 0 && option <= 2) self->Worksheet_Opt[option]->setFocus();
  };
  controls.selected_button_caption = [self](const std::string& caption) {
    if (self) self->Selected_But->setText(Q(caption));
  };
  controls.center_on_main_window = [self] {
    if (self) self->Center_On_Main_Window();
  };
  gOpenPrintFrm = this;
  Center_On_Main_Window();
  show();
  raise();
  activateWindow();
  // What the dialog opened on counts as a change when it left the preview stale, or a job or a
  // render was stopped: Cancel reads Close, and a preview on the screen is drawn again.
  Apply_Print_Change(gPrintAbort || gPreviewInterrupted || gPreviewStale);
}

void Print_Frm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    event->accept();
    Help_But->click();
    return;
  }
  if (event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier) {
    Main_Window_Shell_Widgets* shell = Main_Window_Shell();
    if (shell && shell->Select_Ws_Pnl && shell->Select_Ws_Pnl->isVisible()) {
      event->accept();
      QWidget* list = shell->Select_Ws_Tls[std::abs(gSpecMode) & 1];
      if (list && shell->Main) {
        shell->Main->activateWindow();
        list->setFocus();
      }
      return;
    }
  }
  QDialog::keyPressEvent(event);
}

void Print_Frm::done(int result) {
  QDialog::done(result);
  if (open_) Unload();
}

void Print_Frm::Unload() {
  open_ = false;
  // 1.
  Disable_Other_Windows(false);
  Print_Dialog() = Print_Dialog_Controls{};
  gPrintDialogOpen = basic::False;
  // 2. - 3.
  if (!gPreviewToolbarVisible) {
    Int16 all = basic::True;
    Refresh_All_Windows(all);
  } else {
    Preview_Toolbar_State();
    if (gPreviewStale || gPreviewInterrupted || gPrintAbort) Preview_Render_Request();
    if (auto& focus = Preview_Window_Hooks().focus_button) focus(gSendingPdf ? 6 : 4);
  }
  // 4.
  gSendingPdf = basic::False;
  gFormPrintFlag = basic::False;
  if (Main_Window_Shell_Widgets* shell = Main_Window_Shell(); shell && shell->Main) shell->Main->activateWindow();
}

void Show_Print_Frm() {
  if (gPrintDialogOpen) return;
  gPrintDialogOpen = basic::True;
  Main_Window_Shell_Widgets* shell = Main_Window_Shell();
  QWidget* owner = shell && shell->Main ? shell->Main : QApplication::activeWindow();
  Print_Frm* dialog = nullptr;
  try {
    dialog = new Print_Frm(owner);
  } catch (...) {
    // A dialog that could not load is not open.
    gPrintDialogOpen = basic::False;
    gSendingPdf = basic::False;
    throw;
  }
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->Open_Modeless();
}

void Focus_Print_Frm() {
  if (!gPrintDialogOpen || !gOpenPrintFrm) return;
  gOpenPrintFrm->Center_On_Main_Window();
  gOpenPrintFrm->raise();
  gOpenPrintFrm->activateWindow();
  gOpenPrintFrm->setFocus();
}
