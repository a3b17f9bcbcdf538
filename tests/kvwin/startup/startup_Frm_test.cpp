// The start-up's windows driven as a user would, offscreen: the splash form, the working-folder
// dialog, the backup interval and web update dialogs. Pictures of each go to the test output
// folder (build/test-output/startup) for a person to look at.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QKeyEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "kvwin/startup/Auto_Save_Int_Frm.h"
#include "kvwin/startup/Colors_Frm.h"
#include "kvwin/startup/Copyright_Frm.h"
#include "kvwin/startup/KVFONTDLG.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/print/KVPRTFONT.h"
#include "kvwin/print/KVPRTSET.h"
#include "kvwin/startup/KVFONTDLG_qt.h"
#include "kvwin/startup/KVINIT.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "kvwin/startup/Path_Frm.h"
#include "kvwin/startup/Web_Update_Frm.h"
#include "kvwin/startup/KVWEBUPD.h"
#include "tests/kvwin/startup/startup_fixture.h"
#include "tests/common/qt_app.h"

namespace {

class Startup_Windows : public Startup_Fixture {
 protected:
  static void SetUpTestSuite() {
    Ensure_Qt_Application();
  }
  void SetUp() override {
    Startup_Fixture::SetUp();
    Reset_Settings();
    Record_Shown_Messages(true);
    gIniPath = path("KV.INI");
    out_ = std::string(KV_TEST_BIN_DIR) + "/../test-output/startup/";
    std::filesystem::create_directories(out_);
  }
  void TearDown() override {
    Reset_Settings();
    Startup_Fixture::TearDown();
  }
  void picture(QWidget& w, const char* name) {
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QString::fromStdString(out_ + name)));
  }
  std::string out_;
};

TEST_F(Startup_Windows, SplashShowsTheProgramAndItsVersion) {
  gProgramVersion = "2026.1S";
  Copyright_Frm splash;
  picture(splash, "splash.png");
  EXPECT_TRUE(splash.Splash_Img->text().contains("Version 2026.1S"));
  EXPECT_EQ(splash.size(), QSize(7452 / 15, 5196 / 15));
}

TEST_F(Startup_Windows, WorkingFolderDialogTakesATypedFolder) {
  Path_Frm dialog;
  picture(dialog, "working_folder.png");
  dialog.Path_Txt->setText(QString::fromStdString(dir_));
  dialog.OK_But->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Chosen(), dir_ + "/");
  Path_Frm cancelled;
  cancelled.show();
  cancelled.Cancel_But->click();
  EXPECT_EQ(cancelled.Chosen(), "");
}

TEST_F(Startup_Windows, DefaultDirectoryDialogShowsItsThreeChoices) {
  std::filesystem::create_directories(dir_ + "/plans");
  gDefaultClientDir = dir_ + "/plans";
  gDefaultDirDialog = basic::True;
  Path_Frm dialog;
  gDefaultDirDialog = basic::False;
  picture(dialog, "default_directory.png");
  EXPECT_EQ(dialog.windowTitle(), "Default Client Files Directory");
  EXPECT_FALSE(dialog.Path_Lbl->isVisible());
  EXPECT_FALSE(dialog.Path_Opt[2]->isEnabled());
  EXPECT_EQ(dialog.Path_Txt->text().toStdString(), dir_ + "/plans");
  dialog.Path_Opt[1]->setChecked(true);
  EXPECT_FALSE(dialog.Path_Txt->isEnabled());
  dialog.OK_But->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(gUseLastDirAsDefault, -1);
}

TEST_F(Startup_Windows, ColorDialogPreviewsAPreset) {
  Colors_Frm dialog;
  EXPECT_EQ(dialog.Preset_Lst->currentRow(), 0);  // the factory scheme, also the prior default
  dialog.Preset_Lst->setCurrentRow(2);             // White/Navy
  picture(dialog, "colors_white_navy.png");
  EXPECT_EQ(dialog.Worksht_Spr->item(1, 1)->background().color(), QColor(0, 0, 128));
  EXPECT_EQ(dialog.Worksht_Spr->item(2, 1)->background().color(), QColor(255, 255, 255));  // active cell
  dialog.Area_Lst->setCurrentRow(0);
  EXPECT_TRUE(dialog.Colors_Fra->isEnabled());
  EXPECT_FALSE(dialog.Underlines_Chk->isEnabled());
  dialog.Color_Pic[14]->click();
  EXPECT_EQ(dialog.Worksht_Spr->item(1, 1)->background().color(), QColor(255, 255, 0));
  // Down moves to the other row of the palette: entry 6, olive.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(dialog.Color_Pic[14], &down);
  EXPECT_EQ(dialog.rules.framed, 6);
  dialog.Apply_But->click();
  EXPECT_EQ(gColorInputCellBack, Rgb(128, 128, 0));
}

TEST_F(Startup_Windows, ScreenFontDialogTakesTheChosenFont) {
  gPlanChanged = 0;
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Screen Font");
    QFont f("DejaVu Sans");
    f.setPointSizeF(12);
    dialog->setCurrentFont(f);
    dialog->accept();
  });
  gFontDialogKind = 1;
  Choose_Font(nullptr);
  gFontDialogKind = 0;
  EXPECT_EQ(gScreenFontName, "DejaVu Sans");
  EXPECT_FLOAT_EQ(gScreenFontSize, 12);
  EXPECT_EQ(gScreenFontBold, 0);
  // The program's own follow-up ran: the windows laid out again and the plan changed.
  EXPECT_EQ(gPlanChanged, -1);
  gPlanChanged = 0;
}

TEST_F(Startup_Windows, PrinterFontDialogGivesThePrinterTheChosenFont) {
  gPrintFontName = "Liberation Serif";
  gPrintFontSize = 10;
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Printer Font");
    EXPECT_EQ(dialog->currentFont().pointSizeF(), 10);
    QFont f("DejaVu Sans");
    f.setPointSizeF(11);
    dialog->setCurrentFont(f);
    dialog->accept();
  });
  gFontDialogKind = 2;
  Choose_Font(nullptr);
  gFontDialogKind = 0;
  EXPECT_EQ(gPrintFontName, "DejaVu Sans");
  EXPECT_FLOAT_EQ(gPrintFontSize, 11);
  EXPECT_EQ(gPreviewStale, -1);
  Reset_Plan_Print_Settings();
  gPreviewStale = 0;
}

TEST_F(Startup_Windows, BackupIntervalDialogSetsTheTimer) {
  bool timer = false;
  Settings_Hooks().backup_timer = [&timer](bool on) { return timer = on; };
  gBackupInterval = 5;
  Auto_Save_Int_Frm dialog;
  EXPECT_EQ(dialog.Interval_Cmb->currentText(), "5'");
  EXPECT_EQ(dialog.Interval_Cmb->count(), 16);
  picture(dialog, "backup_interval.png");
  dialog.Interval_Cmb->setCurrentIndex(15);
  dialog.OK_But->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(gBackupInterval, 15);
  EXPECT_TRUE(timer);
  // The close box acts as Cancel: a changed choice is named, nothing changes.
  Auto_Save_Int_Frm again;
  again.show();
  again.Interval_Cmb->setCurrentIndex(2);
  again.close();
  EXPECT_EQ(gBackupInterval, 15);
  ASSERT_FALSE(Shown_Message_Log().empty());
  EXPECT_EQ(Shown_Message_Log().back().first, 666);
}

TEST_F(Startup_Windows, WebUpdateDialogShowsTheLastOutcome) {
  gAutoWebUpdate = 7;
  Ini_Write("Setup", "Last_Web_Update_Comment", "No update available.  You have the latest version.");
  Web_Update_Frm dialog;
  picture(dialog, "web_update.png");
  EXPECT_TRUE(dialog.Interval_Opt[2]->isChecked());
  EXPECT_EQ(dialog.Last_Check_Lbl->text(), "Last Check for Update: Never");
  EXPECT_EQ(dialog.Update_Result_Lbl->text(), "No update available.  You have the latest version.");
  dialog.Interval_Opt[0]->setChecked(true);
  dialog.OK_But->click();
  EXPECT_EQ(gAutoWebUpdate, -1);
}

// The dialog as the user works it: the last check reads as its date "at" its time; "Check for
// Update Now" ticked from the keyboard and OK pressed with Enter offers the changed plan for
// saving before the check: Cancel there stops the check, No lets it run.
TEST_F(Startup_Windows, CheckForUpdateNowOffersAChangedPlanForSavingFirst) {
  Ini_Write("Setup", "Last_Web_Update_Check", "03/07/2024 14:05:09");
  int tests = 0;
  Web_Update_Hooks().reachable = [&tests](const std::string&) {
    ++tests;
    return false;
  };
  const struct {
    basic::Int16 answer;  // to the save question
    int tests;            // connection tests made
  } cases[] = {{ansCancel, 0}, {ansNo, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    gPlanChanged = basic::True;
    Shown_Message_Log().clear();
    Shown_Message_Answer() = c.answer;
    tests = 0;
    std::string label;
    QTimer::singleShot(0, [&label] {
      auto* dialog = qobject_cast<Web_Update_Frm*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      label = dialog->Last_Check_Lbl->text().toStdString();
      dialog->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, 1000));
      // From the interval options the Tab key reaches the check box, which Space ticks.
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), dialog->Now_Chk);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
      EXPECT_TRUE(dialog->Now_Chk->isChecked());
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Return);
    });
    Show_Web_Update_Dialog(nullptr);
    EXPECT_EQ(label, "Last Check for Update: 03/07/2024 at 14:05:09");
    ASSERT_FALSE(Shown_Message_Log().empty());
    EXPECT_EQ(Shown_Message_Log().front().first, 60);  // the save question
    EXPECT_EQ(tests, c.tests);
  }
  Reset_Web_Update();
  gPlanChanged = 0;
}

}  // namespace
