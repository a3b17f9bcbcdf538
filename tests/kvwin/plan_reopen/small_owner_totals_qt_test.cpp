// The K-1 amounts of an activity whose owner holds less than 10 percent, in the running program:
// a new plan of one year, 2017, laid out in the Assumptions dialog; an activity typed into the
// Individual Activities window with "< 10% Owner" Yes and its K-1 worksheet opened with W; 12,000
// of qualified production activities income typed on its K-1 line (the line applies from 2005 to
// 2017: the deduction for domestic production activities ended with 2017). Then the plan's year
// becomes 2018 in the Assumptions dialog, 2018 starting with the 2017 entries (Yes): the line does
// not apply there, posts nothing and shows N/A, and the small owners' total of the line, the sum of
// what their lines posted, has nothing either; the plan saved with File > Save Client File As and
// opened with File > Open has none as well.
#include <QApplication>

#include <string>

#include "kvwin/activities/KVK1.h"
#include "tests/kvwin/plan_reopen/plan_reopen_trial.h"

namespace {

using preparer::Hands;

// K-1 line 54, Qualified Production Activities Income (the K-1 worksheet shows line n on row n + 1).
constexpr int kLine = 54;
constexpr int kSmallOwnerFlag = 3;  // of gActivityFlags: < 10% Owner, 2 for Yes

class SmallOwnerTotals : public plan_reopen::Trial {};

TEST_F(SmallOwnerTotals, ALineThatDoesNotApplyInTheYearAChangeBringsKeepsNoSmallOwnersTotalThere) {
  double total_2017 = -1, total_2018 = -1, total_opened = -1;
  int owner_flag = -1;
  std::string line_2018, line_opened;
  const std::string saved = dir_ + "OWNERS.KV";
  const int code = Run("", [&](Hands& u) {
    const Boxes_Taken_Until_Done taken{*this};
    u.New_Client_File();
    Assumptions_Years(u, "2017", 1, 1);
    ASSERT_EQ(gColumnCount, 1);
    Take_Boxes(u);
    // Worksheets > Individual Activities: the activity's name, then its answers from Passive or
    // MAPRRA to Trade or Business, "< 10% Owner" (the sixth) Yes and the others No; W opens its
    // K-1 worksheet.
    u.Menu('W', 'I');
    u.Pause(300);
    auto keys = [&](const char* text) {
      QTest::keyClicks(u.Keyboard(), text);
      u.Pause(40);
    };
    auto enter = [&] {
      QTest::keyClick(u.Keyboard(), Qt::Key_Return);
      u.Pause(40);
    };
    keys("Gravel Partners");
    enter();
    for (const char* a : {"N", "N", "N", "N", "N", "Y", "N"}) {
      keys(a);
      enter();
    }
    owner_flag = gActivityFlags(1, kSmallOwnerFlag);
    keys("W");
    u.Pause(400);
    ASSERT_NE(u.Active(), nullptr);
    ASSERT_EQ(u.Active()->Form().Worksheet(), 64) << u.Title();
    u.Go_To(kLine + 1, 1);
    u.Type("12000");
    total_2017 = gUnder10OwnerTotals(kLine, 1);
    Assumptions_Years(u, "2018");
    ASSERT_EQ(gColumnYears(1), 2018);
    total_2018 = gUnder10OwnerTotals(kLine, 1);
    preparer::Save_As_And_Open(u, saved);
    ASSERT_EQ(gClientFile, saved);
    total_opened = gUnder10OwnerTotals(kLine, 1);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(owner_flag, 2) << "< 10% Owner answered Yes";
  EXPECT_EQ(total_2017, 12000) << "the small owners' total of the line in 2017";
  EXPECT_EQ(total_2018, 0) << "the line does not apply in 2018: no total there";
  EXPECT_EQ(total_opened, 0) << "the plan opened";
}

}  // namespace
