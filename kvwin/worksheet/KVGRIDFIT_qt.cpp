// The placement of a worksheet window's case line and grid on screens of a non-standard scale.
#include "kvwin/worksheet/KVGRIDFIT_qt.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/worksheet/KVWINREG.h"
#include "kvwin/worksheet/KVGRIDFIT.h"
#include "kvwin/worksheet/KVWS.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "kvwin/worksheet/Worksheet_Frm.h"
#include "platform/forms/forms_qt.h"

namespace {

constexpr double kTpp = forms::kTwipsPerPixelX;

// The control and its model go to the place (pixels); the model keeps twips.
void Place(grid::SpreadWidget& control, const Pixel_Place& p) {
  const QRect want(p.x, p.y, std::max(1, p.width), std::max(1, p.height));
  if (control.geometry() == want) return;
  grid::SpreadModel& m = control.Model();
  m.set_Left(want.x() * kTpp);
  m.set_Top(want.y() * kTpp);
  m.set_Width(want.width() * kTpp);
  m.set_Height(want.height() * kTpp);
  control.setGeometry(want);
}

// The grid's own handling of the size runs first; the placement follows it.
void Place_When_Sized(grid::SpreadWidget* control, Worksheet_Frm* window) {
  if (gDpiFactor <= 1) return;
  frmWsTemplate& form = window->Form();
  // Only the window of a slot in use.
  const basic::Int16 slot = form.Slot();
  if (slot < gWindowRecords.LBound() || slot > gWindowRecords.UBound() || gWindowRecords(slot).Free != 0) return;
  forms::Input_Scope scope;
  if (control == window->CASELINE) {
    if (Needs_Case_Line(gSpecMode, form.Worksheet()) != 0) Place(*control, Case_Line_Place(form, window->width()));
  } else if (control == window->Spread) {
    Place(*control, Worksheet_Grid_Place(form, window->width(), window->height()));
  }
}

class Scaled_Layout : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Resize || gDpiFactor <= 1) return false;
    auto* control = dynamic_cast<grid::SpreadWidget*>(object);
    auto* window = control ? dynamic_cast<Worksheet_Frm*>(control->parentWidget()) : nullptr;
    if (!window) return false;
    QPointer<grid::SpreadWidget> c(control);
    QPointer<Worksheet_Frm> w(window);
    QTimer::singleShot(0, control, [c, w] {
      if (c && w) Place_When_Sized(c.data(), w.data());
    });
    return false;
  }
};

}  // namespace

void Install_Scaled_Screen_Layout() {
  static Scaled_Layout* layout = nullptr;
  if (layout || !qApp) return;
  layout = new Scaled_Layout(qApp);
  qApp->installEventFilter(layout);
}
