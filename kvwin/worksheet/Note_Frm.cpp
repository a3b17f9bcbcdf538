// The note editor window; its rules are KVNOTEED's.

#include "kvwin/worksheet/Note_Frm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "kvwin/common/Help_Button_qt.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "platform/forms/forms.h"
#include "kvwin/startup/KVSTART.h"

namespace {
// The help topic of the note editor.
constexpr basic::Int16 kNoteHelpTopic = 12953;
}  // namespace

namespace {
int Px(double twips) { return static_cast<int>(twips / 15 + 0.5); }

// Note texts keep their line breaks as CR LF; the editor shows them as line feeds.
QString Shown(std::string text) {
  for (size_t p; (p = text.find("\r\n")) != std::string::npos;) text.replace(p, 2, "\n");
  return To_QString(text);
}
std::string Stored(const QString& shown) {
  std::string text = From_QString(shown);
  for (size_t p = 0; (p = text.find('\n', p)) != std::string::npos; p += 2) text.replace(p, 1, "\r\n");
  return text;
}
}  // namespace

Note_Frm::Note_Frm(QWidget* owner) : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Load_Note_Dialog(form_);
  setWindowTitle(To_QString(form_.caption));
  Note_Lbl = new QLabel(To_QString(form_.label).replace("&&", "&"), this);
  Note_Lbl->setTextFormat(Qt::PlainText);
  Note_Lbl->setGeometry(Px(240), Px(240), Px(7935), Px(240));
  Note_Txt = new QPlainTextEdit(this);
  Note_Txt->setGeometry(Px(240), Px(480), Px(7935), Px(1935));
  Note_Txt->setTabChangesFocus(false);
  Note_Txt->setPlainText(Shown(form_.text));
  Note_Txt->moveCursor(QTextCursor::End);
  Note_Txt->installEventFilter(this);
  const char* captions[4] = {"&OK", "&Cancel", "&Help", "&Delete"};
  QPushButton** buttons[4] = {&OK_But, &Cancel_But, &Help_But, &Delete_But};
  for (int i = 0; i < 4; ++i) {
    *buttons[i] = new QPushButton(captions[i], this);
    (*buttons[i])->setGeometry(Px(8400), Px(240 + 600 * i), Px(735), Px(375));
    (*buttons[i])->setAutoDefault(false);
  }
  setFixedSize(Px(9375), Px(2040 + 375 + 240));
  connect(OK_But, &QPushButton::clicked, this, &Note_Frm::OK_But_Click);
  connect(Cancel_But, &QPushButton::clicked, this, [this] {
    cancelling_ = true;
    QDialog::reject();
  });
  // Help and F1 open the note editor's own help topic.
  Connect_Help(this, Help_But, [] { Show_Help_Topic(kNoteHelpTopic); });
  connect(Delete_But, &QPushButton::clicked, this, &Note_Frm::Delete_But_Click);
}

void Note_Frm::OK_But_Click() {
  form_.text = Stored(Note_Txt->toPlainText());
  Save_Note(form_);
  accept();
}

void Note_Frm::Delete_But_Click() {
  Note_Txt->setFocus();
  QTextCursor cursor = Note_Txt->textCursor();
  // A selection is deleted on its own; the dialog stays open.
  if (!Note_Txt->toPlainText().isEmpty() && cursor.hasSelection()) {
    cursor.removeSelectedText();
    return;
  }
  form_.text = Stored(Note_Txt->toPlainText());
  Delete_Note(form_);
  if (form_.closed) accept();
}

// Esc saves; the close box and Cancel discard.
void Note_Frm::reject() {
  if (cancelling_ || isHidden()) return QDialog::reject();
  OK_But_Click();
}

void Note_Frm::closeEvent(QCloseEvent* event) {
  cancelling_ = true;
  QDialog::closeEvent(event);
}

bool Note_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Note_Txt && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+Tab leaves the note text for OK; a plain Tab is typed.
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
      OK_But->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Show_Note_Editor(QWidget* owner) {
  ++gModalCount;
  {
    Note_Frm dialog(owner);
    if (dialog.Loaded()) dialog.exec();
  }
  --gModalCount;
}
