#pragma once
// The about box: the product, the version with its release date and time, and the legal notices.

#include <QDialog>
#include <string>

class QFrame;
class QLabel;
class QPushButton;

// "Version: " + the file version (+ the program version's part from the second character after
// its first "."), four blanks, the release date, four blanks and the release time.
std::string About_Version_Text(const std::string& app_version, const std::string& program_version,
                               const std::string& release_date, const std::string& release_time);
// The year of the notices: the last four characters of the release date.
std::string About_Notice_Year(const std::string& release_date);

class About_Box_Frm : public QDialog {
 public:
  explicit About_Box_Frm(QWidget* owner = nullptr);
  QLabel* KV_Icon_Img;
  QLabel* Lbl_IconWorks;
  QLabel* Lbl_Version;
  QLabel* Lbl_Notice;        // the maker's legal notice
  QLabel* Lbl_Forms_Notice;  // the tax-form supplier's notice
  QLabel* Lbl_Rights;        // the rights line
  QLabel* Lbl_Trademarks;    // the trademark notices of the programs Karvel works with
  QFrame* Separator_Fra;     // the thin line between the notices and the buttons
  QPushButton* Cmd_OK;
  QPushButton* Sys_Info_But;
};

// Shows the about box modally.
void Show_About_Box();
