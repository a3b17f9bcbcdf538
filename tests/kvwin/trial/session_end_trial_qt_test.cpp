// The desktop session ends (the end signal the session sends) while the preparer has a changed
// plan open in a mode of its own: the mode is left and the close goes on to the save question,
// where the close box or Exit would only leave the mode. Answered No, the program ends. A session
// manager that asks the program to keep its work without letting it ask anything gets the changed
// plan in the automatic backup, and the program goes on; one that lets it ask gets the save
// question, and Cancel there tells the session manager not to end the session.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "kvwin/common/KVERROR.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/mainwindow/KVRUN_qt.h"
#include "kvwin/mainwindow/KVMODES.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/common/sample_plan.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

// The entry a session manager's request to keep the work reaches (the platform plugin calls it
// when the desktop's session manager asks); exported by Qt's GUI library without a public header.
class QGuiApplicationPrivate {
 public:
  static QGuiApplicationPrivate* self;
  void commitData();
};

namespace session_end_trial {

using preparer::Answer_Boxes;
using preparer::Boxes;
using preparer::Hands;

enum class Mode { None, Spec_Mode, Print_Preview };

struct Session_Case {
  const char* name;
  Mode mode;
};

class Session_End : public preparer::Program_Test, public ::testing::WithParamInterface<Session_Case> {};
class Session_End_Request : public preparer::Program_Test {};

TEST_P(Session_End, TheSessionsEndLeavesTheModeAsksWhetherToSaveAndEndsTheProgram) {
  const Session_Case c = GetParam();
  Boxes boxes;
  boxes.save_answer = "No";
  bool in_mode = false, mode_left = false, closed = false;
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Key(Qt::Key_Down);
    u.Type("3");  // Number of Exemptions, first column
    ASSERT_NE(gPlanChanged, 0);
    if (c.mode == Mode::Spec_Mode) {
      u.Menu('O', 'R');  // Options, Resident State Specifications
      u.Pause(300);
      in_mode = gSpecMode != 0;
    } else if (c.mode == Mode::Print_Preview) {
      u.Menu('F', 'V');  // File, Print Preview
      u.Pause(800);
      in_mode = gPreviewToolbarVisible != 0;
    } else {
      in_mode = true;
    }
    ::kill(::getpid(), SIGTERM);
    for (int i = 0; i < 60 && u.Main().isVisible(); ++i) u.Pause(100);
    mode_left = gSpecMode == 0 && gPreviewToolbarVisible == 0;
    closed = !u.Main().isVisible();
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(in_mode) << c.name;
  EXPECT_TRUE(mode_left) << c.name;
  EXPECT_EQ(boxes.save_questions, 1) << c.name << ": the close goes on to the save question";
  EXPECT_TRUE(closed) << c.name << ": the program ends after No";
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Modes, Session_End,
                         ::testing::Values(Session_Case{"no mode", Mode::None},
                                           Session_Case{"state specifications mode", Mode::Spec_Mode},
                                           Session_Case{"print preview", Mode::Print_Preview}),
                         [](const ::testing::TestParamInfo<Session_Case>& info) {
                           switch (info.param.mode) {
                             case Mode::Spec_Mode: return std::string("StateSpecificationsMode");
                             case Mode::Print_Preview: return std::string("PrintPreview");
                             default: return std::string("NoMode");
                           }
                         });

// The session manager of this platform lets the program ask nothing (the automatic backup is the
// only way to keep the plan): the changed plan is written to the automatic backup, which the next
// start offers to open, no question is asked and the program goes on with the plan.
TEST_F(Session_End_Request, WithoutAQuestionAllowedTheChangedPlanGoesIntoTheAutomaticBackupAndTheProgramGoesOn) {
  Boxes boxes;
  boxes.save_answer = "No";
  bool backup_written = false, running = false;
  int questions = -1;
  std::string backup_path;
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Key(Qt::Key_Down);
    u.Type("3");  // Number of Exemptions, first column
    ASSERT_NE(gPlanChanged, 0);
    backup_path = gDataDir + gBackupFile;
    std::filesystem::remove(backup_path);
    ASSERT_NE(QGuiApplicationPrivate::self, nullptr);
    QGuiApplicationPrivate::self->commitData();
    u.Pause(300);
    backup_written = std::filesystem::exists(backup_path);
    running = u.Main().isVisible();
    questions = boxes.save_questions;
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(backup_written) << backup_path;
  EXPECT_TRUE(running);
  EXPECT_EQ(questions, 0);
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
}

// Cancel at the question the session's end asked keeps the program with the plan; the session's
// next end is a first one again: it asks once more (it does not end the program unasked, as an end
// signal that comes while the question waits does), and No ends the program.
TEST_F(Session_End_Request, AfterCancelTheNextEndAsksAgain) {
  Boxes boxes;
  boxes.save_answer = "Cancel";
  bool kept = false, closed = false;
  int questions_first = -1, ends = -1;
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Key(Qt::Key_Down);
    u.Type("3");  // Number of Exemptions, first column
    ASSERT_NE(gPlanChanged, 0);
    const int ends_before = Program_End_Requests();
    ::kill(::getpid(), SIGTERM);
    for (int i = 0; i < 50 && boxes.save_questions == 0; ++i) u.Pause(100);
    u.Pause(300);
    questions_first = boxes.save_questions;
    kept = u.Main().isVisible() && gPlanChanged != 0;
    boxes.save_answer = "No";
    ::kill(::getpid(), SIGTERM);
    for (int i = 0; i < 50 && u.Main().isVisible(); ++i) u.Pause(100);
    closed = !u.Main().isVisible();
    ends = Program_End_Requests() - ends_before;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(questions_first, 1);
  EXPECT_TRUE(kept) << "Cancel keeps the program and the changed plan";
  EXPECT_EQ(boxes.save_questions, 2) << "the next end asks again";
  EXPECT_TRUE(closed);
  EXPECT_EQ(ends, 0) << "the program was ended unasked";
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
}

// A session manager that lets the program ask (the offscreen platform's never does), noting
// what the program answered it.
class Asking_Session_End : public ::Session_End {
 public:
  bool Allows_Interaction() override { return true; }
  void Release() override { ++released; }
  void Cancel() override { ++cancelled; }
  int released = 0, cancelled = 0;
};

// The session manager lets the program ask before the session ends: the save question comes;
// Cancel keeps the program with the changed plan and asks the session manager to stop the logout;
// asked again, No closes the program and lets the session end.
TEST_F(Session_End_Request, AllowedToAskTheProgramPutsTheSaveQuestionAndCancelStopsTheLogout) {
  Boxes boxes;
  boxes.save_answer = "Cancel";
  Asking_Session_End first, second;
  bool kept = false, closed = false;
  int questions_first = -1;
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    u.Key(Qt::Key_Down);
    u.Type("3");  // Number of Exemptions, first column
    ASSERT_NE(gPlanChanged, 0);
    Session_Commit_Data(u.Main(), first);
    u.Pause(200);
    questions_first = boxes.save_questions;
    kept = u.Main().isVisible() && gPlanChanged != 0 && gInitialized != 0;
    boxes.save_answer = "No";
    Session_Commit_Data(u.Main(), second);
    for (int i = 0; i < 50 && u.Main().isVisible(); ++i) u.Pause(100);
    closed = !u.Main().isVisible();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(questions_first, 1);
  EXPECT_TRUE(kept) << "Cancel keeps the program and the changed plan";
  EXPECT_EQ(first.released, 1);
  EXPECT_EQ(first.cancelled, 1) << "the session manager was not asked to stop the logout";
  EXPECT_EQ(boxes.save_questions, 2);
  EXPECT_TRUE(closed) << "No closes the program";
  EXPECT_EQ(second.released, 1);
  EXPECT_EQ(second.cancelled, 0);
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
}

}  // namespace session_end_trial
