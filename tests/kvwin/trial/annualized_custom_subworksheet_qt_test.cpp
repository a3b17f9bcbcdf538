// W on a row of amounts in an estimated tax annualization analysis made with File > New Client
// File > Annualization and its Assumptions dialog, in the real program: the new custom
// subworksheet takes each period's own amount (the row's annualized amount divided by the
// period's annualization factor, rounded), and its Annualized Amounts row gives the row back
// what it showed. Also W on a batch input line: the new subworksheet's first row is captioned
// with the line's caption, without its number and mark.
//
// Reference figures: the annualization factors of Form 2210, Schedule AI, line 2 (individuals)
// for the periods 1/1-3/31, 1/1-5/31, 1/1-8/31 and the full year: 4, 2.4, 1.5 and 1.
//   Other Taxable Interest of 1,000, 1,000, 1,200 and 1,000 entered in the four periods:
//   1,000 / 4 = 250; 1,000 / 2.4 = 416.67 -> 417; 1,200 / 1.5 = 800; 1,000 / 1 = 1,000.
//   Annualized again: 250 x 4 = 1,000; 417 x 2.4 = 1,000.8 -> 1,001; 800 x 1.5 = 1,200;
//   1,000 x 1 = 1,000.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <string>
#include <vector>

#include "kvwin/model/KVCAPTIONS.h"
#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/worksheet/Worksheet_Frm.h"
#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/startup/KVCAPFILE.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace annualized_custom {

using preparer::Hands;
using preparer::Press;

constexpr int kExemptions = 2;     // Federal Main Worksheet
constexpr int kOtherInterest = 2;  // Interest and Dividends

// The Assumptions dialog a new plan opens with, taken with OK (whether it came with the analysis
// ticked is noted). The boxes on the way are the box answerer's (the save question answered No).
void Take_Assumptions(Hands& u, bool* ticked) {
  u.On_Modal([&u, ticked](QWidget* modal) {
    auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
    if (!dialog) {
      Take_Assumptions(u, ticked);  // a message box, answered by the test's box answerer
      return;
    }
    if (ticked) *ticked = dialog->Annualization_Chk->isChecked();
    QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
  });
}

// File > New Client File > Annualization (Ctrl+F3) and its Assumptions dialog.
void New_Annualization_Plan(Hands& u, bool& ticked) {
  Take_Assumptions(u, &ticked);
  u.Shortcut(Qt::Key_F3, Qt::ControlModifier);
  u.Pause(300);
}

class AnnualizedCustom : public preparer::Program_Test {};

TEST_F(AnnualizedCustom, WOnARowOfAmountsTakesEachPeriodsOwnAmount) {
  bool ticked = false;
  int columns = 0, rows = 0;
  Int16 parent_ws = 0;
  std::vector<double> first, total, factor, annualized, parent;
  std::string caption;
  preparer::Boxes boxes;  // answered as they come once the plan is laid out
  const int code = Run("", [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    New_Annualization_Plan(u, ticked);
    ASSERT_NE(gAnnualizationAnalysis, 0);
    columns = gColumnCount;
    ASSERT_EQ(columns, 4);
    u.Open_From_List("Interest and Dividends");
    ASSERT_EQ(u.Title().find("Interest and Dividends"), 0u) << u.Title();
    ASSERT_NE(u.Active(), nullptr);
    parent_ws = u.Active()->Form().Worksheet();

    const char* amounts[] = {"1000", "1000", "1200", "1000"};
    for (int c = 1; c <= 4; ++c) {
      u.Go_To(kOtherInterest, c);
      u.Type(amounts[c - 1]);
    }
    u.Go_To(kOtherInterest, 1);
    u.Key(Qt::Key_W);
    u.Pause(300);
    ASSERT_NE(u.Title().find("Interest and Dividends"), 0u) << "the new subworksheet is active";
    rows = gWorksheetRowCount(gFirstCustomWs);
    for (int c = 1; c <= 4; ++c) {
      first.push_back(u.Figure(1, c));
      total.push_back(u.Figure(3, c));
      factor.push_back(u.Figure(4, c));
      annualized.push_back(u.Figure(5, c));
    }
    caption = gCustomWsRecords(1).Caption(1);
    u.Picture("annualized-custom-subworksheet.png");
    u.Key(Qt::Key_Escape);
    u.Pause(300);
    for (int c = 1; c <= 4; ++c) parent.push_back(Cell_Value(parent_ws, kOtherInterest, c));
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(ticked) << "the Assumptions dialog came with the analysis ticked";
  EXPECT_EQ(rows, 5) << "three rows and the two annualization rows";
  EXPECT_EQ(first, (std::vector<double>{250, 417, 800, 1000})) << "each period's own amount";
  EXPECT_EQ(total, (std::vector<double>{250, 417, 800, 1000}));
  EXPECT_EQ(factor, (std::vector<double>{4, 2.4, 1.5, 1}));
  EXPECT_EQ(annualized, (std::vector<double>{1000, 1001, 1200, 1000}));
  EXPECT_EQ(parent, (std::vector<double>{1000, 1001, 1200, 1000})) << "the row the subworksheet feeds";
  EXPECT_EQ(basic::Trim(caption), "Other Taxable Interest");
}

// A new plan (File > New Client File, then the Assumptions dialog taken as it comes), 1 typed as
// the first column's Number of Exemptions, B for the batch input and the cursor on the line
// that shows that row, then W: the new subworksheet's first row holds the 1 under the row's
// own caption (the batch line's number and mark are not part of it).
TEST_F(AnnualizedCustom, WOnABatchInputLineCaptionsTheFirstRowWithTheLinesCaption) {
  std::string batch_title, line_text, caption, expected;
  double moved = -1;
  preparer::Boxes boxes;  // answered as they come once the plan is laid out
  const int code = Run("", [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    u.New_Client_File();
    Take_Assumptions(u, nullptr);
    u.Menu_Command('A');
    u.Pause(300);
    u.Open_From_List("Federal Main Worksheet");
    ASSERT_EQ(u.Title().find("Federal Main Worksheet"), 0u) << u.Title();
    u.Go_To(kExemptions, 1);
    u.Type("1");
    u.Go_To(kExemptions, 1);
    u.Key(Qt::Key_B);
    u.Pause(300);
    batch_title = u.Title();
    int line = 0;
    for (int l = gBatchIndex.LBound(); l <= gBatchIndex.UBound() && line == 0; ++l)
      if (gBatchIndex(l) == 1 + 256 * kExemptions) line = l;
    ASSERT_NE(line, 0) << "no batch input line shows the row";
    u.Go_To(line, 1);
    line_text = u.Shown(line, 0);
    u.Key(Qt::Key_W);
    u.Pause(300);
    caption = basic::Trim(gCustomWsRecords(1).Caption(1));
    expected = basic::Trim(gRowCaptions(gRowStart(1) + kExemptions - 1));
    moved = gCustomWsRecords(1).Value(1, 1);
    u.Picture("batch-line-custom-subworksheet.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_NE(batch_title.find("Batch"), std::string::npos) << batch_title;
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(caption, expected) << "the batch line shows \"" << line_text << "\"";
  EXPECT_EQ(moved, 1);
}

// The activity list opened with W from a row that takes K-1 lines, in an annualization analysis:
// over a row whose amounts are each period's own (Capital Gains and Losses, Short-Term Nonpassive
// Gain (Loss)) it heads its columns with the case line of the periods; over a row of the Credits
// worksheet, whose amounts are annualized and which shows no case line itself, it shows none.
// A nonpassive activity with 1,000 on its K-1 line 1 is typed first (Worksheets > Individual
// Activities, its answers N, W to its K-1 worksheet); each list is closed before the next W.
TEST_F(AnnualizedCustom, TheActivityListHeadsItsPeriodsOnlyOverARowOfThePeriodsOwnAmounts) {
  struct Road {
    const char* worksheet;
    int row;
    bool case_line;
  };
  const Road roads[] = {{"Capital Gains and Losses", 9, true}, {"Credits", 22, false}};
  std::vector<std::string> results, wanted;
  bool ticked = false;
  preparer::Boxes boxes;
  const int code = Run("", [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    New_Annualization_Plan(u, ticked);
    ASSERT_NE(gAnnualizationAnalysis, 0);
    u.Menu('W', 'I');
    u.Pause(300);
    auto keys = [&](const char* text) {
      QTest::keyClicks(u.Keyboard(), text);
      u.Pause(40);
    };
    keys("consulting");
    QTest::keyClick(u.Keyboard(), Qt::Key_Return);
    for (int i = 0; i < 7; ++i) {
      keys("N");
      QTest::keyClick(u.Keyboard(), Qt::Key_Return);
      u.Pause(40);
    }
    keys("W");
    u.Pause(400);
    ASSERT_NE(u.Active(), nullptr) << "no K-1 worksheet";
    u.Go_To(2, 1);  // K-1 line 1
    u.Type("1000");
    for (const Road& road : roads) {
      u.Open_From_List(road.worksheet);
      ASSERT_EQ(u.Title().find(road.worksheet), 0u) << u.Title();
      u.Go_To(road.row, 1);
      u.Key(Qt::Key_W);
      u.Pause(400);
      Worksheet_Frm* frm = u.Active();
      ASSERT_NE(frm, nullptr) << "no worksheet window after W on " << road.worksheet;
      const bool list = frm->Form().Worksheet() == 44;
      const std::string where = std::string(road.worksheet) + " row " + std::to_string(road.row) + ": ";
      results.push_back(where + (list ? "the activity list" : u.Title()) +
                        (frm->CASELINE->isVisible() ? " with" : " without") + " the case line");
      wanted.push_back(where + "the activity list" + (road.case_line ? " with" : " without") + " the case line");
      u.Picture(QString("annualized-activity-list-row-%1.png").arg(road.row));
      // The list closed with its window's close box, so that the next W opens one of its own.
      if (list) u.Main().Mdi_Area->activeSubWindow()->close();
      u.Pause(300);
    }
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(results, wanted);
}

}  // namespace annualized_custom
