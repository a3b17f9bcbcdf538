// Holding-period classes of security lots, worked by hand from the published rules:
// - counting: the holding period starts the day after the purchase and includes the day of the
//   sale (IRS Publication 544, "Holding Period"); a purchase on the last day of a month is held a
//   month once the first day of the next month but one is reached (Rev. Rul. 66-7);
// - short term one year or less, long term more than one year (Schedule D (Form 1040)
//   instructions, 1988 to 2003); more than six months for property acquired after June 22, 1984
//   and before January 1, 1988 (1987 Schedule D instructions);
// - 28% rate gain: long-term sales after 1996 and before May 7, 1997, and sales after July 28,
//   1997 of property held more than one year but not more than 18 months (1997 Schedule D
//   instructions);
// - sales after May 5, 2003 and before 2004 apart from the earlier sales of 2003 (2003 Schedule D
//   instructions);
// - qualified five-year gain: property held more than five years, sold after 2000 (2001 and 2002
//   Schedule D instructions, line 35 and the Qualified 5-Year Gain worksheet).
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "kvwin/analyzer/KVSECLOT.h"
#include "kvwin/plan/KVPLAN.h"
#include "kvwin/worksheet/KVWSVIEW.h"
#include "tests/kvwin/analyzer/analyzer_fixture.h"

namespace {

class SecurityLots : public Analyzer_Fixture {
 protected:
  static SecurityLot& Add(const std::string& acquired, const std::string& sold, double price, double basis) {
    return Add_Test_Lot(acquired, sold, price, basis, "", false);
  }
  static void Plan(Int16 cases, Int16 layout, Int16 minor = 0, Int16 annual = 0) {
    gNumCases = cases;
    gDataLayout = layout;
    gMinorChildAnalysis = minor;
    gAnnualizationAnalysis = annual;
    gMultiNonresident = 0;
  }
};

TEST_F(SecurityLots, MonthsHeldCountFromTheDayAfterThePurchase) {
  struct Case { const char* acquired; const char* sold; int months; };
  const Case cases[] = {
      {"01/15/2001", "01/15/2002", 12},  // the anniversary itself: one year, not more
      {"01/15/2001", "01/16/2002", 13},  // the day after: more than one year
      {"01/31/2001", "01/31/2002", 12},  // bought on a month's last day
      {"01/31/2001", "02/01/2002", 13},  // ... held more than a year from the first of the 13th month
      {"01/31/2001", "02/28/2002", 13},
      {"02/29/2000", "03/01/2001", 13},  // the last day of February in a leap year
      {"02/28/2000", "03/29/2001", 14},  // not the last day of February 2000
      {"02/28/2001", "03/29/2002", 13},  // the last day of February 2001
      {"07/01/1986", "01/01/1987", 6},
      {"07/01/1986", "01/02/1987", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.acquired) + " to " + c.sold);
    EXPECT_EQ(Months_Held(c.acquired, c.sold), c.months);
  }
}

TEST_F(SecurityLots, ClassesAtTheEdgesOfEachRule) {
  struct Case { const char* acquired; const char* sold; double price, basis; Int16 cls; const char* why; };
  const Case cases[] = {
      // One year or less is short term.
      {"01/15/2001", "01/15/2002", 2000, 1000, hpShortTerm, "held one year"},
      {"01/15/2001", "01/16/2002", 2000, 1000, hpOtherLong, "held more than one year"},
      {"01/31/2001", "01/31/2002", 2000, 1000, hpShortTerm, "month's last day, one year"},
      {"01/31/2001", "02/01/2002", 2000, 1000, hpOtherLong, "month's last day, first of the 13th month"},
      // Six months for purchases after June 22, 1984 and before 1988.
      {"07/01/1986", "01/01/1987", 2000, 1000, hpShortTerm, "six months, 1986 purchase"},
      {"07/01/1986", "01/02/1987", 2000, 1000, hpOtherLong, "more than six months, 1986 purchase"},
      {"06/22/1984", "01/02/1985", 2000, 1000, hpShortTerm, "bought June 22, 1984: a year needed"},
      {"06/23/1984", "01/02/1985", 2000, 1000, hpOtherLong, "bought June 23, 1984: six months"},
      {"12/31/1987", "07/01/1988", 2000, 1000, hpOtherLong, "bought December 31, 1987: six months"},
      {"01/01/1988", "08/02/1988", 2000, 1000, hpShortTerm, "bought in 1988: a year needed"},
      // 1997: the 28% rate before May 7 and, after July 28, for 18 months or less.
      {"01/01/1995", "12/31/1996", 2000, 1000, hpOtherLong, "sold in 1996"},
      {"01/01/1995", "01/01/1997", 2000, 1000, hpRate28, "sold January 1, 1997"},
      {"01/01/1995", "05/06/1997", 2000, 1000, hpRate28, "sold May 6, 1997"},
      {"01/01/1995", "05/07/1997", 2000, 1000, hpOtherLong, "sold May 7, 1997"},
      {"01/01/1996", "07/28/1997", 2000, 1000, hpOtherLong, "sold July 28, 1997, 19 months"},
      {"06/01/1996", "07/29/1997", 2000, 1000, hpRate28, "sold July 29, 1997, 14 months"},
      {"01/29/1996", "07/29/1997", 2000, 1000, hpRate28, "sold July 29, 1997, 18 months"},
      {"01/28/1996", "07/29/1997", 2000, 1000, hpOtherLong, "sold July 29, 1997, 19 months"},
      {"06/15/1996", "09/15/1997", 2000, 1000, hpRate28, "sold September 15, 1997, 15 months"},
      {"02/14/1996", "09/15/1997", 2000, 1000, hpOtherLong, "sold September 15, 1997, 20 months"},
      {"06/15/1997", "12/31/1998", 2000, 1000, hpOtherLong, "sold in 1998, 19 months"},
      // 2003: sales after May 5.
      {"01/01/2003", "05/05/2003", 2000, 1000, hpShortTerm, "short term sold May 5, 2003"},
      {"01/01/2003", "05/06/2003", 2000, 1000, hpShortPostMay2003, "short term sold May 6, 2003"},
      {"06/01/2003", "12/31/2003", 2000, 1000, hpShortPostMay2003, "short term sold December 31, 2003"},
      {"06/01/2003", "01/01/2004", 2000, 1000, hpShortTerm, "short term sold in 2004"},
      {"05/01/2001", "05/05/2003", 2000, 1000, hpOtherLong, "long term sold May 5, 2003"},
      {"05/01/2001", "05/06/2003", 2000, 1000, hpLongPostMay2003, "long term sold May 6, 2003"},
      {"05/01/2001", "12/31/2003", 500, 1000, hpLongPostMay2003, "long-term loss sold December 31, 2003"},
      {"05/01/2001", "01/01/2004", 2000, 1000, hpOtherLong, "long term sold in 2004"},
      // Five-year gain: held more than five years, sold after 2000, at a gain.
      {"01/01/1995", "06/01/2002", 2000, 1000, hpFiveYear, "five-year gain"},
      {"01/01/1995", "06/01/2002", 1000, 2000, hpOtherLong, "five-year loss"},
      {"01/01/1995", "06/01/2002", 1000, 1000, hpOtherLong, "neither gain nor loss"},
      {"01/01/1997", "01/02/2002", 1500, 999, hpFiveYear, "61 months"},
      {"01/02/1997", "01/02/2002", 1500, 999, hpOtherLong, "60 months"},
      {"01/01/1995", "12/31/2000", 2000, 1000, hpOtherLong, "sold in 2000"},
      {"01/01/1995", "05/05/2003", 2000, 1000, hpFiveYear, "sold May 5, 2003"},
      // A sale before the purchase counts as a sale on the purchase date.
      {"02/10/2000", "01/10/2000", 2000, 1000, hpShortTerm, "sold before bought"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Reset_Security_Lots();
    Add(c.acquired, c.sold, c.price, c.basis);
    Classify_Holding_Period(1);
    EXPECT_EQ(gSecurityLots[1].HoldingClass, c.cls);
  }
}

TEST_F(SecurityLots, TheSaleYearAndMonthComeFromTheEffectiveSaleDate) {
  Add("02/10/2000", "01/10/2000", 2000, 1000);
  Add("03/15/2016", "11/30/2017", 2000, 1000);
  Classify_Holding_Period(1);
  Classify_Holding_Period(2);
  EXPECT_EQ(gSecurityLots[1].YearSold, 2000);
  EXPECT_EQ(gSecurityLots[1].MonthSold, 2);
  EXPECT_EQ(gSecurityLots[1].DateSold, "01/10/2000");  // the stored date stays
  EXPECT_EQ(gSecurityLots[2].YearSold, 2017);
  EXPECT_EQ(gSecurityLots[2].MonthSold, 11);
}

TEST_F(SecurityLots, AnOverrideKeepsItsClassUntilADateIsBad) {
  SecurityLot& lot = Add("01/15/2016", "02/01/2016", 2000, 1000);
  lot.HoldingClass = hpOtherLong;
  lot.HoldingOverride = -1;
  Classify_Holding_Period(1);
  EXPECT_EQ(gSecurityLots[1].HoldingClass, hpOtherLong);
  EXPECT_EQ(gSecurityLots[1].YearSold, 2016);
  for (const char* bad : {"02/30/2016", "", "__/__/____", "13/01/2016", "02/01/1899"}) {
    SCOPED_TRACE(bad);
    gSecurityLots[1].HoldingClass = hpOtherLong;
    gSecurityLots[1].DateSold = bad;
    Classify_Holding_Period(1);
    EXPECT_EQ(gSecurityLots[1].HoldingClass, hpNone);
  }
}

TEST_F(SecurityLots, TheLoadCheckBringsAnOverriddenClassIntoLineWithTheSaleDate) {
  struct Case { Int16 stored, override_flag; const char* acquired; const char* sold; double price; Int16 cls, flag; };
  const Case cases[] = {
      {9, 0, "01/01/2015", "06/01/2016", 2000, 0, 0},        // out of range, computed again later
      {1, 5, "01/01/2015", "06/01/2016", 2000, hpShortTerm, -1},
      {3, -1, "01/01/1995", "12/31/1996", 2000, hpOtherLong, -1},
      {3, -1, "01/01/1995", "01/01/1997", 2000, hpRate28, -1},
      {4, -1, "01/01/1995", "03/15/1997", 2000, hpRate28, -1},
      {4, -1, "01/01/1995", "05/07/1997", 2000, hpOtherLong, -1},
      {5, -1, "01/01/1995", "06/01/2002", 2000, hpFiveYear, -1},
      {5, -1, "01/01/1995", "06/01/2002", 500, hpOtherLong, -1},
      {5, -1, "01/01/1995", "12/31/2000", 2000, hpOtherLong, -1},
      {7, -1, "01/01/1995", "12/31/2005", 2000, hpFiveYear, -1},
      {7, -1, "01/01/1995", "01/01/2006", 2000, hpOtherLong, -1},
      {6, -1, "01/01/1995", "06/01/2003", 500, hpOtherLong, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " sold " << c.sold);
    Reset_Security_Lots();
    SecurityLot& lot = Add(c.acquired, c.sold, c.price, 1000);
    lot.HoldingClass = c.stored;
    lot.HoldingOverride = c.override_flag;
    Check_Lot_Classes(1);
    EXPECT_EQ(gSecurityLots[1].HoldingClass, c.cls);
    EXPECT_EQ(gSecurityLots[1].HoldingOverride, c.flag);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(SecurityLots, ALotSoldBeforeItWasBoughtIsFrozenWithAMessageAtLoad) {
  Add("01/01/2016", "06/01/2016", 2000, 1000);
  SecurityLot& lot = Add("06/01/2016", "01/01/2016", 2000, 1000);
  lot.HoldingClass = hpShortTerm;
  Check_Lot_Classes(2);
  EXPECT_EQ(gSecurityLots[2].HoldingOverride, -1);
  EXPECT_EQ(gSecurityLots[2].HoldingClass, hpShortTerm);
  ASSERT_EQ(Shown_Message_Log().size(), 1u);
  EXPECT_EQ(Shown_Message_Log()[0].first, 497);
  EXPECT_EQ(Shown_Message_Log()[0].second, "^12");
}

TEST_F(SecurityLots, ALotReadFromAPlanFileIsCheckedBeforeItIsClassed) {
  // Stored as other long term, not overridden, but sold before it was bought: from a plan file it is
  // frozen at its stored class with message 497; from a backup file it is classed as a sale on its
  // acquisition date (short term) and nothing is shown.
  struct Case { bool plan_file; Int16 cls, flag; size_t messages; };
  const Case cases[] = {{true, hpOtherLong, -1, 1}, {false, hpShortTerm, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plan_file ? "plan file" : "backup file");
    Reset_Security_Lots();
    Shown_Message_Log().clear();
    SecurityLot& lot = Add("06/01/2016", "01/01/2016", 2000, 1000);
    lot.HoldingClass = hpOtherLong;
    Classify_Loaded_Lot(1, c.plan_file);
    EXPECT_EQ(gSecurityLots[1].HoldingClass, c.cls);
    EXPECT_EQ(gSecurityLots[1].HoldingOverride, c.flag);
    EXPECT_EQ(gSecurityLots[1].YearSold, 2016);
    EXPECT_EQ(gSecurityLots[1].MonthSold, 6);
    ASSERT_EQ(Shown_Message_Log().size(), c.messages);
    if (c.messages) EXPECT_EQ(Shown_Message_Log()[0], std::make_pair(Int16{497}, std::string("^11")));
  }
}

TEST_F(SecurityLots, IncludeInCaseTextsChoicesAndParsing) {
  struct Case {
    Int16 cases, layout, minor, annual;
    Int32 mask;
    bool multiple;
    const char* text;
  };
  const Case cases[] = {
      {3, 0, 0, 0, -1, true, "All"},        {1, 0, 0, 0, -1, true, "Yes"},
      {3, 4, 0, 0, -1, true, "Both"},       {3, 3, 0, 0, -1, true, "Yes"},
      {4, 0, 0, 1, -1, true, "Yes"},        {1, 0, 0, 0, 0, true, "No"},
      {3, 0, 0, 0, 0, true, "None"},        {3, 2, 0, 0, 0, true, "None"},
      {3, 3, 0, 0, 0, true, "No"},          {3, 0, 0, 0, 5, true, "Multiple"},
      {3, 0, 0, 0, 5, false, "1, 3"},       {3, 0, 0, 0, 8, false, ""},
      {3, 0, 0, 0, 7, false, "1, 2, 3"},    {3, 4, 0, 0, 2, true, "Adjusted"},
      {3, 2, 0, 0, 2, true, "Adjustment"},  {3, 2, 0, 0, 1, true, "Original"},
      {3, 0, 1, 0, 1, true, "Parent"},      {3, 0, 1, 0, 4, true, "Child 2"},
      {3, 0, 0, 0, 4, true, "Case 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cases " << c.cases << " layout " << c.layout << " mask " << c.mask);
    Plan(c.cases, c.layout, c.minor, c.annual);
    EXPECT_EQ(Include_In_Case_Text(c.mask, c.multiple), c.text);
  }
  struct Choices { Int16 cases, layout, minor, annual; const char* list; };
  const Choices lists[] = {
      {3, 0, 0, 0, "All\tCase 1\tCase 2\tCase 3\tMultiple\tNone"},
      {2, 1, 0, 0, "All\tCase 1\tCase 2\tNone"},
      {1, 0, 0, 0, "Yes\tNo"},
      {3, 3, 0, 0, "Yes\tNo"},
      {4, 0, 0, 1, "Yes\tNo"},
      {3, 2, 0, 0, "Original\tAdjustment\tNone"},
      {3, 4, 0, 0, "Both\tOriginal\tAdjusted\tNone"},
      {3, 0, 1, 0, "Parent\tChild 1\tChild 2\tNone"},
  };
  for (const Choices& c : lists) {
    SCOPED_TRACE(c.list);
    Plan(c.cases, c.layout, c.minor, c.annual);
    EXPECT_EQ(Include_In_Case_Choices(), c.list);
  }
  struct Parse { Int16 minor; const char* text; Int32 mask; };
  const Parse parses[] = {
      {0, "", -1},       {0, "All", -1},      {0, "Both", -1},     {0, "Yes", -1},  {0, "No", 0},
      {0, "None", 0},    {0, "Original", 1},  {0, "Parent", 1},    {0, "Adjusted", 2},
      {0, "Adjustment", 2}, {0, "Multiple", 77}, {0, "Case 2", 2}, {1, "Case 2", 0},
      {1, "Child 2", 4}, {0, "1, 3", 0},      {0, "case 2", 0},    {0, "Case 4", 0},  {1, "Child 3", 0},
  };
  for (const Parse& p : parses) {
    SCOPED_TRACE(p.text);
    Plan(3, 0, p.minor, 0);
    EXPECT_EQ(Parse_Include_In_Case(p.text, 77), p.mask);
  }
}

TEST_F(SecurityLots, AListTooWideForItsColumnIsCutBeforeItsLastComma) {
  Plan(3, 0);
  Include_Text_Too_Wide_On_Screen() = [](const std::string& t) { return t.size() > 4; };
  EXPECT_EQ(Include_In_Case_Text(7, false), "1+");
  Include_Text_Too_Wide_On_Screen() = [](const std::string& t) { return t.size() > 5; };
  EXPECT_EQ(Include_In_Case_Text(7, false), "1, 2+");
  Include_Text_Too_Wide_On_Screen() = nullptr;
}

TEST_F(SecurityLots, AnAmountTooWideForTheNumberFormatShowsAsStars) {
  struct Case { double amount; const char* text; Int16 overflow; };
  const Case cases[] = {
      {9999999, "9,999,999", 0}, {10000000, "*********", -1}, {-9999999, "-9,999,999", 0}, {-10000000, "*********", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    Int16 overflow = 5;
    EXPECT_EQ(Format_Lot_Amount(c.amount, overflow), c.text);
    EXPECT_EQ(overflow, c.overflow);
  }
}

TEST_F(SecurityLots, ANewLotIncludesTheFirstCaseOnlyInAMinorChildOrAdjustmentPlan) {
  Plan(3, 0);
  EXPECT_EQ(New_Lot_Include_Mask(), -1);
  Plan(3, 2);
  EXPECT_EQ(New_Lot_Include_Mask(), 1);
  Plan(3, 0, 1);
  EXPECT_EQ(New_Lot_Include_Mask(), 1);
  Plan(3, 4);
  EXPECT_EQ(New_Lot_Include_Mask(), -1);
}

}  // namespace
