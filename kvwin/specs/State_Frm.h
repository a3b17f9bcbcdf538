#pragma once
// The state schedules dialog (State_Frm): the schedule list grid and its buttons over the rules of
// KVSTATESCH; Edit opens the rate schedule editor.

#include <QDialog>

#include "kvwin/specs/KVSTATESCH.h"

class QPushButton;
namespace grid {
class SpreadWidget;
}

class State_Frm : public QDialog {
  Q_OBJECT

 public:
  explicit State_Frm(QWidget* parent = nullptr);
  ~State_Frm() override;

  grid::SpreadWidget* State_Spr = nullptr;
  QPushButton* OK_But = nullptr;  // "&Edit..."
  QPushButton* Close_But = nullptr;
  QPushButton* Help_But = nullptr;
  QPushButton* Insert_But = nullptr;
  QPushButton* Delete_But = nullptr;
  State_Schedules rules;

 protected:
  void reject() override;  // Escape presses Close
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Close_Click();
};

// The menu command of state-specifications mode: the schedules of the specification gSpecSlot.
void Show_State_Schedules(QWidget* owner);
