// The specification dialogs on screen, tried as a maintainer would: the schedule list of a loaded
// specification, the bracket editor opened from it with the Edit button, a limit typed with Qt's
// key events, OK and Close; the tables hold the edited schedule. Pictures of both dialogs are saved
// for a person to look at.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "kvwin/files/KVFILECMD.h"
#include "kvwin/plan/KVSTSPECS.h"
#include "kvwin/specs/Choose_State_Frm.h"
#include "kvwin/specs/KVSPECCLR.h"
#include "kvwin/specs/KVSPECFILE.h"
#include "kvwin/specs/States_Frm.h"
#include "kvwin/specs/Schedule_Frm.h"
#include "kvwin/specs/State_Assumptions_Frm.h"
#include "kvwin/specs/State_Frm.h"
#include "kvwin/startup/KVSETTINGS.h"
#include "platform/forms/forms_qt.h"
#include "platform/grid/Spread_qt.h"
#include "tests/kvwin/specs/spec_fixture.h"
#include "tests/common/qt_app.h"

namespace {

class Spec_Dialogs_Qt : public Spec_Fixture {
 protected:
  static void SetUpTestSuite() {
    Ensure_Qt_Application();
  }
  void SetUp() override {
    Spec_Fixture::SetUp();
    Reset_Settings();  // the default colours
    forms::Install_Qt_Forms_Runtime();
    Record_Shown_Messages(true);
    gSpecSlot = 1;
  }
  void TearDown() override {
    Record_Shown_Messages(false);
    forms::Reset_Forms_Runtime();
    Spec_Fixture::TearDown();
  }
  // Two issued specifications beside the default one for the chooser's list.
  void write_two_states() {
    for (const char* n : {"NC", "PA"})
      write_file(std::string(n) + ".ST", spec_text(std::string("SH2018.1S ") + n + "18.1 " + n + ".ST " + n + ".ST 1 1 0",
                                                    {"SN 1", "YR 2017", "TY 1", "FS 7", "10000 2", "0 5"}));
  }
  // Resident specifications named after the given states, each loadable.
  void write_states(const std::vector<std::string>& states) {
    for (const std::string& n : states)
      write_file(n + ".ST", spec_text("SH2018.1S " + n + "18.1 " + n + ".ST " + n + ".ST 1 1 0",
                                      {"SN 1", "YR 2017", "TY 1", "FS 7", "10000 2", "0 5"}));
  }
  static void save(QWidget& w, const char* name) {
    QDir().mkpath(KV_TEST_BIN_DIR "/../test-output/kvwin_specs");
    EXPECT_TRUE(w.grab().save(QString(KV_TEST_BIN_DIR "/../test-output/kvwin_specs/") + name));
  }
};

TEST_F(Spec_Dialogs_Qt, TheEditButtonOpensTheBracketEditorAndOkStoresTheTypedLimit) {
  read_spec(spec_text("SH2018.1S TS18.1 TS.ST TS.ST 1 1 0", {"SN 1", "YR 2017", "TY 1", "FS 7", "10000 2", "0 5"}));
  ASSERT_EQ(gLoadFailed, 0);
  State_Frm list;
  list.show();
  QApplication::processEvents();
  EXPECT_EQ(list.windowTitle(), "Resident State Schedules");
  save(list, "state_schedules.png");
  bool editor_seen = false;
  QTimer::singleShot(0, [&] {
    auto* editor = qobject_cast<Schedule_Frm*>(QApplication::activeModalWidget());
    ASSERT_NE(editor, nullptr);
    editor_seen = true;
    EXPECT_EQ(editor->windowTitle(), "Resident Schedule 1: Regular Tax");
    editor->Schedule_Spr->setFocus();
    QTest::keyClicks(editor->Schedule_Spr, "20000");
    QTest::keyClick(editor->Schedule_Spr, Qt::Key_Down);
    QApplication::processEvents();
    save(*editor, "schedule_editor.png");
    QTest::mouseClick(editor->OK_But, Qt::LeftButton);
  });
  QTest::mouseClick(list.OK_But, Qt::LeftButton);
  EXPECT_TRUE(editor_seen);
  EXPECT_EQ(gSchedBrackets(1)(1, 1, 1), 20000);
  EXPECT_EQ(gSchedBrackets(1)(1, 2, 3), 400);  // 20,000 x 2 %
  EXPECT_DOUBLE_EQ(Schedule_Tax(1, 1, 30000), 900);
  QTest::mouseClick(list.Close_But, Qt::LeftButton);
  EXPECT_TRUE(list.rules.closed);
  EXPECT_EQ(gSchedTaxType(1, 1), 1);
  EXPECT_EQ(gSchedFilingStatus(1, 1), 7);
}

TEST_F(Spec_Dialogs_Qt, TheAssumptionsDialogChangesTheDescriptionAndKeepsTheYearBoxToFourDigits) {
  gSpecFirstYear(1) = 2017;
  gSpecYears(1) = 2;
  gSpecDescription(1) = "Test state";
  State_Assumptions_Rules rules;
  rules.Load();
  State_Assumptions_Frm dialog(rules);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.Number_Lbl->text(), "&Number of Years for State Tax Specifications (Limit 40) .");
  dialog.Description_Txt->setFocus();
  dialog.Description_Txt->selectAll();
  QTest::keyClicks(dialog.Description_Txt, "Test state 2018");
  dialog.Assump_Cmb_1->setFocus();
  dialog.Assump_Cmb_1->lineEdit()->setCursorPosition(4);
  QTest::keyClicks(dialog.Assump_Cmb_1->lineEdit(), "x8");  // a letter is swallowed, a fifth digit replaces the fourth
  EXPECT_EQ(dialog.Assump_Cmb_1->currentText(), "2018");
  save(dialog, "state_assumptions.png");
  Shown_Message_Answer() = ansOK;
  QTest::mouseClick(dialog.OK_But, Qt::LeftButton);
  EXPECT_TRUE(rules.closed);
  EXPECT_EQ(gSpecDescription(1), "Test state 2018");
  EXPECT_EQ(gSpecFirstYear(1), 2018);
  EXPECT_EQ(gSpecAltered(1), basic::True);
}

TEST_F(Spec_Dialogs_Qt, ALetterTypedInTheChooserPicksTheFileAndOkLoadsIt) {
  write_two_states();
  Choose_State_Frm dialog;
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.windowTitle(), "Choose Resident State Spec");
  EXPECT_EQ(dialog.File1->count(), 3);
  dialog.FileText->setFocus();
  dialog.FileText->selectAll();
  QTest::keyClick(dialog.FileText, Qt::Key_P);
  EXPECT_EQ(dialog.FileText->text(), "pa.st");
  save(dialog, "choose_state.png");
  QTest::mouseClick(dialog.OK_But, Qt::LeftButton);
  EXPECT_TRUE(dialog.rules.closed);
  EXPECT_EQ(gSpecHeaders(1).Ident, "PA18.1");
  EXPECT_EQ(gSpecYears(1), 2);
}

// A click on one entry, then the highlight moved to another with the keyboard: OK loads the
// highlighted entry, not the one clicked first.
TEST_F(Spec_Dialogs_Qt, TheEntryHighlightedByTheKeyboardIsTheOneLoaded) {
  write_two_states();
  Choose_State_Frm dialog;
  dialog.show();
  QApplication::processEvents();
  ASSERT_EQ(dialog.File1->count(), 3);
  int nc = -1;
  for (int i = 0; i < dialog.File1->count(); ++i)
    if (dialog.File1->item(i)->text().toLower() == "nc.st") nc = i;
  ASSERT_GE(nc, 0);
  ASSERT_LT(nc + 1, dialog.File1->count());
  const QRect at = dialog.File1->visualItemRect(dialog.File1->item(nc));
  QTest::mouseClick(dialog.File1->viewport(), Qt::LeftButton, {}, at.center());
  EXPECT_EQ(dialog.FileText->text(), "nc.st");
  dialog.File1->setFocus();
  QTest::keyClick(dialog.File1, Qt::Key_Down);
  EXPECT_EQ(dialog.FileText->text(), dialog.File1->item(nc + 1)->text().toLower()) << "the edit box follows the highlight";
  QTest::mouseClick(dialog.OK_But, Qt::LeftButton);
  EXPECT_TRUE(dialog.rules.closed);
  EXPECT_EQ(gSpecHeaders(1).Ident, "PA18.1");
}

// Keys typed into the file-name box at a typist's pace (within the keyboard's type-ahead
// interval) make a name; a lone letter, or the same letter again, moves in the list.
TEST_F(Spec_Dialogs_Qt, TypedKeysMakeANameAndALoneLetterJumpsInTheList) {
  write_states({"AL", "CA", "CO", "NC"});
  const int pause = QApplication::keyboardInputInterval() + 150;  // longer than the type-ahead interval
  struct Case {
    const char* keys;
    int gap_ms;             // between the keys
    const char* box;        // the box's text afterwards
    const char* selected;   // the list's selected entry afterwards
    const char* loaded;     // the specification that OK loads
  } cases[] = {
      {"ca.st", 20, "ca.st", "none", "CA18.1"},    // typed on: the name as typed
      {"CA.ST", 20, "ca.st", "none", "CA18.1"},    // in lower case
      {"nc", 20, "nc", "none", "NC18.1"},          // no full stop: the extension is added by OK
      {"c", 0, "ca.st", "ca.st", "CA18.1"},        // one letter: the first entry starting with it
      {"cc", 20, "co.st", "co.st", "CO18.1"},      // the same letter again: the next one, at any pace
      {"cc", pause, "co.st", "co.st", "CO18.1"},
      {"ca", pause, "al.st", "al.st", "AL18.1"},   // a letter at a time: each jumps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + std::string(" every ") + std::to_string(c.gap_ms) + " ms");
    Clear_State_Spec(1, 0);  // no specification loaded: the dialog opens on "none"
    gSpecFile(1) = "none";
    Reset_State_Spec_Loading();
    gSpecSlot = 1;
    Choose_State_Frm dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    ASSERT_EQ(dialog.File1->count(), 5);
    ASSERT_EQ(QApplication::focusWidget(), dialog.FileText);
    for (const char* k = c.keys; *k; ++k) {
      if (k != c.keys && c.gap_ms) QTest::qWait(c.gap_ms);
      QTest::keyClick(QApplication::focusWidget(), *k);
    }
    EXPECT_EQ(dialog.FileText->text().toStdString(), c.box);
    ASSERT_NE(dialog.File1->currentItem(), nullptr);
    EXPECT_EQ(dialog.File1->currentItem()->text().toStdString(), c.selected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialog.rules.closed);
    EXPECT_EQ(gSpecHeaders(1).Ident, c.loaded);
  }
}

// A double click on an entry below the list's top line chooses that entry: the first click must
// not scroll the list under the mouse.
TEST_F(Spec_Dialogs_Qt, ADoubleClickOnAnEntryChoosesIt) {
  const std::vector<std::string> states{"AL", "AZ", "CA", "CO", "CT", "DE", "GA", "IA", "ID", "IL", "IN", "KS", "KY", "LA"};
  write_states(states);
  gSpecSlot = 1;
  Choose_State_Frm dialog;
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  QApplication::processEvents();
  ASSERT_EQ(dialog.File1->count(), static_cast<int>(states.size()) + 1);
  // The lowest entry wholly in view.
  int row = -1;
  for (int i = 0; i < dialog.File1->count(); ++i)
    if (dialog.File1->viewport()->rect().contains(dialog.File1->visualItemRect(dialog.File1->item(i)))) row = i;
  ASSERT_GT(row, 1) << "the list shows several entries";
  ASSERT_LT(row, dialog.File1->count() - 1) << "the list has entries out of view";
  const std::string expected = dialog.File1->item(row)->text().left(2).toUpper().toStdString() + "18.1";
  const QPoint at = dialog.File1->visualItemRect(dialog.File1->item(row)).center();
  QTest::mouseClick(dialog.File1->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(dialog.File1->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
  EXPECT_TRUE(dialog.rules.closed);
  EXPECT_EQ(gSpecHeaders(1).Ident, expected);
}

TEST_F(Spec_Dialogs_Qt, ThePlanAssumptionsStateButtonOpensTheChooser) {
  write_file("PA.ST", spec_text("SH2018.1S PA18.1 PA.ST PA.ST 1 1 0", {"SN 1", "YR 2017", "TY 1", "FS 7", "1E+12 3.07"}));
  Install_Spec_Dialogs();
  ASSERT_TRUE(State_Spec_Chooser_Hooks().single);
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* chooser = qobject_cast<Choose_State_Frm*>(QApplication::activeModalWidget());
    ASSERT_NE(chooser, nullptr);
    seen = true;
    EXPECT_EQ(chooser->rules.help_topic, 12272);
    chooser->FileText->setText("pa.st");
    QTest::mouseClick(chooser->OK_But, Qt::LeftButton);
  });
  gSpecSlot = 1;
  State_Spec_Chooser_Hooks().single(12272);
  EXPECT_TRUE(seen);
  EXPECT_EQ(gSpecHeaders(1).Ident, "PA18.1");
  State_Spec_Chooser_Hooks() = {};
}

}  // namespace
