#pragma once
// The grid control on screen: draws a SpreadModel (frozen rows and columns, cell types, alignments,
// word wrap, colours, borders, sizes in twips, hidden rows and columns, the active cell, the
// selected block and the in-place editor with its caret) and hands Qt's keyboard, pointer, wheel,
// focus and tooltip input to the model, which raises the grid's events in their order. The control
// keeps no state of its own beyond what Qt needs to paint.

#include <QScrollBar>
#include <QWidget>

#include "platform/grid/SpreadModel.h"

namespace grid {

class SpreadWidget : public QWidget {
 public:
  explicit SpreadWidget(SpreadModel& model, QWidget* parent = nullptr);
  ~SpreadWidget() override;
  SpreadModel& Model() { return model_; }
  // A control placed by its form from the model's Left, Top, Width and Height leaves them alone;
  // a free-standing one writes its own size into the model (the default).
  void Set_Placed_By_Form(bool placed) { placed_by_form_ = placed; }
  // With this set, the focus that leaves with the whole window (a message box or another program
  // comes to the front) and comes back with it raises neither LostFocus nor GotFocus: only a move
  // of the focus inside the program's windows does, as for a control under a message box.
  void Set_Window_Switch_Keeps_Focus(bool keeps) { window_switch_keeps_focus_ = keeps; }
  // Virtual-key code, shift state and character of a Qt key event, as the model takes them.
  static void Translate_Key(int qt_key, Qt::KeyboardModifiers mods, const QString& text, Int16& vk, Int16& shift,
                            Int16& ch);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;
  bool focusNextPrevChild(bool) override { return false; }  // Tab is the grid's key

 private:
  // The scroll bars follow ScrollBars (1 horizontal, 2 vertical, 3 both) and show when the
  // scrolling rows or columns do not all fit; the model's view is what they leave of the widget.
  void Sync_Scroll_Bars();
  QRect Cells_Box(Int32 c1, Int32 r1, Int32 c2, Int32 r2) const;
  SpreadModel& model_;
  QScrollBar* vertical_;
  QScrollBar* horizontal_;
  bool syncing_ = false;
  bool placed_by_form_ = false;
  bool window_switch_keeps_focus_ = false;
  bool left_with_window_ = false;  // the focus went away with the window, not to another control
  Int16 buttons_ = 0;
};

}  // namespace grid
