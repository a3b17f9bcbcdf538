// The general sales tax deduction through whole recalculations from worksheet entries: the
// optional state table of the year (Alabama, 2015, income 15,000, family of four: 306, as the
// utility library's tables give it), prorated by days, against the taxes actually paid.

#include "tests/kvwin/engine/federal_special/special_fixture.h"

namespace {

class SalesTax : public SpecialTest {
 protected:
  void Family_Of_Four(double paid, double days) {
    Plan(2015, 2);
    gRowTypes(1, 7) = rtFed;
    gRowTypes(7, 16) = rtFed;
    Put(1, 2, 1, 4);
    Put(9, 1, 1, 15000);
    Put(165, 7, 1, 2);  // Alabama
    Put(165, 9, 1, days);
    Put(165, 33, 1, paid);
  }
};

TEST_F(SalesTax, TableAmountProratedByDaysAgainstTheTaxesPaid) {
  struct Case {
    double paid, days, table, deduction;
  };
  // The whole year: 306; 146 of 365 days: 306 x 146 / 365 = 122.40, 122 (no second state); the
  // taxes paid when higher.
  for (const Case k : {Case{200, 0, 306, 306}, Case{200, 146, 122, 200}, Case{500, 0, 306, 500}}) {
    SCOPED_TRACE(testing::Message() << k.paid << " " << k.days);
    Family_Of_Four(k.paid, k.days);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(At(165, 8), 306);
    EXPECT_DOUBLE_EQ(At(165, 10), k.table);
    EXPECT_DOUBLE_EQ(At(165, 35), k.deduction);
    EXPECT_DOUBLE_EQ(At(7, 16), k.deduction);
  }
  // Days beyond the year are the whole year, with message 812.
  Family_Of_Four(0, 400);
  Run_Calculation();
  EXPECT_TRUE(Queued(812));
  EXPECT_DOUBLE_EQ(At(165, 9), 365);
  EXPECT_DOUBLE_EQ(At(165, 20), 0);
}

// A Texas household of four in 2018 with 65,000 of wages and a local rate of 2% but no local
// table: the state amount is that of the 2018 table (IRS Instructions for Schedule A (Form 1040)
// 2018, Optional State Sales Tax Tables, page 16: Texas, $60,000 to $70,000, family size 4: 951,
// state rate 6.2500%), and the local tax is the state amount scaled by the rates:
// 951 x 2 / 6.25 = 304.32, 304; table method 951 + 304 = 1,255, above the 200 paid.
TEST_F(SalesTax, TexasHouseholdOf2018WithALocalRate) {
  Plan(2018, 2);
  gRowTypes(1, 7) = rtFed;
  gRowTypes(7, 16) = rtFed;
  Put(1, 2, 1, 4);
  Put(9, 1, 1, 65000);
  Put(165, 7, 1, 40);  // Texas
  Put(165, 15, 1, 2);
  Put(165, 33, 1, 200);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(165, 5), 65000);
  EXPECT_DOUBLE_EQ(At(165, 9), 365);
  EXPECT_DOUBLE_EQ(At(165, 8), 951);
  EXPECT_DOUBLE_EQ(At(165, 10), 951);
  EXPECT_DOUBLE_EQ(At(165, 14), 6.25);
  EXPECT_DOUBLE_EQ(At(165, 16), 304);
  EXPECT_DOUBLE_EQ(At(165, 32), 1255);
  EXPECT_DOUBLE_EQ(At(165, 35), 1255);
  EXPECT_DOUBLE_EQ(At(7, 16), 1255);
}

// A Nevada household of three in 2010 with 85,000 of wages and a local rate of 1.25% but no local
// table: the state amount is that of the 2010 table (IRS 2010 Instructions for Schedule A (Form
// 1040), "2010 Optional State and Certain Local Sales Tax Tables (Continued)": Nevada, 80,000 to
// 90,000, 3 exemptions: 941, state rate 6.8500%), and the local tax is the state amount scaled by
// the rates: 941 x 1.25 / 6.85 = 171.72, 172; table method 941 + 172 = 1,113, above the 300 paid.
TEST_F(SalesTax, NevadaHouseholdOf2010WithALocalRate) {
  Plan(2010, 2);
  gRowTypes(1, 7) = rtFed;
  gRowTypes(7, 16) = rtFed;
  Put(1, 2, 1, 3);
  Put(9, 1, 1, 85000);
  Put(165, 7, 1, 27);  // Nevada
  Put(165, 15, 1, 1.25);
  Put(165, 33, 1, 300);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(165, 5), 85000);
  EXPECT_DOUBLE_EQ(At(165, 9), 365);
  EXPECT_DOUBLE_EQ(At(165, 8), 941);
  EXPECT_DOUBLE_EQ(At(165, 10), 941);
  EXPECT_DOUBLE_EQ(At(165, 14), 6.85);
  EXPECT_DOUBLE_EQ(At(165, 16), 172);
  EXPECT_DOUBLE_EQ(At(165, 32), 1113);
  EXPECT_DOUBLE_EQ(At(165, 35), 1113);
  EXPECT_DOUBLE_EQ(At(7, 16), 1113);
}

// A Texas household of four in 2019 with 65,000 of wages and a local rate of 2% but no local
// table: the state amount is that of the 2019 table (IRS Instructions for Schedule A (Form 1040)
// 2019, "2019 Optional State Sales Tax Tables", page 18: Texas, $60,000 to $70,000, family size
// 4: 921, state rate 6.2500%), and the local tax is the state amount scaled by the rates:
// 921 x 2 / 6.25 = 294.72, 295; table method 921 + 295 = 1,216, above the 200 paid.
TEST_F(SalesTax, TexasHouseholdOf2019WithALocalRate) {
  Plan(2019, 2);
  gRowTypes(1, 7) = rtFed;
  gRowTypes(7, 16) = rtFed;
  Put(1, 2, 1, 4);
  Put(9, 1, 1, 65000);
  Put(165, 7, 1, 40);  // Texas
  Put(165, 15, 1, 2);
  Put(165, 33, 1, 200);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(165, 5), 65000);
  EXPECT_DOUBLE_EQ(At(165, 9), 365);
  EXPECT_DOUBLE_EQ(At(165, 8), 921);
  EXPECT_DOUBLE_EQ(At(165, 10), 921);
  EXPECT_DOUBLE_EQ(At(165, 14), 6.25);
  EXPECT_DOUBLE_EQ(At(165, 16), 295);
  EXPECT_DOUBLE_EQ(At(165, 32), 1216);
  EXPECT_DOUBLE_EQ(At(165, 35), 1216);
  EXPECT_DOUBLE_EQ(At(7, 16), 1216);
}

// A South Dakota couple in 2022 with 150,000 of wages and a local rate of 2% but no local table:
// the state amount is that of the 2022 table (IRS 2022 Instructions for Schedule A (Form 1040),
// "2022 Optional State Sales Tax Tables", page 16: South Dakota, $140,000 to $160,000, family
// size 2: 1,269, state rate 4.5000%), and the local tax is the state amount scaled by the rates
// (the worksheet's lines 3 to 6: 2 / 4.5 x 1,269 = 564); table method 1,269 + 564 = 1,833, above
// the 300 paid.
TEST_F(SalesTax, SouthDakotaCoupleOf2022WithALocalRate) {
  Plan(2022, 2);
  gRowTypes(1, 7) = rtFed;
  gRowTypes(7, 16) = rtFed;
  Put(1, 2, 1, 2);
  Put(9, 1, 1, 150000);
  Put(165, 7, 1, 38);  // South Dakota
  Put(165, 15, 1, 2);
  Put(165, 33, 1, 300);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(165, 5), 150000);
  EXPECT_DOUBLE_EQ(At(165, 9), 365);
  EXPECT_DOUBLE_EQ(At(165, 8), 1269);
  EXPECT_DOUBLE_EQ(At(165, 10), 1269);
  EXPECT_DOUBLE_EQ(At(165, 14), 4.5);
  EXPECT_DOUBLE_EQ(At(165, 16), 564);
  EXPECT_DOUBLE_EQ(At(165, 32), 1833);
  EXPECT_DOUBLE_EQ(At(165, 35), 1833);
  EXPECT_DOUBLE_EQ(At(7, 16), 1833);
}

// Households of the 2017, 2020 and 2021 editions through whole recalculations, each figure read
// by hand from the IRS Instructions for Schedule A (Form 1040), "Optional State Sales Tax Tables"
// of the year (family size 6 is "Over 5"):
// - 2017 edition, page 17: Tennessee, $250,000 to $275,000, 3 exemptions: 2,247, rate 7.0000%. A
//   family of three with 260,000 of wages and a local rate of 2.25%: local tax 2,247 x 2.25 / 7 =
//   722.25, 722; table method 2,247 + 722 = 2,969, above the 500 paid.
// - 2020 edition, page 17: Texas, $90,000 to $100,000, family size 5: 1,130, rate 6.2500%. A
//   family of five with 95,000 of wages and a local rate of 2%: 1,130 x 2 / 6.25 = 361.60, 362;
//   table method 1,492, above the 200 paid.
// - 2021 edition, page 17: $100,000 to $120,000, family size 2: South Dakota 985, Tennessee
//   1,242. A couple with 110,000 of wages who lived in South Dakota 146 days and in Tennessee the
//   other 219 of the 365, no local rates: 985 x 146 / 365 = 394; 1,242 x 219 / 365 = 745.20,
//   745; table method 394 + 745 = 1,139, above the 300 paid.
TEST_F(SalesTax, HouseholdsOfThe2017To2021Editions) {
  struct Case {
    int year, family;
    double wages;
    int first_state;   // position in the state list: 38 South Dakota, 39 Tennessee, 40 Texas
    double days;       // days in the first state (0: the whole year)
    int second_state;  // 1: "None"
    double local_rate, paid;
    double row8, row10, row14, row16, row19, row21, row25, deduction;
  };
  const Case cases[] = {
      {2017, 3, 260000, 39, 0, 1, 2.25, 500, 2247, 2247, 7, 722, 0, 0, 0, 2969},
      {2020, 5, 95000, 40, 0, 1, 2, 200, 1130, 1130, 6.25, 362, 0, 0, 0, 1492},
      {2021, 2, 110000, 38, 146, 39, 0, 300, 985, 394, 4.5, 0, 1242, 745, 7, 1139},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.year);
    Plan(k.year, 2);
    gRowTypes(1, 7) = rtFed;
    gRowTypes(7, 16) = rtFed;
    Put(1, 2, 1, k.family);
    Put(9, 1, 1, k.wages);
    Put(165, 7, 1, k.first_state);
    Put(165, 9, 1, k.days);
    Put(165, 15, 1, k.local_rate);
    Put(165, 18, 1, k.second_state);
    Put(165, 33, 1, k.paid);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(At(165, 5), k.wages);
    EXPECT_DOUBLE_EQ(At(165, 8), k.row8);
    EXPECT_DOUBLE_EQ(At(165, 10), k.row10);
    EXPECT_DOUBLE_EQ(At(165, 14), k.row14);
    EXPECT_DOUBLE_EQ(At(165, 16), k.row16);
    EXPECT_DOUBLE_EQ(At(165, 19), k.row19);
    EXPECT_DOUBLE_EQ(At(165, 21), k.row21);
    EXPECT_DOUBLE_EQ(At(165, 25), k.row25);
    EXPECT_DOUBLE_EQ(At(165, 32), k.deduction);
    EXPECT_DOUBLE_EQ(At(165, 35), k.deduction);
    EXPECT_DOUBLE_EQ(At(7, 16), k.deduction);
  }
}

}  // namespace
