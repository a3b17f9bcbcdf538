// A worksheet the list cannot open yet tells the preparer which worksheet to open first: AMT
// Charitable Contributions refigures the charitable contributions for the minimum tax, so it
// waits for the Charitable Contributions worksheet, not for Itemized Deductions (which the
// preparer may have open already).
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <string>
#include <vector>

#include "kvwin/model/KVCELLS.h"
#include "tests/kvwin/trial/preparer.h"

namespace {

using preparer::Hands;

class WorksheetRefusalTrial : public preparer::Program_Test {};

}  // namespace

// A new plan, Itemized Deductions opened from the worksheet list (its Charitable Contributions
// row not opened), then AMT Charitable Contributions: refused with a notice that names the
// Charitable Contributions worksheet; the Itemized Deductions window stays the active one.
TEST_F(WorksheetRefusalTrial, AmtCharitableContributionsAsksForTheCharitableContributionsWorksheet) {
  std::vector<std::string> boxes;
  basic::Int16 itemized = 0, charitable = 0, amt = 0;
  std::string title_after;
  const int code = Run("", [&](Hands& u) {
    u.New_Client_File();
    u.Pause(300);
    u.Open_From_List("Itemized Deductions");
    ASSERT_EQ(u.Title().find("Itemized Deductions"), 0u) << u.Title();
    preparer::Ok_To_Boxes answer(boxes);
    u.Open_From_List("AMT Charitable Contributions");
    u.Pause(400);
    answer.stop();
    u.Picture("amt-charitable-refused.png");
    title_after = u.Title();
    itemized = gWorksheetInUse(7);
    charitable = gWorksheetInUse(13);
    amt = gWorksheetInUse(40);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(itemized, -1);
  EXPECT_NE(charitable, -1) << "nothing opened the Charitable Contributions worksheet";
  EXPECT_NE(amt, -1) << "the refused worksheet was not put in use";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Open the Charitable Contributions worksheet first"), std::string::npos) << boxes[0];
  EXPECT_EQ(boxes[0].find("Itemized Deductions"), std::string::npos) << boxes[0];
  EXPECT_EQ(title_after.find("Itemized Deductions"), 0u) << title_after;
}
