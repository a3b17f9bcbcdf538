#pragma once
// The Page Style dialog; its rules are KVPRTSTYLE's.

#include <QDialog>
#include <array>

#include "kvwin/print/KVPRTSTYLE.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class Print_Style_Frm : public QDialog {
  Q_OBJECT
 public:
  explicit Print_Style_Frm(QWidget* owner = nullptr);
  std::array<QCheckBox*, 17> Style_Chk{};     // 1 to 16
  std::array<QRadioButton*, 11> Style_Opt{};  // 1 to 10
  QLabel* Preview_Pic;
  QListWidget* Style_Lst;
  QPushButton* OK_But;
  QPushButton* Cancel_But;
  QPushButton* Help_But;
  QPushButton* Save_But;
  Print_Style_Form& form() { return form_; }
  // The sample as last drawn.
  const QImage& Sample() const { return sample_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void Show_Form();
  void Draw_Sample(const Page_Style& style);
  void Close_If_Done();
  Print_Style_Form form_;
  QImage sample_;
};
