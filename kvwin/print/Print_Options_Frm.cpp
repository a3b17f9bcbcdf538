// The Page Setup dialog (what a printout holds, the printer font, the margins and the header and
// footer) and the header and footer dialog.
#include "kvwin/print/Print_Options_Frm.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/print/KVPRTSTYLE.h"
#include "kvwin/startup/KVFONTDLG.h"
#include "kvwin/startup/KVFONTDLG_qt.h"
#include "kvwin/worksheet/KVELIMCASES.h"
#include "kvwin/startup/KVSTART.h"
#include "platform/forms/forms.h"
#include "kvwin/print/KVMODAL_qt.h"
#include "kvwin/print/KVPRINTCMD.h"
#include "kvwin/print/KVTWIPS_qt.h"
#include "kvwin/print/KVPRTSET.h"
#include "platform/printer/printer.h"

using basic::Int16;

namespace {
// The help topics of Page Setup and of its header and footer dialog.
constexpr Int16 kPageSetupHelpContext = 12136;
constexpr Int16 kHeaderFooterHelpContext = 12137;
// Pixels of a twip in the dialog being built.
double mTwipsScale = 1.0 / 15;
int Px(double twips) { return Twips_Px(twips, mTwipsScale); }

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
  mTwipsScale = Twips_Scale(this);
  // The controls at their places in twips; a frame's boxes relative to their frame. A caption
  // wider than its box in this font widens the box (and the dialog), never clipping the text.
  auto* print_box = new QGroupBox("&Print", this);
  print_box->setObjectName("Print_Fra");
  print_box->setGeometry(Px(240), Px(240), Px(2055), Px(3360));
  auto* dont_box = new QGroupBox("Don'&t Print", this);
  dont_box->setObjectName("Dont_Fra");
  dont_box->setGeometry(Px(240), Px(3840), Px(2055), Px(1440));
  struct Box_Place {
    const char* name;
    int top, width;
  };
  static const Box_Place kPlaces[kPageSetupBoxes] = {
      {"Filename_Chk", 360, 975},        {"Underline_Chk", 840, 1095},     {"Notes_Chk", 1320, 735},
      {"Custom_Chk", 1800, 1695},        {"Contents_Chk", 2280, 1575},     {"Index_Chk", 2760, 735},
      {"Empty_Rows_Chk", 360, 1215},     {"Empty_Ws_Chk", 840, 1695},      {"Separate_Page_Chk", 5520, 2055},
      {"Default_HdrFtr_Chk", 6000, 3975}};
  for (int k = 0; k < kPageSetupBoxes; ++k) {
    QWidget* parent = k < 6 ? static_cast<QWidget*>(print_box) : k < 8 ? static_cast<QWidget*>(dont_box) : this;
    Box[k] = new QCheckBox(kBoxCaptions[k], parent);
    Box[k]->setObjectName(kPlaces[k].name);
    const int width = std::max(Px(kPlaces[k].width), Box[k]->sizeHint().width());
    Box[k]->setGeometry(Px(240), Px(kPlaces[k].top), width, std::max(Px(255), Box[k]->sizeHint().height()));
  }
  const auto buttons = [this](const char* caption, const char* name, int top) {
    return Twips_Button(this, mTwipsScale, caption, name, 2520, top, 1575);
  };
  OK_But = buttons("&OK", "OK_But", 240);
  OK_But->setDefault(true);
  Cancel_But = buttons("&Cancel", "Cancel_But", 900);
  Help_But = buttons("&Help", "Help_But", 1560);
  Fonts_But = buttons("&Font...", "Fonts_But", 2220);
  Margins_But = buttons("&Margins...", "Margins_But", 2880);
  Choose_Columns_But = buttons("Co&lumns...", "Choose_Columns_But", 3540);
  Head_Foot_But = buttons("Hea&der && Footer...", "Head_Foot_But", 4200);
  Style_But = buttons("St&yle...", "Style_But", 4860);
  Default_But = buttons("&Save as Default", "Default_But", 5520);
  // A frame as wide as its widest box and the buttons right of the frames and of the box beside
  // them, each as wide as its widest caption: no caption runs into a frame or a button.
  int frame_width = Px(2055);
  for (QGroupBox* frame : {print_box, dont_box}) {
    frame_width = std::max(frame_width, frame->childrenRect().right() + Px(120));
    frame_width = std::max(frame_width, frame->fontMetrics().horizontalAdvance(frame->title()) + Px(240));
  }
  for (QGroupBox* frame : {print_box, dont_box}) frame->resize(frame_width, frame->height());
  int button_width = Px(1575);
  for (QPushButton* b : {OK_But, Cancel_But, Help_But, Fonts_But, Margins_But, Choose_Columns_But, Head_Foot_But,
                         Style_But, Default_But})
    button_width = std::max(button_width, b->sizeHint().width());
  const int button_left = std::max({Px(2520), print_box->geometry().right() + Px(225), Box[8]->geometry().right() + Px(225)});
  for (QPushButton* b : {OK_But, Cancel_But, Help_But, Fonts_But, Margins_But, Choose_Columns_But, Head_Foot_But,
                         Style_But, Default_But})
    b->setGeometry(button_left, b->y(), button_width, b->height());
  Fit_Twips_Dialog(this, mTwipsScale);

  // 3. The boxes; 4. the columns are chosen only outside a multi-nonresident analysis.
  const Page_Setup_Values v = Page_Setup_From_Settings();
  for (int k = 0; k < kPageSetupBoxes; ++k) Box[k]->setChecked(v.Box[k] != 0);
  Choose_Columns_But->setEnabled(!gMultiNonresident);
  Busy_Cursor_Off();

  // Every button's handler is an entry of the program: a run-time error in it is reported there and
  // the dialog goes on. A dialog opened from a button that runs out of memory as it loads is told
  // with message 609; one that unloaded itself while loading (error 364) is no error.
  connect(OK_But, &QPushButton::clicked, this, [this] { Guard_Entry([this] { OK_But_Click(); }); });
  connect(Cancel_But, &QPushButton::clicked, this, &Print_Options_Frm::reject);
  connect(Default_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      saving_ = true;
      struct Done {
        bool& saving;
        ~Done() { saving = false; }
      } done{saving_};
      OK_But_Click();
      Save_Page_Setup_Default(Values());
      Unload();
      accept();
    });
  });
  connect(Help_But, &QPushButton::clicked, this, [] { Guard_Entry([] { Show_Help_Topic(kPageSetupHelpContext); }); });
  connect(Margins_But, &QPushButton::clicked, this, [] { Guard_Entry([] { Show_Margins_Dialog(); }); });
  // The dialog that could not be shown leaves no modal window counted.
  const auto modal = [](const std::function<void()>& show) {
    Guard_Entry([&show] {
      Out_Of_Memory_Told([&show] {
        ++gModalCount;
        struct Lower {
          ~Lower() { --gModalCount; }
        } lower;
        show();
      });
    });
  };
  connect(Head_Foot_But, &QPushButton::clicked, this, [this, modal] { modal([this] { Show_Header_Footer_Frm(this, Box[9]); }); });
  // The column chooser in its print mode: no other mode flag is set.
  connect(Choose_Columns_But, &QPushButton::clicked, this,
          [modal] { modal([] { Show_Column_Chooser(Chooser_Count::By_Caller); }); });
  connect(Style_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      Show_Print_Style_Dialog();
      // The dialog's own boxes, not yet applied, ask for contents or an index.
      Page_Numbers_For_Contents(basic::Bool(Box[4]->isChecked()), basic::Bool(Box[5]->isChecked()));
    });
  });
  connect(Fonts_But, &QPushButton::clicked, this, [this] {
    Guard_Entry([this] {
      gFontDialogKind = 2;
      struct Done {
        ~Done() { gFontDialogKind = 0; }
      } done;
      Choose_Font(this);
    });
    Fonts_But->setFocus();
  });
}

Print_Options_Frm::~Print_Options_Frm() {
  if (!unloaded_) Guard_Entry([this] { Unload(); });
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
  // The dialog counts as closed also when the page-number notice fails.
  struct Closed {
    ~Closed() { gPageSetupOpen = basic::False; }
  } closed;
  Page_Numbers_For_Contents(gPrintContents(0), gPrintIndex(0));
}

Page_Setup_Values Print_Options_Frm::Values() const {
  Page_Setup_Values v;
  for (int k = 0; k < kPageSetupBoxes; ++k) v.Box[k] = basic::Bool(Box[k]->isChecked());
  return v;
}

void Print_Options_Frm::reject() {
  if (!unloaded_) {
    Guard_Entry([this] {
      const Page_Setup_Values now = Page_Setup_From_Settings();
      const Page_Setup_Values v = Values();
      for (int k = 0; k < kPageSetupBoxes; ++k) {
        if (now.Box[k] != v.Box[k]) {
          Show_Message(666, "^1page setup");
          break;
        }
      }
    });
    Guard_Entry([this] { Unload(); });
  }
  QDialog::reject();
}

namespace {
// Twips on the dialog's pixels: 15 twips a pixel on a 96-dpi screen, widened when the dialog's font
// is larger than the face the places were made for.
double gTwipsScale = 1.0;
int Px(int twips) { return static_cast<int>(twips * gTwipsScale / 15); }
QRect Twips(int left, int top, int width, int height) { return QRect(Px(left), Px(top), Px(width), Px(height)); }
constexpr int kHeaderFooterChars = 4096;
}  // namespace

Header_Footer_Frm::Header_Footer_Frm(QWidget* owner, QCheckBox* default_box) : QDialog(owner), default_box_(default_box) {
  setObjectName("Header_Footer_Frm");
  setWindowTitle("Header & Footer Lines");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  {
    // The widest button of the places, 1335 twips, holds its caption in this font.
    const QPushButton probe("&Restore Default");
    gTwipsScale = std::max(1.0, probe.sizeHint().width() * 15.0 / 1335);
  }
  setFixedSize(Px(6255), Px(4455));
  // 1.
  Busy_Cursor_On();
  Client_Name_Lbl = new QLabel("Client &Name:", this);
  Client_Name_Lbl->move(Px(240), Px(240));
  Client_Name_Txt = new QLineEdit(this);
  Client_Name_Txt->setObjectName("Client_Name_Txt");
  Client_Name_Txt->setMaxLength(80);
  Client_Name_Txt->setGeometry(Twips(360, 480, 5655, 285));
  Label1 = new QLabel("&Header Text:", this);
  Label1->move(Px(240), Px(960));
  hdrText = new QPlainTextEdit(this);
  hdrText->setObjectName("hdrText");
  hdrText->setGeometry(Twips(360, 1200, 5655, 1005));
  Label2 = new QLabel("&Footer Text:", this);
  Label2->move(Px(240), Px(2400));
  ftrText = new QPlainTextEdit(this);
  ftrText->setObjectName("ftrText");
  ftrText->setGeometry(Twips(360, 2640, 5655, 1005));
  Client_Name_Lbl->setBuddy(Client_Name_Txt);
  Label1->setBuddy(hdrText);
  Label2->setBuddy(ftrText);
  for (QLabel* l : {Client_Name_Lbl, Label1, Label2}) l->adjustSize();
  for (QPlainTextEdit* e : {hdrText, ftrText}) {
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setTabChangesFocus(true);
    // At most 4096 characters as the plan keeps the text: a line break counts as its CR LF.
    connect(e, &QPlainTextEdit::textChanged, this, [e] {
      const QString t = e->toPlainText();
      int used = 0;
      qsizetype keep = 0;
      for (; keep < t.size(); ++keep) {
        used += t[keep] == QLatin1Char('\n') ? 2 : 1;
        if (used > kHeaderFooterChars) break;
      }
      if (keep == t.size()) return;
      QSignalBlocker block(e);
      e->setPlainText(t.left(keep));
      e->moveCursor(QTextCursor::End);
    });
  }
  // The buttons along the bottom; none is the default button, so Enter in the text boxes starts a
  // new line.
  const auto button = [this](const char* caption, const char* name, int left, int width) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setGeometry(Twips(left, 3840, width, 375));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
  };
  OK_But = button("&OK", "OK_But", 240, 735);
  Cancel = button("&Cancel", "Cancel", 1200, 735);
  Help_But = button("&Help", "Help_But", 2160, 735);
  Save_But = button("&Save as Default", "Save_But", 3120, 1335);
  Restore_But = button("&Restore Default", "Restore_But", 4680, 1335);
  for (QWidget* w : std::initializer_list<QWidget*>{Client_Name_Txt, hdrText, ftrText}) w->installEventFilter(this);
  // 2. - 3.
  Show_Texts(Header_Footer_On_Load(Use_Default()));
  // 4.
  Busy_Cursor_Off();
  connect(OK_But, &QPushButton::clicked, this, [this] { OK_But_Click(); });
  connect(Cancel, &QPushButton::clicked, this, &Header_Footer_Frm::reject);
  connect(Save_But, &QPushButton::clicked, this, [this] { Save_But_Click(); });
  connect(Restore_But, &QPushButton::clicked, this, [this] { Restore_But_Click(); });
  connect(Help_But, &QPushButton::clicked, this, [] { Show_Help_Topic(kHeaderFooterHelpContext); });
}

void Header_Footer_Frm::Show_Texts(const Header_Footer_Texts& texts) {
  Client_Name_Txt->setText(QString::fromStdString(texts.client_name));
  hdrText->setPlainText(Plain_Text(texts.header));
  ftrText->setPlainText(Plain_Text(texts.footer));
}

Header_Footer_Texts Header_Footer_Frm::Texts() const {
  return {Client_Name_Txt->text().toStdString(), Crlf_Text(hdrText), Crlf_Text(ftrText)};
}

bool Header_Footer_Frm::Use_Default() const { return default_box_ && default_box_->isChecked(); }
void Header_Footer_Frm::Set_Use_Default(bool on) {
  if (default_box_) default_box_->setChecked(on);
}

void Header_Footer_Frm::OK_But_Click() {
  bool use_default = Use_Default();
  Header_Footer_Ok(Texts(), use_default);
  Set_Use_Default(use_default);
  // 5.
  if (saving_) return;
  unloaded_ = true;
  accept();
}

void Header_Footer_Frm::Save_But_Click() {
  saving_ = true;
  bool use_default = Use_Default();
  Header_Footer_Save(Texts(), use_default);
  Set_Use_Default(use_default);
  unloaded_ = true;
  accept();
  saving_ = false;
}

void Header_Footer_Frm::Restore_But_Click() {
  Header_Footer_Texts texts = Texts();
  Header_Footer_Restore(texts);
  hdrText->setPlainText(Plain_Text(texts.header));
  ftrText->setPlainText(Plain_Text(texts.footer));
}

void Header_Footer_Frm::reject() {
  if (!unloaded_) {
    unloaded_ = true;
    Header_Footer_Cancel(Texts());
  }
  QDialog::reject();
}

bool Header_Footer_Frm::eventFilter(QObject* watched, QEvent* event) {
  // A box that gets the focus has its whole text selected.
  if (event->type() == QEvent::FocusIn) {
    if (watched == Client_Name_Txt) QTimer::singleShot(0, Client_Name_Txt, &QLineEdit::selectAll);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(watched)) QTimer::singleShot(0, e, &QPlainTextEdit::selectAll);
  }
  // The client name's Down and Enter go on to the header, its Up to Restore Default.
  if (watched == Client_Name_Txt && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
      hdrText->setFocus();
      return true;
    }
    if (key == Qt::Key_Up) {
      Restore_But->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Show_Header_Footer_Frm(QWidget* owner, QCheckBox* default_box) {
  const Active_Window_Kept kept;
  Header_Footer_Frm dialog(owner ? owner : QApplication::activeWindow(), default_box);
  dialog.exec();
}

// A dialog that cannot be made for want of memory is told with message 609 and leaves the program
// as it was; any other failure goes to the error report.
void Show_Print_Options_Frm() {
  Guard_Entry([] {
    Out_Of_Memory_Told([] {
      // A dialog that failed while it loaded is closed as Cancel closes it.
      struct Closed {
        ~Closed() { gPageSetupOpen = basic::False; }
      } closed;
      Show_Modal_Dialog<Print_Options_Frm>();
    });
  });
}
