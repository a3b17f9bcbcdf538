#pragma once
// The Page Setup dialog and the header and footer dialog.

#include <QDialog>
#include <array>

#include "kvwin/print/KVPRTDLG.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class Print_Options_Frm : public QDialog {
  Q_OBJECT
 public:
  explicit Print_Options_Frm(QWidget* owner = nullptr);
  ~Print_Options_Frm() override;
  // The ten boxes in the order of Page_Setup_Values (Filename_Chk ... Default_HdrFtr_Chk).
  std::array<QCheckBox*, kPageSetupBoxes> Box{};
  QPushButton* OK_But;
  QPushButton* Cancel_But;
  QPushButton* Help_But;
  QPushButton* Fonts_But;
  QPushButton* Margins_But;
  QPushButton* Choose_Columns_But;
  QPushButton* Head_Foot_But;
  QPushButton* Style_But;
  QPushButton* Default_But;
  Page_Setup_Values Values() const;
  void OK_But_Click();

 protected:
  void reject() override;

 private:
  // Every close: contents or an index without page numbers get them (message 220); the dialog
  // counts as closed.
  void Unload();
  bool saving_ = false;
  bool unloaded_ = false;
};

class Head_Foot_Frm : public QDialog {
  Q_OBJECT
 public:
  explicit Head_Foot_Frm(QWidget* owner = nullptr);
  QPlainTextEdit* Header_Txt;
  QPlainTextEdit* Footer_Txt;
  QPushButton* OK_But;
  QPushButton* Cancel_But;
  QPushButton* Default_But;
  std::string Header() const;
  std::string Footer() const;

 protected:
  void reject() override;
};

void Show_Head_Foot_Frm(QWidget* owner);
