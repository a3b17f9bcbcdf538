#pragma once
// The Client Letter Links dialog over the rules of KVLETLKD.

#include <QDialog>

#include "kvwin/letter/KVLETLKD.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class Letter_Links_Frm : public QDialog {
  Q_OBJECT

 public:
  explicit Letter_Links_Frm(QWidget* owner);
  Letter_Links_Form& Form() { return form_; }

  QLabel* Link_Lbl = nullptr;
  QListWidget* Link_Lst = nullptr;
  QGroupBox* Source_Fra = nullptr;
  // Index 0 the caption, 1 the value.
  QLabel* Ws_Lbl[2] = {};
  QLabel* Top_Row_Lbl[2] = {};
  QLabel* Bot_Row_Lbl[2] = {};
  QLabel* Left_Col_Lbl[2] = {};
  QLabel* Right_Col_Lbl[2] = {};
  QPushButton* Close_But = nullptr;
  QPushButton* Help_But = nullptr;
  QPushButton* Delete_But = nullptr;
  QPushButton* Edit_But = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show_Form();
  void Run(void (*step)(Letter_Links_Form&));
  Letter_Links_Form form_;
  bool showing_ = false;
};
