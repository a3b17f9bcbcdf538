// The client letter address dialog: what OK stores, what Cancel keeps, and the Alt+E keys.

#include "kvwin/files/KVFILEST.h"
#include "kvwin/files/KVPLANFLAGS.h"
#include "kvwin/plan/KVADDRESS.h"
#include "plan_fixture.h"

namespace {

class Address : public Plan_Fixture {
 protected:
  void SetUp() override {
    Plan_Fixture::SetUp();
    gClientAddress = "Ann Lee\r\n12 Elm St";
    gClientSalutation = "Ann";
    gPlanChanged = 0;
    Address_Load(s);
  }
  Address_State s;
  std::string caption = "&Cancel";
};

TEST_F(Address, OkStoresTheTextsWithEmptyLinesBlanked) {
  s.address = "Ann Lee\r\n\r\n\r\n12 Elm St";
  s.salutation = "  Ms. Lee ";
  Address_OK(s, caption);
  EXPECT_EQ(gClientAddress, "Ann Lee\r\n \r\n \r\n12 Elm St");
  EXPECT_EQ(gClientSalutation, "Ms. Lee");
  EXPECT_NE(gPlanChanged, 0);
  EXPECT_EQ(caption, "&Close");
  EXPECT_TRUE(s.unloaded);
}

TEST_F(Address, BlanksAroundTheSalutationAreNoChange) {
  s.salutation = " Ann ";
  Address_OK(s, caption);
  EXPECT_EQ(gPlanChanged, 0);
  EXPECT_EQ(caption, "&Cancel");
}

TEST_F(Address, CancelKeepsTheStoredTextsAndTellsOnlyAfterTyping) {
  Address_Cancel(s);
  EXPECT_TRUE(Shown_Message_Log().empty());
  Address_Load(s);
  s.address = "Bo Lee";
  Address_Cancel(s);
  EXPECT_EQ(Shown_Message_Log().back(), (std::pair<Int16, std::string>{666, "^1client address & salutation name"}));
  EXPECT_EQ(gClientAddress, "Ann Lee\r\n12 Elm St");
}

TEST_F(Address, AltEThenCCopiesAndTheFlagIsUsedUp) {
  std::string keys;
  Address_Alt_E(s);
  EXPECT_TRUE(Address_Key(s, 'c', keys));
  EXPECT_EQ(keys, "^c");
  Address_Alt_E(s);
  EXPECT_FALSE(Address_Key(s, 'X', keys));  // X is typed
  EXPECT_FALSE(Address_Key(s, 'c', keys));  // the flag is gone
  Address_Alt_E(s);
  EXPECT_TRUE(Address_Key(s, 'P', keys));
  EXPECT_EQ(keys, "^v");
}

}  // namespace
