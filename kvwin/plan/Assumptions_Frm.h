#pragma once
// The Assumptions dialog: cases, years, first year, column layout, the special analyses and the
// client name. Its rules are KVAPPLY's; the window shows the rules' control state and hands them
// the user's clicks, choices and typed text.

#include <QDialog>
#include <array>

#include "kvwin/mainwindow/clsToolTip.h"
#include "kvwin/plan/KVAPPLY.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Assumptions_Frm : public QDialog {
  Q_OBJECT

 public:
  explicit Assumptions_Frm(QWidget* owner = nullptr);

  // Public properties the caller sets before showing the dialog.
  bool SelectMinorChild = false, SelectAnnualization = false, SelectMultiNonResident = false;
  // The nonresident state choice opens as soon as the dialog has loaded.
  bool ShowNonResidentStateDialogOnLoad = false;
  // Runs the dialog's Load (the caller sets the properties first).
  void Form_Load();

  QGroupBox* Cases_and_Years_Fra;
  std::array<QRadioButton*, 5> Assump_Opt{};
  std::array<QComboBox*, 9> Assump_Cmb{};  // 1 to 8
  std::array<QLabel*, 9> Label{};          // 1 to 8
  QGroupBox* Mulit_Nonresident_Fra;
  QCheckBox* Multi_Nonresident_Chk;
  QGroupBox* Annualization_Fra;
  QCheckBox* Annualization_Chk;
  QGroupBox* Minor_Child_Fra;
  QCheckBox* Minor_Child_Chk;
  QLabel* Client_Lbl;
  QLineEdit* CLIENTNAME;
  QPushButton* OK_But;
  QPushButton* Cancel_But;
  QPushButton* Help_But;
  QPushButton* Titles_But;
  QPushButton* Address_But;
  QPushButton* Res_State_Spec_But;
  QPushButton* Nonres_State_Spec_But;
  QPushButton* Save_But;

  const Assumptions_Form& Rules() const { return form_; }

  void OK_But_Click();
  void Cancel_But_Click();
  void Save_But_Click();
  void Address_But_Click();
  void Titles_But_Click();

 protected:
  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  ~Assumptions_Frm() override;

 private:
  void Show_State();           // the rules' control state into the widgets
  // The specification buttons' and the multiple-nonresident frame's tips: the states loaded.
  void Refresh_Spec_Tips();
  void Combo_Changed(int combo);
  void Leave_Combo(int combo);
  void Finish();               // closes the dialog when the rules unloaded it
  // Focus and keys of the client name, the analysis boxes and the layout options; true when the
  // event was taken.
  bool Other_Entry_Event(QObject* watched, QEvent* event);
  Assumptions_Form form_;
  clsToolTip spec_tips_;
  bool showing_ = false;
  bool closing_ = false;
};
