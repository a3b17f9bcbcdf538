#pragma once
// The Security Transaction Analyzer window (Tag "Assets"): its grid of lots and totals and its
// menus, a child window of the main window. The rules live in Assets_Window (KVASSETS); this form
// only shows them and hands them the grid's and the menus' events.

#include <QWidget>
#include <memory>

#include "kvwin/analyzer/KVASSETS.h"
#include "platform/forms/forms.h"
#include "platform/grid/Spread_qt.h"

class QAction;
class QMdiArea;
class QMenuBar;
class Main_Menu_Takeover;

class Assets_Frm : public QWidget {
 public:
  explicit Assets_Frm(QWidget* parent = nullptr);
  ~Assets_Frm() override;
  Assets_Window& Window() { return *window_; }
  grid::SpreadModel& Grid() { return grid_; }
  // The window could not be built, or has been unloaded.
  bool Unloaded() const { return unloaded_; }

  QMenuBar* Menu_Bar;
  QAction *Insert_Mnu, *Delete_Mnu, *View_Mnu, *Math_Mnu, *Print_Mnu, *Close_Mnu, *Help_Mnu, *Hidden_Edit_Mnu;
  grid::SpreadWidget* Assets_Spr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Edit_Menu_About_To_Show();
  grid::SpreadModel grid_{15, 3};
  std::unique_ptr<Assets_Window> window_;
  std::unique_ptr<forms::Key_Target_Scope> keys_;
  std::unique_ptr<Main_Menu_Takeover> menus_;
  bool unloaded_ = false;
};

// The lot dialog ("Security #n") on lot n; true when OK stored a change.
bool Show_Asset_Frm(basic::Int16 lot, QWidget* owner);

// Opens the analyzer window in the main window's client area (or brings it up); installed at
// start-up as the window-opening service of window number 89.
void Install_Analyzer_Window(QMdiArea* area);
// The analyzer's form while it is open, null otherwise.
Assets_Frm* Open_Assets_Frm();
