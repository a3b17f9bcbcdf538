#include "kvwin/common/Message_Frm.h"
#include "platform/forms/forms_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QInputDialog>
#include <QLineEdit>
#include <QGridLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <new>

#include "kvwin/common/KVHELPER.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/common/Text1252_qt.h"

using basic::Int16;

namespace {

int Text_Width(const QFontMetrics& fm, const std::string& text) { return fm.horizontalAdvance(To_QString(text)); }

// Option controls size to their caption: the text, the check mark or dot, and a margin of V.
int Option_Width(QWidget* w, const QFontMetrics& fm, const std::string& caption, int v) {
  int indicator = w->style()->pixelMetric(QStyle::PM_IndicatorWidth) + w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
  return Text_Width(fm, caption) + indicator + v;
}

}  // namespace

Message_Frm::Message_Frm(QWidget* owner) : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(kProductName);
  setModal(true);

  Message_Txt = new QPlainTextEdit(this);
  Message_Txt->setFrameShape(QFrame::NoFrame);
  Message_Txt->setReadOnly(true);
  Message_Txt->setLineWrapMode(QPlainTextEdit::NoWrap);
  Message_Txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Message_Txt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Message_Txt->setBackgroundRole(QPalette::Button);
  Message_Txt->viewport()->setBackgroundRole(QPalette::Button);
  Message_Txt->setFocusPolicy(Qt::NoFocus);
  // The box is sized to the lines alone: no margin inside the text, or the last line is cut off.
  Message_Txt->document()->setDocumentMargin(0);

  OK_But = new QPushButton(QString::fromLatin1("&OK"), this);
  Close_But = new QPushButton(QString::fromLatin1("&Close"), this);
  Help_But = new QPushButton(QString::fromLatin1("&Help"), this);
  Close_But->hide();
  Help_But->hide();
  for (int i = 0; i < 2; ++i) {
    Session_Chk[i] = new QCheckBox(To_QString(kSessionCaption[i]), this);
    Links_Opt[i] = new QRadioButton(To_QString(kLinksCaption[i]), this);
    Worksheet_Lbl[i] = new QLabel(To_QString(kWorksheetCaption[i]), this);
    Session_Chk[i]->hide();
    Links_Opt[i]->hide();
    Worksheet_Lbl[i]->hide();
  }
  auto* links = new QButtonGroup(this);
  links->addButton(Links_Opt[0], 0);
  links->addButton(Links_Opt[1], 1);
  Worksheet_Lbl[1]->installEventFilter(this);
  Worksheet_Lbl[1]->setCursor(Qt::PointingHandCursor);
  Message_Tmr = new QTimer(this);
  Message_Tmr->setSingleShot(true);

  connect(OK_But, &QPushButton::clicked, this, &Message_Frm::OK_But_Click);
  connect(Close_But, &QPushButton::clicked, this, &Message_Frm::Close_But_Click);
  connect(Help_But, &QPushButton::clicked, this, &Message_Frm::Help_But_Click);
  connect(Message_Tmr, &QTimer::timeout, this, &Message_Frm::Message_Tmr_Timer);
  connect(Session_Chk[0], &QCheckBox::clicked, this, [this] { Session_Chk_Click(0); });
  connect(Session_Chk[1], &QCheckBox::clicked, this, [this] { Session_Chk_Click(1); });

  Load();
}

QPushButton* Message_Frm::Button(Box_Button id) const {
  return id == bbOK ? OK_But : (id == bbClose ? Close_But : Help_But);
}

void Message_Frm::Load() {
  Busy_Cursor_On();
  gMessageAnswer = ansNone;
  plan_ = Plan_Message_Box();

  // The system's message font for every control.
  QFont font = QApplication::font("QMessageBox");
  setFont(font);
  const QFontMetrics fm(font);
  const int v = std::max(1, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  const int h = v;
  const int control_h = fm.height() + h;
  const int standard_w = Text_Width(fm, "Cancel") + v;

  QScreen* screen = parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  const int monitor_w = screen ? screen->geometry().width() : 1024;
  const int monitor_h = screen ? screen->availableGeometry().height() : 768;

  // Captions of the controls the kind uses.
  QWidget* option[2] = {nullptr, nullptr};
  if (plan_.kind == bkDontRepeat) {
    option[0] = Session_Chk[0];
    option[1] = Session_Chk[1];
  } else if (plan_.kind == bkLinks) {
    option[0] = Links_Opt[0];
    option[1] = Links_Opt[1];
  } else if (plan_.kind == bkGoToWorksheet) {
    option[0] = Worksheet_Lbl[0];
    option[1] = Worksheet_Lbl[1];
  }
  int option_w[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    if (!option[i]) continue;
    QString caption = To_QString(plan_.option_caption[i]);
    if (auto* c = qobject_cast<QCheckBox*>(option[i])) c->setText(caption);
    if (auto* r = qobject_cast<QRadioButton*>(option[i])) r->setText(caption);
    if (auto* l = qobject_cast<QLabel*>(option[i])) l->setText(caption);
    option_w[i] = plan_.kind == bkGoToWorksheet ? Text_Width(fm, plan_.option_caption[i]) + v
                                               : Option_Width(option[i], fm, plan_.option_caption[i], v);
  }
  if (plan_.kind == bkLinks && plan_.option_selected >= 0) Links_Opt[plan_.option_selected]->setChecked(true);
  if (plan_.kind == bkGoToWorksheet) {
    QFont underlined = font;
    underlined.setUnderline(true);
    Worksheet_Lbl[1]->setFont(underlined);
    QPalette p = Worksheet_Lbl[1]->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Worksheet_Lbl[1]->setPalette(p);
  }
  std::string session_caption = plan_.session_check_visible ? plan_.session_check_caption : plan_.option_caption[0];
  if (plan_.session_check_visible) Session_Chk[0]->setText(To_QString(plan_.session_check_caption));

  // The text, wrapped at 60 % of the monitor less the margins.
  std::vector<std::string> lines;
  if (!plan_.body.empty()) {
    long limit = static_cast<long>(0.6 * monitor_w - 3 * v + 0.5);
    lines = Wrap_Text_Lines(plan_.body, limit, [&](const std::string& s) { return static_cast<long>(Text_Width(fm, s)); });
  }
  setWindowTitle(To_QString(plan_.caption));
  QStringList text;
  int widest = 0;
  for (const auto& l : lines) {
    text << To_QString(l);
    widest = std::max(widest, Text_Width(fm, l));
  }
  Message_Txt->setPlainText(text.join('\n'));
  const int text_h = static_cast<int>(lines.size()) * fm.lineSpacing();

  // Width.
  int sw = std::max(Text_Width(fm, plan_.caption), widest) + 3 * v;
  // The title shows whole in the window manager's title bar, beside the window's buttons.
  sw = std::max(sw, forms::Title_Bar_Width(*this, To_QString(plan_.caption)));
  if (plan_.kind == bkGoToWorksheet) {
    sw = std::max({sw, option_w[0] + v, option_w[1] + v});
    if (plan_.go_to_worksheet > 0) sw = std::max(sw, Option_Width(Session_Chk[0], fm, plan_.session_check_caption, v) + 3 * v);
  } else if (plan_.kind != bkPlain) {
    sw = std::max({sw, option_w[0] + 3 * v, option_w[1] + 3 * v});
  }

  // Buttons: their widths.
  int button_w = standard_w;
  if (plan_.layout == blPair && plan_.button_width_text != "Cancel") button_w = Text_Width(fm, plan_.button_width_text) + v;
  for (auto* b : {OK_But, Close_But, Help_But}) b->resize(button_w, control_h);
  for (const auto& b : plan_.buttons) {
    QPushButton* w = Button(b.id);
    w->setText(To_QString(b.caption));
    if (plan_.width_from_caption) w->resize(Text_Width(fm, b.caption) + v, control_h);
  }
  const int ok_h = control_h;
  const int row_h = control_h + h;
  const int rows = plan_.option_rows;

  // Height.
  int text_block = text_h + 2 * h;
  int option_block = 0;
  if (plan_.kind != bkPlain) option_block = rows * row_h + ok_h + h;
  else if (gBoxType == 0) option_block = ok_h + h;
  if (plan_.kind != bkPlain && 3 * (OK_But->width() + v) > sw) sw = 3 * (OK_But->width() + v);
  int sh = text_block + option_block;
  bool limited = sh > monitor_h;
  if (limited) sh = monitor_h;
  Message_Txt->setVerticalScrollBarPolicy(limited ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setFixedSize(sw, sh);

  if (plan_.body.empty()) Message_Txt->hide();
  else Message_Txt->setGeometry(v, h, sw - 2 * v, sh - 2 * h - option_block);

  // Auto-close.
  if (plan_.timer_ms > 0) {
    Message_Tmr->setInterval(plan_.timer_ms);
    Message_Tmr->start();
  }

  // Buttons and option controls.
  const int button_top = sh - ok_h - h;
  for (const auto& b : plan_.buttons) Button(b.id)->setVisible(true);
  if (plan_.layout == blNone) {
    OK_But->move(sw, sh);  // outside the visible area: still the default and the cancel button
  } else if (plan_.kind == bkPlain) {
    OK_But->move((sw - OK_But->width()) / 2, button_top);
  } else {
    int top0 = sh - rows * row_h - ok_h - h;
    for (int i = 0; i < 2; ++i)
      if (option[i]) option[i]->resize(option_w[i], control_h);
    if (plan_.kind == bkGoToWorksheet) option[0]->move(v, top0);
    else option[0]->move((sw - option_w[0]) / 2, top0);
    int top1 = sh - row_h - ok_h - h;
    if (plan_.kind == bkGoToWorksheet) {
      option[1]->move(option[0]->x() + option_w[0] - v, top0);
      if (plan_.session_check_visible) {
        int w = Option_Width(Session_Chk[0], fm, session_caption, v);
        Session_Chk[0]->resize(w, control_h);
        Session_Chk[0]->move((sw - w) / 2, top1);
        Session_Chk[0]->show();
      }
    } else {
      option[1]->move(option[0]->x(), top1);
    }
    for (int i = 0; i < 2; ++i)
      if (option[i]) option[i]->setVisible(plan_.option_visible[i]);
    if (plan_.kind == bkDontRepeat && plan_.option_visible[0] && !plan_.option_visible[1]) {
      // One check box only: centred on its own caption.
      int w = Option_Width(Session_Chk[0], fm, plan_.option_caption[0], v);
      Session_Chk[0]->resize(w, control_h);
      Session_Chk[0]->move((sw - w) / 2, top0);
    }
    // Command buttons.
    const int w = plan_.buttons.empty() ? 0 : Button(plan_.buttons.front().id)->width();
    int left = 0;
    switch (plan_.layout) {
      case blPair: left = ((sw - 2 * w) - v / 2) / 2; break;
      case blTriple: left = (sw - 3 * w - v) / 2; break;
      case blPairRemap: left = (sw - 2 * w - v) / 2; break;
      default: left = (sw - w) / 2; break;
    }
    for (const auto& b : plan_.buttons) {
      QPushButton* btn = Button(b.id);
      btn->move(left, button_top);
      left += btn->width() + v / 2;
    }
  }
  if (plan_.kind == bkGoToWorksheet) OK_But->hide();
  for (auto* b : {OK_But, Close_But, Help_But}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  Button(plan_.default_button)->setDefault(true);
  if (plan_.help_context) setProperty("helpContext", static_cast<int>(plan_.help_context));
  Busy_Cursor_Off();
  Note_Hourglass();
}

// While the box is up the pointer is the default one; an hourglass that was showing comes back
// when the box closes. A box that closes itself leaves the pointer alone.
void Message_Frm::Note_Hourglass() {
  restore_hourglass_ = false;
  if (!Message_Tmr->isActive() && Mouse_Pointer() == kPointerHourglass) {
    restore_hourglass_ = true;
    Set_Mouse_Pointer(kPointerDefault);
  }
}

void Message_Frm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!restore_hourglass_) Note_Hourglass();
  Button(plan_.default_button)->setFocus();
}

void Message_Frm::Unload_With(Int16 answer) {
  if (unloaded_) return;
  unloaded_ = true;
  Message_Tmr->stop();
  Box_Choices choices;
  choices.session_checked[0] = Session_Chk[0]->isChecked();
  choices.session_checked[1] = Session_Chk[1]->isChecked();
  choices.option_selected = Links_Opt[0]->isChecked() ? 0 : (Links_Opt[1]->isChecked() ? 1 : -1);
  choices.worksheet_clicked = worksheet_clicked_;
  Finish_Message_Box(plan_, answer, choices);
  if (restore_hourglass_) Set_Mouse_Pointer(kPointerHourglass);
  QDialog::done(0);
}

void Message_Frm::OK_But_Click() { Unload_With(ansOK); }
void Message_Frm::Close_But_Click() { Unload_With(ansCancel); }
void Message_Frm::Message_Tmr_Timer() { Unload_With(ansNone); }

void Message_Frm::Help_But_Click() {
  auto& ui = Message_Ui_Hooks();
  if (ui.show_help) ui.show_help(plan_.help_context);
}

void Message_Frm::Worksheet_Lbl_Click() {
  worksheet_clicked_ = true;
  Unload_With(ansNone);
}

void Message_Frm::Session_Chk_Click(int index) {
  if (Session_Chk[index]->isChecked()) Session_Chk[1 - index]->setChecked(false);
}

bool Message_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Worksheet_Lbl[1] && event->type() == QEvent::MouseButtonRelease) {
    Worksheet_Lbl_Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

namespace {

// The access letter of a caption ("&No" -> n), none without one.
QChar Access_Letter(const QString& caption) {
  for (int i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QChar('&')) continue;
    if (caption[i + 1] != QChar('&')) return caption[i + 1].toLower();
    ++i;  // "&&" is an ampersand
  }
  return QChar();
}

}  // namespace

// The box takes no typed text: a letter typed without Alt acts as its access key, as in any dialog
// box. It presses the button whose caption marks it, or ticks (or chooses) that check box or option.
void Message_Frm::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers held = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  const QString typed = event->text();
  if (held == Qt::NoModifier && typed.size() == 1 && typed[0].isLetterOrNumber()) {
    const QChar letter = typed[0].toLower();
    QAbstractButton* const controls[] = {OK_But,         Close_But,      Help_But,    Session_Chk[0],
                                         Session_Chk[1], Links_Opt[0],   Links_Opt[1]};
    for (QAbstractButton* b : controls) {
      if (!b->isVisible() || !b->isEnabled() || Access_Letter(b->text()) != letter) continue;
      if (!qobject_cast<QPushButton*>(b)) b->setFocus();
      b->click();
      event->accept();
      return;
    }
  }
  QDialog::keyPressEvent(event);
}

// Esc presses the cancel button.
void Message_Frm::reject() { Button(plan_.cancel_button)->click(); }

// The close box acts as the Close button while one is shown; otherwise the box closes with the
// answer it has.
void Message_Frm::closeEvent(QCloseEvent* event) {
  if (!unloaded_) Unload_With(Close_But->isVisible() ? static_cast<Int16>(ansCancel) : gMessageAnswer);
  event->accept();
}

// ---- the window side of messages ------------------------------------------------------------

namespace {

// The standard box's text on the lines Message_Line_Breaks chooses (a file path whole on its line
// where it fits), drawn from the message's own text: the box's text stays the message's. The
// lines are also its "lines" property.
class Box_Text_Lines : public QWidget {
 public:
  Box_Text_Lines(const QString& text, const QFont& font, int width, QWidget* parent)
      : QWidget(parent) {
    setObjectName("Message_Lines");
    setFont(font);
    const QFontMetrics fm(font);
    // One byte a character, so that the lines' offsets are the text's (a character beyond Latin-1
    // is measured as a "?").
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) bytes += c.unicode() < 0x100 ? static_cast<char>(c.unicode()) : '?';
    int widest = 0;
    QStringList shown;
    for (const Text_Line& l : Message_Line_Breaks(bytes, width, [&](const std::string& s) {
           return static_cast<long>(fm.horizontalAdvance(QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()))));
         })) {
      const QString line = text.mid(static_cast<qsizetype>(l.start), static_cast<qsizetype>(l.length));
      lines_.push_back(line);
      shown << line;
      widest = std::max(widest, fm.horizontalAdvance(line));
    }
    setProperty("lines", shown);
    size_ = QSize(widest + 1, static_cast<int>(lines_.size()) * fm.lineSpacing());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override { return size_; }
  QSize minimumSizeHint() const override { return size_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(font());
    int y = fm.ascent();
    for (const QString& line : lines_) {
      p.drawText(0, y, line);
      y += fm.lineSpacing();
    }
  }

 private:
  std::vector<QString> lines_;
  QSize size_;
};

// Puts the box's text on the lines of Box_Text_Lines, in the place of the box's own label, whose
// line breaking breaks a path after its first "/".
void Lay_Out_Box_Text(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  auto* label = box.findChild<QLabel*>("qt_msgbox_label");
  if (!grid || !label) return;
  const int at = grid->indexOf(label);
  if (at < 0) return;
  int row = 0, column = 0, rows = 1, columns = 1;
  grid->getItemPosition(at, &row, &column, &rows, &columns);
  // As wide as the box's own text would be: half the screen, at most 500 pixels, for the box.
  const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
  const int screen_w = screen ? screen->availableGeometry().width() : 1024;
  int beside = 0;
  if (auto* icon = box.findChild<QLabel*>("qt_msgboxex_icon_label"); icon && !icon->pixmap().isNull())
    beside = icon->sizeHint().width() + std::max(grid->horizontalSpacing(), 0) * 2;
  const QMargins m = grid->contentsMargins();
  const int width = std::max(std::min(screen_w / 2, 500) - beside - m.left() - m.right(), 80);
  auto* lines = new Box_Text_Lines(label->text(), label->font(), width, &box);
  label->hide();
  grid->addWidget(lines, row, column, rows, columns, Qt::AlignTop | Qt::AlignLeft);
}

Int16 Standard_Box(const std::string& text, const std::string& title, basic::Int32 style) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(To_QString(title));
  box.setText(To_QString(basic::Replace(text, "\r\n", "\n")));
  switch (style & 0x70) {
    case mbCritical: box.setIcon(QMessageBox::Critical); break;
    case mbQuestion: box.setIcon(QMessageBox::Question); break;
    case mbExclamation: box.setIcon(QMessageBox::Warning); break;
    case mbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct Choice { QMessageBox::StandardButton button; Int16 answer; };
  std::vector<Choice> set;
  switch (style & 7) {
    case mbOKCancel: set = {{QMessageBox::Ok, ansOK}, {QMessageBox::Cancel, ansCancel}}; break;
    case mbAbortRetryIgnore: set = {{QMessageBox::Abort, ansAbort}, {QMessageBox::Retry, ansRetry}, {QMessageBox::Ignore, ansIgnore}}; break;
    case mbYesNoCancel: set = {{QMessageBox::Yes, ansYes}, {QMessageBox::No, ansNo}, {QMessageBox::Cancel, ansCancel}}; break;
    case mbYesNo: set = {{QMessageBox::Yes, ansYes}, {QMessageBox::No, ansNo}}; break;
    case mbRetryCancel: set = {{QMessageBox::Retry, ansRetry}, {QMessageBox::Cancel, ansCancel}}; break;
    default: set = {{QMessageBox::Ok, ansOK}}; break;
  }
  for (const auto& c : set) box.addButton(c.button);
  // A short text leaves the box narrow: it stays wide enough for its whole title.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(forms::Title_Bar_Width(box, box.windowTitle()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  Lay_Out_Box_Text(box);
  size_t def = (style & mbDefaultButton3) ? 2 : ((style & mbDefaultButton2) ? 1 : 0);
  if (def < set.size()) box.setDefaultButton(set[def].button);
  int pressed = box.exec();
  for (const auto& c : set)
    if (pressed == c.button) return c.answer;
  return ansNone;
}

}  // namespace

void Install_Message_Windows() {
  auto& ui = Message_Ui_Hooks();
  ui.standard_box = Standard_Box;
  ui.input_box = [](const std::string& prompt, const std::string& title, const std::string& text) {
    bool ok = false;
    const QString typed = QInputDialog::getText(QApplication::activeWindow(), To_QString(title), To_QString(prompt),
                                                QLineEdit::Normal, To_QString(text), &ok);
    return ok ? From_QString(typed) : std::string();
  };
  ui.message_window = [](bool modal) {
    Message_Frm* frm = nullptr;
    try {
      frm = new Message_Frm(QApplication::activeWindow());
    } catch (const std::bad_alloc&) {
      basic::Raise(basic::errOutOfMemory);
    }
    if (modal) {
      frm->exec();
      delete frm;
    } else {
      frm->setAttribute(Qt::WA_DeleteOnClose);
      frm->show();
    }
  };
  ui.refocus_active_control = [] {
    if (QWidget* w = QApplication::activeWindow())
      if (QWidget* f = w->focusWidget()) f->setFocus();
  };
  ui.do_events = [] { QCoreApplication::processEvents(); };
  // The application-wide pointer and the beep are Install_Qt_Pointer_And_Beep's.
}
