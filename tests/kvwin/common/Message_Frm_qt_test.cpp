// The message box window on the screen: its buttons, keys and close box, the answers they give,
// its check boxes, the go-to-worksheet link, its timer and its size.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "kvwin/common/Message_Frm.h"
#include "tests/kvwin/startup/startup_fixture.h"

namespace {

QApplication* App() {
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return app;
}

class Message_Window : public Startup_Fixture {
 protected:
  void SetUp() override {
    App();
    Startup_Fixture::SetUp();
    gWsPosition(37) = 20;
    gWsTitles(20) = "New York City Tax";
    Message_Ui_Hooks().request_open_window = [this](basic::Int16 w) { opened_.push_back(w); };
  }
  // Shows a box through Show_Message_Form and acts on its window once it is up.
  basic::Int16 show(basic::Int16 number, float type, const std::string& title, const std::string& text,
                    const std::function<void(Message_Frm&)>& act) {
    Message_Ui_Hooks().message_window = [&](bool) {
      Message_Frm f;
      QTimer::singleShot(0, &f, [&] { act(f); });
      QTimer::singleShot(10000, &f, [&] { f.done(0); });  // never hang a test run on a box left open
      f.exec();
    };
    return Show_Message_Form(text, title, number, type, basic::True);
  }
  static void key(QWidget& w, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
  }
  std::vector<basic::Int16> opened_;
};

TEST_F(Message_Window, ButtonsKeysAndTheCloseBoxAnswer) {
  // A plain box: OK answers 1, Enter too, the close box 0.
  bool layout_checked = false;
  EXPECT_EQ(show(100, 0, "Orv Karvel", "Saved.", [&](Message_Frm& f) {
              EXPECT_TRUE(f.OK_But->isVisible());
              EXPECT_FALSE(f.Close_But->isVisible());
              EXPECT_FALSE(f.Help_But->isVisible());
              EXPECT_TRUE(f.Message_Txt->isVisible());
              EXPECT_EQ(f.Message_Txt->toPlainText(), "Saved.");
              EXPECT_EQ(f.windowTitle(), "Orv Karvel");
              EXPECT_GE(f.OK_But->y() + f.OK_But->height(), f.Message_Txt->y() + f.Message_Txt->height());
              EXPECT_LE(f.OK_But->x() + f.OK_But->width(), f.width());
              layout_checked = true;
              f.OK_But->click();
            }),
            ansOK);
  EXPECT_TRUE(layout_checked);
  EXPECT_EQ(show(100, 0, "Orv Karvel", "Saved.", [](Message_Frm& f) { key(*f.OK_But, Qt::Key_Return); }), ansOK);
  EXPECT_EQ(show(100, 0, "Orv Karvel", "Saved.", [](Message_Frm& f) { f.close(); }), ansNone);

  // Yes and No of message 559: No, Esc and the close box answer 2.
  EXPECT_EQ(show(559, 559, "Update", "Check for updates now?", [](Message_Frm& f) {
              EXPECT_EQ(f.OK_But->text(), "&Yes");
              EXPECT_EQ(f.Close_But->text(), "&No");
              EXPECT_TRUE(f.Close_But->isVisible());
              EXPECT_FALSE(f.Session_Chk[0]->isVisible());
              EXPECT_TRUE(f.Session_Chk[1]->isVisible());
              f.OK_But->click();
            }),
            ansOK);
  EXPECT_EQ(show(559, 559, "Update", "Check?", [](Message_Frm& f) { key(f, Qt::Key_Escape); }), ansCancel);
  EXPECT_EQ(show(559, 559, "Update", "Check?", [](Message_Frm& f) { f.close(); }), ansCancel);
  EXPECT_EQ(gModalCount, 0);
  EXPECT_FALSE(gMessageBoxUp);
}

// A letter typed without Alt, as the box's buttons hand it on, is the access key of the button,
// check box or option whose caption marks it: N answers the Web Update question No, Y Yes; T ticks
// the check box against repeating the page style notice and S presses its Style button.
TEST_F(Message_Window, ALetterTypedWithoutAltIsItsAccessKey) {
  auto type = [](Message_Frm& f, const char* letters) {
    for (const char* l = letters; *l; ++l) {
      QWidget* at = f.focusWidget() ? f.focusWidget() : &f;
      const int k = Qt::Key_A + (*l - 'a');
      QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(QChar(*l)));
      QApplication::sendEvent(at, &press);
      QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, QString(QChar(*l)));
      QApplication::sendEvent(at, &release);
    }
  };
  struct Case {
    basic::Int16 number;
    const char* letters;
    basic::Int16 answer;
  } const cases[] = {{559, "n", ansCancel}, {559, "y", ansOK}, {147, "ts", ansOK}, {100, "n", ansNone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + " " + c.letters);
    gDontRepeatPrintStyleMsg = 0;
    bool still_up = false;
    EXPECT_EQ(show(c.number, c.number == 100 ? 0 : c.number, "Orv Karvel", "Body.", [&](Message_Frm& f) {
                type(f, c.letters);
                still_up = f.isVisible();
                if (still_up) f.close();  // a letter that marks nothing leaves the box up
              }),
              c.answer);
    EXPECT_EQ(still_up, c.number == 100);
    EXPECT_EQ(gDontRepeatPrintStyleMsg != 0, c.number == 147);
  }
}

TEST_F(Message_Window, CheckBoxesAndLinkOptions) {
  // At most one check box is ticked; the second one of message 147 is kept for good.
  EXPECT_EQ(show(147, 147, "Print", "Print styles changed.", [](Message_Frm& f) {
              EXPECT_EQ(f.OK_But->text(), "&Style");
              EXPECT_TRUE(f.Session_Chk[0]->isVisible());
              EXPECT_TRUE(f.Session_Chk[1]->isVisible());
              f.Session_Chk[0]->click();
              f.Session_Chk[1]->click();
              EXPECT_FALSE(f.Session_Chk[0]->isChecked());
              EXPECT_TRUE(f.Session_Chk[1]->isChecked());
              f.OK_But->click();
            }),
            ansOK);
  EXPECT_TRUE(gDontRepeatPrintStyleMsg);

  // A message suppressed for the rest of the analysis by its one check box.
  EXPECT_EQ(show(-37, -48, "Orv Karvel", "Rows were renumbered.", [](Message_Frm& f) {
              EXPECT_FALSE(f.Session_Chk[1]->isVisible());
              EXPECT_EQ(f.Session_Chk[0]->text(), "&Don't repeat this message during this analysis.");
              f.Session_Chk[0]->click();
              f.OK_But->click();
            }),
            ansOK);
  EXPECT_EQ(gSuppressedMessages(1), -37);

  // Message 279 opens with its delete option chosen; the keep option answers 7.
  EXPECT_EQ(show(279, 279, "Links", "Columns were removed.", [](Message_Frm& f) {
              EXPECT_TRUE(f.Links_Opt[1]->isChecked());
              EXPECT_EQ(f.Links_Opt[1]->text(), "Delete all letter lin&ks.");
              EXPECT_TRUE(f.Help_But->isVisible());
              f.OK_But->click();
            }),
            ansYes);
  EXPECT_EQ(show(279, 279, "Links", "Columns were removed.", [](Message_Frm& f) {
              f.Links_Opt[0]->click();
              f.OK_But->click();
            }),
            ansNo);
  // Message 846 shows its text as its first option and no text area.
  EXPECT_EQ(show(846, 846, "Links", "Link #3 to A.XLS", [](Message_Frm& f) {
              EXPECT_FALSE(f.Message_Txt->isVisible());
              EXPECT_EQ(f.Links_Opt[0]->text(), "Link #3 to A.XLS");
              f.Links_Opt[1]->click();
              f.OK_But->click();
            }),
            ansDeleteAll);
}

// The messages whose callers skip them once the preparer asked not to see them again come, with
// the shipped message file, in the program's own box with both of its check boxes: the first one
// ticked sets the caller's flag for the rest of the session.
TEST_F(Message_Window, TheShippedMessagesThatMayStopRepeatingOfferTheirCheckBoxes) {
  gMessageFile = std::string(KV_TEST_BIN_DIR) + "/KVWINMSG.RND";
  Load_Message_File();
  ASSERT_TRUE(plain_boxes_.empty()) << plain_boxes_.front();
  struct Case {
    basic::Int16 number;
    basic::Int16* flag;
  } const cases[] = {
      {147, &gDontRepeatPrintStyleMsg},  // before printing: the page style
      {518, &gDontRepeatAnnualMsg},      // an annualization: amounts from January 1
      {543, &gDontRepeatCapgains03Msg},  // the capital gains worksheet of 2003
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    *c.flag = 0;
    bool shown = false, both = false;
    Message_Ui_Hooks().message_window = [&](bool) {
      Message_Frm f;
      QTimer::singleShot(0, &f, [&] {
        shown = true;
        both = f.Session_Chk[0]->isVisible() && f.Session_Chk[1]->isVisible();
        f.Session_Chk[0]->click();
        f.OK_But->click();
      });
      QTimer::singleShot(10000, &f, [&] { f.done(0); });
      f.exec();
    };
    plain_boxes_.clear();
    Show_Message(c.number, "");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(both);
    EXPECT_TRUE(plain_boxes_.empty()) << plain_boxes_.front();
    EXPECT_NE(*c.flag, 0);
  }
}

TEST_F(Message_Window, GoToWorksheetLinkAndTimer) {
  EXPECT_EQ(show(865, 865, "37", "The entry moved to another worksheet.", [](Message_Frm& f) {
              EXPECT_EQ(f.windowTitle(), "Go To Worksheet");
              EXPECT_FALSE(f.OK_But->isVisible());
              EXPECT_TRUE(f.Close_But->isVisible());
              EXPECT_TRUE(f.Worksheet_Lbl[1]->isVisible());
              EXPECT_EQ(f.Worksheet_Lbl[1]->text(), "New York City Tax");
              EXPECT_TRUE(f.Worksheet_Lbl[1]->font().underline());
              EXPECT_TRUE(f.Session_Chk[0]->isVisible());
              QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                                  Qt::NoModifier);
              QApplication::sendEvent(f.Worksheet_Lbl[1], &release);
            }),
            ansNone);
  EXPECT_EQ(opened_, std::vector<basic::Int16>{37});
  EXPECT_EQ(show(865, 865, "-37", "Moved.", [](Message_Frm& f) {
              EXPECT_FALSE(f.Session_Chk[0]->isVisible());
              key(f, Qt::Key_Escape);
            }),
            ansCancel);

  // A box with a timer shows no button and closes itself with 0; Esc closes it earlier with 1.
  EXPECT_EQ(show(100, 5, "Orv Karvel", "Saving a backup copy.", [](Message_Frm& f) {
              EXPECT_TRUE(f.Message_Tmr->isActive());
              EXPECT_EQ(f.Message_Tmr->interval(), 5000);
              EXPECT_GE(f.OK_But->x(), f.width());
              f.Message_Tmr_Timer();
            }),
            ansNone);
  EXPECT_EQ(show(100, 5, "Orv Karvel", "Saving a backup copy.", [](Message_Frm& f) { key(f, Qt::Key_Escape); }), ansOK);
}

TEST_F(Message_Window, TheHourglassWaitsWhileTheBoxIsUp) {
  Busy_Cursor_On();
  basic::Int16 during = -1;
  show(100, 0, "Orv Karvel", "Busy.", [&](Message_Frm& f) {
    during = Mouse_Pointer();
    f.OK_But->click();
  });
  EXPECT_EQ(during, kPointerDefault);
  EXPECT_EQ(Mouse_Pointer(), kPointerHourglass);
  // A box that closes itself leaves the hourglass showing.
  show(100, 3, "Orv Karvel", "Busy.", [&](Message_Frm& f) {
    during = Mouse_Pointer();
    f.Message_Tmr_Timer();
  });
  EXPECT_EQ(during, kPointerHourglass);
  Busy_Cursor_Off();
  EXPECT_EQ(Mouse_Pointer(), kPointerDefault);
}

TEST_F(Message_Window, SizesToItsText) {
  int short_w = 0, long_w = 0, long_h = 0, wrapped_lines = 0, screen_w = 0;
  show(100, 0, "Orv Karvel", "Done.", [&](Message_Frm& f) {
    short_w = f.width();
    f.OK_But->click();
  });
  show(100, 0, "Orv Karvel", "The plan was saved under a new name and the letter links were kept.", [&](Message_Frm& f) {
    long_w = f.width();
    long_h = f.height();
    f.OK_But->click();
  });
  std::string very_long;
  for (int i = 0; i < 80; ++i) very_long += "Every word of this text is shown. ";
  show(100, 0, "Orv Karvel", very_long, [&](Message_Frm& f) {
    screen_w = f.screen()->geometry().width();
    wrapped_lines = static_cast<int>(f.Message_Txt->toPlainText().count('\n')) + 1;
    EXPECT_LE(f.width(), static_cast<int>(0.6 * screen_w) + 1);
    EXPECT_GT(f.height(), long_h);
    f.OK_But->click();
  });
  EXPECT_GT(long_w, short_w);
  EXPECT_GT(wrapped_lines, 3);
  // A text of a few wrapped lines shows its last line whole, without scrolling.
  show(100, 0, "Orv Karvel",
       "Orv Karvel can look for program updates on the web each time it is started.  Look at every start?  "
       "Choose No to look only when you ask (Help, Web Update).",
       [&](Message_Frm& f) {
         QTextCursor end(f.Message_Txt->document());
         end.movePosition(QTextCursor::End);
         EXPECT_GT(f.Message_Txt->toPlainText().count('\n'), 0);
         EXPECT_LE(f.Message_Txt->cursorRect(end).bottom(), f.Message_Txt->viewport()->height());
         f.OK_But->click();
       });
}

}  // namespace
