#pragma once
// The directories dialog: in working-folder mode, shown at start-up when no writable working
// folder is known, the folder typed or browsed for; in default-client-files mode (Options, Default
// Directory) the folder where the file dialogs start. Its rules are those of KVPATHDLG.

#include <QDialog>
#include <string>

#include "kvwin/startup/KVPATHDLG.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

extern basic::Int16 gDefaultDirDialog;  // the dialog runs in default-client-files mode

class Path_Frm : public QDialog {
  Q_OBJECT

 public:
  // gDefaultDirDialog chooses the mode.
  explicit Path_Frm(QWidget* parent = nullptr);
  // The folder chosen (ending in "/"), "" when the user cancelled.
  std::string Chosen() const { return chosen_; }

  QLabel* Path_Lbl = nullptr;
  QLineEdit* Path_Txt = nullptr;
  QPushButton* Path_But = nullptr;
  QPushButton* OK_But = nullptr;
  QPushButton* Cancel_But = nullptr;
  QPushButton* Help_But = nullptr;
  QRadioButton* Path_Opt[3] = {};
  Default_Folder_Rules rules;  // default-client-files mode

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OK_Click();
  void Show_Rules();
  bool default_mode_ = false;
  std::string chosen_;
};

// Shows the dialog modally in working-folder mode and gives its result.
std::string Ask_Working_Folder_Dialog();
// The Options menu command: the dialog in default-client-files mode (the command counts it among
// the modal dialogs).
void Show_Default_Directory_Dialog(QWidget* owner);
