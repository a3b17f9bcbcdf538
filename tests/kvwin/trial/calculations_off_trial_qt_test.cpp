// Entries made with the calculations turned off, in the running program: nothing recalculates, but
// what shows the stored cell itself follows the entry at once. Each case starts the real program
// offscreen and drives it through its menus, keys and windows.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <filesystem>
#include <string>

#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "kvwin/letter/KVLETTER.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

namespace sfs = std::filesystem;
using preparer::Hands;

// Wages and Withholding, the taxpayer's wages.
constexpr int kWagesRow = 1;

// Every editor of the client letter, one after the other.
std::string Letter_Text() {
  std::string text;
  for (basic::Int16 i = 0; i <= 4; ++i) text += Letter_Atx(i).Text() + "\n";
  return text;
}

class CalculationsOffOnScreen : public preparer::Program_Test {
 protected:
  std::string Sample_Plan(const std::string& name) {
    const std::string path = dir_ + name;
    sfs::copy_file(std::string(KV_TEST_SOURCE_DIR) + "/data/samples/SAMPLE.KV", path,
                   sfs::copy_options::overwrite_existing);
    return path;
  }
};

// A letter that links to the taxpayer's wages, open beside the worksheet: with the calculations
// off, a new amount typed into the wages shows in the letter's field as soon as it is entered (the
// letter used to keep the old figure until the calculations were turned on again).
TEST_F(CalculationsOffOnScreen, ALetterFieldLinkedToTheCellShowsTheNewEntry) {
  const std::string plan = Sample_Plan("CALCOFF.KV");
  bool calcs_turned_off = false, linked = false, entered = false;
  std::string letter_before, letter_after;
  const int code = Run(plan, [&](Hands& u) {
    u.Open_From_List("Wages and Withholding");
    ASSERT_EQ(u.Title(), "Wages and Withholding");
    u.Go_To(kWagesRow, 1);
    u.Type("61234");
    ASSERT_EQ(u.Figure(kWagesRow, 1), 61234);
    // Options > Calculations On, which turns them off.
    u.Menu('O', 'O', "Calculations On");
    calcs_turned_off = gCalcsOn == 0;
    // The wages cell copied, and pasted into the client letter as a link.
    u.Go_To(kWagesRow, 1);
    u.Shortcut(Qt::Key_C, Qt::ControlModifier);
    u.Front();
    QTest::keyClick(u.Keyboard(), 'L', Qt::AltModifier);
    u.Pause(300);
    ASSERT_EQ(u.Title(), "Client Letter");
    u.Menu('E', 'L', "Paste Link");
    u.Pause(200);
    letter_before = Letter_Text();
    linked = letter_before.find("61,234") != std::string::npos;
    // Back in the worksheet, a new amount for the wages.
    u.Open_From_List("Wages and Withholding");
    ASSERT_EQ(u.Title(), "Wages and Withholding");
    u.Go_To(kWagesRow, 1);
    u.Type("72345");
    entered = u.Figure(kWagesRow, 1) == 72345;
    u.Picture("calcs-off-01-entry-typed.png");
    // The letter is read where it stands, behind the worksheet, without bringing it to the front.
    letter_after = Letter_Text();
  });
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(calcs_turned_off) << "Options > Calculations On did not turn the calculations off";
  ASSERT_TRUE(linked) << letter_before;
  ASSERT_TRUE(entered);
  EXPECT_NE(letter_after.find("72,345"), std::string::npos) << letter_after;
  EXPECT_EQ(letter_after.find("61,234"), std::string::npos) << letter_after;
}

}  // namespace
