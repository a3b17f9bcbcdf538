// The allowed-amount target rows follow the items that exist: a row some item feeds is a fed row
// with the star mark, one that nothing feeds an input row with the dot mark.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kvwin/activities/KVACTITEMS.h"
#include "kvwin/activities/KVALLOWED.h"
#include "kvwin/activities/KVK1.h"
#include "kvwin/model/KVCELLS.h"
#include "tests/kvwin/model/model_fixture.h"

namespace {

class Allowed_Targets_Of_Items : public Model_Fixture {
 protected:
  void TearDown() override {
    gItemActivity.Erase();
    gItemFlags.Erase();
    Model_Fixture::TearDown();
  }
  // One item of `type` for activity `activity`, a PTP or not.
  static void item(Int16 activity, bool ptp, Int16 type) {
    gActivityCount = std::max(gActivityCount, activity);
    gActivityFlags(activity, 5) = ptp ? 2 : 1;
    const Int16 s = ++gActivityItemCount;
    gItemActivity(s) = activity;
    gItemFlags(s, 1) = type;
  }
};

}  // namespace

// Type 13 of a passive activity feeds row 20 of worksheet 15 for regular tax and the Other
// Ordinary row (14) of worksheet 22 for the minimum tax; Type 1 of a PTP feeds both runs of
// worksheet 82 (rows 12 and 24) and the Other Ordinary row (7) of worksheet 83. Nothing else is fed.
TEST_F(Allowed_Targets_Of_Items, TargetRowsAreFedExactlyByTheirItemTypes) {
  item(1, false, 13);
  item(2, true, 1);
  for (Int16 p = 1; p <= 57; ++p)
    Put_Row_Type(static_cast<Int16>(gAllowedTargets(p) / 100), static_cast<Int16>(gAllowedTargets(p) % 100), rtFed);
  Update_Allowed_Targets();
  const std::vector<Int16> fed = {1520, 2214, 8212, 8224, 8307};
  for (Int16 p = 1; p <= 57; ++p) {
    const Int16 code = gAllowedTargets(p);
    SCOPED_TRACE(code);
    const bool expected = std::find(fed.begin(), fed.end(), code) != fed.end();
    EXPECT_EQ(gRowTypes(code / 100, code % 100), expected ? rtFed : rtInput);
    Int16 position = 0;
    Find_Allowed_Target(static_cast<Int16>(code / 100), static_cast<Int16>(code % 100), position);
    EXPECT_EQ(position != 0, expected);
  }
}
