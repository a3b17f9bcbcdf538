#include "kvwin/specs/State_Frm.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "kvwin/common/Text1252_qt.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/specs/KVSPECS.h"
#include "kvwin/specs/Schedule_Frm.h"
#include "platform/forms/modal_loop.h"
#include "platform/grid/Spread_qt.h"

namespace {
constexpr int kTwips = 15;
}

State_Frm::State_Frm(QWidget* parent) : QDialog(parent) {
  setObjectName("State_Frm");
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);
  State_Spr = new grid::SpreadWidget(rules.State_Spr, this);
  State_Spr->setObjectName("State_Spr");
  State_Spr->installEventFilter(this);
  OK_But = new QPushButton("&Edit...", this);
  OK_But->setObjectName("OK_But");
  Close_But = new QPushButton("&Close", this);
  Close_But->setObjectName("Close_But");
  Help_But = new QPushButton("&Help", this);
  Help_But->setObjectName("Help_But");
  Insert_But = new QPushButton("&Insert", this);
  Insert_But->setObjectName("Insert_But");
  Delete_But = new QPushButton("&Delete", this);
  Delete_But->setObjectName("Delete_But");
  rules.show_editor = [this](basic::Int16 s, const std::string& year, const std::string& type,
                             const std::string& status, const std::string& description) {
    Show_Schedule_Editor(this, gSpecSlot < 1 ? 1 : gSpecSlot, s, year, type, status, description);
  };
  rules.Load();
  setWindowTitle(To_QString(rules.caption));
  // The grid as wide as its columns (the description column takes the longest description).
  double columns = 0;
  for (basic::Int32 c = 0; c <= rules.State_Spr.MaxCols(); ++c) columns += rules.State_Spr.Shown_Col_Width(c);
  const int grid_width = static_cast<int>(columns / kTwips) + 22;
  const int grid_height = 360;
  State_Spr->setGeometry(8, 8, grid_width, grid_height);
  int top = 8;
  for (QPushButton* b : {OK_But, Close_But, Help_But, Insert_But, Delete_But}) {
    b->setGeometry(grid_width + 16, top, 84, 25);
    b->setAutoDefault(false);
    top += 33;
  }
  setFixedSize(grid_width + 110, grid_height + 16);
  auto back_to_grid = [this] {
    if (!rules.closed) State_Spr->setFocus();
  };
  connect(OK_But, &QPushButton::clicked, this, [this, back_to_grid] {
    rules.Edit();
    back_to_grid();
  });
  connect(Insert_But, &QPushButton::clicked, this, [this, back_to_grid] {
    rules.Insert();
    back_to_grid();
  });
  connect(Delete_But, &QPushButton::clicked, this, [this, back_to_grid] {
    rules.Delete();
    back_to_grid();
  });
  connect(Close_But, &QPushButton::clicked, this, [this] { Close_Click(); });
  connect(Help_But, &QPushButton::clicked, this, [this] { rules.Help(); });
  State_Spr->setFocus();
}

State_Frm::~State_Frm() { rules.Unload_Without_Close(); }

void State_Frm::Close_Click() {
  if (rules.Close()) {
    accept();
    return;
  }
  State_Spr->setFocus();
}

void State_Frm::reject() { Close_Click(); }

// Escape presses Close from the grid too: the grid would take the key for itself.
bool State_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == State_Spr && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
    reject();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void State_Frm::closeEvent(QCloseEvent* event) {
  if (event->spontaneous() && !rules.closed && !rules.Close_Box()) {
    event->ignore();
    State_Spr->setFocus();
    return;
  }
  QDialog::closeEvent(event);
}

void Show_State_Schedules(QWidget* owner) {
  ++gModalCount;
  // The list's own keys (the moves it sends) go on while it is open, though the menu command that
  // shows it is still running.
  forms::Modal_Loop_Scope keys;
  State_Frm dialog(owner);
  dialog.exec();
  --gModalCount;
}
