#pragma once
// Input as a desktop delivers it: a click, a key or the close box put in the window system's own
// queue, which the event loop takes only when it lets the user's input through. QTest's clicks and
// keys are delivered on the spot instead, so a loop that holds the user's input back (a job that
// pauses between pages without input) would still see them; these show what a user meets.
//
// The queue is Qt's platform interface, exported by Qt's GUI library without a public header; the
// three entry points below are the ones a platform plugin calls for a desktop's events.

#include <QEvent>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <QWindow>

class QWindowSystemInterface {
 public:
  struct AsynchronousDelivery {};
  template <typename Delivery>
  static bool handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global, Qt::MouseButtons state,
                               Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods,
                               Qt::MouseEventSource source);
  template <typename Delivery>
  static bool handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers mods,
                             const QString& text, bool autorep, ushort count);
  template <typename Delivery>
  static bool handleCloseEvent(QWindow* window);
};

namespace kvtest {

// A left click at a point of the widget (its centre by default), queued.
inline void Queue_Click(QWidget* widget, QPoint at = QPoint(-1, -1)) {
  QWidget* top = widget->window();
  QWindow* window = top->windowHandle();
  if (!window) return;
  const QPoint centre = at.x() < 0 ? widget->rect().center() : at;
  const QPointF local = widget->mapTo(top, centre);
  const QPointF global = widget->mapToGlobal(centre);
  using Async = QWindowSystemInterface::AsynchronousDelivery;
  QWindowSystemInterface::handleMouseEvent<Async>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                  QEvent::MouseButtonPress, Qt::NoModifier,
                                                  Qt::MouseEventNotSynthesized);
  QWindowSystemInterface::handleMouseEvent<Async>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                  QEvent::MouseButtonRelease, Qt::NoModifier,
                                                  Qt::MouseEventNotSynthesized);
}

// A key pressed and let go in the widget's window, queued; `text` is what it types.
inline void Queue_Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                      const QString& text = QString()) {
  QWindow* window = widget->window()->windowHandle();
  if (!window) return;
  using Async = QWindowSystemInterface::AsynchronousDelivery;
  QWindowSystemInterface::handleKeyEvent<Async>(window, QEvent::KeyPress, key, mods, text, false, 1);
  QWindowSystemInterface::handleKeyEvent<Async>(window, QEvent::KeyRelease, key, mods, text, false, 1);
}

// Letters, digits and "." typed in the widget's window, one key each, queued.
inline void Queue_Text(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    const QChar upper = c.toUpper();
    const auto key = static_cast<Qt::Key>(upper.unicode());
    Queue_Key(widget, key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
  }
}

// The close box of the widget's window, queued.
inline void Queue_Close_Box(QWidget* widget) {
  QWindow* window = widget->window()->windowHandle();
  if (!window) return;
  QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(window);
}

}  // namespace kvtest
