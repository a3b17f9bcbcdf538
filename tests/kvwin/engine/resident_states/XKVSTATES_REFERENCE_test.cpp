// Resident state tax of one-column plans from worksheet entries, with the issued specifications,
// against the states' published rates and standard deductions computed by hand. Wages are the only
// income, so the federal adjusted gross income is the wages.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kvwin/common/KVUTIL32.h"
#include "kvwin/engine/driver/XKVCALCS.h"
#include "kvwin/model/KVSTATES.h"
#include "tests/kvwin/engine/resident_states/state_plan.h"

namespace {

class State_Reference : public State_Plan {
 protected:
  // One column of the year: the federal and the state filing status, the taxpayer's wages, and
  // the state's standard deduction worksheet opened when the state has one.
  double State_Tax(const std::string& spec, int year, double status, double wages, bool standard_deduction,
                   double exemptions = 0, bool credits = false, bool federal_tax = false) {
    Start(year, 1);
    Load_Spec(spec);
    EXPECT_EQ(gLoadFailed, 0) << spec << ": " << gBadLineText;
    Enter(1, 1, 1, status);
    Enter(9, 1, 1, wages);
    Enter(48, 1, 1, status);
    if (standard_deduction) Activate_Worksheet("59");
    if (exemptions > 0) Enter(49, 1, 1, exemptions);
    if (credits) Activate_Worksheet("62");
    if (federal_tax) Activate_Worksheet("51");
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
  bool federal_tax = false;  // the federal tax deduction worksheet is open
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
      // Illinois 2017: 2,175 each at the blended rate of the 2017 IL-1040 instructions, 4.3549 %:
      // 47,825 x 4.3549 % = 2,082.73.
      {"IL.ST", 2017, 1, 50000, false, 2083, "2017 blended rate", 1},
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
      // Virginia, Form 760 2018: standard deduction 3,000 (6,000 joint; a head of household files
      // as single), 930 per exemption; 720 at 17,000, then 5.75 %.
      {"VA.ST", 2018, 1, 50000, true, 2392, "46,070: 720 + 5.75 % x 29,070 = 2,391.53", 1},
      {"VA.ST", 2018, 2, 90000, true, 4466, "82,140: 720 + 5.75 % x 65,140 = 4,465.55", 2},
      {"VA.ST", 2018, 3, 40000, true, 1817, "36,070: 720 + 5.75 % x 19,070 = 1,816.53", 1},
      {"VA.ST", 2018, 4, 60000, true, 2913, "55,140: 720 + 5.75 % x 38,140 = 2,913.05", 2},
      // West Virginia, IT-140 2018: no standard deduction, 2,000 per exemption; Schedule I (1,575
      // at 40,000, 2,775 at 60,000) and Schedule II for a separate return (787.50 at 20,000, 1,387.50
      // at 30,000).
      {"WV.ST", 2018, 1, 50000, false, 2055, "48,000: 1,575 + 6 % x 8,000 = 2,055", 1},
      {"WV.ST", 2018, 2, 90000, false, 4465, "86,000: 2,775 + 6.5 % x 26,000 = 4,465", 2},
      {"WV.ST", 2018, 3, 40010, false, 1908, "38,010: 1,387.50 + 6.5 % x 8,010 = 1,908.15", 1},
      {"WV.ST", 2018, 4, 60000, false, 2535, "56,000: 1,575 + 6 % x 16,000 = 2,535", 2},
      // Kansas, K-40 2018: standard deduction 3,000 / 7,500 / 3,750 / 5,500, 2,250 per exemption;
      // 3.1 %, 5.25 % and 5.7 % (1,252.50 at 30,000; 2,505 at 60,000 joint).
      {"KS.ST", 2018, 1, 50000, true, 2093, "44,750: 1,252.50 + 5.7 % x 14,750 = 2,093.25", 1},
      {"KS.ST", 2018, 2, 90000, true, 3531, "78,000: 2,505 + 5.7 % x 18,000 = 3,531", 2},
      {"KS.ST", 2018, 3, 40010, true, 1481, "34,010: 1,252.50 + 5.7 % x 4,010 = 1,481.07", 1},
      {"KS.ST", 2018, 4, 60010, true, 2393, "50,010: 1,252.50 + 5.7 % x 20,010 = 2,393.07", 2},
      // North Dakota, ND-1 2018: federal taxable income (wages less the 2018 federal standard
      // deduction) at 1.10 % to 38,700 single, 64,650 joint, 32,325 separate, 51,850 head of
      // household (paycheckguru.com, "North Dakota State tax brackets in 2018"), then 2.04 %.
      {"ND.ST", 2018, 1, 50000, true, 418, "38,000 x 1.10 % = 418", 1},
      {"ND.ST", 2018, 2, 90000, true, 739, "66,000: 711.15 + 2.04 % x 1,350 = 738.69", 2},
      {"ND.ST", 2018, 3, 40000, true, 308, "28,000 x 1.10 % = 308", 1},
      {"ND.ST", 2018, 4, 60000, true, 462, "42,000 x 1.10 % = 462", 2},
      {"ND.ST", 2018, 4, 69840, true, 570, "51,840 x 1.10 % = 570.24, below the 51,850 bracket", 2},
      // Louisiana, IT-540 2018: the federal income tax of the 2018 Form 1040 tax table is
      // subtracted (single 38,000: 4,373; joint 66,000: 7,542; separate 28,000: 3,173; head of
      // household 42,000: 4,771); 2 % to 12,500 (25,000 for statuses 2 and 4), then 4 %; the
      // combined exemption of 4,500 (9,000) at 2 %, a credit of 90 (180).
      {"LA.ST", 2018, 1, 50000, false, 1485, "45,627: 250 + 4 % x 33,127 = 1,575.08, less 90", 1, true, true},
      {"LA.ST", 2018, 2, 90000, false, 2618, "82,458: 500 + 4 % x 57,458 = 2,798.32, less 180", 2, true, true},
      {"LA.ST", 2018, 3, 40000, false, 1133, "36,827: 250 + 4 % x 24,327 = 1,223.08, less 90", 1, true, true},
      {"LA.ST", 2018, 4, 60000, false, 1529, "55,229: 500 + 4 % x 30,229 = 1,709.16, less 180", 2, true, true},
      // New Jersey, NJ-1040 2018: no standard deduction, 1,000 per exemption; Schedule A (717.50 at
      // 40,000) and Schedule B (805 at 50,000; 1,295 at 70,000; 1,645 at 80,000).
      {"NJ.ST", 2018, 1, 50000, false, 1215, "49,000: 717.50 + 5.525 % x 9,000 = 1,214.75", 1},
      {"NJ.ST", 2018, 2, 90000, false, 2087, "88,000: 1,645 + 5.525 % x 8,000 = 2,087", 2},
      {"NJ.ST", 2018, 3, 40010, false, 683, "39,010: 542.50 + 3.5 % x 4,010 = 682.85", 1},
      {"NJ.ST", 2018, 4, 60000, false, 1001, "58,000: 805 + 2.45 % x 8,000 = 1,001", 2},
      // Idaho, Form 40 2018: wages less the 2018 federal standard deduction, the single brackets
      // (521.66 at 11,279, then 6.925 %) and the doubled ones of joint and head of household returns
      // (1,043.33 at 22,558, then 6.925 %).
      {"ID.ST", 2018, 1, 50000, true, 2372, "38,000: 521.66 + 6.925 % x 26,721 = 2,372.09", 1},
      {"ID.ST", 2018, 2, 90000, true, 4052, "66,000: 1,043.33 + 6.925 % x 43,442 = 4,051.69", 2},
      {"ID.ST", 2018, 3, 40000, true, 1680, "28,000: 521.66 + 6.925 % x 16,721 = 1,679.59", 1},
      {"ID.ST", 2018, 4, 60000, true, 2390, "42,000: 1,043.33 + 6.925 % x 19,442 = 2,389.69", 2},
      // Vermont, IN-111 2018: standard deduction 6,000 / 12,000 / 6,000 / 9,000, exemption 4,150;
      // 3.35 % to 38,700 single (64,600 joint), then 6.6 %.
      {"VT.ST", 2018, 1, 50000, true, 1372, "39,850: 1,296.45 + 6.6 % x 1,150 = 1,372.35", 1},
      {"VT.ST", 2018, 2, 90000, true, 2501, "69,700: 2,164.10 + 6.6 % x 5,100 = 2,500.70", 2},
      {"VT.ST", 2018, 3, 40000, true, 1000, "29,850 x 3.35 % = 999.98", 1},
      {"VT.ST", 2018, 4, 60000, true, 1430, "42,700 x 3.35 % = 1,430.45", 2},
      // New Mexico, PIT-1 2018: wages less the 2018 federal standard deduction and the New Mexico
      // exemption of 4,150 for each federal exemption (2019 N.M. Laws ch. 270); 504.50 at 16,000
      // single, 768 at 24,000 joint and head of household, 384 at 12,000 separate, then 4.9 %.
      {"NM.ST", 2018, 1, 50010, true, 1380, "33,860: 504.50 + 4.9 % x 17,860 = 1,379.64", 1},
      {"NM.ST", 2018, 2, 90000, true, 2419, "57,700: 768 + 4.9 % x 33,700 = 2,419.30", 2},
      {"NM.ST", 2018, 3, 40000, true, 965, "23,850: 384 + 4.9 % x 11,850 = 964.65", 1},
      {"NM.ST", 2018, 4, 60000, true, 1243, "33,700: 768 + 4.9 % x 9,700 = 1,243.30", 2},
      // Arizona, Form 140 2018: standard deduction 5,312 (10,613 joint and head of household); Table
      // X 732.45 at 26,500 and Table Y 549.13 at 21,202, 1,464.91 at 53,000.
      {"AZ.ST", 2018, 1, 50000, true, 1344, "44,688: 732.45 + 3.36 % x 18,188 = 1,343.57", 0},
      {"AZ.ST", 2018, 2, 90000, true, 2352, "79,387: 1,464.91 + 3.36 % x 26,387 = 2,351.52", 0},
      {"AZ.ST", 2018, 3, 40000, true, 1008, "34,688: 732.45 + 3.36 % x 8,188 = 1,007.57", 0},
      {"AZ.ST", 2018, 4, 60000, true, 1361, "49,387: 549.13 + 2.88 % x 28,185 = 1,360.86", 0},
      // Rhode Island, RI-1040 2018: standard deduction 8,525 / 17,050 / 8,525 / 12,800, exemption
      // 4,000 (no phase-out below 199,000); 3.75 % to 62,550, then 4.75 %.
      {"RI.ST", 2018, 1, 50000, true, 1405, "37,475 x 3.75 % = 1,405.31", 1},
      {"RI.ST", 2018, 2, 90000, true, 2460, "64,950: 2,345.63 + 4.75 % x 2,400 = 2,459.63", 2},
      {"RI.ST", 2018, 3, 40000, true, 1030, "27,475 x 3.75 % = 1,030.31", 1},
      {"RI.ST", 2018, 4, 60000, true, 1470, "39,200 x 3.75 % = 1,470", 2},
      // Above 199,000 the deduction and the exemption lose 20 % for each 5,700 or part (2 steps at
      // 210,000): 5,115 and 2,400 remain; 202,485: 6,126.63 at 142,150 + 5.99 % x 60,335 = 9,740.69.
      {"RI.ST", 2018, 1, 210000, true, 9741, "phase-out worksheet, 2 steps", 1},
      // Oregon, OR-40 2018: the federal income tax of the 2018 tax table subtracted (4,373 / 7,542 /
      // 3,173 / 4,771) up to the 2018 limit of 6,650 (3,325 separate), standard deduction 2,215 / 4,435 / 2,215 / 3,570, the
      // rate charts (540 at 8,700 single, 1,080 at 17,400 joint and head of household, then 9 %) and
      // the exemption credit of 206 each.
      {"OR.ST", 2018, 1, 50000, true, 3458, "43,412: 540 + 9 % x 34,712 = 3,664.08, less 206", 1, true, true},
      {"OR.ST", 2018, 2, 90000, true, 6204, "78,915: 1,080 + 9 % x 61,515 = 6,616.35, less 412", 2, true, true},
      {"OR.ST", 2018, 3, 40000, true, 2666, "34,612: 540 + 9 % x 25,912 = 2,872.08, less 206", 1, true, true},
      {"OR.ST", 2018, 4, 60000, true, 3751, "51,659: 1,080 + 9 % x 34,259 = 4,163.31, less 412", 2, true, true},
      // California, Form 540 2018: standard deduction 4,401 (8,802 joint and head of household);
      // Schedule X 1,532.70 at 44,377 and 788.22 at 31,969, a joint return at twice the Schedule X
      // tax of half its income (Schedule Y 1,576.44 at 63,938 gives the same); Schedule Z 639.25 at
      // 40,512; less the personal exemption credits of 118 each.
      {"CA.ST", 2018, 1, 50000, true, 1512, "45,599: 1,532.70 + 8 % x 1,222 = 1,630.46, less 118", 1, true},
      {"CA.ST", 2018, 2, 90000, true, 2376, "81,198: 2 x (788.22 + 6 % x 8,630) = 2,612.04, less 236", 2, true},
      {"CA.ST", 2018, 3, 40000, true, 888, "35,599: 788.22 + 6 % x 3,630 = 1,006.02, less 118", 1, true},
      {"CA.ST", 2018, 4, 60000, true, 949, "51,198: 639.25 + 4 % x 10,686 = 1,066.69, less 118", 1, true},
      // Form 540 2017, Schedule Z: standard deduction 8,472; 1 % to 16,457, 2 % to 38,991, 4 % to
      // 50,264 (1,066.17), then 6 %; less the personal exemption credit of 114.
      {"CA.ST", 2017, 4, 60000, true, 1028, "51,528: 1,066.17 + 6 % x 1,264 = 1,142.01, less 114", 1, true},
      // Montana, Form 2 2018: standard deduction 20 % of income, at most 4,580 (9,160 joint and head
      // of household); exemption 2,440 each; the 2018 rate table, 665 at 17,900, then 6.9 %.
      {"MT.ST", 2018, 1, 50000, true, 2396, "42,980: 665 + 6.9 % x 25,080 = 2,395.52", 1},
      {"MT.ST", 2018, 2, 90000, true, 4671, "75,960: 665 + 6.9 % x 58,060 = 4,671.14", 2},
      {"MT.ST", 2018, 3, 40000, true, 1706, "32,980: 665 + 6.9 % x 15,080 = 1,705.52", 1},
      {"MT.ST", 2018, 4, 60000, true, 2601, "45,960: 665 + 6.9 % x 28,060 = 2,601.14", 2},
      // Georgia, Form 500 2018: standard deduction 6,000 joint and 3,000 separate, exemption 3,700
      // for each spouse; the 2018 schedules keep the top rate of 6 % (5.75 % only from 2019): 340 at
      // 10,000 joint, 170 at 5,000 separate, then 6 %.
      {"GA.ST", 2018, 2, 90000, true, 4336, "76,600: 340 + 6 % x 66,600 = 4,336", 2},
      {"GA.ST", 2018, 3, 40000, true, 1868, "33,300: 170 + 6 % x 28,300 = 1,868", 1},
      // South Carolina, SC1040 2018: federal taxable income (wages less the 2018 federal standard
      // deduction); the 2018 tax computation schedule, 535.20 at 14,860, then 7 %.
      {"SC.ST", 2018, 1, 50000, true, 2155, "38,000: 535.20 + 7 % x 23,140 = 2,155", 1},
      {"SC.ST", 2018, 2, 90000, true, 4115, "66,000: 535.20 + 7 % x 51,140 = 4,115", 2},
      {"SC.ST", 2018, 3, 40000, true, 1455, "28,000: 535.20 + 7 % x 13,140 = 1,455", 1},
      {"SC.ST", 2018, 4, 60000, true, 2435, "42,000: 535.20 + 7 % x 27,140 = 2,435", 2},
      // Maine, 1040ME 2018: the federal standard deduction (income below the phase-out), exemption
      // 4,150 for the taxpayer and the spouse; the 2018 Tax Rate Schedules #1 to #3 (5.8 % of
      // 21,450 = 1,244.10, of 42,900 = 2,488.20, then 6.75 %).
      {"ME.ST", 2018, 1, 50000, true, 2081, "33,850: 1,244.10 + 6.75 % x 12,400 = 2,081.10", 1},
      {"ME.ST", 2018, 2, 90000, true, 3487, "57,700: 2,488.20 + 6.75 % x 14,800 = 3,487.20", 2},
      {"ME.ST", 2018, 3, 40000, true, 1406, "23,850: 1,244.10 + 6.75 % x 2,400 = 1,406.10", 1},
      {"ME.ST", 2018, 4, 50000, true, 1615, "27,850 x 5.8 % = 1,615.30", 1},
      // 1040ME 2017: the standard deduction 11,600 of 36 M.R.S. 5124-B, the federal exemption 4,050
      // (36 M.R.S. 5126), the 2017 rate table of 36 M.R.S. 5111(1-F): 5.8 % below 21,050, 6.75 %
      // below 50,000: 34,350: 1,220.90 + 6.75 % x 13,300 = 2,118.65.
      {"ME.ST", 2017, 1, 50000, true, 2119, "2017 rate table on 34,350", 1},
      // District of Columbia, D-40 2018: the federal standard deduction, no personal exemption;
      // 400 at 10,000, 2,200 at 40,000, 3,500 at 60,000, then 6 %, 6.5 % and 8.5 %.
      {"DC.ST", 2018, 1, 50000, true, 2080, "38,000: 400 + 6 % x 28,000 = 2,080", 0},
      {"DC.ST", 2018, 2, 90000, true, 4010, "66,000: 3,500 + 8.5 % x 6,000 = 4,010", 0},
      {"DC.ST", 2018, 3, 40000, true, 1480, "28,000: 400 + 6 % x 18,000 = 1,480", 0},
      {"DC.ST", 2018, 4, 60000, true, 2330, "42,000: 2,200 + 6.5 % x 2,000 = 2,330", 0},
      // D-40 2017: standard deduction 5,650 and the exemption of 1,775:
      // 42,575: 2,200 + 6.5 % x 2,575 = 2,367.38.
      {"DC.ST", 2017, 1, 50000, true, 2367, "2017 deduction and exemption", 1},
      // Minnesota, M1 2018: standard deduction 6,500 / 13,000 / 6,500 / 9,550, exemption 4,150;
      // the 2018 rate schedules (5.35 % to 25,890 single, 37,850 joint, 18,930 separate, 31,880
      // head of household, then 7.05 %).
      {"MN.ST", 2018, 1, 50000, true, 2334, "39,350: 1,385.12 + 7.05 % x 13,460 = 2,334.05", 1},
      {"MN.ST", 2018, 2, 90000, true, 4200, "68,700: 2,024.98 + 7.05 % x 30,850 = 4,199.90", 2},
      {"MN.ST", 2018, 3, 40000, true, 1747, "29,350: 1,012.76 + 7.05 % x 10,420 = 1,747.37", 1},
      {"MN.ST", 2018, 4, 60000, true, 2430, "42,150: 1,705.58 + 7.05 % x 10,270 = 2,429.62", 2},
      // M1 2017 starts from federal taxable income, 50,000 - 6,350 - 4,050 = 39,600:
      // 25,390 x 5.35 % + 7.05 % x 14,210 = 1,358.37 + 1,001.81 = 2,360.17.
      {"MN.ST", 2017, 1, 50000, true, 2360, "2017 on federal taxable income", 1},
      // Ohio, IT 1040 2018: exemption 2,350 / 2,100 / 1,850 for Ohio AGI up to 40,000 / 80,000 /
      // above; the 2018 tax table (323.41 at 21,750 + 2.969 %; 967.68 at 43,450 + 3.465 %).
      {"OH.ST", 2018, 1, 50000, false, 1122, "47,900: 967.68 + 3.465 % x 4,450 = 1,121.87", 1},
      {"OH.ST", 2018, 2, 90000, false, 2452, "86,300: 967.68 + 3.465 % x 42,850 = 2,452.43", 2},
      {"OH.ST", 2018, 3, 40000, false, 795, "37,650: 323.41 + 2.969 % x 15,900 = 795.48", 1},
      {"OH.ST", 2018, 4, 60000, false, 1396, "55,800: 967.68 + 3.465 % x 12,350 = 1,395.61", 2},
      // IT 1040 2017: exemption 2,000 (Ohio AGI above 40,000 up to 80,000); the 2017 tax table,
      // 949.88 at 42,650 + 3.465 %: 48,000: 949.88 + 185.38 = 1,135.26.
      {"OH.ST", 2017, 1, 50000, false, 1135, "2017 exemption and table", 1},
      // Missouri, MO-1040 2018: the federal standard deduction and the federal income tax of the
      // 2018 tax table (4,373 / 7,542 / 3,173), at most 5,000 (10,000 joint); the tax rate chart,
      // 324 + 5.9 % above 9,253.
      {"MO.ST", 2018, 1, 50000, true, 1762, "33,627: 324 + 5.9 % x 24,374 = 1,762.07", 0, false, true},
      {"MO.ST", 2018, 2, 90000, true, 3227, "58,458: 324 + 5.9 % x 49,205 = 3,227.10", 0, false, true},
      {"MO.ST", 2018, 3, 40000, true, 1243, "24,827: 324 + 5.9 % x 15,574 = 1,242.87", 0, false, true},
      // A federal tax above the limit: single 150,000, federal taxable income 138,000, the 2018
      // Tax Computation Worksheet 138,000 x 24 % - 5,710.50 = 27,409.50, limited to 5,000:
      // 133,000: 324 + 5.9 % x 123,747 = 7,625.07.
      {"MO.ST", 2018, 1, 150000, true, 7625, "federal tax deduction limited to 5,000", 0, false, true},
      // The 10,000 is for a combined return only: a separate return (the 2018 separate brackets
      // equal the single ones up to 200,000, so the federal tax is again 27,409.50) and a head of
      // household (Tax Computation Worksheet 132,000 x 24 % - 7,102 = 24,578) deduct 5,000.
      {"MO.ST", 2018, 3, 150000, true, 7625, "133,000: 324 + 5.9 % x 123,747 = 7,625.07", 0, false, true},
      {"MO.ST", 2018, 4, 150000, true, 7271, "127,000: 324 + 5.9 % x 117,747 = 7,271.07", 0, false, true},
      // Massachusetts, Form 1 2018: 5.1 % of income less the personal exemption of 4,400 a person.
      {"MA.ST", 2018, 1, 50000, false, 2326, "45,600 x 5.1 % = 2,325.60", 1},
      {"MA.ST", 2018, 2, 90000, false, 4141, "81,200 x 5.1 % = 4,141.20", 2},
      {"MA.ST", 2018, 3, 40000, false, 1816, "35,600 x 5.1 % = 1,815.60", 1},
      // Iowa, IA 1040 2018: the federal income tax deducted (4,373 / 7,542 / 3,173 / 4,771),
      // standard deduction 2,030 (5,000 joint and head of household), the 2018 brackets (1,559.01
      // at 31,960, 2,645.65 at 47,940, 4,544.07 at 71,910) and a credit of 40 a person.
      {"IA.ST", 2018, 1, 50000, true, 2310, "43,597: 1,559.01 + 6.8 % x 11,637 = 2,350.32, less 40", 1, true, true},
      {"IA.ST", 2018, 2, 90000, true, 4962, "77,458: 4,544.07 + 8.98 % x 5,548 = 5,042.28, less 80", 2, true, true},
      {"IA.ST", 2018, 3, 40000, true, 1712, "34,797: 1,559.01 + 6.8 % x 2,837 = 1,751.92, less 40", 1, true, true},
      {"IA.ST", 2018, 4, 60000, true, 2747, "50,229: 2,645.65 + 7.92 % x 2,289 = 2,826.94, less 80", 2, true, true},
      // Nebraska, 1040N 2017: the federal standard deduction; the 2017 limits (the 2014 limits of
      // Neb. Rev. Stat. 77-2715.03 times the CPI-U of the 12 months to August 31, 2016 over that to
      // August 31, 2013, 238.649 / 232.018): 2.46 % to 3,090 single and separate (6,170 joint, 5,760
      // head of household), 3.51 % to 18,510 (37,030; 29,620), 5.01 % to 29,830 (59,660; 44,230),
      // then 6.84 %; the personal exemption credit of 132 (the department's Tax Rate Chronologies,
      // Table 1). Tax at the third limit: 76.01 + 541.24 +
      // 567.13 = 1,184.39 single; 151.78 + 1,083.19 + 1,133.76 = 2,368.73 joint; 141.70 + 837.49 +
      // 731.96 = 1,711.14 head of household.
      {"NE.ST", 2017, 1, 50000, true, 1998, "43,650: 1,184.39 + 6.84 % x 13,820 = 2,129.68, less 132", 1, true},
      {"NE.ST", 2017, 2, 90000, true, 3311, "77,300: 2,368.73 + 6.84 % x 17,640 = 3,575.31, less 264", 2, true},
      {"NE.ST", 2017, 3, 40000, true, 1314, "33,650: 1,184.39 + 6.84 % x 3,820 = 1,445.68, less 132", 1, true},
      {"NE.ST", 2017, 4, 60000, true, 1886, "50,650: 1,711.14 + 6.84 % x 6,420 = 2,150.27, less 264", 2, true},
      // 1040N 2018: the limits indexed for 2018 (238.649 becomes 243.392, the 12 months to August
      // 31, 2017): 3,150 / 18,880 / 30,420 single and separate (1,207.77 at 30,420), 6,290 / 37,760 /
      // 60,840 joint (2,415.64), 5,870 / 30,210 / 45,110 head of household (1,745.23); the standard
      // deduction that L.B. 1090 set for the years after 2017, 6,750 / 13,500 / 6,750 / 9,900, and
      // the exemption credit of 134.
      {"NE.ST", 2018, 1, 50000, true, 1951, "43,250: 1,207.77 + 6.84 % x 12,830 = 2,085.34, less 134", 1, true},
      {"NE.ST", 2018, 2, 90000, true, 3219, "76,500: 2,415.64 + 6.84 % x 15,660 = 3,486.78, less 268", 2, true},
      {"NE.ST", 2018, 3, 40000, true, 1267, "33,250: 1,207.77 + 6.84 % x 2,830 = 1,401.34, less 134", 1, true},
      {"NE.ST", 2018, 4, 60000, true, 1819, "50,100: 1,745.23 + 6.84 % x 4,990 = 2,086.54, less 268", 2, true},
      // Wisconsin, Form 1 2018: the sliding-scale standard deduction, single 10,580 less 12 % of
      // income above 15,250, joint 19,580 less 19.778 % above 22,010; exemption 700 a person; the
      // tax table's line of the taxable income, taxed at its midpoint (458 + 668.68 at 22,900
      // single, 610.80 + 891.77 at 30,540 joint, then 6.27 %).
      {"WI.ST", 2018, 1, 49964, true, 2378, "6,414 and 700 off: 42,850: 1,126.68 + 6.27 % x 19,950 = 2,377.55", 1},
      {"WI.ST", 2018, 2, 89986, true, 4757, "6,136 and 1,400 off: 82,450: 1,502.57 + 6.27 % x 51,910 = 4,757.33", 2},
      // Arkansas, AR1000F 2018: standard deduction 2,200 (4,400 joint), the department's 2018 indexed
      // brackets (0.9 % to 4,499, 2.4 %, 3.4 %, 4.4 % to 22,199, 5 % to 37,199: 1,436.30 at 37,200,
      // then 6 % to 79,300) on the net taxable income itself, less the personal tax credit of 26 each.
      {"AR.ST", 2018, 1, 50000, true, 2046, "47,800: 1,436.30 + 6 % x 10,600 = 2,072.30, less 26", 1, true},
      {"AR.ST", 2018, 2, 70000, true, 3088, "65,600: 1,436.30 + 6 % x 28,400 = 3,140.30, less 52", 2, true},
      // A separate return and a head of household take the single deduction of 2,200.
      {"AR.ST", 2018, 3, 40000, true, 1446, "37,800: 1,436.30 + 6 % x 600 = 1,472.30, less 26", 1, true},
      {"AR.ST", 2018, 4, 60000, true, 2620, "57,800: 1,436.30 + 6 % x 20,600 = 2,672.30, less 52", 2, true},
      // AR1000F 2017, the 2017 indexed brackets (1,400.80 at 36,300, then 6 %).
      {"AR.ST", 2017, 1, 50000, true, 2065, "47,800: 1,400.80 + 6 % x 11,500 = 2,090.80, less 26", 1, true},
      // Above the high-income limit (79,300 for 2018, 77,400 for 2017) the whole net income is taxed
      // by the high-income table of A.C.A. 26-51-201(a) (Act 22 of 2015) at the indexed limits:
      // 0.9 % to 4,499, 2.5 % to 8,899, 3.5 % to 13,399, 4.5 % to 22,199, 6 % to 37,199 (40.50 +
      // 110 + 157.50 + 396 + 900 = 1,604 at 37,200), then 6.9 %, less the bracket adjustment (440
      // from 79,301 to 80,300; none above 84,600).
      {"AR.ST", 2018, 1, 102200, true, 5911, "100,000: 1,604 + 6.9 % x 62,800 = 5,937.20, less 26", 1, true},
      {"AR.ST", 2018, 2, 84400, true, 4065, "80,000: 1,604 + 6.9 % x 42,800 - 440 = 4,117.20, less 52", 2, true},
      // 2017: 39.60 + 107.50 + 154 + 387 + 876 = 1,564.10 at 36,300 (limits 4,399, 8,699, 13,099,
      // 21,699 and 36,299), then 6.9 %.
      {"AR.ST", 2017, 1, 102200, true, 5933, "100,000: 1,564.10 + 6.9 % x 63,700 = 5,959.40, less 26", 1, true},
  };
  for (const auto& c : cases) {
    const double tax =
        State_Tax(c.spec, c.year, c.status, c.wages, c.standard_deduction, c.exemptions, c.credits, c.federal_tax);
    EXPECT_DOUBLE_EQ(tax, c.tax) << c.spec << " " << c.year << " status " << c.status << ": " << c.how;
  }
}

TEST_F(State_Reference, MassachusettsExemptionsOfEachKind) {
  // Form 1 2018, line 2: a head of household 6,800 (4,400 and the addition of 2,400), two
  // dependents 2,000, age 65 or over 700: 60,000 - 9,500 = 50,500 x 5.1 % = 2,575.50.
  Start(2018, 1);
  Load_Spec("MA.ST");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  Enter(1, 1, 1, 4);
  Enter(9, 1, 1, 60000);
  Enter(48, 1, 1, 4);
  const double counts[] = {1, 2, 1, 1, 0};  // kinds 1 to 5
  for (Int16 k = 1; k <= 5; ++k) Enter(49, k, 1, counts[k - 1]);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(gCellValues(49, 7, 1), 9500);
  EXPECT_DOUBLE_EQ(gCellValues(48, 22, 1), 2576);
}

TEST_F(State_Reference, CaliforniaMentalHealthServicesTaxAboveOneMillion) {
  // Form 540 2018, line 62: 1 % of the taxable income above 1,000,000 (R&TC 17043), on top of the
  // Schedule X tax (55,697.37 at 572,980, then 12.3 %); the exemption credit is phased out at this
  // income. Single, wages less the standard deduction of 4,401.
  struct Row {
    double wages, taxable, regular, mental_health, tax;
    const char* how;
  };
  const Row rows[] = {
      {1104401, 1100000, 120521, 1000, 121521, "55,697.37 + 12.3 % x 527,020 = 120,520.83; 1 % x 100,000"},
      {1004401, 1000000, 108221, 0, 108221, "55,697.37 + 12.3 % x 427,020 = 108,220.83; nothing above 1,000,000"},
  };
  for (const auto& r : rows) {
    Start(2018, 1);
    Load_Spec("CA.ST");
    ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
    Enter(1, 1, 1, 1);
    Enter(9, 1, 1, r.wages);
    Enter(48, 1, 1, 1);
    Enter(49, 1, 1, 1);
    for (const char* ws : {"59", "61", "62"}) Activate_Worksheet(ws);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_DOUBLE_EQ(gCellValues(48, 11, 1), r.taxable) << r.how;
    EXPECT_DOUBLE_EQ(gCellValues(48, 13, 1), r.regular) << r.how;
    EXPECT_DOUBLE_EQ(gCellValues(61, 16, 1), r.mental_health) << r.how;
    EXPECT_DOUBLE_EQ(gCellValues(48, 22, 1), r.tax) << r.how;
  }
}

TEST_F(State_Reference, AlabamaDependentExemptionReadsTheIncomeBeforeTheFederalTax) {
  // Form 40 2018, head of family with two dependents and wages of 20,200: adjusted gross income
  // (line 10) 20,200; standard deduction 4,700 (the chart's first line, below 20,500); federal tax
  // deduction 221 (2018 Form 1040 Tax Table, head of household, taxable income 2,200); personal
  // exemption 3,000; dependent exemption 500 each, the income being above 20,000 (the income less
  // the federal tax, 19,979, would wrongly give 1,000 each). Taxable income 20,200 - 4,700 - 221 -
  // 3,000 - 1,000 = 11,279; tax 2 % x 500 + 4 % x 2,500 + 5 % x 8,279 = 523.95.
  Start(2018, 1);
  Load_Spec("AL.ST");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  Enter(1, 1, 1, 4);
  Enter(9, 1, 1, 20200);
  Enter(48, 1, 1, 4);
  Enter(49, 2, 1, 2);
  Enter(49, 3, 1, 2);
  for (const char* ws : {"59", "51"}) Activate_Worksheet(ws);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  EXPECT_DOUBLE_EQ(gCellValues(48, 6, 1), 20200) << "the federal tax does not reduce the income";
  EXPECT_DOUBLE_EQ(gCellValues(48, 9, 1), 221) << "the federal tax deduction";
  EXPECT_DOUBLE_EQ(gCellValues(49, 7, 1), 4000) << "3,000 personal and 2 x 500 dependent exemptions";
  EXPECT_DOUBLE_EQ(gCellValues(48, 8, 1), 4700);
  EXPECT_DOUBLE_EQ(gCellValues(48, 11, 1), 11279);
  EXPECT_DOUBLE_EQ(gCellValues(48, 22, 1), 524);
}

TEST_F(State_Reference, AChosenSpecificationOpensItsOwnDeductionWorksheets) {
  // A specification chosen for a plan, as the state dialog loads it: the state worksheets are set
  // up from the specification alone, with no worksheet opened by hand. Colorado, Form 104 2018,
  // joint, wages 150,000: federal taxable income 150,000 - 24,000 (the federal standard deduction
  // of the specification's switches) = 126,000 x 4.63 % = 5,833.80.
  Start(2018, 1);
  Load_Spec("CO.ST");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  Setup_State_Worksheets();
  Enter(1, 1, 1, 2);
  Enter(9, 1, 1, 150000);
  Enter(48, 1, 1, 2);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
  EXPECT_LT(gWorksheetInUse(59), 0) << "the standard deduction worksheet takes part";
  EXPECT_DOUBLE_EQ(gCellValues(48, 8, 1), 24000);
  EXPECT_DOUBLE_EQ(gCellValues(48, 22, 1), 5834);
}

TEST_F(State_Reference, YearsOutsideTheSpecificationAreNotTaxedOrTakeTheLatestYear) {
  // A plan of 2015 to 2019 with the 2016-2018 North Carolina specification: 2015 has no
  // specification year (message 20, no state tax); 2019 takes the 2018 figures.
  Start(2015, 5);
  Load_Spec("NC.ST");
  ASSERT_EQ(gLoadFailed, 0) << gBadLineText;
  for (Int16 c = 1; c <= 5; ++c) {
    Enter(1, 1, c, 1);
    Enter(9, 1, c, 50000);
    Enter(48, 1, c, 1);
  }
  Activate_Worksheet("59");
  Run_Calculation();
  EXPECT_TRUE(Queued(kMsgNoStateYear));
  EXPECT_DOUBLE_EQ(gCellValues(1, 22, 1), 0);
  EXPECT_DOUBLE_EQ(gCellValues(48, 8, 1), 0);
  // 2016 (D-400 of 2016): (50,000 - 8,250) x 5.75 % = 2,400.63.
  EXPECT_DOUBLE_EQ(gCellValues(48, 22, 2), 2401);
  EXPECT_DOUBLE_EQ(gCellValues(48, 22, 3), 2268);  // 2017: the same figures as 2018
  EXPECT_DOUBLE_EQ(gCellValues(48, 22, 5), 2268);
  EXPECT_DOUBLE_EQ(gColumnWork(5, 33), 5.499);  // the marginal rate
}

TEST_F(State_Reference, EachIssuedSpecificationLoadsWithoutAMessageAndComputesAPlan) {
  // Every file of the issued list beside the program, and the default specification.
  std::vector<std::string> specs{"KVDEFAUL.ST"};
  std::ifstream list(std::string(KV_TEST_BIN_DIR) + "/STATES.LST", std::ios::binary);
  for (std::string line; std::getline(list, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) specs.push_back(line);
  }
  ASSERT_GE(specs.size(), 17u) << "the issued list beside the program";
  for (const auto& spec : specs) {
    Start(2018, 1);
    Shown_Message_Log().clear();
    Load_Spec(spec);
    EXPECT_EQ(gLoadFailed, 0) << spec << ": " << gBadLineText;
    EXPECT_TRUE(Shown_Message_Log().empty()) << spec;
    // 2017 and 2018, or 2016 to 2018 for the issues that carry 2016.
    EXPECT_LE(gSpecFirstYear(1), 2017) << spec;
    EXPECT_EQ(gSpecFirstYear(1) + gSpecYears(1) - 1, 2018) << spec;
    // A one-column plan: a single filer with wages, one exemption, and the state's deduction,
    // credit and federal tax worksheets open.
    Enter(1, 1, 1, 1);
    Enter(9, 1, 1, 50000);
    Enter(48, 1, 1, 1);
    Enter(49, 1, 1, 1);
    // New Hampshire and Tennessee tax interest and dividends only: there the filer also has
    // 10,000 of dividends.
    if (spec == "NH.ST" || spec == "TN.ST") Enter(6, 4, 1, 10000);
    for (const char* ws : {"59", "62", "51"}) Activate_Worksheet(ws);
    boxes_.clear();
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty()) << spec << ": " << (boxes_.empty() ? "" : boxes_.front());
    EXPECT_FALSE(Queued(kMsgNoStateYear)) << spec;
    const double tax = gCellValues(48, 22, 1);
    EXPECT_GE(tax, 0) << spec;
    EXPECT_LT(tax, 50000 * 0.15) << spec;
    EXPECT_EQ(tax > 0, spec != "KVDEFAUL.ST") << spec << ": " << tax;
  }
}

TEST_F(State_Reference, TheIssuesWith2016TaxEveryColumnOfA2016To2018Plan) {
  // The sample plan runs 2016 to 2018: a resident specification that carries 2016 computes state
  // tax in each column, with no notice that a column's year is missing. A single filer with wages
  // of 50,000 (and 10,000 of dividends where only interest and dividends are taxed).
  const char* const specs[] = {"MN.ST", "MO.ST", "MS.ST", "MT.ST", "NC.ST", "ND.ST", "NE.ST", "NH.ST",
                               "NJ.ST", "NM.ST", "NY.ST", "NYC.ST", "OH.ST", "OK.ST", "OR.ST", "PA.ST",
                               "RI.ST", "SC.ST", "TN.ST", "UT.ST", "VA.ST", "VT.ST", "WI.ST", "WV.ST"};
  for (const std::string spec : specs) {
    Start(2016, 3);
    Load_Spec(spec);
    ASSERT_EQ(gLoadFailed, 0) << spec << ": " << gBadLineText;
    EXPECT_EQ(gSpecFirstYear(1), 2016) << spec;
    for (Int16 c = 1; c <= 3; ++c) {
      Enter(1, 1, c, 1);
      Enter(1, 2, c, 1);
      Enter(9, 1, c, 50000);
      Enter(48, 1, c, 1);
      Enter(49, 1, c, 1);
      if (spec == "NH.ST" || spec == "TN.ST") Enter(6, 4, c, 10000);
    }
    for (const char* ws : {"59", "62", "51"}) Activate_Worksheet(ws);
    boxes_.clear();
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty()) << spec << ": " << (boxes_.empty() ? "" : boxes_.front());
    EXPECT_FALSE(Queued(kMsgNoStateYear)) << spec;
    for (Int16 c = 1; c <= 3; ++c) EXPECT_GT(gCellValues(48, 22, c), 0) << spec << " " << 2015 + c;
  }
}

TEST_F(State_Reference, EveryIssuedSpecificationIsACurrentIssue) {
  // A specification file installed beside the program, resident or nonresident, names an issue
  // the program knows as current; otherwise choosing it warns that it is out of date.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KV_TEST_BIN_DIR)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".ST" && ext != ".NR") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line);
    std::string version, ident;
    fields >> version >> ident;
    ++files;
    if (ident == "none") continue;  // the default specification: no state
    EXPECT_EQ(kvutil32::CHKSPEC(ident), 1) << entry.path().filename() << " " << ident;
  }
  EXPECT_GE(files, 80);
}

}  // namespace
