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
#include "kvwin/worksheet/KVWSWIN.h"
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
      {"no owner in a taxpayer and spouse plan", [](Lot_Dialog& d) {
         d.owner_shown = true;
         d.owner = -1;
       }, 594, "^1Owner (Joint, Taxpayer or Spouse)"},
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

TEST_F(LotDialog, OpeningWarnsOfAStoredLotItsDatesOrAmountsNoLongerFit) {
  struct Case {
    const char* what;
    const char *acquired, *sold;
    double price;
    Int16 cls, override_flag, dates_changed;
    std::vector<Int16> messages;
    bool no_cancel;
  };
  const Case cases[] = {
      {"a consistent lot", "03/15/2015", "09/01/2017", 5000, hpOtherLong, 0, 0, {}, false},
      {"sold before it was bought", "09/01/2017", "03/15/2015", 5000, hpShortTerm, 0, 0, {592}, true},
      {"an overridden five-year gain now at a loss", "03/15/1995", "09/01/2017", 2000, hpFiveYear, -1, 0, {504}, true},
      {"the dates of an overridden lot changed", "03/15/2015", "09/01/2017", 5000, hpOtherLong, -1, -1, {499}, false},
      // An overridden class its later date no longer allows: 590 names the class, and the report
      // of changed dates goes with it.
      {"28% rate on a sale of 12/31/1996", "01/02/1995", "12/31/1996", 5000, hpRate28, -1, -1, {590}, true},
      {"28% rate on a sale of 01/01/1997", "01/02/1995", "01/01/1997", 5000, hpRate28, -1, 0, {}, false},
      {"other long term on a sale of 05/06/1997", "01/02/1995", "05/06/1997", 5000, hpOtherLong, -1, 0, {590}, true},
      {"other long term on a sale of 05/07/1997", "01/02/1995", "05/07/1997", 5000, hpOtherLong, -1, 0, {}, false},
      {"other long term on a sale of 12/31/1996", "01/02/1995", "12/31/1996", 5000, hpOtherLong, -1, 0, {}, false},
      {"five-year gain on a sale of 12/31/2000", "01/02/1995", "12/31/2000", 5000, hpFiveYear, -1, 0, {590}, true},
      {"five-year gain sold 12/31/2000 at a loss", "01/02/1995", "12/31/2000", 2000, hpFiveYear, -1, 0, {590, 504}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shown_Message_Log().clear();
    SecurityLot& l = gSecurityLots[1];
    l.DateAcquired = c.acquired;
    l.DateSold = c.sold;
    l.SalesPrice = c.price;  // basis 3,000
    l.HoldingClass = c.cls;
    l.HoldingOverride = c.override_flag;
    gOverrideDatesChanged = c.dates_changed;
    const Lot_Dialog d = Load_Lot_Dialog(1);
    EXPECT_EQ(Lot_Dialog_Activate(d), c.no_cancel);
    std::vector<Int16> shown;
    for (const auto& m : Shown_Message_Log()) shown.push_back(m.first);
    EXPECT_EQ(shown, c.messages);
    if (!shown.empty() && shown[0] == 590) {
      const std::string names[] = {"", "", "", "^128% Long Term", "^1Other Long Term", "^15 Year Gain Purchased Before 2001"};
      EXPECT_EQ(Shown_Message_Log()[0].second, names[c.cls]);
    }
    EXPECT_EQ(gOverrideDatesChanged, 0);
  }
}

TEST_F(LotDialog, ABoxLeftWithABadDateOrAmountIsRefused) {
  struct Case { int field; std::string typed; bool accepted; std::string after, parameter; };
  const Case cases[] = {
      {1, "31/02/2001", false, "", "^1Date Acquired"},
      {3, "02/29/2001", false, "", "^1Date Sold"},
      {3, "__/__/____", true, "", ""},  // the untouched mask is an empty date
      {1, "02/28/2001", true, "02/28/2001", ""},
      {2, "12345", true, "12,345", ""},
      {4, "99999999", false, "", "^1Sales Price"},  // more than the seven dollar digits
  };
  const std::string saved_mask = gEditMask;
  gEditMask = "9,999,999";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Shown_Message_Log().clear();
    std::string text = c.typed;
    EXPECT_EQ(Lot_Dialog_Field_Check(c.field, text), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(text, c.after);
      EXPECT_TRUE(Shown_Message_Log().empty());
    } else {
      ASSERT_EQ(Shown_Message_Log().size(), 1u);
      EXPECT_EQ(Shown_Message_Log()[0].first, 595);
      EXPECT_EQ(Shown_Message_Log()[0].second, c.parameter);
    }
  }
  gEditMask = saved_mask;
}

TEST_F(LotDialog, OkStoresTheChangedFieldsAndReportsAnUnchangedLot) {
  Lot_Dialog d = Load_Lot_Dialog(1);
  EXPECT_EQ(d.caption, "Security # 1");  // the lot number as plain number text, as lot 12 gives Security # 12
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

// Without a valid date only the five-year option is decided (by the gain): the 28% rate and other
// long-term options keep the state they had, offered after a click on the override box, refused
// when a date before refused them.
TEST_F(LotDialog, WithoutADateOnlyTheFiveYearOverrideIsDecided) {
  struct Step {
    const char *acquired, *sold, *price;
    bool click;                    // the override box clicked (checked) first
    std::array<bool, 4> enabled;  // short term, 28% rate, other long term, five-year
  };
  const Step steps[] = {
      {"", "", "5,000", true, {true, true, true, true}},        // offered by the click, a gain
      {"", "", "2,000", false, {true, true, true, false}},      // no gain: the five-year option goes
      {"01/02/1995", "12/31/1996", "5,000", false, {true, false, true, false}},  // sold in 1996
      {"01/02/1995", "", "5,000", false, {true, false, true, false}},  // 1995 alone: sold before 1997
      {"", "", "5,000", false, {true, false, true, true}},      // no date: 28% stays refused
      {"", "", "5,000", true, {true, true, true, true}},        // a click offers them again
  };
  Lot_Dialog d = Load_Lot_Dialog(1);
  d.override_on = true;
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(++n);
    d.acquired = s.acquired;
    d.sold = s.sold;
    d.price = s.price;
    if (s.click) Lot_Dialog_Override_Click(d);
    else Lot_Dialog_Override_Options(d);
    EXPECT_EQ(d.option_enabled, s.enabled);
  }
  // A lot chosen as 28% rate gain without its dates yet keeps its class when the dialog opens.
  gSecurityLots[1].DateAcquired = gSecurityLots[1].DateSold = "";
  gSecurityLots[1].HoldingOverride = -1;
  gSecurityLots[1].HoldingClass = hpRate28;
  d = Load_Lot_Dialog(1);
  EXPECT_EQ(d.option_enabled, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_EQ(d.chosen_class, hpRate28);
}

TEST_F(LotDialog, AnOverrideChosenIsStoredWithTheLot) {
  Lot_Dialog d = Load_Lot_Dialog(1);
  d.override_on = true;
  d.chosen_class = hpRate28;
  EXPECT_EQ(Lot_Dialog_OK(d), Lot_Dialog_Result::Stored);
  EXPECT_NE(gSecurityLots[1].HoldingOverride, 0);
  EXPECT_EQ(gSecurityLots[1].HoldingClass, hpRate28);
}

TEST_F(LotDialog, AChoiceMadeForAnEmptyGridCellIsStoredEvenWhenTheLotIsAsItWas) {
  struct Case { const char* include_cell; const char* owner_cell; Int16 layout; Lot_Dialog_Result result; };
  const Case cases[] = {
      {"Yes", "", 0, Lot_Dialog_Result::Unchanged},  // the owner cell counts only with Taxpayer & Spouse
      {"", "", 0, Lot_Dialog_Result::Stored},
      {"Yes", "", 3, Lot_Dialog_Result::Stored},
      {"Yes", "Joint", 3, Lot_Dialog_Result::Unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.include_cell) + "/" + c.owner_cell + " layout " + std::to_string(c.layout));
    Set_Test_Plan(2017, 1, c.layout == 3 ? 3 : 1, c.layout);
    // The lot includes the cases of the list's first choice.
    const Lot_Dialog first = Load_Lot_Dialog(1);
    gSecurityLots[1].IncludeInCase = Parse_Include_In_Case(first.include_items[0], first.multiple_mask);
    gPlanChanged = 0;
    Lot_Dialog d = Load_Lot_Dialog(1, c.include_cell, c.owner_cell);
    if (d.include_index < 0) {
      EXPECT_EQ(gPrevIncludeChoice, -1);
      d.include_index = 0;  // the choice the lot already had
    }
    if (d.owner < 0) d.owner = 0;
    EXPECT_EQ(Lot_Dialog_OK(d), c.result);
    EXPECT_EQ(gPlanChanged != 0, c.result == Lot_Dialog_Result::Stored);
  }
}

TEST_F(LotDialog, AnAmountBoxTakesDigitsAndThePointByTheirRules) {
  struct Case {
    const char* what;
    Int16 cents;
    const char* text;
    int caret, selection, max_length;
    char key;
    bool taken;
    const char* after;
    int caret_after;
  };
  const Case cases[] = {
      {"a digit into room", 0, "123", 3, 0, 7, '4', true, "1234", 4},
      {"an eighth digit into seven", 0, "1234567", 7, 0, 7, '8', true, "1234568", 7},
      {"a digit over a selection of a full box", 0, "1234567", 0, 7, 7, '9', true, "9", 1},
      {"a point without cents", 0, "123", 3, 0, 7, '.', false, "123", 3},
      {"a sign", 0, "123", 0, 0, 7, '-', false, "123", 0},
      {"a thousands separator", 0, "123", 1, 0, 7, ',', false, "123", 1},
      {"a point after the second of six digits", 2, "123456", 2, 0, 10, '.', true, "123456.", 7},
      {"a point after the fourth of six digits", 2, "123456", 4, 0, 10, '.', true, "1234.56", 5},
      {"a second point", 2, "12.34", 1, 0, 10, '.', false, "12.34", 3},
      {"a third decimal digit", 2, "123.45", 6, 0, 10, '9', true, "123.49", 6},
      {"a first decimal digit", 2, "123.", 4, 0, 10, '5', true, "123.5", 5},
      {"a dollar digit before the point", 2, "123.45", 1, 0, 10, '7', true, "1723.45", 2},
  };
  const Int16 saved = gCentsOption;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gCentsOption = c.cents;
    std::string text = c.text;
    int caret = c.caret;
    EXPECT_EQ(Amount_Box_Key(text, caret, c.selection, c.max_length, c.key), c.taken);
    EXPECT_EQ(text, c.after);
    EXPECT_EQ(caret, c.caret_after);
  }
  gCentsOption = saved;
}

}  // namespace
