#include "kvwin/mainwindow/MDI_Frm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QStyle>

#include "kvwin/common/Text1252_qt.h"
#include "kvwin/mainwindow/KVMDI.h"
#include "kvwin/startup/KVGLOBAL.h"

namespace {
constexpr int kTwipsPerPixel = 15;
}

frmMDI::frmMDI(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmMDI");
  resize(1024, 700);
  QStyle* s = style();
  gVScrollWidth = static_cast<basic::Int16>(s->pixelMetric(QStyle::PM_ScrollBarExtent) * kTwipsPerPixel);
  gHScrollHeight = gVScrollWidth;
  gIconWidth = static_cast<basic::Int16>(s->pixelMetric(QStyle::PM_TitleBarButtonIconSize) * kTwipsPerPixel);
  gCaptionButtonWidth = static_cast<basic::Int16>(s->pixelMetric(QStyle::PM_TitleBarButtonSize) * kTwipsPerPixel);
  gFrameWidth = static_cast<basic::Int16>(s->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) * kTwipsPerPixel);
  Main_Caption_Sink() = [this](const std::string& caption) { setWindowTitle(To_QString(caption)); };
  Caption_Text_Measure() = [](const std::string& text) {
    QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
    return static_cast<long>(fm.horizontalAdvance(To_QString(text))) * kTwipsPerPixel;
  };
  setWindowTitle(To_QString(gMainCaption));
}

frmMDI::~frmMDI() {
  Main_Caption_Sink() = nullptr;
  Caption_Text_Measure() = nullptr;
}

void frmMDI::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  gMainWindowWidth = width() * kTwipsPerPixel;
}

void frmMDI::closeEvent(QCloseEvent* event) {
  Shut_Down();
  event->accept();
}
