// The names the state specifications mode gives the specification it works on, with the real
// program and a preparer's keys on the sample plan (an Oregon resident specification, no
// nonresident one):
// - the resident specification, changed and saved through Spec File > File Altered State Spec
//   under a name of the preparer's own, is from then on the file the program names as loaded;
// - the nonresident mode of a plan without a nonresident specification has no description to
//   put in the window's caption.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/mainwindow/KVSHELL_qt.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/specs/Choose_State_Frm.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace spec_names_trial {

using preparer::Answer_Boxes;
using preparer::Boxes;
using preparer::Hands;

// Main Switches, row 2 (Joint Filers Taxed on Half Doubled), first year.
constexpr int kSwitchRow = 2;
constexpr const char* kSwitches = "Resident Spec: Main Switches";

std::string Read_All(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Spec_Names : public preparer::Program_Test {};

// Options > Resident State Specifications; an entry on Main Switches; Spec File > File Altered
// State Spec with "myor" typed and Enter; then Spec File > Choose New Resident State Spec: the
// box of the loaded specification names the file just written, and so does the header of that
// file; Cancel, Close.
TEST_F(Spec_Names, AChangedSpecificationSavedUnderANewNameIsTheOneLoaded) {
  const std::string plan = dir_ + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  Boxes boxes;
  std::string loaded_before, loaded_after, selected_after;
  bool saved_dialog = false, chosen_dialog = false;
  Run(plan, [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Front();
    u.Menu('O', 'R');
    u.Pause(300);
    ASSERT_NE(gSpecMode, 0);
    u.Open_From_List(kSwitches);
    u.Go_To(kSwitchRow, 1);
    u.Type("1");
    // The save under the preparer's own name.
    u.On_Modal([&](QWidget* window) {
      auto* chooser = qobject_cast<Choose_State_Frm*>(window);
      ASSERT_NE(chooser, nullptr) << window->windowTitle().toStdString();
      saved_dialog = true;
      EXPECT_TRUE(QTest::qWaitForWindowActive(chooser, 1000));
      loaded_before = chooser->Loaded_Spec->text().toStdString();
      ASSERT_TRUE(QApplication::focusWidget() && chooser->isAncestorOf(QApplication::focusWidget()));
      QLineEdit* name = chooser->FileText;
      name->setFocus();
      name->selectAll();
      QTest::keyClick(name, Qt::Key_Backspace);
      QTest::keyClicks(name, "myor");
      QTest::keyClick(name, Qt::Key_Return);
    });
    u.Menu('F', 'F', "File Altered");
    u.Pause(400);
    u.Picture("spec-names-1-saved.png");
    // The chooser again: what it says is loaded.
    u.On_Modal([&](QWidget* window) {
      auto* chooser = qobject_cast<Choose_State_Frm*>(window);
      ASSERT_NE(chooser, nullptr) << window->windowTitle().toStdString();
      chosen_dialog = true;
      EXPECT_TRUE(QTest::qWaitForWindowActive(chooser, 1000));
      loaded_after = chooser->Loaded_Spec->text().toStdString();
      if (QListWidgetItem* item = chooser->File1->currentItem()) selected_after = item->text().toStdString();
      chooser->grab().save(preparer::Pictures() + "spec-names-2-chooser.png");
      QTest::mouseClick(chooser->Cancel_But, Qt::LeftButton);
    });
    u.Menu('F', 'C', "Choose New");
    u.Pause(400);
    if (gSpecMode != 0) {
      u.Shortcut(Qt::Key_C, Qt::AltModifier);
      u.Pause(400);
    }
  });
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  EXPECT_TRUE(saved_dialog);
  EXPECT_TRUE(chosen_dialog);
  const std::string written = dir_ + "data/MYOR.ST";
  ASSERT_TRUE(std::filesystem::exists(written));
  const std::string text = Read_All(written);
  const std::string header = text.substr(0, text.find_first_of("\r\n"));
  // The header is the Oregon specification's (identifier OR18.5, name OR.ST, issue revision 5)
  // and names the file it went to, now a user's own copy (issued flag 0, own revision 0).
  EXPECT_NE(header.find(" OR18.5 OR.ST MYOR.ST 0 5 0"), std::string::npos) << header;
  EXPECT_NE(text.find("SD Oregon resident"), std::string::npos);
  EXPECT_EQ(basic::LCase(loaded_before), "or.st");
  EXPECT_EQ(basic::LCase(loaded_after), "myor.st");
  EXPECT_EQ(basic::LCase(selected_after), "myor.st");
}

// Options > Nonresident State Specifications on a plan without a nonresident specification: the
// caption has no description after the kind of specification.
TEST_F(Spec_Names, TheNonresidentModeOfAPlanWithoutOneShowsNoDescription) {
  const std::string plan = dir_ + "SAMPLE.KV";
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", plan);
  Boxes boxes;
  std::string caption;
  bool in_mode = false;
  Run(plan, [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Front();
    u.Menu('O', 'N');
    u.Pause(400);
    in_mode = gSpecMode != 0;
    caption = u.Main().windowTitle().toStdString();
    u.Picture("spec-names-3-nonresident.png");
    if (gSpecMode != 0) {
      u.Shortcut(Qt::Key_C, Qt::AltModifier);
      u.Pause(400);
    }
  });
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  EXPECT_TRUE(in_mode);
  EXPECT_EQ(caption.rfind("Orv - Nonresident State Specifications", 0), 0u) << caption;
  EXPECT_EQ(caption.find("none"), std::string::npos) << caption;
}

}  // namespace spec_names_trial
