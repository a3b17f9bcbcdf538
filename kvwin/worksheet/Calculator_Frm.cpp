// The math calculator window; its rules are KVCALCTR's.

#include "kvwin/worksheet/Calculator_Frm.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "kvwin/common/Help_Button_qt.h"
#include "kvwin/common/Text1252_qt.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/worksheet/KVWSWIN.h"
#include "platform/forms/forms.h"
#include "kvwin/startup/KVSTART.h"

namespace {
// The help topic of the calculator.
constexpr basic::Int16 kCalculatorHelpTopic = 12952;
}  // namespace

namespace {
int Px(double twips) { return static_cast<int>(twips / 15 + 0.5); }
const char* const kOperators[5] = {"=", "+", "-", "X", "/"};
const char* const kFunctions[9] = {"C", "C&E", "M&C", "M&R", "M&S", "M&+", "%", ".", "+/&-"};
}  // namespace

Calculator_Frm::Calculator_Frm(QWidget* owner) : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle("Calculator");
  Readout_Txt = new QLineEdit(this);
  Readout_Txt->setGeometry(Px(120), Px(120), Px(3495), Px(360));
  Readout_Txt->setAlignment(Qt::AlignRight);
  Readout_Txt->installEventFilter(this);
  const auto place = [this](QPushButton* b, double left, double top) {
    b->setGeometry(Px(left), Px(top), Px(495), Px(375));
    b->setFocusPolicy(Qt::NoFocus);
  };
  // The digit keys: 7 8 9 / 4 5 6 / 1 2 3 / 0.
  for (int d = 0; d <= 9; ++d) {
    Operand_But[d] = new QPushButton(QString::number(d), this);
    const int row = d == 0 ? 3 : 2 - (d - 1) / 3;
    const int col = d == 0 ? 0 : (d - 1) % 3;
    place(Operand_But[d], 120 + 600 * col, 600 + 480 * row);
    connect(Operand_But[d], &QPushButton::clicked, this, [this, d] {
      Calculator_Digit(Calculator(), static_cast<char>('0' + d));
      After_Key();
    });
  }
  const double op_place[5][2] = {{2520, 2040}, {1920, 1080}, {2520, 1080}, {1920, 1560}, {2520, 1560}};
  for (int i = 0; i < 5; ++i) {
    Operator_But[i] = new QPushButton(kOperators[i], this);
    place(Operator_But[i], op_place[i][0], op_place[i][1]);
    connect(Operator_But[i], &QPushButton::clicked, this, [this, i] {
      Calculator_Operator(Calculator(), kOperators[i]);
      After_Key();
    });
  }
  const double fn_place[9][2] = {{1920, 600},  {2520, 600},  {3120, 600},  {3120, 1080}, {3120, 1560},
                                 {3120, 2040}, {1920, 2040}, {1320, 2040}, {720, 2040}};
  for (int i = 0; i < 9; ++i) {
    Function_But[i] = new QPushButton(kFunctions[i], this);
    place(Function_But[i], fn_place[i][0], fn_place[i][1]);
    connect(Function_But[i], &QPushButton::clicked, this, [this, i] {
      Calculator_Function(Calculator(), kFunctions[i]);
      After_Key();
    });
  }
  Enter_But = new QPushButton("E&nter", this);
  Cancel_But = new QPushButton("C&ancel", this);
  Help_But = new QPushButton("&Help", this);
  Enter_But->setGeometry(Px(120), Px(2520), Px(1095), Px(375));
  Cancel_But->setGeometry(Px(1320), Px(2520), Px(1095), Px(375));
  Help_But->setGeometry(Px(2520), Px(2520), Px(1095), Px(375));
  Enter_But->setDefault(true);
  connect(Enter_But, &QPushButton::clicked, this, [this] {
    Calculator_Enter(Calculator());
    After_Key();
  });
  connect(Cancel_But, &QPushButton::clicked, this, &QDialog::reject);
  // Help and F1 open the calculator's own help topic.
  Connect_Help(this, Help_But, [] { Show_Help_Topic(kCalculatorHelpTopic); });
  // The outer size less the frame and title, but never cutting off the button row.
  setFixedSize(Px(3735), std::max(Px(3015 - 420), Enter_But->geometry().bottom() + 1 + Px(120)));
  Load_Calculator(Calculator());
  if (Calculator().Placed_Once) move(Px(gCalculatorLeft), Px(gCalculatorTop));
  Calculator().Placed_Once = true;
  Show_Readout();
}

void Calculator_Frm::Show_Readout() {
  Readout_Txt->setFocus();
  Readout_Txt->setText(To_QString(Calculator().Readout));
  Readout_Txt->setCursorPosition(Calculator().Caret);
}

void Calculator_Frm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Show_Readout();
}

void Calculator_Frm::After_Key() {
  Show_Readout();
  if (Calculator().Closed) {
    if (gCalculatorEntered != 0) accept();
    else reject();
  }
}

bool Calculator_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Readout_Txt && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Tab: case Qt::Key_F1: return false;
      case Qt::Key_End: Calculator_Edit_Key(Calculator(), 35); break;
      case Qt::Key_Home: Calculator_Edit_Key(Calculator(), 36); break;
      case Qt::Key_Left: Calculator_Edit_Key(Calculator(), 37); break;
      case Qt::Key_Right: Calculator_Edit_Key(Calculator(), 39); break;
      case Qt::Key_Delete: Calculator_Edit_Key(Calculator(), 46); break;
      case Qt::Key_Backspace: Calculator_Edit_Key(Calculator(), 8); break;
      case Qt::Key_Return: case Qt::Key_Enter: Calculator_Key_Press(Calculator(), 13); break;
      case Qt::Key_Escape: Calculator_Key_Press(Calculator(), 27); break;
      default:
        if (!key->text().isEmpty()) {
          Calculator_Key_Press(Calculator(), From_QString(key->text())[0]);
        }
        break;
    }
    After_Key();
    return true;
  }
  // A click places the caret; the focus arriving keeps the calculator's caret.
  if (watched == Readout_Txt && event->type() == QEvent::MouseButtonRelease)
    Calculator().Caret = Readout_Txt->cursorPosition();
  if (watched == Readout_Txt && event->type() == QEvent::FocusIn)
    QTimer::singleShot(0, Readout_Txt, [this] { Readout_Txt->setCursorPosition(Calculator().Caret); });
  return QDialog::eventFilter(watched, event);
}

// Every close keeps the dialog's place for the next opening.
void Calculator_Frm::done(int result) {
  gCalculatorLeft = pos().x() * 15;
  gCalculatorTop = pos().y() * 15;
  QDialog::done(result);
}

bool Show_Calculator(QWidget* owner) {
  gCalculatorEntered = 0;
  ++gModalCount;
  {
    Calculator_Frm dialog(owner);
    dialog.exec();
  }
  --gModalCount;
  return gCalculatorEntered != 0;
}
