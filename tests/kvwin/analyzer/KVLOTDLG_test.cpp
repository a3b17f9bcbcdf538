// The lot dialog: the checks OK makes in order with the message each gives, a lot sold before it was
// bought, and the holding-period overrides its dates allow. The dates at the edges are the first and
// last days of the periods: 28% rate gains are those of sales after 1996, the other long-term rate
// applies before 1997 and from May 7, 1997, and five-year gains are of sales after 2000 at a gain.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kvwin/analyzer/KVASSETS.h"
#include "kvwin/analyzer/KVLOTDLG.h"
#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVWSSETTINGS.h"
#include "tests/kvwin/analyzer/analyzer_fixture.h"

namespace {

class LotDialog : public Analyzer_Fixture {
 protected:
  void SetUp() override {
    Analyzer_Fixture::SetUp();
    Add_Test_Lot("03/15/2015", "09/01/2017", 5000, 3000, "Acme Corp");
  }
};

TEST_F(LotDialog, OkChecksEachFieldInTurn) {
  struct Case {
    const char* what;
    void (*edit)(Lot_Dialog&);
    Int16 message;
    std::string parameter;
  };
  const Case cases[] = {
      {"blank description", [](Lot_Dialog& d) { d.description = "   "; }, 594, "^1Description"},
      {"no case chosen", [](Lot_Dialog& d) { d.include_index = -1; }, 594, "^1Case to Include"},
      {"no date acquired", [](Lot_Dialog& d) { d.acquired = ""; }, 595, "^1Date Acquired"},
      {"impossible date sold", [](Lot_Dialog& d) { d.sold = "02/30/2017"; }, 595, "^1Date Sold"},
      {"negative basis", [](Lot_Dialog& d) { d.basis = "-1"; }, 595, "^1Cost or Other Basis"},
      {"negative price", [](Lot_Dialog& d) { d.price = "-5"; }, 595, "^1Sales Price"},
      {"override without a class", [](Lot_Dialog& d) {
         d.override_on = true;
         d.chosen_class = 0;
       }, 593, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shown_Message_Log().clear();
    Lot_Dialog d = Load_Lot_Dialog(1);
    c.edit(d);
    EXPECT_EQ(Lot_Dialog_OK(d), Lot_Dialog_Result::Stays);
    ASSERT_EQ(Shown_Message_Log().size(), 1u);
    EXPECT_EQ(Shown_Message_Log()[0].first, c.message);
    EXPECT_EQ(Shown_Message_Log()[0].second, c.parameter);
    EXPECT_EQ(gSecurityLots[1].SalesPrice, 5000);  // nothing stored
  }
}

TEST_F(LotDialog, OkStoresTheChangedFieldsAndReportsAnUnchangedLot) {
  Lot_Dialog d = Load_Lot_Dialog(1);
  EXPECT_EQ(d.caption, "Security #1");
  EXPECT_EQ(d.description, "Acme Corp");
  EXPECT_EQ(d.price, "5,000");
  EXPECT_EQ(Lot_Dialog_OK(d), Lot_Dialog_Result::Unchanged);
  EXPECT_EQ(gPlanChanged, 0);
  d.price = "6,250";
  d.sold = "10/02/2017";
  EXPECT_EQ(Lot_Dialog_OK(d), Lot_Dialog_Result::Stored);
  EXPECT_EQ(gSecurityLots[1].SalesPrice, 6250);
  EXPECT_EQ(gSecurityLots[1].DateSold, "10/02/2017");
  EXPECT_NE(gPlanChanged, 0);
  EXPECT_TRUE(Shown_Message_Log().empty());
}

TEST_F(LotDialog, ALotSoldBeforeItWasBoughtIsDeletedOnlyWhenTheUserSaysSo) {
  struct Case { Int16 answer; Lot_Dialog_Result result; Int16 request; };
  const Case cases[] = {{7, Lot_Dialog_Result::Stays, 0}, {6, Lot_Dialog_Result::Deleted, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Shown_Message_Log().clear();
    gDeleteLotRequest = 0;
    Shown_Message_Answer() = c.answer;
    Lot_Dialog d = Load_Lot_Dialog(1);
    d.acquired = "09/02/2017";
    EXPECT_EQ(Lot_Dialog_OK(d), c.result);
    EXPECT_EQ(messages(), std::vector<Int16>{498});
    EXPECT_EQ(gDeleteLotRequest, c.request);
    EXPECT_EQ(gSecurityLots[1].DateAcquired, "03/15/2015");
  }
}

TEST_F(LotDialog, TheOverridesOfferedFollowTheLaterDateAndTheGain) {
  struct Case {
    const char* acquired;
    const char* sold;
    const char* price;
    std::array<bool, 4> enabled;  // short term, 28% rate, other long term, five-year
  };
  const Case cases[] = {
      {"01/02/1995", "12/31/1996", "5,000", {true, false, true, false}},
      {"01/02/1995", "01/01/1997", "5,000", {true, true, false, false}},
      {"01/02/1995", "05/06/1997", "5,000", {true, true, false, false}},
      {"01/02/1995", "05/07/1997", "5,000", {true, true, true, false}},
      {"01/02/1995", "12/31/2000", "5,000", {true, true, true, false}},
      {"01/02/1995", "01/01/2001", "5,000", {true, true, true, true}},
      {"01/02/1995", "01/01/2001", "3,000", {true, true, true, false}},  // no gain
      {"01/02/2002", "", "5,000", {true, true, true, true}},             // the acquired date alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.acquired) + " to " + c.sold + " at " + c.price);
    Lot_Dialog d = Load_Lot_Dialog(1);
    d.acquired = c.acquired;
    d.sold = c.sold;
    d.price = c.price;
    d.override_on = true;
    Lot_Dialog_Override_Options(d);
    EXPECT_EQ(d.option_enabled, c.enabled);
  }
  // With the box clear no override is offered.
  Lot_Dialog d = Load_Lot_Dialog(1);
  Lot_Dialog_Override_Options(d);
  EXPECT_EQ(d.option_enabled, (std::array<bool, 4>{}));
}

TEST_F(LotDialog, AnOverrideChosenIsStoredWithTheLot) {
  Lot_Dialog d = Load_Lot_Dialog(1);
  d.override_on = true;
  d.chosen_class = hpRate28;
  EXPECT_EQ(Lot_Dialog_OK(d), Lot_Dialog_Result::Stored);
  EXPECT_NE(gSecurityLots[1].HoldingOverride, 0);
  EXPECT_EQ(gSecurityLots[1].HoldingClass, hpRate28);
}

}  // namespace
