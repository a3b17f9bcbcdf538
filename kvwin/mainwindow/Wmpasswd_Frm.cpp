// The client file password prompt on screen.
#include "kvwin/mainwindow/Wmpasswd_Frm.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <new>

#include "kvwin/common/Help_Button_qt.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVFILOAD.h"
#include "kvwin/mainwindow/KVMONITOR.h"
#include "platform/forms/forms.h"
#include "kvwin/startup/KVSTART.h"

namespace {
// The help topic of the client file password prompt.
constexpr basic::Int16 kFilePasswordHelpTopic = 12954;
}  // namespace

namespace {

int Px(basic::Int32 twips, int per_pixel) { return static_cast<int>(std::lround(static_cast<double>(twips) / per_pixel)); }

}  // namespace

Wmpasswd_Frm::Wmpasswd_Frm(QWidget* owner) : QDialog(owner) {
  setObjectName("Wmpasswd_Frm");
  setWindowTitle(kPasswordPromptCaption);
  // Fixed dialog border: no minimize, maximize or help box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Code_Lbl = new QLabel(kPasswordPromptText, this);
  Code_Lbl->setObjectName("Code_Lbl");
  User_Id_Lbl = new QLabel("&Password:", this);
  User_Id_Lbl->setObjectName("User_Id_Lbl");
  User_Id_Txt = new QLineEdit(this);
  User_Id_Txt->setObjectName("User_Id_Txt");
  // Never shown in the clear, never copied out, never offered to an input method's memory.
  User_Id_Txt->setEchoMode(QLineEdit::Password);
  User_Id_Txt->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                   Qt::ImhNoAutoUppercase);
  User_Id_Txt->setContextMenuPolicy(Qt::NoContextMenu);
  User_Id_Txt->setDragEnabled(false);
  User_Id_Lbl->setBuddy(User_Id_Txt);
  OK_But = new QPushButton("&OK", this);
  OK_But->setObjectName("OK_But");
  Cancel_But = new QPushButton("&Cancel", this);
  Cancel_But->setObjectName("Cancel_But");
  Help_But = new QPushButton("&Help", this);
  Help_But->setObjectName("Help_But");
  OK_But->setDefault(true);
  OK_But->setAutoDefault(true);
  Cancel_But->setAutoDefault(false);
  Help_But->setAutoDefault(false);
  connect(OK_But, &QPushButton::clicked, this, &Wmpasswd_Frm::accept);
  connect(Cancel_But, &QPushButton::clicked, this, &Wmpasswd_Frm::reject);
  // Help and F1 open the prompt's own help topic.
  Connect_Help(this, Help_But, [] { Guard_Entry([] { Show_Help_Topic(kFilePasswordHelpTopic); }); });
  User_Id_Txt->installEventFilter(this);

  const Monitor_Layout& monitors = Monitors_In_Use();
  const int tx = std::max(1, static_cast<int>(std::lround(monitors.twips_x)));
  const int ty = std::max(1, static_cast<int>(std::lround(monitors.twips_y)));
  // 4. The width of the monitor that holds the main window.
  QWidget* main = owner ? owner->window() : nullptr;
  basic::Int32 monitor_width = monitors.screen_width;
  basic::Int32 border = 0;
  if (main) {
    const QRect g = main->frameGeometry();
    monitor_width = Monitor_Work_Width(g.left() * tx, g.top() * ty, (g.left() + g.width()) * tx,
                                       (g.top() + g.height()) * ty, false, false);
    border = (g.width() - main->width()) * tx;
  }
  const QFontMetrics fm(Code_Lbl->font());
  auto label_width = [&fm, tx](const std::string& text) {
    return static_cast<basic::Int32>(fm.horizontalAdvance(To_QString(text)) * tx);
  };
  try {
    lay_out(rules_.Load(monitor_width, label_width, border), border, tx, ty);
  } catch (const std::bad_alloc&) {
    rules_.Load_Failed();
  } catch (const basic::RuntimeError& e) {
    if (e.number() != 7 && e.number() != 480) throw;
    rules_.Load_Failed();
  }
}

Wmpasswd_Frm::~Wmpasswd_Frm() {
  if (!rules_.Ended()) rules_.Cancel();
}

void Wmpasswd_Frm::lay_out(const Password_Prompt_Layout& p, basic::Int32 border, int tx, int ty) {
  Code_Lbl->setText(To_QString(p.label));
  Code_Lbl->adjustSize();
  Code_Lbl->move(Px(240, tx), Px(240, ty));
  User_Id_Lbl->adjustSize();
  User_Id_Lbl->move(Px(240, tx), Px(660, ty));
  // The box keeps its right edge; it starts after its label where the desktop's font is wider.
  const int box_left = std::max(Px(1080, tx), User_Id_Lbl->geometry().right() + 1 + Px(60, tx));
  const int box_right = Px(1080 + p.text_width, tx);
  User_Id_Txt->setGeometry(box_left, Px(600, ty), std::max(Px(600, tx), box_right - box_left),
                           std::max(Px(285, ty), User_Id_Txt->sizeHint().height()));
  const int bw = Px(735, tx), bh = std::max(Px(375, ty), OK_But->sizeHint().height());
  OK_But->setGeometry(Px(240, tx), Px(1080, ty), bw, bh);
  Cancel_But->setGeometry(Px(p.cancel_left, tx), Px(1080, ty), bw, bh);
  Help_But->setGeometry(Px(p.help_left, tx), Px(1080, ty), bw, bh);
  // The client area (the form less its border): the line with 240 twips either side, the buttons
  // with 240 below.
  const int width = std::max({Px(p.width - border, tx), Help_But->geometry().right() + 1 + Px(240, tx),
                              Code_Lbl->geometry().right() + 1 + Px(240, tx)});
  setFixedSize(width, OK_But->geometry().bottom() + 1 + Px(240, ty));
}

void Wmpasswd_Frm::accept() {
  Guard_Entry([this] { rules_.OK(From_QString(User_Id_Txt->text())); });
  User_Id_Txt->clear();
  QDialog::accept();
}

void Wmpasswd_Frm::reject() {
  Guard_Entry([this] { rules_.Cancel(); });
  User_Id_Txt->clear();
  QDialog::reject();
}

bool Wmpasswd_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == User_Id_Txt) {
    if (event->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(event);
      const basic::Int16 code = k->key() == Qt::Key_Down ? 40 : k->key() == Qt::Key_Up ? 38 : 0;
      const std::string target = code ? Password_Prompt_Key(code) : std::string();
      if (target == "OK_But") {
        OK_But->setFocus();
        return true;
      }
      if (target == "Help_But") {
        Help_But->setFocus();
        return true;
      }
    } else if (event->type() == QEvent::FocusIn) {
      User_Id_Txt->selectAll();
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Install_Password_Prompt() {
  Client_Reader_Hooks().ask_password = [] {
    QWidget* owner = QApplication::activeWindow();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!owner && w->inherits("QMainWindow") && w->isVisible()) owner = w;
    Wmpasswd_Frm form(owner);
    if (!form.Loaded()) return std::string();  // message 609 has been shown
    form.exec();
    return gFilePassword;
  };
}
