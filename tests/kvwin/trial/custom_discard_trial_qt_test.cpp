// A custom subworksheet made with W on an empty row and left with Escape before anything went into
// it is discarded; W on the same row then makes it afresh, just as the first time: the notice
// comes again, and the window shows its first row, the second and the Total row with their
// captions, the cursor on the first row. Once the second W opened the discarded subworksheet
// again without captions, the cursor on its Total row, and the worksheet list did not show it.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "kvwin/worksheet/Worksheet_Frm.h"
#include "tests/common/sample_plan.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace custom_discard {

using preparer::Hands;

constexpr int kFirstCustom = 715;  // the first custom subworksheet

struct Seen {
  int notices = 0;
  int worksheet = 0;
  std::string title;
  int row = -1;
  std::vector<std::string> captions;  // the caption column of rows 1 to 3
  bool listed = false;
};

class CustomDiscard : public preparer::Program_Test {
 protected:
  // W on Elective Deferrals - Taxpayer (row 2, empty) of Wages and Withholding, the notice taken.
  static Seen Make(Hands& u, preparer::Boxes& boxes) {
    Seen s;
    const size_t before = boxes.notices.size();
    u.Open_From_List("Wages and Withholding");
    EXPECT_EQ(u.Title(), "Wages and Withholding");
    u.Go_To(2, 1);
    u.Key(Qt::Key_W);
    u.Pause(400);
    s.notices = static_cast<int>(boxes.notices.size() - before);
    u.Front();
    u.Pause(200);
    if (Worksheet_Frm* frm = u.Active()) {
      s.worksheet = frm->Form().Worksheet();
      s.title = u.Title();
      s.row = u.Row();
      for (int r = 1; r <= 3; ++r) {
        std::string text;
        frm->Form().Grid().GetText(1, r + 1, text);
        s.captions.push_back(text);
      }
    }
    for (QTreeWidget* tree : u.Main().findChildren<QTreeWidget*>())
      if (tree->isVisible() && !tree->findItems(QString::fromStdString(s.title), Qt::MatchExactly | Qt::MatchRecursive).isEmpty())
        s.listed = true;
    return s;
  }
};

TEST_F(CustomDiscard, WOnTheRowOfADiscardedCustomSubworksheetMakesItAfresh) {
  Seen first, second;
  bool gone = false;
  preparer::Boxes boxes;
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    first = Make(u, boxes);
    ASSERT_EQ(first.worksheet, kFirstCustom);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    u.Pause(400);
    gone = u.Title() == "Wages and Withholding";
    second = Make(u, boxes);
    u.Picture("custom-discarded-made-again.png");
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(boxes.errors.empty()) << boxes.errors.front();
  EXPECT_TRUE(gone) << "Escape left " << first.title;
  EXPECT_EQ(first.notices, 1);
  EXPECT_EQ(second.notices, 1) << "the second W gave no notice";
  EXPECT_EQ(second.worksheet, first.worksheet);
  EXPECT_EQ(second.title, first.title);
  EXPECT_EQ(second.row, first.row) << "the cursor is not on the first row";
  EXPECT_EQ(second.captions, first.captions);
  EXPECT_EQ(first.row, 1);
  ASSERT_EQ(first.captions.size(), 3u);
  EXPECT_NE(first.captions[2].find("Total"), std::string::npos) << first.captions[2];
  EXPECT_TRUE(second.listed) << "the worksheet list does not show " << second.title;
}

}  // namespace custom_discard
