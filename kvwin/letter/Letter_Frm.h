#pragma once
// The client letter window (window number -4, caption "Client Letter", tag "Letter"): the standard
// toolbar, the format toolbar and the ruler above either the body editor or the pane of the four
// header and footer editors. Each editor is a view of one of the letter's five editors
// (Letter_Atx); the window hands their events to the rules of KVLETWIN.h. The window management
// makes it when the letter window opens (Install_Letter_Window puts it in the start-up wiring) and
// its closing gives the texts back to the letter.

#include <QWidget>
#include <memory>
#include <string>

class QLabel;
class QScrollBar;
class QTimer;
class QToolButton;
namespace forms {
class Key_Target_Scope;
}
namespace richtext {
class Editor_View;
}

class Letter_Frm : public QWidget {
 public:
  Letter_Frm();
  ~Letter_Frm() override;

  QWidget* Std_Tool_Bar_Pnl = nullptr;
  QWidget* Format_Tool_Bar_Pnl = nullptr;
  QWidget* Ruler_Pic = nullptr;
  QWidget* Letter_Pic = nullptr;
  QWidget* Head_Foot_Pic = nullptr;
  QScrollBar* Head_Foot_VScrl = nullptr;
  QLabel* Letter_Lbl[5] = {};
  richtext::Editor_View* Letter_Atx[5] = {};
  QToolButton *New_But = nullptr, *Open_But = nullptr, *Save_But = nullptr, *Cut_But = nullptr, *Insert_But = nullptr,
              *Head_Foot_Rib = nullptr, *Margins_But = nullptr, *Paragraph_Rib = nullptr, *Find_But = nullptr,
              *Replace_But = nullptr, *Paste_But = nullptr, *Links_Rib = nullptr, *Edit_But = nullptr,
              *Help_But = nullptr, *Align_But = nullptr, *Align_Data_But = nullptr;

  void Layout_Letter_Window();
  // Brings the active header or footer editor, with its caption, into the pane's visible part.
  void Scroll_Active_Header_Into_View();
  // Shows or hides one scroll bar of an editor by its text and its scroll offset.
  void Fit_Editor_Scroll_Bar(int editor, bool horizontal);
  // A toolbar button pressed, as a click on it (the two-state buttons turn over).
  void Press(QToolButton* button);
  // The program changed the letter's texts: every editor laid out and painted again.
  void Refresh_Editors();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QToolButton* Button(QWidget* panel, const char* name, const std::string& tip, bool two_state);
  void Wire_Buttons();
  void Install_Hooks();
  void Unload(bool main_window_stays = true);
  // What the Headers & Footers button's state shows beside the panes: buttons, menu items, tips.
  void Show_Head_Foot_State(bool down);
  int Design_Px(int twips) const;
  // The height of the bars shown above the panes, the ruler's among them when asked.
  int Bars_Height(bool with_ruler) const;

  bool in_layout_ = false;
  bool head_foot_switching_ = false;  // the Headers & Footers button is re-laying the window
  bool unloaded_ = false;
  QWidget* watched_sub_ = nullptr;
  QTimer* watch_tmr_ = nullptr;
  std::unique_ptr<forms::Key_Target_Scope> keys_;
};

// The letter window while it is loaded, else null.
Letter_Frm* Letter_Window_Form();
// Start-up wiring: the window management shows Letter_Frm as the letter's window; the paste into
// the letter and the window's hooks are installed.
void Install_Letter_Window();
// Run_Letter_Menu_Command (KVLETCMD.h) is defined with the window.
