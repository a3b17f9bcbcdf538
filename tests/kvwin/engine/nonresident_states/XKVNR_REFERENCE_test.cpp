// Nonresident state tax of plans made from worksheet entries, with the issued resident and
// nonresident specifications, against the states' published nonresident methods computed by hand.
// Wages are the only income, so the federal adjusted gross income is the wages; the state-source
// income is the wages of the spouse whose work the state-source worksheet marks as done there.
#include <algorithm>
#include <filesystem>

#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/engine/nonresident_states/KVNRSTEPS.h"
#include "kvwin/model/KVSTATES.h"
#include "tests/kvwin/engine/resident_states/state_plan.h"

namespace {

// One column of a plan with a Pennsylvania resident specification: wages only, the wages earned in
// the nonresident state entered as its source income.
struct Source_Case {
  const char* nonresident;
  double status, wages, source;
  Int16 exemption_row;  // the row of worksheet 149 that counts the exemptions, 0 for none
  double exemptions;
  double tax;
  const char* how;
};

class Nonresident_Plan : public State_Plan {
 protected:
  // Reads an issued nonresident specification from beside the program into slot 2.
  void Load_Nonresident_Spec(const std::string& name) {
    Load_Nonresident_Spec_File(std::string(KV_TEST_BIN_DIR) + "/" + name);
  }
  // A plan of the years with a resident and a nonresident specification and the state worksheets
  // set up as after a specification change.
  void Two_States(const std::string& resident, const std::string& nonresident, int first_year, int years) {
    Start(first_year, years);
    Load_Spec(resident);
    ASSERT_EQ(gLoadFailed, 0) << resident << ": " << gBadLineText;
    Load_Nonresident_Spec(nonresident);
    ASSERT_EQ(gLoadFailed, 0) << nonresident << ": " << gBadLineText;
    ASSERT_GT(gSpecYears(2), 0) << nonresident;
    gColumnCount = static_cast<Int16>(years);
    Activate_Specification_Worksheets();
  }
  // Calculates one source case in a one-year plan of the year, with a long-term capital gain
  // besides the wages when one is given.
  void Source_Column(const Source_Case& k, int year, double long_term_gain = 0) {
    Two_States("PA.ST", k.nonresident, year, 1);
    Enter(1, 1, 1, k.status);
    Enter(9, 1, 1, k.wages);
    if (long_term_gain != 0) Enter(4, 29, 1, long_term_gain);
    Enter(48, 1, 1, k.status);
    Enter(148, 1, 1, k.status);
    Enter(103, 9, 1, k.source);
    if (k.exemption_row > 0) Enter(149, k.exemption_row, 1, k.exemptions);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty()) << k.nonresident << ": " << boxes_.front();
  }
  // One column: both filing statuses, the taxpayer's and the spouse's wages, the taxpayer's work
  // done in the nonresident state, and the exemption and standard deduction worksheets.
  void Column(Int16 c, double status, double taxpayer_wages, double spouse_wages, double exemptions) {
    Enter(1, 1, c, status);
    Enter(9, 1, c, taxpayer_wages);
    if (spouse_wages != 0) Enter(9, 7, c, spouse_wages);
    Enter(48, 1, c, status);
    Enter(148, 1, c, status);
    Enter(103, 2, c, 2);
    if (exemptions > 0) Enter(149, 1, c, exemptions);
  }
};

struct Nonres_Case {
  const char* resident;
  const char* nonresident;
  double status, taxpayer_wages, spouse_wages, exemptions;
  double tax;
  const char* how;
};

TEST_F(Nonresident_Plan, IssuedNonresidentSpecificationsComputeThePublishedTax) {
  // 2018 returns; the taxpayer worked in the nonresident state, the spouse elsewhere.
  const Nonres_Case cases[] = {
      // Pennsylvania, PA-40 and Schedule NRH 2018: 3.07 % of the Pennsylvania-source income.
      {"NC.ST", "PA.NR", 2, 70000, 30000, 0, 2149, "70,000 x 3.07 % = 2,149"},
      // North Carolina, D-400 Schedule PN 2018: (100,000 - 17,500) x 0.6000 x 5.499 % = 2,722.01.
      {"PA.ST", "NC.NR", 2, 60000, 40000, 0, 2722, "82,500 x 0.6 = 49,500; x 5.499 % = 2,722.01"},
      // Kentucky, 740-NP 2018: 5 % x (60,010 - 2,530) = 2,874 times the Kentucky income percentage
      // 45,010 / 60,010 = 75.0042 %: 2,155.62.
      {"PA.ST", "KY.NR", 2, 45010, 15000, 0, 2156, "2,874 x 75.0042 % = 2,155.62"},
      // Illinois, Schedule NR 2018: base income 50 % Illinois, the exemption allowance prorated:
      // (100,000 - 2 x 2,225) x 50 % = 47,775 x 4.95 % = 2,364.86.
      {"PA.ST", "IL.NR", 2, 50000, 50000, 2, 2365, "47,775 x 4.95 % = 2,364.86"},
      // Michigan, Schedule NR 2018: 30,000 of 80,000 Michigan income, the exemptions prorated:
      // (80,000 - 2 x 4,050) x 37.5 % = 26,962.50 x 4.25 % = 1,145.91.
      {"PA.ST", "MI.NR", 2, 30000, 50000, 2, 1146, "26,962.50 x 4.25 % = 1,145.91"},
      // Colorado, 104PN 2018: federal taxable income 75,000 - 24,000 = 51,000 x 4.63 % = 2,361,
      // times the Colorado share 50,000 / 75,000: 1,574.
      {"PA.ST", "CO.NR", 2, 50000, 25000, 0, 1574, "2,361 x 2/3 = 1,574"},
      // Oklahoma, 511NR packet 2018: the tax of all income, 80,000 - 12,700 - 2 x 1,000 = 65,300
      // on Schedule II (255 at 12,200, then 5 %) = 2,910, prorated by 40,000 / 80,000: 1,455.
      {"PA.ST", "OK.NR", 2, 40000, 40000, 2, 1455, "2,910 x 50 % = 1,455"},
      // Delaware, PIT-NON 2018 and 30 Del. C. 1121: the resident tax of 90,010 - 6,500 = 83,510
      // (2,943.50 + 6.6 % x 23,510 = 4,495) less the personal credits 2 x 110, times the
      // Delaware-source share 60,010 / 90,010: 4,275 x 66.67 % = 2,850.
      {"PA.ST", "DE.NR", 2, 60010, 30000, 2, 2850, "(4,495 - 220) x 60,010 / 90,010 = 2,850.16"},
  };
  for (const auto& k : cases) {
    Two_States(k.resident, k.nonresident, 2018, 1);
    Column(1, k.status, k.taxpayer_wages, k.spouse_wages, k.exemptions);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_DOUBLE_EQ(gCellValues(1, 6, 1), k.taxpayer_wages + k.spouse_wages) << k.nonresident;
    EXPECT_DOUBLE_EQ(gCellValues(148, 30, 1), k.tax) << k.nonresident << ": " << k.how;
    EXPECT_DOUBLE_EQ(gCellValues(48, 24, 1), k.tax) << k.nonresident << ": the tax reaches the resident worksheet";
    EXPECT_DOUBLE_EQ(gCellValues(1, 26, 1), k.tax) << k.nonresident << ": the tax reaches the federal main worksheet";
  }
}

TEST_F(Nonresident_Plan, NonresidentSpecificationsOfTheOtherStatesComputeThePublishedTax) {
  // 2018 returns of wages only, a Pennsylvania resident; the wages earned in the nonresident state
  // are entered as its source income. Each tax is the published nonresident method of the state
  // worked by hand with the state's 2018 rate schedule.
  const Source_Case cases[] = {
      // California, 2018 Form 540NR: total taxable income 110,000 - 4,401 = 105,599, tax on it by
      // Schedule X 2,469.34 + 9.3 % x 49,514 = 7,074 (line 31); Schedule CA (540NR) Part IV:
      // deduction percentage 66,000 / 110,000 = .6000, California taxable income 66,000 - 2,641 =
      // 63,359; rate 7,074 / 105,599 = .0670, tax 4,245 (line 37); exemption credit 118 x
      // (63,359 / 105,599 = .6000) = 71 (line 39); 4,245 - 71 = 4,174 (line 40).
      {"CA.NR", 1, 110000, 66000, 1, 1, 4174, "4,245 - 71 = 4,174"},
      // California, 2018 Form 540NR with the mental health services tax: total taxable income
      // 1,702,935 - 4,401 = 1,698,534, tax 55,697.37 + 12.3 % x 1,125,554 = 194,141 (line 31);
      // California taxable income 1,021,761 - 2,641 = 1,019,120; rate 194,141 / 1,698,534 = .1143,
      // tax 116,485 (line 37); no exemption credit left at this income (R&TC 17054.1); mental health
      // services tax 1 % x (1,019,120 - 1,000,000) = 191 (line 62): 116,676.
      {"CA.NR", 1, 1702935, 1021761, 1, 1, 116676, "116,485 + 191 = 116,676"},
      // New Jersey, 2018 NJ-1040NR: 150,000 - 2 x 1,000 = 148,000 on Schedule B: 1,645 + 5.525 % x
      // 68,000 = 5,402; income percentage 90,000 / 150,000 = 60 %: 3,241.20.
      {"NJ.NR", 2, 150000, 90000, 1, 2, 3241, "5,402 x 60 % = 3,241.20"},
      // Virginia, 2018 Form 763: 80,010 - 3,000 - 930 = 76,080, tax 720 + 5.75 % x 59,080 =
      // 4,117.10; allocation percentage 48,006 / 80,010 = 60.0 %: 2,470.20.
      {"VA.NR", 1, 80010, 48006, 1, 1, 2470, "4,117 x 60.0 % = 2,470.20"},
      // Virginia again, a percentage that is not whole: 48,050 / 80,010 = 60.055 % is 60.1 % to one
      // decimal place: 4,117 x 60.1 % = 2,474.32 (unrounded it would be 2,472.46).
      {"VA.NR", 1, 80010, 48050, 1, 1, 2474, "4,117 x 60.1 % = 2,474.32"},
      // Maryland, 2018 Forms 505 and 505NR: deduction 4,500 (15 % of 100,000, at most 4,500 joint)
      // and exemptions 2 x 3,200 = 10,900 x the factor 60,000 / 100,000 = 6,540; taxable net income
      // 60,000 - 6,540 = 53,460; state tax 90 + 4.75 % x 50,460 = 2,486.85; special nonresident tax
      // 1.75 % x 53,460 = 935.55: 2,487 + 936 = 3,423.
      {"MD.NR", 2, 100000, 60000, 1, 2, 3423, "2,487 + 936 = 3,423"},
      // Georgia, 2018 Form 500 Schedule 3: deduction 4,600 and exemption 2,700 = 7,300 x the ratio
      // 48,000 / 80,000 = 60 %: 4,380; Georgia taxable income 48,000 - 4,380 = 43,620; tax 230 +
      // 6 % x 36,620 = 2,427.20.
      {"GA.NR", 1, 80000, 48000, 4, 1, 2427, "230 + 6 % x 36,620 = 2,427.20"},
      // South Carolina, 2018 SC1040 Schedule NR: the federal standard deduction 12,000 x 48,000 /
      // 80,000 = 7,200; taxable income 48,000 - 7,200 = 40,800; 2018 rate schedule 535.20 + 7 % x
      // 25,940 = 2,351.
      {"SC.NR", 1, 80000, 48000, 0, 0, 2351, "535.20 + 7 % x 25,940 = 2,351"},
      // With one dependent: the 2018 dependent exemption of 4,110 (S.C. Code 12-6-1140(13), SC1040
      // line w) prorated alike, 2,466; taxable income 40,800 - 2,466 = 38,334; 535.20 + 7 % x 23,474
      // = 2,178.38.
      {"SC.NR", 1, 80000, 48000, 2, 1, 2178, "535.20 + 7 % x 23,474 = 2,178.38"},
      // North Carolina, D-400 2018 with Schedule PN: two qualifying children, the child deduction of
      // line 10 at federal adjusted gross income 100,000 (joint, over 80,000 and not over 100,000:
      // 1,000 each, N.C.G.S. 105-153.5(a1)) taken before the decimal: 100,000 - 17,500 - 2,000 =
      // 80,500 (line 12a) x 0.6000 (line 13) = 48,300 x 5.499 % = 2,656.02.
      {"NC.NR", 2, 100000, 60000, 2, 2, 2656, "80,500 x 0.6000 x 5.499 % = 2,656.02"},
      // Kansas, 2018 K-40 and Schedule S Part B: 80,000 - 3,000 - 2,250 = 74,750, tax 1,252.50 +
      // 5.7 % x 44,750 = 3,803.25; nonresident allocation 48,000 / 80,000 = 60 %: 2,281.80.
      {"KS.NR", 1, 80000, 48000, 1, 1, 2282, "3,803 x 60 % = 2,281.80"},
      // West Virginia, 2018 IT-140 Schedule A: 80,000 - 2,000 = 78,000, tax 2,775 + 6.5 % x 18,000
      // = 3,945; income percentage 48,000 / 80,000 = 60 %: 2,367.
      {"WV.NR", 1, 80000, 48000, 1, 1, 2367, "3,945 x 60 % = 2,367"},
      // Mississippi, 2018 Form 80-205: exemption 6,000 and deduction 2,300 = 8,300 x 48,000 /
      // 80,000 = 4,980; taxable income 48,000 - 4,980 = 43,020; tax 320 + 5 % x 33,020 = 1,971.
      {"MS.NR", 1, 80000, 48000, 1, 1, 1971, "320 + 5 % x 33,020 = 1,971"},
      // Massachusetts, 2018 Form 1-NR/PY: the exemption 4,400 times the deduction and exemption
      // ratio 48,000 / 80,000 = 2,640; 48,000 - 2,640 = 45,360 x 5.1 % = 2,313.36.
      {"MA.NR", 1, 80000, 48000, 1, 1, 2313, "45,360 x 5.1 % = 2,313.36"},
      // Arizona, 2018 Form 140NR and A.R.S. 43-1095(B): the standard deduction 5,312 times the Arizona
      // percentage 48,000 / 80,000 = 3,187.20; Arizona taxable income 44,813; 2018 Table X 732.45 at
      // 26,500 + 3.36 % x 18,313 = 1,347.77.
      {"AZ.NR", 1, 80000, 48000, 0, 0, 1348, "732.45 + 3.36 % x 18,313 = 1,347.77"},
      // With the single personal exemption of A.R.S. 43-1043 (2,200 for 2018), prorated as the
      // deduction is (43-1095(A)): 2,200 x 60 % = 1,320; taxable income 44,813 - 1,320 = 43,493;
      // 732.45 + 3.36 % x 16,993 = 1,303.41.
      {"AZ.NR", 1, 80000, 48000, 1, 1, 1303, "732.45 + 3.36 % x 16,993 = 1,303.41"},
  };
  for (const auto& k : cases) {
    Source_Column(k, 2018);
    EXPECT_DOUBLE_EQ(gCellValues(103, 10, 1), k.source) << k.nonresident;
    EXPECT_DOUBLE_EQ(gCellValues(148, 30, 1), k.tax) << k.nonresident << ": " << k.how;
    EXPECT_DOUBLE_EQ(gCellValues(1, 26, 1), k.tax) << k.nonresident << ": the tax reaches the federal main worksheet";
  }
}

TEST_F(Nonresident_Plan, TheResidentTaxTimesTheStateShareInTheStatesThatTaxSo) {
  // 2018 returns of wages only of a single Pennsylvania resident, 60 % of them earned in the
  // nonresident state: each of these states taxes the whole income as a resident's and takes the
  // state share of that tax (Hawaii, which prorates the deductions, is the one exception below).
  // The taxes are each state's 2018 rate schedule worked by hand.
  const Source_Case cases[] = {
      // Rhode Island, 2018 RI-1040NR: 80,000 - 8,525 - 4,000 = 67,475; 3.75 % x 62,550 + 4.75 % x
      // 4,925 = 2,579.56; allocation 60 %: 2,580 x .6 = 1,548.
      {"RI.NR", 1, 80000, 48000, 1, 1, 1548, "2,580 x 60 % = 1,548"},
      // Idaho, 2018 Form 43: 80,000 - 12,000 (the federal standard deduction) = 68,000; 521.66 +
      // 6.925 % x 56,721 = 4,449.59; Idaho percentage 60 %: 4,450 x .6 = 2,670.
      {"ID.NR", 1, 80000, 48000, 0, 0, 2670, "4,450 x 60 % = 2,670"},
      // North Dakota, 2018 ND-1 and Schedule ND-1NR: federal taxable income 68,000; 1.10 % x
      // 38,700 + 2.04 % x 29,300 = 1,023.42; 1,023 x 60 % = 613.80.
      {"ND.NR", 1, 80000, 48000, 0, 0, 614, "1,023 x 60 % = 613.80"},
      // New Mexico, 2018 PIT-B: 80,010 - 12,000 = 68,010; 504.50 + 4.9 % x 52,010 = 3,052.99; New
      // Mexico share 48,006 / 80,010 = 60 %: 3,053 x .6 = 1,831.80.
      {"NM.NR", 1, 80010, 48006, 0, 0, 1832, "3,053 x 60 % = 1,831.80"},
      // Vermont, 2018 IN-111 and Schedule IN-113: 80,000 - 6,000 - 4,150 = 69,850; 1,296.45 +
      // 6.6 % x 31,150 = 3,352.35; 3,352 x 60 % = 2,011.20.
      {"VT.NR", 1, 80000, 48000, 1, 1, 2011, "3,352 x 60 % = 2,011.20"},
      // Maine, 2018 1040ME and Schedule NR: 60,000 - 12,000 - 4,150 = 43,850 (below the phase-out
      // of the standard deduction); 1,244.10 + 6.75 % x 22,400 = 2,756.10; Maine share 36,000 /
      // 60,000: 2,756 x 60 % = 1,653.60.
      {"ME.NR", 1, 60000, 36000, 1, 1, 1654, "2,756 x 60 % = 1,653.60"},
      // Earning 291,700, 175,020 of it in Maine: no standard deduction (phased out above 155,000);
      // the exemption reduced by 25,000 / 125,000 of it above the 266,700 threshold (36 M.R.S.
      // 5126-A(2)): 4,150 - 830 = 3,320; 288,380 taxed at 3,221.85 + 7.15 % x 237,630 =
      // 20,212.40; Maine share 60 %: 20,212 x 60 % = 12,127.20.
      {"ME.NR", 1, 291700, 175020, 1, 1, 12127, "20,212 x 60 % = 12,127.20"},
      // Montana, 2018 Form 2 Schedule III and IV: the federal income tax by the 2018 tax table on
      // 68,000 (68,000-68,050: 4,453.50 + 22 % x 29,325 = 10,905), at most 5,000 for a single return
      // (MCA 15-30-2131(1)(b)), is above the standard deduction (20 % of 80,000, at most 4,580);
      // exemption 2,440: 72,560; 665 + 6.9 % x 54,660 = 4,436.54; 4,437 x 60 % = 2,662.20.
      {"MT.NR", 1, 80000, 48000, 1, 1, 2662, "4,437 x 60 % = 2,662.20"},
      // Earning 30,000: federal income tax on 18,000 (18,000-18,050: 952.50 + 12 % x 8,500 =
      // 1,972.50 -> 1,973) is below the standard deduction 4,580; 30,000 - 4,580 - 2,440 = 22,980;
      // 665 + 6.9 % x 5,080 = 1,015.52; 1,016 x 60 % = 609.60.
      {"MT.NR", 1, 30000, 18000, 1, 1, 610, "1,016 x 60 % = 609.60"},
      // Utah, 2018 TC-40 and TC-40B: 4.95 % x 80,000 = 3,960; the taxpayer credit 6 % x the
      // standard deduction 12,000 = 720 less 1.3 % x (80,000 - 14,256) = 854.67 is 0; Utah
      // percentage .6000: 2,376.
      {"UT.NR", 1, 80000, 48000, 0, 0, 2376, "3,960 x .6000 = 2,376"},
      // Earning 30,000, 18,000 of it in Utah: 4.95 % x 30,000 = 1,485; credit 720 less 1.3 % x
      // (30,000 - 14,256) = 204.67: 515.33; (1,485 - 515.33) x .6000 = 581.80 (the tax 891 less the
      // credit's share 309.20).
      {"UT.NR", 1, 30000, 18000, 0, 0, 582, "891 - 309 = 582"},
      // Connecticut, 2018 CT-1040NR/PY: personal exemption 0 above 45,000 of Connecticut adjusted
      // gross income (single); tax on 80,000 by the tax calculation schedule 3,950 (Table B) plus
      // the 3 % phase-out add-back of Table C, 20 for each 5,000 above 56,500 (single): 5 steps,
      // 100; no personal tax credit above 64,500 (Table E); income percentage .6000: 4,050 x .6 =
      // 2,430.
      {"CT.NR", 1, 80000, 48000, 0, 0, 2430, "(3,950 + 100) x .6000 = 2,430"},
      // Hawaii, 2018 Form N-15: standard deduction 2,200 and exemption 1,144 times the ratio of
      // the Hawaii adjusted gross income 48,000 / 80,000: 1,320 + 686 = 2,006; Hawaii taxable income
      // 45,994; Schedule I 2,265.60 + 7.9 % x 9,994 = 3,055.13.
      {"HI.NR", 1, 80000, 48000, 1, 1, 3055, "2,265.60 + 7.9 % x 9,994 = 3,055.13"},
      // Minnesota, 2018 Form M1 and Schedule M1NR: 80,000 - 6,500 - 4,150 = 69,350; 5.35 % x 25,890
      // + 7.05 % x 43,460 = 4,449.05; Minnesota share 60 %: 2,669.43.
      {"MN.NR", 1, 80000, 48000, 1, 1, 2669, "4,449 x 60 % = 2,669.40"},
      // Ohio, 2018 IT 1040 and Schedule IT NRC: exemption 2,100 (Ohio adjusted gross income of
      // 70,000, above 40,000 up to 80,000); 67,900 by the 2018 tax table, 967.68 + 3.465 % x 24,450 =
      // 1,814.87; the nonresident credit takes the 40 % earned outside Ohio: 1,814.87 x 60 % =
      // 1,088.92.
      {"OH.NR", 1, 70000, 42000, 1, 1, 1089, "1,815 x 60 % = 1,089"},
      // Wisconsin, 2018 Form 1NPR: no standard deduction left at this income (10,580 less 12 % of
      // the income above 15,250), exemption 700: 179,300; 458 + 668.68 + 6.27 % x 156,400 =
      // 10,932.96; Wisconsin income over federal income 108,000 / 180,000 = 60 %: 6,559.78.
      {"WI.NR", 1, 180000, 108000, 1, 1, 6560, "10,933 x 60 % = 6,559.80"},
      // Arkansas, 2018 AR1000NR and A.C.A. 26-51-435: 80,000 - 2,200 = 77,800 by the 2018 indexed
      // brackets, 1,436.30 at 37,200 + 6 % x 40,600 = 3,872.30, less the personal tax credit 26 =
      // 3,846.30; Arkansas percentage 48,000 / 80,000 = 60 %: 2,307.78.
      {"AR.NR", 1, 80000, 48000, 1, 1, 2308, "(3,872 - 26) x 60 % = 2,307.60"},
      // Above the 2018 high-income limit of 79,300: 119,400 - 2,200 = 117,200 by the high-income table
      // of A.C.A. 26-51-201(a), 1,604 at 37,200 + 6.9 % x 80,000 = 7,124 (no bracket adjustment above
      // 84,600), less 26 = 7,098; Arkansas percentage 71,640 / 119,400 = 60 %: 4,258.80.
      {"AR.NR", 1, 119400, 71640, 1, 1, 4259, "(7,124 - 26) x 60 % = 4,258.80"},
  };
  for (const auto& k : cases) {
    Source_Column(k, 2018);
    EXPECT_DOUBLE_EQ(gCellValues(148, 30, 1), k.tax) << k.nonresident << ": " << k.how;
  }
}

TEST_F(Nonresident_Plan, TheStatesThatDeductTheFederalTaxTakeItAsTheirNonresidentFormsDo) {
  // 2018 returns of a single Pennsylvania resident with wages of 80,000, 48,000 of them (60 %)
  // earned in the nonresident state. The federal tax: taxable income 80,000 - 12,000 = 68,000,
  // 10,905 by the 2018 Form 1040 Tax Table (line 68,000 - 68,050, single).
  const Source_Case cases[] = {
      // Alabama, 2018 Form 40NR: the standard deduction 2,000 (single, adjusted gross income above
      // 30,000), the personal exemption 1,500 and the federal tax 10,905, each times the Alabama
      // share 60 %: 1,200 + 900 + 6,543; taxable income 48,000 - 8,643 = 39,357; 110 + 5 % x
      // 36,357 = 1,927.85.
      {"AL.NR", 1, 80000, 48000, 2, 1, 1928, "110 + 5 % x 36,357 = 1,927.85"},
      // Louisiana, 2018 IT-540B: the whole income less the federal tax, 69,095; 250 + 1,500 + 6 % x
      // 19,095 = 2,895.70, less the 90 of the personal exemption at 2 %: 2,806; Louisiana ratio
      // 48,000 / 80,000: 1,683.60.
      {"LA.NR", 1, 80000, 48000, 1, 1, 1684, "(2,896 - 90) x 60 % = 1,683.60"},
      // Oregon, 2018 Form OR-40-N: the federal tax subtraction at its limit of 6,650 (adjusted gross
      // income below 125,000) and the standard deduction 2,215: 71,135; 540 + 9 % x 62,435 =
      // 6,159.15, less the exemption credit 206: 5,953; Oregon percentage (48,000 - 3,990) /
      // (80,000 - 6,650) = 60 %: 3,571.80.
      {"OR.NR", 1, 80000, 48000, 1, 1, 3572, "(6,159 - 206) x 60 % = 3,571.80"},
      // Iowa, 2018 IA 1040 and Schedule IA 126: 80,000 - 10,905 (the federal tax) - 2,030 = 67,065;
      // 2,645.65 at 47,940 + 7.92 % x 19,125 = 4,160.35, less the exemption credit 40 = 4,120.35;
      // the nonresident credit leaves the Iowa share 60 %: 2,472.21.
      {"IA.NR", 1, 80000, 48000, 1, 1, 2472, "(4,160 - 40) x 60 % = 2,472"},
      // Missouri, 2018 Form MO-1040 and MO-NRI: the federal tax 10,905 limited to 5,000 (RSMo
      // 143.171), the federal standard deduction 12,000: 63,000; tax rate chart 324 + 5.9 % x 53,747 =
      // 3,495.07; Missouri income percentage 60 %: 3,495 x .6 = 2,097.
      {"MO.NR", 1, 80000, 48000, 0, 0, 2097, "3,495 x 60 % = 2,097"},
  };
  for (const auto& k : cases) {
    Source_Column(k, 2018);
    EXPECT_DOUBLE_EQ(gColumnWork(1, 30), 10905) << "the federal tax";
    EXPECT_DOUBLE_EQ(gCellValues(148, 30, 1), k.tax) << k.nonresident << ": " << k.how;
  }
}

struct Vermont_Gain_Case {
  int year;
  double gain;
  Source_Case k;
};

TEST_F(Nonresident_Plan, VermontNonresidentTakesTheCapitalGainExclusionBeforeTheShare) {
  // A single Pennsylvania resident with a long-term capital gain besides the wages, 48,000 of the
  // wages earned in Vermont out of a federal adjusted gross income of 80,000: the IN-113 income
  // adjustment is 48,000 / 80,000 = 60 %. The tax is figured on the whole income as a resident's
  // (IN-111), which takes the capital gain exclusion of Schedule IN-153 (32 V.S.A.
  // 5811(21)(B)(ii): the adjusted net capital gain up to 5,000), and the share is taken of that tax.
  const Vermont_Gain_Case cases[] = {
      // 2018: 80,000 - 6,000 - 4,150 - 5,000 of the 10,000 gain = 64,850; 1,296.45 + 6.6 % x 26,150
      // = 3,022.35; 3,022 x 60 % = 1,813.20.
      {2018, 10000, {"VT.NR", 1, 70000, 48000, 1, 1, 1813, "3,022 x 60 % = 1,813.20"}},
      // A gain of 3,000 is excluded whole: 80,000 - 10,150 - 3,000 = 66,850; 1,296.45 + 6.6 % x
      // 28,150 = 3,154.35; 3,154 x 60 % = 1,892.40.
      {2018, 3000, {"VT.NR", 1, 77000, 48000, 1, 1, 1892, "3,154 x 60 % = 1,892.40"}},
      // 2017: federal taxable income 80,000 - 6,350 - 4,050 = 69,600, less 5,000 = 64,600; 3.55 % x
      // 37,950 + 6.8 % x 26,650 = 3,159.43; 3,159 x 60 % = 1,895.40.
      {2017, 10000, {"VT.NR", 1, 70000, 48000, 1, 1, 1895, "3,159 x 60 % = 1,895.40"}},
  };
  for (const auto& c : cases) {
    Source_Column(c.k, c.year, c.gain);
    EXPECT_DOUBLE_EQ(gCellValues(1, 6, 1), 80000) << c.k.how;
    EXPECT_DOUBLE_EQ(gCellValues(150, 15, 1), std::min(c.gain, 5000.0)) << c.k.how << ": the exclusion";
    EXPECT_DOUBLE_EQ(gCellValues(148, 30, 1), c.k.tax) << c.k.how;
  }
}

TEST_F(Nonresident_Plan, WisconsinNonresidentItemizedDeductionCreditOnSchedule1) {
  // 2018 joint return of a Pennsylvania couple, the taxpayer's wages of 60,000 earned in Wisconsin,
  // the spouse's 40,000 elsewhere: Wisconsin income percentage 60,000 / 100,000 = 60 % (Form 1NPR).
  // They itemize: medical expenses 15,000, state income tax 6,000, real estate tax 4,000, mortgage
  // interest 12,000, gifts to charity 4,000. The tax on the whole income as a resident's: standard
  // deduction 19,580 - 19.778 % x (100,000 - 22,010) = 19,580 - 15,425 = 4,155; exemptions 2 x 700;
  // taxable 94,445; 610.80 + 891.77 + 6.27 % x 63,905 = 5,509.41. Schedule 1: medical 15,000 - 10 %
  // x 100,000 = 5,000, interest 12,000, gifts 4,000 (no taxes): 21,000; credit 5 % x (21,000 -
  // 4,155) = 842.25. Tax (5,509 - 842) x 60 % = 2,800.20.
  Two_States("PA.ST", "WI.NR", 2018, 1);
  Column(1, 2, 60000, 40000, 2);
  Enter(21, 7, 1, 2);
  Enter(7, 2, 1, 15000);
  Enter(7, 10, 1, 6000);
  Enter(7, 18, 1, 4000);
  Enter(171, 3, 1, 12000);
  Enter(7, 9, 1, 4000);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  EXPECT_DOUBLE_EQ(gCellValues(153, 9, 1), 5000) << "medical expenses above 10 % of income";
  EXPECT_DOUBLE_EQ(gCellValues(148, 10, 1), 21000) << "Schedule 1 deductions";
  EXPECT_DOUBLE_EQ(gCellValues(148, 30, 1), 2800) << "(5,509 - 842) x 60 %";
}

struct Wisconsin_Household {
  int year;
  double status, taxpayer_wages, spouse_wages;
  double wisconsin_income;      // the Wisconsin income entered (row 103.9), gains included
  double wisconsin_gain;        // the part of it that is a net long-term gain (row 103.6)
  double long_term_gain;        // the federal net long-term gain
  double spouse_ira;            // the spouse's IRA deduction
  double social_security;       // social security benefits received
  double exemptions;
  double aged;                  // taxpayer and spouse 65 or older
  double federal_agi, tax;
  const char* how;
};

TEST_F(Nonresident_Plan, WisconsinNonresidentIncomeAsForm1NPRTakesIt) {
  // Pennsylvania residents with income taxed by Wisconsin. Form 1NPR figures the tax on column A,
  // the federal income with the Wisconsin subtractions, as a resident would (the sliding-scale
  // standard deduction, 700 for each exemption, the Wisconsin rate schedules), and takes the part
  // that column B, the Wisconsin income, bears to column A. Schedule WD, completed with the
  // Wisconsin gains only, carries its result to column B: 30 % of the net long-term gain is left
  // out of the Wisconsin income and column A keeps the whole gain (Wis. Stat. 71.05(6)(b)9; 2017
  // and 2018 Schedule WD lines 19 and 20). Social security benefits are not taxable in either
  // column (Form 1NPR line 14; Wis. Stat. 71.05(6)(b)47); the federal adjustments to income stand;
  // the exemptions are 700 a person and 250 more for each person 65 or older.
  const Wisconsin_Household cases[] = {
      // 2018, single: wages 80,000, 48,000 of them earned in Wisconsin, long-term gains 30,000,
      // 20,000 of them on land in Wisconsin. Column A 110,000: standard deduction 10,580 - 12 % x
      // (110,000 - 15,250) is below 0; 110,000 - 700 = 109,300; 458 + 668.68 + 6.27 % x 86,400 =
      // 6,543.96. Column B 48,000 + 20,000 - 30 % x 20,000 = 62,000; 6,544 x 62,000 / 110,000 =
      // 3,688.44.
      {2018, 1, 80000, 0, 68000, 20000, 30000, 0, 0, 1, 0, 110000, 3688, "6,544 x 62,000 / 110,000"},
      // 2017, single: the same wages, a gain of 20,000 on land in Wisconsin. Column A 100,000:
      // 10,380 - 12 % x (100,000 - 14,960) = 175; 100,000 - 175 - 700 = 99,125; 449.20 + 656.42 +
      // 6.27 % x 76,655 = 5,911.88. Column B 62,000: 5,912 x .62 = 3,665.44.
      {2017, 1, 80000, 0, 68000, 20000, 20000, 0, 0, 1, 0, 100000, 3665, "5,912 x 62 %"},
      // 2018, joint: the taxpayer's wages 48,000 earned in Wisconsin, the spouse's 32,000 elsewhere
      // and the spouse's IRA deduction 5,000, which stands in column A (and is none of column B).
      // Column A 75,000: 19,580 - 19.778 % x (75,000 - 22,010) = 19,580 - 10,480 = 9,100; 75,000 -
      // 9,100 - 1,400 = 64,500; 610.80 + 891.77 + 6.27 % x 33,960 = 3,631.86. 3,632 x 48,000 /
      // 75,000 = 2,324.48.
      {2018, 2, 48000, 32000, 48000, 0, 0, 5000, 0, 2, 0, 75000, 2324, "3,632 x 64 %"},
      // 2017, joint: the taxpayer's wages 60,000 earned in Wisconsin and social security benefits of
      // 20,000, 17,000 of them taxed on the federal return (85 % of the benefits, below 85 % of
      // 70,000 - 44,000 plus 6,000). Column A 60,000: 19,210 - 19.778 % x (60,000 - 21,590) =
      // 19,210 - 7,597 = 11,613; 60,000 - 11,613 - 1,400 = 46,987; 599.20 + 874.83 + 6.27 % x
      // 17,027 = 2,541.62; all of column A is Wisconsin income: 2,542.
      {2017, 2, 60000, 0, 60000, 0, 0, 0, 20000, 2, 0, 77000, 2542, "2,542 x 100 %"},
      // 2018, joint, both 65 or older: the taxpayer's wages 30,000 earned in Wisconsin and social
      // security benefits of 24,000, 5,000 of them taxed on the federal return (half of 30,000 +
      // 12,000 - 32,000, below half the benefits). Column A 30,000: 19,580 - 19.778 % x (30,000 -
      // 22,010) = 19,580 - 1,580 = 18,000; exemptions 2 x 700 + 2 x 250 = 1,900; 10,100 x 4 % = 404.
      {2018, 2, 30000, 0, 30000, 0, 0, 0, 24000, 2, 2, 35000, 404, "4 % x 10,100"},
  };
  for (const auto& k : cases) {
    Two_States("PA.ST", "WI.NR", k.year, 1);
    Enter(1, 1, 1, k.status);
    Enter(9, 1, 1, k.taxpayer_wages);
    if (k.spouse_wages != 0) Enter(9, 7, 1, k.spouse_wages);
    if (k.long_term_gain != 0) Enter(4, 29, 1, k.long_term_gain);
    if (k.spouse_ira != 0) Enter(3, 16, 1, k.spouse_ira);
    if (k.social_security != 0) Enter(5, 1, 1, k.social_security);
    Enter(48, 1, 1, k.status);
    Enter(148, 1, 1, k.status);
    Enter(103, 9, 1, k.wisconsin_income);
    if (k.wisconsin_gain != 0) Enter(103, 6, 1, k.wisconsin_gain);
    Enter(149, 1, 1, k.exemptions);
    if (k.aged != 0) Enter(149, 3, 1, k.aged);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty()) << k.how << ": " << boxes_.front();
    EXPECT_DOUBLE_EQ(gCellValues(1, 6, 1), k.federal_agi) << k.how << ": the federal adjusted gross income";
    EXPECT_DOUBLE_EQ(gCellValues(148, 30, 1), k.tax) << k.how;
  }
}

TEST_F(Nonresident_Plan, A2017ColumnTakesThe2017FiguresOfTheSpecification) {
  // 2017 returns of a single Pennsylvania resident, 60 % of the wages earned in the nonresident
  // state, with the 2017 figures that differ from 2018.
  const Source_Case cases[] = {
      // California, 2017 Form 540NR: 110,000 - 4,236 = 105,764; Schedule X 2,376.67 + 9.3 % x
      // 51,784 = 7,193 (line 31); California taxable income 66,000 - 2,542 = 63,458; rate .0680,
      // 4,315 (line 37); exemption credit 114 x .6000 = 68 (line 39): 4,247.
      {"CA.NR", 1, 110000, 66000, 1, 1, 4247, "4,315 - 68 = 4,247"},
      // Georgia, 2017 Form 500 Schedule 3: (2,300 + 2,700) x 60 % = 3,000; 48,000 - 3,000 = 45,000;
      // 230 + 6 % x 38,000 = 2,510.
      {"GA.NR", 1, 80000, 48000, 4, 1, 2510, "230 + 6 % x 38,000 = 2,510"},
      // Kansas, 2017 K-40 and Schedule S Part B: 74,750 at 2.9 %, 4.9 % and 5.2 % (SB 30): 435 +
      // 735 + 2,327 = 3,497; x 60 % = 2,098.20.
      {"KS.NR", 1, 80000, 48000, 1, 1, 2098, "3,497 x 60 % = 2,098.20"},
      // Idaho, 2017 Form 43: 80,000 - 6,350 - 4,050 (the federal standard deduction and exemption)
      // = 69,600; 563.20 + 7.4 % x 58,557 = 4,896.42; x 60 % = 2,937.60.
      {"ID.NR", 1, 80000, 48000, 1, 1, 2938, "4,896 x 60 % = 2,937.60"},
      // Vermont, 2017 IN-111 and IN-113: federal taxable income 69,600; 3.55 % x 37,950 + 6.8 % x
      // 31,650 = 3,499.43; x 60 % = 2,099.40.
      {"VT.NR", 1, 80000, 48000, 1, 1, 2099, "3,499 x 60 % = 2,099.40"},
      // Nebraska, 2017 Form 1040N and Schedule III: 80,010 - 6,350 (the federal standard deduction)
      // = 73,660; the 2017 rate schedule: 2.46 % x 3,090 + 3.51 % x 15,420 + 5.01 % x 11,320 =
      // 1,184.39, + 6.84 % x 43,830 = 4,182.36, less the exemption credit of 2017, 132 (the
      // department's Tax Rate Chronologies, Table 1), = 4,050.36; Nebraska share 48,006 / 80,010 =
      // 60 %: 2,430.22. (The first issue took the 2018 limits and credit for 2017.)
      {"NE.NR", 1, 80010, 48006, 1, 1, 2430, "(4,182.36 - 132) x 60 % = 2,430.22"},
      // Maine, 2017 1040ME and Schedule NR: 60,000 - 11,600 (36 M.R.S. 5124-B) - 4,050 (the federal
      // exemption, 36 M.R.S. 5126) = 44,350; the 2017 rate table of 36 M.R.S. 5111(1-F), 1,220.90 +
      // 6.75 % x 23,300 = 2,793.65; Maine share 36,000 / 60,000: 1,676.19.
      {"ME.NR", 1, 60000, 36000, 1, 1, 1676, "2,794 x 60 % = 1,676.40"},
  };
  for (const auto& k : cases) {
    Source_Column(k, 2017);
    EXPECT_DOUBLE_EQ(gCellValues(148, 30, 1), k.tax) << k.nonresident << ": " << k.how;
  }
}

struct Federal_Deduction_Case {
  const char* switches;
  double deduction;
  const char* how;
};

TEST_F(Nonresident_Plan, FederalStandardDeductionSwitchesOfTheNonresidentState) {
  // 2018 Form 1040 instructions, Standard Deduction Chart for People Who Were Born Before January
  // 2, 1954: single, one box checked (65 or older), 13,600: the basic 12,000 and the additional
  // 1,600. The nonresident state's standard deduction is the federal one as its switches say.
  const Federal_Deduction_Case cases[] = {
      {" 13908 2 2\n 13909 2 2\n 13910 2 2\n", 12000, "all three federal switches: the basic amount alone"},
      {" 13908 2 2\n 13909 2 2\n", 13600, "basic and additional amounts"},
  };
  for (const auto& c : cases) {
    Start(2018, 1);
    Load_Spec("PA.ST");
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    Load_Spec_Text("FSDNR",
                   std::string("SD Federal standard deduction nonresident state\n"
                               "SN 1\nYR 2018\nTY 1\nFS 7\nDS All individual returns\n1E+12 5\n\n"
                               "SW 2018 2\n") +
                       c.switches + "\n",
                   "NR");
    ASSERT_GT(gSpecYears(2), 0);
    gColumnCount = 1;
    Activate_Specification_Worksheets();
    Column(1, 1, 50000, 0, 0);
    Enter(21, 6, 1, 1);  // the taxpayer is 65 or older
    Activate_Worksheet("159");
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_DOUBLE_EQ(gCellValues(1, 8, 1), 13600) << "the federal deduction itself";
    EXPECT_DOUBLE_EQ(gCellValues(159, 4, 1), c.deduction) << c.how;
    EXPECT_DOUBLE_EQ(gCellValues(159, 5, 1), c.deduction) << c.how;
    EXPECT_DOUBLE_EQ(gCellValues(148, 11, 1), c.deduction) << c.how;
  }
}

TEST_F(Nonresident_Plan, EveryIssuedNonresidentSpecificationReadsWithBothYearsAndItsSchedules) {
  // Every nonresident specification beside the program reads into slot 2 without a bad line, for
  // its years, and holds a regular schedule for 2018 (New York's rates are built into its own
  // step, so its specification holds none).
  int read = 0;
  for (const auto& e : std::filesystem::directory_iterator(KV_TEST_BIN_DIR)) {
    if (e.path().extension() != ".NR") continue;
    const std::string name = e.path().filename().string();
    Start(2018, 1);
    Load_Nonresident_Spec(name);
    EXPECT_EQ(gLoadFailed, 0) << name << ": " << gBadLineText;
    // 2017 and 2018, or 2016 to 2018 for the issues that carry 2016.
    EXPECT_LE(gSpecFirstYear(2), 2017) << name;
    EXPECT_EQ(gSpecFirstYear(2) + gSpecYears(2) - 1, 2018) << name;
    bool regular = false;
    for (Int16 k = 1; k <= kSpecSchedules; ++k)
      if (gSchedTaxType(2, k) == 1 && gSchedYear(2, k) >= 2016 && gSchedYear(2, k) <= 2018 && gSchedBracketCounts(2, k) > 0)
        regular = true;
    EXPECT_EQ(regular, name != "NY.NR") << name;
    ++read;
  }
  EXPECT_GE(read, 41) << "the nonresident specifications of every state with a resident one but the District";
}

TEST_F(Nonresident_Plan, ALaterYearTakesTheLastSpecificationYear) {
  // 2018 and 2019 with the 2017-2018 Pennsylvania specification: 2019 is taxed with the 2018
  // figures, 3.07 % of 70,000 = 2,149 in both.
  Two_States("NC.ST", "PA.NR", 2018, 2);
  for (Int16 c = 1; c <= 2; ++c) Column(c, 2, 70000, 30000, 0);
  Run_Calculation();
  for (Int16 c = 1; c <= 2; ++c) EXPECT_DOUBLE_EQ(gCellValues(148, 30, c), 2149) << c;
}

TEST_F(Nonresident_Plan, AYearBeforeTheSpecificationClearsTheColumnAndIsReportedOnce) {
  // The nonresident driver on a 2015 column of a 2016-2018 specification: the calculated rows
  // are cleared, no earlier tax stays on the federal main worksheet, the entries stay, and message
  // 97 is queued once for the plan.
  Two_States("NC.ST", "PA.NR", 2015, 2);
  for (Int16 c = 1; c <= 2; ++c) Column(c, 2, 70000, 30000, 0);
  gColumnYears(1) = 2015;
  gColumnYears(2) = 2015;
  for (Int16 c = 1; c <= 2; ++c) {
    gCellValues(148, 30, c) = 500;
    gCellValues(1, 26, c) = 500;
    gCellValues(103, 10, c) = 70000;
  }
  gNrStatesChanged = -1;
  Clear_Calc_Messages();
  for (gCalcColumn = 1; gCalcColumn <= 2; ++gCalcColumn) NR_STATE_CALCS();
  gCalcColumn = 1;
  EXPECT_EQ(gNoNrStateColumn, 1);
  int told = 0;
  for (Int16 i = 1; i <= 10; ++i) told += gCalcMessages(i) == kMsgNoNrStateYear ? 1 : 0;
  EXPECT_EQ(told, 1);
  EXPECT_EQ(gNrStatesChanged, 0);
  for (Int16 c = 1; c <= 2; ++c) {
    EXPECT_DOUBLE_EQ(gCellValues(148, 30, c), 0) << c;
    EXPECT_DOUBLE_EQ(gCellValues(1, 26, c), 0) << "no earlier nonresident tax stays";
    EXPECT_DOUBLE_EQ(gCellValues(103, 10, c), 0) << c;
    EXPECT_DOUBLE_EQ(gCellValues(148, 1, c), 2) << "the filing status entry stays";
    EXPECT_DOUBLE_EQ(gCellValues(103, 2, c), 2) << "the state-source switch stays";
  }
}

TEST_F(Nonresident_Plan, ASmallRatioIsRoundedToTheFourPlacesOfSchedulePN) {
  // North Carolina, D-400 Schedule PN 2018: 1,250 of 1,000,000 earned in North Carolina gives the
  // decimal 0.00125, rounded to four places 0.0013; taxable income 1,000,000 - 17,500 = 982,500:
  // 982,500 x 0.0013 = 1,277.25 x 5.499 % = 70.24.
  Two_States("PA.ST", "NC.NR", 2018, 1);
  Column(1, 2, 1250, 998750, 0);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(gCellValues(172, 18, 1), 0.13);
  EXPECT_DOUBLE_EQ(gCellValues(148, 30, 1), 70);
}

}  // namespace

namespace {

// A multi-nonresident analysis of one year: column 1 the resident state, each column from 2 to
// n - 1 one nonresident state with its specification in the slot of the column and its
// specification values in the column itself, and column n the totals.
class Multi_Nonresident_Plan : public Nonresident_Plan {
 protected:
  void Start_Multi(const std::string& resident, const std::vector<std::string>& states, int year) {
    const Int16 n = static_cast<Int16>(states.size() + 2);
    Start(year, 1);
    Load_Spec(resident);
    ASSERT_EQ(gLoadFailed, 0) << resident << ": " << gBadLineText;
    std::vector<std::vector<Spec_Cell>> values(states.size());
    // The last state first: each read goes into slot 2, the first state's own slot.
    for (size_t i = states.size(); i-- > 0;) {
      Load_Nonresident_Spec(states[i]);
      ASSERT_EQ(gLoadFailed, 0) << states[i] << ": " << gBadLineText;
      values[i] = Slot_2_To_Column(static_cast<Int16>(i + 2), year);
    }
    // Each state column holds its own specification values only: a longer specification read
    // into slot 2 leaves its later years in the columns of the states after it.
    for (Int16 w = 1; w <= 190; ++w)
      if (Is_Nonres_Spec_Ws(w))
        for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r)
          for (size_t i = 0; i < states.size(); ++i) gCellValues(w, r, static_cast<Int16>(i + 2)) = 0;
    for (size_t i = 0; i < states.size(); ++i)
      for (const auto& v : values[i]) {
        gCellValues(v.ws, v.row, static_cast<Int16>(i + 2)) = v.value;
        gCaseWsInUse(static_cast<Int16>(i + 2), v.ws) = -1;
      }
    gMultiNonresident = -1;
    gExtraNonresCount = static_cast<Int16>(states.size());
    gNumCases = n;
    gColumnCount = n;
    Set_Column_Numbering();
    for (Int16 c = 1; c <= n; ++c) gColumnYears(c) = static_cast<Int16>(year);
    // The state worksheets are set up once the last specification is in, as the program does.
    gSpecSlot = static_cast<Int16>(gExtraNonresCount + 1);
    Setup_State_Worksheets();
  }
  void TearDown() override {
    gMultiNonresident = 0;
    gExtraNonresCount = 0;
    Nonresident_Plan::TearDown();
  }

 private:
  struct Spec_Cell {
    Int16 ws, row;
    double value;
  };
  // The schedules of slot 2 go into the column's slot; the values of the year's specification
  // column are returned for the column itself.
  static std::vector<Spec_Cell> Slot_2_To_Column(Int16 column, int year) {
    for (Int16 s = 1; s <= kSpecSchedules; ++s) {
      gSchedYear(column, s) = gSchedYear(2, s);
      gSchedTaxType(column, s) = gSchedTaxType(2, s);
      gSchedFilingStatus(column, s) = gSchedFilingStatus(2, s);
      gSchedBracketCounts(column, s) = gSchedBracketCounts(2, s);
      for (Int16 b = 1; b <= kSpecBrackets; ++b)
        for (Int16 v = 1; v <= 3; ++v) gSchedBrackets(column)(s, b, v) = gSchedBrackets(2)(s, b, v);
    }
    const Int16 from = static_cast<Int16>(year - gSpecFirstYear(2) + 1);
    std::vector<Spec_Cell> out;
    for (Int16 w = 1; w <= 190; ++w) {
      if (!Is_Nonres_Spec_Ws(w)) continue;
      for (Int16 r = 1; r <= gWorksheetRowCount(w); ++r)
        if (gCellValues(w, r, from) != 0) out.push_back({w, r, gCellValues(w, r, from)});
    }
    gSpecYears(column) = 1;
    gSpecFirstYear(column) = static_cast<Int16>(year);
    return out;
  }
};

TEST_F(Multi_Nonresident_Plan, ResidentOfOneStateWithWagesInTwoOthers) {
  // A North Carolina resident, joint 2018, 60,000 of wages earned in Pennsylvania by the taxpayer
  // and 40,000 earned in Illinois by the spouse (each nonresident column marks whose work was done
  // there). Pennsylvania, PA-40 Schedule NRH: 3.07 % of 60,000 = 1,842. Illinois, Schedule NR:
  // (100,000 - 2 x 2,225) x 40 % = 38,220 x 4.95 % = 1,891.89. Totals column: 3,734.
  Start_Multi("NC.ST", {"PA.NR", "IL.NR"}, 2018);
  for (Int16 c = 1; c <= 4; ++c) {
    Enter(1, 1, c, 2);
    Enter(9, 1, c, 60000);
    Enter(9, 7, c, 40000);
    Enter(48, 1, c, 2);
  }
  Enter(148, 1, 2, 2);
  Enter(148, 1, 3, 2);
  Enter(103, 2, 2, 2);
  Enter(103, 3, 3, 2);
  Enter(149, 1, 3, 2);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  EXPECT_DOUBLE_EQ(gCellValues(148, 30, 2), 1842) << "Pennsylvania";
  EXPECT_DOUBLE_EQ(gCellValues(148, 30, 3), 1892) << "Illinois";
  EXPECT_DOUBLE_EQ(gCellValues(148, 30, 4), 3734) << "totals column";
  EXPECT_DOUBLE_EQ(gCellValues(103, 10, 4), 100000) << "state-source income of both states";
  EXPECT_DOUBLE_EQ(gCellValues(48, 24, 4), 3734);
  EXPECT_DOUBLE_EQ(gCellValues(1, 26, 4), 3734);
  EXPECT_TRUE(basic::Is_NA(gCellValues(148, 14, 4))) << "no taxable income is totalled";
}

TEST_F(Multi_Nonresident_Plan, AStateThatProratesTheDeductionsBesideOneThatProratesTheTax) {
  // A North Carolina resident, joint 2018, 60,000 of wages earned in Maryland by the taxpayer and
  // 40,000 earned in Virginia by the spouse. Maryland, Forms 505 and 505NR: deduction 4,500 and
  // exemptions 2 x 3,200 times the factor 60 %: 6,540; taxable net income 53,460; state tax 90 +
  // 4.75 % x 50,460 = 2,486.85 and special nonresident tax 1.75 % x 53,460 = 935.55: 3,423.
  // Virginia, Form 763: 100,000 - 6,000 - 2 x 930 = 92,140, tax 720 + 5.75 % x 75,140 = 5,040.55;
  // allocation percentage 40.0 %: 5,041 x .4 = 2,016.40. Totals column: 5,439.
  Start_Multi("NC.ST", {"MD.NR", "VA.NR"}, 2018);
  for (Int16 c = 1; c <= 4; ++c) {
    Enter(1, 1, c, 2);
    Enter(9, 1, c, 60000);
    Enter(9, 7, c, 40000);
    Enter(48, 1, c, 2);
  }
  for (Int16 c = 2; c <= 3; ++c) {
    Enter(148, 1, c, 2);
    Enter(149, 1, c, 2);
  }
  Enter(103, 2, 2, 2);
  Enter(103, 3, 3, 2);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  EXPECT_DOUBLE_EQ(gCellValues(148, 14, 2), 53460) << "Maryland taxable net income";
  EXPECT_DOUBLE_EQ(gCellValues(148, 19, 2), 936) << "Maryland special nonresident tax";
  EXPECT_DOUBLE_EQ(gCellValues(148, 30, 2), 3423) << "Maryland";
  EXPECT_DOUBLE_EQ(gCellValues(148, 30, 3), 2016) << "Virginia";
  EXPECT_DOUBLE_EQ(gCellValues(148, 30, 4), 5439) << "totals column";
}

TEST_F(Multi_Nonresident_Plan, TheResidentStateCreditsTheTaxPaidToBothOtherStates) {
  // A North Carolina resident, joint 2018, 120,000 of wages earned in Pennsylvania by the taxpayer
  // and 80,000 earned in Illinois by the spouse. Pennsylvania, PA-40 Schedule NRH: 3.07 % of
  // 120,000 = 3,684. Illinois, Schedule NR: (200,000 - 2 x 2,225) x 40 % = 78,220 x 4.95 % =
  // 3,871.89, 3,872. North Carolina, D-400 2018: (200,000 - 17,500) x 5.499 % = 10,035.68, 10,036.
  // Form D-400TC, credit for income tax paid to another state: North Carolina tax times
  // the other state's income over the whole income, at most the tax paid to that state:
  // Pennsylvania 10,036 x 60 % = 6,021.60, credit 3,684; Illinois 10,036 x 40 % = 4,014.40,
  // credit 3,872. Both states' taxes stay below their limits, so the credit, 7,556, is the same
  // state by state or for both together; North Carolina tax 10,036 - 7,556 = 2,480.
  Start_Multi("NC.ST", {"PA.NR", "IL.NR"}, 2018);
  // The credit method of the resident specification, every year: the income ratio (method 1).
  for (Int16 c = 1; c <= gSpecYears(1); ++c) gCellValues(106, 1, c) = 1;
  for (Int16 c = 1; c <= 4; ++c) {
    Enter(1, 1, c, 2);
    Enter(9, 1, c, 120000);
    Enter(9, 7, c, 80000);
    Enter(48, 1, c, 2);
  }
  Enter(148, 1, 2, 2);
  Enter(148, 1, 3, 2);
  Enter(103, 2, 2, 2);
  Enter(103, 3, 3, 2);
  Enter(149, 1, 3, 2);
  for (Int16 c = 2; c <= 3; ++c) Enter(105, 2, c, 1);  // the resident return takes the credit
  Activate_Worksheet("59");  // the North Carolina standard deduction
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  EXPECT_DOUBLE_EQ(gCellValues(148, 30, 2), 3684) << "Pennsylvania";
  EXPECT_DOUBLE_EQ(gCellValues(148, 30, 3), 3872) << "Illinois";
  EXPECT_DOUBLE_EQ(gCellValues(105, 3, 2), 120000) << "Pennsylvania income";
  EXPECT_DOUBLE_EQ(gCellValues(105, 8, 3), 3872) << "Illinois tax used";
  EXPECT_TRUE(basic::Is_NA(gCellValues(105, 31, 2))) << "the totals column computes the credit";
  EXPECT_DOUBLE_EQ(gCellValues(105, 5, 4), 200000) << "income of both states";
  EXPECT_DOUBLE_EQ(gCellValues(105, 8, 4), 7556) << "tax paid to both states";
  EXPECT_DOUBLE_EQ(gCellValues(105, 14, 4), 10036) << "North Carolina tax";
  EXPECT_DOUBLE_EQ(gCellValues(105, 31, 4), 7556);
  EXPECT_DOUBLE_EQ(gCellValues(48, 8, 4), 17500);
  EXPECT_DOUBLE_EQ(gCellValues(48, 13, 4), 10036);
  EXPECT_DOUBLE_EQ(gCellValues(48, 20, 4), -7556);
  EXPECT_DOUBLE_EQ(gCellValues(48, 22, 4), 2480);
  EXPECT_DOUBLE_EQ(gCellValues(48, 24, 4), 7556) << "the nonresident taxes";
}

TEST_F(Multi_Nonresident_Plan, ANewYorkColumnIsTaxedAndCreditedAsNewYork) {
  // A North Carolina resident, joint 2017, 60,000 of wages earned in New York by the taxpayer and
  // 40,000 earned in Pennsylvania by the spouse. New York, 2017 IT-203 instructions: base tax on
  // 100,000 - 16,050 = 83,950: 2,093 + 6.45 % x 40,950 = 4,734.28, 4,734 (New York AGI not above
  // 107,650: no tax computation worksheet); income percentage 60,000 / 100,000 = .6000; New York
  // tax 2,840.40, 2,840. Pennsylvania, PA-40 Schedule NRH 2017: 40,000 x 3.07 % = 1,228. North
  // Carolina, D-400 2017: (100,000 - 17,500) x 5.499 % = 4,536.68, 4,537. Form D-400TC, credit
  // for income tax paid to another state, computed for each state: New York 4,537 x 60 % =
  // 2,722.20, credit 2,722 (below the 2,840 paid); Pennsylvania 4,537 x 40 % = 1,814.80, credit
  // 1,228 (the tax paid). North Carolina tax 4,537 - 2,722 - 1,228 = 587.
  Start_Multi("NC.ST", {"NY.NR", "PA.NR"}, 2017);
  // The credit rules of the resident specification, both years: the income ratio (method 1),
  // computed in each nonresident column (rule 4).
  for (Int16 c = 1; c <= 2; ++c) {
    gCellValues(106, 1, c) = 1;
    gCellValues(106, 4, c) = 2;
  }
  for (Int16 c = 1; c <= 4; ++c) {
    Enter(1, 1, c, 2);
    Enter(9, 1, c, 60000);
    Enter(9, 7, c, 40000);
    Enter(48, 1, c, 2);
  }
  for (Int16 w : {35, 36, 37, 39}) gCaseWsInUse(2, w) = -1;
  Enter(35, 1, 2, 2);
  Enter(37, 2, 2, 1);  // the taxpayer's wages are New York source income
  Enter(148, 1, 3, 2);
  Enter(103, 3, 3, 2);  // the spouse worked in Pennsylvania
  for (Int16 c = 2; c <= 3; ++c) Enter(105, 2, c, 1);
  Activate_Worksheet("59");
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  EXPECT_DOUBLE_EQ(gCellValues(35, 9, 2), 4734) << "New York base tax";
  EXPECT_DOUBLE_EQ(gCellValues(35, 17, 2), 2840) << "New York tax";
  EXPECT_DOUBLE_EQ(gCellValues(148, 30, 3), 1228) << "Pennsylvania";
  EXPECT_DOUBLE_EQ(gCellValues(105, 31, 2), 2722) << "credit for the New York tax";
  EXPECT_DOUBLE_EQ(gCellValues(105, 31, 3), 1228) << "credit for the Pennsylvania tax";
  EXPECT_DOUBLE_EQ(gCellValues(48, 13, 4), 4537);
  EXPECT_DOUBLE_EQ(gCellValues(48, 19, 4), -2722);
  EXPECT_DOUBLE_EQ(gCellValues(48, 20, 4), -1228);
  EXPECT_DOUBLE_EQ(gCellValues(48, 22, 4), 587);
}

}  // namespace
