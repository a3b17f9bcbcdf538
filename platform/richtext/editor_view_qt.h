// The view of a letter editor on screen: it paints the editor's document as the letter's layout
// places it (the printer faces' metrics, so that lines break as they print), with the caret and the
// selection, and turns the keyboard, the mouse and the scroll bars into the editor's members. The
// text model stays the plain C++ Editor; the view only draws it and raises the control's events
// in their order: key-down (the key code by reference: 0 swallows the key), key-press (the
// character by reference), key-up, the change notification, click, double click and focus.
//
// A key whose key-down left its code alone is carried out by the view: the navigation keys move
// the caret (Shift extends the selection, Ctrl moves by words or to the text's ends), Delete
// removes, and the characters (Backspace, Enter, Ctrl+Enter for a page break, Tab and the typed
// characters) go through key-press first. A key-down that turned Backspace or Enter on a selection
// into Delete removes the selection; Enter then still breaks the paragraph there.
#pragma once

#include <QAbstractScrollArea>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/richtext/richtext.h"
#include "platform/richtext/rtlayout.h"

namespace richtext {

// Virtual-key codes of the keys the view and its handlers speak of.
enum View_Key {
  vkBack = 8, vkTab = 9, vkReturn = 13, vkShift = 16, vkControl = 17, vkMenu = 18, vkEscape = 27,
  vkPrior = 33, vkNext = 34, vkEnd = 35, vkHome = 36, vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40,
  vkInsert = 45, vkDelete = 46, vkF1 = 112
};

struct View_Events {
  std::function<void(int& key, int shift)> key_down;
  std::function<void(int& ch)> key_press;
  std::function<void(int& key, int shift)> key_up;
  // The text or the caret changed: 9 the caret's paragraph or the text, 3 the selection within a
  // paragraph, 12 the text scrolled across.
  std::function<void(int kind)> changed;
  std::function<void()> click;
  std::function<void()> double_click;
  std::function<void()> got_focus;
};

// The layout of an editor's document with each paragraph's first position in the editor's text.
struct View_Layout {
  Laid_Document laid;
  Document doc;
  std::vector<int> par_start;
  int width = 0;
};
View_Layout Lay_Out_Editor(const Editor& e, int width);
// The caret's place for a text position: x and the top and height of its line, twips.
void Caret_Place(const View_Layout& v, int pos, int& x, int& top, int& height);
// The text position nearest to a point (twips, from the document's top-left corner).
int Position_At(const View_Layout& v, const Editor& e, int x, int y);

class Editor_View : public QAbstractScrollArea {
 public:
  explicit Editor_View(Editor& editor, QWidget* parent = nullptr);
  Editor& Text_Editor() { return editor_; }
  View_Events Events;

  // The width of the text (the editor's DocWidth, which the letter's page set-up gives it; never
  // below half an inch) and the height it takes (DocHeight), twips. A new width lays the text out
  // again at the next paint or Refresh.
  void Set_Doc_Width(int twips);
  int DocWidth() const { return std::max(720, editor_.DocWidth); }
  int DocHeight();
  // 1 the scroll bar is hidden, 2 it is shown.
  int ScrollBarH() const { return bar_h_; }
  int ScrollBarV() const { return bar_v_; }
  void Set_ScrollBarH(int v);
  void Set_ScrollBarV(int v);
  // A key as the keyboard gives it: its code (View_Key, or 'A'-'Z', '0'-'9'), shift state (1 Shift,
  // 2 Ctrl, 4 Alt) and the character it types (0 none).
  void Key_Input(int vk, int shift, int ch);
  // The program changed the text or the selection: laid out and painted again, the caret in view,
  // or the scroll position the program wrote after it last moved the selection.
  void Refresh();
  const View_Layout& Layout();
  // The editor's text or width differs from what the view laid out last.
  bool Stale() const { return !layout_valid_ || layout_.width != DocWidth() || !(layout_.doc == editor_.Doc()); }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  bool focusNextPrevChild(bool next) override;  // Tab is a character here

 private:
  void Carry_Out(int key, int shift, int original, int ch);
  void Type_Char(int ch);
  void Move_Caret(int to, bool extend);
  int Caret() const;
  int Line_Of(int pos);
  void Scroll_To_Caret();
  // The scroll bars fit the text; a scroll position the program wrote is taken (Scroll_Written),
  // and the editor's ScrollHorz and ScrollVert follow where the view stands.
  void Fit_Ranges();
  bool Scroll_Written() const;
  void Follow_Scroll_Bars();
  void After_Action(int par_before, int length_before, int start_before, int sel_before);
  int Point_Position(const QPoint& p);

  Editor& editor_;
  int bar_h_ = 1, bar_v_ = 1;
  int anchor_ = 0;         // the fixed end of a selection made with Shift or the mouse
  bool caret_at_start_ = false;
  bool dragging_ = false;
  View_Layout layout_;
  bool layout_valid_ = false;
};

}  // namespace richtext
