// The form windows as the contents of the main window's special windows.
#include "kvwin/forms/Form_Windows_qt.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>

#include <cmath>

#include "kvwin/activities/Indiv_Activities_Frm.h"
#include "kvwin/analyzer/Assets_Frm.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/forms/ES1040_Frm.h"
#include "kvwin/forms/Form_Window_qt.h"
#include "kvwin/forms/KVFORMFRAME.h"
#include "kvwin/forms/KVFORMPAGES.h"
#include "kvwin/forms/KVFORMRULES.h"
#include "kvwin/forms/W4_Form_Frm.h"
#include "kvwin/forms/X4868_Frm.h"
#include "kvwin/worksheet/ChildWindows_qt.h"
#include "kvwin/worksheet/KVCHILDWIN.h"
#include "platform/draw/draw_qt.h"

namespace {
QMdiArea* Main_Area() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* area = top->findChild<QMdiArea*>()) return area;
  return nullptr;
}
}  // namespace

QWidget* Create_Form_Window(int kind) {
  switch (kind) {
    case k4868Window: return new X4868_Frm;
    case k1040esWindow: return new ES1040_Frm;
    case kW4Window: return new W4_Form_Frm;
    default: return nullptr;
  }
}

void Install_Form_Windows() {
  if (auto* screen = dynamic_cast<Mdi_Child_Screen*>(Child_Screen_In_Use())) {
    auto before = screen->special_content;
    screen->special_content = [before](int kind) -> QWidget* {
      if (QWidget* form = Create_Form_Window(kind)) return form;
      return before ? before(kind) : nullptr;
    };
  }
  // While the activities or the analyzer window is open, the form windows hand the focus back to
  // its grid.
  Form_Frame_Ui().focus_activities = [] {
    if (QMdiArea* area = Main_Area()) Show_Activities_Form(area);
  };
  Form_Frame_Ui().focus_analyzer = [] {
    for (QWidget* w : QApplication::allWidgets())
      if (auto* assets = dynamic_cast<Assets_Frm*>(w); assets && assets->Assets_Spr) {
        for (QWidget* p = assets; p; p = p->parentWidget())
          if (auto* sub = qobject_cast<QMdiSubWindow*>(p); sub && sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
        assets->Assets_Spr->setFocus();
        return;
      }
  };
  // A page picture goes to the clipboard as an image of the page (its viewport drawn twice as
  // large) and as the placeable metafile of the page, for programs that take one.
  Form_Picture_Clipboard() = [](draw::HMETAFILE picture) {
    int x = 576, y = 756;
    Screen_Form_Copy_Viewport(x, y);
    QImage image(2 * x, 2 * y, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      painter.scale(2, 2);
      draw::PainterDC dc(&painter, 72, 72);
      draw::PlayMetaFile(dc.hdc(), picture);
    }
    auto* data = new QMimeData;
    data->setImageData(image);
    draw::PlaceableHeader header;
    header.bbox = draw::RECT{0, 0, x, y};
    header.inch = static_cast<int>(std::lround(x / 8.0));
    const std::vector<std::uint8_t> bytes = draw::Placeable_Wmf_Bytes(picture, header);
    data->setData("image/x-wmf", QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
    QApplication::clipboard()->setMimeData(data);
  };
}

bool Copy_Form_Window_Page() {
  QWidget* active = QApplication::activeWindow();
  QMdiArea* area = active ? active->findChild<QMdiArea*>() : nullptr;
  QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
  auto* form = sub ? qobject_cast<Form_Window*>(sub->widget()) : nullptr;
  if (!form) return false;
  bool done = false;
  Guard_Entry([&] {
    switch (form->Window_Number()) {
      case -2: Copy_Vouchers_To_Clipboard(gEsPage); break;
      case -7: Copy_W4_To_Clipboard(gW4Page); break;
      default: Copy_4868_To_Clipboard(); break;
    }
    done = true;
  });
  return done;
}

bool Form_Window_Page_Buttons(QWidget* content, bool& next, bool& previous) {
  next = previous = false;
  if (auto* es = qobject_cast<ES1040_Frm*>(content)) {
    next = es->Tool_Bar_But[0]->isEnabled();
    previous = es->Tool_Bar_But[1]->isEnabled();
    return true;
  }
  if (auto* w4 = qobject_cast<W4_Form_Frm*>(content)) {
    next = w4->Tool_Bar_But[0]->isEnabled();
    previous = w4->Tool_Bar_But[1]->isEnabled();
    return true;
  }
  return false;
}

bool Press_Form_Window_Page_Button(QWidget* content, bool next) {
  QPushButton* button = nullptr;
  if (auto* es = qobject_cast<ES1040_Frm*>(content)) button = es->Tool_Bar_But[next ? 0 : 1];
  else if (auto* w4 = qobject_cast<W4_Form_Frm*>(content)) button = w4->Tool_Bar_But[next ? 0 : 1];
  else return false;
  if (button && button->isEnabled()) button->click();
  return true;
}
