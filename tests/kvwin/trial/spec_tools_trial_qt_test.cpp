// The maintainers' tools of a preliminary run (/PRELIM on the command line), started by their keys
// in a worksheet window of the real program.
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kvwin/letter/KVLETDOC.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace spec_tools {

using preparer::Answer_Boxes;
using preparer::Boxes;
using preparer::Hands;

class Spec_Tools : public preparer::Program_Test {};

std::string Letter_Text() {
  std::string text;
  for (long i = gLetterTexts.LBound(); i <= gLetterTexts.UBound(); ++i) text += gLetterTexts(i);
  return text;
}

// Ctrl+Shift+Alt+Enter in the Federal Main Worksheet: the documentation check asks for its file, reads
// it (a file without the documented tables: nothing to report) and says it is done. The plan it
// cleared is left as a new plan is: with the preparer's default letter, as the plan began. (The
// letter was left empty.)
TEST_F(Spec_Tools, TheDocumentationCheckLeavesTheDefaultLetterAsANewPlanHasIt) {
  const std::string doc = dir_ + "doc.txt";
  std::ofstream(doc, std::ios::binary) << "Nothing of the documented tables here.\r\n";
  // The preparer's default letter template, in the data folder.
  std::filesystem::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/letter/KVDEFAUL.KVL", dir_ + "data/KVDEFAUL.KVL");
  Boxes boxes;
  bool asked = false;
  std::string letter_before, letter_after;
  const int code = Run("/PRELIM", [&](Hands& u) {
    Answer_Boxes(u.Main(), boxes);
    ASSERT_NE(u.Active(), nullptr);
    letter_before = Letter_Text();
    u.On_Modal([&](QWidget* modal) {
      asked = qobject_cast<QInputDialog*>(modal) != nullptr;
      EXPECT_TRUE(QTest::qWaitForWindowActive(modal, 1000));
      QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(doc));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QTest::keyClick(u.Active()->Spread, Qt::Key_Return, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    u.Pause(800);
    letter_after = Letter_Text();
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(std::any_of(boxes.notices.begin(), boxes.notices.end(), [&](const std::string& n) {
    return n.find("The documentation check of " + doc + " is complete.") != std::string::npos;
  }));
  EXPECT_NE(letter_before.find("This is the default client letter."), std::string::npos);
  EXPECT_NE(letter_after.find("This is the default client letter."), std::string::npos);
}

// The documentation check stops at a line that does not match the program's rows and asks whether
// to go on: while it works, the Federal Main Worksheet's window takes no input; once it is done
// (No at the question), the window takes input again.
TEST_F(Spec_Tools, TheMainWorksheetWindowTakesNoInputWhileTheDocumentationCheckRuns) {
  const std::string doc = dir_ + "doc.txt";
  // The section's first line, documented otherwise than the program's row.
  std::ofstream(doc, std::ios::binary) << "101\tFiling Status\t$\r\n";
  std::vector<std::string> boxes;
  bool enabled_before = false, enabled_during = true, enabled_after = false, asked_on_line = false;
  const int code = Run("/PRELIM", [&](Hands& u) {
    QMdiSubWindow* main_ws = u.Main().Mdi_Area->activeSubWindow();
    ASSERT_NE(main_ws, nullptr);
    ASSERT_EQ(u.Title(), "Federal Main Worksheet");
    enabled_before = main_ws->isEnabled();
    QTimer answer;
    answer.setInterval(40);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      if (qobject_cast<QInputDialog*>(modal)) {
        if (!modal->isActiveWindow()) return;
        QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(doc));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return;
      }
      boxes.push_back(preparer::Box_Text(modal));
      if (boxes.back().find("does not agree") != std::string::npos) {
        asked_on_line = true;
        enabled_during = main_ws->isEnabled();
      }
      QPushButton* no = nullptr;
      QPushButton* ok = nullptr;
      for (QPushButton* b : modal->findChildren<QPushButton*>()) {
        if (!b->isVisible()) continue;
        if (b->text().remove('&') == "No") no = b;
        if (b->text().remove('&') == "OK") ok = b;
      }
      if (QPushButton* b = no ? no : ok) b->click();
    });
    answer.start();
    QTest::keyClick(u.Active()->Spread, Qt::Key_Return, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    u.Pause(1000);
    answer.stop();
    enabled_after = main_ws->isEnabled();
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(asked_on_line) << "the failing line was not shown";
  EXPECT_TRUE(enabled_before);
  EXPECT_FALSE(enabled_during) << "the window took input while the check ran";
  EXPECT_TRUE(enabled_after);
}

}  // namespace spec_tools
