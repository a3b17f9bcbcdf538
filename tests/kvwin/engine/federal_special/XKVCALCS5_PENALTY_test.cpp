// The underpayment penalty of worksheet 32 through whole recalculations from worksheet entries,
// against Form 2210 (2016) worked by hand, and the payment dates and the event sort by their rules.

#include <fstream>
#include <set>

#include "tests/kvwin/engine/federal_special/special_fixture.h"

namespace {

class Penalty : public SpecialTest {
 protected:
  // A 2016 single column with wages of 120,000 and 15,000 of federal tax withheld from them
  // (taxable income 120,000 - 6,300 - 4,050 = 109,650; tax 18,558.75 + 28 % of 18,500 =
  // 23,738.75, 23,739 in whole dollars), a prior-year tax of 20,000 on an AGI of 100,000, and no
  // estimated payments.
  void Worked_Case() {
    Plan(2016, 1);
    gRowTypes(23, 13) = rtFed;
    Put(9, 1, 1, 120000);
    Put(9, 16, 1, 15000);
    Put(32, 13, 1, 20000);
    for (int r : {14, 15, 16}) gRowTypes(32, r) = rtCalculated;
    for (int q : {22, 28, 34, 40})
      for (int r = q; r <= q + 3; ++r) gRowTypes(32, r) = rtCalculated;
    Put(32, 9, 1, 100000);
  }
};

// Form 2210 Part I: line 8 = 90 % of 23,739 = 21,365.10; line 9 = the prior year's 20,000 (AGI not
// above 150,000); the required annual payment is the smaller, 20,000. Withholding is treated as
// paid in four equal parts of 3,750, so each required installment of 5,000 is underpaid by 1,250.
// The penalty worksheet at 4 % (366 days in 2016, 365 in 2017), each installment to 4/15/2017:
//   1,250 x .04 x (260/366 + 105/365) = 49.90;  (199/366 + 105/365) = 41.57;
//   (107/366 + 105/365) = 29.00;  (90/365) = 12.33;  total 132.80, 133.
// The short method (Part III) gives the same: 5,000 x 0.02656 = 132.80. With the balance paid on
// 3/15/2017 the last 31 days fall away: regular 115.81, short 133 - 31 x 0.00011 x 5,000 (17) = 116.
TEST_F(Penalty, Form2210WorkedCaseByTheRegularAndTheShortMethod) {
  struct Case {
    double final_date, penalty;
  };
  for (const Case k : {Case{0, 133}, Case{2017.0315, 116}}) {
    SCOPED_TRACE(testing::Message() << "final date " << k.final_date);
    Worked_Case();
    Put(32, 46, 1, k.final_date);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(gColumnWork(1, 6), 23739);
    EXPECT_DOUBLE_EQ(At(32, 15), 21365);
    EXPECT_DOUBLE_EQ(At(32, 16), 20000);
    for (int q : {22, 28, 34, 40}) {
      EXPECT_DOUBLE_EQ(At(32, q), 5000);
      EXPECT_DOUBLE_EQ(At(32, q + 1), -3750);
    }
    EXPECT_DOUBLE_EQ(At(32, 4), 2016.0415);
    EXPECT_DOUBLE_EQ(At(32, 7), 2017.0115);
    EXPECT_DOUBLE_EQ(At(32, 48), k.penalty);
    EXPECT_DOUBLE_EQ(At(23, 13), k.penalty);
    EXPECT_DOUBLE_EQ(At(32, 47), 15000);
  }
}

// Form 2210 (2016) Schedule AI: four periods with annualized wages of 120,000, 120,000, 150,000
// and 160,000 (taxable 109,650, 109,650, 139,650 and 149,650; taxes 23,739, 23,739, 32,139 and
// 34,939), no withholding and a prior-year tax of 40,000. The annualized installments: 22.5 % of
// 23,739 = 5,341.28; 45 % less the first, 5,341.27; 67.5 % of 32,139 less both, 11,011.28; 90 % of
// 34,939 less the three, 9,751.27 (each below the regular installment of 25 % of 31,445.10 with
// what earlier ones left). The penalty worksheet at 4 % to 4/15/2017: 5,341.28 x .04 x (260/366 +
// 105/365) + 5,341.27 x .04 x (199/366 + 105/365) + 11,011.28 x .04 x (107/366 + 105/365) +
// 9,751.27 x .04 x 90/365 = 742.51, 743.
TEST_F(Penalty, AnnualizedIncomeInstallments) {
  Plan(2016, 1);
  gNumCases = 4;
  gNumYears = 1;
  Set_Column_Numbering();
  gSavedCases = 4;
  gToColumn = gColumnCount;
  gAnnualizationAnalysis = basic::True;
  gRowTypes(23, 13) = rtFed;
  for (int r : {14, 15, 16}) gRowTypes(32, r) = rtCalculated;
  for (int q : {22, 28, 34, 40})
    for (int r = q; r <= q + 3; ++r) gRowTypes(32, r) = rtCalculated;
  const double wages[] = {120000, 120000, 150000, 160000};
  for (int c = 1; c <= 4; ++c) {
    Put(1, 1, c, 1);
    Put(1, 2, c, 1);
    Put(9, 1, c, wages[c - 1]);
    Put(32, 13, c, 40000);
    Put(32, 9, c, 100000);
  }
  Run_Calculation();
  gAnnualizationAnalysis = 0;
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(32, 16, 4), 31445);
  EXPECT_DOUBLE_EQ(At(32, 22, 4), 5341);
  EXPECT_DOUBLE_EQ(At(32, 28, 4), 5341);
  EXPECT_DOUBLE_EQ(At(32, 34, 4), 11011);
  EXPECT_DOUBLE_EQ(At(32, 40, 4), 9751);
  EXPECT_DOUBLE_EQ(At(32, 48, 4), 743);
  EXPECT_DOUBLE_EQ(At(23, 13, 4), 743);
  // The period columns show their installments only.
  EXPECT_TRUE(basic::Is_NA(At(32, 48, 1)));
  EXPECT_TRUE(basic::Is_NA(At(32, 28, 1)));
}

// Part II of Form 2210: no penalty when the withholding covers the required annual payment or the
// tax after withholding is under 1,000. A payment date that is no date queues message 3 and gives
// no penalty.
TEST_F(Penalty, NoPenaltyCasesAndABadPaymentDate) {
  Worked_Case();
  Put(9, 16, 1, 20000);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(23, 13), 0);

  Worked_Case();
  Put(32, 13, 1, 0);  // no prior-year amount: 90 % of this year's tax alone
  Put(9, 16, 1, 22800);
  Run_Calculation();
  EXPECT_DOUBLE_EQ(At(32, 16), 21365);
  EXPECT_DOUBLE_EQ(At(23, 13), 0);

  Worked_Case();
  Put(32, 33, 1, 2016.0231);
  Run_Calculation();
  EXPECT_TRUE(Queued(3));
  EXPECT_DOUBLE_EQ(At(23, 13), 0);
  EXPECT_TRUE(boxes_.empty());
}

// Entered due dates are put right unless kept on purpose; a date typed as month and day falls in
// the tax year (the fourth payment in the next one).
TEST_F(Penalty, DueDatesAndTypedPaymentDates) {
  Worked_Case();
  Put(32, 6, 1, 2016.0920);
  Put(32, 45, 1, 115);
  Put(32, 33, 1, 1231);
  Run_Calculation();
  EXPECT_TRUE(Queued(838));
  EXPECT_DOUBLE_EQ(At(32, 6), 2016.0915);
  EXPECT_DOUBLE_EQ(At(32, 45), 2017.0115);
  EXPECT_DOUBLE_EQ(At(32, 33), 2016.1231);

  Worked_Case();
  Put(32, 3, 1, 2);
  Put(32, 6, 1, 2016.0920);
  Run_Calculation();
  EXPECT_FALSE(Queued(838));
  EXPECT_DOUBLE_EQ(At(32, 6), 2016.0920);

  basic::Array1<double> keys{{0, 15}}, values{{0, 15}};
  const double k[] = {3, 1, 2, 1}, v[] = {30, 10, 20, 11};
  for (int i = 0; i < 4; ++i) {
    keys(i + 1) = k[i];
    values(i + 1) = v[i];
  }
  Int16 n = 4;
  SORT(n, keys, values);
  const double sk[] = {1, 1, 2, 3}, sv[] = {10, 11, 20, 30};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(keys(i + 1), sk[i]);
    EXPECT_DOUBLE_EQ(values(i + 1), sv[i]);
  }
}


// 1993 (Form 2210 for 1993 and its instructions): a single return with wages of 120,000 and a
// prior-year tax of 5,000. Taxable income 120,000 - 3,700 - 2,115 (the exemption of 2,350 less
// 10 %: 11,550 over 108,450 is 5 steps of 2,500) = 114,185; tax 12,107 + 31 % of 60,685 =
// 30,919.35, 30,919. The current-year amount is 90 %: 27,827.10. The AGI is above 75,000 and the
// current-year amount above the prior-year one, so the modified-income computation is made
// (worksheet 88 with nothing to add: the modified tax is the tax itself); when the AGI rose by
// more than 40,000 the prior-year amount is replaced by the greater of itself and 90 % of the
// modified tax, 27,827.10; a rise of exactly 40,000 leaves it at 5,000. With the worksheet marked
// not to apply no modified tax is shown.
TEST_F(Penalty, ModifiedIncomeRuleOf1993) {
  struct Case {
    double prior_agi, ws88_row1, required, modified_tax;
  };
  for (const Case k : {Case{79999, 0, 27827, 30919}, Case{80000, 0, 5000, 30919},
                       Case{50000, 1, 5000, 0}}) {
    SCOPED_TRACE(testing::Message() << "prior AGI " << k.prior_agi << " row 1 " << k.ws88_row1);
    Plan(1993, 1);
    gRowTypes(23, 13) = rtFed;
    for (int r : {14, 15, 16}) gRowTypes(32, r) = rtCalculated;
    for (int q : {22, 28, 34, 40})
      for (int r = q; r <= q + 3; ++r) gRowTypes(32, r) = rtCalculated;
    for (int r : {3, 5, 7, 9, 11, 13, 15}) gRowTypes(88, r) = rtCalculated;
    Put(9, 1, 1, 120000);
    Put(32, 13, 1, 5000);
    Put(32, 9, 1, k.prior_agi);
    Put(88, 1, 1, k.ws88_row1);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(At(1, 10), 114185);
    EXPECT_DOUBLE_EQ(gColumnWork(1, 6), 30919);
    EXPECT_DOUBLE_EQ(At(32, 15), 27827);
    EXPECT_DOUBLE_EQ(At(32, 16), k.required);
    EXPECT_DOUBLE_EQ(At(32, 11), k.modified_tax);
    if (k.ws88_row1 == 1) {
      EXPECT_TRUE(basic::Is_NA(At(32, 12)));
      EXPECT_TRUE(basic::Is_NA(At(88, 15)));
    } else {
      EXPECT_DOUBLE_EQ(At(32, 12), 27827.10);
      EXPECT_DOUBLE_EQ(At(88, 7), 120000);
      EXPECT_DOUBLE_EQ(At(88, 15), 30919);
    }
    EXPECT_EQ(gWs88AddFlag(1) + gWs88SubtractFlag(1), 0);
  }
}

// 1993 with the election to figure the current-year amount without the 1993 rate increase: wages
// of 200,000, taxable income 200,000 - 3,700 - 611 (the exemption less 74 %) = 195,689. The 1993
// tax: 31,172 + 36 % of 80,689 = 60,220.04; at the 31 % top rate of the rates before 1993:
// 31,172 + 31 % of 80,689 = 56,185.59, 56,186. A lump-sum tax of 700 is part of the tax: 90 % of
// 60,920 is 54,828; of 56,886, 51,197.40. The lump-sum tax line holds after the pass what it held
// before.
TEST_F(Penalty, CurrentYearAmountWithoutThe1993RateIncrease) {
  struct Case {
    double row2, current;
  };
  for (const Case k : {Case{2, 51197}, Case{1, 54828}}) {
    SCOPED_TRACE(k.row2);
    Plan(1993, 1);
    gRowTypes(23, 13) = rtFed;
    for (int r : {14, 15, 16}) gRowTypes(32, r) = rtCalculated;
    Put(9, 1, 1, 200000);
    Put(32, 13, 1, 100000);
    Put(32, 9, 1, 190000);
    Put(32, 2, 1, k.row2);
    Put(23, 12, 1, 700);
    Run_Calculation();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_DOUBLE_EQ(At(1, 10), 195689);
    EXPECT_DOUBLE_EQ(At(32, 15), k.current);
    EXPECT_DOUBLE_EQ(At(32, 16), k.current);
    EXPECT_DOUBLE_EQ(At(23, 12), 700);
    EXPECT_EQ(gInstallmentRetryFlag(1) + gRetryTaxFlag(1), 0);
  }
}

// A 1992-1993 plan: 1992 wages of 110,000 (taxable 110,000 - 3,600 - 2,208, the exemption of 2,300
// less 4 %, = 104,192; tax 11,743.50 + 31 % of 52,292 = 27,954.02, 27,954), 1993 wages of 160,000
// (taxable 160,000 - 3,700 - 1,363, the exemption less 42 %, = 154,937; tax 31,172 + 36 % of
// 39,937 = 45,549.32, 45,549; 90 % 40,994.10). The 1993 AGI rose by 50,000 over the 1992 AGI
// carried into the column, so the 1992 tax is replaced by 90 % of the modified tax.
TEST_F(Penalty, ModifiedIncomeRuleInTheSecondYearOfAPlan) {
  Plan(1992, 1, 2);
  gRowTypes(23, 13) = rtFed;
  for (int r : {13, 14, 15, 16}) gRowTypes(32, r) = rtCalculated;
  Put(9, 1, 1, 110000);
  Put(9, 1, 2, 160000);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(1, 10, 1), 104192);
  EXPECT_DOUBLE_EQ(At(1, 10, 2), 154937);
  EXPECT_DOUBLE_EQ(At(32, 13, 2), 27954);
  EXPECT_DOUBLE_EQ(At(32, 9, 2), 110000);
  EXPECT_DOUBLE_EQ(At(32, 15, 2), 40994);
  EXPECT_DOUBLE_EQ(At(32, 12, 2), 40994.10);
  EXPECT_DOUBLE_EQ(At(32, 16, 2), 40994);
}

// Both 1993 rules in one column: the election without the rate increase (wages 200,000, current-
// year amount 90 % of 56,186 = 50,567.40) and a rise of 100,000 over the prior AGI with a prior-
// year tax of 5,000: the modified tax is figured in the same pass, without the increase, and
// replaces the 5,000. The column's own tax is at the 1993 rates at the end: 60,220.
TEST_F(Penalty, BothRulesOf1993InOneColumn) {
  Plan(1993, 1);
  gRowTypes(23, 13) = rtFed;
  for (int r : {14, 15, 16}) gRowTypes(32, r) = rtCalculated;
  Put(9, 1, 1, 200000);
  Put(32, 13, 1, 5000);
  Put(32, 9, 1, 100000);
  Put(32, 2, 1, 2);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(32, 15), 50567);
  EXPECT_DOUBLE_EQ(At(32, 12), 50567.40);
  EXPECT_DOUBLE_EQ(At(32, 16), 50567);
  EXPECT_DOUBLE_EQ(gColumnWork(1, 16), 60220);
}

// Form 2210 for 1993, the installments under the modified-income rule: the first is a quarter of
// the smaller of the current-year amount (27,827.10) and the prior year's tax (5,000), the second
// catches up to half of the required annual payment, the last two a quarter each. With 4,000
// withheld (1,000 a quarter): 1,250; 13,913.55 - 1,250 = 12,663.55, 12,664; 6,956.78, 6,957.
TEST_F(Penalty, FirstInstallmentsUnderTheModifiedIncomeRuleOf1993) {
  Plan(1993, 1);
  gRowTypes(23, 13) = rtFed;
  for (int r : {14, 15, 16}) gRowTypes(32, r) = rtCalculated;
  for (int q : {22, 28, 34, 40})
    for (int r = q; r <= q + 3; ++r) gRowTypes(32, r) = rtCalculated;
  Put(9, 1, 1, 120000);
  Put(9, 16, 1, 4000);
  Put(32, 13, 1, 5000);
  Put(32, 9, 1, 60000);
  Run_Calculation();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_DOUBLE_EQ(At(32, 16), 27827);
  const double gross[] = {1250, 12664, 6957, 6957};
  const int rows[] = {22, 28, 34, 40};
  for (int n = 0; n < 4; ++n) {
    EXPECT_DOUBLE_EQ(At(32, rows[n]), gross[n]) << rows[n];
    EXPECT_DOUBLE_EQ(At(32, rows[n] + 1), -1000) << rows[n];
  }
}

}  // namespace

namespace {

// Every message the federal special computations queue has its text in the message sources (a
// negative number shows the text of its size).
TEST(SpecialMessages, EveryQueuedMessageHasAText) {
  std::set<int> defined;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(KV_TEST_SOURCE_DIR) + "/data/messages")) {
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("=== ", 0) == 0) defined.insert(std::stoi(line.substr(4)));
  }
  const int queued[] = {3,   13,  15,  21,  22,  26,  181, 322, 323, 324, 325, 326, 329, 330, 331,
                        332, 333, 343, 344, 345, 348, 349, 386, 406, 665, 812, 813, 814, 825, 826,
                        838, 839, 866, 880, 881, 882, 883, 884, 885, 886, 887, 888, 889, 890};
  for (int n : queued) EXPECT_TRUE(defined.count(n)) << "message " << n;
}

}  // namespace
