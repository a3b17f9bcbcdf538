#pragma once
// The rate schedule editor (Schedule_Frm): the brackets grid with its title band and the OK and
// Help buttons, over the rules of KVSCHEDED.

#include <QDialog>

#include "kvwin/specs/KVSCHEDED.h"

class QLabel;
class QPushButton;
namespace grid {
class SpreadWidget;
}

class Schedule_Frm : public QDialog {
  Q_OBJECT

 public:
  explicit Schedule_Frm(QWidget* parent = nullptr);
  ~Schedule_Frm() override;
  // Fills the dialog for the schedule (the texts of its row in the schedule list).
  void Open(basic::Int16 slot, basic::Int16 schedule, const std::string& year, const std::string& tax_type,
            const std::string& filing_status, const std::string& description);

  QLabel* Year_Lbl = nullptr;
  QLabel* Filing_Lbl = nullptr;
  grid::SpreadWidget* Title_Spr = nullptr;
  grid::SpreadWidget* Schedule_Spr = nullptr;
  QPushButton* OK_But = nullptr;
  QPushButton* Help_But = nullptr;
  Schedule_Editor rules;

 protected:
  void reject() override;  // Escape presses OK
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OK_Click();
};

// Shows the editor modally for the schedule.
void Show_Schedule_Editor(QWidget* owner, basic::Int16 slot, basic::Int16 schedule, const std::string& year,
                          const std::string& tax_type, const std::string& filing_status,
                          const std::string& description);
