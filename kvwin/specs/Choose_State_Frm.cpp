#include "kvwin/specs/Choose_State_Frm.h"

#include <QApplication>
#include <algorithm>
#include <cctype>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "kvwin/common/Text1252_qt.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/startup/KVSTART.h"

namespace {
constexpr int kTwips = 15;
QRect Twips(int left, int top, int width, int height) {
  return QRect(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
}
}  // namespace

Choose_State_Frm::Choose_State_Frm(const std::string& opener_caption, QWidget* parent) : QDialog(parent) {
  setObjectName("Choose_State_Frm");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
  Label1 = new QLabel(this);
  FileText = new QLineEdit(this);
  FileText->setObjectName("FileText");
  File1 = new QListWidget(this);
  File1->setObjectName("File1");
  OK_But = new QPushButton("&OK", this);
  OK_But->setObjectName("OK_But");
  OK_But->setDefault(true);
  Cancel_But = new QPushButton("&Cancel", this);
  Cancel_But->setObjectName("Cancel_But");
  Help_But = new QPushButton("&Help", this);
  Help_But->setObjectName("Help_But");
  Save_But = new QPushButton("&Save as Default", this);
  Save_But->setObjectName("Save_But");
  Label2 = new QLabel("State Spec Loaded:", this);
  Loaded_Spec = new QLineEdit(this);
  Loaded_Spec->setObjectName("Loaded_Spec");
  Loaded_Spec->setReadOnly(true);
  Loaded_Spec->setFocusPolicy(Qt::NoFocus);
  NY_Nonres_Chk = new QCheckBox("&New York Nonresident", this);
  NY_Nonres_Chk->setObjectName("NY_Nonres_Chk");
  rules.Load();
  if (!opener_caption.empty()) rules.Set_Caption(opener_caption);
  // Places in twips, a little wider than the design for the wider screen fonts. The layout of the kind: a resident dialog outside the mode shows Save as Default below the
  // list; a nonresident one the New York box above it.
  const int grow = rules.save_but_visible ? 600 : 0, down = rules.ny_box_visible ? 360 : 0;
  Label1->setGeometry(Twips(220, 180 + down, 1600, 240));
  FileText->setGeometry(Twips(240, 420 + down, 1410, 285));
  File1->setGeometry(Twips(240, 780 + down, 1410, 2010 + grow));
  OK_But->setGeometry(Twips(1865, 420 + down, 1700, 375));
  Cancel_But->setGeometry(Twips(1865, 1020 + down, 1700, 375));
  Help_But->setGeometry(Twips(1865, 1620 + down, 1700, 375));
  Save_But->setGeometry(Twips(1865, 2220 + down, 1700, 375));
  Label2->setGeometry(Twips(1865, 2250 + down + grow, 1900, 240));
  Loaded_Spec->setGeometry(Twips(1865, 2505 + down + grow, 1700, 285));
  NY_Nonres_Chk->setGeometry(Twips(240, 180, 1935, 255));
  NY_Nonres_Chk->resize(std::max(NY_Nonres_Chk->width(), NY_Nonres_Chk->sizeHint().width()), NY_Nonres_Chk->height());
  Label1->setBuddy(FileText);  // its "&F" takes the focus to the box (and is not shown as an ampersand)
  Save_But->setVisible(rules.save_but_visible);
  NY_Nonres_Chk->setVisible(rules.ny_box_visible);
  setFixedSize(3795 / kTwips, (3015 + grow + down) / kTwips);
  for (const auto& e : rules.list) File1->addItem(To_QString(e));
  Sync();
  FileText->installEventFilter(this);
  // A click on an entry, or the highlight moved to one by the keyboard, takes it.
  connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    jump_pending_ = false;
    rules.List_Click(File1->row(item));
    Sync();
  });
  connect(File1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (syncing_ || row < 0) return;
    jump_pending_ = false;
    rules.List_Click(row);
    Sync();
  });
  connect(File1, &QListWidget::itemDoubleClicked, this, [this] {
    rules.OK();
    Finish();
  });
  connect(NY_Nonres_Chk, &QCheckBox::clicked, this, [this](bool on) {
    rules.NY_Click(on);
    Sync();
  });
  connect(OK_But, &QPushButton::clicked, this, [this] {
    rules.file_text = From_QString(FileText->text());
    rules.OK();
    Finish();
  });
  connect(Save_But, &QPushButton::clicked, this, [this] {
    rules.file_text = From_QString(FileText->text());
    rules.Save_As_Default_Click();
    Finish();
  });
  connect(Cancel_But, &QPushButton::clicked, this, [this] { reject(); });
  connect(Help_But, &QPushButton::clicked, this, [this] { Show_Help_Topic(static_cast<basic::Int16>(rules.help_topic)); });
  FileText->setFocus();
  FileText->selectAll();
}

void Choose_State_Frm::Sync(bool to_top) {
  setWindowTitle(To_QString(rules.caption));
  Label1->setText(To_QString(rules.label1));
  FileText->setText(To_QString(rules.file_text));
  Loaded_Spec->setText(To_QString(rules.loaded_spec));
  if (rules.list_selected >= 0) {
    syncing_ = true;
    File1->setCurrentRow(rules.list_selected);
    syncing_ = false;
    // Only the letter jump moves the entry to the top; a click must leave the list where it is, or
    // the second click of a double click would land on another entry.
    File1->scrollToItem(File1->currentItem(), to_top ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
  }
  NY_Nonres_Chk->setChecked(rules.ny_box);
}

void Choose_State_Frm::Finish() {
  Sync();
  if (rules.closed) {
    accept();
    return;
  }
  FileText->setFocus();
  FileText->selectAll();
}

bool Choose_State_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (watched != FileText) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown) {
      const basic::Int16 vk = k == Qt::Key_Up ? 38 : k == Qt::Key_Down ? 40 : k == Qt::Key_PageUp ? 33 : 34;
      jump_pending_ = false;
      rules.File_Text_Arrow(vk);
      Sync();
      FileText->selectAll();
      return true;
    }
    if (!key->text().isEmpty() && key->text()[0].isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      char ch = static_cast<char>(key->text()[0].toLatin1());
      // The type-ahead test: a key that follows the last one within the keyboard's interval was
      // typed on, as keys waiting in the queue would be. The letter before it then starts a name
      // (its jump is taken back), unless it is the same letter again, which moves on in the list.
      const bool typed_on = last_key_.isValid() && last_key_.elapsed() < QApplication::keyboardInputInterval();
      last_key_.restart();
      const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (jump_pending_ && typed_on && lower != jump_letter_) Take_Back_Jump();
      jump_pending_ = false;
      const bool whole = FileText->selectedText().size() == FileText->text().size();
      before_selected_ = rules.list_selected;
      before_text_ = From_QString(FileText->text());
      rules.file_text = before_text_;
      if (!rules.File_Text_Char(ch, whole, false)) {
        jump_pending_ = true;
        jump_letter_ = ch;
        Sync(rules.list_selected != before_selected_);
        FileText->selectAll();
        return true;
      }
      FileText->insert(QString(QChar(ch)));
      rules.file_text = From_QString(FileText->text());
      return true;
    }
    if (k != Qt::Key_Shift && k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta) jump_pending_ = false;
  } else if (event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers m = key->modifiers();
    const bool all = (m & Qt::ShiftModifier) && (m & Qt::ControlModifier) && (m & Qt::AltModifier);
    if (all && key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12)
      rules.File_Text_Key_Up(static_cast<basic::Int16>(112 + key->key() - Qt::Key_F1), 7);
  }
  return QDialog::eventFilter(watched, event);
}

void Choose_State_Frm::Take_Back_Jump() {
  // The letter replaced the wholly selected text; the list goes back to the entry it had.
  rules.list_selected = before_selected_;
  rules.file_text = std::string(1, jump_letter_);
  if (before_selected_ < 0) {
    syncing_ = true;
    File1->setCurrentRow(-1);
    syncing_ = false;
  }
  Sync();
  FileText->deselect();
  FileText->setCursorPosition(static_cast<int>(FileText->text().size()));
}

void Choose_State_Frm::reject() {
  rules.Cancel();
  if (!rules.closed) return;
  QDialog::reject();
}

void Show_Choose_State(QWidget* owner, const std::string& opener_caption, int help_topic) {
  ++gModalCount;
  Choose_State_Frm dialog(opener_caption, owner);
  if (help_topic) dialog.rules.help_topic = help_topic;
  dialog.exec();
  --gModalCount;
}
