#pragma once
// The Print dialog and the "Printing" progress box.

#include <QDialog>
#include <array>
#include <functional>

#include "kvwin/print/KVPRTDLG.h"

class QLabel;
class QLineEdit;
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
  QCheckBox* Send_Chk;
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

 protected:
  // The Copies box's typing and leaving rules.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The check every button but Cancel begins with: False when the Copies box holds no count.
  bool Copies_Ok();
  void Copies_Left();
  bool copies_checking_ = false;
  void Target_Changed();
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
