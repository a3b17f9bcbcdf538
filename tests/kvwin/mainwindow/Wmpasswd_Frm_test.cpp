// The client file password prompt on screen: it names the whole file as it is spelt, hides what is
// typed, moves with the arrow keys and answers through gFilePassword.
#include "kvwin/mainwindow/Wmpasswd_Frm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "kvwin/files/KVFILEST.h"
#include "kvwin/mainwindow/Erase_Frm.h"
#include "kvwin/mainwindow/Network_Frm.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/common/help_button.h"
#include "tests/common/qt_app.h"

namespace {

class Password_Prompt_Qt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Ensure_Qt_Application();
  }
  void SetUp() override { gFilePath = "/home/ann/Plans/WHITLOCK.KV"; }
  void TearDown() override {
    gFilePath.clear();
    gFilePassword.clear();
  }
};

TEST_F(Password_Prompt_Qt, ThePromptNamesTheFileAndHidesThePassword) {
  Wmpasswd_Frm form;
  EXPECT_EQ(form.windowTitle(), "Client File Password");
  EXPECT_EQ(form.Code_Lbl->text(), "Please enter the password to open file: /home/ann/Plans/WHITLOCK.KV.");
  EXPECT_EQ(form.User_Id_Txt->echoMode(), QLineEdit::Password);
  // Widened to the line: Help keeps its distance from the right edge, Cancel moves half as far.
  const int help_move = form.Help_But->x() - 2280 / 15;
  const int cancel_move = form.Cancel_But->x() - 1260 / 15;
  EXPECT_GT(help_move, 0);
  EXPECT_NEAR(cancel_move, help_move / 2, 1);
  EXPECT_GE(form.width(), form.Code_Lbl->geometry().right());
  EXPECT_GT(form.User_Id_Txt->x(), form.User_Id_Lbl->geometry().right());  // "Password:" shows whole
  form.show();
  QTest::keyClicks(form.User_Id_Txt, "Larkspur&41");
  EXPECT_EQ(form.User_Id_Txt->displayText(), QString(11, form.User_Id_Txt->displayText().at(0)));
  EXPECT_NE(form.User_Id_Txt->displayText(), "Larkspur&41");
  form.grab().save(QString(KV_TEST_BIN_DIR) + "/password_prompt.png");
  QTest::keyClick(form.User_Id_Txt, Qt::Key_Return);
  EXPECT_EQ(gFilePassword, "Larkspur&41");
  EXPECT_EQ(form.User_Id_Txt->text(), "");  // nothing left in the box
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

// Escape, the close box and Cancel each answer "" (the reader then refuses the file).
TEST_F(Password_Prompt_Qt, EscapeCloseBoxAndCancelAnswerNothing) {
  for (int way = 0; way < 3; ++way) {
    gFilePassword = "left from before";
    Wmpasswd_Frm form;
    form.show();
    QTest::keyClicks(form.User_Id_Txt, "typed");
    if (way == 0) QTest::keyClick(form.User_Id_Txt, Qt::Key_Escape);
    else if (way == 1) form.close();
    else form.Cancel_But->click();
    EXPECT_EQ(gFilePassword, "") << way;
    EXPECT_FALSE(form.isVisible()) << way;
  }
}

TEST_F(Password_Prompt_Qt, ArrowKeysMoveToOKAndHelpWithoutTyping) {
  Wmpasswd_Frm form;
  form.show();
  QApplication::setActiveWindow(&form);
  form.User_Id_Txt->setFocus();
  QTest::keyClicks(form.User_Id_Txt, "ab");
  QTest::keyClick(form.User_Id_Txt, Qt::Key_Down);
  EXPECT_TRUE(form.OK_But->hasFocus());
  form.User_Id_Txt->setFocus();
  EXPECT_EQ(form.User_Id_Txt->selectedText().size(), 2);  // the whole text selected on entry
  QTest::keyClick(form.User_Id_Txt, Qt::Key_Up);
  EXPECT_TRUE(form.Help_But->hasFocus());
  EXPECT_EQ(form.User_Id_Txt->text(), "ab");
}

// The Help buttons of the password prompt, Erase and Go To Batch Input Line Num open the dialog's
// own help page, not the help of the worksheet row under the cursor.
TEST_F(Password_Prompt_Qt, TheMainWindowsSmallDialogsHelpButtonsOpenTheirOwnPages) {
  const struct {
    const char* name;
    std::function<std::string()> click;
    const char* page;
  } cases[] = {
      {"Client File Password",
       [] {
         Wmpasswd_Frm d;
         d.show();
         return kvtest::Help_Page_Opened_By(d.Help_But);
       },
       "filepassword.html"},
      {"Erase",
       [] {
         Erase_Frm d;
         d.show();
         return kvtest::Help_Page_Opened_By(d.Help_But);
       },
       "erase.html"},
      {"Go To Batch Input Line Num",
       [] {
         Network_Frm d;
         d.show();
         return kvtest::Help_Page_Opened_By(d.Help_But);
       },
       "batchline.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.click(), c.page);
  }
}

}  // namespace
