// The maintainers' tools of a preliminary run (/PRELIM on the command line), started by their keys
// in a worksheet window of the real program.
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace spec_tools
