#pragma once
// The worksheet window on screen: the Qt form that shows a frmWsTemplate, its grid `Spread`, the
// case line grid `CASELINE` and the button `Caseline_But`, placed where the form's rules put them
// (twips, 15 to the pixel), and that hands the window's own events (activation, resize, close) to
// those rules.

#include <QPushButton>
#include <QWidget>
#include <memory>

#include "kvwin/worksheet/frmWsTemplate.h"
#include "platform/grid/Spread_qt.h"

class Worksheet_Frm : public QWidget {
 public:
  // Shows `form` (which the window keeps) in a new window.
  explicit Worksheet_Frm(std::unique_ptr<frmWsTemplate> form, QWidget* parent = nullptr);
  ~Worksheet_Frm() override;
  frmWsTemplate& Form() { return *form_; }
  // The window that carries this form on screen: its sub-window in the main window's MDI area,
  // or the form itself when it stands alone.
  QWidget* Frame();
  grid::SpreadWidget* Spread;
  grid::SpreadWidget* CASELINE;
  QPushButton* Caseline_But;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Place_Controls();
  bool In_Mdi_Area();
  std::unique_ptr<frmWsTemplate> form_;
  bool placing_ = false;
  basic::Int16 slot_ = 0;  // the slot the form was loaded into
  friend QWidget* Load_Worksheet_Content(basic::Int16 slot, basic::Int16 worksheet);
};

// Installs the window layer of the worksheet windows: the forms runtime on Qt, the beep, the key
// target (the active worksheet window's grid) and the opener of worksheet windows by number.
void Install_Worksheet_Window_Layer(QWidget* parent = nullptr);
// Opens a worksheet window on screen and returns it (null when the load failed). With the main
// window's MDI area in use the window opens there, through the child window management.
Worksheet_Frm* Open_Worksheet_Frm(basic::Int16 worksheet, QWidget* parent = nullptr);
// The content of a slot's sub-window: a worksheet window loaded into that slot (null when the
// load failed). The MDI area's screen calls it as its content.
QWidget* Load_Worksheet_Content(basic::Int16 slot, basic::Int16 worksheet);
// The worksheet window of a slot, null when none.
Worksheet_Frm* Worksheet_Frm_Of(basic::Int16 slot);
