// The PREVIEW window on screen.
#include "kvwin/print/KVPREVIEW_qt.h"

#include <QAction>
#include <QDockWidget>
#include <QFocusEvent>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <cmath>
#include <memory>

#include "kvwin/analyzer/KVANALYZ.h"
#include "kvwin/common/KVERROR.h"
#include "kvwin/mainwindow/KVWSLIST.h"
#include "kvwin/mainwindow/KVPREVBAR.h"
#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/print/KVPREVIEW.h"
#include "platform/draw/draw_qt.h"
#include "platform/forms/forms.h"
#include "platform/grid/Spread_qt.h"

namespace {

constexpr double kTpp = 15;  // twips per screen pixel
int Px(double twips) { return static_cast<int>(std::lround(twips / kTpp)); }

class Preview_Frm;
QPointer<QMdiSubWindow> gSub;
QPointer<Preview_Frm> gFrm;
// Keys the preview sends itself (a page turned in the zoomed view scrolls to its top or bottom, the
// command replayed after a render, Escape to leave it) go to the preview while it is loaded.
std::unique_ptr<forms::Key_Target_Scope> gPreviewKeyScope;
// The main window's active control: the last widget outside the PREVIEW window that had the focus.
QPointer<QWidget> gActiveControl;

// A margin band: transparent, with the sizing pointer; dragging it moves it over the page and a
// release drops it.
class Margin_Band : public QWidget {
 public:
  Margin_Band(const char* tag, bool vertical, QWidget* parent) : QWidget(parent), tag_(tag), vertical_(vertical) {
    setObjectName(QString(tag) + "_Margin_Lbl");
    setCursor(vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    dragging_ = true;
    start_ = pos();
    grab_ = e->position().toPoint();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!dragging_) return;
    const QPoint at = mapToParent(e->position().toPoint());
    const bool leaving = !parentWidget()->rect().contains(at);
    bool end_now = false;
    bool go_on = true;
    Guard_Entry([&] { go_on = Preview_Margin_Drag_Over(tag_, at.x() * kTpp, at.y() * kTpp, leaving, end_now); });
    if (!go_on) {  // cancelled: the band goes back
      dragging_ = false;
      move(start_);
      return;
    }
    if (vertical_) move(at.x() - width() / 2, y());
    else move(x(), at.y() - height() / 2);
    if (end_now) Drop(at);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!dragging_) return;
    Drop(mapToParent(e->position().toPoint()));
  }

 private:
  void Drop(QPoint at) {
    dragging_ = false;
    const std::string tag = tag_;
    Guard_Entry([&] { Preview_Margin_Drop(tag, at.x() * kTpp, at.y() * kTpp); });
  }
  std::string tag_;
  bool vertical_;
  bool dragging_ = false;
  QPoint start_, grab_;
};

class Preview_Frm : public QWidget {
 public:
  Preview_Frm() {
    setObjectName("PREVIEW");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    const char* tags[4] = {"Left", "Right", "Top", "Bottom"};
    for (int i = 0; i < 4; ++i) {
      const bool vertical = i < 2;
      line_[i] = new QWidget(this);
      line_[i]->setObjectName(QString(tags[i]) + "_Margin_Lin");
      line_[i]->setAutoFillBackground(true);
      QPalette p = line_[i]->palette();
      p.setColor(QPalette::Window, Qt::black);
      line_[i]->setPalette(p);
      line_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
      line_[i]->hide();
      for (int k = 0; k < 2; ++k) {
        mark_[i][k] = new QWidget(this);
        mark_[i][k]->setAutoFillBackground(true);
        mark_[i][k]->setPalette(p);
        mark_[i][k]->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark_[i][k]->hide();
      }
      band_[i] = new Margin_Band(tags[i], vertical, this);
    }
  }
  QImage& Image() {
    if (image_.size() != size() && width() > 0 && height() > 0) {
      image_ = QImage(size(), QImage::Format_RGB32);
      image_.fill(Qt::white);
    }
    return image_;
  }
  void Clear() {
    if (!Image().isNull()) image_.fill(Qt::white);
    update();
  }
  void Place(const Margin_Controls& c) {
    const Margin_Place* m[4] = {&c.left, &c.right, &c.top, &c.bottom};
    for (int i = 0; i < 4; ++i) {
      const Margin_Place& p = *m[i];
      band_[i]->setGeometry(Px(p.band_left), Px(p.band_top), std::max(1, Px(p.band_width)), std::max(1, Px(p.band_height)));
      if (i < 2) {
        line_[i]->setGeometry(Px(p.x1), Px(p.y1), 1, std::max(1, Px(p.y2 - p.y1)));
        mark_[i][0]->setGeometry(Px(p.start_left), Px(p.start_top), Px(75), Px(75));
        mark_[i][1]->setGeometry(Px(p.end_left), Px(p.end_top), Px(75), Px(105));
      } else {
        line_[i]->setGeometry(Px(p.x1), Px(p.y1), std::max(1, Px(p.x2 - p.x1)), 1);
        mark_[i][0]->setGeometry(Px(p.start_left), Px(p.start_top), Px(75), Px(75));
        mark_[i][1]->setGeometry(Px(p.end_left), Px(p.end_top), Px(105), Px(75));
      }
    }
  }
  // The preview's layout is moving the window: the layout draws the page itself.
  bool laying_out = false;
  void Show_Margins(bool show) {
    for (int i = 0; i < 4; ++i) {
      band_[i]->setVisible(show);
      line_[i]->setVisible(show);
      mark_[i][0]->setVisible(show);
      mark_[i][1]->setVisible(show);
      if (show) band_[i]->raise();
    }
  }

  // A key the program sent: Alt and a letter presses the toolbar button of that access key, Esc
  // and Enter the buttons that hold them (Enter the toolbar button that has the focus), Tab moves
  // the focus on; every other key is the preview's own.
  void Sent_Key(const forms::Key_Stroke& k) {
    Main_Window_Shell_Widgets* s = Main_Window_Shell();
    QToolBar* bar = s ? s->Prev_Tool_Bar_Pnl : nullptr;
    auto press = [](QAction* a) {
      if (a && a->isEnabled()) a->trigger();
    };
    if (k.shift == 4 && k.vk >= 'A' && k.vk <= 'Z') {
      if (!bar) return;
      for (basic::Int16 i = 0; i < 12; ++i) {
        QAction* a = bar->findChild<QAction*>(QString("Prev_Tool_Bar_But_%1").arg(i));
        if (a && a->isVisible() && QKeySequence::mnemonic(a->text()) == QKeySequence(Qt::ALT | Qt::Key(k.vk))) {
          press(a);
          return;
        }
      }
      return;
    }
    if (k.shift == 0 && k.vk == 27) {
      press(bar ? bar->findChild<QAction*>("Prev_Tool_Bar_But_10") : nullptr);
      return;
    }
    if (k.shift == 0 && k.vk == 13) {
      QAction* a = bar ? bar->findChild<QAction*>("Prev_Tool_Bar_But_0") : nullptr;
      if (bar)
        for (basic::Int16 i = 0; i < 12; ++i)
          if (QWidget* w = Preview_Button_Widget(i); w && w->hasFocus())
            a = bar->findChild<QAction*>(QString("Prev_Tool_Bar_But_%1").arg(i));
      press(a);
      return;
    }
    if (k.vk == 9) {
      if (QWidget* f = QApplication::focusWidget()) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(f, &tab);
      }
      return;
    }
    basic::Int16 vk = k.vk, shift = k.shift;
    Guard_Entry([&] { Preview_Key(vk, shift); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QImage& img = Image();
    if (img.isNull()) p.fillRect(rect(), Qt::white);
    else p.drawImage(0, 0, img);
  }
  void keyPressEvent(QKeyEvent* k) override {
    basic::Int16 vk = 0, shift = 0, ch = 0;
    grid::SpreadWidget::Translate_Key(k->key(), k->modifiers(), k->text(), vk, shift, ch);
    Guard_Entry([&] { Preview_Key(vk, shift); });
    if (vk == 0) return;
    QWidget::keyPressEvent(k);
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    // A size the preview's layout did not give (the area's or the window system's own): the
    // page is drawn again at the size the window has now, once the resizes have settled.
    if (laying_out || redraw_posted_ || e->size() == e->oldSize()) return;
    redraw_posted_ = true;
    QTimer::singleShot(0, this, [this] {
      redraw_posted_ = false;
      if (gPreviewPageShown && !gPreviewRendering && !gPreviewStale) Guard_Entry([] { Preview_Redraw(); });
    });
  }
  void mouseDoubleClickEvent(QMouseEvent*) override { Guard_Entry([] { Preview_Zoom(); }); }
  void focusInEvent(QFocusEvent* e) override {
    QWidget::focusInEvent(e);
    // The focus handed on from here never comes back into this handler.
    static bool handing_on = false;
    if (handing_on) return;
    handing_on = true;
    Guard_Entry([] { Preview_Got_Focus(); });
    handing_on = false;
  }

 private:
  QImage image_;
  bool redraw_posted_ = false;
  QWidget* line_[4] = {};
  QWidget* mark_[4][2] = {};
  Margin_Band* band_[4] = {};
};

Main_Window_Shell_Widgets* Shell() { return Main_Window_Shell(); }

QAction* Button(basic::Int16 i) {
  Main_Window_Shell_Widgets* s = Shell();
  if (!s || !s->Prev_Tool_Bar_Pnl) return nullptr;
  return s->Prev_Tool_Bar_Pnl->findChild<QAction*>(QString("Prev_Tool_Bar_But_%1").arg(i));
}

void Load() {
  Main_Window_Shell_Widgets* s = Shell();
  if (gFrm || !s || !s->Mdi_Area) return;
  auto* frm = new Preview_Frm;
  auto* sub = new QMdiSubWindow(nullptr, Qt::FramelessWindowHint);
  sub->setProperty("Tag", QString("PREVIEW"));
  sub->setWidget(frm);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  s->Mdi_Area->addSubWindow(sub);
  sub->setGeometry(0, 0, 0, 0);
  sub->show();
  gSub = sub;
  gFrm = frm;
  gPreviewKeyScope = std::make_unique<forms::Key_Target_Scope>([](const forms::Key_Stroke& k) {
    if (gFrm) gFrm->Sent_Key(k);
    else if (gPreviewKeyScope) gPreviewKeyScope->Pass_On(k);
  });
  QObject::connect(frm, &QObject::destroyed, [] { gPreviewKeyScope.reset(); });
}

}  // namespace

QWidget* Preview_Widget() { return gFrm; }

void Install_Preview_Window() {
  Preview_Window_Ui& ui = Preview_Window_Hooks();
  ui.loaded = [] { return !gFrm.isNull(); };
  ui.load = [] { Load(); };
  ui.unload = [] {
    if (gSub) gSub->close();
  };
  ui.move = [](double left, double top, double width, double height) {
    if (!gSub) Load();
    if (!gSub) return;
    QPointer<Preview_Frm> frm = gFrm;
    if (frm) frm->laying_out = true;
    gSub->setGeometry(Px(left), Px(top), std::max(0, Px(width)), std::max(0, Px(height)));
    if (frm) frm->laying_out = false;
  };
  ui.rect = [](double& left, double& top, double& width, double& height) {
    if (!gSub) return;
    left = gSub->x() * kTpp;
    top = gSub->y() * kTpp;
    width = gSub->width() * kTpp;
    height = gSub->height() * kTpp;
  };
  ui.client_size = [](double& width, double& height) {
    Main_Window_Shell_Widgets* s = Shell();
    if (!s || !s->Mdi_Area) return;
    const QSize v = s->Mdi_Area->viewport()->size();
    width = v.width() * kTpp;
    height = v.height() * kTpp;
  };
  ui.monitor_size = [](double& width, double& height) {
    Main_Window_Shell_Widgets* s = Shell();
    QScreen* screen = s && s->Main ? s->Main->screen() : QApplication::primaryScreen();
    if (!screen) return;
    width = screen->geometry().width() * kTpp;
    height = screen->geometry().height() * kTpp;
  };
  ui.bar_heights = []() -> double {
    Main_Window_Shell_Widgets* s = Shell();
    if (!s) return 0;
    double h = 0;
    if (s->Prev_Tool_Bar_Pnl) h += s->Prev_Tool_Bar_Pnl->height();
    if (s->Page_Count_Pnl) h += s->Page_Count_Pnl->height();
    return h * kTpp;
  };
  ui.paint = [](const std::function<void(draw::HDC, int, int)>& body) {
    if (!gFrm) return;
    QImage& img = gFrm->Image();
    if (img.isNull()) return;
    {
      QPainter painter(&img);
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.setRenderHint(QPainter::TextAntialiasing, true);
      draw::PainterDC dc(&painter, 96, 96);
      body(dc.hdc(), img.width(), img.height());
    }
    gFrm->update();
  };
  ui.workspace_colour = []() -> draw::COLORREF {
    Main_Window_Shell_Widgets* s = Shell();
    const QColor c = s && s->Mdi_Area ? s->Mdi_Area->background().color() : QColor(Qt::gray);
    return draw::RGB(c.red(), c.green(), c.blue());
  };
  ui.clear = [] {
    if (gFrm) gFrm->Clear();
  };
  ui.place_margins = [](const Margin_Controls& c) {
    if (gFrm) gFrm->Place(c);
  };
  ui.show_margins = [](bool show) {
    if (gFrm) gFrm->Show_Margins(show);
  };
  ui.enable_button = [](basic::Int16 i, bool on) {
    if (QAction* a = Button(i)) a->setEnabled(on);
  };
  ui.button_enabled = [](basic::Int16 i) {
    QAction* a = Button(i);
    return a && a->isEnabled();
  };
  ui.button_caption = [](basic::Int16 i, const std::string& caption) {
    if (QAction* a = Button(i)) a->setText(QString::fromStdString(caption));
  };
  ui.page_label = [](const std::string& text) {
    gPageCountCaption = text;
    Main_Window_Shell_Widgets* s = Shell();
    if (!s || !s->Page_Count_Pnl) return;
    if (auto* label = s->Page_Count_Pnl->findChild<QLabel*>("Page_Count_Pnl_Lbl")) label->setText(QString::fromStdString(text));
  };
  ui.focus_button = [](basic::Int16 i) {
    if (QWidget* w = Preview_Button_Widget(i)) w->setFocus();
  };
  ui.focus_preview = [] {
    if (gFrm) gFrm->setFocus();
  };
  if (qApp)
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
      // The main window's own controls (toolbars, the worksheet list), not the child windows.
      Main_Window_Shell_Widgets* s = Shell();
      const bool in_child = s && s->Mdi_Area && (now == s->Mdi_Area || s->Mdi_Area->isAncestorOf(now));
      if (now && !in_child) gActiveControl = now;
    });
  ui.active_control = []() -> std::string {
    QWidget* w = gActiveControl ? gActiveControl.data() : QApplication::focusWidget();
    if (!w) return std::string();
    // Both worksheet lists (plan and specifications) are the one list control.
    const std::string name = w->objectName().toStdString();
    return name.rfind("Select_Ws_Tls_", 0) == 0 ? std::string("Select_Ws_Tls") : name;
  };
  ui.focus_active_control = [] {
    if (gActiveControl && gActiveControl->isVisible() && gActiveControl->isEnabled()) gActiveControl->setFocus();
  };
  // A face is TrueType here when the font the screen gives for it is a scalable outline font.
  ui.make_font = [](const Preview_Font_Request& request, Preview_Font_Answer& answer) {
    if (request.height <= 0) return false;
    QFont font(QString::fromStdString(request.name));
    font.setPixelSize(request.height);
    font.setBold(request.bold);
    font.setItalic(request.italic);
    font.setUnderline(request.underline);
    font.setStrikeOut(request.strikethru);
    const QFontInfo info(font);
    answer.face = info.family().toStdString();
    answer.truetype = QFontDatabase::isSmoothlyScalable(info.family(), info.styleName());
    return !answer.face.empty();
  };
  ui.show_preview_panels = [] {
    Main_Window_Shell_Widgets* s = Shell();
    if (!s) return;
    // The worksheet list becomes the list of worksheets to print, in the button face's colour.
    if (s->Main) {
      const QColor face = QApplication::palette().color(QPalette::Button);
      for (int i = 0; i < 2; ++i) {
        if (auto* label = s->Main->findChild<QLabel*>(QString("Select_Ws_Caption_Pnl_Lbl_%1").arg(i)))
          label->setText(" Worksheets To Print");
        for (const QString& name : {QString("Select_Ws_Caption_Pnl_%1").arg(i), QString("Select_Ws_Tool_Bar_But_%1").arg(i)})
          if (auto* w = s->Main->findChild<QWidget*>(name)) {
            QPalette p = w->palette();
            p.setColor(QPalette::Window, face);
            p.setColor(QPalette::Button, face);
            w->setPalette(p);
            w->setAutoFillBackground(true);
          }
      }
    }
    if (s->Prev_Tool_Bar_Pnl) s->Prev_Tool_Bar_Pnl->show();
    if (s->Page_Count_Pnl) s->Page_Count_Pnl->show();
    // The list comes back beside the preview when the settings show it (hiding every window for
    // printing took it away), and the first button then offers to hide it.
    if (!gAnalyzerWindowOpen && gWorksheetListAlign != 0 && s->Select_Ws_Pnl) {
      s->Select_Ws_Pnl->show();
      gWorksheetListVisible = basic::True;
      if (QAction* list = Button(0)) list->setText("Hide &List");
    }
    // The first button is the analyzer's page setup while the analyzer window is open.
    Update_Preview_Toolbar_Captions();
    // Escape presses Close; Enter presses the first button, the preview's default button, unless
    // another button has the focus (that one takes its own Enter). Both are shortcuts of the main
    // window: a dialog over it keeps its own Enter and Escape.
    if (QAction* close = Button(10)) close->setShortcut(QKeySequence(Qt::Key_Escape));
    if (QAction* first = Button(0)) first->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    for (basic::Int16 i = 0; i < 12; ++i)
      if (QAction* a = Button(i)) a->setEnabled(i != 5);
  };
}
