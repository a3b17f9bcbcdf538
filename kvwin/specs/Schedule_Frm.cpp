#include "kvwin/specs/Schedule_Frm.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "kvwin/common/Text1252_qt.h"
#include "platform/forms/modal_loop.h"
#include "platform/grid/Spread_qt.h"

namespace {
constexpr int kTwips = 15;  // twips per pixel
}

Schedule_Frm::Schedule_Frm(QWidget* parent) : QDialog(parent) {
  setObjectName("Schedule_Frm");
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint &
                 ~Qt::WindowMinMaxButtonsHint);
  setFixedSize(8295 / kTwips, 6135 / kTwips);
  QFont label_font = font();
  label_font.setPointSizeF(9.75);
  Year_Lbl = new QLabel(this);
  Year_Lbl->setObjectName("Year_Lbl");
  Year_Lbl->setFont(label_font);
  Filing_Lbl = new QLabel(this);
  Filing_Lbl->setObjectName("Filing_Lbl");
  Filing_Lbl->setFont(label_font);
  Title_Spr = new grid::SpreadWidget(rules.Title_Spr, this);
  Title_Spr->setObjectName("Title_Spr");
  Title_Spr->setFocusPolicy(Qt::NoFocus);
  Schedule_Spr = new grid::SpreadWidget(rules.Schedule_Spr, this);
  Schedule_Spr->setObjectName("Schedule_Spr");
  Schedule_Spr->installEventFilter(this);
  OK_But = new QPushButton("&OK", this);
  OK_But->setObjectName("OK_But");
  Help_But = new QPushButton("&Help", this);
  Help_But->setObjectName("Help_But");
  // Places: the labels at the top, the title band over the grid, the buttons at the right.
  const int grid_left = 8, grid_top = 60;
  const int grid_width = (735 + 5 * 1200) / kTwips + 20, grid_height = height() - grid_top - 10;
  Year_Lbl->move(grid_left, 8);
  Filing_Lbl->move(grid_left + 200, 8);
  Schedule_Spr->setGeometry(grid_left, grid_top, grid_width, grid_height);
  Title_Spr->setGeometry(grid_left, grid_top - 18, grid_width, 19);
  // The buttons right of the grid; the dialog widens when the grid needs the room.
  const int buttons_left = grid_left + grid_width + 8;
  setFixedSize(std::max(width(), buttons_left + 88), height());
  OK_But->setGeometry(buttons_left, grid_top, 80, 25);
  Help_But->setGeometry(buttons_left, grid_top + 35, 80, 25);
  connect(OK_But, &QPushButton::clicked, this, [this] { OK_Click(); });
  connect(Help_But, &QPushButton::clicked, this, [this] { rules.Help(); });
}

Schedule_Frm::~Schedule_Frm() = default;

void Schedule_Frm::Open(basic::Int16 slot, basic::Int16 schedule, const std::string& year, const std::string& tax_type,
                        const std::string& filing_status, const std::string& description) {
  rules.Open(slot, schedule, year, tax_type, filing_status, description);
  setWindowTitle(To_QString(rules.caption));
  Year_Lbl->setText(To_QString(rules.year_label));
  Year_Lbl->adjustSize();
  Filing_Lbl->setText(To_QString(rules.filing_label));
  Filing_Lbl->adjustSize();
  Schedule_Spr->setFocus();
}

void Schedule_Frm::OK_Click() {
  if (rules.Close_Command()) {
    accept();
    return;
  }
  Schedule_Spr->setFocus();
}

void Schedule_Frm::reject() { OK_Click(); }

// Escape presses OK from the grid too: the grid would take the key for itself.
bool Schedule_Frm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Schedule_Spr && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
    reject();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void Schedule_Frm::closeEvent(QCloseEvent* event) {
  // The user's close box runs the closing check; a close for any other reason stores nothing.
  if (event->spontaneous() && !rules.closed && !rules.Close_Box()) {
    event->ignore();
    Schedule_Spr->setFocus();
    return;
  }
  QDialog::closeEvent(event);
}

void Show_Schedule_Editor(QWidget* owner, basic::Int16 slot, basic::Int16 schedule, const std::string& year,
                          const std::string& tax_type, const std::string& filing_status,
                          const std::string& description) {
  // The editor's own keys (Enter's Right, the moves it sends after leaving an entry) go on while
  // it is open, though it is shown from the list's key or button.
  forms::Modal_Loop_Scope keys;
  Schedule_Frm dialog(owner);
  dialog.Open(slot, schedule, year, tax_type, filing_status, description);
  dialog.exec();
}
