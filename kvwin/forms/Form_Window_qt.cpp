#include "kvwin/forms/Form_Window_qt.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <cmath>

#include "kvwin/common/KVERROR.h"
#include "kvwin/common/KVMSG.h"
#include "kvwin/forms/KVFORMAVAIL.h"
#include "kvwin/forms/KVFORMCASES.h"
#include "kvwin/mainwindow/KVPREVBAR.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPRINTCMD.h"
#include "kvwin/print/KVPRTJOB.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "kvwin/worksheet/KVENTRY.h"
#include "platform/draw/draw_qt.h"

using basic::Int16;

namespace {
constexpr int kTwipsPerPixel = 15;
int Px(int twips) { return twips / kTwipsPerPixel; }
}  // namespace

Form_Window::Form_Window(Int16 window_number, const QString& tag, QWidget* parent)
    : QWidget(parent), number_(window_number), tag_(tag) {
  setProperty("Tag", tag);
  Form_Pdf = new pdfform::Form_View(viewer, this);
  zoomLabel = new QLabel("ZOOM", this);
  zoomPercent = new QLabel("100%", this);
  for (QLabel* l : {zoomLabel, zoomPercent}) {
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
  }
  zoomSlider = new QSlider(Qt::Horizontal, this);
  zoomSlider->setObjectName("zoomSlider");
  zoomSlider->setRange(10, 200);
  zoomSlider->setValue(100);
  cmdVisible = new QToolButton(this);
  cmdVisible->setText("V");
  cmdVisible->setToolTip("Fit Visible");
  cmdWidth = new QToolButton(this);
  cmdWidth->setText("W");
  cmdWidth->setToolTip("Fit Width");
  connect(zoomSlider, &QSlider::valueChanged, this, [this](int v) {
    Guard([&] {
      if (!syncing_) viewer.Set_Zoom(v);
      Draw_Zoom_Labels();
    });
  });
  // A fit outside the slider's range shows at the range's end; the viewer keeps its own zoom.
  auto fit = [this](bool visible) {
    Guard([&] {
      if (visible) Form_Pdf->Fit_Visible();
      else Form_Pdf->Fit_Width();
      syncing_ = true;
      zoomSlider->setValue(static_cast<int>(std::nearbyint(viewer.Zoom())));
      syncing_ = false;
      zoomPercent->setText(QString::number(static_cast<int>(std::nearbyint(viewer.Zoom()))) + "%");
    });
  };
  connect(cmdVisible, &QToolButton::clicked, this, [fit] { fit(true); });
  connect(cmdWidth, &QToolButton::clicked, this, [fit] { fit(false); });
  QApplication::instance()->installEventFilter(this);
  resize(900, 700);
}

Form_Window::~Form_Window() {
  QApplication::instance()->removeEventFilter(this);
  // A form that is no longer available is out of use once its window closes.
  Int16 available = number_ == -2 ? Vouchers_Available() : number_ == -7 ? W4_Available() : Form4868_Available();
  if (!available) gWorksheetInUse(number_) = 1;
}

void Form_Window::Guard(const std::function<void()>& f) { Guard_Entry(f); }

void Form_Window::Act(const std::function<void()>& f) {
  Guard(f);
  Show_Controls();
}

void Form_Window::Load_Form(const std::function<bool()>& load, const std::function<void()>& refresh) {
  Guard([&] {
    if (!load()) {
      Fail_To_Load();
      return;
    }
    refresh();
  });
  Show_Controls();
}

void Form_Window::Show_Case_List(QComboBox* list, const std::vector<std::string>& items, int selection) {
  QSignalBlocker block(list);
  list->clear();
  for (const std::string& item : items) list->addItem(draw::Ansi_To_QString(item));
  list->setCurrentIndex(selection);
}

QWidget* Form_Window::Add_Panel(const QString& tag, const std::vector<QWidget*>& cells) {
  auto* panel = new QWidget(this);
  panel->setProperty("Tag", tag);
  for (QWidget* c : cells) c->setParent(panel);
  panels_.push_back({panel, cells});
  return panel;
}

QPushButton* Form_Window::Tool_Button(const QString& caption, QWidget* panel, int width) {
  auto* b = new QPushButton(caption, panel ? panel : this);
  b->resize(Px(width), Px(315) + 6);
  return b;
}

void Form_Window::Fail_To_Load() {
  failed_ = true;
  Show_Message(660, "^1" + viewer.Last_Error().substr(0, viewer.Last_Error().find(": ")) + "^2" +
                         (viewer.Last_Error().find(": ") == std::string::npos
                              ? std::string("it cannot be read")
                              : viewer.Last_Error().substr(viewer.Last_Error().find(": ") + 2)));
  const int kind = number_ == -8 ? k4868Window : number_ == -2 ? k1040esWindow : kW4Window;
  QTimer::singleShot(0, [kind] { Guard_Entry([kind] { Unload_Special_Window(kind); }); });
}

void Form_Window::Layout_Panels() {
  int top = 0;
  for (Panel& p : panels_) {
    if (p.cells.empty()) continue;
    const int cw = p.cells[0]->width() + 2, ch = p.cells[0]->height() + 2;
    const int per_row = std::max(1, (width() - 8) / std::max(1, cw));
    const int n = static_cast<int>(p.cells.size());
    const int rows = (n + per_row - 1) / per_row;
    for (int i = 0; i < n; ++i) {
      p.cells[i]->resize(p.cells[0]->size());
      p.cells[i]->move(4 + (i % per_row) * cw, 4 + (i / per_row) * ch);
    }
    p.widget->setGeometry(0, top, width(), rows * ch + 6);
    top += p.widget->height();
  }
  const int zoom_h = Px(400);
  const int h = height() - top - zoom_h > 0 ? height() - top - zoom_h : 0;
  Form_Pdf->setGeometry(0, top, width(), h);
  if (h == 0) return;
  const int y = top + h;
  zoomLabel->setGeometry(0, y, Px(700), zoom_h);
  zoomPercent->setGeometry(Px(700), y, Px(700), zoom_h);
  zoomSlider->setGeometry(Px(1400), y, Px(4205), zoom_h);
  cmdVisible->setGeometry(Px(5605), y, Px(375), zoom_h);
  cmdWidth->setGeometry(Px(5980), y, Px(375), zoom_h);
}

void Form_Window::Draw_Zoom_Labels() {
  if (isMinimized()) return;
  zoomPercent->setText(QString::number(zoomSlider->value()) + "%");
}

void Form_Window::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (window()->isMinimized()) return;
  Layout_Panels();
  Draw_Zoom_Labels();
}

void Form_Window::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Layout_Panels();
  // Each activation of the window in the main window brings its figures up to date.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !activation_) {
    activation_ = connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { Guard([this] { Recalculate(); }); });
  }
}

void Form_Window::Print_Click() {
  Guard([this] {
    gPrintSingleItem = basic::True;
    gPrintItem = number_;
    Pre_Print_Mesg();
    Show_Print_Frm();
  });
}

void Form_Window::Help_Click() {
  Guard([this] {
    if (Message_Ui_Hooks().show_help) Message_Ui_Hooks().show_help(static_cast<Int16>(Get_Help_Context_Id(number_, 1)));
  });
}

bool Form_Window::Common_Key(QKeyEvent* k) {
  const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (k->key() == Qt::Key_C && mods == Qt::AltModifier) {
    Guard([] { Toggle_Calculations(); });
    return true;
  }
  int shift = 0;
  if (mods & Qt::ShiftModifier) shift |= 1;
  if (mods & Qt::ControlModifier) shift |= 2;
  if (mods & Qt::AltModifier) shift |= 4;
  int code = 0;
  switch (k->key()) {
    case Qt::Key_PageUp: code = 33; break;
    case Qt::Key_PageDown: code = 34; break;
    case Qt::Key_End: code = 35; break;
    case Qt::Key_Home: code = 36; break;
    default: break;
  }
  if (code != 0) {
    bool used = false;
    Guard([&] { used = Page_Key(code, shift); });
    if (used) Show_Controls();
    return used;
  }
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    focusNextChild();
    return true;
  }
  if (k->key() == Qt::Key_Escape) {
    Guard([this] {
      QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(window() == this ? parentWidget() : parentWidget());
      for (QWidget* w = parentWidget(); w && !sub; w = w->parentWidget()) sub = qobject_cast<QMdiSubWindow*>(w);
      if (gCloseOrMinimize == 1 && sub) sub->close();
      else if (gCloseOrMinimize == 2 && sub) sub->showMinimized();
      Open_Window_By_Number(1);
    });
    return true;
  }
  // Letters reach the window only outside the form's fields.
  if (mods == Qt::NoModifier && !qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
    if (k->key() == Qt::Key_B) {
      Guard([] { Open_Window_By_Number(30); });
      return true;
    }
    if (k->key() == Qt::Key_X) {
      Guard([] { Open_Window_By_Number(-1); });
      return true;
    }
  }
  return false;
}

bool Form_Window::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || (w != this && !isAncestorOf(w))) return false;
  return Common_Key(static_cast<QKeyEvent*>(event));
}
