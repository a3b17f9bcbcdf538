#include "kvwin/worksheet/ChildWindows_qt.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cmath>

namespace {
int Px(double twips, double tpp) { return static_cast<int>(std::lround(twips / tpp)); }

// Closing a sub-window from its frame unloads the slot through the window management, which
// keeps the records and the history in step.
class Slot_Sub_Window : public QMdiSubWindow {
 public:
  Slot_Sub_Window(QWidget* parent, basic::Int16 slot) : QMdiSubWindow(parent), slot_(slot) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    Unload_Child_Slot(slot_);
  }

 private:
  basic::Int16 slot_;
};

Mdi_Child_Screen* gMdiScreen = nullptr;
}  // namespace

Mdi_Child_Window::Mdi_Child_Window(QMdiArea* area, basic::Int16 slot, double tpp)
    : area_(area), slot_(slot), tpp_(tpp) {}

Mdi_Child_Window::~Mdi_Child_Window() { delete sub_.data(); }

double Mdi_Child_Window::Left() const { return sub_ ? sub_->x() * tpp_ : 0; }
double Mdi_Child_Window::Top() const { return sub_ ? sub_->y() * tpp_ : 0; }
double Mdi_Child_Window::Width() const { return sub_ ? sub_->width() * tpp_ : 0; }
double Mdi_Child_Window::Height() const { return sub_ ? sub_->height() * tpp_ : 0; }
void Mdi_Child_Window::Set_Left(double v) {
  if (sub_) sub_->move(Px(v, tpp_), sub_->y());
}
void Mdi_Child_Window::Set_Top(double v) {
  if (sub_) sub_->move(sub_->x(), Px(v, tpp_));
}
void Mdi_Child_Window::Set_Width(double v) {
  if (sub_) sub_->resize(std::max(0, Px(v, tpp_)), sub_->height());
}
void Mdi_Child_Window::Set_Height(double v) {
  if (sub_) sub_->resize(sub_->width(), std::max(0, Px(v, tpp_)));
}
double Mdi_Child_Window::ScaleWidth() const {
  return sub_ && sub_->widget() ? sub_->widget()->width() * tpp_ : Width();
}
double Mdi_Child_Window::ScaleHeight() const {
  return sub_ && sub_->widget() ? sub_->widget()->height() * tpp_ : Height();
}
basic::Int16 Mdi_Child_Window::Window_State() const {
  if (!sub_) return 0;
  if (sub_->isMinimized()) return 1;
  if (sub_->isMaximized()) return 2;
  return 0;
}
void Mdi_Child_Window::Set_Window_State(basic::Int16 state) {
  if (!sub_) return;
  if (state == 1) sub_->showMinimized();
  else if (state == 2) sub_->showMaximized();
  else sub_->showNormal();
}
bool Mdi_Child_Window::Visible() const { return sub_ && sub_->isVisible(); }
bool Mdi_Child_Window::Enabled() const { return sub_ && sub_->isEnabled(); }
void Mdi_Child_Window::Show(bool activate) {
  if (!sub_) return;
  sub_->show();
  if (activate) area_->setActiveSubWindow(sub_);
}
void Mdi_Child_Window::Hide() {
  if (sub_) sub_->hide();
}
void Mdi_Child_Window::Set_Enabled(bool on) {
  if (sub_) sub_->setEnabled(on);
}
bool Mdi_Child_Window::Focus() {
  if (!sub_ || !sub_->isVisible() || !sub_->isEnabled()) return false;
  area_->setActiveSubWindow(sub_);
  return true;
}

void Mdi_Child_Window::Load(basic::Int16 slot, basic::Int16 worksheet) {
  worksheet_ = worksheet;
  if (!sub_) {
    auto* sub = new Slot_Sub_Window(nullptr, slot);
    QWidget* content = nullptr;
    if (gMdiScreen && gMdiScreen->content) content = gMdiScreen->content(slot, worksheet);
    if (!content) content = new QLabel(QString("Worksheet %1").arg(worksheet));
    sub->setWidget(content);
    sub->setWindowTitle(QString("Worksheet %1").arg(worksheet));
    area_->addSubWindow(sub);
    sub_ = sub;
  }
}

void Mdi_Child_Window::Unload() {
  if (!sub_) return;
  QMdiSubWindow* sub = sub_;
  sub_ = nullptr;
  area_->removeSubWindow(sub);
  sub->hide();
  sub->deleteLater();
}

Mdi_Child_Screen::Mdi_Child_Screen(QMdiArea* area, double tpp) : area_(area), tpp_(tpp) { gMdiScreen = this; }
double Mdi_Child_Screen::ScaleWidth() const { return area_->viewport()->width() * tpp_; }
double Mdi_Child_Screen::ScaleHeight() const { return area_->viewport()->height() * tpp_; }
std::unique_ptr<Child_Window> Mdi_Child_Screen::Create_Ws_Window(basic::Int16 slot) {
  return std::make_unique<Mdi_Child_Window>(area_, slot, tpp_);
}
void Mdi_Child_Screen::System_Tile(basic::Int16) { area_->tileSubWindows(); }
void Mdi_Child_Screen::Freeze(basic::Int16) { area_->setUpdatesEnabled(false); }
void Mdi_Child_Screen::Unfreeze(basic::Int16) { area_->setUpdatesEnabled(true); }
void Mdi_Child_Screen::Do_Events() { QCoreApplication::processEvents(); }
