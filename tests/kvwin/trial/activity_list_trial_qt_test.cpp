// The activity list W opens from a row that takes K-1 lines lives only while it is the active
// window: leaving it (Escape, or another worksheet chosen in the worksheet list) closes it, and W
// on another such row opens a list of that row. The sample plan is given one nonpassive activity
// with 1,000 on its K-1 line 1 (Worksheets > Individual Activities, its answers N, W to its K-1
// worksheet); the lists are opened from Capital Gains and Losses, row 9 (Short-Term Nonpassive
// Gain (Loss)) and from Credits, row 22. Once the list stayed open after Escape, and W from the
// second row showed it again, titled for the first row.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <string>
#include <vector>

#include "kvwin/worksheet/Worksheet_Frm.h"
#include "tests/common/sample_plan.h"
#include "tests/kvwin/trial/box_answerer.h"
#include "tests/kvwin/trial/preparer.h"

namespace activity_list {

using preparer::Hands;

constexpr int kActivityList = 44;

// The worksheet windows that show the activity list, by their titles.
std::vector<std::string> List_Windows(Hands& u) {
  std::vector<std::string> titles;
  for (QMdiSubWindow* sub : u.Main().Mdi_Area->subWindowList()) {
    auto* frm = dynamic_cast<Worksheet_Frm*>(sub->widget());
    if (frm && frm->Form().Worksheet() == kActivityList) titles.push_back(sub->windowTitle().toStdString());
  }
  return titles;
}

// How the preparer leaves the first list.
struct Road {
  const char* name;
  bool escape;  // Escape in the list; else the next worksheet chosen in the worksheet list
};

const Road kRoads[] = {{"Escape", true}, {"TheWorksheetList", false}};

void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

class ActivityList : public preparer::Program_Test, public ::testing::WithParamInterface<Road> {};

TEST_P(ActivityList, LeavingTheListClosesItAndWOnAnotherRowOpensThatRowsList) {
  const Road road = GetParam();
  std::string first_title, second_title;
  std::vector<std::string> left_open, after_second;
  int second_worksheet = 0;
  preparer::Boxes boxes;
  const int code = Run(kvtest::Sample_Plan_Copy(), [&](Hands& u) {
    preparer::Answer_Boxes(u.Main(), boxes);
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
    u.Open_From_List("Capital Gains and Losses");
    ASSERT_EQ(u.Title(), "Capital Gains and Losses");
    u.Go_To(9, 1);
    u.Key(Qt::Key_W);
    u.Pause(400);
    ASSERT_NE(u.Active(), nullptr);
    ASSERT_EQ(u.Active()->Form().Worksheet(), kActivityList) << u.Title();
    first_title = u.Title();
    if (road.escape) {
      QTest::keyClick(u.Keyboard(), Qt::Key_Escape);
      u.Pause(400);
      EXPECT_EQ(u.Title(), "Capital Gains and Losses");
      left_open = List_Windows(u);
      u.Open_From_List("Credits");
    } else {
      u.Open_From_List("Credits");
      left_open = List_Windows(u);
    }
    ASSERT_EQ(u.Title(), "Credits");
    u.Go_To(22, 1);
    u.Key(Qt::Key_W);
    u.Pause(400);
    second_worksheet = u.Active() ? u.Active()->Form().Worksheet() : 0;
    second_title = u.Title();
    after_second = List_Windows(u);
    u.Picture(QString("activity-list-second-row-%1.png").arg(road.name));
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(first_title, "Net Short-Term Capital Gain (Loss) - Individual Activities");
  EXPECT_TRUE(left_open.empty()) << "the list stayed open after it was left: " << left_open.front();
  EXPECT_EQ(second_worksheet, kActivityList) << second_title;
  EXPECT_NE(second_title, first_title) << "the second W showed the first row's list";
  EXPECT_NE(second_title.find(" - Individual Activities"), std::string::npos) << second_title;
  EXPECT_EQ(after_second.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Roads, ActivityList, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace activity_list
