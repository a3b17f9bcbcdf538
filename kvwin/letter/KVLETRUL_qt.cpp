// The letter ruler's widgets: the strip, the scale, the indent markers, the tab marks, the tab-type
// box and the tab-step pictures, and the pointer capture that carries a ruler drag.
#include "kvwin/letter/KVLETRUL_qt.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "kvwin/common/KVERROR.h"
#include "kvwin/letter/KVLETDLG.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/startup/KVSETTINGS.h"

namespace {

constexpr int kPx = static_cast<int>(kRulerPx);
// Rounds to the nearest pixel, halves away from zero, so small sizes in twips don't shrink by
// truncation: 156 twips are 10.4 pixels and give 10, 84 are 5.6 and give 6.
int Px(double twips) { return static_cast<int>(std::lround(twips / kRulerPx)); }
const QColor kGrey(0xC0, 0xC0, 0xC0);

// Tells one piece of the ruler from another. Painting, presses, releases and the drag routing
// branch on it, so a new part needs a case in each of them.
enum class Part { Ruler_Pic, Non_Scroll, Scroll, Marker, Tab_Vert, Tab_Horiz, Tab_Type, Step_Decr, Step_Incr };

// A transparent sheet over the editor's view that carries the dotted guide line. It lets mouse
// events through to the view beneath, and with x_px at 0 it paints nothing.
class Guide_Overlay : public QWidget {
 public:
  explicit Guide_Overlay(QWidget* view) : QWidget(view) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setObjectName("Ruler_Guide_Line");
  }
  int x_px = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (x_px <= 0) return;
    QPainter p(this);
    p.setPen(QPen(Qt::black, 0, Qt::DotLine));
    p.drawLine(x_px, 0, x_px, height());
  }
};

}  // namespace

// Joins the ruler's widgets to the model. A mouse event on a piece goes to Press, Move, Release or
// Double_Click, which call the model's functions with ruler x in twips; Sync then puts the widgets
// where the model says. The widgets hold no positions of their own: a place set on a widget
// without the model is lost at the next Sync.
class Letter_Ruler_Widgets {
 public:
  // One widget class serves for the whole ruler, and the owner decides by part, mark and index
  // what an event means. Qt keeps sending moves to the piece that was pressed until the button is
  // released, so during a drag the receiving piece is not necessarily the one under the pointer;
  // the owner works from global positions for that reason.
  class Piece : public QWidget {
   public:
    Piece(QWidget* parent, Letter_Ruler_Widgets* owner, Part part, Ruler_Mark mark = Ruler_Mark::None, int index = 0)
        : QWidget(parent), owner_(owner), part_(part), mark_(mark), index_(index) {
      setFocusPolicy(Qt::NoFocus);
      // The pointer's moves without a button tell the hover tips what it is over.
      setMouseTracking(true);
    }
    Part part() const { return part_; }
    Ruler_Mark mark() const { return mark_; }
    int index() const { return index_; }

   protected:
    void paintEvent(QPaintEvent*) override { owner_->Paint(this); }
    void mousePressEvent(QMouseEvent* e) override { Guard_Entry([&] { owner_->Press(this, e); }); }
    void mouseMoveEvent(QMouseEvent* e) override { Guard_Entry([&] { owner_->Move(this, e); }); }
    void mouseReleaseEvent(QMouseEvent* e) override { Guard_Entry([&] { owner_->Release(this, e); }); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { Guard_Entry([&] { owner_->Double_Click(this, e); }); }
    void resizeEvent(QResizeEvent*) override {
      if (part_ == Part::Ruler_Pic) owner_->Lay_Out();
    }

   private:
    Letter_Ruler_Widgets* owner_;
    Part part_;
    Ruler_Mark mark_;
    int index_;
  };

  Letter_Ruler_Widgets(QWidget* panel, const Letter_Bar_Context& context) : panel_(panel), context_(context) {
    auto* layout = panel->layout() ? panel->layout() : new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    Ruler_Pic = new Piece(panel, this, Part::Ruler_Pic);
    Ruler_Pic->setObjectName("Ruler_Pic");
    Ruler_Pic->setFixedHeight(Px(540));
    Ruler_Pic->setToolTip("");
    layout->addWidget(Ruler_Pic);
    // The nesting does the clipping: the scale is a child of this window onto it, and the markers
    // and tab marks are children of the scale. Shifting the scale sideways therefore carries its
    // marks along and cuts off what leaves the window.
    Ruler_Non_Scroll_Pic = new Piece(Ruler_Pic, this, Part::Non_Scroll);
    Ruler_Non_Scroll_Pic->setObjectName("Ruler_Non_Scroll_Pic");
    Ruler_Scroll_Pic = new Piece(Ruler_Non_Scroll_Pic, this, Part::Scroll);
    Ruler_Scroll_Pic->setObjectName("Ruler_Scroll_Pic");
    Tab_Step_Decr_Pic = new Piece(Ruler_Pic, this, Part::Step_Decr);
    Tab_Step_Decr_Pic->setObjectName("Tab_Step_Decr_Pic");
    Tab_Step_Decr_Pic->setToolTip("Tab Step Decrement");
    Tab_Step_Decr_Pic->setGeometry(0, Px(15), Px(156), Px(84));
    Tab_Step_Incr_Pic = new Piece(Ruler_Pic, this, Part::Step_Incr);
    Tab_Step_Incr_Pic->setObjectName("Tab_Step_Incr_Pic");
    Tab_Step_Incr_Pic->setToolTip("Tab Step Increment");
    Tab_Step_Incr_Pic->setGeometry(0, Px(360), Px(156), Px(84));
    Tab_Type_Fra = new Piece(Ruler_Pic, this, Part::Tab_Type);
    Tab_Type_Fra->setObjectName("Tab_Type_Fra");
    Tab_Type_Fra->setGeometry(0, Px(120), Px(180), Px(210));
    const char* names[3] = {"First_Ind_Img", "Left_Ind_Img", "Right_Ind_Img"};
    // The order First, Left, Right is also the first index of markers_, and Sync maps 0, 1 and 2
    // back to the same kinds. Change both together.
    const Ruler_Mark marks[3] = {Ruler_Mark::First, Ruler_Mark::Left, Ruler_Mark::Right};
    for (int k = 0; k < 3; ++k)
      for (int el = 0; el < 2; ++el) {
        auto* w = new Piece(Ruler_Scroll_Pic, this, Part::Marker, marks[k], el);
        w->setObjectName(QString("%1(%2)").arg(names[k]).arg(el));
        // 9 pixels is kMarkerWidth. The left marker is taller because a box hangs below its
        // triangle; its upper and lower halves are taken hold of separately.
        w->resize(9, marks[k] == Ruler_Mark::Left ? 15 : 8);
        // The ghost takes no press: the scale behind it does.
        if (el == 0) w->setAttribute(Qt::WA_TransparentForMouseEvents);
        markers_[k][el] = w;
      }
    // Lifts the draggable markers above the ghosts, which would otherwise cover a neighbour that
    // was created earlier. The last one raised, the right marker, lies on top where it meets the
    // left one.
    for (int k = 0; k < 3; ++k) markers_[k][1]->raise();
    Lay_Out();
  }
  ~Letter_Ruler_Widgets() {
    delete guide_;
    delete Ruler_Pic;
  }

  Piece* Ruler_Pic = nullptr;
  Piece* Ruler_Non_Scroll_Pic = nullptr;
  Piece* Ruler_Scroll_Pic = nullptr;
  Piece* Tab_Type_Fra = nullptr;
  Piece* Tab_Step_Decr_Pic = nullptr;
  Piece* Tab_Step_Incr_Pic = nullptr;
  Letter_Ruler_Model model;

  richtext::Editor* Editor() const { return context_.active_editor ? context_.active_editor() : nullptr; }

  // M. The strip's width and the scale's place and width.
  void Lay_Out() {
    // A resize can reach the strip while the constructor is still building it, before the scale
    // exists.
    if (!Ruler_Non_Scroll_Pic) return;
    Ruler_Non_Scroll_Pic->setGeometry(Px(210), 0, std::max(0, Ruler_Pic->width() - Px(210)), Px(480));
    const richtext::Editor* e = Editor();
    // Without an editor the scale takes a width of 9360 twips, 6.5 inches, and no scroll. With one
    // it follows the editor: a ScrollHorz of 300 puts the scale at x -20, so its first 20 pixels
    // are hidden.
    const int doc = e ? e->DocWidth : 9360;
    const int scroll = e ? e->ScrollHorz : 0;
    Ruler_Scroll_Pic->setGeometry(-Px(scroll), 0, Px(doc) + 4, Px(480));
  }

  // Everything the ruler shows, from the active editor.
  void Redraw() {
    richtext::Editor* e = Editor();
    Lay_Out();
    // While a drag runs, the marks' places in the model belong to the drag; setting them from the
    // paragraph here would pull the mark from under the pointer. The widgets are still synced.
    if (e && !model.drag_running) {
      Place_Indent_Markers(model, *e);
      Draw_Ruler_Tabs(model, *e);
    }
    Sync();
  }

  // Redraw without the layout step, for changes that leave the strip's width, the document width
  // and the sideways scroll alone.
  void Place_Marks() {
    if (richtext::Editor* e = Editor(); e && !model.drag_running) {
      Place_Indent_Markers(model, *e);
      Draw_Ruler_Tabs(model, *e);
    }
    Sync();
  }

  // The widgets take the model's places.
  void Sync() {
    for (int k = 0; k < 3; ++k) {
      // Must match the order in which the constructor filled markers_.
      const Ruler_Mark mark = k == 0 ? Ruler_Mark::First : k == 1 ? Ruler_Mark::Left : Ruler_Mark::Right;
      for (int el = 0; el < 2; ++el) {
        const int top = mark == Ruler_Mark::First ? Px(kFirstMarkerTop) : Px(kLeftMarkerTop);
        // A marker's centre pixel stands on its indent: the scale's zero lies 4 pixels in.
        markers_[k][el]->move(Px(Marker_Left(model, mark, el)), top);
      }
    }
    // The tab mark widgets are a pool that grows with the model and is not cut back. Widget k
    // shows model.tabs[k], and both vectors grow in step, so one size check covers the two.
    while (tab_vert_.size() < model.tabs.size()) {
      const int k = static_cast<int>(tab_vert_.size());
      tab_vert_.push_back(new Piece(Ruler_Scroll_Pic, this, Part::Tab_Vert, Ruler_Mark::Tab, k));
      tab_horiz_.push_back(new Piece(Ruler_Scroll_Pic, this, Part::Tab_Horiz, Ruler_Mark::Tab, k));
      tab_vert_.back()->setObjectName(QString("Tab_Vert_Shp(%1)").arg(k));
      tab_horiz_.back()->setObjectName(QString("Tab_Horiz_Shp(%1)").arg(k));
      tab_vert_.back()->resize(2, 6);
      tab_horiz_.back()->resize(6, 2);
      // The marks let the scale take their presses.
      tab_vert_.back()->setAttribute(Qt::WA_TransparentForMouseEvents);
      tab_horiz_.back()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    for (size_t k = 0; k < model.tabs.size(); ++k) {
      const auto& t = model.tabs[k];
      tab_vert_[k]->move(Px(t.vert), Px(225));
      tab_horiz_[k]->move(Px(t.horiz), Px(285));
      tab_vert_[k]->setVisible(t.visible);
      tab_horiz_[k]->setVisible(t.visible);
    }
    // Widgets left over from a time with more tabs are hidden and kept for reuse.
    for (size_t k = model.tabs.size(); k < tab_vert_.size(); ++k) {
      tab_vert_[k]->hide();
      tab_horiz_[k]->hide();
    }
    if (!model.tabs.empty()) {
      // The ghost goes to the bottom so that a real tab mark at the same place covers it.
      tab_vert_[0]->lower();
      tab_horiz_[0]->lower();
    }
    if (richtext::Editor* e = Editor()) {
      // Show_Tab_Type.
      if (e->TabAlignment(-1) < 0 || e->TabAlignment(-1) > 2) e->TabAlignment(-1, 0);
      static const char* kTypes[3] = {"Left Tab", "Center Tab", "Right Tab"};
      Tab_Type_Fra->setToolTip(kTypes[e->TabAlignment(-1)]);
    }
    Sync_Guide();
    Ruler_Scroll_Pic->update();
    Tab_Type_Fra->update();
  }

  void Sync_Guide() {
    QWidget* view = context_.active_view ? context_.active_view() : nullptr;
    if (!view) return;
    // The overlay has to be a child of the view it draws on, so when another view becomes active
    // the old overlay is deleted and a new one made. If a view is destroyed together with its
    // overlay, the QPointer reads null and the same branch makes a new one.
    if (!guide_ || guide_->parentWidget() != view) {
      delete guide_;
      guide_ = new Guide_Overlay(view);
    }
    // Set again at each sync, because the view may have changed its size since the last one.
    guide_->setGeometry(view->rect());
    guide_->x_px = model.guide_px;
    guide_->setVisible(model.guide_px > 0);
    guide_->raise();
    guide_->update();
  }

  void Changed() {
    if (context_.editor_changed) context_.editor_changed();
  }

  // ---- painting ---------------------------------------------------------------------------------
  void Paint(Piece* w) {
    QPainter p(w);
    switch (w->part()) {
      case Part::Ruler_Pic:
      case Part::Non_Scroll:
        p.fillRect(w->rect(), kGrey);
        break;
      case Part::Scroll:
        Paint_Scale(p, w);
        break;
      case Part::Marker:
        Paint_Marker(p, w);
        break;
      case Part::Tab_Vert:
      case Part::Tab_Horiz:
        p.fillRect(w->rect(), w->index() == 0 ? QColor(0x80, 0x80, 0x80) : Qt::black);
        break;
      case Part::Tab_Type: {
        p.fillRect(w->rect(), Qt::white);
        p.setPen(Qt::darkGray);
        p.drawRect(w->rect().adjusted(0, 0, -1, -1));
        const richtext::Editor* e = Editor();
        // Painting only clamps the type for its own use and leaves the editor as it is; Sync is
        // where a bad value is corrected.
        const int type = e ? std::clamp(e->TabAlignment(-1), 0, 2) : 0;
        const int hx = 3, hy = w->height() - 5, hw = 6;
        p.fillRect(hx, hy, hw, 2, Qt::black);
        // The bar stands on the foot's left end, middle or right end. With the foot at x 3 and 6
        // wide, the 2-pixel bar starts at 3, 5 or 7 for types 0, 1 and 2.
        const int vx = type == 0 ? hx : type == 1 ? hx + (hw - 2) / 2 : hx + hw - 2;
        p.fillRect(vx, hy - 6, 2, 6, Qt::black);
        break;
      }
      case Part::Step_Decr:
      case Part::Step_Incr: {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        QPainterPath path;
        const double wd = w->width(), h = w->height();
        if (w->part() == Part::Step_Decr) {
          path.moveTo(wd / 2, 0);
          path.lineTo(wd, h);
          path.lineTo(0, h);
        } else {
          path.moveTo(0, 0);
          path.lineTo(wd, 0);
          path.lineTo(wd / 2, h);
        }
        p.drawPath(path);
        break;
      }
    }
  }

  void Paint_Scale(QPainter& p, QWidget* w) {
    p.fillRect(w->rect(), kGrey);
    const richtext::Editor* e = Editor();
    if (!e) return;
    // The band runs from 4 pixels below the first-line marker's top to 4 pixels below the left
    // marker's top: 156 twips give 10 and 312 give 21, so the band is 11 pixels high. The
    // difference is taken after rounding, which keeps its lower edge on a whole pixel that matches
    // the upper one.
    const int top = Px(kFirstMarkerTop + 4 * kRulerPx), band = Px(kLeftMarkerTop + 4 * kRulerPx) - top;
    // Comes to 60 twips, 4 pixels: the scale's zero, half a marker in. A marker for an indent of
    // 720 has its left edge at pixel 48 and its centre at 52; a tab mark for a stop at 720 has its
    // Left at 780, also pixel 52.
    const int origin = Px(kMarkerWidth - 5 * kRulerPx);
    const int length = Px(e->DocWidth - 6 * kRulerPx);
    if (length > 0) p.fillRect(origin, top, length, band, Qt::white);
    QFont f = p.font();
    f.setPixelSize(9);
    p.setFont(f);
    for (const Ruler_Tick& t : Letter_Ruler_Scale(e->DocWidth, e->TabStep())) {
      const int x = Px(t.x);
      if (t.number > 0) {
        const QString digits = QString::number(t.number);
        const int tw = p.fontMetrics().horizontalAdvance(digits);
        p.setPen(Qt::black);
        p.drawText(x - tw / 2, top - 1, tw + 2, band + 2, Qt::AlignLeft | Qt::AlignVCenter, digits);
      } else if (t.tab_step) {
        p.setPen(QColor(128, 128, 128));
        // The default tab ticks hang below the white band, in the grey, so they don't mix with the
        // eighth-inch ticks inside it.
        p.drawLine(x, top + band, x, top + band + 4);
      } else {
        p.setPen(Qt::black);
        // The same integer division at both ends keeps the tick centred: with a band of 11 and a
        // depth of 4 it runs from 4 below the top to 4 above the bottom.
        p.drawLine(x, top + band * t.depth / 10, x, top + band - band * t.depth / 10);
      }
    }
  }

  void Paint_Marker(QPainter& p, Piece* w) {
    const bool ghost = w->index() == 0;
    p.setPen(ghost ? QColor(0x80, 0x80, 0x80) : Qt::black);
    p.setBrush(ghost ? kGrey : QColor(0xE0, 0xE0, 0xE0));
    QPolygon shape;
    // The last pixel column, 8 for a marker 9 wide, so that wd / 2 is the centre column and the
    // triangle's tip points exactly at the indent.
    const int wd = w->width() - 1;
    if (w->mark() == Ruler_Mark::First) {
      shape << QPoint(0, 0) << QPoint(wd, 0) << QPoint(wd / 2, 7);
      p.drawPolygon(shape);
    } else {
      shape << QPoint(wd / 2, 0) << QPoint(wd, 7) << QPoint(0, 7);
      p.drawPolygon(shape);
      if (w->mark() == Ruler_Mark::Left) p.drawRect(0, 8, wd, 6);
    }
  }

  // ---- the pointer ------------------------------------------------------------------------------
  double Ruler_X(const QPointF& global) const {
    // Mapping through the scale widget takes the sideways scroll into account: a pointer 52 pixels
    // right of the scale's left edge gives 780 however far the scale is shifted. The result may be
    // negative or beyond the scale when the pointer is outside it.
    return Ruler_Scroll_Pic->mapFromGlobal(global).x() * kRulerPx;
  }

  // A press hands the button to the model and clears the mark of an ended drag; the drag itself
  // starts with the first move. The tab-type box and the step pictures do nothing here, since they
  // act on release.
  void Press(Piece* w, QMouseEvent* ev) {
    richtext::Editor* e = Editor();
    if (!e) return;
    const int button = ev->button() == Qt::LeftButton ? 1 : ev->button() == Qt::RightButton ? 2 : 4;
    press_ended_ = false;
    switch (w->part()) {
      case Part::Marker:
        if (w->index() == 1) Ruler_Mouse_Down(model, *e, w->mark(), button, Ruler_X(ev->globalPosition()));
        break;
      case Part::Scroll: {
        const QPointF at = ev->position();
        Ruler_Tab_Mouse_Down(model, *e, button, at.x() * kRulerPx, at.y() * kRulerPx);
        Changed();
        break;
      }
      case Part::Tab_Type:
        break;
      default:
        break;
    }
    Sync();
  }

  void Move(Piece* w, QMouseEvent* ev) {
    richtext::Editor* e = Editor();
    if (!e) return;
    const bool left_only = ev->buttons() == Qt::LeftButton;
    const bool marker = w->part() == Part::Marker && w->index() == 1;
    // A drag can start with the left button alone held, from a marker, or from the scale while the
    // tab ghost is shown. Any other move without a running drag only updates the hover target.
    if (!model.drag_running && !(left_only && (marker || (w->part() == Part::Scroll && model.tabs[0].visible)))) {
      // No drag: the hover tips learn which marker, or which part of the ruler, is under the pointer.
      gHoverTipTarget = Ruler_Hover_Target(marker ? w->mark() : Ruler_Mark::None, ev->position().y() * kRulerPx,
                                           w->height() * kRulerPx);
      return;
    }
    // After a drag was cancelled or ended at an edge the button may still be down. Without this
    // the next move would start a second drag from the same press.
    if (press_ended_) return;
    if (!model.drag_running) {
      if (marker) {
        // Settled before the drag begins, by the pointer's height at this first move. For the left
        // marker, 15 pixels high, the integer half is 7: y 6 takes the upper half, y 7 the lower.
        model.hanging = w->mark() == Ruler_Mark::Left && ev->position().y() < w->height() / 2;
        Begin_Ruler_Drag(model, w->mark());
      } else {
        Begin_Ruler_Drag(model, Ruler_Mark::Tab);
      }
    }
    // The move that starts a drag also falls through to here, so it already carries the mark to
    // the pointer.
    Drag_Over(ev->globalPosition());
  }

  void Release(Piece* w, QMouseEvent* ev) {
    richtext::Editor* e = Editor();
    if (!e) return;
    const int button = ev->button() == Qt::LeftButton ? 1 : ev->button() == Qt::RightButton ? 2 : 4;
    // The box and the pictures take a click: the button let go over them, and after a double
    // click the release that ends it is none.
    const bool click = w->rect().contains(ev->position().toPoint()) && !skip_click_;
    // A running drag comes first, because the release arrives at the piece that was pressed,
    // wherever the pointer is now. Only without a drag does the piece's own meaning of a release
    // count.
    if (model.drag_running) {
      Drop(ev->globalPosition());
    } else if (w->part() == Part::Tab_Type) {
      if (click) Next_Tab_Type(*e);
    } else if (w->part() == Part::Step_Decr || w->part() == Part::Step_Incr) {
      if (click) {
        Change_Tab_Step(*e, w->part() == Part::Step_Decr ? -1 : 1, model.bracket);
        Changed();
      }
    } else if (w->part() == Part::Scroll) {
      Ruler_Tab_Mouse_Up(model, *e, button);
    } else if (w->part() == Part::Marker && w->index() == 1) {
      Ruler_Mouse_Up(model, *e, button);
    }
    // Dropping has just set press_ended_; it is cleared after the branches so that the next press
    // starts fresh. skip_click_ likewise holds for a single release.
    press_ended_ = false;
    skip_click_ = false;
    Sync();
    // A new tab step changes the ticks on the scale and the default stops, so these pieces get the
    // full redraw and not just the sync above.
    if (w->part() == Part::Tab_Type || w->part() == Part::Step_Decr || w->part() == Part::Step_Incr) Redraw();
  }

  void Double_Click(Piece* w, QMouseEvent*) {
    richtext::Editor* e = Editor();
    if (!e) return;
    // Qt delivers a double click as press, release, double click, release. The first release has
    // already acted as a click, and skip_click_ makes the last one count for nothing. On the
    // tab-type box this moves Left to Center and then to Right; on a step picture it is one step.
    switch (w->part()) {
      case Part::Tab_Type:
        // A double click advances the type twice: its click and the double click.
        Next_Tab_Type(*e);
        skip_click_ = true;
        Sync();
        break;
      case Part::Step_Decr:
      case Part::Step_Incr:
        // The double click is no second click: one step for its first.
        skip_click_ = true;
        break;
      case Part::Scroll:  // the first press of the double click has added the stop
      case Part::Marker:
      case Part::Non_Scroll:
        // No dialog opens on top of a modal one that is already up.
        if (gModalCount == 0) Show_Paragraph_Alignment_Dialog();
        break;
      default:
        break;
    }
  }

  // The control under the pointer, as the drag routing tells them apart.
  Ruler_Control Classify(const QPointF& global, bool& left_of_scale) const {
    // Starts from the innermost child under the pointer and climbs until an ancestor is known.
    // childAt passes over widgets that let the mouse through, so a ghost or tab mark yields the
    // scale behind it. A pointer over nothing known counts as the window's background.
    left_of_scale = false;
    QWidget* window = Letter_Window();
    const QPoint at = window->mapFromGlobal(global.toPoint());
    if (!window->rect().contains(at)) return Ruler_Control::Outside;
    QWidget* w = window->childAt(at);
    if (!w) return Ruler_Control::Window;
    for (QWidget* c = w; c && c != window; c = c->parentWidget()) {
      if (c == Ruler_Pic) {
        left_of_scale = Ruler_Pic->mapFromGlobal(global.toPoint()).x() < Ruler_Non_Scroll_Pic->x();
        if (w == Tab_Type_Fra || w == Tab_Step_Decr_Pic || w == Tab_Step_Incr_Pic) return Ruler_Control::Small_Box;
        if (auto* piece = dynamic_cast<Piece*>(w)) {
          if (piece->part() == Part::Marker) return Ruler_Control::Marker;
          if (piece->part() == Part::Scroll || piece->part() == Part::Tab_Vert || piece->part() == Part::Tab_Horiz)
            return Ruler_Control::Scroll_Pic;
          if (piece->part() == Part::Non_Scroll) return Ruler_Control::Non_Scroll_Pic;
        }
        return Ruler_Control::Ruler_Pic;
      }
      // These controls are recognised by object name, so renaming one of them changes how a drag
      // behaves over it: it would fall through to the background.
      const QString name = c->objectName();
      if (name == "Std_Tool_Bar_Pnl" || name == "Format_Tool_Bar_Pnl") return Ruler_Control::Toolbar;
      if (name.startsWith("Letter_Atx") || name.startsWith("Letter_Lbl") || name == "Letter_Pic" ||
          name == "Head_Foot_Pic" || name == "Head_Foot_VScrl")
        return Ruler_Control::Follower;
    }
    return Ruler_Control::Window;
  }

  // The letter window: the child window that holds the ruler, or the top-level window.
  QWidget* Letter_Window() const {
    // Inside an MDI area this finds the content widget directly under the subwindow, so the frame
    // and title bar count as outside. Elsewhere the top-level window is used.
    for (QWidget* w = panel_; w; w = w->parentWidget())
      if (qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
    return panel_->window();
  }

  void Watch(const QPointF& global) {
    richtext::Editor* e = Editor();
    QWidget* window = Letter_Window();
    const QPoint at = window->mapFromGlobal(global.toPoint());
    const bool inside = at.y() > 0 && at.y() < window->height();
    const int x = Ruler_Non_Scroll_Pic->mapFromGlobal(global.toPoint()).x();
    // The left edge itself already counts as left, while on the right the pointer must be past the
    // width.
    const int side = x <= 0 ? -1 : x > Ruler_Non_Scroll_Pic->width() ? 1 : 0;
    // The scale's x is zero or negative when scrolled to the right, so its negation is the first
    // visible ruler x: at -20 pixels, 300 twips.
    const double visible_left = -Ruler_Scroll_Pic->x() * kRulerPx;
    Ruler_Drag_Watch(model, *e, inside, side, visible_left, Ruler_Non_Scroll_Pic->width() * kRulerPx);
  }

  // The control under the pointer first (a toolbar cancels at once), then the watch.
  void Drag_Over(const QPointF& global) {
    // The callers have checked that there is an editor; Drag_Over, Watch and Drop rely on it.
    richtext::Editor* e = Editor();
    bool left_of_scale = false;
    const Ruler_Control c = Classify(global, left_of_scale);
    const Ruler_Drag_Step step = Route_Ruler_Drag_Over(c, left_of_scale, model.drag_running);
    if (step == Ruler_Drag_Step::Cancel) {
      End_Ruler_Drag(model, *e, 0);
    } else {
      Watch(global);
      // The watch may just have ended the drag at an edge or cancelled it, so the running flag is
      // read again before the mark follows the pointer.
      if (model.drag_running && step == Ruler_Drag_Step::Follow) Ruler_Drag_Over(model, *e, Ruler_X(global));
    }
    if (!model.drag_running) return Finish_Drag();
    Sync();
  }

  void Drop(const QPointF& global) {
    richtext::Editor* e = Editor();
    bool left_of_scale = false;
    const Ruler_Control c = Classify(global, left_of_scale);
    if (Route_Ruler_Drop(c, left_of_scale) == Ruler_Drag_Step::Drop) {
      Ruler_Drag_Drop(model, *e, Ruler_X(global));
    } else {
      // An x of 0 means cancel: the mark goes back and nothing is applied. Either way a release
      // leaves no drag running.
      End_Ruler_Drag(model, *e, 0);
    }
    Finish_Drag();
  }

  // The drag has ended: the rest of this press moves nothing.
  void Finish_Drag() {
    // Holds until the next press or release. Changed comes before Sync so that whatever the
    // callback alters in the model is shown at once.
    press_ended_ = true;
    Changed();
    Sync();
  }

  void Cancel() {
    if (!model.drag_running) return;
    if (richtext::Editor* e = Editor()) End_Ruler_Drag(model, *e, 0);
    Finish_Drag();
  }

  // The window under the pointer as the hover tips see it: the marks on the scale count as the
  // scale itself.
  Ruler_Hover_Scene Hover_Scene(const QPoint& global) const {
    // ruler_on_screen stays false here; Letter_Ruler_Hover_Scene sets it once it has checked that
    // the ruler shows.
    Ruler_Hover_Scene scene;
    QWidget* w = QApplication::widgetAt(global);
    if (w && w->parentWidget() == Ruler_Scroll_Pic) w = Ruler_Scroll_Pic;
    scene.window = w;
    scene.over_scale = w && w == Ruler_Scroll_Pic;
    return scene;
  }

  bool skip_click_ = false;

 private:
  QPointer<QWidget> panel_;
  Letter_Bar_Context context_;
  // First index the kind in the order First, Left, Right, second the element: 0 the ghost, 1 the
  // draggable marker. The scale owns the widgets as their Qt parent.
  Piece* markers_[3][2]{};
  std::vector<Piece*> tab_vert_, tab_horiz_;
  // A child of the editor's view and not of the ruler, so the view may destroy it first; the
  // QPointer then turns null.
  QPointer<Guide_Overlay> guide_;
  bool press_ended_ = false;
};

namespace {
std::unique_ptr<Letter_Ruler_Widgets>& Ruler_Instance() {
  static std::unique_ptr<Letter_Ruler_Widgets> r;
  return r;
}
}  // namespace

Letter_Ruler_Widgets* Letter_Ruler() { return Ruler_Instance().get(); }

// Without a ruler the callers get a detached model, so the reference is valid at any time. What is
// written to it is not carried over to a ruler attached later, and a reference taken from a ruler
// must not be kept past Detach_Ruler_Widgets.
Letter_Ruler_Model& Letter_Ruler_State() {
  static Letter_Ruler_Model detached;
  return Letter_Ruler() ? Letter_Ruler()->model : detached;
}

void Attach_Ruler_Widgets(QWidget* panel, const Letter_Bar_Context& context) {
  // The instance is stored before the first redraw, so code reached from it that asks
  // Letter_Ruler() finds this ruler.
  Ruler_Instance() = std::make_unique<Letter_Ruler_Widgets>(panel, context);
  Ruler_Instance()->Redraw();
}

void Detach_Ruler_Widgets() { Ruler_Instance().reset(); }

void Redraw_Letter_Ruler() {
  if (Letter_Ruler()) Letter_Ruler()->Redraw();
}

void Place_Ruler_Marks() {
  if (Letter_Ruler()) Letter_Ruler()->Place_Marks();
}

void Cancel_Ruler_Drag() {
  if (Letter_Ruler()) Letter_Ruler()->Cancel();
}

// Without arguments this cancels: the mark goes back. The overload that takes a ruler x applies
// the drag there unless x is 0.
void End_Ruler_Drag() { Cancel_Ruler_Drag(); }

bool Ruler_Drag_Running() { return Letter_Ruler() && Letter_Ruler()->model.drag_running; }

Ruler_Hover_Scene Letter_Ruler_Hover_Scene(const QPoint& global) {
  Ruler_Hover_Scene scene;
  Letter_Ruler_Widgets* r = Letter_Ruler();
  if (!r || gLetterWindowState != 1 || gRulerVisible == 0 || !r->Ruler_Pic->isVisible()) return scene;
  // Any minimized ancestor hides the ruler from the hover tips, whether it is the letter window or
  // a window around it. The scene returned then is empty, with ruler_on_screen false.
  for (QWidget* w = r->Ruler_Pic; w; w = w->parentWidget())
    if (w->isMinimized()) return scene;
  scene = r->Hover_Scene(global);
  scene.ruler_on_screen = true;
  return scene;
}
