#pragma once
// The grid control on screen: draws a SpreadModel (frozen rows and columns, cell types, alignments,
// word wrap, colours, borders, sizes in twips, hidden rows and columns, the active cell, the
// selected block and the in-place editor with its caret) and hands Qt's keyboard, pointer, wheel,
// focus and tooltip input to the model, which raises the grid's events in their order. The control
// keeps no state of its own beyond what Qt needs to paint.

#include <QWidget>

#include "platform/grid/SpreadModel.h"

namespace grid {

class SpreadWidget : public QWidget {
 public:
  explicit SpreadWidget(SpreadModel& model, QWidget* parent = nullptr);
  ~SpreadWidget() override;
  SpreadModel& Model() { return model_; }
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
  SpreadModel& model_;
  Int16 buttons_ = 0;
};

}  // namespace grid
