#pragma once
// The Calculation Options dialog: cents, dollar digits, inflation and the plan's yearly limits.
// Its rules are KVCALOPS's.

#include <QDialog>
#include <array>

#include "kvwin/plan/KVCALOPS.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Calops_Frm : public QDialog {
  Q_OBJECT

 public:
  explicit Calops_Frm(QWidget* owner = nullptr);

  QCheckBox* Cents_Chk;
  std::array<QLabel*, 13> Option_Lbl{};      // 1 to 12
  std::array<QComboBox*, 13> Option_Cmb{};   // 1, 2 and 9 to 12
  std::array<QLineEdit*, 9> Option_Txt{};    // 3 to 8
  QPushButton* OK_But;
  QPushButton* Cancel_But;
  QPushButton* Help_But;
  QPushButton* Save_But;

  const Calops_State& Rules() const { return state_; }
  void OK_But_Click();
  void Cancel_But_Click();
  void Save_But_Click();

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Take_Entries();
  void Show_State();
  bool Validate_Focus_Box();
  void Validate_Combo(int i);
  bool Validate_Focus_Entry();
  Calops_State state_;
  int focus_box_ = 0;
  bool closing_ = false;
};
