// Save, Save As and the file dialogs as a preparer meets them in the running program: a plan that a
// copy of cells saved under a made-up name, the notices a save gives, the backup the client letter
// takes as it prints, the dialogs' view kept from one use to the next, their Help buttons and the
// beep before a refusal. Each case starts the real program offscreen and drives it through its
// menus, keys and dialogs.
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QListWidget>
#include <QToolButton>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kvwin/files/KVFILECMD.h"
#include "kvwin/files/Password_Frm.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/print/KVDEVIO.h"
#include "kvwin/print/KVPRTDLG.h"
#include "kvwin/print/Print_Frm.h"
#include "kvwin/specs/Choose_State_Frm.h"
#include "kvwin/specs/KVSPECFILE.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

namespace sfs = std::filesystem;
using preparer::Hands;
using preparer::Press;

// Wages and Withholding, the taxpayer's wages.
constexpr int kWagesRow = 1;

std::string Saved_Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SaveCommandsOnScreen : public preparer::Program_Test {
 protected:
  // The bundled sample plan (two cases, 2016 to 2018, Oregon), copied under `name`.
  std::string Sample_Plan(const std::string& name) {
    const std::string path = dir_ + name;
    sfs::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", path,
                   sfs::copy_options::overwrite_existing);
    return path;
  }
  // An amount typed into the first column of the taxpayer's wages.
  static void Type_Wages(Hands& u, const std::string& amount) {
    u.Open_From_List("Wages and Withholding");
    ASSERT_EQ(u.Title(), "Wages and Withholding");
    u.Go_To(kWagesRow, 1);
    u.Type(amount);
  }
  // The folder's files whose names start with `prefix`.
  static std::vector<std::string> Files_Named(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : sfs::recursive_directory_iterator(folder, ec))
      if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path().string());
    return found;
  }
};

// Copying a cell of a plan that has no file yet saves it under a made-up name (Client1.kv), so that
// the copy can carry a link. The plan still counts as unnamed: File > Save asks for a name (it used
// to write Client1.kv again without a word), the save under the name chosen deletes the made-up
// file, and the next Save writes the named file without a dialog.
TEST_F(SaveCommandsOnScreen, APlanSavedByACopyIsUnnamedUntilSaveAsWhichDeletesTheMadeUpFile) {
  const std::string named = dir_ + "HARPER.KV", clients = dir_ + "clients/";
  // The client-files folder, where the copy saves the plan, is the test's own.
  sfs::create_directories(clients);
  std::ofstream(dir_ + "data/KV.INI", std::ios::app) << "Default_Data_Directory=" << clients << "\r\n";
  std::string made_up, offered;
  bool made_up_existed = false, asked_for_a_name = false, asked_again = false;
  std::string saved_after;
  const int code = Run("", [&](Hands& u) {
    Type_Wages(u, "41000");
    u.Shortcut(Qt::Key_C, Qt::ControlModifier);
    made_up = gClientFile;
    made_up_existed = !made_up.empty() && sfs::exists(made_up);
    u.On_Modal([&](QWidget* dialog) {
      asked_for_a_name = true;
      if (auto* field = dialog->findChild<QLineEdit*>("fileNameEdit")) offered = field->text().toStdString();
      preparer::Type_File_Name(dialog, named);
    });
    u.Menu('F', 'S');
    u.Pause(300);
    EXPECT_EQ(gClientFile, named);
    // Now Save writes the named file in place.
    Type_Wages(u, "43000");
    auto watch = u.On_Modal([&](QWidget* dialog) {
      asked_again = true;
      Press(dialog, "Cancel");
    });
    u.Menu('F', 'S');
    u.Pause(300);
    u.Forget(watch);
    saved_after = Saved_Text(named);
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(made_up_existed) << "the copy saved the plan: " << made_up;
  EXPECT_EQ(made_up, clients + "Client1.kv");
  EXPECT_TRUE(asked_for_a_name) << "Save of the made-up file asks for a name";
  EXPECT_EQ(offered, sfs::path(made_up).filename().string()) << "the dialog proposes the made-up name";
  EXPECT_FALSE(sfs::exists(made_up)) << "the made-up file is deleted once the plan has its name";
  EXPECT_FALSE(asked_again);
  EXPECT_NE(saved_after.find(" 43000"), std::string::npos);
}

// A plan whose resident state's specification needs entries that are still 0 (Maryland's county
// rate on the supplemental tax worksheet) is told so when it is saved, before it is written; the
// save then goes on. (The notice used to come only when the plan was printed.)
TEST_F(SaveCommandsOnScreen, SaveTellsOfStateEntriesTheSpecificationNeedsAndThenSaves) {
  const std::string plan = Sample_Plan("MARYLAND.KV");
  std::vector<std::string> boxes_at_save;
  bool chosen = false;
  const int code = Run(plan, [&](Hands& u) {
    // Assumptions, the resident state's button, Maryland chosen in the list; every notice on the
    // way is read and taken.
    u.On_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      u.On_Modal(
          [&, dialog](QWidget* chooser_window) {
            auto* chooser = qobject_cast<Choose_State_Frm*>(chooser_window);
            ASSERT_NE(chooser, nullptr) << chooser_window->windowTitle().toStdString();
            auto items = chooser->File1->findItems("md.st", Qt::MatchExactly);
            ASSERT_FALSE(items.isEmpty());
            chooser->File1->scrollToItem(items.first());
            QTest::mouseClick(chooser->File1->viewport(), Qt::LeftButton, {},
                              chooser->File1->visualItemRect(items.first()).center());
            u.On_Modal([&](QWidget* box) { Press(box, "OK"); }, chooser);
            QTest::mouseClick(chooser->OK_But, Qt::LeftButton);
            chosen = true;
          },
          dialog);
      QTest::mouseClick(dialog->Res_State_Spec_But, Qt::LeftButton);
      u.Pause(200);
      QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
    });
    u.Menu_Command('A');
    u.Pause(300);
    while (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      Press(box, "OK");
      u.Pause(100);
    }
    ASSERT_TRUE(chosen);
    ASSERT_EQ(basic::UCase(gSpecFile(1)), "MD.ST");
    // File > Save: every box that comes is read and taken.
    std::function<void()> take_boxes = [&] {
      u.On_Box([&](QMessageBox* box) {
        boxes_at_save.push_back(box->text().toStdString());
        Press(box, "OK");
        take_boxes();
      });
    };
    take_boxes();
    u.Menu('F', 'S');
    u.Pause(400);
    EXPECT_EQ(gPlanChanged, 0) << "saved";
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(boxes_at_save.size(), 1u);
  EXPECT_EQ(boxes_at_save[0].rfind("The state specification needs the state worksheet entries that are still 0", 0),
            0u)
      << boxes_at_save[0];
  EXPECT_NE(Saved_Text(plan).find("MD.ST"), std::string::npos);
}

// The client letter printed after the plan changed takes the automatic backup as it prints (the
// backup used to be skipped, as a print job keeps the timer's backup out).
TEST_F(SaveCommandsOnScreen, PrintingTheClientLetterAfterAChangeWritesTheBackup) {
  const std::string plan = Sample_Plan("LETTER.KV");
  std::string backup_before, backup_after;
  bool printed = false;
  const int code = Run(plan, [&](Hands& u) {
    const std::string backup = Backup_File_Path();
    Type_Wages(u, "77777");
    backup_before = Saved_Text(backup);
    // Client Letter, a line typed, then File > Print of the letter window to the printer.
    u.Front();
    QTest::keyClick(u.Keyboard(), 'L', Qt::AltModifier);
    u.Pause(300);
    QTest::keyClicks(u.Keyboard(), "Dear Mr. Whitlock,");
    QTest::keyClick(u.Keyboard(), Qt::Key_Return);
    u.Pause(100);
    u.Menu('F', 'P', "Print...");
    u.Pause(200);
    Print_Frm* dialog = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<Print_Frm*>(top); d && d->isVisible()) dialog = d;
    ASSERT_NE(dialog, nullptr) << "the Print dialog";
    QTest::mouseClick(dialog->Worksheet_Opt[kPrintCurrentWorksheet], Qt::LeftButton);
    QTest::mouseClick(dialog->Print_To_Opt[kPrintToPrinter], Qt::LeftButton);
    dialog->grab().save(preparer::Pictures() + "save-01-print-letter.png");
    QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
    for (int i = 0; i < 50 && gLetterPrinting != 0; ++i) u.Pause(100);
    u.Pause(200);
    printed = true;
    // The program's orderly end deletes the backup: it is read here.
    backup_after = Saved_Text(backup);
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(printed);
  EXPECT_EQ(backup_before, "") << "no backup before the letter printed";
  EXPECT_NE(backup_after.find(" 77777"), std::string::npos) << "the backup holds the plan as changed";
}

// The Open dialog keeps the view the preparer left it in: the peek frame hidden and the plain list
// chosen in one use are there in the next, and the program's settings keep them for the next start
// (the dialog used to open every time with the peek frame and the details view).
TEST_F(SaveCommandsOnScreen, TheFileDialogKeepsItsViewFromOneUseToTheNextAndInTheSettings) {
  const std::string plan = Sample_Plan("VIEW.KV");
  bool first_peek = false, second_peek = true, second_details = true;
  const int code = Run(plan, [&](Hands& u) {
    u.On_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      auto* peek = dialog->findChild<QToolButton*>("peekButton");
      auto* list = dialog->findChild<QToolButton*>("listModeButton");
      ASSERT_NE(peek, nullptr);
      ASSERT_NE(list, nullptr);
      first_peek = peek->isChecked();
      QTest::mouseClick(peek, Qt::LeftButton);
      QTest::mouseClick(list, Qt::LeftButton);
      Press(dialog, "Cancel");
    });
    u.Menu('F', 'O');
    u.Pause(200);
    u.On_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      if (auto* peek = dialog->findChild<QToolButton*>("peekButton")) second_peek = peek->isChecked();
      second_details = dialog->viewMode() == QFileDialog::Detail;
      dialog->grab().save(preparer::Pictures() + "save-02-open-again.png");
      Press(dialog, "Cancel");
    });
    u.Menu('F', 'O');
    u.Pause(200);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(first_peek) << "a first start shows the peek frame";
  EXPECT_FALSE(second_peek) << "the peek frame hidden last time stays hidden";
  EXPECT_FALSE(second_details) << "the list view chosen last time";
  const std::string settings = Saved_Text(dir_ + "data/KV.INI");
  EXPECT_NE(settings.find("Peek_Mode=0"), std::string::npos) << settings;
  EXPECT_NE(settings.find("View_Mode=28715"), std::string::npos) << settings;
}

// The Help buttons of Save As, Open, Merge and Password Protect open the help page of their
// dialog in the desktop's browser (the file dialogs had no Help button; Password Protect's did
// nothing). The desktop's opener here is a stand-in on the search path that notes what it opens.
TEST_F(SaveCommandsOnScreen, TheHelpButtonsOfTheFileDialogsAndOfPasswordProtectOpenTheirPages) {
  const std::string bin = dir_ + "bin/", opened = dir_ + "opened.txt";
  sfs::create_directories(bin);
  std::ofstream(bin + "xdg-open") << "#!/bin/sh\necho \"$1\" >> '" << opened << "'\n";
  sfs::permissions(bin + "xdg-open", sfs::perms::owner_all);
  setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);
  const std::string plan = Sample_Plan("HELP.KV");
  std::vector<std::string> missing;
  const int code = Run(plan, [&](Hands& u) {
    auto help_of = [&](const std::string& what) {
      return [&, what](QWidget* dialog) {
        auto* help = dialog->findChild<QPushButton*>("helpButton");
        if (!help) {
          missing.push_back(what);
        } else {
          QTest::mouseClick(help, Qt::LeftButton);
          u.Pause(300);
        }
        Press(dialog, "Cancel");
      };
    };
    u.On_Modal(help_of("Save As"));
    u.Menu('F', 'A', "Save Client File As");
    u.Pause(300);
    u.On_Modal(help_of("Open"));
    u.Menu('F', 'O');
    u.Pause(300);
    u.On_Modal(help_of("Merge"));
    u.Menu('F', 'M');
    u.Pause(300);
    u.On_Modal([&](QWidget* modal) {
      auto* dialog = qobject_cast<Password_Frm*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      QTest::mouseClick(dialog->Help_But, Qt::LeftButton);
      u.Pause(500);
      QTest::mouseClick(dialog->Cancel_But, Qt::LeftButton);
    });
    u.Menu('O', 'P');
    u.Pause(300);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(missing.empty()) << "no Help button in " << missing.front();
  std::vector<std::string> pages;
  std::ifstream in(opened);
  for (std::string line; std::getline(in, line);) pages.push_back(sfs::path(line).filename().string());
  EXPECT_EQ(pages, (std::vector<std::string>{"savefile.html", "openfile.html", "openfile.html", "password.html"}));
}

// A name Save As refuses (the default letter template's) and a save that fails (into a folder
// that does not exist) beep before their message, so that a preparer who is not looking hears it.
TEST_F(SaveCommandsOnScreen, SaveAsBeepsBeforeItRefusesANameOrTellsOfAFailedSave) {
  const std::string plan = Sample_Plan("BEEP.KV");
  std::vector<int> beeps_at_box;
  std::vector<std::string> texts;
  const int code = Run(plan, [&](Hands& u) {
    // The program's beep, counted on its way to the desktop.
    int beeps = 0;
    std::function<void()> desktop_beep = Beep_Hook();
    Beep_Hook() = [&beeps, desktop_beep] {
      ++beeps;
      if (desktop_beep) desktop_beep();
    };
    const std::vector<std::string> names = {dir_ + "kvdefaul.kvl", dir_ + "no such folder/BEEP.KV"};
    std::function<void(size_t)> answer = [&](size_t k) {
      u.On_Modal([&, k](QWidget* dialog) {
        if (k == names.size()) {
          Press(dialog, "Cancel");
          return;
        }
        u.On_Box([&, k](QMessageBox* box) {
          beeps_at_box.push_back(beeps);
          texts.push_back(box->text().toStdString());
          answer(k + 1);
          Press(box, "OK");
        });
        // The whole path typed over the name proposed, no file of the list selected.
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(field, nullptr);
        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) view->clearSelection();
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        field->setText(QString::fromStdString(names[k]));
        QTest::keyClick(field, Qt::Key_Return);
      });
    };
    answer(0);
    u.Menu('F', 'A', "Save Client File As");
    u.Pause(500);
    Beep_Hook() = desktop_beep;
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("KVDEFAUL.KVL"), std::string::npos) << texts[0];
  // The failed save names the file it could not write, with the platform's text for the error.
  EXPECT_EQ(texts[1].rfind(dir_ + "no such folder/BEEP.KV was not saved (Path not found).", 0), 0u) << texts[1];
  EXPECT_EQ(beeps_at_box, (std::vector<int>{1, 2}));
}

}  // namespace
