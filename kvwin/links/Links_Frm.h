#pragma once
// The Dynamic Data Exchange Links dialog over the rules of KVLINKDLG.

#include <QDialog>

#include "kvwin/links/KVLINKDLG.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class Links_Frm : public QDialog {
  Q_OBJECT

 public:
  explicit Links_Frm(QWidget* owner);
  Links_Form& Form() { return form_; }

  QPushButton* Close_But = nullptr;
  QPushButton* Help_But = nullptr;
  QPushButton* Delete_But = nullptr;
  QPushButton* Update_But = nullptr;
  QPushButton* Edit_But = nullptr;
  QPushButton* Expand_But = nullptr;
  QCheckBox* Color_Viruruz_Chk = nullptr;
  QCheckBox* Color_Remote_Chk = nullptr;
  QGroupBox* To_Fra = nullptr;
  QGroupBox* To_Source_Fra = nullptr;
  QGroupBox* To_Dest_Fra = nullptr;
  QLabel* To_Lbl = nullptr;
  QListWidget* To_Lst = nullptr;
  QGroupBox* From_Fra = nullptr;
  QGroupBox* From_Source_Fra = nullptr;
  QGroupBox* From_Dest_Fra = nullptr;
  QLabel* From_Lbl = nullptr;
  QListWidget* From_Lst = nullptr;
  // Label pairs: index 0 the caption, 1 the value.
  QLabel* Source_App_Lbl[2] = {};
  QLabel* Source_File_Lbl[2] = {};
  QLabel* Range_Lbl[2] = {};
  QLabel* Status_Lbl[2] = {};
  QLabel* Dest_Ws_Lbl[2] = {};
  QLabel* Dest_Top_Row_Lbl[2] = {};
  QLabel* Dest_Bot_Row_Lbl[2] = {};
  QLabel* Dest_Left_Col_Lbl[2] = {};
  QLabel* Dest_Right_Col_Lbl[2] = {};
  QLabel* Source_Ws_Lbl[2] = {};
  QLabel* Source_Top_Row_Lbl[2] = {};
  QLabel* Source_Bot_Row_Lbl[2] = {};
  QLabel* Source_Left_Col_Lbl[2] = {};
  QLabel* Source_Right_Col_Lbl[2] = {};
  QLabel* Item_Lbl[2] = {};
  QLabel* Dest_App_Lbl[2] = {};
  QLabel* Dest_File_Lbl[2] = {};

  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Run(const std::function<void()>& step);
  void Show_Form();
  void Show_Half(bool remote);
  void Read_Selection(bool remote);
  Links_Form form_;
  bool syncing_ = false;
  bool title_close_ = false;
};
