#pragma once
// The Choose state specification dialog (Choose_State_Frm) over the rules of KVCHOOSEST.

#include <QDialog>
#include <QElapsedTimer>

#include "kvwin/specs/KVCHOOSEST.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class Choose_State_Frm : public QDialog {
  Q_OBJECT

 public:
  // opener_caption: the caption an opener sets ("" keeps the dialog's own).
  explicit Choose_State_Frm(const std::string& opener_caption = "", QWidget* parent = nullptr);
  QLabel* Label1 = nullptr;
  QLineEdit* FileText = nullptr;
  QListWidget* File1 = nullptr;
  QPushButton* OK_But = nullptr;
  QPushButton* Cancel_But = nullptr;
  QPushButton* Help_But = nullptr;
  QPushButton* Save_But = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Loaded_Spec = nullptr;
  QCheckBox* NY_Nonres_Chk = nullptr;
  Choose_State_Rules rules;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  // Shows the rules' values; to_top puts the selected entry at the list's top line (the letter jump).
  void Sync(bool to_top = false);
  bool syncing_ = false;  // Sync is setting the list's current row
  // A letter that jumped in the list (or was dropped) is only taken back when the next key follows
  // it within the keyboard's type-ahead interval: the user is typing a name, and the letter starts it.
  void Take_Back_Jump();
  QElapsedTimer last_key_;  // when the box's last character key came
  bool jump_pending_ = false;
  char jump_letter_ = 0;
  int before_selected_ = -1;  // the list's entry and the box's text before that letter
  std::string before_text_;
  void Finish();
};

// Shows the dialog modally for gSpecSlot with an opener's caption and help topic.
void Show_Choose_State(QWidget* owner, const std::string& opener_caption = "", int help_topic = 0);
