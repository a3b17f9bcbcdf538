// The notices that follow a typed entry, in the real program on a new plan: an amount typed in a
// custom subworksheet counts for the row the subworksheet feeds, as one typed on the row itself.
//
// Capital Gains and Losses rows 12 and 13 (the short-term loss carryover) take their amount from
// the years before the plan; in a new plan Capital Loss Carryovers holds none, so the first
// amount typed for the first year is told (the preparer checks the carryover's source).
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

#include "kvwin/model/KVCELLS.h"
#include "kvwin/model/KVCUSTOM.h"
#include "kvwin/plan/Assumptions_Frm.h"
#include "kvwin/startup/KVGLOBAL.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace entry_notices {

using preparer::Hands;

constexpr int kCarryoverFirstPart = 12;   // Capital Gains and Losses
constexpr int kCarryoverSecondPart = 13;

// The Assumptions dialog a new plan opens with, taken with OK.
void Take_Assumptions(Hands& u) {
  u.On_Modal([&u](QWidget* modal) {
    auto* dialog = qobject_cast<Assumptions_Frm*>(modal);
    if (!dialog) {
      Take_Assumptions(u);  // a message box, answered by the box answerer
      return;
    }
    QTest::mouseClick(dialog->OK_But, Qt::LeftButton);
  });
}

size_t Carryover_Notices(const preparer::Boxes& boxes, size_t from) {
  size_t n = 0;
  for (size_t i = from; i < boxes.notices.size(); ++i)
    if (boxes.notices[i].find("Capital Loss carryovers") != std::string::npos) ++n;
  return n;
}

// Text to the focused widget, a key at a time.
void Keys(Hands& u, const char* text) {
  for (const char* c = text; *c; ++c) {
    QTest::keyClicks(u.Keyboard(), QString(QChar(*c)));
    u.Pause(30);
  }
  u.Pause(60);
}

class EntryNotices : public preparer::Program_Test {};

// Row 13 typed on, row 12 through W and its subworksheet's first row: each tells the empty
// carryover once.
TEST_F(EntryNotices, AnAmountTypedInACustomSubworksheetOfACarryoverRowIsToldAsOneOnTheRow) {
  struct Road {
    const char* name;
    int row;
    bool through_subworksheet;
    size_t notices = 0;
    double parent = -1;
  };
  std::vector<Road> roads = {{"typed on the row", kCarryoverSecondPart, false},
                             {"typed in its custom subworksheet", kCarryoverFirstPart, true}};
  preparer::Boxes boxes;
  const int code = Run("", [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
    u.New_Client_File();
    Take_Assumptions(u);
    u.Pause(300);
    u.Open_From_List("Capital Gains and Losses");
    ASSERT_EQ(u.Title().find("Capital Gains and Losses"), 0u) << u.Title();
    for (Road& road : roads) {
      ASSERT_EQ(u.Title().find("Capital Gains and Losses"), 0u) << road.name << ": " << u.Title();
      u.Go_To(road.row, 1);
      const size_t before = boxes.notices.size();
      if (road.through_subworksheet) {
        u.Key(Qt::Key_W);
        u.Pause(300);
        EXPECT_NE(u.Title().find("Capital Gains and Losses"), 0u) << "the new subworksheet is active";
        // A click into the new window's first caption, where its cursor stands; a caption, then
        // the amount in the first column.
        u.Front();
        u.Click_Cell(1, 2);
        Keys(u, "carried");
        QTest::keyClick(u.Keyboard(), Qt::Key_Right);
        u.Pause(100);
        Keys(u, "1500");
        QTest::keyClick(u.Keyboard(), Qt::Key_Return);
        u.Pause(300);
        u.Picture("carryover-subworksheet.png");
        u.Key(Qt::Key_Escape);
        u.Pause(300);
      } else {
        u.Type("1500");
        u.Pause(300);
      }
      road.notices = Carryover_Notices(boxes, before);
      road.parent = Cell_Value(4, static_cast<Int16>(road.row), 1);
    }
    u.Picture("carryover-notice-after-subworksheet.png");
  });
  EXPECT_EQ(code, 0);
  for (const Road& road : roads) {
    EXPECT_EQ(std::fabs(road.parent), 1500) << road.name;
    EXPECT_EQ(road.notices, 1u) << road.name;
  }
}

}  // namespace entry_notices
