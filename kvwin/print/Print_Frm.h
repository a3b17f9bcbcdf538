#pragma once
// The Print dialog and the "Printing" progress box.

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "kvwin/print/KVPRTDLG.h"

class QAction;
class QLabel;
class QLineEdit;
class QShortcut;
class QPushButton;
class QCheckBox;
class QComboBox;
class QRadioButton;

class Printing_Frm : public QDialog {
  Q_OBJECT
 public:
  explicit Printing_Frm(std::function<void()> job, QWidget* owner = nullptr);
  QLabel* Page_Lbl;
  QPushButton* Cancel_But;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  std::function<void()> job_;
  bool running_ = false;
};

class Print_Frm : public QDialog {
  Q_OBJECT
 public:
  explicit Print_Frm(QWidget* owner = nullptr);
  std::array<QRadioButton*, 5> Print_To_Opt{};
  std::array<QRadioButton*, 3> Worksheet_Opt{};
  QComboBox* Copies_Cmb;
  QLabel* Printer_Lbl;
  QPushButton* Printer_But;
  QPushButton* Setup_But;
  QPushButton* Save_But;
  QPushButton* Restore_But;
  QPushButton* OK_But;
  QPushButton* Cancel_But;
  QLabel* Print_Lbl;
  QPushButton* Help_But;
  QPushButton* Analyzer_But;
  QPushButton* Preview_But;
  QPushButton* Select_But;
  QPushButton* Deselect_But;
  QPushButton* Selected_But;

  Print_Request Request() const;
  void OK_But_Click();
  // What every change of a setting ends with: Cancel becomes Close, and a preview on the screen
  // is rendered again (or told to, while it renders).
  void Apply_Print_Change(bool changed);
  // The dialog open without a modal loop (Show_Print_Frm): every other window of the program and
  // every control of the main window is disabled while it is open, except the worksheet list (its
  // panels and the tab strip that holds its caption), where the preparer marks what prints; the
  // list's marks reach the range options. Closing gives every window and control its state back.
  void Open_Modeless();
  // save True: notes the enabled state of each other window and of each main-window control, menu
  // item and key, and disables them; save False: gives each its noted state back.
  void Disable_Other_Windows(bool save);
  // Centred on the main window (again after the worksheet list is shown or hidden).
  void Center_On_Main_Window();

 protected:
  // The Copies box's typing and leaving rules.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Ctrl+W takes the focus to the worksheet list while it shows.
  void keyPressEvent(QKeyEvent* event) override;
  // Every close of an open dialog (OK after a job, Cancel, Esc, the close box, Preview) unloads it.
  void done(int result) override;

 private:
  // The check every button but Cancel begins with: False when the Copies box holds no count.
  bool Copies_Ok();
  void Copies_Left();
  bool copies_checking_ = false;
  // Unload of the dialog opened by Open_Modeless: the windows and controls enabled again, the open
  // windows or the preview redrawn, Send and form-print mode over.
  void Unload();
  bool open_ = false;
  std::vector<std::pair<QPointer<QWidget>, bool>> saved_widgets_;
  std::vector<std::pair<QPointer<QAction>, bool>> saved_actions_;
  std::vector<std::pair<QPointer<QShortcut>, bool>> saved_keys_;
  void Show_Printer_Label();
  // The Load's range: the current item named in the first option, or the list.
  void Start_Range();
  // What a change of range enables: the targets a single letter, graph or form can take, the
  // list's default buttons.
  void Range_Changed();
};

// The printer setup of the Print dialog's printer button: the printer, its paper and orientation.
class Print_Setup_Frm : public QDialog {
  Q_OBJECT
 public:
  explicit Print_Setup_Frm(QWidget* owner = nullptr);
  QComboBox* Printer_Cmb;
  QComboBox* Paper_Cmb;
  QRadioButton* Portrait_Opt;
  QRadioButton* Landscape_Opt;
  QPushButton* OK_But;
  QPushButton* Cancel_But;
  QPushButton* Help_But;
  Printer_Setup_Choice Choice() const;

 private:
  void Fill_Papers(int keep);
};
