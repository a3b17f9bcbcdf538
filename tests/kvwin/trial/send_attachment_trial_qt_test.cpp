// File > Send To > Send As KV Attachment as a preparer meets it in the running program: the saved
// plan goes to the desktop's mail opener (a stand-in xdg-email on the search path that notes each
// argument it gets on a line of its own), a plan never saved is saved first, and a desktop without
// a mail program, or one whose opener fails, says so in a box.
#include <QMessageBox>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kvwin/common/KVMSG.h"
#include "kvwin/files/KVFILECMD.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

namespace sfs = std::filesystem;
using preparer::Hands;

std::string Text_Of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string kNote =
    "This e-mail may contain personal information that is privileged and confidential.  If you are not the "
    "intended recipient of this e-mail, please delete the e-mail and any attachment and notify us immediately.";
const std::string kNoMailProgram =
    "Either there is no default mail client set or the current mail client cannot fulfill the messaging request.";

class SendAttachmentOnScreen : public preparer::Program_Test {
 protected:
  void SetUp() override {
    preparer::Program_Test::SetUp();
    if (IsSkipped()) return;
    noted_ = dir_ + "mailed.txt";
    // A mail opener that notes its arguments, one that fails as xdg-email does when the desktop
    // has no mail program set (exit status 3), and a search path with no opener at all.
    for (const auto& [folder, script] : std::vector<std::pair<std::string, std::string>>{
             {"noting", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + noted_ + "'\nexit 0\n"},
             {"failing", "echo called >> '" + noted_ + "'\nexit 3\n"},
             {"none", ""}}) {
      sfs::create_directories(dir_ + folder);
      if (script.empty()) continue;
      std::ofstream(dir_ + folder + "/xdg-email") << "#!/bin/sh\n" << script;
      sfs::permissions(dir_ + folder + "/xdg-email", sfs::perms::owner_all);
    }
    const char* path = getenv("PATH");
    search_path_ = path ? path : "/usr/bin:/bin";
  }
  // The search path the program's opener is looked up on: the folder given, then nothing else of
  // the machine's (whose own xdg-email would reach a real mail program).
  void Opener_From(const std::string& folder) { setenv("PATH", (dir_ + folder).c_str(), 1); }
  void TearDown() override {
    if (!search_path_.empty()) setenv("PATH", search_path_.c_str(), 1);
    preparer::Program_Test::TearDown();
  }
  // File > Send To > Send As KV Attachment, by the access keys; with `boxes`, the text of each box
  // shown on the way is noted there and the box answered OK.
  void Send_By_Menu(Hands& u, std::vector<std::string>* boxes) {
    QPointer<QTimer> watch;
    if (boxes)
      watch = u.On_Box([boxes](QMessageBox* box) {
        boxes->push_back(box->text().toStdString());
        box->accept();
      });
    u.Front();
    QTest::keyClick(u.Keyboard(), 'F', Qt::AltModifier);
    u.Pause();
    auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(file, nullptr);
    QTest::keyClick(file, 'D');
    u.Pause();
    auto* send = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(send, nullptr);
    ASSERT_NE(send, file) << "Send To opened no submenu";
    QTest::keyClick(send, 'K');
    u.Pause(2500);  // the opener is given its time to hand the message on or fail
    if (watch) u.Forget(watch);
  }
  std::string noted_, search_path_;
};

// A saved plan, its path holding a blank, a semicolon and a dollar sign: the opener gets the
// subject, the note and the plan's path each as one argument (no shell sees them), and the plan is
// not saved again. With an opener that fails, or none, the box says that no mail program could
// take the message, and the program goes on.
TEST_F(SendAttachmentOnScreen, TheSavedPlanGoesToTheMailOpenerAndAMissingOrFailingOneIsTold) {
  const std::string plan = dir_ + "Smith; rm $HOME.kv";
  sfs::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  const auto written = sfs::last_write_time(plan);
  const struct {
    const char* opener;
    std::string noted;  // what the opener noted
    std::vector<std::string> boxes;
  } kCases[] = {
      {"noting", "--subject\nEmailing: " + plan + "\n--body\n" + kNote + "\n--attach\n" + plan + "\n", {}},
      {"failing", "called\n", {kNoMailProgram}},
      {"none", "", {kNoMailProgram}},
  };
  std::vector<std::string> noted(std::size(kCases));
  std::vector<std::vector<std::string>> boxes(std::size(kCases));
  bool still_running = false;
  const int code = Run(plan, [&](Hands& u) {
    for (std::size_t k = 0; k < std::size(kCases); ++k) {
      sfs::remove(noted_);
      Opener_From(kCases[k].opener);
      Send_By_Menu(u, &boxes[k]);
      noted[k] = Text_Of(noted_);
    }
    still_running = u.Main().isVisible();
  });
  EXPECT_EQ(code, 0);
  for (std::size_t k = 0; k < std::size(kCases); ++k) {
    EXPECT_EQ(noted[k], kCases[k].noted) << kCases[k].opener;
    EXPECT_EQ(boxes[k], kCases[k].boxes) << kCases[k].opener;
  }
  EXPECT_TRUE(still_running);
  EXPECT_EQ(sfs::last_write_time(plan), written) << "a saved, unchanged plan was written again";
}

// A new plan that was never saved: the program says it must be saved first (message 550), Save As
// asks for the name, and the file saved under it is the attachment. Cancel in Save As sends nothing.
TEST_F(SendAttachmentOnScreen, ANewPlanIsSavedUnderANameFirstAndCancelSendsNothing) {
  const std::string plan = dir_ + "New Client.kv";
  std::vector<std::string> notices;
  std::vector<std::string> noted;
  const int code = Run("", [&](Hands& u) {
    Opener_From("noting");
    for (const bool cancel : {true, false}) {
      sfs::remove(noted_);
      // The notice first, then the Save As dialog over the main window.
      QPointer<QTimer> notice = u.On_Modal([&, cancel](QWidget* box) {
        auto* notice_box = qobject_cast<QMessageBox*>(box);
        if (!notice_box) return;
        notices.push_back(box->windowTitle().toStdString() + ": " + notice_box->text().toStdString());
        u.On_Modal([&, cancel](QWidget* dialog) {
          if (cancel) qobject_cast<QDialog*>(dialog)->reject();
          else preparer::Type_File_Name(dialog, plan);
        }, box);
        preparer::Press(box, "OK");
      });
      Send_By_Menu(u, nullptr);
      u.Forget(notice);
      noted.push_back(Text_Of(noted_));
    }
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(notices.size(), 2u);
  for (const std::string& n : notices)
    EXPECT_EQ(n.rfind("Send As KV Attachment: The client file has not been saved yet.", 0), 0u) << n;
  ASSERT_EQ(noted.size(), 2u);
  EXPECT_EQ(noted[0], "") << "a plan without a file was sent";
  EXPECT_NE(noted[1].find("--attach\n" + plan + "\n"), std::string::npos) << noted[1];
  EXPECT_TRUE(sfs::exists(plan));
}

}  // namespace
