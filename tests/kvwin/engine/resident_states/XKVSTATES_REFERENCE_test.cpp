// Resident state tax of one-column plans from worksheet entries, with the issued specifications,
// against the states' published rates and standard deductions computed by hand. Wages are the only
// income, so the federal adjusted gross income is the wages.
#include "kvwin/engine/driver/XKVCALCS.h"
#include "tests/kvwin/engine/resident_states/state_plan.h"

namespace {

class State_Reference : public State_Plan {
 protected:
  // One column of the year: the federal and the state filing status, the taxpayer's wages, and
  // the state's standard deduction worksheet opened when the state has one.
  double State_Tax(const std::string& spec, int year, double status, double wages, bool standard_deduction,
                   double exemptions = 0, bool credits = false) {
    Start(year, 1);
    Load_Spec(spec);
    EXPECT_EQ(gLoadFailed, 0) << spec << ": " << gBadLineText;
    Enter(1, 1, 1, status);
    Enter(9, 1, 1, wages);
    Enter(48, 1, 1, status);
    if (standard_deduction) Activate_Worksheet("59");
    if (exemptions > 0) Enter(49, 1, 1, exemptions);
    if (credits) Activate_Worksheet("62");
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_DOUBLE_EQ(gCellValues(1, 6, 1), wages);
    EXPECT_DOUBLE_EQ(gCellValues(1, 22, 1), gCellValues(48, 22, 1)) << "the net state tax reaches the federal main worksheet";
    return gCellValues(48, 22, 1);
  }
};

struct Case {
  const char* spec;
  int year;
  double status, wages;
  bool standard_deduction;
  double tax;
  const char* how;
  double exemptions;  // people claimed on the state exemption worksheet
  bool credits = false;  // the state credits worksheet is open
};

TEST_F(State_Reference, IssuedSpecificationsComputeThePublishedTax) {
  const Case cases[] = {
      // Pennsylvania, PA-40 2018: 3.07 % of taxable income, no deductions or exemptions.
      {"PA.ST", 2018, 1, 50000, false, 1535, "50,000 x 3.07 % = 1,535", 0},
      {"PA.ST", 2018, 2, 90000, false, 2763, "90,000 x 3.07 % = 2,763", 0},
      {"PA.ST", 2018, 3, 40000, false, 1228, "40,000 x 3.07 % = 1,228", 0},
      {"PA.ST", 2018, 4, 60000, false, 1842, "60,000 x 3.07 % = 1,842", 0},
      // North Carolina, D-401 2018: standard deduction 8,750 / 17,500 / 8,750 / 14,000, 5.499 %.
      {"NC.ST", 2018, 1, 50000, true, 2268, "(50,000 - 8,750) x 5.499 % = 2,268.34", 0},
      {"NC.ST", 2018, 2, 90000, true, 3987, "(90,000 - 17,500) x 5.499 % = 3,986.78", 0},
      {"NC.ST", 2018, 3, 40000, true, 1718, "(40,000 - 8,750) x 5.499 % = 1,718.44", 0},
      {"NC.ST", 2018, 4, 60000, true, 2530, "(60,000 - 14,000) x 5.499 % = 2,529.54", 0},
      // Kentucky, Form 740 2018: standard deduction 2,530, 5 %.
      {"KY.ST", 2018, 1, 50010, true, 2374, "(50,010 - 2,530) x 5 % = 2,374", 0},
      {"KY.ST", 2018, 2, 90010, true, 4374, "(90,010 - 2,530) x 5 % = 4,374", 0},
      {"KY.ST", 2018, 3, 40010, true, 1874, "(40,010 - 2,530) x 5 % = 1,874", 0},
      {"KY.ST", 2018, 4, 60010, true, 2874, "(60,010 - 2,530) x 5 % = 2,874", 0},
      // Kentucky, Form 740 2017: standard deduction 2,480 and the graduated schedule:
      // 60 + 30 + 40 + 150 + 5.8 % x (47,520 - 8,000) = 280 + 2,292.16 = 2,572.16.
      {"KY.ST", 2017, 1, 50000, true, 2572, "2017 schedule on 47,520", 0},
      // Illinois, IL-1040 2018: exemption allowance 2,225 each, 4.95 %.
      {"IL.ST", 2018, 1, 50000, false, 2365, "(50,000 - 2,225) x 4.95 % = 2,364.86", 1},
      {"IL.ST", 2018, 2, 90000, false, 4235, "(90,000 - 4,450) x 4.95 % = 4,234.73", 2},
      {"IL.ST", 2018, 3, 40000, false, 1870, "(40,000 - 2,225) x 4.95 % = 1,869.86", 1},
      {"IL.ST", 2018, 4, 60000, false, 2750, "(60,000 - 4,450) x 4.95 % = 2,749.73", 2},
      // Illinois 2017: 2,175 each at the blended 4.9375 %: 47,825 x 4.9375 % = 2,361.36.
      {"IL.ST", 2017, 1, 50000, false, 2361, "2017 blended rate", 1},
      // Michigan, MI-1040 2018: personal exemption 4,050 each, 4.25 %.
      {"MI.ST", 2018, 1, 50000, false, 1953, "(50,000 - 4,050) x 4.25 % = 1,952.88", 1},
      {"MI.ST", 2018, 2, 90000, false, 3481, "(90,000 - 8,100) x 4.25 % = 3,480.75", 2},
      {"MI.ST", 2018, 3, 40000, false, 1528, "(40,000 - 4,050) x 4.25 % = 1,527.88", 1},
      {"MI.ST", 2018, 4, 60000, false, 2206, "(60,000 - 8,100) x 4.25 % = 2,205.75", 2},
      // Oklahoma, Form 511 2018: standard deduction 6,350 / 12,700 / 6,350 / 9,350, exemptions of
      // 1,000, Schedule I (tax 171.50 at 7,200, then 5 %) and Schedule II (255 at 12,200, then 5 %).
      {"OK.ST", 2018, 1, 50000, true, 1944, "42,650: 171.50 + 5 % x 35,450 = 1,944", 1},
      {"OK.ST", 2018, 2, 90000, true, 3410, "75,300: 255 + 5 % x 63,100 = 3,410", 2},
      {"OK.ST", 2018, 3, 40000, true, 1444, "32,650: 171.50 + 5 % x 25,450 = 1,444", 1},
      {"OK.ST", 2018, 4, 60010, true, 2078, "48,660 on Schedule II: 255 + 5 % x 36,460 = 2,078", 2},
      // Delaware, PIT-RES 2018: standard deduction 3,250 (6,500 joint), the rate schedule (1,001 at
      // 25,000, then 5.55 %; 2,943.50 at 60,000, then 6.6 %) and a credit of 110 per exemption.
      {"DE.ST", 2018, 1, 50000, true, 2098, "46,750: 2,208.13 - 110", 1, true},
      {"DE.ST", 2018, 2, 90010, true, 4275, "83,510: 4,495.16 - 220", 2, true},
      {"DE.ST", 2018, 3, 40000, true, 1543, "36,750: 1,653.13 - 110", 1, true},
      {"DE.ST", 2018, 4, 60000, true, 2543, "56,750: 2,763.13 - 220", 2, true},
      // Colorado, Form 104 2018: 4.63 % of federal taxable income, wages less the federal standard
      // deduction of 2018 (12,000 / 24,000 / 12,000 / 18,000).
      {"CO.ST", 2018, 1, 50000, true, 1759, "38,000 x 4.63 % = 1,759.40", 1},
      {"CO.ST", 2018, 2, 90000, true, 3056, "66,000 x 4.63 % = 3,055.80", 2},
      {"CO.ST", 2018, 3, 40000, true, 1296, "28,000 x 4.63 % = 1,296.40", 1},
      {"CO.ST", 2018, 4, 60000, true, 1945, "42,000 x 4.63 % = 1,944.60", 2},
      // Colorado 2017: federal standard deduction 6,350 and one federal exemption of 4,050:
      // (50,000 - 6,350 - 4,050) x 4.63 % = 39,600 x 4.63 % = 1,833.48.
      {"CO.ST", 2017, 1, 50000, true, 1833, "federal taxable income 39,600", 1},
      // Indiana, IT-40 2018: 1,000 for each person, 3.23 %.
      {"IN.ST", 2018, 1, 50000, false, 1583, "49,000 x 3.23 % = 1,582.70", 1},
      {"IN.ST", 2018, 2, 90000, false, 2842, "88,000 x 3.23 % = 2,842.40", 2},
      {"IN.ST", 2018, 3, 40000, false, 1260, "39,000 x 3.23 % = 1,259.70", 1},
      {"IN.ST", 2018, 4, 60000, false, 1873, "58,000 x 3.23 % = 1,873.40", 2},
  };
  for (const auto& c : cases) {
    const double tax =
        State_Tax(c.spec, c.year, c.status, c.wages, c.standard_deduction, c.exemptions, c.credits);
    EXPECT_DOUBLE_EQ(tax, c.tax) << c.spec << " " << c.year << " status " << c.status << ": " << c.how;
  }
}

TEST_F(State_Reference, YearsOutsideTheSpecificationAreNotTaxedOrTakeTheLatestYear) {
  // A plan of 2016 to 2019 with the 2017-2018 North Carolina specification: 2016 has no
  // specification year (message 20, no state tax); 2019 takes the 2018 figures.
  Start(2016, 4);
  Load_Spec("NC.ST");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  for (Int16 c = 1; c <= 4; ++c) {
    Enter(1, 1, c, 1);
    Enter(9, 1, c, 50000);
    Enter(48, 1, c, 1);
  }
  Activate_Worksheet("59");
  Run_Calculation();
  EXPECT_TRUE(Queued(kMsgNoStateYear));
  EXPECT_DOUBLE_EQ(gCellValues(1, 22, 1), 0);
  EXPECT_DOUBLE_EQ(gCellValues(48, 8, 1), 0);
  EXPECT_DOUBLE_EQ(gCellValues(48, 22, 2), 2268);  // 2017: the same figures as 2018
  EXPECT_DOUBLE_EQ(gCellValues(48, 22, 4), 2268);
  EXPECT_DOUBLE_EQ(gColumnWork(4, 33), 5.499);  // the marginal rate
}

TEST_F(State_Reference, EachIssuedSpecificationLoadsWithoutAMessage) {
  for (const char* spec : {"PA.ST", "NC.ST", "KY.ST", "IL.ST", "MI.ST", "OK.ST", "DE.ST", "CO.ST", "IN.ST", "KVDEFAUL.ST"}) {
    Start(2018, 1);
    Shown_Message_Log().clear();
    Load_Spec(spec);
    EXPECT_EQ(gLoadFailed, 0) << spec << ": " << gBadLineText;
    EXPECT_TRUE(Shown_Message_Log().empty()) << spec;
    EXPECT_EQ(gSpecYears(1), 2) << spec;
    EXPECT_EQ(gSpecFirstYear(1), 2017) << spec;
  }
}

}  // namespace
