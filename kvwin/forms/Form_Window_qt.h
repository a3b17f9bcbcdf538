#pragma once
// The frame the three tax form windows share: toolbar panels at the top whose controls wrap into
// rows of equal cells as the window narrows, the form viewer in the middle and the zoom row at
// the bottom ("ZOOM", the percent, the slider from 10 to 200, Fit Visible and Fit Width), and the
// common keys (Alt+C calculations, Enter the next field, Escape, B the batch input worksheet,
// X the summary report).

#include <QWidget>

#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "platform/basic/basic.h"
#include "platform/pdfform/pdfform.h"
#include "platform/pdfform/pdfform_qt.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QMdiSubWindow;
class QPushButton;
class QSlider;
class QToolButton;

class Form_Window : public QWidget {
  Q_OBJECT
 public:
  Form_Window(basic::Int16 window_number, const QString& tag, QWidget* parent = nullptr);
  ~Form_Window() override;

  basic::Int16 Window_Number() const { return number_; }
  pdfform::Viewer viewer;
  pdfform::Form_View* Form_Pdf = nullptr;
  QLabel* zoomLabel = nullptr;
  QLabel* zoomPercent = nullptr;
  QSlider* zoomSlider = nullptr;
  QToolButton* cmdVisible = nullptr;
  QToolButton* cmdWidth = nullptr;

  // The viewer's form could not be opened: message 660 was shown and the window closes itself.
  bool Failed() const { return failed_; }

 protected:
  // A toolbar panel and its cells in order (cell 0 stays where it is; all cells share its size).
  QWidget* Add_Panel(const QString& tag, const std::vector<QWidget*>& cells);
  QPushButton* Tool_Button(const QString& caption, QWidget* panel, int width);
  void Fail_To_Load();
  // Runs a handler with the program's error boundary.
  void Guard(const std::function<void()>& f);
  // A control's action: the rules' step within the error boundary, then the controls show the
  // rules' state again. Click does nothing while the controls are being set from the rules.
  void Act(const std::function<void()>& f);
  void Click(const std::function<void()>& f) {
    if (!syncing_) Act(f);
  }
  // The window's load: its own steps, then its refresh, or the failed-form path when the steps
  // cannot open the form; the controls show the rules' state after either.
  void Load_Form(const std::function<bool()>& load, const std::function<void()>& refresh);
  // Fills the case list without raising its change signal.
  static void Show_Case_List(QComboBox* list, const std::vector<std::string>& items, int selection);
  // The window's own page keys (before the viewer sees them): true when consumed.
  virtual bool Page_Key(int key, int shift) { return key < 0 && shift < 0; }
  // Called when the window becomes active: its amounts follow the plan.
  virtual void Recalculate() {}
  // Pushes the rules' control state into the widgets.
  virtual void Show_Controls() {}
  void Print_Click();
  void Help_Click();
  void Draw_Zoom_Labels();

  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  bool syncing_ = false;  // control values are being set from the rules
  // The frame of the window in the main window's client area (null outside it).
  QMdiSubWindow* Sub_Window() const;
  // The window itself is minimized (its frame in the client area, else the top-level window).
  bool Minimized() const;

 private:
  void Layout_Panels();
  bool Common_Key(QObject* watched, QKeyEvent* key);

  basic::Int16 number_;
  QString tag_;
  struct Panel {
    QWidget* widget;
    std::vector<QWidget*> cells;
  };
  std::vector<Panel> panels_;
  bool failed_ = false;
  basic::Int32 help_context_ = 0;
  QMetaObject::Connection activation_;
};

// The content of a special window of the main window for a form kind (1 4868, 2 1040-ES, 3 W-4),
// null for other kinds; installed in the window table's screen at start-up.
QWidget* Create_Form_Window(int kind);
