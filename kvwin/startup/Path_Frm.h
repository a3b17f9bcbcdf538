#pragma once
// The directories dialog in working-folder mode, shown at start-up when no writable working folder
// is known: the folder typed or browsed for, checked by the rules of KVPATHDLG.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class Path_Frm : public QDialog {
  Q_OBJECT

 public:
  explicit Path_Frm(QWidget* parent = nullptr);
  // The folder chosen (ending in "/"), "" when the user cancelled.
  std::string Chosen() const { return chosen_; }

  QLabel* Path_Lbl = nullptr;
  QLineEdit* Path_Txt = nullptr;
  QPushButton* Path_But = nullptr;
  QPushButton* OK_But = nullptr;
  QPushButton* Cancel_But = nullptr;
  QPushButton* Help_But = nullptr;

 private:
  void OK_Click();
  std::string chosen_;
};

// Shows the dialog modally and gives its result.
std::string Ask_Working_Folder_Dialog();
